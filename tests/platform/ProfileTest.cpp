/*
 * Writes integers and strings by section and key, reads them back, and checks that they end up in
 * a settings file inside the test's temporary directory.
 */
#include "platform/Profile.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <QSettings>
#include <gtest/gtest.h>

TEST(Profile, DefaultsWhenAbsentAndValuesAfterWrite) {
    // The defaults show only while the keys are absent, so these reads must come before the
    // writes.
    EXPECT_EQ(Profile::GetProfileInt("Option", "Anzahl", 5), 5);
    EXPECT_EQ(Profile::GetProfileString("Option", "Face", "Arial"), QStringLiteral("Arial"));
    EXPECT_TRUE(Profile::WriteProfileInt("Option", "Anzahl", 3));
    EXPECT_TRUE(Profile::WriteProfileString("Option", "Face", QStringLiteral("Times Müller")));
    EXPECT_EQ(Profile::GetProfileInt("Option", "Anzahl", 5), 3);
    EXPECT_EQ(Profile::GetProfileString("Option", "Face"), QStringLiteral("Times Müller"));
    EXPECT_TRUE(Profile::WriteProfileInt("Option", "Neg", -7));
    EXPECT_EQ(Profile::GetProfileInt("Option", "Neg", 0), -7);
}

TEST(Profile, LivesInTheTestsOwnSettingsDirectory) {
    Profile::WriteProfileInt("Option", "Schusszahl", 10);
    // Reads the same store directly through QSettings, where section and key are joined by a
    // slash.
    QSettings s(QSettings::NativeFormat, QSettings::UserScope, kCompanyName, kProfileAppName);
    EXPECT_TRUE(QFileInfo(s.fileName()).absoluteFilePath().startsWith(testsupport::tempDir()));
    EXPECT_EQ(s.value("Option/Schusszahl").toInt(), 10);
}
