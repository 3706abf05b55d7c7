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
