#pragma once
// The template and result script files of the service tests: listing a
// folder's script samples of a family, reading what a script's sample
// information says, and the folders of the directory kinds.

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/FilePath.h"
#include "foundation/CStr.h"

class CScrSample;

namespace NScrTemplateFiles {
enum DirectoryKind { ServiceFolder = 3, ResultFolder = 4, TemplateFolder = 5 };

// The folder of a directory kind, ending in "/"; the results of user and
// scheduled diagnostics lie in "userdiag" below the service folder.
CStr FolderOf(int kind);
// Tests: a folder in place of a kind's (empty: the kind's own again).
void SetFolderForTesting(int kind, const CStr& folder);
// The script samples of a family in a folder (name order); only regular
// files whose name matches the family's pattern.
std::vector<CFileSpec> ListScripts(const CStr& folder, uint32_t family);

struct SScriptInfo {
    bool read = false;
    uint16_t confirm = 0;
    uint16_t number = 60;
    CStr description;
};
SScriptInfo ReadScriptInfo(const CFileSpec& file, uint32_t family);
// Opens a script sample of a family on the program's file manager (mode 3
// reads); null when it cannot be opened.
std::unique_ptr<CScrSample> OpenScript(const CFileSpec& file, uint32_t family, int mode);
} // namespace NScrTemplateFiles
