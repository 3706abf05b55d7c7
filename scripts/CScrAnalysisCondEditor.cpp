#include "scripts/CScrAnalysisCondEditor.h"

#include "files/CFileManager.h"
#include "files/CFileSelector.h"
#include "files/CFileSubsystem.h"
#include "files/FileSelectorSettings.h"
#include "files/CComboAddBrowseCtrl.h"
#include "forms/CContainer.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMEditField.h"
#include "foundation/CUserMessage.h"
#include "scripts/CScrAnalysisCond.h"
#include "scripts/CScrAnlScriptSubedit.h"
#include "scripts/CScrSample.h"

namespace NScrCondEditor {
constexpr int ServiceFolderKind = 3;
constexpr int ConditionsSelectorKind = 4;
constexpr int ConditionsSaveSelectorKind = 16;
constexpr int32_t ConditionsFileType = 16;
constexpr int32_t ScriptSampleFileType = 15;
constexpr int ReadMode = 3;

ScrEditorFileDialog& Runner()
{
    static ScrEditorFileDialog runner;
    return runner;
}

CStr ServiceFolder()
{
    return CFileSubsystem::GetDirectoryInfo(ServiceFolderKind).GetBrowseFolder();
}

CStr InFolder(const CStr& folder, const CStr& name)
{
    if (folder.IsEmpty())
        return name;
    const char16_t last = folder.Text().back();
    return last == u'/' || last == u'\\' ? folder + name : folder + CStr(u"/") + name;
}

// Reports that a file could not be read for the subset: the file manager's
// last error, else the subset's own.
void ReportReadFailure(const CCoordSubset& subset, const CFileSpec& file)
{
    int code = 0;
    if (CFileManager* manager = CFileManager::GetApp())
        code = manager->GetLastError();
    if (code == 0)
        code = subset.GetFileError();
    CUserMessage().FileErrorForSpec(code, file);
}

// The conditions read from another file, all or nothing: a read that fails
// half-way puts the name and the step list back.
bool ReadConditionsFrom(CScrAnalysisCond& conditions, const CFileSpec& file)
{
    CScrAnlScript& steps = conditions.GetStepList();
    conditions.PushSnapshot();
    steps.PushSnapshot();
    const bool ok = conditions.ReadFrom(file, ReadMode);
    if (!ok) {
        steps.RestoreSnapshot();
        conditions.RestoreSnapshot();
    }
    steps.DropSnapshot();
    conditions.DropSnapshot();
    if (!ok)
        ReportReadFailure(conditions, file);
    return ok;
}
} // namespace NScrCondEditor

void SetScrEditorFileDialog(ScrEditorFileDialog runner) { NScrCondEditor::Runner() = std::move(runner); }

bool RunScrEditorFileDialog(CFileSelector& selector, plat::Window* parent, CFileSpec& chosen)
{
    if (!NScrCondEditor::Runner() || !NScrCondEditor::Runner()(selector, parent))
        return false;
    const CStr& first = selector.GetFirstSelectedFile();
    if (first.IsEmpty())
        return false;
    chosen = CFileSpec(first);
    return true;
}

bool AskScrDocumentStatus(CMMIEditor& editor, uint16_t& status)
{
    Hub* hub = editor.Binding().GetHub();
    if (!hub)
        return false;
    CodeRequest request(0, CBaseRequest::CodeStatusQuery);
    if (hub->Ask(&editor.Binding(), editor.GetHubKey(), &request) != 1)
        return false;
    status = request.m_value;
    return true;
}

// --- CScrAnalysisCondEditor ----------------------------------------------------------

CScrAnalysisCondEditor::CScrAnalysisCondEditor(int templateId, CScrAnalysisCond* conditions, CContainer* container)
    : CMMIEditor(templateId, container, conditions, conditions ? conditions->GetHub() : nullptr,
                 conditions ? conditions->GetRoot()->GetFileSpec() : CFileSpec()),
      m_conditions(conditions)
{
    uint16_t status = 0;
    const bool answered = AskScrDocumentStatus(*this, status);
    // The steps of a sample change only while it holds no data. Conditions
    // that are a file of their own hold no data: nobody answers for them,
    // and their steps may always change.
    const bool ownFile = m_conditions && !m_conditions->GetParent();
    m_stepsMayChange = ownFile || (answered && status == NScrEditorLocks::NoDataStatus);

    if (m_conditions) {
        m_name = new CMMTextEditField(NameId, &m_conditions->NameText(), NameLimit);
        AddField(m_name);
        AddLockableField(m_name, NScrEditorLocks::NameMask);
    }
    m_import = new CMMButtonField(ImportId);
    AddField(m_import);
    AddLockableField(m_import, NScrEditorLocks::ImportMask);
    m_import->SubscribeClick(this, &CScrAnalysisCondEditor::OnImport, ImportId);
    m_saveAs = new CMMButtonField(SaveAsId);
    AddField(m_saveAs);
    m_saveAs->SubscribeClick(this, &CScrAnalysisCondEditor::OnSaveAs, SaveAsId);
    if (plat::Window* window = GetWnd()) {
        if (window->GetDlgItem(plat::IDOK)) {
            auto* ok = new CMMButtonField(plat::IDOK);
            AddField(ok);
            ok->SubscribeClick(this, &CScrAnalysisCondEditor::OnOkButton, plat::IDOK);
        }
        if (window->GetDlgItem(plat::IDCANCEL)) {
            auto* cancel = new CMMButtonField(plat::IDCANCEL);
            AddField(cancel);
            cancel->SubscribeClick(this, &CScrAnalysisCondEditor::OnCancelButton, plat::IDCANCEL);
        }
    }
    AttachFields();
    if (m_conditions)
        m_steps = m_conditions->GetStepList().CreateEditor(this, m_stepsMayChange);
    if (answered)
        ApplyLockMask(status, false);
    UpdateAllFields();
}

CScrAnalysisCondEditor::~CScrAnalysisCondEditor() = default;

bool CScrAnalysisCondEditor::ImportFrom(const CFileSpec& file)
{
    if (!m_conditions || !NScrCondEditor::ReadConditionsFrom(*m_conditions, file))
        return false;
    if (m_steps) {
        m_steps->GetList()->Fill();
        m_steps->UpdateButtons();
    }
    UpdateAllFields();
    SetModified(true);
    return true;
}

bool CScrAnalysisCondEditor::SaveAsFile(const CFileSpec& file)
{
    if (m_conditions && m_conditions->WriteTo(file))
        return true;
    CUserMessage().ErrorById(SaveFailedId);
    SetModified(true);
    return false;
}

int CScrAnalysisCondEditor::OnImport(zEvent*)
{
    if (!m_conditions)
        return 1;
    const uint32_t family = m_conditions->GetFamily();
    const CStr pattern = CScrSample::ConditionsPattern(family);
    FileSelectorSettings settings = GetFileSelectorSettings(NScrCondEditor::ConditionsSelectorKind);
    settings.LoadTitle(ImportTitleId);
    settings.LoadOkButtonLabel(ChooseLabelId);
    settings.SetFileMask(pattern);
    settings.SetInitialPath(NScrCondEditor::InFolder(NScrCondEditor::ServiceFolder(), pattern));
    settings.SetMultiSelect(false);
    settings.SetMustExist(true);
    CFileSelector selector(settings);
    selector.AddFileType(NScrCondEditor::ConditionsFileType);
    selector.AddFileType(NScrCondEditor::ScriptSampleFileType);
    CFileSpec chosen;
    if (RunScrEditorFileDialog(selector, GetWnd(), chosen))
        ImportFrom(chosen);
    return 1;
}

int CScrAnalysisCondEditor::OnOkButton(zEvent*)
{
    if (m_container)
        m_container->Save(0);
    return 1;
}

int CScrAnalysisCondEditor::OnCancelButton(zEvent*)
{
    if (m_container)
        m_container->Close(false);
    return 1;
}

int CScrAnalysisCondEditor::OnSaveAs(zEvent*)
{
    if (!m_conditions)
        return 1;
    const CStr pattern = CScrSample::ConditionsPattern(m_conditions->GetFamily());
    FileSelectorSettings settings = GetFileSelectorSettings(NScrCondEditor::ConditionsSaveSelectorKind);
    settings.LoadTitle(SaveAsTitleId);
    settings.LoadOkButtonLabel(SaveLabelId);
    settings.SetFileMask(pattern);
    settings.SetInitialPath(NScrCondEditor::InFolder(NScrCondEditor::ServiceFolder(), pattern));
    settings.SetMultiSelect(false);
    settings.SetMustExist(false);
    CFileSelector selector(settings);
    CFileSpec chosen;
    if (RunScrEditorFileDialog(selector, GetWnd(), chosen))
        SaveAsFile(chosen);
    return 1;
}

// --- CScrAnalysisCondNoviceSubEditor -------------------------------------------------

CScrAnalysisCondNoviceSubEditor::CScrAnalysisCondNoviceSubEditor(CMMBaseView* view, CScrAnalysisCond* conditions)
    : CSubEditor(view), m_conditions(conditions)
{
    if (!m_conditions || !view)
        return;
    const SDirectoryInfo folder = CFileSubsystem::GetDirectoryInfo(NScrCondEditor::ServiceFolderKind);
    m_combo = new CFileSelectComboField(FileComboId, &folder, &m_conditions->NameText(),
                                        CScrSample::ConditionsPattern(m_conditions->GetFamily()), true,
                                        m_conditions->GetFileLabel());
    AddField(m_combo);
    view->AddLockableField(m_combo, NScrEditorLocks::NameMask);
    m_steps = m_conditions->GetStepList().CreateEditor(view, false);
    view->AttachFields();
    m_combo->SubscribeSelChange(this, &CScrAnalysisCondNoviceSubEditor::OnFileChosen, FileComboId);
    m_combo->Refresh();
}

CScrAnalysisCondNoviceSubEditor::~CScrAnalysisCondNoviceSubEditor() = default;

bool CScrAnalysisCondNoviceSubEditor::LoadFrom(const CFileSpec& file)
{
    if (!m_conditions || !NScrCondEditor::ReadConditionsFrom(*m_conditions, file))
        return false;
    m_view->UpdateAllFields();
    m_view->SetModified(true);
    return true;
}

void CScrAnalysisCondNoviceSubEditor::Update()
{
    if (m_steps && m_steps->GetList()) {
        m_steps->GetList()->Fill();
        m_steps->UpdateButtons();
    }
}

int CScrAnalysisCondNoviceSubEditor::OnFileChosen(zEvent*)
{
    CFileSpec chosen;
    if (m_combo && m_combo->GetFile(chosen) && !chosen.IsEmpty())
        LoadFrom(chosen);
    return 1;
}

// --- the conditions' editor ------------------------------------------------------------

uint16_t CScrAnalysisCond::Edit(void* container)
{
    if (!MeasureDialogTemplate(EditorTemplateId).ok)
        return 0;
    new CScrAnalysisCondEditor(EditorTemplateId, this, static_cast<CContainer*>(container)); // the container owns it
    return 1;
}

CScrAnalysisCondNoviceSubEditor* CScrAnalysisCond::MakeNoviceSubEditor(CMMBaseView* view)
{
    return new CScrAnalysisCondNoviceSubEditor(view, this); // the view owns it
}
