// Editors of the wait, degas and furnace steps.
#include "scripts/CScrStepEditors.h"

#include "forms/CMMEditField.h"
#include "forms/CMMNumericEditField.h"
#include "forms/CMMStaticField.h"
#include "foundation/CBaseFormatter.h"
#include "foundation/CUserMessage.h"
#include "scripts/CScrAnlDegasSetServoStep.h"
#include "scripts/CScrAnlDegasSetTempStep.h"
#include "scripts/CScrAnlSetChemiRampStep.h"
#include "scripts/CScrAnlSetChemiTempStep.h"
#include "scripts/CScrAnlWaitStep.h"
#include "scripts/CScrAnlDoIfStart.h"
#include "scripts/CScrAnlRepeatStart.h"
#include "scripts/CScrRecordingSets.h"

namespace NScrStepEditorFields {
// The check fields keep a short; the steps keep their flags unsigned. The
// two types may name the same object.
short* FlagOf(uint16_t& flag) { return reinterpret_cast<short*>(&flag); }

// A plain double in the step editors: width 8, 2 decimals, 0.01 to 99999.99.
CMMNumericEditField<double>* MinutesField(uint32_t id, double* value, uint32_t labelId, uint32_t unitsId = 0)
{
    auto* field = new CMMNumericEditField<double>(id, value, 8, 2, labelId, unitsId);
    field->SetRange(0.01, 99999.99);
    return field;
}
} // namespace NScrStepEditorFields

using NScrStepEditorFields::FlagOf;
using NScrStepEditorFields::MinutesField;

// --- shared run ----------------------------------------------------------------------

CScrStepEditorDialog::CScrStepEditorDialog(plat::Window* parent, int templateId, CDataContainer& step, bool mayChange)
    : CMessageFormDlg(parent, templateId, !mayChange), m_snapshotOwner(step)
{
    m_snapshotOwner.PushSnapshot();
}

CScrStepEditorDialog::~CScrStepEditorDialog() { m_snapshotOwner.DropSnapshot(); }

bool CScrStepEditorDialog::Run()
{
    if (RunModal())
        return true;
    if (m_snapshotOwner.HasSnapshot())
        m_snapshotOwner.RestoreSnapshot();
    return false;
}

// --- check box with own rules ------------------------------------------------------------

void CScrRuleCheckField::EnableWithRule(CMMField* target, std::shared_ptr<NMMActionField::SEnableIf> rule)
{
    m_ownRules.emplace_back(target, std::move(rule));
}

void CScrRuleCheckField::ApplyOwnRules()
{
    if (!IsEnabled())
        return;
    for (auto& [target, rule] : m_ownRules) {
        const int code = rule->Test();
        if (code == 0 || code == 3)
            target->Enable(true);
        else
            target->Disable();
    }
}

void CScrRuleCheckField::Enable(bool on)
{
    CMMCheckField::Enable(on);
    ApplyOwnRules();
}

void CScrRuleCheckField::UpdateControl()
{
    CMMCheckField::UpdateControl();
    ApplyOwnRules();
}

void CScrRuleCheckField::OnClicked()
{
    CMMCheckField::OnClicked();
    ApplyOwnRules();
}

// --- wait step ----------------------------------------------------------------------------

CWaitStepEditor::CWaitStepEditor(plat::Window* parent, CScrAnlWaitStep& step, bool mayChange)
    : CScrStepEditorDialog(parent, 32040, step, mayChange), m_step(step)
{
    auto* mode = new CMMRadioField(1001, 1009, &step.m_mode);
    AddField(mode);
    auto inMode = [mode](CMMField* field, std::initializer_list<int> modes) {
        for (int m : modes)
            mode->EnableWhenSelected(field, 1001 + m);
        return field;
    };
    AddField(inMode(MinutesField(1010, &step.m_minutes, 1011), {0}));
    AddField(inMode(MinutesField(1012, &step.m_seconds, 1013), {1}));
    for (int i = 0; i < 3; ++i)
        AddField(inMode(MinutesField(uint32_t(1014 + i), &step.m_threeMinutes[i], uint32_t(1018 + i)), {2}));
    for (int i = 0; i < 3; ++i)
        AddField(inMode(MinutesField(uint32_t(1022 + i), &step.m_threeSeconds[i], uint32_t(1026 + i)), {3}));
    AddField(inMode(new CMMTextEditField(1030, &step.m_message, 0, NInputFlags::MultiLine, 0, 0), {4}));
    AddField(inMode(new CMMRadioField(1031, 1032, &step.m_direction), {5}));
    AddField(inMode(new CMMNumericEditField<double>(1033, &step.m_pressure, 1034, 1043), {5}));
    AddField(inMode(new CMMRadioField(1035, 1036, &step.m_limitedDirection), {7}));
    AddField(inMode(new CMMNumericEditField<double>(1037, &step.m_limitedPressure, 1038, 1044), {7}));
    AddField(inMode(MinutesField(1039, &step.m_pressureLimit, 1040), {7}));
    AddField(inMode(MinutesField(1041, &step.m_slopeLimit, 1042), {8}));
    auto* gauge = new CMMRadioField(1050, 1056, &step.m_gauge);
    AddField(inMode(gauge, {5, 6, 7, 8}));
    AddField(inMode(new CMMNumericEditField<double>(1058, &step.m_slope, 1059, 1060), {6, 8}));
    AddField(inMode(new CMMStaticField(1061), {5, 6, 7, 8}));
    gauge->SubscribeClick(this, &CWaitStepEditor::OnGaugeChanged, 1050);
}

int CWaitStepEditor::OnGaugeChanged(zEvent*)
{
    if (plat::Window* units = GetDlgItem(1060))
        units->SetText(m_step.m_slope.GetUnitsText().Text());
    return 1;
}

bool CScrAnlWaitStep::Edit(plat::Window* parent, bool mayChange, CScrRecordingSets&, bool)
{
    CWaitStepEditor editor(parent, *this, mayChange);
    return editor.Run();
}

// --- degas servo ------------------------------------------------------------------------------

CScrAnlDegasSetServoEdit::CScrAnlDegasSetServoEdit(plat::Window* parent, CScrAnlDegasSetServoStep& step,
                                                   bool mayChange)
    : CScrStepEditorDialog(parent, 32044, step, mayChange)
{
    auto* mode = new CMMRadioField(1010, 1011, &step.m_mode);
    AddField(mode);
    auto* target = new CMMNumericEditField<double>(1002, &step.m_target, 1001, 1003);
    auto* rateOn = new CMMCheckField(1012, FlagOf(step.m_rateOn));
    mode->EnableWhenSelected(target, 1010);
    mode->EnableWhenSelected(rateOn, 1010);
    AddField(target);
    AddField(rateOn);
    auto* rate = new CMMNumericEditField<double>(1005, &step.m_rate, 1004, 1006);
    auto* time = MinutesField(1008, &step.m_time, 1007, 1009);
    rateOn->EnableWhenChecked(rate);
    rateOn->EnableWhenChecked(time);
    AddField(rate);
    AddField(time);
}

bool CScrAnlDegasSetServoStep::Edit(plat::Window* parent, bool mayChange, CScrRecordingSets&, bool)
{
    CScrAnlDegasSetServoEdit editor(parent, *this, mayChange);
    return editor.Run();
}

// --- degas heaters ----------------------------------------------------------------------------

CScrAnlDegasSetTempEdit::CScrAnlDegasSetTempEdit(plat::Window* parent, CScrAnlDegasSetTempStep& step, bool mayChange)
    : CScrStepEditorDialog(parent, 32045, step, mayChange), m_step(step)
{
    struct PortControls {
        uint32_t check, firstMode, target, targetLabel, targetUnits, rate, rateLabel, rateUnits;
    };
    static constexpr PortControls ports[2] = {
        {1064, 1065, 1071, 1070, 1072, 1068, 1067, 1069},
        {1073, 1074, 1080, 1079, 1081, 1077, 1076, 1078},
    };
    for (int p = 0; p < 2; ++p) {
        const PortControls& c = ports[p];
        m_portRules[p] = std::make_shared<SEnableIfSel>(step.m_portOn[p], step.m_portMode[p]);
        auto* on = new CScrRuleCheckField(c.check, FlagOf(step.m_portOn[p]));
        auto* mode = new CMMRadioField(int(c.firstMode), int(c.firstMode + 1), &step.m_portMode[p]);
        auto* target = new CMMNumericEditField<double>(c.target, &step.m_target[p], c.targetLabel, c.targetUnits);
        auto* rate = new CMMNumericEditField<double>(c.rate, &step.m_rate[p], c.rateLabel, c.rateUnits);
        on->EnableWhenChecked(mode);
        on->EnableWithRule(target, m_portRules[p]);
        on->EnableWithRule(rate, m_portRules[p]);
        mode->EnableWhenSelected(target, int(c.firstMode + 1));
        mode->EnableWhenSelected(rate, int(c.firstMode + 1));
        AddField(on);
        AddField(mode);
        AddField(target);
        AddField(rate);
    }
    AddField(new CMMCheckField(1082, FlagOf(step.m_flag)));
}

bool CScrAnlDegasSetTempEdit::CanClose()
{
    if (!CScrStepEditorDialog::CanClose())
        return false;
    if (m_step.m_portOn[0] == 0 && m_step.m_portOn[1] == 0) {
        CUserMessage().ErrorById(32586, this);
        return false;
    }
    return true;
}

bool CScrAnlDegasSetTempStep::Edit(plat::Window* parent, bool mayChange, CScrRecordingSets&, bool)
{
    CScrAnlDegasSetTempEdit editor(parent, *this, mayChange);
    return editor.Run();
}

// --- furnace ramp and temperature ---------------------------------------------------------------

CScrAnlSetChemiRampStepEditor::CScrAnlSetChemiRampStepEditor(plat::Window* parent, CScrAnlSetChemiRampStep& step,
                                                             bool mayChange)
    : CScrStepEditorDialog(parent, 32049, step, mayChange), m_step(step)
{
}

bool CScrAnlSetChemiRampStepEditor::OnInitDialog()
{
    auto* mode = new CMMRadioField(1193, 1194, &m_step.m_mode);
    AddField(mode);
    auto* target = new CMMNumericEditField<double>(1188, &m_step.m_target, 1187, 1189);
    auto* ramp = new CMMNumericEditField<double>(1191, &m_step.m_ramp, 1190, 1192);
    auto* flag = new CMMCheckField(1195, FlagOf(m_step.m_flag));
    for (CMMField* field : {static_cast<CMMField*>(target), static_cast<CMMField*>(ramp), static_cast<CMMField*>(flag)}) {
        mode->EnableWhenSelected(field, 1193);
        AddField(field);
    }
    const bool answer = CScrStepEditorDialog::OnInitDialog();
    if (plat::Window* units = GetDlgItem(1192))
        units->SetText(m_step.m_ramp.GetUnitsText().Text());
    return answer;
}

bool CScrAnlSetChemiRampStep::Edit(plat::Window* parent, bool mayChange, CScrRecordingSets&, bool)
{
    CScrAnlSetChemiRampStepEditor editor(parent, *this, mayChange);
    return editor.Run();
}

CScrAnlSetChemiTempStepEditor::CScrAnlSetChemiTempStepEditor(plat::Window* parent, CScrAnlSetChemiTempStep& step,
                                                             bool mayChange)
    : CScrStepEditorDialog(parent, 32054, step, mayChange)
{
    AddField(new CMMNumericEditField<double>(1188, &step.m_target, 1187, 1189));
    AddField(new CMMNumericEditField<double>(1191, &step.m_ramp, 1190, 1192));
    AddField(new CMMCheckField(1195, FlagOf(step.m_flag)));
}

bool CScrAnlSetChemiTempStep::Edit(plat::Window* parent, bool mayChange, CScrRecordingSets&, bool)
{
    CScrAnlSetChemiTempStepEditor editor(parent, *this, mayChange);
    return editor.Run();
}

// --- do-if ------------------------------------------------------------------------------------------

CScrDoIfEditor::CScrDoIfEditor(plat::Window* parent, CScrAnlDoIfStart& step, bool mayChange)
    : CScrStepEditorDialog(parent, int(step.GetDialog().dialogId), step, mayChange)
{
    const CScrAnlDoIfStart::SDialog& ids = step.GetDialog();
    auto* always = new CMMCheckField(ids.checkId, FlagOf(step.GetShowIf().GetAlwaysFlag()));
    AddField(always);
    std::vector<int32_t>& values = step.GetShowIf().GetConditionValues();
    for (uint32_t i = 0; i < values.size(); ++i) {
        const int first = int(ids.firstRadio + 4 * i);
        auto* radio = new CMMRadioField(first, first + 2, &values[i]);
        always->DisableWhenChecked(radio);
        AddField(radio);
    }
    if (!mayChange)
        always->Disable();
}

// --- repeat -------------------------------------------------------------------------------------------

namespace NScrStepEditorFields {
CMMNumericEditField<unsigned short>* CountField(uint32_t id, uint16_t* value, int width, uint16_t low, uint16_t high,
                                                uint32_t labelId = 0, uint32_t unitsId = 0)
{
    auto* field = new CMMNumericEditField<unsigned short>(id, value, width, 0, labelId, unitsId);
    field->SetRange(low, high);
    return field;
}
} // namespace NScrStepEditorFields

CScrRepeatEditor::CScrRepeatEditor(plat::Window* parent, CScrAnlRepeatStart& step, bool mayChange)
    : CScrStepEditorDialog(parent, 32041, step, mayChange)
{
    using NScrStepEditorFields::CountField;
    auto* mode = new CMMRadioField(1004, 1006, &step.m_mode);
    AddField(mode);
    auto add = [this, mode](CMMField* field, int inMode) {
        mode->EnableWhenSelected(field, 1004 + inMode);
        AddField(field);
    };
    add(new CMMRadioField(1007, 1010, &step.m_pressureGauge), 1);
    add(new CMMRadioField(1034, 1035, &step.m_vacuumGauge), 2);
    add(CountField(1001, &step.m_count, 4, 1, 9999), 0);
    add(CountField(1002, &step.m_pressureLimitCount, 4, 1, 9999), 1);
    add(CountField(1003, &step.m_vacuumLimitCount, 4, 1, 9999), 2);
    add(new CMMNumericEditField<double>(1027, &step.m_pressureSlope, 1026), 1);
    auto* pressureUnits = new CMMStaticField(1028);
    pressureUnits->SetText(step.m_pressureSlope.GetUnitsText());
    add(pressureUnits, 1);
    add(CountField(1030, &step.m_pressureTestTime, 4, 1, 1000, 1029, 1031), 1);
    add(CountField(1033, &step.m_pressureTestCount, 3, 11, 99, 1032), 1);
    add(new CMMNumericEditField<double>(1037, &step.m_vacuumSlope, 1036), 2);
    auto* vacuumUnits = new CMMStaticField(1038);
    vacuumUnits->SetText(step.m_vacuumSlope.GetUnitsText());
    add(vacuumUnits, 2);
    add(CountField(1040, &step.m_vacuumTestTime, 4, 1, 1000, 1039, 1041), 2);
    add(CountField(1043, &step.m_vacuumTestCount, 3, 11, 99, 1042), 2);
}

// --- record start and store recording ----------------------------------------------------------------

namespace NScrStepEditorFields {
constexpr uint32_t kChannelCheck17 = 1042 + 17;
constexpr uint32_t kChannelCheck18 = 1042 + 18;
} // namespace NScrStepEditorFields

CScrRecordingEditor::CScrRecordingEditor(plat::Window* parent, CScrAnlRecordingStep& step, bool mayChange,
                                         CScrRecordingSets& sets, bool isNew)
    : CMessageFormDlg(parent, step.GetEditorTemplate(), !mayChange), m_step(step), m_sets(sets), m_isNew(isNew)
{
    step.AddOwnFields(*this);
    for (uint32_t id : {NScrStepEditorFields::kChannelCheck17, NScrStepEditorFields::kChannelCheck18})
        if (CMMField* check = FindField(id))
            check->SubscribeClick(this, &CScrRecordingEditor::OnExclusiveChannel, id);
}

int CScrRecordingEditor::OnExclusiveChannel(zEvent* event)
{
    std::vector<uint16_t>& selection = m_step.m_selection.m_selection;
    if (selection.size() <= 18 || !selection[17] || !selection[18])
        return 0;
    const bool changed17 = event->id == NScrStepEditorFields::kChannelCheck17;
    CUserMessage().ErrorById(changed17 ? 32576 : 32577, this);
    const uint32_t other = changed17 ? 18 : 17;
    selection[other] = 0;
    if (CMMField* check = FindField(1042 + other))
        check->UpdateControl();
    return 1;
}

bool CScrRecordingEditor::CanClose()
{
    if (!CMessageFormDlg::CanClose())
        return false;
    if (!m_step.m_selection.HasChannels()) {
        CUserMessage().ErrorById(32554, this);
        return false;
    }
    if (!m_step.IsRecordingConsistent(m_sets)) {
        CUserMessage().ErrorById(32555, this);
        return false;
    }
    m_step.RegisterRecording(m_sets);
    return true;
}

bool CScrRecordingEditor::Run()
{
    std::unique_ptr<CScrAnlStep> backupStep = m_step.Clone();
    auto& backup = static_cast<CScrAnlRecordingStep&>(*backupStep);
    if (!m_isNew)
        backup.UnregisterRecording(m_sets);
    if (RunModal())
        return true;
    if (!m_isNew)
        backup.RegisterRecording(m_sets);
    m_step.m_selection.AssignSelection(backup.m_selection);
    m_step.CopyOwnValues(backup);
    return false;
}
