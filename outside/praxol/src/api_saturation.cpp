// Entry points of densities from (T, p) and of phase boundaries: saturation,
// melting and sublimation lines.
#include "api_common.hpp"

using namespace praxol;
using namespace praxol::api;

namespace {

// The melting and sublimation lines of a pure fluid (or of a mixture at the
// composition of one component).
enum class Line { Melting, Sublimation };
constexpr Line kMelting = Line::Melting, kSublimation = Line::Sublimation;

// An entry point on a line: out is the value the line gives, else zero with
// the error: none for this fluid (1), or outside the line's range.
template <class Value>
void onLine(const double* z, double* out, px_int* ierr, char* herr, px_len lerr, Line line, int outsideCode,
            const char* outsideText, Value&& value) {
  set(out, 0.0);
  Comp c;
  if (!compErr(z, c, ierr, herr, lerr)) return;
  const int i = pureIndex(S(), c);
  const bool melting = line == Line::Melting;
  if (i < 0 || !(melting ? S().fluids[i]->hasMelting() : S().fluids[i]->hasSublimation())) {
    report(ierr, herr, lerr, 1,
           melting ? "This fluid does not have a melting line equation." : "This fluid does not have a sublimation line.");
    return;
  }
  const double v = value(S(), i);
  if (!(v > 0)) {
    report(ierr, herr, lerr, outsideCode, outsideText);
    return;
  }
  set(out, v);
  report(ierr, herr, lerr, 0, "");
}

}  // namespace

extern "C" {

PRAXOL_API void PxDensity(double* T, double* p, double* z, px_int* kph, px_int* kguess, double* D, px_int* ierr,
                          char* herr, px_len lerr) {
  GUARD_BEGIN
  int kg = 0, kp = 0;
  const bool flagsOk = flag(kguess, 0, {0, 1}, kg) && flag(kph, 0, {1, 2, -1, -2}, kp);
  const double guess = kg == 1 && D && std::isfinite(*D) ? *D : 0.0;
  set(D, 0.0);
  if (!flagsOk) {
    report(ierr, herr, lerr, 1, kBadFlag);
    return;
  }
  Comp c;
  if (!compErr(z, c, ierr, herr, lerr)) return;
  const double t = in(T), pp = in(p);
  if (!(t > 0) || !std::isfinite(t) || !(pp > 0) || !std::isfinite(pp)) {
    report(ierr, herr, lerr, 1, "Temperature and pressure must be positive.");
    return;
  }
  // far outside the range of the equations (gas somewhat below the triple point
  // is a stable state and stays allowed)
  {
    double Tmin, Tmax, Dmax, pmax;
    limitsOf(c, Tmin, Tmax, Dmax, pmax);
    if (t < 0.3 * Tmin || pp < kLowestPressure) {
      report(ierr, herr, lerr, 2, "Temperature or pressure is far below the lower limit of the equation of state.");
      return;
    }
    if (t > 1.5 * Tmax || pp > 2.0 * pmax) {
      report(ierr, herr, lerr, 4, "Temperature or pressure is far above the upper limit of the equation of state.");
      return;
    }
  }
  const int k = kp < 0 ? -kp : kp;
  double d = 0;
  Aga8Scope aga8;
  // the root of the side asked for; where that side has none, the other one
  // with a warning, never as if it were the one asked for
  bool ok = density(S(), t, pp, c, k, d, guess);
  const bool other = !ok;
  if (!ok) ok = density(S(), t, pp, c, 0, d, guess);
  if (!ok || !(d > 0) || !std::isfinite(d)) {
    report(ierr, herr, lerr, 1, "No density was found at this temperature and pressure.");
    return;
  }
  set(D, d);
  if (other)
    report(ierr, herr, lerr, -238, "The requested root does not exist; the other root is returned.");
  else
    report(ierr, herr, lerr, 0, "");
  GUARD_END(ierr, herr, lerr)
}

namespace {

struct SatOut {
  double *p, *T, *Dl, *Dv, *x, *y;
};

void clearSat(const SatOut& o) {
  for (double* d : {o.p, o.T, o.Dl, o.Dv}) set(d, 0.0);
  zero20(o.x);
  zero20(o.y);
}

void writeSat(const SatOut& o, const Sat& s) {
  set(o.p, s.p);
  set(o.T, s.T);
  set(o.Dl, s.Dl);
  set(o.Dv, s.Dv);
  writeComp(o.x, s.x);
  writeComp(o.y, s.y);
}

double minT(const Comp& c) {
  double a, b, d, e;
  limitsOf(c, a, b, d, e);
  return a;
}

// Triple-point pressure of the model for the single component of c, or 0.
double triplePressure(const Comp& c) {
  const int i = pureIndex(S(), c);
  return i >= 0 ? S().ptpm[i] : 0.0;
}

}  // namespace

PRAXOL_API void PxSaturationT(double* T, double* z, px_int* kph, double* p, double* Dl, double* Dv, double* x,
                              double* y, px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  const SatOut o{p, nullptr, Dl, Dv, x, y};
  clearSat(o);
  Comp c;
  if (!compErr(z, c, ierr, herr, lerr)) return;
  double t = 0;
  if (!positiveInput(T, "Temperature must be positive.", t, ierr, herr, lerr)) return;
  bool melting, stable;
  int k = 1;
  if (!flagInput(kph, 1, {1, 2, 3}, k, ierr, herr, lerr)) return;
  kphFlags(k, melting, stable);
  const int pi = pureIndex(S(), c);
  if (melting) {
    const double pm = pi >= 0 ? S().fluids[pi]->meltingPressure(t) : 0.0;
    if (!(pm > 0)) {
      report(ierr, herr, lerr, 1,
             pi >= 0 && !S().fluids[pi]->hasMelting() ? "This fluid does not have a melting line equation."
                                                      : "The temperature is outside the range of the melting line.");
      return;
    }
    double d = 0;
    density(S(), t, pm, c, 1, d);
    set(p, pm);
    set(Dl, d);
    writeComp(x, c);
    writeComp(y, c);
    report(ierr, herr, lerr, 0, "");
    return;
  }
  const double Tmin = minT(c);
  // below the triple point the liquid is not a stable phase: the equation's
  // extrapolation is never answered, only a published sublimation line
  if (stable && pi >= 0 && t < S().fluids[pi]->Ttp) {
    if (!S().fluids[pi]->hasSublimation()) {
      report(ierr, herr, lerr, 2, "Temperature is below the triple point temperature; this fluid has no sublimation line.");
      return;
    }
    const double ps = sublimationPressure(S(), pi, t);
    double dv = 0;
    if (!(ps > 0) || !density(S(), t, ps, c, 2, dv)) {
      report(ierr, herr, lerr, 2, "Temperature is below the range of the sublimation line.");
      return;
    }
    set(p, ps);
    set(Dv, dv);
    set(Dl, S().Dltpm[pi]);
    writeComp(x, c);
    writeComp(y, c);
    report(ierr, herr, lerr, 0, "");
    return;
  }
  // a mixture's saturation by pressure answers down to half its lower
  // temperature limit (the row then warns that it lies below it): by
  // temperature the same points are answered
  const double lowest = !lib().analyzerConvention && pi < 0 ? 0.5 * Tmin : Tmin;
  if (t < lowest || (pi >= 0 && t < S().fluids[pi]->Ttp)) {
    report(ierr, herr, lerr, 2, "Temperature is below the triple point temperature.");
    return;
  }
  if (pi >= 0 && t > S().Tcm[pi]) {
    report(ierr, herr, lerr, 4, "Temperature is above the critical temperature.");
    return;
  }
  Sat sat;
  Error e;
  if (!saturationT(S(), t, c, k == 2 || k == 3 ? 2 : 1, sat, e)) {
    // below a mixture's lower temperature limit (its components' triple
    // points), where its point is searched but not found, that is the reason
    if (pi < 0 && t < Tmin && e.code == 1) e.set(2, "Temperature is below the triple point temperature.");
    report(ierr, herr, lerr, e);
    return;
  }
  writeSat(o, sat);
  report(ierr, herr, lerr, 0, "");
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxSaturationP(double* p, double* z, px_int* kph, double* T, double* Dl, double* Dv, double* x,
                              double* y, px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  const SatOut o{nullptr, T, Dl, Dv, x, y};
  clearSat(o);
  Comp c;
  if (!compErr(z, c, ierr, herr, lerr)) return;
  double pp = 0;
  if (!positiveInput(p, "Pressure must be positive.", pp, ierr, herr, lerr)) return;
  bool melting, stable;
  int k = 1;
  if (!flagInput(kph, 1, {1, 2, 3}, k, ierr, herr, lerr)) return;
  kphFlags(k, melting, stable);
  const int pi = pureIndex(S(), c);
  // a pseudo-pure fluid's bubble and dew lines start apart at its triple point
  const double ptpLine = pi >= 0 ? pseudoPureLinePressure(S(), c, S().fluids[pi]->Ttp, k == 2 ? 2 : 1) : 0.0;
  const double ptp = ptpLine > 0 ? ptpLine : triplePressure(c);
  if (melting) {
    const double tm = pi >= 0 && pp >= ptp ? meltingTemperature(S(), pi, pp) : 0.0;
    if (!(tm > 0)) {
      report(ierr, herr, lerr, 2, "No melting temperature at this pressure; the lower temperature limit applies.");
      return;
    }
    double d = 0;
    density(S(), tm, pp, c, 1, d);
    set(T, tm);
    set(Dl, d);
    writeComp(x, c);
    writeComp(y, c);
    report(ierr, herr, lerr, 0, "");
    return;
  }
  if (stable && pi >= 0 && pp < ptp) {
    if (!S().fluids[pi]->hasSublimation()) {
      report(ierr, herr, lerr, 2, "Pressure is below the triple point pressure; this fluid has no sublimation line.");
      return;
    }
    const double ts = sublimationTemperature(S(), pi, pp);
    double dv = 0;
    if (!(ts > 0) || !density(S(), ts, pp, c, 2, dv)) {
      report(ierr, herr, lerr, 1, "The sublimation temperature could not be computed.");
      return;
    }
    set(T, ts);
    set(Dv, dv);
    set(Dl, S().Dltpm[pi]);
    writeComp(x, c);
    writeComp(y, c);
    report(ierr, herr, lerr, 0, "");
    return;
  }
  if (pi >= 0 && pp < ptp) {
    report(ierr, herr, lerr, 2, "Pressure is below the triple point pressure.");
    return;
  }
  if (pi >= 0 && pp > S().pcm[pi]) {
    report(ierr, herr, lerr, 4, "Pressure is above the critical pressure.");
    return;
  }
  Sat sat;
  Error e;
  if (!saturationP(S(), pp, c, k == 2 || k == 3 ? 2 : 1, sat, e)) {
    report(ierr, herr, lerr, e);
    return;
  }
  if (!lib().analyzerConvention && pi < 0 && sat.T < 0.5 * minT(c)) {
    report(ierr, herr, lerr, 2, "The saturation temperature is below the lower limit.");
    return;
  }
  writeSat(o, sat);
  report(ierr, herr, lerr, 0, "");
  GUARD_END(ierr, herr, lerr)
}

namespace {

// Saturation states along one side of the dome whose property 'what' equals value.
struct SatRoot {
  int k;
  double T, p, D;
};

std::vector<SatRoot> saturationRoots(const Comp& c, char what, double value, int kph) {
  std::vector<SatRoot> roots;
  const int pi = pureIndex(S(), c);
  double Tc, pc, Dc;
  pseudoCritical(S(), c, Tc, pc, Dc);
  if (pi >= 0) Tc = S().Tcm[pi];
  const double Tlo = minT(c);
  const double Thi = Tc * (1.0 - 1e-7);
  if (!(Thi > Tlo)) return roots;
  auto side = [&](int k) {
    auto f = [&](double T) {
      Sat sat;
      Error e;
      if (!saturationT(S(), T, c, k, sat, e)) return std::nan("");
      const double D = k == 1 ? sat.Dl : sat.Dv;
      const Comp& xc = k == 1 ? sat.x : sat.y;
      if (what == 'D') return std::log(D / value);
      const State st = homogeneous(S(), T, D, xc);
      return (what == 'H' ? st.h : what == 'S' ? st.s : st.e) - value;
    };
    const int n = 40;
    double Tp = Tlo, fp = f(Tlo);
    for (int i = 1; i <= n; ++i) {
      const double T = Tlo + (Thi - Tlo) * (1.0 - std::pow(1.0 - static_cast<double>(i) / n, 2.0));
      const double fT = f(T);
      if (std::isfinite(fp) && std::isfinite(fT) && (fp <= 0) != (fT <= 0)) {
        double a = Tp, b = T, fa = fp;
        for (int it = 0; it < 100 && b - a > 1e-12 * b; ++it) {
          const double m = 0.5 * (a + b);
          const double fm = f(m);
          if (!std::isfinite(fm)) break;
          if ((fm <= 0) == (fa <= 0)) {
            a = m;
            fa = fm;
          } else {
            b = m;
          }
        }
        const double r = 0.5 * (a + b);
        Sat sat;
        Error e;
        if (saturationT(S(), r, c, k, sat, e)) roots.push_back({k, r, sat.p, k == 1 ? sat.Dl : sat.Dv});
      }
      Tp = T;
      fp = fT;
    }
  };
  if (kph == 0 || kph == 1) side(1);
  if (kph == 0 || kph == 2) side(2);
  std::sort(roots.begin(), roots.end(), [](const SatRoot& a, const SatRoot& b) { return a.T > b.T; });
  return roots;
}

// Melting-line state with property 'what' equal to value.
std::vector<SatRoot> meltingRoots(const Comp& c, char what, double value) {
  std::vector<SatRoot> roots;
  const int pi = pureIndex(S(), c);
  if (pi < 0 || !S().fluids[pi]->hasMelting()) return roots;
  const auto& f = *S().fluids[pi];
  double lo = f.melting.front().Tlo, hi = f.melting.front().Thi;
  for (auto& part : f.melting) {
    lo = std::min(lo, part.Tlo);
    hi = std::max(hi, part.Thi);
  }
  lo = std::max(lo, f.Ttp);
  auto g = [&](double T, double& p, double& D) {
    p = f.meltingPressure(T);
    if (!(p > 0) || !density(S(), T, p, c, 1, D)) return std::nan("");
    const State st = homogeneous(S(), T, D, c);
    return (what == 'H' ? st.h : what == 'S' ? st.s : st.e) - value;
  };
  double p, D, Tp = lo, fp = g(lo, p, D);
  for (int i = 1; i <= 40; ++i) {
    const double T = lo + (hi - lo) * i / 40.0;
    const double fT = g(T, p, D);
    if (std::isfinite(fp) && std::isfinite(fT) && (fp <= 0) != (fT <= 0)) {
      double a = Tp, b = T, fa = fp;
      for (int it = 0; it < 100; ++it) {
        const double m = 0.5 * (a + b);
        const double fm = g(m, p, D);
        if (!std::isfinite(fm)) break;
        if ((fm <= 0) == (fa <= 0)) {
          a = m;
          fa = fm;
        } else {
          b = m;
        }
      }
      const double r = 0.5 * (a + b);
      if (std::isfinite(g(r, p, D))) roots.push_back({1, r, p, D});
      break;
    }
    Tp = T;
    fp = fT;
  }
  return roots;
}

void satXRoots(char what, double* val, double* z, px_int* kph, px_int* nroot, px_int** k, double** T, double** p,
               double** D, int slots, px_int* ierr, char* herr, px_len lerr) {
  seti(nroot, 0);
  for (int i = 0; i < slots; ++i) {
    seti(k[i], 0);
    set(T[i], 0.0);
    set(p[i], 0.0);
    set(D[i], 0.0);
  }
  Comp c;
  if (!compErr(z, c, ierr, herr, lerr)) return;
  const double v = in(val);
  if (!std::isfinite(v)) {
    report(ierr, herr, lerr, 1, "The input value is not a number.");
    return;
  }
  int mode = 0;
  if (!flagInput(kph, 0, {0, 1, 2, 3}, mode, ierr, herr, lerr)) return;
  const auto roots = mode == 3 ? meltingRoots(c, what, v) : saturationRoots(c, what, v, mode);
  if (roots.empty()) {
    report(ierr, herr, lerr, 4, "No saturation state with this value was found.");
    return;
  }
  const int n = std::min(static_cast<int>(roots.size()), slots);
  seti(nroot, n);
  for (int i = 0; i < n; ++i) {
    seti(k[i], roots[i].k);
    set(T[i], roots[i].T);
    set(p[i], roots[i].p);
    set(D[i], roots[i].D);
  }
  report(ierr, herr, lerr, 0, "");
}

}  // namespace

namespace {

// A mixture's bubble (side 1) or dew (side 2) line as saturation by
// temperature gives it: the density of the phase of the feed's composition
// (the liquid's on the bubble line, the vapour's on the dew line) at the
// temperatures of a grid from the lower temperature limit up to the highest
// temperature where the line is found. Worked out once per mixture and side;
// the points that the searches along it find later are kept in it too, so that
// the next search next to them (a table's isochores, the cricondenbar's search
// over densities next to the critical point) starts between close neighbours.
struct LineByTemperature {
  const Substance* s = nullptr;
  unsigned generation = 0;
  Comp z{};
  double Tlow = 0;
  std::vector<double> T, lnD;  // the points found, T rising
  Sat lastFound;               // the state of the last search along it (T 0: none)
};
LineByTemperature lastLines[2];

constexpr int kLineGrid = 48;

double feedDensity(const Sat& sat, int side) { return side == 1 ? sat.Dl : sat.Dv; }

// ln of the feed phase's density at T on the line of side, NaN where none is found.
double lineLnD(const Comp& c, double T, int side, Sat& sat) {
  Error e;
  if (!saturationT(S(), T, c, side, sat, e) || !(sat.Dl > 0) || !(sat.Dv > 0)) return std::nan("");
  return std::log(feedDensity(sat, side));
}

// The end of the line between a temperature where it is found (a, its
// density va) and one where it is not (b): bisection to 1e-9 of it.
void lineEnd(const Comp& c, int side, double a, double va, double b, double& T, double& lnD) {
  Sat sat;
  for (int it = 0; it < 40 && std::fabs(b - a) > 1e-9 * b; ++it) {
    const double m = 0.5 * (a + b);
    const double v = lineLnD(c, m, side, sat);
    if (std::isfinite(v)) {
      a = m;
      va = v;
    } else {
      b = m;
    }
  }
  T = a;
  lnD = va;
}

LineByTemperature& lineOf(const Comp& c, int side, double Tlow) {
  LineByTemperature& L = lastLines[side - 1];
  const Substance& s = S();
  if (L.s == &s && L.generation == s.generation && L.Tlow == Tlow && L.z == c) return L;
  L = LineByTemperature{&s, s.generation, c, Tlow, {}, {}, {}};
  // up to a little above the mixture's critical temperature; where it has
  // none, up to the highest critical temperature of its components, above
  // which there is nothing to follow
  double Tup = 0;
  for (int i = 0; i < s.n(); ++i)
    if (c[i] > 0) Tup = std::max(Tup, s.Tcm[i]);
  double Tc, pc, Dc;
  if (mixtureCriticalPoint(s, c, Tc, pc, Dc) && Tc > Tlow) Tup = std::min(Tup, 1.05 * Tc);
  if (!(Tup > Tlow)) return L;
  Sat sat;
  double missedBelow = 0, missedAbove = 0;  // the grid temperatures next to the first and last points found
  for (int k = 0; k <= kLineGrid; ++k) {
    const double T = Tlow + (Tup - Tlow) * k / kLineGrid;
    const double v = lineLnD(c, T, side, sat);
    if (std::isfinite(v)) {
      L.T.push_back(T);
      L.lnD.push_back(v);
      missedAbove = 0;
    } else if (L.T.empty()) {
      missedBelow = T;
    } else if (!(missedAbove > 0)) {
      missedAbove = T;
    }
  }
  if (L.T.empty()) return L;
  // the line's ends between its first and last points and the grid
  // temperatures next to them where it is not found
  if (missedAbove > L.T.back()) {
    double T, v;
    lineEnd(c, side, L.T.back(), L.lnD.back(), missedAbove, T, v);
    if (T > L.T.back()) {
      L.T.push_back(T);
      L.lnD.push_back(v);
    }
  }
  if (missedBelow > 0) {
    double T, v;
    lineEnd(c, side, L.T.front(), L.lnD.front(), missedBelow, T, v);
    if (T < L.T.front()) {
      L.T.insert(L.T.begin(), T);
      L.lnD.insert(L.lnD.begin(), v);
    }
  }
  return L;
}

// The point of the line of side whose feed phase has the density D: the
// root in T of ln(D(T)/D) between the first two neighbouring points of the
// line that bracket it (regula falsi, Illinois), each trial a saturation by
// temperature, whose state is the answer. 1 found, 0 where the line does not
// reach D, -1 where the root was not settled.
int alongLine(const Comp& c, double D, int side, double Tlow, Sat& out) {
  LineByTemperature& L = lineOf(c, side, Tlow);
  const double lnD = std::log(D);
  for (size_t k = 0; k + 1 < L.T.size(); ++k) {
    double ga = L.lnD[k] - lnD, gb = L.lnD[k + 1] - lnD;
    if ((ga > 0) == (gb > 0) && ga != 0 && gb != 0) continue;
    double a = L.T[k], b = L.T[k + 1];
    if (ga == 0 || gb == 0) {
      lineLnD(c, ga == 0 ? a : b, side, out);
      return 1;
    }
    // The trials start from the state of the one before (the first from the
    // last search's, close by where the searches go through neighbouring
    // densities), which next to the critical point takes a few steps where
    // the search from the correlations takes many. The answer is the state of
    // saturation by temperature at the root as its callers find it, from no
    // start; where that is not the same point, the search is made again with
    // every trial from no start.
    auto search = [&](bool warm, double a, double b, double ga, double gb) {
      double best = std::fabs(ga) < std::fabs(gb) ? a : b, gBest = std::min(std::fabs(ga), std::fabs(gb));
      int last = 0;
      Sat sat, bestSat;
      if (warm && L.lastFound.T > 0) saturationStartNear(&L.lastFound, side);
      std::vector<std::pair<double, double>> found;  // the trials' points, kept in the line afterwards
      auto keep = [&L, &found] {
        constexpr size_t kMostPoints = 4096;
        saturationStartNear(nullptr, 0);
        if (L.T.size() + found.size() > kMostPoints) return;
        for (const auto& [t, v] : found) {
          const auto at = std::upper_bound(L.T.begin(), L.T.end(), t);
          L.lnD.insert(L.lnD.begin() + (at - L.T.begin()), v);
          L.T.insert(at, t);
        }
      };
      for (int it = 0; it < 100 && gBest > 1e-13 && b - a > 1e-14 * b; ++it) {
        double t = b - gb * (b - a) / (gb - ga);
        if (!(t > a && t < b)) t = 0.5 * (a + b);
        const double g = lineLnD(c, t, side, sat) - lnD;
        if (!std::isfinite(g)) {
          keep();
          return -1;
        }
        if (warm) saturationStartNear(&sat, side);
        found.emplace_back(t, g + lnD);
        if (std::fabs(g) < gBest) {
          gBest = std::fabs(g);
          best = t;
          bestSat = sat;
        }
        if ((g > 0) == (ga > 0)) {
          a = t;
          ga = g;
          if (last == -1) gb *= 0.5;
          last = -1;
        } else {
          b = t;
          gb = g;
          if (last == 1) ga *= 0.5;
          last = 1;
        }
      }
      keep();
      // (next to the critical point the line by temperature holds to some 1e-8)
      if (!(gBest <= 1e-7)) return -1;
      if (bestSat.T > 0) L.lastFound = bestSat;
      if (!warm) return std::isfinite(lineLnD(c, best, side, out)) ? 1 : -1;
      return std::fabs(lineLnD(c, best, side, out) - lnD) <= 1e-7 ? 1 : 0;
    };
    const int warm = search(true, a, b, ga, gb);
    return warm != 0 ? warm : search(false, a, b, ga, gb);
  }
  return 0;
}

// PxSaturationD for a mixture. Where its phase envelope is traced whole the
// point is the envelope's at the feed density D, on whichever side it lies.
// Elsewhere (a blend whose envelope is not traced round its critical point)
// the point is found along its bubble and dew lines by temperature, the side
// asked for (kph 1 or 2) first, then the other one. Beyond the densities of
// both lines at their lowest temperatures the density is out of bounds (kr 3,
// error 2); between the lines' densities at their highest temperatures found
// (next to the critical point) there is no answer.
void mixtureSaturationD(const SatOut& o, double d, const Comp& c, int mode, double Tlo, px_int* kr, px_int* ierr,
                        char* herr, px_len lerr) {
  Sat sat;
  const int found = envelopeAtDensity(S(), d, c, Tlo, sat);
  if (found == 1 || found == 2) {
    writeSat(o, sat);
    seti(kr, found);
    report(ierr, herr, lerr, 0, "");
    return;
  }
  int first = mode;
  if (first != 1 && first != 2) {
    double Tc = 0, pc = 0, Dc = 0;
    if (!mixtureCriticalPoint(S(), c, Tc, pc, Dc)) pseudoCritical(S(), c, Tc, pc, Dc);
    first = d >= Dc ? 1 : 2;
  }
  const double lnD = std::log(d);
  if (found == 3) {
    // beyond the ends of the envelope traced whole: only a density of an end
    // itself (to the rounding of the two ways of finding it) is a saturation state
    for (int side : {first, 3 - first}) {
      const double v = lineLnD(c, Tlo, side, sat);
      if (std::fabs(v - lnD) <= 1e-7) {
        writeSat(o, sat);
        seti(kr, side);
        report(ierr, herr, lerr, 0, "");
        return;
      }
    }
    seti(kr, 3);
    report(ierr, herr, lerr, 2, "The density is outside the saturation boundary at the lower temperature limit.");
    return;
  }
  // The envelope traced in part mostly has the point too: taken where the
  // saturation by temperature at its temperature is the same state (that
  // state answered), which no point of the trace far outside the equation's
  // range is. (One search by temperature, where the root along the line
  // takes some twenty, slow next to the critical point.)
  {
    Sat env, check;
    const int side = envelopeAtDensity(S(), d, c, Tlo, env, false);
    if ((side == 1 || side == 2) && env.T >= Tlo && env.p > 0) {
      const double v = lineLnD(c, env.T, side, check);
      if (std::fabs(v - lnD) <= 1e-7 && std::fabs(check.p / env.p - 1.0) <= 1e-7) {
        writeSat(o, check);
        seti(kr, side);
        report(ierr, herr, lerr, 0, "");
        return;
      }
    }
  }
  bool failed = false;
  for (int side : {first, 3 - first}) {
    const int r = alongLine(c, d, side, Tlo, sat);
    if (r == 1) {
      writeSat(o, sat);
      seti(kr, side);
      report(ierr, herr, lerr, 0, "");
      return;
    }
    failed = failed || r < 0;
  }
  const LineByTemperature &bubble = lineOf(c, 1, Tlo), &dew = lineOf(c, 2, Tlo);
  if (bubble.T.empty() || dew.T.empty() || lnD > bubble.lnD.front() || lnD < dew.lnD.front()) {
    seti(kr, 3);
    report(ierr, herr, lerr, 2, "The density is outside the saturation boundary at the lower temperature limit.");
    return;
  }
  // Between the lines' ends, next to the critical point (or where the
  // searches by temperature give out next to it), the envelope traced in
  // part may have the point: taken where it lies there, above the
  // temperatures where the lines end (a little below them at most) and
  // within the equation's pressures, never one of the trace's states far
  // outside its range.
  const double top = std::max(bubble.T.back(), dew.T.back()), from = 0.99 * std::min(bubble.T.back(), dew.T.back());
  if (const int side = envelopeAtDensity(S(), d, c, Tlo, sat, false); side == 1 || side == 2) {
    double Tmin, Tmax, Dmax, pmax;
    limitsOf(c, Tmin, Tmax, Dmax, pmax);
    if (sat.T >= from && sat.T <= 1.05 * top && sat.p > 0 && sat.p <= pmax && sat.Dl >= sat.Dv) {
      writeSat(o, sat);
      seti(kr, side);
      report(ierr, herr, lerr, 0, "");
      return;
    }
  }
  if (failed) {
    report(ierr, herr, lerr, 1, "The saturation calculation by density did not converge.");
    return;
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f K", top);
  report(ierr, herr, lerr, 4,
         std::string("No saturation state with this density was found: it lies between the densities of the "
                     "saturated liquid and vapour at ") +
             buf + ", next to the critical point of this mixture, above which its saturation line was not found.");
}

}  // namespace

PRAXOL_API void PxSaturationD(double* D, double* z, px_int* kph, px_int* kr, double* T, double* p, double* Dl,
                              double* Dv, double* x, double* y, px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  const SatOut o{p, T, Dl, Dv, x, y};
  clearSat(o);
  seti(kr, 0);
  int mode = 0;
  if (!flagInput(kph, 0, {0, 1, 2, 3}, mode, ierr, herr, lerr)) return;
  Comp c;
  if (!compErr(z, c, ierr, herr, lerr)) return;
  double d = 0;
  if (!positiveInput(D, "Density must be positive.", d, ierr, herr, lerr)) return;
  double Tc, pc, Dc;
  pseudoCritical(S(), c, Tc, pc, Dc);
  const int pi = pureIndex(S(), c);
  if (pi >= 0) {
    Tc = S().Tcm[pi];
    Dc = S().Dcm[pi];
  }
  const double Tlo = minT(c);
  if (pi < 0) {
    mixtureSaturationD(o, d, c, mode, Tlo, kr, ierr, herr, lerr);
    return;
  }
  const int side = d >= Dc ? 1 : 2;
  Sat lowSat;
  Error e;
  auto answer = [&](const Sat& sat) {
    writeSat(o, sat);
    seti(kr, side);
    report(ierr, herr, lerr, 0, "");
  };
  // the critical density: the critical point
  if (std::fabs(d - Dc) < 1e-6 * Dc) {
    Sat sat;
    sat.T = Tc;
    sat.p = S().pcm[pi];
    sat.Dl = sat.Dv = Dc;
    sat.x = sat.y = c;
    answer(sat);
    return;
  }
  if (saturationT(S(), Tlo, c, side, lowSat, e)) {
    const double dlow = side == 1 ? lowSat.Dl : lowSat.Dv;
    if ((side == 1 && d > dlow) || (side == 2 && d < dlow)) {
      seti(kr, 3);
      report(ierr, herr, lerr, 2, "The density is outside the saturation boundary at the lower temperature limit.");
      return;
    }
    // the saturated phase at the lower limit itself
    if (std::fabs(d / dlow - 1.0) <= 1e-12) {
      answer(lowSat);
      return;
    }
  }
  auto f = [&](double t, Sat& sat) {
    Error e2;
    if (!saturationT(S(), t, c, side, sat, e2)) return std::nan("");
    return std::log((side == 1 ? sat.Dl : sat.Dv) / d);
  };
  Sat sat;
  double a = Tlo, b = Tc * (1 - 1e-9);
  double fa = f(a, sat), fb = f(b, sat);
  for (int k2 = 0; k2 < 60 && !std::isfinite(fb); ++k2) fb = f(b = b - 0.02 * (b - a), sat);
  if (!std::isfinite(fa) || !std::isfinite(fb) || (fa > 0) == (fb > 0)) {
    seti(kr, 3);
    report(ierr, herr, lerr, 2, "No saturation state with this density was found.");
    return;
  }
  for (int it = 0; it < 200 && b - a > 1e-13 * b; ++it) {
    const double m = 0.5 * (a + b);
    const double fm = f(m, sat);
    if (!std::isfinite(fm)) break;
    if ((fm > 0) == (fa > 0)) {
      a = m;
      fa = fm;
    } else {
      b = m;
    }
  }
  if (!std::isfinite(f(0.5 * (a + b), sat))) {
    report(ierr, herr, lerr, 1, "The saturation calculation failed.");
    return;
  }
  answer(sat);
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxSaturationH(double* h, double* z, px_int* kph, px_int* nroot, px_int* k1, double* T1,
                              double* p1, double* D1, px_int* k2, double* T2, double* p2, double* D2, px_int* ierr,
                              char* herr, px_len lerr) {
  GUARD_BEGIN
  px_int* k[] = {k1, k2};
  double* T[] = {T1, T2};
  double* p[] = {p1, p2};
  double* D[] = {D1, D2};
  satXRoots('H', h, z, kph, nroot, k, T, p, D, 2, ierr, herr, lerr);
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxSaturationE(double* e, double* z, px_int* kph, px_int* nroot, px_int* k1, double* T1,
                              double* p1, double* D1, px_int* k2, double* T2, double* p2, double* D2, px_int* ierr,
                              char* herr, px_len lerr) {
  GUARD_BEGIN
  px_int* k[] = {k1, k2};
  double* T[] = {T1, T2};
  double* p[] = {p1, p2};
  double* D[] = {D1, D2};
  satXRoots('E', e, z, kph, nroot, k, T, p, D, 2, ierr, herr, lerr);
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxSaturationS(double* s, double* z, px_int* kph, px_int* nroot, px_int* k1, double* T1,
                              double* p1, double* D1, px_int* k2, double* T2, double* p2, double* D2, px_int* k3,
                              double* T3, double* p3, double* D3, px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  px_int* k[] = {k1, k2, k3};
  double* T[] = {T1, T2, T3};
  double* p[] = {p1, p2, p3};
  double* D[] = {D1, D2, D3};
  satXRoots('S', s, z, kph, nroot, k, T, p, D, 3, ierr, herr, lerr);
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxSaturationSlope(px_int* icomp, double* T, px_int* kph, double* p, double* D, double* csat,
                                  double* dpdt, px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  for (double* d : {p, D, csat, dpdt}) set(d, 0.0);
  if (!lib().sub) {
    report(ierr, herr, lerr, 1, kNoSetup);
    return;
  }
  const int i = index1(icomp, S().n());
  const double t = in(T);
  int side = 1;
  if (!flagInput(kph, 1, {1, 2}, side, ierr, herr, lerr)) return;
  if (i < 0 || !(t > 0)) {
    report(ierr, herr, lerr, 1, "The component number or temperature is not valid.");
    return;
  }
  Comp c{};
  c[i] = 1.0;
  Sat sat;
  Error e;
  if (!saturationT(S(), t, c, 1, sat, e) || sat.Dl == sat.Dv) {
    if (e.code == 0) e.set(4, "Temperature is at the critical point.");
    report(ierr, herr, lerr, e);
    return;
  }
  const State l = homogeneous(S(), t, sat.Dl, c), v = homogeneous(S(), t, sat.Dv, c);
  const double slope = (v.s - l.s) / (1.0 / sat.Dv - 1.0 / sat.Dl);
  const State& ph = side == 1 ? l : v;
  const double dvdTp = ph.dpdT / (ph.D * ph.D * ph.dpdD);
  set(p, sat.p);
  set(D, ph.D);
  set(dpdt, slope);
  set(csat, ph.cp - t * dvdTp * slope);
  report(ierr, herr, lerr, 0, "");
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxTwoPhaseCv(px_int* icomp, double* T, double* D, double* cv2p, double* csat, px_int* ierr,
                             char* herr, px_len lerr) {
  GUARD_BEGIN
  set(cv2p, 0.0);
  set(csat, 0.0);
  if (!lib().sub) {
    report(ierr, herr, lerr, 1, kNoSetup);
    return;
  }
  const int i = index1(icomp, S().n());
  const double t = in(T), d = in(D);
  if (i < 0 || !(t > 0) || !(d > 0)) {
    report(ierr, herr, lerr, 1, "The component number, temperature or density is not valid.");
    return;
  }
  Comp c{};
  c[i] = 1.0;
  Flash f0, f1, f2;
  Error e;
  const double dt = std::min(1e-4 * t, 0.5 * std::fabs(S().Tcm[i] - t) + 1e-9);
  if (!flashTD(S(), t, d, c, f0, e) || !flashTD(S(), t - dt, d, c, f1, e) || !flashTD(S(), t + dt, d, c, f2, e)) {
    report(ierr, herr, lerr, e.code > 0 ? e.code : 1, e.text.empty() ? "Flash failed." : e.text);
    return;
  }
  set(cv2p, (f2.e - f1.e) / (2 * dt));
  px_int k = d >= S().Dcm[i] ? 1 : 2, err2 = 0;
  double pp, dd, cs = 0, sl;
  char buf[255];
  PxSaturationSlope(icomp, T, &k, &pp, &dd, &cs, &sl, &err2, buf, 255);
  set(csat, err2 == 0 ? cs : 0.0);
  report(ierr, herr, lerr, 0, "");
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxMeltingPressure(double* T, double* z, double* p, px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  onLine(z, p, ierr, herr, lerr, kMelting, 2, "The temperature is outside the range of the melting line.",
         [&](const Substance& s, int i) { return s.fluids[i]->meltingPressure(in(T)); });
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxMeltingTemperature(double* p, double* z, double* T, px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  onLine(z, T, ierr, herr, lerr, kMelting, 2, "The pressure is outside the range of the melting line.",
         [&](const Substance& s, int i) {
           const double pp = in(p);
           return pp > 0 ? meltingTemperature(s, i, pp) : 0.0;
         });
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxSublimationPressure(double* T, double* z, double* p, px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  onLine(z, p, ierr, herr, lerr, kSublimation, 4, "The temperature is outside the range of the sublimation line.",
         [&](const Substance& s, int i) { return sublimationPressure(s, i, in(T)); });
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxSublimationTemperature(double* p, double* z, double* T, px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  onLine(z, T, ierr, herr, lerr, kSublimation, 4, "The pressure is outside the range of the sublimation line.",
         [&](const Substance& s, int i) { return sublimationTemperature(s, i, in(p)); });
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxWaterMeltingPressures(double* T, double* p1, double* p2) {
  GUARD_BEGIN
  set(p1, 0.0);
  set(p2, 0.0);
  if (!lib().sub || S().n() != 1) return;
  const auto& f = *S().fluids[0];
  if (f.shortName != "water" || f.melting.empty()) return;
  const double t = in(T);
  const auto& ih = f.melting.front();
  if (t >= ih.Tlo && t <= ih.Thi) set(p1, ih.pressure(t));
  for (size_t k = 1; k < f.melting.size(); ++k) {
    const auto& part = f.melting[k];
    if (t >= part.Tlo && t <= part.Thi) {
      set(p2, part.pressure(t));
      break;
    }
  }
  GUARD_END_NOERR
}

}  // extern "C"

