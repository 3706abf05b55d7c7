// Transport correlations of the fluid data. Viscosity: a whole correlation
// (the water and heavy-water formulations, helium, methanol, the xylenes, R23,
// extended corresponding states on a reference fluid, Chung's method, the
// residual-entropy scaling on corresponding states) or the sum of a
// dilute-gas part, an initial-density part and a higher-order part. Thermal
// conductivity: a whole correlation (water, heavy water, helium, methane, R23,
// extended corresponding states) or the sum of a dilute-gas part, a residual
// part and a critical enhancement. Forms the library does not know leave that
// property to the estimate of extra.cpp.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fluid.hpp"

namespace praxol {

// The collision integral of viscosity for the Lennard-Jones potential (Neufeld,
// Janzen and Aziz, with their periodic term) at the reduced temperature Ts:
// the one of Chung's method.
double collisionIntegral22(double Ts);

// What the correlations take from a fluid's equation of state at one state,
// in SI units: T (K), rho (mol/m3).
struct EosPoint {
  double p = 0;                    // Pa
  double dpdrho = 0;               // (dp/drho)_T, Pa m3/mol
  double d2pdrho2 = 0;             // (d2p/drho2)_T, Pa m6/mol2
  double dpdT = 0;                 // (dp/dT)_rho, Pa/K
  double cp = 0, cv = 0, cv0 = 0;  // J/(mol K); cv0 of the ideal gas
  double R = 0;                    // gas constant of the equation, J/(mol K)
  Derivs ar;                       // reduced residual Helmholtz energy and its derivatives
};

// The equation of state the correlations are evaluated with: the substance's
// own for its fluid, a fluid of its own for the reference fluid of a
// corresponding-states correlation.
class TransportEos {
 public:
  virtual ~TransportEos() = default;
  // false where the equation gives no state
  virtual bool at(const FluidData& f, double T, double rho, EosPoint& out) const = 0;
};

// While one lives, the conductivity correlations leave out their critical
// enhancements: a mixture takes its components' correlations at their
// conformal states without them (where each one's own would peak, and inside
// its own two-phase region give no sound value) and adds its own, from its
// own equation of state.
class WithoutCriticalEnhancement {
 public:
  WithoutCriticalEnhancement();
  ~WithoutCriticalEnhancement();
  WithoutCriticalEnhancement(const WithoutCriticalEnhancement&) = delete;
  WithoutCriticalEnhancement& operator=(const WithoutCriticalEnhancement&) = delete;
  static bool active();
};

// The constants of the simplified crossover critical enhancement of the
// conductivity (Olchowy and Sengers): the generic ones, or a fluid's own
// (with its reference temperature Tref, K, and its reducing pressure pc, Pa,
// and density rhoc, mol/m3).
struct Crossover {
  double k = 1.3806488e-23, R0 = 1.03, gamma = 1.239, nu = 0.63, GAMMA = 0.0496, zeta0 = 1.94e-10, qD = 2e9;
  double Tref = 0, pc = 0, rhoc = 0;
  // The enhancement (W/(m K)) at T (K) and rho (mol/m3) of a state whose
  // (dp/drho)_T is dpdrho (Pa m3/mol), heat capacities cp and cv (J/(mol K))
  // and viscosity eta (Pa s), with (dp/drho)_T at Tref and the same density
  // dpdrhoRef.
  double at(double T, double rho, double dpdrho, double cp, double cv, double eta, double dpdrhoRef) const;
};

class TransportCorrelation {
 public:
  struct Ctx;
  using Part = std::function<double(Ctx&)>;

  // Parses the fluid's correlations (once; the result is cached per fluid).
  static const TransportCorrelation& of(const FluidData& f);

  // The constants of its conductivity's critical enhancement where that is
  // the simplified crossover model; null otherwise.
  const Crossover* crossover() const { return crossover_.Tref > 0 ? &crossover_ : nullptr; }

  bool hasViscosity() const { return static_cast<bool>(viscWhole_) || static_cast<bool>(viscDilute_); }
  bool hasConductivity() const { return static_cast<bool>(tcxWhole_) || static_cast<bool>(tcxDilute_); }
  // The dilute-gas part of the viscosity correlation on its own (a function of
  // temperature only).
  bool hasDiluteViscosity() const { return static_cast<bool>(diluteOnly_); }
  double diluteViscosity(double T) const;  // uPa s

  // Viscosity (uPa s) and thermal conductivity (W/(m K)) at T (K) and D
  // (mol/dm3) where the fluid has a correlation for them; NaN where the
  // correlation gives no value. Either pointer may be null.
  void evaluate(const TransportEos& eos, double T, double D, double* eta, double* tcx,
                double etaOther = 0) const;
  // The density-dependent parts alone (Pa s, W/(m K)): what a fluid that takes
  // this one as its corresponding-states reference scales.
  double viscosityBackground(const TransportEos& eos, double T, double rho) const;
  double conductivityBackground(const TransportEos& eos, double T, double rho) const;

  // "viscosity" or "conductivity" when a correlation of a form the library
  // knows has damaged coefficients; "" otherwise
  const std::string& damaged() const { return damaged_; }
  std::string damagedIn(const FluidData& f) {
    parse(f);
    return damaged_;
  }

 private:
  void parse(const FluidData& f);
  bool parseViscosity(const FluidData& f, const std::string& json);
  bool parseConductivity(const FluidData& f, const std::string& json);

  // (dp/drho)_T along the reference temperature of a critical enhancement, a
  // function of density alone: tabulated (cubic Hermite in density) so that a
  // state needs the equation of state at its own temperature only. A node is
  // computed the first time an interval beside it is asked for, so that the
  // first calls cost two evaluations of the equation at most, not the table.
  struct ReferenceIsotherm {
    double T = 0, h = 0, rhoMax = 0;
    std::vector<double> f, df;
    std::vector<signed char> state;  // per node: 0 not yet computed, 1 valid, -1 no value
    // NaN outside the table or beside a node without a value
    double at(const TransportEos& eos, const FluidData& fluid, double rho);
  };
  double dpdrhoAlongReference(const TransportEos& eos, double T, double rho) const;
  mutable std::vector<ReferenceIsotherm> isotherms_;

  const FluidData* fluid_ = nullptr;
  std::string damaged_;
  Part viscWhole_, viscInitial_, viscHigher_;
  std::function<double(double)> viscDilute_, diluteOnly_;
  Part tcxWhole_, tcxDilute_, tcxResidual_, tcxCritical_;
  Crossover crossover_;
};

}  // namespace praxol
