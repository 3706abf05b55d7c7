#include "thermo.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace praxol {

namespace {

constexpr double kPRef = 101.325;  // kPa, for the entropy of the ideal gas at D = 0

bool finite(double v) { return std::isfinite(v); }

// Brent's method on [a, b] with f(a), f(b) of opposite sign.
bool brent(const std::function<double(double)>& f, double a, double b, double fa, double fb, double tol,
           double& root, int maxIter = 200) {
  if (!finite(fa) || !finite(fb)) return false;
  if (fa == 0) {
    root = a;
    return true;
  }
  if (fb == 0) {
    root = b;
    return true;
  }
  if ((fa > 0) == (fb > 0)) return false;
  double c = a, fc = fa, d = b - a, e = d;
  for (int i = 0; i < maxIter; ++i) {
    if ((fb > 0) == (fc > 0)) {
      c = a;
      fc = fa;
      d = e = b - a;
    }
    if (std::fabs(fc) < std::fabs(fb)) {
      a = b; b = c; c = a;
      fa = fb; fb = fc; fc = fa;
    }
    const double tol1 = 2.0 * 1e-15 * std::fabs(b) + 0.5 * tol;
    const double xm = 0.5 * (c - b);
    if (std::fabs(xm) <= tol1 || fb == 0) {
      root = b;
      return true;
    }
    if (std::fabs(e) >= tol1 && std::fabs(fa) > std::fabs(fb)) {
      double s = fb / fa, p, q;
      if (a == c) {
        p = 2.0 * xm * s;
        q = 1.0 - s;
      } else {
        const double qq = fa / fc, r = fb / fc;
        p = s * (2.0 * xm * qq * (qq - r) - (b - a) * (r - 1.0));
        q = (qq - 1.0) * (r - 1.0) * (s - 1.0);
      }
      if (p > 0) q = -q;
      p = std::fabs(p);
      if (2.0 * p < std::min(3.0 * xm * q - std::fabs(tol1 * q), std::fabs(e * q))) {
        e = d;
        d = p / q;
      } else {
        d = xm;
        e = d;
      }
    } else {
      d = xm;
      e = d;
    }
    a = b;
    fa = fb;
    b += std::fabs(d) > tol1 ? d : (xm > 0 ? tol1 : -tol1);
    fb = f(b);
    if (!finite(fb)) return false;
  }
  root = b;
  return true;
}

// Scans [lo, hi] (geometrically when geo) for sign changes of f and refines them.
std::vector<double> allRoots(const std::function<double(double)>& f, double lo, double hi, int n, bool geo,
                             double tol) {
  std::vector<double> roots;
  double xp = lo, fp = f(lo);
  for (int i = 1; i <= n; ++i) {
    const double t = static_cast<double>(i) / n;
    const double x = geo ? lo * std::pow(hi / lo, t) : lo + (hi - lo) * t;
    const double fx = f(x);
    if (finite(fp) && finite(fx) && ((fp <= 0) != (fx <= 0))) {
      double r;
      if (brent(f, xp, x, fp, fx, tol * std::max(1.0, std::fabs(x)), r)) roots.push_back(r);
    }
    xp = x;
    fp = fx;
  }
  return roots;
}

Comp normalized(const Comp& x, int n) {
  Comp r{};
  double s = 0;
  for (int i = 0; i < n; ++i) s += std::max(0.0, x[i]);
  for (int i = 0; i < n; ++i) r[i] = s > 0 ? std::max(0.0, x[i]) / s : 0.0;
  return r;
}

}  // namespace

namespace {
constexpr long kUnlimited = std::numeric_limits<long>::max();
long budgetLeft = kUnlimited;  // the library runs on one thread
int budgetDepth = 0;
bool budgetSpent = false;
long long totalEvaluations = 0;
}  // namespace

EvalBudget::EvalBudget(long limit) : saved_(budgetLeft) {
  if (budgetDepth++ == 0) budgetSpent = false;
  budgetLeft = std::min(budgetLeft, limit);
  start_ = budgetLeft;
}

EvalBudget::~EvalBudget() {
  const long used = start_ - budgetLeft;
  const bool ranOut = budgetLeft <= 0;
  budgetLeft = saved_ == kUnlimited ? kUnlimited : saved_ - used;
  // only this scope's own budget ran out: its computation failed, which its
  // caller sees; the outer computation goes on
  if (ranOut && budgetLeft > 0) budgetSpent = false;
  if (--budgetDepth == 0) {
    budgetLeft = kUnlimited;
    budgetSpent = false;
  }
}

EvalBudgetApart::EvalBudgetApart(long limit) : saved_(budgetLeft), savedSpent_(budgetSpent) {
  ++budgetDepth;
  budgetLeft = limit;
  budgetSpent = false;
}

EvalBudgetApart::~EvalBudgetApart() {
  budgetLeft = saved_;
  budgetSpent = savedSpent_;
  if (--budgetDepth == 0) {
    budgetLeft = kUnlimited;
    budgetSpent = false;
  }
}

bool EvalBudget::spent() { return budgetSpent; }

long long EvalBudget::total() { return totalEvaluations; }

bool EvalBudget::charge() {
  ++totalEvaluations;
  if (budgetLeft == kUnlimited) return true;
  if (budgetLeft <= 0) {
    budgetSpent = true;
    return false;
  }
  --budgetLeft;
  return true;
}

namespace {
Derivs notANumber() {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  Derivs d;
  d.a = d.aT = d.aTT = d.aD = d.aDD = d.aDT = d.aDDD = nan;
  return d;
}
}  // namespace

void Substance::rebuildModel() {
  static unsigned models = 0;
  generation = ++models;
  cubic = cubicMode != 0 || preferCubic;
  for (const auto& f : fluids) cubic = cubic || !f->hasReferenceEquation();
  if (cubic) {
    model = std::make_unique<PengRobinson>(fluids, kij);
  } else {
    model = std::make_unique<MultiFluid>(fluids, pairs);
  }
  Tcm.assign(n(), 0);
  pcm.assign(n(), 0);
  Dcm.assign(n(), 0);
  for (int i = 0; i < n(); ++i) {
    if (!cubic) {
      // the reference equations pass close to the critical point of the data;
      // their own critical point (where saturation ends) is solved from there
      const FluidData& f = *fluids[i];
      Tcm[i] = f.Tc;
      pcm[i] = f.pc;
      Dcm[i] = f.Dc;
      Comp x{};
      x[i] = 1.0;
      double Tc, pc, Dc;
      // (some equations put it a little away from the published one: heptane's
      // lies 1 K above, so that the published point is inside its two-phase region)
      if (!f.pseudoPure && criticalPoint(*this, x, Tc, pc, Dc) && std::fabs(Tc / f.Tc - 1.0) < 0.01 &&
          std::fabs(Dc / f.Dc - 1.0) < 0.15 && std::fabs(pc / f.pc - 1.0) < 0.05) {
        Tcm[i] = Tc;
        pcm[i] = pc;
        Dcm[i] = Dc;
      }
      continue;
    }
    Comp x{};
    x[i] = 1.0;
    double Tc = fluids[i]->Tc, pc = fluids[i]->pc, Dc = fluids[i]->Dc;
    Tcm[i] = Tc;
    pcm[i] = pc;
    Dcm[i] = Dc;
    if (criticalPoint(*this, x, Tc, pc, Dc)) {
      Tcm[i] = Tc;
      pcm[i] = pc;
      Dcm[i] = Dc;
    }
  }
  ptpm.assign(n(), 0);
  Dltpm.assign(n(), 0);
  for (int i = 0; i < n(); ++i) {
    Comp x{};
    x[i] = 1.0;
    Sat sat;
    Error err;
    if (fluids[i]->Ttp > 0 && fluids[i]->Ttp < Tcm[i] && saturationT(*this, fluids[i]->Ttp, x, 1, sat, err)) {
      ptpm[i] = sat.p;
      Dltpm[i] = sat.Dl;
    } else {
      ptpm[i] = fluids[i]->ptp;
      Dltpm[i] = fluids[i]->Dtpl;
    }
  }
}

double gasConstant(const Substance& s, const Comp& x) {
  double R = 0;
  for (int i = 0; i < s.n(); ++i) R += x[i] * s.fluids[i]->R;
  return R > 0 ? R : 8.314462618;
}

double molarMass(const Substance& s, const Comp& x) {
  double M = 0;
  for (int i = 0; i < s.n(); ++i) M += x[i] * s.fluids[i]->M;
  return M;
}

int pureIndex(const Substance& s, const Comp& x) {
  // one fluid, or the same fluid file named more than once
  int idx = -1;
  for (int i = 0; i < s.n(); ++i) {
    if (x[i] > 0) {
      if (idx < 0) {
        idx = i;
      } else if (s.fluids[i] != s.fluids[idx]) {
        return -1;
      }
    }
  }
  return idx;
}

Derivs residualPart(const Substance& s, double T, double D, const Comp& x) {
  if (!EvalBudget::charge()) return notANumber();
  return s.model->residual(T, D, x.data());
}

Derivs idealPart(const Substance& s, double T, double D, const Comp& x) {
  Derivs r;
  const double R = gasConstant(s, x);
  for (int i = 0; i < s.n(); ++i) {
    if (x[i] <= 0) continue;
    Derivs di = s.fluids[i]->idealPart(T, D);
    // per-fluid gas constants differ slightly; scale to the mixture's
    const double f = x[i] * s.fluids[i]->R / R;
    r.a += f * di.a + x[i] * std::log(x[i]);
    r.aT += f * di.aT;
    r.aTT += f * di.aTT;
    if (!s.dh.empty()) {
      r.a += x[i] * (s.dh[i] / (R * T) - s.ds[i] / R);
      r.aT += -x[i] * s.dh[i] / (R * T);
      r.aTT += 2.0 * x[i] * s.dh[i] / (R * T);
    }
  }
  r.aD = 1.0;
  r.aDD = -1.0;
  r.aDDD = 2.0;
  return r;
}

double pressureAt(const Substance& s, double T, double D, const Comp& x) {
  if (D <= 0) return 0.0;
  const Derivs r = residualPart(s, T, D, x);
  return D * gasConstant(s, x) * T * (1.0 + r.aD);
}

State homogeneous(const Substance& s, double T, double Din, const Comp& x) {
  State st;
  st.T = T;
  st.D = Din;
  const double R = gasConstant(s, x);
  st.R = R;
  st.M = molarMass(s, x);
  const double D = Din > 0 ? Din : 1e-7;
  const Derivs r = residualPart(s, T, D, x);
  const Derivs i = idealPart(s, T, D, x);
  st.Z = 1.0 + r.aD;
  st.p = Din > 0 ? D * R * T * st.Z : 0.0;
  if (Din <= 0) st.Z = 1.0;
  const double aT = i.aT + r.aT, aTT = i.aTT + r.aTT;
  st.e = -R * T * aT;
  st.h = R * T * (-aT + 1.0 + r.aD);
  st.cv = -R * (2.0 * aT + aTT);
  st.dpdD = R * T * (1.0 + 2.0 * r.aD + r.aDD);
  st.dpdT = D * R * (1.0 + r.aD + r.aDT);
  st.d2pdD2 = R * T / D * (2.0 * r.aD + 4.0 * r.aDD + r.aDDD);
  st.cp = st.dpdD > 0 ? st.cv + T * st.dpdT * st.dpdT / (D * D * st.dpdD) : kNotComputed;
  if (st.cp != kNotComputed && st.cv > 0 && st.M > 0 && st.dpdD > 0) {
    st.w = std::sqrt(st.cp / st.cv * st.dpdD * 1000.0 / st.M);
  } else {
    st.w = kNotComputed;
  }
  st.hjt = (st.dpdD > 0 && st.cp != kNotComputed)
               ? (T * st.dpdT / (D * D * st.dpdD) - 1.0 / D) / st.cp
               : kNotComputed;
  // entropy, Helmholtz and Gibbs energy: at D = 0 those of the ideal gas at 101.325 kPa
  double Ds = Din;
  Derivs rs = r, is = i;
  if (Din <= 0) {
    Ds = kPRef / (R * T);
    is = idealPart(s, T, Ds, x);
    rs = Derivs{};
  }
  const double a = is.a + rs.a;
  const double aTs = is.aT + rs.aT;
  st.s = R * (-aTs - a);
  st.a = R * T * a;
  st.g = st.a + R * T * (1.0 + rs.aD);
  if (Din <= 0) st.d2pdD2 = 2.0 * R * T * (r.aD / D);
  return st;
}

void residualChemicalPotentials(const Substance& s, double T, double D, const Comp& x, double* mu, double* aD) {
  double dn[kMaxComponents], d = 0;
  s.model->moleDerivatives(T, D, x.data(), dn, &d);
  if (aD) *aD = d;
  // sum x_i d(n alpha_r)/dn_i = alpha_r + delta d(alpha_r)/d(delta) (the
  // mole numbers scaled at a fixed volume scale the density)
  double sum = 0;
  for (int i = 0; i < s.n(); ++i) sum += x[i] * dn[i];
  const double ar = sum - d, R = gasConstant(s, x);
  for (int i = 0; i < s.n(); ++i) {
    const double Ri = s.fluids[i]->R > 0 ? s.fluids[i]->R : R;
    mu[i] = R / Ri * dn[i] + (1.0 - R / Ri) * ar;
  }
}

void lnFugacityCoefficients(const Substance& s, double T, double D, const Comp& x, double* lnphi, double p) {
  double mu[kMaxComponents];
  if (!EvalBudget::charge()) {
    for (int i = 0; i < s.n(); ++i) lnphi[i] = std::numeric_limits<double>::quiet_NaN();
    return;
  }
  double aD = 0;
  residualChemicalPotentials(s, T, D, x, mu, &aD);
  // At a density solved for p, Z = p / (D R T) holds to rounding, while
  // 1 + aD of a dense liquid at a low pressure is a difference of nearly
  // equal numbers (Z ~ 1e-8 carries noise of 1e-8 relative and more).
  const double R = gasConstant(s, x);
  const double Z = p > 0 ? p / (D * R * T) : 1.0 + aD;
  const double lnZ = Z > 0 ? std::log(Z) : 0.0;
  // the ideal gas's partial pressure of component i is x_i D R_i T
  for (int i = 0; i < s.n(); ++i) lnphi[i] = mu[i] - lnZ + (s.fluids[i]->R > 0 ? std::log(s.fluids[i]->R / R) : 0.0);
}

double densityLimit(const Substance& s, const Comp& x) { return s.model->densityBound(x.data()); }

void pseudoCritical(const Substance& s, const Comp& x, double& Tc, double& pc, double& Dc) {
  Tc = pc = 0;
  double v = 0;
  for (int i = 0; i < s.n(); ++i) {
    Tc += x[i] * s.Tcm[i];
    pc += x[i] * s.pcm[i];
    v += x[i] / s.Dcm[i];
  }
  Dc = v > 0 ? 1.0 / v : 1.0;
}

namespace {

struct PV {
  double p, dpdD;
};

PV pAndSlope(const Substance& s, double T, double D, const Comp& x, double R) {
  const Derivs r = EvalBudget::charge() ? s.model->densityDerivatives(T, D, x.data()) : notANumber();
  return {D * R * T * (1.0 + r.aD), R * T * (1.0 + 2.0 * r.aD + r.aDD)};
}

// Newton along one branch. Returns false when the branch has no root at p.
bool branchRoot(const Substance& s, double T, double p, const Comp& x, double R, double start, double lo,
                double hi, double& D) {
  double rho = start;
  for (int it = 0; it < 100; ++it) {
    const PV v = pAndSlope(s, T, rho, x, R);
    if (!finite(v.p) || !finite(v.dpdD) || v.dpdD <= 0) return false;
    const double f = v.p - p;
    double next = rho - f / v.dpdD;
    if (next >= hi) next = 0.5 * (rho + hi);
    if (next <= lo) {
      if (lo <= 0) {
        next = 0.5 * rho;
      } else {
        return false;
      }
    }
    if (std::fabs(next - rho) <= 1e-13 * rho + 1e-300) {
      // the slope was positive a rounding step away: no evaluation more
      D = next;
      return true;
    }
    rho = next;
    if (std::fabs(f) <= 1e-13 * p && it > 0) {
      D = rho;
      return true;
    }
  }
  return false;
}

}  // namespace

bool density(const Substance& s, double T, double p, const Comp& x, int phase, double& D, double guess) {
  if (!(T > 0) || !(p > 0) || !finite(T) || !finite(p)) return false;
  // a spent budget: no root can be found, and each further try would only
  // count evaluations that answer NaN
  if (EvalBudget::spent()) return false;
  const double R = gasConstant(s, x);
  const double rmax = densityLimit(s, x) * (1.0 - 1e-12);
  double Tc, pc, Dc;
  pseudoCritical(s, x, Tc, pc, Dc);
  // above the critical temperature p(D) rises monotonically: Newton steps kept
  // inside a bracket that bisection shrinks when a step would leave it
  auto monotone = [&](double& out) {
    double lo = 0, hi = rmax;
    double rho = std::min(p / (R * T), 0.5 * rmax);
    for (int it = 0; it < 200; ++it) {
      const PV v = pAndSlope(s, T, rho, x, R);
      if (!finite(v.p)) return false;
      const double f = v.p - p;
      if (std::fabs(f) <= 1e-14 * p) {
        out = rho;
        return true;
      }
      if (f > 0) hi = rho; else lo = rho;
      // the bracket closed (or crossed) within the rounding of p(D): an
      // equation of large, cancelling terms carries 1e-13 of noise there
      if (hi - lo <= 1e-14 * rho) {
        out = rho;
        return true;
      }
      double next = v.dpdD > 0 ? rho - f / v.dpdD : 0.5 * (lo + hi);
      if (std::fabs(next - rho) <= 1e-15 * rho) {
        out = next;
        return out > 0;
      }
      if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
      rho = next;
    }
    return false;
  };
  if (T >= Tc * 1.02) {
    double r;
    if (!monotone(r)) return false;
    D = r;
    return true;
  }
  double Dl = 0, Dv = 0;
  bool okL = false, okV = false;
  if (phase != 2) {
    double start = guess > Dc && guess < rmax ? guess : Dc + 0.85 * (rmax - Dc);
    // the reference equations: from the saturated liquid of the ancillary
    // equations (the triple-point liquid above their range)
    if (!(guess > Dc) && !s.cubic) {
      double v = 0;
      for (int i = 0; i < s.n(); ++i) {
        if (x[i] <= 0) continue;
        const FluidData& f = *s.fluids[i];
        const double dl = f.ancDl.covers(T) ? f.ancDl.at(T) : f.Dtpl;
        v += x[i] / (dl > 0 ? dl : f.Dc);
      }
      if (v > 0) start = std::clamp(1.0 / v, Dc, 0.99 * rmax);
    }
    okL = branchRoot(s, T, p, x, R, start, Dc * 0.5, rmax, Dl);
    // A mixture's liquid can be denser than the blend of its components'
    // saturated liquids, so that start may lie in the unstable loop (dp/dD <
    // 0). The liquid branch rises convexly: Newton from a denser start comes
    // down onto the root from above without leaving the branch.
    for (int k = 1; k <= 4 && !okL && !(guess > Dc); ++k) {
      const double denser = rmax - (rmax - start) * std::ldexp(1.0, -2 * k);
      okL = branchRoot(s, T, p, x, R, denser, Dc * 0.5, rmax, Dl);
    }
    if (okL && T < Tc && Dl < Dc * 0.999) okL = false;
  }
  if (phase != 1) {
    double start = guess > 0 && guess < Dc ? guess : p / (R * T);
    okV = branchRoot(s, T, p, x, R, std::min(start, rmax * 0.5), 0.0, rmax, Dv);
    if (okV && T < Tc && Dv > Dc * 1.001) okV = false;
    // a multi-parameter mixture equation may have loops inside the unstable
    // region: the vapour root must be reached from zero density on a rising isotherm
    if (okV && !s.cubic && !(guess > 0) && pureIndex(s, x) < 0) {
      for (int k = 1; k < 4 && okV; ++k) okV = pAndSlope(s, T, Dv * k / 4.0, x, R).dpdD > 0;
    }
  }
  if (T >= Tc && !okL && !okV) {
    double r;
    if (!monotone(r)) return false;
    D = r;
    return true;
  }
  if (phase == 1) {
    if (!okL) return false;
    D = Dl;
    return true;
  }
  if (phase == 2) {
    if (!okV) return false;
    D = Dv;
    return true;
  }
  if (okL && okV) {
    const Derivs rl = residualPart(s, T, Dl, x), rv = residualPart(s, T, Dv, x);
    // g/RT differences at equal T, p, x: alpha_r + Z - ln Z terms
    const double zl = 1.0 + rl.aD, zv = 1.0 + rv.aD;
    const double gl = rl.a + zl - std::log(zl), gv = rv.a + zv - std::log(zv);
    D = gl < gv ? Dl : Dv;
    return true;
  }
  if (okL) {
    D = Dl;
    return true;
  }
  if (okV) {
    D = Dv;
    return true;
  }
  return false;
}

bool criticalPoint(const Substance& s, const Comp& x, double& Tc, double& pc, double& Dc) {
  // dp/dD = 0 and d2p/dD2 = 0 of the one-fluid model: Newton in (T, D)
  double T = 0, D = 0, v = 0;
  for (int i = 0; i < s.n(); ++i) {
    T += x[i] * s.fluids[i]->Tc;
    v += x[i] / s.fluids[i]->Dc;
  }
  if (!(T > 0) || !(v > 0)) return false;
  D = 1.0 / v;
  const double rmax = densityLimit(s, x);
  D = std::min(D, 0.5 * rmax);
  const double R = gasConstant(s, x);
  auto F = [&](double t, double d, double& f1, double& f2) {
    const Derivs r = residualPart(s, t, d, x);
    f1 = 1.0 + 2.0 * r.aD + r.aDD;
    f2 = 2.0 * r.aD + 4.0 * r.aDD + r.aDDD;
  };
  for (int it = 0; it < 100; ++it) {
    double f1, f2, a1, a2, b1, b2;
    F(T, D, f1, f2);
    const double hT = 1e-6 * T, hD = 1e-6 * D;
    F(T + hT, D, a1, a2);
    F(T, D + hD, b1, b2);
    const double j11 = (a1 - f1) / hT, j12 = (b1 - f1) / hD, j21 = (a2 - f2) / hT, j22 = (b2 - f2) / hD;
    const double det = j11 * j22 - j12 * j21;
    if (!finite(det) || det == 0) return false;
    double dT = -(f1 * j22 - f2 * j12) / det;
    double dD = -(j11 * f2 - j21 * f1) / det;
    const double lim = 0.2;
    if (std::fabs(dT) > lim * T) dT = std::copysign(lim * T, dT);
    if (std::fabs(dD) > lim * D) dD = std::copysign(lim * D, dD);
    T += dT;
    D += dD;
    if (D >= rmax) D = 0.5 * (D - dD + rmax);
    if (!(T > 0) || !(D > 0)) return false;
    if (std::fabs(dT) < 1e-11 * T && std::fabs(dD) < 1e-11 * D) {
      Tc = T;
      Dc = D;
      pc = pressureAt(s, T, D, x);
      (void)R;
      return finite(pc) && pc > 0;
    }
  }
  return false;
}

namespace {

// Eigenvalues (ascending) and eigenvectors (columns of v) of a symmetric m x m matrix.
void jacobiEigen(std::vector<double> a, int m, std::vector<double>& w, std::vector<double>& v) {
  v.assign(m * m, 0.0);
  for (int i = 0; i < m; ++i) v[i * m + i] = 1.0;
  for (int sweep = 0; sweep < 100; ++sweep) {
    double off = 0;
    for (int i = 0; i < m; ++i)
      for (int j = i + 1; j < m; ++j) off += a[i * m + j] * a[i * m + j];
    if (off < 1e-30) break;
    for (int p = 0; p < m; ++p)
      for (int q = p + 1; q < m; ++q) {
        const double apq = a[p * m + q];
        if (std::fabs(apq) < 1e-300) continue;
        const double theta = (a[q * m + q] - a[p * m + p]) / (2.0 * apq);
        const double t = (theta >= 0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
        const double c = 1.0 / std::sqrt(t * t + 1.0), sn = t * c;
        for (int k = 0; k < m; ++k) {
          const double akp = a[k * m + p], akq = a[k * m + q];
          a[k * m + p] = c * akp - sn * akq;
          a[k * m + q] = sn * akp + c * akq;
        }
        for (int k = 0; k < m; ++k) {
          const double apk = a[p * m + k], aqk = a[q * m + k];
          a[p * m + k] = c * apk - sn * aqk;
          a[q * m + k] = sn * apk + c * aqk;
        }
        for (int k = 0; k < m; ++k) {
          const double vkp = v[k * m + p], vkq = v[k * m + q];
          v[k * m + p] = c * vkp - sn * vkq;
          v[k * m + q] = sn * vkp + c * vkq;
        }
      }
  }
  w.resize(m);
  for (int i = 0; i < m; ++i) w[i] = a[i * m + i];
}

// Criticality of a mixture at (T, V = 1 dm3) with mole numbers n of the present components.
struct Criticality {
  const Substance& s;
  std::vector<int> idx;  // present components
  Comp x;

  // ln f_i up to terms that do not depend on the mole numbers
  void lnF(double T, const std::vector<double>& n, std::vector<double>& out) const {
    double tot = 0;
    for (double v : n) tot += v;
    Comp xx{};
    for (size_t k = 0; k < idx.size(); ++k) xx[idx[k]] = n[k] / tot;
    double dn[kMaxComponents];
    if (!EvalBudget::charge()) {
      out.assign(n.size(), std::numeric_limits<double>::quiet_NaN());
      return;
    }
    residualChemicalPotentials(s, T, tot, xx, dn);
    out.resize(n.size());
    for (size_t k = 0; k < idx.size(); ++k) out[k] = std::log(n[k]) + dn[idx[k]];
  }

  // smallest eigenvalue of sqrt(n_i n_j) d ln f_i / d n_j and its eigenvector
  double lambda(double T, double rho, std::vector<double>* vec = nullptr) const {
    const int m = static_cast<int>(idx.size());
    std::vector<double> n(m), B(m * m), fp, fm;
    for (int k = 0; k < m; ++k) n[k] = x[idx[k]] * rho;
    for (int j = 0; j < m; ++j) {
      const double h = 1e-6 * n[j];
      std::vector<double> np = n, nm = n;
      np[j] += h;
      nm[j] -= h;
      lnF(T, np, fp);
      lnF(T, nm, fm);
      for (int i = 0; i < m; ++i) B[i * m + j] = std::sqrt(n[i] * n[j]) * (fp[i] - fm[i]) / (2 * h);
    }
    for (int i = 0; i < m; ++i)
      for (int j = i + 1; j < m; ++j) B[i * m + j] = B[j * m + i] = 0.5 * (B[i * m + j] + B[j * m + i]);
    std::vector<double> w, v;
    jacobiEigen(B, m, w, v);
    int kmin = 0;
    for (int k = 1; k < m; ++k)
      if (w[k] < w[kmin]) kmin = k;
    if (vec) {
      vec->resize(m);
      for (int k = 0; k < m; ++k) (*vec)[k] = v[k * m + kmin];
      if ((*vec)[0] < 0)
        for (double& u : *vec) u = -u;
    }
    return w[kmin];
  }

  // temperature of zero smallest eigenvalue at rho, searched around T0
  bool spinodalT(double rho, double T0, double& T) const {
    auto f = [&](double t) { return lambda(t, rho); };
    double a = T0, fa = f(a);
    if (!finite(fa)) return false;
    double b = a, fb = fa;
    for (int k = 0; k < 60; ++k) {
      b = fa > 0 ? b * 0.97 : b * 1.03;
      fb = f(b);
      if (!finite(fb)) return false;
      if ((fa > 0) != (fb > 0)) break;
      a = b;
      fa = fb;
    }
    if ((fa > 0) == (fb > 0)) return false;
    return brent(f, std::min(a, b), std::max(a, b), a < b ? fa : fb, a < b ? fb : fa, 1e-12 * T0, T);
  }

  // cubic form along the eigenvector at the stability limit
  double cubic(double T, double rho, std::vector<double>* vec = nullptr) const {
    std::vector<double> u;
    lambda(T, rho, &u);
    if (vec) *vec = u;
    const int m = static_cast<int>(idx.size());
    std::vector<double> n(m), dn(m), f;
    double eps = 1e300;
    for (int k = 0; k < m; ++k) {
      n[k] = x[idx[k]] * rho;
      dn[k] = std::sqrt(n[k]) * u[k];
      if (dn[k] != 0) eps = std::min(eps, 1e-4 * n[k] / std::fabs(dn[k]));
    }
    auto F = [&](double sft) {
      std::vector<double> nn(m);
      for (int k = 0; k < m; ++k) nn[k] = n[k] + sft * dn[k];
      lnF(T, nn, f);
      double sum = 0;
      for (int k = 0; k < m; ++k) sum += dn[k] * f[k];
      return sum;
    };
    return (F(eps) - 2 * F(0) + F(-eps)) / (eps * eps) / rho;
  }
};

}  // namespace

namespace {

// While a critical point is checked against the bubble and dew curves, the
// saturation solvers take it as the mixture's (no recursion into the search).
struct CriticalCandidate {
  bool active = false;
  double T = 0, p = 0;
};
CriticalCandidate candidate;

bool satMixT(const Substance& s, double T, const Comp& z, int kind, Sat& out, Error& err);

// The critical point as the mixture's own bubble and dew curves see it: just
// below its temperature one of them passes close to its pressure, with the
// two phases close together.
// Returns the largest difference of the phases' mole fractions there (smaller:
// closer to the critical point), or a negative number when neither curve comes close.
double onTheEnvelope(const Substance& s, const Comp& z, double Tc, double pc) {
  CriticalCandidate saved = candidate;
  candidate = {true, Tc, pc};
  double best = -1;
  for (double rel : {0.004, 0.012}) {
    const double T = Tc * (1.0 - rel);
    for (int kind : {1, 2}) {
      Sat sat;
      Error e;
      if (!satMixT(s, T, z, kind, sat, e) || !(std::fabs(sat.p / pc - 1.0) < 10.0 * rel + 0.01)) continue;
      // the compositions of the two phases close in on each other
      double gap = 0;
      for (int i = 0; i < s.n(); ++i) gap = std::max(gap, std::fabs(sat.y[i] - sat.x[i]));
      if (gap < 2.0 * std::sqrt(rel) && (best < 0 || gap < best)) best = gap;
    }
    if (best >= 0) break;
  }
  candidate = saved;
  return best;
}

struct CriticalCache {
  const Substance* s = nullptr;
  unsigned generation = 0;
  Comp x{};
  bool ok = false;
  double Tc = 0, pc = 0, Dc = 0;
};
CriticalCache criticalCache;

}  // namespace

bool mixtureCriticalPoint(const Substance& s, const Comp& x, double& Tc, double& pc, double& Dc) {
  Criticality c{s, {}, x};
  for (int i = 0; i < s.n(); ++i)
    if (x[i] > 0) c.idx.push_back(i);
  const int pi = pureIndex(s, x);
  if (pi >= 0) {
    Tc = s.Tcm[pi];
    pc = s.pcm[pi];
    Dc = s.Dcm[pi];
    return true;
  }
  if (c.idx.size() < 2) return false;
  if (criticalCache.s == &s && criticalCache.generation == s.generation && criticalCache.x == x) {
    Tc = criticalCache.Tc;
    pc = criticalCache.pc;
    Dc = criticalCache.Dc;
    return criticalCache.ok;
  }
  // The answer is kept for later calls, so it is searched on a budget of its
  // own, the one of a call of its own: a bubble point next to the critical
  // point that asks for it with little of its own budget left would otherwise
  // keep "not found" for every later call at this composition.
  EvalBudgetApart own(kCallBudget);
  // The critical conditions on the Helmholtz energy at T and V = 1 dm3 (mole
  // numbers x rho): the smallest eigenvalue of the scaled second derivatives
  // vanishes (the stability limit, whose temperature is found at each density)
  // and so does the cubic form along its eigenvector. The cubic form is
  // followed along the stability limit over a range of densities, its
  // eigenvector kept in one orientation, and each change of sign refined.
  double Tpc, ppc, Dpc;
  pseudoCritical(s, x, Tpc, ppc, Dpc);
  double Tmax = 0, Tmin = 1e300;
  for (int i : c.idx) {
    Tmax = std::max(Tmax, s.Tcm[i]);
    Tmin = std::min(Tmin, s.Tcm[i]);
  }
  const double rmax = densityLimit(s, x);
  const double Thi = 1.6 * Tmax, Tlo = 0.25 * Tmin;
  // highest temperature of the stability limit at rho, searched down from Tstart
  auto spinodal = [&](double rho, double Tstart, double& T) {
    auto f = [&](double t) { return c.lambda(t, rho); };
    double a = std::min(Tstart, Thi), fa = f(a);
    if (!finite(fa)) return false;
    // up to a stable temperature first
    while (fa <= 0 && a < Thi) {
      a = std::min(Thi, a * 1.05);
      fa = f(a);
      if (!finite(fa)) return false;
    }
    if (fa <= 0) return false;
    double b = a, fb = fa;
    while (fb > 0) {
      a = b;
      fa = fb;
      b *= 0.97;
      if (b < Tlo) return false;
      fb = f(b);
      if (!finite(fb)) return false;
    }
    return brent(f, b, a, fb, fa, 1e-12 * a, T);
  };
  struct Point {
    double lnrho, T, C;
    std::vector<double> u;
  };
  auto at = [&](double lnrho, double Tstart, const std::vector<double>* ref, Point& pt) {
    const double rho = std::exp(lnrho);
    pt.lnrho = lnrho;
    if (!spinodal(rho, Tstart, pt.T)) return false;
    pt.C = c.cubic(pt.T, rho, &pt.u);
    if (!finite(pt.C)) return false;
    if (ref) {
      double dot = 0;
      for (size_t k = 0; k < pt.u.size(); ++k) dot += pt.u[k] * (*ref)[k];
      if (dot < 0) {
        pt.C = -pt.C;
        for (double& v : pt.u) v = -v;
      }
    }
    return true;
  };
  const double lo = std::log(0.25 * Dpc), hi = std::log(std::min(0.9 * rmax, 4.0 * Dpc));
  constexpr int kScan = 48;
  std::vector<Point> scan;
  bool found = false;
  double bestCloseness = 0;
  CriticalCache best;
  double Tstart = Thi;
  for (int k = 0; k <= kScan; ++k) {
    Point pt;
    const std::vector<double>* ref = scan.empty() ? nullptr : &scan.back().u;
    if (!at(lo + (hi - lo) * k / kScan, Tstart, ref, pt)) {
      scan.clear();  // a gap: the orientation starts again
      Tstart = Thi;
      continue;
    }
    Tstart = pt.T * 1.04;
    if (!scan.empty() && (scan.back().C > 0) != (pt.C > 0)) {
      const Point left = scan.back();
      auto g = [&](double lr) {
        Point q;
        return at(lr, left.T * 1.04, &left.u, q) ? q.C : std::numeric_limits<double>::quiet_NaN();
      };
      double r;
      Point q;
      if (brent(g, left.lnrho, pt.lnrho, left.C, pt.C, 1e-11, r) && at(r, left.T * 1.04, &left.u, q)) {
        const double D = std::exp(r), p = pressureAt(s, q.T, D, x);
        const double closeness = finite(p) && p > 0 ? onTheEnvelope(s, x, q.T, p) : -1.0;
        if (closeness >= 0 && (!found || closeness < bestCloseness)) {
          found = true;
          bestCloseness = closeness;
          best = {&s, s.generation, x, true, q.T, p, D};
        }
      }
    }
    scan.push_back(pt);
  }
  criticalCache = found ? best : CriticalCache{&s, s.generation, x, false, 0, 0, 0};
  Tc = criticalCache.Tc;
  pc = criticalCache.pc;
  Dc = criticalCache.Dc;
  return found;
}

namespace {

// Equal pressure and Gibbs energy of a pure fluid's two phases: Newton in the two
// densities, started from the fluid's ancillary equations.
bool satNewton(const Substance& s, double T, const Comp& x, double& Dl, double& Dv) {
  if (!(Dl > Dv) || !(Dv > 0) || !finite(Dl)) return false;
  for (int it = 0; it < 60; ++it) {
    const Derivs l = residualPart(s, T, Dl, x), v = residualPart(s, T, Dv, x);
    const double dJl = 1.0 + 2.0 * l.aD + l.aDD, dJv = 1.0 + 2.0 * v.aD + v.aDD;
    if (!(dJl > 0) || !(dJv > 0)) return false;
    const double F1 = Dl * (1.0 + l.aD) - Dv * (1.0 + v.aD);
    const double F2 = l.aD + l.a + std::log(Dl) - (v.aD + v.a + std::log(Dv));
    const double dKl = dJl / Dl, dKv = dJv / Dv;
    const double det = dJv * dKl - dJl * dKv;
    if (!finite(det) || det == 0) return false;
    double stepL = (F1 * dKv - F2 * dJv) / det;
    double stepV = (dKl * F1 - dJl * F2) / det;
    // keep both densities on their own side
    double f = 1.0;
    while ((Dl + f * stepL <= 0 || Dv + f * stepV <= 0 || Dl + f * stepL <= Dv + f * stepV) && f > 1e-3) f *= 0.5;
    Dl += f * stepL;
    Dv += f * stepV;
    if (!finite(Dl) || !finite(Dv) || Dv <= 0) return false;
    if (std::fabs(stepL) <= 1e-13 * Dl && std::fabs(stepV) <= 1e-13 * Dv) break;
    // near the critical point rounding ends the steps sooner: equal pressure and
    // Gibbs energy to rounding is the solution
    const double scale = Dv * std::fabs(1.0 + v.aD);
    if (std::fabs(F1) <= 1e-14 * scale && std::fabs(F2) <= 1e-14 && std::fabs(stepL) <= 1e-9 * Dl) break;
    if (it == 59) return false;
  }
  return Dl > Dv * (1.0 + 1e-6);
}

bool satPureT(const Substance& s, double T, const Comp& x, Sat& out, Error& err) {
  const int i = pureIndex(s, x);
  const double Tc = s.Tcm[i], pc = s.pcm[i], Dc = s.Dcm[i];
  const double w = s.fluids[i]->acentric;
  const double R = gasConstant(s, x);
  out.T = T;
  out.x = x;
  out.y = x;
  if (T > Tc) return err.set(4, "Temperature is above the critical temperature.");
  if (Tc - T < 1e-8 * Tc) {
    out.p = pc;
    out.Dl = out.Dv = Dc;
    return true;
  }
  const FluidData& f = *s.fluids[i];
  if (!s.cubic) {
    // starting values: the ancillary equations, and close to the critical point
    // the coexistence curve's power law (D - Dc ~ theta^0.325) as well
    double starts[4][2];
    int nStart = 0;
    if (f.ancDl.covers(T) && f.ancDv.covers(T)) {
      starts[nStart][0] = f.ancDl.at(T);
      starts[nStart++][1] = f.ancDv.at(T);
    }
    const double theta = 1.0 - T / Tc;
    if (theta < 0.02) {
      for (double A : {2.0, 1.0, 0.6}) {
        const double d = A * std::pow(theta, 0.325);
        starts[nStart][0] = Dc * (1.0 + d);
        starts[nStart++][1] = Dc * std::max(1.0 - d, 0.05);
      }
    }
    for (int k = 0; k < nStart; ++k) {
      double Dl = starts[k][0], Dv = starts[k][1];
      if (satNewton(s, T, x, Dl, Dv)) {
        out.p = pressureAt(s, T, Dv, x);
        out.Dl = Dl;
        out.Dv = Dv;
        if (out.p > 0 && finite(out.p)) return true;
      }
    }
  }
  // the pressure iteration below ends on the pressure; Newton in both densities
  // then makes the Gibbs energies equal to rounding
  auto polish = [&](Sat& o) {
    double l = o.Dl, v = o.Dv;
    if (!s.cubic && satNewton(s, T, x, l, v)) {
      const double pv = pressureAt(s, T, v, x);
      if (pv > 0 && finite(pv)) {
        o.Dl = l;
        o.Dv = v;
        o.p = pv;
      }
    }
  };
  double p = pc * std::exp(5.373 * (1.0 + w) * (1.0 - Tc / T));
  if (!(p > 0) || !finite(p)) p = 1e-300;
  p = std::min(p, 0.99 * pc);
  double plo = 0, phi = pc;
  double Dl = 0, Dv = 0;
  for (int it = 0; it < 200; ++it) {
    const bool okL = density(s, T, p, x, 1, Dl, Dl);
    const bool okV = density(s, T, p, x, 2, Dv, Dv);
    double next;
    if (!okL && !okV) {
      return err.set(1, "Saturation calculation failed: no density roots.");
    } else if (!okL) {
      plo = p;
      next = phi < pc ? std::sqrt(p * phi) : std::min(p * 2.0, 0.5 * (p + pc));
    } else if (!okV) {
      phi = p;
      next = plo > 0 ? std::sqrt(plo * p) : 0.5 * p;
    } else {
      const Derivs rl = residualPart(s, T, Dl, x), rv = residualPart(s, T, Dv, x);
      const double zl = 1.0 + rl.aD, zv = 1.0 + rv.aD;
      // g/RT difference at equal T and p
      const double dg = (rl.a + zl - std::log(zl)) - (rv.a + zv - std::log(zv));
      if (std::fabs(dg) < 1e-12 && std::fabs(Dl - Dv) > 1e-9 * Dl) {
        out.p = p;
        out.Dl = Dl;
        out.Dv = Dv;
        polish(out);
        return true;
      }
      if (dg > 0) {
        plo = p;
      } else {
        phi = p;
      }
      const double dz = zl - zv;
      next = dz < 0 ? p * std::exp(-dg / dz) : -1;
      if (!(next > plo && next < phi)) next = plo > 0 ? std::sqrt(plo * phi) : 0.5 * phi;
      if (std::fabs(Dl - Dv) <= 1e-9 * Dl) next = 0.5 * (plo + phi);
    }
    if (phi - plo < 1e-14 * phi) break;
    p = next;
  }
  if (std::fabs(Dl - Dv) > 1e-6 * Dl && Dl > 0 && Dv > 0) {
    out.p = p;
    out.Dl = Dl;
    out.Dv = Dv;
    polish(out);
    (void)R;
    return true;
  }
  return err.set(1, "Saturation calculation did not converge.");
}

// Rachford-Rice: vapour fraction for z and K (negative flash allowed).
bool rachfordRice(const Comp& z, const double* K, int n, double& beta) {
  double kmin = 1e300, kmax = 0;
  for (int i = 0; i < n; ++i)
    if (z[i] > 0) {
      kmin = std::min(kmin, K[i]);
      kmax = std::max(kmax, K[i]);
    }
  if (!(kmax > 1.0) || !(kmin < 1.0)) return false;
  double lo = 1.0 / (1.0 - kmax), hi = 1.0 / (1.0 - kmin);
  auto g = [&](double b) {
    double sum = 0;
    for (int i = 0; i < n; ++i)
      if (z[i] > 0) sum += z[i] * (K[i] - 1.0) / (1.0 + b * (K[i] - 1.0));
    return sum;
  };
  double b = std::clamp(beta, lo + 1e-12 * (hi - lo), hi - 1e-12 * (hi - lo));
  for (int it = 0; it < 200; ++it) {
    double gv = 0, dg = 0;
    for (int i = 0; i < n; ++i) {
      if (z[i] <= 0) continue;
      const double t = (K[i] - 1.0) / (1.0 + b * (K[i] - 1.0));
      gv += z[i] * t;
      dg -= z[i] * t * t;
    }
    if (gv > 0) lo = b; else hi = b;
    double nb = b - gv / dg;
    if (!(nb > lo && nb < hi)) nb = 0.5 * (lo + hi);
    if (std::fabs(nb - b) < 1e-15 * std::max(1.0, std::fabs(b))) {
      b = nb;
      break;
    }
    b = nb;
  }
  (void)g;
  beta = b;
  return true;
}

void wilsonK(const Substance& s, double T, double p, double* K) {
  for (int i = 0; i < s.n(); ++i)
    K[i] = s.pcm[i] / p * std::exp(5.373 * (1.0 + s.fluids[i]->acentric) * (1.0 - s.Tcm[i] / T));
}

}  // namespace

bool solveLinear(std::vector<double> A, std::vector<double>& b, int n) {
  for (int c = 0; c < n; ++c) {
    int piv = c;
    for (int r = c + 1; r < n; ++r)
      if (std::fabs(A[r * n + c]) > std::fabs(A[piv * n + c])) piv = r;
    if (!(std::fabs(A[piv * n + c]) > 1e-300)) return false;
    if (piv != c) {
      for (int k = 0; k < n; ++k) std::swap(A[c * n + k], A[piv * n + k]);
      std::swap(b[c], b[piv]);
    }
    for (int r = c + 1; r < n; ++r) {
      const double f = A[r * n + c] / A[c * n + c];
      for (int k = c; k < n; ++k) A[r * n + k] -= f * A[c * n + k];
      b[r] -= f * b[c];
    }
  }
  for (int c = n - 1; c >= 0; --c) {
    double v = b[c];
    for (int k = c + 1; k < n; ++k) v -= A[c * n + k] * b[k];
    b[c] = v / A[c * n + c];
  }
  return true;
}

namespace {

// The Newton step -J^-1 F(u) of the equations f, whose value at u is F, with
// the Jacobian J from forward differences; false where f has no value or J
// is singular.
bool newtonStep(const std::function<bool(const std::vector<double>&, std::vector<double>&)>& f,
                const std::vector<double>& u, const std::vector<double>& F, std::vector<double>& step) {
  const int N = static_cast<int>(u.size());
  std::vector<double> J(N * N), Fp(N);
  for (int j = 0; j < N; ++j) {
    std::vector<double> v = u;
    const double h = 1e-7 * std::max(1.0, std::fabs(u[j]));
    v[j] += h;
    if (!f(v, Fp)) return false;
    for (int i = 0; i < N; ++i) J[i * N + j] = (Fp[i] - F[i]) / h;
  }
  step = F;
  for (double& v : step) v = -v;
  return solveLinear(J, step, N);
}

// Moves u by lam times step, halving lam (down to 1e-4) until accept takes
// the point; false where it takes none.
bool dampedMove(std::vector<double>& u, const std::vector<double>& step, double lam,
                const std::function<bool(const std::vector<double>&)>& accept) {
  for (; lam > 1e-4; lam *= 0.5) {
    std::vector<double> v = u;
    for (size_t j = 0; j < u.size(); ++j) v[j] += lam * step[j];
    if (accept(v)) {
      u = v;
      return true;
    }
  }
  return false;
}

// Newton on (ln K_i, ln p) for a phase split of vapour fraction beta at T.
bool newtonSat(const Substance& s, double T, const Comp& z, double beta, double& p, double* K, Comp& x,
               Comp& y, double& Dl, double& Dv) {
  std::vector<int> idx;
  for (int i = 0; i < s.n(); ++i)
    if (z[i] > 0) idx.push_back(i);
  const int m = static_cast<int>(idx.size()), N = m + 1;
  std::vector<double> u(N), F(N), Fp(N);
  for (int k = 0; k < m; ++k) u[k] = std::log(K[idx[k]]);
  u[m] = std::log(p);
  auto eval = [&](const std::vector<double>& v, std::vector<double>& out) {
    Comp xx{}, yy{};
    double sx = 0, sy = 0;
    for (int k = 0; k < m; ++k) {
      const int i = idx[k];
      const double Ki = std::exp(v[k]);
      xx[i] = z[i] / (1.0 + beta * (Ki - 1.0));
      yy[i] = Ki * xx[i];
      sx += xx[i];
      sy += yy[i];
    }
    const double pp = std::exp(v[m]);
    Comp xn{}, yn{};
    for (int k = 0; k < m; ++k) {
      xn[idx[k]] = xx[idx[k]] / sx;
      yn[idx[k]] = yy[idx[k]] / sy;
    }
    double dl = Dl, dv = Dv;
    if (!density(s, T, pp, xn, 1, dl, dl) && !density(s, T, pp, xn, 0, dl)) return false;
    if (!density(s, T, pp, yn, 2, dv, dv) && !density(s, T, pp, yn, 0, dv)) return false;
    double fl[kMaxComponents], fv[kMaxComponents];
    lnFugacityCoefficients(s, T, dl, xn, fl, pp);
    lnFugacityCoefficients(s, T, dv, yn, fv, pp);
    for (int k = 0; k < m; ++k) out[k] = v[k] + fv[idx[k]] - fl[idx[k]];
    out[m] = sy - sx;
    x = xn;
    y = yn;
    Dl = dl;
    Dv = dv;
    return true;
  };
  if (!eval(u, F)) return false;
  for (int it = 0; it < 60; ++it) {
    double norm = 0;
    for (double f : F) norm = std::max(norm, std::fabs(f));
    if (norm < 1e-11) {
      double maxlnK = 0;
      for (int k = 0; k < m; ++k) maxlnK = std::max(maxlnK, std::fabs(u[k]));
      if (maxlnK < 1e-6 || std::fabs(Dl - Dv) < 1e-8 * Dl) return false;
      for (int k = 0; k < m; ++k) K[idx[k]] = std::exp(u[k]);
      p = std::exp(u[m]);
      return eval(u, F);
    }
    std::vector<double> step;
    if (!newtonStep(eval, u, F, step)) return false;
    double big = 0;
    for (double v : step) big = std::max(big, std::fabs(v));
    const double scale = big > 0.5 ? 0.5 / big : 1.0;
    const bool moved = dampedMove(u, step, scale, [&](const std::vector<double>& v) {
      if (!eval(v, Fp)) return false;
      F = Fp;
      return true;
    });
    if (!moved) return false;
  }
  return false;
}

// Phase split at (T, p) for a given vapour fraction beta (fixed, 0 <= beta <= 1):
// iterates p so that sum y = sum x. Used for bubble (0), dew (1) and quality points.
bool mixSatT(const Substance& s, double T, const Comp& z, double beta, double& p, Comp& x, Comp& y,
             double& Dl, double& Dv, bool haveGuess, double* Kio) {
  const int n = s.n();
  double K[kMaxComponents];
  if (haveGuess && Kio) {
    std::copy(Kio, Kio + n, K);
  } else {
    double pb = 0, pd = 0;
    for (int i = 0; i < n; ++i) {
      const double pi = s.pcm[i] * std::exp(5.373 * (1.0 + s.fluids[i]->acentric) * (1.0 - s.Tcm[i] / T));
      pb += z[i] * pi;
      if (z[i] > 0) pd += z[i] / pi;
    }
    pd = 1.0 / pd;
    p = std::exp((1.0 - beta) * std::log(pb) + beta * std::log(pd));
    wilsonK(s, T, p, K);
  }
  double lnphiL[kMaxComponents], lnphiV[kMaxComponents];
  double pl = 0, ph = 0;  // bracket on p from the sign of the residual
  double Kbest[kMaxComponents], pbest = p;
  std::copy(K, K + n, Kbest);
  double prevChange = 1e300;
  int stalled = 0, settled = 0;
  auto fallback = [&]() {
    double pn = pbest;
    if (newtonSat(s, T, z, beta, pn, Kbest, x, y, Dl, Dv)) {
      p = pn;
      if (Kio) std::copy(Kbest, Kbest + n, Kio);
      return true;
    }
    return false;
  };
  for (int it = 0; it < 300; ++it) {
    double sx = 0, sy = 0;
    for (int i = 0; i < n; ++i) {
      x[i] = z[i] / (1.0 + beta * (K[i] - 1.0));
      y[i] = K[i] * x[i];
      sx += x[i];
      sy += y[i];
    }
    for (int i = 0; i < n; ++i) {
      x[i] /= sx;
      y[i] /= sy;
    }
    const bool okL = density(s, T, p, x, 1, Dl, Dl);
    const bool okV = density(s, T, p, y, 2, Dv, Dv);
    if (!okL || !okV) {
      // without a root the pressure is outside the loop of one phase
      double next = !okL ? p * 1.5 : p / 1.5;
      if (!okL) pl = p; else ph = p;
      if (pl > 0 && ph > 0) next = std::sqrt(pl * ph);
      if (ph > 0 && pl > 0 && ph / pl < 1 + 1e-12) return fallback();
      p = next;
      continue;
    }
    lnFugacityCoefficients(s, T, Dl, x, lnphiL, p);
    lnFugacityCoefficients(s, T, Dv, y, lnphiV, p);
    double maxlnK = 0, change = 0;
    double sKx = 0, sxx = 0;
    for (int i = 0; i < n; ++i) {
      const double Kn = std::exp(lnphiL[i] - lnphiV[i]);
      if (z[i] > 0) {
        change = std::max(change, std::fabs(std::log(Kn / K[i])));
        maxlnK = std::max(maxlnK, std::fabs(std::log(Kn)));
      }
      K[i] = Kn;
    }
    for (int i = 0; i < n; ++i) {
      const double xi = z[i] / (1.0 + beta * (K[i] - 1.0));
      sKx += K[i] * xi;
      sxx += xi;
    }
    const double S = sKx / sxx;
    if (maxlnK < 1e-5) return fallback();  // near the trivial solution: Newton from the last good estimate
    if (it % 10 == 0 && maxlnK > 1e-3) {
      std::copy(K, K + n, Kbest);
      pbest = p * S;
    }
    if (it == 60 && change > 1e-6) return fallback();  // slow near the critical point
    stalled = change > 0.999 * prevChange ? stalled + 1 : 0;
    prevChange = change;
    // With a trace phase at a low pressure (a dew point far below the
    // critical one) the fugacities carry noise of some 1e-8, so that the
    // change wanders at that level instead of falling: steps that stay
    // inside the band count as converged too.
    settled = std::fabs(S - 1.0) < 1e-7 && change < 1e-7 ? settled + 1 : 0;
    if ((std::fabs(S - 1.0) < 1e-11 && change < 1e-10) ||
        (std::fabs(S - 1.0) < 1e-8 && change < 1e-7 && stalled >= 3) || settled >= 6) {
      if (Kio) std::copy(K, K + n, Kio);
      return true;
    }
    double next = p * S;
    if (!(next > 0) || !finite(next)) return fallback();
    next = std::clamp(next, p / 3.0, p * 3.0);
    p = next;
  }
  return false;
}

// Above the cricondentherm (with a margin for its interpolation between the
// traced points) the searches for a bubble or dew point can only fail, slowly.
bool aboveEnvelope(const Substance& s, const Comp& z, double T, bool trace) {
  const double highest = cricondentherm(s, z, trace);
  return highest > 0 && T > 1.001 * highest;
}

// How far apart the densities of a bubble or dew point found by substitution
// must be for it to stand on its own (relative); closer to the critical point
// it is checked against the traced envelope. A near-azeotrope's phases differ
// little in composition, but far from the critical point much in density.
constexpr double kClearOfCritical = 0.05;

std::string kelvin(double T) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f K", T);
  return buf;
}

// The refusal of a pressure above a mixture's saturation line, naming its
// highest pressure (kPa).
std::string aboveHighestPressure(double p) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f kPa", p);
  return std::string("Pressure is above the highest pressure of the saturation line (") + buf + ").";
}

// Sets the refusal of a bubble or dew point above the cricondentherm (false, as err.set).
bool aboveCricondentherm(const Substance& s, const Comp& z, int kind, Error& err) {
  const std::string top = kelvin(cricondentherm(s, z, false));
  return err.set(4, kind == 1 ? "No bubble point exists at this temperature: it lies above the cricondentherm of this "
                                "mixture (" + top + "), above which it has neither bubble nor dew points."
                              : "No dew point exists at this temperature: it lies above the cricondentherm of this "
                                "mixture (" + top + "), above which it has neither bubble nor dew points.");
}

// The refusal of a mixture's bubble or dew point next to its critical point,
// where the searches give out and no envelope has the point (a blend whose
// envelope is not traced round its critical point gives out some 0.5-3 %
// below it), naming the critical point; empty farther from it, where a
// failed search is no more than that. At T (byT) or at p.
std::string nextToCriticalPoint(const Substance& s, const Comp& z, int kind, bool byT, double v) {
  if (candidate.active) return {};
  double Tc, pc, Dc;
  if (!mixtureCriticalPoint(s, z, Tc, pc, Dc) || !(Tc > 0) || !(pc > 0)) return {};
  const double r = byT ? v / Tc : v / pc;
  if (!(r >= (byT ? 0.98 : 0.95)) || !(r <= (byT ? 1.0 : 1.02))) return {};
  char at[64];
  std::snprintf(at, sizeof at, "%.2f K, %.1f kPa", Tc, pc);
  return std::string(kind == 1 ? "No bubble point" : "No dew point") + " was found at this " +
         (byT ? "temperature" : "pressure") + ": it lies next to the critical point of this mixture (" + at +
         "), where its saturation line was not found.";
}

// A mixture's bubble or dew point that its envelope, traced whole, shows not
// to exist at T: above its cricondentherm neither exists, and a bubble point
// does not above its critical temperature where the envelope's bubble line
// ends there (a natural gas between its critical temperature and its
// cricondentherm has two dew points only). Answered at once, with the
// temperature that bounds it; false where the envelope does not tell.
bool refusedByEnvelope(const Substance& s, double T, const Comp& z, int kind, Error& err) {
  if (candidate.active) return false;
  double Tpc, ppc, Dpc;
  pseudoCritical(s, z, Tpc, ppc, Dpc);
  if (!(T > 0.95 * Tpc)) return false;
  if (aboveEnvelope(s, z, T, true)) {
    aboveCricondentherm(s, z, kind, err);
    return true;
  }
  if (kind != 1) return false;
  double Tc, pc, Dc;
  if (!mixtureCriticalPoint(s, z, Tc, pc, Dc) || !(T > Tc)) return false;
  // the traced bubble line ends at the critical point (within the spacing of
  // its points next to it), below the cricondentherm on the dew line
  const double bubbleTop = envelopeBubbleArmHighestT(s, z, envelopeLowT(s, z));
  if (!(bubbleTop > 0) || bubbleTop > 1.005 * Tc || !(cricondentherm(s, z, false) > T)) return false;
  err.set(4, "No bubble point exists at this temperature: it lies above the critical temperature of this mixture (" +
                 kelvin(Tc) + "), where the mixture has dew points only.");
  return true;
}

// The ratio of the phases' densities below which a bubble or dew point found
// by substitution is solved anew to the rounding of its equations.
constexpr double kPolishedDensities = 3.0;

struct StartNear {
  bool active = false;
  int kind = 0;
  Sat sat;
} startNear;

bool satMixT(const Substance& s, double T, const Comp& z, int kind, Sat& out, Error& err) {
  if (refusedByEnvelope(s, T, z, kind, err)) return false;
  double p = 0, Dl = 0, Dv = 0;
  Comp x{}, y{};
  double K[kMaxComponents];
  const double beta = kind == 1 ? 0.0 : 1.0;
  // a solution next to the trivial one (both phases of the feed composition) is
  // only acceptable next to the critical point, where the densities meet too
  auto plausible = [&]() {
    double maxlnK = 0;
    for (int i = 0; i < s.n(); ++i)
      if (z[i] > 0) maxlnK = std::max(maxlnK, std::fabs(std::log(K[i])));
    if (maxlnK < 1e-2 && std::fabs(Dl - Dv) < 1e-2 * Dl) {
      double Tc, pc, Dc;
      if (candidate.active) {
        pc = candidate.p;
      } else if (!mixtureCriticalPoint(s, z, Tc, pc, Dc)) {
        return false;
      }
      if (std::fabs(p / pc - 1.0) > 0.05) return false;
    }
    return true;
  };
  bool ok = false;
  if (startNear.active && startNear.kind == kind && std::fabs(startNear.sat.T / T - 1.0) < 0.01) {
    const Sat& near = startNear.sat;
    const Comp& feed = kind == 1 ? near.x : near.y;
    bool same = true;
    for (int i = 0; i < s.n() && same; ++i) same = std::fabs(feed[i] - z[i]) <= 1e-12;
    if (same) {
      p = near.p;
      Dl = near.Dl;
      Dv = near.Dv;
      for (int i = 0; i < s.n(); ++i) K[i] = near.x[i] > 0 && near.y[i] > 0 ? near.y[i] / near.x[i] : 1.0;
      ok = mixSatT(s, T, z, beta, p, x, y, Dl, Dv, true, K) && plausible();
      if (!ok) p = Dl = Dv = 0;
    }
  }
  if (!ok) ok = mixSatT(s, T, z, beta, p, x, y, Dl, Dv, false, K) && plausible();
  // above the highest critical temperature of the components there is nothing to follow
  double Tmax = 0;
  for (int i = 0; i < s.n(); ++i)
    if (z[i] > 0) Tmax = std::max(Tmax, s.Tcm[i]);
  if (!ok && T < Tmax) {
    // continuation: from a point farther below, where the start is good, in
    // steps up to T with each solution as the next start
    for (double dT : {10.0, 30.0}) {
      const double T0 = T - dT;
      if (T0 <= 0) break;
      double pc = 0, Dlc = 0, Dvc = 0, Kc[kMaxComponents];
      Comp xc{}, yc{};
      if (!mixSatT(s, T0, z, beta, pc, xc, yc, Dlc, Dvc, false, Kc)) continue;
      bool good = true;
      constexpr int kSteps = 10;
      for (int k = 1; k <= kSteps && good; ++k) {
        const double t = T0 + dT * k / kSteps;
        good = mixSatT(s, t, z, beta, pc, xc, yc, Dlc, Dvc, true, Kc);
      }
      if (!good) continue;
      p = pc;
      Dl = Dlc;
      Dv = Dvc;
      x = xc;
      y = yc;
      std::copy(Kc, Kc + s.n(), K);
      if (plausible()) {
        ok = true;
        break;
      }
    }
  }
  // An answer of the public calls is a two-phase state on the right side of
  // the envelope: the feed is the liquid of a bubble point and the vapour of a
  // dew point, and the incipient phase differs from it. Next to the critical
  // point the successive substitution and its Newton polish may settle on the
  // trivial solution or on the other side of the curve; there, and wherever
  // they fail, the point is taken from the traced envelope instead (solved
  // there with the temperature held), or the call answers that it failed.
  if (!candidate.active) {
    double maxlnK = 0;
    if (ok)
      for (int i = 0; i < s.n(); ++i)
        if (z[i] > 0) maxlnK = std::max(maxlnK, std::fabs(std::log(K[i])));
    const bool clear = ok && maxlnK > 1e-9 && Dl > Dv * (1.0 + kClearOfCritical);
    if (!clear) {
      Sat env;
      // on a budget of its own: the searches above may have spent the
      // point's (the first call for a mixture, which traces its envelope
      // here, once answered that it did not converge, the next one the point)
      EvalBudgetApart own(kSaturationBudget);
      if (envelopeAtTemperature(s, T, z, envelopeLowT(s, z), kind, env) == kind) {
        out = env;
        return true;
      }
      // without the envelope (while it is being traced, or where it could not
      // be traced) a point close to the critical one stands on its own only
      // when it is plainly two phases of the right kind
      ok = ok && maxlnK >= 1e-6 && Dl > Dv * (1.0 + 1e-3);
    }
  }
  if (!ok) {
    // beyond the highest temperature of the envelope traced whole (by less
    // than the spacing of its points, which refuses at once)
    if (const double top = candidate.active ? 0 : cricondentherm(s, z, false); top > 0 && T > top)
      return aboveCricondentherm(s, z, kind, err);
    // beyond the mixture's critical temperature where no envelope bounds it
    // (a blend close to an azeotrope, whose envelope is not traced whole):
    // the searches give out there, and the refusal names that bound
    double Tc, pc, Dc;
    if (!candidate.active && mixtureCriticalPoint(s, z, Tc, pc, Dc) && T > Tc)
      return err.set(4, std::string(kind == 1 ? "No bubble point" : "No dew point") +
                            " was found at this temperature: it lies above the critical temperature of this "
                            "mixture (" + kelvin(Tc) + "), beyond which its saturation line was not found.");
    if (const std::string near = nextToCriticalPoint(s, z, kind, true, T); !near.empty()) return err.set(4, near);
    return err.set(1, kind == 1 ? "Bubble point calculation did not converge."
                                : "Dew point calculation did not converge.");
  }
  out.T = T;
  out.p = p;
  if (kind == 1) {
    out.x = z;
    out.y = y;
    out.Dl = Dl;
    out.Dv = Dv;
  } else {
    out.x = x;
    out.y = z;
    out.Dl = Dl;
    out.Dv = Dv;
  }
  // Towards the critical point the substitution settles to some 1e-8 in the
  // fugacities only (the densities to 1e-4): there the point is solved to the
  // rounding of its equations, as the envelope's points are, so that the
  // saturation by density and by pressure give back the same state.
  if (!candidate.active && Dl < kPolishedDensities * Dv) polishSaturation(s, z, kind, out);
  return true;
}

}  // namespace

namespace {

// A pseudo-pure fluid stands for a blend: its file gives the blend's bubble
// line (`pL`) and dew line (`pV`), and its one equation of state the states of
// either phase. Its saturation is on those lines, not at the equation's own
// equal Gibbs energies (a single pressure between the two): the bubble point
// at the bubble line's pressure, the dew point at the dew line's, each phase's
// density from the equation at that temperature and pressure. Along an isobar
// between the bubble and the dew point the two phases share the temperature
// and pressure, the vapour fraction rising linearly in temperature from 0 to 1.
struct Glide {
  int i = -1;
  const FluidData* f = nullptr;
  explicit operator bool() const { return f != nullptr; }
  double Tc = 0, pc = 0, Dc = 0, Tlow = 0;
  bool oneLine = false;  // the file gives one line for both (no glide)
  // pressure of the bubble (kind 1) or dew (kind 2) line at T
  double pressure(double T, int kind) const {
    if (T >= Tc) return pc;
    const Ancillary& a = kind == 2 ? f->ancPdew : f->ancP;
    return a.at(std::min(T, a.Tr));
  }
  // temperature of the line of kind at p (p between the line's pressure at
  // Tlow and the critical pressure); bisection in ln p, the lines rise with T
  double temperature(double p, int kind) const {
    double lo = Tlow, hi = Tc;
    const double lnp = std::log(p);
    for (int it = 0; it < 200 && hi - lo > 1e-13 * hi; ++it) {
      const double mid = 0.5 * (lo + hi);
      if (std::log(pressure(mid, kind)) < lnp) lo = mid; else hi = mid;
    }
    return 0.5 * (lo + hi);
  }
};

Glide glideOf(const Substance& s, const Comp& z) {
  Glide g;
  if (s.cubic) return g;
  const int i = pureIndex(s, z);
  if (i < 0) return g;
  const FluidData& f = *s.fluids[i];
  if (!f.pseudoPure || !f.ancP.valid() || !f.ancPdew.valid()) return g;
  g.i = i;
  g.f = &f;
  g.Tc = s.Tcm[i];
  g.pc = s.pcm[i];
  g.Dc = s.Dcm[i];
  g.Tlow = std::max(0.5 * std::min(f.Ttp > 0 ? f.Ttp : f.Tmin, f.Tmin > 0 ? f.Tmin : f.Ttp), 1.0);
  const Ancillary &b = f.ancP, &d = f.ancPdew;
  g.oneLine = b.n == d.n && b.t == d.t && b.Tr == d.Tr && b.red == d.red && b.tauR == d.tauR;
  return g;
}

// The liquid and vapour densities of the equation at T and p: each phase's own
// root, the one the equation has where that phase has none (next to the
// critical point).
bool glidePhases(const Substance& s, double T, double p, const Comp& z, double& Dl, double& Dv) {
  bool okL = density(s, T, p, z, 1, Dl), okV = density(s, T, p, z, 2, Dv);
  if (!okL && !okV) return false;
  if (!okL) okL = density(s, T, p, z, 0, Dl);
  if (!okV) okV = density(s, T, p, z, 0, Dv);
  return okL && okV;
}

// The bubble (kind 1) or dew (kind 2) point at T (byT) or at p.
bool glideSaturation(const Substance& s, const Glide& g, bool byT, double value, const Comp& z, int kind, Sat& out,
                     Error& err) {
  out = Sat{};
  out.x = out.y = z;
  const int k = kind == 2 ? 2 : 1;
  if (byT) {
    if (value > g.Tc) return err.set(4, "Temperature is above the critical temperature.");
    out.T = value;
    out.p = g.pressure(value, k);
  } else {
    if (value > g.pc) return err.set(4, "Pressure is above the critical pressure.");
    if (value < g.pressure(g.Tlow, k)) return err.set(2, "Pressure is below the triple point pressure.");
    out.p = value;
    out.T = g.temperature(value, k);
  }
  if (g.Tc - out.T < 1e-8 * g.Tc) {
    out.T = g.Tc;
    out.p = g.pc;
    out.Dl = out.Dv = g.Dc;
    return true;
  }
  // Next to the critical point the equation may have no root of the other
  // phase at the point's own state: that phase is then the one on the other
  // line at the same temperature (a bubble point's vapour the dew point's,
  // a dew point's liquid the bubble point's), and only where that has none
  // either the equation's one root at the point.
  bool okL = density(s, out.T, out.p, z, 1, out.Dl), okV = density(s, out.T, out.p, z, 2, out.Dv);
  if (!okL || !okV) {
    const double pOther = g.pressure(out.T, k == 1 ? 2 : 1);
    if (pOther > 0 && !okV) okV = density(s, out.T, pOther, z, 2, out.Dv);
    if (pOther > 0 && !okL) okL = density(s, out.T, pOther, z, 1, out.Dl);
  }
  if (!okL) okL = density(s, out.T, out.p, z, 0, out.Dl);
  if (!okV) okV = density(s, out.T, out.p, z, 0, out.Dv);
  if (!okL || !okV) return err.set(1, "Saturation calculation failed: no density roots.");
  return true;
}

// The two-phase state at T and p between the bubble and the dew point.
void glideTwoPhase(const Substance& s, const Glide& g, double T, double p, const Comp& z, double Dl, double Dv,
                   Flash& out) {
  const double Tb = g.temperature(p, 1), Td = g.temperature(p, 2);
  out = Flash{};
  out.T = T;
  out.p = p;
  out.twoPhase = true;
  out.q = Td > Tb ? std::clamp((T - Tb) / (Td - Tb), 0.0, 1.0) : 0.5;
  out.Dl = Dl;
  out.Dv = Dv;
  out.x = out.y = z;
  completeFlash(s, z, out);
  out.p = p;
}

// A pseudo-pure fluid's flash at T and p: liquid at or above its bubble line,
// vapour at or below its dew line, two phases between.
bool glideFlashTP(const Substance& s, const Glide& g, double T, double p, const Comp& z, Flash& out, Error& err) {
  int phase = 0;
  if (T < g.Tc) {
    const double pb = g.pressure(T, 1), pd = g.pressure(T, 2);
    if (p >= pb) phase = 1;
    else if (p <= pd) phase = 2;
    else {
      double Dl, Dv;
      if (glidePhases(s, T, p, z, Dl, Dv)) {
        glideTwoPhase(s, g, T, p, z, Dl, Dv, out);
        return true;
      }
    }
  }
  double D;
  if (!(phase != 0 && density(s, T, p, z, phase, D)) && !density(s, T, p, z, 0, D))
    return err.set(1, "No density root found at this temperature and pressure.");
  out = Flash{};
  out.T = T;
  out.p = p;
  out.D = D;
  completeFlash(s, z, out);
  out.p = p;
  return true;
}

// A pseudo-pure fluid's two-phase state of quality q at T (byT) or at p.
bool glideFlashQ(const Substance& s, const Glide& g, bool byT, double value, double q, const Comp& z, Flash& out,
                 Error& err) {
  Sat bub, dew;
  if (!glideSaturation(s, g, byT, value, z, 1, bub, err) || !glideSaturation(s, g, byT, value, z, 2, dew, err))
    return false;
  double T = byT ? value : bub.T + q * (dew.T - bub.T), p = byT ? 0.0 : value;
  if (byT) {
    // the pressure whose isobar passes T at quality q: from the bubble line's
    // (q 0) down to the dew line's (q 1)
    double lo = std::log(dew.p), hi = std::log(bub.p);
    for (int it = 0; it < 200 && hi - lo > 1e-14; ++it) {
      const double mid = 0.5 * (lo + hi), pm = std::exp(mid);
      const double Tb = g.temperature(pm, 1), Td = g.temperature(pm, 2);
      const double qm = Td > Tb ? (T - Tb) / (Td - Tb) : 0.5;
      if (qm > q) lo = mid; else hi = mid;
    }
    p = q == 0 ? bub.p : q == 1 ? dew.p : std::exp(0.5 * (lo + hi));
  }
  out = Flash{};
  out.T = T;
  out.p = p;
  out.x = out.y = z;
  out.twoPhase = true;
  out.q = q;
  if (q == 0) {
    out.Dl = bub.Dl;
    out.Dv = bub.Dv;
  } else if (q == 1) {
    out.Dl = dew.Dl;
    out.Dv = dew.Dv;
  } else if (!glidePhases(s, T, p, z, out.Dl, out.Dv)) {
    return err.set(1, "Saturation calculation at this quality did not converge.");
  }
  completeFlash(s, z, out);
  out.p = p;
  return true;
}

}  // namespace

double pseudoPureLinePressure(const Substance& s, const Comp& z, double T, int kind) {
  const Glide g = glideOf(s, normalized(z, s.n()));
  return g ? g.pressure(T, kind == 2 ? 2 : 1) : 0.0;
}

void saturationStartNear(const Sat* near, int kind) {
  startNear.active = near != nullptr;
  startNear.kind = kind;
  if (near) startNear.sat = *near;
}

bool saturationT(const Substance& s, double T, const Comp& zin, int kind, Sat& out, Error& err) {
  if (!(T > 0) || !finite(T)) return err.set(1, "Temperature must be positive.");
  EvalBudget budget(kSaturationBudget);
  const Comp z = normalized(zin, s.n());
  if (const Glide g = glideOf(s, z)) return glideSaturation(s, g, true, T, z, kind, out, err);
  if (pureIndex(s, z) >= 0) return satPureT(s, T, z, out, err);
  return satMixT(s, T, z, kind, out, err);
}

namespace {

// A pure fluid's saturation at p directly: Newton in (T, Dl, Dv) on equal
// pressures (both p) and equal Gibbs energies, started from the inverse of
// the vapour-pressure ancillary and the density ancillaries there. About as
// many evaluations as a saturation at T; false (nothing set) where the start
// is not at hand or the steps do not settle, and the search in T takes over.
constexpr double kSettledStep = 1e-7;

bool satPurePNewton(const Substance& s, double p, const Comp& x, int i, Sat& out) {
  const FluidData& f = *s.fluids[i];
  if (s.cubic || f.pseudoPure || !(p < 0.97 * s.pcm[i])) return false;
  if (!f.ancP.valid() || !f.ancDl.valid() || !f.ancDv.valid()) return false;
  // T of the ancillary's pressure p: Newton on its logarithm with the
  // slope taken with it (one power per term and step), kept in [lo, hi]
  double lo = std::max({f.ancP.Tmin, f.ancDl.Tmin, f.ancDv.Tmin, 1e-3});
  double hi = std::min({f.ancP.Tr, f.ancDl.Tr, f.ancDv.Tr, s.Tcm[i]}) * (1.0 - 1e-9);
  if (!(lo < hi) || f.ancP.n.size() != f.ancP.t.size()) return false;
  const Ancillary& a = f.ancP;
  auto lnAnc = [&](double t, double& slope) {
    const double theta = 1.0 - t / a.Tr;
    double sum = 0, dsum = 0;  // and d/dT
    for (size_t k = 0; k < a.n.size(); ++k) {
      const double pw = std::pow(theta, a.t[k]);
      sum += a.n[k] * pw;
      dsum -= a.n[k] * a.t[k] * pw / (theta * a.Tr);
    }
    if (a.noexp) {
      slope = dsum / (1.0 + sum);
      return std::log(a.red * (1.0 + sum));
    }
    const double fT = a.tauR ? a.Tr / t : 1.0, dfT = a.tauR ? -a.Tr / (t * t) : 0.0;
    slope = dsum * fT + sum * dfT;
    return std::log(a.red) + sum * fT;
  };
  const double lnp = std::log(p);
  const double w = f.acentric, Tc0 = s.Tcm[i];
  double T = Tc0 / (1.0 - std::log(p / s.pcm[i]) / (5.373 * (1.0 + w)));
  if (!(T > lo && T < hi)) T = 0.5 * (lo + hi);
  bool settled = false;
  for (int it = 0; it < 30; ++it) {
    double slope;
    const double F = lnAnc(T, slope) - lnp;
    if (!finite(F) || !(slope > 0)) return false;
    if (F < 0) lo = T; else hi = T;
    double next = T - F / slope;
    if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
    // the ancillary holds to some 1e-4 at best: the equation of state takes over from here
    const bool small = std::fabs(next - T) <= 1e-7 * T;
    T = next;
    if (small) {
      settled = true;
      break;
    }
  }
  if (!settled) return false;
  double Dl = f.ancDl.at(T), Dv = f.ancDv.at(T);
  if (!(Dl > Dv) || !(Dv > 0) || !finite(Dl)) return false;
  const double R = gasConstant(s, x), Tc = s.Tcm[i];
  for (int it = 0; it < 40; ++it) {
    const Derivs l = residualPart(s, T, Dl, x), v = residualPart(s, T, Dv, x);
    // relative pressure errors and the Gibbs energy difference (g/RT)
    const double F1 = Dl * R * T * (1.0 + l.aD) / p - 1.0;
    const double F2 = Dv * R * T * (1.0 + v.aD) / p - 1.0;
    const double F3 = (l.a + l.aD + std::log(Dl)) - (v.a + v.aD + std::log(Dv));
    const double a1l = R * T * (1.0 + 2.0 * l.aD + l.aDD) / p, a1T = Dl * R * (1.0 + l.aD + l.aDT) / p;
    const double a2v = R * T * (1.0 + 2.0 * v.aD + v.aDD) / p, a2T = Dv * R * (1.0 + v.aD + v.aDT) / p;
    const double cl = (1.0 + 2.0 * l.aD + l.aDD) / Dl, cv = -(1.0 + 2.0 * v.aD + v.aDD) / Dv;
    const double cT = (l.aT + l.aDT - v.aT - v.aDT) / T;
    if (!(a1l > 0) || !(a2v > 0) || !finite(F1) || !finite(F2) || !finite(F3)) return false;
    // the pressure rows give each density step from the temperature step
    const double den = cT - cl * a1T / a1l - cv * a2T / a2v;
    if (!(std::fabs(den) > 0) || !finite(den)) return false;
    double dT = -(F3 - cl * F1 / a1l - cv * F2 / a2v) / den;
    dT = std::clamp(dT, -0.05 * T, 0.05 * T);
    double dL = -(F1 + a1T * dT) / a1l, dV = -(F2 + a2T * dT) / a2v;
    double g = 1.0;
    while ((Dl + g * dL <= Dv + g * dV || Dv + g * dV <= 0 || T + g * dT >= Tc) && g > 1e-3) g *= 0.5;
    if (g <= 1e-3) return false;
    T += g * dT;
    Dl += g * dL;
    Dv += g * dV;
    // Newton's error after a full step is of the order of the step squared: a
    // step below kSettledStep leaves the state exact to rounding without
    // another pair of evaluations to confirm it
    const bool settled = g == 1.0 && std::fabs(dT) <= kSettledStep * T && std::fabs(dL) <= kSettledStep * Dl &&
                         std::fabs(dV) <= kSettledStep * Dv;
    if (settled) {
      if (!(Dl > Dv * (1.0 + 1e-6)) || !(T > 0) || !(T < Tc)) return false;
      out.T = T;
      out.p = p;
      out.Dl = Dl;
      out.Dv = Dv;
      out.x = out.y = x;
      return true;
    }
  }
  return false;
}

// The last pure-fluid saturation at a pressure: a calculator that sweeps h
// or s along an isobar asks for the same one call after call.
struct LastSaturationP {
  const Substance* s = nullptr;
  unsigned generation = 0;
  double p = 0;
  Comp z{};
  Sat sat;
};
LastSaturationP lastSaturationP;

}  // namespace

namespace {

// A mixture's bubble or dew point at p where the search in T did not find it:
// beyond the cricondentherm the dew line turns back to higher pressures, and
// next to the critical point the searches by temperature give out; the
// envelope traced whole has the point there. Above the envelope's highest
// pressure there is none.
bool satMixPFromEnvelope(const Substance& s, double p, const Comp& z, int kind, Sat& out, Error& err) {
  Sat env;
  const double Tlow = envelopeLowT(s, z);
  if (envelopeAtPressure(s, p, z, Tlow, kind, env) == kind) {
    out = env;
    return true;
  }
  const double highest = envelopeCricondenbar(s, z, Tlow);
  if (highest > 0 && p > highest)
    return err.set(4, aboveHighestPressure(highest));
  if (const std::string near = nextToCriticalPoint(s, z, kind, false, p); !near.empty()) return err.set(4, near);
  return err.set(1, "Saturation temperature calculation did not converge.");
}

}  // namespace

namespace {

// The search in T for the saturation point at p; for a mixture whose search
// does not find it, `toEnvelope` is set and the caller asks the envelope.
bool saturationPSearch(const Substance& s, double p, const Comp& zin, int kind, Sat& out, Error& err,
                       bool& toEnvelope) {
  EvalBudget budget(10 * kSaturationBudget);
  const Comp z = normalized(zin, s.n());
  const int i = pureIndex(s, z);
  if (i >= 0 && lastSaturationP.s == &s && lastSaturationP.generation == s.generation &&
      lastSaturationP.p == p && lastSaturationP.z == z) {
    out = lastSaturationP.sat;
    return true;
  }
  if (i >= 0 && satPurePNewton(s, p, z, i, out)) {
    lastSaturationP = {&s, s.generation, p, z, out};
    return true;
  }
  double Tc, pc, Dc;
  pseudoCritical(s, z, Tc, pc, Dc);
  if (i >= 0) {
    Tc = s.Tcm[i];
    pc = s.pcm[i];
    if (p > pc) return err.set(4, "Pressure is above the critical pressure.");
    if (pc - p < 1e-10 * pc) {
      out.T = Tc;
      out.p = pc;
      out.Dl = out.Dv = s.Dcm[i];
      out.x = out.y = z;
      return true;
    }
  }
  // Newton in T on ln psat(T), with a bracket; derivative by Clausius-Clapeyron
  double w = 0;
  for (int k = 0; k < s.n(); ++k) w += z[k] * s.fluids[k]->acentric;
  double T = Tc / (1.0 - std::log(p / pc) / (5.373 * (1.0 + w)));
  double Tlo = 0.05 * Tc, Thi = i >= 0 ? Tc : 3.0 * Tc;
  T = std::clamp(T, Tlo * 1.01, Thi * 0.9999);
  Sat sat;
  Error e2;
  double Tprev = 0, fprev = 0;
  for (int it = 0; it < 100; ++it) {
    if (!saturationT(s, T, z, kind, sat, e2)) {
      // above the critical or cricondentherm temperature: move down
      Thi = T;
      T = 0.5 * (Tlo + Thi);
      Tprev = 0;
      continue;
    }
    const double f = std::log(sat.p / p);
    if (!finite(f)) break;  // the evaluations gave out
    if (std::fabs(f) < 1e-11) {
      out = sat;
      if (i >= 0) lastSaturationP = {&s, s.generation, p, z, out};
      return true;
    }
    if (f > 0) Thi = T; else Tlo = T;
    double next;
    if (i >= 0) {
      const State l = homogeneous(s, T, sat.Dl, z), v = homogeneous(s, T, sat.Dv, z);
      const double dv = 1.0 / sat.Dv - 1.0 / sat.Dl;
      const double dlnp = (v.h - l.h) / (T * dv * sat.p);
      next = T - f / dlnp;
    } else if (Tprev > 0 && f != fprev) {
      next = T - f * (T - Tprev) / (f - fprev);
    } else {
      next = T * (1.0 - 0.02 * f);
    }
    Tprev = T;
    fprev = f;
    if (!(next > Tlo && next < Thi)) next = 0.5 * (Tlo + Thi);
    if (Thi - Tlo < 1e-13 * T) {
      // the bracket closed on a temperature whose saturation pressure is not
      // the one asked for: the line never reaches it (above the cricondenbar
      // or the critical pressure)
      if (i < 0 && std::fabs(f) > 1e-8) break;  // a mixture's: from its envelope below
      out = sat;
      return true;
    }
    T = next;
  }
  toEnvelope = i < 0;
  return err.set(1, "Saturation temperature calculation did not converge.");
}

}  // namespace

namespace {

// A mixture's bubble or dew point at p from its envelope traced whole (once
// per mixture), before any search: 1 when the envelope has it, -1 when the
// envelope shows there is none (above the cricondenbar, or above the highest
// pressure of the arm of this kind: between the critical pressure and the
// cricondenbar of a natural gas only dew points exist), 0 when the envelope
// cannot tell and the search in T takes over.
// The envelope's point at p, solved anew by temperature where the point at
// its temperature is the same one: secant steps in T on ln p to 1e-11 (the
// envelope's own holds p to some 1e-9). Left as it is otherwise.
void polishAtPressure(const Substance& s, double p, const Comp& z, int kind, Sat& out) {
  Error e;
  Sat a, b;
  double Ta = out.T, Tb = out.T * (1.0 + 1e-7);
  if (!saturationT(s, Ta, z, kind, a, e) || !(std::fabs(std::log(a.p / p)) < 1e-4)) return;
  if (!saturationT(s, Tb, z, kind, b, e) || !(std::fabs(std::log(b.p / p)) < 1e-4)) return;
  double fa = std::log(a.p / p), fb = std::log(b.p / p);
  for (int it = 0; it < 8; ++it) {
    if (std::fabs(fb) < 1e-11) {
      if (b.Dl > b.Dv && std::fabs(b.T / out.T - 1.0) < 1e-5) out = b;
      return;
    }
    if (fb == fa) return;
    const double Tn = Tb - fb * (Tb - Ta) / (fb - fa);
    Sat n;
    if (!finite(Tn) || !saturationT(s, Tn, z, kind, n, e)) return;
    Ta = Tb;
    fa = fb;
    a = b;
    Tb = Tn;
    b = n;
    fb = std::log(b.p / p);
    if (!finite(fb) || !(std::fabs(fb) < 1e-4)) return;
  }
}

int satMixPOnEnvelope(const Substance& s, double p, const Comp& z, int kind, Sat& out, Error& err) {
  const double Tlow = envelopeLowT(s, z);
  Sat env;
  if (envelopeAtPressure(s, p, z, Tlow, kind, env) == kind) {
    out = env;
    polishAtPressure(s, p, z, kind, out);
    return 1;
  }
  const double arm = envelopeArmHighest(s, z, Tlow, kind, p);
  if (!(arm > 0) || !(p > arm * (1.0 + 1e-6))) return 0;
  // the other arm's highest pressure: above both is above the cricondenbar
  const double other = envelopeArmHighest(s, z, Tlow, 3 - kind, p);
  if (!(other > 0) || p > other * (1.0 + 1e-6)) {
    err.set(4, aboveHighestPressure(other > 0 ? std::max(arm, other) : arm));
    return -1;
  }
  err.set(4, kind == 1 ? "No bubble point exists at this pressure: it lies above the highest pressure of the "
                         "bubble line, where the mixture has dew points only."
                       : "No dew point exists at this pressure: it lies above the highest pressure of the "
                         "dew line, where the mixture has bubble points only.");
  return -1;
}

}  // namespace

bool saturationP(const Substance& s, double p, const Comp& z, int kind, Sat& out, Error& err) {
  if (!(p > 0) || !finite(p)) return err.set(1, "Pressure must be positive.");
  if (const Glide g = glideOf(s, normalized(z, s.n()))) return glideSaturation(s, g, false, p, normalized(z, s.n()), kind, out, err);
  if (const Comp zn = normalized(z, s.n()); pureIndex(s, zn) < 0 && (kind == 1 || kind == 2)) {
    EvalBudget budget(10 * kSaturationBudget);
    const int onEnvelope = satMixPOnEnvelope(s, p, zn, kind, out, err);
    if (onEnvelope != 0) return onEnvelope > 0;
  }
  bool toEnvelope = false;
  if (saturationPSearch(s, p, z, kind, out, err, toEnvelope)) return true;
  if (!toEnvelope) return false;
  // on a budget of its own: the search may have spent its own
  EvalBudget budget(10 * kSaturationBudget);
  return satMixPFromEnvelope(s, p, normalized(z, s.n()), kind, out, err);
}

double qualityCode(const Substance& s, const Comp& z, double T, double D) {
  double Tc, pc, Dc;
  const int i = pureIndex(s, z);
  if (i >= 0) {
    Tc = s.Tcm[i];
    Dc = s.Dcm[i];
  } else {
    pseudoCritical(s, z, Tc, pc, Dc);
  }
  if (T >= Tc) return 999.0;
  return D < Dc ? 998.0 : -998.0;
}

void completeFlash(const Substance& s, const Comp& z, Flash& f) {
  if (!f.twoPhase) {
    const State st = homogeneous(s, f.T, f.D, z);
    f.p = st.p;
    f.e = st.e;
    f.h = st.h;
    f.s = st.s;
    f.cv = st.cv;
    f.cp = st.cp;
    f.w = st.w;
    f.x = z;
    f.y = z;
    f.q = qualityCode(s, z, f.T, f.D);
    if (f.q > 0) {
      f.Dv = f.D;
      f.Dl = 0;
    } else {
      f.Dl = f.D;
      f.Dv = 0;
    }
    return;
  }
  const State l = homogeneous(s, f.T, f.Dl, f.x), v = homogeneous(s, f.T, f.Dv, f.y);
  const double q = f.q;
  f.e = (1 - q) * l.e + q * v.e;
  f.h = (1 - q) * l.h + q * v.h;
  f.s = (1 - q) * l.s + q * v.s;
  f.D = 1.0 / ((1 - q) / f.Dl + q / f.Dv);
  f.cv = kNotComputed;
  f.cp = kNotComputed;
  f.w = kNotComputed;
}

bool flashTP(const Substance& s, double T, double p, const Comp& zin, Flash& out, Error& err) {
  if (!(T > 0) || !finite(T)) return err.set(1, "Temperature must be positive.");
  if (!(p > 0) || !finite(p)) return err.set(1, "Pressure must be positive.");
  const Comp z = normalized(zin, s.n());
  const int n = s.n();
  out = Flash{};
  out.T = T;
  out.p = p;
  if (const Glide g = glideOf(s, z)) return glideFlashTP(s, g, T, p, z, out, err);
  const int pi = pureIndex(s, z);
  auto single = [&]() {
    double D;
    if (!density(s, T, p, z, 0, D)) return err.set(1, "No density root found at this temperature and pressure.");
    out.D = D;
    out.twoPhase = false;
    completeFlash(s, z, out);
    out.p = p;
    return true;
  };
  if (pi >= 0) {
    if (T >= s.Tcm[pi]) return single();
    // well away from the vapour pressure of the ancillary equation the phase is
    // known without solving for the saturation state
    const FluidData& f = *s.fluids[pi];
    int phase = 0;
    if (!s.cubic && !f.pseudoPure && f.ancP.covers(T)) {
      const double lr = std::log(p / f.ancP.at(T));
      if (lr > 0.02) phase = 1;
      if (lr < -0.02) phase = 2;
    }
    if (phase == 0) {
      Sat sat;
      Error e2;
      if (!satPureT(s, T, z, sat, e2)) return single();
      phase = p >= sat.p ? 1 : 2;
    }
    double D;
    if (!density(s, T, p, z, phase, D)) return single();
    out.D = D;
    completeFlash(s, z, out);
    out.p = p;
    return true;
  }
  // mixture: successive substitution from Wilson K values; when that finds one
  // phase, a tangent-plane stability test looks for a second one
  double K[kMaxComponents];
  wilsonK(s, T, p, K);
  double beta = 0.5;
  Comp x{}, y{};
  double Dl = 0, Dv = 0;
  double lnphiL[kMaxComponents], lnphiV[kMaxComponents];
  auto substitute = [&](double* Kv) {
    double gPrev[kMaxComponents] = {0}, gCur[kMaxComponents] = {0};
    beta = 0.5;
    double prevChange = 1e300;
    int stalled = 0;
    for (int it = 0; it < 500; ++it) {
      if (!rachfordRice(z, Kv, n, beta)) return false;
      double sx = 0, sy = 0;
      for (int i = 0; i < n; ++i) {
        x[i] = z[i] / (1.0 + beta * (Kv[i] - 1.0));
        y[i] = Kv[i] * x[i];
        sx += x[i];
        sy += y[i];
      }
      for (int i = 0; i < n; ++i) {
        x[i] /= sx;
        y[i] /= sy;
      }
      if (!density(s, T, p, x, 1, Dl, Dl) && !density(s, T, p, x, 0, Dl)) return false;
      if (!density(s, T, p, y, 2, Dv, Dv) && !density(s, T, p, y, 0, Dv)) return false;
      lnFugacityCoefficients(s, T, Dl, x, lnphiL, p);
      lnFugacityCoefficients(s, T, Dv, y, lnphiV, p);
      double change = 0, maxlnK = 0, gg = 0, gp = 0;
      for (int i = 0; i < n; ++i) {
        const double lk = lnphiL[i] - lnphiV[i];
        gCur[i] = 0;
        if (z[i] > 0) {
          gCur[i] = lk - std::log(Kv[i]);
          change = std::max(change, std::fabs(gCur[i]));
          maxlnK = std::max(maxlnK, std::fabs(lk));
          gg += gCur[i] * gCur[i];
          gp += gPrev[i] * gCur[i];
        }
        Kv[i] = std::exp(lk);
      }
      // every few steps, the step along the dominant eigenvalue of the
      // substitution: its geometric series summed in one go
      const double lambda = gp != 0 ? gg / gp : 0.0;
      if (it % 4 == 3 && lambda > 0 && lambda < 0.95 && change > 1e-9) {
        for (int i = 0; i < n; ++i)
          if (z[i] > 0) Kv[i] *= std::exp(gCur[i] * lambda / (1.0 - lambda));
      }
      std::copy(gCur, gCur + n, gPrev);
      if (maxlnK < 1e-6) return false;
      // converged, or stalled at the rounding level of extreme K values
      stalled = change > 0.999 * prevChange ? stalled + 1 : 0;
      prevChange = change;
      if (change < 1e-11 || (change < 1e-7 && stalled >= 3)) {
        if (!(rachfordRice(z, Kv, n, beta) && beta > 0 && beta < 1)) return false;
        for (int i = 0; i < n; ++i) {
          x[i] = z[i] / (1.0 + beta * (Kv[i] - 1.0));
          y[i] = Kv[i] * x[i];
        }
        x = normalized(x, n);
        y = normalized(y, n);
        density(s, T, p, x, 1, Dl, Dl);
        density(s, T, p, y, 2, Dv, Dv);
        return Dl > Dv;
      }
    }
    return false;
  };
  // tangent-plane distance of trial phases against the feed
  auto unstable = [&](double* Kout) {
    double Dz;
    if (!density(s, T, p, z, 0, Dz)) return false;
    double lnphiZ[kMaxComponents], lnphiW[kMaxComponents], d[kMaxComponents];
    lnFugacityCoefficients(s, T, Dz, z, lnphiZ, p);
    for (int i = 0; i < n; ++i) d[i] = z[i] > 0 ? std::log(z[i]) + lnphiZ[i] : 0.0;
    double Kw[kMaxComponents];
    wilsonK(s, T, p, Kw);
    for (int trial = 0; trial < 2; ++trial) {
      Comp W{};
      for (int i = 0; i < n; ++i) W[i] = z[i] > 0 ? (trial == 0 ? z[i] * Kw[i] : z[i] / Kw[i]) : 0.0;
      double sumW = 0;
      bool trivial = false;
      for (int it = 0; it < 200; ++it) {
        sumW = 0;
        for (int i = 0; i < n; ++i) sumW += W[i];
        Comp w{};
        for (int i = 0; i < n; ++i) w[i] = W[i] / sumW;
        double Dw;
        if (!density(s, T, p, w, trial == 0 ? 2 : 1, Dw) && !density(s, T, p, w, 0, Dw)) break;
        lnFugacityCoefficients(s, T, Dw, w, lnphiW, p);
        double change = 0, dist = 0;
        for (int i = 0; i < n; ++i) {
          if (z[i] <= 0) continue;
          const double nw = std::exp(d[i] - lnphiW[i]);
          change = std::max(change, std::fabs(std::log(nw / W[i])));
          dist = std::max(dist, std::fabs(w[i] - z[i]));
          W[i] = nw;
        }
        if (dist < 1e-6) {
          trivial = true;
          break;
        }
        if (change < 1e-8) break;
      }
      if (!trivial && sumW > 1.0 + 1e-8) {
        for (int i = 0; i < n; ++i) {
          const double wi = z[i] > 0 ? W[i] / sumW : 0.0;
          Kout[i] = z[i] > 0 ? (trial == 0 ? wi / z[i] : z[i] / wi) : 1.0;
        }
        return true;
      }
    }
    return false;
  };
  bool split = substitute(K);
  if (!split) {
    double Ks[kMaxComponents];
    if (unstable(Ks)) split = substitute(Ks);
  }
  if (!split || Dl <= Dv) return single();
  out.twoPhase = true;
  out.q = beta;
  out.x = x;
  out.y = y;
  out.Dl = Dl;
  out.Dv = Dv;
  completeFlash(s, z, out);
  out.p = p;
  return true;
}

namespace {
bool bracketDecreasing(const std::function<double(double)>& f, double x0, double step, double lo, double hi,
                       double& a, double& b, double& fa, double& fb);
}  // namespace

namespace {
double lowT(const Substance& s, const Comp& z);
}  // namespace

namespace {

// Bubble and dew points of a mixture at one temperature, computed once for
// the many density flashes at that temperature.
struct Envelope {
  double T = -1;
  bool haveB = false, haveD = false;
  Sat bub, dew;
  void at(const Substance& s, double t, const Comp& z) {
    if (t == T) return;
    Error e;
    T = t;
    haveB = satMixT(s, t, z, 1, bub, e);
    haveD = satMixT(s, t, z, 2, dew, e);
  }
};

bool flashTDWith(const Substance& s, double T, double D, const Comp& zin, Flash& out, Error& err, Envelope* env);

}  // namespace

bool flashTD(const Substance& s, double T, double D, const Comp& zin, Flash& out, Error& err) {
  return flashTDWith(s, T, D, zin, out, err, nullptr);
}

namespace {

bool flashTDWith(const Substance& s, double T, double D, const Comp& zin, Flash& out, Error& err, Envelope* env) {
  if (!(T > 0) || !finite(T)) return err.set(1, "Temperature must be positive.");
  if (!(D > 0) || !finite(D)) return err.set(1, "Density must be positive.");
  const Comp z = normalized(zin, s.n());
  out = Flash{};
  out.T = T;
  out.D = D;
  const int pi = pureIndex(s, z);
  if (D >= densityLimit(s, z)) return err.set(4, "Density is above the limit of the equation of state.");
  Sat bub, dew;
  Error e2;
  // two phases at one pressure, the vapour fraction from the volume
  auto split = [&](double p, double Dl, double Dv) {
    out.twoPhase = true;
    out.Dl = Dl;
    out.Dv = Dv;
    out.x = out.y = z;
    out.q = (1.0 / D - 1.0 / Dl) / (1.0 / Dv - 1.0 / Dl);
    out.p = p;
    completeFlash(s, z, out);
    out.D = D;
    return true;
  };
  if (const Glide g = glideOf(s, z); g && T < g.Tc) {
    // (a file that gives one line for both: two phases at its one pressure)
    if (glideSaturation(s, g, true, T, z, 1, bub, e2) && glideSaturation(s, g, true, T, z, 2, dew, e2) &&
        D > dew.Dv && D < bub.Dl && g.oneLine)
      return split(bub.p, bub.Dl, dew.Dv);
    if (D > dew.Dv && D < bub.Dl && bub.p > dew.p) {
      // two phases: the pressure between the dew and the bubble line whose
      // flash volume is 1/D
      Flash f;
      Error e3;
      auto volume = [&](double lnp) {
        if (!glideFlashTP(s, g, T, std::exp(lnp), z, f, e3)) return std::numeric_limits<double>::quiet_NaN();
        return 1.0 / f.D - 1.0 / D;
      };
      double r;
      if (brent(volume, std::log(dew.p), std::log(bub.p), 1.0 / dew.Dv - 1.0 / D, 1.0 / bub.Dl - 1.0 / D, 1e-13, r) &&
          glideFlashTP(s, g, T, std::exp(r), z, f, e3)) {
        out = f;
        out.D = D;
        return true;
      }
    }
    completeFlash(s, z, out);
    return true;
  }
  if (pi >= 0) {
    if (T < s.Tcm[pi] && satPureT(s, T, z, bub, e2) && D > bub.Dv && D < bub.Dl)
      return split(bub.p, bub.Dl, bub.Dv);
    completeFlash(s, z, out);
    return true;
  }
  if (T < lowT(s, z)) return err.set(2, "Temperature is far below the lower limit of the mixture's equation of state.");
  if (aboveEnvelope(s, z, T, false)) {
    // one phase at every density
    completeFlash(s, z, out);
    return true;
  }
  Envelope local;
  if (!env) env = &local;
  env->at(s, T, z);
  const bool haveB = env->haveB, haveD = env->haveD;
  bub = env->bub;
  dew = env->dew;
  bool search = false, between = false;
  if (haveB && haveD && D > dew.Dv && D < bub.Dl) {
    search = between = true;
  } else {
    // the bubble and dew points may be out of reach (far below the critical
    // temperatures of the heavy components): test the homogeneous state itself
    const State h = homogeneous(s, T, D, z);
    if (!(h.dpdD > 0) || !(h.p > 0)) {
      search = true;
    } else {
      Flash f;
      Error e3;
      if (!flashTP(s, T, h.p, z, f, e3) || f.twoPhase || std::fabs(f.D - D) > 1e-7 * D) search = true;
    }
  }
  if (search) {
    // two phases: the pressure whose flash volume is 1/D (volume falls as p rises)
    Flash f;
    Error e3;
    auto g = [&](double lnp) {
      if (!flashTP(s, T, std::exp(lnp), z, f, e3)) return std::numeric_limits<double>::quiet_NaN();
      return 1.0 / f.D - 1.0 / D;
    };
    double a, b, fa, fb, r;
    bool ok;
    if (between) {
      a = std::log(dew.p);
      b = std::log(bub.p);
      fa = 1.0 / dew.Dv - 1.0 / D;
      fb = 1.0 / bub.Dl - 1.0 / D;
      ok = true;
    } else {
      double Tc, pc, Dc;
      pseudoCritical(s, z, Tc, pc, Dc);
      const double ph = pressureAt(s, T, D, z);
      const double p0 = ph > 0 ? ph : std::min(0.1 * pc, D * gasConstant(s, z) * T);
      ok = bracketDecreasing(g, std::log(p0), 0.5, std::log(1e-12 * pc), std::log(1e3 * pc), a, b, fa, fb);
    }
    if (ok && brent(g, a, b, fa, fb, 1e-13, r) && flashTP(s, T, std::exp(r), z, f, e3)) {
      out = f;
      out.D = D;
      if (out.twoPhase) out.q = (1.0 / D - 1.0 / out.Dl) / (1.0 / out.Dv - 1.0 / out.Dl);
      completeFlash(s, z, out);
      out.D = D;
      return true;
    }
  }
  completeFlash(s, z, out);
  return true;
}

}  // namespace

namespace {

double pick(const Flash& f, char what) {
  switch (what) {
    case 'H': return f.h;
    case 'S': return f.s;
    case 'E': return f.e;
    case 'D': return f.D;
    case 'P': return f.p;
  }
  return 0;
}

const char* whatName(char what) {
  switch (what) {
    case 'H': return "enthalpy";
    case 'S': return "entropy";
    case 'E': return "internal energy";
    case 'D': return "density";
    case 'P': return "pressure";
  }
  return "value";
}

double lowT(const Substance& s, const Comp& z) {
  double t = 0;
  for (int i = 0; i < s.n(); ++i) t += z[i] * s.fluids[i]->Tmin;
  return std::max((pureIndex(s, z) >= 0 ? 0.5 : 0.8) * t, 1.0);
}

double highT(const Substance& s, const Comp& z) {
  double t = 0;
  for (int i = 0; i < s.n(); ++i) t += z[i] * s.fluids[i]->Tmax;
  return std::max(1.5 * t, 100.0);
}

}  // namespace

bool flashTX(const Substance& s, double T, char what, double value, const Comp& zin, int kr, Flash& out,
             Error& err) {
  if (!(T > 0) || !finite(T)) return err.set(1, "Temperature must be positive.");
  if (!finite(value)) return err.set(1, "Input value is not a number.");
  const Comp z = normalized(zin, s.n());
  const double rmax = densityLimit(s, z) * (1.0 - 1e-9);
  const int pi = pureIndex(s, z);
  std::vector<double> roots;
  Error e2;
  const bool glide = static_cast<bool>(glideOf(s, z));
  if (pi >= 0 && !glide) {
    Sat sat;
    const bool sub = T < s.Tcm[pi] && satPureT(s, T, z, sat, e2);
    bool inDome = false;
    auto twoPhase = [&]() {
      const State l = homogeneous(s, T, sat.Dl, z), v = homogeneous(s, T, sat.Dv, z);
      const double xl = what == 'H' ? l.h : what == 'S' ? l.s : l.e;
      const double xv = what == 'H' ? v.h : what == 'S' ? v.s : v.e;
      out = Flash{};
      out.T = T;
      out.twoPhase = true;
      out.q = (value - xl) / (xv - xl);
      out.Dl = sat.Dl;
      out.Dv = sat.Dv;
      out.x = out.y = z;
      out.p = sat.p;
      completeFlash(s, z, out);
      return true;
    };
    if (sub) {
      const State l = homogeneous(s, T, sat.Dl, z), v = homogeneous(s, T, sat.Dv, z);
      const double xl = what == 'H' ? l.h : what == 'S' ? l.s : l.e;
      const double xv = what == 'H' ? v.h : what == 'S' ? v.s : v.e;
      inDome = (value - xl) * (value - xv) <= 0 && xl != xv;
    }
    auto f = [&](double D) {
      const State st = homogeneous(s, T, D, z);
      return (what == 'H' ? st.h : what == 'S' ? st.s : st.e) - value;
    };
    const double dlo = 1e-8 * s.Dcm[pi];
    if (sub) {
      auto rv = allRoots(f, dlo, sat.Dv, 80, true, 1e-14);
      auto rl = allRoots(f, sat.Dl, rmax, 80, false, 1e-14);
      std::sort(rv.begin(), rv.end());
      std::sort(rl.begin(), rl.end());
      // liquid roots nearest the saturated liquid first (a compressed liquid's
      // energy passes a minimum, so a far denser root may exist), then vapour
      // roots, most dilute first
      // roots, most dilute first; the two-phase state lies between the two sides
      // (a compressed liquid may have the enthalpy of a two-phase state: the
      // liquid flag reaches it, the vapour flag the two-phase state)
      std::vector<double> liq(rl.begin(), rl.end()), vap(rv.begin(), rv.end());
      // beside a two-phase state only a compressed liquid within the
      // equation's range counts: below its highest pressure and the melting
      // pressure at T (beyond them the terms are not physical)
      if (inDome) {
        const FluidData& fl = *s.fluids[pi];
        const double melt = fl.meltingPressure(T);
        const double ptop = melt > 0 ? std::min(melt, fl.pmax) : fl.pmax;
        liq.erase(std::remove_if(liq.begin(), liq.end(),
                                 [&](double D) { return D > fl.Dmax || homogeneous(s, T, D, z).p > ptop; }),
                  liq.end());
      }
      if (kr == 1) {
        roots = liq;
        if (roots.empty() && inDome) return twoPhase();
        if (roots.empty() && !vap.empty()) {
          roots = vap;
          err.set(-238, "The requested root does not exist; the other root is returned.");
        }
      } else {
        roots = vap;
        if (roots.empty() && inDome) return twoPhase();
        if (roots.empty() && !liq.empty()) {
          roots = liq;
          err.set(-238, "The requested root does not exist; the other root is returned.");
        }
      }
    } else {
      roots = allRoots(f, dlo, rmax, 160, true, 1e-14);
      std::sort(roots.begin(), roots.end());
      // liquid-like roots (above the critical density) nearest it first
      if (kr == 1) {
        std::stable_partition(roots.begin(), roots.end(), [&](double D) { return D >= s.Dcm[pi]; });
      }
    }
  } else {
    Flash fl;
    Error e3;
    if (T < lowT(s, z)) return err.set(2, "Temperature is far below the lower limit of the mixture's equation of state.");
    if (!glide) aboveEnvelope(s, z, T, true);  // the envelope traced once, for the many flashes at T and D below
    Envelope env;
    auto f = [&](double D) {
      if (!flashTDWith(s, T, D, z, fl, e3, &env)) return std::numeric_limits<double>::quiet_NaN();
      return pick(fl, what) - value;
    };
    double Tc, pc, Dc;
    pseudoCritical(s, z, Tc, pc, Dc);
    roots = allRoots(f, 1e-8 * Dc, rmax, 60, true, 1e-13);
    std::sort(roots.begin(), roots.end());
    if (kr == 1) std::reverse(roots.begin(), roots.end());
  }
  if (roots.empty())
    return err.set(1, std::string("No state with this temperature and ") + whatName(what) + " was found.");
  Error e4;
  if (!flashTD(s, T, roots.front(), z, out, e4)) return err.set(e4.code, e4.text);
  return true;
}

bool flashPX(const Substance& s, double p, char what, double value, const Comp& zin, Flash& out, Error& err) {
  if (!(p > 0) || !finite(p)) return err.set(1, "Pressure must be positive.");
  if (!finite(value) || (what == 'D' && !(value > 0))) return err.set(1, "Input value is not valid.");
  const Comp z = normalized(zin, s.n());
  const int pi = pureIndex(s, z);
  const double Tlo = lowT(s, z), Thi = highT(s, z);
  Error e2;
  Flash fl;
  auto single = [&](double T, int phase, double& v) {
    double D;
    if (!density(s, T, p, z, phase, D)) return false;
    fl = Flash{};
    fl.T = T;
    fl.D = D;
    completeFlash(s, z, fl);
    v = pick(fl, what) - value;
    return true;
  };
  double tmin = 0;
  for (int i = 0; i < s.n(); ++i) tmin += z[i] * s.fluids[i]->Tmin;
  std::function<bool(double, double, int)> solveSide;
  auto solveRange = [&](double a, double b, int phase) {
    auto f = [&](double T) {
      double v;
      return single(T, phase, v) ? v : std::numeric_limits<double>::quiet_NaN();
    };
    double fa = f(a), fb = f(b);
    // shrink towards the other end while an end has no root of its phase
    for (int k = 0; k < 60 && !finite(fa); ++k) fa = f(a = a + 0.1 * (b - a));
    for (int k = 0; k < 60 && !finite(fb); ++k) fb = f(b = b - 0.1 * (b - a));
    double r;
    if (!brent(f, a, b, fa, fb, 1e-12 * b, r)) return false;
    double v;
    if (!single(r, phase, v)) return false;
    out = fl;
    out.p = p;
    return true;
  };
  // from the lower temperature limit first: far below it the equations are
  // extrapolated and a dense state may have spurious roots
  solveSide = [&](double a, double b, int phase) {
    if (a < tmin && tmin < b && solveRange(tmin, b, phase)) return true;
    return solveRange(a, b, phase);
  };
  // (a pseudo-pure fluid's isobar crosses its glide as a mixture's does)
  if (const Glide g = glideOf(s, z); pi >= 0 && (!g || g.oneLine)) {
    const double pc = s.pcm[pi];
    if (p >= pc) {
      if (solveSide(Tlo, Thi, 0)) return true;
      return err.set(1, std::string("No state with this pressure and ") + whatName(what) + " was found.");
    }
    Sat sat;
    if (!saturationP(s, p, z, 1, sat, e2)) return err.set(e2.code, e2.text);
    // at the critical pressure to rounding the saturation is the critical
    // point itself, whose phases are one: the state is found as above it
    if (!(sat.Dl > sat.Dv)) {
      if (solveSide(Tlo, Thi, 0)) return true;
      return err.set(1, std::string("No state with this pressure and ") + whatName(what) + " was found.");
    }
    Flash l, v;
    l.T = v.T = sat.T;
    l.D = sat.Dl;
    v.D = sat.Dv;
    completeFlash(s, z, l);
    completeFlash(s, z, v);
    const double xl = pick(l, what), xv = pick(v, what);
    // a value on the dome to rounding (a saturated phase's own h or s, taken
    // from a saturation at T) is the saturated state, not a search for one
    // phase that ends at the dome's temperature
    const double onDome = 1e-12 * std::fabs(xv - xl);
    if ((value - xl) * (value - xv) <= 0 || std::fabs(value - xl) <= onDome || std::fabs(value - xv) <= onDome) {
      out = Flash{};
      out.T = sat.T;
      out.p = sat.p;
      out.twoPhase = true;
      out.Dl = sat.Dl;
      out.Dv = sat.Dv;
      out.x = out.y = z;
      out.q = what == 'D' ? (1.0 / value - 1.0 / sat.Dl) / (1.0 / sat.Dv - 1.0 / sat.Dl)
                          : (value - xl) / (xv - xl);
      out.q = std::clamp(out.q, 0.0, 1.0);
      // the phases' own states are at hand: the mixture of the two as
      // completeFlash would form it from the same states
      const double q = out.q;
      out.e = (1 - q) * l.e + q * v.e;
      out.h = (1 - q) * l.h + q * v.h;
      out.s = (1 - q) * l.s + q * v.s;
      out.D = 1.0 / ((1 - q) / out.Dl + q / out.Dv);
      out.cv = out.cp = out.w = kNotComputed;
      return true;
    }
    const bool liquidSide = what == 'D' ? value > xl : value < xl;
    const bool ok = liquidSide ? solveSide(Tlo, sat.T, 1) : solveSide(sat.T, Thi, 2);
    if (ok) return true;
    return err.set(1, std::string("No state with this pressure and ") + whatName(what) + " was found.");
  }
  Error e3;
  auto f = [&](double T) {
    if (!flashTP(s, T, p, z, fl, e3)) return std::numeric_limits<double>::quiet_NaN();
    return pick(fl, what) - value;
  };
  double a = Tlo, b = Thi, fa = f(a), fb = f(b);
  for (int k = 0; k < 60 && !finite(fa); ++k) fa = f(a = a + 0.05 * (b - a));
  double r;
  if (brent(f, a, b, fa, fb, 1e-12 * b, r) && flashTP(s, r, p, z, out, e3)) return true;
  return err.set(1, std::string("No state with this pressure and ") + whatName(what) + " was found.");
}

bool flashDX(const Substance& s, double D, char what, double value, const Comp& zin, Flash& out, Error& err) {
  if (!(D > 0) || !finite(D)) return err.set(1, "Density must be positive.");
  if (!finite(value)) return err.set(1, "Input value is not a number.");
  const Comp z = normalized(zin, s.n());
  if (pureIndex(s, z) < 0) cricondentherm(s, z, true);  // the envelope traced once, for the many flashes below
  Flash fl;
  Error e2;
  auto f = [&](double T) {
    if (!flashTD(s, T, D, z, fl, e2)) return std::numeric_limits<double>::quiet_NaN();
    return pick(fl, what) - value;
  };
  // from the lower temperature limit first: far below it a dense state is out
  // of every equation's range; below it only when the value lies there
  double tmin = 0;
  for (int i = 0; i < s.n(); ++i) tmin += z[i] * s.fluids[i]->Tmin;
  double a = std::max(tmin, lowT(s, z)), b = highT(s, z);
  double fa = f(a), fb = f(b);
  for (int k = 0; k < 60 && !finite(fa); ++k) fa = f(a = a + 0.05 * (b - a));
  for (int k = 0; k < 8 && finite(fb) && fb < 0; ++k) fb = f(b = b * 2.0);
  if (finite(fa) && fa > 0 && a > lowT(s, z)) {
    a = lowT(s, z);
    fa = f(a);
    for (int k = 0; k < 60 && !finite(fa); ++k) fa = f(a = a + 0.05 * (b - a));
  }
  double r;
  if (brent(f, a, b, fa, fb, 1e-12 * b, r) && flashTD(s, r, D, z, out, e2)) return true;
  return err.set(1, std::string("No state with this density and ") + whatName(what) + " was found.");
}

namespace {
// Bracket of a root of a decreasing function f from a start x0 inside (lo, hi):
// steps towards the root, shortening the step where f has no value.
bool bracketDecreasing(const std::function<double(double)>& f, double x0, double step, double lo, double hi,
                       double& a, double& b, double& fa, double& fb) {
  a = x0;
  fa = f(a);
  for (int k = 0; k < 30 && !finite(fa); ++k) {
    a = 0.5 * (a + (k % 2 ? lo : hi));
    fa = f(a);
  }
  if (!finite(fa)) return false;
  if (fa == 0) {
    b = a;
    fb = fa;
    return true;
  }
  const double dir = fa > 0 ? 1.0 : -1.0;  // decreasing: positive values lie left of the root
  double h = step;
  for (int k = 0; k < 200; ++k) {
    double x = a + dir * h;
    if (x >= hi) x = 0.5 * (a + hi);
    if (x <= lo) x = 0.5 * (a + lo);
    const double fx = f(x);
    if (!finite(fx)) {
      h *= 0.5;
      if (h < 1e-12) return false;
      continue;
    }
    if ((fx > 0) != (fa > 0) || fx == 0) {
      b = x;
      fb = fx;
      if (b < a) {
        std::swap(a, b);
        std::swap(fa, fb);
      }
      return true;
    }
    a = x;
    fa = fx;
    h *= 1.6;
  }
  return false;
}

}  // namespace

bool flashHS(const Substance& s, double h, double sv, const Comp& zin, Flash& out, Error& err) {
  if (!finite(h) || !finite(sv)) return err.set(1, "Input value is not a number.");
  const Comp z = normalized(zin, s.n());
  Flash fl;
  Error e2;
  // at constant h, s falls as p rises
  auto f = [&](double lnp) {
    if (!flashPX(s, std::exp(lnp), 'H', h, z, fl, e2)) return std::numeric_limits<double>::quiet_NaN();
    return fl.s - sv;
  };
  double pmax = 0;
  for (int i = 0; i < s.n(); ++i) pmax += z[i] * s.fluids[i]->pmax;
  double Tc, pc, Dc;
  pseudoCritical(s, z, Tc, pc, Dc);
  double a, b, fa, fb, r;
  if (bracketDecreasing(f, std::log(0.1 * pc), 1.0, std::log(1e-8), std::log(10 * pmax), a, b, fa, fb) &&
      brent(f, a, b, fa, fb, 1e-13, r) && flashPX(s, std::exp(r), 'H', h, z, out, e2))
    return true;
  return err.set(1, "No state with this enthalpy and entropy was found.");
}

bool flashES(const Substance& s, double e, double sv, const Comp& zin, Flash& out, Error& err) {
  if (!finite(e) || !finite(sv)) return err.set(1, "Input value is not a number.");
  const Comp z = normalized(zin, s.n());
  Flash fl;
  Error e2;
  // at constant e, s falls as D rises
  auto f = [&](double lnD) {
    if (!flashDX(s, std::exp(lnD), 'E', e, z, fl, e2)) return std::numeric_limits<double>::quiet_NaN();
    return fl.s - sv;
  };
  const double rmax = densityLimit(s, z);
  double Tc, pc, Dc;
  pseudoCritical(s, z, Tc, pc, Dc);
  double a, b, fa, fb, r;
  if (bracketDecreasing(f, std::log(0.5 * Dc), 1.0, std::log(1e-10 * Dc), std::log(0.999 * rmax), a, b, fa, fb) &&
      brent(f, a, b, fa, fb, 1e-13, r) && flashDX(s, std::exp(r), 'E', e, z, out, e2))
    return true;
  return err.set(1, "No state with this internal energy and entropy was found.");
}

namespace {

// One state of the way from a saturation point at fixed pressure towards a
// vapour fraction: its temperature, distribution ratios and phases.
struct QualityPhases {
  double T = 0, K[kMaxComponents] = {}, Dl = 0, Dv = 0;
  Comp x{}, y{};
};

QualityPhases phasesOf(const Substance& s, const Comp& z, const Sat& at) {
  QualityPhases ph;
  ph.T = at.T;
  ph.Dl = at.Dl;
  ph.Dv = at.Dv;
  ph.x = at.x;
  ph.y = at.y;
  for (int i = 0; i < s.n(); ++i)
    ph.K[i] = z[i] > 0 && at.x[i] > 0 && at.y[i] > 0 ? at.y[i] / at.x[i] : 1.0;
  return ph;
}

// The two phases of vapour fraction q at pressure p, followed from the bubble
// point (fromDew false) or the dew point at p in steps of the vapour
// fraction, each solved at fixed fraction by a secant in temperature from the
// last step's phases; the temperature stays between the bubble and the dew
// point's.
bool followQuality(const Substance& s, double p, const Comp& z, double q, const Sat& bubble, const Sat& dew,
                   bool fromDew, QualityPhases& result) {
  const double lo = std::min(bubble.T, dew.T), hi = std::max(bubble.T, dew.T), span = hi - lo;
  QualityPhases at = phasesOf(s, z, fromDew ? dew : bubble);
  const double sign = fromDew ? -1.0 : 1.0, total = fromDew ? 1.0 - q : q;  // the way from the start to q
  double gone = 0, dq = std::min(total, 0.05);
  // ln p(T)/p at fixed fraction, solved from the phases of ph (replaced by
  // the result); NaN where it does not solve
  auto pressureAt = [&](double t, double beta, QualityPhases& ph) {
    double pp = p;
    ph.T = t;
    if (!mixSatT(s, t, z, beta, pp, ph.x, ph.y, ph.Dl, ph.Dv, true, ph.K) || !(ph.Dl > ph.Dv))
      return std::numeric_limits<double>::quiet_NaN();
    return std::log(pp / p);
  };
  for (int step = 0; step < 400 && gone < total; ++step) {
    const double along = std::min(total, gone + dq), target = fromDew ? 1.0 - along : along;
    // the temperature predicted along the chord from the bubble to the dew point
    QualityPhases a = at, b;
    double f0 = pressureAt(std::clamp(at.T + sign * (along - gone) * (dew.T - bubble.T), lo, hi), target, a);
    bool ok = false;
    if (finite(f0)) {
      double t1 = a.T + 1e-5 * std::max(span, 1e-3);
      for (int it = 0; it < 40; ++it) {
        b = a;
        const double f1 = pressureAt(t1, target, b);
        if (!finite(f1)) break;
        if (std::fabs(f1) < 1e-11) {
          ok = true;
          break;
        }
        double next = f1 != f0 ? t1 - f1 * (t1 - a.T) / (f1 - f0) : t1;
        // a step at most the glide's width, inside a margin round the glide
        next = std::clamp(next, t1 - span, t1 + span);
        next = std::clamp(next, lo - 0.05 * span, hi + 0.05 * span);
        a = b;
        f0 = f1;
        t1 = next;
      }
    }
    if (ok) {
      gone = along;
      at = b;
      dq = std::min(0.1, 1.5 * dq);
    } else {
      dq *= 0.5;
      if (dq < 1e-4) return false;
    }
  }
  if (!(gone >= total) || at.T < lo - 1e-9 * hi || at.T > hi + 1e-9 * hi) return false;
  result = at;
  return true;
}

// Newton on (ln K_i, ln T) for the two phases of vapour fraction q at
// pressure p, from the phases of ph (replaced by the result):
//   ln K_i + ln phi_i(y, vapour) - ln phi_i(x, liquid) = 0,
//   sum y - sum x = 0, with x_i = z_i / (1 + q (K_i - 1)), y_i = K_i x_i,
// so that the phases make up the feed at that fraction. Unlike a search in
// temperature for the pressure of the fraction (whose lines of constant
// fraction crowd into the critical point, and which there finds the one
// phase the feed is), the pressure is held and every unknown moves at once.
// Every set of equal phases solves the equations at any temperature: a step
// that would collapse the distribution ratios towards them is shortened, and
// an end on one phase is no answer.
bool newtonQuality(const Substance& s, double p, const Comp& z, double q, QualityPhases& ph) {
  std::vector<int> idx;
  for (int i = 0; i < s.n(); ++i)
    if (z[i] > 0) idx.push_back(i);
  const int m = static_cast<int>(idx.size()), N = m + 1;
  std::vector<double> u(N), F(N), Fp(N);
  for (int k = 0; k < m; ++k) u[k] = std::log(ph.K[idx[k]]);
  u[m] = std::log(ph.T);
  auto spread = [&](const std::vector<double>& v) {
    double big = 0;
    for (int k = 0; k < m; ++k) big = std::max(big, std::fabs(v[k]));
    return big;
  };
  QualityPhases trial = ph;
  auto eval = [&](const std::vector<double>& v, std::vector<double>& out, QualityPhases& r) {
    const double T = std::exp(v[m]);
    Comp xx{}, yy{};
    double sx = 0, sy = 0;
    for (int k = 0; k < m; ++k) {
      const int i = idx[k];
      const double Ki = std::exp(v[k]);
      const double den = 1.0 + q * (Ki - 1.0);
      if (!(den > 0)) return false;
      xx[i] = z[i] / den;
      yy[i] = Ki * xx[i];
      sx += xx[i];
      sy += yy[i];
    }
    Comp xn{}, yn{};
    for (int k = 0; k < m; ++k) {
      xn[idx[k]] = xx[idx[k]] / sx;
      yn[idx[k]] = yy[idx[k]] / sy;
    }
    double dl = r.Dl, dv = r.Dv;
    if (!density(s, T, p, xn, 1, dl, dl) && !density(s, T, p, xn, 0, dl)) return false;
    if (!density(s, T, p, yn, 2, dv, dv) && !density(s, T, p, yn, 0, dv)) return false;
    double fl[kMaxComponents], fv[kMaxComponents];
    lnFugacityCoefficients(s, T, dl, xn, fl, p);
    lnFugacityCoefficients(s, T, dv, yn, fv, p);
    for (int k = 0; k < m; ++k) {
      out[k] = v[k] + fv[idx[k]] - fl[idx[k]];
      if (!finite(out[k])) return false;
    }
    out[m] = sy - sx;
    r.T = T;
    r.x = xn;
    r.y = yn;
    r.Dl = dl;
    r.Dv = dv;
    for (int k = 0; k < m; ++k) r.K[idx[k]] = std::exp(v[k]);
    return true;
  };
  auto norm = [](const std::vector<double>& f) {
    double big = 0;
    for (double v : f) big = std::max(big, std::fabs(v));
    return big;
  };
  if (!eval(u, F, trial)) return false;
  const double spread0 = spread(u);
  if (!(spread0 > 1e-8)) return false;
  for (int it = 0; it < 50; ++it) {
    if (norm(F) < 1e-12) {
      // one phase, or phases too alike to be told apart at this precision
      if (spread(u) < 1e-4 * std::max(spread0, 1e-2) || !(trial.Dl > trial.Dv * (1 + 1e-7))) return false;
      ph = trial;
      return true;
    }
    QualityPhases probe = trial;
    std::vector<double> step;
    if (!newtonStep([&](const std::vector<double>& v, std::vector<double>& out) { return eval(v, out, probe); }, u, F,
                    step))
      return false;
    // at most half a unit of ln K and 5 % of the temperature in one step
    double big = 0;
    for (int k = 0; k < m; ++k) big = std::max(big, std::fabs(step[k]) / 0.5);
    big = std::max(big, std::fabs(step[m]) / 0.05);
    const double lam = big > 1 ? 1 / big : 1.0;
    // not towards equal phases: the ratios keep at least a quarter of their spread
    const double keep = 0.25 * spread(u);
    const bool moved = dampedMove(u, step, lam, [&](const std::vector<double>& v) {
      QualityPhases r = trial;
      if (spread(v) < keep || !eval(v, Fp, r)) return false;
      F = Fp;
      trial = r;
      return true;
    });
    if (!moved) return false;
  }
  return false;
}

// The two phases of vapour fraction q at pressure p, followed from the bubble
// point (fromDew false) or the dew point at p in steps of the vapour
// fraction, each solved by newtonQuality from the phases extrapolated along
// the last two steps; the temperature stays between the bubble and the dew
// point's (with a margin for rounding).
bool continueQuality(const Substance& s, double p, const Comp& z, double q, const Sat& bubble, const Sat& dew,
                     bool fromDew, QualityPhases& result) {
  const int n = s.n();
  const double lo = std::min(bubble.T, dew.T), hi = std::max(bubble.T, dew.T);
  QualityPhases at = phasesOf(s, z, fromDew ? dew : bubble), before = at;
  const double total = fromDew ? 1.0 - q : q;  // the way from the start to q
  double gone = 0, goneBefore = -1, dq = std::min(total, 0.02);
  for (int step = 0; step < 400 && gone < total; ++step) {
    const double along = std::min(total, gone + dq), target = fromDew ? 1.0 - along : along;
    QualityPhases guess = at;
    if (goneBefore >= 0) {
      // the secant through the last two states, in ln K and ln T
      const double w = (along - gone) / (gone - goneBefore);
      guess.T = at.T * std::pow(at.T / before.T, w);
      for (int i = 0; i < n; ++i)
        if (at.K[i] > 0 && before.K[i] > 0) guess.K[i] = at.K[i] * std::pow(at.K[i] / before.K[i], w);
    }
    if (newtonQuality(s, p, z, target, guess) && guess.T > lo - 1e-6 * hi && guess.T < hi + 1e-6 * hi) {
      before = at;
      goneBefore = gone;
      at = guess;
      gone = along;
      dq = std::min(0.1, 1.5 * dq);
    } else {
      dq *= 0.5;
      if (dq < 1e-5) return false;
    }
  }
  if (!(gone >= total)) return false;
  result = at;
  return true;
}

}  // namespace

bool flashQ(const Substance& s, bool byT, double value, double q, const Comp& zin, Flash& out, Error& err) {
  if (!(value > 0) || !finite(value)) return err.set(1, byT ? "Temperature must be positive." : "Pressure must be positive.");
  if (!(q >= 0 && q <= 1)) return err.set(1, "Quality must be between 0 and 1.");
  const Comp z = normalized(zin, s.n());
  const int pi = pureIndex(s, z);
  Sat sat;
  Error e2;
  out = Flash{};
  if (const Glide g = glideOf(s, z)) return glideFlashQ(s, g, byT, value, q, z, out, err);
  if (pi >= 0) {
    if (!(byT ? saturationT(s, value, z, 1, sat, e2) : saturationP(s, value, z, 1, sat, e2)))
      return err.set(e2.code, e2.text);
    out.T = sat.T;
    out.p = sat.p;
    out.Dl = sat.Dl;
    out.Dv = sat.Dv;
    out.x = out.y = z;
  } else {
    double T = value, p = 0, Dl = 0, Dv = 0;
    Comp x{}, y{};
    double K[kMaxComponents];
    if (q == 0 || q == 1) {
      // a bubble or dew point: the saturation call's, which knows where the
      // envelope has none (the substitution on its own once answered a
      // natural gas's "bubble point" above its critical temperature)
      if (!(byT ? saturationT(s, value, z, q == 0 ? 1 : 2, sat, e2)
                : saturationP(s, value, z, q == 0 ? 1 : 2, sat, e2)))
        return err.set(e2.code, e2.text);
      T = sat.T;
      p = sat.p;
      Dl = sat.Dl;
      Dv = sat.Dv;
      x = sat.x;
      y = sat.y;
    } else if (byT) {
      if (!mixSatT(s, T, z, q, p, x, y, Dl, Dv, false, K))
        return err.set(1, "Saturation calculation at this quality did not converge.");
    } else {
      // secant on T for the pressure
      const double ptarget = value;
      Sat guess;
      if (!saturationP(s, ptarget, z, q < 0.5 ? 1 : 2, guess, e2)) return err.set(e2.code, e2.text);
      T = guess.T;
      double lo = 0.3 * T, hi = 3.0 * T, Tprev = 0, fprev = 0;
      bool done = false;
      for (int it = 0; it < 100 && !done; ++it) {
        if (!mixSatT(s, T, z, q, p, x, y, Dl, Dv, false, K)) {
          hi = T;
          T = 0.5 * (lo + hi);
          continue;
        }
        const double f = std::log(p / ptarget);
        if (std::fabs(f) < 1e-11) {
          done = true;
          break;
        }
        if (f > 0) hi = T; else lo = T;
        double next = (Tprev > 0 && f != fprev) ? T - f * (T - Tprev) / (f - fprev) : T * (1 - 0.02 * f);
        if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
        Tprev = T;
        fprev = f;
        T = next;
      }
      // Next to the critical point the substitution from no start gives out
      // at most temperatures of the secant; the state lies between the bubble
      // and the dew point at p. The flash by temperature and pressure there
      // often finds one phase between the two, so that where a bisection on
      // its vapour fraction does not end on two phases of q, the state is
      // followed from the bubble point at p (its incipient vapour the start of
      // the phases), or else from the dew point, in steps of the vapour
      // fraction up to q, each step solved from the last one's phases: by
      // Newton in all unknowns at that pressure, or else (as before that
      // solver) by a search in temperature for the pressure of the step's
      // fraction.
      if (!done) {
        Sat bubble, dew;
        Error eb, ed;
        if (saturationP(s, ptarget, z, 1, bubble, eb) && saturationP(s, ptarget, z, 2, dew, ed) &&
            bubble.T > 0 && dew.T > 0 && bubble.T != dew.T) {
          // first by bisection in T on the vapour fraction of the flash by
          // temperature and pressure, 0 at the bubble and 1 at the dew point,
          // taken where it ends on two phases of that fraction
          double a = bubble.T, b = dew.T;
          Flash f;
          bool have = false;
          for (int it = 0; it < 200 && std::fabs(b - a) > 1e-13 * b; ++it) {
            const double m = 0.5 * (a + b);
            Error ef;
            if (!flashTP(s, m, ptarget, z, f, ef)) break;
            // one phase: the side of the bubble or of the dew point it lies on
            const double qm = f.twoPhase ? f.q : (f.q < 0 ? 0.0 : f.q > 1 && f.q < 999 ? 1.0 : -1.0);
            if (qm < 0) break;
            if (f.twoPhase) have = true;
            if (qm < q) a = m; else b = m;
          }
          // the two phases found at the pressure asked
          auto take = [&](double t, double dl, double dv, const Comp& xs, const Comp& ys) {
            T = t;
            p = ptarget;
            Dl = dl;
            Dv = dv;
            x = xs;
            y = ys;
            done = true;
          };
          if (have && f.twoPhase && std::fabs(f.q - q) < 1e-6) take(f.T, f.Dl, f.Dv, f.x, f.y);
          QualityPhases ph;
          if (!done && (continueQuality(s, ptarget, z, q, bubble, dew, false, ph) ||
                        continueQuality(s, ptarget, z, q, bubble, dew, true, ph) ||
                        followQuality(s, ptarget, z, q, bubble, dew, false, ph) ||
                        followQuality(s, ptarget, z, q, bubble, dew, true, ph)))
            take(ph.T, ph.Dl, ph.Dv, ph.x, ph.y);
        }
      }
      if (!done) return err.set(1, "Saturation calculation at this quality did not converge.");
    }
    out.T = T;
    out.p = p;
    out.Dl = Dl;
    out.Dv = Dv;
    out.x = x;
    out.y = y;
  }
  out.twoPhase = true;
  out.q = q;
  completeFlash(s, z, out);
  return true;
}

}  // namespace praxol

