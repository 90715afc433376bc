#pragma once

// The participant databases of tests/fixtures/participants, and the profile entry that names the one
// the program uses.

#include "platform/Profile.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTest>
#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '[' << l.join(QStringLiteral("|")).toStdString() << ']';
}

namespace participanttest {

// Types text as key presses into w; letters outside ASCII as the keyboard sends them (no key code).
inline void typeText(QWidget* w, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

inline QString fixture(const char* name) {
    return testsupport::sourceDir() + QStringLiteral("/tests/fixtures/participants/") + QLatin1String(name);
}

inline void useDatabase(const QString& path) {
    Profile::WriteProfileString(QStringLiteral("TeilData"), QStringLiteral("TeilData"), path);
}

// A writable copy in the test's temporary folder.
inline QString copyOf(const char* name, const QString& as = QString()) {
    const QString target = testsupport::tempDir() + QLatin1Char('/') + (as.isEmpty() ? QLatin1String(name) : as);
    QFile::remove(target);
    QFile::copy(fixture(name), target);
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return target;
}

} // namespace participanttest
