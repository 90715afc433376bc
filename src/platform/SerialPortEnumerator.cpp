#include "platform/SerialPortEnumerator.h"

#include "platform/CRegistry.h"
#include "platform/SerialPort.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSerialPortInfo>
#include <algorithm>
#include <map>
#include <sys/stat.h>
#include <vector>

namespace {

struct Device {
    QString path;        // as listed
    QString canonical;   // symbolic links resolved
    QString description; // from the port's driver, may be empty
};

QString canonicalOf(const QString& path) {
    const QString c = QFileInfo(path).canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(path) : c;
}

bool isCharDevice(const QString& path) {
    struct stat st {};
    return ::stat(path.toLocal8Bit().constData(), &st) == 0 && S_ISCHR(st.st_mode);
}

// The maker key's "COMn" values: n -> device text.
std::map<unsigned, QString> makerKeyPorts() {
    std::map<unsigned, QString> ports;
    CRegistry reg(RegRoot::CurrentUser);
    if (!reg.KeyExists(RegRoot::CurrentUser, QString::fromLatin1(kMakerKeyPath)) ||
        !reg.Open(RegRoot::CurrentUser, QString::fromLatin1(kMakerKeyPath), KEY_READ))
        return ports;
    for (const QString& name : reg.ValueNames()) {
        const unsigned n = SerialPort::PortNumber(name);
        QString device;
        if (n > 0 && reg.ReadString(name, device) && !device.isEmpty()) ports[n] = device;
    }
    return ports;
}

// The number a device name has by the default rule (ttyS0 is 1, ttyUSB0 33, ttyACM0 65), else 0.
unsigned defaultNumber(const QString& canonical) {
    static const QRegularExpression form(QStringLiteral("^/dev/tty(S|USB|ACM)([0-9]{1,2})$"));
    const QRegularExpressionMatch m = form.match(canonical);
    if (!m.hasMatch()) return 0;
    const unsigned k = m.captured(2).toUInt();
    if (k >= 32) return 0;
    const QString kind = m.captured(1);
    return k + (kind == QLatin1String("S") ? 1 : kind == QLatin1String("USB") ? 33 : 65);
}

// The default number of a device that no "COMn" value names, unless a "COMn" value sends that
// number to another device; 0 when it has none.
unsigned defaultNumberOf(const QString& canonical, const std::map<unsigned, QString>& maker) {
    const unsigned n = defaultNumber(canonical);
    if (n == 0 || maker.count(n)) return 0;
    return n;
}

// The kernel driver of a tty: "Serial" for the kernel's own UART driver, else the driver's name;
// empty when the device has none (a pseudo-terminal).
QString driverOf(const QString& canonical) {
    const QString name = QFileInfo(canonical).fileName();
    if (name.startsWith(QLatin1String("ttyS"))) return QStringLiteral("Serial");
    const QFileInfo link(QStringLiteral("/sys/class/tty/%1/device/driver").arg(name));
    if (!link.exists()) return QString();
    return QFileInfo(link.canonicalFilePath()).fileName();
}

} // namespace

bool SerialPortEnumerator::EnumerateSerialPorts(void* context, const Callback& callback, bool presentOnly) {
    const std::map<unsigned, QString> maker = makerKeyPorts();

    // The present ports as the system lists them.
    std::vector<Device> present;
    for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts())
        present.push_back({port.systemLocation(), canonicalOf(port.systemLocation()), port.description()});
    auto descriptionOf = [&present](const QString& canonical) {
        for (const Device& d : present)
            if (d.canonical == canonical) return d.description;
        return QString();
    };

    // One row per number: every "COMn" value whose device is there, then the present devices that
    // no value names, by their default numbers.
    struct Row {
        unsigned number; // 0: none
        Device device;
    };
    std::vector<Row> rows;
    for (const auto& [n, path] : maker) {
        if (presentOnly && !isCharDevice(path)) continue;
        const QString canonical = canonicalOf(path);
        rows.push_back({n, {path, canonical, descriptionOf(canonical)}});
    }
    for (const Device& d : present) {
        bool named = false;
        for (const auto& [n, path] : maker)
            named = named || canonicalOf(path) == d.canonical;
        if (!named) rows.push_back({defaultNumberOf(d.canonical, maker), d});
    }

    std::vector<SerialPortInfo> ports;
    for (const Row& row : rows) {
        const Device& d = row.device;
        const unsigned n = row.number;
        SerialPortInfo info;
        info.device = d.path;
        QString name = d.description;
        if (name.isEmpty()) {
            name = d.canonical;
            if (name.startsWith(QLatin1String("/dev/"))) name = name.mid(5);
        }
        info.driverService = driverOf(d.canonical);
        if (!info.driverService.isEmpty()) info.flags |= SerialPortInfo::HasDriverService;
        if (n > 0) {
            info.portName = QStringLiteral("COM%1").arg(n);
            info.flags |= SerialPortInfo::HasPortName;
            info.friendlyName = QStringLiteral("%1 (%2)").arg(name, info.portName);
            info.itemData = n & 0xFFFF;
            // No driver read counts as the system's own.
            if (!info.driverService.isEmpty() &&
                info.driverService.compare(QLatin1String("Serial"), Qt::CaseInsensitive) != 0)
                info.itemData |= SerialPortInfo::kForeignDriver;
        } else {
            info.friendlyName = name;
        }
        info.flags |= SerialPortInfo::HasFriendlyName;
        ports.push_back(info);
    }
    std::stable_sort(ports.begin(), ports.end(), [](const SerialPortInfo& a, const SerialPortInfo& b) {
        return (a.itemData & 0xFFFF) < (b.itemData & 0xFFFF);
    });
    for (const SerialPortInfo& info : ports)
        callback(context, info);
    return true;
}
