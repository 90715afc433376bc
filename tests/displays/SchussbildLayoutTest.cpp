// The live shot picture's layout and panels, read back from the recording device context.
#include "ShotPictureHarness.h"
#include "platform/AppSettings.h"
#include "support/GlobalGuard.h"
#include "platform/QPainterDeviceContext.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <climits>
#include <string>

using namespace shotpicture;

namespace {

// Window, recorder and record for one drawing. The window starts without a result, so a test that
// wants shots in the picture passes the address of result to SetErgebnis before calling Draw.
struct Picture {
    CSchussbild window;
    RecordingDeviceContext dc{600, 600};
    CErgebnis result;

    // The layout has to come first, because DrawPicture takes no size and the tests change panel
    // flags and widths between pictures. Clearing the recorder lets a test draw twice and read
    // back only the second picture.
    void Draw(int width = 600, int height = 600) {
        window.CalcLayout(width, height);
        dc.Clear();
        window.DrawPicture(dc);
    }
};

// Measures on a recorder of its own, so the operations and the selected font of the picture under
// test stay untouched. The expected positions below are built from these metrics instead of fixed
// pixels, since font metrics differ between machines.
TextMetric MetricsOf(const Font& f) {
    RecordingDeviceContext probe;
    probe.SelectObject(f);
    return probe.GetTextMetrics();
}

} // namespace

TEST(SchussbildLayout, PanelsTakeTheirBandsAndTheTargetKeepsTheRest) {
    // The panel flags live in a global that other tests use too, so each test that changes them
    // holds a guard for its whole body.
    const testsupport::GlobalGuard keepSettings(TheShotPictureSettings);
    struct Case {
        bool name, serie, ergebnis, schuss;
        DcRect target;
    };
    // At 600 x 600 the name panel is 85 high and the target starts 3 below it, at 88. The result
    // panel begins at 540 and the target ends 3 above it, at 537. The series panel begins at 481
    // and leaves the target a right edge of 477. The last panel takes 600 / 3 = 200 more, which
    // moves that edge to 277.
    const Case cases[] = {
        {true, true, true, false, {3, 88, 477, 537}},
        {false, false, false, false, {3, 3, 597, 597}},
        {true, false, false, false, {3, 88, 597, 597}},
        {false, true, false, false, {3, 3, 477, 597}},
        {true, true, true, true, {3, 88, 277, 537}}, // a third of the width kept free
    };
    for (const Case& c : cases) {
        ShotPictureSettings& s = TheShotPictureSettings;
        s.Name = c.name;
        s.Serie10 = c.serie;
        s.Ergebnis = c.ergebnis;
        s.Schuss = c.schuss;
        // A new window for each case, laid out only after the flags are set, so no rectangle of an
        // earlier case can carry over.
        CSchussbild w;
        w.CalcLayout(600, 600);
        EXPECT_EQ(w.TargetRect(), c.target) << c.name << c.serie << c.ergebnis << c.schuss;
        // A panel's rectangle is checked only where its flag is on; for a panel that is off the
        // test makes no demand on it.
        if (c.name) {
            EXPECT_EQ(w.NameRect(), (DcRect{0, 0, 600, 85}));
        }
        if (c.ergebnis) {
            EXPECT_EQ(w.ResultRect(), (DcRect{0, 540, 600, 600}));
        }
        if (c.serie && !c.schuss) {
            EXPECT_EQ(w.SerieRect(), (DcRect{481, c.name ? 87 : 2, 600, c.ergebnis ? 538 : 601}));
        }
        // The series panel keeps its width of 119 and moves left by the 200 of the new panel: 481
        // to 600 becomes 281 to 400. Its top and bottom stay 2 pixels clear of the name and result
        // panels.
        if (c.schuss) {
            EXPECT_EQ(w.SerieRect(), (DcRect{281, 87, 400, 538}));
            EXPECT_EQ(w.SchussRect(), (DcRect{400, 85, 600, 540}));
        }
    }
}

TEST(SchussbildLayout, WithoutAResultOnlyTheType0TargetAndTheNamePanel) {
    const testsupport::GlobalGuard keepSettings(TheShotPictureSettings);
    AllPanels();
    Picture p;
    p.window.SetNames(QStringLiteral("Jansen"), QStringLiteral("SV Oost"));
    p.window.SetShotRange(0, 10, 3); // a range without a result draws no shots
    p.Draw();
    // the target of type 0: 3 white rings, the black, 6 inner rings, the inner ten; no shots
    EXPECT_EQ(p.dc.OpsOf(DcOp::Ellipse).size(), 11u);
    EXPECT_TRUE(p.dc.OpsOf(DcOp::Line).empty()); // no mean cross
    // The blank before the name and the one after the team name belong to the drawn text, so the
    // comparison has to include them.
    EXPECT_EQ(TextsEqual(p.dc, QStringLiteral(" Jansen")).size(), 1u);
    EXPECT_EQ(TextsEqual(p.dc, QStringLiteral("SV Oost ")).size(), 1u);
    EXPECT_EQ(TextsEqual(p.dc, g_strWebAddress).size(), 1u);
    // A text with "mm" would be a position value and one starting with a dot would be the tenths
    // of a series row; neither may appear without a result.
    for (const DcOp& op : p.dc.OpsOf(DcOp::Text))
        EXPECT_FALSE(op.text.contains(QStringLiteral("mm")) || op.text.startsWith(QLatin1Char('.'))) << op.text.toStdString();
    // nothing drawn into the series and result panels: they keep the background
    for (const DcOp& op : p.dc.OpsOf(DcOp::Rectangle))
        EXPECT_FALSE(op.rect == p.window.SerieRect() || op.rect == p.window.ResultRect());
}

// A long name and team name stay inside the name panel, each on its own line, whole where they fit.
TEST(SchussbildLayout, LongNamesStayInsideTheNamePanel) {
    const testsupport::GlobalGuard keepSettings(TheShotPictureSettings);
    AllPanels();
    const QString name = QStringLiteral("Marieke van den Berg-Hoogendoorn-Vermeule");
    const QString team = QStringLiteral("Schietvereniging Łódź-Żółkiewski Şükrü İğdır");
    // The second width halves the name panel while the names stay the same, so the fitting has to
    // work at both sizes.
    for (int width : {600, 300}) {
        SCOPED_TRACE(width);
        Picture p;
        p.window.SetNames(name, team);
        p.Draw(width, width);
        const DcRect n = p.window.NameRect();
        int found = 0;
        for (const DcOp& op : p.dc.OpsOf(DcOp::Text)) {
            // Searching for one word of each name still finds a text that was shortened to fit,
            // where comparing the whole name would miss it.
            if (!op.text.contains(QStringLiteral("Marieke")) && !op.text.contains(QStringLiteral("Schietvereniging")))
                continue;
            ++found;
            RecordingDeviceContext probe;
            probe.SelectObject(op.font);
            // The left edge comes from textTopLeft, not from the reference point, which for
            // right-aligned text lies at its right end. The extent is measured in the font the
            // text was really drawn with.
            const int left = op.textTopLeft.x();
            EXPECT_GE(left, n.left) << op.text.toStdString();
            EXPECT_LE(left + probe.GetTextExtent(op.text).cx, n.right) << op.text.toStdString();
            EXPECT_GE(op.textTopLeft.y(), n.top);
            EXPECT_LT(op.textTopLeft.y(), n.bottom);
        }
        // Exactly two hits: none would let the checks above pass without testing anything, and
        // more would mean a name was drawn twice.
        EXPECT_EQ(found, 2);
        // QUOR_PRINT_OUT keeps a picture of it to look at.
        if (const QString out = qEnvironmentVariable("QUOR_PRINT_OUT"); !out.isEmpty()) {
            QImage image(width, width, QImage::Format_RGB32);
            QPainter painter(&image);
            QPainterDeviceContext screen(painter);
            p.window.DrawPicture(screen);
            // Painting on the image has to end before it is saved.
            painter.end();
            image.save(out + QStringLiteral("/shotpicture-long-%1.png").arg(width));
        }
    }
}

TEST(SchussbildLayout, MeanCrossOnlyForAFullSeriesStartingAtATenAndOfMeasuredShots) {
    const testsupport::GlobalGuard keepSettings(TheShotPictureSettings);
    AllPanels();
    struct Case { int first, count; size_t lines; };
    // Shots 10 to 19 and 0 to 9 are full series and get the two strokes of the cross. Ten shots
    // from 5 straddle two series, and five shots from 10 are only half of one, so both get none.
    for (const Case c : {Case{10, 10, 2}, Case{0, 10, 2}, Case{5, 10, 0}, Case{10, 5, 0}}) {
        Picture p;
        p.result.AssignKeepingCount(ResultOf(20));
        p.window.SetErgebnis(&p.result);
        p.window.SetShotRange(c.first, c.count, c.first);
        p.Draw();
        // Only lines in the cross's colour count, because the direction arrows of the series panel
        // are lines as well.
        size_t cross = 0;
        for (const DcOp& op : p.dc.OpsOf(DcOp::Line))
            if (op.pen.color == TheShotPictureSettings.ScreenColours[SchussZentrum]) ++cross;
        EXPECT_EQ(cross, c.lines) << c.first << "+" << c.count;
    }
    // hand-entered shots have no position: no cross
    Picture p;
    p.result.SetShotCount(10);
    for (int i = 0; i < 10; ++i) p.result.m_Shots[i] = Manual(95);
    p.window.SetErgebnis(&p.result);
    p.window.SetShotRange(0, 10, 9);
    p.Draw();
    // No line of any colour here: without a position there is no direction arrow in the series
    // panel either.
    EXPECT_TRUE(p.dc.OpsOf(DcOp::Line).empty());
}

TEST(SchussbildLayout, SeriesPanelShowsRingsTenthsAndDirectionMarks) {
    const testsupport::GlobalGuard keepSettings(TheShotPictureSettings);
    AllPanels();
    for (const bool tenths : {true, false}) {
        TheShotPictureSettings.Zehntel = tenths;
        Picture p;
        p.result.SetShotCount(20);
        // The range starts at 10, so shot 10 stands in row 0, shot 11 in row 1 and so on. The
        // active index 11 is the hand-entered 9.
        p.result.m_Shots[10] = Measured(104, 300, 0); // 10.4, to the right
        p.result.m_Shots[11] = Manual(90);
        p.result.m_Shots[12].m_wState = SHOT_INVALID;
        p.result.m_Shots[13] = Measured(109, 0, 0);   // 10.9: a dot
        p.result.Recompute();
        p.window.SetErgebnis(&p.result);
        p.window.SetShotRange(10, 10, 11);
        p.Draw();
        const DcRect s = p.window.SerieRect();
        const int hs = s.Height();
        // Ten rows share the panel. With a panel from 87 to 538, hs is 451, a row is 45 high, and
        // the fonts for rings and tenths are 41 and 32.
        const int row = hs / 10;
        const TextMetric a = MetricsOf(Font::Make(QStringLiteral("Arial"), hs / 11));
        const TextMetric b = MetricsOf(Font::Make(QStringLiteral("Arial"), hs / 14));
        // The common edge of rings and tenths: the rings end here, right-aligned, and the tenths
        // start here, left-aligned. The four character widths to its right hold the tenths and the
        // mark.
        const int x0 = s.right - 4 * a.aveCharWidth;

        const std::vector<DcOp> ten = TextsEqual(p.dc, QStringLiteral("10"));
        ASSERT_EQ(ten.size(), 2u); // 10.4 and 10.9
        EXPECT_EQ(ten[0].at, (DcPoint{x0, s.top}));
        EXPECT_EQ(ten[0].textAlign, unsigned(TA_RIGHT | TA_TOP));
        EXPECT_EQ(ten[0].textColor, TheShotPictureSettings.SerieText);
        const std::vector<DcOp> four = TextsEqual(p.dc, QStringLiteral(".4"));
        // Without tenths only the ".4" goes; the ring number keeps its place, as the checks on
        // "10" run for both settings.
        ASSERT_EQ(four.size(), tenths ? 1u : 0u);
        if (tenths) {
            EXPECT_EQ(four[0].at, (DcPoint{x0, s.top + a.ascent - b.ascent})); // one baseline
            EXPECT_EQ(four[0].textAlign, unsigned(TA_LEFT | TA_TOP));
        }
        // the hand-entered 9 is the active shot, in the active colour, without a mark
        const std::vector<DcOp> nine = TextsEqual(p.dc, QStringLiteral("9"));
        ASSERT_FALSE(nine.empty());
        EXPECT_EQ(nine.back().at, (DcPoint{x0, s.top + row}));
        EXPECT_EQ(nine.back().textColor, TheShotPictureSettings.TextActive);
        const std::vector<DcOp> q = TextsEqual(p.dc, QStringLiteral("?"));
        // Only the invalid shot shows a question mark. Shots 14 to 19 were never set and must not
        // add one.
        ASSERT_EQ(q.size(), 1u);
        EXPECT_EQ(q[0].at.y, s.top + 2 * row);

        // marks: the arrow of 10.4 in the square of side 2/3 ascent at the right, a dot for 10.9
        const int d = (2 * a.ascent) / 3;
        // The mark ends 3 pixels from the panel's edge, and one character width further left when
        // no tenths are shown.
        const int right = tenths ? s.right - 3 : s.right - 3 - a.aveCharWidth;
        bool arrow = false;
        // A shot straight to the right gives an arrow that touches the middle of the square's
        // right side. For an odd d the middle can be rounded either way, for d = 27 to 13 or 14,
        // and both are accepted.
        for (const DcOp& op : p.dc.OpsOf(DcOp::Line))
            if (op.points[0] == (DcPoint{right, s.top + d / 2}) || op.points[0] == (DcPoint{right, s.top + d - d / 2}))
                arrow = true;
        EXPECT_TRUE(arrow) << tenths;
        bool dot = false;
        // The brush and the row together single out the dot among the many circles of the target.
        // Shot 13 is in row 3, and the dot starts a quarter of the square below the row's top.
        for (const DcOp& op : p.dc.OpsOf(DcOp::Ellipse))
            if (op.brush == Brush::Stock(BLACK_BRUSH) && op.rect.top == s.top + 3 * row + d / 4) dot = true;
        EXPECT_TRUE(dot);
    }
}

TEST(SchussbildLayout, PositionValuesShowSignHundredthsAndUnit) {
    const testsupport::GlobalGuard keepSettings(TheShotPictureSettings);
    struct Case { int v; const char* text; };
    // The values are hundredths of a millimetre. For -5 the whole part is 0, which has no sign of
    // its own, so the minus must be written separately.
    for (const Case c : {Case{-5, "-0.05 mm"}, Case{105, "1.05 mm"}, Case{0, "0.00 mm"}, Case{-1234, "-12.34 mm"}})
        EXPECT_EQ(CSchussbild::FormatMillimetres(c.v), QString::fromLatin1(c.text));

    AllPanels();
    Picture p;
    p.result.SetShotCount(10);
    p.result.m_Shots[0] = Measured(100, -10, 105);
    // The means are (-10 + 0) / 2 = -5 and (105 + 105) / 2 = 105. The eight empty places of the
    // series must not count: over ten shots X would come out as -1.
    p.result.m_Shots[1] = Measured(100, 0, 105);
    p.result.Recompute();
    p.window.SetErgebnis(&p.result);
    p.window.SetShotRange(0, 10, 1);
    p.Draw();
    // X mean -5, Y mean 105, drawn right-aligned at the value edge, in four lines above the target's bottom
    const std::vector<DcOp> mx = TextsEqual(p.dc, QStringLiteral("-0.05 mm"));
    const std::vector<DcOp> my = TextsEqual(p.dc, QStringLiteral("1.05 mm"));
    ASSERT_EQ(mx.size(), 1u);
    ASSERT_EQ(my.size(), 1u);
    const DcRect t = p.window.TargetRect();
    const TextMetric tm = MetricsOf(Font::Make(QStringLiteral("Arial"), t.Height() / 18));
    const int lh = tm.height + tm.externalLeading;
    // The four lines are X, its s, Y and its s, counted up from the target's bottom, so X stands
    // four line heights above it and Y two.
    EXPECT_EQ(mx[0].at.y, t.bottom - 4 * lh);
    EXPECT_EQ(my[0].at.y, t.bottom - 2 * lh);
    EXPECT_EQ(mx[0].at.x, my[0].at.x);
    EXPECT_EQ(mx[0].textAlign, unsigned(TA_RIGHT | TA_TOP));
    EXPECT_EQ(TextsEqual(p.dc, QStringLiteral("X  =")).size(), 1u);
    EXPECT_EQ(TextsEqual(p.dc, QStringLiteral(" s =")).size(), 2u);

    // With Position at 0 the whole block disappears. Draw clears the recorder first, so the labels
    // of the first picture cannot be found again.
    TheShotPictureSettings.Position = 0;
    p.Draw();
    EXPECT_TRUE(TextsEqual(p.dc, QStringLiteral("X  =")).empty());
}

// Shots at the ends of the int range (a damaged file, a confused machine) still read as numbers.
TEST(SchussbildLayout, PositionValuesAtTheEndsOfTheIntRange) {
    const testsupport::GlobalGuard keepSettings(TheShotPictureSettings);
    struct Case { int v; const char* text; };
    // INT_MIN has no positive counterpart in an int, so the digits of its magnitude, 2147483648,
    // need a wider or unsigned type.
    for (const Case c : {Case{INT_MIN, "-21474836.48 mm"}, Case{INT_MAX, "21474836.47 mm"},
                         Case{INT_MIN + 1, "-21474836.47 mm"}})
        EXPECT_EQ(CSchussbild::FormatMillimetres(c.v), QString::fromLatin1(c.text));

    AllPanels();
    // Two shots; the panel's four values X, s, Y, s in the order drawn.
    struct Shots { int x0, y0, x1, y1; std::vector<const char*> values; };
    // In the second case the X mean is -0.5 and shows as 0.00, while the deviation, about 3.04
    // billion, exceeds INT_MAX and is held there. For Y the mean of 0 and INT_MIN is -1073741824,
    // and dividing by n - 1 = 1 gives a deviation of 1073741824 times the root of 2, cut to
    // 1518500249.
    const Shots cases[] = {
        {INT_MIN, INT_MIN, INT_MIN, INT_MIN, {"-21474836.48 mm", "0.00 mm", "-21474836.48 mm", "0.00 mm"}},
        // a spread wider than an int: the deviation stops at the largest value
        {INT_MIN, 0, INT_MAX, INT_MIN, {"0.00 mm", "21474836.47 mm", "-10737418.24 mm", "15185002.49 mm"}},
    };
    for (const Shots& c : cases) {
        Picture p;
        p.result.SetShotCount(10);
        p.result.m_Shots[0] = Measured(100, c.x0, c.y0);
        p.result.m_Shots[1] = Measured(100, c.x1, c.y1);
        p.result.Recompute();
        p.window.SetErgebnis(&p.result);
        p.window.SetShotRange(0, 10, 1);
        p.Draw();
        // Collected in drawing order, so the comparison also fails when two values change places.
        std::vector<std::string> shown;
        for (const DcOp& op : p.dc.OpsOf(DcOp::Text))
            if (op.text.endsWith(QStringLiteral(" mm"))) shown.push_back(op.text.toStdString());
        EXPECT_EQ(shown, std::vector<std::string>(c.values.begin(), c.values.end())) << c.x0 << " " << c.x1;
    }
}

TEST(SchussbildLayout, ResultPanelLaysOutSeriesSumsAndTotalByShotCount) {
    const testsupport::GlobalGuard keepSettings(TheShotPictureSettings);
    AllPanels();
    // One shot count for each arrangement: a single series, a few series side by side, six
    // columns, and two rows.
    for (const int n : {10, 20, 60, 140}) {
        SCOPED_TRACE(n);
        Picture p;
        p.result.AssignKeepingCount(ResultOf(n));
        p.result.SetShotCount(n);
        // Fills the series sums and the total that the expectations below read.
        p.result.Recompute();
        p.window.SetErgebnis(&p.result);
        p.window.SetShotRange(0, 10, 0);
        p.Draw();
        const DcRect r = p.window.ResultRect();
        const int h = r.Height();
        // Up to 60 shots the sums stand in one row and the font takes four fifths of the panel;
        // beyond that two rows have to fit, so it takes half. For a height of 60 that is 48 or 30.
        const Font f = Font::Make(QStringLiteral("Arial"), n <= 60 ? 4 * h / 5 : h / 2);
        const TextMetric tm = MetricsOf(f);
        const int c = tm.aveCharWidth;
        const int a = tm.ascent;
        // Centred by the ascent alone, since digits do not reach below the baseline.
        const int y0 = r.top + (h - a) / 2;
        std::vector<DcOp> inPanel;
        for (const DcOp& op : p.dc.OpsOf(DcOp::Text))
            if (op.hasRect && op.rect == r) inPanel.push_back(op);
        // Rounded up to whole series: 10 shots give 1, 140 give 14. A single series is its own
        // total and is drawn once; otherwise the total follows as one more text, so 20 shots give
        // 3 texts and 140 give 15.
        const int s = (n + 9) / 10;
        ASSERT_EQ(inPanel.size(), size_t(s == 1 ? 1 : s + 1));
        for (int k = 1; k <= s; ++k) EXPECT_EQ(inPanel[k - 1].text, QString::number(p.result.m_Series[k - 1]));
        const DcOp& total = inPanel.back();
        switch (n) {
        case 10:
            EXPECT_EQ(inPanel[0].at, (DcPoint{r.left + 5 * c, y0}));
            break;
        case 20:
            EXPECT_EQ(inPanel[1].at, (DcPoint{r.left + 10 * c, y0}));
            EXPECT_EQ(total.at, (DcPoint{r.left + 17 * c, y0}));
            EXPECT_EQ(total.text, QString::number(p.result.m_nTotal));
            break;
        case 60: {
            // Six columns of 2/15 of the width, 80 each at 600, leave the last 120 for the total.
            // The third sum is centred in its column, one character width to the right: 40 + 160 +
            // c.
            const int q = 2 * r.Width() / 15;
            EXPECT_EQ(inPanel[2].at, (DcPoint{r.left + q / 2 + 2 * q + c, y0}));
            EXPECT_EQ(inPanel[2].textAlign, unsigned(TA_CENTER | TA_TOP));
            EXPECT_EQ(total.at, (DcPoint{r.right - c, y0}));
            EXPECT_EQ(total.textAlign, unsigned(TA_RIGHT | TA_TOP));
            break;
        }
        case 140:
            // Seven sums to a row, each 5 character widths after the last: the seventh stands at
            // 35, the eighth starts again at 5 one ascent lower. The total stands to the right of
            // both rows, half an ascent down.
            EXPECT_EQ(inPanel[6].at, (DcPoint{r.left + 35 * c, r.top}));
            EXPECT_EQ(inPanel[7].at, (DcPoint{r.left + 5 * c, r.top + a}));
            EXPECT_EQ(inPanel[13].at, (DcPoint{r.left + 35 * c, r.top + a}));
            EXPECT_EQ(total.at, (DcPoint{r.left + 41 * c, r.top + a / 2}));
            break;
        }
    }
}

TEST(SchussbildLayout, WindowStaysSquareWhenAnEdgeIsDragged) {
    struct Case { QSize from, to, frame, square; };
    // The side that changed leads, and the width leads when both did. The frame counts: a client
    // height of 420 with 30 of frame makes a window of 450, so the client width is 450 - 8 = 442.
    const Case cases[] = {
        {{300, 300}, {300, 420}, {0, 0}, {420, 420}},  // bottom edge: the width follows
        {{300, 300}, {380, 300}, {0, 0}, {380, 380}},  // side edge: the height follows
        {{300, 300}, {350, 360}, {0, 0}, {350, 350}},  // corner: the height follows the width
        {{300, 300}, {300, 420}, {8, 30}, {442, 420}}, // the window, frame included, is square
        {{300, 300}, {300, 300}, {0, 0}, {300, 300}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CSchussbild::SquareClientSize(c.from, c.to, c.frame), c.square);

    CSchussbild w;
    w.resize(300, 300);
    // Qt holds back resize events for a hidden widget, so the window has to be shown for each
    // resize to take effect at once.
    w.show();
    w.resize(300, 400);
    EXPECT_EQ(w.size(), QSize(400, 400));
    // From 400 x 400 both sides change, so this is the corner case and the height follows the
    // width.
    w.resize(420, 430);
    EXPECT_EQ(w.size(), QSize(420, 420));
}

TEST(SchussbildLayout, TheLookAtSixHundredPixels) {
    const testsupport::GlobalGuard keepSettings(TheShotPictureSettings);
    // Not a pixel list: the picture as a league secretary sees it, kept where QUOR_KEEP_PICTURES says.
    AllPanels();
    CSchussbild w;
    w.resize(600, 600);
    CErgebnis r = ResultOf(20);
    w.SetErgebnis(&r);
    w.SetNames(QStringLiteral("Jan de Vries"), QStringLiteral("SV Willem Tell"));
    w.SetShotRange(10, 10, 14);
    w.CalcLayout();
    const QImage image = w.RenderImage();
    KeepPicture(image, QStringLiteral("schussbild-600.png"));
    // the black of the target at its centre, the background in a corner of the target area
    const DcRect t = w.TargetRect();
    // One pixel inside the corner lies outside the round target. The second sample is 40 left of
    // and 100 above the centre, about 108 pixels out, still in the black but away from the axes.
    EXPECT_EQ(image.pixel(t.left + 1, t.top + 1), qRgb(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(image.pixel((t.left + t.right) / 2 - 40, (t.top + t.bottom) / 2 - 100), qRgb(0, 0, 0));
}
