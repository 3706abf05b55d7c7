#include "app/RestartRegistration.h"

#include <memory>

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

void RegisterRestartAfterReboot() { plat::WriteAutostartEntry(RestartEntryName(), ProgramPathLimited()); }

void UnregisterRestartAfterReboot() { plat::RemoveAutostartEntry(RestartEntryName()); }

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

void ReleaseRestartCounter() { Counter().reset(); }

void RemoveRestartEntryAtStart() { plat::RemoveAutostartEntry(RestartEntryName()); }
