#include "platform/os/Files.h"
#include "platform/os/RunLock.h"
#include "platform/os/Text.h"

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>

namespace plat {

bool FileExists(const std::string& path)
{
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

bool IsFolder(const std::string& path)
{
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsReadOnly(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) == 0;
}

bool IsWriteProtected(const std::string& path)
{
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return false;
    return (st.st_mode & S_IWUSR) == 0 || (::access(path.c_str(), W_OK) != 0 && errno == EACCES);
}

std::optional<int64_t> LastWriteTime(const std::string& path)
{
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return static_cast<int64_t>(st.st_mtime);
}

std::optional<int64_t> LastWriteTimeNs(const std::string& path)
{
    const std::optional<FileSizeAndTime> found = SizeAndLastWriteTimeNs(path);
    return found ? std::optional<int64_t>(found->timeNs) : std::nullopt;
}

std::optional<FileSizeAndTime> SizeAndLastWriteTimeNs(const std::string& path)
{
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return FileSizeAndTime{static_cast<uint64_t>(st.st_size),
                           static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

std::optional<FileSystemRoom> RoomOf(const std::string& path)
{
    std::string at = path;
    struct stat st;
    while (!at.empty() && ::stat(at.c_str(), &st) != 0) {
        const size_t slash = at.find_last_of('/');
        at = slash == std::string::npos ? std::string() : slash == 0 ? std::string("/") : at.substr(0, slash);
    }
    struct statvfs fs;
    if (at.empty() || ::statvfs(at.c_str(), &fs) != 0)
        return std::nullopt;
    return FileSystemRoom{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(fs.f_bavail) * fs.f_frsize};
}

bool CreateFolder(const std::string& path) { return ::mkdir(path.c_str(), 0777) == 0; }
namespace {
// A file that a run holds keeps its name and contents: the one place that
// every replacement, removal and renaming of a file passes asks here.
bool RefusedForRun(const std::string& path)
{
    if (!RunLock::RefusesChange(path))
        return false;
    errno = kErrorHeldByRun;
    return true;
}
} // namespace

bool RemoveFile(const std::string& path)
{
    // A link goes, not the file it names.
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && !S_ISLNK(st.st_mode) && RefusedForRun(path))
        return false;
    return ::unlink(path.c_str()) == 0;
}

bool RenameFile(const std::string& from, const std::string& to)
{
    if (RefusedForRun(from) || RefusedForRun(ResolveLinks(to)))
        return false;
    return ::rename(from.c_str(), to.c_str()) == 0;
}

std::vector<std::string> ListFolder(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!d)
        return names;
    while (dirent* e = ::readdir(d)) {
        std::string n = e->d_name;
        if (n != "." && n != "..")
            names.push_back(n);
    }
    ::closedir(d);
    return names;
}

std::string TempFolder()
{
    const char* t = std::getenv("TMPDIR");
    std::string folder = (t && *t && IsFolder(t)) ? t : "/tmp";
    if (folder.back() != '/')
        folder += '/';
    return folder;
}

std::string UserCacheFolder()
{
    std::string folder;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/')
        folder = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        folder = std::string(home) + "/.cache";
    else
        return {};
    if (folder.back() != '/')
        folder += '/';
    return folder;
}

std::optional<std::string> MakeTempFile(const std::string& folder, const std::string& prefix)
{
    std::string f = folder.empty() ? TempFolder() : folder;
    if (f.back() != '/')
        f += '/';
    std::string pattern = f + prefix + "XXXXXX.tmp";
    std::string buf = pattern;
    int fd = ::mkstemps(buf.data(), 4);
    if (fd < 0)
        return std::nullopt;
    ::close(fd);
    return buf;
}

std::optional<std::string> FindNameNoCase(const std::string& folder, const std::string& name)
{
    std::string dir = folder.empty() ? std::string(".") : folder;
    if (dir.back() != '/')
        dir += '/';
    if (FileExists(dir + name))
        return name;
    for (const auto& entry : ListFolder(dir))
        if (EqualsNoCase(entry, name))
            return entry;
    return std::nullopt;
}

std::string ResolvePathNoCase(const std::string& path)
{
    if (path.empty() || FileExists(path))
        return path;
    auto slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    auto found = FindNameNoCase(folder, name);
    return found ? folder + *found : path;
}

bool HasExtensionNoCase(const std::string& path, const std::string& ext)
{
    auto slash = path.rfind('/');
    std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
    auto dot = last.rfind('.');
    std::string own = dot == std::string::npos ? std::string() : last.substr(dot + 1);
    std::string want = (!ext.empty() && ext[0] == '.') ? ext.substr(1) : ext;
    return EqualsNoCase(own, want);
}

} // namespace plat

#include <fstream>

namespace plat {
bool MoveFile(const std::string& from, const std::string& to)
{
    if (RefusedForRun(from) || RefusedForRun(ResolveLinks(to)))
        return false;
    if (::rename(from.c_str(), to.c_str()) == 0)
        return true;
    {
        std::ifstream in(from, std::ios::binary);
        std::ofstream out(to, std::ios::binary | std::ios::trunc);
        if (!in || !out)
            return false;
        out << in.rdbuf();
        out.flush();
        if (!out)
            return false;
    }
    ::unlink(from.c_str());
    return true;
}

namespace {
void (*g_fileCalls)(FileCall, const std::string&) = nullptr;

void Record(FileCall call, const std::string& path)
{
    if (g_fileCalls)
        g_fileCalls(call, path);
}

std::string FolderOf(const std::string& path)
{
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

bool SyncDescriptor(int fd)
{
    while (::fsync(fd) != 0)
        if (errno != EINTR)
            return false;
    return true;
}

// A rename is on disk only once its folder is: a machine that stops before
// could come back with the old entry (or none).
bool RenameAndSyncFolder(const std::string& from, const std::string& to)
{
    Record(FileCall::Rename, to);
    if (::rename(from.c_str(), to.c_str()) != 0)
        return false;
    const int err = errno;
    SyncFolder(FolderOf(to));
    errno = err;
    return true;
}
} // namespace

void SetFileCallRecorder(void (*recorder)(FileCall, const std::string&)) { g_fileCalls = recorder; }

bool SyncFile(const std::string& path)
{
    Record(FileCall::SyncFile, path);
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = SyncDescriptor(fd);
    const int err = errno;
    ::close(fd);
    errno = err;
    return ok;
}

bool SyncFolder(const std::string& folder)
{
    Record(FileCall::SyncFolder, folder);
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = SyncDescriptor(fd);
    if (!ok && (errno == EINVAL || errno == EROFS))
        ok = true; // nothing to put on disk there
    const int err = errno;
    ::close(fd);
    errno = err;
    return ok;
}

std::string ResolveLinks(const std::string& path)
{
    std::string p = path;
    // A loop of links stops after a bound; the rename then fails on it.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return p;
        std::string link(size_t(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(p.c_str(), link.data(), link.size());
        if (n <= 0 || size_t(n) >= link.size())
            return p;
        link.resize(size_t(n));
        if (link.front() != '/') {
            const auto slash = p.rfind('/');
            link = (slash == std::string::npos ? std::string() : p.substr(0, slash + 1)) + link;
        }
        p = link;
    }
    return p;
}

bool ReplaceFile(const std::string& from, const std::string& toPath)
{
    // A link stays: its target is what is replaced.
    const std::string to = ResolveLinks(toPath);
    if (RefusedForRun(from) || RefusedForRun(to))
        return false;
    if (RenameAndSyncFolder(from, to))
        return true;
    if (errno != EXDEV)
        return false;
    // Another file system: a copy beside the target, then the rename.
    auto slash = to.rfind('/');
    std::string folder = slash == std::string::npos ? std::string(".") : to.substr(0, slash + 1);
    std::optional<std::string> beside = MakeTempFile(folder, ".replace");
    if (!beside)
        return false;
    bool copied = false;
    {
        std::ifstream in(from, std::ios::binary);
        std::ofstream out(*beside, std::ios::binary | std::ios::trunc);
        if (in && out) {
            char buffer[65536];
            while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
                out.write(buffer, in.gcount());
            out.flush();
            copied = bool(out) && !in.bad();
        }
    }
    if (copied)
        copied = SyncFile(*beside);
    if (!copied || !RenameAndSyncFolder(*beside, to)) {
        ::unlink(beside->c_str());
        return false;
    }
    ::unlink(from.c_str());
    return true;
}

} // namespace plat

namespace plat {
namespace {
// Removes the temporaries "<prefix>XXXXXX.tmp" of the folder that no write
// holds (the lock of a killed program went with it).
void RemoveStaleTemporaries(const std::string& folder, const std::string& prefix)
{
    constexpr std::string_view kEnd = ".tmp";
    constexpr size_t kUnique = 6;
    for (const std::string& entry : ListFolder(folder)) {
        if (entry.size() != prefix.size() + kUnique + kEnd.size() || entry.compare(0, prefix.size(), prefix) != 0 ||
            entry.compare(entry.size() - kEnd.size(), kEnd.size(), kEnd) != 0)
            continue;
        const std::string path = folder + (folder.back() == '/' ? "" : "/") + entry;
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.c_str());
        ::close(fd);
    }
}
} // namespace

bool WriteFileReplacing(const std::string& linkPath, std::string_view bytes)
{
    const std::string path = ResolveLinks(linkPath);
    auto slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // The temporary's name adds 12 bytes to the target's; a long target name
    // is cut (at a whole character) so that the temporary's still fits.
    constexpr size_t kNameMax = 255, kAdded = 12;
    if (name.size() > kNameMax - kAdded) {
        size_t cut = kNameMax - kAdded;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.resize(cut);
    }
    if (IsWriteProtected(path)) {
        errno = EACCES;
        return false;
    }
    RemoveStaleTemporaries(folder, "." + name + ".");
    std::optional<std::string> temp = MakeTempFile(folder, "." + name + ".");
    if (!temp)
        return false;
    auto fail = [&](int err) {
        ::unlink(temp->c_str());
        errno = err;
        return false;
    };
    int fd = ::open(temp->c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        return fail(errno);
    // Held until the temporary is renamed or removed: a later write to the
    // same path tells a temporary in use from one left behind.
    ::flock(fd, LOCK_EX | LOCK_NB);
    struct stat old {};
    mode_t mode;
    if (::stat(path.c_str(), &old) == 0)
        mode = old.st_mode & 07777;
    else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);
    const char* p = bytes.data();
    size_t left = bytes.size();
    Record(FileCall::Write, *temp);
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            int err = n < 0 ? errno : ENOSPC;
            ::close(fd);
            return fail(err);
        }
        p += n;
        left -= size_t(n);
    }
    Record(FileCall::SyncFile, *temp);
    if (!SyncDescriptor(fd)) {
        int err = errno;
        ::close(fd);
        return fail(err);
    }
    if (::close(fd) != 0)
        return fail(errno);
    if (!ReplaceFile(*temp, path))
        return fail(errno ? errno : EIO);
    return true;
}
} // namespace plat

namespace plat {
namespace {
// The name of a replacement's temporary, cut (at a whole character) so that
// it fits a name's 255 bytes.
std::string ReplacementPrefix(std::string name)
{
    constexpr size_t kNameMax = 255, kAdded = 12;
    if (name.size() > kNameMax - kAdded) {
        size_t cut = kNameMax - kAdded;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.resize(cut);
    }
    return "." + name + ".";
}
} // namespace

ReplacementFile::ReplacementFile(const std::string& path) : m_target(ResolveLinks(path))
{
    const auto slash = m_target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string("./") : m_target.substr(0, slash + 1);
    const std::string prefix = ReplacementPrefix(slash == std::string::npos ? m_target : m_target.substr(slash + 1));
    RemoveStaleTemporaries(folder, prefix);
    std::string pattern = folder + prefix + "XXXXXX.tmp";
    const int fd = ::mkstemps(pattern.data(), 4);
    if (fd < 0)
        return;
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    // Held until the file is put in place or removed.
    ::flock(fd, LOCK_EX | LOCK_NB);
    // A new file gets the permissions any new file gets; a replacement
    // those of the file it replaces.
    struct stat old {};
    mode_t mode;
    if (::stat(m_target.c_str(), &old) == 0)
        mode = old.st_mode & 07777;
    else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);
    m_fd = fd;
    m_path = pattern;
}

ReplacementFile::~ReplacementFile()
{
    if (m_fd < 0)
        return;
    if (!m_path.empty())
        ::unlink(m_path.c_str());
    ::close(m_fd);
}

bool ReplacementFile::Commit()
{
    if (m_fd < 0 || m_path.empty()) {
        errno = EBADF;
        return false;
    }
    Record(FileCall::SyncFile, m_path);
    if (!SyncDescriptor(m_fd))
        return false;
    if (!ReplaceFile(m_path, m_target))
        return false;
    m_path.clear();
    ::close(m_fd);
    m_fd = -1;
    return true;
}

void RemoveStaleReplacements(const std::string& folder)
{
    constexpr std::string_view kEnd = ".tmp";
    constexpr size_t kUnique = 6;
    std::vector<std::string> prefixes;
    for (const std::string& entry : ListFolder(folder)) {
        // ".<name>.XXXXXX.tmp"
        if (entry.size() < 1 + 1 + kUnique + kEnd.size() + 1 || entry[0] != '.' ||
            entry.compare(entry.size() - kEnd.size(), kEnd.size(), kEnd) != 0)
            continue;
        const size_t dot = entry.size() - kEnd.size() - kUnique - 1;
        if (entry[dot] != '.')
            continue;
        const std::string prefix = entry.substr(0, dot + 1);
        if (std::find(prefixes.begin(), prefixes.end(), prefix) == prefixes.end())
            prefixes.push_back(prefix);
    }
    for (const std::string& prefix : prefixes)
        RemoveStaleTemporaries(folder, prefix);
}
} // namespace plat
