#include "app/CDefaults.h"
#include "app/CBaseApp.h"
#include "app/COptionKeyNotify.h"
#include "foundation/CBaseUnits.h"
#include "foundation/CLogger.h"
#include "foundation/CUserMessage.h"
#include "forms/CEventServer.h"
#include "platform/window/Window.h"

#include <ctime>

namespace {
constexpr int kTextProfileMissing = 1563;
std::unique_ptr<CDefaults>& Instance()
{
    static std::unique_ptr<CDefaults> instance;
    return instance;
}
} // namespace

CDefaults::CDefaults(const CFileSpec& programFile)
    : m_programFolder(programFile.GetFolderPath()), m_programFile(programFile), m_profileSpec(programFile)
{
    m_profileSpec.SetExtension(CStr(u"INI"));
    if (!m_profileSpec.FileExists()) {
        CUserMessage().ErrorById(kTextProfileMissing);
        return;
    }
    GetBaseUnits().ReadFromProfile(m_profileSpec);
    m_profile = std::make_unique<CIniFile>(m_profileSpec);
    m_valid = 1;
}

void CDefaults::BindCommands(zMenu& menu)
{
    m_menu = &menu;
    for (uint32_t id : {1031u, 1032u, 1097u})
        menu.SubscribeMenuCommand(this, &CDefaults::OnCommand, id);
    menu.SubscribeMenuInit(this, &CDefaults::OnMenuInit);
}

int CDefaults::OnCommand(zEvent* event)
{
    if (event->id == 1097) {
        ToggleServiceMode();
        return 1;
    }
    return 0; // the program-options dialogs come with the defaults' editors
}

int CDefaults::OnMenuInit(zEvent*)
{
    if (m_menu && m_menu->Menu().IsValid())
        if (plat::Window* main = CLogger::MainWindow())
            if (auto* frame = dynamic_cast<plat::MainFrame*>(main))
                frame->CheckMenuItem(1097, m_serviceMode != 0);
    return 0;
}

void CDefaults::SaveSettings()
{
    if (!m_valid)
        return;
    GetBaseUnits().WriteToProfile(m_profileSpec);
}

CStr CDefaults::GetFilePatternForType(uint16_t typeId)
{
    switch (typeId) {
    case 300: case 501: case 551: case 625: case 700: case 706: case 901: case 1300: case 1401: case 1451:
        return CStr(u"*.SMP");
    case 502: return CStr(u"*.ANC");
    case 503: return CStr(u"*.RPO");
    case 320: return CStr(u"*.ADP");
    case 338: case 341: case 635: case 900: return CStr(u"*.MTH");
    default: return CStr(u"*.MTP");
    }
}

CFileSpec CDefaults::GetDefaultSamplePath() const
{
    CFileSpec fileSpec(m_programFile);
    fileSpec.SetExtension(CStr(u"SMP"));
    return fileSpec;
}

void CDefaults::ToggleServiceMode()
{
    plat::Window* main = CLogger::MainWindow();
    if (m_serviceMode) {
        m_serviceMode = 0;
        COptionKeyNotify::ClearOption(COptionKeyNotify::SwitchServiceMode);
        if (main)
            main->KillTimer(ServiceTimerId);
        return;
    }
    int allowed = 0;
    if (m_profile)
        m_profile->GetInt(CStr(u"private"), CStr(u"StartServiceMode"), allowed, 0);
    // The service password check accepts at once with switch 4 or 5; the
    // password dialog comes with the service-mode password service.
    if (!allowed && !COptionKeyNotify::IsOptionSet(4) && !COptionKeyNotify::IsOptionSet(5))
        return;
    if (main)
        main->SetTimer(ServiceTimerId, ServiceTimerMs);
    COptionKeyNotify::SetOption(COptionKeyNotify::SwitchServiceMode);
    m_serviceStart = int64_t(std::time(nullptr));
    m_serviceMode = 1;
}

void CDefaults::OnServiceTimer()
{
    if (m_serviceMode && int64_t(std::time(nullptr)) - m_serviceStart < ServiceModeSeconds)
        return;
    m_serviceMode = 0;
    COptionKeyNotify::ClearOption(COptionKeyNotify::SwitchServiceMode);
    if (plat::Window* main = CLogger::MainWindow())
        main->KillTimer(ServiceTimerId);
}

CDefaults::~CDefaults()
{
    if (m_menu && m_menu == GetAppMenu()) {
        m_menu->RemoveHandler(this, &CDefaults::OnCommand, EventMenuCommand, 0);
        m_menu->RemoveHandler(this, &CDefaults::OnMenuInit, EventMenuInit, 0);
    }
}

CDefaults* CDefaults::Get() { return Instance().get(); }

CDefaults* CDefaults::Create(const CFileSpec& programFile)
{
    Instance() = std::make_unique<CDefaults>(programFile);
    return Instance().get();
}

void CDefaults::Destroy() { Instance().reset(); }
