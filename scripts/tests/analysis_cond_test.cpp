/*
 * Tests how analysis conditions are kept in a subset file: a record under the family's subset id,
 * and the step list in a segment with an id of its own. A write puts the list into a free segment
 * first and drops the old segment afterwards, so a failed write leaves the old list readable.
 * Apart from the test of the segment order, each test writes through one condition object and
 * reads back through a second one on the same file. The fixture registers the family and sets the
 * manager as the app before each test, and clears the app after it.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "files/CFileManager.h"
#include "files/CSubsetFile.h"
#include "platform/os/TestFolder.h"
#include "scripts/CScrAnalysisCond.h"
#include "scripts/CScrAnlCommentStep.h"
#include "scripts/CScrFamily.h"
#include "instrument/CScrScript7310.h"
#include "scripts/tests/ScrTestSupport.h"

namespace analysis_cond_test {

using namespace NScrTest;

namespace {

// A raw record under a subset id, to store old forms.
class RawCondRecord : public CFileMMI {
public:
    RawCondRecord(Hub* hub, uint16_t id, Bytes bytes) : CFileMMI(hub), m_id(id), m_bytes(std::move(bytes)) {}
    uint16_t GetSubsetId() const override { return m_id; }
    void SetDefaults() override {}
    uint32_t GetStreamSize() const override { return uint32_t(m_bytes.size()); }
    bool ReadBody(std::istream&) override { return true; }
    bool WriteBody(std::ostream&) const override { return true; }
    // Replaces the whole write, not just the body, so the file receives exactly the given bytes,
    // version byte included.
    bool Write(std::ostream& out) const override
    {
        out.write(reinterpret_cast<const char*>(m_bytes.data()), std::streamsize(m_bytes.size()));
        return bool(out);
    }

private:
    uint16_t m_id;
    Bytes m_bytes;
};

// A bare second user of a file, so that segments can be taken by something other than the
// condition under test.
class PlainHolder : public CBaseMMI {
public:
    using CBaseMMI::CBaseMMI;
};

struct ScrConditions : ::testing::Test {
    OsTempFolder tmp;
    CFileManager manager{CStr(u"7310Chemi"), 1};
    void SetUp() override
    {
        Register7310Family();
        CFileManager::SetApp(&manager);
    }
    void TearDown() override { CFileManager::SetApp(nullptr); }
    CFileSpec FileAt(const std::string& name) const { return CFileSpec(CStr::FromUtf8(tmp.Path(name))); }
    static void AddComment(CScrAnalysisCond& cond, const char* text)
    {
        auto step = std::make_unique<CScrAnlCommentStep>();
        step->m_text = CStr(text);
        cond.GetStepList().InsertStep(std::move(step), cond.GetStepList().GetStepCount());
    }
    static CStr FirstComment(CScrAnalysisCond& cond)
    {
        auto* step = dynamic_cast<CScrAnlCommentStep*>(cond.GetStepList().GetStep(0));
        return step ? CStr(step->m_text) : CStr();
    }
};

} // namespace

TEST_F(ScrConditions, AVersion1RecordMovesIntoASegment)
{
    const CFileSpec fspec = FileAt("cond.sac");
    {
        CScrAnalysisCond cond(0, &manager, fspec, 4);
        AddComment(cond, "inline");
        // The old form holds the step list inside the record, so the list is written to memory
        // first and appended behind the name.
        std::ostringstream steps(std::ios::binary);
        ASSERT_TRUE(cond.GetStepList().Write(steps));
        Bytes v1{1};
        // The text has 40 characters, which leaves one byte of the 41 byte field.
        Narrow(v1, "Old conditions with a 41 byte name field", 41);
        const std::string s = steps.str();
        v1.insert(v1.end(), s.begin(), s.end());
        RawCondRecord raw(&manager, 1052, v1);
        ASSERT_EQ(cond.GetRootFile()->WriteSubset(&raw), 1);
    }
    {
        CScrAnalysisCond cond(0, &manager, fspec, 4);
        EXPECT_EQ(cond.GetName(), CStr(u"Old conditions with a 41 byte name field"));
        // Segment 0 means that the list came from the record itself. The first write then moves it
        // to segment 3100.
        EXPECT_EQ(cond.GetSegmentId(), 0);
        ASSERT_EQ(cond.GetStepList().GetStepCount(), 1);
        ASSERT_TRUE(cond.WriteTo(CFileSpec()));
        EXPECT_EQ(cond.GetSegmentId(), 3100);
        EXPECT_EQ(cond.GetRootFile()->GetAttributeText(2), CStr(u"AnlCond"));
    }
    CScrAnalysisCond back(0, &manager, fspec, 3);
    EXPECT_EQ(back.GetStoredVersion(), 3);
    EXPECT_EQ(back.GetSegmentId(), 3100);
    EXPECT_EQ(FirstComment(back), CStr(u"inline"));
}

TEST_F(ScrConditions, EachWriteTakesTheNextFreeSegmentBeforeTheOldOneGoes)
{
    CScrAnalysisCond cond(0, &manager, FileAt("twice.sac"), 4);
    AddComment(cond, "x");
    std::vector<uint16_t> ids;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(cond.WriteTo(CFileSpec()));
        ids.push_back(cond.GetSegmentId());
    }
    // The second write cannot reuse 3100, which still holds the current list, so it takes 3101.
    // Only then is 3100 freed, and the third write finds it as the lowest free id.
    EXPECT_EQ(ids, std::vector<uint16_t>({3100, 3101, 3100}));
    const auto stored = cond.GetRootFile()->GetSubsetIds();
    EXPECT_EQ(stored.count(3101), 0u);  // the old segment is gone

    CScrAnalysisCond family1(1, &manager, FileAt("f1.sac"), 4);
    // The subset id depends on the family: 1621 here, while the record of family 0 above was
    // stored under 1052.
    EXPECT_EQ(family1.GetSubsetId(), 1621);
}

TEST_F(ScrConditions, TheOldSegmentIsGoneFromTheFileAfterEverySave)
{
    // Saves whose records keep their length: the deletion of the old
    // segment still reaches the disk.
    const CFileSpec fspec = FileAt("saved.sac");
    {
        CScrAnalysisCond cond(0, &manager, fspec, 4);
        AddComment(cond, "x");
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(cond.WriteTo(CFileSpec()));
    }
    // The condition has gone out of scope, and the file is opened directly instead of through the
    // manager, so the ids listed are those on disk.
    CSubsetFile file(&manager, fspec, HubKey(0, fspec.GetFullPath()), 1);
    ASSERT_TRUE(file.IsOpen());
    std::vector<uint16_t> segments;
    for (uint16_t id : file.GetSubsetIds())
        if (id >= CScrAnalysisCond::SegmentBase + 2000)
            segments.push_back(id);
    // Three writes used 3100, 3101 and 3100 again. A leftover 3101 would show up here as a second
    // entry.
    EXPECT_EQ(segments, std::vector<uint16_t>({3100}));
    CScrAnalysisCond back(0, &manager, fspec, 3);
    EXPECT_EQ(FirstComment(back), CStr(u"x"));
}

TEST_F(ScrConditions, WithEverySegmentTakenTheWriteFailsAndTheOldListReads)
{
    const CFileSpec fspec = FileAt("full.sac");
    CScrAnalysisCond cond(0, &manager, fspec, 4);
    AddComment(cond, "kept");
    ASSERT_TRUE(cond.WriteTo(CFileSpec()));
    ASSERT_EQ(cond.GetSegmentId(), 3100);
    // Other segments take 3101 to 3409.
    PlainHolder other(&manager);
    // The manager hands out the file object the condition already uses, so both compete for the
    // same segment ids.
    CSubsetFile* file = manager.OpenFile(&other, fspec, 9, 0, 2);
    ASSERT_EQ(file, cond.GetRootFile());
    for (int id = 3101; id <= 3409; ++id) {
        // The segment object ends with each pass but its id stays taken, which is why the next
        // pass gets the following id.
        auto segment = file->OpenWriteSegment(&other, CScrAnalysisCond::SegmentBase);
        ASSERT_TRUE(segment->GetStatus().IsGood()) << id;
        ASSERT_EQ(segment->GetId(), id);
    }
    AddComment(cond, "lost");
    // The condition holds 3100 and the others hold 3101 to 3409. As the old segment is freed only
    // after a new one is written, no id is left and the write fails.
    EXPECT_FALSE(cond.WriteTo(CFileSpec()));
    EXPECT_EQ(cond.GetSegmentId(), 3100);

    CScrAnalysisCond back(0, &manager, fspec, 3);
    ASSERT_EQ(back.GetStepList().GetStepCount(), 1);
    EXPECT_EQ(FirstComment(back), CStr(u"kept"));
    // Gives back the use of the file that OpenFile granted to this holder.
    manager.ReleaseFile(&other, file);
}

} // namespace analysis_cond_test
