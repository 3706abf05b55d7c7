#include "platform/os/Shell.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QTimer>

#include "platform/os/Files.h"

extern char** environ;

namespace plat {

namespace {
std::string& Opener()
{
    static std::string opener;
    return opener;
}

// The result of an opener that ended with the given wait status.
int ResultOfStatus(int status)
{
    if (!WIFEXITED(status))
        return ShellAccessDenied;
    switch (WEXITSTATUS(status)) {
    case 0: return ShellStarted;
    case 2: return ShellFileNotFound;
    default: return ShellNoAssociation; // 3: no tool for it; 127: the shell found no opener
    }
}

// Openers that outlived their wait, with what to do when one of them fails.
struct Pending {
    pid_t pid;
    std::function<void(int)> onLateFailure;
};
std::vector<Pending>& Running()
{
    static std::vector<Pending> running;
    return running;
}

// Reaps the openers that have ended; a failure is told to its caller.
void ReapFinished()
{
    std::vector<std::pair<std::function<void(int)>, int>> failed;
    auto& list = Running();
    for (auto it = list.begin(); it != list.end();) {
        int status = 0;
        const pid_t done = waitpid(it->pid, &status, WNOHANG);
        if (done == 0) {
            ++it;
            continue;
        }
        const int result = done < 0 ? ShellStarted : ResultOfStatus(status);
        if (result <= 32 && it->onLateFailure)
            failed.emplace_back(std::move(it->onLateFailure), result);
        it = list.erase(it);
    }
    for (auto& [tell, result] : failed)
        tell(result);
}

// While openers run on, the event loop looks after them every 200 ms.
void WatchRunning()
{
    static bool watching = false;
    if (watching || !QCoreApplication::instance())
        return;
    watching = true;
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(200);
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        ReapFinished();
        if (Running().empty()) {
            watching = false;
            timer->deleteLater();
            timer->stop();
        }
    });
    timer->start();
}

bool HasScheme(const std::string& target)
{
    auto colon = target.find("://");
    return colon != std::string::npos && colon > 1 && target.find('/') > colon;
}
} // namespace

void SetShellOpenerForTesting(const std::string& program) { Opener() = program; }

int ShellOpen(const std::string& target, std::function<void(int result)> onLateFailure)
{
    ReapFinished();
    if (target.empty())
        return ShellFileNotFound;
    if (!HasScheme(target) && !FileExists(target))
        return ShellFileNotFound;
    const std::string program = Opener().empty() ? std::string("xdg-open") : Opener();
    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(target.c_str()), nullptr};
    // The opener's complaints are no output of this program: the result says
    // what went wrong.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return rc == ENOENT ? ShellNoAssociation : ShellAccessDenied;
    // The opener answers quickly: 0 started, 2 file not found, 3 no tool for it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ShellOpenWaitMs);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return ResultOfStatus(status);
        if (done < 0)
            return ShellAccessDenied;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Running().push_back({pid, std::move(onLateFailure)});
    WatchRunning();
    return ShellStarted;
}

int ShellOpensRunning()
{
    ReapFinished();
    return static_cast<int>(Running().size());
}

} // namespace plat
