#include "app/CCrashHandler.h"

#include "foundation/CStr.h"
#include "platform/crash/CrashHandler.h"
#include "platform/os/Process.h"

int CCrashHandler::GetCrashDumpType() { return plat::crash::DumpTypeFromEnvironment(); }

void CCrashHandler::InstallProcessHandlers()
{
    plat::crash::Settings settings;
    settings.folder = plat::ProgramFolder() + "Log/";
    std::string log = plat::ProgramPath();
    const size_t slash = log.rfind('/');
    const size_t dot = log.rfind('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        log.resize(dot);
    settings.logFile = log + ".LOG";
    for (int i = 0; i < 5; ++i)
        settings.texts[i] = CStr(3030 + i).Text();
    settings.dumpType = GetCrashDumpType();
    plat::crash::Install(settings);
    m_process = true;
}

// Signal dispositions are the process's on this platform: the process
// installer has set them all.
void CCrashHandler::InstallThreadHandlers() { m_thread = plat::crash::IsInstalled(); }
