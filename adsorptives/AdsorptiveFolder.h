#pragma once
// The folder of the adsorptive files (document kind 0, "*.ADP") and the
// file attributes read from it: through the file manager's attribute cache
// of the folder when there is one, else from the files themselves.

#include <cstdint>
#include <vector>

#include "files/CFileSubsystem.h"
#include "foundation/FilePath.h"
#include "foundation/CStr.h"

struct SFolderFileRow {
    CFileSpec file;
    CStr description;  // attribute 4
    bool listedFromCache = false; // the list brought the folder's attribute cache up to date
};

// The folder record of document kind 0 with the mask "*.ADP".
SDirectoryInfo GetAdsorptiveDirectoryInfo();
// Tests and the start-up: the folder of document kind 0.
void SetAdsorptiveFolder(const CStr& folder);

// One row per data file of the folder (any extension), sorted by file name;
// nothing for a missing folder.
std::vector<SFolderFileRow> ListFolderFileRows(const CFileSpec& folder);
// The attribute text of a file; empty when it has none.
CStr GetFileAttributeOf(const CFileSpec& file, uint16_t id);
// The same for a file of a list just made: a row listed from the attribute
// cache is answered from it as it stands (the list brought it up to date),
// without checking the whole folder again for each file.
CStr GetFileAttributeOf(const SFolderFileRow& row, uint16_t id);
// The first file of the folder of a document kind (0 only) matching its mask
// whose attribute equals the text; the empty file name when there is none.
CFileSpec FindFileWithAttribute(int docKind, uint16_t attributeId, const CStr& text);
