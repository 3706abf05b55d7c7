#include "platform/os/Process.h"
#include "platform/os/Files.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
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
} // namespace

std::string ProgramPath()
{
    if (!OverriddenPath().empty())
        return OverriddenPath();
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

InstanceLock::~InstanceLock() { Release(); }

std::string InstanceLock::LockPath(const std::string& name)
{
    std::string folder;
    std::string runtime;
    if (GetEnv("XDG_RUNTIME_DIR", &runtime) && !runtime.empty() && IsFolder(runtime))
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
    int fd = ::open(LockPath(name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return Result::Failed;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        ::close(fd);
        return err == EWOULDBLOCK ? Result::AlreadyRunning : Result::Failed;
    }
    m_fd = fd;
    return Result::Acquired;
}

void InstanceLock::Release()
{
    if (m_fd >= 0) {
        ::flock(m_fd, LOCK_UN);
        ::close(m_fd);
        m_fd = -1;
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
    return ::setenv(name.c_str(), value.c_str(), 1) == 0;
}

bool UnsetEnv(const std::string& name) { return ::unsetenv(name.c_str()) == 0; }

} // namespace plat
