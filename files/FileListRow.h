#pragma once
// A row of a folder listing, as the folder attribute cache fills it.

#include <cstdint>

#include "foundation/CStr.h"

struct FileListRow {
    // The type a list shows: the file's own kind when it has one, else its type name.
    const CStr& TypeShown() const { return kindShown.IsEmpty() ? typeName : kindShown; }

    CStr fileName;
    CStr folder;       // filled by the file manager
    CStr description;  // attribute 4
    CStr typeName;     // attribute 0
    CStr attribute9;   // attribute 9
    CStr kindShown;    // attribute 12: the file's own kind, where its writer said it
    uint8_t flag1 = 0;
    uint8_t flag2 = 0;
    int64_t lastWriteTime = 0;
    uint16_t status = 0; // attribute 3 as a decimal number, else 0
    uint8_t reserved = 0;
    CStr extra;
};
