// The phase envelope of a mixture, traced as one curve: from the dew point
// at the lower temperature limit round the critical point to the bubble
// point there. Along it the feed (composition z, density Dz) is in
// equilibrium with an incipient phase w = K z (density Dw); the unknowns are
// ln K of every component present, ln T, ln Dz and ln Dw, and one of them is
// specified at each point. Whichever changes fastest is specified, so that
// the trace passes the cricondentherm, the cricondenbar and the critical
// point (where every ln K changes sign) without turning back.
#include <algorithm>
#include <cmath>
#include <vector>

#include "thermo.hpp"

namespace praxol {

namespace {

// The equilibrium conditions at u = (ln K_1..ln K_m, ln T, ln Dz, ln Dw).
struct EnvelopeSystem {
  const Substance& s;
  Comp z{};
  std::vector<int> idx;  // the components present
  int m = 0;

  EnvelopeSystem(const Substance& sub, const Comp& feed) : s(sub), z(feed) {
    for (int i = 0; i < s.n(); ++i)
      if (z[i] > 0) idx.push_back(i);
    m = static_cast<int>(idx.size());
  }
  int unknowns() const { return m + 3; }
  int iT() const { return m; }
  int iDz() const { return m + 1; }
  int iDw() const { return m + 2; }

  Comp incipient(const std::vector<double>& u, double& sum) const {
    Comp w{};
    sum = 0;
    for (int k = 0; k < m; ++k) {
      w[idx[k]] = std::exp(u[k]) * z[idx[k]];
      sum += w[idx[k]];
    }
    for (int k = 0; k < m; ++k) w[idx[k]] /= sum;
    return w;
  }

  // m + 2 residuals: equal fugacities (ln f = ln x + ln D + ln R_i + ln T +
  // the residual chemical potential over R_i T), equal pressures (scaled by the ideal-gas pressure of
  // the lighter phase) and mole fractions of the incipient phase adding up to 1.
  bool residuals(const std::vector<double>& u, std::vector<double>& F) const {
    for (double v : u)
      if (!std::isfinite(v)) return false;
    const double T = std::exp(u[iT()]), Dz = std::exp(u[iDz()]), Dw = std::exp(u[iDw()]);
    const double bound = densityLimit(s, z);
    if (!(Dz < bound) || !(Dw < bound)) return false;
    double sum;
    const Comp w = incipient(u, sum);
    if (!EvalBudget::charge() || !EvalBudget::charge()) return false;
    double dz[kMaxComponents], dw[kMaxComponents], aDz = 0, aDw = 0;
    residualChemicalPotentials(s, T, Dz, z, dz, &aDz);
    residualChemicalPotentials(s, T, Dw, w, dw, &aDw);
    const double Rz = gasConstant(s, z), Rw = gasConstant(s, w);
    // (each component's gas constant is its own in both phases)
    const double common = u[iDw()] - u[iDz()] - std::log(sum);
    F.assign(m + 2, 0.0);
    for (int k = 0; k < m; ++k) F[k] = u[k] + common + dw[idx[k]] - dz[idx[k]];
    F[m] = (Dw * Rw * (1.0 + aDw) - Dz * Rz * (1.0 + aDz)) / (std::min(Dz, Dw) * Rz);
    F[m + 1] = sum - 1.0;
    for (double f : F)
      if (!std::isfinite(f)) return false;
    return true;
  }

  // Jacobian of the residuals by forward differences, column by column
  // (row-major, m + 2 rows, every unknown a column).
  bool jacobian(const std::vector<double>& u, const std::vector<double>& F, std::vector<double>& J) const {
    const int N = unknowns(), rows = m + 2;
    J.assign(static_cast<size_t>(rows) * N, 0.0);
    std::vector<double> v = u, Fp;
    for (int c = 0; c < N; ++c) {
      const double h = 1e-7 * std::max(1.0, std::fabs(u[c]));
      v[c] = u[c] + h;
      if (!residuals(v, Fp)) return false;
      v[c] = u[c];
      for (int r = 0; r < rows; ++r) J[static_cast<size_t>(r) * N + c] = (Fp[r] - F[r]) / h;
    }
    return true;
  }

  // The reduced system without column j: the square matrix of the other unknowns.
  std::vector<double> without(const std::vector<double>& J, int j) const {
    const int N = unknowns(), n = N - 1;
    std::vector<double> A(static_cast<size_t>(n) * n);
    for (int r = 0; r < n; ++r)
      for (int c = 0, cc = 0; c < N; ++c)
        if (c != j) A[static_cast<size_t>(r) * n + cc++] = J[static_cast<size_t>(r) * N + c];
    return A;
  }

  // Whether the residuals are at the level of their rounding: the pressure of
  // a dense phase is a difference of terms of the size of D R T, so that its
  // row holds to that size relative to the lighter phase's pressure.
  bool settled(const std::vector<double>& u, const std::vector<double>& F, double factor = 1) const {
    const double Dz = std::exp(u[iDz()]), Dw = std::exp(u[iDw()]);
    const double pressureRow = 1e-12 + 1e-13 * std::max(Dz, Dw) / std::min(Dz, Dw);
    for (int k = 0; k < m; ++k)
      if (!(std::fabs(F[k]) <= 1e-11 * factor)) return false;
    return std::fabs(F[m]) <= pressureRow * factor && std::fabs(F[m + 1]) <= 1e-12 * factor;
  }

  // Newton with u[j] held at its value. Answers the iterations it took, or -1.
  int solve(std::vector<double>& u, int j, int maxIter = 12) const {
    const int N = unknowns(), n = N - 1;
    std::vector<double> F, J, Fn;
    if (!residuals(u, F)) return -1;
    for (int it = 0; it < maxIter; ++it) {
      if (settled(u, F)) return it;
      if (!jacobian(u, F, J)) return -1;
      std::vector<double> step(F);
      for (double& v : step) v = -v;
      if (!solveLinear(without(J, j), step, n)) return -1;
      double big = 0;
      for (double v : step) big = std::max(big, std::fabs(v));
      if (!std::isfinite(big)) return -1;
      const double scale = big > 0.5 ? 0.5 / big : 1.0;
      std::vector<double> next = u;
      for (int c = 0, cc = 0; c < N; ++c)
        if (c != j) next[c] += scale * step[cc++];
      if (!residuals(next, Fn)) return -1;
      u = next;
      F = Fn;
      // a step at the rounding level: nothing left to gain
      if (big < 1e-12) return settled(u, F, 100) ? it + 1 : -1;
    }
    return settled(u, F) ? maxIter : -1;
  }

  // The direction of the curve at a solution u: du with du[j] = 1 for the
  // unknown j, scaled to a largest component of 1.
  bool tangent(const std::vector<double>& u, int j, std::vector<double>& d) const {
    const int N = unknowns(), n = N - 1;
    std::vector<double> F, J;
    if (!residuals(u, F) || !jacobian(u, F, J)) return false;
    std::vector<double> rhs(n);
    for (int r = 0; r < n; ++r) rhs[r] = -J[static_cast<size_t>(r) * N + j];
    if (!solveLinear(without(J, j), rhs, n)) return false;
    d.assign(N, 0.0);
    d[j] = 1.0;
    for (int c = 0, cc = 0; c < N; ++c)
      if (c != j) d[c] = rhs[cc++];
    double big = 0;
    for (double v : d) big = std::max(big, std::fabs(v));
    if (!std::isfinite(big) || big == 0) return false;
    for (double& v : d) v /= big;
    return true;
  }

  bool trivial(const std::vector<double>& u) const {
    double big = 0;
    for (int k = 0; k < m; ++k) big = std::max(big, std::fabs(u[k]));
    return big < 1e-7;
  }
};

// A traced envelope of a mixture: its points in order from the dew end to
// the bubble end; where the critical point could not be passed, `gap` is the
// index of the first point of the bubble arm.
struct EnvelopeTrace {
  const Substance* s = nullptr;
  unsigned generation = 0;
  Comp z{};
  double Tlow = 0;
  bool complete = false;  // from the dew point at Tlow to the bubble point at Tlow
  size_t gap = 0;
  std::vector<std::vector<double>> points;
};
// The last two envelopes traced, and the one asked for last. A mixture's
// envelope is asked from two lower temperatures in turn (its lower limit for
// saturation by density, the feed's mean lowest temperature for saturation by
// temperature next to the critical point); with one kept, saturation by
// density along the line by temperature traced it anew at every step.
EnvelopeTrace traced[2];
EnvelopeTrace* lastTraced = &traced[0];

constexpr int kEnvelopePoints = 2000;
constexpr double kEnvelopeStep = 0.08;  // in the logarithms
constexpr long kTraceBudget = 2000000;  // equation-of-state evaluations of one trace

double largestLnK(const EnvelopeSystem& sys, const std::vector<double>& u) {
  double big = 0;
  for (int k = 0; k < sys.m; ++k) big = std::max(big, std::fabs(u[k]));
  return big;
}

// Next to the critical point every ln K and the logarithm of the densities'
// ratio vanish together. At an azeotrope (where the dew and bubble lines
// touch) every ln K vanishes too, but the phases keep their densities: the
// curve goes on through it on the same side.
double lnDensityRatio(const EnvelopeSystem& sys, const std::vector<double>& u) {
  return std::fabs(u[sys.iDz()] - u[sys.iDw()]);
}

// The densities' ratio (in its logarithm) beyond which small ln K mean an
// azeotrope, not the critical point, and the one below which the phases of
// a traced point count as next to the critical point: where the curve
// passes it to the other side, or where the arms traced alone end.
constexpr double kAzeotropeDensities = 1.0;
constexpr double kCriticalDensities = 0.1;

// The largest |ln K| of u where its phases may be next to the critical point;
// infinity at an azeotrope.
double nearCriticalLnK(const EnvelopeSystem& sys, const std::vector<double>& u) {
  return lnDensityRatio(sys, u) < kAzeotropeDensities ? largestLnK(sys, u) : HUGE_VAL;
}

// A saturation state of the feed (kind 1 bubble, 2 dew) as a point of the
// curve, solved there with its temperature held.
bool pointOf(const EnvelopeSystem& sys, const Sat& sat, int kind, std::vector<double>& u) {
  if (!(sat.Dl > sat.Dv) || !(sat.Dv > 0) || !(sat.T > 0)) return false;
  const Comp& w = kind == 1 ? sat.y : sat.x;
  u.assign(sys.unknowns(), 0.0);
  for (int k = 0; k < sys.m; ++k) {
    const int i = sys.idx[k];
    if (!(w[i] > 0)) return false;
    u[k] = std::log(w[i] / sys.z[i]);
  }
  u[sys.iT()] = std::log(sat.T);
  u[sys.iDz()] = std::log(kind == 1 ? sat.Dl : sat.Dv);
  u[sys.iDw()] = std::log(kind == 1 ? sat.Dv : sat.Dl);
  return sys.solve(u, sys.iT(), 30) >= 0 && !sys.trivial(u);
}

// The saturation state of the feed at T (kind 1 bubble, 2 dew) as a point of the curve.
bool startAt(const EnvelopeSystem& sys, double T, int kind, std::vector<double>& u) {
  Sat sat;
  Error e;
  return saturationT(sys.s, T, sys.z, kind, sat, e) && pointOf(sys, sat, kind, u);
}

// Follows the curve from points.back(), up in temperature first, until it
// comes back to Tlow on the other side of the critical point (true), or
// stalls (false). Near the critical point the curve is approached in steps of
// at most half the distance left in ln K, then jumped over to the mirror
// point, where ln K has the other sign; `passCritical` false stops there
// instead. With `down` it follows the curve down in temperature to Tlow on
// the side it starts on.
bool traceArm(const EnvelopeSystem& sys, double Tlow, bool passCritical, std::vector<std::vector<double>>& points,
              bool down = false) {
  const Substance& s = sys.s;
  const int N = sys.unknowns();
  const double lnTlow = std::log(Tlow);
  std::vector<double> dir(N, 0.0);
  dir[sys.iT()] = down ? -1.0 : 1.0;
  double h = 0.01;
  double highest = 0;
  for (int i : sys.idx) highest = std::max(highest, s.pcm[i]);
  const bool startedBubble = points.back()[sys.iDz()] > points.back()[sys.iDw()];
  for (int n = 0; n < kEnvelopePoints; ++n) {
    const std::vector<double>& last = points.back();
    const double nearCritical = nearCriticalLnK(sys, last);
    if (!passCritical && nearCritical < 0.02) return false;
    // the unknown that changes fastest, and the curve's direction there;
    // next to the critical point a ln K (the trivial solution has them all 0)
    const bool lnKOnly = nearCritical < 0.3;
    int j = lnKOnly ? 0 : sys.iT();
    for (int c = 0; c < (lnKOnly ? sys.m : N); ++c)
      if (std::fabs(dir[c]) > std::fabs(dir[j])) j = c;
    std::vector<double> d;
    if (!sys.tangent(last, j, d)) return false;
    double dot = 0;
    for (int c = 0; c < N; ++c) dot += d[c] * dir[c];
    if (dot < 0)
      for (double& v : d) v = -v;
    for (int c = 0; c < (lnKOnly ? sys.m : N); ++c)
      if (std::fabs(d[c]) > std::fabs(d[j])) j = c;
    const double S0 = last[j];
    bool jump = false;
    double hmax = kEnvelopeStep;
    if (lnKOnly && d[j] * S0 < 0) {
      if (std::fabs(S0) <= 0.01 && lnDensityRatio(sys, last) <= kCriticalDensities) {
        if (!passCritical) return false;
        jump = true;
      } else {
        hmax = 0.5 * std::fabs(S0 / d[j]);
      }
    }
    bool stepped = false, leapt = false;
    while (h > 1e-7) {
      const double step = jump ? -2.0 * S0 / d[j] : std::min(h, hmax);
      std::vector<double> next(N);
      for (int c = 0; c < N; ++c) next[c] = last[c] + step * d[c];
      const std::vector<double> guess = next;
      const int its = sys.solve(next, j, leapt ? 30 : 12);
      double moved = 0;
      for (int c = 0; c < N; ++c) moved = std::max(moved, std::fabs(next[c] - guess[c]));
      const bool flipped = (next[sys.iDz()] > next[sys.iDw()]) != (last[sys.iDz()] > last[sys.iDw()]);
      // The correction may be as large as the rounding of the solution
      // itself: with many components (heavy ones at the cold end, where
      // their ln K reach 70) some 1e-5 of its unknowns. Next to the
      // critical point, where a wrong root lies that close, it may not.
      bool good = its >= 0 && its <= (leapt ? 30 : 6) && !sys.trivial(next) &&
                  moved <= 0.5 * std::fabs(step) + (lnKOnly ? 1e-9 : 2e-5);
      if (good && jump) good = flipped;
      if (!good) {
        if (jump) {
          jump = false;
          hmax = 0.25 * std::fabs(S0 / d[j]);
        } else if (h * 0.5 <= 1e-7 && !leapt && passCritical && lnKOnly && d[j] * S0 < 0 &&
                   lnDensityRatio(sys, last) <= kCriticalDensities) {
          // The approach stalls short of the critical point (its Newton
          // steps no longer settle where the equations are nearly singular,
          // for many components some 0.02-0.05 in ln K before it): over it
          // to the mirror point from here.
          jump = leapt = true;
        } else {
          h *= 0.5;
        }
        continue;
      }
      points.push_back(next);
      dir = d;
      if (its <= 3) h = std::min(1.5 * h, kEnvelopeStep);
      stepped = true;
      break;
    }
    if (!stepped) return false;
    const std::vector<double>& p = points.back();
    const double pz = pressureAt(s, std::exp(p[sys.iT()]), std::exp(p[sys.iDz()]), sys.z);
    if (!(pz < 100.0 * highest)) return false;  // a bubble curve that does not close
    const bool bubble = p[sys.iDz()] > p[sys.iDw()];
    if ((down || bubble != startedBubble) && p[sys.iT()] <= lnTlow) {
      // past the saturation point at Tlow: that point itself ends the arm
      const std::vector<double>& before = points[points.size() - 2];
      const double t = (lnTlow - before[sys.iT()]) / (p[sys.iT()] - before[sys.iT()]);
      std::vector<double> end(N);
      for (int c = 0; c < N; ++c) end[c] = before[c] + t * (p[c] - before[c]);
      end[sys.iT()] = lnTlow;
      points.pop_back();
      if (sys.solve(end, sys.iT(), 30) < 0 || sys.trivial(end)) return false;
      points.push_back(end);
      return true;
    }
  }
  return false;
}

// The envelope from the dew point at Tlow (or the lowest temperature above
// it where one is found) round the critical point to the bubble point there;
// where the critical point is not passed, the bubble arm is traced from its
// own end at Tlow up to the critical point.
// The side of the envelope a traced point lies on: 1 the feed is the liquid.
int sideOf(const EnvelopeSystem& sys, const std::vector<double>& u) { return u[sys.iDz()] > u[sys.iDw()] ? 1 : 2; }

// Whether the traced points go round the critical point once: dew points up
// to it, bubble points after it, the two sides meeting (or the arms traced
// alone ending) where the phases' densities meet. A trace that turned from
// one line to the other elsewhere (at an azeotrope, where the lines touch)
// is not the envelope: its highest temperature and pressure are not the
// mixture's.
// (Where the curve was traced past the critical point and then stopped on
// the bubble line, the bubble arm traced alone follows: a gap between two
// bubble points.)
bool roundTheCriticalPoint(const EnvelopeSystem& sys, const EnvelopeTrace& tr) {
  const auto& pts = tr.points;
  if (pts.size() < 3 || sideOf(sys, pts.front()) != 2 || sideOf(sys, pts.back()) != 1) return false;
  int turns = 0;
  for (size_t k = 0; k + 1 < pts.size(); ++k) {
    if (sideOf(sys, pts[k]) == sideOf(sys, pts[k + 1])) continue;
    if (sideOf(sys, pts[k]) != 2 || ++turns > 1) return false;
    if (lnDensityRatio(sys, pts[k]) > 2 * kCriticalDensities || lnDensityRatio(sys, pts[k + 1]) > 2 * kCriticalDensities)
      return false;
  }
  return turns == 1;
}

void traceEnvelope(const Substance& s, const Comp& z, double Tlow, EnvelopeTrace& tr) {
  tr = EnvelopeTrace{&s, s.generation, z, Tlow, false, 0, {}};
  EnvelopeSystem sys(s, z);
  if (sys.m < 2) return;
  std::vector<double> u;
  double T0 = Tlow;
  bool found = false;
  // (up to some 1.8 Tlow: R504's dew points by temperature are found from 1.5 Tlow)
  for (int k = 0; k < 40 && !found; ++k) {
    T0 = Tlow * (1.0 + 0.02 * k);
    found = startAt(sys, T0, 2, u);
  }
  if (!found) return;
  if (T0 > Tlow) {
    // The dew line below the first point found (where the searches by
    // temperature give out, as R504's below some 222 K does): followed
    // down from it towards Tlow, as far as it goes (R504's to 210.3 K).
    std::vector<std::vector<double>> below{u};
    const bool reached = traceArm(sys, Tlow, false, below, true);
    while (below.size() > 1 && sideOf(sys, below.back()) != 2) below.pop_back();
    tr.points.assign(below.rbegin(), below.rend() - 1);
    if (reached && below.size() > 1) T0 = Tlow;
  }
  tr.points.push_back(u);
  if (traceArm(sys, Tlow, true, tr.points)) {
    tr.complete = T0 == Tlow && roundTheCriticalPoint(sys, tr);
    return;
  }
  // the dew arm up to where it stopped, without its last steps next to the critical point
  while (tr.points.size() > 1 && nearCriticalLnK(sys, tr.points.back()) < 0.02) tr.points.pop_back();
  std::vector<std::vector<double>> bubble;
  double T1 = Tlow;
  found = false;
  for (int k = 0; k < 20 && !found; ++k) {
    T1 = Tlow * (1.0 + 0.02 * k);
    found = startAt(sys, T1, 1, u);
  }
  if (!found) return;
  bubble.push_back(u);
  traceArm(sys, Tlow, false, bubble);
  tr.gap = tr.points.size();
  tr.points.insert(tr.points.end(), bubble.rbegin(), bubble.rend());
  tr.complete = T0 == Tlow && T1 == Tlow && roundTheCriticalPoint(sys, tr);
}

// Regula falsi (Illinois) over the parameter of the segment from a to b for
// the point where g (ga at a, gb at b, of opposite signs) is zero, each point
// solved with the unknown j held: best is the point of the smallest |g|
// found (a when none is), gBest its g.
template <class G>
void falsePosition(const EnvelopeSystem& sys, const std::vector<double>& a, const std::vector<double>& b, int j,
                   double ga, double gb, G g, std::vector<double>& best, double& gBest) {
  const int N = sys.unknowns();
  best = a;
  gBest = ga;
  double ta = 0, tb = 1;
  int side = 0;
  for (int it = 0; it < 80 && std::fabs(gBest) > 1e-12 && tb - ta > 1e-15; ++it) {
    const double t = std::clamp(ta - ga * (tb - ta) / (gb - ga), ta + 1e-4 * (tb - ta), tb - 1e-4 * (tb - ta));
    std::vector<double> u(N);
    for (int c = 0; c < N; ++c) u[c] = a[c] + t * (b[c] - a[c]);
    if (sys.solve(u, j) < 0 || sys.trivial(u)) break;
    const double v = g(u);
    if (std::fabs(v) < std::fabs(gBest)) {
      best = u;
      gBest = v;
    }
    if ((v > 0) == (ga > 0)) {
      ta = t;
      ga = v;
      if (side == -1) gb *= 0.5;
      side = -1;
    } else {
      tb = t;
      gb = v;
      if (side == 1) ga *= 0.5;
      side = 1;
    }
  }
}

// The state of u as a saturation answer; the side: 1 the feed is the liquid.
int envelopeAnswer(const EnvelopeSystem& sys, const std::vector<double>& u, Sat& out) {
  double sum;
  const Comp w = sys.incipient(u, sum);
  const double T = std::exp(u[sys.iT()]), Dz = std::exp(u[sys.iDz()]), Dw = std::exp(u[sys.iDw()]);
  const bool bubble = Dz > Dw;
  out.T = T;
  out.Dl = bubble ? Dz : Dw;
  out.Dv = bubble ? Dw : Dz;
  out.x = bubble ? sys.z : w;
  out.y = bubble ? w : sys.z;
  // the vapour's pressure: the liquid's is a difference of nearly equal numbers at low temperatures
  out.p = pressureAt(sys.s, T, out.Dv, out.y);
  return bubble ? 1 : 2;
}

// For the segment from a to b of the traced curve that passes the critical
// point (a on the side `kind`, b on the other), the point of the segment just
// short of the critical point on a's side, solved with the ln K that changes
// most held: the piece from a to it is the end of a's arm. False where no such
// point is found.
bool shortOfCritical(const EnvelopeSystem& sys, const std::vector<double>& a, const std::vector<double>& b, int kind,
                     std::vector<double>& mid) {
  int j = 0;
  for (int c = 1; c < sys.m; ++c)
    if (std::fabs(b[c] - a[c]) > std::fabs(b[j] - a[j])) j = c;
  if (!((a[j] > 0) != (b[j] > 0))) return false;
  for (double rest : {1e-3, 1e-2, 0.1}) {
    const double t = a[j] / (a[j] - b[j]) * (1.0 - rest);
    mid.assign(a.size(), 0.0);
    for (size_t c = 0; c < a.size(); ++c) mid[c] = a[c] + t * (b[c] - a[c]);
    if (sys.solve(mid, j, 30) >= 0 && !sys.trivial(mid) && (mid[sys.iDz()] > mid[sys.iDw()] ? 1 : 2) == kind)
      return true;
  }
  return false;
}

}  // namespace

namespace {

bool tracing = false;  // the saturation calls of a trace do not ask for one

// The envelope of z traced from Tlow, traced now when it is not the last one.
bool isTraceOf(const EnvelopeTrace& tr, const Substance& s, const Comp& z, double Tlow) {
  bool same = tr.s == &s && tr.generation == s.generation && tr.Tlow == Tlow;
  for (int i = 0; i < kMaxComponents && same; ++i) same = std::fabs(tr.z[i] - z[i]) <= 1e-14;
  return same;
}

const EnvelopeTrace& envelopeOf(const Substance& s, const Comp& z, double Tlow) {
  if (tracing || isTraceOf(*lastTraced, s, z, Tlow)) return *lastTraced;
  EnvelopeTrace& other = lastTraced == &traced[0] ? traced[1] : traced[0];
  lastTraced = &other;
  if (!isTraceOf(other, s, z, Tlow)) {
    tracing = true;
    EvalBudgetApart budget(kTraceBudget);
    traceEnvelope(s, z, Tlow, other);
    tracing = false;
  }
  return other;
}

}  // namespace

bool polishSaturation(const Substance& s, const Comp& z, int kind, Sat& sat) {
  EnvelopeSystem sys(s, z);
  std::vector<double> u;
  if (sys.m < 2 || !pointOf(sys, sat, kind, u) || sideOf(sys, u) != kind) return false;
  Sat out;
  envelopeAnswer(sys, u, out);
  // the same point, not another one of the curve
  if (!(std::fabs(std::log(out.p / sat.p)) < 1e-3)) return false;
  sat = out;
  return true;
}

double envelopeLowT(const Substance& s, const Comp& z) {
  double T = 0;
  for (int i = 0; i < s.n(); ++i) T += z[i] * s.fluids[i]->Tmin;
  return T;
}

double cricondentherm(const Substance& s, const Comp& z, bool trace) {
  if (pureIndex(s, z) >= 0) return 0;
  const double Tlow = envelopeLowT(s, z);
  if (trace && Tlow > 0) envelopeOf(s, z, Tlow);
  if (!isTraceOf(*lastTraced, s, z, Tlow) || !lastTraced->complete) return 0;
  EnvelopeSystem sys(s, z);
  const auto& pts = lastTraced->points;
  size_t top = 0;
  for (size_t k = 1; k < pts.size(); ++k)
    if (pts[k][sys.iT()] > pts[top][sys.iT()]) top = k;
  double highest = pts[top][sys.iT()];
  // between the traced points: the top of the parabola in ln p through the
  // highest point and its neighbours on the same arm
  if (top > 0 && top + 1 < pts.size() && sideOf(sys, pts[top - 1]) == sideOf(sys, pts[top]) &&
      sideOf(sys, pts[top + 1]) == sideOf(sys, pts[top])) {
    double x[3], y[3];
    for (int k = 0; k < 3; ++k) {
      Sat sat;
      envelopeAnswer(sys, pts[top - 1 + k], sat);
      x[k] = std::log(sat.p);
      y[k] = pts[top - 1 + k][sys.iT()];
    }
    const double d01 = (y[1] - y[0]) / (x[1] - x[0]), d12 = (y[2] - y[1]) / (x[2] - x[1]);
    const double a = (d12 - d01) / (x[2] - x[0]);
    if (std::isfinite(a) && a < 0) {
      const double xv = 0.5 * (x[0] + x[1]) - d01 / (2 * a);
      const double yv = y[1] + d12 * (xv - x[1]) + a * (xv - x[1]) * (xv - x[2]);
      if (std::isfinite(yv) && yv >= highest && xv > std::min(x[0], x[2]) && xv < std::max(x[0], x[2])) highest = yv;
    }
  }
  return std::exp(highest);
}

int envelopeAtDensity(const Substance& s, double D, const Comp& z, double Tlow, Sat& out, bool wholeOnly) {
  if (!(D > 0) || !std::isfinite(D) || !(Tlow > 0)) return 0;
  if (tracing) return 0;
  const EnvelopeTrace& tr = envelopeOf(s, z, Tlow);
  // (the points of a trace that did not go round the critical point may run
  // off to states far outside the equation's range: its answers are the
  // caller's to judge)
  if (!tr.complete && wholeOnly) return 0;
  const auto& pts = tr.points;
  if (pts.size() < 2) return 0;
  EnvelopeSystem sys(s, z);
  const int N = sys.unknowns(), iDz = sys.iDz();
  const double lnD = std::log(D);
  if (lnD < pts.front()[iDz] || lnD > pts.back()[iDz]) return tr.complete ? 3 : 0;
  // the point on the segment from a to b; 0 when none is found there
  auto onSegment = [&](const std::vector<double>& a, const std::vector<double>& b, std::vector<double>& best) {
    auto between = [&](double t) {
      std::vector<double> u(N);
      for (int c = 0; c < N; ++c) u[c] = a[c] + t * (b[c] - a[c]);
      return u;
    };
    best = a;
    if (lnD == a[iDz]) return envelopeAnswer(sys, a, out);
    if (lnD == b[iDz]) return envelopeAnswer(sys, b, out);
    const bool acrossCritical = (a[iDz] > a[sys.iDw()]) != (b[iDz] > b[sys.iDw()]);
    {
      std::vector<double> u = between((lnD - a[iDz]) / (b[iDz] - a[iDz]));
      u[iDz] = lnD;
      const double lo = std::min(a[sys.iT()], b[sys.iT()]) - 0.01, hi = std::max(a[sys.iT()], b[sys.iT()]) + 0.01;
      if (sys.solve(u, iDz) >= 0 && !sys.trivial(u) && u[sys.iT()] >= lo && u[sys.iT()] <= hi)
        return envelopeAnswer(sys, u, out);
    }
    // Along the segment by the unknown that changes most in it (a ln K
    // across the critical point), the point whose feed density is D:
    // regula falsi (Illinois) over the segment's parameter.
    int j = 0;
    for (int c = 1; c < (acrossCritical ? sys.m : N); ++c)
      if (std::fabs(b[c] - a[c]) > std::fabs(b[j] - a[j])) j = c;
    double gBest;
    falsePosition(sys, a, b, j, a[iDz] - lnD, b[iDz] - lnD, [&](const std::vector<double>& u) { return u[iDz] - lnD; },
                  best, gBest);
    return std::fabs(gBest) <= 1e-10 ? envelopeAnswer(sys, best, out) : 0;
  };
  // Next to the critical point an isochore may meet the curve more than once:
  // the first point found from the dew end is answered.
  const std::vector<double>* critical = nullptr;
  std::vector<double> nearest;
  for (size_t k = 0; k + 1 < pts.size(); ++k) {
    const std::vector<double>&a = pts[k], &b = pts[k + 1];
    if (!((a[iDz] <= lnD && lnD <= b[iDz]) || (b[iDz] <= lnD && lnD <= a[iDz]))) continue;
    std::vector<double> best;
    if (const int side = onSegment(a, b, best)) return side;
    if (!critical && (a[iDz] > a[sys.iDw()]) != (b[iDz] > b[sys.iDw()])) {
      critical = &a;
      nearest = best;
    }
  }
  if (!critical) return 0;
  // closer to the critical point than the phases can be told apart: both
  // are the feed there, at the temperature of the nearest point found
  const double T = std::exp(nearest[sys.iT()]);
  out.T = T;
  out.Dl = out.Dv = D;
  out.x = out.y = z;
  out.p = pressureAt(s, T, D, z);
  return D >= std::exp(nearest[sys.iDw()]) ? 1 : 2;
}

namespace {

// Walks the arm `kind` of the envelope of z from its low-temperature end (the
// dew arm is traced first, the bubble arm ends the curve) segment by segment,
// the segment that passes the critical point cut short of it, for the point
// at which a quantity holds its asked value: held(sys, u) is the quantity at
// u less that value. A segment whose ends lie on both sides of it goes to
// solve(sys, a, b, ga, gb), which answers the side found or 0 to walk on; an
// end that holds the value itself is the answer.
template <class Held, class Solve>
int walkArm(const Substance& s, const Comp& z, double Tlow, int kind, Held held, Solve solve, Sat& out) {
  if (tracing) return 0;
  const EnvelopeTrace& tr = envelopeOf(s, z, Tlow);
  const auto& pts = tr.points;
  if (pts.size() < 2) return 0;
  EnvelopeSystem sys(s, z);
  const size_t n = pts.size();
  for (size_t step = 0; step + 1 < n; ++step) {
    const size_t k = kind == 2 ? step : n - 2 - step;
    if (tr.gap > 0 && k + 1 == tr.gap) continue;  // the two arms' ends are not joined
    const std::vector<double>&a = pts[kind == 2 ? k : k + 1], &b0 = pts[kind == 2 ? k + 1 : k];
    if (sideOf(sys, a) != kind) continue;
    std::vector<double> mid;
    if (sideOf(sys, b0) != kind && !shortOfCritical(sys, a, b0, kind, mid)) continue;
    const std::vector<double>& b = sideOf(sys, b0) == kind ? b0 : mid;
    const double ga = held(sys, a), gb = held(sys, b);
    if (!std::isfinite(ga) || !std::isfinite(gb)) continue;
    if (ga == 0) return envelopeAnswer(sys, a, out);
    if ((ga > 0) == (gb > 0)) continue;
    if (const int found = solve(sys, a, b, ga, gb)) return found;
  }
  return 0;
}

}  // namespace

int envelopeAtPressure(const Substance& s, double p, const Comp& z, double Tlow, int kind, Sat& out) {
  if (!(p > 0) || !std::isfinite(p) || !(Tlow > 0) || (kind != 1 && kind != 2)) return 0;
  const double lnp = std::log(p);
  auto lnPLess = [&](const EnvelopeSystem& sys, const std::vector<double>& u) {
    Sat sat;
    envelopeAnswer(sys, u, sat);
    return sat.p > 0 ? std::log(sat.p) - lnp : std::nan("");
  };
  // the point of the segment from a to b whose pressure is p, each point
  // solved with the unknown that changes most along the segment held
  auto onSegment = [&](const EnvelopeSystem& sys, const std::vector<double>& a, const std::vector<double>& b,
                       double ga, double gb) {
    const int N = sys.unknowns();
    int j = 0;
    for (int c = 1; c < N; ++c)
      if (std::fabs(b[c] - a[c]) > std::fabs(b[j] - a[j])) j = c;
    std::vector<double> best;
    double gBest;
    falsePosition(sys, a, b, j, ga, gb, [&](const std::vector<double>& u) { return lnPLess(sys, u); }, best, gBest);
    // next to the critical point the points solved along the segment carry
    // noise of some 1e-10 in ln p: the pressure holds to 1e-9
    return std::fabs(gBest) <= 1e-9 ? envelopeAnswer(sys, best, out) : 0;
  };
  return walkArm(s, z, Tlow, kind, lnPLess, onSegment, out);
}

int envelopeAtTemperature(const Substance& s, double T, const Comp& z, double Tlow, int kind, Sat& out) {
  if (!(T > 0) || !std::isfinite(T) || !(Tlow > 0) || (kind != 1 && kind != 2)) return 0;
  const double lnT = std::log(T);
  auto lnTLess = [&](const EnvelopeSystem& sys, const std::vector<double>& u) { return u[sys.iT()] - lnT; };
  auto onSegment = [&](const EnvelopeSystem& sys, const std::vector<double>& a, const std::vector<double>& b,
                       double ga, double gb) {
    const int N = sys.unknowns(), iT = sys.iT();
    // the segment's point at T, solved with T held from the straight line
    // between its ends; it must stay next to the segment
    std::vector<double> u(N);
    const double t = ga / (ga - gb);
    for (int c = 0; c < N; ++c) u[c] = a[c] + t * (b[c] - a[c]);
    u[iT] = lnT;
    if (sys.solve(u, iT, 30) >= 0 && !sys.trivial(u) && sideOf(sys, u) == kind) {
      bool near = true;
      for (int c = 0; c < N && near; ++c) {
        const double lo = std::min(a[c], b[c]), hi = std::max(a[c], b[c]);
        near = u[c] >= lo - 0.5 * (hi - lo) - 1e-9 && u[c] <= hi + 0.5 * (hi - lo) + 1e-9;
      }
      if (near) return envelopeAnswer(sys, u, out);
    }
    // else along the segment by the unknown that changes most in it
    int j = 0;
    for (int c = 1; c < N; ++c)
      if (c != iT && std::fabs(b[c] - a[c]) > std::fabs(b[j] - a[j])) j = c;
    std::vector<double> best;
    double gBest;
    falsePosition(sys, a, b, j, ga, gb, [&](const std::vector<double>& v) { return lnTLess(sys, v); }, best, gBest);
    return std::fabs(gBest) <= 1e-12 && sideOf(sys, best) == kind ? envelopeAnswer(sys, best, out) : 0;
  };
  return walkArm(s, z, Tlow, kind, lnTLess, onSegment, out);
}

double envelopeCricondenbar(const Substance& s, const Comp& z, double Tlow) {
  if (tracing || !(Tlow > 0)) return 0;
  const EnvelopeTrace& tr = envelopeOf(s, z, Tlow);
  if (!tr.complete || tr.points.size() < 2) return 0;
  EnvelopeSystem sys(s, z);
  double highest = 0;
  for (const auto& u : tr.points) {
    Sat sat;
    envelopeAnswer(sys, u, sat);
    if (sat.p > highest) highest = sat.p;
  }
  // the critical point lies within the last step of the traced points
  double Tc, pc, Dc;
  if (mixtureCriticalPoint(s, z, Tc, pc, Dc)) highest = std::max(highest, pc);
  return highest;
}

double envelopeBubbleArmHighestT(const Substance& s, const Comp& z, double Tlow) {
  if (tracing || !(Tlow > 0)) return 0;
  const EnvelopeTrace& tr = envelopeOf(s, z, Tlow);
  if (!tr.complete) return 0;
  EnvelopeSystem sys(s, z);
  double highest = 0;
  for (const auto& u : tr.points)
    if (sideOf(sys, u) == 1) highest = std::max(highest, std::exp(u[sys.iT()]));
  return highest;
}

double envelopeArmHighest(const Substance& s, const Comp& z, double Tlow, int kind, double pAbove) {
  if (tracing || !(Tlow > 0) || (kind != 1 && kind != 2)) return 0;
  const EnvelopeTrace& tr = envelopeOf(s, z, Tlow);
  if (!tr.complete || tr.points.size() < 2) return 0;
  EnvelopeSystem sys(s, z);
  double highest = 0;
  for (size_t k = 0; k < tr.points.size(); ++k) {
    const std::vector<double>& u = tr.points[k];
    // the points next to where the arms meet count for both arms
    const bool flank = (k > 0 && sideOf(sys, tr.points[k - 1]) != sideOf(sys, u)) ||
                       (k + 1 < tr.points.size() && sideOf(sys, tr.points[k + 1]) != sideOf(sys, u));
    if (sideOf(sys, u) != kind && !flank) continue;
    Sat sat;
    envelopeAnswer(sys, u, sat);
    if (sat.p > highest) highest = sat.p;
  }
  // the critical point lies between the flanking points, whose pressures
  // bound it on the arm that falls towards it; where it may lie above both
  // (for a pressure close above them), it is asked for
  if (!(pAbove > 0) || (pAbove > highest && pAbove <= highest * 1.02)) {
    double Tc, pc, Dc;
    if (mixtureCriticalPoint(s, z, Tc, pc, Dc)) highest = std::max(highest, pc);
  }
  return highest;
}

}  // namespace praxol
