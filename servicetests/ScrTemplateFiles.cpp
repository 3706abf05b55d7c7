/*
 * Locates script folders, lists the matching files in them and opens these as script samples. A
 * folder from FolderOf can go to ListScripts, whose file specs in turn suit OpenScript and
 * ReadScriptInfo; the latter opens the sample itself and copies out a few values. Folder overrides
 * for tests sit in one static map shared by all calls, and they win over the configured
 * directories.
 */
#include "servicetests/ScrTemplateFiles.h"

#include <algorithm>
#include <map>

#include "files/CFileSelectorInfo.h"
#include "files/CFileSubsystem.h"
#include "platform/os/Files.h"
#include "scripts/CScrSample.h"
#include "scripts/CScrSampleInfo.h"

namespace NScrTemplateFiles {

namespace {
std::map<int, CStr>& TestFolders()
{
    static std::map<int, CStr> folders;
    return folders;
}
} // namespace

void SetFolderForTesting(int kind, const CStr& folder)
{
    if (folder.IsEmpty())
        TestFolders().erase(kind);
    else
        TestFolders()[kind] = folder;
}

CStr FolderOf(int kind)
{
    // An override is returned exactly as it was set: no slash is added and no "userdiag" folder is
    // made.
    if (auto it = TestFolders().find(kind); it != TestFolders().end())
        return it->second;
    // Results have no directory lookup of their own: kind 4 is looked up as kind 3, so a service
    // folder "/data" gives "/data/userdiag/".
    const int recordKind = kind == ResultFolder ? int(ServiceFolder) : kind;
    std::u16string path = CFileSubsystem::GetDirectoryInfo(recordKind).GetBrowseFolder().Text();
    if (!path.empty() && path.back() != u'/')
        path += u'/';
    // An empty base stays empty, as "userdiag/" alone would be a relative path and be created in
    // the working directory.
    if (kind == ResultFolder && !path.empty()) {
        path += u"userdiag/";
        plat::CreateFolder(CStr(path).ToUtf8());
    }
    return CStr(path);
}

std::vector<CFileSpec> ListScripts(const CStr& folder, uint32_t family)
{
    std::vector<CFileSpec> files;
    const CStr pattern = CScrSample::SamplePattern(family);
    std::u16string dir = folder.Text();
    if (!dir.empty() && dir.back() != u'/')
        dir += u'/';
    std::vector<std::string> names = plat::ListFolder(CStr(dir).ToUtf8());
    // Sorts by byte value, so "B" comes before "a".
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const CStr path(dir + CStr::FromUtf8(name).Text());
        if (plat::IsFolder(path.ToUtf8()))
            continue;
        // The pattern is matched against the bare name, not the whole path.
        if (WildcardMatch(CStr::FromUtf8(name), pattern))
            files.emplace_back(path);
    }
    return files;
}

std::unique_ptr<CScrSample> OpenScript(const CFileSpec& file, uint32_t family, int mode)
{
    CFileManager* manager = CFileSubsystem::AppFileManager();
    if (!manager || !file.FileExists())
        return nullptr;
    auto sample = std::make_unique<CScrSample>(family, manager, file, mode, 0);
    if (!sample->IsOpen())
        return nullptr;
    return sample;
}

SScriptInfo ReadScriptInfo(const CFileSpec& file, uint32_t family)
{
    SScriptInfo info;
    std::unique_ptr<CScrSample> sample = OpenScript(file, family, 3);
    // On failure the caller gets the defaults, with read still false and number 60, so read must
    // be checked first.
    if (!sample || !sample->GetScriptInformation())
        return info;
    const CScrSampleInfo& s = *sample->GetScriptInformation();
    info.read = true;
    info.confirm = s.m_confirm;
    info.number = s.m_number;
    info.description = s.GetDescriptionAt(1);
    return info;
}

} // namespace NScrTemplateFiles
