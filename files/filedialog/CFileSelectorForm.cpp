/*
 * Runs a dialog that lists a folder's files and turns the user's choice into the selector's list
 * of selected files. The constructor makes the fields the settings ask for, AttachFields sets up
 * columns, sort order and status filter, and RefreshEntries and FillList then build the rows. Each
 * row holds a pointer to an entry kept by the selector, so the rows must be rebuilt or deleted
 * whenever the entries change. Events from the name, folder, status and list fields update the
 * selector and refill the list or the OK button. CanClose checks the choice and is the step that
 * fills the selected files.
 */
#include "files/filedialog/CFileSelectorForm.h"

#include <algorithm>
#include <ctime>

#include "files/CFileManager.h"
#include "files/CFileSelector.h"
#include "files/CFileSelectorInfo.h"
#include "files/CFileSubsystem.h"
#include "files/CSubsetFile.h"
#include "files/filedialog/CMMDirSelectEditField.h"
#include "forms/CEventServer.h"
#include "forms/CMMEditField.h"
#include "forms/CMMListBoxBase.h"
#include "foundation/FilePath.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "platform/os/RunLock.h"

namespace file_selector_form {

enum { TextReadOnly = 1398, TextCannotOpen = 1404, TextCreateFile = 1501, TextReplaceFile = 1502, TextHeldByRun = 2648,
       TextMissingFile = 1504, TextWrongStatus = 1518, TextCheckedOut = 1519 };

// Local date and time for the list's date column. Zero or a negative time gives an empty text, so
// an unknown time shows as a blank cell rather than as a date around 1970.
CStr ShortDateTime(int64_t seconds)
{
    if (seconds <= 0)
        return CStr();
    const std::time_t t = std::time_t(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    char text[64];
    std::strftime(text, sizeof text, "%x %H:%M", &local);
    return CStr::FromUtf8(text);
}

// Compares two rows by a column code (1 name ... 6 sample identifier).
int CompareRows(const FileListRow& a, const FileListRow& b, int code)
{
    // Texts are ordered by their UTF-16 code units, not by language rules or without case: "B.txt"
    // comes before "a.txt".
    auto cmp = [](const CStr& x, const CStr& y) { return x.Text() < y.Text() ? -1 : y.Text() < x.Text() ? 1 : 0; };
    switch (code) {
    case 1: return cmp(a.fileName, b.fileName);
    case 2: return cmp(a.description, b.description);
    case 3: return a.lastWriteTime < b.lastWriteTime ? -1 : b.lastWriteTime < a.lastWriteTime ? 1 : 0;
    case 4: return a.status < b.status ? -1 : b.status < a.status ? 1 : 0;
    case 5: return cmp(a.TypeShown(), b.TypeShown());
    case 6: return cmp(a.attribute9, b.attribute9);
    default: return 0;
    }
}

} // namespace file_selector_form

// The folder field edits m_folderFieldText, a copy of the selector's folder. What is typed there
// reaches the selector only through OnFolderFieldChanged.
CFileSelectorForm::CFileSelectorForm(CFileSelector& selector)
    : CMMFormDialog(selector.GetParent(),
                    selector.Settings().formTemplateId > 0 ? selector.Settings().formTemplateId : DefaultTemplate,
                    selector.Settings().title),
      m_selector(selector), m_folderFieldText(selector.GetFolder())
{
    const FileSelectorSettings& s = selector.Settings();
    if (s.showNameField) {
        m_nameField = new CMMTextEditField(ControlName, &selector.FileName(), 0);
        AddField(m_nameField);
        m_nameField->Subscribe(EventCommit, this, [this](zEvent*) { OnNameFieldCommitted(); return 0; }, ControlName);
    }
    if (s.showStatusFilter) {
        m_statusField = new CMMComboBoxTypedField<int32_t>(ControlStatus, &m_selectedStatus);
        AddField(m_statusField);
        // The items: the status list's entries the status mask accepts;
        // the others exclude their files.
        const uint32_t m = selector.GetStatusMask();
        const auto& list = GetStatusFilters();
        bool anyAccepted = false;
        // The entry with status bit 0, which filters nothing by status, is offered only when the
        // mask accepts at least one real status or is 0. With mask 6 and list bits 0, 2, 4 and 8,
        // the box gets 0, 2 and 4, while 8 becomes an excluded value for attribute 3, the one
        // CanClose reads the status from.
        for (const SStatusFilter& f : list)
            anyAccepted = anyAccepted || m == 0 || (uint32_t(f.statusBit) & m) != 0;
        for (const SStatusFilter& f : list) {
            const bool accepted = m == 0 || (uint32_t(f.statusBit) & m) != 0;
            if (f.statusBit == 0) {
                if (anyAccepted)
                    m_statusField->AddItemWithData(f.text, 0, false);
            } else if (accepted) {
                m_statusField->AddItemWithData(f.text, uint32_t(f.statusBit), false);
            } else {
                selector.AddExcludedValue({3, CStr(std::to_string(f.statusBit).c_str()), 0});
            }
        }
        m_statusField->Subscribe(EventSelChange, this, [this](zEvent*) { OnStatusFilterChanged(); return 0; },
                                 ControlStatus);
    }
    if (s.showDescriptionField) {
        m_descriptionField = new CMMTextEditField(ControlDescription, &selector.Description(), 51);
        AddField(m_descriptionField);
    }
    if (s.showFolderField) {
        m_folderField = new CMMDirSelectEditField(ControlFolder, &m_folderFieldText);
        AddField(m_folderField);
        m_folderField->Subscribe(EventCommit, this, [this](zEvent*) { OnFolderFieldChanged(); return 0; },
                                 ControlFolder);
    }
    if (s.showExtraChoice) {
        m_extraField = new CMMComboBoxTypedField<int32_t>(ControlExtraChoice, &m_extraChoice);
        AddField(m_extraField);
    }
    m_list = new CMMListCtrlField(ControlList, s.multiSelect != 0,
                                  [](intptr_t a, intptr_t b, int code) {
                                      // The sign of the code carries the direction. Code -3
                                      // compares by column code 3 and flips the result, so an
                                      // older file that gave -1 now gives 1 and sorts after the
                                      // newer one. The two values are the row pointers that
                                      // AddListRow stores as item data.
                                      const int c = file_selector_form::CompareRows(
                                          *reinterpret_cast<const FileListRow*>(a),
                                          *reinterpret_cast<const FileListRow*>(b), code < 0 ? -code : code);
                                      return code < 0 ? -c : c;
                                  });
    AddField(m_list);
    m_list->Subscribe(EventSelChange, this, [this](zEvent*) { OnListSelectionChanged(); return 0; }, ControlList);
    m_list->Subscribe(EventClick, this, [this](zEvent*) { OnListSelectionChanged(); return 0; }, ControlList);
    m_list->Subscribe(EventDblClick, this, [this](zEvent*) { OnListDoubleClick(); return 0; }, ControlList);
}

CFileSelectorForm::~CFileSelectorForm() = default;

bool CFileSelectorForm::AttachFields()
{
    const bool ok = CMMFormDialog::AttachFields();
    const FileSelectorSettings& s = m_selector.Settings();
    if (!m_selector.Settings().okLabel.IsEmpty())
        if (plat::Window* okButton = GetDlgItem(IDOK_ALT))
            okButton->SetText(s.okLabel.Text());
    m_list->AddColumn(0, CStr(1636), 13);
    m_list->AddColumn(1, CStr(1637), 25);
    m_list->AddColumn(2, CStr(1638), 15);
    // Optional columns take the next free number, and AddListRow must count them under the same
    // conditions and in the same order. With the status filter off and both extra columns on, the
    // type is column 3 and the sample identifier column 4.
    int column = 3;
    if (s.showStatusFilter)
        m_list->AddColumn(column++, CStr(1639), 8);
    if (s.showExtraColumn1)
        m_list->AddColumn(column++, CStr(1640), 10);
    if (s.showExtraColumn2)
        m_list->AddColumn(column++, CStr(1641), 25);
    if (CFileSelectorInfo* record = m_selector.GetFolderRecord()) {
        m_list->sortColumn = record->sortColumn;
        m_list->ascending = record->sortAscending != 0;
    } else {
        m_list->sortColumn = 0;
        m_list->ascending = true;
    }
    if (m_statusField) {
        // The recorded status is looked for among the offered items, as the mask may have dropped
        // it. The first match wins, else the last item with value 0. If neither exists, the box
        // and m_selectedStatus stay as they are. This has to happen before RefreshEntries, because
        // FillList filters by m_selectedStatus.
        const int32_t wanted = m_selector.GetFolderRecord() ? m_selector.GetFolderRecord()->status : 0;
        int chosen = -1, lastZero = -1;
        for (int i = 0; i < m_statusField->GetCount(); ++i) {
            const int32_t value = int32_t(m_statusField->GetItemData(i));
            if (value == wanted && chosen < 0)
                chosen = i;
            if (value == 0)
                lastZero = i;
        }
        if (chosen < 0)
            chosen = lastZero;
        if (chosen >= 0) {
            m_statusField->SetCurSel(chosen, true);
            m_selectedStatus = int32_t(m_statusField->GetItemData(chosen));
        }
    }
    RefreshEntries();
    // Skipped for an initial name with wildcards, because the handler clears SelectAllOnOk and OK
    // could then no longer take all listed files.
    if (!m_selector.GetInitialSpec().HasWildcards())
        OnListSelectionChanged();
    if (m_statusField && m_statusField->GetCurSel() > 0)
        OnStatusFilterChanged();
    if (!m_nameField)
        m_list->plat::ListView::SetFocus();
    if (!m_extraField) {
        if (plat::Window* w = GetDlgItem(ControlExtraChoice))
            w->Show(false);
        if (plat::Window* w = GetDlgItem(ControlExtraLabel))
            w->Show(false);
    }
    // The dialog template may hold controls for which the settings created no field; these would
    // otherwise stay visible without any function.
    for (int id : {int(ControlName), int(ControlStatus), int(ControlFolder), int(ControlDescription),
                   int(ControlDescriptionLabel)}) {
        if (FindField(uint32_t(id)))
            continue;
        if (plat::Window* w = GetDlgItem(id))
            w->Show(false);
    }
    if (m_descriptionField && (s.kind == 3 || s.kind == 4)) {
        m_descriptionField->Hide();
        if (plat::Window* w = GetDlgItem(ControlDescriptionLabel))
            w->Show(false);
    }
    return ok;
}

// Reloads the selector's entries and gives each the text of the first status filter whose mapped
// value equals its own. The list is refilled straight after, since the old rows point to the
// previous entries.
void CFileSelectorForm::RefreshEntries()
{
    m_selector.RefreshEntries();
    if (m_statusField)
        for (FileListRow& e : m_selector.Entries())
            for (const SStatusFilter& f : GetStatusFilters())
                if (MapStatusValue(f.statusBit) == MapStatusValue(e.status)) {
                    e.extra = f.text;
                    break;
                }
    if (m_list && m_list->IsCreated())
        FillList();
}

void CFileSelectorForm::FillList()
{
    if (!m_list || !m_list->IsCreated())
        return;
    // Deleting and selecting rows can raise selection events. While this flag is set
    // OnListSelectionChanged ignores them; otherwise it would overwrite m_marked and the file name
    // with a half-built selection.
    m_filling = true;
    m_list->SetRedraw(false);
    m_list->DeleteAllItems();
    const CStr mask = m_selector.GetTypeList().currentMask;
    for (FileListRow& entry : m_selector.Entries()) {
        if (m_statusField) {
            const int32_t status = MapStatusValue(entry.status);
            // Status 128 is hidden unless the chosen filter includes that bit, even when the
            // filter is 0 and lets all others through. For other values an equal status or a
            // shared bit is enough: filter 6 shows status 2 and 4 but not 8.
            if ((status == 128 || (m_selectedStatus != 0 && status != m_selectedStatus))
                && (status & m_selectedStatus) == 0)
                continue;
        }
        if (!WildcardMatch(entry.fileName, mask))
            continue;
        AddListRow(entry);
    }
    m_list->ApplySort();
    m_list->SetRedraw(true);
    m_filling = false;
    UpdateOkButton();
}

// Adds one row and restores its selection. FillList calls it for entries that passed the filters;
// a derived form can override it to leave out more.
void CFileSelectorForm::AddListRow(FileListRow& entry)
{
    const FileSelectorSettings& s = m_selector.Settings();
    const int row = m_list->InsertItem(-1, entry.fileName.Text());
    m_list->SetItemText(row, 1, entry.description.Text());
    m_list->SetItemText(row, 2, file_selector_form::ShortDateTime(entry.lastWriteTime).Text());
    int column = 3;
    if (s.showStatusFilter)
        m_list->SetItemText(row, column++, entry.extra.Text());
    if (s.showExtraColumn1)
        m_list->SetItemText(row, column++, entry.TypeShown().Text());
    if (s.showExtraColumn2)
        m_list->SetItemText(row, column++, entry.attribute9.Text());
    // The row keeps the entry's address, not a copy. Sorting, SelectedEntries and CanClose all
    // read it back, so the selector's entries must not be moved or cleared while rows that will
    // still be read refer to them.
    m_list->SetItemData(row, reinterpret_cast<intptr_t>(&entry));
    // The file named in the selector is marked too, whatever its case, and only once. Marks are
    // kept by name, so they outlast a refill: a selected file hidden by a status filter is
    // selected again when the filter shows it, provided the selection was not changed in between.
    if (entry.fileName.CompareNoCase(m_selector.FileName()) == 0
        && std::none_of(m_marked.begin(), m_marked.end(), [&](const CStr& n) { return n.Equals(entry.fileName); }))
        m_marked.push_back(entry.fileName);
    for (const CStr& n : m_marked)
        if (n.Equals(entry.fileName))
            m_list->SetItemSelected(row, true);
}

bool CFileSelectorForm::IsOkEnabled() const
{
    plat::Window* ok = GetDlgItem(IDOK_ALT);
    return ok && ok->IsEnabled();
}

void CFileSelectorForm::EnableOk(bool on)
{
    if (plat::Window* ok = GetDlgItem(IDOK_ALT))
        ok->Enable(on);
}

// A selected row enables OK at once, as does SelectAllOnOk with a non-empty list. Otherwise the
// typed name decides: it gets the initial name's extension if it has none and must name an
// existing file. Kinds 3 and 4 skip that test, because CanClose can offer to create the file.
void CFileSelectorForm::UpdateOkButton()
{
    if (!m_list || !m_list->IsCreated())
        return;
    if (m_list->GetSelectedCount() > 0 || (m_selector.SelectAllOnOk() && m_list->GetItemCount() > 0)) {
        EnableOk(true);
        return;
    }
    CFileSpec fspec(m_selector.GetFolder());
    fspec.SetFileName(m_selector.FileName());
    if (fspec.GetExtensionNoDot().IsEmpty() && !m_selector.GetInitialSpec().GetExtension().IsEmpty())
        fspec.SetExtension(m_selector.GetInitialSpec().GetExtension());
    const int kind = m_selector.Settings().kind;
    EnableOk((fspec.FileExists() && !fspec.HasWildcards()) || kind == 3 || kind == 4);
}

// The returned pointers lead into the selector's entries and hold only until these are next
// reloaded or cleared.
std::vector<const FileListRow*> CFileSelectorForm::SelectedEntries() const
{
    std::vector<const FileListRow*> rows;
    if (!m_list || !m_list->IsCreated())
        return rows;
    for (int i = m_list->GetNextSelected(-1); i >= 0; i = m_list->GetNextSelected(i))
        rows.push_back(reinterpret_cast<const FileListRow*>(m_list->GetItemData(i)));
    return rows;
}

void CFileSelectorForm::OnListSelectionChanged()
{
    if (m_filling)
        return;
    m_selector.SelectAllOnOk() = 0;
    const auto rows = SelectedEntries();
    m_marked.clear();
    for (const FileListRow* r : rows)
        m_marked.push_back(r->fileName);
    // One selected row puts its name in the name field, several put the current mask there. With
    // none selected the name stays, so a typed name is not lost.
    if (rows.size() == 1)
        m_selector.FileName() = rows.front()->fileName;
    else if (rows.size() > 1)
        m_selector.FileName() = m_selector.GetTypeList().currentMask;
    if (m_nameField)
        m_nameField->UpdateControl();
    UpdateOkButton();
}

void CFileSelectorForm::OnListDoubleClick()
{
    if (m_list->GetSelectedCount() > 0)
        OnOK();
    else
        OnListSelectionChanged();
}

void CFileSelectorForm::OnStatusFilterChanged()
{
    if (m_statusField && m_statusField->GetCurSel() >= 0)
        m_selectedStatus = int32_t(m_statusField->GetItemData(m_statusField->GetCurSel()));
    FillList();
    if (CFileSelectorInfo* record = m_selector.GetFolderRecord())
        record->status = m_selectedStatus;
}

// The list is reloaded only if the selector accepts the folder; otherwise the old entries and rows
// remain.
void CFileSelectorForm::OnFolderFieldChanged()
{
    if (m_folderField)
        m_folderField->UpdateControl();
    CFileSpec fspec;
    fspec.SetFolder(m_folderFieldText);
    if (m_selector.SetFolderFromSpec(fspec.GetFullPath()))
        RefreshEntries();
}

void CFileSelectorForm::OnNameFieldCommitted()
{
    CStr& name = m_selector.FileName();
    const std::u16string& text = name.Text();
    // The search for a separator starts at the second character, so "/data" is not split, while
    // "/data/run1.txt" is split into a folder and the name "run1.txt".
    if (text.size() > 1 && text.find_first_of(u"/\\", 1) != std::u16string::npos) {
        const CFileSpec path(name);
        m_selector.SetFolder(path.GetFolderPath());
        m_folderFieldText = path.GetFolderPath();
        name = path.GetFileName();
        if (m_folderField) {
            m_folderField->UpdateControl();
            if (m_folderField->Validate() != 0)
                return;
        }
        m_selector.RefreshEntries();
        if (m_nameField)
            m_nameField->UpdateControl();
    }
    for (const FileListRow& e : m_selector.Entries())
        if (e.fileName.Equals(name))
            for (int i = 0; m_list && i < m_list->GetItemCount(); ++i)
                if (reinterpret_cast<const FileListRow*>(m_list->GetItemData(i)) == &e)
                    return;
    if (m_list && m_list->IsCreated())
        for (int i = 0; i < m_list->GetItemCount(); ++i)
            m_list->SetItemSelected(i, false);
    // Without this the refill below would select the previously marked rows again. A row whose
    // name matches the typed one is still marked, by AddListRow.
    m_marked.clear();
    name = CFileSpec(name).GetFileName();
    if (m_nameField)
        m_nameField->UpdateControl();
    CFileSpec pattern(name);
    // A typed pattern such as "*.txt" becomes the new mask and narrows the list. A plain name
    // leaves the mask alone, and the refill then only renews the selection.
    if (!name.Equals(m_selector.GetTypeList().currentMask) && pattern.HasWildcards()) {
        m_selector.TypeList().currentMask = name;
        FillList();
    } else {
        FillList();
    }
}

// Decides whether OK may close the form. The files come from the selected rows, else from all
// rows, else from the typed name; then the first one is checked for status, replacement or
// creation. Any refusal returns false and leaves the form open with its rows intact. The sort
// order is recorded even then, the folder only on success.
bool CFileSelectorForm::CanClose()
{
    namespace f = file_selector_form;
    CFileSelectorInfo* record = m_selector.GetFolderRecord();
    if (record && m_list) {
        record->sortColumn = m_list->sortColumn;
        record->sortAscending = m_list->ascending ? 1 : 0;
    }
    if (m_folderField && m_folderField->HasError())
        return false;
    // OK can arrive while the name field still has the focus and an uncommitted text, so the text
    // is taken over here. If it is a pattern, it has just filtered the list and the form stays
    // open to show the result.
    if (m_nameField && GetCurrentField() == m_nameField && m_nameField->IsModified()) {
        m_nameField->CommitChange();
        OnNameFieldCommitted();
        if (CFileSpec(m_selector.FileName()).HasWildcards())
            return false;
    }
    auto& files = m_selector.SelectedFiles();
    // An earlier refused attempt may have left files here.
    files.clear();
    CFileSpec fspec(m_selector.GetFolder());
    fspec.SetFileName(m_selector.FileName().Trim());
    const bool wildcard = fspec.HasWildcards();
    if (fspec.GetExtensionNoDot().IsEmpty() && !m_selector.GetInitialSpec().GetExtension().IsEmpty())
        fspec.SetExtension(m_selector.GetInitialSpec().GetExtension());
    const auto rows = SelectedEntries();
    auto pathOf = [this](const FileListRow& r) {
        CFileSpec p(m_selector.GetFolder());
        p.SetFileName(r.fileName);
        return p.GetFullPath();
    };
    const FileSelectorSettings& s = m_selector.Settings();
    // Selected rows take precedence over the typed name. Without multiple selection just the first
    // one counts.
    if (!rows.empty() && (wildcard || rows.size() >= 1)) {
        for (const FileListRow* r : rows) {
            files.push_back(pathOf(*r));
            if (!s.multiSelect)
                break;
        }
    } else if (m_selector.SelectAllOnOk() && m_list->GetItemCount() > 0) {
        // The rows are used, not the entries, so files hidden by the mask or the status filter are
        // not taken.
        for (int i = 0; i < m_list->GetItemCount(); ++i)
            files.push_back(pathOf(*reinterpret_cast<const FileListRow*>(m_list->GetItemData(i))));
    } else {
        if (wildcard || !fspec.FileExists()) {
            if (!fspec.FileExists() && !wildcard && s.mustExist)
                CUserMessage().Error(CStr(wformat(CStr(f::TextMissingFile)) % fspec.GetFullPath()), this);
            // A pattern never closes the form. A missing file gets through only in kinds 3 and 4
            // without mustExist, and is asked about further down.
            if (wildcard || s.mustExist || (s.kind != 3 && s.kind != 4))
                return false;
        }
        files.push_back(fspec.GetFullPath());
    }
    // The status of the chosen file.
    if (m_statusField && !files.empty()) {
        const CFileSpec first(files.front());
        CFileManager* manager = CFileSubsystem::AppFileManager();
        if (first.FileExists() && manager) {
            CSubsetFile* file = manager->OpenFile(nullptr, first, 512, 1, 1);
            // Error 13 refuses the choice even if a file came back, so that file has to be
            // released first. Each path that got a file releases it before leaving.
            if (manager->GetLastError() == 13) {
                if (file)
                    manager->ReleaseFile(nullptr, file);
                CUserMessage().Note(CStr(wformat(CStr(f::TextReadOnly)) % first.GetFullPath()));
                return false;
            }
            if (!file) {
                CUserMessage().Error(CStr(wformat(CStr(f::TextCannotOpen)) % first.GetFileName()), this);
                return false;
            }
            // The status is stored as decimal text; a text that is no number gives 0 and fails any
            // mask but 0. With mask 6, status 4 passes, while 8 is refused with its own message.
            const uint16_t status = uint16_t(std::strtol(file->GetAttributeText(3).ToUtf8().c_str(), nullptr, 10));
            manager->ReleaseFile(nullptr, file);
            const uint32_t mask = m_selector.GetStatusMask();
            if (mask != 0 && (status & mask) == 0) {
                CUserMessage().Error(
                    CStr(wformat(CStr(status == 8 ? f::TextCheckedOut : f::TextWrongStatus)) % first.GetFileName()),
                    this);
                return false;
            }
        }
    }
    if (!files.empty()) {
        const CFileSpec first(files.front());
        if (first.FileExists()) {
            if (s.kind >= 15) {
                if (!s.allowOverwrite)
                    return false;
                // A file a run of another program holds is not offered for replacing.
                if (plat::RunLock::IsHeldByAnotherProcess(first.GetNativePath())) {
                    CUserMessage().Error(CStr(wformat(CStr(f::TextHeldByRun)) % first.GetFullPath()), this);
                    return false;
                }
                CUserMessage ask;
                // AskYesNo returns 0 for consent, here and in the question about creating a file;
                // any other answer keeps the form open.
                if (ask.AskYesNo(CStr(wformat(CStr(f::TextReplaceFile)) % first.GetFullPath()), this) != 0)
                    return false;
            }
        } else if (s.mustExist) {
            // Reached for a file taken from a row that has disappeared since the folder was read;
            // a missing typed name was already refused above.
            CUserMessage().Error(CStr(wformat(CStr(f::TextMissingFile)) % first.GetFullPath()), this);
            return false;
        } else if (s.kind == 3 || s.kind == 4) {
            CUserMessage ask;
            if (ask.AskYesNo(CStr(wformat(CStr(f::TextCreateFile)) % first.GetFileName()), this) != 0)
                return false;
        }
    }
    // The rows go before the entries they point to, so that no row is left with a dangling
    // address. CanCancel keeps the same order.
    m_list->DeleteAllItems();
    m_selector.Entries().clear();
    if (record)
        record->SetFolderUnlessLibrary(m_selector.GetFolder());
    return true;
}

bool CFileSelectorForm::CanCancel()
{
    if (m_list && m_list->IsCreated())
        m_list->DeleteAllItems();
    m_selector.Entries().clear();
    return true;
}

std::vector<CStr> CFileSelectorForm::ListedNames() const
{
    std::vector<CStr> names;
    for (int i = 0; m_list && m_list->IsCreated() && i < m_list->GetItemCount(); ++i)
        names.push_back(CStr(m_list->GetItemText(i, 0)));
    return names;
}

// Sets every row on or off, so rows not named lose their selection, and names without a row are
// ignored. The handler is then run so that the file name, the marks and the OK button follow.
void CFileSelectorForm::SelectNames(const std::vector<CStr>& names)
{
    for (int i = 0; i < m_list->GetItemCount(); ++i) {
        const CStr text(m_list->GetItemText(i, 0));
        const bool on = std::any_of(names.begin(), names.end(), [&](const CStr& n) { return n.Equals(text); });
        m_list->SetItemSelected(i, on);
    }
    OnListSelectionChanged();
}

// A value the box does not offer changes nothing. Otherwise the first matching item is chosen, the
// list refilled and the status recorded.
void CFileSelectorForm::ChooseStatus(int32_t value)
{
    for (int i = 0; m_statusField && i < m_statusField->GetCount(); ++i)
        if (int32_t(m_statusField->GetItemData(i)) == value) {
            m_statusField->SetCurSel(i, true);
            OnStatusFilterChanged();
            return;
        }
}
