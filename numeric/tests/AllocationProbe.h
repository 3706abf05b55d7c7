#pragma once
// Records the largest single allocation made while a probe is alive, so that
// tests can show that a damaged record is refused before anything big is
// allocated.

#include <cstddef>

class AllocationProbe {
public:
    AllocationProbe();
    ~AllocationProbe();
    size_t Largest() const;
};
