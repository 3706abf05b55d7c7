#include "services/RestartRegistration.h"

#include <algorithm>
#include <array>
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

// The holders of each kind but the first (the others).
constexpr int kNamedHolders = 3;
std::array<int, kNamedHolders>& NamedHolders()
{
    static std::array<int, kNamedHolders> counts{};
    return counts;
}

int* NamedCount(RestartHolder holder)
{
    const int i = int(holder) - 1;
    return i >= 0 && i < kNamedHolders ? &NamedHolders()[size_t(i)] : nullptr;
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

void AcquireRestartRegistration(RestartHolder holder)
{
    if (Count() == 0)
        RegisterRestartAfterReboot();
    ++Count();
    if (int* named = NamedCount(holder))
        ++*named;
}

void ReleaseRestartRegistration(RestartHolder holder)
{
    if (Count() <= 0)
        return;
    if (int* named = NamedCount(holder); named && *named > 0)
        --*named;
    if (--Count() == 0) {
        NamedHolders().fill(0);
        UnregisterRestartAfterReboot();
    }
}

bool IsRestartRegistered() { return Count() != 0; }

int RestartHolders(RestartHolder holder)
{
    const int total = Counter() ? *Counter() : 0;
    if (const int* named = NamedCount(holder))
        return std::min(*named, total);
    int others = total;
    for (int count : NamedHolders())
        others -= count;
    return std::max(others, 0);
}

void ReleaseRestartCounter()
{
    Counter().reset();
    NamedHolders().fill(0);
    // The program ends: a restart entry it wrote goes with it.
    if (g_writtenEntry[0])
        UnregisterRestartAfterReboot();
}

void RemoveRestartEntryAtStart() { plat::RemoveAutostartEntry(RestartEntryName()); }
