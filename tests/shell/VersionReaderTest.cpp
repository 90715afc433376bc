/*
 * Tests how version information is written, found in a program file and turned into the texts and
 * numbers the program uses. Most cases build a record with pefixture, write it to a temporary file
 * and read it back through CVFXVersionInfo or ReadProgramVersion; the layout test reads the raw
 * bytes instead, so that writer and reader cannot agree on a wrong layout unnoticed. The rest
 * covers library loading, the version checks and the display of a result. ReadProgramVersion
 * reports through two globals, so its tests preset the number before each call.
 */
#include "fixtures/FixtureFiles.h"
#include "fixtures/ScriptedDialogs.h"
#include "resources/VersionRecord.h"
#include "platform/CVFXVersionInfo.h"
#include "shell/DllModule.h"
#include "shell/PeFixture.h"
#include "platform/ProgramVersion.h"
#include "shell/VersionChecks.h"
#include "support/TestSupport.h"
#include "support/GlobalGuard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

using Strings = QList<QPair<QString, QString>>;

QString writeProgram(const QString& name, const QByteArray& bytes) {
    const QString path = testsupport::tempDir() + QLatin1Char('/') + name;
    EXPECT_TRUE(fixtures::writeFile(path, bytes));
    return path;
}

QString programWith(const Strings& strings, quint16 language = 1031) {
    // The file name is fixed, so a later call in the same temporary folder replaces the file; read
    // it before building the next.
    return writeProgram(QStringLiteral("prog.exe"),
                        pefixture::programFile(pefixture::versionRecord(strings, language)));
}

quint16 word(const QByteArray& b, int at) {
    return qFromLittleEndian<quint16>(b.constData() + at);
}
quint32 dword(const QByteArray& b, int at) {
    return qFromLittleEndian<quint32>(b.constData() + at);
}

} // namespace

// The record the build embeds must follow the public layout, not just our own reader.
TEST(VersionRecord, FollowsTheVsVersionInfoLayout) {
    const QByteArray r =
        pefixture::versionRecord({{QStringLiteral("FileVersion"), QStringLiteral("4, 3, 0, 4")}});
    EXPECT_EQ(word(r, 0), r.size()); // wLength
    EXPECT_EQ(word(r, 2), 52);       // wValueLength: VS_FIXEDFILEINFO
    EXPECT_EQ(word(r, 4), 0);        // binary
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(r.constData() + 6), 15),
              QStringLiteral("VS_VERSION_INFO"));
    // The 6-byte header and the key of 15 letters plus end mark take 38 bytes, padded to 40, a
    // multiple of 4. The fixed information starts here, and its 52 bytes end at 92, where the
    // first child begins.
    EXPECT_EQ(dword(r, 40), 0xFEEF04BDu);
    // The high word holds the first number and the low word the second: 4 and 3 give 0x00040003.
    EXPECT_EQ(dword(r, 48), 0x00040003u); // file version, most significant
    EXPECT_EQ(dword(r, 52), 0x00000004u);
    // The first child, StringFileInfo, starts right after the fixed information.
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(r.constData() + 92 + 6), 14),
              QStringLiteral("StringFileInfo"));
    EXPECT_EQ(word(r, 92 + 4), 1);
}

TEST(VersionReader, ReadsNumbersAndTextsOfAProgramFile) {
    const QString path = programWith({{QStringLiteral("CompanyName"), QStringLiteral("Telvaris")},
                                      {QStringLiteral("FileVersion"), QStringLiteral("4, 3, 0, 4")},
                                      {QStringLiteral("Comments"), QString(300, QLatin1Char('x'))}});
    CVFXVersionInfo info(1200, 1031);
    CVFXVersionRes res;
    ASSERT_TRUE(info.GetVersionInfo(QStringLiteral("  ") + path + QStringLiteral(" "), res));
    EXPECT_EQ(res.m_strFileName, path);
    // The fixture adds 1 to each file version number for the product version, so mixing up the two
    // sets would show.
    const quint16 file[4] = {4, 3, 0, 4}, product[4] = {5, 4, 1, 5};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(res.m_FileVersion[i], file[i]);
        EXPECT_EQ(res.m_ProductVersion[i], product[i]);
    }
    EXPECT_EQ(res.m_strText[CVFXVersionRes::FileVersion], QStringLiteral("4, 3, 0, 4"));
    EXPECT_EQ(res.m_strText[CVFXVersionRes::CompanyName], QStringLiteral("Telvaris"));
    // The 300 letters written come back as 255, the longest text the reader keeps.
    EXPECT_EQ(res.m_strText[CVFXVersionRes::Comments], QString(255, QLatin1Char('x')));
    EXPECT_TRUE(res.m_strText[CVFXVersionRes::ProductName].isEmpty());

    QString d;
    // A missing text still gets its line: ProductVersion is blank here although the fixed
    // information holds 5, 4, 1, 5, because these lines show the strings and not the numbers.
    res.GetDescription(d);
    EXPECT_TRUE(d.startsWith(QStringLiteral("VS_VERSION_INFO for ") + path +
                             QStringLiteral(":\n\nFileVersion: 4, 3, 0, 4\n"
                                            "ProductVersion: \n"
                                            "CompanyName: Telvaris\n")))
        << d.toStdString();
    EXPECT_TRUE(d.endsWith(QStringLiteral("PrivateBuild: \nSpecialBuild: \n")));

    CVFXVersionRes copy;
    copy.Assign(res);
    EXPECT_EQ(copy.m_strText[CVFXVersionRes::Comments], res.m_strText[CVFXVersionRes::Comments]);
    EXPECT_EQ(copy.m_ProductVersion[3], 5);
    copy.Clear();
    EXPECT_TRUE(copy.IsEmpty());
}

TEST(VersionReader, LooksStringsUpUnderTheAskedLanguageOnly) {
    const QString path = programWith({{QStringLiteral("FileVersion"), QStringLiteral("1, 2, 3, 4")}}, 0x0436);
    CVFXVersionRes res;
    // The record holds its strings under 0x0436 while 1031 is asked for, so the read succeeds with
    // an empty text.
    ASSERT_TRUE(CVFXVersionInfo(1200, 1031).GetVersionInfo(path, res));
    EXPECT_TRUE(res.m_strText[CVFXVersionRes::FileVersion].isEmpty());
    EXPECT_EQ(res.m_FileVersion[0], 4); // the fixed information is still read

    // A language Qt does not stand for: the locale stays, the strings are found under its code.
    CVFXVersionInfo afrikaans(1200, 0x0436);
    EXPECT_EQ(afrikaans.Locale(), QLocale());
    ASSERT_TRUE(afrikaans.GetVersionInfo(path, res));
    EXPECT_EQ(res.m_strText[CVFXVersionRes::FileVersion], QStringLiteral("1, 2, 3, 4"));
    EXPECT_EQ(CVFXVersionInfo(1200, 1043).Locale().language(), QLocale::Dutch);
}

TEST(VersionReader, FilesWithoutARecordGiveNothing) {
    const QByteArray good = pefixture::programFile(pefixture::versionRecord({}));
    // The root node ends 4 bytes into the fixed information its value length announces.
    QByteArray cutRoot = pefixture::versionRecord({});
    // 44 is the 40 bytes before the fixed information plus 4 of it, while the value length still
    // claims 52.
    qToLittleEndian<quint16>(44, cutRoot.data());
    // Cutting 60 bytes leaves the section header promising more than the file holds; the first
    // 0x200 bytes end before the resource data at 0x400. The ELF text is split after its first
    // byte because the hex escape would otherwise swallow the E, and with 57 filler bytes it makes
    // 64, the size of a 64-bit ELF header, with all bits set in its offsets.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"no resources", pefixture::programFile(QByteArray())},
        {"cut short", good.left(good.size() - 60)},
        {"headers only", good.left(0x200)},
        {"text file", QByteArray("MZ is not enough\n")},
        {"empty", QByteArray()},
        {"fixed information cut short", pefixture::programFile(cutRoot)},
        {"elf header only", QByteArray("\x7f"
                                       "ELF\x02\x01\x01",
                                       7) +
                                QByteArray(57, '\xff')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = writeProgram(QStringLiteral("bad.exe"), c.bytes);
        CVFXVersionRes res;
        // A leftover name shows that a failed read clears the result instead of leaving old
        // contents.
        res.m_strFileName = QStringLiteral("stale");
        EXPECT_FALSE(CVFXVersionInfo().GetVersionInfo(path, res));
        EXPECT_TRUE(res.IsEmpty());
        QString d;
        res.GetDescription(d);
        EXPECT_EQ(d, QStringLiteral("No version information is available"));
    }
    CVFXVersionRes res;
    EXPECT_FALSE(CVFXVersionInfo().GetVersionInfo(QString(), res));
    EXPECT_FALSE(
        CVFXVersionInfo().GetVersionInfo(testsupport::tempDir() + QStringLiteral("/missing.exe"), res));
    EXPECT_FALSE(CVFXVersionInfo().GetVersionInfo(testsupport::tempDir(), res)); // a folder
}

TEST(ProgramVersion, FileVersionGivesTextAndNumber) {
    const testsupport::GlobalGuard keepVersion(g_szVersion);
    const testsupport::GlobalGuard keepNumber(g_nVersion);
    // The first three numbers form the text and the number, and the fourth becomes a letter: 4, 3,
    // 1, 2 gives 4.31b and 431, while a fourth number of 0 adds no letter. The number starts at
    // 410 and is not lowered, so 3.99 leaves it there. Fewer than four numbers or a blank before a
    // comma gives result 1, the text "unknown" and an unchanged number.
    const struct {
        const char* fileVersion;
        int result;
        const char* text;
        int number;
    } cases[] = {
        {"4, 3, 0, 4", 0, "4.30d", 430},    {"4, 1, 0, 0", 0, "4.10", 410}, {"3, 9, 9, 0", 0, "3.99", 410},
        {"4,3,1,2", 0, "4.31b", 431},       {"4, 3, 0", 1, "unknown", 410}, {"", 1, "unknown", 410},
        {"4 , 3, 0, 0", 1, "unknown", 410},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileVersion);
        // Set again for each case so that no result carries over; 0.01 is not an expected text, so
        // a failed read must have written "unknown" itself.
        g_szVersion = QStringLiteral("0.01");
        g_nVersion = 410;
        const QString path = programWith({{QStringLiteral("FileVersion"), QLatin1String(c.fileVersion)}});
        EXPECT_EQ(ReadProgramVersion(path), c.result);
        EXPECT_EQ(g_szVersion, QLatin1String(c.text));
        EXPECT_EQ(g_nVersion, c.number);
    }
    g_nVersion = 410;
    EXPECT_EQ(ReadProgramVersion(writeProgram(QStringLiteral("plain.exe"), pefixture::programFile({}))), 1);
    EXPECT_EQ(g_szVersion, QStringLiteral("unknown"));
    EXPECT_EQ(g_nVersion, 410);
}

// This test program carries the same embedded record as the real program.
TEST(ProgramVersion, ReadsTheRecordEmbeddedInTheProgramFile) {
    const testsupport::GlobalGuard keepVersion(g_szVersion);
    const testsupport::GlobalGuard keepNumber(g_nVersion);
    // Starts at 0 because a preset such as 410 would hide a lower version number.
    g_nVersion = 0;
    ASSERT_EQ(ReadProgramVersion(), 0);
    EXPECT_EQ(
        g_szVersion,
        QStringLiteral("%1.%2%3").arg(QUOR_VERSION_MAJOR).arg(QUOR_VERSION_MINOR).arg(QUOR_VERSION_PATCH));
    EXPECT_EQ(g_nVersion, 100 * QUOR_VERSION_MAJOR + 10 * QUOR_VERSION_MINOR + QUOR_VERSION_PATCH);
    CVFXVersionRes res;
    ASSERT_TRUE(CVFXVersionInfo().GetVersionInfo(QCoreApplication::applicationFilePath(), res));
    EXPECT_EQ(res.m_strText[CVFXVersionRes::ProductName], QStringLiteral("Telvaris Quor"));
    EXPECT_EQ(res.m_FileVersion[0], QUOR_VERSION_MAJOR);
}

TEST(DllModule, VersionFromTheExportOrNone) {
    quint32 v = 0x40000;
    {
        DllModule m(QStringLiteral(QUOR_TEST_DLLVERSION));
        ASSERT_TRUE(m.IsLoaded());
        ASSERT_TRUE(m.GetDllVersion(v));
        EXPECT_EQ(v, 0x50052u);
        EXPECT_EQ(m.GetProc("NoSuchExport"), nullptr);
    }
    // The first library overwrote v, so the default is put back before checking that failed calls
    // leave it alone.
    v = 0x40000;
    DllModule libm(QStringLiteral("libm.so.6"));
    ASSERT_TRUE(libm.IsLoaded());
    EXPECT_NE(libm.GetProc("cos"), nullptr);
    // Loading alone is not enough: this library is present but exports no DllGetVersion.
    EXPECT_FALSE(libm.GetDllVersion(v));
    DllModule missing(QStringLiteral("no-such-library-here"));
    EXPECT_FALSE(missing.IsLoaded());
    EXPECT_EQ(missing.GetProc("DllGetVersion"), nullptr);
    EXPECT_FALSE(missing.GetDllVersion(v));
    EXPECT_EQ(v, 0x40000u); // the caller's default stays
}

TEST(VersionChecks, VersionTexts) {
    // Without a number at the start the two functions differ: LeadingVersionNumber falls back to 3
    // and MajorVersionOf to 0. A leading blank is skipped, so " 2.5" gives 2 for both.
    const struct {
        const char* text;
        int leading, major;
    } cases[] = {{"6.0.2900.2180", 6, 6}, {"11", 11, 11}, {"", 3, 0},
                 {"abc", 3, 0},           {"3.6", 3, 3},  {" 2.5", 2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LeadingVersionNumber(QLatin1String(c.text)), c.leading);
        EXPECT_EQ(MajorVersionOf(QLatin1String(c.text)), c.major);
    }
    EXPECT_GE(MajorVersionOf(DaoEngineVersion()), 3);
    EXPECT_GE(CommonControlsVersion(), 0x50051u);
}

TEST(VersionChecks, BrowserCountsAsFourOnlyWithAUrlHandler) {
    const QByteArray oldPath = qgetenv("PATH");
    const QString bin = testsupport::tempDir() + QStringLiteral("/bin");
    QDir().mkpath(bin);
    // The search path now holds only this folder, so a handler installed elsewhere on the host is
    // not found and the answer is 3.
    qputenv("PATH", bin.toLocal8Bit());
    EXPECT_EQ(GetInternetExplorerVersion(), 3);
    QFile handler(bin + QStringLiteral("/xdg-open"));
    ASSERT_TRUE(handler.open(QIODevice::WriteOnly));
    handler.write("#!/bin/sh\n");
    handler.close();
    handler.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(GetInternetExplorerVersion(), 4);
    qputenv("PATH", oldPath);
}

TEST(VersionReader, ShowWritesTheDescriptionOrAsksTheMessageBox) {
    // Filled by hand, so no file is involved, and GetDescription supplies the expected text for
    // both outputs.
    CVFXVersionRes res;
    res.m_strFileName = QStringLiteral("quor");
    res.m_strText[CVFXVersionRes::CompanyName] = QStringLiteral("Telvaris");
    QString d;
    res.GetDescription(d);
    testing::internal::CaptureStdout();
    res.Show(true);
    EXPECT_EQ(QString::fromStdString(testing::internal::GetCapturedStdout()), d);

    // Must exist before Show(false): it records the message box instead of waiting for a user.
    fixtures::ScriptedDialogs dialogs;
    res.Show(false);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, d);
    EXPECT_EQ(dialogs.boxes[0].icon(), unsigned(MB_ICONINFORMATION));
}
