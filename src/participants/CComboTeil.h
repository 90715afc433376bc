#pragma once

#include <QComboBox>

// The name field of the participant lookup: searches the participant database while the user types
// (from the third character on) and lists the participants whose surname contains the text, each
// row "surname first-name town" with the pass number as its item data. Typing at the end completes
// the text with the first row that begins with it, the completed part selected. Leaving it with a
// row chosen tells that row's pass number (NumberChosen).
class CComboTeil : public QComboBox {
    Q_OBJECT
public:
    explicit CComboTeil(QWidget* parent = nullptr);

    // The chosen pass number while a row is chosen, else 0.
    long GetSelectedNumber() const;
    void FillByName(const QString& text);
    // Reduces the list to the participant with pass number nr (none: an empty list); 0 does nothing.
    void SelectByNumber(long nr);
    long ItemData(int row) const;

    // Notifications of the combo box (also called by tests).
    void OnCbnEditUpdate();
    void OnCbnSelChange();
    void OnCbnKillFocus();

    long m_nSelectedNumber = 0;
    int m_nSelectedIndex = -1;

signals:
    // The field was left with a row chosen whose pass number is above 0.
    void NumberChosen(long number);

protected:
    void focusOutEvent(QFocusEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct Row {
        QString text;
        long passNumber;
    };
    // Replaces the list without choosing a row; the edit keeps its text and selection.
    void setRows(const std::vector<Row>& rows);
    void showError(const char* separator, const QString& message);

    bool m_bDeleting = false; // the edit's text changes by a deleting key
};
