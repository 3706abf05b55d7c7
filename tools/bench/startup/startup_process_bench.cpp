// Start-up of the real programs, each its own process: palisor and the two
// empty MDI programs (platform/testing/EmptyQtMdiMain.cpp, the plain
// toolkit's, the reference; empty_mdi_main.cpp, the same window made through
// the platform layer and linked with its libraries) are started with "--screenshot <file>
// --screenshot-delay 0", so each shows its main window, paints it once, saves
// it and quits. The picture is saved as a PNG (the rows without a suffix) and
// as an uncompressed BMP (the "Bmp" rows): encoding the PNG of a whole
// window costs about as much processor time as an empty program's start-up
// and more for a window showing a picture, so the BMP rows are the ones that
// compare the start-ups themselves. Each iteration times the process from fork to the line it
// prints once the picture is saved and to its exit, and reads its peak
// resident memory (wait4). Every run gets its own temporary
// folder (TMPDIR, so no instance lock of another run is in the way) and its
// own settings folder (XDG_CONFIG_HOME). palisor runs from the build's
// program folder with the files it ships there.
//
//   build/bin/startup_process_bench --benchmark_repetitions=10
//       --benchmark_report_aggregates_only=true
//
// The figures to watch are palisor's over the plain toolkit's empty program's: the time to
// the shown window (shown_ms), the time to the end of the process (the
// "time" rows: start, one painted window, exit) and the peak memory; the
// PalisorOverPlainProgram rows give these ratios from runs of the two in
// turn, which the machine's drift disturbs least. PraxolOverPlainProgram
// does the same for praxol, the plain program given praxol's menu bar.

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/os/TestFolder.h"

namespace {

struct ProcessRun {
    bool ok = false;
    double seconds = 0;      // to the end of the process
    double shownSeconds = 0; // to the saved picture of the shown window
    double peakMb = 0;
    double cpuSeconds = 0;   // user and system time of the process
};

// config: the settings folder to run with (empty: a new one of the run's
// own); extra: more arguments.
ProcessRun RunOnce(const std::string& program, const std::string& pictureType,
                   const std::vector<std::string>& extra = {}, const std::string& config = {})
{
    OsTempFolder folder;
    const std::string shot = folder.Path("shot." + pictureType);
    std::filesystem::create_directories(folder.Path("config"));
    const std::string configFolder = config.empty() ? folder.Path("config") : config;
    // The program's standard output comes through a pipe: its "menu:" line
    // follows the saved picture of the shown main window.
    int out[2];
    if (pipe(out) != 0)
        return {};
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        setenv("TMPDIR", folder.Path("").c_str(), 1);
        setenv("XDG_CONFIG_HOME", configFolder.c_str(), 1);
        if (!std::getenv("QT_QPA_PLATFORM"))
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        std::vector<const char*> args{program.c_str(), "--screenshot", shot.c_str(), "--screenshot-delay", "0"};
        for (const std::string& a : extra)
            args.push_back(a.c_str());
        args.push_back(nullptr);
        execv(program.c_str(), const_cast<char* const*>(args.data()));
        _exit(127);
    }
    close(out[1]);
    ProcessRun run;
    if (pid < 0) {
        close(out[0]);
        return run;
    }
    std::string printed;
    char buffer[256];
    for (ssize_t n; printed.find("menu:") == std::string::npos && (n = read(out[0], buffer, sizeof buffer)) > 0;)
        printed.append(buffer, size_t(n));
    if (printed.find("menu:") != std::string::npos)
        run.shownSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    close(out[0]);
    // A program that does not end within two minutes (a box waiting for an
    // answer) is stopped and counts as failed.
    int status = 0;
    struct rusage usage {};
    pid_t ended = 0;
    while ((ended = wait4(pid, &status, WNOHANG, &usage)) == 0) {
        if (std::chrono::steady_clock::now() - start > std::chrono::minutes(2)) {
            kill(pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
            return run;
        }
        usleep(200);
    }
    if (ended != pid)
        return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    run.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
                     + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && std::filesystem::exists(shot);
    return run;
}

void StartProcess(benchmark::State& state, const std::string& program, const std::string& pictureType = "png")
{
    double peak = 0;
    double shown = 0;
    double cpu = 0;
    for (auto _ : state) {
        const ProcessRun run = RunOnce(program, pictureType);
        if (!run.ok || run.shownSeconds <= 0) {
            state.SkipWithError((program + " did not start, paint and end cleanly").c_str());
            break;
        }
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peakMb);
        shown += run.shownSeconds;
        cpu += run.cpuSeconds;
    }
    state.counters["peak_MB"] = peak;
    // Milliseconds to the shown and painted main window, on average.
    state.counters["shown_ms"] = state.iterations() ? 1000.0 * shown / double(state.iterations()) : 0.0;
    // The process's own processor time, on average: what a busy machine
    // disturbs least.
    state.counters["cpu_ms"] = state.iterations() ? 1000.0 * cpu / double(state.iterations()) : 0.0;
}

void EmptyQtMdiProgram(benchmark::State& state)
{
    StartProcess(state, std::string(PROGRAM_DIR) + "/startup_empty_qt_mdi");
}
BENCHMARK(EmptyQtMdiProgram)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void EmptyMdiProgram(benchmark::State& state) { StartProcess(state, std::string(PROGRAM_DIR) + "/startup_empty_mdi"); }
BENCHMARK(EmptyMdiProgram)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void PalisorProgram(benchmark::State& state) { StartProcess(state, std::string(PROGRAM_DIR) + "/palisor"); }
BENCHMARK(PalisorProgram)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void EmptyQtMdiProgramBmp(benchmark::State& state)
{
    StartProcess(state, std::string(PROGRAM_DIR) + "/startup_empty_qt_mdi", "bmp");
}
BENCHMARK(EmptyQtMdiProgramBmp)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void EmptyMdiProgramBmp(benchmark::State& state)
{
    StartProcess(state, std::string(PROGRAM_DIR) + "/startup_empty_mdi", "bmp");
}
BENCHMARK(EmptyMdiProgramBmp)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void PalisorProgramBmp(benchmark::State& state) { StartProcess(state, std::string(PROGRAM_DIR) + "/palisor", "bmp"); }
BENCHMARK(PalisorProgramBmp)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// palisor against the plain toolkit's program, the two started in turn
// (plain, palisor, plain, palisor, ...): the machine's drift between runs
// falls on both alike, which it does not when each runs its repetitions in
// a block of its own. The counters are palisor's medians over the plain
// program's: to the shown window, to the end, peak memory.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0.0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void PalisorOverPlainProgram(benchmark::State& state, const std::string& pictureType)
{
    const std::string plain = std::string(PROGRAM_DIR) + "/startup_empty_qt_mdi";
    const std::string palisor = std::string(PROGRAM_DIR) + "/palisor";
    std::vector<double> shown[2], ended[2], peak[2];
    for (auto _ : state) {
        double palisorSeconds = 0;
        for (int which = 0; which < 2; ++which) {
            const ProcessRun run = RunOnce(which ? palisor : plain, pictureType);
            if (!run.ok || run.shownSeconds <= 0) {
                state.SkipWithError("a program did not start, paint and end cleanly");
                return;
            }
            shown[which].push_back(run.shownSeconds);
            ended[which].push_back(run.seconds);
            peak[which].push_back(run.peakMb);
            palisorSeconds = run.seconds;
        }
        state.SetIterationTime(palisorSeconds);
    }
    state.counters["shown_ratio"] = Median(shown[1]) / Median(shown[0]);
    state.counters["end_ratio"] = Median(ended[1]) / Median(ended[0]);
    state.counters["peak_ratio"] = Median(peak[1]) / Median(peak[0]);
    state.counters["plain_shown_ms"] = 1000.0 * Median(shown[0]);
    state.counters["palisor_shown_ms"] = 1000.0 * Median(shown[1]);
}
BENCHMARK_CAPTURE(PalisorOverPlainProgram, Bmp, std::string("bmp"))
    ->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PalisorOverPlainProgram, Png, std::string("png"))
    ->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

// praxol against the plain toolkit's program given praxol's menu bar
// ("--menus"), the two started in turn as above. praxol keeps one settings
// folder over its runs, as a user's does: the first start (not counted)
// writes what a first start writes (the fluid catalogue's cache), the
// counted ones start as every later start does. The first start's own
// figure is stated beside (first_start_ms).
const std::vector<std::string> kPraxolMenus{"--menus", "File|Edit|Options|Substance|Calculate|Plot|Window|Help|Cautions"};

void PraxolOverPlainProgram(benchmark::State& state, const std::string& pictureType)
{
    const std::string plain = std::string(PROGRAM_DIR) + "/startup_empty_qt_mdi";
    const std::string praxol = std::string(PROGRAM_DIR) + "/praxol";
    OsTempFolder settings;
    const std::string config = settings.Path("config");
    std::filesystem::create_directories(config);
    const ProcessRun first = RunOnce(praxol, pictureType, {}, config);
    if (!first.ok) {
        state.SkipWithError("praxol did not start, paint and end cleanly");
        return;
    }
    std::vector<double> shown[2], ended[2], peak[2], cpu[2];
    for (auto _ : state) {
        double praxolSeconds = 0;
        for (int which = 0; which < 2; ++which) {
            const ProcessRun run = which ? RunOnce(praxol, pictureType, {}, config)
                                         : RunOnce(plain, pictureType, kPraxolMenus);
            if (!run.ok || run.shownSeconds <= 0) {
                state.SkipWithError("a program did not start, paint and end cleanly");
                return;
            }
            shown[which].push_back(run.shownSeconds);
            ended[which].push_back(run.seconds);
            peak[which].push_back(run.peakMb);
            cpu[which].push_back(run.cpuSeconds);
            praxolSeconds = run.seconds;
        }
        state.SetIterationTime(praxolSeconds);
    }
    state.counters["shown_ratio"] = Median(shown[1]) / Median(shown[0]);
    state.counters["end_ratio"] = Median(ended[1]) / Median(ended[0]);
    state.counters["cpu_ratio"] = Median(cpu[1]) / Median(cpu[0]);
    state.counters["peak_ratio"] = Median(peak[1]) / Median(peak[0]);
    state.counters["plain_shown_ms"] = 1000.0 * Median(shown[0]);
    state.counters["praxol_shown_ms"] = 1000.0 * Median(shown[1]);
    state.counters["first_start_ms"] = 1000.0 * first.shownSeconds;
}
BENCHMARK_CAPTURE(PraxolOverPlainProgram, Bmp, std::string("bmp"))
    ->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
