#pragma once

// What a recorded drawing puts where it must not: a text on another text, on a line, or past the
// edges of its page.

#include "platform/RecordingDeviceContext.h"

#include <algorithm>
#include <string>
#include <vector>

namespace testsupport {

// Where a recorded text's letters stand: its columns, and the rows from its internal leading down to
// half its descent (letters of the lines above and below may share the cells' edges).
struct TextBox {
    QString text;
    int left, right, top, bottom;
};

inline std::vector<TextBox> TextBoxes(RecordingDeviceContext& dc) {
    std::vector<TextBox> out;
    for (const DcOp& op : dc.OpsOf(DcOp::Text)) {
        // A text under a clip of its own (a target's ring numbers) is cut there on purpose.
        if (op.text.trimmed().isEmpty() || op.clipped) continue;
        const Font previous = dc.SelectObject(op.font);
        const int w = dc.GetTextExtent(op.text).cx;
        const TextMetric tm = dc.GetTextMetrics();
        dc.SelectObject(previous);
        const int top = op.textTopLeft.y();
        out.push_back({op.text, op.textTopLeft.x(), op.textTopLeft.x() + w, top + tm.internalLeading,
                       top + tm.ascent + tm.descent / 2});
    }
    return out;
}

// What stands where it must not, one line per fault.
inline std::vector<std::string> TextCollisions(RecordingDeviceContext& dc, const DcRect& page, bool withLines) {
    std::vector<std::string> faults;
    const auto boxes = TextBoxes(dc);
    for (size_t i = 0; i < boxes.size(); ++i) {
        const TextBox& a = boxes[i];
        if (a.left < page.left || a.right > page.right)
            faults.push_back("past the page: " + a.text.toStdString());
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const TextBox& b = boxes[j];
            if (a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
                faults.push_back(a.text.toStdString() + " on " + b.text.toStdString());
        }
        if (!withLines) continue;
        for (const DcOp& line : dc.OpsOf(DcOp::Line)) {
            const DcPoint p = line.points[0], q = line.points[1];
            const bool crosses =
                p.x == q.x ? p.x > a.left && p.x < a.right - 1 && std::min(p.y, q.y) < a.bottom && std::max(p.y, q.y) > a.top
                           : p.y > a.top && p.y < a.bottom && std::min(p.x, q.x) < a.right && std::max(p.x, q.x) > a.left;
            if (crosses)
                faults.push_back("line (" + std::to_string(p.x) + "," + std::to_string(p.y) + ")-(" + std::to_string(q.x) + "," +
                                 std::to_string(q.y) + ") through " + a.text.toStdString());
        }
    }
    return faults;
}

} // namespace testsupport
