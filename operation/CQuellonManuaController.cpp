/*
 * Builds the manual window of the degas accessory from a character map and keeps the picture in
 * step with the channel. A notification reaches an On... method of the view, which finds the
 * control by letter and number, changes it, queues it with AddPending and paints it with
 * RedrawPending. The controller makes the frame, and the frame makes, places and deletes the
 * schematic and the status view below it. The endpoint is handed down as a plain pointer that
 * nothing here deletes.
 */
#include "operation/CQuellonManuaController.h"

#include <cstdio>

#include "services/IMainFrame.h"
#include "forms/DialogFont.h"
#include "foundation/Format.h"
#include "instrument/CInstConfig7310.h"
#include "operation/CCommQuellon.h"
#include "operation/CMCControls7310.h"
#include "operation/CQuellonStatusController.h"
#include "operation/CQuellonSystem.h"
#include "operation/MCQuantities.h"

namespace quellon_manual_cpp {

// While this option is set, ShowVacuum shows the gauge reading whatever the pressure is.
constexpr int kQuellonVacuumSwitch = COptionKeyNotify::SwitchServiceMode;

// 19 rows of 73 cells: ports 1 and 2 on the right with their valves (V)
// and heaters (F), the manifold valves (H), the servo valve (S), the
// pressure and vacuum readings (X) with their labels (A).
const char* const kQuellonMap[] = {
    "                                                                         ",
    "                                                                         ",
    "                                           X1                            ",
    "                                                       kl                ",
    "                                                       |                 ",
    " A1            H5                          X2          |                 ",
    "             td    ~~~~~~~~~~~~kl                      tl                ",
    "             |                 |                       |                 ",
    "             |                 |                       |                 ",
    "             | S1        H6    tr~~~~~td~~~~~~~~~~~~~~~tukl              ",
    "             er    ~~~~~~    ~~tl    V1                 V2               ",
    "                               |                                         ",
    "                               |                                         ",
    "                               |      |                  |               ",
    "                               |      |                  |               ",
    " A2                            |      |                  |               ",
    "               H7              |      |                  |               ",
    "             `     ~~~~~~~~~~~~el  F1                 F2                 ",
    "                                                                         ",
    nullptr,
};

// The unit of the window's vertical layout: 30 such lines in all, of which the lowest 6 go to the
// status view.
int ManualLineHeight()
{
    const plat::TextMetrics& m = GetDialogTextMetrics();
    return m.height + m.externalLeading;
}

} // namespace quellon_manual_cpp

using namespace quellon_manual_cpp;

// --- The schematic ---------------------------------------------------------------------------

const char* const* CManualControlViewQuellon::MapRows() { return kQuellonMap; }

// The order matters here: the prototypes must exist before Build, and the names and labels can be
// set only after it, because FindControl has nothing to find until the map is built.
CManualControlViewQuellon::CManualControlViewQuellon(CMMViewFrame* frame, const plat::Rect& rect,
                                                     CCommQuellon* endpoint)
    : CManualControlViewGraph(frame, rect), CCommQuellonNotify(endpoint)
{
    std::vector<std::unique_ptr<CMCControl>> glyphs;
    for (char letter : {'|', '=', '~', '`', 'c', '_', 't', 'k', 'e'})
        glyphs.emplace_back(CMCCtrlBitmap::MakeGlyph(letter));
    // Both valve groups use one class and differ in letter and second argument. The letters are
    // those of the map, and FindControl must know them too.
    m_portValves = std::make_unique<CMCCtrlValveQD>(endpoint, 1, 'V');
    m_manifoldValves = std::make_unique<CMCCtrlValveQD>(endpoint, 0, 'H');
    m_servo = std::make_unique<CMCCtrlServoValve7310>(endpoint, 'S', 1, 3);
    m_heater = std::make_unique<CMCCtrlQuellonHeater>(endpoint, 'F');
    m_readings = std::make_unique<CMCCtrlBorderText>(plat::Size{96, 24}, plat::Point{0, 2}, 2, plat::Align::Right, 'X',
                                                     plat::Align::SingleLine);
    m_labels = std::make_unique<CMCCtrlBorderText>(plat::Size{96, 24}, plat::Point{0, 0}, 0, plat::Align::Right, 'A',
                                                   plat::Align::SingleLine);
    std::vector<CMCControl*> prototypes;
    for (auto& g : glyphs)
        prototypes.push_back(g.get());
    for (CMCCtrlBitmap* p : std::initializer_list<CMCCtrlBitmap*>{m_portValves.get(), m_manifoldValves.get(),
                                                                   m_servo.get(), m_heater.get(), m_readings.get(),
                                                                   m_labels.get()})
        prototypes.push_back(p);
    Build(kQuellonMap, prototypes);
    // The line glyphs serve only while the map is built. The six lettered prototypes stay as
    // members, because FindControl starts its searches from them.
    glyphs.clear();

    // Valve numbers run on across the two groups: 1 and 2 stand on the map as V, 5 to 7 as H. For
    // 3 and 4 both searches give null, the cast of null gives null, and no name is set.
    for (int d = 1; d <= 7; ++d) {
        CMCCtrlBitmap* valve = FindControl('V', d);
        if (!valve)
            valve = FindControl('H', d);
        if (auto* v = dynamic_cast<CMCCtrlValve*>(valve))
            v->SetName(CStr(wformat(u"D%d") % d));
    }
    if (auto* a = dynamic_cast<CMCCtrlBorderText*>(FindControl('A', 1)))
        a->SetText(CStr(TextPressureLabel));
    if (auto* a = dynamic_cast<CMCCtrlBorderText*>(FindControl('A', 2)))
        a->SetText(CStr(TextVacuumLabel));
    m_alwaysShowVacuum = COptionKeyNotify::IsOptionSet(kQuellonVacuumSwitch);
    // A null endpoint counts as manual control off. Attaching comes last, so that a notification
    // finds the controls and the option already in place.
    OnManualControl(endpoint ? endpoint->GetManualControl() : 0);
    CCommQuellonNotify::Attach();
}

// The destructor body runs before the members are destroyed, so the view stops listening while its
// controls still exist.
CManualControlViewQuellon::~CManualControlViewQuellon() { CCommQuellonNotify::Detach(); }

// Picks the prototype by group letter and lets it search for the number. An unknown letter gives
// null, so callers test the result.
CMCCtrlBitmap* CManualControlViewQuellon::FindControl(char group, int number) const
{
    CMCCtrlBitmap* prototype = nullptr;
    switch (group) {
    case 'V': prototype = m_portValves.get(); break;
    case 'H': prototype = m_manifoldValves.get(); break;
    case 'S': prototype = m_servo.get(); break;
    case 'F': prototype = m_heater.get(); break;
    case 'X': prototype = m_readings.get(); break;
    case 'A': prototype = m_labels.get(); break;
    default: return nullptr;
    }
    // The number is narrowed to 16 bits below. Without this test 65537 would wrap round and find
    // control 1.
    if (!prototype || number < 0 || number > 0xFFFE)
        return nullptr;
    CMCCtrlBitmap* found = prototype->FindByNumber(uint16_t(number));
    // The prototype is only a pattern for the map's controls, so a search that ends on it counts
    // as not found.
    return found == prototype ? nullptr : found;
}

CStr CManualControlViewQuellon::GetReadout(int number) const
{
    const auto* t = dynamic_cast<const CMCCtrlBorderText*>(FindControl('X', number));
    return t ? t->GetText() : CStr();
}

// A number without a reading on the map is ignored, and nothing is redrawn unless SetText answers
// true.
void CManualControlViewQuellon::SetReadout(int number, const CStr& text)
{
    auto* t = dynamic_cast<CMCCtrlBorderText*>(FindControl('X', number));
    if (t && t->SetText(text)) {
        AddPending(t);
        RedrawPending();
    }
}

// The channel gives just a valve number, so both groups are tried. Valve 6 is not among the V
// controls and is found as H6; valve 3 is in neither group and is ignored.
void CManualControlViewQuellon::OnValve(uint8_t valve, bool open)
{
    CMCCtrlBitmap* control = FindControl('V', valve);
    if (!control)
        control = FindControl('H', valve);
    if (!control)
        return;
    control->SetStateFlag(open);
    AddPending(control);
    RedrawPending();
}

void CManualControlViewQuellon::OnServo(uint16_t position, bool enabled)
{
    auto* servo = dynamic_cast<CMCCtrlServoValve7310*>(FindControl('S', 1));
    if (!servo)
        return;
    // The flag and the position are both set before the one redraw, so they appear together.
    servo->SetStateFlag(enabled);
    servo->SetTargetValue(position);
    AddPending(servo);
    RedrawPending();
}

void CManualControlViewQuellon::OnPressure(uint16_t pressure)
{
    // Must be stored before ShowVacuum, which reads it. When the pressure falls from 5 to 1 with
    // the gauge at 400, the gauge reading appears without a new gauge value.
    m_pressure = pressure;
    SetReadout(1, FormatValueAndUnit(DMCQuellonPress(double(pressure))));
    // Whether the gauge is shown depends on the pressure too.
    ShowVacuum();
}

// Stores both values but refreshes only reading 2; the text of reading 1 changes in OnPressure
// alone.
void CManualControlViewQuellon::OnVacuum(uint16_t gauge, uint16_t pressure)
{
    m_vacuum = gauge;
    m_pressure = pressure;
    ShowVacuum();
}

void CManualControlViewQuellon::ShowVacuum()
{
    // The gauge counts only below 950 and with a pressure below 2: 949 at pressure 1 is shown,
    // while 950, or a pressure of 2, blanks the reading with an empty text. Both values are
    // compared as they came from the channel, before any conversion to units.
    const bool shown = (m_vacuum < 950 && m_pressure < 2) || m_alwaysShowVacuum;
    SetReadout(2, shown ? FormatValueAndUnit(DMCQuellonVacLevel(double(m_vacuum))) : CStr());
}

// The heater control takes target and temperature as a pair, but they arrive in separate
// notifications. Each handler stores its own half and adds the last known other half: after a
// target of 350, a temperature of 120 sets the pair 350 and 120.
void CManualControlViewQuellon::OnPortTemperature(uint8_t port, uint16_t temperature)
{
    auto* heater = dynamic_cast<CMCCtrlQuellonHeater*>(FindControl('F', port));
    // The port check must come before port - 1 is used as an index, since both arrays have two
    // entries.
    if (!heater || !CCommQuellonBase::IsPort(port))
        return;
    m_temperatures[port - 1] = temperature;
    heater->SetTemperatures(m_targets[port - 1], temperature);
    AddPending(heater);
    RedrawPending();
}

void CManualControlViewQuellon::OnPortHeater(uint8_t port, bool on, float ramp, uint16_t target)
{
    auto* heater = dynamic_cast<CMCCtrlQuellonHeater*>(FindControl('F', port));
    if (!heater || !CCommQuellonBase::IsPort(port))
        return;
    m_targets[port - 1] = target;
    heater->SetStateFlag(on);
    heater->SetRamp(ramp);
    heater->SetTemperatures(target, m_temperatures[port - 1]);
    AddPending(heater);
    RedrawPending();
}

// Any value but 0 means on. The focus is offered to a control only when manual control comes on,
// and the whole picture is redrawn, not just pending controls.
void CManualControlViewQuellon::OnManualControl(uint8_t on)
{
    SetActive(on != 0);
    SetOperable(on != 0);
    if (on)
        FocusControlIfAllowed(0);
    RedrawAll();
}

// Takes effect at once: the last stored gauge value is shown or blanked without waiting for the
// channel.
void CManualControlViewQuellon::OnOptionChanged(int option, bool on)
{
    if (option != kQuellonVacuumSwitch)
        return;
    m_alwaysShowVacuum = on ? 1 : 0;
    ShowVacuum();
}

// The readings hold finished text, so after a change of units the channel is asked to replay to
// this view. Without an endpoint the old texts stay.
void CManualControlViewQuellon::OnUnitsChanged()
{
    if (CCommQuellon* endpoint = GetEndpoint())
        endpoint->Replay(this);
}

// --- The window ------------------------------------------------------------------------------

CQuellonManualWindowFrame::CQuellonManualWindowFrame(CQuellonManuaController* controller,
                                                     std::shared_ptr<CInstConfig7310> config, CCommQuellon* endpoint)
    : CInstrumentSystemFrame(controller), m_config(std::move(config)), m_endpoint(endpoint)
{
}

CQuellonManualWindowFrame::~CQuellonManualWindowFrame() { DropViews(); }

// Runs from OnDestroying and again from the destructor. Setting the pointers to null makes the
// second run do nothing.
void CQuellonManualWindowFrame::DropViews()
{
    delete m_schematic;
    m_schematic = nullptr;
    delete m_status;
    m_status = nullptr;
}

bool CQuellonManualWindowFrame::OnCreated()
{
    CInstrumentSystemFrame::OnCreated();
    // Measured first, because both rectangles below and later PlaceViews depend on it. With a line
    // height of 16 the status view gets 96 of the 480 pixels and the schematic the upper 384.
    m_statusHeight = 6 * ManualLineHeight();
    const int W = RequiredClientWidth(), H = RequiredClientHeight();
    m_schematic = new CManualControlViewQuellon(this, plat::Rect{0, 0, W, H - m_statusHeight}, m_endpoint);
    // Without a configuration the status view gets colour 0 on 0xFFFFFF.
    m_status = new CQuellonStatusView(this, plat::Rect{0, H - m_statusHeight, W, H}, m_endpoint,
                                      m_config ? m_config->GetForeColor() : 0,
                                      m_config ? m_config->GetBackColor() : 0xFFFFFF);
    return true;
}

void CQuellonManualWindowFrame::OnDestroying()
{
    // The views go first, while the base class has not yet begun its own part of the destruction.
    DropViews();
    CInstrumentSystemFrame::OnDestroying();
}

void CQuellonManualWindowFrame::OnSized(int state, int width, int height)
{
    CInstrumentSystemFrame::OnSized(state, width, height);
    // In state 1 the views keep the places they had.
    if (state != 1)
        PlaceViews();
}

void CQuellonManualWindowFrame::PlaceViews()
{
    // A size message may come before the window or its views exist, so each is tested before it is
    // moved.
    if (!IsCreated() || !Client())
        return;
    const plat::Rect client = Client()->GetClientRect();
    const int W = client.Width(), H = client.Height();
    if (m_schematic && m_schematic->IsCreated())
        m_schematic->Move(plat::Rect{0, 0, W, std::max(0, H - m_statusHeight)});
    if (m_status && m_status->IsCreated())
        m_status->Move(plat::Rect{0, std::max(0, H - m_statusHeight), W, H});
}

int CQuellonManualWindowFrame::RequiredClientHeight() { return 30 * ManualLineHeight(); }

// With an average character width of 7 this gives 798 pixels.
int CQuellonManualWindowFrame::RequiredClientWidth() { return 114 * GetDialogTextMetrics().aveCharWidth; }

// --- The controller --------------------------------------------------------------------------

SControllerDescriptor CQuellonManuaController::Descriptor()
{
    SControllerDescriptor d;
    d.commandOffset = CQuellonSystem::CmdManualWindow;
    d.placementKey = CStr(u"DegasInstrumentWindow");
    d.titleTextId = TitleText;
    d.iconId = 3053;
    return d;
}

// Bases are initialised before members, so the base still receives a filled config; only then is
// it moved into m_config.
CQuellonManuaController::CQuellonManuaController(std::shared_ptr<CInstConfig7310> config, CCommQuellon* endpoint)
    : CInstrumentControllerBase(config, Descriptor(), false), m_config(std::move(config)), m_endpoint(endpoint)
{
    SetWizardHandler(Placement().GetShown() != 0, nullptr);
}

// Gives null when the window cannot be created, after deleting the frame object, so the caller has
// nothing to clean up.
CInstrumentSystemFrame* CQuellonManuaController::MakeFrame()
{
    auto* frame = new CQuellonManualWindowFrame(this, m_config, m_endpoint);
    if (!frame->CreateFrame(plat::Rect{}, IMainFrame::Get())) {
        delete frame;
        return nullptr;
    }
    return frame;
}

// The command is enabled whatever the accessory is doing; without a main frame there is no menu to
// update.
void CQuellonManuaController::UpdateMenuItem(int32_t commandId)
{
    if (IMainFrame* main = IMainFrame::Get())
        main->EnableMenuItem(commandId, true);
}
