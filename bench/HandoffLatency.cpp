// Time from the last byte of a good frame on the line to the hand-off call on the user-interface
// thread, with the real link against the scoring-machine emulator. Prints, per protocol and frame
// size, the median and the extremes; for protocol S also what is left after its own pauses: the
// emulator writes a frame at once, so the 100 ms pause after the wake-up for STX and the 200 ms
// wait for more bytes (a frame ends only after an empty read, 200 ms and a second empty read)
// both fall after the frame's last byte.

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

constexpr int kFrames = 20;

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

    for (int i = 0; i < kFrames; ++i) {
        if (rika) {
            fixtures::RikaFrameSpec spec;
            spec.number = QByteArray::number(i + 1);
            spec.shots = fixtures::sampleShots(shots);
            machine.QueueAnswer(fixtures::rikaTransfer(spec));
        } else {
            fixtures::StandardFrameSpec spec;
            spec.number = QByteArray::number(i + 1);
            spec.shots = fixtures::sampleShots(shots);
            machine.QueueAnswer(fixtures::standardTransfer(spec));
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
    std::vector<double> ms;
    for (std::size_t i = 0; i < recorder.times.size() && i < sent.size(); ++i)
        ms.push_back(
            std::chrono::duration<double, std::milli>(recorder.times[i] - sent[i].lastByteAt).count());
    if (ms.empty()) {
        std::printf("%s %3d shots: no transfer arrived\n", rika ? "R" : "S", shots);
        return;
    }
    std::sort(ms.begin(), ms.end());
    const double pause = rika ? 0.0 : 300.0;
    std::printf("protocol %s, %3d shots, %zu frames: median %.3f ms, min %.3f ms, max %.3f ms",
                rika ? "R" : "S", shots, ms.size(), ms[ms.size() / 2], ms.front(), ms.back());
    if (pause > 0)
        std::printf("  (less the 300 ms of pauses: median %.3f ms, max %.3f ms)", ms[ms.size() / 2] - pause,
                    ms.back() - pause);
    std::printf("\n");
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
