#pragma once
// The folder record of a directory kind: the folder last used (with the
// default mask as file name), the status filter and the sort order of the
// list form, kept in the profile under the record's own section.

#include <cstdint>

#include "foundation/FilePath.h"

class CFileSelectorInfo {
public:
    CFileSelectorInfo() = default;
    CFileSelectorInfo(const CStr& name, const CStr& defaultSubfolder, const CStr& mask, int32_t status,
                      int32_t missingFolderTextId);
    virtual ~CFileSelectorInfo() = default;
    CFileSelectorInfo(const CFileSelectorInfo&) = default;
    CFileSelectorInfo& operator=(const CFileSelectorInfo&) = default;

    // Shell libraries do not exist here: the folder text is the browse
    // folder and there is never a library path.
    CStr GetBrowseFolder() const { return folder.GetFolderPath(); }
    CStr GetLibraryPath() const { return CStr(); }
    static bool IsLibraryPath(const CStr&) { return false; }
    // Replaces the folder part, unless the record is the shared fallback
    // record (which never changes).
    void SetFolderUnlessLibrary(const CStr& path);
    void SetLibraryPath(const CStr& path);

    // Reads "Status", "SortColumn", "SortAscending" and "Directory" from the
    // profile; LoadFromProgramProfile takes "Status" and "Directory" from
    // the program's own profile file beside the program.
    void Load();
    void LoadFromProgramProfile();
    void Save() const;

    bool SameAs(const CFileSelectorInfo& other) const;
    bool IsEmpty() const { return name.IsEmpty() && folder.IsEmpty(); }

    CStr name;
    CFileSpec folder;
    int32_t status = 0;
    int32_t missingFolderTextId = 0;
    int32_t sortColumn = 0;
    int32_t sortAscending = 0;
    CStr defaultSubfolder;
    uint8_t libraryRegistered = 0;

private:
    void Read();
};

// The shared fallback record of the file subsystem (mask "*.*", text 1944).
const CFileSelectorInfo& FallbackSelectorInfo();

// Makes file name name a usable folder: when its folder is missing (or outside
// the data roots with user accounts in force) message textId (1566 for 0)
// is shown and the folder becomes program folder + subfolder, or the
// program folder.
void EnsureFolder(CFileSpec& fspec, int32_t textId, const CStr& subfolder);
// False when user accounts are in force and the path lies outside the
// program folder and the data folder.
bool IsInsideDataRoots(const CFileSpec& fspec);
// The data root: the account data folder with user accounts in force, else
// the program folder.
CStr GetDataRoot();
