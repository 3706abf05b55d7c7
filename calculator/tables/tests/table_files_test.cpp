// Tables written to text files and read back from them.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <numeric>
#include <sstream>
#include <thread>

#include "calculator/shell/Banner.h"
#include "calculator/shell/Library.h"
#include "calculator/shell/Messages.h"
#include "calculator/tables/ColumnFormat.h"
#include "calculator/tables/ReadData.h"
#include "calculator/tables/SaveTables.h"
#include "calculator/shell/TableHeadings.h"
#include "calculator/tables/TableTexts.h"
#include "calculator/tables/tests/TablesFixture.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/os/Files.h"
#include "platform/os/TestFolder.h"
#include "platform/os/Text.h"
#include "platform/thread/UiThread.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"
#include "platform/window/MessageBox.h"

namespace table_files_test {

using namespace praxol;
using tables_fixture::TablesTest;

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t crlf = text.find("\r\n"); crlf != std::string::npos; crlf = text.find("\r\n", start)) {
        out.push_back(text.substr(start, crlf - start));
        start = crlf + 2;
    }
    EXPECT_EQ(start, text.size()) << "every line ends with CR LF";
    return out;
}

struct TableFiles : TablesTest {
    std::vector<std::string> notes;
    void SetUp() override
    {
        TablesTest::SetUp();
        plat::SetMessageBoxHook([this](const plat::MessageBoxRequest& box) {
            notes.push_back(plat::Utf16ToUtf8(box.text));
            return plat::MsgAnswer::Ok;
        });
        HeadingsFromWindows();
        IncludeColumnHeadings = 1;
        IncludeRowNumbers = 1;
        PageWidthOption = 0;
        DelimiterKind = 0;
        SaveColumnWidth = 13;
        FirstColumnStart = 7;
    }
    void TearDown() override
    {
        plat::SetMessageBoxHook(nullptr);
        TablesTest::TearDown();
    }
    static int16_t Fixed(std::vector<int16_t> codes, int rows) { return FixedTable(std::move(codes), rows); }
    static int Tag(int16_t slot) { return static_cast<int>(Window(slot).TagValue()); }
};

TEST_F(TableFiles, FullWidthWithTabsHeadingsAndRowNumbers)
{
    const int16_t t = Fixed({TemperatureCode, PressureCode, DensityCode}, 2);
    PropertyGrid& w = Window(t);
    const auto lines = Lines(SaveTables::TablesText({Tag(t)}));
    ASSERT_EQ(lines.size(), 1u + 1 + 3 + 2 + 2);
    EXPECT_EQ(lines[0], plat::Utf16ToUtf8(w.Caption()));
    EXPECT_EQ(lines[1], "");
    for (int k = 2; k <= 3; ++k) {
        EXPECT_EQ(lines[static_cast<size_t>(k)].front(), '\t') << "the row-number heading is empty";
        EXPECT_NE(lines[static_cast<size_t>(k)].back(), '\t') << "no separator after the last cell";
    }
    EXPECT_EQ(lines[4], "\t\t\t") << "two-line headings: a third line of separators only";
    EXPECT_EQ(lines[5], "1\t" + w.Text(1, 1) + "\t" + w.Text(1, 2) + "\t" + w.Text(1, 3));
    EXPECT_EQ(lines[7], "");
    EXPECT_EQ(lines[8], "");
}

TEST_F(TableFiles, PageWidthPlacesSixColumnsPerBlock)
{
    const int16_t t =
        Fixed({TemperatureCode, PressureCode, DensityCode, VolumeCode, EnergyCode, EnthalpyCode, EntropyCode}, 2);
    DelimiterKind = 2;
    PageWidthOption = 1;
    for (int rowNumbers : {1, 0}) {
        IncludeRowNumbers = static_cast<int16_t>(rowNumbers);
        FirstColumnStart = rowNumbers ? 7 : 1;
        const auto lines = Lines(SaveTables::TablesText({Tag(t)}));
        // Block 1: three heading lines, two rows, an empty line; block 2 the same; one more empty line.
        ASSERT_EQ(lines.size(), 2u + (3 + 2 + 1) * 2 + 1) << rowNumbers;
        const std::string& row = lines[5];
        const std::vector<size_t> starts = rowNumbers ? std::vector<size_t>{7, 20, 33, 46, 59, 72}
                                                      : std::vector<size_t>{1, 14, 27, 40, 53, 66};
        for (size_t k = 0; k < starts.size(); ++k) {
            ASSERT_GT(row.size(), starts[k] - 1);
            EXPECT_EQ(row[starts[k] - 1], '3') << rowNumbers << " column " << k + 1 << ": " << row;
            if (starts[k] > 1) {
                EXPECT_EQ(row[starts[k] - 2], ' ');
            }
        }
        if (rowNumbers) {
            EXPECT_EQ(row.substr(0, 2), "1 ");
        }
        // The seventh column makes a block of its own, with the row numbers again.
        EXPECT_EQ(lines[11].substr(0, 1), rowNumbers ? "1" : "3");
        EXPECT_EQ(lines.back(), "");
    }
}

TEST_F(TableFiles, HeadingsArePlainAndCellsAsShown)
{
    const int16_t t = Fixed({TemperatureCode, PressureCode}, 1);
    PropertyGrid& w = Window(t);
    w.SetText(0, 1, "Temperature\r\n(\u00B0C)");
    w.SetText(0, 2, "Area\r\n(m\u00B2)");
    w.SetText(1, 2, "Superheated");
    const auto lines = Lines(SaveTables::TablesText({Tag(t)}));
    EXPECT_EQ(lines[2], "\tTemperature\tArea");
    EXPECT_EQ(lines[3], "\t(C)\t(m^2)");
    EXPECT_EQ(lines[4], "\t\t");
    EXPECT_EQ(lines[5], "1\t" + w.Text(1, 1) + "\tSuperheated");
    // A heading of four lines loses the fourth.
    w.SetText(0, 1, "Liquid\r\nFugacity\r\nmethane\r\n(MPa)");
    const auto four = Lines(SaveTables::TablesText({Tag(t)}));
    EXPECT_EQ(four[2], "\tLiquid\tArea");
    EXPECT_EQ(four[4], "\tmethane\t");
    EXPECT_EQ(four[5], "1\t" + w.Text(1, 1) + "\tSuperheated");
}

TEST_F(TableFiles, SavingReplacesTheFileAndAFailedWriteLeavesTheOldOne)
{
    const int16_t t = Fixed({TemperatureCode, PressureCode}, 2);
    OsTempFolder folder;
    const std::string path = folder.Path("tables.txt");
    {
        std::ofstream(path) << "old contents";
    }
    ASSERT_TRUE(SaveTables::SaveTablesFile(path, {Tag(t)}));
    std::stringstream saved;
    saved << std::ifstream(path, std::ios::binary).rdbuf();
    EXPECT_EQ(saved.str(), SaveTables::TablesText({Tag(t)}));
    EXPECT_TRUE(notes.empty());
    // The temporary file is taken away before it is put in place: the save fails.
    plat::SetFileCallRecorder([](plat::FileCall call, const std::string& p) {
        if (call == plat::FileCall::Write)
            plat::RemoveFile(p);
    });
    Window(t).SetText(1, 1, "changed");
    EXPECT_FALSE(SaveTables::SaveTablesFile(path, {Tag(t)}));
    plat::SetFileCallRecorder(nullptr);
    std::stringstream after;
    after << std::ifstream(path, std::ios::binary).rdbuf();
    EXPECT_EQ(after.str(), saved.str()) << "the old file stays whole";
    EXPECT_EQ(plat::ListFolder(folder.Path()), std::vector<std::string>{"tables.txt"}) << "no temporary is left";
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find(path), std::string::npos) << notes[0];
}

TEST_F(TableFiles, AWidthAboveSixteenBitsWritesNothingAndKeepsTheDialogOpen)
{
    const int16_t t = Fixed({TemperatureCode, PressureCode}, 1);
    (void)t;
    SaveMode = 1;
    bool stillOpen = false;
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        d.GetDlgItem(SaveTablesIds::ColumnWidth)->SetText(u"40000");
        d.GetDlgItemAs<plat::Button>(SaveTablesIds::RowNumberBox)->SetCheck(0);
        d.OnOK();
        stillOpen = d.Result() == 0;
        EXPECT_EQ(IncludeRowNumbers, 0) << "the boxes before the width are stored";
        EXPECT_TRUE(plat::SaveScreenshot(d, plat::TempFolder() + "save_tables.png"));
        d.OnCancel();
    });
    EXPECT_EQ(SaveTables::Show(), plat::IDCANCEL);
    plat::Dialog::SetModalHook(nullptr);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(SaveColumnWidth, 13);
}

// A plot active: no table is chosen to be saved, and OK says there is
// nothing to save instead of writing an empty file; printing the same.
TEST_F(TableFiles, AnEmptyChoiceSaysThereIsNothingToSaveAndWritesNoFile)
{
    Fixed({TemperatureCode, PressureCode}, 1);
    Fixed({TemperatureCode, DensityCode}, 1);
    int fileDialogs = 0;
    plat::FileDialog::SetShowHook([&](plat::FileDialog& dialog) {
        ++fileDialogs;
        dialog.Cancel();
    });
    for (const int16_t mode : {1, 0}) {
        SCOPED_TRACE(mode);
        SaveMode = mode;
        ActiveWindowIndex = -1;  // a plot
        notes.clear();
        int available = -1, selected = -1;
        bool stillOpen = false;
        plat::Dialog::SetModalHook([&](plat::Dialog& d) {
            available = d.GetDlgItemAs<plat::ListBox>(SaveTablesIds::AvailableTables)->GetCount();
            selected = d.GetDlgItemAs<plat::ListBox>(SaveTablesIds::SelectedTables)->GetCount();
            d.OnOK();
            stillOpen = d.Result() == 0;
            d.OnCancel();
        });
        EXPECT_EQ(SaveTables::Show(), plat::IDCANCEL);
        plat::Dialog::SetModalHook(nullptr);
        EXPECT_EQ(available, 2);
        EXPECT_EQ(selected, 0);
        EXPECT_TRUE(stillOpen);
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(notes[0], Message(mode == 1 ? TableText::NothingToSave : TableText::NothingToPrint));
    }
    plat::FileDialog::SetShowHook(nullptr);
    EXPECT_EQ(fileDialogs, 0) << "no file is asked for, none written";
}

// The tables available stand in the order of their numbers (2 before 10,
// 10 before 21); ">" moves the tables chosen, and only them, and one put back
// from the tables to be saved returns to its place among them.
TEST_F(TableFiles, TheTablesAvailableStandInTheOrderOfTheirNumbers)
{
    WindowList.clear();
    for (int k = 1; k <= 21; ++k)
        WindowList.push_back({k, true, std::to_string(k) + ": methane: Saturation table"});
    WindowList.push_back({-1, true, "22: methane: plot"});
    SaveMode = 1;
    ActiveWindowIndex = -1;  // a plot: nothing is chosen before
    std::vector<std::vector<int>> orders;
    std::vector<int> chosen;  // the tables to be saved once "2" and "10" were moved there
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        auto& available = *d.GetDlgItemAs<plat::ListBox>(SaveTablesIds::AvailableTables);
        auto& selected = *d.GetDlgItemAs<plat::ListBox>(SaveTablesIds::SelectedTables);
        auto order = [&available] {
            std::vector<int> numbers;
            for (int i = 0; i < available.GetCount(); ++i) {
                numbers.push_back(std::stoi(plat::Utf16ToUtf8(available.GetText(i))));
                EXPECT_EQ(static_cast<int>(available.GetItemData(i)), numbers.back()) << "the entry keeps its table";
            }
            return numbers;
        };
        orders.push_back(order());
        // "2" and "10" to the tables to be saved, and back.
        for (int i = 0; i < available.GetCount(); ++i)
            available.SetSel(i, i == 1 || i == 9);
        d.GetDlgItemAs<plat::Button>(SaveTablesIds::MoveBox0)->Click();
        orders.push_back(order());
        for (int i = 0; i < selected.GetCount(); ++i)
            chosen.push_back(static_cast<int>(selected.GetItemData(i)));
        for (int i = 0; i < selected.GetCount(); ++i)
            selected.SetSel(i, true);
        d.GetDlgItemAs<plat::Button>(SaveTablesIds::MoveBox0 + 2)->Click();
        orders.push_back(order());
        d.OnCancel();
    });
    EXPECT_EQ(SaveTables::Show(), plat::IDCANCEL);
    plat::Dialog::SetModalHook(nullptr);
    WindowList.clear();
    std::vector<int> all(21);
    std::iota(all.begin(), all.end(), 1);
    std::vector<int> without = all;
    without.erase(without.begin() + 9);
    without.erase(without.begin() + 1);
    ASSERT_EQ(orders.size(), 3u);
    EXPECT_EQ(orders[0], all);
    EXPECT_EQ(orders[1], without);
    EXPECT_EQ(orders[2], all);
    EXPECT_EQ(chosen, (std::vector<int>{2, 10})) << "only the tables chosen move";
}

// ---- reading ---------------------------------------------------------------------

TEST_F(TableFiles, SplittingLinesIntoFields)
{
    struct Case {
        const char* line;
        bool commas;
        std::vector<std::string> fields;
    } cases[] = {
        {"1;;3", true, {"1", "", "3"}},
        {"1 ,  2", true, {"1", "2"}},
        {"1\t2\t\t4", false, {"1", "2", "", "4"}},
        {"1,5 2,5", false, {"1,5", "2,5"}},
        {"\"a b\",2", true, {"a b", "", "2"}},
        {"\"open", true, {"open"}},
        {"  1   2  ", true, {"", "1", "2"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadData::SplitFields(c.line, c.commas), c.fields) << c.line;
    std::string many;
    for (int k = 1; k <= 60; ++k)
        many += std::to_string(k) + " ";
    const auto fields = ReadData::SplitFields(many, true);
    ASSERT_EQ(fields.size(), 50u);
    EXPECT_EQ(fields.back(), "50");
}

TEST_F(TableFiles, HeadingsAsListLines)
{
    EXPECT_EQ(ReadData::HeadingListText("Liquid\r\nDensity\r\n(kg/m3)"), "Density (L) (kg/m3)");
    EXPECT_EQ(ReadData::HeadingListText("Vapor Phase\r\nEnthalpy\r\n(kJ/kg)"), "Enthalpy (V) (kJ/kg)");
    EXPECT_EQ(ReadData::HeadingListText("\r\nTemperature\r\n(K)"), "Temperature (K)");
}

TEST_F(TableFiles, DecodingDataFiles)
{
    const auto utf8 = ReadData::DecodeDataFile("1\t\xC2\xB0" "C\r\n2\r3\n", "f");
    ASSERT_TRUE(utf8.ok);
    EXPECT_EQ(utf8.lines, (std::vector<std::string>{"1\t\u00B0C", "2", "3"}));
    const auto cp = ReadData::DecodeDataFile("1 \xB0" "C\r\n", "f");
    ASSERT_TRUE(cp.ok);
    EXPECT_EQ(cp.lines, (std::vector<std::string>{"1 \u00B0C"}));
    const auto binary = ReadData::DecodeDataFile(std::string("1\0 2", 4), "data.bin");
    EXPECT_FALSE(binary.ok);
    EXPECT_NE(binary.error.find("data.bin"), std::string::npos);
    // An editor's byte-order mark: the first line keeps its number.
    const auto marked = ReadData::DecodeDataFile("\xEF\xBB\xBF" "300 1\r\n310 2\r\n", "f");
    ASSERT_TRUE(marked.ok);
    EXPECT_EQ(marked.lines, (std::vector<std::string>{"300 1", "310 2"}));
    const auto longLine = ReadData::DecodeDataFile(std::string(ReadData::kMaxLineChars + 1, '1'), "long.txt");
    EXPECT_FALSE(longLine.ok);
    EXPECT_NE(longLine.error.find("long.txt"), std::string::npos);
}

using ReadingTables = TableFiles;

TEST_F(ReadingTables, AFileSavedWithTabsHeadingsAndRowNumbersReadsBack)
{
    const int16_t fixed = Fixed({TemperatureCode, PressureCode}, 3);
    const std::string text = SaveTables::TablesText({Tag(fixed)});
    const auto file = ReadData::DecodeDataFile(text, "saved.txt");
    ASSERT_TRUE(file.ok);
    const int16_t t = StatePoints();
    PropertyGrid& w = Window(t);
    w.grid.SetFocusCell(1, 1);
    // The caption begins with the window number and a digit of the chosen
    // column ("1: methane: ..."): it is no row.
    ASSERT_EQ(file.lines[0].substr(0, 3), "1: ");
    ReadData::ReadLines(file.lines, {{1, 1}, {3, 2}});
    EXPECT_EQ(Library::ParseNumber(w.grid2.Text(1, 1)), 1) << "field 1 is the row number, not the caption's";
    w.grid.SetFocusCell(1, 1);
    ReadData::ReadLines(file.lines, {{2, 1}, {3, 2}});
    ASSERT_EQ(w.Rows() - 1, 4) << "three rows and the empty one below";
    // The same numbers (the state-point table has calculated its rows since).
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 2; ++c)
            EXPECT_DOUBLE_EQ(Library::ParseNumber(w.grid2.Text(r, c)), Library::ParseNumber(Window(fixed).Text(r, c)))
                << r << ", " << c;
}

// Every cell of a table read from a fixture of lines (tabs, commas, quotes,
// exponents, signs, state marks, captions and texts among them), shown and
// kept, as the record of the reading holds them: first into a new table,
// then a second file's lines over two of its rows and past its end. The
// record was written by the reading itself; a change in what the reading
// or the row calculation writes shows here cell by cell.
TEST_F(ReadingTables, AFixtureReadsToTheCellsOnRecord)
{
    auto fileLines = [](const char* name) {
        std::ifstream in(std::string(TEST_DATA_DIR) + "/" + name, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto file = ReadData::DecodeDataFile(bytes, name);
        EXPECT_TRUE(file.ok) << name;
        return file.lines;
    };
    const std::vector<std::string> lines = fileLines("read_data_lines.txt");
    ASSERT_GT(lines.size(), 30u);
    // A gas whose values follow its temperature and pressure (no number,
    // infinities, zeros and negative values among them).
    fake->SetAnswer("PxFlashTP", [](const PxCall& c) {
        const double t = c.Reals(0)[0], p = c.Reals(1)[0], d = p / (8.314472 * t);
        for (size_t k : {3, 4, 5})
            c.SetReal(k, d);
        c.SetReal(8, 998);
        c.SetReal(9, 20.8 * t);
        c.SetReal(10, 20.8 * t + p / d);
        c.SetReal(11, 29.1 * std::log(t) - 8.314472 * std::log(p));
        c.SetReal(12, 20.8);
        c.SetReal(13, 29.1);
        c.SetReal(14, 20 * std::sqrt(t));
    });
    fake->SetAnswer("PxStateExtended", [](const PxCall& c) {
        const double t = c.Reals(0)[0], d = c.Reals(1)[0];
        const double values[] = {8.314472 * t * d, 20.8 * t, 29.1 * t, 29.1 * std::log(t) + 8.314472 * std::log(d),
                                 20.8, 29.1, 20 * std::sqrt(t), 1 - d / 50, 0.25 / t, -1e5 * d, 3e-9 * t * t};
        for (size_t k = 0; k < std::size(values); ++k)
            c.SetReal(3 + k, values[k]);
    });
    fake->SetAnswer("PxHeatCapacities", [](const PxCall& c) { c.SetReal(4, 29.1 + c.Reals(0)[0] / 1000); });
    fake->SetAnswer("PxVirialB", [](const PxCall& c) { c.SetReal(2, -0.1 + c.Reals(0)[0] / 1e4); });
    fake->SetAnswer("PxVirialC", [](const PxCall& c) { c.SetReal(2, 1e-3 * c.Reals(0)[0]); });
    fake->SetAnswer("PxFugacity", [](const PxCall& c) { c.SetReal(3, 0.97 * c.Reals(1)[0] * c.Reals(0)[0]); });
    PropertySelected.fill(0);
    for (int c = 1; c <= PropertyCodeCount; ++c)
        if (PropertyGroup[static_cast<size_t>(c)] == 1)
            PropertySelected[static_cast<size_t>(c)] = 1;
    NewRowCount = 1;
    PropertyCode::NewTableWindow(0, 0, -1, 0, 1, "State points");
    PropertyGrid& w = Window(CurrentTable);
    w.grid.SetFocusCell(1, 1);
    ReadData::ReadLines(lines, {{1, 1}, {2, 2}});
    const int firstRows = w.Rows();
    w.grid.SetFocusCell(firstRows - 3, 1);
    ReadData::ReadLines({"305 150", "315 175", "325 200", "335 225"}, {{1, 1}, {2, 2}});
    ASSERT_EQ(w.Rows(), firstRows + 2) << "two rows overwritten, two added";
    // A line per cell: row, column, the shown text and the kept one (line
    // ends within a text written as "|").
    auto flat = [](std::string text) {
        for (char& ch : text)
            if (ch == '\r' || ch == '\n')
                ch = '|';
        return text;
    };
    std::string cells;
    for (int r = 0; r < w.Rows(); ++r)
        for (int c = 0; c < w.Cols(); ++c)
            cells += std::to_string(r) + "\t" + std::to_string(c) + "\t" + flat(w.Text(r, c)) + "\t" +
                     flat(w.grid2.Text(r, c)) + "\n";
    std::ifstream in(std::string(TEST_DATA_DIR) + "/read_data_cells.txt", std::ios::binary);
    const std::string record((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(record.empty());
    if (cells != record) {
        std::istringstream got(cells), want(record);
        std::string a, b;
        for (int line = 1; std::getline(want, b); ++line) {
            if (!std::getline(got, a) || a != b) {
                ADD_FAILURE() << "line " << line << ": read \"" << a << "\", on record \"" << b << "\"";
                break;
            }
        }
        EXPECT_EQ(cells.size(), record.size());
    }
}

TEST_F(ReadingTables, ManyLinesAreReadBehindTheProgressWindowAndCancelStopsThere)
{
    std::vector<std::string> lines;
    for (int k = 0; k < 4000; ++k)
        lines.push_back(std::to_string(300 + k % 100) + " " + std::to_string(100 + k % 50));
    // Read whole: every line is a row, calculated, and the window is gone again.
    PropertyGrid& w = Window(StatePoints());
    w.grid.SetFocusCell(1, 1);
    ReadData::ReadLines(lines, {{1, 1}, {2, 2}});
    ASSERT_EQ(w.Rows() - 1, 4001);
    EXPECT_EQ(Library::ParseNumber(w.grid2.Text(4000, 1)), 399);
    EXPECT_FALSE(w.Text(4000, 3).empty()) << "the last row was calculated";
    ASSERT_NE(ProgressWindow(), nullptr);
    EXPECT_FALSE(ProgressWindow()->IsVisible());
    // Cancel in the progress window as soon as it shows.
    ResetTables();
    PropertyGrid& v = Window(StatePoints());
    v.grid.SetFocusCell(1, 1);
    std::atomic<bool> clicked{false};
    std::thread user([&clicked] {
        for (int wait = 0; wait < 20000 && !clicked; ++wait) {
            plat::CallOnUiThread([&clicked] {
                if (plat::Window* p = ProgressWindow(); p && p->IsVisible()) {
                    EXPECT_TRUE(plat::SaveScreenshot(*p, plat::TempFolder() + "read_data_progress.png"));
                    p->GetDlgItemAs<plat::Button>(plat::IDCANCEL)->Click();
                    clicked = true;
                }
            });
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    ReadData::ReadLines(lines, {{1, 1}, {2, 2}});
    user.join();
    ASSERT_TRUE(clicked);
    EXPECT_LT(v.Rows() - 1, 4000) << "the reading stopped: no row was added for the lines not read";
    for (int r = 1; r < v.Rows(); ++r)
        ASSERT_TRUE(v.Text(r, 3).empty()) << "row " << r << ": nothing is calculated after a Cancel";
    EXPECT_FALSE(ProgressWindow()->IsVisible());
}

TEST_F(ReadingTables, LinesThatAreNotNumbersInTheChosenColumnsAreSkipped)
{
    const std::vector<std::string> lines = {
        "12: nitrogen: Isotherm at 300 K",  // a caption of Save Tables
        "1 Temperature Pressure",           // a heading line beginning with a number
        "2 300 100",
        "3 310 -",                          // a text in a chosen column
        "4 320",                            // a short line: the empty field passes
        "5 330L 120",                       // a state mark
        "6 \"x\" \"y\"",
    };
    const auto rows = ReadData::DataRows(lines, {{2, 1}, {3, 2}}, {true, true}, true);
    EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{{"300", "100"}, {"320", ""}, {"330L", "120"}}));
    // A comment column takes texts: only the numeric one decides.
    const auto notes = ReadData::DataRows(lines, {{2, 1}, {3, 2}}, {true, false}, true);
    EXPECT_EQ(notes.size(), 4u);
    EXPECT_TRUE(ReadData::IsSavedCaption("12: nitrogen: p = 1 MPa"));
    EXPECT_FALSE(ReadData::IsSavedCaption("12 13"));
    EXPECT_FALSE(ReadData::IsSavedCaption(": x"));
}

TEST_F(ReadingTables, ReadingStartsAtTheCurrentRowAndWithoutATargetChangesNothing)
{
    const int16_t t = StatePoints();
    PropertyGrid& w = Window(t);
    const std::vector<std::string> lines = {"300 1", "text", "", "310 2", "\"q\" 9"};
    ReadData::ReadLines(lines, {});
    EXPECT_EQ(w.Rows(), 2) << "no rows appended without a target";
    EXPECT_TRUE(w.Text(1, 1).empty());
    w.grid.SetFocusCell(1, 1);
    ReadData::ReadLines({"1 2 3"}, {});
    w.SetText(1, 2, "5");
    ReadData::ReadLines({"300 1", "310 2"}, {{1, 1}, {9, 2}});
    EXPECT_EQ(w.Text(1, 1), "300");
    EXPECT_EQ(w.Text(2, 1), "310");
    EXPECT_EQ(w.Text(1, 2), "") << "a field beyond the line writes an empty text";
    w.grid.SetFocusCell(2, 1);
    ReadData::ReadLines({"400", "410", "420"}, {{1, 1}});
    EXPECT_EQ(w.Text(1, 1), "300");
    EXPECT_EQ(w.Text(2, 1), "400");
    EXPECT_EQ(w.Text(4, 1), "420");
}

} // namespace table_files_test

namespace table_files_test {

struct ReadDataDialog : tables_fixture::DialogTest {
    OsTempFolder folder;
    // The texts of PropertyBox(0)'s list.
    std::vector<std::string> listed;
    std::string path;
    void SetUp() override
    {
        DialogTest::SetUp();
        path = folder.Write("data.txt", "1 300 2\r\n2 310 3\r\n");
        act = [this](plat::Dialog& d) {
            listed.clear();
            auto* list = d.GetDlgItemAs<plat::ComboBox>(ReadDataIds::FirstPropertyBox);
            ASSERT_NE(list, nullptr);
            for (int i = 0; i < list->GetCount(); ++i)
                listed.push_back(plat::Utf16ToUtf8(list->GetLBText(i)));
            EXPECT_EQ(plat::Utf16ToUtf8(d.GetDlgItem(ReadDataIds::FileName)->GetText()), path);
            EXPECT_NE(plat::Utf16ToUtf8(d.GetDlgItem(ReadDataIds::TxtBox)->GetText()).find("2 310 3"), std::string::npos);
        };
    }
};

TEST_F(ReadDataDialog, TheListsFollowTheTableAlsoInAReusedSlot)
{
    StatePoints();
    ok = false;
    ASSERT_EQ(ReadData::ShowDialog(path), plat::IDCANCEL);
    ASSERT_EQ(listed.size(), 4u);  // the empty entry and three columns
    EXPECT_EQ(listed[1].substr(0, 11), "Temperature");
    // The session is closed; the next table takes slot 1 again, with other columns.
    CloseSessionTables();
    Select({PressureCode, EnthalpyCode});
    NewRowCount = 1;
    PropertyCode::NewTableWindow(0, 0, -1, 0, 1, "Other points");
    ASSERT_EQ(CurrentTable, 1);
    ASSERT_EQ(ReadData::ShowDialog(path), plat::IDCANCEL);
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[1].substr(0, 8), "Pressure");
}

// The widths the columns of a read table end with: each column as wide as
// its widest calculated text needs (the text's width and a fifth, and the
// cell's margins), rows taken in their order, and never narrower than it was.
TEST_F(ReadingTables, ColumnsEndAsWideAsTheirWidestCalculatedTexts)
{
    std::vector<std::string> lines;
    for (int k = 0; k < 600; ++k) {
        const double t = 150 + (k * 37 % 900) * 0.731, p = std::pow(10.0, (k * 13 % 70) / 10.0);
        lines.push_back(std::to_string(t) + " " + std::to_string(p));
    }
    DefaultDigits = 12;  // texts wider than the columns begin
    PropertyGrid& w = Window(StatePoints());
    std::vector<int> before;
    for (int c = 0; c < w.Cols(); ++c)
        before.push_back(w.grid.GetColumnWidthTwips(c));
    w.grid.SetFocusCell(1, 1);
    ReadData::ReadLines(lines, {{1, 1}, {2, 2}});
    ASSERT_GE(w.Rows() - 1, 600);
    constexpr int px = plat::Grid::TwipsPerPixel;
    int calculated = 0;
    for (int c = 1; c < w.Cols(); ++c) {
        int expected = before[static_cast<size_t>(c)];
        for (int r = 1; r < w.Rows(); ++r) {
            if (w.grid2.Text(r, 0) == "-1" || w.Text(r, 3).empty())
                continue;
            calculated += c == 1 ? 1 : 0;
            const int needed =
                static_cast<int>(std::lround(w.grid.TextWidthTwips(plat::Utf8ToUtf16(w.Text(r, c))) * 1.2)) + 8 * px;
            if (needed > expected)
                expected = (needed + px / 2) / px * px;
        }
        EXPECT_EQ(w.grid.GetColumnWidthTwips(c), expected) << "column " << c;
        EXPECT_GT(w.grid.GetColumnWidthTwips(c), before[static_cast<size_t>(c)]) << "column " << c;
    }
    EXPECT_GE(calculated, 500);
}

// Rows read in a long pass keep what their reading did to their cells when
// they are not calculated: a state mark taken from a rejected temperature,
// the row marked failed; the rows around it are calculated.
TEST_F(ReadingTables, ARejectedRowAmongManyKeepsItsReadTexts)
{
    std::vector<std::string> lines;
    for (int k = 0; k < 300; ++k)
        lines.push_back(k % 100 == 50 ? "0L\t100" : std::to_string(300 + k % 100) + "\t" + std::to_string(100 + k));
    PropertyGrid& w = Window(StatePoints());
    w.grid.SetFocusCell(1, 1);
    ReadData::ReadLines(lines, {{1, 1}, {2, 2}});
    ASSERT_GE(w.Rows() - 1, 300);
    for (int r : {51, 151, 251}) {
        EXPECT_EQ(w.Text(r, 1), "0") << r;
        EXPECT_EQ(w.grid2.Text(r, 0), "-1") << r;
        EXPECT_TRUE(w.Text(r, 3).empty()) << r;
        EXPECT_FALSE(w.Text(r + 1, 3).empty()) << r + 1;
    }
    EXPECT_FALSE(w.Text(300, 3).empty());
}

} // namespace table_files_test
