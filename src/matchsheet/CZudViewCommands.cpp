// The sheet's own commands: the clipboard on the focused edit, the export.
#include "matchsheet/CZudView.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>

namespace {

QLineEdit* focusedEdit() {
    return qobject_cast<QLineEdit*>(QApplication::focusWidget());
}

// The command goes to whatever has the focus; the update rules keep it disabled unless that is an edit.
void sendToFocus(const char* slot) {
    if (QWidget* w = QApplication::focusWidget()) QMetaObject::invokeMethod(w, slot);
}

} // namespace

void CZudView::OnEditCopy() {
    sendToFocus("copy");
}

void CZudView::OnEditCut() {
    sendToFocus("cut");
}

void CZudView::OnEditPaste() {
    sendToFocus("paste");
}

void CZudView::OnUpdateEditCopyCut(CCmdUI& cmdUI) {
    const QLineEdit* e = focusedEdit();
    cmdUI.Enable(e && e->hasSelectedText());
}

void CZudView::OnUpdateEditPaste(CCmdUI& cmdUI) {
    const QLineEdit* e = focusedEdit();
    const QMimeData* clip = QApplication::clipboard()->mimeData();
    cmdUI.Enable(e && !e->isReadOnly() && clip && clip->hasText());
}

SheetOutput CZudView::MakeSheetOutput() {
    SheetOutput out;
    out.data = GetDocument() ? &Data() : nullptr;
    out.homeWins = m_nHomeWins;
    out.visitorWins = m_nVisitorWins;
    out.sheetToData = [this] { SheetToData(); };
    return out;
}

void CZudView::OnExport() {
    if (!GetDocument()) return;
    ExportMatch(MakeSheetOutput());
}
