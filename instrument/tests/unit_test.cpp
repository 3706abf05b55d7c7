#include <gtest/gtest.h>

#include <bit>
#include <deque>

#include "instrument/CAnalysisStateInterface.h"
#include "instrument/CDevice7310.h"
#include "instrument/CInstConfig7310.h"
#include "instrument/CInstrument.h"
#include "instrument/CScrCommTransport.h"
#include "instrument/demo/CDemoPhysical7310.h"
#include "instrument/demo/CSimulateOperation.h"
#include "instrument/link/CCommPhysicalLocal.h"
#include "instrument/tests/UnitTestSupport.h"
#include "instrument/channels/CManualSrc.h"
#include "instrument/demo/CSimulateManual.h"
#include "instrument/channels/CStatusSrc.h"

namespace unit_test {

using NLinkFrame::GetU16;
using NLinkFrame::GetU32;
using NLinkFrame::PutU16;
using NLinkFrame::PutU32;

namespace {

float F32(const uint8_t* p) { return std::bit_cast<float>(GetU32(p)); }
void PutF32(uint8_t* p, float v) { PutU32(p, std::bit_cast<uint32_t>(v)); }

// The unit's side of channel 1, scripted by the test.
class ScriptedUnit : public CCommTransport {
public:
    ScriptedUnit(CCommDataLink* link) : CCommTransport(link, 1, false) {}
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

struct Collector : CDevice7310Notify {
    CDevice7310* device = nullptr;
    CAnalysisPointList points;
    std::vector<std::string> calls;
    bool chain = false;
    void OnStatus(const uint8_t*) override
    {
        calls.push_back("status");
        if (chain) {
            chain = false;
            device->RequestStatus(this);
        }
    }
    void OnPoint(const uint8_t*) override { calls.push_back("point"); }
    void OnPoints(const uint8_t* r) override
    {
        calls.push_back("points");
        points.AppendFromReply(r, 8 + 16u * GetU16(r));
    }
};

Bytes PointsReply(uint16_t count)
{
    Bytes r(8 + 16u * count, 0);
    PutU16(r.data(), count);
    for (uint16_t i = 0; i < count; ++i)
        PutF32(r.data() + 8 + 16 * i, static_cast<float>(i + 1));
    return r;
}

struct DeviceTest : ::testing::Test {
    FakeClock clock;
    CCommPhysicalLocal phys;
    CCommDataLink link{&phys};
    CDevice7310 device{&link};
    ScriptedUnit unit{&phys.GetFarLink()};
    Collector c;
    DeviceTest() { c.device = &device; }
    void Deliver(uint8_t id, const Bytes& body)
    {
        unit.Send(id, body);
        Drain();
    }
};

TEST_F(DeviceTest, Reply102AddsOnlyTheMissingRecords)
{
    device.RequestPoints(&c);
    Deliver(102, PointsReply(2));
    ASSERT_EQ(c.points.GetPoints().size(), 2u);
    device.RequestPoints(&c);
    Deliver(102, PointsReply(2)); // not larger: nothing
    EXPECT_EQ(c.points.GetPoints().size(), 2u);
    device.RequestPoints(&c);
    Deliver(102, PointsReply(5));
    ASSERT_EQ(c.points.GetPoints().size(), 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(c.points.GetPoints()[i].pressure, static_cast<float>(i + 1));
}

TEST_F(DeviceTest, RoutingToTheOnePendingCallback)
{
    Deliver(101, Bytes(24, 0)); // nobody asked
    EXPECT_TRUE(c.calls.empty());
    Collector first;
    device.RequestStatus(&first);
    device.RequestStatus(&c); // replaces the first
    c.chain = true;           // asks again from inside its reply
    Deliver(100, Bytes(40, 0));
    Deliver(100, Bytes(40, 0));
    Deliver(100, Bytes(40, 0)); // a third reply: nobody waits
    EXPECT_TRUE(first.calls.empty());
    EXPECT_EQ(c.calls, (std::vector<std::string>{"status", "status"}));
    // A reply shorter than its counted records is not passed on.
    device.RequestPoints(&c);
    Bytes truncated = PointsReply(4);
    truncated.resize(30);
    Deliver(102, truncated);
    EXPECT_EQ(c.calls.size(), 2u);
    EXPECT_EQ(unit.ids, (std::vector<uint8_t>{0, 0, 0, 2}));
}

struct WatchdogTest : ::testing::Test {
    FakeClock clock;
    ProgramFolder program;
    FakeOwner owner;
    CCommPhysicalLocal phys;
    CCommDataLink link{&phys};
    std::shared_ptr<CCommManualFE> manual = std::make_shared<CCommManualFE>(&link);
    std::unique_ptr<CSimulateManual> sim = std::make_unique<CSimulateManual>(&phys.GetFarLink(), true, true, true, true);
    std::shared_ptr<CInstConfig7310> config = std::make_shared<CInstConfig7310>(1, 1);
};

TEST_F(WatchdogTest, AnsweredPollsKeepTheUnitAndSilenceEndsIt)
{
    CInstrument unit(&owner, manual, nullptr, config);
    unit.StartWatchdog();
    for (int i = 0; i < 100; ++i) {
        clock.Advance(100);
        Drain(5);
    }
    EXPECT_EQ(unit.GetMisses(), 0u);
    EXPECT_TRUE(owner.lostChecks.empty());
    EXPECT_EQ(unit.GetManualSource()->GetStatus().has10Torr, 1); // the simulator's options arrived
    sim.reset(); // the unit falls silent
    Drain();
    clock.Advance(3400);
    EXPECT_TRUE(owner.lostChecks.empty());
    clock.Advance(200);
    ASSERT_EQ(owner.lostChecks, std::vector<uint32_t>{1});
    clock.Advance(38600);
    EXPECT_EQ(owner.lostChecks.size(), 12u);
    EXPECT_EQ(owner.lostChecks.back(), 12u);
    EXPECT_FALSE(unit.IsWatchdogRunning());
}

// The demo unit, end to end.
struct DemoTest : ::testing::Test {
    FakeClock clock;
    ProgramFolder program;
    std::shared_ptr<CInstConfig7310> config = std::make_shared<CInstConfig7310>(1, 1);
};

TEST_F(DemoTest, AbsentOptionsAreWrittenBackAsOne)
{
    CDemoPhysical7310 demo(config);
    std::string profile = program.Profile();
    for (const char* key : {"DemoHasPo=1", "DemoIsMicropore=1", "DemoHas10=1", "DemoHas100m=1"})
        EXPECT_NE(profile.find(key), std::string::npos) << key;
    config->WriteUnitString(CStr(u"DemoHas10"), CStr(u"0"));
    CDemoPhysical7310 again(config);
    EXPECT_FALSE(again.GetOption(2));
    EXPECT_TRUE(again.GetOption(0));
}

// Builds a parameter record: tasks laid one after the other.
struct Params {
    std::vector<uint8_t> record = std::vector<uint8_t>(NChemiParams::kRecordSize, 0);
    uint32_t at = NChemiParams::kFirstTask;
    uint16_t count = 0;
    void Kind1(std::vector<float> targets, bool second, bool noFreeSpace = false)
    {
        uint8_t* t = record.data() + at;
        PutU16(t, 1);
        t[NChemiParams::kSecondList] = second;
        PutF32(t + NChemiParams::kReference, 0.5f);
        t[NChemiParams::kNoFreeSpace] = noFreeSpace;
        PutU16(t + NChemiParams::kTargetCount, static_cast<uint16_t>(targets.size()));
        for (size_t i = 0; i < targets.size(); ++i) {
            PutF32(t + NChemiParams::kTargets + 8 * i, targets[i]);
            PutU16(t + NChemiParams::kTargets + 8 * i + 4, static_cast<uint16_t>(10 + i));
        }
        at += NChemiParams::kKind1Size;
        PutU16(record.data(), ++count);
    }
    void Small(uint16_t kind)
    {
        PutU16(record.data() + at, kind);
        at += kind == 2 ? NChemiParams::kKind2Size : NChemiParams::kKind3To5Size;
        PutU16(record.data(), ++count);
    }
};

struct DemoRun : DemoTest {
    CDemoPhysical7310 demo{config};
    CCommDataLink link{&demo};
    CDevice7310 device{&link};
    struct Poll : CDevice7310Notify {
        uint8_t status[40] = {};
        int replies = 0;
        void OnStatus(const uint8_t* r) override
        {
            std::memcpy(status, r, 40);
            ++replies;
        }
    } poll;
    void Send(std::function<void()> send)
    {
        send();
        Drain();
    }
    // One status poll: one reply, then one simulation step.
    void StepOnce()
    {
        int before = poll.replies;
        device.RequestStatus(&poll);
        for (int i = 0; i < 50 && poll.replies == before; ++i)
            Drain(1);
        ASSERT_GT(poll.replies, before);
    }
    CSimulateOperation& Sim() { return *demo.GetOperation(); }
};

TEST_F(DemoRun, Kind1WithASecondListReportsProgressOfSevenSteps)
{
    Params p;
    p.Kind1({100.0f, 200.0f, 400.0f}, true);
    Send([&] { device.SendAnalysisParameters(p.record.data()); device.StartAnalysis(); });
    for (int i = 0; i < 4; ++i)
        StepOnce();
    EXPECT_EQ(demo.GetManual()->GetReply().unit.runDetail, 4u * 100 / 7);
    EXPECT_EQ(demo.GetManual()->GetRunState(), 2);
    // Point 4 of the run's 6 points: the free-space step is no point.
    EXPECT_EQ(demo.GetManual()->GetReply().unit.count1, 4);
    EXPECT_EQ(demo.GetManual()->GetReply().unit.count2, 6);
    ASSERT_EQ(Sim().GetPointCount(), 3);
    ASSERT_EQ(Sim().GetSecondPointCount(), 1);
    EXPECT_FLOAT_EQ(F32(Sim().GetFirstList() + 8 + 16 * 2), 400.0f);
    // The quantity dosed: the free space's gas and the demo catalyst's
    // uptake per gram (a record without a mass counts as 1 g), strong, weak
    // and physisorbed on the first isotherm, without the strong part on the
    // repeat isotherm.
    EXPECT_NEAR(F32(Sim().GetFirstList() + 8 + 16 * 2 + 4) - 400.0 * 20 / 760, 0.22 + 0.08 + 0.04, 0.002);
    EXPECT_FLOAT_EQ(F32(Sim().GetSecondList() + 8), 0.98f * 100.0f);
    EXPECT_NEAR(F32(Sim().GetSecondList() + 8 + 4) - 98.0 * 20 / 760, 0.08 + 0.0098, 0.002);
    EXPECT_EQ(GetU16(Sim().GetFirstList() + 8 + 16 * 1 + 10), 11); // the target's value
    // Each point's elapsed time is the whole minutes since the run started:
    // points of a run of seconds all say 0, not their index.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(GetU16(Sim().GetFirstList() + 8 + 16 * i + 8), 0) << "point " << i;
    for (int i = 0; i < 3; ++i)
        StepOnce(); // second list, then the free-space step
    EXPECT_FLOAT_EQ(F32(Sim().GetStatus() + 12), 20.0f);
    StepOnce(); // the experiment event
    EXPECT_EQ(Sim().GetEventCount(), 1);
    StepOnce(); // the task ends
    EXPECT_EQ(Sim().GetStatus()[0], 2);
    // The counts of the status record lead the program to every list.
    StepOnce();
    EXPECT_EQ(GetU16(poll.status + 32), 3);
    EXPECT_EQ(GetU16(poll.status + 34), 3);
    EXPECT_EQ(GetU16(poll.status + 36), 1);
}

// The status window's quantity during a run is what the sample took up
// (the dosed gas less the free space's share), as its isotherm has it, not
// the dosed total.
TEST_F(DemoRun, TheStatusQuantityOfAPointIsTheUptakeOfTheIsotherm)
{
    Params p;
    p.Kind1({100.0f, 200.0f, 400.0f}, false);
    Send([&] { device.SendAnalysisParameters(p.record.data()); device.StartAnalysis(); });
    for (int i = 0; i < 3; ++i) {
        StepOnce();
        ASSERT_EQ(Sim().GetPointCount(), i + 1);
        const uint8_t* point = Sim().GetFirstList() + 8 + 16 * i;
        const double uptake = F32(point + 4) - F32(point) * 20.0 / 760;
        EXPECT_NEAR(demo.GetManual()->GetReply().unit.quantity, uptake, 1e-4) << F32(point);
        EXPECT_GT(uptake, 0.1);
    }
}

TEST_F(DemoRun, Message12WhileSuspendedEndsTheRun)
{
    Params p;
    p.Kind1({100.0f}, false);
    Send([&] { device.SendAnalysisParameters(p.record.data()); device.StartAnalysis(); });
    Send([&] { device.SuspendAnalysis(); });
    StepOnce();
    EXPECT_EQ(Sim().GetPointCount(), 0); // no step while suspended
    Send([&] { device.CancelAnalysis(); });
    EXPECT_EQ(Sim().GetStatus()[0], 2);
    EXPECT_EQ(Sim().GetStatus()[1], 0);
    Send([&] { device.AcknowledgeEnd(); });
    EXPECT_EQ(Sim().GetStatus()[0], 0);
}

TEST_F(DemoRun, SmallTasksAddEventsAndLeakTests)
{
    Params p;
    p.Small(2);
    p.Small(4);
    p.Small(9); // unknown kind: skipped
    Send([&] { device.SendAnalysisParameters(p.record.data()); device.StartAnalysis(); });
    for (int i = 0; i < 3; ++i)
        StepOnce();
    EXPECT_EQ(Sim().GetEventCount(), 2);
    EXPECT_EQ(Sim().GetLeakTestCount(), 1);
    EXPECT_FLOAT_EQ(F32(Sim().GetLeakTests() + 16 + 8), 0.9f); // the second rate
    EXPECT_EQ(GetU16(Sim().GetEvents() + 8 + 32 + 10), 5); // 5 x task index 1
}

TEST_F(DemoRun, LimitsAreAnsweredSoundly)
{
    // 2003 targets with a second list: each list stops at 2000 points.
    Params p;
    std::vector<float> targets(2003, 1.0f);
    p.Kind1(targets, true, true);
    Send([&] { device.SendAnalysisParameters(p.record.data()); device.StartAnalysis(); });
    for (int i = 0; i < 4006 + 30; ++i)
        Sim().SimulationStep();
    EXPECT_EQ(Sim().GetPointCount(), 2000);
    EXPECT_EQ(Sim().GetSecondPointCount(), 2000);
    // Thirty kind-3 tasks that would not fit the record: the run ends there.
    Params many;
    for (int i = 0; i < 30; ++i)
        many.Small(4);
    Send([&] { device.SendAnalysisParameters(many.record.data()); device.StartAnalysis(); });
    for (int i = 0; i < 40; ++i)
        Sim().SimulationStep();
    EXPECT_EQ(Sim().GetEventCount(), 24);
    EXPECT_EQ(Sim().GetLeakTestCount(), 24);
    // A task count larger than the record holds ends the run at its end.
    Params huge;
    PutU16(huge.record.data(), 60000);
    for (uint32_t at = 16; at + 24 <= huge.record.size(); at += 24)
        PutU16(huge.record.data() + at, 3);
    Send([&] { device.SendAnalysisParameters(huge.record.data()); device.StartAnalysis(); });
    // Unknown kinds past the last whole task move the index on, so the run
    // ends once the index passes the count.
    for (int i = 0; i < 70000 && Sim().GetStatus()[0] == 1; ++i)
        Sim().SimulationStep();
    EXPECT_EQ(Sim().GetStatus()[0], 2);
}

struct PointReply : CDevice7310Notify {
    uint8_t reply[24] = {};
    int n = 0;
    void OnPoint(const uint8_t* r) override { std::memcpy(reply, r, 24), ++n; }
};

TEST_F(DemoRun, AnIndexPastTheListAnswersAnEmptyPoint)
{
    Params p;
    p.Kind1({100.0f, 200.0f}, false);
    Send([&] { device.SendAnalysisParameters(p.record.data()); device.StartAnalysis(); });
    StepOnce();
    StepOnce();
    PointReply r;
    for (uint16_t index : {uint16_t(1), uint16_t(2000), uint16_t(65535)}) {
        int before = r.n;
        Send([&] { device.RequestPoint(index, &r); });
        ASSERT_EQ(r.n, before + 1);
        EXPECT_EQ(GetU32(r.reply), index);
        EXPECT_FLOAT_EQ(F32(r.reply + 8), index == 1 ? 200.0f : 0.0f);
    }
}

} // namespace

} // namespace unit_test
