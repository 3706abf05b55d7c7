#include "scripts/CScrLogMonitor.h"

bool CScrLogMonitor::GetListText(uint16_t number, CStr& text) const
{
    auto it = m_texts.find(number);
    if (it == m_texts.end())
        return false;
    text = it->second;
    return true;
}
