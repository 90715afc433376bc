/* A loadable module with a DllGetVersion export, for the library version test. */
#include <stdint.h>

struct DllVersionInfo {
    uint32_t cbSize, dwMajorVersion, dwMinorVersion, dwBuildNumber, dwPlatformID;
};

__attribute__((visibility("default"))) int32_t DllGetVersion(struct DllVersionInfo* info) {
    if (info->cbSize != 20)
        return -2147024809; /* invalid argument */
    info->dwMajorVersion = 5;
    info->dwMinorVersion = 82;
    return 0;
}
