/*
 * Whether its frame is closed or it is destroyed, a view leaves the document it still has.
 */
#include "platform/View.h"

#include "platform/Document.h"

CView::~CView() {
    if (m_pDocument) m_pDocument->RemoveView(this);
}

void CView::DestroyFrame() {
    if (m_pDocument) m_pDocument->RemoveView(this);
}
