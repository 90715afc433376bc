#include "machinelink/CComm.h"

#include "machinelink/ReceiveThreads.h"
#include "platform/CRegistry.h"
#include "platform/WaitCursor.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QObject>
#include <QThread>
#include <algorithm>
#include <chrono>

CComm theComm;

namespace {

const QString kPortValue = QStringLiteral("AWGPortEx");
const QString kRotValue = QStringLiteral("RotScheibe");
const QString kRikaValue = QStringLiteral("RIKAAwg");

QString makerKey() {
    return QString::fromLatin1(kMakerKeyPath);
}

// Opens the maker key for writing, creating it when it is missing.
bool openForWriting(CRegistry& reg) {
    if (!reg.KeyExists(RegRoot::CurrentUser, makerKey(), KEY_ALL_ACCESS))
        reg.CreateKey(RegRoot::CurrentUser, makerKey());
    return reg.Open(RegRoot::CurrentUser, makerKey(), KEY_ALL_ACCESS);
}

constexpr int kWriteTimeoutMs = 1000;

} // namespace

CComm::CComm() {
    m_Info.m_pComm = this;
}

CComm::~CComm() {
    Shutdown();
}

bool CComm::Init() {
    m_Info.m_bOpen = 0;
    m_Info.m_dwBaudRate = 9600;
    m_Info.m_nDataBits = 8;
    m_Info.m_nParity = 0;
    m_Info.m_nStopBits = 0;
    m_Info.m_nFlowControl = 0;
    LoadSettings();
    // Reads and writes complete at once or within the write time-out: no per-operation event
    // objects to make here.
    return true;
}

void CComm::LoadSettings() {
    m_Info.m_bRotScheibe = 0;
    m_Info.m_nPort = 2;
    m_Info.m_bRikaAwg = 1;
    m_bPortRead = false;
    CRegistry reg(RegRoot::CurrentUser);
    if (!reg.KeyExists(RegRoot::CurrentUser, makerKey(), KEY_ALL_ACCESS) ||
        !reg.Open(RegRoot::CurrentUser, makerKey(), KEY_ALL_ACCESS))
        return;
    std::uint32_t v = m_Info.m_nPort;
    if (reg.ReadDWORD(kPortValue, v)) {
        // A value that names no port (above 255) is no machine; the stored value stays as it is
        // until a port is chosen.
        m_bPortRead = v <= SerialPort::kMaxPortNumber;
        m_Info.m_nPort = m_bPortRead ? std::uint8_t(v) : 0;
    }
    v = std::uint32_t(m_Info.m_bRotScheibe.load());
    if (reg.ReadDWORD(kRotValue, v)) m_Info.m_bRotScheibe = int(v);
    v = std::uint32_t(m_Info.m_bRikaAwg.load());
    if (reg.ReadDWORD(kRikaValue, v)) m_Info.m_bRikaAwg = int(v);
    reg.Close();
}

void CComm::SaveFlags() {
    CRegistry reg(RegRoot::CurrentUser);
    if (!openForWriting(reg)) return;
    reg.WriteDWORD(kRotValue, std::uint32_t(m_Info.m_bRotScheibe.load()));
    reg.WriteDWORD(kRikaValue, std::uint32_t(m_Info.m_bRikaAwg.load()));
    reg.Close();
}

void CComm::SetPort(std::uint8_t port) {
    Shutdown();
    m_Info.m_nPort = port;
    {
        CRegistry reg(RegRoot::CurrentUser);
        if (openForWriting(reg)) {
            reg.WriteDWORD(kPortValue, port);
            reg.Close();
        }
    }
    Init();
    OpenPort();
}

void CComm::Reopen() {
    if (!m_bStarted) return;
    if (m_bPortRead) {
        SetPort(m_Info.m_nPort);
        return;
    }
    Shutdown();
    Init();
    OpenPort();
}

bool CComm::OpenPort() {
    m_bStarted = true;
    WaitCursor cursor;
    SerialPort& port = m_Info.m_hPort;
    if (port.IsOpen()) {
        // Still open, or its close waits for a hand-off in progress: in use, as for any other opener.
        if (m_Info.m_bOpen.load() || m_nDelivering > 0) return false;
        FinishClose();
    }
    if (!port.Open(QString::asprintf("COM%d", int(m_Info.m_nPort)))) return false;
    port.SetCommMask(EV_RXCHAR);
    port.Purge();
    if (!SetupDcb()) {
        m_Info.m_bOpen = 0;
        port.Close();
        return false;
    }
    // Hand-offs go to the thread that opens the port: the user-interface thread.
    if (!m_pDispatch || m_pDispatch->thread() != QThread::currentThread())
        m_pDispatch = std::make_unique<QObject>();

    m_Info.m_bOpen = 1;
    m_Info.m_bAlive = 0;
    m_Info.m_bRunning = 1;
    try {
        CCommInfo* info = &m_Info;
        const bool rika = m_Info.m_bRikaAwg.load() != 0;
        m_thread =
            std::thread([info, rika] { rika ? RikaReceiveThread(info) : StandardReceiveThread(info); });
    } catch (const std::system_error&) {
        m_Info.m_bRunning = 0;
    }
    port.SetDtr(true);
    return true;
}

bool CComm::SetupDcb() {
    SerialPort& port = m_Info.m_hPort;
    SerialState state;
    if (!port.GetState(state)) return false;
    state.baudRate = m_Info.m_dwBaudRate;
    state.dataBits = m_Info.m_nDataBits;
    state.parity = m_Info.m_nParity;
    state.stopBits = m_Info.m_nStopBits;
    state.dsrDtrFlow = (m_Info.m_nFlowControl & 0x01) != 0;
    state.ctsRtsFlow = (m_Info.m_nFlowControl & 0x02) != 0;
    state.xonXoff = (m_Info.m_nFlowControl & 0x04) != 0;
    state.xonChar = 0x11;
    state.xoffChar = 0x13;
    if (!port.SetState(state)) return false;
    // Without handshakes both lines are simply raised.
    if (!state.dsrDtrFlow) port.SetDtr(true);
    if (!state.ctsRtsFlow) port.SetRts(true);
    return true;
}

bool CComm::ClosePort() {
    m_Info.m_bOpen = 0;
    m_Info.m_hPort.SetCommMask(0); // ends the receiver's pending wait and its pauses
    // Called from inside a hand-off, the receiver thread waits for this very call to return: it
    // ends by itself afterwards, and the next Shutdown or OpenPort finishes the close.
    if (m_nDelivering == 0) FinishClose();
    return true;
}

void CComm::FinishClose() {
    SerialPort& port = m_Info.m_hPort;
    // A receiver that lost its open flag without the close (Init on an open link) may still wait
    // for characters: end that wait too.
    port.SetCommMask(0);
    WaitForReceiver();
    port.SetDtr(false);
    port.Purge();
    port.Close();
}

void CComm::WaitForReceiver() {
    // The receiver may be waiting in a hand-off to this very thread: deliver it while waiting.
    const bool deliver = m_pDispatch && m_pDispatch->thread() == QThread::currentThread();
    while (m_Info.m_bRunning.load()) {
        if (deliver) QCoreApplication::sendPostedEvents(m_pDispatch.get(), QEvent::MetaCall);
        std::unique_lock<std::mutex> lock(m_endMutex);
        m_endCv.wait_for(lock, std::chrono::milliseconds(1),
                         [this] { return m_Info.m_bRunning.load() == 0; });
    }
    if (m_thread.joinable()) m_thread.join();
}

bool CComm::Shutdown() {
    m_bStarted = false;
    if (m_Info.m_bOpen.load())
        ClosePort();
    else if (m_nDelivering == 0 && (m_thread.joinable() || m_Info.m_hPort.IsOpen()))
        FinishClose(); // a close left pending, or a thread that ended by itself
    return true;
}

int CComm::ReadData(CCommInfo* info, void* buffer, int count) {
    const int queued = info->m_hPort.Queued();
    const int n = std::min(count, queued);
    if (n <= 0) return 0;
    return info->m_hPort.Read(buffer, n);
}

void CComm::WriteData(const void* buffer, int count) {
    if (!m_Info.m_bOpen.load()) return;
    m_Info.m_hPort.Write(buffer, count, kWriteTimeoutMs);
}

void CComm::SendByte(std::uint8_t b) {
    WriteData(&b, 1);
}

void CComm::HandOff(CAwg& awg) {
    QObject* dispatch = m_pDispatch.get();
    if (!dispatch) return;
    auto deliver = [this, &awg] {
        if (!m_pReceiver) return;
        ++m_nDelivering;
        m_pReceiver->OnScoringPacket(&awg);
        --m_nDelivering;
    };
    if (dispatch->thread() == QThread::currentThread())
        deliver();
    else
        QMetaObject::invokeMethod(dispatch, deliver, Qt::BlockingQueuedConnection);
}

void CComm::ReceiverEnded() {
    {
        std::lock_guard<std::mutex> lock(m_endMutex);
        m_Info.m_bRunning = 0;
    }
    m_endCv.notify_all();
}
