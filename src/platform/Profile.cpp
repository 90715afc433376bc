/*
 * Reads and writes named values in the settings store shared by all the calls here. Each call goes
 * through one helper for the store and another that joins section and entry as "section/entry".
 * Reads sync first, so values saved by another thread or process are seen; writes sync afterwards,
 * so the result tells whether saving worked.
 */
#include "platform/Profile.h"

#include <QSettings>

namespace {

QSettings& store() {
    // One object per thread, made on first use: QSettings is reentrant, but one object must not be
    // used by two threads at once.
    static thread_local QSettings* s = nullptr;
    if (!s) s = new QSettings(QSettings::NativeFormat, QSettings::UserScope, kCompanyName, kProfileAppName);
    return *s;
}

QString key(const QString& section, const QString& entry) {
    return section + QLatin1Char('/') + entry;
}

} // namespace

namespace Profile {

int GetProfileInt(const QString& section, const QString& entry, int defaultValue) {
    QSettings& s = store();
    s.sync();
    const QVariant v = s.value(key(section, entry));
    if (!v.isValid()) return defaultValue;
    bool ok = false;
    // Integers are stored as DWORDs: read back the 32-bit pattern.
    const qlonglong n = v.toLongLong(&ok);
    // A stored 4294967295 comes back as -1. Text that is no number gives the default, just as a
    // missing entry does.
    return ok ? int(quint32(n)) : defaultValue;
}

QString GetProfileString(const QString& section, const QString& entry, const QString& defaultValue) {
    QSettings& s = store();
    s.sync();
    const QVariant v = s.value(key(section, entry));
    // An entry stored as empty text counts as present and does not give the default.
    return v.isValid() ? v.toString() : defaultValue;
}

bool WriteProfileInt(const QString& section, const QString& entry, int value) {
    QSettings& s = store();
    s.setValue(key(section, entry), value);
    s.sync();
    return s.status() == QSettings::NoError;
}

bool WriteProfileString(const QString& section, const QString& entry, const QString& value) {
    QSettings& s = store();
    s.setValue(key(section, entry), value);
    s.sync();
    return s.status() == QSettings::NoError;
}

bool HasProfileEntry(const QString& section, const QString& entry) {
    QSettings& s = store();
    s.sync();
    return s.contains(key(section, entry));
}

QByteArray GetProfileBinary(const QString& section, const QString& entry) {
    QSettings& s = store();
    s.sync();
    return s.value(key(section, entry)).toByteArray();
}

bool WriteProfileBinary(const QString& section, const QString& entry, const QByteArray& value) {
    QSettings& s = store();
    s.setValue(key(section, entry), value);
    s.sync();
    return s.status() == QSettings::NoError;
}

} // namespace Profile
