// The running program: values typed into a state-point table are calculated
// by the real library, and the Edit menu copies and pastes table rows.
#include <gtest/gtest.h>

#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/Library.h"
#include "calculator/shell/MenuIds.h"
#include "calculator/shell/tests/StartupFixture.h"
#include "calculator/shell/FluidLibrary.h"
#include "calculator/shell/RangeDefaults.h"
#include "calculator/tables/TableTexts.h"
#include "calculator/tables/TableGenerators.h"
#include "calculator/tables/TableModel.h"
#include "platform/app/Application.h"
#include "platform/window/Clipboard.h"
#include "platform/window/Frame.h"
#include "platform/window/Input.h"
#include "platform/window/Navigation.h"
#include "platform/os/Text.h"

namespace table_entry_startup_test {

using namespace praxol;
using startup_fixture::StartupTables;

TEST_F(StartupTables, TypedRowsAreCalculatedAndTheEditMenuCopiesAndPastesThem)
{
    ASSERT_TRUE(app.Start());
    FluidLibrary::Get().UseModule(std::string(PROGRAM_DIR) + "/libpraxol.so");
    ASSERT_TRUE(ChooseFluid("NITROGEN.FLD"));
    PropertySelected.fill(0);
    for (int16_t c : {TemperatureCode, PressureCode, DensityCode, EnthalpyCode})
        PropertySelected[static_cast<size_t>(c)] = 1;
    PhaseColumns = 0;  // bulk columns only
    plat::MainFrame* frame = app.Frame();
    frame->OnCommand(MenuId::Calculate1pStatePoints, 0, nullptr);
    plat::Application::ProcessPending();
    auto* table = dynamic_cast<PropertyGrid*>(frame->ActiveChild());
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->Rows(), 2);
    ASSERT_EQ(table->Cols(), 5);
    ASSERT_NE(table->Text(0, 2).find("MPa"), std::string::npos) << table->Text(0, 2);

    // 300 K, Tab, 1 MPa, Tab: the row is calculated and row 2 appended.
    table->grid.SetFocusCell(1, 1);
    plat::TypeText(&table->grid, u"3");
    ASSERT_TRUE(table->textEdt.IsShownFlag());
    plat::TypeText(&table->textEdt, u"00");
    plat::SendKey(&table->textEdt, plat::Key::Tab);
    EXPECT_EQ(table->Text(1, 1), "300");
    EXPECT_EQ(table->grid.GetFocusColumn(), 2);
    plat::TypeText(&table->grid, u"1");
    plat::SendKey(&table->textEdt, plat::Key::Tab);
    ASSERT_EQ(table->Rows(), 3);
    EXPECT_EQ(table->Text(2, 0), "2");
    EXPECT_EQ(table->grid2.Text(1, 0), "");
    // The library's own density and enthalpy at 300 K and 1000 kPa.
    {
        double T = 300, p = 1000, D = 0, Dl = 0, Dv = 0, q = 0, e = 0, h = 0, s = 0, cv = 0, cp = 0, w = 0;
        std::array<double, MaxComponents> z{}, x{}, y{};
        z[0] = 1;
        px_int ierr = 0;
        PxText herr(255);
        PX_CALL(PxFlashTP, &T, &p, z.data(), &D, &Dl, &Dv, x.data(), y.data(), &q, &e, &h, &s, &cv, &cp, &w, &ierr,
                herr.Buffer(), herr.Length());
        EXPECT_NEAR(Library::ParseNumber(table->grid2.Text(1, 3)), D * UnitSet[kFactorD], 1e-9 * D * UnitSet[kFactorD]);
        EXPECT_NEAR(Library::ParseNumber(table->grid2.Text(1, 4)), h * UnitSet[kFactorE], 1e-6 * std::fabs(h * UnitSet[kFactorE]) + 1e-9);
    }
    // The cursor waits in row 2, back in the column of the first value.
    EXPECT_EQ(table->grid.GetFocusRow(), 2);
    EXPECT_EQ(table->grid.GetFocusColumn(), 1);

    // Edit > Copy Selected Table Data: row 1, tab-separated as shown.
    table->SetCorners(1, 1, 1, 4);
    frame->OnCommand(MenuId::EditCopyTableData, 0, nullptr);
    const std::string copied = plat::Utf16ToUtf8(plat::GetClipboardText());
    EXPECT_EQ(copied, table->Text(1, 1) + "\t" + table->Text(1, 2) + "\t" + table->Text(1, 3) + "\t" + table->Text(1, 4));

    // Edit > Paste of two rows ending with line feeds only: both calculated in one run.
    table->SetCorners(2, 1, 2, 1);
    plat::SetClipboardText(u"310\t2\n320\t3\n");
    ProgressMaximum = 0;
    frame->OnCommand(MenuId::EditPaste, 0, nullptr);
    plat::Application::ProcessPending();
    ASSERT_EQ(table->Rows(), 5);  // the two rows and the empty one after the last line end
    for (int r : {2, 3}) {
        EXPECT_EQ(table->grid2.Text(r, 0), "") << r;
        EXPECT_GT(Library::ParseNumber(table->Text(r, 3)), 0) << r;
        EXPECT_NE(table->Text(r, 4), "") << r;
    }
    EXPECT_DOUBLE_EQ(Library::ParseNumber(table->Text(2, 1)), 310);
    EXPECT_DOUBLE_EQ(Library::ParseNumber(table->Text(3, 2)), 3);
    EXPECT_EQ(table->Text(4, 1), "");
    // The pass over several rows showed the progress window for its rows.
    EXPECT_FLOAT_EQ(ProgressMaximum, 0.95f * 4);
    EXPECT_FALSE(ProgressWindow()->IsVisible());
    EXPECT_EQ(table->grid.GetFocusRow(), 2);
    EXPECT_TRUE(plat::SaveScreenshot(*table, (std::filesystem::temp_directory_path() / "table_entry.png").string()));
}


// Water above its critical temperature: above the critical pressure the
// quality column says "Supercritical" (not "Undefined"); below it,
// "Superheated".
TEST_F(StartupTables, TheQualityOfASupercriticalStateSaysSupercritical)
{
    ASSERT_TRUE(app.Start());
    FluidLibrary::Get().UseModule(std::string(PROGRAM_DIR) + "/libpraxol.so");
    ASSERT_TRUE(ChooseFluid("WATER.FLD"));
    PropertySelected.fill(0);
    for (int16_t c : {TemperatureCode, PressureCode, QualityCode})
        PropertySelected[static_cast<size_t>(c)] = 1;
    PhaseColumns = 0;
    app.Frame()->OnCommand(MenuId::Calculate1pStatePoints, 0, nullptr);
    plat::Application::ProcessPending();
    auto* table = dynamic_cast<PropertyGrid*>(app.Frame()->ActiveChild());
    ASSERT_NE(table, nullptr);
    std::vector<int> quality;
    for (int c = 1; c < table->Cols(); ++c)
        if (table->Text(0, c).find("Quality") != std::string::npos)
            quality.push_back(c);
    ASSERT_EQ(quality.size(), 1u);
    plat::SetClipboardText(u"700\t30\r\n700\t1\r\n");
    table->SetCorners(1, 1, 1, 1);
    app.Frame()->OnCommand(MenuId::EditPaste, 0, nullptr);
    plat::Application::ProcessPending();
    for (int c : quality) {
        EXPECT_EQ(table->Text(1, c), "Supercritical") << table->Text(0, c);
        EXPECT_EQ(table->Text(2, c), "Superheated") << table->Text(0, c);
    }
}

// Saturated liquid by temperature and the keyword L, ended with Enter, in a
// table window that has the keyboard focus: each row is calculated as the
// library's saturation, and the cursor waits in the first column of the next
// row. Hiding the focused editor once passed the focus on to the grid as a
// Tab, so the cursor landed one column to the right and the next entry went
// into the pressure column.
// The first right click on a new table's heading opens its Column Options
// (the window's sizing as it came up does not swallow the click), for each
// of three new tables.
TEST_F(StartupTables, TheFirstRightClickOnANewTablesHeadingOpensItsColumnOptions)
{
    ASSERT_TRUE(app.Start());
    FluidLibrary::Get().UseModule(std::string(PROGRAM_DIR) + "/libpraxol.so");
    ASSERT_TRUE(ChooseFluid("NITROGEN.FLD"));
    int opened = 0;
    plat::Dialog::SetModalHook([&opened](plat::Dialog& d) {
        if (d.TemplateId() == ColumnFormatIds::Dialog)
            ++opened;
        d.OnCancel();
    });
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        PropertyGrid* table = StatePointTable({TemperatureCode, PressureCode, DensityCode});
        ASSERT_NE(table, nullptr);
        plat::Application::ProcessPending();
        ASSERT_TRUE(table->grid.SendCellClick(0, 2, 2));
        plat::Application::ProcessPending();
        EXPECT_EQ(opened, k);
    }
}

// The column the cursor goes back to after a row belongs to its table: a
// value typed alone in the third column of one table (its row not yet
// calculated) does not send the cursor of the next table's rows there.
TEST_F(StartupTables, TheCursorsReturnColumnStaysWithItsTable)
{
    ASSERT_TRUE(app.Start());
    FluidLibrary::Get().UseModule(std::string(PROGRAM_DIR) + "/libpraxol.so");
    ASSERT_TRUE(ChooseFluid("NITROGEN.FLD"));
    auto type = [](PropertyGrid* table, const std::u16string& text, int end) {
        plat::TypeText(&table->grid, text.substr(0, 1));
        ASSERT_TRUE(table->textEdt.IsShownFlag());
        plat::TypeText(&table->textEdt, text.substr(1));
        plat::SendKey(&table->textEdt, end);
        plat::Application::ProcessPending();
    };
    const std::initializer_list<int16_t> columns = {TemperatureCode, PressureCode, DensityCode, EnthalpyCode,
                                                    CvCode,          CpCode};
    PropertyGrid* first = StatePointTable(columns);
    ASSERT_NE(first, nullptr);
    first->grid.SetFocusCell(1, 3);
    type(first, u"20", plat::Key::Tab);  // a density alone: no row yet
    EXPECT_EQ(first->Text(1, 3), "20");
    PropertyGrid* second = StatePointTable(columns);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    for (int row = 1; row <= 2; ++row) {
        SCOPED_TRACE(row);
        second->grid.SetFocusCell(row, 1);
        type(second, u"300", plat::Key::Tab);
        type(second, u"1", plat::Key::Return);
        EXPECT_GT(Library::ParseNumber(second->Text(row, 3)), 0) << "the row is calculated";
        EXPECT_EQ(second->grid.GetFocusRow(), row + 1);
        EXPECT_EQ(second->grid.GetFocusColumn(), 1);
    }
}

TEST_F(StartupTables, EnterAfterAKeywordRowGoesToTheFirstColumnOfTheNextRow)
{
    ASSERT_TRUE(app.Start());
    FluidLibrary::Get().UseModule(std::string(PROGRAM_DIR) + "/libpraxol.so");
    ASSERT_TRUE(ChooseFluid("WATER.FLD"));
    CurrentUnitNames[1] = "C";
    GeneralCode::ApplyUnits();
    PropertySelected.fill(0);
    for (int16_t c : {TemperatureCode, PressureCode, DensityCode, EnthalpyCode})
        PropertySelected[static_cast<size_t>(c)] = 1;
    PhaseColumns = 0;
    plat::MainFrame* frame = app.Frame();
    frame->OnCommand(MenuId::Calculate1pStatePoints, 0, nullptr);
    plat::Application::ProcessPending();
    auto* table = dynamic_cast<PropertyGrid*>(frame->ActiveChild());
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->Text(0, 1).find("Temperature"), std::string::npos);
    ASSERT_NE(table->Text(0, 2).find("Pressure"), std::string::npos);
    plat::ActivateTopLevel(table);
    table->grid.SetFocus();
    plat::Application::ProcessPending();
    ASSERT_EQ(table->grid.GetFocusRow(), 1);
    ASSERT_EQ(table->grid.GetFocusColumn(), 1);
    const double temperatures[] = {100, 50, 20};
    for (int k = 0; k < 3; ++k) {
        const int row = k + 1;
        const std::u16string typed = plat::Utf8ToUtf16(std::to_string(static_cast<int>(temperatures[k])) + "L");
        plat::TypeText(&table->grid, typed.substr(0, 1));
        ASSERT_TRUE(table->textEdt.IsShownFlag()) << row;
        plat::TypeText(&table->textEdt, typed.substr(1));
        plat::SendKey(&table->textEdt, plat::Key::Return);
        plat::Application::ProcessPending();
        EXPECT_EQ(table->grid.GetFocusRow(), row + 1) << row;
        EXPECT_EQ(table->grid.GetFocusColumn(), 1) << row;
        // The row holds the saturated liquid at the typed temperature.
        double T = temperatures[k] + 273.15, p = 0, Dl = 0, Dv = 0;
        std::array<double, MaxComponents> z{}, x{}, y{};
        z[0] = 1;
        px_int phase = 1, ierr = 0;
        PxText herr(255);
        PX_CALL(PxSaturationT, &T, z.data(), &phase, &p, &Dl, &Dv, x.data(), y.data(), &ierr, herr.Buffer(),
                herr.Length());
        ASSERT_EQ(ierr, 0);
        EXPECT_EQ(table->grid2.Text(row, 0), "") << row;
        EXPECT_NEAR(Library::ParseNumber(table->grid2.Text(row, 1)), temperatures[k], 1e-9) << row;
        EXPECT_NEAR(Library::ParseNumber(table->grid2.Text(row, 2)), p * UnitSet[kFactorP], 1e-6 * p * UnitSet[kFactorP])
            << row;
        EXPECT_NEAR(Library::ParseNumber(table->grid2.Text(row, 3)), Dl * UnitSet[kFactorD], 1e-6 * Dl * UnitSet[kFactorD])
            << row;
    }
    EXPECT_TRUE(plat::SaveScreenshot(*table, (std::filesystem::temp_directory_path() / "table_keyword_rows.png").string()));
}


// A state-point table first (one row: its window shows just that), then an
// isotherm of nitrogen at 300 K from 1 to 100 000 kPa by 1 kPa: the large
// table's window takes the state-point table's size and grows to show a
// dozen of its rows inside the workspace.
TEST_F(StartupTables, ALargeTableAfterAStatePointTableShowsADozenRows)
{
    ASSERT_TRUE(app.Start());
    FluidLibrary::Get().UseModule(std::string(PROGRAM_DIR) + "/libpraxol.so");
    ASSERT_TRUE(ChooseFluid("NITROGEN.FLD"));
    CurrentUnitNames[1] = "K";
    CurrentUnitNames[2] = "kPa";
    GeneralCode::ApplyUnits();
    plat::MainFrame* frame = app.Frame();
    frame->OnCommand(MenuId::Calculate1pStatePoints, 0, nullptr);
    plat::Application::ProcessPending();
    ASSERT_EQ(TableSlotCount, 1);
    startup_fixture::IsothermInPressure(300, 1, 1, 100000);
    ASSERT_TRUE(PropertyCode::RunTableGenerator(PropertyCode::CalcIsopropertyTable));
    plat::Application::ProcessPending();
    ASSERT_EQ(TableSlotCount, 2);
    const PropertyGrid* table = TableWindow(2);
    ASSERT_EQ(table->Rows(), 100001);
    ASSERT_EQ(frame->ActiveChild(), table);
    // The rows the window shows whole below its headings.
    const plat::Rect r = table->GetRect(), area = frame->MdiClientRect();
    int shown = 0, y = table->grid.GetRowHeight(0);
    for (int row = 1; y + table->grid.GetRowHeight(row) <= table->grid.GetClientRect().Height(); ++row) {
        y += table->grid.GetRowHeight(row);
        ++shown;
    }
    EXPECT_GE(shown, 10) << r.left << "," << r.top << " " << r.Width() << "x" << r.Height() << " in a workspace of "
                         << area.Width() << "x" << area.Height();
    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= area.Width() && r.bottom <= area.Height());
}

} // namespace table_entry_startup_test
