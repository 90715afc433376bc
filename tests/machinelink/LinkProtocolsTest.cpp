// What both protocols do alike with a frame at line speed and with a bad answer; the table says
// what differs: the frame, the reply and the pause before it.
#include "LinkTestSupport.h"

using namespace linktest;
using namespace fixtures;

namespace {

QByteArray frame(Protocol p, const QByteArray& number, int shots) {
    return p == Protocol::Rika ? rikaTransfer(rikaSpec(number, shots)) : standardTransfer(standardSpec(number, shots));
}

const char kAck[] = {'\x0C', '\x06'};    // by protocol: R, S
const char kReject[] = {'\x08', '\x15'};
int index(Protocol p) {
    return p == Protocol::Rika ? 0 : 1;
}

struct ProtocolCase {
    const char* name;
    Protocol protocol;
};

class LinkProtocolTest : public LinkTest, public ::testing::WithParamInterface<ProtocolCase> {};

} // namespace

// At 9600 baud a frame of 40 shots takes a second to come in: the link reads on while bytes arrive.
TEST_P(LinkProtocolTest, FrameAtLineSpeedArrives) {
    const Protocol p = GetParam().protocol;
    StartLink(p);
    machine->QueueAnswer(frame(p, "31", 40), 960);
    ASSERT_TRUE(WaitForTransfers(1));
    EXPECT_EQ(recorder.transfers[0].m_nNr, 31);
    EXPECT_EQ(recorder.transfers[0].m_wAnzahl, 40);
    const int reply = ReplyTo(0);
    ASSERT_GE(reply, 0);
    EXPECT_EQ(machine->Received().at(reply), kAck[index(p)]); // acknowledged, not rejected
}

INSTANTIATE_TEST_SUITE_P(Link, LinkProtocolTest,
                         ::testing::Values(ProtocolCase{"Rika", Protocol::Rika},
                                           ProtocolCase{"Standard", Protocol::Standard}),
                         [](const ::testing::TestParamInfo<ProtocolCase>& info) {
                             return std::string(info.param.name);
                         });

namespace {

struct BadAnswer {
    const char* name;
    Protocol protocol;
    QByteArray bytes;
    int minPauseMs; // from its last byte to the program's reject; 0: not measured
};

// Names the case in test listings.
inline void PrintTo(const BadAnswer& c, std::ostream* os) {
    *os << c.name;
}

class BadAnswerTest : public LinkTest, public ::testing::WithParamInterface<BadAnswer> {};

} // namespace

// A bad answer is rejected (protocol R: 08 after the pause and flush; S: NAK), and the next good
// frame still arrives.
TEST_P(BadAnswerTest, RejectedThenNextFrameArrives) {
    const Protocol p = GetParam().protocol;
    StartLink(p);
    machine->QueueAnswer(GetParam().bytes);
    machine->QueueAnswer(frame(p, "42", 3));
    const long long cpuBefore = cpuMs();
    const auto start = Clock::now();
    ASSERT_TRUE(WaitForTransfers(1, 15000));

    // The emulator notes an answer once its last byte is out; the link may have the frame first.
    ASSERT_TRUE(PumpUntil([&] { return machine->SentAnswers().size() >= 2; }, 2000));
    const auto sent = machine->SentAnswers();
    ASSERT_EQ(sent.size(), 2u);
    const int reply = ReplyTo(0);
    ASSERT_GE(reply, 0);
    EXPECT_EQ(machine->Received().at(reply), kReject[index(p)]) << machine->Received().toHex().constData();
    if (GetParam().minPauseMs > 0) {
        EXPECT_GE(msBetween(sent[0].lastByteAt, machine->ReceivedTimes()[reply]), GetParam().minPauseMs);
    }

    ASSERT_EQ(recorder.transfers.size(), 1u);
    EXPECT_EQ(recorder.transfers[0].m_nNr, 42);
    EXPECT_EQ(recorder.transfers[0].m_wAnzahl, 3);
    // Waiting for a stalled or short frame sleeps rather than spins.
    EXPECT_LT(cpuMs() - cpuBefore, msBetween(start, Clock::now()) / 2 + 100);
}

namespace {

QByteArray rika(void (*change)(RikaFrameSpec&)) {
    RikaFrameSpec spec = rikaSpec("9", 10);
    change(spec);
    return rikaTransfer(spec);
}

QByteArray standard(void (*change)(StandardFrameSpec&)) {
    StandardFrameSpec spec = standardSpec("9", 10);
    change(spec);
    return standardTransfer(spec);
}

} // namespace

INSTANTIATE_TEST_SUITE_P(
    Link, BadAnswerTest,
    ::testing::Values(
        BadAnswer{"RikaWrongCheckByte", Protocol::Rika, rika([](RikaFrameSpec& s) { s.wrongCheckByte = true; }), 500},
        BadAnswer{"RikaCountZero", Protocol::Rika, rika([](RikaFrameSpec& s) { s.countText = "000"; }), 500},
        BadAnswer{"RikaCount141", Protocol::Rika, rika([](RikaFrameSpec& s) { s.countText = "141"; }), 500},
        BadAnswer{"RikaJunk", Protocol::Rika, QByteArray("\x7Fjunk\x01\x00", 7), 500},
        // The head is there, the shots stop coming: four empty reads, each followed by 100 ms,
        // then the 500 ms before the 08.
        BadAnswer{"RikaShortFrame", Protocol::Rika, frame(Protocol::Rika, "9", 10).left(100), 900},
        // Fewer than 33 bytes and nothing more: given up after 2 s.
        BadAnswer{"RikaStalledHead", Protocol::Rika, frame(Protocol::Rika, "9", 10).left(21), 2500},
        BadAnswer{"StandardWrongCheckByte", Protocol::Standard,
                  standard([](StandardFrameSpec& s) { s.wrongCheckByte = true; }), 0},
        BadAnswer{"StandardCountZero", Protocol::Standard, standard([](StandardFrameSpec& s) { s.countText = " 0"; }), 0},
        BadAnswer{"StandardJunk", Protocol::Standard, QByteArray("A\x02junk"), 0},
        // Fewer than 32 bytes: the frame ends after two empty reads.
        BadAnswer{"StandardShortFrame", Protocol::Standard, frame(Protocol::Standard, "9", 10).left(21), 0},
        // The count asks for more shots than came.
        BadAnswer{"StandardCutFrame", Protocol::Standard, frame(Protocol::Standard, "9", 10).left(150), 0}),
    [](const ::testing::TestParamInfo<BadAnswer>& info) { return std::string(info.param.name); });
