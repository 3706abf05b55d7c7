#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <set>

#include "reports/ReportStream.h"
#include "reports/tests/ReportsFixture.h"

// The largest single allocation while tracking is on: report records are
// outside input, and no count they claim may allocate beyond the data.
namespace {
std::atomic<bool> g_tracking{false};
std::atomic<size_t> g_largest{0};

void* Allocate(size_t n)
{
    if (g_tracking.load(std::memory_order_relaxed)) {
        size_t seen = g_largest.load(std::memory_order_relaxed);
        while (n > seen && !g_largest.compare_exchange_weak(seen, n)) {
        }
    }
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new(size_t n) { return Allocate(n); }
void* operator new[](size_t n) { return Allocate(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

namespace {

// The records of a model as the report file keeps them: the columns first
// (a count, then each column record), then the report record.
std::string ModelRecords()
{
    CReportModel model;
    FillSampleReport(model, CStr(u"Isotherm"));
    CDataSetColumn* extra = model.NewColumn();
    for (int i = 0; i < 20; ++i) {
        double v = i * 0.5;
        extra->AddNumbers(&v, 1);
    }
    CReportTypeData* report = model.GetReport(0);
    CReportTableData* table = report->AddTableItem();
    table->AddColumn(extra->GetId(), CStr(u"P\x08(kPa)"), extra);
    CReportTextData* text = report->AddTextItem();
    text->SetText(CStr(u"A note with some length to it, for the truncations."));
    std::ostringstream out;
    NBinary::Put<int32_t>(out, int32_t(model.GetColumns().size()));
    for (const auto& c : model.GetColumns())
        c->Write(out);
    report->Write(out);
    return out.str();
}

// Reads the records back the way the report file reader does.
void ReadModelRecords(const std::string& bytes)
{
    std::istringstream in(bytes);
    CReportModel model;
    int32_t count = NBinary::Get<int32_t>(in);
    if (NReportStream::CheckCount(in, count, 21)) {
        for (int32_t i = 0; i < count && in; ++i)
            model.NewColumn()->Read(in);
    }
    auto report = std::make_unique<CReportTypeData>();
    report->Read(in);
    report->BindColumns(model.GetColumns());
    // Use what was read: formatting, export and XML touch every cell.
    for (const auto& e : report->GetItems()) {
        // Layout arithmetic on whatever rectangle and font size were read.
        e.item->MoveTo(10, 20, true);
        e.item->SetSize(e.item->GetWidth(), e.item->GetHeight() + 1, true);
        if (e.item->GetKind() == CReportDataItemBase::KindText)
            static_cast<CReportTextData*>(e.item.get())->SetHeightForLines(3);
        if (e.item->GetKind() != CReportDataItemBase::KindTable)
            continue;
        auto* t = static_cast<CReportTableData*>(e.item.get());
        for (int c = 0; c < t->GetColumnCount(); ++c)
            for (int r = 0; r < 4; ++r)
                t->GetColumnInfo(c)->FormatCell(r);
    }
    model.AddReport(std::move(report));
}

size_t AllocationLimit(const std::string& bytes)
{
    // One read piece of a string record (64 KiB) plus what the data itself
    // can hold once in objects.
    return 64 * 1024 + 64 * bytes.size();
}

struct Tracking {
    Tracking()
    {
        g_largest = 0;
        g_tracking = true;
    }
    ~Tracking() { g_tracking = false; }
};

} // namespace

TEST(ReportRecords, EveryTruncationReadsSafely)
{
    const std::string whole = ModelRecords();
    ASSERT_GT(whole.size(), 600u);
    ReadModelRecords(whole);
    size_t largest = 0;
    for (size_t n = 0; n < whole.size(); ++n) {
        Tracking t;
        ReadModelRecords(whole.substr(0, n));
        largest = std::max(largest, g_largest.load());
    }
    EXPECT_LE(largest, AllocationLimit(whole));
}

TEST(ReportRecords, RandomCorruptionReadsSafely)
{
    const std::string whole = ModelRecords();
    std::mt19937 rng(20261214);
    size_t largest = 0;
    const uint32_t bigCounts[] = {0x7FFFFFFFu, 0xFFFFFFFFu, 0x10000000u, 0x00100000u, 0x80000000u};
    for (int round = 0; round < 3000; ++round) {
        std::string bytes = whole;
        int flips = 1 + int(rng() % 8);
        for (int i = 0; i < flips; ++i)
            bytes[rng() % bytes.size()] = char(rng() & 0xFF);
        if (round % 3 == 0) {
            // A huge count somewhere: the usual shape of a damaged length.
            size_t at = rng() % (bytes.size() - 4);
            uint32_t v = bigCounts[rng() % std::size(bigCounts)];
            for (int k = 0; k < 4; ++k)
                bytes[at + size_t(k)] = char((v >> (8 * k)) & 0xFF);
        }
        if (round % 5 == 0)
            bytes.resize(rng() % bytes.size());
        Tracking t;
        ReadModelRecords(bytes);
        largest = std::max(largest, g_largest.load());
    }
    EXPECT_LE(largest, AllocationLimit(whole));
}

TEST(ReportRecords, ClaimedCountsBeyondTheDataFailTheStream)
{
    // A text column claiming a million cells in a handful of bytes.
    std::ostringstream out;
    NBinary::Put<uint16_t>(out, 0x1D07);
    NBinary::Put<uint16_t>(out, 16);
    NBinary::Put<int32_t>(out, 3);
    CStr().Write(out);
    NBinary::Put<int32_t>(out, 1);
    NBinary::Put<int32_t>(out, 1000000);
    CStr(u"only one").Write(out);
    std::istringstream in(out.str());
    CDataSetColumn c;
    Tracking t;
    c.Read(in);
    EXPECT_TRUE(in.fail());
    EXPECT_EQ(c.GetCount(), 0);
    EXPECT_LT(g_largest.load(), 4096u);

    // A table claiming more column infos than the bytes can hold.
    CReportTableData table;
    std::ostringstream tout;
    table.Write(tout);
    std::string b = tout.str();
    for (int k = 0; k < 4; ++k) // the info count closes the record
        b[b.size() - 4 + size_t(k)] = char(0x40);
    std::istringstream tin(b);
    CReportTableData back;
    back.Read(tin);
    EXPECT_EQ(back.GetColumnCount(), 0);
    // A negative count as well.
    for (int k = 0; k < 4; ++k)
        b[b.size() - 4 + size_t(k)] = char(0xFF);
    std::istringstream nin(b);
    back.Read(nin);
    EXPECT_EQ(back.GetColumnCount(), 0);
}

// A seeded random run of hints, holds and views against a plain model of
// what the views must receive.
TEST(ReportStress, HintsHoldsAndViewsFollowThePlainModel)
{
    std::mt19937 rng(7);
    CReportTextData item;
    RecordingView<CReportDataItemBase> views[3];
    std::vector<int> attached;            // indexes of attached views, in order
    std::vector<unsigned long> received[3];
    std::vector<unsigned long> pending;
    int hold = 0;

    auto deliver = [&](unsigned long h) {
        for (int v : attached)
            received[v].push_back(h);
    };
    for (int op = 0; op < 40000; ++op) {
        int kind = int(rng() % 10);
        if (kind < 5) {
            unsigned long h = rng() % 12;
            item.NotifyViews(h);
            if (hold == 0 && !attached.empty()) {
                deliver(h);
                pending.erase(std::remove(pending.begin(), pending.end(), h), pending.end());
            } else if (!attached.empty()) {
                if (h == 0)
                    pending.clear();
                if (std::find(pending.begin(), pending.end(), 0ul) == pending.end() &&
                    std::find(pending.begin(), pending.end(), h) == pending.end())
                    pending.push_back(h);
            }
        } else if (kind == 5) {
            item.BeginUpdate();
            ++hold;
        } else if (kind == 6 || kind == 7) {
            item.EndUpdate();
            if (hold > 0)
                --hold;
            if (hold == 0) {
                if (!attached.empty())
                    for (unsigned long h : pending)
                        deliver(h);
                pending.clear();
            }
        } else {
            int v = int(rng() % 3);
            auto it = std::find(attached.begin(), attached.end(), v);
            if (it == attached.end()) {
                views[v].AttachTo(&item);
                attached.push_back(v);
            } else {
                views[v].Detach();
                attached.erase(it);
            }
        }
        ASSERT_EQ(item.GetHoldCount(), hold) << "op " << op;
        ASSERT_EQ(item.GetPendingHints(), pending) << "op " << op;
    }
    for (int v = 0; v < 3; ++v)
        EXPECT_EQ(views[v].hints, received[v]) << "view " << v;
    EXPECT_GT(views[0].hints.size(), 1000u);
}

// A seeded random run of column creation and deletion against a set of ids.
TEST(ReportStress, ColumnIdsFollowTheLowestFreeRule)
{
    std::mt19937 rng(11);
    CReportModel model;
    std::set<int32_t> ids;
    for (int op = 0; op < 20000; ++op) {
        bool add = ids.size() < 5 || (ids.size() < 60 && rng() % 2 == 0);
        if (add) {
            int32_t expected = 0;
            while (ids.count(expected))
                ++expected;
            ASSERT_EQ(model.NewColumn()->GetId(), expected) << "op " << op;
            ids.insert(expected);
        } else {
            auto it = ids.begin();
            std::advance(it, rng() % ids.size());
            model.DeleteColumn(model.FindColumn(*it));
            ids.erase(it);
        }
        ASSERT_EQ(model.GetColumns().size(), ids.size());
    }
}
