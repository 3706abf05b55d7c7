/*
 * Answers the size, identity and content of regular files. Both readers take one path: OpenRegular
 * judges the opened descriptor, ReadAll fills a buffer sized beforehand, and the buffer is then
 * cut to what arrived. The size and identity queries use stat and open nothing.
 */
#include "platform/os/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {
// Opens without blocking (a FIFO would otherwise wait for a writer) and
// answers the descriptor and size of a regular file.
int OpenRegular(const std::string& path, uint64_t& size)
{
    if (path.empty())
        return -1;
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st;
    // From here a refusal has to close fd itself: callers close only a descriptor they were given.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) {
        ::close(fd);
        return -1;
    }
    size = static_cast<uint64_t>(st.st_size);
    return fd;
}

// A read may deliver less than asked, so it repeats from got on. The end of the file before n
// bytes is no failure: the answer is true with got below n.
bool ReadAll(int fd, uint8_t* to, size_t n, size_t& got)
{
    got = 0;
    while (got < n) {
        ssize_t r = ::read(fd, to + got, n - got);
        if (r < 0) {
            // A signal came before any byte was read; the same request is made again.
            if (errno == EINTR)
                continue;
            return false;
        }
        if (r == 0)
            break;
        got += static_cast<size_t>(r);
    }
    return true;
}
} // namespace

std::optional<uint64_t> RegularFileSize(const std::string& path)
{
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0)
        return std::nullopt;
    return static_cast<uint64_t>(st.st_size);
}

std::optional<std::vector<uint8_t>> ReadRegularFile(const std::string& path, uint64_t maxBytes)
{
    uint64_t size = 0;
    int fd = OpenRegular(path, size);
    if (fd < 0)
        return std::nullopt;
    // Tested before the buffer is made, so maxBytes bounds the allocation too; a size equal to it
    // passes.
    if (size > maxBytes) {
        ::close(fd);
        return std::nullopt;
    }
    std::vector<uint8_t> data(static_cast<size_t>(size));
    size_t got = 0;
    bool ok = ReadAll(fd, data.data(), data.size(), got);
    ::close(fd);
    if (!ok)
        return std::nullopt;
    // A file that shrank since fstat gives fewer bytes; one that grew is cut at the size seen
    // then.
    data.resize(got);
    return data;
}

std::optional<std::vector<uint8_t>> ReadRegularFileHead(const std::string& path, size_t n)
{
    uint64_t size = 0;
    int fd = OpenRegular(path, size);
    if (fd < 0)
        return std::nullopt;
    // With n 16 and a file of 5 bytes, 16 are allocated and the resize leaves 5.
    std::vector<uint8_t> data(n);
    size_t got = 0;
    bool ok = ReadAll(fd, data.data(), n, got);
    ::close(fd);
    if (!ok)
        return std::nullopt;
    data.resize(got);
    return data;
}

std::optional<RegularFileIdentity> IdentityOfRegularFile(const std::string& path)
{
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return RegularFileIdentity{uint64_t(st.st_dev), uint64_t(st.st_ino)};
}

} // namespace plat
