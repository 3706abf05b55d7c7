// The manual source's fan-out: a new sink hears every code then the record,
// only changed codes go out (and code 52 only after a change), gas names
// reach every sink once, sinks may leave or join while they are told, the
// list grows past 20, and manual commands reach the front end and the
// command listeners only while the front end lives.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "instrument/link/CCommPhysicalLocal.h"
#include "instrument/channels/CCommManualFE.h"
#include "instrument/channels/CManualSrc.h"

namespace manual_fanout_test {

// "%g" keeps six significant digits and drops trailing zeros, so 840.0f gives "840" and -5 gives
// "-5". The expected texts in the tests depend on these short forms, and on a NaN printing as
// "nan".
std::string Num(double v)
{
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
}

// Records each call as a short text.
class RecordingSink : public CManualSnk {
public:
    std::vector<std::string> calls;
    // Keeps only valve[0] of the record, enough to tell which record arrived: "record:7" for
    // Sample(), "record:0" for a default one.
    void OnRecord(const SManualStatus* r) override { calls.push_back("record:" + std::to_string(r->valve[0])); }
    void OnValve(uint16_t i, uint8_t open) override { calls.push_back("v" + std::to_string(i) + "=" + std::to_string(open)); }
    void OnValveH9Enabled(uint8_t v) override { calls.push_back("h9:" + std::to_string(v)); }
    void OnManifoldTemp(float v) override { calls.push_back("mt:" + Num(v)); }
    void OnVacuum(float a, float b) override { calls.push_back("vac:" + Num(a) + "," + Num(b)); }
    void OnMasterPressure(float v) override { calls.push_back("mp:" + Num(v)); }
    void OnPoPressure(float v) override { calls.push_back("po:" + Num(v)); }
    void On10Torr(uint8_t h, uint8_t ok, float v) override { calls.push_back(Three("10T", h, ok, v)); }
    void On1Torr(uint8_t h, uint8_t ok, float v) override { calls.push_back(Three("1T", h, ok, v)); }
    void On100mTorr(uint8_t h, uint8_t ok, float v) override { calls.push_back(Three("100mT", h, ok, v)); }
    void OnElevator(uint8_t a, uint8_t b, uint8_t c, uint8_t d) override
    {
        // The four flags are joined without a separator, which stays readable because the tests
        // use single digits: 9, 8, 7, 6 gives "el:9876".
        calls.push_back("el:" + std::to_string(a) + std::to_string(b) + std::to_string(c) + std::to_string(d));
    }
    void OnTemperature2(float v) override { calls.push_back("t2:" + Num(v)); }
    void OnFurnace(float a, float b, float c) override { calls.push_back("fu:" + Num(a) + "," + Num(b) + "," + Num(c)); }
    void OnTrigger(bool on) override { calls.push_back(std::string("trig:") + (on ? "on" : "off")); }
    void OnGasNameA(uint16_t i, const CStr& n) override { calls.push_back("A" + std::to_string(i) + "=" + n.ToUtf8()); }
    void OnGasNameB(uint16_t i, const CStr& n) override { calls.push_back("B" + std::to_string(i) + "=" + n.ToUtf8()); }
    void OnRecordDone() override { calls.push_back("done"); }

private:
    static std::string Three(const char* n, int a, int b, float v)
    {
        return std::string(n) + ":" + std::to_string(a) + "," + std::to_string(b) + "," + Num(v);
    }
};

// The values within one call all differ, so swapped or misrouted arguments change the text: has 1,
// ok 2 and 400 must give "10T:1,2,400". valve[0] = 7 and triggerState = 2 are neither 0 nor 1, to
// show that a valve byte is passed on as it is while the trigger is reduced to on or off.
SManualStatus Sample()
{
    SManualStatus s;
    s.valve[0] = 7;
    s.valve[27] = 1;
    s.valveH9Enabled = 3;
    s.manifoldTemp = -5, s.vacuumLevel = 100, s.masterPressure = 200, s.poPressure = 300;
    s.has10Torr = 1, s.ok10Torr = 2, s.p10Torr = 400;
    s.has1Torr = 3, s.ok1Torr = 4, s.p1Torr = 500;
    s.has100mTorr = 5, s.ok100mTorr = 6, s.p100mTorr = 600;
    s.elevatorUp = 9, s.elevatorDown = 8, s.elevatorRising = 7, s.elevatorLowering = 6;
    s.triggerState = 2;
    s.temperature2 = 800, s.furnaceTemp = 840, s.furnaceTarget = 880, s.furnaceRate = 920;
    return s;
}

TEST(ManualFanOut, ANewSinkHearsCodes0To51ThenTheRecordDoneAndTheRecord)
{
    CManualSrc source(Sample(), {}, nullptr);
    // The names are set before anyone subscribes, so the sink can hear them only if the source
    // stores them and replays them on subscription.
    for (uint16_t i = 0; i < 6; ++i)
        source.SetGasNameA(i, CStr(std::u16string(u"A") + char16_t(u'0' + i)));
    source.SetGasNameB(3, CStr(u"NH3"));

    RecordingSink sink;
    sink.Subscribe(&source);
    ASSERT_TRUE(sink.IsSubscribed());
    // There are 53 codes, 0 to 52, but code 52 makes two calls, done and record: 28 valves + 12
    // readings + 6 A names + 6 B names + 2 = 54.
    ASSERT_EQ(sink.calls.size(), 54u);
    EXPECT_EQ(sink.calls[0], "v0=7");
    EXPECT_EQ(sink.calls[27], "v27=1");
    // Codes 28 to 39, the twelve between the valves and the gas names. Up to code 52 each code
    // makes one call, so the index in calls is also the code.
    const std::vector<std::string> middle(sink.calls.begin() + 28, sink.calls.begin() + 40);
    EXPECT_EQ(middle, (std::vector<std::string>{"h9:3", "mt:-5", "vac:100,200", "mp:200", "po:300", "10T:1,2,400",
                                                "1T:3,4,500", "100mT:5,6,600", "el:9876", "t2:800",
                                                "fu:840,880,920", "trig:on"}));
    EXPECT_EQ(sink.calls[40], "A0=A0");
    EXPECT_EQ(sink.calls[45], "A5=A5");
    // The B names start at code 46, after the six A names at 40 to 45, so B3 is 46 + 3 = 49.
    EXPECT_EQ(sink.calls[49], "B3=NH3");
    EXPECT_EQ(sink.calls[52], "done");
    EXPECT_EQ(sink.calls[53], "record:7");
    // A refresh sends the same again without a second subscription.
    sink.calls.clear();
    sink.Refresh();
    EXPECT_EQ(sink.calls.size(), 54u);
    EXPECT_EQ(source.GetSinkCount(), 1u);
}

TEST(ManualFanOut, OnlyChangedCodesGoOutAndAnIdenticalReplyTellsNothing)
{
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; each one edits a
        // fresh copy of Sample().
        void (*change)(SManualStatus&);
        std::vector<std::string> expected;
    };
    // Valves are compared as open or closed, so 7 to 9 is no change although the byte differs,
    // while 0 to 1 is. A reading sent with others goes out with its whole group: a new vacuumLevel
    // gives "vac:9,200". The 200 there is masterPressure, yet a change of masterPressure alone
    // sends "mp" and not "vac". An expected list that isn't empty ends with done and the record,
    // because code 52 follows a change.
    const Case cases[] = {
        {"identical", [](SManualStatus&) {}, {}},
        {"valve truth only", [](SManualStatus& s) { s.valve[0] = 9; }, {}},
        {"valve 5 opens", [](SManualStatus& s) { s.valve[5] = 1; }, {"v5=1", "done", "record:7"}},
        {"master pressure alone", [](SManualStatus& s) { s.masterPressure = 9; }, {"mp:9", "done", "record:7"}},
        {"vacuum level", [](SManualStatus& s) { s.vacuumLevel = 9; }, {"vac:9,200", "done", "record:7"}},
        {"ok flag of 1 Torr", [](SManualStatus& s) { s.ok1Torr = 0; }, {"1T:3,0,500", "done", "record:7"}},
        {"furnace rate", [](SManualStatus& s) { s.furnaceRate = 1; }, {"fu:840,880,1", "done", "record:7"}},
        {"not a number", [](SManualStatus& s) { s.temperature2 = NAN; }, {"t2:nan", "done", "record:7"}},
        {"not compared", [](SManualStatus& s) { s.hasPo = 1, s.optionFlag2 = 1, s.extraReadings = 4, s.tail[3] = 1; },
         {}},
    };
    for (const Case& c : cases) {
        // A new source for each case, so that one case's change doesn't become the stored state
        // the next is compared with.
        CManualSrc source(Sample(), {}, nullptr);
        RecordingSink sink;
        sink.Subscribe(&source);
        // Drops the 54 calls made by subscribing; what remains is the answer to the new status
        // alone.
        sink.calls.clear();
        SManualStatus next = Sample();
        c.change(next);
        source.OnManualStatus(next);
        EXPECT_EQ(sink.calls, c.expected) << c.name;
    }
    // A value that is not a number stays "changed" every time.
    CManualSrc source(Sample(), {}, nullptr);
    // NaN compares unequal to everything, itself included. The first status stores it in the
    // source, and the second, with the same content, must still count as a change.
    SManualStatus nan = Sample();
    nan.poPressure = NAN;
    source.OnManualStatus(nan);
    RecordingSink sink;
    sink.Subscribe(&source);
    sink.calls.clear();
    source.OnManualStatus(nan);
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"po:nan", "done", "record:7"}));
}

TEST(ManualFanOut, GasNamesReachEverySinkOnceAndOtherIndexesAreIgnored)
{
    CManualSrc source(SManualStatus(), {}, nullptr);
    RecordingSink a, b;
    a.Subscribe(&source);
    b.Subscribe(&source);
    a.calls.clear(), b.calls.clear();
    source.SetGasNameA(2, CStr(u"Kr"));
    source.SetGasNameB(5, CStr(u"He"));
    // Indexes 0 to 5 are valid in both name sets, so B5 is the last one that goes out; 6 and 100
    // below are past the end and must cause no call. The same holds for codes 53 and -1, on either
    // side of 0 to 52.
    EXPECT_EQ(a.calls, (std::vector<std::string>{"A2=Kr", "B5=He"}));
    EXPECT_EQ(b.calls, a.calls);
    a.calls.clear();
    source.SetGasNameA(6, CStr(u"X"));
    source.SetGasNameB(100, CStr(u"X"));
    source.NotifyItem(53);
    source.NotifyItem(-1);
    EXPECT_TRUE(a.calls.empty());
    // One code to every sink; a mask picks the codes one sink is sent.
    source.NotifyItem(39);
    EXPECT_EQ(a.calls, std::vector<std::string>{"trig:off"});
    EXPECT_EQ(b.calls.back(), "trig:off");
    a.calls.clear();
    // Indexed by code, with a nonzero entry meaning send. Codes 3 and 52 are chosen, and 52 again
    // makes two calls, so two entries give three texts.
    uint8_t mask[CManualSrc::kCodes] = {};
    mask[3] = mask[52] = 1;
    source.SendAllItems(&a, mask);
    EXPECT_EQ(a.calls, (std::vector<std::string>{"v3=0", "done", "record:0"}));
    EXPECT_EQ(source.GetGasNameA(2).ToUtf8(), "Kr");
}

// A sink that, once armed, makes another sink (or itself) leave on the
// first call it hears.
class LeavingSink : public RecordingSink {
public:
    CManualSnk* victim = nullptr;
    bool armed = false;
    // The call is recorded before anyone leaves, so the sink's own log still shows the call during
    // which it left.
    void OnGasNameA(uint16_t i, const CStr& n) override
    {
        RecordingSink::OnGasNameA(i, n);
        Fire();
    }
    void OnValve(uint16_t i, uint8_t open) override
    {
        RecordingSink::OnValve(i, open);
        Fire();
    }

private:
    // Disarms first, so one arming causes one departure. victim must be set before armed, since it
    // is used without a check. Unsubscribe runs inside the source's own call to this sink, which
    // is the situation under test.
    void Fire()
    {
        if (armed)
            armed = false, victim->Unsubscribe();
    }
};

TEST(ManualFanOut, ASinkLeavingItselfOrItsNeighbourDuringAWalkMakesNoOtherMissOrRepeat)
{
    CManualSrc source(SManualStatus(), {}, nullptr);
    RecordingSink first, last, neighbour;
    LeavingSink leaving;
    first.Subscribe(&source);
    leaving.Subscribe(&source);
    neighbour.Subscribe(&source);
    last.Subscribe(&source);
    // Removes the replay from subscribing, so each log holds just the walk that follows. The cast
    // is needed because a braced list in a range-for must have a single element type.
    for (RecordingSink* s : {&first, static_cast<RecordingSink*>(&leaving), &neighbour, &last})
        s->calls.clear();
    // Itself.
    leaving.victim = &leaving, leaving.armed = true;
    source.SetGasNameA(1, CStr(u"Ar"));
    EXPECT_EQ(first.calls, std::vector<std::string>{"A1=Ar"});
    EXPECT_EQ(leaving.calls, std::vector<std::string>{"A1=Ar"});
    // The sink at risk when its predecessor leaves: if a front-to-back walk by index removed entry
    // 1 and then stepped to entry 2, neighbour would have slid into 1 and been skipped.
    EXPECT_EQ(neighbour.calls, std::vector<std::string>{"A1=Ar"});
    EXPECT_EQ(last.calls, std::vector<std::string>{"A1=Ar"});
    // Four subscribed and one left.
    EXPECT_EQ(source.GetSinkCount(), 3u);
    // The neighbour before it: the next one is still told exactly once.
    leaving.Subscribe(&source); // now last in the list
    leaving.victim = &neighbour, leaving.armed = true;
    last.calls.clear(), first.calls.clear();
    // The list is now first, neighbour, last, leaving. Taking out neighbour moves the entries
    // behind it, and first and last must still have heard the name exactly once.
    source.SetGasNameA(2, CStr(u"Ne"));
    EXPECT_EQ(first.calls, std::vector<std::string>{"A2=Ne"});
    EXPECT_EQ(last.calls, std::vector<std::string>{"A2=Ne"});
    EXPECT_EQ(source.GetSinkCount(), 3u);

    // A sink leaving during its own refresh ends the refresh at once.
    leaving.calls.clear();
    leaving.victim = &leaving, leaving.armed = true;
    leaving.Refresh();
    // OnValve for code 0 fires the departure, so the other 53 calls of a full refresh must not
    // follow.
    EXPECT_EQ(leaving.calls, std::vector<std::string>{"v0=0"});
    EXPECT_EQ(source.GetSinkCount(), 2u);
}

TEST(ManualFanOut, TheListGrowsPastTwentySinksAndEachLeavesOnDestruction)
{
    CManualSrc source(SManualStatus(), {}, nullptr);
    {
        // Sized up front so that the sinks don't move in memory once they are subscribed by
        // address. The inner block destroys them while the source still lives, which is what the
        // zero count afterwards checks.
        std::vector<RecordingSink> many(25);
        for (RecordingSink& s : many)
            s.Subscribe(&source);
        EXPECT_EQ(source.GetSinkCount(), 25u);
        EXPECT_EQ(many[20].calls.size(), 54u); // the 21st was brought up to date
        source.SetGasNameA(0, CStr(u"O2"));
        EXPECT_EQ(many[24].calls.back(), "A0=O2");
    }
    EXPECT_EQ(source.GetSinkCount(), 0u);
    // A sink never subscribed does nothing when it goes; one outliving its
    // source does not touch it.
    { RecordingSink idle; }
    // The empty weak_ptr is spelled out because make_unique cannot forward a bare {}.
    auto gone = std::make_unique<CManualSrc>(SManualStatus(), std::weak_ptr<CCommManualFE>(), nullptr);
    RecordingSink survivor;
    survivor.Subscribe(gone.get());
    // The source goes first here, so it has to detach the sinks it still holds. Otherwise
    // survivor's destructor would try to leave a source that no longer exists.
    gone.reset();
    EXPECT_FALSE(survivor.IsSubscribed());
}

struct CommandLog : CManualNotify {
    std::vector<std::string> texts;
    void OnManualCommand(const CStr& text) override { texts.push_back(text.ToUtf8()); }
};

TEST(ManualFanOut, CommandsAreLoggedToEveryListenerOnlyWhileTheFrontEndLives)
{
    // Declared in order of dependence: link takes the address of phys, and the front end that of
    // link. Locals are destroyed in reverse, so none outlives what it was given.
    CCommPhysicalLocal phys;
    CCommDataLink link{&phys};
    auto fe = std::make_shared<CCommManualFE>(&link);
    CManualSrc source(SManualStatus(), fe, nullptr);
    CommandLog first, second;
    first.Register(&source);
    second.Register(&source);
    source.CloseValve(3);
    source.ValveAction1(0, nullptr);
    // The log text carries six significant digits, so 1/3 appears as "0.333333" and 35.0 as "35".
    source.SetFurnace(35.0, 1.0 / 3.0);
    source.ElevatorAction1(), source.ElevatorAction2(), source.ElevatorAction3();
    source.SetTrigger(true), source.SetTrigger(false);
    const std::vector<std::string> expected = {
        CStr(wformat(CStr(32435)) % CStr(32743)).ToUtf8(),
        CStr(wformat(CStr(32434)) % CStr(32740)).ToUtf8(),
        CStr(wformat(CStr(32440)) % CStr(u"35") % CStr(u"0.333333")).ToUtf8(),
        CStr(32437).ToUtf8(),
        CStr(32438).ToUtf8(),
        CStr(32439).ToUtf8(),
        CStr(32444).ToUtf8(),
        CStr(32445).ToUtf8(),
    };
    EXPECT_EQ(first.texts, expected);
    EXPECT_EQ(second.texts, expected);
    // Each of the eight commands takes one slot, and nothing in this test drains the queue, so 56
    // of 64 remain.
    EXPECT_EQ(fe->GetFreeQueueSlots(), 64 - 8);
    // A listener that goes is no longer told; the front end gone: nothing
    // is sent or logged.
    second.Unregister();
    first.texts.clear();
    // The source was handed a weak reference, so dropping this shared_ptr ends the front end
    // although the source lives on. The commands below then have nowhere to go and must not be
    // logged as if they had been sent.
    fe.reset();
    source.CloseValve(3);
    source.ValveAction2(1, nullptr);
    source.ElevatorAction1();
    EXPECT_TRUE(first.texts.empty());
    // Losing the front end doesn't remove listeners: first is still registered and only second has
    // left.
    EXPECT_EQ(source.GetNotifyCount(), 1u);
    // A valve past 27 has an empty name.
    EXPECT_TRUE(source.GetValveName(28).IsEmpty());
}

// A listener that refuses a command (a run asks its operator) keeps it from
// going: nothing is queued and no listener is told; one that lets it go is
// asked with the command's log text. A valve action the operator confirmed
// after the unit's own question is not asked about again.
TEST(ManualFanOut, ACommandAListenerRefusesIsNeitherSentNorToldAndAConfirmedOneIsNotAskedAgain)
{
    // Also a CommandLog, so it is told of commands like any listener, but the test compares only
    // what it was asked.
    struct Guard : CommandLog {
        bool permit = false;
        std::vector<std::string> asked;
        bool PermitsManualCommand(const CStr& text) override
        {
            asked.push_back(text.ToUtf8());
            return permit;
        }
    };
    CCommPhysicalLocal phys;
    CCommDataLink link{&phys};
    auto fe = std::make_shared<CCommManualFE>(&link);
    CManualSrc source(SManualStatus(), fe, nullptr);
    CommandLog told;
    Guard guard;
    // Registered ahead of the guard on purpose: for told to stay empty after a refusal, the source
    // must have asked the listeners before telling the first of them.
    told.Register(&source);
    guard.Register(&source);
    const std::function<void()> commands[] = {
        [&] { source.CloseValve(3); },
        [&] { source.ValveAction1(4, nullptr); },
        [&] { source.ValveAction2(5, nullptr); },
        [&] { source.SetFurnace(35.0, 2.0); },
        [&] { source.ElevatorAction1(); },
        [&] { source.ElevatorAction2(); },
        [&] { source.ElevatorAction3(); },
    };
    for (const bool permit : {false, true}) {
        SCOPED_TRACE(permit ? "let go" : "refused");
        guard.permit = permit;
        for (const auto& command : commands) {
            told.texts.clear();
            guard.asked.clear();
            // Read again before each command, because permitted ones stay queued and use up slots
            // as the loop goes on.
            const int free = fe->GetFreeQueueSlots();
            command();
            // One question per command, whatever the answer; asserted first because the text
            // comparison below uses asked as the expected list.
            ASSERT_EQ(guard.asked.size(), 1u);
            EXPECT_EQ(fe->GetFreeQueueSlots(), permit ? free - 1 : free);
            EXPECT_EQ(told.texts, permit ? guard.asked : std::vector<std::string>{});
        }
    }
    // With the guard refusing, the two slots can be used only if the third argument, true, skips
    // the question altogether.
    guard.permit = false;
    guard.asked.clear();
    const int free = fe->GetFreeQueueSlots();
    source.ValveAction1(0, nullptr, true);
    source.ValveAction2(1, nullptr, true);
    EXPECT_TRUE(guard.asked.empty());
    EXPECT_EQ(fe->GetFreeQueueSlots(), free - 2);
}

// Counts the gas-name calls it hears; leaves the source during a call while
// it has departures pending.
class CountingSink : public CManualSnk {
public:
    int told = 0;
    // Lowered before Unsubscribe, so each pending departure is used once. A sink that isn't told
    // keeps its count.
    int pendingLeaves = 0;
    void OnGasNameA(uint16_t, const CStr&) override
    {
        ++told;
        if (pendingLeaves > 0) {
            --pendingLeaves;
            Unsubscribe();
        }
    }
};

TEST(ManualFanOut, RandomSubscriptionsAndDeparturesDuringWalksMatchAModel)
{
    // A fixed seed makes each run repeat the same operations, so the op number in a failure
    // message can be reproduced.
    std::mt19937 random(20250307);
    CManualSrc source(SManualStatus(), {}, nullptr);
    std::vector<CountingSink> sinks(30);
    std::vector<int> model; // the sinks in list order
    // Does nothing for a sink that isn't in the model, matching an Unsubscribe by a sink that was
    // never in the list.
    const auto remove = [&](int sink) {
        auto it = std::find(model.begin(), model.end(), sink);
        if (it != model.end())
            model.erase(it);
    };
    for (int op = 0; op < 40000; ++op) {
        const int sink = int(random() % sinks.size());
        switch (random() % 4) {
        case 0:
            // Asked before Subscribe, which would change the answer. A sink already subscribed may
            // subscribe again, and the model then gains no second entry.
            if (!sinks[size_t(sink)].IsSubscribed())
                model.push_back(sink);
            sinks[size_t(sink)].Subscribe(&source);
            break;
        case 1:
            sinks[size_t(sink)].Unsubscribe();
            remove(sink);
            break;
        default: {
            // Some sinks leave while they are told: each sink present at the
            // start is told exactly once.
            for (CountingSink& s : sinks)
                s.told = 0, s.pendingLeaves = int(random() % 2);
            // Any valid index will do, since the sinks count calls without looking at the name.
            source.SetGasNameA(uint16_t(random() % 6), CStr(u"N2"));
            for (size_t i = 0; i < sinks.size(); ++i) {
                const bool present = std::find(model.begin(), model.end(), int(i)) != model.end();
                ASSERT_EQ(sinks[i].told, present ? 1 : 0) << "op " << op << " sink " << i;
                // A present sink that was due to leave has used its count and is no longer
                // subscribed, so the model drops it now. Erasing it after its own check leaves the
                // presence of the sinks still to be checked unchanged.
                if (present && sinks[i].pendingLeaves == 0 && !sinks[i].IsSubscribed())
                    remove(int(i));
                // Absent sinks weren't told and may still hold a 1. Left there, it would make them
                // unsubscribe during the gas-name replay of their next Subscribe, which the model
                // counts as a plain join.
                sinks[i].pendingLeaves = 0;
            }
            break;
        }
        }
        // Checked after every operation, so a lost or doubled entry fails at the step that caused
        // it. Only the number of sinks is compared here, not their order.
        ASSERT_EQ(source.GetSinkCount(), model.size()) << "op " << op;
    }
}

} // namespace manual_fanout_test
