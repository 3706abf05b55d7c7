#pragma once
// Evaluation outcomes passed upward by report data: a named set of four
// flags, and a named list of such sets.

#include <cstdint>
#include <vector>

#include "foundation/CStr.h"

struct NamedFlagSet {
    NamedFlagSet(const CStr& t, uint8_t f0, uint8_t f1, uint8_t f2, uint8_t f3)
        : text(t), flag0(f0), flag1(f1), flag2(f2), flag3(f3) {}

    bool HasAnyFlag() const { return flag0 || flag1 || flag2 || flag3; }
    bool HasFlag123() const { return flag1 || flag2 || flag3; }

    CStr text;
    uint8_t flag0;
    uint8_t flag1;
    uint8_t flag2;
    uint8_t flag3;  // a value could not be evaluated
};

class NamedFlagSetList {
public:
    explicit NamedFlagSetList(const CStr& name) : m_name(name) {}

    const CStr& GetName() const { return m_name; }
    const std::vector<NamedFlagSet>& Entries() const { return m_entries; }
    void Add(const NamedFlagSet& set) { m_entries.push_back(set); }
    bool NoneHasFlag123() const
    {
        for (const auto& s : m_entries)
            if (s.HasFlag123())
                return false;
        return true;
    }
    bool AnyHasAnyFlag() const
    {
        for (const auto& s : m_entries)
            if (s.HasAnyFlag())
                return true;
        return false;
    }

private:
    CStr m_name;
    std::vector<NamedFlagSet> m_entries;
};
