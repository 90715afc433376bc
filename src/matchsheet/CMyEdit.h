#pragma once

#include "matchsheet/BorderedEdit.h"

#include <QString>

// Edit with an optional set of allowed characters; a typed character outside it is refused with a
// beep. Pasted text is not filtered.
class CMyEdit : public BorderedEdit {
    Q_OBJECT
public:
    explicit CMyEdit(QWidget* parent = nullptr);
    ~CMyEdit() override;

    // Places the edit in parent at rect with that id, in the dialog font, and shows it.
    bool Create(const QRect& rect, QWidget* parent, int id);
    void SetAllowedChars(const QString& text);
    // Puts text from the record in; one longer than the field shows its beginning, unless the user
    // is typing in it.
    void ShowText(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    // False when the character is refused.
    bool OnChar(QChar ch);

private:
    bool m_bRestrict = false;
    QString m_strAllowed;
};
