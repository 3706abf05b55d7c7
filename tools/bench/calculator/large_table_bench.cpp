// Large tables as the Calculate menu makes them: an isotherm of nitrogen at
// 300 K of 100 000 and of 1 000 000 rows with the "Thermodynamic" and
// "Transport, Misc." properties selected (some 40 columns of the bulk; 81
// with the liquid's and vapour's columns besides), calculated with
// the real library on the calculation thread and placed in its table
// window. Stated: the time, the longest time the user-interface thread could
// not answer meanwhile, and the process's resident memory against a
// baseline taken before any table (the library set up, the main window
// shown): its peak while the table is calculated and shown, what the open
// table holds, and what is left once the table is closed; besides, the bytes
// the cells of the visible grid and of its hidden twin take.
//
// Targets: 100 000 rows at most 200 MB over the baseline at the peak and
// within 20 MB of it after the close; 1 000 000 rows at most 2 GB.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "calculator/program/CalculatorApp.h"
#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/State.h"
#include "calculator/shell/FluidLibrary.h"
#include "calculator/tables/TableGenerators.h"
#include "calculator/tables/TableModel.h"
#include "platform/window/Dialog.h"
#include "platform/window/Frame.h"
#include "platform/window/MessageBox.h"
#include "tools/bench/calculator/NitrogenSetUp.h"
#include "tools/bench/calculator/UiWait.h"

namespace {

using namespace praxol;

// A field of /proc/self/status in megabytes.
double StatusMb(const char* field)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0)
            return std::strtod(line.c_str() + std::string(field).size() + 1, nullptr) / 1024.0;
    return 0;
}

// The peak resident memory (VmHWM) starts again from the present.
void ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

bool SetUp(int rows, int16_t phaseColumns)
{
    if (!benchsetup::SetUpNitrogen())
        return false;
    CurrentUnitNames[1] = "K";
    CurrentUnitNames[2] = "kPa";
    GeneralCode::ApplyUnits();
    PropertySelected.fill(0);
    for (int c = 1; c <= PropertyCodeCount; ++c)
        if (PropertyGroup[static_cast<size_t>(c)] == 1 || PropertyGroup[static_cast<size_t>(c)] == 2)
            PropertySelected[static_cast<size_t>(c)] = 1;
    ShowSatBoundaries = 1;
    // 0: the bulk's columns only (some 40 columns); 1: the liquid's and the vapour's besides.
    PhaseColumns = phaseColumns;
    IsoConstant = 1;
    IsoVary = 2;
    double* in = IsoRanges[1][2];
    in[0] = 300;
    in[1] = 100;
    in[3] = 50000;
    in[2] = (in[3] - in[1]) / (rows - 1);
    return true;
}

void LargeTable(benchmark::State& state)
{
    const int kRows = static_cast<int>(state.range(0));
    // Every question (the memory a large table needs among them) is answered yes.
    plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return plat::MsgAnswer::Yes; });
    plat::Dialog::SetModalHook([](plat::Dialog& d) { d.OnOK(); });
    plat::MainFrame frame;
    frame.Create(u"praxol", 0);
    frame.Show();
    SetTableFrame(&frame);
    if (!SetUp(kRows, static_cast<int16_t>(state.range(1)))) {
        state.SkipWithError("the library set-up failed");
        return;
    }
    double longestWaitMs = 0, peakMb = 0, openMb = 0, closedMb = 0, gridMb = 0, twinMb = 0;
    int columns = 0, rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ResetTables();
        // The baseline: what the process holds before any table.
        malloc_trim(0);
        const double baseline = StatusMb("VmRSS:");
        ResetPeak();
        state.ResumeTiming();
        longestWaitMs = std::max(longestWaitMs, benchsetup::LongestUiWaitMs([] {
            PropertyCode::RunTableGenerator(PropertyCode::CalcIsopropertyTable);
        }));
        state.PauseTiming();
        // (a long run's buffer goes back to the system on a thread of its own)
        RowValues.WaitForRelease();
        if (const PropertyGrid* w = TableWindow(CurrentTable)) {
            rows = w->Rows() - 1;
            columns = w->Cols() - 1;
            gridMb = static_cast<double>(w->grid.CellBytes()) / (1024.0 * 1024.0);
            twinMb = static_cast<double>(w->grid2.Bytes()) / (1024.0 * 1024.0);
        }
        openMb = StatusMb("VmRSS:") - baseline;
        peakMb = StatusMb("VmHWM:") - baseline;
        // The table closed as its window's close does; what is then left is
        // the program's own doing (no trimming here).
        PropertyCode::CloseTable(CurrentTable);
        ResetTables();
        closedMb = StatusMb("VmRSS:") - baseline;
        state.ResumeTiming();
    }
    if (rows < kRows)
        state.SkipWithError("rows are missing");
    state.counters["rows"] = rows;
    state.counters["columns"] = columns;
    state.counters["longest_ui_wait_ms"] = longestWaitMs;
    state.counters["peak_over_baseline_MB"] = peakMb;
    state.counters["open_over_baseline_MB"] = openMb;
    state.counters["closed_over_baseline_MB"] = closedMb;
    // What the cells of the two grids take (texts, looks, values).
    state.counters["grid_cells_MB"] = gridMb;
    state.counters["twin_cells_MB"] = twinMb;
    SetTableFrame(nullptr);
}
// Arguments: the rows, and whether the phases have columns of their own.
BENCHMARK(LargeTable)
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Args({1000000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
