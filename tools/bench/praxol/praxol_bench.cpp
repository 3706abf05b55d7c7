// Calls per second of the praxol library on the reference equations (mode 0)
// beside the Peng-Robinson mode (mode 2) on the same states: TP flashes and
// saturation-at-T calls for nitrogen and a three-component mixture, and
// two-phase TP flashes of air as a mixture of nitrogen, oxygen and argon; PH
// flashes of nitrogen inside its two-phase region beside those in one phase;
// TP flashes and densities from T and p of a 10-component natural gas in the
// normal multi-fluid mode, the GERG-2004 mode and the AGA8 mode;
// saturation from pressure beside saturation from temperature, and two-phase
// PH and PS flashes, of nitrogen, water and propane at the same states; the
// calls of a natural gas's p-T diagram; transport of nitrogen (its generic
// correlations) beside the fluids with special correlations, water (the IAPWS
// formulations with their critical enhancements), carbon dioxide, methanol
// and methane, over the same reduced states (transport_counts.sh gives the
// same calls' instruction counts under callgrind).
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "praxol.h"

namespace {

void setupFluids(const std::vector<std::string>& files, int mode) {
  px_int m = mode;
  PxUseCubicModel(&m);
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

constexpr int kCalls = 20000;

// calls TP flashes over a grid of states between (T0, p0) and (T1, p1)
void flashLoop(benchmark::State& state, const double* z0, size_t n, double T0, double T1, double p0, double p1,
               int calls) {
  double z[20] = {0};
  for (size_t i = 0; i < n; ++i) z[i] = z0[i];
  for (auto _ : state) {
    for (int i = 0; i < calls; ++i) {
      double T = T0 + (T1 - T0) * (i % 97) / 96.0, p = p0 + (p1 - p0) * (i % 89) / 88.0;
      double D, Dl, Dv, x[20], y[20], q, e, h, s, cv, cp, w;
      px_int ierr;
      char herr[255];
      PxFlashTP(&T, &p, z, &D, &Dl, &Dv, x, y, &q, &e, &h, &s, &cv, &cp, &w, &ierr, herr, 255);
      benchmark::DoNotOptimize(D);
    }
  }
  state.counters["calls/s"] = benchmark::Counter(calls, benchmark::Counter::kIsIterationInvariantRate);
}

// TP flashes over a grid of states (gas, liquid and, for the mixture, two-phase).
void flashes(benchmark::State& state, std::vector<std::string> files, std::vector<double> z0, double T0,
             double T1, double p0, double p1) {
  setupFluids(files, static_cast<int>(state.range(0)));
  flashLoop(state, z0.data(), z0.size(), T0, T1, p0, p1, kCalls);
}

void saturations(benchmark::State& state, std::vector<std::string> files, std::vector<double> z0, double T0,
                 double T1) {
  setupFluids(files, static_cast<int>(state.range(0)));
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

// PH flashes of a pure fluid: the enthalpies of TP states, inside the two-phase
// region (a quality at the saturation pressure) or in one phase.
void phFlashes(benchmark::State& state, std::vector<std::string> files, double T0, double T1, double p0,
               double p1, bool twoPhase) {
  setupFluids(files, static_cast<int>(state.range(0)));
  double z[20] = {1.0};
  std::vector<std::pair<double, double>> inputs;  // (p, h)
  for (int i = 0; i < 97; ++i) {
    double T = T0 + (T1 - T0) * i / 96.0, p = p0 + (p1 - p0) * (i % 89) / 88.0, h = 0;
    double D, Dl, Dv, x[20], y[20], q, e, s, cv, cp, w;
    px_int ierr;
    char herr[255];
    if (twoPhase) {
      double qq = 0.05 + 0.9 * (i % 13) / 12.0;
      px_int kq = 1;
      PxFlashTQ(&T, &qq, z, &kq, &p, &D, &Dl, &Dv, x, y, &e, &h, &s, &cv, &cp, &w, &ierr, herr, 255);
    } else {
      PxFlashTP(&T, &p, z, &D, &Dl, &Dv, x, y, &q, &e, &h, &s, &cv, &cp, &w, &ierr, herr, 255);
    }
    if (ierr == 0) inputs.emplace_back(p, h);
  }
  if (inputs.empty()) {
    state.SkipWithError("no input states");
    return;
  }
  for (auto _ : state) {
    for (int i = 0; i < kCalls; ++i) {
      auto [p, h] = inputs[static_cast<size_t>(i) % inputs.size()];
      double T, D, Dl, Dv, x[20], y[20], q, e, s, cv, cp, w;
      px_int ierr;
      char herr[255];
      PxFlashPH(&p, &h, z, &T, &D, &Dl, &Dv, x, y, &q, &e, &s, &cv, &cp, &w, &ierr, herr, 255);
      benchmark::DoNotOptimize(T);
    }
  }
  state.counters["calls/s"] = benchmark::Counter(kCalls, benchmark::Counter::kIsIterationInvariantRate);
}

// A pure fluid's saturated states over [T0, T1] and qualities 0.05 .. 0.95:
// (T, p, h, s) of each, from saturations at T and TQ flashes.
struct TwoPhaseState {
  double T, p, h, s;
};
std::vector<TwoPhaseState> twoPhaseStates(double T0, double T1) {
  std::vector<TwoPhaseState> out;
  double z[20] = {1.0};
  for (int i = 0; i < 97; ++i) {
    double T = T0 + (T1 - T0) * i / 96.0, qq = 0.05 + 0.9 * (i % 13) / 12.0, p, D, Dl, Dv, x[20], y[20], e, h, s,
           cv, cp, w;
    px_int kq = 1, ierr;
    char herr[255];
    PxFlashTQ(&T, &qq, z, &kq, &p, &D, &Dl, &Dv, x, y, &e, &h, &s, &cv, &cp, &w, &ierr, herr, 255);
    if (ierr == 0) out.push_back({T, p, h, s});
  }
  return out;
}

// Saturation from pressure beside saturation from temperature at the same
// states (argument 1: at p, 0: at T), reference equations.
void saturationPT(benchmark::State& state, const char* fluid, double T0, double T1) {
  setupFluids({fluid}, 0);
  const auto states = twoPhaseStates(T0, T1);
  if (states.empty()) {
    state.SkipWithError("no input states");
    return;
  }
  double z[20] = {1.0};
  const bool byP = state.range(0) == 1;
  for (auto _ : state) {
    for (int i = 0; i < kCalls; ++i) {
      const TwoPhaseState& st = states[static_cast<size_t>(i) % states.size()];
      double T = st.T, p = st.p, Dl, Dv, x[20], y[20];
      px_int kph = 1, ierr;
      char herr[255];
      if (byP) {
        PxSaturationP(&p, z, &kph, &T, &Dl, &Dv, x, y, &ierr, herr, 255);
      } else {
        PxSaturationT(&T, z, &kph, &p, &Dl, &Dv, x, y, &ierr, herr, 255);
      }
      benchmark::DoNotOptimize(Dl);
    }
  }
  state.counters["calls/s"] = benchmark::Counter(kCalls, benchmark::Counter::kIsIterationInvariantRate);
}

// Two-phase PH (argument 0) and PS (argument 1) flashes at the same states,
// each call at another pressure than the one before.
void twoPhasePX(benchmark::State& state, const char* fluid, double T0, double T1) {
  setupFluids({fluid}, 0);
  const auto states = twoPhaseStates(T0, T1);
  if (states.empty()) {
    state.SkipWithError("no input states");
    return;
  }
  double z[20] = {1.0};
  const bool byS = state.range(0) == 1;
  for (auto _ : state) {
    for (int i = 0; i < kCalls; ++i) {
      const TwoPhaseState& st = states[static_cast<size_t>(i) % states.size()];
      double p = st.p, h = st.h, s = st.s, T, D, Dl, Dv, x[20], y[20], q, e, cv, cp, w;
      px_int ierr;
      char herr[255];
      if (byS) {
        PxFlashPS(&p, &s, z, &T, &D, &Dl, &Dv, x, y, &q, &e, &h, &cv, &cp, &w, &ierr, herr, 255);
      } else {
        PxFlashPH(&p, &h, z, &T, &D, &Dl, &Dv, x, y, &q, &e, &s, &cv, &cp, &w, &ierr, herr, 255);
      }
      benchmark::DoNotOptimize(T);
    }
  }
  state.counters["calls/s"] = benchmark::Counter(kCalls, benchmark::Counter::kIsIterationInvariantRate);
}

// Viscosity and conductivity over a grid of reduced states: T from 0.6 to 1.6
// of the critical temperature, density from 0.01 to 2.5 of the critical one.
// The first call, which also tabulates the fluid's reference isotherm of the
// critical enhancement once, is made before the calls measured.
void transportCalls(benchmark::State& state, const char* file, double Tc, double Dc) {
  setupFluids({file}, 0);
  double z[20] = {1.0};
  {
    double T = Tc, D = Dc, eta, tcx;
    px_int ierr;
    char herr[255];
    PxTransport(&T, &D, z, &eta, &tcx, &ierr, herr, 255);
  }
  for (auto _ : state) {
    for (int i = 0; i < kCalls; ++i) {
      double T = Tc * (0.6 + (i % 97) / 96.0), D = Dc * (0.01 + 2.49 * (i % 89) / 88.0), eta, tcx;
      px_int ierr;
      char herr[255];
      PxTransport(&T, &D, z, &eta, &tcx, &ierr, herr, 255);
      benchmark::DoNotOptimize(eta);
    }
  }
  state.counters["calls/s"] = benchmark::Counter(kCalls, benchmark::Counter::kIsIterationInvariantRate);
}
void BM_Transport(benchmark::State& s) {
  switch (s.range(0)) {
    case 0: transportCalls(s, "NITROGEN.FLD", 126.192, 11.1839); break;
    case 1: transportCalls(s, "WATER.FLD", 647.096, 17.8737); break;
    case 2: transportCalls(s, "CO2.FLD", 304.1282, 10.62491); break;
    case 3: transportCalls(s, "METHANOL.FLD", 512.5, 8.520025); break;
    default: transportCalls(s, "METHANE.FLD", 190.564, 10.13913); break;
  }
}

void BM_SaturationPvsT_Nitrogen(benchmark::State& s) { saturationPT(s, "NITROGEN.FLD", 70.0, 115.0); }
void BM_SaturationPvsT_Water(benchmark::State& s) { saturationPT(s, "WATER.FLD", 280.0, 600.0); }
void BM_SaturationPvsT_Propane(benchmark::State& s) { saturationPT(s, "PROPANE.FLD", 100.0, 350.0); }
void BM_TwoPhasePHPS_Nitrogen(benchmark::State& s) { twoPhasePX(s, "NITROGEN.FLD", 70.0, 115.0); }
void BM_TwoPhasePHPS_Water(benchmark::State& s) { twoPhasePX(s, "WATER.FLD", 280.0, 600.0); }
void BM_TwoPhasePHPS_Propane(benchmark::State& s) { twoPhasePX(s, "PROPANE.FLD", 100.0, 350.0); }

const std::vector<std::string> kN2 = {"NITROGEN.FLD"};
const std::vector<std::string> kMix = {"METHANE.FLD", "ETHANE.FLD", "PROPANE.FLD"};

void BM_FlashTP_Nitrogen(benchmark::State& s) { flashes(s, kN2, {1.0}, 70.0, 300.0, 50.0, 5000.0); }
void BM_FlashTP_Mixture(benchmark::State& s) {
  flashes(s, kMix, {0.7, 0.2, 0.1}, 150.0, 350.0, 100.0, 5000.0);
}
void BM_SaturationT_Nitrogen(benchmark::State& s) { saturations(s, kN2, {1.0}, 65.0, 125.0); }
void BM_SaturationT_Mixture(benchmark::State& s) { saturations(s, kMix, {0.7, 0.2, 0.1}, 120.0, 220.0); }
// air at one atmosphere between its bubble (78.9 K) and dew (81.7 K) points
void BM_FlashTP_AirTwoPhase(benchmark::State& s) {
  flashes(s, {"NITROGEN.FLD", "OXYGEN.FLD", "ARGON.FLD"}, {0.7812, 0.2096, 0.0092}, 79.3, 81.3, 99.0, 103.0);
}

// nitrogen: two-phase states between 70 and 120 K, and gas and liquid states
void BM_FlashPH_NitrogenTwoPhase(benchmark::State& s) { phFlashes(s, kN2, 70.0, 120.0, 0, 0, true); }
void BM_FlashPH_NitrogenOnePhase(benchmark::State& s) { phFlashes(s, kN2, 70.0, 300.0, 50.0, 5000.0, false); }

// The shipped GulfCoast gas, set up in the normal mode (0), the GERG-2004 mode
// (1) or the AGA8 mode (2); single-phase states from 250 to 400 K and 1 to 10 MPa.
const std::vector<std::string> kGas = {"METHANE.FLD", "NITROGEN.FLD", "CO2.FLD",  "ETHANE.FLD", "PROPANE.FLD",
                                       "ISOBUTAN.FLD", "BUTANE.FLD", "IPENTANE.FLD", "PENTANE.FLD", "HEXANE.FLD"};
const double kGasZ[20] = {0.965222, 0.002595, 0.005956, 0.018186, 0.004596,
                          0.000977, 0.001007, 0.000473, 0.000324, 0.000664};
constexpr int kGasCalls = 2000;

void setupGas(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  px_int n = static_cast<px_int>(kGas.size()), one = 1, ierr = 0;
  char herr[255];
  if (mode == 1) PxUseGergModel(&n, &one, &ierr, herr, 255);
  setupFluids(kGas, 0);
  if (mode == 2) PxUseAga8Model(&ierr, herr, 255);
  if (ierr > 0) state.SkipWithError("the mode is not available");
}

void BM_NaturalGas_FlashTP(benchmark::State& state) {
  setupGas(state);
  flashLoop(state, kGasZ, 20, 250.0, 400.0, 1000.0, 10000.0, kGasCalls);
}

void BM_NaturalGas_DensityTP(benchmark::State& state) {
  setupGas(state);
  double z[20];
  std::memcpy(z, kGasZ, sizeof z);
  for (auto _ : state) {
    for (int i = 0; i < kCalls; ++i) {
      double T = 250.0 + 150.0 * (i % 97) / 96.0, p = 1000.0 + 9000.0 * (i % 89) / 88.0, D = 0;
      px_int kph = 2, kguess = 0, ierr;
      char herr[255];
      PxDensity(&T, &p, z, &kph, &kguess, &D, &ierr, herr, 255);
      benchmark::DoNotOptimize(D);
    }
  }
  state.counters["calls/s"] = benchmark::Counter(kCalls, benchmark::Counter::kIsIterationInvariantRate);
}

// The calls a p-T diagram of the natural gas methane 0.85, ethane 0.07,
// propane 0.03, nitrogen 0.03, carbon dioxide 0.02 makes, over the states
// its lines pass: single-phase states at T and D (the isochores' pressures,
// each point's extended state), TD flashes, the isentropes' and isenthalps'
// two-input flashes (T and s; D and h), their saturation root searches, and
// the isochores' saturation states by density.
const std::vector<std::string> kDiagramGas = {"METHANE.FLD", "ETHANE.FLD", "PROPANE.FLD", "NITROGEN.FLD", "CO2.FLD"};
const double kDiagramGasZ[20] = {0.85, 0.07, 0.03, 0.03, 0.02};

// argument: the call (0 PxPressure, 1 PxStateExtended, 2 PxFlashTD, 3 PxPairFlash1 "TS", 4 PxPairFlash1 "DH",
// 5 PxSaturationS, 6 PxSaturationH, 7 PxSaturationD)
void BM_DiagramGas_Calls(benchmark::State& state) {
  setupFluids(kDiagramGas, 0);
  const int call = static_cast<int>(state.range(0));
  const int calls = call <= 1 ? kCalls : call <= 4 ? 40 : 10;
  double z[20];
  std::memcpy(z, kDiagramGasZ, sizeof z);
  char herr[255], code[2];
  for (auto _ : state) {
    for (int i = 0; i < calls; ++i) {
      // 150 to 400 K, 0.5 to 20 mol/dm3; entropies and enthalpies of those states
      double T = 150.0 + 250.0 * (i % 23) / 22.0, D = 0.5 + 19.5 * (i % 19) / 18.0;
      double p = 0, e, h, s, cv, cp, w, hjt, Dl, Dv, x[20], y[20], q, more[14], T2 = 0, D2 = 0, Dmin = 0, Dmax = 0;
      px_int ierr = 0, kph = 0, n = 0, k1, k2, k3;
      double T1, p1, D1, Tb, pb, Db, Tc3, pc3, Dc3;
      switch (call) {
        case 0: PxPressure(&T, &D, z, &p); break;
        case 1:
          PxStateExtended(&T, &D, z, &p, &e, &h, &s, &cv, &cp, &w, &more[0], &hjt, &more[1], &more[2], &more[3],
                          &more[4], &more[5], &more[6], &more[7], &more[8], &more[9], &more[10], &more[11],
                          &more[12], &more[13]);
          break;
        case 2:
          PxFlashTD(&T, &D, z, &p, &Dl, &Dv, x, y, &q, &e, &h, &s, &cv, &cp, &w, &ierr, herr, 255);
          break;
        case 3:
        case 4: {
          PxState(&T, &D, z, &p, &e, &h, &s, &cv, &cp, &w, &hjt);
          std::memcpy(code, call == 3 ? "TS" : "DH", 2);
          double a = call == 3 ? T : D, b = call == 3 ? s : h;
          PxPairFlash1(&a, &b, z, &kph, code, &Dmin, &Dmax, &T2, &p, &D2, &ierr, herr, 2, 255);
          break;
        }
        case 5:
        case 6: {
          PxState(&T, &D, z, &p, &e, &h, &s, &cv, &cp, &w, &hjt);
          if (call == 5)
            PxSaturationS(&s, z, &kph, &n, &k1, &T1, &p1, &D1, &k2, &Tb, &pb, &Db, &k3, &Tc3, &pc3, &Dc3, &ierr, herr,
                          255);
          else
            PxSaturationH(&h, z, &kph, &n, &k1, &T1, &p1, &D1, &k2, &Tb, &pb, &Db, &ierr, herr, 255);
          break;
        }
        default:
          kph = 1;
          PxSaturationD(&D, z, &kph, &k1, &T1, &p1, &Dl, &Dv, x, y, &ierr, herr, 255);
      }
      benchmark::DoNotOptimize(p);
    }
  }
  state.counters["calls/s"] = benchmark::Counter(calls, benchmark::Counter::kIsIterationInvariantRate);
}

// A natural gas's (Amarillo) saturation by pressure as a same-composition
// table by pressure asks for it, after the envelope is traced: argument 0 the
// bubble points at 5.0 to 6.0 MPa, 1 the dew points at 5.0 to 6.7 MPa, 2 the
// pressures with no bubble point (6.1 to 6.7 MPa, refused), 3 the pressures
// above the cricondenbar (6.8 to 7.5 MPa, refused both ways).
void BM_NaturalGas_SaturationP(benchmark::State& state) {
  setupFluids({"METHANE.FLD", "NITROGEN.FLD", "CO2.FLD", "ETHANE.FLD", "PROPANE.FLD", "ISOBUTAN.FLD", "BUTANE.FLD",
               "IPENTANE.FLD", "PENTANE.FLD", "HEXANE.FLD"},
              0);
  double z[20] = {0.906724, 0.031284, 0.004676, 0.045279, 0.00828, 0.001037, 0.001563, 0.000321, 0.000443, 0.000393};
  char herr[255];
  double T, Dl, Dv, x[20], y[20];
  px_int ierr = 0, kph = 2;
  double p = 5000;
  PxSaturationP(&p, z, &kph, &T, &Dl, &Dv, x, y, &ierr, herr, 255);  // the envelope traced
  const int which = static_cast<int>(state.range(0));
  const double from[] = {5000, 5000, 6100, 6800}, to[] = {6000, 6700, 6700, 7500};
  constexpr int kPoints = 8;
  for (auto _ : state) {
    for (int i = 0; i < kPoints; ++i) {
      p = from[which] + (to[which] - from[which]) * i / (kPoints - 1);
      kph = which == 1 ? 2 : 1;
      PxSaturationP(&p, z, &kph, &T, &Dl, &Dv, x, y, &ierr, herr, 255);
      benchmark::DoNotOptimize(T);
    }
  }
  state.counters["calls/s"] = benchmark::Counter(kPoints, benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

BENCHMARK(BM_NaturalGas_SaturationP)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DiagramGas_Calls)->DenseRange(0, 7)->Unit(benchmark::kMillisecond)->Iterations(1);

// argument: 0 normal, 1 GERG-2004, 2 AGA8
BENCHMARK(BM_NaturalGas_FlashTP)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_NaturalGas_DensityTP)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);
// argument: 0 the reference equations, 2 the Peng-Robinson mode
BENCHMARK(BM_Transport)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FlashTP_Nitrogen)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FlashTP_Mixture)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SaturationT_Nitrogen)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SaturationT_Mixture)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FlashTP_AirTwoPhase)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FlashPH_NitrogenTwoPhase)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FlashPH_NitrogenOnePhase)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);
// argument 1: saturation from pressure, 0: from temperature
BENCHMARK(BM_SaturationPvsT_Nitrogen)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SaturationPvsT_Water)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SaturationPvsT_Propane)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);
// argument 0: PH, 1: PS
BENCHMARK(BM_TwoPhasePHPS_Nitrogen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TwoPhasePHPS_Water)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TwoPhasePHPS_Propane)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
