/*
 * Gives a document its window: a frame, one view and a place in the main window's MDI area. When
 * any of the needed parts is missing it returns false before the view is added to the document.
 */
#include "platform/widgets/MultiDocTemplate.h"

#include "platform/Document.h"
#include "platform/widgets/MDIChildWnd.h"
#include "platform/widgets/MDIFrameWnd.h"
#include "platform/widgets/WidgetView.h"
#include "platform/widgets/WinApp.h"

#include <QMdiArea>

CMultiDocTemplate::CMultiDocTemplate(unsigned resourceId, const QString& docStrings,
                                     DocumentFactory createDocument, FrameFactory createFrame,
                                     ViewFactory createView)
    : CDocTemplate(resourceId, docStrings, std::move(createDocument)), m_createFrame(std::move(createFrame)),
      m_createView(std::move(createView)) {}

bool CMultiDocTemplate::CreateFrame(CDocument* doc) {
    CWinApp* app = AfxGetApp();
    CMDIFrameWnd* mainFrame = app ? app->m_pMainWnd : nullptr;
    if (!mainFrame || !m_createView) return false;
    CMDIChildWnd* frame = m_createFrame ? m_createFrame() : new CMDIChildWnd;
    if (!frame) return false;
    CWidgetView* view = m_createView(doc);
    if (!view || !view->GetWidget()) {
        // The frame is not in the MDI area yet, so it is deleted here.
        delete frame;
        return false;
    }
    doc->AddView(view);
    // Must precede OnUpdateFrameTitle, which reaches the document through the frame's view.
    frame->SetView(view);
    mainFrame->MdiArea()->addSubWindow(frame);
    frame->setAttribute(Qt::WA_DeleteOnClose, false);
    frame->OnUpdateFrameTitle();
    return true;
}
