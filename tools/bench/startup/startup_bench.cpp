// Start-up to the shown main window: palisor's whole start (instance lock,
// log, defaults, program settings, main frame with menu and pictures, file
// subsystem, default sample, material database, placement) and its
// shut-down, beside the same for an empty MDI main window of the platform
// layer (made, shown, painted, destroyed). Both run in the same process
// with the program's own folder files.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/C7310ChemiApp.h"
#include "app/CMainFrameBase.h"
#include "platform/app/Application.h"
#include "platform/os/Process.h"
#include "platform/os/TestFolder.h"
#include "platform/window/Frame.h"

namespace {

void EmptyMdiWindow(benchmark::State& state)
{
    for (auto _ : state) {
        plat::MainFrame frame;
        frame.Create(u"Empty", state.range(0));
        frame.Show();
        plat::Application::ProcessPending();
        benchmark::DoNotOptimize(frame.IsVisible());
    }
}
BENCHMARK(EmptyMdiWindow)->Arg(0)->Arg(128)->Unit(benchmark::kMillisecond);

void PalisorStartup(benchmark::State& state)
{
    OsTempFolder folder;
    const std::string program = folder.Path("palisorbench");
    for (const char* file : {"Bkgnd.png", "ZelCenterIcon.emf"})
        std::filesystem::copy_file(std::string(PROGRAM_DIR) + "/" + file, folder.Path(file));
    std::filesystem::copy_file(std::string(PROGRAM_DIR) + "/palisor.INI", program + ".INI");
    plat::SetProgramPathForTesting(program);
    std::string oldConfig;
    const bool hadConfig = plat::GetEnv("XDG_CONFIG_HOME", &oldConfig);
    plat::SetEnv("XDG_CONFIG_HOME", folder.Path("config"));
    for (auto _ : state) {
        C7310ChemiApp app;
        if (!app.InitInstance()) {
            state.SkipWithError("start-up failed");
            app.ExitInstance();
            break;
        }
        plat::Application::ProcessPending();
        benchmark::DoNotOptimize(app.GetMainFrame()->IsVisible());
        app.ExitInstance();
    }
    if (hadConfig)
        plat::SetEnv("XDG_CONFIG_HOME", oldConfig);
    else
        plat::UnsetEnv("XDG_CONFIG_HOME");
    plat::SetProgramPathForTesting("");
}
BENCHMARK(PalisorStartup)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    plat::Application app(argc, argv);
    app.SetName("palisor");
    {
        // The toolkit's one-time work (fonts, style) is no part of either start.
        plat::MainFrame warmUp;
        warmUp.Create(u"Warm-up", 128);
        warmUp.Show();
        plat::Application::ProcessPending();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
