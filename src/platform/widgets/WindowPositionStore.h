#pragma once

#include <QMargins>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <functional>
#include <vector>

class QWidget;
class FrameWatch;

// Window-positioning flags, with the values the platform gives them.
#ifndef SWP_NOSIZE
enum : unsigned { SWP_NOSIZE = 0x0001, SWP_NOMOVE = 0x0002, SWP_NOZORDER = 0x0004, SWP_NOACTIVATE = 0x0010 };
#endif

// A monitor's whole area and its work area (without task bars and docks), in screen coordinates.
struct MonitorInfo {
    QRect monitor;
    QRect work;
};

// Keeps a top-level window's place in the application profile under a section of its own: "Show",
// "Left", "Top", "Right", "Bottom", the rectangle relative to the work area of its monitor. The
// rectangle's corner is the frame's, its size the client area's (a frame is known only once shown).
// A window closed maximised or full screen keeps the place it has out of that state, and a window
// put back lies wholly on the screens there are now.
class WindowPositionStore {
public:
    WindowPositionStore() = default;
    ~WindowPositionStore();
    WindowPositionStore(const WindowPositionStore&) = delete;
    WindowPositionStore& operator=(const WindowPositionStore&) = delete;

    void Init(QWidget* window, const QString& section);
    // left, top, right, bottom: the default rectangle in screen coordinates (left and top -1: centred
    // over the main window); a fixed width or height of 0 means none.
    void Restore(unsigned flags, int left, int top, int right, int bottom, int fixedWidth = 0,
                 int fixedHeight = 0);
    void Save();

    QWidget* Window() const { return m_pWindow; }
    const QString& Section() const { return m_strSection; }

    // The window that -1 centres over; without one the first top-level main window.
    static void SetMainWindow(QWidget* mainWindow);
    // The monitor nearest to a point; false when there is none. Tests replace the screens' answer.
    using MonitorLookup = std::function<bool(const QPoint&, MonitorInfo&)>;
    static void SetMonitorLookup(MonitorLookup lookup); // empty: the screens of the application
    static bool NearestMonitor(const QPoint& point, MonitorInfo& info);
    // Every monitor there is; with a lookup set, the one nearest to point alone.
    static std::vector<MonitorInfo> Monitors(const QPoint& point);

    // Where a window with the frame rectangle frame goes so that it can be seen whole: frame itself
    // when the monitors' areas cover it; else moved onto the work area of the monitor it overlaps
    // most (of the nearest one when it overlaps none), and made smaller where it is larger than
    // that work area unless keepSize. No monitors: frame.
    static QRect FitOnMonitors(const QRect& frame, const std::vector<MonitorInfo>& monitors,
                               bool keepSize = false);

private:
    QWidget* m_pWindow = nullptr;
    QString m_strSection;
    QPointer<FrameWatch> m_pWatch; // follows the window's frame; a child of the window
};
