/*
 * Implements a task that joins the common task base (gas, temperature, heating rate) to a set of
 * evacuation options. Reading turns the inline blocks of older task versions into such options, so
 * the other methods deal with one form only. The texts, the table row and the report all draw on
 * the options, and the EvacuationGas and EvacuationRate options decide what they mention. The
 * dialog leaves the evacuation fields to a sub-editor made by the options themselves.
 */
#include "chemisorption/conditions/EvacuationTask.h"

#include "chemisorption/ChemiOptionSets.h"
#include "foundation/BinaryIO.h"
#include "foundation/Format.h"
#include "reports/CReportParamTable.h"

EvacuationTask::EvacuationTask(CCoordSubset* owner)
    : CTaskBase(owner), m_options(owner, CEvacuationOptions::Minutes)
{
    SetDefaults();
}

// Used by Clone: the values come from other, but both the base and the evacuation options are
// bound to the new owner.
EvacuationTask::EvacuationTask(const EvacuationTask& other, CCoordSubset* owner)
    : CTaskBase(other, owner), m_options(other.m_options, owner)
{
}

EvacuationTask::EvacuationTask(const CEvacuationOptions& options, CCoordSubset* owner)
    : CTaskBase(owner), m_options(options, owner)
{
    // Sets only the base part. Calling SetDefaults here would overwrite the settings just copied
    // from the argument.
    SetBaseDefaults(3277, 3278);
}

void EvacuationTask::SetDefaults()
{
    SetBaseDefaults(3274, 3275);
    m_options.SetTimeUnit(CEvacuationOptions::Minutes);
    m_options.SetDefaults();
}

uint32_t EvacuationTask::GetStreamSize() const { return CTaskBase::GetStreamSize() + m_options.GetStreamSize(); }

bool EvacuationTask::ReadBody(std::istream& in)
{
    const uint8_t version = GetStoredVersion();
    CTaskBase::ReadBody(in);
    if (version >= 4) {
        m_options.Read(in);
        // Set again after the read, so that the task keeps its time in minutes whatever the record
        // brought along.
        m_options.SetTimeUnit(CEvacuationOptions::Minutes);
        return bool(in);
    }
    // Inline block by version: 1 holds flag, pressure and minutes (2 + 8 + 2 = 12 bytes), 2 adds
    // the set point (20 bytes), 3 drops the flag and adds the rate (26 bytes). The reads must stay
    // in this order; a value that the version lacks takes its formatter's default, or 0 for the
    // flag.
    int16_t flag = 0;
    if (version <= 2)
        flag = NBinary::Get<int16_t>(in);
    const double pressure = NBinary::GetDouble(in);
    const uint16_t minutes = NBinary::Get<uint16_t>(in);
    double setPoint = GetDVacSetFormatter().GetDefaultValue();
    if (version >= 2)
        setPoint = NBinary::GetDouble(in);
    double rate = GetDEvacRateFormatter().GetDefaultValue();
    if (version >= 3)
        rate = NBinary::GetDouble(in);
    // The set point is scaled by 0.001 whether it was read or defaulted, so 500 becomes 0.5. The
    // flag is reduced to 0 or 1, so a stored -1 counts as 1.
    m_options = CEvacuationOptions(rate, pressure, setPoint * 0.001, double(minutes), CEvacuationOptions::Minutes,
                                   int16_t(flag != 0 ? 1 : 0), GetOwner());
    return bool(in);
}

bool EvacuationTask::WriteBody(std::ostream& out) const
{
    CTaskBase::WriteBody(out);
    m_options.Write(out);
    return bool(out);
}

CStr EvacuationTask::GetListRowText() const
{
    CStr abbreviation;
    GetTaskAbbreviation(abbreviation);
    const CStr gas = IsOptionSet(NChemiOption::EvacuationGas) ? m_gas.GetMnemonic() : CStr(u" ");
    // Whole minutes, with the rest cut off: 90000 ms shows as 1.
    const DTaskDuration minutes{double(GetWholeMinutes())};
    return FormatTimedRow(abbreviation, gas, m_temperature.GetValueText(), m_heatingRate.GetValueText(),
                          minutes.GetValueText());
}

void EvacuationTask::Describe(CStr& out) const
{
    const uint32_t minutes = GetWholeMinutes();
    const CStr vacuum = m_options.GetVacuumText();
    // With the rate option the text gives rate and pressure and ignores the flag. Without it, a
    // set flag selects the text that leaves the pressure out. The values must match the
    // placeholders of the chosen text in number and order.
    if (IsOptionSet(NChemiOption::EvacuationRate))
        out = CStr(wformat(CStr(13547)) % FormatValueAndUnit(m_options.GetRate()) %
                   FormatValueAndUnit(m_options.GetPressure()) % minutes % vacuum);
    else if (m_options.GetOptionFlag() != 0)
        out = CStr(wformat(CStr(13548)) % minutes % vacuum);
    else
        out = CStr(wformat(CStr(13350)) % FormatValueAndUnit(m_options.GetPressure()) % minutes % vacuum);
}

uint16_t EvacuationTask::Edit(const STaskEditArgs& args)
{
    EvacuationTaskEditor dialog(*this, args);
    return dialog.Run();
}

void EvacuationTask::FillTableRow(STaskTableRow& row) const
{
    FillBaseTableRow(row, IsOptionSet(NChemiOption::EvacuationGas) ? m_gas.GetMnemonic() : CStr());
    row.numbers[5] = double(GetWholeMinutes());
}

CReportDataItemBase* EvacuationTask::AddTaskToReport(int index, CReportTypeData* report, CReportModel& model,
                                                     CReportDataItemBase* previous, void*) const
{
    CTaskReportSection section(*this, index, report, model, previous);
    CReportParamTable& table = section.Table();
    if (IsOptionSet(NChemiOption::EvacuationGas))
        table.AddRowId(13162, m_gas.GetDescription());
    m_options.AddReportLines(table);
    table.AddValueWithUnitsRow(CStr(13141), m_temperature);
    table.AddValueWithUnitsRow(CStr(13142), m_heatingRate);
    return section.Close();
}

// --- EvacuationTaskEditor ------------------------------------------------------------------

EvacuationTaskEditor::EvacuationTaskEditor(EvacuationTask& task, const STaskEditArgs& args)
    : CTaskBaseEditor(args.parent, EvacuationTask::TemplateId, task, args.editable, args.maxTemperature,
                      args.sampleFile, true, !task.IsOptionSet(NChemiOption::EvacuationGas))
{
    m_sub = task.Options().CreateSubEditor(this, 0);
    SetPreferredFirstField(m_sub->GetTimeField());
}

bool EvacuationTaskEditor::OnInitDialog()
{
    const bool result = CTaskBaseEditor::OnInitDialog();
    // Runs after the base has set up the dialog. A task that may not be edited gets DisableAll in
    // place of ApplyRules, not both.
    if (!m_editable)
        m_sub->DisableAll();
    else
        m_sub->ApplyRules();
    return result;
}
