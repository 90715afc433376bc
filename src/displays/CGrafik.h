#pragma once

#include "competition/DocumentWindows.h"
#include "displays/TargetLayer.h"
#include "platform/DeviceContext.h"
#include "platform/widgets/WindowPositionStore.h"

#include <QBasicTimer>
#include <QImage>
#include <QWidget>
#include <functional>

class CZudDoc;

// The picture window of one competition, the screen the audience watches: the team duel with a
// bar per shooter by projected total, the series, totals and winner discs, the team rows, and the
// remaining time of the running phase. While a participant's new shots are announced it shows him
// and his target instead (the spotlight).
//
// Everything is drawn into a back buffer of the window's size at the moment it is asked for, and the
// window shows the buffer: the countdown and the spotlight's shots are drawn on top of what stands
// there, and uncovering the window draws nothing again. A full repaint (InvalidateAll, a new size)
// draws the current face anew: the shoot-off view while its dialog asks for it, else the spotlight
// while it lasts, else the duel overview.
class CGrafik : public QWidget, public IPictureWindow {
    Q_OBJECT
public:
    enum : int { IDD = 147, IDR_ACCEL = 156, kRows = 10, kShotIntervalMs = 200 };

    explicit CGrafik(QWidget* parent = nullptr);
    ~CGrafik() override;

    // The window of the document, placed where it was last and shown with the focus.
    static CGrafik* CreateFor(CZudDoc* doc);
    // Installs CreateFor as the documents' picture window.
    static void Install();

    void SetDocument(CZudDoc* doc) { m_pDoc = doc; }
    CZudDoc* GetDocument() const { return m_pDoc; }
    // Binds the position store and lays the window out; the window stays hidden.
    int OnCreate();

    // IPictureWindow
    void Close() override;
    void CalcLayout() override;
    void CreateFonts() override;
    void InvalidateAll() override;
    void SetRemainingTime(const COleDateTimeSpan& remaining) override { RemainingTime = remaining; }
    void UpdateCountdown() override;
    void ShowParticipant(int slot) override;
    bool IsShowingShots() const override;

    // The bar painter: six nested bands, brightest along the middle.
    static void DrawGradientBar(DeviceContext& dc, const DcRect& r, int red, int green, int blue);
    // A winner's disc 4 pixels inside r: red for the home side, green for the visitors.
    static void DrawWinnerDisc(DeviceContext& dc, const DcRect& r, bool home);
    // Both teams' bars below the header at y, with the team names on them in the large font.
    void DrawTeamBars(DeviceContext& dc, int y);
    // The white squares at the ends of the team bars at y, with a disc in the winner's.
    void DrawWinnerSquares(DeviceContext& dc, int y, bool homeWon, bool visitorWon);
    void DrawHeader(DeviceContext& dc);
    void DrawFooter(DeviceContext& dc);
    // The remaining time, right in the header, on white.
    void DrawCountdown(DeviceContext& dc);
    // The whole face: the shoot-off view when it draws, else the spotlight or the duel overview.
    void OnPaint(DeviceContext& dc);
    void DrawOverview(DeviceContext& dc);
    // The spotlight's face with the shots shown so far.
    void DrawSpotlight(DeviceContext& dc);
    // The shoot-off targets while the shoot-off dialog asks for them; false when it drew nothing.
    bool DrawShootOff(DeviceContext& dc);
    // A participant's number centred at 3 % of the window's width from left and his name from 6 %,
    // ending before nameEnd, in the selected font; a number too wide for its place starts at left
    // and the name moves on. The name keeps half a character (charWidth / 2) from the number, and
    // starts at nameColumn at the earliest (the column of the rows drawn together).
    void DrawNumberAndName(DeviceContext& dc, int left, int y, const QString& number, const QString& name,
                           int nameEnd, int charWidth, int nameColumn = 0);
    // Where DrawNumberAndName starts the name after that number, in the selected font.
    int NameColumn(DeviceContext& dc, int left, const QString& number, int charWidth) const;

    // Every drawing into the window is done on this context as well (tests read it back); null: none.
    void SetRecorder(DeviceContext* dc) { m_pRecorder = dc; }
    // The back buffer as it stands.
    const QImage& Buffer() const { return m_buffer; }

    // The slot of the spotlight, -1 while the duel overview shows.
    int SpotlightSlot() const { return m_nSpotSlot; }
    // Off: the spotlight's target is drawn straight on every paint instead of coming from its layer.
    void SetTargetLayer(bool on) { m_bTargetLayer = on; }
    // Starts drawing the spotlight's target layer of the window's size and the present settings on a
    // worker (after a resize or a change of the shot-picture settings). Until it is there the face on
    // the screen shows the last layer, and the window draws the face again when it is.
    void PrepareSpotlightTarget();
    bool TargetLayerBusy() const { return m_SpotTarget.Busy(); }

    COleDateTimeSpan RemainingTime{0.0};
    DcRect m_rcFooter;
    DcRect m_rcHeader;
    DcRect m_rcClient;
    DcRect m_rcRows[kRows];
    std::int32_t m_bFontsCreated = 0;
    Font m_fontLarge;
    Font m_fontMiddle;
    Font m_fontSmall;
    int m_nLargeLineHeight = 0;
    int m_nLargeCharWidth = 0;
    int m_nMiddleLineHeight = 0;
    int m_nMiddleCharWidth = 0;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void timerEvent(QTimerEvent* e) override;

private:
    // Esc and the close box.
    void OnCancel() { Close(); }
    // The accelerators F2 to F5 go to the document along the match sheet's route.
    bool TranslateAccelerator(int key);
    // Draws on the buffer (and the recorder) now, then shows the part that changed.
    void drawNow(const DcRect& changed, const std::function<void(DeviceContext&)>& draw);
    // onScreen: the buffer is for the window on the screen, which may show the last target layer.
    void renderFace(bool onScreen);
    void ensureBuffer();
    void stopSpotlight();
    // The next shot of the spotlight onto its target; false when none is left.
    bool drawNextShot();
    // The target area of the spotlight.
    DcRect spotlightTargetRect() const;
    // The spotlight's target without shots, from its layer where the context is an image's or a
    // window's; the layer of the window's size is drawn on a worker after every resize and change of
    // the settings.
    void drawSpotlightTarget(DeviceContext& dc, const DcRect& area, int type);
    void targetLayerReady();
    DcRect countdownRect() const;
    Pen m_penWhite = Pen::MakeSolid(1, 0xFFFFFF);
    Brush m_brushWhite = Brush::MakeSolid(0xFFFFFF);
    Brush m_brushGrey = Brush::MakeSolid(0x969696);

    WindowPositionStore m_posStore;
    CZudDoc* m_pDoc = nullptr;
    DeviceContext* m_pRecorder = nullptr;
    QImage m_buffer;
    bool m_bFaceValid = false;
    bool m_bClosed = false;
    QString m_strCountdown; // the last remaining time drawn, kept on the face while the phase runs
    int m_nSpotSlot = -1;
    int m_nSpotFirst = 0; // the first shot the spotlight announces
    int m_nSpotNext = 0;  // the next one to appear
    QBasicTimer m_shotTimer;
    bool m_bTargetLayer = true;
    int m_nSpotType = 0; // the target type of the last spotlight
    bool m_bFaceOnScreen = false; // the face being drawn is for the screen
    bool m_bSpotStandIn = false;  // the face in the buffer shows another target layer than its own
    TargetLayer m_SpotTarget{[this] { targetLayerReady(); }};
};
