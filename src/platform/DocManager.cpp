/*
 * Routes New, Open, recent-file and closing requests to the document templates it owns. An open
 * request first looks for a document already open under that path; otherwise a template chosen by
 * extension builds one. The recent-file list lives here, and templates receive its address, so
 * documents can add their paths to it.
 */
#include "platform/DocManager.h"

#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/FileDialog.h"
#include "resources/StringTable.h"
#include "resources/StringTable.h"

#include <QFileInfo>

CDocManager::CDocManager() = default;

CDocManager::~CDocManager() = default;

void CDocManager::AddDocTemplate(CDocTemplate* docTemplate) {
    docTemplate->SetRecentFileList(&m_recent);
    m_templates.emplace_back(docTemplate);
}

void CDocManager::LoadStdProfileSettings(int recentFileCount) {
    // Assigned in place: the templates hold the address of m_recent, which stays the same.
    m_recent = CRecentFileList(recentFileCount);
    m_recent.ReadList();
}

CDocument* CDocManager::OnFileNew() {
    if (m_templates.empty()) return nullptr;
    return m_templates.front()->OpenDocumentFile(QString());
}

CDocument* CDocManager::OnFileOpen() {
    FileDialogRequest request;
    request.open = true;
    request.title = LoadResString(IDS_OPENFILE);
    request.flags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST;
    for (const auto& t : m_templates)
        request.filter += t->GetFilterString();
    // Each template part ends in one bar, so "Quorbestanden (*.qor)|*.qor|" can be followed
    // directly by this entry; the double bar ends the list.
    request.filter += LoadResString(IDS_ALLFILTER) + QStringLiteral("|*.*||");
    QString path;
    if (!QuorFileDialog(request, path)) return nullptr;
    return OpenDocumentFile(path);
}

CDocument* CDocManager::OpenDocumentFile(const QString& path) {
    if (path.isEmpty() || m_templates.empty()) return nullptr;
    for (const auto& t : m_templates) {
        if (CDocument* open = t->FindDocument(path)) {
            if (!open->GetViews().empty()) open->GetViews().front()->ActivateFrame();
            return open;
        }
    }
    // The template whose extension the file has, else the first.
    CDocTemplate* chosen = m_templates.front().get();
    // Only the last extension, without its dot: "brief.oud.QOR" gives "QOR", which matches "qor"
    // below.
    const QString suffix = QFileInfo(path).suffix();
    for (const auto& t : m_templates)
        if (t->GetDefaultExtension().compare(suffix, Qt::CaseInsensitive) == 0) {
            chosen = t.get();
            break;
        }
    return chosen->OpenDocumentFile(path);
}

CDocument* CDocManager::OpenRecentFile(int index) {
    // Copied, because opening may change the list before the path is needed for Remove.
    const QString path = m_recent.at(index);
    if (path.isEmpty()) return nullptr;
    CDocument* doc = OpenDocumentFile(path);
    if (!doc) m_recent.Remove(path);
    return doc;
}

std::vector<CDocument*> CDocManager::GetDocuments() const {
    std::vector<CDocument*> docs;
    for (const auto& t : m_templates)
        docs.insert(docs.end(), t->GetDocuments().begin(), t->GetDocuments().end());
    return docs;
}

bool CDocManager::SaveAllModified() {
    for (CDocument* doc : GetDocuments())
        if (!doc->SaveModified()) return false;
    return true;
}

void CDocManager::CloseAllDocuments() {
    // GetDocuments returned a copy, so documents can leave their template's list during this loop.
    for (CDocument* doc : GetDocuments())
        doc->OnCloseDocument();
}
