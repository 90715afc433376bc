#include "ZudDocFixture.h"
#include "fixtures/ShootOffStandIn.h"
#include "competition/CAwg.h"
#include "competition/CZudDoc.h"
#include "competition/DocumentWindows.h"
#include "competition/TransferRouting.h"
#include "fixtures/ShotBuilders.h"

#include <gtest/gtest.h>
#include <vector>

using zuddoc::DocFixture;

namespace {

CAwg transfer(int number, std::initializer_list<int> values) {
    return fixtures::Transfer(number, values);
}

// The open score dialog as the routing sees it.
class FakeScoreDialog : public IScoreDialog {
public:
    int slot = 0;
    CErgebnis grid;
    std::vector<int> added; // values given to AddShot
    int copiedOut = 0, copiedIn = 0;

    void OnCancel() override {}
    int GetSlot() const override { return slot; }
    void GridToResult(CErgebnis& result) const override {
        result.AssignKeepingCount(grid);
        ++const_cast<FakeScoreDialog*>(this)->copiedOut;
    }
    void ResultToGrid(const CErgebnis& result) override {
        grid.AssignKeepingCount(result);
        ++copiedIn;
    }
    int room = 140; // shots the grid still takes
    bool AddShot(const CSchuss& shot) override {
        if (room == 0) return false;
        --room;
        added.push_back(shot.m_wValue);
        return true;
    }
};

struct Routing : DocFixture {
    CZudDoc* docs[2] = {};
    void SetUp() override {
        for (CZudDoc*& d : docs) {
            d = newDoc();
            ASSERT_NE(d, nullptr);
            d->m_Data.ParticipantNumber[3] = QStringLiteral("17");
            d->m_Data.ParticipantNumber[104] = QStringLiteral("0");
        }
        ASSERT_EQ(g_OpenDocs[0], docs[0]);
        ASSERT_EQ(g_OpenDocs[1], docs[1]);
    }
    void TearDown() override {
        g_pErgDialog = nullptr;
        g_pErgDialogDoc = nullptr;
    }
    CZudDoc* doc(int i) const { return docs[i]; }
    int scored(int docSlot, int slot) { return doc(docSlot)->m_Data.Results[slot].CountScored(); }
};


} // namespace

TEST_F(Routing, OnlyTheLowerSlotOfTwoThatKnowTheNumberTakesIt) {
    CAwg awg = transfer(17, {100, 95, 87});
    EXPECT_EQ(RouteTransfer(awg), TransferOutcome::Filed);
    EXPECT_EQ(scored(0, 3), 3);
    EXPECT_EQ(doc(0)->m_Data.Results[3].GetShot(1).m_wValue, 95);
    EXPECT_EQ(scored(1, 3), 0);
    EXPECT_EQ(awg.m_wAnzahl, 0);
}

TEST_F(Routing, NobodyTakesItAndThereIsNoScoreDialog) {
    for (int number : {99, 0}) { // 0 skips the documents, though slot 104 reads as 0
        SCOPED_TRACE(number);
        CAwg awg = transfer(number, {100});
        EXPECT_EQ(RouteTransfer(awg), TransferOutcome::NoPlace);
        EXPECT_EQ(scored(0, 104) + scored(1, 104) + scored(0, 3) + scored(1, 3), 0);
    }
    CAwg empty = transfer(17, {});
    EXPECT_EQ(RouteTransfer(empty), TransferOutcome::Filed); // no shots, nothing to say
}

TEST_F(Routing, ScoreDialogKeepsTypedShotsOrTakesTheUnclaimedOnes) {
    FakeScoreDialog dlg;
    g_pErgDialog = &dlg;
    g_pErgDialogDoc = doc(0);

    // Unknown participant: the shots go into the dialog's grid.
    CAwg unknown = transfer(55, {91, 92});
    EXPECT_EQ(RouteTransfer(unknown), TransferOutcome::Filed);
    EXPECT_EQ(dlg.added, std::vector<int>({91, 92}));

    // The participant the dialog edits: its unsaved shot stays, the new ones follow it.
    dlg.added.clear();
    dlg.slot = 3;
    dlg.grid.AssignKeepingCount(doc(0)->m_Data.Results[3]);
    CSchuss typed;
    typed.SetValue(77);
    dlg.grid.SetShot(0, typed);
    dlg.grid.Recompute();
    CAwg known = transfer(17, {100, 99});
    RouteTransfer(known);
    EXPECT_EQ(dlg.copiedOut, 1);
    EXPECT_EQ(dlg.copiedIn, 1);
    EXPECT_EQ(dlg.grid.CountScored(), 3);
    EXPECT_EQ(dlg.grid.GetShot(0).m_wValue, 77);
    EXPECT_EQ(dlg.grid.GetShot(2).m_wValue, 99);
    EXPECT_TRUE(dlg.added.empty()); // taken by the document, not added twice

    // The dialog edits another document's slot: no copies, the lower slot's document takes it.
    g_pErgDialogDoc = doc(1);
    CAwg other = transfer(17, {80});
    RouteTransfer(other);
    EXPECT_EQ(dlg.copiedOut, 1);
    EXPECT_EQ(scored(0, 3), 4);
}

TEST_F(Routing, ARefusedTransferIsTriedTenTimesThenDropped) {
    fixtures::ShootOffStandIn shootOff;
    shootOff.refuses = true;
    doc(0)->m_pStechen = &shootOff;
    std::vector<int> waits;
    const auto previous = SetTransferRetryWait([&](int ms) { waits.push_back(ms); });
    CAwg awg = transfer(17, {100});
    EXPECT_EQ(RouteTransfer(awg), TransferOutcome::Filed);
    SetTransferRetryWait(previous);
    doc(0)->m_pStechen = nullptr;
    EXPECT_EQ(shootOff.tries, 10);
    EXPECT_EQ(waits, std::vector<int>(10, 1000));
    EXPECT_EQ(scored(1, 3), 0); // the later document sees nothing
}

TEST_F(Routing, AFullScoreDialogTakesNoMoreShots) {
    FakeScoreDialog dlg;
    g_pErgDialog = &dlg;
    g_pErgDialogDoc = doc(0);
    dlg.room = 1;
    CAwg awg = transfer(55, {91, 92, 93});
    EXPECT_EQ(RouteTransfer(awg), TransferOutcome::GridFull);
    EXPECT_EQ(dlg.added, std::vector<int>({91})); // the rest was not offered on
    EXPECT_EQ(scored(0, 3) + scored(1, 3), 0);

    // A grid with room again takes the shots.
    dlg.room = 140;
    CAwg next = transfer(55, {94});
    EXPECT_EQ(RouteTransfer(next), TransferOutcome::Filed);
    EXPECT_EQ(dlg.added, std::vector<int>({91, 94}));
}
