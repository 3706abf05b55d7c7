// Residual Helmholtz energy of a reference equation of state in reduced
// variables tau = Tr / T and delta = rho / rho_r, with its analytic derivatives.
#pragma once

#include <string>
#include <vector>

namespace praxol {

// Derivatives of a function of (tau, delta), each scaled to be dimensionless:
// t = tau a_tau, tt = tau^2 a_tautau, d = delta a_delta, dd = delta^2 a_deltadelta,
// ddd = delta^3 a_deltadeltadelta, td = tau delta a_taudelta.
struct TauDelta {
  double a = 0, t = 0, tt = 0, d = 0, dd = 0, ddd = 0, td = 0;
  void addScaled(const TauDelta& o, double f) {
    a += f * o.a; t += f * o.t; tt += f * o.tt; d += f * o.d; dd += f * o.dd; ddd += f * o.ddd; td += f * o.td;
  }
};

// One term n tau^t delta^d exp(F(delta)) exp(G(tau)), where
//   F = -c delta^l - eta (delta - eps)^2 - bd (delta - gd)
//   G = -beta (tau - gamma)^2 - mc tau^m (when m > 0) + 1 / (bb (tau - gb)^2 + b) (when b != 0).
// Polynomial, exponential, Gaussian bell-shaped and the other separable forms
// of the fluid data are all special cases.
struct ResidualTerm {
  double n = 0, t = 0, d = 0;
  double c = 0, l = 0, eta = 0, eps = 0, bd = 0, gd = 0;
  double beta = 0, gamma = 0, m = 0, mc = 1, bb = 0, gb = 0, b = 0;
};

// Non-analytic term near the critical point:
//   n Delta^b delta psi, Delta = theta^2 + B ((delta-1)^2)^a,
//   theta = (1 - tau) + A ((delta-1)^2)^(1/(2 beta)), psi = exp(-C (delta-1)^2 - D (tau-1)^2).
struct NonAnalyticTerm {
  double n = 0, a = 0, b = 0, beta = 0, A = 0, B = 0, C = 0, D = 0;
};

class TermSum {
 public:
  // Adds the terms of one item of the data ("ResidualHelmholtzPower", ...) given as
  // JSON text. Returns false with a message for an unknown or damaged item.
  bool addJson(const std::string& json, std::string& error);
  bool empty() const { return terms_.empty() && na_.empty(); }
  // full = false: only a, d and dd
  TauDelta evaluate(double tau, double delta, bool full = true) const;
  // The zero-density limit: a1 = d alpha / d delta and a2 = d2 alpha / d delta2
  // at delta = 0, and a1t = tau d a1 / d tau. False where a limit is infinite
  // (a density exponent between 0 and 2 that is not whole).
  bool zeroDensity(double tau, double& a1, double& a2, double& a1t) const;

 private:
  std::vector<ResidualTerm> terms_;
  std::vector<NonAnalyticTerm> na_;
  bool integerPowers_ = true;  // every d and l is a small whole number
  // the tau factors of the last few tau values (a mixture's phases differ in
  // tau; the library runs on one thread)
  struct TauCache {
    double tau = -1;
    std::vector<double> v0, v1, v2;
  };
  static constexpr int kTauSlots = 4;
  mutable TauCache cache_[kTauSlots];
  mutable int next_ = 0;
  const TauCache& factors(double tau) const;
  void tauFactors(double tau, TauCache& c) const;
};

}  // namespace praxol
