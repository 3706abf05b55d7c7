// Damaged containers: every length read from the file is checked before it
// is used; a damaged file gives an error code, never a crash.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "files/CFAttrSubset.h"
#include "files/tests/ContainerFixture.h"

namespace damaged_test {

namespace {

// Builds one sound container holding attributes, subsets, a released block and a segment, keeps
// its bytes in `real`, and damages copies of that image. SetUp makes the image afresh for each
// test. The truncation and field tests bring a copy to ReadCut, which opens cut.smp, reads what
// its directory lists and returns one error code. The last two tests also write through their
// damaged files, to show that blocks in use are not overwritten.
class Damaged : public ::testing::Test, public ContainerTest {
protected:
    void SetUp() override
    {
        CFileSpec fileSpec(PathOf("real.smp"));
        CSubsetFile f(&manager, fileSpec, HubKey(0, fileSpec.GetFullPath()), 2);
        f.SetAttributeText(0, CStr(u"7310Chemi"));
        f.SetAttributeText(4, CStr(u"Alumina 5% Pt"));
        ASSERT_EQ(1, f.WriteSubset(f.GetAttributes()));
        RawSubset a(&manager, 300, Body(40, 'p'));
        RawSubset b(&manager, 501, Body(3, 'q'));
        f.WriteSubset(&a);
        f.WriteSubset(&b);
        a.m_body = Body(60, 'r');  // leaves a released block behind
        f.WriteSubset(&a);
        manager.Register(&holder, 0, fileSpec.GetFullPath(), 4);
        f.SetLastError(0);
        CSeqFileSegmentPtr w = f.OpenWriteSegment(&holder, 0);
        ASSERT_TRUE(w->GetStatus().IsGood());
        w->Write("segment data", 12);
        w->Close(0);
        manager.UnregisterAll(&holder);
        // Taken while `f` is still open, so the image holds what has reached the file by now, the
        // closed segment included.
        real = Bytes("real.smp");
    }

    // Opens the image and reads everything it claims to hold.
    int ReadAll(const std::string& image)
    {
        folder.Write("cut.smp", image);
        return ReadCut();
    }

    // Works on whatever cut.smp holds at the moment, so a caller may shorten the file in place and
    // call again. The result is the open error, or else the numerically largest code of the subset
    // reads: EIO and 1003 together give 1003.
    int ReadCut()
    {
        CFileSpec fileSpec(PathOf("cut.smp"));
        CSubsetFile f(&manager, fileSpec, HubKey(0, fileSpec.GetFullPath()), 1);
        if (!f.IsOpen())
            return f.GetLastError();
        int worst = 0;
        for (uint16_t id : f.GetSubsetIds()) {
            // Ids from 2000 up are read as segments. The loop ends at the first status that is not
            // good, whether end or error, and that status does not enter the result; the read only
            // has to finish.
            if (id >= 2000) {
                manager.Register(&holder, 0, fileSpec.GetFullPath(), 4);
                auto r = f.OpenReadSegment(&holder, id, true);
                char buffer[64];
                uint32_t got = 0;
                while (r->Read(buffer, sizeof buffer, &got).IsGood()) {
                }
                manager.UnregisterAll(&holder);
                continue;
            }
            // The attribute subset goes through its own class, so its damaged body is parsed and
            // not just copied as raw bytes.
            if (id == 100) {
                CFAttrSubset attributes(&manager);
                if (!f.ReadSubset(&attributes, false))
                    worst = std::max(worst, f.GetLastError());
                continue;
            }
            RawSubset s(&manager, id);
            if (!f.ReadSubset(&s, false))
                worst = std::max(worst, f.GetLastError());
        }
        // The summary reader takes the same bytes from a plain stream. Its outcome is not
        // compared; it only has to cope with the damage.
        std::ifstream in(folder.Path("cut.smp"), std::ios::binary);
        SFileSummary summary;
        ReadFileSummary(in, summary);
        return worst;
    }

    Voter holder{&manager};
    std::string real;
};

TEST_F(Damaged, EveryTruncationIsRefusedOrReadSafely)
{
    ASSERT_GT(real.size(), 14600u);
    std::set<int> codes;
    EXPECT_EQ(0, ReadAll(real));
    // Each step cuts one more byte off the file ReadAll wrote, down to length 0. The image need
    // not be written again, because a shorter prefix is all the next step needs.
    for (size_t n = real.size(); n-- > 0;) {
        std::filesystem::resize_file(folder.Path("cut.smp"), n);
        codes.insert(ReadCut());
    }
    for (int code : codes)
        EXPECT_TRUE(code == 0 || code == 1002 || code == 1003 || code == 1005 || code == EIO) << code;
    // Without these two checks the test would also pass if every cut gave 0.
    EXPECT_TRUE(codes.count(1005));
    EXPECT_TRUE(codes.count(1002) || codes.count(1003));
}

TEST_F(Damaged, DamagedCountsAndOffsetsGiveErrorCodes)
{
    auto put32 = [](std::string& s, size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            s[at + i] = char((v >> (8 * i)) & 0xFF);
    };
    auto put16 = [](std::string& s, size_t at, uint16_t v) {
        s[at] = char(v & 0xFF);
        s[at + 1] = char(v >> 8);
    };
    // Bytes 24 to 27 of the file header give the directory block, whose own header takes 18 bytes.
    // In the body the entry count is at 1 and the entries start at 3, 10 bytes each: id 2, offset
    // 4, length 4. The 1410 entries take 14100 bytes, so the free list starts at 14103, with its
    // capacity at 14104 and its used slots at 14106.
    const size_t dir = U32(real, 24) + 18;  // directory body
    // 0x7FFFFFF0 is 2147483632, still positive as a signed 32-bit number, but adding the 18 bytes
    // of a block header passes 2147483647. The large values thus test the arithmetic of the bounds
    // checks too.
    struct Case {
        const char* name;
        std::function<void(std::string&)> damage;
        int code;
    } cases[] = {
        {"directory offset beyond the file", [&](std::string& s) { put32(s, 24, 0x7FFFFFF0u); }, 1002},
        {"directory offset inside the header", [&](std::string& s) { put32(s, 24, 4); }, 1002},
        {"directory length beyond the file", [&](std::string& s) { put32(s, 28, 0x7FFFFFF0u); }, 1003},
        {"entry count above 1410", [&](std::string& s) { put16(s, dir + 1, 1411); }, EIO},
        {"free list capacity below its slots", [&](std::string& s) { put16(s, dir + 3 + 14100 + 1, 1); }, EIO},
        {"free list slots above its capacity", [&](std::string& s) { put16(s, dir + 3 + 14100 + 3, 60); }, EIO},
        {"entry offset beyond the file", [&](std::string& s) { put32(s, dir + 3 + 2, 0x7FFFFFF0u); }, 1003},
        {"entry length beyond the file", [&](std::string& s) { put32(s, dir + 3 + 6, 0x7FFFFFF0u); }, 1003},
    };
    for (const auto& c : cases) {
        std::string image = real;
        c.damage(image);
        EXPECT_EQ(c.code, ReadAll(image)) << c.name;
    }
}

TEST_F(Damaged, BlockHeaderThatDiffersFromTheDirectoryGives1003)
{
    CFileSpec fileSpec(PathOf("real.smp"));
    CSubsetFile f(&manager, fileSpec, HubKey(0, fileSpec.GetFullPath()), 1);
    uint32_t at = f.GetDirectory()->Find(501).offset;
    std::string image = real;
    // The directory entry stays as it was, so only comparing it with the block's header can reveal
    // the change.
    image[at + 14] = 99;  // length field
    EXPECT_EQ(1003, ReadAll(image));
    image = real;
    // Only the low byte changes: 501 is 0x01F5 and becomes 0x0107, which is 263.
    image[at + 12] = 7;  // id field
    EXPECT_EQ(1003, ReadAll(image));
}

TEST_F(Damaged, EntriesOverTheDirectoryOrOverEachOtherRefuseTheFile)
{
    // An entry whose block lies inside the directory's block or inside
    // another entry's block: a rewrite in place would overwrite the other.
    // Such a file does not open, and so is never written.
    CFileSpec fileSpec(PathOf("real.smp"));
    uint32_t dirAt, dirLength, at300;
    {
        CSubsetFile f(&manager, fileSpec, HubKey(0, fileSpec.GetFullPath()), 1);
        ASSERT_TRUE(f.IsOpen());
        dirAt = f.GetHeader().dirOffset;
        dirLength = uint32_t(f.GetHeader().dirLength);
        at300 = f.GetDirectory()->Find(300).offset;
    }
    size_t entries = dirAt + 18 + 3;
    size_t slot501 = 0;
    // The slot is looked up by id, so the test does not depend on the order of the entries.
    for (size_t i = 0; i < 1410; ++i)
        if (I16(real, entries + 10 * i) == 501)
            slot501 = entries + 10 * i;
    ASSERT_NE(0u, slot501);
    // Changes only the entry's offset, bytes 2 to 5; its id and length stay valid.
    auto moveTo = [&](std::string& s, uint32_t offset) {
        for (int i = 0; i < 4; ++i)
            s[slot501 + 2 + i] = char((offset >> (8 * i)) & 0xFF);
    };
    // In the last case block 501 starts 10 bytes before block 300. Its 18-byte header alone then
    // covers the first 8 bytes of that block.
    struct Case {
        const char* name;
        uint32_t offset;
    } cases[] = {
        {"inside the directory's body", dirAt + 18 + 200},
        {"over the end of the directory's block", dirAt + 18 + dirLength - 5},
        {"on another subset's block", at300},
        {"inside another subset's body", at300 + 18 + 20},
        {"overlapping the start of another block", at300 - 10},
    };
    for (const auto& c : cases) {
        std::string image = real;
        moveTo(image, c.offset);
        folder.Write("bad.smp", image);
        std::string before = Bytes("bad.smp");
        CFileSpec bad(PathOf("bad.smp"));
        {
            CSubsetFile f(&manager, bad, HubKey(0, bad.GetFullPath()), 4);
            EXPECT_FALSE(f.IsOpen()) << c.name;
            EXPECT_EQ(1003, f.GetLastError()) << c.name;
            RawSubset s(&manager, 501, Body(3, 'w'));
            EXPECT_EQ(0, f.WriteSubset(&s)) << c.name;
        }
        // Compared after `f` is destroyed, so a write made on closing would show as well.
        EXPECT_EQ(before, Bytes("bad.smp")) << c.name;
    }
}

TEST_F(Damaged, FreeAreasOverBlocksInUseAreDropped)
{
    // A free list that claims the block of subset 300: the area is dropped,
    // so a new subset cannot overwrite it.
    CFileSpec fileSpec(PathOf("real.smp"));
    uint32_t at;
    {
        CSubsetFile f(&manager, fileSpec, HubKey(0, fileSpec.GetFullPath()), 1);
        at = f.GetDirectory()->Find(300).offset;
    }
    std::string image = real;
    size_t fl = U32(real, 24) + 18 + 3 + 14100;
    uint16_t used = U16(image, fl + 3);
    // The slot changed below is the second one, so it has to be among those in use for the damage
    // to count.
    ASSERT_GE(used, 3);  // one released block from the rewrite
    // Slots are 8 bytes each and follow the 5 leading bytes of the free list. Only the offset is
    // replaced; the rest of the slot stays.
    size_t slot = fl + 5 + 8;
    for (int i = 0; i < 4; ++i)
        image[slot + i] = char((at >> (8 * i)) & 0xFF);
    folder.Write("over.smp", image);
    CFileSpec over(PathOf("over.smp"));
    {
        CSubsetFile f(&manager, over, HubKey(0, over.GetFullPath()), 4);
        ASSERT_TRUE(f.IsOpen());
        for (const auto& a : f.GetDirectory()->FreeList().Areas())
            EXPECT_NE(at, a.offset);
        // The new subset needs space, which is when a wrongly listed area would be handed out.
        RawSubset s(&manager, 777, Body(30));
        EXPECT_EQ(1, f.WriteSubset(&s));
    }
    // Reads through a second object after the writer is gone, so the body of 300 comes from the
    // file.
    CSubsetFile g(&manager, over, HubKey(0, over.GetFullPath()), 1);
    RawSubset s(&manager, 300);
    EXPECT_EQ(1, g.ReadSubset(&s, false));
    EXPECT_EQ(Body(60, 'r'), s.m_body);
}

} // namespace

} // namespace damaged_test
