/*
 * Locates the adsorptive files and reads their attributes. A folder given to SetAdsorptiveFolder
 * wins over the one the file subsystem reports, and the resulting spec feeds ListFolderFileRows,
 * which asks the attribute cache first and walks the directory when that yields no rows. Rows
 * remember whether the cache listing succeeded, so GetFileAttributeOf can answer them without
 * listing the folder again. FindFileWithAttribute chains these steps into a search by attribute
 * text.
 */
#include "adsorptives/AdsorptiveFolder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "files/CFileManager.h"
#include "files/CSubsetFile.h"

namespace {
CStr& AdsorptiveFolderSetting()
{
    static CStr folder;
    return folder;
}

bool IsAdsorptiveFileName(const CFileSpec& file) { return file.HasExtensionOf(CStr(u"x.ADP")); }

// Directory order is arbitrary here: the rows go by file name, ignoring case
// first.
void SortByFileName(std::vector<SFolderFileRow>& rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const SFolderFileRow& a, const SFolderFileRow& b) {
        const CStr na = a.file.GetFileName(), nb = b.file.GetFileName();
        const int c = na.CompareNoCase(nb);
        // Names that differ only in case tie above, so the exact text decides and N2.ADP goes
        // before n2.adp whatever order the directory gave.
        return c != 0 ? c < 0 : na.Text() < nb.Text();
    });
}
} // namespace

void SetAdsorptiveFolder(const CStr& folder) { AdsorptiveFolderSetting() = folder; }

SDirectoryInfo GetAdsorptiveDirectoryInfo()
{
    SDirectoryInfo info;
    CStr folder = AdsorptiveFolderSetting();
    if (folder.IsEmpty()) {
        info = CFileSubsystem::GetDirectoryInfo(0);
        folder = info.folder.GetFolderPath();
        if (folder.IsEmpty())
            if (CFileSubsystem* files = CFileSubsystem::Get())
                folder = files->GetDirectoryForDocKind(0);
    }
    // A new spec drops the file name that came with the record; its other members stay as they
    // were delivered.
    info.folder = CFileSpec();
    info.folder.SetFolder(folder);
    info.folder.SetFileName(CStr(u"*.ADP"));
    return info;
}

std::vector<SFolderFileRow> ListFolderFileRows(const CFileSpec& folder)
{
    std::vector<SFolderFileRow> rows;
    if (folder.GetFolderPath().IsEmpty())
        return rows;
    CFileManager* manager = CFileManager::GetApp();
    std::vector<FileListRow> cached;
    // A listing brings the folder's cache up to date, the files it leaves out too.
    const bool cacheFresh = manager && manager->ListFileAttributes(folder, cached, {}, {}) == 0;
    if (cacheFresh) {
        for (const FileListRow& row : cached) {
            if (row.fileName.IsEmpty())
                continue;
            SFolderFileRow r;
            r.file.SetFolder(row.folder.IsEmpty() ? folder.GetFolderPath() : row.folder);
            r.file.SetFileName(row.fileName);
            r.description = row.description.IsEmpty() ? manager->GetFileAttribute(r.file, 4) : row.description;
            r.listedFromCache = true;
            rows.push_back(r);
        }
        // An empty cache listing is not taken as an empty folder: the directory walk below
        // decides.
        if (!rows.empty()) {
            SortByFileName(rows);
            return rows;
        }
    }
    // No attribute cache for the folder: the folder's files in name order.
    std::error_code ec;
    std::vector<std::string> names;
    // The error code makes a missing folder yield no entries instead of an exception on opening.
    // Names are matched by prefix, so ZELDIR.DB3-journal is left out as well.
    for (const auto& entry : std::filesystem::directory_iterator(folder.GetFolderPath().ToUtf8(), ec))
        if (entry.is_regular_file(ec) && entry.path().filename().string().rfind("ZELDIR.DB3", 0) != 0)
            names.push_back(entry.path().filename().string());
    for (const std::string& name : names) {
        SFolderFileRow r;
        r.file.SetFolder(folder.GetFolderPath());
        r.file.SetFileName(CStr::FromUtf8(name));
        // Must be set before the description is fetched, because GetFileAttributeOf chooses its
        // source by this flag.
        r.listedFromCache = cacheFresh;
        r.description = GetFileAttributeOf(r, 4);
        rows.push_back(r);
    }
    SortByFileName(rows);
    return rows;
}

CStr GetFileAttributeOf(const CFileSpec& file, uint16_t id)
{
    CFileManager* manager = CFileManager::GetApp();
    std::vector<FileListRow> probe;
    // Listed for the status alone, the rows are dropped: zero means the cache can answer for this
    // file.
    if (manager && manager->ListFileAttributes(file, probe, {}, {}) == 0)
        return manager->GetFileAttribute(file, id);
    if (!file.FileExists())
        return CStr();
    CSubsetFile opened(manager, file, HubKey(), 3);
    return opened.GetAttributeText(id);
}

CStr GetFileAttributeOf(const SFolderFileRow& row, uint16_t id)
{
    CFileManager* manager = CFileManager::GetApp();
    if (row.listedFromCache && manager)
        return manager->GetFileAttribute(row.file, id);
    return GetFileAttributeOf(row.file, id);
}

CFileSpec FindFileWithAttribute(int docKind, uint16_t attributeId, const CStr& text)
{
    if (docKind != 0)
        return CFileSpec();
    // The rows come in name order, so among several files with the same text the first by name is
    // returned.
    for (const SFolderFileRow& row : ListFolderFileRows(GetAdsorptiveDirectoryInfo().folder))
        if (IsAdsorptiveFileName(row.file) && GetFileAttributeOf(row, attributeId).Equals(text))
            return row.file;
    return CFileSpec();
}
