// Sequential segments: reserving, reading to the end, one writer at a time,
// moving the writer when something else is appended, copying.

#include <gtest/gtest.h>

#include "files/tests/ContainerFixture.h"

namespace segments_test {

namespace {

// ContainerTest is a base and so is built before holder, whose constructor takes the address of
// manager. A test gets its shared files from OpenFor and gives them back with ReleaseFile under
// the same holder.
class Segments : public ::testing::Test, public ContainerTest {
protected:
    // Opens the file in the name of h, which counts as one of its holders until ReleaseFile. A
    // second holder asking for the same path gets the same object, so the pointer is shared and
    // belongs to the manager.
    CSubsetFile* OpenFor(CBaseMMI* h, const std::string& name)
    {
        CSubsetFile* f = manager.OpenFile(h, CFileSpec(PathOf(name)), 4, 0, 2);
        EXPECT_NE(nullptr, f);
        return f;
    }
    Voter holder{&manager};
};

TEST_F(Segments, TenByteSegmentReadsTenBytesThenEnds)
{
    CSubsetFile* f = OpenFor(&holder, "s.smp");
    auto w = f->OpenWriteSegment(&holder, 0);
    ASSERT_TRUE(w->GetStatus().IsGood());
    EXPECT_EQ(2000, w->GetId());
    EXPECT_TRUE(w->Write("0123456789", 10).IsGood());
    // The length counts 18 bytes ahead of the data as well: 18 + 10 = 28.
    EXPECT_EQ(28u, f->GetSubsetLength(2000));
    w->Close(0);

    auto r = f->OpenReadSegment(&holder, 2000, true);
    char buffer[1024];
    uint32_t got = 0;
    EXPECT_TRUE(r->Read(buffer, sizeof buffer, &got).IsGood());
    EXPECT_EQ(10u, got);
    EXPECT_EQ("0123456789", std::string(buffer, got));
    // At the end a read gives no bytes and a status that is not good, even with a count to fill.
    // Word() packs it with the kind in the low bits and the code four bits up: 1 | 4 << 4 = 65.
    SStatusCode s = r->Read(buffer, sizeof buffer, &got);
    EXPECT_EQ(0u, got);
    EXPECT_EQ(1, s.kind);
    EXPECT_EQ(4, s.code);
    EXPECT_EQ(uint16_t(1 | 4 << 4), s.Word());
    manager.ReleaseFile(&holder, f);
}

TEST_F(Segments, ReadWithoutOutCountNeedsAllBytes)
{
    CSubsetFile* f = OpenFor(&holder, "s.smp");
    auto w = f->OpenWriteSegment(&holder, 0);
    w->Write("abc", 3);
    w->Close(0);
    auto r = f->OpenReadSegment(&holder, 2000, true);
    char buffer[8];
    // Without a count the caller could not learn of a short read, so 3 bytes where 8 were asked
    // for gives the code for the end. With a count a short read is good, as in the test above,
    // where 10 bytes come for 1024.
    EXPECT_EQ(4, r->Read(buffer, 8).code);
    EXPECT_EQ(3, f->OpenReadSegment(&holder, 2999, true)->GetStatus().code);
    // stranger has not opened the file through the manager. The last argument decides whether that
    // matters: true insists on a holder and gives code 1, false lets others read too.
    Voter stranger(&manager);
    EXPECT_EQ(1, f->OpenReadSegment(&stranger, 2000, true)->GetStatus().code);
    EXPECT_TRUE(f->OpenReadSegment(&stranger, 2000, false)->GetStatus().IsGood());
    manager.ReleaseFile(&holder, f);
}

TEST_F(Segments, SecondWriterIsRefusedWithoutReservingAnId)
{
    CSubsetFile* f = OpenFor(&holder, "s.smp");
    auto w = f->OpenWriteSegment(&holder, 0);
    ASSERT_TRUE(w->GetStatus().IsGood());
    // The refused open still returns an object, and the reason is found in its status.
    auto second = f->OpenWriteSegment(&holder, 0);
    EXPECT_EQ(1, second->GetStatus().kind);
    EXPECT_EQ(2, second->GetStatus().code);
    // Find answers an unknown id with an entry whose id is 0. Had the refused open used up 2001,
    // the third writer would not get it.
    EXPECT_EQ(0, f->GetDirectory()->Find(2001).id);
    w.reset();  // a writer let go frees the way for the next one
    auto third = f->OpenWriteSegment(&holder, 0);
    EXPECT_TRUE(third->GetStatus().IsGood());
    EXPECT_EQ(2001, third->GetId());
    manager.ReleaseFile(&holder, f);
}

TEST_F(Segments, AppendingMovesTheWriterFurtherOn)
{
    CSubsetFile* f = OpenFor(&holder, "s.smp");
    auto w = f->OpenWriteSegment(&holder, 0);
    w->Write("head", 4);
    // Kept in a variable because GetDataStart follows the segment when it moves. The data begins
    // 18 bytes into the block, and after "head" the block ends at oldStart + 4.
    uint32_t oldStart = w->GetDataStart();
    // Larger than any free area: it goes to the end. The segment's old
    // block stays whole until the directory naming its copy is on disk, so
    // the new block follows it and the segment moves on beyond.
    RawSubset s(&manager, 300, Body(200000));
    ASSERT_EQ(1, f->WriteSubset(&s));
    EXPECT_EQ(oldStart + 4, f->GetDirectory()->Find(300).offset);
        EXPECT_GE(w->GetDataStart() - oldStart, 65537u);
    bool released = false;
    // A freed area may have merged with its neighbours, so the check is for one that covers the
    // old block, from oldStart - 18 to oldStart + 4, and not for one of exactly 22 bytes.
    for (const auto& a : f->GetDirectory()->FreeList().Areas())
        released = released || (a.offset <= oldStart - 18 && a.offset + a.size >= oldStart + 4);
    EXPECT_TRUE(released);
    // The writer opened before the move stays usable and goes on behind the bytes that moved with
    // it.
    EXPECT_TRUE(w->Write("tail", 4).IsGood());
    w->Close(0);
    auto r = f->OpenReadSegment(&holder, 2000, true);
    char buffer[16];
    uint32_t got = 0;
    r->Read(buffer, sizeof buffer, &got);
    EXPECT_EQ("headtail", std::string(buffer, got));
    manager.ReleaseFile(&holder, f);
    // A container of its own opens the released file, so the block is checked as it lies on disk
    // and not as f knew it.
    CSubsetFile g(&manager, CFileSpec(PathOf("s.smp")), HubKey(), 1);
    RawSubset back(&manager, 300);
    EXPECT_EQ(1, g.ReadSubset(&back, false));
    EXPECT_EQ(Body(200000), back.m_body);
}

TEST_F(Segments, CopyingFailsWhereTheIdsDoNotFollow)
{
    CSubsetFile* src = OpenFor(&holder, "src.smp");
    // Each w goes at the end of its pass, which lets the next writer in. The ids are 2000, 2001
    // and 2002.
    for (int i = 0; i < 3; ++i) {
        auto w = src->OpenWriteSegment(&holder, 0);
        w->Write("data", 4);
    }
    // This leaves 2000 and 2002. A new file gives out 2000 and then 2001, so the second copy could
    // not keep its id.
    src->DeleteSubset(2001);
    CSubsetFile* dst = OpenFor(&holder, "dst.smp");
    EXPECT_EQ(0, src->CopySegmentsTo(&holder, dst));
    EXPECT_EQ(1009, src->GetLastError());
    // A failed copy is not undone: what came before the gap stays in dst. For an id that is not
    // there the length is 0.
    EXPECT_EQ(18u + 4, dst->GetSubsetLength(2000));  // 2000 was copied
    EXPECT_EQ(0u, dst->GetSubsetLength(2002));
    manager.ReleaseFile(&holder, src);
    manager.ReleaseFile(&holder, dst);
}

TEST_F(Segments, CopyKeepsIdsAndData)
{
    CSubsetFile* src = OpenFor(&holder, "src.smp");
    for (const char* text : {"first", "second"}) {
        auto w = src->OpenWriteSegment(&holder, 0);
        w->Write(text, uint32_t(strlen(text)));
    }
    CSubsetFile* dst = OpenFor(&holder, "dst.smp");
    EXPECT_EQ(1, src->CopySegmentsTo(&holder, dst));
    auto r = dst->OpenReadSegment(&holder, 2001, true);
    char buffer[16];
    uint32_t got = 0;
    r->Read(buffer, sizeof buffer, &got);
    EXPECT_EQ("second", std::string(buffer, got));
    manager.ReleaseFile(&holder, src);
    manager.ReleaseFile(&holder, dst);
}

TEST_F(Segments, ScriptSegmentIdsRunOut)
{
    CSubsetFile* f = OpenFor(&holder, "s.smp");
    f->SetSegmentThreshold(3100);
    for (int i = 0; i < 310; ++i) {
        // Writers opened with 1100 take their ids from the threshold on, here 3100 to 3409. After
        // these 310 the next open fails with code 6. Writers opened with 0 count from 2000, so one
        // range running out does not block the other.
        auto w = f->OpenWriteSegment(&holder, 1100);
        ASSERT_TRUE(w->GetStatus().IsGood()) << i;
        EXPECT_EQ(3100 + i, w->GetId());
    }
    auto none = f->OpenWriteSegment(&holder, 1100);
    EXPECT_EQ(6, none->GetStatus().code);
    EXPECT_TRUE(f->OpenWriteSegment(&holder, 0)->GetStatus().IsGood());  // 2000 is still free
    manager.ReleaseFile(&holder, f);
}

TEST_F(Segments, WritingPastTheLimitKeepsTheByteAndCloses)
{
    CSubsetFile* f = OpenFor(&holder, "s.smp");
    auto w = f->OpenWriteSegment(&holder, 0);
    std::vector<char> big(CSeqFileSegment::kMaxPosition, 'b');
    EXPECT_TRUE(w->Write(big.data(), uint32_t(big.size())).IsGood());
    // The write before filled the segment to its last allowed position and was still good. This
    // byte is stored too, although the status is code 8, so a bad status here does not mean that
    // the data was dropped.
    SStatusCode s = w->Write("!", 1);
    EXPECT_EQ(1, s.kind);
    EXPECT_EQ(8, s.code);
    EXPECT_EQ(CSeqFileSegment::kMaxPosition + 1u + 18u, f->GetSubsetLength(2000));
    manager.ReleaseFile(&holder, f);
}

TEST_F(Segments, ReadOnlyContainerGivesCode9)
{
    {
        CSubsetFile f(&manager, CFileSpec(PathOf("r.smp")), HubKey(), 2);
        RawSubset s(&manager, 300, "x");
        f.WriteSubset(&s);
    }
    CSubsetFile f(&manager, CFileSpec(PathOf("r.smp")), HubKey(), 1);
    // holder has not opened this file through the manager either, but the answer is 9 and not the
    // code 1 that stranger got when reading.
    EXPECT_EQ(9, f.OpenWriteSegment(&holder, 0)->GetStatus().code);
    RawSubset s(&manager, 300, "y");
    EXPECT_EQ(0, f.WriteSubset(&s));
    EXPECT_EQ(13, f.GetLastError());
}

TEST_F(Segments, ObjectsStreamThroughTheSegmentBuffer)
{
    CSubsetFile* f = OpenFor(&holder, "s.smp");
    RawSubset object(&manager, 0, std::string(5000, 'k'));
    {
        // Locals go in reverse order, so the stream and its buffer are destroyed before w, and all
        // three before the reader below is opened.
        auto w = f->OpenWriteSegment(&holder, 0);
        CSeqSegmentStreambuff buf(w, CSeqSegmentStreambuff::Writer, object.GetStreamSize());
        std::ostream out(&buf);
        EXPECT_TRUE(object.Write(out));
        out.flush();
        // The 5000 bytes of the body take one byte more as a stream. The block then has 5001 + 18
        // = 5019.
        EXPECT_EQ(std::streamoff(5001), std::streamoff(out.tellp()));
    }
    EXPECT_EQ(5001u + 18, f->GetSubsetLength(2000));
    auto r = f->OpenReadSegment(&holder, 2000, true);
    CSeqSegmentStreambuff buf(r, CSeqSegmentStreambuff::Reader, 1024);
    std::istream in(&buf);
    RawSubset back(&manager, 0);
    EXPECT_TRUE(back.Read(in));
    EXPECT_EQ(object.m_body, back.m_body);
    manager.ReleaseFile(&holder, f);
}

TEST_F(Segments, ReleaseClosesSegmentsOfHoldersThatAreGone)
{
    Voter other(&manager);
    CSubsetFile* f = OpenFor(&holder, "s.smp");
    ASSERT_EQ(f, OpenFor(&other, "s.smp"));
    auto w = f->OpenWriteSegment(&other, 0);
    ASSERT_TRUE(w->GetStatus().IsGood());
    // f stays open because holder still has it, but the segment that other opened is closed. The
    // pointer w remains valid, and its status tells that the segment is gone.
    manager.ReleaseFile(&other, f);
    EXPECT_EQ(1, w->GetStatus().code);
    EXPECT_TRUE(f->OpenWriteSegment(&holder, 0)->GetStatus().IsGood());
    manager.ReleaseFile(&holder, f);
}

// In a save, a segment reserved after a rewrite goes past the old block
// too: the file on disk still lists it until the save's switch, and a save
// that is abandoned leaves it readable.
TEST_F(Segments, ASegmentInASaveLeavesTheBlocksTheFileStillListsAlone)
{
    CSubsetFile* f = OpenFor(&holder, "s.smp");
    RawSubset first(&manager, 300, Body(200, 'o'));
    ASSERT_EQ(1, f->WriteSubset(&first));
    {
        CContainerSave save(f);
        RawSubset longer(&manager, 300, Body(900, 'n'));
        ASSERT_EQ(1, f->WriteSubset(&longer));
        // Neither the 200 byte body nor the 900 byte one is listed in memory now. Giving the space
        // of the first to the segment would overwrite what the directory on disk still names.
        f->DeleteSubset(300);
        auto w = f->OpenWriteSegment(&holder, 0);
        ASSERT_TRUE(w->GetStatus().IsGood());
        EXPECT_TRUE(w->Write(std::string(600, 's').data(), 600).IsGood());
        w->Close(0);
        // Passing false abandons the save, and End then returns false too. The container opened
        // below must find the state from before the save.
        EXPECT_FALSE(save.End(false));
    }
    manager.ReleaseFile(&holder, f);
    CSubsetFile again(&manager, CFileSpec(PathOf("s.smp")), HubKey(0, PathOf("s.smp")), 1);
    ASSERT_TRUE(again.IsOpen());
    EXPECT_EQ(1u, again.GetSubsetIds().count(300));
    EXPECT_EQ(0u, again.GetSubsetIds().count(2000));
    RawSubset read(&manager, 300);
    ASSERT_EQ(1, again.ReadSubset(&read, false));
    EXPECT_EQ(Body(200, 'o'), read.m_body);
}

} // namespace

} // namespace segments_test
