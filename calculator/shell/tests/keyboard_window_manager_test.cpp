// The keyboard after tables made from the Calculate menu, under a real
// window manager: the keys go through the X server as a keyboard's do (the
// offscreen platform cannot show where the window system sends them). The
// test starts a virtual X server with openbox and runs itself there on the X
// platform; the child part does the work.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <memory>
#include <vector>

#include "calculator/plots/GraphForm.h"
#include "calculator/plots/Graphics.h"
#include "calculator/program/SessionFile.h"
#include "calculator/shell/Messages.h"
#include "calculator/shell/RangeDefaults.h"
#include "calculator/shell/Banner.h"
#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/Library.h"
#include "calculator/shell/SmallDialogs.h"
#include "calculator/shell/tests/StartupFixture.h"
#include "calculator/substance/CalcRun.h"
#include "calculator/substance/PropertyCode.h"
#include "calculator/tables/TableGenerators.h"
#include "calculator/tables/TableModel.h"
#include "platform/app/Application.h"
#include "platform/os/Files.h"
#include "platform/os/TestFolder.h"
#include "platform/os/Text.h"
#include "platform/testing/WindowManagerRun.h"
#include "platform/window/Frame.h"
#include "platform/window/Input.h"
#include "platform/window/MessageBox.h"

namespace keyboard_window_manager_test {

using namespace praxol;
using startup_fixture::StartupTables;

using testing_support::AwaitEvent;
using testing_support::KeyboardWith;
using testing_support::KeyOnEvent;
using testing_support::KeysOnEvents;

struct RefusedRows;

struct KeyboardUnderWindowManager : StartupTables {
    void SetUp() override
    {
        StartupTables::SetUp();
        // Every window is real and takes the keys; only the library's error
        // window on the way (a row outside the fluid's range) is answered
        // Yes at once.
        plat::SetMessageBoxHook(nullptr);
        plat::Dialog::SetModalHook([](plat::Dialog& d) {
            if (d.TemplateId() == SmallDialogIds::ErrorWindow)
                d.OnOK();
        });
    }
    void Started()
    {
        ASSERT_TRUE(StartedInKelvinAnd("kPa"));
        ASSERT_TRUE(AwaitEvent("the main window with the keyboard", KeyboardWith(*app.Frame())));
    }
    // `count` windows as a session file brings them back, without a modal
    // window on the way: saturation tables of nitrogen and, after every two
    // tables, a plot of the last one's liquid densities.
    void OpenWindows(int count)
    {
        if (count <= 0)
            return;
        ASSERT_TRUE(ChooseFluid("NITROGEN.FLD"));
        PropertySelected.fill(0);
        for (int16_t c : {TemperatureCode, PressureCode, DensityCode})
            PropertySelected[static_cast<size_t>(c)] = 1;
        const int before = TableSlotCount + PlotSlotCount;
        constexpr int kRows = 12;
        for (int k = 0; TableSlotCount + PlotSlotCount - before < count; ++k) {
            if (k % 3 != 2) {
                ASSERT_TRUE(CalcRun::Execute([k] {
                    PropertyCode::UseCurrentSubstance();
                    for (int i = 1; i <= kRows; ++i)
                        SaturationRow(i, 65.0 + 5.0 * i);
                    NewRowCount = kRows;
                    PropertyCode::NewTableWindow(1, 0, -1, 1, 1, "Nitrogen " + std::to_string(k + 1));
                }));
                continue;
            }
            const PropertyGrid* t = TableWindow(CurrentTable);
            ASSERT_NE(t, nullptr);
            std::vector<double> T{0}, liquid{0};
            for (int r = 1; r < t->Rows(); ++r) {
                if (t->Text(r, 1).empty())
                    continue;
                T.push_back(Library::ParseNumber(t->Text(r, 1)));
                liquid.push_back(Library::ParseNumber(t->Text(r, 3)));
            }
            Graphics::NewPlotWindow("Nitrogen densities " + std::to_string(k + 1), 1);
            const auto p = static_cast<size_t>(CurrentPlot);
            PlotXMin[p] = 60;
            PlotXMax[p] = 130;
            PlotXStep[p] = 10;
            PlotYMin[p] = 0;
            PlotYMax[p] = 35;
            PlotYStep[p] = 5;
            PlotXDigits[p] = PlotYDigits[p] = 3;
            RedrawDataSets = 1;
            int16_t result = 0;
            Graphics::RedrawPlot(result);
            CurveLineWidth = 2;
            CurveColor = 3;
            Graphics::AddDataSet("Liquid", static_cast<int16_t>(T.size() - 1), T, liquid);
            Graphics::StoreFullFrame();
            Graphics::DrawDataSets();
        }
        ASSERT_EQ(TableSlotCount + PlotSlotCount - before, count);
        GeneralCode::UpdateMenus();
        // (the Window menu then lists nine of them and "More windows...")
        EXPECT_EQ(app.Frame()->IsMoreWindowsShown(), TableSlotCount + PlotSlotCount > 9);
        ASSERT_TRUE(AwaitEvent("the main window with the keyboard", KeyboardWith(*app.Frame())));
    }
    void ErrorBoxesInARow(int windowsOpen, const std::vector<RefusedRows>& cases);
    // The keys of a command from the Calculate or Plot menu: Alt+menu
    // letter once the main window has the keyboard, the item's letter once
    // the menu is open, then in the dialogs each key once its dialog is in
    // front (`next`: the dialog that follows the one the key before went to).
    struct DialogKey {
        int key;
        bool alt = false;
        bool next = false;
    };
    std::vector<KeyOnEvent> MenuCommand(int menu, int item, const std::vector<DialogKey>& dialogKeys)
    {
        std::vector<KeyOnEvent> keys = {{menu, true, "the main window with the keyboard", KeyboardWith(*app.Frame())},
                                        {item, false, "an open menu", [] { return !plat::OpenMenuTitle().empty(); }}};
        const auto seen = std::make_shared<std::string>();
        for (const DialogKey& k : dialogKeys)
            keys.push_back({k.key, k.alt, k.next ? "the next dialog in front" : "a dialog in front",
                            testing_support::DialogInFront(seen, k.next)});
        return keys;
    }
    // Until the table count reaches `tables` and the run is over (or the
    // typing gave up); false, naming what did not come, otherwise.
    static bool TableMade(int tables, KeysOnEvents& typing)
    {
        const bool made = AwaitEvent("table " + std::to_string(tables), [&] {
            const plat::Window* progress = ProgressWindow();
            return !typing.Failure().empty() ||
                   (TableSlotCount == tables && !CalcRun::Active() && !(progress && progress->IsVisible()));
        });
        typing.join();
        EXPECT_EQ(typing.Failure(), "");
        return made && typing.Failure().empty() && TableSlotCount == tables;
    }
    // Whether the menu bar holds the keyboard, with no menu open (as after
    // Escape closed a menu opened by Alt+letter; a second Escape leaves it).
    static bool MenuBarHasKeyboard()
    {
        return plat::OpenMenuTitle().empty() &&
               plat::KeyboardStateText().find("focus widget QMenuBar") != std::string::npos;
    }
    static bool MenuBarLeft()
    {
        return plat::OpenMenuTitle().empty() &&
               plat::KeyboardStateText().find("focus widget QMenuBar") == std::string::npos;
    }
    // After a table: Alt+letter opens each menu asked for, Escape closes
    // it, and the arrow keys move the new table's cursor.
    static void KeyboardAnswers(const std::string& what)
    {
        SCOPED_TRACE(what);
        PropertyGrid* table = TableWindow(CurrentTable);
        ASSERT_NE(table, nullptr);
        ASSERT_TRUE(AwaitEvent("the table's grid with the keyboard", [table] {
            return KeyboardWith(*table)() && plat::Window::GetFocus() == &table->grid;
        }));
        for (const auto& [letter, title] : {std::pair{'E', u"Edit"}, std::pair{'C', u"Calculate"}}) {
            ASSERT_TRUE(plat::SendWindowSystemKey(letter, false, false, true));
            EXPECT_TRUE(AwaitEvent(std::string("the menu opened by Alt+") + letter,
                                   testing_support::MenuOpen(title)))
                << "open: \"" << plat::Utf16ToUtf8(plat::OpenMenuTitle()) << "\"";
            ASSERT_TRUE(plat::SendWindowSystemKey(plat::Key::Escape));
            EXPECT_TRUE(AwaitEvent("the menu closed by Escape, the menu bar holding the keyboard", MenuBarHasKeyboard));
            // (a second Escape leaves the menu bar)
            ASSERT_TRUE(plat::SendWindowSystemKey(plat::Key::Escape));
            EXPECT_TRUE(AwaitEvent("the menu bar left by Escape", MenuBarLeft));
        }
        const int row = table->grid.GetFocusRow();
        ASSERT_GE(row, 1);
        ASSERT_LT(row + 1, table->Rows());
        ASSERT_TRUE(plat::SendWindowSystemKey(plat::Key::Down));
        EXPECT_TRUE(AwaitEvent("the cursor moved down to row " + std::to_string(row + 1),
                               [&] { return table->grid.GetFocusRow() == row + 1; }))
            << "Down leaves the table's cursor in row " << table->grid.GetFocusRow();
        ASSERT_TRUE(plat::SendWindowSystemKey(plat::Key::Up));
        EXPECT_TRUE(AwaitEvent("the cursor moved up to row " + std::to_string(row),
                               [&] { return table->grid.GetFocusRow() == row; }))
            << "Up leaves the table's cursor in row " << table->grid.GetFocusRow();
    }
};

// Saturation tables of heavy water, isotherms of hydrogen and isobars of
// ethanol, each made from the Calculate menu by the keyboard alone (Alt+C,
// the item's letter, Enter in each dialog) behind the progress window:
// after every one the menus open by Alt+letter and the arrow keys move the
// table's cursor.
TEST_F(KeyboardUnderWindowManager, AltLettersAndArrowKeysWorkAfterEveryTableFromTheCalculateMenu)
{
    if (testing_support::RanUnderWindowManager())
        return;
    Started();
    constexpr int kRounds = 6;
    int tables = 0;
    const struct {
        const char* fluid;
        const char* what;
        int item;    // the Calculate menu's letter
        int choice;  // the letter of the choice in the table kind's dialog
    } kinds[] = {
        {"D2O.FLD", "heavy-water saturation table", 'S', 'T'},
        {"HYDROGEN.FLD", "hydrogen isotherm", 'I', 'T'},
        {"ETHANOL.FLD", "ethanol isobar", 'I', 'P'},
    };
    for (const auto& kind : kinds) {
        ASSERT_TRUE(ChooseFluid(kind.fluid)) << kind.fluid;
        for (int round = 0; round < kRounds; ++round) {
            const std::string what = std::string(kind.what) + " " + std::to_string(round + 1);
            std::vector<DialogKey> dialogKeys;
            if (kind.choice)
                dialogKeys.push_back({kind.choice, true});
            dialogKeys.push_back({plat::Key::Return});               // the table's kind
            dialogKeys.push_back({plat::Key::Return, false, true});  // the range as offered
            KeysOnEvents typing(MenuCommand('C', kind.item, dialogKeys));
            ASSERT_TRUE(TableMade(tables + 1, typing)) << what << ": " << TableSlotCount << " tables";
            ++tables;
            KeyboardAnswers(what);
            if (HasFatalFailure())
                return;
        }
    }
    EXPECT_TRUE(plat::SaveScreenshot(*app.Frame(), plat::TempFolder() + "keyboard_under_window_manager.png"));
}

// A message box or the file dialog answered by the keyboard, with no other
// modal window around it (the one modal run that the dialogs' keyboard
// catch-up does not follow): Paste and Read Data from File on a fixed table
// say "cannot paste" in a message box (closed by Enter), Read Data on
// a table of state points opens the file dialog (closed by Escape). After
// every one the menus open by Alt+letter and the arrow keys move the
// table's cursor.
TEST_F(KeyboardUnderWindowManager, AltLettersAndArrowKeysWorkAfterAMessageBoxOrTheFileDialog)
{
    if (testing_support::RanUnderWindowManager())
        return;
    Started();
    NitrogenSaturationTable("Nitrogen");
    constexpr int kRounds = 3;
    // Alt+E and the item's letter, then Enter in the message box (box) or
    // Escape in the file dialog once it is in front: true when it came up
    // and went.
    auto answered = [this](int item, bool box) {
        bool seen = false;
        const auto inFront = testing_support::ModalInFront();
        std::vector<KeyOnEvent> keys = MenuCommand('E', item, {});
        keys.push_back({box ? plat::Key::Return : plat::Key::Escape, false,
                        box ? "a message box in front" : "the file dialog in front", [&] {
                            seen = seen || (inFront() && plat::IsMessageBoxShowing() == box);
                            return seen;
                        }});
        KeysOnEvents typing(std::move(keys));
        AwaitEvent(box ? "the message box gone" : "the file dialog gone", [&] {
            return !typing.Failure().empty() || (typing.Done() && !plat::ModalWindowShowing());
        });
        typing.join();
        EXPECT_EQ(typing.Failure(), "");
        return typing.Failure().empty() && seen && !plat::ModalWindowShowing();
    };
    for (int round = 0; round < kRounds; ++round) {
        const std::string n = " " + std::to_string(round + 1);
        EXPECT_TRUE(answered('P', true)) << "no paste note" << n;
        KeyboardAnswers("the paste note" + n);
        if (HasFatalFailure())
            return;
        EXPECT_TRUE(answered('R', true)) << "no read-data note" << n;
        KeyboardAnswers("the read-data note" + n);
        if (HasFatalFailure())
            return;
    }
    // A table of state points takes data: Read Data opens the file dialog.
    PropertySelected.fill(0);
    PropertySelected[TemperatureCode] = PropertySelected[PressureCode] = 1;
    ASSERT_TRUE(CalcRun::Execute([] {
        PropertyCode::UseCurrentSubstance();
        NewRowCount = 3;
        PropertyCode::NewTableWindow(0, 0, -1, 0, 1, "State points");
    }));
    ASSERT_EQ(TableSlotCount, 2);
    for (int round = 0; round < kRounds; ++round) {
        const std::string n = " " + std::to_string(round + 1);
        EXPECT_TRUE(answered('R', false)) << "no file dialog" << n;
        KeyboardAnswers("the file dialog" + n);
        if (HasFatalFailure())
            return;
    }
}

// The question before a huge table (every table asks: the memory is given
// as 1 kB), answered by the keyboard: Enter takes No and makes no table,
// Alt+Y takes Yes and the table is made behind the progress window. After
// either the menus open by Alt+letter and the arrow keys move the cursor of
// the table in front.
TEST_F(KeyboardUnderWindowManager, AltLettersAndArrowKeysWorkAfterTheQuestionBeforeAHugeTable)
{
    if (testing_support::RanUnderWindowManager())
        return;
    Started();
    NitrogenSaturationTable("Nitrogen");
    struct MemoryGuard {
        MemoryGuard() { PropertyCode::SetAvailableMemorySource([]() -> std::optional<uint64_t> { return 1024; }); }
        ~MemoryGuard() { PropertyCode::SetAvailableMemorySource(nullptr); }
    } memory;
    int tables = TableSlotCount;
    for (int round = 0; round < 4; ++round) {
        const bool yes = round % 2 == 1;
        const std::string what = std::string(yes ? "Yes " : "No ") + std::to_string(round / 2 + 1);
        // An isotherm (Alt+C, I, Enter in both dialogs), then the answer
        // once the question is in front.
        bool asked = false;
        std::vector<KeyOnEvent> keys = MenuCommand('C', 'I', {{plat::Key::Return}, {plat::Key::Return, false, true}});
        keys.push_back({yes ? 'Y' : plat::Key::Return, yes, "the question in front", [&] {
                            asked = asked || (plat::IsMessageBoxShowing() && plat::WindowSystemKeyboardIsWithModal());
                            return asked;
                        }});
        KeysOnEvents typing(std::move(keys));
        const int expected = yes ? tables + 1 : tables;
        const bool over = AwaitEvent("the question answered, " + std::to_string(expected) + " tables", [&] {
            const plat::Window* progress = ProgressWindow();
            return !typing.Failure().empty() ||
                   (typing.Done() && TableSlotCount == expected && !plat::ModalWindowShowing() && !CalcRun::Active() &&
                    !(progress && progress->IsVisible()));
        });
        typing.join();
        EXPECT_EQ(typing.Failure(), "") << what;
        ASSERT_TRUE(over && typing.Failure().empty() && asked)
            << what << ": " << TableSlotCount << " tables, the question " << (asked ? "asked" : "not asked");
        tables = TableSlotCount;
        KeyboardAnswers("the question answered " + what);
        if (HasFatalFailure())
            return;
    }
}

// With the third of three tables maximised, a p-h diagram asked for by the
// keyboard (Alt+P, H, Enter in its dialog) opens in front and active, the
// tables behind it, each time.
TEST_F(KeyboardUnderWindowManager, ANewDiagramOpensInFrontOfAMaximisedTable)
{
    if (testing_support::RanUnderWindowManager())
        return;
    Started();
    ASSERT_TRUE(ChooseFluid("NITROGEN.FLD"));
    PropertySelected.fill(0);
    PropertySelected[TemperatureCode] = PropertySelected[PressureCode] = 1;
    for (int t = 1; t <= 3; ++t) {
        ASSERT_TRUE(CalcRun::Execute([] {
            PropertyCode::UseCurrentSubstance();
            NewRowCount = 1;
            PropertyCode::NewTableWindow(0, 0, -1, 0, 1, "State points");
        }));
    }
    ASSERT_EQ(TableSlotCount, 3);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        PropertyGrid* third = TableWindow(3);
        third->Activate();
        third->ShowMaximized();
        third->grid.SetFocus();
        ASSERT_TRUE(AwaitEvent("the third table active with the keyboard",
                               [&] { return app.Frame()->ActiveChild() == third && KeyboardWith(*third)(); }));
        const int16_t plots = PlotSlotCount;
        KeysOnEvents typing(MenuCommand('P', 'H', {{plat::Key::Return}}));
        const bool drawn = AwaitEvent("the diagram", [&] {
            const plat::Window* progress = ProgressWindow();
            return !typing.Failure().empty() ||
                   (PlotSlotCount == plots + 1 && !CalcRun::Active() && !(progress && progress->IsVisible()));
        });
        typing.join();
        EXPECT_EQ(typing.Failure(), "");
        ASSERT_TRUE(drawn && typing.Failure().empty()) << "no diagram";
        const plat::MdiChild* plot = PlotWindow(PlotSlotCount);
        ASSERT_NE(plot, nullptr);
        // Once the window manager has given the main window the keyboard
        // back after the dialog (the toolkit then activates a child of it
        // again), the new diagram is the one active.
        ASSERT_TRUE(AwaitEvent("the main window with the keyboard after the dialog", KeyboardWith(*app.Frame())));
        EXPECT_EQ(app.Frame()->ActiveChild(), plot) << plat::KeyboardStateText();
        const auto order = app.Frame()->ChildrenInZOrder();
        ASSERT_FALSE(order.empty());
        EXPECT_EQ(order.front(), plot) << "the new diagram is on top";
    }
}

// The Error Status box that a calculation's library error opens, centred on
// the progress window where that stands at the top of the screen (as a
// diagram's does when the windows leave no room below): the box keeps its
// title bar on the screen, below the screen's top edge as the maximised main
// window's is.
TEST_F(KeyboardUnderWindowManager, TheErrorStatusBoxKeepsItsTitleBarOnTheScreen)
{
    if (testing_support::RanUnderWindowManager())
        return;
    Started();
    app.Frame()->ShowMaximized();
    ASSERT_TRUE(AwaitEvent("the main window maximised in its frame, below the screen's top edge", [&] {
        return app.Frame()->IsMaximized() && app.Frame()->GetScreenRect().top > 0 && KeyboardWith(*app.Frame())();
    }));
    const plat::Rect main = app.Frame()->GetScreenRect();
    std::string caption;
    plat::Rect box;
    plat::Dialog* shown = nullptr;
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        if (d.TemplateId() == SmallDialogIds::ErrorWindow)
            shown = &d;
    });
    // Where the box stands once the window manager has put it in front;
    // Enter answers it.
    const auto inFront = testing_support::DialogInFront(nullptr, false, "Error Status");
    KeysOnEvents typing({{plat::Key::Return, false, "the Error Status box in front", [&] {
                              if (!shown || !inFront())
                                  return false;
                              caption = plat::Utf16ToUtf8(shown->GetText());
                              box = shown->GetScreenRect();
                              return true;
                          }}});
    ASSERT_TRUE(CalcRun::Execute([] {
        CalcRun::OnUiThread([] {
            StartProgressWindow(100, true);
            if (plat::Window* progress = ProgressWindow())
                progress->Move(plat::Rect::FromSize(300, 24, progress->GetRect().Width(), progress->GetRect().Height()));
        });
        LibErrorNumber = 1;
        ErrorAnswer = 0;
        LibErrorText = "temperature above the upper limit";
        PropertyCode::ReportLibraryError();
        CalcRun::OnUiThread([] { EndProgressWindow(); });
    }));
    AwaitEvent("the calculation's end", [] { return !CalcRun::Active(); });
    typing.join();
    EXPECT_EQ(typing.Failure(), "");
    EXPECT_EQ(caption, "Error Status");
    EXPECT_GE(box.top, main.top) << "the box's title bar is above the screen's top edge";
}

// Answers the error boxes and notes that come up by the Enter key through
// the window system, as a user does a moment after each shows (looking every
// 50 ms, also inside the modal windows' own loops; the moment is the hand's
// pace, whether or not the window system has given the box the keyboard
// yet). A box that has not taken the key within the limit of an event is
// noted and closed from here, so that the test goes on to report it.
struct BoxAnswerer : plat::Window {
    int pauseMs;
    // As each box goes, the window manager keeps the keyboard on its own
    // window (as one did for a user): the program must take it back.
    bool managerKeepsKeyboard;
    std::vector<std::string> answered, keyLost;
    uint64_t seen = 0, pressed = 0;
    int seenMs = 0, pressedMs = 0;
    explicit BoxAnswerer(int pause, bool keeps = false) : pauseMs(pause), managerKeepsKeyboard(keeps)
    {
        CreateTopLevel(u"answerer", {0, 0, 10, 10});
        SetTimer(1, 50);
    }
    ~BoxAnswerer() override { KillTimer(1); }
    void OnTimer(int) override
    {
        std::u16string title;
        const uint64_t box = plat::ModalWindowShowing(&title);
        if (pressed != 0 && box != pressed) {
            // The box answered has gone; with none after it yet, the window
            // manager may keep the keyboard (a box that came already has
            // been given it, as a new window is).
            if (managerKeepsKeyboard && box == 0)
                plat::GiveKeyboardToWindowManager();
            pressed = 0;
        }
        // (the message boxes, error and notice windows: the dialogs asked
        // for are the typist's)
        if (!box || !(plat::IsMessageBoxShowing() || title == u"Error Status" || title == u"Information")) {
            seen = 0;
            return;
        }
        if (box == pressed) {
            if ((pressedMs += 50) >= testing_support::kEventLimitMs) {
                keyLost.push_back(plat::Utf16ToUtf8(title) + "; " + plat::KeyboardStateText());
                plat::SendKeyToActiveModal(plat::Key::Return);
                pressed = 0;
            }
            return;
        }
        if (box != seen) {
            seen = box;
            seenMs = 0;
            return;
        }
        if ((seenMs += 50) < pauseMs)
            return;
        answered.push_back(plat::Utf16ToUtf8(title));
        pressed = box;
        pressedMs = 0;
        plat::SendWindowSystemKey(plat::Key::Return);
    }
};

// One table whose rows the library refuses, made from the Calculate menu by
// the keyboard, its boxes answered by Enter.
struct RefusedRows {
    const char* what;
    bool mixture;
    double first, step, last;
    size_t leastBoxes;  // error boxes and the note
    int pauseMs;
    bool managerKeepsKeyboard;
};

// Saturation tables whose rows the library refuses, made from the Calculate
// menu by the keyboard with `windowsOpen` windows open before: an "Error
// Status" box per refused row, each answered Yes by Enter a moment after it
// shows (the next one follows at once), then the note on the rows in
// italics, answered by Enter. Afterwards the menus open by Alt+letter and the
// arrow keys move the new table's cursor: the keyboard is back with the main
// window.
void KeyboardUnderWindowManager::ErrorBoxesInARow(int windowsOpen, const std::vector<RefusedRows>& cases)
{
    Started();
    OpenWindows(windowsOpen);
    if (HasFatalFailure())
        return;
    // Every window is real, the error boxes too.
    plat::Dialog::SetModalHook(nullptr);
    using namespace TableRanges;
    std::vector<std::string> files;
    std::vector<double> fractions;
    ASSERT_TRUE(startup_fixture::ReadMixtureFile(std::string(PROGRAM_DIR) + "/Mixtures/Amarillo.mix", files, fractions));
    int tables = TableSlotCount;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.mixture) {
            ComponentCount = static_cast<int16_t>(files.size());
            BulkComposition = {};
            for (size_t j = 0; j < files.size(); ++j) {
                BulkComposition[j] = fractions[j];
                for (int k = 1; k <= FluidCount; ++k)
                    if (plat::EqualsNoCase(FluidFileName[static_cast<size_t>(k)], files[j]))
                        ComponentFluid[j + 1] = static_cast<int16_t>(k);
            }
            // (the notes of the mixture's set-up are not what is tested)
            plat::SetMessageBoxHook([](const plat::MessageBoxRequest& b) {
                return b.buttons == plat::MsgButtons::YesNo ? plat::MsgAnswer::Yes : plat::MsgAnswer::Ok;
            });
            plat::Dialog::SetModalHook([](plat::Dialog& d) { d.OnOK(); });
            PropertyCode::PrepareSubstance();
            plat::SetMessageBoxHook(nullptr);
            plat::Dialog::SetModalHook(nullptr);
            GeneralCode::UpdateMainCaption();
            ASSERT_EQ(ComponentCount, 10);
        } else {
            ASSERT_TRUE(ChooseFluid("NITROGEN.FLD"));
        }
        // The range the dialog offers (the one the user typed last time).
        const double range[4] = {0, c.first, c.step, c.last};
        for (int basis = 1; basis <= 3; ++basis) {
            std::copy_n(range, 4, MixSatRanges[basis][ByTemperature]);
            std::copy_n(range, 4, OfferedMixSatRanges[basis][ByTemperature]);
        }
        std::copy_n(range, 4, PureSatRanges[VaporLiquid][ByTemperature]);
        std::copy_n(range, 4, OfferedPureSatRanges[VaporLiquid][ByTemperature]);
        BoxAnswerer answerer(c.pauseMs, c.managerKeepsKeyboard);
        // Alt+C, S; in the kind's dialog the choices by Alt+letter, Enter;
        // Enter in the range dialog.
        KeysOnEvents typing(MenuCommand('C', 'S', {{c.mixture ? 'S' : 'V', true},
                                                   {'T', true},
                                                   {plat::Key::Return},
                                                   {plat::Key::Return, false, true}}));
        const bool made = TableMade(tables + 1, typing) && AwaitEvent("every box answered", [] {
            return !plat::ModalWindowShowing() && !CalcRun::Active();
        });
        ASSERT_TRUE(made) << TableSlotCount << " tables";
        // (the answerer has seen the last box go, and done then what it does
        // as a box goes: the keyboard is the program's to take back)
        ASSERT_TRUE(AwaitEvent("the last box seen gone", [&] { return answerer.pressed == 0; }));
        ++tables;
        EXPECT_GE(answerer.answered.size(), c.leastBoxes);
        for (const std::string& lost : answerer.keyLost)
            ADD_FAILURE() << "a box did not take the Enter key: " << lost;
        KeyboardAnswers(std::string(c.what) + " after " + std::to_string(answerer.answered.size()) + " boxes");
        if (HasFatalFailure())
            return;
    }
}

// A natural gas (Amarillo) from 200 K to 245 K as a user met it, and
// nitrogen up to beyond its critical point (a refused row whatever the
// library's mixture code does: the rows beyond the critical point are told
// in one box), each with a slow and a quick hand, and with
// a window manager that keeps the keyboard on its own window as each box
// goes (as one did for a user).
TEST_F(KeyboardUnderWindowManager, AltLettersAndArrowKeysWorkAfterErrorBoxesInARow)
{
    if (testing_support::RanUnderWindowManager())
        return;
    ErrorBoxesInARow(0, {
        {"Amarillo 200-245 K", true, 200, 2.5, 245, 0, 300, false},
        {"nitrogen 120-134 K", false, 120, 2, 134, 1, 300, false},
        {"nitrogen 120-134 K, quick", false, 120, 2, 134, 1, 60, false},
        {"Amarillo 200-245 K, quick", true, 200, 2.5, 245, 0, 60, false},
        {"nitrogen 120-134 K, the window manager keeping the keyboard", false, 120, 2, 134, 1, 300, true},
        {"Amarillo 200-245 K, the window manager keeping the keyboard", true, 200, 2.5, 245, 0, 60, true},
    });
}

// The same with fifty windows open (tables and plots of a session), as a
// user met the keyboard going dead: the window manager left to itself, the
// boxes answered by a slow and a quick hand. (The note on the rows in
// italics used to come over the progress window, which went right after
// it: openbox then found no window to give the keyboard to and kept it on
// its own window.)
TEST_F(KeyboardUnderWindowManager, AltLettersAndArrowKeysWorkAfterErrorBoxesInARowWithFiftyWindowsOpen)
{
    if (testing_support::RanUnderWindowManager())
        return;
    ErrorBoxesInARow(50, {
        {"Amarillo 200-245 K", true, 200, 2.5, 245, 0, 300, false},
        {"nitrogen 120-134 K, quick", false, 120, 2, 134, 1, 60, false},
        {"Amarillo 200-245 K, quick", true, 200, 2.5, 245, 0, 60, false},
        {"nitrogen 120-134 K", false, 120, 2, 134, 1, 300, false},
    });
}

// Runs a row of modal windows from a timer, as a command of the program
// does: each comes as soon as the one before has gone.
struct ModalRow : plat::Window {
    std::vector<std::function<void()>> row;
    bool done = false;
    explicit ModalRow(std::vector<std::function<void()>> windows) : row(std::move(windows))
    {
        CreateTopLevel(u"row", {0, 0, 10, 10});
        SetTimer(1, 10);
    }
    void OnTimer(int) override
    {
        KillTimer(1);
        for (const auto& show : row)
            show();
        done = true;
    }
};

// Notes, questions, error and notice windows and the progress window in a
// row, each answered by Enter through the window system (the next one
// comes at once), by a slow and a quick hand, in several orders, also with
// a window manager that keeps the keyboard on its own window as each box
// goes: after every row the menus open by Alt+letter and the arrow keys move
// the table's cursor.
TEST_F(KeyboardUnderWindowManager, AltLettersAndArrowKeysWorkAfterNotesQuestionsAndErrorsInARow)
{
    if (testing_support::RanUnderWindowManager())
        return;
    Started();
    NitrogenSaturationTable("Nitrogen");
    plat::Dialog::SetModalHook(nullptr);
    const std::function<void()> note = [] { ShowNote("A note."); };
    const std::function<void()> question = [] { AskYesNo("A question?"); };
    const std::function<void()> error = [] { ShowErrorWindow("Bubble point calculation did not converge."); };
    const std::function<void()> notice = [] { ShowNoticeWindow("Information", "A notice."); };
    const std::function<void()> progress = [] {
        StartProgressWindow(100, true);
        // (a short calculation)
        testing_support::SettleUntil([] { return false; }, 300);
        EndProgressWindow();
    };
    const struct {
        const char* what;
        std::vector<std::function<void()>> row;
    } rows[] = {
        {"errors then a note", {error, error, note}},
        {"progress, errors, progress, note", {progress, error, error, progress, note}},
        {"questions and notices", {question, notice, question, note, notice}},
        {"everything twice", {note, question, error, notice, progress, note, question, error, notice, progress, note}},
    };
    for (bool keeps : {false, true})
        for (int pause : {300, 60})
            for (const auto& r : rows) {
            const std::string what = std::string(r.what) + (pause < 100 ? ", quick" : "") +
                                     (keeps ? ", the window manager keeping the keyboard" : "");
            BoxAnswerer answerer(pause, keeps);
            ModalRow row(r.row);
            ASSERT_TRUE(AwaitEvent(what + ": every window of the row answered",
                                   [&] { return row.done && !plat::ModalWindowShowing(); }));
            // (the answerer has seen the last box go, and done then what it
            // does as a box goes: the keyboard is the program's to take back)
            ASSERT_TRUE(AwaitEvent(what + ": the last box seen gone", [&] { return answerer.pressed == 0; }));
            for (const std::string& lost : answerer.keyLost)
                ADD_FAILURE() << what << ": a box did not take the Enter key: " << lost;
            KeyboardAnswers(what);
            if (HasFatalFailure())
                return;
        }
}

// File > Open by the keyboard alone, the name typed at once: Alt+F, O, then
// a session's name (its completion shows as it is typed) or its path
// through a folder below, and Enter, each key 0 to 160 ms after the one
// before. The session opens every time, with no message on the way. The
// keys that came while the file dialog was not yet in front went to the
// main window below it and were lost: "joined.pxs" arrived as ".pxs", and
// the file was not found.
TEST_F(KeyboardUnderWindowManager, FileOpenKeepsEveryKeyTypedWhileTheDialogComesUp)
{
    if (testing_support::RanUnderWindowManager())
        return;
    Started();
    OsTempFolder folder;
    std::filesystem::create_directories(folder.Path("out"));
    ASSERT_TRUE(ChooseFluid("NITROGEN.FLD"));
    const std::string session = GeneralCode::SessionBytes();
    for (const char* name : {"joined.pxs", "joint.pxs", "out/junk.pxs"})
        folder.Write(name, session);
    std::vector<std::string> boxes;
    plat::SetMessageBoxHook([&](const plat::MessageBoxRequest& b) {
        boxes.push_back(plat::Utf16ToUtf8(b.text));
        return plat::MsgAnswer::Ok;
    });
    for (const int pace : {0, 40, 80, 160})
        for (const std::string name : {"joined.pxs", "out/junk.pxs"}) {
            const std::string what = name + " at " + std::to_string(pace) + " ms a key";
            std::filesystem::current_path(folder.Path());
            ChosenFileName.clear();
            boxes.clear();
            ASSERT_TRUE(AwaitEvent(what + ": the main window with the keyboard",
                                   [&] { return plat::WindowSystemKeyboardIsWith(*app.Frame()); }));
            const auto typing = testing_support::TypeAfterMenuCommand('F', 'O', name, pace);
            const bool opened = AwaitEvent(what + ": the session open, no dialog up", [&] {
                return !typing->Failure().empty() ||
                       (typing->Done() && ChosenFileName == std::filesystem::path(name).filename() &&
                        !plat::ModalWindowShowing());
            }) && typing->Failure().empty();
            typing->join();
            EXPECT_EQ(typing->Failure(), "") << what;
            EXPECT_TRUE(opened) << what << ": \"" << ChosenFileName << "\"";
            EXPECT_TRUE(boxes.empty()) << what << ": " << (boxes.empty() ? "" : boxes.front());
            if (!opened) {
                // (a dialog left open goes)
                plat::SendWindowSystemKey(plat::Key::Escape);
                AwaitEvent(what + ": the dialog gone", [] { return !plat::ModalWindowShowing(); });
            }
        }
}

} // namespace keyboard_window_manager_test
