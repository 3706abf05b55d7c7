#pragma once
// What the analysis conditions ask of the gas-adsorption sample document
// that the document's own code will give (the free-space kinds and their
// texts), and the member descriptions of the conditions' records.

#include <cstdint>

#include "foundation/CStr.h"

// The kind of free space (values 0 to 7).
using EnumFreeSpaceType = uint16_t;

// The text of a free-space kind; text 3433 for a value without one.
CStr FreeSpaceTypeText(EnumFreeSpaceType type);

// The text of a saturation-pressure source (PoEnum, 0 to 8) and of a
// temperature source (TempEnum, 0 and 1); text 3433 for any other value.
CStr PoSourceText(const uint16_t& value);
CStr TempSourceText(const uint16_t& value);

// The member descriptions of the rows, tables, adsorptives and Po options
// (registered at start-up; repeated calls do nothing).
void RegisterGasAdsMetaTypes();
