#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>

class QWidget;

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
// "Left", "Top", "Right", "Bottom", the rectangle relative to the work area of its monitor.
class WindowPositionStore {
public:
    WindowPositionStore() = default;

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

private:
    QWidget* m_pWindow = nullptr;
    QString m_strSection;
};
