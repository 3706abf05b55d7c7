/*
 * Collects contact details, a description and a list of sample files, and writes them with the
 * unit's own files into an archive. m_files is the real list and the list box only mirrors it: the
 * add and remove actions change m_files and then call Refill, which rebuilds the lines and updates
 * the buttons. The two free functions at the end run the dialog, one on details already in memory
 * and one on details kept in a file.
 */
#include "app/CProblemDiagnosticDlg.h"

#include <ctime>

#include "files/CFileSelector.h"
#include "files/CFileSubsystem.h"
#include "forms/CEventServer.h"
#include "forms/CMMEditField.h"
#include "forms/CMMListBoxBase.h"
#include "foundation/CLogger.h"
#include "foundation/CUserMessage.h"

namespace problem_diagnostic_dlg {
constexpr int kTextAddTitle = 1613, kTextSampleFiles = 1330;
constexpr int kSamplesDirectoryKind = 1, kPackagesDirectoryKind = 17, kZipFileType = 34;
} // namespace problem_diagnostic_dlg

CProblemDiagnosticDlg::CProblemDiagnosticDlg(CProblemDiagnosticData& data, const SProblemDiagnosticUnit& unit,
                                             plat::Window* parent)
    : CMMFormDialog(parent ? parent : CLogger::MainWindow(), TemplateId), m_data(data), m_unit(unit)
{
    // The edit fields are given pointers into m_data, which the dialog holds by reference, so the
    // caller's data must outlive the dialog.
    for (int i = 0; i < 5; ++i)
        AddField(new CMMTextEditField(uint32_t(CProblemDiagnosticData::FieldControls[i]), &m_data.m_fields[size_t(i)],
                                      0));
    AddField(new CMMTextEditField(ControlDescription, &m_description, 0));
    m_list = new CMMListBoxField(ControlList);
    AddField(m_list);
    m_list->Subscribe(EventSelChange, this, [this](zEvent*) { UpdateButtons(); return 0; }, ControlList);
    for (int id : {int(ControlAdd), int(ControlRemove), int(ControlRemoveAll), int(ControlWrite)}) {
        auto* button = new CMMButtonField(uint32_t(id));
        AddField(button);
        // The id is captured by value because the loop variable is gone by the time a click
        // arrives.
        button->Subscribe(EventClick, this, [this, id](zEvent*) {
            if (id == ControlAdd)
                AddFiles();
            else if (id == ControlRemove)
                RemoveSelected();
            else if (id == ControlRemoveAll)
                RemoveAll();
            else
                WritePackage();
            return 1;
        }, uint32_t(id));
    }
}

bool CProblemDiagnosticDlg::AttachFields()
{
    const bool ok = CMMFormDialog::AttachFields();
    // The list is filled only after the base class has attached the fields. No line is selected at
    // first, so both remove buttons start disabled.
    Refill(-1);
    return ok;
}

int CProblemDiagnosticDlg::SelectedLine() const
{
    // The list box can be asked for its selection only once its window exists; before that the
    // answer is -1.
    return m_list->IsCreated() ? m_list->plat::ListBox::GetCurSel() : -1;
}

void CProblemDiagnosticDlg::SelectLine(int line)
{
    m_list->plat::ListBox::SetCurSel(line);
    UpdateButtons();
}

void CProblemDiagnosticDlg::Refill(int selectLine)
{
    m_list->ResetContent();
    for (const CFileSpec& f : m_files)
        m_list->AddString(f.GetFullPath());
    m_list->AddString(CStr());
    if (m_list->IsCreated())
        m_list->plat::ListBox::SetCurSel(selectLine);
    UpdateButtons();
}

void CProblemDiagnosticDlg::UpdateButtons()
{
    const int line = SelectedLine();
    // The trailing empty line and a selection of -1 both count as not on a file. Remove and Remove
    // All follow this same test.
    const bool onFile = line >= 0 && size_t(line) < m_files.size();
    for (int id : {int(ControlRemove), int(ControlRemoveAll)})
        if (CMMField* f = FindField(uint32_t(id)))
            f->Enable(onFile);
}

void CProblemDiagnosticDlg::AddFiles()
{
    namespace p = problem_diagnostic_dlg;
    FileSelectorSettings settings = GetFileSelectorSettings(3);
    settings.title = CStr(p::kTextAddTitle);
    settings.showExtraColumn1 = settings.showExtraColumn2 = 1;
    CFileSpec initial;
    initial.SetFolder(CFileSubsystem::GetDirectoryInfo(p::kSamplesDirectoryKind).GetBrowseFolder());
    // The pattern stands in the place of a file name, so the selector opens in the samples folder
    // with *.SMP as its initial name.
    initial.SetFileName(CStr(u"*.SMP"));
    CFileSelector selector(settings, initial.GetFullPath(), nullptr, 0, CStr(), this);
    selector.AddCombinedType(CStr(p::kTextSampleFiles));
    selector.AddAllFilesType();
    // Cancelling leaves the list and its selection as they were.
    if (!selector.Run())
        return;
    std::vector<CFileSpec> chosen;
    for (const CStr& path : selector.SelectedFiles())
        chosen.push_back(CFileSpec(path));
    // The line may be -1 or the index of the trailing empty line, so InsertChosenFiles has to
    // accept values that are no index of m_files.
    const int line = SelectedLine();
    NProblemDiagnostic::InsertChosenFiles(m_files, line, chosen);
    Refill(line);
}

void CProblemDiagnosticDlg::RemoveSelected()
{
    const int line = SelectedLine();
    // Checked here as well as through the button state, since this method is public and the erase
    // needs a valid index.
    if (line < 0 || size_t(line) >= m_files.size())
        return;
    m_files.erase(m_files.begin() + line);
    // Keeping the same line number selects the file that moved up. After the last file is removed,
    // the number falls on the empty line and the buttons are disabled.
    Refill(line);
}

void CProblemDiagnosticDlg::RemoveAll()
{
    if (m_files.empty())
        return;
    m_files.clear();
    // Only the empty line is left, and it becomes the selected one.
    Refill(0);
}

CStr CProblemDiagnosticDlg::ProposedName() const
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0, so tm_year 124 becomes 2024 and tm_mon 0
    // becomes 1.
    return NProblemDiagnostic::ProposedArchiveName(m_unit.serial, local.tm_year + 1900, local.tm_mon + 1,
                                                   local.tm_mday);
}

bool CProblemDiagnosticDlg::WritePackage()
{
    namespace p = problem_diagnostic_dlg;
    CFileSpec proposed;
    proposed.SetFolder(CFileSubsystem::GetDirectoryInfo(p::kPackagesDirectoryKind).GetBrowseFolder());
    proposed.SetFileName(CStr(ProposedName().Text() + u".zip"));
    CFileSelector selector(GetFileSelectorSettings(16), proposed.GetFullPath(), nullptr, 0, CStr(), this);
    selector.AddFileType(p::kZipFileType);
    if (!selector.Run() || selector.GetFirstSelectedFile().IsEmpty())
        return false;
    // Works on a copy, so m_unit.files stays as it was given and a second package starts from the
    // same unit files.
    SProblemPackage package = m_unit.files;
    package.fields = m_data.m_fields;
    package.description = m_description;
    package.chosenFiles = m_files;
    return NProblemDiagnostic::WritePackage(selector.GetFirstSelectedFile(), package);
}

int RunProblemDiagnosticDlg(CProblemDiagnosticData& data, const SProblemDiagnosticUnit& unit)
{
    // No parent is passed, so the dialog belongs to the main window.
    CProblemDiagnosticDlg dialog(data, unit);
    return dialog.RunModal() ? 1 : 0;
}

int EditProblemDiagnosticFile(Hub* hub, const CFileSpec& dataFile, const SProblemDiagnosticUnit& unit)
{
    CProblemDiagnosticData data(hub, dataFile);
    if (RunProblemDiagnosticDlg(data, unit) != 1)
        return 0;
    // The count has to be taken before the write, so that WriteFailed can compare it with errors
    // reported during the write.
    const uint64_t errorsBefore = CUserMessage::ErrorsReported();
    if (data.WriteTo(CFileSpec()))
        return 1;
    CUserMessage().WriteFailed(dataFile.GetFullPath(), data.GetFileError(), errorsBefore);
    // A failed write gives the same 0 as a Cancel, but only after the message has been raised.
    return 0;
}
