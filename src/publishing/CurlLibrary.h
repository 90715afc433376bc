#pragma once

#include <QString>

// Why libcurl, which the program opens on its first request, cannot be used; empty while it can.
QString CurlLibraryError();
