// libgsf and its GObject stack are opened by the first file read or written, not at start: a new
// competition never needs them. These functions stand in for the libraries' own; the GObject ones
// are found through libgsf, which depends on them.
#include "platform/CompoundFileLibrary.h"

#ifdef QUOR_LAZY_GSF
#include "platform/LazyLibrary.h"

#pragma GCC visibility push(hidden)
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>
#pragma GCC visibility pop

QUOR_LAZY_LIBRARY(gsf, QUOR_LAZY_GSF)

QString CompoundFileLibraryError() {
    // CompoundFile::Read and Write ask this before their first library call, gsf_init included. A
    // text that is not empty stops them there: Read returns corrupt and Write returns false.
    return gsf().errorString();
}

// Each entry gives the return type, name, parameters, call arguments and a fallback result; the
// inner parentheses keep a list with commas together as one macro argument. The signatures must
// match the included headers. The fallbacks are values CompoundFile.cpp already takes as failure:
// a size of -1 makes readStream return corrupt, and FALSE from gsf_output_write makes
// writeChildren fail. The type functions look unused there, but the cast and check macros, such as
// GSF_INFILE and GSF_IS_INFILE, expand to calls of them, so they have to stay.
QUOR_LAZY_FUNCTION(gsf(), void, g_object_unref, (gpointer object), (object), void())
QUOR_LAZY_FUNCTION(gsf(), void, g_error_free, (GError * error), (error), void())
QUOR_LAZY_FUNCTION(gsf(), GTypeInstance*, g_type_check_instance_cast, (GTypeInstance * instance, GType type),
                   (instance, type), nullptr)
QUOR_LAZY_FUNCTION(gsf(), gboolean, g_type_check_instance_is_a, (GTypeInstance * instance, GType type),
                   (instance, type), FALSE)

QUOR_LAZY_FUNCTION(gsf(), void, gsf_init, (void), (), void())
QUOR_LAZY_FUNCTION(gsf(), GType, gsf_infile_get_type, (void), (), 0)
QUOR_LAZY_FUNCTION(gsf(), GType, gsf_infile_msole_get_type, (void), (), 0)
QUOR_LAZY_FUNCTION(gsf(), GType, gsf_outfile_get_type, (void), (), 0)
QUOR_LAZY_FUNCTION(gsf(), GType, gsf_outfile_msole_get_type, (void), (), 0)
QUOR_LAZY_FUNCTION(gsf(), GType, gsf_output_get_type, (void), (), 0)
QUOR_LAZY_FUNCTION(gsf(), GType, gsf_output_memory_get_type, (void), (), 0)

QUOR_LAZY_FUNCTION(gsf(), GsfInput*, gsf_input_memory_new, (guint8 const* buf, gsf_off_t length, gboolean needsFree),
                   (buf, length, needsFree), nullptr)
QUOR_LAZY_FUNCTION(gsf(), gsf_off_t, gsf_input_size, (GsfInput * input), (input), -1)
QUOR_LAZY_FUNCTION(gsf(), guint8 const*, gsf_input_read, (GsfInput * input, size_t n, guint8* buf),
                   (input, n, buf), nullptr)
QUOR_LAZY_FUNCTION(gsf(), GsfInfile*, gsf_infile_msole_new, (GsfInput * source, GError** err), (source, err),
                   nullptr)
QUOR_LAZY_FUNCTION(gsf(), gboolean, gsf_infile_msole_get_class_id, (GsfInfileMSOle const* ole, guint8* res),
                   (ole, res), FALSE)
QUOR_LAZY_FUNCTION(gsf(), int, gsf_infile_num_children, (GsfInfile * infile), (infile), -1)
QUOR_LAZY_FUNCTION(gsf(), GsfInput*, gsf_infile_child_by_index, (GsfInfile * infile, int i), (infile, i), nullptr)
QUOR_LAZY_FUNCTION(gsf(), char const*, gsf_infile_name_by_index, (GsfInfile * infile, int i), (infile, i), nullptr)

QUOR_LAZY_FUNCTION(gsf(), GsfOutput*, gsf_output_memory_new, (void), (), nullptr)
QUOR_LAZY_FUNCTION(gsf(), guint8 const*, gsf_output_memory_get_bytes, (GsfOutputMemory * mem), (mem), nullptr)
QUOR_LAZY_FUNCTION(gsf(), gsf_off_t, gsf_output_size, (GsfOutput * output), (output), -1)
QUOR_LAZY_FUNCTION(gsf(), gboolean, gsf_output_write, (GsfOutput * output, size_t n, guint8 const* data),
                   (output, n, data), FALSE)
QUOR_LAZY_FUNCTION(gsf(), gboolean, gsf_output_close, (GsfOutput * output), (output), FALSE)
QUOR_LAZY_FUNCTION(gsf(), GsfOutfile*, gsf_outfile_msole_new, (GsfOutput * sink), (sink), nullptr)
QUOR_LAZY_FUNCTION(gsf(), gboolean, gsf_outfile_msole_set_class_id, (GsfOutfileMSOle * ole, guint8 const* clsid),
                   (ole, clsid), FALSE)
QUOR_LAZY_FUNCTION(gsf(), GsfOutput*, gsf_outfile_new_child, (GsfOutfile * ole, char const* name, gboolean isDir),
                   (ole, name, isDir), nullptr)

#else
QString CompoundFileLibraryError() {
    return QString();
}
#endif
