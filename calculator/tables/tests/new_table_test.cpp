#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "calculator/shell/Banner.h"
#include "calculator/shell/Library.h"
#include "calculator/shell/Messages.h"
#include "calculator/tables/TableTexts.h"
#include "calculator/tables/TableCommands.h"
#include "calculator/shell/MainCaption.h"
#include "calculator/shell/MainWindowPlacement.h"
#include "platform/app/Application.h"
#include "calculator/substance/CalcRun.h"
#include "calculator/tables/tests/TablesFixture.h"
#include "platform/draw/DC.h"
#include "platform/window/Window.h"
#include "platform/window/MessageBox.h"

namespace new_table_test {

using namespace praxol;
using tables_fixture::PlotChild;
using tables_fixture::TablesTest;

struct OpeningTables : TablesTest {
    struct Question {
        std::string text;
        plat::MsgAnswer defaultButton;
    };
    std::vector<Question> questions;
    plat::MsgAnswer answer = plat::MsgAnswer::Yes;

    void SetUp() override
    {
        TablesTest::SetUp();
        plat::SetMessageBoxHook([this](const plat::MessageBoxRequest& box) {
            questions.push_back({plat::Utf16ToUtf8(box.text), box.defaultButton});
            return box.buttons == plat::MsgButtons::YesNo ? answer : plat::MsgAnswer::Ok;
        });
        Select({TemperatureCode, QualityCode});
    }
    // Buffer rows 1..n with these qualities and temperatures 300 + k.
    static void Qualities(const std::vector<double>& q)
    {
        for (size_t k = 0; k < q.size(); ++k) {
            SetRow(static_cast<int>(k + 1), QualityCode, q[k]);
            SetRow(static_cast<int>(k + 1), TemperatureCode, 300.0 + static_cast<double>(k));
        }
    }
    // The rows a table window shows whole below its headings.
    static int ShownRows(const PropertyGrid& w)
    {
        const plat::Rect client = w.grid.GetClientRect();
        int shown = 0, y = w.grid.GetRowHeight(0);
        for (int r = 1; r < w.Rows() && y + w.grid.GetRowHeight(r) <= client.Height(); ++r) {
            y += w.grid.GetRowHeight(r);
            ++shown;
        }
        return shown;
    }
    // The visible column-0 texts from row 1 ("" on blank rows).
    static std::vector<std::string> RowNumbers(const PropertyGrid& w)
    {
        std::vector<std::string> out;
        for (int r = 1; r < w.Rows(); ++r)
            out.push_back(w.Text(r, 0));
        return out;
    }
};

namespace {
struct StatusWindow : MainWindowPlacement {
    std::string status;
    void GetPlace(float&, float&, float&, float&, int16_t&) const override {}
    void SetPlace(float, float, float, float) override {}
    void SetState(int16_t) override {}
    void Arrange(int16_t) override {}
    void SetCaption(const std::string&) override {}
    void SetStatus(const std::string& t) override { status = t; }
    void SetMenuItem(int, bool, bool) override {}
};
} // namespace

// The status line's "Current Table" names the table that is active: a new
// table, and each table the Window menu brings forward.
TEST_F(OpeningTables, TheStatusLineNamesTheActiveTable)
{
    StatusWindow main;
    MainWindowPlacement::Register(&main);
    RegisterTableCommands();
    FluidCount = 3;
    FluidShortName[1] = "methane";
    FluidShortName[2] = "ethane";
    FluidShortName[3] = "propane";
    ComponentFluid[1] = 1;
    RefStateIndex = 0;
    ReferenceCode = "DEF";
    const std::vector<std::string> names = {"ethane", "propane"};
    std::vector<int16_t> slots;
    for (const std::string& name : names) {
        SubstanceText = name;
        SubstanceName = name;
        Qualities({1});
        slots.push_back(OpenTable(1, 1, name));
        plat::Application::ProcessPending();
    }
    // The current fluid again methane: each table the Window menu brings forward.
    SubstanceText = SubstanceName = "methane";
    GeneralCode::UpdateMainCaption();
    for (const size_t k : {0u, 1u, 0u}) {
        MainWindowPlacement::RunWindowEntryCommand(static_cast<int>(k) + 1);
        plat::Application::ProcessPending();
        EXPECT_EQ(CurrentTable, slots[k]);
        EXPECT_NE(main.status.find("Current Table: " + names[k]), std::string::npos) << k << ": " << main.status;
    }
    // A new table of the current fluid: no other table is named.
    Qualities({1});
    OpenTable(1, 1, "methane");
    EXPECT_EQ(main.status.find("Current Table"), std::string::npos) << main.status;
    MainWindowPlacement::Register(nullptr);
}

TEST_F(OpeningTables, NoRowsOpenNothingAndAskNothing)
{
    NewRowCount = 0;
    CancelRequested = 1;
    PropertyCode::NewTableWindow(0, 0, -1, 1, 1, "none");
    EXPECT_EQ(TableSlotCount, 0);
    EXPECT_TRUE(questions.empty());
    EXPECT_TRUE(fake->Calls().empty());
}

TEST_F(OpeningTables, ANewTableKeepsItsSubstanceUnitsAndPlace)
{
    UnitSet[kFactorT] = 1;
    fake->SetAnswer("PxMolarMass", [](const PxCall& c) { c.SetReal(1, 28.0134); });
    const int16_t t = OpenTable(2, 1, "Isotherm at 300 K");
    const TableState& s = Tables[static_cast<size_t>(t)];
    EXPECT_EQ(s.componentCount, 1);
    EXPECT_EQ(s.fluidFiles, FluidFileList);
    EXPECT_DOUBLE_EQ(s.molarMass, 28.0134);
    EXPECT_DOUBLE_EQ(MolarMass, 28.0134);
    EXPECT_EQ(s.unitSet, UnitSet);
    EXPECT_EQ(s.fixed, 1);
    PropertyGrid& w = Window(t);
    EXPECT_EQ(plat::Utf16ToUtf8(w.Caption()), "1: methane: Isotherm at 300 K");
    EXPECT_TRUE(w.IsShownFlag());
    EXPECT_EQ(w.tag, "1");
    // A caption from a session file (it starts with its window number) stays as it is.
    OpenTable(1, 1, "7: nitrogen: Saved");
    EXPECT_EQ(plat::Utf16ToUtf8(Window(CurrentTable).Caption()), "7: nitrogen: Saved");
    // The next window opens 320 twips below and right of the active table window.
    const plat::Rect a = Window(1).GetRect(), b = Window(2).GetRect();
    Window(2).Activate();
    OpenTable(1);
    const plat::Rect c = Window(3).GetRect();
    EXPECT_EQ(c.left - b.left, 320 / plat::Grid::TwipsPerPixel);
    EXPECT_EQ(c.top - b.top, 320 / plat::Grid::TwipsPerPixel);
    EXPECT_EQ(c.Width(), b.Width());
    (void)a;
}

TEST_F(OpeningTables, ATableOpensBesideAnActivePlotAndAtTheCornerBesideAMaximizedTable)
{
    PlotChild plot;
    ASSERT_TRUE(plot.Create(&frame, u"plot"));
    plot.tag = "-1";
    plot.Show();
    plot.Activate();
    plot.Move(plat::Rect::FromSize(40, 30, 300, 200));
    const int16_t t = OpenTable(1);
    EXPECT_EQ(Window(t).GetRect().left, 40 + 320 / plat::Grid::TwipsPerPixel);
    EXPECT_EQ(Window(t).GetRect().top, 30 + 320 / plat::Grid::TwipsPerPixel);
    Window(t).ShowMaximized();
    Window(t).Activate();
    const int16_t u = OpenTable(1);
    Window(t).Restore();
    EXPECT_EQ(Window(u).GetRect().left, 0);
    EXPECT_EQ(Window(u).GetRect().top, 0);
}

TEST_F(OpeningTables, RowsAddedToTheCurrentTableFollowANewIsolineRow)
{
    Qualities({-9999998, -9999998});
    const int16_t t = OpenTable(2);
    AddToCurrentTable = 1;
    Qualities({-9999998, -9999998, -9999998});
    NewRowCount = 3;
    PropertyCode::NewTableWindow(0, 0, -1, 1, 1, "more");
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(TableSlotCount, 1);
    EXPECT_EQ(CurrentTable, t);
    PropertyGrid& w = Window(t);
    EXPECT_EQ(RowNumbers(w), (std::vector<std::string>{"1", "2", "", "1", "2", "3"}));
    EXPECT_EQ(w.grid2.Text(3, 0), "New Isoline");
    EXPECT_EQ(w.Text(3, 1), "");
    EXPECT_EQ(w.Rows(), w.grid.GetRowCount());
    // The choice serves one calculation: a table of another kind opens a new one.
    EXPECT_EQ(AddToCurrentTable, 1);
    NewRowCount = 1;
    PropertyCode::NewTableWindow(1, 0, -1, 1, 1, "saturation");
    EXPECT_EQ(TableSlotCount, 2);
    EXPECT_EQ(AddToCurrentTable, 0);
}

TEST_F(OpeningTables, ChangedUnitsOrFluidAskFirst)
{
    const struct {
        const char* what;
        int textId;
        plat::MsgAnswer defaultButton;
        plat::MsgAnswer answer;
        int tables;
    } cases[] = {
        {"units, No", TableText::UnitsChanged, plat::MsgAnswer::No, plat::MsgAnswer::No, 2},
        {"units, Yes", TableText::UnitsChanged, plat::MsgAnswer::No, plat::MsgAnswer::Yes, 1},
        {"fluid, No", TableText::FluidChanged, plat::MsgAnswer::Yes, plat::MsgAnswer::No, 2},
        {"fluid, Yes", TableText::FluidChanged, plat::MsgAnswer::Yes, plat::MsgAnswer::Yes, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetTables();
        TableSlotCount = 0;
        WindowList.clear();
        WindowMenuCount = 0;
        UnitSet[kOffsetT] = 0;
        FluidFileList = "/start/Fluids/METHANE.FLD";
        OpenTable(1);
        if (c.textId == TableText::UnitsChanged)
            UnitSet[kOffsetT] = 273.15;  // K to C
        else
            FluidFileList = "/start/Fluids/ETHANE.FLD";
        questions.clear();
        answer = c.answer;
        AddToCurrentTable = 1;
        OpenTable(1);
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_EQ(questions[0].text, Message(c.textId));
        EXPECT_EQ(questions[0].defaultButton, c.defaultButton);
        EXPECT_EQ(TableSlotCount, c.tables);
    }
    // The pressure offset alone is no change of units.
    ResetTables();
    TableSlotCount = 0;
    OpenTable(1);
    UnitSet[kOffsetP] = 101.325;
    questions.clear();
    AddToCurrentTable = 1;
    OpenTable(1);
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(TableSlotCount, 1);
}

TEST_F(OpeningTables, BlankRowsSeparateThePhaseRegions)
{
    const struct {
        const char* what;
        std::vector<double> q;
        int16_t noSeparators;
        std::vector<std::string> rows;
    } cases[] = {
        {"liquid to vapour", {-9999998, 0, 0.5, 1, 9999998}, 0, {"1", "2", "", "3", "", "4", "5"}},
        {"switched off", {-9999998, 0, 0.5, 1, 9999998}, 1, {"1", "2", "3", "4", "5"}},
        {"subcooled to superheated", {-9999998, 9999998}, 0, {"1", "2"}},
        {"two-phase first", {0.5, 0.6}, 0, {"1", "2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Qualities(c.q);
        NoPhaseSeparators = c.noSeparators;
        const int16_t t = OpenTable(static_cast<int>(c.q.size()));
        EXPECT_EQ(RowNumbers(Window(t)), c.rows);
    }
    // Added to an existing table, a two-phase first point gets a blank row
    // after the "New Isoline" row: the previous quality starts at 0.
    NoPhaseSeparators = 0;
    Qualities({-9999998});
    const int16_t t = OpenTable(1);
    AddToCurrentTable = 1;
    Qualities({0.5});
    OpenTable(1);
    EXPECT_EQ(RowNumbers(Window(t)), (std::vector<std::string>{"1", "", "", "1"}));
}

TEST_F(OpeningTables, ACancelledCalculationAsksBeforeItsRowsAreShown)
{
    CancelRequested = 1;
    answer = plat::MsgAnswer::No;
    OpenTable(2);
    EXPECT_EQ(TableSlotCount, 0);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].text, Message(TableText::CreateWithCalculated));
    // A stop in the error window shows the rows without asking.
    StoppedAtError = 1;
    questions.clear();
    OpenTable(2);
    EXPECT_EQ(TableSlotCount, 1);
    EXPECT_TRUE(questions.empty());
}

TEST_F(OpeningTables, WarningsAreToldOnceAndNoColumnsGiveNoTable)
{
    WarningRowsPending = 1;
    OpenTable(1);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].text, Message(TableText::ItalicWarnings));
    EXPECT_EQ(WarningRowsPending, 0);
    questions.clear();
    WarningRowsPending = 1;
    IgnoreWarningMessages = 1;
    OpenTable(1);
    EXPECT_TRUE(questions.empty());

    Select({});
    OpenTable(1);
    EXPECT_EQ(CurrentTable, 0);
    EXPECT_EQ(Tables[3].inUse, 0);
    EXPECT_FALSE(WindowList[2].visible);
}

// A table made behind the progress window (as every table from the
// Calculate menu is) tells of its rows in italics once that window has gone,
// not over it: with the note over the progress window, which goes right
// after the note, the window manager found no window to give the keyboard
// back to (the main window being blocked by the one going).
TEST_F(OpeningTables, TheWarningNoteComesAfterTheProgressWindowHasGone)
{
    bool progressShownAtTheNote = true;
    plat::SetMessageBoxHook([&](const plat::MessageBoxRequest& box) {
        questions.push_back({plat::Utf16ToUtf8(box.text), box.defaultButton});
        const plat::Window* progress = ProgressWindow();
        progressShownAtTheNote = progress && progress->IsVisible();
        return plat::MsgAnswer::Ok;
    });
    StartProgressWindow(10, true);
    ASSERT_NE(ProgressWindow(), nullptr);
    ASSERT_TRUE(ProgressWindow()->IsVisible());
    WarningRowsPending = 1;
    OpenTable(1);
    EXPECT_TRUE(questions.empty()) << "the note came over the progress window";
    EXPECT_EQ(WarningRowsPending, 0);
    EndProgressWindow();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].text, Message(TableText::ItalicWarnings));
    EXPECT_FALSE(progressShownAtTheNote);
    // Without the progress window the note comes at once.
    questions.clear();
    WarningRowsPending = 1;
    OpenTable(1);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].text, Message(TableText::ItalicWarnings));
}

TEST_F(OpeningTables, TheFiveHundredAndFirstTableIsRefused)
{
    TableSlotCount = MaxTables;
    OpenTable(1);
    EXPECT_EQ(TableSlotCount, MaxTables);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].text, Message(TableText::NoMoreTables));
    EXPECT_EQ(TableWindow(MaxTables), nullptr);
    EXPECT_TRUE(WindowList.empty());
}

TEST_F(OpeningTables, TheSessionReaderOpensTablesHidden)
{
    LoadingSession = 1;
    const int16_t t = OpenTable(1, 0, "1: methane: Specified state points");
    EXPECT_FALSE(Window(t).IsShownFlag());
    EXPECT_EQ(Tables[static_cast<size_t>(t)].inUse, 1);
}

// The first table window opens at a size that shows its headings and a
// dozen rows (the design size showed hardly one), inside the main window.
TEST_F(OpeningTables, AFirstTableWindowShowsItsRows)
{
    frame.Move(plat::Rect::FromSize(0, 0, 1200, 900));
    Select({TemperatureCode, PressureCode, DensityCode, EnthalpyCode});
    for (int r = 1; r <= 40; ++r)
        for (int16_t c : {TemperatureCode, PressureCode, DensityCode, EnthalpyCode})
            SetRow(r, c, 100 + r + c * 0.25);
    const int16_t t = OpenTable(40, 1, "Rows");
    PropertyGrid& w = Window(t);
    const plat::Rect client = w.grid.GetClientRect();
    const int shown = ShownRows(w);
    int y = w.grid.GetRowHeight(0);
    for (int r = 1; r <= shown; ++r)
        y += w.grid.GetRowHeight(r);
    EXPECT_GE(shown, 10) << w.GetRect().Width() << "x" << w.GetRect().Height() << " client " << client.Width() << "x"
                         << client.Height() << " frame " << frame.GetClientRect().Height();
    // Every column shows whole.
    int width = 0;
    for (int c = 0; c < w.Cols(); ++c)
        width += w.grid.GetColumnWidth(c);
    EXPECT_LE(width, client.Width());
    EXPECT_LE(w.GetRect().bottom, frame.GetClientRect().Height());
    const std::string png = (std::filesystem::temp_directory_path() / "table_first_window.png").string();
    ASSERT_TRUE(plat::SaveScreenshot(w, png));
    plat::Image shot;
    ASSERT_TRUE(shot.LoadFromFile(png));
    EXPECT_GE(shot.Height(), y);
    // A second window takes the size of the first.
    const int16_t u = OpenTable(3, 1, "Few rows");
    EXPECT_EQ(Window(u).GetRect().Height(), w.GetRect().Height());
}

// A table of many rows made by a calculation run goes into its window in
// slices (the user-interface thread answers in between); every row arrives
// whole, numbered, with its phase separator rows and its warning italics.
TEST_F(OpeningTables, ALargeTableFromACalculationRunArrivesWhole)
{
    constexpr int kRows = 30000;
    Select({TemperatureCode, PressureCode, QualityCode});
    ShowSatBoundaries = 1;
    for (int r = 1; r <= kRows; ++r) {
        SetRow(r, TemperatureCode, 100 + r * 0.01);
        SetRow(r, PressureCode, 1000 + r);
        // Liquid, then two-phase states from row 20 001 on: one separator row there.
        SetRow(r, QualityCode, r <= 20000 ? -9999998 : 0.5);
    }
    RowMessages[12345] = "a warning";
    ASSERT_TRUE(CalcRun::Execute([] {
        NewRowCount = kRows;
        PropertyCode::NewTableWindow(0, 0, -1, 1, 1, "Many rows");
    }));
    PropertyGrid& w = Window(CurrentTable);
    ASSERT_EQ(w.Rows(), kRows + 2);
    EXPECT_EQ(w.Rows(), w.grid2.Rows());
    for (int r : {1, 9999, 12345, 20000}) {
        EXPECT_EQ(w.Text(r, 0), std::to_string(r));
        EXPECT_EQ(Library::ParseNumber(w.grid2.Text(r, 2)), 1000 + r) << r;
    }
    EXPECT_EQ(w.Text(20001, 0), "");  // the separator row
    for (int r : {20001, 29999, 30000})
        EXPECT_EQ(w.Text(r + 1, 0), std::to_string(r));
    EXPECT_TRUE(w.grid.GetItemItalic(12345, 1));
    EXPECT_FALSE(w.grid.GetItemItalic(12346, 1));
    EXPECT_TRUE(w.IsShownFlag());

    // As many rows again added to the table: they follow its "New Isoline" row.
    // (The run gave its buffer back: the rows are made anew.)
    for (int r = 1; r <= kRows; ++r) {
        SetRow(r, TemperatureCode, 100 + r * 0.01);
        SetRow(r, PressureCode, 1000 + r);
        SetRow(r, QualityCode, r <= 20000 ? -9999998 : 0.5);
    }
    AddToCurrentTable = 1;
    const int16_t t = CurrentTable;
    ASSERT_TRUE(CalcRun::Execute([] {
        NewRowCount = kRows;
        PropertyCode::NewTableWindow(0, 0, -1, 1, 1, "Many rows");
    }));
    ASSERT_EQ(CurrentTable, t);
    ASSERT_EQ(w.Rows(), 2 * kRows + 3 + 1);  // a second separator row
    EXPECT_EQ(w.Rows(), w.grid2.Rows());
    EXPECT_EQ(w.grid2.Text(kRows + 2, 0), "New Isoline");
    EXPECT_EQ(w.Text(kRows + 3, 0), "1");
    EXPECT_EQ(Library::ParseNumber(w.grid2.Text(kRows + 3, 2)), 1001);
    EXPECT_EQ(w.Text(w.Rows() - 1, 0), std::to_string(kRows));
    EXPECT_EQ(Library::ParseNumber(w.grid2.Text(w.Rows() - 1, 2)), 1000 + kRows);
}

// A new table of many rows shows a dozen of them, inside the workspace,
// whatever window it takes its size or place from: a table of one state
// point (which shows just that row) active or not, such a table low in the
// workspace, a plot beside it, or a maximised table (the new table opens
// maximised and shows its rows when restored). A short table shows all its
// rows.
TEST_F(OpeningTables, ANewTableShowsADozenRowsWhateverWindowItsSizeComesFrom)
{
    frame.Move(plat::Rect::FromSize(0, 0, 1024, 740));
    PlotChild plot;
    const struct {
        const char* what;
        int rows;
        std::function<void()> before;
        bool maximised;
    } cases[] = {
        {"after a state-point table", 2000, [] { StatePoints(); }, false},
        {"a short table after a state-point table", 4, [] { StatePoints(); }, false},
        {"after a state-point table low in the workspace", 2000,
         [this] {
             const int16_t t = StatePoints();
             const plat::Rect area = frame.MdiClientRect();
             Window(t).Move(plat::Rect::FromSize(300, area.Height() - 240, 492, 221));
         },
         false},
        {"after a state-point table, a plot active", 2000,
         [this, &plot] {
             StatePoints();
             ASSERT_TRUE(plot.Create(&frame, u"plot"));
             plot.tag = "-1";
             plot.Show();
             plot.Activate();
             plot.Move(plat::Rect::FromSize(200, 300, 400, 300));
         },
         false},
        {"after a maximised table", 2000,
         [] {
             const int16_t t = StatePoints();
             Window(t).ShowMaximized();
             Window(t).Activate();
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetTables();
        TableSlotCount = WindowMenuCount = WindowNumber = CurrentTable = 0;
        c.before();
        Select({TemperatureCode, PressureCode, DensityCode, EnthalpyCode});
        for (int r = 1; r <= c.rows; ++r)
            for (int16_t code : {TemperatureCode, PressureCode, DensityCode, EnthalpyCode})
                SetRow(r, code, 100 + r + code * 0.25);
        const int16_t t = OpenTable(c.rows, 1, "Rows");
        PropertyGrid& w = Window(t);
        EXPECT_EQ(w.IsMaximized(), c.maximised);
        if (c.maximised)
            w.Restore();
        const plat::Rect r = w.GetRect(), area = frame.MdiClientRect();
        EXPECT_GE(ShownRows(w), std::min(c.rows, 12))
            << r.left << "," << r.top << " " << r.Width() << "x" << r.Height();
        EXPECT_GE(r.left, 0);
        EXPECT_GE(r.top, 0);
        EXPECT_LE(r.right, area.Width());
        EXPECT_LE(r.bottom, area.Height());
    }
}

} // namespace new_table_test
