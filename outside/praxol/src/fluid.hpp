// Fluid files of the data folder: parsing, caching and the ideal-gas part.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace praxol {

constexpr int kMaxComponents = 20;

// Reduced Helmholtz energy alpha = A / (n R T) and its derivatives, each
// scaled so that it is dimensionless:
//   aT = T da/dT, aTT = T^2 d2a/dT2, aD = rho da/drho, aDD = rho^2 d2a/drho2,
//   aDT = rho T d2a/drho dT, aDDD = rho^3 d3a/drho3.
struct Derivs {
  double a = 0, aT = 0, aTT = 0, aD = 0, aDD = 0, aDT = 0, aDDD = 0;
  Derivs& operator+=(const Derivs& o) {
    a += o.a; aT += o.aT; aTT += o.aTT; aD += o.aD; aDD += o.aDD; aDT += o.aDT; aDDD += o.aDDD;
    return *this;
  }
};

// One term of the ideal-gas part in tau: Lead a1 + a2 tau (n = a1, t = a2),
// LogTau n ln(tau), Power n tau^t, PlanckEinstein n ln(1 - exp(-t tau)),
// PlanckEinsteinGen n ln(c + d exp(t tau)), TauLogTau n tau ln(tau) (a heat
// capacity in 1/T).
struct IdealTerm {
  enum Kind { Lead, LogTau, Power, PlanckEinstein, PlanckEinsteinGen, TauLogTau } kind = Lead;
  double n = 0, t = 0, c = 0, d = 0;  // Lead: n = a1, t = a2
};

struct MeltingPart {
  enum Kind { Simon, PolyTr, PolyTheta } kind = Simon;
  double Tlo = 0, Thi = 0, T0 = 0, p0 = 0, a = 0, c = 0;
  std::vector<std::pair<double, double>> terms;  // (a_i, t_i)
  double pressure(double T) const;
};

class TermSum;

// Ancillary equation of a saturation property:
//   red * exp(f s) or, for the "noexp" form, red * (1 + s), with
//   s = sum n_i theta^t_i, theta = 1 - T / Tr, f = Tr / T or 1.
struct Ancillary {
  double Tr = 0, red = 0, Tmin = 0, Tmax = 0;
  bool tauR = false, noexp = false;
  std::vector<double> n, t;
  bool valid() const { return Tr > 0 && red > 0 && !n.empty(); }
  // within the fitted range (far outside it the fits diverge)
  bool covers(double T) const { return valid() && T >= Tmin && T < Tr; }
  double at(double T) const;
};

// Published sublimation line: ln(p / pt) = (Tt / T) sum a_i u^t_i with
// u = 1 - T / Tt, or u = T / Tt (ratio), from Tlo up to Tt.
struct SublimationLine {
  bool ratio = false;
  double Tlo = 0, Tt = 0, pt = 0;  // K, K, kPa
  std::vector<std::pair<double, double>> terms;  // (a_i, t_i)
  bool valid() const { return Tt > 0 && pt > 0 && !terms.empty(); }
  double pressure(double T) const;  // 0 outside [Tlo, Tt]
};

struct ModelEntry {
  std::string kind;  // EOS, ETA, TCX, STN, MLT, SBL
  std::string code;
  bool recommended = false;
};

class TransportCorrelation;

struct FluidData {
  std::string path;
  std::string shortName, cas, fullName, formula, defaultRef;
  double M = 0, R = 8.314462618;
  double Tc = 0, pc = 0, Dc = 0, Tred = 0, Dred = 0;
  double pred = 0;  // pressure of the reducing state (kPa); 0 = the critical pressure
  double Ttp = 0, ptp = 0, Dtpl = 0, Tnbp = 0, acentric = 0, dipole = 0;
  double Tmin = 0, Tmax = 0, pmax = 0, Dmax = 0;
  bool pseudoPure = false;
  // the default reference state "OTH" of the file is the steam tables' (internal
  // energy and entropy 0 for the saturated liquid at the triple point) rather
  // than the equation's own zero
  bool tripleLiquidZero = false;
  std::vector<IdealTerm> ideal;
  double sigmaTc = 0;
  std::vector<std::pair<double, double>> sigma;  // (a_i, n_i)
  std::vector<MeltingPart> melting;
  SublimationLine sublimation;  // only where a published line exists
  std::vector<ModelEntry> models;
  // reference equation of state: residual Helmholtz energy in tau = Tred / T, delta = rho / Dred
  std::shared_ptr<TermSum> residual;
  Ancillary ancP, ancDl, ancDv;  // vapour pressure (kPa), saturated densities (mol/dm3)
  // a pseudo-pure fluid's dew line (the file's `pV`); ancP is then its bubble line (`pL`)
  Ancillary ancPdew;
  std::map<std::string, std::string> transport;  // "viscosity", "conductivity": correlation data (JSON)
  std::map<std::string, size_t> transportLine;   // the line of each in the file
  // The transport correlations parsed from the data above, built at first use
  // and freed with the fluid.
  mutable std::shared_ptr<const TransportCorrelation> transportCorrelation;
  // The fluid's GERG-2004 equation (model code "FEK"): the same fluid with that
  // equation's gas constant, reducing state, limits, ideal and residual parts;
  // empty when the file has none.
  std::shared_ptr<const FluidData> gerg;

  // Ideal-gas part at (T, rho): ln(delta) + the terms in tau; rho > 0.
  Derivs idealPart(double T, double rho) const;
  bool hasModel(const std::string& kind, const std::string& code) const;
  bool hasReferenceEquation() const;
  bool hasMelting() const { return !melting.empty(); }
  bool hasSublimation() const { return sublimation.valid(); }
  double meltingPressure(double T) const;  // 0 outside the line
  // A little beyond the triple point's liquid: 1.1 times its density (a
  // GERG-2004 equation's own maximum density).
  double DtplWidened = 0;
  // Density (mol/dm3) up to which the transport correlations (and the
  // estimate's reference fluid) are taken: the data state no range of their
  // own, so a little beyond the triple point's liquid, not the equation of
  // state's maximum density.
  double transportDensityLimit() const { return DtplWidened > 0 ? DtplWidened : Dmax; }
};

using FluidPtr = std::shared_ptr<const FluidData>;

// Resolves a path whose folder and file names may differ in case from the
// names on disk; "\" separators are accepted. Returns "" when nothing matches.
std::string resolvePath(const std::string& path);

// Reads a whole regular file of at most a few megabytes (never a device or a
// folder); false with a reason ("does not exist", ...) otherwise.
bool readRegularFile(const std::string& path, std::string& content, std::string& error);

// The folder of the library file itself (its data folder lies beside it).
std::string libraryFolder();

// Loads (or takes from the cache) the fluid file at path.
FluidPtr loadFluid(const std::string& path, std::string& error);
void clearFluidCache();

}  // namespace praxol
