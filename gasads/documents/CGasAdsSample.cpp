/*
 * Holds the parts of a gas-adsorption sample or method document together, from opening to report.
 * Construction makes the parts one after another on the document's file, links them and reads the
 * collected data again with the analysis inputs; FinishCreation has to follow it. Reading and
 * writing go through the parts in the same order, since the collected data depend on the
 * conditions read before them. Methods share this code and add an id template in front. Editors
 * are reached through functions installed from outside, and reports through an adapter that
 * borrows or owns a sample.
 */
#include "gasads/documents/CGasAdsSample.h"

#include "services/COptionKeyNotify.h"
#include "files/CFileManager.h"
#include "files/CFileSubsystem.h"
#include "files/CSubsetFile.h"
#include "forms/CContainer.h"
#include "forms/CMMBaseView.h"
#include "foundation/Format.h"
#include "foundation/NMeta.h"
#include "gasads/conditions/CDegasCond.h"
#include "gasads/conditions/CGasAdsAnalysisCond.h"
#include "gasads/reports/CGasAdsReportGen.h"
#include "gasads/reports/CGasAdsReportOpt.h"
#include "gasads/documents/CSampleTube.h"
#include "reports/CReportModel.h"
#include "reports/CReportTextData.h"
#include "reports/CReportTypeBase.h"
#include "reports/CReportTypeData.h"
#include "adsorptives/CAdsorptiveDataSubset.h"
#include "samples/CReportListBase.h"
#include "samples/CSampleLog.h"

namespace gasads_sample_cpp {
constexpr uint16_t kNoData = CSampleBase::StatusNoData;
constexpr uint16_t kComplete = CSampleBase::StatusComplete;
constexpr uint16_t kUnderAnalysis = CSampleBase::StatusUnderAnalysis;
// Despite the name this is the status of data entered by hand; AddToReport shows its data as it
// does for a finished run.
constexpr uint16_t kImported = CSampleBase::StatusEnteredByHand;
constexpr int kSettingsReadMode = 3;
constexpr int kSwitchReportPage = 14;
constexpr int kSwitchUserAccounts = 8;
// Headings of the settings report.
constexpr int kTextSettings = 1821, kTextTube = 6961, kTextDegas = 8323, kTextConditions = 1835,
              kTextAdsorptive = 3240, kTextReportOptions = 1898, kTextEnteredData = 1916,
              kTextCollectedData = 1917, kTextAuditTrail = 3711, kTextSampleLog = 3313;
// Report items under switch 14.
constexpr int kTextFirstItem = 5488, kTextSecondItem = 2966;

bool IsMethodFile(const CFileSpec& file) { return file.HasExtensionOf(CStr(u"*.MTH")); }

Hub* FileHub()
{
    CFileSubsystem* files = CFileSubsystem::Get();
    return files ? &files->GetFileManager() : CFileManager::GetApp();
}

CGasAdsSample* DefaultGasAdsSample()
{
    // Gives null when there is no subsystem or its default document is of another type;
    // WriteSampleSubsets then falls back to empty data.
    CFileSubsystem* files = CFileSubsystem::Get();
    return files ? dynamic_cast<CGasAdsSample*>(files->GetDefaultDocument(CGasAdsSample::SampleId)) : nullptr;
}

CGasAdsSample::FormOpener& TheFormOpener()
{
    // A local static exists from the first call on, whatever order the program's files are
    // initialised in. It stays empty until SetFormOpener fills it, so callers test it first.
    static CGasAdsSample::FormOpener opener;
    return opener;
}

CGasAdsSample::InformationEditor& TheInformationEditor()
{
    static CGasAdsSample::InformationEditor editor;
    return editor;
}

CStr DecimalText(unsigned value) { return CStr(wformat(u"%u") % value); }

// What the report run reads of a sample document; the document is the
// adapter's own (an overlay) or lent (the sample itself).
class SampleReportSource : public IGasAdsReportSample {
public:
    // sample has to point at the owned document when there is one. With a null owned, the caller
    // keeps the sample alive for as long as the source is used.
    SampleReportSource(CGasAdsSample* sample, std::unique_ptr<CGasAdsSample> owned)
        : m_sample(sample), m_owned(std::move(owned))
    {
    }
    CReportOptionsBase* GetReportOptions() override { return m_sample->GetReportOptions(); }
    int FillReportData(GAD& data) override
    {
        CGasAdsCollectedData* collected = m_sample->GetCollectedData();
        return collected ? collected->FillIsotherm(data) : 1;
    }
    CStr GetDataErrorText(int code) override
    {
        CGasAdsCollectedData* collected = m_sample->GetCollectedData();
        return collected ? collected->GetPressureCaption(code) : CStr();
    }
    CFileSpec GetFileSpec() const override { return m_sample->GetFileSpec(); }
    CSampleBase* GetDocument() override { return m_sample; }
    CGasAdsAnalysisCond* GetAnalysisConditions() override { return m_sample->GetAnalysisConditions(); }
    CSampleTube* GetSampleTube() override { return m_sample->GetSampleTube(); }

private:
    CGasAdsSample* m_sample;
    std::unique_ptr<CGasAdsSample> m_owned;
};
} // namespace gasads_sample_cpp
using namespace gasads_sample_cpp;

// ---- construction ------------------------------------------------------------------

CGasAdsSample::CGasAdsSample(Hub* hub, const CFileSpec& file, int mode) : CSampleBase(hub, file, mode)
{
    // Each member is made only when the one before it is open (attached to
    // the document's file); without a file construction ends here.
    m_info = std::make_unique<CGasAdsSmpInfo>(this);
    if (m_info->IsOpen())
        m_tube = std::make_unique<CSampleTube>(this);
    if (m_tube && m_tube->IsOpen())
        m_degas = std::make_unique<CDegasCond>(this, CDegasCond::SubsetId);
    if (m_degas && m_degas->IsOpen())
        m_conditions = std::make_unique<CGasAdsAnalysisCond>(this);
    // Borrowed from the conditions, which own it, so it must not be used after them.
    if (m_conditions)
        m_adsorptive = m_conditions->adsorptive.get();
    if (m_conditions && m_conditions->IsOpen())
        m_data = std::make_unique<CGasAdsCollectedData>(this);
    if (m_data && m_data->IsOpen())
        m_reportOptions = std::make_unique<CGasAdsReportOpt>(nullptr, this);
    // Ending here leaves parts null or unlinked, which is why later methods test the members
    // before use.
    if (!m_reportOptions || !m_reportOptions->IsOpen())
        return;
    if (!CreateSampleLog() || !m_adsorptive || !m_tube->IsOpen())
        return;
    LinkMembers();
    // The collected data again, now with their analysis inputs.
    m_data->ReadFrom(CFileSpec(), kSettingsReadMode);
    // The steps go from the oldest version up. Version 6 skips the first, version 7 skips both,
    // and the second also asks for free-space type 5.
    if (IsOptionSet(OptionUpgrades)) {
        if (m_data->GetStoredVersion() < 5)
            m_data->FixUpBeforeVersion5();
        if (m_data->GetStoredVersion() < 7 && m_conditions->freeSpace.freeSpaceType == 5)
            m_data->FixUpBeforeVersion7();
    }
    if (m_data->GetPointCount() > 0)
        m_data->GetPressureTable().SetReportRanges(m_reportOptions->GetReportList(), false);
}

CGasAdsSample::~CGasAdsSample()
{
    // The order is explicit and not left to the order of declaration: m_adsorptive points into the
    // conditions and is cleared just before they go, and the collected data go last of these
    // parts.
    m_info.reset();
    m_tube.reset();
    m_degas.reset();
    m_adsorptive = nullptr;
    m_conditions.reset();
    m_reportOptions.reset();
    m_data.reset();
}

bool CGasAdsSample::IsOptionSet(int32_t key) const { return GetSubsetOptions().GetOption(key) != 0; }

void CGasAdsSample::LinkMembers()
{
    // These are plain pointers between parts with one owner; they stay valid because the document
    // holds the parts until its destructor. The constructor calls this after making all of them,
    // so there are no null tests.
    m_info->SetSampleLog(GetSampleLog());
    m_info->SetTube(m_tube.get());
    m_data->AttachSampleInformation(m_info.get());
    m_data->AttachTube(m_tube.get());
    m_data->AttachAdsorptive(m_adsorptive);
    m_data->AttachReportOptions(m_reportOptions.get());
    GiveAnalysisInputs();
}

void CGasAdsSample::GiveAnalysisInputs()
{
    // The free-space volumes are passed as plain numbers, so a later change of the conditions does
    // not reach the data by itself; ReadSampleSubsets calls this again after reading them. Nothing
    // happens while either side is missing.
    if (!m_data || !m_conditions)
        return;
    const CGasAdsFreespace& freeSpace = m_conditions->freeSpace;
    m_data->AttachAnalysisSettings(m_conditions->poAndT, freeSpace.freeSpaceType,
                                   freeSpace.ambientFreeSpace.GetValue(), freeSpace.analysisFreeSpace.GetValue(), 0.0);
}

void CGasAdsSample::RenameProducer(const CStr& producer)
{
    SetOptionsByName(producer);
    if (CSubsetFile* file = GetRootFile()) {
        file->SetAttributeText(0, producer);
        file->SetAttributeText(8, producer);
    }
}

// Second step after construction: attaches and reads the file or just refreshes the registration,
// then adjusts the producer by the model text and fills in gas data that the document lacks.
void CGasAdsSample::FinishCreation(bool read)
{
    if (read)
        AttachAndRead();
    else
        RefreshRegistration();
    if (!IsOpen() || !m_data)
        return;
    const CStr& model = m_data->GetModelId();
    // The model text is searched, not compared, so the name may stand anywhere in it. The first
    // match wins, and just that branch also clears the tube's extra option.
    if (HasProducer(CStr(u"7180")) && model.Find(CStr(u"Pentaro")) >= 0) {
        RenameProducer(CStr(u"7600"));
        m_tube->GetData().extraOption = 0;
    } else if ((HasProducer(CStr(u"7180")) || HasProducer(CStr(u"7310"))) && model.Find(CStr(u"Brevik")) >= 0) {
        RenameProducer(CStr(u"Brevik"));
    }
    if (m_adsorptive)
        m_adsorptive->LoadFromLibrary(CStr(u"N2"));
    // File name and table both have to be missing before the adsorptive's pair is set; data with
    // either one keep what they have. The library load above comes first, since the pair is taken
    // from the adsorptive it fills.
    if (m_adsorptive && m_data->GetFpiFileName().IsEmpty() && m_data->GetCompressibilityTable().IsTableMissing())
        m_data->SetFpiAndCompressibility(m_adsorptive->GetFpiFileName(), m_adsorptive->GetCompressibilityData());
}

// ---- defaults, status, access ------------------------------------------------------

void CGasAdsSample::SetDefaults()
{
    CSampleBase::SetDefaults();
    if (m_info)
        m_info->SetDefaults();
    if (m_conditions)
        m_conditions->SetDefaults();
    if (m_adsorptive)
        m_adsorptive->SetDefaults();
    if (m_reportOptions)
        m_reportOptions->SetDefaults();
    if (m_data)
        m_data->SetDefaults();
    CSubsetFile* file = GetRootFile();
    if (!file)
        return;
    // Filled just when empty, so a producer name already set survives a return to defaults.
    if (file->GetAttributeText(0).IsEmpty())
        if (CFileManager* manager = GetManager())
            file->SetAttributeText(0, manager->GetTypeName(GetSubsetId()));
    if (!GetParent() && GetFileState() == 4)
        file->SetAttributeText(7, CStr(u"Dirty"));
}

int CGasAdsSample::HandleRequest(const HubKey& key, CBaseRequest* request)
{
    // Answers request code 0 for its own key at once; anything else, a null request included, goes
    // on to the base class.
    if (request && key == GetOwnKey() && request->m_code == 0)
        return 1;
    return CSampleBase::HandleRequest(key, request);
}

void CGasAdsSample::SetStatus(uint16_t status)
{
    CSampleBase::SetStatus(status);
    if (status == kUnderAnalysis && m_reportOptions && m_adsorptive)
        m_reportOptions->RefreshFromAdsorptive(*m_adsorptive);
}

bool CGasAdsSample::IsAccessAllowed() const
{
    return CSampleBase::IsAccessAllowed() && m_data && !m_data->HasNoData();
}

uint16_t CGasAdsSample::GetPointCount() const { return m_data ? m_data->GetPointCount() : 0; }

CGasAdsSmpInfo* CGasAdsSample::GetSampleInformation() { return m_info.get(); }
const CGasAdsSmpInfo* CGasAdsSample::GetSampleInformation() const { return m_info.get(); }
CGasAdsCollectedData* CGasAdsSample::GetCollectedData() { return m_data.get(); }
const CGasAdsCollectedData* CGasAdsSample::GetCollectedData() const { return m_data.get(); }

// ---- reading -----------------------------------------------------------------------

uint16_t CGasAdsSample::ReadSampleSubsets(CSubsetFile* file)
{
    bool ok = file && CCoordSubset::ReadFromFile(file) && m_info && m_info->ReadFromFile(file) && m_tube &&
              m_tube->ReadFromFile(file) && m_degas && m_degas->ReadFromFile(file) && m_conditions &&
              m_conditions->ReadFromFile(file);
    // Has to stand between the two chains, so that the collected data are read with the settings
    // just taken from this file and not with earlier ones.
    GiveAnalysisInputs();
    if (ok)
        ok = m_reportOptions && m_reportOptions->ReadFromFile(file) && m_data && m_data->ReadFromFile(file) &&
             GetSampleLog() && GetSampleLog()->ReadFromFile(file);
    if (!ok) {
        SetDefaults();
        return 0;
    }
    return 1;
}

uint16_t CGasAdsSample::ReadFromFile(CSubsetFile* file)
{
    if (!IsOpen())
        return 0;
    return ReadSampleSubsets(file);
}

uint16_t CGasAdsMethod::ReadFromFile(CSubsetFile* file)
{
    // The id template comes before the shared parts. If it fails, 0 is returned without the call
    // of SetDefaults that ReadSampleSubsets makes on a failure.
    if (!IsOpen() || !file || !GetIdTemplate().ReadFromFile(file))
        return 0;
    return ReadSampleSubsets(file);
}

// ---- writing -----------------------------------------------------------------------

int CGasAdsSample::WriteSampleSubsets(CSubsetFile* file)
{
    if (!IsOpen() || !file || !m_data)
        return 0;
    CSubsetFile* own = GetRootFile();
    // Every subset of the sample reaches the file in one switch.
    CContainerSave save(file);
    bool ok = true;
    // For another target the existing segments are copied over first and the current parts written
    // after them, so the parts end up in their present state. Saving to the document's own file
    // skips the copy.
    if (own && own != file && !own->CopySegmentsTo(this, file))
        ok = false;
    ok = ok && CCoordSubset::WriteToFile(file) && m_info->WriteToFile(file) && m_tube->WriteToFile(file) &&
         m_degas->WriteToFile(file) && m_conditions->WriteToFile(file) && m_reportOptions->WriteToFile(file);
    CStr kindText;
    CStr statusText;
    // The target's extension decides here, not the class of the document: a sample saved as *.MTH
    // becomes a method file without its own collected data or log.
    if (IsMethodFile(file->GetFileSpec())) {
        if (ok) {
            // The default sample must be another object than this one; when it is itself saved as
            // a method, the empty data below are used.
            if (CGasAdsSample* defaults = DefaultGasAdsSample(); defaults && defaults != this && defaults->m_data) {
                ok = defaults->m_data->WriteToFile(file) && defaults->GetSampleLog() &&
                     defaults->GetSampleLog()->WriteToFile(file);
            } else {
                // Without the program's default sample: empty collected data and log.
                CGasAdsCollectedData empty(this);
                empty.SetDefaults();
                CSampleLog emptyLog(this);
                emptyLog.SetDefaults();
                ok = empty.WriteToFile(file) && emptyLog.WriteToFile(file);
            }
        }
        // Changes the status of the document in memory too, not just the text for the file.
        SetStatus(kNoData);
        kindText = CStr(u"Method");
        statusText = DecimalText(kNoData);
        file->SetAttributeText(2, kindText);
    } else {
        if (ok)
            ok = m_data->WriteToFile(file) && GetSampleLog() && GetSampleLog()->WriteToFile(file);
        SetSampleTargetAttributes(file, m_data->GetPointCount() > 0, statusText, kindText);
    }
    // Called after a failure as well, with ok telling the outcome. A nonzero return needs both:
    // FinishSampleWrite succeeded and the container save ended well.
    const int written = FinishSampleWrite(file, ok, m_info->GetDescriptionAt(1), true, statusText, kindText);
    return save.End(written != 0) ? written : 0;
}

int CGasAdsSample::WriteToFile(CSubsetFile* file) { return WriteSampleSubsets(file); }

int CGasAdsMethod::WriteToFile(CSubsetFile* file)
{
    if (!IsOpen() || !file || !GetIdTemplate().WriteToFile(file))
        return 0;
    return WriteSampleSubsets(file);
}

int CGasAdsSample::WriteCollectedData(CSubsetFile* file)
{
    return m_data && file ? m_data->WriteToFile(file) : 0;
}

bool CGasAdsSample::WriteTo(const CFileSpec& target)
{
    if (!IsOpen())
        return false;
    // An empty target means saving in place, and the file state decides how much: 8 and 10 write
    // the whole document, 5 writes just the collected data, the log and the report options. Other
    // states, and a named target, are left to the base class.
    if (target.IsEmpty()) {
        CSubsetFile* root = GetRootFile();
        const int32_t state = GetFileState();
        if (state == 8 || state == 10)
            return root && WriteToFile(root) != 0;
        if (state == 5) {
            const bool ok = root && WriteCollectedData(root) && GetSampleLog() && GetSampleLog()->WriteToFile(root) &&
                            m_reportOptions && m_reportOptions->WriteToFile(root);
            if (ok && !GetParent())
                root->CommitAttributes();
            return ok;
        }
    }
    return CSampleBase::WriteTo(target);
}

void CGasAdsSample::ResetCollectedData(int flags)
{
    // Bits 4 and 8 both bring the defaults back; bit 4 also leaves a single row counted as one
    // adsorption point. So 8 gives plain defaults, 12 acts like 4, and 3 does nothing.
    if ((flags & (4 | 8)) == 0 || !m_data)
        return;
    m_data->SetDefaults();
    if ((flags & 4) != 0) {
        m_data->GetPressureTable().ResetToSingleRow();
        m_data->GetPressureTable().SetAdsorptionPoints(1);
    }
}

// ---- editors -----------------------------------------------------------------------

void CGasAdsSample::SetFormOpener(FormOpener opener) { TheFormOpener() = std::move(opener); }

void CGasAdsSample::SetInformationEditor(InformationEditor editor) { TheInformationEditor() = std::move(editor); }

uint16_t CGasAdsSample::Edit(void* container)
{
    if (!IsOpen() || !TheInformationEditor())
        return 0;
    // The editors run one after another, and the first that returns 0 ends the sequence with 0.
    // Methods ask for DefaultInformationForm, samples pass 0.
    if (!TheInformationEditor()(*this, IsMethodDocument() ? DefaultInformationForm : 0, container))
        return 0;
    // Skipped, and not counted as a refusal, when the program does not show degas conditions or
    // has no file subsystem.
    if (CFileSubsystem::Get() && CFileSubsystem::Get()->GetShowDegasConditions() && !m_degas->Edit(container))
        return 0;
    if (!m_conditions->Edit(container))
        return 0;
    return m_reportOptions->Edit(container) ? 1 : 0;
}

uint16_t CGasAdsMethod::Edit(void* container) { return CGasAdsSample::Edit(container); }

uint16_t CGasAdsSample::OpenEditor(void* container)
{
    const int form = IsMethodDocument() ? MethodForm : SampleForm;
    if (!IsOpen() || !TheFormOpener() || !MeasureDialogTemplate(form).ok)
        return 0;
    return TheFormOpener()(*this, form, container);
}

uint16_t CGasAdsMethod::OpenEditor(void* container) { return CGasAdsSample::OpenEditor(container); }

bool CGasAdsSample::EditReportOptions()
{
    return m_reportOptions && m_reportOptions->EditModal(nullptr);
}

int CGasAdsSample::CountSelectedReports() { return m_reportOptions ? m_reportOptions->CountActiveSelectedReports() : 0; }

// ---- report items ------------------------------------------------------------------

int CGasAdsSample::GetReportItemCount()
{
    // Switch 14 replaces the list with two fixed items. GetReportItemName and OpenReportEditor ask
    // the same switch, so the three have to change together.
    if (COptionKeyNotify::IsOptionSet(kSwitchReportPage))
        return 2;
    if (!m_reportOptions)
        return 0;
    int count = 0;
    const CReportListBase& list = m_reportOptions->GetReportList();
    for (uint16_t i = 0; i < list.GetCount(); ++i)
        if (CReportTypeBase* type = list.GetAt(i))
            count += type->GetReportItemCount();
    return count;
}

CStr CGasAdsSample::GetReportItemName(int n)
{
    if (COptionKeyNotify::IsOptionSet(kSwitchReportPage))
        return n == 0 ? CStr(kTextFirstItem) : n == 1 ? CStr(kTextSecondItem) : CStr();
    if (!m_reportOptions)
        return CStr();
    const CReportListBase& list = m_reportOptions->GetReportList();
    for (uint16_t i = 0; i < list.GetCount(); ++i)
        if (CReportTypeBase* type = list.GetAt(i)) {
            // n is counted down through the list: with types of 2 and 3 items, n = 3 leaves the
            // first type as 1 and names the second item of the second type. A number past the end
            // gives an empty text.
            const int items = type->GetReportItemCount();
            if (n < items)
                return type->GetReportItemName(n);
            n -= items;
        }
    return CStr();
}

uint16_t CGasAdsSample::OpenReportEditor(void* container, int n)
{
    if (!m_reportOptions)
        return 0;
    const CReportListBase& list = m_reportOptions->GetReportList();
    // Without an isotherm report in the list no editor opens, whichever item was asked for.
    if (!list.FindById(IsothermReportId))
        return 0;
    if (COptionKeyNotify::IsOptionSet(kSwitchReportPage) && n == 1) {
        if (!TheFormOpener())
            return 0;
        TheFormOpener()(*this, ReportPageForm, container);
        return 1;
    }
    for (uint16_t i = 0; i < list.GetCount(); ++i)
        if (CReportTypeBase* type = list.GetAt(i)) {
            const int items = type->GetReportItemCount();
            // Under switch 14 the numbers do not count list items, so the first type present is
            // opened at its item 0. Otherwise n is counted down as in GetReportItemName.
            if (n >= items && !COptionKeyNotify::IsOptionSet(kSwitchReportPage)) {
                n -= items;
                continue;
            }
            return type->OpenReportEditor(container, COptionKeyNotify::IsOptionSet(kSwitchReportPage) ? 0 : n);
        }
    return 0;
}

void CGasAdsSample::GenerateReports(CReportModel& model)
{
    SampleReportSource source(this, nullptr);
    CGasAdsReportGen generator(&source, &model);
}

// ---- settings report ---------------------------------------------------------------

int CGasAdsSample::AddToReport(void* item, void* model, void* exportOptions, int row)
{
    // The void pointers are cast without a check, so item must be a CReportTypeData and model a
    // CReportModel. The row number comes back unchanged when the call is refused and one higher
    // otherwise.
    if (!item || !model || !IsOpen())
        return row;
    auto* report = static_cast<CReportTypeData*>(item);
    auto& reportModel = *static_cast<CReportModel*>(model);
    // Options: headings, log, settings, first and second data.
    static const uint8_t all[5] = {1, 1, 1, 1, 1};
    // Null options mean all parts; otherwise the pointer must lead to five bytes. Either of the
    // last two turns on the one data section.
    const auto* options = exportOptions ? static_cast<const uint8_t*>(exportOptions) : all;
    const bool headings = options[0] != 0, log = options[1] != 0, settings = options[2] != 0,
               data = options[3] != 0 || options[4] != 0;
    auto heading = [&](int textId, CReportDataItemBase* last) -> CReportDataItemBase* {
        return headings ? static_cast<CReportDataItemBase*>(AddReportHeading(textId, report, last)) : last;
    };
    const bool fullMode = m_info->GetCollectedDataType() == 0;
    CReportDataItemBase* last = nullptr;
    if (settings) {
        last = heading(kTextSettings, last);
        last = static_cast<CReportDataItemBase*>(m_info->AddReportSection(report, &reportModel, last));
        if (m_tube && IsOptionSet(OptionShowTube)) {
            last = heading(kTextTube, last);
            last = m_tube->AddToReport(report, reportModel, last);
        }
        if (m_degas) {
            last = heading(kTextDegas, last);
            last = m_degas->AddToReport(report, reportModel, last);
        }
        last = heading(kTextConditions, last);
        last = m_conditions->AddToReport(report, reportModel, nullptr, last, fullMode);
        if (m_adsorptive) {
            last = heading(kTextAdsorptive, last);
            last = m_adsorptive->AddReportTable(report, reportModel, true, last);
        }
        last = heading(kTextReportOptions, last);
        last = m_reportOptions->AddOptionsReport(report, reportModel, true, last);
    }
    const uint16_t status = GetStatus();
    // A sample in any other status gets no data section, even if the options ask for it.
    if ((status == kComplete || status == kImported || status == kUnderAnalysis) && data) {
        last = heading(fullMode ? kTextCollectedData : kTextEnteredData, last);
        last = m_data->AddToReport(report, reportModel, SCollectedReportSwitches(), last);
    }
    if (log) {
        last = heading(COptionKeyNotify::IsOptionSet(kSwitchUserAccounts) ? kTextAuditTrail : kTextSampleLog, last);
        if (GetSampleLog())
            GetSampleLog()->BuildReport(report, reportModel, last);
    }
    return row + 1;
}

void CGasAdsSample::ReportSettings(CReportTypeData* report, CReportModel& model, void*)
{
    // Headings and data, without log and settings. The const_cast fits the void* parameter;
    // AddToReport must go on just reading the bytes, since the array is const.
    static const uint8_t defaults[5] = {1, 0, 0, 1, 1};
    AddToReport(report, &model, const_cast<uint8_t*>(defaults), 0);
}

// ---- meta description --------------------------------------------------------------

namespace gasads_sample_cpp {
// One child per member, named by the member's text: empty for a null
// member, else filled by the registered description of the member's
// run-time type.
template <class T>
NMeta::SMemberEntry PointerMember(T* (CGasAdsSample::*get)() const, int textId)
{
    using namespace NMeta;
    VisitFunction visit = [get](const SMemberDesc& d, STypeValue& parent) -> STypeValue& {
        const auto* document = static_cast<const CGasAdsSample*>(d.address);
        const T* member = document ? (document->*get)() : nullptr;
        if (!member) {
            parent.members.emplace_back(CStr(), CStr(), d.label);
            return parent;
        }
        return PolymorphicVisit<T>()(SMemberDesc{member, d.label}, parent);
    };
    return MakeMemberEntry(std::move(visit), LabelFunctionFromTextId(textId), 0);
}
} // namespace gasads_sample_cpp

void CGasAdsSample::RegisterMeta()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    using namespace NMeta;
    RegisterMetaType<CGasAdsSample>(LabelFunctionFromTextId(3434),
                                    {PointerMember(&CGasAdsSample::GetInfo, 3435),
                                     PointerMember(&CGasAdsSample::GetSampleTube, 8650),
                                     PointerMember(&CGasAdsSample::GetDegasConditions, 8651),
                                     PointerMember(&CGasAdsSample::GetAnalysisConditions, 3436),
                                     PointerMember(&CGasAdsSample::GetReportOptions, 3437),
                                     PointerMember(&CGasAdsSample::GetData, 3438)});
}

// ---- creators ----------------------------------------------------------------------

std::unique_ptr<CGasAdsSample> CreateGasAdsSample(const CFileSpec& file, int mode)
{
    auto sample = std::make_unique<CGasAdsSample>(FileHub(), file, mode);
    // The sample is handed back even when it did not open, so callers have to test IsOpen, as the
    // overlay opener below does.
    sample->FinishCreation(true);
    return sample;
}

std::unique_ptr<CGasAdsMethod> CreateGasAdsMethod(const CFileSpec& file, int mode, bool read)
{
    auto method = std::make_unique<CGasAdsMethod>(FileHub(), file, mode);
    // Runs on the finished object, where virtual calls reach the overrides of CGasAdsMethod;
    // during construction of the base class they would not.
    method->FinishCreation(read);
    if (read)
        method->ReadFromFile(method->GetRootFile());
    return method;
}

void RegisterGasAdsSampleDocuments()
{
    CGasAdsSample::RegisterMeta();
    InstallGasAdsSurfaceAreaLoader();
    RegisterSubsetType(CGasAdsSample::SampleId,
                       [](const CFileSpec& file, int mode) -> CCoordSubset* {
                           return CreateGasAdsSample(file, mode).release();
                       },
                       3);
    RegisterSubsetType(CGasAdsSample::MethodId,
                       [](const CFileSpec& file, int mode) -> CCoordSubset* {
                           // With read false the method is constructed and its registration
                           // refreshed, but CreateGasAdsMethod does not read its content.
                           return CreateGasAdsMethod(file, mode, false).release();
                       },
                       4);
    CGasAdsReportGen::SetOverlayOpener([](const CFileSpec& file) -> std::unique_ptr<IGasAdsReportSample> {
        std::unique_ptr<CGasAdsSample> overlay = CreateGasAdsSample(file, 9);
        if (!overlay || !overlay->IsOpen())
            return nullptr;
        // Taken before the move, which empties overlay. The source gets the same document twice,
        // once to use and once to own.
        CGasAdsSample* sample = overlay.get();
        return std::make_unique<SampleReportSource>(sample, std::move(overlay));
    });
}
