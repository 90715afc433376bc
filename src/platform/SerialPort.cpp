/*
 * Drives a serial port through termios and gives it a Windows-style event mask. Open finds and
 * locks the device and makes a pipe; SetState then sets up the line, and SetCommMask must set a
 * non-zero mask before any wait can last. All waits run through Wait, which polls the port and the
 * pipe together, so a mask change made in another thread ends or rechecks a wait at once. The port
 * is non-blocking: Read takes what is there, and Write polls for room until its deadline.
 */
#include "platform/SerialPort.h"

#include "platform/CRegistry.h"
#include "platform/DecimalScan.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

struct Speed {
    std::uint32_t baud;
    speed_t code;
};
const Speed kSpeeds[] = {{110, B110},     {300, B300},     {600, B600},      {1200, B1200},
                         {2400, B2400},   {4800, B4800},   {9600, B9600},    {19200, B19200},
                         {38400, B38400}, {57600, B57600}, {115200, B115200}};

// Only the rates in the table are accepted; for others code is left unset, so callers must check
// the result.
bool speedCode(std::uint32_t baud, speed_t& code) {
    for (const Speed& s : kSpeeds)
        if (s.baud == baud) {
            code = s.code;
            return true;
        }
    return false;
}

// Whole milliseconds left, rounded up, so that a pause never ends early.
int remainingMs(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now()).count();
    return left <= 0 ? 0 : int((left + 999) / 1000);
}

} // namespace

SerialPort::~SerialPort() {
    Close();
}

QString SerialPort::DefaultDevice(unsigned n) {
    // Ports 1 to 32 are built-in ones, 33 to 64 USB adapters and 65 to 96 ACM devices, each group
    // counted from 0: port 40 is /dev/ttyUSB7.
    if (n >= 1 && n <= 32) return QStringLiteral("/dev/ttyS%1").arg(n - 1);
    if (n >= 33 && n <= 64) return QStringLiteral("/dev/ttyUSB%1").arg(n - 33);
    if (n >= 65 && n <= 96) return QStringLiteral("/dev/ttyACM%1").arg(n - 65);
    return QString();
}

unsigned SerialPort::PortNumber(const QString& name) {
    const QStringView digits = QStringView(name).mid(3);
    // Nine digits at most, so the number always fits in an unsigned. 0 means no valid port name.
    if (!name.startsWith(QLatin1String("COM")) || !DecimalScan::IsDigits(digits, 1, 9)) return 0;
    const unsigned n = digits.toUInt();
    return n <= kMaxPortNumber ? n : 0;
}

QString SerialPort::DeviceForPortName(const QString& name) {
    const unsigned n = PortNumber(name);
    if (n == 0) return QString();
    CRegistry reg(RegRoot::CurrentUser);
    QString device;
    // A device named in the registry wins over the default. The value name is built from the
    // number, so "COM07" looks up "COM7".
    if (reg.Open(RegRoot::CurrentUser, QString::fromLatin1(kMakerKeyPath), KEY_READ))
        reg.ReadString(QStringLiteral("COM%1").arg(n), device);
    return device.isEmpty() ? DefaultDevice(n) : device;
}

bool SerialPort::Open(const QString& portName) {
    Close();
    const QString device = DeviceForPortName(portName);
    if (device.isEmpty()) return false;
    // O_NONBLOCK keeps the open from waiting for a carrier, and O_NOCTTY keeps the line from
    // becoming the process's controlling terminal.
    const int fd = ::open(device.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    // One user at a time: no other opener while we hold it, and none that holds it already.
    if (!::isatty(fd) || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    ::ioctl(fd, TIOCEXCL);
    if (::pipe(m_wake) != 0) {
        ::close(fd);
        m_wake[0] = m_wake[1] = -1;
        return false;
    }
    // Both pipe ends are non-blocking: DrainWake reads until nothing is left, and SetCommMask must
    // not hang on a full pipe.
    for (int w : m_wake) {
        ::fcntl(w, F_SETFL, ::fcntl(w, F_GETFL) | O_NONBLOCK);
        ::fcntl(w, F_SETFD, FD_CLOEXEC);
    }
    m_fd = fd;
    // With a mask of 0 every wait returns Woken at once, until SetCommMask is called.
    m_mask = 0;
    m_hungUp = false;
    return true;
}

void SerialPort::Close() {
    // Exclusive mode belongs to the terminal, not to this descriptor, so it is lifted before
    // closing.
    if (m_fd >= 0) {
        ::ioctl(m_fd, TIOCNXCL);
        ::close(m_fd);
        m_fd = -1;
    }
    for (int& w : m_wake) {
        if (w >= 0) ::close(w);
        w = -1;
    }
    m_mask = 0;
}

bool SerialPort::GetState(SerialState& state) const {
    termios t{};
    if (m_fd < 0 || ::tcgetattr(m_fd, &t) != 0) return false;
    const speed_t code = ::cfgetospeed(&t);
    // A speed outside the table leaves baudRate as the caller had it.
    for (const Speed& s : kSpeeds)
        if (s.code == code) state.baudRate = s.baud;
    switch (t.c_cflag & CSIZE) {
    case CS5:
        state.dataBits = 5;
        break;
    case CS6:
        state.dataBits = 6;
        break;
    case CS7:
        state.dataBits = 7;
        break;
    default:
        state.dataBits = 8;
        break;
    }
    // Parity is 0 for none, 1 for odd and 2 for even; stopBits is 0 for one stop bit and 2 for
    // two.
    state.parity = (t.c_cflag & PARENB) ? ((t.c_cflag & PARODD) ? 1 : 2) : 0;
    state.stopBits = (t.c_cflag & CSTOPB) ? 2 : 0;
    state.ctsRtsFlow = (t.c_cflag & CRTSCTS) != 0;
    state.xonXoff = (t.c_iflag & IXON) != 0;
    state.xonChar = char(t.c_cc[VSTART]);
    state.xoffChar = char(t.c_cc[VSTOP]);
    return true;
}

// Builds the new settings in a local copy and applies them in the last step, so a rejected value
// leaves the port as it was.
bool SerialPort::SetState(const SerialState& state) {
    termios t{};
    speed_t code;
    if (m_fd < 0 || ::tcgetattr(m_fd, &t) != 0 || !speedCode(state.baudRate, code)) return false;
    ::cfmakeraw(&t);
    // CLOCAL ignores the modem's carrier line and CREAD turns the receiver on; without CREAD no
    // bytes arrive.
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    switch (state.dataBits) {
    case 5:
        t.c_cflag |= CS5;
        break;
    case 6:
        t.c_cflag |= CS6;
        break;
    case 7:
        t.c_cflag |= CS7;
        break;
    case 8:
        t.c_cflag |= CS8;
        break;
    default:
        return false;
    }
    if (state.parity == 1)
        t.c_cflag |= PARENB | PARODD;
    else if (state.parity == 2)
        t.c_cflag |= PARENB;
    else if (state.parity != 0)
        return false;
    // Any value but 0 asks for two stop bits, so 1 is read back as 2.
    if (state.stopBits != 0) t.c_cflag |= CSTOPB;
    if (state.ctsRtsFlow) t.c_cflag |= CRTSCTS;
    t.c_iflag &= ~(IXON | IXOFF | IXANY);
    if (state.xonXoff) t.c_iflag |= IXON | IXOFF;
    t.c_cc[VSTART] = cc_t(state.xonChar);
    t.c_cc[VSTOP] = cc_t(state.xoffChar);
    // With both at 0 a read returns at once with whatever has arrived.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    ::cfsetispeed(&t, code);
    ::cfsetospeed(&t, code);
    return ::tcsetattr(m_fd, TCSANOW, &t) == 0;
}

bool SerialPort::SetCommMask(std::uint32_t mask) {
    if (m_fd < 0) return false;
    m_mask = mask;
    // Mask and counter change before the byte is sent, so a waiter woken by it sees both.
    ++m_maskChanges;
    const char b = 1;
    [[maybe_unused]] const ssize_t n = ::write(m_wake[1], &b, 1); // a full pipe is already a wake-up
    return true;
}

void SerialPort::DrainWake() {
    char buf[64];
    while (::read(m_wake[0], buf, sizeof buf) > 0) {
    }
}

// Waits for input, a mask change or the end of the time; a negative timeout waits for ever. A mask
// of 0 ends every wait, while a change to another mask ends it only with endOnAnyChange.
SerialPort::WaitResult SerialPort::Wait(int timeoutMs, bool wantInput, bool endOnAnyChange) {
    // Taken before the mask is tested, so a change that comes in between still counts as new.
    const unsigned changes = m_maskChanges.load();
    if (m_fd < 0 || m_mask.load() == 0) return Woken;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
    for (;;) {
        // poll reports a hang-up even for no events: leave the port out when not watching it.
        const bool watchPort = wantInput && !m_hungUp;
        // poll skips a negative descriptor, which leaves only the pipe to watch.
        pollfd fds[2] = {{m_wake[0], POLLIN, 0}, {watchPort ? m_fd : -1, POLLIN, 0}};
        const int r = ::poll(fds, 2, timeoutMs < 0 ? -1 : remainingMs(deadline));
        // After an interrupting signal no events are set, so the loop polls again for the time
        // left.
        if (r < 0 && errno != EINTR) return TimedOut;
        if (fds[0].revents) {
            DrainWake();
            // Otherwise the wait goes on: a Sleep(100) woken after 40 ms by a new non-zero mask
            // polls for the other 60.
            if (m_maskChanges.load() != changes && (endOnAnyChange || m_mask.load() == 0)) return Woken;
        }
        const short events = fds[1].revents;
        const bool dead = (events & (POLLHUP | POLLERR | POLLNVAL)) != 0;
        // A hung-up line may still hold bytes; once they are read it stays quiet for good, and from
        // then on only the wake-up ends a wait.
        if ((events & POLLIN) && !(dead && Queued() == 0)) return Input;
        if (dead) m_hungUp = true;
        if (timeoutMs >= 0 && remainingMs(deadline) == 0) return TimedOut;
    }
}

std::uint32_t SerialPort::WaitCommEvent() {
    // Without EV_RXCHAR in the mask, input is not watched and only the next mask change ends the
    // wait. 0 tells the caller that no character event came.
    if (!(m_mask.load() & EV_RXCHAR)) {
        Wait(-1, false, true);
        return 0;
    }
    return Wait(-1, true, true) == Input ? std::uint32_t(EV_RXCHAR) : 0u;
}

bool SerialPort::Sleep(int ms) {
    // False when the mask is or becomes 0, which is how another thread cuts a pause short.
    return Wait(ms, false, false) == TimedOut;
}

bool SerialPort::WaitForInput(int ms) {
    return Wait(ms, true, false) == Input;
}

int SerialPort::Queued() const {
    int n = 0;
    // A failed query counts as empty, which lets Wait treat a dead line as fully read.
    if (m_fd < 0 || ::ioctl(m_fd, FIONREAD, &n) != 0) return 0;
    return n;
}

int SerialPort::Read(void* buffer, int count) {
    if (m_fd < 0 || count <= 0) return 0;
    const ssize_t n = ::read(m_fd, buffer, size_t(count));
    // A closed port, no data and an error all give 0.
    return n > 0 ? int(n) : 0;
}

bool SerialPort::Write(const void* buffer, int count, int timeoutMs) {
    if (m_fd < 0) return false;
    const auto* p = static_cast<const char*>(buffer);
    // One deadline for the whole buffer, not for each piece.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (count > 0) {
        const ssize_t n = ::write(m_fd, p, size_t(count));
        // The port may take only part: of 100 bytes with 60 accepted, the loop goes on with the
        // last 40.
        if (n > 0) {
            p += n;
            count -= int(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
        pollfd out{m_fd, POLLOUT, 0};
        // On failure part of the data may already have been sent.
        if (::poll(&out, 1, remainingMs(deadline)) <= 0 || (out.revents & (POLLHUP | POLLERR | POLLNVAL)))
            return false;
    }
    return true;
}

void SerialPort::Purge() {
    // Drops bytes received but not read as well as bytes written but not sent.
    if (m_fd >= 0) ::tcflush(m_fd, TCIOFLUSH);
}

void SerialPort::SetModemLine(int line, bool on) {
    if (m_fd >= 0) ::ioctl(m_fd, on ? TIOCMBIS : TIOCMBIC, &line); // pseudo-terminals have no modem lines
}

void SerialPort::SetDtr(bool on) {
    SetModemLine(TIOCM_DTR, on);
}

void SerialPort::SetRts(bool on) {
    SetModemLine(TIOCM_RTS, on);
}
