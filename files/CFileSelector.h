#pragma once
// What the application shell hands the program's file dialog at start-up:
// the sample-status filter entries of its file lists. (The dialog itself,
// its settings by kind and its columns are the file dialog's own.)

#include <cstdint>
#include <vector>

#include "foundation/CStr.h"

struct SStatusFilterEntry {
    int textId = 0;
    int32_t statusBit = -1;
};

struct SStatusFilter {
    CStr text;
    int32_t statusBit = 0;
};

// Replaces the status filter list by the table (ended by {0, -1}) and loads
// each entry's text.
void SetStatusFilterTable(const SStatusFilterEntry* table);
const std::vector<SStatusFilter>& GetStatusFilters();
