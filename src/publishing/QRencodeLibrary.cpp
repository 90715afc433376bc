// libqrencode is opened when the first QR code is made, not at start: these functions stand in for
// the library's own. Without the library no code is made (EncodeQRCode gives null and says why).
#include "publishing/QRCodeModules.h"

#ifdef QUOR_LAZY_QRENCODE
#include "platform/LazyLibrary.h"

#pragma GCC visibility push(hidden)
#include <qrencode.h>
#pragma GCC visibility pop

QUOR_LAZY_LIBRARY(qrencode, QUOR_LAZY_QRENCODE)

QString QRCodeLibraryError() {
    return qrencode().errorString();
}

QUOR_LAZY_FUNCTION(qrencode(), QRcode*, QRcode_encodeString,
                   (const char* s, int version, QRecLevel level, QRencodeMode hint, int casesensitive),
                   (s, version, level, hint, casesensitive), nullptr)
QUOR_LAZY_FUNCTION(qrencode(), void, QRcode_free, (QRcode * code), (code), void())
#else
QString QRCodeLibraryError() {
    return QString();
}
#endif
