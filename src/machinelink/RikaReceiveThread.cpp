// Protocol R (RIKA Easy Score): the program polls with SYN; the machine answers 00 while it has
// nothing, or SOH and a frame, which the program acknowledges with 0C or rejects with 08.

#include "competition/CAwg.h"
#include "machinelink/FrameDecoder.h"
#include "machinelink/ReceiveThreads.h"
#include "machinelink/ReceiverLink.h"

#include <algorithm>
#include <chrono>

namespace {

constexpr std::uint8_t NUL = 0x00, SOH = 0x01, BS = 0x08, FF = 0x0C, SYN = 0x16, WAKE = 0xD5;
constexpr int kFlushBytes = 1475;
constexpr int kHeaderReadBytes = 1475;
constexpr int kBodyReadBytes = int(Frame::kMaxFrameBytes);
// A frame head that stops arriving is given up after this long without a byte.
constexpr int kStallMs = 2000;
// Reads in a row that bring nothing before a frame's body counts as short.
constexpr int kEmptyBodyReads = 4;

class RikaReceiver {
public:
    explicit RikaReceiver(CCommInfo& info) : m_link(info) {}

    unsigned Run() {
        if (!m_link.WatchReceivedCharacters()) return 0;
        StartUp();
        while (m_link.IsOpen()) {
            if (!(m_link.WaitEvent() & EV_RXCHAR)) continue;
            unsigned char b = 0;
            if (m_link.Read(&b, 1) == 0) {
                m_link.Send(SYN);
            } else if (b == NUL) { // nothing to send
                m_link.Pause(200);
                m_link.Send(SYN);
                m_link.SetAlive();
            } else if (b == SOH) {
                ReadFrame();
            } else {
                FrameError();
            }
        }
        return 1;
    }

private:
    void StartUp() {
        m_link.Flush(m_buffer, kFlushBytes);
        m_link.Send(FF);
        m_link.Pause(100);
        m_link.Send(WAKE);
        while (m_link.IsOpen()) {
            const std::uint32_t events = m_link.WaitEvent();
            m_link.Pause(100);
            if (!(events & EV_RXCHAR)) break;
            if (m_link.Read(m_buffer, 3) == 3) break;
            m_link.Send(FF);
        }
        m_link.Send(SYN);
    }

    int Room(int most) const { return std::min(most, int(Frame::kReceiveBufferBytes) - m_held); }

    void ReadFrame() {
        m_link.SetAlive();
        m_held = 0;
        if (!ReadHead()) return FrameError();
        const int count = Frame::RikaShotCount(m_buffer, std::size_t(m_held));
        if (count < 1 || count > CAwg::kMaxShots) return FrameError();
        if (!ReadBody(int(Frame::RikaFrameLength(count)))) return FrameError();
        if (Frame::CheckRikaFrame(m_buffer, std::size_t(m_held)) != Frame::FrameStatus::Good)
            return FrameError();
        m_link.Send(FF);
        DecodeRikaFrame(m_buffer, std::size_t(m_held), m_link.Rotate(), m_awg);
        m_link.HandOff(m_awg);
        m_link.SetAlive();
        m_link.Pause(100);
        m_link.Send(SYN);
    }

    // The first 33 bytes. Empty reads wait for the next byte instead of spinning; a head that
    // stalls, or a port that closes meanwhile, is a frame error.
    bool ReadHead() {
        using Clock = std::chrono::steady_clock;
        auto lastByte = Clock::now();
        while (m_held < int(Frame::kRikaHeaderBytes)) {
            if (!m_link.IsOpen()) return false;
            const int n = m_link.Read(m_buffer + m_held, Room(kHeaderReadBytes));
            if (n > 0) {
                m_held += n;
                lastByte = Clock::now();
                if (m_held < int(Frame::kRikaHeaderBytes)) m_link.Pause(100);
                continue;
            }
            const auto quiet =
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - lastByte).count();
            if (quiet >= kStallMs || !m_link.WaitForInput(int(kStallMs - quiet))) return false;
        }
        return true;
    }

    // The rest of a frame of length bytes. Reads that bring bytes go on (a long frame takes seconds
    // at 9600 baud); a few reads in a row that bring nothing make the frame short.
    bool ReadBody(int length) {
        int empty = 0;
        while (m_held < length) {
            if (!m_link.IsOpen()) return false;
            const int n = m_link.Read(m_buffer + m_held, Room(kBodyReadBytes));
            m_held += n;
            if (m_held >= length) break;
            empty = n > 0 ? 0 : empty + 1;
            // Every read that leaves the frame short is followed by the pause, the last one too.
            m_link.Pause(100);
            if (empty >= kEmptyBodyReads) return false;
        }
        return true;
    }

    void FrameError() {
        m_link.Pause(500);
        m_link.Flush(m_buffer, kFlushBytes);
        m_link.Send(BS);
    }

    ReceiverLink m_link;
    CAwg m_awg;
    unsigned char m_buffer[Frame::kReceiveBufferBytes] = {};
    int m_held = 0;
};

} // namespace

unsigned RikaReceiveThread(CCommInfo* pInfo) {
    RikaReceiver receiver(*pInfo);
    return receiver.Run();
}
