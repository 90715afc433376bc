#pragma once

#include "platform/View.h"

class QWidget;
class CMDIChildWnd;

// A view that is a widget in a child frame. A concrete view derives from its widget class first and
// from this second, and passes itself: class CZudView : public QScrollArea, public CWidgetView.
class CWidgetView : public CView {
public:
    explicit CWidgetView(QWidget* self) : m_pWidget(self) {}

    QWidget* GetWidget() const { return m_pWidget; }
    // The child frame that holds the view, or null.
    CMDIChildWnd* GetParentFrame() const;

    void ActivateFrame() override;
    // Leaves the document at once; the frame (and with it the view) is deleted later.
    void DestroyFrame() override;
    void OnTitleChanged() override;

private:
    QWidget* m_pWidget;
};
