#include "scripts/CScrSimpleSampleEditor.h"

#include <vector>

#include "files/CFileManager.h"
#include "files/CFileSelector.h"
#include "files/CFileSubsystem.h"
#include "files/FileSelectorSettings.h"
#include "forms/CContainer.h"
#include "forms/CMMButtonField.h"
#include "foundation/CUserMessage.h"
#include "scripts/CScrAnalysisCond.h"
#include "scripts/CScrAnalysisCondEditor.h"
#include "scripts/CScrSample.h"
#include "scripts/CScrReportOpt.h"
#include "scripts/CScrSampleInfo.h"

namespace NScrSimpleEditor {
constexpr int ServiceFolderKind = 3;
constexpr int SampleSelectorKind = 3;
constexpr int SampleSaveSelectorKind = 15;

struct SMakers {
    CScrSimpleSampleEditor::PartSubEditorMaker informationSub;
    CScrSimpleSampleEditor::PartSubEditorMaker reportOptionsSub;
    CScrSimpleSampleEditor::PartPageMaker informationPage;
    CScrSimpleSampleEditor::PartPageMaker reportOptionsPage;
};

SMakers& Makers()
{
    static SMakers makers;
    return makers;
}

CStr SampleDialogPath(uint32_t family)
{
    const CStr folder = CFileSubsystem::GetDirectoryInfo(ServiceFolderKind).GetBrowseFolder();
    const CStr pattern = CScrSample::SamplePattern(family);
    if (folder.IsEmpty())
        return pattern;
    const char16_t last = folder.Text().back();
    return last == u'/' || last == u'\\' ? folder + pattern : folder + CStr(u"/") + pattern;
}

// The parts of a sample that importing settings rewrites.
std::vector<CDataContainer*> SettingsParts(CScrSample& sample)
{
    std::vector<CDataContainer*> parts;
    if (sample.GetScriptInformation())
        parts.push_back(sample.GetScriptInformation());
    if (CScrAnalysisCond* conditions = sample.GetConditions()) {
        parts.push_back(conditions);
        parts.push_back(&conditions->GetStepList());
    }
    if (sample.GetReportOptions())
        parts.push_back(sample.GetReportOptions());
    return parts;
}
} // namespace NScrSimpleEditor

void CScrSimpleSampleEditor::SetInformationSubEditorMaker(PartSubEditorMaker maker)
{
    NScrSimpleEditor::Makers().informationSub = std::move(maker);
}

void CScrSimpleSampleEditor::SetReportOptionsSubEditorMaker(PartSubEditorMaker maker)
{
    NScrSimpleEditor::Makers().reportOptionsSub = std::move(maker);
}

void CScrSimpleSampleEditor::SetInformationPageMaker(PartPageMaker maker)
{
    NScrSimpleEditor::Makers().informationPage = std::move(maker);
}

void CScrSimpleSampleEditor::SetReportOptionsPageMaker(PartPageMaker maker)
{
    NScrSimpleEditor::Makers().reportOptionsPage = std::move(maker);
}

bool CScrSimpleSampleEditor::MakeInformationPage(CContainer& container, CScrSample& sample)
{
    const auto& make = NScrSimpleEditor::Makers().informationPage;
    return make && make(container, sample);
}

bool CScrSimpleSampleEditor::MakeReportOptionsPage(CContainer& container, CScrSample& sample)
{
    const auto& make = NScrSimpleEditor::Makers().reportOptionsPage;
    return make && make(container, sample);
}

CScrSimpleSampleEditor::CScrSimpleSampleEditor(int templateId, CScrSample* sample, CContainer* container)
    : CMMIEditor(templateId, container, sample, sample ? sample->GetHub() : nullptr,
                 sample ? sample->GetFileSpec() : CFileSpec()),
      m_sample(sample)
{
    if (m_sample) {
        const NScrSimpleEditor::SMakers& makers = NScrSimpleEditor::Makers();
        if (makers.informationSub)
            makers.informationSub(*this, *m_sample);
        if (CScrAnalysisCond* conditions = m_sample->GetConditions())
            m_conditions = conditions->MakeNoviceSubEditor(this);
        if (makers.reportOptionsSub)
            makers.reportOptionsSub(*this, *m_sample);
    }
    m_import = new CMMButtonField(ImportId);
    AddField(m_import);
    AddLockableField(m_import, NScrEditorLocks::ImportMask);
    m_saveAs = new CMMButtonField(SaveAsId);
    AddField(m_saveAs);
    if (plat::Window* window = GetWnd()) {
        if (window->GetDlgItem(plat::IDOK)) {
            auto* ok = new CMMButtonField(plat::IDOK);
            AddField(ok);
            ok->SubscribeClick(this, &CScrSimpleSampleEditor::OnOkButton, plat::IDOK);
        }
        if (window->GetDlgItem(plat::IDCANCEL)) {
            auto* cancel = new CMMButtonField(plat::IDCANCEL);
            AddField(cancel);
            cancel->SubscribeClick(this, &CScrSimpleSampleEditor::OnCancelButton, plat::IDCANCEL);
        }
    }
    AttachFields();
    m_import->SubscribeClick(this, &CScrSimpleSampleEditor::OnImport, ImportId);
    m_saveAs->SubscribeClick(this, &CScrSimpleSampleEditor::OnSaveAs, SaveAsId);
    uint16_t status = 0;
    if (AskScrDocumentStatus(*this, status))
        ApplyLockMask(status, false);
    UpdateAllFields();
}

CScrSimpleSampleEditor::~CScrSimpleSampleEditor() = default;

bool CScrSimpleSampleEditor::ImportFrom(const CFileSpec& file)
{
    if (!m_sample)
        return false;
    // The copy reads the parts one after another: one that fails puts
    // back those read before it.
    const std::vector<CDataContainer*> parts = NScrSimpleEditor::SettingsParts(*m_sample);
    for (CDataContainer* part : parts)
        part->PushSnapshot();
    const bool ok = m_sample->CopySettingsFrom(file, 0) != 0;
    for (CDataContainer* part : parts) {
        if (!ok)
            part->RestoreSnapshot();
        part->DropSnapshot();
    }
    if (!ok) {
        int code = 0;
        if (CFileManager* manager = CFileManager::GetApp())
            code = manager->GetLastError();
        if (code == 0)
            code = m_sample->GetFileError();
        CUserMessage().FileErrorForSpec(code, file);
        UpdateAllFields();
        return false;
    }
    UpdateAllFields();
    SetModified(true);
    return true;
}

bool CScrSimpleSampleEditor::SaveAsFile(const CFileSpec& file)
{
    if (m_sample && m_sample->WriteTo(file))
        return true;
    CUserMessage().ErrorById(SaveFailedId);
    SetModified(true);
    return false;
}

int CScrSimpleSampleEditor::OnImport(zEvent*)
{
    if (!m_sample)
        return 1;
    FileSelectorSettings settings = GetFileSelectorSettings(NScrSimpleEditor::SampleSelectorKind);
    settings.LoadTitle(ImportTitleId);
    settings.LoadOkButtonLabel(ChooseLabelId);
    settings.SetFileMask(CScrSample::SamplePattern(m_sample->GetFamily()));
    settings.SetInitialPath(NScrSimpleEditor::SampleDialogPath(m_sample->GetFamily()));
    settings.SetMultiSelect(false);
    settings.SetMustExist(true);
    CFileSelector selector(settings);
    CFileSpec chosen;
    if (RunScrEditorFileDialog(selector, GetWnd(), chosen))
        ImportFrom(chosen);
    return 1;
}

int CScrSimpleSampleEditor::OnOkButton(zEvent*)
{
    if (m_container)
        m_container->Save(0);
    return 1;
}

int CScrSimpleSampleEditor::OnCancelButton(zEvent*)
{
    if (m_container)
        m_container->Close(false);
    return 1;
}

int CScrSimpleSampleEditor::OnSaveAs(zEvent*)
{
    if (!m_sample)
        return 1;
    FileSelectorSettings settings = GetFileSelectorSettings(NScrSimpleEditor::SampleSaveSelectorKind);
    settings.LoadTitle(SaveAsTitleId);
    settings.LoadOkButtonLabel(SaveLabelId);
    settings.SetFileMask(CScrSample::SamplePattern(m_sample->GetFamily()));
    settings.SetInitialPath(NScrSimpleEditor::SampleDialogPath(m_sample->GetFamily()));
    settings.SetMultiSelect(false);
    settings.SetMustExist(false);
    CFileSelector selector(settings);
    CFileSpec chosen;
    if (RunScrEditorFileDialog(selector, GetWnd(), chosen))
        SaveAsFile(chosen);
    return 1;
}

// --- the script sample's editors ---------------------------------------------------------

uint16_t CScrSample::OpenEditor(void* container)
{
    if (!MeasureDialogTemplate(CScrSimpleSampleEditor::TemplateId).ok)
        return 0;
    // The container owns its pages.
    new CScrSimpleSampleEditor(CScrSimpleSampleEditor::TemplateId, this, static_cast<CContainer*>(container));
    return 1;
}

uint16_t CScrSample::Edit(void* container)
{
    auto* frame = static_cast<CContainer*>(container);
    if (!frame)
        return 0;
    const bool information = CScrSimpleSampleEditor::MakeInformationPage(*frame, *this);
    const bool conditions = m_conditions && m_conditions->Edit(container) != 0;
    const bool reportOptions = CScrSimpleSampleEditor::MakeReportOptionsPage(*frame, *this);
    return information && conditions && reportOptions ? 1 : 0;
}
