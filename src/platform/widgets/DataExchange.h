#pragma once

#include <QString>
#include <cstdint>

class QWidget;

// The dialog-data exchange between a dialog's fields and its controls (found by id in a window built
// from a template). Loading fills the controls; saving reads and checks them. The first check that
// fails shows its message, puts the focus on the control and ends the exchange: every later call of
// the same exchange does nothing, and Failed() says so.
class DataExchange {
public:
    DataExchange(QWidget* dialog, bool saveAndValidate);

    bool SaveAndValidate() const { return m_bSaveAndValidate; }
    bool Failed() const { return m_bFailed; }

    // An edit with a whole number: "Voer alleen hele getallen in." when the text is none.
    void Text(int id, std::int32_t& value);
    // The number just read lies in min..max: "Het hele getal moet zich tussen %1 en %2 bevinden."
    void MinMaxInt(std::int32_t value, std::int32_t min, std::int32_t max);
    // A check box: 0 or 1.
    void Check(int id, std::int32_t& value);
    // A list's selection index. Loading an index outside the list leaves nothing selected; saving
    // with nothing selected keeps the field's value.
    void CBIndex(int id, std::int32_t& value);

    // The framework's reading of a whole number: blanks around an optional sign and digits, within
    // 32 bits.
    static bool ParseInt(const QString& text, std::int32_t& value);

private:
    QWidget* control(int id);
    void fail();

    QWidget* m_pDialog;
    QWidget* m_pLast = nullptr; // the control the next failure puts the focus on
    bool m_bSaveAndValidate;
    bool m_bFailed = false;
};
