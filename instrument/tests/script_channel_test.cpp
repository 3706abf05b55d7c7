#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <map>
#include <random>

#include "instrument/CScrCommTransport.h"
#include "instrument/demo/CScrCommTransportSim.h"
#include "instrument/demo/CScrRecBlockSet.h"
#include "instrument/link/CCommPhysicalLocal.h"
#include "instrument/tests/UnitTestSupport.h"
#include "instrument/CScrLogMonitor.h"
#include "instrument/CScrScriptBase.h"

namespace script_channel_test {

using NLinkFrame::GetU16;
using NLinkFrame::PutU16;
using NLinkFrame::PutU32;

namespace {

struct StateLog : CScrStateNotify {
    using CScrStateNotify::CScrStateNotify;
    std::vector<std::string> calls;
    void OnRunState(int8_t s) override { calls.push_back("run " + std::to_string(s)); }
    void OnPauseFlag(bool p) override { calls.push_back("pause " + std::to_string(p)); }
    void OnRunWord(uint32_t w) override { calls.push_back("word " + std::to_string(w)); }
    void OnStepPosition(uint16_t a, uint16_t b) override { calls.push_back("step " + std::to_string(a) + "," + std::to_string(b)); }
    void OnStateValue(uint32_t v) override { calls.push_back("value " + std::to_string(v)); }
    void OnContinuePrompt(bool s, uint8_t b, uint16_t w) override
    {
        calls.push_back("continue " + std::to_string(s) + "," + std::to_string(b) + "," + std::to_string(w));
    }
    void OnValuePrompt(bool s, uint16_t w) override { calls.push_back("prompt " + std::to_string(s) + "," + std::to_string(w)); }
    void OnStatusEnd() override { calls.push_back("end"); }
    void OnPromptText(const CStr& t, int32_t k) override { calls.push_back("text " + t.ToUtf8() + "," + std::to_string(k)); }
};

struct DataLog : CScrDataNotify {
    using CScrDataNotify::CScrDataNotify;
    std::vector<std::string> calls;
    std::vector<uint32_t> records;
    int replies = 0;
    void OnHeaderWords(uint16_t a, uint16_t b) override { calls.push_back("header " + std::to_string(a) + "," + std::to_string(b)); }
    void OnItem(uint16_t i, uint16_t a, uint16_t, uint16_t) override { calls.push_back("item " + std::to_string(i) + "," + std::to_string(a)); }
    void OnLogRecord(const uint8_t*, uint32_t length) override { records.push_back(length); }
    void OnLogEnd() override { calls.push_back("logend"); }
    void OnReply(CScrReply&) override { ++replies; }
};

// The unit's side of channel 3, scripted by the test.
class ScriptedUnit : public CCommTransport {
public:
    ScriptedUnit(CCommDataLink* link) : CCommTransport(link, 3, false) {}
    std::vector<uint8_t> ids;
    void Send(uint8_t id, const Bytes& body)
    {
        m_keep.push_back(body);
        SendMessage(id, m_keep.back().data(), static_cast<uint32_t>(body.size()));
    }

protected:
    void OnMessage(uint8_t id, uint8_t*, uint32_t) override { ids.push_back(id); }

private:
    std::deque<Bytes> m_keep;
};

Bytes Status(std::initializer_list<std::pair<int, int>> bytes, std::vector<Bytes> items = {})
{
    Bytes s(28, 0);
    for (auto [at, v] : bytes)
        s[static_cast<size_t>(at)] = static_cast<uint8_t>(v);
    PutU16(s.data() + 26, static_cast<uint16_t>(items.size()));
    for (const Bytes& i : items)
        s.insert(s.end(), i.begin(), i.end());
    return s;
}

struct ScriptChannelTest : ::testing::Test {
    FakeClock clock;
    CCommPhysicalLocal phys;
    CCommDataLink link{&phys};
    CScrCommTransport transport{&link, 3};
    ScriptedUnit unit{&phys.GetFarLink()};

    void Deliver(uint8_t id, const Bytes& body)
    {
        unit.Send(id, body);
        Drain();
    }
};

TEST_F(ScriptChannelTest, ChangedGroupsAndItemsOnly)
{
    StateLog s(&transport);
    DataLog d(&transport);
    s.Subscribe();
    d.Subscribe();
    Bytes item{5, 0, 0, 0, 0, 0, 0, 0};
    Bytes first = Status({{4, 1}, {6, 3}, {22, 9}}, {item, Bytes(8, 0)});
    Deliver(11, first);
    EXPECT_EQ(s.calls, (std::vector<std::string>{"run 1", "step 3,0", "end"}));
    EXPECT_EQ(d.calls, (std::vector<std::string>{"header 9,0", "item 0,5"}));
    s.calls.clear();
    d.calls.clear();
    Deliver(11, first); // identical
    EXPECT_EQ(s.calls, std::vector<std::string>{"end"});
    EXPECT_TRUE(d.calls.empty());
    s.calls.clear();
    Deliver(11, Status({{4, 1}, {6, 3}, {22, 9}, {0, 1}}, {item, Bytes(8, 0)})); // run word alone
    EXPECT_EQ(s.calls, (std::vector<std::string>{"word 1", "step 3,0", "end"}));
    s.calls.clear();
    Deliver(11, Status({{4, 1}, {6, 3}, {22, 9}, {0, 1}, {10, 2}}, {item, Bytes(8, 0)})); // compared word alone
    EXPECT_EQ(s.calls, (std::vector<std::string>{"continue 0,0,0", "end"}));
    // After a program every item is reported again.
    CScrScriptBase program(4096);
    program.AddRecordU16(NScrRecord::kStep, 1);
    d.calls.clear();
    transport.SendProgram(program, 5);
    Deliver(11, Status({{4, 1}, {6, 3}, {22, 9}, {0, 1}, {10, 2}}, {item, Bytes(8, 0)}));
    EXPECT_EQ(d.calls, (std::vector<std::string>{"item 0,5"}));
}

TEST_F(ScriptChannelTest, LateSubscribersAndTheTwentyFirst)
{
    Deliver(11, Status({{4, 3}, {5, 1}, {0, 7}}));
    StateLog late(&transport);
    late.Subscribe();
    EXPECT_EQ(late.calls.size(), 8u);
    EXPECT_EQ(late.calls.front(), "text ,0");
    EXPECT_EQ(late.calls[1], "value 65535");
    EXPECT_EQ(late.calls[2], "run 3");
    EXPECT_EQ(late.calls.back(), "end");
    for (const std::string& c : late.calls)
        EXPECT_NE(c.rfind("word", 0), 0u);
    std::vector<std::unique_ptr<StateLog>> sinks;
    for (int i = 0; i < 20; ++i) {
        sinks.push_back(std::make_unique<StateLog>(&transport));
        sinks.back()->Subscribe();
    }
    // late holds one entry: the 20th of these and everything after are out.
    sinks.back()->calls.clear();
    sinks[18]->calls.clear();
    transport.SetStateValue(4);
    EXPECT_TRUE(sinks.back()->calls.empty());
    EXPECT_EQ(sinks[18]->calls, std::vector<std::string>{"value 4"});
}

TEST_F(ScriptChannelTest, DataBatchesAndReplies)
{
    DataLog d(&transport);
    d.Subscribe();
    Bytes records{8, 0, 1, 0, 0, 0, 0, 0, 4, 0, 2, 0};
    Deliver(12, records); // no consumer yet
    EXPECT_TRUE(d.records.empty());
    transport.StartLogMonitor(1, &d);
    Deliver(12, records);
    EXPECT_EQ(d.records, (std::vector<uint32_t>{8, 4}));
    EXPECT_EQ(d.calls.back(), "logend");
    Deliver(12, records); // one batch per request
    EXPECT_EQ(d.records.size(), 2u);
    // Zero lengths and lengths past the end stop the walk.
    for (const Bytes& bad : {Bytes{0, 0, 1, 0, 8, 0}, Bytes{4, 0, 1, 0, 200, 0, 0, 0}, Bytes{3}}) {
        d.records.clear();
        transport.StartLogMonitor(1, &d);
        Deliver(12, bad);
        EXPECT_LE(d.records.size(), 1u);
    }
    transport.SendRequest(0, 1, &d);
    d.Unsubscribe();
    Deliver(13, Bytes{1, 2, 3});
    EXPECT_EQ(d.replies, 0);
    d.Subscribe();
    transport.SendRequest(0, 1, &d);
    Deliver(13, Bytes{1, 2, 3});
    EXPECT_EQ(d.replies, 1);
}

TEST_F(ScriptChannelTest, RunLogIsStartedAndCleared)
{
    CScrLogMonitor log;
    transport.SetRunLog(&log);
    CScrScriptBase program(4096);
    transport.SendProgram(program, 0);
    EXPECT_EQ(log.GetRunning(), 1);
    transport.SendClear();
    EXPECT_EQ(log.GetRunning(), 0);
    EXPECT_EQ(log.GetWriteCount(), 2);
}

TEST(RecordedData, ATwoBlockStreamKeepsTheTwoNewest)
{
    CScrRecBlockSet set(4);
    set.StartRecording();
    set.SetStreamCount(2);
    set.SetValuesPerRecord(0, 250); // one record per block
    for (int i = 0; i < 5; ++i) {
        set.NextRecord(0);
        set.CommitRecord(0);
    }
    EXPECT_EQ(set.GetCurrentBlock(0), 4);
    EXPECT_EQ(set.GetFirstBlock(0), 3);
    uint32_t size = 0;
    auto old = set.CopyBlock(0, 1, size); // ring position 1 now holds block 3
    EXPECT_EQ(GetU16(old.get() + 6), 3);
    EXPECT_EQ(size, (1u * 251 + 3) * 4);
    auto spare = set.CopyBlock(9, 0, size);
    EXPECT_EQ(size, 12u);
}

// A seeded random stress of the store against a model of what each stream
// must still hold.
TEST(RecordedData, SeededStressAgainstAModel)
{
    std::mt19937 rng(1234);
    for (int round = 0; round < 40; ++round) {
        uint16_t blocks = static_cast<uint16_t>(1 + rng() % 64);
        CScrRecBlockSet set(blocks);
        set.StartRecording();
        uint16_t streams = static_cast<uint16_t>(1 + rng() % 8);
        set.SetStreamCount(streams);
        uint16_t per = static_cast<uint16_t>(blocks / streams);
        std::vector<uint16_t> values(streams);
        for (uint16_t s = 0; s < streams; ++s) {
            values[s] = static_cast<uint16_t>(rng() % 300);
            set.SetValuesPerRecord(s, values[s]);
            values[s] = std::min<uint16_t>(values[s], 252);
        }
        std::vector<uint32_t> records(streams, 0);
        for (int op = 0; op < 1000; ++op) {
            uint16_t s = static_cast<uint16_t>(rng() % (streams + 1)); // sometimes invalid
            uint32_t room = 0;
            uint8_t* r = set.NextRecord(s, &room);
            ASSERT_NE(r, nullptr);
            std::memset(r + 4, 0xAB, room * 4); // the room is writable
            set.CommitRecord(s);
            if (s < streams && per > 0)
                ++records[s];
        }
        for (uint16_t s = 0; s < streams && per > 0; ++s) {
            uint32_t perBlock = (1024 - 12) / ((values[s] + 1u) * 4);
            uint32_t expectCurrent = records[s] ? (records[s] - 1) / perBlock : 0;
            EXPECT_EQ(set.GetCurrentBlock(s), static_cast<uint16_t>(expectCurrent));
            uint32_t first = expectCurrent >= per ? expectCurrent - per + 1 : 0;
            EXPECT_EQ(set.GetFirstBlock(s), static_cast<uint16_t>(first));
            uint32_t size = 0;
            auto copy = set.CopyBlock(s, static_cast<uint16_t>(expectCurrent), size);
            EXPECT_EQ(GetU16(copy.get() + 6), static_cast<uint16_t>(expectCurrent));
            EXPECT_LE(size, 1024u);
        }
    }
}

TEST(ScriptSimulator, RunsAProgramAndRecords)
{
    FakeClock clock;
    CCommPhysicalLocal phys;
    CCommDataLink link(&phys);
    CScrCommTransport transport(&link, 3);
    CScrCommTransportSim sim(&phys.GetFarLink(), 3);
    sim.Seed(7);
    StateLog s(&transport);
    s.Subscribe();
    CScrScriptBase program(4096);
    program.AddRecordU16(NScrRecord::kStreamCount, 1);
    program.AddRecordU16(NScrRecord::kStreamValues, 0, 2);
    program.AddRecordU16(NScrRecord::kRepeat, 3);
    program.AddRecordU16(NScrRecord::kStep, 4);
    program.AddRecordU16(NScrRecord::kRecord, 0, 2);
    program.AddRecord(NScrRecord::kRepeatEnd, {});
    transport.SendProgram(program, 1);
    ASSERT_TRUE(RunUntil(clock, [&] { return transport.GetScriptState() == 3; }, 400));
    EXPECT_EQ(sim.GetRecordedData().GetRecordsInCurrent(0), 3);
    EXPECT_EQ(transport.GetStepWord(), 4);
    uint32_t size = 0;
    auto block = sim.GetRecordedData().CopyBlock(0, 0, size);
    ASSERT_EQ(size, (3u * 3 + 3) * 4);
    for (int r = 0; r < 3; ++r)
        for (int v = 0; v < 2; ++v) {
            float f;
            uint32_t bits = NLinkFrame::GetU32(block.get() + 12 + r * 12 + 4 + v * 4);
            std::memcpy(&f, &bits, 4);
            EXPECT_GE(f, 0.0f);
            EXPECT_LE(f, 9.0f);
            EXPECT_EQ(f, static_cast<float>(static_cast<int>(f)));
        }
}

} // namespace

namespace {

// The transport with its message entry open to the test.
struct OpenTransport : CScrCommTransport {
    using CScrCommTransport::CScrCommTransport;
    void Receive(uint8_t id, const Bytes& body)
    {
        uint8_t* buffer = GetReceiveBuffer(id, static_cast<uint32_t>(body.size()));
        ASSERT_NE(buffer, nullptr);
        if (!body.empty())
            std::memcpy(buffer, body.data(), body.size());
        OnMessage(id, buffer, static_cast<uint32_t>(body.size()));
    }
};

struct ItemLog : CScrDataNotify {
    using CScrDataNotify::CScrDataNotify;
    std::map<uint16_t, std::array<uint16_t, 3>> last;
    int calls = 0;
    void OnItem(uint16_t i, uint16_t a, uint16_t b, uint16_t c) override
    {
        last[i] = {a, b, c};
        ++calls;
    }
};

// Seeded random status records against a model of the stored items: an
// item below 128 is reported exactly when its 8 bytes changed (the stored
// entries start all zero), one from 128 up every time; a program clears
// the stored entries; a late subscriber is replayed the stored items.
TEST(ScriptChannelStress, ItemsAgainstAModel)
{
    FakePhysical phys;
    CCommDataLink link(&phys);
    OpenTransport transport(&link, 3);
    ItemLog sink(&transport);
    sink.Subscribe();
    std::mt19937 rng(99);
    std::vector<Bytes> stored(128, Bytes(8, 0));
    int expected = 0;
    for (int op = 0; op < 3000; ++op) {
        if (rng() % 100 == 0) {
            CScrScriptBase program(4096);
            transport.SendProgram(program, 0);
            std::fill(stored.begin(), stored.end(), Bytes(8, 0));
            sink.last.clear();
        }
        uint16_t count = static_cast<uint16_t>(rng() % 140);
        Bytes status(28, 0);
        PutU16(status.data() + 26, count);
        for (uint16_t i = 0; i < count; ++i) {
            Bytes item = i < 128 ? stored[i] : Bytes(8, 0);
            if (rng() % 4 == 0)
                for (int b = 0; b < 6; ++b)
                    item[static_cast<size_t>(b)] = static_cast<uint8_t>(rng() % 3);
            if (i >= 128 || item != stored[i])
                ++expected;
            if (i < 128)
                stored[i] = item;
            status.insert(status.end(), item.begin(), item.end());
        }
        transport.Receive(11, status);
        ASSERT_EQ(sink.calls, expected) << "op " << op;
        for (uint16_t i = 0; i < count && i < 128; ++i) {
            if (sink.last.count(i)) {
                ASSERT_EQ(sink.last[i][0], GetU16(stored[i].data())) << "op " << op << " item " << i;
            }
        }
    }
    ItemLog late(&transport);
    late.Subscribe();
    uint16_t count = GetU16(transport.GetHeader() + 26);
    EXPECT_EQ(late.calls, std::min<int>(count, 128));
    for (auto& [i, words] : late.last)
        EXPECT_EQ(words[0], GetU16(stored[i].data()));
}

} // namespace

namespace {

TEST(ScriptChannel, SinksOutliveTheirTransport)
{
    FakePhysical phys;
    CCommDataLink link(&phys);
    StateLog s(nullptr);
    std::unique_ptr<DataLog> d;
    {
        CScrCommTransport transport(&link, 3);
        s.Rebind(&transport);
        s.Subscribe();
        d = std::make_unique<DataLog>(&transport);
        d->Subscribe();
    }
    EXPECT_FALSE(s.IsSubscribed());
    EXPECT_EQ(s.GetTransport(), nullptr);
    EXPECT_EQ(d->GetTransport(), nullptr);
    d.reset(); // its destructor reaches no transport
    s.Unsubscribe(); // nothing to reach
}

} // namespace

} // namespace script_channel_test
