/*
 * Counts each beep as it is given, so a test can check for one without hearing it.
 */
#include "matchsheet/SimpleBeep.h"

#include <QApplication>

namespace {
int g_beeps = 0;
}

void SimpleBeep() {
    ++g_beeps;
    QApplication::beep();
}

int SimpleBeepCount() {
    return g_beeps;
}
