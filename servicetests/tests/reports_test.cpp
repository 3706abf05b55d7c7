/*
 * Builds script reports in memory, generates them into a report model, judges them against
 * collected data and takes their records through writing and reading. Reply encodes the channel
 * data and MeanOf makes a mean with an upper fail limit; Record feeds the one through the
 * fixture's data so that the other has something to judge. Until Record is called the data is
 * empty, which the error-text test relies on. The options tests work on files instead: one object
 * writes, its scope ends, and a fresh object on the same file shows what was really stored.
 * Damaged records must fail to read and leave no items behind.
 */
#include "servicetests/tests/ServiceTestSupport.h"

#include <cstring>
#include <random>

#include "files/CFileManager.h"
#include "files/CSubsetFile.h"
#include "samples/CSampleLog.h"
#include "scripts/CScrCollectedData.h"
#include "scripts/tests/ScrTestSupport.h"
#include "scripts/CScrReportOpt.h"
#include "scripts/CScrRpt.h"
#include "servicetests/CScrRpt1DStat.h"
#include "servicetests/CScrRpt2DStat.h"

namespace reports_test {

using namespace NServiceTest;

// A data reply of the script channel: set 0, rows (time, values).
std::vector<uint8_t> Reply(uint16_t set, const std::vector<std::pair<uint32_t, std::vector<float>>>& rows)
{
    // Six 16-bit words come first, then a 32-bit time and 32-bit floats for each row. Record's
    // three rows of two values give 12 + 3 * (4 + 8) = 48 bytes.
    NScrTest::Bytes r;
    // The value count is taken from the first row alone, so the rows must be equally long or the
    // header no longer fits what follows. No rows still announces one value.
    const uint16_t values = rows.empty() ? 1 : uint16_t(rows.front().second.size());
    NScrTest::U16(r, set);
    NScrTest::U16(r, values);
    NScrTest::U16(r, 0);
    NScrTest::U16(r, 0);
    NScrTest::U16(r, uint16_t(rows.size()));
    NScrTest::U16(r, 0);
    for (const auto& [t, v] : rows) {
        NScrTest::U32(r, t);
        for (float f : v)
            NScrTest::F32(r, f);
    }
    return r;
}

std::unique_ptr<CScrRpt1DStat> MeanOf(uint16_t channel, double failAbove)
{
    // Statistic 0 is enabled with just its upper fail limit on. With Record's data channel 0 has
    // the mean (1 + 2 + 3) / 3 = 2, so a limit of 1.5 fails and one of 10 does not.
    auto item = std::make_unique<CScrRpt1DStat>(0);
    item->m_name = CStr(u"Pressure mean");
    item->m_variable.m_channel = channel;
    item->m_enabled[0] = 1;
    item->m_limits[0].failHighOn = 1;
    item->m_limits[0].failHigh = failAbove;
    return item;
}

struct Reports : ReportFixture {
    CReportModel model;
    Definition def{{0, 1}};
    CScrCollectedData data{static_cast<CCoordSubset*>(nullptr)};

    void Record()
    {
        // Channel 0 gets 1, 2, 3 and channel 1 gets 10, 20, 30 at the same three times, so both
        // the means and the slope are easy to work out by hand.
        const auto reply = Reply(0, {{0, {1.f, 10.f}}, {60000, {2.f, 20.f}}, {120000, {3.f, 30.f}}});
        // A failed assertion leaves this helper but not the test that called it.
        ASSERT_TRUE(data.AddDataRecord(reply.data(), reply.size()));
    }
};

TEST_F(Reports, AnUndefinedRecordingGivesOnlyTheErrorText)
{
    CScrRptData report(0);
    // def holds no recording of this name, so Generate cannot find a set to report on.
    report.m_recordingName = CStr(u"Leak");
    report.InsertItemAt(MeanOf(0, 10), 0);
    CReportTypeData* type = model.AddReport(CStr(u"r"));
    CReportDataItemBase* last = report.Generate(type, model, nullptr, &def.sets, data, nullptr);
    // The mean inserted above yields no table: the error text takes the place of title and items,
    // and it is also what Generate returns.
    ASSERT_EQ(type->GetItemCount(), 1);
    EXPECT_EQ(last, type->GetItem(0));
    EXPECT_EQ(TextsOf(type), std::vector<std::u16string>{u"Error:" + T(2204) + u" :  Leak"});
    // Judging does not come back empty here. It gives one element under the recording's name,
    // marked as having no value, which tells this case from a report with nothing to judge.
    const ScrReportOutcome outcome = report.EvaluateOutcome(&def.sets, data);
    ASSERT_EQ(outcome.elements.size(), 1u);
    EXPECT_EQ(outcome.elements[0].name.Text(), u"Leak");
    EXPECT_EQ(outcome.elements[0].noValue, 1);

    // Defined but nothing recorded.
    report.m_recordingName = CStr(u"Continuous");
    // A second report type, so that TextsOf sees this run's items and not the earlier error.
    CReportTypeData* empty = model.AddReport(CStr(u"e"));
    report.Generate(empty, model, nullptr, &def.sets, data, nullptr);
    // The text number separates the cases: 2204 for a recording that is not defined, 2210 for one
    // that is defined but has no data.
    EXPECT_EQ(TextsOf(empty), std::vector<std::u16string>{u"Error:" + T(2210) + u" :  Continuous"});
}

TEST_F(Reports, ADataReportGeneratesItsTitleAndItemsAndJudgesThem)
{
    Record();
    CScrRptData report(0);
    report.m_name = CStr(u"Leak rate");
    // The limit of 1.5 lies below the recorded mean of 2, so this item has to fail.
    report.InsertItemAt(MeanOf(0, 1.5), 0);
    auto two = std::make_unique<CScrRpt2DStat>(0);
    two->m_pair.m_xSource = 1;
    two->m_pair.m_yChannel = 1;
    two->m_enabled[0] = 1;
    report.InsertItemAt(std::move(two), 1);
    auto hidden = MeanOf(1, 100);
    // With the always flag cleared the item depends on condition 0 being true. No condition
    // results are set yet, so it stays hidden.
    hidden->GetShowIf().GetAlwaysFlag() = 0;
    hidden->GetShowIf().GetConditionValues()[0] = CScrShowIfData::MustBeTrue;
    report.InsertItemAt(std::move(hidden), 2);
    EXPECT_TRUE(report.HasShownItems(data));

    CReportTypeData* type = model.AddReport(CStr(u"r"));
    report.Generate(type, model, nullptr, &def.sets, data, nullptr);
    EXPECT_EQ(TextsOf(type), std::vector<std::u16string>{u"Leak rate"});
    const auto tables = TablesOf(type);
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0].title, u"Pressure mean");
    // rfind from position 0 can match at the start only, which makes this a prefix test; the rest
    // of the row is left open.
    EXPECT_EQ(tables[0].rows[1].rfind(T(2111) + u":| " + T(1487), 0), 0u);
    // Channel 1 climbs by 10 from row to row, and that is the 10 expected here.
    EXPECT_EQ(tables[1].rows.back(), T(2123) + u":|10 " + T(1140) + u" / " + T(1452));

    // The hidden item takes no part; the failing mean is the one record.
    const ScrReportOutcome outcome = report.EvaluateOutcome(&def.sets, data);
    EXPECT_EQ(outcome.title.Text(), u"Leak rate");
    ASSERT_EQ(outcome.elements.size(), 1u);
    EXPECT_EQ(outcome.elements[0].failed1, 1);
    // The report itself is unchanged. Making condition 0 true is enough to bring in the hidden
    // mean as a second element, so visibility is decided at each evaluation.
    data.SetConditionResults({{0, 1}});
    EXPECT_EQ(report.EvaluateOutcome(&def.sets, data).elements.size(), 2u);
}

TEST_F(Reports, StreamsCopiesAndOlderRecords)
{
    CScrRptData report(0);
    report.m_name = CStr(u"Copy me");
    report.m_selected = 0;
    report.InsertItemAt(MeanOf(0, 2), 0);
    // Inserting at 0 pushes the mean to index 1. The stored order is therefore the 2D item, kind
    // 3, and then the mean, kind 2; the checks below count on it.
    report.InsertItemAt(std::make_unique<CScrRpt2DStat>(0), 0);
    report.InsertItemAt(std::make_unique<CScrRptHistogram>(0), 9); // past the end: nothing
    const std::string stored = Stored(report);
    EXPECT_EQ(stored.size(), report.GetStreamSize());
    auto copy = report.Clone();
    EXPECT_EQ(Stored(*copy), stored);
    // This local hides the fixture's data member for the rest of the test.
    auto* data = dynamic_cast<CScrRptData*>(copy.get());
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->GetItemCount(), 2);
    // The clone must own items of its own; equal bytes alone would not show that.
    EXPECT_NE(data->GetItemAt(0), report.GetItemAt(0));
    // An index past the end removes nothing. Taking out index 0 afterwards leaves the mean, hence
    // kind 2.
    data->RemoveItemAt(5);
    data->RemoveItemAt(0);
    EXPECT_EQ(data->GetItemAt(0)->GetItemKind(), 2);

    // Version 1: 64-byte names, written back as version 2.
    NScrTest::Bytes v1{1};
    NScrTest::Narrow(v1, "Old report", 64);
    NScrTest::Narrow(v1, "Slow", 64);
    NScrTest::U16(v1, 1);
    NScrTest::U16(v1, 0);
    CScrRptData old(0);
    ASSERT_TRUE(ReadBytes(old, std::string(v1.begin(), v1.end())));
    EXPECT_EQ(old.m_name.Text(), u"Old report");
    EXPECT_EQ(old.m_recordingName.Text(), u"Slow");
    EXPECT_EQ(Stored(old)[0], char(2));

    // An unknown item kind, a cut item and a count beyond the bytes: no
    // items and a failed read.
    std::string badKind = stored;
    // The first item starts after the version byte, both name streams and four more bytes, the
    // last two of which hold the item count.
    const size_t firstKind = 1 + size_t(report.m_name.GetStreamSize() + report.m_recordingName.GetStreamSize()) + 4;
    ASSERT_EQ(uint8_t(badKind[firstKind]), 3);
    badKind[firstKind] = 9;
    for (const std::string& bad : {badKind, stored.substr(0, stored.size() - 5)}) {
        CScrRptData back(0);
        // The reader starts with an item, so a count of 0 after the failed read proves that the
        // list was cleared and not just left unfilled.
        back.InsertItemAt(MeanOf(0, 1), 0);
        EXPECT_FALSE(ReadBytes(back, bad));
        EXPECT_EQ(back.GetItemCount(), 0);
    }
    std::string many = stored;
    // The count now claims 65535 items where two are stored, so the read runs out of bytes and has
    // to fail.
    many[firstKind - 2] = char(0xFF);
    many[firstKind - 1] = char(0xFF);
    CScrRptData back(0);
    EXPECT_FALSE(ReadBytes(back, many));
}

TEST_F(Reports, LogReports)
{
    CScrRptLog log;
    // Without a name of its own the log report answers with text 3313.
    EXPECT_EQ(log.GetName().Text(), T(3313));
    EXPECT_FALSE(log.IsEditable());
    log.m_name = CStr(u"Log");
    const std::string stored = Stored(log);
    EXPECT_EQ(stored.size(), log.GetStreamSize());
    CScrRptLog back;
    ASSERT_TRUE(ReadBytes(back, stored));
    EXPECT_EQ(back.m_name.Text(), u"Log");
    // A log report counts as shown even with no data recorded, yet it contributes nothing to the
    // judgement.
    EXPECT_TRUE(back.HasShownItems(data));
    EXPECT_TRUE(back.EvaluateOutcome(&def.sets, data).elements.empty());
}

// --- the report options --------------------------------------------------------------------------------

struct Options : Reports {
    // The options record as an older program wrote it.
    struct RawOptions : CCoordSubset {
        std::string bytes;
        RawOptions(Hub* hub, const CFileSpec& fspec, std::string b) : CCoordSubset(hub, fspec, 4, 1), bytes(std::move(b))
        {
            // Called here and not from the base constructor, where virtual calls would not yet
            // reach the overrides below.
            AttachAndRead();
        }
        // Has to be the id under which CScrReportOpt looks for its record, or it would not find
        // these bytes.
        uint16_t GetSubsetId() const override { return 1053; }
        void SetDefaults() override {}
        uint32_t GetStreamSize() const override { return uint32_t(bytes.size()); }
        // Puts out the given bytes as they are, version byte included, so the test decides the
        // whole layout.
        bool Write(std::ostream& out) const override
        {
            out.write(bytes.data(), std::streamsize(bytes.size()));
            return bool(out);
        }
        bool ReadBody(std::istream&) override { return true; }
        bool WriteBody(std::ostream&) const override { return true; }
    };
    static std::string ListBytes(const CScrRptList& list) { return Stored(list); }
};

// A report whose record cannot be written.
struct FailingReport : CScrRptLog {
    bool WriteBody(std::ostream& out) const override
    {
        // The stream goes bad as well, as it would on a real write error, so callers that check
        // either the stream or the result notice.
        out.setstate(std::ios::badbit);
        return false;
    }
    // Without this override a copied list would hold a plain log report, and its write would
    // succeed.
    std::unique_ptr<CScrRpt> Clone() const override { return std::make_unique<FailingReport>(*this); }
};

TEST_F(Options, AVersionOneRecordMovesItsListToASegmentOnTheNextWrite)
{
    CScrRptList list(0);
    auto data = std::make_unique<CScrRptData>(0);
    data->m_name = CStr(u"Inline");
    list.InsertAt(std::move(data), 0);
    list.InsertAt(std::make_unique<CScrRptLog>(), 1);
    NScrTest::Bytes v1{1};
    NScrTest::Narrow(v1, "Old options", 41);
    // Serves twice: as the inline list of the old record, and at the end as the bytes the moved
    // list must still give.
    const std::string listBytes = ListBytes(list);
    const CFileSpec file = FileAt("OLD.SRO");
    {
        RawOptions raw(&manager, file, std::string(v1.begin(), v1.end()) + listBytes);
        ASSERT_TRUE(raw.WriteTo(CFileSpec()));
    }
    {
        CScrReportOpt options(0, &manager, file, 4);
        ASSERT_TRUE(options.IsOpen());
        EXPECT_EQ(options.m_name.Text(), u"Old options");
        // Segment 0 means that the list came from inside the record. The write below gives it a
        // segment numbered 3100 or higher.
        EXPECT_EQ(options.GetSegmentId(), 0);
        ASSERT_EQ(options.GetList().GetCount(), 2);
        EXPECT_EQ(options.GetList().GetAt(0)->GetName().Text(), u"Inline");
        ASSERT_TRUE(options.WriteTo(CFileSpec()));
        EXPECT_GE(options.GetSegmentId(), 3100);
    }
    CScrReportOpt back(0, &manager, file, 3);
    EXPECT_EQ(back.GetStoredVersion(), 3);
    EXPECT_GE(back.GetSegmentId(), 3100);
    EXPECT_EQ(Stored(back.GetList()), listBytes);
}

TEST_F(Options, AFailedWriteLeavesTheOldListReadableAndSaveAsKeepsTheSegment)
{
    const CFileSpec file = FileAt("OPTS.SRO");
    uint16_t first = 0;
    {
        CScrReportOpt options(0, &manager, file, 4);
        options.m_name = CStr(u"Mine");
        options.GetList().InsertAt(std::make_unique<CScrRptLog>(), 0);
        ASSERT_TRUE(options.WriteTo(CFileSpec()));
        first = options.GetSegmentId();
        ASSERT_GE(first, 3100);
        // The next write fails after its new segment: the old list stays.
        options.GetList().InsertAt(std::make_unique<FailingReport>(), 1);
        EXPECT_FALSE(options.WriteTo(CFileSpec()));
        // Had the number moved on to the new segment, the stored options would point at a list
        // that was not completely written.
        EXPECT_EQ(options.GetSegmentId(), first);
    }
    {
        CScrReportOpt back(0, &manager, file, 3);
        EXPECT_EQ(back.GetSegmentId(), first);
        ASSERT_EQ(back.GetList().GetCount(), 1);
        EXPECT_EQ(back.m_name.Text(), u"Mine");
    }
    // Save as into another file: the other file gets the list, this one
    // keeps its segment number and its own list.
    const CFileSpec other = FileAt("OTHER.SRO");
    {
        CScrReportOpt options(0, &manager, file, 4);
        ASSERT_EQ(options.GetList().GetCount(), 1);
        // This insertion stays in memory as far as the own file goes: the third file gets two
        // reports, while the own file still has one when read at the end.
        options.GetList().InsertAt(std::make_unique<CScrRptLog>(), 0);
        CScrReportOpt keep(0, &manager, other, 4);
        ASSERT_TRUE(keep.WriteTo(CFileSpec()));
        const CFileSpec third = FileAt("THIRD.SRO");
        EXPECT_TRUE(options.WriteTo(third));
        EXPECT_EQ(options.GetSegmentId(), first);
        CScrReportOpt copy(0, &manager, third, 3);
        EXPECT_EQ(copy.GetList().GetCount(), 2);
    }
    CScrReportOpt back(0, &manager, file, 3);
    EXPECT_EQ(back.GetList().GetCount(), 1);
}

TEST_F(Options, ListOperationsAndBadLists)
{
    CScrRptList list(0);
    for (int i = 0; i < 4; ++i) {
        auto r = std::make_unique<CScrRptData>(0);
        r->m_name = CStr(std::u16string(1, char16_t(u'A' + i)));
        // B and D are selected, A and C are not. The count of 3 below therefore includes the log
        // report, which is selected as constructed.
        r->m_selected = uint16_t(i % 2);
        list.InsertAt(std::move(r), uint16_t(i));
    }
    list.InsertAt(std::make_unique<CScrRptLog>(), 2);
    // Position 9 is past the end, so nothing is inserted. The list is now A, B, log, C, D.
    list.InsertAt(std::make_unique<CScrRptLog>(), 9);
    EXPECT_EQ(list.GetCount(), 5);
    EXPECT_EQ(list.GetAt(2)->GetReportKind(), 0);
    EXPECT_EQ(list.CountSelected(), 3);
    CScrRptList other(0);
    // Unlike InsertAt, InsertCopies accepts a position past the end, here 100 in an empty list,
    // and puts the copies there in their order.
    other.InsertCopies(list, 100);
    EXPECT_EQ(Stored(other), Stored(list));
    // Index 7 does nothing. Removing index 0 leaves B, log, C, D, and the swap makes that log, B,
    // C, D.
    list.RemoveAt(7);
    list.RemoveAt(0);
    EXPECT_EQ(list.GetAt(0)->GetName().Text(), u"B");
    list.SwapAt(0, 1);
    EXPECT_EQ(list.GetAt(1)->GetName().Text(), u"B");

    const std::string stored = Stored(other);
    EXPECT_EQ(stored.size(), other.GetStreamSize());
    // The explicit lengths keep the zero bytes, at which a plain C string would end.
    for (const std::string& bad : {stored.substr(0, stored.size() - 1), std::string("\x01\x05\x00\x07\x00", 5),
                                   std::string("\x01\xff\xff\x00\x00\x01", 6)}) {
        CScrRptList back(0);
        back.InsertAt(std::make_unique<CScrRptLog>(), 0);
        EXPECT_FALSE(ReadBytes(back, bad));
        EXPECT_EQ(back.GetCount(), 0);
    }
}

} // namespace reports_test
