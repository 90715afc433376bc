#pragma once

#include <QListWidget>
#include <cstdint>

struct SerialPortInfo;

// The list of serial ports: a no-machine row first, then one row per present port by its friendly
// name. A row's item data holds the port's COM number in the low 16 bits and bit 16 for a port
// whose driver is not the system's own serial driver; the no-machine row's is 0.
class CComPortList : public QListWidget {
    Q_OBJECT
public:
    explicit CComPortList(QWidget* parent = nullptr);

    // Fills the list and selects the row of COM number port (a negative port keeps the selected
    // row's number); true when the enumeration worked.
    bool Fill(int port);
    // The enumeration's callback: adds the port when it has a COM number.
    void AddPort(const SerialPortInfo& info);
    // The selected row's item data, 0 when no row is selected.
    std::uint32_t GetSelectedPort() const;
    std::uint32_t ItemData(int row) const;

    int m_bIncludeNone = 1;
    int m_bSerialOnly = 0;
    int m_bPresentOnly = 1;
    int m_nSelectPort = 0;
    QString m_strNoneText;

private:
    void addRow(const QString& text, std::uint32_t data);
};
