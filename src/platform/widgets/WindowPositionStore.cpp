#include "platform/widgets/WindowPositionStore.h"

#include "platform/MessageBox.h"
#include "platform/Profile.h"

#include <QApplication>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace {

QPointer<QWidget> g_mainWindow;
WindowPositionStore::MonitorLookup g_monitorLookup;

// The least width and height a stored size must have, whatever the window's own minimum.
constexpr int kLeastSide = 32;

// Show commands of a window placement.
enum : int { SW_SHOWNORMAL = 1, SW_SHOWMINIMIZED = 2, SW_SHOWMAXIMIZED = 3 };

QWidget* mainWindow(const QWidget* except);

// The corner that centres the window over the main window (over the primary screen without one).
void centreOverMainWindow(const QWidget* window, int& x, int& y) {
    const QWidget* main = mainWindow(window);
    const QRect m = main ? main->frameGeometry() : QGuiApplication::primaryScreen()->availableGeometry();
    const QRect w = window->frameGeometry();
    x = m.left() + (m.width() - w.width()) / 2;
    y = m.top() + (m.height() - w.height()) / 2;
}

QWidget* mainWindow(const QWidget* except) {
    if (g_mainWindow) return g_mainWindow;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != except && qobject_cast<QMainWindow*>(w)) return w;
    return nullptr;
}

bool screensNearest(const QPoint& p, MonitorInfo& info) {
    const QScreen* best = nullptr;
    double bestDistance = 0;
    for (const QScreen* s : QGuiApplication::screens()) {
        // Wide: a point read from the profile may lie anywhere in the int range.
        const QRect g = s->geometry();
        const double x = p.x(), y = p.y();
        const double dx = x < g.left() ? g.left() - x : (x > g.right() ? x - g.right() : 0);
        const double dy = y < g.top() ? g.top() - y : (y > g.bottom() ? y - g.bottom() : 0);
        const double d = dx * dx + dy * dy;
        if (!best || d < bestDistance) {
            best = s;
            bestDistance = d;
        }
    }
    if (!best) return false;
    info.monitor = best->geometry();
    info.work = best->availableGeometry();
    return true;
}

} // namespace

void WindowPositionStore::SetMainWindow(QWidget* mainWindow) {
    g_mainWindow = mainWindow;
}

void WindowPositionStore::SetMonitorLookup(MonitorLookup lookup) {
    g_monitorLookup = std::move(lookup);
}

bool WindowPositionStore::NearestMonitor(const QPoint& point, MonitorInfo& info) {
    return g_monitorLookup ? g_monitorLookup(point, info) : screensNearest(point, info);
}

void WindowPositionStore::Init(QWidget* window, const QString& section) {
    m_pWindow = window;
    m_strSection = section;
}

void WindowPositionStore::Restore(unsigned flags, int left, int top, int right, int bottom, int fixedWidth,
                                  int fixedHeight) {
    if (!m_pWindow) return;
    const int show = Profile::GetProfileInt(m_strSection, QStringLiteral("Show"), -1);
    int storedX = Profile::GetProfileInt(m_strSection, QStringLiteral("Left"), left);
    int storedY = Profile::GetProfileInt(m_strSection, QStringLiteral("Top"), top);
    if (storedX == -1 || storedY == -1) centreOverMainWindow(m_pWindow, storedX, storedY);
    // The stored values may be anything: differences and offsets are taken in a wider type.
    long long x = storedX, y = storedY;
    long long width = fixedWidth != 0
                          ? fixedWidth
                          : Profile::GetProfileInt(m_strSection, QStringLiteral("Right"), right) - x;
    long long height = fixedHeight != 0
                           ? fixedHeight
                           : Profile::GetProfileInt(m_strSection, QStringLiteral("Bottom"), bottom) - y;
    if ((right == 0 || bottom == 0) && fixedWidth == 0 && fixedHeight == 0) flags |= SWP_NOSIZE;
    // A stored size below the window's least (a window of a pixel nobody would find) or beyond any
    // window's largest is not taken: the default rectangle's size instead.
    const QSize least = m_pWindow->minimumSize().expandedTo(QSize(kLeastSide, kLeastSide));
    const bool badWidth = fixedWidth == 0 && (width < least.width() || width > QWIDGETSIZE_MAX);
    const bool badHeight = fixedHeight == 0 && (height < least.height() || height > QWIDGETSIZE_MAX);
    if (badWidth || badHeight) {
        if (fixedWidth == 0) width = static_cast<long long>(right) - left;
        if (fixedHeight == 0) height = static_cast<long long>(bottom) - top;
    }
    if (width < 0 || height < 0 || width > QWIDGETSIZE_MAX || height > QWIDGETSIZE_MAX) flags |= SWP_NOSIZE;

    MonitorInfo mi;
    if (!NearestMonitor(QPoint(storedX, storedY), mi)) {
        QuorMessageBox(QStringLiteral("GetMonitorInfo failed"), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The stored point is relative to the work area.
    x += static_cast<long long>(mi.work.left()) - mi.monitor.left();
    y += static_cast<long long>(mi.work.top()) - mi.monitor.top();
    const bool onWorkArea = x >= mi.work.left() && x <= mi.work.right() && y >= mi.work.top() &&
                            y <= mi.work.bottom();
    if (!onWorkArea || show == -1) {
        // Never stored, or stored on a monitor that is gone: the default point, or for a window
        // without one the centre of the main window, so that it never opens out of sight.
        if (left != -1 && top != -1) {
            x = left;
            y = top;
        } else {
            int cx = 0, cy = 0;
            centreOverMainWindow(m_pWindow, cx, cy);
            x = cx;
            y = cy;
        }
    }

    // The point is the frame's corner, the size the client area's (a window's frame is known only
    // once it is shown, so sizes are kept without it).
    if (!(flags & SWP_NOMOVE)) m_pWindow->move(int(x), int(y));
    if (!(flags & SWP_NOSIZE)) m_pWindow->resize(int(width), int(height));
    if (!(flags & SWP_NOZORDER) && m_pWindow->isVisible()) m_pWindow->raise();
}

void WindowPositionStore::Save() {
    if (!m_pWindow) return;
    const Qt::WindowStates state = m_pWindow->windowState();
    const bool normalState = !(state & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    const QRect client = normalState ? m_pWindow->geometry() : m_pWindow->normalGeometry();
    const QPoint frameOffset = m_pWindow->geometry().topLeft() - m_pWindow->frameGeometry().topLeft();
    QRect normal(client.topLeft() - frameOffset, client.size());
    MonitorInfo mi;
    if (NearestMonitor(normal.topLeft(), mi))
        normal.translate(mi.monitor.left() - mi.work.left(), mi.monitor.top() - mi.work.top());

    int show = SW_SHOWNORMAL;
    if (state & Qt::WindowMinimized)
        show = SW_SHOWMINIMIZED;
    else if (state & Qt::WindowMaximized)
        show = SW_SHOWMAXIMIZED;
    Profile::WriteProfileInt(m_strSection, QStringLiteral("Show"), show);
    Profile::WriteProfileInt(m_strSection, QStringLiteral("Left"), normal.left());
    Profile::WriteProfileInt(m_strSection, QStringLiteral("Right"), normal.left() + normal.width());
    Profile::WriteProfileInt(m_strSection, QStringLiteral("Top"), normal.top());
    Profile::WriteProfileInt(m_strSection, QStringLiteral("Bottom"), normal.top() + normal.height());
}
