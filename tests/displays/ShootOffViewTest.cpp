/*
 * Checks how the CGrafik view draws a shoot-off, by painting it into a recording device context
 * and looking through the drawing operations. The fixture joins one document to the view and to an
 * open dialog, with a tie prepared in pairing 2. A test hands the dialog a transferred shot, which
 * decides its picture field, and then paints; without a transfer the view falls back to the duel
 * overview. The look-ups read the recorder, so they need a paint first.
 */
#include "competition/CAwg.h"
#include "competition/CZudDoc.h"
#include "competition/CompetitionSamples.h"
#include "competition/ShotPictureSettings.h"
#include "displays/CGrafik.h"
#include "fixtures/ScriptedDialogs.h"
#include "matchsheet/CStechen.h"
#include "platform/FontSubstitutes.h"
#include "platform/RecordingDeviceContext.h"

#include <gtest/gtest.h>

namespace {

// Shared by the view and the recorder, so that recorded coordinates are those of the view's
// layout.
constexpr int kW = 1000, kH = 600;

// The open shoot-off dialog with its working shots, as the picture window reads it.
class OpenShootOff : public CStechen {
public:
    void open() { OnInitDialog(); }
};

struct ShootOffView : ::testing::Test {
    fixtures::ScriptedDialogs dialogs;
    // The order of these members matters: d refers into doc, and since destruction runs backwards
    // the dialog and the view go before the document.
    std::unique_ptr<CZudDoc> doc = std::make_unique<CZudDoc>();
    CZudData& d = doc->m_Data;
    CGrafik g;
    OpenShootOff dlg;
    RecordingDeviceContext rec{kW, kH};
    CSchuss visitorShot = samples::measuredShot(97, 150, -220, 2600, 22);

    ShootOffView() {
        InstallFontSubstitutes();
        d.Anzahl = 3;
        d.Thuisteam = QStringLiteral("SV Nijmegen");
        d.Bezoekers = QStringLiteral("SC Kleve");
        // Home shooters sit at index i and their visiting opponents at 100 + i, so 2 and 102 form
        // pairing 2.
        d.ParticipantNumber[2] = QStringLiteral("12");
        d.ParticipantName[2] = QStringLiteral("Jansen, Pieter");
        d.ParticipantNumber[102] = QStringLiteral("22");
        d.ParticipantName[102] = QStringLiteral("Müller, Jürgen");
        d.Results[0].m_nTotal = 10; // only pairing 2 (and 1, both empty) tied
        // Three equal whole-ring shots each; the home fourth typed by hand.
        for (int k = 0; k < 3; ++k) {
            d.Results[2].m_ShootOff[k].SetValue(90);
            d.Results[102].m_ShootOff[k].SetValue(90);
        }
        d.Results[2].m_ShootOff[3].SetValue(95);
        g.SetDocument(doc.get());
        g.resize(kW, kH);
        g.CalcLayout();
        g.CreateFonts();
        doc->m_pGrafik = &g;
        dlg.SetDocument(doc.get());
        dlg.open();
    }
    // Both links are cut before the members are destroyed, so the document never holds a pointer
    // to a view that is gone.
    ~ShootOffView() override {
        doc->m_pGrafik = nullptr;
        g.SetDocument(nullptr);
    }
    // The transfer finds the visitor by number: 22 is the participant number of slot 102. It
    // carries one shot, worth 9.7 against the home shooter's 9.5.
    void deliverVisitorFourth() {
        CAwg awg;
        awg.m_nNr = 22;
        awg.m_wAnzahl = 1;
        awg.m_Schuss[0] = visitorShot;
        dlg.ReceiveTransfer(awg); // the first free shot of slot 102 is its fourth: field 513
    }
    // Clearing first keeps operations of an earlier paint out of the look-ups.
    std::vector<DcOp> paint() {
        rec.Clear();
        g.OnPaint(rec);
        return rec.Ops();
    }
    // The shots drawn: ellipses in the shot colours.
    std::vector<DcRect> shots() const {
        std::vector<DcRect> r;
        for (const DcOp& op : rec.OpsOf(DcOp::Ellipse))
            if (op.brush.color == TheShotPictureSettings.ScreenColours[Schuss] &&
                op.pen.color == TheShotPictureSettings.ScreenColours[SchussRand])
                r.push_back(op.rect);
        return r;
    }
    // Gives the first match in drawing order, or null when the text was not drawn. The pointer
    // leads into the recorder's list, so use it before the next paint.
    const DcOp* text(const QString& t) const {
        for (const DcOp& op : rec.Ops())
            if (op.kind == DcOp::Text && op.text == t) return &op;
        return nullptr;
    }
};

TEST_F(ShootOffView, PictureFieldShowsBothShootersOfItsPairing) {
    deliverVisitorFourth();
    ASSERT_EQ(dlg.PictureField(), 513);
    paint();
    const DcRect& C = g.m_rcClient;
    const int xc = C.left + C.Width() / 2;
    const int c = g.m_nLargeCharWidth;
    const int ty = g.m_rcFooter.top - g.m_nLargeLineHeight - 2;

    // Visitor 9.7 right of the middle: whole rings right-aligned, the tenth in black (shot 4).
    const DcOp* rings = text(QStringLiteral("9"));
    ASSERT_NE(rings, nullptr);
    const DcOp* tenth = text(QStringLiteral(".7"));
    ASSERT_NE(tenth, nullptr);
    // Both halves place the tenth three character widths before their right edge, plus one. With a
    // client area from 0 to 1000 and a width of 20, that is 941 here and 441 for home.
    EXPECT_EQ(tenth->at, (DcPoint{C.left + C.Width() - 3 * c + 1, ty}));
    EXPECT_EQ(tenth->textColor, 0x000000u);
    // Home 9.5, typed by hand, left of the middle.
    const DcOp* homeTenth = text(QStringLiteral(".5"));
    ASSERT_NE(homeTenth, nullptr);
    EXPECT_EQ(homeTenth->at, (DcPoint{xc - 3 * c + 1, ty}));

    // Numbers and names of pairing 2 along the bottom.
    ASSERT_NE(text(QStringLiteral("Müller, Jürgen")), nullptr);
    EXPECT_EQ(text(QStringLiteral("Müller, Jürgen"))->at, (DcPoint{xc + 2 + (6 * C.Width()) / 100, ty}));
    EXPECT_EQ(text(QStringLiteral("12"))->at, (DcPoint{C.left + (3 * C.Width()) / 100, ty}));

    // Only the machine's shot lands on a target, on the visitor's side.
    const std::vector<DcRect> s = shots();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_GT(s[0].left, xc);

    // 9.7 beats 9.5 on tenths: the visitor's square has its green disc, the home square none.
    const int lh = g.m_nLargeLineHeight;
    // The second row of the header. With a line height of 40 it starts 60 below the header's top,
    // and the home disc, inset by 4, spans 5 to 37 from the left edge.
    const int y2 = g.m_rcHeader.top + lh / 4 + lh + lh / 4;
    const DcRect homeDisc{C.left + 1 + 4, y2 + 4, C.left + 1 + lh - 4, y2 + lh - 4};
    const DcRect visitorDisc{C.right - 1 - lh + 4, y2 + 4, C.right - 1 - 4, y2 + lh - 4};
    bool green = false, red = false;
    for (const DcOp& op : rec.OpsOf(DcOp::Ellipse)) {
        green = green || (op.rect == visitorDisc && op.brush.color == Rgb(0, 255, 0));
        // The colour is left out here, so a disc of any colour in the home square fails the test.
        red = red || op.rect == homeDisc;
    }
    EXPECT_TRUE(green);
    EXPECT_FALSE(red);
}

TEST_F(ShootOffView, AWideNumberEndsBeforeTheNameInsideThePanel) {
    d.ParticipantNumber[2] = QStringLiteral("99999999");
    deliverVisitorFourth();
    paint();
    const DcOp* number = text(QStringLiteral("99999999"));
    const DcOp* name = text(QStringLiteral("Jansen, Pieter"));
    ASSERT_NE(number, nullptr);
    ASSERT_NE(name, nullptr);
    // The extent is measured in the selected font, so the font the number was drawn with has to be
    // selected first.
    rec.SelectObject(number->font);
    const int width = rec.GetTextExtent(number->text).cx;
    EXPECT_GT(number->textTopLeft.x(), g.m_rcClient.left);
    EXPECT_LE(number->textTopLeft.x() + width, name->at.x);
}

TEST_F(ShootOffView, WholeRingShotsShowTheirTenthInGrey) {
    CSchuss m = samples::measuredShot(104, 10, 10, 300, 22);
    d.Results[102].m_ShootOff[0] = CSchuss(); // its first shot free again
    // The fixture's dialog was opened while this shot was still taken, so a second one is opened
    // on the changed data.
    OpenShootOff other;
    other.SetDocument(doc.get());
    other.open();
    CAwg awg;
    awg.m_nNr = 22;
    awg.m_wAnzahl = 1;
    awg.m_Schuss[0] = m;
    other.ReceiveTransfer(awg);
    ASSERT_EQ(other.PictureField(), 510);
    paint();
    const DcOp* tenth = text(QStringLiteral(".4"));
    ASSERT_NE(tenth, nullptr);
    // A first shot of 10.4 counts as 10, hence the grey tenth; in the fourth shot the tenth counts
    // and is black.
    EXPECT_EQ(tenth->textColor, 0x808080u);
    EXPECT_EQ(text(QStringLiteral("10"))->textColor, 0x000000u);
}

TEST_F(ShootOffView, WithoutAPictureFieldTheDuelOverviewShows) {
    ASSERT_EQ(dlg.PictureField(), -1);
    EXPECT_FALSE(g.DrawShootOff(rec));
    paint();
    // In the overview the name stands higher than the bottom line where the shoot-off picture puts
    // it.
    EXPECT_EQ(text(QStringLiteral("Müller, Jürgen"))->at.y < g.m_rcFooter.top - g.m_nLargeLineHeight - 2, true);
    EXPECT_TRUE(shots().empty());
}

} // namespace
