/*
 * Ties the parts of a chemisorption sample (information, degas conditions, analysis conditions,
 * collected data, report options and log) into one document. The creators at the end construct an
 * object and then call FinishConstruction, which wires the parts together, attaches or registers
 * the file and converts old data. Samples, methods and default samples share the subset reading
 * and writing helpers where their files agree. SyncDerivedData runs after each load, because some
 * values from old records belong in a different part now. Reports and XML are assembled by asking
 * the parts in turn, each appending to what is already there.
 */
#include "chemisorption/documents/CChemStatSample.h"

#include <pugixml.hpp>

#include "chemisorption/reports/CAD.h"
#include "foundation/Format.h"
#include "chemisorption/conditions/CAnalysisConditions.h"
#include "chemisorption/editors/CChemStatBasicEditors.h"
#include "chemisorption/documents/CChemStatDefaultSample.h"
#include "chemisorption/reports/CChemStatReportGen.h"
#include "chemisorption/reports/CChemStatReportOptions.h"
#include "chemisorption/reports/CChemStatReportType.h"
#include "chemisorption/documents/CChemStatSampleInfo.h"
#include "chemisorption/editors/CChemStatSampleInfoEditor.h"
#include "chemisorption/conditions/CTaskBase.h"
#include "chemisorption/ChemiOptionSets.h"
#include "chemisorption/documents/CollectedData.h"
#include "services/IMainFrame.h"
#include "files/CFileManager.h"
#include "files/CFileSubsystem.h"
#include "files/CSubsetFile.h"
#include "forms/CContainer.h"
#include "forms/CMMBaseView.h"
#include "foundation/ParamXml.h"
#include "adsorptives/CBackfillAdsorptiveData.h"
#include "adsorptives/DegasConditionsLink.h"
#include "reports/CReportModel.h"
#include "reports/CReportParamTable.h"
#include "reports/CReportTextData.h"
#include "reports/CReportTypeData.h"
#include "adsorptives/CAdsorptiveDataSubset.h"
#include "samples/CSampleLog.h"

namespace chem_sample_cpp {
constexpr uint16_t kNoData = CSampleBase::StatusNoData;
constexpr uint16_t kComplete = CSampleBase::StatusComplete;
constexpr uint16_t kUnderAnalysis = CSampleBase::StatusUnderAnalysis;
// Despite its name, this alias is the status of data entered by hand.
constexpr uint16_t kImported = CSampleBase::StatusEnteredByHand;
constexpr int kSampleForm = 13043;
constexpr int kMethodForm = 13047;
constexpr int kDefaultForm = 13045;
constexpr int kSettingsReadMode = 3;
constexpr uint16_t kSampleIsothermKind = 1000;

bool IsMethodFile(const CFileSpec& file) { return file.HasExtensionOf(CStr(u"*.MTH")); }

// Null when there is no file subsystem or when its default document is not a chemisorption sample,
// so callers must test the result.
CChemStatSample* DefaultChemSample()
{
    CFileSubsystem* files = CFileSubsystem::Get();
    return files ? dynamic_cast<CChemStatSample*>(files->GetDefaultDocument(CChemStatSample::SampleId)) : nullptr;
}
} // namespace chem_sample_cpp
using namespace chem_sample_cpp;

const CReportListBase& ChemStatReportList()
{
    // The empty list is static because a reference to it is returned and must stay valid after the
    // call.
    static CReportListBase empty;
    const CReportListBase* list = ChemisorptionReportList();
    return list ? *list : empty;
}

// ---- construction ------------------------------------------------------------------

CChemStatSample::CChemStatSample(Hub* hub, const CFileSpec& file, int mode) : CSampleBase(hub, file, mode)
{
    m_info = std::make_unique<CChemStatSampleInfo>(this);
    m_degas = NewDegasConditions(this);
    // The conditions must exist before the collected data, which is given a pointer to them.
    m_conditions = std::make_unique<CAnalysisConditions>(this);
    m_data = std::make_unique<CollectedData>(this, m_conditions.get());
    m_reportOptions = std::make_unique<CChemStatReportOptions>(ChemStatReportList(), this);
    CreateSampleLog();
}

CChemStatSample::~CChemStatSample()
{
    // The parts are released in the reverse order of their creation, whatever order the members
    // are declared in. The collected data was given a pointer to the conditions, so it has to go
    // before them.
    m_reportOptions.reset();
    m_data.reset();
    m_conditions.reset();
    m_degas.reset();
    m_info.reset();
}

bool CChemStatSample::IsOptionSet(int32_t key) const { return GetSubsetOptions().GetOption(key) != 0; }

// Second stage of construction, kept out of the constructor because a virtual call made there,
// such as IsDefaultDocument, would not reach the override of a derived class. It reports nothing
// back: on an early return the object exists but is only partly set up, so a caller has to check
// whether it is open.
void CChemStatSample::FinishConstruction(bool asSample)
{
    if (!m_info->IsOpen() || !m_conditions->IsOpen())
        return;
    // The links between the parts are set before AttachAndRead, so they are already in place while
    // the file is being read.
    m_data->SetSampleInformation(m_info.get());
    m_info->SetSampleLog(GetSampleLog());
    if (asSample)
        AttachAndRead();
    else
        RefreshRegistration();
    if (!IsOpen() || !m_data->IsOpen() || !m_reportOptions->IsOpen())
        return;
    // When degas conditions are not kept in samples, defaults replace whatever was loaded. The
    // default document is exempt and keeps its own.
    if (!IsDefaultDocument() && !IsOptionSet(NChemiOption::DegasInSample))
        m_degas->SetDefaults();
    // Data with points stored as version 4 is recalculated and its report selections are moved
    // into the report options; version 5 data, or data without points, is left alone.
    if (m_data->GetFirstCount() > 0 && m_data->GetStoredVersion() < 5) {
        m_data->RecalculateIsotherms();
        m_data->ConvertLegacyReportSelections(*m_reportOptions);
    }
    SyncDerivedData();
}

// Moves values that old records kept in one part to the part that holds them now: the metal table
// from the report options to the sample information, and the manual free space from the conditions
// to the collected data. It must run after the parts have been read, as it takes its input from
// them.
void CChemStatSample::SyncDerivedData()
{
    if (!m_info || !m_reportOptions || !m_conditions || !m_data)
        return;
    if (const MetalTable* legacy = m_reportOptions->GetLegacyMetalTable())
        m_info->GetMetalTable().AssignAll(*legacy);
    // The old manual free space is applied only to a sample whose data was entered by hand; for
    // any other status the collected data keeps its own value.
    if (const auto freeSpace = m_conditions->GetLegacyManualFreeSpace(); freeSpace && GetStatus() == kImported)
        m_data->SetMeasuredFreeSpace(freeSpace->GetValue(), 0);
}

void CChemStatSample::SetDefaults()
{
    CSampleBase::SetDefaults();
    if (m_info)
        m_info->SetDefaults();
    if (m_reportOptions)
        m_reportOptions->SetDefaults();
    if (m_degas)
        m_degas->SetDefaults();
    if (m_conditions)
        m_conditions->SetDefaults();
    if (m_data)
        m_data->SetDefaults();
    // Only a document without a parent names its type in the file's attributes. Each pointer is
    // tested, so the reset still works when there is no file or manager.
    if (!GetParent() && GetFileState() == 4)
        if (CSubsetFile* file = GetRootFile())
            if (CFileManager* manager = GetManager())
                file->SetAttributeText(0, manager->GetTypeName(GetSubsetId()));
}

// ---- reading -----------------------------------------------------------------------

uint16_t CChemStatSample::ReadSampleSubsets(CSubsetFile* file)
{
    // The chain stops at the first part that fails, and the later parts are then not read. The
    // failure branch below therefore resets the whole document, so that no mixture of loaded and
    // old parts remains.
    bool ok = CCoordSubset::ReadFromFile(file) && m_info->ReadFromFile(file) && m_reportOptions->ReadFromFile(file);
    if (IsOptionSet(NChemiOption::DegasInSample)) {
        if (ok)
            ok = m_degas->ReadFromFile(file) != 0;
    } else {
        // Runs even after a failed read, so degas conditions from an earlier load cannot linger
        // when the option is off.
        m_degas->SetDefaults();
    }
    ok = ok && m_conditions->ReadFromFile(file) && m_data->ReadFromFile(file);
    SyncDerivedData();
    if (!ok) {
        SetDefaults();
        return 0;
    }
    return 1;
}

uint16_t CChemStatSample::ReadFromFile(CSubsetFile* file)
{
    if (!file || !m_info)
        return 0;
    return ReadSampleSubsets(file);
}

uint16_t CChemStatMethod::ReadFromFile(CSubsetFile* file)
{
    // A method's file has an id template besides the sample parts. It is read first, and a failure
    // there resets the method just as a failed part does. A null file takes the same path, whereas
    // the plain sample returns 0 for a null file without touching its contents.
    if (!file || !GetIdTemplate().ReadFromFile(file)) {
        SetDefaults();
        return 0;
    }
    return ReadSampleSubsets(file);
}

uint16_t CChemStatDefaultSample::ReadFromFile(CSubsetFile* file)
{
    if (!IsOpen() || !file)
        return 0;
    // ReadSampleSubsets is not used here because it would skip the degas conditions when the
    // option is off and would also read collected data.
    const bool ok = CCoordSubset::ReadFromFile(file) && GetInfo()->ReadFromFile(file) &&
                    GetDegasConditions()->ReadFromFile(file) && GetConditions()->ReadFromFile(file) &&
                    GetReportOptions()->ReadFromFile(file);
    SyncDerivedData();
    if (!ok) {
        SetDefaults();
        return 0;
    }
    return 1;
}

// ---- writing -----------------------------------------------------------------------

int CChemStatSample::WriteSampleSubsets(CSubsetFile* file)
{
    if (!file || !m_info)
        return 0;
    // Every subset of the sample reaches the file in one switch.
    CContainerSave save(file);
    bool ok = CCoordSubset::WriteToFile(file) && m_info->WriteToFile(file) && m_degas->WriteToFile(file) &&
              m_conditions->WriteToFile(file) && m_reportOptions->WriteToFile(file);
    CStr kindText;
    CStr statusText;
    // The target file's extension decides what is written, not the class of this object. A sample
    // written to a method file leaves its own collected data and log out of that file.
    if (IsMethodFile(file->GetFileSpec())) {
        if (ok) {
            // A method file still needs a data part and a log part, and takes them from the
            // default sample. The comparison with this object sends the default sample itself to
            // the other branch, where temporary empty parts are written.
            if (CChemStatSample* defaults = DefaultChemSample(); defaults && defaults != this) {
                ok = defaults->GetData()->WriteToFile(file) && defaults->GetSampleLog() &&
                     defaults->GetSampleLog()->WriteToFile(file);
            } else {
                // Without the program's default sample: empty collected data and log.
                CollectedData empty(this, m_conditions.get());
                empty.SetDefaults();
                CSampleLog emptyLog(this);
                emptyLog.SetDefaults();
                ok = empty.WriteToFile(file) && emptyLog.WriteToFile(file);
            }
        }
        // This changes the status of the document in memory as well, not just the text written to
        // the file.
        SetStatus(kNoData);
        kindText = CStr(u"Method");
        statusText = CStr(wformat(u"%d") % kNoData);
        file->SetAttributeText(2, kindText);
    } else {
        if (ok)
            ok = m_data->WriteToFile(file) && GetSampleLog() && GetSampleLog()->WriteToFile(file);
        SetSampleTargetAttributes(file, m_data->GetFirstCount() > 0, statusText, kindText);
    }
    // FinishSampleWrite is called even when a part failed and is told so through ok. The result
    // counts only if the save also ends well: if End returns false, this returns 0 although the
    // parts were written.
    const int written = FinishSampleWrite(file, ok, m_info->GetDescriptionAt(1), false, statusText, kindText);
    return save.End(written != 0) ? written : 0;
}

int CChemStatSample::WriteToFile(CSubsetFile* file) { return WriteSampleSubsets(file); }

int CChemStatMethod::WriteToFile(CSubsetFile* file)
{
    if (!file || !GetIdTemplate().WriteToFile(file))
        return 0;
    return WriteSampleSubsets(file);
}

int CChemStatDefaultSample::WriteToFile(CSubsetFile* file)
{
    if (!IsOpen() || !file || !GetIdTemplate().WriteToFile(file))
        return 0;
    return WriteSampleSubsets(file);
}

int CChemStatSample::WriteCollectedData(CSubsetFile* file)
{
    // The log is written first, and without a log, or when writing it fails, the collected data is
    // not written at all.
    std::shared_ptr<CSampleLog> log = GetSampleLog();
    if (!log || !log->WriteToFile(file))
        return 0;
    return m_data->WriteToFile(file);
}

void CChemStatSample::ResetCollectedData(int flags)
{
    // Either bit is enough: flags of 8 or 12 reset the data, while 3 leaves it as it is.
    if ((flags & (4 | 8)) != 0)
        m_data->SetDefaults();
}

// ---- settings from a method --------------------------------------------------------

int CChemStatSample::CopySettingsFrom(const CFileSpec& methodSpec, int)
{
    // Settings may only be replaced while the sample has no data; otherwise nothing is touched and
    // 0 is returned.
    if (GetStatus() != kNoData)
        return 0;
    // Reading the information part replaces the collected data type, so the sample's own type is
    // saved here and put back near the end.
    const uint16_t mode = m_info->GetCollectedDataType();
    bool ok = m_info->ReadFrom(methodSpec, kSettingsReadMode);
    if (IsOptionSet(NChemiOption::DegasInSample)) {
        if (ok)
            ok = m_degas->ReadFrom(methodSpec, kSettingsReadMode);
    } else {
        m_degas->SetDefaults();
    }
    // The read stands to the left of ok, so conditions and report options are still read after an
    // earlier failure. A return of 0 can therefore leave some settings already replaced.
    ok = m_conditions->ReadFrom(methodSpec, kSettingsReadMode) && ok;
    ok = m_reportOptions->ReadFrom(methodSpec, kSettingsReadMode) && ok;
    {
        // The method's collected data is opened only to look for old report selections. This has
        // to follow the reading of the report options, which would otherwise overwrite the
        // converted selections.
        CollectedData copy(m_hub, methodSpec, kSettingsReadMode);
        if (copy.GetFirstCount() > 0 && copy.GetStoredVersion() < 5)
            copy.ConvertLegacyReportSelections(*m_reportOptions);
    }
    SyncDerivedData();
    // The data is set up from the conditions just read, so this cannot move above their ReadFrom.
    m_data->InitialiseFromConditions(0, 0, 0, CCompressibilityDataContainer());
    m_info->SetCollectedDataType(mode);
    // The id template is read as an extra: its result does not affect the return value.
    GetIdTemplate().ReadFrom(methodSpec, kSettingsReadMode);
    return ok ? 1 : 0;
}

std::unique_ptr<NewSampleIDControl> CChemStatSample::MakeNewSampleIdTemplate(CFileSpec& newSpec,
                                                                             const CFileSpec& source)
{
    // A method as its open window holds it, else as it is stored.
    CChemStatMethod* method = nullptr;
    // Owns a method that had to be read from its file, and keeps it alive until the proposal below
    // is made. A method found in an open window belongs to that window and must not be put in
    // here.
    std::unique_ptr<CChemStatMethod> read;
    if (IsMethodFile(source)) {
        if (IMainFrame* frame = IMainFrame::Get())
            if (CContainer* shown = frame->FindContainerForFile(source))
                method = dynamic_cast<CChemStatMethod*>(shown->GetSubset());
        if (!method) {
            read.reset(NewChemStatMethodForFile(source, 4, true));
            method = read.get();
        }
    }
    return ProposeNewSampleId(GetHub(), newSpec, source, method, DefaultChemSample());
}

// ---- editors -----------------------------------------------------------------------

uint16_t CChemStatSample::Edit(void* container)
{
    const bool information = OpenChemStatSampleInfoEditor(*m_info, &GetIdTemplate(), GetInfoEditorTemplate(),
                                                          static_cast<CContainer*>(container)) != 0;
    // Each editor call below stands to the left of ok, so every later editor still opens after one
    // has returned 0. The result is 1 only if all those opened succeeded.
    bool ok = information;
    if (IsOptionSet(NChemiOption::DegasInSample) && CFileSubsystem::Get() &&
        CFileSubsystem::Get()->GetShowDegasConditions())
        ok = m_degas->Edit(container) != 0 && ok;
    ok = m_conditions->Edit(container) != 0 && ok;
    ok = m_reportOptions->Edit(container) != 0 && ok;
    return ok ? 1 : 0;
}

uint16_t CChemStatSample::OpenEditor(void* container)
{
    // The basic sample form, only when its template exists.
    if (!MeasureDialogTemplate(kSampleForm).ok)
        return 0;
    new CChemStatBasicSampleEditor(kSampleForm, *this, static_cast<CContainer*>(container)); // the container owns it
    return 1;
}

uint16_t CChemStatMethod::OpenEditor(void* container)
{
    // Unlike the other two OpenEditor versions, a method refuses to open without a container.
    if (!container || !MeasureDialogTemplate(kMethodForm).ok)
        return 0;
    new CChemStatBasicMethodEditor(*this, static_cast<CContainer*>(container));
    return 1;
}

uint16_t CChemStatDefaultSample::OpenEditor(void* container)
{
    if (!MeasureDialogTemplate(kDefaultForm).ok)
        return 0;
    new CChemStatBasicDefaultEditor(*this, static_cast<CContainer*>(container));
    return 1;
}

// ---- a run that was cut off ----------------------------------------------------------

bool CChemStatSample::FinishCutOffRun()
{
    CStr logged;
    return FinishCutOffRun(logged);
}

bool CChemStatSample::FinishCutOffRun(CStr& logged)
{
    CSubsetFile* file = GetRootFile();
    // Only a stand-alone, writable sample still marked as under analysis, with no run holding it,
    // is closed off. In every other case false is returned and the text in logged is left as it
    // was.
    if (GetParent() || !IsOpen() || !file || file->IsReadOnly() || GetFileState() != 4 ||
        GetStatus() != CSampleBase::StatusUnderAnalysis || IsMethodDocument() || IsDefaultDocument() ||
        IsHeldByRun())
        return false;
    logged = FinishAsStopped(CTimeStamp());
    return WriteTo(CFileSpec()) != 0;
}

CStr CChemStatSample::FinishAsStopped(const CTimeStamp& now)
{
    // Evaluated before anything is reset, because the status, the reset and the outcome depend on
    // it. First and repeat points count together: 0 first and 3 repeat points make a stopped
    // sample, while none at all puts it back to no data. Nothing is saved here; the caller has to
    // write the file.
    const bool hasPoints = m_data && m_data->GetFirstCount() + m_data->GetRepeatCount() > 0;
    if (m_data)
        m_data->SetEndTime(now.GetTime64());
    SetStatus(hasPoints ? uint16_t(CSampleBase::StatusStopped) : kNoData);
    if (!hasPoints)
        ResetCollectedData(8);
    // (the text of a stopped run's end, as the run itself logs it)
    constexpr int kTextRunStopped = 32676;
    const CStr text(wformat(CStr(kTextRunStopped)) % GetFileSpec().GetFullPath() % 1);
    AddLogEntry(now, text);
    return text;
}

plat::Window* CChemStatSample::OpenWindow()
{
    // The result is ignored on purpose: the window opens whether or not there was a run to finish.
    FinishCutOffRun();
    return CSampleBase::OpenWindow();
}

plat::Window* CChemStatDefaultSample::OpenWindow()
{
    auto* container = new CContainer(this, false);
    // Until the frame exists nothing else has taken over the container, so it is deleted here on
    // failure.
    if (!container->CreateFrame({})) {
        delete container;
        return nullptr;
    }
    return container;
}

bool CChemStatSample::EditReportOptions() { return m_reportOptions->Edit(nullptr) != 0; }

int CChemStatSample::CountSelectedReports() { return m_reportOptions->CountActiveSelectedReports(); }

// ---- report items ------------------------------------------------------------------

int CChemStatSample::GetReportItemCount()
{
    int count = 0;
    const CReportListBase& list = m_reportOptions->GetReportList();
    for (uint16_t i = 0; i < list.GetCount(); ++i)
        if (CReportTypeBase* type = list.GetAt(i))
            count += type->GetReportItemCount();
    return count;
}

CStr CChemStatSample::GetReportItemName(int n)
{
    const CReportListBase& list = m_reportOptions->GetReportList();
    for (uint16_t i = 0; i < list.GetCount(); ++i)
        if (CReportTypeBase* type = list.GetAt(i)) {
            const int items = type->GetReportItemCount();
            // Turns an index over all report types into one within a single type. With types of 3,
            // 0 and 2 items, n = 4 becomes 1 after the first type, stays 1 after the empty one,
            // and selects the second item of the third. An index past the end gives an empty name.
            if (n < items)
                return type->GetReportItemName(n);
            n -= items;
        }
    return CStr();
}

uint16_t CChemStatSample::OpenReportEditor(void* container, int n)
{
    const CReportListBase& list = m_reportOptions->GetReportList();
    // The sample isotherm type is passed to the interactive editors below, and no report editor
    // opens if the list lacks it.
    auto* isotherm = dynamic_cast<CChemStatReportType*>(list.FindById(kSampleIsothermKind));
    if (!isotherm)
        return 0;
    for (uint16_t i = 0; i < list.GetCount(); ++i)
        if (CReportTypeBase* type = list.GetAt(i)) {
            const int items = type->GetReportItemCount();
            if (n >= items) {
                n -= items;
                continue;
            }
            auto* chem = dynamic_cast<CChemStatReportType*>(type);
            if (!chem)
                return type->OpenReportEditor(container, n);
            // The interactive editors share one list of the sample and its overlays.
            auto generator = std::make_shared<CChemStatReportGen>(this, nullptr);
            // The void pointer must first be cast back to the container type. Casting it straight
            // to a window would skip any address adjustment between the two classes.
            plat::Window* parent = container ? static_cast<plat::Window*>(static_cast<CContainer*>(container)) : nullptr;
            return uint16_t(chem->InteractiveEdit(parent, isotherm, generator, n) != 0);
        }
    return 0;
}

void CChemStatSample::GenerateReports(CReportModel& model)
{
    CChemStatReportGen generator(this, &model);
}

// ---- reports -----------------------------------------------------------------------

int CChemStatSample::AddToReport(void* item, void* model, void* exportOptions, int row)
{
    if (!item || !model)
        return row;
    auto* report = static_cast<CReportTypeData*>(item);
    auto& reportModel = *static_cast<CReportModel*>(model);
    // When given, the options must hold at least five bytes, since index 4 is read below.
    const auto* options = static_cast<const uint8_t*>(exportOptions);
    // Export option 0: the settings; 4: the sample log (none given: all).
    const bool settings = !options || options[0];
    const bool log = !options || options[4];
    const bool headings = true;
    // Each section is linked after the previous one, so last has to be carried through every call;
    // a dropped return value would break the chain.
    CReportDataItemBase* last = nullptr;
    if (settings) {
        if (headings)
            last = AddReportHeading(1821, report, last);
        last = static_cast<CReportDataItemBase*>(m_info->AddReportSection(report, &reportModel, last));
        if (IsOptionSet(NChemiOption::DegasInSample)) {
            last = AddReportHeading(8323, report, last);
            last = static_cast<CReportDataItemBase*>(m_degas->AddReportSection(report, &reportModel, last));
        }
        last = AddReportHeading(1835, report, last);
        last = static_cast<CReportDataItemBase*>(m_conditions->AddReportSection(report, &reportModel, last));
        last = AddReportHeading(1898, report, last);
        last = m_reportOptions->AddOptionsReport(report, reportModel, true, last);
    }
    const uint16_t status = GetStatus();
    // The sample's status alone decides whether collected data is added; the export options are
    // not consulted.
    if (status == kComplete || status == kImported || status == CSampleBase::StatusStopped) {
        last = AddReportHeading(m_info->GetCollectedDataType() != 0 ? 1916 : 1917, report, last);
        last = m_data->AddToReport(report, reportModel, nullptr, last);
    }
    if (log && GetSampleLog())
        GetSampleLog()->BuildReport(report, reportModel, last);
    return row + 1;
}

void CChemStatSample::ReportSettings(CReportTypeData* report, CReportModel& model, void*)
{
    static const uint8_t settingsOnly[6] = {1, 0, 0, 0, 0, 0};
    // Removing const does no harm because AddToReport reads the flags through a pointer to const.
    AddToReport(report, &model, const_cast<uint8_t*>(settingsOnly), 0);
}

void CChemStatSample::AddExperimentEvent(int16_t task, int16_t kind, int16_t time, const CStr& gasSymbol,
                                         double firstTemperature, double temperature, int16_t duration,
                                         double pressure)
{
    CExperimentEvent event(task, kind, GetTaskAbbreviationByKind(uint16_t(kind)), time, gasSymbol,
                           firstTemperature, temperature, duration, pressure);
    // The event is built with the temperatures as passed in and converted to Celsius only when the
    // option is off, so callers must not convert them beforehand.
    if (!IsOptionSet(NChemiOption::EventTemperatures))
        event.ConvertTemperaturesToCelsius();
    m_data->AddExperimentEvent(event);
}

CReportDataItemBase* CChemStatSample::AddOptionsLog(CReportTypeData* report, CReportModel& model,
                                                    CReportDataItemBase* after)
{
    if (!report)
        return after;
    CReportTextData* text = report->AddTextItem();
    // The item's own font, bold and upright.
    CReportFont font = text->GetFont();
    // The effective font is copied into the item's own font before the style is changed, so that
    // face and size carry over. The work is done on a local copy and takes effect only with
    // SetFont.
    font.m_own = font.GetEffective();
    font.SetOwn();
    font.m_own.style = uint8_t((font.m_own.style | CReportFont::Bold) & ~CReportFont::Italic);
    text->SetFont(font);
    text->SetText(CStr(3039));
    text->SetFlag(CReportDataItemBase::FlagBit4, true);
    text->SetCentered();
    text->SetHeightForLines(1);
    text->SetRect(75, 0, 775, 25, true);
    if (after)
        text->LinkTo(after, 0);
    else
        text->ClearLinks();
    return m_data->AddLogTables(report, model, text);
}

// ---- XML ---------------------------------------------------------------------------

bool CChemStatSample::WriteXml(std::ostream& out)
{
    ParamXmlDocument xml("StaticChemiSample", "1.0");
    pugi::xml_node root = xml.Root();
    // The three sections are created up front, in this order and with their type as first child.
    // The exporters called later append to them, so they must exist by then.
    for (const auto& [name, type] : {std::pair<const char*, const char*>{"sampleInformation", "GasAdsSampleInformation"},
                                     {"collectedData", "GasAdsCollectedData"},
                                     {"reportOptions", "GasAdsReportOptions"}})
        root.append_child(name).append_child("type").text().set(type);
    pugi::xml_node info = root.child("sampleInformation");
    const uint64_t sampleId = m_data->GetSampleIdentifier();
    // An identifier of 0 counts as not set and is written as an empty text, not as "0".
    AddXmlStringParam(info, "sampleId", sampleId ? CStr(std::to_string(sampleId)) : CStr());
    CTimeStamp start = m_data->GetStartTime();
    CStr startText;
    const CStr date = start.FormatLocaleDate();
    const CStr time = start.FormatLocaleTime();
    // Start time is written only if both date and time could be formatted; otherwise the element
    // stays empty.
    if (!date.IsEmpty() && !time.IsEmpty())
        startText = date + CStr(u" ") + time;
    AddXmlStringParam(info, "startTime", startText);
    AddXmlStringParam(info, "endTime", m_data->GetEndTimeText());
    m_info->ExportXml(root);
    pugi::xml_node adsorptive = info.append_child("adsorptive");
    adsorptive.text().set(m_conditions->GetAnalysisGas().GetName().ToUtf8().c_str());
    m_data->ExportXml(root);
    m_reportOptions->WriteReportOptionsXml(root.child("reportOptions"), 0);
    CAD record(this);
    m_data->FillCAD(record);
    // Without first points none of the three isotherm nodes is written, not even empty ones.
    if (record.HasFirstPoints()) {
        pugi::xml_node data = root.child("collectedData");
        const std::pair<const char*, const CChemStatPressureTable*> tables[] = {
            {"FirstIsotherm", &record.GetTable(CAD::FirstTable)},
            {"RepeatIsotherm", &record.GetTable(CAD::RepeatTable)},
            {"DifferenceIsotherm", &record.GetTable(CAD::DifferenceTable)}};
        for (const auto& [id, table] : tables) {
            pugi::xml_node node = AddXmlDataNode(data, id);
            for (uint16_t i = 0; i < table->GetCount(); ++i) {
                const CPressureData& row = table->GetAt(i);
                pugi::xml_node point = node.append_child("staticchemipoint");
                WriteXmlTypedDouble(point, "volumeAdsorbed", row.m_values[4]);
                WriteXmlTypedDouble(point, "absolutePressure", row.m_values[3]);
                pugi::xml_node elapsed = AddXmlTypedElement(point, "elapsedTime", "int");
                // The value passes through an unsigned 16-bit type, so a stored -1 would be
                // written as 65535.
                elapsed.append_child("value").text().set(unsigned(uint16_t(row.m_kind)));
            }
        }
    }
    xml.Document().save(out, "\t", pugi::format_default, pugi::encoding_utf8);
    return bool(out);
}

void CChemStatSample::WriteXml(void* stream)
{
    // The pointer must have been made from a std::ostream pointer. One made from a derived stream
    // without that conversion could give a wrong address after the cast.
    if (stream)
        WriteXml(*static_cast<std::ostream*>(stream));
}

// ---- document services -------------------------------------------------------------

CSampleInformationBase* CChemStatSample::GetSampleInformation() { return m_info.get(); }
const CSampleInformationBase* CChemStatSample::GetSampleInformation() const { return m_info.get(); }
CollectedDataBase* CChemStatSample::GetCollectedData() { return m_data.get(); }
const CollectedDataBase* CChemStatSample::GetCollectedData() const { return m_data.get(); }

// ---- creators ----------------------------------------------------------------------

namespace chem_sample_cpp {
Hub* FileHub()
{
    CFileSubsystem* files = CFileSubsystem::Get();
    return files ? &files->GetFileManager() : CFileManager::GetApp();
}
} // namespace chem_sample_cpp
using namespace chem_sample_cpp;

CCoordSubset* NewChemStatSample(const CFileSpec& file, int mode)
{
    // The caller receives the object even if the file could not be read.
    auto* sample = new CChemStatSample(FileHub(), file, mode);
    sample->FinishConstruction(true);
    return sample;
}

CCoordSubset* NewChemStatMethod(const CFileSpec& file, int mode)
{
    auto* method = new CChemStatMethod(FileHub(), file, mode);
    // False registers the method without the attach and read that a sample goes through.
    method->FinishConstruction(false);
    return method;
}

CChemStatMethod* NewChemStatMethodForFile(const CFileSpec& file, int mode, bool read)
{
    auto* method = new CChemStatMethod(FileHub(), file, mode);
    method->FinishConstruction(read);
    if (read)
        method->ReadFromFile(method->GetRootFile());
    return method;
}

CChemStatDefaultSample* NewChemStatDefaultSample(Hub* hub, const CFileSpec& file, const CStr& instrumentType,
                                                 int mode)
{
    // The option set is made current first, so that it is in place while the sample is constructed
    // and read.
    SelectDefaultSubsetOptions(instrumentType);
    auto* sample = new CChemStatDefaultSample(hub, file, mode);
    sample->FinishConstruction(true);
    return sample;
}

void RegisterChemisorptionSubsets()
{
    RegisterSubsetType(CChemStatSample::SampleId, NewChemStatSample, 3);
    RegisterSubsetType(CChemStatSample::MethodId, NewChemStatMethod, 4);
    RegisterSubsetType(SDegasConditionsLink::SubsetId,
                       [](const CFileSpec& file, int mode) -> CCoordSubset* {
                           // The creators passed here take only a file and a mode, so the lambda
                           // supplies the hub. The explicit return type converts the concrete
                           // class to the common base pointer.
                           return OpenDegasConditions(FileHub(), file, mode);
                       },
                       1);
    RegisterSubsetType(CAnalysisConditions::SubsetId,
                       [](const CFileSpec& file, int mode) -> CCoordSubset* {
                           return new CAnalysisConditions(FileHub(), file, mode);
                       },
                       2);
    RegisterSubsetType(CAdsorptiveDataSubset::ChemiSubsetId,
                       [](const CFileSpec& file, int mode) -> CCoordSubset* { return CreateAdsorptiveSubset(file, mode); },
                       1);
    RegisterSubsetType(CChemStatReportOptions::SubsetId, CreateChemStatReportOptions, 1);
}
