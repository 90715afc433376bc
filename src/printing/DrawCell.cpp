#include "printing/DrawCell.h"

#include "competition/ShotPictureSettings.h"
#include "platform/DeviceContext.h"

void DrawCellText(DeviceContext& dc, int left, int top, int right, int bottom, QString text, bool rightAligned) {
    const unsigned saved = dc.GetTextAlign();
    int x = left;
    if (rightAligned) {
        dc.SetTextAlign(TA_RIGHT);
        x = right;
    }
    const DcRect cell{left, top, right, bottom};
    // Smaller, or cut with an ellipsis, where it is longer than the cell: never a letter cut in half.
    // (A text that the caller's alignment places outside the cell stays as it is: clipped away.)
    FittedText f;
    f.text = text;
    f.font = dc.CurrentFont();
    f.y = top;
    if (rightAligned || (saved & TA_HORZMASK) == TA_LEFT) f = dc.FitText(x, top, text, left, right);
    const Font previous = dc.SelectObject(f.font);
    dc.ExtTextOut(x, f.y, ETO_CLIPPED, &cell, f.text);
    dc.SelectObject(previous);
    dc.SetTextAlign(saved & ~unsigned(TA_HORZMASK));
}
void DrawTriangleMarker(DeviceContext& dc, int left, int top, int right, int bottom) {
    const Brush oldBrush = dc.SelectObject(Brush::MakeSolid(TheShotPictureSettings.PrintColours[HintergrundText]));
    const Pen oldPen = dc.SelectObject(Pen::MakeSolid(1, TheShotPictureSettings.Background));
    const DcPoint points[3] = {{left - 1, top}, {left + (right - left) / 5, top}, {left - 1, top + (bottom - top) / 5}};
    dc.Polygon(points, 3);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}
