#include "LinkTestSupport.h"

using namespace linktest;
using namespace fixtures;

TEST_F(LinkTest, RikaFullFrameArrivesAsOneTransfer) {
    StartLink(Protocol::Rika);
    const RikaFrameSpec spec = rikaSpec("4711", 140);
    machine->QueueAnswer(rikaTransfer(spec));
    ASSERT_TRUE(WaitForTransfers(1));

    const CAwg& awg = recorder.transfers[0];
    EXPECT_EQ(awg.m_nNr, 4711);
    EXPECT_EQ(awg.m_nNr2, 4711);
    EXPECT_EQ(awg.m_wAnzahl, 140);
    EXPECT_EQ(awg.m_wScheibentyp, 1); // "LP"
    EXPECT_EQ(awg.m_wKopfNr, 0);
    for (int i = 0; i < 140; ++i) {
        const CSchuss& s = awg.m_Schuss[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(s.m_wState, SHOT_MEASURED);
        EXPECT_EQ(s.m_nNumber, 4711);
        EXPECT_EQ(s.m_wValue, spec.shots[i].value);
        EXPECT_EQ(s.m_nX, spec.shots[i].x); // no rotation
        EXPECT_EQ(s.m_nY, spec.shots[i].y);
        EXPECT_EQ(s.m_dwDistance, std::uint32_t(spec.shots[i].distance)); // x 10 / factor 10
        EXPECT_EQ(s.m_wFactor, 10);
    }

    // Start-up, first poll, then the frame is acknowledged at once and polling goes on 100 ms later.
    ASSERT_TRUE(machine->WaitForReceived([](const QByteArray& r) { return r.count('\x16') >= 2; }, 5000));
    const QByteArray got = machine->Received();
    EXPECT_TRUE(got.startsWith(QByteArray("\x0C\xD5\x16", 3))) << got.toHex().constData();
    const int ack = ReplyTo(0);
    ASSERT_GE(ack, 0);
    EXPECT_EQ(got.mid(ack, 2), QByteArray("\x0C\x16", 2)) << got.toHex().constData();
    EXPECT_GE(msBetween(recorder.times[0], machine->ReceivedTimes()[ack + 1]), 100); // SYN after 100 ms
    EXPECT_TRUE(theComm.IsAlive());
}

// A machine that answers the wake-up with fewer than three bytes is woken again with 0C until it
// answers in full; only then does polling start. Each step waits at least its pause.
TEST_F(LinkTest, RikaStartUpSendsFFAgainAfterAShortAnswer) {
    machine = std::make_unique<ScoringMachineEmulator>(Protocol::Rika);
    ASSERT_TRUE(machine->Start());
    machine->SetStartUpAnswers({QByteArray("E", 1), QByteArray("ES", 2), QByteArray("ES1", 3)});
    machine->RegisterAsPort(kPort);
    writeMakerDword("RIKAAwg", 1);
    theComm.Init();
    const auto beforeOpen = Clock::now();
    theComm.SetPort(kPort);
    ASSERT_TRUE(theComm.IsOpen());
    ASSERT_TRUE(machine->WaitForReceived([](const QByteArray& r) { return r.contains('\x16'); }, 5000));

    const QByteArray got = machine->Received();
    EXPECT_TRUE(got.startsWith(QByteArray("\x0C\xD5\x0C\x0C\x16", 5))) << got.toHex().constData();
    const auto times = machine->ReceivedTimes();
    const auto answers = machine->StartUpAnswersSent();
    ASSERT_EQ(answers.size(), 3u);
    ASSERT_GE(times.size(), 5u);
    // From before the first 0C (the emulator may read 0C late, even with D5 in one read).
    EXPECT_GE(msBetween(beforeOpen, times[1]), 100);              // 0C, 100 ms, D5
    EXPECT_GE(msBetween(answers[0].lastByteAt, times[2]), 100);   // a short answer, 100 ms, 0C
    EXPECT_GE(msBetween(answers[1].lastByteAt, times[3]), 100);   // again
    EXPECT_GE(msBetween(answers[2].lastByteAt, times[4]), 100);   // the full answer, 100 ms, SYN
    ASSERT_TRUE(PumpUntil([] { return theComm.IsAlive() != 0; }, 5000)); // the machine answers the polls
}
