// Time of Read Data from File: a text file of temperature and pressure
// lines read into a state-point table of nitrogen, with the "Thermodynamic"
// properties selected, and the table calculated with the real library (the
// calculation thread and the progress window, as the command runs them).
// Lines: 2 000, 8 000 and 100 000; the target for 100 000 lines is under
// 10 s, calculation included. Besides, the longest time the user-interface
// thread could not answer while 100 000 lines were read. Each reading is the
// first of its session: the calculation's row buffer is made anew. With the
// rows, the process's peak resident memory over a baseline taken before the
// table was made (target for 100 000 lines: under 300 MB).
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "calculator/program/CalculatorApp.h"
#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/State.h"
#include "calculator/shell/FluidLibrary.h"
#include "calculator/substance/FluidCatalogue.h"
#include "calculator/substance/PropertyCode.h"
#include "calculator/tables/ReadData.h"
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

bool SetUpNitrogen()
{
    if (!benchsetup::SetUpNitrogen())
        return false;
    CurrentUnitNames[1] = "K";
    CurrentUnitNames[2] = "kPa";
    GeneralCode::ApplyUnits();
    PropertySelected.fill(0);
    for (int c = 1; c <= PropertyCodeCount; ++c)
        if (PropertyGroup[static_cast<size_t>(c)] == 1)
            PropertySelected[static_cast<size_t>(c)] = 1;
    return true;
}

// "T<tab>p" lines of the gas: 200 to 400 K, 100 to 10 000 kPa.
std::vector<std::string> DataLines(int n)
{
    std::vector<std::string> lines;
    lines.reserve(static_cast<size_t>(n) + 2);
    lines.push_back("Temperature\tPressure");
    lines.push_back("(K)\t(kPa)");
    for (int k = 0; k < n; ++k)
        lines.push_back(std::to_string(200 + (k % 2000) * 0.1) + "\t" + std::to_string(100 + (k % 991) * 10));
    return lines;
}

// Runs `step` on a new state-point table of nitrogen, timed, once per
// iteration; false when the library could not be set up.
// peakMb: the peak resident memory over the baseline taken before the table.
template <typename Step> bool OnNewTables(benchmark::State& state, Step step, double* peakMb = nullptr)
{
    plat::MainFrame frame;
    frame.Create(u"praxol", 0);
    frame.Show();
    SetTableFrame(&frame);
    plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return plat::MsgAnswer::Ok; });
    plat::Dialog::SetModalHook([](plat::Dialog& d) { d.OnOK(); });
    const bool ready = SetUpNitrogen();
    if (!ready)
        state.SkipWithError("the library set-up failed");
    else
        for (auto _ : state) {
            state.PauseTiming();
            ResetTables();
            ReleaseRowBuffer();
            malloc_trim(0);
            const double baseline = StatusMb("VmRSS:");
            std::ofstream("/proc/self/clear_refs") << "5";
            EnsureRowBuffer(100);
            NewRowCount = 1;
            PropertyCode::NewTableWindow(0, 0, -1, 0, 1, "State points");
            state.ResumeTiming();
            step();
            if (peakMb)
                *peakMb = StatusMb("VmHWM:") - baseline;
        }
    ResetTables();
    SetTableFrame(nullptr);
    return ready;
}

// Reads `n` lines into a new table, calculated; with `watch` another thread
// asks the user-interface thread for an answer every 2 ms meanwhile.
void ReadLinesInto(benchmark::State& state, bool watch)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<std::string> lines = DataLines(n);
    int rows = 0, failed = 0;
    double longestWaitMs = 0, peakMb = 0;
    if (!OnNewTables(state, [&] {
            auto read = [&] { ReadData::ReadLines(lines, {{1, 1}, {2, 2}}); };
            if (watch)
                longestWaitMs = benchsetup::LongestUiWaitMs(read);
            else
                read();
            const PropertyGrid* w = TableWindow(CurrentTable);
            rows = w->Rows() - 1;
            for (int r = 1; r <= rows; ++r)
                failed += w->grid2.Text(r, 0) == "-1" ? 1 : 0;
        }, &peakMb))
        return;
    if (rows < n)
        state.SkipWithError("rows are missing");
    else if (failed > 0)
        state.SkipWithError("rows failed in the calculation");
    state.counters["lines"] = n;
    state.counters["peak_over_baseline_MB"] = peakMb;
    if (watch)
        state.counters["longest_ui_wait_ms"] = longestWaitMs;
    else
        state.counters["lines_per_s"] = benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate);
}

void ReadDataLines(benchmark::State& state) { ReadLinesInto(state, false); }
BENCHMARK(ReadDataLines)->Arg(2000)->Arg(8000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The longest time the user-interface thread could not answer while
// 100 000 lines were read and calculated (the questions slow the reading:
// its time is ReadDataLines').
void ReadDataUiWait(benchmark::State& state) { ReadLinesInto(state, true); }
BENCHMARK(ReadDataUiWait)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The table window's share: the same number of empty rows added to the grid.
void GridRowsOnly(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    int columns = 0;
    OnNewTables(state, [&] {
        PropertyCode::AppendTableRows(n);
        columns = TableWindow(CurrentTable)->Cols();
    });
    state.counters["columns"] = columns;
}
BENCHMARK(GridRowsOnly)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
