/*
 * Ties together the parts of one unit: configuration, gas configuration, instrument, degas
 * accessory, log monitor, calibration and its wizards. The parts build on each other, so the
 * configuration is set first, then the instrument is attached, then the calibration data is given.
 * The system owns most of these parts through plain pointers and replaces or deletes them by hand.
 * It also writes the calibration summary, and a table of windows names the static functions that
 * create their views from the unit's parts.
 */
#include "operation/CInstrumentSystem7310.h"

#include <array>

#include "files/CFileManager.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMFormDialog.h"
#include "forms/DialogFont.h"
#include "services/CProgramSettings.h"
#include "foundation/CBaseUnits.h"
#include "foundation/CIniFile.h"
#include "foundation/CUnitsType.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "instrument/CInstConfig7310.h"
#include "instrument/CInstGasConfig.h"
#include "instrument/CInstrument.h"
#include "instrument/CScrCommTransport.h"
#include "operation/CStatusView.h"
#include "adsorptives/InstQuantities.h"
#include "instrument/link/CCommPhysicalTCP.h"
#include "operation/CCalData.h"
#include "operation/CCalPressZero.h"
#include "operation/CCalVolume.h"
#include "instrument/channels/CCommManualFE.h"
#include "operation/CQuellonChemi.h"
#include "instrument/CScrLogMonitor.h"

namespace unit_system_7310 {

constexpr int kTcpPort = 1040;
constexpr int kMaxSystemProfileText = 512;
constexpr int kShortPathChars = 54;

// A static inside the function exists from its first use, whatever the order in which other
// statics are set up. It stays empty until SetWindowBuilder is called, which has to happen before
// AttachInstrument if that unit is to get its windows.
CInstrumentSystem7310::WindowBuilder& WindowBuilderSlot()
{
    static CInstrumentSystem7310::WindowBuilder builder;
    return builder;
}

// The dialog font's line height (L), average character width (W) and the
// status-button view's height (B), computed once per process.
struct SFontUnits {
    int line;
    int width;
    int buttons;
};
const SFontUnits& FontUnits()
{
    static const SFontUnits units = [] {
        const plat::TextMetrics& tm = GetDialogTextMetrics();
        const int line = tm.height + tm.externalLeading;
        // The button view is three lines high: with a line of 16 pixels it gets 48.
        return SFontUnits{line, tm.aveCharWidth, 3 * line};
    }();
    return units;
}

// A system of this model with its unit object, or null.
CInstrumentSystem7310* UnitSystem(CInstrumentSystemBase* system)
{
    auto* unit = dynamic_cast<CInstrumentSystem7310*>(system);
    // The view makers go on to use m_unit without a check of their own, so a system that has no
    // instrument is turned away here just like one of another class.
    return unit && unit->GetInstrument() ? unit : nullptr;
}

// The summary's text builder: lines ended by CR LF.
class SummaryLines {
public:
    // Appends to the caller's string, which must outlive this object; text already in it is kept.
    explicit SummaryLines(std::u16string& out) : m_out(out) {}
    void Line(const CStr& text = CStr()) { m_out += text.Text(), m_out += u"\r\n"; }
    void Heading(int textId) { Line(CStr(textId) + CStr(u":")); }
    void Dashes() { Line(CStr(std::u16string(80, u'-'))); }
    // Four spaces, text 32686, ": ", the date or text 32687; true when dated.
    bool DateLine(const CTimeStamp& date)
    {
        CTimeStamp copy = date;
        const bool dated = !copy.IsEmpty();
        Line(CStr(u"    ") + CStr(32686) + CStr(u": ") + (dated ? copy.FormatLocaleDate() : CStr(32687)));
        return dated;
    }
    void ValueLine(int textId, const CStr& value) { Line(CStr(u"    ") + CStr(wformat(CStr(textId)) % value)); }
    void GainLine(double gain, double divisor)
    {
        // Gives the gain as a percentage of the divisor, its nominal value: 0.0101 with a divisor
        // of 0.01 gives 101.
        Line(CStr(u"    ") + CStr(wformat(CStr(32707)) % (gain / divisor * 100.0)));
    }

private:
    std::u16string& m_out;
};

} // namespace unit_system_7310

using namespace unit_system_7310;

void CInstrumentSystem7310::SetWindowBuilder(WindowBuilder builder) { WindowBuilderSlot() = std::move(builder); }

CInstrumentSystem7310::CInstrumentSystem7310(CInstrumentComBase* startup) : CInstrumentSystemBase(startup) {}

CInstrumentSystem7310::~CInstrumentSystem7310()
{
    // Controllers first (their windows use the unit), then the parts in
    // the order the unit needs them gone.
    ReleaseControllers();
    delete m_logMonitor;
    m_logMonitor = nullptr;
    delete m_gasConfig;
    m_gasConfig = nullptr;
    delete m_calibration;
    m_calibration = nullptr;
    delete m_degas;
    m_degas = nullptr;
    // An instrument attached without ownership belongs to someone else and is only forgotten. The
    // degas object was given a data link obtained from the unit, so it is deleted before this
    // point.
    if (m_ownsUnit)
        delete m_unit;
    m_unit = nullptr;
    Unregister();
}

// Files the configuration in this class and both bases' settings, then starts a fresh gas
// configuration on it. A null configuration is passed on as well, but none is started for it.
void CInstrumentSystem7310::SetConfig(std::shared_ptr<CInstConfig7310> config, Hub* hub)
{
    m_config = config;
    CInstConfigData::SetConfig(config);
    if (GetConfiguration() != config) // the start-up may have filed it already
        SetConfiguration(config);
    if (!config)
        return;
    if (!hub)
        hub = CFileManager::GetApp();
    delete m_gasConfig;
    m_gasConfig = new CInstGasConfig(hub, config);
    m_gasConfig->Start(CInstGasConfig::CandidateFile(*config));
}

// Needs the configuration from SetConfig and does nothing without it. Each setting is read with a
// default and written straight back, so a key that was absent stands in the profile afterwards and
// can be edited there. This happens even when no TCP object is given.
void CInstrumentSystem7310::SetupTcp(const CStr& model, CCommPhysicalTCP* tcp)
{
    if (!m_config)
        return;
    CStr modelText, serial, address, local;
    m_config->ReadUnitString(CStr(u"Model"), modelText, model, nullptr, 0);
    m_config->WriteUnitString(CStr(u"Model"), modelText);
    m_config->ReadUnitString(CStr(u"Serial"), serial, CStr(u"000"), nullptr, 0);
    m_config->WriteUnitString(CStr(u"Serial"), serial);
    m_config->ReadUnitString(CStr(u"TCPAddr"), address, CStr(u"0.0.0.0"), nullptr, 0);
    m_config->WriteUnitString(CStr(u"TCPAddr"), address);
    // The local address belongs to the computer rather than to one unit, so it is kept in the
    // program's profile and not among the unit's strings.
    const CIniFile& profile = CProgramSettings::Get().GetProgramProfile();
    profile.GetStringIn(1, CStr(u"PCIP"), local, kMaxSystemProfileText, CStr(u"0.0.0.0"));
    profile.WriteStringIn(1, CStr(u"PCIP"), local);
    if (tcp)
        tcp->Configure(model, serial, address, kTcpPort, local);
}

void CInstrumentSystem7310::AttachInstrument(CInstrument* unit, bool owned)
{
    // Attaching the same unit again must not delete it; this call may merely change who owns it.
    if (m_ownsUnit && m_unit != unit)
        delete m_unit;
    m_unit = unit;
    m_ownsUnit = owned;
    if (!m_unit)
        return;
    // The link stays null if the manual front end is already gone, and the degas object is then
    // made without one. The lock holds the front end only for the length of the if statement.
    CCommDataLink* link = nullptr;
    if (auto manual = m_unit->GetManualFrontEnd().lock())
        link = manual->GetDataLink();
    delete m_degas;
    // The degas object is tied to one data link, so each attached unit gets a new one.
    m_degas = new CQuellonChemi(m_config, GetInstLog(), link);
    delete m_logMonitor;
    m_logMonitor = new CScrLogMonitor();
    if (CScrCommTransport* script = m_unit->GetScriptTransport())
        script->SetRunLog(m_logMonitor);
    // The gas configuration gets its manual source only here, which is why SetConfig comes before
    // AttachInstrument.
    if (m_gasConfig)
        m_gasConfig->SetManualSource(m_unit->GetManualSource());
    // The windows come last because their views take the sources of the unit set up above. With no
    // builder set, the unit works without windows.
    if (const WindowBuilder& build = WindowBuilderSlot())
        for (int i = 0; i < WindowCount; ++i)
            build(*this, UnitWindows()[i]);
}

// Takes ownership of the data and deletes the previous data, unless the same pointer is passed
// again.
void CInstrumentSystem7310::SetCalibrationData(CCalData* calibration)
{
    if (m_calibration != calibration)
        delete m_calibration;
    // The wizards need the unit's transport and sources, so with no unit attached the data is kept
    // but no wizard is made. Once m_pressZero is set, later calls add no second pair.
    m_calibration = calibration;
    // The unit's pressure-zero and volume calibrations (unit menu 51, 57).
    if (!m_calibration || !m_unit || m_pressZero)
        return;
    SCalWizardContext context;
    context.config = m_config;
    context.transport = m_unit->GetScriptTransport();
    context.manual = m_unit->GetManualSource();
    context.status = m_unit->GetStatusSource();
    context.calData = m_calibration;
    context.instLog = GetInstLog();
    m_pressZero = new CCalPressZero(context);
    // The wizards are registered as controllers, so the destructor does not delete them by name
    // but leaves them to ReleaseControllers, ahead of the parts their context points to.
    AddController(m_pressZero);
    m_volume = new CCalVolume(context);
    AddController(m_volume);
}

// Answers false when there is no calibration data to import into; no message is shown here for
// that.
bool CInstrumentSystem7310::LoadCalibration(const CFileSpec& file)
{
    return m_calibration && m_calibration->ImportFromFile(file, KeptCalibration());
}

bool CInstrumentSystem7310::SaveCalibration(const CFileSpec& file)
{
    if (m_calibration)
        return m_calibration->ExportToFile(file);
    // Only missing calibration data is reported here. If the export fails, its result goes back to
    // the caller without a message from this method. The path is shortened to 54 characters to fit
    // the message.
    CUserMessage().Error(CStr(wformat(CStr(32448)) % file.GetCompactPath(kShortPathChars)));
    return false;
}

// Appends the summary section by section, and adds nothing without calibration data. A section's
// values follow only if DateLine found a date, so a calibration never done shows the undated text
// and no numbers.
void CInstrumentSystem7310::WriteUnitInformation(std::u16string& text)
{
    if (!m_calibration)
        return;
    const CCalData& cal = *m_calibration;
    const SCalBlock& block = cal.Block();
    const double volumes[3] = {cal.GetSystemVolume1(), cal.GetSystemVolume2(), cal.GetReferenceVolume()};
    SummaryLines out(text);
    out.Dashes();
    out.Line(CStr(32455));
    out.Dashes();

    out.Heading(32685);
    // The labels 32688 to 32690 are consecutive and must stay in the order of the volumes array.
    if (out.DateLine(cal.Date(CCalData::CalDateVolume)))
        for (int i = 0; i < 3; ++i)
            out.Line(CStr(u"    ") + CStr(32688 + i) + CStr(u": ") + DFreespaceVolume(volumes[i]).GetValueText());
    out.Line();

    out.Heading(32692);
    out.DateLine(cal.Date(CCalData::CalDateManifoldTemp));
    out.Line();

    // One zero date and one gain date serve the master transducer and the optional ones below.
    const CTimeStamp& zeroDate = cal.Date(CCalData::CalDatePressureZero);
    const CTimeStamp& gainDate = cal.Date(CCalData::CalDatePressureScale);
    out.Line(CStr(32693));
    if (out.DateLine(zeroDate))
        out.ValueLine(32709, DPressure2(block.GetF32(SCalBlock::MasterZero) - 10.0).GetValueText());
    out.Line(CStr(32694));
    if (out.DateLine(gainDate))
        out.GainLine(block.GetF32(SCalBlock::MasterGain), 0.01);
    out.Line();

    // One row per optional transducer. The offset is taken off the stored zero and the divisor is
    // the gain that counts as 100 percent. Each divisor is a thousandth of its offset, as with the
    // master's 10 and 0.01.
    struct SOptionTransducer {
        int flag;
        int zeroText;
        int gainText;
        uint32_t zeroWord;
        uint32_t gainWord;
        double offset;
        double divisor;
    };
    const SOptionTransducer options[] = {
        {0, 32697, 32698, SCalBlock::Zero10, SCalBlock::Gain10, 0.1, 0.0001},
        {1, 32779, 32780, SCalBlock::Zero1, SCalBlock::Gain1, 0.01, 0.00001},
        {2, 32699, 32700, SCalBlock::Zero01, SCalBlock::Gain01, 0.001, 0.000001},
    };
    for (const SOptionTransducer& o : options) {
        if (!m_config || !m_config->GetOptionFlag(o.flag))
            continue;
        const double zero = block.GetF32(o.zeroWord) - o.offset;
        // The flag also picks the quantity class that formats the zero: a stored 0.1003 in the
        // first row leaves 0.0003 for DPressure4. A row with a new flag needs a branch of its own
        // here, or it falls through to DPressure6.
        const CStr value = o.flag == 0   ? DPressure4(zero).GetValueText()
                           : o.flag == 1 ? DPressure5(zero).GetValueText()
                                         : DPressure6(zero).GetValueText();
        out.Line(CStr(o.zeroText));
        if (out.DateLine(zeroDate))
            out.ValueLine(32709, value);
        out.Line(CStr(o.gainText));
        if (out.DateLine(gainDate))
            out.GainLine(block.GetF32(o.gainWord), o.divisor);
        out.Line();
    }

    // The Po transducer has its own dates but the same offset and divisor as the master. Its
    // headings carry the current unit label, so the text differs with the chosen units.
    if (m_config && m_config->GetOptionFlag(6)) {
        const CStr unit = GetBaseUnits().GetUnitsLabel(CUnitsList(GasPo_T::Instance()), false);
        out.Line(CStr(wformat(CStr(32695)) % unit) + CStr(u":"));
        if (out.DateLine(cal.Date(CCalData::CalDatePoZero)))
            out.ValueLine(32709, DPressure2(block.GetF32(SCalBlock::PoZero) - 10.0).GetValueText());
        out.Line(CStr(wformat(CStr(32696)) % unit));
        if (out.DateLine(cal.Date(CCalData::CalDatePoScale)))
            out.GainLine(block.GetF32(SCalBlock::PoGain), 0.01);
        out.Line();
    }

    out.Heading(32702);
    out.DateLine(cal.Date(CCalData::CalDateVacuumGauge));
    out.Line();

    // These calibrations are listed for variant 1 only, and just with their dates, so the result
    // of DateLine is not needed.
    if (m_config && m_config->GetVariant() == 1) {
        const std::pair<int, CCalData::ECalDate> variantCals[] = {{32701, CCalData::CalDateSampleTemp},
                                                                  {32703, CCalData::CalDateFurnaceResistance},
                                                                  {32704, CCalData::CalDateFurnaceVoltage}};
        for (const auto& [textId, which] : variantCals) {
            out.Heading(textId);
            out.DateLine(cal.Date(which));
            out.Line();
        }
    }
}

void CInstrumentSystem7310::AddToConfigDialog(CMMFormDialog* dialog)
{
    if (!dialog)
        return;
    // The dialog gets the field under a fixed id but does not show it.
    auto* button = new CMMButtonField(ConfigDialogHiddenButton);
    dialog->AddField(button);
    button->Hide();
}

// --- Views of the unit windows ---------------------------------------------------------

CMMFrameInterface* CInstrumentSystem7310::MakeStatusView(CInstrumentSystemBase* system, CMMViewFrame* frame,
                                                         const plat::Rect& rect)
{
    // All the view makers begin this way, answering null for a system that is not of this model or
    // has no instrument, so whoever builds the windows must expect a missing view.
    CInstrumentSystem7310* unit = UnitSystem(system);
    if (!unit)
        return nullptr;
    return new CStatusView(unit->m_unit->GetStatusSource(), rect, frame, unit->m_config.get(), unit->m_config.get());
}

CMMFrameInterface* CInstrumentSystem7310::MakeStatusButtonView(CInstrumentSystemBase* system, CMMViewFrame* frame,
                                                               const plat::Rect& rect)
{
    CInstrumentSystem7310* unit = UnitSystem(system);
    // The buttons' commands are counted from the configuration's menu base, so this view also
    // needs a configuration.
    if (!unit || !unit->m_config)
        return nullptr;
    return new CStatusButtonView(frame, rect, static_cast<uint32_t>(unit->m_config->GetMenuCommandBase()),
                                 StatusButtons(), StatusButtonCount, AlignSpreadChild);
}

CMMFrameInterface* CInstrumentSystem7310::MakeManualControlView(CInstrumentSystemBase* system, CMMViewFrame* frame,
                                                                const plat::Rect& rect)
{
    CInstrumentSystem7310* unit = UnitSystem(system);
    if (!unit)
        return nullptr;
    return new CManualControlView7310(frame, unit->m_unit->GetManualSource(), unit->m_config, rect);
}

CMMFrameInterface* CInstrumentSystem7310::MakeAllReadingsView(CInstrumentSystemBase* system, CMMViewFrame* frame,
                                                              const plat::Rect&)
{
    CInstrumentSystem7310* unit = UnitSystem(system);
    if (!unit)
        return nullptr;
    // The given rectangle is not used; the window table likewise lists this view with a size of -1
    // by -1.
    return new CAllReadingsView7310(CAllReadingsView7310::UnitRows(), frame, unit->m_unit->GetManualSource(),
                                    unit->m_config);
}

// --- Tables ----------------------------------------------------------------------------

const SStatusButton* CInstrumentSystem7310::StatusButtons()
{
    // Static, so the pointer stays good after the return. The list must keep StatusButtonCount
    // entries, the count that MakeStatusButtonView passes along with it.
    static const SStatusButton buttons[StatusButtonCount] = {{1035, 32667, 0}, {1018, 32668, 0}, {0, 32669, 63}};
    return buttons;
}

const CInstrumentSystem7310::SUnitWindow* CInstrumentSystem7310::UnitWindows()
{
    // Built on the first call because the sizes come from the dialog font. With a line of 16 and a
    // width of 8 the manual control view is 960 by 560 and the status view of StatusWindow is 48 -
    // 3 + 128 = 173 high. The number before each view list is how many of its three places are in
    // use. LogWindow counts one view although its maker is null, so a maker has to be checked
    // before it is called.
    static const std::array<SUnitWindow, WindowCount> windows = [] {
        const SFontUnits& u = FontUnits();
        const int L = u.line, W = u.width, B = u.buttons;
        return std::array<SUnitWindow, WindowCount>{{
            {u"InstrumentWindow", 1, 1, 2569, 2013, 2570, 3,
             {{MakeManualControlView, 120 * W, 35 * L}, {MakeStatusView, 120 * W, 8 * L},
              {MakeStatusButtonView, 120 * W, B}}},
            {u"StatusWindow", 2, 1, 2571, 2014, 2572, 2,
             {{MakeStatusView, 120 * W, B - 3 + 8 * L}, {MakeStatusButtonView, 120 * W, B}, {}}},
            // The script log view belongs to the scripts' run log.
            {u"LogWindow", 4, 0, 2230, 2010, 2265, 1, {{nullptr, 120 * W, 35 * L}, {}, {}}},
            {u"AllReadingsWindow", 15, 0, 32706, 2013, 0, 1, {{MakeAllReadingsView, -1, -1}, {}, {}}},
        }};
    }();
    return windows.data();
}
