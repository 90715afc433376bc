// The list layouts with more pairings than a page holds, on the recording layer: they go on over
// further pages, each with the heading and the footer, and nothing stands on the footer or off the
// page.
#include "ListPageProbe.h"

#include <map>

namespace {

struct ListPages : ListPageProbe, ::testing::Test {
    struct Layout {
        const char* name;
        ListPageProbe::Layout draw;
        int form; // 0 kort, 1 lang, 2 Competitie 40
        const char* title;
    };
    int pagesOf(const Layout& l, const CZudData& d) {
        const ListLayoutInput in{&d, 0, 0, "www.quor.nl"};
        const DcRect page{0, 0, 4800, 6600};
        return l.form == 2 ? Competitie40Pages(dc, page, in) : CompetitieListPages(dc, page, in, l.form == 1);
    }
    void printPage(const Layout& l, const CZudData& d, int page) {
        dc.Clear();
        ListLayoutInput in{&d, 3, 2, "www.quor.nl"};
        in.page = page;
        l.draw(dc, DcRect{0, 0, 4800, 6600}, in);
    }
};

const ListPages::Layout kLayouts[] = {
    {"Competitie kort", PrintCompetitieKort, 0, "Hoofdklasse Poule A Luchtgeweer staand"},
    {"Competitie lang", PrintCompetitieLang, 1, "Hoofdklasse Poule A Luchtgeweer staand"},
    {"Competitie 40", PrintCompetitie40, 2, "Competitie"},
};

// Thirty pairings with every detail line and a tie now and then: every shooter once over the pages,
// each page headed and footed, its rows above the footer's line, every team's rows under their
// team's line, the team leaders' block on the last page.
TEST_F(ListPages, ThirtyPairingsGoOnOverFurtherPagesWithHeadingAndFooterOnEach) {
    auto d = FullListMatch(30);
    for (int j = 0; j < 30; ++j) {
        d->ParticipantName[j] = QStringLiteral("Thuis %1").arg(j + 1);
        d->ParticipantName[100 + j] = QStringLiteral("Gast %1").arg(j + 1);
    }
    // Thirty pairings take the small body font of a big match, a hundredth of the inner height.
    const Metrics b = metricsOf(-(H / 100));
    const int footerLineY = Bt - 2 * b.h - 3;
    for (const Layout& l : kLayouts) {
        SCOPED_TRACE(l.name);
        const int pages = pagesOf(l, *d);
        EXPECT_GE(pages, 2);
        ASSERT_LE(pages, 10);
        std::map<QString, int> seen; // shooter -> times printed
        int leaders = 0;
        for (int p = 1; p <= pages; ++p) {
            SCOPED_TRACE(p);
            printPage(l, *d, p);
            EXPECT_EQ(texts(l.title).size(), 1u) << "heading";
            EXPECT_EQ(texts(QStringLiteral("Pagina %1 van %2").arg(p).arg(pages)).size(), 1u);
            EXPECT_EQ(texts("www.quor.nl").size(), 1u);
            bool footerLine = false;
            int firstHome = 1 << 30, firstVisitor = 1 << 30;
            for (const DcOp& op : dc.Ops()) {
                if (op.kind == DcOp::Line) {
                    const bool isFooter = op.points[0].y == footerLineY && op.points[1].y == footerLineY;
                    footerLine |= isFooter && op.points[0].x == L && op.points[1].x == Rt;
                    for (const DcPoint& pt : op.points) {
                        EXPECT_TRUE(pt.x >= 0 && pt.x <= 4800 && pt.y >= 0 && pt.y <= 6600) << "line off the page";
                        if (!isFooter) EXPECT_LT(pt.y, footerLineY) << "line on the footer";
                    }
                }
                if (op.kind != DcOp::Text) continue;
                const int bottom = op.textTopLeft.y() + metricsOf(op.font.height, op.font.weight).h;
                EXPECT_GE(op.textTopLeft.x(), 0) << op.text.toStdString();
                EXPECT_LE(op.textTopLeft.x(), 4800) << op.text.toStdString();
                if (op.at.y != Bt - b.h) EXPECT_LE(bottom, footerLineY) << op.text.toStdString() << " on the footer";
                if (op.text.startsWith("Thuis ") || op.text.startsWith("Gast ")) {
                    ++seen[op.text];
                    int& first = op.text.startsWith("Thuis ") ? firstHome : firstVisitor;
                    first = std::min(first, op.at.y);
                }
                leaders += op.text == "Teamleider:";
            }
            EXPECT_TRUE(footerLine);
            // A team's rows stand under its team line, on every page they are on.
            const auto teamY = [&](const char* team) { return text(team) ? text(team)->at.y : 1 << 30; };
            if (firstHome < 1 << 30) EXPECT_LT(teamY("SV De Schutters Zwolle 1"), firstHome);
            if (firstVisitor < 1 << 30) EXPECT_LT(teamY("Willem Tell Kampen 2"), firstVisitor);
            if (p == pages && l.form != 0) { // the short list has no team leaders' block
                EXPECT_EQ(texts("Teamleider:").size(), 1u);
                EXPECT_EQ(texts("Thuisteam").size(), 1u);
                EXPECT_EQ(texts("Bezoekers").size(), 1u);
            }
        }
        EXPECT_EQ(seen.size(), 60u);
        for (const auto& [name, times] : seen)
            EXPECT_EQ(times, 1) << name.toStdString();
        EXPECT_EQ(leaders, l.form != 0 ? 1 : 0);
    }
}

// A match that fits a page keeps to one page, without a page number.
TEST_F(ListPages, AMatchThatFitsTakesOnePageWithoutAPageNumber) {
    const auto d = FullListMatch(5);
    for (const Layout& l : kLayouts) {
        SCOPED_TRACE(l.name);
        EXPECT_EQ(pagesOf(l, *d), 1);
        printPage(l, *d, 1);
        for (const DcOp& op : dc.OpsOf(DcOp::Text))
            EXPECT_FALSE(op.text.startsWith("Pagina")) << op.text.toStdString();
    }
}

} // namespace
