/*
 * Builds the fixed part of the match sheet and ties it to its window, its document and the command
 * route. CreateView must join the view to the document before OnCreate runs, because OnCreate
 * reads the record while it makes the fonts, header fields and score cells. OnInitialUpdate then
 * builds the rows and starts the tick. A table of member pointers drives the header in both
 * directions, between widgets and record. Teardown stops the tick and removes the controls while
 * the view's own fields still exist.
 */
#include "matchsheet/CZudView.h"

#include "competition/CZudDoc.h"
#include "matchsheet/CDateEdit.h"
#include "matchsheet/CErgDialog.h"
#include "matchsheet/CMyEdit.h"
#include "matchsheet/CSXButton.h"
#include "matchsheet/ControlId.h"
#include "matchsheet/GdiFont.h"
#include "platform/Document.h"
#include "platform/MessageBox.h"
#include "platform/widgets/MDIChildWnd.h"
#include "platform/widgets/MDIFrameWnd.h"
#include "platform/widgets/WinApp.h"
#include "resources/CommandIds.h"
#include "resources/StringTable.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMdiArea>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace {

const QColor kLightGrey(192, 192, 192);

// Accelerator table of the sheet: the phase keys, handled by the document.
struct Accel {
    Qt::Key key;
    unsigned command;
};
const Accel kSheetAccel[] = {
    {Qt::Key_F2, ID_START_PREPARATION},
    {Qt::Key_F3, ID_START_SIGHTING},
    {Qt::Key_F4, ID_START_COMPETITION},
    {Qt::Key_F5, ID_PAUSE_STOP},
};

} // namespace

// The handlers are only registered here; no document or control exists yet, so nothing in this
// constructor may touch the record.
CZudView::CZudView(QWidget* parent) : QScrollArea(parent), CWidgetView(this) {
    setObjectName(QStringLiteral("matchSheet"));
    // Without automatic resizing the sheet keeps the size setScrollSizes gives it, and the scroll
    // bars appear when the viewport is smaller.
    setWidgetResizable(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    for (const Accel& a : kSheetAccel) {
        auto* sc = new QShortcut(QKeySequence(a.key), this);
        // The key works only while the focus is on this sheet or a child of it, so two open sheets
        // do not compete for the same F key.
        sc->setContext(Qt::WidgetWithChildrenShortcut);
        const unsigned id = a.command;
        connect(sc, &QShortcut::activated, this, [this, id] { SendCommand(id); });
    }
    MapCommandRange(IDC_SCORE_FIRST, IDC_SCORE_LAST, [this](unsigned id) { OnScoreButton(id); });
    MapCommandRange(IDC_LOOKUP_FIRST, IDC_LOOKUP_LAST, [this](unsigned id) { OnParticipantButton(id); });
    MapCommand(ID_EDIT_COPY, [this] { OnEditCopy(); });
    MapCommand(ID_EDIT_CUT, [this] { OnEditCut(); });
    MapCommand(ID_EDIT_PASTE, [this] { OnEditPaste(); });
    MapCommand(ID_EXPORT, [this] { OnExport(); });
    MapUpdate(ID_EDIT_COPY, [this](CCmdUI& ui) { OnUpdateEditCopyCut(ui); });
    MapUpdate(ID_EDIT_CUT, [this](CCmdUI& ui) { OnUpdateEditCopyCut(ui); });
    MapUpdate(ID_EDIT_PASTE, [this](CCmdUI& ui) { OnUpdateEditPaste(ui); });
    // The signal covers the whole application, hence the ancestor test. When the focus leaves the
    // application, now is null and the active competition stays as it is.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && (now == this || isAncestorOf(now))) OnSetFocus();
    });
}

CZudView::~CZudView() {
    // A sheet deleted with its frame, not through DestroyFrame: the score dialog must not stay with it.
    if (CErgDialog* dlg = CErgDialog::Open()) dlg->SheetLeaves(this);
    m_Tick.stop();
    // The controls go first, while the view is whole; losing the focus on the way changes nothing.
    m_bDestroying = true;
    // takeWidget hands the sheet over to this delete. Left in place, it would be deleted by the
    // base class, after the fields that the focus handlers read are gone.
    delete takeWidget();
    m_pSheet = nullptr;
}

void CZudView::DestroyFrame() {
    if (CErgDialog* dlg = CErgDialog::Open()) dlg->SheetLeaves(this);
    CWidgetView::DestroyFrame();
}

// The type test here is what makes the unchecked cast in GetDocument valid. Returns null for
// another kind of document or when OnCreate fails.
CZudView* CZudView::CreateView(CDocument* doc) {
    if (!dynamic_cast<CZudDoc*>(doc)) return nullptr;
    auto* view = new CZudView;
    doc->AddView(view);
    if (view->OnCreate() != 0) {
        delete view;
        return nullptr;
    }
    return view;
}

CZudDoc* CZudView::GetDocument() const {
    return static_cast<CZudDoc*>(CWidgetView::GetDocument());
}

// Needs a joined document: there is no null test, so callers check GetDocument() or live() first.
CZudData& CZudView::Data() const {
    return *GetDocument()->m_pData;
}

bool CZudView::live() const {
    return m_pSheet && !m_bDestroying && GetDocument();
}

// Columns are multiplied by the character width: at 6 pixels the pool field runs from 28 * 6 = 168
// to 48 * 6 = 288. Each label reaches two columns into its field; the field is made after it and
// so lies on top.
const CZudView::HeaderField CZudView::kHeaderFields[7] = {
    {IDS_POOL, 15, 30, 28, 48, 10, &CZudView::m_lblPool, &CZudView::m_edPool, nullptr, &CZudData::Poule,
     nullptr, "lblPool", "edPool"},
    {IDS_DISCIPLINE, 64, 79, 77, 97, 10, &CZudView::m_lblDiscipline, &CZudView::m_edDiscipline, nullptr,
     &CZudData::Discipline, nullptr, "lblDiscipline", "edDiscipline"},
    {IDS_PLACE, 15, 30, 28, 48, 32, &CZudView::m_lblPlace, &CZudView::m_edPlace, nullptr, &CZudData::Locatie,
     nullptr, "lblPlace", "edPlace"},
    {IDS_DATE, 64, 79, 77, 90, 32, &CZudView::m_lblDate, nullptr, &CZudView::m_edDate, nullptr,
     &CZudData::Datum, "lblDate", "edDate"},
    {IDS_CLASS, 15, 30, 28, 48, 54, &CZudView::m_lblClass, &CZudView::m_edClass, nullptr, &CZudData::Klasse,
     nullptr, "lblClass", "edClass"},
    {IDS_HOME_TEAM, 3, 18, 16, 36, 96, &CZudView::m_lblHomeTeam, &CZudView::m_edHomeTeam, nullptr,
     &CZudData::Thuisteam, nullptr, "lblHomeTeam", "edHomeTeam"},
    {IDS_VISITOR_TEAM, 64, 79, 77, 97, 96, &CZudView::m_lblVisitorTeam, &CZudView::m_edVisitorTeam, nullptr,
     &CZudData::Bezoekers, nullptr, "lblVisitorTeam", "edVisitorTeam"},
};

// f.edit is a pointer to a member, so the test asks which kind of field the table row describes,
// not whether the widget exists. The widget must have been made already.
void CZudView::showHeaderField(const HeaderField& f, const CZudData& d) {
    if (f.edit)
        (this->*f.edit)->ShowText(d.*f.text);
    else
        (this->*f.dateEdit)->SetDate(d.*f.date);
}

void CZudView::takeHeaderField(const HeaderField& f, CZudData& d) {
    if (f.edit)
        d.*f.text = (this->*f.edit)->text();
    else
        (this->*f.dateEdit)->TakeDate(d.*f.date);
}

// Refuses a second call, since m_pSheet is set by the first one. Returns 0 on success; rows are
// left to BuildSheet.
int CZudView::OnCreate() {
    if (!GetDocument() || m_pSheet) return -1;
    // The sheet and its static cells stand on light grey.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kLightGrey);
    viewport()->setPalette(pal);
    viewport()->setAutoFillBackground(true);
    m_pSheet = new QWidget;
    m_pSheet->setObjectName(QStringLiteral("sheet"));
    m_pSheet->setPalette(pal);
    m_pSheet->setAutoFillBackground(true);
    setWidget(m_pSheet);

    // Eight points in pixels: at 96 dpi, 768 / 72 truncates to 10, giving -10. In the GDI
    // convention a negative height means the character height, a positive one, as for the result
    // font, the cell height.
    m_fontSheet = GdiFont(QStringLiteral("MS Sans Serif"), -(8 * ScreenLogPixelsY()) / 72);
    m_fontResult = GdiFont(QStringLiteral("Courier New"), 16);
    // The average width as the text metrics of the named face define it: the width of "x".
    const QFontMetrics fm(m_fontSheet);
    m_nCharWidth = fm.horizontalAdvance(QLatin1Char('x'));
    m_nLineHeight = fm.height() + fm.leading();

    const int cw = m_nCharWidth, h = m_nLineHeight + 8;
    CZudData& d = Data();
    for (const HeaderField& f : kHeaderFields) {
        QLabel* label = makeLabel(f.labelText, ltrb(f.labelLeft * cw, f.top, f.labelRight * cw, f.top + h));
        label->setObjectName(QLatin1String(f.labelName));
        this->*f.label = label;
        const QRect r = ltrb(f.fieldLeft * cw, f.top, f.fieldRight * cw, f.top + h);
        QWidget* field = nullptr;
        if (f.edit) {
            field = this->*f.edit = makeEdit(r);
        } else {
            CDateEdit* date = this->*f.dateEdit = new CDateEdit(m_pSheet);
            date->setGeometry(r.translated(1, 0)); // one pixel right of its column
            date->setFont(m_fontSheet);
            SetDlgCtrlID(date, IDC_SHEET_EDIT);
            connectEdit(date);
            field = date;
        }
        field->setObjectName(QLatin1String(f.fieldName));
        showHeaderField(f, d);
    }
    m_stHomeScore = makeStatic(ltrb(10 * cw + 150, 96, 10 * cw + 200, 96 + h));
    m_stVisitorScore = makeStatic(ltrb(71 * cw + 150, 96, 71 * cw + 200, 96 + h));
    // The two total cells are made even when the setting is off, merely hidden, so their pointers
    // are valid either way.
    const bool plus = d.PlusMannschaftsergebnis != 0;
    m_stHomeTotal = makeStatic(ltrb(10 * cw + 150, 118, 10 * cw + 200, 118 + h), plus);
    m_stVisitorTotal = makeStatic(ltrb(71 * cw + 150, 118, 71 * cw + 200, 118 + h), plus);

    // Object names, so that tests find the fields without reaching into the view.
    const std::pair<QWidget*, const char*> header[] = {
        {m_stHomeScore, "stHomeScore"},
        {m_stVisitorScore, "stVisitorScore"},
        {m_stHomeTotal, "stHomeTotal"},
        {m_stVisitorTotal, "stVisitorTotal"},
    };
    for (const auto& [w, name] : header)
        w->setObjectName(QLatin1String(name));

    // Zero shooters and shots record that no row stands yet; these fields describe what is built,
    // not what the record asks for.
    m_nBuiltShooters = 0;
    m_nBuiltShotCount = 0;
    m_bBuiltPlus = plus;
    // The first row starts 22 pixels lower with totals (152 instead of 130), which leaves room for
    // the cells at 118.
    setScrollSizes(QSize(SheetWidth(), plus ? kFirstRowTopWithTotals : kFirstRowTop));

    // A new competition starts with 20 shots whatever the profile holds; a file read afterwards
    // brings its own.
    d.Schusszahl = 20;
    return 0;
}

void CZudView::OnInitialUpdate() {
    BuildSheet();
    // A frame not shown yet opens as large as the sheet, within the main window.
    CMDIChildWnd* frame = GetParentFrame();
    if (frame && !frame->isVisible()) {
        QSize size = frame->sizeHint();
        if (const QMdiArea* area = frame->mdiArea()) size = size.boundedTo(area->viewport()->size());
        frame->resize(size);
    }
    // Started last, so that the first tick finds the rows built. A repeated initial update
    // restarts this one timer and adds no second.
    m_Tick.start(kTickMs, this);
}

// The search starts at 1 because a competition already in slot 0 needs no move. With A, B, C open
// and the focus coming to C, the order becomes C, B, A; no entry is lost. A document not in the
// table changes nothing.
void CZudView::OnSetFocus() {
    CZudDoc* doc = GetDocument();
    if (!doc) return;
    for (int k = 1; k < kOpenDocSlots; ++k)
        if (g_OpenDocs[k] == doc) {
            std::swap(g_OpenDocs[0], g_OpenDocs[k]);
            return;
        }
}

// Both kinds of button share one array: id 1503 gives element 3, id 1703 gives 200 + 3 = 203. An
// id in range still gives null while its row is not built.
CSXButton* CZudView::GetButton(int id) const {
    if (id >= IDC_SCORE_FIRST && id <= IDC_SCORE_LAST) return m_Buttons[id - IDC_SCORE_FIRST];
    if (id >= IDC_LOOKUP_FIRST && id <= IDC_LOOKUP_LAST) return m_Buttons[kSlots + id - IDC_LOOKUP_FIRST];
    return nullptr;
}

// Asks for the command's state first, so a shortcut cannot run a command whose update handler has
// disabled it. False means disabled or not handled.
bool CZudView::SendCommand(unsigned id) {
    CWinApp* app = AfxGetApp();
    const CmdRoute route{this, GetDocument(), GetParentFrame(), app ? app->m_pMainWnd : nullptr, app};
    CCmdUI state(id);
    RouteUpdate(route, state);
    return state.IsEnabled() && RouteCommand(route, id);
}

QLabel* CZudView::makeLabel(unsigned stringId, const QRect& r) {
    auto* l = new QLabel(LoadResString(stringId), m_pSheet);
    // QLabel would otherwise guess the format and might render text that looks like markup as rich
    // text.
    l->setTextFormat(Qt::PlainText);
    // Centred in height, so that the label stands on the line of its field's text.
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->setGeometry(r);
    l->setFont(m_fontSheet);
    SetDlgCtrlID(l, IDC_NO_ID);
    return l;
}

QLabel* CZudView::makeStatic(const QRect& r, bool visible) {
    auto* l = new QLabel(m_pSheet);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignRight | Qt::AlignTop);
    l->setGeometry(r);
    l->setFont(m_fontResult);
    SetDlgCtrlID(l, IDC_NO_ID);
    // A child made after its parent was shown stays hidden until it is shown explicitly; an
    // explicit false keeps a cell hidden when the sheet appears.
    l->setVisible(visible);
    return l;
}

// The cast is unchecked, so only edits derived from BorderedEdit may be passed. The date check is
// queued with the view as its context and is dropped if the view is deleted first.
void CZudView::connectEdit(QWidget* edit) {
    connect(static_cast<BorderedEdit*>(edit), &BorderedEdit::EditKillFocus, this,
            [this, edit](Qt::FocusReason reason) {
                if (GetDlgCtrlID(edit) != IDC_SHEET_EDIT) return;
                OnEditKillFocus();
                // Leaving the date field (not the window) with a text that is no date: say so once
                // the focus has moved on. The text stays for the operator to correct.
                if (edit == m_edDate && reason != Qt::ActiveWindowFocusReason &&
                    reason != Qt::PopupFocusReason)
                    QTimer::singleShot(0, this, [this] { checkDateField(); });
            });
}

// Runs later from the event loop, so everything is tested again: the sheet may be going, or the
// focus may be back in the field. live() must come first, as m_edDate is usable only while the
// sheet stands.
void CZudView::checkDateField() {
    if (!live() || m_edDate->hasFocus() || m_edDate->GetDate().GetStatus() == COleDateTime::valid) return;
    // An empty field is no wrong date: nothing was typed.
    if (m_edDate->text().isEmpty()) return;
    QuorMessageBox(LoadResString(IDS_DATE_NOT_VALID).arg(m_edDate->text()), MB_OK | MB_ICONEXCLAMATION);
}

QSize CZudView::sizeHint() const {
    if (m_totalSize.isEmpty()) return QScrollArea::sizeHint();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Only the width gets room for a bar: when the window is too low for all rows, the vertical
    // bar then covers no column and does not force a horizontal one.
    return m_totalSize + QSize(bar, 0);
}

int CZudView::SheetWidth() const {
    // Wide enough for the visitors' lookup buttons when a large font pushes them past 600 pixels.
    return std::max<int>(kSheetWidth, 108 * m_nCharWidth + 27);
}

// Keeps the size for sizeHint even when there is no sheet to resize.
void CZudView::setScrollSizes(const QSize& total) {
    m_totalSize = total;
    if (m_pSheet) m_pSheet->resize(total);
}
