#pragma once

#include "platform/CmdTarget.h"
#include "platform/View.h"

#include <QString>
#include <vector>

class CDocTemplate;

// A document with its path, title, modified flag and views. A derived document reads and writes
// its file through LoadFile and SaveFile; the base shows their errors as the framework's messages
// (exclamation icon) and keeps the document as it was when a save fails.
//
// Commands it handles: Close (57602), Save (57603), Save As (57604).
class CDocument : public CCmdTarget {
public:
    CDocument();
    ~CDocument() override; // leaves its template; views still attached lose their document

    const QString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const QString& title);
    const QString& GetPathName() const { return m_strPathName; }
    // Sets the path (made absolute) and the title (the file name); adds it to the recent files.
    virtual void SetPathName(const QString& path, bool addToRecentFiles = true);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    virtual bool IsModified() { return m_bModified; }
    void SetModifiedFlag(bool modified = true) { m_bModified = modified; }

    void AddView(CView* view);
    void RemoveView(CView* view);
    const std::vector<CView*>& GetViews() const { return m_views; }
    // OnUpdate of every view but the sender.
    void UpdateAllViews(CView* sender, long hint = 0);

    // A new, empty document: DeleteContents, no path, not modified.
    virtual bool OnNewDocument();
    // Reads the file through LoadFile; on failure shows the error and returns false. What is not a
    // regular file (a folder, a device, a named pipe, which would block the read) is refused at
    // once, as a file that cannot be read.
    virtual bool OnOpenDocument(const QString& path);
    // Writes the file through SaveFile; on failure shows the error and returns false (the document
    // keeps its contents, path and modified flag).
    virtual bool OnSaveDocument(const QString& path);
    // Closes the document: the views' frames go, then the contents, then (m_bAutoDelete) the
    // document itself. Nothing may use the document after this returns.
    virtual void OnCloseDocument();
    // Asked before the document closes: true when it may close. The base asks to save while the
    // modified flag is set.
    virtual bool SaveModified();
    virtual void DeleteContents() {}

    // Saves under path, or asks for a name when path is empty (Save As). replace: the document
    // takes the new name. False when cancelled or failed.
    bool DoSave(const QString& path, bool replace = true);
    // Save: under the document's path, or Save As when it has none or the file is read-only
    // (IsReadOnlyFile).
    bool DoFileSave();

    // Close command: SaveModified, then OnCloseDocument.
    void OnFileClose();

    bool m_bAutoDelete = true;

protected:
    // The save question "Wilt u wijzigingen opslaan naar %1?" with Yes, No, Cancel: Yes saves
    // (true when the save succeeded), No gives true, Cancel false.
    bool PromptSaveModified();

    // The file itself. Return 0 on success or the string-table number of the message to show
    // (for instance IDS_FAILED_TO_OPEN_DOC, IDS_FAILED_TO_SAVE_DOC); a failed save may give the
    // reason (the system's text), which the message shows below the file's name.
    virtual unsigned LoadFile(const QString& path) = 0;
    virtual unsigned SaveFile(const QString& path, QString& reason) = 0;

    // Shows a file error (string number) with the exclamation icon; a number without a text
    // shows the general open or save error. A failed save names its file (path) and the reason.
    virtual void ReportFileError(unsigned messageId, bool saving, const QString& path = QString(),
                                 const QString& reason = QString());

private:
    friend class CDocTemplate;
    CDocTemplate* m_pDocTemplate = nullptr;
    QString m_strTitle;
    QString m_strPathName;
    bool m_bModified = false;
    std::vector<CView*> m_views;
};
