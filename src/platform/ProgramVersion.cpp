/*
 * Takes the program's version from its own file's version record and keeps it in two globals, a
 * text for display and a number. The overload without arguments finds the path and passes it on.
 */
#include "platform/ProgramVersion.h"

#include "platform/CVFXVersionInfo.h"

#include <QCoreApplication>
#include <cstdio>

QString g_szVersion = QStringLiteral("0.01");
int g_nVersion = 410;

int ReadProgramVersion() {
    QString path = QCoreApplication::applicationFilePath();
    if (path.isEmpty()) path = QStringLiteral("/proc/self/exe");
    return ReadProgramVersion(path.left(260));
}

int ReadProgramVersion(const QString& programPath) {
    CVFXVersionInfo reader(1200, 1031);
    CVFXVersionRes res;
    int a = 0, b = 0, c = 0, d = 0;
    if (reader.GetVersionInfo(programPath, res) &&
        std::sscanf(res.m_strText[CVFXVersionRes::FileVersion].toLatin1().constData(), "%d,%d,%d,%d", &a, &b,
                    &c, &d) == 4) {
        const int n = 100 * a + 10 * b + c;
        // "4, 1, 2, 3" gives 412 and "4.12c"; "3, 9, 9, 0" leaves 410 standing although the text
        // becomes "3.99".
        if (n > g_nVersion) g_nVersion = n;
        QString text = QStringLiteral("%1.%2%3").arg(a).arg(b).arg(c);
        if (d != 0) text += QChar(96 + d);
        g_szVersion = text.left(20);
        return 0;
    }
    g_szVersion = QStringLiteral("unknown");
    return 1;
}
