/*
 * Fills out a combo of files with a Browse entry at its end and adds the file picked in the
 * dialog. HandleBrowse runs the selector, takes the Browse entry off, appends the path and its
 * item, then puts the entry back, so that list index and path index stay equal. PassesFilters
 * applies the filters gathered earlier, and the chosen text goes out through the caller's string
 * pointer, which may be null.
 */
#include "forms/CComboAddBrowseCtrl.h"

#include <string>

#include "files/CFileListSelector.h"
#include "samples/AdsorptiveFolder.h"

namespace {
const char16_t kBrowseBullet[] = u"\u2022 ";
constexpr int kBrowseSelectorKind = 4;
constexpr int kBrowseTitleId = 1613;
constexpr int kBrowseOkLabelId = 2429;
} // namespace

CComboAddBrowseCtrl::CComboAddBrowseCtrl(uint32_t controlId, CStr* selectionText, const SDirectoryInfo& folder,
                                         const CStr& mask)
    : CMMComboBoxField(controlId), m_selectionText(selectionText), m_folder(folder), m_mask(mask)
{
}

CComboAddBrowseCtrl::~CComboAddBrowseCtrl() = default;

void CComboAddBrowseCtrl::AddAttributeFilter(uint16_t attributeId, const CStr& text, bool mustEqual)
{
    m_filters.push_back({attributeId, text, mustEqual});
}

void CComboAddBrowseCtrl::AddAttributeFilter(uint16_t attributeId, int flagValue)
{
    m_filters.push_back({attributeId, CStr(std::to_string(flagValue)), true});
}

bool CComboAddBrowseCtrl::PassesFilters(const CFileSpec& file) const
{
    for (const SAttributeFilter& f : m_filters) {
        // A file with no value for the attribute passes that filter, whether mustEqual is true or
        // false; the first filter that fails ends the check.
        const CStr value = GetFileAttributeOf(file, f.id);
        if (value.IsEmpty())
            continue;
        if (value.Equals(f.text) != f.mustEqual)
            return false;
    }
    return true;
}

void CComboAddBrowseCtrl::CommitText(const CStr& text)
{
    if (m_selectionText)
        *m_selectionText = text;
}

int CComboAddBrowseCtrl::CommitChange()
{
    if (IsEditable())
        CommitText(GetEditText());
    return CMMComboBoxField::CommitChange();
}

bool CComboAddBrowseCtrl::HasFolderChanged()
{
    // The new time is stored with the answer, so a second call gives false until the folder's time
    // moves again.
    const int64_t t = m_folder.folder.GetFolderTime();
    const bool changed = t != m_folderTime;
    m_folderTime = t;
    return changed;
}

CStr CComboAddBrowseCtrl::GetItemText(int index)
{
    CStr text = CMMComboBoxField::GetItemText(index);
    // rfind from position 0 tests the prefix alone; the bullet and its space are two characters,
    // hence Mid(2).
    if (text.Text().rfind(kBrowseBullet, 0) == 0)
        text = text.Mid(2, text.GetLength() - 2);
    return text;
}

void CComboAddBrowseCtrl::CompleteList()
{
    if (m_browseOption)
        AddItemWithData(CStr(kBrowseBullet) + CStr(BrowseTextId), NoFileData, false);
    RememberSelection();
}

bool CComboAddBrowseCtrl::HandleBrowse(uint16_t attributeId)
{
    const int selected = GetCurSel();
    if (selected < 0 || !GetItemText(selected).Equals(CStr(BrowseTextId))) {
        RememberSelection();
        return false;
    }
    FileSelectorSettings settings = GetFileSelectorSettings(kBrowseSelectorKind);
    settings.title = CStr(kBrowseTitleId);
    settings.SetOkButtonLabel(CStr(kBrowseOkLabelId));
    settings.SetFileMask(m_mask);
    settings.initialPath = m_folder.folder.GetFolderPath() + CStr(u"*");
    std::vector<CStr> chosen;
    // One file; it must exist unless this control can make new files.
    CFileListSelector selector(settings, chosen, CanCreateFiles() ? 0 : 11, m_folder.folder, &m_folder, 1);
    selector.Run();
    if (selector.IsCancelled() || chosen.empty()) {
        // The combo stands on Browse at this point, so a cancelled dialog puts back the index kept
        // by the last RememberSelection.
        SetCurSel(m_remembered, true);
        RememberSelection();
        return false;
    }
    const CFileSpec file(chosen.front());
    const int last = GetCount() - 1;
    // With two paths the list is 0, 1, Browse; taking Browse off lets the new item land at 2, the
    // index its path gets in m_paths.
    if (last >= 0 && GetItemData(last) == NoFileData && GetItemText(last).Equals(CStr(BrowseTextId)))
        DeleteString(last);
    if (!file.FileExists() && CanCreateFiles())
        CreateNewFile(file);
    m_paths.push_back(file.GetFullPath());
    const uint32_t n = uint32_t(m_paths.size() - 1);
    const CStr text = GetFileAttributeOf(file, attributeId);
    AddItemWithData(text, n, true);
    if (m_browseOption)
        AddItemWithData(CStr(kBrowseBullet) + CStr(BrowseTextId), NoFileData, false);
    plat::ComboBox::SetCurSel(int(n));
    m_current = int(n);
    if (m_selectionText)
        *m_selectionText = text;
    RememberSelection();
    return true;
}
