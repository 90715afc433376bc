#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class QSettings;

// Root keys of the store. The current user's keys live in the user's settings, the machine's in the
// system-wide ones.
enum class RegRoot { CurrentUser, LocalMachine };

// Value types, access rights and result codes with the numbers the registry gives them, so the same
// numbers hold where a Windows header is also included.
#ifndef REG_DWORD
enum : std::uint32_t { REG_NONE = 0, REG_SZ = 1, REG_BINARY = 3, REG_DWORD = 4 };
#endif
#ifndef KEY_ALL_ACCESS
enum : std::uint32_t {
    KEY_QUERY_VALUE = 0x0001,
    KEY_SET_VALUE = 0x0002,
    KEY_READ = 0x20019,
    KEY_WRITE = 0x20006,
    KEY_ALL_ACCESS = 0xF003F,
};
#endif
#ifndef ERROR_SUCCESS
enum : std::int32_t {
    ERROR_SUCCESS = 0,
    ERROR_FILE_NOT_FOUND = 2,
    ERROR_ACCESS_DENIED = 5,
    ERROR_INVALID_HANDLE = 6,
    ERROR_MORE_DATA = 234,
};
#endif

// The maker's shared key of the current user (port and protocol of the scoring machine, the online
// service's values).
inline constexpr const char* kMakerKeyPath = "Software\\Telvaris\\Config";

// A thin wrapper over one key of the settings store that remembers the outcome of its last call.
// A path "Software\<maker>\<application>[\<sub key>...]" is the QSettings store of that maker and
// application (the registry on Windows, an INI file elsewhere), sub keys are groups in it.
// In an INI file a DWORD is kept as the text "dword:xxxxxxxx" (eight hex digits), so that it reads
// back with its type; a plain text reads as REG_SZ.
class CRegistry {
public:
    explicit CRegistry(RegRoot root = RegRoot::CurrentUser);
    virtual ~CRegistry();
    CRegistry(const CRegistry&) = delete;
    CRegistry& operator=(const CRegistry&) = delete;

    bool KeyExists(RegRoot root, const QString& path, std::uint32_t access = KEY_READ);
    bool Open(RegRoot root, const QString& path, std::uint32_t access = KEY_ALL_ACCESS);
    bool CreateKey(RegRoot root, const QString& path);
    void Close();

    bool WriteDWORD(const QString& name, std::uint32_t value);
    // On failure value keeps what it held.
    bool ReadDWORD(const QString& name, std::uint32_t& value);
    // At most 200 bytes; a longer value fails and text keeps what it held.
    bool ReadString(const QString& name, QString& text);
    // The names of the key's own values (not those of its sub keys).
    QStringList ValueNames();

    std::int32_t GetLastError() const { return m_nLastError; }
    std::uint32_t GetLastType() const { return m_dwLastType; }
    std::uint32_t GetLastSize() const { return m_dwLastSize; }
    const QString& GetPath() const { return m_strPath; }
    bool IsOpen() const { return m_pKey != nullptr; }

    static constexpr std::uint32_t kMaxStringBytes = 200;

private:
    struct Key;
    // The value's type and raw bytes as the registry would hand them out; false when it is missing.
    bool QueryValue(const QString& name, std::uint32_t& type, QByteArray& bytes);
    bool ReadValue(const QString& name, QByteArray& bytes);
    // Makes the opened store this object's key.
    bool Attach(RegRoot root, std::unique_ptr<QSettings> store, const QString& group, std::uint32_t access);

    RegRoot m_root;
    std::int32_t m_nLastError = ERROR_SUCCESS;
    std::uint32_t m_dwLastType = REG_NONE;
    std::uint32_t m_dwLastSize = 0;
    std::unique_ptr<Key> m_pKey;
    QString m_strPath;
};
