#include "platform/os/Shell.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/os/Files.h"

extern char** environ;

namespace plat {

namespace {
std::string& Opener()
{
    static std::string opener;
    return opener;
}

// Openers that outlived their wait; reaped whenever another starts.
std::vector<pid_t>& Running()
{
    static std::vector<pid_t> running;
    return running;
}

void ReapFinished()
{
    auto& list = Running();
    for (auto it = list.begin(); it != list.end();) {
        int status = 0;
        if (waitpid(*it, &status, WNOHANG) != 0)
            it = list.erase(it);
        else
            ++it;
    }
}

bool HasScheme(const std::string& target)
{
    auto colon = target.find("://");
    return colon != std::string::npos && colon > 1 && target.find('/') > colon;
}
} // namespace

void SetShellOpenerForTesting(const std::string& program) { Opener() = program; }

int ShellOpen(const std::string& target)
{
    ReapFinished();
    if (target.empty())
        return ShellFileNotFound;
    if (!HasScheme(target) && !FileExists(target))
        return ShellFileNotFound;
    const std::string program = Opener().empty() ? std::string("xdg-open") : Opener();
    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(target.c_str()), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0)
        return rc == ENOENT ? ShellNoAssociation : ShellAccessDenied;
    // The opener answers quickly: 0 started, 2 file not found, 3 no tool for it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ShellOpenWaitMs);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            if (!WIFEXITED(status))
                return ShellAccessDenied;
            switch (WEXITSTATUS(status)) {
            case 0: return ShellStarted;
            case 2: return ShellFileNotFound;
            case 127: return ShellNoAssociation; // the shell found no opener
            default: return ShellNoAssociation;
            }
        }
        if (done < 0)
            return ShellAccessDenied;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Running().push_back(pid);
    return ShellStarted;
}

} // namespace plat
