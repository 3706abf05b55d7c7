/*
 * Offers the adsorptive files of the catalog in combo boxes and copies the picked file into a
 * bound gas description or adsorptive. RefillList rebuilds the list and m_paths side by side; a
 * file item's data is the index of its path, while negative data marks items without one. A
 * selection change first goes through HandleBrowse, which may add a file from the dialog; the item
 * data then decides what is read, and the list is rebuilt around the new text. These pickers share
 * one selection text, so each refill writes it anew. The short-name picker fills its list in its
 * constructor instead.
 */
#include "adsorptives/CGasDescriptionComboBox.h"

#include <memory>
#include <string>

#include "files/CFileListSelector.h"
#include "files/CFileManager.h"
#include "adsorptives/AdsorptiveFileCatalog.h"
#include "adsorptives/AdsorptiveFolder.h"
#include "adsorptives/CAdsorptiveDataSubset.h"
#include "adsorptives/GasDescription.h"

namespace {
constexpr uint16_t kDescriptionAttribute = 4;
constexpr int kPickerOpenMode = 9;

// The adsorptive of a picked file, read into a temporary object.
std::unique_ptr<CAdsorptiveDataSubset> OpenPickedAdsorptive(const CStr& path)
{
    // The unique_ptr takes over the object returned by OpenLibraryAdsorptive, so the temporary is
    // freed when the caller resets or leaves it.
    return std::unique_ptr<CAdsorptiveDataSubset>(
        OpenLibraryAdsorptive(CFileManager::GetApp(), CFileSpec(path), kPickerOpenMode));
}
} // namespace

namespace {
const char16_t kPickerBrowseBullet[] = u"\u2022 ";
constexpr int kPickerBrowseSelectorKind = 4;
constexpr int kPickerBrowseTitleId = 1613;
constexpr int kPickerBrowseOkLabelId = 2429;
} // namespace

CAdsorptivePickerBase::CAdsorptivePickerBase(uint32_t controlId, CStr* selectionText, const SDirectoryInfo& folder,
                                             const CStr& mask)
    : CComboAddBrowseCtrl(controlId, selectionText, &folder, mask)
{
}

void CAdsorptivePickerBase::AddAttributeFilter(uint16_t attributeId, const CStr& text, bool mustEqual)
{
    m_filters.push_back({attributeId, text, mustEqual});
}

void CAdsorptivePickerBase::AddAttributeFilter(uint16_t attributeId, int flagValue)
{
    m_filters.push_back({attributeId, CStr(std::to_string(flagValue)), true});
}

bool CAdsorptivePickerBase::PassesFilters(const CFileSpec& file) const
{
    for (const SAttributeFilter& f : m_filters) {
        // A file that lacks the attribute is not held back by that filter. With text "1" and
        // mustEqual false, a value of "1" rejects the file, while "0" or an empty value lets it
        // through.
        const CStr value = GetFileAttributeOf(file, f.id);
        if (value.IsEmpty())
            continue;
        if (value.Equals(f.text) != f.mustEqual)
            return false;
    }
    return true;
}

void CAdsorptivePickerBase::CommitText(const CStr& text)
{
    if (m_boundText)
        *m_boundText = text;
}

int CAdsorptivePickerBase::CommitChange()
{
    // CommitText is virtual: the derived pickers write the typed text into their gas description
    // or adsorptive rather than into the shared text.
    if (IsEditable())
        CommitText(GetEditText());
    return CComboAddBrowseCtrl::CommitChange();
}

bool CAdsorptivePickerBase::HasFolderChanged()
{
    // The check uses up the change: the new time is stored at once, so a second call without a
    // further change answers false. The stored time starts at 0, so the first call reports a
    // change for any folder time other than 0.
    const int64_t t = m_folderRecord.folder.GetFolderTime();
    const bool changed = t != m_folderTime;
    m_folderTime = t;
    return changed;
}

CStr CAdsorptivePickerBase::GetItemText(int index)
{
    CStr text = CComboAddBrowseCtrl::GetItemText(index);
    // The bullet and the space after it are one UTF-16 unit each, hence the 2. HandleBrowse relies
    // on this stripping when it compares an item with the plain Browse text.
    if (text.Text().rfind(kPickerBrowseBullet, 0) == 0)
        text = text.Mid(2, text.GetLength() - 2);
    return text;
}

void CAdsorptivePickerBase::CompleteList()
{
    // Must run after the other items are added, because HandleBrowse looks for the Browse entry
    // only at the last position.
    if (m_browseShown)
        AddItemWithData(CStr(kPickerBrowseBullet) + CStr(BrowseTextId), NoFileData, false);
    RememberSelection();
}

bool CAdsorptivePickerBase::HandleBrowse(uint16_t attributeId)
{
    const int selected = GetCurSel();
    if (selected < 0 || !GetItemText(selected).Equals(CStr(BrowseTextId))) {
        RememberSelection();
        return false;
    }
    FileSelectorSettings settings = GetFileSelectorSettings(kPickerBrowseSelectorKind);
    settings.title = CStr(kPickerBrowseTitleId);
    settings.SetOkButtonLabel(CStr(kPickerBrowseOkLabelId));
    settings.SetFileMask(m_pattern);
    settings.SetInitialPath(m_folderRecord.folder.GetFolderPath() + CStr(u"*"));
    std::vector<CStr> chosen;
    // One file; it must exist unless this control can make new files.
    CFileListSelector selector(settings, chosen, CanCreateFiles() ? 0 : 11, m_folderRecord.folder, &m_folderRecord, 1);
    selector.Run();
    if (selector.IsCancelled() || chosen.empty()) {
        // On cancel the selection goes back to the remembered item, so the Browse entry does not
        // stay selected as if it were a gas.
        SetCurSel(m_remembered, true);
        RememberSelection();
        return false;
    }
    const CFileSpec file(chosen.front());
    // The Browse entry is taken out and added again below, so that the new file comes before it
    // and it stays last.
    const int last = GetCount() - 1;
    if (last >= 0 && GetItemData(last) == NoFileData && GetItemText(last).Equals(CStr(BrowseTextId)))
        DeleteString(last);
    if (!file.FileExists() && CanCreateFiles())
        CreateNewFile(file);
    m_paths.push_back(file.GetFullPath());
    const uint32_t n = uint32_t(m_paths.size() - 1);
    const CStr text = GetFileAttributeOf(file, attributeId);
    AddItemWithData(text, n, true);
    if (m_browseShown)
        AddItemWithData(CStr(kPickerBrowseBullet) + CStr(BrowseTextId), NoFileData, false);
    // The path index is used as the list position here. That holds only while m_paths has one
    // entry for each item before the Browse entry, which is why RefillList adds an empty path for
    // items without a file.
    plat::ComboBox::SetCurSel(int(n));
    m_current = int(n);
    if (m_boundText)
        *m_boundText = text;
    RememberSelection();
    return true;
}

CStr& GetSharedPickerText()
{
    // One object for the pickers built on it: after two of them refill, it holds the text of the
    // later one. Lasting values belong in the bound gas or adsorptive.
    static CStr text;
    return text;
}

// --- CGasDescriptionComboBox ---------------------------------------------------------

CGasDescriptionComboBox::CGasDescriptionComboBox(uint32_t controlId, GasDescription* gas, bool offerNone)
    : CAdsorptivePickerBase(controlId, &GetSharedPickerText(), GetAdsorptiveDirectoryInfo(), CStr(u"*.ADP")),
      m_gas(gas), m_offerNone(offerNone)
{
}

void CGasDescriptionComboBox::CommitText(const CStr& text)
{
    if (m_gas)
        m_gas->SetDescription(text);
}

bool CGasDescriptionComboBox::RefreshIfFolderChanged()
{
    if (!HasFolderChanged())
        return false;
    RefillList();
    return true;
}

bool CGasDescriptionComboBox::Attach(CMMBaseView* view)
{
    CAdsorptivePickerBase::Attach(view);
    RefillList();
    return true;
}

int CGasDescriptionComboBox::RefillList()
{
    if (!m_gas)
        return 0;
    ResetContent();
    *m_boundText = m_gas->GetDescription();
    m_paths.clear();
    // The current text comes first, selected, with data -1, so choosing it again reads no file.
    // With "N2" bound and the none gas offered, positions 0 and 1 hold empty paths and the first
    // file gets data 2.
    AddItemWithData(*m_boundText, NoFileData, true);
    m_paths.emplace_back();
    const GasDescription& none = GetNoneGasDescription();
    // The none gas is left out when it is already the current description, since the first item
    // shows it then.
    if (m_offerNone && m_gas->GetDescription().Compare(none.GetDescription()) != 0) {
        AddItemWithData(none.GetDescription(), NoneGasData, false);
        m_paths.emplace_back();
    }
    for (const AdsorptiveFileEntry& entry : GetAdsorptiveFileCatalog()) {
        if (!PassesFilters(entry.file))
            continue;
        m_paths.push_back(entry.file.GetFullPath());
        AddItemWithData(entry.description, uint32_t(m_paths.size() - 1), false);
    }
    CompleteList();
    return 1;
}

void CGasDescriptionComboBox::UpdateControl()
{
    RefillList();
    if (m_gas && GetWnd())
        SelectString(m_gas->GetDescription(), true);
    CAdsorptivePickerBase::UpdateControl();
}

bool CGasDescriptionComboBox::OnSelectionChanged()
{
    // The result is not needed: after a successful browse the new file is the current selection
    // and is read below like any other pick.
    HandleBrowse(kDescriptionAttribute);
    const int selected = GetCurSel();
    if (!m_gas || selected < 0)
        return false;
    // The signed cast turns the stored 0xFFFFFFFF and 0xFFFFFFFE into -1 and -2 for the tests
    // below.
    const int32_t data = int32_t(GetItemData(selected));
    if (data == -1)
        return false;
    if (data == -2) {
        m_gas->Assign(GetNoneGasDescription());
        RefillList();
        return true;
    }
    if (data < 0 || size_t(data) >= m_paths.size())
        return false;
    std::unique_ptr<CAdsorptiveDataSubset> picked = OpenPickedAdsorptive(m_paths[size_t(data)]);
    m_gas->Assign(GasDescription(*picked));
    picked.reset();
    RefillList();
    return true;
}

// --- CLocalAdsorptiveCombo -----------------------------------------------------------

CLocalAdsorptiveCombo::CLocalAdsorptiveCombo(uint32_t controlId, CAdsorptiveDataSubset* adsorptive)
    : CAdsorptivePickerBase(controlId, &GetSharedPickerText(), GetAdsorptiveDirectoryInfo(), CStr(u"*.ADP")),
      m_adsorptive(adsorptive)
{
    // Paired with DropSnapshot in the destructor, so the bound adsorptive must outlive this
    // control.
    if (m_adsorptive)
        m_adsorptive->PushSnapshot();
}

CLocalAdsorptiveCombo::~CLocalAdsorptiveCombo()
{
    if (m_adsorptive)
        m_adsorptive->DropSnapshot();
}

void CLocalAdsorptiveCombo::CommitText(const CStr& text)
{
    if (m_adsorptive)
        m_adsorptive->SetName(text);
}

bool CLocalAdsorptiveCombo::RefreshIfFolderChanged()
{
    if (!HasFolderChanged())
        return false;
    RefillList();
    return true;
}

bool CLocalAdsorptiveCombo::Attach(CMMBaseView* view)
{
    CAdsorptivePickerBase::Attach(view);
    RefillList();
    return true;
}

int CLocalAdsorptiveCombo::RefillList()
{
    if (!m_adsorptive)
        return 0;
    ResetContent();
    *m_boundText = m_adsorptive->GetName();
    m_paths.clear();
    AddItemWithData(*m_boundText, NoFileData, true);
    m_paths.emplace_back();
    for (const AdsorptiveFileEntry& entry : GetAdsorptiveFileCatalog()) {
        if (!PassesFilters(entry.file))
            continue;
        m_paths.push_back(entry.file.GetFullPath());
        AddItemWithData(entry.description, uint32_t(m_paths.size() - 1), false);
    }
    CompleteList();
    return 1;
}

void CLocalAdsorptiveCombo::UpdateControl()
{
    RefillList();
    if (m_adsorptive && GetWnd())
        SelectString(m_adsorptive->GetName(), true);
    CAdsorptivePickerBase::UpdateControl();
}

bool CLocalAdsorptiveCombo::OnSelectionChanged()
{
    HandleBrowse(kDescriptionAttribute);
    const int selected = GetCurSel();
    if (!m_adsorptive || selected < 0)
        return false;
    const int32_t data = int32_t(GetItemData(selected));
    // Negative data covers the current text and the Browse entry; the other two tests refuse an
    // index outside m_paths and an entry without a file.
    if (data < 0 || size_t(data) >= m_paths.size() || m_paths[size_t(data)].IsEmpty())
        return false;
    std::unique_ptr<CAdsorptiveDataSubset> picked = OpenPickedAdsorptive(m_paths[size_t(data)]);
    m_adsorptive->Assign(*picked);
    picked.reset();
    // Comes after Assign, so that the reset acts on the record as copied from the file.
    if (ResetGasTableOnPick)
        m_adsorptive->ResetGasPropertyTable();
    RefillList();
    return true;
}

// --- CGasMnemonicComboBox ------------------------------------------------------------

CGasMnemonicComboBox::CGasMnemonicComboBox(uint32_t controlId, const std::vector<CStr>& names, const CStr& current)
    : CAdsorptivePickerBase(controlId, &GetSharedPickerText(), GetAdsorptiveDirectoryInfo(), CStr(u"*.ADP"))
{
    // The set compares without case and keeps the first spelling inserted, so a catalog name "Ar"
    // wins over a passed "AR". The set's order is also the order in which the items are added.
    for (const AdsorptiveFileEntry& entry : GetAdsorptiveFileCatalog())
        if (!entry.adsorptiveName.IsEmpty() && PassesFilters(entry.file))
            m_names.insert(entry.adsorptiveName);
    for (const CStr& name : names)
        m_names.insert(name);
    uint32_t position = 0;
    for (const CStr& name : m_names) {
        // The base version is called by name because these names are already in m_names; the
        // override would take each for a duplicate and add nothing.
        CAdsorptivePickerBase::AddItemWithData(name, uint32_t(position + names.size()),
                                             name.CompareNoCase(current) == 0);
        ++position;
    }
}

int CGasMnemonicComboBox::AddItemWithData(const CStr& text, uint32_t data, bool select)
{
    // The insert both tests and records the name, so a later call with the same name in another
    // case gets -1.
    if (!m_names.insert(text).second)
        return -1;
    return CAdsorptivePickerBase::AddItemWithData(text, data, select);
}
