/*
 * Holds one option table per variant name and a current default, in a registry shared by the whole
 * process. Registering a new name stores a table; registering a known one only fills its gaps.
 * Lookups return shared pointers to the registry's own tables, so a change made through one shows
 * up for other holders.
 */
#include "foundation/CSubsetOptions.h"

#include <algorithm>

namespace {
struct SubsetOptionsRegistry {
    std::map<CStr, CSubsetOptionsPtr> tables;
    CSubsetOptionsPtr current = std::make_shared<CSubsetOptions>();
};

SubsetOptionsRegistry& OptionsRegistry()
{
    // Built at the first call, so a registration made during static initialization already finds
    // it ready.
    static SubsetOptionsRegistry registry;
    return registry;
}
} // namespace

bool RegisterSubsetOptions(const CStr& name, CSubsetOptionsPtr table)
{
    if (!table)
        return false;
    auto& tables = OptionsRegistry().tables;
    auto it = tables.lower_bound(name);
    if (it == tables.end() || tables.key_comp()(name, it->first)) {
        // The registry keeps a table of its own: a copy, or the table itself
        // when the caller handed over the only reference to it.
        auto own = table.use_count() == 1 ? std::move(table) : std::make_shared<CSubsetOptions>(*table);
        own->m_names.push_back(name);
        tables.emplace_hint(it, name, std::move(own));
    } else {
        auto& reg = *it->second;
        if (std::none_of(reg.m_names.begin(), reg.m_names.end(), [&](const CStr& n) { return n.Equals(name); }))
            reg.m_names.push_back(name);
        // Entries already present win: with 5=1 registered, a second table holding 5=0 and 7=1
        // leaves 5=1 and adds 7=1.
        reg.m_flags.AddMissing(table->m_flags);
        reg.m_values.AddMissing(table->m_values);
    }
    table.reset();
    return true;
}

bool IsSubsetOptionsRegistered(const CStr& name) { return OptionsRegistry().tables.count(name) != 0; }

CSubsetOptionsPtr GetSubsetOptionsFor(const CStr& name)
{
    auto it = OptionsRegistry().tables.find(name);
    return it == OptionsRegistry().tables.end() ? OptionsRegistry().current : it->second;
}

CSubsetOptionsPtr GetDefaultSubsetOptions() { return OptionsRegistry().current; }

void SelectDefaultSubsetOptions(const CStr& name)
{
    auto it = OptionsRegistry().tables.find(name);
    // An unknown name leaves the default as it was.
    if (it != OptionsRegistry().tables.end())
        OptionsRegistry().current = it->second;
}

void ResetSubsetOptionsRegistry()
{
    OptionsRegistry().tables.clear();
    OptionsRegistry().current = std::make_shared<CSubsetOptions>();
}
