// Seeded random use of a container against a plain model of what it should
// hold: writes of random ids and lengths, rewrites, deletes, segments
// (with subsets written while a segment is still open), reopening, and
// writes given a write budget that ends at a random byte.
// After every reopen the file must hold exactly the model, and its blocks,
// its directory and its free areas must not overlap.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "files/tests/ContainerFixture.h"

namespace stress_test {

using namespace NContainer;

namespace {

class ContainerStress : public ::testing::Test, public ContainerTest {
protected:
    struct Model {
        std::map<uint16_t, std::string> subsets;
        std::map<uint16_t, std::string> segments;
        // Deleted since the directory was last written: the file still
        // lists them until the next directory write.
        std::map<uint16_t, std::string> pendingSubsets;
        std::map<uint16_t, std::string> pendingSegments;
        void DirectoryWritten()
        {
            pendingSubsets.clear();
            pendingSegments.clear();
        }
        void Reopened()
        {
            subsets.merge(pendingSubsets);
            segments.merge(pendingSegments);
            DirectoryWritten();
        }
    };

    std::unique_ptr<CSubsetFile> Open(const std::string& name, int mode)
    {
        return std::make_unique<CSubsetFile>(&manager, CFileSpec(PathOf(name)), HubKey(0, PathOf(name)), mode);
    }

    // Bytes that differ from write to write (a random start, then a cheap
    // sequence), so that a block read from a wrong place never matches.
    std::string RandomBytes(size_t n)
    {
        std::string s(n, '\0');
        uint64_t x = (uint64_t(rng()) << 32) | rng();
        for (auto& c : s) {
            x = x * 6364136223846793005ull + 1442695040888963407ull;
            c = char(x >> 56);
        }
        return s;
    }

    // Mostly small subsets, some larger than the directory itself.
    size_t RandomLength()
    {
        int kind = int(rng() % 100);
        if (kind < 50)
            return 1 + rng() % 200;
        if (kind < 75)
            return 1 + rng() % 4000;
        return 1 + rng() % 40000;
    }

    // Writes one subset (new or rewritten) and keeps the model in step.
    void WriteOne(CSubsetFile& f, uint16_t id)
    {
        auto old = model.subsets.find(id);
        std::string body;
        if (old != model.subsets.end() && rng() % 4 == 0)
            body = RandomBytes(old->second.size());  // the same length
        else
            body = RandomBytes(RandomLength() - 1);
        RawSubset s(&manager, id, body);
        ASSERT_EQ(1, f.WriteSubset(&s)) << "subset " << id << " error " << f.GetLastError();
        model.subsets[id] = body;
        // Every write switches the directory: earlier deletions go with it,
        // whether or not the subset kept its length.
        model.DirectoryWritten();
    }

    // One segment; while it is open, some subsets are written, which moves
    // the segment further on.
    void WriteSegment(CSubsetFile& f)
    {
        if (model.segments.size() >= 3) {
            auto it = std::next(model.segments.begin(), long(rng() % model.segments.size()));
            f.DeleteSubset(it->first);
            model.pendingSegments.insert(*it);
            model.segments.erase(it);
        }
        manager.Register(&holder, 0, f.GetFileSpec().GetFullPath(), 4);
        CSeqFileSegmentPtr w = f.OpenWriteSegment(&holder, 0);
        ASSERT_TRUE(w->GetStatus().IsGood()) << w->GetStatus().code;
        model.DirectoryWritten();
        uint16_t id = w->GetId();
        std::string data;
        int chunks = 1 + int(rng() % 4);
        for (int c = 0; c < chunks; ++c) {
            std::string part = RandomBytes(rng() % 3000);
            ASSERT_TRUE(w->Write(part.data(), uint32_t(part.size())).IsGood());
            data += part;
            if (rng() % 3 == 0)
                WriteOne(f, uint16_t(kFirstId + rng() % kIds));
        }
        w->Close(0);
        manager.UnregisterAll(&holder);
        model.segments[id] = data;
    }

    // True when the file holds exactly what the model says.
    bool Holds(CSubsetFile& f, const Model& m)
    {
        if (!f.IsOpen())
            return false;
        std::set<uint16_t> ids{kAttributeId};
        for (const auto& [id, body] : m.subsets)
            ids.insert(id);
        for (const auto& [id, data] : m.segments)
            ids.insert(id);
        if (ids != f.GetSubsetIds())
            return false;
        for (const auto& [id, body] : m.subsets) {
            RawSubset s(&manager, id);
            if (!f.ReadSubset(&s, false) || s.m_body != body)
                return false;
        }
        manager.Register(&holder, 0, f.GetFileSpec().GetFullPath(), 4);
        bool same = true;
        for (const auto& [id, data] : m.segments)
            same = same && SegmentData(f, id) == data;
        manager.UnregisterAll(&holder);
        return same;
    }

    std::string SegmentData(CSubsetFile& f, uint16_t id)
    {
        CSeqFileSegmentPtr r = f.OpenReadSegment(&holder, id, true);
        if (!r->GetStatus().IsGood())
            return "<unreadable>";
        std::string back(f.GetSubsetLength(id) + 1, '\0');
        uint32_t got = 0;
        r->Read(back.data(), uint32_t(back.size()), &got);
        back.resize(got);
        return back;
    }

    // A write cut while a segment is open: a piece of the segment, or a
    // subset (which moves the segment on). The file reopens holding all it
    // held before or all it was to hold, the segment included.
    void CutWhileSegmentOpen(std::unique_ptr<CSubsetFile>& f, const std::string& name)
    {
        manager.Register(&holder, 0, f->GetFileSpec().GetFullPath(), 4);
        CSeqFileSegmentPtr w = f->OpenWriteSegment(&holder, 0);
        ASSERT_TRUE(w->GetStatus().IsGood()) << w->GetStatus().code;
        model.DirectoryWritten();
        const uint16_t id = w->GetId();
        const std::string data = RandomBytes(rng() % 3000);
        ASSERT_TRUE(w->Write(data.data(), uint32_t(data.size())).IsGood());
        model.segments[id] = data;
        Model before = model;
        before.Reopened();
        Model after = model;
        const bool subset = rng() % 2;
        const uint16_t sid = uint16_t(kFirstId + rng() % kIds);
        const std::string body = RandomBytes(RandomLength() - 1);
        const std::string piece = RandomBytes(1 + rng() % 3000);
        if (subset)
            after.subsets[sid] = body;
        else
            after.segments[id] = data + piece;
        after.DirectoryWritten();
        uint64_t writes = 3 * kBlockHeaderSize + 1 + body.size() + piece.size() + data.size()
            + uint64_t(f->GetHeader().dirLength) + 1000;
        auto budget = std::make_unique<WriteBudget>(uint64_t(rng()) % writes);
        bool ok;
        if (subset) {
            RawSubset s(&manager, sid, body);
            ok = f->WriteSubset(&s) == 1;
        } else
            ok = w->Write(piece.data(), uint32_t(piece.size())).IsGood();
        const bool cut = budget->cut;
        w->Close(0);
        manager.UnregisterAll(&holder);
        if (!cut) {
            budget.reset();
            ASSERT_TRUE(ok) << "error " << f->GetLastError();
            model = after;
            return;
        }
        // Nothing more reaches the file: the container goes while the
        // layer still refuses every write.
        ++cuts;
        ++segmentCuts;
        f.reset();
        budget.reset();
        f = Open(name, 4);
        ASSERT_TRUE(f->IsOpen()) << "error " << f->GetLastError();
        if (Holds(*f, after))
            model = after;
        else {
            ASSERT_TRUE(Holds(*f, before)) << "a cut write left a state neither old nor new";
            model = before;
        }
        ASSERT_NO_FATAL_FAILURE(CheckAgainstModel(*f));
    }

    // A write (after some deletions) cut at a random byte, as by a full
    // disk or a machine that stops: the file reopens holding all it held
    // before or all it was to hold.
    void CutOne(std::unique_ptr<CSubsetFile>& f, const std::string& name)
    {
        for (int n = int(rng() % 3); n > 0 && !model.subsets.empty(); --n) {
            auto it = std::next(model.subsets.begin(), long(rng() % model.subsets.size()));
            f->DeleteSubset(it->first);
            model.pendingSubsets.insert(*it);
            model.subsets.erase(it);
        }
        uint16_t id = uint16_t(kFirstId + rng() % kIds);
        auto old = model.subsets.find(id);
        std::string body = old != model.subsets.end() && rng() % 2 ? RandomBytes(old->second.size())
                                                                    : RandomBytes(RandomLength() - 1);
        Model before = model;
        before.Reopened();
        Model after = model;
        after.subsets[id] = body;
        after.DirectoryWritten();
        uint64_t writes = 2 * kBlockHeaderSize + 1 + body.size() + uint64_t(f->GetHeader().dirLength) + 1000;
        auto budget = std::make_unique<WriteBudget>(uint64_t(rng()) % writes);
        RawSubset s(&manager, id, body);
        const int result = f->WriteSubset(&s);
        if (!budget->cut) {
            budget.reset();
            ASSERT_EQ(1, result) << "error " << f->GetLastError();
            model = after;
            return;
        }
        // Nothing more reaches the file: the container goes while the
        // layer still refuses every write.
        ++cuts;
        f.reset();
        budget.reset();
        f = Open(name, 4);
        ASSERT_TRUE(f->IsOpen()) << "error " << f->GetLastError();
        if (Holds(*f, after))
            model = after;
        else {
            ASSERT_TRUE(Holds(*f, before)) << "a cut write left a state neither old nor new";
            ASSERT_EQ(0, result);
            model = before;
        }
        ASSERT_NO_FATAL_FAILURE(CheckAgainstModel(*f));
    }

    void CheckAgainstModel(CSubsetFile& f)
    {
        ASSERT_TRUE(f.IsOpen()) << "error " << f.GetLastError();
        std::set<uint16_t> ids{kAttributeId};
        for (const auto& [id, body] : model.subsets)
            ids.insert(id);
        for (const auto& [id, data] : model.segments)
            ids.insert(id);
        ASSERT_EQ(ids, f.GetSubsetIds());
        for (const auto& [id, body] : model.subsets) {
            RawSubset s(&manager, id);
            ASSERT_EQ(1, f.ReadSubset(&s, false)) << "subset " << id << " error " << f.GetLastError();
            ASSERT_EQ(body, s.m_body) << "subset " << id;
        }
        manager.Register(&holder, 0, f.GetFileSpec().GetFullPath(), 4);
        for (const auto& [id, data] : model.segments) {
            CSeqFileSegmentPtr r = f.OpenReadSegment(&holder, id, true);
            ASSERT_TRUE(r->GetStatus().IsGood()) << "segment " << id;
            std::string back(data.size() + 1, '\0');
            uint32_t got = 0;
            r->Read(back.data(), uint32_t(back.size()), &got);
            back.resize(got);
            ASSERT_EQ(data, back) << "segment " << id;
        }
        manager.UnregisterAll(&holder);
        CheckLayout(f);
    }

    // Blocks, the directory and the free areas lie inside the file, apart.
    void CheckLayout(CSubsetFile& f)
    {
        const CDirectory& dir = *f.GetDirectory();
        uint64_t size = std::filesystem::file_size(f.GetFileSpec().GetNativePath());
        std::vector<std::pair<uint64_t, uint64_t>> used;
        used.push_back({f.GetHeader().dirOffset, kBlockHeaderSize + uint64_t(f.GetHeader().dirLength)});
        for (uint16_t i = 0; i < dir.Count(); ++i) {
            const SDirEntry& e = dir.EntryAt(i);
            used.push_back({e.offset, e.length + (uint16_t(e.id) < kFirstSegmentId ? kBlockHeaderSize : 0)});
        }
        for (const auto& a : dir.FreeList().Areas())
            used.push_back({a.offset, a.size});
        std::sort(used.begin(), used.end());
        ASSERT_GE(used.front().first, kFileHeaderSize);
        for (size_t i = 0; i + 1 < used.size(); ++i)
            ASSERT_LE(used[i].first + used[i].second, used[i + 1].first) << "overlap at " << used[i + 1].first;
        ASSERT_LE(used.back().first + used.back().second, size);
    }

    void Run(uint32_t seed, int operations)
    {
        rng.seed(seed);
        model = Model{};
        std::string name = "stress" + std::to_string(seed) + ".smp";
        auto f = Open(name, 2);
        ASSERT_TRUE(f->IsOpen());
        ASSERT_EQ(1, f->WriteSubset(f->GetAttributes()));
        model.DirectoryWritten();
        for (int op = 0; op < operations; ++op) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", operation " + std::to_string(op));
            int kind = int(rng() % 200);
            if (kind < 110)
                WriteOne(*f, uint16_t(kFirstId + rng() % kIds));
            else if (kind < 165) {
                if (model.subsets.empty())
                    continue;
                auto it = std::next(model.subsets.begin(), long(rng() % model.subsets.size()));
                f->DeleteSubset(it->first);
                model.pendingSubsets.insert(*it);
                model.subsets.erase(it);
            } else if (kind < 171)
                WriteSegment(*f);
            else if (kind < 172)
                ASSERT_NO_FATAL_FAILURE(CheckAgainstModel(*f));  // without reopening
            else if (kind < 176) {
                f = Open(name, 4);
                model.Reopened();
                ASSERT_NO_FATAL_FAILURE(CheckAgainstModel(*f));
            } else if (kind < 191) {
                ASSERT_NO_FATAL_FAILURE(CutOne(f, name));
            } else if (kind < 194) {
                ASSERT_NO_FATAL_FAILURE(CutWhileSegmentOpen(f, name));
            }
            // Anything else: nothing happens, the next operation follows.
            if (HasFatalFailure())
                return;
        }
        f = Open(name, 1);
        model.Reopened();
        CheckAgainstModel(*f);
    }

    int cuts = 0;
    int segmentCuts = 0;
    static constexpr uint16_t kFirstId = 102;
    static constexpr uint16_t kIds = 600;
    std::mt19937 rng;
    Model model;
    Voter holder{&manager};
};

TEST_F(ContainerStress, RandomUseKeepsWhatTheModelHolds)
{
    // Tens of thousands of operations in all, spread over files of their
    // own so that no file grows without bound.
    for (uint32_t seed = 1; seed <= 15; ++seed) {
        Run(seed, 2000);
        if (HasFatalFailure())
            return;
    }
    // Writes were cut at random points (a cut past the last byte a write
    // needs is no cut).
    EXPECT_GT(cuts, 1000);
    EXPECT_GT(segmentCuts, 100);
}

} // namespace

} // namespace stress_test
