/*
 * Keeps, edits and reports the leak rate of one analysis step. ReadBody brings older records to
 * the current unit once, so writing, describing, reporting and editing all use the stored rate as
 * it is, and only GetLeakValue scales it again. The editor works directly on the task's own rate
 * and looks at the preceding step when it closes.
 */
#include "chemisorption/conditions/LeakTask.h"

#include "chemisorption/ChemiOptionSets.h"
#include "foundation/BinaryIO.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "reports/CReportParamTable.h"

LeakTask::LeakTask(CCoordSubset* owner) : CTaskBase(owner) { SetDefaults(); }

LeakTask::LeakTask(const LeakTask& other, CCoordSubset* owner) : CTaskBase(other, owner), m_leakRate(other.m_leakRate)
{
}

void LeakTask::SetDefaults()
{
    SetBaseDefaults(3277, 3278);
    m_leakRate = DLeakOutgasRate();
}

bool LeakTask::ReadBody(std::istream& in)
{
    const uint8_t version = GetStoredVersion();
    CTaskBase::ReadBody(in);
    // A version 1 record holding 5 becomes 0.005. That version stores two bytes where the later
    // ones store eight, so reading with the wrong width would also misplace everything that
    // follows in the stream.
    if (version >= 3)
        m_leakRate = DLeakOutgasRate(NBinary::GetDouble(in));
    else if (version == 2)
        m_leakRate = DLeakOutgasRate(NBinary::GetDouble(in) / 1000.0);
    else
        m_leakRate = DLeakOutgasRate(NBinary::Get<int16_t>(in) / 1000.0);
    return bool(in);
}

bool LeakTask::WriteBody(std::ostream& out) const
{
    // The base part goes first because ReadBody reads it first.
    CTaskBase::WriteBody(out);
    NBinary::PutDouble(out, m_leakRate.GetValue());
    return bool(out);
}

double LeakTask::GetLeakValue() const
{
    // A rate of 0.005 gives 5 with the option set and 0.005 without it; the stored rate stays
    // unchanged.
    return IsOptionSet(NChemiOption::LeakValueScaled) ? m_leakRate.GetValue() * 1000.0 : m_leakRate.GetValue();
}

CStr LeakTask::GetListRowText() const
{
    CStr abbreviation;
    GetTaskAbbreviation(abbreviation);
    return FormatLeakRow(abbreviation, m_temperature.GetValueText(), m_heatingRate.GetValueText());
}

void LeakTask::Describe(CStr& out) const { out = CStr(wformat(CStr(13352)) % FormatValueAndUnit(m_leakRate)); }

uint16_t LeakTask::Edit(const STaskEditArgs& args)
{
    LeakTaskEditor dialog(*this, args);
    return dialog.Run();
}

void LeakTask::FillTableRow(STaskTableRow& row) const { FillBaseTableRow(row, CStr()); }

CReportDataItemBase* LeakTask::AddTaskToReport(int index, CReportTypeData* report, CReportModel& model,
                                               CReportDataItemBase* previous, void*) const
{
    CTaskReportSection section(*this, index, report, model, previous);
    CReportParamTable& table = section.Table();
    table.AddValueWithUnitsRow(CStr(13159), m_leakRate);
    table.AddValueWithUnitsRow(CStr(13141), m_temperature);
    table.AddValueWithUnitsRow(CStr(13142), m_heatingRate);
    return section.Close();
}

// --- LeakTaskEditor --------------------------------------------------------------------------

LeakTaskEditor::LeakTaskEditor(LeakTask& task, const STaskEditArgs& args)
    : CTaskBaseEditor(args.parent, LeakTask::TemplateId, task, args.editable, args.maxTemperature, args.sampleFile,
                      false, false),
      m_previousKind(args.previousKind), m_nextKind(args.nextKind)
{
    // The field receives the address of the task's rate, so the task must outlive the dialog.
    auto* rate = new CMMNumericEditField<double>(111, &task.LeakRate(), 112, 113);
    AddKindField(rate);
    SetPreferredFirstField(rate);
}

bool LeakTaskEditor::CanClose()
{
    if (!CTaskBaseEditor::CanClose())
        return false;
    // Only a step directly after an evacuation closes without a question. Otherwise any answer but
    // Yes keeps the dialog open.
    if (m_previousKind == TaskEvacuation)
        return true;
    return CUserMessage().AskYesNoById(NotAfterEvacuationQuestionId, this) == CUserMessage::AnswerYes;
}
