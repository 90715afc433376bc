#include "ParticipantFixtures.h"

#include "fixtures/ScriptedDialogs.h"
#include "participants/CComboTeil.h"
#include "participants/CFindTeil.h"
#include "participants/ParticipantTable.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace participanttest;

namespace {

struct FindTeilTest : ::testing::Test {
    void SetUp() override {
        useDatabase(fixture("td.mdb"));
        dlg.SetNumber(0);
        dlg.OnInitDialog();
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        combo()->setFocus();
    }
    CComboTeil* combo() { return dlg.m_Combo; }
    QLineEdit* edit() { return dlg.m_Combo->lineEdit(); }
    QLineEdit* number() { return dlg.findChild<QLineEdit*>(QStringLiteral("PassNumber")); }
    QStringList rows() {
        QStringList r;
        for (int i = 0; i < combo()->count(); ++i)
            r << combo()->itemText(i);
        return r;
    }
    std::vector<long> passNumbers() {
        std::vector<long> r;
        for (int i = 0; i < combo()->count(); ++i)
            r.push_back(combo()->ItemData(i));
        return r;
    }
    void type(const char* text) { typeText(edit(), QString::fromUtf8(text)); }
    void typeNumber(const QString& text) {
        number()->selectAll();
        if (text.isEmpty())
            QTest::keyClick(number(), Qt::Key_Backspace);
        else
            QTest::keyClicks(number(), text);
    }

    fixtures::ScriptedDialogs boxes;
    CFindTeil dlg;
};

const QStringList kMei = {"Kleinmeier Anna Wijchen", "Meier Hans Nijmegen", "Meijer Sanne Nijmegen",
                          "Meinders  Druten", "Obermeister   Karl Nijmegen"};

} // namespace

// Two characters do not search; the third lists every surname containing the text in name order and
// completes the edit with the first row that begins with it, the completed part selected, so that
// typing goes on over it; deleting does not complete again; leaving the field takes the row.
TEST_F(FindTeilTest, TypingSearchesAndCompletes) {
    type("Me");
    EXPECT_EQ(combo()->count(), 0);
    EXPECT_EQ(edit()->text(), QStringLiteral("Me"));

    type("i");
    EXPECT_EQ(rows(), kMei);
    EXPECT_EQ(passNumbers(), (std::vector<long>{99999999, 4711, 7777, 2222, 5555}));
    EXPECT_EQ(edit()->text(), QStringLiteral("Meier Hans Nijmegen"));
    EXPECT_EQ(edit()->selectedText(), QStringLiteral("er Hans Nijmegen"));
    EXPECT_EQ(combo()->m_nSelectedIndex, 1);

    type("j");
    EXPECT_EQ(rows(), QStringList{"Meijer Sanne Nijmegen"});
    EXPECT_EQ(edit()->text(), QStringLiteral("Meijer Sanne Nijmegen"));
    EXPECT_EQ(edit()->selectedText(), QStringLiteral("er Sanne Nijmegen"));

    QTest::keyClick(edit(), Qt::Key_Backspace); // takes the completion away
    EXPECT_EQ(edit()->text(), QStringLiteral("Meij"));
    EXPECT_EQ(combo()->m_nSelectedIndex, -1);
    QTest::keyClick(edit(), Qt::Key_Backspace);
    EXPECT_EQ(edit()->text(), QStringLiteral("Mei"));
    EXPECT_EQ(rows(), kMei);
    type("e");
    EXPECT_EQ(edit()->text(), QStringLiteral("Meier Hans Nijmegen"));

    combo()->OnCbnKillFocus();
    EXPECT_EQ(number()->text(), QStringLiteral("4711"));
    EXPECT_EQ(rows(), QStringList{"Meier Hans Nijmegen"});
    EXPECT_EQ(dlg.GetNumber(), 4711);
    EXPECT_TRUE(boxes.boxes.empty());
}

// The typed text is found anywhere in the surname, case and quotes as typed; a text no surname
// begins with lists but completes nothing.
TEST_F(FindTeilTest, SearchTexts) {
    struct Case {
        const char* typed;
        QStringList rows;
        const char* shown;
        long number; // GetSelectedNumber after leaving the field
    };
    const Case cases[] = {
        {"d'h", {"D'Hondt Luc Venlo"}, "D'Hondt Luc Venlo", 815},
        {"mül", {"Müller Jürgen Kleve"}, "Müller Jürgen Kleve", 3333},
        {"GROß", {"Großmann Grete Kleve"}, "Großmann Grete Kleve", 4444},
        {"eier", {"Kleinmeier Anna Wijchen", "Meier Hans Nijmegen"}, "eier", 0},
        {"xyz", {}, "xyz", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        edit()->clear();
        combo()->clear();
        type(c.typed);
        EXPECT_EQ(rows(), c.rows);
        EXPECT_EQ(edit()->text(), QString::fromUtf8(c.shown));
        combo()->OnCbnKillFocus();
        EXPECT_EQ(combo()->GetSelectedNumber(), c.number);
    }
}

// A pass number selects that participant alone; a number no row has empties the list and is what
// the dialog returns.
TEST_F(FindTeilTest, NumberFieldSelectsByPassNumber) {
    typeNumber(QStringLiteral("1234"));
    EXPECT_EQ(rows(), QStringList{"Jansen Pieter Nijmegen"});
    EXPECT_EQ(edit()->text(), QStringLiteral("Jansen Pieter Nijmegen"));
    EXPECT_EQ(dlg.GetNumber(), 1234);

    typeNumber(QStringLiteral("5"));
    EXPECT_EQ(combo()->count(), 0);
    EXPECT_EQ(edit()->text(), QString());
    EXPECT_EQ(dlg.GetNumber(), 5);
    EXPECT_TRUE(boxes.boxes.empty());
}

// 0, a number of nine digits, an empty field and a text that is no number each put the previous
// number back; all but 0 say why.
TEST_F(FindTeilTest, NumberFieldRefusals) {
    struct Case {
        QString text;
        bool paste; // the whole text at once, else typed
        QString shown;
        const char* message;
    };
    const Case cases[] = {
        {"0", false, "1234", nullptr},
        {"123456789", true, "1234", "Het hele getal moet zich tussen 0 en 99999999 bevinden."},
        {"123456789", false, "12345678", "Het hele getal moet zich tussen 0 en 99999999 bevinden."},
        {"", false, "1234", "Voer alleen hele getallen in."},
        {"12a", true, "1234", "Voer alleen hele getallen in."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        number()->setText(QStringLiteral("1234"));
        boxes.boxes.clear();
        if (c.paste)
            number()->setText(c.text);
        else
            typeNumber(c.text);
        EXPECT_EQ(number()->text(), c.shown);
        ASSERT_EQ(boxes.boxes.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(boxes.boxes[0].text, QString::fromUtf8(c.message));
        }
        EXPECT_EQ(dlg.GetNumber(), c.shown.toLong());
    }
}

// A row picked from the list writes its pass number into the number field, which reduces the list to
// that row.
TEST_F(FindTeilTest, PickingARowFromTheList) {
    type("Mei");
    combo()->setCurrentIndex(3);
    emit combo()->activated(3);
    EXPECT_EQ(number()->text(), QStringLiteral("2222"));
    EXPECT_EQ(rows(), QStringList{"Meinders  Druten"});
    EXPECT_EQ(dlg.GetNumber(), 2222);
}

// An engine error shows "Fout", the separator of the search and the engine's message; the list
// stays as it was.
TEST_F(FindTeilTest, DatabaseErrorsAreShown) {
    type("Mei");
    ASSERT_EQ(combo()->count(), 5);
    // A database cut short offers none of the rows before the cut.
    const QString cut = copyOf("td-large.mdb", QStringLiteral("cut.mdb"));
    ASSERT_TRUE(QFile::resize(cut, 300000));
    struct Case {
        QString file;
        const char* number;
        QString message;
    };
    const Case cases[] = {
        {fixture("td-no-table.mdb"), "1234",
         "De invoertabel 'Teilimport' is niet gevonden. Controleer of deze bestaat en of de naam juist gespeld is."},
        {fixture("td-missing-column.mdb"), "4711", "Het veld 'Geburtstag' is niet gevonden in de tabel 'Teilimport'."},
        {cut, "1234", QStringLiteral("De tabel 'Teilimport' in het bestand '%1' is beschadigd.").arg(cut)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        useDatabase(c.file);
        boxes.boxes.clear();
        type("e");
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Fout: \n") + c.message);
        EXPECT_EQ(boxes.boxes[0].icon(), unsigned(MB_ICONEXCLAMATION));
        EXPECT_EQ(combo()->count(), 5);

        boxes.boxes.clear();
        number()->setText(QString::fromLatin1(c.number));
        ASSERT_FALSE(boxes.boxes.empty());
        EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Fout: xxx \n") + c.message);
        EXPECT_EQ(rows(), kMei);
        QTest::keyClick(edit(), Qt::Key_Backspace);
    }
}

// The lookup pointed at a file that crashes, hangs or fills up the database library, or whose table
// definition does not hold: a message within seconds, the list shown before stays, and a number
// typed then is not taken with an empty name.
TEST_F(FindTeilTest, DamagedFilesLeaveTheList) {
    type("Mei");
    ASSERT_EQ(rows(), kMei);
    std::vector<std::pair<QString, QString>> files;
    for (const LibraryBreaker& b : libraryBreakers()) {
        const QString path = patchedCopy("td.mdb", QString::fromLatin1(b.name), b.patches);
        files.emplace_back(path, breakerMessage(QString::fromLatin1(b.name), path));
    }
    const QString noVariableColumns =
        patchedCopy("td.mdb", QStringLiteral("no-variable-columns.mdb"), {participanttest::noVariableColumns()});
    files.emplace_back(noVariableColumns, tableDamaged(noVariableColumns));
    bool odd = false;
    for (const auto& [file, message] : files) {
        SCOPED_TRACE(file.toStdString());
        odd = !odd;
        useDatabase(file);
        boxes.boxes.clear();
        QElapsedTimer took;
        took.start();
        type("e");
        EXPECT_LT(took.elapsed(), 6000);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Fout: \n") + message);
        EXPECT_EQ(rows(), kMei);

        boxes.boxes.clear();
        number()->setText(odd ? QStringLiteral("4711") : QStringLiteral("1234"));
        ASSERT_FALSE(boxes.boxes.empty());
        EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Fout: xxx \n") + message);
        EXPECT_EQ(rows(), kMei);
        QTest::keyClick(edit(), Qt::Key_Backspace);
    }
}

// Run modally: Enter takes the completed row, Cancel returns IDCANCEL.
TEST(FindTeilModal, EnterTakesTheCompletedRowCancelTakesNothing) {
    useDatabase(fixture("td.mdb"));
    fixtures::ScriptedDialogs boxes;
    for (const bool take : {true, false}) {
        CFindTeil dlg;
        dlg.SetNumber(1234);
        QTimer::singleShot(0, [&] {
            ASSERT_EQ(QApplication::activeModalWidget(), &dlg);
            EXPECT_EQ(dlg.findChild<QLineEdit*>(QStringLiteral("PassNumber"))->text(), QStringLiteral("1234"));
            EXPECT_EQ(dlg.m_Combo->currentText(), QStringLiteral("Jansen Pieter Nijmegen"));
            QLineEdit* edit = dlg.m_Combo->lineEdit();
            edit->clear();
            QTest::keyClicks(edit, QStringLiteral("Mei"));
            QTest::keyClick(edit, take ? Qt::Key_Return : Qt::Key_Escape);
            if (dlg.isVisible()) {
                ADD_FAILURE() << "still open";
                dlg.reject();
            }
        });
        EXPECT_EQ(dlg.DoModal(), take ? IDOK : IDCANCEL);
        if (take) {
            EXPECT_EQ(dlg.GetNumber(), 4711);
        }
    }
}

// A lookup deleted while it is shown, its name field holding a chosen row: the field's leaving no
// longer reaches the dialog that is going away.
TEST(FindTeilDeleted, WhileShownWithAChosenRow) {
    useDatabase(fixture("td.mdb"));
    fixtures::ScriptedDialogs boxes;
    auto* dlg = new CFindTeil;
    dlg->SetNumber(0);
    dlg->OnInitDialog();
    dlg->show();
    QApplication::setActiveWindow(dlg);
    dlg->m_Combo->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dlg->m_Combo->hasFocus(); }));
    typeText(dlg->m_Combo->lineEdit(), QStringLiteral("Mei"));
    ASSERT_EQ(dlg->m_Combo->m_nSelectedIndex, 1);
    QLineEdit* number = dlg->findChild<QLineEdit*>(QStringLiteral("PassNumber"));
    ASSERT_EQ(number->text(), QStringLiteral("0"));
    int changes = 0;
    QObject::connect(number, &QLineEdit::textChanged, [&changes] { ++changes; });
    delete dlg;
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(boxes.boxes.empty());
}
