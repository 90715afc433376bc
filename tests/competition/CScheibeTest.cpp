// The target drawer and the shot's direction mark, read back from the recording device context.
#include "competition/CErgebnis.h"
#include "competition/CScheibe.h"
#include "competition/ShotPictureSettings.h"
#include "platform/QPainterDeviceContext.h"
#include "platform/RecordingDeviceContext.h"
#include "fixtures/ShotBuilders.h"
#include "support/GlobalGuard.h"

#include <QImage>
#include <QPainter>
#include <cstdlib>

#include <gtest/gtest.h>

namespace {

CSchuss Measured(int x, int y, int type = 0, int value = 95) {
    return fixtures::MeasuredShot(value, x, y, 1000, type);
}

// The target reads the shot-picture settings (a document sets their print scale): each test starts
// from their construction values and leaves them as it found them.
struct FreshSettings {
    const testsupport::GlobalGuard<ShotPictureSettings> keep{TheShotPictureSettings};
    FreshSettings() { TheShotPictureSettings = ShotPictureSettings(); }
};

// A 400 x 400 target of type 0 at the default shown radius, on the screen colours.
struct Target {
    RecordingDeviceContext dc{400, 400};
    CScheibe target;
    explicit Target(int type = 0, int size = 400, int radius = 0, int screen = 1) {
        target.SetType(type);
        target.SetDC(&dc, 1, screen);
        target.SetRect(0, 0, size, size, radius);
    }
};

std::vector<DcOp> TextsOf(const RecordingDeviceContext& dc, const QString& text) {
    std::vector<DcOp> out;
    for (const DcOp& op : dc.OpsOf(DcOp::Text))
        if (op.text == text) out.push_back(op);
    return out;
}

} // namespace

TEST(CScheibe, TypeOutsideTheTableIsType0AndLookupsFollowTheType) {
    const FreshSettings fresh;
    CScheibe t;
    for (const int bad : {7, 9, -1}) {
        t.SetType(bad);
        EXPECT_EQ(t.GetType(), 0);
    }
    t.SetType(2);
    EXPECT_EQ(t.GetRingRadius(10), 520);
    EXPECT_EQ(t.GetRingRadius(1), 7720);
    EXPECT_EQ(t.GetInnerTenRadius(), 250);
    EXPECT_EQ(t.GetBlackRadius(), 5620);
    EXPECT_EQ(t.GetCalibre(), 558);
    EXPECT_EQ(t.GetRingRadius(0), 0);
    EXPECT_EQ(t.GetRingRadius(11), 0);
}

TEST(CScheibe, Size400ShowsRing1At200PixelsRing10At2AndAPenOf2) {
    const FreshSettings fresh;
    Target t;
    EXPECT_EQ(t.target.GetShownRadius(), 2275);
    EXPECT_EQ(t.target.ToPixels(t.target.GetRingRadius(1)), 200);
    EXPECT_EQ(t.target.ToPixels(t.target.GetRingRadius(10)), 2);
    t.target.DrawTarget();
    EXPECT_EQ(t.target.GetPenWidth(), 2);

    const std::vector<DcOp> rings = t.dc.OpsOf(DcOp::Ellipse);
    // rings 1..3 white, the black, rings 5..10 inside it, the inner ten
    ASSERT_EQ(rings.size(), 3u + 1u + 6u + 1u);
    // ring 1: radius 2275 less the pen width taken as hundredths, 199 pixels
    EXPECT_EQ(rings[0].rect, (DcRect{1, 1, 399, 399}));
    EXPECT_EQ(rings[0].pen, Pen::MakeSolid(2, 0x000000));
    EXPECT_EQ(rings[0].brush, Brush::MakeSolid(0xFFFFFF));
    EXPECT_TRUE(rings[0].clipped);
    EXPECT_EQ(rings[0].clip, (DcRect{-2, -1, 402, 401}));
    // the black (1525): 400 * 1525 / 2275 / 2 = 134, white pen
    EXPECT_EQ(rings[3].rect, (DcRect{66, 66, 334, 334}));
    EXPECT_EQ(rings[3].brush, Brush::MakeSolid(0x000000));
    EXPECT_EQ(rings[3].pen, Pen::MakeSolid(2, 0xFFFFFF));
    EXPECT_EQ(rings[9].rect, (DcRect{198, 198, 202, 202})); // ring 10
    EXPECT_EQ(rings.back().rect, (DcRect{198, 198, 202, 202})); // inner ten, same radius on type 0
}

TEST(CScheibe, RingNumbersSitInTheMiddleOfTheirBandsOnlyForRings1To8) {
    const FreshSettings fresh;
    Target t;
    t.target.DrawTarget();
    EXPECT_TRUE(TextsOf(t.dc, QStringLiteral("9")).empty());
    EXPECT_TRUE(TextsOf(t.dc, QStringLiteral("10")).empty());
    for (int r = 1; r <= 8; ++r) EXPECT_EQ(TextsOf(t.dc, QString::number(r)).size(), 4u) << r;

    // ring 1: band 21, half 10, radius 200
    const int lh = t.target.GetLineHeight() / 2;
    const std::vector<DcOp> one = TextsOf(t.dc, QStringLiteral("1"));
    EXPECT_EQ(one[0].at, (DcPoint{11, 200 - lh}));
    EXPECT_EQ(one[1].at, (DcPoint{389, 200 - lh}));
    EXPECT_EQ(one[2].at, (DcPoint{200, 200 - lh - 10 + 200 - 1}));
    EXPECT_EQ(one[3].at, (DcPoint{200, 200 - lh + 10 - 200 + 1}));
    EXPECT_EQ(one[0].textAlign, unsigned(TA_CENTER | TA_TOP));
    EXPECT_EQ(one[0].font.face, QStringLiteral("Times New Roman"));
    EXPECT_EQ(one[0].font.height, 20);
    // black on white outside the black, white on black from ring 4 (the black's edge) inwards
    EXPECT_EQ(one[0].textColor, 0x000000u);
    EXPECT_EQ(one[0].bkColor, 0xFFFFFFu);
    const DcOp four = TextsOf(t.dc, QStringLiteral("4")).front();
    EXPECT_EQ(four.textColor, 0xFFFFFFu);
    EXPECT_EQ(four.bkColor, 0x000000u);
    // the drawer leaves the context's text state as it found it
    EXPECT_EQ(t.dc.GetTextColor(), 0x000000u);
    EXPECT_EQ(t.dc.GetBkColor(), 0xFFFFFFu);
    EXPECT_EQ(t.dc.CurrentPen(), Pen::Stock(BLACK_PEN));
    EXPECT_EQ(t.dc.GetTextAlign(), unsigned(TA_LEFT | TA_TOP));
}

TEST(CScheibe, NoRingNumberInABandNarrowerThanOneCharacter) {
    const FreshSettings fresh;
    Target probe;
    const int cw = probe.target.GetCharWidth();
    ASSERT_GT(cw, 2);
    // shown radii that make the 2.5 mm band of type 0 one pixel narrower than a character, and as wide
    for (const int wanted : {cw - 1, cw}) {
        int radius = 2275;
        Target t(0, 400, radius);
        while (t.target.ToPixels(250) > wanted) t.target.SetShownRadius(++radius);
        ASSERT_EQ(t.target.ToPixels(250), wanted);
        t.dc.Clear();
        t.target.DrawRingNumber(1);
        EXPECT_EQ(t.dc.OpsOf(DcOp::Text).size(), wanted < cw ? 0u : 4u) << wanted;
    }
}

TEST(CScheibe, AutoRadiusInPrintModeFollowsTheDeviationWithinRings7And1) {
    const FreshSettings fresh;
    struct Case { int screen; int bisRing; int deviation; int radius; };
    const Case cases[] = {
        {0, 0, 200, 775},   // 450 + 200 = 650, raised to ring 7
        {0, 0, 3000, 2275}, // 3450, lowered to ring 1
        {0, 0, 1000, 1450},
        {0, 3, 200, 1775},
        {0, 3, 3000, 1775},
        {1, 3, 200, 2275},  // the screen always shows ring 1
    };
    for (const Case& c : cases) {
        TheShotPictureSettings.BisRing = c.bisRing;
        Target t(0, 400, 0, c.screen);
        t.target.GetAutoRadius(c.deviation);
        EXPECT_EQ(t.target.GetShownRadius(), c.radius) << c.bisRing << " " << c.deviation;
    }
    // SetRect without a radius reaches to BisRing's ring
    TheShotPictureSettings.BisRing = 5;
    EXPECT_EQ(Target().target.GetShownRadius(), 1275);
    TheShotPictureSettings.BisRing = 0;
}

TEST(CScheibe, DrawShotsDrawsTheRangeUpToShot139ThenTheActiveOnTop) {
    const FreshSettings fresh;
    CErgebnis result;
    for (int i = 0; i < CErgebnis::kShots; ++i) result.m_Shots[i] = Measured(10 * i, 0);
    result.m_Shots[137] = Measured(10 * 137, 0, 1); // another target type: not drawn
    Target t;
    t.target.SetErgebnis(&result);
    t.target.DrawTarget();
    t.dc.Clear();
    t.target.DrawShots(135, 10, 136);

    const std::vector<DcOp> shots = t.dc.OpsOf(DcOp::Ellipse);
    std::vector<int> drawn;
    for (const DcOp& op : shots) {
        // back from the pixel centre to the shot index: x = 10 i hundredths
        const int cx = (op.rect.left + op.rect.right) / 2;
        for (int i = 0; i < CErgebnis::kShots; ++i)
            if (200 + t.target.ToPixels(10 * i) == cx) {
                drawn.push_back(i);
                break;
            }
    }
    EXPECT_EQ(drawn, (std::vector<int>{135, 136, 138, 139, 136}));
    // radius: calibre / 2 less the pen width as hundredths = 224 -> 19 pixels
    EXPECT_EQ(shots[0].rect.Width(), 2 * 19);
    EXPECT_EQ(shots[0].brush, Brush::MakeSolid(0x0000FF));
    EXPECT_EQ(shots[0].pen, Pen::MakeSolid(2, 0x00FFFF));
    EXPECT_EQ(shots.back().brush, Brush::MakeSolid(0x00FF00));
    EXPECT_EQ(t.dc.CurrentBrush(), Brush::Stock(WHITE_BRUSH));
}

TEST(CScheibe, ShotColoursFollowTheModeAndTheFillFlagAndUnmeasuredShotsStayOff) {
    const FreshSettings fresh;
    CErgebnis result;
    result.m_Shots[0] = Measured(0, 0);
    result.m_Shots[1] = Measured(0, 0);
    result.m_Shots[1].m_dwDistance = 0xFFFFFFFF;
    result.m_Shots[2] = Measured(0, 0);
    result.m_Shots[2].m_wState = SHOT_MANUAL;
    TheShotPictureSettings.PrintColours[Schuss] = 0x123456;
    struct Case { int fill; int screen; ColorRef brush; };
    for (const Case c : {Case{1, 1, 0x0000FF}, Case{0, 1, 0x8080FF}, Case{0, 0, 0x123456}}) {
        RecordingDeviceContext dc;
        CScheibe t;
        t.SetDC(&dc, c.fill, c.screen);
        t.SetRect(0, 0, 400, 400, 0);
        t.SetErgebnis(&result);
        t.DrawShots(0, 10, -1);
        ASSERT_EQ(dc.OpsOf(DcOp::Ellipse).size(), 1u);
        EXPECT_EQ(dc.OpsOf(DcOp::Ellipse)[0].brush.color, c.brush);
    }
}

TEST(CScheibe, MeanPointCrossOfTheMeasuredShotsOfTheTargetsType) {
    const FreshSettings fresh;
    CErgebnis result;
    result.m_Shots[0] = Measured(100, 200);
    result.m_Shots[1] = Measured(300, -400);
    result.m_Shots[2] = Measured(5000, 5000, 3); // other type: left out of the mean
    result.m_Shots[3] = Measured(5000, 5000);
    result.m_Shots[3].m_wState = SHOT_MANUAL;
    Target t;
    t.target.SetErgebnis(&result);
    t.target.DrawTarget();
    t.dc.Clear();
    t.target.DrawMeanPoint(0, 10);
    const std::vector<DcOp> lines = t.dc.OpsOf(DcOp::Line);
    ASSERT_EQ(lines.size(), 2u);
    const int mx = 200 + t.target.ToPixels(200);
    const int my = 200 + t.target.ToPixels(100); // mean Y -100, y up
    const int arm = 400 / 6;
    EXPECT_EQ(lines[0].points, (std::vector<DcPoint>{{mx - arm, my}, {mx + arm, my}}));
    EXPECT_EQ(lines[1].points, (std::vector<DcPoint>{{mx, my - arm}, {mx, my + arm}}));
    EXPECT_EQ(lines[0].pen, Pen::MakeSolid(2, 0xFFFF00));

    // clamped to the drawing rectangle; nothing at all without a measured shot
    result.m_Shots[0] = Measured(2200, 0);
    result.m_Shots[1] = Measured(2200, 0);
    t.dc.Clear();
    t.target.DrawMeanPoint(0, 10);
    EXPECT_EQ(t.dc.OpsOf(DcOp::Line)[0].points[1].x, 400);
    t.dc.Clear();
    t.target.DrawMeanPoint(4, 6);
    EXPECT_TRUE(t.dc.Ops().empty());
}

TEST(CSchuss, DirectionMarkPointsTowardsTheShot) {
    const FreshSettings fresh;
    const DcRect cell{0, 0, 20, 20};
    struct Case {
        CSchuss shot;
        std::vector<DcPoint> line; // tip, tail
    };
    const Case cases[] = {
        {Measured(300, 0), {{20, 10}, {0, 10}}},   // right: head at the right edge
        {Measured(-300, 0), {{0, 10}, {20, 10}}},
        {Measured(0, -300), {{10, 20}, {10, 0}}},  // low: head at the bottom
        {Measured(0, 300), {{10, 0}, {10, 20}}},
        {Measured(200, 100), {{20, 5}, {0, 15}}},  // dy = (20 * 100 / 200) / 2 = 5
        {Measured(100, -200), {{15, 20}, {5, 0}}}, // dx = (20 * 100 / -200) / 2 = -5: low right
    };
    for (const Case& c : cases) {
        RecordingDeviceContext dc;
        c.shot.DrawDirection(dc, cell);
        const std::vector<DcOp> lines = dc.OpsOf(DcOp::Line);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].points, c.line) << c.shot.m_nX << "," << c.shot.m_nY;
        const std::vector<DcOp> heads = dc.OpsOf(DcOp::Polygon);
        ASSERT_EQ(heads.size(), 1u);
        EXPECT_EQ(heads[0].points[0], c.line[0]);
        EXPECT_EQ(heads[0].brush, Brush::Stock(BLACK_BRUSH));
    }
    // the head of the mark to the right: L = 10 long, 10 wide, behind the tip
    RecordingDeviceContext dc;
    Measured(300, 0).DrawDirection(dc, cell);
    EXPECT_EQ(dc.OpsOf(DcOp::Polygon)[0].points, (std::vector<DcPoint>{{20, 10}, {10, 15}, {10, 5}}));
    EXPECT_EQ(dc.CurrentBrush(), Brush::Stock(WHITE_BRUSH));
}

TEST(CSchuss, DirectionMarkOfA109IsADotAndUnmeasuredShotsHaveNone) {
    const FreshSettings fresh;
    RecordingDeviceContext dc;
    Measured(5, 3, 0, 109).DrawDirection(dc, DcRect{0, 0, 20, 16});
    ASSERT_EQ(dc.Ops().size(), 1u);
    EXPECT_EQ(dc.Ops()[0].kind, DcOp::Ellipse);
    EXPECT_EQ(dc.Ops()[0].rect, (DcRect{5, 4, 15, 12}));
    EXPECT_EQ(dc.Ops()[0].brush, Brush::Stock(BLACK_BRUSH));

    dc.Clear();
    CSchuss manual = Measured(300, 0, 0, 104);
    manual.m_wState = SHOT_MANUAL;
    manual.DrawDirection(dc, DcRect{0, 0, 20, 20});
    Measured(0, 0, 0, 104).DrawDirection(dc, DcRect{0, 0, 20, 20}); // no position, no direction
    EXPECT_TRUE(dc.Ops().empty());
}

TEST(CScheibe, DrawnTargetHasItsRingNumbersInkedInTheMiddleOfTheirBands) {
    const FreshSettings fresh;
    // The real drawing: the digits' ink centred in their bands, black on white outside the black.
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(QColor(128, 128, 128));
    CScheibe t;
    {
        QPainter painter(&image);
        QPainterDeviceContext dc(painter);
        t.SetDC(&dc, 1, 1);
        t.SetRect(0, 0, 400, 400, 0);
        t.DrawTarget();
    }
    const int band = t.ToPixels(250);
    for (const int r : {1, 2, 3}) {
        SCOPED_TRACE(r);
        const int rr = t.ToPixels(t.GetRingRadius(r));
        // the number left of the centre: its ink between the ring's outline and the next one
        QRect ink;
        for (int y = 200 - band; y < 200 + band; ++y)
            for (int x = 200 - rr + 3; x < 200 - rr + band - 2; ++x)
                if (qGray(image.pixel(x, y)) < 100) ink |= QRect(x, y, 1, 1);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_LE(std::abs(ink.center().x() - (200 - rr + band / 2)), 2) << ink.center().x();
        EXPECT_LE(std::abs(ink.center().y() - 200), 3) << ink.center().y();
        EXPECT_GE(ink.height(), 9); // readable: a 20-pixel font's digit
    }
    EXPECT_EQ(image.pixel(200, 200 - t.ToPixels(1400)), qRgb(0, 0, 0));       // the black
    const int d = t.ToPixels(1650) * 7 / 10; // in ring 3's band, away from the numbers
    EXPECT_EQ(image.pixel(200 - d, 200 - d), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(2, 2), qRgb(128, 128, 128));                        // outside the target
}
