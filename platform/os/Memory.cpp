/*
 * Wraps the system's page mapping, large-page advice and memory figures, with a plain failure
 * value where the platform lacks a feature.
 */
#include "platform/os/Memory.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace plat {

bool PreferLargePages(void* data, size_t bytes)
{
#ifdef MADV_HUGEPAGE
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (!data || pageSize <= 0)
        return false;
    const auto page = static_cast<uintptr_t>(pageSize);
    const auto begin = reinterpret_cast<uintptr_t>(data);
    // Keeps begin + bytes below from wrapping round.
    if (bytes > UINTPTR_MAX - begin)
        return false;
    // The whole pages within the region.
    const uintptr_t first = (begin + page - 1) / page * page, last = (begin + bytes) / page * page;
    // With 4096-byte pages, 10000 bytes at address 5000 give first 8192 and last 12288, one whole
    // page; a smaller region may hold none.
    if (first >= last)
        return false;
    return ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE) == 0;
#else
    (void)data;
    (void)bytes;
    return false;
#endif
}

void* MapZeroedPages(size_t bytes)
{
    if (bytes == 0)
        return nullptr;
    // Anonymous pages arrive zeroed from the kernel. The caller keeps the size, since UnmapPages
    // needs it again.
    void* data = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return data == MAP_FAILED ? nullptr : data;
}

void UnmapPages(void* data, size_t bytes)
{
    if (data && bytes)
        ::munmap(data, bytes);
}

std::optional<uint64_t> AvailableMemoryBytes()
{
    std::ifstream in("/proc/meminfo");
    std::string line;
    // The figure is in kB: "MemAvailable: 2048 kB" gives 2097152 bytes. The 13 skips the label,
    // and strtoull skips the blanks.
    while (std::getline(in, line))
        if (line.rfind("MemAvailable:", 0) == 0)
            return static_cast<uint64_t>(std::strtoull(line.c_str() + 13, nullptr, 10)) * 1024u;
    return std::nullopt;
}

void GiveBackFreedMemory()
{
#ifdef __GLIBC__
    ::malloc_trim(0);
#endif
}

} // namespace plat
