#pragma once

// The real link against the scoring-machine emulator: the emulator's terminal is registered as
// port 7 and theComm opened on it with the protocol asked for.

#include "fixtures/FrameWriter.h"
#include "fixtures/PacketRecorder.h"
#include "fixtures/ScoringMachineEmulator.h"
#include "machinelink/CComm.h"
#include "platform/CRegistry.h"
#include "platform/Profile.h"

#include <QSettings>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <thread>

namespace linktest {

using fixtures::ScoringMachineEmulator;
using Clock = std::chrono::steady_clock;
using Protocol = ScoringMachineEmulator::Protocol;

constexpr int kPort = 7;

inline void writeMakerDword(const char* name, std::uint32_t value) {
    CRegistry reg;
    ASSERT_TRUE(reg.CreateKey(RegRoot::CurrentUser, QString::fromLatin1(kMakerKeyPath)));
    ASSERT_TRUE(reg.WriteDWORD(QString::fromLatin1(name), value));
}

inline long long msBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(b - a).count();
}

// CPU time this process has used, all threads, in ms.
inline long long cpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000LL +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000;
}

class LinkTest : public ::testing::Test {
protected:
    void StartLink(Protocol protocol, bool rotate = false) {
        machine = std::make_unique<ScoringMachineEmulator>(protocol);
        ASSERT_TRUE(machine->Start());
        machine->RegisterAsPort(kPort);
        writeMakerDword("RIKAAwg", protocol == Protocol::Rika ? 1 : 0);
        writeMakerDword("RotScheibe", rotate ? 1 : 0);
        theComm.SetPacketReceiver(&recorder);
        theComm.Init();
        theComm.SetPort(kPort);
        ASSERT_TRUE(theComm.IsOpen());
    }

    void TearDown() override {
        theComm.Shutdown();
        theComm.SetPacketReceiver(nullptr);
        machine.reset();
    }

    bool WaitForTransfers(std::size_t n, int timeoutMs = 10000) {
        return fixtures::PumpUntil([&] { return recorder.transfers.size() >= n; }, timeoutMs);
    }

    // Index of the first byte the program sent after time t, -1 when none.
    int FirstReceivedAfter(Clock::time_point t) const {
        const auto times = machine->ReceivedTimes();
        for (std::size_t i = 0; i < times.size(); ++i)
            if (times[i] > t) return int(i);
        return -1;
    }

    // Index of the program's first byte after the machine's answer n (waiting for it), -1 when none.
    int ReplyTo(std::size_t n) const {
        const auto sent = machine->SentAnswers();
        if (sent.size() <= n) return -1;
        const auto at = sent[n].lastByteAt;
        for (int i = 0; i < 5000 && FirstReceivedAfter(at) < 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return FirstReceivedAfter(at);
    }

    std::unique_ptr<ScoringMachineEmulator> machine;
    fixtures::PacketRecorder recorder;
};

// The frames the link tests send: a protocol R transfer of an air pistol ("LP"), a protocol S
// transfer of an air rifle ("LG") with a second number and head 13; both with factor 10.
inline fixtures::RikaFrameSpec rikaSpec(const QByteArray& number, int shots) {
    fixtures::RikaFrameSpec spec;
    spec.number = number;
    spec.typeCode = "LP";
    spec.factor = 10;
    spec.shots = fixtures::sampleShots(shots);
    return spec;
}

inline fixtures::StandardFrameSpec standardSpec(const QByteArray& number, int shots) {
    fixtures::StandardFrameSpec spec;
    spec.number = number;
    spec.number2 = "77";
    spec.typeCode = "LG";
    spec.headNumber = 13;
    spec.factor = 10;
    spec.shots = fixtures::sampleShots(shots);
    return spec;
}

} // namespace linktest
