#pragma once

#include "competition/CSchuss.h"
#include "competition/DocumentWindows.h"

#include <QDialog>
#include <QFont>
#include <QString>
#include <array>
#include <memory>
#include <vector>

class CAwg;
class CMyEdit;
class CZudDoc;
class DialogLayout;
class QLabel;

// The shoot-off dialog (template 153): up to five shots per participant settle the tied pairings.
// It works on a copy of every slot's shoot-off shots; OK writes all of them into the record, Cancel
// writes nothing. While it runs, the document hands it the scoring machine's shots.
//
// Field f = 5 x slot + shot (slot 0..199, shot 0..4) has the control id 2000 + f.
class CStechen : public QDialog, public IShootOffDialog {
    Q_OBJECT
public:
    enum : int { kSlots = 200, kShots = 5, kFields = kSlots * kShots, kFirstFieldId = 2000 };

    explicit CStechen(QWidget* parent = nullptr);
    ~CStechen() override;

    // IShootOffDialog
    void SetDocument(CZudDoc* doc) override;
    bool IsPairingTied(int slot) const override;
    int DoModal() override;
    int ReceiveTransfer(const CAwg& transfer) override;

    // Whether the home (first) or visitor (second) participant of the slot's pairing wins the
    // shoot-off on the working shots: 1 or 0 (0 also while undecided).
    int ShootOffFirstWins(int slot) const;
    int ShootOffSecondWins(int slot) const;

    // A shoot-off text in tenths of a ring: "9" 90, "9.7" 97, "9.75" 97, ".5" 5, "" 0. A text with
    // more digits than a 32-bit value holds gives a value above the range (above 109).
    static int ParseShootOffText(const QString& text);

    // The field whose pairing the picture window shows, -1 for none.
    int PictureField() const { return m_nPictureField; }
    const CSchuss& WorkingShot(int field) const;
    CZudDoc* Document() const { return m_pDoc; }

    // The field's edit, null for a pairing that has no fields.
    CMyEdit* Field(int field) const;

protected:
    virtual bool OnInitDialog();
    void OnEditSetFocus(int id);
    void OnEditKillFocus(int id);
    void OnOK();
    void OnCancel();
    void OnDestroy();

    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int pairingWins(int slot, bool home) const;
    void restorePosition();
    void savePosition();
    void repaintPictureWindow();
    // The focused field's typed text taken into its working shot, as when it loses the focus.
    void commitFocusedField();
    static bool withTenths(int field) { return field % kShots >= 3; }

    std::unique_ptr<DialogLayout> m_layout;
    std::array<CMyEdit*, kFields> m_Edits{};
    // The fields in the order they were made: their tab and window order.
    std::vector<CMyEdit*> m_FieldOrder;
    std::array<QLabel*, kSlots> m_TotalLabels{};
    std::array<QLabel*, kSlots> m_NumberLabels{};
    std::array<QLabel*, kSlots> m_NameLabels{};
    std::array<CSchuss, kFields> m_Shots;
    int m_nFocusField = -1;
    QFont m_Font;
    CZudDoc* m_pDoc = nullptr;
    int m_nPictureField = -1;
    bool m_bPictureFollowsFocus = true;
    bool m_bInitialised = false;
    bool m_bEnding = false;
};

// Makes the document's shoot-off command open this dialog.
void InstallShootOffDialog();
