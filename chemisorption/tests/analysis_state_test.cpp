// The analysis run state against a scripted unit: the start, the poll and
// the data it fetches into the sample, unit messages, the end and the abort,
// and replies that are cut short or claim more than they carry.

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <filesystem>
#include <random>
#include <sstream>
#include <thread>

#include "foundation/Format.h"
#include "chemisorption/conditions/CAnalysisConditions.h"
#include "chemisorption/analysis/CAnalysisState.h"
#include "chemisorption/documents/CChemStatSampleInfo.h"
#include "chemisorption/documents/CollectedData.h"
#include "chemisorption/tests/ChemiSampleSupport.h"
#include "instrument/CInstConfig7310.h"
#include "samples/CAnalysisSamplesData.h"
#include "samples/CSampleLog.h"

namespace analysis_state_test {

namespace {

void Put16(std::vector<uint8_t>& r, size_t at, uint16_t v)
{
    r[at] = uint8_t(v & 0xFF);
    r[at + 1] = uint8_t(v >> 8);
}
void PutF(std::vector<uint8_t>& r, size_t at, float v)
{
    const uint32_t b = std::bit_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        r[at + size_t(i)] = uint8_t((b >> (8 * i)) & 0xFF);
}

// The unit as the state talks to it: what was sent, in order.
struct FakeDevice : CAnalysisDevice {
    std::vector<int> sent;
    std::vector<uint8_t> record;
    bool Send(uint8_t message) override
    {
        sent.push_back(message);
        return true;
    }
    bool SendParameters(const uint8_t* r) override
    {
        sent.push_back(7);
        record.assign(r, r + NAnalysisRecord::kSize);
        return true;
    }
    int Count(int message) const { return int(std::count(sent.begin(), sent.end(), message)); }
};

struct FakeWizard : CWizzardState, CAnalysisRunHost {
    FakeWizard() : CWizzardState(nullptr) {}
    std::vector<int> events;
    int saves = 0;
    void OnStateEvent(int event) override { events.push_back(event); }
    void OnStateChanged() override { ++saves; }
};

// A status reply: run state, hold flag, message, the four counts.
std::vector<uint8_t> Status(uint8_t run, uint16_t first = 0, uint16_t repeat = 0, uint16_t events = 0,
                            uint16_t leaks = 0, int16_t message = 0)
{
    std::vector<uint8_t> r(40, 0);
    r[0] = run;
    Put16(r, 6, uint16_t(message));
    Put16(r, 32, first);
    Put16(r, 34, repeat);
    Put16(r, 36, events);
    Put16(r, 38, leaks);
    return r;
}

// A point list reply with the count and entries (pressure p, dosed 2p).
std::vector<uint8_t> Points(uint16_t count, std::vector<float> pressures, float temperature = 35.0f)
{
    std::vector<uint8_t> r(8 + 16 * pressures.size(), 0);
    Put16(r, 0, count);
    PutF(r, 4, temperature);
    for (size_t i = 0; i < pressures.size(); ++i) {
        PutF(r, 8 + 16 * i, pressures[i]);
        PutF(r, 8 + 16 * i + 4, 2 * pressures[i]);
        Put16(r, 8 + 16 * i + 8, uint16_t(10 * (i + 1)));
    }
    return r;
}

struct Run : chemitest::SampleFiles {
    FakeDevice device;
    FakeWizard wizard;
    std::shared_ptr<CInstConfig7310> config;
    std::shared_ptr<CAnalysisSamplesData> samples;
    std::unique_ptr<CAnalysisState> state;
    CFileSpec file;

    void SetUp() override
    {
        chemitest::SampleFiles::SetUp();
        GetFilledTaskCatalogue();
        RegisterChemisorptionSubsets();
        config = std::make_shared<CInstConfig7310>(1, 1);
        config->SetFirstGasName(0, CStr(u"H2"));
        file = WriteRunSample("run.SMP");
        ASSERT_TRUE(file.FileExists());
        samples = std::make_shared<CChemStatAnalysisSamplesData>(1);
        ASSERT_TRUE(RunOn(file));
    }
    // The sample file on the port and a new analysis state over it.
    bool RunOn(const CFileSpec& sampleFile)
    {
        state.reset();
        if (!samples->AssignPort(0, sampleFile))
            return false;
        SAnalysisContext context;
        context.samples = samples;
        context.device = &device;
        context.config = config;
        state = std::make_unique<CAnalysisState>(&wizard, &wizard, context);
        return true;
    }
    void TearDown() override
    {
        state.reset();
        samples.reset();
        chemitest::SampleFiles::TearDown();
    }
    // A hydrogen sample of 0.5 g without data, written to the file.
    CFileSpec WriteRunSample(const std::string& name)
    {
        auto sample = Sample(name);
        sample->GetConditions()->GetAnalysisGas().SetAdsorptiveName(CStr(u"H2"));
        sample->GetInfo()->GetSampleMass().mass = DSampleMass(0.5);
        return sample->WriteTo(CFileSpec()) ? sample->GetFileSpec() : CFileSpec();
    }
    void Reply(uint8_t id, const std::vector<uint8_t>& bytes)
    {
        state->OnDeviceReply(id, bytes.data(), uint32_t(bytes.size()));
    }
    CChemStatSample& TheSample() { return dynamic_cast<CChemStatSample&>(*samples->GetSampleAt(0).lock()); }
    CollectedData& Data() { return *TheSample().GetData(); }
    std::vector<std::string> LogTexts()
    {
        std::vector<std::string> texts;
        for (const CSampleLogItem& item : TheSample().GetSampleLog()->GetEntries())
            texts.push_back(item.m_text.ToUtf8());
        return texts;
    }
    static std::string Text(int id, const CFileSpec& f, int port)
    {
        return CStr(wformat(CStr(id)) % f.GetFullPath() % port).ToUtf8();
    }
};

} // namespace

TEST_F(Run, TheStartSendsTheRecordThenTheStartAndMarksTheSample)
{
    state->Enter();
    ASSERT_EQ(device.sent, (std::vector<int>{7, 8}));
    EXPECT_EQ(device.record[0] | (device.record[1] << 8), 2); // the two evacuations
    EXPECT_EQ(TheSample().GetStatus(), CSampleBase::StatusUnderAnalysis);
    EXPECT_EQ(state->GetSavedSampleStatus(), 8);
    EXPECT_TRUE(state->IsPolling());
    EXPECT_EQ(Data().GetPortNumber(), 1);
    EXPECT_EQ(LogTexts().back(), CStr(wformat(CStr(32677)) % file.GetFullPath()).ToUtf8());
    EXPECT_GE(wizard.saves, 2);
    // The poll asks the status.
    state->OnTimeOut();
    EXPECT_EQ(device.sent.back(), 0);
}

TEST_F(Run, TheHostFetchesOnlyWhatItLacksOneKindAtATime)
{
    state->Enter();
    Reply(100, Status(1, 3));
    EXPECT_EQ(samples->GetPortState(0), CAnalysisState::PortRunning);
    ASSERT_EQ(device.sent.back(), 2);
    Reply(102, Points(3, {10, 20, 30}));
    ASSERT_EQ(Data().GetFirstCount(), 3);
    EXPECT_DOUBLE_EQ(Data().GetAnalysisTemperature(), 35.0); // from the first points
    EXPECT_TRUE(state->IsPolling()); // nothing more to fetch

    // Status 5 while 3 are held: message 2, and only indexes 3 and 4 join.
    device.sent.clear();
    Reply(100, Status(1, 5, 1));
    ASSERT_EQ(device.sent, std::vector<int>{2});
    Reply(102, Points(5, {11, 21, 31, 40, 50}, 99.0f));
    ASSERT_EQ(Data().GetFirstCount(), 5);
    EXPECT_DOUBLE_EQ(Data().GetFirstIsotherm().GetAt(2).m_values[0], 30.0);
    EXPECT_DOUBLE_EQ(Data().GetFirstIsotherm().GetAt(3).m_values[0], 40.0);
    EXPECT_DOUBLE_EQ(Data().GetFirstIsotherm().GetAt(4).m_values[0], 50.0);
    EXPECT_DOUBLE_EQ(Data().GetAnalysisTemperature(), 35.0); // kept once points exist
    // The same status again: now the repeat isotherm.
    ASSERT_EQ(device.sent.back(), 4);
    Reply(104, Points(1, {12}));
    EXPECT_EQ(Data().GetRepeatCount(), 1);
    EXPECT_TRUE(state->IsPolling());
}

TEST_F(Run, CutAndInflatedRepliesAreReadWithinTheirBytes)
{
    state->Enter();
    struct Case {
        uint8_t id;
        std::vector<uint8_t> bytes;
        uint16_t firstAfter;
    };
    // A count of 100 with two entries' bytes adds two; a count of 1 with
    // three entries' bytes adds one more.
    Reply(100, Status(1, 100));
    Reply(102, Points(100, {1, 2}));
    EXPECT_EQ(Data().GetFirstCount(), 2);
    Reply(100, Status(1, 100));
    Reply(102, Points(3, {1, 2, 3, 4, 5}));
    EXPECT_EQ(Data().GetFirstCount(), 3);

    // Replies shorter than their heads are dropped, and the poll goes on.
    const std::vector<uint8_t> cut(5, 0xFF);
    for (uint8_t id : {100, 101, 102, 103, 104, 105, 106}) {
        const uint32_t dropped = state->GetDroppedReplies();
        Reply(id, cut);
        EXPECT_EQ(state->GetDroppedReplies(), dropped + 1) << int(id);
        EXPECT_TRUE(state->IsPolling()) << int(id);
    }
    // A leak-test reply whose head is there but no whole entry adds none.
    std::vector<uint8_t> head(16 + 23, 0);
    Put16(head, 0, 4);
    Reply(100, Status(1, 3, 0, 0, 4));
    ASSERT_EQ(device.sent.back(), 6);
    Reply(106, head);
    EXPECT_EQ(Data().GetLeakTestCount(), 0);
    // Nothing replied on a null reply either.
    state->OnDeviceReply(106, nullptr, 0);
    EXPECT_EQ(Data().GetLeakTestCount(), 0);
}

TEST_F(Run, AReplyThatAddsNothingWaitsForTheNextPoll)
{
    state->Enter();
    Reply(100, Status(1, 4));
    device.sent.clear();
    Reply(102, Points(0, {})); // the unit's count runs ahead of its list
    EXPECT_TRUE(device.sent.empty());
    EXPECT_TRUE(state->IsPolling());
}

TEST_F(Run, EventsAndLeakTestsJoinTheCollectedData)
{
    state->Enter();
    std::vector<uint8_t> events(8 + 32 * 2, 0);
    Put16(events, 0, 2);
    Put16(events, 8, 2);       // an evacuation
    Put16(events, 8 + 8, 30);  // time
    Put16(events, 8 + 10, 60); // duration
    events[8 + 12] = 2;        // H2
    PutF(events, 8 + 24, 0.01f);
    Put16(events, 40, 4); // a leak test
    std::vector<uint8_t> leaks(16 + 24, 0);
    Put16(leaks, 0, 1);
    Put16(leaks, 16, 45);
    Put16(leaks, 18, 7); // any result but 0 and 1 is 2
    PutF(leaks, 16 + 4, 0.5f);
    PutF(leaks, 16 + 8, -1.0f);
    Reply(100, Status(1, 0, 0, 2, 1));
    ASSERT_EQ(device.sent.back(), 5);
    Reply(105, events);
    ASSERT_EQ(Data().GetEventCount(), 2);
    ASSERT_EQ(device.sent.back(), 6);
    Reply(106, leaks);
    ASSERT_EQ(Data().GetLeakTestCount(), 1);
    EXPECT_TRUE(state->IsPolling());
}

TEST_F(Run, AnAbortWithoutPointsGivesTheSampleBackItsStatus)
{
    state->Enter();
    Reply(100, Status(1));
    state->Abort();
    EXPECT_EQ(device.sent.back(), 12);
    device.sent.clear();
    Reply(100, Status(2));
    // Acknowledged when the port ends, and again once nothing is left.
    EXPECT_EQ(device.Count(13), 2);
    EXPECT_EQ(samples->GetPortState(0), CAnalysisState::PortFinished);
    EXPECT_EQ(TheSample().GetStatus(), 8);
    EXPECT_EQ(LogTexts().back(), Text(32676, file, 1));
    EXPECT_EQ(wizard.events, std::vector<int>{2});
    EXPECT_FALSE(state->IsPolling());
}

TEST_F(Run, TheEndRightAfterTheStartFetchesTheDataThenFinishes)
{
    state->Enter();
    Reply(100, Status(2, 2));
    EXPECT_EQ(samples->GetPortState(0), CAnalysisState::PortQueued);
    EXPECT_EQ(device.Count(13), 0);
    Reply(102, Points(2, {5, 6}));
    EXPECT_EQ(device.Count(13), 1);
    EXPECT_EQ(TheSample().GetStatus(), CSampleBase::StatusComplete);
    EXPECT_EQ(samples->GetSamplesLoaded(), 0);
    EXPECT_EQ(LogTexts().back(), Text(32678, file, 1));
    EXPECT_EQ(wizard.events, std::vector<int>{1});
    // The sample on disk holds the points and its status.
    auto reread = Sample("run.SMP", 3);
    EXPECT_EQ(reread->GetStatus(), CSampleBase::StatusComplete);
    EXPECT_EQ(reread->GetData()->GetFirstCount(), 2);
}

// A run stopped with the Stop button, or let go of before its end (the
// wizard goes as the program closes), keeps the points it has and is
// stored as stopped, not complete; the log says it was aborted.
TEST_F(Run, ARunStoppedOrLetGoOfKeepsItsPointsAndIsStoredAsStopped)
{
    for (const bool letGo : {false, true}) {
        SCOPED_TRACE(letGo ? "let go" : "stopped");
        const std::string name = letGo ? "letgo.SMP" : "stopped.SMP";
        const CFileSpec run = WriteRunSample(name);
        ASSERT_FALSE(run.IsEmpty());
        ASSERT_TRUE(RunOn(run));
        wizard.events.clear();
        state->Enter();
        Reply(100, Status(1, 2));
        Reply(102, Points(2, {5, 6}));
        ASSERT_EQ(Data().GetFirstCount(), 2);
        if (letGo) {
            state->Leave();
            EXPECT_TRUE(wizard.events.empty());
        } else {
            state->Abort();
            Reply(100, Status(2, 2));
            EXPECT_EQ(samples->GetPortState(0), CAnalysisState::PortFinished);
            EXPECT_EQ(wizard.events, std::vector<int>{2});
            EXPECT_EQ(TheSample().GetStatus(), CSampleBase::StatusStopped);
            state->Leave();
        }
        auto reread = Sample(name, 3);
        EXPECT_EQ(reread->GetStatus(), CSampleBase::StatusStopped);
        EXPECT_EQ(reread->GetData()->GetFirstCount(), 2);
        ASSERT_FALSE(reread->GetSampleLog()->GetEntries().empty());
        EXPECT_EQ(reread->GetSampleLog()->GetEntries().back().m_text.ToUtf8(), Text(32676, run, 1));
    }
}

// Stop, from the wizard's button or from the header's, ends the run at
// once: the sample is stored as stopped with the points it holds, and
// nothing the unit reports after the OK is added, neither the answer to a
// request sent before it nor the points of later status records.
TEST_F(Run, StopEndsTheRunAtOnceAndAddsNothingReportedAfterIt)
{
    struct Case {
        const char* name;
        void (CAnalysisState::*stop)();
        int message;
    };
    const Case cases[] = {{"wizard", &CAnalysisState::Abort, 12}, {"header", &CAnalysisState::OperatorCommand9, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = std::string(c.name) + ".SMP";
        const CFileSpec run = WriteRunSample(name);
        ASSERT_FALSE(run.IsEmpty());
        ASSERT_TRUE(RunOn(run));
        wizard.events.clear();
        device.sent.clear();
        state->Enter();
        Reply(100, Status(1, 2));
        Reply(102, Points(2, {5, 6}));
        ASSERT_EQ(Data().GetFirstCount(), 2);
        // The unit holds two more points: the state asks for them, and the
        // stop comes before the answer.
        Reply(100, Status(1, 4));
        ASSERT_EQ(device.sent.back(), 2);
        device.sent.clear();
        (state.get()->*c.stop)();
        EXPECT_EQ(device.Count(c.message), 1);
        EXPECT_EQ(device.Count(12), 1);
        EXPECT_EQ(TheSample().GetStatus(), CSampleBase::StatusStopped);
        EXPECT_EQ(Sample(name, 3)->GetStatus(), CSampleBase::StatusStopped);
        Reply(102, Points(4, {5, 6, 7, 8}));
        EXPECT_EQ(Data().GetFirstCount(), 2);
        EXPECT_TRUE(state->IsPolling());
        // A unit that measures on for a while is not asked for its points.
        Reply(100, Status(1, 6));
        Reply(100, Status(2, 7, 1));
        EXPECT_EQ(device.Count(2), 0);
        EXPECT_EQ(device.Count(4), 0);
        EXPECT_GE(device.Count(13), 1);
        EXPECT_EQ(samples->GetPortState(0), CAnalysisState::PortFinished);
        EXPECT_EQ(wizard.events, std::vector<int>{2});
        EXPECT_FALSE(state->IsPolling());
        state->Leave();
        auto reread = Sample(name, 3);
        EXPECT_EQ(reread->GetStatus(), CSampleBase::StatusStopped);
        EXPECT_EQ(reread->GetData()->GetFirstCount(), 2);
        EXPECT_EQ(reread->GetData()->GetRepeatCount(), 0);
        EXPECT_EQ(reread->GetSampleLog()->GetEntries().back().m_text.ToUtf8(), Text(32676, run, 1));
    }
}

TEST_F(Run, AUnitMessageIsShownOnceUntilAnotherStatusClearsIt)
{
    state->Enter();
    for (int16_t message : {7, 7, 0, 7})
        Reply(100, Status(1, 0, 0, 0, 0, message));
    EXPECT_EQ(device.Count(14), 2);
    EXPECT_EQ(state->GetShownMessage(), 7);
}

TEST_F(Run, TheHoldFlagMovesThePortBetweenRunningAndHeld)
{
    state->Enter();
    auto held = Status(1);
    held[1] = 1;
    Reply(100, Status(1));
    Reply(100, held);
    EXPECT_EQ(samples->GetPortState(0), CAnalysisState::PortHeld);
    Reply(100, Status(1));
    EXPECT_EQ(samples->GetPortState(0), CAnalysisState::PortRunning);
    // An idle unit during the run finishes the sample.
    Reply(100, Status(0));
    EXPECT_EQ(samples->GetPortState(0), CAnalysisState::PortFinished);
    EXPECT_EQ(wizard.events, std::vector<int>{1});
}

TEST_F(Run, TheSavedFormKeepsTheMessageAndTheStatusAndADemoUnitDoesNotResume)
{
    state->Enter();
    Reply(100, Status(1, 0, 0, 0, 0, 9));
    std::stringstream stream;
    state->Save(stream);
    EXPECT_EQ(stream.str().size(), 8u);
    SAnalysisContext context;
    context.samples = samples;
    context.config = config;
    CAnalysisState restored(&wizard, &wizard, context);
    restored.Load(stream);
    EXPECT_EQ(restored.GetShownMessage(), 9);
    EXPECT_EQ(restored.GetSavedSampleStatus(), 8);
    EXPECT_FALSE(restored.IsLoadFailed());
    // A stream whose review part is not 1 fails.
    std::stringstream bad;
    bad.write("\x01\x00\x02\x00\x00\x00\x00\x00", 8);
    CAnalysisState broken(&wizard, &wizard, context);
    broken.Load(bad);
    EXPECT_TRUE(broken.IsLoadFailed());
}

TEST_F(Run, RepliesThatRepeatWhatTheSampleHoldsLeaveItsFileAlone)
{
    state->Enter();
    std::vector<uint8_t> events(8 + 32, 0);
    Put16(events, 0, 1);
    Put16(events, 8, 2); // an evacuation
    std::vector<uint8_t> leaks(16 + 24, 0);
    Put16(leaks, 0, 1);
    Put16(leaks, 16, 45);
    PutF(leaks, 16 + 4, 0.5f);
    const std::filesystem::path path(file.GetFullPath().ToUtf8());
    const struct {
        uint8_t id;
        std::vector<uint8_t> bytes;
    } replies[] = {{102, Points(2, {1, 2})}, {104, Points(1, {3})}, {105, events}, {106, leaks}};
    for (const auto& reply : replies) {
        Reply(reply.id, reply.bytes);
        const auto written = std::filesystem::last_write_time(path);
        // past the file system's time stamp granularity
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        Reply(reply.id, reply.bytes);
        EXPECT_EQ(std::filesystem::last_write_time(path), written) << "reply " << int(reply.id);
    }
    EXPECT_EQ(Data().GetFirstCount(), 2);
    EXPECT_EQ(Data().GetRepeatCount(), 1);
    EXPECT_EQ(Data().GetEventCount(), 1);
    EXPECT_EQ(Data().GetLeakTestCount(), 1);
    // a reply that brings a point writes the sample
    const auto before = std::filesystem::last_write_time(path);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    Reply(102, Points(3, {1, 2, 4}));
    EXPECT_NE(std::filesystem::last_write_time(path), before);
}

TEST_F(Run, RandomRepliesOfEveryLengthAddExactlyWhatTheirBytesHold)
{
    // A seeded stream of list replies with random counts and lengths against
    // a model: each list grows to the entries the longest reply carried.
    state->Enter();
    std::mt19937 random(20251215);
    struct List {
        uint8_t id;
        uint32_t head, entry;
        size_t held = 0;
    } lists[] = {{102, 8, 16}, {104, 8, 16}, {105, 8, 32}, {106, 16, 24}};
    auto counts = [&] {
        return std::vector<size_t>{Data().GetFirstCount(), Data().GetRepeatCount(), Data().GetEventCount(),
                                   Data().GetLeakTestCount()};
    };
    for (int op = 0; op < 20000; ++op) {
        List& list = lists[random() % 4];
        const uint16_t count = uint16_t(random() % 24);
        const size_t size = random() % (list.head + 24 * list.entry + 5);
        std::vector<uint8_t> bytes(size);
        for (uint8_t& b : bytes)
            b = uint8_t(random());
        if (size >= 2) {
            bytes[0] = uint8_t(count & 0xFF);
            bytes[1] = uint8_t(count >> 8);
        }
        for (size_t i = list.head; i + list.entry <= size; i += list.entry) {
            // Sound numbers in every entry: pressures and rates, times.
            PutF(bytes, i, 1.0f + float(i));
            PutF(bytes, i + 4, 2.0f);
            if (list.id == 105) {
                for (size_t k = 16; k < 28; k += 4)
                    PutF(bytes, i + k, 3.0f);
            }
        }
        state->OnDeviceReply(list.id, bytes.data(), uint32_t(bytes.size()));
        if (size >= list.head) {
            const size_t carried = std::min<size_t>(count, (size - list.head) / list.entry);
            list.held = std::max(list.held, carried);
        }
        const std::vector<size_t> now = counts();
        for (size_t k = 0; k < 4; ++k)
            ASSERT_EQ(now[k], lists[k].held) << "operation " << op << " list " << k;
    }
    EXPECT_GT(state->GetDroppedReplies(), 0u);
}


TEST_F(Run, ASaveOfTheSampleElsewhereSendsTheRecordAgainButOwnWritesDoNot)
{
    state->Enter();
    Reply(100, Status(1, 2));
    Reply(102, Points(2, {1, 2})); // the state writes the sample itself
    EXPECT_EQ(device.Count(7), 1);
    // The operator saves the sample from its window: the record goes again.
    state->OnSampleSaved(file, file);
    EXPECT_EQ(device.Count(7), 2);
    EXPECT_EQ(device.Count(8), 1); // the unit is not started again
    EXPECT_EQ(Data().GetFirstCount(), 2);
    // Another file's save is not ours.
    auto elsewhere = Sample("other.SMP");
    ASSERT_TRUE(elsewhere->WriteTo(CFileSpec()));
    EXPECT_EQ(device.Count(7), 2);
}

} // namespace analysis_state_test
