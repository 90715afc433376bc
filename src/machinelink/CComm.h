#pragma once

#include "competition/ScoringLink.h"
#include "platform/SerialPort.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

class CAwg;
class CComm;
class QObject;

// The state the receiver thread is handed. The flags the two threads share are atomic words, each
// written by one side and read by the other.
class CCommInfo {
public:
    virtual ~CCommInfo() = default;

    std::atomic<int> m_bAlive{0};      // the machine answered since the watchdog last looked
    std::atomic<int> m_bRikaAwg{1};    // 1 protocol R, 0 protocol S ("RIKAAwg")
    std::atomic<int> m_bRotScheibe{0}; // turn received shots a quarter turn ("RotScheibe")
    std::uint8_t m_nPort = 0;          // COM number, 0 for no machine ("AWGPortEx")
    std::uint8_t m_nFlowControl = 0;   // bit 0 DSR/DTR, bit 1 CTS/RTS, bit 2 XON/XOFF
    std::uint8_t m_nStopBits = 0;      // 0 one stop bit
    std::uint8_t m_nParity = 0;        // 0 none
    std::uint8_t m_nDataBits = 8;
    std::uint32_t m_dwBaudRate = 9600;
    std::atomic<int> m_bRunning{0}; // a receiver thread runs
    SerialPort m_hPort;
    std::atomic<int> m_bOpen{0}; // the receiver thread ends when this turns 0
    CComm* m_pComm = nullptr;    // the link this state belongs to
};

// The serial link to the scoring machine. One instance, theComm, driven by the application: opened
// at start, watched by the status bar, shut down at the end.
class CComm {
public:
    CComm();
    ~CComm();
    CComm(const CComm&) = delete;
    CComm& operator=(const CComm&) = delete;

    bool Init();
    void LoadSettings();
    void SaveFlags();
    // Full cycle: shut down, store the port, reload the settings, open again.
    void SetPort(std::uint8_t port);
    // The watchdog's retry: the same cycle on the port in use. Nothing happens before the link was
    // first opened (its settings and its receiver may not be there yet), and the port is stored
    // again only when it was read from the settings or chosen.
    void Reopen();
    // True when the port is open and the receiver thread started. A port that cannot be opened
    // means that no machine is connected: false, and nothing is shown.
    bool OpenPort();
    // Ends the receiver thread (delivering a hand-off in progress) and closes the port.
    bool ClosePort();
    bool Shutdown();

    // Reads at most count bytes that have already arrived; never waits for more.
    static int ReadData(CCommInfo* info, void* buffer, int count);
    void WriteData(const void* buffer, int count);
    void SendByte(std::uint8_t b);
    bool SetupDcb();

    int IsOpen() const { return m_Info.m_bOpen.load(); }
    int IsAlive() const { return m_Info.m_bAlive.load(); }
    void ClearAlive() { m_Info.m_bAlive = 0; }
    int GetRikaAwg() const { return m_Info.m_bRikaAwg.load(); }
    int GetRotScheibe() const { return m_Info.m_bRotScheibe.load(); }
    std::uint8_t GetPort() const { return m_Info.m_nPort; }
    // The port came from the stored value (or SetPort): not the default of a missing value, nor the
    // no-machine stand-in for a stored value that names no port.
    bool PortWasRead() const { return m_bPortRead; }

    // The object that takes the transfers; null drops them. Set and cleared on the user-interface
    // thread, at any time.
    void SetPacketReceiver(ScoringPacketReceiver* receiver) { m_pReceiver = receiver; }

    // Receiver-thread side: hands a good frame to the receiver and waits until it has been handled.
    void HandOff(CAwg& awg);
    // Receiver-thread side: the last thing a receiver thread does.
    void ReceiverEnded();

    CCommInfo m_Info;

private:
    void WaitForReceiver();
    void FinishClose();

    std::thread m_thread;
    std::unique_ptr<QObject> m_pDispatch; // lives on the thread that opened the port
    ScoringPacketReceiver* m_pReceiver = nullptr;
    int m_nDelivering = 0; // hand-offs in progress on the user-interface thread
    bool m_bPortRead = false;
    bool m_bStarted = false; // OpenPort ran since the last Shutdown, whether or not a port opened
    std::mutex m_endMutex;
    std::condition_variable m_endCv;
};

extern CComm theComm;
