/*
 * Fills combo boxes with the data files of a folder and turns the selected item back into a file
 * path. An item's data is an index into m_paths, or NoFileItem when the entry names no file, so
 * Refill clears the items and the paths together. Refill then adds the entries in a set order,
 * with the Browse entry last, where OnBrowse expects to find it. Choices pass through OnBrowse,
 * which runs the installed dialog and uses m_lastSelection to go back when the dialog is
 * cancelled. CMethodCombo differs only in its folder and in the default method it puts ahead of
 * the folder's files.
 */
#include "files/CComboAddBrowseCtrl.h"

#include "services/IMainFrame.h"
#include "files/CFileManager.h"
#include "files/CFileSubsystem.h"
#include "forms/CContainer.h"
#include "files/CCoordSubset.h"
#include "foundation/Format.h"
#include "platform/window/Controls.h"

namespace {
constexpr char16_t BrowseBullet[] = u"\u2022 ";

// A function-local static exists from its first use, so the runner can be installed at any point
// of start-up. An empty runner is a valid state, which OnBrowse tests for.
CComboAddBrowseCtrl::BrowseRunner& BrowseRunnerSlot()
{
    static CComboAddBrowseCtrl::BrowseRunner runner;
    return runner;
}

// Takes what follows the last dot: "*.MTH" has its dot at 1, so Mid(2, 3) gives "MTH". A pattern
// without a dot gives an empty string.
CStr ExtensionOfPattern(const CStr& pattern)
{
    const int dot = pattern.ReverseFindChar(u'.');
    return dot < 0 ? CStr() : pattern.Mid(dot + 1, pattern.GetLength() - dot - 1);
}
} // namespace

void CComboAddBrowseCtrl::SetBrowseRunner(BrowseRunner runner) { BrowseRunnerSlot() = std::move(runner); }

CComboAddBrowseCtrl::CComboAddBrowseCtrl(uint32_t controlId, CStr* boundText, const SDirectoryInfo* folderRecord,
                                         const CStr& pattern)
    : CMMComboBoxField(controlId), m_boundText(boundText), m_browseText(BrowseTextId), m_pattern(pattern),
      m_create(std::make_shared<CComboBrowseCreate>())
{
    // A null record leaves the default one; CMethodCombo passes null and sets its folder
    // afterwards.
    if (folderRecord)
        m_folderRecord = *folderRecord;
    // No shell libraries here: one folder, its time unknown.
    m_folderTimes[GetFolderPath().Text()] = 0;
}

CComboAddBrowseCtrl::~CComboAddBrowseCtrl() = default;

CStr CComboAddBrowseCtrl::GetFolderPath() const { return m_folderRecord.folder.GetFolderPath(); }

CStr CComboAddBrowseCtrl::GetBrowseItemText() const { return CStr(CStr(BrowseBullet), m_browseText); }

// Cuts the two-character prefix if it is there and returns other texts unchanged. IsBrowseItem
// therefore recognises the Browse entry with the bullet, as AddBrowseEntry adds it, and without
// it, as OnBrowse does.
CStr CComboAddBrowseCtrl::ItemTextWithoutPrefix(int index)
{
    CStr text = GetItemText(index);
    const CStr bullet(BrowseBullet);
    if (text.Left(bullet.GetLength()).Equals(bullet))
        text = text.Mid(bullet.GetLength(), text.GetLength() - bullet.GetLength());
    return text;
}

bool CComboAddBrowseCtrl::Attach(CMMBaseView* view)
{
    const bool ok = CMMComboBoxField::Attach(view);
    m_lastSelection = GetCurSel();
    return ok;
}

bool CComboAddBrowseCtrl::OnReflect(int code)
{
    // The list and the bound text are brought up to date before the base class handles the
    // notification.
    if (code == plat::Notify::DropDown)
        OnDropDown();
    else if (code == plat::Notify::Change)
        OnEditChange();
    return CMMComboBoxField::OnReflect(code);
}

void CComboAddBrowseCtrl::OnEditChange()
{
    if (m_boundText && IsCreated())
        *m_boundText = GetEditText();
}

// Stores each new time as it compares, so a change is reported once and the caller that gets true
// has to rebuild the list. The loop does not stop at the first change, or the other folders would
// keep old times.
bool CComboAddBrowseCtrl::FoldersChanged()
{
    bool changed = false;
    for (auto& [folder, time] : m_folderTimes) {
        const int64_t now = CFileSpec(CStr(folder)).GetFolderTime();
        if (now != time) {
            time = now;
            changed = true;
        }
    }
    return changed;
}

void CComboAddBrowseCtrl::AddBrowseEntry()
{
    if (m_browseShown)
        AddItemWithData(GetBrowseItemText(), NoFileItem, false);
    // Rebuilding the list can shift the indices, so the entry to return to is read again.
    if (IsCreated())
        m_lastSelection = GetCurSel();
}

void CComboAddBrowseCtrl::OnBrowse()
{
    // m_inBrowse keeps a nested call, such as one caused by SetCurSel below, from opening a second
    // dialog. Every way out after it is set has to clear it.
    const int selected = GetCurSel();
    if (m_inBrowse || selected < 0)
        return;
    if (!IsBrowseItem(selected)) {
        // The item a cancelled Browse returns to.
        m_lastSelection = selected;
        m_browseCancelled = false;
        return;
    }
    m_inBrowse = true;
    SComboBrowseRequest request;
    request.settings = GetFileSelectorSettings(4);
    request.settings.title = CStr(1613);
    request.settings.SetOkButtonLabel(CStr(2429));
    request.mustExist = !m_create->AllowCreate();
    request.pattern = m_pattern;
    request.initialFile = CFileSpec(CStr(CStr(GetFolderPath(), u"*."), ExtensionOfPattern(m_pattern)));
    CFileSelector producers;
    // The active document narrows the accepted families, except for the *.ADP pattern. Without a
    // main frame, container or document the selector stays as constructed.
    if (m_pattern.CompareNoCaseText(u"*.ADP") != 0)
        if (IMainFrame* main = IMainFrame::Get())
            if (CContainer* active = main->GetActiveContainer(0, false))
                if (CCoordSubset* doc = active->GetSubset()) {
                    if (doc->MatchesSubsetId(300)) {
                        producers.AcceptFamilyGroup1();
                        producers.AcceptFamilyGroup5();
                    } else if (doc->MatchesSubsetId(501)) {
                        producers.AcceptFamilyGroup2();
                        producers.AcceptFamilyGroup5();
                    } else if (doc->MatchesSubsetId(901)) {
                        producers.AcceptFamilyGroup2();
                        producers.AcceptFamilyGroup1();
                    }
                }
    // Points to a local object, so the runner may use it only until it returns.
    request.producers = &producers;
    CStr chosen;
    // A missing runner, a false answer and an empty path all count as cancelled.
    const bool ok = BrowseRunnerSlot() && BrowseRunnerSlot()(request, chosen) && !chosen.IsEmpty();
    m_browseCancelled = !ok;
    if (!ok) {
        SetCurSel(m_lastSelection, true);
        m_lastSelection = GetCurSel();
        m_inBrowse = false;
        return;
    }
    // The Browse entry is taken off and added again so that it stays last: with five items, Browse
    // at 4 goes, the new file becomes 4 and Browse 5.
    const int count = GetCount();
    if (IsBrowseItem(count - 1))
        plat::ComboBox::DeleteString(count - 1);
    const CFileSpec file(chosen);
    if (!file.FileExists() && m_create->AllowCreate())
        delete static_cast<char*>(m_create->Create(file));
    CFileManager* manager = CFileSubsystem::AppFileManager();
    CStr display = manager ? manager->GetFileAttribute(file, 4) : CStr();
    if (display.IsEmpty())
        display = file.GetFileName();
    // The path goes in first, since the item's data is its index: after three paths the new one
    // has index 3.
    m_paths.push_back(file.GetFullPath());
    const int item = AddItemWithData(display, static_cast<uint32_t>(m_paths.size() - 1), true);
    AddItemWithData(m_browseText, NoFileItem, false);
    SetCurSel(item, true);
    if (m_boundText)
        *m_boundText = display;
    m_lastSelection = GetCurSel();
    m_inBrowse = false;
}

bool CComboAddBrowseCtrl::GetFile(CFileSpec&)
{
    OnBrowse();
    return false;
}

// Runs Browse first, so a file just chosen there is the one returned. If the current entry names
// no file and search is set, the paths are searched for one whose attribute 4 equals the bound
// text; of several matches the last wins.
bool CComboAddBrowseCtrl::GetSelectedFile(CFileSpec& out, bool search)
{
    OnBrowse();
    const int current = GetCurSel();
    uint32_t data = current >= 0 ? GetItemData(current) : NoFileItem;
    int index = data == NoFileItem ? -1 : static_cast<int>(data);
    if (index == -1) {
        if (!search || !m_boundText)
            return false;
        CFileManager* manager = CFileSubsystem::AppFileManager();
        for (size_t i = 0; i < m_paths.size(); ++i)
            if (manager && manager->GetFileAttribute(CFileSpec(m_paths[i]), 4).Equals(*m_boundText))
                index = static_cast<int>(i);
        if (index == -1)
            return false;
    }
    if (m_boundText && current >= 0)
        *m_boundText = GetItemText(current);
    if (index < static_cast<int>(m_paths.size()))
        out = CFileSpec(m_paths[index]);
    return true;
}

// --- CFileSelectComboField -------------------------------------------------------------------

CFileSelectComboField::CFileSelectComboField(uint32_t controlId, const SDirectoryInfo* folderRecord, CStr* boundText,
                                             const CStr& pattern, bool showBoundValue, const CStr& attributeFilter)
    : CComboAddBrowseCtrl(controlId, boundText, folderRecord, pattern), m_showBound(showBoundValue),
      m_filter(attributeFilter)
{
    commitOnChange = false;
}

void CFileSelectComboField::SetBoundText(const CStr& text)
{
    if (m_boundText)
        *m_boundText = text;
    Refill(true);
}

// Attributes are compared as text, so the number is stored in decimal: 7 becomes "7".
void CFileSelectComboField::AddRequiredAttributeNumber(uint16_t id, int number)
{
    m_required.push_back({true, CStr(wformat(u"%d") % number), id});
}

// Answers for the entry selected after Browse has finished; after a cancelled dialog that is the
// earlier one.
bool CFileSelectComboField::OnSelectionChanged()
{
    OnBrowse();
    const int current = GetCurSel();
    return current >= 0 && GetItemData(current) != NoFileItem;
}

int CFileSelectComboField::AddFileItem(const CStr& text, const CStr& path, bool select)
{
    m_paths.push_back(path);
    return AddItemWithData(text, static_cast<uint32_t>(m_paths.size() - 1), select);
}

void CFileSelectComboField::Refill(bool force)
{
    // FoldersChanged stands first so that a forced refill also stores the current folder times;
    // otherwise the next unforced one would rebuild for nothing.
    if (!FoldersChanged() && !force)
        return;
    ResetContent();
    m_paths.clear();
    if (m_leadingShown)
        AddItemWithData(m_leadingText, NoFileItem, false);
    // Shows the current value even if no listed file matches it. The entry has no path, so
    // GetSelectedFile needs its search to find the file.
    if (m_showBound && m_boundText && !m_boundText->IsEmpty())
        AddItemWithData(*m_boundText, NoFileItem, true);
    Fill();
    AddBrowseEntry();
}

void CFileSelectComboField::Fill() { FillFromFolder(); }

void CFileSelectComboField::FillFromFolder()
{
    CFileManager* manager = CFileSubsystem::AppFileManager();
    if (!manager)
        return;
    const CStr extension = ExtensionOfPattern(m_pattern);
    std::vector<FileListRow> rows;
    manager->ListFileAttributes(m_folderRecord.folder, rows, {}, {});
    bool first = true;
    for (const FileListRow& row : rows) {
        if (!m_filter.IsEmpty() && !row.typeName.Equals(m_filter))
            continue;
        const CFileSpec file(CStr(row.folder, row.fileName));
        if (file.GetExtensionNoDot().CompareNoCase(extension) != 0)
            continue;
        bool pass = true;
        for (const RequiredAttribute& r : m_required) {
            const CStr value = manager->GetFileAttribute(file, r.id);
            // A file without the attribute passes. With text "5" expected, "5" passes and "6"
            // fails; with expected false it is the other way round.
            if (!value.IsEmpty() && value.Equals(r.text) != r.expected)
                pass = false;
        }
        if (!pass || !AcceptFile(file))
            continue;
        // Only the first accepted file can be preselected, and only without a bound text, which
        // would already be selected or awaited.
        AddFileItem(row.description, file.GetFullPath(), first && (!m_boundText || m_boundText->IsEmpty()));
        first = false;
    }
}

// --- CMethodCombo ---------------------------------------------------------------------------

namespace {
// The folder of the method documents (document kind 3): the methods'
// folder, not the folder of directory kind 3 (the scripts').
SDirectoryInfo MethodFolderRecord()
{
    if (CFileSubsystem* files = CFileSubsystem::Get())
        return files->GetDirectoryInfoForDocKind(3);
    return CFileSubsystem::GetDirectoryInfo(2);
}
} // namespace

CMethodCombo::CMethodCombo(uint32_t controlId, CStr* boundText, uint16_t defaultMethodType, const CStr& attributeFilter)
    : CFileSelectComboField(controlId, nullptr, boundText, CStr(u"*.MTH"), true, attributeFilter),
      m_defaultType(defaultMethodType)
{
    // The base constructor recorded the folder of an empty record, so the map is cleared to watch
    // the method folder alone.
    m_folderRecord = MethodFolderRecord();
    m_folderTimes.clear();
    m_folderTimes[GetFolderPath().Text()] = 0;
}

// Adds the default method as the first path, unselected. Without a default document its path is
// empty, but it still takes an index, so the files after it count from 1.
void CMethodCombo::Fill()
{
    CFileSpec fspec;
    if (CFileSubsystem* files = CFileSubsystem::Get())
        if (CCoordSubset* def = files->GetDefaultDocument(m_defaultType))
            fspec = def->GetFileSpec();
    AddFileItem(CStr(DefaultMethodTextId), fspec.GetFullPath(), false);
    CFileSelectComboField::Fill();
}
