/*
 * Exercises how a script sample's collected data accepts data replies, spreads their rows over
 * numbered blocks, and survives saving, loading and a shared file. Reply builds the raw bytes that
 * AddDataRecord parses; accepted rows land in the table of their set, and the tables of one
 * CScrCollectedData draw block ids from a common sequence. Row times normally equal row numbers,
 * so reading a time back with RowTime shows lost, repeated or misplaced rows. Some tests work
 * purely in memory, while those needing a file wrap the data in ScrDoc and go through WriteTo.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <sstream>

#include "foundation/CLogger.h"
#include "samples/tests/SampleFixture.h"
#include "scripts/CScrCollectedData.h"

namespace script_data_test {

using namespace sampletest;

namespace {

// A sample document whose collected data are the script's.
class ScrDoc : public CSampleBase {
public:
    ScrDoc(Hub* hub, const CFileSpec& fspec, int mode) : CSampleBase(hub, fspec, mode)
    {
        // Script samples keep their data blocks (2000 to 2999) as subsets.
        if (CSubsetFile* file = GetRootFile())
            file->SetSegmentThreshold(3100);
        // Virtual calls made while the base constructor runs do not reach the overrides below, so
        // both parts are created here. Until then the getters return null, which is why the parts
        // exist and have been read before OpenDocument runs.
        m_info = std::make_unique<TestInfo>(this);
        m_info->AttachAndRead();
        m_data = std::make_unique<CScrCollectedData>(this);
        m_data->AttachAndRead();
        CreateSampleLog();
        OpenDocument();
    }
    uint16_t GetSubsetId() const override { return 1050; }
    // Both parts are written before the base class writes its share; the result is the base's
    // alone.
    int WriteToFile(CSubsetFile* file) override
    {
        m_info->WriteToFile(file);
        m_data->WriteToFile(file);
        return CSampleBase::WriteToFile(file);
    }
    int WriteCollectedData(CSubsetFile* file) override { return m_data->WriteToFile(file); }
    CSampleInformationBase* GetSampleInformation() override { return m_info.get(); }
    const CSampleInformationBase* GetSampleInformation() const override { return m_info.get(); }
    CollectedDataBase* GetCollectedData() override { return m_data.get(); }
    const CollectedDataBase* GetCollectedData() const override { return m_data.get(); }
    void BuildScriptDictionary(void*) override {}
    std::unique_ptr<NewSampleIDControl> MakeNewSampleIdTemplate(CFileSpec&, const CFileSpec&) override
    {
        return nullptr;
    }
    CScrCollectedData& Data() { return *m_data; }

private:
    // Both objects were given a pointer to this document. Members are destroyed in reverse order
    // and before the base, so the data goes first and the document base outlives both.
    std::unique_ptr<TestInfo> m_info;
    std::unique_ptr<CScrCollectedData> m_data;
};

// A data reply: header, then rows whose time is the row number and whose
// values are time + channel / 10.
std::vector<uint8_t> Reply(uint16_t set, uint16_t values, uint16_t complete, uint16_t block, uint16_t rows,
                           uint32_t firstTime = 0)
{
    // The layout is six 16-bit words, low byte first, then rows of a 32-bit time and one float per
    // value. The size is 12 + rows * (4 + 4 * values): 5 rows of 4 values give 112 bytes.
    std::vector<uint8_t> r;
    auto put16 = [&](uint16_t v) {
        r.push_back(uint8_t(v));
        r.push_back(uint8_t(v >> 8));
    };
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            r.push_back(uint8_t(v >> (8 * i)));
    };
    put16(set);
    put16(values);
    put16(complete);
    put16(block);
    put16(rows);
    put16(0);
    for (uint32_t i = 0; i < rows; ++i) {
        put32(firstTime + i);
        for (uint16_t c = 0; c < values; ++c) {
            float f = float(firstTime + i) + float(c) / 10;
            uint32_t bits;
            // Copying the bits lets put32 write the float in the same low-byte-first order as the
            // integers, whatever the host's order.
            std::memcpy(&bits, &f, 4);
            put32(bits);
        }
    }
    return r;
}

uint32_t RowTime(const uint8_t* row)
{
    // Built from single bytes, so the row needs no alignment. The cast before the shift keeps a
    // high top byte out of the sign bit of an int.
    return uint32_t(row[0]) | uint32_t(row[1]) << 8 | uint32_t(row[2]) << 16 | uint32_t(row[3]) << 24;
}

struct ScriptData : SampleFixture {};

} // namespace

TEST_F(ScriptData, SixValuesPerRowStartTheSecondBlockAtRow2012)
{
    CScrCollectedData data(static_cast<CCoordSubset*>(nullptr));
    // A row takes 4 + 6 * 4 = 28 bytes, so 2012 rows fill 56336 bytes and the 2013th opens a new
    // block. The 670 rows of 84 bytes used further down (56280 bytes) fit the same limit, as one
    // more row would reach 56364 in either case.
    const auto reply = Reply(0, 6, 0, 0, 2013);
    ASSERT_TRUE(data.AddDataRecord(reply.data(), reply.size()));
    const auto& blocks = data.GetTable(0).GetBlocks();
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].rows, 2012);
    EXPECT_EQ(blocks[1].rows, 1);
    EXPECT_EQ(blocks[0].id, 2000);
    EXPECT_EQ(blocks[1].id, 2001);
    EXPECT_EQ(data.GetTable(0).GetTotalRows(), 2013u);
    EXPECT_EQ(data.NextBlockId(), 2002);
}

TEST_F(ScriptData, GrowingRepliesOfOneBlockAreTakenOnce)
{
    CScrCollectedData data(static_cast<CCoordSubset*>(nullptr));
    struct Step {
        uint16_t complete, rows;
        uint32_t total;
        uint16_t expected;
    };
    // Each reply repeats block 3 from its first row. The second adds only the 15 rows beyond the
    // 10 already held; the third adds none, but its complete flag moves the expected block on to
    // 4.
    for (const Step& s : {Step{0, 10, 10, 3}, Step{0, 25, 25, 3}, Step{1, 25, 25, 4}}) {
        const auto reply = Reply(5, 2, s.complete, 3, s.rows);
        ASSERT_TRUE(data.AddDataRecord(reply.data(), reply.size()));
        EXPECT_EQ(data.GetTable(5).GetTotalRows(), s.total);
        EXPECT_EQ(data.GetExpectedBlock(5), s.expected);
    }
    for (uint32_t i = 0; i < 25; ++i)
        EXPECT_EQ(RowTime(data.GetTable(5).GetRow(i)), i);
    EXPECT_EQ(data.GetTable(5).FindRow(7), 7u);
    // A time later than every row yields the row count, one past the last index.
    EXPECT_EQ(data.GetTable(5).FindRow(1000), 25u);

    const auto ignored = Reply(130, 2, 0, 0, 3);
    EXPECT_FALSE(data.AddDataRecord(ignored.data(), ignored.size()));
    // A set number out of range falls back to the table of set 0, so that table must still be
    // empty to show the refused rows did not end up there.
    EXPECT_EQ(&data.GetTable(130), &data.GetTable(0));
    EXPECT_EQ(data.GetTable(0).GetTotalRows(), 0u);
}

TEST_F(ScriptData, RepliesThatDoNotFitTheirLengthsAreRejectedAndWarnedOnce)
{
    CScrCollectedData data(static_cast<CCoordSubset*>(nullptr));
    // Set 1 has three channels here and every other set twenty, so a reply of four values is too
    // wide for set 1 only.
    data.SetChannelCountSource([](uint16_t set) { return set == 1 ? 3 : 20; });
    auto cut = Reply(0, 4, 0, 0, 5);
    cut.resize(cut.size() - 1);
    EXPECT_FALSE(data.AddDataRecord(cut.data(), cut.size()));
    // Eleven bytes is one short of the header itself.
    EXPECT_FALSE(data.AddDataRecord(cut.data(), 11));
    const auto wide = Reply(1, 4, 0, 0, 2);
    EXPECT_FALSE(data.AddDataRecord(wide.data(), wide.size()));
    const auto fine = Reply(1, 3, 0, 0, 2);
    EXPECT_TRUE(data.AddDataRecord(fine.data(), fine.size()));
    // Two values would pass the channel limit, but the table already holds rows of three values
    // and its row size cannot change.
    const auto otherSize = Reply(1, 2, 0, 0, 3);
    EXPECT_FALSE(data.AddDataRecord(otherSize.data(), otherSize.size()));
    EXPECT_EQ(data.GetTable(0).GetTotalRows(), 0u);
    EXPECT_EQ(data.GetTable(1).GetTotalRows(), 2u);
    // Four replies were refused, and the count is 4 rather than the 15 rows they announced
    // together.
    EXPECT_EQ(data.GetDroppedRows(), 4u);
    EXPECT_EQ(CountBoxes(3992), 1);  // warned once
}

TEST_F(ScriptData, RowsNeedingABlockPastTheLastIdAreDropped)
{
    CScrCollectedData data(static_cast<CCoordSubset*>(nullptr));
    // Set 7 has started block 2999.
    std::ostringstream table(std::ios::binary);
    table.put(1);
    // The bytes B7 0B are 0x0BB7, low byte first, which is 2999, the last block id.
    const uint8_t body[] = {1, 0, 0xB7, 0x0B, 1, 0, 1, 0, 0, 0, 2, 0};
    table.write(reinterpret_cast<const char*>(body), sizeof body);
    std::istringstream in(table.str(), std::ios::binary);
    ASSERT_TRUE(data.GetTable(7).Read(in));
    // Zero means that no id is left.
    EXPECT_EQ(data.NextBlockId(), 0);
    const auto reply = Reply(3, 2, 0, 0, 4);
    // The reply is well formed, so the call succeeds even though none of its rows is kept; only
    // the dropped count tells.
    EXPECT_TRUE(data.AddDataRecord(reply.data(), reply.size()));
    EXPECT_EQ(data.GetTable(3).GetTotalRows(), 0u);
    EXPECT_EQ(data.GetDroppedRows(), 4u);
    EXPECT_EQ(CountBoxes(3990), 1);
}

TEST_F(ScriptData, DroppedRowsWriteOneLogLinePerRun)
{
    CScrCollectedData data(static_cast<CCoordSubset*>(nullptr));
    std::ostringstream table(std::ios::binary);
    table.put(1);
    const uint8_t body[] = {1, 0, 0xB7, 0x0B, 1, 0, 1, 0, 0, 0, 2, 0};
    table.write(reinterpret_cast<const char*>(body), sizeof body);
    std::istringstream in(table.str(), std::ios::binary);
    ASSERT_TRUE(data.GetTable(7).Read(in));
    for (uint16_t chunk = 0; chunk < 5; ++chunk) {
        // Every reply is a complete block with the next number and later times, so none can be
        // skipped as a repeat: 5 * 40 = 200 rows are dropped.
        const auto reply = Reply(3, 2, 1, chunk, 40, chunk * 40u);
        EXPECT_TRUE(data.AddDataRecord(reply.data(), reply.size()));
    }
    EXPECT_EQ(data.GetDroppedRows(), 200u);
    size_t logLines = 0;
    // Counts every entry of kind 0 in the shared logger, so any other such line written during
    // this test would break the check.
    for (const auto& m : CLogger::Get().GetQueue())
        logLines += m.kind == 0;
    EXPECT_EQ(logLines, 1u);
    EXPECT_EQ(CountBoxes(3990), 1);
}

// Save as: the copy holds every row, also those of the block still in
// memory that the own file has not had yet.
TEST_F(ScriptData, SaveAsKeepsTheRowsStillInMemory)
{
    const CFileSpec fspec = FileAt("orig.smp");
    const CFileSpec copy = FileAt("copy.smp");
    {
        ScrDoc doc(&manager, fspec, 4);
        doc.WriteTo(CFileSpec());
        CScrCollectedData& data = doc.Data();
        // 900 rows of 20 values make a full block of 670 and a second one of 230 that is still
        // growing.
        for (uint16_t chunk = 0; chunk < 9; ++chunk) {
            const auto reply = Reply(0, 20, 1, chunk, 100, chunk * 100u);
            ASSERT_TRUE(data.AddDataRecord(reply.data(), reply.size()));
        }
        ASSERT_EQ(data.GetTable(0).GetBlocks().size(), 2u);
        ASSERT_TRUE(doc.WriteTo(copy));
    }
    ScrDoc back(&manager, copy, 3);
    CScrCollTableData& t = back.Data().GetTable(0);
    ASSERT_EQ(t.GetTotalRows(), 900u);
    // Covers both sides of the block boundary, 669 and 670, besides the first and last row.
    for (uint32_t i : {0u, 669u, 670u, 899u}) {
        const uint8_t* row = t.GetRow(i);
        ASSERT_NE(row, nullptr) << i;
        EXPECT_EQ(RowTime(row), i);
    }
}

TEST_F(ScriptData, RecordsAndBlocksReachTheFileAndReadBack)
{
    const CFileSpec fspec = FileAt("script.smp");
    {
        ScrDoc doc(&manager, fspec, 4);
        doc.WriteTo(CFileSpec());
        CScrCollectedData& data = doc.Data();
        data.SetInstrumentText(CStr(u"Unit 2"));
        data.SetConditionResults({{3, 1}, {9, 7}});
        // Two sets, three blocks for set 0 (20 values a row: 1 block = 670 rows).
        for (uint16_t chunk = 0; chunk < 15; ++chunk) {
            const auto reply = Reply(0, 20, 1, chunk, 100, chunk * 100u);
            ASSERT_TRUE(data.AddDataRecord(reply.data(), reply.size()));
        }
        const auto other = Reply(1, 1, 0, 0, 50, 7000);
        ASSERT_TRUE(data.AddDataRecord(other.data(), other.size()));
        EXPECT_EQ(data.GetTable(0).GetBlocks().size(), 3u);
        ASSERT_TRUE(doc.WriteTo(CFileSpec()));
    }
    ScrDoc back(&manager, fspec, 3);
    CScrCollectedData& data = back.Data();
    EXPECT_EQ(data.GetInstrumentText(), CStr(u"Unit 2"));
    EXPECT_EQ(data.GetConditionResult(9), 7);
    EXPECT_EQ(data.GetConditionResult(4), 0);
    ASSERT_EQ(data.GetTable(0).GetTotalRows(), 1500u);
    // The 1500 rows split into 670, 670 and 160, so 1340 is the first row of the third block.
    for (uint32_t i : {0u, 669u, 670u, 1340u, 1499u}) {
        const uint8_t* row = data.GetTable(0).GetRow(i);
        ASSERT_NE(row, nullptr) << i;
        EXPECT_EQ(RowTime(row), i);
        float last;
        // Skips the time and 19 values, 4 + 19 * 4 = 80 bytes, to reach channel 19, whose value is
        // the time plus 1.9.
        std::memcpy(&last, row + 4 * 20, 4);
        EXPECT_FLOAT_EQ(last, float(i) + 1.9f);
    }
    EXPECT_EQ(RowTime(data.GetTable(1).GetRow(49)), 7049u);
    EXPECT_EQ(data.GetExpectedBlock(0), 15);
}

TEST_F(ScriptData, Version1RecordLeavesTheLaterSetsEmpty)
{
    std::string record(1, '\x01');
    for (int a = 0; a < 3; ++a)
        for (int i = 0; i < 32; ++i) {
            // Only the last of the 32 entries is set, so finding 9 at set 31 shows the entry is
            // read from its right place.
            record.push_back(char(i == 31 ? 9 : 0));
            record.push_back(0);
        }
    std::string text = "Old unit";
    text.resize(64, '\0');
    record += text;
    // The explicit length of 9 is needed because the literal contains zero bytes, which would
    // otherwise end the string after its first byte.
    for (int t = 0; t < 32; ++t)
        record += std::string("\x01\x00\x00\x00\x00\x00\x00\x00\x00", 9);
    record += std::string(36, '\0');
    CScrCollectedData data(static_cast<CCoordSubset*>(nullptr));
    std::istringstream in(record, std::ios::binary);
    ASSERT_TRUE(data.Read(in));
    EXPECT_EQ(data.GetInstrumentText(), CStr(u"Old unit"));
    EXPECT_EQ(data.GetSetValuesPerRow(31), 9);
    EXPECT_EQ(data.GetSetValuesPerRow(32), 0);
    EXPECT_EQ(data.GetTable(100).GetTotalRows(), 0u);
}

TEST_F(ScriptData, MutatedRepliesAndBlocksStayInBounds)
{
    // The fixed seed lets a failure be repeated with the same build.
    std::mt19937 random(132);
    CScrCollectedData data(static_cast<CCoordSubset*>(nullptr));
    for (int n = 0; n < 20000; ++n) {
        std::vector<uint8_t> reply = Reply(uint16_t(random() % 4), uint16_t(random() % 6), uint16_t(random() % 2),
                                           uint16_t(random() % 3), uint16_t(random() % 8));
        const int flips = int(random() % 4);
        for (int f = 0; f < flips && !reply.empty(); ++f)
            reply[random() % reply.size()] = uint8_t(random());
        // Cuts the reply to any length from nothing to its full size; the + 1 allows the full
        // size.
        reply.resize(random() % (reply.size() + 1));
        // The result is ignored because a damaged reply may be taken or refused; what counts is
        // that the rows kept stay readable.
        data.AddDataRecord(reply.data(), reply.size());
    }
    for (uint32_t set = 0; set < 4; ++set) {
        CScrCollTableData& table = data.GetTable(set);
        for (uint32_t i = 0; i < table.GetTotalRows(); i += 97)
            EXPECT_NE(table.GetRow(i), nullptr);
    }
    // Stored blocks with lying counts fail to read instead of reading on.
    CScrCollDataBlock block(2000, 0, &data);
    for (int n = 0; n < 2000; ++n) {
        std::string bytes(1, '\x01');
        const uint16_t rows = uint16_t(random());
        const uint16_t values = uint16_t(random() % 300);
        bytes += char(rows & 0xFF);
        bytes += char(rows >> 8);
        bytes += char(values & 0xFF);
        bytes += char(values >> 8);
        bytes += std::string(random() % 3000, 'x');
        std::istringstream in(bytes, std::ios::binary);
        const bool ok = block.Read(in);
        // The + 1 stands for the time of each row: 10 rows of 2 values need 120 bytes. The 5 taken
        // off below covers the version byte and the two counts, and zero rows need nothing.
        const uint64_t need = uint64_t(rows) * (values + 1u) * 4;
        EXPECT_EQ(ok, need <= bytes.size() - 5 && need <= 0xFFFF) << rows << " " << values;
        // The block is reused for each round, so a longer length left from an earlier read would
        // show up here.
        EXPECT_LE(block.GetLength(), bytes.size());
    }
}

TEST_F(ScriptData, RefusedBlockWriterKeepsTheRowsItAppended)
{
    const CFileSpec fspec = FileAt("shared_script.smp");
    {
        ScrDoc creator(&manager, fspec, 4);
        const auto first = Reply(0, 2, 0, 0, 10);
        ASSERT_TRUE(creator.Data().AddDataRecord(first.data(), first.size()));
        ASSERT_TRUE(creator.WriteTo(CFileSpec()));
    }
    ScrDoc writer(&manager, fspec, 10);
    ScrDoc recorder(&manager, fspec, 5);
    ASSERT_TRUE(writer.IsOpen());
    ASSERT_TRUE(recorder.IsOpen());
    // Writer and recorder both start from the 10 stored rows. They extend the same unfinished
    // block to 15 and 12 rows, and the recorder saves first, leaving 12 in the file.
    const auto fifteen = Reply(0, 2, 0, 0, 15);
    ASSERT_TRUE(writer.Data().AddDataRecord(fifteen.data(), fifteen.size()));
    const auto twelve = Reply(0, 2, 0, 0, 12);
    ASSERT_TRUE(recorder.Data().AddDataRecord(twelve.data(), twelve.size()));
    ASSERT_TRUE(recorder.WriteTo(CFileSpec()));
    // The writer is refused by the recording holder: it takes the stored
    // block and keeps its own rows after it.
    ASSERT_TRUE(writer.WriteTo(CFileSpec()));
    ScrDoc reader(&manager, fspec, 3);
    CScrCollDataBlock stored(2000, 1, &reader.Data());
    ASSERT_EQ(stored.GetRows(), 15);
    // A row is 4 + 2 * 4 = 12 bytes. Times 0 to 14 in order show that the writer added only its
    // rows 12 to 14 after the stored ones, with none doubled or lost.
    for (uint32_t i = 0; i < 15; ++i)
        EXPECT_EQ(RowTime(stored.GetData() + i * 12), i);
}

} // namespace script_data_test
