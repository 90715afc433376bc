/*
 * Lists the serial ports and keeps one selected. Fill notes the wanted number and starts the
 * enumeration, which calls AddPort for each port found; AddPort filters, appends and selects the
 * match. Callers read the choice back with GetSelectedPort.
 */
#include "machinelink/CComPortList.h"

#include "platform/SerialPort.h"
#include "platform/SerialPortEnumerator.h"
#include "resources/StringTable.h"

namespace {
constexpr int kItemDataRole = Qt::UserRole;
}

CComPortList::CComPortList(QWidget* parent) : QListWidget(parent), m_strNoneText(LoadResString(IDS_NO_SCORING_MACHINE)) {
    setObjectName(QStringLiteral("PortList"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void CComPortList::addRow(const QString& text, std::uint32_t data) {
    auto* item = new QListWidgetItem(text, this);
    item->setData(kItemDataRole, uint(data));
}

std::uint32_t CComPortList::ItemData(int row) const {
    const QListWidgetItem* it = item(row);
    // A row that does not exist gives 0xFFFFFFFF, since 0 already means the no-machine row.
    return it ? std::uint32_t(it->data(kItemDataRole).toUInt()) : 0xFFFFFFFF;
}

bool CComPortList::Fill(int port) {
    // Must be read before clear() drops the selection. The mask removes the driver bit: 0x10003
    // gives port 3.
    m_nSelectPort = port < 0 ? int(GetSelectedPort() & 0xFFFF) : port;
    clear();
    if (m_bIncludeNone) addRow(m_strNoneText, 0);
    SerialPortEnumerator enumerator;
    const bool ok = enumerator.EnumerateSerialPorts(
        this, [](void* context, const SerialPortInfo& info) { static_cast<CComPortList*>(context)->AddPort(info); },
        m_bPresentOnly != 0);
    // The wanted port was not found: fall back to the no-machine row, or to a sole port. With
    // several ports and no such row, nothing is selected.
    if (ok && selectedItems().isEmpty()) {
        if (m_bIncludeNone)
            setCurrentRow(0);
        else if (count() == 1)
            setCurrentRow(0);
    }
    return ok;
}

void CComPortList::AddPort(const SerialPortInfo& info) {
    // The signed test drops 0 and any value with the top bit set.
    if (std::int32_t(info.itemData) <= 0) return;
    // A number the stored byte cannot hold would open another port.
    if ((info.itemData & 0xFFFF) > SerialPort::kMaxPortNumber) return;
    if (m_bSerialOnly && (info.itemData & SerialPortInfo::kForeignDriver)) return;
    addRow(info.friendlyName, info.itemData);
    if (int(info.itemData & 0xFFFF) == m_nSelectPort) {
        setCurrentRow(count() - 1);
        scrollToItem(item(count() - 1));
    }
}

std::uint32_t CComPortList::GetSelectedPort() const {
    const QList<QListWidgetItem*> sel = selectedItems();
    return sel.isEmpty() ? 0 : std::uint32_t(sel.first()->data(kItemDataRole).toUInt());
}
