#include "platform/os/FileHold.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace plat {

namespace {
// The locked byte: far beyond the end of the file, so that a file system
// that enforces byte-range locks on reads and writes still lets every
// process read and write the file itself (one byte below the run lock's).
constexpr off_t kHeldByte = (off_t{1} << 40) - 1;
} // namespace

FileHold::~FileHold() { Release(); }

FileHold::Result FileHold::Take(const std::string& path)
{
    Release();
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return Result::Failed;
    struct flock record {};
    record.l_type = F_WRLCK;
    record.l_whence = SEEK_SET;
    record.l_start = kHeldByte;
    record.l_len = 1;
    record.l_pid = 0; // (open file description locks take 0)
    if (::fcntl(fd, F_OFD_SETLK, &record) != 0) {
        const int error = errno;
        ::close(fd);
        return error == EAGAIN || error == EACCES ? Result::HeldByAnother : Result::Failed;
    }
    m_fd = fd;
    return Result::Held;
}

void FileHold::Release()
{
    if (m_fd >= 0)
        ::close(m_fd); // the lock goes with its description
    m_fd = -1;
}

} // namespace plat
