// Draws the program's pictures: toolbar and menu image strips, splash bitmap, logo and icons.
// Run by hand when a picture changes; the PNGs it writes are kept in src/resources/images.
//   quor_art <output folder>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>
#include <functional>

namespace {

using Draw = std::function<void(QPainter&)>; // draws into a 16 x 16 box

const QColor kInk(40, 48, 64);
const QColor kPaper(252, 252, 248);
const QColor kBlue(40, 104, 200);
const QColor kGreen(46, 160, 67);
const QColor kRed(208, 56, 48);
const QColor kAmber(232, 160, 32);

// Widths count in units of the 16 x 16 box and grow with the painter's scale: 1.0 is one pixel in
// the 16 pixel strip and 1.5 in the 24 pixel one.
QPen pen(const QColor& c, qreal w = 1.0) {
    return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The outline leaves out the top right corner and the grey triangle then fills the fold: for a box
// from (3, 1) to (13, 15) the cut runs from (9.5, 1) to (13, 4.5). The ink pen and the grey brush
// stay set afterwards, so a caller must choose its own before drawing on.
void page(QPainter& p, const QRectF& r, const QColor& fill = kPaper) {
    QPainterPath path;
    const qreal fold = 3.5;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(pen(kInk, 0.9));
    p.setBrush(fill);
    p.drawPath(path);
    p.setBrush(QColor(220, 224, 230));
    p.drawPolygon(QPolygonF({QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold),
                             QPointF(r.right(), r.top() + fold)}));
}

// Lines lie at y0, y0 + step and so on: y0 8.5 with n 3 gives 8.5, 10.5 and 12.5. The grey pen
// stays set for the caller, the brush is left alone.
void lines(QPainter& p, qreal x0, qreal x1, qreal y0, int n, qreal step = 2.0) {
    p.setPen(pen(QColor(140, 150, 165), 0.8));
    for (int i = 0; i < n; ++i)
        p.drawLine(QPointF(x0, y0 + i * step), QPointF(x1, y0 + i * step));
}

// Discs go from large to small, since each covers the middle of the one before: r 4.8 gives radii
// 4.8, 3.6, 2.4 and 1.2. The two dark discs are told apart only by the pale outline between them;
// the outermost has a dark outline because a pale one would vanish against its own fill.
void target(QPainter& p, const QPointF& c, qreal r) {
    const QColor ring[] = {kPaper, QColor(30, 30, 30), QColor(30, 30, 30), kAmber};
    for (int i = 0; i < 4; ++i) {
        const qreal ri = r * (4 - i) / 4.0;
        p.setPen(pen(i < 1 ? kInk : kPaper, 0.6));
        p.setBrush(ring[i]);
        p.drawEllipse(c, ri, ri);
    }
}

// Leaves an empty dial of radius 4.3 around (8, 9.5) inside a coloured rim; the caller draws its
// symbol there afterwards, or the dial would cover it.
void stopwatch(QPainter& p, const QColor& face) {
    p.setPen(pen(kInk, 1.0));
    p.setBrush(kInk);
    p.drawRoundedRect(QRectF(6.5, 0.5, 3, 2), 0.5, 0.5);
    p.setBrush(face);
    p.drawEllipse(QPointF(8, 9.5), 6, 6);
    p.setBrush(kPaper);
    p.drawEllipse(QPointF(8, 9.5), 4.3, 4.3);
}

// `at` is the upper left corner and s the length of the upright side. The factor 0.87 is about
// half the square root of 3, which makes the three sides equal.
void play(QPainter& p, const QPointF& at, qreal s, const QColor& c) {
    p.setPen(pen(c.darker(140), 0.8));
    p.setBrush(c);
    p.drawPolygon(QPolygonF({at, at + QPointF(0, s), at + QPointF(s * 0.87, s / 2)}));
}

// The position in this array is the picture's position in the strip, so an entry put in the middle
// moves all later pictures one place to the right. Each drawing starts with the painter's default
// pen and brush, because strip() restores the state after every entry.
const Draw kToolbar[] = {
    // 0 new
    [](QPainter& p) {
        // The sheet comes first, as the plus sign lies over its lower right edge and sticks out to
        // x 14.5, past the sheet's edge at 13.
        page(p, QRectF(3, 1, 10, 14));
        p.setPen(pen(kAmber, 1.2));
        p.drawLine(QPointF(12, 9), QPointF(12, 14));
        p.drawLine(QPointF(9.5, 11.5), QPointF(14.5, 11.5));
    },
    // 1 open
    [](QPainter& p) {
        p.setPen(pen(QColor(150, 105, 20), 0.9));
        p.setBrush(QColor(240, 196, 80));
        p.drawPolygon(QPolygonF({QPointF(1, 3), QPointF(6, 3), QPointF(7.5, 4.5), QPointF(13, 4.5),
                                 QPointF(13, 13.5), QPointF(1, 13.5)}));
        // The lighter front shares its bottom edge with the back and leans to the right, which
        // makes the folder look open; drawn first, it would be hidden.
        p.setBrush(QColor(252, 220, 120));
        p.drawPolygon(QPolygonF({QPointF(3.5, 7), QPointF(15.5, 7), QPointF(13, 13.5), QPointF(1, 13.5)}));
    },
    // 2 save
    [](QPainter& p) {
        p.setPen(pen(QColor(20, 50, 110), 0.9));
        p.setBrush(kBlue);
        p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 1.2, 1.2);
        p.setBrush(kPaper);
        p.drawRect(QRectF(4, 1.5, 8, 5));
        p.setBrush(QColor(200, 210, 225));
        p.drawRect(QRectF(4, 9, 8, 5.5));
        p.setBrush(kInk);
        p.drawRect(QRectF(9, 2.5, 1.6, 3));
    },
    // 3 cut
    [](QPainter& p) {
        p.setPen(pen(QColor(120, 130, 140), 1.2));
        p.drawLine(QPointF(4.5, 1), QPointF(10, 10));
        p.drawLine(QPointF(11.5, 1), QPointF(6, 10));
        // The blades end exactly on the handle rings: (6, 10) lies 1.5 and 2 away from the centre
        // (4.5, 12), which is a distance of 2.5, the ring's radius.
        p.setPen(pen(kRed, 1.3));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(4.5, 12), 2.5, 2.5);
        p.drawEllipse(QPointF(11.5, 12), 2.5, 2.5);
    },
    // 4 copy
    [](QPainter& p) {
        page(p, QRectF(1.5, 1, 8.5, 11));
        // The front sheet covers part of the back one, so only the front gets text lines.
        page(p, QRectF(6, 4.5, 8.5, 11));
        lines(p, 7.5, 12.5, 8.5, 3);
    },
    // 5 paste
    [](QPainter& p) {
        p.setPen(pen(QColor(120, 80, 30), 0.9));
        p.setBrush(QColor(196, 140, 70));
        p.drawRoundedRect(QRectF(1.5, 2.5, 10, 12.5), 1, 1);
        p.setBrush(QColor(170, 176, 186));
        p.drawRoundedRect(QRectF(4, 1, 5, 3), 0.8, 0.8);
        page(p, QRectF(7, 6, 7.5, 9.5));
        lines(p, 8.5, 12.5, 9.5, 3);
    },
    // 6 print
    [](QPainter& p) {
        page(p, QRectF(4, 1, 8, 6));
        p.setPen(pen(kInk, 0.9));
        p.setBrush(QColor(150, 160, 175));
        p.drawRoundedRect(QRectF(1, 6, 14, 6.5), 1.2, 1.2);
        p.setBrush(kPaper);
        p.drawRect(QRectF(4, 10, 8, 5));
        lines(p, 5.5, 10.5, 12, 2, 1.6);
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        p.drawEllipse(QPointF(12.7, 8), 0.9, 0.9);
    },
    // 7 print preview
    [](QPainter& p) {
        page(p, QRectF(1.5, 1, 10, 13.5));
        lines(p, 3, 9, 4, 4);
        p.setPen(pen(kInk, 1.0));
        // An alpha of 220 lets the text lines shine faintly through the lens.
        p.setBrush(QColor(200, 225, 250, 220));
        p.drawEllipse(QPointF(9, 9), 3.2, 3.2);
        p.setPen(pen(kInk, 2.0));
        // The handle starts about 3.4 from the lens centre, just outside its radius of 3.2.
        p.drawLine(QPointF(11.4, 11.4), QPointF(14.8, 14.8));
    },
    // 8 about
    [](QPainter& p) {
        // The gradient's centre lies up and to the left of the disc's centre (8, 8), so the light
        // seems to fall from there.
        QRadialGradient g(QPointF(6, 5), 9);
        g.setColorAt(0, kBlue.lighter(150));
        g.setColorAt(1, kBlue.darker(120));
        p.setPen(pen(kBlue.darker(160), 0.8));
        p.setBrush(g);
        p.drawEllipse(QPointF(8, 8), 7, 7);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(8, 4.6), 1.2, 1.2);
        p.drawRoundedRect(QRectF(6.9, 6.8, 2.2, 6), 0.6, 0.6);
    },
    // 9 picture window: team duel bars on a screen
    [](QPainter& p) {
        p.setPen(pen(kInk, 0.9));
        p.setBrush(QColor(30, 40, 60));
        p.drawRoundedRect(QRectF(0.5, 1.5, 15, 11), 1, 1);
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue.lighter(130));
        p.drawRect(QRectF(2.5, 4, 7, 2.5));
        p.setBrush(kRed.lighter(120));
        p.drawRect(QRectF(2.5, 8, 10.5, 2.5));
        p.setBrush(kInk);
        p.drawRect(QRectF(6, 12.5, 4, 1.5));
        p.drawRect(QRectF(4, 14, 8, 1.2));
    },
    // 10 publish: globe with an arrow up
    [](QPainter& p) {
        p.setPen(pen(QColor(20, 90, 120), 0.9));
        p.setBrush(QColor(90, 180, 220));
        p.drawEllipse(QPointF(7, 9), 6, 6);
        p.setBrush(Qt::NoBrush);
        // A narrower ellipse of the same height serves as a meridian, and the line from x 1 to 13
        // as the equator across the full disc.
        p.drawEllipse(QPointF(7, 9), 2.6, 6);
        p.drawLine(QPointF(1, 9), QPointF(13, 9));
        p.setPen(pen(kGreen.darker(130), 0.8));
        p.setBrush(kGreen);
        p.drawPolygon(QPolygonF({QPointF(12.5, 0.5), QPointF(16, 4.5), QPointF(13.8, 4.5), QPointF(13.8, 8),
                                 QPointF(11.2, 8), QPointF(11.2, 4.5), QPointF(9, 4.5)}));
    },
    // 11 scoring machine: the device with its display and the cable
    [](QPainter& p) {
        p.setPen(pen(kInk, 0.9));
        p.setBrush(QColor(215, 220, 228));
        p.drawRoundedRect(QRectF(1, 2, 11, 12), 1.5, 1.5);
        p.setBrush(QColor(40, 70, 50));
        p.drawRect(QRectF(2.5, 3.5, 8, 4));
        p.setPen(pen(QColor(120, 255, 140), 0.8));
        p.drawLine(QPointF(3.5, 5.5), QPointF(9.5, 5.5));
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        p.drawEllipse(QPointF(4.5, 11), 1.2, 1.2);
        p.setBrush(kGreen);
        p.drawEllipse(QPointF(8.5, 11), 1.2, 1.2);
        p.setPen(pen(kInk, 1.2));
        // Qt fills an open path as if it were closed, so without this the green brush of the last
        // lamp would fill the curve of the cable.
        p.setBrush(Qt::NoBrush);
        QPainterPath cable;
        cable.moveTo(12, 8);
        cable.cubicTo(15, 8, 13, 14, 15.5, 14.5);
        p.drawPath(cable);
    },
    // 12 competition settings: a sheet with sliders
    [](QPainter& p) {
        page(p, QRectF(1.5, 1, 12, 14.5));
        p.setPen(pen(QColor(140, 150, 165), 0.9));
        // The knobs below are 2.4 high and start 1.2 above their track, so each is centred on it:
        // 3.8 + 1.2 = 5, 7.3 + 1.2 = 8.5, 10.8 + 1.2 = 12.
        for (qreal y : {5.0, 8.5, 12.0})
            p.drawLine(QPointF(3.5, y), QPointF(11.5, y));
        p.setPen(pen(kInk, 0.7));
        p.setBrush(kBlue);
        p.drawRect(QRectF(5.5, 3.8, 2, 2.4));
        p.setBrush(kAmber);
        p.drawRect(QRectF(8.5, 7.3, 2, 2.4));
        p.setBrush(kGreen);
        p.drawRect(QRectF(4, 10.8, 2, 2.4));
    },
    // 13 shoot-off: two targets facing
    [](QPainter& p) {
        target(p, QPointF(5, 10.5), 4.8);
        // The centres are about 7.8 apart and the radii add up to 9.6, so this target overlaps the
        // first and lies in front of it.
        target(p, QPointF(11, 5.5), 4.8);
        p.setPen(pen(kRed.darker(130), 0.6));
        p.setBrush(kRed);
        p.drawPolygon(QPolygonF({QPointF(10.5, 9.5), QPointF(15.5, 11), QPointF(12.5, 12), QPointF(15, 15.5),
                                 QPointF(9.5, 13), QPointF(12, 12)}));
    },
    // 14 start preparation: hourglass
    [](QPainter& p) {
        p.setPen(pen(kInk, 0.9));
        p.setBrush(QColor(150, 100, 50));
        p.drawRect(QRectF(2.5, 0.5, 11, 2));
        p.drawRect(QRectF(2.5, 13.5, 11, 2));
        p.setBrush(QColor(225, 235, 245));
        // The glass narrows to 1.6 at y 8 and fits between the two bars, from 2.5 to 13.5. The
        // sand follows as two triangles on top of it.
        p.drawPolygon(QPolygonF({QPointF(4, 2.5), QPointF(12, 2.5), QPointF(8.8, 8), QPointF(12, 13.5),
                                 QPointF(4, 13.5), QPointF(7.2, 8)}));
        p.setPen(Qt::NoPen);
        p.setBrush(kAmber);
        p.drawPolygon(QPolygonF({QPointF(5.5, 4), QPointF(10.5, 4), QPointF(8, 7.5)}));
        p.drawPolygon(QPolygonF({QPointF(8, 10), QPointF(11, 13.3), QPointF(5, 13.3)}));
    },
    // 15 start sighting: a target in the sight
    [](QPainter& p) {
        target(p, QPointF(8, 8), 5.5);
        p.setPen(pen(kGreen.darker(110), 1.2));
        // The four hairs stop 4 units short of the centre and keep the middle of the target free.
        // They go over the target, whose outer ring they cross.
        p.drawLine(QPointF(8, 0.5), QPointF(8, 4));
        p.drawLine(QPointF(8, 12), QPointF(8, 15.5));
        p.drawLine(QPointF(0.5, 8), QPointF(4, 8));
        p.drawLine(QPointF(12, 8), QPointF(15.5, 8));
    },
    // 16 start match time: stopwatch and play
    [](QPainter& p) {
        stopwatch(p, kGreen);
        // The triangle runs from y 6.8 to 12.2, so its middle is at 9.5, the height of the dial's
        // centre.
        play(p, QPointF(6.5, 6.8), 5.4, kGreen);
    },
    // 17 pause / stop
    [](QPainter& p) {
        stopwatch(p, kRed);
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        // Both bars are centred on the dial: from 5.6 to 10.4 across, around x 8, and from 7 to 12
        // down, around y 9.5.
        p.drawRect(QRectF(5.6, 7, 1.8, 5));
        p.drawRect(QRectF(8.6, 7, 1.8, 5));
    },
};

// A strip of its own, with positions counted from 0 again: new window is 0 and find is 6. The
// order matters here as it does in kToolbar.
const Draw kMenu[] = {
    // new window
    [](QPainter& p) {
        p.setPen(pen(kInk, 0.9));
        p.setBrush(kPaper);
        p.drawRect(QRectF(1.5, 3.5, 13, 10));
        p.setBrush(kBlue);
        p.drawRect(QRectF(1.5, 3.5, 13, 2.5));
        p.setPen(pen(kAmber, 1.3));
        p.drawLine(QPointF(12.5, 0.5), QPointF(12.5, 4.5));
        p.drawLine(QPointF(10.5, 2.5), QPointF(14.5, 2.5));
    },
    // cascade
    [](QPainter& p) {
        // Each window lies 2.5 further right and down and covers part of the one before. The third
        // reaches x 15.5, so a fourth would not fit in the box.
        for (int i = 0; i < 3; ++i) {
            p.setPen(pen(kInk, 0.9));
            p.setBrush(kPaper);
            p.drawRect(QRectF(1.5 + 2.5 * i, 1.5 + 2.5 * i, 9, 8));
            p.setBrush(kBlue);
            p.drawRect(QRectF(1.5 + 2.5 * i, 1.5 + 2.5 * i, 9, 2));
        }
    },
    // tile
    [](QPainter& p) {
        // The windows start at x 1.5 and 8.5 and are 6 wide, which leaves a gap of 1 between them.
        for (int i = 0; i < 2; ++i) {
            p.setPen(pen(kInk, 0.9));
            p.setBrush(kPaper);
            p.drawRect(QRectF(1.5 + 7 * i, 2.5, 6, 11));
            p.setBrush(kBlue);
            p.drawRect(QRectF(1.5 + 7 * i, 2.5, 6, 2));
        }
    },
    // window list
    [](QPainter& p) {
        p.setPen(pen(kInk, 0.9));
        p.setBrush(kPaper);
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        for (int i = 0; i < 4; ++i) {
            // Set again on every pass, because lines() leaves its grey pen behind and the next
            // square would get an outline.
            p.setPen(Qt::NoPen);
            p.setBrush(kBlue);
            p.drawRect(QRectF(3.5, 3.5 + 2.8 * i, 1.6, 1.6));
            // The line runs at half the height of its square: 3.5 + 0.8 = 4.3.
            lines(p, 6.5, 12.5, 4.3 + 2.8 * i, 1);
        }
    },
    // undo
    [](QPainter& p) {
        p.setPen(pen(kBlue, 1.8));
        p.setBrush(Qt::NoBrush);
        QPainterPath a;
        a.moveTo(13, 13);
        a.cubicTo(14, 6, 9, 4, 4, 6);
        p.drawPath(a);
        play(p, QPointF(5.5, 2.5), 7, kBlue);
    },
    // redo
    [](QPainter& p) {
        // Mirrors the box, x becoming 16 - x, so the same coordinates as for undo give its
        // reflection: the curve that starts at x 13 there starts at 3 here. A change to the undo
        // drawing has to be repeated below to keep the pair alike.
        p.translate(16, 0);
        p.scale(-1, 1);
        p.setPen(pen(kBlue, 1.8));
        p.setBrush(Qt::NoBrush);
        QPainterPath a;
        a.moveTo(13, 13);
        a.cubicTo(14, 6, 9, 4, 4, 6);
        p.drawPath(a);
        play(p, QPointF(5.5, 2.5), 7, kBlue);
    },
    // find
    [](QPainter& p) {
        p.setPen(pen(kInk, 1.3));
        p.setBrush(QColor(200, 225, 250));
        p.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
        p.setPen(pen(kInk, 2.4));
        p.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
    },
};

// Puts the pictures side by side in one row of square cells on a transparent ground. They are
// drawn anew for each size instead of enlarged, which keeps the edges sharp. No clip is set, so
// paint beyond x 16 lands in the neighbouring cell.
QImage strip(const Draw* draws, int count, int size) {
    QImage img(size * count, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so the ground must be cleared before painting.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < count; ++i) {
        p.save();
        // The move comes before the scale, so it counts in pixels: at size 24, picture 3 starts at
        // x 72 and its box is enlarged 1.5 times. Restoring afterwards keeps the moves and scales
        // from adding up, and drops a drawing's own mirroring.
        p.translate(i * size, 0);
        p.scale(size / 16.0, size / 16.0);
        draws[i](p);
        p.restore();
    }
    return img;
}

// The program's emblem: a target whose lower right ring runs out into the tail of a Q.
void emblem(QPainter& p, const QRectF& r, bool background) {
    p.save();
    // From here on coordinates run from 0 to 100 in both directions, whatever the size of r. Width
    // and height scale separately, so in a box of 59 x 60 the circles become very slightly oval.
    p.translate(r.topLeft());
    p.scale(r.width() / 100.0, r.height() / 100.0);
    // Without the plate, everything outside the target and its tail stays as it was, which is
    // transparent in logo().
    if (background) {
        QLinearGradient g(0, 0, 0, 100);
        g.setColorAt(0, QColor(34, 76, 150));
        g.setColorAt(1, QColor(16, 36, 84));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(QRectF(2, 2, 96, 96), 20, 20);
    }
    const QPointF c(47, 46);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 250, 245));
    // Painted from the outside in: the pale disc, the dark one, two thin rings on the dark one and
    // the gold centre.
    p.drawEllipse(c, 38, 38);
    p.setBrush(QColor(24, 24, 28));
    p.drawEllipse(c, 27, 27);
    p.setPen(QPen(QColor(250, 250, 245), 1.6));
    p.setBrush(Qt::NoBrush);
    for (qreal ri : {20.0, 13.0})
        p.drawEllipse(c, ri, ri);
    // Ends the ring pen, so that neither the gold centre nor the tail gets a pale outline.
    p.setPen(Qt::NoPen);
    QRadialGradient gold(c, 8);
    gold.setColorAt(0, QColor(255, 214, 90));
    gold.setColorAt(1, QColor(220, 150, 20));
    p.setBrush(gold);
    p.drawEllipse(c, 7, 7);
    // the tail
    QPainterPath tail;
    // The tail begins inside the dark disc, about 23 from the centre where the disc reaches 27,
    // and ends at (96, 88), still on the plate. It comes last because it has to cut across the
    // rings.
    tail.moveTo(62, 64);
    tail.lineTo(72, 56);
    tail.lineTo(96, 88);
    tail.lineTo(86, 96);
    tail.closeSubpath();
    p.setBrush(QColor(214, 52, 44));
    p.drawPath(tail);
    p.restore();
}

// Paints the opaque splash picture in fixed pixel coordinates, from back to front: ground, left
// band, target, hits, then the texts. A different picture size would need new coordinates
// throughout.
QImage splash() {
    QImage img(445, 235, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, 445, 235);
    bg.setColorAt(0, QColor(255, 255, 255));
    bg.setColorAt(1, QColor(226, 233, 243));
    // Covers the whole picture; the format has no transparency and a new image starts with
    // undefined pixels.
    p.fillRect(img.rect(), bg);

    // The left band with a large target, cut by the edge.
    QLinearGradient band(0, 0, 0, 235);
    band.setColorAt(0, QColor(34, 76, 150));
    band.setColorAt(1, QColor(14, 32, 76));
    QPainterPath left;
    left.moveTo(0, 0);
    left.lineTo(175, 0);
    left.cubicTo(205, 80, 150, 160, 190, 235);
    left.lineTo(0, 235);
    left.closeSubpath();
    p.fillPath(left, band);
    p.save();
    // The clip lasts until the restore below. The title must come after that, as it lies outside
    // the band and would be cut away.
    p.setClipPath(left);
    const QPointF c(62, 118);
    const QColor white(245, 245, 240), black(20, 20, 24);
    for (int ring = 1; ring <= 10; ++ring) {
        // Radii shrink by 11 from 110 for ring 1 to 11 for ring 10, so each ring is painted over
        // the larger one. Rings 1 to 3 are white with black lines; from ring 4, radius 77, the
        // fill is black and the lines are white.
        const qreal r = 11.0 * (11 - ring);
        p.setPen(QPen(ring <= 3 ? black : white, 1.2));
        p.setBrush(ring <= 3 ? white : black);
        p.drawEllipse(c, r, r);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(232, 170, 40));
    p.drawEllipse(c, 7, 7);
    // three hits
    p.setBrush(QColor(214, 52, 44));
    // The hits lie within about 17 pixels of the centre, on the black, where the white edge sets
    // them off.
    p.setPen(QPen(white, 1.5));
    for (const QPointF& hit : {QPointF(67, 111), QPointF(55, 127), QPointF(77, 126)})
        p.drawEllipse(hit, 5.5, 5.5);
    p.restore();

    // The title, right-aligned on the line where the version follows at run time.
    QFont title(QStringLiteral("Liberation Sans"));
    // Pixel sizes keep the text independent of the screen resolution. Qt substitutes another font
    // if the named one is not installed, and the text then comes out differently.
    title.setPixelSize(34);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(24, 52, 110));
    // The right edge is 190 + 240 = 430, the same as for the subtitle (180 + 250) and the end of
    // the red line; move all three together.
    p.drawText(QRectF(190, 66, 240, 40), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Telvaris Quor"));
    QFont sub(QStringLiteral("Liberation Sans"));
    sub.setPixelSize(14);
    p.setFont(sub);
    p.setPen(QColor(90, 100, 120));
    p.drawText(QRectF(180, 140, 250, 20), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Teamwedstrijden voor de schietsport"));
    p.setPen(QPen(QColor(214, 52, 44), 2));
    p.drawLine(QPointF(250, 176), QPointF(430, 176));
    return img;
}

// The emblem fills the whole picture, and whatever it does not cover stays transparent.
QImage logo(int w, int h, bool background) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    emblem(p, QRectF(0, 0, w, h), background);
    return img;
}

// QImage takes the file format from the name's ending, here .png. A failure is reported with its
// path and returned, so the caller can go on with the next picture.
bool save(const QImage& img, const QString& path) {
    if (img.save(path)) return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char** argv) {
    // Must come before the application object, which picks its platform plugin when it is
    // constructed. With "offscreen" the tool runs without a display, while the object itself is
    // still needed for drawing text.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    // The folder is not created here; if it is missing, every save fails and the exit code is 1.
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // Counted from the arrays, so a new drawing widens its strip by itself: 18 tools give 288 x 16
    // and 432 x 24 pixels.
    const int tools = int(std::size(kToolbar)), menus = int(std::size(kMenu));
    bool ok = save(strip(kToolbar, tools, 16), out.filePath(QStringLiteral("toolbar194.png")));
    // `&=` evaluates the save even after an earlier failure, so one unwritable file does not stop
    // the others.
    ok &= save(strip(kToolbar, tools, 24), out.filePath(QStringLiteral("toolbar196.png")));
    ok &= save(strip(kMenu, menus, 16), out.filePath(QStringLiteral("menu190.png")));
    ok &= save(splash(), out.filePath(QStringLiteral("splash145.png")));
    ok &= save(logo(59, 60, false), out.filePath(QStringLiteral("logo148.png")));
    for (int size : {16, 32, 48, 128, 256})
        ok &= save(logo(size, size, true), out.filePath(QStringLiteral("quor-%1.png").arg(size)));
    return ok ? 0 : 1;
}
