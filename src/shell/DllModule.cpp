/*
 * Loads a library in the constructor and resolves functions from it by name; the stored load
 * result decides whether lookups and the unload are attempted.
 */
#include "shell/DllModule.h"

#include <cstdint>

namespace {

// The version record DllGetVersion fills: five 32-bit fields, the first its size (20).
struct DllVersionInfo {
    uint32_t cbSize;
    uint32_t dwMajorVersion;
    uint32_t dwMinorVersion;
    uint32_t dwBuildNumber;
    uint32_t dwPlatformID;
};
static_assert(sizeof(DllVersionInfo) == 20);

using DllGetVersionProc = int32_t (*)(DllVersionInfo*);

} // namespace

DllModule::DllModule(const QString& name, bool owns) : m_lib(name), m_bOwns(owns) {
    m_bLoaded = m_lib.load();
}

DllModule::~DllModule() {
    if (m_bOwns && m_bLoaded) m_lib.unload();
}

QFunctionPointer DllModule::GetProc(const char* name) {
    return m_bLoaded ? m_lib.resolve(name) : nullptr;
}

bool DllModule::GetDllVersion(quint32& version) {
    const auto proc = reinterpret_cast<DllGetVersionProc>(GetProc("DllGetVersion"));
    if (!proc) return false;
    DllVersionInfo info{};
    // The size goes in before the call, since DllGetVersion reads it to tell which record it was
    // given.
    info.cbSize = sizeof info;
    if (proc(&info) < 0) return false;
    // Major 5 and minor 81 give 0x50051.
    version = info.dwMajorVersion << 16 | info.dwMinorVersion;
    return true;
}
