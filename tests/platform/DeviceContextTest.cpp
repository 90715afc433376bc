// The drawing layer: GDI coordinates on a real QImage, font heights and metrics, text placement,
// clipping, and the recording context that the drawing tests read back.
#include "platform/QPainterDeviceContext.h"
#include "platform/RecordingDeviceContext.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kRed = 0x0000FF;  // 0x00BBGGRR
constexpr ColorRef kBlue = 0xFF0000;

QImage Blank(int w = 40, int h = 40) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// QRgb keeps red in the high byte and ColorRef in the low one, so the channels are split and put
// together again: a red pixel 0xFFFF0000 compares equal to kRed.
ColorRef At(const QImage& image, int x, int y) {
    const QRgb p = image.pixel(x, y);
    return Rgb(qRed(p), qGreen(p), qBlue(p));
}

// The bounding box of every pixel that is not white.
QRect Inked(const QImage& image) {
    // A default QRect is null and uniting it with a pixel gives that pixel, so the first hit
    // starts the box and an untouched image returns a null rectangle. The right() and bottom() of
    // the result are the last inked column and row, not one past them.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (At(image, x, y) != kWhite) box |= QRect(x, y, 1, 1);
    return box;
}

// Runs f before returning, so a lambda may capture the caller's locals by reference and bring
// measurements out through them.
template <typename F>
QImage Draw(F&& f, int w = 40, int h = 40) {
    QImage image = Blank(w, h);
    QPainter painter(&image);
    QPainterDeviceContext dc(painter);
    f(dc);
    return image;
}

} // namespace

// The right and bottom arguments are exclusive: Rectangle(5, 6, 25, 20) inks columns 5 to 24 and
// rows 6 to 19. A thicker pen grows inwards from those edges, so the inked box is the same for
// widths 1 and 3.
TEST(DeviceContext, RectangleCoversLeftTopUpToRightBottomWithTheOutlineInside) {
    struct Case { int penWidth; bool nullPen; };
    for (const Case c : {Case{1, false}, Case{3, false}, Case{1, true}}) {
        SCOPED_TRACE(c.penWidth);
        const QImage image = Draw([&](DeviceContext& dc) {
            dc.SelectObject(c.nullPen ? Pen::Stock(NULL_PEN) : Pen::MakeSolid(c.penWidth, kBlue));
            dc.SelectObject(Brush::MakeSolid(kRed));
            dc.Rectangle(5, 6, 25, 20);
        });
        if (c.nullPen) {
            // the GDI leaves the last column and row out when there is no outline
            EXPECT_EQ(Inked(image), QRect(QPoint(5, 6), QPoint(23, 18)));
            EXPECT_EQ(At(image, 5, 6), kRed);
            continue;
        }
        EXPECT_EQ(Inked(image), QRect(QPoint(5, 6), QPoint(24, 19)));
        // With width 3 the outline must fill columns 5 to 7 on the left, 24 down to 22 on the
        // right and rows 19 down to 17 at the bottom.
        for (int i = 0; i < c.penWidth; ++i) {
            EXPECT_EQ(At(image, 5 + i, 12), kBlue);
            EXPECT_EQ(At(image, 24 - i, 12), kBlue);
            EXPECT_EQ(At(image, 15, 19 - i), kBlue);
        }
        EXPECT_EQ(At(image, 5 + c.penWidth, 6 + c.penWidth), kRed);
    }
}

// The box is exclusive on the right and bottom, so 36 and 28 allow ink up to column 35 and row 27.
// Ranges are checked because a curve need not ink the exact extremes.
TEST(DeviceContext, EllipseStaysInsideItsBoxAndIsFilled) {
    const QImage image = Draw([](DeviceContext& dc) {
        dc.SelectObject(Pen::MakeSolid(2, kBlue));
        dc.SelectObject(Brush::MakeSolid(kRed));
        dc.Ellipse(4, 4, 36, 28);
    });
    const QRect box = Inked(image);
    EXPECT_GE(box.left(), 4);
    EXPECT_GE(box.top(), 4);
    EXPECT_LE(box.right(), 35);
    EXPECT_LE(box.bottom(), 27);
    EXPECT_GE(box.width(), 31);  // the outline reaches the box
    EXPECT_EQ(At(image, 20, 16), kRed);
    EXPECT_EQ(At(image, 4, 4), kWhite);  // corners are outside the ellipse
}

// The end point is left out, so the direction decides which end stays white: from 12 to 2 the ink
// covers columns 3 to 12, from 2 to 12 columns 2 to 11. The current position still becomes the
// full end point, so a following line starts on the pixel this one skipped.
TEST(DeviceContext, LineToStopsBeforeThePointAndMovesThere) {
    struct Case { DcPoint from, to; QRect inked; };
    const Case cases[] = {
        {{2, 5}, {12, 5}, QRect(QPoint(2, 5), QPoint(11, 5))},
        {{12, 5}, {2, 5}, QRect(QPoint(3, 5), QPoint(12, 5))},
        {{7, 20}, {7, 10}, QRect(QPoint(7, 11), QPoint(7, 20))},
        {{2, 2}, {10, 10}, QRect(QPoint(2, 2), QPoint(9, 9))},
    };
    for (const Case& c : cases) {
        DcPoint end;
        const QImage image = Draw([&](DeviceContext& dc) {
            dc.MoveTo(c.from.x, c.from.y);
            dc.LineTo(c.to.x, c.to.y);
            end = dc.GetCurrentPosition();
        });
        EXPECT_EQ(Inked(image), c.inked) << c.from.x << "," << c.from.y;
        EXPECT_EQ(end, c.to);
    }
}

// A negative height asks for the character height, the cell less its internal leading; a positive
// one asks for the whole cell. So -24 gives a cell taller than 24, and 24 a cell of 24 or 23.
TEST(DeviceContext, FontHeightNegativeIsTheCharacterHeightPositiveTheCell) {
    RecordingDeviceContext dc;
    for (const int h : {10, 13, 24, 57}) {
        dc.SelectObject(Font::Make(QStringLiteral("Arial"), -h));
        TextMetric tm = dc.GetTextMetrics();
        EXPECT_EQ(tm.height - tm.internalLeading, h);
        EXPECT_EQ(tm.height, tm.ascent + tm.descent);
        EXPECT_GT(tm.internalLeading, 0);

        dc.SelectObject(Font::Make(QStringLiteral("Arial"), h));
        tm = dc.GetTextMetrics();
        EXPECT_LE(tm.height, h);
        EXPECT_GE(tm.height, h - 1) << h;  // the largest em size whose cell fits
        EXPECT_EQ(tm.aveCharWidth, dc.GetTextExtent(QStringLiteral("x")).cx);
        EXPECT_EQ(dc.GetTextExtent(QStringLiteral("Wx")).cy, tm.height);
    }
    // Arial's own figures at 100 pixels (metric-compatible face): ascent 1854/2048, descent 434/2048,
    // line gap 67/2048.
    dc.SelectObject(Font::Make(QStringLiteral("Arial"), -100));
    const TextMetric tm = dc.GetTextMetrics();
    // 1854 / 2048 * 100 is 90.5, rounded to 91; 434 gives 21.2 and 67 gives 3.3, rounded to 21 and
    // 3.
    EXPECT_EQ(tm.ascent, 91);
    EXPECT_EQ(tm.descent, 21);
    EXPECT_EQ(tm.externalLeading, 3);
    // weight reaches the font
    dc.SelectObject(Font::Make(QStringLiteral("Arial"), -40, 700));
    const int bold = dc.GetTextExtent(QStringLiteral("mmmm")).cx;
    dc.SelectObject(Font::Make(QStringLiteral("Arial"), -40));
    EXPECT_GT(bold, dc.GetTextExtent(QStringLiteral("mmmm")).cx);
}

// A caller restores the context by handing back what a call returned, so the calls here are
// chained: the value expected from one is often what an earlier one put in. The first call of a
// kind shows the initial state, such as the black pen, the opaque background and position (0, 0).
TEST(DeviceContext, SelectingReturnsThePreviousObjectAndStateSettersThePreviousValue) {
    RecordingDeviceContext dc;
    EXPECT_EQ(dc.CurrentPen(), Pen::Stock(BLACK_PEN));
    EXPECT_EQ(dc.CurrentBrush(), Brush::Stock(WHITE_BRUSH));
    const Pen red = Pen::MakeSolid(3, kRed);
    EXPECT_EQ(dc.SelectObject(red), Pen::Stock(BLACK_PEN));
    EXPECT_EQ(dc.SelectStockPen(NULL_PEN), red);
    EXPECT_EQ(dc.SelectStockBrush(BLACK_BRUSH), Brush::Stock(WHITE_BRUSH));
    EXPECT_EQ(dc.SelectObject(Brush::MakeSolid(kRed)).stock, int(BLACK_BRUSH));
    const Font f = Font::Make(QStringLiteral("Arial"), -12);
    const Font initial = dc.SelectObject(f);
    EXPECT_EQ(dc.SelectObject(initial), f);
    EXPECT_EQ(dc.SetTextColor(kRed), 0x000000u);
    EXPECT_EQ(dc.SetBkColor(kBlue), kWhite);
    EXPECT_EQ(dc.SetBkMode(TRANSPARENT), int(OPAQUE));
    EXPECT_EQ(dc.SetTextAlign(TA_RIGHT | TA_BASELINE), unsigned(TA_LEFT | TA_TOP));
    EXPECT_EQ(dc.MoveTo(4, 5), (DcPoint{0, 0}));
    EXPECT_EQ(dc.MoveTo(1, 1), (DcPoint{4, 5}));
}

// The text is measured first with the same font, so the expected corners do not depend on exact
// glyph sizes. The recorded op holds the top left corner of the cell after alignment, not the
// point passed to TextOut.
TEST(DeviceContext, TextAlignmentPlacesTheCellAroundTheReferencePoint) {
    RecordingDeviceContext dc;
    dc.SelectObject(Font::Make(QStringLiteral("Arial"), -20));
    const TextMetric tm = dc.GetTextMetrics();
    const QString text = QStringLiteral("123");
    const int w = dc.GetTextExtent(text).cx;
    struct Case { unsigned align; QPoint topLeft; };
    const Case cases[] = {
        {TA_LEFT | TA_TOP, QPoint(100, 50)},
        {TA_RIGHT | TA_TOP, QPoint(100 - w, 50)},
        {TA_CENTER | TA_TOP, QPoint(100 - w / 2, 50)},
        {TA_LEFT | TA_BASELINE, QPoint(100, 50 - tm.ascent)},
        {TA_CENTER | TA_BOTTOM, QPoint(100 - w / 2, 50 - tm.height)},
    };
    for (const Case& c : cases) {
        dc.SetTextAlign(c.align);
        dc.TextOut(100, 50, text);
        EXPECT_EQ(dc.Ops().back().textTopLeft, c.topLeft) << c.align;
    }
}

TEST(DeviceContext, OpaqueTextFillsItsCellTransparentTextOnlyInks) {
    for (const int mode : {OPAQUE, TRANSPARENT}) {
        // Filled in by the lambda, because measuring needs the context with the font selected.
        int w = 0, h = 0;
        const QImage image = Draw(
            [&](DeviceContext& dc) {
                dc.SelectObject(Font::Make(QStringLiteral("Arial"), -20));
                dc.SetBkColor(kBlue);
                dc.SetTextColor(kRed);
                dc.SetBkMode(mode);
                dc.SetTextAlign(TA_RIGHT | TA_TOP);
                dc.TextOut(70, 10, QStringLiteral("I-"));
                w = dc.GetTextExtent(QStringLiteral("I-")).cx;
                h = dc.GetTextMetrics().height;
            },
            80, 40);
        // Right alignment at x 70 puts the cell's last column at 69; the image is 80 wide, so a
        // cell running too far right would still show.
        const QRect cell(70 - w, 10, w, h);
        if (mode == OPAQUE) {
            EXPECT_EQ(Inked(image), cell);
            EXPECT_EQ(At(image, cell.left(), cell.top()), kBlue);
        } else {
            // QRect::contains is false for a null rectangle, so this also fails when no text was
            // drawn.
            EXPECT_TRUE(cell.contains(Inked(image)));
            EXPECT_EQ(At(image, cell.left(), cell.top()), kWhite);
        }
    }
}

TEST(DeviceContext, ClippingKeepsDrawingInsideTheRectangleUntilRemoved) {
    const QImage image = Draw([](DeviceContext& dc) {
        dc.SelectObject(Brush::MakeSolid(kRed));
        dc.IntersectClipRect(10, 10, 30, 30);
        dc.IntersectClipRect(0, 0, 20, 40);  // narrows to (10, 10, 20, 30)
        EXPECT_EQ(dc.GetClipBox(), (DcRect{10, 10, 20, 30}));
        dc.Ellipse(0, 0, 40, 40);
        dc.RemoveClip();
        // Lies wholly outside the old clip, so its ink shows that RemoveClip took effect. The
        // outline takes columns 36 and 39, which leaves (38, 2) to the brush.
        dc.Rectangle(36, 0, 40, 4);
        // text clipped to its own rectangle
        dc.SelectObject(Font::Make(QStringLiteral("Arial"), -30));
        // The text starts at y 30 and is larger than this rectangle in both directions, so it is
        // cut to columns 0 to 7 and rows 32 to 39.
        const DcRect r{0, 32, 8, 40};
        dc.ExtTextOut(0, 30, ETO_CLIPPED, &r, QStringLiteral("WW"));
    });
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool inClip = x >= 10 && x < 20 && y >= 10 && y < 30;
            const bool inRect = x >= 36 && y < 4;
            const bool inText = x < 8 && y >= 32;
            if (!inClip && !inRect && !inText) {
                ASSERT_EQ(At(image, x, y), kWhite) << x << "," << y;
            }
        }
    EXPECT_EQ(At(image, 15, 20), kRed);
    EXPECT_FALSE(Inked(image.copy(0, 32, 8, 8)).isEmpty()); // the text was drawn, only cut
    EXPECT_EQ(At(image, 38, 2), kRed);
}

TEST(DeviceContext, BoundsKeepEveryClipAndClipRemovalInsideThem) {
    // A printer's page: drawing that runs past the printable area, with and without clips of its own.
    QImage image = Blank();
    {
        QPainter painter(&image);
        QPainterDeviceContext dc(painter);
        // The bounds lie under the clips set later: a clip can only narrow them. Right and bottom
        // are exclusive, so ink may reach column 29 and row 34.
        dc.SetBounds(DcRect{5, 5, 30, 35});
        dc.SelectObject(Brush::MakeSolid(kRed));
        dc.Rectangle(0, 0, 40, 10);
        dc.IntersectClipRect(0, 20, 40, 40); // a clip beyond the bounds is cut to them
        dc.Rectangle(0, 30, 40, 40);
        dc.RemoveClip(); // and removing it gives back the bounds, not the whole image
        dc.SelectObject(Font::Make(QStringLiteral("Arial"), -20));
        dc.SetTextColor(kBlue);
        dc.SetBkMode(TRANSPARENT);
        // Starts inside the bounds and runs past column 29 with no clip set, so the bounds alone
        // must cut it.
        dc.TextOut(20, 12, QStringLiteral("WWWW"));
        const DcRect r{0, 12, 40, 32};
        dc.ExtTextOut(0, 12, ETO_CLIPPED, &r, QStringLiteral("WWWW"));
    }
    EXPECT_TRUE(QRect(5, 5, 25, 30).contains(Inked(image))) << Inked(image).x() << "," << Inked(image).right();
    // Both corners are red rather than black because the rectangles' outlines do not pass through
    // these pixels.
    EXPECT_EQ(At(image, 5, 5), kRed);
    EXPECT_EQ(At(image, 29, 34), kRed);
}

TEST(DeviceContext, PolygonFillsWithTheBrushAndDeviceCapsDescribeTheImage) {
    const DcPoint tri[] = {{10, 5}, {30, 25}, {10, 25}};
    QImage image = Blank(60, 30);
    image.setDotsPerMeterX(11811); // 300 dpi
    image.setDotsPerMeterY(11811);
    {
        QPainter painter(&image);
        QPainterDeviceContext dc(painter);
        EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 60);
        EXPECT_EQ(dc.GetDeviceCaps(VERTRES), 30);
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 300);
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 300);
        dc.SelectStockBrush(BLACK_BRUSH);
        dc.Polygon(tri, 3);
    }
    // Row 20 of the triangle spans columns 10 to 25, so 13 is inside; row 8 ends near column 13,
    // so 28 is outside.
    EXPECT_EQ(At(image, 13, 20), 0x000000u);
    EXPECT_EQ(At(image, 28, 8), kWhite);
    const QRect box = Inked(image);
    EXPECT_GE(box.left(), 9);
    EXPECT_LE(box.right(), 31);

    RecordingDeviceContext rec(800, 600, 120);
    EXPECT_EQ(rec.GetDeviceCaps(HORZRES), 800);
    EXPECT_EQ(rec.GetDeviceCaps(LOGPIXELSY), 120);
    rec.SelectObject(Pen::MakeSolid(2, kRed));
    rec.Polygon(tri, 3);
    // Selecting a pen records nothing; the pen shows up in the op of the next drawing call.
    ASSERT_EQ(rec.Ops().size(), 1u);
    EXPECT_EQ(rec.Ops()[0].kind, DcOp::Polygon);
    EXPECT_EQ(rec.Ops()[0].points.size(), 3u);
    EXPECT_EQ(rec.Ops()[0].pen.width, 2);
}

TEST(DeviceContext, APdfPageIsDrawnInItsOwnPixelsAndKnowsThePaper) {
    const QString path = QDir(testsupport::tempDir()).filePath(QStringLiteral("page.pdf"));
    int offsetX = 0, offsetY = 0;
    {
        // The scope ends before the file is read: the painter is destroyed first, then the writer,
        // which completes the PDF.
        QPdfWriter pdf(path);
        pdf.setResolution(300);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(10, 15, 10, 15), QPageLayout::Millimeter);
        QPainter painter(&pdf);
        QPainterDeviceContext dc(painter);
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 300);
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 300);
        // 210 x 297 mm at 300 dpi, margins 10 and 15 mm (Qt rounds through points: a pixel either way)
        EXPECT_NEAR(dc.GetDeviceCaps(PHYSICALWIDTH), 2480, 2);
        EXPECT_NEAR(dc.GetDeviceCaps(PHYSICALHEIGHT), 3508, 2);
        offsetX = dc.GetDeviceCaps(PHYSICALOFFSETX);
        offsetY = dc.GetDeviceCaps(PHYSICALOFFSETY);
        EXPECT_NEAR(offsetX, 118, 2);
        EXPECT_NEAR(offsetY, 177, 2);
        EXPECT_NEAR(dc.GetDeviceCaps(HORZRES), 2480 - 2 * 118, 5);
        EXPECT_NEAR(dc.GetDeviceCaps(VERTRES), 3508 - 2 * 177, 5);
        // a filled square of 300 pixels, one inch, at (300, 300) of the printable area
        dc.SelectStockPen(NULL_PEN);
        dc.SelectStockBrush(BLACK_BRUSH);
        // Without an outline the last column and row stay empty, so 601 gives pixels 300 to 599.
        dc.Rectangle(300, 300, 601, 601);
        dc.SelectObject(Font::Make(QStringLiteral("Arial"), -100));
        dc.TextOut(300, 1000, QStringLiteral("Quor"));
    }
    QProcess p;
    // Rendering at the writer's own 300 dpi makes one image pixel equal one context pixel. With
    // -singlefile the output name is the given root plus .png, without a page number.
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                                          QStringLiteral("-singlefile"), path, path});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QImage page(path + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    EXPECT_NEAR(page.width(), 2480, 2);
    // The context counts from the printable area and the image from the paper's edge, hence the
    // offsets. The square spans 300 to 599 in both directions; 298 and 603 leave a few pixels for
    // rounding and smoothed edges.
    EXPECT_EQ(At(page, offsetX + 450, offsetY + 450), 0x000000u);
    EXPECT_EQ(At(page, offsetX + 298, offsetY + 450), kWhite);
    EXPECT_EQ(At(page, offsetX + 603, offsetY + 450), kWhite);
    EXPECT_FALSE(Inked(page.copy(offsetX + 300, offsetY + 1000, 300, 120)).isEmpty()); // the text
}
