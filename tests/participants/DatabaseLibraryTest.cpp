// libmdb runs only in the reader program: reading a participant database never brings it into the
// program itself, and without the reader the read says so.
#include "ParticipantFixtures.h"

#include "participants/ParticipantTable.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

bool mapped(const char* name) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

} // namespace

TEST(DatabaseLibrary, OnlyInTheReader) {
    ParticipantTable::ClearCache();
    QString error;
    // A file that is not there is named as such.
    EXPECT_EQ(ParticipantTable::Load(participanttest::fixture("not-there.mdb"), error), nullptr);
    EXPECT_FALSE(error.isEmpty());
    const auto rows = ParticipantTable::Load(participanttest::fixture("td.mdb"), error);
    ASSERT_NE(rows, nullptr) << error.toStdString();
    EXPECT_EQ(rows->size(), 10u);
    EXPECT_FALSE(mapped("libmdb.so"));
    ParticipantTable::ClearCache();
}

TEST(DatabaseLibrary, MissingReaderIsNamed) {
    ParticipantTable::ClearCache();
    participanttest::ReaderOverride reader;
    reader.use(QStringLiteral("/nonexistent/quor_participant_reader"));
    QString error;
    EXPECT_EQ(ParticipantTable::Load(participanttest::fixture("td.mdb"), error), nullptr);
    EXPECT_EQ(error, QStringLiteral("Het programma '/nonexistent/quor_participant_reader', dat de "
                                    "deelnemersdatabase leest, ontbreekt of kan niet starten. Installeer het "
                                    "programma opnieuw."));
}
