// The live shot picture as a window: created by the factory, fed, closed; saving the picture; help.
#include "ShotPictureHarness.h"
#include "displays/Displays.h"
#include "fixtures/ScriptedDialogs.h"
#include "matchsheet/LiveShotPicture.h"
#include "platform/HelpContext.h"
#include "platform/Profile.h"
#include "resources/Menus.h"
#include "resources/CommandIds.h"
#include "support/FullDisk.h"
#include "support/PilReader.h"
#include "support/TestSupport.h"
#include "support/GlobalGuard.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace shotpicture;

namespace {

QString TempPath(const QString& name) {
    return QDir(testsupport::tempDir()).filePath(name);
}

// A shown picture with a series of ten, everything on.
struct OpenPicture {
    const testsupport::GlobalGuard<ShotPictureSettings> keepSettings{TheShotPictureSettings};
    QWidget owner;
    CErgebnis result = ResultOf(20);
    CSchussbild* picture = nullptr;
    OpenPicture() {
        AllPanels();
        InstallDisplays();
        g_pSchussbild = TheLiveShotPictureFactory()(&owner);
        picture = dynamic_cast<CSchussbild*>(g_pSchussbild);
        picture->resize(300, 300);
        picture->SetErgebnis(&result);
        picture->SetNames(QStringLiteral("Jan de Vries"), QStringLiteral("SV Willem Tell"));
        picture->SetShotRange(10, 10, 13);
    }
    ~OpenPicture() {
        if (g_pSchussbild) g_pSchussbild->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QImage OnScreen() { return picture->grab().toImage(); }
};

} // namespace

TEST(SchussbildWindow, FactoryOpensItWhereItWasAndCloseForgetsItAndSavesThePlace) {
    Profile::WriteProfileInt(QStringLiteral("SchussPosition"), QStringLiteral("Left"), 40);
    {
        OpenPicture open;
        ASSERT_NE(open.picture, nullptr);
        EXPECT_TRUE(open.picture->isVisible());
        EXPECT_EQ(open.picture->windowTitle(), QStringLiteral("Telvaris Quor - Schotbeeld"));
        EXPECT_EQ(open.picture->objectName(), QStringLiteral("Schussbild"));
        open.picture->move(77, 66);
        open.picture->Close();
        EXPECT_EQ(g_pSchussbild, nullptr);
    }
    EXPECT_TRUE(Profile::HasProfileEntry(QStringLiteral("SchussPosition"), QStringLiteral("Right")));
    // a picture deleted with its owner leaves no dangling pointer behind
    auto* owner = new QWidget;
    g_pSchussbild = TheLiveShotPictureFactory()(owner);
    delete owner;
    EXPECT_EQ(g_pSchussbild, nullptr);
}

TEST(SchussbildWindow, SavedPicturesHoldThePixelsOnTheScreen) {
    OpenPicture open;
    const QImage screen = open.OnScreen();
    ASSERT_EQ(screen.size(), QSize(300, 300));
    const QByteArray expected = testsupport::RgbOf(screen);
    struct Case { const char* name; const char* format; };
    for (const Case c : {Case{"a.bmp", "BMP"}, Case{"b.PNG", "PNG"}, Case{"c.ppm", "PPM"}, Case{"d.jpg", "JPEG"}}) {
        SCOPED_TRACE(c.name);
        fixtures::ScriptedDialogs dialogs;
        const QString path = TempPath(QString::fromLatin1(c.name));
        open.picture->SaveImage(path);
        EXPECT_TRUE(dialogs.boxes.empty());
        const testsupport::PilImage read = testsupport::ReadWithPil(path);
        ASSERT_TRUE(read.ok) << read.error.toStdString();
        EXPECT_EQ(read.format, QString::fromLatin1(c.format));
        if (read.format != QLatin1String("JPEG")) {
            EXPECT_EQ(read.rgb, expected);
            continue;
        }
        long total = 0;
        for (int i = 0; i < expected.size(); ++i) total += std::abs(int(uchar(read.rgb[i])) - int(uchar(expected[i])));
        EXPECT_LT(double(total) / expected.size(), 8.0);
    }
}

TEST(SchussbildWindow, AnUnknownNameOrAFailedWriteIsToldAndGifIsRefused) {
    OpenPicture open;
    struct Case { const char* name; const char* says; };
    const Case cases[] = {
        {"x.jpeg", "\".jpeg\""},
        {"x.gif", "GIF Images must be 8 bit or less"},
        {"missing/folder/x.png", "kon niet worden opgeslagen"},
    };
    for (const Case& c : cases) {
        fixtures::ScriptedDialogs dialogs;
        open.picture->SaveImage(TempPath(QString::fromLatin1(c.name)));
        ASSERT_EQ(dialogs.texts().size(), 1u) << c.name;
        EXPECT_TRUE(dialogs.texts()[0].contains(QString::fromUtf8(c.says))) << dialogs.texts()[0].toStdString();
    }
    EXPECT_TRUE(QDir(testsupport::tempDir()).entryList({QStringLiteral("x.*")}, QDir::Files).isEmpty());
}

// The picture saved over an old one on a full disk: the old picture stays and the failure is told.
TEST(SchussbildWindow, OnAFullDiskTheOldPictureStaysAndTheFailureIsTold) {
    testsupport::FullDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here";
    OpenPicture open;
    disk.put(QStringLiteral("old.jpg"), "the old picture");
    disk.fill();
    fixtures::ScriptedDialogs dialogs;
    open.picture->SaveImage(disk.path(QStringLiteral("old.jpg")));
    ASSERT_EQ(dialogs.texts().size(), 1u);
    EXPECT_TRUE(dialogs.texts()[0].contains(QStringLiteral("kon niet worden opgeslagen"))) << dialogs.texts()[0].toStdString();
    EXPECT_EQ(disk.read(QStringLiteral("old.jpg")), QByteArray("the old picture"));
    EXPECT_EQ(disk.entries(), QStringList{QStringLiteral("old.jpg")});
}

TEST(SchussbildWindow, SaveAsAsksForABitmapOrJpegNameAndCancelWritesNothing) {
    OpenPicture open;
    fixtures::ScriptedDialogs dialogs;
    dialogs.choose(QString()); // cancel
    open.picture->OnSaveAs();
    ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
    const FileDialogRequest& r = dialogs.fileDialogs[0];
    EXPECT_FALSE(r.open);
    EXPECT_EQ(r.fileName, QStringLiteral("Schotbeeld"));
    EXPECT_EQ(r.defaultExt, QStringLiteral("bmp"));
    EXPECT_EQ(r.filter, QStringLiteral("Bitmap (*.bmp)|*.bmp|JPEG (*.jpg)|*.jpg||"));
    EXPECT_EQ(r.title, QStringLiteral("Schussbild speichern unter"));
    EXPECT_EQ(r.flags, unsigned(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT));
    EXPECT_TRUE(QDir(testsupport::tempDir()).entryList(QDir::Files).isEmpty());

    const QString path = TempPath(QStringLiteral("Schotbeeld.bmp"));
    dialogs.choose(path);
    open.picture->OnSaveAs();
    EXPECT_TRUE(QFile::exists(path));
}

TEST(SchussbildWindow, ContextMenuAndHelp) {
    const MenuEntry* menu = FindMenu(IDR_SHOT_PICTURE_POPUP);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu[0].kind, MENU_POPUP);
    EXPECT_EQ(menu[1].id, unsigned(ID_SAVE_SHOT_PICTURE));
    EXPECT_STREQ(menu[1].text, "Opslaan als");
    EXPECT_EQ(menu[2].id, unsigned(ID_SHOT_PICTURE_SETTINGS));
    EXPECT_STREQ(menu[2].text, "Instellingen");

    OpenPicture open;
    // a right click shows the two entries
    QStringList shown;
    QTimer::singleShot(0, [&] {
        if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* a : popup->actions()) shown << a->text();
            popup->close();
        }
    });
    QContextMenuEvent right(QContextMenuEvent::Mouse, QPoint(50, 50), open.picture->mapToGlobal(QPoint(50, 50)));
    QApplication::sendEvent(open.picture, &right);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Opslaan als"), QStringLiteral("Instellingen")}));

    unsigned asked = 0;
    const HelpContextHandler previous = SetHelpContextHandler([&](unsigned c) { asked = c; });
    QTest::keyClick(open.picture, Qt::Key_F1);
    EXPECT_EQ(asked, 0x20089u);
    SetHelpContextHandler(previous);
}

TEST(SchussbildWindow, TheTargetLayerGivesThePixelsOfDrawingItAnew) {
    const testsupport::GlobalGuard keepSettings(TheShotPictureSettings);
    AllPanels();
    CErgebnis r = ResultOf(20);
    r.m_Shots[15] = Measured(88, 900, -700, 1); // the active shot's type is the target's
    CSchussbild layered, direct;
    direct.SetTargetLayer(false);
    layered.resize(360, 360);
    direct.resize(360, 360);
    auto same = [&](const char* step) {
        for (CSchussbild* w : {&layered, &direct}) {
            w->SetErgebnis(&r);
            w->SetNames(QStringLiteral("Jan de Vries"), QStringLiteral("SV Willem Tell"));
            w->CalcLayout();
        }
        EXPECT_EQ(layered.RenderImage(), direct.RenderImage()) << step;
    };
    layered.SetShotRange(10, 10, 12);
    direct.SetShotRange(10, 10, 12);
    same("first paint");
    same("from the layer");
    layered.SetShotRange(10, 10, 15);
    direct.SetShotRange(10, 10, 15);
    same("another target type");
    TheShotPictureSettings.ScreenColours[ScheibeSchwarz] = 0x204080;
    TheShotPictureSettings.Background = 0x00FF00;
    same("new colours");
    TheShotPictureSettings.BisRing = 4;
    same("another reach");
    layered.resize(300, 300);
    direct.resize(300, 300);
    same("another size");
    EXPECT_EQ(layered.RenderImage().size(), QSize(300, 300));
    // Drawn ahead on a worker, as after a resize or a change of the settings, then taken by the paint.
    TheShotPictureSettings.Background = 0x0000FF;
    layered.resize(330, 330);
    direct.resize(330, 330);
    layered.CalcLayout();
    layered.PrepareTargetLayer();
    same("drawn ahead");
}
