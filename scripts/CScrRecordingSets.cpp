#include "scripts/CScrRecordingSets.h"

#include <algorithm>

namespace {
// Plain code-unit order, not the locale's collation.
bool NameLess(const CStr& a, const CStr& b) { return a.Text() < b.Text(); }
} // namespace

void CScrRecordingSet::Release()
{
    if (m_useCount > 0)
        --m_useCount;
    if (m_useCount == 0 && m_owner)
        m_owner->Remove(this); // frees this entry
}

CScrRecordingSet* CScrRecordingSets::Find(const CStr& name) const
{
    auto it = std::lower_bound(m_sets.begin(), m_sets.end(), name,
                               [](const auto& set, const CStr& n) { return NameLess(set->GetName(), n); });
    return it != m_sets.end() && (*it)->GetName().Text() == name.Text() ? it->get() : nullptr;
}

uint16_t CScrRecordingSets::IndexOf(const CStr& name) const
{
    for (size_t i = 0; i < m_sets.size(); ++i)
        if (m_sets[i]->GetName().Text() == name.Text())
            return uint16_t(i);
    return 0;
}

CScrRecordingSet* CScrRecordingSets::Add(const CStr& name)
{
    auto it = std::upper_bound(m_sets.begin(), m_sets.end(), name,
                               [](const CStr& n, const auto& set) { return NameLess(n, set->GetName()); });
    it = m_sets.insert(it, std::make_unique<CScrRecordingSet>(m_family, name, this));
    return it->get();
}

bool CScrRecordingSets::IsConsistent(const CStr& name, const std::vector<uint16_t>& channels) const
{
    const CScrRecordingSet* set = Find(name);
    return !set || set->GetChannels() == channels;
}

void CScrRecordingSets::Remove(CScrRecordingSet* set)
{
    auto it = std::find_if(m_sets.begin(), m_sets.end(), [set](const auto& p) { return p.get() == set; });
    if (it != m_sets.end())
        m_sets.erase(it);
}
