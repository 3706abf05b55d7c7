/*
 * Holds the settings of a chemisorption analysis, reads and writes them as one stream, and adds
 * them to a report. Both constructors end in Construct, which sets defaults and then reads, so
 * that stored values replace the defaults. ReadBody takes the current layout itself and passes
 * older ones to ReadOlderBody, which turns the old task protocol into the present parts with the
 * help of ConvertAnalysisTask. WriteBody, ReadBody and GetStreamSize describe the same layout and
 * have to change together. The analysis, preparation and termination gases are handled apart, in
 * ReadFromFile and WriteToFile.
 */
#include "chemisorption/conditions/CAnalysisConditions.h"

#include <algorithm>
#include <cstring>

#include "chemisorption/conditions/CChemStatAnalysisTask.h"
#include "chemisorption/ChemiOptionSets.h"
#include "chemisorption/conditions/EvacuationTask.h"
#include "chemisorption/conditions/FlowSoakTasks.h"
#include "chemisorption/conditions/LeakTask.h"
#include "files/CFileManager.h"
#include "files/CFileSubsystem.h"
#include "files/CSubsetFile.h"
#include "foundation/BinaryIO.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "adsorptives/AdsorptiveFolder.h"
#include "adsorptives/CBackfillAdsorptiveData.h"
#include "reports/CReportParamTable.h"
#include "reports/CReportTableData.h"

namespace {
constexpr int kTextDescription = 2628;
// The log line of a task dropped from older conditions.
constexpr int kTextDroppedTask = 13600;
// The description of versions 1 and 2: 41 narrow characters.
constexpr int kOldDescriptionBytes = 41;
} // namespace

CAnalysisConditions::CAnalysisConditions(CCoordSubset* parent)
    : CCoordSubset(parent), m_targets(ChemisorptionReportList()), m_preparation(this), m_freeSpace(this),
      m_dosing(this), m_temperature(this), m_equilibration(this), m_termination(this)
{
    Construct();
}

CAnalysisConditions::CAnalysisConditions(Hub* hub, const CFileSpec& file, int mode)
    : CCoordSubset(hub, file, mode, 0), m_targets(ChemisorptionReportList()), m_preparation(this),
      m_freeSpace(this), m_dosing(this), m_temperature(this), m_equilibration(this), m_termination(this)
{
    Construct();
}

// Runs in the body of this class's constructors, so virtual calls made while reading reach the
// overrides of this class. The gas has to exist before AttachAndRead, because converting older
// conditions writes into it.
void CAnalysisConditions::Construct()
{
    m_gas = std::make_unique<CAnalysisCondAdsorptiveData>(this, CStr(u"H2"));
    SetDefaults();
    AttachAndRead();
}

CAnalysisConditions::~CAnalysisConditions() = default;

void CAnalysisConditions::SetDefaults()
{
    m_description = CStr(kTextDescription);
    m_pretreatmentEvacuationTime = DPreAnalysisEvacTime();
    m_targets.SetDefaults();
    m_preAnalysisEvacuation = 1;
    m_preAnalysisEvacuationTime = DPreAnalysisEvacTime(1.0);
    m_preparation.SetDefaults();
    m_freeSpace.SetDefaults();
    m_temperature.SetDefaults();
    m_dosing.SetDefaults();
    m_equilibration.SetDefaults();
    m_termination.SetDefaults();
    m_importedGas.SetDefaults();
    m_importedTemperature = DTaskTemperature();
}

// The constant covers the fixed-width fields. WriteBody puts out three doubles and one 16-bit
// switch, 3 * 8 + 2 = 26 bytes, and the sum allows one byte more. A new fixed field in WriteBody
// has to be added here too.
uint32_t CAnalysisConditions::GetStreamSize() const
{
    return uint32_t(m_description.GetStreamSize()) + m_targets.GetStreamSize() + m_preparation.GetStreamSize() +
           m_freeSpace.GetStreamSize() + m_temperature.GetStreamSize() + m_dosing.GetStreamSize() +
           m_equilibration.GetStreamSize() + m_termination.GetStreamSize() + m_importedGas.GetStreamSize() + 27;
}

bool CAnalysisConditions::ReadBody(std::istream& in)
{
    const uint8_t version = GetStoredVersion();
    if (version <= 2) {
        char narrow[kOldDescriptionBytes] = {};
        in.read(narrow, kOldDescriptionBytes);
        // A text that fills the field has no terminator; the search then stops at the end and the
        // length is 41, so nothing past the buffer is read.
        const size_t length = std::find(narrow, narrow + kOldDescriptionBytes, '\0') - narrow;
        m_description.AssignNarrowCount(narrow, int(length));
    } else {
        m_description.Read(in);
    }
    if (!in)
        return false;
    // The description comes first in the older layouts as well, so it is read before the split and
    // ReadOlderBody goes on right after it.
    if (version < Version)
        return ReadOlderBody(in, version);
    // From here the order is that of WriteBody, field by field; a swap in one of the two alone
    // would read the bytes of one part as those of another.
    m_pretreatmentEvacuationTime = DPreAnalysisEvacTime(NBinary::GetDouble(in));
    if (!m_targets.Read(in))
        return false;
    m_preAnalysisEvacuation = NBinary::Get<int16_t>(in);
    m_preAnalysisEvacuationTime = DPreAnalysisEvacTime(NBinary::GetDouble(in));
    if (!in || !m_preparation.Read(in) || !m_freeSpace.Read(in) || !m_temperature.Read(in) || !m_dosing.Read(in) ||
        !m_equilibration.Read(in) || !m_termination.Read(in) || !m_importedGas.Read(in))
        return false;
    m_importedTemperature = DTaskTemperature(NBinary::GetDouble(in));
    return bool(in);
}

// Reads the layouts before the current one. A field that a version lacks gets a fixed value and
// takes no bytes from the stream: in version 3 the pretreatment switch becomes 1 and the control
// mode 0.
bool CAnalysisConditions::ReadOlderBody(std::istream& in, uint8_t version)
{
    m_droppedTasks.clear();
    m_termination.SecondSwitch() = NBinary::Get<int16_t>(in);
    m_termination.BackfillSwitch() = NBinary::Get<int16_t>(in);
    m_preparation.PretreatmentSwitch() = version >= 4 ? NBinary::Get<int16_t>(in) : int16_t(1);
    // The version test stands first so that nothing is read for version 3 and below; a stored
    // value other than 0 becomes 1.
    m_temperature.ControlMode() = version >= 4 && NBinary::Get<int16_t>(in) != 0 ? 1 : 0;
    // Version 1 kept the temperature as a 16-bit whole number, later versions as a double. The
    // wrong width would shift the fields that follow.
    m_importedTemperature =
        DTaskTemperature(version >= 2 ? NBinary::GetDouble(in) : double(NBinary::Get<int16_t>(in)));
    m_legacyFreeSpace = DManualFreespace(NBinary::GetDouble(in));
    GasDescription pretreatmentGas;
    if (!in || !pretreatmentGas.Read(in) || !m_importedGas.Read(in))
        return false;
    m_preparation.SetGasFromName(pretreatmentGas.GetMnemonic());
    // The protocol: the pretreatment tasks and the analysis task, read with
    // a catalogue of every kind.
    CTaskList catalogue(true, nullptr, nullptr);
    catalogue.Append(new EvacuationTask(this));
    catalogue.Append(new FlowTask(this));
    catalogue.Append(new LeakTask(this));
    catalogue.Append(new SoakTask(this));
    catalogue.Append(new CChemStatAnalysisTask(this));
    // The protocol is given a pointer to the catalogue, which is therefore declared before it and
    // destroyed after it.
    CTaskList protocol(true, &catalogue, this);
    protocol.Read(in);
    ConvertAnalysisTask(protocol);
    // The import takes the pretreatment tasks and returns the names of those it dropped. They are
    // logged with the description, which ReadBody has already read.
    m_droppedTasks = m_preparation.ImportTaskList(protocol);
    for (const CStr& name : m_droppedTasks)
        CUserMessage().Log(CStr(wformat(CStr(kTextDroppedTask)) % m_description % name));
    return bool(in);
}

// Spreads the settings of the one old analysis task over the targets, free space, temperature,
// dosing and equilibration parts.
void CAnalysisConditions::ConvertAnalysisTask(const CTaskList& protocol)
{
    const auto* task = dynamic_cast<const CChemStatAnalysisTask*>(protocol.FindByKind(TaskAnalysis));
    // Without an analysis task the targets are emptied, and the other settings keep the values
    // they had.
    if (!task) {
        m_targets.RemoveAll();
        return;
    }
    // The gas is looked up by its mnemonic. If no file is found or it cannot be read, the defaults
    // are set first and the names from the task after them, since the reverse order would let the
    // defaults replace the names.
    const CFileSpec gasFile = FindFileWithAttribute(0, 6, task->Gas().GetMnemonic());
    if (gasFile.IsEmpty() || !m_gas->ReadFrom(gasFile, 3)) {
        m_gas->SetDefaults();
        m_gas->SetName(task->Gas().GetDescription());
        m_gas->SetAdsorptiveName(task->Gas().GetMnemonic());
    }
    m_pretreatmentEvacuationTime = DPreAnalysisEvacTime();
    m_targets.AssignFromChemStat(task->targets);
    // Has to follow the assignment, because the relative values are derived from the absolute ones
    // just taken over.
    m_targets.DeriveRelativeFromAbsolute();
    m_preAnalysisEvacuation = task->summarySwitch;
    // Whole minutes first, then a fraction of 60: 5430000 ms gives 90 and then 1.5, and the odd 30
    // seconds are lost.
    const uint32_t minutes = task->evacuation.GetTimeMilliseconds() / 60000;
    m_preAnalysisEvacuationTime = DPreAnalysisEvacTime(minutes / 60.0);
    m_freeSpace = task->freeSpace;
    m_temperature.SetAnalysisTemperature(task->GetTemperature());
    m_temperature.HeatingRate() = task->GetHeatingRate();
    m_dosing.ImportLegacyDosing(task->lowPressure.setting, task->lowPressure.doseAmount.GetValue(),
                                task->lowPressure.doseDelay);
    m_dosing.AbsoluteTolerance() = task->absoluteTolerance;
    m_dosing.RelativeTolerance() = task->relativeTolerance;
    m_dosing.VolumeLimitSwitch() = task->maxVolumeSwitch != 0 ? 1 : 0;
    m_dosing.MaxVolumeIncrement() = task->maxVolumeIncrement;
    // A negative count is raised to 0 before the cast; -1 would otherwise become 65535.
    m_equilibration.SetEntries(uint16_t(std::max<int16_t>(task->equilibrationCount, 0)), task->equilibration);
}

// Puts out the current layout, also for conditions that were read from an older one. The legacy
// free space is not part of it.
bool CAnalysisConditions::WriteBody(std::ostream& out) const
{
    m_description.Write(out);
    NBinary::PutDouble(out, m_pretreatmentEvacuationTime.GetValue());
    m_targets.Write(out);
    NBinary::Put<int16_t>(out, m_preAnalysisEvacuation);
    NBinary::PutDouble(out, m_preAnalysisEvacuationTime.GetValue());
    m_preparation.Write(out);
    m_freeSpace.Write(out);
    m_temperature.Write(out);
    m_dosing.Write(out);
    m_equilibration.Write(out);
    m_termination.Write(out);
    m_importedGas.Write(out);
    NBinary::PutDouble(out, m_importedTemperature.GetValue());
    return bool(out);
}

// Older versions carry their gas data in the body, so for them the base result stands alone.
// Otherwise the three gases are read even if one of them fails, and 1 means that the body and the
// three gases succeeded.
uint16_t CAnalysisConditions::ReadFromFile(CSubsetFile* file)
{
    const uint16_t read = CCoordSubset::ReadFromFile(file);
    if (GetStoredVersion() < Version)
        return read;
    const uint16_t prepGas = m_preparation.GetGas().ReadFromFile(file);
    const uint16_t termGas = m_termination.GetGas().ReadFromFile(file);
    const uint16_t gas = m_gas->ReadFromFile(file);
    return read && prepGas && termGas && gas ? 1 : 0;
}

int CAnalysisConditions::WriteToFile(CSubsetFile* file)
{
    int written = CCoordSubset::WriteToFile(file);
    // The call stands before the && so that the gas is written even after an earlier failure; with
    // the flag first, one failure would skip the remaining gases.
    written = m_preparation.GetGas().WriteToFile(file) && written;
    written = m_termination.GetGas().WriteToFile(file) && written;
    written = m_gas->WriteToFile(file) && written;
    // The attributes describe conditions that are a file of their own; under a parent the file's
    // attributes are left alone.
    if (!GetParent() && file) {
        CFileManager* manager = CFileManager::GetApp();
        file->SetAttributeText(0, manager ? manager->GetTypeName(SubsetId) : CStr());
        file->SetAttributeText(1, CStr(u"V01.00"));
        file->SetAttributeText(2, CStr(u"AnlCond"));
        file->SetAttributeText(4, m_description);
        file->CommitAttributes();
    }
    return written ? 1 : 0;
}

// With NoDoseIncrement set the interval belongs to the targets and the first one answers;
// otherwise it is that of the first equilibration entry.
UIEquilibrationInterval CAnalysisConditions::GetEquilibrationInterval() const
{
    if (IsOptionSet(NChemiOption::NoDoseIncrement))
        return m_targets.GetAt(0).m_interval;
    return UIEquilibrationInterval(m_equilibration.GetEntry(0).interval);
}

// Follows the same option as the interval. With the dosing switch off the result is 0.0, whatever
// increment is stored.
DDoseIncrement CAnalysisConditions::GetDoseIncrement() const
{
    if (IsOptionSet(NChemiOption::NoDoseIncrement))
        return m_targets.GetAt(0).m_doseIncrement;
    return m_dosing.GetDoseIncrementSwitch() != 0 ? m_dosing.GetDoseIncrement() : DDoseIncrement(0.0);
}

// The stored version decides, so conditions in the current layout give no value rather than one
// that was not read.
std::optional<DManualFreespace> CAnalysisConditions::GetLegacyManualFreeSpace() const
{
    if (GetStoredVersion() < Version)
        return m_legacyFreeSpace;
    return std::nullopt;
}

// With the option set the limit is 700.0, whatever maximum the formatter has. The options come
// from the subset passed in.
double CAnalysisConditions::GetMaximumTaskTemperature(const CCoordSubset& subset)
{
    return subset.GetSubsetOptions().GetOption(NChemiOption::Temperature1046) ? 700.0
                                                                              : GetDTaskTemperatureFormatter().GetMaxValue();
}

// The sections form a chain: each takes the last item and returns the new last one, so the order
// of the calls is the order in the report. The pointers pass through void*, so previous must have
// been a CReportDataItemBase pointer and not one to a derived class. Without a report or a model,
// previous comes back unchanged.
void* CAnalysisConditions::AddReportSection(void* report, void* model, void* previous)
{
    if (!report || !model)
        return previous;
    auto* reportData = static_cast<CReportTypeData*>(report);
    auto& reportModel = *static_cast<CReportModel*>(model);
    CReportDataItemBase* last = static_cast<CReportDataItemBase*>(previous);
    {
        CReportParamTable table;
        CreateChainedParamTable(table, reportData, last, CStr(), 75, 775, reportModel);
        table.AddRowId(3322, m_description);
        table.AddValueWithUnitsRow(CStr(13470), m_pretreatmentEvacuationTime);
        table.AddYesNoRow(13174, m_preAnalysisEvacuation != 0);
        if (m_preAnalysisEvacuation != 0)
            table.AddValueWithUnitsRow(CStr(13471), m_preAnalysisEvacuationTime);
        // One row for the first interval stands in for the equilibration section, which is added
        // further down just when this option is set, so the two do not appear together.
        if (!IsOptionSet(NChemiOption::Conditions4107))
            table.AddRowId(6705, CStr(wformat(u"%d") % m_equilibration.GetEntry(0).interval));
        // The chain moves on only if a table was made; the pointer is fetched before Release.
        if (table.GetTable())
            last = table.GetTable();
        table.Release();
    }
    last = m_gas->AddReportTable(reportData, reportModel, true, last);
    last = m_targets.AddTargetTableToReport(reportData, reportModel, last, true,
                                            IsOptionSet(NChemiOption::NoDoseIncrement));
    last = static_cast<CReportDataItemBase*>(m_preparation.AddReportSection(reportData, &reportModel, last));
    last = static_cast<CReportDataItemBase*>(m_freeSpace.AddReportSection(reportData, &reportModel, last));
    last = static_cast<CReportDataItemBase*>(m_temperature.AddReportSection(reportData, &reportModel, last));
    last = static_cast<CReportDataItemBase*>(m_dosing.AddReportSection(reportData, &reportModel, last));
    if (IsOptionSet(NChemiOption::Conditions4107))
        last = static_cast<CReportDataItemBase*>(m_equilibration.AddReportSection(reportData, &reportModel, last));
    last = static_cast<CReportDataItemBase*>(m_termination.AddReportSection(reportData, &reportModel, last));
    return last;
}
