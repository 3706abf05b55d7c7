// Residual Helmholtz-energy models. Every property, flash and saturation
// routine works through this interface only, so that further models (the
// reference equations of the fluid files) plug in beside the cubic one.
#pragma once

#include <vector>

#include "fluid.hpp"

namespace praxol {

class ResidualModel {
 public:
  virtual ~ResidualModel() = default;
  // Residual reduced Helmholtz energy and its T and rho derivatives at
  // temperature T (K), molar density rho (mol/dm3) and mole fractions x.
  virtual Derivs residual(double T, double rho, const double* x) const = 0;
  // Only a, aD and aDD (what the density solvers need); the others may be left 0.
  virtual Derivs densityDerivatives(double T, double rho, const double* x) const { return residual(T, rho, x); }
  // Composition derivatives: out[i] = d(n alpha_r)/dn_i at constant T, V and
  // the other mole numbers. ln(phi_i) = out[i] - ln Z. aD (when given) receives
  // rho d alpha_r / d rho, so that Z = 1 + aD needs no second evaluation.
  virtual void moleDerivatives(double T, double rho, const double* x, double* out, double* aD = nullptr) const = 0;
  // Density (mol/dm3) above which the model is not defined.
  virtual double densityBound(const double* x) const = 0;
  // Density up to which the model's range may reach: a little inside its
  // bound, where a cubic's or the AGA8 method's pressure diverges.
  virtual double rangeDensityBound(const double* x) const { return 0.95 * densityBound(x); }
  virtual int componentCount() const = 0;
  // Second and third virial coefficients (dm3/mol, (dm3/mol)^2) and dB/dT from the
  // zero-density limit of the residual Helmholtz energy; false where it has none.
  virtual bool virial(double T, const double* x, double& B, double& C, double& dBdT) const = 0;
};

// Peng-Robinson equation with van der Waals one-fluid mixing:
// a = sum_ij x_i x_j (1 - k_ij) sqrt(a_i a_j), b = sum_i x_i b_i.
class PengRobinson final : public ResidualModel {
 public:
  // kij: n*n symmetric matrix
  PengRobinson(const std::vector<FluidPtr>& fluids, const std::vector<double>& kij);
  Derivs residual(double T, double rho, const double* x) const override;
  void moleDerivatives(double T, double rho, const double* x, double* out, double* aD = nullptr) const override;
  double densityBound(const double* x) const override;
  int componentCount() const override { return n_; }
  bool virial(double T, const double* x, double& B, double& C, double& dBdT) const override;

 private:
  // sqrt(a_i(T)) and its first two temperature derivatives
  void sqrtA(double T, double* s, double* s1, double* s2) const;
  int n_;
  std::vector<double> ac_, b_, kappa_, Tc_, R_, kij_;
  // the temperature functions of the last temperature (the library runs on one thread)
  mutable double lastT_ = -1;
  mutable double s_[kMaxComponents], s1_[kMaxComponents], s2_[kMaxComponents];
};

}  // namespace praxol
