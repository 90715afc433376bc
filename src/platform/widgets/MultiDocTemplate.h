#pragma once

#include "platform/DocTemplate.h"

#include <functional>

class CMDIChildWnd;
class CWidgetView;

// A document type whose documents each get a child frame with one view in the main window
// (AfxGetApp()->m_pMainWnd).
class CMultiDocTemplate : public CDocTemplate {
public:
    using FrameFactory = std::function<CMDIChildWnd*()>;
    using ViewFactory = std::function<CWidgetView*(CDocument*)>;

    // An empty frame factory makes plain CMDIChildWnd frames.
    CMultiDocTemplate(unsigned resourceId, const QString& docStrings, DocumentFactory createDocument,
                      FrameFactory createFrame, ViewFactory createView);

protected:
    bool CreateFrame(CDocument* doc) override;

private:
    FrameFactory m_createFrame;
    ViewFactory m_createView;
};
