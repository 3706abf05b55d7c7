/*
 * Finds the folder of the *.ADP files and looks up files there by an attribute's text.
 * FindFileWithAttribute takes the folder from GetAdsorptiveDirectoryInfo, lists it with
 * ListFolderFileRows and compares GetFileAttributeOf row by row. Listing and attribute reading
 * both ask the file manager first and go to the disk when it does not answer with 0. The folder
 * given to SetAdsorptiveFolder is kept for the whole process.
 */
#include "samples/AdsorptiveFolder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "files/CFileManager.h"
#include "files/CSubsetFile.h"

namespace {
// A local static is built at first use, so the setting can also be reached while other statics are
// being initialised.
CStr& AdsorptiveFolderSetting()
{
    static CStr folder;
    return folder;
}

bool IsAdsorptiveFileName(const CFileSpec& file) { return file.HasExtensionOf(CStr(u"x.ADP")); }
} // namespace

void SetAdsorptiveFolder(const CStr& folder) { AdsorptiveFolderSetting() = folder; }

SDirectoryInfo GetAdsorptiveDirectoryInfo()
{
    SDirectoryInfo info;
    CStr folder = AdsorptiveFolderSetting();
    // The explicit setting wins, then the directory info of kind 0, then the subsystem's own
    // directory. If all are empty the folder stays empty and ListFolderFileRows returns no rows.
    if (folder.IsEmpty()) {
        info = CFileSubsystem::GetDirectoryInfo(0);
        folder = info.folder.GetFolderPath();
        if (folder.IsEmpty())
            if (CFileSubsystem* files = CFileSubsystem::Get())
                folder = files->GetDirectoryForDocKind(0);
    }
    info.folder = CFileSpec();
    info.folder.SetFolder(folder);
    info.mask = CStr(u"*.ADP");
    return info;
}

std::vector<SFolderFileRow> ListFolderFileRows(const CFileSpec& folder)
{
    std::vector<SFolderFileRow> rows;
    if (folder.GetFolderPath().IsEmpty())
        return rows;
    CFileManager* manager = CFileManager::GetApp();
    std::vector<std::vector<CStr>> cached;
    // A result of 0 is final even when the list is empty; the disk is then not searched.
    if (manager && manager->ListFileAttributes(folder, cached, {}, {}) == 0) {
        for (const auto& row : cached) {
            if (row.empty())
                continue;
            SFolderFileRow r;
            // Column 0 is the name, 1 the folder and 2 the description. Shorter rows are completed
            // from the folder asked for and from attribute 4.
            r.file.SetFolder(row.size() > 1 ? row[1] : folder.GetFolderPath());
            r.file.SetFileName(row[0]);
            r.description = row.size() > 2 ? row[2] : GetFileAttributeOf(r.file, 4);
            rows.push_back(r);
        }
        return rows;
    }
    // No attribute cache for the folder: the folder's files in name order.
    std::error_code ec;
    std::vector<std::string> names;
    // With the error code, a folder that cannot be opened gives no entries instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder.GetFolderPath().ToUtf8(), ec))
        if (entry.is_regular_file(ec))
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        SFolderFileRow r;
        r.file.SetFolder(folder.GetFolderPath());
        r.file.SetFileName(CStr(name));
        r.description = GetFileAttributeOf(r.file, 4);
        rows.push_back(r);
    }
    return rows;
}

CStr GetFileAttributeOf(const CFileSpec& file, uint16_t id)
{
    CFileManager* manager = CFileManager::GetApp();
    std::vector<std::vector<CStr>> probe;
    // Only the result matters here; the rows in probe are not used.
    if (manager && manager->ListFileAttributes(file, probe, {}, {}) == 0)
        return manager->GetFileAttribute(file, id);
    if (!file.FileExists())
        return CStr();
    CSubsetFile opened(manager, file, HubKey(), 3);
    return opened.GetAttributeText(id);
}

CFileSpec FindFileWithAttribute(int docKind, uint16_t attributeId, const CStr& text)
{
    if (docKind != 0)
        return CFileSpec();
    // When several files carry the text, the first in listing order is returned.
    for (const SFolderFileRow& row : ListFolderFileRows(GetAdsorptiveDirectoryInfo().folder))
        if (IsAdsorptiveFileName(row.file) && GetFileAttributeOf(row.file, attributeId).Equals(text))
            return row.file;
    return CFileSpec();
}
