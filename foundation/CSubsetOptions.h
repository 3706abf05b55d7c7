#pragma once
// Option switches and values of one product variant, and the registry of
// such tables by variant name with a current default.

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/CStr.h"

// Values by key, the keys in order: a table of a few hundred entries
// without a node for each (every document holds a copy of its variant's).
template <class V>
class TOptionKeyTable {
public:
    // The value of a key, 0 for a key not in the table.
    V Get(int32_t key) const
    {
        auto it = Find(key);
        return it != m_items.end() && it->first == key ? it->second : V(0);
    }
    void Set(int32_t key, V value)
    {
        // Tables are filled in key order: a new last key is appended.
        if (m_items.empty() || m_items.back().first < key) {
            m_items.emplace_back(key, value);
            return;
        }
        auto it = Find(key);
        if (it != m_items.end() && it->first == key)
            it->second = value;
        else
            m_items.emplace(it, key, value);
    }
    // The entries of other whose keys this table lacks.
    void AddMissing(const TOptionKeyTable& other)
    {
        for (const auto& [key, value] : other.m_items)
            if (auto it = Find(key); it == m_items.end() || it->first != key)
                m_items.emplace(it, key, value);
    }
    size_t size() const { return m_items.size(); }

private:
    using Items = std::vector<std::pair<int32_t, V>>;
    typename Items::const_iterator Find(int32_t key) const
    {
        return std::lower_bound(m_items.begin(), m_items.end(), key,
                                [](const std::pair<int32_t, V>& item, int32_t k) { return item.first < k; });
    }
    typename Items::iterator Find(int32_t key)
    {
        return std::lower_bound(m_items.begin(), m_items.end(), key,
                                [](const std::pair<int32_t, V>& item, int32_t k) { return item.first < k; });
    }

    Items m_items;
};

class CSubsetOptions {
public:
    uint8_t GetOption(int32_t key) const { return m_flags.Get(key); }
    int32_t GetValue(int32_t key) const { return m_values.Get(key); }
    void SetOption(int32_t key, uint8_t flag) { m_flags.Set(key, flag); }
    void SetValue(int32_t key, int32_t value) { m_values.Set(key, value); }
    const std::vector<CStr>& GetNames() const { return m_names; }

    TOptionKeyTable<uint8_t> m_flags;
    TOptionKeyTable<int32_t> m_values;
    std::vector<CStr> m_names;
};

using CSubsetOptionsPtr = std::shared_ptr<CSubsetOptions>;

bool RegisterSubsetOptions(const CStr& name, CSubsetOptionsPtr table);
bool IsSubsetOptionsRegistered(const CStr& name);
CSubsetOptionsPtr GetSubsetOptionsFor(const CStr& name);
CSubsetOptionsPtr GetDefaultSubsetOptions();
void SelectDefaultSubsetOptions(const CStr& name);
// Tests: an empty registry and a new empty default.
void ResetSubsetOptionsRegistry();
