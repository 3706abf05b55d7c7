/*
 * Holds a record for each document library kind, answers lookups on those records, and builds the
 * list of places for the file dialog. The lookups see what RegisterDocumentLibraries or
 * RegisterLibraryRecord stored earlier and treat a kind without a record as not registered. Kinds
 * 0 to 8 index the name table, and a name search answers 9 when nothing matches. The places are
 * worked out afresh on each call and do not use the registry.
 */
#include "files/filedialog/DocumentLibraries.h"

#include <map>

#include "services/CDefaults.h"
#include "services/COptionKeyNotify.h"
#include "files/CFileSubsystem.h"
#include "foundation/FilePath.h"
#include "foundation/CUserMessage.h"
#include "platform/filedialog/FileDialog.h"

namespace document_libraries {

struct Registry {
    bool registered = false;
    std::map<int, CFileSelectorInfo> records;
    std::vector<CStr> missing;
};

// Built on first use, so it is ready however early in the program's start a caller asks.
Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

// The position is the kind, and the text is also the library's file name, so reordering or
// rewording an entry changes which file a kind finds.
constexpr const char16_t* kLibraryNames[9] = {u"Adsorptive Properties", u"Analysis Conditions", u"Degas Conditions",
                                              u"Methods",               u"Report Options",      u"Sample Information",
                                              u"Penetrometer",          u"Material Properties", u"Sample Tube"};
constexpr int kLibrariesDirectoryKind = 9;
constexpr int kMissingLibrariesTextId = 3082;

} // namespace document_libraries


CStr LibraryNameForKind(int kind) { return kind >= 0 && kind < 9 ? CStr(document_libraries::kLibraryNames[kind]) : CStr(); }

// Kind 3 gives "Methods.library-ms" in the browse folder of directory kind 9; a kind outside 0 to
// 8 gives an empty path.
CStr LibraryFileForKind(int kind)
{
    const CStr name = LibraryNameForKind(kind);
    if (name.IsEmpty())
        return CStr();
    CFileSpec fspec(CFileSubsystem::GetDirectoryInfo(document_libraries::kLibrariesDirectoryKind).GetBrowseFolder());
    fspec.SetFileName(CStr(name.Text() + u".library-ms"));
    return fspec.GetFullPath();
}

// With include true, kinds names the libraries to register; with false, the ones to leave out. For
// example, {0, 3} with false registers 1, 2 and 4 to 8.
void RegisterDocumentLibraries(const std::vector<int>& kinds, bool include)
{
    document_libraries::Registry& registry = document_libraries::TheRegistry();
    if (registry.registered)
        return;
    // The first call settles the registry: later ones return at once, even with other kinds.
    registry.registered = true;
    const CFileSelectorInfo& libraries = CFileSubsystem::GetDirectoryInfo(document_libraries::kLibrariesDirectoryKind);
    for (int kind = 0; kind < 9; ++kind) {
        const CStr path = LibraryFileForKind(kind);
        CFileSelectorInfo record = libraries;
        if (CFileSelectorInfo::IsLibraryPath(path))
            record.SetLibraryPath(path);
        bool listed = false;
        for (int k : kinds)
            listed = listed || k == kind;
        if (listed == include) {
            const bool exists = CFileSpec(path).FileExists();
            record.libraryRegistered = exists ? 1 : 0;
            // A kind that was left out is not reported as missing; this branch sees just the
            // wanted ones.
            if (!exists)
                registry.missing.push_back(LibraryNameForKind(kind));
        } else {
            record.libraryRegistered = 0;
        }
        RegisterLibraryRecord(kind, record);
    }
    // Without shell libraries on this desktop the missing ones are only
    // logged; a note at every start would tell the user nothing to do.
    if (!registry.missing.empty()) {
        std::u16string names;
        for (const CStr& n : registry.missing)
            names += (names.empty() ? u"" : u", ") + n.Text();
        CUserMessage().Log(CStr(CStr(document_libraries::kMissingLibrariesTextId).Text() + u" " + names));
    }
}

void RegisterLibraryRecord(int kind, const CFileSelectorInfo& record)
{
    // emplace keeps an existing entry, so the first record stored for a kind stays and a later one
    // is dropped.
    document_libraries::TheRegistry().records.emplace(kind, record);
}

bool HasRegisteredLibrary(int kind)
{
    // 9 is the "no match" answer of LibraryKindForName, so it is refused even if a record was
    // stored under it.
    if (kind == 9)
        return false;
    auto it = document_libraries::TheRegistry().records.find(kind);
    return it != document_libraries::TheRegistry().records.end() && it->second.libraryRegistered != 0;
}

// The reference points into the registry, or to a shared empty record for an unknown kind.
// ResetDocumentLibrariesForTesting ends the life of the stored ones.
const CFileSelectorInfo& LibraryRecordForKind(int kind)
{
    static const CFileSelectorInfo empty;
    auto it = document_libraries::TheRegistry().records.find(kind);
    return it == document_libraries::TheRegistry().records.end() ? empty : it->second;
}

CStr LibraryPathForKind(int kind) { return HasRegisteredLibrary(kind) ? LibraryFileForKind(kind) : CStr(); }

bool LibraryExistsForKind(int kind)
{
    // The file is looked for again, since the stored flag tells only whether it was there at
    // registration.
    const CStr path = LibraryPathForKind(kind);
    return !path.IsEmpty() && CFileSpec(path).FileExists();
}

// The desktop has no shell libraries (the "Windows 6.1 or later" answer is
// false), so no library is ever offered.
bool IsLibraryAvailable(int kind)
{
    // While this is false, the && stops before the disk is looked at.
    constexpr bool kDesktopHasLibraries = false;
    return kDesktopHasLibraries && LibraryExistsForKind(kind);
}

bool AnyLibraryAvailable()
{
    for (const auto& [kind, record] : document_libraries::TheRegistry().records)
        if (IsLibraryAvailable(kind))
            return true;
    return false;
}

// Case is ignored, and an empty name gives 9 because no table entry is empty.
int LibraryKindForName(const CStr& name)
{
    for (int kind = 0; kind < 9; ++kind)
        if (LibraryNameForKind(kind).CompareNoCase(name) == 0)
            return kind;
    return 9;
}

// The order of the add calls is the order of the places. A folder that is empty, does not exist or
// is already listed is skipped, so of two equal paths the earlier one stays.
std::vector<CStr> DialogPlaces()
{
    std::vector<CStr> places;
    auto add = [&places](const CStr& folder) {
        if (folder.IsEmpty() || !CFileSpec(folder).FolderExists())
            return;
        for (const CStr& p : places)
            if (CFileSpec(p).IsSamePath(CFileSpec(folder)))
                return;
        places.push_back(folder);
    };
    if (CDefaults* defaults = CDefaults::Get())
        add(defaults->GetProgramFolder());
    // The data root becomes a place only while this option is set.
    if (COptionKeyNotify::IsOptionSet(COptionKeyNotify::SwitchUserAccounts))
        add(GetDataRoot());
    if (CFileSubsystem::Get())
        for (int kind : {1, 7, 10})
            add(CFileSubsystem::GetDirectoryInfo(kind).GetBrowseFolder());
    return places;
}

void AddPlaces(plat::FileDialog& dialog)
{
    std::vector<std::u16string> folders;
    for (const CStr& p : DialogPlaces())
        folders.push_back(p.Text());
    dialog.SetPlaces(folders);
}

// Also clears the registered flag, so the next RegisterDocumentLibraries runs in full again.
void ResetDocumentLibrariesForTesting() { document_libraries::TheRegistry() = document_libraries::Registry(); }

// Empty until registration has run; the reference is to the live list, not a copy.
const std::vector<CStr>& MissingLibraryNames() { return document_libraries::TheRegistry().missing; }
