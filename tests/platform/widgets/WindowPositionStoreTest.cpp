/*
 * Checks how a window's place is written to the profile and brought back, on monitors made up by
 * the test. FakeMonitors replaces the monitor lookup while it lives, store writes raw values into
 * a section, and Restore then runs on a widget whose position and size are compared. A rectangle
 * is kept as four edges relative to the work area, so a width is Right minus Left. The lookup, the
 * main window and the message box handler are set for the whole program, so the tests put them
 * back when done.
 */
#include "platform/widgets/WindowPositionStore.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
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
