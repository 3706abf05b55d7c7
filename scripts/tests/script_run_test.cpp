// A script runs on the demo unit from Start to OnRunFinished: the step list
// of a script sample is compiled and sent to the unit's simulator, the run
// driver fetches the recorded blocks into the sample's collected data, the
// log monitor writes the run's log lines, and an editor holding the same
// sample sees rows and lines; the saved sample reads back.

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <memory>

#include "instrument/CScrCommTransport.h"
#include "instrument/demo/CScrCommTransportSim.h"
#include "instrument/link/CCommDataLink.h"
#include "instrument/link/CCommPhysicalLocal.h"
#include "instrument/tests/LinkTestSupport.h"
#include "platform/app/Application.h"
#include "samples/CAnalysisSamplesData.h"
#include "samples/CSampleLog.h"
#include "samples/tests/SampleFixture.h"
#include "scripts/CScrAnalysisCond.h"
#include "scripts/CScrAnlMon.h"
#include "scripts/CScrAnlRepeatStart.h"
#include "scripts/CScrAnlScript.h"
#include "scripts/CScrCollectedData.h"
#include "scripts/CScrFamily.h"
#include "instrument/CScrLogMonitor.h"
#include "scripts/CScrRecordingSets.h"
#include "scripts/CScrSample.h"
#include "instrument/CScrScriptBase.h"

namespace script_run_test {

// The run kind of the test: compiles the sample's step list, stores every
// data reply in the sample's collected data and writes the run's start and
// end into the sample's log through the unit's log monitor.
class SampleScriptRun : public CScrAnlMon {
public:
    SampleScriptRun(CScrCommTransport* transport, std::shared_ptr<CAnalysisSamplesData> samples,
                    std::shared_ptr<CScrSample> sample, CScrLogMonitor& log)
        : CScrAnlMon(nullptr, transport, std::move(samples), CStr(u"Demo")), m_sample(std::move(sample)), m_log(log)
    {
        CScrRecordingSets& sets = m_sample->GetConditions()->GetStepList().GetRecordingSets();
        m_sample->GetScriptData()->SetChannelCountSource([&sets](uint16_t set) {
            const CScrRecordingSet* known = sets.GetAt(set);
            return known ? int(known->GetChannels().size()) : 0;
        });
    }
    CStr GetPromptTitle() override { return CStr(u"Demo run"); }
    CStr GetWaitPromptText(uint8_t, uint16_t) override { return CStr(); }
    void BuildProgram(CScrScriptBase& program) override
    {
        m_sample->GetConditions()->GetStepList().Compile(program);
    }
    uint16_t GetProgramStepCount() override { return m_sample->GetConditions()->GetStepList().GetStepCount(); }
    void OnRunStarted() override
    {
        m_log.SetStepList(&m_sample->GetConditions()->GetStepList());
        m_log.SetPortLog(0, m_sample->GetSampleLog());
        m_log.WriteToSampleLog(0, 0, CStr(u"Script started"));
    }
    void StoreDataBlock(const CScrReply& reply, uint16_t) override
    {
        ++replies;
        if (!m_sample->GetScriptData()->AddDataRecord(reply.data.get(), reply.length))
            ++rejected;
    }
    void OnRunFinished() override
    {
        m_log.WriteToSampleLog(0, 0, CStr(u"Script finished"));
        m_log.SetPortLog(0, std::weak_ptr<CSampleLog>());
        m_log.SetStepList(nullptr);
        ++finished;
    }

    int replies = 0;
    int rejected = 0;
    int finished = 0;

private:
    std::shared_ptr<CScrSample> m_sample;
    CScrLogMonitor& m_log;
};

struct DemoScriptRun : sampletest::SampleFixture {
    static constexpr uint16_t Rows = 50;
    static constexpr uint16_t Channels = 5;

    void SetUp() override
    {
        SampleFixture::SetUp();
        Register7310Family();
    }

    // A script sample whose step list records one row of the set "Demo"
    // (five channels) Rows times.
    void WriteScriptSample(const CFileSpec& fspec)
    {
        CScrSample sample(0, &manager, fspec, 8, 1);
        ASSERT_TRUE(sample.IsOpen());
        CScrAnlScript& steps = sample.GetConditions()->GetStepList();
        auto repeat = std::make_unique<CScrAnlRepeatStart>();
        repeat->m_count = Rows;
        std::unique_ptr<CScrAnlStep> end = repeat->MakeBlockEnd();
        auto store = std::make_unique<CScrAnlStoreRecording>();
        store->m_selection.m_name = CStr(u"Demo");
        for (uint16_t c = 0; c < Channels; ++c)
            store->m_selection.m_selection[c] = 1;
        store->RegisterRecording(steps.GetRecordingSets());
        steps.InsertStep(std::move(repeat), 0);
        steps.InsertStep(std::move(store), 1);
        steps.InsertStep(std::move(end), 2);
        ASSERT_TRUE(sample.WriteTo(CFileSpec()));
    }

    static float ValueAt(const uint8_t* row, uint16_t v)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, row + 4 + 4 * v, 4); // stored as received (little-endian)
        return std::bit_cast<float>(bits);
    }
    static uint32_t TimeOf(const uint8_t* row)
    {
        uint32_t t = 0;
        std::memcpy(&t, row, 4);
        return t;
    }
};

TEST_F(DemoScriptRun, RunsFromStartToFinishWhileAnEditorHoldsTheSample)
{
    const CFileSpec fspec = FileAt("DEMO00001.SVT");
    WriteScriptSample(fspec);
    ASSERT_FALSE(HasFailure());

    FakeClock clock;
    CCommPhysicalLocal phys;
    CCommDataLink link(&phys);
    CScrCommTransport transport(&link, 3);
    CScrCommTransportSim unit(&phys.GetFarLink(), 3);
    unit.Seed(24);

    // The unit's log monitor.
    CScrLogMonitor::Setup setup;
    setup.hub = &manager;
    setup.file = FileAt("demo.sst");
    setup.unitName = CStr(u"Demo");
    CScrLogMonitor log(&transport, setup, nullptr, nullptr);
    log.Subscribe();
    transport.SetRunLog(&log);

    // The run records into the sample; an editor opens it meanwhile (an
    // editor already open would refuse the recording holder).
    auto sample = std::make_shared<CScrSample>(0, &manager, fspec, 5, 1);
    ASSERT_TRUE(sample->IsOpen());
    CScrSample editor(0, &manager, fspec, 4, 1);
    ASSERT_TRUE(editor.IsOpen());
    auto samples = std::make_shared<CAnalysisSamplesData>(1, 0xFFFFFFFFu, 0xFFFFFFFFu);
    samples->SetPortSample(0, sample);

    SampleScriptRun run(&transport, samples, sample, log);
    run.Start();
    EXPECT_EQ(run.GetPartsToFinish(), 3);
    for (int turn = 0; turn < 8000 && !run.finished; ++turn) {
        plat::Application::ProcessPending();
        clock.Advance(100);
    }
    ASSERT_EQ(run.finished, 1);
    EXPECT_EQ(run.GetPartsToFinish(), 0);
    EXPECT_EQ(run.GetLastRunState(), 0);
    EXPECT_EQ(run.rejected, 0);
    EXPECT_GE(run.replies, 2); // the unit's rows came in more than one block
    EXPECT_EQ(log.GetRunning(), 0); // the end message cleared the run flag

    // Every row the unit recorded, in time order, each value one the
    // simulator makes (a whole number from 0 to 9).
    CScrCollTableData& table = sample->GetScriptData()->GetTable(0);
    ASSERT_EQ(table.GetTotalRows(), Rows);
    ASSERT_EQ(table.GetValuesPerRow(), Channels);
    std::vector<std::vector<float>> recorded;
    uint32_t lastTime = 0;
    for (uint32_t r = 0; r < Rows; ++r) {
        const uint8_t* row = table.GetRow(r);
        EXPECT_GE(TimeOf(row), lastTime) << r;
        lastTime = TimeOf(row);
        std::vector<float> values;
        for (uint16_t v = 0; v < Channels; ++v) {
            const float f = ValueAt(row, v);
            EXPECT_TRUE(f >= 0.0f && f <= 9.0f && f == float(int(f))) << r << " " << v;
            values.push_back(f);
        }
        recorded.push_back(values);
    }

    // The editor took the rows and the log lines from the file.
    EXPECT_EQ(editor.GetScriptData()->GetTable(0).GetTotalRows(), Rows);
    auto hasLine = [](const CSampleLog& sampleLog, const char16_t* text) {
        for (const CSampleLogItem& item : sampleLog.GetEntries())
            if (item.m_text.Text() == text)
                return true;
        return false;
    };
    EXPECT_TRUE(hasLine(*editor.GetSampleLog(), u"Script started"));
    EXPECT_TRUE(hasLine(*editor.GetSampleLog(), u"Script finished"));

    // The saved sample reads back with the same rows and both lines.
    samples->SetPortSample(0, nullptr);
    sample.reset();
    CScrSample back(0, &manager, fspec, 3, 0);
    ASSERT_TRUE(back.IsOpen());
    CScrCollTableData& stored = back.GetScriptData()->GetTable(0);
    ASSERT_EQ(stored.GetTotalRows(), Rows);
    for (uint32_t r = 0; r < Rows; ++r)
        for (uint16_t v = 0; v < Channels; ++v)
            ASSERT_EQ(ValueAt(stored.GetRow(r), v), recorded[r][v]) << r << " " << v;
    EXPECT_TRUE(hasLine(*back.GetSampleLog(), u"Script started"));
    EXPECT_TRUE(hasLine(*back.GetSampleLog(), u"Script finished"));
    EXPECT_EQ(back.GetConditions()->GetStepList().GetStepCount(), 3);
    transport.SetRunLog(nullptr);
}

} // namespace script_run_test
