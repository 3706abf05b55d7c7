// The multi-fluid model: each component's reference equation at common reduced
// variables, reducing functions of temperature and density from the binary
// pair parameters, and the departure functions of the pairs that have one.
// A single component is its own reference equation exactly.
#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "model.hpp"
#include "reference.hpp"

namespace praxol {

// Reducing parameters of one ordered pair (i, j): beta_ji = 1 / beta_ij.
struct PairReducing {
  double betaT = 1, gammaT = 1, betaV = 1, gammaV = 1, F = 0;
  std::shared_ptr<const TermSum> departure;  // may be empty
};

class MultiFluid final : public ResidualModel {
 public:
  // pairs: n*n, entry i*n+j for i < j used
  MultiFluid(const std::vector<FluidPtr>& fluids, const std::vector<PairReducing>& pairs);
  Derivs residual(double T, double rho, const double* x) const override;
  Derivs densityDerivatives(double T, double rho, const double* x) const override;
  void moleDerivatives(double T, double rho, const double* x, double* out, double* aD = nullptr) const override;
  double densityBound(const double* x) const override;
  // the components' maximum densities, each within its bound, are its range
  double rangeDensityBound(const double*) const override { return std::numeric_limits<double>::infinity(); }
  int componentCount() const override { return n_; }
  bool virial(double T, const double* x, double& B, double& C, double& dBdT) const override;

  // reducing temperature and density and their derivatives by x_i (independent fractions)
  void reducing(const double* x, double& Tr, double& Dr, double* dTr, double* dVr) const;
  // the same, kept per thread for the last composition asked: a flash or a
  // saturation evaluates the model at one composition many times over
  void reducingAt(const double* x, double& Tr, double& Dr, const double** dTr, const double** dVr) const;

 private:
  TauDelta mixture(double tau, double delta, const double* x, double* ax, bool full = true) const;
  Derivs evaluate(double T, double rho, const double* x, bool full) const;
  int n_;
  unsigned long long id_;  // tells this model's cached reducing values from another's
  std::vector<FluidPtr> fluids_;
  std::vector<double> Tc_, vc_, bound_, Tij_, vij_, bT_, gT_, bV_, gV_, F_;
  std::vector<std::shared_ptr<const TermSum>> dep_;
};

}  // namespace praxol
