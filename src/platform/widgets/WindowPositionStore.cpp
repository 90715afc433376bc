#include "platform/widgets/WindowPositionStore.h"

#include "platform/MessageBox.h"
#include "platform/Profile.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QPointer>
#include <QRegion>
#include <QScreen>
#include <QWidget>
#include <algorithm>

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

bool normalState(const QWidget* w) {
    return !(w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

// The frame's width on each side of the client area as the window has it now.
QMargins currentMargins(const QWidget* w) {
    const QRect g = w->geometry(), f = w->frameGeometry();
    return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
}

// Wide: a point read from the profile may lie anywhere in the int range.
double distanceSquared(const QPoint& p, const QRect& r) {
    const double x = p.x(), y = p.y();
    const double dx = x < r.left() ? r.left() - x : (x > r.right() ? x - r.right() : 0);
    const double dy = y < r.top() ? r.top() - y : (y > r.bottom() ? y - r.bottom() : 0);
    return dx * dx + dy * dy;
}

bool screensNearest(const QPoint& p, MonitorInfo& info) {
    const QScreen* best = nullptr;
    double bestDistance = 0;
    for (const QScreen* s : QGuiApplication::screens()) {
        const double d = distanceSquared(p, s->geometry());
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

// Follows a window's frame while it is shown out of maximised and full screen (in full screen the
// window has no frame), and puts a restored window whole on the monitors once its frame is known.
class FrameWatch : public QObject {
public:
    explicit FrameWatch(QWidget* window) : QObject(window), m_pWindow(window) { window->installEventFilter(this); }

    // The frame's margins out of maximised and full screen, as last seen; false when never seen.
    bool NormalMargins(QMargins& margins) const {
        margins = m_margins;
        return m_bKnown;
    }
    // A restore placed the window with frame margins guessed as assumed: once the real ones are
    // known and differ, the window is checked again.
    void FitWhenFrameKnown(const QMargins& assumed, bool keepSize) {
        m_bFitPending = true;
        m_assumed = assumed;
        m_bKeepSize = keepSize;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == m_pWindow &&
            (e->type() == QEvent::Move || e->type() == QEvent::Resize || e->type() == QEvent::Show))
            noteFrame();
        return false;
    }

private:
    void noteFrame() {
        // A state change reports the geometry of the state before it: only moves, sizes and shows.
        if (!m_pWindow->isVisible() || !normalState(m_pWindow)) return;
        m_margins = currentMargins(m_pWindow);
        m_bKnown = true;
        if (!m_bFitPending || m_margins == m_assumed) {
            if (!m_margins.isNull()) m_bFitPending = false;
            return;
        }
        m_bFitPending = false;
        const QRect frame = m_pWindow->frameGeometry();
        const QRect fitted = WindowPositionStore::FitOnMonitors(
            frame, WindowPositionStore::Monitors(frame.topLeft()), m_bKeepSize);
        if (fitted == frame) return;
        if (fitted.size() != frame.size())
            m_pWindow->resize(fitted.size().shrunkBy(m_margins).expandedTo(m_pWindow->minimumSize()));
        m_pWindow->move(fitted.topLeft());
    }

    QWidget* m_pWindow;
    QMargins m_margins;
    bool m_bKnown = false;
    bool m_bFitPending = false;
    QMargins m_assumed;
    bool m_bKeepSize = false;
};

namespace {

// The frame margins to reckon with for a window: its own as last seen out of maximised and full
// screen, else those of the main window (the same window manager draws both), else none.
QMargins expectedMargins(const QWidget* window, const FrameWatch* watch) {
    QMargins m;
    if (watch && watch->NormalMargins(m)) return m;
    if (const QWidget* main = mainWindow(window); main && main != window && main->isVisible() && normalState(main))
        return currentMargins(main);
    return window->isVisible() && normalState(window) ? currentMargins(window) : QMargins();
}

} // namespace

WindowPositionStore::~WindowPositionStore() {
    delete m_pWatch.data();
}

std::vector<MonitorInfo> WindowPositionStore::Monitors(const QPoint& point) {
    std::vector<MonitorInfo> monitors;
    if (g_monitorLookup) {
        MonitorInfo info;
        if (g_monitorLookup(point, info)) monitors.push_back(info);
        return monitors;
    }
    for (const QScreen* s : QGuiApplication::screens())
        monitors.push_back({s->geometry(), s->availableGeometry()});
    return monitors;
}

QRect WindowPositionStore::FitOnMonitors(const QRect& frame, const std::vector<MonitorInfo>& monitors,
                                         bool keepSize) {
    if (monitors.empty() || frame.isEmpty()) return frame;
    QRegion uncovered(frame);
    for (const MonitorInfo& m : monitors)
        uncovered -= m.monitor;
    if (uncovered.isEmpty()) return frame;

    const MonitorInfo* best = nullptr;
    long long bestArea = 0;
    double bestDistance = 0;
    for (const MonitorInfo& m : monitors) {
        const QRect common = frame.intersected(m.monitor);
        const long long area = common.isEmpty() ? 0 : static_cast<long long>(common.width()) * common.height();
        const double distance = distanceSquared(frame.center(), m.monitor);
        if (!best || area > bestArea || (area == 0 && bestArea == 0 && distance < bestDistance)) {
            best = &m;
            bestArea = area;
            bestDistance = distance;
        }
    }
    const QRect work = best->work.isEmpty() ? best->monitor : best->work;
    QRect r = frame;
    if (!keepSize) r.setSize(r.size().boundedTo(work.size()));
    // The top left corner (the title bar) stays on the work area even when the window is larger.
    int x = std::min(r.left(), work.left() + work.width() - r.width());
    int y = std::min(r.top(), work.top() + work.height() - r.height());
    x = std::max(x, work.left());
    y = std::max(y, work.top());
    r.moveTo(x, y);
    return r;
}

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
    if (m_pWindow != window) {
        delete m_pWatch.data();
        m_pWatch = window ? new FrameWatch(window) : nullptr;
    }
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

    // The whole frame on a monitor there is now: one may be gone, or smaller than the one the window
    // was closed on. A frame not known yet (the window was never shown) is reckoned as the main
    // window's, and checked again once the window has it.
    const bool keepSize = (flags & SWP_NOSIZE) || fixedWidth != 0 || fixedHeight != 0;
    const QSize client = (flags & SWP_NOSIZE) ? m_pWindow->size() : QSize(int(width), int(height));
    const QMargins margins = expectedMargins(m_pWindow, m_pWatch);
    const QRect frame(QPoint(int(x), int(y)), client.grownBy(margins));
    const QRect fitted = FitOnMonitors(frame, Monitors(frame.topLeft()), keepSize);
    if (!(flags & SWP_NOMOVE)) {
        x = fitted.left();
        y = fitted.top();
    }
    if (fitted.size() != frame.size()) {
        width = std::max(fitted.width() - margins.left() - margins.right(), m_pWindow->minimumWidth());
        height = std::max(fitted.height() - margins.top() - margins.bottom(), m_pWindow->minimumHeight());
        flags &= ~unsigned(SWP_NOSIZE);
    }
    if (m_pWatch) m_pWatch->FitWhenFrameKnown(margins, keepSize);

    // The point is the frame's corner, the size the client area's (a window's frame is known only
    // once it is shown, so sizes are kept without it).
    if (!(flags & SWP_NOMOVE)) m_pWindow->move(int(x), int(y));
    if (!(flags & SWP_NOSIZE)) m_pWindow->resize(int(width), int(height));
    if (!(flags & SWP_NOZORDER) && m_pWindow->isVisible()) m_pWindow->raise();
}

void WindowPositionStore::Save() {
    if (!m_pWindow) return;
    const Qt::WindowStates state = m_pWindow->windowState();
    const bool inNormalState = normalState(m_pWindow);
    const QRect client = inNormalState ? m_pWindow->geometry() : m_pWindow->normalGeometry();
    // Maximised or full screen the frame is not the one the window has out of that state (full
    // screen it has none): the corner is reckoned with the frame it had.
    const QMargins margins = inNormalState ? currentMargins(m_pWindow) : expectedMargins(m_pWindow, m_pWatch);
    QRect normal(client.topLeft() - QPoint(margins.left(), margins.top()), client.size());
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
