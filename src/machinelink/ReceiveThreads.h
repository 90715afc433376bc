#pragma once

class CCommInfo;

// The receiver threads of the two machine protocols: R (RIKA Easy Score) and S (ENQ/STX/ACK/NAK).
// Each runs while the port is open; 0 when it could not start its work, 1 after a normal end.
unsigned RikaReceiveThread(CCommInfo* pInfo);
unsigned StandardReceiveThread(CCommInfo* pInfo);
