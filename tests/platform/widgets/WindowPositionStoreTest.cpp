#include "platform/widgets/WindowPositionStore.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"

#include "fixtures/FixtureFiles.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <climits>

namespace {

// Monitors of the test, in place of the screens: their whole and work areas.
class FakeMonitors {
public:
    // The lookup holds a pointer to this object, so it may be used only while the object lives.
    // With no monitors it reports failure.
    explicit FakeMonitors(std::vector<MonitorInfo> monitors) : m_monitors(std::move(monitors)) {
        WindowPositionStore::SetMonitorLookup([this](const QPoint& p, MonitorInfo& info) {
            if (m_monitors.empty()) return false;
            // The first monitor is the answer for a point that lies on none: 1500, 100 is outside
            // 1280 by 1024 but still yields a monitor.
            info = m_monitors.front();
            for (const MonitorInfo& m : m_monitors)
                if (m.monitor.contains(p)) info = m;
            return true;
        });
    }
    // Clears the lookup, which would otherwise keep pointing at a destroyed object.
    ~FakeMonitors() { WindowPositionStore::SetMonitorLookup({}); }

private:
    std::vector<MonitorInfo> m_monitors;
};

const MonitorInfo kPlain{QRect(0, 0, 1280, 1024), QRect(0, 0, 1280, 984)};
// Task bar at the top: the work area starts 40 pixels down.
const MonitorInfo kBarOnTop{QRect(0, 0, 1280, 1024), QRect(0, 40, 1280, 984)};

// Right and Bottom are edges, not sizes: Left 1500 and Right 1900 make a window 400 wide.
void store(const QString& section, int show, int left, int top, int right, int bottom) {
    Profile::WriteProfileInt(section, "Show", show);
    Profile::WriteProfileInt(section, "Left", left);
    Profile::WriteProfileInt(section, "Top", top);
    Profile::WriteProfileInt(section, "Right", right);
    Profile::WriteProfileInt(section, "Bottom", bottom);
}

} // namespace

TEST(WindowPositionStore, FirstRunUsesTheDefaultRectangle) {
    FakeMonitors monitors({kBarOnTop});
    QWidget w;
    WindowPositionStore pos;
    pos.Init(&w, "MainPosition");
    pos.Restore(SWP_NOACTIVATE, 20, 20, 640, 525);
    // The default is given as edges too: 640 - 20 is 620 and 525 - 20 is 505. Its point is a place
    // on the screen and is not moved down by the 40 pixels of the task bar.
    EXPECT_EQ(QRect(w.pos(), w.size()), QRect(20, 20, 620, 505));
}

// The stored rectangle is relative to the work area: it comes back at the same place on the screen.
TEST(WindowPositionStore, SaveAndRestoreOnAWorkAreaThatDoesNotStartAtTheOrigin) {
    FakeMonitors monitors({kBarOnTop});
    QPoint corner;
    {
        QWidget w;
        w.setGeometry(300, 240, 400, 300);
        w.show();
        // Read back from the shown window and not assumed, since a window frame can shift the
        // corner away from 300, 240.
        corner = w.frameGeometry().topLeft();
        WindowPositionStore pos;
        pos.Init(&w, "GrafikPosition");
        pos.Save();
    }
    EXPECT_EQ(Profile::GetProfileInt("GrafikPosition", "Show", -1), 1);
    EXPECT_EQ(Profile::GetProfileInt("GrafikPosition", "Left", -1), corner.x());
    // Without a window frame the corner is at 240, so Top is 200 and Bottom 500.
    EXPECT_EQ(Profile::GetProfileInt("GrafikPosition", "Top", -1), corner.y() - 40);
    EXPECT_EQ(Profile::GetProfileInt("GrafikPosition", "Right", -1), corner.x() + 400);
    EXPECT_EQ(Profile::GetProfileInt("GrafikPosition", "Bottom", -1), corner.y() - 40 + 300);

    // A new widget and store, so the place can only come from the profile. The default passed
    // below would give 640 by 400 and could not be mistaken for it.
    QWidget w;
    WindowPositionStore pos;
    pos.Init(&w, "GrafikPosition");
    pos.Restore(SWP_NOACTIVATE, 120, 120, 760, 520);
    w.show();
    EXPECT_EQ(w.frameGeometry().topLeft(), corner);
    EXPECT_EQ(w.size(), QSize(400, 300));
}

// A window stored on a monitor that is gone opens at its default point; the publish dialog, whose
// default is -1, is centred over the main window instead.
TEST(WindowPositionStore, PointOffTheWorkAreaFallsBack) {
    FakeMonitors monitors({kPlain});
    // 1500 lies to the right of the 1280 pixel work area, but the size, 1900 - 1500 by 400 - 100,
    // is still usable.
    store("GrafikPosition", 1, 1500, 100, 1900, 400);
    QWidget picture;
    WindowPositionStore pos;
    pos.Init(&picture, "GrafikPosition");
    pos.Restore(SWP_NOACTIVATE, 120, 120, 760, 520);
    EXPECT_EQ(QRect(picture.pos(), picture.size()),
              QRect(120, 120, 400, 300)); // the stored size, the default point

    QMainWindow main;
    main.setGeometry(100, 100, 600, 400);
    WindowPositionStore::SetMainWindow(&main);
    store("PublishPosition", 1, 1500, 100, 1700, 200);
    QWidget publish;
    publish.resize(200, 100);
    WindowPositionStore publishPos;
    publishPos.Init(&publish, "PublishPosition");
    publishPos.Restore(SWP_NOACTIVATE, -1, -1, 0, 0);
    // Centred: 100 + (600 - 200) / 2 is 300 and 100 + (400 - 100) / 2 is 250.
    EXPECT_EQ(QRect(publish.pos(), publish.size()), QRect(300, 250, 200, 100));
    // The setting would outlive the local main window, so it is cleared before that goes.
    WindowPositionStore::SetMainWindow(nullptr);
}

// A fixed width or height of 0 means not fixed, and a right or bottom of 0 means that the widget
// keeps its size.
struct SizeCase {
    const char* name;
    int right, bottom, fixedWidth, fixedHeight;
    QSize expected;
};

// GoogleTest finds this overload by its name and prints the case's name instead of its bytes.
void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.name;
}

class WindowPositionSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(WindowPositionSizeTest, FixedKeptOrStoredSize) {
    FakeMonitors monitors({kPlain});
    const SizeCase& c = GetParam();
    QWidget w;
    // No case computes 333 by 222, so finding it afterwards proves that the size was kept.
    w.resize(333, 222);
    WindowPositionStore pos;
    pos.Init(&w, "ErgPosition");
    pos.Restore(SWP_NOACTIVATE, 20, 20, c.right, c.bottom, c.fixedWidth, c.fixedHeight);
    EXPECT_EQ(w.pos(), QPoint(20, 20));
    EXPECT_EQ(w.size(), c.expected);
}

// The edges count from the point 20, 20. FixedWidthOnly takes its width of 300 as given and its
// height from 320 - 20; FromTheRectangle gets 620 by 505 from 640 and 525.
INSTANTIATE_TEST_SUITE_P(
    Sizes, WindowPositionSizeTest,
    ::testing::Values(SizeCase{"Fixed", 0, 0, 300, 200, QSize(300, 200)},
                      SizeCase{"FixedWidthOnly", 620, 320, 300, 0, QSize(300, 300)},
                      SizeCase{"KeepSizeWhenRightIsZero", 0, 525, 0, 0, QSize(333, 222)},
                      SizeCase{"KeepSizeWhenBottomIsZero", 640, 0, 0, 0, QSize(333, 222)},
                      SizeCase{"FromTheRectangle", 640, 525, 0, 0, QSize(620, 505)}),
    [](const ::testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

TEST(WindowPositionStore, FirstRunCentresOverTheMainWindow) {
    FakeMonitors monitors({kPlain});
    QMainWindow main;
    // Odd sizes show the rounding: (601 - 200) / 2 is 200 and (401 - 100) / 2 is 150, both cut
    // down.
    main.setGeometry(101, 100, 601, 401);
    QWidget dialog;
    dialog.resize(200, 100);
    WindowPositionStore pos;
    pos.Init(&dialog, "PublishPosition");
    pos.Restore(SWP_NOACTIVATE, -1, -1, 0, 0); // finds the main window among the top-level windows
    EXPECT_EQ(QRect(dialog.pos(), dialog.size()), QRect(101 + 200, 100 + 150, 200, 100));
}

TEST(WindowPositionStore, NoMonitorShowsTheMessageAndLeavesTheWindow) {
    FakeMonitors monitors({});
    QWidget w;
    w.setGeometry(50, 60, 300, 200);
    QString shown;
    // The handler writes to a local variable, so the previous one is put back before this test
    // ends.
    const MessageBoxHandler previous = SetMessageBoxHandler([&](const MessageBoxRequest& r) {
        shown = r.text;
        return IDOK;
    });
    WindowPositionStore pos;
    pos.Init(&w, "SchussPosition");
    pos.Restore(SWP_NOACTIVATE, 320, 120, 620, 420);
    SetMessageBoxHandler(previous);
    EXPECT_EQ(shown, QStringLiteral("GetMonitorInfo failed"));
    // Neither the default point nor the default size was applied, although both were passed.
    EXPECT_EQ(w.geometry(), QRect(50, 60, 300, 200));
}

// Stored values from a damaged or hand-edited profile: nothing overflows, a size no one could see or
// no screen could hold is not taken (the default size), a point off the work area falls back.
struct HostileCase {
    const char* name;
    MonitorInfo monitor;
    int left, top, right, bottom;
    QRect expected;
};

void PrintTo(const HostileCase& c, std::ostream* os) {
    *os << c.name;
}

class WindowPositionHostileTest : public ::testing::TestWithParam<HostileCase> {};

// Point and size are judged separately, but width and height stand or fall together. The defaults
// are the point 120, 120 and the size 640 by 400, from 760 - 120 and 520 - 120.
TEST_P(WindowPositionHostileTest, RestoresOnlyWhatAWindowCanBe) {
    const HostileCase& c = GetParam();
    FakeMonitors monitors({c.monitor});
    store("GrafikPosition", 1, c.left, c.top, c.right, c.bottom);
    QWidget picture;
    // This minimum is the lower limit for a stored size: edges 100 and 259 make 159 and are
    // refused, 100 and 260 make 160 and are taken.
    picture.setMinimumSize(160, 120);
    WindowPositionStore pos;
    pos.Init(&picture, "GrafikPosition");
    pos.Restore(SWP_NOACTIVATE, 120, 120, 760, 520);
    EXPECT_EQ(QRect(picture.pos(), picture.size()), c.expected);
}

// With kBarOnTop the stored top is INT_MAX, and adding the work area's 40 would overflow an int.
// In RightBeforeLeft the height of 300 would do, but the negative width brings back the whole
// default size.
INSTANTIATE_TEST_SUITE_P(
    Values, WindowPositionHostileTest,
    ::testing::Values(
        HostileCase{"LeftAtIntMin", kPlain, INT_MIN, 100, 400, 400, QRect(120, 120, 640, 400)},
        HostileCase{"RightAtIntMax", kPlain, 100, 100, INT_MAX, 400, QRect(100, 100, 640, 400)},
        HostileCase{"TopAtIntMaxBottomAtIntMin", kPlain, 100, INT_MAX, 400, INT_MIN, QRect(120, 120, 640, 400)},
        HostileCase{"TopAtIntMaxBelowATaskBar", kBarOnTop, 100, INT_MAX, 400, INT_MAX, QRect(120, 120, 640, 400)},
        HostileCase{"LeftEqualsRight", kPlain, 100, 100, 100, 400, QRect(100, 100, 640, 400)},
        HostileCase{"RightBeforeLeft", kPlain, 400, 100, 100, 400, QRect(400, 100, 640, 400)},
        HostileCase{"BelowTheMinimumWidth", kPlain, 100, 100, 259, 400, QRect(100, 100, 640, 400)},
        HostileCase{"BelowTheMinimumHeight", kPlain, 100, 100, 400, 219, QRect(100, 100, 640, 400)},
        HostileCase{"AtTheMinimum", kPlain, 100, 100, 260, 220, QRect(100, 100, 160, 120)},
        HostileCase{"WiderThanAnyWindow", kPlain, 0, 0, 16777216, 300, QRect(0, 0, 640, 400)}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

// A window without a minimum of its own (the live shot picture) still gets no size of a few pixels.
TEST(WindowPositionStore, AStoredSizeOfAFewPixelsIsNotRestored) {
    FakeMonitors monitors({kPlain});
    // The stored height of 300 is fine, so only the width can cause the refusal. The default size
    // is then 300 by 300, while the stored point 200, 100 is kept.
    for (const int width : {0, 1, 31}) {
        SCOPED_TRACE(width);
        store("SchussPosition", 1, 200, 100, 200 + width, 400);
        QWidget picture;
        WindowPositionStore pos;
        pos.Init(&picture, "SchussPosition");
        pos.Restore(SWP_NOACTIVATE, 320, 120, 620, 420);
        EXPECT_EQ(QRect(picture.pos(), picture.size()), QRect(200, 100, 300, 300));
    }
}

// Where a window goes on the screens there are: a table of frames and screens.
struct FitCase {
    const char* name;
    std::vector<MonitorInfo> monitors;
    QRect frame;
    bool keepSize;
    QRect expected;
};

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}

class WindowPositionFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(WindowPositionFitTest, TheWholeFrameLiesOnAScreen) {
    const FitCase& c = GetParam();
    EXPECT_EQ(WindowPositionStore::FitOnMonitors(c.frame, c.monitors, c.keepSize), c.expected);
}

namespace {
const MonitorInfo kFullHd{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1080)};
const MonitorInfo kLaptop{QRect(0, 0, 1366, 768), QRect(0, 0, 1366, 768)};
// The projector to the right of the full-HD screen, smaller.
const MonitorInfo kProjector{QRect(1920, 0, 1366, 768), QRect(1920, 0, 1366, 768)};
// A screen to the left of the primary one.
const MonitorInfo kLeftOfPrimary{QRect(-1280, 0, 1280, 1024), QRect(-1280, 0, 1280, 984)};
} // namespace

INSTANTIATE_TEST_SUITE_P(
    Frames, WindowPositionFitTest,
    ::testing::Values(
        FitCase{"WhollyOnTheScreenStays", {kFullHd}, QRect(700, 100, 800, 800), false, QRect(700, 100, 800, 800)},
        FitCase{"OnTheProjectorStays", {kFullHd, kProjector}, QRect(2200, 100, 800, 600), false,
                QRect(2200, 100, 800, 600)},
        FitCase{"AcrossTwoScreensStays", {kFullHd, kProjector}, QRect(1700, 100, 400, 300), false,
                QRect(1700, 100, 400, 300)},
        // 700,100 with 800 x 800 from a full-HD screen: 134 px past the right edge, 132 past the bottom.
        FitCase{"LargerThanASmallerScreen", {kLaptop}, QRect(700, 100, 800, 800), false, QRect(566, 0, 800, 768)},
        FitCase{"PastTheRightEdge", {kLaptop}, QRect(1000, 100, 500, 400), false, QRect(866, 100, 500, 400)},
        FitCase{"HalfOnAProjectorThatIsGone", {kFullHd}, QRect(1800, 100, 640, 400), false,
                QRect(1280, 100, 640, 400)},
        FitCase{"WhollyOnAProjectorThatIsGone", {kFullHd}, QRect(2200, 300, 640, 400), false,
                QRect(1280, 300, 640, 400)},
        FitCase{"AboveAndLeftOfEveryScreen", {kFullHd}, QRect(-500, -300, 640, 400), false, QRect(0, 0, 640, 400)},
        // Below the smaller projector's bottom, beside the taller screen: not covered by any screen.
        FitCase{"BelowTheSmallerOfTwoScreens", {kFullHd, kProjector}, QRect(2200, 500, 640, 400), false,
                QRect(2200, 368, 640, 400)},
        FitCase{"MovedOntoTheWorkAreaNotUnderTheTaskBar", {kLeftOfPrimary}, QRect(-1300, 800, 400, 300), false,
                QRect(-1280, 684, 400, 300)},
        // A window that keeps its size: the title bar in reach, the rest as far as it goes.
        FitCase{"KeptSizeLargerThanTheScreen", {kLaptop}, QRect(700, 100, 800, 800), true, QRect(566, 0, 800, 800)},
        FitCase{"NoScreensLeaveItAlone", {}, QRect(5000, 5000, 300, 200), false, QRect(5000, 5000, 300, 200)}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

namespace {

// Runs events until done() holds (a platform applies a window's new state a moment later), two
// seconds at most.
bool settle(const std::function<bool()>& done) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// The picture window at a start of the program: put back from the profile and shown; at the first
// start (0) the user moves it to firstPlace before.
void showPicture(QWidget& w, WindowPositionStore& pos, int start, const QPoint& firstPlace) {
    pos.Init(&w, "GrafikPosition");
    pos.Restore(SWP_NOACTIVATE, 120, 120, 760, 520);
    if (start == 0) w.move(firstPlace);
    w.show();
}

// The window made full screen and closed so: its place stored.
void closeFullScreen(QWidget& w, WindowPositionStore& pos) {
    w.showFullScreen();
    ASSERT_TRUE(settle([&] { return w.frameGeometry() == w.geometry() && w.width() > 640; }));
    pos.Save();
}

} // namespace

// The offscreen platform draws no frame in full screen and a frame of its own otherwise: the
// stored corner is the frame's as the window has it out of full screen, so that it comes back
// where it was, however often it is closed full screen.
TEST(WindowPositionStore, AWindowClosedFullScreenComesBackWhereItWas) {
    FakeMonitors monitors({kPlain});
    QPoint corner;
    for (int start = 0; start < 3; ++start) {
        SCOPED_TRACE(start);
        QWidget w;
        WindowPositionStore pos;
        showPicture(w, pos, start, QPoint(566, 200));
        ASSERT_NE(w.frameGeometry(), w.geometry()); // the platform draws a frame
        if (start == 0) corner = w.frameGeometry().topLeft();
        EXPECT_EQ(w.frameGeometry().topLeft(), corner);
        EXPECT_EQ(w.size(), QSize(640, 400));
        ASSERT_NO_FATAL_FAILURE(closeFullScreen(w, pos));
        EXPECT_EQ(Profile::GetProfileInt("GrafikPosition", "Left", -1), corner.x());
        EXPECT_EQ(Profile::GetProfileInt("GrafikPosition", "Top", -1), corner.y());
        EXPECT_EQ(Profile::GetProfileInt("GrafikPosition", "Right", -1), corner.x() + 640);
    }
}

// The same for a window closed maximised.
TEST(WindowPositionStore, AWindowClosedMaximisedKeepsItsNormalPlace) {
    FakeMonitors monitors({kPlain});
    QWidget w;
    WindowPositionStore pos;
    pos.Init(&w, "MainPosition");
    pos.Restore(SWP_NOACTIVATE, 20, 20, 640, 525);
    w.move(300, 200);
    w.show();
    const QPoint corner = w.frameGeometry().topLeft();
    w.showMaximized();
    ASSERT_TRUE(settle([&] { return w.width() > 640; }));
    pos.Save();
    EXPECT_EQ(Profile::GetProfileInt("MainPosition", "Show", -1), 3);
    EXPECT_EQ(Profile::GetProfileInt("MainPosition", "Left", -1), corner.x());
    EXPECT_EQ(Profile::GetProfileInt("MainPosition", "Top", -1), corner.y());
}

namespace {

// Runs the calling test again in a process of its own whose offscreen platform has the screens
// given; the checks of the test run there, where OnScreens() is true.
void RunOnScreens(const char* tag, const std::vector<QRect>& screens) {
    QByteArray json = "{\"screens\":[";
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const QRect& r = screens[i];
        json += QStringLiteral("%1{\"name\":\"screen%2\",\"x\":%3,\"y\":%4,\"width\":%5,\"height\":%6,"
                               "\"dpi\":96,\"dpr\":1}")
                    .arg(i ? "," : "")
                    .arg(i)
                    .arg(r.x())
                    .arg(r.y())
                    .arg(r.width())
                    .arg(r.height())
                    .toUtf8();
    }
    json += "]}";
    const QString config = testsupport::tempDir() + QStringLiteral("/screens-%1.json").arg(QLatin1String(tag));
    ASSERT_TRUE(fixtures::writeFile(config, json));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
    env.insert(QStringLiteral("QUOR_TEST_SCREENS"), QLatin1String(tag));
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2").arg(QLatin1String(info->test_suite_name()),
                                                            QLatin1String(info->name()))});
    ASSERT_TRUE(child.waitForFinished(60000)) << tag;
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitCode(), 0) << tag << ":\n" << output.constData();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << tag << ":\n" << output.constData();
}

QString onScreens() {
    return qEnvironmentVariable("QUOR_TEST_SCREENS");
}

// The whole frame of w on one of the screens.
bool wholeOnAScreen(const QWidget& w) {
    for (const QScreen* s : QGuiApplication::screens())
        if (s->availableGeometry().contains(w.frameGeometry())) return true;
    return false;
}

} // namespace

// A match evening with the projector, then a start with the laptop's screen alone: the picture
// window closed full screen on the projector comes back there; without the projector every window
// lies wholly on the one screen, made smaller where it is larger.
TEST(WindowPositionScreens, WindowsComeBackWholeOnTheScreensThereAre) {
    if (onScreens().isEmpty()) {
        RunOnScreens("two", {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1366, 768)});
        RunOnScreens("one", {QRect(0, 0, 1366, 768)});
        return;
    }
    if (onScreens() == QLatin1String("two")) {
        ASSERT_EQ(QGuiApplication::screens().size(), 2);
        QPoint corner;
        for (int start = 0; start < 3; ++start) {
            SCOPED_TRACE(start);
            QWidget picture;
            WindowPositionStore pos;
            showPicture(picture, pos, start, QPoint(2300, 200));
            if (start == 0) corner = picture.frameGeometry().topLeft();
            EXPECT_EQ(picture.frameGeometry().topLeft(), corner);
            EXPECT_EQ(picture.size(), QSize(640, 400));
            ASSERT_NO_FATAL_FAILURE(closeFullScreen(picture, pos));
        }
        // Stored across both screens: it stays so.
        store("SchussPosition", 1, 1700, 100, 2100, 500);
        QWidget across;
        WindowPositionStore pos;
        pos.Init(&across, "SchussPosition");
        pos.Restore(SWP_NOACTIVATE, 320, 120, 620, 420);
        across.show();
        EXPECT_EQ(across.frameGeometry().topLeft(), QPoint(1700, 100));
        return;
    }
    ASSERT_EQ(QGuiApplication::screens().size(), 1);
    struct Stored {
        const char* section;
        int left, top, right, bottom;
    };
    for (const Stored& s : {Stored{"SchussPosition", 700, 100, 1500, 900},   // from a larger screen
                            Stored{"GrafikPosition", 1800, 100, 2440, 500},  // on the projector that is gone
                            Stored{"MainPosition", 1200, 50, 1900, 600},     // half on it
                            Stored{"ErgPosition", 1000, 600, 1400, 900}}) {  // past the bottom
        SCOPED_TRACE(s.section);
        store(s.section, 1, s.left, s.top, s.right, s.bottom);
        QWidget w;
        WindowPositionStore pos;
        pos.Init(&w, s.section);
        pos.Restore(SWP_NOACTIVATE, 320, 120, 620, 420);
        w.show();
        EXPECT_TRUE(wholeOnAScreen(w)) << w.frameGeometry().x() << "," << w.frameGeometry().y() << " "
                                       << w.frameGeometry().width() << "x" << w.frameGeometry().height();
        // Moved only as far as it must, and made smaller only where it must: 700,100 with 800 x 800
        // (and the platform's frame of 2 pixels) on 1366 x 768.
        if (s.section == std::string("SchussPosition")) EXPECT_EQ(w.frameGeometry(), QRect(562, 0, 804, 768));
    }
}
