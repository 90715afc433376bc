/*
 * Checks the text export at two levels. ExportText is given small matches and the number of duel
 * wins per team, and its bytes are compared with columns written out by hand. ExportMatch is then
 * run with a sheet and scripted dialogs, so that the chosen path, the written file, the message
 * boxes and the files left in the folder can be checked. Slots from 0 on hold the home team and
 * slots from 100 on the visitors, and the sheet's own data must be collected before the file is
 * written.
 */
#include "ListMatch.h"
#include "competition/CZudData.h"
#include "competition/DocumentWindows.h"
#include "matchsheet/MatchExport.h"
#include "support/FullDisk.h"
#include "fixtures/ScriptedDialogs.h"
#include "printing/TextExport.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The expected files are spelled out here column by column, independent of the code under test.
const char* const kHeader = "                    1e klasse B Luchtgeweer\r\n"
                            "                    op 07.03.17 in Zwolle\r\n"
                            "\r\n";

// Fills one slot, with the total given separately from the series: it is not derived from them, so
// a test can leave a series out of it. Series not passed stay as they were.
void result(CZudData& d, int slot, const char* number, const QString& name, std::initializer_list<int> series, int total) {
    d.ParticipantNumber[slot] = QString::fromLatin1(number);
    d.ParticipantName[slot] = name;
    int k = 0;
    for (int v : series)
        d.Results[slot].m_Series[k++] = v;
    d.Results[slot].m_nTotal = total;
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(TextExport, EveryKindOfShooterLineAsTheColumnsGiveThem) {
    // Two shooters per team and 20 shots, which gives two series columns; the team lines show the
    // wins passed to ExportText, 3 and 1.
    auto d = ListMatchHeader(2, 20);
    // A plain shooter: only the result line and the empty line.
    result(*d, 0, "7", "Jansen", {95, 97}, 192);
    // 31 characters of name push the sums right; reserve with licence, targets and birth date.
    result(*d, 1, "123456789", "Maximiliaan van der Vossenberg-", {100, 9}, 109);
    d->ParticipantStatus[1] = 0;
    d->LicenceNumber[1] = "NL-4711";
    d->FirstTarget[1] = "12";
    d->LastTarget[1] = "14";
    d->BirthDate[1].SetDate(1987, 5, 12);
    // A birth date without target numbers.
    result(*d, 100, "2", "Pietersen", {88, 90}, 178);
    d->BirthDate[100].SetDate(1987, 5, 12);
    // A reserve without licence keeps the trailing blanks; targets alone.
    result(*d, 101, "4", "de Vries", {0, 0}, 0);
    d->ParticipantStatus[101] = 0;
    d->FirstTarget[101] = "3";

    const QByteArray expected = QByteArray(kHeader) +
        "\r\n          De Schutters                         3\r\n\r\n"
        "       7 Jansen                         95  97    192\r\n"
        "\r\n"
        "123456789 Maximiliaan van der Vossenberg-100   9    109\r\n"
        "    Reserve                               Licentienr.: NL-4711\r\n"
        "    Schijvennummer: 12 - 14               Geboortedatum: 12.05.87\r\n"
        "\r\n"
        "\r\n\r\n          Willem Tell                          1\r\n\r\n"
        "       2 Pietersen                      88  90    178\r\n"
        "                                          Geboortedatum: 12.05.87\r\n"
        "\r\n"
        "       4 de Vries                        0   0      0\r\n"
        "    Reserve                               \r\n"
        "    Schijvennummer: 3 -                   \r\n"
        "\r\n";
    const QByteArray got = ExportText(*d, 3, 1);
    EXPECT_EQ(got.toStdString(), expected.toStdString());
    // The Jansen line: 53 characters before CR LF.
    EXPECT_EQ(got.split('\n')[6].size(), 53 + 1);
}

TEST(TextExport, ShotCountAndTeamSizeChooseTheColumnsAndLines) {
    auto none = ListMatchHeader(0, 20);
    result(*none, 0, "1", "Not used", {90, 90}, 180);
    EXPECT_EQ(ExportText(*none, 0, 0).toStdString(),
              std::string(kHeader) + "\r\n          De Schutters                         0\r\n\r\n"
                                     "\r\n\r\n          Willem Tell                          0\r\n\r\n");

    // 10 shots leave room for one series, so Bakker's 99 in the second is not printed.
    auto ten = ListMatchHeader(1, 10);
    result(*ten, 0, "5", "Bakker", {98, 99}, 98);
    result(*ten, 100, "6", "Smit", {97}, 97);
    EXPECT_EQ(ExportText(*ten, 1, 0).toStdString(),
              std::string(kHeader) + "\r\n          De Schutters                         1\r\n\r\n"
                                     "       5 Bakker                         98     98\r\n\r\n"
                                     "\r\n\r\n          Willem Tell                          0\r\n\r\n"
                                     "       6 Smit                           97     97\r\n\r\n");
}

TEST(TextExport, ABirthDateThatIsNotADateGivesNoDetailLine) {
    auto d = ListMatchHeader(1, 20);
    result(*d, 0, "1", "Jansen", {90, 91}, 181);
    d->BirthDate[0].SetStatus(COleDateTime::null);
    d->BirthDate[100].SetStatus(COleDateTime::invalid);
    const QByteArray text = ExportText(*d, 0, 0);
    EXPECT_FALSE(text.contains("Geboortedatum")) << text.toStdString();
    // The shooter's line is followed by its empty line and then by the two that open the next
    // team, which leaves no place for a detail line.
    EXPECT_TRUE(text.contains("       1 Jansen                         90  91    181\r\n\r\n\r\n\r\n"));
}

TEST(TextExport, TextsAreWindows1252OneBytePerCharacter) {
    // é and ü have their own bytes; Ő and Ł fall back to their base letters, a character with none to '?'.
    EXPECT_EQ(ExportBytes(QString::fromUtf8("Hélène Müller")), QByteArray("H\xe9l\xe8ne M\xfcller"));
    EXPECT_EQ(ExportBytes(QString::fromUtf8("Łukasz Őri €")), QByteArray("Lukasz Ori \x80"));
    // A letter with a combining accent is composed first and takes one byte, and a character
    // outside the basic plane, two units in UTF-16, becomes a single question mark.
    EXPECT_EQ(ExportBytes(QString::fromUtf8("e\u0301 \U0001F600")), QByteArray("\xe9 ?"));

    auto d = ListMatchHeader(1, 20);
    result(*d, 0, "1", QString::fromUtf8("Łukasz Wójcik"), {90, 91}, 181);
    const QByteArray line = ExportText(*d, 0, 0).split('\n')[6];
    // The name has 13 characters but 15 bytes in UTF-8; the 17 blanks fill it to 30, so padding
    // counts characters.
    EXPECT_EQ(line, QByteArray::fromStdString(std::string("       1 Lukasz W\xf3jcik") + std::string(17, ' ') + " 90  91    181\r"));
}

struct ExportCommand : ::testing::Test {
    ExportCommand() : d(ListMatchHeader(1, 20)) {
        result(*d, 0, "7", "Jansen", {95, 97}, 192);
        sheet.data = d.get();
        sheet.homeWins = 1;
        // Plays the part of the sheet handing over its fields. The name it sets in slot 100
        // reaches the file only if ExportMatch calls it before it builds the text.
        sheet.sheetToData = [this] {
            ++sheetToDataCalls;
            d->ParticipantName[100] = "Typed";
        };
    }
    QString dir = testsupport::tempDir();
    std::unique_ptr<CZudData> d;
    SheetOutput sheet;
    int sheetToDataCalls = 0;
    fixtures::ScriptedDialogs dialogs;
};

TEST_F(ExportCommand, AsksForTheFileThenWritesTheSheetAsItStands) {
    const QString path = dir + "/Quor.txt";
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(5000, 'x')); // longer than the export: truncated, not overlaid
    old.close();

    // The name is chosen without an extension, and the file must end up as Quor.txt, replacing the
    // old one.
    dialogs.choose(dir + "/Quor");
    ExportMatch(sheet);

    ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
    const FileDialogRequest& r = dialogs.fileDialogs[0];
    EXPECT_FALSE(r.open);
    EXPECT_EQ(r.title, "Score opslaan als");
    EXPECT_EQ(r.filter, "Tekst bestanden (*.txt)|*.txt|Alle bestanden (*.*)|*.*||");
    EXPECT_EQ(r.fileName, "Quor");
    EXPECT_EQ(r.defaultExt, "txt");
    EXPECT_EQ(r.flags, unsigned(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT));

    EXPECT_EQ(sheetToDataCalls, 1);
    const QByteArray file = readAll(path);
    EXPECT_EQ(file.toStdString(), std::string(kHeader) +
                                      "\r\n          De Schutters                         1\r\n\r\n"
                                      "       7 Jansen                         95  97    192\r\n\r\n"
                                      "\r\n\r\n          Willem Tell                          0\r\n\r\n"
                                      "       2 Typed                           0   0      0\r\n\r\n");
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList{"Quor.txt"});
}

TEST_F(ExportCommand, CancelWritesNothing) {
    // No path was queued, so the dialog counts as cancelled, and the sheet is not even asked for
    // its data.
    ExportMatch(sheet);
    EXPECT_EQ(sheetToDataCalls, 0);
    EXPECT_TRUE(QDir(dir).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(ExportCommand, AFileThatCannotBeWrittenIsReportedAndLeftAsItWas) {
    const QString readOnly = dir + "/old.txt";
    QFile f(readOnly);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old contents\r\n");
    f.close();
    // The folder stays writable, so swapping in a new file would still be possible; the test
    // demands that the file's own read-only permission is respected.
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QString missing = dir + "/no such folder/match.txt";

    for (const QString& path : {readOnly, missing}) {
        SCOPED_TRACE(path.toStdString());
        dialogs.boxes.clear();
        dialogs.choose(path);
        ExportMatch(sheet);
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_TRUE(dialogs.boxes[0].text.startsWith("De wedstrijd is niet geëxporteerd"));
        EXPECT_TRUE(dialogs.boxes[0].text.contains(QDir::toNativeSeparators(path)));
        EXPECT_EQ(dialogs.boxes[0].icon(), unsigned(MB_ICONEXCLAMATION));
    }
    EXPECT_EQ(readAll(readOnly), "old contents\r\n");
    EXPECT_FALSE(QFile::exists(missing));
    // No temporary file left beside them.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{"old.txt"});
}

TEST_F(ExportCommand, OnAFullDiskTheOldFileStaysAndTheFailureIsTold) {
    testsupport::FullDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here";
    // The old file has to be there before the rest of the space is used up.
    disk.put("old.txt", "old contents\r\n");
    disk.fill();
    dialogs.choose(disk.path("old.txt"));
    ExportMatch(sheet);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_TRUE(dialogs.boxes[0].text.startsWith("De wedstrijd is niet geëxporteerd")) << dialogs.boxes[0].text.toStdString();
    EXPECT_TRUE(dialogs.boxes[0].text.contains(disk.path("old.txt")));
    // The system's own reason must reach the user, not just the failure.
    EXPECT_TRUE(dialogs.boxes[0].text.contains("No space left on device"));
    EXPECT_EQ(disk.read("old.txt"), "old contents\r\n");
    EXPECT_EQ(disk.entries(), QStringList{"old.txt"});
}

} // namespace
