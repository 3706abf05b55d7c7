// What a user's keys and clicks do in the running program, under a real
// window manager: the keys go through the X server's test extension as a
// keyboard's do. The test starts a virtual X server with openbox and runs
// itself there on the X platform; the child part does the work.
//
// - a table's row numbers take no typing: Home goes to the row's first input
//   cell, and what is typed there lands in the row's own inputs;
// - the keys the menus show (Ctrl+V ...) work in a table, and pasted text
//   that is no number is reported by row and column;
// - the first Alt+letter after Continue on the start-up About box opens its menu;
// - the radio buttons of every dialog are exclusive by click, mnemonic and
//   arrow keys, and OK stores what they show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calculator/diagrams/DiagramsDialog.h"
#include "calculator/shell/Banner.h"
#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/Library.h"
#include "calculator/shell/MenuIds.h"
#include "calculator/shell/Messages.h"
#include "calculator/shell/SmallDialogs.h"
#include "calculator/shell/tests/StartupFixture.h"
#include "calculator/substance/CalcRun.h"
#include "calculator/substance/PropertyCode.h"
#include "calculator/tables/PropertyDialogs.h"
#include "calculator/tables/RowCalculation.h"
#include "calculator/tables/SaveTables.h"
#include "calculator/tables/TableModel.h"
#include "calculator/tables/TableTexts.h"
#include "platform/app/Application.h"
#include "platform/os/Text.h"
#include "platform/res/Resources.h"
#include "platform/testing/WindowManagerRun.h"
#include "platform/window/Clipboard.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"
#include "platform/window/Frame.h"
#include "platform/window/Input.h"
#include "platform/window/MessageBox.h"

namespace keys_under_window_manager_test {

using namespace praxol;
using startup_fixture::StartupTables;

using testing_support::AwaitEvent;
using testing_support::KeyboardWith;
using testing_support::kEventLimitMs;

struct KeysUnderWindowManager : StartupTables {
    std::vector<std::string> notes;  // the message boxes shown, answered OK
    void SetUp() override
    {
        StartupTables::SetUp();
        plat::SetMessageBoxHook([this](const plat::MessageBoxRequest& b) {
            notes.push_back(plat::Utf16ToUtf8(b.text));
            return plat::MsgAnswer::Ok;
        });
        // The library's error window is answered Yes at once.
        plat::Dialog::SetModalHook([](plat::Dialog& d) {
            if (d.TemplateId() == SmallDialogIds::ErrorWindow)
                d.OnOK();
        });
    }
    void Started(bool keepBanner = false)
    {
        ASSERT_TRUE(app.Start());
        FluidLibrary::Get().UseModule(std::string(PROGRAM_DIR) + "/libpraxol.so");
        if (AboutWindow* banner = TheBanner(); banner && !keepBanner)
            banner->Hide();
        CurrentUnitNames[1] = "K";
        CurrentUnitNames[2] = "kPa";
        GeneralCode::ApplyUnits();
        if (!keepBanner) {
            ASSERT_TRUE(AwaitEvent("the main window with the keyboard", KeyboardWith(*app.Frame())));
        }
    }
    // A key as the keyboard sends it, then until the event it brings has
    // come (keys reach the windows in the order typed: a key that changes
    // nothing is followed by one whose event shows that both were taken).
    static void Key(int key, const std::string& event, const std::function<bool()>& came, bool shift = false,
                    bool control = false)
    {
        ASSERT_TRUE(plat::SendWindowSystemKey(key, shift, control, false));
        ASSERT_TRUE(AwaitEvent(event, came));
    }
    // Text typed through the window system (its event is the next key's).
    static void Type(const std::u16string& text) { ASSERT_TRUE(plat::SendWindowSystemText(text)); }
    // A state-point table of nitrogen (temperature, pressure, density) whose
    // rows 1 and 2 are calculated, active, its grid with the keyboard.
    PropertyGrid* NitrogenStatePoints()
    {
        EXPECT_TRUE(ChooseFluid("NITROGEN.FLD"));
        PropertySelected.fill(0);
        for (int16_t c : {TemperatureCode, PressureCode, DensityCode})
            PropertySelected[static_cast<size_t>(c)] = 1;
        PhaseColumns = 0;
        EXPECT_TRUE(CalcRun::Execute([] {
            PropertyCode::UseCurrentSubstance();
            NewRowCount = 2;
            PropertyCode::NewTableWindow(0, 0, -1, 0, 1, "State points");
        }));
        PropertyGrid* table = TableWindow(CurrentTable);
        if (!table)
            return nullptr;
        table->SetText(1, 1, "80");
        table->SetText(1, 2, "1000");
        table->SetText(2, 1, "100");
        table->SetText(2, 2, "100");
        CalcAllRows = -1;
        PropertyCode::CalcTableRow();
        table->Activate();
        table->grid.SetFocus();
        EXPECT_TRUE(AwaitTableKeyboard("the table with the keyboard", table));
        return table;
    }
    // Until a calculation is over, the window manager has handled its
    // progress window, and the table's grid has the keyboard. (Shown and
    // hidden within a moment, the progress window may be taken up by the
    // window manager only after the program hid it: it shows it again and
    // gives it the keyboard for a moment, and a key sent then goes to it.)
    static bool AwaitTableKeyboard(const std::string& event, PropertyGrid* table)
    {
        return AwaitEvent(event + ": the calculation over, the window manager done with its progress window",
                          [] { return !CalcRun::Active() && plat::AwaitWindowManager(kEventLimitMs); }) &&
               AwaitEvent(event, [table] {
                   return !CalcRun::Active() && KeyboardWith(*table)() && plat::Window::GetFocus() == &table->grid;
               });
    }
    // The program started with that table, the cursor in its row 3, and
    // `text` pasted there by Ctrl+V; nullptr when the table has no keyboard.
    PropertyGrid* PastedByCtrlV(const std::u16string& text)
    {
        Started();
        PropertyGrid* table = NitrogenStatePoints();
        if (!table)
            return nullptr;
        table->SetCorners(3, 1, 3, 1);
        if (!AwaitEvent("the table with the keyboard, its cursor in row 3", [table] {
                return KeyboardWith(*table)() && table->grid.GetFocusRow() == 3;
            }))
            return nullptr;
        plat::SetClipboardText(text);
        EXPECT_TRUE(plat::SendWindowSystemKey('V', false, true));
        return table;
    }
    static std::vector<std::string> RowTexts(const PropertyGrid& t, int row)
    {
        std::vector<std::string> texts;
        for (int c = 0; c < t.Cols(); ++c)
            texts.push_back(t.Text(row, c));
        return texts;
    }
};

// Rows 1 and 2 calculated, the cursor in the empty row 3: Home goes to the
// row's first input cell (not into the row numbers); "70", Tab, "0.5" and
// Enter are row 3's temperature and pressure, and row 3 is calculated; rows
// 1 and 2 stay as they were, on the screen and in the saved tables. (Home
// used to go into the row numbers: "70" renamed row 3, Tab went on to row 1,
// and "0.5" and Enter left row 1 with only T = 0.5, which Save Tables wrote.)
TEST_F(KeysUnderWindowManager, TypingAfterHomeGoesIntoTheRowsOwnInputsAndLeavesTheOtherRows)
{
    if (testing_support::RanUnderWindowManager())
        return;
    Started();
    PropertyGrid* table = NitrogenStatePoints();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->Rows(), 4) << "rows 1 and 2 calculated, an empty row 3 appended";
    ASSERT_FALSE(table->Text(1, 3).empty());
    ASSERT_FALSE(table->Text(2, 3).empty());
    const auto row1 = RowTexts(*table, 1), row2 = RowTexts(*table, 2);
    table->SetCorners(3, 2, 3, 2);
    ASSERT_TRUE(AwaitEvent("the table with the keyboard, its cursor in row 3, column 2", [table] {
        return KeyboardWith(*table)() && table->grid.GetFocusRow() == 3 && table->grid.GetFocusColumn() == 2;
    }));
    const auto at = [table](int row, int column) {
        return [table, row, column] { return table->grid.GetFocusRow() == row && table->grid.GetFocusColumn() == column; };
    };

    Key(plat::Key::Home, "Home: the cursor in the row's first input cell (row 3, column 1)", at(3, 1));
    Type(u"70");
    Key(plat::Key::Tab, "Tab after 70: the cursor in row 3, column 2", at(3, 2));
    Type(u"0.5");
    Key(plat::Key::Return, "Enter: row 3 calculated", [&] { return !table->Text(3, 3).empty() && !CalcRun::Active(); });

    EXPECT_EQ(RowTexts(*table, 1), row1);
    EXPECT_EQ(RowTexts(*table, 2), row2);
    EXPECT_EQ(table->Text(3, 0), "3");
    EXPECT_DOUBLE_EQ(Library::ParseNumber(table->Text(3, 1)), 70);
    EXPECT_DOUBLE_EQ(Library::ParseNumber(table->Text(3, 2)), 0.5);
    EXPECT_NEAR(Library::ParseNumber(table->Text(3, 3)), 0.5 / (8.314472 * 70), 1e-5);  // a near-ideal gas
    EXPECT_TRUE(notes.empty()) << notes.front();

    // Save Tables writes the rows as they are shown.
    const std::string saved = SaveTables::TablesText({CurrentTable});
    for (const auto& row : {row1, row2})
        EXPECT_NE(saved.find(row[3]), std::string::npos) << saved;
    EXPECT_NE(saved.find(table->Text(3, 3)), std::string::npos) << saved;

    // The other keys that went into the headings stop at the first input
    // row and column too: Left in column 1, Ctrl+Home, Up in row 1.
    table->SetCorners(2, 1, 2, 1);
    ASSERT_TRUE(AwaitEvent("the cursor in row 2, column 1", at(2, 1)));
    ASSERT_TRUE(plat::SendWindowSystemKey(plat::Key::Left));
    Key(plat::Key::Right, "Left in column 1 stays there: Right then goes to column 2", at(2, 2));
    Key(plat::Key::Home, "Ctrl+Home: row 1, column 1", at(1, 1), false, true);
    ASSERT_TRUE(plat::SendWindowSystemKey(plat::Key::Up));
    Key(plat::Key::Down, "Up in row 1 stays there: Down then goes to row 2", at(2, 1));
    Key(plat::Key::Up, "Up: row 1", at(1, 1));
    Type(u"9");
    ASSERT_TRUE(plat::SendWindowSystemKey(plat::Key::Escape));
    // (Alt+E after them: once its menu is open, they were taken)
    ASSERT_TRUE(plat::SendWindowSystemKey('E', false, false, true));
    ASSERT_TRUE(AwaitEvent("9, Escape, Alt+E: the Edit menu open", testing_support::MenuOpen(u"Edit")));
    EXPECT_EQ(table->Text(1, 0), "1") << "the row number stays";
    ASSERT_TRUE(plat::SendWindowSystemKey(plat::Key::Escape));
    EXPECT_TRUE(AwaitEvent("the menu closed by Escape", [] { return plat::OpenMenuTitle().empty(); }));
}

// Ctrl+V pastes into a table as Edit > Paste does (the menu shows
// "Paste Ctrl+V"), and so do the other keys the Edit menu shows (Ctrl+A
// selects the table, Ctrl+C copies the selection).
TEST_F(KeysUnderWindowManager, CtrlVPastesIntoATableAsTheMenuShows)
{
    if (testing_support::RanUnderWindowManager())
        return;
    PropertyGrid* table = PastedByCtrlV(u"90\t200\r\n110\t300\r\n");
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(AwaitEvent("Ctrl+V: two rows pasted and calculated",
                           [&] { return table->Rows() > 4 && !table->Text(4, 3).empty(); }))
        << table->Text(3, 1);
    EXPECT_DOUBLE_EQ(Library::ParseNumber(table->Text(3, 1)), 90);
    EXPECT_DOUBLE_EQ(Library::ParseNumber(table->Text(4, 2)), 300);
    EXPECT_FALSE(table->Text(3, 3).empty());

    // (once the calculation's progress window has gone and the table has the keyboard again)
    ASSERT_TRUE(AwaitTableKeyboard("the table with the keyboard after the calculation", table));
    Key('A', "Ctrl+A: the whole table selected", [table] {
        int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
        table->Corners(r1, c1, r2, c2);
        return std::min(r1, r2) == 1 && std::max(c1, c2) == table->Cols() - 1;
    }, false, true);
    plat::SetClipboardText(u"");
    ASSERT_TRUE(plat::SendWindowSystemKey('C', false, true));
    EXPECT_TRUE(AwaitEvent("Ctrl+C: the selection copied", [] {
        return plat::Utf16ToUtf8(plat::GetClipboardText()).find("90") != std::string::npos;
    })) << "the clipboard holds \"" << plat::Utf16ToUtf8(plat::GetClipboardText()) << "\"";
    EXPECT_TRUE(notes.empty()) << notes.front();
}

// Pasted rows with an entry that is no number: one box names the first such
// cell by its row and column, and says which rows were not calculated; the
// other pasted rows are calculated.
TEST_F(KeysUnderWindowManager, PastedTextThatIsNoNumberIsReportedByRowAndColumn)
{
    if (testing_support::RanUnderWindowManager())
        return;
    PropertyGrid* table = PastedByCtrlV(u"90\t200\r\n110\t3OO\r\n120\t400\r\nabc\t500\r\n");
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(AwaitEvent("the box, the pasted rows calculated", [&] {
        return !notes.empty() && !table->Text(3, 3).empty() && !table->Text(5, 3).empty() && !CalcRun::Active();
    }));
    ASSERT_EQ(notes.size(), 1u) << notes.back();
    std::string heading = table->Text(0, 2);
    for (size_t at; (at = heading.find("\r\n")) != std::string::npos;)
        heading.replace(at, 2, " ");
    EXPECT_EQ(notes[0], Message(TableText::InvalidNumber) + " in row 4, column \"" + heading +
                            "\". Rows 4, 6 were not calculated.");
    for (int r : {3, 5})
        EXPECT_FALSE(table->Text(r, 3).empty()) << "row " << r << " is calculated";
    for (int r : {4, 6})
        EXPECT_TRUE(table->Text(r, 3).empty()) << "row " << r;
}

// The start-up About box: Enter on its Continue, then at once Alt+C opens the
// Calculate menu: the main window has the keyboard as soon as the box goes.
TEST_F(KeysUnderWindowManager, TheFirstAltLetterAfterTheAboutBoxOpensItsMenu)
{
    if (testing_support::RanUnderWindowManager())
        return;
    Started(true);
    AboutWindow* banner = TheBanner();
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(banner->IsShown());
    ASSERT_TRUE(AwaitEvent("the About box with the keyboard",
                           [&] { return plat::WindowSystemKeyboardIsWith(*banner->Window()); }));
    ASSERT_TRUE(plat::SendWindowSystemKey(plat::Key::Return));
    ASSERT_TRUE(AwaitEvent("the About box gone", [&] { return !banner->IsShown(); }));
    ASSERT_TRUE(plat::SendWindowSystemKey('C', false, false, true));
    EXPECT_TRUE(AwaitEvent("the Calculate menu opened by Alt+C", testing_support::MenuOpen(u"Calculate")))
        << "open: \"" << plat::Utf16ToUtf8(plat::OpenMenuTitle()) << "\"";
    ASSERT_TRUE(plat::SendWindowSystemKey(plat::Key::Escape));
    EXPECT_TRUE(AwaitEvent("the menu closed by Escape", [] { return plat::OpenMenuTitle().empty(); }));
}

// --- radio buttons -----------------------------------------------------------

// Drives a modal dialog from a timer while its own loop runs: each step is
// tried every 50 ms until it answers true.
struct DialogDriver : plat::Window {
    std::vector<std::function<bool()>> steps;
    size_t at = 0;
    int waitedMs = 0;
    bool stuck = false;
    explicit DialogDriver(std::vector<std::function<bool()>> s) : steps(std::move(s))
    {
        CreateTopLevel(u"driver", {0, 0, 10, 10});
        SetTimer(1, 50);
    }
    ~DialogDriver() override { KillTimer(1); }
    void OnTimer(int) override
    {
        if (at >= steps.size())
            return;
        if (steps[at]()) {
            ++at;
            waitedMs = 0;
        } else if ((waitedMs += 50) > kEventLimitMs) {
            stuck = true;
            at = steps.size();
            plat::SendKeyToActiveModal(plat::Key::Escape);
        }
    }
};

// The radios of a dialog in groups, as the dialog shows them: a group is the
// radios that are exclusive with one another.
struct RadioGroup {
    std::vector<plat::Button*> radios;
};

// How many radios were chosen each way (a test that tried none proves nothing).
struct Tried {
    int clicks = 0, mnemonics = 0, arrows = 0;
};
Tried g_tried;

// What each group shows: the index of the radio checked, -1 none, -2 more than one.
std::vector<int> Shown(const std::vector<RadioGroup>& groups)
{
    std::vector<int> shown;
    for (const RadioGroup& g : groups) {
        int at = -1;
        for (size_t k = 0; k < g.radios.size(); ++k)
            if (g.radios[k]->GetCheck() == plat::Button::Checked)
                at = at == -1 ? static_cast<int>(k) : -2;
        shown.push_back(at);
    }
    return shown;
}

// The mnemonic letter of a caption ("Bul&k ..." gives 'K'), 0 without one.
int Mnemonic(const std::u16string& caption)
{
    const size_t amp = caption.find(u'&');
    if (amp == std::u16string::npos || amp + 1 >= caption.size())
        return 0;
    // ASCII's own case: the C library's toupper follows the user's locale
    // and leaves "i" as it is under a Turkish one (its capital is dotted).
    const char16_t c = caption[amp + 1];
    if (c >= u'a' && c <= u'z')
        return c - u'a' + 'A';
    return c < 128 ? static_cast<int>(c) : 0;
}

// Every radio of every group, one after another, by a click, by its
// mnemonic (where the dialog has it once) and by the arrow keys: the radio
// chosen is the one checked in its group, the group's others are cleared,
// and the other groups keep what they showed. `wanted` collects failures.
std::vector<std::function<bool()>> RadioSteps(plat::Dialog& d, const std::vector<RadioGroup>& groups,
                                              std::vector<std::string>& failures, const std::string& what)
{
    std::vector<std::function<bool()>> steps;
    steps.push_back([&d] { return d.IsVisible() && plat::WindowSystemKeyboardIsWithModal(); });
    // The mnemonics the dialog holds more than once are not the radio's alone.
    auto mnemonicCount = [&d](int letter) {
        int n = 0;
        std::function<void(const plat::Window&)> count = [&](const plat::Window& parent) {
            for (plat::Window* w : parent.Children()) {
                if (w->IsVisible() && Mnemonic(w->GetText()) == letter)
                    ++n;
                count(*w);
            }
        };
        count(d);
        return n;
    };
    for (size_t g = 0; g < groups.size(); ++g)
        for (size_t k = 0; k < groups[g].radios.size(); ++k) {
            plat::Button* radio = groups[g].radios[k];
            if (!radio->IsEnabled())
                continue;
            const std::string name = what + " \"" + plat::Utf16ToUtf8(radio->GetText()) + "\"";
            auto expectChosen = [&groups, &failures, g, k, name](const char* how, std::vector<int> before) {
                std::vector<int> shown = Shown(groups);
                before[g] = static_cast<int>(k);
                if (shown != before) {
                    std::string s;
                    for (int v : shown)
                        s += std::to_string(v) + " ";
                    failures.push_back(name + " by " + how + ": the groups show " + s);
                }
            };
            auto before = std::make_shared<std::vector<int>>();
            // A click.
            steps.push_back([&groups, radio, before, expectChosen, g] {
                // (another radio of the group checked first, where there is one)
                *before = Shown(groups);
                plat::Rect r = radio->GetClientRect();
                plat::ClickAt(radio, {r.left + 6, r.top + r.Height() / 2});
                expectChosen("a click", *before);
                ++g_tried.clicks;
                return true;
            });
            const int letter = Mnemonic(radio->GetText());
            if (letter != 0 && groups[g].radios.size() > 1) {
                // Another radio of the group first, then the mnemonic.
                plat::Button* other = groups[g].radios[k == 0 ? 1 : 0];
                steps.push_back([&groups, other, before] {
                    if (other->IsEnabled()) {
                        plat::Rect r = other->GetClientRect();
                        plat::ClickAt(other, {r.left + 6, r.top + r.Height() / 2});
                    }
                    *before = Shown(groups);
                    return true;
                });
                steps.push_back([letter, mnemonicCount] {
                    if (mnemonicCount(letter) == 1)
                        plat::SendWindowSystemKey(letter, false, false, true);
                    return true;
                });
                steps.push_back([letter, mnemonicCount, radio, expectChosen, before, started = std::make_shared<int>(0)] {
                    if (mnemonicCount(letter) != 1)
                        return true;
                    if (radio->GetCheck() != plat::Button::Checked && (*started += 50) < kEventLimitMs)
                        return false;
                    expectChosen("its mnemonic", *before);
                    ++g_tried.mnemonics;
                    return true;
                });
            }
        }
    // The arrow keys: from the first radio of a group, Down (or Right, in a
    // row) checks the next one.
    for (size_t g = 0; g < groups.size(); ++g) {
        if (groups[g].radios.size() < 2 || !groups[g].radios[0]->IsEnabled() || !groups[g].radios[1]->IsEnabled())
            continue;
        plat::Button* first = groups[g].radios[0];
        plat::Button* second = groups[g].radios[1];
        const bool row = second->GetScreenRect().top == first->GetScreenRect().top;
        auto before = std::make_shared<std::vector<int>>();
        steps.push_back([&groups, first, before] {
            plat::Rect r = first->GetClientRect();
            plat::ClickAt(first, {r.left + 6, r.top + r.Height() / 2});
            *before = Shown(groups);
            return true;
        });
        steps.push_back([row] {
            plat::SendWindowSystemKey(row ? plat::Key::Right : plat::Key::Down);
            return true;
        });
        steps.push_back([&groups, &failures, g, second, before, what, waited = std::make_shared<int>(0)] {
            if (second->GetCheck() != plat::Button::Checked && (*waited += 50) < kEventLimitMs)
                return false;
            std::vector<int> expected = *before, shown = Shown(groups);
            expected[g] = 1;
            ++g_tried.arrows;
            if (shown != expected)
                failures.push_back(what + " \"" + plat::Utf16ToUtf8(second->GetText()) +
                                   "\" by the arrow keys: group " + std::to_string(g) + " shows " +
                                   std::to_string(shown[g]));
            return true;
        });
    }
    return steps;
}

// The radio groups of a dialog made from its template, as the template
// forms them: a radio with the "group" flag or after a frame or a control
// with the flag starts one.
std::vector<RadioGroup> TemplateGroups(plat::Dialog& d)
{
    std::vector<RadioGroup> groups;
    const plat::res::DialogTemplate* t = plat::res::Dialog(d.TemplateId());
    if (!t)
        return groups;
    bool open = false;
    for (const plat::res::ControlTemplate& c : t->controls) {
        const bool starts = c.Has("group");
        if (c.kind == "radio") {
            if (!open || starts)
                groups.emplace_back();
            open = true;
            if (auto* b = d.GetDlgItemAs<plat::Button>(c.id))
                groups.back().radios.push_back(b);
        } else if (starts || c.kind == "group") {
            open = false;
        }
    }
    return groups;
}

// Every radio group of every praxol dialog made from a template, shown
// modally as the program shows it: a radio chosen by a click, its mnemonic
// or the arrow keys is the only one checked in its group. (The gauge
// pressure's "Barometric Pressure" and "Elevation", and the exergy dead
// state's "Po =" and "Saturated liquid/vapor at To", have a box between them
// and stayed checked together.)
TEST_F(KeysUnderWindowManager, RadioButtonsOfEveryTemplateDialogAreExclusiveByClickMnemonicAndArrowKeys)
{
    if (testing_support::RanUnderWindowManager())
        return;
    Started();
    std::vector<std::string> failures;
    int groupsTried = 0;
    for (int id : {2030, 2100, 2350, 2420, 2900, 2740, 2760, 2770, 2771, 2800, 2840, 2860}) {
        SCOPED_TRACE(id);
        plat::Dialog d(id);
        std::vector<RadioGroup> groups;
        std::unique_ptr<DialogDriver> driver;
        plat::Dialog::SetModalHook([&](plat::Dialog& shown) {
            if (&shown != &d)
                return;
            groups = TemplateGroups(d);
            // Every radio enabled and shown, whatever the program's own form does with them.
            for (RadioGroup& g : groups)
                for (plat::Button* b : g.radios) {
                    b->Enable(true);
                    b->Show(true);
                }
            groupsTried += static_cast<int>(groups.size());
            auto steps = RadioSteps(d, groups, failures, "dialog " + std::to_string(id));
            steps.push_back([&d] {
                d.EndDialog(plat::IDCANCEL);
                return true;
            });
            driver = std::make_unique<DialogDriver>(std::move(steps));
        });
        d.DoModal(app.Frame());
        plat::Dialog::SetModalHook(nullptr);
        ASSERT_TRUE(driver);
        EXPECT_FALSE(driver->stuck) << "dialog " << id << " at step " << driver->at;
    }
    EXPECT_GE(groupsTried, 20);
    EXPECT_GE(g_tried.clicks, 50);
    EXPECT_GE(g_tried.mnemonics, 35);
    EXPECT_GE(g_tried.arrows, 20);
    std::printf("radios chosen: %d by clicks, %d by mnemonics, %d by arrow keys\n", g_tried.clicks,
                g_tried.mnemonics, g_tried.arrows);
    for (const std::string& f : failures)
        ADD_FAILURE() << f;
}

// Options > Properties: "Bulk, liquid, and vapor properties" chosen by a
// click or by Alt+K once "Bulk properties only" is set is the one shown, and
// OK stores it; the arrow keys go back. (Both showed as chosen after the
// click, and OK kept bulk-only.)
TEST_F(KeysUnderWindowManager, ThePhaseColumnsChoiceOfThePropertiesDialogIsExclusiveAndOkStoresIt)
{
    if (testing_support::RanUnderWindowManager())
        return;
    Started();
    ASSERT_TRUE(ChooseFluid("NITROGEN.FLD"));
    plat::Dialog& d = PropertiesDialog();
    auto radio = [&d](int id) { return d.GetDlgItemAs<plat::Button>(id); };
    const struct {
        const char* how;
        int16_t from, to;
    } cases[] = {{"a click", 0, 1}, {"Alt+K", 0, 1}, {"Alt+B", 1, 0}, {"Up", 1, 0}, {"Down", 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        PhaseColumns = c.from;
        std::vector<int> shown;
        std::unique_ptr<DialogDriver> driver;
        const std::string how = c.how;
        const int16_t to = c.to;
        plat::Dialog::SetModalHook([&](plat::Dialog& dialog) {
            if (&dialog != &d)
                return;
            std::vector<std::function<bool()>> steps;
            steps.push_back([&d] { return d.IsVisible() && plat::WindowSystemKeyboardIsWithModal(); });
            steps.push_back([&, how, to] {
                plat::Button* target = radio(to == 1 ? TableDialogIds::BulkAndPhases : TableDialogIds::BulkOnly);
                plat::Button* from = radio(to == 1 ? TableDialogIds::BulkOnly : TableDialogIds::BulkAndPhases);
                if (how == "a click") {
                    plat::Rect r = target->GetClientRect();
                    plat::ClickAt(target, {r.left + 6, r.top + r.Height() / 2});
                } else if (how == "Alt+K" || how == "Alt+B") {
                    plat::SendWindowSystemKey(how.back(), false, false, true);
                } else {
                    from->SetFocus();
                    plat::SendWindowSystemKey(how == "Up" ? plat::Key::Up : plat::Key::Down);
                }
                return true;
            });
            steps.push_back([&, to, waited = 0]() mutable {
                plat::Button* target = radio(to == 1 ? TableDialogIds::BulkAndPhases : TableDialogIds::BulkOnly);
                if (target->GetCheck() != plat::Button::Checked && (waited += 50) < kEventLimitMs)
                    return false;
                shown = {radio(TableDialogIds::BulkOnly)->GetCheck(), radio(TableDialogIds::BulkAndPhases)->GetCheck()};
                return true;
            });
            steps.push_back([] {
                plat::SendWindowSystemKey(plat::Key::Return);  // OK, the default button
                return true;
            });
            driver = std::make_unique<DialogDriver>(std::move(steps));
        });
        EXPECT_EQ(ShowPropertiesDialog(), plat::IDOK);
        plat::Dialog::SetModalHook(nullptr);
        ASSERT_TRUE(driver);
        EXPECT_FALSE(driver->stuck) << "at step " << driver->at;
        const std::vector<int> expected = {to == 0 ? 1 : 0, to == 1 ? 1 : 0};
        EXPECT_EQ(shown, expected) << "what the dialog shows";
        EXPECT_EQ(PhaseColumns, to) << "what OK stores";
    }
}

// The Diagrams dialog's point spacing (Coarse, Medium, Fine, Very fine) by
// click, mnemonic and arrow keys; OK's choice is the one shown.
TEST_F(KeysUnderWindowManager, ThePointSpacingOfTheDiagramsDialogIsExclusive)
{
    if (testing_support::RanUnderWindowManager())
        return;
    Started();
    ASSERT_TRUE(ChooseFluid("NITROGEN.FLD"));
    std::vector<std::string> failures;
    std::unique_ptr<DialogDriver> driver;
    std::vector<RadioGroup> groups(1);
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        if (d.TemplateId() == SmallDialogIds::ErrorWindow) {
            d.OnOK();
            return;
        }
        if (driver)
            return;
        for (int k = 0; k < 4; ++k)
            if (auto* b = d.GetDlgItemAs<plat::Button>(DiagramIds::Course0 + k))
                groups[0].radios.push_back(b);
        ASSERT_EQ(groups[0].radios.size(), 4u);
        g_tried = {};
        auto steps = RadioSteps(d, groups, failures, "point spacing");
        steps.push_back([&d] {
            d.OnCancel();
            return true;
        });
        driver = std::make_unique<DialogDriver>(std::move(steps));
    });
    app.Frame()->OnCommand(MenuId::PlotOtherDiagrams, 0, nullptr);
    AwaitEvent("every step of the dialog", [&] { return driver && driver->at >= driver->steps.size(); });
    plat::Dialog::SetModalHook(nullptr);
    ASSERT_TRUE(driver);
    EXPECT_FALSE(driver->stuck) << "at step " << driver->at;
    EXPECT_EQ(g_tried.clicks, 4);
    EXPECT_EQ(g_tried.mnemonics, 4);
    EXPECT_EQ(g_tried.arrows, 1);
    for (const std::string& f : failures)
        ADD_FAILURE() << f;
}

} // namespace keys_under_window_manager_test
