#pragma once
// The item filter of the program's file dialog: which items of a folder
// the dialog shows. Folders always; other files by their type (the
// selector's file types), their status against the selector's status mask,
// and their type name against the accepted and excluded names. Status and
// type name come from the folder's attribute cache.

#include <atomic>
#include <cstdint>

#include "foundation/CStr.h"

class CFileSelector;
class CFileManager;

class CMMFileFilter {
public:
    CMMFileFilter(CFileSelector* owner, uint32_t statusMask, CFileManager* manager);

    // A file's status when it has none.
    static constexpr int32_t NoStatus = 255;

    // True: show the item.
    bool IncludeItem(const CStr& path, bool isFolder) const;
    // The decision once status and type name are known (the part of
    // IncludeItem after the type check).
    bool IncludeByAttributes(int32_t status, const CStr& typeName) const;

    // Shared ownership as the dialog holds it (thread-safe count).
    void AddRef() { ++m_refs; }
    void Release()
    {
        if (--m_refs == 0)
            delete this;
    }

private:
    std::atomic<int> m_refs{1};
    uint32_t m_statusMask;
    CFileSelector* m_owner;
    CFileManager* m_manager;
};
