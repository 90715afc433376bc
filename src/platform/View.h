#pragma once

#include "platform/CmdTarget.h"

class CDocument;

// What a document calls on its views. The widgets layer's view widgets implement it; tests use a
// small view of their own. A view joins its document with CDocument::AddView and leaves it when
// it is destroyed.
class CView : public CCmdTarget {
public:
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }

    // The document's contents changed (CDocument::UpdateAllViews); sender is the view that caused it.
    virtual void OnUpdate(CView* sender, long hint) {}
    // Once after the view and its document are complete (new or opened).
    virtual void OnInitialUpdate() { OnUpdate(nullptr, 0); }
    // The document's title changed.
    virtual void OnTitleChanged() {}
    // Bring the view's frame to the front and give it the focus.
    virtual void ActivateFrame() {}
    // The document closes: the view's frame goes away. The view must not use its document after
    // this returns; the default only leaves the document.
    virtual void DestroyFrame();

private:
    friend class CDocument;
    CDocument* m_pDocument = nullptr;
};
