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
    if (x == -1 || y == -1) {
        const QWidget* main = mainWindow(m_pWindow);
        const QRect m = main ? main->frameGeometry() : QGuiApplication::primaryScreen()->availableGeometry();
        const QRect w = m_pWindow->frameGeometry();
        x = m.left() + (m.width() - w.width()) / 2;
        y = m.top() + (m.height() - w.height()) / 2;
    }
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
    if ((!mi.work.contains(x, y) || show == -1) && left != -1 && top != -1) {
        x = left;
        y = top;
    }

    // Positions and sizes are of the whole window, frame included.
    const QSize frameExtra = m_pWindow->frameGeometry().size() - m_pWindow->geometry().size();
    if (!(flags & SWP_NOMOVE)) m_pWindow->move(x, y);
    if (!(flags & SWP_NOSIZE)) m_pWindow->resize(width - frameExtra.width(), height - frameExtra.height());
    if (!(flags & SWP_NOZORDER) && m_pWindow->isVisible()) m_pWindow->raise();
}

void WindowPositionStore::Save() {
    if (!m_pWindow) return;
    const Qt::WindowStates state = m_pWindow->windowState();
    QRect normal = m_pWindow->frameGeometry();
    if (state & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) {
        const QRect frame = m_pWindow->frameGeometry(), client = m_pWindow->geometry();
        normal = m_pWindow->normalGeometry().adjusted(
            frame.left() - client.left(), frame.top() - client.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom());
    }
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
