// libjpeg is opened when the first picture is saved as JPEG, not at start: these functions stand in
// for the library's own.
#include "platform/JpegLibrary.h"

#ifdef QUOR_LAZY_JPEG
#include "platform/LazyLibrary.h"

#include <cstdio>
#pragma GCC visibility push(hidden)
#include <jpeglib.h>
#pragma GCC visibility pop

QUOR_LAZY_LIBRARY(jpeg, QUOR_LAZY_JPEG)

QString JpegLibraryError() {
    // Also reports a function that an earlier forwarding call could not find, not only a library
    // that failed to open.
    return jpeg().errorString();
}

// Each forwarder looks its symbol up on its first call and keeps the result, so a failed lookup is
// not repeated. On failure this one returns null, jpeg_write_scanlines returns 0 and the void ones
// simply return, which leaves JpegLibraryError to tell the reason. The header is included with
// hidden visibility, so these definitions do not take the place of the real functions for other
// shared libraries.
QUOR_LAZY_FUNCTION(jpeg(), struct jpeg_error_mgr*, jpeg_std_error, (struct jpeg_error_mgr * err), (err), nullptr)
QUOR_LAZY_FUNCTION(jpeg(), void, jpeg_CreateCompress, (j_compress_ptr cinfo, int version, size_t structsize),
                   (cinfo, version, structsize), void())
QUOR_LAZY_FUNCTION(jpeg(), void, jpeg_destroy_compress, (j_compress_ptr cinfo), (cinfo), void())
QUOR_LAZY_FUNCTION(jpeg(), void, jpeg_mem_dest, (j_compress_ptr cinfo, unsigned char** buffer, unsigned long* size),
                   (cinfo, buffer, size), void())
QUOR_LAZY_FUNCTION(jpeg(), void, jpeg_set_defaults, (j_compress_ptr cinfo), (cinfo), void())
QUOR_LAZY_FUNCTION(jpeg(), void, jpeg_set_quality, (j_compress_ptr cinfo, int quality, boolean baseline),
                   (cinfo, quality, baseline), void())
QUOR_LAZY_FUNCTION(jpeg(), void, jpeg_start_compress, (j_compress_ptr cinfo, boolean allTables),
                   (cinfo, allTables), void())
QUOR_LAZY_FUNCTION(jpeg(), JDIMENSION, jpeg_write_scanlines, (j_compress_ptr cinfo, JSAMPARRAY rows, JDIMENSION n),
                   (cinfo, rows, n), 0)
QUOR_LAZY_FUNCTION(jpeg(), void, jpeg_finish_compress, (j_compress_ptr cinfo), (cinfo), void())

#else
QString JpegLibraryError() {
    return QString();
}
#endif
