#pragma once

#include <QString>
#include <atomic>
#include <cstdint>

// Events a port reports to a waiting reader.
#ifndef EV_RXCHAR
enum : std::uint32_t { EV_RXCHAR = 0x0001 };
#endif

// Line settings, numbered as the serial layers of the scoring machines' software number them:
// parity 0 none, 1 odd, 2 even; stop bits 0 one, 1 one and a half, 2 two.
struct SerialState {
    std::uint32_t baudRate = 9600;
    std::uint8_t dataBits = 8;
    std::uint8_t parity = 0;
    std::uint8_t stopBits = 0;
    bool ctsRtsFlow = false; // hardware handshake
    bool dsrDtrFlow = false; // not available on POSIX lines: accepted and ignored
    bool xonXoff = false;
    char xonChar = 0x11;
    char xoffChar = 0x13;
};

// One serial port on POSIX termios. A reader waits with WaitCommEvent on received characters; any
// SetCommMask call ends that wait at once (through a wake-up pipe), and clearing the mask also ends
// the pauses of Sleep and WaitForInput, so a closing port never leaves its reader waiting.
// Ports are named "COMn": the maker key value "COMn" (a text) names the device, otherwise
// DefaultDevice(n) does.
class SerialPort {
public:
    SerialPort() = default;
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // The highest port number: the chosen port is stored in one byte, so a larger "COMn" would name
    // another port. Larger numbers are neither listed nor opened, and their "COMn" values are ignored.
    static constexpr unsigned kMaxPortNumber = 255;

    // /dev/ttyS(n-1) for 1..32, /dev/ttyUSB(n-33) for 33..64, /dev/ttyACM(n-65) for 65..96, else "".
    static QString DefaultDevice(unsigned n);
    // The device of "COMn", "" when the name is not "COM" with a number 1..255 or has no device.
    static QString DeviceForPortName(const QString& name);
    // n of a name "COMn" with n in 1..kMaxPortNumber, else 0.
    static unsigned PortNumber(const QString& name);

    // Opens an existing terminal device for reading and writing, for this process alone. False when
    // it is missing, in use or no terminal.
    bool Open(const QString& portName);
    bool IsOpen() const { return m_fd >= 0; }
    void Close();

    bool GetState(SerialState& state) const;
    // Raw 8-bit line with the given settings, no modem-line control (CLOCAL), reads never block.
    bool SetState(const SerialState& state);

    bool SetCommMask(std::uint32_t mask);
    std::uint32_t GetCommMask() const { return m_mask.load(); }
    // Waits until characters are queued (when the mask holds EV_RXCHAR) or SetCommMask is called.
    // Returns EV_RXCHAR, or 0 when ended by SetCommMask or when the mask is empty.
    std::uint32_t WaitCommEvent();
    // Pauses for ms; false when cut short because the mask was cleared.
    bool Sleep(int ms);
    // Waits up to ms for characters; true when some are queued.
    bool WaitForInput(int ms);
    // True once the line has hung up (the other end is gone for good).
    bool HungUp() const { return m_hungUp.load(); }

    // Number of bytes queued for reading; 0 on error.
    int Queued() const;
    // Reads at most count queued bytes, never waiting; 0 when none or on error.
    int Read(void* buffer, int count);
    // Writes all bytes, waiting at most timeoutMs for room; false on time-out or error.
    bool Write(const void* buffer, int count, int timeoutMs);
    // Drops both queues.
    void Purge();
    void SetDtr(bool on);
    void SetRts(bool on);

private:
    enum WaitResult { Input, TimedOut, Woken };
    // Waits for input (when wantInput), for the time (-1: no limit) or for a mask change; endOnAnyChange
    // says whether any SetCommMask ends the wait or only clearing the mask does.
    WaitResult Wait(int timeoutMs, bool wantInput, bool endOnAnyChange);
    void DrainWake();
    void SetModemLine(int line, bool on);

    int m_fd = -1;
    int m_wake[2] = {-1, -1};
    std::atomic<std::uint32_t> m_mask{0};
    std::atomic<unsigned> m_maskChanges{0};
    std::atomic<bool> m_hungUp{false};
};
