#include "app/CBaseApp.h"
#include "app/ProgramServices.h"
#include "app/ServicesRegistrations.h"

#include "files/filedialog/DocumentLibraries.h"
#include "files/filedialog/ProgramFileDialogs.h"

#include "services/CAccountInfo.h"
#include "app/CCrashHandler.h"
#include "app/CGraphAxisOptions.h"
#include "numeric/DFTModelChoice.h"
#include "reportdescriptions/ReportDescriptions.h"
#include "app/CDefaultsCommands.h"
#include "app/CExportOptions.h"
#include "services/CDefaults.h"
#include "app/CMainFrameBase.h"
#include "services/COptionKeyNotify.h"
#include "app/CPictureExDlg.h"
#include "services/IdleTaskQueue.h"
#include "files/CFileSubsystem.h"
#include "forms/CEventServer.h"
#include "foundation/CDebugShowState.h"
#include "foundation/CFileVersionInfo.h"
#include "foundation/CLogger.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "platform/app/Application.h"
#include "platform/crash/CrashHandler.h"
#include "platform/os/Process.h"
#include "platform/placement/WindowPlacement.h"
#include "platform/window/MessageBox.h"

#include <cstdio>

namespace {
CBaseApp* g_app = nullptr;

constexpr int kTextAlreadyRunning = 1000;
constexpr int kTextHelpFile = 1020;
constexpr int kTextDefaultsInvalid = 1558;
constexpr int kTextFilesInvalid = 1559;
constexpr int kTextUnhandled = 3034;
constexpr int kTextCrashedWithReport = 3035;
constexpr int kTextCrashedWithoutReport = 3036;
constexpr int kTextDefaultRefused = 3353;
constexpr int kTextDefaultsNotMade = 3355;
constexpr int kDebugStateCommand = 1262;

std::string ProgramBaseName()
{
    std::string path = plat::ProgramPath();
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void Box(const std::u16string& text)
{
    plat::MessageBoxRequest box;
    box.text = text;
    box.caption = CStr::FromUtf8(plat::Application::Instance() ? plat::Application::Instance()->Name() : "").Text();
    box.buttons = plat::MsgButtons::Ok;
    box.icon = plat::MsgIcon::Exclamation;
    plat::ShowMessageBox(box);
}

void Box(int textId) { Box(CStr(textId).Text()); }
} // namespace

CBaseApp::CBaseApp()
{
    g_app = this;
    SetApp(this);
    // Made once and kept to the end of the process.
    static std::unique_ptr<CCrashHandler> handler;
    if (!handler) {
        handler = std::make_unique<CCrashHandler>();
        handler->InstallProcessHandlers();
        handler->InstallThreadHandlers();
    }
    m_crashHandler = handler.get();
    // The described types of the settings change records, registered when
    // the first record is described.
    NMeta::AddMetaTypeRegistrar(RegisterGraphAxisOptionsType);
    NMeta::AddMetaTypeRegistrar(RegisterDFTMetaTypes);
    NMeta::AddMetaTypeRegistrar(RegisterReportDescriptions);
}

CBaseApp::~CBaseApp()
{
    if (g_app == this)
        g_app = nullptr;
}

CBaseApp* CBaseApp::Get() { return g_app; }

IMainFrame* CBaseApp::GetMainWindow() const { return m_frame.get(); }

void CBaseApp::ResetPathsForTesting()
{
    SetPaths(CStr(), CStr());
}
bool CBaseApp::HoldsInstanceLock() const { return m_lock && m_lock->IsHeld(); }

std::string CBaseApp::InstanceLockName()
{
    return CStr(wformat(u"Global\\TorvaneCorporation%sApplicationRuning") % CStr::FromUtf8(ProgramBaseName())).ToUtf8();
}

CDefaults* CBaseApp::CreateDefaults() { return CDefaults::Create(CFileSpec(CStr::FromUtf8(plat::ProgramPath()))); }

void CBaseApp::ReleaseLock()
{
    if (m_lock)
        m_lock->Release();
    m_lock.reset();
}

bool CBaseApp::InitInstance()
{
    m_startEndedByRequest = false;
    // A request to end from outside (SIGTERM, SIGINT, SIGHUP) that came
    // while the start ran ends the start in order wherever it stands; the
    // boxes of the start have closed on it.
    const auto endRequested = [this] {
        const plat::Application* app = plat::Application::Instance();
        m_startEndedByRequest = app && app->EndRequested();
        return m_startEndedByRequest;
    };
    // What the program-wide services reach in app/.
    RegisterServicesImplementations();
    // 1-3. The registry root and the common controls have no counterpart here.
    if (UsesUserAccounts()) {
        COptionKeyNotify::SetOption(COptionKeyNotify::SwitchUserAccounts);
        if (!CAccountInfo::Get().Logon())
            return false;
        CAccountInfo::Get().CheckLoggedInUser();
    }
    // 4. The log (its window and posted messages are registered above).
    // A log that cannot be opened (a program folder without write access)
    // has been reported as such: the program carries on without it.
    if (!CUserMessage::IsLogging())
        CUserMessage::OpenLog();
    if (endRequested())
        return false;
    // 6-7. One running copy per program name.
    m_lock = std::make_unique<plat::InstanceLock>();
    if (m_lock->Acquire(InstanceLockName()) == plat::InstanceLock::Result::AlreadyRunning) {
        m_lock.reset();
        plat::Application* app = plat::Application::Instance();
        if (app && app->IsUnattended()) {
            std::fprintf(stderr, "%s\n", CStr(kTextAlreadyRunning).ToUtf8().c_str());
        } else {
            // A request to end (SIGTERM, SIGINT) closes the box and ends
            // this copy, as OK does.
            if (app)
                app->SetTerminationHandler(nullptr);
            Box(kTextAlreadyRunning);
        }
        return false;
    }
    // 9-10. Help and profile paths.
    const CStr folder = CStr::FromUtf8(plat::ProgramFolder());
    SetPaths(CStr(folder, CStr(kTextHelpFile)), CStr(folder, CStr::FromUtf8(ProgramBaseName() + ".INI")));
    // 11. The title from the version block.
    {
        CFileVersionInfo info;
        info.ReadModule(CFileVersionInfo::ProgramModule().Text().c_str());
        m_title = ProgramTitleFromVersion(info);
    }
    // 12. Defaults. The export destination chosen for this run of the
    // program (a file, the workbook) starts again at the screen; only the
    // profile carries a destination from one run to the next.
    CExportOptions::SetCurrentDestinationKind(0);
    CDefaults* defaults = CreateDefaults();
    if (endRequested())
        return false;
    if (!defaults || !defaults->IsValid()) {
        CDefaults::Destroy();
        Box(kTextDefaultsInvalid);
        return false;
    }
    // 13. Program settings.
    InitProgramSettings();
    // 14-17. Main frame and menu.
    m_frame.reset(CreateMainFrame());
    if (!m_frame)
        return false;
    CMainFrameBase* frame = m_frame.get();
    CLogger::SetMainWindowProvider([] { return g_app && g_app->m_frame && g_app->m_frame->IsCreated() ? static_cast<plat::Window*>(g_app->m_frame.get()) : nullptr; });
    if (!frame->LoadFrame(128, m_title.Text()))
        return false;
    frame->SetText(m_title.Text());
    m_menu = std::make_unique<zMenu>(frame->MenuBar());
    SetAppMenu(m_menu.get());
    frame->SetMenu(m_menu.get());
    // 18. The debug state display.
    SetDebugShowStateSubscriber([menu = m_menu.get()](int id, std::function<int()> handler) {
        static char owner;
        menu->Subscribe(EventMenuCommand, &owner, [handler](zEvent*) { return handler(); }, uint32_t(id));
    });
    CreateDebugShowState(kDebugStateCommand);
    // 19-21. The file subsystem.
    CFileSubsystem* files = CreateFileSubsystem();
    if (files) {
        CFileSubsystem::Set(files);
        files->InitDirectories();
        if (!BuildReportLists(*files))
            files->SetValid(0);
    }
    if (!files || !files->IsValid()) {
        CDefaults::Destroy();
        Box(kTextFilesInvalid);
        CFileSubsystem::Set(nullptr);
        delete files;
        return false;
    }
    // The program's file dialog behind every file and folder choice, and
    // the document libraries of its places.
    InstallProgramFileDialogs();
    InstallProgramServices();
    InstallFrameServices(*frame, *m_menu);
    // Every registration of the lower floors is set by now; one that is not
    // ends the start here, named, instead of a call that goes nowhere later.
    if (const std::vector<std::string> unset = UnsetRegistrations(); !unset.empty()) {
        std::string names;
        for (const std::string& name : unset)
            names += (names.empty() ? "" : ", ") + name;
        Box(CStr::FromUtf8("Palisor cannot start: not registered at start-up: " + names + ".").Text());
        return false;
    }
    RegisterDocumentLibraries({0, 1, 2, 3, 4, 5}, true);
    // 22-24. Menus, file types, commands.
    if (!frame->BuildMenus())
        return false;
    InitFileTypes(*frame);
    files->InitMenus(*m_menu);
    m_defaultsCommands = std::make_unique<CDefaultsCommands>(*defaults, *m_menu);
    // 25. Default documents.
    const bool made = files->LoadDefaults(*this);
    const int16_t status = files->GetFileManager().LastOpenStatus();
    // 26. Splash.
    if (files->IsSplashEnabled()) {
        CPictureExDlg splash(defaults->GetProgramFolder());
        splash.RunModal();
    }
    if (endRequested())
        return false;
    // 27. The instrument start, once the loop runs.
    ScheduleInstrumentStart();
    // 28. Placement.
    frame->Placement().Init(defaults->GetProfileSpec(), CStr(u"private"), CStr(u"MainWinPos"), 0);
    const bool placed = frame->Placement().IsValid() != 0;
    frame->Placement().Restore(*frame, true);
    // The frame the window system draws around the window, title bar first,
    // stays on the screen: at the first start all of it, in the size the
    // screen allows; a stored place keeps at least its title bar in reach.
    plat::KeepFrameOnScreen(*frame, placed ? plat::FrameFit::TitleBar : plat::FrameFit::Whole);
    frame->Update();
    // The last run ended by a crash: said once, with the report's place.
    if (const plat::crash::LastCrash last = plat::crash::TakeLastCrash(plat::ProgramFolder() + "Log/"); last.ended) {
        const CStr told = last.report.empty()
                              ? CStr(kTextCrashedWithoutReport)
                              : CStr(wformat(CStr(kTextCrashedWithReport)) % CStr::FromUtf8(last.report));
        CUserMessage().Log(told);
        plat::Application* app = plat::Application::Instance();
        if (app && app->IsUnattended())
            std::fprintf(stderr, "%s\n", told.ToUtf8().c_str());
        else
            Box(told.Text());
    }
    if (endRequested())
        return false;
    // 29-30.
    const CFileSpec path = defaults->GetDefaultSamplePath();
    if (status == 13) {
        CUserMessage().Error(CStr(wformat(CStr(kTextDefaultRefused)) % path.GetFullPath()));
        return false;
    }
    if (made)
        return true;
    CUserMessage().Error(CStr(wformat(CStr(kTextDefaultsNotMade)) % path.GetFullPath()));
    return false;
}

bool CBaseApp::OnIdle(long count)
{
    if (count < 2)
        return true;
    return RunIdleQueues() != 0;
}

int CBaseApp::Run()
{
    plat::Application* app = plat::Application::Instance();
    if (!app)
        return 1;
    app->SetIdleHandler([this](long count) { return OnIdle(count); });
    app->SetLastResortHandler([this](const std::string&) {
        ReleaseLock();
        Box(kTextUnhandled);
        return false; // the loop ends with a non-zero exit code
    });
    int code = app->Run();
    app->SetIdleHandler(nullptr);
    app->SetLastResortHandler(nullptr);
    return code;
}

int CBaseApp::ExitInstance()
{
    DestroyDebugShowState();
    RemoveProgramServices();
    RemoveProgramFileDialogs();
    CLogger::SetMainWindowProvider(nullptr);
    m_defaultsCommands.reset();
    // The main window, with any document window still in it, goes before
    // the file subsystem that holds their documents.
    m_frame.reset();
    if (CFileSubsystem* files = CFileSubsystem::Get()) {
        CFileSubsystem::Set(nullptr);
        delete files;
    }
    SetAppMenu(nullptr);
    m_menu.reset();
    CDefaults::Destroy();
    ReleaseLock();
    return 0;
}
