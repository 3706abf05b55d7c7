/*
 * Answers the events of the platform file dialog on behalf of a CFileSelector. Attach hooks the
 * methods to the dialog; from then on the dialog drives them: entering a folder sets the columns
 * and refreshes the attribute cache, a type change rewrites the name, and OK runs the checks that
 * accept or refuse the choice. Type and status, in the cells as in the checks, come from the file
 * manager's attribute cache, so the refresh has to come first. The column layout is kept in the
 * key store between dialogs, and m_firstFolderChange marks the time before the first folder is
 * shown.
 */
#include "files/filedialog/CDialogEventHandler.h"

#include <cstdlib>

#include "services/COptionKeyNotify.h"
#include "files/CFileManager.h"
#include "files/CFileSelector.h"
#include "files/CFileSelectorInfo.h"
#include "files/CFileSubsystem.h"
#include "files/CFileTypeData.h"
#include "files/CSubsetFile.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/os/Files.h"
#include "platform/os/KeyStore.h"
#include "platform/os/RunLock.h"

namespace dialog_event_handler {

constexpr char16_t kSection[] = u"FileSelector";
const char16_t* const kSystemFormat = u"{B725F130-47EF-101A-A5F1-02608C9EEBAC}";
const char16_t* const kStatusFormat = u"{D73652B0-49BC-4CD1-99BE-8334B872A8C6}";
const char16_t* const kTypeNameFormat = u"{3BA5D24E-A8A5-4D08-9C1F-ED8E3523F1B2}";
// A property id means something only together with its format id, so the two are compared and
// stored as a pair.
constexpr int32_t kNamePid = 10, kDatePid = 14, kStatusPid = 3, kTypeNamePid = 9;

// Ids of message texts, loaded through CStr when a message is needed.
enum { TextFolderMissing = 1932, TextWrongExtension = 1423, TextWrongType = 1418, TextFamilySuffix = 1383,
       TextCreateFile = 1501, TextNoOverwrite = 1503, TextWrongStatus = 1523, TextOutsideDataRoots = 3690,
       TextWildcardName = 1424, TextDamaged = 1421, TextTextFile = 1422, TextReportFile = 1437,
       TextWorkbookFile = 1438, TextPdfFile = 1439, TextHeldByOtherRun = 2648, TextHeldByOwnRun = 2649 };

bool ListedIgnoringCase(const std::vector<FileAttrValue>& list, const CStr& text)
{
    for (const FileAttrValue& v : list)
        if (v.text.CompareNoCase(text) == 0)
            return true;
    return false;
}

// Format ids are compared without regard to case. A key that matches none of the four columns
// gives -1, which ApplyColumns takes as a sign to leave it out.
int PlatformColumnOf(const SPropertyKey& key)
{
    if (key.formatId.CompareNoCase(CStr(kSystemFormat)) == 0 && key.propertyId == kNamePid)
        return plat::FileDialog::ColumnName;
    if (key.formatId.CompareNoCase(CStr(kSystemFormat)) == 0 && key.propertyId == kDatePid)
        return plat::FileDialog::ColumnDate;
    if (key.formatId.CompareNoCase(CStr(kTypeNameFormat)) == 0 && key.propertyId == kTypeNamePid)
        return CDialogEventHandler::ColumnTypeName;
    if (key.formatId.CompareNoCase(CStr(kStatusFormat)) == 0 && key.propertyId == kStatusPid)
        return CDialogEventHandler::ColumnStatus;
    return -1;
}

// The inverse of PlatformColumnOf: a new column needs an entry in both, or it is lost when the
// layout is saved and read again.
SPropertyKey KeyOfPlatformColumn(int column)
{
    switch (column) {
    case plat::FileDialog::ColumnName: return {CStr(kSystemFormat), kNamePid};
    case plat::FileDialog::ColumnDate: return {CStr(kSystemFormat), kDatePid};
    case CDialogEventHandler::ColumnTypeName: return {CStr(kTypeNameFormat), kTypeNamePid};
    case CDialogEventHandler::ColumnStatus: return {CStr(kStatusFormat), kStatusPid};
    default: return {};
    }
}

std::u16string HeadingOf(int column)
{
    switch (column) {
    case plat::FileDialog::ColumnName: return CStr(1636).Text();
    case plat::FileDialog::ColumnDate: return CStr(1638).Text();
    case CDialogEventHandler::ColumnTypeName: return CStr(1640).Text();
    // Serves the status column, the one remaining key that PlatformColumnOf can give.
    default: return CStr(1639).Text();
    }
}

int32_t ReadStoredInt(const std::u16string& name, int32_t fallback)
{
    // The fallback stands in for a missing or empty value. Text that is not a number gives 0
    // through strtol, not the fallback.
    const auto text = plat::keystore::ReadString(plat::keystore::Root::CurrentUser, kSection, name);
    if (!text || text->empty())
        return fallback;
    return int32_t(std::strtol(CStr(*text).ToUtf8().c_str(), nullptr, 10));
}

std::u16string Numbered(const char16_t* prefix, size_t i)
{
    // Prefix "ColumnUID" and 0 give "ColumnUID0", the value name that both ReadColumns and
    // WriteColumns use.
    return std::u16string(prefix) + CStr(std::to_string(i).c_str()).Text();
}

// The current type's extension (without the dot); empty for "*".
CStr CurrentExtension(const CFileSelector& selector, const CFileTypeList& types)
{
    (void)selector;
    const std::u16string ext = CFileTypeList::ExtensionOf(types.currentMask);
    if (ext.empty() || ext == u"*")
        return CStr();
    const std::u16string& mask = types.currentMask.Text();
    // Cut from the mask itself: "*.SMP" gives "SMP".
    return CStr(mask.substr(mask.find_last_of(u'.') + 1));
}

// A calibration file is a container of the program's own, but no sample:
// its row names its kind by its file type, and it has no sample status.
bool IsCalibrationFile(const CFileSpec& fspec)
{
    constexpr int32_t kCalibrationType = 36;
    return CFileTypeData::FindByFile(fspec.GetFullPath()).code == kCalibrationType;
}
} // namespace dialog_event_handler



CDialogEventHandler::CDialogEventHandler(CFileSelector& owner) : m_owner(owner) {}

// Finds the text that stands in the type column for a file the listing could not read. A known
// foreign extension decides first, whatever the error. Otherwise a header error on a file with
// text content is reported as a text file, and the rest as damaged.
CStr CDialogEventHandler::UnreadableFileType(const CFileSpec& fspec, int error)
{
    namespace h = dialog_event_handler;
    const CStr ext = fspec.GetExtensionNoDot();
    if (ext.CompareNoCase(CStr(u"REP")) == 0)
        return CStr(h::TextReportFile);
    if (ext.CompareNoCase(CStr(u"XLS")) == 0)
        return CStr(h::TextWorkbookFile);
    if (ext.CompareNoCase(CStr(u"PDF")) == 0)
        return CStr(h::TextPdfFile);
    return CStr(error == CSubsetFile::ErrHeader && IsTextFile(fspec) ? h::TextTextFile : h::TextDamaged);
}

// The callbacks that capture this need the handler to live as long as the dialog may call them.
// Relisting, the change check and the cell provider capture nothing and use just static methods
// and the application's file manager.
void CDialogEventHandler::Attach(plat::FileDialog& dialog)
{
    dialog.SetOkCheck([this](plat::FileDialog& d) { return OnFileOk(d); });
    dialog.SetFolderCheck([this](plat::FileDialog& d, const std::u16string& f) { return OnFolderChanging(d, CStr(f)); });
    dialog.SetFolderChanged([this](plat::FileDialog& d, const std::u16string& f) { OnFolderChange(d, CStr(f)); });
    dialog.SetTypeChanged([this](plat::FileDialog& d, int index) { OnTypeChange(d, index); });
    dialog.SetFolderRelisting([](plat::FileDialog&, const std::u16string& f) { RefreshAttributes(CStr(f)); });
    dialog.SetOverwriteCheck([this](plat::FileDialog& d, const std::u16string& p) { return OnOverwrite(d, CStr(p)); });
    dialog.SetChangeCheck([](plat::FileDialog&, const std::u16string& p) { return RunRefusal(CStr(p)).Text(); });
    dialog.SetCellProvider([](const std::u16string& path, int key) -> std::u16string {
        CFileManager* manager = CFileSubsystem::AppFileManager();
        if (!manager)
            return {};
        const CFileSpec fspec{CStr(path)};
        // Calibration files are handled before the attribute lookups: their type name comes from
        // the file type table and their status cell stays empty.
        if (dialog_event_handler::IsCalibrationFile(fspec) && (key == ColumnTypeName || key == ColumnStatus))
            return key == ColumnTypeName ? CStr(int(CFileTypeData::FindByFile(fspec.GetFullPath()).nameTextId)).Text()
                                         : std::u16string();
        if (key == ColumnTypeName) {
            // A file that names its own kind (an imported sample) shows that.
            const CStr kind = manager->GetFileAttribute(fspec, 12);
            if (!kind.IsEmpty())
                return kind.Text();
            const CStr type = manager->GetFileAttribute(fspec, 0);
            // A file the listing could not read says why in its row.
            if (type.IsEmpty())
                if (const int error = manager->GetListingError(fspec); error != 0)
                    return UnreadableFileType(fspec, error).Text();
            return type.Text();
        }
        if (key == ColumnStatus) {
            const CStr text = manager->GetFileAttribute(fspec, 3);
            if (text.IsEmpty())
                return {};
            // The stored number is mapped before the lookup: "256" becomes 16 and shows the text
            // of that entry. A number without an entry, such as 5, is shown as it stands.
            const CStr& name = GetStatusText(MapStatusValue(int32_t(std::strtol(text.ToUtf8().c_str(), nullptr, 10))));
            return name.IsEmpty() ? text.Text() : name.Text();
        }
        return {};
    });
}

// Answers true to accept the choice. The checks run from the name outwards: wildcard, folder,
// extension, type name, existence, status. Each refusal has told the user why, except where the
// user cancelled or the completed name is sent round again.
bool CDialogEventHandler::OnFileOk(plat::FileDialog& dialog)
{
    namespace h = dialog_event_handler;
    const FileSelectorSettings& settings = m_owner.Settings();
    const std::vector<std::u16string> selection = dialog.CurrentSelection();
    const bool folderMode = dialog.GetMode() == plat::FileDialog::Mode::Folder;
    // Kinds 14 and up, folder dialogs, an empty selection and a selected folder skip the file
    // checks and go straight to saving the columns.
    if (settings.kind < 14 && !folderMode && !selection.empty()
        && !plat::IsFolder(CStr(selection.front()).ToUtf8())) {
        CFileSpec fspec{CStr(selection.front())};
        plat::Window* owner = dialog.AsOwner();
        // A wildcard is no name: "*.PDF" typed on would become part of the file's name.
        if (fspec.GetFileName().Text().find_first_of(u"*?") != std::u16string::npos) {
            CUserMessage().Error(CStr(h::TextWildcardName), owner);
            return false;
        }
        if (!fspec.FolderExists()) {
            CUserMessage().Error(CStr(wformat(CStr(h::TextFolderMissing)) % fspec.GetFolderPath()), owner);
            return false;
        }
        const CFileTypeList& types = m_owner.GetTypeList();
        const bool matches = types.MatchesAnyType(fspec.GetFullPath());
        // When the file need not exist, the name may still be completed with the current type's
        // extension. When it must exist, a name that matches no type is refused instead.
        if (!settings.mustExist) {
            const CStr ext = h::CurrentExtension(m_owner, types);
            CStr completed = fspec.GetFullPath();
            if (!ext.IsEmpty()) {
                // With "*.SMP" current, "RUN1" becomes "RUN1.SMP". An extension that the type
                // table does not know counts as part of the name, so the new one is added behind
                // it and does not replace it.
                if (fspec.GetExtensionNoDot().IsEmpty() || CFileTypeData::FindByFile(completed).code == 0)
                    completed = CStr(completed.Text() + u"." + ext.Text());
                else if (!matches) {
                    // A name with the extension of another of the program's
                    // types is not written under a name the user did not give.
                    CUserMessage().Error(CStr(h::TextWrongExtension), owner);
                    return false;
                }
            }
            if (completed.CompareNoCase(fspec.GetFullPath()) != 0) {
                // The name typed with a folder keeps that folder.
                const CFileSpec done(completed);
                // The "/x" is a dummy file name that lets CFileSpec split off the dialog's folder
                // in the same way as the folder of the completed name, so that the two compare
                // equal when they are the same.
                const bool here = CFileSpec(CStr(dialog.GetFolder() + u"/x")).GetFolderPath().Equals(done.GetFolderPath());
                dialog.SetFileName(u"");
                dialog.SetFileName(here ? done.GetFileName().Text() : done.GetFullPath().Text());
                // The completed name goes back into the box and OK is posted again. This round
                // answers false, and the next one runs the checks from the start on the full name.
                dialog.PostOk();
                return false;
            }
        } else if (!matches) {
            CUserMessage().Error(CStr(h::TextWrongExtension), owner);
            return false;
        }
        // From here on the folder is remembered, even if a later check refuses the file.
        m_owner.SetFolderFromSpec(fspec.GetFullPath());
        CFileManager* manager = CFileSubsystem::AppFileManager();
        const CStr typeName = manager ? manager->GetFileAttribute(fspec, 0) : CStr();
        // A file without a type name in the cache, for instance one not yet created, is not
        // checked for its type.
        if (!typeName.IsEmpty() && !settings.acceptAnyType && manager) {
            const bool excluded = h::ListedIgnoringCase(m_owner.GetExcludedValues(), typeName);
            // The program's own type names pass as the item filter lets
            // them through.
            const bool known = manager->IsAcceptedTypeName(typeName)
                || h::ListedIgnoringCase(manager->GetFamilyList(), typeName)
                || h::ListedIgnoringCase(m_owner.GetAcceptedTypeNames(), typeName);
            // Exclusion wins: a type name on the excluded list is refused even when one of the
            // three accepting lists has it.
            if (excluded || !known) {
                CStr description = typeName;
                CFileSubsystem* files = CFileSubsystem::Get();
                // The suffix just makes the message clearer; the file is refused with or without
                // it.
                if (!manager->GetTypeName(300).IsEmpty() && !manager->GetTypeName(501).IsEmpty() && files
                    && files->IsFamilyGroup2File(fspec))
                    description = CStr(description.Text() + CStr(h::TextFamilySuffix).Text());
                CUserMessage().Error(CStr(wformat(CStr(h::TextWrongType)) % fspec.GetFileName() % description), owner);
                return false;
            }
        }
        // A file may have no extension (the older records "SI0007").
        if (settings.kind != 2 && !fspec.FileExists() && !plat::FileExists(fspec.GetNativePath())) {
            // Reached when neither the file spec nor the native path finds the file. Creating it
            // needs the user's consent; kind 2 goes on without asking.
            CUserMessage ask;
            ask.AskOkCancel(CStr(wformat(CStr(h::TextCreateFile)) % fspec.GetFileName()), owner);
            if (!ask.IsYes())
                return false;
        }
        if (!m_owner.IsSkipStatusCheck() && manager) {
            const CStr statusText = manager->GetFileAttribute(fspec, 3);
            const uint16_t status = uint16_t(std::strtol(statusText.ToUtf8().c_str(), nullptr, 10));
            // One shared bit is enough: mask 48 accepts status 16 and refuses status 2. Status 0
            // shares no bit and fails against every mask but 0, while a file without status text
            // passes.
            if (!statusText.IsEmpty() && m_owner.GetStatusMask() != 0 && (status & m_owner.GetStatusMask()) == 0) {
                CUserMessage().Error(CStr(h::TextWrongStatus), owner);
                return false;
            }
        }
    }
    // Saved on acceptance, so a refused OK leaves the stored layout as it was.
    WriteColumns(ColumnsOf(dialog));
    return true;
}

bool CDialogEventHandler::OnFolderChanging(plat::FileDialog& /*dialog*/, const CStr& folder)
{
    // Folders are limited to the data roots when user accounts are switched on. The folder the
    // dialog opens with is let through; OnFolderChange then clears the flag, and later folders are
    // tested.
    if (!COptionKeyNotify::IsOptionSet(COptionKeyNotify::SwitchUserAccounts) || m_firstFolderChange)
        return true;
    if (folder.IsEmpty())
        return false;
    CFileSpec fspec(folder);
    fspec.SetFolder(folder);
    if (!IsInsideDataRoots(fspec)) {
        CUserMessage().Error(CStr(dialog_event_handler::TextOutsideDataRoots));
        return false;
    }
    return true;
}

void CDialogEventHandler::OnFolderChange(plat::FileDialog& dialog, const CStr& folder)
{
    m_owner.SetFastPropertiesOnly(0);
    if (m_owner.Settings().kind == 13)
        dialog.HideNameBox();
    // Cleared once a folder is shown. Until then OnTypeChange leaves the name box alone and
    // OnFolderChanging refuses nothing.
    m_firstFolderChange = 0;
    ApplyColumns(dialog, ReadColumns());
    RefreshAttributes(folder);
}

// The item filter and the detail columns read the folder's attribute cache:
// brought up to date when a folder is entered and when it changed while
// shown (a file came). Library folders do not exist here.
void CDialogEventHandler::RefreshAttributes(const CStr& folder)
{
    if (CFileManager* manager = CFileSubsystem::AppFileManager()) {
        CFileSpec fspec;
        fspec.SetFolder(folder);
        // The rows are dropped; the call is made for the cache that it fills.
        std::vector<FileListRow> rows;
        manager->ListFileAttributes(fspec, rows, {}, {});
    }
}

// In a save dialog, the first selection change after PressOkWithName puts the remembered name back
// into the box. Both the name and the flag are then cleared, so this happens once for each posted
// OK.
void CDialogEventHandler::OnSelectionChange(plat::FileDialog& dialog)
{
    if (dialog.GetMode() == plat::FileDialog::Mode::Save && m_okPostedForFilter
        && !m_rememberedName.GetFileName().IsEmpty())
        dialog.SetFileName(m_rememberedName.GetFileName().Text());
    m_rememberedName.Clear();
    m_okPostedForFilter = 0;
}

void CDialogEventHandler::OnTypeChange(plat::FileDialog& dialog, int index)
{
    CFileTypeList& types = m_owner.TypeList();
    // An index outside the type list changes nothing.
    if (index < 0 || size_t(index) >= types.Count())
        return;
    std::u16string mask = types.At(size_t(index)).mask.Text();
    const size_t semicolon = mask.find(u';');
    // The first pattern speaks for the whole type: "*.SMP;*.RPT" proposes "SMP".
    if (semicolon != std::u16string::npos)
        mask = mask.substr(0, semicolon);
    std::u16string ext = CFileTypeList::ExtensionOf(CStr(mask));
    if (ext.empty() && !mask.empty() && mask.find(u'.') == std::u16string::npos) {
        // Files named by their first letters ("SI*") have any extension:
        // the name keeps its own.
        types.currentMask = CStr(mask);
        return;
    }
    if (ext.empty() || ext == u"*") {
        ext = u"SMP"; // a type for any file proposes a sample file's extension
    } else {
        ext = mask.substr(mask.find_last_of(u'.') + 1);
    }
    // Set before the early folder test below, so that even while the dialog is being set up
    // CurrentExtension and CountMatchingFiles work with the new type.
    types.currentMask = CStr(u"*." + ext);
    // Only a real name takes the type's extension: a wildcard put into the
    // name box would end up inside the name the user types on.
    const CStr name = CurrentNameForType(dialog);
    // CurrentNameForType answers "*" when there is no usable name, and the wildcard test stops it
    // here.
    if (!name.IsEmpty() && !CFileSpec(name).HasWildcards() && !m_firstFolderChange) {
        dialog.SetFileName(u"");
        dialog.SetFileName(name.Text() + u"." + ext);
    }
    // For kind 10 the folder does not follow the type.
    if (m_owner.Settings().kind != 10)
        m_owner.FollowTypeWithFolderRecord(CStr(u"*." + ext));
}

// Gives the reason why a file may not be changed, or an empty text when no run holds it. Links are
// resolved first, so that the lock is looked up for the real file and not for the link.
CStr CDialogEventHandler::RunRefusal(const CStr& path)
{
    namespace h = dialog_event_handler;
    // A file a run works on is neither renamed, deleted nor replaced under
    // it, whichever program (on whichever computer) runs it.
    const std::string native = plat::ResolveLinks(CFileSpec(path).GetNativePath());
    if (plat::RunLock::IsHeldByAnotherProcess(native))
        return CStr(wformat(CStr(h::TextHeldByOtherRun)) % path);
    // Another process has been ruled out above, so a hit here means a run of this program.
    if (plat::RunLock::IsHeldByAnyone(native))
        return CStr(wformat(CStr(h::TextHeldByOwnRun)) % path);
    return CStr();
}

// Answers 1 when the file must not be replaced, after telling the user why, and 2 otherwise. The
// run lock is tested before allowOverwrite, so a held file is reported as held even where
// overwriting is forbidden anyway.
int CDialogEventHandler::OnOverwrite(plat::FileDialog& dialog, const CStr& path)
{
    // A file a run of another program holds is not offered for replacing
    // (one of this program's runs refuses the save itself, later).
    if (plat::RunLock::IsHeldByAnotherProcess(plat::ResolveLinks(CFileSpec(path).GetNativePath()))) {
        CUserMessage().Error(CStr(wformat(CStr(dialog_event_handler::TextHeldByOtherRun)) % path), dialog.AsOwner());
        return 1;
    }
    if (!m_owner.Settings().allowOverwrite) {
        CUserMessage().Error(CStr(wformat(CStr(dialog_event_handler::TextNoOverwrite)) % CFileSpec(path).GetFileName()),
                             dialog.AsOwner());
        return 1;
    }
    return 2;
}

// Puts a name into the box and confirms it as if the user had pressed OK. A save dialog gets the
// OK posted, with the flag that OnSelectionChange looks for; the others have it pressed directly.
void CDialogEventHandler::PressOkWithName(plat::FileDialog& dialog, const CFileSpec& fspec)
{
    dialog.SetFileName(u"");
    dialog.SetFileName(fspec.GetFileName().Text());
    if (dialog.GetMode() == plat::FileDialog::Mode::Save) {
        m_okPostedForFilter = 1;
        dialog.PostOk();
    } else {
        dialog.PressOk();
    }
}

// Prefers the name in the box, then the selector's saved file name, and passes over either one if
// it is empty or has wildcards. "*" means that there is no real name.
CStr CDialogEventHandler::CurrentNameForType(plat::FileDialog& dialog) const
{
    const CFileSpec typed{CStr(dialog.GetFileName())};
    if (!typed.GetName().IsEmpty() && !typed.HasWildcards())
        return typed.GetName();
    const CFileSpec saved(m_owner.GetSavedFileName());
    if (!saved.GetName().IsEmpty() && !saved.HasWildcards())
        return saved.GetName();
    return CStr(u"*");
}

// Counts the folder's entries whose extension fits the current mask. With limit set, counting
// stops at 501, so a caller can tell "more than 500" without waiting for a large folder.
int CDialogEventHandler::CountMatchingFiles(const CStr& folder, bool limit) const
{
    std::vector<std::u16string> patterns;
    const std::u16string mask = m_owner.GetTypeList().currentMask.Text();
    size_t start = 0;
    // The last piece has no semicolon behind it and runs to the end of the mask. For "*.SMP;*.RPT"
    // start goes 0, 6, 12, and 12 is past the length of 11, which ends the loop.
    while (start <= mask.size()) {
        size_t end = mask.find(u';', start);
        if (end == std::u16string::npos)
            end = mask.size();
        const std::u16string ext = CFileTypeList::ExtensionOf(CStr(mask.substr(start, end - start)));
        if (!ext.empty())
            patterns.push_back(ext);
        start = end + 1;
    }
    int count = 0;
    for (const std::string& name : plat::ListFolder(folder.ToUtf8())) {
        const std::u16string ext = CFileTypeList::ExtensionOf(CStr::FromUtf8(name));
        for (const auto& p : patterns)
            if (p == ext || p == u"*") {
                ++count;
                // An entry that fits several patterns is counted once.
                break;
            }
        if (limit && count > 500)
            break;
    }
    return count;
}

// Translates a property name into the key pair that the columns are stored under. An unknown name
// gives an empty key, which PlatformColumnOf later turns into -1.
SPropertyKey CDialogEventHandler::PropertyKeyFromName(const CStr& name)
{
    namespace h = dialog_event_handler;
    if (name.Equals(CStr(u"System.ItemNameDisplay")))
        return {CStr(h::kSystemFormat), h::kNamePid};
    if (name.Equals(CStr(u"System.DateModified")))
        return {CStr(h::kSystemFormat), h::kDatePid};
    if (name.Equals(CStr(u"Torvane.Veritane.FileID")))
        return {CStr(h::kTypeNameFormat), h::kTypeNamePid};
    if (name.Equals(CStr(u"Torvane.Veritane.Status")))
        return {CStr(h::kStatusFormat), h::kStatusPid};
    return {};
}

// The order here is the order on screen: name, type, status, date. Kind 10 has no type column, and
// the status column appears together with the status filter.
std::vector<SPropertyKey> CDialogEventHandler::DefaultColumns() const
{
    std::vector<SPropertyKey> columns{PropertyKeyFromName(CStr(u"System.ItemNameDisplay"))};
    if (m_owner.Settings().kind != 10)
        columns.push_back(PropertyKeyFromName(CStr(u"Torvane.Veritane.FileID")));
    if (m_owner.Settings().showStatusFilter)
        columns.push_back(PropertyKeyFromName(CStr(u"Torvane.Veritane.Status")));
    columns.push_back(PropertyKeyFromName(CStr(u"System.DateModified")));
    return columns;
}

std::vector<SPropertyKey> CDialogEventHandler::ReadColumns() const
{
    namespace h = dialog_event_handler;
    const int32_t count = h::ReadStoredInt(u"ColumnCount", 0);
    // A missing, zero or negative count means that no layout was stored.
    if (count <= 0)
        return DefaultColumns();
    // The list has room for 20 columns; a larger count keeps the first 20.
    std::vector<SPropertyKey> columns;
    for (size_t i = 0; i < size_t(count) && i < MaxColumns; ++i) {
        const auto uid = plat::keystore::ReadString(plat::keystore::Root::CurrentUser, h::kSection,
                                                    h::Numbered(u"ColumnUID", i));
        // A missing entry keeps its place as an empty key and is dropped later by ApplyColumns.
        columns.push_back({uid ? CStr(*uid) : CStr(), h::ReadStoredInt(h::Numbered(u"ColumnPID", i), 0)});
    }
    return columns;
}

void CDialogEventHandler::WriteColumns(const std::vector<SPropertyKey>& columns)
{
    namespace h = dialog_event_handler;
    using plat::keystore::Root;
    // Entries left over from a longer earlier layout are not removed; the count keeps ReadColumns
    // from reaching them.
    const size_t count = std::min(columns.size(), MaxColumns);
    plat::keystore::WriteString(Root::CurrentUser, h::kSection, u"ColumnCount",
                                CStr(std::to_string(count).c_str()).Text());
    for (size_t i = 0; i < count; ++i) {
        plat::keystore::WriteString(Root::CurrentUser, h::kSection, h::Numbered(u"ColumnUID", i),
                                    columns[i].formatId.Text());
        plat::keystore::WriteString(Root::CurrentUser, h::kSection, h::Numbered(u"ColumnPID", i),
                                    CStr(std::to_string(columns[i].propertyId).c_str()).Text());
    }
}

// Shows the columns in the order of the keys. Keys that name no known column are left out, so a
// damaged or foreign entry in the store costs its own column and not the whole layout.
void CDialogEventHandler::ApplyColumns(plat::FileDialog& dialog, const std::vector<SPropertyKey>& columns) const
{
    std::vector<plat::FileDialog::Column> shown;
    for (const SPropertyKey& key : columns) {
        const int column = dialog_event_handler::PlatformColumnOf(key);
        if (column >= 0)
            shown.push_back({column, dialog_event_handler::HeadingOf(column)});
    }
    dialog.SetColumns(shown);
}

// Reads the layout back from the dialog, so changes the user made to the columns there are what
// OnFileOk saves.
std::vector<SPropertyKey> CDialogEventHandler::ColumnsOf(plat::FileDialog& dialog) const
{
    std::vector<SPropertyKey> keys;
    for (const auto& c : dialog.GetColumns())
        keys.push_back(dialog_event_handler::KeyOfPlatformColumn(c.key));
    return keys;
}
