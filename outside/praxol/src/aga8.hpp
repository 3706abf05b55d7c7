// The AGA8 detail characterization method for natural gases: its 58-term
// equation of the compressibility factor in Helmholtz form, with the mixing
// of the characterization parameters of its 21 components, and its own
// ideal-gas part. The data come from AGA8.DAT in the fluids folder.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model.hpp"

namespace praxol {

// The detail method's published range (its expanded range of application):
// outside it a state is computed with a warning, as outside any equation's
// limits.
constexpr double kAga8Tmin = 143.15;   // K
constexpr double kAga8Tmax = 473.15;   // K
constexpr double kAga8Pmax = 140000.0; // kPa

struct Aga8Data {
  double R = 8.31451;  // J/(mol K)
  struct Term {
    double a = 0, b = 0, k = 0, u = 0;
    int f = 0, g = 0, q = 0, s = 0, w = 0;
  };
  std::vector<Term> terms;  // 58
  struct Component {
    std::string cas;
    double M = 0, E = 0, K = 0, G = 0, Q = 0, F = 0, S = 0, W = 0;
    std::array<double, 7> n0{}, theta{};
  };
  std::vector<Component> comps;  // 21
  // binary E, U, K, G by the components' positions (i < j); 1 for pairs not listed
  std::map<std::pair<int, int>, std::array<double, 4>> binary;
  int index(const std::string& cas) const;  // -1 when not one of the components
};

// Reads (or takes from the cache) the AGA8 data file; nullptr with the reason.
std::shared_ptr<const Aga8Data> loadAga8(const std::string& path, std::string& error);

// The residual part of the detail equation for the components comp[i] of the data.
class Aga8Detail final : public ResidualModel {
 public:
  Aga8Detail(std::shared_ptr<const Aga8Data> data, const std::vector<int>& comp);
  Derivs residual(double T, double rho, const double* x) const override;
  void moleDerivatives(double T, double rho, const double* x, double* out, double* aD = nullptr) const override;
  double densityBound(const double* x) const override;
  int componentCount() const override { return n_; }
  bool virial(double T, const double* x, double& B, double& C, double& dBdT) const override;

 private:
  // the composition-dependent coefficients: K^3, B = sum_n beta_n T^-u_n (n < 18),
  // C*_n (n >= 12, zero-based)
  struct Mix {
    std::array<double, kMaxComponents> x{};
    double K3 = 0;
    std::array<double, 18> beta{};
    std::array<double, 58> cstar{};
  };
  const Mix& mixture(const double* x) const;
  void temperatureSum(double T, const double* c, int from, int to, double& v, double& tv, double& ttv) const;
  std::shared_ptr<const Aga8Data> data_;
  int n_;
  std::vector<Aga8Data::Component> c_;
  std::vector<std::array<double, 4>> bin_;  // n*n: E, U, K, G
  std::vector<double> bij_;                 // 18*n*n: the pair factors of B of each term
  mutable Mix last_;
  mutable bool haveLast_ = false;
};

// The ideal-gas part of component k of the data as terms in tau = Tred / T and
// delta = rho / Dred (the mixing term x ln x is the caller's).
std::vector<IdealTerm> aga8IdealTerms(const Aga8Data& d, int k, double Tred, double Dred);

}  // namespace praxol
