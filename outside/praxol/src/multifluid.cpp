/*
 * Evaluates a mixture's residual Helmholtz energy by scaling temperature and density with
 * composition-dependent reducing values, then summing the components' equations and the pairs'
 * departure terms at the same tau and delta. The constructor prepares pair constants and a density
 * limit per component. Energy evaluations pass through reducingAt, which keeps one composition per
 * thread, and mixture; fromTauDelta then turns the result into T and rho derivatives. A lone
 * component with fraction 1 bypasses the mixing, and virial works from the zero-density limit
 * instead.
 */
#include "multifluid.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace praxol {

namespace {

// Inputs are already multiplied by powers of tau and delta. As tau = Tr / T, T d/dT equals -tau
// d/dtau, and the second derivative gains 2 r.t: for alpha = tau, r.tt = 0 but T^2 d2(Tr / T)/dT2
// = 2 tau. Density scales linearly, so its terms pass unchanged.
Derivs fromTauDelta(const TauDelta& r) {
  Derivs d;
  d.a = r.a;
  d.aT = -r.t;
  d.aTT = r.tt + 2.0 * r.t;
  d.aD = r.d;
  d.aDD = r.dd;
  d.aDDD = r.ddd;
  d.aDT = -r.td;
  return d;
}

// f = xi xj (xi + xj) / (b2 xi + xj) and its derivatives by xi and xj
void pairFunction(double xi, double xj, double b2, double& f, double& fi, double& fj) {
  const double q = b2 * xi + xj;
  // Two absent components would give 0 / 0; the function and its slopes tend to zero there.
  if (!(q > 0)) {
    f = fi = fj = 0;
    return;
  }
  const double s = xi + xj;
  f = xi * xj * s / q;
  // With b2 = 1 the function is just xi xj, so xi = xj = 0.5 gives f = 0.25 and fi = fj = 0.5.
  fi = xj * s / q + xi * xj / q - xi * xj * s * b2 / (q * q);
  fj = xi * s / q + xi * xj / q - xi * xj * s / (q * q);
}

// The density of the liquid at the triple point and the highest pressure of
// the fluid's range, a little widened, and no less than a little beyond the
// triple point's liquid: no state within the limits is denser, and the
// equation is not used beyond it, where its terms are no longer physical.
double compressedLiquidBound(const FluidData& f) {
  const double T = std::max(f.Tmin, f.Ttp > 0 ? f.Ttp : f.Tmin);
  const double target = f.pmax;
  const double widened = f.DtplWidened > 0 ? f.DtplWidened : f.Dmax;
  // Without a triple-point density the search starts below the widened limit: 33 gives 30.
  double D = f.Dtpl > 0 ? f.Dtpl : widened / 1.1;
  const double fallback = 1.5 * widened;
  if (!(T > 0) || !(target > 0) || !(D > 0)) return fallback;
  // Newton's iteration for the density at which the pressure reaches pmax at T. A pressure that
  // does not rise with density, a non-finite one or 100 steps without convergence leads to the
  // fallback.
  for (int it = 0; it < 100; ++it) {
    const TauDelta r = f.residual->evaluate(f.Tred / T, D / f.Dred);
    const double p = D * f.R * T * (1.0 + r.d);
    const double dp = f.R * T * (1.0 + 2.0 * r.d + r.dd);
    if (!std::isfinite(p) || !(dp > 0)) return fallback;
    double next = D - (p - target) / dp;
    // A step may at most halve or double D, which keeps the density positive and stops a flat
    // slope from throwing it far away.
    if (next < 0.5 * D) next = 0.5 * D;
    if (next > 2.0 * D) next = 2.0 * D;
    // The 5 % margin counts only where it exceeds the widened limit: with that limit at 33, a root
    // of 30 gives 33 and a root of 40 gives 42.
    if (std::fabs(next - D) < 1e-10 * D) return std::max(1.05 * next, widened);
    D = next;
  }
  return fallback;
}

// Numbering starts at 1 because 0 marks an empty cache. A counter is not reused the way the
// address of a destroyed model can be.
std::atomic<unsigned long long> nextModelId{1};

// The reducing values of the last composition a thread asked of a model.
struct ReducingCache {
  unsigned long long model = 0;
  double x[kMaxComponents];
  double Tr = 0, Dr = 0, dT[kMaxComponents], dV[kMaxComponents];
};
thread_local ReducingCache reducingCache;

}  // namespace

MultiFluid::MultiFluid(const std::vector<FluidPtr>& fluids, const std::vector<PairReducing>& pairs)
    : n_(static_cast<int>(fluids.size())), id_(nextModelId++), fluids_(fluids) {
  const int n = n_;
  Tij_.assign(n * n, 0);
  vij_.assign(n * n, 0);
  bT_.assign(n * n, 1);
  gT_.assign(n * n, 1);
  bV_.assign(n * n, 1);
  gV_.assign(n * n, 1);
  F_.assign(n * n, 0);
  dep_.assign(n * n, nullptr);
  for (const auto& f : fluids) {
    // Tc_ and vc_ hold each equation's own reducing point, which need not be the critical point.
    Tc_.push_back(f->Tred);
    vc_.push_back(1.0 / f->Dred);
    bound_.push_back(compressedLiquidBound(*f));
  }
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) {
      // Only entries with i < j are filled and read; the rest keep their defaults. A caller must
      // give pair parameters in that order, since beta is not symmetric.
      const int k = i * n + j;
      Tij_[k] = std::sqrt(Tc_[i] * Tc_[j]);
      const double c = std::cbrt(vc_[i]) + std::cbrt(vc_[j]);
      // The mean is taken over cube roots of volume, so two equal volumes of 0.1 give (2
      // cbrt(0.1))^3 / 8 = 0.1.
      vij_[k] = c * c * c / 8.0;
      // A pair list of any other size is ignored, leaving beta and gamma at 1 and no departure
      // terms.
      if (static_cast<int>(pairs.size()) == n * n) {
        const PairReducing& p = pairs[k];
        bT_[k] = p.betaT;
        gT_[k] = p.gammaT;
        bV_[k] = p.betaV;
        gV_[k] = p.gammaV;
        F_[k] = p.departure ? p.F : 0.0;
        dep_[k] = p.departure;
      }
    }
}

// dVr receives derivatives of the reducing volume 1 / Dr, not of Dr. With beta = gamma = 1,
// reducing temperatures of 200 and 450 and equal fractions, Tr = 50 + 112.5 + 2 * 300 * 0.25 =
// 312.5.
void MultiFluid::reducing(const double* x, double& Tr, double& Dr, double* dTr, double* dVr) const {
  const int n = n_;
  double T = 0, v = 0;
  for (int i = 0; i < n; ++i) {
    T += x[i] * x[i] * Tc_[i];
    v += x[i] * x[i] * vc_[i];
    if (dTr) dTr[i] = 2.0 * x[i] * Tc_[i];
    if (dVr) dVr[i] = 2.0 * x[i] * vc_[i];
  }
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      // A pair with one absent member must stay: its f is zero, but the slope by the absent
      // fraction is not.
      if (x[i] == 0 && x[j] == 0) continue;
      const int k = i * n + j;
      double f, fi, fj;
      pairFunction(x[i], x[j], bT_[k] * bT_[k], f, fi, fj);
      const double cT = 2.0 * bT_[k] * gT_[k] * Tij_[k];
      T += cT * f;
      if (dTr) {
        dTr[i] += cT * fi;
        dTr[j] += cT * fj;
      }
      pairFunction(x[i], x[j], bV_[k] * bV_[k], f, fi, fj);
      const double cV = 2.0 * bV_[k] * gV_[k] * vij_[k];
      v += cV * f;
      if (dVr) {
        dVr[i] += cV * fi;
        dVr[j] += cV * fj;
      }
    }
  }
  Tr = T;
  Dr = 1.0 / v;
}

// The returned pointers lead into this thread's cache and hold their values only until it is
// refilled for another model or composition. Fractions are compared exactly.
void MultiFluid::reducingAt(const double* x, double& Tr, double& Dr, const double** dTr, const double** dVr) const {
  ReducingCache& c = reducingCache;
  if (c.model != id_ || !std::equal(x, x + n_, c.x)) {
    c.model = 0;  // not valid while it is filled
    reducing(x, c.Tr, c.Dr, c.dT, c.dV);
    std::copy(x, x + n_, c.x);
    c.model = id_;
  }
  Tr = c.Tr;
  Dr = c.Dr;
  if (dTr) *dTr = c.dT;
  if (dVr) *dVr = c.dV;
}

// alpha_r of the mixture at (tau, delta); ax[i] = d alpha_r / d x_i at constant tau, delta
TauDelta MultiFluid::mixture(double tau, double delta, const double* x, double* ax, bool full) const {
  TauDelta out;
  const int n = n_;
  for (int i = 0; i < n; ++i) {
    if (ax) ax[i] = 0;
    // When ax is wanted, absent components are evaluated too, since their derivative is their own
    // alpha even at zero fraction.
    if (x[i] == 0 && !ax) continue;
    const TauDelta r = fluids_[i]->residual->evaluate(tau, delta, full);
    out.addScaled(r, x[i]);
    if (ax) ax[i] += r.a;
  }
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) {
      const int k = i * n + j;
      if (!dep_[k] || F_[k] == 0) continue;
      if (!ax && (x[i] == 0 || x[j] == 0)) continue;
      const TauDelta r = dep_[k]->evaluate(tau, delta, full);
      out.addScaled(r, x[i] * x[j] * F_[k]);
      if (ax) {
        ax[i] += x[j] * F_[k] * r.a;
        ax[j] += x[i] * F_[k] * r.a;
      }
    }
  return out;
}

Derivs MultiFluid::residual(double T, double rho, const double* x) const { return evaluate(T, rho, x, true); }

Derivs MultiFluid::densityDerivatives(double T, double rho, const double* x) const {
  return evaluate(T, rho, x, false);
}

Derivs MultiFluid::evaluate(double T, double rho, const double* x, bool full) const {
  int only = -1, present = 0;
  for (int i = 0; i < n_; ++i)
    if (x[i] != 0) {
      only = i;
      ++present;
    }
  // A single fraction other than exactly 1 takes the general path below.
  if (present == 1 && x[only] == 1.0) {
    const FluidData& f = *fluids_[only];
    return fromTauDelta(f.residual->evaluate(f.Tred / T, rho / f.Dred, full));
  }
  double Tr, Dr;
  reducingAt(x, Tr, Dr, nullptr, nullptr);
  return fromTauDelta(mixture(Tr / T, rho / Dr, x, nullptr, full));
}

void MultiFluid::moleDerivatives(double T, double rho, const double* x, double* out, double* aD) const {
  const int n = n_;
  double Tr, Dr, ax[kMaxComponents];
  const double *dT, *dV;
  reducingAt(x, Tr, Dr, &dT, &dV);
  const TauDelta r = mixture(Tr / T, rho / Dr, x, ax);
  if (aD) *aD = r.d;
  double sT = 0, sV = 0, sA = 0;
  for (int k = 0; k < n; ++k) {
    sT += x[k] * dT[k];
    sV += x[k] * dV[k];
    sA += x[k] * ax[k];
  }
  for (int i = 0; i < n; ++i) {
    // The fraction derivatives treat each x as independent; subtracting the x-weighted sum turns
    // them into n d/dn_i. The 1 beside Dr * nV comes from rho growing with n at constant volume.
    // For a pure component the differences vanish, leaving r.a + r.d.
    const double nT = dT[i] - sT, nV = dV[i] - sV;
    out[i] = r.a + r.d * (1.0 + Dr * nV) + r.t * nT / Tr + ax[i] - sA;
  }
}

bool MultiFluid::virial(double T, const double* x, double& B, double& C, double& dBdT) const {
  // alpha_r = sum x_i alpha_i(tau, delta) + sum x_i x_j F_ij alpha_ij(tau, delta) at the
  // mixture's reducing point: its delta derivatives at delta = 0 over powers of the
  // reducing density
  double Tr, Dr;
  reducing(x, Tr, Dr, nullptr, nullptr);
  const double tau = Tr / T;
  double a1 = 0, a2 = 0, a1t = 0;
  bool ok = true;
  const int n = n_;
  for (int i = 0; i < n; ++i) {
    if (x[i] == 0) continue;
    double b1, b2, b1t;
    // The call stands before ok so that it still runs after an earlier failure; otherwise b1, b2
    // and b1t would be read unset.
    ok = fluids_[i]->residual->zeroDensity(tau, b1, b2, b1t) && ok;
    a1 += x[i] * b1;
    a2 += x[i] * b2;
    a1t += x[i] * b1t;
  }
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) {
      const int k = i * n + j;
      if (!dep_[k] || F_[k] == 0 || x[i] == 0 || x[j] == 0) continue;
      double b1, b2, b1t;
      ok = dep_[k]->zeroDensity(tau, b1, b2, b1t) && ok;
      const double f = x[i] * x[j] * F_[k];
      a1 += f * b1;
      a2 += f * b2;
      a1t += f * b1t;
    }
  B = a1 / Dr;
  // a2 is a full second derivative, matching alpha_r = B rho + C rho^2 / 2, so no factor of 2 is
  // needed.
  C = a2 / (Dr * Dr);
  // dB/dT = (da1/dtau) (dtau/dT) / Dr with dtau/dT = -tau / T
  dBdT = -a1t / (T * Dr);
  return ok && std::isfinite(B) && std::isfinite(C) && std::isfinite(dBdT);
}

double MultiFluid::densityBound(const double* x) const {
  double v = 0;
  // Volumes at the limits add up by mole fraction: limits of 20 and 40 at equal fractions give 1 /
  // (0.025 + 0.0125), about 26.7.
  for (int i = 0; i < n_; ++i) v += x[i] / bound_[i];
  return v > 0 ? 1.0 / v : 1e6;
}

}  // namespace praxol
