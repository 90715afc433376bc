#pragma once

#include "competition/DocumentWindows.h"
#include "matchsheet/CErgEdit.h"
#include "platform/widgets/WindowPositionStore.h"

#include <QDialog>
#include <QFont>
#include <QPointer>
#include <QString>

class CDateEdit;
class CZudView;
class QComboBox;
class QLabel;
class QLineEdit;

// The one score dialog of the application (g_pErgDialog): a modeless window in which one
// participant's details and shots are edited on a copy. OK writes them into the competition record
// and the sheet, Cancel drops them; both close the live shot picture and the dialog, which then
// deletes itself. The match sheet's score button opens it and turns it to other rows.
class CErgDialog : public QDialog, public IScoreDialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 131,
        IDC_STATUS = 1009,
        IDC_NUMBER = 1012,
        IDC_NAME = 1014,
        IDC_BIRTH_DATE = 1016,
        IDC_LAST_TARGET = 1017,
        IDC_FIRST_TARGET = 1018,
        IDC_LICENCE = 1023,
        IDC_GRID = 0xFFFF,
    };

    CErgDialog();
    ~CErgDialog() override;

    // Builds the window on template 131 with view as the sheet it belongs to, shows it and becomes
    // the open score dialog (g_pErgDialog); false when the template is missing. The opener sets
    // m_nShotCount and the texts before.
    bool Create(CZudView* view);
    // The open score dialog when it is this dialog class, else null.
    static CErgDialog* Open();
    // From now on the dialog belongs to view's sheet and competition (m_pView, g_pErgDialogDoc).
    void BelongTo(CZudView* view);
    // The sheet leaves its competition (its window closes or goes). When the dialog belongs to it,
    // the dialog goes on with what it holds on another sheet of the competition; when there is none
    // it closes as it does when the competition closes, writing nothing.
    void SheetLeaves(CZudView* view);
    // The dialog belongs to the window of the sheet it edits, so that it outlives the sheet it was
    // turned away from (in the program both stand in the main window): moved into that window,
    // where it stands.
    void StandInWindowOf(CZudView* view);
    // Turned to a participant of a competition with another shot count: the grid, its place and
    // the window's size follow, so that every shot of that competition can be seen and typed.
    void SetShotCount(int shotCount);

    // Members into the controls (false) or the controls into the members (true).
    void UpdateData(bool saveAndValidate);
    void SetDlgItemText(int id, const QString& text);

    void OnOK();
    void OnCancelButton();
    void OnCancel() override;
    int GetSlot() const override { return m_nSlot; }
    const CErgebnis* GetGridResult() const override { return &m_Grid->m_Result; }
    ICompetitionView* GetView() const override;
    bool HoldsUntakenEdits() const override;

    // A scoring-machine transfer.
    void GridToResult(CErgebnis& result) const override { result.AssignKeepingCount(m_Grid->m_Result); }
    void ResultToGrid(const CErgebnis& result) override {
        m_Grid->m_Result.AssignKeepingCount(result);
        m_Grid->Refresh();
    }
    bool AddShot(const CSchuss& shot) override { return m_Grid->AddShot(shot); }

    // The keyboard.
    QWidget* GridWindow() const override { return m_Grid; }
    bool HandleChar(unsigned ch, unsigned repeat, unsigned flags) override {
        return m_Grid->HandleChar(ch, repeat, flags);
    }
    bool HandleKeyDown(unsigned key, unsigned repeat, unsigned flags) override {
        return m_Grid->HandleKeyDown(key, repeat, flags);
    }

    CErgEdit* m_Grid;
    WindowPositionStore m_PositionStore;
    int m_nSlot = 0;
    QPointer<CZudView> m_pView;
    int m_nSmallLineHeight = 0;
    int m_nSmallCharWidth = 0;
    QFont m_SmallFont;
    int m_nLargeLineHeight = 0;
    int m_nLargeCharWidth = 0;
    QFont m_LargeFont;
    int m_nShotCount = 20;
    CDateEdit* m_DateEdit = nullptr;
    QString m_strNumber;
    QString m_strName;
    QString m_strFirstTarget;
    QString m_strLastTarget;
    int m_nStatus = -1;
    QString m_strLicenceNumber;

    // The dialog's fixed client size for a shot count and the two fonts' metrics.
    static QSize FixedSize(int shotCount, int smallCharWidth, int smallLineHeight, int largeLineHeight);
    // The grid's rectangle in the dialog for a shot count and the large font's metrics.
    static QRect GridRect(int shotCount, int largeCharWidth, int largeLineHeight);

public slots:
    // The dialog's own ends: button 1 and Enter, button 2, Escape and the close box.
    void accept() override { OnOK(); }
    void reject() override { OnCancelButton(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void onCreate();
    void onInitDialog();
    // The fixed size for m_nShotCount, at least what the fields and the grid need.
    QSize windowSize() const;
    void fitNameBeforeGrid();
    void destroyWindow();
    void postNcDestroy();

    QComboBox* m_cbStatus = nullptr;
    QLabel* m_stNumber = nullptr;
    QLabel* m_stName = nullptr;
    QLineEdit* m_edFirstTarget = nullptr;
    QLineEdit* m_edLastTarget = nullptr;
    QLineEdit* m_edLicence = nullptr;
    QSize m_FieldsSize; // what the template's laid-out fields need
    QRect m_NameRect;   // the name's place in the template
    bool m_bDestroyed = false;
};
