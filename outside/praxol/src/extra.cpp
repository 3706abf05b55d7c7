#include "extra.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "transport.hpp"

namespace praxol {

namespace {

struct Pseudo {
  double Tc = 0, Vc = 0, w = 0, M = 0, mu = 0;
};

Pseudo pseudo(const Substance& s, const Comp& x) {
  Pseudo p;
  for (int i = 0; i < s.n(); ++i) {
    const auto& f = *s.fluids[i];
    p.Tc += x[i] * s.Tcm[i];
    p.Vc += x[i] * 1000.0 / f.Dc;  // cm3/mol
    p.w += x[i] * f.acentric;
    p.M += x[i] * f.M;
    p.mu += x[i] * std::max(0.0, f.dipole);
  }
  return p;
}

}  // namespace

namespace {
bool correspondingStates(const Substance& s, double T, double D, const Comp& x, double& eta, double& tcx);

// A fluid on its own reference equation, as a substance of one component:
// the reference fluids of the corresponding-states correlations and of the
// estimate. Kept per file and per loaded copy of it while the copy stays: a
// mixture's own component and the estimate's reference fluid may be two
// copies of one file, and one call holds the substances of both, so that a
// copy's substance is never given up for another copy's (a few copies of a
// file are kept, the oldest given up first).
constexpr size_t kCopiesKeptPerFile = 4;
std::map<std::string, std::deque<std::unique_ptr<Substance>>>& singleFluids() {
  static std::map<std::string, std::deque<std::unique_ptr<Substance>>> made;
  return made;
}

// The substance made for this very copy of a file's data, none where none is.
const Substance* madeFor(const FluidData& f) {
  const auto made = singleFluids().find(f.path);
  if (made == singleFluids().end()) return nullptr;
  for (const auto& s : made->second)
    if (s && s->fluids[0].get() == &f) return s.get();
  return nullptr;
}

const Substance* singleFluid(const FluidPtr& f) {
  if (!f || !f->hasReferenceEquation()) return nullptr;
  if (const Substance* made = madeFor(*f)) return made;
  auto s = std::make_unique<Substance>();
  s->fluids = {f};
  s->kij.assign(1, 0.0);
  s->rule.assign(1, "EST");
  s->pairs.assign(1, PairReducing{});
  s->pairRule.assign(1, "EST");
  s->dh.assign(1, 0.0);
  s->ds.assign(1, 0.0);
  s->cubicMode = 0;
  s->rebuildModel();
  auto& copies = singleFluids()[f->path];
  copies.push_front(std::move(s));
  if (copies.size() > kCopiesKeptPerFile) copies.pop_back();
  return copies.front().get();
}

// What the transport correlations take from the equation of state at (T, rho).
bool eosPoint(const Substance& s, const Comp& x, double T, double rho, EosPoint& out) {
  const double D = rho / 1000.0;
  const double R = gasConstant(s, x);
  const Derivs r = D > 0 ? residualPart(s, T, D, x) : Derivs{};
  const Derivs i = idealPart(s, T, D > 0 ? D : 1e-7, x);
  out.R = R;
  out.ar = r;
  out.cv0 = -R * (2.0 * i.aT + i.aTT);
  out.cv = -R * (2.0 * (i.aT + r.aT) + i.aTT + r.aTT);
  out.dpdrho = R * T * (1.0 + 2.0 * r.aD + r.aDD);
  out.d2pdrho2 = rho > 0 ? R * T / rho * (2.0 * r.aD + 4.0 * r.aDD + r.aDDD) : 0.0;
  out.dpdT = rho * R * (1.0 + r.aD + r.aDT);
  out.p = rho * R * T * (1.0 + r.aD);
  out.cp = rho > 0 ? out.cv + T * out.dpdT * out.dpdT / (rho * rho * out.dpdrho) : out.cv + R;
  return std::isfinite(out.p) && std::isfinite(out.dpdrho) && std::isfinite(out.cv) && std::isfinite(out.cp);
}

// The equation of state of the substance's pure fluid, and of any other fluid
// on its own reference equation.
class SubstanceEos : public TransportEos {
 public:
  SubstanceEos(const Substance& s, const Comp& x) : s_(s), x_(x) {}
  bool at(const FluidData& f, double T, double rho, EosPoint& out) const override {
    const int pi = pureIndex(s_, x_);
    if (pi >= 0 && s_.fluids[pi].get() == &f) return eosPoint(s_, x_, T, rho, out);
    // the substance made for f already, without asking the file system again
    // (a conformal-state search asks at every step)
    std::string err;
    const Substance* own = madeFor(f);
    if (!own) own = singleFluid(loadFluid(f.path, err));
    if (!own || own->fluids[0].get() != &f) return false;
    Comp x{};
    x[0] = 1.0;
    return eosPoint(*own, x, T, rho, out);
  }

 private:
  const Substance& s_;
  const Comp& x_;
};

// The reference fluid of the estimate: propane, whose correlations are
// published and whose reduced temperatures reach lower than any other fluid's
// here (its triple point lies at 0.23 of its critical temperature), on its own
// reference equation. Read from the data folder beside the library; absent, the
// method of Chung and co-workers answers.
const Substance* referenceFluid() {
  // found once per data folder: the estimate asks at every call, and finding a
  // file asks the file system
  static std::string folder;
  static FluidPtr found;
  const std::string& here = libraryFolder();
  FluidPtr f = found;
  if (!f || folder != here) {
    std::string err;
    f = loadFluid(here + "/fluids/PROPANE.FLD", err);
    folder = here;
    found = f;
  }
  if (!f) return nullptr;
  const TransportCorrelation& tc = TransportCorrelation::of(*f);
  if (!tc.hasViscosity() || !tc.hasConductivity()) return nullptr;
  return singleFluid(f);
}

// Viscosity and conductivity of the reference fluid's correlations at (T, D).
bool referenceTransport(const Substance& r, double T, double D, double& eta, double& tcx) {
  Comp x{};
  x[0] = 1.0;
  TransportCorrelation::of(*r.fluids[0]).evaluate(SubstanceEos(r, x), T, D, &eta, &tcx);
  return std::isfinite(eta) && std::isfinite(tcx) && eta > 0 && tcx > 0;
}

// Extended corresponding states: the reference fluid at the temperature and
// density scaled by the ratios of the critical constants (the shape factors
// f = Tc / Tc0 and h = Vc / Vc0), its viscosity and the density-dependent part of
// its conductivity scaled by sqrt(f M / M0) h^(-2/3) and sqrt(f M0 / M) h^(-2/3);
// the dilute-gas conductivity the fluid's own (modified Eucken, with its own
// ideal-gas heat capacity). The scaled density stays within the reference's
// range, so that every state of every fluid and mixture gets finite values.
bool extendedCorrespondingStates(const Substance& s, double T, double D, const Comp& x, double& eta,
                                 double& tcx) {
  const Substance* r = referenceFluid();
  if (!r) return false;
  double Tc = 0, Vc = 0, M = 0;
  for (int i = 0; i < s.n(); ++i) {
    Tc += x[i] * s.Tcm[i];
    Vc += x[i] / s.fluids[i]->Dc;
    M += x[i] * s.fluids[i]->M;
  }
  const FluidData& f0 = *r->fluids[0];
  const double Tc0 = r->Tcm[0], Vc0 = 1.0 / f0.Dc, M0 = f0.M;
  if (!(Tc > 0) || !(Vc > 0) || !(M > 0)) return false;
  const double f = Tc / Tc0, h = Vc / Vc0;
  const double T0 = T / f;
  Comp x0{};
  x0[0] = 1.0;
  const double D0 = std::min(D * h, 0.98 * f0.transportDensityLimit());
  // above the reference's temperature range (helium's states map far above it)
  // the density-dependent parts are those at its upper limit; the dilute gas
  // follows its collision integral at any temperature
  const double T0dense = std::min(T0, f0.Tmax);
  double eta0 = 0, tcx0 = 0, etaDil = 0, tcxDil = 0, etaDilD = 0, tcxDilD = 0;
  if (!referenceTransport(*r, T0dense, D0, eta0, tcx0) || !referenceTransport(*r, T0, 0.0, etaDil, tcxDil) ||
      !referenceTransport(*r, T0dense, 0.0, etaDilD, tcxDilD))
    return false;
  const double Feta = std::sqrt(f * M / M0) * std::pow(h, -2.0 / 3.0);
  const double Ftcx = std::sqrt(f * M0 / M) * std::pow(h, -2.0 / 3.0);
  eta = (etaDil + std::max(eta0 - etaDilD, 0.0)) * Feta;
  // the fluid's own dilute gas: modified Eucken, lambda0 M / (eta0 cv0) = 1.32 + 1.77 R / cv0
  const State ig = homogeneous(s, T, 0.0, x);
  const double R = gasConstant(s, x);
  const double etaOwnDil = etaDil * Feta * 1e-6;  // Pa s
  const double lam0 = etaOwnDil * (1.32 * ig.cv + 1.77 * R) / (M / 1000.0);
  tcx = lam0 + std::max(tcx0 - tcxDilD, 0.0) * Ftcx;
  return std::isfinite(eta) && std::isfinite(tcx) && eta > 0 && tcx > 0;
}

// The gases of light molecules (helium, neon, the hydrogens) lie outside
// classical corresponding states: their de Boer quantum parameter is large, and
// helium's states map to reference temperatures some sixty times propane's
// critical one, where no correlation of the reference reaches. Their dilute gas
// follows the kinetic theory with the Lennard-Jones parameters fitted to their
// viscosities (Hirschfelder, Curtiss and Bird), or the fluid's own dilute-gas
// correlation where its data have one.
struct QuantumGas {
  const char* cas;
  double sigma, epsk;  // Angstrom, K
};
constexpr QuantumGas kQuantumGases[] = {
    {"7440-59-7", 2.551, 10.22},   // helium
    {"7440-01-9", 2.820, 32.8},    // neon
    {"1333-74-0", 2.827, 59.7},    // hydrogen
    {"1333-74-0p", 2.827, 59.7},   // para-hydrogen
    {"7782-39-0", 2.948, 39.3},    // deuterium
};

const QuantumGas* quantumGas(const FluidData& f) {
  for (const auto& q : kQuantumGases)
    if (f.cas == q.cas) return &q;
  return nullptr;
}

// Collision integral of viscosity for the Lennard-Jones potential (Neufeld,
// Janzen and Aziz).
double omega22(double Ts) {
  return 1.16145 * std::pow(Ts, -0.14874) + 0.52487 * std::exp(-0.77320 * Ts) + 2.16178 * std::exp(-2.43787 * Ts);
}

// The estimate of the dilute gas alone (zero density).
bool estimate(const Substance& s, double T, double D, const Comp& x, double& eta, double& tcx) {
  return extendedCorrespondingStates(s, T, D, x, eta, tcx) || correspondingStates(s, T, D, x, eta, tcx);
}

// Dilute-gas viscosity (uPa s) and conductivity (W/(m K)) of a fluid or mixture
// holding a quantum gas: each component's own (its dilute-gas correlation
// where its data have one, else the kinetic theory for a quantum gas and the
// estimate for the others), conductivity by the modified
// Eucken relation with the component's ideal-gas heat capacity (exact for a
// monatomic gas), combined by Wilke's rule and its Mason-Saxena form. False when
// no component present is a quantum gas.
bool quantumDilute(const Substance& s, double T, const Comp& x, double& eta, double& tcx) {
  bool any = false;
  for (int i = 0; i < s.n(); ++i)
    if (x[i] > 0 && quantumGas(*s.fluids[i])) any = true;
  if (!any) return false;
  const int n = s.n();
  std::vector<double> e(n, 0.0), k(n, 0.0), M(n, 0.0);
  for (int i = 0; i < n; ++i) {
    if (!(x[i] > 0)) continue;
    const FluidData& f = *s.fluids[i];
    M[i] = f.M;
    Comp xi{};
    xi[i] = 1.0;
    const QuantumGas* q = quantumGas(f);
    const TransportCorrelation& tc = TransportCorrelation::of(f);
    if (tc.hasDiluteViscosity()) {
      e[i] = tc.diluteViscosity(T);
    } else if (q) {
      // Chapman-Enskog: 26.69 sqrt(M T) / (sigma^2 Omega) in micropoise
      e[i] = 2.669 * std::sqrt(f.M * T) / (q->sigma * q->sigma * omega22(T / q->epsk));
    } else {
      double k0 = 0;
      if (!estimate(s, T, 0.0, xi, e[i], k0)) return false;
    }
    const State ig = homogeneous(s, T, 0.0, xi);
    const double R = gasConstant(s, xi);
    k[i] = e[i] * 1e-6 * (1.32 * ig.cv + 1.77 * R) / (f.M / 1000.0);
    if (!std::isfinite(e[i]) || !(e[i] > 0) || !std::isfinite(k[i]) || !(k[i] > 0)) return false;
  }
  eta = 0;
  tcx = 0;
  for (int i = 0; i < n; ++i) {
    if (!(x[i] > 0)) continue;
    double den = 0;
    for (int j = 0; j < n; ++j) {
      if (!(x[j] > 0)) continue;
      const double a = 1.0 + std::sqrt(e[i] / e[j]) * std::pow(M[j] / M[i], 0.25);
      den += x[j] * a * a / std::sqrt(8.0 * (1.0 + M[i] / M[j]));
    }
    eta += x[i] * e[i] / den;
    tcx += x[i] * k[i] / den;
  }
  return std::isfinite(eta) && std::isfinite(tcx) && eta > 0 && tcx > 0;
}

}  // namespace

namespace {

// The estimate: corresponding states, with the kinetic theory's dilute gas for
// the quantum gases.
bool estimateTransport(const Substance& s, double T, double D, const Comp& x, double& eta, double& tcx) {
  if (!estimate(s, T, D, x, eta, tcx)) return false;
  // a quantum gas present: its own dilute gas, with the density-dependent part
  // of the estimate
  double etaQ = 0, tcxQ = 0;
  if (quantumDilute(s, T, x, etaQ, tcxQ)) {
    double eta0 = 0, tcx0 = 0;
    if (!estimate(s, T, 0.0, x, eta0, tcx0)) return false;
    eta = etaQ + std::max(eta - eta0, 0.0);
    tcx = tcxQ + std::max(tcx - tcx0, 0.0);
  }
  return true;
}

bool usable(double v) { return std::isfinite(v) && v > 0; }

// ------------------------------------------- mixtures: corresponding states
//
// Extended corresponding states for mixtures, with each component's own
// correlations. Every component i is mapped onto a fluid that carries its
// transport correlations (itself where its data have them, else the reference
// fluid of the estimate) by its shape factors, here the ratios of its critical
// temperature and volume to the carrier's. The mixture's conformal state
// follows from the van der Waals one-fluid rules on the components' critical
// constants:
//   V_x = sum_ij x_i x_j V_ij,  V_ij = (V_i^(1/3) + V_j^(1/3))^3 / 8 (1 - l_ij)
//   T_x V_x = sum_ij x_i x_j T_ij V_ij,  T_ij = sqrt(T_i T_j) (1 - k_ij)
//   T_x^(1/2) V_x^(4/3) M_x^(1/2) = sum_ij x_i x_j T_ij^(1/2) V_ij^(4/3) M_ij^(1/2),
//   M_ij = 2 M_i M_j / (M_i + M_j).
// Component i contributes its carrier's density-dependent part (the whole
// correlation less its zero-density value) at the carrier's conformal state
// T0 = T Tc0 / T_x, rho0 = rho V_x / Vc0, scaled by
//   F_eta = sqrt(T_x / Tc0) (V_x / Vc0)^(-2/3) sqrt(M_x / M0) and
//   F_lambda = sqrt(T_x / Tc0) (V_x / Vc0)^(-2/3) sqrt(M0 / M_x),
// weighted by its mole fraction. The dilute gas is each component's own (its
// correlation at zero density) combined by Wilke's rule, and for the
// conductivity by the same rule in the form of Mason and Saxena. A mixture of
// one component is thus exactly that component's correlation. No interaction
// parameters for these rules are given with the data: k_ij = l_ij = 0.
struct MixtureComponent {
  const Substance* carrier = nullptr;  // the fluid whose correlations it takes
  double Tc = 0, Vc = 0, M = 0;        // its own critical constants (K, dm3/mol) and molar mass
  double eta0 = 0, tcx0 = 0;           // its dilute gas at the mixture's temperature
};

// The carrier's correlations at (T, D), NaN where they give no value.
void carrierAt(const Substance& c, double T, double D, double* eta, double* tcx) {
  Comp one{};
  one[0] = 1.0;
  const TransportCorrelation& tc = TransportCorrelation::of(*c.fluids[0]);
  double e = std::numeric_limits<double>::quiet_NaN(), k = e;
  tc.evaluate(SubstanceEos(c, one), T, D, &e, tcx ? &k : nullptr);
  if (eta) *eta = e;
  if (tcx) *tcx = k;
}

// The fluid that carries component f's correlations: itself when its data give
// both a viscosity and a conductivity of a form the library knows, else the
// reference fluid of the estimate.
const Substance* carrierOf(const FluidPtr& f) {
  const TransportCorrelation& tc = TransportCorrelation::of(*f);
  if (tc.hasViscosity() && tc.hasConductivity()) {
    if (const Substance* own = singleFluid(f)) return own;
  }
  return referenceFluid();
}

bool mixtureCorrespondingStates(const Substance& s, double T, double D, const Comp& x, double& eta, double& tcx) {
  const int n = s.n();
  std::vector<MixtureComponent> c(n);
  for (int i = 0; i < n; ++i) {
    if (!(x[i] > 0)) continue;
    const FluidPtr& f = s.fluids[i];
    MixtureComponent& m = c[i];
    m.carrier = carrierOf(f);
    if (!m.carrier) return false;
    m.Tc = f->Tc;
    m.Vc = 1.0 / f->Dc;
    m.M = f->M;
    if (!(m.Tc > 0) || !(m.Vc > 0) || !(m.M > 0)) return false;
    // the dilute gas: the component's own correlation where it has one
    Comp xi{};
    xi[i] = 1.0;
    if (m.carrier->fluids[0] == f) {
      carrierAt(*m.carrier, T, 0.0, &m.eta0, &m.tcx0);
    } else {
      double e = 0, k = 0;
      if (!estimateTransport(s, T, 0.0, xi, e, k)) return false;
      m.eta0 = e;
      m.tcx0 = k;
    }
    if (!usable(m.eta0) || !usable(m.tcx0)) return false;
  }
  // the one-fluid conformal parameters
  double Vx = 0, TVx = 0, Msum = 0;
  for (int i = 0; i < n; ++i) {
    if (!(x[i] > 0)) continue;
    for (int j = 0; j < n; ++j) {
      if (!(x[j] > 0)) continue;
      const double a = std::cbrt(c[i].Vc) + std::cbrt(c[j].Vc);
      const double Vij = a * a * a / 8.0, Tij = std::sqrt(c[i].Tc * c[j].Tc);
      const double Mij = 2.0 * c[i].M * c[j].M / (c[i].M + c[j].M);
      Vx += x[i] * x[j] * Vij;
      TVx += x[i] * x[j] * Tij * Vij;
      Msum += x[i] * x[j] * std::sqrt(Tij * Mij) * std::pow(Vij, 4.0 / 3.0);
    }
  }
  if (!(Vx > 0) || !(TVx > 0)) return false;
  const double Tx = TVx / Vx;
  const double Mx = Msum * Msum / (Tx * std::pow(Vx, 8.0 / 3.0));
  // the dilute gas by Wilke's rule (Mason and Saxena for the conductivity)
  double etaDil = 0, tcxDil = 0;
  for (int i = 0; i < n; ++i) {
    if (!(x[i] > 0)) continue;
    double den = 0;
    for (int j = 0; j < n; ++j) {
      if (!(x[j] > 0)) continue;
      const double a = 1.0 + std::sqrt(c[i].eta0 / c[j].eta0) * std::pow(c[j].M / c[i].M, 0.25);
      den += x[j] * a * a / std::sqrt(8.0 * (1.0 + c[i].M / c[j].M));
    }
    etaDil += x[i] * c[i].eta0 / den;
    tcxDil += x[i] * c[i].tcx0 / den;
  }
  // each component's density-dependent part at its carrier's conformal state
  double etaRes = 0, tcxRes = 0;
  if (D > 0) {
    for (int i = 0; i < n; ++i) {
      if (!(x[i] > 0)) continue;
      const Substance& r = *c[i].carrier;
      const FluidData& f0 = *r.fluids[0];
      const bool own = r.fluids[0] == s.fluids[i];
      const double Tc0 = own ? c[i].Tc : f0.Tc, Vc0 = own ? c[i].Vc : 1.0 / f0.Dc, M0 = own ? c[i].M : f0.M;
      const double f = Tx / Tc0, h = Vx / Vc0;
      const double T0 = T / f;
      const double D0 = std::min(D * h, 0.98 * f0.transportDensityLimit());
      // beyond the carrier's temperature range (a light component's states map
      // far above it) the density-dependent part is the one at its upper limit
      const double T0dense = own ? T0 : std::min(T0, f0.Tmax);
      double e = 0, k = 0, e0 = 0, k0 = 0;
      {
        const WithoutCriticalEnhancement background;
        carrierAt(r, T0dense, D0, &e, &k);
        carrierAt(r, T0dense, 0.0, &e0, &k0);
      }
      if (!std::isfinite(e - e0) || !std::isfinite(k - k0)) return false;
      const double scale = std::sqrt(f) * std::pow(h, -2.0 / 3.0);
      etaRes += x[i] * (e - e0) * scale * std::sqrt(Mx / M0);
      tcxRes += x[i] * (k - k0) * scale * std::sqrt(M0 / Mx);
    }
  }
  eta = etaDil + etaRes;
  tcx = tcxDil + tcxRes;
  // the critical enhancement of the mixture itself, from its own equation of
  // state: it peaks at the mixture's critical point, where the components'
  // own, at their conformal states, would peak each at its own
  // (each component's term with the constants of its own correlation where
  // that uses the simplified crossover model, so that a mixture of one
  // component is that component's correlation; the generic ones with the
  // mixture's pseudo-critical point for a component carried by the
  // estimate's reference fluid)
  if (D > 0 && usable(eta)) {
    double Tpc, ppc, Dpc;
    pseudoCritical(s, x, Tpc, ppc, Dpc);
    Crossover generic;
    generic.Tref = 1.5 * Tpc;
    generic.pc = ppc * 1000.0;
    generic.rhoc = Dpc * 1000.0;
    const State st = homogeneous(s, T, D, x);
    double add = 0;
    for (int i = 0; i < n; ++i) {
      if (!(x[i] > 0)) continue;
      const bool ownCarrier = c[i].carrier->fluids[0] == s.fluids[i];
      const Crossover* own = ownCarrier ? TransportCorrelation::of(*s.fluids[i]).crossover() : nullptr;
      // (a correlation of its own with an enhancement of another form keeps it)
      if (ownCarrier && !own) continue;
      const Crossover& cr = own ? *own : generic;
      const State ref = homogeneous(s, cr.Tref, D, x);
      const double term = cr.at(T, D * 1000.0, st.dpdD, st.cp, st.cv, eta * 1e-6, ref.dpdD);
      if (std::isfinite(term)) add += x[i] * term;
    }
    if (add > 0) tcx += add;
  }
  return usable(eta) && usable(tcx);
}


}  // namespace

bool transport(const Substance& s, double T, double D, const Comp& x, double& eta, double& tcx) {
  if (!(T > 0) || D < 0 || !std::isfinite(T) || !std::isfinite(D)) return false;
  // a pure fluid on its reference equation: the correlations of its data where
  // the library knows their form, and where they give a value (far outside
  // their range, in a homogeneous state inside the two-phase region, a
  // correlation may not); the estimate for the rest
  const int pi = pureIndex(s, x);
  double e = std::numeric_limits<double>::quiet_NaN(), k = e;
  const TransportCorrelation* tc = nullptr;
  if (!s.cubic && pi >= 0) {
    tc = &TransportCorrelation::of(*s.fluids[pi]);
    if (tc->hasViscosity()) tc->evaluate(SubstanceEos(s, x), T, D, &e, tc->hasConductivity() ? &k : nullptr);
  }
  double estEta = 0, estTcx = 0;
  bool estimated = false;
  if (!usable(e)) {
    if (!(!s.cubic && pi < 0 && mixtureCorrespondingStates(s, T, D, x, estEta, estTcx)) &&
        !estimateTransport(s, T, D, x, estEta, estTcx))
      return false;
    estimated = true;
    e = estEta;
  }
  if (tc && tc->hasConductivity() && !usable(k)) tc->evaluate(SubstanceEos(s, x), T, D, nullptr, &k, e);
  if (!usable(k)) {
    if (!estimated && !estimateTransport(s, T, D, x, estEta, estTcx)) return false;
    k = estTcx;
  }
  eta = e;
  tcx = k;
  return usable(eta) && usable(tcx);
}

namespace {

// The corresponding-states method of Chung and co-workers, for every fluid and mixture.
bool correspondingStates(const Substance& s, double T, double D, const Comp& x, double& eta, double& tcx) {
  const Pseudo c = pseudo(s, x);
  if (!(c.Tc > 0) || !(c.Vc > 0) || !(c.M > 0)) return false;
  const double Ts = 1.2593 * T / c.Tc;
  const double mur = 131.3 * c.mu / std::sqrt(c.Vc * c.Tc);
  const double mur4 = mur * mur * mur * mur;
  const double Fc = 1.0 - 0.2756 * c.w + 0.059035 * mur4;
  const double Om = collisionIntegral22(Ts);
  const double eta0 = 40.785 * Fc * std::sqrt(c.M * T) / (std::pow(c.Vc, 2.0 / 3.0) * Om);  // uP
  static const double ea[10] = {6.324, 1.210e-3, 5.283, 6.623, 19.745, -1.900, 24.275, 0.7972, -0.2382, 0.06863};
  static const double eb[10] = {50.412, -1.154e-3, 254.209, 38.096, 7.630, -12.537, 3.450, 1.117, 0.06770, 0.3479};
  static const double ec[10] = {-51.680, -6.257e-3, -168.48, -8.464, -14.354, 4.985, -11.291, 0.01235, -0.8163, 0.5926};
  static const double ed[10] = {1189.0, 0.03728, 3898.0, 31.42, 31.53, -18.15, 69.35, -4.117, 4.025, -0.727};
  double E[10];
  for (int i = 0; i < 10; ++i) E[i] = ea[i] + eb[i] * c.w + ec[i] * mur4 + ed[i] * 0.0;
  const double y = std::max(D, 1e-12) / 1000.0 * c.Vc / 6.0;
  const double G1 = (1.0 - 0.5 * y) / std::pow(1.0 - y, 3);
  const double G2 = (E[0] * (1.0 - std::exp(-E[3] * y)) / y + E[1] * G1 * std::exp(E[4] * y) + E[2] * G1) /
                    (E[0] * E[3] + E[1] + E[2]);
  const double etass = E[6] * y * y * G2 * std::exp(E[7] + E[8] / Ts + E[9] / (Ts * Ts));
  const double etas = std::sqrt(Ts) / Om * Fc * (1.0 / G2 + E[5] * y) + etass;
  const double etaP = etas * 36.344 * std::sqrt(c.M * c.Tc) / std::pow(c.Vc, 2.0 / 3.0);  // uP
  eta = (D > 0 ? etaP : eta0) * 0.1;  // uPa s
  // thermal conductivity
  const State ig = homogeneous(s, T, 0.0, x);
  const double R = gasConstant(s, x);
  const double alpha = ig.cv / R - 1.5;
  const double beta = 0.7862 - 0.7109 * c.w + 1.3168 * c.w * c.w;
  const double Zr = 2.0 + 10.5 * (T / c.Tc) * (T / c.Tc);
  const double psi = 1.0 + alpha * (0.215 + 0.28288 * alpha - 1.061 * beta + 0.26665 * Zr) /
                               (0.6366 + beta * Zr + 1.061 * alpha * beta);
  static const double ba[7] = {2.4166, -0.50924, 6.6107, 14.543, 0.79274, -5.8634, 91.089};
  static const double bb[7] = {0.74824, -1.5094, 5.6207, -8.9139, 0.82019, 12.801, 128.11};
  static const double bc[7] = {-0.91858, -49.991, 64.760, -5.6379, -0.69369, 9.5893, -54.217};
  static const double bd[7] = {121.72, 69.983, 27.039, 74.344, 6.3173, 65.529, 523.81};
  double B[7];
  for (int i = 0; i < 7; ++i) B[i] = ba[i] + bb[i] * c.w + bc[i] * mur4 + bd[i] * 0.0;
  const double H2 = (B[0] * (1.0 - std::exp(-B[3] * y)) / y + B[1] * G1 * std::exp(B[4] * y) + B[2] * G1) /
                    (B[0] * B[3] + B[1] + B[2]);
  const double Mk = c.M / 1000.0;
  const double q = 3.586e-3 * std::sqrt(c.Tc / Mk) / std::pow(c.Vc, 2.0 / 3.0);
  const double eta0Pa = eta0 * 1e-7;  // Pa s
  const double lam0 = 31.2 * eta0Pa * psi / Mk;  // dilute gas
  const double lam = 31.2 * eta0Pa * psi / Mk * (1.0 / H2 + B[5] * y) + q * B[6] * y * y * std::sqrt(T / c.Tc) * H2;
  tcx = D > 0 ? lam : lam0;  // W/(m K)
  return std::isfinite(eta) && std::isfinite(tcx) && eta > 0 && tcx > 0;
}

}  // namespace

double surfaceTension(const Substance& s, int i, double T) {
  const auto& f = *s.fluids[i];
  const double Tc = s.Tcm[i];
  if (T >= Tc) return 0.0;
  if (!f.sigma.empty()) {
    double sig = 0;
    const double tau = std::max(0.0, 1.0 - T / f.sigmaTc);
    for (auto& [a, n] : f.sigma) sig += a * std::pow(tau, n);
    return sig;
  }
  // Brock and Bird
  const double pcb = s.pcm[i] / 100.0;  // bar
  const double Tbr = f.Tnbp / Tc;
  const double Q = 0.1196 * (1.0 + Tbr * std::log(pcb / 1.01325) / (1.0 - Tbr)) - 0.279;
  const double sig = std::pow(pcb, 2.0 / 3.0) * std::cbrt(Tc) * Q * std::pow(1.0 - T / Tc, 11.0 / 9.0);
  return std::max(0.0, sig * 1e-3);
}

double dielectricConstant(const Substance& s, double T, double D, const Comp& x) {
  if (!(T > 0) || D < 0) return 0.0;
  double P = 0;  // molar polarization times density
  for (int i = 0; i < s.n(); ++i) {
    if (!(x[i] > 0)) continue;
    const auto& f = *s.fluids[i];
    // The data hold no dielectric correlation. For molecules without a dipole
    // the electronic polarization (Clausius-Mossotti) carries the whole
    // constant; with a dipole the liquid's order between neighbouring
    // molecules counts as much as the dipole itself (water at 25 C: 78.4,
    // where the dipole alone gives 18.7), which no general rule gives:
    // there is no equation for it.
    if (f.dipole > 0) return kNoDielectricEquation;
    P += x[i] * 0.05 * 1000.0 / f.Dc;  // cm3/mol, electronic polarization
  }
  P *= D / 1000.0;
  if (P >= 0.999) P = 0.999;
  return (1.0 + 2.0 * P) / (1.0 - P);
}

double sublimationPressure(const Substance& s, int i, double T) {
  return s.fluids[i]->sublimation.pressure(T);
}

double sublimationTemperature(const Substance& s, int i, double p) {
  const SublimationLine& sl = s.fluids[i]->sublimation;
  if (!sl.valid() || !(p > 0) || !std::isfinite(p)) return 0.0;
  // the line rises with temperature: bisection in ln p over its range
  double a = sl.Tlo, b = sl.Tt;
  const double pa = sl.pressure(a), pb = sl.pressure(b);
  if (!(pa > 0) || !(pb > 0) || p < pa || p > pb) return 0.0;
  const double lp = std::log(p);
  for (int it = 0; it < 200 && b - a > 1e-13 * b; ++it) {
    const double m = 0.5 * (a + b);
    if (std::log(sl.pressure(m)) < lp) a = m; else b = m;
  }
  return 0.5 * (a + b);
}

double meltingTemperature(const Substance& s, int i, double p) {
  const auto& f = *s.fluids[i];
  for (const auto& part : f.melting) {
    double a = part.Tlo, b = part.Thi;
    double fa = part.pressure(a) - p, fb = part.pressure(b) - p;
    if (!std::isfinite(fa) || !std::isfinite(fb) || (fa > 0) == (fb > 0)) continue;
    for (int it = 0; it < 200; ++it) {
      const double m = 0.5 * (a + b);
      const double fm = part.pressure(m) - p;
      if ((fm > 0) == (fa > 0)) {
        a = m;
        fa = fm;
      } else {
        b = m;
      }
    }
    return 0.5 * (a + b);
  }
  return 0.0;
}

}  // namespace praxol
