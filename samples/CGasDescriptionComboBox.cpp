#include "samples/CGasDescriptionComboBox.h"

#include <memory>

#include "files/CFileManager.h"
#include "samples/AdsorptiveFileCatalog.h"
#include "samples/AdsorptiveFolder.h"
#include "samples/CAdsorptiveDataSubset.h"
#include "samples/GasDescription.h"

namespace {
constexpr uint16_t kDescriptionAttribute = 4;
constexpr int kPickerOpenMode = 9;

// The adsorptive of a picked file, read into a temporary object.
std::unique_ptr<CAdsorptiveDataSubset> OpenPickedAdsorptive(const CStr& path)
{
    return std::unique_ptr<CAdsorptiveDataSubset>(
        OpenLibraryAdsorptive(CFileManager::GetApp(), CFileSpec(path), kPickerOpenMode));
}
} // namespace

CStr& GetSharedPickerText()
{
    static CStr text;
    return text;
}

// --- CGasDescriptionComboBox ---------------------------------------------------------

CGasDescriptionComboBox::CGasDescriptionComboBox(uint32_t controlId, GasDescription* gas, bool offerNone)
    : CComboAddBrowseCtrl(controlId, &GetSharedPickerText(), GetAdsorptiveDirectoryInfo(), CStr(u"*.ADP")),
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
    CComboAddBrowseCtrl::Attach(view);
    RefillList();
    return true;
}

int CGasDescriptionComboBox::RefillList()
{
    if (!m_gas)
        return 0;
    ResetContent();
    *m_selectionText = m_gas->GetDescription();
    m_paths.clear();
    AddItemWithData(*m_selectionText, NoFileData, true);
    m_paths.emplace_back();
    const GasDescription& none = GetNoneGasDescription();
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
    CComboAddBrowseCtrl::UpdateControl();
}

bool CGasDescriptionComboBox::OnSelectionChanged()
{
    HandleBrowse(kDescriptionAttribute);
    const int selected = GetCurSel();
    if (!m_gas || selected < 0)
        return false;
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
    : CComboAddBrowseCtrl(controlId, &GetSharedPickerText(), GetAdsorptiveDirectoryInfo(), CStr(u"*.ADP")),
      m_adsorptive(adsorptive)
{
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
    CComboAddBrowseCtrl::Attach(view);
    RefillList();
    return true;
}

int CLocalAdsorptiveCombo::RefillList()
{
    if (!m_adsorptive)
        return 0;
    ResetContent();
    *m_selectionText = m_adsorptive->GetName();
    m_paths.clear();
    AddItemWithData(*m_selectionText, NoFileData, true);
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
    CComboAddBrowseCtrl::UpdateControl();
}

bool CLocalAdsorptiveCombo::OnSelectionChanged()
{
    HandleBrowse(kDescriptionAttribute);
    const int selected = GetCurSel();
    if (!m_adsorptive || selected < 0)
        return false;
    const int32_t data = int32_t(GetItemData(selected));
    if (data < 0 || size_t(data) >= m_paths.size() || m_paths[size_t(data)].IsEmpty())
        return false;
    std::unique_ptr<CAdsorptiveDataSubset> picked = OpenPickedAdsorptive(m_paths[size_t(data)]);
    m_adsorptive->Assign(*picked);
    picked.reset();
    if (ResetGasTableOnPick)
        m_adsorptive->ResetGasPropertyTable();
    RefillList();
    return true;
}

// --- CGasMnemonicComboBox ------------------------------------------------------------

CGasMnemonicComboBox::CGasMnemonicComboBox(uint32_t controlId, const std::vector<CStr>& names, const CStr& current)
    : CComboAddBrowseCtrl(controlId, &GetSharedPickerText(), GetAdsorptiveDirectoryInfo(), CStr(u"*.ADP"))
{
    for (const AdsorptiveFileEntry& entry : GetAdsorptiveFileCatalog())
        if (!entry.adsorptiveName.IsEmpty() && PassesFilters(entry.file))
            m_names.insert(entry.adsorptiveName);
    for (const CStr& name : names)
        m_names.insert(name);
    uint32_t position = 0;
    for (const CStr& name : m_names) {
        CComboAddBrowseCtrl::AddItemWithData(name, uint32_t(position + names.size()),
                                             name.CompareNoCase(current) == 0);
        ++position;
    }
}

int CGasMnemonicComboBox::AddItemWithData(const CStr& text, uint32_t data, bool select)
{
    if (!m_names.insert(text).second)
        return -1;
    return CComboAddBrowseCtrl::AddItemWithData(text, data, select);
}
