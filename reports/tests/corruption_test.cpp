/*
 * Feeds whole, cut and altered report records and report files to the readers, uses whatever was
 * read, and compares two long random runs with simple models of the expected behaviour. The
 * allocation functions of the whole program are replaced here, so that while a Tracking object
 * lives the largest single request lands in g_largest. A test starts Tracking just before a read
 * and takes the value before the next Tracking resets it. The stress tests keep their own copy of
 * the state and apply each random step to both sides.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <set>

#include "reports/ReportStream.h"
#include "reports/CReportParamTable.h"
#include "reports/CReportImageData.h"
#include "reports/CSheetBuilder.h"
#include <pugixml.hpp>
#include "reports/tests/ReportsFixture.h"

// The largest single allocation while tracking is on: report records are
// outside input, and no count they claim may allocate beyond the data.
namespace corruption_test {

namespace {
// Both are atomic because the replaced operators serve every thread of the program, and plain
// variables would race.
std::atomic<bool> g_tracking{false};
std::atomic<size_t> g_largest{0};

void* Allocate(size_t n)
{
    if (g_tracking.load(std::memory_order_relaxed)) {
        size_t seen = g_largest.load(std::memory_order_relaxed);
        // A failed exchange reloads seen, so the loop either stores n or stops once another thread
        // has stored something at least as large.
        while (n > seen && !g_largest.compare_exchange_weak(seen, n)) {
        }
    }
    // malloc(0) may return null, which would look like a failure, while operator new must return a
    // non-null pointer even for size 0.
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}

// The nothrow operators may not let an exception out, so a failure becomes null here, while the
// request is still counted by Allocate.
void* AllocateOrNull(size_t n) noexcept
{
    try {
        return Allocate(n);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
} // namespace

} // namespace corruption_test

// The program-wide allocation functions must be declared at global scope.
void* operator new(size_t n) { return corruption_test::Allocate(n); }
void* operator new[](size_t n) { return corruption_test::Allocate(n); }
// Memory from Allocate comes from malloc, so each form of delete must end in free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
// The nothrow forms (temporary buffers of the standard library use them)
// must come from the same allocator as the deletes above.
void* operator new(size_t n, const std::nothrow_t&) noexcept { return corruption_test::AllocateOrNull(n); }
void* operator new[](size_t n, const std::nothrow_t&) noexcept { return corruption_test::AllocateOrNull(n); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace corruption_test {

namespace {

// The records of a model as the report file keeps them: the columns first
// (a count, then each column record), then the report record.
std::string ModelRecords()
{
    // The order written here is the order ReadModelRecords reads, so a change to one needs the
    // same change in the other.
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
    // The count is outside input, so it is checked against the stream before the loop relies on
    // it. The loop also ends once a read has failed, and so does not add a column for every
    // claimed record.
    if (NReportStream::CheckCount(in, count, 21)) {
        for (int32_t i = 0; i < count && in; ++i)
            model.NewColumn()->Read(in);
    }
    auto report = std::make_unique<CReportTypeData>();
    report->Read(in);
    // Binding needs both sides read: table infos refer to columns by id, and FormatCell below
    // takes its cells from the bound columns.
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
        // Four rows are asked of each column whatever its length. The sample's label column has
        // two cells, so rows 2 and 3 lie beyond its end.
        for (int c = 0; c < t->GetColumnCount(); ++c)
            for (int r = 0; r < 4; ++r)
                t->GetColumnInfo(c)->FormatCell(r);
    }
    model.AddReport(std::move(report));
}

// For 1000 bytes the limit is 65536 + 64000 = 129536. The tests pass the whole, unaltered data, so
// a short cut is held to the same limit.
size_t AllocationLimit(const std::string& bytes)
{
    // One read piece of a string record (64 KiB) plus what the data itself
    // can hold once in objects.
    return 64 * 1024 + 64 * bytes.size();
}

// g_largest is reset before tracking starts, so nothing from an earlier round counts. The
// destructor only stops tracking and leaves the value readable.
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
    // A fixed seed makes mt19937 give the same sequence on each run, so a failing round can be
    // repeated.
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
            // The value is stored low byte first, as U32At reads it: 0x00100000 becomes 00 00 10
            // 00. Read as a signed count, 0xFFFFFFFF is -1. The start is at most size - 5, so the
            // four bytes stay inside.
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
    // Only one of the million claimed cells follows. The read must fail the stream, leave no cells
    // and not reserve room for the claim, which even at one byte per cell would far exceed 4096.
    c.Read(in);
    EXPECT_TRUE(in.fail());
    EXPECT_EQ(c.GetCount(), 0);
    EXPECT_LT(g_largest.load(), 4096u);

    // A table claiming more column infos than the bytes can hold.
    CReportTableData table;
    std::ostringstream tout;
    table.Write(tout);
    std::string b = tout.str();
    // All four bytes become 0x40, a count of 0x40404040 or 1077952576 in either byte order. Four
    // bytes of 0xFF give -1 further down.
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
    // Declared after item, the views are destroyed before it, so none stays attached to an item
    // that is gone.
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
        // Of ten values, five send a hint, one opens a hold, two close one and two switch a view
        // on or off. Closing twice as often as opening keeps bringing the hold count back to zero.
        int kind = int(rng() % 10);
        if (kind < 5) {
            unsigned long h = rng() % 12;
            item.NotifyViews(h);
            // Outside a hold a hint goes straight to the attached views. Without any view attached
            // it is lost, held or not.
            if (hold == 0 && !attached.empty()) {
                deliver(h);
                pending.erase(std::remove(pending.begin(), pending.end(), h), pending.end());
            } else if (!attached.empty()) {
                // During a hold, hint 0 stands for all others: it clears the list and keeps later
                // hints out, and a repeated hint is recorded once. Pending 3 and 5, followed by 0
                // and then 7, leaves just 0.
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
            // The last EndUpdate delivers the pending hints in the order they were recorded, to
            // the views attached now, not to those attached when the hints came. With no views
            // they are dropped.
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
    // Guards against a run in which the views get almost nothing and the comparison holds
    // trivially.
    EXPECT_GT(views[0].hints.size(), 1000u);
}

// A seeded random run of column creation and deletion against a set of ids.
TEST(ReportStress, ColumnIdsFollowTheLowestFreeRule)
{
    std::mt19937 rng(11);
    CReportModel model;
    std::set<int32_t> ids;
    for (int op = 0; op < 20000; ++op) {
        // Below 5 ids a column is added, at 60 one is deleted, and in between a random bit
        // decides. That bit is drawn only in the middle range, because the operators
        // short-circuit.
        bool add = ids.size() < 5 || (ids.size() < 60 && rng() % 2 == 0);
        if (add) {
            // With ids 0, 1 and 3 in use the expected id is 2.
            int32_t expected = 0;
            while (ids.count(expected))
                ++expected;
            ASSERT_EQ(model.NewColumn()->GetId(), expected) << "op " << op;
            ids.insert(expected);
        } else {
            auto it = ids.begin();
            std::advance(it, rng() % ids.size());
            // The column goes first, because erase ends the life of the id that the iterator
            // points to.
            model.DeleteColumn(model.FindColumn(*it));
            ids.erase(it);
        }
        ASSERT_EQ(model.GetColumns().size(), ids.size());
    }
}

namespace {
// A model with column ids 3 and 7 among others, one report with a header,
// a parameter table and a graph over columns 3 and 7, and the title T.
void FillFileModel(CReportModel& model)
{
    std::vector<CDataSetColumn*> made;
    for (int i = 0; i < 8; ++i)
        made.push_back(model.NewColumn());
    // Removing six of eight leaves ids 3 and 7, so ids differ from positions. The two columns that
    // params creates below take the freed ids 0 and 1.
    for (int i : {0, 1, 2, 4, 5, 6})
        model.DeleteColumn(made[size_t(i)]);
    CDataSetColumn* x = model.FindColumn(3);
    CDataSetColumn* y = model.FindColumn(7);
    for (int i = 0; i < 6; ++i) {
        double v = i * 1.5;
        x->AddNumbers(&v, 1);
        y->AddNumbers(&v, 1);
    }
    x->SetName(CStr(u"x"));
    CReportTypeData* report = model.AddReport(CStr(u"Isotherm"));
    CReportHeaderData* header = report->AddHeaderItem();
    header->SetProgramCell(CStr(u"Prog"));
    header->AddCommentLine(CStr(u"note"));
    CReportParamTable params;
    params.Init(report, CStr(u"Parameters"), 75, 775, model);
    params.AddRow(CStr(u"Mass"), CStr(u"1.0 g"));
    params.Release();
    CReportGraphData* graph = report->AddGraphItem();
    graph->AddAxis(0, 1, CStr(u"P"));
    graph->AddAxis(2, 2, CStr(u"Q"));
    CRSGraphCurveData* c = graph->AddCurve(CStr(u"Ads"), x, 1, y, 2);
    c->LinkTwin(std::make_unique<CRSGraphCurveData>());
    c->SetOverlayLine(2, 1);
    graph->SetTitle(CStr(u"Graph"));
    // An embedded 1 x 1 bitmap.
    std::vector<uint8_t> bmp(58, 0);
    // In a BMP, 14 bytes of file header, 40 of info header and one pixel row of 3 bytes padded to
    // 4 make 58. The pixels start at 14 + 40 = 54. The number fields are little-endian and their
    // values are below 256, so setting the low byte is enough.
    bmp[0] = 'B';
    bmp[1] = 'M';
    bmp[10] = 54;
    bmp[14] = 40;
    bmp[18] = 1;
    bmp[22] = 1;
    bmp[26] = 1;
    bmp[28] = 24;
    auto image = std::make_unique<CReportImageData>();
    EXPECT_TRUE(image->SetBitmapData(bmp));
    report->AddItem(std::move(image));
    model.SetTitle(CStr(u"T"));
}

std::string FileBytes(const CReportModel& model)
{
    std::ostringstream out;
    model.WriteReportFile(out);
    return out.str();
}

void ReadAndUse(const std::string& bytes)
{
    CReportModel model;
    std::istringstream in(bytes);
    // A damaged file may still leave reports in the model, and those are written, exported and
    // searched for images like whole ones.
    model.ReadReportFile(in);
    for (int r = 0; r < model.GetReportCount(); ++r) {
        pugi::xml_document doc;
        pugi::xml_node root = doc.append_child("r");
        model.GetReport(r)->WriteXml(root);
        std::ostringstream again;
        model.GetReport(r)->Write(again);
        CSheetBuilder sheet(CStr(u"unused.xls"), std::make_unique<plat::MemoryWorkbook>());
        uint64_t rows = 0, columns = 0;
        model.GetReport(r)->ExportToSheet(sheet, rows, columns);
        for (const auto& e : model.GetReport(r)->GetItems())
            if (e.item->GetKind() == CReportDataItemBase::KindImage)
                static_cast<CReportImageData*>(e.item.get())->GetBitmapBits();
    }
}
} // namespace

TEST(ReportFile, WritesChunksAndReadsBackEqual)
{
    CReportModel model;
    FillFileModel(model);
    const std::string bytes = FileBytes(model);
    ASSERT_EQ(U32At(bytes, 0), 0x0306070Fu);
    std::vector<uint16_t> kinds;
    size_t at = 4;
    // A chunk header takes 16 bytes: mark, kind, body length and 8 zero bytes. The condition keeps
    // the header reads inside the data, and a 5 byte body moves the position by 21.
    while (at + 16 <= bytes.size()) {
        ASSERT_EQ(U16At(bytes, at), 0x0367);
        kinds.push_back(U16At(bytes, at + 2));
        EXPECT_EQ(bytes.substr(at + 8, 8), std::string(8, '\0'));
        at += 16 + U32At(bytes, at + 4);
    }
    EXPECT_EQ(at, bytes.size());
    std::vector<uint16_t> expected(model.GetColumns().size(), 2);
    expected.push_back(3);
    expected.push_back(4);
    EXPECT_EQ(kinds, expected);

    CReportModel back;
    back.SetTitle(CStr(u"old"));
    std::istringstream in(bytes);
    back.ReadReportFile(in);
    EXPECT_EQ(back.GetTitle().Text(), u"T");
    ASSERT_EQ(back.GetColumns().size(), model.GetColumns().size());
    for (size_t i = 0; i < model.GetColumns().size(); ++i)
        EXPECT_EQ(back.GetColumns()[i]->GetId(), model.GetColumns()[i]->GetId());
    EXPECT_NE(back.FindColumn(3), nullptr);
    EXPECT_NE(back.FindColumn(7), nullptr);
    ASSERT_EQ(back.GetReportCount(), 1);
    auto* graph = static_cast<CReportGraphData*>(back.GetReport(0)->GetItem(back.GetReport(0)->GetItemCount() - 2));
    ASSERT_EQ(graph->GetKind(), CReportDataItemBase::KindGraph);
    // The curve must point at the column of the model just read, so the binding has been made anew
    // by id.
    EXPECT_EQ(graph->GetCurves().at(0)->GetBinding(0).column, back.FindColumn(3));
    auto* image = static_cast<CReportImageData*>(back.GetReport(0)->GetItem(back.GetReport(0)->GetItemCount() - 1));
    ASSERT_EQ(image->GetKind(), CReportDataItemBase::KindImage);
    EXPECT_NE(image->GetBitmapBits(), nullptr);
    EXPECT_EQ(FileBytes(back), bytes);
}

// A file cut at any length (or with bytes after its end) answers that it
// is not whole; the whole file answers so. A cut never yields a report
// that is read past the cut.
TEST(ReportFile, EveryCutOfAFileReadsAsDamaged)
{
    CReportModel model;
    FillFileModel(model);
    model.AddReport(CStr(u"Second"))->AddTextItem()->SetText(CStr(u"text"));
    const std::string bytes = FileBytes(model);
    {
        CReportModel whole;
        std::istringstream in(bytes);
        EXPECT_TRUE(whole.ReadReportFile(in));
        EXPECT_EQ(whole.GetReportCount(), 2);
    }
    // Cuts between two chunks are among these, so a file that ends right after a complete chunk
    // must still answer false.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        CReportModel part;
        std::istringstream in(bytes.substr(0, cut));
        EXPECT_FALSE(part.ReadReportFile(in)) << cut;
        EXPECT_LE(part.GetReportCount(), 2);
    }
    CReportModel longer;
    std::istringstream in(bytes + std::string(20, '\0'));
    EXPECT_FALSE(longer.ReadReportFile(in));
}

TEST(ReportFile, MagicOnlyAndBadSecondMark)
{
    CReportModel model;
    FillFileModel(model);
    model.SetTitle(CStr(u"kept"));
    std::string magic = FileBytes(model).substr(0, 4);
    // The four magic bytes alone are enough to empty the model of reports and columns, but the
    // title stays.
    std::istringstream in(magic);
    model.ReadReportFile(in);
    EXPECT_EQ(model.GetReportCount(), 0);
    EXPECT_EQ(model.GetColumns().size(), 0u);
    EXPECT_EQ(model.GetTitle().Text(), u"kept");

    // No magic: nothing changes.
    CReportModel full;
    FillFileModel(full);
    std::istringstream junk(std::string("JUNKJUNK"));
    full.ReadReportFile(junk);
    EXPECT_EQ(full.GetReportCount(), 1);

    std::string bytes = FileBytes(full);
    // The length field of the first chunk is at offset 8. With a body of 100 bytes the second
    // chunk starts at 4 + 16 + 100 = 120. Changing its first byte makes the mark 0x0368, and
    // reading stops with the one column already read.
    size_t second = 4 + 16 + U32At(bytes, 4 + 4);
    bytes[second] = 0x68;
    CReportModel part;
    std::istringstream pin(bytes);
    part.ReadReportFile(pin);
    EXPECT_EQ(part.GetColumns().size(), 1u);
    EXPECT_EQ(part.GetReportCount(), 0);
}

TEST(ReportFile, UnknownChunkIsSkippedByItsLength)
{
    CReportModel model;
    FillFileModel(model);
    std::string bytes = FileBytes(model);
    std::string unknown;
    // The length 8 is given because the literal holds zero bytes, at which it would otherwise end.
    // The chunk has kind 9 and a 5 byte body, 21 bytes in all, and goes in right after the magic.
    unknown += std::string("\x67\x03\x09\x00\x05\x00\x00\x00", 8) + std::string(8, '\0') + "abcde";
    bytes.insert(4, unknown);
    CReportModel back;
    std::istringstream in(bytes);
    back.ReadReportFile(in);
    EXPECT_EQ(back.GetReportCount(), 1);
    EXPECT_EQ(back.GetTitle().Text(), u"T");
}

TEST(ReportFile, EveryTruncationAndRandomCorruptionReadsSafely)
{
    CReportModel model;
    FillFileModel(model);
    const std::string whole = FileBytes(model);
    size_t largest = 0;
    for (size_t n = 0; n < whole.size(); ++n) {
        Tracking t;
        ReadAndUse(whole.substr(0, n));
        largest = std::max(largest, g_largest.load());
    }
    EXPECT_LE(largest, AllocationLimit(whole));

    std::mt19937 rng(30);
    const uint32_t bigCounts[] = {0x7FFFFFFFu, 0xFFFFFFFFu, 0x10000000u, 0x00100000u, 0x80000000u, 65};
    for (int round = 0; round < 3000; ++round) {
        std::string bytes = whole;
        int flips = 1 + int(rng() % 8);
        // The first four bytes are left alone, since without the magic the reader changes nothing
        // and the later damage would not be reached.
        for (int i = 0; i < flips; ++i)
            bytes[4 + rng() % (bytes.size() - 4)] = char(rng() & 0xFF);
        if (round % 3 == 0) {
            size_t at = 4 + rng() % (bytes.size() - 8);
            uint32_t v = bigCounts[rng() % std::size(bigCounts)];
            for (int k = 0; k < 4; ++k)
                bytes[at + size_t(k)] = char((v >> (8 * k)) & 0xFF);
        }
        if (round % 5 == 0)
            bytes.resize(4 + rng() % (bytes.size() - 4));
        Tracking t;
        ReadAndUse(bytes);
        largest = std::max(largest, g_largest.load());
    }
    EXPECT_LE(largest, AllocationLimit(whole));
}

} // namespace corruption_test
