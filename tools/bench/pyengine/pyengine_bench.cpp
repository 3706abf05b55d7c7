// The script engine: a trivial report script from submission to completion
// (module rebuilt, script run, nothing to read back), and a script making
// one graph of 8000 points that the run reads back.

#include <benchmark/benchmark.h>

#include <memory>

#include "userreports/CUDRScript.h"

namespace {

struct BenchScript : CUDRScript {
    using CUDRScript::CUDRScript;
    CStr GetDataType() override { return CStr(u"Chemisorption"); }
    bool FillParameters(PyObject*) override { return true; }
};

void RunScripts(benchmark::State& state, const char* script, size_t outputs)
{
    CPyManager& worker = GetPyManager();
    if (!worker.WaitUntilSettled()) {
        state.SkipWithError("no interpreter");
        return;
    }
    for (auto _ : state) {
        auto job = std::make_shared<BenchScript>(std::make_shared<CUDRSubReport>(), CStr(), CStr(script));
        worker.Submit(job);
        job->WaitForCompletion();
        if (!job->GetErrorText().IsEmpty() || job->GetOutputs()->size() != outputs) {
            state.SkipWithError("the script failed");
            return;
        }
    }
}

void BM_TrivialRunFromSubmitToCompletion(benchmark::State& state) { RunScripts(state, "x = 1\n", 0); }

void BM_GraphOf8000Points(benchmark::State& state)
{
    RunScripts(state, "graph('G', 'x', 'y').add('c', np.arange(8000.0), np.arange(8000.0) ** 2)\n", 1);
}

} // namespace

BENCHMARK(BM_TrivialRunFromSubmitToCompletion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GraphOf8000Points)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
