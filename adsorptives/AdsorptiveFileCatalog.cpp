#include "adsorptives/AdsorptiveFileCatalog.h"

#include "adsorptives/AdsorptiveFolder.h"

namespace {

struct AdsorptiveFileCatalog {
    // Folder path -> (folder time, newest file time) as of the last look.
    std::map<std::u16string, std::pair<int64_t, int64_t>> folderTimes;
    std::vector<AdsorptiveFileEntry> entries;
    uint32_t rebuilds = 0;
};

AdsorptiveFileCatalog*& TheAdsorptiveCatalog()
{
    // Created on first use and kept to the end of the process.
    static AdsorptiveFileCatalog* catalog = nullptr;
    return catalog;
}

} // namespace

const std::vector<AdsorptiveFileEntry>& GetAdsorptiveFileCatalog()
{
    AdsorptiveFileCatalog*& catalog = TheAdsorptiveCatalog();
    const bool isNew = catalog == nullptr;
    if (isNew)
        catalog = new AdsorptiveFileCatalog;
    // Linux has no shell libraries: the browse folder is watched alone.
    const CFileSpec folder = GetAdsorptiveDirectoryInfo().folder;
    bool changed = false;
    auto [slot, inserted] = catalog->folderTimes.try_emplace(folder.GetFolderPath().Text(), 0, 0);
    (void)inserted;
    const int64_t folderTime = folder.GetFolderTime();
    const int64_t newest = folder.GetLastWriteTime();
    if (folderTime != slot->second.first) {
        slot->second.first = folderTime;
        changed = true;
    }
    if (newest != slot->second.second) {
        slot->second.second = newest;
        changed = true;
    }
    if (changed || isNew) {
        catalog->entries.clear();
        ++catalog->rebuilds;
        for (const SFolderFileRow& row : ListFolderFileRows(folder)) {
            if (!row.file.HasExtensionOf(CStr(u"x.ADP")))
                continue;
            catalog->entries.push_back({row.file, row.description, GetFileAttributeOf(row, 6)});
        }
    }
    return catalog->entries;
}

uint32_t GetAdsorptiveFileCatalogRebuilds()
{
    return TheAdsorptiveCatalog() ? TheAdsorptiveCatalog()->rebuilds : 0;
}
