/*
 * Presents one key of a QSettings store as an open registry key, with registry types, sizes and
 * result codes. A path is split into maker, application and group: the first two choose the store,
 * and the group goes in front of the value names. Open() and CreateKey() end in Attach(), which
 * makes the Key that reading and writing need. ReadDWORD() and ReadString() get their bytes from
 * ReadValue(), which checks handle and rights and lets QueryValue() turn what QSettings returns
 * into a type and raw bytes.
 */
#include "platform/CRegistry.h"
#include "platform/DecimalScan.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

namespace {

// An empty sub key shows in an INI file only through an entry of its own.
const QString kKeyMarker = QStringLiteral(".key");

struct Location {
    QString maker, application, group; // group: "" for the application's own key, else "a/b"
};

// "Software\<maker>\<application>[\...]"; false for paths outside that form.
bool parsePath(const QString& path, Location& loc) {
    // Empty parts are skipped, so a doubled or trailing backslash makes no difference.
    // "Software\Telvaris\Config\x\y" gives the group "x/y".
    const QStringList parts = path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    if (parts.size() < 3 || parts[0].compare(QLatin1String("Software"), Qt::CaseInsensitive) != 0)
        return false;
    loc.maker = parts[1];
    loc.application = parts[2];
    loc.group = parts.mid(3).join(QLatin1Char('/'));
    return true;
}

std::unique_ptr<QSettings> makeStore(RegRoot root, const Location& loc) {
    const auto scope = root == RegRoot::CurrentUser ? QSettings::UserScope : QSettings::SystemScope;
    return std::make_unique<QSettings>(QSettings::NativeFormat, scope, loc.maker, loc.application);
}

// Looks for the last part among the groups of its parent: for "a/b" it enters "a" and searches for
// "b". The empty group is the application's own key, which needs no search.
bool groupExists(QSettings& s, const QString& group) {
    if (group.isEmpty()) return true;
    const int cut = group.lastIndexOf(QLatin1Char('/'));
    s.beginGroup(cut < 0 ? QString() : group.left(cut));
    const bool found = s.childGroups().contains(cut < 0 ? group : group.mid(cut + 1));
    s.endGroup();
    return found;
}

// A QSettings object can be made for a store that does not exist, so existence is looked up
// separately: in the maker's key on Windows, by the settings file elsewhere.
bool storeExists(RegRoot root, const Location& loc, QSettings& s) {
#ifdef Q_OS_WIN
    QSettings parent(QStringLiteral("%1\\Software\\%2")
                         .arg(root == RegRoot::CurrentUser ? QStringLiteral("HKEY_CURRENT_USER")
                                                           : QStringLiteral("HKEY_LOCAL_MACHINE"),
                              loc.maker),
                     QSettings::NativeFormat);
    if (!parent.childGroups().contains(loc.application, Qt::CaseInsensitive)) return false;
#else
    Q_UNUSED(root);
    if (!QFileInfo::exists(s.fileName())) return false;
#endif
    return groupExists(s, loc.group);
}

QByteArray dwordBytes(quint32 v) {
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((v >> (8 * i)) & 0xFF);
    return b;
}

} // namespace

struct CRegistry::Key {
    std::unique_ptr<QSettings> store;
    QString prefix; // "group/" or ""
    // QSettings knows no such rights, so WriteDWORD() and ReadValue() test these bits themselves.
    std::uint32_t access = 0;
};

CRegistry::CRegistry(RegRoot root) : m_root(root) {}

CRegistry::~CRegistry() {
    Close();
}

// Leaves an open key as it is but overwrites the last error and, when nothing is found, the last
// type and size too.
bool CRegistry::KeyExists(RegRoot root, const QString& path, std::uint32_t access) {
    Q_UNUSED(access);
    Location loc;
    bool found = parsePath(path, loc);
    if (found) {
        auto s = makeStore(root, loc);
        found = storeExists(root, loc, *s);
    }
    m_nLastError = found ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    if (!found) {
        m_dwLastType = REG_NONE;
        m_dwLastSize = 0;
    }
    return found;
}

bool CRegistry::Open(RegRoot root, const QString& path, std::uint32_t access) {
    // Closing first means that a failed Open() leaves no key open, rather than the former one.
    // GetPath() then still gives the path that was tried.
    Close();
    m_strPath = path;
    m_dwLastType = REG_NONE;
    m_dwLastSize = 0;
    Location loc;
    if (!parsePath(path, loc)) {
        m_nLastError = ERROR_FILE_NOT_FOUND;
        return false;
    }
    auto s = makeStore(root, loc);
    if (!storeExists(root, loc, *s)) {
        m_nLastError = ERROR_FILE_NOT_FOUND;
        return false;
    }
    return Attach(root, std::move(s), loc.group, access);
}

// Opens the key if it exists and otherwise makes it first; on success it is open with full rights
// either way.
bool CRegistry::CreateKey(RegRoot root, const QString& path) {
    Close();
    m_dwLastType = REG_NONE;
    m_dwLastSize = 0;
    Location loc;
    if (!parsePath(path, loc)) {
        m_nLastError = ERROR_FILE_NOT_FOUND;
        return false;
    }
    auto s = makeStore(root, loc);
    if (!storeExists(root, loc, *s)) {
#ifndef Q_OS_WIN
        // An empty file is enough for the application's own key to exist, and opening it shows at
        // once whether the place can be written.
        const QFileInfo file(s->fileName());
        if (!file.exists()) {
            QDir().mkpath(file.absolutePath());
            QFile f(file.absoluteFilePath());
            if (!f.open(QIODevice::WriteOnly)) {
                m_nLastError = ERROR_ACCESS_DENIED;
                return false;
            }
        }
#endif
        if (!loc.group.isEmpty() || !QFileInfo::exists(s->fileName()))
            s->setValue(loc.group.isEmpty() ? kKeyMarker : loc.group + QLatin1Char('/') + kKeyMarker,
                        QString());
        // QSettings may hold writes back, so status() tells whether they reached the store only
        // after sync().
        s->sync();
        if (s->status() != QSettings::NoError) {
            m_nLastError = ERROR_ACCESS_DENIED;
            return false;
        }
    }
    return Attach(root, std::move(s), loc.group, KEY_ALL_ACCESS);
}

bool CRegistry::Attach(RegRoot root, std::unique_ptr<QSettings> store, const QString& group,
                       std::uint32_t access) {
    m_pKey = std::make_unique<Key>();
    m_pKey->store = std::move(store);
    m_pKey->prefix = group.isEmpty() ? QString() : group + QLatin1Char('/');
    m_pKey->access = access;
    m_root = root;
    m_nLastError = ERROR_SUCCESS;
    return true;
}

void CRegistry::Close() {
    m_pKey.reset();
}

bool CRegistry::WriteDWORD(const QString& name, std::uint32_t value) {
    // Set before the checks, so type and size describe this call even when it fails.
    m_dwLastType = REG_DWORD;
    m_dwLastSize = 4;
    if (!m_pKey) {
        m_nLastError = ERROR_INVALID_HANDLE;
        return false;
    }
    if (!(m_pKey->access & KEY_SET_VALUE)) {
        m_nLastError = ERROR_ACCESS_DENIED;
        return false;
    }
    QSettings& s = *m_pKey->store;
#ifdef Q_OS_WIN
    s.setValue(m_pKey->prefix + name, quint32(value)); // a real REG_DWORD
#else
    // Padded to eight digits because QueryValue() recognises only that length: 255 becomes
    // "dword:000000ff".
    s.setValue(m_pKey->prefix + name, QStringLiteral("dword:%1").arg(value, 8, 16, QLatin1Char('0')));
#endif
    s.sync();
    m_nLastError = s.status() == QSettings::NoError ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
    return m_nLastError == ERROR_SUCCESS;
}

bool CRegistry::QueryValue(const QString& name, std::uint32_t& type, QByteArray& bytes) {
    QSettings& s = *m_pKey->store;
    // Picks up changes that other programs have made to the store. The key must be open here,
    // which ReadValue() checks beforehand.
    s.sync();
    const QVariant v = s.value(m_pKey->prefix + name);
    if (!v.isValid()) return false;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        type = REG_DWORD;
        // Keeps the low 32 bits, so a stored -1 gives FF FF FF FF.
        bytes = dwordBytes(quint32(v.toLongLong()));
        return true;
    case QMetaType::QByteArray:
        type = REG_BINARY;
        bytes = v.toByteArray();
        return true;
    default:
        break;
    }
    // QSettings reads an INI text with unquoted commas as a list. Joining makes it one text again,
    // with one space after each comma: both "a,b" and "a, b" give "a, b".
    const QString text =
        v.typeId() == QMetaType::QStringList ? v.toStringList().join(QStringLiteral(", ")) : v.toString();
    const QLatin1String dwordTag("dword:");
    if (text.startsWith(dwordTag) && DecimalScan::IsDigits(QStringView(text).mid(dwordTag.size()), 8, 8, true)) {
        type = REG_DWORD;
        bytes = dwordBytes(QStringView(text).mid(dwordTag.size()).toUInt(nullptr, 16));
        return true;
    }
    type = REG_SZ;
    bytes = text.toUtf8();
    // The terminating zero counts in the size, as in the registry: "abc" has 4 bytes.
    bytes.append('\0');
    return true;
}

// Reads a value for ReadDWORD and ReadString, keeping the last error, type and size.
bool CRegistry::ReadValue(const QString& name, QByteArray& bytes) {
    if (!m_pKey) {
        m_nLastError = ERROR_INVALID_HANDLE;
        return false;
    }
    if (!(m_pKey->access & KEY_QUERY_VALUE)) {
        m_nLastError = ERROR_ACCESS_DENIED;
        return false;
    }
    std::uint32_t type = REG_NONE;
    if (!QueryValue(name, type, bytes)) {
        m_nLastError = ERROR_FILE_NOT_FOUND;
        m_dwLastType = REG_NONE;
        m_dwLastSize = 0;
        return false;
    }
    // The last error is left to the caller, which may still refuse the value for its size.
    m_dwLastType = type;
    m_dwLastSize = std::uint32_t(bytes.size());
    return true;
}

bool CRegistry::ReadDWORD(const QString& name, std::uint32_t& value) {
    QByteArray bytes;
    if (!ReadValue(name, bytes)) return false;
    // A text that is a plain decimal number, as one types it into the settings file by hand, is
    // that number. Any other value gives its first bytes, little-endian, as the registry would.
    if (m_dwLastType == REG_SZ) {
        // "5000" gives 5000. "4294967296" is one too large for 32 bits and goes on to the size
        // check, where its 11 bytes end in ERROR_MORE_DATA. "abc" has the bytes 61 62 63 00 and
        // gives 0x00636261.
        const int end = bytes.indexOf('\0');
        const QString text = QString::fromUtf8(end < 0 ? bytes : bytes.left(end));
        bool ok = false;
        const qulonglong number = text.toULongLong(&ok);
        if (DecimalScan::IsDigits(text, 1, 10) && ok && number <= 0xFFFFFFFFull) {
            value = std::uint32_t(number);
            m_nLastError = ERROR_SUCCESS;
            return true;
        }
    }
    if (bytes.size() > 4) {
        m_nLastError = ERROR_MORE_DATA;
        return false;
    }
    // Missing high bytes count as 0, so a value without bytes gives 0.
    std::uint32_t v = 0;
    for (int i = 0; i < bytes.size(); ++i)
        v |= std::uint32_t(std::uint8_t(bytes[i])) << (8 * i);
    value = v;
    m_nLastError = ERROR_SUCCESS;
    return true;
}

QStringList CRegistry::ValueNames() {
    QStringList names;
    if (!m_pKey) {
        m_nLastError = ERROR_INVALID_HANDLE;
        return names;
    }
    QSettings& s = *m_pKey->store;
    s.sync();
    for (const QString& key : s.allKeys()) {
        if (!key.startsWith(m_pKey->prefix)) continue;
        const QString name = key.mid(m_pKey->prefix.size());
        // With the prefix "A/", the entry "A/Port" is listed as "Port", while "A/B/Port" leaves
        // "B/Port" and belongs to a sub key.
        if (!name.contains(QLatin1Char('/'))) names << name;
    }
    m_nLastError = ERROR_SUCCESS;
    return names;
}

bool CRegistry::ReadString(const QString& name, QString& text) {
    QByteArray bytes;
    if (!ReadValue(name, bytes)) return false;
    // The terminating zero counts here, so a text may have up to 199 bytes in UTF-8, where a
    // letter such as é takes two.
    if (bytes.size() > int(kMaxStringBytes)) {
        m_nLastError = ERROR_MORE_DATA;
        return false;
    }
    const int end = bytes.indexOf('\0');
    text = QString::fromUtf8(end < 0 ? bytes : bytes.left(end));
    m_nLastError = ERROR_SUCCESS;
    return true;
}
