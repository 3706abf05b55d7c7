/*
 * Binds a report or export destination to form controls and enables those that fit the chosen
 * kind. Most fields point straight into the destination, but folder and name are edited as
 * separate texts that OnPathChanged merges back and checks. Clicks go through OnStateClicked to
 * ApplyEnableStates, and a new file type goes through OnFileTypeChanged to OnPathChanged. The
 * dialogs build these editors, refresh them once initialised and restore their kept copies on
 * Cancel.
 */
#include "files/CReportDestSubEditor.h"

#include <filesystem>
#include <system_error>

#include "files/CFileSubsystem.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMEditField.h"
#include "forms/CMMListBoxBase.h"
#include "forms/CMMSpinButtonField.h"
#include "forms/CMMStaticField.h"
#include "platform/os/Process.h"

namespace {
// The values follow the member order of SIds, so 1360 is the first radio button and 1443 the
// folder field. Reordering SIds would silently shift the controls.
const CReportDestSubEditor::SIds kReportModeIds{1360, 1443, 1452, 2154, 1446, 1453, 1429};
const CReportDestSubEditor::SIds kExportModeIds{1470, 1463, 1465, 1466, 1448, 1467, 1468};
constexpr uint16_t kMaxCopies = 10;

struct SFileTypeText {
    uint16_t type;
    int textId;
};
// The table order is the order of the combo box rows. ExportEcd (6) has no row and so is not
// offered.
const SFileTypeText kFileTypeTexts[] = {{0, 1805}, {1, 1806}, {2, 3336}, {3, 1808}, {4, 1807}};

// A function-local static is built on first use, so it does not depend on the start-up order of
// other globals. Empty means that the program folder is used.
CStr& PdfLibraryFolderOverride()
{
    static CStr folder;
    return folder;
}
} // namespace

bool CReportDestSubEditor::IsPdfLibraryPresent()
{
    std::string folder = PdfLibraryFolderOverride().IsEmpty() ? plat::ProgramFolder()
                                                               : PdfLibraryFolderOverride().ToUtf8();
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    // With an error_code, a missing folder gives false instead of an exception.
    std::error_code ec;
    return std::filesystem::is_regular_file(folder + "libquickpdf.so", ec);
}

void CReportDestSubEditor::SetPdfLibraryFolder(const CStr& folder) { PdfLibraryFolderOverride() = folder; }

// Building the editor can already change the destination: an empty folder becomes the samples
// folder, export mode replaces the report type, and the extension follows the type. Whoever wants
// to undo this must copy the destination first. The destination must outlive the editor, which
// keeps pointers into it.
CReportDestSubEditor::CReportDestSubEditor(CMMBaseView* view, CReportDest* dest, bool reportMode)
    : CSubEditor(view), m_dest(dest), m_reportMode(reportMode), m_ids(reportMode ? kReportModeIds : kExportModeIds)
{
    CFileSpec& file = m_dest->GetFileSpec();
    if (file.GetFolderPath().IsEmpty())
        file.SetFolder(CFileSubsystem::GetDirectoryInfo(CFileSubsystem::Samples).folder.GetFolderPath());
    m_folderText = file.GetFolderPath();
    m_nameText = file.GetName();
    // Export mode has no row for the report file type, so the type is changed before the rows are
    // added and one of them can match it.
    if (!m_reportMode && m_dest->m_fileType == ExportReportFile)
        m_dest->m_fileType = ExportExcel;

    // The group covers three consecutive ids, 1360 to 1362 in report mode, for the three kinds.
    m_kindField = new CMMRadioField(int(m_ids.firstRadio), int(m_ids.firstRadio + 2), &m_dest->m_kind);
    AddField(m_kindField);
    m_kindField->SubscribeClick(this, &CReportDestSubEditor::OnStateClicked, m_ids.firstRadio);
    m_folderField = new CMMTextEditField(m_ids.folder, &m_folderText, 0);
    AddField(m_folderField);
    m_folderField->SubscribeCommit(this, &CReportDestSubEditor::OnFolderCommitted, m_ids.folder);
    // Text changes share the commit handler, so the folder is merged and checked during typing as
    // well.
    m_folderField->SubscribeTextChanged(this, &CReportDestSubEditor::OnFolderCommitted, m_ids.folder);
    m_copiesField = new CMMSpinButtonField<unsigned short>(m_ids.spin, m_ids.spinEdit, &m_dest->m_copies);
    m_copiesField->SetSpinRange(1, kMaxCopies);
    AddField(m_copiesField);
    m_typeField = new CMMComboBoxTypedField<uint16_t>(m_ids.fileType, &m_dest->m_fileType);
    const bool pdf = IsPdfLibraryPresent();
    for (const SFileTypeText& t : kFileTypeTexts) {
        if (!m_reportMode && t.type == ExportReportFile)
            continue;
        // Without the library, a destination already set to PDF matches none of the rows added.
        if (t.type == ExportPdf && !pdf)
            continue;
        m_typeField->AddItemWithData(CStr(t.textId), t.type, t.type == m_dest->m_fileType);
    }
    AddField(m_typeField);
    m_typeField->SubscribeSelChange(this, &CReportDestSubEditor::OnTypeSelected, m_ids.fileType);
    m_printLabel = new CMMStaticField(m_ids.printLabel);
    m_fileLabel = new CMMStaticField(m_ids.fileLabel);
    AddField(m_printLabel);
    AddField(m_fileLabel);
    // Both calls use the fields made above, so they come last. m_check and m_nameField are still
    // null here, which the called methods allow for.
    OnFileTypeChanged();
    ApplyEnableStates();
}

CReportDestSubEditor* CreateReportDestSubEditor(CReportDest* dest, CMMBaseView* view)
{
    return new CReportDestSubEditor(view, dest, true);
}

// The output and export checks bind different flags but share m_check, the one check box that
// ApplyEnableStates consults.
void CReportDestSubEditor::AddCheck(uint32_t id, int16_t* flag)
{
    m_check = new CMMCheckField(id, flag);
    AddField(m_check);
    m_check->SubscribeClick(this, &CReportDestSubEditor::OnStateClicked, id);
}

void CReportDestSubEditor::AddOutputCheck()
{
    AddCheck(OutputCheckId, &m_dest->m_output);
    Update();
}

void CReportDestSubEditor::AddFileNameField(bool nameDisabled)
{
    m_nameDisabled = nameDisabled;
    m_nameText = m_dest->GetFileSpec().GetName();
    // A name with "*" is a pattern and not a name the user typed, so the field starts blank.
    if (nameDisabled || m_nameText.FindChar(u'*') >= 0)
        m_nameText.Empty();
    m_nameField = new CMMTextEditField(FileNameId, &m_nameText, 0);
    AddField(m_nameField);
    if (!nameDisabled)
        m_nameField->SubscribeCommit(this, &CReportDestSubEditor::OnNameCommitted, FileNameId);
    ApplyEnableStates();
}

// The folder text is taken again from the destination, so text that was never merged, for instance
// while the kind was not DestFile, is dropped. The name text is not refreshed.
void CReportDestSubEditor::Update()
{
    if (m_check)
        m_check->UpdateControl();
    m_folderText = m_dest->GetFileSpec().GetFolderPath();
    m_folderField->UpdateControl();
    ApplyEnableStates();
}

void CReportDestSubEditor::EnableAll() { m_kindField->Enable(true); }

void CReportDestSubEditor::ApplyEnableStates()
{
    // No check box counts as checked; a disabled one counts as unchecked. Until the box has a
    // window, as during construction, the bound flag stands in for its state. With a flag of 0,
    // the radio group and the dependent fields are all disabled.
    const bool checked = !m_check || (m_check->IsEnabled() && (m_check->GetWnd() ? m_check->IsChecked()
                                                                                 : m_check->Binder()->Get() != 0));
    // Without a check box the radio group keeps the state it has.
    if (m_check)
        m_kindField->Enable(checked);
    const bool print = checked && m_dest->m_kind == DestPrinter;
    const bool file = checked && m_dest->m_kind == DestFile;
    m_printLabel->Enable(print);
    m_copiesField->Enable(print);
    m_folderField->Enable(file);
    m_fileLabel->Enable(file);
    m_typeField->Enable(file);
    if (m_nameField)
        m_nameField->Enable(file && !m_nameDisabled);
}

int CReportDestSubEditor::OnStateClicked(zEvent*)
{
    // The commits come first because ApplyEnableStates reads m_kind, which would otherwise still
    // hold the previous choice.
    m_kindField->CommitChange();
    if (m_check)
        m_check->CommitChange();
    ApplyEnableStates();
    return 0;
}

int CReportDestSubEditor::OnFolderCommitted(zEvent*)
{
    // The folder must be committed here, since OnPathChanged reads m_folderText as it is; the name
    // field it commits itself.
    m_folderField->CommitChange();
    OnPathChanged();
    return 0;
}

int CReportDestSubEditor::OnNameCommitted(zEvent*)
{
    OnPathChanged();
    return 0;
}

int CReportDestSubEditor::OnTypeSelected(zEvent*)
{
    OnFileTypeChanged();
    return 0;
}

// Merges both texts into a copy of the file spec, then stores it. Nothing is merged unless the
// kind is DestFile. The copy is stored even if the check fails: the error on the name field
// records that, and the dialogs' CanClose asks HasErrors. Without a name field no check is made.
void CReportDestSubEditor::OnPathChanged()
{
    if (m_dest->m_kind != DestFile)
        return;
    CFileSpec copy = m_dest->GetFileSpec();
    copy.SetFolder(m_folderText);
    // Read back so that the field shows the folder as the spec holds it.
    m_folderText = copy.GetFolderPath();
    if (m_folderField->GetWnd())
        m_folderField->UpdateControl();
    if (m_nameField) {
        if (m_nameField->GetWnd())
            m_nameField->CommitChange();
        CStr text = m_nameText;
        const CStr extension = copy.GetExtension();
        // Four characters are compared, without regard to case, so an extension given as ".xls"
        // turns "day.XLS" into "day". The spec keeps its extension separately.
        if (text.GetLength() >= 4 && !extension.IsEmpty() && text.Right(4).CompareNoCase(extension) == 0)
            text = text.Left(text.GetLength() - 4);
        // Keeps what follows the last slash: "out/day" has 7 characters with the slash at 3, so
        // the last 3 remain.
        const int slash = text.ReverseFindChar(u'/', 0);
        if (slash >= 0)
            text = text.Right(text.GetLength() - slash - 1);
        if (!m_nameDisabled)
            copy.SetName(text);
        // A disabled name field stays blank while the spec keeps its own name.
        m_nameText = m_nameDisabled ? CStr() : copy.GetName();
        if (m_nameField->GetWnd())
            m_nameField->UpdateControl();
        const CStr& folder = copy.GetFolderPath();
        // The search starts at index 1, so a "*" in first place does not count as an error.
        const bool starInFolder = folder.GetLength() > 1 && folder.FindChar(u'*', 1) >= 0;
        // Wildcards are accepted only with a disabled name, where the "*" is filled in from each
        // sample file.
        const bool valid = copy.FolderExists() && (m_nameDisabled || !copy.HasWildcards()) && !starInFolder;
        if (valid)
            m_nameField->SetError(true, 0, false);
        else
            m_nameField->SetError(false, 4, true);
    }
    m_dest->SetFileSpec(copy);
}

void CReportDestSubEditor::OnFileTypeChanged()
{
    const CStr pattern = CReportDest::FileTypePattern(m_dest->m_fileType);
    // The extension is set directly in the destination, so it follows the type even for a kind
    // where OnPathChanged returns at once.
    if (!pattern.IsEmpty())
        m_dest->GetFileSpec().SetExtension(pattern);
    OnPathChanged();
}

// --- CExportDestSubEditor ------------------------------------------------------------

CExportDestSubEditor::CExportDestSubEditor(CMMBaseView* view, CReportDest* dest)
    : CReportDestSubEditor(view, dest, false)
{
    m_choiceField = new CMMComboBoxTypedField<int16_t>(ExportChoiceId, &dest->m_exportChoice);
    AddField(m_choiceField);
}

void CExportDestSubEditor::AddExportCheck()
{
    AddCheck(ExportCheckId, &m_dest->m_export);
    Update();
    // ApplyEnableStates does not cover the choice field, so it is set here from the flag.
    m_choiceField->Enable(m_dest->m_export != 0);
}

// --- dialogs -------------------------------------------------------------------------

CReportDestDlg::CReportDestDlg(plat::Window* parent, CReportDest* dest, CReportDest* exportDest)
    : CMMFormDialog(parent, 1253), m_dest(dest), m_exportDest(exportDest), m_keptDest(*dest),
      m_keptExport(*exportDest)
{
    // The kept copies were made in the initializer list, before the editors could adjust the
    // destinations, so Cancel undoes those adjustments too.
    m_first = new CReportDestSubEditor(this, dest, true);
    m_first->AddOutputCheck();
    m_second = exportDest->CreateSubEditor(this);
    m_second->AddExportCheck();
}

// Template and fields go together: the output check or the name field, not both, so nameDisabled
// has an effect only without the check. m_second and m_exportDest stay null, which the other
// methods test for.
CReportDestDlg::CReportDestDlg(plat::Window* parent, CReportDest* dest, bool withOutputCheck, bool nameDisabled)
    : CMMFormDialog(parent, withOutputCheck ? 1262 : 1264), m_dest(dest), m_keptDest(*dest),
      m_withOutputCheck(withOutputCheck), m_nameDisabled(nameDisabled)
{
    m_first = new CReportDestSubEditor(this, dest, true);
    if (withOutputCheck)
        m_first->AddOutputCheck();
    else
        m_first->AddFileNameField(nameDisabled);
}

bool CReportDestDlg::OnInitDialog()
{
    const bool answer = CMMFormDialog::OnInitDialog();
    if (GetOkField())
        GetOkField()->Enable(true);
    // The constructor set the enable states from the bound flags; this second pass, after the base
    // initialisation, can use the live check box.
    m_first->Update();
    if (m_second)
        m_second->Update();
    return answer;
}

bool CReportDestDlg::CanClose() { return !HasErrors(); }

// The fields have been writing into the destinations all along, so cancelling means copying the
// old values back. Assign works in place, which keeps the fields' pointers valid.
bool CReportDestDlg::CanCancel()
{
    m_dest->Assign(m_keptDest);
    if (m_exportDest)
        m_exportDest->Assign(m_keptExport);
    return true;
}

// Null for the dialog with one destination, so callers must test the result.
CMMComboBoxTypedField<int16_t>* CReportDestDlg::GetExportChoiceField() const
{
    return m_second ? m_second->GetExportChoiceField() : nullptr;
}

CExportDestDlg::CExportDestDlg(plat::Window* parent, CReportDest* dest, bool nameDisabled)
    : CMMFormDialog(parent, 1266), m_dest(dest), m_kept(*dest), m_nameDisabled(nameDisabled)
{
    // This editor gets no check box, so the kind alone decides which fields are enabled.
    m_editor = dest->CreateSubEditor(this);
    m_editor->AddFileNameField(nameDisabled);
}

bool CExportDestDlg::OnInitDialog()
{
    const bool answer = CMMFormDialog::OnInitDialog();
    if (GetOkField())
        GetOkField()->Enable(true);
    m_editor->Update();
    return answer;
}

bool CExportDestDlg::CanClose() { return !HasErrors(); }

bool CExportDestDlg::CanCancel()
{
    m_dest->Assign(m_kept);
    return true;
}

CMMComboBoxTypedField<int16_t>* CExportDestDlg::GetExportChoiceField() const
{
    return m_editor->GetExportChoiceField();
}
