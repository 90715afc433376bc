/*
 * Plays one Standard-protocol frame of 140 shots to the link with rotation on, then checks both
 * directions: the transfer handed to the recorder and the bytes sent back to the machine.
 */
#include "LinkTestSupport.h"

using namespace linktest;
using namespace fixtures;

TEST_F(LinkTest, StandardFullFrameArrivesAsOneTransferRotated) {
    StartLink(Protocol::Standard, /*rotate=*/true);
    const StandardFrameSpec spec = standardSpec("815", 140);
    machine->QueueAnswer(standardTransfer(spec));
    ASSERT_TRUE(WaitForTransfers(1));

    const CAwg& awg = recorder.transfers[0];
    EXPECT_EQ(awg.m_nNr, 815);
    EXPECT_EQ(awg.m_nNr2, 77);
    EXPECT_EQ(awg.m_wAnzahl, 140);
    EXPECT_EQ(awg.m_wScheibentyp, 0); // "LG"
    EXPECT_EQ(awg.m_wKopfNr, 13);
    for (int i = 0; i < 140; ++i) {
        const CSchuss& s = awg.m_Schuss[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(s.m_wState, SHOT_MEASURED);
        EXPECT_EQ(s.m_nNumber, 815);
        EXPECT_EQ(s.m_wValue, spec.shots[i].value);
        // A shot sent at (x, y) is delivered as (-y, x), so (3, 5) becomes (-5, 3); value and
        // distance do not change with the turn.
        EXPECT_EQ(s.m_nX, -spec.shots[i].y); // a quarter turn
        EXPECT_EQ(s.m_nY, spec.shots[i].x);
        EXPECT_EQ(s.m_dwDistance, std::uint32_t(spec.shots[i].distance));
    }

    // Start-up, then the frame is acknowledged and the next poll follows.
    ASSERT_TRUE(machine->WaitForReceived(
        [](const QByteArray& r) { return r.contains('\x06') && r.endsWith('\x05'); }, 5000));
    const QByteArray got = machine->Received();
    EXPECT_TRUE(got.startsWith(QByteArray("\xB2\x05", 2))) << got.toHex().constData();
    // The result is used as a position in the received bytes, so it must not be negative before
    // the slice is taken.
    const int ack = ReplyTo(0);
    ASSERT_GE(ack, 0);
    EXPECT_EQ(got.mid(ack, 2), QByteArray("\x06\x05", 2)) << got.toHex().constData();
    EXPECT_TRUE(theComm.IsAlive());
}
