// The running program edits a new chemisorption sample: File > New sample
// opens it in its basic form; the full editor's conditions page edits its
// target pressures and opens the preparation page, whose task list takes a
// new task; Save As of the main window writes the sample, and the file
// read back holds what was edited. The editors' services are set at start-up.

#include "app/tests/ShellTestFixture.h"
#include "app/tests/SampleWindow.h"

#include "app/C7310ChemiApp.h"
#include "app/CMainFrameBase.h"
#include "chemisorption/conditions/CAnalysisConditions.h"
#include "chemisorption/editors/CAnalysisConditionsEditor.h"
#include "chemisorption/editors/CChemStatBasicEditors.h"
#include "chemisorption/editors/CChemStatROEditor.h"
#include "chemisorption/reports/CChemStatReportOptions.h"
#include "chemisorption/reports/CChemStatReportType.h"
#include "chemisorption/documents/CChemStatSample.h"
#include "chemisorption/editors/CPreparationEditor.h"
#include "chemisorption/conditions/CPreparationOptions.h"
#include "chemisorption/conditions/CTaskBase.h"
#include "chemisorption/editors/CTaskBaseEditor.h"
#include "files/CFileSubsystem.h"
#include "forms/CContainer.h"
#include "adsorptives/CPTable.h"
#include "platform/app/Application.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"
#include "platform/window/MessageBox.h"

namespace chemi_editors_startup_test {

struct ChemiEditors : ShellTestFixture {
    void TearDown() override
    {
        plat::Dialog::SetModalHook(nullptr);
        plat::FileDialog::SetShowHook(nullptr);
        ShellTestFixture::TearDown();
    }
};

TEST_F(ChemiEditors, ANewSampleIsEditedInItsFormsAndSavedThroughSaveAs)
{
    auto app = std::make_unique<C7310ChemiApp>();
    ASSERT_TRUE(app->InitInstance());
    CMainFrameBase* frame = app->GetMainFrame();

    // The edit view first (the report views' editors come later).
    ASSERT_EQ(app->GetMenu()->FireEvent(frame, EventMenuCommand, 1102), 1);
    CContainer* window = NewSampleWindow(*frame); // File > New sample
    ASSERT_NE(window, nullptr) << (boxes.empty() ? std::string() : CStr(boxes.back()).ToUtf8());
    auto* sample = dynamic_cast<CChemStatSample*>(window->GetSubset());
    auto* basic = dynamic_cast<CChemStatBasicSampleEditor*>(window->GetCurrentView());
    ASSERT_NE(basic, nullptr);
    // Its metals button opens the sample's active metals as a page of the window.
    auto* metals = dynamic_cast<plat::Button*>(basic->GetDlgItem(502));
    ASSERT_NE(metals, nullptr);
    metals->Click();
    plat::Application::ProcessPending();
    EXPECT_GE(window->FindChild(1377), 0);

    // The full editor (the degas conditions' own page comes with the
    // gas-adsorption documents: they are left out of the view, command 1183):
    // the conditions page among its pages.
    ASSERT_EQ(app->GetMenu()->FireEvent(frame, EventMenuCommand, 1183), 1);
    ASSERT_EQ(CFileSubsystem::Get()->GetShowDegasConditions(), 0);
    ASSERT_TRUE(window->SetViewMode(1));
    CAnalysisConditionsEditor* conditions = nullptr;
    for (Editor* page : window->Pages())
        if (auto* c = dynamic_cast<CAnalysisConditionsEditor*>(page))
            conditions = c;
    ASSERT_NE(conditions, nullptr);
    // The report options page's Browse takes a picture file through the program's dialog.
    for (Editor* page : window->Pages())
        if (auto* options = dynamic_cast<CChemStatROEditor*>(page)) {
            const std::string picture = tmp.Path("header.png");
            std::filesystem::copy_file(std::string(TEST_DATA_DIR) + "/../../program/Bkgnd.png", picture);
            plat::FileDialog::SetShowHook([picture](plat::FileDialog& d) {
                d.TypeFileName(CStr::FromUtf8(picture).Text());
                d.PressOk();
            });
            window->ShowPage(window->IndexOfView(options), false);
            auto* browse = dynamic_cast<plat::Button*>(options->GetDlgItem(1178));
            ASSERT_NE(browse, nullptr);
            browse->Click();
            plat::Application::ProcessPending();
            EXPECT_NE(sample->GetReportOptions()->GraphicFile().ToUtf8().find("header.png"), std::string::npos)
                << sample->GetReportOptions()->GraphicFile().ToUtf8();
            plat::FileDialog::SetShowHook(nullptr);
        }
    CPTable* grid = conditions->GetGrid();
    ASSERT_NE(grid, nullptr);
    grid->OnCellChanged(0, CPTable::EndColumn, CStr(u"50"));
    ASSERT_TRUE(grid->AppendRow());
    const uint16_t targets = sample->GetConditions()->GetTargets().GetCount();

    // The preparation page takes an evacuation.
    window->ShowPage(window->IndexOfView(conditions), false);
    auto* button = dynamic_cast<plat::Button*>(conditions->GetDlgItem(int(CAnalysisConditionsEditor::PreparationButton)));
    ASSERT_NE(button, nullptr);
    button->Click();
    plat::Application::ProcessPending();
    const int child = window->FindChild(CPreparationEditor::TemplateId);
    ASSERT_GE(child, 0);
    auto* preparation = dynamic_cast<CPreparationEditor*>(window->GetChildContainer(child)->GetCurrentView());
    ASSERT_NE(preparation, nullptr);
    CTaskList& tasks = sample->GetConditions()->GetPreparation().GetTaskList();
    const uint16_t before = tasks.GetCount();
    plat::Dialog::SetModalHook([](plat::Dialog& d) {
        if (auto* selector = dynamic_cast<CTaskSelector*>(&d)) {
            selector->GetList()->SetCurSel(0, true);
            selector->OnOK();
        } else if (auto* task = dynamic_cast<CTaskBaseEditor*>(&d)) {
            task->OnOK();
        }
    });
    preparation->GetList()->SetCurSel(before, true);
    preparation->OnInsert(nullptr);
    plat::Dialog::SetModalHook(nullptr);
    ASSERT_EQ(tasks.GetCount(), before + 1);
    EXPECT_EQ(tasks.GetAt(before)->GetTaskKind(), TaskEvacuation);

    // Save As of the main window.
    const std::string path = tmp.Path("data/Edited.SMP");
    plat::FileDialog::SetShowHook([path](plat::FileDialog& d) {
        d.TypeFileName(CStr::FromUtf8(path).Text());
        d.PressOk();
    });
    window->Activate();
    frame->OnInitMenu(frame->MenuBar());
    frame->OnCommand(1000, 0, nullptr);
    plat::Application::ProcessPending();
    ASSERT_TRUE(std::filesystem::exists(path));

    std::unique_ptr<CCoordSubset> read(CreateSubsetById(501, CFileSpec(CStr::FromUtf8(path)), 3, true));
    auto* saved = dynamic_cast<CChemStatSample*>(read.get());
    ASSERT_NE(saved, nullptr);
    const CChemStatPressureTable& table = saved->GetConditions()->GetTargets();
    ASSERT_EQ(table.GetCount(), targets);
    EXPECT_DOUBLE_EQ(table.GetAt(0).m_values[1], 0.05);
    CTaskList& savedTasks = saved->GetConditions()->GetPreparation().GetTaskList();
    ASSERT_EQ(savedTasks.GetCount(), before + 1);
    EXPECT_EQ(savedTasks.GetAt(before)->GetTaskKind(), TaskEvacuation);
    read.reset();
    ASSERT_TRUE(window->Close());
    plat::Application::ProcessPending();
    EXPECT_TRUE(frame->DocumentWindows().empty());
    app->ExitInstance();
}

// Save As of a chemisorption sample is titled for what it saves: the first
// of a new sample as a sample file, a later one as a file; never as a
// sample tube file.
TEST_F(ChemiEditors, SaveAsOfASampleIsNotTitledAsATubeFile)
{
    auto app = std::make_unique<C7310ChemiApp>();
    ASSERT_TRUE(app->InitInstance());
    CMainFrameBase* frame = app->GetMainFrame();
    CContainer* window = NewSampleWindow(*frame); // File > New sample
    ASSERT_NE(window, nullptr);
    const std::string path = tmp.Path("data/Titled.SMP");
    std::vector<std::string> titles;
    plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
        titles.push_back(CStr(d.GetTitle()).ToUtf8());
        d.TypeFileName(CStr::FromUtf8(path).Text());
        d.PressOk();
    });
    plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return plat::MsgAnswer::Yes; });
    for (int i = 0; i < 2; ++i) {
        window->Activate();
        frame->OnInitMenu(frame->MenuBar());
        frame->OnCommand(1000, 0, nullptr); // File > Save as
        plat::Application::ProcessPending();
        ASSERT_TRUE(std::filesystem::exists(path));
    }
    plat::SetMessageBoxHook(nullptr);
    EXPECT_EQ(titles, (std::vector<std::string>{"Save sample file as", "Save file as"}));
    ASSERT_TRUE(window->Close());
    plat::Application::ProcessPending();
    app->ExitInstance();
}

} // namespace chemi_editors_startup_test
