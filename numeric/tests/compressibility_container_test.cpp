/*
 * Checks how a gas compressibility table is stored, both as one current container and in the
 * legacy form of a parent block plus segment blocks that share out its rows. MakeRecord supplies
 * tables, LegacyBlock writes parent blocks by hand, and LegacyFile adds the segments as the code
 * under test writes them. CCompressibilityData then reads such a file through MemorySubsets into a
 * target container. As those segments come from the same class that reads them, a round trip
 * cannot show a layout change made on both sides; the tests that count or write bytes do that.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "foundation/BinaryIO.h"
#include "foundation/CStr.h"
#include "numeric/CCompressibilityDataContainer.h"

namespace compressibility_container_test {

namespace {

std::string Bytes(const CDataContainer& c)
{
    std::ostringstream out(std::ios::binary);
    c.Write(out);
    return out.str();
}

std::string RecordBytes(const CGasCompressibilityTable& t)
{
    std::ostringstream out(std::ios::binary);
    t.Write(out);
    return out.str();
}

// A sample file as the legacy reading sees it: subset blocks by id.
struct MemorySubsets : CLegacySubsetSource {
    // Tests erase entries here to imitate a file that lacks subsets.
    std::map<uint16_t, std::string> blocks;
    int formatVersion = 7;
    bool HasSubset(uint16_t id) const override { return blocks.count(id) != 0; }
    int GetFormatVersion() const override { return formatVersion; }
    bool ReadSubset(uint16_t id, CDataContainer& object) override
    {
        auto it = blocks.find(id);
        if (it == blocks.end())
            return false;
        // Each block gets a stream of its own, so bytes that a reader leaves over cannot shift the
        // next block, and a read past the end fails.
        std::istringstream in(it->second, std::ios::binary);
        return object.Read(in);
    }
};

// Rows go with temperatures and columns with pressures. Each cell is built from its row and
// column, for example At(2, 1) = 0.9021, so rows stored in the wrong place show up in a
// comparison.
CGasCompressibilityTable MakeRecord(uint32_t rows, uint32_t columns)
{
    CGasCompressibilityTable t;
    t.pressures.Resize(columns);
    t.temperatures.Resize(rows);
    for (uint32_t c = 0; c < columns; ++c)
        t.pressures[c] = 10.0 * (c + 1);
    for (uint32_t r = 0; r < rows; ++r)
        t.temperatures[r] = 70.0 + r;
    t.compressibility.Resize(rows, columns);
    for (uint32_t r = 0; r < rows; ++r)
        for (uint32_t c = 0; c < columns; ++c)
            t.compressibility.At(r, c) = 0.9 + 0.001 * r + 0.0001 * c;
    return t;
}

// The parent block of a legacy subset: version, the text, two or five
// arrays, the flag.
std::string LegacyBlock(uint8_t version, bool withText, const CGasCompressibilityTable& t, int16_t flag)
{
    std::ostringstream out(std::ios::binary);
    out.put(char(version));
    if (withText)
        CStr(u"legacy").Write(out);
    t.pressures.Write(out);
    t.temperatures.Write(out);
    // Version 2 exists in two forms: with the text and two arrays, or without the text and with
    // five. A block without text gets the extra arrays at version 1 too, where LegacyBlockVersions
    // expects the reader to leave them alone.
    if (version >= 3 || !withText) {
        DoubleArray psat{1, 2}, gamma{3, 4}, vliquid{5, 6};
        psat.Write(out);
        gamma.Write(out);
        vliquid.Write(out);
    }
    // The flag is one byte in version 4 and two bytes from version 5 on; earlier versions have
    // none.
    if (version == 4)
        out.put(char(flag));
    if (version >= 5)
        NBinary::Put<int16_t>(out, flag);
    return out.str();
}

// Writes a whole legacy storage of the record under base id.
MemorySubsets LegacyFile(const CGasCompressibilityTable& t, uint16_t base, int16_t flag)
{
    MemorySubsets file;
    file.blocks[base] = LegacyBlock(6, true, t, flag);
    CCompressibilityDataContainer source;
    source.record = t;
    CCompressibilityData writer(&source, base);
    // The parent block lies under the base id itself, so segment i goes under base + i + 1: with
    // base 1090, segment 0 is 1091.
    for (int i = 0; i < CCompressibilityData::SegmentCount; ++i)
        file.blocks[uint16_t(base + i + 1)] = Bytes(writer.Segment(i));
    return file;
}

} // namespace

TEST(CompressibilityContainer, RoundTripSizeAndRefusedVersion)
{
    CCompressibilityDataContainer c;
    c.record = MakeRecord(4, 3);
    c.flag = 1;
    const std::string bytes = Bytes(c);
    EXPECT_EQ(bytes.size(), c.GetStreamSize());
    // Three bytes come on top of the record, the first of them the version.
    EXPECT_EQ(bytes.size(), RecordBytes(c.record).size() + 3);
    EXPECT_EQ(uint8_t(bytes[0]), 1);

    CCompressibilityDataContainer back;
    std::istringstream in(bytes, std::ios::binary);
    ASSERT_TRUE(back.Read(in));
    EXPECT_EQ(RecordBytes(back.record), RecordBytes(c.record));
    EXPECT_EQ(back.flag, 1);

    // Version 2 is refused and leaves the defaults.
    std::string newer = bytes;
    // Only the version byte changes, so the refusal can rest on nothing else. The container still
    // holds the record read before, which shows that a refused read clears it, unlike
    // TNumArray::Read, which keeps the old values.
    newer[0] = 2;
    std::istringstream in2(newer, std::ios::binary);
    EXPECT_FALSE(back.Read(in2));
    EXPECT_EQ(RecordBytes(back.record), RecordBytes(CGasCompressibilityTable()));
    EXPECT_EQ(back.flag, 0);
}

TEST(CompressibilityContainer, SegmentRowsAndSizes)
{
    struct Case {
        uint32_t rows;
        uint32_t perSegment;
        uint32_t last;
    };
    // The first eight segments get a ninth of the rows each, rounded down, and the last takes the
    // rest: 26 / 9 gives 2, leaving 26 - 16 = 10. Below nine rows everything lands in the last
    // segment.
    for (const Case& k : {Case{20, 2, 4}, Case{5, 0, 5}, Case{9, 1, 1}, Case{0, 0, 0}, Case{26, 2, 10}}) {
        SCOPED_TRACE(k.rows);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(CCompressibilityData::CCompressibilitySegment::RowsIn(i, k.rows), k.perSegment);
            EXPECT_EQ(CCompressibilityData::CCompressibilitySegment::FirstRow(i, k.rows), i * k.perSegment);
        }
        EXPECT_EQ(CCompressibilityData::CCompressibilitySegment::RowsIn(8, k.rows), k.last);
    }
    // Byte for byte: segment 0 of a 20 x 3 table, segment 8 likewise.
    CCompressibilityDataContainer c;
    c.record = MakeRecord(20, 3);
    CCompressibilityData legacy(&c, 1090);
    const std::string s0 = Bytes(legacy.Segment(0)), s8 = Bytes(legacy.Segment(8));
    // A row is a counted array, 4 + 3 * 8 = 28 bytes. Segment 0 has a 9-byte header, the version
    // and four 16-bit numbers, as it also carries the table's size; the others have 5 bytes, the
    // version, row count and first row.
    EXPECT_EQ(s0.size(), 2u * (8 * 3 + 4) + 9);
    EXPECT_EQ(s8.size(), 4u * (8 * 3 + 4) + 5);
    EXPECT_EQ(s0.size(), legacy.Segment(0).GetStreamSize());
    EXPECT_EQ(s8.size(), legacy.Segment(8).GetStreamSize());
    EXPECT_EQ(legacy.Segment(8).GetSubsetId(), 1099);
    std::istringstream in(s8, std::ios::binary);
    EXPECT_EQ(NBinary::Get<uint8_t>(in), 1);
    EXPECT_EQ(NBinary::Get<uint16_t>(in), 4);   // rows
    EXPECT_EQ(NBinary::Get<uint16_t>(in), 16);  // first row
}

TEST(CompressibilityContainer, LegacyStorageReadsBack)
{
    // 20 and 37 rows leave the last segment larger than the others (4 against 2, 5 against 4), and
    // with 5 rows the first eight are empty.
    for (uint32_t rows : {20u, 5u, 37u}) {
        SCOPED_TRACE(rows);
        const CGasCompressibilityTable t = MakeRecord(rows, 4);
        MemorySubsets file = LegacyFile(t, 1600, 1);
        CCompressibilityDataContainer target;
        CCompressibilityData legacy(&target, 1600);
        ASSERT_TRUE(legacy.ReadFromFile(file));
        EXPECT_EQ(target.record.compressibility.GetRows(), rows);
        for (uint32_t r = 0; r < rows; ++r)
            EXPECT_TRUE(target.record.compressibility[r] == t.compressibility[r]) << r;
        EXPECT_TRUE(target.record.pressures == t.pressures);
        // MakeRecord sets no psat; these values come from LegacyBlock, so they prove that the
        // parent block was read as well as the segments.
        EXPECT_TRUE(target.record.psat == (DoubleArray{1, 2}));
        EXPECT_EQ(target.flag, 1);
    }
}

TEST(CompressibilityContainer, FourSegmentFileReads)
{
    const CGasCompressibilityTable t = MakeRecord(18, 2);
    MemorySubsets file = LegacyFile(t, 1090, 0);
    // 18 rows make two per segment. Ids 1091 to 1094 remain, that is segments 0 to 3 with rows 0
    // to 7, so row 7 is the last one stored and row 8 the first left at zero.
    for (uint16_t id = 1095; id <= 1099; ++id)
        file.blocks.erase(id);
    CCompressibilityDataContainer target;
    CCompressibilityData legacy(&target, 1090);
    ASSERT_TRUE(legacy.ReadFromFile(file));
    EXPECT_TRUE(target.record.compressibility[7] == t.compressibility[7]);
    // Rows of the missing segments are zeros.
    EXPECT_EQ(target.record.compressibility.At(8, 0), 0.0);
    EXPECT_EQ(target.record.compressibility.At(17, 1), 0.0);

    // A missing early segment fails in a new file, is passed over in an old one.
    file.blocks.erase(1092);
    CCompressibilityData again(&target, 1090);
    EXPECT_FALSE(again.ReadFromFile(file));
    // The same incomplete file is read again with only the format version lowered from 7 to 6, so
    // that number alone decides whether the gap is an error.
    file.formatVersion = 6;
    EXPECT_TRUE(again.ReadFromFile(file));
}

TEST(CompressibilityContainer, LegacyBlockVersions)
{
    const CGasCompressibilityTable t = MakeRecord(3, 2);
    struct Case {
        uint8_t version;
        bool text;
        bool arrays;
        int16_t flag;
    };
    for (const Case& k : {Case{1, false, false, 0}, Case{2, true, false, 0}, Case{2, false, true, 0},
                          Case{3, true, true, 0}, Case{4, true, true, 1}, Case{6, true, true, 1}}) {
        // The text flag is part of the trace because version 2 occurs twice: 21 with the text, 20
        // without.
        SCOPED_TRACE(int(k.version) * 10 + k.text);
        CCompressibilityDataContainer target;
        CCompressibilityData legacy(&target, 1090);
        std::istringstream in(LegacyBlock(k.version, k.text, t, 5), std::ios::binary);
        ASSERT_TRUE(legacy.Read(in));
        EXPECT_TRUE(target.record.pressures == t.pressures);
        EXPECT_TRUE(target.record.temperatures == t.temperatures);
        EXPECT_EQ(target.record.gamma == (DoubleArray{3, 4}), k.arrays);
        // Each block is given the flag 5. Version 4 reads its byte as yes or no and yields 1,
        // version 5 and later keep the number, and older ones leave 0.
        EXPECT_EQ(target.flag, k.version >= 5 ? 5 : k.flag);
    }
}

TEST(CompressibilityContainer, SegmentsOutsideTheTableStoreNothing)
{
    CCompressibilityDataContainer target;
    target.record.compressibility.Resize(20, 2);
    // A value no segment below contains, so any cell that gets overwritten stands out.
    target.record.compressibility.Fill(7.0);
    CCompressibilityData legacy(&target, 1090);

    // Segment 1 naming rows 19 and 20 of a 20-row table.
    std::ostringstream out(std::ios::binary);
    out.put(1);
    NBinary::Put<uint16_t>(out, 2);
    NBinary::Put<uint16_t>(out, 19);
    for (int r = 0; r < 2; ++r)
        DoubleArray{1.0, 2.0}.Write(out);
    std::istringstream in(out.str(), std::ios::binary);
    legacy.Segment(1).Read(in);
    // Row 19 does lie in the table, but the segment also names row 20, one past the end, and so
    // must not be stored even in part.
    EXPECT_EQ(target.record.compressibility.At(19, 0), 7.0);

    // A row count the block cannot hold fails before anything is read.
    std::ostringstream big(std::ios::binary);
    big.put(1);
    // 60000 rows are announced, but a single row of 4 + 16 bytes follows.
    NBinary::Put<uint16_t>(big, 60000);
    NBinary::Put<uint16_t>(big, 0);
    DoubleArray{1.0, 2.0}.Write(big);
    std::istringstream in2(big.str(), std::ios::binary);
    EXPECT_FALSE(legacy.Segment(2).Read(in2));
    EXPECT_EQ(target.record.compressibility.At(0, 0), 7.0);

    // Segment 0 sizing the table, then a row stored in range.
    std::ostringstream s0(std::ios::binary);
    s0.put(1);
    // In segment 0 the table's rows and columns come first (3 and 2), then its own row count and
    // first row (1 and 0).
    NBinary::Put<uint16_t>(s0, 3);
    NBinary::Put<uint16_t>(s0, 2);
    NBinary::Put<uint16_t>(s0, 1);
    NBinary::Put<uint16_t>(s0, 0);
    DoubleArray{4.0, 5.0}.Write(s0);
    std::istringstream in3(s0.str(), std::ios::binary);
    ASSERT_TRUE(legacy.Segment(0).Read(in3));
    EXPECT_EQ(target.record.compressibility.GetRows(), 3u);
    EXPECT_EQ(target.record.compressibility.At(0, 1), 5.0);
    // This cell held 7.0 before, so sizing the table from segment 0 also clears the old values.
    EXPECT_EQ(target.record.compressibility.At(2, 1), 0.0);
}

} // namespace compressibility_container_test
