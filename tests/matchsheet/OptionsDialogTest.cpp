/*
 * Drives the COptions dialog through its controls, looked up by id, and checks the way from the
 * option fields into the controls and back. OnInitDialog fills the controls; OnOK checks the
 * entries and either reports one message and stays open, or stores the values and closes. The
 * options are a base class of the dialog, so the tests set and read them on the dialog itself.
 */
#include "fixtures/ScriptedDialogs.h"
#include "matchsheet/COptions.h"
#include "platform/FontSubstitutes.h"
#include "platform/widgets/DialogTemplate.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

struct OptionsDialog : ::testing::Test {
    // Declared before the dialog, so the message recorder exists before it and outlives it.
    fixtures::ScriptedDialogs dialogs;
    COptions dlg;
    OptionsDialog() {
        InstallFontSubstitutes();
        dlg.show();
        // A widget has the keyboard focus only in the active window, so the hasFocus() checks
        // depend on this.
        QApplication::setActiveWindow(&dlg);
        QApplication::processEvents();
    }
    // The casts give null when the control is of another kind, so callers must pass an id that
    // fits the accessor.
    QLineEdit* edit(int id) const { return qobject_cast<QLineEdit*>(DialogItem(&dlg, id)); }
    QComboBox* combo(int id) const { return qobject_cast<QComboBox*>(DialogItem(&dlg, id)); }
    QCheckBox* check(int id) const { return qobject_cast<QCheckBox*>(DialogItem(&dlg, id)); }
};

} // namespace

TEST_F(OptionsDialog, EntriesThatFailKeepTheDialogOpenWithOneMessageAndTheFocusOnTheField) {
    // 15 lies between 1 and 20 but is no multiple of 10. 25 breaks both rules and gets the range
    // message, so the range is checked first. "6o" ends in a letter, and a number of eleven digits
    // is reported as no whole number instead of as out of range.
    const struct Case {
        int id;
        const char* text;
        const char* message;
    } cases[] = {
        {1021, "15", "Schusszahl muss Vielfaches von 10 sein"},
        {1021, "25", "Het hele getal moet zich tussen 1 en 20 bevinden."},
        {1000, "0", "Het hele getal moet zich tussen 1 en 5 bevinden."},
        {1000, "6", "Het hele getal moet zich tussen 1 en 5 bevinden."},
        {1023, "6o", "Voer alleen hele getallen in."},
        {1023, "", "Voer alleen hele getallen in."},
        {1001, "99999999999", "Voer alleen hele getallen in."},
    };
    dlg.OnInitDialog();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // With the focus parked here, finding it on another failing field proves that OnOK moved
        // it.
        edit(1023)->setFocus(); // somewhere else
        if (c.id != 1023) edit(1023)->setText(QStringLiteral("60"));
        edit(c.id)->setText(QString::fromLatin1(c.text));
        dialogs.boxes.clear();
        dlg.OnOK();
        // The whole list is compared, so a second message would fail as well.
        ASSERT_EQ(dialogs.texts(), std::vector<QString>{QString::fromLatin1(c.message)});
        EXPECT_EQ(dialogs.boxes[0].icon(), unsigned(MB_ICONEXCLAMATION));
        EXPECT_TRUE(dlg.isVisible());
        // Rejected is also the result of a dialog that was never closed.
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
        // The shot count's multiple of ten is no check of the field: the focus stays.
        if (c.message[0] != 'S') {
            // Only the message about the multiple of ten begins with S; the others begin with H or
            // V.
            EXPECT_TRUE(edit(c.id)->hasFocus());
        }
        // Puts a passing value back, so that the next row fails through its own entry alone: 5 is
        // the upper limit of field 1000, and 20 is within the limit of 1021 and a multiple of 10.
        edit(c.id)->setText(c.id == 1000 ? QStringLiteral("5") : QStringLiteral("20"));
    }
}

TEST_F(OptionsDialog, OkTakesEveryControlIntoItsFieldAndKeepsAMissingListSelection) {
    CompetitionOptions preset;
    preset.Anzahl = 3;
    preset.Schusszahl = 10;
    preset.Ausgabeform = 1;
    preset.EinzelListe = 0;
    preset.BisRing = 9; // from outside the list: nothing selected
    preset.ScheibenGroesse = 0;
    preset.Rahmen = 0;
    // Assigning through the base class replaces only the options; the controls follow when
    // OnInitDialog runs.
    static_cast<CompetitionOptions&>(dlg) = preset;
    dlg.OnInitDialog();
    EXPECT_EQ(edit(1000)->text(), QStringLiteral("3"));
    EXPECT_EQ(edit(1021)->text(), QStringLiteral("10"));
    EXPECT_EQ(combo(1032)->currentText(), QStringLiteral("Competitie lang"));
    EXPECT_EQ(combo(1010)->currentText(), QStringLiteral("Geen schotbeelden"));
    EXPECT_EQ(combo(1011)->currentIndex(), -1);
    EXPECT_EQ(combo(1012)->currentText(), QStringLiteral("Auto"));
    EXPECT_FALSE(check(1169)->isChecked());
    EXPECT_TRUE(check(1165)->isChecked());
    EXPECT_TRUE(edit(1000)->hasFocus());

    // Blanks around a number and a leading plus sign are accepted: " 4 " is stored as 4, and "+7"
    // below as 7.
    edit(1000)->setText(QStringLiteral(" 4 "));
    edit(1021)->setText(QStringLiteral("20"));
    edit(1024)->setText(QStringLiteral("0"));
    edit(1022)->setText(QStringLiteral("-2")); // the times take any whole number
    edit(1026)->setText(QStringLiteral("+7"));
    edit(1023)->setText(QStringLiteral("45"));
    edit(1025)->setText(QStringLiteral("170"));
    edit(1001)->setText(QStringLiteral("2"));
    combo(1032)->setCurrentIndex(3);
    combo(1010)->setCurrentIndex(2);
    combo(1012)->setCurrentIndex(1);
    for (int id : {1035, 1036, 1167, 1169})
        check(id)->setChecked(true);
    for (int id : {1165, 1166, 1027, 1170})
        check(id)->setChecked(false);
    dlg.OnOK();
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_FALSE(dlg.isVisible());

    const CompetitionOptions& o = dlg;
    EXPECT_EQ(o.Anzahl, 4);
    EXPECT_EQ(o.Schusszahl, 20);
    EXPECT_EQ(o.AnzeigeSchuss, 0);
    EXPECT_EQ(o.ZeitVorkampf, -2);
    EXPECT_EQ(o.ZeitProbe, 7);
    EXPECT_EQ(o.ZeitWettkampf, 45);
    EXPECT_EQ(o.LinkerRand, 170);
    EXPECT_EQ(o.MannschaftPAnzahl, 2);
    EXPECT_EQ(o.Ausgabeform, 3);
    EXPECT_EQ(o.EinzelListe, 2);
    // Combo 1011 still has index -1, which is not written over the field.
    EXPECT_EQ(o.BisRing, 9);
    EXPECT_EQ(o.ScheibenGroesse, 1);
    // With flags of 0 or 1 the sum is 4 only if all four are set, and the sum below is 0 only if
    // all four are clear.
    EXPECT_EQ(o.Mannschaftspunkte + o.Bezirkspunkte + o.PlusMannschaftsergebnis + o.Rahmen, 4);
    EXPECT_EQ(o.MitZehntel + o.SchussRichtung + o.Position + o.Anzahl10_9_8, 0);
}
