#pragma once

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
