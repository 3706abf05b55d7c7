/*
 * Evaluates a cubic equation of state as a residual Helmholtz energy, with its scaled derivatives,
 * virial coefficients and mole-number derivatives. The constructor stores constants free of
 * temperature; sqrtA turns them into attraction roots at one temperature and keeps the last set,
 * so a density iteration at fixed T pays for the square roots once. The evaluating methods start
 * from sqrtA and then mix over component pairs. Since const methods write that store, one object
 * must not serve two threads at once.
 */
#include "model.hpp"

#include <algorithm>
#include <cmath>

namespace praxol {

namespace {
constexpr double kSqrt2 = 1.4142135623730951;
constexpr double kD1 = 1.0 + kSqrt2;
// kD1 + kD2 = 2 and kD1 kD2 = -1, so u1 u2 below equals 1 + 2 eta - eta^2, the denominator of the
// cubic's attraction term.
constexpr double kD2 = 1.0 - kSqrt2;
}  // namespace

PengRobinson::PengRobinson(const std::vector<FluidPtr>& fluids, const std::vector<double>& kij)
    : n_(static_cast<int>(fluids.size())), kij_(kij) {
  for (const auto& f : fluids) {
    const double R = f->R;
    const double w = f->acentric;
    ac_.push_back(0.45723552892138218 * R * R * f->Tc * f->Tc / f->pc);
    b_.push_back(0.077796073903888455 * R * f->Tc / f->pc);
    kappa_.push_back(0.37464 + 1.54226 * w - 0.26992 * w * w);
    Tc_.push_back(f->Tc);
    R_.push_back(R);
  }
  // A matrix of any other size, an empty one included, becomes all zeros, which means no binary
  // correction; two components need exactly 4 entries.
  if (kij_.size() != static_cast<size_t>(n_ * n_)) kij_.assign(n_ * n_, 0.0);
}

void PengRobinson::sqrtA(double T, double* s, double* s1, double* s2) const {
  // Only an exactly equal temperature reuses the store. The initial -1 cannot match a positive T,
  // so the first call fills it.
  if (T == lastT_) {
    std::copy(s_, s_ + n_, s);
    std::copy(s1_, s1_ + n_, s1);
    std::copy(s2_, s2_ + n_, s2);
    return;
  }
  for (int i = 0; i < n_; ++i) {
    const double sa = std::sqrt(ac_[i]);
    const double sq = std::sqrt(T / Tc_[i]);
    double v = sa * (1.0 + kappa_[i] * (1.0 - sq));
    double d1 = -sa * kappa_[i] * 0.5 / std::sqrt(T * Tc_[i]);
    double d2 = sa * kappa_[i] * 0.25 / (T * std::sqrt(T * Tc_[i]));
    // Far above Tc the bracket changes sign: with kappa = 0.5 and T / Tc = 16 it is 1 + 0.5 (1 -
    // 4) = -0.5, and v becomes 0.5 sa. Both derivatives must flip along with the value.
    if (v < 0) {  // sqrt(a_i) is the magnitude
      v = -v;
      d1 = -d1;
      d2 = -d2;
    }
    s[i] = s_[i] = v;
    s1[i] = s1_[i] = d1;
    s2[i] = s2_[i] = d2;
  }
  lastT_ = T;
}

double PengRobinson::densityBound(const double* x) const {
  double b = 0;
  for (int i = 0; i < n_; ++i) b += x[i] * b_[i];
  return b > 0 ? 1.0 / b : 1e6;
}

Derivs PengRobinson::residual(double T, double rho, const double* x) const {
  double s[kMaxComponents], s1[kMaxComponents], s2[kMaxComponents];
  sqrtA(T, s, s1, s2);
  double a = 0, a1 = 0, a2 = 0, b = 0, R = 0;
  for (int i = 0; i < n_; ++i) {
    if (x[i] == 0) continue;
    b += x[i] * b_[i];
    R += x[i] * R_[i];
    for (int j = 0; j < n_; ++j) {
      if (x[j] == 0) continue;
      const double f = x[i] * x[j] * (1.0 - kij_[i * n_ + j]);
      a += f * s[i] * s[j];
      a1 += f * (s1[i] * s[j] + s[i] * s1[j]);
      a2 += f * (s2[i] * s[j] + 2.0 * s1[i] * s1[j] + s[i] * s2[j]);
    }
  }
  // The temperature derivatives are scaled: TA1 is T dA/dT and TTA2 is T^2 d2A/dT2. Dividing by c
  // needs b and R non-zero, so some fraction must be present.
  const double c = 2.0 * kSqrt2 * b * R;
  const double A = a / (c * T);
  const double TA1 = (T * a1 - a) / (c * T);
  const double TTA2 = (T * T * a2 - 2.0 * T * a1 + 2.0 * a) / (c * T);
  const double eta = b * rho;
  const double u1 = 1.0 + kD1 * eta, u2 = 1.0 + kD2 * eta;
  const double L = std::log(u1 / u2);
  // rho^k d^k L / drho^k
  const double L1 = eta * (kD1 / u1 - kD2 / u2);
  const double L2 = eta * eta * (-kD1 * kD1 / (u1 * u1) + kD2 * kD2 / (u2 * u2));
  const double L3 = 2.0 * eta * eta * eta * (kD1 * kD1 * kD1 / (u1 * u1 * u1) - kD2 * kD2 * kD2 / (u2 * u2 * u2));
  // The logarithm of om needs eta < 1, that is, rho below densityBound(x).
  const double om = 1.0 - eta;
  Derivs r;
  r.a = -std::log(om) - A * L;
  r.aD = eta / om - A * L1;
  r.aDD = eta * eta / (om * om) - A * L2;
  r.aDDD = 2.0 * eta * eta * eta / (om * om * om) - A * L3;
  r.aT = -TA1 * L;
  r.aTT = -TTA2 * L;
  r.aDT = -TA1 * L1;
  return r;
}

bool PengRobinson::virial(double T, const double* x, double& B, double& C, double& dBdT) const {
  // alpha_r = -ln(1 - b rho) - a / (2 sqrt2 b R T) ln((1 + d1 b rho) / (1 + d2 b rho)):
  // B = b - a / (R T), C = b^2 + 2 a b / (R T)
  double s[kMaxComponents], s1[kMaxComponents], s2[kMaxComponents];
  sqrtA(T, s, s1, s2);
  double a = 0, a1 = 0, b = 0, R = 0;
  for (int i = 0; i < n_; ++i) {
    if (x[i] == 0) continue;
    b += x[i] * b_[i];
    R += x[i] * R_[i];
    for (int j = 0; j < n_; ++j) {
      if (x[j] == 0) continue;
      const double f = x[i] * x[j] * (1.0 - kij_[i * n_ + j]);
      a += f * s[i] * s[j];
      a1 += f * (s1[i] * s[j] + s[i] * s1[j]);
    }
  }
  // With all fractions zero there is no gas constant to divide by; the outputs are then left
  // unset.
  if (!(R > 0)) return false;
  B = b - a / (R * T);
  C = b * b + 2.0 * a * b / (R * T);
  dBdT = (a - T * a1) / (R * T * T);
  return std::isfinite(B) && std::isfinite(C) && std::isfinite(dBdT);
}

void PengRobinson::moleDerivatives(double T, double rho, const double* x, double* out, double* aD) const {
  double s[kMaxComponents], s1[kMaxComponents], s2[kMaxComponents];
  sqrtA(T, s, s1, s2);
  double sumA[kMaxComponents] = {0};
  double a = 0, b = 0, R = 0;
  for (int i = 0; i < n_; ++i) {
    b += x[i] * b_[i];
    R += x[i] * R_[i];
    // Zero fractions are not skipped here: a component that is absent still needs its own sumA for
    // out[i].
    for (int j = 0; j < n_; ++j) sumA[i] += x[j] * (1.0 - kij_[i * n_ + j]) * s[i] * s[j];
  }
  for (int i = 0; i < n_; ++i) a += x[i] * sumA[i];
  const double eta = b * rho;
  const double u1 = 1.0 + kD1 * eta, u2 = 1.0 + kD2 * eta;
  const double L = std::log(u1 / u2);
  const double Leta = kD1 / u1 - kD2 / u2;
  const double om = 1.0 - eta;
  const double c = 2.0 * kSqrt2 * R * T * b;
  if (aD) *aD = eta / om - a / c * eta * Leta;
  for (int i = 0; i < n_; ++i) {
    // The factor 2 on sumA relies on kij being symmetric. For one component sumA = a and b_i = b,
    // so this reduces to alpha_r + aD.
    out[i] = -std::log(om) + b_[i] * rho / om -
             ((2.0 * sumA[i] - a * b_[i] / b) * L + a * b_[i] * rho * Leta) / c;
  }
}

}  // namespace praxol
