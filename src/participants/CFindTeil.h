#pragma once

#include <QDialog>
#include <memory>

class CComboTeil;
class DialogLayout;
class QLineEdit;

// The participant lookup: a pass number typed into the number field, or a participant found by
// part of his surname in the name field. Returns a pass number.
class CFindTeil : public QDialog {
    Q_OBJECT
public:
    explicit CFindTeil(QWidget* parent = nullptr);
    ~CFindTeil() override;

    void SetNumber(long number) { m_nNumber = number; }
    // After OK: the name field's chosen pass number when there is one, else the number field's.
    long GetNumber() const;

    // Runs modally: IDOK or IDCANCEL.
    int DoModal();
    bool OnInitDialog();
    // The number field's text into m_nNumber (save true, checked: a message and false when it is no
    // whole number from 0 to 99999999) or m_nNumber into the field (only when its text differs).
    bool UpdateData(bool save);
    // Every change of the number field's text.
    void OnNumberUpdate();
    // Sets the number field's text (which runs OnNumberUpdate).
    void SetNumberText(const QString& text);

    CComboTeil* m_Combo = nullptr;
    long m_nNumber = 0;

    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<DialogLayout> m_layout;
    QLineEdit* m_pNumber = nullptr;
    bool m_bInitialized = false;
    bool m_bInitializing = false;
};
