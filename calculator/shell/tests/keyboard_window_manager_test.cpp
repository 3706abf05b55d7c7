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
#include <thread>
#include <memory>
#include <mutex>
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

void Settle(int milliseconds)
{
    testing_support::SettleUntil([] { return false; }, milliseconds);
}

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
        ASSERT_TRUE(app.Start());
        FluidLibrary::Get().UseModule(std::string(PROGRAM_DIR) + "/libpraxol.so");
        if (AboutWindow* banner = TheBanner())
            banner->Hide();
        CurrentUnitNames[1] = "K";
        CurrentUnitNames[2] = "kPa";
        GeneralCode::ApplyUnits();
        Settle(1000);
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
        Settle(1000);
    }
    void ErrorBoxesInARow(int windowsOpen, const std::vector<RefusedRows>& cases);
    // A key as the keyboard sends it, then time for the windows to answer.
    static void Key(int key, bool alt = false, int settle = 150)
    {
        ASSERT_TRUE(plat::SendWindowSystemKey(key, false, false, alt));
        Settle(settle);
    }
    // Keys typed from a thread of their own while this one serves the
    // windows (the dialogs' own loops run inside it): each after a pause,
    // and once the window it is meant for has come.
    enum class Wait { None, Frame, Menu, Dialog, NextDialog };
    struct Typed {
        int key;
        bool alt;
        int pauseMs;
        Wait wait = Wait::None;
    };
    // What the windows show, as this thread sees it every 50 ms (also inside
    // the modal windows' own loops), for the typing thread to wait on.
    struct Scene : plat::Window {
        std::mutex lock;
        std::string front;   // the active window, as the keyboard state names it
        std::u16string menu; // the open menu's title
        Scene()
        {
            CreateTopLevel(u"scene", {0, 0, 10, 10});
            SetTimer(1, 50);
            OnTimer(1);
        }
        ~Scene() override { KillTimer(1); }
        void OnTimer(int) override
        {
            const std::string state = plat::KeyboardStateText();
            const std::string from = "active window ";
            const size_t at = state.find(from), to = state.find(", focus window ");
            const std::string active =
                at == std::string::npos || to == std::string::npos ? std::string() : state.substr(at + from.size(), to - at - from.size());
            const std::lock_guard<std::mutex> hold(lock);
            front = active;
            menu = plat::OpenMenuTitle();
        }
        std::pair<std::string, std::u16string> Now()
        {
            const std::lock_guard<std::mutex> hold(lock);
            return {front, menu};
        }
    };
    // A limit that a sanitizer build on a loaded machine keeps.
    static constexpr int kEventLimitMs = 180000;
    class TypingRun {
    public:
        explicit TypingRun(std::vector<Typed> keys) : m_scene(std::make_unique<Scene>())
        {
            m_thread = std::thread([this, keys] {
                std::string typedInto;
                for (const Typed& k : keys) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(k.pauseMs));
                    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kEventLimitMs);
                    for (;;) {
                        const auto [front, menu] = m_scene->Now();
                        const bool dialog = front.rfind("QDialog", 0) == 0;
                        const bool ready = k.wait == Wait::None ||
                                           (k.wait == Wait::Frame && !dialog && !front.empty() && menu.empty()) ||
                                           (k.wait == Wait::Menu && !menu.empty()) || (k.wait == Wait::Dialog && dialog) ||
                                           (k.wait == Wait::NextDialog && dialog && front != typedInto);
                        if (ready) {
                            typedInto = front;
                            break;
                        }
                        if (std::chrono::steady_clock::now() > deadline) {
                            const char* names[] = {"", "the main window in front without a menu", "an open menu",
                                                   "a dialog in front", "the next dialog in front"};
                            m_failure = "key " + std::to_string(k.key) + ": " + names[static_cast<int>(k.wait)] +
                                        " did not come within " + std::to_string(kEventLimitMs / 1000) +
                                        " s (in front: " + front + ")";
                            return;
                        }
                        std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    }
                    plat::SendWindowSystemKey(k.key, false, false, k.alt);
                }
            });
        }
        TypingRun(const TypingRun&) = delete;
        TypingRun& operator=(const TypingRun&) = delete;
        ~TypingRun() { join(); }
        void join()
        {
            if (m_thread.joinable())
                m_thread.join();
        }
        // Which event did not come ("" when every key was typed).
        const std::string& Failure() const { return m_failure; }
    private:
        std::unique_ptr<Scene> m_scene;
        std::string m_failure;
        std::thread m_thread;
    };
    static TypingRun Typing(std::vector<Typed> keys) { return TypingRun(std::move(keys)); }
    // Until the table count reaches `tables` and the run is over.
    static bool TableMade(int tables)
    {
        return testing_support::SettleUntil(
            [tables] {
                const plat::Window* progress = ProgressWindow();
                return TableSlotCount == tables && !CalcRun::Active() && !(progress && progress->IsVisible());
            },
            kEventLimitMs);
    }
    // After a table: Alt+letter opens each menu asked for, Escape closes
    // it, and the arrow keys move the new table's cursor.
    static void KeyboardAnswers(const std::string& what)
    {
        SCOPED_TRACE(what);
        Settle(300);
        PropertyGrid* table = TableWindow(CurrentTable);
        ASSERT_NE(table, nullptr);
        for (const auto& [letter, title] : {std::pair{'E', u"Edit"}, std::pair{'C', u"Calculate"}}) {
            ASSERT_TRUE(plat::SendWindowSystemKey(letter, false, false, true));
            EXPECT_TRUE(testing_support::SettleUntil([&] { return plat::OpenMenuTitle() == title; }, 3000))
                << "Alt+" << letter << " opens no menu (open: \"" << plat::Utf16ToUtf8(plat::OpenMenuTitle())
                << "\"); " << plat::KeyboardStateText();
            ASSERT_TRUE(plat::SendWindowSystemKey(plat::Key::Escape));
            EXPECT_TRUE(testing_support::SettleUntil([] { return plat::OpenMenuTitle().empty(); }, 3000));
            // (a second Escape leaves the menu bar)
            Key(plat::Key::Escape);
        }
        const int row = table->grid.GetFocusRow();
        ASSERT_GE(row, 1);
        ASSERT_LT(row + 1, table->Rows());
        ASSERT_TRUE(plat::SendWindowSystemKey(plat::Key::Down));
        EXPECT_TRUE(testing_support::SettleUntil([&] { return table->grid.GetFocusRow() == row + 1; }, 3000))
            << "Down leaves the table's cursor in row " << table->grid.GetFocusRow() << "; "
            << plat::KeyboardStateText();
        ASSERT_TRUE(plat::SendWindowSystemKey(plat::Key::Up));
        EXPECT_TRUE(testing_support::SettleUntil([&] { return table->grid.GetFocusRow() == row; }, 3000))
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
            std::vector<Typed> keys = {{'C', true, 0, Wait::Frame}, {kind.item, false, 0, Wait::Menu}};
            if (kind.choice)
                keys.push_back({kind.choice, true, 0, Wait::Dialog});
            keys.push_back({plat::Key::Return, false, 0, Wait::Dialog});      // the table's kind
            keys.push_back({plat::Key::Return, false, 0, Wait::NextDialog});  // the range as offered
            TypingRun typing(keys);
            const bool made = TableMade(tables + 1);
            typing.join();
            ASSERT_TRUE(made) << what << ": no table (" << TableSlotCount << " tables) " << typing.Failure();
            ++tables;
            KeyboardAnswers(what);
            if (HasFatalFailure())
                return;
        }
    }
    EXPECT_TRUE(plat::SaveScreenshot(*app.Frame(), plat::TempFolder() + "keyboard_under_window_manager.png"));
}

// Notes whether a message box, or any modal window, came up while the keys
// were typed: it looks every 50 ms, also inside the modal windows' own loops.
struct ModalWatch : plat::Window {
    bool box = false, modal = false;
    ModalWatch()
    {
        CreateTopLevel(u"watch", {0, 0, 10, 10});
        SetTimer(1, 50);
    }
    ~ModalWatch() override { KillTimer(1); }
    void OnTimer(int) override
    {
        box = box || plat::IsMessageBoxShowing();
        modal = modal || plat::KeyboardStateText().find(", modal none") == std::string::npos;
    }
};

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
    Settle(500);
    constexpr int kRounds = 3;
    // The keys typed while this thread serves the windows; true when a
    // message box (box) or a modal window came up and went.
    auto answered = [](std::vector<Typed> keys, bool box) {
        ModalWatch watch;
        auto typing = Typing(std::move(keys));
        Settle(300);
        testing_support::SettleUntil([&] { return box ? watch.box && !plat::IsMessageBoxShowing() : watch.modal; },
                                     8000);
        typing.join();
        Settle(100);
        return box ? watch.box && !plat::IsMessageBoxShowing() : watch.modal;
    };
    for (int round = 0; round < kRounds; ++round) {
        const std::string n = " " + std::to_string(round + 1);
        EXPECT_TRUE(answered({{'E', true, 0}, {'P', false, 400}, {plat::Key::Return, false, 1000}}, true))
            << "no paste note" << n;
        KeyboardAnswers("the paste note" + n);
        if (HasFatalFailure())
            return;
        EXPECT_TRUE(answered({{'E', true, 0}, {'R', false, 400}, {plat::Key::Return, false, 1000}}, true))
            << "no read-data note" << n;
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
    Settle(500);
    ASSERT_EQ(TableSlotCount, 2);
    for (int round = 0; round < kRounds; ++round) {
        const std::string n = " " + std::to_string(round + 1);
        EXPECT_TRUE(answered({{'E', true, 0}, {'R', false, 400}, {plat::Key::Escape, false, 1500}}, false))
            << "no file dialog" << n;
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
    Settle(500);
    struct MemoryGuard {
        MemoryGuard() { PropertyCode::SetAvailableMemorySource([]() -> std::optional<uint64_t> { return 1024; }); }
        ~MemoryGuard() { PropertyCode::SetAvailableMemorySource(nullptr); }
    } memory;
    int tables = TableSlotCount;
    for (int round = 0; round < 4; ++round) {
        const bool yes = round % 2 == 1;
        const std::string what = std::string(yes ? "Yes " : "No ") + std::to_string(round / 2 + 1);
        ModalWatch watch;
        // An isotherm (Alt+C, I, Enter in both dialogs), then the answer.
        auto typing = Typing({{'C', true, 0},
                                     {'I', false, 300},
                                     {plat::Key::Return, false, 800},
                                     {plat::Key::Return, false, 800},
                                     yes ? Typed{'Y', true, 1200} : Typed{plat::Key::Return, false, 1200}});
        const bool over = TableMade(yes ? tables + 1 : tables) && testing_support::SettleUntil([&] {
            return watch.box && !plat::IsMessageBoxShowing() && !CalcRun::Active();
        }, 8000);
        typing.join();
        ASSERT_TRUE(over) << what << ": " << TableSlotCount << " tables, the question "
                          << (watch.box ? "asked" : "not asked");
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
        Settle(300);
    }
    ASSERT_EQ(TableSlotCount, 3);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        PropertyGrid* third = TableWindow(3);
        third->Activate();
        third->ShowMaximized();
        third->grid.SetFocus();
        Settle(500);
        ASSERT_EQ(app.Frame()->ActiveChild(), third);
        const int16_t plots = PlotSlotCount;
        auto typing = Typing({{'P', true, 0}, {'H', false, 300}, {plat::Key::Return, false, 1200}});
        const bool drawn = testing_support::SettleUntil(
            [plots] {
                const plat::Window* progress = ProgressWindow();
                return PlotSlotCount == plots + 1 && !CalcRun::Active() && !(progress && progress->IsVisible());
            },
            30000);
        typing.join();
        ASSERT_TRUE(drawn) << "no diagram";
        const plat::MdiChild* plot = PlotWindow(PlotSlotCount);
        ASSERT_NE(plot, nullptr);
        // (the window manager's answers come in their time)
        Settle(1500);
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
    Settle(800);
    const plat::Rect main = app.Frame()->GetScreenRect();
    ASSERT_GT(main.top, 0) << "the main window's title bar";
    std::string caption;
    plat::Rect box;
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        if (d.TemplateId() != SmallDialogIds::ErrorWindow)
            return;
        Settle(800);
        caption = plat::Utf16ToUtf8(d.GetText());
        box = d.GetScreenRect();
        d.OnOK();
    });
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
    testing_support::SettleUntil([] { return !CalcRun::Active(); }, 10000);
    EXPECT_EQ(caption, "Error Status");
    EXPECT_GE(box.top, main.top) << "the box's title bar is above the screen's top edge";
}

// Answers the error boxes and notes that come up by the Enter key through
// the window system, as a user does a moment after each shows (looking every
// 50 ms, also inside the modal windows' own loops). A box that has not taken
// the key after four seconds is noted and closed from here, so that the test
// goes on to report it.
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
            if ((pressedMs += 50) >= 4000) {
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
        std::vector<Typed> keys = {{'C', true, 0}, {'S', false, 300}};
        if (c.mixture)
            keys.push_back({'S', true, 800});
        else
            keys.push_back({'V', true, 800});
        keys.push_back({'T', true, 300});
        keys.push_back({plat::Key::Return, false, 300});
        keys.push_back({plat::Key::Return, false, 800});
        auto typing = Typing(keys);
        const bool made = TableMade(tables + 1) && testing_support::SettleUntil([] {
            return !plat::ModalWindowShowing() && !CalcRun::Active();
        }, 20000);
        typing.join();
        ASSERT_TRUE(made) << "no table (" << TableSlotCount << " tables)";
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
    Settle(500);
    const std::function<void()> note = [] { ShowNote("A note."); };
    const std::function<void()> question = [] { AskYesNo("A question?"); };
    const std::function<void()> error = [] { ShowErrorWindow("Bubble point calculation did not converge."); };
    const std::function<void()> notice = [] { ShowNoticeWindow("Information", "A notice."); };
    const std::function<void()> progress = [] {
        StartProgressWindow(100, true);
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
            ASSERT_TRUE(testing_support::SettleUntil([&] { return row.done && !plat::ModalWindowShowing(); }, 30000))
                << what;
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
            ASSERT_TRUE(testing_support::SettleUntil([&] { return plat::WindowSystemKeyboardIsWith(*app.Frame()); },
                                                     5000))
                << what << ": " << plat::KeyboardStateText();
            std::thread typing = testing_support::TypeAfterMenuCommand('F', 'O', name, pace);
            const bool opened = testing_support::SettleUntil(
                [&] { return ChosenFileName == std::filesystem::path(name).filename() && !plat::ModalWindowShowing(); },
                15000);
            typing.join();
            EXPECT_TRUE(opened) << what << ": \"" << ChosenFileName << "\" " << plat::KeyboardStateText();
            EXPECT_TRUE(boxes.empty()) << what << ": " << (boxes.empty() ? "" : boxes.front());
            if (!opened) {
                // (a dialog left open goes)
                plat::SendWindowSystemKey(plat::Key::Escape);
                Settle(500);
            }
        }
}

} // namespace keyboard_window_manager_test
