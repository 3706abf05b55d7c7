#pragma once
// What tells one state of a file at a path from another: which file stands
// there (device and inode: a file renamed over it or made anew is another)
// and what it holds as far as the system tells (size, last write in
// nanoseconds). A reader keeps the stamp of what it read and compares it
// before it writes.

#include <cstdint>
#include <optional>
#include <string>

namespace plat {

struct FileStamp {
    uint64_t device = 0, inode = 0, size = 0;
    int64_t modifiedNs = 0;
    bool IsSameFile(const FileStamp& other) const { return device == other.device && inode == other.inode; }
    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at path (links followed); none when nothing stands
// there.
std::optional<FileStamp> StampOf(const std::string& path);

} // namespace plat
