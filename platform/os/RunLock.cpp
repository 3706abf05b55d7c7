#include "platform/os/RunLock.h"

#include "platform/os/ByteLock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <algorithm>
#include <utility>
#include <vector>

namespace plat {

namespace {
// The locked byte (see ByteLock.h).
constexpr off_t kLockedByte = off_t{1} << 40;

// The objects of this process, by the device and inode of the file each holds.
std::map<std::pair<uint64_t, uint64_t>, std::vector<RunLock*>>& HeldHere()
{
    static std::map<std::pair<uint64_t, uint64_t>, std::vector<RunLock*>> held;
    return held;
}

std::pair<uint64_t, uint64_t> IdentityOf(const struct stat& st) { return {uint64_t(st.st_dev), uint64_t(st.st_ino)}; }
} // namespace

RunLock::RunLock(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return;
    // A read lock: any number of holders could share it, and a query for a
    // write lock finds each.
    if (detail::LockByte(fd, false, kLockedByte) != 0) {
        ::close(fd);
        return;
    }
    m_fd = fd;
    Mark();
    HeldHere()[{m_marked.device, m_marked.inode}].push_back(this);
}

RunLock::~RunLock()
{
    if (m_fd < 0)
        return;
    auto& held = HeldHere();
    const auto it = held.find({m_marked.device, m_marked.inode});
    if (it != held.end()) {
        std::erase(it->second, this);
        if (it->second.empty())
            held.erase(it);
    }
    ::close(m_fd); // the lock goes with the last reference to its description
}

bool RunLock::IsHeldByAnotherProcess(const std::string& path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return false;
    return HeldHere().count(IdentityOf(st)) == 0 && IsHeldByAnyone(path);
}

bool RunLock::IsHeldHere(uint64_t device, uint64_t inode) { return HeldHere().count({device, inode}) != 0; }

bool RunLock::WriteHereKeepsMarks(const std::string& path, const std::function<bool()>& write)
{
    struct stat st;
    const auto it = ::stat(path.c_str(), &st) == 0 ? HeldHere().find(IdentityOf(st)) : HeldHere().end();
    if (it == HeldHere().end())
        return write();
    // Only a file as its holders marked it is marked again: a change of
    // another program's before stays seen.
    const std::vector<RunLock*> holders = it->second;
    const bool asMarked = std::none_of(holders.begin(), holders.end(),
                                       [&path](const RunLock* lock) { return lock->ChangedSinceMarked(path); });
    const bool ok = write();
    if (asMarked)
        for (RunLock* lock : holders)
            lock->Mark();
    return ok;
}

void RunLock::Mark()
{
    struct stat st;
    if (m_fd >= 0 && ::fstat(m_fd, &st) == 0)
        m_marked = Stamp{uint64_t(st.st_dev), uint64_t(st.st_ino), uint64_t(st.st_size),
                         int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                         int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
}

bool RunLock::ChangedSinceMarked(const std::string& path) const
{
    if (m_fd < 0)
        return false;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return true; // gone from its place
    const Stamp now{uint64_t(st.st_dev), uint64_t(st.st_ino), uint64_t(st.st_size),
                    int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                    int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
    return !(now == m_marked);
}

bool RunLock::IsHeldByAnyone(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    const bool held = detail::ByteIsLocked(fd, kLockedByte);
    ::close(fd);
    return held;
}

} // namespace plat
