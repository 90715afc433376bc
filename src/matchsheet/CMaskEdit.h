#pragma once

#include "matchsheet/BorderedEdit.h"

#include <QString>

// Edit with an input mask: typing overwrites, the separators of the literal are typed by the edit
// itself, and a mask position takes only what its mask character allows.
class CMaskEdit : public BorderedEdit {
    Q_OBJECT
public:
    explicit CMaskEdit(QWidget* parent = nullptr);
    ~CMaskEdit() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    // True when the key is dropped (Insert and Delete while the mask is on).
    bool OnKeyDown(QKeyEvent* e);
    // One typed character; e is the key event it came with (null for a character the edit types).
    void OnChar(QChar ch, QKeyEvent* e);
    bool CheckChar(QChar ch);
    void SendChar(QChar ch);

    bool m_bUseMask = false;
    bool m_bIsDate = false;
    QString m_strShadow;
    QString m_strMask;
    QString m_strLiteral;
    bool m_bInternalChar = false;

private:
    void setShadowAt(int pos, QChar ch);
    QChar shadowAt(int pos) const;
};
