#include "platform/os/Process.h"
#include "platform/os/Files.h"
#include "platform/app/Application.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cctype>

namespace plat {

namespace {
std::string& OverriddenPath()
{
    static std::string path;
    return path;
}
std::string& TestProgramFolder()
{
    static std::string folder;
    return folder;
}
} // namespace

std::string ProgramPath()
{
    if (!OverriddenPath().empty())
        return OverriddenPath();
    std::string real = RealProgramPath();
    if (TestProgramFolder().empty())
        return real;
    const size_t slash = real.rfind('/');
    return TestProgramFolder() + real.substr(slash == std::string::npos ? 0 : slash + 1);
}

std::string RealProgramPath()
{
    char buf[PATH_MAX + 1];
    ssize_t n = readlink("/proc/self/exe", buf, PATH_MAX);
    if (n <= 0)
        return {};
    return std::string(buf, static_cast<size_t>(n));
}

std::string ProgramFolder()
{
    std::string p = ProgramPath();
    auto slash = p.rfind('/');
    return slash == std::string::npos ? std::string("./") : p.substr(0, slash + 1);
}

void SetProgramPathForTesting(const std::string& path) { OverriddenPath() = path; }

void SetTestProgramFolder(const std::string& folder)
{
    TestProgramFolder() = folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

InstanceLock::~InstanceLock() { Release(); }

bool InstanceLock::IsGlobalLockName(const std::string& name) { return name.rfind("Global\\", 0) == 0; }

std::string InstanceLock::LockPath(const std::string& name)
{
    std::string folder;
    std::string runtime;
    // A "Global\" name keeps out the copies of every user of the machine:
    // its file lies in the one folder all of them share, the machine's
    // temporary folder, never in the user's own $TMPDIR (a login module may
    // give each user a private one). $PALISOR_LOCK_DIR names another folder
    // (test runs keep their copies apart with it). Other names hold for the
    // user's own session.
    if (IsGlobalLockName(name)) {
        if (!GetEnv("PALISOR_LOCK_DIR", &folder) || folder.empty())
            folder = "/tmp";
    } else if (GetEnv("XDG_RUNTIME_DIR", &runtime) && !runtime.empty() && IsFolder(runtime))
        folder = runtime;
    else
        folder = TempFolder();
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    std::string safe;
    for (unsigned char c : name)
        safe += (std::isalnum(c) || c == '.' || c == '-' || c == '_') ? char(c) : '_';
    if (safe.empty())
        safe = "_";
    return folder + safe + ".lock";
}

InstanceLock::Result InstanceLock::Acquire(const std::string& name)
{
    if (m_fd >= 0)
        return Result::Acquired;
    const std::string path = LockPath(name);
    // The holder removes the file as it lets go, so a file opened just
    // before that is no longer the lock: lock the file found under the path.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const bool global = IsGlobalLockName(name);
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, global ? 0666 : 0600);
        if (fd < 0 && global && errno == EACCES)
            fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            return Result::Failed;
        if (global)
            ::fchmod(fd, 0666); // other users must be able to take the same lock
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            int err = errno;
            ::close(fd);
            return err == EWOULDBLOCK ? Result::AlreadyRunning : Result::Failed;
        }
        struct stat held {}, named {};
        if (::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino) {
            m_fd = fd;
            m_path = path;
            return Result::Acquired;
        }
        ::close(fd);
    }
    return Result::Failed;
}

void InstanceLock::Release()
{
    if (m_fd >= 0) {
        // Removed while still locked: whoever opens the path next makes a
        // new file, and one that opened the old file finds it gone.
        ::unlink(m_path.c_str());
        ::flock(m_fd, LOCK_UN);
        ::close(m_fd);
        m_fd = -1;
        m_path.clear();
    }
}

bool GetEnv(const std::string& name, std::string* value)
{
    const char* v = std::getenv(name.c_str());
    if (!v)
        return false;
    if (value)
        *value = v;
    return true;
}

bool SetEnv(const std::string& name, const std::string& value)
{
    Application::FinishReadingFonts();
    return ::setenv(name.c_str(), value.c_str(), 1) == 0;
}

bool UnsetEnv(const std::string& name)
{
    Application::FinishReadingFonts();
    return ::unsetenv(name.c_str()) == 0;
}

} // namespace plat
