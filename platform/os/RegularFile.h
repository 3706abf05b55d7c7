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

} // namespace plat
