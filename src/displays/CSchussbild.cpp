/*
 * Draws the shot picture into a memory image and copies that to the window; the same drawing path
 * yields the image that is saved. CalcLayout splits the client area into rectangles, which
 * DrawPicture then fills in order: background, target, shots, panels. The target comes from a
 * cached layer where possible, and m_Scheibe must be set up by DrawTarget before shots can be
 * drawn on it. Result, names and shot range are stored by setters and read at paint time, while
 * colours, fonts and the choice of panels come from TheShotPictureSettings. A resize forces the
 * window square and then has the target layer of the new size prepared ahead of the paint.
 */
#include "displays/CSchussbild.h"

#include "competition/CErgebnis.h"
#include "competition/ShotPictureSettings.h"
#include "platform/CImage.h"
#include "platform/FileDialog.h"
#include "platform/HelpContext.h"
#include "platform/MessageBox.h"
#include "platform/QPainterDeviceContext.h"
#include "platform/widgets/DialogTemplate.h"
#include "platform/widgets/MDIFrameWnd.h"
#include "platform/widgets/WinApp.h"
#include "resources/CommandIds.h"
#include "resources/Menus.h"
#include "resources/StringTable.h"
#include "platform/AppSettings.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// The face number picks the font setting: 0 for the names, 1 for the series, 2 for the result and
// 3 for the position panel. The target's web address uses face 0 as well, but takes it from the
// settings it is handed.
Font PanelFont(int face, int height) {
    return Font::Make(TheShotPictureSettings.FontNames[face], height);
}

// A panel fill: a solid brush and a one-pixel pen of the same colour.
void FillPanel(DeviceContext& dc, const DcRect& r, ColorRef colour) {
    // Rectangle outlines with the current pen, so without a pen of the fill colour the panel would
    // show a border left over from earlier drawing.
    const Pen oldPen = dc.SelectObject(Pen::MakeSolid(1, colour));
    const Brush oldBrush = dc.SelectObject(Brush::MakeSolid(colour));
    dc.Rectangle(r);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

// A box with a brush of one colour and a one-pixel pen of another.
void DrawBox(DeviceContext& dc, const DcRect& r, ColorRef fill, ColorRef edge) {
    const Pen oldPen = dc.SelectObject(Pen::MakeSolid(1, edge));
    const Brush oldBrush = dc.SelectObject(Brush::MakeSolid(fill));
    dc.Rectangle(r);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

int LineHeight(const TextMetric& tm) {
    return tm.height + tm.externalLeading;
}

} // namespace

CSchussbild::CSchussbild(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Schussbild"));
    setModal(false);
    // Every paint covers the whole client area from its own buffer: nothing is erased first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

// The global is cleared only if it still points here, so destroying a closed window late does not
// wipe out a newer one that has taken its place.
CSchussbild::~CSchussbild() {
    if (g_pSchussbild == this) g_pSchussbild = nullptr;
}

// The template is looked up first, so a failure returns false before the window is changed or
// shown. The saved position is restored after the template has been laid out and before show, so
// the window appears in its final place.
bool CSchussbild::Create(QWidget* view) {
    const DialogTemplate* t = FindDialogTemplate(IDD);
    if (!t) return false;
    // A window of its own, owned by the window the view stands in.
    QWidget* owner = view ? view->window() : nullptr;
    // setParent replaces the window flags, so the present ones are passed along; Qt::Dialog keeps
    // this a window of its own instead of a child inside the owner.
    if (owner != parentWidget()) setParent(owner, windowFlags() | Qt::Dialog);
    DialogLayout layout(this, *t);
    setSizeGripEnabled(false);
    CalcLayout();
    m_Position.Init(this, QStringLiteral("SchussPosition"));
    m_Position.Restore(SWP_NOACTIVATE, 320, 120, 620, 420);
    show();
    return true;
}

// The pointer is kept, not the result's content: the result must stay alive until another one or
// null is set here. Null gives an empty target and leaves out the series, result and position
// contents.
void CSchussbild::SetErgebnis(const CErgebnis* result) {
    m_pErgebnis = result;
    m_Scheibe.SetErgebnis(result);
}

void CSchussbild::SetNames(const QString& participantName, const QString& teamName) {
    m_strParticipantName = participantName;
    m_strTeamName = teamName;
}

// This is the setter that asks for a repaint. SetErgebnis and SetNames only store their values, so
// what they change becomes visible with the next paint.
void CSchussbild::SetShotRange(int first, int count, int active) {
    m_nFirstShot = first;
    m_nShotCount = count;
    m_nActiveShot = active;
    update();
}

// deleteLater destroys the object only once control is back in the event loop, so the global is
// cleared at once to keep others from reaching a window that is on its way out.
void CSchussbild::Close() {
    m_Position.Save();
    if (g_pSchussbild == this) g_pSchussbild = nullptr;
    hide();
    deleteLater();
}

void CSchussbild::CalcLayout() {
    CalcLayout(width(), height());
}

// Each panel that is switched on cuts its strip from t, and what remains is the target. With 700 x
// 700 and name, result and series on, the name ends at 100, the result starts at 630, the series
// is {561, 102, 700, 628} and the target, after the margin of 3, {3, 103, 557, 627}. The rectangle
// of a panel that is off keeps its former value, so check the setting before using it.
void CSchussbild::CalcLayout(int width, int height) {
    const ShotPictureSettings& s = TheShotPictureSettings;
    const DcRect c{0, 0, width, height};
    const int w = c.Width();
    const int h = c.Height();
    m_rcClient = c;
    DcRect t = c;
    if (s.Name) {
        t.top = c.top + h / 7;
        m_rcName = DcRect{c.left, c.top, c.right, t.top};
    }
    if (s.Ergebnis) {
        t.bottom = c.bottom - h / 10;
        m_rcResult = DcRect{c.left, t.bottom, c.right, c.bottom};
    }
    // The series comes after name and result because its top and bottom follow from the strips
    // they have already taken.
    if (s.Serie10) {
        t.right = c.right - w / 5;
        m_rcSerie = DcRect{t.right + 1, t.top + 2, c.right, s.Ergebnis ? t.bottom - 2 : t.bottom + 1};
    }
    // Continuing the 700 x 700 example, the column is 233 wide: the series moves to 328..467, the
    // single-shot area becomes 467..700 and the target's right edge, before the margin, 327.
    if (s.Schuss) {
        // A column kept free at the right for single shots; the series panel moves in beside the target.
        const int column = w / 3;
        t.right -= column;
        if (s.Serie10) {
            m_rcSerie.left -= column;
            m_rcSerie.right -= column;
        }
        m_rcSchuss = DcRect{s.Serie10 ? m_rcSerie.right : t.right, t.top, c.right, t.bottom};
    }
    t.Deflate(3, 3);
    m_rcTarget = t;
}

void CSchussbild::DrawPicture(DeviceContext& dc) {
    FillPanel(dc, m_rcClient, TheShotPictureSettings.Background);
    drawPanels(dc);
}

// The order matters because later parts cover earlier ones: the position panel lies over the lower
// left corner of the target. A missing result still draws an empty target through a shot count of
// 0.
void CSchussbild::drawPanels(DeviceContext& dc) {
    const ShotPictureSettings& s = TheShotPictureSettings;
    if (m_pErgebnis)
        DrawShots(dc, m_nFirstShot, m_nShotCount, m_nActiveShot);
    else
        DrawShots(dc, 0, 0, 0);
    if (m_pErgebnis && s.Position) DrawPositionPanel(dc);
    if (s.Name) DrawNamePanel(dc);
    if (s.Serie10) DrawSeriesPanel(dc);
    if (s.Ergebnis) DrawResultPanel(dc);
}

// The target type is that of the active shot. With no shots or no result, type 0 is drawn and the
// stored range stays as it was; otherwise the range is stored, so that the panels drawn afterwards
// show the same series.
void CSchussbild::DrawShots(DeviceContext& dc, int first, int count, int active) {
    if (count == 0 || !m_pErgebnis) {
        DrawTarget(dc, 0);
        return;
    }
    // This has to come before m_Scheibe.DrawShots: it gives m_Scheibe the device context, type and
    // rectangle that the shots are drawn with.
    DrawTarget(dc, m_pErgebnis->GetShot(active).m_wTargetType);
    m_Scheibe.DrawShots(first, count, active);
    // The mean point needs a complete series that starts on a multiple of ten: first 20 with count
    // 10 gets one, first 20 with count 7 or first 5 with count 10 does not.
    if (first % 10 == 0 && count == 10) m_Scheibe.DrawMeanPoint(first, 10);
    m_nFirstShot = first;
    m_nActiveShot = active;
    m_nShotCount = count;
}

// The key has to name everything the target drawing depends on. A setting that the drawing reads
// but the key lacks would leave the old layer on the screen after that setting changes. The font
// name is the last argument, so a percent sign in it cannot be taken for a place still to be
// filled.
QString CSchussbild::targetLayerKey(int type) const {
    const ShotPictureSettings& s = TheShotPictureSettings;
    QString key = QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                      .arg(m_rcClient.Width())
                      .arg(m_rcClient.Height())
                      .arg(m_rcTarget.left)
                      .arg(m_rcTarget.top)
                      .arg(m_rcTarget.right)
                      .arg(m_rcTarget.bottom)
                      .arg(type)
                      .arg(s.BisRing)
                      .arg(s.FontNames[0]);
    for (const ColorRef c : s.ScreenColours) key += QLatin1Char(' ') + QString::number(c, 16);
    for (const ColorRef c : {s.Background, s.PositionBack, s.NameBack, s.NameText})
        key += QLatin1Char(' ') + QString::number(c, 16);
    return key + QLatin1Char(' ') + g_strWebAddress;
}

void CSchussbild::DrawTarget(DeviceContext& dc, int type) {
    // On a real device the target, which changes only with the size and the settings, comes from a
    // layer drawn once: while shots arrive only they and the panels are drawn again.
    auto* painterDc = dynamic_cast<QPainterDeviceContext*>(&dc);
    // Other kinds of device context have no QPainter to put an image on, so they get the target
    // drawn directly, as does any context while the layer is switched off.
    if (!painterDc || !m_bTargetLayer) {
        drawTargetNow(dc, type);
        return;
    }
    const QString key = targetLayerKey(type);
    const QSize size = layerSize();
    const QImage& layer = m_bPaintOnScreen ? m_TargetLayer.Show(key, size, targetLayerDraw(type))
                                           : m_TargetLayer.Get(key, size, targetLayerDraw(type));
    // The layer holds the background too, as the paint filled it before the target.
    QPainter& painter = painterDc->Painter();
    if (layer.size() == size) {
        painter.drawImage(0, 0, layer);
    } else {
        // The last layer, stretched plainly, for the moment until the one of this size is there.
        const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(QRect(QPoint(0, 0), size), layer);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    }
    // The layer was drawn by a CScheibe of its own, so m_Scheibe has not seen this target yet. It
    // is set up here as a direct drawing would do it, or the shots that follow would use an old
    // context, type or rectangle.
    m_Scheibe.SetDC(&dc, 1, 1);
    m_nTargetType = type;
    m_Scheibe.SetType(type);
    m_Scheibe.SetRect(m_rcTarget, 0);
    m_Scheibe.TakeTargetPenWidth();
}

// At least one pixel each way, because a QImage with a zero side is null and cannot be painted on.
QSize CSchussbild::layerSize() const {
    return QSize(std::max(1, m_rcClient.Width()), std::max(1, m_rcClient.Height()));
}

TargetLayer::Draw CSchussbild::targetLayerDraw(int type) const {
    // What the drawing reads is copied here: it may run on a worker while the settings dialog
    // assigns new settings.
    const DcRect client = m_rcClient, target = m_rcTarget;
    const auto settings = std::make_shared<const ShotPictureSettings>(TheShotPictureSettings);
    const QString web = g_strWebAddress;
    // The lambda captures no this and draws with a local CScheibe, so it touches no member while
    // the window's thread goes on. The settings sit behind a shared pointer, so copies of the
    // function share one unchanging snapshot.
    return [client, target, type, settings, web](DeviceContext& dc) {
        FillPanel(dc, client, settings->Background);
        CScheibe scheibe;
        drawTargetWith(dc, scheibe, target, type, *settings, web);
    };
}

void CSchussbild::PrepareTargetLayer() {
    // The paint that follows a resize finds the layer of the new size drawn, or under way.
    if (!m_bTargetLayer) return;
    // The key, the size and the drawing are all built from the layout rectangles, so these must
    // match the new size first. The target type is the last one drawn; if the next paint needs
    // another, its key differs and it asks for that layer itself.
    CalcLayout();
    m_TargetLayer.Prepare(targetLayerKey(m_nTargetType), layerSize(), targetLayerDraw(m_nTargetType));
}

// Drawing with m_Scheibe itself leaves it set up for the shots, so this path needs no separate
// preparation.
void CSchussbild::drawTargetNow(DeviceContext& dc, int type) {
    m_nTargetType = type;
    drawTargetWith(dc, m_Scheibe, m_rcTarget, type, TheShotPictureSettings, g_strWebAddress);
}

// Static, and fed by parameters alone, because it also runs on the layer's worker thread. Reading
// a member or TheShotPictureSettings in here would race with the window's thread.
void CSchussbild::drawTargetWith(DeviceContext& dc, CScheibe& scheibe, const DcRect& t, int type,
                                 const ShotPictureSettings& s, const QString& webAddress) {
    const QString& face = s.FontNames[0];
    scheibe.SetSettings(&s);
    scheibe.SetDC(&dc, 1, 1);
    scheibe.SetType(type);
    scheibe.SetRect(t, 0);
    scheibe.DrawTarget();
    // The settings are only lent for this one drawing. m_Scheibe outlives the call, so it must not
    // keep a pointer to them.
    scheibe.SetSettings(nullptr);

    // The program's web address in the lower right corner.
    const Font oldFont = dc.SelectObject(Font::Make(face, t.Height() / 18));
    const int lh = LineHeight(dc.GetTextMetrics());
    const int w = dc.GetTextExtent(webAddress).cx;
    // The box is fitted to the measured text. With the target's right edge at 557, its bottom at
    // 627, a text 120 wide and a line height of 30, it is {435, 595, 560, 629} and the text starts
    // at y 597.
    DrawBox(dc, DcRect{t.right - w - 2, t.bottom - lh - 2, t.right + 3, t.bottom + 2}, s.PositionBack, s.Background);
    const unsigned oldAlign = dc.SetTextAlign(TA_RIGHT | TA_TOP);
    const int oldMode = dc.SetBkMode(OPAQUE);
    const ColorRef oldBk = dc.SetBkColor(s.NameBack);
    const ColorRef oldText = dc.SetTextColor(s.NameText);
    dc.ExtTextOut(t.right, t.bottom - lh, ETO_CLIPPED, &t, webAddress);
    dc.SetTextColor(oldText);
    dc.SetBkColor(oldBk);
    dc.SetBkMode(oldMode);
    dc.SetTextAlign(oldAlign);
    dc.SelectObject(oldFont);
}

void CSchussbild::DrawNamePanel(DeviceContext& dc) {
    const ShotPictureSettings& s = TheShotPictureSettings;
    const DcRect& n = m_rcName;
    const int h = n.Height();
    // Dividing before multiplying keeps both font heights together within the panel: a height of
    // 104 gives 60 and 40, never more than 104.
    const Font a = PanelFont(0, 3 * (h / 5));
    const Font b = PanelFont(0, 2 * (h / 5));
    FillPanel(dc, n, s.NameBack);
    const ColorRef oldBk = dc.SetBkColor(s.NameBack);
    const ColorRef oldText = dc.SetTextColor(s.NameText);
    const int oldMode = dc.SetBkMode(OPAQUE);
    const Font oldFont = dc.SelectObject(a);
    // Measured while the larger font is selected, since this height places the team name's line
    // below the participant's.
    const int lineA = LineHeight(dc.GetTextMetrics());
    const unsigned oldAlign = dc.SetTextAlign(TA_LEFT | TA_TOP);
    // Each on a line of its own, within the panel: a long one is drawn smaller, then shortened.
    dc.TextOutWithin(n.left, n.top, QStringLiteral(" ") + m_strParticipantName, n.left, n.right);
    dc.SelectObject(b);
    dc.SetTextAlign(TA_RIGHT | TA_TOP);
    dc.TextOutWithin(n.right, n.top + lineA, m_strTeamName + QStringLiteral(" "), n.left, n.right);
    dc.SetTextAlign(oldAlign);
    dc.SelectObject(oldFont);
    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldText);
    dc.SetBkColor(oldBk);
}

// Shows the whole block of ten that contains the first shot, whatever the shot count: a first shot
// of 23 gives base 20 and rows for shots 20 to 29. Does nothing without a result.
void CSchussbild::DrawSeriesPanel(DeviceContext& dc) {
    if (!m_pErgebnis) return;
    const ShotPictureSettings& s = TheShotPictureSettings;
    const DcRect& sr = m_rcSerie;
    const int hs = sr.Height();
    const Font a = PanelFont(1, hs / 11);
    const Font b = PanelFont(1, hs / 14);
    const int row = hs / 10;
    const Font oldFont = dc.SelectObject(b);
    const TextMetric tmB = dc.GetTextMetrics();
    dc.SelectObject(a);
    const TextMetric tmA = dc.GetTextMetrics();
    // The rings end at x0 and the tenths begin there, so the numbers line up on the decimal point
    // whether they have one digit or two.
    const int x0 = sr.right - 4 * tmA.aveCharWidth;
    FillPanel(dc, sr, s.SerieBack);
    const ColorRef oldBk = dc.SetBkColor(s.SerieBack);
    const ColorRef oldText = dc.GetTextColor();
    const int oldMode = dc.SetBkMode(OPAQUE);
    const unsigned oldAlign = dc.GetTextAlign();
    const int base = 10 * (m_nFirstShot / 10);
    const int d = (2 * tmA.ascent) / 3;
    // The direction mark is a square of two thirds of the ascent near the right edge. Without
    // tenths it moves one character width to the left, into the room they would have taken.
    const int markRight = s.Zehntel ? sr.right - 3 : sr.right - 3 - tmA.aveCharWidth;
    for (int k = 0; k < 10; ++k) {
        const int i = base + k;
        const int y = sr.top + k * row;
        const CSchuss& shot = m_pErgebnis->GetShot(i);
        dc.SetTextColor(i == m_nActiveShot ? s.TextActive : s.SerieText);
        switch (shot.GetState()) {
        case SHOT_MEASURED:
        case SHOT_MANUAL:
            dc.SelectObject(a);
            dc.SetTextAlign(TA_RIGHT | TA_TOP);
            dc.TextOut(x0, y, QString::number(shot.GetRings()));
            // A manual shot shows its rings only; tenths and direction are drawn for measured
            // shots.
            if (shot.GetState() != SHOT_MEASURED) break;
            if (s.Zehntel) {
                dc.SelectObject(b);
                dc.SetTextAlign(TA_LEFT | TA_TOP);
                // The smaller font is lowered by the difference of the ascents so that both share
                // a baseline: with ascents of 40 and 32, the tenths start 8 lower.
                dc.TextOut(x0, y + tmA.ascent - tmB.ascent, QStringLiteral(".%1").arg(shot.GetTenths()));
            }
            shot.DrawDirection(dc, DcRect{markRight - d, y, markRight, y + d});
            break;
        case SHOT_INVALID:
            dc.SelectObject(a);
            dc.SetTextAlign(TA_RIGHT | TA_TOP);
            dc.TextOut(x0, y, QStringLiteral("?"));
            break;
        // A shot in any other state leaves its row blank, as the panel was filled before the loop.
        default:
            break;
        }
    }
    dc.SetTextAlign(oldAlign);
    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldText);
    dc.SetBkColor(oldBk);
    dc.SelectObject(oldFont);
}

// Chooses one of three arrangements by the number of counted shots: fixed columns up to 50,
// columns spread over the width up to 60, and two lines in a smaller font above that. Each number
// is clipped to the panel.
void CSchussbild::DrawResultPanel(DeviceContext& dc) {
    if (!m_pErgebnis) return;
    const ShotPictureSettings& s = TheShotPictureSettings;
    const DcRect& r = m_rcResult;
    const int w = r.Width();
    const int h = r.Height();
    const int n = m_pErgebnis->CountedShots();
    // Rounded up, so a series just begun has its sum too: 20 shots give 2 series, 23 give 3, and 0
    // gives none.
    const int series = (n + 9) / 10;
    const Font oldFont = dc.SelectObject(PanelFont(2, n <= 60 ? 4 * h / 5 : h / 2));
    const TextMetric tm = dc.GetTextMetrics();
    const int c = tm.aveCharWidth;
    const int a = tm.ascent;
    FillPanel(dc, r, s.ResultBack);
    const ColorRef oldBk = dc.SetBkColor(s.ResultBack);
    const ColorRef oldText = dc.SetTextColor(s.ResultText);
    const int oldMode = dc.SetBkMode(OPAQUE);
    const unsigned oldAlign = dc.SetTextAlign(TA_RIGHT | TA_TOP);
    const int y0 = r.top + (h - a) / 2;
    auto put = [&](int x, int y, int value) { dc.ExtTextOut(x, y, ETO_CLIPPED, &r, QString::number(value)); };
    const std::int32_t* sums = m_pErgebnis->m_Series;
    const int total = m_pErgebnis->m_nTotal;
    if (n <= 50) {
        // Right-aligned columns five average characters wide. Four series end at 5, 10, 15 and 20
        // characters and the total at 27. With a single series the total is left out, as it needs
        // at least two.
        for (int k = 1; k <= series; ++k) put(r.left + 5 * k * c, y0, sums[k - 1]);
        if (series >= 2) put(r.left + (5 * series + 7) * c, y0, total);
    } else if (n <= 60) {
        // The width is shared among the series plus one and a half columns for the total. Six
        // series in a panel 750 wide give q = 100; with c = 10 the sums are centred at 60, 160 and
        // so on to 560, and the total ends at 740.
        const int q = 2 * w / (2 * series + 3);
        dc.SetTextAlign(TA_CENTER | TA_TOP);
        for (int k = 1; k <= series; ++k) put(r.left + q / 2 + (k - 1) * q + c, y0, sums[k - 1]);
        dc.SetTextAlign(TA_RIGHT | TA_TOP);
        put(r.right - c, y0, total);
    } else {
        // Six sums stand on the first line up to 120 shots, seven above that. With 80 shots,
        // series 7 and 8 go under the first two, and the total stands to the right, halfway
        // between the lines.
        const int perLine = n <= 120 ? 6 : 7;
        for (int k = 1; k <= series; ++k) {
            if (k <= perLine)
                put(r.left + 5 * k * c, r.top, sums[k - 1]);
            else
                put(r.left + 5 * (k - perLine) * c, r.top + a, sums[k - 1]);
        }
        put(r.left + (n <= 120 ? 36 : 41) * c, r.top + a / 2, total);
    }
    dc.SetTextAlign(oldAlign);
    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldText);
    dc.SetBkColor(oldBk);
    dc.SelectObject(oldFont);
}

QString CSchussbild::FormatMillimetres(int v) {
    // Wide, so that the most negative value has a magnitude too.
    const long long m = std::llabs(static_cast<long long>(v));
    // The sign is written separately because whole millimetres alone would lose it: -5 / 100 is 0,
    // yet the text must be "-0.05 mm". 1234 gives "12.34 mm".
    return QStringLiteral("%1%2.%3 mm")
        .arg(v < 0 ? QStringLiteral("-") : QString())
        .arg(m / 100)
        .arg(m % 100, 2, 10, QLatin1Char('0'));
}

void CSchussbild::DrawPositionPanel(DeviceContext& dc) {
    if (!m_pErgebnis) return;
    const ShotPictureSettings& s = TheShotPictureSettings;
    const DcRect& t = m_rcTarget;
    const Font oldFont = dc.SelectObject(PanelFont(3, t.Height() / 18));
    const int lh = LineHeight(dc.GetTextMetrics());
    // Like the series panel, this covers the full block of ten around the first shot, so a first
    // shot of 23 evaluates 20 to 29.
    const int i0 = 10 * (m_nFirstShot / 10);
    const int mx = m_pErgebnis->MeanX(i0, 10);
    const int my = m_pErgebnis->MeanY(i0, 10);
    const int sx = m_pErgebnis->StdDevX(i0, 10);
    const int sy = m_pErgebnis->StdDevY(i0, 10);
    const long long m = std::max({std::llabs(static_cast<long long>(mx)), std::llabs(static_cast<long long>(my)),
                                  std::llabs(static_cast<long long>(sx)), std::llabs(static_cast<long long>(sy))});
    // The value column is sized by the largest magnitude of the four and always leaves room for a
    // minus sign: a largest value of 1234 measures the text " -12.00 mm".
    const int w1 = dc.GetTextExtent(QStringLiteral(" -%1.00 mm").arg(m / 100)).cx;
    const int w0 = dc.GetTextExtent(QStringLiteral("X  =")).cx;
    // Both are right edges, since the text is right-aligned: labels end at xl and values at xv.
    // The box is drawn to reach just past xv.
    const int xl = t.left + w0 + 1;
    const int xv = t.left + w0 + w1 + 2;
    DrawBox(dc, DcRect{t.left - 4, t.bottom - 4 * lh - 2, xv + 3, t.bottom + 2}, s.PositionBack, s.Background);
    const unsigned oldAlign = dc.SetTextAlign(TA_RIGHT | TA_TOP);
    const int oldMode = dc.SetBkMode(OPAQUE);
    const ColorRef oldBk = dc.SetBkColor(s.PositionBack);
    const ColorRef oldText = dc.SetTextColor(s.PositionText);
    const QString labels[4] = {QStringLiteral("X  ="), QStringLiteral(" s ="), QStringLiteral("Y  ="),
                               QStringLiteral(" s =")};
    const int values[4] = {mx, sx, my, sy};
    for (int line = 0; line < 4; ++line) {
        const int y = t.bottom - (4 - line) * lh;
        dc.TextOut(xl, y, labels[line]);
        dc.TextOut(xv, y, FormatMillimetres(values[line]));
    }
    dc.SetTextColor(oldText);
    dc.SetBkColor(oldBk);
    dc.SetBkMode(oldMode);
    dc.SetTextAlign(oldAlign);
    dc.SelectObject(oldFont);
}

// Outside a paint event m_bPaintOnScreen is false, so the target is the exact layer, never a
// stretched one. The size and rectangles are those of the last layout; none is worked out here.
QImage CSchussbild::RenderImage() {
    QImage image(std::max(1, m_rcClient.Width()), std::max(1, m_rcClient.Height()), QImage::Format_RGB32);
    QPainter painter(&image);
    QPainterDeviceContext dc(painter);
    DrawPicture(dc);
    return image;
}

void CSchussbild::paintEvent(QPaintEvent*) {
    CalcLayout();
    const QSize size(std::max(1, width()), std::max(1, height()));
    if (m_Buffer.size() != size) m_Buffer = QImage(size, QImage::Format_RGB32);
    {
        // This painter must end before the buffer is copied to the window, hence the inner block.
        // The buffer is kept between paints and made anew only when the size changes.
        QPainter painter(&m_Buffer);
        QPainterDeviceContext dc(painter);
        // Set for the length of this drawing only, so a later RenderImage cannot be given a layer
        // of the wrong size.
        m_bPaintOnScreen = TargetLayer::PaintsOnScreen(this, redirected(nullptr));
        DrawPicture(dc);
        m_bPaintOnScreen = false;
    }
    QPainter window(this);
    window.drawImage(0, 0, m_Buffer);
}

// The frame is counted in, so the outer window becomes square, not the client area. With a frame
// of 10 x 40 and a client of 600 x 570, dragging the bottom edge to 600 x 620 makes the outer
// height 660 and the result 650 x 620; dragging the right edge to 650 x 570 gives the same.
QSize CSchussbild::SquareClientSize(const QSize& oldClient, const QSize& newClient, const QSize& frameExtra) {
    const int outerW = newClient.width() + frameExtra.width();
    const int outerH = newClient.height() + frameExtra.height();
    if (outerW == outerH) return newClient;
    // Only the height changed: the top or bottom edge was dragged.
    const bool vertical = newClient.width() == oldClient.width() && newClient.height() != oldClient.height();
    const int side = vertical ? outerH : outerW;
    return QSize(std::max(1, side - frameExtra.width()), std::max(1, side - frameExtra.height()));
}

void CSchussbild::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // An invalid old size means there is no earlier size to compare with, so the window is then
    // left as it is.
    if (!m_bSquaring && e->oldSize().isValid()) {
        const QSize extra(frameGeometry().width() - width(), frameGeometry().height() - height());
        // For a window embedded in another, QSize() stands for no frame; both its sides are -1,
        // which is added and taken off again, so the result is unaffected.
        const QSize square = SquareClientSize(e->oldSize(), e->size(), isWindow() ? extra : QSize());
        if (square != e->size()) {
            // resize can bring on another resizeEvent before it returns. The flag keeps that inner
            // one from squaring again and from preparing a layer; the outer call prepares it once,
            // for the final size.
            m_bSquaring = true;
            resize(square);
            m_bSquaring = false;
        }
    }
    if (!m_bSquaring) PrepareTargetLayer();
    update();
}

void CSchussbild::contextMenuEvent(QContextMenuEvent* e) {
    const MenuEntry* entry = FindMenu(IDR_SHOT_PICTURE_POPUP);
    if (!entry) return;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("SchussbildMenu"));
    // The first popup's items.
    for (++entry; entry->kind != MENU_END; ++entry) {
        if (entry->kind == MENU_SEPARATOR) {
            menu.addSeparator();
            continue;
        }
        if (entry->kind != MENU_ITEM) continue;
        const unsigned id = entry->id;
        QAction* action = menu.addAction(QString::fromUtf8(entry->text));
        action->setData(id);
        // The id is captured by value, since entry has moved on by the time an action is
        // triggered.
        connect(action, &QAction::triggered, this, [this, id] {
            if (id == ID_SAVE_SHOT_PICTURE)
                OnSaveAs();
            else if (id == ID_SHOT_PICTURE_SETTINGS)
                OnSettings();
        });
    }
    // Centred on the mouse across, as the program's menus open.
    menu.exec(e->globalPos() - QPoint(menu.sizeHint().width() / 2, 0));
}

void CSchussbild::OnSettings() {
    // The settings belong to the competition document: the command goes the way of every command.
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd) app->m_pMainWnd->OnCommand(ID_SHOT_PICTURE_SETTINGS);
}

void CSchussbild::keyPressEvent(QKeyEvent* e) {
    // F1 is consumed here; the other keys go on to the dialog's own handling.
    if (e->key() == Qt::Key_F1) {
        OnHelpInfo();
        return;
    }
    QDialog::keyPressEvent(e);
}

void CSchussbild::OnHelpInfo() {
    QuorHelpContext(kHelpContext);
}

void CSchussbild::OnSaveAs() {
    FileDialogRequest request;
    request.open = false;
    request.fileName = LoadResString(IDS_SHOT_PICTURE_FILE_NAME).left(40);
    request.defaultExt = QStringLiteral("bmp");
    request.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    request.filter = LoadResString(IDS_SHOT_PICTURE_FILTER);
    request.title = LoadResString(IDS_SHOT_PICTURE_SAVE_TITLE).left(80);
    QString path;
    // A dialog that ends without a choice saves nothing. The picture is rendered only afterwards,
    // in SaveImage, so it shows the state after the dialog has closed.
    if (!QuorFileDialog(request, path)) return;
    SaveImage(path);
}

void CSchussbild::SaveImage(const QString& path) {
    CImage kit(RenderImage());
    kit.SetQuality(70);
    QString reason;
    switch (kit.Save(path, &reason)) {
    case CImage::UnknownType: {
        const QString name = QFileInfo(path).fileName();
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        // The message names the extension with its dot, ".xyz" for "picture.xyz", or the whole
        // file name if it has no dot.
        const QString ext = dot < 0 ? name : name.mid(dot);
        QuorMessageBox(LoadResString(IDS_SAVE_IMAGE_UNKNOWN_TYPE).arg(ext), MB_OK | MB_ICONEXCLAMATION);
        break;
    }
    case CImage::GifRefused:
        QuorMessageBox(LoadResString(IDS_GIF_8BIT), MB_OK | MB_ICONEXCLAMATION);
        break;
    case CImage::WriteFailed: {
        QString text = LoadResString(IDS_SAVE_IMAGE_FAILED).arg(QDir::toNativeSeparators(path));
        // The writer's reason is added on a line of its own only if it gave one, so the message
        // never ends in an empty line.
        if (!reason.isEmpty()) text += QLatin1Char('\n') + reason;
        QuorMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        break;
    }
    default:
        break;
    }
}
