#include "files/CFileSelectorInfo.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "services/CAccountInfo.h"
#include "services/CDefaults.h"
#include "services/COptionKeyNotify.h"
#include "foundation/CIniFile.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"

namespace {
CStr SelectorProgramFolder() { return CDefaults::Get() ? CDefaults::Get()->GetProgramFolder() : CStr(); }

// Appends a separator to a non-empty folder text that has none.
CStr SelectorFolderText(const CStr& folder)
{
    const std::u16string& t = folder.Text();
    if (t.empty() || t.back() == u'/' || t.back() == u'\\')
        return folder;
    return CStr(folder, CStr(u"/"));
}

// A sub-folder written with backslashes, as the records give them.
CStr SelectorSubfolder(const CStr& sub)
{
    std::u16string t = sub.Text();
    for (char16_t& c : t)
        if (c == u'\\')
            c = u'/';
    return CStr(t);
}

// The accessor of the defaults' profile: the one the defaults keep (made
// from the same profile path), or one made in own when they keep none.
const CIniFile& SelectorProfile(const CDefaults& defaults, std::optional<CIniFile>& own)
{
    if (const CIniFile* kept = defaults.GetProfile())
        return *kept;
    return own.emplace(defaults.GetProfileSpec());
}

// Folders under the program folder are stored relative to it ("./" for
// the program folder itself), so that a moved program folder takes its
// data folders along; others are stored in full.
CStr StoredFolderText(const CStr& folder)
{
    const std::u16string program = SelectorFolderText(SelectorProgramFolder()).Text();
    const std::u16string& path = folder.Text();
    if (program.size() < 2 || path.compare(0, program.size(), program) != 0)
        return folder;
    const std::u16string rest = path.substr(program.size());
    return CStr(rest.empty() ? u"./" : rest);
}

// A stored folder: a relative one lies under the program folder.
CStr FolderFromStored(const CStr& stored)
{
    std::u16string t = stored.Text();
    if (t.empty() || t[0] == u'/' || t[0] == u'\\' || (t.size() > 1 && t[1] == u':'))
        return stored;
    while (t.compare(0, 2, u"./") == 0 || t.compare(0, 2, u".\\") == 0)
        t.erase(0, 2);
    return CStr(SelectorFolderText(SelectorProgramFolder()).Text() + t);
}

int SelectorNumber(const CStr& text)
{
    return int(std::strtol(text.ToUtf8().c_str(), nullptr, 10));
}

bool InsideDataRoots(const CFileSpec& fspec)
{
    if (!COptionKeyNotify::IsOptionSet(COptionKeyNotify::SwitchUserAccounts))
        return true;
    const std::u16string& path = fspec.GetFullPath().Text();
    const std::u16string program = SelectorProgramFolder().Text();
    const std::u16string data = GetRepositoryFolder().Text();
    return (!program.empty() && path.find(program) != std::u16string::npos)
        || (!data.empty() && path.find(data) != std::u16string::npos);
}
} // namespace

CFileSelectorInfo::CFileSelectorInfo(const CStr& name, const CStr& defaultSubfolder, const CStr& mask, int32_t status,
                                     int32_t missingFolderTextId)
    : name(name), status(status), missingFolderTextId(missingFolderTextId), defaultSubfolder(defaultSubfolder)
{
    folder.SetFolder(SelectorFolderText(SelectorSubfolder(defaultSubfolder)));
    folder.SetFileName(mask);
}

bool CFileSelectorInfo::SameAs(const CFileSelectorInfo& other) const
{
    return name == other.name && folder.GetFullPath() == other.folder.GetFullPath() && status == other.status
        && missingFolderTextId == other.missingFolderTextId;
}

void CFileSelectorInfo::SetFolderUnlessLibrary(const CStr& path)
{
    if (IsLibraryPath(folder.GetFullPath()) || SameAs(FallbackSelectorInfo()))
        return;
    folder.SetFolder(SelectorFolderText(path));
}

void CFileSelectorInfo::SetLibraryPath(const CStr& path)
{
    if (IsLibraryPath(path))
        folder = CFileSpec(path);
}

CStr GetDataRoot()
{
    if (COptionKeyNotify::IsOptionSet(COptionKeyNotify::SwitchUserAccounts))
        return SelectorFolderText(GetRepositoryFolder());
    return SelectorFolderText(SelectorProgramFolder());
}

// The program's own profile beside the program, where LoadFromProgramProfile
// takes "Status" and "Directory" from, is the defaults' profile: the defaults
// make its path from the program file with the extension INI. Both loads
// read the one profile.
void CFileSelectorInfo::Load() { Read(); }
void CFileSelectorInfo::LoadFromProgramProfile() { Read(); }

void CFileSelectorInfo::Read()
{
    CDefaults* defaults = CDefaults::Get();
    if (!defaults)
        return;
    std::optional<CIniFile> ownProfile;
    const CIniFile& profile = SelectorProfile(*defaults, ownProfile);
    CStr text;
    profile.GetString(name, CStr(u"Status"), text, 10000, CStr(u"0"));
    status = SelectorNumber(text);
    profile.GetString(name, CStr(u"SortColumn"), text, 10000, CStr(u"0"));
    sortColumn = SelectorNumber(text);
    profile.GetString(name, CStr(u"SortAscending"), text, 10000, CStr(u"0"));
    sortAscending = SelectorNumber(text);
    const CStr defaultFolder(GetDataRoot(), SelectorFolderText(SelectorSubfolder(defaultSubfolder)));
    CStr stored;
    profile.GetString(name, CStr(u"Directory"), stored, 10000, defaultFolder);
    CFileSpec fspec;
    fspec.SetFolder(SelectorFolderText(FolderFromStored(stored)));
    EnsureFolder(fspec, missingFolderTextId, defaultSubfolder);
    SetFolderUnlessLibrary(fspec.GetFolderPath());
}

void CFileSelectorInfo::Save() const
{
    CDefaults* defaults = CDefaults::Get();
    if (!defaults || name.IsEmpty())
        return;
    std::optional<CIniFile> ownProfile;
    const CIniFile& profile = SelectorProfile(*defaults, ownProfile);
    char number[16];
    std::snprintf(number, sizeof number, "%u", unsigned(status));
    profile.WriteString(name, CStr(u"Status"), CStr(number));
    std::snprintf(number, sizeof number, "%u", unsigned(sortColumn));
    profile.WriteString(name, CStr(u"SortColumn"), CStr(number));
    std::snprintf(number, sizeof number, "%u", unsigned(sortAscending));
    profile.WriteString(name, CStr(u"SortAscending"), CStr(number));
    profile.WriteString(name, CStr(u"Directory"), StoredFolderText(folder.GetFolderPath()));
}

const CFileSelectorInfo& FallbackSelectorInfo()
{
    static const CFileSelectorInfo fallback(CStr(), CStr(), CStr(u"*.*"), 0, 1944);
    return fallback;
}

void EnsureFolder(CFileSpec& fspec, int32_t textId, const CStr& subfolder)
{
    if (fspec.FolderExists() && InsideDataRoots(fspec))
        return;
    CUserMessage().Error(CStr(wformat(CStr(textId ? textId : 1566)) % fspec.GetFolderPath()));
    const CStr program = SelectorFolderText(SelectorProgramFolder());
    fspec.SetFolder(CStr(program, SelectorFolderText(SelectorSubfolder(subfolder))));
    if (!fspec.FolderExists())
        fspec.SetFolder(program);
}

bool IsInsideDataRoots(const CFileSpec& fspec) { return InsideDataRoots(fspec); }
