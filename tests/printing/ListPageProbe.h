#pragma once

#include "ListMatch.h"
#include "platform/FontSubstitutes.h"
#include "platform/RecordingDeviceContext.h"
#include "printing/ListLayouts.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

// One list page drawn into the recording context: a 600 dpi page of 4800 x 6600 pixels, whose inner
// rectangle is (480, 480) - (4320, 6120). The line heights and widths come from the device's own
// fonts, so the positions below are those the layouts' rules give.
struct ListPageProbe {
    using Layout = void (*)(DeviceContext&, const DcRect&, const ListLayoutInput&);

    static constexpr int L = 480, T = 480, Rt = 4320, Bt = 6120, W = Rt - L, H = Bt - T;

    ListPageProbe() { InstallFontSubstitutes(); }

    void print(Layout layout, const CZudData& d, int homeWins = 0, int visitorWins = 0, QString web = "www.quor.nl") {
        dc.Clear();
        layout(dc, DcRect{0, 0, 4800, 6600}, ListLayoutInput{&d, homeWins, visitorWins, web});
    }

    struct Metrics {
        int h, c;
    };
    Metrics metricsOf(int height, int weight = 400) {
        const Font previous = dc.SelectObject(Font::Make("Arial", height, weight));
        const TextMetric tm = dc.GetTextMetrics();
        dc.SelectObject(previous);
        return {tm.height + tm.externalLeading, tm.aveCharWidth};
    }

    // The texts drawn with exactly this text, in drawing order.
    std::vector<DcOp> texts(const QString& text) const {
        std::vector<DcOp> out;
        for (const DcOp& op : dc.OpsOf(DcOp::Text))
            if (op.text == text) out.push_back(op);
        return out;
    }
    std::optional<DcOp> text(const QString& text, size_t nth = 0) const {
        const auto all = texts(text);
        return nth < all.size() ? std::optional<DcOp>(all[nth]) : std::nullopt;
    }
    // The nth text of this text on the line at y.
    std::optional<DcOp> textOn(const QString& text, int y, size_t nth = 0) const {
        for (const DcOp& op : texts(text))
            if (op.at.y == y && nth-- == 0) return op;
        return std::nullopt;
    }
    // Texts standing on the line at y.
    std::vector<QString> textsAt(int y) const {
        std::vector<QString> out;
        for (const DcOp& op : dc.OpsOf(DcOp::Text))
            if (op.at.y == y) out.push_back(op.text);
        return out;
    }

    RecordingDeviceContext dc{4800, 6600, 600};
};

// The text stands where expected: reference point and horizontal alignment.
inline void ExpectAt(const std::optional<DcOp>& op, int x, int y, unsigned align, const char* what) {
    ASSERT_TRUE(op.has_value()) << what << " not drawn";
    EXPECT_EQ(op->at.x, x) << what;
    EXPECT_EQ(op->at.y, y) << what;
    EXPECT_EQ(op->textAlign & TA_HORZMASK, align) << what;
}
