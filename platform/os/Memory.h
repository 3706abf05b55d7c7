#pragma once
// Hints to the system about the program's memory.

#include <cstddef>
#include <cstdint>
#include <optional>

namespace plat {

// Asks the system to back the whole pages of [data, data + bytes) with large
// pages where it has them: memory of hundreds of megabytes that is about to
// be written whole is then made ready in far fewer steps. Only a hint: the
// contents and the use of the memory stay as they are. Answers whether the
// system took it.
bool PreferLargePages(void* data, size_t bytes);

// The memory the system can still give the program without swapping (its
// "available" figure), in bytes; nothing where it does not tell.
std::optional<uint64_t> AvailableMemoryBytes();

// Pages of zeroed memory of their own, mapped from the system: given back
// to it whole the moment they are unmapped, whatever the allocator keeps.
// Nothing when the system has none.
void* MapZeroedPages(size_t bytes);
void UnmapPages(void* data, size_t bytes);

// Hands the memory the program freed back to the system (the allocator
// otherwise keeps large freed areas for later use).
void GiveBackFreedMemory();

} // namespace plat
