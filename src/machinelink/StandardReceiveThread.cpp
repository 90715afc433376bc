// Protocol S: the program polls with ENQ; the machine answers NAK while it has nothing, or STX and a
// frame, which the program acknowledges with ACK or rejects with NAK.

#include "competition/CAwg.h"
#include "machinelink/FrameDecoder.h"
#include "machinelink/ReceiveThreads.h"
#include "machinelink/ReceiverLink.h"

#include <algorithm>

namespace {

constexpr std::uint8_t STX = 0x02, ENQ = 0x05, ACK = 0x06, NAK = 0x15, WAKE = 0xB2;
constexpr int kMaxRead = int(Frame::kMaxFrameBytes);

class StandardReceiver {
public:
    explicit StandardReceiver(CCommInfo& info) : m_link(info) {}

    unsigned Run() {
        if (!m_link.WatchReceivedCharacters()) return 0;
        m_link.Send(WAKE);
        m_link.Send(ENQ);
        while (m_link.IsOpen()) {
            const std::uint32_t events = m_link.WaitEvent();
            m_link.Pause(100);
            if (!(events & EV_RXCHAR)) continue;
            unsigned char b = 0;
            if (m_link.Read(&b, 1) == 0) {
                m_link.Send(ENQ);
            } else if (b == NAK) { // nothing to send
                m_link.Send(ENQ);
                m_link.Pause(500);
                m_link.SetAlive();
            } else if (b == STX) {
                ReadFrame();
            } else {
                FrameError();
            }
        }
        return 1;
    }

private:
    void ReadFrame() {
        m_link.SetAlive();
        int held = 0;
        bool lastHadBytes = false;
        for (;;) {
            const int room = std::min(kMaxRead, int(Frame::kReceiveBufferBytes) - held);
            const int n = room > 0 ? m_link.Read(m_buffer + held, room) : 0;
            if (n > 0) {
                held += n;
                lastHadBytes = true;
                continue;
            }
            // An empty first read, a second empty read in a row or a full buffer ends the frame.
            if (!lastHadBytes || room <= 0) break;
            lastHadBytes = false;
            m_link.Pause(200);
        }
        if (Frame::CheckStandardFrame(m_buffer, std::size_t(held)) != Frame::FrameStatus::Good)
            return FrameError();
        DecodeStandardFrame(m_buffer, std::size_t(held), m_link.Rotate(), m_awg);
        m_link.Send(ACK);
        m_link.HandOff(m_awg);
        m_link.SetAlive();
        m_link.Send(ENQ);
    }

    void FrameError() {
        m_link.Flush(m_buffer, kMaxRead);
        m_link.Send(NAK);
    }

    ReceiverLink m_link;
    CAwg m_awg;
    unsigned char m_buffer[Frame::kReceiveBufferBytes] = {};
};

} // namespace

unsigned StandardReceiveThread(CCommInfo* pInfo) {
    StandardReceiver receiver(*pInfo);
    return receiver.Run();
}
