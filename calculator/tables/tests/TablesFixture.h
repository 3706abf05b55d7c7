#pragma once
// The table tests' fixture: the calculator's start-up state with the fake
// library, a main window for the table windows, and helpers that open
// tables from rows of the buffer.

#include <string>
#include <vector>

#include <functional>

#include "calculator/shell/TableHeadings.h"
#include "calculator/tables/TableModel.h"
#include "platform/window/Dialog.h"
#include "calculator/testing/CalculatorTest.h"
#include "platform/window/Frame.h"

namespace tables_fixture {

using namespace praxol;

// A plot window as the table model sees one: a child with a negative tag.
struct PlotChild : TaggedChild {};

struct TablesTest : praxol::testing::CalculatorTest {
    plat::MainFrame frame;

    void SetUp() override
    {
        CalculatorTest::SetUp();
        ASSERT_TRUE(frame.Create(u"praxol", 0));
        frame.Show();
        SetTableFrame(&frame);
        ResetTables();
        UseFluid();
        FluidFileList = "/start/Fluids/METHANE.FLD";
        SubstanceName = "methane";
    }
    void TearDown() override
    {
        TableHeadings::SetLookup(nullptr);
        ResetTables();
        SetTableFrame(nullptr);
        CalculatorTest::TearDown();
    }

    // Only these property codes selected.
    static void Select(std::vector<int16_t> codes)
    {
        PropertySelected.fill(0);
        for (int16_t c : codes)
            PropertySelected[static_cast<size_t>(c)] = 1;
    }
    // A new table of `rows` rows (fixed results, written from the buffer).
    static int16_t OpenTable(int rows = 1, int16_t fixed = 1, const std::string& title = "Test table")
    {
        NewRowCount = rows;
        PropertyCode::NewTableWindow(0, 0, -1, fixed, 1, title);
        return CurrentTable;
    }
    static void SetRow(int row, int16_t code, double value, int phase = 0)
    {
        EnsureRowBuffer(row);
        RowValues.At(row, phase, code) = value;
    }
    static PropertyGrid& Window(int slot) { return *TableWindow(slot); }
    // A state-point table (one empty row) of temperature, pressure and density.
    static int16_t StatePoints()
    {
        Select({TemperatureCode, PressureCode, DensityCode});
        NewRowCount = 1;
        PropertyCode::NewTableWindow(0, 0, -1, 0, 1, "State points");
        return CurrentTable;
    }
    // A fixed table of the codes: row r, k-th code holds 300 + step (r - 1) + 0.5 k.
    static int16_t FixedTable(std::vector<int16_t> codes, int rows, double step = 10)
    {
        Select(codes);
        for (int r = 1; r <= rows; ++r)
            for (size_t k = 0; k < codes.size(); ++k)
                SetRow(r, codes[k], 300.0 + step * (r - 1) + 0.5 * static_cast<double>(k));
        return OpenTable(rows, 1, "Fixed");
    }
    // The column headings reach the shell as the running program gives them.
    static void HeadingsFromWindows()
    {
        TableHeadings::SetLookup([](int table, int column) {
            const PropertyGrid* w = TableWindow(table);
            return w ? w->Text(0, column) : std::string();
        });
    }
};

// A test that drives the modal dialogs it opens: `act` runs while a dialog
// is shown, then OK (or Cancel when ok is false).
struct DialogTest : TablesTest {
    std::function<void(plat::Dialog&)> act;
    bool ok = true;
    void SetUp() override
    {
        TablesTest::SetUp();
        plat::Dialog::SetModalHook([this](plat::Dialog& d) {
            if (act)
                act(d);
            if (ok)
                d.OnOK();
            else
                d.OnCancel();
        });
    }
    void TearDown() override
    {
        plat::Dialog::SetModalHook(nullptr);
        TableHeadings::SetLookup(nullptr);
        TablesTest::TearDown();
    }
};

} // namespace tables_fixture
