#pragma once

#include "platform/DateTime.h"

#include <QString>

namespace testsupport {

// The per-test temporary directory (settings live below it, in "settings/").
QString tempDir();

// The time every test starts at (a Saturday evening, far from midnight): no test reads the
// system clock, so none depends on the day it runs.
inline const COleDateTime kTestNow{2025, 11, 15, 19, 30, 0};

// The project's source directory (for fixtures).
QString sourceDir();

} // namespace testsupport
