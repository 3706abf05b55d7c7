#include "platform/os/RunLock.h"

#include <fcntl.h>
#include <unistd.h>

namespace plat {

namespace {
// The locked byte: far beyond the end of any file a run works on, so that
// a file system that enforces byte-range locks on reads and writes (as a
// Windows server does for its clients) still lets every process read and
// write the file itself.
constexpr off_t kLockedByte = off_t{1} << 40;

struct flock LockRecord(short type)
{
    struct flock record {};
    record.l_type = type;
    record.l_whence = SEEK_SET;
    record.l_start = kLockedByte;
    record.l_len = 1;
    record.l_pid = 0; // (open file description locks take 0)
    return record;
}
} // namespace

RunLock::RunLock(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return;
    // A read lock: any number of holders could share it, and a query for a
    // write lock finds each.
    struct flock record = LockRecord(F_RDLCK);
    if (::fcntl(fd, F_OFD_SETLK, &record) != 0) {
        ::close(fd);
        return;
    }
    m_fd = fd;
}

RunLock::~RunLock()
{
    if (m_fd >= 0)
        ::close(m_fd); // the lock goes with the last reference to its description
}

bool RunLock::IsHeldByAnyone(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    struct flock record = LockRecord(F_WRLCK);
    const bool held = ::fcntl(fd, F_OFD_GETLK, &record) == 0 && record.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

} // namespace plat
