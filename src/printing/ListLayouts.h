#pragma once

// The list layouts of the printed match sheet, each one page: "Competitie kort" (the short list),
// "Competitie lang" (the long list, with detail lines and the team leaders' signatures) and
// "Competitie 40" (a form with a header grid and a three-line block per shooter).
//
// Each draws the whole match from the top of the page's inner rectangle (the page less a tenth of
// its width on every side) and the footer from its bottom. Nothing is paginated: what does not fit
// runs past the footer and is clipped by the device. The caller takes the sheet's unsaved edits into
// the record first.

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
};

// Each leaves the device context with a left alignment and the font it had.
void PrintCompetitieKort(DeviceContext& dc, const DcRect& page, const ListLayoutInput& in);
void PrintCompetitieLang(DeviceContext& dc, const DcRect& page, const ListLayoutInput& in);
void PrintCompetitie40(DeviceContext& dc, const DcRect& page, const ListLayoutInput& in);

// The team points texts of the team lines: "(n)" of the points for the team with more duel wins and
// "(0)" for the other, "(-)" on both when the wins are equal or team points are off.
struct TeamPointsTexts {
    QString home;
    QString visitor;
};
TeamPointsTexts MakeTeamPointsTexts(const CZudData& data, int homeWins, int visitorWins);
