#include "platform/os/RunLock.h"

#include "platform/os/ByteLock.h"
#include "platform/os/Text.h"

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

// The holders' writes open now, by the device and inode of the file.
std::map<std::pair<uint64_t, uint64_t>, int>& HolderWritesOpen()
{
    static std::map<std::pair<uint64_t, uint64_t>, int> open;
    return open;
}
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

RunLock::HolderWrite::HolderWrite(const RunLock& lock)
{
    if (!lock.IsHeld())
        return;
    struct stat st;
    if (::fstat(lock.m_fd, &st) != 0)
        return;
    m_identity = IdentityOf(st);
    m_open = true;
    ++HolderWritesOpen()[m_identity];
}

RunLock::HolderWrite::~HolderWrite()
{
    if (!m_open)
        return;
    auto& open = HolderWritesOpen();
    const auto it = open.find(m_identity);
    if (it != open.end() && --it->second <= 0)
        open.erase(it);
}

bool RunLock::RefusesChange(const std::string& path)
{
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    if (HolderWritesOpen().count(IdentityOf(st)) != 0)
        return false;
    return IsHeldByAnyone(path);
}

namespace {
std::function<std::u16string(const std::string&)>& RefusalTextSlot()
{
    static std::function<std::u16string(const std::string&)> text;
    return text;
}
} // namespace

void RunLock::SetRefusalText(std::function<std::u16string(const std::string& path)> text)
{
    RefusalTextSlot() = std::move(text);
}

std::u16string RunLock::RefusalText(const std::string& path)
{
    if (RefusalTextSlot())
        return RefusalTextSlot()(path);
    return Utf8ToUtf16(path + " cannot be changed now: a run is analysing it.");
}

bool RunLock::IsHeldByAnyone(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    // A run's lock is a shared one of its byte: an exclusive lock over it
    // (a writer's lock of its temporary, which some file systems lay over
    // the whole file) is no run's.
    struct flock record = detail::ByteLockRecord(F_WRLCK, kLockedByte);
    const bool held = ::fcntl(fd, F_OFD_GETLK, &record) == 0 && record.l_type == F_RDLCK;
    ::close(fd);
    return held;
}

} // namespace plat
