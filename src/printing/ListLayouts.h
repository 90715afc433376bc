#pragma once

// The list layouts of the printed match sheet: "Competitie kort" (the short list), "Competitie lang"
// (the long list, with detail lines and the team leaders' signatures) and "Competitie 40" (a form
// with a header grid and a three-line block per shooter).
//
// Each draws the match from the top of the page's inner rectangle (the page less a tenth of its
// width on every side) down to half a line above the footer at its bottom. A match that does not
// fit is drawn smaller, but never with a body font below a hundredth of the inner height; what
// still does not fit goes on over further pages, each with the heading and the footer, a team's
// line again above its rows that go on, and the page number in the footer. The caller takes the
// sheet's unsaved edits into the record first.

#include "platform/DeviceContext.h"

#include <QString>

class CZudData;

struct ListLayoutInput {
    const CZudData* data = nullptr;
    // The match sheet's duel wins as it last computed them.
    int homeWins = 0;
    int visitorWins = 0;
    // The web address of the footer.
    QString webAddress;
    // The page to draw, from 1.
    int page = 1;
};

// Each leaves the device context with a left alignment and the font it had.
void PrintCompetitieKort(DeviceContext& dc, const DcRect& page, const ListLayoutInput& in);
void PrintCompetitieLang(DeviceContext& dc, const DcRect& page, const ListLayoutInput& in);
void PrintCompetitie40(DeviceContext& dc, const DcRect& page, const ListLayoutInput& in);
// How many pages the layout takes on the device and page.
int CompetitieListPages(DeviceContext& dc, const DcRect& page, const ListLayoutInput& in, bool longList);
int Competitie40Pages(DeviceContext& dc, const DcRect& page, const ListLayoutInput& in);

// The team points texts of the team lines: "(n)" of the points for the team with more duel wins and
// "(0)" for the other, "(-)" on both when the wins are equal or team points are off.
struct TeamPointsTexts {
    QString home;
    QString visitor;
};
TeamPointsTexts MakeTeamPointsTexts(const CZudData& data, int homeWins, int visitorWins);
