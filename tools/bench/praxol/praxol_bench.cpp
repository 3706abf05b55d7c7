// Calls per second of the praxol library: 100 000 TP flashes and 100 000
// saturation-at-T calls, for nitrogen and for a three-component mixture.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "praxol.h"

namespace {

void setupFluids(const std::vector<std::string>& files) {
  std::string list;
  for (const auto& f : files) list += std::string(PROGRAM_DIR) + "/fluids/" + f + "|";
  std::vector<char> hf(10000, ' ');
  std::memcpy(hf.data(), list.data(), list.size());
  std::vector<char> hm(255, ' ');
  const std::string mix = std::string(PROGRAM_DIR) + "/fluids/MIXPARAM.DAT";
  std::memcpy(hm.data(), mix.data(), mix.size());
  char hrf[3] = {'D', 'E', 'F'}, herr[255];
  px_int n = static_cast<px_int>(files.size()), ierr = 0;
  PxSetup(&n, hf.data(), hm.data(), hrf, &ierr, herr, 10000, 255, 3, 255);
}

constexpr int kCalls = 100000;

// TP flashes over a grid of states (gas, liquid and, for the mixture, two-phase).
void flashes(benchmark::State& state, std::vector<std::string> files, std::vector<double> z0, double T0,
             double T1, double p0, double p1) {
  setupFluids(files);
  double z[20] = {0};
  for (size_t i = 0; i < z0.size(); ++i) z[i] = z0[i];
  for (auto _ : state) {
    for (int i = 0; i < kCalls; ++i) {
      double T = T0 + (T1 - T0) * (i % 97) / 96.0, p = p0 + (p1 - p0) * (i % 89) / 88.0;
      double D, Dl, Dv, x[20], y[20], q, e, h, s, cv, cp, w;
      px_int ierr;
      char herr[255];
      PxFlashTP(&T, &p, z, &D, &Dl, &Dv, x, y, &q, &e, &h, &s, &cv, &cp, &w, &ierr, herr, 255);
      benchmark::DoNotOptimize(D);
    }
  }
  state.counters["calls/s"] = benchmark::Counter(kCalls, benchmark::Counter::kIsIterationInvariantRate);
}

void saturations(benchmark::State& state, std::vector<std::string> files, std::vector<double> z0, double T0,
                 double T1) {
  setupFluids(files);
  double z[20] = {0};
  for (size_t i = 0; i < z0.size(); ++i) z[i] = z0[i];
  for (auto _ : state) {
    for (int i = 0; i < kCalls; ++i) {
      double T = T0 + (T1 - T0) * (i % 101) / 100.0, p, Dl, Dv, x[20], y[20];
      px_int kph = 1 + i % 2, ierr;
      char herr[255];
      PxSaturationT(&T, z, &kph, &p, &Dl, &Dv, x, y, &ierr, herr, 255);
      benchmark::DoNotOptimize(p);
    }
  }
  state.counters["calls/s"] = benchmark::Counter(kCalls, benchmark::Counter::kIsIterationInvariantRate);
}

const std::vector<std::string> kN2 = {"NITROGEN.FLD"};
const std::vector<std::string> kMix = {"METHANE.FLD", "ETHANE.FLD", "PROPANE.FLD"};

void BM_FlashTP_Nitrogen(benchmark::State& s) { flashes(s, kN2, {1.0}, 70.0, 300.0, 50.0, 5000.0); }
void BM_FlashTP_Mixture(benchmark::State& s) {
  flashes(s, kMix, {0.7, 0.2, 0.1}, 150.0, 350.0, 100.0, 5000.0);
}
void BM_SaturationT_Nitrogen(benchmark::State& s) { saturations(s, kN2, {1.0}, 65.0, 125.0); }
void BM_SaturationT_Mixture(benchmark::State& s) { saturations(s, kMix, {0.7, 0.2, 0.1}, 120.0, 220.0); }

}  // namespace

BENCHMARK(BM_FlashTP_Nitrogen)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FlashTP_Mixture)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SaturationT_Nitrogen)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SaturationT_Mixture)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
