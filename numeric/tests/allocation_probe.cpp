/*
 * Replaces the program's global allocation operators with malloc-based ones that note, while at
 * least one probe is alive, the largest size requested on any thread; making a probe clears that
 * record, so a nested probe also resets the outer one.
 */
#include "AllocationProbe.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<int> g_active{0};
std::atomic<size_t> g_largest{0};

void Note(size_t size)
{
    if (g_active.load(std::memory_order_relaxed) > 0) {
        size_t seen = g_largest.load(std::memory_order_relaxed);
        // A failed exchange reloads seen, so the loop ends once this or a larger size is stored.
        while (size > seen && !g_largest.compare_exchange_weak(seen, size)) {
        }
    }
}
} // namespace

AllocationProbe::AllocationProbe()
{
    g_largest = 0;
    ++g_active;
}
AllocationProbe::~AllocationProbe() { --g_active; }
size_t AllocationProbe::Largest() const { return g_largest.load(); }

void* operator new(size_t size)
{
    Note(size);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
