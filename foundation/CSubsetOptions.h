#pragma once
// Option switches and values of one product variant, and the registry of
// such tables by variant name with a current default.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "foundation/CStr.h"

class CSubsetOptions {
public:
    uint8_t GetOption(int32_t key) const;
    int32_t GetValue(int32_t key) const;
    void SetOption(int32_t key, uint8_t flag) { m_flags[key] = flag; }
    void SetValue(int32_t key, int32_t value) { m_values[key] = value; }
    const std::vector<CStr>& GetNames() const { return m_names; }

    std::map<int32_t, uint8_t> m_flags;
    std::map<int32_t, int32_t> m_values;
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
