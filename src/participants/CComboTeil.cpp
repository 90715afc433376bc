/*
 * An editable combo box that searches the participant records while the user types and announces
 * the chosen pass number. Typing runs OnCbnEditUpdate, which refills the list through FillByName
 * and completes the text. Choosing a row and leaving the field both end in OnCbnKillFocus, which
 * emits NumberChosen. An m_nSelectedIndex of -1 means that no row is chosen, even if
 * m_nSelectedNumber still holds an older number.
 */
#include "participants/CComboTeil.h"

#include "participants/CRSTeilDaten.h"
#include "platform/MessageBox.h"
#include "resources/StringTable.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

QString rowText(const CRSTeilDaten& rs) {
    return rs.m_Name + QLatin1Char(' ') + rs.m_Vorname + QLatin1Char(' ') + rs.m_Ort;
}

} // namespace

CComboTeil::CComboTeil(QWidget* parent) : QComboBox(parent) {
    setObjectName(QStringLiteral("ParticipantCombo"));
    // The line edit exists only once the combo is editable, so this must precede the uses of
    // lineEdit() below.
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr); // the completion is the search's own
    setMaxVisibleItems(12);
    // A row chosen from the list, with the mouse or the keys.
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int) { OnCbnSelChange(); });
    // textEdited reports the user's changes but not setText, so the completion does not start
    // another search.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { OnCbnEditUpdate(); });
    lineEdit()->installEventFilter(this);
}

bool CComboTeil::eventFilter(QObject* watched, QEvent* e) {
    if (watched == lineEdit() && e->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(e);
        // The filter sees the key before the line edit does, so the flag is ready when textEdited
        // arrives. Each key press sets it anew.
        m_bDeleting = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete ||
                      key->matches(QKeySequence::Cut);
    }
    return QComboBox::eventFilter(watched, e);
}

long CComboTeil::GetSelectedNumber() const {
    // Typing resets the index but not the number, so the index decides whether the number still
    // counts.
    return m_nSelectedIndex >= 0 ? m_nSelectedNumber : 0;
}

long CComboTeil::ItemData(int row) const {
    return long(itemData(row).toLongLong());
}

void CComboTeil::showError(const char* separator, const QString& message) {
    QuorMessageBox(LoadResString(IDS_DB_ERROR) + QLatin1String(separator) + message, MB_ICONEXCLAMATION);
}

void CComboTeil::setRows(const std::vector<Row>& rows) {
    // Clearing an editable combo also empties its edit, so text, selection and caret are saved
    // here and put back after the rows are in.
    QLineEdit* edit = lineEdit();
    const QString text = edit->text();
    const int start = edit->selectionStart();
    const int length = edit->selectedText().size();
    const int cursor = edit->cursorPosition();
    const QSignalBlocker block(this);
    clear();
    for (const Row& r : rows)
        addItem(r.text, qlonglong(r.passNumber));
    // The first row added to an empty combo becomes the current one; this undoes that.
    setCurrentIndex(-1);
    edit->setText(text);
    if (start >= 0)
        edit->setSelection(start, length);
    else
        edit->setCursorPosition(cursor);
}

void CComboTeil::FillByName(const QString& typed) {
    const QString text = TrimmedRight(typed);
    m_nSelectedIndex = -1;
    try {
        CRSTeilDaten rs;
        rs.Open();
        // With fewer than three characters there is no query, and the rows of the last search stay
        // in the list.
        if (text.size() > 2) {
            rs.SetFilterNameContains(text);
            rs.SetSort(CRSTeilDaten::SortKind::NameFirstName);
            rs.Requery();
            std::vector<Row> rows;
            for (; !rs.IsEOF(); rs.MoveNext())
                rows.push_back({rowText(rs), rs.m_Passnummer});
            // The list is replaced only after all rows are read, so a database error on the way
            // leaves the old one standing.
            setRows(rows);
        }
        rs.Close();
    } catch (const CDaoException& e) {
        showError(": \n", e.ErrorText());
    }
}

// Shows the participant with a known pass number without emitting NumberChosen. If the number is
// not found, list and edit end up empty and GetSelectedNumber returns 0.
void CComboTeil::SelectByNumber(long nr) {
    m_nSelectedNumber = nr;
    try {
        CRSTeilDaten rs;
        rs.Open();
        if (nr != 0) {
            rs.SetFilterPassNumber(nr);
            rs.Requery();
            std::vector<Row> rows;
            if (!rs.IsEOF()) rows.push_back({rowText(rs), rs.m_Passnummer});
            const QSignalBlocker block(this);
            clear(); // empties the edit as well
            if (!rows.empty()) {
                addItem(rows[0].text, qlonglong(rows[0].passNumber));
                setCurrentIndex(0);
                m_nSelectedIndex = 0;
            } else {
                m_nSelectedIndex = -1;
            }
        }
        rs.Close();
    } catch (const CDaoException& e) {
        showError(": xxx \n", e.ErrorText());
    }
}

void CComboTeil::OnCbnEditUpdate() {
    QLineEdit* edit = lineEdit();
    const QString typed = edit->text();
    const int length = int(typed.size());
    // The caret or selection is noted before the search and the completion replace the text.
    const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const int end = edit->hasSelectedText() ? start + int(edit->selectedText().size()) : start;
    // Deleting (backspace, delete) searches but does not complete again, or the completed part
    // could never be taken away.
    const bool deleting = m_bDeleting;
    m_bDeleting = false;

    FillByName(typed);

    m_nSelectedIndex = -1;
    // The search also finds the text inside a name, but only a row that begins with it can
    // complete it; the first such row wins.
    if (!deleting && length > 0)
        for (int i = 0; i < count(); ++i)
            if (itemText(i).startsWith(typed, Qt::CaseInsensitive)) {
                m_nSelectedIndex = i;
                break;
            }
    const QSignalBlocker block(this);
    setCurrentIndex(m_nSelectedIndex);
    edit->setText(m_nSelectedIndex >= 0 ? itemText(m_nSelectedIndex) : typed);
    if (end < length)
        edit->setSelection(start, end - start); // typed inside the text: the caret stays there
    else
        edit->setSelection(length, int(edit->text().size()) - length);
}

void CComboTeil::OnCbnSelChange() {
    m_nSelectedIndex = currentIndex();
    if (m_nSelectedIndex >= 0) m_nSelectedNumber = ItemData(m_nSelectedIndex);
    // A choice from the list is announced at once, without waiting for the focus to leave.
    OnCbnKillFocus();
}

void CComboTeil::OnCbnKillFocus() {
    if (m_nSelectedIndex >= 0) {
        m_nSelectedNumber = ItemData(m_nSelectedIndex);
        // Leaving the field after a choice emits the same number again, so receivers must cope
        // with repeats.
        if (m_nSelectedNumber > 0) emit NumberChosen(m_nSelectedNumber);
    } else {
        // Text that matches no row clears the number without emitting anything.
        m_nSelectedNumber = 0;
    }
}

void CComboTeil::focusOutEvent(QFocusEvent* e) {
    QComboBox::focusOutEvent(e);
    // Opening the list moves the focus into it for a while: that is no leaving.
    if (e->reason() != Qt::PopupFocusReason && !view()->isVisible()) OnCbnKillFocus();
}
