#pragma once

#include <QDialog>

class QListWidget;
class QMdiArea;
class QPushButton;

// The list of the open windows of the main window: activate or close them.
class WindowListDlg : public QDialog {
    Q_OBJECT
public:
    explicit WindowListDlg(QMdiArea* area, QWidget* parent = nullptr);

    QListWidget* List() const { return m_pList; }
    void Activate();
    void CloseSelected();

private:
    void fill();

    QMdiArea* m_pArea;
    QListWidget* m_pList;
    QPushButton* m_pActivate;
    QPushButton* m_pClose;
};
