#pragma once
// Regular-file tests for files named in outside input: only a regular file
// (not a folder, FIFO, device or socket) answers its size, and reading
// takes the whole file only when it is a regular file within a size cap.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plat {

// The size in bytes of the regular file at path (symbolic links followed);
// nullopt for a missing path or anything that is not a regular file.
std::optional<uint64_t> RegularFileSize(const std::string& path);

// The whole content of the regular file at path when its size is at most
// maxBytes; nullopt otherwise. The type and size are checked on the opened
// file, so a FIFO is never waited on and a file swapped after the test is
// not read.
std::optional<std::vector<uint8_t>> ReadRegularFile(const std::string& path, uint64_t maxBytes);

// The first n bytes of the regular file at path (fewer when it is shorter);
// nullopt when it is not a regular file or cannot be opened.
std::optional<std::vector<uint8_t>> ReadRegularFileHead(const std::string& path, size_t n);

// Which file on which device the regular file at path is (symbolic links
// followed): it stays while the file is written in place, and a file put in
// its place (renamed over it, or deleted and made again) is another one.
struct RegularFileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    bool operator==(const RegularFileIdentity&) const = default;
};
// nullopt for a missing path or anything that is not a regular file.
std::optional<RegularFileIdentity> IdentityOfRegularFile(const std::string& path);

} // namespace plat
