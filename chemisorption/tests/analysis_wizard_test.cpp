// The chemisorption analysis wizard: its transition table in both modes,
// the recovery after a restart, the elevator page and the sample page.

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/Format.h"
#include "chemisorption/analysis/AnalysisWizardPages.h"
#include "chemisorption/conditions/CAnalysisConditions.h"
#include "chemisorption/analysis/CAnlysisWizzardChemi.h"
#include "chemisorption/analysis/RunningSampleNote.h"
#include "chemisorption/documents/CChemStatSampleInfo.h"
#include "chemisorption/analysis/CChemStatSelectSamplesSubEditor.h"
#include "chemisorption/analysis/CSeqPort7310Config.h"
#include "chemisorption/documents/CollectedData.h"
#include "chemisorption/conditions/FlowSoakTasks.h"
#include "chemisorption/tests/ChemiSampleSupport.h"
#include "forms/CMMNumericEditField.h"
#include "forms/tests/FormsFixture.h"
#include "instrument/CInstConfig7310.h"
#include "instrument/channels/CManualSrc.h"
#include "samples/CAnalysisSamplesData.h"
#include "samples/CSampleLog.h"
#include "files/CComboAddBrowseCtrl.h"
#include "samples/NewSampleIDControl.h"
#include "files/CFileSubsystem.h"
#include "platform/window/Controls.h"
#include "foundation/CLogger.h"
#include "samples/CSeqOnePortSubEditor.h"
#include "forms/CMMListBoxBase.h"

namespace analysis_wizard_test {

namespace {

// Both overrides answer true, so the wizard carries on as if the unit had accepted the message.
// The tests read sent afterwards, and an empty list proves that neither kind of message went out.
struct SilentDevice : CAnalysisDevice {
    std::vector<int> sent;
    bool Send(uint8_t message) override
    {
        sent.push_back(message);
        return true;
    }
    bool SendParameters(const uint8_t*) override
    {
        // The parameter bytes are left unread and the fixed number 7 is noted instead, so sent
        // holds one number per call of either kind, in the order of the calls.
        sent.push_back(7);
        return true;
    }
};

// A frame whose content the test supplies: OnCreated hands the frame itself to build and passes on
// its answer, so a test can create views with the frame as their parent. Without a build function
// creation simply succeeds.
struct Frame : CMMViewFrame {
    std::function<bool(Frame&)> build;
    bool OnCreated() override { return build ? build(*this) : true; }
};

// The wizard gets the plain address of device, so a wizard must not outlive the fixture. The tests
// keep theirs in local pointers, which are gone before the fixture's members are.
struct Wizard : chemitest::SampleFiles {
    SilentDevice device;
    std::shared_ptr<CInstConfig7310> config;
    void SetUp() override
    {
        chemitest::SampleFiles::SetUp();
        formstest::LoadTemplates();
        GetFilledTaskCatalogue();
        RegisterChemisorptionSubsets();
        // A new unit for each test keeps a busy mark or a gas name set by one test from reaching
        // the next. Make hands this same object to the wizard, so tests see the wizard's effect on
        // it through config.
        config = std::make_shared<CInstConfig7310>(1, 1);
        config->SetSecondGasName(0, CStr(u"H2"));
    }
    void TearDown() override
    {
        // A test that stops early at a failed assertion may leave the unit busy. The null check
        // covers a SetUp that failed before the unit was made, since TearDown runs in that case
        // too.
        if (config && config->IsBusy())
            config->ClearBusy();
        formstest::Pump();
        chemitest::SampleFiles::TearDown();
    }
    std::unique_ptr<CAnlysisWizzardChemi> Make(int mode)
    {
        // The configuration is shared with the wizard, while hub and device are addresses of
        // objects that stay with the fixture. The mode, 0 or 1, selects which half of the
        // transition table applies.
        CAnlysisWizzardChemi::SUnit unit;
        unit.config = config;
        unit.hub = &Manager();
        unit.device = &device;
        return std::make_unique<CAnlysisWizzardChemi>(nullptr, unit, mode);
    }
    // Writes a sample file with the given status and number of points and returns its path. With
    // points = 3 the isotherm gets the pairs (10, 1), (20, 2) and (30, 3); with 0 it stays empty.
    // The sample object is local, so it is let go before the caller assigns the file to a port.
    CFileSpec WriteSample(const std::string& name, uint16_t status, int points, int mode = 4)
    {
        auto sample = Sample(name, mode);
        sample->GetConditions()->GetAnalysisGas().SetAdsorptiveName(CStr(u"H2"));
        for (int i = 0; i < points; ++i)
            sample->GetData()->AddFirstIsothermPoint(10.0 * (i + 1), 1.0 * (i + 1), 5, 0, 0);
        sample->SetStatus(status);
        // An EXPECT, because the ASSERT macros return without a value and cannot stand in a
        // function that returns one. The path is returned even when the write failed.
        EXPECT_TRUE(sample->WriteTo(CFileSpec()));
        return sample->GetFileSpec();
    }
};

} // namespace

// NextState is asked through the class alone, so no wizard, unit or file is needed. A row reads
// mode, state, event, next state: {0, 3, 2, 4} means that in mode 0 event 2 leads from state 3 to
// state 4, whereas {1, 3, 2, 1} sends the same event in mode 1 back to the first page.
TEST(WizardTable, EveryPairOfBothModes)
{
    struct Case {
        int mode;
        int16_t state;
        int event;
        int16_t next; // -1: ignored
    } cases[] = {
        {0, 0, 0, 1}, {0, 1, 3, 0}, {0, 1, 1, 2}, {0, 2, 0, 1}, {0, 2, 1, 3}, {0, 2, 3, 0},
        {0, 3, 2, 4}, {0, 3, 1, 4}, {0, 3, 0, 1}, {0, 4, 1, 1}, {0, 4, 3, 0},
        {1, 0, 0, 1}, {1, 1, 3, 0}, {1, 1, 1, 2}, {1, 2, 0, 1}, {1, 2, 1, 3}, {1, 2, 3, 0},
        {1, 3, 1, 3}, {1, 3, 2, 1},
        // Not in the table: ignored.
        {0, 1, 0, -1}, {0, 1, 2, -1}, {0, 3, 3, -1}, {0, 4, 0, -1}, {0, 4, 2, -1},
        {1, 3, 0, -1}, {1, 3, 3, -1}, {1, 4, 1, -1}, {1, 4, 3, -1}, {0, 0, 1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CAnlysisWizzardChemi::NextState(c.mode, c.state, c.event), c.next)
            << "mode " << c.mode << " state " << c.state << " event " << c.event;
}

TEST_F(Wizard, EventsMoveThroughTheStatesAndTheElevatorPageHasNoStateObject)
{
    auto wizard = Make(0);
    EXPECT_FALSE(wizard->IsActive());
    // Enter follows the row {0, 0, 0, 1}, and the unit counts as busy from here until the wizard
    // is back in state 0, which the end of this test checks.
    wizard->Enter();
    EXPECT_EQ(wizard->GetCurrentStateId(), 1);
    EXPECT_TRUE(config->IsBusy());
    EXPECT_TRUE(dynamic_cast<CAnalysisSelectSamplesState*>(wizard->GetCurrentState()));
    wizard->OnStateEvent(2); // not in the table
    EXPECT_EQ(wizard->GetCurrentStateId(), 1);
    wizard->OnStateEvent(1);
    EXPECT_EQ(wizard->GetCurrentStateId(), 2);
    // The state number moves on to 2 while the state pointer is null, so code that uses
    // GetCurrentState has to allow for null here and must not take it for an inactive wizard.
    EXPECT_EQ(wizard->GetCurrentState(), nullptr);
    EXPECT_TRUE(wizard->IsShown(0));
    // The button does what event 0 does in the table: {0, 2, 0, 1} leads from the elevator page
    // back to the sample page.
    wizard->OnButton(0); // back
    EXPECT_EQ(wizard->GetCurrentStateId(), 1);
    wizard->OnStateEvent(3);
    EXPECT_EQ(wizard->GetCurrentStateId(), 0);
    EXPECT_FALSE(config->IsBusy());
    // Paging forward, back and out again without reaching the analysis must leave the unit
    // undisturbed.
    EXPECT_TRUE(device.sent.empty());
}

TEST_F(Wizard, AStartWithoutASampleFallsBackToTheFirstPageAndSendsNothing)
{
    auto wizard = Make(0);
    wizard->Enter();
    wizard->OnStateEvent(1);
    // By the table, event 1 in state 2 leads to state 3. That the wizard stands at 1 afterwards
    // shows that the missing sample is noticed on the way into the analysis, after the transition
    // was allowed.
    wizard->OnStateEvent(1); // the analysis: no sample on the port
    EXPECT_EQ(wizard->GetCurrentStateId(), 1);
    EXPECT_TRUE(device.sent.empty());
}

// The points found in the file decide the outcome: a sample with three points is kept as stopped,
// one without points goes back to having no data. In both cases the same two log entries are
// expected at the end.
TEST_F(Wizard, RecoveryAfterARestartFinishesTheSampleAsStoppedAndTellsTheUnitNothing)
{
    struct Case {
        int points;
        uint16_t status;
    } cases[] = {{3, CSampleBase::StatusStopped}, {0, CSampleBase::StatusNoData}};
    int n = 0;
    for (const Case& c : cases) {
        // The counter gives each case a file of its own, recover1.SMP and recover2.SMP, so the log
        // of the first case cannot satisfy the checks of the second.
        const std::string name = "recover" + std::to_string(++n) + ".SMP";
        // The file is first written as a sample without data so that it can be put on the port. It
        // is then released and written again as under analysis, and the recovery still has to find
        // it, because the log entry checked below names its path.
        const CFileSpec file = WriteSample(name, CSampleBase::StatusNoData, 0);
        auto wizard = Make(0);
        wizard->Enter();
        ASSERT_TRUE(wizard->GetSamples()->AssignPort(0, file));
        wizard->GetSamples()->ReleaseAllSamples();
        // The analysis was under way when the program stopped (a file in
        // its analysis state keeps status 2).
        WriteSample(name, CSampleBase::StatusUnderAnalysis, c.points, 5);
        // Stages the unit as an interrupted analysis leaves it. Clearing sent makes sure that the
        // check after the recovery sees nothing but what the recovery itself sends.
        config->SetBusy();
        device.sent.clear();
        wizard->RecoverAfterRestart();
        EXPECT_TRUE(device.sent.empty()) << n;
        EXPECT_EQ(wizard->GetCurrentStateId(), 1);
        // The sample is read from its file again and not through the wizard, so the status and the
        // log checked are the ones that were stored.
        auto sample = Sample("recover" + std::to_string(n) + ".SMP", 3);
        EXPECT_EQ(sample->GetStatus(), c.status) << n;
        const auto& entries = sample->GetSampleLog()->GetEntries();
        std::string all;
        for (const auto& e : entries)
            all += e.m_text.ToUtf8() + "|";
        // The check below reads entry size() - 2. The size is unsigned, so with a single entry the
        // index would wrap to a huge number; the assertion ends the test before that and prints
        // the joined texts.
        ASSERT_GE(entries.size(), 2u) << all;
        // The order of the entries counts: the one naming the file and port 1 comes last, and the
        // one naming the unit comes directly before it.
        EXPECT_EQ(entries.back().m_text.ToUtf8(),
                  CStr(wformat(CStr(32676)) % file.GetFullPath() % 1).ToUtf8());
        EXPECT_EQ(entries[entries.size() - 2].m_text.ToUtf8(),
                  CStr(wformat(CStr(2022)) % config->GetDisplayName()).ToUtf8());
        // The next case enters a new wizard on the same unit, so this one has to leave first.
        wizard->Leave();
    }
}

TEST_F(Wizard, TheElevatorPageWaitsForTheUnitToReportTheElevatorReady)
{
    auto wizard = Make(0);
    SManualStatus status{};
    status.elevatorUp = 0;
    // The source starts with the elevator not up, so the page has to take its first text and
    // button state from what the source already holds, before a status is reported.
    CManualSrc source(status, std::weak_ptr<CCommManualFE>(), config);
    Frame frame;
    std::unique_ptr<CSetupElevatorsView> owned;
    CSetupElevatorsView* view = nullptr;
    // The view needs the frame as its parent and is therefore made while the frame is created. The
    // frame gets a plain pointer; owned keeps the view, which lets the test destroy it at a moment
    // of its choice.
    frame.build = [&](Frame& f) {
        owned = std::make_unique<CSetupElevatorsView>(&f, plat::Rect{0, 0, 400, 200}, wizard.get(), &source);
        view = owned.get();
        f.AddView(view);
        return true;
    };
    ASSERT_TRUE(frame.CreateFrame({}, &formstest::MainFrame()));
    ASSERT_NE(view, nullptr);
    // While the elevator is not up, text 32251 stands in front of text 32250 and flag 1 is off.
    // Once it is up only 32250 remains.
    EXPECT_EQ(view->GetViewText().ToUtf8(), (CStr(32251) + CStr(32250)).ToUtf8());
    EXPECT_FALSE(wizard->IsEnabledFlag(1));
    status.elevatorUp = 1;
    source.OnManualStatus(status);
    EXPECT_EQ(view->GetViewText().ToUtf8(), CStr(32250).ToUtf8());
    EXPECT_TRUE(wizard->IsEnabledFlag(1));
    // The way back is tested too: an elevator that leaves its place must take the permission to go
    // on away again.
    status.elevatorUp = 0;
    source.OnManualStatus(status);
    EXPECT_FALSE(wizard->IsEnabledFlag(1));
    EXPECT_EQ(source.GetSinkCount(), 1u);
    // The source outlives the page, so the page has to sign off when it is destroyed; otherwise
    // the next status would go to a view that no longer exists. The count of 1 before it shows
    // that repeated reports did not sign the page up again.
    owned.reset();
    EXPECT_EQ(source.GetSinkCount(), 0u);
    frame.Destroy();
    formstest::Pump();
}

TEST_F(Wizard, TheSamplePageEnablesStartOnlyWithALoadedSampleAndCarriesTheFreeSpace)
{
    auto wizard = Make(0);
    wizard->Enter();
    // The page is built on the state object of the wizard's first page, so Enter has to come
    // first. The cast fails with null if the wizard stands anywhere else.
    auto* state = dynamic_cast<CAnalysisSelectSamplesState*>(wizard->GetCurrentState());
    ASSERT_NE(state, nullptr);
    Frame frame;
    std::unique_ptr<CAnalysisSelectSamplesStateView> owned;
    CAnalysisSelectSamplesStateView* view = nullptr;
    frame.build = [&](Frame& f) {
        owned = std::make_unique<CAnalysisSelectSamplesStateView>(&f, state, wizard->GetSamples(), 30001);
        view = owned.get();
        f.AddView(view);
        return true;
    };
    ASSERT_TRUE(frame.CreateFrame({}, &formstest::MainFrame()));
    ASSERT_NE(view, nullptr);
    view->UpdateNextButton();
    EXPECT_FALSE(wizard->IsEnabledFlag(1));
    CChemStatSelectSamplesSubEditor* sub = view->GetSubEditor();
    ASSERT_NE(sub, nullptr);
    ASSERT_NE(sub->GetFirstField(0), nullptr);
    ASSERT_NE(sub->GetSecondField(0), nullptr);
    EXPECT_FALSE(sub->GetFirstField(0)->IsEnabled()); // no sample on the port

    // A sample on the port: its free space shows, and Start may be chosen.
    const CFileSpec file = WriteSample("page.SMP", CSampleBase::StatusNoData, 0);
    ASSERT_TRUE(wizard->GetSamples()->AssignPort(0, file));
    // The port hands out a weak pointer. Locking it gives the very sample the page works on, so
    // changes made here need no file, just a refresh of the row.
    auto sample = std::dynamic_pointer_cast<CChemStatSample>(wizard->GetSamples()->GetSampleAt(0).lock());
    ASSERT_TRUE(sample);
    sample->GetConditions()->GetFreeSpace().Mode() = CFreeSpaceOptions::Entered;
    // With the mode set to Entered, the value at index 3 is the one the first field shows, as the
    // 33.0 in the buffer confirms below.
    sample->GetConditions()->GetFreeSpace().Value(3) = DManualFreespace(33.0);
    // The sample was changed behind the page's back, so the row and the button both have to be
    // told to look again. RefreshRow carries values from the sample to the fields, CommitRow the
    // other way.
    sub->RefreshRow(0);
    view->UpdateNextButton();
    EXPECT_TRUE(wizard->IsEnabledFlag(1));
    EXPECT_TRUE(sub->GetFirstField(0)->IsEnabled());
    EXPECT_DOUBLE_EQ(sub->GetFirstBuffer().GetValue(), 33.0);
    // What is typed goes to the values of the sample's mode.
    sub->GetFirstField(0)->SetText(CStr(u"44").Text());
    sub->CommitRow(0);
    // The typed 44 replaces the 33 at index 3, while index 1, which this test does not set, keeps
    // its 20. A commit that wrote to the wrong mode's values would show in one of the two.
    EXPECT_DOUBLE_EQ(sample->GetConditions()->GetFreeSpace().GetValue(3).GetValue(), 44.0);
    EXPECT_DOUBLE_EQ(sample->GetConditions()->GetFreeSpace().GetValue(1).GetValue(), 20.0);
    // The view goes before its frame, and before Leave ends the wizard state it was built on.
    owned.reset();
    frame.Destroy();
    formstest::Pump();
    wizard->Leave();
}


// Each case writes a sample, loads it into a samples object of its own and compares the verdict
// and the collected lines. The wizard is not entered, as the check works on the samples handed to
// it.
TEST_F(Wizard, TheCheckBeforeTheStartRefusesWhatTheRecordHasNoRoomFor)
{
    auto wizard = Make(0);
    struct Case {
        const char* name;
        int targets;       // target pressures, one row each or a stepped row
        int flows;         // flow tasks in the pretreatment
        const char16_t* analysisGas;
        const char16_t* flowGas;
        bool passes;
        std::string line; // expected in the collected lines (empty: none)
    } cases[] = {
        {"fits.SMP", 10, 2, u"H2", u"H2", true, ""},
        {"helium.SMP", 10, 0, u"He", u"H2", true, ""},
        {"heliumflow.SMP", 10, 1, u"H2", u"He", false, CStr(wformat(CStr(30001)) % CStr(u"He") % 1).ToUtf8()},
        {"targets.SMP", 2500, 0, u"H2", u"H2", false, CStr(wformat(CStr(30008)) % 2500 % 2000).ToUtf8()},
        {"tasks.SMP", 10, 30, u"H2", u"H2", false, CStr(wformat(CStr(30009)) % (64 + 30 * 24) % 736).ToUtf8()},
    };
    // The size behind the last case is 64 + 24 per flow task: 30 flows give 784, above the 736
    // allowed, while the 2 flows of the first case give 112. The most that stays within the limit
    // is 28, which comes to exactly 736.
    for (const Case& c : cases) {
        {
            // The inner block lets go of the sample before the port opens the same file.
            auto sample = Sample(c.name);
            CAnalysisConditions& conditions = *sample->GetConditions();
            conditions.GetAnalysisGas().SetAdsorptiveName(CStr(c.analysisGas));
            conditions.GetPreparation().GetGas().SetAdsorptiveName(CStr(u"He"));
            CTaskList& tasks = conditions.GetPreparation().GetTaskList();
            // The flow tasks are added behind the default tasks, so c.flows counts the additional
            // ones and not the whole list.
            tasks.SetDefaults();
            for (int i = 0; i < c.flows; ++i) {
                auto* flow = new FlowTask(&conditions);
                flow->Gas().SetMnemonic(CStr(c.flowGas));
                tasks.Append(flow);
            }
            CChemStatPressureTable& targets = conditions.GetTargets();
            // The table is emptied first so that the number of targets is exactly the one the case
            // states.
            targets.RemoveAll();
            if (c.targets > 100) {
                CPressureData row(2500, 2.5, 0, 0, 0);
                // One row stands for many targets: going up to 2.5 in steps of 0.001 makes 2.5 /
                // 0.001 = 2500 of them, more than the 2000 named in the expected line. Counting
                // rows alone would find one.
                row.m_pressureIncrement = DPressureRel(0.001);
                targets.Append(row);
            } else {
                for (int i = 1; i <= c.targets; ++i)
                    targets.Append(CPressureData(10.0 * i, 0.01 * i, 0, 0, 0));
            }
            ASSERT_TRUE(sample->WriteTo(CFileSpec()));
        }
        auto samples = std::make_shared<CChemStatAnalysisSamplesData>(1);
        ASSERT_TRUE(samples->AssignPort(0, FileAt(c.name))) << c.name;
        CStr lines;
        EXPECT_EQ(wizard->CheckSampleForAnalysis(samples.get(), lines), c.passes) << c.name << ": " << lines.ToUtf8();
        if (c.line.empty())
            EXPECT_TRUE(lines.IsEmpty()) << c.name << ": " << lines.ToUtf8();
        else
            EXPECT_NE(lines.ToUtf8().find(c.line), std::string::npos) << c.name << ": " << lines.ToUtf8();
        samples->ReleaseAllSamples();
    }
    // Nothing chosen: text 2632.
    auto empty = std::make_shared<CChemStatAnalysisSamplesData>(1);
    CStr lines;
    // A samples object with nothing on its port has to be refused with its own text and must not
    // pass for want of anything to object to.
    EXPECT_FALSE(wizard->CheckSampleForAnalysis(empty.get(), lines));
    EXPECT_EQ(lines.ToUtf8(), CStr(2632).ToUtf8());
}

} // namespace analysis_wizard_test

namespace analysis_wizard_test {

namespace {

// A unit whose settings file lies in the test's folder: the sequence file
// goes beside it.
class FolderUnit : public CInstConfig7310 {
public:
    explicit FolderUnit(CFileSpec settings) : CInstConfig7310(1, 1), m_settings(std::move(settings)) {}
    // Files placed by the path of the settings file, such as the sequence file and the note of a
    // running sample, follow this override into the test's folder.
    CFileSpec GetSstFile() const override { return m_settings; }

private:
    CFileSpec m_settings;
};

// Runs the wizard on a unit whose files lie in the test's folder and on a message queue that
// starts empty. It replaces a shared service function for the length of a test, so SetUp and
// TearDown have to stay a pair.
struct SequencePage : Wizard {
    std::function<bool(const CFileSpec&, int)> savedGroup;
    // What the user was told (the log queues it in tests).
    static std::vector<std::string> Shown()
    {
        std::vector<std::string> shown;
        // Entries of kind 0 are left out; the others keep the order in which they were queued.
        for (const auto& m : CLogger::Get().GetQueue())
            if (m.kind != 0)
                shown.push_back(m.text.ToUtf8());
        return shown;
    }
    void SetUp() override
    {
        Wizard::SetUp();
        // The unit of the base fixture is replaced before a test calls Make, since a wizard keeps
        // the configuration it was given. The gas name belongs to the replaced object and has to
        // be set again.
        config = std::make_shared<FolderUnit>(FileAt("unit1.sst"));
        config->SetSecondGasName(0, CStr(u"H2"));
        // The function is reached through a static call and so is shared with other tests. It is
        // kept here and put back in TearDown; in between, group 1 counts as the family of every
        // file.
        savedGroup = CAnalysisSamplesData::Services().isFamilyGroup;
        CAnalysisSamplesData::Services().isFamilyGroup = [](const CFileSpec&, int group) { return group == 1; };
        CLogger::Get().Reset();
    }
    void TearDown() override
    {
        CLogger::Get().Reset();
        CAnalysisSamplesData::Services().isFamilyGroup = savedGroup;
        Wizard::TearDown();
    }
    CFileSpec SequenceFile() const
    {
        CFileSpec file = FileAt("unit1.sst");
        file.SetExtension(CStr(u"*.SEQ"));
        return file;
    }
    // A sample without data, with the pretreatment task list switched on
    // or off and the temperature control mode.
    CFileSpec Fresh(const std::string& name, bool tasks, int16_t mode)
    {
        auto sample = Sample(name);
        sample->GetConditions()->GetAnalysisGas().SetAdsorptiveName(CStr(u"H2"));
        sample->GetConditions()->GetPreparation().TaskListSwitch() = tasks ? 1 : 0;
        sample->GetConditions()->GetTemperature().ControlMode() = mode;
        sample->SetStatus(CSampleBase::StatusNoData);
        EXPECT_TRUE(sample->WriteTo(CFileSpec()));
        return sample->GetFileSpec();
    }
    // Loads the file onto port 0 of a samples object for one port. The entry holds the sample
    // until it is released, which matters where the same file is opened again later.
    std::shared_ptr<CAnalysisSamplesData> Entry(const CFileSpec& file)
    {
        auto entry = std::make_shared<CChemStatAnalysisSamplesData>(1);
        EXPECT_TRUE(entry->AssignPort(0, file));
        return entry;
    }
};

} // namespace

TEST_F(SequencePage, TheWizardIsStoredWholeInBothModes)
{
    for (int mode : {0, 1}) {
        // Each mode is judged by its own messages, so those of the pass before are dropped.
        CLogger::Get().Reset();
        auto wizard = Make(mode);
        wizard->Enter();
        if (mode == 1)
            wizard->GetSequence().push_back(Entry(Fresh("kept.SMP", false, 0)));
        wizard->OnStateChanged();
        ASSERT_TRUE(wizard->GetRecord()->IsOpen());
        // The streamed part is evaluated only when the expectation fails, that is, when there is a
        // first message to show. Shown()[0] is therefore not read from an empty list.
        EXPECT_TRUE(Shown().empty()) << mode << ": " << Shown()[0];
        wizard->OnButton(3);
        EXPECT_TRUE(Shown().empty()) << mode << ": " << Shown()[0];
    }
}

TEST_F(SequencePage, EnteringReadsTheSequenceFileBackOnlyWhenThereIsOne)
{
    {
        // No sequence file: the page starts empty and says nothing.
        auto wizard = Make(1);
        wizard->Enter();
        ASSERT_NE(dynamic_cast<CSeqOnePortAnalysisState*>(wizard->GetCurrentState()), nullptr);
        EXPECT_TRUE(wizard->GetSequence().empty());
        EXPECT_TRUE(Shown().empty()) << Shown()[0];
        wizard->OnButton(3);
        EXPECT_EQ(wizard->GetCurrentStateId(), 0);
    }
    // Closing the page wrote the (empty) sequence; a written sequence of two
    // samples comes back on the next start with text 13514.
    EXPECT_TRUE(SequenceFile().FileExists());
    CPortSequence two{Entry(Fresh("first.SMP", false, 0)), Entry(Fresh("second.SMP", false, 0))};
    ASSERT_TRUE(WriteSequenceFile(SequenceFile(), two));
    // The entries still hold both samples. They are released so that the wizard can load the same
    // files when it reads the sequence back.
    for (const auto& entry : two)
        entry->ReleaseAllSamples();
    CLogger::Get().Reset();
    auto wizard = Make(1);
    wizard->Enter();
    ASSERT_EQ(wizard->GetSequence().size(), 2u);
    EXPECT_TRUE(wizard->GetSequence()[1]->GetPortFileSpec(0).IsSamePath(FileAt("second.SMP")));
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0], CStr(13514).ToUtf8());
    // Leaving by Close writes the sequence as it stands.
    wizard->GetSequence().pop_back();
    wizard->OnButton(3);
    CPortSequence back;
    CSeqPort7310Config policy;
    // The file is read into a second sequence, so the check sees what was stored and not what the
    // wizard still has in memory. Only first.SMP may be left after the pop_back.
    ReadSequenceFile(SequenceFile(), back, 0, 1, policy);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_TRUE(back[0]->GetPortFileSpec(0).IsSamePath(FileAt("first.SMP")));
}

TEST_F(SequencePage, TheCheckNamesTheSampleThatDoesNotFitWithItsPosition)
{
    auto wizard = Make(1);
    wizard->Enter();
    auto* state = dynamic_cast<CSeqOnePortAnalysisState*>(wizard->GetCurrentState());
    ASSERT_NE(state, nullptr);
    // The third sample is heated without pretreatment after one analysed at
    // its set temperature: it alone does not fit.
    const CFileSpec third = Fresh("third.SMP", false, 0);
    state->GetSequence() = {Entry(Fresh("one.SMP", false, 0)), Entry(Fresh("two.SMP", false, 0)), Entry(third)};
    auto loaded = std::dynamic_pointer_cast<CChemStatSample>(state->GetSequence()[2]->GetSampleAt(0).lock());
    ASSERT_TRUE(loaded);
    // The mode is changed in the loaded sample and not in its file, so the report below shows that
    // the check judges the samples as they are held in the sequence.
    loaded->GetConditions()->GetTemperature().ControlMode() = 1;
    CLogger::Get().Reset();
    const std::string report = state->CheckSequence().ToUtf8();
    // The sample sits at index 2 and is reported as position 3. Its block consists of the path
    // shortened to 54, the position line, two reason lines and a blank line; the user is shown the
    // same text with its ends trimmed.
    const std::string expected = third.GetCompactPath(54).ToUtf8() + "\r\n" +
                                 CStr(wformat(CStr(13546)) % 3).ToUtf8() + "\r\n" + CStr(13542).ToUtf8() +
                                 "\r\n" + CStr(13545).ToUtf8() + "\r\n" + "\r\n";
    EXPECT_EQ(report, expected);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0], CStr::FromUtf8(expected).Trim().ToUtf8());
    // Samples that fit report nothing.
    state->GetSequence().pop_back();
    CLogger::Get().Reset();
    EXPECT_TRUE(state->CheckSequence().IsEmpty());
    EXPECT_TRUE(Shown().empty());
    wizard->OnButton(3);
}

TEST_F(SequencePage, NextWaitsForASampleInTheSequenceAndTheSequenceTabShowsTheSameList)
{
    auto wizard = Make(1);
    wizard->Enter();
    auto* state = dynamic_cast<CSeqOnePortAnalysisState*>(wizard->GetCurrentState());
    ASSERT_NE(state, nullptr);
    Frame frame;
    std::unique_ptr<CSeqOnePortAnalysisView> page, tab;
    frame.build = [&](Frame& f) {
        page = std::make_unique<CSeqOnePortAnalysisView>(&f, state);
        f.AddView(page.get());
        return true;
    };
    ASSERT_TRUE(frame.CreateFrame({}, &formstest::MainFrame()));
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetSequenceEditor(), nullptr);
    EXPECT_FALSE(wizard->IsEnabledFlag(1));
    EXPECT_EQ(page->GetSequenceEditor()->GetEntryList()->GetCount(), 0);

    state->GetSequence().push_back(Entry(Fresh("one.SMP", false, 0)));
    // The entry was put straight into the state's sequence, so the page learns of it through the
    // refresh, which updates the list and flag 1 together.
    page->RefreshPage();
    EXPECT_TRUE(wizard->IsEnabledFlag(1));
    EXPECT_EQ(page->GetSequenceEditor()->GetEntryList()->GetCount(), 1);

    // A free-space entry that is not a number holds Next back.
    page->GetFirstField()->SetText(CStr(u"abc").Text());
    // Setting the text does not by itself judge it. Losing the focus does, and that is where the
    // page decides about Next: "abc" turns it off and "25" turns it on again.
    page->GetFirstField()->OnKillFocus(nullptr);
    EXPECT_FALSE(wizard->IsEnabledFlag(1));
    page->GetFirstField()->SetText(CStr(u"25").Text());
    page->GetFirstField()->OnKillFocus(nullptr);
    EXPECT_TRUE(wizard->IsEnabledFlag(1));

    // The frame's sequence tab: the same sequence, with no say over Next.
    SSeqPageParts parts = state->GetParts();
    parts.showSecond = false;
    tab = std::make_unique<CSeqOnePortAnalysisView>(&frame, parts);
    tab->RefreshPage();
    ASSERT_NE(tab->GetSequenceEditor(), nullptr);
    EXPECT_EQ(tab->GetSequenceEditor()->GetEntryList()->GetCount(), 1);
    EXPECT_FALSE(tab->GetSecondField()->IsEnabled());
    EXPECT_TRUE(tab->GetFirstField()->IsEnabled());
    state->GetSequence().clear();
    tab->RefreshPage();
    EXPECT_TRUE(wizard->IsEnabledFlag(1)); // only the page itself tells the wizard
    // Tab and page go before the frame they lie in, and both before the button that ends the
    // wizard's state.
    tab.reset();
    page.reset();
    frame.Destroy();
    formstest::Pump();
    wizard->OnButton(3);
}

// A run cut off without an end (killed, a crash, a power cut) leaves its
// note beside the unit's settings file and its sample under analysis with
// the points so far. The unit's next start finishes that sample as Stop
// finishes a run, tells the user once, naming the sample and the points it
// keeps, and removes the note; a note of a sample that is not under
// analysis (its run ended) changes nothing and tells nothing, but goes too.
TEST_F(SequencePage, TheNextStartFinishesTheSampleACutOffRunLeft)
{
    namespace fs = std::filesystem;
    // The note's name is that of the settings file with .run added, unit1.sst.run, and it lies in
    // the same folder.
    const fs::path note = fs::u8path(FileAt("unit1.sst.run").GetFullPath().ToUtf8());
    struct Case {
        const char* what;
        uint16_t left;
        int points;
        uint16_t status;
        int points_after;
        bool logged;
    } cases[] = {
        {"cut off with points", CSampleBase::StatusUnderAnalysis, 3, CSampleBase::StatusStopped, 3, true},
        {"cut off before a point", CSampleBase::StatusUnderAnalysis, 0, CSampleBase::StatusNoData, 0, true},
        {"a run that ended", CSampleBase::StatusComplete, 3, CSampleBase::StatusComplete, 3, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "left" + std::to_string(++n) + ".SMP";
        const CFileSpec file = WriteSample(name, CSampleBase::StatusNoData, c.points);
        size_t entries = 0;
        {
            // As the run writes its sample: held for the run, under analysis.
            auto run = Sample(name, 5);
            ASSERT_TRUE(run->IsOpen()) << c.what;
            run->SetStatus(c.left);
            ASSERT_TRUE(run->WriteTo(CFileSpec())) << c.what;
            // The number of log entries before the restart is kept, so that the check at the end
            // can ask for exactly one more, or for none where the run had ended.
            entries = run->GetSampleLog()->GetEntries().size();
        }
        ASSERT_EQ(Sample(name, 3)->GetStatus(), c.left) << c.what;
        ASSERT_TRUE(running_sample::Note(*config, file)) << c.what;
        ASSERT_TRUE(fs::exists(note)) << c.what;

        CLogger::Get().Reset();
        // Making the wizard is enough: the sample is finished and the note removed without a call
        // of Enter.
        auto wizard = Make(0); // the unit starts again
        EXPECT_FALSE(fs::exists(note)) << c.what;
        const std::string path = file.GetFullPath().ToUtf8();
        const std::vector<std::string> told =
            !c.logged ? std::vector<std::string>()
            : c.points_after > 0
                ? std::vector<std::string>{"The run of " + path + " was cut off when palisor last ran. The sample is kept "
                                           "as stopped with the " + std::to_string(c.points_after) + " points it had."}
                : std::vector<std::string>{"The run of " + path + " was cut off when palisor last ran, before its first "
                                           "point. The sample has no data again."};
        EXPECT_EQ(Shown(), told) << c.what;
        // The first wizard is still there when the second is made. With the note gone there is
        // nothing left to report, so the messages must be the same as before.
        auto again = Make(1); // the unit's other window: told once
        EXPECT_EQ(Shown(), told) << c.what;
        auto back = Sample(name, 3);
        ASSERT_TRUE(back->IsOpen()) << c.what;
        EXPECT_EQ(back->GetStatus(), c.status) << c.what;
        EXPECT_EQ(int(back->GetData()->GetFirstCount()), c.points_after) << c.what;
        const auto& log = back->GetSampleLog()->GetEntries();
        ASSERT_EQ(log.size(), entries + (c.logged ? 1 : 0)) << c.what;
        if (c.logged) {
            EXPECT_EQ(log.back().m_text.ToUtf8(), CStr(wformat(CStr(32676)) % file.GetFullPath() % 1).ToUtf8())
                << c.what;
        }
    }
}

} // namespace analysis_wizard_test
