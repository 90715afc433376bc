/*
 * Checks that LazyLibrary maps its shared object only once a function is first asked for, and that
 * a failed load or lookup gives null and a Dutch message.
 */
#include "platform/LazyLibrary.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Linux lists the files mapped into this process in /proc/self/maps, so finding the name there
// shows that the library is loaded. A failed open also gives false.
bool mapped(const char* name) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

} // namespace

TEST(LazyLibrary, AMissingLibraryGivesAMessageAndNoFunctions) {
    LazyLibrary missing("libquor-nowhere.so.9");
    EXPECT_FALSE(missing.load());
    EXPECT_EQ(missing.resolve("anything"), nullptr);
    EXPECT_FALSE(missing.load()); // tried once, and it stays so
    const QString message = missing.errorString();
    EXPECT_TRUE(message.startsWith(QStringLiteral("De bibliotheek libquor-nowhere.so.9 kan niet worden geladen"))) << message.toStdString();
}

TEST(LazyLibrary, OpensOnFirstUseAndNamesAMissingFunction) {
    // libqrencode is not among this test program's libraries: it comes with the first call only.
    ASSERT_FALSE(mapped("libqrencode.so"));
    LazyLibrary qr("libqrencode.so.4");
    EXPECT_FALSE(mapped("libqrencode.so"));
    using Version = char* (*)();
    const auto version = reinterpret_cast<Version>(qr.resolve("QRcode_APIVersionString"));
    ASSERT_NE(version, nullptr);
    EXPECT_TRUE(mapped("libqrencode.so"));
    EXPECT_EQ(version()[0], '4');
    EXPECT_TRUE(qr.errorString().isEmpty());
    // The library stays usable but the message changes, so the check for an empty one has to come
    // before this lookup.
    EXPECT_EQ(qr.resolve("QRcode_noSuchFunction"), nullptr);
    EXPECT_EQ(qr.errorString(), QStringLiteral("De bibliotheek libqrencode.so.4 heeft de functie QRcode_noSuchFunction niet."));
}
