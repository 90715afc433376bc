/*
 * Settles tied pairings by a shoot-off held in m_Shots, a working copy of the record's shots.
 * SetDocument must come before DoModal, whose first call copies the shots, builds the fields and
 * registers the dialog with the document. From then on typed text enters the copy when a field
 * loses the focus, and machine shots enter it through ReceiveTransfer. OnOK writes the copy back,
 * while OnCancel asks before it drops changes. m_nFocusField and m_nPictureField carry the current
 * entry and the shot to be pictured between these steps.
 */
#include "matchsheet/CStechen.h"

#include "competition/CAwg.h"
#include "competition/CZudDoc.h"
#include "matchsheet/CMyEdit.h"
#include "matchsheet/ControlId.h"
#include "matchsheet/FittedLabel.h"
#include "matchsheet/GdiFont.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "platform/widgets/DialogTemplate.h"
#include "platform/widgets/MDIFrameWnd.h"
#include "platform/widgets/WinApp.h"
#include "resources/CommandIds.h"
#include "resources/StringTable.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {

enum : int { IDD_SHOOT_OFF = 153 };

const QString kPositionSection = QStringLiteral("FinaleStechenPosition");

// Slots 0 to 99 hold the first participants and 100 to 199 their opponents, so slots 37 and 137
// both give pairing 37.
int pairingOf(int slot) {
    return slot < CStechen::kSlots / 2 ? slot : slot - CStechen::kSlots / 2;
}

// (left, top, right, bottom) as the layout table gives them.
QRect ltrb(int l, int t, int r, int b) {
    // Right and bottom are exclusive: (1, 38, 26, 54) is 25 wide and 16 high.
    return QRect(l, t, r - l, b - t);
}

} // namespace

CStechen::CStechen(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ShootOffDialog"));
    const DialogTemplate* t = FindDialogTemplate(IDD_SHOOT_OFF);
    Q_ASSERT(t);
    m_layout = std::make_unique<DialogLayout>(this, *t);
    // "Afbeelding" is the main frame's command: the active competition's picture window.
    if (auto* b = m_layout->Item<QPushButton>(ID_PICTURE_WINDOW)) {
        b->setObjectName(QStringLiteral("PictureButton"));
        // The main window is looked up at the click, not when the dialog is built; without one the
        // button does nothing.
        connect(b, &QPushButton::clicked, this, [] {
            CWinApp* app = AfxGetApp();
            if (auto* frame = app ? app->m_pMainWnd : nullptr)
                frame->OnCommand(ID_PICTURE_WINDOW);
        });
    }
    if (auto* b = m_layout->Item<QPushButton>(IDOK)) b->setObjectName(QStringLiteral("OkButton"));
    if (auto* b = m_layout->Item<QPushButton>(IDCANCEL)) b->setObjectName(QStringLiteral("CancelButton"));
}

CStechen::~CStechen() {
    // A dialog that is destroyed while it still runs (its owner went) leaves no stale pointer behind.
    if (m_pDoc && m_pDoc->m_pStechen == this) m_pDoc->m_pStechen = nullptr;
}

void CStechen::SetDocument(CZudDoc* doc) {
    m_pDoc = doc;
}

// Either slot of a pairing gives the same answer. Only the totals are compared, so 0 against 0
// counts as tied.
bool CStechen::IsPairingTied(int slot) const {
    if (!m_pDoc || slot < 0 || slot >= kSlots) return false;
    const int p = pairingOf(slot);
    const CZudData& d = *m_pDoc->m_pData;
    return d.Results[p].m_nTotal == d.Results[p + kSlots / 2].m_nTotal;
}

// Compares the shots pair by pair, and the first difference decides. The first three count in
// whole rings, the last two in tenths: 97 against 93 is 9 against 9 as a first shot and goes on,
// but wins as a fourth. A value of 0 stands for a shot not yet fired, so reaching one on either
// side leaves the pairing undecided.
int CStechen::pairingWins(int slot, bool home) const {
    if (slot < 0 || slot >= kSlots) return 0;
    const int p = pairingOf(slot);
    for (int k = 0; k < kShots; ++k) {
        const int h = m_Shots[kShots * p + k].m_wValue;
        const int v = m_Shots[kShots * (p + kSlots / 2) + k].m_wValue;
        if (h == 0 || v == 0) return 0;
        const int hv = k < 3 ? h / 10 : h;
        const int vv = k < 3 ? v / 10 : v;
        if (hv != vv) return (hv > vv) == home ? 1 : 0;
    }
    return 0;
}

int CStechen::ShootOffFirstWins(int slot) const {
    return pairingWins(slot, true);
}

int CStechen::ShootOffSecondWins(int slot) const {
    return pairingWins(slot, false);
}

int CStechen::ParseShootOffText(const QString& text) {
    // Accumulated wider than the result, and held once past the range, so that a long text reads
    // as a value out of range instead of wrapping round into it.
    constexpr long long kOutOfRange = 1000000;
    long long v = 0;
    bool dot = false;
    // Characters other than digits and the point are skipped. The first digit after a point ends
    // the reading: "10.45" runs 1, 10, 104 and returns 104.
    for (const QChar c : text) {
        if (c == QLatin1Char('.')) {
            dot = true;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) continue;
        v = std::min(10 * v + (c.unicode() - '0'), kOutOfRange);
        if (dot) return static_cast<int>(v);
    }
    // Without a decimal the number is whole rings, so "10" becomes 100, and "9." becomes 90.
    return static_cast<int>(std::min(10 * v, kOutOfRange));
}

const CSchuss& CStechen::WorkingShot(int field) const {
    // Static, because the function returns a reference that must outlive the call for a field out
    // of range.
    static const CSchuss kEmpty;
    return field >= 0 && field < kFields ? m_Shots[field] : kEmpty;
}

CMyEdit* CStechen::Field(int field) const {
    return field >= 0 && field < kFields ? m_Edits[field] : nullptr;
}

int CStechen::DoModal() {
    // The controls and the position are set up once, before exec shows the window.
    if (!m_bInitialised) {
        m_bInitialised = true;
        OnInitDialog();
        restorePosition();
    }
    const int rc = exec();
    // Runs after OK and Cancel alike. OnOK has finished by now, so the record already holds the
    // new shots when the picture is repainted.
    OnDestroy();
    return rc;
}

bool CStechen::OnInitDialog() {
    if (!m_pDoc) return false;
    CZudData& d = *m_pDoc->m_pData;
    // All slots are copied, also those that get no fields, because OnOK writes all of them back.
    for (int s = 0; s < kSlots; ++s)
        for (int k = 0; k < kShots; ++k)
            m_Shots[kShots * s + k] = d.Results[s].m_ShootOff[k];

    m_Font = GdiFont(QStringLiteral("MS Sans Serif"), 13, 400);
    // Only used pairings get labels and fields. The entries of the others in m_Edits stay null,
    // which is why other methods test them.
    const int pairings = d.UsedPairings();

    // A name keeps to its room: drawn smaller, or cut with an ellipsis, before the total.
    auto makeLabel = [this](const QRect& r, const QString& text, Qt::Alignment align, const QString& name,
                            bool fitted = false) {
        QLabel* l = fitted ? new CFittedLabel(this) : new QLabel(this);
        l->setText(text);
        l->setObjectName(name);
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(align | Qt::AlignTop);
        l->setFont(m_Font);
        l->setGeometry(r);
        SetDlgCtrlID(l, 0xFFFF);
        l->show();
        return l;
    };
    for (int i = 0; i < pairings; ++i) {
        for (int side = 0; side < 2; ++side) {
            const int s = i + side * kSlots / 2;
            // Each pairing takes 50 pixels, with the opponent 23 below: pairing 2 has its labels
            // at 138 and 161.
            const int y = (side == 0 ? 38 : 61) + 50 * i;
            m_NumberLabels[s] = makeLabel(ltrb(1, y, 26, y + 16), d.ParticipantNumber[s], Qt::AlignRight,
                                          QStringLiteral("ShootOffNumber%1").arg(s));
            m_NameLabels[s] = makeLabel(ltrb(31, y, 131, y + 16), d.ParticipantName[s], Qt::AlignLeft,
                                        QStringLiteral("ShootOffName%1").arg(s), true);
            m_TotalLabels[s] = makeLabel(ltrb(136, y, 161, y + 16), QString::number(d.Results[s].m_nTotal),
                                         Qt::AlignRight, QStringLiteral("ShootOffTotal%1").arg(s));
        }
    }

    // The last two columns are 30 wide instead of 20, as their texts can hold a decimal.
    static const int kLeft[kShots] = {171, 196, 221, 246, 281};
    static const int kRight[kShots] = {191, 216, 241, 276, 311};
    // The shot is the outer loop, so that the creation order runs down a column. Field 0 is
    // followed by 500, the opponent's first shot, and then by 5, the next pairing's. Both the tab
    // order and the advance in ReceiveTransfer use this order.
    for (int k = 0; k < kShots; ++k) {
        for (int i = 0; i < pairings; ++i) {
            for (int side = 0; side < 2; ++side) {
                const int s = i + side * kSlots / 2;
                const int f = kShots * s + k;
                const int y = (side == 0 ? 35 : 58) + 50 * i;
                auto* e = new CMyEdit(this);
                e->setObjectName(QStringLiteral("ShootOffField%1").arg(f));
                e->Create(ltrb(kLeft[k], y, kRight[k], y + 19), this, kFirstFieldId + f);
                e->SetEditBorder(true, true);
                e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                e->setFont(m_Font);
                e->setFocusPolicy(Qt::StrongFocus);
                e->installEventFilter(this);
                // Fields of pairings that are not tied are shown but locked. The first open field
                // made is remembered and gets the focus at the end.
                if (!IsPairingTied(s))
                    e->setEnabled(false);
                else if (m_nFocusField == -1)
                    m_nFocusField = f;
                e->setText(m_Shots[f].Format(withTenths(f)));
                e->SetAllowedChars(k < 3 ? QStringLiteral("0123456789") : QStringLiteral(".0123456789"));
                m_Edits[f] = e;
                m_FieldOrder.push_back(e);
            }
        }
    }
    // Tab order is creation order: after the buttons of the template, column by column.
    for (size_t i = 1; i < m_FieldOrder.size(); ++i)
        setTabOrder(m_FieldOrder[i - 1], m_FieldOrder[i]);

    // Registered only now that the fields exist, since the document can hand over machine shots
    // from here on.
    m_pDoc->m_pStechen = this;
    if (m_nFocusField != -1 && m_Edits[m_nFocusField]) m_Edits[m_nFocusField]->setFocus(Qt::OtherFocusReason);
    repaintPictureWindow();
    return false;
}

bool CStechen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        if (auto* w = qobject_cast<QWidget*>(watched)) {
            const int id = GetDlgCtrlID(w);
            // Once the dialog is ending, the focus changes caused by closing must not alter the
            // working shots any more.
            if (id >= kFirstFieldId && id < kFirstFieldId + kFields && !m_bEnding) {
                if (event->type() == QEvent::FocusIn)
                    OnEditSetFocus(id);
                else
                    OnEditKillFocus(id);
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CStechen::OnEditSetFocus(int id) {
    const int f = id - kFirstFieldId;
    if (f < 0 || f >= kFields) return;
    // An empty field does not move the picture. The flag is cleared by ReceiveTransfer, so that
    // its own jump to the next field leaves the picture on the shot just received; that one focus
    // change sets it again.
    if (f != m_nFocusField && f != m_nFocusField + 100 && m_Shots[f].m_wValue != 0 && m_bPictureFollowsFocus) {
        m_nPictureField = f;
        repaintPictureWindow();
    }
    m_nFocusField = f;
    m_bPictureFollowsFocus = true;
}

void CStechen::OnEditKillFocus(int id) {
    const int f = id - kFirstFieldId;
    if (f < 0 || f >= kFields || !m_Edits[f]) return;
    int value = ParseShootOffText(m_Edits[f]->text());
    // The highest shot is 10.9, or 109 in tenths. "11" reads as 110, beeps and clears the shot.
    if (value > 109 || value < 0) {
        QuorMessageBeep();
        value = 0;
    } else if (value >= 1) {
        m_nPictureField = f;
    }
    CSchuss& shot = m_Shots[f];
    const bool tenths = withTenths(f);
    // A whole-ring field compares rings only. If the shot is 97 and the text reads "9", that
    // parses to 90; 9 equals 9, so the 97 stays.
    const bool differs = tenths ? shot.m_wValue != value : shot.m_wValue / 10 != value / 10;
    if (differs) repaintPictureWindow();
    // Whole rings that stay the same keep a machine shot's tenths and position.
    if (tenths || differs) shot.SetValue(static_cast<std::uint16_t>(value));
    // The text is written anew from the shot, so the field shows what was taken, not what was
    // typed.
    m_Edits[f]->setText(shot.Format(tenths));
}

// Puts a machine shot into the working copy. A known participant number gets its first empty shot;
// an unknown one goes to the field that has the focus. The result is 1 in every case, also when
// the shot is refused with a beep.
int CStechen::ReceiveTransfer(const CAwg& transfer) {
    if (!m_pDoc) return 1;
    int slot = m_pDoc->m_pData->FindParticipant(transfer.m_nNr);
    int k = 0;
    if (slot >= 0) {
        // A pairing without fields (at or beyond the used pairings) cannot show the shot: refused.
        if (!IsPairingTied(slot) || pairingOf(slot) >= m_pDoc->m_pData->UsedPairings()) {
            QuorMessageBeep();
            return 1;
        }
        // kShots means no empty place was found; it fails the range check below, so a sixth shot
        // is refused.
        k = kShots;
        for (int i = 0; i < kShots; ++i)
            if (m_Shots[kShots * slot + i].m_wValue == 0) {
                k = i;
                break;
            }
    } else {
        // With no focus field, -1 / 5 is 0 but -1 % 5 is -1, so the range check below refuses the
        // shot.
        slot = m_nFocusField / kShots;
        k = m_nFocusField % kShots;
    }
    if (slot < 0 || slot >= kSlots || k < 0 || k >= kShots) {
        QuorMessageBeep();
        return 1;
    }
    const int f = kShots * slot + k;
    m_Shots[f] = transfer.m_Schuss[0];
    if (m_Edits[f]) m_Edits[f]->setText(m_Shots[f].Format(withTenths(f)));
    m_nPictureField = f;
    repaintPictureWindow();
    m_bPictureFollowsFocus = false;

    // On to the next field that can take the focus, in creation order: normally the other
    // participant's same shot, then the next pairing, then the next shot column.
    bool after = false;
    // Looks only behind the field just filled and does not wrap round; after the last open field
    // the focus stays where it is.
    for (CMyEdit* e : m_FieldOrder) {
        if (e == m_Edits[f]) {
            after = true;
            continue;
        }
        if (after && e->isVisible() && e->isEnabled()) {
            e->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
    return 1;
}

void CStechen::commitFocusedField() {
    // The dialog's own focus widget is asked for, which is remembered even while another window is
    // active.
    QWidget* w = focusWidget();
    const int id = w ? GetDlgCtrlID(w) : 0;
    if (id >= kFirstFieldId && id < kFirstFieldId + kFields) OnEditKillFocus(id);
}

void CStechen::OnOK() {
    // Enter leaves the focus in the field it was typed into: its text counts too.
    commitFocusedField();
    // Set after the commit but before the dialog hides, so that the typed text counts and later
    // focus events do not.
    m_bEnding = true;
    QDialog::accept();
    if (!m_pDoc) return;
    CZudData& d = *m_pDoc->m_pData;
    for (int s = 0; s < kSlots; ++s)
        for (int k = 0; k < kShots; ++k)
            d.Results[s].m_ShootOff[k] = m_Shots[kShots * s + k];
}

void CStechen::OnCancel() {
    // Taken first, so that a text still being typed counts as a change in the comparison below.
    commitFocusedField();
    bool changed = false;
    if (m_pDoc) {
        const CZudData& d = *m_pDoc->m_pData;
        for (int s = 0; s < kSlots && !changed; ++s)
            for (int k = 0; k < kShots && !changed; ++k)
                changed = m_Shots[kShots * s + k] != d.Results[s].m_ShootOff[k];
    }
    // Any answer but Yes keeps the dialog open. m_bEnding is still false then, so editing goes on
    // as before.
    if (changed && QuorMessageBox(LoadResString(IDS_DISCARD_SHOOT_OFF), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    m_bEnding = true;
    QDialog::reject();
}

void CStechen::OnDestroy() {
    m_bEnding = true;
    if (m_pDoc && m_pDoc->m_pStechen == this) m_pDoc->m_pStechen = nullptr;
    savePosition();
    repaintPictureWindow();
}

void CStechen::repaintPictureWindow() {
    if (m_pDoc && m_pDoc->m_pGrafik) m_pDoc->m_pGrafik->InvalidateAll();
}

void CStechen::restorePosition() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize sz = screen ? screen->size() : QSize(1024, 768);
    const int W = width();
    const int H = height();
    // Without a stored position the dialog is centred on the primary screen.
    int x = Profile::GetProfileInt(kPositionSection, QStringLiteral("xstart"), sz.width() / 2 - W / 2);
    int y = Profile::GetProfileInt(kPositionSection, QStringLiteral("ystart"), sz.height() / 2 - H / 2);
    if (x < 0) x = 0;
    if (y < 0) y = 0;
    // Pulls a dialog that would stick out back inside: on a 1024 wide screen, width 400 at x 700
    // moves to 623.
    if (W + x > sz.width()) x = sz.width() - W - 1;
    if (H + y > sz.height()) y = sz.height() - H - 1;
    move(x, y);
}

void CStechen::savePosition() {
    // The frame is included because move() also places the frame; the window would otherwise shift
    // with each save and restore.
    const QRect r = frameGeometry();
    Profile::WriteProfileInt(kPositionSection, QStringLiteral("xstart"), r.left());
    Profile::WriteProfileInt(kPositionSection, QStringLiteral("ystart"), r.top());
    Profile::WriteProfileInt(kPositionSection, QStringLiteral("xend"), r.left() + r.width());
    Profile::WriteProfileInt(kPositionSection, QStringLiteral("yend"), r.top() + r.height());
}

void InstallShootOffDialog() {
    TheDocumentWindows().createShootOffDialog = []() -> std::unique_ptr<IShootOffDialog> {
        // The parent is looked up when the command runs, so installing does not need a main window
        // yet.
        CWinApp* app = AfxGetApp();
        return std::make_unique<CStechen>(app ? app->m_pMainWnd : nullptr);
    };
}
