#include "shell/CChildFrame.h"

#include "resources/Bitmaps.h"

#include <QIcon>
#include <QTimer>

CChildFrame::CChildFrame(QWidget* parent) : CMDIChildWnd(parent) {
    InitBitmapResources();
    setWindowIcon(QIcon(IconPath(16)));
}

void CChildFrame::showEvent(QShowEvent* e) {
    CMDIChildWnd::showEvent(e);
    if (m_bFirstShow) {
        m_bFirstShow = false;
        showMaximized();
    }
}
