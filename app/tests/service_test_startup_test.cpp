// The real program with its demo unit: the unit's User tests command
// (c + 12) opens the script window, the installed template runs on the
// demo unit into a new result sample, which is written complete with its
// start and end in its log, and its report gives the statistics of the
// rows read back from the file. While it runs, the run page's pane shows
// the statistics of the rows so far.

#include "foundation/tests/EnglishNumbers.h"
#include "app/tests/ShellTestFixture.h"
#include "app/tests/UnitsChoice.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/C7310ChemiApp.h"
#include "app/CMainFrameBase.h"
#include "forms/CContainer.h"
#include "services/CProgramSettings.h"
#include "app/CTestPasswordDlg.h"
#include "files/CFileSubsystem.h"
#include "platform/password/PasswordHash.h"
#include "services/CDefaults.h"
#include "foundation/CRunningStats.h"
#include "foundation/Format.h"
#include "instrument/CInitStartupType.h"
#include "instrument/CInstConfigBase.h"
#include "instrument/CInstInit7310.h"
#include "instrument/CInstrumentManager.h"
#include "instrument/CInstrumentSystemBase.h"
#include "instrument/tests/UnitTestSupport.h"
#include "instrument/wizard/CWizardHeader.h"
#include "platform/app/Application.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/os/Files.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"
#include "platform/window/Window.h"
#include "platform/testing/WindowManagerRun.h"
#include "platform/window/Input.h"
#include "scripts/CScrRptView.h"
#include "reports/CDataSetColumn.h"
#include "reports/CReportFrame.h"
#include "reports/CReportHeaderData.h"
#include "reports/CRSysView.h"
#include "reports/CReportModel.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTableWin.h"
#include "reports/CReportTypeWin.h"
#include "samples/CSampleLog.h"
#include "scripts/CScrCollectedData.h"
#include "scripts/CScrSample.h"
#include "scripts/CScrSampleInfo.h"
#include "servicetests/CScrWindowFrame.h"
#include "servicetests/CServiceTestAnalysisState.h"
#include "servicetests/CServiceTestController.h"
#include "servicetests/ScrTemplateScript.h"
#include "servicetests/ScrItemViews.h"
#include "servicetests/ScrValveEditors.h"
#include "servicetests/ServiceTestRuns.h"

namespace service_test_startup_test {

struct ServiceTestProgram : ShellTestFixture {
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
        app.reset();
        ShellTestFixture::TearDown();
    }

    // A fresh installation (the demo unit's firmware and the installed
    // template) started, its demo unit handed over: the unit's system.
    CInstrumentSystemBase* StartWithDemoUnit(FakeClock& clock)
    {
        namespace fs = std::filesystem;
        fs::create_directories(tmp.Path("Hardware"));
        fs::copy_file(fs::path(TEST_DATA_DIR) / ".." / ".." / ".." / "demodata" / "Hardware" / "7310.BIN",
                      tmp.Path("Hardware/7310.BIN"));
        fs::create_directories(tmp.Path("service/template"));
        const fs::path installed = fs::path(PALISOR_PROGRAM_DIR) / "service" / "template" / "CHECK.SVT";
        EXPECT_TRUE(fs::exists(installed)) << installed;
        fs::copy_file(installed, tmp.Path("service/template/CHECK.SVT"));
        CProgramSettings::Get().SetProgramFile(CFileSpec(CStr::FromUtf8(ProgramFile())));
        app = std::make_unique<C7310ChemiApp>();
        if (!app->InitInstance())
            return nullptr;
        frame = app->GetMainFrame();
        if (!frame)
            return nullptr;
        plat::Application::ProcessPending();
        EXPECT_TRUE(ServiceTestRunsInstalled());
        if (!RunUntil(clock, [] { return CInstInit7310::FindUnit(1) != nullptr; }, 50))
            return nullptr;
        CInstInit7310* unit = CInstInit7310::FindUnit(1);
        if (!RunUntil(clock, [unit] { return unit->IsHandedOver(); }))
            return nullptr;
        return unit->GetSystem();
    }

    // The unit's service-test controller of a kind (2: user tests).
    static CServiceTestController* Controller(CInstrumentSystemBase& system, int kind)
    {
        for (size_t i = 0; i < system.GetControllerCount(); ++i)
            if (auto* s = dynamic_cast<CServiceTestController*>(system.GetController(i)); s && (s->GetKind() == 2) == (kind == 2))
                return s;
        return nullptr;
    }

    // Opens the unit's User tests window and picks the installed template.
    static CServiceTestSelectSamplesState* PickTemplate(CMainFrameBase& main, CServiceTestController& user)
    {
        main.OnCommand(user.GetCommandId(), 0, nullptr);
        CServiceTestWizard& wizard = *user.GetServiceWizard();
        auto* select = dynamic_cast<CServiceTestSelectSamplesState*>(wizard.GetCurrentState());
        if (!select || !select->GetView() || select->GetView()->GetTemplates().size() != 1)
            return nullptr;
        select->GetView()->PickTemplate(0);
        return select;
    }

    CInstrumentSystemBase* unitSystem = nullptr;
    CServiceTestController* userTests = nullptr;

    // The demo unit's User tests started on the installed template (Start
    // pressed): the run (its result file into result when asked).
    CServiceTestAnalysisState* StartUserTest(FakeClock& clock, CFileSpec* result = nullptr)
    {
        unitSystem = StartWithDemoUnit(clock);
        userTests = unitSystem ? Controller(*unitSystem, 2) : nullptr;
        CServiceTestSelectSamplesState* select = userTests ? PickTemplate(*frame, *userTests) : nullptr;
        if (!select)
            return nullptr;
        if (result)
            *result = select->GetResultFile();
        CServiceTestWizard& wizard = *userTests->GetServiceWizard();
        if (!wizard.IsButtonUsable(1))
            return nullptr;
        wizard.OnButton(1);
        return dynamic_cast<CServiceTestAnalysisState*>(wizard.GetCurrentState());
    }
};

TEST_F(ServiceTestProgram, TheDemoUnitsUserTestsRunTheInstalledTemplateInTheScriptWindow)
{
    // The numbers shown are read as an English user writes them.
    EnglishNumbers english;
    FakeClock clock;
    CInstrumentSystemBase* system = StartWithDemoUnit(clock);
    ASSERT_NE(system, nullptr);
    const int c = system->GetConfiguration()->GetMenuCommandBase();

    // The unit's service-test controllers: user tests (c + 12), service test (c + 7).
    CServiceTestController* user = Controller(*system, 2);
    CServiceTestController* service = Controller(*system, 0);
    ASSERT_NE(user, nullptr);
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(user->GetCommandId(), c + 12);
    EXPECT_EQ(service->GetCommandId(), c + 7);
    EXPECT_TRUE(user->HasScripts());

    // What File > Exit asks now (answered No), and whether it would end.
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

    auto* select = PickTemplate(*frame, *user);
    ASSERT_NE(select, nullptr);
    auto* window = dynamic_cast<CScrWindowFrame*>(user->GetFrame());
    ASSERT_NE(window, nullptr);
    CServiceTestWizard& wizard = *user->GetServiceWizard();
    ASSERT_EQ(wizard.GetCurrentStateId(), 1);
    const CFileSpec result = select->GetResultFile();
    ASSERT_FALSE(result.IsEmpty());
    // Nothing runs on the choice page: File > Exit asks nothing.
    EXPECT_EQ(exitAsks(mayEnd), "") << "choice page";
    EXPECT_TRUE(mayEnd);
    // Start, as the user presses it on the window's button bar.
    ASSERT_TRUE(wizard.IsButtonUsable(1));
    wizard.OnButton(1);
    ASSERT_EQ(wizard.GetCurrentStateId(), 2);
    auto* run = dynamic_cast<CServiceTestAnalysisState*>(wizard.GetCurrentState());
    ASSERT_NE(run, nullptr);
    EXPECT_TRUE(system->GetConfiguration()->IsBusy());
    EXPECT_EQ(window->GetStatus().GetLine(0).value, result.GetCompactPath(35));
    // While the script runs, File > Exit asks about the user test, and No
    // keeps the program.
    EXPECT_EQ(exitAsks(mayEnd), CStr(TextUserTestBusyClose).ToUtf8()) << "during the run";
    EXPECT_FALSE(mayEnd);
    // The progress bar only moves forward while the script runs, though its
    // repeated block takes the unit back to earlier steps twenty times.
    std::vector<int> percents;
    auto watch = [&percents, window] {
        const CScrWndStatus& status = window->GetStatus();
        if (status.GetRunState() == 1 && (percents.empty() || percents.back() != status.GetPercent()))
            percents.push_back(status.GetPercent());
    };
    ASSERT_TRUE(RunUntil(clock, [&] {
        watch();
        return window->GetStatus().GetPercent() > 0;
    }, 20000));
    // While it runs, the page shows the report's view in its area.
    {
        CServiceTestAnalysisStateView* page = run->GetView();
        ASSERT_NE(page, nullptr);
        auto* body = dynamic_cast<CScrRptDataView*>(page->GetUpperBody());
        ASSERT_NE(body, nullptr);
        ASSERT_NE(body->GetItemView(), nullptr);
        plat::Window* area = page->GetDlgItem(int(CServiceTestAnalysisStateView::UpperArea));
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(body->GetItemView()->GetRect(), area->GetRect());
        // The report choice names the report shown.
        plat::Window* choice = page->GetDlgItem(int(CServiceTestAnalysisStateView::ReportCombo));
        ASSERT_NE(choice, nullptr);
        EXPECT_EQ(CStr(choice->GetText()).ToUtf8(), "Pressure statistics");
        EXPECT_TRUE(plat::SaveScreenshot(*frame, plat::TempFolder() + "user_tests_running.png"));
    }
    // Rows come in while the test runs, and the pane shows their statistics
    // at once: every line of the item's table is drawn before the end.
    {
        CScrCollTableData& recording = run->GetSample()->GetScriptData()->GetTable(0);
        ASSERT_TRUE(RunUntil(clock, [&] {
            watch();
            return recording.GetTotalRows() >= 3 || run->IsFinished();
        }, 20000));
        ASSERT_FALSE(run->IsFinished());
        auto* body = dynamic_cast<CScrRptDataView*>(run->GetView()->GetUpperBody());
        ASSERT_NE(body, nullptr);
        auto* stat = dynamic_cast<CScrStatItemView*>(body->GetItemView());
        ASSERT_NE(stat, nullptr);
        EXPECT_GT(stat->GetRefreshCount(), 1);
        CReportTypeWin* pane = stat->GetReportWindow();
        ASSERT_NE(pane, nullptr);
        ASSERT_EQ(pane->GetViewCount(), 1);
        auto* table = dynamic_cast<CReportTableWin*>(pane->GetView(0));
        ASSERT_NE(table, nullptr);
        // The table takes the pane's width: no horizontal bar.
        EXPECT_FALSE(pane->GetScrollBars().IsShown(true));
        EXPECT_LE(table->GetRect().right, pane->GetContentClientRect().right + 1);
        const std::vector<CStr> labels = stat->GetTable().GetLabelColumn()->GetTexts();
        ASSERT_GE(labels.size(), 2u) << "the channel and its statistics";
        std::vector<CReportTableWin::SDrawnText> drawn;
        table->SetDrawTrace(&drawn);
        EXPECT_TRUE(plat::SaveScreenshot(*frame, plat::TempFolder() + "user_tests_rows_while_running.png"));
        table->SetDrawTrace(nullptr);
        for (const CStr& label : labels) {
            if (label.Text() == u" ")
                continue;
            EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [&](const auto& d) { return d.text == label.Text(); }))
                << label.ToUtf8();
        }
    }
    ASSERT_TRUE(RunUntil(clock, [&] {
        watch();
        return run->IsFinished();
    }, 200000));
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end())) << ::testing::PrintToString(percents);
    EXPECT_GE(percents.size(), 3u) << ::testing::PrintToString(percents);
    EXPECT_TRUE(wizard.IsButtonUsable(1));
    // The script has stopped (its window on the finished page): File > Exit
    // asks nothing.
    ASSERT_EQ(wizard.GetCurrentStateId(), 2);
    EXPECT_EQ(exitAsks(mayEnd), "") << "finished page";
    EXPECT_TRUE(mayEnd);

    // The result sample as written.
    CScrSample back(0, &CFileSubsystem::Get()->GetFileManager(), result, 3, 0);
    ASSERT_TRUE(back.IsOpen());
    EXPECT_EQ(back.GetStatus(), CSampleBase::StatusComplete);
    const CStr path = result.GetFullPath();
    auto logged = [&back](const CStr& text) {
        for (const CSampleLogItem& item : back.GetSampleLog()->GetEntries())
            if (item.m_text == text)
                return true;
        return false;
    };
    EXPECT_TRUE(logged(CStr(wformat(CStr(2528)) % path)));
    EXPECT_TRUE(logged(CStr(wformat(CStr(2529)) % path)));
    CScrCollTableData& rows = back.GetScriptData()->GetTable(0);
    // At least a row for each repetition (the demo unit's manifold records too).
    ASSERT_GE(rows.GetTotalRows(), uint32_t(NScrTemplateScript::Rows));
    CRunningStats stats;
    for (uint32_t r = 0; r < rows.GetTotalRows(); ++r) {
        float v = 0;
        std::memcpy(&v, rows.GetRow(r) + 4, 4);
        stats.AddValue(v);
    }

    // The report went to the screen and holds the mean of the rows.
    ASSERT_FALSE(frame->ReportFrames().empty());
    std::shared_ptr<CReportModel> model = frame->ReportFrames().back()->GetModel();
    ASSERT_NE(model, nullptr);
    CReportTypeData* report = nullptr;
    for (int i = 0; i < model->GetReportCount(); ++i)
        if (model->GetReport(i)->GetTitle().Text() == u"Pressure statistics - 1")
            report = model->GetReport(i);
    ASSERT_NE(report, nullptr);
    std::u16string cells;
    for (int i = 0; i < report->GetItemCount(); ++i)
        if (auto* table = dynamic_cast<CReportTableData*>(report->GetItem(i)))
            if (STableColumnInfo* info = table->GetColumnInfo(1); info && info->column)
                for (const CStr& text : info->column->GetTexts())
                    cells += text.Text() + u"|";
    const CStr mean(wformat(CStr(u"%.2f")) % stats.Mean());
    EXPECT_NE(cells.find(mean.Text()), std::u16string::npos) << CStr(cells).ToUtf8() << " mean " << mean.ToUtf8();

    // Closing the window's wizard frees the unit.
    wizard.OnButton(3);
    plat::Application::ProcessPending();
    EXPECT_FALSE(system->GetConfiguration()->IsBusy());
    EXPECT_EQ(exitAsks(mayEnd), "") << "window closed";
    EXPECT_TRUE(mayEnd);
    EXPECT_TRUE(frame->OnClose());
    plat::Application::ProcessPending();
}

// File > Exit while a user test runs and a changed sample's window is open:
// the first and only question is about the test, and it names the test; No
// keeps the program with every window as it was, the sample's changes
// unasked and kept. Yes then closes the windows, asking about the sample.
// The User tests page with the installed template chosen: the template's
// file prefix and number are shown as the result file's name is, in the
// text colour, not greyed as a field that cannot be used.
TEST_F(ServiceTestProgram, TheTemplatesPrefixAndNumberReadAsTheOtherTexts)
{
    FakeClock clock;
    unitSystem = StartWithDemoUnit(clock);
    ASSERT_NE(unitSystem, nullptr);
    userTests = Controller(*unitSystem, 2);
    ASSERT_NE(userTests, nullptr);
    CServiceTestSelectSamplesState* select = PickTemplate(*frame, *userTests);
    ASSERT_NE(select, nullptr);
    CServiceTestSelectSamplesStateView* page = select->GetView();
    plat::Application::ProcessPending();
    const std::string path = tmp.Path("user_tests_page.png");
    ASSERT_TRUE(plat::SaveScreenshot(*page, path));
    plat::Image picture;
    ASSERT_TRUE(picture.LoadFromFile(path));
    // The darkest pixel of a control's text: black text is darker than 90.
    auto darkest = [&](uint32_t id) {
        plat::Window* control = page->GetDlgItem(int(id));
        if (!control)
            return 255;
        EXPECT_FALSE(CStr(control->GetText()).IsEmpty()) << id;
        const plat::Rect r = control->GetRect();
        int least = 255;
        for (int y = std::max(0, r.top); y < std::min(picture.Height(), r.bottom); ++y)
            for (int x = std::max(0, r.left); x < std::min(picture.Width(), r.right); ++x) {
                const plat::Color c = picture.Pixel(x, y);
                least = std::min(least, (int(c & 0xFF) * 3 + int((c >> 8) & 0xFF) * 6 + int((c >> 16) & 0xFF)) / 10);
            }
        return least;
    };
    EXPECT_LT(darkest(CServiceTestSelectSamplesStateView::ResultName), 90);
    EXPECT_LT(darkest(CServiceTestSelectSamplesStateView::Prefix), 90);
    EXPECT_LT(darkest(CServiceTestSelectSamplesStateView::Number), 90);
    EXPECT_EQ(CStr(page->GetDlgItem(int(CServiceTestSelectSamplesStateView::Number))->GetText()).ToUtf8(),
              std::to_string(int(select->GetTemplateSample()->GetScriptInformation()->m_number)));
}

TEST_F(ServiceTestProgram, ExitDuringAUserTestAsksAboutTheTestBeforeItClosesAnyWindow)
{
    FakeClock clock;
    CServiceTestAnalysisState* run = StartUserTest(clock);
    ASSERT_NE(run, nullptr);
    CInstrumentSystemBase* system = unitSystem;
    ASSERT_TRUE(RunUntil(clock, [run] { return run->GetSample()->GetScriptData()->GetTable(0).GetTotalRows() >= 1; },
                         20000));
    ASSERT_FALSE(run->IsFinished());

    // File > New sample, changed.
    frame->OnCommand(1293, 0, nullptr);
    plat::Application::ProcessPending();
    ASSERT_EQ(frame->DocumentWindows().size(), 1u);
    CContainer* sample = frame->DocumentWindows().front();
    sample->SetModified(true);
    const std::vector<CContainer*> open = frame->DocumentWindows();

    // File > Exit, every question answered No.
    std::vector<std::u16string> asked;
    plat::SetMessageBoxHook([&asked](const plat::MessageBoxRequest& r) {
        asked.push_back(r.text);
        return plat::MsgAnswer::No;
    });
    frame->OnCommand(plat::MainFrame::CmdAppExit, 0, nullptr);
    plat::Application::ProcessPending();
    ASSERT_EQ(asked.size(), 1u) << CStr(asked.front()).ToUtf8();
    EXPECT_EQ(CStr(asked[0]).ToUtf8(), CStr(TextUserTestBusyClose).ToUtf8());
    EXPECT_NE(CStr(asked[0]).ToUtf8().find("user test"), std::string::npos);
    EXPECT_EQ(frame->DocumentWindows(), open);
    EXPECT_TRUE(sample->IsModified());
    EXPECT_TRUE(frame->IsVisible());
    EXPECT_FALSE(run->IsFinished());
    EXPECT_TRUE(system->GetConfiguration()->IsBusy());

    // Yes to the test, No to saving the sample: the program closes.
    asked.clear();
    plat::SetMessageBoxHook([&asked](const plat::MessageBoxRequest& r) {
        asked.push_back(r.text);
        return asked.size() == 1 ? plat::MsgAnswer::Yes : plat::MsgAnswer::No;
    });
    EXPECT_TRUE(frame->OnClose());
    plat::Application::ProcessPending();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(CStr(asked[0]).ToUtf8(), CStr(TextUserTestBusyClose).ToUtf8());
    EXPECT_TRUE(frame->DocumentWindows().empty());
}

// Stop during a user test: while its question is open the test stands as it
// was when the question opened (no more rows, no end, however long the
// question stays); Cancel lets it go on and take what was measured
// meanwhile, OK stops it with the rows it held, and its result is written
// "Stopped", not complete.
TEST_F(ServiceTestProgram, StopsQuestionHoldsTheUserTestUntilItIsAnswered)
{
    FakeClock clock;
    CFileSpec result;
    CServiceTestAnalysisState* run = StartUserTest(clock, &result);
    ASSERT_NE(run, nullptr);
    CServiceTestController* user = userTests;
    CServiceTestWizard& wizard = *user->GetServiceWizard();
    CWizardHeader* header = run->GetHeader();
    ASSERT_NE(header, nullptr);
    auto rows = [run] { return run->GetSample()->GetScriptData()->GetTable(0).GetTotalRows(); };
    auto stopAsked = [&](bool ok, int tenths) {
        wizard.OnButton(2); // Stop
        plat::Application::ProcessPending();
        CMMFormDialog* question = header->GetPromptDialog();
        EXPECT_NE(question, nullptr);
        const uint32_t held = rows();
        for (int i = 0; i < tenths; ++i) {
            clock.Advance(100);
            plat::Application::ProcessPending();
        }
        EXPECT_FALSE(run->IsFinished());
        EXPECT_EQ(rows(), held);
        EXPECT_EQ(header->GetPromptDialog(), question);
        if (question)
            ok ? question->OnOK() : question->OnCancel();
        plat::Application::ProcessPending();
        return held;
    };
    ASSERT_TRUE(RunUntil(clock, [&] { return rows() >= 2; }, 20000));
    const uint32_t first = stopAsked(false, 300);
    ASSERT_TRUE(RunUntil(clock, [&] { return rows() >= first + 2 || run->IsFinished(); }, 20000));
    ASSERT_FALSE(run->IsFinished());
    // Long enough for the unit to get through the whole test meanwhile.
    auto* window = dynamic_cast<CScrWindowFrame*>(user->GetFrame());
    ASSERT_NE(window, nullptr);
    const CStr where = window->GetStatus().StepText();
    ASSERT_FALSE(where.IsEmpty());
    const uint32_t second = stopAsked(true, 3000);
    ASSERT_LT(second, uint32_t(NScrTemplateScript::Rows));
    ASSERT_TRUE(RunUntil(clock, [run] { return run->IsFinished(); }, 20000));
    EXPECT_EQ(rows(), second);
    CScrSample back(0, &CFileSubsystem::Get()->GetFileManager(), result, 3, 0);
    ASSERT_TRUE(back.IsOpen());
    EXPECT_EQ(back.GetStatus(), CSampleBase::StatusStopped);
    EXPECT_EQ(back.GetScriptData()->GetTable(0).GetTotalRows(), second);

    // The report on screen says that the test stopped, and where (the step,
    // with its pass in a repeated block, as the window's status showed it).
    ASSERT_FALSE(frame->ReportFrames().empty());
    std::shared_ptr<CReportModel> model = frame->ReportFrames().back()->GetModel();
    ASSERT_NE(model, nullptr);
    ASSERT_GT(model->GetReportCount(), 0);
    EXPECT_TRUE(plat::SaveScreenshot(*frame, plat::TempFolder() + "user_test_stopped_report.png"));
    for (int i = 0; i < model->GetReportCount(); ++i) {
        CReportTypeData* report = model->GetReport(i);
        std::u16string header;
        for (int k = 0; k < report->GetItemCount(); ++k)
            if (auto* item = dynamic_cast<CReportHeaderData*>(report->GetItem(k)); item && item->GetInfoTable())
                for (int c = 0; c < item->GetInfoTable()->GetColumnCount(); ++c)
                    if (STableColumnInfo* info = item->GetInfoTable()->GetColumnInfo(c); info && info->column)
                        for (const CStr& text : info->column->GetTexts())
                            header += text.Text() + u"|";
        const std::string shown = CStr(header).ToUtf8();
        EXPECT_NE(shown.find("Stopped:|"), std::string::npos) << shown;
        EXPECT_NE(shown.find("|Stopped by the user at " + where.ToUtf8() + ".|"), std::string::npos) << shown;
    }
    wizard.OnButton(3);
    plat::Application::ProcessPending();
    EXPECT_TRUE(frame->OnClose());
    plat::Application::ProcessPending();
}

// Options > Units chooses kPa while the user test runs: the run page's
// pane shows the manifold pressure's statistics in kPa (the rows' numbers
// in mmHg converted), and so does the report at the end; the report's
// window then follows each later choice of the pressure unit.
TEST_F(ServiceTestProgram, TheUserTestShowsTheManifoldPressureInTheUnitChosenLiveAndInItsReport)
{
    EnglishNumbers english;
    UnitsKept kept;
    FakeClock clock;
    CFileSpec result;
    CServiceTestAnalysisState* run = StartUserTest(clock, &result);
    ASSERT_NE(run, nullptr);
    ASSERT_NO_FATAL_FAILURE(ChooseUnits(*frame, {NUnitButtons::KPa}));
    constexpr double kPaPerMmHg = 0.1333224;
    // The mean of the manifold pressure (mmHg) over the rows of a recording.
    auto meanOf = [](CScrCollTableData& recording) {
        CRunningStats stats;
        for (uint32_t r = 0; r < recording.GetTotalRows(); ++r) {
            float v = 0;
            std::memcpy(&v, recording.GetRow(r) + 4, 4);
            stats.AddValue(v);
        }
        return stats.Mean();
    };
    CScrCollTableData& recording = run->GetSample()->GetScriptData()->GetTable(0);
    auto mean = [&] { return meanOf(recording); };
    // The statistic's text beside its label in a label/value column pair.
    auto valueOf = [](const std::vector<CStr>& labels, const std::vector<CStr>& values, const char* label) {
        for (size_t i = 0; i < labels.size() && i < values.size(); ++i)
            if (labels[i].ToUtf8() == label)
                return values[i].ToUtf8();
        return std::string();
    };
    ASSERT_TRUE(RunUntil(clock, [&] { return recording.GetTotalRows() >= 3 || run->IsFinished(); }, 20000));
    ASSERT_FALSE(run->IsFinished());
    {
        auto* body = dynamic_cast<CScrRptDataView*>(run->GetView()->GetUpperBody());
        ASSERT_NE(body, nullptr);
        auto* stat = dynamic_cast<CScrStatItemView*>(body->GetItemView());
        ASSERT_NE(stat, nullptr);
        const std::string live = valueOf(stat->GetTable().GetLabelColumn()->GetTexts(),
                                         stat->GetTable().GetValueColumn()->GetTexts(), "Mean:");
        const std::string expected = CStr(wformat(u"%.3f kPa") % (mean() * kPaPerMmHg)).ToUtf8();
        EXPECT_NE(live.find(expected), std::string::npos) << live << " for " << expected;
        EXPECT_TRUE(plat::SaveScreenshot(*frame, plat::TempFolder() + "user_test_live_kpa.png"));
    }
    ASSERT_TRUE(RunUntil(clock, [run] { return run->IsFinished(); }, 200000));

    // The report on screen: every statistic of the manifold pressure in kPa.
    ASSERT_FALSE(frame->ReportFrames().empty());
    CReportFrame* window = frame->ReportFrames().back();
    auto reportMean = [window, &valueOf] {
        CReportTypeData* report = window->GetModel()->FindReport(CStr(u"Pressure statistics - 1"));
        for (int i = 0; report && i < report->GetItemCount(); ++i)
            if (auto* table = dynamic_cast<CReportTableData*>(report->GetItem(i)))
                if (STableColumnInfo* labels = table->GetColumnInfo(0); labels && labels->column)
                    if (STableColumnInfo* values = table->GetColumnInfo(1); values && values->column) {
                        const std::string v = valueOf(labels->column->GetTexts(), values->column->GetTexts(), "Mean:");
                        if (!v.empty())
                            return v;
                    }
        return std::string();
    };
    // The report is made of the result file as written.
    CScrSample back(0, &CFileSubsystem::Get()->GetFileManager(), result, 3, 0);
    ASSERT_TRUE(back.IsOpen());
    const double rowsMean = meanOf(back.GetScriptData()->GetTable(0));
    const std::string inKPa = CStr(wformat(u"%.3f kPa") % (rowsMean * kPaPerMmHg)).ToUtf8();
    const std::string inMmHg = CStr(wformat(u"%.2f mmHg") % rowsMean).ToUtf8();
    EXPECT_NE(reportMean().find(inKPa), std::string::npos) << reportMean() << " for " << inKPa;
    const std::u16string text = window->GetView()->GetReportText();
    EXPECT_EQ(CStr(text).ToUtf8().find(" mmHg"), std::string::npos) << CStr(text).ToUtf8();
    // The same window follows Options > Units: mmHg, then kPa again.
    ASSERT_NO_FATAL_FAILURE(ChooseUnits(*frame, {NUnitButtons::MmHg}));
    ASSERT_EQ(frame->ReportFrames().back(), window);
    EXPECT_NE(reportMean().find(inMmHg), std::string::npos) << reportMean() << " for " << inMmHg;
    ASSERT_NO_FATAL_FAILURE(ChooseUnits(*frame, {NUnitButtons::KPa}));
    EXPECT_NE(reportMean().find(inKPa), std::string::npos) << reportMean() << " for " << inKPa;
    EXPECT_TRUE(plat::SaveScreenshot(*window, plat::TempFolder() + "user_test_report_kpa.png"));
    userTests->GetServiceWizard()->OnButton(3);
    plat::Application::ProcessPending();
    EXPECT_TRUE(frame->OnClose());
    plat::Application::ProcessPending();
}

// Under a window manager: Stop's question during a user test opens centred
// over the program's window, as its other questions do (not in the screen's
// top-left corner), the main window standing away from the screen's middle.
TEST_F(ServiceTestProgram, StopsQuestionOpensCentredOverTheProgramsWindow)
{
    if (testing_support::RanUnderWindowManager())
        return;
    using testing_support::SettleUntil;
    FakeClock clock;
    CServiceTestAnalysisState* run = StartUserTest(clock);
    ASSERT_NE(run, nullptr);
    CWizardHeader* header = run->GetHeader();
    ASSERT_NE(header, nullptr);
    frame->Move(plat::Rect::FromSize(300, 200, 900, 700));
    ASSERT_TRUE(SettleUntil([&] { return frame->GetScreenRect().left >= 250 && plat::WindowSystemKeyboardIsWith(*frame); }, testing_support::kEventLimitMs));
    const plat::Rect main = frame->GetScreenRect();

    userTests->GetServiceWizard()->OnButton(2); // Stop
    CMMFormDialog* question = nullptr;
    ASSERT_TRUE(SettleUntil(
        [&] {
            question = header->GetPromptDialog();
            return question && plat::IsShownOnScreen(*question);
        },
        testing_support::kEventLimitMs));
    plat::Rect shown;
    auto centred = [&] {
        shown = question->GetScreenRect();
        return shown.Width() > 0 && std::abs((shown.left + shown.right) / 2 - (main.left + main.right) / 2) <= 20 &&
               std::abs((shown.top + shown.bottom) / 2 - (main.top + main.bottom) / 2) <= 40;
    };
    EXPECT_TRUE(SettleUntil(centred, testing_support::kEventLimitMs)) << "at " << shown.left << "," << shown.top << " (" << shown.Width() << " x "
                                            << shown.Height() << "); the main window at " << main.left << "," << main.top
                                            << " (" << main.Width() << " x " << main.Height() << ")";
    question->OnCancel();
    plat::Application::ProcessPending();
    EXPECT_FALSE(run->IsFinished());
}

// The service test's Choose offers the family's script samples and takes the
// installed template's path as typed, with its own extension.
TEST_F(ServiceTestProgram, ServiceTestsChooseTakesTheTemplateTypedWithItsOwnExtension)
{
    FakeClock clock;
    CInstrumentSystemBase* system = StartWithDemoUnit(clock);
    ASSERT_NE(system, nullptr);
    CServiceTestController* service = Controller(*system, 0);
    ASSERT_NE(service, nullptr);
    // Service mode, by a service password of this test's own.
    std::ofstream(tmp.Path("service.ini")) << "[Service]\nPasswordHash=" << plat::HashPassword("Tq7-svc") << "\n";
    CTestPasswordDlg::SetAnswererForTesting([](int) -> std::optional<CStr> { return CStr(u"Tq7-svc"); });
    CDefaults::Get()->ToggleServiceMode();
    CTestPasswordDlg::SetAnswererForTesting(nullptr);
    ASSERT_EQ(CDefaults::Get()->IsServiceMode(), 1);
    frame->OnCommand(service->GetCommandId(), 0, nullptr);
    plat::Application::ProcessPending();
    ASSERT_NE(service->GetServiceWizard(), nullptr);
    CServiceTestWizard& wizard = *service->GetServiceWizard();
    auto* select = dynamic_cast<CServiceTestSelectSamplesState*>(wizard.GetCurrentState());
    ASSERT_NE(select, nullptr) << wizard.GetCurrentStateId() << " " << CStr(boxes.empty() ? std::u16string() : boxes.front()).ToUtf8();
    ASSERT_NE(select->GetView(), nullptr);
    auto* choose = dynamic_cast<plat::Button*>(
        select->GetView()->GetDlgItem(int(CServiceTestSelectSamplesStateView::ChooseButton)));
    ASSERT_NE(choose, nullptr);

    const std::string path = tmp.Path("service/template/CHECK.SVT");
    std::vector<std::u16string> masks;
    plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
        for (const auto& type : d.GetTypes())
            masks.push_back(type.mask);
        d.TypeFileName(CStr::FromUtf8(path).Text());
        d.PressOk();
    });
    boxes.clear();
    choose->Click();
    plat::Application::ProcessPending();
    plat::FileDialog::SetShowHook(nullptr);
    EXPECT_TRUE(std::any_of(masks.begin(), masks.end(),
                            [](const std::u16string& m) { return m.find(u"*.SVT") != std::u16string::npos; }));
    EXPECT_TRUE(boxes.empty()) << CStr(boxes.front()).ToUtf8();
    const std::shared_ptr<CScrSample> script = wizard.GetSamples()->GetScript();
    ASSERT_NE(script, nullptr);
    EXPECT_TRUE(script->GetFileSpec().IsSamePath(CFileSpec(CStr::FromUtf8(path))));
    EXPECT_FALSE(std::filesystem::exists(path + ".SMP"));
}

} // namespace service_test_startup_test
