/*
 * Keeps one gas property record in a container and offers a second, read-only way to fill it from
 * legacy files. The container owns the data; the legacy class and its segments hold a pointer or a
 * reference and own none of it. A legacy load starts with ReadFromFile, which has the source call
 * back into ReadData of the parent and then of the segments.
 */
#pragma once
// The gas property record as a persistent data object, and the read-only
// legacy storage of the same data as a sample-file subset whose table rows
// are spread over nine child subsets.

#include <array>
#include <cstdint>
#include <memory>

#include "files/CLegacySubsetSource.h"
#include "foundation/CDataContainer.h"
#include "numeric/CGasCompressibilityTable.h"

class CCompressibilityDataContainer : public CDataContainer {
public:
    CCompressibilityDataContainer() = default;
    CCompressibilityDataContainer(const CCompressibilityDataContainer& other) = default;
    CCompressibilityDataContainer& operator=(const CCompressibilityDataContainer& other);

    void SetDefaults() override;
    bool ReadBody(std::istream& in) override { return ReadData(in); }
    bool WriteBody(std::ostream& out) const override;
    bool ReadData(std::istream& in);
    uint8_t GetVersion() const override { return 1; }
    // The 3 covers the 2 bytes of the flag and one byte beyond the body.
    uint32_t GetStreamSize() const override { return uint32_t(record.GetStreamSize()) + 3; }

    CGasCompressibilityTable record;
    int16_t flag = 0;
};

// A reader bound to one container and one subset id. Several methods use the container without a
// null test, so reading requires a real one.
class CCompressibilityData : public CDataContainer {
public:
    // RowsIn and FirstRow also use 9 and 8 as literals, so a change of this count has to be made
    // there too.
    static constexpr int SegmentCount = 9;

    class CCompressibilitySegment : public CDataContainer {
    public:
        CCompressibilitySegment(CCompressibilityData& parent, int16_t index) : m_parent(parent), m_index(index) {}
        // The segments use the ids right after the parent's: parent 100 gives 101 to 109.
        uint16_t GetSubsetId() const { return uint16_t(m_parent.GetSubsetId() + m_index + 1); }
        // Leaves the shared table alone, since other segments' rows live in it as well.
        void SetDefaults() override {}
        bool ReadBody(std::istream& in) override { return ReadData(in); }
        bool ReadData(std::istream& in);
        bool WriteBody(std::ostream& out) const override;
        uint8_t GetVersion() const override { return 1; }
        uint32_t GetStreamSize() const override;
        // Rows of this segment and the first of them, for a table of R rows.
        static uint32_t RowsIn(int index, uint32_t tableRows);
        static uint32_t FirstRow(int index, uint32_t tableRows);
        bool ReadFrom(CLegacySubsetSource& source);

    private:
        // Gives write access even from a const method, because constness does not extend through
        // the reference to the parent.
        DoubleMatrix& Table() const { return m_parent.m_container->record.compressibility; }
        CCompressibilityData& m_parent;
        int16_t m_index;
    };

    CCompressibilityData(CCompressibilityDataContainer* container, uint16_t subsetId);

    uint16_t GetSubsetId() const { return m_subsetId; }
    bool ReadFromFile(CLegacySubsetSource& source);
    // Legacy storage is never written.
    int WriteToFile() { return 0; }

    void SetDefaults() override;
    bool ReadBody(std::istream& in) override { return ReadData(in); }
    bool ReadData(std::istream& in);
    bool WriteBody(std::ostream&) const override { return false; }
    uint8_t GetVersion() const override { return 6; }
    uint32_t GetStreamSize() const override { return 1; }

    // The index is not checked and has to lie between 0 and 8.
    CCompressibilitySegment& Segment(int index) { return *m_segments[index]; }

private:
    std::array<std::unique_ptr<CCompressibilitySegment>, SegmentCount> m_segments;
    // Not owned; it has to stay alive as long as this object is used.
    CCompressibilityDataContainer* m_container;
    uint16_t m_subsetId;
    CLegacySubsetSource* m_source = nullptr;
};
