/*
 * Ties a view to the widget that shows it: print commands go to the view's handlers, while
 * activating, closing and retitling go to the enclosing child frame. Without a frame the first two
 * act on the widget itself.
 */
#include "platform/widgets/WidgetView.h"

#include "platform/widgets/MDIChildWnd.h"

#include "resources/CommandIds.h"

#include <QWidget>

CWidgetView::CWidgetView(QWidget* self) : m_pWidget(self) {
    MapCommand(ID_FILE_PRINT, [this] { OnFilePrint(); });
    MapCommand(ID_FILE_PRINT_DIRECT, [this] { OnFilePrintDirect(); });
    MapCommand(ID_FILE_PRINT_PREVIEW, [this] { OnFilePrintPreview(); });
}

CMDIChildWnd* CWidgetView::GetParentFrame() const {
    // Starts at the parent, so widgets lying between view and frame are passed over.
    for (QWidget* w = m_pWidget ? m_pWidget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* frame = qobject_cast<CMDIChildWnd*>(w)) return frame;
    return nullptr;
}

void CWidgetView::ActivateFrame() {
    if (CMDIChildWnd* frame = GetParentFrame())
        frame->ActivateFrame();
    else if (m_pWidget)
        m_pWidget->setFocus();
}

void CWidgetView::DestroyFrame() {
    CView::DestroyFrame();
    // Deletion of a bare widget waits for the event loop, so code still running in it can return
    // first.
    if (CMDIChildWnd* frame = GetParentFrame())
        frame->DestroyFrame();
    else if (m_pWidget)
        m_pWidget->deleteLater();
}

void CWidgetView::OnTitleChanged() {
    if (CMDIChildWnd* frame = GetParentFrame()) frame->OnUpdateFrameTitle();
}
