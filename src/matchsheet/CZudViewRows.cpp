// The pairing rows of the sheet: building, re-building and removing them.
#include "competition/CZudDoc.h"
#include "matchsheet/CMyEdit.h"
#include "matchsheet/CSXButton.h"
#include "matchsheet/CZudView.h"
#include "matchsheet/ControlId.h"
#include "matchsheet/ResBitmaps.h"
#include "resources/StringTable.h"

#include <QLabel>
#include <QScopedValueRollback>
#include <algorithm>

namespace {
// Series lines 2 and 3 hold shots 61..120 and 121..180.
int extraSeriesLines(int shotCount) {
    // 60 shots need no extra line, 61 to 120 need one, and 121 or more need two.
    return shotCount > 120 ? 2 : shotCount > 60 ? 1 : 0;
}
} // namespace

int CZudView::rowPitch(int shotCount) const {
    // Each extra line adds the control height createHalf uses. With a line height of 16 that is
    // 24, so 60 shots give a pitch of 44, 120 give 68 and 180 give 92.
    return kRowPitch + extraSeriesLines(shotCount) * (m_nLineHeight + 8);
}

// Compares the record with what was last built. A new shot count or team-total setting moves the
// rows, so all are removed and made again; a new team size alone only adds or removes rows at the
// end.
void CZudView::BuildSheet() {
    if (!live()) return;
    CZudData& d = Data();
    const int n = std::min<int>(d.UsedPairings(), kPairings);
    const int shots = d.Schusszahl;
    const bool plus = d.PlusMannschaftsergebnis != 0;
    // Holds off SheetToData and RefreshResults, which would otherwise reach rows that are half
    // made or already deleted; the old value returns on leaving.
    const QScopedValueRollback<bool> building(m_bBuilding, true);
    m_pSheet->setUpdatesEnabled(false); // one repaint when the rows stand

    const bool layoutChanged = m_nBuiltShotCount != shots || m_bBuiltPlus != plus;
    if (layoutChanged) {
        // The edits are about to be deleted, so their text is saved first; the new rows are filled
        // from the record.
        for (int i = 0; i < m_nBuiltShooters; ++i)
            for (int s : {i, i + kPairings}) {
                d.ParticipantName[s] = m_edName[s]->text();
                d.ParticipantNumber[s] = m_edNumber[s]->text();
            }
    }
    // A changed team size renumbers everyone: with 8 pairings the home team gets 1 to 8 and the
    // visitors 9 to 16, replacing numbers saved just above. A first build, with no rows yet, keeps
    // the record's numbers.
    if (m_nBuiltShooters != 0 && m_nBuiltShooters != n) {
        for (int i = 0; i < n; ++i) {
            d.ParticipantNumber[i] = QString::number(i + 1);
            d.ParticipantNumber[i + kPairings] = QString::number(n + i + 1);
        }
    }
    if (layoutChanged) {
        m_stHomeTotal->setVisible(plus);
        m_stVisitorTotal->setVisible(plus);
        m_bBuiltPlus = plus;
        for (int i = m_nBuiltShooters - 1; i >= 0; --i)
            destroyRow(i);
        // Makes the loop below start again from row 0.
        m_nBuiltShooters = 0;
    }

    const int y0 = plus ? kFirstRowTopWithTotals : kFirstRowTop;
    const int pitch = rowPitch(shots);
    // Growing from 5 to 8 pairings creates rows 5, 6 and 7 only. The old count must stay in
    // m_nBuiltShooters until both loops have run.
    for (int i = m_nBuiltShooters; i < n; ++i)
        createRow(i, y0 + pitch * i);
    for (int i = m_nBuiltShooters - 1; i >= n; --i)
        destroyRow(i);
    // createHalf leaves the number edits empty, and renumbering also affects rows that were kept,
    // so every row is filled here.
    for (int i = 0; i < n; ++i) {
        m_edNumber[i]->ShowText(d.ParticipantNumber[i]);
        m_edNumber[i + kPairings]->ShowText(d.ParticipantNumber[i + kPairings]);
    }
    UpdateTeamScore();
    // Five rows of up to 60 shots without team totals end at 130 + 44 * 5 = 350.
    setScrollSizes(QSize(SheetWidth(), y0 + pitch * n));
    m_nBuiltShooters = n;
    m_nBuiltShotCount = shots;
    m_pSheet->setUpdatesEnabled(true);
}

void CZudView::createRow(int i, int y) {
    // The visitor's half is the home half 61 characters to the right. Creation order is the tab
    // order: score button, number, name, lookup, then the visitor's.
    createHalf(i, 3, y);
    createHalf(i + kPairings, 64, y);
}

void CZudView::createHalf(int s, int col, int y) {
    CZudData& d = Data();
    // Columns are counted in average character widths: at 7 pixels, column 3 starts at 21 and its
    // number edit runs from 84 to 140.
    const int cw = m_nCharWidth, h = m_nLineHeight + 8, x = col * cw;
    const int shots = d.Schusszahl;
    const bool home = s < kPairings;

    m_Buttons[s] = makeButton(IDC_SCORE_FIRST + s, home ? QStringLiteral("* ") : QStringLiteral("*"),
                              IDB_SCORE_BUTTON, ltrb(x, y - 1, x + 23, y + 22));
    m_stStatus[s] = makeStatic(ltrb(x + 2 * cw + 20, y, x + 4 * cw + 20, y + h));
    m_stStatus[s]->setText(d.ParticipantStatus[s] == 0 ? LoadResString(IDS_STATUS_RESERVE) : QString());
    m_edNumber[s] = makeEdit(ltrb(x + 9 * cw, y, x + 17 * cw, y + h));
    m_edName[s] = makeEdit(ltrb(x + 21 * cw, y, x + 41 * cw, y + h));
    m_edName[s]->ShowText(d.ParticipantName[s]);
    // Lookup buttons fill the second half of the array: slot 100 has its score button at 100 with
    // id 1600 and its lookup button at 300 with id 1800.
    m_Buttons[kSlots + s] = makeButton(IDC_LOOKUP_FIRST + s, QStringLiteral("* "), IDB_LOOKUP_BUTTON,
                                       ltrb(x + 41 * cw + 4, y - 1, x + 41 * cw + 27, y + 22));

    const QString row = QStringLiteral("_%1").arg(s);
    m_Buttons[s]->setObjectName(QStringLiteral("scoreButton") + row);
    m_stStatus[s]->setObjectName(QStringLiteral("stStatus") + row);
    m_edNumber[s]->setObjectName(QStringLiteral("edNumber") + row);
    m_edName[s]->setObjectName(QStringLiteral("edName") + row);
    m_Buttons[kSlots + s]->setObjectName(QStringLiteral("lookupButton") + row);

    CErgebnis& r = d.Results[s];
    r.SetShotCount(shots);
    r.Recompute();
    m_stSeries1[s] = makeStatic(ltrb(x, y + 22, x + 9 * cw + 200, y + 22 + h));
    m_stSeries1[s]->setText(r.FormatSeries());
    m_stSeries1[s]->setObjectName(QStringLiteral("stSeries1") + row);
    if (shots > 60) {
        m_stSeries2[s] = makeStatic(ltrb(x, y + 22 + h, x + cw + 200, y + 22 + 2 * h));
        m_stSeries2[s]->setText(r.FormatSeries2());
        m_stSeries2[s]->setObjectName(QStringLiteral("stSeries2") + row);
    }
    if (shots > 120) {
        m_stSeries3[s] = makeStatic(ltrb(x, y + 22 + 2 * h, x + cw + 200, y + 22 + 3 * h));
        m_stSeries3[s]->setText(r.FormatSeries3());
        m_stSeries3[s]->setObjectName(QStringLiteral("stSeries3") + row);
    }
}

void CZudView::destroyRow(int i) {
    for (int s : {i, i + kPairings}) {
        delete m_edName[s];
        delete m_edNumber[s];
        delete m_Buttons[s];
        delete m_Buttons[kSlots + s];
        delete m_stSeries1[s];
        delete m_stSeries2[s];
        delete m_stSeries3[s];
        delete m_stStatus[s];
        m_edName[s] = m_edNumber[s] = nullptr;
        m_Buttons[s] = m_Buttons[kSlots + s] = nullptr;
        m_stSeries1[s] = m_stSeries2[s] = m_stSeries3[s] = m_stStatus[s] = nullptr;
    }
}

CSXButton* CZudView::makeButton(int id, const QString& text, unsigned bitmap, const QRect& r) {
    auto* b = new CSXButton(m_pSheet);
    b->setText(text);
    b->setGeometry(r);
    b->setFont(m_fontSheet);
    b->setFocusPolicy(Qt::StrongFocus);
    SetDlgCtrlID(b, id);
    b->SetImageOffset(1);
    b->SetBitmap(bitmap, 20, 20, qRgb(192, 192, 192));
    // The id is captured by value, so the click sends this button's own command; the slot is
    // worked out from it later.
    connect(b, &QPushButton::clicked, this, [this, id] { SendCommand(unsigned(id)); });
    // A child added to a parent that is already visible stays hidden until it is shown.
    b->show();
    return b;
}

CMyEdit* CZudView::makeEdit(const QRect& r) {
    auto* e = new CMyEdit(m_pSheet);
    e->setGeometry(r);
    e->setFont(m_fontSheet);
    // All edits share this id, so they are told apart by their place in the member arrays.
    SetDlgCtrlID(e, IDC_SHEET_EDIT);
    connectEdit(e);
    e->show();
    return e;
}
