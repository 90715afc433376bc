// The shot-picture options dialog: what it shows, what OK, "Toepassen", "Standaardkleuren" and
// Cancel leave in the settings and the profile, the colour buttons, and the live picture following.
#include "ShotPictureHarness.h"
#include "displays/CGrafik.h"
#include "displays/COptionsSchussbild.h"
#include "displays/Displays.h"
#include "matchsheet/CFontCombo.h"
#include "matchsheet/LiveShotPicture.h"
#include "platform/FontSubstitutes.h"
#include "platform/Profile.h"
#include "platform/widgets/CXColorPickerXP.h"
#include "support/GlobalGuard.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace shotpicture;

namespace {

// Each test loads or sets TheShotPictureSettings, builds a COptionsSchussbild over it, works the
// controls and then compares three places: the controls, the settings global and the profile
// section. The settings must be in place before the dialog is made, because the tests expect its
// controls to show them from the start. Values count as taken only after Apply or OK; what is
// changed later and cancelled must leave no trace. The guard on the global is declared first in
// every test, so it is destroyed last, after the dialog and any chooser. The last two tests also
// keep a picture open and look at what Apply does to it.
const QString kSection = QStringLiteral("Schussbild");

// Finds a box by object name, so id 1014 looks for "ctl1014". The result is null when the dialog
// has no such check box, and callers use it unchecked.
QCheckBox* Check(COptionsSchussbild& dlg, int id) {
    return dlg.findChild<QCheckBox*>(QStringLiteral("ctl%1").arg(id));
}

// Takes the button's object name, not its caption. The ASSERT leaves only this helper: the calling
// test records the failure and runs on.
void Click(COptionsSchussbild& dlg, const char* name) {
    auto* b = dlg.findChild<QPushButton*>(QString::fromLatin1(name));
    ASSERT_NE(b, nullptr) << name;
    QTest::mouseClick(b, Qt::LeftButton);
}

// The colour chooser answers this colour.
struct ChooserAnswers {
    ColorRef answer = 0;
    CXColorPickerXP::Chooser previous;
    // The lambda holds this and reads answer at the moment of the click, so the object has to stay
    // in place and alive while it is installed.
    explicit ChooserAnswers(ColorRef a) : answer(a) {
        previous = CXColorPickerXP::SetChooser([this](ColorRef, QWidget*, ColorRef& chosen) {
            chosen = answer;
            return true;
        });
    }
    // Puts back the chooser found at construction, so several of these must end in reverse order
    // of their making.
    ~ChooserAnswers() { CXColorPickerXP::SetChooser(previous); }
};

} // namespace

TEST(OptionsSchussbild, ShowsTheSettingsAndKeepsTheHiddenSingleShotSwitch) {
    const testsupport::GlobalGuard keepSettings(TheShotPictureSettings);
    TheShotPictureSettings.Load();
    TheShotPictureSettings.Serie10 = 0;
    TheShotPictureSettings.Schuss = 1;
    // Schuss as an index names a colour; the member Schuss set above is a separate switch.
    TheShotPictureSettings.ScreenColours[Schuss] = 0x123456;
    COptionsSchussbild dlg;
    // Until the dialog is shown, isVisible() is false for every child, and the check on box 1017
    // below would prove nothing.
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Telvaris - Schotbeelder Opties"));
    EXPECT_TRUE(Check(dlg, 1014)->isChecked());
    EXPECT_FALSE(Check(dlg, 1015)->isChecked());
    EXPECT_EQ(Check(dlg, 1018)->text(), QStringLiteral("met Tienden (10,4)"));
    EXPECT_FALSE(Check(dlg, 1017)->isVisible());
    EXPECT_EQ(dlg.ScreenPicker(Schuss)->GetColor(), 0x123456u);
    // Only a screen colour was set above, so this print colour is the one Load() left.
    EXPECT_EQ(dlg.PrintPicker(ScheibeSchwarz)->GetColor(), 0x404040u);
    EXPECT_GT(dlg.FontCombo()->count(), 0);
    KeepPicture(dlg.grab().toImage(), QStringLiteral("options-schussbild.png"));
    Click(dlg, "Ok");
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    EXPECT_EQ(TheShotPictureSettings.Schuss, 1);
    EXPECT_EQ(Profile::GetProfileInt(kSection, QStringLiteral("Schuss"), -1), 1);
    // The default of -1 tells a missing entry from a stored 0, which a default of 0 would hide.
    EXPECT_EQ(Profile::GetProfileInt(kSection, QStringLiteral("10erSerie"), -1), 0);
}

TEST(OptionsSchussbild, AFaceNotInstalledSelectsTheFirstEntryAndOkStoresIt) {
    const testsupport::GlobalGuard keepSettings(TheShotPictureSettings);
    InstallFontSubstitutes();
    // Has to be written before Load(), which brings the stored face into the settings that the
    // dialog reads.
    Profile::WriteProfileString(kSection, QStringLiteral("Font"), QStringLiteral("No Such Face"));
    TheShotPictureSettings.Load();
    {
        COptionsSchussbild dlg;
        EXPECT_EQ(dlg.FontCombo()->currentIndex(), 0);
        const QString first = dlg.FontCombo()->itemText(0);
        dlg.accept();
        EXPECT_EQ(Profile::GetProfileString(kSection, QStringLiteral("Font")), first);
        // The one Font entry of the dialog goes to every element of FontNames, not just to the
        // first.
        for (const QString& face : TheShotPictureSettings.FontNames) EXPECT_EQ(face, first);
    }
    // a face the program maps to a metric-compatible one is shown as that face; a prefix finds it too
    struct Case { const char* stored; const char* shown; };
    // The second case shows that letter case is ignored and that the start of a name is enough:
    // "liberation ser" fits Liberation Serif but not Liberation Sans. Neither dialog is accepted,
    // so these cases only look at the selection.
    for (const Case c : {Case{"Arial", "Liberation Sans"}, Case{"liberation ser", "Liberation Serif"}}) {
        TheShotPictureSettings.FontNames[0] = QString::fromLatin1(c.stored);
        COptionsSchussbild dlg;
        EXPECT_EQ(dlg.FontCombo()->currentText(), QString::fromLatin1(c.shown));
    }
}

// A stored face shown through its substitute ("Arial" as "Liberation Sans") stays the stored face
// when OK or "Toepassen" is pressed, so that a profile shared with another installation keeps its
// font; a face the user picks is stored as picked.
TEST(OptionsSchussbild, OkKeepsAStoredFaceShownByItsSubstitute) {
    const testsupport::GlobalGuard keepSettings(TheShotPictureSettings);
    InstallFontSubstitutes();
    struct Case {
        const char* stored;
        const char* pick; // null: the shown entry left as it is
        bool apply;       // "Toepassen" first, then OK
        const char* kept;
    };
    // Without a pick the kept face equals the stored one; with a pick it equals the pick. Both
    // kinds run with and without Apply, since OK after Apply stores a second time and must not
    // swap "Arial" for the face on show.
    const Case cases[] = {
        {"Arial", nullptr, false, "Arial"},
        {"Arial", nullptr, true, "Arial"},
        {"Courier New", nullptr, false, "Courier New"},
        {"Arial", "Liberation Serif", false, "Liberation Serif"},
        {"Arial", "Liberation Serif", true, "Liberation Serif"},
    };
    for (const Case& c : cases) {
        // Names the failing row, for example "Arial / - / apply" for the second one.
        SCOPED_TRACE(std::string(c.stored) + " / " + (c.pick ? c.pick : "-") + (c.apply ? " / apply" : ""));
        Profile::WriteProfileString(kSection, QStringLiteral("Font"), QString::fromLatin1(c.stored));
        TheShotPictureSettings.Load();
        COptionsSchussbild dlg;
        // Makes sure a substitute is really on show. If the combo listed the stored face itself,
        // keeping it would prove nothing.
        ASSERT_TRUE(dlg.FontCombo()->currentText().startsWith(QStringLiteral("Liberation")));
        if (c.pick) {
            const int at = dlg.FontCombo()->findText(QString::fromLatin1(c.pick));
            // findText() gives -1 for a face that is not listed, and selecting -1 would clear the
            // combo instead of picking.
            ASSERT_GE(at, 0);
            dlg.FontCombo()->setCurrentIndex(at);
        }
        if (c.apply) Click(dlg, "Apply");
        dlg.accept();
        EXPECT_EQ(Profile::GetProfileString(kSection, QStringLiteral("Font")), QString::fromLatin1(c.kept));
        for (const QString& face : TheShotPictureSettings.FontNames) EXPECT_EQ(face, QString::fromLatin1(c.kept));
    }
}

TEST(OptionsSchussbild, DefaultColoursThenCancelStoresNothing) {
    const testsupport::GlobalGuard keepSettings(TheShotPictureSettings);
    TheShotPictureSettings.Load();
    // Differs from the default 0xC0C0C0 and is set in memory only, so the checks below can tell
    // the default, the old value and a stored value apart.
    TheShotPictureSettings.ScreenColours[Hintergrund] = 0x336699;
    COptionsSchussbild dlg;
    dlg.show();
    Check(dlg, 1014)->setChecked(false);
    Click(dlg, "DefaultColours");
    // The default appears in the picker only; the setting itself still holds 0x336699, as the
    // check after Cancel shows.
    EXPECT_EQ(dlg.ScreenPicker(Hintergrund)->GetColor(), 0xC0C0C0u);
    EXPECT_TRUE(Check(dlg, 1014)->isChecked()); // back to the value last taken
    Click(dlg, "Cancel");
    EXPECT_EQ(dlg.result(), int(QDialog::Rejected));
    EXPECT_EQ(TheShotPictureSettings.ScreenColours[Hintergrund], 0x336699u);
    // Asks whether the entry exists, because reading a value could not tell a default from a
    // stored one. The section must hold neither entry when the test begins.
    EXPECT_FALSE(Profile::HasProfileEntry(kSection, QStringLiteral("AnzeigeHintergrund")));
    EXPECT_FALSE(Profile::HasProfileEntry(kSection, QStringLiteral("Name")));
}

TEST(OptionsSchussbild, ApplyThenCancelKeepsTheAppliedValues) {
    const testsupport::GlobalGuard keepSettings(TheShotPictureSettings);
    TheShotPictureSettings.Load();
    // Red is in the low byte, so 0x0080FF is full red with half green: orange. Both pickers
    // clicked below get this same answer.
    ChooserAnswers chooser(0x0080FF);
    COptionsSchussbild dlg;
    dlg.show();
    QTest::mouseClick(dlg.ScreenPicker(HintergrundText), Qt::LeftButton);
    QTest::mouseClick(dlg.PrintPicker(ScheibeSchwarz), Qt::LeftButton);
    Check(dlg, 1018)->setChecked(false);
    Click(dlg, "Apply");
    EXPECT_TRUE(dlg.isVisible()); // stays open
    Check(dlg, 1014)->setChecked(false); // not applied
    Click(dlg, "Cancel");
    EXPECT_EQ(TheShotPictureSettings.ScreenColours[HintergrundText], 0x0080FFu);
    // NameBack is not set by the test; it follows ScreenColours[HintergrundText], and not the
    // print set.
    EXPECT_EQ(TheShotPictureSettings.NameBack, 0x0080FFu); // the screen set is in force
    EXPECT_EQ(TheShotPictureSettings.PrintColours[ScheibeSchwarz], 0x0080FFu);
    EXPECT_EQ(TheShotPictureSettings.Zehntel, 0);
    // Box 1014 was cleared after Apply, so 1 here means that Cancel dropped only the later change.
    // Box 1018 was cleared before Apply, hence the 0 for Zehntel.
    EXPECT_EQ(TheShotPictureSettings.Name, 1);
    // Colours are stored as plain integers, the screen set under names with "Anzeige" and the
    // print set under names with "Ausdruck".
    EXPECT_EQ(Profile::GetProfileInt(kSection, QStringLiteral("AnzeigeHintergrundText"), -1), 0x0080FF);
    EXPECT_EQ(Profile::GetProfileInt(kSection, QStringLiteral("AusdruckScheibeSchwarz"), -1), 0x0080FF);
    EXPECT_EQ(Profile::GetProfileInt(kSection, QStringLiteral("Zehntel"), -1), 0);
    EXPECT_EQ(Profile::GetProfileInt(kSection, QStringLiteral("Name"), -1), 1);
}

TEST(OptionsSchussbild, ColourButtonsShowTheirColourAndTheOpenPictureFollows) {
    const testsupport::GlobalGuard keepSettings(TheShotPictureSettings);
    TheShotPictureSettings.Load();
    // Must come before the factory is called, since it installs the displays that the factory
    // makes.
    InstallDisplays();
    QWidget owner;
    g_pSchussbild = TheLiveShotPictureFactory()(&owner);
    auto* picture = dynamic_cast<CSchussbild*>(g_pSchussbild);
    ASSERT_NE(picture, nullptr);
    picture->resize(300, 300);
    // The starting point for the comparison: the same background pixel has to turn from grey to
    // green after Apply.
    EXPECT_EQ(picture->grab().toImage().pixel(5, 100), qRgb(0xC0, 0xC0, 0xC0));

    ChooserAnswers chooser(0x00A000); // a green background
    COptionsSchussbild dlg;
    dlg.show();
    CXColorPickerXP* button = dlg.ScreenPicker(Hintergrund);
    QTest::mouseClick(button, Qt::LeftButton);
    // Read before Apply is pressed, so the button shows a colour that is chosen but not yet taken.
    const QImage face = button->grab().toImage();
    EXPECT_EQ(face.pixel(face.width() / 3, face.height() / 2), qRgb(0x00, 0xA0, 0x00));
    Click(dlg, "Apply");
    QCoreApplication::processEvents();
    EXPECT_EQ(picture->grab().toImage().pixel(5, 100), qRgb(0x00, 0xA0, 0x00));
    // The picture was made for owner, a local of this test, and is closed before owner goes out of
    // scope.
    g_pSchussbild->Close();
}

// The picture window's spotlight draws its target in the new colours: Apply and OK have its layer
// drawn at once, on the worker.
TEST(OptionsSchussbild, ApplyAndOkHaveThePictureWindowDrawItsSpotlightTargetAnew) {
    const testsupport::GlobalGuard keepSettings(TheShotPictureSettings);
    TheShotPictureSettings.Load();
    CGrafik picture;
    picture.resize(800, 450);
    picture.show();
    // Runs the event loop until the layer is idle, and gives false when it is still busy after
    // five seconds.
    auto settled = [&] { return QTest::qWaitFor([&] { return !picture.TargetLayerBusy(); }, 5000); };
    // The first drawing has to be finished, or the busy state seen after Apply could still be that
    // one.
    ASSERT_TRUE(settled());
    COptionsSchussbild dlg;
    dlg.show();
    {
        ChooserAnswers chooser(0x204080);
        QTest::mouseClick(dlg.ScreenPicker(ScheibeSchwarz), Qt::LeftButton);
    }
    Click(dlg, "Apply");
    // Checked straight after the click, before any waiting, because the worker may soon be done.
    EXPECT_TRUE(picture.TargetLayerBusy());
    ASSERT_TRUE(settled());
    {
        // Another colour than the applied 0x204080, so that OK has a change of its own to bring
        // in.
        ChooserAnswers chooser(0x802040);
        QTest::mouseClick(dlg.ScreenPicker(ScheibeSchwarz), Qt::LeftButton);
    }
    dlg.accept();
    EXPECT_EQ(TheShotPictureSettings.ScreenColours[ScheibeSchwarz], ColorRef(0x802040));
    EXPECT_TRUE(picture.TargetLayerBusy());
    ASSERT_TRUE(settled());
}
