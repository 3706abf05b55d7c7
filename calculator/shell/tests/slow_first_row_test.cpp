// A row that takes seconds to calculate, typed into a new table of a natural
// gas of fourteen components (nitrogen, carbon dioxide and the alkanes up to
// decane) in its two-phase region, in the running program under a real
// window manager, the keys through the X server as a keyboard's are:
//
// - the keys typed while the row calculates wait for it, and then go where
//   they were typed: the next row's temperature and pressure;
// - while the row calculates the progress window is up, the keyboard staying
//   with the table; it goes when the row is written;
// - pasted rows are calculated behind the progress window as before, which
//   takes the keys: Enter there is its Cancel.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calculator/shell/Banner.h"
#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/Library.h"
#include "calculator/shell/tests/StartupFixture.h"
#include "calculator/substance/CalcRun.h"
#include "calculator/substance/PropertyCode.h"
#include "calculator/tables/TableModel.h"
#include "platform/os/Text.h"
#include "platform/testing/WindowManagerRun.h"
#include "platform/window/Clipboard.h"
#include "platform/window/Input.h"
#include "platform/window/MessageBox.h"

namespace slow_first_row_test {

using namespace praxol;
using startup_fixture::StartupTables;
using testing_support::AwaitEvent;
using testing_support::KeyboardWith;
using testing_support::KeyOnEvent;
using testing_support::KeysOnEvents;

// A rich gas (critical point 214.8 K and 7.92 MPa, cricondentherm 310.8 K,
// cricondenbar 12.0 MPa), as the fluid library's own tests of such gases have it.
const std::vector<std::string> kComponents = {"METHANE.FLD", "NITROGEN.FLD", "CO2.FLD",     "ETHANE.FLD",
                                              "PROPANE.FLD", "ISOBUTAN.FLD", "BUTANE.FLD",  "IPENTANE.FLD",
                                              "PENTANE.FLD", "HEXANE.FLD",   "HEPTANE.FLD", "OCTANE.FLD",
                                              "NONANE.FLD",  "DECANE.FLD"};
const double kRichGas[] = {0.82737602383572129,    0.065899362550259064,   0.027275806367607763,
                           0.025776233198871238,   0.031948449239634386,   0.0031545224993063605,
                           0.013704290032759768,   0.0011602817388809768,  0.0012590431864861217,
                           0.0010597077037327871,  0.00094621698437336141, 0.00017993937212494124,
                           0.00015057811423645334, 0.0001095451760055096};

struct SlowRowUnderWindowManager : StartupTables {
    std::vector<std::string> notes;  // the message boxes shown
    PropertyGrid* table = nullptr;
    void SetUp() override
    {
        StartupTables::SetUp();
        // (the gas's wide range of volatilities is asked about: Yes)
        plat::SetMessageBoxHook([this](const plat::MessageBoxRequest& b) {
            notes.push_back(plat::Utf16ToUtf8(b.text));
            return b.buttons == plat::MsgButtons::YesNo ? plat::MsgAnswer::Yes : plat::MsgAnswer::Ok;
        });
    }
    // The program started with the gas chosen, in K and MPa, and a new table
    // of its state points (temperature, pressure, density) in front, its
    // first input cell with the keyboard.
    void StartedWithANewTable()
    {
        ASSERT_TRUE(StartedInKelvinAnd("MPa"));
        ASSERT_TRUE(AwaitEvent("the main window with the keyboard", KeyboardWith(*app.Frame())));
        ComponentCount = static_cast<int16_t>(kComponents.size());
        BulkComposition = {};
        for (size_t i = 0; i < kComponents.size(); ++i) {
            ComponentFluid[i + 1] = 0;
            for (int k = 1; k <= FluidCount; ++k)
                if (plat::EqualsNoCase(FluidFileName[static_cast<size_t>(k)], kComponents[i]))
                    ComponentFluid[i + 1] = static_cast<int16_t>(k);
            ASSERT_NE(ComponentFluid[i + 1], 0) << kComponents[i];
            BulkComposition[i] = kRichGas[i];
        }
        PropertyCode::PrepareSubstance();
        GeneralCode::UpdateMainCaption();
        ASSERT_EQ(ComponentCount, static_cast<int16_t>(kComponents.size())) << "the gas set up";
        notes.clear();
        table = StatePointTable({TemperatureCode, PressureCode, DensityCode});
        ASSERT_NE(table, nullptr);
        ASSERT_TRUE(AwaitEvent("the new table with the keyboard in row 1, column 1", [this] {
            return KeyboardWith(*table)() && plat::Window::GetFocus() == &table->grid &&
                   table->grid.GetFocusRow() == 1 && table->grid.GetFocusColumn() == 1;
        }));
    }
    // Row 1 in the gas's two-phase region, 250 K and 5 MPa, a flash of some
    // seconds, typed and ended by Enter; then, once `calculating` has come
    // while row 1 is being calculated, "300", Tab, "10" and Enter.
    std::unique_ptr<KeysOnEvents> TypedWhileRow1Calculates(const std::string& calculating,
                                                           const std::function<bool()>& came)
    {
        std::vector<KeyOnEvent> keys;
        for (const char16_t* text : {u"2", u"5", u"0"})
            keys.push_back(KeyOnEvent::Text(text, 0));
        keys.emplace_back(plat::Key::Tab);
        keys.push_back(KeyOnEvent::Text(u"5", 0));
        keys.emplace_back(plat::Key::Return);
        PropertyGrid* t = table;
        keys.emplace_back('3', false, calculating, [t, came] {
            return CalcRun::Active() && t->Text(1, 3).empty() && came();
        });
        for (const char16_t* text : {u"0", u"0"})
            keys.push_back(KeyOnEvent::Text(text, 0));
        keys.emplace_back(plat::Key::Tab);
        for (const char16_t* text : {u"1", u"0"})
            keys.push_back(KeyOnEvent::Text(text, 0));
        keys.emplace_back(plat::Key::Return);
        return std::make_unique<KeysOnEvents>(std::move(keys));
    }
    // Until every key has been typed and rows 1 and 2 are calculated (or
    // row 2 refused).
    void AwaitBothRows(KeysOnEvents& keys)
    {
        EXPECT_TRUE(AwaitEvent("every key typed, rows 1 and 2 calculated", [&] {
            const bool row2 = table->Rows() > 2 && (!table->Text(2, 3).empty() || table->grid2.Text(2, 0) == "-1");
            return (keys.Done() || !keys.Failure().empty()) && !CalcRun::Active() && (!keys.Failure().empty() || row2);
        }));
        EXPECT_EQ(keys.Failure(), "");
        keys.join();
    }
    double Value(int row, int column) const { return Library::ParseNumber(table->Text(row, column)); }
};

// "300", Tab, "10", Enter typed while row 1 calculates are row 2's
// temperature and pressure, in the table's units, and row 2 is calculated.
// (The keys reached the table while the row calculated: "300" went into the
// pressure cell the cursor stood in before the row was written, "10" into
// the temperature cell it went back to: T = 10 K, p = 300 MPa.)
TEST_F(SlowRowUnderWindowManager, KeysTypedWhileARowCalculatesLandInTheCellsTheyWereTypedInto)
{
    if (testing_support::RanUnderWindowManager())
        return;
    StartedWithANewTable();
    ASSERT_NE(table, nullptr);
    const std::unique_ptr<KeysOnEvents> keys = TypedWhileRow1Calculates("row 1 being calculated", [] { return true; });
    AwaitBothRows(*keys);
    ASSERT_GT(table->Rows(), 2);
    EXPECT_DOUBLE_EQ(Value(1, 1), 250);
    EXPECT_DOUBLE_EQ(Value(1, 2), 5);
    EXPECT_GT(Value(1, 3), 0) << table->Text(1, 3);
    EXPECT_DOUBLE_EQ(Value(2, 1), 300) << "row 2: T " << table->Text(2, 1) << ", p " << table->Text(2, 2);
    EXPECT_DOUBLE_EQ(Value(2, 2), 10) << "row 2: T " << table->Text(2, 1) << ", p " << table->Text(2, 2);
    EXPECT_GT(Value(2, 3), 0) << table->Text(2, 3);
    EXPECT_EQ(table->Text(1, 0), "1");
    EXPECT_EQ(table->Text(2, 0), "2");
    // The cursor waits in row 3's temperature for the next entry.
    EXPECT_EQ(table->grid.GetFocusRow(), 3);
    EXPECT_EQ(table->grid.GetFocusColumn(), 1);
    EXPECT_TRUE(notes.empty()) << notes.front();
}

// While row 1 calculates the progress window is up, and the keyboard stays
// with the table (the keys typed then are its own); the window goes when
// the row is written. (No window came: the program looked hung.)
TEST_F(SlowRowUnderWindowManager, TheProgressWindowIsUpWhileARowCalculatesAndTheTableKeepsTheKeyboard)
{
    if (testing_support::RanUnderWindowManager())
        return;
    StartedWithANewTable();
    ASSERT_NE(table, nullptr);
    PropertyGrid* t = table;
    const std::unique_ptr<KeysOnEvents> keys =
        TypedWhileRow1Calculates("the progress window up while row 1 is calculated, the table keeping the keyboard",
                                 [t] {
                                     const plat::Window* progress = ProgressWindow();
                                     return progress && progress->IsVisible() &&
                                            plat::WindowSystemKeyboardIsWith(*t);
                                 });
    AwaitBothRows(*keys);
    EXPECT_DOUBLE_EQ(Value(2, 1), 300);
    EXPECT_DOUBLE_EQ(Value(2, 2), 10);
    const plat::Window* progress = ProgressWindow();
    ASSERT_NE(progress, nullptr);
    EXPECT_FALSE(progress->IsVisible()) << "the window gone once the rows are written";
    EXPECT_TRUE(AwaitEvent("the table with the keyboard after the rows", [t] {
        return KeyboardWith(*t)() && plat::Window::GetFocus() == &t->grid;
    }));
}

// Four pasted rows of the gas's two-phase region: the progress window of the
// rows comes with the first and takes the keys; Enter there is its Cancel,
// and the rows after the one calculating then are left as pasted (that one
// too: its evaluation was cut short).
TEST_F(SlowRowUnderWindowManager, ThePastedRowsProgressWindowTakesItsCancelKey)
{
    if (testing_support::RanUnderWindowManager())
        return;
    StartedWithANewTable();
    ASSERT_NE(table, nullptr);
    plat::SetClipboardText(u"250\t5\r\n240\t6\r\n270\t4\r\n230\t7\r\n");
    ASSERT_TRUE(plat::SendWindowSystemKey('V', false, true));
    std::vector<KeyOnEvent> keys;
    keys.emplace_back(plat::Key::Return, false, "the progress window of the pasted rows in front",
                      testing_support::ModalInFront(u"Calculations in progress..."));
    KeysOnEvents typed(std::move(keys));
    PropertyGrid* t = table;
    EXPECT_TRUE(AwaitEvent("Ctrl+V, Enter: the pass ended", [&] {
        return (typed.Done() || !typed.Failure().empty()) && !CalcRun::Active() && t->Rows() > 4;
    }));
    EXPECT_EQ(typed.Failure(), "");
    typed.join();
    EXPECT_DOUBLE_EQ(Value(4, 1), 230) << "the rows pasted";
    for (int row : {3, 4})
        EXPECT_EQ(table->Text(row, 3), "") << "row " << row << " left uncalculated by Cancel";
    EXPECT_FALSE(ProgressWindow()->IsVisible());
}

} // namespace slow_first_row_test
