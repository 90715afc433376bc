/*
 * Splits a command's resource string at its first line break; a later break would stay in the tip.
 */
#include "shell/CommandTexts.h"

#include "resources/StringTable.h"

QString CommandPrompt(unsigned command) {
    const QString s = LoadResString(command);
    const int nl = s.indexOf(QLatin1Char('\n'));
    return nl < 0 ? s : s.left(nl);
}

QString CommandTip(unsigned command) {
    const QString s = LoadResString(command);
    const int nl = s.indexOf(QLatin1Char('\n'));
    return nl < 0 ? QString() : s.mid(nl + 1);
}
