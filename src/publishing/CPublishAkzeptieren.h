#pragma once

#include <QDialog>
#include <memory>

class DialogLayout;

// The online service's notice (template 198): "Accepteren" or "Niet accepteren", and the box
// "Niet meer aangeven" that, ticked on acceptance, keeps the notice from showing again.
class CPublishAkzeptieren : public QDialog {
    Q_OBJECT
public:
    enum : int { IDD = 198, IDC_TEXT = 1172, IDC_DONT_SHOW_AGAIN = 1037, kNoticeType = 200, kNoticeId = 203 };

    explicit CPublishAkzeptieren(QWidget* parent = nullptr);
    ~CPublishAkzeptieren() override;

    // The box takes the member, then the notice text goes into the edit.
    bool OnInitDialog();
    void DoDataExchange(bool save);
    // OnInitDialog, then modal; IDOK for "Accepteren", IDCANCEL otherwise.
    int DoModal();
    QWidget* Item(int id) const;

    // The notice text of the program's resources.
    static QString NoticeText();

    bool m_bDontShowAgain = false;

public slots:
    void accept() override;

private:
    std::unique_ptr<DialogLayout> m_layout;
};

class CZudDoc;

// Command 40104 of a competition whose sheet edits are already in its record: the notice (unless
// accepted for good), then the publish dialog with the match sheet's duel wins.
void RunPublishCommand(CZudDoc* doc);
// Makes the competition's publish command run the above.
void InstallPublishing();
