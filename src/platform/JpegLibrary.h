#pragma once

#include <QString>

// Why libjpeg could not be opened, for the user; empty while it is open or where it is linked. The
// first call opens it.
QString JpegLibraryError();
