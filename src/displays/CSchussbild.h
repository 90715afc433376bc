#pragma once

// The live shot picture: a modeless, square, sizable window that shows the result being edited in the
// score dialog: the target of the shooter's type with the current series of ten, the active shot
// highlighted, the mean-point cross of a full series, and the name, series, result and position
// panels, in the colours and faces of TheShotPictureSettings. g_pSchussbild points to the one open.

#include "competition/CScheibe.h"
#include "displays/TargetLayer.h"
#include "matchsheet/LiveShotPicture.h"
#include "platform/DeviceContext.h"
#include "platform/widgets/WindowPositionStore.h"

#include <QDialog>
#include <QImage>
#include <QString>

class CErgebnis;
class ShotPictureSettings;

class CSchussbild : public QDialog, public ILiveShotPicture {
    Q_OBJECT
public:
    enum : int { IDD = 137 };
    enum : unsigned { kHelpContext = 0x20000 + IDD };

    explicit CSchussbild(QWidget* parent = nullptr);
    ~CSchussbild() override;

    // Builds the window from its template with the view as owner, lays it out and puts it where it
    // was last (section "SchussPosition").
    bool Create(QWidget* view);

    void SetErgebnis(const CErgebnis* result) override;
    void SetNames(const QString& participantName, const QString& teamName) override;
    void SetShotRange(int first, int count, int active) override;
    void Close() override;

    // The layout for the client rectangle (0, 0, width, height).
    void CalcLayout();
    void CalcLayout(int width, int height);
    // The whole picture: background, target, shots and panels, with the last layout.
    void DrawPicture(DeviceContext& dc);
    // The picture as it is on the screen, at the client's size.
    QImage RenderImage();
    // Writes the picture to the path; the name's extension chooses the format. A name the image
    // writer does not know and a write that fails are told to the user.
    void SaveImage(const QString& path);
    // The save dialog, then SaveImage (command 40101).
    void OnSaveAs();
    // "Instellingen" (32799): goes the way of every command, to the competition document.
    void OnSettings();
    void OnHelpInfo();

    // What the window keeps when an edge is dragged: the top or bottom edge sets the width to the
    // height; any other edge or corner sets the height to the width (window frame included).
    static QSize SquareClientSize(const QSize& oldClient, const QSize& newClient, const QSize& frameExtra);

    const DcRect& NameRect() const { return m_rcName; }
    const DcRect& TargetRect() const { return m_rcTarget; }
    const DcRect& SerieRect() const { return m_rcSerie; }
    const DcRect& ResultRect() const { return m_rcResult; }
    const DcRect& SchussRect() const { return m_rcSchuss; }
    int FirstShot() const { return m_nFirstShot; }
    int ShotCount() const { return m_nShotCount; }
    int ActiveShot() const { return m_nActiveShot; }

    // Panel by panel, into any device context.
    void DrawShots(DeviceContext& dc, int first, int count, int active);
    void DrawTarget(DeviceContext& dc, int type);
    void DrawNamePanel(DeviceContext& dc);
    void DrawSeriesPanel(DeviceContext& dc);
    void DrawResultPanel(DeviceContext& dc);
    void DrawPositionPanel(DeviceContext& dc);

    // Drawing the target once into a layer for the paints that follow (on by default).
    void SetTargetLayer(bool on) { m_bTargetLayer = on; }
    // Starts drawing the target layer of the present size and settings on a worker thread, so that
    // the next paint only takes it (after a resize, a change of the settings, before showing). Until
    // it is there the paint on the screen shows the last layer, and the window repaints when it is.
    void PrepareTargetLayer();
    bool TargetLayerBusy() const { return m_TargetLayer.Busy(); }
    // What the last paint event drew (for the screen or a grab), before its copy to the window.
    const QImage& Buffer() const { return m_Buffer; }

    // "%d.%02d mm" of a length in 1/100 mm, with the minus sign before a negative one.
    static QString FormatMillimetres(int hundredths);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void drawPanels(DeviceContext& dc);
    void drawTargetNow(DeviceContext& dc, int type);
    static void drawTargetWith(DeviceContext& dc, CScheibe& scheibe, const DcRect& target, int type,
                               const ShotPictureSettings& settings, const QString& webAddress);
    QString targetLayerKey(int type) const;
    QSize layerSize() const;
    TargetLayer::Draw targetLayerDraw(int type) const;

    CScheibe m_Scheibe;
    DcRect m_rcClient;
    DcRect m_rcName;
    DcRect m_rcTarget;
    DcRect m_rcSerie;
    DcRect m_rcResult;
    DcRect m_rcSchuss;
    int m_nShotCount = 0;
    int m_nFirstShot = 0;
    int m_nActiveShot = 0;
    int m_nTargetType = 0;
    WindowPositionStore m_Position;
    const CErgebnis* m_pErgebnis = nullptr;
    QString m_strParticipantName;
    QString m_strTeamName;
    bool m_bSquaring = false;
    QImage m_Buffer;
    bool m_bTargetLayer = true;
    bool m_bPaintOnScreen = false; // the paint may show the last target layer while the new one is drawn
    TargetLayer m_TargetLayer{[this] { update(); }};
};
