/*
 * Holds texts and numbers of the application and, in LoadWebSettings(), replaces the built-in web
 * values with those of the profile, where any of these entries that is missing is first added.
 */
#include "platform/AppSettings.h"

#include "platform/Profile.h"

QString g_strEdition = QStringLiteral("Quor");
QString g_strWebAddress = QLatin1String(kDefaultWebAddress);
QString g_strPublishHost = QLatin1String(kDefaultPublishHost);
QString g_strPublishPath = QLatin1String(kDefaultPublishPath);
int g_nInstallationNumber = 0;

namespace {

QString setting(const char* entry, const char* defaultValue) {
    const QString section = QLatin1String(kWebSection), name = QLatin1String(entry);
    if (!Profile::HasProfileEntry(section, name))
        Profile::WriteProfileString(section, name, QLatin1String(defaultValue));
    return Profile::GetProfileString(section, name, QLatin1String(defaultValue)).trimmed();
}

} // namespace

void LoadWebSettings() {
    g_strWebAddress = setting("WebAdresse", kDefaultWebAddress);
    g_strPublishHost = setting("PublishHost", kDefaultPublishHost);
    g_strPublishPath = setting("PublishPfad", kDefaultPublishPath);
    const QString number = setting("Installationsnummer", kDefaultInstallationNumber);
    bool ok = false;
    const int n = number.toInt(&ok);
    // The length check keeps out numbers above 9999 and the sign check those below 0: "0042" gives
    // 42, while "12345" or an unreadable text gives 0.
    g_nInstallationNumber = ok && number.size() <= 4 && n >= 0 ? n : 0;
}
