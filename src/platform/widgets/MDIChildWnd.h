#pragma once

#include "platform/CmdTarget.h"

#include <QMdiSubWindow>

class CDocument;
class CWidgetView;

// The child frame of one document's view in the main window's MDI area. Closing it asks the
// document (SaveModified) and closes the document when it was its last view.
class CMDIChildWnd : public QMdiSubWindow, public CCmdTarget {
    Q_OBJECT
public:
    explicit CMDIChildWnd(QWidget* parent = nullptr);
    ~CMDIChildWnd() override;

    // The view's widget becomes the frame's widget.
    void SetView(CWidgetView* view);
    CWidgetView* GetActiveView() const { return m_pView; }
    CDocument* GetActiveDocument() const;

    // Shows the frame, makes it the active child and gives its view the focus.
    virtual void ActivateFrame();
    // Hides the frame and deletes it later; its view has already left its document.
    void DestroyFrame();
    // The caption from the document's title.
    virtual void OnUpdateFrameTitle();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CWidgetView* m_pView = nullptr;
    bool m_bDestroying = false;
};
