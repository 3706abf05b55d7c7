/*
 * Connects one unit's menu, calibration files and information file to its configuration. A system
 * takes a place on the start-up object, gets its configuration through SetConfiguration and only
 * then can register menu handlers, because command ids are computed from the configuration's base.
 * Menu commands arrive in OnMenuCommand, which turns the id back into an offset and either runs a
 * method here or passes it to the service runner. The file chooser, the asker, the service runner
 * and the lost-unit flag are shared by all systems.
 */
#include "instrument/CInstrumentSystemBase.h"

#include <chrono>
#include <cstdio>
#include <fstream>

#include "services/CAccountInfo.h"
#include "services/IApp.h"
#include "services/CDefaults.h"
#include "instrument/CInstLogFile.h"
#include "services/CInstLog.h"
#include "services/IMainFrame.h"
#include "services/COptionKeyNotify.h"
#include "instrument/CProblemDiagnosticData.h"
#include "forms/CEventServer.h"
#include "foundation/CTimeStamp.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "instrument/CInitStartupType.h"
#include "instrument/CInstConfigBase.h"
#include "instrument/wizard/CWizzardState.h"
#include "instrument/CInstrumentComBase.h"
#include "instrument/CInstrumentControllerBase.h"
#include "platform/mdibar/MdiBar.h"

namespace instrument_system_base {

// Empty until SetCalibrationFileChooser is called. Callers test it first, because calling an empty
// std::function throws.
CInstrumentSystemBase::CalibrationFileChooser& FileChooser()
{
    static CInstrumentSystemBase::CalibrationFileChooser chooser;
    return chooser;
}

CInstrumentSystemBase::Asker& CalibrationAsker()
{
    static CInstrumentSystemBase::Asker asker;
    return asker;
}

CInstrumentSystemBase::ServiceCommandRunner& ServiceRunner()
{
    static CInstrumentSystemBase::ServiceCommandRunner runner;
    return runner;
}

// Global and not a member, because UnitLost clears it after the system that set it has been
// deleted.
bool g_unitLostRunning = false;

// The steady clock does not jump when the system time is changed. Its values have no calendar
// meaning; only differences between them are useful.
int64_t TickNowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// With user accounts switched off everybody counts as having full rights, and the user is not
// looked up at all.
bool FullRights() { return COptionKeyNotify::IsOptionSet(COptionKeyNotify::SwitchUserAccounts) == 0 || IsFullRightsUser(); }

bool InServiceMode()
{
    CDefaults* d = CDefaults::Get();
    return d && d->IsServiceMode();
}

// Ends the line with CR LF; an empty line adds just those two characters.
void AppendLine(std::u16string& text, const std::u16string& line) { text += line + u"\r\n"; }

} // namespace instrument_system_base

using namespace instrument_system_base;

CInstrumentSystemBase::CInstrumentSystemBase(CInstrumentComBase* startup) : m_startup(startup)
{
    // m_registered remembers whether a place was really taken, so that the destructor leaves, and
    // perhaps deletes, only a start-up object it had entered.
    if (m_startup)
        m_registered = m_startup->EnterSystem(this);
    // Read once for the life of the system, while FullRights asks for the option on each call.
    m_userAccounts = COptionKeyNotify::IsOptionSet(COptionKeyNotify::SwitchUserAccounts) ? 1 : 0;
    m_scheduleTimer.SetHandler(this);
    m_createdTick = TickNowMs();
}

// The order matters: first the timer and the menu handlers, which could still call into this
// object, then the controllers, then the kind's entry, and last the link to the unit.
CInstrumentSystemBase::~CInstrumentSystemBase()
{
    m_scheduleTimer.Stop();
    if (m_inMenu && m_menu) {
        m_menu->RemoveHandler(this, &CInstrumentSystemBase::OnMenuCommand, EventMenuCommand, 0);
        m_menu->RemoveHandler(this, &CInstrumentSystemBase::OnMenuUpdate, EventMenuInit, 0);
    }
    m_inMenu = false;
    // The controllers (and their windows) before the unit's link goes.
    m_controllers.clear();
    if (m_configuration)
        ForgetUnitKind(m_configuration.get());
    if (m_startup && m_registered) {
        // The member is cleared before leaving, so nothing reached from LeaveSystem finds the old
        // pointer here. LeaveSystem returns true for the system that left last, and that one
        // deletes the start-up object.
        CInstrumentComBase* startup = m_startup;
        m_startup = nullptr;
        if (startup->LeaveSystem(this))
            delete startup;
    }
    delete m_problemDiagnostics;
    m_problemDiagnostics = nullptr;
    m_instLog.reset();
}

void CInstrumentSystemBase::SetConfiguration(std::shared_ptr<CInstConfigBase> configuration, int kindIndex)
{
    m_configuration = std::move(configuration);
    // A null configuration is stored, but no log is made and nothing is filed under a kind.
    if (!m_configuration)
        return;
    m_instLog = CreateInstLog(m_configuration);
    RegisterUnitKind(m_configuration.get(), kindIndex);
}

CStr CInstrumentSystemBase::GetUnitDisplayName() const
{
    return m_configuration ? m_configuration->GetDisplayName() : CStr();
}

void CInstrumentSystemBase::AddController(CInstrumentControllerBase* controller)
{
    // The list takes ownership, so a controller passed here must not be deleted by the caller or
    // added twice.
    if (controller)
        m_controllers.emplace_back(controller);
}

CInstrumentControllerBase* CInstrumentSystemBase::GetController(size_t index) const
{
    return index < m_controllers.size() ? m_controllers[index].get() : nullptr;
}

int32_t CInstrumentSystemBase::CommandId(int32_t offset) const
{
    // With a command base of 3000, offset 90 gives command 3090.
    return m_configuration ? m_configuration->GetMenuCommandBase() + offset : 0;
}

zMenu* CInstrumentSystemBase::Menu()
{
    // The menu is remembered so that handlers are later removed from the same one they were
    // registered on. A null result is not kept as final: the next call asks again.
    if (!m_menu)
        m_menu = CInstrumentControllerBase::UnitMenu();
    return m_menu;
}

// ---- the unit's menu ------------------------------------------------------------

void CInstrumentSystemBase::AddToMenu(uint16_t unitNumber, int position, int menuResource)
{
    const CStr caption(wformat(CStr(TextUnitMenuCaption)) % unitNumber);
    if (IMainFrame* main = IMainFrame::Get())
        plat::mdibar::InsertResourcePopup(*main, position, menuResource, caption.Text());
    zMenu* menu = Menu();
    // The m_inMenu test keeps the handlers from being registered twice, which would run each
    // command twice.
    if (!menu || !m_configuration || m_inMenu)
        return;
    m_inMenu = true;
    const auto c = static_cast<uint32_t>(CommandId(0));
    // The menu-state handler is shared with the service commands. If those were registered first,
    // it is already subscribed.
    if (!m_serviceCommands)
        menu->SubscribeMenuInit(this, &CInstrumentSystemBase::OnMenuUpdate);
    menu->SubscribeMenuCommand(this, &CInstrumentSystemBase::OnMenuCommand, c);
    // One subscription covers the range from offset 90 to 91, so both calibration commands come
    // through it.
    menu->SubscribeMenuCommand(this, &CInstrumentSystemBase::OnMenuCommand, c + LoadCalibrationOffset,
                               c + SaveCalibrationOffset);
}

void CInstrumentSystemBase::RemoveFromMenu(int position)
{
    // Uses m_menu directly and not Menu(), since without a remembered menu there is nothing to
    // unregister.
    if (m_menu && (m_inMenu || m_serviceCommands)) {
        // Every command handler of this system goes (service commands too).
        m_menu->RemoveHandler(this, &CInstrumentSystemBase::OnMenuCommand, EventMenuCommand, 0);
        m_menu->RemoveHandler(this, &CInstrumentSystemBase::OnMenuUpdate, EventMenuInit, 0);
    }
    // With both flags cleared, AddToMenu and RegisterServiceCommands can register again.
    m_serviceCommands = 0;
    m_inMenu = false;
    if (IMainFrame* main = IMainFrame::Get())
        plat::mdibar::RemoveBarItem(*main, position);
}

void CInstrumentSystemBase::RegisterServiceCommands()
{
    if (m_serviceCommands || !m_configuration)
        return;
    zMenu* menu = Menu();
    if (!menu)
        return;
    // Set only after a menu was found, so a call that came too early can be repeated.
    m_serviceCommands = 1;
    const auto c = static_cast<uint32_t>(CommandId(0));
    for (int32_t offset : {ScriptSamplesOffset, PrintReportsOffset, ShowReportsOffset, ListSamplesOffset,
                           OpenSavedReportsOffset, EditScheduleOffset, EditProblemDiagnosticOffset})
        menu->SubscribeMenuCommand(this, &CInstrumentSystemBase::OnMenuCommand, c + static_cast<uint32_t>(offset));
    // Counterpart of the test in AddToMenu: whichever registration comes first subscribes the
    // menu-state handler.
    if (!m_inMenu)
        menu->SubscribeMenuInit(this, &CInstrumentSystemBase::OnMenuUpdate);
}

int CInstrumentSystemBase::OnMenuCommand(zEvent* event)
{
    // Reverses CommandId: with a base of 3000, id 3091 gives offset 91, the calibration save.
    const int32_t offset = static_cast<int32_t>(event->id) - CommandId(0);
    switch (offset) {
    case ToggleManualOffset: ToggleManualControl(); return 1;
    case LoadCalibrationOffset: LoadCalibrationCommand(); return 1;
    case SaveCalibrationOffset: SaveCalibrationCommand(); return 1;
    case EditProblemDiagnosticOffset: EditProblemDiagnosticSettings(); return 1;
    case OpenSavedReportsOffset: OpenSavedReports(); return 1;
    default: break;
    }
    // Offsets without a case above, such as 6 or 20, go to the service runner with family 0.
    // Without a runner the command has no effect.
    if (ServiceRunner())
        ServiceRunner()(this, offset, 0);
    return 1;
}

int CInstrumentSystemBase::OnMenuUpdate(zEvent*)
{
    UpdateMenu();
    return 0;
}

void CInstrumentSystemBase::UpdateMenu()
{
    IMainFrame* main = IMainFrame::Get();
    if (!main || !m_configuration)
        return;
    const int c = CommandId(0);
    const bool busy = m_configuration->IsBusy() != 0;
    // With user accounts on, manual control cannot be switched while the unit is busy; the item is
    // then greyed and shown unchecked whatever the real state. Without user accounts it stays
    // available.
    if (m_userAccounts && busy) {
        main->EnableMenuItem(c, false);
        main->CheckMenuItem(c, false);
    } else {
        main->EnableMenuItem(c, true);
        main->CheckMenuItem(c, m_configuration->GetManualControl() != 0);
    }
    // Loading or saving calibration data needs an idle unit as well as full rights.
    const bool calibration = !busy && FullRights();
    main->EnableMenuItem(c + LoadCalibrationOffset, calibration);
    main->EnableMenuItem(c + SaveCalibrationOffset, calibration);
    if (m_serviceCommands) {
        const bool service = InServiceMode() && FullRights();
        // Only four of the seven service commands depend on service mode here; saved reports,
        // schedule and diagnostic settings keep the state they have.
        for (int32_t offset : {ScriptSamplesOffset, PrintReportsOffset, ShowReportsOffset, ListSamplesOffset})
            main->EnableMenuItem(c + offset, service);
    }
}

void CInstrumentSystemBase::ToggleManualControl()
{
    if (!m_configuration)
        return;
    // The old state is read before it is changed, because it also decides about the window below.
    const bool wasOff = m_configuration->GetManualControl() == 0;
    m_configuration->SetManualControl(wasOff ? 1 : 0);
    // Switching manual control on also posts the instrument window's command (base + 1), as if it
    // had been chosen from the menu. Switching it off leaves the windows alone.
    if (wasOff)
        if (IMainFrame* main = IMainFrame::Get())
            main->PostCommand(CommandId(InstrumentWindowOffset));
}

// ---- calibration files and the unit-information file -----------------------------

bool CInstrumentSystemBase::LoadCalibration(const CFileSpec&) { return false; }
// The false result matters: LoadCalibrationCommand stops when the calibration in use could not be
// saved. A model that overrides only LoadCalibration therefore gets its load called just for the
// LAST file.
bool CInstrumentSystemBase::SaveCalibration(const CFileSpec&) { return false; }
void CInstrumentSystemBase::WriteUnitInformation(std::u16string&) {}

void CInstrumentSystemBase::OpenSavedReports()
{
    if (ServiceRunner())
        ServiceRunner()(this, OpenSavedReportsOffset, 0);
}

// Runs in the order choose, confirm, keep the calibration in use, load. Leaving at any step before
// the load keeps the present calibration in place.
void CInstrumentSystemBase::LoadCalibrationCommand()
{
    if (!m_configuration)
        return;
    CFileSpec proposed;
    proposed.SetFolder(m_configuration->GetFile(CInstConfigBase::FileHardware).GetFolderPath());
    // The proposed name * with the extension CAL covers all calibration files in the folder of the
    // hardware file.
    proposed.SetName(CStr(u"*"));
    proposed.SetExtension(CStr(u"CAL"));
    CFileSpec chosen;
    // A missing chooser is treated like a cancelled dialog.
    if (!FileChooser() || !FileChooser()(false, CStr(TextCalibrationFileTitle), proposed, chosen))
        return;
    const CStr question(TextKeepCalibration);
    // An asker that was set replaces the message box and answers true for yes; from AskYesNo the
    // value 0 counts as yes.
    const bool keep = CalibrationAsker() ? CalibrationAsker()(question) : CUserMessage().AskYesNo(question) == 0;
    if (!keep)
        return;
    // For serial A12 this file becomes A12LAST.CAL in the folder of the hardware file.
    CFileSpec last;
    last.SetFolder(m_configuration->GetFile(CInstConfigBase::FileHardware).GetFolderPath());
    // A calibration file like any other, which this dialog lists.
    last.SetName(CStr(m_configuration->GetSerial(), u"LAST"));
    last.SetExtension(CStr(u"CAL"));
    // The calibration in use is kept in the LAST file before another one
    // replaces it; when that fails (and was reported), nothing is replaced.
    const bool keptFirst = last.GetFullPath().Text() != chosen.GetFullPath().Text();
    // When the chosen file is the LAST file itself, saving is skipped, since it would overwrite
    // the very data about to be loaded.
    if (keptFirst && !SaveCalibration(last))
        return;
    if (keptFirst)
        m_keptCalibration = last;
    LoadCalibration(chosen);
    // KeptCalibration is filled only while LoadCalibration runs, so the path must be read from
    // inside that call.
    m_keptCalibration = CFileSpec();
}

void CInstrumentSystemBase::SaveCalibrationCommand()
{
    if (!m_configuration)
        return;
    CFileSpec proposed;
    proposed.SetFolder(m_configuration->GetFile(CInstConfigBase::FileHardware).GetFolderPath());
    // The name has no extension yet; serial A12 gives A12- followed by today's date.
    proposed.SetName(CStr(CStr(m_configuration->GetSerial(), u"-"), FormatDateText()));
    proposed.SetExtension(CStr(u"CAL"));
    CFileSpec chosen;
    if (!FileChooser() || !FileChooser()(true, CStr(TextCalibrationFileTitle), proposed, chosen))
        return;
    SaveCalibration(chosen);
    WriteUnitInformationFile();
}

bool CInstrumentSystemBase::WriteUnitInformationFile()
{
    if (!m_configuration)
        return false;
    // The whole text is collected in memory first, so the file is opened only when its content is
    // complete.
    std::u16string text;
    AppendLine(text, CStr(TextInfoHeading).Text());
    IApp* app = IApp::Get();
    // Without an application object a fixed program name is written.
    AppendLine(text, CStr(TextInfoProgram).Text() + (app ? app->GetTitle().Text() : std::u16string(u"Palisor")));
    AppendLine(text, CStr(TextInfoSerial).Text() + m_configuration->GetSerial().Text());
    CTimeStamp now;
    AppendLine(text, CStr(TextInfoDate).Text() + now.FormatLocale().Text());
    AppendLine(text, u"");
    AppendLine(text, std::u16string(80, u'-'));
    // The model's lines follow the dashed rule. They are appended to the same string, so the model
    // has to add its own line ends.
    WriteUnitInformation(text);

    // The file is UTF-16 with the low byte first, announced by the mark FF FE. The letter A
    // (0x0041) becomes the bytes 41 00. Splitting by hand gives the same file whatever the
    // machine's byte order.
    std::string bytes("\xFF\xFE", 2);
    for (char16_t ch : text) {
        bytes.push_back(static_cast<char>(ch & 0xFF));
        bytes.push_back(static_cast<char>(ch >> 8));
    }
    const CFileSpec file = m_configuration->GetInfoFile();
    // Binary mode keeps the byte pairs from being changed by line-end translation; an existing
    // file is replaced.
    std::ofstream out(file.GetFullPath().ToUtf8(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closed before the test, because buffered data may fail to reach the disk only now. A failed
    // open or write also leaves the stream in error, so one test covers all three.
    out.close();
    if (!out) {
        CUserMessage().Error(CStr(wformat(CStr(TextInfoFileFailed)) % file.GetFullPath()));
        return false;
    }
    return true;
}

void CInstrumentSystemBase::EditProblemDiagnosticSettings()
{
    // The settings and their dialog come with the problem-diagnostic package.
    if (ServiceRunner())
        ServiceRunner()(this, EditProblemDiagnosticOffset, 0);
}

// ---- a lost unit ------------------------------------------------------------------

void CInstrumentSystemBase::UnitLost(bool closeWhenNoneLeft, bool report)
{
    if (g_unitLostRunning)
        return;
    g_unitLostRunning = true;
    // Reporting has to come before the removal: the display name and the log belong to this
    // system, which the removal deletes.
    if (report) {
        const CStr text(wformat(CStr(1989)) % GetUnitDisplayName());
        CUserMessage().Warning(text);
        if (m_instLog)
            m_instLog->WriteEntry(CTimeStamp(), text);
    }
    CInitStartupType* kind = FindUnitKind(m_configuration.get());
    kind->RemoveUnit(this, closeWhenNoneLeft); // this object is gone from here on
    g_unitLostRunning = false;
}

// ---- names and hooks --------------------------------------------------------------

CStr CInstrumentSystemBase::FormatDateText(const std::tm& date)
{
    char text[32];
    // std::tm counts years from 1900 and months from 0, so tm_year 99 and tm_mon 0 print as 1999
    // and 01.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.tm_year + 1900, date.tm_mon + 1, date.tm_mday);
    return CStr(text);
}

CStr CInstrumentSystemBase::FormatDateText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's own structure, not a shared static one, so another thread's
    // call cannot change the result.
    localtime_r(&now, &local);
    return FormatDateText(local);
}

CStr CInstrumentSystemBase::ProposedCalibrationFileName(const CStr& serial, const std::tm& date)
{
    // Joins in one string what SaveCalibrationCommand sets separately as name and extension.
    return CStr(CStr(CStr(serial, u"-"), FormatDateText(date)), u".CAL");
}

void CInstrumentSystemBase::SetCalibrationFileChooser(CalibrationFileChooser chooser)
{
    // Setting an empty function brings back the state without a dialog, in which both calibration
    // commands end without choosing a file.
    FileChooser() = std::move(chooser);
}
// An empty asker brings the message box back.
void CInstrumentSystemBase::SetAskerForTesting(Asker asker) { CalibrationAsker() = std::move(asker); }
void CInstrumentSystemBase::SetServiceCommandRunner(ServiceCommandRunner runner) { ServiceRunner() = std::move(runner); }
bool CInstrumentSystemBase::HasServiceCommandRunner() { return bool(ServiceRunner()); }
