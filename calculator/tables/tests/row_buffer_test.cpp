// The calculation's row buffer: what a row keeps, what it gives back, and
// its contents against a simple model under many random writes and reads.
#include <algorithm>
#include <deque>
#include <map>
#include <random>
#include <tuple>

#include "calculator/shell/State.h"
#include "calculator/substance/CalcRun.h"
#include "calculator/substance/PropertyEvaluation.h"
#include "calculator/tables/TableGenerators.h"
#include "calculator/tables/tests/TablesFixture.h"

namespace row_buffer_test {

using namespace praxol;
using tables_fixture::TablesTest;

using RowBufferTest = TablesTest;

// A row keeps the selected properties and the state variables it is read
// back from, in each phase: not every property of the catalogue.
TEST_F(RowBufferTest, ARowKeepsTheSelectedPropertiesAndTheStateVariablesOnly)
{
    ASSERT_GT(PropertyCodeCount, 40);
    ReleaseRowBuffer();
    Select({TemperatureCode, PressureCode, SoundSpeedCode, CpCode});
    EnsureRowBuffer(10);
    // slot 0; T, p, D, v, e, h, s, quality, composition; the speed of sound and cp.
    EXPECT_EQ(RowValues.KeptSlots(), 3 * 12);
    for (int phase = 0; phase <= 2; ++phase) {
        EXPECT_TRUE(RowValues.Kept(phase, SoundSpeedCode)) << phase;
        EXPECT_TRUE(RowValues.Kept(phase, DensityCode)) << phase;
        EXPECT_FALSE(RowValues.Kept(phase, ViscosityCode)) << phase;
    }
    // The bytes held grow with the kept slots, not with the catalogue.
    EnsureRowBuffer(9999);
    EXPECT_LE(RowValues.CapacityBytes(), 10000u * 3 * 12 * sizeof(double) * 5 / 4 + 4096);
}

// An open table's columns are kept too, and a selection made while rows are
// held lays them out anew without losing a value.
TEST_F(RowBufferTest, ATablesColumnsAndALaterSelectionAreKeptWithTheValuesAlreadyHeld)
{
    FixedTable({TemperatureCode, ViscosityCode}, 2);
    ReleaseRowBuffer();
    Select({TemperatureCode});
    EnsureRowBuffer(5);
    EXPECT_TRUE(RowValues.Kept(0, ViscosityCode));  // the open table shows it
    EXPECT_FALSE(RowValues.Kept(0, SoundSpeedCode));
    RowValues.At(3, 1, ViscosityCode) = 1.5;
    for (int r = 10; r < 20; ++r)  // row 3 leaves the working rows
        RowValues.At(r, 0, SoundSpeedCode) = r;
    EXPECT_EQ(RowValues.Value(3, 0, SoundSpeedCode), 0);
    Select({TemperatureCode, SoundSpeedCode});
    RowValues.Refresh();
    EXPECT_TRUE(RowValues.Kept(2, SoundSpeedCode));
    EXPECT_EQ(RowValues.Value(3, 1, ViscosityCode), 1.5);
    RowValues.At(3, 0, SoundSpeedCode) = 7;
    for (int r = 30; r < 40; ++r)
        RowValues.At(r, 0, TemperatureCode) = r;
    EXPECT_EQ(RowValues.Value(3, 0, SoundSpeedCode), 7);
}

// A table generator's long table: its rows reach the table window, and the
// buffer they were calculated in is empty, its memory given back, once the
// run ends.
TEST_F(RowBufferTest, ALongTablesRowsAreGivenBackWhenItsRunEnds)
{
    CurrentUnitNames[1] = "K";
    CurrentUnitNames[2] = "kPa";
    GeneralCode::ApplyUnits();
    Select({TemperatureCode, PressureCode, DensityCode});
    IsoConstant = 1;
    IsoVary = 2;
    double* in = IsoRanges[1][2];
    in[0] = 250;
    in[1] = 10;
    in[2] = 1;
    in[3] = 5009;
    ASSERT_TRUE(PropertyCode::RunTableGenerator(PropertyCode::CalcIsopropertyTable));
    ASSERT_EQ(NewRowCount, 5000);
    ASSERT_GT(static_cast<size_t>(NewRowCount), kRowsKeptAfterRun);
    const PropertyGrid& w = Window(CurrentTable);
    ASSERT_GE(w.Rows(), 5001);
    EXPECT_EQ(w.Text(5000, 2), "5009.0");
    EXPECT_EQ(RowValues.Rows(), 0u);
    EXPECT_EQ(RowValues.CapacityBytes(), 0u);
    EXPECT_EQ(RowMessages.capacity(), 0u);
}

// A buffer emptied while its pages go back on a thread of their own reads
// empty at once and takes new rows meanwhile; a release then waits for them.
TEST_F(RowBufferTest, ABufferGivenBackLaterIsEmptyAtOnce)
{
    ReleaseRowBuffer();
    Select({TemperatureCode, PressureCode});
    for (int round = 0; round < 3; ++round) {
        EnsureRowBuffer(200000);
        for (int r = 0; r <= 200000; r += 1000)
            RowValues.At(r, 0, PressureCode) = r + round;
        ASSERT_GT(RowValues.CapacityBytes(), 200000u * sizeof(double));
        RowValues.ReleaseLater();
        EXPECT_EQ(RowValues.Rows(), 0u);
        EXPECT_EQ(RowValues.CapacityBytes(), 0u);
        EXPECT_EQ(RowValues.Value(1000, 0, PressureCode), 0);
        EnsureRowBuffer(10);
        RowValues.At(3, 0, PressureCode) = 1.5;
        EXPECT_EQ(RowValues.Value(3, 0, PressureCode), 1.5);
        EXPECT_EQ(RowValues.Value(1000, 0, PressureCode), 0);
    }
    ReleaseRowBuffer();
    EXPECT_EQ(RowValues.CapacityBytes(), 0u);
}

// Closing a table gives the buffer's memory back, whatever its size.
TEST_F(RowBufferTest, ClosingATableEmptiesTheBuffer)
{
    const int16_t slot = FixedTable({TemperatureCode, PressureCode}, 20);
    ASSERT_GT(RowValues.CapacityBytes(), 0u);
    PropertyCode::CloseTable(slot);
    EXPECT_EQ(RowValues.Rows(), 0u);
    EXPECT_EQ(RowValues.CapacityBytes(), 0u);
    EXPECT_TRUE(RowMessages.empty());
}

// Random writes and reads against a model: a kept slot holds its value for
// good; any slot of one of the four rows last written reads back; a slot
// not kept of an older row reads 0. Emptying starts again from nothing.
TEST_F(RowBufferTest, RandomWritesAndReadsAgreeWithAModel)
{
    std::mt19937 random(126);
    Select({TemperatureCode, PressureCode, EnthalpyCode, ViscosityCode});
    ReleaseRowBuffer();
    std::map<std::tuple<int, int, int>, double> kept;                    // (row, phase, code)
    std::map<int, std::map<std::pair<int, int>, double>> workingCells;   // row -> (phase, code)
    std::deque<int> working;                                             // rows in the order they came in
    auto touch = [&](int row) {
        if (std::find(working.begin(), working.end(), row) != working.end())
            return;
        if (working.size() == 4) {
            workingCells.erase(working.front());
            working.pop_front();
        }
        working.push_back(row);
        workingCells[row].clear();
    };
    const std::vector<int> codes{0, TemperatureCode, PressureCode, EnthalpyCode, ViscosityCode, SoundSpeedCode,
                                 CvCode, PropertyCodeCount, MaxPropertyCodes};
    std::uniform_int_distribution<int> op(0, 99), phaseOf(0, 2), codeOf(0, static_cast<int>(codes.size()) - 1);
    int reads = 0;
    for (int n = 0; n < 40000; ++n) {
        const int kind = op(random);
        const int row = std::uniform_int_distribution<int>(0, n % 7 == 0 ? 5000 : 40)(random);
        const int phase = phaseOf(random), code = codes[static_cast<size_t>(codeOf(random))];
        if (kind == 0) {
            // Emptied at once, or its pages given back by a thread of their own.
            if (n % 2)
                ReleaseRowBuffer();
            else
                RowValues.ReleaseLater();
            kept.clear();
            workingCells.clear();
            working.clear();
        } else if (kind < 50) {
            const double v = n + 0.25;
            EnsureRowBuffer(row);
            const bool isKept = RowValues.Kept(phase, code);
            if (!isKept)
                touch(row);
            RowValues.At(row, phase, code) = v;
            if (isKept)
                kept[{row, phase, code}] = v;
            else
                workingCells[row][{phase, code}] = v;
        } else {
            double expected = 0;
            if (RowValues.Rows() > 0 && RowValues.Kept(phase, code)) {
                if (auto it = kept.find({row, phase, code}); it != kept.end())
                    expected = it->second;
            } else if (auto w = workingCells.find(row); w != workingCells.end()) {
                if (auto it = w->second.find({phase, code}); it != w->second.end())
                    expected = it->second;
            }
            ASSERT_EQ(RowValues.Value(row, phase, code), expected) << "operation " << n << " row " << row
                                                                   << " phase " << phase << " code " << code;
            ++reads;
        }
    }
    EXPECT_GT(reads, 15000);
}

} // namespace row_buffer_test
