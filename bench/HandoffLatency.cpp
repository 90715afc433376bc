// Time from a frame being ready on the scoring machine to the hand-off call on the user-interface
// thread, with the real link against the scoring-machine emulator: what an operator sees between a
// shooter's last shot being complete on the machine and the program having it. The machine answers
// as a real one does: "nothing" (protocol S NAK, protocol R 00) to every poll until the frame is
// ready, then the frame right after the next poll. The frames get ready at times spread over the
// link's poll cycle. Prints, per protocol and frame size, the median and the extremes of that time,
// and of the time from the frame's last byte on the line to the hand-off (for protocol S that holds
// the 100 ms pause after the wake-up for STX and the 200 ms wait for more bytes: a frame ends only
// after an empty read, 200 ms and a second empty read).

#include "fixtures/FrameWriter.h"
#include "fixtures/PacketRecorder.h"
#include "fixtures/ScoringMachineEmulator.h"
#include "machinelink/CComm.h"
#include "platform/CRegistry.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using fixtures::ScoringMachineEmulator;

namespace {

constexpr int kFrames = 10;
// Ready times this far apart fall on ever other points of the poll cycles (600 ms in protocol S,
// 200 ms in protocol R).
constexpr auto kReadySpacing = std::chrono::milliseconds(797);

struct Figures {
    double median, min, max;
};

Figures figures(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.front(), ms.back()};
}

void run(ScoringMachineEmulator::Protocol protocol, int shots) {
    const bool rika = protocol == ScoringMachineEmulator::Protocol::Rika;
    ScoringMachineEmulator machine(protocol);
    if (!machine.Start()) {
        std::printf("no pseudo-terminal\n");
        return;
    }
    machine.RegisterAsPort(7);
    CRegistry reg;
    reg.CreateKey(RegRoot::CurrentUser, QString::fromLatin1(kMakerKeyPath));
    reg.WriteDWORD(QStringLiteral("RIKAAwg"), rika ? 1 : 0);
    reg.Close();

    // The first frame is ready a while after the link has started.
    const auto firstReady = ScoringMachineEmulator::Clock::now() + std::chrono::milliseconds(1500);
    for (int i = 0; i < kFrames; ++i) {
        const auto readyAt = firstReady + i * kReadySpacing;
        if (rika) {
            fixtures::RikaFrameSpec spec;
            spec.number = QByteArray::number(i + 1);
            spec.shots = fixtures::sampleShots(shots);
            machine.QueueAnswerReadyAt(fixtures::rikaTransfer(spec), readyAt);
        } else {
            fixtures::StandardFrameSpec spec;
            spec.number = QByteArray::number(i + 1);
            spec.shots = fixtures::sampleShots(shots);
            machine.QueueAnswerReadyAt(fixtures::standardTransfer(spec), readyAt);
        }
    }
    fixtures::PacketRecorder recorder;
    theComm.SetPacketReceiver(&recorder);
    theComm.Init();
    theComm.SetPort(7);
    fixtures::PumpUntil([&] { return recorder.transfers.size() >= std::size_t(kFrames); }, 60000);
    theComm.Shutdown();
    theComm.SetPacketReceiver(nullptr);

    const auto sent = machine.SentAnswers();
    std::vector<double> fromReady, fromLastByte;
    for (std::size_t i = 0; i < recorder.times.size() && i < sent.size(); ++i) {
        fromReady.push_back(std::chrono::duration<double, std::milli>(recorder.times[i] - sent[i].readyAt).count());
        fromLastByte.push_back(
            std::chrono::duration<double, std::milli>(recorder.times[i] - sent[i].lastByteAt).count());
    }
    if (fromReady.empty()) {
        std::printf("%s %3d shots: no transfer arrived\n", rika ? "R" : "S", shots);
        return;
    }
    const Figures a = figures(fromReady), b = figures(fromLastByte);
    std::printf("protocol %s, %3d shots, %zu frames: ready to hand-off median %.1f ms (min %.1f, max %.1f); "
                "last byte to hand-off median %.1f ms (min %.1f, max %.1f)\n",
                rika ? "R" : "S", shots, fromReady.size(), a.median, a.min, a.max, b.median, b.min, b.max);
}

} // namespace

int main(int argc, char** argv) {
    // Settings of this run alone: the emulator's terminal is registered in a throw-away maker key.
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    QCoreApplication app(argc, argv);
    for (auto protocol : {ScoringMachineEmulator::Protocol::Rika, ScoringMachineEmulator::Protocol::Standard})
        for (int shots : {1, 10, 140})
            run(protocol, shots);
    return 0;
}
