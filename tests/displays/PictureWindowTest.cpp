#include "competition/CompetitionSamples.h"
#include "competition/ShotPictureSettings.h"
#include "displays/CGrafik.h"
#include "fixtures/ScriptedDialogs.h"
#include "matchsheet/SheetHarness.h"
#include "platform/Clock.h"
#include "platform/FontSubstitutes.h"
#include "platform/Profile.h"
#include "platform/QPainterDeviceContext.h"
#include "platform/RecordingDeviceContext.h"
#include "support/GlobalGuard.h"
#include "HeldLayerWorker.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr int kW = 1000, kH = 600;

// A document with the picture window laid out at kW x kH, drawing into a recording as well.
struct PictureWindow : ::testing::Test {
    // A new document copies its print scale into the settings; tests change colours and reach.
    const testsupport::GlobalGuard<ShotPictureSettings> keepSettings{TheShotPictureSettings};
    std::unique_ptr<CZudDoc> doc = std::make_unique<CZudDoc>();
    CZudData& d = doc->m_Data;
    CGrafik g;
    RecordingDeviceContext rec{kW, kH};

    PictureWindow() {
        InstallFontSubstitutes();
        g.SetDocument(doc.get());
        g.resize(kW, kH);
        g.CalcLayout();
        g.CreateFonts();
    }
    ~PictureWindow() override { g.SetDocument(nullptr); }

    // count shots of value tenths each for the slot.
    void score(int slot, int count, int tenths) {
        CErgebnis& r = d.Results[slot];
        for (int i = 0; i < count; ++i)
            r.m_Shots[i] = samples::measuredShot(std::uint16_t(tenths), 100 * i, 0, 1000, 1);
        r.Recompute();
    }
    std::vector<DcOp> paint() {
        rec.Clear();
        g.OnPaint(rec);
        return rec.Ops();
    }
    // The texts drawn with their top inside the row.
    std::vector<QString> textsIn(const DcRect& row) const {
        std::vector<QString> t;
        for (const DcOp& op : rec.OpsOf(DcOp::Text))
            if (op.at.y >= row.top && op.at.y < row.bottom) t.push_back(op.text);
        return t;
    }
    // The bars: the outermost band of each gradient, in the colour asked.
    std::vector<DcRect> barsOf(ColorRef base) const {
        std::vector<DcRect> bars;
        for (const DcOp& op : rec.OpsOf(DcOp::Rectangle))
            if (op.brush.color == base && op.pen.color == base) bars.push_back(op.rect);
        return bars;
    }
    std::vector<DcRect> discsOf(ColorRef colour) const {
        std::vector<DcRect> discs;
        for (const DcOp& op : rec.OpsOf(DcOp::Ellipse))
            if (op.brush.color == colour) discs.push_back(op.rect);
        return discs;
    }
};

const ColorRef kRed = Rgb(255, 0, 0), kGreen = Rgb(0, 255, 0);

} // namespace

TEST_F(PictureWindow, LayoutOfHeaderRowsAndFooter) {
    // 1000 x 600: m = min(200, 200); the header ends at 99, the footer starts at 535, rows of 43
    // or 44 pixels between.
    EXPECT_EQ(g.m_rcHeader, (DcRect{0, 0, kW, 97}));
    EXPECT_EQ(g.m_rcFooter, (DcRect{0, 537, kW, kH}));
    EXPECT_EQ(g.m_rcRows[0], (DcRect{1, 101, kW - 1, 142}));
    EXPECT_EQ(g.m_rcRows[1], (DcRect{1, 143, kW - 1, 185}));
    EXPECT_EQ(g.m_rcRows[9], (DcRect{1, 491, kW - 1, 533}));
    EXPECT_EQ(g.m_fontLarge.height, 37);
    EXPECT_EQ(g.m_fontMiddle.height, 30);
    EXPECT_EQ(g.m_fontSmall.height, 20);
    EXPECT_GE(g.m_nLargeLineHeight, 37);
}

TEST_F(PictureWindow, ShooterRowsAndTeamRowsByTeamSize) {
    d.Thuisteam = QStringLiteral("Thuis");
    d.Bezoekers = QStringLiteral("Gasten");
    for (int slot = 0; slot < 5; ++slot) {
        d.ParticipantName[slot] = QStringLiteral("H%1").arg(slot);
        d.ParticipantName[100 + slot] = QStringLiteral("V%1").arg(slot);
    }
    const struct Case {
        int shooters;
        std::vector<QString> row8, row9;
        bool row6Empty;
    } cases[] = {
        {5, {"H4"}, {"V4"}, false},
        {4, {"Thuis"}, {"Gasten"}, false},
        {3, {"Thuis"}, {"Gasten"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shooters);
        d.Anzahl = c.shooters;
        paint();
        // Only the names: numbers, series and totals are the other texts of a row.
        const auto names = [&](int row) {
            std::vector<QString> n;
            for (const QString& t : textsIn(g.m_rcRows[row]))
                if (t.startsWith(QLatin1Char('H')) || t.startsWith(QLatin1Char('V')) || t == "Thuis" || t == "Gasten")
                    n.push_back(t);
            return n;
        };
        EXPECT_EQ(names(8), c.row8);
        EXPECT_EQ(names(9), c.row9);
        EXPECT_EQ(textsIn(g.m_rcRows[6]).empty(), c.row6Empty);
        EXPECT_EQ(textsIn(g.m_rcRows[7]).empty(), c.row6Empty);
        // Every one of the ten rows is white, used or not.
        int white = 0;
        for (const DcOp& op : rec.OpsOf(DcOp::Rectangle))
            for (const DcRect& row : g.m_rcRows)
                white += op.rect == row && op.brush.color == 0xFFFFFF;
        EXPECT_EQ(white, 10);
    }
}

TEST_F(PictureWindow, BarsByProjectedTotalAgainstTheLeftSide) {
    d.Anzahl = 2;
    d.Schusszahl = 20;
    d.LinkerRand = 180;
    score(0, 10, 95); // 10 shots: 5 x 10 and 5 x 9 would be 95 rings; here 10 x 9 rings
    CErgebnis& r = d.Results[0];
    for (int i = 0; i < 5; ++i)
        r.m_Shots[i].m_wValue = 100;
    r.Recompute();
    ASSERT_EQ(r.m_nTotal, 95);
    score(100, 10, 90); // projected 180: no bar
    score(1, 4, 100);   // projected 200: the full 96 %
    paint();
    const int X = (96 * kW) / 100;
    const std::vector<DcRect> home = barsOf(kRed);
    // The team line's bar, the two shooters' and the team row's (mean projected 195).
    ASSERT_EQ(home.size(), 4u);
    EXPECT_EQ(home[1], (DcRect{1, g.m_rcRows[0].top + 2, 1 + X / 2, g.m_rcRows[0].bottom - 2}));
    EXPECT_EQ(home[2], (DcRect{1, g.m_rcRows[2].top + 2, 1 + X, g.m_rcRows[2].bottom - 2}));
    EXPECT_EQ(home[3], (DcRect{1, g.m_rcRows[8].top + 2, 1 + (15 * X) / 20, g.m_rcRows[8].bottom - 2}));
    EXPECT_EQ(barsOf(kGreen).size(), 1u); // the team line only: the visitors project 180
    // The row texts: number, name, series " %d" and the total.
    const std::vector<QString> row0 = textsIn(g.m_rcRows[0]);
    EXPECT_NE(std::find(row0.begin(), row0.end(), QStringLiteral(" 95")), row0.end());
    EXPECT_NE(std::find(row0.begin(), row0.end(), QStringLiteral("95")), row0.end());
}

TEST_F(PictureWindow, TeamLineDiscBreaksADistrictTieByTheTeamTotals) {
    d.Anzahl = 4;
    d.Mannschaftspunkte = 1;
    // Two pairings each: 2:2.
    score(0, 10, 100);
    score(100, 10, 90);
    score(1, 10, 100);
    score(101, 10, 90);
    score(2, 10, 80);
    score(102, 10, 90);
    score(3, 10, 80);
    score(103, 10, 90);
    d.HomeTotal = 361;
    d.VisitorTotal = 360;
    const int lh = g.m_nLargeLineHeight;
    const int y2 = g.m_rcHeader.top + lh / 4 + lh + lh / 4;
    const DcRect homeDisc{1 + 4, y2 + 4, 1 + lh - 4, y2 + lh - 4};
    const struct Case {
        int bezirk, plus;
        bool home;
    } cases[] = {{1, 0, true}, {0, 0, false}, {0, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bezirk * 10 + c.plus);
        d.Bezirkspunkte = c.bezirk;
        d.PlusMannschaftsergebnis = c.plus;
        paint();
        const std::vector<DcRect> red = discsOf(kRed);
        EXPECT_EQ(std::count(red.begin(), red.end(), homeDisc), c.home ? 1 : 0);
    }
    // The two white squares stand at the outer ends of the team bars.
    int squares = 0;
    for (const DcOp& op : rec.OpsOf(DcOp::Rectangle))
        squares += op.brush.color == 0xFFFFFF && op.rect.Width() == lh && op.rect.Height() == lh && op.rect.top == y2;
    EXPECT_EQ(squares, 2);
}

TEST_F(PictureWindow, WinnerDiscByDecisionWhenCompleteElseByProjectedTotal) {
    d.Anzahl = 2;
    d.Schusszahl = 10;
    score(0, 10, 90);
    score(100, 10, 91); // complete and tied: the decision (inner tens, ...) of the record says
    score(1, 5, 90);
    score(101, 4, 100); // projected 90 against 100
    paint();
    const std::vector<DcRect> green = discsOf(kGreen);
    const int r = g.m_rcRows[0].Height();
    const int left = (98 * kW) / 100 - r / 2;
    EXPECT_NE(std::find(green.begin(), green.end(),
                        (DcRect{left + 4, g.m_rcRows[3].top + 4, left + r - 4, g.m_rcRows[3].top + r - 4})),
              green.end());
    const bool firstWins = d.PairingFirstWins(0) != 0, secondWins = d.PairingSecondWins(0) != 0;
    const std::vector<DcRect> red = discsOf(kRed);
    EXPECT_EQ(std::count_if(red.begin(), red.end(), [&](const DcRect& e) { return e.top == g.m_rcRows[0].top + 4; }),
              firstWins ? 1 : 0);
    EXPECT_EQ(std::count_if(green.begin(), green.end(), [&](const DcRect& e) { return e.top == g.m_rcRows[1].top + 4; }),
              secondWins ? 1 : 0);
}

TEST_F(PictureWindow, CountdownTextAndPlace) {
    doc->MatchPhase = 2;
    g.SetRecorder(&rec);
    g.SetRemainingTime(COleDateTimeSpan(0, 1, 5, 3));
    g.UpdateCountdown();
    std::vector<DcOp> texts = rec.OpsOf(DcOp::Text);
    ASSERT_FALSE(texts.empty());
    const DcOp& t = texts.back();
    EXPECT_EQ(t.text, QStringLiteral("  65:03"));
    EXPECT_EQ(t.at.x, kW - g.m_nLargeCharWidth);
    EXPECT_EQ(t.at.y, g.m_nLargeLineHeight / 4);
    EXPECT_EQ(t.textAlign & TA_HORZMASK, unsigned(TA_RIGHT));
    EXPECT_EQ(t.bkMode, int(OPAQUE));
    // Half seconds round; no phase, no countdown.
    g.SetRemainingTime(COleDateTimeSpan(59.6 / 86400.0));
    g.UpdateCountdown();
    EXPECT_EQ(rec.OpsOf(DcOp::Text).back().text, QStringLiteral("  1:00"));
    doc->MatchPhase = 0;
    rec.Clear();
    g.UpdateCountdown();
    EXPECT_TRUE(rec.Ops().empty());
    g.SetRecorder(nullptr);
}

TEST_F(PictureWindow, TheZeroCountdownOfAnEndedPhaseIsDrawnOnce) {
    Clock::Source previous = Clock::SetSource([] { return COleDateTime(2024, 3, 9, 21, 0, 0); });
    SheetHarness s;
    s.createAndBuild();
    s.view->m_Tick.stop();
    g.SetDocument(s.doc.get());
    g.show();
    QApplication::processEvents();
    s.doc->m_pGrafik = &g;
    s.doc->MatchPhase = 2;
    s.doc->m_PhaseEnd = Clock::Now();
    g.SetRecorder(&rec);
    int zeros = 0;
    for (int i = 0; i < 4; ++i) {
        s.view->OnTimer();
        if (i == 2) g.InvalidateAll(), QApplication::processEvents(); // a full repaint in between
        for (const QString& t : rec.Texts())
            zeros += t == QStringLiteral("  0:00");
        rec.Clear();
    }
    EXPECT_EQ(zeros, 1);
    EXPECT_EQ(s.doc->MatchPhase, 0);
    g.SetRecorder(nullptr);
    s.doc->m_pGrafik = nullptr;
    g.SetDocument(doc.get());
    Clock::SetSource(std::move(previous));
}

TEST_F(PictureWindow, SpotlightShowsTheNewShotsOneAfterAnotherWhileTheProgramAnswers) {
    d.Thuisteam = QStringLiteral("Thuis");
    d.ParticipantName[2] = QStringLiteral("Jansen");
    score(2, 7, 95);
    doc->ShownShotCounts[2] = 3;
    g.show();
    QApplication::processEvents();
    g.SetRecorder(&rec);
    rec.Clear();
    const ColorRef shotFill = TheShotPictureSettings.ScreenColours[Schuss];
    const auto shotsDrawn = [&] {
        std::vector<int> x;
        for (const DcOp& op : rec.OpsOf(DcOp::Ellipse))
            if (op.brush.color == shotFill) x.push_back(op.rect.left + op.rect.Width() / 2);
        return x;
    };

    QElapsedTimer clock;
    clock.start();
    g.ShowParticipant(2);
    // The face at once: header, team bar, name, the shot characters of all seven shots, the target,
    // and the first new shot.
    const std::vector<QString> texts = rec.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), QStringLiteral("Jansen")), texts.end());
    EXPECT_EQ(std::count(texts.begin(), texts.end(), QStringLiteral("9")), 7);
    EXPECT_EQ(shotsDrawn().size(), 1u);
    EXPECT_EQ(doc->ShownShotCounts[2], 4);
    EXPECT_TRUE(g.IsShowingShots());
    EXPECT_EQ(barsOf(kRed).size(), 1u);

    // Between the shots the event loop runs: a timer of the program fires, and the counts advance.
    std::vector<int> countsSeen;
    QTimer other;
    QObject::connect(&other, &QTimer::timeout, [&] { countsSeen.push_back(doc->ShownShotCounts[2]); });
    other.start(50);
    while (g.IsShowingShots() && clock.elapsed() < 3000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    other.stop();
    EXPECT_FALSE(g.IsShowingShots());
    EXPECT_GE(clock.elapsed(), 3 * CGrafik::kShotIntervalMs - 20);
    EXPECT_EQ(doc->ShownShotCounts[2], 7);
    EXPECT_GE(countsSeen.size(), 6u);
    EXPECT_EQ(countsSeen.front(), 4);
    // Shots 4 to 7 (x of 100 * index in 1/100 mm), each once, in order.
    const std::vector<int> x = shotsDrawn();
    ASSERT_EQ(x.size(), 4u);
    EXPECT_TRUE(std::is_sorted(x.begin(), x.end()));
    EXPECT_LT(x[0], x[1]);
    EXPECT_EQ(g.SpotlightSlot(), 2);

    // A full repaint returns to the duel overview.
    g.InvalidateAll();
    EXPECT_EQ(g.SpotlightSlot(), -1);
    g.SetRecorder(nullptr);
}

TEST_F(PictureWindow, SpotlightLinesShowCompleteSeriesAndTheTotal) {
    d.Schusszahl = 15;
    score(100, 13, 97);
    doc->ShownShotCounts[100] = 12;
    g.SetRecorder(&rec);
    g.ShowParticipant(100);
    const std::vector<QString> texts = rec.Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), QStringLiteral("9")), 10); // one line of ten
    EXPECT_NE(std::find(texts.begin(), texts.end(), QStringLiteral("90")), texts.end());   // its sum
    EXPECT_NE(std::find(texts.begin(), texts.end(), QStringLiteral("117")), texts.end());  // all 13
    EXPECT_EQ(barsOf(kGreen).size(), 1u);
    g.SetRecorder(nullptr);
}

TEST(PictureWindowKeys, PhaseKeysReachTheDocumentAndEscClosesTheWindow) {
    InstallFontSubstitutes();
    const COleDateTime now(2024, 3, 9, 20, 0, 0);
    Clock::Source previous = Clock::SetSource([now] { return now; });
    SheetHarness s;
    s.createAndBuild();
    s.data->ZeitVorkampf = 5;
    s.data->ZeitProbe = 10;
    s.data->ZeitWettkampf = 60;
    CGrafik* g = CGrafik::CreateFor(s.doc.get());
    s.doc->m_pGrafik = g;
    const struct Step {
        Qt::Key key;
        int phase;
        int minutes; // until the phase end
    } steps[] = {{Qt::Key_F2, 1, 5}, {Qt::Key_F3, 1, 10}, {Qt::Key_F4, 2, 60}, {Qt::Key_F5, 0, 60}};
    for (const Step& step : steps) {
        QTest::keyClick(g, step.key);
        EXPECT_EQ(s.doc->MatchPhase, step.phase) << step.key;
        EXPECT_EQ(s.doc->m_PhaseEnd, now + COleDateTimeSpan(0, 0, step.minutes, 0)) << step.key;
    }
    QPointer<CGrafik> alive(g);
    QTest::keyClick(g, Qt::Key_Escape);
    EXPECT_EQ(s.doc->m_pGrafik, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    Clock::SetSource(std::move(previous));
}

// Three evenings on the projector: the window is made full screen with a double click and closed
// so. The offscreen platform draws a frame of its own out of full screen and none in it; the window
// comes back each time with its frame where it was, and stores that corner.
TEST(PictureWindowPlace, ClosedFullScreenItComesBackWhereItWas) {
    InstallFontSubstitutes();
    SheetHarness s;
    s.createAndBuild();
    QPoint corner;
    for (int evening = 0; evening < 3; ++evening) {
        SCOPED_TRACE(evening);
        CGrafik* g = CGrafik::CreateFor(s.doc.get());
        ASSERT_NE(g, nullptr);
        s.doc->m_pGrafik = g;
        if (evening == 0) g->move(66, 100);
        ASSERT_TRUE(QTest::qWaitFor([&] { return g->frameGeometry() != g->geometry(); }, 2000));
        if (evening == 0) corner = g->frameGeometry().topLeft();
        EXPECT_EQ(g->frameGeometry().topLeft(), corner);
        QTest::mouseDClick(g, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return g->isFullScreen() && g->frameGeometry() == g->geometry(); }, 2000));
        g->Close();
        EXPECT_EQ(s.doc->m_pGrafik, nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Profile::GetProfileInt(QStringLiteral("GrafikPosition"), QStringLiteral("Left"), -1), corner.x());
        EXPECT_EQ(Profile::GetProfileInt(QStringLiteral("GrafikPosition"), QStringLiteral("Top"), -1), corner.y());
    }
}

TEST_F(PictureWindow, ARecordFromAFileWithNoShotsOrMoreShootersPaintsWithoutABarScale) {
    // A file may bring 0 shots per shooter (no bar scale) or more than five pairings (the first five).
    d.Schusszahl = 0;
    d.LinkerRand = 0;
    d.Anzahl = 100;
    score(0, 3, 100);
    score(104, 3, 100);
    paint();
    EXPECT_EQ(barsOf(kRed).size(), 1u); // the team line's
    EXPECT_FALSE(textsIn(g.m_rcRows[9]).empty());
    g.ShowParticipant(0);
    rec.Clear();
    g.OnPaint(rec);
    EXPECT_FALSE(rec.Ops().empty());
    // A window shrunk to nothing lays out and paints nothing.
    g.resize(0, 0);
    g.CalcLayout();
    g.CreateFonts();
    paint();
}

// The left side comes from the file: at the ends of the int range the scale still runs from it to
// the full total, and a total far beyond the scale stops at the window's edge.
TEST_F(PictureWindow, BarsForALeftSideAtTheEndsOfTheIntRange) {
    d.Anzahl = 2;
    d.Schusszahl = 20;
    const int X = (96 * kW) / 100;
    for (const int left : {INT_MIN, INT_MIN + 1, -1, 0, 199, INT_MAX}) {
        SCOPED_TRACE(left);
        d.LinkerRand = left;
        score(0, 10, 100); // projected 200: the full scale
        score(1, 4, 100);
        d.Results[1].m_nTotal = INT_MAX; // far beyond the scale
        paint();
        const std::vector<DcRect> home = barsOf(kRed);
        ASSERT_GE(home.size(), 3u);
        EXPECT_EQ(home[1], (DcRect{1, g.m_rcRows[0].top + 2, 1 + X, g.m_rcRows[0].bottom - 2}));
        EXPECT_EQ(home[2].right, g.m_rcClient.right);
    }
}

TEST_F(PictureWindow, TheSpotlightTargetFromItsLayerGivesThePixelsOfDrawingItAnew) {
    d.Thuisteam = QStringLiteral("SV Łódź Gżegżółka Ünlü Çağrı İstanbul 1");
    d.ParticipantName[2] = QStringLiteral("Zbigniew Gżegżółka-Wąsowicz Ünlüoğlu Çakır");
    score(2, 10, 97);
    CGrafik direct;
    direct.SetTargetLayer(false);
    direct.SetDocument(doc.get());
    auto same = [&](const char* step) {
        QImage a(g.size(), QImage::Format_RGB32), b(direct.size(), QImage::Format_RGB32);
        for (auto [w, img] : {std::pair{&g, &a}, std::pair{&direct, &b}}) {
            doc->ShownShotCounts[2] = 0;
            w->CalcLayout();
            w->CreateFonts();
            w->ShowParticipant(2);
            QPainter p(img);
            QPainterDeviceContext dc(p);
            w->OnPaint(dc);
            w->InvalidateAll();
        }
        QRect diff;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y)) diff |= QRect(x, y, 1, 1);
        EXPECT_TRUE(diff.isEmpty()) << step << ": pixels differ in " << diff.x() << "," << diff.y() << " "
                                    << diff.width() << "x" << diff.height();
    };
    direct.resize(kW, kH);
    same("first spotlight");
    same("from the layer");
    d.Results[2].m_Shots[0].m_wTargetType = 3;
    same("another target type");
    TheShotPictureSettings.ScreenColours[ScheibeSchwarz] = 0x204080;
    TheShotPictureSettings.BisRing = 4;
    same("new colours and reach");
    // Shown and resized: the layer of the new size is drawn on a worker before the paint takes it.
    g.show();
    direct.show();
    g.resize(900, 500);
    direct.resize(900, 500);
    same("drawn ahead after a resize");
    direct.SetDocument(nullptr);
}

namespace {

bool LayerSettled(const CGrafik& g) {
    const bool settled = QTest::qWaitFor([&] { return !g.TargetLayerBusy(); }, 5000);
    QApplication::processEvents();
    return settled;
}

} // namespace

// A change of the settings (with the call the settings dialog's OK makes) or of the size while the
// spotlight's target layer cannot be drawn yet: the spotlight on the screen comes at once on the last
// layer, and its own target follows once the layer is there. A grab gets it at once.
TEST_F(PictureWindow, AChangeNeverMakesTheSpotlightOnTheScreenWaitAndItsOwnTargetFollows) {
    d.Thuisteam = QStringLiteral("SV Łódź Gżegżółka Ünlü Çağrı İstanbul 1");
    d.ParticipantName[2] = QStringLiteral("Zbigniew Gżegżółka-Wąsowicz Ünlüoğlu Çakır");
    score(2, 10, 97);
    g.show();
    ASSERT_TRUE(LayerSettled(g));
    // The face as any image gets it: with its own target layer.
    auto face = [&] {
        QImage image(g.size(), QImage::Format_RGB32);
        QPainter p(&image);
        QPainterDeviceContext dc(p);
        g.OnPaint(dc);
        return image;
    };
    auto spotlight = [&] {
        doc->ShownShotCounts[2] = 10; // the shots stand there, none is to appear
        g.ShowParticipant(2);
        g.repaint();
    };
    spotlight();
    ASSERT_TRUE(LayerSettled(g));
    const QImage before = face();
    ASSERT_EQ(g.Buffer(), before);

    struct Change {
        const char* name;
        std::function<void()> make;
        QSize size;
    };
    const Change changes[] = {
        {"settings",
         [&] {
             TheShotPictureSettings.ScreenColours[ScheibeSchwarz] = 0x204080;
             g.PrepareSpotlightTarget();
             spotlight();
         },
         QSize(kW, kH)},
        {"size", [&] { g.resize(900, 500); g.repaint(); }, QSize(900, 500)},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        const QImage shown = g.Buffer();
        {
            HeldLayerWorker held;
            QElapsedTimer clock;
            clock.start();
            c.make();
            EXPECT_LT(clock.elapsed(), 2000) << "the spotlight waited for its target";
            EXPECT_TRUE(g.TargetLayerBusy());
            ASSERT_EQ(g.Buffer().size(), c.size);
            if (c.size == shown.size()) {
                EXPECT_EQ(g.Buffer(), shown) << "the last layer, as it was";
            }
        }
        ASSERT_TRUE(LayerSettled(g));
        EXPECT_TRUE(QTest::qWaitFor([&] { return g.Buffer() == face(); }, 5000));
        if (c.size == before.size()) {
            EXPECT_NE(g.Buffer(), before) << "the new colours";
        }
        EXPECT_EQ(g.SpotlightSlot(), 2);
    }

    {
        HeldLayerWorker held;
        TheShotPictureSettings.ScreenColours[ScheibeSchwarz] = 0x802040;
        g.PrepareSpotlightTarget();
        spotlight(); // on the last layer
        held.Release();
        EXPECT_EQ(g.grab().toImage().convertToFormat(QImage::Format_RGB32), face());
    }
    ASSERT_TRUE(LayerSettled(g));
}

// Windows deleted while their spotlight's target layer is being drawn, or with its completion still on
// its way.
TEST_F(PictureWindow, AWindowGoneWhileItsSpotlightTargetIsDrawnLeavesNothingBehind) {
    for (int width : {640, 800, 960, 1120}) {
        auto* w = new CGrafik;
        w->SetDocument(doc.get());
        w->resize(width, width * 9 / 16);
        w->show();
        TheShotPictureSettings.ScreenColours[ScheibeSchwarz] ^= 0x010101;
        w->PrepareSpotlightTarget();
        w->SetDocument(nullptr);
        if (width % 320 == 0)
            delete w;
        else
            w->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    QTest::qWait(50);
}
