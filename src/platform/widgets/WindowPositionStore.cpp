#include "platform/widgets/WindowPositionStore.h"

#include "platform/Profile.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace {

QPointer<QWidget> g_mainWindow;
WindowPositionStore::MonitorLookup g_monitorLookup;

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
    qint64 bestDistance = 0;
    for (const QScreen* s : QGuiApplication::screens()) {
        const QRect g = s->geometry();
        const qint64 dx = p.x() < g.left() ? g.left() - p.x() : (p.x() > g.right() ? p.x() - g.right() : 0);
        const qint64 dy = p.y() < g.top() ? g.top() - p.y() : (p.y() > g.bottom() ? p.y() - g.bottom() : 0);
        const qint64 d = dx * dx + dy * dy;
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
    int x = Profile::GetProfileInt(m_strSection, QStringLiteral("Left"), left);
    int y = Profile::GetProfileInt(m_strSection, QStringLiteral("Top"), top);
    if (x == -1 || y == -1) centreOverMainWindow(m_pWindow, x, y);
    const int width = fixedWidth != 0
                          ? fixedWidth
                          : Profile::GetProfileInt(m_strSection, QStringLiteral("Right"), right) - x;
    const int height = fixedHeight != 0
                           ? fixedHeight
                           : Profile::GetProfileInt(m_strSection, QStringLiteral("Bottom"), bottom) - y;
    if ((right == 0 || bottom == 0) && fixedWidth == 0 && fixedHeight == 0) flags |= SWP_NOSIZE;

    MonitorInfo mi;
    if (!NearestMonitor(QPoint(x, y), mi)) {
        QMessageBox::warning(nullptr, QGuiApplication::applicationDisplayName(),
                             QStringLiteral("GetMonitorInfo failed"));
        return;
    }
    // The stored point is relative to the work area.
    x += mi.work.left() - mi.monitor.left();
    y += mi.work.top() - mi.monitor.top();
    if (!mi.work.contains(x, y) || show == -1) {
        // Never stored, or stored on a monitor that is gone: the default point, or for a window
        // without one the centre of the main window, so that it never opens out of sight.
        if (left != -1 && top != -1) {
            x = left;
            y = top;
        } else {
            centreOverMainWindow(m_pWindow, x, y);
        }
    }

    // The point is the frame's corner, the size the client area's (a window's frame is known only
    // once it is shown, so sizes are kept without it).
    if (!(flags & SWP_NOMOVE)) m_pWindow->move(x, y);
    if (!(flags & SWP_NOSIZE)) m_pWindow->resize(width, height);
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
