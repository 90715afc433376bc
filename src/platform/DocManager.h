#pragma once

#include "platform/RecentFileList.h"

#include <QString>
#include <memory>
#include <vector>

class CDocTemplate;
class CDocument;

// The document handling of the application: its templates, New, Open (file dialog, recent files,
// a file that is already open comes to the front), saving everything before the end, closing all.
class CDocManager {
public:
    CDocManager();
    ~CDocManager();

    // Takes ownership. The first template is the one New uses.
    void AddDocTemplate(CDocTemplate* docTemplate);
    const std::vector<std::unique_ptr<CDocTemplate>>& GetTemplates() const { return m_templates; }

    CRecentFileList& RecentFiles() { return m_recent; }
    // Reads the recent-file list of the given size from the profile.
    void LoadStdProfileSettings(int recentFileCount = 4);

    // New: a new document of the first template.
    CDocument* OnFileNew();
    // Open: the file dialog with the templates' filters; null when cancelled or failed.
    CDocument* OnFileOpen();
    // A file already open comes to the front and is returned; otherwise it is opened.
    // On success the path is added to the recent files.
    CDocument* OpenDocumentFile(const QString& path);
    // The recent-file entry index (0 = the first); an entry that cannot be opened leaves the list.
    CDocument* OpenRecentFile(int index);

    std::vector<CDocument*> GetDocuments() const;
    // Asks every document to save (SaveModified); false as soon as one says no.
    bool SaveAllModified();
    // Closes every document without asking.
    void CloseAllDocuments();

private:
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
    CRecentFileList m_recent;
};
