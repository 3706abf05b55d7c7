#include "platform/os/FileHold.h"

#include <cerrno>
#include <map>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/os/ByteLock.h"
#include "platform/os/Files.h"

namespace plat {

namespace {
// The locked byte (see ByteLock.h), one below the run lock's.
constexpr off_t kHeldByte = (off_t{1} << 40) - 1;

// A file replaced meanwhile (its name taken by a new file) is locked again
// under its new identity; only a program that replaces it without end
// would make these tries run out.
constexpr int kTries = 100;

// The holds of this process, by the path each was taken by.
std::map<std::string, FileHold*>& HeldHere()
{
    static std::map<std::string, FileHold*> held;
    return held;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }
} // namespace

FileHold::~FileHold() { Release(); }

FileHold::Result FileHold::Take(const std::string& path)
{
    Release();
    for (int attempt = 0; attempt < kTries; ++attempt) {
        const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            return Result::Failed;
        if (const int error = detail::LockByte(fd, true, kHeldByte)) {
            ::close(fd);
            return error == EAGAIN || error == EACCES ? Result::HeldByAnother : Result::Failed;
        }
        // The holder puts a new file in place of the old one after it took
        // the new one: the lock of a file no longer at the path holds
        // nothing.
        struct stat locked {}, named {};
        if (::fstat(fd, &locked) == 0 && ::stat(path.c_str(), &named) == 0 && SameFile(locked, named)) {
            m_fd = fd;
            m_path = path;
            HeldHere()[path] = this;
            return Result::Held;
        }
        ::close(fd);
    }
    return Result::Failed;
}

void FileHold::Release()
{
    if (m_fd < 0)
        return;
    const auto it = HeldHere().find(m_path);
    if (it != HeldHere().end() && it->second == this)
        HeldHere().erase(it);
    ::close(m_fd); // the lock goes with its description
    m_fd = -1;
    m_path.clear();
}

bool FileHold::IsHeldHere(const std::string& path) { return HeldHere().count(path) != 0; }

bool FileHold::PutInPlace(ReplacementFile& replacement, const std::string& path)
{
    const auto it = HeldHere().find(path);
    if (it == HeldHere().end())
        return replacement.Commit();
    FileHold& hold = *it->second;
    const int fd = ::open(replacement.Path().c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    if (const int error = detail::LockByte(fd, true, kHeldByte)) {
        ::close(fd);
        errno = error;
        return false;
    }
    if (!replacement.Commit()) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return false;
    }
    // The old file's lock goes only now: a program that took it meanwhile
    // finds its name on another file and tries again.
    ::close(hold.m_fd);
    hold.m_fd = fd;
    return true;
}

} // namespace plat
