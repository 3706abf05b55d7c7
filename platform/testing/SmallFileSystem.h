#pragma once
// Test helpers for a small file system of a test's own: a tmpfs mounted in a
// mount namespace of the process (root with the right to mount), and a file
// that fills it to its last block, as a full disk is.

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

namespace testing_support {

// In this process: a mount namespace of its own, with a tmpfs of this size
// ("size=64k") at the folder; true when it is mounted.
inline bool MountSmallFileSystem(const std::string& at, const char* size)
{
    const std::string options = std::string("size=") + size;
    return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount("tmpfs", at.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

// Whether this process may make one (tried in a child that ends at once).
inline bool CanMountSmallFileSystem(const std::string& at, const char* size = "64k")
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(MountSmallFileSystem(at, size) ? 0 : 1);
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A new file that takes every block left on its file system: true when the
// file system is full then (the last write failed with ENOSPC).
inline bool FillFileSystem(const std::string& file)
{
    const int filler = ::open(file.c_str(), O_CREAT | O_WRONLY, 0600);
    const std::string block(4096, 'x');
    errno = 0;
    while (filler >= 0 && ::write(filler, block.data(), block.size()) > 0) {
    }
    const bool full = errno == ENOSPC;
    if (filler >= 0)
        ::close(filler);
    return full;
}

// The file system let go and the test's folder removed with what it holds.
inline void LeaveSmallFileSystem(const std::string& at, const std::string& testFolder)
{
    ::umount2(at.c_str(), MNT_DETACH);
    std::error_code ignored;
    std::filesystem::remove_all(testFolder, ignored);
}

} // namespace testing_support
