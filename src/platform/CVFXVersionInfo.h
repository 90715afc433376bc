#pragma once

#include "platform/CVFXVersionRes.h"

#include <QLocale>

// Reads a program file's version resource, the string table of one language and code page.
class CVFXVersionInfo {
public:
    CVFXVersionInfo(quint32 codePage = 1200, quint16 language = 1031);
    virtual ~CVFXVersionInfo() = default;

    bool GetVersionInfo(const QString& path, CVFXVersionRes& res) const;
    // The string value `name` of the table "\StringFileInfo\<language><code page>"; a value of
    // bufferSize characters or more is cut to bufferSize - 1.
    bool QueryString(const char* block, quint32 blockSize, const QString& name, QString& out,
                     int bufferSize = 256) const;

    // The locale the language stands for when Qt knows it, else the one in force at construction.
    // The process's default locale is left alone: other threads format with it.
    QLocale Locale() const { return m_locale; }

private:
    quint16 m_wLanguage;
    quint32 m_dwCodePage;
    QLocale m_threadLocale;
    QLocale m_locale;
};
