#pragma once
// The settings of a file-selector kind (which dialog, its texts, its
// optional controls and how strict the choice is), copied by value from a
// process-wide table; and the status list, the named status bits of data
// files that the status filters offer.

#include <cstdint>
#include <vector>

#include "foundation/CStr.h"

struct FileSelectorSettings {
    int32_t kind = 1;
    int32_t formTemplateId = 0;
    CStr title;
    CStr okLabel;
    CStr destinationPath;
    CStr fileMask;
    uint8_t showDestinationDialog = 0;
    uint8_t showNameField = 0;
    uint8_t showDescriptionField = 0;
    uint8_t showStatusFilter = 0;
    uint8_t showFolderField = 0;
    uint8_t showExtraChoice = 0;
    uint8_t multiSelect = 0;
    uint8_t mustExist = 0;
    uint8_t allowOverwrite = 0;
    uint8_t showExtraColumn1 = 0;
    uint8_t showExtraColumn2 = 0;
    int32_t acceptAnyType = 0;

    void LoadTitle(int textId) { title = CStr(textId); }
    void LoadOkButtonLabel(int textId) { okLabel = CStr(textId); }
    void SetTitle(const CStr& text) { title = text; }
    void SetOkButtonLabel(const CStr& label) { okLabel = label; }
    void SetInitialPath(const CStr& path) { destinationPath = path; }
    void SetFileMask(const CStr& mask) { fileMask = mask; }
    void SetMultiSelect(bool on) { multiSelect = on; }
    void SetMustExist(bool on) { mustExist = on; }
    void SetDestinationDialog(bool on) { showDestinationDialog = on; }
    void SetDescriptionField(bool on) { showDescriptionField = on; }
    void SetExtraColumn1(bool on) { showExtraColumn1 = on; }
    void SetExtraColumn2(bool on) { showExtraColumn2 = on; }
    void SetAcceptAnyType(int32_t any) { acceptAnyType = any; }
    bool IsMultiSelect() const { return multiSelect != 0; }
};

// A copy of the settings of a selector kind (row 1 for a kind without a
// row; the first row of a kind wins).
FileSelectorSettings GetFileSelectorSettings(int kind);

// One named status bit; value 0 is no restriction.
struct SStatusFilter {
    CStr text;
    int32_t statusBit = 0;
    int textId = 0;
};

// An entry of a status table; a table ends with value -1.
struct SStatusFilterEntry {
    int textId = 0;
    int32_t statusBit = -1;
};

// Fills the status list from the built-in table when it is empty; answers
// the entry count.
size_t LoadStatusList();
// Replaces the status list by a table, loading each text.
void ReplaceStatusList(const SStatusFilterEntry* table);
inline void SetStatusFilterTable(const SStatusFilterEntry* table) { ReplaceStatusList(table); }
const std::vector<SStatusFilter>& GetStatusFilters();
// The text of the first entry with that value; empty when none.
const CStr& GetStatusText(int32_t value);
// 256 gives 16, 512 gives 32; other values stay.
int32_t MapStatusValue(int32_t value);
