/*
 * Answers version questions with plain numbers: the browser from the Windows registry or the
 * handlers on the PATH, the toolkit from the running Qt. A browser version that cannot be
 * determined becomes 3, and a text without a leading major number becomes 0, so callers get a
 * number instead of an error.
 */
#include "shell/VersionChecks.h"

#include <QSettings>
#include <QStandardPaths>
#include <QVersionNumber>
#include <QtGlobal>
#include <cstdlib>

int LeadingVersionNumber(const QString& text) {
    const QByteArray bytes = text.trimmed().toLatin1();
    const char* begin = bytes.constData();
    char* end = nullptr;
    // Base 0 lets the prefix choose the radix: "9.11" gives 9, "0x10" gives 16 and "010" gives 8.
    // When nothing converts, strtol leaves end at begin, which also covers empty text.
    const long n = std::strtol(begin, &end, 0);
    return end == begin ? 3 : int(n);
}

int GetInternetExplorerVersion() {
#ifdef Q_OS_WIN
    QSettings key(QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Internet Explorer"),
                  QSettings::NativeFormat);
    const QVariant v = key.value(QStringLiteral("Version"));
    return v.isValid() ? LeadingVersionNumber(v.toString().left(200)) : 3;
#else
    static const char* const kHandlers[] = {"xdg-open", "gio",        "kde-open5",
                                            "kde-open", "gnome-open", "exo-open"};
    for (const char* h : kHandlers)
        if (!QStandardPaths::findExecutable(QLatin1String(h)).isEmpty()) return 4;
    return 3;
#endif
}

QString DaoEngineVersion() {
    return QStringLiteral("3.6");
}

int MajorVersionOf(const QString& version) {
    const int dot = version.indexOf(QLatin1Char('.'));
    bool ok = false;
    const int n = (dot < 0 ? version : version.left(dot)).trimmed().toInt(&ok, 10);
    return ok ? n : 0;
}

quint32 CommonControlsVersion() {
    // qVersion() is the version of the Qt loaded at run time; 5.15 would give 0x0005000F.
    const QVersionNumber v = QVersionNumber::fromString(QLatin1String(qVersion()));
    return quint32(v.majorVersion()) << 16 | quint32(v.minorVersion());
}
