#pragma once
// The list form of the file selector (kinds 11 and 12, and the base of the
// file list selector's form): the data files of one folder with their
// description, time and status from the folder's attribute cache, a status
// filter, a folder field and a name field.

#include <cstdint>
#include <vector>

#include "files/FileListRow.h"
#include "forms/CMMFormDialog.h"

class CFileSelector;
class CMMListCtrlField;
class CMMTextEditField;
class CMMDirSelectEditField;
template <class T> class CMMComboBoxTypedField;

class CFileSelectorForm : public CMMFormDialog {
public:
    // Controls of the form.
    enum { ControlName = 1430, ControlStatus = 1433, ControlList = 1435, ControlFolder = 1437,
           ControlExtraChoice = 1449, ControlExtraLabel = 1455, ControlDescription = 1456,
           ControlDescriptionLabel = 1458 };
    // The template of kinds 11 and 12 (used when the settings name none).
    static constexpr int DefaultTemplate = 1090;

    explicit CFileSelectorForm(CFileSelector& selector);
    ~CFileSelectorForm() override;

    bool AttachFields() override;
    bool CanClose() override;
    bool CanCancel() override;

    virtual void OnStatusFilterChanged();
    virtual void OnFolderFieldChanged();
    virtual void OnListSelectionChanged();
    virtual void OnListDoubleClick();
    virtual void OnNameFieldCommitted();
    virtual void FillList();
    virtual void AddListRow(FileListRow& entry);
    virtual void UpdateOkButton();
    // Rereads the folder's entries and refills the list.
    void RefreshEntries();

    CMMListCtrlField* GetListField() const { return m_list; }
    CMMComboBoxTypedField<int32_t>* GetStatusField() const { return m_statusField; }
    CMMDirSelectEditField* GetFolderField() const { return m_folderField; }
    CMMTextEditField* GetNameField() const { return m_nameField; }
    int32_t GetSelectedStatus() const { return m_selectedStatus; }
    CFileSelector& Selector() { return m_selector; }
    // The file names listed now, in list order.
    std::vector<CStr> ListedNames() const;
    // Selects the rows of these names (as the user would).
    void SelectNames(const std::vector<CStr>& names);
    // The selected rows' entries, in list order.
    std::vector<const FileListRow*> SelectedEntries() const;
    // The status filter's item of a value, chosen as the user would.
    void ChooseStatus(int32_t value);

protected:
    bool IsOkEnabled() const;
    void EnableOk(bool on);

    CFileSelector& m_selector;
    int32_t m_selectedStatus = 0;
    CStr m_folderFieldText;
    int32_t m_extraChoice = -1;
    CMMListCtrlField* m_list = nullptr;
    CMMComboBoxTypedField<int32_t>* m_statusField = nullptr;
    CMMDirSelectEditField* m_folderField = nullptr;
    CMMTextEditField* m_nameField = nullptr;
    CMMTextEditField* m_descriptionField = nullptr;
    CMMComboBoxTypedField<int32_t>* m_extraField = nullptr;
    std::vector<CStr> m_marked;
    bool m_filling = false;
};
