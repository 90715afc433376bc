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
#include "HeldLayerWorker.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QMenu>
#include <QTimer>
#include <QTest>
#include <QWidget>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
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

// A failed write names the file and says why. A read-only picture (by its mode bits, which hold
// for an administrator too) is not written over and keeps its mode.
TEST(SchussbildWindow, AFailedWriteSaysWhichFileAndWhy) {
    OpenPicture open;
    const QString old = TempPath(QStringLiteral("oud.png"));
    {
        QFile f(old);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the old picture");
    }
    const auto readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(old, readOnly));
    const struct {
        QString path;
        QString reason;
    } cases[] = {
        {TempPath(QStringLiteral("missing/folder/x.png")), QString::fromLocal8Bit(std::strerror(ENOENT))},
        {old, QStringLiteral("Het bestand is alleen-lezen.")},
    };
    for (const auto& c : cases) {
        fixtures::ScriptedDialogs dialogs;
        open.picture->SaveImage(c.path);
        EXPECT_EQ(dialogs.texts(), std::vector<QString>{QStringLiteral("Het schotbeeld kon niet worden opgeslagen in\n") +
                                                        c.path + QLatin1Char('\n') + c.reason});
    }
    QFile f(old);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("the old picture"));
    const auto modeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup |
                          QFile::ReadOther | QFile::WriteOther;
    EXPECT_EQ(f.permissions() & modeBits, readOnly);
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
    EXPECT_TRUE(dialogs.texts()[0].endsWith(QStringLiteral("\nNo space left on device"))) << dialogs.texts()[0].toStdString();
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

namespace {

bool LayerSettled(const CSchussbild& w) {
    return QTest::qWaitFor([&] { return !w.TargetLayerBusy(); }, 5000);
}

} // namespace

// A change of the settings (with the call the settings dialog's OK makes) or of the size, while the
// target layer cannot be drawn yet: the paint on the screen does not wait, shows the last layer, and
// the window shows its own picture, crisp, once the layer is there.
TEST(SchussbildWindow, AChangeNeverMakesThePaintOnTheScreenWaitAndItsOwnLayerFollows) {
    OpenPicture open;
    CSchussbild& w = *open.picture;
    ASSERT_TRUE(LayerSettled(w));
    QCoreApplication::processEvents();
    // A corner of the target's area, where the layer holds the background.
    auto background = [&] { return w.Buffer().pixel(5, w.height() / 7 + 6); };
    struct Change {
        const char* name;
        std::function<void()> make;
        QSize size;
        QRgb backgroundAfter;
    };
    const Change changes[] = {
        {"settings", [&] { TheShotPictureSettings.Background = Rgb(0, 0xFF, 0); w.PrepareTargetLayer(); },
         QSize(300, 300), qRgb(0, 0xFF, 0)},
        {"size", [&] { w.resize(260, 260); }, QSize(260, 260), qRgb(0, 0xFF, 0)},
        {"both", [&] { TheShotPictureSettings.Background = Rgb(0, 0, 0xFF); w.PrepareTargetLayer(); w.resize(330, 330); },
         QSize(330, 330), qRgb(0, 0, 0xFF)},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        const QRgb backgroundBefore = background();
        HeldLayerWorker held;
        c.make();
        QElapsedTimer clock;
        clock.start();
        w.repaint();
        EXPECT_LT(clock.elapsed(), 2000) << "the paint waited for the layer";
        EXPECT_TRUE(w.TargetLayerBusy());
        ASSERT_EQ(w.Buffer().size(), c.size);
        EXPECT_EQ(background(), backgroundBefore);
        held.Release();
        ASSERT_TRUE(LayerSettled(w));
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.Buffer() == w.RenderImage(); }, 5000));
        EXPECT_EQ(background(), c.backgroundAfter);
    }
}

// A grab, a saved picture and any image get the picture of the new settings and size at once, whatever
// the layer drawn meanwhile: they are what a window drawing its target straight gives.
TEST(SchussbildWindow, AGrabRightAfterAChangeShowsItAtOnce) {
    OpenPicture open;
    CSchussbild& w = *open.picture;
    CSchussbild direct;
    direct.SetTargetLayer(false);
    direct.SetErgebnis(&open.result);
    direct.SetNames(QStringLiteral("Jan de Vries"), QStringLiteral("SV Willem Tell"));
    direct.SetShotRange(10, 10, 13);
    auto expectSame = [&](const char* step) {
        direct.resize(w.size());
        direct.CalcLayout();
        const QImage expected = direct.RenderImage();
        EXPECT_EQ(w.grab().toImage().convertToFormat(QImage::Format_RGB32), expected) << step;
        EXPECT_EQ(w.RenderImage(), expected) << step;
    };
    TheShotPictureSettings.Background = Rgb(0x20, 0x40, 0x80);
    TheShotPictureSettings.ScreenColours[ScheibeSchwarz] = Rgb(0x80, 0, 0);
    w.PrepareTargetLayer();
    expectSame("new settings");
    w.resize(280, 280);
    expectSame("new size");
    {
        HeldLayerWorker held; // the layers asked for below are not drawn before the grab
        w.repaint();
        TheShotPictureSettings.Background = Rgb(0x60, 0x60, 0);
        w.PrepareTargetLayer();
        w.resize(250, 250);
        w.repaint();
        held.Release();
        expectSame("while the worker was busy");
    }
    ASSERT_TRUE(LayerSettled(w));
}

// Dragging an edge: every paint on the way comes back while the layer is being drawn, and the window
// ends with the crisp picture of the last size.
TEST(SchussbildWindow, ADragThroughManySizesEndsWithTheLayerOfTheLastSize) {
    OpenPicture open;
    CSchussbild& w = *open.picture;
    ASSERT_TRUE(LayerSettled(w));
    QCoreApplication::processEvents(); // shown: the paints below go to the screen
    {
        HeldLayerWorker held;
        QElapsedTimer clock;
        clock.start();
        for (int side = 300; side <= 400; side += 4) {
            w.resize(side, side);
            w.repaint();
        }
        EXPECT_LT(clock.elapsed(), 2000) << "the paints waited for the layers";
        EXPECT_EQ(w.Buffer().size(), QSize(400, 400));
    }
    ASSERT_TRUE(LayerSettled(w));
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.Buffer() == w.RenderImage(); }, 5000));
}

// Windows closed or deleted while their layer is being drawn, or with its completion still on its way.
TEST(SchussbildWindow, AWindowGoneWhileItsLayerIsDrawnLeavesNothingBehind) {
    const testsupport::GlobalGuard keepSettings(TheShotPictureSettings);
    CErgebnis result = ResultOf(20);
    for (int side : {200, 240, 280, 320}) {
        auto* w = new CSchussbild;
        w->SetErgebnis(&result);
        w->resize(side, side);
        w->show();
        w->repaint();
        TheShotPictureSettings.Background ^= 0x010101;
        w->PrepareTargetLayer();
        if (side % 80 == 0) {
            delete w;
        } else {
            w->hide();
            w->deleteLater();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    QTest::qWait(50); // the last completions come and find no window
}

// The layer itself: one drawing at a time, a newer request instead of the one waiting, the owner
// told when a drawing is done, and no call once the layer is gone.
TEST(TargetLayer, OneDrawingAtATimeAndTheNewestRequestNext) {
    std::atomic<int> drawn{0};
    std::mutex keysLock;
    QStringList keys;
    auto draw = [&](const QString& key, QRgb colour) -> TargetLayer::Draw {
        return [&, key, colour](DeviceContext& dc) {
            ++drawn;
            {
                std::lock_guard<std::mutex> lock(keysLock);
                keys << key;
            }
            dc.FillSolidRect(DcRect{0, 0, 100, 100}, Rgb(qRed(colour), qGreen(colour), qBlue(colour)));
        };
    };
    int ready = 0;
    TargetLayer layer([&] { ++ready; });
    const QImage& base = layer.Get(QStringLiteral("base"), QSize(8, 8), draw(QStringLiteral("base"), qRgb(1, 1, 1)));
    EXPECT_EQ(base.size(), QSize(8, 8));
    {
        HeldLayerWorker held;
        layer.Prepare(QStringLiteral("a"), QSize(10, 10), draw(QStringLiteral("a"), qRgb(10, 0, 0)));
        layer.Prepare(QStringLiteral("b"), QSize(20, 20), draw(QStringLiteral("b"), qRgb(20, 0, 0)));
        layer.Prepare(QStringLiteral("c"), QSize(30, 30), draw(QStringLiteral("c"), qRgb(30, 0, 0)));
        // The paint on the screen shows what there is.
        const QImage& shown = layer.Show(QStringLiteral("c"), QSize(30, 30), draw(QStringLiteral("c"), qRgb(30, 0, 0)));
        EXPECT_EQ(shown.size(), QSize(8, 8));
        EXPECT_TRUE(layer.Busy());
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !layer.Busy(); }, 5000));
    EXPECT_TRUE(layer.Has(QStringLiteral("c"), QSize(30, 30)));
    EXPECT_EQ(layer.Show(QStringLiteral("c"), QSize(30, 30), {}).pixel(5, 5), qRgb(30, 0, 0));
    EXPECT_EQ(keys, (QStringList{QStringLiteral("base"), QStringLiteral("a"), QStringLiteral("c")}));
    EXPECT_GE(ready, 2);
    // Get waits for the drawing under way instead of drawing again.
    layer.Prepare(QStringLiteral("d"), QSize(12, 12), draw(QStringLiteral("d"), qRgb(40, 0, 0)));
    EXPECT_EQ(layer.Get(QStringLiteral("d"), QSize(12, 12), draw(QStringLiteral("d"), qRgb(99, 0, 0))).pixel(1, 1),
              qRgb(40, 0, 0));
    EXPECT_EQ(drawn.load(), 4);
    // A layer gone before its completion came.
    int lateReady = 0;
    {
        TargetLayer gone([&] { ++lateReady; });
        gone.Prepare(QStringLiteral("e"), QSize(16, 16), draw(QStringLiteral("e"), qRgb(50, 0, 0)));
    }
    QTest::qWait(50);
    EXPECT_EQ(lateReady, 0);
}
