/*
 * Checks the exchange between the fields of the competition sheet and its record. SheetToData and
 * leaving a field carry typed text into the record; building the sheet, OnRecordLoaded and
 * RefreshResults bring the record's contents back into view. A record changed directly therefore
 * shows up on the sheet after one of those calls, and the tests keep to that order. Dates have
 * their own rules, as their field can hold text that is no date, and message boxes are caught by
 * ScriptedDialogs.
 */
#include "SheetHarness.h"
#include "fixtures/ScriptedDialogs.h"
#include "competition/CAwg.h"
#include "matchsheet/CDateEdit.h"
#include "matchsheet/CMyEdit.h"
#include "fixtures/PictureWindowStandIn.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// With two pairings the sheet shows slots 0, 1, 100 and 101. Names in slots 2 and 150 have no
// field, and taking the sheet over must leave them alone instead of blanking them.
TEST(SheetExchange, TheSheetGoesIntoTheRecordAsTyped) {
    SheetHarness s;
    s.data->Anzahl = 2;
    s.data->ParticipantName[2] = QStringLiteral("not shown");
    s.data->ParticipantName[150] = QStringLiteral("not shown either");
    s.createAndBuild();
    CZudView& v = *s.view;
    v.m_edPool->setText(QStringLiteral("B"));
    v.m_edDiscipline->setText(QStringLiteral("Luchtpistool"));
    // The spaces are part of the check: the text is taken over untrimmed.
    v.m_edPlace->setText(QStringLiteral("  Zwolle "));
    v.m_edDate->setText(QStringLiteral("05.03.2024"));
    v.m_edClass->setText(QStringLiteral("1e klasse"));
    v.m_edHomeTeam->setText(QStringLiteral("De Roos"));
    v.m_edVisitorTeam->setText(QStringLiteral("Wilhelmina"));
    v.m_edName[1]->setText(QStringLiteral("Jan"));
    // A participant number is text, so a letter in it survives.
    v.m_edNumber[101]->setText(QStringLiteral("12a"));
    v.SheetToData();
    CZudData& d = *s.data;
    EXPECT_EQ(d.Poule, QStringLiteral("B"));
    EXPECT_EQ(d.Discipline, QStringLiteral("Luchtpistool"));
    EXPECT_EQ(d.Locatie, QStringLiteral("  Zwolle "));
    EXPECT_EQ(d.Datum, COleDateTime(2024, 3, 5, 0, 0, 0));
    EXPECT_EQ(d.Klasse, QStringLiteral("1e klasse"));
    EXPECT_EQ(d.Thuisteam, QStringLiteral("De Roos"));
    EXPECT_EQ(d.Bezoekers, QStringLiteral("Wilhelmina"));
    EXPECT_EQ(d.ParticipantName[1], QStringLiteral("Jan"));
    EXPECT_EQ(d.ParticipantNumber[101], QStringLiteral("12a"));
    EXPECT_EQ(d.ParticipantName[2], QStringLiteral("not shown"));
    EXPECT_EQ(d.ParticipantName[150], QStringLiteral("not shown either"));

    // A date that is none goes in as the invalid zero date.
    v.m_edDate->setText(QStringLiteral("31.02.2024"));
    v.SheetToData();
    // The earlier 5 March is not kept: text that cannot be read as a date replaces it with status
    // invalid and value 0.0.
    EXPECT_EQ(d.Datum.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(d.Datum.GetValue(), 0.0);
}

// Each header field shows its own record member when the sheet is built and when a record is
// loaded, and gives it back when the sheet goes into the record.
TEST(SheetExchange, EveryHeaderFieldShowsAndTakesItsOwnRecordMember) {
    // Each row ties a field's object name and label text to a member of the record. The date is
    // checked separately, as its member is no QString.
    const struct {
        const char* field;
        const char* label;
        QString CZudData::*member;
    } fields[] = {
        {"edPool", "Poule:", &CZudData::Poule},
        {"edDiscipline", "Discipline:", &CZudData::Discipline},
        {"edPlace", "Locatie:", &CZudData::Locatie},
        {"edClass", "Klasse:", &CZudData::Klasse},
        {"edHomeTeam", "Thuisteam:", &CZudData::Thuisteam},
        {"edVisitorTeam", "Bezoekers:", &CZudData::Bezoekers},
    };
    // The text holds both field name and round, so a swapped field or a value left from an earlier
    // round cannot match. The letters beyond ASCII show that no conversion loses them.
    auto value = [](const char* field, int round) {
        return QStringLiteral("%1 %2 Zażółć gęślą jaźń Ağaçlı Işık Şükrü")
            .arg(QLatin1String(field))
            .arg(round);
    };
    SheetHarness s;
    for (const auto& f : fields)
        (*s.data).*f.member = value(f.field, 1);
    s.data->Datum = COleDateTime(2024, 11, 23, 0, 0, 0);
    s.createAndBuild();
    CZudView& v = *s.view;
    auto edit = [&](const char* name) { return v.widget()->findChild<QLineEdit*>(QLatin1String(name)); };
    for (const auto& f : fields) {
        SCOPED_TRACE(f.field);
        ASSERT_NE(edit(f.field), nullptr);
        EXPECT_EQ(edit(f.field)->text(), value(f.field, 1));
        // Skipping the two letters "ed" gives the label's object name: "edPool" becomes "lblPool".
        const QString label = QStringLiteral("lbl") + QLatin1String(f.field + 2);
        ASSERT_NE(v.widget()->findChild<QLabel*>(label), nullptr);
        EXPECT_EQ(v.widget()->findChild<QLabel*>(label)->text(), QLatin1String(f.label));
    }
    EXPECT_EQ(edit("edDate")->text(), QStringLiteral("23.11.2024"));
    EXPECT_EQ(v.widget()->findChild<QLabel*>(QStringLiteral("lblDate"))->text(), QStringLiteral("Datum:"));

    // Typed into the fields, into the record.
    for (const auto& f : fields)
        edit(f.field)->setText(value(f.field, 2));
    edit("edDate")->setText(QStringLiteral("01.02.2025"));
    v.SheetToData();
    for (const auto& f : fields)
        EXPECT_EQ((*s.data).*f.member, value(f.field, 2)) << f.field;
    EXPECT_EQ(s.data->Datum, COleDateTime(2025, 2, 1, 0, 0, 0));

    // A record loaded: back into the fields.
    for (const auto& f : fields)
        (*s.data).*f.member = value(f.field, 3);
    s.data->Datum = COleDateTime(1999, 12, 31, 0, 0, 0);
    // Until this call the fields still show round 2, as the members were changed behind the
    // sheet's back.
    v.OnRecordLoaded();
    for (const auto& f : fields)
        EXPECT_EQ(edit(f.field)->text(), value(f.field, 3)) << f.field;
    EXPECT_EQ(edit("edDate")->text(), QStringLiteral("31.12.1999"));
}

TEST(SheetExchange, LeavingAFieldPutsItsTextIntoTheRecord) {
    SheetHarness s;
    s.createAndBuild();
    CZudView& v = *s.view;
    fixtures::PictureWindowStandIn grafik;
    s.doc->m_pGrafik = &grafik;
    // A widget gets the keyboard focus only in the active window, and the test depends on focus
    // changes.
    QApplication::setActiveWindow(&v);
    v.m_edName[103]->setFocus();
    ASSERT_TRUE(v.m_edName[103]->hasFocus());
    QTest::keyClicks(v.m_edName[103], QStringLiteral("Kees"));
    // Typing alone does not touch the record; that happens when the field loses the focus.
    EXPECT_EQ(s.data->ParticipantName[103], QString());
    // Forgets earlier calls, so that the count of 1 belongs to leaving the field.
    grafik.calls.clear();
    QTest::keyClick(v.m_edName[103], Qt::Key_Tab);
    EXPECT_FALSE(v.m_edName[103]->hasFocus());
    EXPECT_EQ(s.data->ParticipantName[103], QStringLiteral("Kees"));
    EXPECT_EQ(grafik.count("InvalidateAll"), 1); // the picture window redraws from the record

    v.m_edDate->setFocus();
    v.m_edDate->setCursorPosition(0);
    QTest::keyClicks(v.m_edDate, QStringLiteral("24122025"));
    // Moves the focus without Tab, so the record is seen to be filled by the loss of focus and not
    // by the key.
    v.m_edPool->setFocus(); // a click elsewhere
    EXPECT_EQ(s.data->Datum, COleDateTime(2025, 12, 24, 0, 0, 0));
    // The document holds a plain pointer to grafik, which is destroyed before s, so it is cleared
    // while both still exist.
    s.doc->m_pGrafik = nullptr;
}

// The transfer finds its row by participant number, so that is read from slot 102. The setting of
// 1 makes the higher team total count as a win beside the pairing's own.
TEST(SheetExchange, AfterATransferTheRowAndTheTeamLinesShowTheNewResult) {
    SheetHarness s;
    s.data->PlusMannschaftsergebnis = 1;
    s.createAndBuild();
    CZudView& v = *s.view;
    v.m_edHomeTeam->setText(QStringLiteral("typed, not yet taken"));
    CAwg transfer;
    transfer.m_nNr = s.data->ParticipantNumber[102].toInt();
    transfer.m_wAnzahl = 20;
    // Values are in tenths, and a shot counts its whole rings: 95 and 97 are both 9, so each
    // series is 90. With the tenths added in, the total would be 192, not 180.
    for (int k = 0; k < 20; ++k)
        transfer.m_Schuss[k].SetValue(k < 10 ? 95 : 97); // series 90 and 90
    s.doc->ReceiveTransfer(transfer);
    EXPECT_EQ(v.m_stSeries1[102]->text(), QStringLiteral(" 90  90  180 "));
    EXPECT_EQ(v.m_stVisitorTotal->text(), QStringLiteral("180"));
    EXPECT_EQ(v.m_stHomeTotal->text(), QStringLiteral("0"));
    EXPECT_EQ(v.m_nVisitorWins, 2); // pairing 2 and the higher total
    EXPECT_EQ(v.m_stVisitorScore->text(), QStringLiteral("2"));
    EXPECT_EQ(v.m_edHomeTeam->text(), QStringLiteral("typed, not yet taken"));
    // The typed team name is in the record too, so receiving a transfer takes the sheet over
    // before it shows results, and pending input is not lost.
    EXPECT_EQ(s.data->Thuisteam, QStringLiteral("typed, not yet taken"));
}

TEST(SheetExchange, TextsLongerThanTheirFieldShowTheirBeginningUnlessBeingTyped) {
    SheetHarness s;
    s.data->Locatie = QStringLiteral("Schietsportcentrum De Roos te Apeldoorn");
    s.data->Thuisteam = QStringLiteral("Schietvereniging De Roos 1");
    s.data->ParticipantName[0] = QStringLiteral("Pieter van den Berg-Hoogeveen");
    s.data->ParticipantName[101] = QStringLiteral("Willemijn de Boer-Vermeulen");
    s.createAndBuild();
    CZudView& v = *s.view;
    v.OnRecordLoaded();
    for (QLineEdit* e : {static_cast<QLineEdit*>(v.m_edPlace), static_cast<QLineEdit*>(v.m_edHomeTeam),
                         static_cast<QLineEdit*>(v.m_edName[0]), static_cast<QLineEdit*>(v.m_edName[101])}) {
        // Makes sure the text really is wider than its field, since otherwise the caret's place
        // would say nothing about which part is visible.
        ASSERT_GT(e->fontMetrics().horizontalAdvance(e->text()), e->width()) << e->text().toStdString();
        EXPECT_EQ(e->cursorPosition(), 0) << e->text().toStdString();
    }

    // A transfer refreshes the rows; the field being typed in keeps its caret where it is.
    v.window()->show();
    QApplication::setActiveWindow(v.window());
    v.m_edName[101]->setFocus();
    // Focus may arrive some time after the window is shown, so the test waits for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return v.m_edName[101]->hasFocus(); }));
    v.m_edName[101]->setCursorPosition(5);
    v.m_edName[0]->setCursorPosition(8);
    v.RefreshResults();
    // The field without focus goes back from 8 to 0, so its beginning shows. The focused one is
    // expected at the end of its text, where QLineEdit::setText leaves the caret.
    EXPECT_EQ(v.m_edName[0]->cursorPosition(), 0);
    EXPECT_EQ(v.m_edName[101]->cursorPosition(), s.data->ParticipantName[101].size());
}

// Deleting scores clears results, status, visitor team and visitor names, but the home names stay
// for the next match.
TEST(SheetExchange, AfterDeletingScoresTheSheetShowsTheResetRecord) {
    SheetHarness s;
    s.data->Anzahl = 3;
    s.createAndBuild();
    CZudView& v = *s.view;
    s.data->Datum = COleDateTime(2001, 1, 1, 0, 0, 0);
    // The record was changed after the sheet was built, so the field is set as well. Otherwise
    // SheetToData would put the old date back.
    v.m_edDate->SetDate(s.data->Datum);
    // 100 tenths are one ten, which gives a first series of 10, a second of 0 and a total of 10.
    s.data->Results[1].m_Shots[0].SetValue(100);
    s.data->ParticipantStatus[101] = 0;
    v.RefreshResults();
    ASSERT_EQ(v.m_stSeries1[1]->text(), QStringLiteral(" 10   0   10 "));
    ASSERT_EQ(v.m_stStatus[101]->text(), QStringLiteral("R"));
    v.m_edVisitorTeam->setText(QStringLiteral("Wilhelmina"));
    v.m_edName[101]->setText(QStringLiteral("Gast"));
    v.m_edName[1]->setText(QStringLiteral("Thuis"));

    fixtures::ScriptedDialogs dialogs;
    // The answer must be waiting before OnDeleteScores asks its question.
    dialogs.answer(IDYES);
    v.SheetToData(); // the question takes the focus away from the field
    s.doc->OnDeleteScores();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(v.m_edVisitorTeam->text(), QString());
    // Compared with the record rather than a fixed text, so the check holds for whatever date the
    // reset puts there.
    EXPECT_EQ(v.m_edDate->text(), s.data->Datum.Format(QStringLiteral("%d.%m.%Y")));
    EXPECT_EQ(v.m_edName[101]->text(), QString());
    EXPECT_EQ(v.m_edName[1]->text(), QStringLiteral("Thuis"));
    EXPECT_EQ(v.m_stSeries1[1]->text(), QStringLiteral("  0   0    0 "));
    EXPECT_EQ(v.m_stStatus[101]->text(), QString());
    EXPECT_EQ(v.m_edNumber[102]->text(), QStringLiteral("6"));
}

} // namespace

namespace {

// The competition's date that no date text shows: an empty field, left without a word and with
// the record's date as it was, and typed into like any other.
TEST(SheetExchange, ADateThatIsNoDateIsAnEmptyFieldToTypeInto) {
    // No answer is prepared, because no message box is expected at any point.
    fixtures::ScriptedDialogs dialogs;
    SheetHarness s;
    s.createAndBuild();
    CZudView& v = *s.view;
    // The value 5.0 differs from the 0.0 that unreadable text gives, so it shows that the empty
    // field was not written back.
    s.data->Datum = COleDateTime(5.0, COleDateTime::invalid);
    v.OnRecordLoaded();
    QApplication::setActiveWindow(&v);
    EXPECT_EQ(v.m_edDate->text(), QString());
    v.m_edDate->setFocus();
    QTest::keyClick(v.m_edDate, Qt::Key_Tab);
    // Lets queued work run first, so that a message raised after the focus change would be
    // counted.
    QApplication::processEvents();
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(s.data->Datum.GetValue(), 5.0);
    EXPECT_EQ(s.data->Datum.GetStatus(), COleDateTime::invalid);

    v.m_edDate->setFocus();
    QTest::keyClick(v.m_edDate, Qt::Key_Home);
    QTest::keyClicks(v.m_edDate, QStringLiteral("01011990"));
    EXPECT_EQ(v.m_edDate->text(), QStringLiteral("01.01.1990"));
    QTest::keyClick(v.m_edDate, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(s.data->Datum, COleDateTime(1990, 1, 1, 0, 0, 0));
}

// Typing "3102" over 05.03.2024 gives 31.02.2024, a day that does not exist. The user is told once
// and keeps the text for correction, while the record gets an invalid date.
TEST(SheetExchange, LeavingTheDateFieldWithNoDateSaysSoAndKeepsTheText) {
    fixtures::ScriptedDialogs dialogs;
    SheetHarness s;
    s.createAndBuild();
    CZudView& v = *s.view;
    QApplication::setActiveWindow(&v);
    v.m_edDate->SetDate(COleDateTime(2024, 3, 5, 0, 0, 0));
    v.m_edDate->setFocus();
    v.m_edDate->setCursorPosition(0);
    QTest::keyClicks(v.m_edDate, QStringLiteral("3102"));
    QTest::keyClick(v.m_edDate, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text,
              QStringLiteral("De datum \"31.02.2024\" is geen geldige datum. Typ de datum als dd.mm.jjjj."));
    EXPECT_EQ(dialogs.boxes[0].icon(), unsigned(MB_ICONEXCLAMATION));
    EXPECT_EQ(v.m_edDate->text(), QStringLiteral("31.02.2024"));
    EXPECT_EQ(s.data->Datum.GetStatus(), COleDateTime::invalid);

    // Switching to another window says nothing; a real date says nothing.
    v.m_edDate->setFocus();
    // Sent by hand with the reason Qt uses when another window becomes active. The field still
    // holds 31.02.2024, so a message for this kind of leaving would add a second box.
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(v.m_edDate, &away);
    v.m_edDate->setCursorPosition(0);
    // The two digits replace the day alone: 31.02.2024 becomes 28.02.2024, which is a real date,
    // so the count of boxes stays at one.
    QTest::keyClicks(v.m_edDate, QStringLiteral("28"));
    QTest::keyClick(v.m_edDate, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(s.data->Datum, COleDateTime(2024, 2, 28, 0, 0, 0));
}

} // namespace
