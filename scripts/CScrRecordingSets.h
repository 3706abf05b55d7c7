#pragma once
// The named recording sets of one step list, kept sorted by name in
// ascending order of UTF-16 code units (case-sensitive). Each entry counts
// the steps that record into it and leaves the registry with the last one.

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/CStr.h"

class CScrRecordingSets;

class CScrRecordingSet {
public:
    CScrRecordingSet(uint32_t family, const CStr& name, CScrRecordingSets* owner)
        : m_family(family), m_name(name), m_owner(owner)
    {
    }
    uint32_t GetFamily() const { return m_family; }
    const CStr& GetName() const { return m_name; }
    std::vector<uint16_t>& GetChannels() { return m_channels; }
    const std::vector<uint16_t>& GetChannels() const { return m_channels; }
    // The recording list that holds the entry.
    CScrRecordingSets* GetOwner() const { return m_owner; }
    uint16_t GetUseCount() const { return m_useCount; }
    void AddUse() { ++m_useCount; }
    // Drops one use; the entry is removed and freed with its last use.
    void Release();

private:
    uint32_t m_family;
    CStr m_name;
    std::vector<uint16_t> m_channels;
    uint16_t m_useCount = 1;
    CScrRecordingSets* m_owner;
};

class CScrRecordingSets {
public:
    explicit CScrRecordingSets(uint32_t family) : m_family(family) {}
    CScrRecordingSets(const CScrRecordingSets&) = delete;
    CScrRecordingSets& operator=(const CScrRecordingSets&) = delete;

    CScrRecordingSet* Find(const CStr& name) const;
    // The position of the entry in name order; 0 when there is none.
    uint16_t IndexOf(const CStr& name) const;
    CScrRecordingSet* Add(const CStr& name);
    uint16_t GetCount() const { return uint16_t(m_sets.size()); }
    CScrRecordingSet* GetAt(uint16_t i) const { return i < m_sets.size() ? m_sets[i].get() : nullptr; }
    uint32_t GetFamily() const { return m_family; }
    // A step may record into name with these channels when no set of that
    // name exists or its channels are the same.
    bool IsConsistent(const CStr& name, const std::vector<uint16_t>& channels) const;

private:
    friend class CScrRecordingSet;
    void Remove(CScrRecordingSet* set);

    uint32_t m_family;
    std::vector<std::unique_ptr<CScrRecordingSet>> m_sets;
};
