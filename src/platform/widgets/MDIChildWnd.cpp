/*
 * A child frame shows one view's widget and ties closing the window to the fate of the document. A
 * close event is first ignored, then turned into dropping this view or into the document's save
 * question and OnCloseDocument. DestroyFrame sets m_bDestroying once; from then on activation and
 * a second teardown do nothing, and close events are accepted.
 */
#include "platform/widgets/MDIChildWnd.h"

#include "platform/BlockingRequest.h"
#include "platform/Document.h"
#include "platform/widgets/WidgetView.h"

#include <QCloseEvent>
#include <QMdiArea>

CMDIChildWnd::CMDIChildWnd(QWidget* parent) : QMdiSubWindow(parent) {
    setObjectName(QStringLiteral("childFrame"));
    setAttribute(Qt::WA_DeleteOnClose, false); // the document decides when the frame goes
}

CMDIChildWnd::~CMDIChildWnd() {
    // A frame deleted without closing its document first takes its view out of the document.
    if (m_pView && m_pView->GetDocument()) m_pView->GetDocument()->RemoveView(m_pView);
}

void CMDIChildWnd::SetView(CWidgetView* view) {
    m_pView = view;
    if (view && view->GetWidget()) setWidget(view->GetWidget());
}

CDocument* CMDIChildWnd::GetActiveDocument() const {
    return m_pView ? m_pView->GetDocument() : nullptr;
}

void CMDIChildWnd::ActivateFrame() {
    if (m_bDestroying) return;
    show();
    if (QMdiArea* area = mdiArea()) area->setActiveSubWindow(this);
    if (m_pView && m_pView->GetWidget()) m_pView->GetWidget()->setFocus();
}

void CMDIChildWnd::DestroyFrame() {
    if (m_bDestroying) return;
    m_bDestroying = true;
    if (m_pView && m_pView->GetDocument()) m_pView->GetDocument()->RemoveView(m_pView);
    hide();
    if (QMdiArea* area = mdiArea()) area->removeSubWindow(this);
    // Deletion waits for the event loop because closeEvent can call this on the frame itself, and
    // the event is still being delivered then.
    deleteLater();
}

void CMDIChildWnd::OnUpdateFrameTitle() {
    if (CDocument* doc = GetActiveDocument()) setWindowTitle(doc->GetTitle());
}

void CMDIChildWnd::closeEvent(QCloseEvent* event) {
    if (m_bDestroying) {
        event->accept();
        return;
    }
    event->ignore(); // the frame goes through DestroyFrame, or stays
    if (BlockingRequest::Running()) return; // no save question under a running request
    CDocument* doc = GetActiveDocument();
    if (!doc) {
        DestroyFrame();
        return;
    }
    // With two views on a document, closing one frame drops that view without a save question; the
    // question comes with the last one.
    if (doc->GetViews().size() > 1) {
        m_pView->DestroyFrame();
        return;
    }
    if (!doc->SaveModified()) return;
    doc->OnCloseDocument();
}
