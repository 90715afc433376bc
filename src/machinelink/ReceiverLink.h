#pragma once

// What a receiver thread does on its port, in the words of the protocols: wait for received
// characters, read what has arrived, send a control byte, pause, flush, hand a transfer over.

#include "machinelink/CComm.h"

#include <cstdint>

class ReceiverLink {
public:
    explicit ReceiverLink(CCommInfo& info) : m_info(info) {}
    // On every way out of the thread: the running flag drops.
    ~ReceiverLink() { m_info.m_pComm->ReceiverEnded(); }
    ReceiverLink(const ReceiverLink&) = delete;
    ReceiverLink& operator=(const ReceiverLink&) = delete;

    bool IsOpen() const { return m_info.m_bOpen.load() != 0; }
    bool WatchReceivedCharacters() { return m_info.m_hPort.SetCommMask(EV_RXCHAR); }
    std::uint32_t WaitEvent() { return m_info.m_hPort.WaitCommEvent(); }
    // Pauses end early once the port closes.
    void Pause(int ms) { m_info.m_hPort.Sleep(ms); }
    bool WaitForInput(int ms) { return m_info.m_hPort.WaitForInput(ms); }
    int Read(unsigned char* buffer, int count) { return CComm::ReadData(&m_info, buffer, count); }
    // Reads and drops up to count queued bytes, through scratch (at least count bytes).
    void Flush(unsigned char* scratch, int count) { Read(scratch, count); }
    void Send(std::uint8_t b) { m_info.m_pComm->SendByte(b); }
    void SetAlive() { m_info.m_bAlive = 1; }
    bool Rotate() const { return m_info.m_bRotScheibe.load() != 0; }
    void HandOff(CAwg& awg) { m_info.m_pComm->HandOff(awg); }

private:
    CCommInfo& m_info;
};
