/*
 * Builds documents of one type and keeps the list of those that are open. Opening runs in a fixed
 * order: factory, registration, frame, contents, path or title, then the first view update; a
 * failure after registration goes through DestroyDocument, so nothing half-made stays listed. The
 * list and each document's back pointer are changed together in AddDocument and RemoveDocument.
 */
#include "platform/DocTemplate.h"

#include "platform/Document.h"

#include <QFileInfo>
#include <algorithm>

namespace {

QString comparablePath(const QString& path) {
    const QFileInfo info(path);
    // The canonical path resolves symbolic links, so two routes to one file compare equal; it is
    // empty for a missing file, hence the absolute path there.
    QString p = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
#ifdef Q_OS_WIN
    p = p.toLower();
#endif
    return p;
}

} // namespace

CDocTemplate::CDocTemplate(unsigned resourceId, const QString& docStrings, DocumentFactory createDocument)
    : m_nResourceId(resourceId), m_strDocStrings(docStrings), m_createDocument(std::move(createDocument)) {}

CDocTemplate::~CDocTemplate() {
    // A copy, since DestroyDocument erases from m_docs. The documents are deleted whatever their
    // m_bAutoDelete says, and without a question about saving.
    const std::vector<CDocument*> docs = m_docs;
    for (CDocument* doc : docs)
        DestroyDocument(doc);
}

QString CDocTemplate::GetDocString(DocStringIndex index) const {
    // Fields count from 0, so in "\nQuor\n..." windowTitle is empty and docName is "Quor"; a field
    // past the end gives an empty string.
    return m_strDocStrings.section(QLatin1Char('\n'), int(index), int(index));
}

QString CDocTemplate::GetFilterString() const {
    const QString name = GetDocString(filterName);
    const QString ext = GetDocString(filterExt);
    if (name.isEmpty() || ext.isEmpty()) return QString();
    return name + QLatin1Char('|') + QLatin1Char('*') + ext + QLatin1Char('|');
}

QString CDocTemplate::GetDefaultExtension() const {
    QString ext = GetDocString(filterExt);
    if (ext.startsWith(QLatin1Char('.'))) ext.remove(0, 1);
    return ext;
}

CDocument* CDocTemplate::FindDocument(const QString& path) const {
    if (path.isEmpty()) return nullptr;
    const QString wanted = comparablePath(path);
    for (CDocument* doc : m_docs)
        if (!doc->GetPathName().isEmpty() && comparablePath(doc->GetPathName()) == wanted) return doc;
    return nullptr;
}

CDocument* CDocTemplate::OpenDocumentFile(const QString& path, bool makeVisible) {
    CDocument* doc = m_createDocument ? m_createDocument() : nullptr;
    if (!doc) return nullptr;
    // Registered before the frame is made, so the document already knows its template there and
    // SetPathName can later reach the recent-file list.
    AddDocument(doc);
    if (!CreateFrame(doc)) {
        DestroyDocument(doc);
        return nullptr;
    }
    if (path.isEmpty()) {
        SetDefaultTitle(doc);
        if (!doc->OnNewDocument()) {
            DestroyDocument(doc);
            return nullptr;
        }
        // Counted only after success: a failed New leaves its number for the next one.
        ++m_nUntitledCount;
    } else {
        if (!doc->OnOpenDocument(path)) {
            DestroyDocument(doc);
            return nullptr;
        }
        // Set only after a successful read, so a file that fails to open does not enter the recent
        // files.
        doc->SetPathName(path);
    }
    InitialUpdateFrame(doc, makeVisible);
    return doc;
}

void CDocTemplate::InitialUpdateFrame(CDocument* doc, bool makeVisible) {
    const std::vector<CView*> views = doc->GetViews();
    for (CView* view : views)
        view->OnInitialUpdate();
    if (makeVisible && !doc->GetViews().empty()) doc->GetViews().front()->ActivateFrame();
}

void CDocTemplate::SetDefaultTitle(CDocument* doc) {
    QString title = GetDocString(docName);
    title = title.isEmpty() ? QStringLiteral("Naamloos") : title + QString::number(m_nUntitledCount + 1);
    doc->SetTitle(title);
}

void CDocTemplate::AddDocument(CDocument* doc) {
    if (doc->m_pDocTemplate == this) return;
    // Leaving the old template first keeps a document in one list at a time.
    if (doc->m_pDocTemplate) doc->m_pDocTemplate->RemoveDocument(doc);
    m_docs.push_back(doc);
    doc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* doc) {
    const auto it = std::find(m_docs.begin(), m_docs.end(), doc);
    if (it != m_docs.end()) m_docs.erase(it);
    if (doc->m_pDocTemplate == this) doc->m_pDocTemplate = nullptr;
}

void CDocTemplate::DestroyDocument(CDocument* doc) {
    const std::vector<CView*> views = doc->GetViews();
    for (CView* view : views)
        view->DestroyFrame();
    // RemoveDocument also clears the back pointer, so the destructor does not come back to this
    // template.
    RemoveDocument(doc);
    delete doc;
}
