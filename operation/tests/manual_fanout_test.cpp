// The manual source's fan-out: a new sink hears every item then the record,
// a gas name reaches every sink once, and a sink leaving during a walk
// neither stops nor repeats it.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "operation/CManualSrc.h"

namespace manual_fanout_test {


// Records each call as a short text.
class RecordingSink : public CManualSnk {
public:
    std::vector<std::string> calls;
    void OnRecord(const uint8_t* record) override { calls.push_back("record:" + std::to_string(record[0])); }
    void OnManualItem(int item, uint8_t state) override
    {
        calls.push_back("item" + std::to_string(item) + "=" + std::to_string(state));
    }
    void OnItem28(uint8_t v) override { calls.push_back("28:" + std::to_string(v)); }
    void OnItem29(int32_t v) override { calls.push_back("29:" + std::to_string(v)); }
    void OnItem30(int32_t a, int32_t b) override { calls.push_back("30:" + std::to_string(a) + "," + std::to_string(b)); }
    void OnItem31(int32_t v) override { calls.push_back("31:" + std::to_string(v)); }
    void OnItem32(int32_t v) override { calls.push_back("32:" + std::to_string(v)); }
    void OnItem33(uint8_t a, uint8_t b, int32_t v) override { calls.push_back(Three("33", a, b, v)); }
    void OnItem34(uint8_t a, uint8_t b, int32_t v) override { calls.push_back(Three("34", a, b, v)); }
    void OnItem35(uint8_t a, uint8_t b, int32_t v) override { calls.push_back(Three("35", a, b, v)); }
    void OnItem36(uint8_t a, uint8_t b, uint8_t c, uint8_t d) override
    {
        calls.push_back("36:" + std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c) + "," +
                        std::to_string(d));
    }
    void OnItem37(int32_t v) override { calls.push_back("37:" + std::to_string(v)); }
    void OnItem38(int32_t a, int32_t b, int32_t c) override { calls.push_back(Three("38", a, b, c)); }
    void OnItem39(bool on) override { calls.push_back(std::string("39:") + (on ? "on" : "off")); }
    void OnFirstGasName(int i, const CStr& name) override { calls.push_back("gas1/" + std::to_string(i) + "=" + name.GetNarrow()); }
    void OnSecondGasName(int i, const CStr& name) override { calls.push_back("gas2/" + std::to_string(i) + "=" + name.GetNarrow()); }
    void OnEndOfBatch() override { calls.push_back("end"); }

private:
    static std::string Three(const char* n, int a, int b, int c)
    {
        return std::string(n) + ":" + std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c);
    }
};

void PutLe32(uint8_t* record, size_t offset, int32_t value)
{
    for (int i = 0; i < 4; ++i)
        record[offset + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

// A sink that leaves the source the first time it is told anything once armed.
class LeavingSink : public RecordingSink {
public:
    CManualSrc* source = nullptr;
    bool armed = false;
    void OnFirstGasName(int i, const CStr& name) override
    {
        RecordingSink::OnFirstGasName(i, name);
        Leave();
    }
    void OnManualItem(int item, uint8_t state) override
    {
        RecordingSink::OnManualItem(item, state);
        Leave();
    }

private:
    void Leave()
    {
        if (armed)
            source->Unsubscribe(this), armed = false;
    }
};


TEST(ManualFanOut, ANewSinkHearsAll53ItemsFromTheRecordThenTheRecord)
{
    uint8_t record[NManualStatus::kManualSize] = {};
    record[0] = 7;
    record[27] = 1;
    record[60] = 3;
    PutLe32(record, 32, -5);
    PutLe32(record, 36, 100);
    PutLe32(record, 40, 200);
    PutLe32(record, 44, 300);
    record[65] = 1, record[66] = 2;
    PutLe32(record, 48, 400);
    record[67] = 3, record[68] = 4;
    PutLe32(record, 52, 500);
    record[69] = 5, record[70] = 6;
    PutLe32(record, 56, 600);
    record[71] = 9, record[72] = 8, record[73] = 7, record[74] = 6;
    record[77] = 2;
    PutLe32(record, 80, 800);
    PutLe32(record, 84, 840), PutLe32(record, 88, 880), PutLe32(record, 92, 920);
    CManualSrc source(record, {}, nullptr);
    for (int i = 0; i < 6; ++i)
        source.SetFirstGasName(i, CStr(std::u16string(u"A") + char16_t(u'0' + i)));
    source.SetSecondGasName(3, CStr(u"NH3"));

    RecordingSink sink;
    ASSERT_TRUE(source.Subscribe(&sink));
    // 52 item calls, then the end of the batch and the record (item 52).
    ASSERT_EQ(sink.calls.size(), 54u);
    EXPECT_EQ(sink.calls[0], "item0=7");
    EXPECT_EQ(sink.calls[27], "item27=1");
    const std::vector<std::string> middle(sink.calls.begin() + 28, sink.calls.begin() + 40);
    EXPECT_EQ(middle, (std::vector<std::string>{"28:3", "29:-5", "30:100,200", "31:200", "32:300", "33:1,2,400",
                                                "34:3,4,500", "35:5,6,600", "36:9,8,7,6", "37:800", "38:840,880,920",
                                                "39:on"}));
    EXPECT_EQ(sink.calls[40], "gas1/0=A0");
    EXPECT_EQ(sink.calls[45], "gas1/5=A5");
    EXPECT_EQ(sink.calls[49], "gas2/3=NH3");
    EXPECT_EQ(sink.calls[52], "end");
    EXPECT_EQ(sink.calls[53], "record:7");
}

TEST(ManualFanOut, AGasNameReachesEverySinkOnceAndNothingElse)
{
    CManualSrc source(nullptr, {}, nullptr);
    RecordingSink a, b;
    source.Subscribe(&a);
    source.Subscribe(&b);
    a.calls.clear(), b.calls.clear();
    source.SetFirstGasName(2, CStr(u"Kr"));
    EXPECT_EQ(a.calls, std::vector<std::string>{"gas1/2=Kr"});
    EXPECT_EQ(b.calls, std::vector<std::string>{"gas1/2=Kr"});
    source.SetSecondGasName(5, CStr(u"He"));
    EXPECT_EQ(a.calls.back(), "gas2/5=He");
    // Out-of-range indexes and items change and tell nothing.
    a.calls.clear();
    source.SetFirstGasName(6, CStr(u"X"));
    source.NotifyItem(53);
    source.NotifyItem(-1);
    EXPECT_TRUE(a.calls.empty());
}

TEST(ManualFanOut, ASinkLeavingDuringAWalkIsNotToldAgainAndTheNextOneStillIs)
{
    CManualSrc source(nullptr, {}, nullptr);
    RecordingSink first, last;
    LeavingSink leaving;
    leaving.source = &source;
    source.Subscribe(&first);
    source.Subscribe(&leaving);
    source.Subscribe(&last);
    first.calls.clear(), leaving.calls.clear(), last.calls.clear();
    leaving.armed = true;
    source.SetFirstGasName(1, CStr(u"Ar"));
    EXPECT_EQ(first.calls, std::vector<std::string>{"gas1/1=Ar"});
    EXPECT_EQ(leaving.calls, std::vector<std::string>{"gas1/1=Ar"});
    EXPECT_EQ(last.calls, std::vector<std::string>{"gas1/1=Ar"});
    EXPECT_EQ(source.GetSinkCount(), 2);

    // A sink leaving during its own refresh ends the refresh at once.
    source.Subscribe(&leaving);
    leaving.calls.clear();
    leaving.armed = true;
    source.RefreshSink(&leaving);
    EXPECT_EQ(leaving.calls, std::vector<std::string>{"item0=0"});
    EXPECT_EQ(source.GetSinkCount(), 2);
}

TEST(ManualFanOut, ANewRecordTellsOnlyTheChangedItemsThenEndsTheBatch)
{
    CManualSrc source(nullptr, {}, nullptr);
    RecordingSink sink;
    source.Subscribe(&sink);
    sink.calls.clear();
    uint8_t record[NManualStatus::kManualSize] = {};
    record[5] = 1;
    PutLe32(record, 40, 9); // read by items 30 and 31
    source.SetRecord(record);
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"item5=1", "30:0,9", "31:9", "end", "record:0"}));
}

TEST(ManualFanOut, AMaskSelectsItemsAndTwentySinksAtMost)
{
    CManualSrc source(nullptr, {}, nullptr);
    RecordingSink sink;
    uint8_t mask[CManualSrc::kItemCount] = {};
    mask[3] = mask[39] = 1;
    source.SendAllItems(&sink, mask);
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"item3=0", "39:off"}));

    std::vector<RecordingSink> many(21);
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(source.Subscribe(&many[i]));
    EXPECT_FALSE(source.Subscribe(&many[20]));
}


// Counts the gas-name calls it hears; leaves the source during a call while
// it has departures pending.
class CountingSink : public CManualSnk {
public:
    CManualSrc* source = nullptr;
    int told = 0;
    int pendingLeaves = 0;
    void OnFirstGasName(int, const CStr&) override
    {
        ++told;
        if (pendingLeaves > 0) {
            --pendingLeaves;
            source->Unsubscribe(this);
        }
    }
};


TEST(ManualFanOut, RandomSubscriptionsAndDeparturesDuringWalksMatchAModel)
{
    std::mt19937 random(20250307);
    CManualSrc source(nullptr, {}, nullptr);
    std::vector<CountingSink> sinks(8);
    for (CountingSink& s : sinks)
        s.source = &source;
    std::vector<int> model; // the sink of each place, in order
    const auto removeFirst = [&](int sink) {
        auto it = std::find(model.begin(), model.end(), sink);
        if (it != model.end())
            model.erase(it);
    };
    for (int op = 0; op < 40000; ++op) {
        const int sink = int(random() % sinks.size());
        switch (random() % 4) {
        case 0:
            // A subscription walks every item to the new sink only.
            if (source.Subscribe(&sinks[size_t(sink)]))
                model.push_back(sink);
            else
                ASSERT_EQ(model.size(), size_t(CManualSrc::kMaxSinks));
            break;
        case 1:
            source.Unsubscribe(&sinks[size_t(sink)]);
            removeFirst(sink);
            break;
        default: {
            // Some sinks leave while they are told: each place present at
            // the start is told exactly once.
            std::vector<int> expected(sinks.size(), 0);
            for (int s : model)
                ++expected[size_t(s)];
            for (CountingSink& s : sinks)
                s.told = 0, s.pendingLeaves = int(random() % 2);
            std::vector<int> leaves(sinks.size());
            for (size_t i = 0; i < sinks.size(); ++i)
                leaves[i] = std::min(sinks[i].pendingLeaves, expected[i]);
            source.SetFirstGasName(int(random() % 6), CStr(u"N2"));
            for (size_t i = 0; i < sinks.size(); ++i) {
                ASSERT_EQ(sinks[i].told, expected[i]) << "op " << op << " sink " << i;
                for (int k = 0; k < leaves[i]; ++k)
                    removeFirst(int(i));
                sinks[i].pendingLeaves = 0;
            }
            break;
        }
        }
        ASSERT_EQ(source.GetSinkCount(), int(model.size())) << "op " << op;
    }
}

} // namespace manual_fanout_test
