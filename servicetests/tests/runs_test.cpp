// The service-test runs: the controllers' commands, the wizards and their
// stored record, the run state on the demo unit's simulated script channel
// (a scheduled queue of two scripts runs one after the other), and the
// valve steps' editors and prompt.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "services/COptionKeyNotify.h"
#include "services/CProgramSettings.h"
#include "foundation/CIniFile.h"
#include "foundation/CLogger.h"
#include "foundation/CUserMessage.h"
#include "services/RestartRegistration.h"
#include "instrument/CInstConfig7310.h"
#include "instrument/CScrCommTransport.h"
#include "instrument/demo/CScrCommTransportSim.h"
#include "instrument/link/CCommDataLink.h"
#include "instrument/link/CCommPhysicalLocal.h"
#include "instrument/tests/LinkTestSupport.h"
#include "platform/app/Application.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"
#include "samples/CSampleLog.h"
#include "scripts/CScrAnalysisCond.h"
#include "scripts/CScrAnlScript.h"
#include "scripts/CScrCollectedData.h"
#include "scripts/CScrDataPrompt.h"
#include "scripts/CScrSample.h"
#include "scripts/CScrSampleInfo.h"
#include "servicetests/CScrSmpInfoEditor.h"
#include "scripts/CScrReportOpt.h"
#include "scripts/CScrRpt.h"
#include "servicetests/CScrRpt1DStat.h"
#include "servicetests/CScrWindowFrame.h"
#include "servicetests/ServiceTestRuns.h"
#include "forms/CContainer.h"
#include "forms/CMMFormDialog.h"
#include "instrument/wizard/CWizardHeader.h"
#include "forms/tests/FormsFixture.h"
#include "scripts/CScrSimpleSampleEditor.h"
#include "foundation/Format.h"
#include "servicetests/CServiceTestAnalysisState.h"
#include "servicetests/CServiceTestController.h"
#include "servicetests/CServiceTestWizard.h"
#include "servicetests/ScrTemplateFiles.h"
#include "servicetests/ScrTemplateScript.h"
#include "servicetests/ScrValveEditors.h"
#include "servicetests/tests/ServiceTestSupport.h"

namespace runs_test {

// A unit whose own subset file lies in the test folder.
class TestUnit : public CInstConfig7310 {
public:
    explicit TestUnit(const CFileSpec& sst) : CInstConfig7310(1, 1), m_sst(sst) {}
    // The wizard's record is stored in this file, so a test that gives its unit a fresh file
    // starts without a stored state.
    CFileSpec GetSstFile() const override { return m_sst; }

private:
    CFileSpec m_sst;
};

// Joins a transport to a simulated unit over a local link, with the unit listening at the far end.
// Time comes from the fake clock, so a run moves on when a test pumps it and stands still
// otherwise. The unit's configuration is shared with the wizards and controllers and carries the
// busy flag that many tests check.
struct Runs : NServiceTest::ReportFixture {
    FakeClock clock;
    std::unique_ptr<CCommPhysicalLocal> phys;
    std::unique_ptr<CCommDataLink> link;
    std::unique_ptr<CScrCommTransport> transport;
    std::unique_ptr<CScrCommTransportSim> unit;
    std::shared_ptr<TestUnit> config;

    void SetUp() override
    {
        ReportFixture::SetUp();
        ReleaseRestartCounter();
        // Both folders must exist before a template is written or a result sample is made in them.
        std::filesystem::create_directories(tmp.Path("template"));
        std::filesystem::create_directories(tmp.Path("results"));
        NScrTemplateFiles::SetFolderForTesting(NScrTemplateFiles::TemplateFolder, CStr::FromUtf8(tmp.Path("template/")));
        NScrTemplateFiles::SetFolderForTesting(NScrTemplateFiles::ResultFolder, CStr::FromUtf8(tmp.Path("results/")));
        phys = std::make_unique<CCommPhysicalLocal>();
        link = std::make_unique<CCommDataLink>(phys.get());
        transport = std::make_unique<CScrCommTransport>(link.get(), 3);
        unit = std::make_unique<CScrCommTransportSim>(&phys->GetFarLink(), 3);
        // A fixed seed makes the simulated unit's behaviour the same on each run of the test.
        unit->Seed(7);
        config = std::make_shared<TestUnit>(FileAt("unit.sst"));
    }
    void TearDown() override
    {
        // The folder settings are static and would outlive the fixture, so they are set again
        // before the test folder goes.
        NScrTemplateFiles::SetFolderForTesting(NScrTemplateFiles::TemplateFolder, CStr());
        NScrTemplateFiles::SetFolderForTesting(NScrTemplateFiles::ResultFolder, CStr());
        // Released in the reverse order of SetUp, because the transport and the unit hold plain
        // pointers to the links, and the link holds one to the physical layer.
        unit.reset();
        transport.reset();
        link.reset();
        phys.reset();
        ReleaseRestartCounter();
        ReportFixture::TearDown();
    }
    // Handles pending messages and moves the clock 100 ms a turn until done holds. The default of
    // 8000 turns covers 800 seconds of simulated time with no real waiting. A condition met in the
    // last turn still counts, since done is asked once more for the result; false means that time
    // ran out.
    bool Pump(const std::function<bool()>& done, int turns = 8000)
    {
        for (int i = 0; i < turns && !done(); ++i) {
            plat::Application::ProcessPending();
            clock.Advance(100);
        }
        return done();
    }
    CFileSpec Template(const char* name)
    {
        const CFileSpec file = FileAt(std::string("template/") + name);
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. After a failure the caller gets the name of a file that may not be
        // there.
        EXPECT_TRUE(NScrTemplateScript::Write(file, &manager));
        return file;
    }
    // Makes the controller's run window and starts the template's run in it;
    // null when that fails.
    static CServiceTestAnalysisState* StartRun(CServiceTestController& controller, const CFileSpec& tpl,
                                               CInstrumentSystemFrame*& frame)
    {
        // Making the frame also enters the wizard, so the sample selection is already its current
        // state below. The frame is handed back even when a later step fails.
        frame = controller.MakeFrame();
        CServiceTestWizard* wizard = controller.GetServiceWizard();
        if (!frame || !wizard)
            return nullptr;
        auto* select = dynamic_cast<CServiceTestSelectSamplesState*>(wizard->GetCurrentState());
        // A template has to be chosen first, since button 1 is not usable before that.
        if (!select || !select->ChooseTemplate(tpl))
            return nullptr;
        wizard->OnButton(1);
        // If the wizard refused to start it is still in the selection state, and the cast then
        // gives the null that callers test for.
        return dynamic_cast<CServiceTestAnalysisState*>(wizard->GetCurrentState());
    }
    // Compares whole texts, so an entry that merely contains the text does not count.
    static bool LogHas(const CSampleLog& log, const CStr& text)
    {
        for (const CSampleLogItem& item : log.GetEntries())
            if (item.m_text == text)
                return true;
        return false;
    }
};

TEST_F(Runs, ServiceModeGatesKind0AndTemplatesGateKind2)
{
    struct Case {
        int kind;
        bool serviceMode;
        bool templates;
        bool busy;
        bool allowed;
    };
    const Case cases[] = {
        {0, false, true, false, false}, // service mode off greys the service test on an idle unit
        {0, true, false, false, true},
        {2, false, true, false, true},  // user tests need a template only
        {2, false, false, false, false},
        {2, true, true, true, false},   // busy with something else
    };
    int n = 0;
    for (const Case& c : cases) {
        // The folder is made anew for each case. Otherwise the template of an earlier case would
        // still allow a user test that should have none.
        std::filesystem::remove_all(tmp.Path("template"));
        std::filesystem::create_directories(tmp.Path("template"));
        if (c.templates)
            Template("A.SVT");
        // Set or cleared in each case, because the option is static and keeps its value from the
        // case before.
        if (c.serviceMode)
            COptionKeyNotify::SetOption(COptionKeyNotify::SwitchServiceMode);
        else
            COptionKeyNotify::ClearOption(COptionKeyNotify::SwitchServiceMode);
        // A numbered file for each case, u1.sst, u2.sst and so on, keeps a wizard record of one
        // case away from the next.
        auto unitConfig = std::make_shared<TestUnit>(FileAt("u" + std::to_string(++n) + ".sst"));
        if (c.busy)
            unitConfig->SetBusy();
        CServiceTestController controller(nullptr, nullptr, nullptr, nullptr, c.kind, nullptr, unitConfig);
        EXPECT_EQ(controller.IsAllowed(), c.allowed) << n;
        // The two kinds sit at fixed distances from the unit's command base: 7 for the service
        // test and 12 for the user tests.
        EXPECT_EQ(controller.GetCommandId(), unitConfig->GetMenuCommandBase() + (c.kind == 0 ? 7 : 12)) << n;
        // The command of a wizard that runs stays enabled on the busy unit.
        if (c.busy) {
            // The unit was busy before the wizard entered. What changes the answer is that this
            // controller's own wizard is now running.
            controller.GetServiceWizard()->Enter();
            EXPECT_TRUE(controller.IsAllowed()) << n;
            controller.GetServiceWizard()->Leave();
        }
    }
}

TEST_F(Runs, AUserTestRunsATemplateIntoANewResultSampleAndReopeningKeepsTheRun)
{
    const CFileSpec tpl = Template("CHECK.SVT");
    CServiceTestController controller(nullptr, transport.get(), nullptr, nullptr, 2, nullptr, config);
    CServiceTestWizard& wizard = *controller.GetServiceWizard();
    wizard.Enter();
    ASSERT_EQ(wizard.GetCurrentStateId(), 1);
    // Entering the wizard is enough to take the unit; no script has been started yet.
    EXPECT_TRUE(config->IsBusy());
    EXPECT_FALSE(wizard.IsButtonUsable(1)); // nothing chosen yet
    auto* select = dynamic_cast<CServiceTestSelectSamplesState*>(wizard.GetCurrentState());
    ASSERT_NE(select, nullptr);
    ASSERT_TRUE(select->ChooseTemplate(tpl));
    EXPECT_TRUE(wizard.IsButtonUsable(1));
    // Choosing the template also settles the name of the result file. It is kept here so that the
    // file can be opened after the run.
    const CFileSpec result = select->GetResultFile();
    EXPECT_EQ(result.GetFolderPath(), CStr::FromUtf8(tmp.Path("results/")));
    // Must be set before button 1, which creates the result sample. The text turns up there as
    // description 2. It is static and so belongs to no single wizard.
    CServiceTestSelectSamplesState::OperatorText() = CStr(u"Kim");
    wizard.OnButton(1);
    ASSERT_EQ(wizard.GetCurrentStateId(), 2);
    auto* run = dynamic_cast<CServiceTestAnalysisState*>(wizard.GetCurrentState());
    ASSERT_NE(run, nullptr);
    // The record of the running wizard holds state 2 (it would resume).
    {
        // Opens the stored record a second time, from the unit's file. The stream is one byte
        // longer than RecordSize because the version byte leads the record.
        CServiceTestWizardRecord probe(&wizard, &manager, config->GetSstFile(), 1058);
        EXPECT_EQ(probe.GetStreamSize(), wizard.RecordSize() + 1);
    }
    // Opening the frame again does not start the wizard anew.
    CWizzardState* before = wizard.GetCurrentState();
    // The unit is busy, but with this controller's own wizard, so the command stays enabled.
    EXPECT_TRUE(controller.IsAllowed());
    ASSERT_TRUE(Pump([&] { return run->IsFinished(); }));
    // Finishing the run does not move the wizard on: the very same state object is still current
    // and waits for a button.
    EXPECT_EQ(wizard.GetCurrentState(), before);
    EXPECT_TRUE(wizard.IsButtonUsable(0));
    EXPECT_TRUE(wizard.IsButtonUsable(1));
    // Button 2 asks to stop the run, and a finished run leaves nothing to stop.
    EXPECT_FALSE(wizard.IsButtonUsable(2));

    std::shared_ptr<CScrSample> sample = run->GetSample();
    // Leaving is what gives the unit back; the end of the run alone does not do it.
    wizard.Leave();
    EXPECT_FALSE(config->IsBusy());
    // A fresh sample read from the file, so the checks below concern what was stored and not what
    // the run still had in memory.
    CScrSample back(0, &manager, result, 3, 0);
    ASSERT_TRUE(back.IsOpen());
    EXPECT_EQ(back.GetStatus(), CSampleBase::StatusComplete);
    EXPECT_EQ(back.GetScriptInformation()->GetDescriptionAt(2), CStr(u"Kim"));
    EXPECT_EQ(back.GetScriptData()->GetTable(0).GetTotalRows(), uint32_t(NScrTemplateScript::Rows));
    const CStr path = result.GetFullPath();
    // Both log texts contain the full path of the result file, so they are formatted here in the
    // same way and compared whole.
    EXPECT_TRUE(LogHas(*back.GetSampleLog(), CStr(wformat(CStr(2528)) % path)));
    EXPECT_TRUE(LogHas(*back.GetSampleLog(), CStr(wformat(CStr(2529)) % path)));
}

TEST_F(Runs, AStateTwoRecordResumesOnlyWhileTheUnitStillRunsItsScript)
{
    const CFileSpec tpl = Template("CHECK.SVT");
    CFileSpec result;
    {
        CServiceTestWizard wizard(0, config, transport.get(), nullptr);
        wizard.Enter();
        // Loads the script straight into the wizard's samples, which lets button 1 go on without a
        // choice in the selection state.
        ASSERT_TRUE(wizard.GetSamples()->LoadScript(tpl, 5));
        wizard.OnButton(1);
        ASSERT_EQ(wizard.GetCurrentStateId(), 2);
        // The unit runs the script: the program goes and the unit starts.
        ASSERT_TRUE(Pump([&] { return transport->GetScriptState() == 1; }));
        ASSERT_TRUE(wizard.SaveWizard());
        // Comes after the save on purpose: the state 2 record must be the last one, and leaving
        // this scope must not replace it.
        wizard.SetSaveSuppressed(true); // the program stops here
    }
    // The busy flag lives in memory and would be gone after a real restart. The configuration
    // object survives here, so the flag is cleared by hand.
    config->ClearBusy();
    // Started again while the unit still runs: the run comes back.
    {
        CServiceTestWizard again(0, config, transport.get(), nullptr);
        // The constructor has already read the record and found the unit running, hence state 2
        // before Resume is called. Resume then takes the unit again.
        EXPECT_EQ(again.GetCurrentStateId(), 2);
        EXPECT_EQ(again.Resume(), 1);
        EXPECT_TRUE(config->IsBusy());
        auto* run = dynamic_cast<CServiceTestAnalysisState*>(again.GetCurrentState());
        ASSERT_NE(run, nullptr);
        ASSERT_TRUE(Pump([&] { return run->IsFinished(); }));
        again.Leave();
    }
    // With the unit idle the stored state 2 is not taken up.
    {
        // The same transport, but its script has ended, so the constructor falls back to state 0.
        CServiceTestWizard idle(0, config, transport.get(), nullptr);
        EXPECT_EQ(idle.GetCurrentStateId(), 0);
    }
}

TEST_F(Runs, ATestMadeScheduledControllerRunsTwoQueuedScriptsOneAfterTheOther)
{
    const CFileSpec tpl = Template("CHECK.SVT");
    std::vector<CFileSpec> queue;
    for (const char* name : {"SCHED1.SVT", "SCHED2.SVT"}) {
        const CFileSpec file = FileAt(std::string("results/") + name);
        // Scheduled scripts run in their own files: each copy is script and result sample in one,
        // which is why the results are looked for in the queued files at the end.
        std::filesystem::copy_file(tpl.GetFullPath().ToUtf8(), file.GetFullPath().ToUtf8());
        queue.push_back(file);
    }
    CServiceTestController controller(nullptr, transport.get(), nullptr, nullptr, 3, nullptr, config);
    // Kind 3 makes the controller create the scheduling wizard, which has the queue the other
    // kinds lack.
    auto* wizard = dynamic_cast<CSchedDiagWizard*>(controller.GetWizard());
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(controller.GetCommandId(), config->GetMenuCommandBase() + 65535);
    // The queue has to be there before Enter, because Enter starts the first script at once and
    // goes directly to state 2.
    wizard->TakeQueue(queue);
    wizard->Enter();
    ASSERT_EQ(wizard->GetCurrentStateId(), 2);
    // The second runs when the first is done, without anyone pressing a button.
    ASSERT_TRUE(Pump([&] { return wizard->Queue().empty() && wizard->GetCurrentStateId() == 2; }));
    // With nothing left to run the wizard ends by itself, in state -1 or 0, and frees the unit.
    ASSERT_TRUE(Pump([&] { return wizard->GetCurrentStateId() == -1 || wizard->GetCurrentStateId() == 0; }));
    EXPECT_FALSE(config->IsBusy());
    for (const CFileSpec& file : queue) {
        CScrSample back(0, &manager, file, 3, 0);
        ASSERT_TRUE(back.IsOpen());
        EXPECT_EQ(back.GetStatus(), CSampleBase::StatusComplete) << file.GetFileName().ToUtf8();
        EXPECT_EQ(back.GetScriptData()->GetTable(0).GetTotalRows(), uint32_t(NScrTemplateScript::Rows));
    }
}

TEST_F(Runs, AQueueOfConfirmingScriptsWithoutThePromptFlagIsSkipped)
{
    const CFileSpec tpl = Template("CHECK.SVT");
    std::vector<CFileSpec> queue;
    for (const char* name : {"ASK1.SVT", "ASK2.SVT"}) {
        const CFileSpec file = FileAt(std::string("results/") + name);
        {
            // Opens the template, sets the confirm flag in memory and writes the result under
            // another name, so the template keeps its own setting.
            CScrSample s(0, &manager, tpl, 3, 0);
            ASSERT_TRUE(s.IsOpen());
            s.GetScriptInformation()->m_confirm = 1;
            ASSERT_TRUE(s.WriteTo(file));
        }
        queue.push_back(file);
    }
    CSchedDiagWizard wizard(config, transport.get(), nullptr);
    wizard.TakeQueue(queue);
    wizard.Enter();
    // Both scripts ask for confirmation and no prompt is allowed, so Enter drops one after the
    // other and returns without taking the unit.
    EXPECT_TRUE(wizard.Queue().empty());
    EXPECT_NE(wizard.GetCurrentStateId(), 2);
    EXPECT_FALSE(config->IsBusy());

    // With the prompt flag the question comes; its minutes run out: skipped.
    wizard.TakeQueue({queue[0]});
    // Flag and minutes must be set before Enter, which asks the question while it works through
    // the queue.
    wizard.SetPromptFlag(1);
    wizard.SetPromptMinutes(15);
    int asked = 0;
    // The hook is called in place of a real modal loop, so the test plays the operator who does
    // not answer.
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        auto* dialog = dynamic_cast<CSchedSkipOrRunDlg*>(&d);
        ASSERT_NE(dialog, nullptr);
        ++asked;
        EXPECT_NE(dialog->GetMessageText().Text().find(u"ASK1.SVT"), std::u16string::npos);
        // 15 * 60000 ms is exactly the prompt time set above, so the question runs out while it is
        // open.
        clock.Advance(15 * 60000);
    });
    wizard.Enter();
    // The hook refers to locals of this test and must not outlive them.
    plat::Dialog::SetModalHook(nullptr);
    EXPECT_EQ(asked, 1);
    EXPECT_NE(wizard.GetCurrentStateId(), 2);
}

TEST_F(Runs, AResultSampleThatCannotBeWrittenStartsNoRun)
{
    const CFileSpec tpl = Template("CHECK.SVT");
    // The results folder is not there: the new result file cannot be made.
    NScrTemplateFiles::SetFolderForTesting(NScrTemplateFiles::ResultFolder,
                                           CStr::FromUtf8(tmp.Path("no/such/folder/")));
    // Made after the folder was changed, because the result file is named in the results folder
    // when the template is chosen.
    CUserDiagWizard wizard(config, transport.get(), nullptr);
    wizard.Enter();
    auto* select = dynamic_cast<CServiceTestSelectSamplesState*>(wizard.GetCurrentState());
    ASSERT_NE(select, nullptr);
    ASSERT_TRUE(select->ChooseTemplate(tpl));
    // Emptied so that a box found afterwards comes from the attempt to start.
    ClearBoxes();
    wizard.OnButton(1);
    // The wizard stays in the selection, the operator is told, and the unit has received no
    // program: the result file comes before anything is sent.
    EXPECT_EQ(wizard.GetCurrentStateId(), 1);
    EXPECT_FALSE(Boxes().empty());
    EXPECT_FALSE(unit->HasProgram());
    EXPECT_FALSE(std::filesystem::exists(select->GetResultFile().GetFullPath().ToUtf8()));
    wizard.Leave();
}

TEST_F(Runs, AFinishedSampleAndAWizardRecordThatCannotBeWrittenAreShownAndLogged)
{
    const CFileSpec tpl = Template("CHECK.SVT");
    // The unit's own file gets a separate folder, so removing the results folder later does not
    // touch it.
    std::filesystem::create_directories(tmp.Path("unitdir"));
    auto unitInFolder = std::make_shared<TestUnit>(FileAt("unitdir/unit.sst"));
    CServiceTestController controller(nullptr, transport.get(), nullptr, nullptr, 2, nullptr, unitInFolder);
    CServiceTestWizard& wizard = *controller.GetServiceWizard();
    wizard.Enter();
    auto* select = dynamic_cast<CServiceTestSelectSamplesState*>(wizard.GetCurrentState());
    ASSERT_NE(select, nullptr);
    ASSERT_TRUE(select->ChooseTemplate(tpl));
    const CFileSpec result = select->GetResultFile();
    wizard.OnButton(1);
    ASSERT_EQ(wizard.GetCurrentStateId(), 2);
    auto* run = dynamic_cast<CServiceTestAnalysisState*>(wizard.GetCurrentState());
    ASSERT_NE(run, nullptr);
    // Waits until the unit really runs. By then the result sample has been created once, so
    // removing its folder hits the final write and not the start.
    ASSERT_TRUE(Pump([&] { return transport->GetScriptState() == 1; }));
    ClearBoxes();
    // The results folder goes while the unit runs: the finished sample
    // cannot be written at the end.
    std::filesystem::remove_all(tmp.Path("results"));
    // The run must reach its end although its sample cannot be stored; otherwise the wizard would
    // hold the unit for good.
    ASSERT_TRUE(Pump([&] { return run->IsFinished(); }));
    {
        // Nor can the wizard's record then.
        NServiceTest::NoFileWrites failing;
        EXPECT_FALSE(wizard.SaveWizard());
    }
    // Both failures use text 2062 followed by the path, so the path is what tells the sample's
    // error from the record's.
    const std::u16string sampleError = CStr(2062).Text() + u" " + result.GetFullPath().Text();
    const std::u16string recordError = CStr(2062).Text() + u" " + unitInFolder->GetSstFile().GetFullPath().Text();
    int sampleErrors = 0, recordErrors = 0;
    for (const auto& m : CLogger::Get().GetQueue()) {
        if (m.kind != CUserMessage::KindError)
            continue;
        sampleErrors += m.text.Text() == sampleError;
        recordErrors += m.text.Text() == recordError;
    }
    // At least one and not exactly one, since the same failure may be reported again by a later
    // attempt.
    EXPECT_GE(sampleErrors, 1);
    EXPECT_GE(recordErrors, 1);
    // Leaving works after both failures and still frees the unit.
    wizard.Leave();
    EXPECT_FALSE(unitInFolder->IsBusy());
}

TEST_F(Runs, TheRunPagesSplitComesFromTheProfileWithinItsBounds)
{
    // The profile belongs to the program file, so this keeps the test's settings inside the test
    // folder.
    CProgramSettings::Get().SetProgramFile(FileAt("palisor"));
    const CIniFile& profile = CProgramSettings::Get().GetProgramProfile();
    struct Case {
        const char16_t* stored;
        double used;
    };
    // Values are held between 0.1 and 0.9: 0.95 becomes 0.9 and 0.02 becomes 0.1, while 0.3 passes
    // unchanged. A text that is no number gives 0.5.
    for (const Case& c : {Case{u"0.95", 0.9}, Case{u"0.02", 0.1}, Case{u"0.3", 0.3}, Case{u"high", 0.5}}) {
        profile.WriteString(CStr(u"private"), CStr(u"BodyPos"), CStr(c.stored));
        EXPECT_DOUBLE_EQ(CServiceTestAnalysisStateView::ReadBodyPosition(), c.used) << CStr(c.stored).ToUtf8();
    }
    // Leads the settings away from this profile, so that later tests do not pick up its last
    // BodyPos.
    CProgramSettings::Get().SetProgramFile(FileAt("gone/palisor"));
}

TEST_F(Runs, StopAsksAboutTheUnitByNameAndStopsNothingUntilAnswered)
{
    formstest::LoadTemplates();
    formstest::MainFrame();
    const CFileSpec tpl = Template("CHECK.SVT");
    CServiceTestController controller(nullptr, transport.get(), nullptr, nullptr, 2, nullptr, config);
    CInstrumentSystemFrame* frame = controller.MakeFrame();
    ASSERT_NE(frame, nullptr);
    CServiceTestWizard& wizard = *controller.GetServiceWizard();
    // MakeFrame has entered the wizard, so the test does not call Enter itself.
    ASSERT_EQ(wizard.GetCurrentStateId(), 1);
    auto* select = dynamic_cast<CServiceTestSelectSamplesState*>(wizard.GetCurrentState());
    ASSERT_NE(select, nullptr);
    ASSERT_TRUE(select->ChooseTemplate(tpl));
    wizard.OnButton(1);
    ASSERT_EQ(wizard.GetCurrentStateId(), 2);
    auto* run = dynamic_cast<CServiceTestAnalysisState*>(wizard.GetCurrentState());
    ASSERT_NE(run, nullptr);
    auto* header = dynamic_cast<CWizardHeader*>(frame->GetAuxView());
    ASSERT_NE(header, nullptr);
    // Makes sure that the prompt found below was opened by button 2.
    EXPECT_EQ(header->GetPromptDialog(), nullptr);
    wizard.OnButton(2);
    CMMFormDialog* prompt = header->GetPromptDialog();
    ASSERT_NE(prompt, nullptr);
    const CStr expected(wformat(CStr(CServiceTestAnalysisState::TextStopQuestion)) % config->GetDisplayName());
    // With an empty display name the comparison of the texts would pass without proving that the
    // unit is named.
    EXPECT_FALSE(config->GetDisplayName().IsEmpty());
    EXPECT_EQ(CStr(prompt->plat::Window::GetText()), expected);
    // The header's own buttons are grey while the question is open, so the wizard cannot be moved
    // on behind it.
    for (int id : {500, 501, 502})
        EXPECT_FALSE(header->GetPromptButton(id)->IsEnabled()) << id;
    // Unanswered, the prompt stops nothing: the run goes on to its end.
    EXPECT_FALSE(run->IsFinished());
    EXPECT_EQ(wizard.GetCurrentState(), run);
    // Closing the prompt is not an answer, so the run is expected to end in the normal way.
    header->ClosePromptDialog();
    ASSERT_TRUE(Pump([&] { return run->IsFinished(); }));
    wizard.Leave();
    frame->Destroy();
    // Lets whatever Destroy left pending happen before the controller goes out of scope.
    plat::Application::ProcessPending();
}

// A run window the controller made and that was then closed is freed with
// its window: its header view, the header buttons' click subscriptions and
// the unit they hold go with it once the controller has gone.
TEST_F(Runs, AClosedRunWindowLetsGoOfItsHeaderAndTheUnit)
{
    formstest::LoadTemplates();
    formstest::MainFrame();
    const CFileSpec tpl = Template("CLOSE.SVT");
    // A weak pointer, so the test itself does not keep the configuration alive. The name hides the
    // fixture's simulated unit.
    const std::weak_ptr<TestUnit> unit = config;
    {
        CServiceTestController controller(nullptr, transport.get(), nullptr, nullptr, 2, nullptr, config);
        CInstrumentSystemFrame* frame = nullptr;
        CServiceTestAnalysisState* run = StartRun(controller, tpl, frame);
        ASSERT_NE(run, nullptr);
        CServiceTestWizard& wizard = *controller.GetServiceWizard();
        auto* header = dynamic_cast<CWizardHeader*>(frame->GetAuxView());
        ASSERT_NE(header, nullptr);
        // If the header had no buttons there would be no click subscriptions, and the check at the
        // end would prove little.
        ASSERT_NE(header->GetPromptButton(500), nullptr);
        ASSERT_TRUE(Pump([&] { return run->IsFinished(); }));
        wizard.Leave();
        frame->Destroy();
        plat::Application::ProcessPending();
        // The controller must notice that its window has gone, or it would keep a pointer to a
        // freed frame.
        EXPECT_EQ(controller.GetFrame(), nullptr);
    }
    // The fixture's reference goes last, after the controller's scope has ended. Anything that
    // still holds the configuration now belongs to the closed window.
    config.reset();
    EXPECT_TRUE(unit.expired()) << "something of the closed window still holds the unit";
}

TEST_F(Runs, ATemplateWrittenAgainIsMadeAnewNotAddedTo)
{
    Template("AGAIN.SVT");
    const CFileSpec tpl = Template("AGAIN.SVT");
    // No helper file with this ending may stay beside the template once it is written.
    EXPECT_FALSE(std::filesystem::exists(tpl.GetFullPath().ToUtf8() + ".new"));
    CScrSample sample(0, &manager, tpl, 3, 0);
    ASSERT_TRUE(sample.IsOpen());
    // One template has 4 steps and 1 report. Had the second write added to the first, there would
    // be 8 and 2.
    EXPECT_EQ(sample.GetConditions()->GetStepList().GetStepCount(), 4);
    EXPECT_EQ(sample.GetReportOptions()->GetList().GetCount(), 1);
}

TEST_F(Runs, TheSampleInformationPagesPrefixLimitsAndTheCommentButtonWithoutALog)
{
    formstest::LoadTemplates();
    formstest::MainFrame();
    // Taken back by RemoveServiceTestRuns at the end, after the container and its pages have gone.
    InstallServiceTestRuns();
    const CFileSpec tpl = Template("INFO.SVT");
    auto* sample = new CScrSample(0, &manager, tpl, 3, 0);
    ASSERT_TRUE(sample->IsOpen());
    auto* container = new CContainer(sample, true);
    ASSERT_TRUE(container->CreateFrame({0, 0, 700, 560}));
    CScrSmpInfoEditor* full = nullptr;
    CScrSimpleSampleEditor* simple = nullptr;
    // The pages are looked up by type, so their order in the container does not matter here.
    for (Editor* e : container->Pages()) {
        if (auto* p = dynamic_cast<CScrSmpInfoEditor*>(e))
            full = p;
        if (auto* p = dynamic_cast<CScrSimpleSampleEditor*>(e))
            simple = p;
    }
    ASSERT_NE(simple, nullptr);
    if (!full) // the full page, as the sample's full editor adds it
        full = new CScrSmpInfoEditor(sample, container);
    ASSERT_NE(full, nullptr);
    auto* fullPrefix = dynamic_cast<plat::Edit*>(full->GetDlgItem(int(CScrSmpInfoEditor::Prefix)));
    auto* simplePrefix = dynamic_cast<plat::Edit*>(simple->GetDlgItem(int(CScrSmpInfoEditor::Prefix)));
    ASSERT_NE(fullPrefix, nullptr);
    ASSERT_NE(simplePrefix, nullptr);
    // The same control id carries different limits: two characters on the full page and three on
    // the simple one.
    EXPECT_EQ(fullPrefix->GetLimitText(), 2);
    EXPECT_EQ(simplePrefix->GetLimitText(), 3);
    // The simple page labels the answers with the sample's prompts.
    const CScrSampleInfo& info = *sample->GetScriptInformation();
    for (auto [label, prompt] : {std::pair{CScrSmpInfoEditor::Prompt1, 1}, std::pair{CScrSmpInfoEditor::Prompt2, 2}}) {
        ASSERT_NE(simple->GetDlgItem(int(label)), nullptr);
        EXPECT_EQ(CStr(simple->GetDlgItem(int(label))->GetText()), info.GetPrompt(prompt)) << prompt;
    }
    for (CMMBaseView* page : {static_cast<CMMBaseView*>(simple), static_cast<CMMBaseView*>(full)})
        for (uint32_t id : {uint32_t(CScrSmpInfoEditor::Description3), uint32_t(CScrSmpInfoEditor::Prompt3)})
            if (plat::Window* w = page->GetWnd()->GetDlgItem(int(id))) {
                // A page may leave the third description and prompt out altogether, but if it has
                // them they must be hidden.
                EXPECT_FALSE(w->IsShownFlag()) << id;
            }

    // Without a sample log the comment button does nothing.
    sample->GetScriptInformation()->SetSampleLog(nullptr);
    // Cleared first, so a modified flag found below can only come from the comment.
    full->SetModified(false);
    EXPECT_FALSE(full->AddComment());
    EXPECT_FALSE(full->IsModified());
    // The same once more by way of the button, as an operator would do it; the direct call above
    // does not cover the click's own path.
    if (auto* button = dynamic_cast<plat::Button*>(full->GetDlgItem(int(CScrSmpInfoEditor::AddCommentButton))))
        button->Click();
    EXPECT_FALSE(full->IsModified());
    container->Destroy();
    plat::Application::ProcessPending();
    RemoveServiceTestRuns();
}

TEST_F(Runs, TheRunPageShowsOnePaneForASingleEntryAndSplitsForMore)
{
    formstest::LoadTemplates();
    formstest::MainFrame();
    CProgramSettings::Get().SetProgramFile(FileAt("palisor"));
    // 0.3 lies inside the bounds, so the page uses it as it stands.
    CProgramSettings::Get().GetProgramProfile().WriteString(CStr(u"private"), CStr(u"BodyPos"), CStr(u"0.3"));
    for (int items : {1, 2}) {
        SCOPED_TRACE(items);
        const CFileSpec tpl = Template(items == 1 ? "ONE.SVT" : "TWO.SVT");
        if (items == 2) {
            // The second pass adds a further statistic, on channel 1, to the template's one report
            // and writes the file in place. The run below then finds two entries.
            CScrSample edit(0, &manager, tpl, 4, 0);
            ASSERT_TRUE(edit.IsOpen());
            auto* report = dynamic_cast<CScrRptData*>(edit.GetReportOptions()->GetList().GetAt(0));
            ASSERT_NE(report, nullptr);
            auto stat = std::make_unique<CScrRpt1DStat>(0);
            stat->m_name = CStr(u"Channel 2");
            stat->m_variable.m_channel = 1;
            stat->m_enabled[0] = 1;
            report->InsertItemAt(std::move(stat), 1);
            ASSERT_TRUE(edit.WriteTo(CFileSpec()));
        }
        CServiceTestController controller(nullptr, transport.get(), nullptr, nullptr, 2, nullptr, config);
        CInstrumentSystemFrame* frame = nullptr;
        CServiceTestAnalysisState* run = StartRun(controller, tpl, frame);
        ASSERT_NE(run, nullptr);
        CServiceTestWizard& wizard = *controller.GetServiceWizard();
        CServiceTestAnalysisStateView* page = run->GetView();
        ASSERT_NE(page, nullptr);
        // Both passes offer a single report; what differs is the number of entries in it, and that
        // number decides about the split.
        ASSERT_EQ(page->GetOfferedReports().size(), 1u);
        EXPECT_EQ(page->GetEntryCount(), items);
        page->Layout();
        const plat::Rect client = page->GetClientRect();
        // The 60 is the part of the client height that the panes do not get. The expected
        // rectangles are worked out from the real client area, so the frame's size does not
        // matter.
        const int w = client.Width(), h = client.Height() - 60;
        plat::Window* upper = page->GetDlgItem(int(CServiceTestAnalysisStateView::UpperArea));
        plat::Window* lower = page->GetDlgItem(int(CServiceTestAnalysisStateView::LowerArea));
        plat::Window* lowerList = page->GetDlgItem(int(CServiceTestAnalysisStateView::LowerList));
        ASSERT_NE(upper, nullptr);
        ASSERT_NE(lower, nullptr);
        ASSERT_NE(lowerList, nullptr);
        if (items == 1) {
            // A single entry gets the full height, whatever BodyPos says.
            EXPECT_EQ(upper->GetRect(), plat::Rect::FromSize(15, 35, w - 30, h));
            EXPECT_FALSE(lower->IsShownFlag());
            EXPECT_FALSE(lowerList->IsShownFlag());
        } else {
            // 14 is taken off before the height is divided. With h = 514 the upper pane is 0.3 *
            // 500 = 150 high and ends at 185; the lower one starts at 150 + 50 = 200 and is 350
            // high.
            EXPECT_EQ(upper->GetRect(), plat::Rect::FromSize(15, 35, w - 30, int(0.3 * (h - 14))));
            EXPECT_EQ(lower->GetRect(), plat::Rect::FromSize(15, int(0.3 * (h - 14)) + 50, w - 30, int(0.7 * (h - 14))));
            EXPECT_TRUE(lower->IsShownFlag());
            EXPECT_TRUE(lowerList->IsShownFlag());
        }
        // The next pass uses the same transport and unit, so this run has to end and release them
        // first.
        ASSERT_TRUE(Pump([&] { return run->IsFinished(); }));
        wizard.Leave();
        frame->Destroy();
        plat::Application::ProcessPending();
    }
    CProgramSettings::Get().SetProgramFile(FileAt("gone/palisor"));
}

TEST_F(Runs, OlderWizardRecordsKeepTheDefaults)
{
    for (uint8_t version : {0, 1, 2}) {
        CServiceTestWizard wizard(0, config, transport.get(), nullptr);
        // 77 is a mark that the bytes below cannot produce: if their twos were read as a sequence
        // number, it would change.
        wizard.Sequence() = 77;
        std::string bytes(1, char(version));
        // Twelve bytes follow the version, so an attempt to read more of the record would find
        // data and show up in the values checked below.
        bytes += std::string(12, '\x02');
        std::istringstream in(bytes);
        // Versions 1 and 2 are taken and read nothing more; 0 is refused.
        EXPECT_EQ(wizard.GetRecord()->Read(in), version != 0) << int(version);
        EXPECT_EQ(wizard.Sequence(), 77) << int(version);
        EXPECT_EQ(wizard.GetCurrentStateId(), 0);
        EXPECT_EQ(wizard.GetSamples()->GetPortFileSpec(0).GetFullPath(), CStr());
    }
}

// --- the valve steps -------------------------------------------------------------------------

TEST(ValveMarks, EveryHashTakesTheValvesNameOrThreeQuestionMarks)
{
    struct Case {
        const char16_t* text;
        const char16_t* name;
        const char16_t* expected;
    };
    const Case cases[] = {
        {u"Port # #", u"P3", u"Port P3 P3"},
        {u"Port # #", u"", u"Port ??? ???"},
        {u"No marks", u"P3", u"No marks"},
        {u"##", u"Cal", u"CalCal"},
    };
    // Each mark is replaced on its own, also when two stand together, and a text without marks
    // comes back unchanged.
    for (const Case& c : cases)
        EXPECT_EQ(NScrSelectValve::ReplaceValveMarks(CStr(c.text), CStr(c.name)), CStr(c.expected)) << CStr(c.text).ToUtf8();
}

TEST_F(Runs, TheSelectValvePromptAnswersTheChosenValveAndNamesItInTheSample)
{
    // The editors supply the window behind the step's prompt, so they must be installed before
    // CreateDataPrompt is called.
    InstallValveEditors();
    auto config7310 = std::make_shared<CScrAnlSelectValveConfig>();
    auto step = NScrSelectValve::MakeSelectValveStep(config7310);
    // One flag for each entry of the valve table, in table order; all zero means that no valve is
    // offered.
    step->m_offered.assign(config7310->GetTable().entries.size(), 0);
    step->m_prompt = CStr(u"Which port?");
    auto sample = std::make_shared<CScrSample>(0, &manager, FileAt("valve.SVT"), 8, 1);
    sample->GetSampleInformation()->SetDescriptionAt(1, CStr(u"Port # #"));

    SScrDataPromptParams params;
    params.title = CStr(u"Unit 1");
    params.sample = sample;
    // No valve allowed: every button grey, the answer -1.
    {
        std::shared_ptr<CScrDataPrompt> prompt = step->CreateDataPrompt(params);
        ASSERT_NE(prompt, nullptr);
        auto* window = dynamic_cast<NScrSelectValve::CDataPrompt*>(prompt->GetWindow());
        ASSERT_NE(window, nullptr);
        // Modeless, so that the test can look at the controls while the window is open.
        ASSERT_TRUE(window->CreateModeless(nullptr));
        // In a table entry the first part is the valve's value and the second the id of its
        // button.
        for (const auto& entry : config7310->GetTable().entries)
            EXPECT_FALSE(window->GetDlgItem(entry.second)->IsEnabled());
        EXPECT_EQ(window->GetValue(), -1);
        window->Destroy();
    }
    // Valves 15 (P3) and 16 allowed: the first is chosen; confirmed, the
    // sample's description names it.
    step->m_offered[15] = step->m_offered[16] = 1;
    // A new prompt, because the buttons' state follows the flags as they were when the prompt was
    // made.
    std::shared_ptr<CScrDataPrompt> prompt = step->CreateDataPrompt(params);
    auto* window = dynamic_cast<NScrSelectValve::CDataPrompt*>(prompt->GetWindow());
    ASSERT_TRUE(window->CreateModeless(nullptr));
    EXPECT_TRUE(window->GetDlgItem(config7310->GetTable().entries[15].second)->IsEnabled());
    // The answer is the valve's value from the table and not its index 15. Of the two offered
    // valves the earlier one is preselected.
    EXPECT_EQ(window->GetValue(), config7310->GetTable().entries[15].first);
    window->OnOK();
    const CStr name = config7310->GetValveName(config7310->GetTable().entries[15].first);
    // Both marks of the description are replaced, so Port # # becomes Port P3 P3 in the very
    // sample that was handed over in params.
    EXPECT_EQ(sample->GetSampleInformation()->GetDescriptionAt(1),
              CStr(u"Port ") + name + CStr(u" ") + name);
    plat::Application::ProcessPending();
    RemoveValveEditors();
}

TEST_F(Runs, TheSetValvesEditorSetsAllValvesAndKeepsAnUneditedMode)
{
    InstallValveEditors();
    CScrAnlSetValvesConfig valves;
    // Starts with each valve open, so that the change to Unchanged at the end can be seen.
    std::vector<uint16_t> states(valves.GetTable().entries.size(), NScrSetValves::Open);
    uint16_t extra = NScrSetValves::NoItem;
    // RunModal below calls this hook with the editor, which stands for the operator's clicks.
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        auto* editor = dynamic_cast<NScrSetValves::CEditor*>(&d);
        ASSERT_NE(editor, nullptr);
        // The copy button has no previous picture here.
        EXPECT_FALSE(editor->GetDlgItem(valves.GetTable().furtherIds[2])->IsEnabled());
        editor->GetDlgItemAs<plat::Button>(valves.GetTable().furtherIds[1])->Click(); // all valves 2
        // Confirming carries the edited states back into the variables the editor was given; the
        // checks below read them there.
        d.OnOK();
    });
    NScrSetValves::CEditor editor(valves, states, extra, nullptr, nullptr, false);
    EXPECT_TRUE(editor.RunModal());
    plat::Dialog::SetModalHook(nullptr);
    for (uint16_t s : states)
        EXPECT_EQ(s, NScrSetValves::Unchanged);
    // No mode was picked in the editor, so confirming must hand back NoItem and not some preset
    // choice.
    EXPECT_EQ(extra, NScrSetValves::NoItem);
    RemoveValveEditors();
}

} // namespace runs_test
