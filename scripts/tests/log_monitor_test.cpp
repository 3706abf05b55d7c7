#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "instrument/CScrLogMonitor.h"

#include <deque>
#include <random>
#include "instrument/CScrCommTransport.h"
#include "instrument/link/CCommDataLink.h"
#include "instrument/link/CCommPhysicalLocal.h"
#include "platform/app/Application.h"
#include "samples/CSampleLog.h"
#include "samples/tests/SampleFixture.h"
#include "instrument/CScrScriptBase.h"

namespace log_monitor_test {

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

// ---- the stored monitor on a unit's script channel -------------------------




using Bytes = std::vector<uint8_t>;

// The unit's side of channel 3: sends what the test gives it and keeps
// the log requests (message 1) it receives.
class LogFarUnit : public CCommTransport {
public:
    explicit LogFarUnit(CCommDataLink* link) : CCommTransport(link, 3, false) {}
    void Send(uint8_t id, const Bytes& body)
    {
        m_keep.push_back(body);
        SendMessage(id, m_keep.back().data(), uint32_t(body.size()));
        for (int i = 0; i < 50; ++i)
            plat::Application::ProcessPending();
    }
    std::vector<uint32_t> logRequests;

protected:
    uint8_t* GetReceiveBuffer(uint8_t id, uint32_t size) override
    {
        return id == 1 && size == 4 ? m_request : CCommTransport::GetReceiveBuffer(id, size);
    }
    void OnMessage(uint8_t id, uint8_t* data, uint32_t size) override
    {
        if (id == 1 && data && size == 4)
            logRequests.push_back(uint32_t(data[0] | data[1] << 8 | data[2] << 16 | uint32_t(data[3]) << 24));
    }

private:
    uint8_t m_request[4] = {};
    std::deque<Bytes> m_keep;
};

void PutWord(Bytes& b, uint16_t v)
{
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}

// A status record announcing the unit's log numbers.
Bytes LogStatus(uint16_t oldest, uint16_t next)
{
    Bytes s(28, 0);
    s[22] = uint8_t(oldest), s[23] = uint8_t(oldest >> 8);
    s[24] = uint8_t(next), s[25] = uint8_t(next >> 8);
    return s;
}

// Log records: length, number, time offset (ms), then the text.
Bytes LogRecords(std::initializer_list<std::tuple<uint16_t, uint32_t, std::string>> records)
{
    Bytes all;
    for (const auto& [number, offset, text] : records) {
        PutWord(all, uint16_t(8 + text.size()));
        PutWord(all, number);
        PutWord(all, uint16_t(offset));
        PutWord(all, uint16_t(offset >> 16));
        all.insert(all.end(), text.begin(), text.end());
    }
    return all;
}

struct StoredLogMonitor : sampletest::SampleFixture {
    CCommPhysicalLocal phys;
    CCommDataLink link{&phys};
    CScrCommTransport transport{&link, 3};
    LogFarUnit unit{&phys.GetFarLink()};
    std::vector<std::pair<int64_t, std::u16string>> instrumentLog;

    std::unique_ptr<CScrLogMonitor> Make()
    {
        CScrLogMonitor::Setup setup;
        setup.hub = &manager;
        setup.file = FileAt("unit1.sst");
        setup.unitName = CStr(u"Unit 1");
        // The handler: the record's text, timed, to port 0 and to the
        // instrument log.
        auto handler = [](const CScrLogItem& item, CScrLogMonitor& monitor, CInstConfigBase*) {
            const uint32_t offset = uint32_t(item.data[4] | item.data[5] << 8 | item.data[6] << 16 |
                                             uint32_t(item.data[7]) << 24);
            const CStr text = CStr::FromUtf8(std::string(item.data + 8, item.data + item.length));
            monitor.AddTimedText(text, offset);
            monitor.AddSecondTimedText(text, offset);
        };
        auto monitor = std::make_unique<CScrLogMonitor>(
            &transport, setup,
            [this](const CTimeStamp& time, const CStr& text) { instrumentLog.emplace_back(time.GetTime64(), text.Text()); },
            handler);
        monitor->Subscribe();
        return monitor;
    }
};

TEST_F(StoredLogMonitor, RecordsReachTheLogsAndTheNumbersSurviveARestart)
{
    sampletest::TestSample sample(&manager, FileAt("port0.smp"), 8);
    ASSERT_TRUE(sample.WriteTo(CFileSpec()));
    {
        std::unique_ptr<CScrLogMonitor> monitor = Make();
        ASSERT_TRUE(monitor->IsStored());
        EXPECT_EQ(monitor->GetSubsetId(), 1056);
        monitor->SetPortLog(0, sample.GetSampleLog());
        transport.SetRunLog(monitor.get());

        // A program sets the base time and the running flag.
        CScrScriptBase program(4096);
        transport.SendProgram(program, 0);
        const int64_t base = monitor->GetStartRecord().time.GetTime64();
        EXPECT_EQ(monitor->GetRunning(), 1);

        unit.Send(11, LogStatus(5, 8));
        ASSERT_EQ(unit.logRequests, std::vector<uint32_t>({5}));
        unit.Send(12, LogRecords({{5, 1500, "first"}, {6, 62000, "second"}, {7, 0, "third"}}));
        EXPECT_EQ(monitor->GetWanted(), 8);
        EXPECT_FALSE(monitor->IsRequestPending());
        EXPECT_EQ(unit.logRequests.size(), 1u); // everything announced has arrived

        ASSERT_EQ(instrumentLog.size(), 3u);
        EXPECT_EQ(instrumentLog[0], std::make_pair(base + 1, std::u16string(u"first")));
        EXPECT_EQ(instrumentLog[1], std::make_pair(base + 62, std::u16string(u"second")));
        const auto& entries = sample.GetSampleLog()->GetEntries();
        ASSERT_GE(entries.size(), 3u);
        EXPECT_EQ(entries.back().m_text.Text(), u"third");
    }
    // The monitor going away leaves the transport without a run log.
    EXPECT_EQ(transport.GetRunLog(), nullptr);
    // The sample's file holds the entries written by the monitor.
    {
        sampletest::TestSample back(&manager, FileAt("port0.smp"), 3);
        ASSERT_GE(back.GetSampleLog()->GetEntries().size(), 3u);
        EXPECT_EQ(back.GetSampleLog()->GetEntries().back().m_text.Text(), u"third");
    }
    // After a restart the monitor goes on from where it stopped.
    std::unique_ptr<CScrLogMonitor> again = Make();
    EXPECT_EQ(again->GetWanted(), 8);
    EXPECT_EQ(again->GetOldest(), 5);
    EXPECT_EQ(again->GetNext(), 8);
    EXPECT_EQ(again->GetRunning(), 1);
    unit.Send(11, LogStatus(5, 10));
    EXPECT_EQ(unit.logRequests, std::vector<uint32_t>({5, 8}));
    // Ports past 11 and a log that is gone are ignored.
    again->WriteToSampleLog(12, 0, CStr(u"nowhere"));
    again->SetPortLog(1, std::weak_ptr<CSampleLog>());
    again->WriteToSampleLog(1, 0, CStr(u"nowhere"));
}

TEST_F(StoredLogMonitor, AMonitorWhoseFileCannotBeWrittenIsNotStored)
{
    CScrLogMonitor::Setup setup;
    setup.hub = &manager;
    setup.file = CFileSpec(CStr::FromUtf8(tmp.Path("missing/folder/unit.sst")));
    CScrLogMonitor monitor(&transport, setup, nullptr, nullptr);
    EXPECT_FALSE(monitor.IsStored());
    EXPECT_FALSE(monitor.WriteToOwnFile());
}



// A unit whose log ring grows and wraps past 65535, the monitor asking for
// what it has not seen and the answers sometimes held back: every record
// arrives exactly once and in order, and every request lies within the
// records the unit holds.
TEST(LogMonitorStress, RecordsArriveOnceAndInOrderAcrossTheWrap)
{
    std::mt19937 random(1056);
    CScrLogMonitor monitor;
    std::vector<uint32_t> requests;
    monitor.SetRequestSender([&](uint32_t first) {
        requests.push_back(first);
        return true;
    });
    const uint32_t capacity = 5000;
    uint32_t oldest = 60000, next = 60000; // counted without the wrap
    monitor.SetWanted(uint16_t(oldest));
    uint32_t expected = oldest; // the next record that must arrive
    uint32_t delivered = 0;
    int wrappedRequests = 0;
    for (int op = 0; op < 30000; ++op) {
        next += random() % 40;
        if (next - oldest > capacity)
            oldest = next - capacity;
        monitor.OnLogNumbers(uint16_t(oldest), uint16_t(next));
        if (requests.empty() || random() % 4 == 0)
            continue; // the answer comes later
        ASSERT_EQ(requests.size(), 1u) << op; // one request at a time
        const uint32_t first = requests.front();
        requests.clear();
        // The request (above 65535 past the wrap) as a place in the ring the
        // unit holds now.
        ASSERT_LT(first, 0x20000u) << op;
        wrappedRequests += first > 0xFFFF ? 1 : 0;
        const uint16_t r16 = uint16_t(first);
        const uint32_t held = next - oldest;
        const uint32_t place = uint16_t(r16 - uint16_t(oldest));
        ASSERT_LT(place, held) << op;
        ASSERT_EQ(r16, uint16_t(expected)) << op;
        for (uint32_t r = place; r < held; ++r) {
            const uint16_t number = uint16_t(oldest + r);
            ASSERT_EQ(number, uint16_t(expected)) << op;
            monitor.OnLogRecord(number);
            ++expected;
            ++delivered;
        }
        monitor.OnEndOfData();
    }
    EXPECT_GT(next, 0x10000u + 60000u); // the ring numbers wrapped at least once
    EXPECT_GT(delivered, 100000u);
    EXPECT_GT(wrappedRequests, 0); // requests past the wrap were asked
}


} // namespace log_monitor_test
