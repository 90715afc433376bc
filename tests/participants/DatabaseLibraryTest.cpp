// libmdb is opened by the first read of a participant database, not at start.
#include "ParticipantFixtures.h"

#include "participants/ParticipantDatabaseLibrary.h"
#include "participants/ParticipantTable.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

bool mapped(const char* name) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

// Taken before any test runs, so that the whole program in one process says the same.
const bool mdbAtStart = mapped("libmdb.so");

} // namespace

#ifdef QUOR_LAZY_LIBRARIES
TEST(DatabaseLibrary, OpensOnFirstUse) {
    EXPECT_FALSE(mdbAtStart);
    ParticipantTable::ClearCache();
    QString error;
    // A file that is not there is named as such, whether or not the library is open.
    EXPECT_EQ(ParticipantTable::Load(participanttest::fixture("not-there.mdb"), error), nullptr);
    EXPECT_FALSE(error.isEmpty());
    const auto rows = ParticipantTable::Load(participanttest::fixture("td.mdb"), error);
    ASSERT_NE(rows, nullptr) << error.toStdString();
    EXPECT_FALSE(rows->empty());
    EXPECT_TRUE(mapped("libmdb.so"));
    EXPECT_TRUE(ParticipantDatabaseLibraryError().isEmpty());
    ParticipantTable::ClearCache();
}
#endif
