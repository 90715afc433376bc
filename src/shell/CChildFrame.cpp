#include "shell/CChildFrame.h"

#include "platform/Document.h"
#include "resources/Bitmaps.h"
#include "shell/CMainFrame.h"

#include <QCloseEvent>
#include <QIcon>
#include <QMdiArea>
#include <QStyle>
#include <QTimer>

CChildFrame::CChildFrame(QWidget* parent) : CMDIChildWnd(parent) {
    InitBitmapResources();
    setWindowIcon(QIcon(QPixmap::fromImage(LoadPicture(IconPath(16)))));
}

void CChildFrame::placeLikeANewWindow() {
    // The system's MDI gives a new window its place one cascade step (a title bar and a frame) down
    // per window and a size of the area less as many steps as fit in a third of its height.
    QMdiArea* area = mdiArea();
    if (!area) return;
    const QSize room = area->viewport()->size();
    const int step = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this) +
                     style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
    if (step <= 0 || room.isEmpty()) return;
    const int steps = room.height() / (3 * step);
    const int index = qMax(0, int(area->subWindowList().indexOf(this)));
    const int at = step * (index % (steps + 1));
    const QSize least = minimumSizeHint();
    setGeometry(at, at, qMax(room.width() - step * steps, least.width()),
                qMax(room.height() - step * steps, least.height()));
}

void CChildFrame::showEvent(QShowEvent* e) {
    if (!m_bFirstShow) {
        CMDIChildWnd::showEvent(e);
        return;
    }
    // Maximizing shows the window again (also when the area maximizes it on activation, inside the
    // show below): only this first show places it, and before any maximize, so that the window has
    // room to work in once the user restores it.
    m_bFirstShow = false;
    if (!isMaximized()) placeLikeANewWindow();
    CMDIChildWnd::showEvent(e);
    showMaximized();
}

void CChildFrame::closeEvent(QCloseEvent* e) {
    // One of several windows of a competition closes nothing: the score dialog goes on in another.
    CDocument* doc = GetActiveDocument();
    const bool closesCompetition = !doc || doc->GetViews().size() <= 1;
    if (closesCompetition && CMainFrame::RefuseCloseWhileScoring(doc)) {
        e->ignore();
        return;
    }
    CMDIChildWnd::closeEvent(e);
}
