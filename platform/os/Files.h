#pragma once
// File tests and small file actions on native UTF-8 paths, the temporary
// folder and unique temporary files, and the one helper through which the
// program matches file names without regard to case.

#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

bool FileExists(const std::string& path);       // file or folder
bool IsFolder(const std::string& path);
// The read-only attribute: the owner has no write permission.
bool IsReadOnly(const std::string& path);
// Whether an existing file is not to be written over: it is read-only (for
// the superuser too, who could write it anyway) or the user may not write
// it.
bool IsWriteProtected(const std::string& path);
// Last write time in seconds since 1970; nullopt when the path is missing.
std::optional<int64_t> LastWriteTime(const std::string& path);
// Last write time in nanoseconds since 1970; nullopt when the path is missing.
std::optional<int64_t> LastWriteTimeNs(const std::string& path);
// A file's size in bytes and last write time in nanoseconds since 1970, read
// together; nullopt when the path is missing.
struct FileSizeAndTime {
    uint64_t size = 0;
    int64_t timeNs = 0;
};
std::optional<FileSizeAndTime> SizeAndLastWriteTimeNs(const std::string& path);
// The file system a path is on (that of its nearest folder that exists): its
// device and the bytes free to this process; nullopt when none is found.
struct FileSystemRoom {
    uint64_t device = 0;
    uint64_t freeBytes = 0;
};
std::optional<FileSystemRoom> RoomOf(const std::string& path);
// Creates one folder level; true when created.
bool CreateFolder(const std::string& path);
// The errno of a replacement, removal or renaming refused because a run
// holds the file (RunLock): a run's file keeps its name and contents,
// whoever asks, unless the run itself writes it (RunLock::HolderWrite).
inline constexpr int kErrorHeldByRun = ETXTBSY;
// Removes a file (refused for a file a run holds; a link goes, not the file
// it names).
bool RemoveFile(const std::string& path);
// Renames a file (refused when a run holds the file or the one it would
// replace).
bool RenameFile(const std::string& from, const std::string& to);
// Names of the entries of a folder (no "." or "..").
std::vector<std::string> ListFolder(const std::string& folder);

// The temporary folder ($TMPDIR, else /tmp), ending with "/".
std::string TempFolder();
// The user's cache folder ($XDG_CACHE_HOME when it is an absolute path, else
// "~/.cache"), ending with "/"; empty without a home folder. It need not
// exist yet.
std::string UserCacheFolder();
// Creates a new empty file "<folder>/<prefix>XXXXXX.tmp" with a unique name
// and answers its path; nullopt when the folder cannot take it.
std::optional<std::string> MakeTempFile(const std::string& folder, const std::string& prefix);

// Case-insensitive names: the name of the existing entry of a folder that
// equals name without regard to case (the exact name wins); nullopt when
// there is none.
std::optional<std::string> FindNameNoCase(const std::string& folder, const std::string& name);
// The full path of an existing file matched without regard to case in the
// last component; the path itself when it exists or nothing matches.
std::string ResolvePathNoCase(const std::string& path);
// Whether the path's extension (".smp") equals ext (".SMP" or "SMP")
// without regard to case.
bool HasExtensionNoCase(const std::string& path, const std::string& ext);

} // namespace plat

namespace plat {
// Moves a file, also across file systems (copy, then remove the source).
bool MoveFile(const std::string& from, const std::string& to);
// Puts the file from in place of the file to, in one step: to keeps its old
// contents until the new ones are in place, also when from lies on another
// file system (it is first copied beside to). On failure to is unchanged,
// from is kept and nothing else is left behind. When to is a symbolic link,
// the file it names is replaced and the link is kept (ResolveLinks). A
// file that a run holds is not replaced, nor taken away as from
// (kErrorHeldByRun); so also WriteFileReplacing and ReplacementFile.
bool ReplaceFile(const std::string& from, const std::string& to);
// Writes the bytes to a new file beside path and puts it in place of path
// only when every byte was written and is on disk: on failure path keeps
// what it held (or stays absent), no temporary is left and errno tells the
// cause. The new file takes the old one's permissions. A write-protected
// path is refused (EACCES). The temporary is the hidden
// ".<name>.XXXXXX.tmp"; those that an earlier write to the same path left
// behind (the program was killed) are removed, those of a write still
// running are not.
bool WriteFileReplacing(const std::string& path, std::string_view bytes);

// The file that writing to path replaces: path itself, or the file that a
// symbolic link at path names (link after link; it need not exist yet). A
// save through a link writes the link's target, beside itself, and the
// link stays a link.
std::string ResolveLinks(const std::string& path);

// A new file that is to take the place of another once written whole: the
// hidden ".<name>.XXXXXX.tmp" beside the file that path names (through its
// links), created empty and locked while the object lives, so that a
// cleanup of the folder leaves it alone. Commit puts it in place (with the
// permissions of the file it replaces); without a commit it is removed.
class ReplacementFile {
public:
    explicit ReplacementFile(const std::string& path);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;
    // False when no file could be made (errno tells why).
    bool IsReady() const { return m_fd >= 0; }
    const std::string& Path() const { return m_path; }
    const std::string& Target() const { return m_target; }
    // Puts the written file on disk and in place of the target; false with
    // errno when it could not (the target is then unchanged).
    bool Commit();

private:
    std::string m_target;
    std::string m_path;
    int m_fd = -1;
};
// Removes the temporaries ".<name>.XXXXXX.tmp" of replacements that a killed
// program left in the folder; those still being written are kept.
void RemoveStaleReplacements(const std::string& folder);

// Puts what was written to the file on disk (also through another handle of
// it); false with errno when the system could not.
bool SyncFile(const std::string& path);
// Puts the folder's entries (a rename or a new file in it) on disk. A file
// system that cannot sync folders counts as done.
bool SyncFolder(const std::string& folder);

// Tests: the order of the steps that make a replacement safe. The recorder
// sees each write of WriteFileReplacing, each sync of a file, each rename
// and each sync of a folder, with the path concerned; null stops it.
enum class FileCall { Write, SyncFile, Rename, SyncFolder };
void SetFileCallRecorder(void (*recorder)(FileCall call, const std::string& path));
} // namespace plat
