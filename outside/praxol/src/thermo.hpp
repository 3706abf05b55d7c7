// Properties, densities, saturation and flashes, written once on top of the
// Helmholtz-energy models.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>
#include <utility>

#include "fluid.hpp"
#include "model.hpp"
#include "multifluid.hpp"

namespace praxol {

using Comp = std::array<double, kMaxComponents>;

// What a substance answers from: its fluids (with their ideal-gas parts), its
// residual model and its reference-state offsets.
struct ModelSet {
  std::vector<FluidPtr> fluids;
  std::unique_ptr<ResidualModel> model;
  std::vector<double> dh, ds;
  unsigned generation = 0;
};

// The current substance: components, pair parameters, reference state, model.
struct Substance {
  std::vector<FluidPtr> fluids;
  std::vector<double> kij, kijFile;            // n*n
  std::vector<std::string> rule, ruleFile;     // n*n, 3-letter rule codes
  std::vector<double> dh, ds;                  // reference-state offsets per component
  std::vector<double> Tcm, pcm, Dcm;           // model critical point of each component
  std::vector<double> ptpm, Dltpm;             // model saturation pressure and liquid density at the triple point
  std::vector<PairReducing> pairs, pairsFile;  // n*n, multi-fluid reducing parameters (i < j)
  std::vector<std::string> pairRule, pairRuleFile;  // n*n, "RFD" published or "EST" estimated
  int cubicMode = 0;                           // 0 reference equations, 1 and 2 Peng-Robinson
  bool cubic = true;                           // the model in use is the cubic equation
  bool preferCubic = false;                    // chosen by the model code "PRC" at set-up
  bool gergMode = false;                       // set up in the GERG-2004 mode
  std::unique_ptr<ResidualModel> model;
  unsigned generation = 0;                     // changes with every new model
  // the AGA8 detail method while its mode is on; it answers in place of the
  // main model for the single-phase states of a mixture (swapModels)
  std::unique_ptr<ModelSet> aga8;
  int n() const { return static_cast<int>(fluids.size()); }
  void rebuildModel();
  void swapModels(ModelSet& m) {
    fluids.swap(m.fluids);
    model.swap(m.model);
    dh.swap(m.dh);
    ds.swap(m.ds);
    std::swap(generation, m.generation);
  }
};

// Homogeneous state at (T, D): no phase split.
struct State {
  double T = 0, D = 0, p = 0, Z = 1, e = 0, h = 0, s = 0, a = 0, g = 0, cv = 0, cp = 0, w = 0;
  double dpdD = 0, dpdT = 0, d2pdD2 = 0, hjt = 0, R = 0, M = 0;
};

struct Sat {
  double T = 0, p = 0, Dl = 0, Dv = 0;
  Comp x{}, y{};
};

// Result of a flash: an equilibrium state, one phase or two.
struct Flash {
  double T = 0, p = 0, D = 0, Dl = 0, Dv = 0, q = 0;
  Comp x{}, y{};
  double e = 0, h = 0, s = 0, cv = 0, cp = 0, w = 0;
  bool twoPhase = false;
};

// Error: a number (> 0 error, < 0 warning) and a text.
struct Error {
  int code = 0;
  std::string text;
  bool set(int c, std::string t) {
    code = c;
    text = std::move(t);
    return c <= 0;
  }
};

// Equation-of-state evaluations allowed to one computation. A scope sets a
// budget for what runs inside it (an inner scope never has more than what is
// left of the outer one); once a budget is spent every evaluation answers NaN,
// so that each solver stops at once, and spent() stays true until the
// outermost scope ends, so that the call answers "did not converge".
class EvalBudget {
 public:
  explicit EvalBudget(long limit);
  ~EvalBudget();
  EvalBudget(const EvalBudget&) = delete;
  EvalBudget& operator=(const EvalBudget&) = delete;
  static bool spent();
  static bool charge();  // one evaluation; false once the budget is spent
  static long long total();  // evaluations since the library was loaded

 private:
  long saved_, start_;
};

// A computation whose result is kept for later calls (a mixture's traced
// envelope) runs on a budget of its own, whatever is left of the call that
// first asks for it, so that what is kept does not depend on that call; the
// enclosing budget is as it was afterwards.
class EvalBudgetApart {
 public:
  explicit EvalBudgetApart(long limit);
  ~EvalBudgetApart();
  EvalBudgetApart(const EvalBudgetApart&) = delete;
  EvalBudgetApart& operator=(const EvalBudgetApart&) = delete;

 private:
  long saved_;
  bool savedSpent_;
};

// Budgets of one call of an entry point and of one saturation point.
constexpr long kCallBudget = 50000000;
constexpr long kSaturationBudget = 60000;

constexpr double kNotComputed = -9999990.0;
constexpr double kInfinite = -9999960.0;

double gasConstant(const Substance& s, const Comp& x);
double molarMass(const Substance& s, const Comp& x);
int pureIndex(const Substance& s, const Comp& x);  // the only component present, or -1

Derivs residualPart(const Substance& s, double T, double D, const Comp& x);
Derivs idealPart(const Substance& s, double T, double D, const Comp& x);
State homogeneous(const Substance& s, double T, double D, const Comp& x);
// The residual chemical potential of each component of x at (T, D) over its
// own R_i T: the residual Helmholtz energy is n R T alpha_r with the mixture's
// gas constant R (the mole fractions' mean of the components'), so that
// mu_i = R / R_i d(n alpha_r)/dn_i + (1 - R / R_i) alpha_r. Where the
// components' gas constants differ (in the sixth digit) the first term alone
// is not the derivative of the Helmholtz energy, and the phase equilibrium
// next to a critical point moves by tenths of a kelvin. aD (if given) gets
// delta d(alpha_r)/d(delta).
void residualChemicalPotentials(const Substance& s, double T, double D, const Comp& x, double* mu, double* aD = nullptr);
// With p > 0 (the pressure D was solved for), Z is taken as p / (D R T).
void lnFugacityCoefficients(const Substance& s, double T, double D, const Comp& x, double* lnphi, double p = 0);
double pressureAt(const Substance& s, double T, double D, const Comp& x);

// Pseudo-critical point used to tell liquid-like from vapour-like roots.
void pseudoCritical(const Substance& s, const Comp& x, double& Tc, double& pc, double& Dc);
double densityLimit(const Substance& s, const Comp& x);

// Density at (T, p): phase 1 liquid root, 2 vapour root, 0 the stable root.
bool density(const Substance& s, double T, double p, const Comp& x, int phase, double& D,
             double guess = 0);

// Critical point: exact for a pure fluid, the one-fluid estimate for mixtures.
bool criticalPoint(const Substance& s, const Comp& x, double& Tc, double& pc, double& Dc);
// True critical point of a mixture: the stability limit where the cubic form vanishes.
bool mixtureCriticalPoint(const Substance& s, const Comp& x, double& Tc, double& pc, double& Dc);

// Saturation. kind 1: bubble (liquid of composition z), 2: dew (vapour of z).
bool saturationT(const Substance& s, double T, const Comp& z, int kind, Sat& out, Error& err);
// A bubble (kind 1) or dew (kind 2) point of the same mixture close by, from
// which saturationT of a mixture starts its search (the previous step of a
// search along the line, where a search from the correlations' start takes
// many steps next to the critical point); nullptr: from the correlations.
void saturationStartNear(const Sat* near, int kind);
bool saturationP(const Substance& s, double p, const Comp& z, int kind, Sat& out, Error& err);

// Flashes. All return false with err set on failure.
bool flashTP(const Substance& s, double T, double p, const Comp& z, Flash& out, Error& err);
bool flashTD(const Substance& s, double T, double D, const Comp& z, Flash& out, Error& err);
// T and one of 'H', 'S', 'E' with root flag kr (1 liquid, 2 vapour)
bool flashTX(const Substance& s, double T, char what, double value, const Comp& z, int kr, Flash& out,
             Error& err);
// p and one of 'H', 'S', 'E', 'D'
bool flashPX(const Substance& s, double p, char what, double value, const Comp& z, Flash& out, Error& err);
// D and one of 'H', 'S', 'E', 'P'
bool flashDX(const Substance& s, double D, char what, double value, const Comp& z, Flash& out, Error& err);
bool flashHS(const Substance& s, double h, double sv, const Comp& z, Flash& out, Error& err);
bool flashES(const Substance& s, double e, double sv, const Comp& z, Flash& out, Error& err);
// Given T (byT) or p and a molar vapour fraction q in [0, 1].
bool flashQ(const Substance& s, bool byT, double value, double q, const Comp& z, Flash& out, Error& err);

// Fills e, h, s, cv, cp, w (and D, q) of a flash from its phases.
void completeFlash(const Substance& s, const Comp& z, Flash& f);

double qualityCode(const Substance& s, const Comp& z, double T, double D);

// Gaussian elimination with partial pivoting of the n x n system A (row-major)
// with right-hand side b, which receives the solution; false when singular.
bool solveLinear(std::vector<double> A, std::vector<double>& b, int n);

// A mixture's bubble or dew state where the phase of the feed's composition z
// has the density D, from the phase envelope traced once per mixture (from
// its dew point at Tlow round the critical point to its bubble point at Tlow).
// Answers 1 when the feed is the liquid there (bubble side), 2 when it is the
// vapour (dew side), 3 when D lies outside the densities of the whole
// envelope, 0 when the envelope was not traced whole (round its critical
// point) or the point was not found on it. With wholeOnly false the points of
// an envelope not traced whole are answered too (1 or 2), for the caller to
// judge: such a trace may run off to states far outside the equation's range.
int envelopeAtDensity(const Substance& s, double D, const Comp& z, double Tlow, Sat& out, bool wholeOnly = true);
// A mixture's bubble (kind 1) or dew (kind 2) point at sat.T, found by a
// search that settles to some 1e-8 only (next to the critical point), solved
// to the rounding of its equations with the temperature held: false (sat
// unchanged) where that does not settle on the same point.
bool polishSaturation(const Substance& s, const Comp& z, int kind, Sat& sat);
// The bubble (kind 1) or dew (kind 2) point of the mixture z at the pressure p
// on its phase envelope, the first from the arm's low-temperature end (also on
// the retrograde part beyond the cricondentherm); answers kind, or 0 when the
// arm does not reach p.
int envelopeAtPressure(const Substance& s, double p, const Comp& z, double Tlow, int kind, Sat& out);
// The bubble (kind 1) or dew (kind 2) point of the mixture z at the
// temperature T on its phase envelope, the first from the arm's
// low-temperature end; answers kind, or 0 when the arm does not reach T.
int envelopeAtTemperature(const Substance& s, double T, const Comp& z, double Tlow, int kind, Sat& out);
// The highest pressure of the traced envelope of z (its cricondenbar), or 0
// where the envelope was not traced whole. Above it the mixture has neither a
// bubble nor a dew point.
double envelopeCricondenbar(const Substance& s, const Comp& z, double Tlow);
// The highest pressure of the bubble arm (kind 1) or the dew arm (kind 2) of
// the traced envelope of z: its traced points' and the critical point's (both
// arms end there); 0 where the envelope was not traced whole. Between it and
// the cricondenbar the mixture has points of the other kind only. The
// critical point is computed only where it matters for the pressure pAbove
// (0: always).
double envelopeArmHighest(const Substance& s, const Comp& z, double Tlow, int kind, double pAbove = 0);
// The highest temperature of the bubble points of the traced envelope of z;
// 0 where the envelope was not traced whole.
double envelopeBubbleArmHighestT(const Substance& s, const Comp& z, double Tlow);
// The lower temperature limit of the mixture z, where its envelope is traced from.
double envelopeLowT(const Substance& s, const Comp& z);
// The highest temperature of the traced envelope of the mixture z (its
// cricondentherm), traced first when `trace` is set; 0 for a pure fluid or
// where no whole envelope is at hand. Above it the mixture has no bubble or
// dew point and every state is one phase.
double cricondentherm(const Substance& s, const Comp& z, bool trace);

// The pressure of a pseudo-pure fluid's bubble (kind 1) or dew (kind 2) line at
// T, the lines of its file; 0 for any other substance or in the cubic mode.
double pseudoPureLinePressure(const Substance& s, const Comp& z, double T, int kind);

}  // namespace praxol
