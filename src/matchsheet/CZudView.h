#pragma once

#include "competition/CZudData.h"
#include "competition/CompetitionView.h"
#include "competition/DocumentWindows.h"
#include "printing/PrintLayouts.h"
#include "matchsheet/MatchExport.h"
#include "platform/widgets/WidgetView.h"

#include <QBasicTimer>
#include <QFont>
#include <QScrollArea>
#include <QSize>

class CDateEdit;
class CMyEdit;
class CArchive;
class CSXButton;
class CZudData;
class CZudDoc;
class QLabel;
class QShortcut;

// The match sheet: the one view of a competition. Every control is made at run time from the
// competition record: the header fields, the team lines with duel wins and team points (and the
// team totals when the higher total counts as a win), and one row per pairing with score button,
// status, number, name, lookup button and the series line of each of the two participants.
//
// Controls exist as widgets only while their row is built; a null entry has no window and is never
// read or written. The arrays hold 100 pairings; a record with more shows its first 100.
class CZudView : public QScrollArea, public CWidgetView, public ICompetitionView,
                 public PrintFonts, public PrintMetrics {
    Q_OBJECT
public:
    static constexpr int kPairings = CZudData::kTeamSlots;
    static constexpr int kSlots = CZudData::kSlots;
    enum : int {
        IDC_SHEET_EDIT = 130, // every edit of the sheet
        IDC_NO_ID = 0xFFFF,   // labels and static cells
        IDC_SCORE_FIRST = 1500,
        IDC_SCORE_LAST = 1699,
        IDC_LOOKUP_FIRST = 1700,
        IDC_LOOKUP_LAST = 1899,
        IDR_SHEET_ACCEL = 156,
        kSheetWidth = 600,
        kRowPitch = 44, // a row and its series line
        kFirstRowTop = 130,
        kFirstRowTopWithTotals = 152,
    };

    explicit CZudView(QWidget* parent = nullptr);
    ~CZudView() override;

    // The view of a competition document as its template makes it: joined to the document and
    // created (header built), rows still to come with the initial update. Null when it fails.
    static CZudView* CreateView(CDocument* doc);

    CZudDoc* GetDocument() const;
    // The record the sheet shows and edits (the document's current one).
    CZudData& Data() const;

    // Fonts, metrics and the header controls; sets the record's shot count to 20. -1 without a
    // document.
    int OnCreate();
    void OnInitialUpdate() override;
    // The sheet's window goes: a score dialog of this sheet moves to another sheet of the
    // competition first.
    void DestroyFrame() override;
    // Creates, re-creates or removes rows so that they match the record's team size, shot count and
    // team-total setting.
    void BuildSheet() override;

    // Sheet to record: the header fields and the names and numbers of the rows.
    void SheetToData() override;
    void ExchangeSheetData(bool save) override;
    void OnEditKillFocus();
    // Record to sheet: the visitors' name, the date and every row.
    void RefreshResults() override;
    // Duel wins, team totals and team points.
    void UpdateTeamScore() override;

    // The 500 ms tick, from the initial update to the destruction of the view: the countdown, and
    // (unless the shoot-off dialog is open) the participant with new shots in the picture window.
    void OnTimer();
    // The remaining phase time into the picture window; ends the phase when its time is up. Only
    // while a picture window is open and a phase runs.
    void UpdateCountdown();
    // Shows the first slot with unshown scored shots for AnzeigeSchuss seconds, then the duel
    // overview again.
    void PollNewShots();
    enum : int { kTickMs = 500 };
    QBasicTimer m_Tick;
    std::int32_t m_bSpotlight = 0;
    std::int32_t m_nSpotlightTicks = 0;
    // After the record was read: the header fields from it, then the rows.
    void OnRecordLoaded() override;
    // The view's part of the file: the sheet into the record before it is written, the sheet from
    // the record after it was read. The view writes and reads no bytes of its own.
    void Serialize(CArchive& ar);
    // The focus came to the sheet: its competition becomes the active one (slot 0 of the open
    // competitions), the one there takes the freed slot.
    void OnSetFocus();

    // The size the sheet scrolls over.
    QSize GetTotalSize() const { return m_totalSize; }
    int SheetWidth() const;
    // The whole sheet, so that a new child frame shows every row it can.
    QSize sizeHint() const override;
    // The control of that id on the sheet (buttons), or null.
    CSXButton* GetButton(int id) const;

    // Printing (CZudViewPrint.cpp). One page while a score dialog is open: the shot-picture page of
    // its participant; otherwise the layout the document's Ausgabeform chooses, where only the match
    // report (3) has more than one page.
    bool OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(DeviceContext* pDC, CPrintInfo* pInfo) override;
    void OnPrint(DeviceContext* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(DeviceContext* pDC, CPrintInfo* pInfo) override;
    // The layouts: each takes the sheet's edits into the record, then draws its page.
    void PrintCompetitieKort(DeviceContext* pDC, CPrintInfo* pInfo);
    void PrintCompetitieLang(DeviceContext* pDC, CPrintInfo* pInfo);
    void PrintCompetitie40(DeviceContext* pDC, CPrintInfo* pInfo);
    void PrintCompBericht(DeviceContext* pDC, CPrintInfo* pInfo);
    // The page of the open score dialog's participant, from the dialog's own competition.
    void PrintSchussbild(DeviceContext* pDC, CPrintInfo* pInfo);

    int m_nVisitorWins = 0;
    int m_nHomeWins = 0;

    QLabel* m_lblPool = nullptr;
    CMyEdit* m_edPool = nullptr;
    QLabel* m_lblDiscipline = nullptr;
    CMyEdit* m_edDiscipline = nullptr;
    QLabel* m_lblPlace = nullptr;
    CMyEdit* m_edPlace = nullptr;
    QLabel* m_lblDate = nullptr;
    CDateEdit* m_edDate = nullptr;
    QLabel* m_lblClass = nullptr;
    CMyEdit* m_edClass = nullptr;
    QLabel* m_lblHomeTeam = nullptr;
    CMyEdit* m_edHomeTeam = nullptr;
    QLabel* m_stHomeScore = nullptr;
    QLabel* m_lblVisitorTeam = nullptr;
    CMyEdit* m_edVisitorTeam = nullptr;
    QLabel* m_stVisitorScore = nullptr;
    QLabel* m_stHomeTotal = nullptr;
    QLabel* m_stVisitorTotal = nullptr;

    // Element s: score button of slot s; 200 + s: lookup button of slot s.
    CSXButton* m_Buttons[2 * kSlots] = {};
    CMyEdit* m_edName[kSlots] = {};
    CMyEdit* m_edNumber[kSlots] = {};
    QLabel* m_stSeries1[kSlots] = {};
    QLabel* m_stSeries2[kSlots] = {};
    QLabel* m_stSeries3[kSlots] = {};
    QLabel* m_stStatus[kSlots] = {};

    int m_nBuiltShooters = 0;
    int m_nBuiltShotCount = 0;
    bool m_bBuiltPlus = false;

    int m_nLineHeight = 0;
    int m_nCharWidth = 0;
    QFont m_fontSheet;
    QFont m_fontResult;

    // Score button of slot nID - 1500: opens the score dialog on the slot, or writes the slot the
    // open dialog shows back into its competition and turns the dialog to this one.
    void OnScoreButton(unsigned nID);
    // Lookup button of slot nID - 1700: finds the participant in the participant database by his
    // pass number and fills in his name, licence number and birth date.
    void OnParticipantButton(unsigned nID);

    // Clipboard commands on the focused edit.
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    void OnUpdateEditCopyCut(CCmdUI& cmdUI);
    void OnUpdateEditPaste(CCmdUI& cmdUI);

    // "Exporteren": the match as a text file (the printing layer does the work).
    void OnExport();
    // The record, the duel wins and the sheet-to-record step, as the printouts and the export take them.
    SheetOutput MakeSheetOutput();

    // A command of the sheet (its accelerators and buttons) along the route from this view on:
    // the view, its document, its frame, the main frame, the application.
    bool SendCommand(unsigned id);

protected:
    void timerEvent(QTimerEvent* e) override;

private:
    // One header field of the sheet, in creation (tab) order: its label's text, the columns of
    // label and field in average character widths and their top in pixels, the view's label and
    // field, the record's member it shows, and the object names tests find them by. The date is
    // the one field that holds a date: its edit and text members are null, the others' date ones.
    struct HeaderField {
        unsigned labelText;
        int labelLeft, labelRight, fieldLeft, fieldRight, top;
        QLabel* CZudView::*label;
        CMyEdit* CZudView::*edit;
        CDateEdit* CZudView::*dateEdit;
        QString CZudData::*text;
        COleDateTime CZudData::*date;
        const char* labelName;
        const char* fieldName;
    };
    static const HeaderField kHeaderFields[7];
    // The record's value shown in the field, and what was typed taken into the record.
    void showHeaderField(const HeaderField& f, const CZudData& d);
    void takeHeaderField(const HeaderField& f, CZudData& d);

    // (left, top, right, bottom) as the sheet's tables give them.
    static QRect ltrb(int l, int t, int r, int b) { return QRect(l, t, r - l, b - t); }
    QLabel* makeLabel(unsigned stringId, const QRect& r);
    CMyEdit* makeEdit(const QRect& r);
    QLabel* makeStatic(const QRect& r, bool visible = true);
    CSXButton* makeButton(int id, const QString& text, unsigned bitmap, const QRect& r);
    void connectEdit(QWidget* edit);
    void createRow(int i, int y);
    void createHalf(int slot, int column, int y);
    void destroyRow(int i);
    void setScrollSizes(const QSize& total);
    void checkDateField();
    int rowPitch(int shotCount) const;
    void refreshSeries(int slot);

    // The sheet is built and has a document: the exchange with the record may run.
    bool live() const;

    QWidget* m_pSheet = nullptr; // the scrolled form all controls stand on
    QSize m_totalSize;
    bool m_bBuilding = false; // rows are being made or removed: no exchange with the record
    bool m_bDestroying = false;
};
