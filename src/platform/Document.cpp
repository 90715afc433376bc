/*
 * Carries a document from new or open through save to close. Close, Save and Save As are commands;
 * both saves end in DoSave, which settles the name, lets OnSaveDocument write through the derived
 * SaveFile, and takes over the new path only after success. Loading and saving report failures
 * through ReportFileError. A view and its document point at each other, so both sides are changed
 * together. Closing may delete the object, which makes it the last step of any path that reaches
 * it.
 */
#include "platform/Document.h"

#include "platform/CompoundFileLibrary.h"
#include "platform/DocTemplate.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/RecentFileList.h"
#include "platform/SaveWhole.h"
#include "resources/CommandIds.h"
#include "resources/StringTable.h"
#include "resources/StringTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

CDocument::CDocument() {
    MapCommand(ID_FILE_CLOSE, [this] { OnFileClose(); });
    MapCommand(ID_FILE_SAVE, [this] { DoFileSave(); });
    // The empty path makes DoSave ask for a name even when the document already has one.
    MapCommand(ID_FILE_SAVE_AS, [this] { DoSave(QString()); });
}

CDocument::~CDocument() {
    for (CView* view : m_views)
        view->m_pDocument = nullptr;
    // The template lists its documents as plain pointers, so a document deleted without
    // OnCloseDocument must also leave that list.
    if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(const QString& title) {
    m_strTitle = title;
    // The loop runs over a copy, so it stays valid if a view attaches or detaches while it handles
    // the call. UpdateAllViews does the same.
    const std::vector<CView*> views = m_views;
    for (CView* view : views)
        view->OnTitleChanged();
}

void CDocument::SetPathName(const QString& path, bool addToRecentFiles) {
    const QFileInfo info(path);
    // An absolute path keeps a later Save on the same file even if the working directory changes.
    m_strPathName = info.absoluteFilePath();
    SetTitle(info.fileName());
    if (addToRecentFiles && m_pDocTemplate && m_pDocTemplate->GetRecentFileList())
        m_pDocTemplate->GetRecentFileList()->Add(m_strPathName);
}

void CDocument::AddView(CView* view) {
    // Adding a view twice changes nothing, so it is listed once.
    if (!view || view->m_pDocument == this) return;
    // The view leaves its old document first. Otherwise that document would keep it listed and
    // clear its pointer to the new one when destroyed.
    if (view->m_pDocument) view->m_pDocument->RemoveView(view);
    m_views.push_back(view);
    view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view) {
    const auto it = std::find(m_views.begin(), m_views.end(), view);
    if (it == m_views.end()) return;
    m_views.erase(it);
    view->m_pDocument = nullptr;
}

void CDocument::UpdateAllViews(CView* sender, long hint) {
    const std::vector<CView*> views = m_views;
    for (CView* view : views)
        if (view != sender) view->OnUpdate(sender, hint);
}

bool CDocument::OnNewDocument() {
    DeleteContents();
    m_strPathName.clear();
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnOpenDocument(const QString& path) {
    // Asked of the file's entry, which does not block as opening a named pipe would.
    if (!QFileInfo(path).isFile()) {
        ReportFileError(IDS_FAILED_TO_OPEN_DOC, false);
        return false;
    }
    // A path refused above leaves the present contents alone. From here they are gone, so a
    // failing LoadFile ends with an empty, unmodified document.
    DeleteContents();
    SetModifiedFlag(true); // dirty while it is being read
    const unsigned error = LoadFile(path);
    if (error != 0) {
        ReportFileError(error, false);
        DeleteContents();
        SetModifiedFlag(false);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnSaveDocument(const QString& path) {
    QString reason;
    const unsigned error = SaveFile(path, reason);
    if (error != 0) {
        ReportFileError(error, true, path, reason);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

void CDocument::OnCloseDocument() {
    // Destroying a frame may take its views out of m_views, hence the copy. The second loop then
    // handles just the views still listed.
    const std::vector<CView*> views = m_views;
    for (CView* view : views)
        view->DestroyFrame();
    for (CView* view : m_views) // views that kept their document
        view->m_pDocument = nullptr;
    m_views.clear();
    DeleteContents();
    if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);
    if (m_bAutoDelete) delete this;
}

bool CDocument::SaveModified() {
    if (!IsModified()) return true;
    return PromptSaveModified();
}

bool CDocument::PromptSaveModified() {
    const QString prompt = LoadResString(IDS_ASK_TO_SAVE).arg(m_strTitle);
    switch (QuorMessageBox(prompt, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
        // A failed save or a cancelled Save As gives false here, so the document stays open.
        return DoFileSave();
    case IDNO:
        return true;
    default:
        return false;
    }
}

bool CDocument::DoSave(const QString& path, bool replace) {
    QString newName = path;
    if (newName.isEmpty()) {
        FileDialogRequest request;
        request.open = false;
        request.title = LoadResString(IDS_SAVEFILE);
        request.flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT;
        request.fileName = m_strPathName;
        if (m_pDocTemplate) {
            // The template's part ends in one '|'; the second one forms the "||" that closes the
            // filter.
            request.filter = m_pDocTemplate->GetFilterString() + QLatin1Char('|');
            request.defaultExt = m_pDocTemplate->GetDefaultExtension();
        }
        // A document without a path proposes its title as file name. With the extension "qor",
        // "Plan 3/4" becomes "Plan 3_4" and then "Plan 3_4.qor".
        if (request.fileName.isEmpty()) {
            QString name = m_strTitle;
            static const QString invalid = QStringLiteral("#%;/\\:*?\"<>|");
            for (QChar& c : name)
                if (invalid.contains(c)) c = QLatin1Char('_');
            if (!request.defaultExt.isEmpty() && QFileInfo(name).suffix().isEmpty())
                name += QLatin1Char('.') + request.defaultExt;
            request.fileName = name;
        }
        if (!QuorFileDialog(request, newName)) return false;
    }
    // Must be asked before saving, since the save itself may create the file. A file that was
    // there before is not removed on failure.
    const bool existed = QFileInfo::exists(newName);
    if (!OnSaveDocument(newName)) {
        // A file made only for this save does not stay behind.
        if (!existed) QFile::remove(newName);
        return false;
    }
    if (replace) SetPathName(newName);
    return true;
}

bool CDocument::DoFileSave() {
    if (m_strPathName.isEmpty() || IsReadOnlyFile(m_strPathName)) return DoSave(QString());
    return DoSave(m_strPathName);
}

void CDocument::OnFileClose() {
    if (!SaveModified()) return;
    // The document may be deleted when this returns, so no statement may follow.
    OnCloseDocument();
}

void CDocument::ReportFileError(unsigned messageId, bool saving, const QString& path, const QString& reason) {
    QString text = LoadResString(messageId);
    if (text.isEmpty()) text = LoadResString(saving ? IDS_FAILED_TO_SAVE_DOC : IDS_FAILED_TO_OPEN_DOC);
    if (saving && !path.isEmpty()) {
        text += QStringLiteral("\n\n") + QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
        if (!reason.isEmpty()) text += QLatin1Char('\n') + reason;
    }
    // A library that files need and that could not be opened is named, with the reason.
    const QString library = CompoundFileLibraryError();
    if (!library.isEmpty()) text += QLatin1Char('\n') + library;
    QuorMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}
