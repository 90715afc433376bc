// libcurl and its TLS stack are opened on the first request, not at start: these functions stand in
// for the library's own.
#include "publishing/CurlLibrary.h"

#ifdef QUOR_LAZY_CURL
#include "platform/LazyLibrary.h"

#include <cstdarg>
#define CURL_DISABLE_TYPECHECK
#pragma GCC visibility push(hidden)
#include <curl/curl.h>
#pragma GCC visibility pop

// Provides curl(), the library object through which the functions below find their targets.
QUOR_LAZY_LIBRARY(curl, QUOR_LAZY_CURL)

QString CurlLibraryError() {
    return curl().errorString();
}

QUOR_LAZY_FUNCTION(curl(), CURLcode, curl_global_init, (long flags), (flags), CURLE_FAILED_INIT)
QUOR_LAZY_FUNCTION(curl(), CURL*, curl_easy_init, (void), (), nullptr)
QUOR_LAZY_FUNCTION(curl(), void, curl_easy_cleanup, (CURL * h), (h), void())
QUOR_LAZY_FUNCTION(curl(), const char*, curl_easy_strerror, (CURLcode rc), (rc), "libcurl")
QUOR_LAZY_FUNCTION(curl(), CURLcode, curl_easy_perform, (CURL * h), (h), CURLE_FAILED_INIT)
QUOR_LAZY_FUNCTION(curl(), struct curl_slist*, curl_slist_append, (struct curl_slist * list, const char* s),
                   (list, s), nullptr)
QUOR_LAZY_FUNCTION(curl(), void, curl_slist_free_all, (struct curl_slist * list), (list), void())

// The option's number says the type of its one argument, as in libcurl itself.
extern "C" CURLcode curl_easy_setopt(CURL* h, CURLoption option, ...) {
    using Fn = CURLcode (*)(CURL*, CURLoption, ...);
    // Looked up once, on the first call; a failed lookup is kept as well and not tried again.
    static const Fn fn = reinterpret_cast<Fn>(curl().resolve("curl_easy_setopt"));
    if (!fn) return CURLE_FAILED_INIT;
    va_list ap;
    va_start(ap, option);
    CURLcode rc;
    // A variable argument list cannot be passed on as it is, so the argument is read with its real
    // type and handed over again. The type bases ascend in steps of 10000, so the tests must stay
    // in this order: CURLOPT_TIMEOUT (13) is read as long, CURLOPT_URL (10002) as an object
    // pointer, CURLOPT_WRITEFUNCTION (20011) as a function pointer.
    if (option < CURLOPTTYPE_OBJECTPOINT)
        rc = fn(h, option, va_arg(ap, long));
    else if (option < CURLOPTTYPE_FUNCTIONPOINT)
        rc = fn(h, option, va_arg(ap, void*));
    else if (option < CURLOPTTYPE_OFF_T)
        rc = fn(h, option, va_arg(ap, void (*)()));
    else if (option < CURLOPTTYPE_BLOB)
        rc = fn(h, option, va_arg(ap, curl_off_t));
    else
        rc = fn(h, option, va_arg(ap, void*));
    va_end(ap);
    return rc;
}

// Every piece of information is written through the one pointer that follows its number.
extern "C" CURLcode curl_easy_getinfo(CURL* h, CURLINFO info, ...) {
    using Fn = CURLcode (*)(CURL*, CURLINFO, ...);
    static const Fn fn = reinterpret_cast<Fn>(curl().resolve("curl_easy_getinfo"));
    // The caller's variable is not written in this case, so the return code has to be checked
    // before its value is used.
    if (!fn) return CURLE_FAILED_INIT;
    va_list ap;
    va_start(ap, info);
    // The pointer's target type does not matter here, since it is passed on unread and libcurl
    // writes through it.
    void* out = va_arg(ap, void*);
    va_end(ap);
    return fn(h, info, out);
}

#else
QString CurlLibraryError() {
    return QString();
}
#endif
