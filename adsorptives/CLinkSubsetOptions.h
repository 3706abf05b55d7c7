#pragma once
// The link of a task or an option part to the subset that owns it: through
// it the part reads the option flags of its document's instrument type. The
// link does not own the subset.

#include <cstdint>

#include "files/CCoordSubset.h"
#include "foundation/CSubsetOptions.h"

class CLinkSubsetOptions {
public:
    explicit CLinkSubsetOptions(CCoordSubset* owner = nullptr) : m_owner(owner) {}
    CLinkSubsetOptions(const CLinkSubsetOptions&) = default;
    CLinkSubsetOptions& operator=(const CLinkSubsetOptions&) = default;
    ~CLinkSubsetOptions() { m_owner = nullptr; }

    CCoordSubset* GetOwner() const { return m_owner; }
    void SetOwner(CCoordSubset* owner) { m_owner = owner; }

    // The flag of a key in the owner's option set, or in the current
    // default set when there is no owner.
    bool IsOptionSet(int32_t key) const
    {
        if (m_owner)
            return m_owner->GetSubsetOptions().GetOption(key) != 0;
        CSubsetOptionsPtr current = GetDefaultSubsetOptions();
        return current && current->GetOption(key) != 0;
    }
    // The lock mask of the editors: 5 with option 4109, else 7.
    uint16_t GetEditorLockMask() const { return IsOptionSet(4109) ? 5 : 7; }

protected:
    CCoordSubset* m_owner;
};
