#pragma once

#include <QLibrary>
#include <QString>

// A run-time loaded library, loaded for as long as the object lives.
class DllModule {
public:
    DllModule(const QString& name, bool owns = true);
    DllModule(const DllModule&) = delete;
    DllModule& operator=(const DllModule&) = delete;
    ~DllModule();

    bool IsLoaded() const { return m_bLoaded; }
    QFunctionPointer GetProc(const char* name);
    // The library's DllGetVersion as major << 16 | minor; false when it has none or it fails.
    bool GetDllVersion(quint32& version);

private:
    QLibrary m_lib;
    bool m_bOwns;
    bool m_bLoaded;
};
