#pragma once

#include <QRect>

class QPainter;
class QPalette;

// The frame of the sheet's edits. With a border: with the client edge a flat one-pixel frame and a
// sunken two-pixel edge inside it, without it a single dark frame.
void DrawEditBorder(QPainter& p, const QRect& rect, const QPalette& pal, bool border, bool clientEdge);

// Pixels the frame takes on each side.
int EditBorderWidth(bool border, bool clientEdge);
