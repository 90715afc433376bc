// The printed shot-picture page drawn on the recording device context.
#include "printing/DrawCell.h"
#include "printing/PrintHarness.h"
#include "printing/PrintSamples.h"
#include "printing/PrintSchussbild.h"

#include "competition/ShotPictureSettings.h"
#include "platform/Profile.h"
#include "platform/RecordingDeviceContext.h"
#include "support/GlobalGuard.h"
#include "support/TextCollisions.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The sign is written separately because integer division drops it for small values: -5 gives -5 /
// 100 = 0, yet must read "-0.05 mm"; -123 gives "-1.23 mm". Tests use this to build the exact text
// they expect on the page.
QString mm(int v) {
    return v < 0 ? QString::asprintf("-%d.%02d mm", -v / 100, -v % 100) : QString::asprintf("%d.%02d mm", v / 100, v % 100);
}

// An A4 page at 600 dpi; the page area within the default margins is 4800 - 496 - 260 wide and
// 6800 - 2 * 260 high.
struct ShotPicturePage : ::testing::Test {
    // Declared before doc and result, so it is constructed before SetUp selects a colour set and
    // destroyed after both of them.
    const testsupport::GlobalGuard<ShotPictureSettings> keepSettings{TheShotPictureSettings};
    static constexpr int kLeft = 496, kTop = 260, kRight = 4800 - 260, kBottom = 6800 - 260;
    // 6540 - 260 = 6280. The page's fonts are found by their heights as fractions of this: the
    // line font is H / 55 = 114 and the small font H / 95 = 66, both by integer division.
    static constexpr int H = kBottom - kTop;

    void SetUp() override {
        doc = std::make_unique<CZudDoc>();
        printsamples::fillEvening(*doc->m_pData);
        // Taken from the same slot that print() uses by default. Tests change shots in this
        // member, not in the document's results.
        result.AssignKeepingCount(doc->m_pData->Results[1]);
        TheShotPictureSettings.SelectColourSet(0);
    }
    // Options and shots are read when this runs, so a test sets them first and then prints. Each
    // call records on a new device context, so the operations of two prints never mix.
    std::unique_ptr<RecordingDeviceContext> print(int slot = 1) {
        auto dc = std::make_unique<RecordingDeviceContext>(4800, 6800, 600);
        CPrintInfo info;
        info.m_rectDraw = DcRect{0, 0, 4800, 6800};
        const ShotPicturePrintInputs in{*doc->m_pData, *doc, slot, result, QStringLiteral("www.telvaris.example")};
        PrintSchussbild(*dc, info, in);
        return dc;
    }
    // Metrics of the page's fonts on the recording device.
    static TextMetric metricsOf(int height) {
        // Measured on a context of its own with the size and resolution print() uses, so the
        // numbers are comparable and the page's recording stays untouched.
        RecordingDeviceContext dc(4800, 6800, 600);
        dc.SelectObject(Font::Make(QStringLiteral("Arial"), height));
        return dc.GetTextMetrics();
    }
    // The whole string has to match, so "1" does not find "10". Short texts may still occur in
    // several places, which is why callers often check the position or font as well.
    static std::vector<DcOp> withText(const RecordingDeviceContext& dc, const QString& text) {
        std::vector<DcOp> out;
        for (const DcOp& op : dc.OpsOf(DcOp::Text))
            if (op.text == text) out.push_back(op);
        return out;
    }
    // Only the height is compared, not the typeface or weight, so texts of different faces but
    // equal height come back together.
    static std::vector<DcOp> inFont(const RecordingDeviceContext& dc, int height) {
        std::vector<DcOp> out;
        for (const DcOp& op : dc.OpsOf(DcOp::Text))
            if (op.font.height == height) out.push_back(op);
        return out;
    }
    // The shot cells of the table's first row: the first line-font texts that are right-aligned.
    static std::vector<DcOp> firstRowCells(const RecordingDeviceContext& dc) {
        std::vector<DcOp> row;
        for (const DcOp& op : inFont(dc, H / 55))
            if (op.textAlign == unsigned(TA_RIGHT) && row.size() < 10) row.push_back(op);
        return row;
    }
    // The triangle markers of labelled targets (the direction marks are polygons too).
    static std::vector<DcOp> markers(const RecordingDeviceContext& dc) {
        std::vector<DcOp> out;
        for (const DcOp& op : dc.OpsOf(DcOp::Polygon))
            if (op.points.size() == 3 && op.brush.color == TheShotPictureSettings.PrintColours[HintergrundText] &&
                op.pen.color == TheShotPictureSettings.PrintColours[Hintergrund])
                out.push_back(op);
        return out;
    }
    // Shot values are held in tenths of a ring: a sum of 1964 becomes "196.4". It adds up twenty
    // shots whatever number the document is set to.
    QString tenthsTotal() const {
        int sum = 0;
        for (int i = 0; i < 20; ++i)
            sum += result.GetShot(i).m_wValue;
        return QString::asprintf("%d.%d", sum / 10, sum % 10);
    }
    CZudDoc& d() { return *doc; }
    CZudData& data() { return *doc->m_pData; }

    std::unique_ptr<CZudDoc> doc;
    CErgebnis result;
};

TEST_F(ShotPicturePage, TwentyShotsInTwoSeriesGetTwoLabelledTargetsWithTheirOwnPositionBlocks) {
    d().EinzelListe = 2;
    const auto dc = print();
    const auto one = withText(*dc, QStringLiteral("1"));
    const auto two = withText(*dc, QStringLiteral("2"));
    const auto marks = markers(*dc);
    ASSERT_EQ(marks.size(), 2u);
    // The label's inset is measured in the small font, although the label itself is written in the
    // line font.
    const int wC = metricsOf(H / 95).aveCharWidth;
    // Each label stands in the line font a small character in from its marker's corner.
    for (size_t k = 0; k < 2; ++k) {
        // The marker starts one unit to the left of its cell, as the DrawTriangleMarker test shows
        // with 99 for a cell at 100, so adding 1 gives the cell's corner.
        const DcPoint corner{marks[k].points[0].x + 1, marks[k].points[0].y};
        const QString label = QString::number(k + 1);
        const auto labels = withText(*dc, label);
        // A digit can also appear elsewhere on the page, so it is enough that one of the matching
        // texts has the right place and font.
        const bool found = std::any_of(labels.begin(), labels.end(), [&](const DcOp& op) {
            return op.at == DcPoint{corner.x + wC, corner.y + wC} && op.font.height == H / 55;
        });
        EXPECT_TRUE(found) << "label " << label.toStdString();
        EXPECT_EQ(marks[k].brush.color, TheShotPictureSettings.PrintColours[HintergrundText]);
    }
    EXPECT_LT(marks[0].points[0].x, marks[1].points[0].x); // side by side
    EXPECT_EQ(marks[0].points[0].y, marks[1].points[0].y);
    // Each position block from its own ten shots.
    const auto xs = withText(*dc, QStringLiteral("X  ="));
    // Fatal on a mismatch, because both entries are indexed below.
    ASSERT_EQ(xs.size(), 2u);
    // A value belongs to a label when it is on the same line and further right; the exact distance
    // is left open.
    auto valueRight = [&](const DcOp& label, const QString& value) {
        const auto v = withText(*dc, value);
        return std::any_of(v.begin(), v.end(), [&](const DcOp& op) { return op.at.y == label.at.y && op.at.x > label.at.x; });
    };
    // MeanX takes the first shot's index and a number of shots: (0, 10) covers the first series
    // and (10, 10) the second.
    EXPECT_TRUE(valueRight(xs[0], mm(result.MeanX(0, 10))));
    EXPECT_TRUE(valueRight(xs[1], mm(result.MeanX(10, 10))));
    // The screen colours are back afterwards.
    EXPECT_EQ(TheShotPictureSettings.Background, TheShotPictureSettings.ScreenColours[Hintergrund]);
}

TEST_F(ShotPicturePage, OneTargetForAllShotsOrNoneWithoutAMeasuredShot) {
    struct Case {
        int einzelListe, shots;
        bool measured;
        size_t targets, markers;
        // The range of shots the position block is averaged over; read only when a target is
        // expected.
        int first, count;
    };
    const Case cases[] = {
        {1, 20, true, 1, 0, 0, 20}, // one target, its block over all 20 shots
        {2, 10, true, 1, 0, 0, 10}, // the per-series layout exists for 20 shots only
        {2, 20, false, 0, 0, 0, 0}, // hand-entered shots only: no target
        {0, 20, true, 0, 0, 0, 0},  // no target asked for
        {3, 20, true, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        data().Schusszahl = c.shots;
        d().EinzelListe = c.einzelListe;
        // Loaded afresh for each case, since an earlier one may have turned its measured shots
        // into hand-entered ones. Without this the cases after the third would find no target for
        // the wrong reason.
        result.AssignKeepingCount(data().Results[1]);
        // Only the state changes; values and positions stay, so a missing target here is due to
        // the state alone.
        if (!c.measured)
            for (CSchuss& s : result.m_Shots)
                if (s.m_wState == SHOT_MEASURED) s.m_wState = SHOT_MANUAL;
        const auto dc = print();
        const auto at = ::testing::Message() << "EinzelListe " << c.einzelListe << ", " << c.shots << " shots";
        EXPECT_EQ(withText(*dc, QStringLiteral("X  =")).size(), c.targets) << at;
        EXPECT_EQ(markers(*dc).size(), c.markers) << at;
        if (c.targets == 1) {
            const auto x = withText(*dc, QStringLiteral("X  ="))[0];
            const auto v = withText(*dc, mm(result.MeanX(c.first, c.count)));
            EXPECT_TRUE(std::any_of(v.begin(), v.end(), [&](const DcOp& op) { return op.at.y == x.at.y; })) << at;
        }
        // The rest of the page prints either way.
        EXPECT_EQ(withText(*dc, QStringLiteral("www.telvaris.example")).size(), 1u) << at;
    }
}

// Tenths and direction marks share the fifth character: either option widens the cell from 4 to 5
// characters, and both together still give 5, not 6.
TEST_F(ShotPicturePage, CellsAreFourCharactersWideWithoutTenthsAndDirectionElseFive) {
    const int wB = metricsOf(H / 55).aveCharWidth;
    struct Case {
        int tenths, direction, chars;
    };
    for (const Case& c : {Case{0, 0, 4}, Case{1, 0, 5}, Case{0, 1, 5}, Case{1, 1, 5}}) {
        d().MitZehntel = c.tenths;
        d().SchussRichtung = c.direction;
        const auto dc = print();
        const auto cells = firstRowCells(*dc);
        ASSERT_EQ(cells.size(), 10u);
        // Both positions are right edges, so their difference is the width of one cell, whatever
        // the width of the digits.
        EXPECT_EQ(cells[1].at.x - cells[0].at.x, c.chars * wB) << c.tenths << c.direction;
        // The tenths come in the small font, nothing of them without.
        const auto small = inFont(*dc, H / 95);
        // A tenth is a text of its own that begins with the point, such as ".4", separate from the
        // whole rings before it.
        const bool anyTenth = std::any_of(small.begin(), small.end(),
                                          [](const DcOp& op) { return op.text.startsWith(QLatin1Char('.')); });
        EXPECT_EQ(anyTenth, c.tenths != 0);
        EXPECT_EQ(withText(*dc, tenthsTotal()).size(), c.tenths ? 1u : 0u); // the tenths total
    }
}

TEST_F(ShotPicturePage, ATenWithFourTenthsSharesTheBaselineOfItsWholeRings) {
    d().MitZehntel = 1;
    d().SchussRichtung = 0;
    // 104 tenths is printed in two parts, "10" and ".4". The shot is written directly into the
    // list, so Recompute has to follow before printing.
    result.m_Shots[0] = printsamples::measured(104, 0, 0);
    result.Recompute();
    const auto dc = print();
    const DcOp whole = firstRowCells(*dc)[0];
    EXPECT_EQ(whole.text, QStringLiteral("10"));
    const auto tenth = withText(*dc, QStringLiteral(".4"));
    const TextMetric B = metricsOf(H / 55), C = metricsOf(H / 95);
    // Whole rings end at the x where the tenth begins, one right-aligned and the other
    // left-aligned. Both y values are tops of text, so each font's ascent is added to compare
    // baselines; the smaller tenth therefore has to start lower.
    const bool found = std::any_of(tenth.begin(), tenth.end(), [&](const DcOp& op) {
        return op.at.x == whole.at.x && op.textAlign == unsigned(TA_LEFT) &&
               op.at.y + C.ascent == whole.at.y + B.ascent && op.font.height == H / 95;
    });
    EXPECT_TRUE(found);
}

// Each shot's direction mark stands beside its value: no line or head of a mark crosses the
// letters of a whole-ring value or of a tenth, with or without tenths, for every direction.
TEST_F(ShotPicturePage, DirectionMarksStandBesideTheValuesNotOnThem) {
    d().SchussRichtung = 1;
    d().Rahmen = 0; // the frame's rules are lines too
    d().Anzahl10_9_8 = 0;
    // Without a target, its own circles and polygons cannot be counted as direction marks.
    d().EinzelListe = 0;
    // Twenty directions round the circle, shallow and steep, on values with one and two digits; the
    // first shot (10.9) gets the dot of an inner ten instead.
    for (int i = 0; i < 20; ++i) {
        // Steps of 18 degrees, shifted by 0.1 radian so that no direction is exactly horizontal or
        // vertical.
        const double a = i * 2 * M_PI / 20 + 0.1;
        // For example, i = 1 gives 89 (8.9), i = 3 gives 103 (10.3) and i = 11 gives 99 (9.9), so
        // values with one and two whole digits both occur.
        const int v = i == 0 ? 109 : (i % 3 == 0 ? 100 + i % 9 : 88 + i % 12);
        result.m_Shots[i] = printsamples::measured(std::uint16_t(v), int(std::lround(300 * std::cos(a))),
                                                   int(std::lround(300 * std::sin(a))));
    }
    result.Recompute();
    for (const int tenths : {1, 0}) {
        SCOPED_TRACE(tenths ? "with tenths" : "without tenths");
        d().MitZehntel = tenths;
        const auto dc = print();
        // The shot table's values: the texts from the first ring value to the total.
        const auto cells = firstRowCells(*dc);
        ASSERT_EQ(cells.size(), 10u);
        std::vector<testsupport::TextBox> values;
        // The table is bounded by the first cell's top, three line heights down, and sideways by
        // the first value and the last cell plus three characters, which leaves room for its
        // tenth.
        int tableTop = cells[0].textTopLeft.y(), tableBottom = 0;
        for (const testsupport::TextBox& b : testsupport::TextBoxes(*dc))
            if (b.top >= tableTop && b.top < tableTop + 3 * metricsOf(H / 55).height && b.left > cells[0].textTopLeft.x() - 10 &&
                b.right < cells[9].at.x + 3 * metricsOf(H / 55).aveCharWidth) {
                values.push_back(b);
                tableBottom = std::max(tableBottom, b.bottom);
            }
        // Twenty whole-ring texts, and twenty more when tenths are printed separately. This keeps
        // the check from passing on an empty or partial list.
        ASSERT_GE(values.size(), tenths ? 40u : 20u);
        // Judged by height alone, with 5 units of slack for marks reaching slightly past the
        // letters.
        const auto inTable = [&](const DcPoint& p) { return p.y >= tableTop - 5 && p.y <= tableBottom + 5; };
        // Walks the edge in steps of at most one unit on its longer axis: (10,10)-(40,20) takes 30
        // steps. The minimum of 1 avoids a division by zero when both ends coincide. Touching a
        // box's border does not count as crossing it. The returned pointer refers into values.
        const auto onLetters = [&](DcPoint p, DcPoint q) -> const testsupport::TextBox* {
            const int steps = std::max({1, std::abs(q.x - p.x), std::abs(q.y - p.y)});
            for (int k = 0; k <= steps; ++k) {
                const double t = double(k) / steps;
                const double x = p.x + t * (q.x - p.x), y = p.y + t * (q.y - p.y);
                for (const testsupport::TextBox& b : values)
                    if (x > b.left && x < b.right && y > b.top && y < b.bottom) return &b;
            }
            return nullptr;
        };
        int lines = 0, heads = 0, dots = 0;
        for (const DcOp& op : dc->Ops()) {
            std::vector<std::pair<DcPoint, DcPoint>> edges;
            if (op.kind == DcOp::Line && inTable(op.points[0])) {
                edges.push_back({op.points[0], op.points[1]});
                ++lines;
            } else if (op.kind == DcOp::Polygon && inTable(op.points[0])) {
                // The modulo closes the outline: a triangle gives the edges 0-1, 1-2 and 2-0.
                for (size_t k = 0; k < op.points.size(); ++k)
                    edges.push_back({op.points[k], op.points[(k + 1) % op.points.size()]});
                ++heads;
            } else if (op.kind == DcOp::Ellipse && inTable({op.rect.left, op.rect.top})) {
                // The dot is tested by the four sides of its bounding rectangle, which reach
                // further out than the curve itself.
                const DcRect& r = op.rect;
                edges = {{{r.left, r.top}, {r.right, r.top}}, {{r.right, r.top}, {r.right, r.bottom}},
                         {{r.right, r.bottom}, {r.left, r.bottom}}, {{r.left, r.bottom}, {r.left, r.top}}};
                ++dots;
            }
            for (const auto& [p, q] : edges)
                if (const testsupport::TextBox* b = onLetters(p, q))
                    ADD_FAILURE() << "mark (" << p.x << "," << p.y << ")-(" << q.x << "," << q.y << ") on "
                                  << b->text.toStdString();
        }
        // Nineteen shots have a line with a head; the first has only the dot. The counts also
        // prove that the loop above really met the marks.
        EXPECT_EQ(lines, 19);
        EXPECT_EQ(heads, 19);
        EXPECT_EQ(dots, 1);
    }
}

TEST_F(ShotPicturePage, TheCountTableShowsADashForAbsentValuesAndTheInnerTensAlways) {
    for (int k = 0; k < 20; ++k)
        result.m_Shots[k] = printsamples::measured(k % 2 ? 95 : 101, 900, 900); // no inner ten
    result.Recompute();
    // A precondition: the last count can only be expected as "0" if the shots really hold no inner
    // ten.
    ASSERT_EQ(result.m_nInnerTens, 0);
    const auto dc = print();
    const auto mouche = withText(*dc, QStringLiteral("Mouche"));
    ASSERT_EQ(mouche.size(), 1u);
    // The counts line: line-font texts centred under the ring values, the inner tens last.
    std::vector<QString> counts;
    // The column heading's height separates the counts from centred line-font texts above them.
    for (const DcOp& op : inFont(*dc, H / 55))
        if (op.textAlign == unsigned(TA_CENTER) && op.at.y > mouche[0].at.y) counts.push_back(op.text);
    // Nine dashes for the ring values 0 to 8, then ten nines (95) and ten tens (101). The inner
    // tens show "0" rather than a dash.
    const std::vector<QString> expected = {"-", "-", "-", "-", "-", "-", "-", "-", "-", "10", "10", "0"};
    EXPECT_EQ(counts, expected);
}

TEST_F(ShotPicturePage, MarginsComeFromTheProfileInMillimetresPlusOne) {
    PageMargins m = ReadPageMargins(600, 600);
    // 21 * 600 / 25.4 = 496.06 and 11 * 600 / 25.4 = 259.84, so the result is rounded to the
    // nearest unit; cutting off would give 259 for the top.
    EXPECT_EQ(m.left, 496);   // 21 mm
    EXPECT_EQ(m.top, 260);    // 11 mm
    EXPECT_EQ(m.right, 260);
    EXPECT_EQ(m.bottom, 260);
    Profile::WriteProfileInt(QStringLiteral("Raender"), QStringLiteral("Links"), 5);
    Profile::WriteProfileInt(QStringLiteral("Raender"), QStringLiteral("Unten"), 0);
    // Different resolutions per axis show that the left margin follows the horizontal one and the
    // bottom margin the vertical one.
    m = ReadPageMargins(300, 600);
    EXPECT_EQ(m.left, 71);    // 6 mm at 300 dpi
    EXPECT_EQ(m.bottom, 24);  // 1 mm at 600 dpi
    // The title stands centred at the top of the page area.
    Profile::WriteProfileInt(QStringLiteral("Raender"), QStringLiteral("Links"), 20);
    const auto dc = print();
    const auto title = withText(*dc, QStringLiteral("Hoofdklasse A Luchtgeweer 10 m"));
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0].at, (DcPoint{kLeft + (kRight - kLeft) / 2, kTop}));
    EXPECT_EQ(title[0].textAlign, unsigned(TA_CENTER));
}

// Both prints pass the same result, so the different names and teams come from the slot: 1 is on
// the home side, 101 on the visitors'.
TEST_F(ShotPicturePage, NameAndTeamOfTheDialogsSlot) {
    const auto home = print(1);
    EXPECT_EQ(withText(*home, QStringLiteral("Marieke Jansen")).size(), 1u);
    EXPECT_EQ(withText(*home, QStringLiteral("SV De Roos 1")).size(), 1u);
    const auto visitor = print(101);
    EXPECT_EQ(withText(*visitor, QStringLiteral("Anouk Meijer")).size(), 1u);
    EXPECT_EQ(withText(*visitor, QStringLiteral("SV Willem Tell 2")).size(), 1u);
    EXPECT_EQ(withText(*visitor, QStringLiteral("op 18.12.26 in Schietsportcentrum De Roos")).size(), 1u);
}

TEST(DrawTriangleMarker, ATriangleInTheCellsTopLeftCorner) {
    const testsupport::GlobalGuard keepSettings(TheShotPictureSettings);
    // A set other than the fixture's, so the colours are checked against the current selection.
    TheShotPictureSettings.SelectColourSet(1);
    RecordingDeviceContext dc;
    const Brush brush = dc.CurrentBrush();
    const Pen pen = dc.CurrentPen();
    DrawTriangleMarker(dc, 100, 200, 150, 230);
    const auto polys = dc.OpsOf(DcOp::Polygon);
    ASSERT_EQ(polys.size(), 1u);
    // The cell is 50 wide and 30 high; the legs reach 10 right of its left edge and 6 below its
    // top, a fifth of each side.
    EXPECT_EQ(polys[0].points, (std::vector<DcPoint>{{99, 200}, {110, 200}, {99, 206}}));
    EXPECT_EQ(polys[0].brush.color, TheShotPictureSettings.PrintColours[HintergrundText]);
    EXPECT_EQ(polys[0].pen.color, TheShotPictureSettings.PrintColours[Hintergrund]);
    EXPECT_EQ(polys[0].pen.width, 1);
    EXPECT_EQ(dc.CurrentBrush(), brush); // the previous ones are back
    EXPECT_EQ(dc.CurrentPen(), pen);
    TheShotPictureSettings.SelectColourSet(0);
}

// The print command reaches whichever sheet is active; the page still shows the dialog's own
// competition.
TEST(ShotPicturePageDispatch, AnotherCompetitionsSheetPrintsTheDialogsCompetition) {
    SheetHarness own, other;
    own.create();
    printsamples::fillEvening(*own.data);
    own.build();
    own.view->OnRecordLoaded();
    other.createAndBuild();
    // A class name found only in the other competition, so its absence from the page shows whose
    // data was printed.
    other.data->Klasse = QStringLiteral("Overgangsklasse");
    StubScoreDialog dialog;
    dialog.slot = 3;
    dialog.result.AssignKeepingCount(own.data->Results[3]);
    dialog.view = own.view.get();
    // Both globals point to objects local to this test. They have to be set before printing starts
    // and cleared before those objects go out of scope.
    g_pErgDialog = &dialog;
    g_pErgDialogDoc = own.doc.get();

    RecordingDeviceContext dc(4800, 6800, 600);
    CPrintInfo info;
    info.m_rectDraw = DcRect{0, 0, 4800, 6800};
    // Printing goes through the other sheet's view in the order begin, print, end, while the
    // dialog still refers to its own view and document.
    other.view->OnBeginPrinting(&dc, &info);
    other.view->OnPrint(&dc, &info);
    other.view->OnEndPrinting(&dc, &info);
    g_pErgDialog = nullptr;
    g_pErgDialogDoc = nullptr;

    const auto texts = dc.Texts();
    auto has = [&](const QString& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
    EXPECT_TRUE(has(QStringLiteral("Hoofdklasse A Luchtgeweer 10 m")));
    EXPECT_TRUE(has(QStringLiteral("Sanne Bakker")));
    EXPECT_FALSE(has(QStringLiteral("Overgangsklasse")));
    EXPECT_FALSE(info.HasMaxPage()); // one page
}

} // namespace
