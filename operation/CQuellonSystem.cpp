/*
 * Runs degassing on a two-port accessory: it starts degases from the operator's choices, follows
 * the accessory's reports until each port is finished, and keeps the running samples in the unit's
 * state file so that a restarted program can pick them up. Start reads that file and then attaches
 * to the endpoint; the first ready report to OnConnected matches stored samples with port states
 * and creates the windows and wizards. StartDegas puts samples into the sample array, OnPortEvent
 * and OnPortState log their progress, and a state of 0 closes and drops them. Menu commands pass
 * through IsCommandEnabled, which depends on accessory presence and the busy flag in the shared
 * configuration.
 */
#include "operation/CQuellonSystem.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "services/CAccountInfo.h"
#include "services/CDefaults.h"
#include "services/CInstLog.h"
#include "services/IMainFrame.h"
#include "services/RestartRegistration.h"
#include "files/CFileManager.h"
#include "forms/CEventServer.h"
#include "forms/CMMFormDialog.h"
#include "forms/CMMNumericEditField.h"
#include "forms/CMMStaticField.h"
#include "foundation/BinaryIO.h"
#include "foundation/CLogger.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "instrument/CInstConfig7310.h"
#include "instrument/CInstrumentControllerBase.h"
#include "operation/CQuellonCalPressZero.h"
#include "operation/CQuellonManuaController.h"
#include "operation/CQuellonSample.h"
#include "operation/CQuellonStart.h"
#include "operation/CQuellonStatusController.h"
#include "operation/CalQuantities.h"
#include "operation/DegasStationLinks.h"
#include "operation/MCQuantities.h"
#include "platform/window/Frame.h"
#include "operation/CCalDataSS.h"

namespace quellon_system_cpp {

constexpr int kQuellonStateMode = 4;
constexpr int kQuellonDegasMode = 4;
constexpr int kQuellonBootControl = 122, kQuellonAppControl = 123;

// The dialog of one accessory reading the operator sets.
class CQuellonReadingDlg : public CMessageFormDlg {
public:
    // The dialog edits the caller's value through the pointer, so the value must outlive the
    // dialog.
    CQuellonReadingDlg(int templateId, const CStr& title, TFormattedNumeric<double>* value)
        : CMessageFormDlg(CLogger::MainWindow(), templateId, false, title, true)
    {
        AddField(new CMMNumericEditField<double>(100, value, 101, 102));
    }
};

} // namespace quellon_system_cpp

using namespace quellon_system_cpp;

// --- The sample array ----------------------------------------------------------------------

CQuellonSampleArray::~CQuellonSampleArray()
{
    // The array owns its samples; a pointer obtained from it is dead once the array is gone or the
    // port is dropped.
    for (CQuellonSample*& s : m_samples) {
        delete s;
        s = nullptr;
    }
}

void CQuellonSampleArray::SetDefaults()
{
    for (int port = 1; port <= 2; ++port)
        Drop(port);
}

// Takes ownership of the sample in every case: for an invalid port it is deleted at once, so the
// caller must not use it after the call. The port's end flag is cleared as well.
void CQuellonSampleArray::Put(int port, CQuellonSample* sample)
{
    if (!CCommQuellonBase::IsPort(port)) {
        delete sample;
        return;
    }
    // Putting the same sample again must not delete it, or the array would keep a dangling
    // pointer.
    if (m_samples[port - 1] != sample)
        delete m_samples[port - 1];
    m_samples[port - 1] = sample;
    m_endFlags[port - 1] = 0;
}

void CQuellonSampleArray::Drop(int port) { Put(port, nullptr); }

// Counts one byte, then for each port two bytes for the presence word, two for the end flag, and
// the sample if there is one. With both ports empty that is 1 + 4 + 4 = 9.
uint32_t CQuellonSampleArray::GetStreamSize() const
{
    uint32_t size = 1;
    for (int i = 0; i < 2; ++i)
        size += 2 + 2 + (m_samples[i] ? m_samples[i]->GetStreamSize() : 0);
    return size;
}

// Reads what WriteBody writes, in the same order. The array is emptied first, and a failure at
// port 2 leaves a sample already read for port 1 in place.
bool CQuellonSampleArray::ReadBody(std::istream& in)
{
    SetDefaults();
    for (int port = 1; port <= 2; ++port) {
        const uint16_t present = NBinary::Get<uint16_t>(in);
        // Checked before the word is used, because a failed read says nothing about whether a
        // sample follows.
        if (!in)
            return false;
        if (present) {
            // Samples are made by the owning system; without one, a stored sample cannot be read
            // and the whole read fails.
            CQuellonSample* sample = m_system ? m_system->NewSample() : nullptr;
            if (!sample || !sample->Read(in)) {
                delete sample;
                return false;
            }
            Put(port, sample);
        }
        // Data of version 1 holds no end flag, and reading one would consume the next port's
        // presence word. The flag then stays 0. It is read after Put, which would reset it.
        if (GetStoredVersion() >= 2)
            m_endFlags[port - 1] = NBinary::Get<uint16_t>(in);
        if (!in)
            return false;
    }
    return true;
}

// The end flag is written for an empty port too. A change of this layout must be matched in
// ReadBody and GetStreamSize.
bool CQuellonSampleArray::WriteBody(std::ostream& out) const
{
    for (int i = 0; i < 2; ++i) {
        NBinary::Put<uint16_t>(out, m_samples[i] ? 1 : 0);
        if (m_samples[i])
            m_samples[i]->Write(out);
        NBinary::Put<uint16_t>(out, m_endFlags[i]);
    }
    return bool(out);
}

// --- The system ------------------------------------------------------------------------------

CQuellonSystem::CQuellonSystem(std::shared_ptr<CInstConfig7310> config, std::shared_ptr<CInstLog> instLog,
                               CCommDataLink* link, Hub* hub)
    : CCoordSubset(hub ? hub : CFileManager::GetApp(), config ? config->GetSstFile() : CFileSpec(), kQuellonStateMode, 0),
      m_config(std::move(config)), m_instLog(std::move(instLog))
{
    // A unit without a link has no accessory to reach.
    if (link)
        m_comm = std::make_unique<CCommQuellon>(link, m_config);
    // Both ports are empty until Start reads the stored state.
    SetDefaults();
}

void CQuellonSystem::Start()
{
    // Read here rather than in the constructor: the stored references are
    // made by the program's own system.
    AttachAndRead();
    // Writing the state back at once tests whether the file accepts it. If not, WriteState does
    // nothing for the rest of the session, while the samples in memory are still used.
    if (IsOpen() && !CCoordSubset::WriteTo(CFileSpec()))
        m_stateWritable = false;
    else
        m_stateWritable = IsOpen();
    m_menu = CInstrumentControllerBase::UnitMenu();
    if (m_menu && m_config) {
        // Availability is worked out each time a menu opens, so changes of the busy state need no
        // menu update of their own.
        m_menu->SubscribeMenuInit(this, &CQuellonSystem::OnMenuInit);
        const int base = m_config->GetMenuCommandBase();
        for (int command : {CmdManual, CmdPressure, CmdVacuum, CmdStart})
            m_menu->SubscribeMenuCommand(this, &CQuellonSystem::OnCommand, static_cast<uint32_t>(base + command));
    }
    // Attached only after the state was read, so that OnConnected compares the accessory with the
    // stored samples and not with an empty array.
    CCommQuellonNotify::Attach(m_comm.get());
    if (m_config)
        CInstConfigData::SetConfig(m_config);
}

CQuellonSystem::~CQuellonSystem()
{
    // The menu holds handlers that point to this object, so they must be removed before it goes.
    if (m_menu) {
        m_menu->RemoveHandler(this, &CQuellonSystem::OnMenuInit, EventMenuInit, 0);
        m_menu->RemoveHandler(this, &CQuellonSystem::OnCommand, EventMenuCommand, 0);
    }
    CInstConfigData::Unregister();
    // The windows and wizards listen to the endpoint: they go first.
    m_servo.reset();
    m_pressZero.reset();
    m_manual.reset();
    m_status.reset();
    // Detach has to precede the release of the endpoint it is attached to.
    CCommQuellonNotify::Detach();
    m_comm.reset();
}

void CQuellonSystem::SetDefaults() { m_samples.SetDefaults(); }

// One byte on top of the sample array, which is the whole body of the state: 10 bytes when both
// ports are empty.
uint32_t CQuellonSystem::GetStreamSize() const { return 1 + m_samples.GetStreamSize(); }

bool CQuellonSystem::ReadBody(std::istream& in) { return m_samples.Read(in); }

bool CQuellonSystem::WriteBody(std::ostream& out) const { return m_samples.Write(out); }

int CQuellonSystem::HandleRequest(const HubKey& key, CBaseRequest* request)
{
    // The accessory and the calibration wizards share the unit's state file.
    return ShareCalibrationFile(*this, key, request);
}

void CQuellonSystem::WriteState()
{
    // Without a writable file the refresh is skipped along with the write.
    if (!m_stateWritable)
        return;
    CCoordSubset::WriteTo(CFileSpec());
    Refresh();
}

void CQuellonSystem::SetAccessoryBusy(bool on)
{
    if (m_config)
        m_config->SetAccessoryBusy(on);
}

void CQuellonSystem::SetPortText(int port, const CStr& text)
{
    if (m_comm)
        m_comm->SetPortSample(static_cast<uint8_t>(port), text);
}

// No sample gives an empty text, which clears the port's display when passed to SetPortText.
CStr CQuellonSystem::CompactPath(const CQuellonSample* sample) const
{
    if (!sample)
        return CStr();
    CFileSpec location;
    sample->GetFileSpec(location);
    return location.GetCompactPath(StatePathChars);
}

CStr CQuellonSystem::GetUnitName() const { return m_config ? m_config->GetDisplayName() : CStr(); }

// The file takes the location of the unit's state file and a name made from the port number, such
// as 2.DEG for port 2.
CFileSpec CQuellonSystem::GetDegasFile(int port) const
{
    CFileSpec file = m_config ? m_config->GetSstFile() : CFileSpec();
    file.SetFileName(CStr(wformat(u"%d.DEG") % port));
    return file;
}

// --- Accessory reports -----------------------------------------------------------------------

void CQuellonSystem::OnConnected(uint8_t ready, uint8_t)
{
    // The setup below runs once: a report that is not ready is ignored, and so is each one after
    // the first ready report.
    if (ready != 1 || m_present)
        return;
    // Set before the ports are handled, because OnPortState returns early while the accessory is
    // not marked present.
    m_present = 1;
    if (m_config)
        m_config->SetAccessoryPresent(true);
    CCommQuellon* comm = m_comm.get();
    m_manual = std::make_unique<CQuellonManuaController>(m_config, comm);
    m_pressZero = std::make_unique<CQuellonCalPressZero>(m_config, comm, m_instLog);
    m_servo = std::make_unique<CQuellonCalServo>(m_config, comm, m_instLog);
    bool reconnected = false;
    for (int port = 1; port <= 2; ++port) {
        // Matches the accessory with the stored sample. A sample with state 0 has finished, a
        // sample with another state is taken up again, a running port without a sample is aborted,
        // and an idle empty port is left alone.
        const int8_t state = comm->GetPortState(static_cast<uint8_t>(port));
        CQuellonSample* sample = m_samples.Get(port);
        if (sample && !sample->HasSample()) {
            // Its file is gone: the port is handled as one without a sample.
            m_samples.Drop(port);
            sample = nullptr;
        }
        if (sample && state == 0) {
            // The degas ended while the program was away.
            sample->Close();
            m_samples.Drop(port);
            SetPortText(port, CStr());
        } else if (sample) {
            SetPortText(port, CompactPath(sample));
            SetAccessoryBusy(true);
            // Taken once for each port resumed; OnPortState gives it back when that port's degas
            // is over.
            AcquireRestartRegistration();
            reconnected = true;
            // The present state goes through the same handler as a live report, so an end reached
            // in the meantime (state 1 or 2) is recorded in the usual way.
            OnPortState(static_cast<uint8_t>(port), state, CStr());
            comm->RedeliverEvent(static_cast<uint8_t>(port), this);
        } else if (state != 0) {
            // A degas the program does not know.
            comm->AbortPort(static_cast<uint8_t>(port));
        }
    }
    // Created after the loop, since only then is it known whether a degas was taken up again and
    // the window should open at once.
    m_status = std::make_unique<CQuellonStatusController>(m_config, comm, reconnected);
    // Saves the drops made above, so that a finished or missing sample is not found again at the
    // next start.
    WriteState();
    if (reconnected)
        for (int port = 1; port <= 2; ++port)
            if (CQuellonSample* sample = m_samples.Get(port)) {
                // The texts are sent a second time because the status window did not exist during
                // the first loop.
                const CStr text = CompactPath(sample);
                SetPortText(port, text);
                m_status->SetPortSample(port, text);
            }
}

// A degas ends in two steps. Code 1 (completed) or 2 (aborted) records the outcome and
// acknowledges it; the later code 0 tells the operator, closes the sample and frees the port.
void CQuellonSystem::OnPortState(uint8_t port, int8_t code, const CStr&)
{
    if (!m_present || !CCommQuellonBase::IsPort(port) || !m_comm)
        return;
    // While an event is still waiting, the end is left to OnPortEvent, so the sample's log gets
    // its last events before the end entry.
    if (m_comm->GetPortEvent(port) == 0 && (code == 1 || code == 2)) {
        EndDegas(port, code == 2);
        m_comm->AcknowledgeEnd(port);
    }
    CQuellonSample* sample = m_samples.Get(port);
    if (code != 0 || !sample)
        return;
    // Code 0 does not say how the degas ended; the flag set by EndDegas does.
    const bool aborted = m_samples.GetEndFlag(port) != 0;
    // The message is made before the sample is dropped, since Drop deletes the sample and its path
    // with it.
    const CStr message(wformat(CStr(aborted ? TextDegasAborted : TextDegasCompleted)) % sample->GetFullPath());
    CUserMessage().Note(CStr(wformat(CStr(TextUnitPortMessage)) % GetUnitName() % int(port) % message),
                        aborted ? 1 : 0);
    sample->Close();
    m_samples.Drop(port);
    SetPortText(port, CStr());
    WriteState();
    ReleaseRestartRegistration();
    // The accessory stays busy while the other port still has a sample: with both running, the end
    // of port 1 leaves the flag on.
    if (m_samples.IsEmpty())
        SetAccessoryBusy(false);
}

// Marks the sample as degassed for an aborted run too; the difference is kept in the end flag and
// in the log entry.
void CQuellonSystem::EndDegas(int port, bool aborted)
{
    CQuellonSample* sample = m_samples.Get(port);
    if (!sample)
        return;
    sample->SetSampleStatus(CQuellonSample::StatusDegassed);
    m_samples.SetEndFlag(port, aborted ? 1 : 0);
    sample->AddLogEntry(CStr(aborted ? TextEndAborted : TextEndCompleted));
}

void CQuellonSystem::OnPortEvent(uint8_t port, int8_t code, uint32_t seconds, const CStr& text)
{
    if (!m_present || !CCommQuellonBase::IsPort(port) || !m_comm)
        return;
    // Code 0 means that no event is left. If the port has meanwhile reached state 1 or 2, the end
    // that OnPortState put off is recorded now.
    if (code == 0) {
        const int8_t state = m_comm->GetPortState(port);
        if (state == 1 || state == 2) {
            EndDegas(port, state == 2);
            m_comm->AcknowledgeEnd(port);
        }
        return;
    }
    CQuellonSample* sample = m_samples.Get(port);
    // Event times count in seconds from the start of the sample's degas: a start at 1000000 and 90
    // seconds give 1000090. Without a sample there is no start to count from, and the current time
    // is used. The sum is made in 64 bits so it cannot wrap.
    const int64_t when = sample ? int64_t(sample->GetStartTime()) + seconds : int64_t(std::time(nullptr));
    CTimeStamp stamp;
    stamp.SetFromTime64(when);
    // Events from 13 up also go to the instrument log and are shown to the operator; lower ones
    // appear only in the sample's own log.
    if (code >= 13) {
        if (m_instLog)
            m_instLog->LogMessage(stamp, text);
        CUserMessage().Note(CStr(wformat(CStr(TextUnitPortMessage)) % GetUnitName() % int(port) % text), 1);
    }
    if (sample)
        sample->AddLogEntryAt(stamp, text);
    // Acknowledged after the event has been logged, and also when the port has no sample, so that
    // an unknown event does not stay pending.
    m_comm->AcknowledgeEvent(port);
}

// A null version becomes an empty text, which the configuration dialog then shows as it is.
void CQuellonSystem::OnVersions(const char* boot, const char* application)
{
    m_bootVersion = CStr();
    m_bootVersion.AssignNarrow(boot ? boot : "");
    m_applicationVersion = CStr();
    m_applicationVersion.AssignNarrow(application ? application : "");
}

void CQuellonSystem::AddToConfigDialog(CMMFormDialog* dialog)
{
    // The presence flag is passed on even when there is no dialog to fill.
    if (m_config)
        m_config->SetAccessoryPresent(m_present != 0);
    if (!dialog)
        return;
    const CStr none(u"N/A");
    for (auto [control, text] : {std::pair<uint32_t, CStr>{kQuellonBootControl, m_present ? m_bootVersion : none},
                                 std::pair<uint32_t, CStr>{kQuellonAppControl,
                                                           m_present ? m_applicationVersion : none}}) {
        auto* field = new CMMStaticField(control);
        dialog->AddField(field);
        field->SetText(text);
    }
}

// --- The menu --------------------------------------------------------------------------------

bool CQuellonSystem::IsCommandEnabled(int relative) const
{
    if (!m_present || !m_config)
        return false;
    const bool busy = m_config->IsAccessoryBusy() != 0;
    switch (relative) {
    case CmdStart: {
        // True when exactly one port holds a sample. A busy accessory can then still take a second
        // degas on the other port; with both ports taken the command is off.
        const bool one = (m_samples.Get(1) != nullptr) != (m_samples.Get(2) != nullptr);
        return !busy || one;
    }
    case CmdManual:
    case CmdManualWindow:
    case CmdStatusWindow: return true;
    case CmdPressure:
    case CmdVacuum: {
        const CDefaults* defaults = CDefaults::Get();
        // Setting a calibration value needs an idle accessory, service mode and a user with full
        // rights, all three together.
        return !busy && defaults && defaults->IsServiceMode() && IsFullRightsUser();
    }
    default: return false;
    }
}

int CQuellonSystem::OnMenuInit(zEvent*)
{
    IMainFrame* main = IMainFrame::Get();
    if (!main || !m_config)
        return 0;
    const int base = m_config->GetMenuCommandBase();
    // Relies on the command numbers from CmdStart to CmdServo being consecutive. Without an
    // accessory the loop disables all of them.
    for (int command = CmdStart; command <= CmdServo; ++command) {
        if (m_present && (command == CmdPressZero || command == CmdServo))
            continue; // their controllers decide
        main->EnableMenuItem(base + command, IsCommandEnabled(command));
    }
    main->CheckMenuItem(base + CmdManual, IsCommandChecked(CmdManual));
    return 0;
}

int CQuellonSystem::OnCommand(zEvent* event)
{
    if (!event || !m_config)
        return 1;
    // Menu ids are the unit's base plus the command number, so the difference is the same for
    // every unit.
    RunCommand(static_cast<int>(event->id) - m_config->GetMenuCommandBase());
    return 1;
}

void CQuellonSystem::RunCommand(int relative)
{
    // Tested again here because the accessory's state can change after the menu was drawn, and
    // because callers may come by another way than the menu.
    if (!IsCommandEnabled(relative))
        return;
    switch (relative) {
    case CmdStart: StartDegas(); break;
    case CmdManual: ToggleManual(); break;
    case CmdPressure: ValueCommand(true); break;
    case CmdVacuum: ValueCommand(false); break;
    default: break;
    }
}

// Flips manual control and sends the new setting to the accessory. Turning it on also posts the
// command for the manual window; turning it off leaves that window as it is.
void CQuellonSystem::ToggleManual()
{
    m_manualControlOn = m_manualControlOn ? 0 : 1;
    if (m_comm)
        m_comm->SetManualControl(m_manualControlOn);
    if (m_manualControlOn && m_config)
        if (IMainFrame* main = IMainFrame::Get())
            main->PostCommand(m_config->GetMenuCommandBase() + CmdManualWindow);
}

// Lets the operator enter a pressure or gauge reading, sends it as a calibration value and records
// it in the instrument log. A cancelled dialog sends and logs nothing.
void CQuellonSystem::ValueCommand(bool pressure)
{
    DQDCalPress pressureValue;
    DCalVacuumGuage gaugeValue;
    TFormattedNumeric<double>* value = pressure ? static_cast<TFormattedNumeric<double>*>(&pressureValue)
                                                : static_cast<TFormattedNumeric<double>*>(&gaugeValue);
    CQuellonReadingDlg dialog(pressure ? PressureTemplate : VacuumTemplate, GetUnitName(), value);
    if (!dialog.RunModal())
        return;
    const double v = value->GetValue();
    // The accessory takes whole numbers: 760.9 is sent as 760. NaN and infinity are sent as 0,
    // because converting them to an integer is undefined.
    const uint16_t sent = std::isfinite(v) ? static_cast<uint16_t>(static_cast<int32_t>(v)) : 0;
    if (m_comm) {
        if (pressure)
            m_comm->SetPressureCalibration(sent);
        else
            m_comm->SetVacuumGaugeCalibration(sent);
    }
    const CStr text = GetUnitName() + CStr(u": ") +
                      CStr(wformat(CStr(pressure ? TextPressureSet : TextVacuumSet)) % FormatValueAndUnit(*value));
    if (m_instLog)
        m_instLog->LogCalibration(CTimeStamp(), text);
    CUserMessage().Warning(text, 1);
}

// --- The start of a degas --------------------------------------------------------------------

SDegasValues CQuellonSystem::ReadValues(const CDegasCond& conditions) { return ReadStationDegasValues(conditions); }

// Brings the rate into the formatter's range and returns true only if the operator would see a
// difference. With a maximum of 10 shown to two decimals, 50 becomes 10 and is reported, while
// 10.001 becomes 10 silently.
bool CQuellonSystem::ClampPrepRampRate(SDegasValues& values, CStr* note)
{
    const TFormatter<double>& format = GetQDRampRateFormatter();
    const double unclamped = values.prepRampRate;
    double clamped = unclamped;
    // Written as a negated comparison so that NaN, for which every comparison is false, also
    // becomes the minimum.
    if (!(clamped >= format.GetMinValue()))
        clamped = format.GetMinValue();
    if (clamped > format.GetMaxValue())
        clamped = format.GetMaxValue();
    values.prepRampRate = clamped;
    const DQDRampRate before(unclamped), after(clamped);
    if (before.GetFieldText().Text() == after.GetFieldText().Text())
        return false;
    if (note)
        *note = CStr(wformat(CStr(TextRampRateClamped)) % FormatValueAndUnit(before) % FormatValueAndUnit(after));
    return true;
}

// Prepares a sample and conditions for each idle port, lets the operator choose in the start
// dialog, then sends all chosen ports to the accessory in one record.
void CQuellonSystem::StartDegas()
{
    if (!m_comm)
        return;
    // The window the user was in, given the front back when the start is
    // cancelled: the workspace would otherwise pick a window of its own
    // (the unit's instrument window, maximised when the front one was).
    auto* main = dynamic_cast<plat::MainFrame*>(CLogger::MainWindow());
    plat::MdiChild* before = main ? main->ActiveChild() : nullptr;
    if (m_status)
        m_status->Activate();
    // Samples not chosen are still owned here and are deleted on return. The dialog only borrows
    // the pointers.
    std::unique_ptr<CQuellonSample> fresh[2];
    std::shared_ptr<CDegasCond> conditions[2];
    for (int port = 1; port <= 2; ++port)
        if (m_comm->GetPortState(static_cast<uint8_t>(port)) == 0 && !m_samples.Get(port)) {
            // A port is idle only if the accessory reports state 0 and no sample is stored for it.
            // For other ports both pointers stay null, which the dialog takes as busy.
            fresh[port - 1].reset(NewSample());
            conditions[port - 1] = MakeStationDegasConditions(GetHub() ? GetHub() : CFileManager::GetApp(),
                                                              GetDegasFile(port), kQuellonDegasMode);
        }
    auto dialog = std::make_unique<CQuellonStart>(CLogger::MainWindow(), conditions[0].get(), conditions[1].get(),
                                                  fresh[0].get(), fresh[1].get(),
                                                  m_config ? m_config->GetUnitNumber() : 0, GetUnitName());
    const bool confirmed = dialog->RunModal();
    if (confirmed && !dialog->IsCancelled()) {
        uint8_t ports[CCommQuellonBase::kDegasEntries] = {};
        SDegasValues values[CCommQuellonBase::kDegasEntries];
        uint8_t count = 0;
        bool noted = false;
        for (int port = 1; port <= 2; ++port) {
            if (!dialog->IsChosen(port) || !fresh[port - 1])
                continue;
            // Ownership passes to the sample array here, so the sample outlives this method and
            // stays until the degas is over.
            CQuellonSample* sample = fresh[port - 1].release();
            m_samples.Put(port, sample);
            sample->ApplyConditions(conditions[port - 1].get());
            sample->AddLogEntry(CStr(wformat(CStr(TextStarted)) % GetUnitName() % port));
            SetPortText(port, CompactPath(sample));
            SDegasValues entry = conditions[port - 1] ? ReadValues(*conditions[port - 1]) : SDegasValues();
            CStr note;
            // The clamp must stand first in the condition: it changes the entry, and placed after
            // the test of noted it would be skipped for port 2 once port 1 had been reported. The
            // operator sees one note at most.
            if (ClampPrepRampRate(entry, &note) && !noted) {
                CUserMessage().Note(note, 1);
                noted = true;
            }
            // Entries are packed from the front whatever the port: if only port 2 is chosen,
            // ports[0] is 2 and count is 1.
            ports[count] = static_cast<uint8_t>(port);
            values[count] = entry;
            ++count;
        }
        if (count > 0) {
            uint8_t record[CCommQuellonBase::kDegasRecordSize] = {};
            CCommQuellon::BuildDegasRecord(record, ports, values, count);
            m_comm->StartDegas(record);
            SetAccessoryBusy(true);
            // One registration for each started port, as each port releases its own when it
            // finishes.
            for (uint8_t i = 0; i < count; ++i)
                AcquireRestartRegistration();
        }
        // Saved after the start, so that a program restarted during the degas finds its samples
        // again.
        WriteState();
    }
    const bool started = confirmed && !dialog->IsCancelled();
    // The dialog is destroyed before a window is brought to the front, and while the samples and
    // conditions it refers to still exist.
    dialog.reset();
    // After a start the status window shows the degas; else the window
    // active before is in front again, as it was.
    if (started && m_status) {
        m_status->Activate();
    } else if (before && main) {
        // The window may have been closed while the dialog was open, so its pointer is only
        // compared with the open windows and is not used unless it is found among them.
        const std::vector<plat::MdiChild*> open = main->ChildrenInZOrder();
        if (std::find(open.begin(), open.end(), before) != open.end())
            before->Activate();
    }
}
