#include "LinkTestSupport.h"

using namespace linktest;
using namespace fixtures;

namespace {

StandardFrameSpec standardSpec(const QByteArray& number, int shots) {
    StandardFrameSpec spec;
    spec.number = number;
    spec.number2 = "77";
    spec.typeCode = "LG";
    spec.headNumber = 13;
    spec.factor = 10;
    spec.shots = sampleShots(shots);
    return spec;
}

} // namespace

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
        EXPECT_EQ(s.m_nX, -spec.shots[i].y); // a quarter turn
        EXPECT_EQ(s.m_nY, spec.shots[i].x);
        EXPECT_EQ(s.m_dwDistance, std::uint32_t(spec.shots[i].distance));
    }

    // Start-up, then the frame is acknowledged and the next poll follows.
    ASSERT_TRUE(machine->WaitForReceived(
        [](const QByteArray& r) { return r.contains('\x06') && r.endsWith('\x05'); }, 5000));
    const QByteArray got = machine->Received();
    EXPECT_TRUE(got.startsWith(QByteArray("\xB2\x05", 2))) << got.toHex().constData();
    const int ack = FirstReceivedAfter(machine->SentAnswers().at(0).lastByteAt);
    ASSERT_GE(ack, 0);
    EXPECT_EQ(got.mid(ack, 2), QByteArray("\x06\x05", 2)) << got.toHex().constData();
    EXPECT_TRUE(theComm.IsAlive());
}

// At 9600 baud a frame of 40 shots takes a second to come in.
TEST_F(LinkTest, StandardFrameAtLineSpeedArrives) {
    StartLink(Protocol::Standard);
    machine->QueueAnswer(standardTransfer(standardSpec("31", 40)), 960);
    ASSERT_TRUE(WaitForTransfers(1));
    EXPECT_EQ(recorder.transfers[0].m_nNr, 31);
    EXPECT_EQ(recorder.transfers[0].m_wAnzahl, 40);
    const int reply = FirstReceivedAfter(machine->SentAnswers().at(0).lastByteAt);
    ASSERT_GE(reply, 0);
    EXPECT_EQ(machine->Received().at(reply), '\x06');
}

namespace {

struct BadAnswer {
    const char* name;
    QByteArray bytes;
};

// Names the case in test listings.
inline void PrintTo(const BadAnswer& c, std::ostream* os) {
    *os << c.name;
}

class StandardBadAnswerTest : public LinkTest, public ::testing::WithParamInterface<BadAnswer> {};

} // namespace

TEST_P(StandardBadAnswerTest, RejectedWithNakThenNextFrameArrives) {
    StartLink(Protocol::Standard);
    machine->QueueAnswer(GetParam().bytes);
    machine->QueueAnswer(standardTransfer(standardSpec("42", 3)));
    ASSERT_TRUE(WaitForTransfers(1, 15000));

    const auto sent = machine->SentAnswers();
    ASSERT_EQ(sent.size(), 2u);
    const int reply = FirstReceivedAfter(sent[0].lastByteAt);
    ASSERT_GE(reply, 0);
    EXPECT_EQ(machine->Received().at(reply), '\x15') << machine->Received().toHex().constData();
    ASSERT_EQ(recorder.transfers.size(), 1u);
    EXPECT_EQ(recorder.transfers[0].m_nNr, 42);
    EXPECT_EQ(recorder.transfers[0].m_wAnzahl, 3);
}

namespace {

QByteArray wrongCheck() {
    StandardFrameSpec spec = standardSpec("9", 10);
    spec.wrongCheckByte = true;
    return standardTransfer(spec);
}

QByteArray countZero() {
    StandardFrameSpec spec = standardSpec("9", 10);
    spec.countText = " 0";
    return standardTransfer(spec);
}

} // namespace

INSTANTIATE_TEST_SUITE_P(
    Link, StandardBadAnswerTest,
    ::testing::Values(BadAnswer{"WrongCheckByte", wrongCheck()}, BadAnswer{"CountZero", countZero()},
                      BadAnswer{"Junk", QByteArray("A\x02junk")},
                      // Fewer than 32 bytes: the frame ends after two empty reads.
                      BadAnswer{"ShortFrame", standardTransfer(standardSpec("9", 10)).left(21)},
                      // The count asks for more shots than came.
                      BadAnswer{"CutFrame", standardTransfer(standardSpec("9", 10)).left(150)}),
    [](const ::testing::TestParamInfo<BadAnswer>& info) { return std::string(info.param.name); });
