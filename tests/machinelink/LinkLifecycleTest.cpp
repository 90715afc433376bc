#include "LinkTestSupport.h"
#include "support/TestSupport.h"

#include <QFile>
#include <atomic>
#include <thread>

using namespace linktest;
using namespace fixtures;

namespace {

const QByteArray kRikaStartUp("\x0C\xD5", 2);
const QByteArray kStandardStartUp("\xB2\x05", 2);

struct AliveCase {
    const char* name;
    Protocol protocol;
    bool silent;
    char poll;       // the idle poll byte
    int pollPauseMs; // at least this long between idle polls
};

// Names the case in test listings.
inline void PrintTo(const AliveCase& c, std::ostream* os) {
    *os << c.name;
}

class AliveTest : public LinkTest, public ::testing::WithParamInterface<AliveCase> {};

} // namespace

// The alive flag rises while the machine answers, paced by the idle cycle, and stays down while it
// is silent (the link then only sends its start-up bytes and waits).
TEST_P(AliveTest, AliveFollowsTheMachine) {
    const AliveCase& c = GetParam();
    if (c.silent) {
        machine = std::make_unique<ScoringMachineEmulator>(c.protocol);
        ASSERT_TRUE(machine->Start());
        machine->SetSilent(true);
        machine->RegisterAsPort(kPort);
        writeMakerDword("RIKAAwg", c.protocol == Protocol::Rika ? 1 : 0);
        theComm.Init();
        theComm.SetPort(kPort);
        ASSERT_TRUE(theComm.IsOpen());
        ASSERT_TRUE(machine->WaitForBytes(0, 2, 5000));
        PumpFor(800);
        EXPECT_EQ(machine->Received(), c.protocol == Protocol::Rika ? kRikaStartUp : kStandardStartUp);
        EXPECT_FALSE(theComm.IsAlive());
        return;
    }
    const auto start = Clock::now();
    StartLink(c.protocol);
    ASSERT_TRUE(PumpUntil([] { return theComm.IsAlive() != 0; }, 5000));
    theComm.ClearAlive();
    ASSERT_TRUE(PumpUntil([] { return theComm.IsAlive() != 0; }, 5000));

    // Idle polls are paced, not spun: n polls sent since the start span at least (n - 1) pauses.
    ASSERT_TRUE(machine->WaitForReceived([&](const QByteArray& r) { return r.count(c.poll) >= 4; }, 5000));
    const long long elapsed = msBetween(start, Clock::now());
    const long long polls = machine->Received().mid(2).count(c.poll); // after the start-up bytes
    EXPECT_LE((polls - 1) * c.pollPauseMs, elapsed) << polls << " polls in " << elapsed << " ms";
}

INSTANTIATE_TEST_SUITE_P(
    Link, AliveTest,
    ::testing::Values(AliveCase{"RikaAnswering", Protocol::Rika, false, '\x16', 200},
                      AliveCase{"RikaSilent", Protocol::Rika, true, '\x16', 0},
                      AliveCase{"StandardAnswering", Protocol::Standard, false, '\x05', 600},
                      AliveCase{"StandardSilent", Protocol::Standard, true, '\x05', 0}),
    [](const ::testing::TestParamInfo<AliveCase>& info) { return std::string(info.param.name); });

// SetPort while the receiver waits for characters is a full cycle: the waiting thread ends, the
// settings are read again and a new thread starts with them.
TEST_F(LinkTest, SetPortWhileWaitingEndsTheThreadAndOpensANewOne) {
    machine = std::make_unique<ScoringMachineEmulator>(Protocol::Rika);
    ASSERT_TRUE(machine->Start());
    machine->SetSilent(true);
    machine->RegisterAsPort(kPort);
    theComm.Init();
    theComm.SetPort(kPort);
    ASSERT_TRUE(machine->WaitForReceived([](const QByteArray& r) { return r == kRikaStartUp; }, 5000));

    writeMakerDword("RIKAAwg", 0);
    theComm.SetPort(kPort);
    EXPECT_TRUE(theComm.IsOpen());
    EXPECT_EQ(theComm.GetRikaAwg(), 0);
    EXPECT_TRUE(machine->WaitForReceived(
        [](const QByteArray& r) { return r == kRikaStartUp + kStandardStartUp; }, 5000))
        << machine->Received().toHex().constData();
}

// Init on an open link takes the settings afresh and marks the link closed; the next OpenPort ends
// the receiver that still waits for characters from a silent machine and opens the port again.
TEST_F(LinkTest, InitOnAnOpenLinkThenOpenPortStartsAFreshReceiver) {
    machine = std::make_unique<ScoringMachineEmulator>(Protocol::Rika);
    ASSERT_TRUE(machine->Start());
    machine->SetSilent(true);
    machine->RegisterAsPort(kPort);
    theComm.Init();
    theComm.SetPort(kPort);
    ASSERT_TRUE(machine->WaitForReceived([](const QByteArray& r) { return r == kRikaStartUp; }, 5000));

    // Should the open wait for the old receiver for good, end that wait from here and fail.
    std::atomic<bool> done{false}, rescued{false};
    std::thread rescue([&] {
        for (int i = 0; i < 500 && !done; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!done) {
            rescued = true;
            theComm.m_Info.m_hPort.SetCommMask(0);
        }
    });
    theComm.Init();
    EXPECT_FALSE(theComm.IsOpen());
    EXPECT_TRUE(theComm.OpenPort());
    done = true;
    rescue.join();
    EXPECT_FALSE(rescued) << "the open waited for a receiver that was never told to end";
    EXPECT_TRUE(theComm.IsOpen());
    EXPECT_TRUE(
        machine->WaitForReceived([](const QByteArray& r) { return r == kRikaStartUp + kRikaStartUp; }, 5000))
        << machine->Received().toHex().constData();
}

// The receiver thread waits in the hand-off for this thread; closing the port meanwhile delivers the
// transfer and ends the thread instead of waiting for each other.
TEST_F(LinkTest, ClosingDuringAHandOffDeliversItAndDoesNotDeadlock) {
    StartLink(Protocol::Rika);
    std::thread::id handledOn;
    recorder.during = [&](CAwg&) { handledOn = std::this_thread::get_id(); };
    RikaFrameSpec spec;
    spec.number = "5";
    spec.shots = sampleShots(2);
    machine->QueueAnswer(rikaTransfer(spec));
    // No events run here: once the frame is acknowledged the thread is in (or at) the hand-off.
    ASSERT_TRUE(machine->WaitForReceived([](const QByteArray& r) { return r.count('\x0C') >= 2; }, 5000));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(recorder.transfers.empty());

    EXPECT_TRUE(theComm.ClosePort());
    EXPECT_FALSE(theComm.IsOpen());
    ASSERT_EQ(recorder.transfers.size(), 1u);
    EXPECT_EQ(recorder.transfers[0].m_nNr, 5);
    EXPECT_EQ(handledOn, std::this_thread::get_id());
}

// A receiver that cycles the port from inside the hand-off cannot wait for the thread that waits
// for it: the port stays busy until the hand-off has returned, and the next cycle opens it again.
TEST_F(LinkTest, CyclingThePortFromInsideAHandOffDoesNotDeadlock) {
    StartLink(Protocol::Rika);
    recorder.during = [](CAwg&) { theComm.SetPort(kPort); };
    RikaFrameSpec spec;
    spec.shots = sampleShots(1);
    machine->QueueAnswer(rikaTransfer(spec));
    ASSERT_TRUE(WaitForTransfers(1));
    EXPECT_FALSE(theComm.IsOpen());

    recorder.during = nullptr;
    theComm.SetPort(kPort);
    EXPECT_TRUE(theComm.IsOpen());
    EXPECT_TRUE(machine->WaitForReceived([](const QByteArray& r) { return r.count('\xD5') == 2; }, 5000));
}

// A machine that hangs up leaves a link that sleeps (no spinning on the dead line) and closes; the
// next cycle finds no device and stays closed.
TEST_F(LinkTest, HangUpNeitherSpinsNorHangs) {
    StartLink(Protocol::Rika);
    ASSERT_TRUE(PumpUntil([] { return theComm.IsAlive() != 0; }, 5000));
    machine->HangUp();
    const long long cpuBefore = cpuMs();
    PumpFor(1000);
    EXPECT_LT(cpuMs() - cpuBefore, 300);

    // The terminal's number is free again and a test running beside this one may have been given
    // it: the port names a device that is surely gone, so as not to open (and lock) that one.
    QSettings s(QSettings::NativeFormat, QSettings::UserScope, kCompanyName, kMakerKeyAppName);
    s.setValue(QStringLiteral("COM%1").arg(kPort), testsupport::tempDir() + QStringLiteral("/hung-up-tty"));
    s.sync();
    theComm.SetPort(kPort);
    EXPECT_FALSE(theComm.IsOpen());
}

namespace {

struct ClosedCase {
    const char* name;
    int port;
    QString device; // the "COMn" value of the port, "" for none
};

// Names the case in test listings.
inline void PrintTo(const ClosedCase& c, std::ostream* os) {
    *os << c.name;
}

class StaysClosedTest : public ::testing::TestWithParam<ClosedCase> {};

} // namespace

TEST_P(StaysClosedTest, NoMachineMeansAClosedLink) {
    const ClosedCase& c = GetParam();
    if (!c.device.isEmpty()) {
        QSettings s(QSettings::NativeFormat, QSettings::UserScope, kCompanyName, kMakerKeyAppName);
        s.setValue(QStringLiteral("COM%1").arg(c.port), c.device);
        s.sync();
    }
    theComm.Init();
    theComm.SetPort(std::uint8_t(c.port));
    EXPECT_FALSE(theComm.IsOpen());
    EXPECT_EQ(theComm.GetPort(), c.port);
    theComm.Shutdown();
}

INSTANTIATE_TEST_SUITE_P(
    Link, StaysClosedTest,
    ::testing::Values(ClosedCase{"PortZero", 0, QString()},
                      ClosedCase{"MissingDevice", 7, QStringLiteral("/nonexistent/quor-tty")},
                      ClosedCase{"NotATerminal", 7, QStringLiteral("/dev/null")}),
    [](const ::testing::TestParamInfo<ClosedCase>& info) { return std::string(info.param.name); });
