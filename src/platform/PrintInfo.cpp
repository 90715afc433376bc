/*
 * Works out the first and last page to print.
 */
#include "platform/PrintInfo.h"

#include <algorithm>

int CPrintInfo::GetFromPage() const {
    return std::max(m_nMinPage, m_nFromPage);
}

int CPrintInfo::GetToPage() const {
    // Without a maximum, the minimum page is last.
    const int last = HasMaxPage() ? m_nMaxPage : m_nMinPage;
    return m_nToPage > 0 ? std::min(last, m_nToPage) : last;
}
