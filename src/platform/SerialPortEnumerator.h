#pragma once

#include <QString>
#include <cstdint>
#include <functional>

// One serial port as the enumeration reports it.
struct SerialPortInfo {
    enum : unsigned { HasPortName = 0x1, HasFriendlyName = 0x2, HasDriverService = 0x4 };
    // Item data of a port: the COM number in the low 16 bits, this bit for a port whose driver is
    // not the system's own serial driver.
    static constexpr std::uint32_t kForeignDriver = 0x10000;

    unsigned flags = 0;                  // which of the texts were read
    std::uint32_t itemData = 0xFFFFFFFF; // -1 until a COM number is found
    QString portName;                    // "COMn"
    QString friendlyName;                // what a user recognises, e.g. "FT232R USB UART (COM33)"
    QString driverService;               // "Serial" for the kernel's own UART driver
    QString device;                      // the device file that "COMn" opens
};

// The serial ports of this machine under the COM numbers the serial link opens them by: every
// maker-key value "COMn" whose device exists (a pseudo-terminal, a symbolic link of
// /dev/serial/by-id), then the present ports that QSerialPortInfo lists and no value names, by
// ttyS, ttyUSB and ttyACM number. A present port without a COM number (its number sent elsewhere
// by a "COMn" value, or none by its name) is reported with item data -1. "COMn" values above
// SerialPort::kMaxPortNumber are ignored.
class SerialPortEnumerator {
public:
    using Callback = std::function<void(void* context, const SerialPortInfo& info)>;

    // Calls back once per port, in COM-number order; true when every port was reported.
    bool EnumerateSerialPorts(void* context, const Callback& callback, bool presentOnly);
};
