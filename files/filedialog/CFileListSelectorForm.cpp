/*
 * Lets the user gather files from a folder list into a list of picked files. AddPicked and
 * RemovePicked change the selector's picked list, refill the picked view and then the folder list,
 * so a file moves between the two. The selector decides which buttons are usable and the form
 * mirrors that. OK is kept enabled, as the base form's selection test is overridden to do nothing.
 */
#include "files/filedialog/CFileListSelectorForm.h"

#include "files/CFileListSelector.h"
#include "files/CFileSelectorInfo.h"
#include "files/CSelectedFilesCtrl.h"
#include "files/filedialog/CMMDirSelectEditField.h"
#include "forms/CEventServer.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMListBoxBase.h"
#include "foundation/FilePath.h"

CFileListSelectorForm::CFileListSelectorForm(CFileListSelector& selector, short* flag)
    : CFileSelectorForm(selector), m_listSelector(selector), m_flag(flag)
{
    m_picked = new CSelectedFilesCtrl(this, ControlPicked, &selector.PickedFiles());
    m_removeButton = new CMMButtonField(ControlRemove);
    AddField(m_removeButton);
    m_addButton = new CMMButtonField(ControlAdd);
    AddField(m_addButton);
    m_useList = new CMMCheckField(ControlUseList, m_flag);
    AddField(m_useList);
    m_addButton->Subscribe(EventClick, this, [this](zEvent*) { AddPicked(); return 1; }, ControlAdd);
    m_removeButton->Subscribe(EventClick, this, [this](zEvent*) { RemovePicked(); return 1; }, ControlRemove);
    // Newer than the base form's: a double click with a selection adds.
    m_list->Subscribe(EventDblClick, this, [this](zEvent*) { return AddPicked(); }, ControlList);
    if (selector.GetMaxFiles() < 0)
        m_useList->Subscribe(EventCheckToggled, this, [this](zEvent*) { ApplyUseList(); return 0; }, ControlUseList);
}

bool CFileListSelectorForm::AttachFields()
{
    // The base call comes first: it fills the folder list, and its FillList already goes through
    // this class's AddListRow.
    const bool ok = CFileSelectorForm::AttachFields();
    m_picked->Refill();
    m_removeButton->Enable(false);
    if (m_listSelector.GetMaxFiles() >= 0)
        m_useList->Hide();
    else
        ApplyUseList();
    UpdateButtons();
    EnableOk(true);
    return ok;
}

void CFileListSelectorForm::ApplyUseList()
{
    if (m_listSelector.GetMaxFiles() >= 0)
        return;
    // The check box is committed before the flag is read, or the lists would follow its previous
    // state. A null flag counts as off.
    m_useList->CommitChange();
    const bool on = m_flag && *m_flag != 0;
    m_picked->GetListField()->Enable(on);
    m_list->Enable(on);
    m_list->plat::ListView::Enable(on);
    if (on) {
        UpdateButtons();
    } else {
        m_addButton->Enable(false);
        m_removeButton->Enable(false);
    }
    EnableOk(true);
}

// Leaves out a file that is already picked. The test uses the full path, so a file of the same
// name in another folder still shows.
void CFileListSelectorForm::AddListRow(FileListRow& entry)
{
    CFileSpec path(m_selector.GetFolder());
    path.SetFileName(entry.fileName);
    if (m_listSelector.IsPicked(path.GetFullPath()))
        return;
    CFileSelectorForm::AddListRow(entry);
}

int CFileListSelectorForm::AddPicked()
{
    const auto rows = SelectedEntries();
    if (rows.empty())
        return 0;
    std::vector<CStr> paths;
    for (const FileListRow* r : rows) {
        CFileSpec p(m_selector.GetFolder());
        p.SetFileName(r->fileName);
        paths.push_back(p.GetFullPath());
    }
    m_list->SetRedraw(false);
    m_picked->GetListField()->SetRedraw(false);
    const auto pickedRows = m_picked->SelectedRows();
    // New files go in at the first selected picked row, or at the top when none is selected. With
    // rows 2 and 5 selected and three files added, rows 2 to 4 become the new selection. The count
    // is taken from the growth of the list, not from the number of paths passed.
    const int at = pickedRows.empty() ? 0 : pickedRows.front();
    const size_t before = m_listSelector.Picked().size();
    if (m_listSelector.AddPicked(paths, at) == 1) {
        const size_t added = m_listSelector.Picked().size() - before;
        m_picked->Refill();
        std::vector<int> inserted;
        for (size_t i = 0; i < added; ++i)
            inserted.push_back(at + int(i));
        m_picked->SelectRows(inserted);
    }
    m_picked->GetListField()->SetRedraw(true);
    m_list->SetRedraw(true);
    FillList();
    UpdateButtons();
    EnableOk(true);
    return 1;
}

int CFileListSelectorForm::RemovePicked()
{
    const auto rows = m_picked->SelectedRows();
    if (rows.empty())
        return 0;
    m_picked->GetListField()->SetRedraw(false);
    m_listSelector.RemovePicked(rows);
    m_picked->Refill();
    FillList();
    UpdateButtons();
    EnableOk(true);
    m_picked->GetListField()->SetRedraw(true);
    return 1;
}

void CFileListSelectorForm::UpdateButtons()
{
    m_listSelector.UpdateButtons();
    m_addButton->Enable(m_listSelector.IsAddEnabled());
    m_removeButton->Enable(m_listSelector.IsRemoveEnabled());
}

// Replaces the base form's checks instead of extending them: the folder field's text is recorded
// and closing is always allowed.
bool CFileListSelectorForm::CanClose()
{
    if (CFileSelectorInfo* record = m_selector.GetFolderRecord())
        if (m_folderField)
            record->SetFolderUnlessLibrary(m_folderField->GetText());
    return true;
}
