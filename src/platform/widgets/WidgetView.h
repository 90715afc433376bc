#pragma once

#include "platform/View.h"

class CMDIChildWnd;
class CPrintInfo;
class DeviceContext;
class QWidget;

// A view that is a widget in a child frame. A concrete view derives from its widget class first and
// from this second, and passes itself: class CZudView : public QScrollArea, public CWidgetView.
class CWidgetView : public CView {
public:
    // Maps the framework's print commands (57607 print, 57608 print direct, 57609 print preview).
    explicit CWidgetView(QWidget* self);

    QWidget* GetWidget() const { return m_pWidget; }
    // The child frame that holds the view, or null.
    CMDIChildWnd* GetParentFrame() const;

    void ActivateFrame() override;
    // Leaves the document at once; the frame (and with it the view) is deleted later.
    void DestroyFrame() override;
    void OnTitleChanged() override;

    // Printing, as the framework runs a job: OnPreparePrinting (false ends the job), then with the
    // printer's device context OnBeginPrinting, OnPrint once per page from the first to the last page
    // (page 1 only when OnBeginPrinting set no last page) and OnEndPrinting.
    virtual bool OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }
    virtual void OnBeginPrinting(DeviceContext* pDC, CPrintInfo* pInfo) {}
    virtual void OnPrint(DeviceContext* pDC, CPrintInfo* pInfo) {}
    virtual void OnEndPrinting(DeviceContext* pDC, CPrintInfo* pInfo) {}
    // The print dialog for a print; the session's printer without a dialog for preview and direct
    // print. False when the dialog was cancelled.
    bool DoPreparePrinting(CPrintInfo* pInfo);

    void OnFilePrint();
    // True when the job was printed (the command line's print reports a failure in its exit code).
    bool OnFilePrintDirect();
    void OnFilePrintPreview();

private:
    QWidget* m_pWidget;
};
