// Transport correlations of the fluid data: viscosity from the dilute gas
// (collision integral), the initial-density term and the higher-order terms;
// thermal conductivity from its dilute, residual and critical-enhancement parts.
// Forms the library does not know leave that property to corresponding states.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "fluid.hpp"

namespace praxol {

class TransportCorrelation {
 public:
  // Parses the fluid's correlations (once; the result is cached per fluid).
  static const TransportCorrelation& of(const FluidData& f);

  bool hasViscosity() const { return viscosity_; }
  bool hasConductivity() const { return conductivity_; }
  // The dilute-gas part of the viscosity correlation (a collision integral) read
  // on its own: a fluid whose higher-order terms take a form the library does
  // not know still has it.
  bool hasDiluteViscosity() const { return diluteViscosity_; }
  // Dilute-gas viscosity (uPa s) at T (K).
  double diluteViscosity(double T) const;
  // Viscosity (uPa s) at T (K) and rho (mol/dm3).
  double viscosity(double T, double rho) const;
  // Thermal conductivity (W/(m K)); eta (uPa s), cp and cv (J/(mol K)) and
  // dDdp (mol/dm3 per kPa) at (T, rho), and at the reference temperature of
  // the critical enhancement (dDdpRef) come from the equation of state.
  double conductivity(double T, double rho, double eta, double cp, double cv, double dDdp, double dDdpRef) const;
  double criticalReferenceT() const { return Tref_; }
  bool needsCritical() const { return critical_; }
  // "viscosity" or "conductivity" when a correlation of a form the library knows
  // has damaged coefficients; "" otherwise
  const std::string& damaged() const { return damaged_; }
  // Reads the fluid's correlations into this object; what damaged() then says.
  std::string damagedIn(const FluidData& f) {
    parse(f);
    return damaged_;
  }

 private:
  struct Poly {
    std::vector<double> a, t, d, l, g;
  };
  bool parse(const FluidData& f);
  double dilutePa(double T) const;  // dilute-gas viscosity, Pa s

  const FluidData* fluid_ = nullptr;
  bool viscosity_ = false, conductivity_ = false, critical_ = false, diluteViscosity_ = false;
  std::string damaged_;
  // viscosity
  double C_ = 0, M_ = 0, sigma_ = 0, epsk_ = 0;
  std::vector<double> omegaA_, omegaT_;  // ln Omega = sum a (ln T*)^t
  std::vector<double> rfB_, rfT_;        // initial density: B* = sum b T*^t
  double hoT_ = 0, hoD_ = 0;             // higher order: reducing T (K), density (mol/m3)
  std::vector<double> hoA_, hoD1_, hoT1_, hoG_, hoL_, hoF_, hoD2_, hoT2_, hoGg_, hoH_, hoP_, hoQ_;
  // conductivity, dilute: kind 1 eta0 and polynomial, 2 ratio of polynomials
  int dilute_ = 0;
  std::vector<double> dA_, dT_, dB_, dN_, dM_;
  double dTred_ = 1;
  // residual: kind 1 polynomial and exponential, 2 polynomial
  int residual_ = 0;
  std::vector<double> rA_, rT_, rD_, rG_, rL_;
  double rTred_ = 1, rDred_ = 1;  // K, mol/m3
  // critical enhancement
  double GAMMA_ = 0, R0_ = 1.03, gamma_ = 1.239, nu_ = 0.63, qD_ = 0, zeta0_ = 0, Tref_ = 0;
};

}  // namespace praxol
