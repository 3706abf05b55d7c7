// The main of a benchmark program that draws or opens windows: the offscreen
// platform unless a display is asked for, and the application object the
// windows need, around the registered benchmarks.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/app/Application.h"

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    plat::Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
