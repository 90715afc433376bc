// The picture window: its life, layout, fonts and back buffer.
#include "displays/CGrafik.h"

#include "competition/CZudDoc.h"
#include "matchsheet/CZudView.h"
#include "platform/DcFonts.h"
#include "platform/QPainterDeviceContext.h"
#include "resources/CommandIds.h"
#include "resources/DialogTemplates.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace {

// Accelerator table 156: the phase commands of the document.
struct Accel {
    int key;
    unsigned command;
};
const Accel kAccel[] = {
    {Qt::Key_F2, ID_START_PREPARATION},
    {Qt::Key_F3, ID_START_SIGHTING},
    {Qt::Key_F4, ID_START_COMPETITION},
    {Qt::Key_F5, ID_PAUSE_STOP},
};

QRect toQRect(const DcRect& r) {
    return QRect(r.left, r.top, r.Width(), r.Height());
}

// Font metrics on the kind of device the window draws on.
const QImage& metricsDevice() {
    static const QImage image(1, 1, QImage::Format_RGB32);
    return image;
}

} // namespace

CGrafik::CGrafik(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("CGrafik"));
    const DialogTemplate* t = FindDialogTemplate(IDD);
    setWindowTitle(QString::fromUtf8(t ? t->caption : "Telvaris Quor"));
    // The buffer covers every pixel: no background to erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(160, 120);
}

CGrafik::~CGrafik() {
    m_shotTimer.stop();
    // Only its own entry is cleared, as the document may already point to another window. After
    // Close m_pDoc is null and this does nothing.
    if (m_pDoc && m_pDoc->m_pGrafik == this) m_pDoc->m_pGrafik = nullptr;
}

CGrafik* CGrafik::CreateFor(CZudDoc* doc) {
    auto* g = new CGrafik;
    g->SetDocument(doc);
    // Position, layout and fonts are set before show, so the first paint finds them ready.
    if (g->OnCreate() != 0) {
        delete g;
        return nullptr;
    }
    g->show();
    g->raise();
    g->activateWindow();
    g->setFocus(Qt::OtherFocusReason);
    return g;
}

void CGrafik::Install() {
    TheDocumentWindows().createPictureWindow = [](CZudDoc* doc) -> IPictureWindow* { return CreateFor(doc); };
}

int CGrafik::OnCreate() {
    m_posStore.Init(this, QStringLiteral("GrafikPosition"));
    m_posStore.Restore(SWP_NOACTIVATE, 120, 120, 760, 520);
    CalcLayout();
    CreateFonts();
    return 0;
}

void CGrafik::Close() {
    // A second call must not save the position again or schedule another deletion.
    if (m_bClosed) return;
    m_bClosed = true;
    m_posStore.Save();
    stopSpotlight();
    hide();
    if (m_pDoc && m_pDoc->m_pGrafik == this) m_pDoc->m_pGrafik = nullptr;
    // Events can still arrive before the deferred deletion; with no document the accelerators then
    // do nothing.
    m_pDoc = nullptr;
    // Close may come from one of the window's own handlers (Esc, the close box).
    deleteLater();
}

void CGrafik::closeEvent(QCloseEvent* e) {
    e->ignore(); // the window goes in Close
    OnCancel();
}

// Header and footer are fixed first and the ten rows share what lies between. For 760 x 520, m is
// 152, hb 85, ft 449 and s 363. Row 0 then runs from 85 to 121 and row 1 from 121 to 157, before
// the adjustments below.
void CGrafik::CalcLayout() {
    const int W = std::max(0, width()), H = std::max(0, height());
    const DcRect C{0, 0, W, H};
    m_rcClient = C;
    const int m = std::min(2 * (W / 10), H / 3);
    const int hb = C.top + H / 6 - 1;
    const int ft = C.bottom - (H - 2 * m) / 3 + 1;
    m_rcHeader = DcRect{C.left, C.top, C.right, hb};
    m_rcFooter = DcRect{C.left, ft, C.right, C.bottom};
    const int s = ft - hb - 1;
    for (int i = 0; i < kRows; ++i) {
        // Multiplying before dividing keeps rounding errors from adding up: row 9 ends at hb + s,
        // just above ft.
        DcRect r{C.left, hb + (i * s) / 10, C.right, hb + ((i + 1) * s) / 10};
        if (i % 2 == 0) {
            ++r.top;
            ++r.bottom;
        }
        r.Deflate(1, 1);
        m_rcRows[i] = r;
    }
    // Pulled back only now, because the rows are computed from the unshortened edges.
    m_rcHeader.bottom = hb - 2;
    m_rcFooter.top = ft + 2;
}

void CGrafik::CreateFonts() {
    // Needs the client area from CalcLayout. The width counts at three quarters, so a wide window
    // is sized by its height: 760 x 520 gives m 520 and font sizes 32, 26 and 17.
    const int m = std::min(m_rcClient.Height(), (m_rcClient.Width() * 3) / 4);
    m_fontLarge = Font::Make(QStringLiteral("Arial"), m / 16);
    m_fontMiddle = Font::Make(QStringLiteral("Arial"), m / 20);
    m_fontSmall = Font::Make(QStringLiteral("Arial"), m / 30);
    const QImage& device = metricsDevice();
    const int dpi = device.logicalDpiY() > 0 ? device.logicalDpiY() : 96;
    const TextMetric large = MetricsOfQtFont(QtFontFor(m_fontLarge, &device, dpi), &device);
    const TextMetric middle = MetricsOfQtFont(QtFontFor(m_fontMiddle, &device, dpi), &device);
    m_nLargeLineHeight = large.height + large.externalLeading;
    m_nLargeCharWidth = large.aveCharWidth;
    m_nMiddleLineHeight = middle.height + middle.externalLeading;
    m_nMiddleCharWidth = middle.aveCharWidth;
    m_bFontsCreated = 1;
}

void CGrafik::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The order matters: the fonts are sized from the new client area. The old face no longer
    // fits, so the next paint draws it anew.
    CalcLayout();
    CreateFonts();
    m_bFaceValid = false;
    PrepareSpotlightTarget();
    update();
}

void CGrafik::InvalidateAll() {
    stopSpotlight();
    m_bFaceValid = false;
    update();
}

void CGrafik::ensureBuffer() {
    const QSize size = this->size();
    if (m_buffer.size() == size) return;
    // An empty window gets a null image, which the drawing code tests for before it opens a
    // painter. A new buffer has no content yet, hence the invalid face.
    m_buffer = size.isEmpty() ? QImage() : QImage(size, QImage::Format_RGB32);
    m_bFaceValid = false;
}

// The caller must store its new state before calling: when the face is invalid, draw is not run
// and the whole face is rendered from that state instead.
void CGrafik::drawNow(const DcRect& changed, const std::function<void(DeviceContext&)>& draw) {
    ensureBuffer();
    if (!m_bFaceValid) {
        // The face first: it holds what was to be drawn on top of it.
        renderFace(isVisible());
        update();
        return;
    }
    if (!m_buffer.isNull()) {
        QPainter p(&m_buffer);
        QPainterDeviceContext dc(p);
        draw(dc);
    }
    // The same drawing is repeated for the recorder, so draw may run twice and must not advance
    // any state.
    if (m_pRecorder) draw(*m_pRecorder);
    update(toQRect(changed));
}

void CGrafik::renderFace(bool onScreen) {
    ensureBuffer();
    m_bFaceValid = true;
    // Cleared before painting, since it describes the face being replaced.
    m_bSpotStandIn = false;
    // A countdown drawn earlier would vanish with the new face, so it is put back while a match
    // phase runs.
    const bool countdown = !m_strCountdown.isEmpty() && m_pDoc && m_pDoc->MatchPhase != 0;
    if (!m_buffer.isNull()) {
        QPainter p(&m_buffer);
        QPainterDeviceContext dc(p);
        m_bFaceOnScreen = onScreen;
        OnPaint(dc);
        // Set only while the buffer is painted; the recorder's pass below counts as off screen.
        m_bFaceOnScreen = false;
        if (countdown) DrawCountdown(dc);
    }
    if (m_pRecorder) {
        OnPaint(*m_pRecorder);
        if (countdown) DrawCountdown(*m_pRecorder);
    }
}

void CGrafik::paintEvent(QPaintEvent* e) {
    // A grab or render gets the face with its own target layer, drawn now if it must be.
    const bool onScreen = TargetLayer::PaintsOnScreen(this, redirected(nullptr));
    if (!m_bFaceValid || m_buffer.size() != size() || (m_bSpotStandIn && !onScreen)) renderFace(onScreen);
    if (m_buffer.isNull()) return;
    QPainter p(this);
    p.drawImage(e->rect(), m_buffer, e->rect());
}

bool CGrafik::TranslateAccelerator(int key) {
    for (const Accel& a : kAccel) {
        if (a.key != key) continue;
        // Without a document the key still counts as handled and goes no further.
        if (!m_pDoc) return true;
        // Along the route of the competition's match sheet, as its own keys go.
        for (CView* view : m_pDoc->GetViews())
            if (auto* sheet = dynamic_cast<CZudView*>(view)) {
                sheet->SendCommand(a.command);
                return true;
            }
        // With no match sheet among the views, the command goes straight to the document.
        m_pDoc->OnCmdMsg(a.command);
        return true;
    }
    return false;
}

void CGrafik::keyPressEvent(QKeyEvent* e) {
    if (TranslateAccelerator(e->key())) return;
    // Esc first leaves full screen; only from the normal window does it close.
    if (e->key() == Qt::Key_Escape) {
        if (isFullScreen())
            showNormal();
        else
            OnCancel();
        return;
    }
    if (e->key() == Qt::Key_F11) {
        isFullScreen() ? showNormal() : showFullScreen();
        return;
    }
    QWidget::keyPressEvent(e);
}

void CGrafik::mouseDoubleClickEvent(QMouseEvent*) {
    // The audience's screen: a double click fills it without the frame, another one gives it back.
    isFullScreen() ? showNormal() : showFullScreen();
}
