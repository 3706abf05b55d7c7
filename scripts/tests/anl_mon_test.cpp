/*
 * Drives the run monitor without an instrument: the test class replaces sending, storing and the
 * clock, and the tests feed in run states, table items, replies and log records by hand. Three
 * parts work side by side, the control, the data table and the log, and each reports its end to
 * the monitor. When the last of them is done, the monitor sends one end message and then waits for
 * the unit to become idle. The table asks for one block at a time and picks the next one after
 * each reply. The tests step time by changing the clock value and calling the timeout handlers
 * themselves.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>
#include <sstream>
#include <tuple>
#include <vector>

#include "samples/CAnalysisSamplesData.h"
#include "samples/tests/SampleFixture.h"
#include "scripts/CScrAnlMon.h"
#include "instrument/CScrScriptBase.h"

namespace anl_mon_test {

using namespace sampletest;

namespace {

// A run kind that records what the driver sends and stores.
class TestMon : public CScrAnlMon {
public:
    using CScrAnlMon::CScrAnlMon;
    CStr GetPromptTitle() override { return CStr(u"Run"); }
    CStr GetWaitPromptText(uint8_t, uint16_t) override { return CStr(u"Wait"); }
    void BuildProgram(CScrScriptBase&) override { ++programsBuilt; }
    uint16_t GetProgramStepCount() override { return 4; }
    // Keeps the reply length and the number of rows that were stored before this reply, which
    // tells a test whether a partly fetched block was continued correctly.
    void StoreDataBlock(const CScrReply& reply, uint16_t storedRows) override
    {
        stored.emplace_back(reply.length, storedRows);
    }
    void OnLogFinished() override { ++logFinished; }
    void OnRunFinished() override { ++runFinished; }
    bool SendProgram(CScrScriptBase&, uint16_t steps) override
    {
        sentSteps = steps;
        return true;
    }
    // Reports success without producing a reply, so the request stays pending until the test calls
    // OnReply.
    bool SendBlockRequest(uint16_t set, uint16_t block, CScrDataNotify*) override
    {
        requests.emplace_back(set, block);
        return true;
    }
    bool SendEndMessage() override
    {
        ++endMessages;
        return true;
    }
    // Time stands still unless a test changes the value, which makes the five second limit
    // testable to a single tick.
    uint32_t GetTickNow() const override { return now; }

    uint32_t now = 1000;
    int programsBuilt = 0;
    // Starts at -1 so that a program that was never sent differs from one sent with 0 steps.
    int sentSteps = -1;
    int endMessages = 0;
    int logFinished = 0;
    int runFinished = 0;
    // Pairs of set and block, in the order they were asked for.
    std::vector<std::pair<uint16_t, uint16_t>> requests;
    std::vector<std::pair<uint32_t, uint16_t>> stored;
};

// Builds a reply with a 12 byte header of six little-endian words and 8 bytes for each row. Length
// 0 picks the natural size, so 10 rows give 92 bytes. Another length makes a reply whose size does
// not fit its header.
CScrReply MakeReply(uint16_t set, uint16_t complete, uint16_t block, uint16_t rows, uint32_t length = 0)
{
    CScrReply reply;
    reply.length = length ? length : 12 + rows * 8u;
    reply.data = std::make_unique<uint8_t[]>(reply.length);
    std::memset(reply.data.get(), 0, reply.length);
    const uint16_t words[] = {set, 1, complete, block, rows, 0};
    // A word is written only if both its bytes fit. With length 11 the sixth word would need byte
    // 11 and is left out, so the buffer is not overrun.
    for (int i = 0; i < 6 && uint32_t(2 * i + 1) < reply.length; ++i) {
        reply.data[2 * i] = uint8_t(words[i]);
        reply.data[2 * i + 1] = uint8_t(words[i] >> 8);
    }
    return reply;
}

struct ScrRunDriver : SampleFixture {
    std::shared_ptr<CAnalysisSamplesData> samples = std::make_shared<CAnalysisSamplesData>(3, 0xFFFFFFFFu, 0xFFFFFFFFu);
    // Keeps a reference to every sample for the whole test, next to the one given to the sample
    // data.
    std::vector<std::shared_ptr<TestSample>> held;
    void LoadPorts(std::initializer_list<bool> withSample)
    {
        uint32_t port = 0;
        for (bool has : withSample) {
            if (has) {
                held.push_back(std::make_shared<TestSample>(&manager, FileAt("p" + std::to_string(port) + ".smp"), 8));
                samples->SetPortSample(port, held.back());
            }
            // The port number advances for empty ports too: {true, false, true} fills ports 0 and
            // 2.
            ++port;
        }
    }
};

// Run state 4 moves waiting ports from 1 to 3, and run state 3 moves them from 1 to 4. State 2
// leaves them alone, and a port at 0 is not touched in any of the cases.
TEST_F(ScrRunDriver, RunStateMovesWaitingPortsBetweenThreeAndFour)
{
    LoadPorts({true, true, true});
    TestMon mon(nullptr, nullptr, samples, CStr(u"Unit 1"));
    EXPECT_EQ(mon.GetName().Text(), u"CScrAnlMon (Unit 1)");
    struct Case {
        int8_t state;
        std::vector<uint16_t> after;
    } cases[] = {{4, {3, 0, 3}}, {3, {4, 0, 4}}, {2, {1, 0, 1}}};
    for (const Case& c : cases) {
        // Puts the ports back before each case, as the case before has moved them on.
        for (uint32_t p : {0u, 2u})
            samples->SetPortState(p, 1);
        samples->SetPortState(1, 0);
        mon.GetControl().OnRunState(c.state);
        EXPECT_EQ(std::vector<uint16_t>({samples->GetPortState(0), samples->GetPortState(1), samples->GetPortState(2)}),
                  c.after)
            << int(c.state);
        EXPECT_EQ(mon.GetLastRunState(), c.state);
        // States 3 and 4 must also leave the control's timer running. Its timeout is what ends the
        // control part in the end-of-run test below.
        if (c.state == 3 || c.state == 4) {
            EXPECT_TRUE(mon.GetControl().GetTimer().IsRunning());
        }
    }
}

TEST_F(ScrRunDriver, StartSendsProgramAndSetsPortsIdle)
{
    LoadPorts({true, false, true});
    // A state left over from an earlier run, which Start has to reset to 0.
    samples->SetPortState(0, 2);
    TestMon mon(nullptr, nullptr, samples, CStr(u"Unit 1"));
    mon.Start();
    EXPECT_EQ(mon.programsBuilt, 1);
    EXPECT_EQ(mon.sentSteps, 4);
    EXPECT_EQ(samples->GetPortState(0), 0);
    // The control, the table and the log each still have to finish.
    EXPECT_EQ(mon.GetPartsToFinish(), 3);
    EXPECT_EQ(mon.GetTable().GetState(), CScrAnlMonTable::Running);
    EXPECT_TRUE(mon.GetControl().IsRunning());
}

TEST_F(ScrRunDriver, LargestDeficitIsFetchedFirstTiesToLowestSet)
{
    TestMon both(nullptr, nullptr, samples, CStr(u"U"));
    both.Start();
    // The values are available blocks, first block held, rows of the block in progress, next block
    // to fetch, rows already fetched of it, and the tick of the last fetch. Set 0 lacks 5 - 2 = 3
    // blocks and set 1 lacks 7 - 3 = 4, so set 1 is asked first.
    both.GetTable().SetAt(0) = {5, 0, 0, 2, 0, 1000};
    both.GetTable().SetAt(1) = {7, 0, 0, 3, 0, 1000};
    both.GetTable().RequestNext();
    ASSERT_EQ(both.requests.size(), 1u);
    EXPECT_EQ(both.requests[0], std::make_pair(uint16_t(1), uint16_t(3)));
    // A complete block 3 moves set 1 on to block 4, which leaves it 7 - 4 = 3 behind, level with
    // set 0.
    CScrReply reply = MakeReply(1, 1, 3, 10);
    both.GetTable().OnReply(reply);
    ASSERT_EQ(both.requests.size(), 2u);
    EXPECT_EQ(both.requests[1], std::make_pair(uint16_t(0), uint16_t(2)));  // deficits 3 and 3: set 0
    EXPECT_EQ(both.GetTable().GetSet(1).next, 4);
}

TEST_F(ScrRunDriver, BlockInProgressIsPolledAfterFiveSecondsOrAtOnceInFinalFetch)
{
    TestMon mon(nullptr, nullptr, samples, CStr(u"U"));
    mon.Start();
    // No whole block is missing, as next equals available. Block 1 is still being filled: it has 5
    // rows, of which 2 are fetched.
    mon.GetTable().SetAt(0) = {1, 0, 5, 1, 2, mon.now};
    mon.GetTable().RequestNext();
    EXPECT_TRUE(mon.requests.empty());
    EXPECT_TRUE(mon.GetTable().GetTimer().IsRunning());
    // Exactly 5000 ticks are not enough. The poll goes out at 5001, so the limit itself still
    // counts as waiting.
    mon.now += 5000;
    mon.GetTable().OnTimeOut();
    EXPECT_TRUE(mon.requests.empty());
    mon.now += 1;
    mon.GetTable().OnTimeOut();
    ASSERT_EQ(mon.requests.size(), 1u);
    EXPECT_EQ(mon.requests[0], std::make_pair(uint16_t(0), uint16_t(1)));
    // The reply adds the three new rows' block with two already stored.
    CScrReply reply = MakeReply(0, 0, 1, 5);
    mon.GetTable().OnReply(reply);
    ASSERT_EQ(mon.stored.size(), 1u);
    EXPECT_EQ(mon.stored[0].second, 2);

    TestMon final(nullptr, nullptr, samples, CStr(u"U"));
    final.Start();
    final.GetTable().SetAt(0) = {1, 0, 5, 1, 2, final.now};
    // In the final fetch the rest of the block is wanted at once, so the same table values lead to
    // a request with no time passed.
    final.GetTable().SetState(CScrAnlMonTable::FinalFetch);
    final.GetTable().RequestNext();
    EXPECT_EQ(final.requests.size(), 1u);
}

TEST_F(ScrRunDriver, RepliesOtherThanRequestedOrShortChangeNothingButClearThePending)
{
    TestMon mon(nullptr, nullptr, samples, CStr(u"U"));
    mon.Start();
    // The unit no longer holds block 0 (first is 1), so the request starts at block 1 although
    // next is 0.
    mon.GetTable().SetAt(2) = {4, 1, 0, 0, 0, mon.now};
    mon.GetTable().RequestNext();
    ASSERT_EQ(mon.requests.back(), std::make_pair(uint16_t(2), uint16_t(1)));  // max(D, B)
    // In turn: the wrong block, the wrong set, no rows, 11 bytes where the header needs 12, and a
    // set number beyond the table.
    CScrReply cases[] = {MakeReply(2, 1, 3, 10), MakeReply(1, 1, 1, 10), MakeReply(2, 1, 1, 0),
                         MakeReply(2, 1, 1, 10, 11), MakeReply(200, 1, 1, 10)};
    for (CScrReply& reply : cases) {
        ASSERT_TRUE(mon.GetTable().IsRequestPending());
        const size_t before = mon.requests.size();
        mon.GetTable().OnReply(reply);
        EXPECT_TRUE(mon.stored.empty());
        // The fetch position must not move, or the rejected block would be skipped.
        EXPECT_EQ(mon.GetTable().GetSet(2).next, 0);
        EXPECT_EQ(mon.requests.size(), before + 1);  // asked again
    }
    // Set 130 lies outside the table, and the loop checks that the item did not land in another
    // set. Set 2 is left out because it was given 4 available blocks above.
    mon.GetTable().OnItem(130, 1, 2, 3);
    for (int i = 0; i < CScrAnlMonTable::SetCount; ++i)
        if (i != 2) {
            EXPECT_EQ(mon.GetTable().GetSet(i).available, 0) << i;
        }
}

TEST_F(ScrRunDriver, EndOfRunFinishesThreePartsOnceThenWaitsForIdle)
{
    TestMon mon(nullptr, nullptr, samples, CStr(u"U"));
    mon.Start();
    mon.GetLog().OnHeaderWords(0, 11);  // announced 10, received 0 (running)
    mon.GetControl().OnRunState(3);
    mon.GetControl().OnTimeOut();
    // With no blocks available the final fetch has nothing to ask for and ends at once, so one
    // timeout takes the count from 3 to 1.
    EXPECT_EQ(mon.GetPartsToFinish(), 1);  // control and the empty final fetch
    EXPECT_EQ(mon.endMessages, 0);
    mon.GetLog().OnDataRecord(10);  // caught up, then one more record
    EXPECT_EQ(mon.GetPartsToFinish(), 1);
    // Record 10 only reaches the announced number. It takes record 11 to end the log, which was
    // the last open part.
    mon.GetLog().OnDataRecord(11);
    EXPECT_EQ(mon.logFinished, 1);
    EXPECT_EQ(mon.GetPartsToFinish(), 0);
    EXPECT_EQ(mon.endMessages, 1);
    // A surplus call must neither take the count below 0 nor send a second end message.
    mon.FinishPart();
    EXPECT_EQ(mon.GetPartsToFinish(), 0);
    EXPECT_EQ(mon.endMessages, 1);
    // The last run state is still 3, so the monitor sets its timer to 1000 again and does not
    // report the end of the run.
    mon.OnTimeOut();
    EXPECT_EQ(mon.runFinished, 0);
    EXPECT_EQ(mon.GetTimer().GetDuration(), 1000);
    // Run state 0 is what the timeout waits for.
    mon.GetControl().OnRunState(0);
    mon.OnTimeOut();
    EXPECT_EQ(mon.runFinished, 1);
}

TEST_F(ScrRunDriver, SavedStateRoundTripsAndRejectsOtherVersions)
{
    TestMon mon(nullptr, nullptr, samples, CStr(u"U"));
    mon.GetLog().SetNumbers(7, 5);
    // The last value, the tick of the last fetch, is not part of the saved state.
    mon.GetTable().SetAt(3) = {9, 2, 4, 6, 1, 0};
    std::ostringstream out(std::ios::binary);
    ASSERT_TRUE(mon.WriteState(out));
    const std::string bytes = out.str();
    // Ten bytes come first, then five arrays of 256 bytes, which is one 16-bit word for each of
    // 128 sets: 1290 bytes in all.
    ASSERT_EQ(bytes.size(), 10u + 5 * 256);
    EXPECT_EQ(uint8_t(bytes[10 + 3 * 2]), 9);          // A of set 3
    EXPECT_EQ(uint8_t(bytes[10 + 3 * 256 + 3 * 2]), 6);  // D of set 3

    TestMon back(nullptr, nullptr, samples, CStr(u"U"));
    back.now = 777;
    std::istringstream in(bytes, std::ios::binary);
    ASSERT_TRUE(back.ReadState(in));
    EXPECT_EQ(back.GetLog().GetAnnounced(), 7);
    EXPECT_EQ(back.GetLog().GetReceived(), 5);
    EXPECT_EQ(back.GetTable().GetSet(3).fetched, 1);
    // Reading puts the current tick here, so the waiting time starts anew in the program that
    // resumes the run.
    EXPECT_EQ(back.GetTable().GetSet(3).lastFetch, 777u);

    // Each of these bytes lies in the first ten. A changed value must be refused, and the stream
    // must be left failed so that the caller stops reading too.
    for (size_t at : {size_t(0), size_t(2), size_t(8)}) {
        std::string bad = bytes;
        bad[at] = 2;
        std::istringstream badIn(bad, std::ios::binary);
        TestMon other(nullptr, nullptr, samples, CStr(u"U"));
        EXPECT_FALSE(other.ReadState(badIn)) << at;
        EXPECT_TRUE(badIn.fail());
    }
    // 600 of 1290 bytes end inside the third array, which runs from byte 522 to 778.
    std::istringstream cut(bytes.substr(0, 600), std::ios::binary);
    EXPECT_FALSE(TestMon(nullptr, nullptr, samples, CStr(u"U")).ReadState(cut));
}

TEST_F(ScrRunDriver, RunsAsAWizardStateUnderItsManager)
{
    LoadPorts({true});
    // Hides the fixture's file manager of the same name, so LoadPorts has to be called before it.
    CWizzardStateMgr manager(nullptr);
    auto* mon = new TestMon(&manager, nullptr, samples, CStr(u"U"));
    manager.ChangeState(mon, CScrAnlMon::StateId, true); // owned by the manager, entered
    EXPECT_EQ(manager.GetCurrentStateId(), CScrAnlMon::StateId);
    EXPECT_EQ(mon->GetStatus(), CWizzardState::Active);
    EXPECT_EQ(mon->programsBuilt, 1);
    EXPECT_EQ(mon->GetPartsToFinish(), 3);

    // The wizard's state stream carries exactly the saved state.
    mon->GetTable().SetAt(5) = {4, 1, 3, 2, 0, 0};
    // Save, Load and Resume are called through the base class, the way a wizard sees its states.
    CWizzardState& state = *mon;
    std::ostringstream out(std::ios::binary);
    state.Save(out);
    EXPECT_EQ(int(out.str().size()), state.GetStreamSize());
    TestMon back(nullptr, nullptr, samples, CStr(u"U"));
    std::istringstream in(out.str(), std::ios::binary);
    static_cast<CWizzardState&>(back).Load(in);
    EXPECT_EQ(back.GetTable().GetSet(5).available, 4);
    EXPECT_EQ(back.GetTable().GetSet(5).next, 2);
    // Resumed while the unit was idle: nothing to follow.
    EXPECT_EQ(static_cast<CWizzardState&>(back).Resume(), 0);
    // With a run state other than idle there is a run to follow, and Resume sets up all three
    // parts again.
    back.GetControl().OnRunState(1);
    EXPECT_EQ(static_cast<CWizzardState&>(back).Resume(), 1);
    EXPECT_EQ(back.GetPartsToFinish(), 3);
}

TEST_F(ScrRunDriver, RandomItemsAndRepliesKeepEveryRequestWithinTheUnitsBlocks)
{
    // The fixed seed gives the same sequence in each run, so a failure can be repeated.
    std::mt19937 random(24);
    TestMon mon(nullptr, nullptr, samples, CStr(u"U"));
    mon.Start();
    // What the unit holds, per set: first block, blocks, rows of the last.
    struct UnitSet {
        uint16_t first = 0, count = 0, rows = 0;
    };
    std::map<uint16_t, UnitSet> unit;
    // Rows of each (set, block) already handed to StoreDataBlock.
    std::map<std::pair<uint16_t, uint16_t>, uint16_t> stored;
    size_t checkedRequests = 0;
    size_t seenRequests = 0;
    for (int op = 0; op < 30000; ++op) {
        const uint16_t set = uint16_t(random() % 4);
        // About two thirds of the steps change the unit. The rest answer the open request, and if
        // none is open the unit changes instead.
        if (random() % 3 != 0 || !mon.GetTable().IsRequestPending()) {
            UnitSet& u = unit[set];
            // A new block begins only when the last one is full at 25 rows, and it begins with 0
            // rows.
            if (random() % 4 == 0 && u.count > 0 && u.rows == 25) {
                ++u.count, u.rows = 0;
            } else if (u.count == 0) {
                u.count = 1;
            } else {
                u.rows = uint16_t(std::min(25, u.rows + int(random() % 6)));
            }
            // Now and then the unit drops its oldest block, which moves the lowest block that may
            // still be requested.
            if (random() % 50 == 0 && u.first + 1 < u.count)
                ++u.first;
            mon.GetTable().OnItem(set, u.first, u.count, u.rows);
        } else {
            const auto [rset, rblock] = mon.requests.back();
            const UnitSet& u = unit[rset];
            const bool last = rblock + 1 >= u.count;
            uint16_t rows = last ? u.rows : 25;
            // One reply in eight is too short and one names the wrong block. The others should be
            // accepted.
            const int kind = int(random() % 8);
            uint32_t length = 0;
            if (kind == 0)
                length = 1 + random() % 11;  // shorter than the header
            CScrReply reply = MakeReply(rset, last ? 0 : 1, kind == 1 ? uint16_t(rblock + 1) : rblock, rows, length);
            const size_t before = mon.stored.size();
            mon.GetTable().OnReply(reply);
            if (mon.stored.size() > before) {
                const std::pair<uint16_t, uint16_t> key(rset, rblock);
                // The monitor's count of rows already stored must match the rows this test saw
                // stored for the same block.
                EXPECT_EQ(mon.stored.back().second, stored[key]);
                stored[key] = rows;
            }
            ++checkedRequests;
        }
        // Timeouts come every tenth step, 7000 ticks apart, which is beyond the five second limit
        // for polling.
        if (mon.now += 700; op % 10 == 0)
            mon.GetTable().OnTimeOut();
        // A new request asks for a block the unit still holds.
        if (mon.requests.size() > seenRequests) {
            seenRequests = mon.requests.size();
            const auto [qset, qblock] = mon.requests.back();
            EXPECT_GE(qblock, unit[qset].first);
            // The count itself is a valid block number, as in the polling test, where 1 block is
            // available and block 1 is requested.
            EXPECT_LE(qblock, unit[qset].count);
        }
    }
    // Makes sure that the loop answered enough requests for the checks above to mean something.
    EXPECT_GT(checkedRequests, 1000u);
}

// Answers that record what would go to the unit.
struct RecordedAnswers : CScrPromptAnswers {
    // Only points to the test's list, because the control takes ownership of the answers object.
    std::vector<std::pair<int, float>>* sent;
    explicit RecordedAnswers(std::vector<std::pair<int, float>>* to) : sent(to) {}
    // The comma operator records the answer and then returns true. The numbers 4, 9 and 5 tell the
    // three kinds of answer apart.
    bool SendPromptConfirmed() override { return sent->emplace_back(4, 0.f), true; }
    bool SendContinue() override { return sent->emplace_back(9, 0.f), true; }
    bool SendValue(float value) override { return sent->emplace_back(5, value), true; }
};

TEST_F(ScrRunDriver, PromptsReplaceTheOpenOneAndCloseWhenWithdrawn)
{
    TestMon mon(nullptr, nullptr, samples, CStr(u"U"));
    std::vector<std::pair<int, float>> sent;
    mon.GetControl().SetAnswers(std::make_unique<RecordedAnswers>(&sent));
    mon.GetControl().OnContinuePrompt(true, 1, 2);
    auto* first = dynamic_cast<CScrWaitPrompt*>(mon.GetControl().GetWaitPrompt());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetPromptText().Text(), u"Wait");
    mon.GetControl().OnContinuePrompt(true, 1, 3);
    ASSERT_NE(mon.GetControl().GetWaitPrompt(), nullptr);
    // False withdraws the prompt, and the control must then drop it.
    mon.GetControl().OnContinuePrompt(false, 0, 0);
    EXPECT_EQ(mon.GetControl().GetWaitPrompt(), nullptr);

    mon.GetControl().OnValuePrompt(true, 0);
    auto* data = dynamic_cast<CScrWaitPromptDataDefault*>(mon.GetControl().GetDataPrompt());
    ASSERT_NE(data, nullptr);
    data->OnCancel();
    // Cancelling the value prompt sends the continue answer and no value. A count of 1 also shows
    // that opening, replacing and withdrawing the wait prompts sent nothing.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, 9);
    mon.GetControl().OnValuePrompt(false, 0);
    EXPECT_EQ(mon.GetControl().GetDataPrompt(), nullptr);
}

} // namespace

} // namespace anl_mon_test
