#pragma once

#include <QDialog>
#include <QImage>
#include <memory>

class DialogLayout;

// The about box (template 133): the splash picture on a button that covers the whole box; a
// click on it or Enter closes the box, Esc cancels it.
class CStartupDlg : public QDialog {
    Q_OBJECT
public:
    explicit CStartupDlg(QWidget* parent = nullptr);
    ~CStartupDlg() override;

    void SetAboutMode() { m_nAbout = 1; }
    void OnInitDialog();
    int exec() override;

    DialogLayout& Layout() const { return *m_layout; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    int m_nAbout = 0;
    QImage m_bitmap; // as stored: painted from, never converted
    std::unique_ptr<DialogLayout> m_layout;
};
