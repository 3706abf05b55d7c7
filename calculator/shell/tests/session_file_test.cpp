#include <sys/stat.h>
#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <random>
#include <sstream>

#include "calculator/plots/GraphForm.h"
#include "calculator/plots/Graphics.h"
#include "calculator/plots/PlotCommands.h"
#include "calculator/shell/CalcFile.h"
#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/Library.h"
#include "calculator/shell/MainCaption.h"
#include "calculator/program/Session.h"
#include "calculator/program/SessionFile.h"
#include "calculator/substance/PropertyCode.h"
#include "calculator/shell/Preferences.h"
#include "calculator/shell/TableInfo.h"
#include "calculator/plots/PlotSetup.h"
#include "calculator/substance/Composition.h"
#include "calculator/substance/FluidCatalogue.h"
#include "calculator/substance/FluidSets.h"
#include "calculator/tables/SaveTables.h"
#include "calculator/tables/tests/TablesFixture.h"
#include "calculator/testing/LeftTemporaries.h"
#include "platform/os/Process.h"
#include "platform/window/InputBox.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/os/Files.h"
#include "platform/os/TestFolder.h"

namespace session_file_test {

using namespace praxol;
using tables_fixture::TablesTest;

struct SessionFile : TablesTest {
    void SetUp() override
    {
        TablesTest::SetUp();
        SetUp2();
    }
    // The catalogue and substance of these tests (also after a reset).
    void SetUp2()
    {
        UseFluid();
        FluidFileList = "/start/Fluids/METHANE.FLD";
        SubstanceName = "methane";
        FluidCount = 2;
        FluidFileName[1] = "METHANE.FLD";
        FluidFileName[2] = "NITROGEN.FLD";
        StartDir = "/start";
        ComponentFluid[1] = 1;
        MixtureName = "methane";
        Select({TemperatureCode, PressureCode, DensityCode});
    }
    void TearDown() override
    {
        CloseSessionTables();
        TablesTest::TearDown();
    }
    // A table of `rows` rows with distinct values.
    int16_t Table(int rows, const std::string& title, double base = 100)
    {
        for (int r = 1; r <= rows; ++r) {
            SetRow(r, TemperatureCode, base + r);
            SetRow(r, PressureCode, 1000 + r * 7.5);
            SetRow(r, DensityCode, 0.25 * r);
        }
        return OpenTable(rows, 1, title);
    }
    // A plot with points, a two-line title, notes and two labels.
    int16_t Plot(const std::string& name)
    {
        Graphics::NewPlotWindow(name, 1);
        const int16_t p = CurrentPlot;
        const auto s = static_cast<size_t>(p);
        GraphForm* w = PlotWindow(p);
        w->grid.SetRows(4);
        const char* cells[4][3] = {{"Set", "", "2;1;3;0"}, {"1.5", "2.5", ""}, {"2", "4", ""}, {"3", "9.25", ""}};
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c)
                w->grid.SetText(r, c, cells[r][c]);
        PlotXTitle[s] = "Temperature\r\n(K)";
        PlotYTitle[s] = "Pressure (MPa)";
        PlotXMin[s] = 0;
        PlotXMax[s] = 4;
        PlotXStep[s] = 1;
        PlotYMin[s] = 0;
        PlotYMax[s] = 10;
        PlotYStep[s] = 2;
        PlotNotes[s] = "He said \"hello\"\r\nand left";
        PlotXProperty[s] = TemperatureCode;
        PlotYProperty[s] = PressureCode;
        plat::SurfaceLabel* a = w->AddTextLabel("first\r\nlabel", "3;1.5;2.5");
        plat::Font f(u"DejaVu Sans", 11, true, false);
        a->SetLabelFont(f);
        a->SetForeColor(0x0000FF);
        w->AddTextLabel("second", "0;2;8");
        PlotLabelCount[s] = 2;
        return p;
    }
    std::string Reload(const std::string& bytes)
    {
        CloseSessionTables();
        std::string error;
        EXPECT_TRUE(GeneralCode::LoadSession(bytes, "test.pxs", &error)) << error;
        return error;
    }
    static std::vector<std::string> Lines(const std::string& bytes)
    {
        std::vector<std::string> lines;
        std::istringstream in(bytes);
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }
    static std::string Join(const std::vector<std::string>& lines)
    {
        std::string s;
        for (const std::string& l : lines)
            s += l + "\r\n";
        return s;
    }
    // The first line of the notes of the fixture's plot.
    static std::vector<std::string>::iterator NotesLine(std::vector<std::string>& lines)
    {
        const auto at = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("\"He said", 0) == 0; });
        EXPECT_NE(at, lines.end());
        return at;
    }
    static std::vector<std::vector<std::string>> Cells(int slot)
    {
        std::vector<std::vector<std::string>> cells;
        PropertyGrid& w = *TableWindow(slot);
        for (int r = 0; r < w.Rows(); ++r) {
            cells.emplace_back();
            for (int c = 0; c < w.Cols(); ++c)
                cells.back().push_back(w.Text(r, c) + "|" + w.grid2.Text(r, c));
        }
        return cells;
    }
    // What must not change when a file is refused.
    static std::string Fingerprint()
    {
        return GeneralCode::SessionBytes() + CurrentUnitNames[1] + CurrentUnitNames[2] + std::to_string(UnitSet[kFactorT]) +
               std::to_string(TableSlotCount) + std::to_string(PlotSlotCount) + std::to_string(WindowMenuCount);
    }
};

// Three tables of which the second was closed: slot 2 is "#", and the
// reopened session has two windows in slots 1 and 2 with the same cells.
TEST_F(SessionFile, AClosedSlotIsWrittenAsHashAndLaterTablesMoveUp)
{
    Table(3, "first");
    Table(2, "second", 200);
    Table(4, "third", 300);
    const auto first = Cells(1), third = Cells(3);
    const std::string caption3 = WindowList[2].caption;
    PropertyCode::CloseTable(2);
    const std::string bytes = GeneralCode::SessionBytes();
    const auto lines = Lines(bytes);
    size_t hashes = std::count(lines.begin(), lines.end(), std::string("#"));
    EXPECT_EQ(hashes, 1u);

    Reload(bytes);
    EXPECT_EQ(TableSlotCount, 2);
    EXPECT_EQ(Cells(1), first);
    EXPECT_EQ(Cells(2), third);
    EXPECT_EQ(WindowList[1].caption, caption3);
    EXPECT_EQ(plat::Utf16ToUtf8(TableWindow(2)->Caption()), caption3);
    EXPECT_TRUE(TableWindow(2)->Shown());
}

// Table records keep the set-up values, the substance and the columns;
// plots their points, scales, titles (with a line break), notes (with
// double quotes) and labels.
TEST_F(SessionFile, TablesAndPlotsRoundTripWhole)
{
    Table(3, "table");
    Tables[1].substanceText = "methane (DEF)";
    const int16_t p = Plot("T-p");
    const auto s = static_cast<size_t>(p);
    const auto cells = Cells(1);
    const TableState kept = Tables[1];
    const std::string caption = plat::Utf16ToUtf8(PlotWindow(p)->Caption());
    const std::string bytes = GeneralCode::SessionBytes();
    // The title's line break is two characters 191 on one line.
    EXPECT_NE(bytes.find("\"Temperature\xBF\xBF(K)\""), std::string::npos);
    EXPECT_EQ(bytes.find("He said \"hello"), std::string::npos);

    Reload(bytes);
    ASSERT_EQ(TableSlotCount, 1);
    ASSERT_EQ(PlotSlotCount, 1);
    EXPECT_EQ(Cells(1), cells);
    const TableState& t = Tables[1];
    EXPECT_EQ(t.columnCount, kept.columnCount);
    EXPECT_EQ(t.columnProperty, kept.columnProperty);
    EXPECT_EQ(t.columnPhase, kept.columnPhase);
    EXPECT_EQ(t.fixed, kept.fixed);
    EXPECT_EQ(t.sharedTP, kept.sharedTP);
    EXPECT_EQ(t.singleSatColumns, kept.singleSatColumns);
    EXPECT_EQ(t.substanceText, "methane (DEF)");
    EXPECT_EQ(t.selectedProperties, kept.selectedProperties);
    EXPECT_EQ(t.composition, kept.composition);
    EXPECT_DOUBLE_EQ(t.referenceTemperature, kept.referenceTemperature);

    GraphForm* w = PlotWindow(1);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(plat::Utf16ToUtf8(w->Caption()), caption);
    EXPECT_EQ(w->grid.Rows(), 4);
    EXPECT_EQ(w->grid.Text(0, 2), "2;1;3;0");
    EXPECT_EQ(w->grid.Text(3, 1), "9.25");
    EXPECT_EQ(PlotXTitle[1], "Temperature\r\n(K)");
    EXPECT_EQ(PlotNotes[1], "He said \"hello\"\r\nand left");
    EXPECT_EQ(PlotXProperty[1], TemperatureCode);
    EXPECT_EQ(PlotYProperty[1], PressureCode);
    EXPECT_DOUBLE_EQ(PlotYMax[1], 10);
    EXPECT_DOUBLE_EQ(FullYMax[1], PlotYMax[1]);
    ASSERT_EQ(PlotLabelCount[1], 2);
    const plat::SurfaceLabel* label = w->graphLabel[1].control.get();
    EXPECT_EQ(plat::Utf16ToUtf8(label->Caption()), "first\r\nlabel");
    EXPECT_EQ(w->graphLabel[1].tag, "3;1.5;2.5");
    EXPECT_TRUE(label->LabelFont().m_bold);
    EXPECT_EQ(label->LabelFont().m_face, u"DejaVu Sans");
    EXPECT_EQ(label->ForeColor(), 0x0000FFu);
    EXPECT_EQ(w->graphLabel[2].tag, "0;2;8");
    (void)s;
}

// A maximized table is placed at 0, 0, a second non-normal one at 320, 320 twips.
TEST_F(SessionFile, NonNormalWindowsAreStackedFromTheCorner)
{
    Table(2, "alone");
    TableWindow(1)->ShowMaximized();
    Reload(GeneralCode::SessionBytes());
    ASSERT_EQ(TableSlotCount, 1);
    EXPECT_TRUE(TableWindow(1)->IsMaximized());
    CloseSessionTables();
    Table(2, "one");
    Table(2, "two");
    auto lines = Lines(GeneralCode::SessionBytes());
    // The third line of each record holds the place and the state.
    int changed = 0;
    for (size_t k = 0; k + 2 < lines.size(); ++k)
        if (lines[k].find(": one") != std::string::npos || lines[k].find(": two") != std::string::npos) {
            std::string& place = lines[k + 2];
            // left, top, height, width, state: "2" (maximized) and "1" (minimized).
            std::istringstream in(place);
            std::string l, t, h, wd, st;
            in >> l >> t >> h >> wd >> st;
            std::string rest;
            std::getline(in, rest);
            place = " 4500  3000  3000  6000  " + std::string(changed == 0 ? "2" : "1") + rest;
            ++changed;
        }
    ASSERT_EQ(changed, 2);
    Reload(Join(lines));
    ASSERT_EQ(TableSlotCount, 2);
    // (Showing the second, minimized, gives the first its normal state back.)
    EXPECT_TRUE(TableWindow(2)->IsMinimized());
    TableWindow(1)->Restore();
    TableWindow(2)->Restore();
    EXPECT_EQ(TableWindow(1)->GetRect().left, 0);
    EXPECT_EQ(TableWindow(1)->GetRect().top, 0);
    EXPECT_EQ(TableWindow(2)->GetRect().left, 320 / 15);
    EXPECT_EQ(TableWindow(2)->GetRect().top, 320 / 15);
}

// Older files: "7.0a" has no substance-text line in table records, "7.0c"
// no notes and no property line in plot records.
TEST_F(SessionFile, OlderVersionsReadTheirOwnLayout)
{
    Table(2, "old");
    Tables[1].substanceText = "methane";
    Plot("old plot");
    const auto lines = Lines(GeneralCode::SessionBytes());
    ASSERT_EQ(lines[0], "8.0");
    const auto cells = Cells(1);

    auto a = lines;
    a[0] = "7.0a";
    // No barometric pressure and elevation in the options block either.
    const auto reference = std::find_if(a.begin(), a.end(), [](const std::string& l) { return l.rfind(" 100000 ", 0) == 0; });
    ASSERT_NE(reference, a.end());
    reference->resize(reference->rfind("  0  0"));
    const auto caption = std::find_if(a.begin(), a.end(), [](const std::string& l) { return l.find(": old") != std::string::npos; });
    ASSERT_NE(caption, a.end());
    ASSERT_EQ(*(caption + 1), "methane");
    a.erase(caption + 1);
    // Nor notes, property codes and lines of zeros in its plot records.
    a.erase(NotesLine(a), a.end());
    Reload(Join(a));
    ASSERT_EQ(TableSlotCount, 1);
    EXPECT_EQ(Tables[1].substanceText, "");
    EXPECT_EQ(Cells(1), cells);
    EXPECT_EQ(PlotNotes[1], "");
    EXPECT_EQ(PlotXProperty[1], 0);

    auto c = lines;
    c[0] = "7.0c";
    ASSERT_EQ(c.back(), " 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0");
    c.erase(NotesLine(c), c.end());  // notes, property codes and the four lines of zeros
    Reload(Join(c));
    ASSERT_EQ(PlotSlotCount, 1);
    EXPECT_EQ(Tables[1].substanceText, "methane");
    EXPECT_EQ(PlotNotes[1], "");
    EXPECT_EQ(PlotLabelCount[1], 2);
    // 7.0c read as 8.0 misses its notes: refused.
    c[0] = "8.0";
    CloseSessionTables();
    EXPECT_FALSE(GeneralCode::LoadSession(Join(c), "c.pxs"));
}

// The options' AGA8 switch holds after the tables; each table keeps its own
// flag. A table's file list passes through the catalogue: no path of the
// file reaches the library.
TEST_F(SessionFile, OptionsKeepAga8AndFileListsComeFromTheCatalogue)
{
    Aga8Mode = 1;
    Table(2, "aga8");
    Aga8Mode = 0;
    Tables[1].fluidFiles = "/somewhere/else/../../etc/METHANE.FLD";
    Reload(GeneralCode::SessionBytes());
    EXPECT_EQ(Aga8Mode, 0);
    EXPECT_EQ(Tables[1].useAga8, 1);
    EXPECT_EQ(Tables[1].fluidFiles, PropertyCode::FluidsFolder() + "METHANE.FLD");
    // A name the catalogue does not know becomes its first entry.
    Tables[1].fluidFiles = "/tmp/EVIL.FLD";
    boxes.clear();
    Reload(GeneralCode::SessionBytes());
    EXPECT_EQ(Tables[1].fluidFiles, PropertyCode::FluidsFolder() + "METHANE.FLD");
    EXPECT_FALSE(boxes.empty());
}

// The 1000-character list keeps whole paths when they fit, else the names alone.
TEST_F(SessionFile, LongFileListsKeepWholeNames)
{
    const std::string shortList = "/start/Fluids/METHANE.FLD|/start/Fluids/NITROGEN.FLD|";
    EXPECT_EQ(GeneralCode::StoredFileList(shortList), shortList);
    std::string longList;
    for (int k = 0; k < 20; ++k)
        longList += "/a/very/long/folder/name/that/goes/on/and/on/for/a/while/Fluids/NITROGEN.FLD|";
    ASSERT_GT(longList.size(), 1000u);
    const std::string stored = GeneralCode::StoredFileList(longList);
    EXPECT_LE(stored.size(), 1000u);
    EXPECT_EQ(stored.substr(0, 26), "NITROGEN.FLD|NITROGEN.FLD|");
}

// Damaged files are refused whole with a message naming file and line;
// nothing changes.
TEST_F(SessionFile, DamagedFilesAreRefusedWithFileAndLine)
{
    Table(2, "t");
    const std::string good = GeneralCode::SessionBytes();
    CloseSessionTables();
    CurrentUnitNames[1] = "C";
    PropertyCode::FillUnitBoxes();
    GeneralCode::ApplyUnits();
    const std::string celsius = CurrentUnitNames[1];
    const std::string before = Fingerprint();
    const auto lines = Lines(good);
    // The table block's first line comes before the caption of table 1.
    const auto caption = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find(": t") != std::string::npos; });
    ASSERT_NE(caption, lines.end());
    const auto tableLine = static_cast<size_t>(caption - lines.begin()) - 1;
    struct Case {
        const char* what;
        std::string bytes;
    };
    auto replaced = [&](size_t line, const std::string& text) {
        auto l = lines;
        l[line] = text;
        return Join(l);
    };
    std::vector<Case> cases = {
        {"not text", good.substr(0, 40) + std::string("\x01\x02", 2) + good.substr(40)},
        {"more than 500 tables", replaced(tableLine, " 501  1 ")},
        {"a grid beyond the record", [&] {
             auto l = lines;
             for (size_t k = tableLine; k < l.size(); ++k)
                 if (l[k].find(" 0  0  0  0") != std::string::npos) {
                     std::istringstream in(l[k]);
                     std::string v[5];
                     for (auto& x : v)
                         in >> x;
                     l[k] = v[0] + " " + v[1] + " " + v[2] + " " + v[3] + " " + v[4] + " 2000000 300 1 0 0 -1 1 0 0 0 0";
                     break;
                 }
             return Join(l);
         }()},
        {"cut short", good.substr(0, good.size() / 2 + 300)},
        // What follows a session's end is damage, not a part left unread:
        // copies of the session one after another, the last damaged
        // (three bytes), and a session with one word after it.
        {"five copies, the last damaged", [&] {
             std::string five = good + good + good + good + good;
             five.replace(five.size() - good.size() / 2, 3, "x#\"");
             return five;
         }()},
        {"a word after the end", good + "more\r\n"},
        {"more than 200 plots", Join(lines) + ""},
    };
    // The last plot count line: " 0 " at the end of the file.
    {
        auto l = lines;
        ASSERT_EQ(l.back(), " 0 ");
        l.back() = " 201 ";
        cases.back().bytes = Join(l);
    }
    for (const Case& c : cases) {
        boxes.clear();
        std::string error;
        EXPECT_FALSE(GeneralCode::LoadSession(c.bytes, "broken.pxs", &error)) << c.what;
        EXPECT_NE(error.find("broken.pxs"), std::string::npos) << c.what;
        EXPECT_NE(error.find("line"), std::string::npos) << c.what;
        ASSERT_EQ(boxes.size(), 1u) << c.what;
        EXPECT_EQ(Fingerprint(), before) << c.what;
        EXPECT_EQ(CurrentUnitNames[1], celsius) << c.what;
    }
    // Blank lines after the end are no damage.
    std::string error;
    EXPECT_TRUE(GeneralCode::LoadSession(good + "\r\n  \r\n\r\n", "blank.pxs", &error)) << error;
}

// A damaged value in the options block refuses the file, naming the line
// the value is on; a file that ends early keeps the defaults.
TEST_F(SessionFile, ADamagedOptionValueIsRefusedWithItsLine)
{
    Table(2, "t");
    const std::vector<std::string> lines = Lines(GeneralCode::SessionBytes());
    ASSERT_GE(lines.size(), 8u);
    struct Case {
        size_t line;  // from 0
        const char* from;
        const char* to;
    } cases[] = {
        {2, " 10340 ", " 1O340 "},  // a letter O in the window width
        {1, " 8 ", " 8x "},         // a font size
        {2, " 7780 ", " 77-80 "},    // a sign within the window height
        {6, " 1 ", " 99999 "},      // a selection flag beyond its 16 bits
    };
    for (const Case& c : cases) {
        auto l = lines;
        const size_t at = l[c.line].find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        l[c.line].replace(at, std::string(c.from).size(), c.to);
        boxes.clear();
        std::string error;
        EXPECT_FALSE(GeneralCode::LoadSession(Join(l), "options.pxs", &error)) << c.to;
        EXPECT_NE(error.find("options.pxs"), std::string::npos) << error;
        EXPECT_NE(error.find("line " + std::to_string(c.line + 1)), std::string::npos) << c.to << ": " << error;
    }
    // Only the version line: every option keeps its default, and the file
    // is refused later for the blocks that are missing, not for an option.
    CalcFileReader shortFile("8.0\r\n");
    EXPECT_TRUE(GeneralCode::ReadOptionsBlock(shortFile, nullptr));
}

// Every truncation, then seeded random corruption of a small real session:
// read, or refused with the state as it was; never a crash.
TEST_F(SessionFile, TruncatedAndCorruptedFilesAreReadOrRefusedWhole)
{
    Table(3, "small");
    Plot("plot");
    const std::string good = GeneralCode::SessionBytes();
    // The state the file itself leaves, once its windows are closed; a
    // file that was read (it may hold other options) goes back to it.
    auto baseline = [&] {
        CloseSessionTables();
        ResetState();
        BuildStartupState();
        SetUp2();
        ASSERT_TRUE(GeneralCode::LoadSession(good, "x.pxs"));
        CloseSessionTables();
    };
    baseline();
    const std::string before = Fingerprint();
    auto check = [&](const std::string& bytes, const std::string& what) {
        if (GeneralCode::LoadSession(bytes, "x.pxs")) {
            baseline();
            return;
        }
        ASSERT_EQ(Fingerprint(), before) << what;
    };
    for (size_t n = 0; n < good.size(); n += std::max<size_t>(1, good.size() / 600))
        check(good.substr(0, n), "cut at " + std::to_string(n));
    std::mt19937 random(99);
    for (int k = 0; k < 1500; ++k) {
        std::string bytes = good;
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits; ++e) {
            const size_t at = random() % bytes.size();
            switch (random() % 4) {
            case 0: bytes[at] = static_cast<char>(random() % 256); break;
            case 1: bytes.erase(at, 1 + random() % 20); break;
            case 2: bytes.insert(at, std::string(1 + random() % 3, "0123456789-\"#,. \r\n"[random() % 17])); break;
            default: bytes[at] = "0123456789"[random() % 10]; break;
            }
            if (bytes.empty())
                bytes = "8";
        }
        check(bytes, "edit " + std::to_string(k));
    }
}

// Seeded random sessions against their model: tables of random cells and
// headings (quotes, line breaks, special characters), closed slots, plots
// with points, labels, titles and notes; written, closed and read back, the
// windows hold what the model says (a double quote in a quoted text reads
// back as a single one).
TEST_F(SessionFile, RandomSessionsRoundTripAgainstTheirModel)
{
    std::mt19937 random(2026);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const std::vector<std::string> pieces = {"a", "Z", "7", "-", ".", " ", "\"", ";", "\u00B0", "\u00B5", "(K)", "1.5E-3"};
    auto text = [&](int max, bool breaks) {
        std::string t;
        for (int k = pick(max + 1); k > 0; --k)
            t += breaks && pick(6) == 0 ? std::string("\r\n") : pieces[static_cast<size_t>(pick(static_cast<int>(pieces.size())))];
        return t;
    };
    auto quoted = [](std::string t) {
        std::replace(t.begin(), t.end(), '"', '\'');
        return t;
    };
    size_t checked = 0;
    for (int round = 0; round < 300; ++round) {
        SessionWindows model;
        const int tables = pick(4), plots = pick(3);
        for (int k = 0; k < tables; ++k) {
            SessionTable t;
            t.caption = std::to_string(k + 1) + ": " + text(8, false);
            // (kept as the line holds it, without trailing blanks)
            t.substanceText = "fluid " + text(10, false);
            while (t.substanceText.back() == ' ')
                t.substanceText.pop_back();
            t.rows = 1 + pick(30);
            t.cols = 1 + pick(6);
            for (int v = 1; v <= 5; ++v)
                t.setup[v] = static_cast<int16_t>(pick(3) - 1);
            t.aga8 = static_cast<int16_t>(pick(2));
            t.componentCount = 1;
            t.fileList = pick(2) ? "METHANE.FLD" : "/elsewhere/NITROGEN.FLD";
            t.referenceCode = "NBP";
            t.fractions = {1};
            t.selection.assign(static_cast<size_t>(PropertyCodeCount), 0);
            for (auto& f : t.selection)
                f = static_cast<int16_t>(pick(2));
            for (int c = 0; c < t.cols; ++c) {
                t.heading.push_back(text(6, true));
                t.hiddenHeading.push_back(std::to_string(pick(300)));
                t.columnWidth.push_back(600 + 15 * pick(100));
                t.columnCode.push_back(static_cast<int16_t>(c == 0 ? 0 : 1 + pick(PropertyCodeCount)));
                t.columnPhase.push_back(static_cast<int16_t>(c == 0 ? 0 : pick(3)));
            }
            t.cells.assign(static_cast<size_t>(t.rows - 1), {});
            t.hidden.assign(static_cast<size_t>(t.rows - 1), {});
            for (int r = 0; r + 1 < t.rows; ++r)
                for (int c = 0; c < t.cols; ++c) {
                    t.cells[static_cast<size_t>(r)].push_back(text(5, false));
                    t.hidden[static_cast<size_t>(r)].push_back(c == 0 ? (pick(2) ? "-1" : "") : std::to_string(pick(1000) * 0.25));
                }
            t.currentRow = pick(t.rows);
            t.currentCol = pick(t.cols);
            model.tables.push_back(t);
        }
        for (int k = 0; k < plots; ++k) {
            SessionPlot p;
            p.caption = "P" + text(6, false);
            p.rows = 1 + pick(10);
            // Row 0 heads the grid; the points below hold numbers (or
            // nothing) and drawing codes.
            p.points.assign(static_cast<size_t>(p.rows), {});
            const std::string numbers[] = {"", "0", "-1.5E-3", "12.", "7.25", "-0.5", "1E+20"};
            for (size_t r = 0; r < p.points.size(); ++r)
                for (int c = 0; c < 3; ++c)
                    p.points[r].push_back(r == 0 ? quoted(text(4, false))
                                          : c < 2 ? (pick(2) ? std::to_string(pick(1000) * 0.25) : numbers[pick(7)])
                                          : pick(2) ? std::to_string(1 + pick(3))
                                                    : "0,1," + std::to_string(pick(17)) + ",5,0;" + quoted(text(4, false)));
            p.xTitle = text(8, true);
            p.yTitle = text(8, true);
            p.xMin = pick(10);
            p.xMax = p.xMin + 1 + pick(100) * 0.5;
            p.notes = text(12, true);
            p.xProperty = static_cast<int16_t>(pick(50));
            for (int l = pick(3); l > 0; --l) {
                SessionLabel label;
                label.tag = std::to_string(pick(16)) + ";" + std::to_string(pick(10)) + ";" + std::to_string(pick(10));
                label.caption = text(8, true);
                label.bold = static_cast<int16_t>(pick(2));
                label.italic = static_cast<int16_t>(pick(2));
                label.fontSize = 6 + pick(10);
                label.foreColor = pick(0xFFFFFF);
                label.fontName = pick(2) ? "DejaVu Sans" : "Arial";
                p.userLabels.push_back(label);
            }
            model.plots.push_back(p);
        }
        GeneralCode::CreateTableWindows(model);
        GeneralCode::CreatePlotWindows(model);
        // Some windows closed: their slots are "#" and later windows move up.
        std::vector<int> openTables, openPlots;
        for (int k = 1; k <= tables; ++k)
            if (pick(4) == 0)
                PropertyCode::CloseTable(static_cast<int16_t>(k));
            else
                openTables.push_back(k - 1);
        for (int k = 1; k <= plots; ++k)
            if (pick(4) == 0)
                Graphics::ClosePlot(static_cast<int16_t>(k));
            else
                openPlots.push_back(k - 1);
        const std::string bytes = GeneralCode::SessionBytes();
        Reload(bytes);
        ASSERT_EQ(TableSlotCount, static_cast<int>(openTables.size())) << round;
        ASSERT_EQ(PlotSlotCount, static_cast<int>(openPlots.size())) << round;
        for (size_t k = 0; k < openTables.size(); ++k) {
            const SessionTable& t = model.tables[static_cast<size_t>(openTables[k])];
            const auto slot = static_cast<int>(k + 1);
            PropertyGrid& w = *TableWindow(slot);
            ASSERT_EQ(w.Rows(), t.rows);
            ASSERT_EQ(w.Cols(), t.cols);
            EXPECT_EQ(plat::Utf16ToUtf8(w.Caption()), t.caption);
            EXPECT_EQ(Tables[static_cast<size_t>(slot)].substanceText, t.substanceText);
            EXPECT_EQ(Tables[static_cast<size_t>(slot)].useAga8, t.aga8);
            EXPECT_EQ(Tables[static_cast<size_t>(slot)].fluidFiles, PropertyCode::FluidsFolder() + t.fileList.substr(t.fileList.rfind('/') + 1));
            for (int c = 0; c < t.cols; ++c) {
                EXPECT_EQ(w.Text(0, c), quoted(t.heading[static_cast<size_t>(c)]));
                EXPECT_EQ(w.grid.GetColumnWidthTwips(c), t.columnWidth[static_cast<size_t>(c)]);
                if (c >= 1) {
                    EXPECT_EQ(Tables[static_cast<size_t>(slot)].columnProperty[static_cast<size_t>(c)],
                              t.columnCode[static_cast<size_t>(c)]);
                }
            }
            for (int r = 1; r < t.rows; ++r)
                for (int c = 0; c < t.cols; ++c, ++checked) {
                    EXPECT_EQ(w.Text(r, c), quoted(t.cells[static_cast<size_t>(r - 1)][static_cast<size_t>(c)]));
                    EXPECT_EQ(w.grid2.Text(r, c), t.hidden[static_cast<size_t>(r - 1)][static_cast<size_t>(c)]);
                }
        }
        for (size_t k = 0; k < openPlots.size(); ++k) {
            const SessionPlot& p = model.plots[static_cast<size_t>(openPlots[k])];
            const auto s = k + 1;
            GraphForm& w = *PlotWindow(static_cast<int>(s));
            EXPECT_EQ(plat::Utf16ToUtf8(w.Caption()), p.caption);
            ASSERT_EQ(w.grid.Rows(), p.rows);
            for (int r = 0; r < p.rows; ++r)
                for (int c = 0; c < 3; ++c, ++checked)
                    EXPECT_EQ(w.grid.Text(r, c), p.points[static_cast<size_t>(r)][static_cast<size_t>(c)]);
            EXPECT_EQ(PlotXTitle[s], quoted(p.xTitle));
            EXPECT_EQ(PlotYTitle[s], quoted(p.yTitle));
            EXPECT_EQ(PlotNotes[s], p.notes);
            EXPECT_DOUBLE_EQ(PlotXMax[s], p.xMax);
            EXPECT_EQ(PlotXProperty[s], p.xProperty);
            ASSERT_EQ(PlotLabelCount[s], static_cast<int>(p.userLabels.size()));
            for (size_t l = 0; l < p.userLabels.size(); ++l, ++checked) {
                const PlotTextLabel& got = w.graphLabel[l + 1];
                EXPECT_EQ(got.tag, p.userLabels[l].tag);
                EXPECT_EQ(plat::Utf16ToUtf8(got.control->Caption()), p.userLabels[l].caption);
                EXPECT_EQ(got.control->LabelFont().m_bold, p.userLabels[l].bold != 0);
                EXPECT_EQ(got.control->LabelFont().m_face, plat::Utf8ToUtf16(p.userLabels[l].fontName));
                EXPECT_EQ(got.control->ForeColor(), static_cast<plat::Color>(p.userLabels[l].foreColor));
            }
        }
        CloseSessionTables();
        if (HasFailure())
            break;
    }
    EXPECT_GT(checked, 10000u);
}

// Seeded random sessions of tables whose cells hold everything a table can
// show: values, special results, texts typed or pasted that are no number,
// and texts whose hidden twin differs from what the cell shows; with plots.
// Whatever File Save writes reads back whole: every cell as it was (a twin
// that is no value takes its cell's text).
TEST_F(SessionFile, RandomSessionsWithCellsThatAreNoValuesReadBackWhole)
{
    std::mt19937 random(158);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const std::string decimal = plat::Utf16ToUtf8(std::u16string(1, plat::UserNumberFormat().decimal));
    const std::vector<std::string> typed = {"Subcooled", "x9", "abc", "4x8", "Superheated", "1.2.3", "L", "-"};
    const int16_t codes[] = {TemperatureCode, PressureCode, DensityCode, QualityCode};
    size_t cells = 0, bad = 0;
    for (int round = 0; round < 120; ++round) {
        SessionWindows model;
        const int tables = 1 + pick(3);
        std::vector<std::vector<std::vector<std::string>>> expected;
        for (int k = 0; k < tables; ++k) {
            SessionTable t;
            t.caption = "T" + std::to_string(k);
            t.substanceText = "nitrogen";
            t.rows = 2 + pick(60);
            t.cols = 2 + pick(4);
            t.componentCount = 1;
            t.fileList = "NITROGEN.FLD";
            t.referenceCode = "DEF";
            t.fractions = {1};
            t.selection.assign(static_cast<size_t>(PropertyCodeCount), 0);
            for (int c = 0; c < t.cols; ++c) {
                t.heading.push_back(c == 0 ? "" : "h" + std::to_string(c));
                t.hiddenHeading.push_back("5");
                t.columnWidth.push_back(900);
                t.columnCode.push_back(c == 0 ? int16_t{0} : codes[pick(4)]);
                t.columnPhase.push_back(0);
            }
            t.cells.assign(static_cast<size_t>(t.rows - 1), {});
            t.hidden.assign(static_cast<size_t>(t.rows - 1), {});
            expected.emplace_back();
            for (int r = 0; r + 1 < t.rows; ++r) {
                auto& cellRow = t.cells[static_cast<size_t>(r)];
                auto& hiddenRow = t.hidden[static_cast<size_t>(r)];
                expected.back().emplace_back();
                for (int c = 0; c < t.cols; ++c, ++cells) {
                    std::string cell, hidden;
                    std::string want;
                    if (c == 0) {
                        cell = std::to_string(r + 1);
                        const char* status[] = {"", "0", "-1", "12 The row failed"};
                        hidden = status[pick(4)];
                    } else {
                        const std::string whole = std::to_string(pick(1000)), part = std::to_string(pick(100));
                        const std::string text = typed[static_cast<size_t>(pick(static_cast<int>(typed.size())))];
                        switch (pick(6)) {
                        case 0: cell = whole + decimal + part; hidden = whole + decimal + part + "000000"; break;
                        case 1: cell = hidden = text; break;
                        case 2: cell = text + "?"; hidden = text; ++bad; want = cell; break;  // twin no value
                        case 3: cell = "Superheated"; hidden = "9999998" + decimal + "0000"; break;
                        case 4: break;
                        default: cell = text; break;
                        }
                    }
                    cellRow.push_back(cell);
                    hiddenRow.push_back(hidden);
                    expected.back().back().push_back(cell + "|" + (want.empty() ? hidden : want));
                }
            }
            t.currentRow = 1;
            t.currentCol = 1;
            model.tables.push_back(t);
        }
        GeneralCode::CreateTableWindows(model);
        for (int p = pick(3); p > 0; --p)
            Plot("plot " + std::to_string(p));
        const int plots = PlotSlotCount;
        const std::string bytes = GeneralCode::SessionBytes();
        Reload(bytes);
        ASSERT_EQ(TableSlotCount, tables) << round;
        ASSERT_EQ(PlotSlotCount, plots) << round;
        for (int k = 0; k < tables; ++k) {
            const auto got = Cells(k + 1);
            ASSERT_EQ(got.size(), expected[static_cast<size_t>(k)].size() + 1) << round;
            for (size_t r = 1; r < got.size(); ++r)
                EXPECT_EQ(got[r], expected[static_cast<size_t>(k)][r - 1]) << round << " table " << k << " row " << r;
        }
        CloseSessionTables();
        if (HasFailure())
            break;
    }
    EXPECT_GT(cells, 10000u);
    EXPECT_GT(bad, 1000u);
}

// Seeded random sessions of tens of windows made as a user makes them:
// tables of two substances, the windows switched between again and again,
// plots with notes, long texts of every kind (quotes, line breaks, control
// characters, characters beyond the file's code page) in cells, captions
// and notes. Each reads back and writes again the bytes it was read from;
// the status text does not grow, and each table keeps its substance's name.
TEST_F(SessionFile, RandomSessionsOfTensOfWindowsReadBackAsWritten)
{
    TableInfo::SetLookup([](int table) {
        TableInfo::Summary s;
        if (table >= 1 && table <= MaxTables) {
            s.inUse = Tables[static_cast<size_t>(table)].inUse != 0;
            s.substanceText = Tables[static_cast<size_t>(table)].substanceText;
            s.referenceCode = Tables[static_cast<size_t>(table)].referenceCode;
        }
        return s;
    });
    // The display order as any options block read leaves it (no order 0).
    for (int c = 1; c <= 100; ++c)
        if (PropertyPosition[static_cast<size_t>(c)] == 0)
            PropertyPosition[static_cast<size_t>(c)] = static_cast<int16_t>(c);
    std::mt19937 random(116);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const std::vector<std::string> pieces = {"a", "Z", "7", " ", "\"", "\r\n", "\t", "\x01", "\u00BF", "\u00B0",
                                             "\u20AC", "\u4E2D", "\U0001F600", ";", ","};
    auto text = [&](int max) {
        std::string t;
        for (int k = pick(max + 1); k > 0; --k)
            t += pieces[static_cast<size_t>(pick(static_cast<int>(pieces.size())))];
        return t;
    };
    const char* fluids[] = {"methane", "nitrogen"};
    for (int round = 0; round < 4; ++round) {
        std::vector<std::string> substance;  // of each table, in slot order
        const int windows = 20 + pick(21);
        for (int k = 0; k < windows; ++k) {
            const int fluid = pick(2);
            SubstanceName = fluids[fluid];
            ComponentFluid[1] = static_cast<int16_t>(fluid + 1);
            GeneralCode::UpdateMainCaption();
            if (pick(4) == 0) {
                const int16_t p = Plot("P" + std::to_string(k));
                PlotNotes[static_cast<size_t>(p)] = text(pick(8) == 0 ? 40000 : 40);
                PlotTitleFontSize[static_cast<size_t>(p)] = PlotScaleFontSize[static_cast<size_t>(p)] = 10;
                int16_t drawn = 0;
                Graphics::RedrawPlot(drawn);  // as a new plot is shown, with its axis titles
                continue;
            }
            const int16_t t = Table(1 + pick(8), "t" + std::to_string(k));
            substance.push_back(fluids[fluid]);
            PropertyGrid& w = *TableWindow(t);
            for (int n = pick(4); n > 0; --n)
                w.SetText(1 + pick(w.Rows() - 1), pick(w.Cols()), text(pick(10) == 0 ? 20000 : 30));
            if (pick(5) == 0)
                w.SetCaption(plat::Utf8ToUtf16(text(pick(4) == 0 ? 20000 : 30)));
            // The user goes from window to window.
            for (int n = pick(6); n > 0; --n)
                if (PropertyGrid* other = TableWindow(1 + pick(TableSlotCount)); other && other->IsCreated())
                    other->Activate();
        }
        EXPECT_LT(StatusText.size(), 200u) << round;
        const std::string bytes = GeneralCode::SessionBytes();
        size_t longest = 0;
        for (size_t at = 0, end; at < bytes.size(); at = end + 2) {
            end = bytes.find("\r\n", at);
            if (end == std::string::npos)
                break;
            longest = std::max(longest, end - at);
        }
        EXPECT_LE(longest, CalcFileReader::kMaxLine);
        Reload(bytes);
        ASSERT_EQ(TableSlotCount, static_cast<int>(substance.size())) << round;
        for (size_t k = 0; k < substance.size(); ++k)
            EXPECT_EQ(Tables[k + 1].substanceText, substance[k]) << round << " table " << k + 1;
        // Written again, the same lines (the first that differs is shown).
        const std::vector<std::string> written = Lines(bytes), again = Lines(GeneralCode::SessionBytes());
        EXPECT_EQ(again.size(), written.size()) << round;
        for (size_t k = 0; k < std::min(written.size(), again.size()); ++k)
            if (again[k] != written[k]) {
                size_t at = 0;
                while (at < written[k].size() && at < again[k].size() && written[k][at] == again[k][at])
                    ++at;
                const size_t from = at > 100 ? at - 100 : 0;
                ADD_FAILURE() << "round " << round << " line " << k + 1 << " at " << at << ":\n"
                              << written[k].substr(from, 200) << "\n" << again[k].substr(from, 200);
                break;
            }
        CloseSessionTables();
        if (HasFailure())
            break;
    }
    TableInfo::SetLookup(nullptr);
}

// A session written while a table stored the whole status line, grown by
// every window switch to a line far beyond 64 KB, reads: the table keeps
// the substance's name from it.
TEST_F(SessionFile, ASessionWithALongSubstanceLineReads)
{
    Table(2, "t");
    std::vector<std::string> lines = Lines(GeneralCode::SessionBytes());
    auto at = std::find(lines.begin(), lines.end(), "1: methane: t");
    ASSERT_NE(at, lines.end());
    ++at;
    ASSERT_EQ(*at, "methane") << "the substance line follows the caption";
    std::string grown = "Current Fluid: methane";
    for (int k = 0; k < 5000; ++k)
        grown += "    Current Table: Current Fluid: methane";
    *at = grown + "    Ref. State: Default";
    ASSERT_GT(at->size(), 130000u);
    Reload(Join(lines));
    ASSERT_EQ(TableSlotCount, 1);
    EXPECT_EQ(Tables[1].substanceText, "methane");
    // Any other long text is kept cut to a sane length.
    *at = std::string(100000, 'x');
    Reload(Join(lines));
    EXPECT_EQ(Tables[1].substanceText, std::string(256, 'x'));
}

// ---------------------------------------------------------------- numbers across locales

const plat::NumberFormat kPeriodFormat{u'.', u','}, kCommaFormat{u',', u'.'};

// The user's locale for a scope: the C library's (where the system has it)
// and the number format the windows write and read, with the preference
// that exchanges commas and periods; the fixture's period format afterwards.
class UserLocale {
public:
    UserLocale(const char* name, plat::NumberFormat format, int16_t flip = 0)
        : m_saved(std::setlocale(LC_ALL, nullptr)), m_flip(FlipCommas)
    {
        std::setlocale(LC_ALL, name);
        plat::SetUserNumberFormat(format);
        FlipCommas = flip;
    }
    ~UserLocale()
    {
        std::setlocale(LC_ALL, m_saved.c_str());
        plat::SetUserNumberFormat(kPeriodFormat);
        FlipCommas = m_flip;
    }
    UserLocale(const UserLocale&) = delete;
    UserLocale& operator=(const UserLocale&) = delete;

private:
    std::string m_saved;
    int16_t m_flip;
};

struct SessionNumbers : SessionFile {
    // A plot whose points are drawn from (x, y) pairs, as the user's locale writes them.
    static int16_t PointPlot(const std::vector<std::pair<double, double>>& points)
    {
        Graphics::NewPlotWindow("points", 1);
        GraphForm* w = PlotWindow(CurrentPlot);
        w->grid.SetRows(static_cast<int>(points.size()) + 1);
        for (size_t k = 0; k < points.size(); ++k) {
            const int r = static_cast<int>(k) + 1;
            w->grid.SetText(r, 0, Library::FormatNumber(points[k].first, 14));
            w->grid.SetText(r, 1, Library::FormatNumber(points[k].second, 14));
            w->grid.SetText(r, 2, k == 0 ? "0,1,0,5,0;set" : "1");
        }
        PlotTitleFontSize[static_cast<size_t>(CurrentPlot)] = PlotScaleFontSize[static_cast<size_t>(CurrentPlot)] = 8;
        return CurrentPlot;
    }
    static std::vector<std::string> Points(int slot)
    {
        std::vector<std::string> texts;
        const GraphForm& w = *PlotWindow(slot);
        for (int r = 0; r < w.grid.Rows(); ++r)
            for (int c = 0; c < w.grid.Cols(); ++c)
                texts.push_back(w.grid.Text(r, c));
        return texts;
    }
    static std::string Periods(std::string s)
    {
        std::replace(s.begin(), s.end(), ',', '.');
        return s;
    }
    static std::string FileText(const std::string& name)
    {
        std::ifstream in(std::string(TEST_DATA_DIR) + "/" + name, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
};

// A session written in a comma locale keeps its numbers with the full stop:
// read in a period locale every cell and point shows the same number with
// the period, and written again it is the same file. Read back in the comma
// locale, it shows what it showed.
TEST_F(SessionNumbers, ASessionCrossesLocalesBothWays)
{
    // The display order as any options block read leaves it (no order 0).
    for (int c = 1; c <= 100; ++c)
        if (PropertyPosition[static_cast<size_t>(c)] == 0)
            PropertyPosition[static_cast<size_t>(c)] = static_cast<int16_t>(c);
    std::string german;
    std::vector<std::vector<std::string>> cells;
    std::vector<std::string> points;
    const std::vector<std::pair<double, double>> values = {{4.5, 8.98409887647}, {5.25, -0.000125}, {6, 1.5e7}};
    {
        UserLocale de("de_DE.UTF-8", kCommaFormat);
        Table(3, "t", 468.98409887647);
        PointPlot(values);
        cells = Cells(1);
        points = Points(1);
        ASSERT_EQ(cells[1][1], "469,98|469,9840988764700");
        ASSERT_EQ(points[3], "4,5000000000000");
        german = GeneralCode::SessionBytes();
    }
    EXPECT_NE(german.find("\"469.98\" \"469.9840988764700\""), std::string::npos);
    EXPECT_NE(german.find("\"4.5000000000000\" \"8.9840988764700\""), std::string::npos);
    EXPECT_EQ(german.find("469,98"), std::string::npos);

    Reload(german);
    ASSERT_EQ(TableSlotCount, 1);
    ASSERT_EQ(PlotSlotCount, 1);
    const auto read = Cells(1);
    ASSERT_EQ(read.size(), cells.size());
    for (size_t r = 1; r < cells.size(); ++r)
        for (size_t c = 0; c < cells[r].size(); ++c)
            EXPECT_EQ(read[r][c], Periods(cells[r][c])) << r << ", " << c;
    const auto readPoints = Points(1);
    for (size_t k = 0; k < points.size(); ++k)
        EXPECT_EQ(readPoints[k], k % 3 == 2 ? points[k] : Periods(points[k])) << k;
    for (size_t k = 0; k < values.size(); ++k) {
        EXPECT_DOUBLE_EQ(Library::ParseNumber(readPoints[3 * (k + 1)]), values[k].first);
        EXPECT_DOUBLE_EQ(Library::ParseNumber(readPoints[3 * (k + 1) + 1]), values[k].second);
    }
    EXPECT_DOUBLE_EQ(Library::ParseNumber(TableWindow(1)->grid2.Text(1, 1)), 469.98409887647);
    const std::string english = GeneralCode::SessionBytes();
    EXPECT_EQ(english, german);

    UserLocale de("de_DE.UTF-8", kCommaFormat);
    Reload(english);
    EXPECT_EQ(Cells(1), cells);
    EXPECT_EQ(Points(1), points);
}

// A session that the earlier writer wrote in a comma locale holds the
// locale's numbers ("469,98"); no writer grouped digits, so the comma is
// the decimal sign: the file reads right in a period and a comma locale.
TEST_F(SessionNumbers, AnEarlierCommaLocaleFileReadsInEveryLocale)
{
    const std::string bytes = FileText("comma_writer.pxs");
    ASSERT_NE(bytes.find("\"469,98\" \"469,9840988764700\""), std::string::npos);
    Reload(bytes);
    ASSERT_EQ(TableSlotCount, 1);
    ASSERT_EQ(PlotSlotCount, 1);
    EXPECT_EQ(Cells(1)[1], (std::vector<std::string>{"1|", "469.98|469.9840988764700", "1007.5|1007.500000000000",
                                                      "0.25000|0.2500000000000000"}));
    EXPECT_DOUBLE_EQ(Library::ParseNumber(TableWindow(1)->grid2.Text(3, 2)), 1022.5);
    const std::vector<std::string> points = Points(1);
    ASSERT_EQ(points.size(), 12u);
    const double expected[] = {4.5, 8.98409887647, 5.25, -0.000125, 6, 1.5e7};
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_DOUBLE_EQ(Library::ParseNumber(points[3 * (k + 1)]), expected[2 * k]) << points[3 * (k + 1)];
        EXPECT_DOUBLE_EQ(Library::ParseNumber(points[3 * (k + 1) + 1]), expected[2 * k + 1]) << points[3 * (k + 1) + 1];
    }
    EXPECT_EQ(points[5], "0,1,0,5,0;set");
    // Written again: the full stop.
    EXPECT_NE(GeneralCode::SessionBytes().find("\"-0.00012500000000000\""), std::string::npos);

    UserLocale de("de_DE.UTF-8", kCommaFormat);
    Reload(bytes);
    EXPECT_EQ(Cells(1)[2][2], "1015,0|1015,000000000000");
    EXPECT_EQ(Points(1)[6], "5,2500000000000");
}

// Every number of a table's values and of a plot's points that does not
// read refuses the file, naming it and the line; nothing changes. What the
// user typed or pasted into a cell is no value and reads as it was.
TEST_F(SessionNumbers, ADamagedValueOrPointIsRefusedWithItsLine)
{
    Table(2, "t");
    PointPlot({{4.5, 8.98}, {5, 9}});
    PropertyGrid& table = *TableWindow(1);
    table.SetText(2, 3, "12a");
    table.grid2.SetText(2, 3, "12a");
    table.SetText(2, 2, "4x8");
    const std::string good = GeneralCode::SessionBytes();
    const auto lines = Lines(good);
    CloseSessionTables();
    const std::string before = Fingerprint();
    struct Case {
        const char* from;
        const char* to;
    } cases[] = {
        {"\"4.5000000000000\"", "\"4x8.98\""},
        {"\"8.9800000000000\"", "\"abc\""},
        {"\"5.0000000000000\"", "\"5.0000000000000.1\""},
        {"\"0,1,0,5,0;set\"", "\"0,1x,0,5,0;set\""},
        {"\"101.0000000000000\"", "\"10l.0000000000000\""},
        {"\"0.2500000000000000\"", "\"0.25 0\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        auto l = lines;
        size_t line = 0;
        while (line < l.size() && l[line].find(c.from) == std::string::npos)
            ++line;
        ASSERT_LT(line, l.size());
        l[line].replace(l[line].find(c.from), std::string(c.from).size(), c.to);
        boxes.clear();
        std::string error;
        EXPECT_FALSE(GeneralCode::LoadSession(Join(l), "broken.pxs", &error));
        EXPECT_NE(error.find("broken.pxs"), std::string::npos) << error;
        EXPECT_NE(error.find("(line " + std::to_string(line + 1) + ": "), std::string::npos) << error;
        EXPECT_EQ(boxes.size(), 1u);
        EXPECT_EQ(Fingerprint(), before);
    }
    // The file as written reads, with the typed texts.
    Reload(good);
    EXPECT_EQ(TableWindow(1)->Text(2, 3) + "|" + TableWindow(1)->grid2.Text(2, 3), "12a|12a");
    EXPECT_EQ(TableWindow(1)->Text(2, 2), "4x8");
    EXPECT_EQ(PlotWindow(1)->grid.Text(1, 0), "4.5000000000000");
}

// Seeded random tables and plots written in one locale and read in another
// (period and comma locales, with and without the exchange of commas and
// periods): every value, every point and every drawing code reads back as
// the reader's locale writes the same number; texts (special results,
// comments, typed texts) read back as they were.
TEST_F(SessionNumbers, RandomCellsAndPointsRoundTripUnderAlternatingLocales)
{
    struct Locale {
        const char* name;
        plat::NumberFormat format;
        int16_t flip;
    };
    const Locale locales[] = {{"C", kPeriodFormat, 0},
                              {"de_DE.UTF-8", kCommaFormat, 0},
                              {"tr_TR.UTF-8", kCommaFormat, 0},
                              {"C", kPeriodFormat, 1},
                              {"de_DE.UTF-8", kCommaFormat, 1}};
    const int16_t codes[] = {5, 3, 8, 1, 14, 16, 256, 258, 263, -4, -7};
    const char* texts[] = {"Superheated", "Not calculated", "", "1,5,2", "2.5.1", "12a", "x,y", "- 1"};
    std::mt19937 random(124);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto value = [&] {
        const double v = std::ldexp(static_cast<double>(random() % 100000000), pick(60) - 40);
        return pick(3) == 0 ? -v : v;
    };
    CommentColumnCount = 1;
    const int16_t comment = CommentColumnCode[1];
    const int16_t properties[] = {TemperatureCode, PressureCode, DensityCode};
    size_t checked = 0;
    for (int round = 0; round < 120 && !HasFailure(); ++round) {
        const Locale& writer = locales[pick(5)];
        const Locale& reader = locales[pick(5)];
        // The model: each cell a number (with its column's digit code), a text or empty.
        struct Cell {
            bool number;
            double v;
            std::string text;
        };
        const int rows = 2 + pick(40), cols = 2 + pick(7);
        std::vector<int16_t> columnCode(static_cast<size_t>(cols)), digits(static_cast<size_t>(cols));
        for (int c = 1; c < cols; ++c) {
            columnCode[static_cast<size_t>(c)] = pick(6) == 0 ? comment : properties[pick(3)];
            digits[static_cast<size_t>(c)] = codes[pick(11)];
        }
        std::vector<std::vector<Cell>> model(static_cast<size_t>(rows));
        for (int r = 1; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                const bool text = c == 0 || columnCode[static_cast<size_t>(c)] == comment || pick(8) == 0;
                model[static_cast<size_t>(r)].push_back(
                    text ? Cell{false, 0, c == 0 ? std::to_string(r) : texts[pick(8)]} : Cell{true, value(), {}});
            }
        std::vector<std::pair<double, double>> points;
        for (int k = pick(60); k > 0; --k)
            points.emplace_back(value(), value());
        std::vector<std::string> drawing;
        for (size_t k = 0; k < points.size(); ++k)
            drawing.push_back(pick(3) == 0 ? "0,1," + std::to_string(pick(17)) + ",5,0;s" + std::to_string(k)
                                           : std::to_string(1 + pick(3)));
        auto shownTable = [&](SessionTable& t) {
            for (int r = 1; r < rows; ++r)
                for (int c = 0; c < cols; ++c) {
                    const Cell& m = model[static_cast<size_t>(r)][static_cast<size_t>(c)];
                    const bool valueColumn = c >= 1 && columnCode[static_cast<size_t>(c)] != comment;
                    t.cells[static_cast<size_t>(r - 1)][static_cast<size_t>(c)] =
                        m.number ? Library::FormatNumber(m.v, digits[static_cast<size_t>(c)]) : m.text;
                    t.hidden[static_cast<size_t>(r - 1)][static_cast<size_t>(c)] =
                        m.number ? Library::FormatNumber(m.v, 16)
                                 : valueColumn && m.text.find_first_of("0123456789") != std::string::npos ? m.text : "";
                }
        };
        SessionWindows windows;
        SessionTable t;
        t.caption = "1: r" + std::to_string(round);
        t.rows = rows;
        t.cols = cols;
        t.componentCount = 1;
        t.fileList = "METHANE.FLD";
        t.referenceCode = "DEF";
        t.fractions = {1};
        t.selection.assign(static_cast<size_t>(PropertyCodeCount), 0);
        for (int c = 0; c < cols; ++c) {
            t.heading.push_back("h" + std::to_string(c));
            t.hiddenHeading.push_back(std::to_string(digits[static_cast<size_t>(c)]));
            t.columnWidth.push_back(900);
            t.columnCode.push_back(columnCode[static_cast<size_t>(c)]);
            t.columnPhase.push_back(0);
        }
        t.cells.assign(static_cast<size_t>(rows - 1), std::vector<std::string>(static_cast<size_t>(cols)));
        t.hidden = t.cells;
        std::string bytes;
        {
            UserLocale scope(writer.name, writer.format, writer.flip);
            shownTable(t);
            windows.tables.push_back(t);
            GeneralCode::CreateTableWindows(windows);
            PointPlot(points);
            for (size_t k = 0; k < drawing.size(); ++k)
                PlotWindow(1)->grid.SetText(static_cast<int>(k) + 1, 2, drawing[k]);
            bytes = GeneralCode::SessionBytes();
        }
        CloseSessionTables();
        UserLocale scope(reader.name, reader.format, 0);
        Reload(bytes);
        ASSERT_EQ(FlipCommas, writer.flip) << "the preference travels with the session";
        ASSERT_EQ(TableSlotCount, 1) << round;
        ASSERT_EQ(PlotSlotCount, 1) << round;
        shownTable(t);
        const PropertyGrid& w = *TableWindow(1);
        for (int r = 1; r < rows; ++r)
            for (int c = 0; c < cols; ++c, ++checked) {
                const auto rr = static_cast<size_t>(r - 1), cc = static_cast<size_t>(c);
                ASSERT_EQ(w.Text(r, c), t.cells[rr][cc]) << "round " << round << " cell " << r << ", " << c;
                ASSERT_EQ(w.grid2.Text(r, c), t.hidden[rr][cc]) << "round " << round << " cell " << r << ", " << c;
                const Cell& m = model[static_cast<size_t>(r)][cc];
                if (m.number) {
                    double shown = 0;
                    ASSERT_TRUE(Library::IsNumber(w.Text(r, c))) << w.Text(r, c);
                    shown = Library::ParseNumber(w.grid2.Text(r, c));
                    ASSERT_NEAR(shown, m.v, std::fabs(m.v) * 1e-14) << w.grid2.Text(r, c);
                }
            }
        const GraphForm& plot = *PlotWindow(1);
        ASSERT_EQ(plot.grid.Rows(), static_cast<int>(points.size()) + 1);
        for (size_t k = 0; k < points.size(); ++k, checked += 3) {
            const int r = static_cast<int>(k) + 1;
            ASSERT_EQ(plot.grid.Text(r, 0), Library::FormatNumber(points[k].first, 14)) << round;
            ASSERT_EQ(plot.grid.Text(r, 1), Library::FormatNumber(points[k].second, 14)) << round;
            ASSERT_EQ(plot.grid.Text(r, 2), drawing[k]) << round;
        }
        CloseSessionTables();
        FlipCommas = 0;
    }
    EXPECT_GT(checked, 20000u);
}

// Texts longer than a session keeps (a file edited elsewhere: a caption of
// a megabyte) are cut once, on reading, before they reach a window, and
// the cut is said; a save that has to cut a text says so too.
TEST_F(SessionFile, LongTextsAreCutOnceOnReadingAndSaid)
{
    Table(2, "t");
    Plot("p");
    std::vector<std::string> lines = Lines(GeneralCode::SessionBytes());
    const std::string huge(1u << 20, 'c');
    auto tableAt = std::find(lines.begin(), lines.end(), "1: methane: t");
    ASSERT_NE(tableAt, lines.end());
    const int tableLine = static_cast<int>(tableAt - lines.begin()) + 1;
    *tableAt = huge;
    auto labelAt = std::find(lines.begin(), lines.end(), "second");
    ASSERT_NE(labelAt, lines.end());
    *labelAt = std::string(20000, 'l');
    boxes.clear();
    Reload(Join(lines));
    const size_t limit = CalcFileWriter::kMaxTextChars;
    ASSERT_EQ(TableSlotCount, 1);
    EXPECT_EQ(plat::Utf16ToUtf8(TableWindow(1)->Caption()), huge.substr(0, limit));
    EXPECT_EQ(WindowList[0].caption.size(), limit);
    ASSERT_EQ(PlotSlotCount, 1);
    const GraphForm* w = PlotWindow(1);
    ASSERT_FALSE(w->graphLabel.empty());
    EXPECT_EQ(plat::Utf16ToUtf8(w->graphLabel.back().control->Caption()), std::string(limit, 'l'));
    auto cutNotes = [this] {
        std::vector<std::string> found;
        for (const std::string& b : boxes)
            if (b.find("cut") != std::string::npos)
                found.push_back(b);
        return found;
    };
    const auto said = cutNotes();
    ASSERT_EQ(said.size(), 1u) << ::testing::PrintToString(boxes);
    EXPECT_NE(said[0].find(std::to_string(limit)), std::string::npos) << said[0];
    EXPECT_NE(said[0].find("line " + std::to_string(tableLine)), std::string::npos) << said[0];
    // Saved and read again: nothing more is cut, nothing is said.
    boxes.clear();
    Reload(GeneralCode::SessionBytes());
    EXPECT_TRUE(cutNotes().empty());
    EXPECT_EQ(WindowList[0].caption.size(), limit);
}

// ---------------------------------------------------------------- the File menu

// The file dialog answers with the name `chosen` holds at the time, in the
// folder (cancelled while it is empty); `seen` looks at it first.
void AnswerFileDialogs(const OsTempFolder& folder, const std::string& chosen,
                       std::function<void(plat::FileDialog&)> seen = {})
{
    plat::FileDialog::SetShowHook([&folder, &chosen, seen](plat::FileDialog& dialog) {
        if (seen)
            seen(dialog);
        if (chosen.empty())
            return dialog.Cancel();
        dialog.SetFolder(plat::Utf8ToUtf16(folder.root.string()));
        dialog.TypeFileName(plat::Utf8ToUtf16(chosen));
        dialog.PressOk();
    });
}

struct FileMenu : SessionFile {
    int asked = 0;
    plat::MsgAnswer answer = plat::MsgAnswer::No;
    int dialogs = 0;
    std::vector<std::string> proposed;
    std::string chosen;  // the file the dialog answers with ("": cancel)
    OsTempFolder folder;
    std::filesystem::path cwd = std::filesystem::current_path();
    void SetUp() override
    {
        SessionFile::SetUp();
        plat::SetMessageBoxHook([this](const plat::MessageBoxRequest& box) {
            if (box.buttons == plat::MsgButtons::YesNoCancel) {
                ++asked;
                return answer;
            }
            boxes.push_back(plat::Utf16ToUtf8(box.text));
            return plat::MsgAnswer::Ok;
        });
        AnswerFileDialogs(folder, chosen, [this](plat::FileDialog& dialog) {
            ++dialogs;
            proposed.push_back(plat::Utf16ToUtf8(dialog.GetFileName()));
        });
    }
    void TearDown() override
    {
        plat::FileDialog::SetShowHook(nullptr);
        std::filesystem::current_path(cwd);
        SessionFile::TearDown();
    }
};

TEST_F(FileMenu, CloseWithoutAnyWindowDoesNothing)
{
    CloseSession();
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(dialogs, 0);
}

// Close asks even with the save prompt off (and puts the preference back);
// No closes every window.
TEST_F(FileMenu, CloseAsksWhateverThePreference)
{
    Table(2, "t");
    PromptSaveSession = 0;
    answer = plat::MsgAnswer::Cancel;
    CloseSession();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(TableSlotCount, 1);
    EXPECT_EQ(PromptSaveSession, 0);
    answer = plat::MsgAnswer::No;
    CloseSession();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(TableSlotCount, 0);
    EXPECT_EQ(WindowMenuCount, 0);
    EXPECT_EQ(PromptSaveSession, 0);
}

// Every save into a folder first removes the hidden temporaries that killed
// saves of any name left there (each as large as its file); one that a
// running save holds (locked), and files of other names, stay. Each kind of
// file the calculator saves, as its command saves it, in the folder it
// saves into.
TEST_F(FileMenu, EverySaveRemovesTheTemporariesKilledSavesLeftInItsFolder)
{
    Table(2, "t");
    StartDir = folder.root.string();
    // The catalogue's cache lies in the user's settings folder: ours here.
    std::string config;
    const bool hadConfig = plat::GetEnv("XDG_CONFIG_HOME", &config);
    std::filesystem::create_directories(folder.Path("settings/praxol"));
    plat::SetEnv("XDG_CONFIG_HOME", folder.Path("settings"));
    std::filesystem::create_directory(folder.Path("Mixtures"));
    std::filesystem::create_directory(folder.Path("Fluids"));
    for (const char* fluid : {"METHANE.FLD", "NITROGEN.FLD"})
        std::filesystem::copy_file(std::string(PROGRAM_DIR) + "/fluids/" + fluid, folder.Path(std::string("Fluids/") + fluid));
    // The plot dialog's Set Default replaces the first two lines of this file.
    folder.Write("defaults.prf", "8.0\r\nplot defaults\r\nthe rest\r\n");
    plat::SetMessageBoxHook([this](const plat::MessageBoxRequest& box) {
        if (box.buttons == plat::MsgButtons::YesNo)
            return plat::MsgAnswer::Yes;
        boxes.push_back(plat::Utf16ToUtf8(box.text));
        return plat::MsgAnswer::Ok;
    });
    const struct {
        const char* name;
        const char* saved;  // the file the save writes, in the folder it sweeps
        std::function<void()> save;
    } saves[] = {
        {"File Save As", "s.pxs",
         [this] {
             chosen = "s.pxs";
             SaveSessionAs();
         }},
        {"Options Save", "p.prf",
         [this] {
             chosen = "p.prf";
             GeneralCode::SaveCurrentOptions();
         }},
        {"the start flags", "prefs", [] { GeneralCode::WriteStartPrefs(); }},
        {"File Save Tables", "t.txt",
         [this] {
             chosen = "t.txt";
             SaveTables::SaveTablesCommand();
         }},
        {"Save Plot Data", "d.txt",
         [this] {
             Graphics::NewPlotWindow("p", 1);
             chosen = "d.txt";
             PlotCommands::SavePlotData();
         }},
        {"the plot dialog's Set Default", "defaults.prf",
         [this] {
             PlotSetupMode = 0;
             PlotSetup::FormActivate();
             PlotSetupForm().StoreDefaults();
             ResetPlotSetupForm();
         }},
        {"the mixture window's Store", "Mixtures/m.mix",
         [this] {
             // methane and nitrogen
             ComponentCount = 2;
             ComponentFluid[2] = 2;
             BulkComposition = {};
             BulkComposition[0] = BulkComposition[1] = 0.5;
             PropertyCode::PrepareSubstance();
             chosen = "m.mix";
             plat::FileDialog::SetShowHook([this](plat::FileDialog& dialog) {
                 dialog.SetFolder(plat::Utf8ToUtf16(folder.Path("Mixtures")));
                 dialog.TypeFileName(plat::Utf8ToUtf16(chosen));
                 dialog.PressOk();
             });
             plat::Dialog::SetModalHook([](plat::Dialog& d) {
                 if (d.TemplateId() == CompositionIds::Window) {
                     d.GetDlgItem(CompositionIds::NameBox)->SetText(u"m");
                     d.GetDlgItem(CompositionIds::FirstBox + 1)->SetText(u"0.25");
                     d.GetDlgItem(CompositionIds::FirstBox + 2)->SetText(u"0.75");
                     d.OnCommand(CompositionIds::StoreButton, plat::Notify::Clicked, nullptr);
                 }
                 d.OnCancel();
             });
             SpecifyComposition();
         }},
        {"the fluid sets' OK", "fluidset.lst",
         [] {
             plat::Dialog::SetModalHook([](plat::Dialog& d) {
                 if (d.TemplateId() == plat::InputBoxIds::Dialog) {
                     d.GetDlgItem(plat::InputBoxIds::Text)->SetText(u"Mine");
                     d.OnOK();
                     return;
                 }
                 if (d.TemplateId() == FluidSetIds::Window) {
                     d.OnCommand(FluidSetIds::AddButton, plat::Notify::Clicked, nullptr);
                     d.OnOK();
                     return;
                 }
                 d.OnOK();
             });
             SpecifyFluidSets();
             // (the next opening reads the file again)
             plat::Dialog::SetModalHook([](plat::Dialog& d) { d.OnCancel(); });
             SpecifyFluidSets();
         }},
        {"the fluid catalogue's cache", "settings/praxol/fluids.cache",
         [this] {
             // (written anew when a fluid file came)
             folder.Write("Fluids/air.ppf", "air  !short\r\n132259-10-0\r\nair\r\nN2+Ar+O2\r\nR-729\r\n\r\n");
             GeneralCode::BuildFluidCatalogue(0);
         }},
    };
    for (const auto& save : saves) {
        SCOPED_TRACE(save.name);
        const std::string saved = folder.Path(save.saved);
        const praxol::testing::LeftTemporaries left(std::filesystem::path(saved).parent_path().string());
        std::filesystem::current_path(folder.root);
        const std::string before = std::filesystem::exists(saved) ? folder.Read(save.saved) : "(none)";
        save.save();
        EXPECT_TRUE(std::filesystem::exists(saved)) << saved;
        EXPECT_NE(folder.Read(save.saved), before) << "written anew: " << saved;
        left.ExpectRemoved();
    }
    if (hadConfig)
        plat::SetEnv("XDG_CONFIG_HOME", config);
    else
        plat::UnsetEnv("XDG_CONFIG_HOME");
}

// Open with windows asks first: Cancel stops before the Open dialog.
TEST_F(FileMenu, OpenAsksToSaveFirstAndCancelStopsIt)
{
    Table(2, "t");
    answer = plat::MsgAnswer::Cancel;
    OpenSession();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(TableSlotCount, 1);
}

// Save twice: the second Save As proposes the first file; the file reopens.
TEST_F(FileMenu, SaveProposesTheFileOfTheLastSaveAndOpenReadsIt)
{
    Table(3, "t");
    const auto cells = Cells(1);
    chosen = "first.pxs";
    ASSERT_TRUE(SaveSessionAs());
    chosen = "";
    EXPECT_FALSE(SaveSessionAs());
    ASSERT_EQ(proposed.size(), 2u);
    EXPECT_EQ(proposed[1], "first.pxs");
    EXPECT_TRUE(std::filesystem::exists(folder.Path("first.pxs")));

    // Unchanged since the save: Open does not ask, and the reopened session
    // is unchanged too.
    chosen = "first.pxs";
    OpenSession();
    EXPECT_EQ(asked, 0);
    ASSERT_EQ(TableSlotCount, 1);
    EXPECT_EQ(Cells(1), cells);
    EXPECT_EQ(ChosenFileName, "first.pxs");
    CloseSession();
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(TableSlotCount, 0);
}

// Exit, Close and Open ask whenever the session changed since it was last
// saved, opened or closed, whatever the preference, and only then.
TEST_F(FileMenu, TheQuestionComesWhenTheSessionChangedAndOnlyThen)
{
    PromptSaveSession = 0;
    Table(2, "t");
    answer = plat::MsgAnswer::Cancel;
    int16_t cancel = 0;
    PromptToSave(cancel);
    EXPECT_EQ(asked, 1) << "a new table was never saved";
    EXPECT_EQ(cancel, 1);
    chosen = "s.pxs";
    ASSERT_TRUE(SaveSessionAs());
    cancel = 0;
    PromptToSave(cancel);
    CloseSession();
    EXPECT_EQ(asked, 1) << "nothing changed since the save";
    ASSERT_EQ(TableSlotCount, 0);
    // Opened, then changed: a cell and a window's caption each count.
    OpenSession();
    ASSERT_EQ(TableSlotCount, 1);
    EXPECT_FALSE(SessionChanged());
    PropertyGrid& w = *TableWindow(1);
    const std::string cell = w.Text(1, 1);
    w.SetText(1, 1, "1234");
    EXPECT_TRUE(SessionChanged());
    w.SetText(1, 1, cell);
    EXPECT_FALSE(SessionChanged()) << "changed back";
    const std::u16string caption = w.Caption();
    w.SetCaption(u"renamed");
    EXPECT_TRUE(SessionChanged());
    w.SetCaption(caption);
    EXPECT_FALSE(SessionChanged());
    // The main window's place is no change of the session.
    MainWindowLeft += 100;
    EXPECT_FALSE(SessionChanged());
    answer = plat::MsgAnswer::No;
    Table(1, "u");
    OpenSession();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(TableSlotCount, 1) << "No closed the session and the file was opened again";
}

// A save that fails is reported, leaves no file behind and the old files
// whole, and a close that asked to save does not go on.
TEST_F(FileMenu, AFailedSaveIsReportedAndStopsTheClose)
{
    Table(2, "t");
    chosen = "kept.pxs";
    ASSERT_TRUE(SaveSessionAs());
    auto contents = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    };
    const std::string old = contents(folder.Path("kept.pxs"));
    Table(2, "u");
    // A name the file system refuses (longer than a name may be).
    chosen = std::string(300, 'x') + ".pxs";
    answer = plat::MsgAnswer::Yes;
    boxes.clear();
    CloseSession();
    EXPECT_EQ(TableSlotCount, 2);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("could not be written"), std::string::npos);
    EXPECT_EQ(contents(folder.Path("kept.pxs")), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.root), std::filesystem::directory_iterator()), 1);
}

// Open keeps the session open until the new one was read whole: No to the
// question, then a cancelled choice or a damaged file, leave every window
// as it was; a sound file then takes their place.
TEST_F(FileMenu, OpenKeepsTheSessionUntilTheNewOneIsReadWhole)
{
    Table(3, "t");
    chosen = "good.pxs";
    ASSERT_TRUE(SaveSessionAs());
    Table(2, "u");
    const auto first = Cells(1), second = Cells(2);
    ASSERT_EQ(TableSlotCount, 2);
    folder.Write("bad.pxs", "not a session\r\n");
    answer = plat::MsgAnswer::No;
    const struct {
        const char* what;
        std::string file;  // "": the choice is cancelled
    } cases[] = {{"cancelled", ""}, {"damaged", "bad.pxs"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        chosen = c.file;
        boxes.clear();
        const int before = asked;
        OpenSession();
        EXPECT_EQ(asked, before + 1);
        ASSERT_EQ(TableSlotCount, 2);
        EXPECT_EQ(WindowMenuCount, 2);
        EXPECT_EQ(Cells(1), first);
        EXPECT_EQ(Cells(2), second);
        EXPECT_EQ(ChosenFileName, "good.pxs") << "the session still comes from its file";
        EXPECT_EQ(boxes.size(), c.file.empty() ? 0u : 1u);
    }
    chosen = "good.pxs";
    OpenSession();
    ASSERT_EQ(TableSlotCount, 1);
    EXPECT_EQ(Cells(1), first);
    EXPECT_FALSE(SessionChanged());
}

// A save into a folder that cannot be entered (it went away while the
// dialog was open) is refused with the reason; the file of that name in the
// working folder is not touched.
TEST_F(FileMenu, ASaveIntoAFolderThatCannotBeEnteredIsRefused)
{
    Table(2, "t");
    Graphics::NewPlotWindow("p", 1);
    const std::filesystem::path gone = folder.root / "gone";
    std::string name;
    plat::FileDialog::SetShowHook([&](plat::FileDialog& dialog) {
        std::filesystem::create_directory(gone);
        dialog.SetFolder(plat::Utf8ToUtf16(gone.string()));
        dialog.TypeFileName(plat::Utf8ToUtf16(name));
        std::filesystem::remove_all(gone);
        dialog.PressOk();
    });
    std::filesystem::current_path(folder.root);
    const struct {
        const char* name;
        std::function<void()> save;
    } kinds[] = {
        {"kept.pxs", [] { SaveSessionAs(); }},
        {"kept.prf",
         [] {
             GeneralCode::SaveCurrentOptions();
         }},
        {"kept.txt", [] { PlotCommands::SavePlotData(); }},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        name = kind.name;
        folder.Write(kind.name, "old");
        std::filesystem::current_path(folder.root);
        StartDir = folder.root.string();
        boxes.clear();
        kind.save();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find("could not be"), std::string::npos) << boxes[0];
        EXPECT_NE(boxes[0].find((gone / kind.name).string()), std::string::npos) << boxes[0];
        EXPECT_NE(boxes[0].find(std::strerror(ENOENT)), std::string::npos) << boxes[0];
        EXPECT_EQ(folder.Read(kind.name), "old");
        EXPECT_FALSE(std::filesystem::exists(gone));
    }
}

// A save through a symbolic link writes the link's target in its folder:
// the link stays a link and nothing is left beside either.
TEST_F(FileMenu, ASaveThroughALinkReplacesItsTarget)
{
    Table(2, "t");
    plat::SetMessageBoxHook([this](const plat::MessageBoxRequest& box) {
        if (box.buttons == plat::MsgButtons::YesNo)
            return plat::MsgAnswer::Yes;
        boxes.push_back(plat::Utf16ToUtf8(box.text));
        return plat::MsgAnswer::Ok;
    });
    std::filesystem::create_directory(folder.root / "real");
    const struct {
        const char* name;
        std::function<bool(const std::string& path)> save;
    } kinds[] = {
        {"s.pxs",
         [this](const std::string& path) {
             chosen = std::filesystem::path(path).filename().string();
             return SaveSessionAs();
         }},
        {"s.prf", [](const std::string& path) { return GeneralCode::SavePreferenceFile(path); }},
        {"s.txt", [](const std::string& path) { return SaveTables::SaveTablesFile(path, {1}); }},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const std::string target = folder.Write(std::string("real/") + kind.name, "old");
        const std::filesystem::path link = folder.root / kind.name;
        std::filesystem::create_symlink(std::filesystem::path("real") / kind.name, link);
        boxes.clear();
        EXPECT_TRUE(kind.save(link.string()));
        EXPECT_TRUE(boxes.empty());
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_NE(folder.Read(std::string("real/") + kind.name), "old");
        EXPECT_GT(std::filesystem::file_size(target), 10u);
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.root), std::filesystem::directory_iterator()), 4);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.root / "real"), std::filesystem::directory_iterator()),
              3);
}

// A text that no box bounded (a cell filled from elsewhere) is saved cut,
// and the save says so.
TEST_F(FileMenu, ASaveThatCutsATextSaysSo)
{
    Table(2, "t");
    const size_t limit = CalcFileWriter::kMaxTextChars;
    TableWindow(1)->SetText(1, 1, std::string(limit + 10, '7'));
    chosen = "cut.pxs";
    boxes.clear();
    ASSERT_TRUE(SaveSessionAs());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(std::to_string(limit)), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0].find("cut.pxs"), std::string::npos) << boxes[0];
    TableWindow(1)->SetText(1, 1, "1");
    chosen = "whole.pxs";
    boxes.clear();
    ASSERT_TRUE(SaveSessionAs());
    EXPECT_TRUE(boxes.empty());
}

// A session that an editor saved as UTF-8 with a byte-order mark (a table
// caption beyond ASCII) reads as the session did.
TEST_F(SessionFile, ASessionWithAByteOrderMarkReads)
{
    Table(3, "\u00B5 first");
    const auto cells = Cells(1);
    const std::string caption = WindowList[0].caption;
    ASSERT_NE(caption.find("\u00B5"), std::string::npos);
    const std::string utf8 = plat::Utf16ToUtf8(plat::Cp1252ToUtf16(GeneralCode::SessionBytes()));
    Reload("\xEF\xBB\xBF" + utf8);
    ASSERT_EQ(TableSlotCount, 1);
    EXPECT_EQ(Cells(1), cells);
    EXPECT_EQ(WindowList[0].caption, caption);
}

// A read-only file (mode 0444, its folder writable) is refused as a full
// disk is, with the message, whatever kind of file it is: the file keeps
// what it held and nothing is left beside it.
TEST_F(FileMenu, AReadOnlyFileIsRefusedWithAMessage)
{
    Table(2, "t");
    // The file dialog's question whether to replace the file: Yes.
    plat::SetMessageBoxHook([this](const plat::MessageBoxRequest& box) {
        if (box.buttons == plat::MsgButtons::YesNo)
            return plat::MsgAnswer::Yes;
        boxes.push_back(plat::Utf16ToUtf8(box.text));
        return plat::MsgAnswer::Ok;
    });
    auto contents = [this](const std::string& name) { return folder.Read(name); };
    const struct {
        const char* name;
        std::function<bool(const std::string& path)> save;
    } kinds[] = {
        {"kept.pxs",
         [this](const std::string& path) {
             chosen = std::filesystem::path(path).filename().string();
             return SaveSessionAs();
         }},
        {"kept.prf", [](const std::string& path) { return GeneralCode::SavePreferenceFile(path); }},
        {"kept.txt", [](const std::string& path) { return SaveTables::SaveTablesFile(path, {1}); }},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const std::string path = folder.Write(kind.name, "old");
        ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
        boxes.clear();
        EXPECT_FALSE(kind.save(path));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find("could not be"), std::string::npos) << boxes[0];
        EXPECT_NE(boxes[0].find(kind.name), std::string::npos) << boxes[0];
        EXPECT_NE(boxes[0].find(std::strerror(EACCES)), std::string::npos) << "the reason is named: " << boxes[0];
        EXPECT_EQ(contents(kind.name), "old");
        ::chmod(path.c_str(), 0644);
        boxes.clear();
        EXPECT_TRUE(kind.save(path));
        EXPECT_TRUE(boxes.empty());
        EXPECT_NE(contents(kind.name), "old");
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.root), std::filesystem::directory_iterator()), 3);
}

// A save that was killed left its hidden temporary beside the session: the
// next save of that session removes it, and those of other names too.
TEST_F(FileMenu, ASaveRemovesTheTemporariesAKilledSaveLeft)
{
    Table(2, "t");
    // The file dialog's question whether to replace the file: Yes.
    plat::SetMessageBoxHook([this](const plat::MessageBoxRequest& box) {
        if (box.buttons == plat::MsgButtons::YesNo)
            return plat::MsgAnswer::Yes;
        boxes.push_back(plat::Utf16ToUtf8(box.text));
        return plat::MsgAnswer::Ok;
    });
    chosen = "kept.pxs";
    ASSERT_TRUE(SaveSessionAs());
    const std::string left = folder.Write(".kept.pxs.q7Rz2K.tmp", std::string(2 << 20, ' '));
    const std::string other = folder.Write(".other.pxs.q7Rz2K.tmp", "x");
    ASSERT_TRUE(SaveSessionAs());
    EXPECT_FALSE(std::filesystem::exists(left));
    EXPECT_FALSE(std::filesystem::exists(other));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.root), std::filesystem::directory_iterator()), 1);
}


// ---------------------------------------------------------------- what follows a session's end

// The session of the fixture (a table and a plot) in the layout of a version:
// "7.0a" without the table's substance line, and it and every version
// before "7.0c" without barometric pressure and elevation; before "7.0d"
// without the plot's notes, before "7.0e" without its property codes and
// lines of zeros.
struct SessionVersions : SessionFile {
    std::vector<std::string> lines;
    void SetUp() override
    {
        SessionFile::SetUp();
        Table(2, "old");
        Tables[1].substanceText = "methane";
        Plot("old plot");
        lines = Lines(GeneralCode::SessionBytes());
        CloseSessionTables();
    }
    std::string Layout(const std::string& version) const
    {
        auto l = lines;
        l[0] = version;
        const bool known = version == "7.0a" || version == "7.0c" || version == "7.0d" || version == "7.0e" || version == "8.0";
        if (!known || version < "7.0c") {
            const auto reference =
                std::find_if(l.begin(), l.end(), [](const std::string& x) { return x.rfind(" 100000 ", 0) == 0; });
            EXPECT_NE(reference, l.end());
            reference->resize(reference->rfind("  0  0"));
        }
        if (version == "7.0a") {
            const auto caption =
                std::find_if(l.begin(), l.end(), [](const std::string& x) { return x.find(": old") != std::string::npos; });
            EXPECT_EQ(*(caption + 1), "methane");
            l.erase(caption + 1);
        }
        if (!known || version < "7.0e")
            l.resize(l.size() - 5);  // the property codes and the four lines of zeros
        if (!known || version < "7.0d")
            l.erase(NotesLine(l), l.end());  // the notes (two lines)
        return Join(l);
    }
};

// Of every version the reader knows to its end, a session followed by more
// (a whole second session, as files joined or written over leave them; one
// line of numbers) is refused as damaged, naming the first line past the end;
// blank lines after the end are none.
TEST_F(SessionVersions, WhatFollowsTheEndOfAKnownLayoutIsRefused)
{
    for (const char* version : {"7.0a", "7.0c", "7.0d", "7.0e", "8.0"}) {
        SCOPED_TRACE(version);
        const std::string one = Layout(version);
        const int endLine = static_cast<int>(Lines(one).size()) + 1;
        std::string error;
        ASSERT_TRUE(GeneralCode::LoadSession(one + "\r\n \r\n", "one.pxs", &error)) << error;
        ASSERT_EQ(TableSlotCount, 1);
        ASSERT_EQ(PlotSlotCount, 1);
        CloseSessionTables();
        for (const std::string& more : {one, std::string(" 1.5 2.5 3.5\r\n")}) {
            boxes.clear();
            error.clear();
            EXPECT_FALSE(GeneralCode::LoadSession(one + "\r\n" + more, "joined.pxs", &error));
            EXPECT_NE(error.find("joined.pxs"), std::string::npos) << error;
            EXPECT_NE(error.find("line " + std::to_string(endLine + 1) + ": more follows the end of the session"),
                      std::string::npos)
                << error;
            EXPECT_EQ(TableSlotCount, 0);
            EXPECT_EQ(boxes.size(), 1u);
        }
    }
}

struct SessionVersionFiles : SessionVersions {
    OsTempFolder folder;
    std::filesystem::path cwd = std::filesystem::current_path();  // (a file chosen moves it)
    std::vector<std::string> questions;
    bool keep = true;  // the answer to the question whether to replace a file not read whole
    std::string chosen;
    void SetUp() override
    {
        SessionVersions::SetUp();
        plat::SetMessageBoxHook([this](const plat::MessageBoxRequest& box) {
            const std::string text = plat::Utf16ToUtf8(box.text);
            if (box.buttons != plat::MsgButtons::YesNo && box.buttons != plat::MsgButtons::YesNoCancel) {
                boxes.push_back(text);
                return plat::MsgAnswer::Ok;
            }
            questions.push_back(text);
            if (box.buttons == plat::MsgButtons::YesNoCancel)
                return plat::MsgAnswer::No;
            return text.find("not read whole") != std::string::npos && keep ? plat::MsgAnswer::No : plat::MsgAnswer::Yes;
        });
        AnswerFileDialogs(folder, chosen);
    }
    void TearDown() override
    {
        plat::FileDialog::SetShowHook(nullptr);
        std::filesystem::current_path(cwd);
        SessionVersions::TearDown();
    }
    static size_t Holding(const std::vector<std::string>& texts, const char* words)
    {
        return static_cast<size_t>(std::count_if(texts.begin(), texts.end(), [words](const std::string& t) {
            return t.find(words) != std::string::npos;
        }));
    }
    size_t Said(const char* words) const { return Holding(boxes, words); }
    size_t Asked(const char* words) const { return Holding(questions, words); }
};

// A version whose layout is not known ("7.0b", a later "9.1") may hold more
// of its own after what the reader takes: File > Open reads the first part
// and says that the rest, from its line on, was not read; a save over that
// file asks first, and No leaves the file whole. Yes replaces it, and the
// session saved is the program's own from then on. A save under another
// name and a file of that version with nothing after it ask nothing.
TEST_F(SessionVersionFiles, APartNotReadIsSaidAndASaveOverItsFileAsksFirst)
{
    for (const char* version : {"7.0b", "9.1"}) {
        SCOPED_TRACE(version);
        const std::string one = Layout(version);
        const int endLine = static_cast<int>(Lines(one).size()) + 1;
        const std::string joined = one + one;
        const std::string path = folder.Write("joined.pxs", joined);
        folder.Write("alone.pxs", one);

        chosen = "joined.pxs";
        boxes.clear();
        OpenSession();
        ASSERT_EQ(TableSlotCount, 1);
        ASSERT_EQ(Said("not read"), 1u) << ::testing::PrintToString(boxes);
        const std::string said = *std::find_if(boxes.begin(), boxes.end(), [](const std::string& b) {
            return b.find("not read") != std::string::npos;
        });
        EXPECT_NE(said.find("joined.pxs"), std::string::npos) << said;
        EXPECT_NE(said.find("from line " + std::to_string(endLine)), std::string::npos) << said;

        questions.clear();
        keep = true;
        EXPECT_FALSE(SaveSessionAs());
        EXPECT_EQ(Asked("not read whole"), 1u);
        EXPECT_EQ(folder.Read("joined.pxs"), joined);
        // Another name asks nothing of the kind; the file stays unread in part.
        chosen = "other.pxs";
        questions.clear();
        EXPECT_TRUE(SaveSessionAs());
        EXPECT_EQ(Asked("not read whole"), 0u);
        chosen = "joined.pxs";
        EXPECT_FALSE(SaveSessionAs());
        EXPECT_EQ(Asked("not read whole"), 1u);
        EXPECT_EQ(folder.Read("joined.pxs"), joined);

        keep = false;
        questions.clear();
        EXPECT_TRUE(SaveSessionAs());
        EXPECT_EQ(Asked("not read whole"), 1u);
        EXPECT_EQ(folder.Read("joined.pxs"), GeneralCode::SessionBytes());
        questions.clear();
        keep = true;
        EXPECT_TRUE(SaveSessionAs());
        EXPECT_EQ(Asked("not read whole"), 0u);

        chosen = "alone.pxs";
        boxes.clear();
        OpenSession();
        EXPECT_EQ(Said("not read"), 0u) << ::testing::PrintToString(boxes);
        questions.clear();
        EXPECT_TRUE(SaveSessionAs());
        EXPECT_EQ(Asked("not read whole"), 0u);
        CloseSession();
    }
}

} // namespace session_file_test
