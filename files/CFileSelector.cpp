/*
 * Prepares a choice of files, runs it and turns the result into a report destination. The
 * constructors derive the current mask and the list of file types, which the Add methods extend
 * before Run. Run shows the selector's own form for kinds 11, 12 and below 1, and the file dialog
 * for the others; after the latter it follows the chosen type with the folder record, sets
 * m_destination and may ask in a destination dialog. File types are compared by upper-case
 * extension through ExtensionOf. Run reads the folder's entries anew on its way out, whatever the
 * outcome.
 */
#include "files/CFileSelector.h"

#include "files/CFileManager.h"
#include "files/CFileSelectorInfo.h"
#include "files/CFileSubsystem.h"
#include "files/CFileTypeData.h"
#include "files/filedialog/CFileSelectorForm.h"
#include "files/filedialog/CZELFileDialog.h"
#include "foundation/CLogger.h"
#include "forms/CMMListBoxBase.h"
#include "platform/os/Files.h"
#include "files/CReportDestSubEditor.h"

namespace {
// The file types of older instruments' files that File > Import reads.
constexpr int32_t kImportedMgd = 43, kImportedHish = 45;
constexpr int kTextImportedRecord = 1386, kTextAllImportable = 1387;
constexpr const char16_t* kImportedRecordMask = u"SI*; SK*; SM*";

bool SameTextNoCase(const CStr& a, const CStr& b) { return a.CompareNoCase(b) == 0; }

// Whether a choice of existing files whose settings name one file type
// ("*.SMP") was given a real name (no wildcard) of another type.
bool ProposesOtherType(const FileSelectorSettings& settings, const CFileSpec& initial)
{
    // A mask of several types, an initial name with wildcards or a mask of no known type gives no
    // single type to compare with, so the answer is false.
    if (!settings.mustExist || settings.fileMask.Text().find(u';') != std::u16string::npos
        || initial.HasWildcards() || CFileTypeData::FindByFile(settings.fileMask).code == 0)
        return false;
    const std::u16string own = CFileTypeList::ExtensionOf(settings.fileMask);
    return !own.empty() && own != u"*" && own != CFileTypeList::ExtensionOf(initial.GetFileName());
}
} // namespace

// Takes what follows the last dot of the file name and raises a to z: "run.1.smp" gives SMP. A dot
// in a folder name does not count, so "a.b/run" gives an empty text.
std::u16string CFileTypeList::ExtensionOf(const CStr& path)
{
    const std::u16string& text = path.Text();
    const size_t slash = text.find_last_of(u"/\\");
    const size_t start = slash == std::u16string::npos ? 0 : slash + 1;
    const size_t dot = text.find_last_of(u'.');
    if (dot == std::u16string::npos || dot < start)
        return {};
    std::u16string ext = text.substr(dot + 1);
    for (char16_t& c : ext)
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - u'a' + u'A');
    return ext;
}

bool CFileTypeList::Contains(const CStr& name, const CStr& mask) const
{
    for (const Entry& e : m_entries)
        if (SameTextNoCase(e.name, name) && SameTextNoCase(e.mask, mask))
            return true;
    return false;
}

bool CFileTypeList::Add(const CStr& name, const CStr& mask)
{
    if (Contains(name, mask))
        return false;
    m_entries.push_back({name, mask});
    return true;
}

void CFileTypeList::InsertFirst(const Entry& entry)
{
    if (!Contains(entry.name, entry.mask))
        m_entries.insert(m_entries.begin(), entry);
}

CStr CFileTypeList::TypeNameFor(const CStr& file) const
{
    // Masks with "; " in them, as AddCombinedType builds, are passed over, since their name covers
    // several types. The first entry with the extension wins.
    const std::u16string ext = ExtensionOf(file);
    for (const Entry& e : m_entries)
        if (e.mask.Text().find(u"; ") == std::u16string::npos && ExtensionOf(e.mask) == ext)
            return e.name;
    return CStr();
}

bool CFileTypeList::MatchesAnyType(const CStr& file) const
{
    const std::u16string ext = ExtensionOf(file);
    const CStr name = CFileSpec(file).GetFileName();
    for (const Entry& e : m_entries) {
        if (ExtensionOf(e.mask) == ext)
            return true;
        // Each pattern of a mask of several: one with an extension by that
        // extension, one without ("SI*") by the name's first letters.
        const std::u16string& mask = e.mask.Text();
        for (size_t start = 0; start < mask.size();) {
            size_t end = mask.find(u';', start);
            if (end == std::u16string::npos)
                end = mask.size();
            // "SI*; SK*" is cut at the semicolon, and the trim removes the blank before SK*, which
            // would spoil the match.
            CStr pattern(mask.substr(start, end - start));
            pattern.Trim();
            // Moved on before the test for an empty pattern; otherwise the continue would repeat
            // the same piece without end.
            start = end + 1;
            if (pattern.IsEmpty())
                continue;
            if (pattern.FindChar(u'.') >= 0 ? ExtensionOf(pattern) == ext
                                            : !name.IsEmpty() && WildcardMatch(name, pattern))
                return true;
        }
    }
    return false;
}

// Counts from 1: with *.SMP and *.LST listed, a current mask of *.LST gives 2. An extension that
// is not listed gives 1, as for the first entry.
int CFileTypeList::IndexOfCurrentType() const
{
    const std::u16string ext = ExtensionOf(currentMask);
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (ExtensionOf(m_entries[i].mask) == ext)
            return int(i) + 1;
    return 1;
}

CFileSelector::CFileSelector(const FileSelectorSettings& settings, uint32_t statusMask)
    : m_settingsCopy(settings), m_statusMask(statusMask)
{
    m_typeList.currentMask = settings.fileMask.IsEmpty() ? CStr(u"*.*") : settings.fileMask;
    m_typeList.Add(CStr(), settings.fileMask);
    const SFileTypeEntry& type = CFileTypeData::FindByFile(m_typeList.currentMask);
    // A known type replaces the nameless entry just added, so the list shows the type's own name
    // and mask.
    if (type.code != 0) {
        m_typeList.Clear();
        m_typeList.Add(type.nameTextId > 0 ? CStr(int(type.nameTextId)) : CStr(), type.mask);
    }
}

void CFileSelector::AddFileType(int32_t code)
{
    // While the flag is set, the first type added drops the list made by the constructor. This
    // comes before the range check, so a code outside 1 to 57 clears that list as well.
    if (m_typeListIsDefault) {
        m_typeList.Clear();
        m_typeListIsDefault = 0;
    }
    if (code < 1 || code > 57)
        return;
    const SFileTypeEntry& type = CFileTypeData::FindByCode(code);
    m_typeList.Add(type.nameTextId > 0 ? CStr(int(type.nameTextId)) : CStr(), type.mask);
}

void CFileSelector::AddFileTypeFor(const CStr& file) { AddFileType(CFileTypeData::FindByFile(file).code); }

void CFileSelector::SetFileTypes(const std::vector<int32_t>& codes, const CStr& combinedName)
{
    if (m_typeListIsDefault) {
        m_typeList.Clear();
        m_typeListIsDefault = 0;
    }
    for (int32_t code : codes)
        AddFileType(code);
    AddCombinedType(combinedName);
}

void CFileSelector::AddCombinedType(const CStr& name)
{
    // One type needs no combined entry. Two such as *.SMP and *.LST give "*.SMP; *.LST", placed at
    // the front; the "; " is the mark by which TypeNameFor skips it.
    if (m_typeList.Count() < 2)
        return;
    std::u16string masks;
    for (size_t i = 0; i < m_typeList.Count(); ++i)
        masks += (i ? u"; " : u"") + m_typeList.At(i).mask.Text();
    m_typeList.InsertFirst({name, CStr(masks)});
}

// Unlike AddFileType, this keeps the default list and adds to it.
void CFileSelector::AddAllFilesType() { m_typeList.Add(CStr(1378), CStr(u"*.*")); }

void CFileSelector::AcceptFamilyGroup(int32_t group)
{
    // Group 3 sets bit 3, value 8; the group must lie between 0 and 31 for the shift to be
    // defined.
    m_families |= 1u << group;
    // Families of the group join the conditions that RefreshEntries passes on as exclusions;
    // without a manager just the bit is set.
    if (CFileManager* manager = CFileManager::GetApp())
        for (const FileAttrValue& family : manager->GetFamilyList())
            if (family.group == group)
                m_excludedValues.push_back(family);
}

CStr CFileSelector::CompleteExtension(const CStr& path) const
{
    if (!CFileTypeList::ExtensionOf(path).empty() || path.IsEmpty())
        return path;
    // A choice of existing files takes one without an extension ("SI0007")
    // as it is named.
    if (m_settingsCopy.mustExist && plat::FileExists(CFileSpec(path).GetNativePath())
        && !plat::IsFolder(CFileSpec(path).GetNativePath()))
        return path;
    const std::u16string ext = CFileTypeList::ExtensionOf(m_typeList.currentMask);
    // A mask such as *.* names no extension to add, so the path stays as given.
    if (ext.empty() || ext == u"*")
        return path;
    // The mask's own spelling of the extension.
    const std::u16string& mask = m_typeList.currentMask.Text();
    // Cut from the mask and not taken from ext, which is in upper case: "run" with "*.smp" becomes
    // "run.smp".
    return CStr(path.Text() + mask.substr(mask.find_last_of(u'.')));
}

const CStr& CFileSelector::GetFirstSelectedFile() const
{
    // The static text gives the returned reference something to point to when nothing is selected.
    // A reference to a real entry lasts until m_selectedFiles changes, as at the start of Run.
    static const CStr empty;
    return m_selectedFiles.empty() ? empty : m_selectedFiles.front();
}

// ---- the selector of a choice ----------------------------------------------

CFileSelector::CFileSelector(const FileSelectorSettings& settings, const CStr& initialPath,
                             CFileSelectorInfo* folderRecord, uint32_t statusMask, const CStr& description,
                             plat::Window* parent)
    : m_folderRecord(folderRecord), m_description(description), m_parent(parent ? parent : CLogger::MainWindow()),
      m_settingsCopy(settings), m_statusMask(statusMask)
{
    m_savedDestination = m_destination;
    m_initialSpec = CFileSpec(initialPath);
    // The record's folder fills in for a path that names none; a folder given by the caller wins.
    if (m_initialSpec.GetFolder().IsEmpty() && folderRecord && !folderRecord->folder.GetFolderPath().IsEmpty())
        m_initialSpec.SetFolder(folderRecord->GetBrowseFolder());
    EnsureFolder(m_initialSpec, 0, CStr());
    m_folder = m_initialSpec.GetFolderPath();
    // The current mask: the initial name's extension, else the kind's mask,
    // else the record's default mask. A choice of existing files of one
    // type (the mask "*.SMP") keeps its type whatever a proposed name of
    // another type says ("LIST.LST"): that name is no file to choose.
    const CStr ext = m_initialSpec.GetExtensionNoDot();
    const bool nameOfOtherType = !ext.IsEmpty() && ProposesOtherType(settings, m_initialSpec);
    if (nameOfOtherType)
        m_typeList.currentMask = settings.fileMask;
    else if (!ext.IsEmpty())
        m_typeList.currentMask = CStr(u"*." + ext.Text());
    else if (!settings.fileMask.IsEmpty())
        m_typeList.currentMask = settings.fileMask;
    else if (!folderRecord || folderRecord->folder.GetFileName().IsEmpty())
        m_typeList.currentMask = CStr(u"*.*");
    else
        m_typeList.currentMask = folderRecord->folder.GetFileName();
    m_typeList.Add(CStr(), settings.fileMask);
    const SFileTypeEntry& type = CFileTypeData::FindByFile(m_typeList.currentMask);
    if (type.code != 0) {
        m_typeList.Clear();
        m_typeList.Add(type.nameTextId > 0 ? CStr(int(type.nameTextId)) : CStr(), type.mask);
    }
    // The import (kind 10) offers the kinds of older files it reads, after
    // the one its initial name asks for: the records named by their first
    // letters (any extension), then every kind together.
    if (settings.kind == 10) {
        // Gets a "; " after each mask, so the record mask can be joined on directly for the entry
        // of all kinds.
        std::u16string all;
        for (const int32_t code : {kImportedMgd, kImportedHish}) {
            const SFileTypeEntry& imported = CFileTypeData::FindByCode(code);
            m_typeList.Add(CStr(int(imported.nameTextId)), imported.mask);
            all += imported.mask.Text() + u"; ";
        }
        m_typeList.Add(CStr(kTextImportedRecord), CStr(kImportedRecordMask));
        m_typeList.Add(CStr(kTextAllImportable), CStr(all + kImportedRecordMask));
    }
    // The name field starts with the mask when there is no usable name: none given, or one of
    // another type.
    m_fileName = m_initialSpec.GetFileName().IsEmpty() || nameOfOtherType ? m_typeList.currentMask
                                                                           : m_initialSpec.GetFileName();
    m_savedFileName = m_fileName;
}

void CFileSelector::SetSelectAllOnOk()
{
    if (m_settingsCopy.IsMultiSelect())
        m_selectAllOnOk = 1;
}

CStr CFileSelector::DefaultExtension() const
{
    const CStr ext = m_initialSpec.GetExtensionNoDot();
    if (!ext.IsEmpty())
        return ext;
    return CFileSpec(m_settingsCopy.fileMask).GetExtensionNoDot();
}

void CFileSelector::FollowTypeWithFolderRecord(const CStr& file)
{
    if (!m_folderRecord)
        return;
    const CStr name = m_typeList.TypeNameFor(file);
    if (name.IsEmpty())
        return;
    CFileSubsystem* files = CFileSubsystem::Get();
    if (!files)
        return;
    // The type's name text links the file to a code, and the code to a folder record. The first
    // code whose name agrees ends the search, even if it has no record; m_folderRecord then stays.
    for (int32_t code = 1; code <= 57; ++code) {
        const SFileTypeEntry& type = CFileTypeData::FindByCode(code);
        if (type.code == code && type.nameTextId > 0 && CStr(int(type.nameTextId)).CompareNoCase(name) == 0) {
            if (CFileSelectorInfo* record = files->FindDirectoryInfo(CFileSubsystem::DirectoryKindForCode(code)))
                m_folderRecord = record;
            return;
        }
    }
}

bool CFileSelector::SetFolderFromSpec(const CStr& path)
{
    const CFileSpec fspec(path);
    const CStr folder = fspec.GetFolderPath();
    // False means nothing changed: no folder in the path, a folder that is missing, or the one
    // already set.
    if (folder.IsEmpty() || !fspec.FolderExists() || CFileSpec(folder).IsSamePath(CFileSpec(m_folder)))
        return false;
    m_folder = folder;
    RefreshEntries();
    return true;
}

void CFileSelector::RefreshEntries()
{
    // Cleared first, so that without a manager or a folder the list is empty and does not show an
    // older folder.
    m_entries.clear();
    CFileManager* manager = CFileSubsystem::AppFileManager();
    if (manager && !m_folder.IsEmpty())
        manager->ListFileAttributes(CFileSpec(m_folder), m_entries, m_acceptedTypeNames, m_excludedValues);
}

bool CFileSelector::Run()
{
    m_selectedFiles.clear();
    m_wildcardChoice = false;
    const int kind = m_settingsCopy.kind;
    if (kind == 11 || kind == 12 || kind < 1) {
        CFileSelectorForm form(*this);
        const bool ok = form.RunModal();
        m_cancelled = !ok;
        RefreshEntries();
        return ok;
    }
    const bool chosen = RunFileDialog();
    if (!chosen) {
        m_cancelled = true;
        RefreshEntries();
        return false;
    }
    m_cancelled = false;
    CFileSpec fspec(GetFirstSelectedFile());
    // Must come before the folder is stored: the choice may switch m_folderRecord to the record of
    // another type, and the folder belongs in that one.
    FollowTypeWithFolderRecord(fspec.GetFullPath());
    if (m_folderRecord && !fspec.IsEmpty())
        m_folderRecord->SetFolderUnlessLibrary(fspec.GetFolderPath());
    // Two or more files cannot share one destination name. Kinds 7 and 8 take text 1642 for it,
    // the others "*", which m_wildcardChoice remembers for the destination dialog.
    const bool several = m_selectedFiles.size() >= 2;
    if (several) {
        if (kind == 7 || kind == 8) {
            fspec.SetFileName(CStr(1642));
        } else {
            fspec.SetFileName(CStr(u"*"));
            m_wildcardChoice = true;
        }
    }
    // Kept for RunDestinationDialog, which puts it back on a cancel.
    m_savedDestination = m_destination;
    m_destination.SetFileName(fspec.GetFullPath());
    bool ok = true;
    // A cancel there makes Run answer false, though m_selectedFiles keeps the chosen files.
    if (m_settingsCopy.showDestinationDialog)
        ok = RunDestinationDialog(several && kind != 7 && kind != 8);
    RefreshEntries();
    return ok;
}

namespace file_selector_dialogs {
// The export destination dialog of kind 9: its choice list also offers
// text 1809 (item data 0).
class CSelectorExportDestDlg : public CExportDestDlg {
public:
    using CExportDestDlg::CExportDestDlg;
    bool OnInitDialog() override
    {
        const bool result = CExportDestDlg::OnInitDialog();
        if (auto* choice = GetExportChoiceField())
            choice->AddItemWithData(CStr(1809), 0, false);
        return result;
    }
};
} // namespace file_selector_dialogs

bool CFileSelector::RunDestinationDialog(bool severalFiles)
{
    // The dialog works on a copy, so m_destination changes after a confirm and not while the user
    // edits.
    CReportDest copy(m_destination);
    plat::Window* owner = CLogger::MainWindow();
    bool confirmed;
    if (m_settingsCopy.kind == 9) {
        file_selector_dialogs::CSelectorExportDestDlg dialog(owner, &copy, m_wildcardChoice);
        confirmed = dialog.RunModal();
    } else {
        CReportDestDlg dialog(owner, &copy, false, severalFiles);
        confirmed = dialog.RunModal();
        // Whatever name the dialog left, a choice of several files goes back to "*".
        if (confirmed && m_wildcardChoice)
            copy.GetFileSpec().SetFileName(CStr(u"*"));
    }
    if (!confirmed) {
        m_destination = m_savedDestination;
        m_cancelled = true;
        return false;
    }
    m_destination = copy;
    return true;
}

bool CFileSelector::RunFileDialog()
{
    CZELFileDialog dialog(*this);
    if (dialog.Show(m_parent) != 1)
        return false;
    m_selectedFiles = dialog.ChosenFiles();
    // A confirmed dialog without files counts as a cancel, so Run can rely on a first file.
    return !m_selectedFiles.empty();
}
