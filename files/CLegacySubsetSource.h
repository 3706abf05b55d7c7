#pragma once
// What the readers of older records ask of the open sample file: whether it
// holds a subset, the file's format version, and the reading of one subset
// into a data object.

#include <cstdint>

class CDataContainer;

class CLegacySubsetSource {
public:
    virtual ~CLegacySubsetSource() = default;
    virtual bool HasSubset(uint16_t id) const = 0;
    virtual int GetFormatVersion() const = 0;
    // Reads the block of subset id into the object (its version byte and
    // body); false when the subset is missing or its reading fails.
    virtual bool ReadSubset(uint16_t id, CDataContainer& object) = 0;
};
