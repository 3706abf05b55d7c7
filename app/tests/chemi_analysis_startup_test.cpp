// The real program with its demo unit: Unit > Sample analysis (c + 63)
// runs the shipped demo sample on the demo unit to its end; the sample is
// written complete with both isotherms and the start and end in its log.

#include "foundation/tests/EnglishNumbers.h"
#include "foundation/tests/GermanNumbers.h"
#include "chemisorption/conditions/CAnalysisConditions.h"
#include "foundation/ShownNumber.h"
#include "chemisorption/reports/CChemStatLogReport.h"
#include "chemisorption/reports/CChemStatReportOptions.h"
#include "chemisorption/reports/CChemStatOptionsReport.h"
#include "chemisorption/reports/CChemiFreundlichReport.h"
#include "chemisorption/reports/CChemiLangmuirReport.h"
#include "chemisorption/reports/CChemiTemkinReport.h"
#include "platform/os/Clock.h"
#include "platform/print/Printing.h"
#include "platform/window/Dialog.h"
#include "reports/CRSPrintDlg.h"
#include "reports/CRSysView.h"
#include "reports/CReportHeaderData.h"
#include "reports/CReportTableWin.h"
#include "reports/CReportTypeWin.h"
#include "app/CExportOptions.h"
#include "gasads/documents/CGasAdsCollectedData.h"
#include "gasads/documents/CGasAdsSample.h"
#include "gasads/documents/CGasAdsSmpInfo.h"
#include <iostream>
#include <cstdio>
#include "reports/CTBRptSel.h"

#include <functional>
#include "platform/sheet/Biff8Workbook.h"
#include "platform/sheet/Workbook.h"
#include <variant>
#include <cmath>
#include <optional>
#include <tuple>
#include <set>
#include "app/tests/ShellTestFixture.h"
#include "app/tests/DemoDegasSupport.h"
#include "app/tests/GasAdsSampleSupport.h"
#include "app/tests/ReportPaging.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include <poll.h>
#include <random>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "files/CSubsetFile.h"
#include "platform/os/FileStamp.h"
#include "platform/os/Files.h"
#include "platform/os/RegularFile.h"
#include "app/C7310ChemiApp.h"
#include "app/CMainFrameBase.h"
#include "app/CInstLogView.h"
#include "services/CInstLog.h"
#include "services/CProgramSettings.h"
#include "forms/CMMListBoxBase.h"
#include "chemisorption/analysis/AnalysisWizardPages.h"
#include "chemisorption/analysis/CAnalysisState.h"
#include "chemisorption/analysis/CAnlysisWizzardChemi.h"
#include "chemisorption/analysis/CChemStatAnalysisStateView.h"
#include "chemisorption/documents/CChemStatSample.h"
#include "chemisorption/documents/CChemStatSampleInfo.h"
#include "chemisorption/reports/CChemStatAnalysisReport.h"
#include "chemisorption/analysis/CChemStatSelectSamplesSubEditor.h"
#include "chemisorption/editors/CChemiIsothermInteractiveEditor.h"
#include "chemisorption/reports/CChemiIsothermReport.h"
#include "forms/CContainer.h"
#include "reports/CReportFrame.h"
#include "reports/CReportGraphData.h"
#include "reports/CReportModel.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTypeData.h"
#include "platform/draw/DC.h"
#include "files/CComboAddBrowseCtrl.h"
#include "forms/CMMButtonField.h"
#include "instrument/wizard/CWizardHeader.h"
#include "instrument/wizard/CWizzardView.h"
#include "reports/CDataSetColumn.h"
#include "reports/CRSGraphCurveData.h"
#include "samples/NewSampleIDControl.h"
#include "chemisorption/documents/ChemiDemoFiles.h"
#include "chemisorption/documents/CollectedData.h"
#include "files/CFileManager.h"
#include "files/CFileSubsystem.h"
#include "files/FileSelectorSettings.h"
#include "foundation/Format.h"
#include "instrument/CInstConfigBase.h"
#include "instrument/CInstInit7310.h"
#include "instrument/CInstrumentSimpleController.h"
#include "operation/CStatusView.h"
#include "operation/CInstrumentSystem7310.h"
#include "operation/CCalPressZero.h"
#include "operation/CManualViews7310.h"
#include "operation/CQuellonManuaController.h"
#include "instrument/CInstConfig7310.h"
#include "operation/CMCControls7310.h"
#include "instrument/channels/CManualSrc.h"
#include "instrument/CInstrument.h"
#include "chemisorption/reports/CAD.h"
#include "instrument/CInstrumentSystemBase.h"
#include "instrument/tests/UnitTestSupport.h"
#include "platform/app/Application.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/window/Dialog.h"
#include "platform/window/Frame.h"
#include "platform/window/Input.h"
#include "platform/window/MessageBox.h"
#include "samples/CAnalysisSamplesData.h"
#include "samples/CSampleLog.h"
#include "samples/CSeqOnePortSubEditor.h"

namespace chemi_analysis_startup_test {

struct ChemiAnalysisProgram : ShellTestFixture {
    std::unique_ptr<C7310ChemiApp> app;
    CMainFrameBase* frame = nullptr;

    void TearDown() override
    {
        plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return plat::MsgAnswer::No; });
        plat::FileDialog::SetShowHook([](plat::FileDialog& d) { d.Cancel(); });
        if (app) {
            if (frame)
                frame->CloseAllWindows(0);
            plat::Application::ProcessPending();
            app->ExitInstance();
        }
        plat::FileDialog::SetShowHook(nullptr);
        plat::Dialog::SetModalHook(nullptr);
        plat::SetMessageBoxHook(nullptr);
        app.reset();
        ShellTestFixture::TearDown();
    }

    // The program started in its folder, its main window up; message boxes
    // are kept and answered yes. False when it did not start.
    bool LaunchProgram()
    {
        plat::SetMessageBoxHook([this](const plat::MessageBoxRequest& r) {
            boxes.push_back(r.text);
            return plat::MsgAnswer::Yes;
        });
        CProgramSettings::Get().SetProgramFile(CFileSpec(CStr::FromUtf8(ProgramFile())));
        app = std::make_unique<C7310ChemiApp>();
        if (!app->InitInstance() || !(frame = app->GetMainFrame()))
            return false;
        plat::Application::ProcessPending();
        return true;
    }

    // A fresh installation with the demo unit's firmware (and the demo
    // method and sample in "data" when asked), the program started and its
    // demo unit handed over; message boxes are kept and answered yes.
    // Answers the unit's one-sample analysis controller (null on failure).
    CAnalysisControllerChemi* StartOnDemoUnit(FakeClock& clock, bool demoFiles)
    {
        namespace fs = std::filesystem;
        fs::create_directories(tmp.Path("Hardware"));
        if (!fs::exists(tmp.Path("Hardware/7310.BIN"))) // (installed at the first start)
            fs::copy_file(fs::path(TEST_DATA_DIR) / ".." / ".." / ".." / "demodata" / "Hardware" / "7310.BIN",
                          tmp.Path("Hardware/7310.BIN"));
        fs::create_directories(tmp.Path("data"));
        if (!LaunchProgram())
            return nullptr;
        if (demoFiles && !NChemiDemo::WriteDemoFiles(CFileSpec(CStr::FromUtf8(tmp.Path("data"))),
                                                     CFileSubsystem::Get()->GetFileManager()))
            return nullptr;
        if (!RunUntil(clock, [] { return CInstInit7310::FindUnit(1) != nullptr; }, 50))
            return nullptr;
        CInstInit7310* unit = CInstInit7310::FindUnit(1);
        if (!RunUntil(clock, [unit] { return unit->IsHandedOver(); }))
            return nullptr;
        return SingleSampleController(clock, *unit->GetSystem());
    }

    // The unit's one-sample analysis controller, once its start-up has made
    // it (null when it does not come).
    static CAnalysisControllerChemi* SingleSampleController(FakeClock& clock, CInstrumentSystemBase& system)
    {
        CAnalysisControllerChemi* single = nullptr;
        RunUntil(clock, [&] {
            for (size_t i = 0; i < system.GetControllerCount(); ++i)
                if (auto* a = dynamic_cast<CAnalysisControllerChemi*>(system.GetController(i)))
                    if (a->GetWizard()->GetMode() == 0)
                        single = a;
            return single != nullptr;
        }, 100);
        return single;
    }

    // Opens the unit's Sample analysis window, puts the demo sample on
    // port 0 and starts its run through the sample and elevator pages:
    // answers the window on its analysis page (null where a page did not
    // come as a user meets it).
    CAnlysisWizzardChemi* StartDemoSampleRun(FakeClock& clock, CAnalysisControllerChemi& single)
    {
        frame->OnCommand(single.GetCommandId(), 0, nullptr);
        plat::Application::ProcessPending();
        CAnlysisWizzardChemi& wizard = *single.GetWizard();
        if (wizard.GetCurrentStateId() != CAnlysisWizzardChemi::StateSelect)
            return nullptr;
        if (!wizard.GetSamples()->AssignPort(0, CFileSpec(CStr::FromUtf8(tmp.Path("data/DEMO-H2.SMP")))))
            return nullptr;
        auto* select = dynamic_cast<CAnalysisSelectSamplesState*>(wizard.GetCurrentState());
        if (!select)
            return nullptr;
        select->GetView()->UpdateViewState();
        wizard.OnButton(1);
        if (wizard.GetCurrentStateId() != CAnlysisWizzardChemi::StateElevator)
            return nullptr;
        plat::Application::ProcessPending();
        if (!RunUntil(clock, [&wizard] { return wizard.IsButtonUsable(1); }, 100))
            return nullptr;
        wizard.OnButton(1);
        return wizard.GetCurrentStateId() == CAnlysisWizzardChemi::StateAnalysis ? &wizard : nullptr;
    }

    // The program started on the demo unit, its demo sample's run begun.
    CAnlysisWizzardChemi* RunDemoSampleOnDemoUnit(FakeClock& clock)
    {
        CAnalysisControllerChemi* single = StartOnDemoUnit(clock, true);
        return single ? StartDemoSampleRun(clock, *single) : nullptr;
    }

    // The demo sample's run on the demo unit once its first isotherm holds
    // this many points; null when it does not get there.
    CAnlysisWizzardChemi* DemoRunPointsIn(FakeClock& clock, int points)
    {
        CAnlysisWizzardChemi* wizard = RunDemoSampleOnDemoUnit(clock);
        if (!wizard || !RunUntil(clock, [wizard, points] { return FirstIsothermPoints(*wizard) >= points; }, 20000))
            return nullptr;
        return wizard;
    }

    // The program ended as File > Exit ends it, ready to start again in its
    // folder: its document windows closed, or (asked) its main window's
    // close with whatever windows are open then.
    void EndProgram(bool mainWindowClose = false)
    {
        if (mainWindowClose)
            EXPECT_TRUE(frame->OnClose());
        else
            frame->CloseAllWindows(0);
        plat::Application::ProcessPending();
        app->ExitInstance();
        app.reset();
        frame = nullptr;
        ResetInstrumentManagersForTesting();
        CBaseApp::ResetPathsForTesting();
    }

    // The analysis window's log tab chosen: its view of the unit log's
    // analysis entries (null where the window or the tab is not there).
    static CInstLogView* AnalysisLogView(CAnalysisControllerChemi& controller)
    {
        auto* analysisFrame = dynamic_cast<CAnalysisFrame*>(controller.GetFrame());
        if (!analysisFrame)
            return nullptr;
        analysisFrame->SelectPage(1);
        plat::Application::ProcessPending();
        auto* logPage = dynamic_cast<CAnalysisLogPage*>(analysisFrame->GetTabPage());
        return logPage ? dynamic_cast<CInstLogView*>(logPage->GetLogView()) : nullptr;
    }

    // The points of the first isotherm that the sample on port 0 holds.
    static int FirstIsothermPoints(CAnlysisWizzardChemi& wizard)
    {
        auto* chemi = dynamic_cast<CChemStatSample*>(wizard.GetSamples()->GetSampleAt(0).lock().get());
        return chemi && chemi->GetData() ? int(chemi->GetData()->GetFirstCount()) : 0;
    }
};

TEST_F(ChemiAnalysisProgram, SampleAnalysisRunsTheDemoSampleOnTheDemoUnitToItsEnd)
{
    namespace fs = std::filesystem;
    // A fresh installation: the demo unit's firmware; the demo sample as it
    // is before its run (the shipped one is the result of a run).
    fs::create_directories(tmp.Path("Hardware"));
    fs::copy_file(fs::path(TEST_DATA_DIR) / ".." / ".." / ".." / "demodata" / "Hardware" / "7310.BIN",
                  tmp.Path("Hardware/7310.BIN"));
    fs::create_directories(tmp.Path("data"));
    plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return plat::MsgAnswer::Yes; });

    FakeClock clock;
    CProgramSettings::Get().SetProgramFile(CFileSpec(CStr::FromUtf8(ProgramFile())));
    app = std::make_unique<C7310ChemiApp>();
    ASSERT_TRUE(app->InitInstance());
    frame = app->GetMainFrame();
    ASSERT_NE(frame, nullptr);
    plat::Application::ProcessPending();
    ASSERT_TRUE(NChemiDemo::WriteDemoFiles(CFileSpec(CStr::FromUtf8(tmp.Path("data"))),
                                           CFileSubsystem::Get()->GetFileManager()));
    ASSERT_TRUE(RunUntil(clock, [] { return CInstInit7310::FindUnit(1) != nullptr; }, 50));
    CInstInit7310* unit = CInstInit7310::FindUnit(1);
    ASSERT_TRUE(RunUntil(clock, [unit] { return unit->IsHandedOver(); }));
    CInstrumentSystemBase* system = unit->GetSystem();
    ASSERT_NE(system, nullptr);
    const int c = system->GetConfiguration()->GetMenuCommandBase();
    // The unit's start-up made both analysis controllers.
    ASSERT_TRUE(RunUntil(clock, [system] {
        for (size_t i = 0; i < system->GetControllerCount(); ++i)
            if (dynamic_cast<CAnalysisControllerChemi*>(system->GetController(i)))
                return true;
        return false;
    }, 100));
    CAnalysisControllerChemi* single = nullptr;
    CAnalysisControllerChemi* sequence = nullptr;
    for (size_t i = 0; i < system->GetControllerCount(); ++i)
        if (auto* a = dynamic_cast<CAnalysisControllerChemi*>(system->GetController(i)))
            (a->GetWizard()->GetMode() == 0 ? single : sequence) = a;
    ASSERT_NE(single, nullptr);
    ASSERT_NE(sequence, nullptr);
    EXPECT_EQ(single->GetCommandId(), c + 63);
    EXPECT_EQ(sequence->GetCommandId(), c + 64);

    // Unit > Sample analysis: the window opens on the sample page.
    frame->OnCommand(c + 63, 0, nullptr);
    plat::Application::ProcessPending();
    ASSERT_NE(dynamic_cast<CAnalysisFrame*>(single->GetFrame()), nullptr);
    CAnlysisWizzardChemi& wizard = *single->GetWizard();
    ASSERT_EQ(wizard.GetCurrentStateId(), 1);
    EXPECT_FALSE(wizard.IsButtonUsable(1)); // no sample yet
    // The demo sample on the port, as Browse puts it there.
    const CFileSpec file(CStr::FromUtf8(tmp.Path("data/DEMO-H2.SMP")));
    ASSERT_TRUE(wizard.GetSamples()->AssignPort(0, file));
    auto* select = dynamic_cast<CAnalysisSelectSamplesState*>(wizard.GetCurrentState());
    ASSERT_NE(select, nullptr);
    ASSERT_NE(select->GetView(), nullptr);
    select->GetView()->UpdateViewState();
    ASSERT_TRUE(wizard.IsButtonUsable(1));
    wizard.OnButton(1);
    // The elevator page: the demo unit reports its elevator ready.
    ASSERT_EQ(wizard.GetCurrentStateId(), 2);
    plat::Application::ProcessPending();
    ASSERT_TRUE(wizard.IsButtonUsable(1));
    wizard.OnButton(1);
    ASSERT_EQ(wizard.GetCurrentStateId(), 3);
    EXPECT_TRUE(system->GetConfiguration()->IsBusy());
    // The demo unit runs the record to its end; the review page follows.
    // Meanwhile the analysis page's live graph draws the sample's first
    // isotherm as the replies bring its points, and the header's graph
    // button reaches it.
    auto* running = dynamic_cast<CChemStatReviewState*>(wizard.GetCurrentState());
    ASSERT_NE(running, nullptr);
    std::vector<int> drawn;
    auto sampleLive = [&] {
        CChemStatAnalysisStateView* live = wizard.GetCurrentStateId() == 3 ? running->GetView() : nullptr;
        if (!live || !live->GetGraph() || live->GetGraph()->Graph().GetCurves().empty())
            return;
        const CDataSetColumn* x = live->GetGraph()->Graph().GetCurves()[0]->GetBinding(0).column;
        const int n = x ? x->GetCount() : 0;
        if (drawn.empty() || drawn.back() != n)
            drawn.push_back(n);
    };
    sampleLive();
    ASSERT_NE(running->GetView(), nullptr);
    ASSERT_NE(running->GetHeader(), nullptr);
    ASSERT_NE(running->GetHeader()->GetGraphButton(), nullptr);
    EXPECT_TRUE(running->GetHeader()->GetGraphButton()->IsEnabled());
    ASSERT_TRUE(RunUntil(clock, [&] {
        sampleLive();
        return wizard.GetCurrentStateId() == 4;
    }, 20000));
    // Several drawings on the way, each with more points.
    ASSERT_GE(drawn.size(), 3u);
    EXPECT_TRUE(std::is_sorted(drawn.begin(), drawn.end()));
    EXPECT_GT(drawn.back(), 1);

    // The sample as written.
    CChemStatSample back(&CFileSubsystem::Get()->GetFileManager(), file, 3);
    back.FinishConstruction(true);
    ASSERT_TRUE(back.IsOpen());
    EXPECT_EQ(back.GetStatus(), CSampleBase::StatusComplete);
    const size_t targets = std::size(NChemiDemo::Targets);
    EXPECT_EQ(back.GetData()->GetFirstCount(), targets);
    EXPECT_EQ(back.GetData()->GetRepeatCount(), targets);
    EXPECT_GE(back.GetData()->GetEventCount(), 3u); // the evacuations and the leak test
    EXPECT_EQ(back.GetData()->GetLeakTestCount(), 1u);
    auto logged = [&back](const CStr& text) {
        for (const CSampleLogItem& item : back.GetSampleLog()->GetEntries())
            if (item.m_text == text)
                return true;
        return false;
    };
    const CStr path = file.GetFullPath();
    EXPECT_TRUE(logged(CStr(wformat(CStr(32677)) % path)));
    EXPECT_TRUE(logged(CStr(wformat(CStr(32678)) % path % 1)));

    // The log tab: the unit log's analysis entries, the start and the end of
    // this analysis among them; back on the wizard tab the review shows again.
    CInstLogView* logView = AnalysisLogView(*single);
    ASSERT_NE(logView, nullptr);
    auto* analysisFrame = dynamic_cast<CAnalysisFrame*>(single->GetFrame());
    EXPECT_TRUE(logView->ShowsCategory(0));
    // Its tab is named for what it shows.
    EXPECT_EQ(analysisFrame->GetPageCaption(1).ToUtf8(), "Analysis log");
    auto listed = [logView](const CStr& text) {
        for (int i = 0; i < logView->List().GetCount(); ++i)
            if (CStr(logView->List().GetText(i)).ToUtf8().find(text.ToUtf8()) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(listed(CStr(wformat(CStr(32677)) % path)));
    EXPECT_TRUE(listed(CStr(wformat(CStr(32678)) % path % 1)));
    EXPECT_FALSE(wizard.IsShown(1));
    EXPECT_TRUE(wizard.IsShown(3));
    analysisFrame->SelectPage(0);
    plat::Application::ProcessPending();
    EXPECT_EQ(analysisFrame->GetTabPage(), nullptr);
    EXPECT_TRUE(wizard.IsShown(1));
    EXPECT_EQ(wizard.GetCurrentStateId(), 4);

    // With the run ended, the program may close without a question about
    // a running analysis.
    {
        std::vector<std::u16string> asked;
        plat::SetMessageBoxHook([&asked](const plat::MessageBoxRequest& r) {
            asked.push_back(r.text);
            return plat::MsgAnswer::No;
        });
        EXPECT_NE(MayEnd(0), 0);
        EXPECT_TRUE(asked.empty()) << CStr(asked.front()).ToUtf8();
        plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return plat::MsgAnswer::Yes; });
    }

    // Closing the review frees the unit.
    wizard.OnButton(3);
    plat::Application::ProcessPending();
    EXPECT_EQ(wizard.GetCurrentStateId(), 0);
    EXPECT_FALSE(system->GetConfiguration()->IsBusy());
    // The services of the analysis pages come from the main window and the
    // program's files.
    EXPECT_TRUE(CAnalysisSamplesData::Services().isFamilyGroup(file, 1));
    EXPECT_FALSE(CAnalysisSamplesData::Services().isFamilyGroup(file, 2));
    const CFileSpec fresh(CStr::FromUtf8(tmp.Path("data/FRESH.SMP")));
    std::unique_ptr<CSampleBase> made = CSeqOnePortSubEditor::GetServices().createSampleDocumentFor(fresh);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<CChemStatSample*>(made.get()), nullptr);
    made.reset();

    // A method picked on the sample page makes the port's sample with the
    // method's next number, and the method counts on, so that the next
    // sample made from it gets the number after.
    const CFileSpec methodFile(CStr::FromUtf8(tmp.Path("data/NUMBERED.MTH")));
    {
        std::unique_ptr<CChemStatMethod> method(NewChemStatMethodForFile(methodFile, 4, true));
        ASSERT_NE(method, nullptr);
        NewSampleIDControl& id = method->GetIdTemplate();
        id.SetIdTemplate(CStr(u"~~~"));
        id.SetFileNameTemplate(CStr(u"Pt-$"));
        id.SetOwnSettings(true);
        id.SetOwnSequence(true);
        id.SetDataFolder(CStr::FromUtf8(tmp.Path("data/")));
        id.SetCounter(41);
        ASSERT_TRUE(method->WriteTo(CFileSpec()));
    }
    CComboAddBrowseCtrl::SetBrowseRunner([&methodFile](const SComboBrowseRequest&, CStr& chosen) {
        chosen = methodFile.GetFullPath();
        return true;
    });
    frame->OnCommand(c + 63, 0, nullptr);
    plat::Application::ProcessPending();
    ASSERT_EQ(wizard.GetCurrentStateId(), 1);
    auto* again = dynamic_cast<CAnalysisSelectSamplesState*>(wizard.GetCurrentState());
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again->GetView(), nullptr);
    CMethodCombo* picker = again->GetView()->GetSubEditor()->GetMethodPicker();
    ASSERT_NE(picker, nullptr);
    for (uint32_t number : {41u, 42u}) {
        SCOPED_TRACE(number);
        bool browsed = false;
        for (int i = 0; i < picker->GetCount() && !browsed; ++i)
            if (picker->GetItemText(i).ToUtf8().find(CStr(CComboAddBrowseCtrl::BrowseTextId).ToUtf8()) !=
                std::string::npos) {
                picker->plat::ComboBox::SetCurSel(i);
                picker->OnReflect(plat::Notify::SelChange);
                browsed = true;
            }
        ASSERT_TRUE(browsed);
        auto made = wizard.GetSamples()->GetSampleAt(0).lock();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetIdTemplate().GetCounter(), number);
        std::unique_ptr<CChemStatMethod> stored(NewChemStatMethodForFile(methodFile, 3, true));
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->GetIdTemplate().GetCounter(), number + 1);
    }
    CComboAddBrowseCtrl::SetBrowseRunner(nullptr);
    wizard.OnButton(3);
    plat::Application::ProcessPending();
    EXPECT_EQ(wizard.GetCurrentStateId(), 0);

    // Unit > Sequence analysis opens on the sequence page; closing it keeps
    // the (empty) sequence in the unit's sequence file.
    frame->OnCommand(c + 64, 0, nullptr);
    plat::Application::ProcessPending();
    CAnlysisWizzardChemi& sequenceWizard = *sequence->GetWizard();
    ASSERT_EQ(sequenceWizard.GetCurrentStateId(), 1);
    auto* sequencePage = dynamic_cast<CSeqOnePortAnalysisState*>(sequenceWizard.GetCurrentState());
    ASSERT_NE(sequencePage, nullptr);
    EXPECT_NE(sequencePage->GetView(), nullptr);
    EXPECT_FALSE(sequenceWizard.IsButtonUsable(1)); // nothing in the sequence
    // The sequence tab shows the same sequence page, without its buttons.
    auto* sequenceFrame = dynamic_cast<CAnalysisFrame*>(sequence->GetFrame());
    ASSERT_NE(sequenceFrame, nullptr);
    ASSERT_EQ(sequenceFrame->Pages().size(), 4u);
    sequenceFrame->SelectPage(3);
    plat::Application::ProcessPending();
    auto* sequenceTab = dynamic_cast<CSeqOnePortAnalysisView*>(sequenceFrame->GetTabPage());
    ASSERT_NE(sequenceTab, nullptr);
    ASSERT_NE(sequenceTab->GetSequenceEditor(), nullptr);
    EXPECT_EQ(sequenceTab->GetSequenceEditor()->GetEntryList()->GetCount(), 0);
    sequenceFrame->SelectPage(0);
    plat::Application::ProcessPending();
    ASSERT_NE(sequencePage->GetView(), nullptr);
    const CFileSpec sequenceFile = sequencePage->GetSequenceFile();
    sequenceWizard.OnButton(3);
    plat::Application::ProcessPending();
    EXPECT_EQ(sequenceWizard.GetCurrentStateId(), 0);
    EXPECT_TRUE(sequenceFile.FileExists()) << sequenceFile.GetFullPath().ToUtf8();

    EXPECT_TRUE(frame->OnClose());
    plat::Application::ProcessPending();
}

// The unit's status window during and after a run of the demo sample (0.25 g):
// its quantity is per gram of the sample, the quantity the isotherm records
// for the point just measured, and it stays so when the run has ended; its
// point counter counts the points of the run, of both isotherms.
TEST_F(ChemiAnalysisProgram, TheStatusWindowShowsTheIsothermsQuantityPerGramAndTheRunsPointCount)
{
    FakeClock clock;
    CAnalysisControllerChemi* single = StartOnDemoUnit(clock, true);
    ASSERT_NE(single, nullptr);
    CInstInit7310* unit = CInstInit7310::FindUnit(1);
    const CStr title(wformat(CStr(2571)) % unit->GetUnitName());
    CStatusView* view = nullptr;
    for (plat::MdiChild* child : frame->ChildrenInZOrder())
        if (child->Caption() == title.Text())
            if (auto* simple = dynamic_cast<CInstrumentSimpleFrame*>(child))
                view = dynamic_cast<CStatusView*>(simple->GetMainView());
    ASSERT_NE(view, nullptr);

    const int c = unit->GetSystem()->GetConfiguration()->GetMenuCommandBase();
    frame->OnCommand(c + 63, 0, nullptr);
    plat::Application::ProcessPending();
    CAnlysisWizzardChemi& wizard = *single->GetWizard();
    ASSERT_EQ(wizard.GetCurrentStateId(), 1);
    const CFileSpec file(CStr::FromUtf8(tmp.Path("data/DEMO-H2.SMP")));
    ASSERT_TRUE(wizard.GetSamples()->AssignPort(0, file));
    auto* select = dynamic_cast<CAnalysisSelectSamplesState*>(wizard.GetCurrentState());
    ASSERT_NE(select, nullptr);
    select->GetView()->UpdateViewState();
    wizard.OnButton(1);
    ASSERT_EQ(wizard.GetCurrentStateId(), 2);
    plat::Application::ProcessPending();
    const uint64_t started = plat::TickCount64();
    wizard.OnButton(1);
    ASSERT_EQ(wizard.GetCurrentStateId(), 3);
    auto* running = dynamic_cast<CChemStatReviewState*>(wizard.GetCurrentState());
    ASSERT_NE(running, nullptr);
    // While the run lasts: each time the sample holds a new first-isotherm
    // point and the window a reading of it, the two agree.
    std::shared_ptr<CChemStatSample> sample;
    if (auto held = wizard.GetSamples()->GetSampleAt(0).lock())
        sample = std::dynamic_pointer_cast<CChemStatSample>(held);
    ASSERT_NE(sample, nullptr);
    ASSERT_NEAR(sample->GetInfo()->GetSampleMass().mass.GetValue(), 0.25, 1e-12);
    const auto lastPointText = [](CChemStatSample& s, bool repeat) {
        CAD cad(&s);
        s.GetData()->FillCAD(cad);
        const CChemStatPressureTable& table = cad.GetTable(repeat ? CAD::RepeatTable : CAD::FirstTable);
        return table.GetCount() ? DVolumeAds(table.GetAt(uint16_t(table.GetCount() - 1)).m_values[4]).GetValueText()
                                : CStr();
    };
    const CStatusSrc* status = view->CStatusSnk::GetSource();
    ASSERT_NE(status, nullptr);
    std::vector<std::pair<std::string, std::string>> during;
    uint16_t seen = 0;
    ASSERT_TRUE(RunUntil(clock, [&] {
        const uint16_t n = sample->GetData() ? sample->GetData()->GetFirstCount() : 0;
        // The window's reading is of the unit's latest point, which the
        // sample holds once the unit's count says so.
        if (wizard.GetCurrentStateId() == 3 && n > seen && sample->GetData()->GetRepeatCount() == 0 &&
            status->GetStatus().count1 == n) {
            seen = n;
            during.emplace_back(view->GetPortData(0).quantityText.ToUtf8(), lastPointText(*sample, false).ToUtf8());
        }
        return wizard.GetCurrentStateId() == 4;
    }, 20000));
    const uint64_t ended = plat::TickCount64();
    ASSERT_FALSE(during.empty());
    for (const auto& [shown, recorded] : during)
        EXPECT_EQ(shown, recorded);
    // The run's time is the time it ran (minutes:seconds): no more than the
    // clock says passed since Start, and not short of it by more than the
    // unit's last few status periods.
    {
        const std::string shown = view->GetPortData(0).timeText.ToUtf8();
        int minutes = -1, seconds = -1;
        ASSERT_EQ(std::sscanf(shown.c_str(), "%d:%d", &minutes, &seconds), 2) << shown;
        const int ran = int((ended - started) / 1000);
        std::cout << "[ run time ] shown " << shown << ", ran " << ran << " s\n";
        EXPECT_LE(60 * minutes + seconds, ran) << shown;
        EXPECT_GE(60 * minutes + seconds, ran - 5) << shown;
    }

    // The run has ended (the review page): the last reading stays, per gram.
    CChemStatSample back(&CFileSubsystem::Get()->GetFileManager(), file, 3);
    back.FinishConstruction(true);
    ASSERT_TRUE(back.IsOpen());
    const size_t points = 2 * std::size(NChemiDemo::Targets);
    ASSERT_EQ(size_t(back.GetData()->GetFirstCount() + back.GetData()->GetRepeatCount()), points);
    EXPECT_EQ(view->GetPortData(0).quantityText.ToUtf8(), lastPointText(back, true).ToUtf8());
    EXPECT_EQ(view->GetPortData(0).countersText.ToUtf8(), CStr(wformat(CStr(8236)) % points % points).ToUtf8());
    wizard.OnButton(3);
    plat::Application::ProcessPending();
}

// A request to end from outside (SIGTERM, at a log-out or shut-down) with a
// sample's window open, in a process of its own that runs as the program
// does: the window closes as File > Exit closes it, the program ends with
// exit code 0 and leaves no crash report.
TEST_F(ChemiAnalysisProgram, ASigtermWithASampleWindowOpenEndsTheProgramInOrderWithZero)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            CProgramSettings::Get().SetProgramFile(CFileSpec(CStr::FromUtf8(ProgramFile())));
            C7310ChemiApp program;
            if (!program.InitInstance())
                ::_exit(10);
            CMainFrameBase* main = program.GetMainFrame();
            plat::Application::ProcessPending();
            main->OnCommand(1293, 0, nullptr); // File > New sample
            plat::Application::ProcessPending();
            if (main->DocumentWindows().empty())
                ::_exit(11);
            ::kill(::getpid(), SIGTERM);
            const int code = program.Run();
            const int exitCode = program.ExitInstance();
            std::error_code none;
            for (const auto& entry : std::filesystem::directory_iterator(tmp.Path("Log"), none))
                if (entry.path().extension() == ".dmp")
                    ::_exit(12);
            std::fflush(nullptr);
            ::_exit(code != 0 ? code : exitCode);
        },
        ::testing::ExitedWithCode(0), "");
}

// File > Exit while the demo unit runs the demo sample: the question says
// that the run stops and keeps its points; the sample keeps the points it
// has and is stored as a stopped run, which the file lists call "Stopped".
TEST_F(ChemiAnalysisProgram, ClosingTheProgramDuringARunKeepsItsPointsAsAStoppedRun)
{
    FakeClock clock;
    CAnlysisWizzardChemi* started = DemoRunPointsIn(clock, 3);
    ASSERT_NE(started, nullptr);
    CAnlysisWizzardChemi& wizard = *started;
    const CFileSpec file(CStr::FromUtf8(tmp.Path("data/DEMO-H2.SMP")));
    auto points = [&wizard] { return FirstIsothermPoints(wizard); };
    const int held = points();
    ASSERT_LT(held, int(std::size(NChemiDemo::Targets)));

    // File > Exit: one question, which says what becomes of the run.
    boxes.clear();
    EXPECT_TRUE(frame->OnClose());
    plat::Application::ProcessPending();
    ASSERT_EQ(boxes.size(), 1u);
    const std::string question = CStr(boxes.front()).ToUtf8();
    EXPECT_EQ(question, CStr(1988).ToUtf8());
    EXPECT_NE(question.find("stops"), std::string::npos) << question;
    EXPECT_NE(question.find("points"), std::string::npos) << question;
    EXPECT_NE(question.find("Stopped"), std::string::npos) << question;

    CChemStatSample back(&CFileSubsystem::Get()->GetFileManager(), file, 3);
    back.FinishConstruction(true);
    ASSERT_TRUE(back.IsOpen());
    EXPECT_EQ(back.GetStatus(), CSampleBase::StatusStopped);
    EXPECT_GE(int(back.GetData()->GetFirstCount()), held);
    EXPECT_LT(int(back.GetData()->GetFirstCount()), int(std::size(NChemiDemo::Targets)));
    EXPECT_EQ(GetStatusText(CSampleBase::StatusStopped).ToUtf8(), "Stopped");
    EXPECT_EQ(GetStatusText(CSampleBase::StatusComplete).ToUtf8(), "Complete");
}

// A run cut off without an end (killed, a crash, a power cut) leaves its
// sample as the run last wrote it: under analysis, with the points so far.
// Here that file is the copy of a running sample taken a few points in.
// Opened through File > Open while no run holds it, it is finished as Stop
// finishes a run: stopped, its points kept, the stop in its log, and so on
// disk; the sample the run still holds stays under analysis when opened.
TEST_F(ChemiAnalysisProgram, ASampleLeftByACutOffRunIsFinishedAsStoppedWhenOpened)
{
    namespace fs = std::filesystem;
    FakeClock clock;
    CAnlysisWizzardChemi* started = DemoRunPointsIn(clock, 3);
    ASSERT_NE(started, nullptr);
    CAnlysisWizzardChemi& wizard = *started;
    const CFileSpec file(CStr::FromUtf8(tmp.Path("data/DEMO-H2.SMP")));
    auto points = [&wizard] { return FirstIsothermPoints(wizard); };
    // While it runs the unit keeps a note of its sample beside its settings.
    const auto notes = [this] {
        std::vector<std::string> found;
        for (const auto& e : fs::directory_iterator(tmp.Path("Hardware")))
            if (e.path().extension() == ".run") {
                std::ifstream in(e.path(), std::ios::binary);
                found.emplace_back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            }
        return found;
    };
    EXPECT_EQ(notes(), std::vector<std::string>{file.GetFullPath().ToUtf8()});
    const std::string cut = tmp.Path("data/CUT-OFF.SMP");
    fs::copy_file(tmp.Path("data/DEMO-H2.SMP"), cut);
    const CFileSpec cutFile(CStr::FromUtf8(cut));
    CFileManager& manager = CFileSubsystem::Get()->GetFileManager();
    int held = 0;
    size_t logged = 0;
    {
        CChemStatSample left(&manager, cutFile, 3);
        left.FinishConstruction(true);
        ASSERT_TRUE(left.IsOpen());
        ASSERT_EQ(left.GetStatus(), CSampleBase::StatusUnderAnalysis);
        held = int(left.GetData()->GetFirstCount());
        ASSERT_GE(held, 3);
        ASSERT_NE(left.GetSampleLog(), nullptr);
        logged = left.GetSampleLog()->GetEntries().size();
    }

    // File > Open of each, as a user picks it in the dialog.
    auto open = [&](const CFileSpec& which) -> CChemStatSample* {
        plat::FileDialog::SetShowHook([&which](plat::FileDialog& d) {
            d.TypeFileName(which.GetFullPath().Text());
            d.PressOk();
        });
        frame->OnCommand(1035, 0, nullptr);
        plat::Application::ProcessPending();
        plat::FileDialog::SetShowHook(nullptr);
        for (CContainer* w : frame->DocumentWindows())
            if (auto* s = dynamic_cast<CChemStatSample*>(w->GetSubset()); s && s->GetFileSpec().GetFullPath().Equals(which.GetFullPath()))
                return s;
        return nullptr;
    };
    const auto listedStatus = [&manager](const CFileSpec& which) {
        return GetStatusText(MapStatusValue(std::atoi(manager.GetFileAttribute(which, 3).ToUtf8().c_str()))).ToUtf8();
    };
    CChemStatSample* shown = open(cutFile);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(GetStatusText(shown->GetStatus()).ToUtf8(), "Stopped");
    EXPECT_EQ(int(shown->GetData()->GetFirstCount()), held);
    EXPECT_EQ(listedStatus(cutFile), "Stopped");
    {
        CChemStatSample back(&manager, cutFile, 3);
        back.FinishConstruction(true);
        ASSERT_TRUE(back.IsOpen());
        EXPECT_EQ(GetStatusText(back.GetStatus()).ToUtf8(), "Stopped");
        EXPECT_EQ(int(back.GetData()->GetFirstCount()), held);
        const auto& entries = back.GetSampleLog()->GetEntries();
        ASSERT_EQ(entries.size(), logged + 1);
        EXPECT_EQ(entries.back().m_text.ToUtf8(), CStr(wformat(CStr(32676)) % cutFile.GetFullPath() % 1).ToUtf8());
    }

    // The sample the run holds is the run's to finish.
    const int running = points();
    CChemStatSample* runningShown = open(file);
    ASSERT_NE(runningShown, nullptr);
    EXPECT_EQ(runningShown->GetStatus(), CSampleBase::StatusUnderAnalysis);
    EXPECT_EQ(wizard.GetCurrentStateId(), CAnlysisWizzardChemi::StateAnalysis);
    ASSERT_TRUE(RunUntil(clock, [&] { return points() > running; }, 20000));
    frame->CloseAllWindows(0);
    plat::Application::ProcessPending();
    // Stopped, the run has ended and its note is gone.
    wizard.OnButton(2);
    plat::Application::ProcessPending();
    auto* review = dynamic_cast<CChemStatReviewState*>(wizard.GetCurrentState());
    ASSERT_NE(review, nullptr);
    ASSERT_NE(review->GetHeader()->GetPromptDialog(), nullptr);
    review->GetHeader()->GetPromptDialog()->OnOK();
    ASSERT_TRUE(RunUntil(clock, [&wizard] { return wizard.GetCurrentStateId() == CAnlysisWizzardChemi::StateReview; }, 20000));
    EXPECT_TRUE(notes().empty());
}

// The Sample Analysis window keeps the sample put on its port in the
// unit's state file: the window closed and opened again, and the program
// ended and started again, the port holds it still and Start is usable.
TEST_F(ChemiAnalysisProgram, TheSampleAnalysisWindowKeepsItsSampleAcrossACloseAndARestart)
{
    FakeClock clock;
    CAnalysisControllerChemi* single = StartOnDemoUnit(clock, true);
    ASSERT_NE(single, nullptr);
    const CFileSpec sample(CStr::FromUtf8(tmp.Path("data/DEMO-H2.SMP")));
    const auto open = [&] {
        frame->OnCommand(single->GetCommandId(), 0, nullptr);
        plat::Application::ProcessPending();
        return single->GetWizard();
    };
    const auto close = [&] {
        if (auto* window = dynamic_cast<plat::MdiChild*>(single->GetFrame()))
            window->Close();
        plat::Application::ProcessPending();
    };
    CAnlysisWizzardChemi* wizard = open();
    ASSERT_EQ(wizard->GetCurrentStateId(), CAnlysisWizzardChemi::StateSelect);
    ASSERT_TRUE(wizard->GetSamples()->AssignPort(0, sample));
    auto* select = dynamic_cast<CAnalysisSelectSamplesState*>(wizard->GetCurrentState());
    ASSERT_NE(select, nullptr);
    select->GetView()->UpdateViewState();
    close();

    wizard = open();
    EXPECT_EQ(wizard->GetCurrentStateId(), CAnlysisWizzardChemi::StateSelect);
    EXPECT_TRUE(wizard->GetSamples()->GetPortFileSpec(0).IsSamePath(sample));
    close();

    EndProgram();
    single = StartOnDemoUnit(clock, false);
    ASSERT_NE(single, nullptr);
    wizard = open();
    EXPECT_EQ(wizard->GetCurrentStateId(), CAnlysisWizzardChemi::StateSelect);
    EXPECT_TRUE(wizard->GetSamples()->GetPortFileSpec(0).IsSamePath(sample))
        << wizard->GetSamples()->GetPortFileSpec(0).GetFullPath().ToUtf8();
    EXPECT_TRUE(wizard->IsButtonUsable(1));
}

// A second process (here a copy of this one that opens the sample through
// a file manager of its own, as another program would) does not finish a
// sample under analysis that a running process's run holds: the run's lock
// on the file tells it so. A copy of that sample that no run holds it
// finishes as Stopped.
TEST_F(ChemiAnalysisProgram, ASecondProcessDoesNotFinishASampleARunningProcessHolds)
{
    namespace fs = std::filesystem;
    FakeClock clock;
    CAnlysisWizzardChemi* wizard = DemoRunPointsIn(clock, 2);
    ASSERT_NE(wizard, nullptr);
    const std::string running = tmp.Path("data/DEMO-H2.SMP");
    const std::string left = tmp.Path("data/LEFT.SMP");
    fs::copy_file(running, left);
    // What the second process does on opening the file: 1 finished, 2 left
    // as it was, 3 not opened.
    const auto openElsewhere = [](const std::string& path) {
        const pid_t child = ::fork();
        if (child == 0) {
            CFileManager own(CStr(u"7310Chemi"), 1);
            CChemStatSample opened(&own, CFileSpec(CStr::FromUtf8(path)), 4);
            opened.FinishConstruction(true);
            ::_exit(!opened.IsOpen() ? 3 : opened.FinishCutOffRun() ? 1 : 2);
        }
        int status = -1;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    const auto status = [this](const std::string& path) {
        CChemStatSample back(&CFileSubsystem::Get()->GetFileManager(), CFileSpec(CStr::FromUtf8(path)), 3);
        back.FinishConstruction(true);
        return GetStatusText(back.GetStatus()).ToUtf8();
    };
    EXPECT_EQ(openElsewhere(running), 2);
    EXPECT_EQ(status(running), GetStatusText(CSampleBase::StatusUnderAnalysis).ToUtf8());
    EXPECT_EQ(wizard->GetCurrentStateId(), CAnlysisWizzardChemi::StateAnalysis);
    EXPECT_EQ(openElsewhere(left), 1);
    EXPECT_EQ(status(left), "Stopped");
}

// The program killed (SIGKILL) inside a save of the unit's state file during
// the demo analysis, at one of its steps in turn: the replacement written
// but not yet on disk, on disk but not yet renamed over the file, renamed
// but its folder not yet on disk; and at one of the run's first saves,
// picked at random. Every kill lands inside a save, and whatever moment it
// was killed at, the state file opens whole as the next start opens it, and
// the next start says nothing of it. The program to be killed is this test
// program started again for the one test, in this program's folder, on a
// fresh state each time; when it has reached the moment it says so, with
// the number of its process, and waits there to be killed.
constexpr const char* kKilledProgramFolder = "PALISOR_TEST_KILLED_PROGRAM_FOLDER";
constexpr const char* kKilledProgramName = "PALISOR_TEST_KILLED_PROGRAM_NAME";
constexpr const char* kKilledProgramMoment = "PALISOR_TEST_KILLED_PROGRAM_MOMENT";

// In the program to be killed: the step of a save of the state file to wait
// at (0: its sync, 1: its rename, 2: its folder's sync after the rename)
// and the number of saves to let through before.
int g_killStep = 0;
int g_killSavesBefore = 0;
bool g_stateRenamed = false;

void WaitToBeKilledInAStateSave(plat::FileCall call, const std::string& path)
{
    const bool state = path.find("DEM7310.sst") != std::string::npos;
    int step = -1;
    if (call == plat::FileCall::SyncFile && state)
        step = 0;
    else if (call == plat::FileCall::Rename && state)
        step = 1;
    else if (call == plat::FileCall::SyncFolder && g_stateRenamed)
        step = 2;
    g_stateRenamed = call == plat::FileCall::Rename && state;
    if (step < 0 || step != g_killStep)
        return;
    if (g_killSavesBefore-- > 0)
        return;
    const std::string said = "s" + std::to_string(::getpid()) + "\n";
    (void)!::write(3, said.data(), said.size());
    for (;;)
        ::pause();
}

TEST_F(ChemiAnalysisProgram, AProgramKilledWhileItSavesItsUnitsStateLeavesTheStateFileWhole)
{
    namespace fs = std::filesystem;
    if (const char* folder = std::getenv(kKilledProgramFolder)) {
        std::error_code ec;
        fs::remove_all(tmp.root, ec);
        tmp.root = folder;
        name = std::getenv(kKilledProgramName);
        const int moment = std::atoi(std::getenv(kKilledProgramMoment));
        g_killStep = moment % 3;
        g_killSavesBefore = moment / 3;
        plat::SetProgramPathForTesting(ProgramFile());
        FakeClock clock;
        CAnlysisWizzardChemi* wizard = RunDemoSampleOnDemoUnit(clock);
        if (!wizard)
            ::_exit(3);
        // (from the moment the run runs)
        plat::SetFileCallRecorder(&WaitToBeKilledInAStateSave);
        RunUntil(clock, [wizard] { return wizard->GetCurrentStateId() == CAnlysisWizzardChemi::StateReview; }, 20000);
        ::_exit(0);
    }
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();
    const std::string state = tmp.Path("Hardware/DEM7310.sst");
    std::mt19937 random(7310);
    constexpr int kKills = 9;
    int killedInASave = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const int moment = kill % 3 + 3 * int(random() % 3);
        SCOPED_TRACE("kill " + std::to_string(kill) + ", moment " + std::to_string(moment));
        // Each killed program starts as on a fresh installation; what it
        // leaves is looked at before the next one starts.
        for (const std::string& entry : plat::ListFolder(tmp.Path("Hardware")))
            if (entry.find("DEM7310.sst") != std::string::npos)
                fs::remove(tmp.Path("Hardware/" + entry));
        fs::remove_all(tmp.Path("data"));
        int ready[2];
        ASSERT_EQ(::pipe2(ready, O_CLOEXEC), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::dup2(ready[1], 3);
            ::setenv(kKilledProgramFolder, tmp.root.c_str(), 1);
            ::setenv(kKilledProgramName, name.c_str(), 1);
            ::setenv(kKilledProgramMoment, std::to_string(moment).c_str(), 1);
            // (the one test, whatever shard this run is)
            ::unsetenv("GTEST_TOTAL_SHARDS");
            ::unsetenv("GTEST_SHARD_INDEX");
            const char* argv[] = {self.c_str(), filter.c_str(), nullptr};
            ::execv(self.c_str(), const_cast<char* const*>(argv));
            ::_exit(127);
        }
        ::close(ready[1]);
        // It has reached the moment (it may take long on a loaded machine).
        pollfd p{ready[0], POLLIN, 0};
        char said[32] = {};
        const bool reached = ::poll(&p, 1, 240000) == 1 && ::read(ready[0], said, sizeof said - 1) > 1 && said[0] == 's';
        ::close(ready[0]);
        // The process killed is the one that runs the program and waits in
        // the save (the test program runs its tests in a child process of
        // its first one). The first one ends once it has seen its child
        // end: by then the killed program holds no file any more. (Killing
        // only the first one left the program to die later, of its
        // parent's end: now and then it still held the unit's state file
        // when the next start came, which then did not start the unit.)
        const pid_t program = reached ? pid_t(std::atoi(said + 1)) : 0;
        ::kill(program > 0 ? program : child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(reached) << "the program saved no state at that moment (status " << status << ")";
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        ++killedInASave;
        // Killed before its rename, the replacement is left beside the file
        // (the next start removes it); after, it is the file.
        bool replacementLeft = false;
        for (const std::string& entry : plat::ListFolder(tmp.Path("Hardware")))
            replacementLeft = replacementLeft || entry.rfind(".DEM7310.sst.", 0) == 0;
        EXPECT_EQ(replacementLeft, moment % 3 < 2);
        // The state file as the next start opens it: whole, every subset.
        CQuietFileErrors quiet;
        CFileManager next(CStr(u"7310Chemi"), 1);
        CSubsetFile file(&next, CFileSpec(CStr::FromUtf8(state)), HubKey(), 3);
        ASSERT_TRUE(file.IsOpen()) << "error " << file.GetLastError();
        for (uint16_t id : file.GetSubsetIds()) {
            struct Raw : CFileMMI {
                Raw(Hub* hub, uint16_t id) : CFileMMI(hub), m_id(id) {}
                uint16_t GetSubsetId() const override { return m_id; }
                bool AcceptsVersion(uint8_t) const override { return true; }
                void SetDefaults() override {}
                uint32_t GetStreamSize() const override { return 0; }
                bool ReadBody(std::istream& in) override
                {
                    char piece[4096];
                    while (in.rdbuf()->sgetn(piece, sizeof piece) > 0) {
                    }
                    return true;
                }
                bool WriteBody(std::ostream&) const override { return true; }
                uint16_t m_id;
            } raw(&next, id);
            EXPECT_EQ(file.ReadSubsetDirect(&raw), 1) << "subset " << id;
        }
    }
    EXPECT_EQ(killedInASave, kKills);
    // The next start: nothing is said of the state file.
    boxes.clear();
    FakeClock clock;
    ASSERT_NE(StartOnDemoUnit(clock, false), nullptr);
    for (const std::u16string& box : boxes)
        EXPECT_EQ(CStr(box).ToUtf8().find("could not be used"), std::string::npos) << CStr(box).ToUtf8();
}

// File > Exit asks whether to stop a run only while one runs: not on the
// sample page (before a run and back there after one), nor on the elevator
// page or the review; during the run it asks, and No keeps the program.
TEST_F(ChemiAnalysisProgram, TheExitQuestionComesOnlyWhileARunRuns)
{
    FakeClock clock;
    CAnalysisControllerChemi* single = StartOnDemoUnit(clock, true);
    ASSERT_NE(single, nullptr);
    const int c = single->GetCommandId() - 63;
    CAnlysisWizzardChemi& wizard = *single->GetWizard();
    // What File > Exit asks (answered No), and whether it would end.
    auto exitAsks = [](bool& mayEnd) {
        std::vector<std::u16string> asked;
        plat::SetMessageBoxHook([&asked](const plat::MessageBoxRequest& r) {
            asked.push_back(r.text);
            return plat::MsgAnswer::No;
        });
        mayEnd = MayEnd(0) != 0;
        plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return plat::MsgAnswer::Yes; });
        return asked.empty() ? std::string() : CStr(asked.front()).ToUtf8();
    };
    bool mayEnd = false;
    frame->OnCommand(c + 63, 0, nullptr);
    plat::Application::ProcessPending();
    ASSERT_EQ(wizard.GetCurrentStateId(), CAnlysisWizzardChemi::StateSelect);
    EXPECT_EQ(exitAsks(mayEnd), "") << "sample page";
    EXPECT_TRUE(mayEnd);
    ASSERT_TRUE(wizard.GetSamples()->AssignPort(0, CFileSpec(CStr::FromUtf8(tmp.Path("data/DEMO-H2.SMP")))));
    auto* select = dynamic_cast<CAnalysisSelectSamplesState*>(wizard.GetCurrentState());
    ASSERT_NE(select, nullptr);
    select->GetView()->UpdateViewState();
    wizard.OnButton(1);
    ASSERT_EQ(wizard.GetCurrentStateId(), CAnlysisWizzardChemi::StateElevator);
    EXPECT_EQ(exitAsks(mayEnd), "") << "elevator page";
    EXPECT_TRUE(mayEnd);
    ASSERT_TRUE(RunUntil(clock, [&wizard] { return wizard.IsButtonUsable(1); }, 100));
    wizard.OnButton(1);
    ASSERT_EQ(wizard.GetCurrentStateId(), CAnlysisWizzardChemi::StateAnalysis);
    EXPECT_EQ(exitAsks(mayEnd), CStr(1988).ToUtf8()) << "during the run";
    EXPECT_FALSE(mayEnd);
    ASSERT_TRUE(RunUntil(clock, [&] { return wizard.GetCurrentStateId() == CAnlysisWizzardChemi::StateReview; }, 20000));
    EXPECT_EQ(exitAsks(mayEnd), "") << "review";
    EXPECT_TRUE(mayEnd);
    wizard.OnButton(1);
    plat::Application::ProcessPending();
    ASSERT_EQ(wizard.GetCurrentStateId(), CAnlysisWizzardChemi::StateSelect);
    EXPECT_EQ(exitAsks(mayEnd), "") << "sample page after the run";
    EXPECT_TRUE(mayEnd);
    // File > Exit there closes the program without a question.
    boxes.clear();
    EXPECT_TRUE(frame->OnClose());
    plat::Application::ProcessPending();
    EXPECT_TRUE(boxes.empty()) << CStr(boxes.front()).ToUtf8();
}

// Stop during a run asks first. While the question is open the run stands:
// however long it stays open (here a minute, past the run's end on the
// unit) the sample takes no more points and the run does not end; Cancel
// lets it go on (it takes what was measured meanwhile), and OK of a second
// Stop stops it with the points it held when that question opened.
TEST_F(ChemiAnalysisProgram, AnOpenStopQuestionHoldsTheRunAsItStood)
{
    FakeClock clock;
    CAnlysisWizzardChemi* started = RunDemoSampleOnDemoUnit(clock);
    ASSERT_NE(started, nullptr);
    CAnlysisWizzardChemi& wizard = *started;
    const CFileSpec file(CStr::FromUtf8(tmp.Path("data/DEMO-H2.SMP")));
    auto points = [&wizard] { return FirstIsothermPoints(wizard); };
    auto* running = dynamic_cast<CChemStatReviewState*>(wizard.GetCurrentState());
    ASSERT_NE(running, nullptr);
    CWizardHeader* header = running->GetHeader();
    ASSERT_NE(header, nullptr);
    const int targets = int(std::size(NChemiDemo::Targets));
    // Stops the run, answering its question with OK or Cancel after the
    // unit's time has run on for the given tenths of a second.
    auto stopAsked = [&](bool ok, int tenths) {
        wizard.OnButton(2); // Stop
        plat::Application::ProcessPending();
        CMMFormDialog* question = header->GetPromptDialog();
        EXPECT_NE(question, nullptr);
        if (question) {
            // The question says what stops: the analysis, not a script.
            const std::string asked = CStr(question->plat::Window::GetText()).ToUtf8();
            EXPECT_EQ(asked.rfind("Stop the analysis running on Unit 1", 0), 0u) << asked;
        }
        const int held = points();
        for (int i = 0; i < tenths; ++i) {
            clock.Advance(100);
            plat::Application::ProcessPending();
        }
        EXPECT_EQ(wizard.GetCurrentStateId(), CAnlysisWizzardChemi::StateAnalysis);
        EXPECT_EQ(points(), held);
        EXPECT_EQ(header->GetPromptDialog(), question);
        if (question)
            ok ? question->OnOK() : question->OnCancel();
        plat::Application::ProcessPending();
        return held;
    };
    ASSERT_TRUE(RunUntil(clock, [&] { return points() >= 2; }, 20000));
    const int first = stopAsked(false, 20);
    // Cancel: the run goes on and takes what was measured meanwhile.
    ASSERT_TRUE(RunUntil(clock, [&] { return points() >= first + 2; }, 20000));
    const int second = stopAsked(true, 600);
    ASSERT_LT(second, targets);
    ASSERT_TRUE(RunUntil(clock, [&] { return wizard.GetCurrentStateId() == CAnlysisWizzardChemi::StateReview; }, 20000));
    CChemStatSample back(&CFileSubsystem::Get()->GetFileManager(), file, 3);
    back.FinishConstruction(true);
    ASSERT_TRUE(back.IsOpen());
    EXPECT_EQ(GetStatusText(back.GetStatus()).ToUtf8(), "Stopped");
    EXPECT_EQ(int(back.GetData()->GetFirstCount()), second);
    EXPECT_EQ(back.GetData()->GetRepeatCount(), 0u);
    wizard.OnButton(3);
    plat::Application::ProcessPending();
    EXPECT_TRUE(frame->OnClose());
    plat::Application::ProcessPending();
}

// Manual control left on while a run goes: a hand operation on the unit's
// schematic (a valve opened, the elevator lowered, the external trigger
// switched on) or on the degas accessory's (a port valve opened) asks before
// it changes the running analysis, No the default. No leaves the manifold as it is and
// the sample's log as it was while the run takes its next point; Yes
// carries the operation out, and the run's file keeps it in its log, which
// the window's analysis log shows too.
TEST_F(ChemiAnalysisProgram, AHandOperationDuringARunAsksFirstAndIsWrittenInTheSamplesLog)
{
    FakeClock clock;
    // The valves' guard reads a tick of the test's own.
    ValveGuardTicks ticks;
    CAnalysisControllerChemi* single = StartOnDemoUnit(clock, true);
    ASSERT_NE(single, nullptr);
    CAnlysisWizzardChemi* wizard = StartDemoSampleRun(clock, *single);
    ASSERT_NE(wizard, nullptr);
    ASSERT_TRUE(RunUntil(clock, [wizard] { return FirstIsothermPoints(*wizard) >= 2; }, 20000));
    CInstInit7310* unit = CInstInit7310::FindUnit(1);
    auto* system = dynamic_cast<CInstrumentSystem7310*>(unit->GetSystem());
    ASSERT_NE(system, nullptr);
    const CManualSrc& manual = *unit->GetUnit()->GetManualSource();
    auto* sample = dynamic_cast<CChemStatSample*>(wizard->GetSamples()->GetSampleAt(0).lock().get());
    ASSERT_NE(sample, nullptr);
    const CFileSpec file = sample->GetFileSpec();

    // Unit > Manual control: the instrument window's schematic.
    CInstrumentSimpleFrame* unitWindow = nullptr;
    CManualControlView7310* schematic = nullptr;
    const auto openSchematic = [&](int command) {
        frame->OnCommand(system->CommandId(command), 0, nullptr);
        schematic = nullptr;
        return RunUntil(clock, [&] {
            for (plat::MdiChild* child : frame->ChildrenInZOrder())
                if ((unitWindow = dynamic_cast<CInstrumentSimpleFrame*>(child)))
                    if ((schematic = dynamic_cast<CManualControlView7310*>(unitWindow->GetMainView())))
                        return true;
            return false;
        }, 50) && schematic->IsOperable();
    };
    ASSERT_TRUE(openSchematic(CInstrumentSystemBase::ToggleManualOffset)); // on, and its window opens
    schematic->GetPicture(true); // the first draw gives the controls their size

    // A closed valve that asks no question of its own (not 0, 1 or 11).
    int valve = -1;
    for (int i = 2; i < SManualStatus::kValves && valve < 0; ++i)
        if (CMCCtrlBitmap* v = schematic->FindControl('V', i); v && i != 11 && manual.GetStatus().valve[i] == 0 && v->m_visible)
            valve = i;
    ASSERT_GE(valve, 0);
    ASSERT_NE(manual.GetStatus().elevatorUp, 0);
    ASSERT_EQ(manual.GetStatus().triggerState, 0);

    // Unit > Degas accessory > Manual control: the accessory's schematic.
    CQuellonChemi* degas = system->GetDegasAccessory();
    ASSERT_NE(degas, nullptr);
    ASSERT_TRUE(RunUntil(clock, [degas] { return degas->IsPresent(); }, 50));
    frame->OnCommand(degas->GetConfig7310()->GetMenuCommandBase() + CQuellonSystem::CmdManual, 0, nullptr);
    CManualControlViewQuellon* accessory = nullptr;
    ASSERT_TRUE(RunUntil(clock, [&] {
        for (plat::MdiChild* child : frame->ChildrenInZOrder())
            if (auto* window = dynamic_cast<CQuellonManualWindowFrame*>(child))
                accessory = window->GetSchematic();
        return accessory && accessory->IsOperable();
    }, 50));
    accessory->GetPicture(true);
    CMCCtrlBitmap* portValve = accessory->FindControl('V', 1);
    ASSERT_NE(portValve, nullptr);
    ASSERT_EQ(portValve->GetState(), 0);

    // The unit's schematic shows the external trigger in service mode.
    const auto serviceSchematic = [&] {
        COptionKeyNotify::SetOption(COptionKeyNotify::SwitchServiceMode);
        unitWindow->Close();
        plat::Application::ProcessPending();
        return openSchematic(CInstrumentSystemBase::InstrumentWindowOffset);
    };
    struct Case {
        const char* what;
        std::function<CManualControlViewBase*()> view;
        std::function<CMCCtrlBitmap*()> control; // (asked when its turn comes)
        std::function<bool()> done;
        CStr logText;
        bool service = false;
    } cases[] = {
        {"valve", [&] { return schematic; }, [&] { return schematic->FindControl('V', valve); },
         [&] { return manual.GetStatus().valve[valve] == 1; },
         CStr(wformat(CStr(CManualSrc::TextOpenValve)) % manual.GetValveName(uint16_t(valve)))},
        {"elevator", [&] { return schematic; }, [&] { return schematic->FindControl('E', 1); },
         [&] { return manual.GetStatus().elevatorLowering == 1; }, CStr(CManualSrc::TextLowerElevator)},
        {"degas accessory's port valve", [&] { return accessory; }, [portValve] { return portValve; },
         [portValve] { return portValve->GetState() == 1; }, CStr(wformat(CStr(32474)) % u"D1")},
        {"external trigger", [&] { return schematic; }, [&] { return schematic->FindControl('Y', 1); },
         [&] { return manual.GetStatus().triggerState != 0; }, CStr(CManualSrc::TextTriggerOn), true},
    };
    auto logged = [](const CChemStatSample& s, const CStr& text) {
        return std::count_if(s.GetSampleLog()->GetEntries().begin(), s.GetSampleLog()->GetEntries().end(),
                             [&text](const CSampleLogItem& item) { return item.m_text == text; });
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.service) {
            ASSERT_TRUE(serviceSchematic());
            schematic->GetPicture(true);
        }
        CMCCtrlBitmap* control = c.control();
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->m_visible);
        const plat::Point at{control->GetPosition().x + control->GetSize().cx / 2,
                             control->GetPosition().y + control->GetSize().cy / 2};
        for (const plat::MsgAnswer answer : {plat::MsgAnswer::No, plat::MsgAnswer::Yes}) {
            std::vector<plat::MessageBoxRequest> asked;
            plat::SetMessageBoxHook([&asked, answer](const plat::MessageBoxRequest& r) {
                asked.push_back(r);
                return answer;
            });
            const size_t entries = sample->GetSampleLog()->GetEntries().size();
            const int points = FirstIsothermPoints(*wizard);
            ticks.tick += 1000;
            plat::ClickAt(c.view(), at, 1, true); // a double click
            plat::SetMessageBoxHook([this](const plat::MessageBoxRequest& r) {
                boxes.push_back(r.text);
                return plat::MsgAnswer::Yes;
            });
            ASSERT_EQ(asked.size(), 1u) << "no question before the hand operation";
            EXPECT_EQ(asked[0].buttons, plat::MsgButtons::YesNo);
            EXPECT_EQ(asked[0].defaultButton, plat::MsgAnswer::No);
            EXPECT_NE(std::u16string_view(asked[0].text).find(c.logText.Text()), std::u16string::npos)
                << CStr(asked[0].text).ToUtf8();
            EXPECT_NE(std::u16string_view(asked[0].text).find(sample->GetName().Text()), std::u16string::npos)
                << CStr(asked[0].text).ToUtf8();
            if (answer == plat::MsgAnswer::No) {
                // The run takes its next point with the manifold as it was.
                ASSERT_TRUE(RunUntil(clock, [&] { return FirstIsothermPoints(*wizard) > points; }, 5000));
                EXPECT_FALSE(c.done());
                EXPECT_EQ(sample->GetSampleLog()->GetEntries().size(), entries);
            } else {
                ASSERT_TRUE(RunUntil(clock, c.done, 50));
                EXPECT_EQ(logged(*sample, c.logText), 1);
            }
        }
    }

    // The run goes on to its end; its file keeps both operations in its log,
    // and the window's analysis log lists them.
    ASSERT_TRUE(RunUntil(clock, [&] { return wizard->GetCurrentStateId() == CAnlysisWizzardChemi::StateReview; }, 20000));
    CChemStatSample back(&CFileSubsystem::Get()->GetFileManager(), file, 3);
    back.FinishConstruction(true);
    ASSERT_TRUE(back.IsOpen());
    EXPECT_EQ(back.GetStatus(), CSampleBase::StatusComplete);
    CInstLogView* logView = AnalysisLogView(*single);
    ASSERT_NE(logView, nullptr);
    for (const Case& c : cases) {
        EXPECT_EQ(logged(back, c.logText), 1) << c.what;
        int listed = 0;
        for (int i = 0; i < logView->List().GetCount(); ++i)
            listed += CStr(logView->List().GetText(i)).ToUtf8().find(c.logText.ToUtf8()) != std::string::npos;
        EXPECT_EQ(listed, 1) << c.what;
    }
}

// The sample page's method picker makes a new sample from the demo method
// each time it is used: a file left by an earlier sample of the method (here
// one that has been run) is neither taken nor replaced; the new sample gets a
// name no file has yet.
TEST_F(ChemiAnalysisProgram, MakingASampleFromAMethodAgainGivesTheNewSampleAFreeName)
{
    FakeClock clock;
    CAnalysisControllerChemi* single = StartOnDemoUnit(clock, true);
    ASSERT_NE(single, nullptr);
    const int c = single->GetCommandId() - 63;
    CAnlysisWizzardChemi& wizard = *single->GetWizard();
    const CFileSpec methodFile(CStr::FromUtf8(tmp.Path("data/DEMO-H2.MTH")));
    CComboAddBrowseCtrl::SetBrowseRunner([&methodFile](const SComboBrowseRequest&, CStr& chosen) {
        chosen = methodFile.GetFullPath();
        return true;
    });
    // Opens the wizard (unless open) and picks the method; answers the port's file.
    auto makeFromMethod = [&]() -> CFileSpec {
        if (wizard.GetCurrentStateId() != CAnlysisWizzardChemi::StateSelect) {
            frame->OnCommand(c + 63, 0, nullptr);
            plat::Application::ProcessPending();
        }
        auto* select = dynamic_cast<CAnalysisSelectSamplesState*>(wizard.GetCurrentState());
        if (!select || !select->GetView())
            return CFileSpec();
        CMethodCombo* picker = select->GetView()->GetSubEditor()->GetMethodPicker();
        if (!picker)
            return CFileSpec();
        for (int i = 0; i < picker->GetCount(); ++i)
            if (picker->GetItemText(i).ToUtf8().find(CStr(CComboAddBrowseCtrl::BrowseTextId).ToUtf8()) !=
                std::string::npos) {
                picker->plat::ComboBox::SetCurSel(i);
                picker->OnReflect(plat::Notify::SelChange);
                break;
            }
        plat::Application::ProcessPending();
        return wizard.GetSamples()->GetSampleAt(0).expired() ? CFileSpec() : wizard.GetSamples()->GetPortFileSpec(0);
    };

    const CFileSpec first = makeFromMethod();
    ASSERT_FALSE(first.IsEmpty());
    ASSERT_TRUE(first.FileExists());
    EXPECT_TRUE(wizard.IsButtonUsable(1));
    wizard.OnButton(3);
    plat::Application::ProcessPending();
    // The first sample has been run since.
    {
        CChemStatSample run(&CFileSubsystem::Get()->GetFileManager(), first, 4);
        run.FinishConstruction(true);
        ASSERT_TRUE(run.IsOpen());
        run.SetStatus(CSampleBase::StatusComplete);
        ASSERT_TRUE(run.WriteTo(CFileSpec()));
    }
    boxes.clear();
    const CFileSpec second = makeFromMethod();
    ASSERT_FALSE(second.IsEmpty()) << (boxes.empty() ? std::string() : CStr(boxes.back()).ToUtf8());
    EXPECT_FALSE(second.IsSamePath(first));
    EXPECT_TRUE(second.FileExists());
    EXPECT_TRUE(boxes.empty()) << CStr(boxes.front()).ToUtf8();
    EXPECT_TRUE(wizard.IsButtonUsable(1));
    {
        CChemStatSample run(&CFileSubsystem::Get()->GetFileManager(), first, 3);
        run.FinishConstruction(true);
        ASSERT_TRUE(run.IsOpen());
        EXPECT_EQ(run.GetStatus(), CSampleBase::StatusComplete);
    }
    // Once more on the same page: again a sample on the port.
    const CFileSpec third = makeFromMethod();
    ASSERT_FALSE(third.IsEmpty());
    EXPECT_FALSE(third.IsSamePath(first));
    EXPECT_TRUE(third.FileExists());
    CComboAddBrowseCtrl::SetBrowseRunner(nullptr);
    wizard.OnButton(3);
    plat::Application::ProcessPending();
    EXPECT_TRUE(frame->OnClose());
    plat::Application::ProcessPending();
}

// After a run of a sample made from the demo method (chosen through Browse:
// it is no file of the method folder), Next on the review goes back to the
// sample page, whose method list shows that method: the list opened and
// the method shown chosen again makes a new sample from it, and the run's
// sample stays as the run left it. A Browse the user cancels makes nothing.
TEST_F(ChemiAnalysisProgram, TheMethodShownAfterARunMakesANewSampleWhenChosenAgain)
{
    FakeClock clock;
    CAnalysisControllerChemi* single = StartOnDemoUnit(clock, true);
    ASSERT_NE(single, nullptr);
    const int c = single->GetCommandId() - 63;
    CAnlysisWizzardChemi& wizard = *single->GetWizard();
    auto page = [&wizard]() -> CAnalysisSelectSamplesStateView* {
        auto* select = dynamic_cast<CAnalysisSelectSamplesState*>(wizard.GetCurrentState());
        return select ? select->GetView() : nullptr;
    };
    auto picker = [&page]() -> CMethodCombo* { return page() ? page()->GetSubEditor()->GetMethodPicker() : nullptr; };
    auto browseEntry = [&picker] {
        for (int i = 0; i < picker()->GetCount(); ++i)
            if (picker()->IsBrowseItem(i))
                return i;
        return -1;
    };
    frame->OnCommand(c + 63, 0, nullptr);
    plat::Application::ProcessPending();
    ASSERT_EQ(wizard.GetCurrentStateId(), CAnlysisWizzardChemi::StateSelect);
    ASSERT_NE(picker(), nullptr);
    const CFileSpec methodFile(CStr::FromUtf8(tmp.Path("data/DEMO-H2.MTH")));
    bool cancel = false;
    CComboAddBrowseCtrl::SetBrowseRunner([&](const SComboBrowseRequest&, CStr& chosen) {
        if (cancel)
            return false;
        chosen = methodFile.GetFullPath();
        return true;
    });
    ASSERT_TRUE(plat::ChooseComboItem(picker(), browseEntry()));
    plat::Application::ProcessPending();
    const CFileSpec run = wizard.GetSamples()->GetPortFileSpec(0);
    ASSERT_FALSE(run.IsEmpty());
    ASSERT_TRUE(run.FileExists());
    // The run to its end, then Next on the review.
    ASSERT_TRUE(wizard.IsButtonUsable(1));
    wizard.OnButton(1);
    plat::Application::ProcessPending();
    ASSERT_TRUE(RunUntil(clock, [&wizard] { return wizard.IsButtonUsable(1); }, 100));
    wizard.OnButton(1);
    ASSERT_EQ(wizard.GetCurrentStateId(), CAnlysisWizzardChemi::StateAnalysis);
    ASSERT_TRUE(RunUntil(clock, [&] { return wizard.GetCurrentStateId() == CAnlysisWizzardChemi::StateReview; }, 20000));
    wizard.OnButton(1);
    plat::Application::ProcessPending();
    ASSERT_EQ(wizard.GetCurrentStateId(), CAnlysisWizzardChemi::StateSelect);
    ASSERT_NE(page(), nullptr);
    EXPECT_TRUE(page()->GetSubEditor()->GetFileText(0).IsEmpty());
    EXPECT_FALSE(wizard.IsButtonUsable(1));
    // The list shows the method of the run first.
    const int shown = picker()->GetCurSel();
    ASSERT_GE(shown, 0);
    EXPECT_EQ(picker()->GetItemText(shown).ToUtf8(), "Demo hydrogen method");

    // A Browse cancelled: nothing is made.
    cancel = true;
    ASSERT_TRUE(plat::ChooseComboItem(picker(), browseEntry()));
    plat::Application::ProcessPending();
    EXPECT_TRUE(wizard.GetSamples()->GetPortFileSpec(0).IsEmpty());
    EXPECT_TRUE(page()->GetSubEditor()->GetFileText(0).IsEmpty());

    // The method shown, chosen again: a new sample on the port.
    boxes.clear();
    ASSERT_TRUE(plat::ChooseComboItem(picker(), picker()->GetCurSel()));
    plat::Application::ProcessPending();
    EXPECT_TRUE(boxes.empty()) << CStr(boxes.front()).ToUtf8();
    const CFileSpec made = wizard.GetSamples()->GetPortFileSpec(0);
    ASSERT_FALSE(made.IsEmpty());
    EXPECT_FALSE(made.IsSamePath(run));
    EXPECT_TRUE(made.FileExists());
    EXPECT_EQ(page()->GetSubEditor()->GetFileText(0), made.GetCompactPath(54));
    EXPECT_TRUE(wizard.IsButtonUsable(1));
    {
        CChemStatSample back(&CFileSubsystem::Get()->GetFileManager(), run, 3);
        back.FinishConstruction(true);
        ASSERT_TRUE(back.IsOpen());
        EXPECT_EQ(back.GetStatus(), CSampleBase::StatusComplete);
    }
    CComboAddBrowseCtrl::SetBrowseRunner(nullptr);
    wizard.OnButton(3);
    plat::Application::ProcessPending();
    EXPECT_TRUE(frame->OnClose());
    plat::Application::ProcessPending();
}

// New on the sample page opens a new sample's window; saved there under a
// name of the user's, the sample goes onto the port at once (its row shows
// it, Start is usable), and its window closes with the wizard or after it
// without calling into the page that is gone. Browse finds it again later.
TEST_F(ChemiAnalysisProgram, ANewSampleSavedUnderItsOwnNameGoesOnThePortAndOutlivesTheWizardSafely)
{
    namespace fs = std::filesystem;
    FakeClock clock;
    CAnalysisControllerChemi* single = StartOnDemoUnit(clock, false);
    ASSERT_NE(single, nullptr);
    const int c = single->GetCommandId() - 63;
    CAnlysisWizzardChemi& wizard = *single->GetWizard();
    const std::string saved = tmp.Path("data/MINE.SMP");
    const CFileSpec savedFile(CStr::FromUtf8(saved));
    auto page = [&wizard]() -> CAnalysisSelectSamplesStateView* {
        auto* select = dynamic_cast<CAnalysisSelectSamplesState*>(wizard.GetCurrentState());
        return select ? select->GetView() : nullptr;
    };
    auto button = [&page](int id) {
        CAnalysisSelectSamplesStateView* view = page();
        return view ? dynamic_cast<plat::Button*>(view->GetDlgItem(id)) : nullptr;
    };
    auto sampleWindow = [this]() -> CContainer* {
        for (CContainer* w : frame->DocumentWindows())
            if (dynamic_cast<CChemStatSample*>(w->GetSubset()))
                return w;
        return nullptr;
    };
    const fs::path shots = fs::temp_directory_path() / "screenshots";
    fs::create_directories(shots);

    // Twice: the sample's window closed after the wizard, then before it.
    for (const bool wizardFirst : {true, false}) {
        SCOPED_TRACE(wizardFirst ? "wizard closed first" : "sample window closed first");
        fs::remove(saved);
        frame->OnCommand(c + 63, 0, nullptr);
        plat::Application::ProcessPending();
        ASSERT_EQ(wizard.GetCurrentStateId(), CAnlysisWizzardChemi::StateSelect);
        ASSERT_NE(button(int(CAnalysisSamplesSubEditor::NewButtonBase)), nullptr);
        button(int(CAnalysisSamplesSubEditor::NewButtonBase))->Click();
        plat::Application::ProcessPending();
        CContainer* window = sampleWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(wizard.IsButtonUsable(1));
        // Save: the new sample's first save asks for its name.
        plat::FileDialog::SetShowHook([saved](plat::FileDialog& d) {
            d.TypeFileName(CStr::FromUtf8(saved).Text());
            d.PressOk();
        });
        ASSERT_NE(window->GetSaveButton(), nullptr);
        window->GetSaveButton()->Click();
        plat::Application::ProcessPending();
        plat::FileDialog::SetShowHook(nullptr);
        ASSERT_TRUE(fs::exists(saved));
        // The port holds the saved sample; its row shows it; Start is usable.
        EXPECT_TRUE(wizard.GetSamples()->GetPortFileSpec(0).IsSamePath(savedFile));
        ASSERT_NE(page(), nullptr);
        EXPECT_EQ(page()->GetSubEditor()->GetFileText(0), savedFile.GetCompactPath(54));
        EXPECT_TRUE(wizard.IsButtonUsable(1));
        if (wizardFirst) {
            if (auto* wizardFrame = dynamic_cast<plat::MdiChild*>(single->GetFrame()))
                wizardFrame->Activate();
            plat::Application::ProcessPending();
            ASSERT_TRUE(plat::SaveScreenshot(*frame, (shots / "new_sample_saved_on_port.png").string()));
            // Close the wizard, then whatever is left of the sample's window.
            wizard.OnButton(3);
            plat::Application::ProcessPending();
            EXPECT_EQ(wizard.GetCurrentStateId(), CAnlysisWizzardChemi::StateIdle);
            if (CContainer* left = sampleWindow())
                left->Close();
            plat::Application::ProcessPending();
            EXPECT_EQ(sampleWindow(), nullptr);
        } else {
            // The window closed: New and Browse are usable again, the sample
            // stays on the port.
            window->Close();
            plat::Application::ProcessPending();
            EXPECT_EQ(sampleWindow(), nullptr);
            EXPECT_TRUE(wizard.GetSamples()->GetPortFileSpec(0).IsSamePath(savedFile));
            EXPECT_NE(wizard.GetSamples()->GetSampleAt(0).lock(), nullptr);
            for (int id : {int(CAnalysisSamplesSubEditor::NewButtonBase), int(CAnalysisSamplesSubEditor::BrowseButtonBase)}) {
                ASSERT_NE(button(id), nullptr);
                EXPECT_TRUE(button(id)->IsEnabled()) << id;
            }
            EXPECT_TRUE(wizard.IsButtonUsable(1));
            wizard.OnButton(3);
            plat::Application::ProcessPending();
        }
        // The wizard again: Browse puts the saved sample on the port.
        frame->OnCommand(c + 63, 0, nullptr);
        plat::Application::ProcessPending();
        ASSERT_EQ(wizard.GetCurrentStateId(), CAnlysisWizzardChemi::StateSelect);
        plat::FileDialog::SetShowHook([saved](plat::FileDialog& d) {
            d.TypeFileName(CStr::FromUtf8(saved).Text());
            d.PressOk();
        });
        ASSERT_NE(button(int(CAnalysisSamplesSubEditor::BrowseButtonBase)), nullptr);
        button(int(CAnalysisSamplesSubEditor::BrowseButtonBase))->Click();
        plat::Application::ProcessPending();
        plat::FileDialog::SetShowHook(nullptr);
        EXPECT_TRUE(wizard.GetSamples()->GetPortFileSpec(0).IsSamePath(savedFile));
        EXPECT_TRUE(wizard.IsButtonUsable(1));
        wizard.OnButton(3);
        plat::Application::ProcessPending();
    }
    EXPECT_TRUE(frame->OnClose());
    plat::Application::ProcessPending();
}

// The demo sample the build ships is the result of a whole demo run: opened
// with File > Open it shows its gas, its mass and both isotherms of the run
// in the plot, and its Reports button shows the isotherm and extrapolation
// reports it has selected. The pictures stay in the build folder.
TEST_F(ChemiAnalysisProgram, TheShippedDemoSampleOpensWithItsRunAndShowsItsReports)
{
    // The numbers shown are read as an English user writes them.
    EnglishNumbers english;
    namespace fs = std::filesystem;
    const fs::path shipped = fs::path(PALISOR_PROGRAM_DIR) / "data" / "DEMO-H2.SMP";
    ASSERT_TRUE(fs::exists(shipped)) << shipped;
    fs::create_directories(tmp.Path("data"));
    const std::string path = tmp.Path("data/DEMO-H2.SMP");
    fs::copy_file(shipped, path);
    app = std::make_unique<C7310ChemiApp>();
    ASSERT_TRUE(app->InitInstance());
    frame = app->GetMainFrame();
    ASSERT_NE(frame, nullptr);
    plat::Application::ProcessPending();

    plat::FileDialog::SetShowHook([path](plat::FileDialog& d) {
        d.TypeFileName(CStr::FromUtf8(path).Text());
        d.PressOk();
    });
    frame->OnCommand(1035, 0, nullptr); // File > Open
    plat::Application::ProcessPending();
    plat::FileDialog::SetShowHook(nullptr);
    CContainer* window = nullptr;
    for (CContainer* c : frame->DocumentWindows())
        if (dynamic_cast<CChemStatSample*>(c->GetSubset()))
            window = c;
    ASSERT_NE(window, nullptr);
    auto* sample = dynamic_cast<CChemStatSample*>(window->GetSubset());
    ASSERT_NE(sample, nullptr);
    // The run: complete, both isotherms, the events of the pretreatment and
    // the leak test, the start and the end in the log.
    const size_t targets = std::size(NChemiDemo::Targets);
    EXPECT_EQ(sample->GetStatus(), CSampleBase::StatusComplete);
    EXPECT_EQ(sample->GetData()->GetFirstCount(), targets);
    EXPECT_EQ(sample->GetData()->GetRepeatCount(), targets);
    EXPECT_GE(sample->GetData()->GetEventCount(), 3u);
    EXPECT_EQ(sample->GetData()->GetLeakTestCount(), 1u);
    ASSERT_NE(sample->GetSampleLog(), nullptr);
    EXPECT_GE(sample->GetSampleLog()->GetEntries().size(), 2u);

    // Its page: the gas, the mass and both isotherms in the plot.
    auto* page = dynamic_cast<CChemiIsothermInteractiveEditor*>(window->GetCurrentView());
    ASSERT_NE(page, nullptr);
    plat::Application::ProcessPending();
    const fs::path shots = fs::temp_directory_path() / "screenshots";
    fs::create_directories(shots);
    ASSERT_TRUE(plat::SaveScreenshot(*frame, (shots / "demo_sample.png").string()));
    plat::Window* gasText = page->GetWnd()->GetDlgItem(CChemiIsothermInteractiveEditor::GasNameText);
    ASSERT_NE(gasText, nullptr);
    EXPECT_EQ(CStr(gasText->GetText()).ToUtf8(), "Hydrogen");
    plat::Window* mass = page->GetWnd()->GetDlgItem(CChemiIsothermInteractiveEditor::MassField);
    ASSERT_NE(mass, nullptr);
    EXPECT_NEAR(std::atof(CStr(mass->GetText()).ToUtf8().c_str()), 0.25, 1e-9) << CStr(mass->GetText()).ToUtf8();
    CReportGraphData* graph = page->GetEditorGraph(0);
    ASSERT_NE(graph, nullptr);
    ASSERT_GE(graph->GetCurves().size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const CDataSetColumn* x = graph->GetCurves()[i]->GetBinding(0).column;
        ASSERT_NE(x, nullptr);
        EXPECT_EQ(size_t(x->GetCount()), targets) << "isotherm " << i + 1;
    }
    // On the picture the plot holds its curves: ink of colour, not only the
    // black and grey of axes and text.
    const std::string picture = (shots / "demo_sample_plot.png").string();
    ASSERT_TRUE(plat::SaveScreenshot(*page->GetEditorGraphWindow(0), picture));
    plat::Image plot;
    ASSERT_TRUE(plot.LoadFromFile(picture));
    int coloured = 0;
    for (int y = 0; y < plot.Height(); ++y)
        for (int x = 0; x < plot.Width(); ++x) {
            const plat::Color c = plot.Pixel(x, y);
            const int r = int(c & 0xFF), g = int((c >> 8) & 0xFF), b = int((c >> 16) & 0xFF);
            coloured += std::max({r, g, b}) - std::min({r, g, b}) > 60 ? 1 : 0;
        }
    EXPECT_GT(coloured, 100) << picture;

    // Reports: the isotherm and the extrapolation report.
    ASSERT_NE(window->GetReportsButton(), nullptr);
    window->GetReportsButton()->Click();
    plat::Application::ProcessPending();
    ASSERT_FALSE(frame->ReportFrames().empty()) << (boxes.empty() ? std::string() : CStr(boxes.back()).ToUtf8());
    std::shared_ptr<CReportModel> model = frame->ReportFrames().back()->GetModel();
    ASSERT_NE(model, nullptr);
    std::vector<std::u16string> titles;
    for (int i = 0; i < model->GetReportCount(); ++i)
        titles.push_back(model->GetReport(i)->GetTitle().Text());
    auto has = [&titles](const std::u16string& title) {
        return std::find(titles.begin(), titles.end(), title) != titles.end();
    };
    EXPECT_TRUE(has(CStr(13203).Text()));
    EXPECT_TRUE(has(CStr(13211).Text()));
    EXPECT_TRUE(has(CStr(13406).Text() + u" " + CStr(13410).Text()));
    plat::Application::ProcessPending();
    ASSERT_TRUE(plat::SaveScreenshot(*frame, (shots / "demo_sample_reports.png").string()));

    // The demo catalyst: 1 % platinum, whose uptake gives a dispersion and a
    // metallic surface area. The extrapolation report's results, each row's
    // label with its value, first isotherm and difference in turn.
    ASSERT_NE(sample->GetInfo(), nullptr);
    const MetalTable& metals = sample->GetInfo()->GetMetalTable();
    const uint16_t platinum = metals.FindMetalByName(CStr(3166));
    ASSERT_NE(platinum, MetalTable::NotFound);
    EXPECT_DOUBLE_EQ(metals.GetRow(platinum).GetPercentOfSample().GetValue(), NChemiDemo::MetalPercent);
    CReportTypeData* extrapolation = nullptr;
    for (int i = 0; i < model->GetReportCount(); ++i)
        if (model->GetReport(i)->GetTitle().Text() == CStr(13406).Text() + u" " + CStr(13410).Text())
            extrapolation = model->GetReport(i);
    ASSERT_NE(extrapolation, nullptr);
    std::multimap<std::string, std::string> values;
    for (int i = 0; i < extrapolation->GetItemCount(); ++i) {
        auto* table = dynamic_cast<CReportTableData*>(extrapolation->GetItem(i));
        if (!table || table->GetColumnCount() < 2)
            continue;
        const std::vector<CStr>& labels = table->GetColumnInfo(0)->column->GetTexts();
        const std::vector<CStr>& texts = table->GetColumnInfo(1)->column->GetTexts();
        for (size_t r = 0; r < labels.size() && r < texts.size(); ++r)
            values.emplace(labels[r].ToUtf8(), texts[r].ToUtf8());
    }
    auto numbers = [&values](int label) {
        std::vector<double> found;
        const auto [from, to] = values.equal_range(CStr(label).ToUtf8());
        for (auto it = from; it != to; ++it)
            found.push_back(std::atof(it->second.c_str()));
        return found;
    };
    // The uptake at zero pressure of the first isotherm: some tenths of a
    // cm3 STP per gram; the strong uptake below it.
    const std::vector<double> uptakes = numbers(13266);
    ASSERT_FALSE(uptakes.empty());
    EXPECT_GT(uptakes.front(), 0.1);
    EXPECT_LT(uptakes.front(), 1.0);
    const std::vector<double> strong = numbers(13349);
    ASSERT_FALSE(strong.empty());
    EXPECT_GT(strong.front(), 0.05);
    EXPECT_LT(strong.front(), uptakes.front());
    // Dispersions (percent) and metallic areas (m2 per gram of sample) of a
    // supported platinum catalyst.
    const std::vector<double> dispersions = numbers(13262);
    ASSERT_FALSE(dispersions.empty());
    for (double d : dispersions) {
        EXPECT_GT(d, 10.0);
        EXPECT_LT(d, 100.0);
    }
    // The figures the README quotes: two platinum atoms to a hydrogen
    // molecule, 51.2 % from the first isotherm and 37.7 % from the strong
    // uptake.
    EXPECT_NEAR(dispersions.front(), 51.2, 0.05);
    EXPECT_NEAR(dispersions.back(), 37.7, 0.05);
    // The metallic surface area per gram of sample, then per gram of metal.
    int perSample = 0, perMetal = 0;
    const auto [from, to] = values.equal_range(CStr(13263).ToUtf8());
    for (auto it = from; it != to; ++it) {
        const double area = std::atof(it->second.c_str());
        if (it->second.find("sample") != std::string::npos) {
            if (perSample == 0) {
                EXPECT_NEAR(area, 1.26, 0.005) << it->second; // the README's figure
            }
            ++perSample;
            EXPECT_GT(area, 0.1) << it->second;
            EXPECT_LT(area, 10.0) << it->second;
        } else if (it->second.find("metal") != std::string::npos) {
            if (perMetal == 0) {
                EXPECT_NEAR(area, 126, 0.5) << it->second; // the README's figure
            }
            ++perMetal;
            EXPECT_GT(area, 10.0) << it->second;
            EXPECT_LT(area, 1000.0) << it->second;
        }
    }
    EXPECT_GT(perSample, 0);
    EXPECT_EQ(perMetal, perSample);
}

} // namespace chemi_analysis_startup_test

namespace chemi_analysis_startup_test {

// The reports of a sample of each analysis kind, read as the user reads
// them, under an English and a German locale: every cell of every report
// table drawn whole on one line inside its cell, on screen, in the exported
// PDF and in print.
//  - Chemisorption: a run of a user's own targets, among them 60, 120 and
//    180 mmHg (whose repeat targets, 0.98 times, come from the unit in
//    single precision), with every chemisorption report type ticked; the
//    reports that the end of the run opens, and the report of the unit's
//    log, one of whose entries names a path over 300 characters long; the
//    repeat pressures read as measured to the digits shown.
//  - Gas adsorption: a complete sample in a folder whose path is over 300
//    characters long, which its log names; the report the program offers
//    for it, the settings report of File > Batch report with every part
//    ticked (settings, collected data, log); one of its doses is a figure
//    too wide for its column as the column's format writes it. (No
//    gas-adsorption report type exists: Reports > Start report does not
//    list such a sample.)
enum class SampleKind { Chemisorption, GasAdsorption };
struct CellsCase {
    SampleKind kind;
    bool german;
};
struct ReportCellsOfARun : ChemiAnalysisProgram, ::testing::WithParamInterface<CellsCase> {
    // A folder under data whose path is at least the given length, made of
    // names a user might give (blanks within them).
    std::string DeepFolder(size_t length)
    {
        std::string path = tmp.Path("data");
        for (int i = 1; path.size() < length; ++i)
            path += "/Measurements of campaign " + std::to_string(i) + " for the alumina series";
        std::filesystem::create_directories(path);
        return path;
    }
    // A complete gas-adsorption sample with an adsorption and a desorption
    // branch, an entered Po and entered free spaces, and a log entry that
    // names the sample's whole path.
    void WriteGasAdsSample(const CFileSpec& file)
    {
        std::unique_ptr<CGasAdsSample> sample =
            MakeCompleteGasAdsSample(file, CStr(u"Alumina 3 (calcined at 550 \u00b0C, second batch)"),
                                     {0.001, 0.01, 0.05, 0.1, 0.2, 0.3, 0.5, 0.7, 0.9, 0.995, 0.8, 0.6, 0.4, 0.15}, 10);
        ASSERT_NE(sample, nullptr);
        // One dose far larger than the others: a figure too wide for its
        // column as the column's format writes it.
        sample->GetCollectedData()->GetPressureTable().GetTable().RowAt(3)->m_values[2] = 123456789.0;
        // (the text the program logs when a run is stopped, naming the sample file)
        constexpr int kTextRunStopped = 32676;
        sample->AddLogEntry(CTimeStamp(), CStr(wformat(CStr(kTextRunStopped)) % file.GetFullPath() % 1));
        ASSERT_TRUE(sample->WriteTo(CFileSpec()));
    }
};

TEST_P(ReportCellsOfARun, EveryCellOfEveryReportTableIsDrawnWholeOnOneLine)
{
    namespace fs = std::filesystem;
    const CellsCase param = GetParam();
    const bool chemisorption = param.kind == SampleKind::Chemisorption;
    std::optional<EnglishNumbers> english;
    std::optional<GermanNumbers> german;
    if (param.german)
        german.emplace();
    else
        english.emplace();
    auto lastBox = [this] {
        std::string all;
        for (const auto& b : boxes)
            all += CStr(b).ToUtf8() + "\n";
        return all;
    };
    // The PDF writer beside the program.
    fs::copy_file(fs::path(PALISOR_PROGRAM_DIR) / "libquickpdf.so", tmp.Path("libquickpdf.so"));
    FakeClock clock;
    CAnalysisControllerChemi* single = StartOnDemoUnit(clock, true);
    ASSERT_NE(single, nullptr) << lastBox();
    CReportFrame* reports = nullptr;
    // The long path a log entry names.
    std::u16string longPath;
    if (chemisorption) {
        const std::vector<double> targets{20, 60, 100, 120, 180, 400};
        const std::vector<uint16_t> kinds{CChemiIsothermReport::KindCode,       CChemStatDifferenceReportType::KindCode,
                                          CChemStatSinfeltReportType::KindCode, CChemiLangmuirReportType::KindCode,
                                          CChemiFreundlichReportType::KindCode, CChemiTemkinReportType::KindCode,
                                          CChemStatOptionsReport::KindCode,     CChemStatLogReport::KindCode};
        // The sample's log and the unit's log each hold an entry that names
        // a sample in a folder whose path is over 300 characters long (as a
        // run of it logs its end).
        longPath = CStr::FromUtf8(DeepFolder(300) + "/PT-ALUMINA-7.SMP").Text();
        constexpr int kTextRunStopped = 32676;
        {
            const CFileSpec file(CStr::FromUtf8(tmp.Path("data/DEMO-H2.SMP")));
            CChemStatSample sample(&CFileSubsystem::Get()->GetFileManager(), file, 4);
            sample.FinishConstruction(true);
            ASSERT_TRUE(sample.IsOpen());
            sample.AddLogEntry(CTimeStamp(), CStr(wformat(CStr(kTextRunStopped)) % CStr(longPath) % 1));
            CChemStatPressureTable& table = sample.GetConditions()->GetTargets();
            table.RemoveAll();
            for (double p : targets)
                table.Append(CPressureData(p, p / 1000.0, 0, 0, 0));
            for (uint16_t kind : kinds)
                sample.GetReportOptions()->SelectReport(kind);
            ASSERT_TRUE(sample.WriteTo(CFileSpec()));
        }
        CAnlysisWizzardChemi* wizard = StartDemoSampleRun(clock, *single);
        ASSERT_NE(wizard, nullptr) << lastBox();
        ASSERT_TRUE(RunUntil(clock, [wizard] { return wizard->GetCurrentStateId() == CAnlysisWizzardChemi::StateReview; },
                             20000))
            << lastBox();
        plat::Application::ProcessPending();
        for (CReportFrame* f : frame->ReportFrames())
            if (f->GetModel() && f->GetModel()->GetReportCount() > 3)
                reports = f;
        ASSERT_NE(reports, nullptr) << lastBox();
        CReportModel& model = *reports->GetModel();
        std::set<std::u16string> titles;
        for (int i = 0; i < model.GetReportCount(); ++i)
            titles.insert(model.GetReport(i)->GetTitle().Text());
        for (int id : {13203, 5131, 7211, 7241})
            EXPECT_TRUE(std::any_of(titles.begin(), titles.end(),
                                    [id](const std::u16string& t) { return t.find(CStr(id).Text()) != std::u16string::npos; }))
                << CStr(id).ToUtf8();
        // The analysis window's log page reports the unit's log.
        single->GetSystem()->GetInstLog()->Write(0, CTimeStamp(), CStr(wformat(CStr(kTextRunStopped)) % CStr(longPath) % 1),
                                                 0);
        auto* analysisFrame = dynamic_cast<CAnalysisFrame*>(single->GetFrame());
        ASSERT_NE(analysisFrame, nullptr);
        analysisFrame->SelectPage(1);
        plat::Application::ProcessPending();
        auto* logPage = dynamic_cast<CAnalysisLogPage*>(analysisFrame->GetTabPage());
        ASSERT_NE(logPage, nullptr);
        auto* logView = dynamic_cast<CInstLogView*>(logPage->GetLogView());
        ASSERT_NE(logView, nullptr);
        const size_t framesBefore = frame->ReportFrames().size();
        plat::Dialog::SetModalHook([](plat::Dialog& d) { d.OnOK(); });
        logView->ReportButton().Click();
        plat::Application::ProcessPending();
        plat::Dialog::SetModalHook(nullptr);
        ASSERT_EQ(frame->ReportFrames().size(), framesBefore + 1) << lastBox();
    } else {
        const std::string folder = DeepFolder(300);
        const CFileSpec file(CStr::FromUtf8(folder + "/ALUMINA-3.SMP"));
        longPath = file.GetFullPath().Text();
        ASSERT_GE(longPath.size(), 300u);
        WriteGasAdsSample(file);
        if (HasFatalFailure())
            return;
        plat::FileDialog::SetShowHook([&file](plat::FileDialog& d) {
            d.TypeFileName(file.GetFullPath().Text());
            d.PressOk();
        });
        // File > Batch report on it, every part of the sample ticked.
        plat::Dialog::SetModalHook([](plat::Dialog& d) {
            if (dynamic_cast<CExportOptionsEditor*>(&d))
                for (int id : CExportOptionsEditor::ControlOf)
                    if (auto* box = d.GetDlgItemAs<plat::Button>(id); box && box->IsEnabled())
                        box->SetCheck(1);
            d.OnOK();
        });
        frame->OnCommand(1016, 0, nullptr);
        plat::Application::ProcessPending();
        plat::Dialog::SetModalHook(nullptr);
        plat::FileDialog::SetShowHook(nullptr);
        ASSERT_FALSE(frame->ReportFrames().empty()) << lastBox();
    }

    // Every piece of text drawn for a cell (the tables of the reports'
    // headers too): on one line, inside its cell.
    size_t cellsSeen = 0;
    std::vector<std::u16string> repeatTexts;
    std::map<std::string, bool> longPathShownIn;
    std::map<std::string, size_t> headingsSeen;
    // (the headings of each window's tables, by where they were drawn)
    std::map<std::string, std::set<std::string>> headingsOfWindow;
    std::map<std::string, int> pathCellsOnPages;
    int logReportsSeen = 0;
    auto withoutBlanksAndMarks = [](std::u16string text) {
        std::erase_if(text, [](char16_t c) { return c == u' ' || c == u'\u2026'; });
        return text;
    };
    auto check = [&](const std::vector<CReportTableWin::SDrawnText>& everything, const char* where) {
        // What was drawn where it names: on screen, or on pages (the report
        // windows on screen may repaint meanwhile).
        const bool onPages = std::string(where) != "screen";
        std::vector<CReportTableWin::SDrawnText> drawn;
        for (const auto& d : everything)
            if ((d.pageRight > 0) == onPages)
                drawn.push_back(d);
        for (const auto& d : drawn) {
            if (d.cell.Width() <= 0)
                continue;
            ++cellsSeen;
            const std::string text = CStr(d.text).ToUtf8();
            EXPECT_FALSE(d.wrapped) << where << ": \"" << text << "\" wraps in a cell " << d.cell.Width() << " wide";
            EXPECT_GE(d.ink.left, d.cell.left) << where << ": \"" << text << "\"";
            EXPECT_LE(d.ink.right, d.cell.right) << where << ": \"" << text << "\"";
            EXPECT_GE(d.box.top, d.cell.top) << where << ": \"" << text << "\"";
            EXPECT_LE(d.box.bottom, d.cell.bottom) << where << ": \"" << text << "\"";
        }
        // A chemisorption run has no Po: no heading names one.
        if (chemisorption)
            for (const auto& d : drawn) {
                const std::string text = CStr(d.text).ToUtf8();
                EXPECT_EQ(text.find("/Po"), std::string::npos) << where << ": \"" << text << "\"";
            }

        // What each cell shows: its lines from top to bottom, each line's
        // pieces from left to right (a centred number is drawn in two,
        // parted at its decimal sign).
        std::map<std::tuple<const CReportTableData*, int, int>, std::vector<const CReportTableWin::SDrawnText*>> cells;
        for (const auto& d : drawn)
            if (d.cell.Width() > 0)
                cells[{d.table, d.cell.left, d.cell.top}].push_back(&d);
        const std::u16string path = withoutBlanksAndMarks(longPath);
        bool pathSeen = longPath.empty();
        for (auto& [at, pieces] : cells) {
            // (a cell painted again, as the window scrolls, counts once)
            auto place = [](auto* d) { return std::tuple(d->box.top, d->ink.left, d->text); };
            std::sort(pieces.begin(), pieces.end(), [&](auto* a, auto* b) { return place(a) < place(b); });
            pieces.erase(std::unique(pieces.begin(), pieces.end(), [&](auto* a, auto* b) { return place(a) == place(b); }),
                         pieces.end());
            std::u16string shown;
            for (const auto* piece : pieces)
                shown += piece->text;
            const size_t pathAt = withoutBlanksAndMarks(shown).find(path);
            if (!pathSeen && pathAt != std::u16string::npos)
                pathSeen = true;
            // On a page, a log entry that names the long path: its lines
            // break only after a "/" within the path, and its column reaches
            // the right edge of the page's printable width (less the cell's
            // own margin).
            // (the report windows on screen may repaint meanwhile: their
            // cells have no page)
            if (pathAt != std::u16string::npos && !path.empty() && std::string(where) != "screen" &&
                pieces.front()->pageRight > 0) {
                ++pathCellsOnPages[where];
                size_t end = 0;
                for (size_t k = 0; k + 1 < pieces.size(); ++k) {
                    std::u16string line = pieces[k]->text;
                    end += withoutBlanksAndMarks(line).size();
                    // (a line that goes on ends in a mark that says so)
                    while (!line.empty() && (line.back() == u' ' || line.back() == u'\u2026'))
                        line.pop_back();
                    if (end > pathAt && end < pathAt + path.size()) {
                        EXPECT_TRUE(!line.empty() && line.back() == u'/')
                            << where << ": the path broken inside a name after \"" << CStr(line).ToUtf8() << "\"";
                    }
                }
                const auto* first = pieces.front();
                std::cout << "[ entry    ] " << where << ": " << first->cell.left << ".." << first->cell.right
                          << " of a printable width ending at " << first->pageRight << ", " << pieces.size()
                          << " lines\n";
                EXPECT_LE(first->cell.right, first->pageRight) << where;
                EXPECT_GE(first->cell.right, first->pageRight - first->pageRight / 100)
                    << where << ": the entry's column ends at " << first->cell.right << " on a page whose printable width ends at "
                    << first->pageRight;
            }
            double v = 0;
            if (ReadShownNumber(CStr(shown), v)) {
                for (double t : {60.0, 120.0, 180.0})
                    if (std::abs(v - 0.98 * t) < 0.01)
                        repeatTexts.push_back(shown);
            }
            // A figure is drawn whole on one line: never cut into lines
            // ("123456789…" above "0.000000").
            if (ReadShownNumber(CStr(withoutBlanksAndMarks(shown)), v) && pieces.size() > 1) {
                for (const auto* piece : pieces) {
                    EXPECT_EQ(piece->box.top, pieces.front()->box.top)
                        << where << ": the figure \"" << CStr(shown).ToUtf8() << "\" goes on in lines";
                }
            }
        }
        longPathShownIn[where] = longPathShownIn[where] || (pathSeen && !longPath.empty());
        // Each heading of each table drawn is a cell of its own, its lines
        // inside it (checked above), and shows whole.
        std::map<std::u16string, std::vector<std::u16string>> shownTexts; // what a cell shows: its lines
        std::set<const CReportTableData*> tables;
        for (auto& [at, pieces] : cells) {
            std::u16string shown;
            std::vector<std::u16string> lines;
            for (const auto* piece : pieces) {
                shown += piece->text;
                lines.push_back(piece->text);
            }
            shownTexts[withoutBlanksAndMarks(shown)] = lines;
            tables.insert(std::get<0>(at));
        }
        // A heading's lines are broken between its words, never inside one.
        auto words = [](const std::u16string& text) {
            std::set<std::u16string> out;
            std::u16string word;
            for (char16_t ch : text + u" ") {
                if (ch == u' ' || ch == u'\n') {
                    if (!word.empty())
                        out.insert(word);
                    word.clear();
                } else {
                    word += ch;
                }
            }
            return out;
        };
        for (const CReportTableData* table : tables) {
            if (!table || !table->IsHeadingsShown())
                continue;
            for (int c = 0; c < table->GetColumnCount(); ++c) {
                const STableColumnInfo* info = table->GetColumnInfo(c);
                std::u16string heading = withoutBlanksAndMarks(info->heading.Text());
                std::erase(heading, u'\n');
                if (!info->IsVisible() || heading.empty())
                    continue;
                ++headingsSeen[where];
                headingsOfWindow[where].insert(info->heading.ToUtf8());
                const auto shown = shownTexts.find(heading);
                if (shown == shownTexts.end()) {
                    ADD_FAILURE() << where << ": heading \"" << info->heading.ToUtf8() << "\" is no cell of its own";
                    continue;
                }
                const std::set<std::u16string> own = words(info->heading.Text());
                for (const std::u16string& line : shown->second)
                    for (const std::u16string& word : words(line))
                        EXPECT_TRUE(own.count(word)) << where << ": heading \"" << info->heading.ToUtf8()
                                                     << "\" broken inside a word: \"" << CStr(word).ToUtf8() << "\"";
            }
        }
    };
    // The cells of each report, as the screen shows them.
    std::vector<std::pair<std::string, size_t>> cellsOfReport;
    auto countCells = [](const std::vector<CReportTableWin::SDrawnText>& drawn, size_t from) {
        std::set<std::tuple<const CReportTableData*, int, int>> cells;
        for (size_t k = from; k < drawn.size(); ++k)
            if (drawn[k].cell.Width() > 0)
                cells.insert({drawn[k].table, drawn[k].cell.left, drawn[k].cell.top});
        return cells.size();
    };
    std::vector<CReportTableWin::SDrawnText> drawn;
    CReportTableWin::SetDrawTraceOfAll(&drawn);
    const fs::path shots = fs::temp_directory_path() / "screenshots";
    fs::create_directories(shots);
    const std::string suffix =
        std::string(chemisorption ? "_chemi" : "_gasads") + (param.german ? "_de" : "_en");
    // Both report windows (the sample's reports and its settings report):
    // on screen, report by report; exported as a PDF; printed (into a PDF
    // file, as for unattended runs), every report type.
    int window = 0;
    for (CReportFrame* f : frame->ReportFrames()) {
        SCOPED_TRACE("report window " + std::to_string(window));
        CReportModel& shown = *f->GetModel();
        for (int i = 0; i < shown.GetReportCount(); ++i) {
            const size_t from = drawn.size();
            f->GetView()->ShowReport(shown.GetReport(i));
            plat::Application::ProcessPending();
            ASSERT_TRUE(plat::SaveScreenshot(
                *f, (shots / ("report_cells_" + std::to_string(window) + "_" + std::to_string(i) + suffix + ".png")).string()));
            // The rest of the report, page by page as the user scrolls it.
            PageReportToItsEnd(f->GetView(), 100, [&](int page) {
                ASSERT_TRUE(plat::SaveScreenshot(*f, (shots / ("report_cells_" + std::to_string(window) + "_" +
                                                               std::to_string(i) + "_" + std::to_string(page) +
                                                               suffix + ".png"))
                                                         .string()));
            });
            // The unit's log: its entries' column takes the width the pane
            // has (a long path goes on in as few lines as the pane allows).
            if (chemisorption && shown.GetReport(i)->GetTitle().Text() == CStr(2260).Text()) {
                // (maximised in a main window of 1400 x 1000, as a user
                // reads a long log)
                frame->Move(plat::Rect{0, 0, 1400, 1000});
                f->ShowMaximized();
                plat::Application::ProcessPending();
                const size_t maximised = drawn.size();
                f->GetView()->ShowReport(shown.GetReport(i));
                plat::Application::ProcessPending();
                ASSERT_TRUE(plat::SaveScreenshot(
                    *f, (shots / ("report_cells_log_maximised" + suffix + ".png")).string()));
                CReportTypeWin* pane = f->GetView()->GetSplitter() ? f->GetView()->GetSplitter()->GetLowerPane() : nullptr;
                ASSERT_NE(pane, nullptr);
                int widest = 0;
                for (size_t k = maximised; k < drawn.size(); ++k)
                    widest = std::max(widest, drawn[k].cell.Width());
                std::cout << "[ log pane ] entries " << widest << " px wide in a pane " << pane->GetClientRect().Width()
                          << " px wide\n";
                EXPECT_GT(widest, pane->GetClientRect().Width() * 3 / 5) << "the log's entries in a pane "
                                                                     << pane->GetClientRect().Width() << " wide";
                ++logReportsSeen;
            }
            cellsOfReport.emplace_back(shown.GetTitle().ToUtf8() + " / " + shown.GetReport(i)->GetTitle().ToUtf8(),
                                       countCells(drawn, from));
        }
        const size_t screenBefore = cellsSeen;
        check(drawn, "screen");
        EXPECT_GT(cellsSeen, screenBefore + 20);
        drawn.clear();
        // The same at other sizes of the window: maximised in a main window
        // of 1400 x 1000, and small (its pane narrower than most tables,
        // which then narrow their columns): every cell and heading stays
        // whole in its cell whatever room the window gives.
        {
            const plat::Rect mainAsIs = frame->GetRect();
            const plat::Rect asIs = f->GetRect();
            const bool wasMaximised = f->IsMaximized();
            for (const bool maximised : {true, false}) {
                SCOPED_TRACE(maximised ? "window maximised" : "window small");
                if (maximised) {
                    frame->Move(plat::Rect{0, 0, 1400, 1000});
                    f->ShowMaximized();
                } else {
                    f->Restore();
                    f->Move(plat::Rect{0, 0, 470, 420});
                }
                plat::Application::ProcessPending();
                const size_t drawnBefore = drawn.size();
                for (int i = 0; i < shown.GetReportCount(); ++i) {
                    f->GetView()->ShowReport(shown.GetReport(i));
                    plat::Application::ProcessPending();
                    ASSERT_TRUE(plat::SaveScreenshot(
                        *f, (shots / ("report_cells_" + std::to_string(window) + "_" + std::to_string(i) +
                                      (maximised ? "_maximised" : "_small") + suffix + ".png"))
                                .string()));
                    PageReportToItsEnd(f->GetView(), 200);
                }
                EXPECT_GT(drawn.size(), drawnBefore);
                const size_t before = cellsSeen;
                check(drawn, "screen");
                EXPECT_GT(cellsSeen, before + 20);
                drawn.clear();
            }
            f->Restore();
            frame->Move(mainAsIs);
            f->Move(asIs);
            if (wasMaximised)
                f->ShowMaximized();
            plat::Application::ProcessPending();
        }
        ASSERT_TRUE(f->GetView()->ExportToFile(CFileSpec(CStr::FromUtf8(tmp.Path("cells.pdf")))));
        const size_t before = cellsSeen;
        check(drawn, "PDF");
        EXPECT_GT(cellsSeen, before + 20);
        drawn.clear();
        plat::SetPrintToFile(tmp.Path("printed.pdf"));
        plat::Dialog::SetModalHook([](plat::Dialog& d) {
            if (auto* choice = dynamic_cast<CRSPrintDlg*>(&d))
                choice->GetDlgItemAs<plat::Button>(CRSPrintDlg::SelectAllButton)->Click();
            d.OnOK();
        });
        f->GetToolbar()->GetDlgItemAs<plat::Button>(CTBRptSel::PrintButton)->Click();
        plat::Application::ProcessPending();
        plat::Dialog::SetModalHook(nullptr);
        plat::SetPrintToFile("");
        const size_t printedBefore = cellsSeen;
        check(drawn, "print");
        EXPECT_GT(cellsSeen, printedBefore + 20);
        // Printed, every report type of the window shows the tables its PDF
        // shows.
        {
            std::string missing;
            for (const std::string& heading : headingsOfWindow["PDF"])
                if (!headingsOfWindow["print"].count(heading))
                    missing += " \"" + heading + "\"";
            EXPECT_TRUE(missing.empty()) << "headings of the PDF not printed:" << missing << " ("
                                         << plat::PrintedPageCount() << " pages printed in all)";
            headingsOfWindow.clear();
        }
        drawn.clear();
        fs::copy_file(tmp.Path("printed.pdf"), shots / ("report_cells_" + std::to_string(window) + suffix + ".pdf"),
                      fs::copy_options::overwrite_existing);
        ++window;
    }
    CReportTableWin::SetDrawTraceOfAll(nullptr);
    // Each report window, its title and its reports with their cells seen
    // on screen.
    for (const auto& [title, cells] : cellsOfReport)
        std::cout << "[ report   ] " << title << ": " << cells << " cells\n";
    if (chemisorption) {
        EXPECT_EQ(window, 3);
        EXPECT_GT(cellsSeen, 600u);
    } else {
        EXPECT_GE(window, 1);
        EXPECT_GT(cellsSeen, 100u);
    }
    EXPECT_EQ(logReportsSeen, chemisorption ? 1 : 0);
    // The headings were looked at where they were drawn.
    for (const char* where : {"screen", "PDF", "print"}) {
        std::cout << "[ headings ] " << where << ": " << headingsSeen[where] << "\n";
        EXPECT_GT(headingsSeen[where], chemisorption ? 60u : 10u) << where;
    }
    // The log entry's long path shows whole, line by line.
    for (const char* where : {"screen", "PDF", "print"})
        EXPECT_TRUE(longPathShownIn[where]) << where << ": " << CStr(longPath).ToUtf8();
    // On pages, in the sample's log and the unit's log (chemisorption) or
    // the settings report's log (gas adsorption).
    for (const char* where : {"PDF", "print"})
        EXPECT_GE(pathCellsOnPages[where], chemisorption ? 2 : 1) << where;
    if (!chemisorption)
        return;

    // The workbook: the figures of the fit summaries (Langmuir, Temkin,
    // Freundlich), of the extrapolation report's metal table and of the
    // header are number cells, each unit in a cell of its own.
    {
        const std::string xls = tmp.Path("cells.xls");
        ASSERT_TRUE(reports->GetView()->ExportToFile(CFileSpec(CStr::FromUtf8(xls))));
        plat::MemoryWorkbook::Cells cells;
        ASSERT_TRUE(plat::Biff8Workbook::ReadCells(xls, cells));
        auto textAt = [&cells](uint32_t r, uint32_t c) -> const std::u16string* {
            const auto it = cells.find({r, c});
            return it == cells.end() ? nullptr : std::get_if<std::u16string>(&it->second);
        };
        auto numberAt = [&cells](uint32_t r, uint32_t c) -> const double* {
            const auto it = cells.find({r, c});
            return it == cells.end() ? nullptr : std::get_if<double>(&it->second);
        };
        // Rows labelled so (the label a cell of its own): the figure right of
        // the label a number; none of them a text.
        auto figuresAfter = [&](const std::u16string& label, int& numbers, int& texts) {
            numbers = texts = 0;
            for (const auto& [at, cell] : cells)
                if (const auto* t = std::get_if<std::u16string>(&cell); t && *t == label) {
                    numbers += numberAt(at.first, at.second + 1) ? 1 : 0;
                    texts += textAt(at.first, at.second + 1) ? 1 : 0;
                }
        };
        // b, monolayer uptake and the correlation coefficient of Langmuir,
        // A0 of Temkin, n and K of Freundlich.
        for (int id : {5106, 5177, 5110, 7251, 7214}) {
            int numbers = 0, texts = 0;
            figuresAfter(CStr(id).Text(), numbers, texts);
            EXPECT_GE(numbers, 1) << CStr(id).ToUtf8();
            EXPECT_EQ(texts, 0) << CStr(id).ToUtf8();
        }
        // The metal table's row: percent, reduced, atoms, formula weight,
        // stoichiometry, cross-section, density as numbers.
        int metalRows = 0;
        for (const auto& [at, cell] : cells)
            if (const auto* t = std::get_if<std::u16string>(&cell); t && *t == CStr(3166).Text()) {
                int numbers = 0;
                for (uint32_t c = at.second + 1; c < at.second + 30; ++c) {
                    numbers += numberAt(at.first, c) ? 1 : 0;
                    if (const std::u16string* other = textAt(at.first, c)) {
                        double v = 0;
                        EXPECT_FALSE(ReadShownNumber(CStr(*other), v)) << CStr(*other).ToUtf8();
                    }
                }
                metalRows += numbers >= 7 ? 1 : 0;
            }
        EXPECT_GE(metalRows, 1);
        // The header: the sample's mass, 0.2500 g, a number with its unit.
        int masses = 0;
        for (const auto& [at, cell] : cells)
            if (const double* v = std::get_if<double>(&cell); v && std::abs(*v - 0.25) < 1e-12)
                if (const std::u16string* unit = textAt(at.first, at.second + 2); unit && *unit == u"g")
                    ++masses;
        EXPECT_GE(masses, 1);
    }

    // The repeat pressures read as the value measured, to the digits shown
    // (58.800000, not 58.800003).
    ASSERT_FALSE(repeatTexts.empty());
    for (const std::u16string& text : repeatTexts) {
        double v = 0;
        ASSERT_TRUE(ReadShownNumber(CStr(text), v));
        const size_t sign = text.find(ShownDecimalSign());
        const int decimals = sign == std::u16string::npos ? 0 : int(text.size() - sign - 1);
        double nearest = 1e9;
        for (double t : {60.0, 120.0, 180.0})
            nearest = std::min(nearest, std::abs(v - 0.98 * t));
        EXPECT_LT(nearest, 0.5 * std::pow(10.0, -decimals)) << CStr(text).ToUtf8();
    }
}

INSTANTIATE_TEST_SUITE_P(KindsAndLocales, ReportCellsOfARun,
                         ::testing::Values(CellsCase{SampleKind::Chemisorption, false},
                                           CellsCase{SampleKind::Chemisorption, true},
                                           CellsCase{SampleKind::GasAdsorption, false},
                                           CellsCase{SampleKind::GasAdsorption, true}),
                         [](const ::testing::TestParamInfo<CellsCase>& info) {
                             return std::string(info.param.kind == SampleKind::Chemisorption ? "Chemisorption"
                                                                                              : "GasAdsorption") +
                                    (info.param.german ? "German" : "English");
                         });

// File > Batch report puts into each sample's report the parts its options
// dialog has ticked, and no others: for a gas-adsorption sample headings,
// its log, its settings and its data; for a chemisorption sample its
// settings and its log. (The choices were once read from the bytes of the
// object that holds them, not from the choices themselves: parts came and
// went from run to run, whatever was ticked.)
TEST_F(ChemiAnalysisProgram, ABatchReportHoldsThePartsItsDialogTickedAndNoOthers)
{
    ASSERT_TRUE(LaunchProgram());
    const CFileSpec gas(CStr::FromUtf8(tmp.Path("ALUMINA-5.SMP")));
    {
        std::unique_ptr<CGasAdsSample> sample = MakeCompleteGasAdsSample(gas, CStr(u"Alumina 5"), {0.1, 0.2, 0.3}, 3);
        ASSERT_NE(sample, nullptr);
        sample->AddLogEntry(CTimeStamp(), CStr(u"weighed again"));
        ASSERT_TRUE(sample->WriteTo(CFileSpec()));
    }
    const CFileSpec chemi(CStr::FromUtf8(tmp.Path("PT-5.SMP")));
    {
        CChemStatSample sample(&CFileSubsystem::Get()->GetFileManager(), chemi, 4);
        sample.FinishConstruction(true);
        ASSERT_TRUE(sample.IsOpen());
        sample.AddLogEntry(CTimeStamp(), CStr(u"weighed again"));
        ASSERT_TRUE(sample.WriteTo(CFileSpec()));
    }
    // (boxes of options 0 to 5: 125, 124, 120, 122, 123, 121)
    const std::u16string settings = CStr(1821).Text(), log = u"weighed again", data = u"Collected data";
    struct Case {
        const CFileSpec* file;
        std::set<int> ticked;
        std::vector<std::u16string> shown, notShown;
    } cases[] = {
        {&gas, {125, 120}, {settings}, {log, data}},
        {&gas, {125, 124}, {log}, {settings, data}},
        {&gas, {125, 122}, {data}, {settings, log}},
        {&gas, {125, 124, 120, 122, 123, 121}, {settings, log, data}, {}},
        {&chemi, {125}, {settings}, {log}},
        {&chemi, {123}, {log}, {settings}},
        {&chemi, {125, 123}, {settings, log}, {}},
    };
    for (const Case& c : cases) {
        std::string what = CStr(c.file->GetFileName()).ToUtf8() + ", ticked:";
        for (int id : c.ticked)
            what += " " + std::to_string(id);
        SCOPED_TRACE(what);
        plat::FileDialog::SetShowHook([&c](plat::FileDialog& d) {
            d.TypeFileName(c.file->GetFullPath().Text());
            d.PressOk();
        });
        int dialogs = 0;
        plat::Dialog::SetModalHook([&c, &dialogs](plat::Dialog& d) {
            if (dynamic_cast<CExportOptionsEditor*>(&d)) {
                ++dialogs;
                for (int id : CExportOptionsEditor::ControlOf)
                    if (auto* box = d.GetDlgItemAs<plat::Button>(id))
                        box->SetCheck(c.ticked.count(id) ? 1 : 0);
            }
            d.OnOK();
        });
        const size_t before = frame->ReportFrames().size();
        frame->OnCommand(1016, 0, nullptr);
        plat::Application::ProcessPending();
        plat::Dialog::SetModalHook(nullptr);
        plat::FileDialog::SetShowHook(nullptr);
        EXPECT_EQ(dialogs, 1);
        ASSERT_EQ(frame->ReportFrames().size(), before + 1);
        const std::u16string text = frame->ReportFrames().back()->GetView()->GetReportText();
        for (const std::u16string& part : c.shown)
            EXPECT_NE(text.find(part), std::u16string::npos) << "missing: " << CStr(part).ToUtf8();
        for (const std::u16string& part : c.notShown)
            EXPECT_EQ(text.find(part), std::u16string::npos) << "shown: " << CStr(part).ToUtf8();
    }
}

} // namespace chemi_analysis_startup_test

#include "app/tests/SampleWindow.h"
#include "platform/testing/WindowManagerRun.h"

namespace chemi_analysis_startup_test {

// The Sample Analysis window's port as the user works it, on the demo unit.
struct SamplePort : ChemiAnalysisProgram {
    CAnalysisControllerChemi* single = nullptr;
    CFileSpec method;

    void StartProgram(FakeClock& clock, bool demoFiles)
    {
        single = StartOnDemoUnit(clock, demoFiles);
        ASSERT_NE(single, nullptr);
        method = CFileSpec(CStr::FromUtf8(tmp.Path("data/DEMO-H2.MTH")));
    }
    // The program ended and started again in its folder.
    void Restart(FakeClock& clock)
    {
        EndProgram();
        StartProgram(clock, false);
    }
    CAnlysisWizzardChemi& Wizard() { return *single->GetWizard(); }
    // Unit 1 > Sample analysis (unless its sample page is shown): the page.
    CAnalysisSelectSamplesStateView* Page()
    {
        if (Wizard().GetCurrentStateId() != CAnlysisWizzardChemi::StateSelect) {
            frame->OnCommand(single->GetCommandId(), 0, nullptr);
            plat::Application::ProcessPending();
        }
        auto* select = dynamic_cast<CAnalysisSelectSamplesState*>(Wizard().GetCurrentState());
        return select ? select->GetView() : nullptr;
    }
    void Click(int id)
    {
        CAnalysisSelectSamplesStateView* page = Page();
        auto* button = page ? dynamic_cast<plat::Button*>(page->GetDlgItem(id)) : nullptr;
        ASSERT_NE(button, nullptr) << id;
        button->Click();
        plat::Application::ProcessPending();
    }
    // Port 1's Browse, the file typed into the file dialog.
    void Browse(const std::string& path)
    {
        plat::FileDialog::SetShowHook([path](plat::FileDialog& d) {
            d.TypeFileName(CStr::FromUtf8(path).Text());
            d.PressOk();
        });
        Click(int(CAnalysisSamplesSubEditor::BrowseButtonBase));
        plat::FileDialog::SetShowHook(nullptr);
    }
    void Clear() { Click(int(CAnalysisSamplesSubEditor::ClearButtonBase)); }
    // "Make from method" > Browse..., the method chosen there (or the
    // browse cancelled).
    void MakeFromMethod(bool cancel = false)
    {
        const CStr chosen = method.GetFullPath();
        BrowseForMethod([chosen, cancel](const SComboBrowseRequest&, CStr& file) {
            file = chosen;
            return !cancel;
        });
    }
    // "Make from method" > Browse..., the file dialog played by the runner.
    void BrowseForMethod(const std::function<bool(const SComboBrowseRequest&, CStr&)>& runner)
    {
        CAnalysisSelectSamplesStateView* page = Page();
        ASSERT_NE(page, nullptr);
        CMethodCombo* picker = page->GetSubEditor()->GetMethodPicker();
        ASSERT_NE(picker, nullptr);
        CComboAddBrowseCtrl::SetBrowseRunner(runner);
        int browse = -1;
        for (int i = 0; i < picker->GetCount(); ++i)
            if (picker->IsBrowseItem(i))
                browse = i;
        ASSERT_TRUE(plat::ChooseComboItem(picker, browse));
        plat::Application::ProcessPending();
        CComboAddBrowseCtrl::SetBrowseRunner(nullptr);
    }
    CFileSpec PortFile() { return Wizard().GetSamples()->GetPortFileSpec(0); }
    // File > New sample, saved under the path with its window's Save (the
    // first save asks for the name), and its window closed.
    void SaveNewSample(const std::string& path)
    {
        CContainer* window = NewSampleWindow(*frame);
        ASSERT_NE(window, nullptr);
        plat::FileDialog::SetShowHook([path](plat::FileDialog& d) {
            d.TypeFileName(CStr::FromUtf8(path).Text());
            d.PressOk();
        });
        window->GetSaveButton()->Click();
        plat::Application::ProcessPending();
        plat::FileDialog::SetShowHook(nullptr);
        ASSERT_TRUE(std::filesystem::exists(path));
        window->Close();
        plat::Application::ProcessPending();
    }
    std::string Texts() const
    {
        std::string all;
        for (const auto& b : boxes)
            all += CStr(b).ToUtf8() + "\n";
        return all;
    }
};

// Browse on a sample that is open in a window of its own (the window in
// front before the click): the window is closed to put the sample on the
// port, the Sample Analysis window says so in its status line and stays in
// front, not the unit's status window behind it.
TEST_F(SamplePort, BrowseOnASampleOpenInAWindowSaysItClosedItAndStaysInFront)
{
    // (under a window manager, which activates the windows as a user sees it)
    if (testing_support::RanUnderWindowManager())
        return;
    FakeClock clock;
    StartProgram(clock, true);
    frame->Show();
    const std::string mine = tmp.Path("data/MINE.SMP");
    SaveNewSample(mine);
    ASSERT_NE(Page(), nullptr);
    OpenByFileDialog(*frame, mine);
    CContainer* window = SampleWindow(*frame);
    ASSERT_NE(window, nullptr);
    window->Activate();
    plat::Application::ProcessPending();
    ASSERT_EQ(frame->ActiveChild(), window);
    boxes.clear();
    Browse(mine);
    ASSERT_TRUE(PortFile().IsSamePath(CFileSpec(CStr::FromUtf8(mine))));
    EXPECT_EQ(SampleWindow(*frame), nullptr);
    EXPECT_EQ(frame->ActiveChild(), single->GetFrame());
    EXPECT_EQ(CStr(single->GetFrame()->StatusBar().GetSimpleText()).ToUtf8(),
              CStr(wformat(CStr(2606)) % CStr(u"MINE.SMP")).ToUtf8());
    EXPECT_TRUE(boxes.empty()) << Texts();
}

// A fresh installation's demo method is where "Make from method" >
// Browse... opens: the folder of the program's methods ("param"), not the
// samples' folder. Chosen there, it makes a new sample on the port.
TEST_F(SamplePort, MakeFromMethodBrowseOpensWhereTheInstalledDemoMethodIs)
{
    namespace fs = std::filesystem;
    const fs::path installed = fs::path(PALISOR_PROGRAM_DIR) / "param" / "DEMO-H2.MTH";
    ASSERT_TRUE(fs::exists(installed)) << "the build installs the demo method with the methods";
    FakeClock clock;
    StartProgram(clock, false);
    fs::create_directories(tmp.Path("param"));
    fs::copy_file(installed, tmp.Path("param/DEMO-H2.MTH"), fs::copy_options::overwrite_existing);
    std::string opened;
    BrowseForMethod([&](const SComboBrowseRequest& request, CStr& file) {
        // The user picks the demo method among the files of the folder shown.
        opened = request.initialFile.GetFolderPath().ToUtf8();
        const fs::path there = fs::path(opened) / "DEMO-H2.MTH";
        if (!fs::exists(there))
            return false;
        file = CStr::FromUtf8(there.string());
        return true;
    });
    EXPECT_EQ(fs::weakly_canonical(opened), fs::weakly_canonical(tmp.Path("param")));
    const CFileSpec made = PortFile();
    ASSERT_FALSE(made.IsEmpty());
    EXPECT_TRUE(made.FileExists());
}

// A sample of the user's own (File > New sample, saved) put on port 1 with
// Browse is the user's: Clear and a method picked from "Make from method"
// release it from the port without a question and leave its file byte for
// byte (Browse itself writes nothing to it either), as do a method browse
// the user cancels and the window's Cancel. Only a file the window made
// from the method for the port is deleted, by Clear or the next pick; the
// window knows it after a restart too, but not once another file took its
// name.
TEST_F(SamplePort, ClearAndAMethodPickReleaseTheUsersOwnSampleAndDeleteOnlyAFileMadeFromAMethod)
{
    namespace fs = std::filesystem;
    FakeClock clock;
    StartProgram(clock, true);
    const std::string own = tmp.Path("data/DEG9.SMP");
    SaveNewSample(own);
    const std::string bytes = tmp.Read("data/DEG9.SMP");
    ASSERT_FALSE(bytes.empty());
    const CFileSpec ownFile(CStr::FromUtf8(own));
    auto untouched = [&] { return fs::exists(own) && tmp.Read("data/DEG9.SMP") == bytes; };

    boxes.clear();
    Browse(own);
    ASSERT_TRUE(PortFile().IsSamePath(ownFile));
    EXPECT_TRUE(untouched()) << "Browse";
    Clear();
    EXPECT_TRUE(PortFile().IsEmpty());
    EXPECT_TRUE(untouched()) << "Clear";

    Browse(own);
    ASSERT_TRUE(PortFile().IsSamePath(ownFile));
    MakeFromMethod(true); // cancelled
    EXPECT_TRUE(PortFile().IsSamePath(ownFile));
    EXPECT_TRUE(untouched()) << "method browse cancelled";
    MakeFromMethod();
    const CFileSpec made = PortFile();
    ASSERT_FALSE(made.IsEmpty());
    EXPECT_FALSE(made.IsSamePath(ownFile));
    EXPECT_TRUE(made.FileExists());
    EXPECT_TRUE(untouched()) << "method pick";
    EXPECT_TRUE(boxes.empty()) << Texts();

    // The window's Cancel, with the user's sample on the port.
    Browse(own);
    ASSERT_TRUE(PortFile().IsSamePath(ownFile));
    Wizard().OnButton(3);
    plat::Application::ProcessPending();
    EXPECT_TRUE(untouched()) << "Cancel";

    // A made file goes with Clear and with the next pick, also after a restart.
    MakeFromMethod();
    const CFileSpec first = PortFile();
    ASSERT_TRUE(first.FileExists());
    Clear();
    EXPECT_FALSE(first.FileExists());
    MakeFromMethod();
    const CFileSpec second = PortFile();
    ASSERT_TRUE(second.FileExists());
    MakeFromMethod();
    const CFileSpec third = PortFile();
    EXPECT_FALSE(second.FileExists());
    ASSERT_TRUE(third.FileExists());
    Wizard().OnButton(3);
    plat::Application::ProcessPending();
    Restart(clock);
    ASSERT_TRUE(PortFile().IsSamePath(third));
    Clear();
    EXPECT_FALSE(third.FileExists());

    // Another file under a made file's name (the user's sample copied over
    // it) is the user's.
    MakeFromMethod();
    const CFileSpec fourth = PortFile();
    ASSERT_TRUE(fourth.FileExists());
    Wizard().OnButton(3);
    plat::Application::ProcessPending();
    const std::string copy = fourth.GetNativePath() + ".new";
    fs::copy_file(own, copy);
    fs::rename(copy, fourth.GetNativePath());
    const std::string copied = tmp.Read("data/" + fourth.GetFileName().ToUtf8());
    ASSERT_NE(Page(), nullptr);
    ASSERT_TRUE(PortFile().IsSamePath(fourth));
    Clear();
    EXPECT_TRUE(fourth.FileExists());
    EXPECT_EQ(tmp.Read("data/" + fourth.GetFileName().ToUtf8()), copied);
    EXPECT_TRUE(untouched());
    EXPECT_TRUE(boxes.empty()) << Texts();
}

// A sample made from the method for port 1 that holds the user's work since
// is the user's: edited in its window and saved in place, or another file
// copied over it with cp (both keep the file's inode), Clear only releases
// it and leaves it byte for byte, without a question. So does a made file
// the window knows from an older program's record, which says only which
// file it was, not what it held. A made file left as it was made goes.
TEST_F(SamplePort, ClearKeepsAMadeSampleThatHoldsTheUsersWork)
{
    namespace fs = std::filesystem;
    enum class Change { None, EditedAndSaved, CopiedOver, OlderRecord };
    struct Case {
        const char* name;
        Change change;
        bool deleted;
    };
    const Case cases[] = {
        {"as made", Change::None, true},
        {"edited and saved", Change::EditedAndSaved, false},
        {"copied over with cp", Change::CopiedOver, false},
        {"known from an older record", Change::OlderRecord, false},
    };
    FakeClock clock;
    StartProgram(clock, true);
    const std::string own = tmp.Path("data/DEG9.SMP");
    SaveNewSample(own);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        MakeFromMethod();
        const CFileSpec made = PortFile();
        ASSERT_FALSE(made.IsEmpty());
        ASSERT_TRUE(made.FileExists());
        const std::string path = made.GetNativePath();
        const auto inode = plat::IdentityOfRegularFile(path);
        ASSERT_TRUE(inode);
        switch (c.change) {
        case Change::None: break;
        case Change::EditedAndSaved: {
            Click(int(CAnalysisSamplesSubEditor::EditButtonBase));
            CContainer* window = SampleWindow(*frame);
            ASSERT_NE(window, nullptr);
            auto* sample = dynamic_cast<CChemStatSample*>(window->GetSubset());
            ASSERT_NE(sample, nullptr);
            ASSERT_TRUE(sample->GetFileSpec().IsSamePath(made));
            ASSERT_TRUE(ChangeMassAndSave(*window, 0.3141));
            window->Close();
            plat::Application::ProcessPending();
            break;
        }
        case Change::CopiedOver:
            ASSERT_TRUE(fs::copy_file(own, path, fs::copy_options::overwrite_existing));
            break;
        case Change::OlderRecord: {
            Wizard().OnButton(3); // Cancel
            plat::Application::ProcessPending();
            EndProgram();
            // The record as an older program wrote it: port, device, inode, path.
            std::string note;
            for (const auto& entry : fs::recursive_directory_iterator(tmp.Path("")))
                if (entry.path().extension() == ".made")
                    note = entry.path().string();
            ASSERT_FALSE(note.empty());
            std::ofstream(note, std::ios::trunc | std::ios::binary)
                << "0\t" << inode->device << '\t' << inode->inode << '\t' << path << '\n';
            StartProgram(clock, false);
            ASSERT_NE(Page(), nullptr);
            ASSERT_TRUE(PortFile().IsSamePath(made)) << "the older record read";
            break;
        }
        }
        ASSERT_EQ(plat::IdentityOfRegularFile(path), inode) << "changed in place";
        const std::string bytes = tmp.Read("data/" + made.GetFileName().ToUtf8());
        Clear();
        EXPECT_TRUE(PortFile().IsEmpty());
        EXPECT_EQ(!made.FileExists(), c.deleted);
        if (!c.deleted) {
            EXPECT_TRUE(tmp.Read("data/" + made.GetFileName().ToUtf8()) == bytes) << "the file left byte for byte";
        }
        EXPECT_TRUE(boxes.empty()) << Texts();
    }
}

// The sample put on port 1 is kept for the next start also when the
// program ends with the Sample Analysis window open on it (File > Exit):
// the next start shows it on the port, not the port as it was when the
// window opened (empty at first, then the sample before).
TEST_F(SamplePort, FileExitWithTheWindowOpenKeepsThePortsSampleForTheNextStart)
{
    FakeClock clock;
    StartProgram(clock, true);
    const std::string first = tmp.Path("data/DEG9.SMP"), second = tmp.Path("data/DEG10.SMP");
    SaveNewSample(first);
    SaveNewSample(second);
    for (const std::string& chosen : {first, second}) {
        SCOPED_TRACE(chosen);
        ASSERT_NE(Page(), nullptr);
        Browse(chosen);
        const CFileSpec file(CStr::FromUtf8(chosen));
        ASSERT_TRUE(PortFile().IsSamePath(file));
        EndProgram(true); // File > Exit, the window still open
        StartProgram(clock, false);
        ASSERT_NE(Page(), nullptr);
        EXPECT_TRUE(PortFile().IsSamePath(file)) << PortFile().GetFullPath().ToUtf8();
    }
}

// Choosing a sample without data for port 1 reads it and writes nothing,
// and so does a Start that is refused ("The target pressure table of ...
// has no rows."): the file stays byte for byte.
TEST_F(SamplePort, ChoosingASampleAndARefusedStartWriteNothing)
{
    FakeClock clock;
    StartProgram(clock, false);
    const std::string own = tmp.Path("data/DEG9.SMP");
    SaveNewSample(own);
    const std::string bytes = tmp.Read("data/DEG9.SMP");
    ASSERT_FALSE(bytes.empty());
    Browse(own);
    ASSERT_TRUE(PortFile().IsSamePath(CFileSpec(CStr::FromUtf8(own))));
    EXPECT_TRUE(tmp.Read("data/DEG9.SMP") == bytes) << "Browse";
    ASSERT_TRUE(Wizard().IsButtonUsable(1));
    Wizard().OnButton(1); // Start
    plat::Application::ProcessPending();
    EXPECT_EQ(Wizard().GetCurrentStateId(), CAnlysisWizzardChemi::StateSelect);
    bool refused = false;
    for (plat::Window* w : frame->Children())
        if (auto* errors = dynamic_cast<CMMPostErrorDlg*>(w))
            refused = refused || errors->GetMessageText().ToUtf8().find("has no rows") != std::string::npos;
    EXPECT_TRUE(refused);
    EXPECT_TRUE(tmp.Read("data/DEG9.SMP") == bytes) << "refused Start";
}

// A damaged sample file chosen for port 1 (Browse) is told once, as
// damaged: no second box says that another window uses it, and the port
// keeps no sample.
TEST_F(SamplePort, ADamagedSampleChosenForThePortIsToldOnceAsDamaged)
{
    FakeClock clock;
    StartProgram(clock, false);
    const std::string made = tmp.Path("data/DEG9.SMP");
    SaveNewSample(made);
    const std::string whole = tmp.Read("data/DEG9.SMP");
    const struct {
        const char* what;
        std::function<void(const std::string&)> damage;
    } cases[] = {
        {"directory pointer", [](const std::string& path) {
             std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
             file.seekp(28);
             file.write("\xF0\xFF\xFF\x7F", 4);
         }},
        {"cut short", [&whole](const std::string& path) {
             std::ofstream(path, std::ios::binary | std::ios::trunc) << whole.substr(0, whole.size() / 2);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string damaged = tmp.Path(std::string("data/") + (c.what[0] == 'd' ? "BROKEN1" : "BROKEN2") + ".SMP");
        std::ofstream(damaged, std::ios::binary) << whole;
        c.damage(damaged);
        ASSERT_NE(Page(), nullptr);
        boxes.clear();
        Browse(damaged);
        ASSERT_EQ(boxes.size(), 1u) << Texts();
        EXPECT_NE(Texts().find("damaged"), std::string::npos) << Texts();
        EXPECT_TRUE(PortFile().GetFileName().IsEmpty()) << PortFile().GetFullPath().ToUtf8();
    }
}

// The unit's state file is the program's own, saved by the unit's parts as
// they start (its windows' records, the calibrations, the degas accessory)
// and end, without the user asking. Changed on disk by someone else while
// the program starts the unit (an editor's save: a copy renamed over it; or
// only touched), it is asked about once in the session, No the default: No keeps that change
// (no later save asks or writes over it, the log says so once); Yes writes
// over it, and later saves ask no more. (A document's own Save asks again
// after a No: RunHeldElsewhere.ASaveOverAFileAnotherProgramChangedAsksFirst.)
TEST_F(SamplePort, AStateFileChangedOnDiskIsAskedAboutOnceASession)
{
    const std::string state = tmp.Path("Hardware/DEM7310.sst");
    const std::string demo = tmp.Path("data/DEMO-H2.SMP");
    const CFileSpec stateFile(CStr::FromUtf8(state));
    const std::u16string question = CStr(wformat(CStr(2736)) % stateFile.GetFullPath()).Text();
    const std::u16string kept = CStr(wformat(CStr(2738)) % stateFile.GetFullPath()).Text();
    {
        // A program that ran before left the state file.
        FakeClock clock;
        StartProgram(clock, true);
        EndProgram();
    }
    for (const bool touched : {false, true})
    for (const plat::MsgAnswer answer : {plat::MsgAnswer::No, plat::MsgAnswer::Yes}) {
        SCOPED_TRACE(std::string(touched ? "touched, " : "renamed over, ") + (answer == plat::MsgAnswer::No ? "No" : "Yes"));
        const size_t keptBefore = LogCount(kept);
        FakeClock clock;
        ASSERT_TRUE(LaunchProgram());
        int asked = 0;
        plat::SetMessageBoxHook([&](const plat::MessageBoxRequest& r) {
            boxes.push_back(r.text);
            if (r.text != question)
                return plat::MsgAnswer::Yes;
            ++asked;
            EXPECT_EQ(r.defaultButton, plat::MsgAnswer::No);
            return answer;
        });
        // Once the unit's first part has read the state file, it is saved
        // by an editor; the unit's other parts start.
        std::string theirs;
        std::optional<plat::FileStamp> theirStamp;
        ASSERT_TRUE(RunUntil(clock, [&] {
            if (!theirStamp && CFileSubsystem::Get()->GetFileManager().IsFileOpen(stateFile)) {
                theirs = tmp.Read("Hardware/DEM7310.sst");
                if (touched) {
                    const timespec later[2] = {{0, UTIME_OMIT}, {::time(nullptr) + 60, 0}};
                    ::utimensat(AT_FDCWD, state.c_str(), later, 0);
                } else {
                    std::filesystem::copy_file(state, state + ".edited");
                    std::filesystem::rename(state + ".edited", state);
                }
                theirStamp = plat::StampOf(state);
            }
            CInstInit7310* unit = CInstInit7310::FindUnit(1);
            return theirStamp && unit && unit->IsHandedOver();
        }));
        single = SingleSampleController(clock, *CInstInit7310::FindUnit(1)->GetSystem());
        ASSERT_NE(single, nullptr);
        // Unit > Sample analysis, the demo sample put on port 1.
        ASSERT_NE(Page(), nullptr);
        Browse(demo);
        ASSERT_TRUE(PortFile().IsSamePath(CFileSpec(CStr::FromUtf8(demo))));
        const int whileRunning = asked;
        EndProgram(true); // File > Exit, the window open
        EXPECT_EQ(whileRunning, 1);
        EXPECT_EQ(asked, 1) << "at Exit: " << asked - whileRunning;
        if (answer == plat::MsgAnswer::No) {
            EXPECT_EQ(LogCount(kept), keptBefore + 1);
            const std::optional<plat::FileStamp> now = plat::StampOf(state);
            EXPECT_TRUE(now && *now == *theirStamp) << "written over";
            EXPECT_TRUE(tmp.Read("Hardware/DEM7310.sst") == theirs);
        } else {
            // Written: the next start finds the sample on its port.
            EXPECT_EQ(LogCount(kept), keptBefore);
            StartProgram(clock, false);
            ASSERT_NE(Page(), nullptr);
            EXPECT_TRUE(PortFile().IsSamePath(CFileSpec(CStr::FromUtf8(demo)))) << PortFile().GetFullPath().ToUtf8();
            EndProgram();
        }
    }
}

} // namespace chemi_analysis_startup_test

namespace chemi_analysis_startup_test {

// The second palisor of a lab whose two computers share the samples
// folder: this test program started again for the one test, which then
// runs the program in a program folder of its own (SecondProgram) on the
// file the first one's run holds. Answers its exit code (0: all it
// expected happened).
constexpr const char* kRunningSampleOfTheFirstProgram = "PALISOR_TEST_RUNNING_SAMPLE";

int RunSecondProgram(const std::string& runningSample)
{
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();
    const pid_t child = ::fork();
    if (child == 0) {
        ::setenv(kRunningSampleOfTheFirstProgram, runningSample.c_str(), 1);
        const char* argv[] = {self.c_str(), filter.c_str(), nullptr};
        ::execv(self.c_str(), const_cast<char* const*>(argv));
        ::_exit(127);
    }
    int status = -1;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct RunHeldElsewhere : ChemiAnalysisProgram {
    // The second program: every way it has of writing the file the first
    // one's run holds is refused with the cause, and nothing reaches it.
    void SecondProgram(const std::string& running)
    {
        ASSERT_TRUE(LaunchProgram());
        const CFileSpec file(CStr::FromUtf8(running));
        const std::string refusal = CStr(wformat(CStr(2648)) % file.GetFullPath()).ToUtf8();
        const std::string replace = CStr(wformat(CStr(1502)) % file.GetFullPath()).ToUtf8();
        auto typeInto = [](const std::string& path) {
            plat::FileDialog::SetShowHook([path](plat::FileDialog& d) {
                d.TypeFileName(CStr::FromUtf8(path).Text());
                d.PressOk();
            });
        };

        // Save as of another sample onto the running sample's file.
        boxes.clear();
        CContainer* window = NewSampleWindow(*frame);
        ASSERT_NE(window, nullptr);
        typeInto(running);
        window->Activate();
        frame->OnInitMenu(frame->MenuBar());
        frame->OnCommand(1000, 0, nullptr); // File > Save as
        plat::Application::ProcessPending();
        EXPECT_EQ(Said(refusal), 1) << "Save as";
        EXPECT_EQ(Said(replace), 0) << "Save as";
        // (the refusal is all it says: no question to replace it first)
        EXPECT_EQ(boxes.size(), 1u) << "Save as";
        EXPECT_FALSE(window->GetSubset()->GetFileSpec().IsSamePath(file));
        window->SetModified(false);
        window->Close();
        plat::Application::ProcessPending();

        // The running sample deleted and renamed in the list of File > Open's
        // dialog (its Delete key, its name edited).
        boxes.clear();
        const std::u16string name = file.GetFileName().Text();
        bool renamed = true;
        plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
            d.EnterFolder(CStr::FromUtf8(std::filesystem::path(running).parent_path().string()).Text());
            d.SelectNames({name});
            d.PressDelete();
            renamed = d.RenameListed(name, u"RENAMED.SMP");
            d.Cancel();
        });
        frame->OnCommand(1035, 0, nullptr); // File > Open
        plat::Application::ProcessPending();
        plat::FileDialog::SetShowHook(nullptr);
        EXPECT_EQ(Said(refusal), 2) << "Delete and rename in the file dialog";
        EXPECT_EQ(boxes.size(), 2u) << "Delete and rename in the file dialog";
        EXPECT_FALSE(renamed);
        EXPECT_TRUE(std::filesystem::exists(running));
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(running).parent_path() / "RENAMED.SMP"));
        ASSERT_TRUE(std::filesystem::exists(running));

        // The running sample opened, its mass changed and saved.
        boxes.clear();
        typeInto(running);
        frame->OnCommand(1035, 0, nullptr); // File > Open
        plat::Application::ProcessPending();
        window = SampleWindow(*frame);
        ASSERT_NE(window, nullptr);
        auto* sample = dynamic_cast<CChemStatSample*>(window->GetSubset());
        ASSERT_NE(sample, nullptr);
        ASSERT_TRUE(sample->GetFileSpec().IsSamePath(file));
        ASSERT_TRUE(ChangeMassAndSave(*window, 1.0));
        EXPECT_EQ(Said(refusal), 1) << "Save";
        plat::FileDialog::SetShowHook(nullptr);
        frame->CloseAllWindows(0);
        plat::Application::ProcessPending();
    }

    // The second program again, the first one's samples folder its own:
    // File > Import of a record named like the running sample is refused
    // with the cause (nothing asked before, no result window), and File >
    // Batch reports over the running sample makes its report, says nothing
    // and writes nothing of the file, which stays a sample under analysis.
    void SecondProgramImportsAndReports(const std::string& running)
    {
        namespace fs = std::filesystem;
        ASSERT_TRUE(LaunchProgram());
        const CFileSpec file(CStr::FromUtf8(running));
        const std::string refusal = CStr(wformat(CStr(2648)) % file.GetFullPath()).ToUtf8();
        const std::string bytes = tmp.Read(running);
        ASSERT_FALSE(bytes.empty());
        CFileSelectorInfo* samples = CFileSubsystem::Get()->FindDirectoryInfo(1);
        ASSERT_NE(samples, nullptr);
        samples->SetFolderUnlessLibrary(CStr::FromUtf8(fs::path(running).parent_path().string()));
        auto resultWindows = [this] {
            size_t shown = 0;
            for (plat::Window* w : frame->Children())
                shown += dynamic_cast<CMMPostErrorDlg*>(w) != nullptr;
            return shown;
        };

        // File > Import of "DEMO-H2.MGD" (a whole record, which imports into
        // "DEMO-H2.SMP" of the samples folder).
        const std::string record = fs::path(running).stem().string() + ".MGD";
        fs::create_directories(tmp.Path("import"));
        std::ofstream(tmp.Path("import/" + record), std::ios::binary) << std::string(19604, '\0');
        boxes.clear();
        plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
            d.EnterFolder(CStr::FromUtf8(tmp.Path("import")).Text());
            d.WaitForListing();
            d.SelectNames({CStr::FromUtf8(record).Text()});
            d.PressOk();
        });
        frame->OnCommand(1017, 0, nullptr); // File > Import
        plat::Application::ProcessPending();
        plat::FileDialog::SetShowHook(nullptr);
        EXPECT_EQ(Said(refusal), 1) << "Import" << Shown();
        EXPECT_EQ(boxes.size(), 1u) << "Import" << Shown(); // (no question to replace it)
        EXPECT_EQ(resultWindows(), 0u) << "Import";
        EXPECT_TRUE(tmp.Read(running) == bytes) << "Import";

        // File > Batch reports over the running sample.
        boxes.clear();
        const size_t reportsBefore = frame->ReportFrames().size();
        BatchReportsByMenu(*frame, file);
        ASSERT_EQ(frame->ReportFrames().size(), reportsBefore + 1) << "Batch reports";
        EXPECT_NE(frame->ReportFrames().back()->GetModel()->GetTitle().ToUtf8().find(file.GetFileName().ToUtf8()),
                  std::string::npos);
        EXPECT_TRUE(boxes.empty()) << "Batch reports" << Shown();
        EXPECT_TRUE(tmp.Read(running) == bytes) << "Batch reports";
        {
            CChemStatSample read(&CFileSubsystem::Get()->GetFileManager(), file, 3);
            read.FinishConstruction(true);
            ASSERT_TRUE(read.IsOpen());
            EXPECT_EQ(read.GetStatus(), CSampleBase::StatusUnderAnalysis);
        }
        frame->CloseAllWindows(0);
        plat::Application::ProcessPending();
    }

    // A report of the running sample (File > Batch reports over it) printed
    // from its window's Print… to "PDF file", the file dialog's name the
    // running sample's: the refusal is said once with its cause (no question
    // to replace it before), and the file stays byte for byte.
    void PrintAReportOver(const std::string& running, const std::string& refusal)
    {
        const CFileSpec file(CStr::FromUtf8(running));
        const std::string bytes = tmp.Read(running);
        ASSERT_FALSE(bytes.empty());
        const size_t reportsBefore = frame->ReportFrames().size();
        BatchReportsByMenu(*frame, file);
        ASSERT_EQ(frame->ReportFrames().size(), reportsBefore + 1);

        boxes.clear();
        bool pdfChosen = false, askedForTheName = false;
        plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
            askedForTheName = true;
            d.TypeFileName(file.GetFullPath().Text());
            d.PressOk(); // (a dialog that stays open is cancelled)
        });
        plat::Dialog::SetModalHook([&](plat::Dialog& d) {
            if (auto* choice = dynamic_cast<CRSPrintDlg*>(&d)) {
                choice->GetDlgItemAs<plat::Button>(CRSPrintDlg::SelectAllButton)->Click();
                auto* printers = choice->GetDlgItemAs<plat::ComboBox>(plat::PrintDialog::PrinterListId);
                ASSERT_NE(printers, nullptr);
                printers->SetCurSel(printers->FindStringExact(-1, plat::PrintDialog::PdfFileEntry));
                pdfChosen = printers->GetCurSel() >= 0;
            }
            d.OnOK();
            if (!d.IsEnded())
                d.OnCancel();
        });
        CTBRptSel* toolbar = frame->ReportFrames().back()->GetToolbar();
        ASSERT_NE(toolbar, nullptr);
        toolbar->GetDlgItemAs<plat::Button>(CTBRptSel::PrintButton)->Click();
        plat::Application::ProcessPending();
        plat::Dialog::SetModalHook(nullptr);
        plat::FileDialog::SetShowHook(nullptr);
        EXPECT_TRUE(pdfChosen);
        EXPECT_TRUE(askedForTheName);
        EXPECT_EQ(Said(refusal), 1u) << Shown();
        EXPECT_EQ(boxes.size(), 1u) << Shown(); // (no question to replace it)
        EXPECT_TRUE(tmp.Read(running) == bytes);
        frame->ReportFrames().back()->Close();
        plat::Application::ProcessPending();
    }

    // File > Open of the file: its window (null for none).
    CContainer* OpenInWindow(const std::string& path)
    {
        OpenByFileDialog(*frame, path);
        CContainer* window = SampleWindow(*frame);
        return window && window->GetSubset()->GetFileSpec().IsSamePath(CFileSpec(CStr::FromUtf8(path))) ? window
                                                                                                        : nullptr;
    }
    // How many of the boxes shown say the text.
    size_t Said(const std::string& text) const
    {
        return std::count_if(boxes.begin(), boxes.end(), [&](const std::u16string& b) { return CStr(b).ToUtf8() == text; });
    }
    // The boxes shown, a line each.
    std::string Shown() const
    {
        std::string all;
        for (const std::u16string& b : boxes)
            all += "\n" + CStr(b).ToUtf8();
        return all;
    }
    // Palisor A runs the demo sample while palisor B (this test program
    // started again) does its part: the running file stays byte for byte and
    // A's run goes on to its end, its sample complete with all its points and
    // its mass.
    // (first: what A itself does before, on the running file)
    void RunWhileTheSecondProgramTries(const std::function<void(const std::string&)>& first = {})
    {
        FakeClock clock;
        CAnlysisWizzardChemi* wizard = DemoRunPointsIn(clock, 2);
        ASSERT_NE(wizard, nullptr);
        const std::string running = tmp.Path("data/DEMO-H2.SMP");
        if (first)
            first(running);
        const std::string before = tmp.Read("data/DEMO-H2.SMP");
        EXPECT_EQ(RunSecondProgram(running), 0);
        EXPECT_TRUE(tmp.Read("data/DEMO-H2.SMP") == before);

        boxes.clear();
        ASSERT_TRUE(RunUntil(clock, [wizard] { return wizard->GetCurrentStateId() == CAnlysisWizzardChemi::StateReview; }, 20000));
        EXPECT_TRUE(boxes.empty()) << CStr(boxes.front()).ToUtf8();
        ExpectTheFinishedRun(running);
    }
    // The demo sample's file as A's run finished it: complete, with all its
    // points and its mass.
    void ExpectTheFinishedRun(const std::string& running)
    {
        CChemStatSample back(&CFileSubsystem::Get()->GetFileManager(), CFileSpec(CStr::FromUtf8(running)), 3);
        back.FinishConstruction(true);
        ASSERT_TRUE(back.IsOpen());
        EXPECT_EQ(back.GetStatus(), CSampleBase::StatusComplete);
        EXPECT_EQ(size_t(back.GetData()->GetFirstCount() + back.GetData()->GetRepeatCount()), 2 * std::size(NChemiDemo::Targets));
        EXPECT_DOUBLE_EQ(back.GetInfo()->GetSampleMass().mass.GetValue(), 0.25);
    }
};

// Palisor A runs the demo sample; palisor B, with a program folder of its
// own over the same samples folder, tries Save as of another sample onto the
// running sample's file, deleting and renaming it in its file dialog, and
// Save of that sample opened with another mass: each is refused with its
// cause (and nothing asked before) and the file stays byte for byte; A's run
// goes on to its end, its sample complete with all its points and its mass.
TEST_F(RunHeldElsewhere, ASecondProgramWritesNothingOfTheSampleARunHolds)
{
    if (const char* running = std::getenv(kRunningSampleOfTheFirstProgram)) {
        SecondProgram(running);
        return;
    }
    RunWhileTheSecondProgramTries();
}

// Palisor B, over the samples folder of palisor A, whose run holds the demo
// sample: B's File > Import of a record of the same name is refused with the
// cause and B's File > Batch reports over it writes nothing of it; the file
// stays byte for byte and A's run ends with it complete, every point in.
TEST_F(RunHeldElsewhere, ASecondProgramsImportAndBatchReportsLeaveTheSampleARunHolds)
{
    if (const char* running = std::getenv(kRunningSampleOfTheFirstProgram)) {
        SecondProgramImportsAndReports(running);
        return;
    }
    RunWhileTheSecondProgramTries();
}

// The report window's Print… to "PDF file" under the running sample's name
// is refused with its cause, in palisor A whose run holds the sample and in
// palisor B over the same samples folder, before any question to replace
// it; the file stays byte for byte and A's run ends with it complete.
TEST_F(RunHeldElsewhere, APdfPrintedOverTheRunningSampleIsRefusedInItsOwnProgramAndInASecondOne)
{
    const auto refusal = [](const std::string& running, int text) {
        return CStr(wformat(CStr(text)) % CFileSpec(CStr::FromUtf8(running)).GetFullPath()).ToUtf8();
    };
    if (const char* running = std::getenv(kRunningSampleOfTheFirstProgram)) {
        ASSERT_TRUE(LaunchProgram());
        PrintAReportOver(running, refusal(running, 2648));
        frame->CloseAllWindows(0);
        plat::Application::ProcessPending();
        return;
    }
    RunWhileTheSecondProgramTries([&](const std::string& running) { PrintAReportOver(running, refusal(running, 2649)); });
}

// A program that keeps no locks writes the running sample's file anyway,
// in place or by putting another file in its place (here the sample with a
// mass of 1 g): the run says so once and keeps its points in a file of its
// own beside it, which ends complete with every point and the run's mass;
// the other program's file stays as it wrote it; the unit and the window
// go on to the review.
TEST_F(RunHeldElsewhere, ARunWhoseFileIsWrittenByAProgramWithoutLocksKeepsItsPointsInAFileOfItsOwn)
{
    namespace fs = std::filesystem;
    for (const bool inPlace : {true, false}) {
        SCOPED_TRACE(inPlace ? "written in place" : "replaced");
        FakeClock clock;
        CAnlysisWizzardChemi* wizard = DemoRunPointsIn(clock, 3);
        ASSERT_NE(wizard, nullptr);
        const std::string running = tmp.Path("data/DEMO-H2.SMP");
        const CFileSpec runningFile(CStr::FromUtf8(running));
        // What the other program writes: the sample with another mass.
        const std::string other = tmp.Path("other.SMP");
        fs::remove(other);
        fs::copy_file(tmp.Path("data/DEMO-H2.SMP"), other);
        {
            CChemStatSample changed(&CFileSubsystem::Get()->GetFileManager(), CFileSpec(CStr::FromUtf8(other)), 4);
            changed.FinishConstruction(true);
            ASSERT_TRUE(changed.IsOpen());
            changed.SetStatus(CSampleBase::StatusNoData);
            changed.GetInfo()->GetSampleMass().mass.SetValue(1.0);
            ASSERT_TRUE(changed.WriteTo(CFileSpec()));
        }
        const std::string written = tmp.Read("other.SMP");
        if (inPlace) {
            std::ofstream(running, std::ios::binary | std::ios::trunc) << written;
        } else {
            fs::rename(other, running + ".tmp");
            fs::rename(running + ".tmp", running);
        }
        boxes.clear();
        // The run's notes (warnings show in windows of their own, which do
        // not stop the run).
        std::vector<std::string> notes;
        CLogUI::SetPostedMessageFactory([&notes](const CStr& text, CLogUI&, int) { notes.push_back(text.ToUtf8()); });
        // Once the run keeps its points in that file, this program's own
        // File > Open of it shows them, the sample's mass and its status.
        ASSERT_TRUE(RunUntil(clock, [&notes] { return !notes.empty(); }, 20000));
        {
            CContainer* window = OpenInWindow(tmp.Path("data/DEMO-H2-run.SMP"));
            ASSERT_NE(window, nullptr) << Shown();
            auto* shown = dynamic_cast<CChemStatSample*>(window->GetSubset());
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->GetStatus(), CSampleBase::StatusUnderAnalysis);
            EXPECT_GE(shown->GetData()->GetFirstCount() + shown->GetData()->GetRepeatCount(), 3);
            EXPECT_DOUBLE_EQ(shown->GetInfo()->GetSampleMass().mass.GetValue(), 0.25);
            window->Close();
            plat::Application::ProcessPending();
        }
        ASSERT_TRUE(RunUntil(clock, [wizard] { return wizard->GetCurrentStateId() == CAnlysisWizzardChemi::StateReview; }, 20000));
        CLogUI::SetPostedMessageFactory(nullptr);
        const CFileSpec own(CStr::FromUtf8(tmp.Path("data/DEMO-H2-run.SMP")));
        const std::string told = CStr(wformat(CStr(32681)) % runningFile.GetFullPath() % own.GetFullPath()).ToUtf8();
        EXPECT_EQ(notes, std::vector<std::string>{told});
        EXPECT_TRUE(boxes.empty()) << CStr(boxes.front()).ToUtf8();
        EXPECT_TRUE(tmp.Read("data/DEMO-H2.SMP") == written);
        {
            CChemStatSample kept(&CFileSubsystem::Get()->GetFileManager(), own, 3);
            kept.FinishConstruction(true);
            ASSERT_TRUE(kept.IsOpen());
            EXPECT_EQ(kept.GetStatus(), CSampleBase::StatusComplete);
            EXPECT_EQ(size_t(kept.GetData()->GetFirstCount() + kept.GetData()->GetRepeatCount()),
                      2 * std::size(NChemiDemo::Targets));
            EXPECT_DOUBLE_EQ(kept.GetInfo()->GetSampleMass().mass.GetValue(), 0.25);
        }
        // The unit's note of its running sample is gone with the run's end.
        for (const auto& e : fs::directory_iterator(tmp.Path("Hardware")))
            EXPECT_NE(e.path().extension(), ".run") << e.path();
        wizard->OnButton(3);
        plat::Application::ProcessPending();
        EndProgram();
        fs::remove_all(tmp.Path("data"));
    }
}

} // namespace chemi_analysis_startup_test

namespace chemi_analysis_startup_test {

// Palisor B (this test program started again) opens the sample that palisor
// A's run analyses and is told that it is under analysis; it changes the
// mass, and once A's run has ended its Save asks whether to write over the
// file that changed on disk, No the default; the default answer leaves the
// finished run's file as A left it, and B's window keeps its change. Its
// Exit question (save the changes) has No as its default.
constexpr const char* kStaleCopySample = "PALISOR_TEST_STALE_COPY_SAMPLE";

TEST_F(RunHeldElsewhere, AStaleCopyOfASecondProgramDoesNotWriteOverTheFinishedRun)
{
    namespace fs = std::filesystem;
    if (const char* running = std::getenv(kStaleCopySample)) {
        // Exit code: 1-3 when it could not do its part, else the sum of
        // what went otherwise than expected (0: all as expected).
        const auto fail = [](int code) { ::_exit(code); };
        int otherwise = 0;
        if (!LaunchProgram())
            fail(1);
        const CFileSpec file(CStr::FromUtf8(running));
        // Every box answered with its default, its text and default kept.
        std::vector<std::pair<std::string, plat::MsgAnswer>> asked;
        plat::SetMessageBoxHook([&asked](const plat::MessageBoxRequest& r) {
            asked.emplace_back(CStr(r.text).ToUtf8(), r.defaultButton);
            return r.defaultButton;
        });
        // (warnings show in windows of their own)
        std::vector<std::string> notes;
        CLogUI::SetPostedMessageFactory([&notes](const CStr& text, CLogUI&, int) { notes.push_back(text.ToUtf8()); });
        CContainer* window = OpenInWindow(running);
        CLogUI::SetPostedMessageFactory(nullptr);
        if (!window)
            fail(2);
        const std::string underAnalysis = CStr(wformat(CStr(2737)) % file.GetFullPath()).ToUtf8();
        if (notes != std::vector<std::string>{underAnalysis} || !asked.empty())
            otherwise |= 8;
        auto* sample = dynamic_cast<CChemStatSample*>(window->GetSubset());
        sample->GetInfo()->GetSampleMass().mass.SetValue(0.3141);
        window->SetModified(true);
        // A's run goes on to its end meanwhile.
        (void)!::write(3, "o", 1);
        char ended = 0;
        if (::read(4, &ended, 1) != 1)
            fail(3);
        asked.clear();
        window->GetSaveButton()->Click();
        plat::Application::ProcessPending();
        const std::string changed = CStr(wformat(CStr(2736)) % file.GetFullPath()).ToUtf8();
        if (asked.empty() || asked[0].first != changed)
            otherwise |= 16;
        if (asked.empty() || asked[0].second != plat::MsgAnswer::No)
            otherwise |= 32;
        if (!window->IsModified())
            otherwise |= 64;
        // File > Exit's question for the window: No the default.
        asked.clear();
        plat::SetMessageBoxHook([&asked](const plat::MessageBoxRequest& r) {
            asked.emplace_back(CStr(r.text).ToUtf8(), r.defaultButton);
            return plat::MsgAnswer::Cancel;
        });
        window->CanClose();
        if (asked.size() != 1 || asked[0].second != plat::MsgAnswer::No)
            otherwise |= 128;
        window->SetModified(false);
        frame->CloseAllWindows(0);
        plat::Application::ProcessPending();
        ::_exit(otherwise);
    }
    FakeClock clock;
    CAnlysisWizzardChemi* wizard = DemoRunPointsIn(clock, 2);
    ASSERT_NE(wizard, nullptr);
    const std::string running = tmp.Path("data/DEMO-H2.SMP");
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();
    int opened[2], ended[2];
    ASSERT_EQ(::pipe2(opened, O_CLOEXEC), 0);
    ASSERT_EQ(::pipe2(ended, O_CLOEXEC), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(opened[1], 3);
        ::dup2(ended[0], 4);
        ::setenv(kStaleCopySample, running.c_str(), 1);
        const char* argv[] = {self.c_str(), filter.c_str(), nullptr};
        ::execv(self.c_str(), const_cast<char* const*>(argv));
        ::_exit(127);
    }
    ::close(opened[1]);
    ::close(ended[0]);
    // (a second program that ended early closed its end of the pipe)
    const auto formerPipeAction = std::signal(SIGPIPE, SIG_IGN);
    char o = 0;
    const bool open = ::read(opened[0], &o, 1) == 1;
    ::close(opened[0]);
    EXPECT_TRUE(open);
    const bool done =
        RunUntil(clock, [wizard] { return wizard->GetCurrentStateId() == CAnlysisWizzardChemi::StateReview; }, 20000);
    const std::string finished = tmp.Read("data/DEMO-H2.SMP");
    (void)!::write(ended[1], "e", 1);
    ::close(ended[1]);
    std::signal(SIGPIPE, formerPipeAction);
    int status = -1;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(done);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
    EXPECT_TRUE(tmp.Read("data/DEMO-H2.SMP") == finished);
    ExpectTheFinishedRun(running);
}

// A sample open in a window whose file another program replaces while it is
// open (a new file renamed over it) or writes in place (a second palisor's
// Save): the window's Save asks first, No the default, and the default
// leaves the other's file as it wrote it, the window keeping its change;
// Yes puts the window's sample, with its change, in the file.
TEST_F(RunHeldElsewhere, ASaveOverAFileAnotherProgramChangedAsksFirst)
{
    namespace fs = std::filesystem;
    FakeClock clock;
    ASSERT_NE(StartOnDemoUnit(clock, true), nullptr);
    const std::string path = tmp.Path("data/DEMO-H2.SMP");
    const CFileSpec file(CStr::FromUtf8(path));
    const std::string changed = CStr(wformat(CStr(2736)) % file.GetFullPath()).ToUtf8();
    // What the file holds, read as another program would.
    const auto massIn = [](const std::string& at) {
        CQuietFileErrors quiet;
        CFileManager own(CStr(u"7310Chemi"), 1);
        CChemStatSample back(&own, CFileSpec(CStr::FromUtf8(at)), 3);
        back.FinishConstruction(true);
        return back.IsOpen() ? back.GetInfo()->GetSampleMass().mass.GetValue() : -1.0;
    };
    const double first = massIn(path);
    ASSERT_GT(first, 0);
    for (const bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "written in place" : "replaced");
        CContainer* window = OpenInWindow(path);
        ASSERT_NE(window, nullptr);
        CCoordSubset* document = window->GetSubset();
        dynamic_cast<CChemStatSample*>(document)->GetInfo()->GetSampleMass().mass.SetValue(0.3141);
        window->SetModified(true);
        // The other program, a process of its own, writes the sample with a
        // mass of 1 g.
        const pid_t child = ::fork();
        if (child == 0) {
            CQuietFileErrors quiet;
            CFileManager own(CStr(u"7310Chemi"), 1);
            const std::string target = inPlace ? path : path + ".new";
            if (!inPlace)
                fs::copy_file(path, target);
            {
                CChemStatSample other(&own, CFileSpec(CStr::FromUtf8(target)), 4);
                other.FinishConstruction(true);
                other.GetInfo()->GetSampleMass().mass.SetValue(1.0);
                if (!other.IsOpen() || !other.WriteTo(CFileSpec()))
                    ::_exit(2);
            }
            if (!inPlace)
                fs::rename(target, path);
            ::_exit(0);
        }
        int status = -1;
        ::waitpid(child, &status, 0);
        ASSERT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
        const std::string others = tmp.Read("data/DEMO-H2.SMP");
        ASSERT_DOUBLE_EQ(massIn(path), 1.0);

        std::vector<std::pair<std::string, plat::MsgAnswer>> asked;
        plat::MsgAnswer answer = plat::MsgAnswer::Ok; // Ok: the default
        plat::SetMessageBoxHook([&](const plat::MessageBoxRequest& r) {
            asked.emplace_back(CStr(r.text).ToUtf8(), r.defaultButton);
            return answer == plat::MsgAnswer::Ok ? r.defaultButton : answer;
        });
        window->GetSaveButton()->Click();
        plat::Application::ProcessPending();
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked[0].first, changed);
        EXPECT_EQ(asked[0].second, plat::MsgAnswer::No);
        EXPECT_TRUE(tmp.Read("data/DEMO-H2.SMP") == others);
        EXPECT_TRUE(window->IsModified());

        asked.clear();
        answer = plat::MsgAnswer::Yes;
        window->GetSaveButton()->Click();
        plat::Application::ProcessPending();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].first, changed);
        EXPECT_FALSE(window->IsModified());
        EXPECT_DOUBLE_EQ(massIn(path), 0.3141);
        // Its own save is no change of another's: the next asks nothing.
        asked.clear();
        dynamic_cast<CChemStatSample*>(document)->GetInfo()->GetSampleMass().mass.SetValue(first);
        window->SetModified(true);
        window->GetSaveButton()->Click();
        plat::Application::ProcessPending();
        EXPECT_TRUE(asked.empty()) << asked.front().first;
        EXPECT_DOUBLE_EQ(massIn(path), first);
        window->Close();
        plat::Application::ProcessPending();
    }
}

} // namespace chemi_analysis_startup_test

namespace chemi_analysis_startup_test {

namespace {
bool Inside(const plat::Rect& inner, const plat::Rect& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}
std::string RectText(const plat::Rect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + " - " + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}
} // namespace

// Unit 1 > Sample analysis in the main window of a first start, where the
// unit's instrument and status windows stand already: the window opens
// whole inside the workspace, with its buttons (Start, Close) in sight.
TEST_F(ChemiAnalysisProgram, TheSampleAnalysisWindowOpensWholeInsideTheWorkspace)
{
    FakeClock clock;
    CAnalysisControllerChemi* single = StartOnDemoUnit(clock, true);
    ASSERT_NE(single, nullptr);
    frame->Show();
    plat::Application::ProcessPending();
    frame->OnCommand(single->GetCommandId(), 0, nullptr);
    plat::Application::ProcessPending();
    CInstrumentSystemFrame* window = single->GetFrame();
    ASSERT_NE(window, nullptr);
    const plat::Rect client = frame->MdiClientRect();
    const plat::Point corner = frame->ClientToScreen({client.left, client.top});
    const plat::Rect area = plat::Rect::FromSize(corner.x, corner.y, client.Width(), client.Height());
    ASSERT_FALSE(area.IsEmpty());
    EXPECT_TRUE(Inside(window->GetScreenRect(), area))
        << RectText(window->GetScreenRect()) << " in " << RectText(area);
    CWizzardButtonView* buttons = single->GetWizard()->GetButtonView();
    ASSERT_NE(buttons, nullptr);
    int shown = 0;
    for (int b = 0; b < 4; ++b) {
        CMMButtonField* button = buttons->GetButton(b);
        if (!button || !button->IsVisible())
            continue;
        ++shown;
        EXPECT_TRUE(Inside(button->GetScreenRect(), area))
            << CStr(button->GetText()).ToUtf8() << " " << RectText(button->GetScreenRect()) << " in " << RectText(area);
    }
    EXPECT_EQ(shown, 2); // Start and Close
    const std::filesystem::path shots = std::filesystem::temp_directory_path() / "screenshots";
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(plat::SaveScreenshot(*frame, (shots / "sample_analysis_first_opening.png").string()));
}

// The header's "Show:" list (the window's pages) is gone while the run
// lasts and back with the run's end: on the review page and on the sample
// page after it.
TEST_F(ChemiAnalysisProgram, TheShowListComesBackWhenTheRunEnds)
{
    FakeClock clock;
    CAnlysisWizzardChemi* wizard = RunDemoSampleOnDemoUnit(clock);
    ASSERT_NE(wizard, nullptr);
    auto* header = dynamic_cast<CWizardHeaderViewBase*>(wizard->GetHeaderView());
    ASSERT_NE(header, nullptr);
    const auto listShown = [header] {
        return header->GetPageCombo() && header->GetPageCombo()->IsVisible() && header->GetPageLabel() &&
               header->GetPageLabel()->IsVisible();
    };
    EXPECT_FALSE(listShown()) << "while the run lasts";
    ASSERT_TRUE(RunUntil(clock, [&] { return wizard->GetCurrentStateId() == CAnlysisWizzardChemi::StateReview; },
                         20000));
    plat::Application::ProcessPending();
    EXPECT_TRUE(listShown()) << "on the review page";
    wizard->OnButton(1);
    plat::Application::ProcessPending();
    ASSERT_EQ(wizard->GetCurrentStateId(), CAnlysisWizzardChemi::StateSelect);
    EXPECT_TRUE(listShown()) << "on the sample page after the run";
}

// The Sample Analysis window holds the unit from its opening to its Close:
// meanwhile the unit's calibrations are grey, and the window's status line
// says why; Close lets the unit go and the calibrations come back.
TEST_F(ChemiAnalysisProgram, AnOpenSampleAnalysisWindowSaysWhyTheCalibrationsAreGrey)
{
    FakeClock clock;
    CAnalysisControllerChemi* single = StartOnDemoUnit(clock, true);
    ASSERT_NE(single, nullptr);
    auto* system = dynamic_cast<CInstrumentSystem7310*>(single->GetSystem());
    ASSERT_NE(system, nullptr);
    CCalPressZero* zero = system->GetPressZeroController();
    ASSERT_NE(zero, nullptr);
    EXPECT_FALSE(zero->GetWizard()->IsMenuItemGrayed());
    frame->OnCommand(single->GetCommandId(), 0, nullptr);
    plat::Application::ProcessPending();
    CInstrumentSystemFrame* window = single->GetFrame();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(zero->GetWizard()->IsMenuItemGrayed());
    EXPECT_EQ(CStr(window->StatusBar().GetSimpleText()).ToUtf8(), CStr(2638).ToUtf8());
    // Still said with a sample on the port.
    ASSERT_TRUE(single->GetWizard()->GetSamples()->AssignPort(0, CFileSpec(CStr::FromUtf8(tmp.Path("data/DEMO-H2.SMP")))));
    auto* select = dynamic_cast<CAnalysisSelectSamplesState*>(single->GetWizard()->GetCurrentState());
    ASSERT_NE(select, nullptr);
    select->GetView()->UpdateViewState();
    EXPECT_EQ(CStr(window->StatusBar().GetSimpleText()).ToUtf8(), CStr(2638).ToUtf8());
    single->GetWizard()->GetButtonView()->GetButton(3)->Click(); // Close
    plat::Application::ProcessPending();
    EXPECT_FALSE(zero->GetWizard()->IsMenuItemGrayed());
}

} // namespace chemi_analysis_startup_test
