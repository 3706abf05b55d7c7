#include "services/RestartRegistration.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include <unistd.h>

#include "platform/crash/CrashHandler.h"
#include "platform/os/Autostart.h"
#include "platform/os/Process.h"

namespace {
std::unique_ptr<int>& Counter()
{
    static std::unique_ptr<int> counter;
    return counter;
}

int& Count()
{
    if (!Counter())
        Counter() = std::make_unique<int>(0);
    return *Counter();
}

std::string ProgramPathLimited()
{
    std::string path = plat::ProgramPath();
    if (path.size() > 1000)
        path.resize(1000);
    return path;
}
} // namespace

std::string RestartEntryName()
{
    std::string path = plat::ProgramPath();
    auto slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    auto dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.resize(dot);
    return name;
}

// The entry this process wrote ("" when none): it goes again on every way
// out, also an exit that skips the shut-down and a crash. A plain buffer, so
// that it outlives every destructor that runs at exit.
static char g_writtenEntry[4096] = {};

static void RemoveWrittenEntryAtExit()
{
    if (g_writtenEntry[0])
        ::unlink(g_writtenEntry);
}

void RegisterRestartAfterReboot()
{
    if (!plat::WriteAutostartEntry(RestartEntryName(), ProgramPathLimited()))
        return;
    static const bool atExit = std::atexit(&RemoveWrittenEntryAtExit) == 0;
    (void)atExit;
    const std::string path = plat::AutostartEntryPath(RestartEntryName());
    if (path.size() < sizeof g_writtenEntry)
        std::memcpy(g_writtenEntry, path.c_str(), path.size() + 1);
    plat::crash::SetFileToRemoveAtCrash(path);
}

void UnregisterRestartAfterReboot()
{
    plat::RemoveAutostartEntry(RestartEntryName());
    g_writtenEntry[0] = 0;
    plat::crash::SetFileToRemoveAtCrash("");
}

void AcquireRestartRegistration()
{
    if (Count() == 0)
        RegisterRestartAfterReboot();
    ++Count();
}

void ReleaseRestartRegistration()
{
    if (Count() <= 0)
        return;
    if (--Count() == 0)
        UnregisterRestartAfterReboot();
}

bool IsRestartRegistered() { return Count() != 0; }

void ReleaseRestartCounter()
{
    Counter().reset();
    // The program ends: a restart entry it wrote goes with it.
    if (g_writtenEntry[0])
        UnregisterRestartAfterReboot();
}

void RemoveRestartEntryAtStart() { plat::RemoveAutostartEntry(RestartEntryName()); }
