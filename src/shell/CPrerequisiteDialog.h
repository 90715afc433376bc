#pragma once

#include <QDialog>
#include <memory>

class CHyperLink;
class DialogLayout;

// The notices that end a start-up whose prerequisites are missing: a text, a link to the update
// (control 1036) and the button that ends the program.
class CPrerequisiteDialog : public QDialog {
    Q_OBJECT
public:
    ~CPrerequisiteDialog() override;
    CHyperLink* Link() const { return m_link; }

protected:
    CPrerequisiteDialog(unsigned templateId, const char* url, QWidget* parent);
    void DoDataExchange();

private:
    std::unique_ptr<DialogLayout> m_layout;
    CHyperLink* m_link = nullptr;
    const char* m_url;
};

// The database engine is missing or too old (template 9).
class CDAODialog : public CPrerequisiteDialog {
    Q_OBJECT
public:
    explicit CDAODialog(QWidget* parent = nullptr);
};

// The widget library is too old (template 164).
class CComDllDialog : public CPrerequisiteDialog {
    Q_OBJECT
public:
    explicit CComDllDialog(QWidget* parent = nullptr);
};
