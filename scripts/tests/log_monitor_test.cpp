#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "scripts/CScrLogMonitor.h"

namespace {

struct RingMonitor : ::testing::Test {
    CScrLogMonitor monitor;
    std::vector<uint32_t> requests;
    void SetUp() override
    {
        monitor.SetRequestSender([this](uint32_t first) {
            requests.push_back(first);
            return true;
        });
    }
};

} // namespace

TEST_F(RingMonitor, RequestsTheFirstRecordNotSeen)
{
    struct Case {
        uint16_t oldest, next, wanted;
        int64_t request;  // -1: none
        uint16_t wantedAfter;
    };
    const Case cases[] = {
        {10, 20, 15, 15, 15},       {10, 20, 25, 10, 10},       {65530, 5, 2, 65538, 2},
        {65530, 5, 65533, 65533, 65533}, {0, 3, 40, 0, 0},      {10, 20, 20, -1, 20},
        {10, 20, 5, 10, 10},
    };
    for (const Case& c : cases) {
        CScrLogMonitor m;
        std::vector<uint32_t> sent;
        m.SetRequestSender([&](uint32_t first) {
            sent.push_back(first);
            return true;
        });
        m.SetWanted(c.wanted);
        m.OnLogNumbers(c.oldest, c.next);
        if (c.request < 0) {
            EXPECT_TRUE(sent.empty()) << c.oldest << " " << c.next << " " << c.wanted;
            EXPECT_FALSE(m.IsRequestPending());
        } else {
            ASSERT_EQ(sent.size(), 1u) << c.oldest << " " << c.next << " " << c.wanted;
            EXPECT_EQ(sent[0], uint32_t(c.request)) << c.oldest << " " << c.next << " " << c.wanted;
            EXPECT_TRUE(m.IsRequestPending());
        }
        EXPECT_EQ(m.GetWanted(), c.wantedAfter);
    }
}

TEST_F(RingMonitor, RecordsAdvanceAndOnePendingRequestAtATime)
{
    monitor.OnLogNumbers(10, 12);
    ASSERT_EQ(requests, std::vector<uint32_t>({10}));
    monitor.OnLogNumbers(10, 13);  // still pending: nothing more
    EXPECT_EQ(requests.size(), 1u);
    monitor.OnLogRecord(10);
    monitor.OnLogRecord(11);
    monitor.OnLogRecord(12);
    monitor.OnLogRecord(13);  // beyond the announced numbers
    EXPECT_EQ(monitor.GetNext(), 14);
    EXPECT_EQ(monitor.GetWanted(), 14);
    monitor.OnEndOfData();
    EXPECT_EQ(monitor.GetWriteCount(), 1);
    EXPECT_EQ(requests.size(), 1u);  // nothing left to ask for

    // A record at next that makes next reach oldest pushes oldest on.
    CScrLogMonitor full;
    full.OnLogNumbers(6, 5);
    full.OnLogRecord(5);
    EXPECT_EQ(full.GetNext(), 6);
    EXPECT_EQ(full.GetOldest(), 7);

    // The whole log is read once after start-up when asked.
    CScrLogMonitor whole;
    std::vector<uint32_t> sent;
    whole.SetRequestSender([&](uint32_t first) {
        sent.push_back(first);
        return true;
    });
    whole.SetWholeLog(true);
    whole.SetWanted(50);
    whole.OnLogNumbers(3, 60);
    ASSERT_EQ(sent, std::vector<uint32_t>({3}));
}

TEST_F(RingMonitor, StoredRecordIs27BytesAndReadsBack)
{
    monitor.SetWanted(300);
    monitor.OnLogNumbers(100, 400);
    CScrLogMonitor::StartRecord start;
    start.time.SetFromTime64(1700000000);
    monitor.SetStartRecord(start);
    monitor.SetRunning(1);
    std::ostringstream out(std::ios::binary);
    monitor.WriteNumbers(out);
    ASSERT_EQ(out.str().size(), CScrLogMonitor::StoredRecordBytes);
    EXPECT_EQ(uint8_t(out.str()[0]), 1);

    CScrLogMonitor back;
    std::istringstream in(out.str(), std::ios::binary);
    ASSERT_TRUE(back.ReadNumbers(in));
    EXPECT_EQ(back.GetOldest(), 100);
    EXPECT_EQ(back.GetNext(), 400);
    EXPECT_EQ(back.GetWanted(), 300);
    EXPECT_EQ(back.GetRunning(), 1);
    EXPECT_TRUE(back.GetStartRecord().time.Equals(start.time));
    // The record time counts whole seconds from the base time.
    EXPECT_EQ(back.GetRecordTime(61999).GetTime64(), 1700000000 + 61);

    std::istringstream cut(out.str().substr(0, 20), std::ios::binary);
    EXPECT_FALSE(back.ReadNumbers(cut));
    EXPECT_EQ(back.GetOldest(), 0);
}

TEST(ScrLogMonitorServices, InstrumentLogEntriesNeedAWriter)
{
    CScrLogMonitor monitor;
    monitor.WriteToInstrumentLog(5000, CStr(u"lost"));  // no writer: nothing happens
    std::vector<std::pair<CTimeStamp, std::u16string>> written;
    monitor.SetInstrumentLog([&](const CTimeStamp& time, const CStr& text) { written.emplace_back(time, text.Text()); });
    monitor.WriteToInstrumentLog(7500, CStr(u"valve opened"));
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].second, u"valve opened");
}
