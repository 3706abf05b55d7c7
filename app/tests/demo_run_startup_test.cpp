// A user's whole chemisorption analysis in the running program, on the
// default profile's demo unit, through the program's own commands and
// controls: File > New sample, the conditions typed into the editor's pages,
// the first Save through Save As, Unit > Sample analysis with its wizard
// buttons, the run watched on the live graph to its end, and the report
// window that opens then, printed into a PDF file and saved as a workbook.
// Only the unit's 500 ms poll runs on the test clock.

#include "foundation/tests/EnglishNumbers.h"
#include "app/tests/PdfWords.h"
#include "app/tests/ShellTestFixture.h"
#include "app/tests/SampleWindow.h"
#include "app/tests/TargetGridTyping.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <set>

#include "app/C7310ChemiApp.h"
#include "app/CMainFrameBase.h"
#include "chemisorption/analysis/AnalysisWizardPages.h"
#include "chemisorption/conditions/CAnalysisConditions.h"
#include "chemisorption/editors/CAnalysisConditionsEditor.h"
#include "chemisorption/analysis/CAnalysisState.h"
#include "chemisorption/analysis/CAnlysisWizzardChemi.h"
#include "chemisorption/reports/CChemStatAnalysisReport.h"
#include "chemisorption/analysis/CChemStatAnalysisStateView.h"
#include "chemisorption/reports/CChemStatReportOptions.h"
#include "chemisorption/editors/CChemStatROEditor.h"
#include "chemisorption/documents/CChemStatSample.h"
#include "chemisorption/analysis/CChemStatSelectSamplesSubEditor.h"
#include "chemisorption/reports/CChemiIsothermReport.h"
#include "chemisorption/editors/CPreparationEditor.h"
#include "chemisorption/conditions/CPreparationOptions.h"
#include "chemisorption/conditions/CTaskBase.h"
#include "chemisorption/editors/CTaskBaseEditor.h"
#include "chemisorption/documents/CollectedData.h"
#include "files/CFileSubsystem.h"
#include "forms/CContainer.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMGridField.h"
#include "forms/CMMListBoxBase.h"
#include "instrument/wizard/CWizzardView.h"
#include "instrument/wizard/CWizardHeader.h"
#include "forms/DialogFont.h"
#include "forms/CMMStaticField.h"
#include "foundation/Format.h"
#include "adsorptives/CGasAdsAdsorptiveData.h"
#include "adsorptives/CPTable.h"
#include "instrument/CInstConfigBase.h"
#include "instrument/CInstInit7310.h"
#include "instrument/CInstrumentSystemBase.h"
#include "instrument/tests/UnitTestSupport.h"
#include "platform/app/Application.h"
#include "platform/draw/DC.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/window/Frame.h"
#include "platform/print/Printing.h"
#include "platform/sheet/Biff8Workbook.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"
#include "platform/window/Input.h"
#include "platform/window/Navigation.h"
#include "reports/CDataSetColumn.h"
#include "reports/CRSGraphCurveData.h"
#include "reports/CRSPrintDlg.h"
#include "reports/CRSysView.h"
#include "reports/CReportFrame.h"
#include "reports/CReportGraphData.h"
#include "reports/CReportModel.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTypeData.h"
#include "reports/CTBRptSel.h"
#include "reports/CReportTypeBase.h"
#include "samples/CAnalysisSamplesData.h"
#include "samples/CReportListBase.h"
#include "adsorptives/AdsorptiveFolder.h"
#include "samples/CSampleLog.h"

namespace demo_run_startup_test {

namespace fs = std::filesystem;

struct DemoRun : ShellTestFixture {
    std::unique_ptr<C7310ChemiApp> app;
    CMainFrameBase* frame = nullptr;

    void TearDown() override
    {
        plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return plat::MsgAnswer::No; });
        plat::FileDialog::SetShowHook([](plat::FileDialog& d) { d.Cancel(); });
        plat::Dialog::SetModalHook(nullptr);
        if (app) {
            if (frame)
                frame->CloseAllWindows(0);
            plat::Application::ProcessPending();
            app->ExitInstance();
        }
        plat::SetPrintToFile("");
        plat::FileDialog::SetShowHook(nullptr);
        plat::Dialog::SetModalHook(nullptr);
        plat::SetMessageBoxHook(nullptr);
        app.reset();
        ShellTestFixture::TearDown();
    }

    // The next file dialog takes this path and OK.
    static void AnswerFileDialogWith(const std::string& path)
    {
        plat::FileDialog::SetShowHook([path](plat::FileDialog& d) {
            d.TypeFileName(CStr::FromUtf8(path).Text());
            d.PressOk();
        });
    }
};

template <class Item>
std::vector<Item*> ItemsOf(CReportTypeData* report)
{
    std::vector<Item*> items;
    for (int i = 0; report && i < report->GetItemCount(); ++i)
        if (auto* item = dynamic_cast<Item*>(report->GetItem(i)))
            items.push_back(item);
    return items;
}

CReportTypeData* FindReport(CReportModel& model, const std::u16string& title)
{
    for (int i = 0; i < model.GetReportCount(); ++i)
        if (model.GetReport(i)->GetTitle().Text() == title)
            return model.GetReport(i);
    return nullptr;
}

int PdfPageCount(const std::string& pdf)
{
    FILE* pipe = popen(("pdfinfo '" + pdf + "' 2>/dev/null").c_str(), "r");
    if (!pipe)
        return -1;
    std::string out;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe))
        out += buffer;
    pclose(pipe);
    const size_t at = out.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(out.c_str() + at + 6);
}

// Pairs of words of one page whose boxes overlap (more than a hair: poppler's
// boxes of neighbouring words on one line may touch).
std::vector<std::string> OverlappingWords(const std::vector<PdfWord>& words)
{
    std::vector<std::string> found;
    for (size_t i = 0; i < words.size(); ++i)
        for (size_t j = i + 1; j < words.size(); ++j) {
            const PdfWord &a = words[i], &b = words[j];
            const double w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
            const double h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
            if (w > 0.5 && h > 1.0)
                found.push_back("\"" + a.text + "\" over \"" + b.text + "\"");
        }
    return found;
}

TEST_F(DemoRun, ANewSampleRunsOnTheDemoUnitAndItsReportsAreShownPrintedAndExported)
{
    // The numbers shown are read as an English user writes them.
    EnglishNumbers english;
    const auto started = std::chrono::steady_clock::now();
    // A fresh installation with the demo unit's firmware.
    fs::create_directories(tmp.Path("Hardware"));
    fs::copy_file(fs::path(TEST_DATA_DIR) / ".." / ".." / ".." / "demodata" / "Hardware" / "7310.BIN",
                  tmp.Path("Hardware/7310.BIN"));
    // ... and the adsorptive library the build installs beside the program.
    fs::create_directories(tmp.Path("param"));
    const fs::path library = fs::path(PALISOR_PROGRAM_DIR) / "param";
    ASSERT_TRUE(fs::is_directory(library)) << library;
    for (const auto& entry : fs::directory_iterator(library))
        if (entry.path().extension() == ".ADP")
            fs::copy_file(entry.path(), tmp.Path("param/" + entry.path().filename().string()));
    plat::SetMessageBoxHook([this](const plat::MessageBoxRequest& r) {
        boxes.push_back(r.text);
        return plat::MsgAnswer::Yes;
    });
    FakeClock clock;
    CProgramSettings::Get().SetProgramFile(CFileSpec(CStr::FromUtf8(ProgramFile())));
    app = std::make_unique<C7310ChemiApp>();
    ASSERT_TRUE(app->InitInstance());
    frame = app->GetMainFrame();
    ASSERT_NE(frame, nullptr);
    plat::Application::ProcessPending();
    auto lastBox = [this] {
        std::string all;
        for (const auto& b : boxes)
            all += CStr(b).ToUtf8() + "\n";
        return all;
    };

    // --- File > New sample: the new sample opens in its basic form.
    CContainer* window = NewSampleWindow(*frame); // File > New sample
    ASSERT_NE(window, nullptr) << lastBox();
    auto* sample = dynamic_cast<CChemStatSample*>(window->GetSubset());
    ASSERT_NE(sample, nullptr);

    // The view-mode combo of the window's bar chooses the full editor.
    CMMComboBoxTypedField<int>* mode = window->GetViewModeCombo();
    ASSERT_NE(mode, nullptr);
    int fullItem = -1;
    for (int i = 0; i < mode->GetCount(); ++i)
        if (mode->GetItemData(i) == 1)
            fullItem = i;
    ASSERT_GE(fullItem, 0);
    mode->plat::ComboBox::SetCurSel(fullItem);
    mode->OnReflect(plat::Notify::SelChange);
    plat::Application::ProcessPending();
    CAnalysisConditionsEditor* conditions = nullptr;
    CChemStatROEditor* reportOptions = nullptr;
    for (Editor* page : window->Pages()) {
        if (auto* c = dynamic_cast<CAnalysisConditionsEditor*>(page))
            conditions = c;
        if (auto* r = dynamic_cast<CChemStatROEditor*>(page))
            reportOptions = r;
    }
    ASSERT_NE(conditions, nullptr);
    ASSERT_NE(reportOptions, nullptr);

    // --- The analysis gas: hydrogen from the gas picker.
    window->ShowPage(window->IndexOfView(conditions), false);
    plat::Application::ProcessPending();
    CChemiAdsorptiveCombo* gas = conditions->GetGasPicker();
    ASSERT_NE(gas, nullptr);
    int hydrogen = -1;
    for (int i = 0; i < gas->GetCount(); ++i)
        if (gas->GetItemText(i).ToUtf8() == "Hydrogen")
            hydrogen = i;
    std::string items;
    for (int i = 0; i < gas->GetCount(); ++i)
        items += gas->GetItemText(i).ToUtf8() + "|";
    ASSERT_GE(hydrogen, 0) << "the gas picker lists no hydrogen: " << items << " in "
                           << GetAdsorptiveDirectoryInfo().folder.GetFullPath().ToUtf8();
    gas->plat::ComboBox::SetCurSel(hydrogen);
    gas->OnReflect(plat::Notify::SelChange);
    plat::Application::ProcessPending();
    EXPECT_EQ(sample->GetConditions()->GetAnalysisGas().GetAdsorptiveName().ToUtf8(), "H2");

    // --- The targets: one range from 50 to 400 mmHg in steps of 50 typed
    // into the grid's first row.
    CPTable* table = conditions->GetGrid();
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->GetGrid(), nullptr);
    TypeTargetRange(*table, u"50", u"50", u"400");
    const CChemStatPressureTable& targets = sample->GetConditions()->GetTargets();
    ASSERT_GE(targets.GetCount(), 1) << lastBox();

    // --- The pretreatment: the preparation page's Insert puts an evacuation
    // into the task list, through the task selector and the task's dialog.
    auto* preparationButton =
        dynamic_cast<plat::Button*>(conditions->GetDlgItem(int(CAnalysisConditionsEditor::PreparationButton)));
    ASSERT_NE(preparationButton, nullptr);
    preparationButton->Click();
    plat::Application::ProcessPending();
    const int child = window->FindChild(CPreparationEditor::TemplateId);
    ASSERT_GE(child, 0);
    auto* preparation = dynamic_cast<CPreparationEditor*>(window->GetChildContainer(child)->GetCurrentView());
    ASSERT_NE(preparation, nullptr);
    CTaskList& tasks = sample->GetConditions()->GetPreparation().GetTaskList();
    const uint16_t tasksBefore = tasks.GetCount();
    std::vector<plat::Rect> modalPlaces;
    plat::Dialog::SetModalHook([&modalPlaces](plat::Dialog& d) {
        modalPlaces.push_back(d.GetScreenRect());
        if (auto* selector = dynamic_cast<CTaskSelector*>(&d)) {
            selector->GetList()->SetCurSel(0, true); // the evacuation
            selector->OnOK();
        } else if (auto* task = dynamic_cast<CTaskBaseEditor*>(&d)) {
            task->OnOK();
        }
    });
    preparation->GetList()->SetCurSel(tasksBefore, true);
    auto* insert = dynamic_cast<plat::Button*>(preparation->GetDlgItem(int(CPreparationEditor::InsertButton)));
    ASSERT_NE(insert, nullptr);
    insert->Click();
    plat::Application::ProcessPending();
    plat::Dialog::SetModalHook(nullptr);
    ASSERT_EQ(tasks.GetCount(), tasksBefore + 1) << lastBox();
    EXPECT_EQ(tasks.GetAt(tasksBefore)->GetTaskKind(), TaskEvacuation);
    // The task dialogs opened centred on the main window, below its menu bar.
    ASSERT_FALSE(modalPlaces.empty());
    for (const plat::Rect& r : modalPlaces) {
        const plat::Rect owner = frame->GetScreenRect();
        EXPECT_LE(std::abs((r.left + r.right) / 2 - (owner.left + owner.right) / 2), 20) << r.left << "," << r.top;
        EXPECT_LE(std::abs((r.top + r.bottom) / 2 - (owner.top + owner.bottom) / 2), 30) << r.left << "," << r.top;
    }
    // Each task row shows its number under "No." and its columns under
    // their headings.
    {
        const fs::path shots = fs::temp_directory_path() / "screenshots";
        fs::create_directories(shots);
        ASSERT_TRUE(plat::SaveScreenshot(*frame, (shots / "demo_run_preparation.png").string()));
        CMMListBoxBase* rows = preparation->GetList();
        ASSERT_GE(rows->GetCount(), int(tasks.GetCount()));
        for (uint16_t i = 0; i < tasks.GetCount(); ++i)
            EXPECT_EQ(rows->GetItemText(i).Text(), CStr(wformat(u"%d\t") % (i + 1)).Text() +
                                                       tasks.GetAt(i)->GetListRowText().Text());
        auto* box = dynamic_cast<plat::ListBox*>(rows->GetWnd());
        ASSERT_NE(box, nullptr);
        const std::vector<int> stops = box->GetTabStopPixels();
        ASSERT_EQ(stops.size(), 5u);
        const int listLeft = box->GetRect().left;
        plat::Window* number = preparation->GetDlgItem(14340);
        ASSERT_NE(number, nullptr);
        EXPECT_LE(std::abs(number->GetRect().left - listLeft), 4);
        for (int k = 0; k < 5; ++k) {
            plat::Window* heading = preparation->GetDlgItem(14341 + k);
            ASSERT_NE(heading, nullptr);
            EXPECT_LE(std::abs(heading->GetRect().left - listLeft - stops[size_t(k)]), 6)
                << CStr(heading->GetText()).ToUtf8();
        }
    }

    // --- The reports: the isotherm and the extrapolation report ticked in
    // the report options' list.
    window->ShowPage(window->IndexOfView(reportOptions), false);
    plat::Application::ProcessPending();
    CMMCheckListBoxField* list = reportOptions->GetReportListField();
    ASSERT_NE(list, nullptr);
    const std::set<uint16_t> wanted{CChemiIsothermReport::KindCode, CChemStatSinfeltReportType::KindCode};
    const CReportListBase& kinds = sample->GetReportOptions()->GetReportList();
    for (int i = 0; i < list->GetCount(); ++i) {
        const CReportTypeBase* type = kinds.GetAt(uint16_t(list->GetItemData(i)));
        if (type && wanted.count(type->GetKindCode()) && !list->IsItemChecked(i)) {
            // A click on the item's mark: the item becomes current, its mark toggles.
            list->plat::ListBox::SetCurSel(i);
            list->ToggleCheck(i);
            plat::Application::ProcessPending();
        }
    }
    for (uint16_t kind : wanted)
        EXPECT_TRUE(sample->GetReportOptions()->IsReportSelected(kind)) << kind;

    // --- Save: the first save of the new sample goes through Save As.
    // Under a name wider than the printed header's sample column, with no
    // place to break.
    fs::create_directories(tmp.Path("data"));
    const std::string wideName = std::string(40, 'W') + ".SMP";
    const std::string samplePath = tmp.Path("data/" + wideName);
    AnswerFileDialogWith(samplePath);
    ASSERT_NE(window->GetSaveButton(), nullptr);
    window->GetSaveButton()->Click();
    plat::Application::ProcessPending();
    plat::FileDialog::SetShowHook(nullptr);
    ASSERT_TRUE(fs::exists(samplePath)) << lastBox();
    // The range 50 to 400 in steps of 50: eight targets.
    const size_t targetCount = 8;

    // --- Unit > Sample analysis once the demo unit is up.
    ASSERT_TRUE(RunUntil(clock, [] { return CInstInit7310::FindUnit(1) != nullptr; }, 50));
    CInstInit7310* unit = CInstInit7310::FindUnit(1);
    ASSERT_TRUE(RunUntil(clock, [unit] { return unit->IsHandedOver(); }));
    CInstrumentSystemBase* system = unit->GetSystem();
    ASSERT_NE(system, nullptr);
    CAnalysisControllerChemi* single = nullptr;
    ASSERT_TRUE(RunUntil(clock, [&] {
        for (size_t i = 0; i < system->GetControllerCount(); ++i)
            if (auto* a = dynamic_cast<CAnalysisControllerChemi*>(system->GetController(i)))
                if (a->GetWizard()->GetMode() == 0)
                    single = a;
        return single != nullptr;
    }, 100));
    const int c = system->GetConfiguration()->GetMenuCommandBase();
    EXPECT_EQ(c + 63, 4063);
    frame->OnCommand(c + 63, 0, nullptr);
    plat::Application::ProcessPending();
    CAnlysisWizzardChemi& wizard = *single->GetWizard();
    ASSERT_EQ(wizard.GetCurrentStateId(), CAnlysisWizzardChemi::StateSelect);
    const fs::path shots = fs::temp_directory_path() / "screenshots";
    fs::create_directories(shots);
    plat::SaveScreenshot(*frame, (shots / "demo_run_wizard.png").string());
    auto* select = dynamic_cast<CAnalysisSelectSamplesState*>(wizard.GetCurrentState());
    ASSERT_NE(select, nullptr);
    ASSERT_NE(select->GetView(), nullptr);
    auto clickWizardButton = [&wizard](int index) {
        CWizzardButtonView* bar = wizard.GetButtonView();
        ASSERT_NE(bar, nullptr);
        CMMButtonField* button = bar->GetUsableButton(index);
        ASSERT_NE(button, nullptr) << "wizard button " << index << " is not usable";
        button->Click();
        plat::Application::ProcessPending();
    };
    // Browse on the first port's row takes the saved sample.
    auto* browse = dynamic_cast<plat::Button*>(
        select->GetView()->GetDlgItem(int(CAnalysisSamplesSubEditor::BrowseButtonBase)));
    ASSERT_NE(browse, nullptr);
    int shown = 0;
    plat::FileDialog::SetShowHook([&shown, samplePath](plat::FileDialog& d) {
        ++shown;
        d.TypeFileName(CStr::FromUtf8(samplePath).Text());
        d.PressOk();
    });
    browse->Click();
    plat::Application::ProcessPending();
    plat::FileDialog::SetShowHook(nullptr);
    ASSERT_EQ(shown, 1);
    {
        std::shared_ptr<CSampleBase> onPort = wizard.GetSamples()->GetSampleAt(0).lock();
        ASSERT_NE(onPort, nullptr) << lastBox();
        EXPECT_TRUE(onPort->GetFileSpec().IsSamePath(CFileSpec(CStr::FromUtf8(samplePath))));
    }
    clickWizardButton(1);
    ASSERT_EQ(wizard.GetCurrentStateId(), CAnlysisWizzardChemi::StateElevator) << lastBox();
    // The elevator page: Next once the demo unit reports its elevator ready.
    ASSERT_TRUE(RunUntil(clock, [&wizard] { return wizard.IsButtonUsable(1); }, 100));
    clickWizardButton(1);
    ASSERT_EQ(wizard.GetCurrentStateId(), CAnlysisWizzardChemi::StateAnalysis) << lastBox();
    // As after the user's click: the program's window is the active one and
    // the analysis window has the focus.
    plat::ActivateTopLevel(frame);
    if (auto* wizardFrame = dynamic_cast<plat::MdiChild*>(single->GetFrame())) {
        wizardFrame->Activate();
        wizardFrame->SetFocus();
    }
    plat::Application::ProcessPending();

    // --- The run, watched on the analysis page's live graph.
    auto* running = dynamic_cast<CChemStatReviewState*>(wizard.GetCurrentState());
    ASSERT_NE(running, nullptr);
    std::vector<int> drawn;
    auto watch = [&] {
        CChemStatAnalysisStateView* live =
            wizard.GetCurrentStateId() == CAnlysisWizzardChemi::StateAnalysis ? running->GetView() : nullptr;
        if (!live || !live->GetGraph() || live->GetGraph()->Graph().GetCurves().empty())
            return;
        const CDataSetColumn* x = live->GetGraph()->Graph().GetCurves()[0]->GetBinding(0).column;
        const int n = x ? x->GetCount() : 0;
        if (drawn.empty() || drawn.back() != n)
            drawn.push_back(n);
    };
    int turns = 0;
    bool runningShot = false;
    ASSERT_TRUE(RunUntil(clock, [&] {
        ++turns;
        watch();
        if (!runningShot && drawn.size() >= 2) {
            runningShot = true;
            plat::SaveScreenshot(*frame, (shots / "demo_run_running.png").string());
            // The header's buttons hold their whole captions beside their
            // icons, and "Show:" is shown only with its page combo.
            CWizardHeader* header = wizard.GetHeader();
            EXPECT_NE(header, nullptr);
            if (header) {
                std::vector<CMMButtonField*> buttons{header->GetPromptButton(500), header->GetPromptButton(501),
                                                     header->GetPromptButton(502), header->GetGraphButton(),
                                                     header->GetPortButton(0)};
                plat::Image scratch(4, 4);
                plat::DC dc(scratch);
                dc.SetFont(GetDialogFont());
                int checked = 0;
                for (CMMButtonField* b : buttons) {
                    if (!b || !b->GetWnd() || !b->IsVisible())
                        continue;
                    const std::u16string caption = b->GetWnd()->GetText();
                    const int needed = dc.GetTextExtent(caption).cx + 16;
                    EXPECT_GE(b->GetWnd()->GetRect().Width(), needed) << CStr(caption).ToUtf8();
                    ++checked;
                }
                EXPECT_GE(checked, 4);
                EXPECT_NE(header->GetPageLabel(), nullptr);
                if (header->GetPageLabel()) {
                    EXPECT_EQ(header->GetPageLabel()->IsVisible(), header->GetPageCombo()->IsVisible());
                }
            }
        }
        return wizard.GetCurrentStateId() == CAnlysisWizzardChemi::StateReview;
    }, 20000)) << lastBox();
    // The graph grew point by point while the run went on.
    ASSERT_GE(drawn.size(), 3u);
    EXPECT_TRUE(std::is_sorted(drawn.begin(), drawn.end()));
    EXPECT_GE(size_t(drawn.back()), targetCount - 1);

    // --- The sample as written.
    const CFileSpec file(CStr::FromUtf8(samplePath));
    size_t reducedPoints = 0;
    {
        CChemStatSample back(&CFileSubsystem::Get()->GetFileManager(), file, 3);
        back.FinishConstruction(true);
        ASSERT_TRUE(back.IsOpen());
        EXPECT_EQ(back.GetStatus(), 1);
        EXPECT_EQ(back.GetData()->GetFirstCount(), targetCount);
        EXPECT_EQ(back.GetData()->GetRepeatCount(), targetCount);
        EXPECT_GE(back.GetData()->GetEventCount(), 1u);
        auto logged = [&back](const CStr& text) {
            for (const CSampleLogItem& item : back.GetSampleLog()->GetEntries())
                if (item.m_text == text)
                    return true;
            return false;
        };
        const CStr path = file.GetFullPath();
        EXPECT_TRUE(logged(CStr(wformat(CStr(32677)) % path)));
        EXPECT_TRUE(logged(CStr(wformat(CStr(32678)) % path % 1)));
        reducedPoints = back.GetData()->GetFirstCount();
    }

    // --- The report window that the end of the run opened.
    // Two windows: the sample's reports and its settings report, each
    // destination of the wizard being the screen.
    ASSERT_EQ(frame->ReportFrames().size(), 2u) << lastBox();
    // They open in front, inside the workspace and large enough to read,
    // their first tab drawn (the picture stays in the build folder).
    plat::Application::ProcessPending();
    {
        ASSERT_TRUE(plat::SaveScreenshot(*frame, (shots / "demo_run_reports.png").string()));
        const plat::Rect area = frame->MdiClientRect();
        std::vector<plat::MdiChild*> stack = frame->ChildrenInZOrder();
        ASSERT_FALSE(stack.empty());
        EXPECT_NE(dynamic_cast<CReportFrame*>(stack.front()), nullptr) << "a report window is in front";
        EXPECT_NE(dynamic_cast<CReportFrame*>(frame->ActiveChild()), nullptr);
        for (CReportFrame* f : frame->ReportFrames()) {
            const plat::Rect r = f->GetRect();
            EXPECT_GE(r.left, 0);
            EXPECT_GE(r.top, 0);
            EXPECT_LE(r.right, area.Width());
            EXPECT_LE(r.bottom, area.Height());
            EXPECT_GE(r.Width(), area.Width() / 2) << "a report window's width";
            EXPECT_GE(r.Height(), area.Height() / 2) << "a report window's height";
            // Both report windows in front of every other window.
            const auto at = std::find(stack.begin(), stack.end(), f);
            EXPECT_LT(at - stack.begin(), 2);
            // The first tab's report is drawn: the view holds far more than its background.
            const std::string picture = (shots / ("demo_run_report_" + std::to_string(at - stack.begin()) + ".png")).string();
            ASSERT_TRUE(plat::SaveScreenshot(*f->GetView(), picture));
            plat::Image image;
            ASSERT_TRUE(image.LoadFromFile(picture));
            // Text and lines below the tab strip: a blank page has none.
            int dark = 0;
            for (int y = 40; y < image.Height(); ++y)
                for (int x = 0; x < image.Width(); ++x) {
                    const plat::Color c = image.Pixel(x, y);
                    dark += int(c & 0xFF) + int((c >> 8) & 0xFF) + int((c >> 16) & 0xFF) < 270 ? 1 : 0;
                }
            EXPECT_GT(dark, 500) << picture;
        }
    }
    CReportFrame* reportFrame = nullptr;
    for (CReportFrame* f : frame->ReportFrames())
        if (FindReport(*f->GetModel(), CStr(13203).Text()))
            reportFrame = f;
    ASSERT_NE(reportFrame, nullptr);
    std::shared_ptr<CReportModel> model = reportFrame->GetModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetTitle().ToUtf8(), "Reports of " + file.GetCompactPath(54).ToUtf8());
    std::vector<std::string> titles;
    for (int i = 0; i < model->GetReportCount(); ++i)
        titles.push_back(model->GetReport(i)->GetTitle().ToUtf8());
    CReportTypeData* isothermTable = FindReport(*model, CStr(13203).Text());
    CReportTypeData* isothermGraph = FindReport(*model, CStr(13211).Text());
    CReportTypeData* extrapolation = FindReport(*model, CStr(13406).Text() + u" " + CStr(13410).Text());
    ASSERT_NE(isothermTable, nullptr) << ::testing::PrintToString(titles);
    ASSERT_NE(isothermGraph, nullptr) << ::testing::PrintToString(titles);
    ASSERT_NE(extrapolation, nullptr) << ::testing::PrintToString(titles);
    // The table: one row a reduced point.
    std::vector<CReportTableData*> tables = ItemsOf<CReportTableData>(isothermTable);
    ASSERT_FALSE(tables.empty());
    CReportTableData* pointTable = tables.front();
    ASSERT_GT(pointTable->GetColumnCount(), 1);
    EXPECT_EQ(size_t(pointTable->GetColumnInfo(0)->column->GetCount()), reducedPoints);
    std::vector<double> pressures = pointTable->GetColumnInfo(0)->column->GetNumbers();
    ASSERT_FALSE(pressures.empty());
    // The graph: the first isotherm's curve with every point.
    std::vector<CReportGraphData*> graphs = ItemsOf<CReportGraphData>(isothermGraph);
    ASSERT_FALSE(graphs.empty());
    ASSERT_FALSE(graphs.front()->GetCurves().empty());
    EXPECT_EQ(size_t(graphs.front()->GetCurves()[0]->GetBinding(0).column->GetCount()), reducedPoints);
    // The extrapolation results: the uptake among its rows.
    bool uptake = false;
    for (CReportTableData* t : ItemsOf<CReportTableData>(extrapolation))
        for (int col = 0; col < t->GetColumnCount(); ++col)
            for (const CStr& text : t->GetColumnInfo(col)->column->GetTexts())
                uptake = uptake || text.Text() == CStr(13266).Text();
    EXPECT_TRUE(uptake);

    // --- Print, into a PDF file as for unattended runs: every report type.
    const std::string pdf = tmp.Path("demo-run.pdf");
    plat::SetPrintToFile(pdf);
    plat::Dialog::SetModalHook([](plat::Dialog& d) {
        if (auto* choice = dynamic_cast<CRSPrintDlg*>(&d))
            choice->GetDlgItemAs<plat::Button>(CRSPrintDlg::SelectAllButton)->Click();
        d.OnOK();
    });
    CTBRptSel* toolbar = reportFrame->GetToolbar();
    ASSERT_NE(toolbar, nullptr);
    auto* print = toolbar->GetDlgItemAs<plat::Button>(CTBRptSel::PrintButton);
    ASSERT_NE(print, nullptr);
    const long long pagesBefore = plat::PrintedPageCount();
    print->Click();
    plat::Application::ProcessPending();
    plat::Dialog::SetModalHook(nullptr);
    const long long printed = plat::PrintedPageCount() - pagesBefore;
    EXPECT_GE(printed, model->GetReportCount());
    ASSERT_TRUE(fs::exists(pdf));
    if (std::system("command -v pdfinfo > /dev/null 2>&1") == 0) {
        EXPECT_EQ(PdfPageCount(pdf), printed);
    }
    // No text of a page is printed over another: the header's fields take
    // the room their texts need, and the report's title comes below them.
    fs::copy_file(pdf, shots / "demo_run.pdf", fs::copy_options::overwrite_existing);
    if (std::system("command -v pdftotext > /dev/null 2>&1") == 0) {
        const std::vector<std::vector<PdfWord>> pages = PdfWords(pdf);
        EXPECT_EQ(static_cast<long long>(pages.size()), printed);
        for (size_t page = 0; page < pages.size(); ++page) {
            EXPECT_GT(pages[page].size(), 10u) << "page " << page + 1;
            const std::vector<std::string> over = OverlappingWords(pages[page]);
            EXPECT_TRUE(over.empty()) << "page " << page + 1 << ": " << ::testing::PrintToString(over);
            // The sample's path, wider than its cell, goes on in lines inside
            // the cell (5.25 in from where it starts), each that goes on
            // ending in "…": its file name is printed whole (the marks taken
            // out), nothing past the cell's edge.
            std::string path;
            double left = 1e9, right = 0;
            for (const PdfWord& w : pages[page]) {
                if (w.text.find("WWW") == std::string::npos) {
                    if (!path.empty())
                        break;
                    continue;
                }
                path += w.text;
                left = std::min(left, w.x0);
                right = std::max(right, w.x1);
            }
            for (size_t mark = path.find("\u2026"); mark != std::string::npos; mark = path.find("\u2026"))
                path.erase(mark, std::string("\u2026").size());
            EXPECT_NE(path.find(wideName), std::string::npos) << "page " << page + 1 << ": " << path;
            EXPECT_LE(right - left, 5.25 * 72 + 1) << "page " << page + 1;
        }
    }

    // --- Save as a workbook from the toolbar.
    const std::string xls = tmp.Path("demo-run.xls");
    AnswerFileDialogWith(xls);
    auto* saveAs = toolbar->GetDlgItemAs<plat::Button>(CTBRptSel::SaveAsButton);
    ASSERT_NE(saveAs, nullptr);
    saveAs->Click();
    plat::Application::ProcessPending();
    plat::FileDialog::SetShowHook(nullptr);
    ASSERT_TRUE(fs::exists(xls)) << lastBox();
    plat::MemoryWorkbook::Cells cells;
    ASSERT_TRUE(plat::Biff8Workbook::ReadCells(xls, cells));
    // Every pressure of the isotherm table is a number of the sheet.
    std::vector<double> numbers;
    for (const auto& [at, cell] : cells)
        if (const double* v = std::get_if<double>(&cell))
            numbers.push_back(*v);
    for (double p : pressures) {
        bool found = false;
        for (double v : numbers)
            found = found || std::abs(v - p) <= 1e-9 * std::max(1.0, std::abs(p));
        EXPECT_TRUE(found) << p;
    }

    // The review's Close frees the unit; the program closes.
    clickWizardButton(3);
    EXPECT_EQ(wizard.GetCurrentStateId(), CAnlysisWizzardChemi::StateIdle);
    EXPECT_FALSE(system->GetConfiguration()->IsBusy());
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "demo run: " << targetCount << " targets, " << reducedPoints << " points, "
              << model->GetReportCount() << " report types, " << printed << " printed pages, "
              << turns * 100 / 1000.0 << " s of unit time, " << seconds << " s in all\n";
    EXPECT_TRUE(frame->OnClose());
    plat::Application::ProcessPending();
}

} // namespace demo_run_startup_test
