// The container format byte for byte: header, directory, blocks and the free
// list; rewriting in place and elsewhere; the older layout; mended faults of
// writing (failed writes, directory growth, a full directory).

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <set>
#include <thread>

#include <sys/resource.h>

#include "files/tests/ContainerFixture.h"
#include "platform/os/FileHold.h"
#include "platform/window/MessageBox.h"

namespace container_test {

using namespace NContainer;

namespace {

class Container : public ::testing::Test, public ContainerTest {
protected:
    std::unique_ptr<CSubsetFile> Create(const std::string& name)
    {
        auto f = std::make_unique<CSubsetFile>(&manager, CFileSpec(PathOf(name)), HubKey(0, PathOf(name)), 2);
        EXPECT_TRUE(f->IsOpen());
        return f;
    }
    std::unique_ptr<CSubsetFile> Open(const std::string& name, int mode = 4)
    {
        return std::make_unique<CSubsetFile>(&manager, CFileSpec(PathOf(name)), HubKey(0, PathOf(name)), mode);
    }
    std::string ReadBack(const std::string& name, uint16_t id)
    {
        auto f = Open(name, 1);
        RawSubset s(&manager, id);
        if (!f->IsOpen() || !f->ReadSubset(&s, false))
            return "<unreadable>";
        return s.m_body;
    }
};

TEST_F(Container, NewFileWithOneSubsetHasTheDocumentedLayout)
{
    {
        auto f = Create("a.smp");
        EXPECT_FALSE(std::filesystem::exists(folder.Path("a.smp")));  // nothing on disk yet
        RawSubset s(&manager, 300, Body(100));
        EXPECT_EQ(1, f->WriteSubset(&s));
    }
    std::string b = Bytes("a.smp");
    ASSERT_EQ(14676u, b.size());
    EXPECT_EQ(std::string("^vZEL##&&FS\0", 12), b.substr(0, 12));
    EXPECT_EQ("0200", b.substr(12, 4));
    EXPECT_EQ(32u, U32(b, 24));
    EXPECT_EQ(14508u, U32(b, 28));
    // Directory block at 32.
    EXPECT_EQ("SUBSET", b.substr(32, 6));
    EXPECT_EQ(std::string("101\0", 4), b.substr(38, 4));
    EXPECT_EQ(101, I16(b, 44));
    EXPECT_EQ(14508u, U32(b, 46));
    size_t body = 50;
    EXPECT_EQ(2, b[body]);                   // directory version
    EXPECT_EQ(1, U16(b, body + 1));          // entries in use
    EXPECT_EQ(300, I16(b, body + 3));
    EXPECT_EQ(14558u, U32(b, body + 5));
    EXPECT_EQ(100u, U32(b, body + 9));
    EXPECT_EQ(0, I16(b, body + 13));         // next slot empty
    size_t fl = body + 3 + 14100;
    EXPECT_EQ(1, b[fl]);                     // free list version
    EXPECT_EQ(50, U16(b, fl + 1));           // capacity
    EXPECT_EQ(2, U16(b, fl + 3));            // slots in use: the sentinels
    EXPECT_EQ(0xFFFFFFFFu, U32(b, fl + 5));
    EXPECT_EQ(0x7FFFFFFFu, U32(b, fl + 13));
    // Subset 300 at 14558.
    EXPECT_EQ("SUBSET", b.substr(14558, 6));
    EXPECT_EQ(300, I16(b, 14558 + 12));
    EXPECT_EQ(100u, U32(b, 14558 + 14));
    EXPECT_EQ(1, b[14576]);                  // its version byte
    EXPECT_EQ(Body(100), ReadBack("a.smp", 300));
}

TEST_F(Container, RewriteOfTheSameLengthGoesElsewhereAndReleasesTheOldBlockAfterTheSwitch)
{
    // A block is never overwritten where the file on disk still names it:
    // a write cut inside it would leave the subset neither old nor new.
    {
        auto f = Create("a.smp");
        RawSubset s(&manager, 300, Body(100));
        f->WriteSubset(&s);
    }
    {
        auto f = Open("a.smp");
        RawSubset s(&manager, 300, Body(100, 'z'));
        EXPECT_EQ(1, f->WriteSubset(&s));
        EXPECT_EQ(14676u, f->GetDirectory()->Find(300).offset);
        EXPECT_EQ(14676u + 118, f->GetHeader().dirOffset);
    }
    std::string after = Bytes("a.smp");
    EXPECT_EQ(14676u + 118, U32(after, 24));
    // The old block and the old directory are released once the header
    // names the new directory.
    EXPECT_EQ("FREE  ", after.substr(14558, 6));
    EXPECT_EQ(100u, U32(after, 14558 + 14));
    EXPECT_EQ("FREE  ", after.substr(32, 6));
    EXPECT_EQ(Body(100, 'z'), ReadBack("a.smp", 300));
}

TEST_F(Container, RewriteOfAnotherLengthReleasesTheOldBlock)
{
    auto f = Create("a.smp");
    RawSubset a(&manager, 300, Body(100));
    RawSubset b(&manager, 301, Body(10));
    f->WriteSubset(&a);
    f->WriteSubset(&b);
    a.m_body = Body(200);
    ASSERT_EQ(1, f->WriteSubset(&a));
    // The old block is free (merged with the released directories around it).
    const auto& areas = f->GetDirectory()->FreeList().Areas();
    ASSERT_FALSE(areas.empty());
    EXPECT_TRUE(std::any_of(areas.begin(), areas.end(),
                            [](const SFreeArea& x) { return x.offset <= 14558 && x.offset + x.size >= 14558 + 118; }));
    std::string bytes = Bytes("a.smp");
    EXPECT_EQ("FREE  ", bytes.substr(14558, 6));
    EXPECT_EQ(1, I16(bytes, 14558 + 12));
    EXPECT_EQ(100u, U32(bytes, 14558 + 14));
    // A later subset that fits goes to the first free area.
    uint32_t first = areas.front().offset;
    RawSubset c(&manager, 302, Body(90));
    f->WriteSubset(&c);
    EXPECT_EQ(first, f->GetDirectory()->Find(302).offset);
    f.reset();
    EXPECT_EQ(Body(200), ReadBack("a.smp", 300));
    EXPECT_EQ(Body(10), ReadBack("a.smp", 301));
    EXPECT_EQ(Body(90), ReadBack("a.smp", 302));
}

TEST(FreeList, AreasWithinEighteenBytesMerge)
{
    struct Case {
        uint32_t gap;
        size_t areas;
    } cases[] = {{0, 1}, {1, 1}, {18, 1}, {19, 2}, {100, 2}};
    for (const auto& c : cases) {
        CFreeList list;
        list.Add(1000, 100);
        list.Add(1100 + c.gap, 50);
        EXPECT_EQ(c.areas, list.Areas().size()) << "gap " << c.gap;
        if (c.areas == 1) {
            EXPECT_EQ((SFreeArea{1000, 150 + c.gap}), list.Areas()[0]);
        }
    }
    CFreeList overlap;
    overlap.Add(1000, 100);
    overlap.Add(1050, 10);
    EXPECT_EQ((SFreeArea{1000, 100}), overlap.Areas()[0]);
}

TEST(FreeList, CapacityGrowsAtTheFortyEighthArea)
{
    CFreeList list;
    for (uint32_t i = 0; i < 47; ++i)
        list.Add(1000 + i * 100, 10);
    EXPECT_EQ(47u, list.Areas().size());
    EXPECT_EQ(50, list.Capacity());
    list.Add(1000 + 47 * 100, 10);
    EXPECT_EQ(100, list.Capacity());
    EXPECT_EQ(8u * 100 + 5, list.GetStreamSize());
}

TEST(FreeList, TakeIsFirstFitByOffset)
{
    CFreeList list;
    list.Add(500, 80);
    list.Add(600, 200);
    EXPECT_EQ(600u, list.Take(100));
    ASSERT_EQ(2u, list.Areas().size());
    EXPECT_EQ((SFreeArea{500, 80}), list.Areas()[0]);
    EXPECT_EQ((SFreeArea{700, 100}), list.Areas()[1]);
    EXPECT_EQ(500u, list.Take(80));  // used up exactly: removed
    EXPECT_EQ(1u, list.Areas().size());
    EXPECT_EQ(0u, list.Take(0));
    EXPECT_EQ(0u, list.Take(101));
    EXPECT_EQ(0u, list.Take(2147483647u));
}

TEST(Directory, DeleteMovesTheLastEntryIntoTheGap)
{
    CDirectory dir(nullptr);
    dir.SetDefaults();
    dir.Set(300, 1000, 10);
    dir.Set(301, 2000, 10);
    dir.Set(2000, 3000, 50);
    dir.Set(302, 4000, 10);
    dir.Delete(301);
    ASSERT_EQ(3, dir.Count());
    EXPECT_EQ(300, dir.EntryAt(0).id);
    EXPECT_EQ(302, dir.EntryAt(1).id);
    EXPECT_EQ(2000, dir.EntryAt(2).id);
    EXPECT_EQ((SFreeArea{2000, 28}), dir.FreeList().Areas()[0]);  // header and body
    dir.Delete(2000);
    EXPECT_EQ((SFreeArea{3000, 50}), dir.FreeList().Areas()[1]);   // a segment: its entry's length
    EXPECT_EQ(4028u, dir.EndOfData(32));
}

TEST_F(Container, GrowingFreeListMovesTheDirectoryWithoutOverwritingBlocks)
{
    auto f = Create("a.smp");
    std::vector<std::unique_ptr<RawSubset>> subsets;
    for (uint16_t i = 0; i < 100; ++i) {
        subsets.push_back(std::make_unique<RawSubset>(&manager, uint16_t(300 + i), Body(10, char('A' + i % 26))));
        ASSERT_EQ(1, f->WriteSubset(subsets.back().get()));
    }
    EXPECT_EQ(14508, f->GetHeader().dirLength);
    // 48 areas apart from each other: every other subset deleted.
    for (uint16_t i = 0; i < 96; i += 2)
        f->DeleteSubset(uint16_t(300 + i));
    EXPECT_TRUE(f->IsDirectoryChanged());
    uint32_t oldDirectory = f->GetHeader().dirOffset;
    RawSubset extra(&manager, 999, Body(500));
    ASSERT_EQ(1, f->WriteSubset(&extra));
    EXPECT_FALSE(f->IsDirectoryChanged());
    EXPECT_EQ(100, f->GetDirectory()->FreeList().Capacity());
    EXPECT_EQ(14908, f->GetHeader().dirLength);
    // The header on disk names the moved directory; the old one is released.
    std::string b = Bytes("a.smp");
    EXPECT_EQ(f->GetHeader().dirOffset, U32(b, 24));
    EXPECT_EQ(14908u, U32(b, 28));
    EXPECT_EQ("FREE  ", b.substr(oldDirectory, 6));
    f.reset();
    for (uint16_t i = 1; i < 100; i += 2)
        EXPECT_EQ(Body(10, char('A' + i % 26)), ReadBack("a.smp", uint16_t(300 + i))) << i;
    EXPECT_EQ(Body(500), ReadBack("a.smp", 999));
    EXPECT_EQ("<unreadable>", ReadBack("a.smp", 300));
}

TEST_F(Container, DirectoryNeverRunsPastItsPlaceWhenReleasingGrowsTheList)
{
    // The directory on disk has capacity 50; 97 separate areas in memory
    // need 100; releasing the old directory block makes 98, which needs 150.
    auto f = Create("a.smp");
    std::vector<std::unique_ptr<RawSubset>> subsets;
    for (uint16_t i = 0; i < 200; ++i) {
        subsets.push_back(std::make_unique<RawSubset>(&manager, uint16_t(300 + i), Body(10, char('a' + i % 26))));
        f->WriteSubset(subsets.back().get());
    }
    for (uint16_t i = 1; i < 195; i += 2)
        f->DeleteSubset(uint16_t(300 + i));
    ASSERT_EQ(14508, f->GetHeader().dirLength);
    RawSubset big(&manager, 998, Body(500));
    ASSERT_EQ(1, f->WriteSubset(&big));
    // 97 released blocks and the old directory join the free list at once.
    EXPECT_GE(f->GetDirectory()->FreeList().Areas().size(), 97u);
    // Memory and disk agree: the directory was sized for the released blocks.
    EXPECT_EQ(150, f->GetDirectory()->FreeList().Capacity());
    EXPECT_EQ(int32_t(f->GetDirectory()->GetStreamSize()), f->GetHeader().dirLength);
    uint32_t dirEnd = f->GetHeader().dirOffset + 18 + uint32_t(f->GetHeader().dirLength);
    for (uint16_t i = 0; i < f->GetDirectory()->Count(); ++i) {
        const SDirEntry& e = f->GetDirectory()->EntryAt(i);
        EXPECT_TRUE(e.offset >= dirEnd || e.offset + 18 + e.length <= f->GetHeader().dirOffset) << e.id;
    }
    f.reset();
    for (uint16_t i = 0; i < 200; i += 2)
        EXPECT_EQ(Body(10, char('a' + i % 26)), ReadBack("a.smp", uint16_t(300 + i))) << i;
    EXPECT_EQ(Body(500), ReadBack("a.smp", 998));
}

TEST_F(Container, RewriteThatMovesTheDirectoryKeepsEverySubset)
{
    // Subset 300 is rewritten with another length while 47 areas are free:
    // releasing its old block makes the 48th area, the directory grows and
    // moves, and first fit puts it where subset 300 lay (or, when the old
    // block merges with a free area in front of it, over both). The
    // released block's "FREE  " header must not land on the directory.
    auto rewrite = [this](bool freeInFront) {
        std::string name = freeInFront ? "b.smp" : "a.smp";
        std::map<uint16_t, std::string> expected;
        {
            auto f = Create(name);
            RawSubset front(&manager, 299, Body(100, 'f'));
            if (freeInFront) {
                ASSERT_EQ(1, f->WriteSubset(&front));
            }
            RawSubset big(&manager, 300, Body(20000, 'B'));
            ASSERT_EQ(1, f->WriteSubset(&big));
            std::vector<std::unique_ptr<RawSubset>> small;
            for (uint16_t i = 0; i < 96; ++i) {
                small.push_back(std::make_unique<RawSubset>(&manager, uint16_t(400 + i), Body(10, char('a' + i % 26))));
                ASSERT_EQ(1, f->WriteSubset(small.back().get()));
                expected[uint16_t(400 + i)] = small.back()->m_body;
            }
            for (uint16_t i = 1; i < 95; i += 2) {
                f->DeleteSubset(uint16_t(400 + i));
                expected.erase(uint16_t(400 + i));
            }
            // With the area in front, the 48th area is already there and
            // the next directory write moves the directory.
            if (freeInFront)
                f->DeleteSubset(299);
            ASSERT_EQ(14508, f->GetHeader().dirLength);
            big.m_body = Body(30000, 'C');
            ASSERT_EQ(1, f->WriteSubset(&big));
            expected[300] = big.m_body;
            EXPECT_EQ(100, f->GetDirectory()->FreeList().Capacity());
        }
        auto f = Open(name, 1);
        ASSERT_TRUE(f->IsOpen()) << f->GetLastError();
        std::set<uint16_t> ids;
        for (const auto& [id, body] : expected)
            ids.insert(id);
        EXPECT_EQ(ids, f->GetSubsetIds());
        for (const auto& [id, body] : expected) {
            RawSubset s(&manager, id);
            EXPECT_EQ(1, f->ReadSubset(&s, false)) << id;
            EXPECT_EQ(body, s.m_body) << id;
        }
    };
    {
        SCOPED_TRACE("old block alone");
        rewrite(false);
    }
    {
        SCOPED_TRACE("old block merged with the area in front");
        rewrite(true);
    }
}

TEST_F(Container, DirectoryOnDiskMatchesMemoryByteForByte)
{
    // Stray bytes in the unused slots of the directory read are not
    // carried into the directory written.
    {
        auto f = Create("a.smp");
        RawSubset a(&manager, 300, Body(100));
        ASSERT_EQ(1, f->WriteSubset(&a));
    }
    std::string b = Bytes("a.smp");
    const size_t body = 50;
    b[body + 3 + 10 * 1300] = 'x';           // an unused entry slot
    b[body + 3 + 14100 + 5 + 8 * 40] = 'y';  // an unused free-list slot
    folder.Write("a.smp", b);
    {
        auto f = Open("a.smp");
        ASSERT_TRUE(f->IsOpen());
        RawSubset c(&manager, 301, Body(20));
        ASSERT_EQ(1, f->WriteSubset(&c));
        RawSubset a(&manager, 300, Body(150));
        ASSERT_EQ(1, f->WriteSubset(&a));
        std::string expected;
        f->GetDirectory()->Serialize(expected);
        std::string onDisk = Bytes("a.smp").substr(f->GetHeader().dirOffset + 18, expected.size());
        auto differ = std::mismatch(expected.begin(), expected.end(), onDisk.begin(), onDisk.end());
        EXPECT_TRUE(expected == onDisk) << "first difference at body byte " << (differ.first - expected.begin());
    }
    EXPECT_EQ(Body(150), ReadBack("a.smp", 300));
    EXPECT_EQ(Body(20), ReadBack("a.smp", 301));
}

TEST_F(Container, FailedBlockWriteGivesTheErrorNumber)
{
    // The file may not grow: appending the block fails in the stream. That
    // is an error of the system (EFBIG), not a block of the wrong length.
    {
        auto f = Create("a.smp");
        RawSubset s(&manager, 300, Body(100));
        ASSERT_EQ(1, f->WriteSubset(&s));
    }
    std::string before = Bytes("a.smp");
    auto f = Open("a.smp");
    ASSERT_TRUE(f->IsOpen());
    RawSubset s(&manager, 301, Body(20000, 'n'));
    rlimit old{};
    ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &old));
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old;
    limit.rlim_cur = before.size();
    ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &limit));
    int result = f->WriteSubset(&s);
    int code = f->GetLastError();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(0, result);
    EXPECT_EQ(EFBIG, code);
    EXPECT_EQ(0, f->GetDirectory()->Find(301).id);
    f.reset();
    EXPECT_EQ(before, Bytes("a.smp"));
    EXPECT_EQ(Body(100), ReadBack("a.smp", 300));
}

TEST_F(Container, HolderModeIsSetUnderTheFileKey)
{
    auto f = Create("a.smp");
    Voter holder(&manager), stranger(&manager);
    manager.Register(&holder, 0, PathOf("a.smp"), 4);
    manager.Register(&stranger, 0, PathOf("other.smp"), 4);
    EXPECT_TRUE(f->SetHolderMode(&holder, 9));
    EXPECT_EQ(9, manager.GetMode(&holder, f->GetFileKey()));
    // Not registered under this file: nothing changes.
    EXPECT_FALSE(f->SetHolderMode(&stranger, 9));
    EXPECT_EQ(4, manager.GetMode(&stranger, HubKey(0, PathOf("other.smp"))));
    EXPECT_FALSE(f->SetHolderMode(nullptr, 9));
}

TEST_F(Container, FailedWritesLeaveTheDirectoryAndTheOldBlock)
{
    {
        auto f = Create("a.smp");
        RawSubset s(&manager, 300, Body(100));
        f->WriteSubset(&s);
    }
    std::string before = Bytes("a.smp");
    struct Case {
        const char* name;
        int lieBy;
        bool failWrite;
        int code;
    } cases[] = {{"longer than announced", -5, false, 1006},
                 {"shorter than announced", 7, false, 1006},
                 {"write fails", 0, true, EIO}};
    for (const auto& c : cases) {
        auto f = Open("a.smp");
        RawSubset s(&manager, 300, Body(150, 'x'));
        s.lieBy = c.lieBy;
        s.failWrite = c.failWrite;
        EXPECT_EQ(0, f->WriteSubset(&s)) << c.name;
        EXPECT_EQ(c.code, f->GetLastError()) << c.name;
        EXPECT_EQ(14558u, f->GetDirectory()->Find(300).offset) << c.name;
        EXPECT_EQ(100u, f->GetDirectory()->Find(300).length) << c.name;
        f.reset();
        EXPECT_EQ(before, Bytes("a.smp")) << c.name;
        EXPECT_EQ(Body(100), ReadBack("a.smp", 300)) << c.name;
    }
}

TEST_F(Container, FullDirectoryRefusesANewSubset)
{
    auto f = Create("a.smp");
    RawSubset s(&manager, 0);
    for (uint32_t i = 0; i < kMaxEntries; ++i) {
        s.m_id = uint16_t(200 + i);
        s.m_body = std::to_string(i);
        ASSERT_EQ(1, f->WriteSubset(&s)) << i;
    }
    s.m_id = 1999;
    EXPECT_EQ(0, f->WriteSubset(&s));
    EXPECT_EQ(1007, f->GetLastError());
    EXPECT_EQ(0, f->GetDirectory()->Find(1999).id);
    // An existing subset can still be rewritten.
    s.m_id = 200;
    s.m_body = "rewritten";
    EXPECT_EQ(1, f->WriteSubset(&s));
    f.reset();
    EXPECT_EQ("rewritten", ReadBack("a.smp", 200));
    EXPECT_EQ("1409", ReadBack("a.smp", 1609));
}

// A file of the older layout, built byte by byte: signature "C++ IS GOOD",
// major version 01, a 60-entry directory of version 1 without a free list.
std::string OldLayoutFile(const std::string& payload)
{
    std::string b;
    auto put16 = [&](uint16_t v) { b += char(v & 0xFF); b += char(v >> 8); };
    auto put32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) b += char((v >> (8 * i)) & 0xFF); };
    uint32_t dirLength = 1 + 2 + 600;
    uint32_t subsetAt = 32 + 18 + dirLength;
    b += std::string("C++ IS GOOD\0", 12);
    b += "0100";
    put32(1000);
    put32(2000);
    put32(32);
    put32(dirLength);
    b += std::string("SUBSET101\0\0\0", 12);
    put16(101);
    put32(dirLength);
    b += char(1);
    put16(1);
    put16(300);
    put32(subsetAt);
    put32(uint32_t(1 + payload.size()));
    b += std::string(590, '\0');
    b += std::string("SUBSET300\0\0\0", 12);
    put16(300);
    put32(uint32_t(1 + payload.size()));
    b += char(1);
    b += payload;
    return b;
}

TEST_F(Container, OldLayoutIsReadAndStaysOld)
{
    folder.Write("old.smp", OldLayoutFile("old data"));
    EXPECT_EQ("old data", ReadBack("old.smp", 300));
    {
        auto f = Open("old.smp");
        ASSERT_TRUE(f->IsOpen());
        RawSubset s(&manager, 301, "new data");
        ASSERT_EQ(1, f->WriteSubset(&s));
    }
    std::string b = Bytes("old.smp");
    EXPECT_EQ(std::string("C++ IS GOOD\0", 12), b.substr(0, 12));
    EXPECT_EQ("0100", b.substr(12, 4));
    EXPECT_EQ(14508u, U32(b, 28));  // rewritten in version 2 with a free list
    EXPECT_EQ("old data", ReadBack("old.smp", 300));
    EXPECT_EQ("new data", ReadBack("old.smp", 301));
}

TEST_F(Container, InvalidHeadersAreRefused)
{
    {
        auto f = Create("good.smp");
        RawSubset s(&manager, 300, Body(20));
        f->WriteSubset(&s);
    }
    std::string good = Bytes("good.smp");
    struct Case {
        size_t at;
        char value;
    } cases[] = {{11, 'X'}, {14, '1'}, {15, '1'}, {12, '1'}, {13, '3'}, {0, '!'}};
    for (const auto& c : cases) {
        std::string bad = good;
        bad[c.at] = c.value;
        folder.Write("bad.smp", bad);
        auto f = Open("bad.smp");
        EXPECT_FALSE(f->IsOpen()) << c.at;
        EXPECT_EQ(1005, f->GetLastError()) << c.at;
    }
    folder.Write("short.smp", good.substr(0, 31));
    EXPECT_EQ(1005, Open("short.smp")->GetLastError());
}

// A name in another letter case finds the file on disk to read; to write,
// only the exact name counts: updating finds no file, creating makes one of
// that name and the other file is never touched.
TEST_F(Container, NameInOtherCaseIsReadButNeverWritten)
{
    {
        auto f = Create("Sample.SMP");
        RawSubset s(&manager, 300, Body(20));
        f->WriteSubset(&s);
    }
    const std::string before = Bytes("Sample.SMP");
    EXPECT_EQ(Body(20), ReadBack("sample.smp", 300));
    EXPECT_FALSE(Open("sample.smp")->IsOpen());
    {
        auto f = Create("sample.smp");
        RawSubset s(&manager, 300, Body(30, 'u'));
        EXPECT_EQ(1, f->WriteSubset(&s));
    }
    EXPECT_EQ(before, Bytes("Sample.SMP"));
    ASSERT_TRUE(std::filesystem::exists(folder.Path("sample.smp")));
    EXPECT_EQ(Body(30, 'u'), ReadBack("sample.smp", 300));
}

TEST_F(Container, DecimalIdFieldIsIgnored)
{
    {
        auto f = Create("a.smp");
        RawSubset s(&manager, 300, Body(20));
        f->WriteSubset(&s);
    }
    std::string b = Bytes("a.smp");
    b.replace(14558, 12, "SUBSETxyz!?#");
    folder.Write("a.smp", b);
    EXPECT_EQ(Body(20), ReadBack("a.smp", 300));
}

// A file the program holds (a unit's state file) is saved through a
// replacement that takes its place whole. A save whose writes fall into
// different seconds is this object's own: the file is not taken as changed
// on disk, and the next save writes without a question. (The header kept for
// the comparison was the one in memory, whose time a block written after the
// header had moved on: on a slow machine the program asked whether to write
// over a change no one had made.)
TEST_F(Container, AHeldFileSavedAcrossASecondIsNotTakenAsChangedOnDisk)
{
    // Made empty and held before the container is written into it, as the
    // program takes a unit's state file.
    folder.Write("unit.sst", "");
    plat::FileHold hold;
    ASSERT_EQ(hold.Take(folder.Path("unit.sst")), plat::FileHold::Result::Held);
    auto f = Create("unit.sst");
    // Each write after one of the header waits for the next second.
    struct NextSecondAfterTheHeader : CContainerWriteLayer {
        bool headerWritten = false;
        int waits = 0;
        size_t Allow(uint64_t position, size_t count) override
        {
            if (headerWritten) {
                for (const int32_t second = Now(); Now() == second;)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                ++waits;
            }
            headerWritten = position == 0;
            return count;
        }
    } layer;
    CSubsetFile::SetWriteLayer(&layer);
    f->BeginSave();
    RawSubset a(&manager, 300, Body(100, 'y')), b(&manager, 301, Body(40, 'b'));
    EXPECT_EQ(1, f->WriteSubset(&a));
    EXPECT_EQ(1, f->WriteSubset(&b));
    EXPECT_TRUE(f->EndSave(true));
    CSubsetFile::SetWriteLayer(nullptr);
    EXPECT_GE(layer.waits, 1);
    EXPECT_FALSE(f->IsChangedOnDisk());
    std::vector<std::u16string> asked;
    plat::SetMessageBoxHook([&asked](const plat::MessageBoxRequest& r) {
        asked.push_back(r.text);
        return plat::MsgAnswer::Yes;
    });
    RawSubset again(&manager, 301, Body(40, 'c'));
    EXPECT_EQ(1, f->WriteSubset(&again));
    plat::SetMessageBoxHook(nullptr);
    EXPECT_TRUE(asked.empty()) << CStr(asked.front()).ToUtf8();
    f.reset();
    EXPECT_EQ(Body(100, 'y'), ReadBack("unit.sst", 300));
    EXPECT_EQ(Body(40, 'c'), ReadBack("unit.sst", 301));
}

} // namespace

} // namespace container_test
