/*
 * Draws a push button by hand from a face, an optional image, a text and a focus frame.
 * SetBitmapEx prepares one image for the enabled and one for the disabled state ahead of time, so
 * painting only has to choose between them. On a paint, paintEvent turns the widget's state into
 * flags and DrawItem draws from those flags, back to front. The image size, offset and gap fields
 * decide where both the image and the text land.
 */
#include "matchsheet/CSXButton.h"

#include "matchsheet/ResBitmaps.h"

#include <QPainter>
#include <algorithm>
#include <qdrawutil.h>

namespace {

QPixmap mappedImage(unsigned id, int w, int h, QRgb from, QColor to, bool mapColour) {
    QImage img = LoadResBitmap(id);
    if (img.isNull()) return QPixmap();
    img = img.convertToFormat(QImage::Format_RGB32);
    if (mapColour) {
        // The top byte is forced to FF here and in the comparison, so a mask given without alpha
        // still matches its pixels.
        const QRgb key = from | 0xFF000000u;
        const QRgb repl = to.rgb();
        for (int y = 0; y < img.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x)
                if ((line[x] | 0xFF000000u) == key) line[x] = repl;
        }
    }
    // Scaling comes after the colour mapping and takes nearest pixels without blending. Background
    // pixels therefore keep the exact replacement colour, which the white test in
    // drawDisabledImage depends on.
    if (img.width() != w || img.height() != h)
        img = img.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return QPixmap::fromImage(img);
}

// The disabled look of an image on white: every pixel that is not white, embossed (highlight one
// pixel right and down, shadow above it).
void drawDisabledImage(QPainter& p, int x, int y, const QPixmap& pm, const QPalette& pal) {
    const QImage img = pm.toImage().convertToFormat(QImage::Format_RGB32);
    QImage mask(img.size(), QImage::Format_ARGB32);
    mask.fill(Qt::transparent);
    for (int j = 0; j < img.height(); ++j)
        for (int i = 0; i < img.width(); ++i)
            if ((img.pixel(i, j) & 0xFFFFFF) != 0xFFFFFF) mask.setPixel(i, j, 0xFF000000u);
    // SourceIn keeps the alpha of the mask and takes only the colour from the fill, so one mask
    // serves both highlight and shadow. Painting on the copy leaves the mask unchanged.
    auto tinted = [&](QColor c) {
        QImage t = mask;
        QPainter tp(&t);
        tp.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tp.fillRect(t.rect(), c);
        return t;
    };
    p.drawImage(x + 1, y + 1, tinted(pal.color(QPalette::Light)));
    p.drawImage(x, y, tinted(pal.color(QPalette::Dark)));
}

void drawText(QPainter& p, int x, int y, const QString& text, bool disabled, const QPalette& pal) {
    // The rectangle only anchors the top left corner; it is oversized so that the text is not
    // clipped by it.
    const QRect r(x, y, 10000, 10000);
    if (disabled) {
        p.setPen(pal.color(QPalette::Light));
        p.drawText(r.translated(1, 1), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
        p.setPen(pal.color(QPalette::Dark));
    } else {
        p.setPen(pal.color(QPalette::ButtonText));
    }
    p.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

// A dotted frame that inverts what lies under it.
void drawFocusRect(QPainter& p, const QRect& r) {
    p.save();
    p.setCompositionMode(QPainter::RasterOp_NotDestination);
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    // A one pixel pen draws on the right and bottom edges too, so the rectangle is one smaller to
    // stay inside r.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.restore();
}

} // namespace

CSXButton::CSXButton(QWidget* parent) : QPushButton(parent) {}

CSXButton::~CSXButton() = default;

bool CSXButton::SetBitmap(unsigned id, int w, int h, QRgb mask) {
    return SetBitmapEx(id, w, h, mask, true);
}

bool CSXButton::SetBitmapEx(unsigned id, int w, int h, QRgb mask, bool mapColour) {
    if (w <= 0 || h <= 0) return false;
    m_hBitmap = mappedImage(id, w, h, mask, palette().color(QPalette::Button), mapColour);
    // White is mapped here whatever mapColour says, because drawDisabledImage treats white as
    // background.
    m_hBitmapDisabled = mappedImage(id, w, h, mask, Qt::white, true);
    if (m_hBitmap.isNull() || m_hBitmapDisabled.isNull()) return false;
    m_nImageWidth = w;
    m_nImageHeight = h;
    update();
    return true;
}

// Gives back the previous offset, so that a caller can restore it.
int CSXButton::SetImageOffset(int n) {
    const int old = m_nImageOffset;
    m_nImageOffset = n;
    update();
    return old;
}

void CSXButton::paintEvent(QPaintEvent*) {
    DrawItemStruct item;
    item.rcItem = rect();
    if (isDown()) item.itemState |= ODS_SELECTED;
    if (!isEnabled()) item.itemState |= ODS_DISABLED;
    if (hasFocus()) item.itemState |= ODS_FOCUS;
    QPainter p(this);
    DrawItem(p, item);
}

void CSXButton::DrawItem(QPainter& p, const DrawItemStruct& item) {
    const int o = (item.itemState & ODS_SELECTED) ? 1 : 0;
    const bool disabled = item.itemState & ODS_DISABLED;
    const QPalette& pal = palette();
    const QRect rc = item.rcItem;
    const int cw = width(), ch = height();
    const QString text = this->text();
    const bool hasBitmap = !m_hBitmap.isNull();
    p.setFont(font());

    qDrawWinButton(&p, rc, pal, o != 0, &pal.brush(QPalette::Button));
    if (hasBitmap) {
        const int x = text.isEmpty() ? (cw - m_nImageWidth) >> 1 : m_nImageOffset + rc.left();
        const int y = (ch - m_nImageHeight) >> 1;
        if (disabled)
            drawDisabledImage(p, x + o, y + o, m_hBitmapDisabled, pal);
        else
            p.drawPixmap(x + o, y + o, m_hBitmap);
    }
    if (!text.isEmpty()) {
        // Beside an image the text is centred in the room that is left. With a width of 100,
        // offset 4, image 16, gap 8 and text 40, x is 28 + (100 - 28 - 40) / 2 = 44. The lower
        // bound of 0 keeps a long text from sliding back over the image.
        const QFontMetrics fm(font());
        const int tw = fm.horizontalAdvance(text), th = fm.height();
        int x;
        if (hasBitmap)
            x = m_nImageOffset + m_nImageWidth + m_nTextGap +
                std::max(0, cw - m_nImageOffset - m_nImageWidth - m_nTextGap - tw) / 2;
        else
            x = (cw - tw) >> 1;
        const int y = (ch - th) >> 1;
        drawText(p, x + o, y + o - 1, text, disabled, pal);
    }

    if (!disabled && (item.itemState & ODS_FOCUS)) {
        const int m = std::min(rc.width(), rc.height());
        // Small buttons get a smaller inset so that the frame does not collapse: 8 pixels give 2,
        // 16 and more give 3.
        const int inset = m < 16 ? m / 4 : 3;
        drawFocusRect(p, rc.adjusted(inset, inset, -inset, -inset));
    }
}
