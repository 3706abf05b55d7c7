// The status source's fan-out: a new sink hears the 13 kinds in order, an
// identical reply tells nothing, the gating flags refresh exactly their
// kinds, texts come from the codes and the unit configuration, the sample
// mass divides the quantity, and sinks that leave or join while they are
// told make no other sink miss or repeat a kind.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "instrument/CInstConfig7310.h"
#include "instrument/channels/CStatusSrc.h"

namespace status_fanout_test {

// Records the kind of each call, and the values of the last one.
class KindSink : public CStatusSnk {
public:
    // Kinds and texts grow together, so texts[i] belongs to kinds[i] only until a test clears
    // kinds. Tests that read texts by index do so before any such clearing.
    std::vector<int> kinds;
    std::vector<std::string> texts;
    double lastQuantity = -1;
    bool lastShown = false;
    // Runs as the last step of Hear. A hook that unsubscribes its own sink therefore still leaves
    // the current kind on record.
    std::function<void(int)> onKind;

    void OnSampleInfo(const CStr& t, uint8_t f) override { Hear(0, t.ToUtf8() + "/" + std::to_string(f)); }
    void OnRunState(int8_t s, bool f) override { Hear(1, std::to_string(s) + (f ? "+" : "-")); }
    // std::to_string promotes the one-byte values to int, so they print as numbers and not as
    // characters. State 1 with the flag set and detail 0 gives "1+0".
    void OnRunStateEx(int8_t s, bool f, uint8_t d) override
    {
        Hear(2, std::to_string(s) + (f ? "+" : "-") + std::to_string(d));
    }
    void OnGasText(const CStr& t) override { Hear(3, t.ToUtf8()); }
    void OnCounters(bool a, uint16_t c1, uint16_t c2) override
    {
        Hear(4, std::to_string(a) + ":" + std::to_string(c1) + "," + std::to_string(c2));
    }
    void OnPressure(bool s, double v) override { Hear(5, std::to_string(s) + ":" + std::to_string(v)); }
    void OnPressure2(bool s, double v) override { Hear(6, std::to_string(s) + ":" + std::to_string(v)); }
    void OnQuantity(bool s, double v) override
    {
        // Stored before Hear, so a hook already sees the new values. The number stays out of the
        // text because the tests compare it as a double.
        lastShown = s, lastQuantity = v;
        Hear(7, std::to_string(s));
    }
    void OnPo(bool s, double v) override { Hear(8, std::to_string(s) + ":" + std::to_string(v)); }
    void OnTime(bool a, uint16_t t) override { Hear(9, std::to_string(a) + ":" + std::to_string(t)); }
    void OnStepText(const CStr& t) override { Hear(10, t.ToUtf8()); }
    void OnCalRevision(uint16_t r) override { Hear(11, std::to_string(r)); }
    void OnProgress(int8_t p) override { Hear(12, std::to_string(p)); }

private:
    // Calling an empty std::function throws, hence the check: most sinks here have no hook.
    void Hear(int kind, std::string text)
    {
        kinds.push_back(kind);
        texts.push_back(std::move(text));
        if (onKind)
            onKind(kind);
    }
};

// A status with every gating flag set, so clearing one flag is a real change. The quantity of 8
// divides exactly by the mass of 2.0 used below. Fields not named here keep the defaults of
// SUnitStatus.
SUnitStatus Analysing()
{
    SUnitStatus s;
    s.active = s.pressureValid = s.poValid = 1;
    s.pressure = 100, s.pressure2 = 50, s.quantity = 8, s.po = 760;
    s.count1 = 2, s.count2 = 5, s.timeSeconds = 30, s.runState = 1, s.runFlag = 1;
    return s;
}

TEST(StatusFanOut, ANewSinkGetsTheThirteenKindsKindZeroFirst)
{
    CStatusSrc source(Analysing(), nullptr);
    // Set before anyone subscribes, so the sink can learn it only by being brought up to date. The
    // first text and the 3 reach kind 0 as "Sample 7/3"; the second text does not appear there.
    source.SetSampleInfo(CStr(u"Sample 7"), CStr(u"ignored"), 3, 0.0);
    KindSink sink;
    // Subscribe makes all its calls before it returns, which is why the record can be checked on
    // the next line.
    sink.Subscribe(&source);
    EXPECT_EQ(sink.kinds, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(sink.texts[0], "Sample 7/3");
    EXPECT_EQ(sink.texts[2], "1+0");
    EXPECT_EQ(sink.texts[3], CStr(8234).ToUtf8()); // gas code 0
    // A mass of 0 or below divides by 1.0.
    EXPECT_DOUBLE_EQ(sink.lastQuantity, 8.0);
    EXPECT_EQ(source.GetSinkCount(), 1u);
}

TEST(StatusFanOut, EachChangeRefreshesExactlyItsKindsAndAnIdenticalReplyNone)
{
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas in the table capture nothing and
        // convert to it.
        void (*change)(SUnitStatus&);
        std::vector<int> kinds;
    };
    // Each row edits a fresh copy of Analysing(). Clearing active touches 4 to 9, while clearing
    // pressureValid touches 5 to 7 only, as kind 8 has its own poValid. Setting active to 7 tells
    // nothing because 7 and 1 are both true. NaN differs from 8, so it counts as a change of kind
    // 7.
    const Case cases[] = {
        {"identical", [](SUnitStatus&) {}, {}},
        {"active alone", [](SUnitStatus& s) { s.active = 0; }, {4, 5, 6, 7, 8, 9}},
        {"truth of active unchanged", [](SUnitStatus& s) { s.active = 7; }, {}},
        {"pressureValid alone", [](SUnitStatus& s) { s.pressureValid = 0; }, {5, 6, 7}},
        {"run flag truth", [](SUnitStatus& s) { s.runFlag = 0; }, {1, 2}},
        {"run detail", [](SUnitStatus& s) { s.runDetail = 4; }, {2}},
        {"step value", [](SUnitStatus& s) { s.stepValues[3] = 1; }, {10}},
        {"po valid", [](SUnitStatus& s) { s.poValid = 0; }, {8}},
        {"quantity is NaN", [](SUnitStatus& s) { s.quantity = NAN; }, {7}},
        {"calibration and progress", [](SUnitStatus& s) { s.calRevision = 2, s.progress = -1; }, {11, 12}},
        {"reserved bytes", [](SUnitStatus& s) { s.reserved55 = 1, s.reserved67[2] = 9; }, {}},
        {"gas and counters", [](SUnitStatus& s) { s.gasCode = 15, s.count2 = 0; }, {3, 4}},
    };
    for (const Case& c : cases) {
        // A new source for each row keeps the change of one row from becoming the starting point
        // of the next.
        CStatusSrc source(Analysing(), nullptr);
        KindSink sink;
        sink.Subscribe(&source);
        // Subscribing has just told all 13 kinds; dropping them leaves only what OnStatus causes.
        sink.kinds.clear();
        SUnitStatus next = Analysing();
        c.change(next);
        source.OnStatus(next);
        EXPECT_EQ(sink.kinds, c.kinds) << c.name;
    }
}

TEST(StatusFanOut, TextsComeFromTheCodesAndTheUnitConfiguration)
{
    auto config = std::make_shared<CInstConfig7310>(1, 1);
    config->SetFirstGasName(0, CStr(u"N2"));
    config->SetFirstGasName(5, CStr(u"Ar"));
    config->SetSecondGasName(1, CStr(u"CO"));
    // Codes 0, 1 and 15 have fixed texts. First gas names start at code 2, so index 5 is code 7;
    // second gas names start at code 8, so index 1 is code 9. Code 14 has no name set, and 200
    // lies beyond the table; both give an empty text.
    const std::pair<int, std::string> gases[] = {
        {0, CStr(8234).ToUtf8()}, {1, CStr(8235).ToUtf8()}, {2, "N2"}, {7, "Ar"}, {9, "CO"},
        {14, ""},                 {15, CStr(32422).ToUtf8()}, {200, ""},
    };
    for (const auto& [code, text] : gases)
        EXPECT_EQ(CStatusSrc::GasText(uint8_t(code), config.get()).ToUtf8(), text) << code;

    // Item 12 lies between 10 and 20 and gets a text; item 99 lies outside and gets none.
    SItemRange ranges[] = {{10, 20, 32740}};
    config->SetItemRanges(1, ranges);
    SUnitStatus s;
    s.stepItem = 12;
    CStatusSrc source(s, config);
    EXPECT_EQ(source.GetStepText().ToUtf8(), config->GetItemText(12, 0, nullptr).ToUtf8());
    // Without this check the comparison above would also pass if both sides were empty.
    EXPECT_FALSE(source.GetStepText().IsEmpty());
    s.stepItem = 99;
    source.OnStatus(s);
    EXPECT_TRUE(source.GetStepText().IsEmpty());
}

TEST(StatusFanOut, TheSampleMassDividesTheQuantityAndSampleInfoTellsKindsZeroAndSeven)
{
    CStatusSrc source(Analysing(), nullptr);
    KindSink sink;
    sink.Subscribe(&source);
    sink.kinds.clear();
    // The mass enters the quantity, so kind 7 follows kind 0: 8 / 2.0 = 4.0.
    source.SetSampleInfo(CStr(u"S"), CStr(), 1, 2.0);
    EXPECT_EQ(sink.kinds, (std::vector<int>{0, 7}));
    EXPECT_DOUBLE_EQ(sink.lastQuantity, 4.0);
    // A negative mass counts as 1.0, so the quantity returns to 8.
    source.SetSampleInfo(CStr(u"S"), CStr(), 1, -3.0);
    EXPECT_DOUBLE_EQ(sink.lastQuantity, 8.0);
    // Subscribing had set lastShown to true. The status is still active here, so it is
    // pressureValid alone that turns the flag off.
    SUnitStatus idle = Analysing();
    idle.pressureValid = 0;
    source.OnStatus(idle);
    EXPECT_FALSE(sink.lastShown);
}

TEST(StatusFanOut, ASinkLeavingItselfOrItsNeighbourInsideANotificationMakesNoOtherMissOrRepeat)
{
    // Sink 2 takes out itself (0), the sink told just before it (-1) or the one due next (1). The
    // source tells one kind to all sinks in joining order before the next kind, so sink 1 has
    // heard 4 but not yet 5 when it is removed, and sink 3 has heard nothing.
    for (int victimOffset : {0, -1, 1}) {
        CStatusSrc source(Analysing(), nullptr);
        // The vector moves its elements as it grows; unique_ptr keeps each subscribed sink at one
        // address.
        std::vector<std::unique_ptr<KindSink>> sinks;
        for (int i = 0; i < 5; ++i) {
            sinks.push_back(std::make_unique<KindSink>());
            sinks.back()->Subscribe(&source);
            sinks.back()->kinds.clear();
        }
        KindSink* victim = sinks[size_t(2 + victimOffset)].get();
        sinks[2]->onKind = [victim](int kind) {
            if (kind == 4)
                victim->Unsubscribe();
        };
        SUnitStatus next = Analysing();
        next.active = 0; // kinds 4 to 9
        source.OnStatus(next);
        for (size_t i = 0; i < sinks.size(); ++i) {
            std::vector<int> expected{4, 5, 6, 7, 8, 9};
            if (sinks[i].get() == victim && victimOffset == 1)
                expected.clear(); // it left before its turn
            else if (sinks[i].get() == victim)
                expected = {4}; // it was told, then left
            EXPECT_EQ(sinks[i]->kinds, expected) << "offset " << victimOffset << " sink " << i;
        }
        EXPECT_EQ(source.GetSinkCount(), 4u);
    }
}

TEST(StatusFanOut, TheFirstSinkTakingItselfAndAnotherOutLeavesTheRestToldOnce)
{
    CStatusSrc source(Analysing(), nullptr);
    std::vector<std::unique_ptr<KindSink>> sinks;
    for (int i = 0; i < 5; ++i) {
        sinks.push_back(std::make_unique<KindSink>());
        sinks.back()->Subscribe(&source);
        sinks.back()->kinds.clear();
    }
    // The hook needs no test of the kind: sink 0 leaves on kind 0 and is not called for kind 7.
    // The departures shift the others from places 1, 3, 4 to 0, 1, 2, so a loop that simply
    // stepped on to place 1 would pass over sink 1.
    sinks[0]->onKind = [&](int) {
        sinks[0]->Unsubscribe();
        sinks[2]->Unsubscribe();
    };
    source.SetSampleInfo(CStr(u"S"), CStr(), 0, 1.0);
    EXPECT_EQ(sinks[0]->kinds, std::vector<int>{0});
    EXPECT_TRUE(sinks[2]->kinds.empty());
    for (int i : {1, 3, 4})
        EXPECT_EQ(sinks[size_t(i)]->kinds, (std::vector<int>{0, 7})) << i;
}

TEST(StatusFanOut, ASinkLeavingDuringItsOwnBringingUpToDateEndsIt)
{
    CStatusSrc source(Analysing(), nullptr);
    KindSink sink;
    // The hook must be in place before Subscribe, because the kinds arrive inside that call.
    sink.onKind = [&](int kind) {
        if (kind == 2)
            sink.Unsubscribe();
    };
    sink.Subscribe(&source);
    EXPECT_EQ(sink.kinds, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(source.GetSinkCount(), 0u);
    // A sink outliving its source does not touch it.
    auto gone = std::make_unique<CStatusSrc>(Analysing(), nullptr);
    KindSink survivor;
    survivor.Subscribe(gone.get());
    // The source goes first, and its going must end the subscription on the sink's side.
    gone.reset();
    EXPECT_FALSE(survivor.IsSubscribed());
}

TEST(StatusFanOut, RandomJoinsAndDeparturesDuringNotificationsMatchAModel)
{
    // A fixed seed makes a failing operation number repeatable.
    std::mt19937 random(915);
    CStatusSrc source(SUnitStatus(), nullptr);
    // Sized once and never resized, since the hooks refer to the sinks and to leaveAt by
    // reference.
    std::vector<KindSink> sinks(12);
    // The kind on which a sink leaves; -1 matches no kind, so the sink stays.
    std::vector<int> leaveAt(sinks.size(), -1);
    for (size_t i = 0; i < sinks.size(); ++i)
        sinks[i].onKind = [&, i](int kind) {
            if (leaveAt[i] == kind)
                sinks[i].Unsubscribe();
        };
    SUnitStatus status;
    for (int op = 0; op < 20000; ++op) {
        const size_t s = random() % sinks.size();
        switch (random() % 3) {
        // The random pick also hits sinks that are already in, or already out in the next case.
        // The count at the end of the round shows that such a repeat changes nothing.
        case 0: sinks[s].Subscribe(&source); break;
        case 1: sinks[s].Unsubscribe(); break;
        default: {
            std::vector<bool> present(sinks.size());
            for (size_t i = 0; i < sinks.size(); ++i) {
                // Taken before OnStatus, because sinks leave during it and would then look as if
                // they had never been there.
                present[i] = sinks[i].IsSubscribed();
                sinks[i].kinds.clear();
                // About one sink in four is given a kind to leave on. Kind 0 may be drawn too, but
                // OnStatus does not tell it here, so that sink stays.
                leaveAt[i] = random() % 4 == 0 ? int(random() % 13) : -1;
            }
            // Every kind changes.
            status.active ^= 1;
            status.runState = int8_t(status.runState + 1);
            status.gasCode ^= 1, status.stepItem++, status.calRevision++, status.progress++;
            source.OnStatus(status);
            // Kind 0 is absent because sample information is not part of the status.
            std::vector<int> changed{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
            for (size_t i = 0; i < sinks.size(); ++i) {
                std::vector<int> expected;
                // The model: a subscribed sink hears the kinds in rising order up to and including
                // the one it leaves on, so leaving on 3 gives 1, 2, 3. A sink that was not
                // subscribed hears nothing.
                if (present[i])
                    for (int k : changed) {
                        expected.push_back(k);
                        if (k == leaveAt[i])
                            break;
                    }
                ASSERT_EQ(sinks[i].kinds, expected) << "op " << op << " sink " << i;
                // Cleared so that a later Subscribe, which tells all kinds, does not set off an
                // old departure.
                leaveAt[i] = -1;
            }
            break;
        }
        }
        // Counted anew from the sinks after each operation, so a source that lost or doubled an
        // entry fails at once.
        size_t subscribed = 0;
        for (const KindSink& k : sinks)
            subscribed += k.IsSubscribed();
        ASSERT_EQ(source.GetSinkCount(), subscribed);
    }
}

} // namespace status_fanout_test
