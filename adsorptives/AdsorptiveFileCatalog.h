#pragma once
// The process-wide list of the adsorptive files ("*.ADP") that feeds every
// gas and adsorptive picker. It is rebuilt from the folder's attributes
// only when the time of the watched folder, or the newest time of a file in
// it, moved since the last look.

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "foundation/FilePath.h"
#include "foundation/CStr.h"

struct AdsorptiveFileEntry {
    CFileSpec file;
    CStr description;     // attribute 4
    CStr adsorptiveName;  // attribute 6
};

// Refreshes the catalog and answers its entries.
const std::vector<AdsorptiveFileEntry>& GetAdsorptiveFileCatalog();
// How often the entries were rebuilt (tests see that an unchanged folder is not read again).
uint32_t GetAdsorptiveFileCatalogRebuilds();
