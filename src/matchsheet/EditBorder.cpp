/*
 * Draws an edit's frame and gives its width; the two must agree, with 1 pixel for the plain frame
 * and 1 + 2 = 3 with the sunken edge.
 */
#include "matchsheet/EditBorder.h"

#include <QPainter>
#include <QPalette>
#include <qdrawutil.h>

void DrawEditBorder(QPainter& p, const QRect& rect, const QPalette& pal, bool border, bool clientEdge) {
    if (!border) return;
    p.save();
    p.setBrush(Qt::NoBrush);
    if (clientEdge) {
        p.setPen(pal.color(QPalette::Mid));
        // The one-pixel outline extends past the given size, hence the -1.
        p.drawRect(rect.adjusted(0, 0, -1, -1));
        qDrawWinPanel(&p, rect.adjusted(1, 1, -1, -1), pal, true);
    } else {
        p.setPen(pal.color(QPalette::WindowText));
        p.drawRect(rect.adjusted(0, 0, -1, -1));
    }
    p.restore();
}

int EditBorderWidth(bool border, bool clientEdge) {
    return !border ? 0 : clientEdge ? 3 : 1;
}
