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
    dc.ExtTextOut(x, top, ETO_CLIPPED, &cell, text);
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
