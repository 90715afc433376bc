/*
 * Tests a serial port without hardware, using a pseudo-terminal whose master end plays the
 * attached device. Pty registers its far side in the settings under a COM name, and Open finds the
 * device through that entry, so a Pty has to exist before the port is opened. Each Pty overwrites
 * the same entry, so tests use one at a time. The comm mask governs waiting: input and pauses are
 * waited for only while it is set.
 */
#include "platform/SerialPort.h"
#include "platform/CRegistry.h"
#include "platform/Profile.h"

#include <QSettings>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Measured on the steady clock, so a change of the system time cannot upset the bounds checked
// below.
long long msSince(Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count();
}

// A pseudo-terminal whose far side is registered as COM9.
struct Pty {
    int master = -1;
    Pty() {
        // O_NOCTTY keeps the pseudo-terminal from becoming the test process's controlling
        // terminal.
        master = posix_openpt(O_RDWR | O_NOCTTY);
        // The far side can be opened only after grantpt and unlockpt, so its name is registered
        // last.
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return;
        QSettings s(QSettings::NativeFormat, QSettings::UserScope, kCompanyName, kMakerKeyAppName);
        s.setValue(QStringLiteral("COM9"), QString::fromLocal8Bit(ptsname(master)));
        s.sync();
    }
    ~Pty() {
        // Closing the master hangs up the far side, which the hang-up test uses on purpose.
        if (master >= 0) close(master);
    }
};

} // namespace

TEST(SerialPort, ComNumbersNameDevices) {
    // Three blocks of 32 numbers, each counting devices from 0: COM33 is the first of the second
    // block and gives ttyUSB0. An empty device means the name is refused, as with lower case,
    // signs, spaces, trailing characters and digits outside ASCII.
    const struct {
        const char* name;
        const char* device;
    } cases[] = {{"COM1", "/dev/ttyS0"},
                 {"COM32", "/dev/ttyS31"},
                 {"COM33", "/dev/ttyUSB0"},
                 {"COM64", "/dev/ttyUSB31"},
                 {"COM65", "/dev/ttyACM0"},
                 {"COM96", "/dev/ttyACM31"},
                 {"COM97", ""},
                 {"COM0", ""},
                 {"COM", ""},
                 {"com3", ""},
                 {"COM3x", ""},
                 {"COM+3", ""},
                 {"COM 3", ""},
                 {"COM3\n", ""},
                 {"COM\xd9\xa3", ""}, // an Arabic-Indic three
                 {"COM256", ""},
                 {"LPT1", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(SerialPort::DeviceForPortName(QString::fromUtf8(c.name)), QString::fromLatin1(c.device))
            << c.name;

    // The maker key's "COMn" names the device first.
    QSettings s(QSettings::NativeFormat, QSettings::UserScope, kCompanyName, kMakerKeyAppName);
    s.setValue(QStringLiteral("COM3"), QStringLiteral("/dev/pts/42"));
    // An entry also makes a number usable that has no device of its own, here one above 96.
    s.setValue(QStringLiteral("COM200"), QStringLiteral("/dev/ttyXR0"));
    s.sync();
    EXPECT_EQ(SerialPort::DeviceForPortName(QStringLiteral("COM3")), QStringLiteral("/dev/pts/42"));
    EXPECT_EQ(SerialPort::DeviceForPortName(QStringLiteral("COM200")), QStringLiteral("/dev/ttyXR0"));
    // COM4 has no entry, so its number decides: 4 - 1 gives ttyS3.
    EXPECT_EQ(SerialPort::DeviceForPortName(QStringLiteral("COM4")), QStringLiteral("/dev/ttyS3"));
}

TEST(SerialPort, ReadsOnlyWhatHasArrivedAndWritesThrough) {
    Pty pty;
    ASSERT_GE(pty.master, 0);
    SerialPort port;
    ASSERT_TRUE(port.Open(QStringLiteral("COM9")));
    ASSERT_TRUE(port.SetState(SerialState())); // 9600 8N1, no handshake
    SerialState state;
    // Values that differ from the expected ones, so the checks pass only if GetState really fills
    // them in.
    state.baudRate = 0;
    state.ctsRtsFlow = true;
    ASSERT_TRUE(port.GetState(state));
    EXPECT_EQ(state.baudRate, 9600u);
    EXPECT_EQ(state.dataBits, 8);
    EXPECT_EQ(state.parity, 0);
    EXPECT_EQ(state.stopBits, 0);
    EXPECT_FALSE(state.ctsRtsFlow);

    port.SetCommMask(EV_RXCHAR);
    char buf[16];
    EXPECT_EQ(port.Read(buf, 16), 0); // nothing there: no waiting
    ASSERT_EQ(write(pty.master, "\r\nab\x11\x13", 6), 6);
    ASSERT_TRUE(port.WaitForInput(2000));
    // The wait can end at the first byte; the pause lets all six arrive before they are counted.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(port.Queued(), 6);
    ASSERT_EQ(port.Read(buf, 4), 4);
    EXPECT_EQ(QByteArray(buf, 4), QByteArray("\r\nab")); // raw: no line translation
    ASSERT_EQ(port.Read(buf, 16), 2);
    EXPECT_EQ(QByteArray(buf, 2), QByteArray("\x11\x13")); // and no XON/XOFF eaten

    // The zero byte shows that the length decides what is sent, not a terminator, and the newline
    // that output is not translated.
    ASSERT_TRUE(port.Write("\x16\x00\n", 3, 1000));
    char got[3] = {};
    // One read may return fewer than three bytes, so they are gathered piece by piece.
    for (int n = 0, i = 0; n < 3 && i < 100; ++i) {
        const ssize_t r = read(pty.master, got + n, size_t(3 - n));
        if (r > 0)
            n += int(r);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(QByteArray(got, 3), QByteArray("\x16\x00\n", 3));
}

// Any mask change ends a pending wait at once; clearing the mask also ends pauses and input waits.
TEST(SerialPort, MaskChangesEndWaits) {
    Pty pty;
    ASSERT_GE(pty.master, 0);
    SerialPort port;
    ASSERT_TRUE(port.Open(QStringLiteral("COM9")));
    ASSERT_TRUE(port.SetState(SerialState()));
    ASSERT_TRUE(port.SetCommMask(EV_RXCHAR));

    // Starts non-zero, so the 0 expected below can only come from WaitCommEvent.
    std::uint32_t events = 0xFF;
    const auto start = Clock::now();
    std::thread waiter([&] { events = port.WaitCommEvent(); });
    // Gives the thread time to be waiting already. Should it start late, the cleared mask still
    // makes it return 0.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    port.SetCommMask(0);
    // Joined before events is read, since the other thread writes it.
    waiter.join();
    EXPECT_EQ(events, 0u);
    EXPECT_LT(msSince(start), 5000);

    // Cleared: pauses and waits return at once instead of sleeping.
    EXPECT_FALSE(port.Sleep(10000));
    EXPECT_FALSE(port.WaitForInput(10000));
    EXPECT_EQ(port.WaitCommEvent(), 0u);

    // Set again: a pause lasts, and input ends a wait with the event.
    port.SetCommMask(EV_RXCHAR);
    // Sleep returns true when the pause ran its full length and false when a cleared mask cut it
    // short.
    EXPECT_TRUE(port.Sleep(20));
    ASSERT_EQ(write(pty.master, "x", 1), 1);
    EXPECT_EQ(port.WaitCommEvent(), std::uint32_t(EV_RXCHAR));
}

// A line whose far end is gone reports a hang-up once; waits then sleep instead of returning at once.
TEST(SerialPort, HungUpLineDoesNotWakeWaits) {
    auto pty = std::make_unique<Pty>();
    ASSERT_GE(pty->master, 0);
    SerialPort port;
    ASSERT_TRUE(port.Open(QStringLiteral("COM9")));
    port.SetCommMask(EV_RXCHAR);
    pty.reset();
    EXPECT_FALSE(port.WaitForInput(300));
    EXPECT_TRUE(port.HungUp());
    const auto start = Clock::now();
    EXPECT_FALSE(port.WaitForInput(200));
    // A wait woken by the lasting hang-up would end at about 0 ms; 150 of the 200 leaves some
    // slack for timing.
    EXPECT_GE(msSince(start), 150);
    EXPECT_FALSE(port.Write("x", 1, 100));
}

TEST(SerialPort, OneOpenerAtATime) {
    Pty pty;
    ASSERT_GE(pty.master, 0);
    SerialPort first, second;
    ASSERT_TRUE(first.Open(QStringLiteral("COM9")));
    EXPECT_FALSE(second.Open(QStringLiteral("COM9")));
    first.Close();
    EXPECT_TRUE(second.Open(QStringLiteral("COM9")));
    // The port is closed and free here, but COM0 maps to no device.
    EXPECT_FALSE(first.Open(QStringLiteral("COM0")));
}
