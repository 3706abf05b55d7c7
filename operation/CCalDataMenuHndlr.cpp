/*
 * Runs a unit's calibration commands from the menu click to the logged result. The constructor
 * subscribes to the menu, OnMenuInit grays the items, and OnCommand turns the event id into a
 * relative command for RunCommand. The command's method asks the user and, once the answer is
 * accepted, records the operation in m_pending, updates any calibration date it affects and sends
 * a message through the CCalData channel. OnCalibrationReply later reads that state to log and
 * announce the result, then clears m_pending and saves the calibration file. One operation is
 * remembered at a time, so a new one started before the reply replaces the old one.
 */
#include "operation/CCalDataMenuHndlr.h"

#include "services/CAccountInfo.h"
#include "services/CDefaults.h"
#include "services/CInstLog.h"
#include "services/IMainFrame.h"
#include "forms/CEventServer.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMFormDialog.h"
#include "forms/CMMNumericEditField.h"
#include "foundation/CBaseUnits.h"
#include "foundation/CLogger.h"
#include "foundation/CUnitsType.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "instrument/CInstConfig7310.h"
#include "instrument/CInstrumentControllerBase.h"
#include "operation/CCalData.h"
#include "operation/CCalibTempDlg.h"
#include "operation/CalQuantities.h"

namespace cal_menu {

constexpr int kTemplateScale = 32021;
constexpr int kTemplateVacuum = 32022;
constexpr int kTemplateFurnaceResistance = 32033;
constexpr int kTemplateFurnaceVoltage = 32034;
constexpr int kQuestionConfirmed = 32705;

// Captions by relative command.
int CaptionText(int command)
{
    // A result of 0 means the command has no caption; RunCommand relies on this to turn away
    // numbers it doesn't know.
    switch (command) {
    case CCalDataMenuHndlr::CmdVacuumGauge: return 32505;
    case CCalDataMenuHndlr::CmdMasterScale: return 32501;
    case CCalDataMenuHndlr::Cmd10Scale: return 32503;
    case CCalDataMenuHndlr::Cmd1Scale: return 32778;
    case CCalDataMenuHndlr::Cmd01Scale: return 32504;
    case CCalDataMenuHndlr::CmdManifoldTemp: return 32500;
    case CCalDataMenuHndlr::CmdSampleLow: return 32515;
    case CCalDataMenuHndlr::CmdSampleHigh: return 32516;
    case CCalDataMenuHndlr::CmdFurnaceResistance: return 32517;
    case CCalDataMenuHndlr::CmdFurnaceVoltage: return 32518;
    default: return 0;
    }
}

// Log and warning texts of each operation, and whether they carry the value
// and the and-text.
struct SOperationTexts {
    // Compared with m_pending. The scale operations 2 to 5 stand for an entered value; the same
    // operation with the first button chosen is four higher, 6 to 9.
    int op;
    int logText;
    int warningText;
    // The flags decide which arguments OnCalibrationReply feeds to the formats, so they must match
    // the placeholders in both texts. The and-text goes in before the value.
    bool value;
    bool andText;
};
// Row 2 feeds the and-text and the value to both texts and then the unit label to the warning. Row
// 17 has the same id for log and warning, which also means that no unit label is fed, so its text
// takes no arguments at all.
constexpr SOperationTexts kOperationTexts[] = {
    {1, 32459, 32480, true, false},   {2, 32460, 32481, true, true},    {3, 32461, 32482, true, false},
    {4, 32774, 32776, true, false},   {5, 32463, 32483, true, false},   {6, 32464, 32484, false, true},
    {7, 32465, 32485, false, false},  {8, 32775, 32777, false, false},  {9, 32467, 32486, false, false},
    {10, 32468, 32487, true, false},  {11, 32470, 32490, true, false},  {12, 32471, 32491, true, false},
    {13, 32472, 32492, true, false},  {14, 32473, 32493, true, false},  {17, 32496, 32496, false, false},
    {18, 32497, 32497, false, false}, {19, 32498, 32498, false, false}, {20, 32499, 32499, false, false}};

// The scale dialog: the value field shows only while the second button is
// chosen.
class CScaleDlg : public CMessageFormDlg {
public:
    static constexpr uint32_t FirstButton = 100, SecondButton = 101, ValueEdit = 102, ValueLabel = 103,
                              ValueUnits = 104, PoBox = 1201;

    // The pointers refer to the caller's variables, and choice is read again on each ShowValue, so
    // those variables must outlive the dialog.
    CScaleDlg(plat::Window* parent, const CStr& caption, TFormattedNumeric<double>* value, short* choice,
              short* poAlso, bool poShown)
        : CMessageFormDlg(parent, kTemplateScale, false, caption, true), m_choice(choice), m_poShown(poShown)
    {
        m_radio = new CMMRadioField(FirstButton, SecondButton, choice);
        AddField(m_radio);
        m_value = new CMMNumericEditField<double>(ValueEdit, value, ValueLabel, ValueUnits);
        AddField(m_value);
        m_po = new CMMCheckField(PoBox, poAlso);
        AddField(m_po);
    }
    bool OnInitDialog() override
    {
        const bool result = CMessageFormDlg::OnInitDialog();
        // The Po box is always created as a field and merely hidden here when the caller doesn't
        // offer it; the caller must then disregard its value.
        m_po->Show(m_poShown);
        ShowValue();
        return result;
    }
    bool OnCommand(int id, int code, plat::Window* ctrl) override
    {
        const bool handled = CMessageFormDlg::OnCommand(id, code, ctrl);
        if (id == static_cast<int>(FirstButton) || id == static_cast<int>(SecondButton)) {
            // ShowValue reads *m_choice, not the buttons, so the radio field has to be committed
            // first. Otherwise the value field would follow the previous choice.
            m_radio->CommitChange();
            ShowValue();
        }
        return handled;
    }
    // The choice counts from zero: 0 is FirstButton and hides the value field, 1 is SecondButton
    // and shows it.
    void ShowValue() { m_value->Show(*m_choice == 1); }

private:
    short* m_choice;
    bool m_poShown;
    CMMRadioField* m_radio = nullptr;
    CMMNumericEditField<double>* m_value = nullptr;
    CMMCheckField* m_po = nullptr;
};

// A dialog of one numeric value (vacuum gauge, furnace supply voltage).
class CValueDlg : public CMessageFormDlg {
public:
    CValueDlg(plat::Window* parent, int templateId, const CStr& caption, TFormattedNumeric<double>* value,
              uint32_t unitsId)
        : CMessageFormDlg(parent, templateId, false, caption, true)
    {
        AddField(new CMMNumericEditField<double>(100, value, 101, unitsId));
    }
};

} // namespace cal_menu

using namespace cal_menu;

CCalDataMenuHndlr::CCalDataMenuHndlr(std::shared_ptr<CInstConfig7310> config, CCalData* calData,
                                     std::shared_ptr<CInstLog> instLog, std::weak_ptr<CCommManualFE> manualFE)
    : m_config(std::move(config)), m_calData(calData), m_instLog(std::move(instLog)), m_manualFE(std::move(manualFE))
{
    // Where the unit has the Po option, the first master scale dialog opens with the Po box
    // ticked.
    m_poAlso = m_calData && m_calData->HasOption(CCalData::OptionPo) ? 1 : 0;
    m_menu = CInstrumentControllerBase::UnitMenu();
    if (m_menu && m_config) {
        m_menu->SubscribeMenuInit(this, &CCalDataMenuHndlr::OnMenuInit);
        // Menu ids are the config's base plus the relative command: with a base of 1000, command 3
        // is subscribed as 1003, and OnCommand subtracts the base to get 3 back.
        const int base = m_config->GetMenuCommandBase();
        for (int command : kCommands)
            m_menu->SubscribeMenuCommand(this, &CCalDataMenuHndlr::OnCommand, static_cast<uint32_t>(base + command));
    }
}

CCalDataMenuHndlr::~CCalDataMenuHndlr()
{
    // The menu was given a pointer to this object, so both handlers are withdrawn before it goes
    // away.
    if (m_menu) {
        m_menu->RemoveHandler(this, &CCalDataMenuHndlr::OnMenuInit, EventMenuInit, 0);
        m_menu->RemoveHandler(this, &CCalDataMenuHndlr::OnCommand, EventMenuCommand, 0);
    }
}

bool CCalDataMenuHndlr::IsCommandEnabled(int command) const
{
    // Two levels of graying: a busy unit or a user without full rights blocks every command, while
    // service mode is an extra condition that the furnace resistance command alone is spared.
    const bool grayedBase = (m_config && m_config->IsBusy()) || !IsFullRightsUser();
    const CDefaults* defaults = CDefaults::Get();
    // Missing defaults count as not being in service mode.
    const bool grayed = grayedBase || !defaults || !defaults->IsServiceMode();
    switch (command) {
    case Cmd10Scale: return !(grayed || !m_calData->HasOption(CCalData::Option10Range));
    case Cmd1Scale: return !(grayed || !m_calData->HasOption(CCalData::Option1Range));
    case Cmd01Scale: return !(grayed || !m_calData->HasOption(CCalData::Option01Range));
    case CmdFurnaceResistance: return !grayedBase;
    default: return !grayed;
    }
}

int CCalDataMenuHndlr::OnMenuInit(zEvent*)
{
    IMainFrame* main = IMainFrame::Get();
    if (!main || !m_config)
        return 0;
    const int base = m_config->GetMenuCommandBase();
    for (int command : kCommands)
        main->EnableMenuItem(base + command, IsCommandEnabled(command));
    return 0;
}

int CCalDataMenuHndlr::OnCommand(zEvent* event)
{
    if (!event || !m_config)
        return 1;
    RunCommand(static_cast<int>(event->id) - m_config->GetMenuCommandBase());
    return 1;
}

void CCalDataMenuHndlr::RunCommand(int command)
{
    if (!m_calData || !m_config)
        return;
    // Handled ahead of the checks below: this command has no caption and would be dropped there.
    // It also runs while the unit is busy and doesn't take the busy flag itself.
    if (command == CmdConfirmed) {
        ConfirmedCommand();
        return;
    }
    if (CaptionText(command) == 0 || m_config->IsBusy())
        return;
    // Busy is held while the dialog is open, which grays the menu items and makes a second
    // RunCommand return early. It is cleared as soon as the command's method returns, also after a
    // cancel, and doesn't wait for the unit's reply.
    m_config->SetBusy();
    switch (command) {
    case CmdVacuumGauge: VacuumCommand(); break;
    case CmdMasterScale: ScaleCommand(OpMasterScale); break;
    case Cmd10Scale: ScaleCommand(Op10Scale); break;
    case Cmd1Scale: ScaleCommand(Op1Scale); break;
    case Cmd01Scale: ScaleCommand(Op01Scale); break;
    case CmdManifoldTemp:
    case CmdSampleLow:
    case CmdSampleHigh: TemperatureCommand(command); break;
    case CmdFurnaceResistance: FurnaceResistanceCommand(); break;
    case CmdFurnaceVoltage: FurnaceVoltageCommand(); break;
    default: break;
    }
    m_config->ClearBusy();
}

namespace cal_menu {

CStr Caption(int command, const CStr& unit) { return CStr(wformat(CStr(CaptionText(command))) % unit); }

} // namespace cal_menu

void CCalDataMenuHndlr::ScaleCommand(int kind)
{
    // Both tables are indexed by the operation number, with slots 0 and 1 as filler. Op10Scale is
    // 3, so it takes the caption of Cmd10Scale and sends message 11. Renumbering the operations
    // means reordering these tables.
    static const int kCommand[] = {0, 0, CmdMasterScale, Cmd10Scale, Cmd1Scale, Cmd01Scale};
    static const uint8_t kMessage[] = {0, 0, 10, 11, 12, 13};
    std::unique_ptr<TFormattedNumeric<double>> value;
    switch (kind) {
    case OpMasterScale: value = std::make_unique<DCalPressureMasterScale>(); break;
    case Op10Scale: value = std::make_unique<DCalPressure10Scale>(); break;
    case Op1Scale: value = std::make_unique<DCalPressure1Scale>(); break;
    default: value = std::make_unique<DCalPressure0_1Scale>(); break;
    }
    const bool poShown = kind == OpMasterScale && m_calData->HasOption(CCalData::OptionPo);
    if (!poShown)
        m_poAlso = 0;
    // Starts on the first button, so the value field is hidden until the user picks the second
    // one.
    short choice = 0;
    short poAlso = static_cast<short>(m_poAlso);
    CScaleDlg dialog(CLogger::MainWindow(), Caption(kCommand[kind], m_calData->GetUnitLabel()), value.get(), &choice,
                     &poAlso, poShown);
    if (!dialog.RunModal())
        return;
    // Taken over only after the dialog was accepted. OnCalibrationReply reads it again to decide
    // whether the and-text is filled.
    m_poAlso = poShown && poAlso ? 1 : 0;
    m_calData->SetDateNow(CCalData::CalDatePressureScale);
    if (m_poAlso)
        m_calData->SetDateNow(CCalData::CalDatePoScale);
    // Stays 0.0 when the first button is chosen; the message then carries 0.0 in place of an
    // entered value.
    double sent = 0.0;
    if (choice == 1) {
        m_pending = kind;
        m_pendingValue = value->GetValue();
        sent = value->GetValue();
    } else {
        // Selects the variant without a value: master scale 2 becomes 6, whose table row prints
        // the and-text but no value.
        m_pending = kind + 4;
    }
    // m_pending is already set at this point, so a reply finds its operation however soon it
    // comes. With the Po box ticked, message 20 follows message 10 with the same number.
    if (CCalChannel* channel = m_calData->GetChannel()) {
        channel->SendValue(kMessage[kind], sent);
        if (kind == OpMasterScale && m_poAlso)
            channel->SendValue(20, sent);
    }
}

void CCalDataMenuHndlr::TemperatureCommand(int command)
{
    const CStr caption = Caption(command, m_calData->GetUnitLabel());
    bool ok = false, reset = false;
    double value = 0.0;
    // Generic because each quantity gives CCalibTempDlg a different type. The value is fetched
    // even after a cancel, but is used only past the check of ok.
    auto run = [&](auto& dialog) {
        ok = dialog.RunModal();
        reset = ok && dialog.IsReset();
        value = dialog.GetValue().GetValue();
    };
    if (command == CmdManifoldTemp) {
        CCalibTempDlg<DManifoldTemperature> dialog(CLogger::MainWindow(), caption);
        run(dialog);
    } else if (command == CmdSampleLow) {
        CCalibTempDlg<DSampleTempLow> dialog(CLogger::MainWindow(), caption);
        run(dialog);
    } else {
        CCalibTempDlg<DSampleTempHigh> dialog(CLogger::MainWindow(), caption);
        run(dialog);
    }
    if (!ok)
        return;
    m_pendingValue = value;
    CCalChannel* channel = m_calData->GetChannel();
    // Low and high sample calibration share one date, so setting or resetting either of them
    // changes it for both.
    const CCalData::ECalDate date =
        command == CmdManifoldTemp ? CCalData::CalDateManifoldTemp : CCalData::CalDateSampleTemp;
    // A reset takes the calibration date away instead of renewing it, and sends a selector instead
    // of a temperature: -1 for the manifold, 1 for sample low, 0 for sample high.
    if (reset) {
        m_pending = command == CmdManifoldTemp ? OpManifoldTempReset
                    : command == CmdSampleLow  ? OpSampleLowReset
                                               : OpSampleHighReset;
        m_calData->ClearDate(date);
        if (channel)
            channel->SendTemperatureReset(command == CmdManifoldTemp ? -1 : command == CmdSampleLow ? 1 : 0);
        return;
    }
    m_calData->SetDateNow(date);
    // The manifold temperature is sent less kCalKelvinOffset, while m_pendingValue keeps the
    // number as the dialog gave it for the later message. Sample temperatures are sent unchanged.
    if (command == CmdManifoldTemp) {
        m_pending = OpManifoldTemp;
        if (channel)
            channel->SendValue(9, value - kCalKelvinOffset);
    } else {
        m_pending = command == CmdSampleLow ? OpSampleLow : OpSampleHigh;
        if (channel)
            channel->SendValue(command == CmdSampleLow ? 16 : 17, value);
    }
}

void CCalDataMenuHndlr::VacuumCommand()
{
    DCalVacuumGuage value;
    CValueDlg dialog(CLogger::MainWindow(), kTemplateVacuum, Caption(CmdVacuumGauge, m_calData->GetUnitLabel()),
                     &value, 102);
    if (!dialog.RunModal())
        return;
    // The entered value is kept for the reply and sent, but not written into the calibration block
    // here; the same holds for the furnace commands.
    m_pending = OpVacuumGauge;
    m_pendingValue = value.GetValue();
    m_calData->SetDateNow(CCalData::CalDateVacuumGauge);
    if (CCalChannel* channel = m_calData->GetChannel())
        channel->SendValue(14, value.GetValue());
}

void CCalDataMenuHndlr::FurnaceResistanceCommand()
{
    // The dialog opens with the resistance from the calibration block and is also given the
    // block's furnace voltage.
    DFurnaceResistance value(m_calData->Block().GetF32(SCalBlock::FurnaceResistance));
    auto* field = new CMMNumericEditField<double>(100, &value, 101, 0);
    CCalFurnResistanceDlg dialog(field, m_calData->Block().GetF32(SCalBlock::FurnaceVoltage), CLogger::MainWindow(),
                                 kTemplateFurnaceResistance);
    dialog.AddField(field);
    dialog.SetCaption(Caption(CmdFurnaceResistance, m_calData->GetUnitLabel()));
    if (!dialog.RunModal())
        return;
    m_pending = OpFurnaceResistance;
    m_pendingValue = value.GetValue();
    m_calData->SetDateNow(CCalData::CalDateFurnaceResistance);
    if (CCalChannel* channel = m_calData->GetChannel())
        channel->SendValue(18, value.GetValue());
}

void CCalDataMenuHndlr::FurnaceVoltageCommand()
{
    DFurnacePSVoltage value(m_calData->Block().GetF32(SCalBlock::FurnaceVoltage));
    CValueDlg dialog(CLogger::MainWindow(), kTemplateFurnaceVoltage,
                     Caption(CmdFurnaceVoltage, m_calData->GetUnitLabel()), &value, 0);
    if (!dialog.RunModal())
        return;
    m_pending = OpFurnaceVoltage;
    m_pendingValue = value.GetValue();
    m_calData->SetDateNow(CCalData::CalDateFurnaceVoltage);
    if (CCalChannel* channel = m_calData->GetChannel())
        channel->SendValue(19, value.GetValue());
}

void CCalDataMenuHndlr::ConfirmedCommand()
{
    // Any answer but yes leaves the pending operation untouched and sends nothing. This command
    // sets no calibration date.
    if (CUserMessage().AskYesNoById(kQuestionConfirmed) != CUserMessage::AnswerYes)
        return;
    m_pending = OpConfirmed;
    if (CCalChannel* channel = m_calData->GetChannel())
        channel->SendConfirmed();
}

CStr CCalDataMenuHndlr::PendingValueText() const
{
    // Works on its own copy of the quantity: the type chosen by the case below determines how the
    // bare number in m_pendingValue is written with its unit.
    auto text = [&](auto quantity) {
        quantity.SetValue(m_pendingValue);
        return FormatValueAndUnit(quantity);
    };
    switch (m_pending) {
    case OpManifoldTemp: return text(DManifoldTemperature());
    case OpMasterScale: return text(DCalPressureMasterScale());
    case Op10Scale: return text(DCalPressure10Scale());
    case Op1Scale: return text(DCalPressure1Scale());
    case Op01Scale: return text(DCalPressure0_1Scale());
    case OpVacuumGauge: return text(DCalVacuumGuage());
    case OpSampleLow: return text(DSampleTempLow());
    case OpSampleHigh: return text(DSampleTempHigh());
    case OpFurnaceResistance: return text(DFurnaceResistance());
    case OpFurnaceVoltage: return text(DFurnacePSVoltage());
    default: return CStr();
    }
}

void CCalDataMenuHndlr::OnCalibrationReply()
{
    const SOperationTexts* texts = nullptr;
    // An operation without a row leaves texts null; then nothing is logged or announced, but the
    // steps at the end still run.
    for (const SOperationTexts& t : kOperationTexts)
        if (t.op == m_pending)
            texts = &t;
    if (texts && m_calData) {
        const CStr value = texts->value ? PendingValueText() : CStr();
        CStr andText;
        if (texts->andText && m_poAlso)
            andText = CStr(wformat(u" and %s") %
                           GetBaseUnits().GetUnitsLabel(CUnitsList(GasPo_T::Instance()), false));
        const CStr unit = m_calData->GetUnitLabel();
        wformat log(CStr(texts->logText));
        wformat warning(CStr(texts->warningText));
        // Fed even when it is empty, because the placeholder in the text has to be filled whether
        // or not Po was calibrated too.
        if (texts->andText) {
            log % andText;
            warning % andText;
        }
        if (texts->value) {
            log % value;
            warning % value;
        }
        // The unit label goes to the warning alone and comes last, after the and-text and the
        // value.
        if (texts->logText != texts->warningText)
            warning % unit;
        if (m_instLog)
            m_instLog->LogCalibration(CTimeStamp(), CStr(log), 1);
        CUserMessage().Warning(CStr(warning));
    }
    // Cleared so that another reply doesn't report the same operation again. The file is saved on
    // every reply, whether or not an operation was pending, which brings the dates set or cleared
    // by the commands into it.
    m_pending = OpNone;
    if (m_calData)
        m_calData->SaveOwnFile();
}
