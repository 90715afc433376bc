/*
 * Checks how a command id travels along a route, an ordered list of targets. Running a command
 * stops at the first target that handles it. Updating its state stops at the first rule found, and
 * enabling falls back on whether a target handles the id.
 */
#include "platform/CmdTarget.h"

#include <gtest/gtest.h>

namespace {

class Target : public CCmdTarget {
public:
    std::vector<unsigned> ran;
    void handle(unsigned id) {
        MapCommand(id, [this, id] { ran.push_back(id); });
    }
    void handleRange(unsigned a, unsigned b) {
        MapCommandRange(a, b, [this](unsigned id) { ran.push_back(id); });
    }
    void update(unsigned id, bool enable) {
        MapUpdate(id, [enable](CCmdUI& ui) { ui.Enable(enable); });
    }
    void checkOnly(unsigned id) {
        MapUpdate(id, [](CCmdUI& ui) { ui.SetCheck(1); });
    }
};

} // namespace

TEST(CommandRoute, FirstTargetThatHandlesTheCommandRunsIt) {
    Target view, doc, frame;
    doc.handle(10);
    frame.handle(10);
    frame.handleRange(20, 29);
    // The null entry must be skipped, and the view, which handles nothing, passed over. Id 25 lies
    // inside the frame's range; 30 is just past its end.
    const CmdRoute route{&view, nullptr, &doc, &frame};
    EXPECT_TRUE(RouteCommand(route, 10));
    EXPECT_TRUE(RouteCommand(route, 25));
    EXPECT_FALSE(RouteCommand(route, 30));
    EXPECT_EQ(doc.ran, std::vector<unsigned>{10});
    EXPECT_EQ(frame.ran, std::vector<unsigned>{25});
}

TEST(CommandRoute, UpdateRulesAndAutomaticEnabling) {
    Target view, doc, app;
    app.handle(1);
    app.handle(2);
    app.handle(3);
    doc.update(1, false); // the document's rule wins over the handler further down
    view.update(2, true);
    doc.update(2, false); // never reached: the view's rule came first
    doc.checkOnly(3);     // checks but leaves enabling to the route
    doc.checkOnly(4);
    const CmdRoute route{&view, &doc, &app};
    struct Case {
        unsigned id;
        bool enabled;
        // Ids 3 and 4 differ only in having a handler: both get the check mark, but only 3 is
        // enabled. Id 5 has neither rule nor handler and ends up disabled.
        int check;
    } cases[] = {{1, false, 0}, {2, true, 0}, {3, true, 1}, {4, false, 1}, {5, false, 0}};
    for (const Case& c : cases) {
        CCmdUI ui(c.id);
        RouteUpdate(route, ui);
        EXPECT_EQ(ui.IsEnabled(), c.enabled) << c.id;
        EXPECT_EQ(ui.GetCheck(), c.check) << c.id;
    }
}
