#pragma once

#include <QString>

class DeviceContext;

// Text in a cell: drawn at the cell's top, from its left edge or (right-aligned) ending at its right
// edge, clipped to the cell; a text longer than the cell is drawn smaller or cut with an ellipsis
// (DeviceContext::FitText). Afterwards the text alignment is left-aligned with the vertical
// part it had.
void DrawCellText(DeviceContext& dc, int left, int top, int right, int bottom, QString text, bool rightAligned);

// A small right-angled triangle in the top left corner of the cell, filled in the shot-picture
// settings' text background and outlined in their background colour.
void DrawTriangleMarker(DeviceContext& dc, int left, int top, int right, int bottom);
