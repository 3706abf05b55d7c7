#pragma once
// The directory of a container (subset 101) and its list of released areas.
// Entries: {i16 id, u32 offset, u32 length}, 1410 slots (60 in the oldest
// form); the free list follows unless the file has the old layout.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "files/SFileHeader.h"
#include "foundation/CDataContainer.h"
#include "foundation/Hub.h"

struct SFreeArea {
    uint32_t offset = 0;
    uint32_t size = 0;
    bool operator==(const SFreeArea&) const = default;
};

class CFreeList : public CDataContainer {
public:
    CFreeList() { SetDefaults(); }
    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return 8u * m_capacity + 5; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return 1; }
    // The stored form (version byte and body) appended to a byte buffer.
    void AppendTo(std::string& out) const;

    void Add(uint32_t offset, uint32_t size);
    // Offset of n bytes taken from the first area that holds them, or 0.
    uint32_t Take(uint32_t n);
    void DropFrom(uint32_t limit);
    // Raises the capacity so that `extra` more areas fit without growing it.
    void Reserve(size_t extra);
    // Raises the capacity to at least `capacity` slots.
    void RaiseCapacity(uint16_t capacity) { m_capacity = std::max(m_capacity, capacity); }

    const std::vector<SFreeArea>& Areas() const { return m_areas; }
    uint16_t Capacity() const { return m_capacity; }
    // Drops areas that lie outside [32, fileSize) or overlap a block in use.
    void DropInvalid(uint64_t fileSize, const std::vector<SFreeArea>& used);

private:
    void GrowCapacity();

    std::vector<SFreeArea> m_areas;
    uint16_t m_capacity = NContainer::kFreeListStep;
};

struct SDirEntry {
    int16_t id = 0;
    uint32_t offset = 0;
    uint32_t length = 0;
};

class CDirectoryData {
public:
    CDirectoryData() { SetDefaults(); }
    void SetDefaults();
    uint32_t GetStreamSize() const { return 2 + 10u * NContainer::kMaxEntries + m_freeList.GetStreamSize(); }
    // `version` is the stored version byte (1: 60 entries).
    bool ReadBody(std::istream& in, uint8_t version);
    bool WriteBody(std::ostream& out) const;
    // The body as WriteBody puts it out, appended to a byte buffer.
    void AppendTo(std::string& out) const;

    uint8_t m_oldLayout = 0;
    uint16_t m_count = 0;
    std::array<SDirEntry, NContainer::kMaxEntries> m_entries{};
    CFreeList m_freeList;
};

namespace NSubsetFile {
// A plain data container (version 2) around a directory data part, used
// where a directory is read without a container.
template <class T>
class TData : public CDataContainer {
public:
    T m_data;
    void SetDefaults() override { m_data.SetDefaults(); }
    uint32_t GetStreamSize() const override { return 1 + m_data.GetStreamSize(); }
    bool ReadBody(std::istream& in) override { return m_data.ReadBody(in, GetStoredVersion()); }
    bool WriteBody(std::ostream& out) const override { return m_data.WriteBody(out); }
    uint8_t GetVersion() const override { return 2; }
};
} // namespace NSubsetFile

class CDirectory : public CFileMMI {
public:
    explicit CDirectory(Hub* hub, bool oldLayout = false);

    uint16_t GetSubsetId() const override { return NContainer::kDirectoryId; }
    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return 1 + m_data.GetStreamSize(); }
    bool ReadBody(std::istream& in) override { return m_data.ReadBody(in, GetStoredVersion()); }
    bool WriteBody(std::ostream& out) const override { return m_data.WriteBody(out); }
    uint8_t GetVersion() const override { return 2; }
    // The stored form (version byte and body) as one byte buffer.
    void Serialize(std::string& out) const;

    SDirEntry Find(uint16_t id) const;
    // False when the id is new and all entries are in use.
    bool Set(uint16_t id, uint32_t offset, uint32_t length);
    bool CanSet(uint16_t id) const;
    void Delete(uint16_t id);
    // Takes the id's entry out without releasing its block; false when absent.
    bool Remove(uint16_t id);
    uint32_t EndOfData(uint32_t start) const;
    // Checks every entry against the file's size, the directory's own
    // block and the other entries; false when a block lies outside the
    // file or overlaps the directory or another block. Free areas outside
    // the file or over a block in use are dropped.
    bool Validate(uint64_t fileSize, uint32_t dirOffset, uint32_t dirLength);

    CFreeList& FreeList() { return m_data.m_freeList; }
    const CFreeList& FreeList() const { return m_data.m_freeList; }
    uint16_t Count() const { return m_data.m_count; }
    const SDirEntry& EntryAt(uint16_t i) const { return m_data.m_entries[i]; }

    int16_t m_valid = 0;
    uint16_t m_threshold = NContainer::kFirstSegmentId;
    CDirectoryData m_data;
};
