/*
 * Implements the flow and soak tasks and their dialogs on top of the common task base. Each task
 * adds its own few values, reads older record layouts into the current fields, and supplies texts,
 * a table row and report lines from them. The dialogs edit the task's members through pointers, so
 * the task must outlive its dialog. Both dialogs share a base that checks the gases of
 * neighbouring tasks before closing. The FlowRate and FlowSwitch options control what a flow task
 * shows, not what it stores.
 */
#include "chemisorption/conditions/FlowSoakTasks.h"

#include <cmath>
#include <limits>
#include <memory>

#include "chemisorption/ChemiOptionSets.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMStaticField.h"
#include "files/CFileManager.h"
#include "foundation/BinaryIO.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "reports/CReportParamTable.h"
#include "adsorptives/AdsorptiveFolder.h"
#include "adsorptives/CAdsorptiveDataSubset.h"

namespace {
// The open mode of a gas file read for a check (as the gas pickers read them).
constexpr int kGasCheckOpenMode = 9;
// Marks a table column that does not apply to a task. NaN compares unequal even to itself, so a
// reader has to test for it with std::isnan.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

CStr YesNoText(bool on) { return CStr(on ? 1480 : 1481); }
} // namespace

// --- FlowTask ------------------------------------------------------------------------------

FlowTask::FlowTask(CCoordSubset* owner) : CTaskBase(owner) { SetDefaults(); }

// Clone relies on this constructor: a field added to the task must be copied here too, or clones
// will carry its initial value.
FlowTask::FlowTask(const FlowTask& other, CCoordSubset* owner)
    : CTaskBase(other, owner), m_flowRate(other.m_flowRate), m_duration(other.m_duration),
      m_flowSwitch(other.m_flowSwitch)
{
}

void FlowTask::SetDefaults()
{
    CTaskBase::SetDefaults();
    m_duration = DTaskDuration(60.0);
    m_flowRate = DFlowRate(50.0);
    m_flowSwitch = 0;
}

bool FlowTask::ReadBody(std::istream& in)
{
    const uint8_t version = GetStoredVersion();
    CTaskBase::ReadBody(in);
    if (version >= 5) {
        // Duration comes before rate here, the reverse of the member order: 8 + 8 + 2 = 18 bytes,
        // the amount GetStreamSize adds to the base.
        m_duration = DTaskDuration(NBinary::GetDouble(in));
        m_flowRate = DFlowRate(NBinary::GetDouble(in));
        m_flowSwitch = NBinary::Get<int16_t>(in);
    } else {
        m_duration = DTaskDuration(double(NBinary::Get<uint16_t>(in)));
        // Versions 1 and 2 hold no rate, so m_flowRate keeps its present value, 50.0 in a newly
        // made task. Versions before 5 have no switch either, and it is cleared.
        if (version >= 3)
            m_flowRate = DFlowRate(NBinary::GetDouble(in));
        m_flowSwitch = 0;
    }
    return bool(in);
}

bool FlowTask::WriteBody(std::ostream& out) const
{
    CTaskBase::WriteBody(out);
    NBinary::PutDouble(out, m_duration.GetValue());
    NBinary::PutDouble(out, m_flowRate.GetValue());
    NBinary::Put<int16_t>(out, m_flowSwitch);
    return bool(out);
}

CStr FlowTask::GetListRowText() const
{
    CStr abbreviation;
    GetTaskAbbreviation(abbreviation);
    return FormatTimedRow(abbreviation, m_gas.GetMnemonic(), m_temperature.GetValueText(),
                          m_heatingRate.GetValueText(), m_duration.GetValueText());
}

void FlowTask::Describe(CStr& out) const
{
    out = CStr(wformat(CStr(13351)) % m_gas.GetMnemonic());
    // Each optional part is a text of its own appended to the first, so either can be missing
    // without disturbing the other.
    if (IsOptionSet(NChemiOption::FlowRate))
        out.Append(CStr(wformat(CStr(13550)) % FormatValueAndUnit(m_flowRate)));
    if (IsOptionSet(NChemiOption::FlowSwitch))
        out.Append(CStr(wformat(CStr(13442)) % YesNoText(m_flowSwitch != 0)));
}

uint16_t FlowTask::Edit(const STaskEditArgs& args)
{
    FlowTaskEditor dialog(*this, args);
    return dialog.Run();
}

void FlowTask::FillTableRow(STaskTableRow& row) const
{
    FillBaseTableRow(row, m_gas.GetDescription());
    row.numbers[5] = ToDisplay(m_duration);
    // Columns 5, 6 and 7 are duration, minimum pressure and flow rate for both tasks. A flow has
    // no minimum pressure, and its rate counts as absent while the option is off, even though a
    // value is stored.
    row.numbers[6] = kNaN;
    row.numbers[7] = IsOptionSet(NChemiOption::FlowRate) ? ToDisplay(m_flowRate) : kNaN;
}

CReportDataItemBase* FlowTask::AddTaskToReport(int index, CReportTypeData* report, CReportModel& model,
                                               CReportDataItemBase* previous, void*) const
{
    CTaskReportSection section(*this, index, report, model, previous);
    CReportParamTable& table = section.Table();
    table.AddRowId(13153, m_gas.GetMnemonic());
    if (IsOptionSet(NChemiOption::FlowRate))
        table.AddValueWithUnitsRow(CStr(13154), m_flowRate);
    table.AddValueWithUnitsRow(CStr(13155), m_duration);
    table.AddValueWithUnitsRow(CStr(13141), m_temperature);
    table.AddValueWithUnitsRow(CStr(13142), m_heatingRate);
    if (IsOptionSet(NChemiOption::FlowSwitch))
        table.AddYesNoRow(13156, m_flowSwitch != 0);
    return section.Close();
}

// Turns a description such as N2 into N2.ADP in the adsorptive folder. Two dots anywhere in the
// name are enough to get an empty spec, so A..B is refused although it has no separator. Callers
// must test the result with IsEmpty.
CFileSpec FlowTask::GasFileFor(const CStr& description)
{
    const std::u16string& name = description.Text();
    // The description becomes a file name in the adsorptive folder: one
    // that could name a file elsewhere names none.
    if (name.empty() || name == u"." || name == u".." || name.find_first_of(u"/\\") != std::u16string::npos ||
        name.find(u"..") != std::u16string::npos || name.find(char16_t(0)) != std::u16string::npos)
        return CFileSpec();
    CFileSpec fspec;
    fspec.SetFolder(GetAdsorptiveDirectoryInfo().folder.GetFolderPath());
    fspec.SetFileName(description + CStr(u".ADP"));
    return fspec;
}

// Looks up the file by the task's own gas, while gasText serves for the message and the
// restricted-gas test. A file that is missing or does not open raises no objection here, and the
// answer then rests on IsRestrictedGas. Although const, the method can put up an error message.
bool FlowTask::IsGasAcceptable(const CStr& gasText) const
{
    const CFileSpec file = GasFileFor(m_gas.GetDescription());
    if (!file.IsEmpty() && file.FileExists()) {
        std::unique_ptr<CAdsorptiveDataSubset> adsorptive(
            OpenLibraryAdsorptive(CFileManager::GetApp(), file, kGasCheckOpenMode));
        // Written as a negated comparison so that NaN is refused along with zero and negative
        // pressures.
        if (adsorptive && !(adsorptive->Data().MaxManifoldPressure.GetValue() > 0)) {
            CUserMessage().Error(CStr(wformat(CStr(13467)) % gasText));
            return false;
        }
    }
    return !IsRestrictedGas(gasText);
}

// --- SoakTask --------------------------------------------------------------------------------

SoakTask::SoakTask(CCoordSubset* owner) : CTaskBase(owner) { SetDefaults(); }

SoakTask::SoakTask(const SoakTask& other, CCoordSubset* owner)
    : CTaskBase(other, owner), m_duration(other.m_duration), m_minimumPressure(other.m_minimumPressure)
{
}

void SoakTask::SetDefaults()
{
    CTaskBase::SetDefaults();
    m_duration = DTaskDuration(60.0);
    m_minimumPressure = DPressureMin(0.0);
}

bool SoakTask::ReadBody(std::istream& in)
{
    const uint8_t version = GetStoredVersion();
    CTaskBase::ReadBody(in);
    // Version 1 stored just a whole-number pressure (2 bytes), so the duration keeps its present
    // value, 60 minutes in a new task. Versions 2 and 3 take 2 + 8 bytes, and from version 4 on it
    // is 8 + 8 = 16, as WriteBody writes them.
    if (version == 1) {
        m_minimumPressure = DPressureMin(double(NBinary::Get<int16_t>(in)));
    } else {
        if (version >= 4)
            m_duration = DTaskDuration(NBinary::GetDouble(in));
        else
            m_duration = DTaskDuration(double(NBinary::Get<uint16_t>(in)));
        m_minimumPressure = DPressureMin(NBinary::GetDouble(in));
    }
    return bool(in);
}

bool SoakTask::WriteBody(std::ostream& out) const
{
    CTaskBase::WriteBody(out);
    NBinary::PutDouble(out, m_duration.GetValue());
    NBinary::PutDouble(out, m_minimumPressure.GetValue());
    return bool(out);
}

CStr SoakTask::GetListRowText() const
{
    CStr abbreviation;
    GetTaskAbbreviation(abbreviation);
    return FormatSoakRow(abbreviation, m_gas.GetMnemonic(), m_temperature.GetValueText(),
                         m_heatingRate.GetValueText(), m_duration.GetValueText(), m_minimumPressure.GetValueText());
}

void SoakTask::Describe(CStr& out) const
{
    out = CStr(wformat(CStr(13353)) % m_gas.GetMnemonic() % FormatValueAndUnit(m_minimumPressure));
}

uint16_t SoakTask::Edit(const STaskEditArgs& args)
{
    SoakTaskEditor dialog(*this, args);
    return dialog.Run();
}

void SoakTask::FillTableRow(STaskTableRow& row) const
{
    FillBaseTableRow(row, m_gas.GetDescription());
    row.numbers[5] = ToDisplay(m_duration);
    row.numbers[6] = ToDisplay(m_minimumPressure);
    // The flow rate column has no meaning for a soak.
    row.numbers[7] = kNaN;
}

CReportDataItemBase* SoakTask::AddTaskToReport(int index, CReportTypeData* report, CReportModel& model,
                                               CReportDataItemBase* previous, void*) const
{
    CTaskReportSection section(*this, index, report, model, previous);
    CReportParamTable& table = section.Table();
    table.AddRowId(13145, m_gas.GetMnemonic());
    table.AddValueWithUnitsRow(CStr(13141), m_temperature);
    table.AddValueWithUnitsRow(CStr(13142), m_heatingRate);
    table.AddValueWithUnitsRow(CStr(13146), m_duration);
    table.AddValueWithUnitsRow(CStr(13147), m_minimumPressure);
    return section.Close();
}

// --- dialogs -----------------------------------------------------------------------------------

CFlowSoakEditorBase::CFlowSoakEditorBase(int templateId, CTaskBase& task, const STaskEditArgs& args)
    : CTaskBaseEditor(args.parent, templateId, task, args.editable, args.maxTemperature, args.sampleFile, false, false),
      m_args(args)
{
}

bool CFlowSoakEditorBase::CanClose()
{
    // The neighbour check runs only once the base agrees to close, so the user is not asked about
    // gases while the base still refuses. It uses the copy of the arguments kept since
    // construction.
    return CTaskBaseEditor::CanClose() && !RefusesNeighbourGases(m_args);
}

FlowTaskEditor::FlowTaskEditor(FlowTask& task, const STaskEditArgs& args)
    : CFlowSoakEditorBase(FlowTask::TemplateId, task, args), m_flow(task)
{
    // The ids 111 to 116 serve both dialogs, but 114 to 116 belong to the flow rate here and to
    // the minimum pressure in the soak dialog.
    AddKindField(new CMMNumericEditField<double>(114, &task.FlowRate(), 115, 116));
    AddKindField(new CMMNumericEditField<double>(111, &task.Duration(), 112, 113));
    AddKindField(new CMMCheckField(109, &task.FlowSwitch()));
}

bool FlowTaskEditor::OnInitDialog()
{
    const bool result = CFlowSoakEditorBase::OnInitDialog();
    // Done after the base call, since GetDlgItem finds a control only once the dialog has its
    // windows. The rate field spans three controls, and all of them have to go; the fields stay
    // registered and are merely hidden.
    if (!m_flow.IsOptionSet(NChemiOption::FlowRate))
        for (int id : {114, 115, 116})
            if (plat::Window* control = GetDlgItem(id))
                control->Show(false);
    if (!m_flow.IsOptionSet(NChemiOption::FlowSwitch))
        if (CMMField* box = FindField(109))
            box->Hide();
    return result;
}

SoakTaskEditor::SoakTaskEditor(SoakTask& task, const STaskEditArgs& args)
    : CFlowSoakEditorBase(SoakTask::TemplateId, task, args), m_soak(task)
{
    AddKindField(new CMMNumericEditField<double>(111, &task.Duration(), 112, 113));
    auto* pressure = new CChemiCommitField(114, &task.MinimumPressure(), 115, 116);
    // Refreshes the note whenever a pressure is committed. The lambda holds this, so the field
    // must not call it after the dialog is gone.
    pressure->SetOnCommit([this] { UpdatePressureNote(); });
    AddKindField(pressure);
    AddField(new CMMStaticField(117));
}

bool SoakTaskEditor::OnInitDialog()
{
    const bool result = CFlowSoakEditorBase::OnInitDialog();
    // No commit has happened yet when the dialog opens, so the note gets its first text here.
    UpdatePressureNote();
    return result;
}

// Reads the pressure from the task and not from the field, so the new value must be stored before
// this is called.
void SoakTaskEditor::UpdatePressureNote()
{
    const DPressureMin& minimum = m_soak.MinimumPressure();
    // The 30 is added to the value as GetValue gives it, before formatting: a minimum of 100
    // yields 130 as the second number. Building a DPressureMin gives both numbers the same
    // formatting, so one unit text serves for the two.
    const DPressureMin above(minimum.GetValue() + 30.0);
    const CStr text(wformat(CStr(13148)) % minimum.GetValueText() % above.GetValueText() % minimum.GetUnitsText());
    if (CMMField* note = FindField(117))
        note->SetText(text);
}
