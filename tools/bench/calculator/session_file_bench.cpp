// Saving and reopening a praxol session of 20 tables of 2 000 rows (8
// columns) and 5 plots of 20 000 points: the whole file written safely, and
// the file read, checked whole and its windows made in a main window. And a
// session of one table followed by 200 MB of number lines opened through
// File > Open: refused (run it alone, --benchmark_filter=SessionFollowed,
// for the process's peak memory).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "calculator/program/CalculatorApp.h"
#include "calculator/program/SessionFile.h"
#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/State.h"
#include "calculator/testing/FakeFluidLibrary.h"
#include "calculator/tables/TableModel.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/os/Files.h"
#include "platform/os/Text.h"
#include "platform/window/Frame.h"
#include "platform/window/MessageBox.h"

namespace {

using namespace praxol;

constexpr int kTables = 20, kRows = 2000, kCols = 8, kPlots = 5, kPoints = 20000;

SessionWindows Model()
{
    SessionWindows m;
    for (int k = 0; k < kTables; ++k) {
        SessionTable t;
        t.caption = std::to_string(k + 1) + ": methane: Isotherm";
        t.substanceText = "methane (DEF)";
        t.rows = kRows + 1;
        t.cols = kCols;
        t.setup[1] = 1;
        t.componentCount = 1;
        t.fileList = "METHANE.FLD";
        t.referenceCode = "DEF";
        t.fractions = {1};
        t.selection.assign(100, 0);
        for (int c = 0; c < kCols; ++c) {
            t.heading.push_back(c == 0 ? "" : "Property " + std::to_string(c) + "\r\n(unit)");
            t.hiddenHeading.push_back("5");
            t.columnWidth.push_back(900);
            t.columnCode.push_back(static_cast<int16_t>(c));
            t.columnPhase.push_back(0);
        }
        t.cells.assign(kRows, std::vector<std::string>(kCols));
        t.hidden.assign(kRows, std::vector<std::string>(kCols));
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c) {
                const double v = 100 + r * 0.5 + c * std::sqrt(r + 1.0);
                std::ostringstream shown, full;
                shown.precision(5);
                full.precision(15);
                shown << v;
                full << v;
                t.cells[static_cast<size_t>(r)][static_cast<size_t>(c)] = c == 0 ? std::to_string(r + 1) : shown.str();
                t.hidden[static_cast<size_t>(r)][static_cast<size_t>(c)] = c == 0 ? "" : full.str();
            }
        m.tables.push_back(std::move(t));
    }
    for (int k = 0; k < kPlots; ++k) {
        SessionPlot p;
        p.caption = "Plot " + std::to_string(k + 1);
        p.rows = kPoints + 1;
        p.points.assign(static_cast<size_t>(p.rows), std::vector<std::string>(3));
        p.points[0] = {"Curve", "", "2;1;3;0"};
        for (int i = 1; i <= kPoints; ++i) {
            p.points[static_cast<size_t>(i)][0] = std::to_string(100.0 * i / kPoints);
            p.points[static_cast<size_t>(i)][1] = std::to_string(50 + 40 * std::sin(0.001 * i + k));
        }
        p.xMax = 100;
        p.xStep = 10;
        p.yMax = 100;
        p.yStep = 10;
        p.xTitle = "Temperature (K)";
        p.yTitle = "Pressure (kPa)";
        m.plots.push_back(std::move(p));
    }
    return m;
}

// The program's state and a main window for the windows; the texts of the
// message boxes answered are kept.
struct Program {
    FakeFluidLibrary fake;
    plat::MainFrame frame;
    std::string message;
    Program()
    {
        plat::SetMessageBoxHook([this](const plat::MessageBoxRequest& box) {
            message = plat::Utf16ToUtf8(box.text);
            return plat::MsgAnswer::Ok;
        });
        BuildStartupState();
        FluidCount = 1;
        FluidFileName[1] = "METHANE.FLD";
        frame.Create(u"praxol", 0);
        frame.Show();
        SetTableFrame(&frame);
    }
    ~Program()
    {
        CloseSessionTables();
        SetTableFrame(nullptr);
        plat::SetMessageBoxHook(nullptr);
    }
};

struct Session : Program {
    std::string path = plat::TempFolder() + "praxol-session-bench.pxs";
    Session()
    {
        const SessionWindows m = Model();
        GeneralCode::CreateTableWindows(m);
        GeneralCode::CreatePlotWindows(m);
    }
    ~Session() { std::remove(path.c_str()); }
};

void SessionSave(benchmark::State& state)
{
    Session s;
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string file = GeneralCode::SessionBytes();
        bytes = file.size();
        if (!plat::WriteFileReplacing(s.path, file))
            state.SkipWithError("the session could not be written");
    }
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(SessionSave)->Unit(benchmark::kMillisecond)->Iterations(3);

void SessionOpen(benchmark::State& state)
{
    Session s;
    plat::WriteFileReplacing(s.path, GeneralCode::SessionBytes());
    for (auto _ : state) {
        state.PauseTiming();
        CloseSessionTables();
        state.ResumeTiming();
        std::ifstream in(s.path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        if (!GeneralCode::LoadSession(bytes.str(), "bench.pxs") || TableSlotCount != kTables || PlotSlotCount != kPlots)
            state.SkipWithError("the session did not read back");
    }
}
BENCHMARK(SessionOpen)->Unit(benchmark::kMillisecond)->Iterations(3);

double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void SessionFollowedByNumberLines(benchmark::State& state)
{
    Program program;
    std::string& message = program.message;
    const std::string folder = plat::TempFolder(), name = "praxol-followed-bench.pxs", path = folder + name;
    {
        SessionWindows m = Model();
        m.tables.resize(1);
        m.tables[0].rows = 11;
        m.tables[0].cells.resize(10);
        m.tables[0].hidden.resize(10);
        m.tables[0].heading[1] = "Temperature\r\n(\u00B0C)";  // (a character beyond ASCII, as most sessions hold)
        m.plots.clear();
        GeneralCode::CreateTableWindows(m);
        std::ofstream out(path, std::ios::binary);
        out << GeneralCode::SessionBytes();
        CloseSessionTables();
        // 200 MB of number lines, written a line at a time.
        const std::string line = " 1.23456789012345  2.34567890123456  3.45678901234567  4.56789012345678\r\n";
        for (size_t written = 0; written < 200u * 1000 * 1000; written += line.size())
            out << line;
    }
    plat::FileDialog::SetShowHook([&](plat::FileDialog& dialog) {
        dialog.SetFolder(plat::Utf8ToUtf16(folder));
        dialog.TypeFileName(plat::Utf8ToUtf16(name));
        dialog.PressOk();
    });
    const double before = PeakMegabytes();
    for (auto _ : state) {
        message.clear();
        OpenSession();
        if (message.find("more follows the end of the session") == std::string::npos || TableSlotCount != 0)
            state.SkipWithError(("not refused as damaged: " + message).c_str());
    }
    state.counters["peak_MB"] = PeakMegabytes();
    state.counters["peak_before_MB"] = before;
    plat::FileDialog::SetShowHook(nullptr);
    std::remove(path.c_str());
}
BENCHMARK(SessionFollowedByNumberLines)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
