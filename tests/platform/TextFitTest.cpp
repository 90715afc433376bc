// Fitting a text into the room before its neighbour, read back from the recording context: what fits
// is drawn as given, a longer text is made smaller, a much longer one is cut with an ellipsis.
#include "platform/RecordingDeviceContext.h"

#include <gtest/gtest.h>

namespace {

const QString kName = QStringLiteral("Marieke van den Berg-Hoogendoorn-Vermeule");
const QChar kEllipsis(0x2026);

int WidthOf(DeviceContext& dc, const DcOp& op) {
    const Font previous = dc.SelectObject(op.font);
    const int w = dc.GetTextExtent(op.text).cx;
    dc.SelectObject(previous);
    return w;
}

int AscentOf(DeviceContext& dc, const Font& font) {
    const Font previous = dc.SelectObject(font);
    const int a = dc.GetTextMetrics().ascent;
    dc.SelectObject(previous);
    return a;
}

struct Alignment {
    unsigned align;
    const char* name;
};
const Alignment kAlignments[] = {{TA_LEFT | TA_TOP, "left"}, {TA_RIGHT | TA_TOP, "right"},
                                 {TA_CENTER | TA_BASELINE, "centre"}, {TA_LEFT | TA_BOTTOM, "left bottom"}};

// The columns of a room of the given width around the reference point x = 500 for the alignment.
std::pair<int, int> Room(unsigned align, int width) {
    switch (align & TA_HORZMASK) {
    case TA_RIGHT: return {500 - width, 500};
    case TA_CENTER: return {500 - width / 2, 500 + width / 2};
    default: return {500, 500 + width};
    }
}

} // namespace

TEST(TextFit, ATextThatFitsIsDrawnExactlyAsTextOutDrawsIt) {
    for (const Alignment& a : kAlignments) {
        SCOPED_TRACE(a.name);
        RecordingDeviceContext fitted, plain;
        for (DeviceContext* dc : {static_cast<DeviceContext*>(&fitted), static_cast<DeviceContext*>(&plain)}) {
            dc->SelectObject(Font::Make(QStringLiteral("Arial"), -40, 700));
            dc->SetTextAlign(a.align);
        }
        const int width = plain.GetTextExtent(kName).cx;
        // Exactly its own width of room is enough.
        const auto room = Room(a.align, width + 1);
        const FittedText f = fitted.TextOutWithin(500, 300, kName, room.first, room.second);
        plain.TextOut(500, 300, kName);
        EXPECT_EQ(f.fit, TextFit::AsGiven);
        ASSERT_EQ(fitted.Ops().size(), 1u);
        const DcOp& got = fitted.Ops()[0];
        const DcOp& want = plain.Ops()[0];
        EXPECT_EQ(got.text, want.text);
        EXPECT_EQ(got.font, want.font);
        EXPECT_EQ(got.at, want.at);
        EXPECT_EQ(got.textTopLeft, want.textTopLeft);
        EXPECT_EQ(got.textAlign, want.textAlign);
        EXPECT_EQ(f.right - f.left, width);
    }
}

TEST(TextFit, ALongerTextIsDrawnSmallerOnItsBaselineAndEndsBeforeItsLimit) {
    for (const Alignment& a : kAlignments) {
        SCOPED_TRACE(a.name);
        RecordingDeviceContext dc;
        const Font given = Font::Make(QStringLiteral("Arial"), -40);
        dc.SelectObject(given);
        dc.SetTextAlign(a.align);
        const int width = dc.GetTextExtent(kName).cx;
        const TextMetric tm = dc.GetTextMetrics();
        const auto room = Room(a.align, width * 85 / 100);
        const FittedText f = dc.TextOutWithin(500, 300, kName, room.first, room.second);
        EXPECT_EQ(f.fit, TextFit::Smaller);
        EXPECT_EQ(dc.CurrentFont(), given); // the caller's font is left selected
        ASSERT_EQ(dc.Ops().size(), 1u);
        const DcOp& op = dc.Ops()[0];
        EXPECT_EQ(op.text, kName); // whole
        EXPECT_EQ(op.at.x, 500);   // from the same reference point
        EXPECT_EQ(op.font.face, given.face);
        EXPECT_LT(op.font.height, 0);
        EXPECT_LT(-op.font.height, 40);
        EXPECT_GE(-op.font.height, 28);
        const int w = WidthOf(dc, op);
        EXPECT_GE(op.textTopLeft.x(), room.first);
        EXPECT_LE(op.textTopLeft.x() + w, room.second);
        // As large as the room allows: one pixel more of height would not fit.
        Font larger = op.font;
        larger.height -= 1;
        dc.SelectObject(larger);
        EXPECT_GT(dc.GetTextExtent(kName).cx, room.second - room.first);
        dc.SelectObject(given);
        // On the given text's baseline.
        const int baseline = (a.align & TA_VERTMASK) == TA_BASELINE ? 300
                             : (a.align & TA_VERTMASK) == TA_BOTTOM ? 300 - tm.descent
                                                                    : 300 + tm.ascent;
        EXPECT_NEAR(op.textTopLeft.y() + AscentOf(dc, op.font), baseline, 1);
    }
}

TEST(TextFit, BeyondTheSmallestReadableSizeTheTextIsCutWithAnEllipsis) {
    struct Case {
        int height;
        int logPixels;
        int smallest; // seven tenths, but not below 6 points
        QString text;
    };
    const Case cases[] = {
        {-40, 96, 28, kName},
        {-10, 96, 8, kName},  // 6 points at 96 dpi
        {-100, 600, 70, QString::fromUtf8("\xc5\x81ukasz Z\xcc\x87o\xcc\x81\xc5\x82kiewski")}, // Ż and ó decomposed
        {30, 96, 21, QString::fromUtf8("\xc5\x9e\xc3\xbckr\xc3\xbc Y\xc4\xb1lmaz \xc4\x9e \xc4\xb0")},
    };
    for (const Case& c : cases) {
        for (const Alignment& a : kAlignments) {
            SCOPED_TRACE(::testing::Message() << c.height << " " << a.name);
            RecordingDeviceContext dc(1000, 1000, c.logPixels);
            dc.SelectObject(Font::Make(QStringLiteral("Arial"), c.height));
            dc.SetTextAlign(a.align);
            const auto room = Room(a.align, dc.GetTextExtent(c.text).cx / 3);
            const FittedText f = dc.TextOutWithin(500, 300, c.text, room.first, room.second);
            EXPECT_EQ(f.fit, TextFit::Cut);
            ASSERT_EQ(dc.Ops().size(), 1u);
            const DcOp& op = dc.Ops()[0];
            EXPECT_EQ(std::abs(op.font.height), c.smallest);
            EXPECT_EQ(op.font.height < 0, c.height < 0);
            ASSERT_TRUE(op.text.endsWith(kEllipsis)) << op.text.toStdString();
            const QString kept = op.text.chopped(1);
            EXPECT_TRUE(c.text.startsWith(kept));
            EXPECT_FALSE(kept.isEmpty());
            EXPECT_FALSE(kept.back().isSpace());
            EXPECT_NE(kept.back().category(), QChar::Mark_NonSpacing);
            EXPECT_FALSE(kept.back().isHighSurrogate());
            const int w = WidthOf(dc, op);
            EXPECT_GE(op.textTopLeft.x(), room.first);
            EXPECT_LE(op.textTopLeft.x() + w, room.second);
            // The longest beginning that fits: the next two characters would not.
            const Font previous = dc.SelectObject(op.font);
            EXPECT_GT(dc.GetTextExtent(c.text.left(kept.size() + 2) + kEllipsis).cx, room.second - room.first);
            dc.SelectObject(previous);
        }
    }
}

TEST(TextFit, NoRoomForEvenTheEllipsisDrawsNothing) {
    RecordingDeviceContext dc;
    dc.SelectObject(Font::Make(QStringLiteral("Arial"), -40));
    const FittedText f = dc.TextOutWithin(500, 300, kName, 500, 503);
    EXPECT_EQ(f.fit, TextFit::Cut);
    EXPECT_TRUE(f.text.isEmpty());
    EXPECT_TRUE(dc.Ops().empty());
    // A reference point past its limit leaves no room either.
    dc.TextOutWithin(600, 300, kName, 0, 550);
    EXPECT_TRUE(dc.Ops().empty());
    // An empty text is drawn as TextOut draws it.
    EXPECT_EQ(dc.FitText(500, 300, QString(), 500, 503).fit, TextFit::AsGiven);
}
