#pragma once

#include <QString>

namespace testsupport {

// The per-test temporary directory (settings live below it, in "settings/").
QString tempDir();

// The project's source directory (for fixtures), and the shared folder beside the checkout.
QString sourceDir();
QString sharedDir();

} // namespace testsupport
