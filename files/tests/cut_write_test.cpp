// Writes cut at every point: whatever byte a write stops at (a full disk, a
// machine that stops), the file reopens with every subset either as it was
// or as it was to become, and a file whose first save failed is not left
// behind.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <set>

#include "files/tests/ContainerFixture.h"

namespace cut_write_test {

using namespace NContainer;

namespace {

using State = std::map<uint16_t, std::string>;

class CutWrite : public ::testing::Test, public ContainerTest {
protected:
    std::unique_ptr<CSubsetFile> Open(const std::string& name, int mode = 4)
    {
        return std::make_unique<CSubsetFile>(&manager, CFileSpec(PathOf(name)), HubKey(0, PathOf(name)), mode);
    }

    // Every data subset of the file and its body; "<unreadable>" for one
    // that does not read.
    State ReadState(const std::string& name)
    {
        auto f = Open(name, 1);
        State state;
        if (!f->IsOpen()) {
            state[0] = "<file does not open: " + std::to_string(f->GetLastError()) + ">";
            return state;
        }
        for (uint16_t id : f->GetSubsetIds()) {
            if (id == kAttributeId)
                continue;
            RawSubset s(&manager, id);
            state[id] = f->ReadSubset(&s, false) ? s.m_body : "<unreadable>";
        }
        return state;
    }

    // The file "base.smp" with subsets 300 to 303 of several sizes.
    State MakeBase()
    {
        State state{{300, Body(100, 'a')}, {301, Body(50, 'b')}, {302, Body(3000, 'c')}, {303, Body(20, 'd')}};
        auto f = Open("base.smp", 2);
        for (const auto& [id, body] : state) {
            RawSubset s(&manager, id, body);
            EXPECT_EQ(1, f->WriteSubset(&s));
        }
        // A rewrite leaves released space and a directory elsewhere.
        RawSubset again(&manager, 301, Body(50, 'B'));
        EXPECT_EQ(1, f->WriteSubset(&again));
        state[301] = again.m_body;
        return state;
    }
};

TEST_F(CutWrite, EveryCutLeavesTheOldOrTheNewStateOfTheFile)
{
    const State base = MakeBase();
    const std::string image = folder.Read("base.smp");
    struct Case {
        const char* name;
        std::function<int(CSubsetFile&)> change;
        std::function<void(State&)> expect;
    } cases[] = {
        {"rewrite of the same length",
         [this](CSubsetFile& f) {
             RawSubset s(&manager, 300, Body(100, 'x'));
             return f.WriteSubset(&s);
         },
         [](State& s) { s[300] = Body(100, 'x'); }},
        {"rewrite of another length",
         [this](CSubsetFile& f) {
             RawSubset s(&manager, 302, Body(5000, 'y'));
             return f.WriteSubset(&s);
         },
         [](State& s) { s[302] = Body(5000, 'y'); }},
        {"new subset",
         [this](CSubsetFile& f) {
             RawSubset s(&manager, 310, Body(700, 'n'));
             return f.WriteSubset(&s);
         },
         [](State& s) { s[310] = Body(700, 'n'); }},
        {"deletion, then a rewrite of the same length",
         [this](CSubsetFile& f) {
             f.DeleteSubset(301);
             f.DeleteSubset(303);
             RawSubset s(&manager, 300, Body(100, 'z'));
             return f.WriteSubset(&s);
         },
         [](State& s) {
             s.erase(301);
             s.erase(303);
             s[300] = Body(100, 'z');
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        State after = base;
        c.expect(after);
        // The writes the change makes, uncut.
        folder.Write("cut.smp", image);
        std::vector<std::pair<uint64_t, size_t>> calls;
        {
            auto f = Open("cut.smp");
            WriteBudget all;
            ASSERT_EQ(1, c.change(*f));
            calls = all.calls;
        }
        ASSERT_EQ(after, ReadState("cut.smp"));
        // Cut points: the first and last bytes of every write and some
        // between; all bytes of short writes (the headers).
        std::set<uint64_t> budgets;
        uint64_t before = 0;
        for (const auto& [position, count] : calls) {
            for (size_t k = 0; k < count && k < 40; ++k)
                budgets.insert(before + k);
            for (size_t k = count > 40 ? count - 40 : 0; k < count; ++k)
                budgets.insert(before + k);
            for (size_t k = 40; k + 40 < count; k += 997)
                budgets.insert(before + k);
            before += count;
        }
        int sawOld = 0, sawNew = 0;
        for (uint64_t budget : budgets) {
            folder.Write("cut.smp", image);
            int result = -1;
            {
                auto f = Open("cut.smp");
                ASSERT_TRUE(f->IsOpen());
                WriteBudget cut(budget);
                result = c.change(*f);
            }
            State state = ReadState("cut.smp");
            // Only the "FREE  " headers of released space follow the switch:
            // a cut among them loses nothing, and the write succeeded.
            if (result == 1) {
                EXPECT_EQ(after, state) << "cut after " << budget << " bytes";
            }
            if (state == base)
                ++sawOld;
            else if (state == after)
                ++sawNew;
            else
                ADD_FAILURE() << "cut after " << budget << " bytes leaves a state neither old nor new";
            if (HasFailure())
                return;
        }
        EXPECT_GT(sawOld, 0);
    }
}

TEST_F(CutWrite, HeaderCutInsideItsPointerReopensWithOneOfTheTwoDirectories)
{
    // A directory that changes length: both halves of the pointer differ.
    const State base = MakeBase();
    const std::string image = folder.Read("base.smp");
    std::vector<std::pair<uint64_t, size_t>> calls;
    auto change = [this](CSubsetFile& f) {
        for (uint16_t id = 400; id < 520; id += 1) {
            RawSubset s(&manager, id, Body(10));
            if (!f.WriteSubset(&s))
                return 0;
        }
        for (uint16_t id = 400; id < 520; id += 2)
            f.DeleteSubset(id);
        RawSubset s(&manager, 300, Body(100, 'h'));
        return f.WriteSubset(&s);
    };
    folder.Write("cut.smp", image);
    uint64_t beforeLast = 0;
    {
        auto f = Open("cut.smp");
        WriteBudget all;
        ASSERT_EQ(1, change(*f));
        calls = all.calls;
        EXPECT_GT(f->GetHeader().dirLength, 14508);
    }
    // The last write at offset 0 is the switch to the longer directory.
    size_t last = calls.size();
    for (size_t i = 0; i < calls.size(); ++i)
        if (calls[i].first == 0)
            last = i;
    ASSERT_LT(last, calls.size());
    for (size_t i = 0; i < last; ++i)
        beforeLast += calls[i].second;
    State expectedNew = ReadState("cut.smp");
    for (uint64_t k = 24; k < 32; ++k) {
        folder.Write("cut.smp", image);
        {
            auto f = Open("cut.smp");
            WriteBudget cut(beforeLast + k);
            EXPECT_EQ(0, change(*f));
        }
        State state = ReadState("cut.smp");
        EXPECT_TRUE(state.count(0) == 0) << "cut at header byte " << k << ": " << state.begin()->second;
        // The last write and the deletions before it reach the disk
        // together, or neither does.
        State withoutLast = expectedNew;
        withoutLast[300] = base.at(300);
        for (uint16_t id = 400; id < 520; id += 2)
            withoutLast[id] = Body(10);
        EXPECT_TRUE(state == expectedNew || state == withoutLast)
            << "cut at header byte " << k << ": " << state.size() << " subsets, 300 "
            << (state.count(300) ? state[300].substr(0, 3) : "absent");
    }
}

TEST_F(CutWrite, FailedFirstSaveRemovesTheFile)
{
    // The first save writes the header, the empty directory, the block and
    // the directory again: a cut anywhere leaves no file, and a later save
    // creates it afresh.
    for (uint64_t budget : {0ull, 10ull, 32ull, 5000ull, 14558ull, 14600ull, 20000ull, 29201ull}) {
        SCOPED_TRACE(budget);
        std::filesystem::remove(folder.Path("new.smp"));
        auto f = Open("new.smp", 2);
        ASSERT_TRUE(f->IsOpen());
        RawSubset s(&manager, 300, Body(100));
        {
            WriteBudget cut(budget);
            EXPECT_EQ(0, f->WriteSubset(&s));
            EXPECT_TRUE(cut.cut);
        }
        EXPECT_FALSE(std::filesystem::exists(folder.Path("new.smp")));
        EXPECT_FALSE(f->IsOnDisk());
        s.m_body = Body(120, 'q');
        ASSERT_EQ(1, f->WriteSubset(&s));
        f.reset();
        EXPECT_EQ((State{{300, Body(120, 'q')}}), ReadState("new.smp"));
    }
    // A segment as the first thing saved, likewise.
    std::filesystem::remove(folder.Path("seg.smp"));
    auto f = Open("seg.smp", 2);
    Voter holder(&manager);
    manager.Register(&holder, 0, PathOf("seg.smp"), 4);
    {
        WriteBudget cut(14600);
        EXPECT_FALSE(f->OpenWriteSegment(&holder, 0)->GetStatus().IsGood());
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Path("seg.smp")));
    manager.UnregisterAll(&holder);
}

TEST_F(CutWrite, DeletionReachesTheDiskWithAnyLaterWrite)
{
    MakeBase();
    {
        auto f = Open("base.smp");
        f->DeleteSubset(302);
        EXPECT_TRUE(f->IsDirectoryChanged());
        RawSubset s(&manager, 300, Body(100, 'w'));  // the same length
        ASSERT_EQ(1, f->WriteSubset(&s));
        EXPECT_FALSE(f->IsDirectoryChanged());
    }
    State state = ReadState("base.smp");
    EXPECT_EQ(0u, state.count(302));
    EXPECT_EQ(Body(100, 'w'), state[300]);
    // A deletion is put back while it has not reached the disk.
    {
        auto f = Open("base.smp");
        f->DeleteSubset(301);
        EXPECT_TRUE(f->UndoDelete(301));
        EXPECT_FALSE(f->UndoDelete(301));
        RawSubset s(&manager, 300, Body(100, 'v'));
        ASSERT_EQ(1, f->WriteSubset(&s));
    }
    EXPECT_EQ(Body(50, 'B'), ReadState("base.smp")[301]);
}

// Records the writes (their positions) and the syncs, in order; the sync
// numbered `failAt` (from 1) fails.
class SyncRecorder : public CContainerWriteLayer {
public:
    static constexpr int64_t SyncMark = -1;
    SyncRecorder() { CSubsetFile::SetWriteLayer(this); }
    ~SyncRecorder() override { CSubsetFile::SetWriteLayer(nullptr); }
    SyncRecorder(const SyncRecorder&) = delete;
    SyncRecorder& operator=(const SyncRecorder&) = delete;
    size_t Allow(uint64_t position, size_t count) override
    {
        events.push_back(int64_t(position));
        return count;
    }
    bool Sync() override
    {
        events.push_back(SyncMark);
        return ++syncs != failAt;
    }
    std::vector<int64_t> events;
    int syncs = 0;
    int failAt = 0;
};

// The kernel may put writes on disk in any order between two syncs. A
// header (at 0) that names the new directory is synced after every block it
// names, and itself before anything more is written (a later write may go to
// a block the switch let go).
TEST_F(CutWrite, EveryHeaderSwitchIsSyncedAfterTheBlocksItNamesAndBeforeAnyReuse)
{
    State model = MakeBase();
    std::mt19937 rng(87);
    auto f = Open("base.smp");
    SyncRecorder recorder;
    for (int op = 0; op < 300; ++op) {
        const uint16_t id = uint16_t(300 + rng() % 8);
        if (rng() % 4 == 0 && model.count(id)) {
            f->DeleteSubset(id);
            model.erase(id);
            continue;
        }
        RawSubset s(&manager, id, Body(1 + rng() % 3000, char('a' + op % 26)));
        ASSERT_EQ(1, f->WriteSubset(&s));
        model[id] = s.m_body;
    }
    RawSubset last(&manager, 320, Body(10, 'z'));
    ASSERT_EQ(1, f->WriteSubset(&last));
    model[320] = last.m_body;
    f.reset();
    EXPECT_EQ(model, ReadState("base.smp"));

    const std::vector<int64_t>& e = recorder.events;
    int headers = 0;
    for (size_t i = 0; i < e.size(); ++i) {
        if (e[i] != 0)
            continue;
        ++headers;
        SCOPED_TRACE(i);
        // Back to the previous write: only syncs between, at least one.
        size_t before = i;
        while (before > 0 && e[before - 1] == SyncRecorder::SyncMark)
            --before;
        EXPECT_LT(before, i);
        // The next event is a sync.
        ASSERT_LT(i + 1, e.size());
        EXPECT_EQ(e[i + 1], SyncRecorder::SyncMark);
    }
    EXPECT_GT(headers, 100);
}

// A sync that fails fails the save, and says so: failing before the switch
// the file keeps its old state, after it the header on disk may name either
// directory; the file reopens whole in one of them.
TEST_F(CutWrite, AFailedSyncFailsTheSaveAndLeavesAWholeFile)
{
    const State base = MakeBase();
    State after = base;
    after[302] = Body(4000, 'f');
    const std::string image = folder.Read("base.smp");
    for (int failAt : {1, 2}) {
        SCOPED_TRACE(failAt);
        folder.Write("sync.smp", image);
        {
            auto f = Open("sync.smp");
            SyncRecorder recorder;
            recorder.failAt = failAt;
            RawSubset s(&manager, 302, Body(4000, 'f'));
            EXPECT_EQ(0, f->WriteSubset(&s));
            EXPECT_NE(0, f->GetLastError());
            EXPECT_EQ(recorder.syncs, failAt);
        }
        const State reopened = ReadState("sync.smp");
        if (failAt == 1)
            EXPECT_EQ(base, reopened);
        else
            EXPECT_TRUE(reopened == base || reopened == after);
    }
}

} // namespace

} // namespace cut_write_test
