#pragma once

#include <QString>
#include <functional>
#include <vector>

class CDocument;
class CRecentFileList;

// A document type: its strings ("\nQuor\nQuor\nQuorbestanden (*.qor)\n.qor\nQuor.Bestand\nQuor Bestand"),
// its open documents, and how a document with its frame and view is made. The widgets layer's
// template adds the frames; a template of this class alone makes documents without frames.
class CDocTemplate {
public:
    enum DocStringIndex {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName,
    };
    using DocumentFactory = std::function<CDocument*()>;

    CDocTemplate(unsigned resourceId, const QString& docStrings, DocumentFactory createDocument);
    virtual ~CDocTemplate(); // closes nothing: documents still open are deleted

    unsigned GetResourceId() const { return m_nResourceId; }
    QString GetDocString(DocStringIndex index) const;
    // The filter part of this type for the file dialogs: "Quorbestanden (*.qor)|*.qor|".
    QString GetFilterString() const;
    // The extension without the dot ("qor").
    QString GetDefaultExtension() const;

    const std::vector<CDocument*>& GetDocuments() const { return m_docs; }
    // The open document whose file is path (compared as canonical paths), or null.
    CDocument* FindDocument(const QString& path) const;

    // A new document (path empty) or the file at path, with its frame and view. Null when the
    // document cannot be made or read; the error has been shown and nothing is left open.
    virtual CDocument* OpenDocumentFile(const QString& path, bool makeVisible = true);

    void SetRecentFileList(CRecentFileList* list) { m_pRecentFileList = list; }
    CRecentFileList* GetRecentFileList() const { return m_pRecentFileList; }

protected:
    // Frame and view of a new document. False: the document is destroyed.
    virtual bool CreateFrame(CDocument* doc) { return true; }
    // After a successful new or open: the views' OnInitialUpdate, then show and activate.
    virtual void InitialUpdateFrame(CDocument* doc, bool makeVisible);
    // Titles of new documents: the new-file name and a counter ("Quor1", "Quor2", ...).
    virtual void SetDefaultTitle(CDocument* doc);

private:
    friend class CDocument;
    void AddDocument(CDocument* doc);
    void RemoveDocument(CDocument* doc);
    void DestroyDocument(CDocument* doc);

    unsigned m_nResourceId;
    QString m_strDocStrings;
    DocumentFactory m_createDocument;
    std::vector<CDocument*> m_docs;
    int m_nUntitledCount = 0;
    CRecentFileList* m_pRecentFileList = nullptr;
};
