#pragma once
// The file-type table: every kind of file the program reads, writes or
// offers in its file dialogs, with its code, mask, display-name text and
// document kind. Constant; lookups never fail (entry 0 is the no-type
// entry).

#include <cstdint>

#include "foundation/CStr.h"

struct SFileTypeEntry {
    int32_t code = 0;
    CStr mask;
    int32_t nameTextId = -1;
    int32_t docKind = 9;
};

class CFileTypeData {
public:
    virtual ~CFileTypeData() = default;
    // Document kinds: 0 adsorptive properties, 1 analysis conditions, 2 degas
    // conditions, 3 methods, 4 report options, 5 sample information, 6
    // penetrometer, 7 material properties, 8 sample tube, 9 none.
    static constexpr int32_t NoDocKind = 9;
    static constexpr int EntryCount = 59;

    static const SFileTypeEntry& FindByCode(int32_t code);
    static const SFileTypeEntry& FindByDocKind(int32_t docKind);
    // By the extension of a path (ignoring case): the first entry whose mask
    // has the same extension.
    static const SFileTypeEntry& FindByFile(const CStr& path);
    static const SFileTypeEntry& EntryAt(int index);
    static int IndexOf(const SFileTypeEntry& entry);
};
