// The degas accessory's channel, both ends over the in-process link: the
// first record and later changes reach the listeners item by item, late
// listeners are replayed, listeners may leave while they are told, the
// identify tries end in one note, short and long records; and the demo
// accessory's answers and its degas simulation.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "instrument/CInstConfig7310.h"
#include "operation/CCommQuellon.h"
#include "instrument/demo/CSimulateQuellon.h"
#include "instrument/channels/RecordBytes.h"
#include "operation/tests/ChannelTestSupport.h"

namespace quellon_channel_test {

using namespace channeltest;
using namespace NRecordBytes;
using Q = CCommQuellonBase;

// Records each call as a short text.
class Listener : public CCommQuellonNotify {
public:
    using CCommQuellonNotify::CCommQuellonNotify;
    std::vector<std::string> calls;
    // Runs inside the endpoint's call, after the call has been recorded, so a test can detach a
    // listener at a chosen moment of a dispatch or replay and still find that last call in the
    // list. Left empty, it is skipped.
    std::function<void(const std::string&)> inside;
    void OnConnected(uint8_t ready, uint8_t ports) override { Hear("0:" + S(ready) + "," + S(ports)); }
    void OnValve(uint8_t v, bool open) override { Hear("valve" + S(v) + "=" + S(open)); }
    void OnServo(uint16_t p, bool on) override { Hear("servo:" + S(p) + "," + S(on)); }
    void OnPressure(uint16_t p) override { Hear("pressure:" + S(p)); }
    void OnVacuum(uint16_t g, uint16_t p) override { Hear("vacuum:" + S(g) + "," + S(p)); }
    void OnPortTemperature(uint8_t port, uint16_t t) override { Hear("temp" + S(port) + ":" + S(t)); }
    // The ramp rate is written in whole tenths, cut toward zero, so the expected texts need no
    // float formatting: 1.0 becomes "10" and 1.5 becomes "15".
    void OnPortHeater(uint8_t port, bool on, float ramp, uint16_t target) override
    {
        Hear("heater" + S(port) + ":" + S(on) + "," + S(int(ramp * 10)) + "," + S(target));
    }
    void OnPortState(uint8_t port, int8_t code, const CStr& text) override
    {
        Hear("state" + S(port) + ":" + S(code) + "," + text.ToUtf8());
    }
    void OnPortEvent(uint8_t port, int8_t code, uint32_t seconds, const CStr& text) override
    {
        Hear("event" + S(port) + ":" + S(code) + "," + S(seconds) + "," + text.ToUtf8());
    }
    void OnManualControl(uint8_t on) override { Hear("manual:" + S(on)); }
    void OnVersions(const char* boot, const char* app) override { Hear(std::string("versions:") + boot + "|" + app); }
    void OnPortSample(uint8_t port, const CStr& text) override { Hear("sample" + S(port) + ":" + text.ToUtf8()); }

private:
    // std::to_string takes the small integer types as int, so a uint8_t or int8_t gives its number
    // and not a character, and a bool gives 0 or 1.
    template <class T>
    static std::string S(T v) { return std::to_string(v); }
    void Hear(std::string s)
    {
        calls.push_back(s);
        if (inside)
            inside(s);
    }
};

// The accessory's status record as the demo accessory starts it.
Bytes DemoRecord()
{
    // Without a link the demo accessory still holds its status record, which is copied here
    // because the simulator ends with this function.
    CSimulateQuellon sim(nullptr);
    return Bytes(sim.GetStatus(), sim.GetStatus() + sim.GetStatusLength());
}

// One endpoint under test and a bare peer at the far end of the link that only records and sends
// bytes. The members are destroyed in reverse order, so the endpoint goes before the link and the
// physical channel it was built on.
struct QuellonTest : ::testing::Test {
    CCommPhysicalLocal phys;
    CCommDataLink link{&phys};
    RawPeer accessory{&phys.GetFarLink(), Q::kChannel};
    std::shared_ptr<CInstConfig7310> config = std::make_shared<CInstConfig7310>(1, 1);
    std::unique_ptr<CCommQuellon> endpoint;
    void SetUp() override
    {
        CLogger::Get().Reset();
        // The endpoint is made only after the logger is reset, and the drain that follows carries
        // its first identify to the peer. Each test therefore starts with one message in
        // accessory.got and an armed timer.
        endpoint = std::make_unique<CCommQuellon>(&link, config);
        Drain();
    }
    void TearDown() override { CLogger::Get().Reset(); }
    // Sends one message as the accessory and drains the link, so the endpoint has handled it and
    // told its listeners by the time this returns.
    void Deliver(uint8_t id, const Bytes& body)
    {
        accessory.Send(id, body);
        Drain();
    }
};

TEST_F(QuellonTest, TheFirstRecordTellsTheNonZeroItemsThenItemZeroReady)
{
    EXPECT_EQ(accessory.Ids(), std::vector<uint8_t>{Q::MsgIdentify});
    EXPECT_EQ(endpoint->GetPollTimer().GetDuration(), CCommQuellon::kIdentifyMs);
    Listener early(endpoint.get());
    early.Attach();
    EXPECT_TRUE(early.calls.empty()); // no reply yet: nothing replayed
    Bytes record = DemoRecord();
    record[Q::StValve5] = 1;
    Deliver(Q::ReplyStatus, record);
    // Items that are zero in the first record, such as the other valves, the port states and the
    // events, are left out. Item 0 comes last, so a listener that hears the accessory is ready has
    // already been told the values.
    EXPECT_EQ(early.calls, (std::vector<std::string>{"valve5=1", "servo:760,0", "pressure:760", "vacuum:1000,760",
                                                     "temp1:25", "temp2:25", "heater1:0,10,25", "heater2:0,10,25",
                                                     "0:1,2"}));
    EXPECT_TRUE(endpoint->IsReady());
    EXPECT_TRUE(endpoint->GetPollTimer().IsRunning());
    EXPECT_EQ(endpoint->GetPollTimer().GetDuration(), CCommQuellon::kPollMs);
    // The same record again: nothing.
    early.calls.clear();
    Deliver(Q::ReplyStatus, record);
    EXPECT_TRUE(early.calls.empty());
    // Only port 2's heater flag: item 12 with port 2's heater values.
    record[Q::PortOffset(2) + Q::PortHeaterOn] = 1;
    Deliver(Q::ReplyStatus, record);
    EXPECT_EQ(early.calls, std::vector<std::string>{"heater2:1,10,25"});
    // The poll: 500 ms after each record, one status request.
    accessory.got.clear();
    // The test expires the timer by hand instead of waiting, which keeps it independent of real
    // time.
    endpoint->GetPollTimer().Expire();
    Drain();
    EXPECT_EQ(accessory.Ids(), std::vector<uint8_t>{Q::MsgRequestStatus});
    EXPECT_FALSE(endpoint->GetPollTimer().IsRunning()); // armed again only by the next record
}

TEST_F(QuellonTest, ALateListenerIsReplayedItemsZeroToTwentyInOrder)
{
    Deliver(Q::ReplyStatus, DemoRecord());
    // The versions record is two text fields of 64 bytes, the boot version at 0 and the
    // application version at 64. The zero fill ends both texts.
    Bytes versions(128, 0);
    std::strcpy(reinterpret_cast<char*>(versions.data()), "Boot 1");
    std::strcpy(reinterpret_cast<char*>(versions.data() + 64), "App 2");
    Deliver(Q::ReplyVersions, versions);
    // These two values come from the program and not from the accessory. They are set before
    // anyone listens, so hearing them later proves that they are kept and replayed.
    endpoint->SetPortSample(2, CStr(u"b.smp"));
    endpoint->SetManualControl(1);
    Listener late(endpoint.get());
    late.Attach();
    // Unlike the first record, a replay also gives the items that are zero, and item 0 comes
    // first. The 21 calls are item 0, valves 1 to 5 in the list, servo 6, pressure 7, vacuum 8,
    // temperatures 9 and 10, heaters 11 and 12, states 13 and 14, events 15 and 16, manual control
    // 17, versions 18 and samples 19 and 20.
    EXPECT_EQ(late.calls, (std::vector<std::string>{
                              "0:1,2", "valve1=0", "valve2=0", "valve5=0", "valve6=0", "valve7=0", "servo:760,0",
                              "pressure:760", "vacuum:1000,760", "temp1:25", "temp2:25", "heater1:0,10,25",
                              "heater2:0,10,25", "state1:0,", "state2:0,", "event1:0,0,", "event2:0,0,", "manual:1",
                              "versions:Boot 1|App 2", "sample1:", "sample2:b.smp"}));
    // A listener that detaches itself during its replay ends it there.
    Listener quitter(endpoint.get());
    // rfind with position 0 tests for a prefix, so the listener leaves on "valve2=0", its third
    // call, and the other 18 items must not reach it.
    quitter.inside = [&](const std::string& s) {
        if (s.rfind("valve2", 0) == 0)
            quitter.Detach();
    };
    quitter.Attach();
    EXPECT_EQ(quitter.calls, (std::vector<std::string>{"0:1,2", "valve1=0", "valve2=0"}));
    EXPECT_EQ(endpoint->GetListenerCount(), 1u);
}

TEST_F(QuellonTest, AListenerDetachingItselfOrANeighbourMakesNoOtherMissOrRepeat)
{
    Deliver(Q::ReplyStatus, DemoRecord());
    Listener a(endpoint.get()), b(endpoint.get()), c(endpoint.get()), d(endpoint.get());
    // Attaching replays the known record to each listener, so the calls are cleared to leave only
    // what the next change brings. The order of attaching is the order of telling, which the cases
    // below depend on.
    for (Listener* l : {&a, &b, &c, &d})
        l->Attach(), l->calls.clear();
    // The second of four listeners leaves during its own call. If the list simply closed up under
    // the running dispatch, c would move into b's place and be passed over, which is why c and d
    // are checked as well.
    b.inside = [&](const std::string& s) {
        if (s == "valve6=1")
            b.Detach(); // itself
    };
    Bytes record = DemoRecord();
    record[Q::StValve6] = 1;
    Deliver(Q::ReplyStatus, record);
    EXPECT_EQ(a.calls, std::vector<std::string>{"valve6=1"});
    EXPECT_EQ(b.calls, std::vector<std::string>{"valve6=1"});
    EXPECT_EQ(c.calls, std::vector<std::string>{"valve6=1"});
    EXPECT_EQ(d.calls, std::vector<std::string>{"valve6=1"});
    b.inside = nullptr;
    b.Attach(endpoint.get()); // detaching forgot the endpoint; replayed, now last: a, c, d, b
    c.inside = [&](const std::string& s) {
        if (s == "valve7=1")
            d.Detach(); // the neighbour after it
    };
    a.calls.clear(), b.calls.clear(), c.calls.clear(), d.calls.clear();
    // Valve 6 is still 1 in this record, as in the one before, so valve 7 is the only change and
    // each listener still attached hears exactly one call.
    record[Q::StValve7] = 1;
    Deliver(Q::ReplyStatus, record);
    EXPECT_EQ(a.calls, std::vector<std::string>{"valve7=1"});
    EXPECT_EQ(c.calls, std::vector<std::string>{"valve7=1"});
    EXPECT_TRUE(d.calls.empty()); // left before its turn
    EXPECT_EQ(b.calls, std::vector<std::string>{"valve7=1"});
    EXPECT_EQ(endpoint->GetListenerCount(), 3u);
}

TEST(QuellonListeners, RandomAttachesAndDetachesDuringDispatchesMatchAModel)
{
    // A fixed seed makes the run repeatable, so the operation number in a failure message leads to
    // the same state again.
    std::mt19937 random(1411);
    CCommQuellon endpoint(nullptr, nullptr);
    struct Counted : CCommQuellonNotify {
        int told = 0;
        bool leave = false;
        CCommQuellon* home = nullptr;
        // The leave mark is cleared before detaching. After a dispatch, a cleared mark together
        // with a detached listener therefore means that it left during its own call.
        void OnManualControl(uint8_t) override
        {
            ++told;
            if (leave)
                leave = false, Detach();
        }
    };
    // The vector gets its full size at once and never grows, so the listeners keep their addresses
    // while the endpoint knows them. It is declared after the endpoint and so is destroyed before
    // it.
    std::vector<Counted> listeners(16);
    std::vector<bool> model(listeners.size(), false);
    for (auto& l : listeners)
        l.home = &endpoint;
    for (int op = 0; op < 30000; ++op) {
        const size_t i = random() % listeners.size();
        switch (random() % 3) {
        case 0:
            if (!model[i]) {
                listeners[i].Attach(&endpoint);
                model[i] = true;
            }
            break;
        case 1:
            // This also hits listeners that are not attached, where detaching must change nothing;
            // the count at the end of each round would show it.
            listeners[i].Detach();
            model[i] = false;
            break;
        default:
            // The leave mark is drawn for detached listeners too. They are not told, so theirs
            // stays set and is cleared after the check, before it could affect a later dispatch.
            for (size_t k = 0; k < listeners.size(); ++k)
                listeners[k].told = 0, listeners[k].leave = random() % 3 == 0;
            endpoint.SetManualControl(uint8_t(op));
            for (size_t k = 0; k < listeners.size(); ++k) {
                // A listener attached when the dispatch began is told exactly once, even if it or
                // others leave meanwhile, and a detached one is not told at all. The model is
                // updated only after this check, because it must still show who was attached at
                // the start.
                ASSERT_EQ(listeners[k].told, model[k] ? 1 : 0) << "op " << op << " listener " << k;
                if (model[k] && listeners[k].leave == false && !listeners[k].IsAttached())
                    model[k] = false;
                listeners[k].leave = false;
            }
        }
        size_t attached = 0;
        for (bool m : model)
            attached += m;
        ASSERT_EQ(endpoint.GetListenerCount(), attached) << "op " << op;
    }
}

TEST_F(QuellonTest, NoStatusAvailableTellsNotReadyAndLaterRecordsNeverItemZero)
{
    Listener l(endpoint.get());
    l.Attach();
    Deliver(Q::ReplyUnavailable, {});
    EXPECT_EQ(l.calls, std::vector<std::string>{"0:0,0"});
    l.calls.clear();
    // 96 bytes is the shortest status record that is accepted. Only the low byte of the gauge
    // reading is set, so one item differs from zero, and item 0 is not told although this is the
    // first record.
    Bytes record(96, 0);
    record[Q::StVacuum] = 5;
    Deliver(Q::ReplyStatus, record);
    EXPECT_EQ(l.calls, std::vector<std::string>{"vacuum:5,0"});
    EXPECT_FALSE(endpoint->IsReady());
}

TEST_F(QuellonTest, TheTwelfthSilentExpiryShowsTheNoteOnceAndSendsNothing)
{
    // The identify sent at the start is followed by one repeat for each of these 11 expiries,
    // which makes 12 messages. Each expiry must arm the timer again, which the next pass checks
    // before it expires it.
    for (int expiry = 1; expiry <= 11; ++expiry) {
        ASSERT_TRUE(endpoint->GetPollTimer().IsRunning());
        endpoint->GetPollTimer().Expire();
        EXPECT_EQ(endpoint->GetIdentifyTries(), uint32_t(expiry));
    }
    Drain();
    EXPECT_EQ(accessory.got.size(), 12u); // the first identify and 11 repeats
    EXPECT_TRUE(LoggedTexts().empty());
    endpoint->GetPollTimer().Expire();
    Drain();
    EXPECT_EQ(accessory.got.size(), 12u);
    EXPECT_TRUE(endpoint->HasGivenUp());
    EXPECT_FALSE(endpoint->GetPollTimer().IsRunning());
    EXPECT_EQ(LoggedTexts(), std::vector<std::string>{CStr(32269).ToUtf8()});
}

TEST_F(QuellonTest, RecordsShortLongAndOfTwoPorts)
{
    Listener l(endpoint.get());
    l.Attach();
    // Too short: the header and two ports are needed; logged once.
    Deliver(Q::ReplyStatus, Bytes(95, 1));
    // The second short status record adds no text to the log, while the short versions record, one
    // byte below its 128, adds its own. That gives two texts for three refused messages.
    Deliver(Q::ReplyStatus, Bytes(10, 1));
    Deliver(Q::ReplyVersions, Bytes(127, 'x'));
    EXPECT_TRUE(l.calls.empty());
    EXPECT_EQ(LoggedTexts().size(), 2u);
    // A full record of four ports, then one of two: the room of ports 3 and
    // 4 stays as it was; a longer one is cut at 176 bytes.
    Bytes full(176, 0);
    // Four ports take 176 bytes and two take 96, so a port takes 40 bytes and port 3 starts at 96.
    // Byte 100 is thus in port 3's room, which a record of two ports does not reach.
    full[100] = 0xAB;
    Deliver(Q::ReplyStatus, full);
    Bytes two(96, 0);
    two[Q::StPressure] = 9;
    Deliver(Q::ReplyStatus, two);
    EXPECT_EQ(endpoint->GetStatus()[100], 0xAB);
    EXPECT_EQ(LeU16(endpoint->GetStatus() + Q::StPressure), 9);
    Bytes longer(3000, 0x11);
    Deliver(Q::ReplyStatus, longer);
    EXPECT_EQ(endpoint->GetStatus()[175], 0x11);
    // Versions without their zero byte end within their 64 bytes; a longer
    // record is cut.
    Bytes versions(300, 'v');
    // The status records above have told their items, so the list is emptied to leave the versions
    // call alone. Each 64-byte field is full of 'v' and its last byte serves as the end of the
    // text, which leaves 63 characters.
    l.calls.clear();
    Deliver(Q::ReplyVersions, versions);
    ASSERT_EQ(l.calls.size(), 1u);
    EXPECT_EQ(l.calls[0], "versions:" + std::string(63, 'v') + "|" + std::string(63, 'v'));
}

TEST_F(QuellonTest, SendersWriteTheAccessorysMessages)
{
    accessory.got.clear();
    // The first and the last byte are set so that the comparison shows the record going out whole,
    // all 72 bytes.
    uint8_t degas[72] = {2};
    degas[71] = 5;
    endpoint->SetValve(6, true);
    endpoint->SetHeater(2, 300, 2.5f);
    endpoint->HeaterOff(1);
    endpoint->SetServoPosition(513);
    endpoint->SetServoEnabled(true);
    endpoint->SetPressureCalibration(760);
    endpoint->SetVacuumGaugeCalibration(2);
    endpoint->StartPressureZero();
    endpoint->StartServoCalibration();
    endpoint->AbortPort(1);
    endpoint->AcknowledgeEnd(2);
    endpoint->SkipStep(1);
    endpoint->AcknowledgeEvent(2);
    endpoint->StartDegas(degas);
    endpoint->CheckPort(1);
    Drain();
    // Numbers go out low byte first. 300 is 0x012C and becomes 2C 01 at offset 2, and 2.5f is
    // 0x40200000 and becomes 00 00 20 40 at offset 4. In the same way, servo position 513 becomes
    // 1, 2 and pressure 760 becomes F8, 2 in the list below.
    Bytes heater = {2, 0, 0x2C, 1, 0, 0, 0x20, 0x40};
    const std::vector<std::pair<uint8_t, Bytes>> expected = {
        {0, {6, 1, 0, 0, 0, 0, 0, 0}}, {1, heater},           {2, {1}},  {3, {1, 2}}, {4, {1}},
        {5, {0xF8, 2}},                {6, {2, 0}},           {7, {}},   {8, {}},     {11, {1}},
        {12, {2}},                     {13, {1}},             {14, {2}}, {15, Bytes(degas, degas + 72)},
        {16, {1}},
    };
    // The whole list is compared, so a message too many, a missing one or a changed order fails as
    // well as a wrong byte.
    EXPECT_EQ(accessory.got, expected);
}

TEST_F(QuellonTest, PortTextsComeFromTheItemCodesOfTheConfiguration)
{
    // A state's text has the item code 1000 plus the state and an event's text 1100 plus the
    // event, so state 3 is looked up as 1003 and event 2 as 1102.
    static const SItemRange ranges[] = {{1000, 1020, 32740}, {1100, 1110, 32760}};
    config->SetItemRanges(2, ranges);
    Bytes record = DemoRecord();
    record[Q::PortOffset(1) + Q::PortState] = 3;
    record[Q::PortOffset(2) + Q::PortEvent] = 2;
    PutLeU32(record.data() + Q::PortOffset(2) + Q::PortEventSeconds, 90);
    Listener l(endpoint.get());
    l.Attach();
    Deliver(Q::ReplyStatus, record);
    const float none[3] = {};
    const std::string state = config->GetItemText(1003, 2, none).ToUtf8();
    const std::string event = config->GetItemText(1102, 3, none).ToUtf8();
    // With an empty text the comparison below would also hold for a listener that was given no
    // text at all.
    ASSERT_FALSE(state.empty());
    EXPECT_NE(std::find(l.calls.begin(), l.calls.end(), "state1:3," + state), l.calls.end());
    EXPECT_NE(std::find(l.calls.begin(), l.calls.end(), "event2:2,90," + event), l.calls.end());
    EXPECT_EQ(endpoint->GetPortState(1), 3);
    EXPECT_EQ(endpoint->GetPortEvent(2), 2);
    EXPECT_EQ(endpoint->GetPortState(3), 0);
    l.calls.clear();
    // The event has not changed since the last record, so only this request brings it to the
    // listener again, with its seconds and text.
    endpoint->RedeliverEvent(2, &l);
    EXPECT_EQ(l.calls, std::vector<std::string>{"event2:2,90," + event});
    endpoint->SetPortSample(3, CStr(u"x")); // not a port: nothing
    EXPECT_EQ(l.calls.size(), 1u);
}

TEST(DegasStartRecord, EachPortsConditionsFillTheirEntry)
{
    SDegasValues a;
    // The values are picked for their conversions: fractions that are cut and not rounded, a
    // negative one, one above 16 bits, one above 32 bits and a rate outside its range.
    a.rampRate = 2.5, a.firstTarget = 120.9, a.evacRate = 5.0, a.unrestrictedEvac = -3.7;
    a.vacuumLevel = 0.0105, a.evacTime = 70000.0, a.prepRampRate = 20.0, a.secondTarget = 350.2;
    a.soakTime = 600, a.holdPressure = 1e12, a.backfillCheck = 4;
    SDegasValues b;
    b.prepRampRate = 0.01, b.firstTarget = NAN;
    const uint8_t ports[2] = {1, 2};
    const SDegasValues values[2] = {a, b};
    uint8_t record[72];
    // The fill makes a byte that was never written show up as 0xCC, so the zeros expected below
    // must have been put there by the builder.
    std::memset(record, 0xCC, sizeof record);
    CCommQuellon::BuildDegasRecord(record, ports, values, 3); // no more than two entries
    EXPECT_EQ(record[0], 2);
    // Entries are 32 bytes long and start at byte 8, so the second one is at 40 and two of them
    // end exactly at 72, the size of the record.
    const uint8_t* e = record + 8;
    EXPECT_EQ(e[0], 1);
    EXPECT_EQ(e[1], 1);
    EXPECT_EQ(LeU16(e + 2), 120);
    EXPECT_EQ(LeU16(e + 4), uint16_t(-3));     // toward zero, low 16 bits
    EXPECT_FLOAT_EQ(LeF32(e + 8), 2.5f);
    EXPECT_FLOAT_EQ(LeF32(e + 12), 5.0f);
    EXPECT_EQ(LeU16(e + 16), 10);              // 10.5 thousandths
    EXPECT_EQ(LeU16(e + 18), uint16_t(70000)); // low 16 bits
    EXPECT_FLOAT_EQ(LeF32(e + 20), 10.0f);     // clamped to the first rate's range
    EXPECT_EQ(LeU16(e + 24), 350);
    EXPECT_EQ(LeU16(e + 26), 600);
    EXPECT_EQ(LeU16(e + 28), 0);               // no 32-bit integer
    const uint8_t* f = record + 40;
    EXPECT_EQ(f[0], 2);
    EXPECT_EQ(f[1], 0);
    // A target that is not a number is sent as 0.
    EXPECT_EQ(LeU16(f + 2), 0);
    // The low end of the same clamp: 0.01 is raised to 0.1, as 20 was lowered to 10 for the other
    // port.
    EXPECT_FLOAT_EQ(LeF32(f + 20), 0.1f);
    // The demo accessory starts both ports from it.
    CSimulateQuellon sim(nullptr);
    sim.Apply(Q::MsgStartDegas, record, 72);
    EXPECT_EQ(sim.GetStatus()[Q::PortOffset(1) + Q::PortState], 12);
    // The target the demo accessory takes over is the one at offset 24 of the entry, 350, and not
    // the first target of 120.
    EXPECT_EQ(LeU16(sim.GetStatus() + Q::PortOffset(1) + Q::PortTarget), 350);
    EXPECT_EQ(sim.GetStatus()[Q::PortOffset(2) + Q::PortState], 12);
}

// ---- the demo accessory --------------------------------------------------------------

TEST(QuellonDemo, TheDemoAccessoryIsIdentifiedAndPolledOverTheLink)
{
    CCommPhysicalLocal phys;
    CCommDataLink link{&phys};
    CSimulateQuellon sim(&phys.GetFarLink());
    CCommQuellon endpoint(&link, nullptr);
    Listener l(&endpoint);
    // The listener attaches before the link is drained, so it hears the whole exchange from the
    // start: the versions first and item 0 last.
    l.Attach();
    Drain();
    ASSERT_TRUE(endpoint.IsReady());
    EXPECT_STREQ(endpoint.GetBootVersion(), "Boot Demo v1.00");
    EXPECT_STREQ(endpoint.GetApplicationVersion(), "Degas Demo App v1.00");
    EXPECT_EQ(l.calls.front(), "versions:Boot Demo v1.00|Degas Demo App v1.00");
    EXPECT_EQ(l.calls.back(), "0:1,2");
    // A heater command, then polls: the record follows it.
    endpoint.SetHeater(1, 60, 1.5f);
    l.calls.clear();
    endpoint.GetPollTimer().Expire();
    Drain();
    // One poll is enough to see both changes. The temperature is already at the 60 of the command,
    // unlike the rise of ten per step during a degas.
    EXPECT_EQ(l.calls, (std::vector<std::string>{"temp1:60", "heater1:1,15,60"}));
}

TEST(QuellonDemo, HeatingRisesTenPerStatusStepAndTurnsToState14AtTheTarget)
{
    CSimulateQuellon sim(nullptr);
    uint8_t degas[72] = {1};
    uint8_t* e = degas + 8;
    e[0] = 1;
    PutLeF32(e + 20, 1.0f);
    PutLeU16(e + 24, 100);
    sim.Apply(Q::MsgStartDegas, degas, 72);
    // The pointer leads into the simulator's own record, so the reads below see each step without
    // asking for the record again.
    const uint8_t* port = sim.GetStatus() + Q::PortOffset(1);
    EXPECT_EQ(port[Q::PortState], 12);
    EXPECT_EQ(port[Q::PortHeaterOn], 1);
    std::vector<int> temperatures;
    // The limit of 8 steps keeps the loop finite if the state never turns. From 25 the temperature
    // is 95 after seven steps, still below 100, and 105 after the eighth, which ends the heating.
    for (int step = 0; step < 8 && port[Q::PortState] == 12; ++step) {
        sim.StatusStep();
        temperatures.push_back(LeU16(port + Q::PortTemperature));
    }
    EXPECT_EQ(temperatures, (std::vector<int>{35, 45, 55, 65, 75, 85, 95, 105}));
    EXPECT_EQ(port[Q::PortState], 14);
    EXPECT_EQ(port[Q::PortEvent], 8);
    EXPECT_EQ(port[Q::PortHeaterOn], 0);
    EXPECT_FLOAT_EQ(LeF32(port + Q::PortValue1), 50.0f);
    // Cooling by 10 per step until 50 exceeds the temperature: port 1 ends
    // in state 1.
    for (int step = 0; step < 10 && port[Q::PortState] == 14; ++step)
        sim.StatusStep();
    EXPECT_EQ(port[Q::PortState], 1);
    // From 105 it takes six steps to get down to 45. At 55 the limit of 50 is not yet above the
    // temperature, so the port goes on cooling for one more step.
    EXPECT_EQ(LeU16(port + Q::PortTemperature), 45);
}

TEST(QuellonDemo, CalibrationsAndPortCommandsStepAsTheAccessoryDoes)
{
    CSimulateQuellon sim(nullptr);
    const uint8_t* port1 = sim.GetStatus() + Q::PortOffset(1);
    sim.Apply(Q::MsgStartPressureZero, nullptr, 0);
    // Nine steps leave the pressure zeroing in state 3 and the tenth ends it in state 1.
    // Acknowledging that end returns the port to state 0 before the servo calibration starts.
    for (int i = 0; i < 9; ++i)
        sim.StatusStep();
    EXPECT_EQ(port1[Q::PortState], 3);
    sim.StatusStep();
    EXPECT_EQ(port1[Q::PortState], 1);
    uint8_t one = 1;
    sim.Apply(Q::MsgAcknowledgeEnd, &one, 1);
    EXPECT_EQ(port1[Q::PortState], 0);
    sim.Apply(Q::MsgStartServoCalibration, nullptr, 0);
    for (int i = 0; i < 10; ++i)
        sim.StatusStep();
    EXPECT_FLOAT_EQ(LeF32(port1 + Q::PortValue1), 100.0f); // from 600: once more
    EXPECT_EQ(port1[Q::PortState], 5);
    for (int i = 0; i < 10; ++i)
        sim.StatusStep();
    EXPECT_EQ(port1[Q::PortState], 1);
    sim.Apply(Q::MsgAbortPort, &one, 1);
    EXPECT_EQ(port1[Q::PortState], 2);
    uint8_t valve[2] = {7, 1};
    sim.Apply(Q::MsgSetValve, valve, 2);
    EXPECT_EQ(sim.GetStatus()[Q::StValve7], 1);
    uint16_t pressure = 0;
    // The low byte comes first, so 0x20, 3 is read as 0x0320, which is 800.
    uint8_t calibration[2] = {0x20, 3};
    sim.Apply(Q::MsgSetPressureCalibration, calibration, 2);
    pressure = LeU16(sim.GetStatus() + Q::StPressure);
    EXPECT_EQ(pressure, 0x320);
}

TEST(QuellonDemo, PortsOtherThanOneAndTwoAndExtraDegasEntriesWriteNothing)
{
    CSimulateQuellon sim(nullptr);
    const Bytes before(sim.GetStatus(), sim.GetStatus() + Q::kStatusSize);
    // 0 and 3 lie just outside the two ports. The status record has room for ports 3 and 4, so a
    // write to them would stay inside it and show only in the comparison, while 200 and 255 would
    // point far beyond it. None of these numbers is a valve either.
    for (uint8_t port : {0, 3, 4, 200, 255}) {
        uint8_t heater[8] = {port, 0, 0xFF, 0xFF, 0, 0, 0x80, 0x3F};
        sim.Apply(Q::MsgSetHeater, heater, 8);
        sim.Apply(Q::MsgHeaterOff, &port, 1);
        sim.Apply(Q::MsgAbortPort, &port, 1);
        sim.Apply(Q::MsgAcknowledgeEnd, &port, 1);
        sim.Apply(Q::MsgAcknowledgeEvent, &port, 1);
        uint8_t valve[2] = {port, 1};
        sim.Apply(Q::MsgSetValve, valve, 2);
    }
    // The count claims 200 entries although only two fit into 72 bytes, and those two name ports 3
    // and 4, so neither may start anything.
    uint8_t degas[72] = {200};
    for (int entry = 0; entry < 2; ++entry)
        degas[8 + 32 * entry] = uint8_t(3 + entry);
    sim.Apply(Q::MsgStartDegas, degas, 72);
    EXPECT_EQ(Bytes(sim.GetStatus(), sim.GetStatus() + Q::kStatusSize), before);
    // A short message is not acted on.
    uint8_t heater[4] = {1, 0, 50, 0};
    sim.Apply(Q::MsgSetHeater, heater, 4);
    EXPECT_EQ(Bytes(sim.GetStatus(), sim.GetStatus() + Q::kStatusSize), before);
}

} // namespace quellon_channel_test
