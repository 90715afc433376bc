#include "printing/DrawCell.h"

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
