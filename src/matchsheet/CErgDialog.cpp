#include "matchsheet/CErgDialog.h"

#include "competition/CZudDoc.h"
#include "matchsheet/CDateEdit.h"
#include "matchsheet/CZudView.h"
#include "matchsheet/FittedLabel.h"
#include "matchsheet/GdiFont.h"
#include "matchsheet/LiveShotPicture.h"
#include "platform/widgets/DialogTemplate.h"
#include "platform/widgets/MDIFrameWnd.h"
#include "platform/widgets/WinApp.h"
#include "resources/CommandIds.h"
#include "resources/StringTable.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace {

int averageWidth(const QFont& f) {
    return QFontMetrics(f).horizontalAdvance(QLatin1Char('x'));
}

int lineHeight(const QFont& f) {
    const QFontMetrics fm(f);
    return fm.height() + fm.leading();
}

} // namespace

CErgDialog::CErgDialog() : m_Grid(new CErgEdit(this)) {
    setObjectName(QStringLiteral("ErgDialog"));
    setModal(false);
}

CErgDialog::~CErgDialog() {
    // Deleted with its owner window while open: nobody may reach it any more.
    if (g_pErgDialog == this) {
        g_pErgDialog = nullptr;
        // The shot picture must not keep showing the grid's result once it is gone.
        if (g_pSchussbild) g_pSchussbild->SetErgebnis(nullptr);
    }
}

QSize CErgDialog::FixedSize(int shotCount, int smallCharWidth, int smallLineHeight, int largeLineHeight) {
    const int height = shotCount <= 100 ? 23 * smallLineHeight : (shotCount / 10 + 4) * largeLineHeight;
    return QSize(63 * smallCharWidth, height);
}

QRect CErgDialog::GridRect(int shotCount, int largeCharWidth, int largeLineHeight) {
    const int top = shotCount > 60 ? 10 : 62;
    return QRect(220, top, 15 * largeCharWidth, 15 * largeLineHeight + 20);
}

CErgDialog* CErgDialog::Open() {
    return dynamic_cast<CErgDialog*>(g_pErgDialog);
}

void CErgDialog::BelongTo(CZudView* view) {
    m_pView = view;
    g_pErgDialogDoc = view ? view->GetDocument() : nullptr;
}

void CErgDialog::SheetLeaves(CZudView* view) {
    if (m_bDestroyed || !view || view != m_pView) return;
    CZudView* other = nullptr;
    if (CZudDoc* doc = g_pErgDialogDoc)
        for (CView* v : doc->GetViews())
            if (auto* sheet = dynamic_cast<CZudView*>(v); sheet && sheet != view) {
                other = sheet;
                break;
            }
    if (!other) {
        OnCancel();
        return;
    }
    BelongTo(other);
    StandInWindowOf(other);
}

void CErgDialog::StandInWindowOf(CZudView* view) {
    if (QWidget* owner = view->window(); owner != parentWidget() && owner != this) {
        const QPoint at = pos();
        setParent(owner, windowFlags());
        move(at);
        show();
    }
}

bool CErgDialog::Create(CZudView* view) {
    const DialogTemplate* t = FindDialogTemplate(IDD);
    if (!t) return false;
    g_pErgDialog = this;
    BelongTo(view);
    // The dialog is a window of its own: it outlives a sheet it was turned away from, so it
    // belongs to the main window the sheet stands in.
    QWidget* owner = view ? view->window() : nullptr;
    if (owner != parentWidget()) setParent(owner, windowFlags() | Qt::Dialog);

    onCreate();
    DialogLayout layout(this, *t, [this](const DialogControl& c, QWidget* parent) -> QWidget* {
        if (c.id == IDC_BIRTH_DATE) return m_DateEdit = new CDateEdit(parent);
        if (c.id == IDC_NAME) return new CFittedLabel(parent);
        return nullptr;
    });
    m_cbStatus = layout.Item<QComboBox>(IDC_STATUS);
    m_cbStatus->addItems({QStringLiteral("Reserve"), QStringLiteral("Team")});
    m_stNumber = layout.Item<QLabel>(IDC_NUMBER);
    m_stName = layout.Item<QLabel>(IDC_NAME);
    m_edFirstTarget = layout.Item<QLineEdit>(IDC_FIRST_TARGET);
    m_edLastTarget = layout.Item<QLineEdit>(IDC_LAST_TARGET);
    m_edLicence = layout.Item<QLineEdit>(IDC_LICENCE);
    if (auto* print = layout.Item<QPushButton>(ID_FILE_PRINT))
        connect(print, &QPushButton::clicked, this, [] {
            // The dialog does not print: its owner, the main window, passes the command on.
            if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd) app->m_pMainWnd->OnCommand(ID_FILE_PRINT);
        });
    // Creation order is tab order: the grid comes first. Buttons do not take the focus away from
    // the grid on a click, as on the platform's dialogs.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setFocusPolicy(Qt::TabFocus);

    // Fixed size from the fonts, place from the profile.
    m_PositionStore.Init(this, QStringLiteral("ErgPosition"));
    m_FieldsSize = layout.Size();
    const QSize size = windowSize();
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_PositionStore.Restore(SWP_NOACTIVATE, 20, 20, 0, 0, size.width(), size.height());
    setFixedSize(size);

    onInitDialog();
    show();
    return true;
}

QSize CErgDialog::windowSize() const {
    // Where this platform's fonts make the rule's size smaller than the laid-out fields or the
    // grid's cells, sums and total, the window grows to hold them.
    const QSize size = FixedSize(m_nShotCount, m_nSmallCharWidth, m_nSmallLineHeight, m_nLargeLineHeight);
    const QRect grid = m_Grid->geometry();
    const int gridRight = grid.left() + 13 * m_Grid->CharWidth() + 7 + m_Grid->CharWidth();
    const int gridBottom = grid.top() + 7 + (m_Grid->m_Result.CountedShots() / 10 + 1) * m_Grid->LineHeight() + 6;
    return size.expandedTo(m_FieldsSize).expandedTo(QSize(gridRight, gridBottom));
}

void CErgDialog::SetShotCount(int shotCount) {
    if (shotCount == m_nShotCount) return;
    m_nShotCount = shotCount;
    m_Grid->setGeometry(GridRect(m_nShotCount, m_nLargeCharWidth, m_nLargeLineHeight));
    m_Grid->SetShotCount(m_nShotCount);
    if (m_stName) fitNameBeforeGrid();
    // The window keeps its top-left corner.
    setFixedSize(windowSize());
}

void CErgDialog::onCreate() {
    m_SmallFont = GdiFont(QStringLiteral("MS Sans Serif"), -(8 * ScreenLogPixelsY()) / 72, 700);
    m_nSmallLineHeight = lineHeight(m_SmallFont);
    m_nSmallCharWidth = averageWidth(m_SmallFont);
    m_LargeFont = GdiFont(QStringLiteral("Courier New"), 20, 700);
    m_nLargeLineHeight = lineHeight(m_LargeFont);
    m_nLargeCharWidth = averageWidth(m_LargeFont);

    m_Grid->setGeometry(GridRect(m_nShotCount, m_nLargeCharWidth, m_nLargeLineHeight));
    m_Grid->setProperty("controlId", int(IDC_GRID));
    m_Grid->Create(m_nShotCount);
}

void CErgDialog::onInitDialog() {
    m_stName->setFont(m_LargeFont);
    m_stName->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_stName->setWordWrap(true);
    m_NameRect = m_stName->geometry();
    fitNameBeforeGrid();
    m_Grid->setFocus(Qt::OtherFocusReason);
}

void CErgDialog::fitNameBeforeGrid() {
    // The name, in the large font, ends before the grid; a long one is drawn smaller or cut there.
    const QRect grid = m_Grid->geometry().adjusted(-std::max(2, m_nSmallCharWidth / 2), 0, 0, 0);
    QRect name = m_NameRect;
    if (name.intersects(grid)) name.setRight(grid.left() - 1);
    m_stName->setGeometry(name);
}

void CErgDialog::UpdateData(bool save) {
    if (!m_cbStatus) return;
    if (save) {
        m_strNumber = m_stNumber->text();
        m_strName = m_stName->text();
        m_strFirstTarget = m_edFirstTarget->text();
        m_strLastTarget = m_edLastTarget->text();
        // A status the list does not offer (an extra participant) shows no entry; it stays as
        // it was unless the operator picks one.
        if (m_cbStatus->currentIndex() >= 0) m_nStatus = m_cbStatus->currentIndex();
        m_strLicenceNumber = m_edLicence->text();
    } else {
        m_stNumber->setText(m_strNumber);
        m_stName->setText(m_strName);
        m_edFirstTarget->setText(m_strFirstTarget);
        m_edLastTarget->setText(m_strLastTarget);
        m_cbStatus->setCurrentIndex(m_nStatus >= 0 && m_nStatus < m_cbStatus->count() ? m_nStatus : -1);
        m_edLicence->setText(m_strLicenceNumber);
    }
}

void CErgDialog::SetDlgItemText(int id, const QString& text) {
    if (auto* l = qobject_cast<QLabel*>(DialogItem(this, id)))
        l->setText(text);
    else if (auto* e = qobject_cast<QLineEdit*>(DialogItem(this, id)))
        e->setText(text);
}

void CErgDialog::OnOK() {
    if (m_bDestroyed) return;
    const QString reserve = LoadResString(IDS_STATUS_RESERVE);
    if (g_pSchussbild) g_pSchussbild->Close();
    m_PositionStore.Save();
    UpdateData(true);

    if (m_pView && m_pView->GetDocument()) {
        CZudDoc* doc = m_pView->GetDocument();
        CZudData& d = *doc->m_pData;
        const int s = m_nSlot;
        d.FirstTarget[s] = m_strFirstTarget;
        d.LastTarget[s] = m_strLastTarget;
        d.LicenceNumber[s] = m_strLicenceNumber;
        d.ParticipantStatus[s] = m_nStatus;
        m_DateEdit->TakeDate(d.BirthDate[s]);
        d.Results[s].AssignKeepingCount(m_Grid->m_Result);

        CErgebnis& r = d.Results[s];
        if (QLabel* l = m_pView->m_stSeries1[s]) l->setText(r.FormatSeries());
        if (d.Schusszahl > 60)
            if (QLabel* l = m_pView->m_stSeries2[s]) l->setText(r.FormatSeries2());
        if (d.Schusszahl > 120)
            if (QLabel* l = m_pView->m_stSeries3[s]) l->setText(r.FormatSeries3());
        if (QLabel* l = m_pView->m_stStatus[s]) l->setText(m_nStatus == 0 ? reserve : QString());
        doc->LimitShownToScored(s);
        m_pView->UpdateTeamScore();
    }
    destroyWindow();
}

void CErgDialog::OnCancelButton() {
    OnCancel();
}

void CErgDialog::OnCancel() {
    if (m_bDestroyed) return;
    if (g_pSchussbild) g_pSchussbild->Close();
    m_PositionStore.Save();
    destroyWindow();
}

void CErgDialog::destroyWindow() {
    m_bDestroyed = true;
    hide();
    postNcDestroy();
}

void CErgDialog::postNcDestroy() {
    if (m_pView && m_pView->GetDocument())
        if (IPictureWindow* grafik = m_pView->GetDocument()->m_pGrafik) grafik->InvalidateAll();
    if (g_pErgDialog == this) g_pErgDialog = nullptr;
    // The object goes once the event that closed it is done with it.
    deleteLater();
}

void CErgDialog::keyPressEvent(QKeyEvent* event) {
    const bool plain = !(event->modifiers() & ~Qt::KeypadModifier);
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!plain) break;
        // Enter on a push button presses that button; anywhere else it is OK.
        if (auto* b = qobject_cast<QPushButton*>(focusWidget()))
            b->click();
        else
            accept();
        return;
    case Qt::Key_Escape:
        if (!plain) break;
        reject();
        return;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

bool CErgDialog::HoldsUntakenEdits() const {
    if (m_bDestroyed || !m_cbStatus || !m_pView || !m_pView->GetDocument()) return false;
    const CZudData& d = *m_pView->GetDocument()->m_pData;
    const int s = m_nSlot;
    // What OK would write against what the record holds, both summed over the record's count.
    CErgebnis held(d.Results[s]);
    held.Recompute();
    CErgebnis written(d.Results[s]);
    written.AssignKeepingCount(m_Grid->m_Result);
    if (written != held) return true;
    const int status = m_cbStatus->currentIndex();
    return m_edFirstTarget->text() != d.FirstTarget[s] || m_edLastTarget->text() != d.LastTarget[s] ||
           m_edLicence->text() != d.LicenceNumber[s] || (status >= 0 && status != d.ParticipantStatus[s]) ||
           m_DateEdit->WouldChange(d.BirthDate[s]);
}

ICompetitionView* CErgDialog::GetView() const {
    return m_pView.data();
}
