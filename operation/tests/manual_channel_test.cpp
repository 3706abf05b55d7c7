// The manual-control channel, both ends over the in-process link: the bytes
// of every command, replies handed to the receiver waiting for them, the
// queue-room rule of the valve commands, receivers that go while they
// wait, short and long replies; and the demo unit's answers to commands,
// calibration values and program steps.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "services/COptionKeyNotify.h"
#include "instrument/demo/CScrCommTransportSim.h"
#include "instrument/channels/CCommManualFE.h"
#include "instrument/demo/CSimulateManual.h"
#include "instrument/demo/CSimulateQuellon.h"
#include "instrument/channels/RecordBytes.h"
#include "operation/tests/ChannelTestSupport.h"

namespace manual_channel_test {

using namespace channeltest;
using namespace NRecordBytes;

// Two fixtures drive the same front end: one has a RawPeer at the far end, which keeps what
// arrives and sends hand-made replies, the other has the simulated unit there, which answers by
// itself. Nothing travels until Drain serves the loop, so a test queues its sends, drains and then
// checks. Receiver notes its callbacks as short texts, so that their order, their arguments and
// the absence of further calls are compared at once. Where the link does not matter, the simulator
// tests call Apply or ExecuteStep directly with payloads laid out byte by byte in little-endian
// order. Logger and option switches are shared by the whole program and are therefore reset around
// the tests that use them.
Bytes F32Pair(float a, float b)
{
    Bytes v(8);
    PutLeF32(v.data(), a);
    PutLeF32(v.data() + 4, b);
    return v;
}

struct Receiver : CCommManualFENotify {
    std::vector<std::string> calls;
    SStatusReply last;
    // Points to a count outside the receiver, which can still be read after the receiver has been
    // deleted.
    int* counter = nullptr;
    // Runs last in a callback, after the call is noted, and lets a test use the front end from
    // within a reply.
    std::function<void()> inside;
    void OnStatusReply(const SStatusReply* r) override
    {
        // The record is copied so that a test can look at it after the callback has returned.
        last = *r;
        Hear("status");
    }
    // The first and last byte of the 168 show that the block is handed over from its start to its
    // end.
    void OnCalBlock(const uint8_t* b) override { Hear("block:" + std::to_string(b[0]) + "," + std::to_string(b[167])); }
    void OnValveAction1(int16_t r, uint16_t a, uint32_t b) override { Hear(Three("a1", r, a, b)); }
    void OnValveAction2(int16_t r, uint16_t a, uint32_t b) override { Hear(Three("a2", r, a, b)); }
    void OnReply104() override { Hear("104"); }

private:
    void Hear(std::string s)
    {
        calls.push_back(std::move(s));
        if (counter)
            ++*counter;
        if (inside)
            inside();
    }
    static std::string Three(const char* n, long a, long b, long c)
    {
        return std::string(n) + ":" + std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c);
    }
};

// Builds the 12-byte reply to a valve command: result at 0, a at 2, b at 4 and the valve at 8. The
// front end finds the waiting receiver by the valve, which is not among the callback's arguments.
// A negative result goes as its 16-bit pattern, so -2 travels as FE FF.
Bytes ValveReply(int16_t result, uint16_t a, uint32_t b, uint32_t valve)
{
    Bytes r(12);
    PutLeU16(r.data(), uint16_t(result));
    PutLeU16(r.data() + 2, a);
    PutLeU32(r.data() + 4, b);
    PutLeU32(r.data() + 8, valve);
    return r;
}

struct FrontEndTest : ::testing::Test {
    // The order of the members matters: the front end and the peer use the links declared before
    // them, and destruction in reverse order takes them away first.
    CCommPhysicalLocal phys;
    CCommDataLink link{&phys};
    CCommManualFE fe{&link};
    RawPeer unit{&phys.GetFarLink(), CCommManualBase::kChannel};
    void SetUp() override { CLogger::Get().Reset(); }
    void TearDown() override { CLogger::Get().Reset(); }
};

TEST_F(FrontEndTest, EachCommandSendsItsIdAndBytes)
{
    Receiver r;
    uint8_t block[168] = {};
    block[0] = 9, block[167] = 4;
    struct Case {
        std::function<bool()> send;
        uint8_t id;
        Bytes payload;
    };
    // The payloads are written out as bytes so that width and byte order are checked too. Valve
    // 300 is 0x012C and goes as 2C 01; 0.5 is a double of eight bytes ending in E0 3F. A valve
    // command without a receiver has 1 in its third byte, one with a receiver has 0. The
    // calibration mode is sent inverted, true as 0 and false as 1, and its default as an empty
    // payload.
    const Case cases[] = {
        {[&] { return fe.RequestStatus(&r); }, 0, {}},
        {[&] { return fe.SendCalBlock(block); }, 1, Bytes(block, block + 168)},
        {[&] { return fe.RequestCalBlock(&r); }, 2, {}},
        {[&] { return fe.ValveAction1(5, &r); }, 3, {5, 0, 0, 0}},
        {[&] { return fe.ValveAction1(0, nullptr); }, 3, {0, 0, 1, 0}},
        {[&] { return fe.CloseValve(300); }, 4, {0x2C, 1}},
        {[&] { return fe.ValveAction2(11, &r); }, 5, {11, 0, 0, 0}},
        {[&] { return fe.ElevatorAction1(); }, 6, {}},
        {[&] { return fe.ElevatorAction2(); }, 7, {}},
        {[&] { return fe.ElevatorAction3(); }, 8, {}},
        {[&] { return fe.SendCalValue(17, 0.5); }, 17, {0, 0, 0, 0, 0, 0, 0xE0, 0x3F}},
        {[&] { return fe.SetFurnace(35.0, 10.0); }, 15, F32Pair(35.0f, 10.0f)},
        {[&] { return fe.SetTrigger(true); }, 21, {1, 0}},
        {[&] { return fe.SendCalMode(false); }, 23, {1, 0}},
        {[&] { return fe.SendCalMode(true); }, 23, {0, 0}},
        {[&] { return fe.SendCalModeDefault(); }, 23, {}},
        {[&] { return fe.SendCalReset(); }, 24, {}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.send());
    // Ids that are no calibration value send nothing.
    EXPECT_FALSE(fe.SendCalValue(15, 1.0));
    EXPECT_FALSE(fe.SendCalValue(22, 1.0));
    block[0] = 0; // each payload was copied when it was queued
    Drain();
    // The exact count also proves that the two refused calibration values were never queued.
    ASSERT_EQ(unit.got.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(unit.got[i].first, cases[i].id) << i;
        EXPECT_EQ(unit.got[i].second, cases[i].payload) << i;
    }
    EXPECT_EQ(fe.GetHeldCopies(), 0u);
}

TEST_F(FrontEndTest, RepliesReachTheReceiverWaitingForThem)
{
    Receiver first, second, valve;
    fe.RequestStatus(&first);
    fe.RequestStatus(&second); // replaces the first
    fe.ValveAction1(5, &valve);  // valve 5 keeps no receiver
    fe.ValveAction1(11, &valve);
    fe.ValveAction2(1, &valve);
    Drain();
    // In the status record the run state is byte 19 and the valves are one byte each from byte 72.
    Bytes status(200, 0);
    status[19] = 3; // run state
    status[72 + 4] = 1; // valve 4 open
    unit.Send(100, status);
    // Message 102 answers ValveAction1 and 103 answers ValveAction2. This one finds no receiver,
    // because none was kept for valve 5.
    unit.Send(102, ValveReply(0, 0, 0, 5));
    // The values test the field widths: -2 needs a signed result, and 70000 does not fit into 16
    // bits.
    unit.Send(102, ValveReply(-2, 7, 70000, 11));
    unit.Send(103, ValveReply(1, 2, 3, 1));
    unit.Send(103, ValveReply(1, 2, 3, 1)); // its slot was cleared: nobody
    // Neither 104 nor the unknown id 99 may reach a receiver, so no further entry appears in the
    // lists compared below.
    unit.Send(104, {});
    unit.Send(99, {1, 2, 3});
    Drain();
    EXPECT_TRUE(first.calls.empty());
    EXPECT_EQ(second.calls, std::vector<std::string>{"status"});
    EXPECT_EQ(second.last.unit.runState, 3);
    EXPECT_EQ(second.last.manual.valve[4], 1);
    EXPECT_EQ(valve.calls, (std::vector<std::string>{"a1:-2,7,70000", "a2:1,2,3"}));
    EXPECT_FALSE(fe.IsPending(&valve));
}

TEST_F(FrontEndTest, AReceiverMayAskAgainFromInsideItsReply)
{
    Receiver r;
    int asked = 0;
    // The front end has to clear its slot before it calls the receiver. Cleared afterwards, the
    // new request made here would be lost and the second reply would find nobody.
    r.inside = [&] {
        // The first and second reply ask again and the third does not, which gives three calls and
        // nothing pending at the end.
        if (++asked < 3)
            fe.RequestStatus(&r);
    };
    fe.RequestStatus(&r);
    for (int i = 0; i < 3; ++i) {
        Drain();
        unit.Send(100, Bytes(200, 0));
        Drain();
    }
    EXPECT_EQ(r.calls.size(), 3u);
    EXPECT_FALSE(fe.IsPending(&r));
}

TEST_F(FrontEndTest, ValveCommandsNeedMoreThanThreeFreeEntries)
{
    // Nothing travels while the loop is not served: the queue fills.
    for (int i = 0; i < 60; ++i)
        ASSERT_TRUE(fe.ElevatorAction3());
    // The queue holds 64 entries, so 60 sends leave 4, the smallest number at which a valve
    // command is still taken. CloseValve uses one of them, and with 3 left the valve commands are
    // refused.
    ASSERT_EQ(fe.GetFreeQueueSlots(), 4);
    Receiver r;
    EXPECT_TRUE(fe.CloseValve(2));
    ASSERT_EQ(fe.GetFreeQueueSlots(), 3);
    EXPECT_FALSE(fe.CloseValve(2));
    EXPECT_FALSE(fe.ValveAction1(0, &r));
    EXPECT_FALSE(fe.ValveAction2(1, &r));
    EXPECT_FALSE(fe.IsPending(&r)); // a dropped command keeps no receiver
    EXPECT_EQ(fe.GetFreeQueueSlots(), 3);
    // Other sends rely on the transport, which drops only when it is full.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(fe.ElevatorAction3());
    EXPECT_FALSE(fe.ElevatorAction3());
    EXPECT_EQ(fe.GetHeldCopies(), 1u); // the one valve payload queued
    Drain(200);
    // 60 elevator messages, one valve command and the last three elevator messages; what was
    // refused never arrives.
    EXPECT_EQ(unit.got.size(), 64u);
    EXPECT_EQ(fe.GetHeldCopies(), 0u);
}

TEST_F(FrontEndTest, AReceiverDeletedWhileItsRequestIsPendingIsNeverCalled)
{
    int calls = 0;
    auto r = std::make_unique<Receiver>();
    // The count lives in the test, as the receiver's own list goes with it.
    r->counter = &calls;
    fe.RequestStatus(r.get());
    fe.RequestCalBlock(r.get());
    fe.ValveAction1(1, r.get());
    fe.ValveAction2(0, r.get());
    ASSERT_TRUE(fe.IsPending(r.get()));
    // A second front end (another unit) forgets it as well.
    CCommPhysicalLocal otherPhys;
    // The second front end has a link of its own and shares nothing with the first but the
    // receiver, so deleting the receiver must clear its slots in both.
    CCommDataLink otherLink{&otherPhys};
    CCommManualFE other{&otherLink};
    other.RequestStatus(r.get());
    // Taken before the reset, after which r.get() would be null and the question below would mean
    // nothing.
    const CCommManualFENotify* address = r.get();
    r.reset();
    EXPECT_FALSE(fe.IsPending(address));
    EXPECT_FALSE(other.IsPending(address));
    Drain();
    // One whole reply of each kind, with the valves asked for above (1 for the first action, 0 for
    // the second), so that any slot still holding the deleted receiver would be used.
    unit.Send(100, Bytes(200, 0));
    unit.Send(101, Bytes(168, 0));
    unit.Send(102, ValveReply(0, 0, 0, 1));
    unit.Send(103, ValveReply(0, 0, 0, 0));
    Drain();
    EXPECT_EQ(calls, 0);
}

TEST_F(FrontEndTest, ShortRepliesAreDroppedAndLoggedOncePerKindLongOnesAreCut)
{
    Receiver r;
    fe.RequestStatus(&r);
    fe.RequestCalBlock(&r);
    fe.ValveAction1(0, &r);
    Drain();
    // One byte short of the record. The second short status that follows adds no log entry, so
    // four short replies of three kinds give three entries.
    unit.Send(100, Bytes(199, 1));
    unit.Send(100, Bytes(20, 1));
    unit.Send(101, Bytes(100, 1));
    unit.Send(102, Bytes(11, 0));
    Drain();
    EXPECT_TRUE(r.calls.empty());
    EXPECT_TRUE(fe.IsPending(&r)); // still waiting for a whole record
    const auto logged = LoggedTexts();
    ASSERT_EQ(logged.size(), 3u);
    // The text names message 100, the 199 bytes received and the 200 needed, so it is the first
    // short status that was logged and not the one of 20 bytes.
    EXPECT_EQ(logged[0], CStr(wformat(CStr(32289)) % 2 % 100 % 199 % 200).ToUtf8());

    // Longer than the record: the record is read, the rest is not.
    Bytes longStatus(5000, 0xEE);
    // Only the record itself is zero; the 0xEE behind it would show in the fields if reading went
    // on past byte 199.
    std::fill(longStatus.begin(), longStatus.begin() + 200, 0);
    longStatus[50] = 9; // count1
    Bytes longBlock(400, 0);
    // Byte 167 is the last of the block and 168 the first beyond it, so a 7 in the noted text
    // would mean reading one byte too far.
    longBlock[0] = 5, longBlock[167] = 6, longBlock[168] = 7;
    Bytes longValve = ValveReply(4, 5, 6, 0);
    longValve.resize(16, 0xFF);
    unit.Send(100, longStatus);
    unit.Send(101, longBlock);
    unit.Send(102, longValve);
    Drain(100);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"status", "block:5,6", "a1:4,5,6"}));
    EXPECT_EQ(r.last.unit.count1, 9);
    // The count is unchanged: replies that are too long are cut without a log entry.
    EXPECT_EQ(LoggedTexts().size(), 3u);
}

// ---- the demo unit -------------------------------------------------------------------

struct SimulatorTest : ::testing::Test {
    CCommPhysicalLocal phys;
    CCommDataLink link{&phys};
    CCommManualFE fe{&link};
    std::unique_ptr<CSimulateManual> sim;
    Receiver r;
    void SetUp() override
    {
        // The switches are cleared before the simulator is built, because they help decide which
        // transducers it reports.
        COptionKeyNotify::ResetAllForTesting();
        sim = std::make_unique<CSimulateManual>(&phys.GetFarLink(), false, false, false, false);
    }
    void TearDown() override { COptionKeyNotify::ResetAllForTesting(); }
    // Fetches the status over the link. Commands queued earlier reach the unit first, so a test
    // can send and then poll to see the effect. The loop is served in small portions, at most 20
    // times, so a missing reply fails the check instead of hanging the test; the record returned
    // is then the previous one. Notes in r.calls from before are lost.
    SStatusReply Poll()
    {
        r.calls.clear();
        fe.RequestStatus(&r);
        for (int i = 0; i < 20 && r.calls.empty(); ++i)
            Drain(5);
        EXPECT_EQ(r.calls.size(), 1u);
        return r.last;
    }
};

TEST_F(SimulatorTest, TheDemoStatusStartsAsTheUnitReportsIt)
{
    const SStatusReply s = Poll();
    EXPECT_EQ(s.unit.gasCode, 1);
    EXPECT_EQ(s.unit.active, 1);
    EXPECT_DOUBLE_EQ(s.unit.pressure2, 0.777);
    EXPECT_DOUBLE_EQ(s.unit.po, 760.0);
    EXPECT_FLOAT_EQ(s.manual.manifoldTemp, 298.75f);
    EXPECT_FLOAT_EQ(s.manual.furnaceTarget, 35.0f);
    EXPECT_EQ(s.manual.elevatorUp, 1);
    EXPECT_EQ(s.manual.optionFlag1, 1);
    EXPECT_EQ(s.manual.optionFlag2, 0);
    EXPECT_EQ(s.unit.calRevision, 0);
    EXPECT_EQ(s.manual.extraReadings, 1u);
    // The extra readings lie in the tail as raw bytes, here as floats at offsets 16 and 24.
    EXPECT_FLOAT_EQ(LeF32(s.manual.tail + 16), 273.15f);
    EXPECT_FLOAT_EQ(LeF32(s.manual.tail + 24), 298.15f);
    // Flags clear and switch 11 off: no micropore transducers, no 10 Torr.
    EXPECT_EQ(s.manual.has10Torr, 0);
    EXPECT_EQ(s.manual.has1Torr, 0);
    EXPECT_EQ(s.manual.has100mTorr, 0);
    EXPECT_EQ(s.manual.hasPo, 0);
}

TEST(SimulatorTransducers, TheDemoFlagsAndSwitchesDecideTheTransducers)
{
    struct Case {
        bool micropore, has10, has100m, switch11, switch21;
        uint8_t h10, h1, h100m;
    };
    // The 10 Torr transducer follows its own flag alone. Of the two lower ones at most one is
    // present, and only with the micropore flag: the 1 Torr one if switch 21 is on and the 0.1
    // Torr flag is off, otherwise the 0.1 Torr one. The fourth case has the 0.1 Torr flag but no
    // micropore flag and so shows neither. Switch 11 overrules all three.
    const Case cases[] = {
        {true, true, false, false, false, 1, 0, 1},  // switch 21 off: the 0.1 Torr one
        {true, true, false, false, true, 1, 1, 0},   // switch 21 on, no 0.1 flag: the 1 Torr one
        {true, false, true, false, true, 0, 0, 1},
        {false, true, true, false, false, 1, 0, 0},
        {true, true, true, true, false, 0, 0, 0},    // switch 11: none
    };
    for (const Case& c : cases) {
        // Options stay set until they are reset, so each case starts from none; without this the
        // switch of one case would carry over to the next.
        COptionKeyNotify::ResetAllForTesting();
        if (c.switch11)
            COptionKeyNotify::SetOption(11);
        if (c.switch21)
            COptionKeyNotify::SetOption(21);
        CSimulateManual sim(nullptr, true, c.micropore, c.has10, c.has100m);
        const SManualStatus& m = sim.GetReply().manual;
        EXPECT_EQ(m.has10Torr, c.h10);
        EXPECT_EQ(m.has1Torr, c.h1);
        EXPECT_EQ(m.has100mTorr, c.h100m);
        // Po does not depend on the switches: it is present even in the last case, where switch 11
        // removes the others.
        EXPECT_EQ(m.hasPo, 1);
    }
    COptionKeyNotify::ResetAllForTesting();
}

TEST_F(SimulatorTest, ValvesAndElevatorFollowTheCommands)
{
    fe.ValveAction1(3, nullptr);
    EXPECT_EQ(Poll().manual.valve[3], 1);
    fe.ValveAction2(3, nullptr); // the P action leaves the valve as it is
    EXPECT_EQ(Poll().manual.valve[3], 1);
    fe.CloseValve(3);
    EXPECT_EQ(Poll().manual.valve[3], 0);
    // No servo reply while the reply switch is off.
    Receiver servo;
    fe.ValveAction1(0, &servo);
    // The status reply is made after the valve command was handled, so by the time it is here a
    // servo reply would have been heard as well.
    Poll();
    EXPECT_TRUE(servo.calls.empty());
    // This byte is the reply switch. It is set directly in the simulator's record, not by a
    // message.
    sim->Reply().manual.reserved78[0] = 1;
    fe.ValveAction1(11, &servo);
    fe.ValveAction2(11, &servo);
    Poll();
    // The earlier request for valve 0 stays unanswered even now: turning the switch on does not
    // bring back a reply that was left out.
    EXPECT_EQ(servo.calls, (std::vector<std::string>{"a1:0,0,0", "a2:0,0,0"}));

    fe.ElevatorAction2();
    SManualStatus m = Poll().manual;
    // While the elevator moves it is neither up nor down; an end position is only reported after
    // the stop.
    EXPECT_EQ((std::vector<int>{m.elevatorUp, m.elevatorDown, m.elevatorRising, m.elevatorLowering}),
              (std::vector<int>{0, 0, 0, 1}));
    fe.ElevatorAction3(); // stopped while lowering: down
    m = Poll().manual;
    EXPECT_EQ(m.elevatorDown, 1);
    EXPECT_EQ(m.elevatorUp, 0);
    fe.ElevatorAction1();
    // Both commands are queued before the next poll, so the stop finds the elevator rising only
    // because the queue keeps their order.
    fe.ElevatorAction3(); // stopped while rising: up
    m = Poll().manual;
    EXPECT_EQ(m.elevatorUp, 1);
    EXPECT_EQ(m.elevatorRising, 0);

    fe.SetFurnace(100.0, 5.0);
    fe.SetTrigger(true);
    m = Poll().manual;
    EXPECT_FLOAT_EQ(m.furnaceTarget, 100.0f);
    EXPECT_FLOAT_EQ(m.furnaceRate, 5.0f);
    // The two simulated temperatures stand 0.2 on either side of the target, 99.8 and 100.2 for a
    // target of 100, without waiting for the ramp.
    EXPECT_FLOAT_EQ(m.temperature2, 99.8f);
    EXPECT_FLOAT_EQ(m.furnaceTemp, 100.2f);
    EXPECT_EQ(m.triggerState, 1);
}

TEST_F(SimulatorTest, CalibrationValuesRaiseTheRevisionTheFurnaceDoesNot)
{
    uint16_t revision = Poll().unit.calRevision;
    // Id 15 is left out because it is the furnace message, which must not raise the revision, as
    // shown further down.
    for (uint8_t id : {9, 10, 11, 12, 13, 14, 16, 17, 18, 19, 20}) {
        fe.SendCalValue(id, 2.5);
        const SStatusReply s = Poll();
        // Only growth is required, not a step of one; the new value becomes the mark for the next
        // id.
        EXPECT_GT(s.unit.calRevision, revision) << int(id);
        revision = s.unit.calRevision;
    }
    for (uint8_t id : {22, 23, 24}) {
        // These ids raise the revision even with an empty payload. They are applied directly, so
        // no poll is needed before reading the result.
        sim->Apply(id, nullptr, 0);
        EXPECT_GT(sim->GetReply().unit.calRevision, revision) << int(id);
        revision = sim->GetReply().unit.calRevision;
    }
    fe.SetFurnace(50.0, 2.0);
    EXPECT_EQ(Poll().unit.calRevision, revision);
    fe.SendCalValue(9, 25.0);
    // The value is sent in degrees Celsius and reported in kelvins: 25 becomes 298.15.
    EXPECT_FLOAT_EQ(Poll().manual.manifoldTemp, float(25.0 + double(273.15f)));
    // The block goes and comes back; storing it shows the counter.
    uint8_t block[168] = {};
    block[0] = 42, block[167] = 24;
    fe.SendCalBlock(block);
    // The poll before left its "status" entry here, which would spoil the comparison of the whole
    // list.
    r.calls.clear();
    fe.RequestCalBlock(&r);
    Drain();
    EXPECT_EQ(r.calls, (std::vector<std::string>{"block:42,24"}));
    EXPECT_EQ(sim->GetCalBlock()[0], 42);
}

TEST_F(SimulatorTest, TheOptionRecordSetsTheExtraReadings)
{
    // The record has 32 bytes: four single bytes, a 16-bit number at 4, and six 32-bit numbers
    // from 8 on.
    Bytes option(32, 0);
    PutLeU16(option.data() + 4, 1);
    option[0] = option[1] = option[2] = option[3] = 1;
    PutLeU32(option.data() + 8, 81), PutLeU32(option.data() + 12, 82);
    PutLeU32(option.data() + 16, 83), PutLeU32(option.data() + 20, 84);
    // These two are scaled on the way into the tail: 2000 is divided by 1000 and gives 2.0, 30 is
    // divided by 10 and gives 3.0. The four numbers before them are taken over as they are.
    PutLeU32(option.data() + 24, 2000), PutLeU32(option.data() + 28, 30);
    sim->Apply(CCommManualBase::MsgOptions, option.data(), 32);
    const uint8_t* t = sim->GetReply().manual.tail;
    EXPECT_EQ(LeU32(t + 0), 81u);
    EXPECT_EQ(LeU32(t + 4), 82u);
    EXPECT_EQ(LeU32(t + 8), 83u);
    EXPECT_EQ(LeU32(t + 12), 84u);
    EXPECT_FLOAT_EQ(LeF32(t + 16), 2.0f);
    EXPECT_FLOAT_EQ(LeF32(t + 20), 3.0f);
    // Too short a record changes nothing.
    PutLeU32(option.data() + 8, 99);
    // With one byte less than 32 the whole record is refused, so the 99 must not appear although
    // its own bytes are all there.
    sim->Apply(CCommManualBase::MsgOptions, option.data(), 31);
    EXPECT_EQ(LeU32(t + 0), 81u);
}

TEST_F(SimulatorTest, ValveIndexesPast27ChangeNothing)
{
    const SManualStatus before = sim->GetReply().manual;
    // 28 is the first index past the last valve, and 65535 the largest the field can carry.
    for (uint16_t v : {28, 29, 100, 65535}) {
        uint8_t p[4] = {};
        PutLeU16(p, v);
        sim->Apply(CCommManualBase::MsgValveAction1, p, 4);
        sim->Apply(CCommManualBase::MsgCloseValve, p, 2);
    }
    // Opcode 12: the lists end at 28; other values past 27 are skipped.
    Bytes lists(136, 0);
    // Read in order: 1 opens, 200 is skipped, 27 opens, 28 ends the list, and so 5 is never
    // reached and stays as it was.
    const uint16_t open[] = {1, 200, 27, 28, 5};
    for (size_t i = 0; i < std::size(open); ++i)
        PutLeU16(lists.data() + 2 * i, open[i]);
    // The second list starts at byte 64 and ends at once. Without the 28 its zero bytes would be
    // read as valve 0.
    PutLeU16(lists.data() + 64, 28);
    sim->ExecuteStep(nullptr, 12, 136, lists.data());
    // Both records are compared as bytes in full, so a write that landed outside the valves would
    // be noticed too.
    uint8_t a[SManualStatus::kSize], b[SManualStatus::kSize];
    SManualStatus expected = before;
    expected.valve[1] = expected.valve[27] = 1;
    expected.Write(a);
    sim->GetReply().manual.Write(b);
    EXPECT_EQ(Bytes(a, a + sizeof a), Bytes(b, b + sizeof b));
    // A list cut short by the payload reads no further.
    Bytes shortList = {4, 0, 6};
    // The three bytes hold valve 4 and only the first half of a second entry, which must be
    // ignored and not completed from beyond the payload.
    sim->ExecuteStep(nullptr, 12, 3, shortList.data());
    EXPECT_EQ(sim->GetReply().manual.valve[4], 1);
    EXPECT_EQ(sim->GetReply().manual.valve[6], 0);
}

TEST_F(SimulatorTest, ProgramStepsMoveTheUnitAndRecordRows)
{
    CScrCommTransportSim script(&phys.GetFarLink(), 3);
    uint32_t now = 0;
    // Time moves by one with each reading, so the waiting steps end by themselves and the time
    // they took can be read from now.
    sim->SetClock([&] { return now++; });
    // Recording has to be on before the steps run, since the rows are read back from this script's
    // recorded data.
    script.GetRecordedData().StartRecording();
    Bytes sets = {1, 0};
    sim->ExecuteStep(&script, 0, 2, sets.data());
    Bytes set = {0, 0, 3, 0};
    // Gives set 0 three values per row. With the leading column a row is then four floats, 16
    // bytes, which the offsets below rely on.
    sim->ExecuteStep(&script, 1, 4, set.data());
    // Opcode 2: ten rows for set 0; the count (5) is larger than the ids the
    // payload holds (3), and id 20 stays unset.
    Bytes rows(14, 0);
    // The count is at byte 6 and the ids follow from byte 8, so 14 bytes have room for three ids
    // whatever the count says.
    PutLeU16(rows.data() + 6, 5);
    PutLeU16(rows.data() + 8, 2), PutLeU16(rows.data() + 10, 20), PutLeU16(rows.data() + 12, 18);
    const uint32_t start = now;
    sim->ExecuteStep(&script, 2, 14, rows.data());
    // Ten rows of three ids at 5 ms each make at least 150 ms on the test's clock.
    EXPECT_GE(now - start, 10u * 3 * CSimulateManual::kTurnMs); // each id's turn lasts 5 ms
    uint32_t size = 0;
    auto block = script.GetRecordedData().CopyBlock(0, script.GetRecordedData().GetFirstBlock(0), size);
    ASSERT_EQ(LeU16(block.get() + 8), 10); // rows
    for (int row = 0; row < 10; ++row) {
        // Skips the 12-byte header, the rows before this one and the row's leading column.
        const uint8_t* values = block.get() + 12 + row * 16 + 4;
        // A simulated reading is the id plus a tenth per row: row 3 gives 2.3 for id 2 and 18.3
        // for id 18. The middle value belongs to the unset id 20 and is not checked.
        EXPECT_FLOAT_EQ(LeF32(values), float(row * 0.1 + 2)) << row;
        EXPECT_FLOAT_EQ(LeF32(values + 8), float(row * 0.1 + 18)) << row;
    }
    // Opcode 4: one row; ids 17 to 19 read in thousands.
    Bytes one(10, 0);
    // Here the count is at byte 2 and the ids start at 4. Id 5 reads as 5, while 17, 18 and 19
    // read as 0, 1000 and 2000.
    PutLeU16(one.data() + 2, 3);
    PutLeU16(one.data() + 4, 5), PutLeU16(one.data() + 6, 19), PutLeU16(one.data() + 8, 17);
    sim->ExecuteStep(&script, 4, 10, one.data());
    // The block has to be fetched again to contain the row just added.
    block = script.GetRecordedData().CopyBlock(0, script.GetRecordedData().GetFirstBlock(0), size);
    // The new row is the eleventh, after the ten of opcode 2, so it starts 160 bytes behind the
    // header.
    const uint8_t* last = block.get() + 12 + 10 * 16 + 4;
    EXPECT_FLOAT_EQ(LeF32(last), 5.0f);
    EXPECT_FLOAT_EQ(LeF32(last + 4), 2000.0f);
    EXPECT_FLOAT_EQ(LeF32(last + 8), 0.0f);

    // Elevator and furnace steps act as their messages.
    Bytes lower = {1, 0};
    sim->ExecuteStep(&script, 9, 2, lower.data());
    EXPECT_EQ(sim->GetReply().manual.elevatorLowering, 1);
    Bytes furnace(18, 0);
    // The program step carries target and rate as doubles, unlike the furnace message, which sends
    // them as two floats.
    PutLeF64(furnace.data(), 60.0), PutLeF64(furnace.data() + 8, 3.0);
    sim->ExecuteStep(&script, 10, 18, furnace.data());
    EXPECT_FLOAT_EQ(sim->GetReply().manual.furnaceTarget, 60.0f);
    EXPECT_FLOAT_EQ(sim->GetReply().manual.furnaceRate, 3.0f);

    // Degas steps go on to the accessory.
    CSimulateQuellon quellon(&phys.GetFarLink());
    // The accessory must be attached before the degas steps, which are carried out on its status
    // and not on the manual unit's.
    sim->SetQuellon(&quellon);
    Bytes heater(9, 0);
    // The port is in byte 0, the target temperature at 2 as a 16-bit number and a float at 4.
    heater[0] = 2;
    PutLeU16(heater.data() + 2, 150);
    PutLeF32(heater.data() + 4, 2.0f);
    sim->ExecuteStep(&script, 6, 9, heater.data());
    // Points into the accessory's live status, so the same pointer shows the heater going off
    // again at the end.
    const uint8_t* port2 = quellon.GetStatus() + CCommQuellonBase::PortOffset(2);
    EXPECT_EQ(port2[CCommQuellonBase::PortHeaterOn], 1);
    EXPECT_EQ(LeU16(port2 + CCommQuellonBase::PortTarget), 150);
    Bytes servo(24, 0);
    PutLeU16(servo.data(), 900);
    servo[2] = 1;
    sim->ExecuteStep(&script, 5, 24, servo.data());
    EXPECT_EQ(LeU16(quellon.GetStatus() + CCommQuellonBase::StServoPosition), 900);
    // The simulated pressure takes the servo position's value at once.
    EXPECT_EQ(LeU16(quellon.GetStatus() + CCommQuellonBase::StPressure), 900);
    EXPECT_EQ(quellon.GetStatus()[CCommQuellonBase::StServoEnabled], 1);
    Bytes valve = {6, 1};
    sim->ExecuteStep(&script, 8, 8, valve.data());
    EXPECT_EQ(quellon.GetStatus()[CCommQuellonBase::StValve6], 1);
    Bytes off = {2};
    // Only the port number is needed. The temperature drops to 25 immediately, without a cooling
    // curve.
    sim->ExecuteStep(&script, 7, 1, off.data());
    EXPECT_EQ(port2[CCommQuellonBase::PortHeaterOn], 0);
    EXPECT_EQ(LeU16(port2 + CCommQuellonBase::PortTemperature), 25);
}

TEST_F(SimulatorTest, TheOperationsSimulatorsSettersShowInTheStatus)
{
    sim->SetRunState(2);
    sim->SetRunDetail(40);
    sim->SetCounters(3, 7);
    sim->SetTime(125);
    sim->SetReadings(273.15, 10.0, 0, 0, 100.0);
    const SStatusReply s = Poll();
    EXPECT_EQ(s.unit.runState, 2);
    EXPECT_EQ(s.unit.runDetail, 40);
    EXPECT_EQ(s.unit.count1, 3);
    EXPECT_EQ(s.unit.count2, 7);
    EXPECT_EQ(s.unit.timeSeconds, 125);
    EXPECT_DOUBLE_EQ(s.unit.pressure, 273.15);
    EXPECT_DOUBLE_EQ(s.unit.pressure2, 10.0);
    // The quantity is what remains of 100 after the gas at 273.15 is taken off, times a fixed
    // factor: 273.15 * 20 / 273.15 is about 20, and 80 * 0.3594 is about 28.75. The divisor is the
    // float constant widened to double; the plain double would differ by more than the tolerance
    // of 1e-9.
    EXPECT_NEAR(s.unit.quantity, (100.0 - 273.15 * 20 / double(273.15f)) * 0.3594078867059005, 1e-9);
    EXPECT_EQ(sim->GetRunState(), 2);
    // Reply 104 on request: the front end takes it and calls nobody.
    sim->Apply(CCommManualBase::MsgReply104Request, Bytes(60).data(), 60);
    Drain();
}

} // namespace manual_channel_test
