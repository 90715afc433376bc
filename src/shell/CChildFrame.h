#pragma once

#include "platform/widgets/MDIChildWnd.h"

// The frame of a competition's match sheet: every one opens maximized.
class CChildFrame : public CMDIChildWnd {
    Q_OBJECT
public:
    explicit CChildFrame(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void placeLikeANewWindow();

    bool m_bFirstShow = true;
};
