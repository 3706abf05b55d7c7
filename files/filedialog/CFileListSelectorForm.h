#pragma once
// The form of the file list selector: the folder list of the selector's
// list form beside the list of picked files, with add and remove buttons
// and, without a maximum, a check box that switches the lists on and off.

#include <cstdint>
#include <vector>

#include "files/filedialog/CFileSelectorForm.h"

class CFileListSelector;
class CSelectedFilesCtrl;
class CMMButtonField;
class CMMCheckField;

class CFileListSelectorForm : public CFileSelectorForm {
public:
    enum { ControlPicked = 1450, ControlRemove = 1451, ControlAdd = 1444, ControlUseList = 1445 };

    CFileListSelectorForm(CFileListSelector& selector, short* flag);

    bool AttachFields() override;
    bool CanClose() override;
    void AddListRow(FileListRow& entry) override;
    void UpdateOkButton() override {}

    // 0 when no folder row is selected.
    int AddPicked();
    // 0 when no picked row is selected.
    int RemovePicked();
    void UpdateButtons();
    // The check box governs the lists and buttons while there is no maximum.
    void ApplyUseList();

    CSelectedFilesCtrl* GetPickedList() const { return m_picked; }
    CMMButtonField* GetAddButton() const { return m_addButton; }
    CMMButtonField* GetRemoveButton() const { return m_removeButton; }
    CMMCheckField* GetUseListCheck() const { return m_useList; }

private:
    CFileListSelector& m_listSelector;
    CSelectedFilesCtrl* m_picked = nullptr;
    CMMButtonField* m_removeButton = nullptr;
    CMMButtonField* m_addButton = nullptr;
    CMMCheckField* m_useList = nullptr;
    short* m_flag;
};
