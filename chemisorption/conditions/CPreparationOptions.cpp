/*
 * Keeps the pretreatment settings of a sample and moves them between a stream, older conditions
 * and a report. Reading and writing take the two switches, the evacuation settings and the task
 * list in one fixed order; the gas is not part of that record. The two import methods fill the
 * same members from a gas name or a protocol and look up adsorptive files by gas name. The
 * constructor fills the shared task catalogue first, because the task list clones its prototypes
 * when it reads a record.
 */
#include "chemisorption/conditions/CPreparationOptions.h"

#include "chemisorption/ChemiOptionSets.h"
#include "chemisorption/conditions/EvacuationTask.h"
#include "chemisorption/conditions/FlowSoakTasks.h"
#include "chemisorption/conditions/LeakTask.h"
#include "files/CFileManager.h"
#include "foundation/BinaryIO.h"
#include "adsorptives/AdsorptiveFolder.h"
#include "adsorptives/CAdsorptiveDataSubset.h"
#include "adsorptives/CBackfillAdsorptiveData.h"
#include "reports/CReportParamTable.h"

namespace {
// The attribute of an adsorptive file that holds its gas name.
constexpr uint16_t kGasNameAttribute = 6;
constexpr int kAdsorptiveOpenMode = 3;
} // namespace

CTaskList& GetFilledTaskCatalogue()
{
    CTaskList& catalogue = GetTaskCatalogue();
    if (catalogue.GetCount() == 0) {
        // The prototypes' links are never followed: they stay unlinked, so
        // that no prototype outlives a subset it points to.
        catalogue.Append(new EvacuationTask(nullptr));
        catalogue.Append(new FlowTask(nullptr));
        catalogue.Append(new LeakTask(nullptr));
        catalogue.Append(new SoakTask(nullptr));
    }
    return catalogue;
}

// The filled catalogue must be handed over here: with an empty one, reading a list would fail at
// its first task.
CPreparationOptions::CPreparationOptions(CCoordSubset* owner)
    : CLinkSubsetOptions(owner), m_gas(std::make_unique<CPrepBackfillAdsorptiveData>(owner, CStr(u"H2"))),
      m_evacuation(owner, CEvacuationOptions::Hours), m_tasks(true, &GetFilledTaskCatalogue(), owner)
{
}

// Defined here and not in the header, where the gas class is only declared: unique_ptr needs the
// complete type to delete it.
CPreparationOptions::~CPreparationOptions() = default;

// Leaves the gas as it is; its defaults are set through the gas object itself.
void CPreparationOptions::SetDefaults()
{
    m_pretreatmentSwitch = 1;
    m_evacuation.SetDefaults();
    m_taskListSwitch = 1;
    m_tasks.SetDefaults();
}

uint32_t CPreparationOptions::GetStreamSize() const
{
    // The 5 bytes are the two i16 switches and the version byte.
    return m_evacuation.GetStreamSize() + m_tasks.GetStreamSize() + 5;
}

bool CPreparationOptions::ReadBody(std::istream& in)
{
    m_pretreatmentSwitch = NBinary::Get<int16_t>(in);
    // The stream is tested before each nested record, so that a short record ends the read there
    // and a later part is not filled from a failed stream.
    if (!in || !m_evacuation.Read(in))
        return false;
    m_taskListSwitch = NBinary::Get<int16_t>(in);
    if (!in || !m_tasks.Read(in))
        return false;
    return bool(in);
}

bool CPreparationOptions::WriteBody(std::ostream& out) const
{
    NBinary::Put<int16_t>(out, m_pretreatmentSwitch);
    m_evacuation.Write(out);
    NBinary::Put<int16_t>(out, m_taskListSwitch);
    m_tasks.Write(out);
    return bool(out);
}

// Tries the file twice: first for a pretreatment gas of its own, then as a plain adsorptive whose
// properties are copied.
void CPreparationOptions::SetGasFromName(const CStr& name)
{
    const CFileSpec file = FindFileWithAttribute(0, kGasNameAttribute, name);
    if (file.IsEmpty()) {
        m_gas->SetDefaults();
        return;
    }
    // The file's own pretreatment gas when it holds one, else its adsorptive.
    if (m_gas->ReadFrom(file, 3))
        return;
    std::unique_ptr<CAdsorptiveDataSubset> adsorptive(
        OpenLibraryAdsorptive(CFileManager::GetApp(), file, kAdsorptiveOpenMode));
    if (adsorptive)
        m_gas->CopyPropertiesFrom(adsorptive->Data());
}

// Works on a copy of the protocol in m_tasks and then cuts it at the analysis task. Evacuation,
// flow, analysis, soak: stop becomes 2, the soak's name is answered and two tasks remain. Without
// an analysis task stop equals the count, so nothing is dropped.
std::vector<CStr> CPreparationOptions::ImportTaskList(const CTaskList& protocol)
{
    protocol.CopyTo(m_tasks);
    bool evacuationSeen = false;
    uint16_t stop = 0;
    for (; stop < m_tasks.GetCount(); ++stop) {
        CTaskBase* task = m_tasks.GetAt(stop);
        if (task->GetTaskKind() == TaskAnalysis)
            break;
        auto* evacuation = dynamic_cast<EvacuationTask*>(task);
        if (!evacuation || evacuationSeen)
            continue;
        evacuationSeen = true;
        m_evacuation = evacuation->Options();
        // Only an evacuation that opens the protocol gives the pretreatment gas. The task's own
        // gas is reset once the file's properties are taken over; if no file is found or it does
        // not open, both gases stay as they were.
        if (stop == 0 && !evacuation->Gas().GetMnemonic().IsEmpty()) {
            CStr name = evacuation->Gas().GetMnemonic();
            if (name.CompareNoCase(CStr(u"He")) == 0) {
                name = CStr(u"He");
                evacuation->Gas().SetMnemonic(name);
            }
            const CFileSpec file = FindFileWithAttribute(0, kGasNameAttribute, name);
            if (!file.IsEmpty()) {
                std::unique_ptr<CAdsorptiveDataSubset> adsorptive(
                    OpenLibraryAdsorptive(CFileManager::GetApp(), file, kAdsorptiveOpenMode));
                if (adsorptive) {
                    m_gas->CopyPropertiesFrom(adsorptive->Data());
                    evacuation->Gas().SetDefaults();
                }
            }
        }
    }
    if (!evacuationSeen)
        m_evacuation.SetDefaults();
    std::vector<CStr> dropped;
    // Starts behind the analysis task, so its name is not reported. The names must be gathered
    // before the removal below, which deletes the tasks.
    for (uint16_t i = uint16_t(stop + 1); i < m_tasks.GetCount(); ++i) {
        CStr name;
        m_tasks.GetAt(i)->GetTaskName(name);
        dropped.push_back(name);
    }
    // The index stays at stop because each removal moves the following tasks down by one.
    while (m_tasks.GetCount() > stop)
        m_tasks.RemoveAt(stop);
    return dropped;
}

void* CPreparationOptions::AddReportSection(void* report, void* model, void* previous)
{
    if (!report || !model)
        return previous;
    auto* reportData = static_cast<CReportTypeData*>(report);
    auto& reportModel = *static_cast<CReportModel*>(model);
    COptionsReportSection section(13472, reportData, reportModel, static_cast<CReportDataItemBase*>(previous));
    CReportParamTable& table = section.Table();
    table.AddYesNoRow(13127, m_pretreatmentSwitch != 0);
    table.AddRowId(6714, m_gas->GetName());
    const bool rateInUse = IsOptionSet(NChemiOption::EvacuationRate);
    if (rateInUse)
        table.AddValueWithUnitsRow(CStr(13164), m_evacuation.GetRate());
    else
        table.AddYesNoRow(13175, m_evacuation.GetOptionFlag() != 0);
    // The pressure is left out only when the rate option is off and the option flag is set.
    if (rateInUse || m_evacuation.GetOptionFlag() == 0)
        table.AddValueWithUnitsRow(CStr(13163), m_evacuation.GetPressure());
    table.AddValueWithUnitsRow(CStr(13474), m_evacuation.GetVacuumLevel());
    // Whole minutes are taken first and then shown as hours: 5,430,000 ms gives 90 minutes, thus
    // 1.5; the odd 30 seconds are lost.
    const uint32_t minutes = m_evacuation.GetTimeMilliseconds() / 60000;
    table.AddRowId(13168, FormatValueAndUnit(DPreAnalysisEvacTime(minutes / 60.0)));
    CReportDataItemBase* last = section.Close();
    // Each task hangs its section below the item answered by the one before, so last must be
    // passed on.
    for (uint16_t i = 0; i < m_tasks.GetCount(); ++i)
        last = m_tasks.GetAt(i)->AddTaskToReport(i + 1, reportData, reportModel, last, nullptr);
    return last;
}
