/*
 * Turns the operator's actions on schematic controls into hardware commands, along two routes.
 * Controls of the unit call CManualSrc directly and send nothing when that pointer is null;
 * controls of the degas accessory hand a log text and a send function to AccessoryOperation, which
 * goes through the unit's manual source when the accessory's configuration has one. The command
 * methods here leave m_state alone, so pictures, colours and menus follow a state that is set
 * separately. Valve replies come back through OnValveAction1 and OnValveAction2, which may ask the
 * operator and then repeat the action. The source and accessory pointers are borrowed: clones
 * receive the prototype's pointer and nothing here deletes it.
 */
#include "operation/CMCControls7310.h"

#include <algorithm>
#include <cmath>

#include "forms/CMMFormDialog.h"
#include "forms/CMMNumericEditField.h"
#include "forms/DialogFont.h"
#include "foundation/CLogger.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "instrument/CInstConfig7310.h"
#include "operation/CCommQuellon.h"
#include "instrument/channels/CManualSrc.h"
#include "operation/DServoTarget.h"
#include "platform/menu/PopupMenu.h"
#include "platform/os/Clock.h"

namespace mc_controls_7310 {

CMCCtrlValve7310::TickSource& TickSlot()
{
    // Function-local, so it is constructed on first use, before any valve reads the tick. While it
    // is empty, Tick falls back to the system clock.
    static CMCCtrlValve7310::TickSource source;
    return source;
}

void EnableCommand(plat::MenuHandle& menu, int id, bool enable)
{
    // A popup without this item gives a negative position and is left as it is.
    const int pos = menu.FindItem(id);
    if (pos >= 0)
        menu.Enable(pos, enable);
}

// The texts of the degas accessory's hand operations.
enum : int {
    kTextAccessoryOpened = 32474, kTextAccessoryClosed = 32475, kTextServoTarget = 32476, kTextServoOn = 32477,
    kTextServoOff = 32478, kTextHeaterSet = 32462, kTextHeaterOff = 32466
};

// A hand operation on the degas accessory goes the way of the unit's own
// manual commands: a run of the unit asks first and writes it in its
// sample's log.
void AccessoryOperation(CCommQuellon* accessory, const CStr& logText, const std::function<bool(CCommQuellon&)>& send)
{
    // Without an accessory the operation is dropped silently: nothing is sent or logged.
    if (!accessory)
        return;
    // The accessory may have no configuration, or one without a manual source; the command then
    // goes straight out, with no question and no log text.
    CManualSrc* unit = accessory->GetConfig() ? accessory->GetConfig()->GetManualSource() : nullptr;
    if (!unit) {
        send(*accessory);
        return;
    }
    // The lambda refers to this function's own parameters, so it may run only before this function
    // returns.
    unit->HandOperation(logText, [&] { return send(*accessory); });
}

} // namespace mc_controls_7310

using namespace mc_controls_7310;

// --- CMCCtrlValve7310 -----------------------------------------------------------------

void CMCCtrlValve7310::SetTickSource(TickSource source) { TickSlot() = std::move(source); }

uint32_t CMCCtrlValve7310::Tick() { return TickSlot() ? TickSlot()() : plat::TickCount(); }

// The guard time starts at construction, so a new valve or clone also drops commands during its
// first 200 ms.
CMCCtrlValve7310::CMCCtrlValve7310(CManualSrc* source, uint8_t kind, char letter)
    : CMCCtrlValve(kind, 1, letter), m_source(source), m_start(Tick())
{
}

// The unsigned difference stays right when the 32-bit tick wraps: from 0xFFFFFFF0 to 0x00000100 it
// gives 0x110, or 272 ms, and passes. Exactly 200 ms is still too soon.
bool CMCCtrlValve7310::GuardPassed() { return uint32_t(Tick() - m_start) > kGuardMs; }

CCommManualFENotify* CMCCtrlValve7310::ReplyTarget()
{
    // Only valves 0, 1 and 11 take replies and so can lead to a question; for the others the
    // source gets a null receiver.
    return m_index == 0 || m_index == 1 || m_index == 11 ? static_cast<CCommManualFENotify*>(this) : nullptr;
}

void CMCCtrlValve7310::Open()
{
    if (!GuardPassed())
        return;
    if (m_source)
        m_source->ValveAction1(m_index, ReplyTarget());
    // Restarted only by a command that passed the guard. Dropped ones return earlier, so rapid
    // repeated clicks do not prolong the wait.
    m_start = Tick();
}

void CMCCtrlValve7310::ActionP()
{
    if (!GuardPassed())
        return;
    if (m_source)
        m_source->ValveAction2(m_index, ReplyTarget());
    m_start = Tick();
}

void CMCCtrlValve7310::Close()
{
    if (!GuardPassed())
        return;
    // Closing passes no reply receiver, so it never leads to a question from Confirm.
    if (m_source)
        m_source->CloseValve(m_index);
    m_start = Tick();
}

CStr CMCCtrlValve7310::ReplyQuestion(int16_t result, uint16_t valueA, uint32_t valueB)
{
    // Results 1 and 2 put both values into the text, while 3 is a fixed text. Any other result
    // gives an empty string, which Confirm takes as nothing to ask.
    switch (result) {
    case 1: return CStr(wformat(CStr(TextAskResult1)) % valueA % valueB);
    case 2: return CStr(wformat(CStr(TextAskResult2)) % valueA % valueB);
    case 3: return CStr(TextAskResult3);
    default: return CStr();
    }
}

// Shared end of both reply methods: asks the question for the result and, on Yes, sends the same
// action again. The flag second chooses between ValveAction2 and ValveAction1. The guard is not
// checked here, so a confirmed action is not dropped for following its first attempt closely.
void CMCCtrlValve7310::Confirm(int16_t result, uint16_t valueA, uint32_t valueB, bool second)
{
    const CStr question = ReplyQuestion(result, valueA, valueB);
    if (question.IsEmpty())
        return;
    CUserMessage message;
    if (message.AskYesNo(question, CLogger::MainWindow()) != CUserMessage::AnswerYes)
        return;
    // The operator confirmed the action itself before it first went out.
    if (m_source) {
        // The repeat carries true as its last argument and no reply receiver, so it cannot bring
        // up a second question.
        if (second)
            m_source->ValveAction2(m_index, nullptr, true);
        else
            m_source->ValveAction1(m_index, nullptr, true);
    }
    // Counts from the confirmed action rather than from the first click, as the question may have
    // stayed open for a long time.
    m_start = Tick();
}

void CMCCtrlValve7310::OnValveAction1(int16_t result, uint16_t valueA, uint32_t valueB)
{
    Confirm(result, valueA, valueB, false);
}

void CMCCtrlValve7310::OnValveAction2(int16_t result, uint16_t valueA, uint32_t valueB)
{
    Confirm(result, valueA, valueB, true);
}

// --- CMCCtrlValveQD -------------------------------------------------------------------

CMCCtrlValveQD::CMCCtrlValveQD(CCommQuellon* accessory, uint8_t kind, char letter)
    : CMCCtrlValve(kind, 0, letter), m_accessory(accessory)
{
}

void CMCCtrlValveQD::Open()
{
    // Map numbers run from 0 to 35 and fit a byte. The lambda holds a copy, so it does not depend
    // on the control.
    const auto valve = uint8_t(m_index);
    AccessoryOperation(m_accessory, CStr(wformat(CStr(kTextAccessoryOpened)) % GetName()),
                       [valve](CCommQuellon& a) { return a.SetValve(valve, true); });
}

void CMCCtrlValveQD::Close()
{
    const auto valve = uint8_t(m_index);
    AccessoryOperation(m_accessory, CStr(wformat(CStr(kTextAccessoryClosed)) % GetName()),
                       [valve](CCommQuellon& a) { return a.SetValve(valve, false); });
}

// --- CMCCtrlElevator7310 --------------------------------------------------------------

CMCCtrlElevator7310::CMCCtrlElevator7310(std::shared_ptr<CInstConfig7310> config, CManualSrc* source, char letter)
    : CMCCtrlElevator(letter), m_config(std::move(config)), m_source(source)
{
    SetSize(kWidth, kHeight);
}

// PlaceClone takes a clone's size from its picture strip, but this figure is drawn by code, so the
// fixed size is set again afterwards.
CMCControl* CMCCtrlElevator7310::Clone(plat::Point position, char parameter)
{
    CMCControl* clone = CMCCtrlElevator::Clone(position, parameter);
    if (clone)
        clone->SetSize(kWidth, kHeight);
    return clone;
}

bool CMCCtrlElevator7310::Draw(plat::DC& dc)
{
    DrawFigure(dc, m_x + 17, m_y, 162);
    return true;
}

void CMCCtrlElevator7310::PrepareMenu(plat::MenuHandle& menu)
{
    // The base class sets the items first; a disabled elevator then greys Raise and Lower on top
    // of that. In the other order the base could enable them again. Stop is not touched here.
    CMCCtrlElevator::PrepareMenu(menu);
    std::shared_ptr<CCryostatConfig> disable = m_config ? m_config->GetCryostatConfig() : nullptr;
    if (disable && disable->IsElevatorDisabled()) {
        EnableCommand(menu, CmdRaise, false);
        EnableCommand(menu, CmdLower, false);
    }
}

void CMCCtrlElevator7310::Raise()
{
    if (m_source)
        m_source->ElevatorAction1();
}

void CMCCtrlElevator7310::Lower()
{
    if (m_source)
        m_source->ElevatorAction2();
}

void CMCCtrlElevator7310::Stop()
{
    if (m_source)
        m_source->ElevatorAction3();
}

// --- CMCCtrlFurnace -------------------------------------------------------------------

CMCCtrlFurnace::CMCCtrlFurnace(CManualSrc* source, char letter) : CMCCtrlElevator(letter, 1047, 3572, 1064), m_source(source)
{
    SetSize(kWidth, kHeight);
}

CMCControl* CMCCtrlFurnace::Clone(plat::Point position, char parameter)
{
    // As with the elevator, the fixed size has to be restored after the base class has placed the
    // clone.
    CMCControl* clone = CMCCtrlElevator::Clone(position, parameter);
    if (clone)
        clone->SetSize(kWidth, kHeight);
    return clone;
}

bool CMCCtrlFurnace::Draw(plat::DC& dc)
{
    DrawFigure(dc, m_x + 10, m_y + 16, 41);
    return true;
}

void CMCCtrlFurnace::Activate(CManualControlViewBase* view)
{
    // A double click or Space stops a furnace that is moving and otherwise asks for the settings,
    // so it never starts a movement.
    OnCommand(m_state == Raising || m_state == Lowering ? CmdStop : CmdSettings, view);
}

void CMCCtrlFurnace::Raise()
{
    if (m_source)
        m_source->ElevatorAction1();
}

void CMCCtrlFurnace::Lower()
{
    if (m_source)
        m_source->ElevatorAction2();
}

void CMCCtrlFurnace::Stop()
{
    if (m_source)
        m_source->ElevatorAction3();
}

void CMCCtrlFurnace::Settings()
{
    // The fields edit the local target and ramp, not the members. Cancel therefore changes and
    // sends nothing, and after OK m_target and m_rate keep their values until SetCurrent is
    // called.
    CMessageFormDlg dialog(CLogger::MainWindow(), kTemplate);
    DFurnaceTarget target;
    target.SetValue(m_target);
    DFurnaceRamp ramp;
    ramp.SetValue(m_rate);
    dialog.AddField(new CMMNumericEditField<double>(1001, &target, 1002, 1003));
    dialog.AddField(new CMMNumericEditField<double>(1004, &ramp));
    if (!dialog.RunModal())
        return;
    // The dialog works in kelvin and the source takes degrees Celsius: 373.15 K goes out as about
    // 100.
    if (m_source)
        m_source->SetFurnace(target.GetValue() - kMCKelvinOffset, ramp.GetValue());
}

// --- CMCExternalTriggerCtrl -----------------------------------------------------------

CMCExternalTriggerCtrl::CMCExternalTriggerCtrl(CManualSrc* source, char letter)
    : CMCCtrlBitmap(2027, 2, 1, 85, 0, 1, 0), m_source(source)
{
    m_letter = letter;
    m_numbered = 1;
}

bool CMCExternalTriggerCtrl::Draw(plat::DC& dc)
{
    const bool drawn = CMCCtrlBitmap::Draw(dc);
    // Restores the font, colours and background mode on return, so the label's settings do not
    // leak into controls drawn later.
    CMCSavedDC saved(dc);
    dc.SetFont(GetDialogFont());
    dc.SetTextColor(0);
    dc.SetBkTransparent(false);
    // The label starts one control width to the left and 12 above the picture: a control 20 wide
    // at x = 100 has its label at x = 80.
    dc.TextOut(m_x - m_cx, m_y - 12, CStr(kLabel).Text());
    return drawn;
}

void CMCExternalTriggerCtrl::Activate(CManualControlViewBase*)
{
    // Toggles: state 1 switches the trigger off, any other state switches it on.
    if (m_source)
        m_source->SetTrigger(m_state != 1);
}

void CMCExternalTriggerCtrl::OnCommand(int id, CManualControlViewBase*)
{
    if (!m_source)
        return;
    if (id == CmdOn)
        m_source->SetTrigger(true);
    else if (id == CmdOff)
        m_source->SetTrigger(false);
}

void CMCExternalTriggerCtrl::PrepareMenu(plat::MenuHandle& menu)
{
    // Only the change that makes sense is offered: Off while the state is not 0, On while it is 0.
    EnableCommand(menu, CmdOff, m_state != 0);
    EnableCommand(menu, CmdOn, m_state == 0);
}

// --- CMCCtrlServoValve7310 ------------------------------------------------------------

CMCCtrlServoValve7310::CMCCtrlServoValve7310(CCommQuellon* accessory, char letter, int32_t labelPosition, int32_t type)
    : CMCCtrlStdServoValve(letter, labelPosition, type, 1), m_accessory(accessory)
{
}

void CMCCtrlServoValve7310::SetTarget(uint8_t, double target)
{
    if (!m_accessory)
        return;
    // The fraction is cut off, so 12.9 sends 12. NaN and infinity become 0 before the integer
    // conversion, which would be undefined for them.
    const double t = std::trunc(target);
    const auto position = uint16_t(uint32_t(int64_t(std::isfinite(t) ? t : 0)));
    AccessoryOperation(m_accessory, CStr(wformat(CStr(kTextServoTarget)) % position), [position](CCommQuellon& a) {
        // The position goes out before the servo is enabled, so the servo does not start towards
        // an old target. Enabling stands first in the return expression so that it is called even
        // when the position was sent; the result is true if either call succeeded.
        const bool sent = a.SetServoPosition(position);
        return a.SetServoEnabled(true) || sent;
    });
}

void CMCCtrlServoValve7310::ServoOff()
{
    AccessoryOperation(m_accessory, CStr(kTextServoOff), [](CCommQuellon& a) { return a.SetServoEnabled(false); });
}

void CMCCtrlServoValve7310::ServoOn()
{
    AccessoryOperation(m_accessory, CStr(kTextServoOn), [](CCommQuellon& a) { return a.SetServoEnabled(true); });
}

// --- CMCCtrlQuellonHeater -------------------------------------------------------------

CMCCtrlQuellonHeater::CMCCtrlQuellonHeater(CCommQuellon* accessory, char letter)
    : CMCCtrlBitmap(2017, 2, 1, 84, 1064, 1, 0), m_accessory(accessory)
{
    m_letter = letter;
    m_numbered = 1;
}

plat::Color CMCCtrlQuellonHeater::GetColor()
{
    // Green whenever the state is not 0; otherwise light yellow while operable and white while
    // not.
    if (m_state != 0)
        return kGreen;
    return m_operable ? kLightYellow : kWhite;
}

CStr CMCCtrlQuellonHeater::GetLine(int i) const
{
    const double offset = 273.15;
    switch (i) {
    case 0: return CStr(wformat(u"Current = %s") % DHeaterTarget(m_presentC + offset).GetValueText());
    case 1: return m_state == 1 ? CStr(wformat(u"Target = %s") % DHeaterTarget(m_targetC + offset).GetValueText()) : CStr();
    case 2:
        return m_state == 1 ? CStr(wformat(u"Ramp = %.1f %s/min") % m_ramp % GetHeaterTargetFormatter().GetUnitsLabel())
                            : CStr();
    default: return CStr();
    }
}

bool CMCCtrlQuellonHeater::Draw(plat::DC& dc)
{
    const bool drawn = CMCCtrlBitmap::Draw(dc);
    CMCSavedDC saved(dc);
    const plat::Color background = dc.GetBkColor();
    dc.SetFont(GetDialogFont());
    dc.SetTextColor(0);
    dc.SetBkTransparent(true);
    // Three rows, 14 high, begin 8 above the picture's lower edge: with m_y = 100 and m_cy = 40
    // they start at 132, 146 and 160.
    plat::Rect box{m_x - 16, m_y + m_cy - 8, m_x + 112, m_y + m_cy - 8 + 14};
    for (int i = 0; i < 3; ++i) {
        // Filled even for an empty line, which wipes the old target and ramp texts once the heater
        // is off.
        dc.FillRect(box, background);
        dc.DrawText(GetLine(i).Text(), box, plat::Align::VCenter | plat::Align::SingleLine);
        box = {box.left, box.bottom, box.right, box.bottom + 14};
    }
    return drawn;
}

// A heater that is on is switched off at once, without the dialog.
void CMCCtrlQuellonHeater::Activate(CManualControlViewBase* view) { OnCommand(m_state != 0 ? CmdOff : CmdSettings, view); }

void CMCCtrlQuellonHeater::OnCommand(int id, CManualControlViewBase*)
{
    if (id == CmdSettings)
        HeaterDialog();
    else if (id == CmdOff)
        HeaterOff();
}

void CMCCtrlQuellonHeater::PrepareMenu(plat::MenuHandle& menu) { EnableCommand(menu, CmdOff, m_state != 0); }

void CMCCtrlQuellonHeater::SetHeater(double ramp, uint16_t target)
{
    const auto port = uint8_t(m_index);
    // Mind the order: this method takes ramp before target, the accessory takes port, target,
    // ramp. The target is in whole degrees Celsius.
    AccessoryOperation(m_accessory,
                       CStr(wformat(CStr(kTextHeaterSet)) % int(port) % CManualSrc::StreamNumber(target)
                            % CManualSrc::StreamNumber(ramp)),
                       [port, target, ramp](CCommQuellon& a) { return a.SetHeater(port, target, float(ramp)); });
}

void CMCCtrlQuellonHeater::HeaterOff()
{
    const auto port = uint8_t(m_index);
    AccessoryOperation(m_accessory, CStr(wformat(CStr(kTextHeaterOff)) % int(port)),
                       [port](CCommQuellon& a) { return a.HeaterOff(port); });
}

double CMCCtrlQuellonHeater::DialogRamp() const
{
    const TFormatter<double>& f = GetHeaterRateFormatter();
    const double ramp = std::clamp(m_ramp, f.GetMinValue(), f.GetMaxValue());
    return ramp < 0.15 ? 10.0 : ramp;
}

void CMCCtrlQuellonHeater::HeaterDialog()
{
    const CStr caption(wformat(CStr(32640)) % int(m_index));
    CMessageFormDlg dialog(CLogger::MainWindow(), kTemplate, false, caption);
    const TFormatter<double>& tf = GetHeaterTargetFormatter();
    // The stored Celsius target is converted to kelvin and clamped, so the field starts within the
    // formatter's range.
    DHeaterTarget target(std::clamp(m_targetC + kMCKelvinOffset, tf.GetMinValue(), tf.GetMaxValue()));
    DHeaterRate ramp(DialogRamp());
    dialog.AddField(new CMMNumericEditField<double>(103, &target, 104, 105));
    dialog.AddField(new CMMNumericEditField<double>(100, &ramp));
    if (!dialog.RunModal())
        return;
    // Adding 0.5 before cutting the fraction rounds to the nearest degree at 0 and above: 373.75 K
    // is about 100.6, becomes 101.1 and is sent as 101.
    const double celsius = target.GetValue() - kMCKelvinOffset + 0.5;
    SetHeater(ramp.GetValue(), uint16_t(int32_t(std::trunc(celsius))));
}
