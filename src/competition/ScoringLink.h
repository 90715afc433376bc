#pragma once

#include <cstdint>

class CAwg;

// The user-interface object that takes each received transfer (the main frame). The receiver thread
// waits while OnScoringPacket runs, on the thread that opened the port; the transfer is valid only
// during the call, and the receiver may change it (a document that takes it sets m_wAnzahl to 0).
// Closing the port from inside OnScoringPacket cannot wait for the receiver thread (it waits for
// this call): the port is then only marked closed, and the next Shutdown or OpenPort finishes it.
class ScoringPacketReceiver {
public:
    virtual ~ScoringPacketReceiver() = default;
    virtual void OnScoringPacket(CAwg* awg) = 0;
};

// The scoring-machine link as the application drives it: opened at start, watched by the status
// bar, shut down at the end. The machine link (theComm) is installed here at start; without one the
// program runs as if no machine were connected.
class IScoringLink {
public:
    virtual ~IScoringLink() = default;
    virtual bool Init() = 0;
    virtual bool OpenPort() = 0;
    virtual bool Shutdown() = 0;
    // Full cycle: shut down, store the port, reload the settings, open again.
    virtual void SetPort(std::uint8_t port) = 0;
    virtual std::uint8_t GetPort() const = 0;
    // The machine answered since ClearAlive.
    virtual int IsAlive() const = 0;
    virtual void ClearAlive() = 0;
    // The object that takes the transfers; null drops them.
    virtual void SetPacketReceiver(ScoringPacketReceiver* receiver) = 0;
};

// The installed link, or null.
IScoringLink* TheScoringLink();
void InstallScoringLink(IScoringLink* link);
