#pragma once

#include <QDialog>
#include <vector>

class CMainToolBar;
class QListWidget;

// Rearranges the main toolbar: buttons move between the available list and the toolbar, up and
// down, and back to the initial layout. Every change shows on the toolbar at once.
class ToolbarCustomizeDlg : public QDialog {
    Q_OBJECT
public:
    explicit ToolbarCustomizeDlg(CMainToolBar* toolBar, QWidget* parent = nullptr);

    QListWidget* Available() const { return m_pAvailable; }
    QListWidget* Current() const { return m_pCurrent; }
    void AddSelected();
    void RemoveSelected();
    void MoveSelected(int delta);
    void Reset();

private:
    void fill();
    void apply(const std::vector<int>& layout, int select);

    CMainToolBar* m_pToolBar;
    QListWidget* m_pAvailable;
    QListWidget* m_pCurrent;
};
