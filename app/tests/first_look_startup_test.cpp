// What a new user sees of the running program, checked on the pictures the
// windows paint: where a new sample's window opens and how large, the full
// editor's tabs with their captions and keys, and the program's file dialog
// with its type list, its name box and its answer to a wildcard name. The
// pictures go into the test program's temporary folder, which it removes.

#include "app/tests/RunningProgramFixture.h"
#include "app/tests/SampleWindow.h"
#include "app/tests/TargetGridTyping.h"

#include <cmath>
#include <filesystem>
#include <string>

#include "app/C7310ChemiApp.h"
#include "app/CMainFrameBase.h"
#include "chemisorption/editors/CAnalysisConditionsEditor.h"
#include "chemisorption/documents/CChemStatSample.h"
#include "chemisorption/editors/CChemiIsothermInteractiveEditor.h"
#include "reports/graph/CReportGraphWin.h"
#include "reports/graph/CRSGraphAxisView.h"
#include "files/CFileSelector.h"
#include "samples/CSampleInformationBase.h"
#include "files/FileSelectorSettings.h"
#include "files/filedialog/CDialogEventHandler.h"
#include "forms/CContainer.h"
#include "forms/CMMGridField.h"
#include "forms/DialogFont.h"
#include "forms/Editor.h"
#include "platform/app/Application.h"
#include "platform/draw/DC.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/res/Resources.h"
#include "platform/testing/PictureInk.h"
#include "platform/window/Frame.h"
#include "platform/window/Input.h"
#include "adsorptives/CPTable.h"
#include "forms/CTabPanel.h"

namespace first_look_startup_test {

namespace fs = std::filesystem;

// The folder of the pictures: in the test program's own temporary folder.
std::string ShotPath(const std::string& name)
{
    const fs::path folder = fs::temp_directory_path() / "screenshots";
    fs::create_directories(folder);
    return (folder / name).string();
}

// Saves the window's picture into the screenshot folder and reads it back.
plat::Image Shot(const plat::Window& window, const std::string& name)
{
    plat::Image image;
    const std::string path = ShotPath(name);
    if (plat::SaveScreenshot(window, path))
        image.LoadFromFile(path);
    return image;
}

using testing_support::DarkPixels;

struct FirstLook : RunningProgramFixture {
    void TearDown() override
    {
        plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return plat::MsgAnswer::No; });
        RunningProgramFixture::TearDown();
    }
    // File > New sample: the new sample's window.
    CContainer* NewSample()
    {
        return NewSampleWindow(*frame);
    }
};

// A window lies inside the main window's workspace (the MDI area).
void ExpectInsideWorkspace(CMainFrameBase& frame, plat::Window& window, const char* what)
{
    const plat::Rect area = frame.MdiClientRect();
    const plat::Rect r = window.GetRect(); // in the workspace's coordinates
    EXPECT_GE(r.left, 0) << what;
    EXPECT_GE(r.top, 0) << what;
    EXPECT_LE(r.right, area.Width()) << what << ": " << r.left << ".." << r.right << " in " << area.Width();
    EXPECT_LE(r.bottom, area.Height()) << what << ": " << r.top << ".." << r.bottom << " in " << area.Height();
}

TEST_F(FirstLook, ANewSampleOpensInsideTheWorkspaceShowingItsForm)
{
    StartProgram();
    CContainer* window = NewSample();
    ASSERT_NE(window, nullptr);
    plat::Application::ProcessPending();
    Shot(*frame, "first_look_new_sample.png");
    ExpectInsideWorkspace(*frame, *window, "the new sample");
    // Its name is its identifier, not the default sample's template.
    auto* sample = dynamic_cast<CChemStatSample*>(window->GetSubset());
    ASSERT_NE(sample, nullptr);
    const CStr name = sample->GetSampleInformation()->GetDescriptionAt(1);
    EXPECT_FALSE(name.IsEmpty());
    EXPECT_LT(name.FindChar(u'$'), 0) << name.ToUtf8();
    // Its page is shown whole: the window's client area holds the form.
    Editor* page = window->GetCurrentView();
    ASSERT_NE(page, nullptr);
    const plat::Rect client = window->Client()->GetClientRect();
    const plat::Rect form = page->GetRect();
    EXPECT_GE(client.Width(), std::min(form.Width(), frame->MdiClientRect().Width() - 20));
    EXPECT_GE(window->GetRect().Width(), 400);
    EXPECT_GE(window->GetRect().Height(), 300);
    // The isotherm editor's graphs leave its free-space fields clear.
    auto* isotherm = dynamic_cast<CChemiIsothermInteractiveEditor*>(page);
    ASSERT_NE(isotherm, nullptr);
    for (int id : {14304, 14305, 14306, 14324}) {
        plat::Window* field = isotherm->GetWnd()->GetDlgItem(id);
        ASSERT_NE(field, nullptr) << id;
        const plat::Rect f = field->GetRect();
        for (int g = 0; g < 2; ++g) {
            plat::Window* graph = isotherm->GetEditorGraphWindow(g);
            ASSERT_NE(graph, nullptr);
            const plat::Rect r = graph->GetRect();
            const bool overlap = f.left < r.right && r.left < f.right && f.top < r.bottom && r.top < f.bottom;
            EXPECT_FALSE(overlap) << "graph " << g << " covers field " << id;
        }
    }
    // A second one opens inside too.
    frame->OnCommand(1293, 0, nullptr);
    plat::Application::ProcessPending();
    for (CContainer* c : frame->DocumentWindows())
        ExpectInsideWorkspace(*frame, *c, "each sample window");
}

TEST_F(FirstLook, TheFullEditorsTabsShowTheirPagesTitlesAndTurnWithCtrlPageKeys)
{
    StartProgram();
    CContainer* window = NewSample();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->SetViewMode(1));
    plat::Application::ProcessPending();
    CTabPanel* tabs = window->GetTabPanel();
    ASSERT_NE(tabs, nullptr);
    const int n = tabs->GetItemCount();
    ASSERT_GE(n, 3);
    ASSERT_EQ(size_t(n), window->Pages().size());
    // Each tab's caption is its page's title (the page form's caption).
    for (int i = 0; i < n; ++i) {
        const plat::res::DialogTemplate* form = plat::res::Dialog(window->Pages()[size_t(i)]->GetTemplateId());
        ASSERT_NE(form, nullptr);
        std::u16string caption = tabs->GetItemText(i);
        for (char16_t& c : caption)
            if (c == u'\n')
                c = u' ';
        EXPECT_FALSE(caption.empty()) << i;
        EXPECT_EQ(CStr(caption).ToUtf8(), form->caption) << i;
    }
    // On the picture every tab carries its caption, and a tab that is not
    // selected is framed apart from the window's background.
    const plat::Image strip = Shot(*tabs, "first_look_tabs.png");
    ASSERT_GT(strip.Width(), 0);
    const plat::Color background = plat::GetSysColor(plat::SysColor::ButtonFace);
    for (int i = 0; i < n; ++i) {
        const plat::Rect r = tabs->GetItemRect(i);
        EXPECT_GT(DarkPixels(strip, r), 20) << "tab " << i << " shows no caption";
        if (i != tabs->GetCurSel()) {
            int edge = 0;
            for (int y = r.top + 4; y < r.bottom - 2; ++y)
                for (int x : {r.left, r.left + 1, r.right - 2, r.right - 1})
                    edge += x >= 0 && x < strip.Width() && strip.Pixel(x, y) != background ? 1 : 0;
            EXPECT_GT(edge, 0) << "tab " << i << " has no visible frame";
        }
    }
    Shot(*window, "first_look_full_editor.png");

    // Ctrl+PgDn and Ctrl+PgUp from the page's field turn the pages, round the ends.
    auto pressInPage = [&](bool down) {
        // The focused control when it is in the window (as a user presses
        // the keys), else the page itself: run alone, the test starts with
        // the focus on no control of the sample's window.
        plat::Window* focus = plat::Window::GetFocus();
        plat::Window* page = window->GetCurrentView()->GetWnd();
        plat::Window* target = focus && (focus == window || focus->IsChildOf(window)) ? focus : page;
        plat::SendKey(target, down ? plat::Key::PageDown : plat::Key::PageUp, false, true);
        plat::Application::ProcessPending();
    };
    window->ShowPage(0, true);
    plat::Application::ProcessPending();
    pressInPage(true);
    EXPECT_EQ(window->GetCurrentPage(), 1);
    EXPECT_EQ(tabs->GetCurSel(), 1);
    pressInPage(false);
    EXPECT_EQ(window->GetCurrentPage(), 0);
    pressInPage(false);
    EXPECT_EQ(window->GetCurrentPage(), n - 1);
    pressInPage(true);
    EXPECT_EQ(window->GetCurrentPage(), 0);
}

// A new sample's isotherm plots, empty, as the window opens, as a larger
// window and maximised: each axis ticks at round values (a tenth or
// coarser), the logarithmic one a decade from 1, never a millionth apart
// about 1.
TEST_F(FirstLook, ANewSamplesEmptyIsothermPlotsTickAtRoundValues)
{
    StartProgram();
    CContainer* window = NewSample();
    ASSERT_NE(window, nullptr);
    auto* isotherm = dynamic_cast<CChemiIsothermInteractiveEditor*>(window->GetCurrentView());
    ASSERT_NE(isotherm, nullptr);
    auto check = [&](const char* what) {
        SCOPED_TRACE(what);
        plat::Application::ProcessPending();
        for (int g = 0; g < 2; ++g) {
            CReportGraphWin* graph = isotherm->GetEditorGraphWindow(g);
            ASSERT_NE(graph, nullptr);
            ASSERT_EQ(graph->AxisViews().size(), 2u);
            for (const auto& axis : graph->AxisViews()) {
                std::vector<double> ticks;
                axis->WalkTicks(axis->FirstTick(), axis->ScaleMax(), axis->MajorStep(),
                                [&ticks](double v) { ticks.push_back(v); });
                ASSERT_GE(ticks.size(), 2u) << "graph " << g;
                EXPECT_GE(axis->ScaleMax() - axis->ScaleMin(), 0.999) << "graph " << g;
                for (double v : ticks)
                    EXPECT_NEAR(v * 10, std::round(v * 10), 1e-9) << "graph " << g << ": " << v;
            }
        }
        Shot(*window, std::string("first_look_empty_plots_") + what + ".png");
    };
    check("opening");
    window->Move(plat::Rect::FromSize(0, 0, 1200, 900));
    check("larger");
    window->ShowMaximized();
    check("maximised");
}

// The view list of a sample's window between the basic form and the full
// editor: a window widened by the user keeps its size (the full editor's
// pages are far narrower than the basic form), and a window smaller than
// the full editor's pages grows to show them whole.
TEST_F(FirstLook, TheFullEditorKeepsTheSampleWindowsSizeOrGrowsToItsPages)
{
    StartProgram();
    frame->Move(plat::Rect{0, 0, 1600, 1000}); // a large screen's main window
    plat::Application::ProcessPending();
    CContainer* window = NewSample();
    ASSERT_NE(window, nullptr);
    if (window->IsMaximized())
        window->Restore();
    auto choose = [&](int view) {
        CMMComboBoxTypedField<int>* list = window->GetViewModeCombo();
        ASSERT_NE(list, nullptr);
        int item = -1;
        for (int i = 0; i < list->GetCount(); ++i)
            if (int(list->GetItemData(i)) == view)
                item = i;
        ASSERT_GE(item, 0) << view;
        list->plat::ComboBox::SetCurSel(item);
        list->OnReflect(plat::Notify::SelChange);
        plat::Application::ProcessPending();
        ASSERT_EQ(window->GetViewModeSelection(), view);
    };
    const struct {
        plat::Size size;
        const char* what;
    } cases[] = {{{1500, 900}, "a widened window"}, {{300, 200}, "a small window"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        choose(0);
        window->Move(plat::Rect::FromSize(10, 10, c.size.cx, c.size.cy));
        plat::Application::ProcessPending();
        choose(1);
        const plat::Rect r = window->GetRect();
        EXPECT_GE(r.Width(), c.size.cx);
        EXPECT_GE(r.Height(), c.size.cy);
        // Every page of the full editor shows whole in the window.
        const plat::Rect client = window->Client()->GetClientRect();
        for (Editor* page : window->Pages()) {
            const TemplateMeasure m = page->GetTemplateSize();
            ASSERT_TRUE(m.ok);
            EXPECT_GE(client.Width(), m.width) << page->GetTemplateId();
        }
        Shot(*window, std::string("first_look_full_editor_") + std::to_string(c.size.cx) + ".png");
    }
    // Back to the basic form: the widened window keeps its size too.
    window->Move(plat::Rect::FromSize(10, 10, 1500, 900));
    plat::Application::ProcessPending();
    choose(0);
    EXPECT_GE(window->GetRect().Width(), 1500);
}

// The report's Save As dialog: its types say what they are, choosing a type
// changes only the extension, a name typed into the box is the file's name,
// and a wildcard name is refused with a message.
TEST_F(FirstLook, SaveAsTypesChangeOnlyTheExtensionAndWildcardNamesAreRefused)
{
    StartProgram();
    const std::string folder = tmp.Path("reports");
    fs::create_directories(folder);
    auto makeSelector = [&] {
        FileSelectorSettings settings = GetFileSelectorSettings(2);
        settings.SetInitialPath(CStr::FromUtf8(folder + "/*.REP"));
        auto selector = std::make_unique<CFileSelector>(settings);
        for (int32_t type : {26, 27, 28, 25, 24})
            selector->AddFileType(type);
        return selector;
    };
    const std::vector<std::string> names{"Report file (*.REP)", "Excel 97-2003 workbook (*.XLS)",
                                         "XML document (*.XML)", "Text file (*.TXT)", "PDF document (*.PDF)"};
    // Picking PDF and typing a name, as a user does.
    std::vector<std::string> listed;
    std::u16string nameAfterType;
    plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
        for (const auto& t : d.GetTypes())
            listed.push_back(CStr(t.name + u" (" + t.mask + u")").ToUtf8());
        d.SetFolder(CStr::FromUtf8(folder).Text());
        d.ChooseType(4);
        nameAfterType = d.GetFileName();
        Shot(*d.AsOwner(), "first_look_save_as.png");
        d.TypeIntoNameBox(u"myrun-report");
        d.PressOk();
    });
    {
        auto selector = makeSelector();
        ASSERT_TRUE(selector->Run());
        EXPECT_EQ(listed, names);
        EXPECT_EQ(nameAfterType, u"");
        EXPECT_EQ(selector->GetFirstSelectedFile().ToUtf8(), folder + "/myrun-report.PDF");
    }
    // A name typed with its extension changes its extension with the type.
    std::u16string renamed;
    plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
        d.SetFolder(CStr::FromUtf8(folder).Text());
        d.TypeIntoNameBox(u"run.REP");
        d.ChooseType(1);
        renamed = d.GetFileName();
        d.PressOk();
    });
    {
        auto selector = makeSelector();
        ASSERT_TRUE(selector->Run());
        EXPECT_EQ(renamed, u"run.XLS");
        EXPECT_EQ(selector->GetFirstSelectedFile().ToUtf8(), folder + "/run.XLS");
    }
    // Wildcards are no name: refused with a message, the dialog stays.
    bool stayed = false;
    boxes.clear();
    plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
        d.SetFolder(CStr::FromUtf8(folder).Text());
        for (const char16_t* name : {u"*.PDFmyrun", u"run?.PDF"}) {
            d.TypeFileName(name);
            d.PressOk();
            stayed = d.IsShown();
            EXPECT_TRUE(stayed) << CStr(name).ToUtf8();
        }
        d.Cancel();
    });
    {
        auto selector = makeSelector();
        EXPECT_FALSE(selector->Run());
        EXPECT_TRUE(stayed);
        EXPECT_EQ(boxes.size(), 2u);
        EXPECT_TRUE(SawBox(plat::res::String16(1424)));
    }
}

// File > Open lists the sample files once, under their name.
TEST_F(FirstLook, FileOpenListsSampleFilesOnce)
{
    StartProgram();
    std::vector<std::string> listed;
    plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
        for (const auto& t : d.GetTypes())
            listed.push_back(CStr(t.name + u" (" + t.mask + u")").ToUtf8());
        Shot(*d.AsOwner(), "first_look_open.png");
        d.Cancel();
    });
    frame->OnCommand(1035, 0, nullptr);
    plat::Application::ProcessPending();
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(std::count(listed.begin(), listed.end(), std::string("Sample files (*.SMP)")), 1)
        << ::testing::PrintToString(listed);
    for (const std::string& type : listed)
        EXPECT_NE(type.substr(0, 2), "*.") << "a type without its name: " << type;
}

// The target grid of the conditions page: a typed increment is shown in the
// column's format as the typed start and end are, and every heading names
// its unit on a second line that the heading row holds.
TEST_F(FirstLook, TheTargetGridFormatsATypedIncrementAndItsHeadingsNameTheirUnits)
{
    StartProgram();
    CContainer* window = NewSample();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->SetViewMode(1));
    CAnalysisConditionsEditor* conditions = nullptr;
    for (Editor* page : window->Pages())
        if (auto* c = dynamic_cast<CAnalysisConditionsEditor*>(page))
            conditions = c;
    ASSERT_NE(conditions, nullptr);
    window->ShowPage(window->IndexOfView(conditions), false);
    plat::Application::ProcessPending();
    CPTable* table = conditions->GetGrid();
    ASSERT_NE(table, nullptr);
    CMMGridField* grid = table->GetGrid();
    ASSERT_NE(grid, nullptr);
    const int left = grid->GetFixedColumnCount();
    TypeTargetRange(*table, u"50", u"50", u"400");
    const std::u16string start = table->GetCellText(0, CPTable::StartColumn).Text();
    const std::u16string increment = table->GetCellText(0, CPTable::IncrementColumn).Text();
    EXPECT_NE(start, u"50"); // shown in the column's format
    EXPECT_EQ(increment, start);
    // Cleared (the column menu's Clear), the increment's cell is empty again.
    table->RunColumnCommand(CPTable::ClearAll, 0, CPTable::IncrementColumn);
    EXPECT_EQ(table->GetCellText(0, CPTable::IncrementColumn).Text(), u"");
    TypeIntoTargetCell(*table, CPTable::IncrementColumn, u"50");
    EXPECT_EQ(table->GetCellText(0, CPTable::IncrementColumn).Text(), start);

    const plat::Image picture = Shot(*grid, "first_look_target_grid.png");
    ASSERT_GT(picture.Width(), 0);
    plat::Image scratch(4, 4);
    plat::DC dc(scratch);
    dc.SetFont(GetDialogFont());
    const int line = dc.GetTextExtent(u"Xg").cy;
    EXPECT_GE(grid->GetRowHeight(0), 2 * line) << "the heading row holds two lines";
    for (int c = 0; c < table->GetDataColumnCount(); ++c) {
        if (grid->GetColumnWidth(c + left) == 0)
            continue; // a hidden column
        const std::u16string heading = grid->GetItemText(0, c + left);
        const size_t brk = heading.find(u'\n');
        ASSERT_NE(brk, std::u16string::npos) << CStr(heading).ToUtf8();
        const std::u16string unit = heading.substr(brk + 1);
        EXPECT_GT(unit.size(), 2u) << CStr(heading).ToUtf8();
        EXPECT_EQ(unit.front(), u'(') << CStr(heading).ToUtf8();
        EXPECT_EQ(unit.find(u"%Unit"), std::u16string::npos) << CStr(heading).ToUtf8();
        EXPECT_LE(dc.GetTextExtent(unit).cx, grid->GetColumnWidth(c + left)) << CStr(heading).ToUtf8();
        // On the picture: ink in the heading's lower line, where the unit stands.
        const plat::Rect r = grid->GetCellRect(0, c + left);
        const plat::Rect lower{r.left + 2, r.top + r.Height() / 2 + 1, r.right - 2, r.bottom - 2};
        EXPECT_GT(DarkPixels(picture, lower), 10) << "no unit drawn under " << CStr(heading).ToUtf8();
    }
}

// A new sample that was never run shows the status of a sample without data
// in the file dialog's Status column.
TEST_F(FirstLook, TheFileDialogShowsANewSampleWithoutData)
{
    StartProgram();
    CContainer* window = NewSample();
    ASSERT_NE(window, nullptr);
    const std::string folder = tmp.Path("data");
    fs::create_directories(folder);
    const std::string path = folder + "/NEVER-RUN.SMP";
    plat::FileDialog::SetShowHook([path](plat::FileDialog& d) {
        d.TypeFileName(CStr::FromUtf8(path).Text());
        d.PressOk();
    });
    ASSERT_NE(window->GetSaveButton(), nullptr);
    window->GetSaveButton()->Click();
    plat::Application::ProcessPending();
    ASSERT_TRUE(fs::exists(path));
    auto* sample = dynamic_cast<CChemStatSample*>(window->GetSubset());
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->GetStatus(), 8);

    std::u16string status;
    bool hasColumn = false;
    plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
        d.SetFolder(CStr::FromUtf8(folder).Text());
        const std::vector<plat::FileDialog::Column> columns = d.GetColumns();
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i].key == CDialogEventHandler::ColumnStatus) {
                hasColumn = true;
                status = d.CellText(u"NEVER-RUN.SMP", int(i));
            }
        Shot(*d.AsOwner(), "first_look_open_status.png");
        d.Cancel();
    });
    frame->OnCommand(1035, 0, nullptr);
    plat::Application::ProcessPending();
    ASSERT_TRUE(hasColumn);
    EXPECT_EQ(CStr(status).ToUtf8(), "No data");
}

// File > Open lists samples whose names are not UTF-8 (an old disk, a copy
// from another system): each such byte shows as U+FFFD, two that show
// alike are both listed, and the one picked in the list opens under its
// own bytes.
TEST_F(FirstLook, FileOpenListsAndOpensASampleWhoseNameIsNotUtf8)
{
    StartProgram();
    CContainer* window = NewSample();
    ASSERT_NE(window, nullptr);
    const std::string folder = tmp.Path("old disk");
    fs::create_directories(folder);
    plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
        d.TypeFileName(CStr::FromUtf8(folder + "/plain.SMP").Text());
        d.PressOk();
    });
    ASSERT_NE(window->GetSaveButton(), nullptr);
    window->GetSaveButton()->Click();
    plat::Application::ProcessPending();
    ASSERT_TRUE(fs::exists(folder + "/plain.SMP"));
    frame->CloseAllWindows(0);
    plat::Application::ProcessPending();
    ASSERT_TRUE(frame->DocumentWindows().empty());
    const std::string latin1 = folder + "/caf\xE9.SMP", other = folder + "/caf\xE8.SMP";
    fs::rename(folder + "/plain.SMP", latin1);
    fs::copy_file(latin1, other);

    std::vector<std::u16string> listed;
    plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
        d.SetFolder(CStr::FromUtf8(folder).Text());
        listed = d.ListedNames();
        Shot(*d.AsOwner(), "first_look_open_not_utf8.png");
        // The second of the two, as a user picks it: its first letter,
        // down one, Enter.
        d.FocusList();
        plat::SendKeyToActiveModal('C');
        plat::SendKeyToActiveModal(plat::Key::Down);
        plat::SendKeyToActiveModal(plat::Key::Return);
    });
    frame->OnCommand(1035, 0, nullptr);
    plat::Application::ProcessPending();
    EXPECT_EQ(std::count(listed.begin(), listed.end(), std::u16string(u"caf\uFFFD.SMP")), 2)
        << CStr(listed.empty() ? std::u16string() : listed.front()).ToUtf8();
    ASSERT_EQ(frame->DocumentWindows().size(), 1u);
    CContainer* opened = frame->DocumentWindows().front();
    ASSERT_NE(opened->GetSubset(), nullptr);
    EXPECT_EQ(opened->GetSubset()->GetFileSpec().GetNativePath(), latin1);
    EXPECT_NE(dynamic_cast<CChemStatSample*>(opened->GetSubset()), nullptr);
}

} // namespace first_look_startup_test
