#pragma once
// The table tests' fixture: the calculator's start-up state with the fake
// library, a main window for the table windows, and helpers that open
// tables from rows of the buffer.

#include <string>
#include <vector>

#include "calculator/tables/TableModel.h"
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
        RowValues[static_cast<size_t>(row)][static_cast<size_t>(phase)][static_cast<size_t>(code)] = value;
    }
    static PropertyGrid& Window(int slot) { return *TableWindow(slot); }
};

} // namespace tables_fixture
