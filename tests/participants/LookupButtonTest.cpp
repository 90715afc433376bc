#include "ParticipantFixtures.h"

#include "fixtures/ScriptedDialogs.h"
#include "matchsheet/CDateEdit.h"
#include "matchsheet/ScoreDialogHarness.h"
#include "participants/CComboTeil.h"
#include "participants/CFindTeil.h"
#include "platform/widgets/DialogTemplate.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <functional>

using namespace participanttest;

namespace {

struct LookupButton : ScoreDialogFixture {
    void SetUp() override {
        ScoreDialogFixture::SetUp();
        useDatabase(fixture("td.mdb"));
    }
    // Presses the lookup button of slot s; act works on the lookup dialog while it is open and
    // ends it (Cancel unless it does).
    bool lookup(SheetHarness& h, int s, const std::function<void(CFindTeil&)>& act) {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<CFindTeil*>(QApplication::activeModalWidget());
            if (!dlg) return;
            ran = true;
            act(*dlg);
            if (dlg->isVisible()) dlg->reject();
        });
        h.view->m_Buttons[CZudView::kSlots + s]->click();
        QApplication::processEvents();
        return ran;
    }
    static QString numberField(CFindTeil& dlg) { return dlg.findChild<QLineEdit*>(QStringLiteral("PassNumber"))->text(); }
    static void take(CFindTeil& dlg) { dlg.done(QDialog::Accepted); }

    fixtures::ScriptedDialogs boxes;
};

COleDateTime meierBorn() {
    return COleDateTime(1987, 5, 12, 0, 0, 0);
}

} // namespace

// The row's number presets the lookup; the chosen participant's name goes into the row, his pass
// number and birth date into the record, and the score dialog open on that row shows them, keeping
// what was typed into it.
TEST_F(LookupButton, FillsTheRowAndTheScoreDialogOfThatRow) {
    SheetHarness h;
    build(h);
    h.view->m_edNumber[0]->setText(QStringLiteral("4711"));
    CErgDialog* d = press(h, 0);
    ASSERT_NE(d, nullptr);
    qobject_cast<QLineEdit*>(DialogItem(d, CErgDialog::IDC_FIRST_TARGET))->setText(QStringLiteral("7"));

    ASSERT_TRUE(lookup(h, 0, [](CFindTeil& dlg) {
        EXPECT_EQ(numberField(dlg), QStringLiteral("4711"));
        EXPECT_EQ(dlg.m_Combo->currentText(), QStringLiteral("Meier Hans Nijmegen"));
        take(dlg);
    }));
    EXPECT_EQ(h.view->m_edName[0]->text(), QStringLiteral("Meier Hans"));
    EXPECT_EQ(h.data->LicenceNumber[0], QStringLiteral("4711"));
    EXPECT_EQ(h.data->BirthDate[0], meierBorn());
    EXPECT_EQ(qobject_cast<QLabel*>(DialogItem(d, CErgDialog::IDC_NAME))->text(), QStringLiteral("Meier Hans"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(DialogItem(d, CErgDialog::IDC_LICENCE))->text(), QStringLiteral("4711"));
    EXPECT_EQ(d->m_DateEdit->GetDate(), meierBorn());
    EXPECT_EQ(qobject_cast<QLineEdit*>(DialogItem(d, CErgDialog::IDC_FIRST_TARGET))->text(), QStringLiteral("7"));
    EXPECT_TRUE(boxes.boxes.empty());

    // Found by name for another row: the display name with title, the dialog on slot 0 untouched.
    h.view->m_edNumber[100]->clear();
    ASSERT_TRUE(lookup(h, 100, [](CFindTeil& dlg) {
        EXPECT_EQ(numberField(dlg), QStringLiteral("0"));
        typeText(dlg.m_Combo->lineEdit(), QStringLiteral("klein"));
        take(dlg);
    }));
    EXPECT_EQ(h.view->m_edName[100]->text(), QStringLiteral("Dr. Kleinmeier Anna"));
    EXPECT_EQ(h.data->LicenceNumber[100], QStringLiteral("99999999"));
    EXPECT_EQ(h.data->BirthDate[100], COleDateTime(1990, 12, 31, 0, 0, 0));
    EXPECT_EQ(qobject_cast<QLabel*>(DialogItem(d, CErgDialog::IDC_NAME))->text(), QStringLiteral("Meier Hans"));
}

// A name longer than the row's field shows its beginning there, as every name the sheet shows.
TEST_F(LookupButton, ALongNameShowsItsBeginning) {
    SheetHarness h;
    build(h);
    h.view->m_edNumber[101]->setText(QStringLiteral("4444"));
    ASSERT_TRUE(lookup(h, 101, take));
    QLineEdit* name = h.view->m_edName[101];
    ASSERT_EQ(name->text(), QStringLiteral("Prof. Großmann Grete sen."));
    ASSERT_GT(name->fontMetrics().horizontalAdvance(name->text()), name->width());
    EXPECT_FALSE(name->hasFocus());
    EXPECT_EQ(name->cursorPosition(), 0);
}

// The score dialog on the same slot of another competition stays as it is.
TEST_F(LookupButton, LeavesTheScoreDialogOfAnotherCompetition) {
    SheetHarness first, second;
    build(first);
    build(second);
    first.view->m_edName[0]->setText(QStringLiteral("Piet Pover"));
    first.data->LicenceNumber[0] = QStringLiteral("12");
    CErgDialog* d = press(first, 0);
    ASSERT_NE(d, nullptr);
    second.view->m_edNumber[0]->setText(QStringLiteral("4711"));
    ASSERT_TRUE(lookup(second, 0, take));
    EXPECT_EQ(second.view->m_edName[0]->text(), QStringLiteral("Meier Hans"));
    EXPECT_EQ(second.data->LicenceNumber[0], QStringLiteral("4711"));
    EXPECT_EQ(qobject_cast<QLabel*>(DialogItem(d, CErgDialog::IDC_NAME))->text(), QStringLiteral("Piet Pover"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(DialogItem(d, CErgDialog::IDC_LICENCE))->text(), QStringLiteral("12"));
    EXPECT_EQ(first.data->LicenceNumber[0], QStringLiteral("12"));
}

// The number field's leading digits preset the lookup, unless they make a number beyond 32 bits;
// Cancel, a chosen 0 and a number no row has change nothing.
TEST_F(LookupButton, PresetAndNothingChosen) {
    SheetHarness h;
    build(h);
    struct Case {
        const char* field;
        const char* preset;
        std::function<void(CFindTeil&)> act;
    };
    const Case cases[] = {
        {"123abc", "123", [](CFindTeil&) {}},  // Cancel
        {"2147483647", "2147483647", [](CFindTeil&) {}},
        {"4294971007", "0", [](CFindTeil&) {}}, // no 3711
        {"-4294967295", "0", [](CFindTeil&) {}},
        {"99999999999999999999999", "0", [](CFindTeil&) {}},
        {"abc", "0", take},                     // OK with nothing chosen: 0
        {" 42", "42", [](CFindTeil& dlg) {      // a number no row has
             typeText(dlg.findChild<QLineEdit*>(QStringLiteral("PassNumber")), QStringLiteral("5"));
             take(dlg);
         }},
    };
    const COleDateTime born = h.data->BirthDate[1];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        h.view->m_edNumber[1]->setText(QString::fromLatin1(c.field));
        h.view->m_edName[1]->setText(QStringLiteral("Typed Name"));
        ASSERT_TRUE(lookup(h, 1, [&](CFindTeil& dlg) {
            EXPECT_EQ(numberField(dlg), QString::fromLatin1(c.preset));
            c.act(dlg);
        }));
        EXPECT_EQ(h.view->m_edName[1]->text(), QStringLiteral("Typed Name"));
        EXPECT_EQ(h.data->LicenceNumber[1], QString());
        EXPECT_EQ(h.data->BirthDate[1], born);
    }
    EXPECT_TRUE(boxes.boxes.empty());
}

// Without the database file the program asks to choose one: No ends the command, a cancelled choice
// too, a chosen file is stored and used.
TEST_F(LookupButton, MissingDatabaseOffersTheFileChoice) {
    SheetHarness h;
    build(h);
    h.view->m_edNumber[0]->setText(QStringLiteral("1234"));
    const QString missing = testsupport::tempDir() + QStringLiteral("/Td.mdb");
    useDatabase(missing);

    boxes.answer(IDNO);
    EXPECT_FALSE(lookup(h, 0, take));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Telvaris Teilnehmer-Datenbank nicht gefunden.\nDatei auswählen"));
    EXPECT_EQ(boxes.boxes[0].buttons(), unsigned(MB_YESNO));
    EXPECT_TRUE(boxes.fileDialogs.empty());

    boxes.answer(IDYES);
    boxes.choose(QString()); // cancelled
    EXPECT_FALSE(lookup(h, 0, take));
    EXPECT_EQ(boxes.fileDialogs.size(), 1u);

    boxes.answer(IDYES);
    boxes.choose(fixture("td.mdb"));
    EXPECT_TRUE(lookup(h, 0, take));
    EXPECT_EQ(h.view->m_edName[0]->text(), QStringLiteral("Jansen Pieter"));
    EXPECT_EQ(Profile::GetProfileString(QStringLiteral("TeilData"), QStringLiteral("TeilData")), fixture("td.mdb"));
}

// A database the participant cannot be read from: "Fout" and the engine's message, nothing changes.
// A damaged table definition (no variable-length columns) once gave every row an empty name, which
// then overwrote the typed one.
TEST_F(LookupButton, DatabaseErrorOnReading) {
    SheetHarness h;
    build(h);
    const QString damaged =
        patchedCopy("td.mdb", QStringLiteral("no-variable-columns.mdb"), {noVariableColumns()});
    const std::pair<QString, QString> cases[] = {
        {fixture("td-missing-column.mdb"), QStringLiteral("Het veld 'Geburtstag' is niet gevonden in de tabel 'Teilimport'.")},
        {damaged, tableDamaged(damaged)},
    };
    for (const auto& [file, message] : cases) {
        SCOPED_TRACE(file.toStdString());
        useDatabase(file);
        boxes.boxes.clear();
        h.view->m_edNumber[0]->setText(QStringLiteral("4711"));
        h.view->m_edName[0]->setText(QStringLiteral("Typed Name"));
        ASSERT_TRUE(lookup(h, 0, take));
        ASSERT_FALSE(boxes.boxes.empty());
        EXPECT_EQ(boxes.boxes.back().text, QStringLiteral("Fout: \n") + message);
        EXPECT_EQ(boxes.boxes.back().icon(), unsigned(MB_ICONEXCLAMATION));
        EXPECT_EQ(h.view->m_edName[0]->text(), QStringLiteral("Typed Name"));
        EXPECT_EQ(h.data->LicenceNumber[0], QString());
    }
}

// A new user's way: the lookup button of an empty row, the database chosen when asked, part of the
// surname typed and Enter; the sheet and then the score dialog show the participant.
TEST_F(LookupButton, EmptyRowToScoreDialog) {
    SheetHarness h;
    build(h);
    h.view->m_edNumber[1]->clear();
    useDatabase(testsupport::tempDir() + QStringLiteral("/Td.mdb"));
    boxes.answer(IDYES);
    boxes.choose(fixture("td.mdb"));
    ASSERT_TRUE(lookup(h, 1, [](CFindTeil& dlg) {
        QLineEdit* name = dlg.m_Combo->lineEdit();
        typeText(name, QStringLiteral("mül"));
        EXPECT_EQ(name->text(), QStringLiteral("Müller Jürgen Kleve"));
        QTest::keyClick(name, Qt::Key_Return);
    }));
    EXPECT_EQ(h.view->m_edName[1]->text(), QStringLiteral("Müller Jürgen"));
    CErgDialog* d = press(h, 1);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(qobject_cast<QLabel*>(DialogItem(d, CErgDialog::IDC_NAME))->text(), QStringLiteral("Müller Jürgen"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(DialogItem(d, CErgDialog::IDC_LICENCE))->text(), QStringLiteral("3333"));
    EXPECT_EQ(d->m_DateEdit->GetDate(), COleDateTime(1959, 11, 11, 0, 0, 0));
}
