// Transport of mixtures: extended corresponding states with each component's
// own correlations. A mixture of one fluid answers as that fluid's correlation;
// the refrigerant blends and air, set up from their components, answer close to
// the correlations of their pseudo-pure files.
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "praxol_fixture.hpp"

namespace mixture_transport_test {

using namespace praxol_test;

namespace {

bool transport(double T, double D, Comp20 z, double& eta, double& tcx) {
  px_int e = -1;
  char herr[255];
  PxTransport(&T, &D, z.data(), &eta, &tcx, &e, herr, 255);
  return e == 0;
}

// A blend: its components with their mole fractions (of the published
// composition), and its pseudo-pure file.
struct Blend {
  std::vector<std::string> files;
  Comp20 z;
  const char* ppf;
};
const Blend r404a{{"R125.FLD", "R134A.FLD", "R143A.FLD"}, comp({0.357816784026318, 0.0382639950410712,
                                                               0.603919220932611}), "R404A.PPF"};
const Blend r407c{{"R32.FLD", "R125.FLD", "R134A.FLD"}, comp({0.381109419953993, 0.179558888662016,
                                                             0.439331691383991}), "R407C.PPF"};
const Blend r410a{{"R32.FLD", "R125.FLD"}, comp({0.697614699375863, 0.302385300624138}), "R410A.PPF"};
const Blend r507a{{"R125.FLD", "R143A.FLD"}, comp({0.411839711774438, 0.588160288225562}), "R507A.PPF"};
const Blend air{{"NITROGEN.FLD", "ARGON.FLD", "OXYGEN.FLD"}, comp({0.7812, 0.0092, 0.2096}), "AIR.PPF"};

// Viscosity and conductivity of the set-up fluids at (T, p) in one phase, each
// at its own density.
void singlePhaseAt(double T, double p, const Comp20& z, double& eta, double& tcx) {
  const FlashResult r = flashTP(T, p, z);
  ASSERT_LE(r.ierr, 0);
  ASSERT_FALSE(r.q >= 0 && r.q <= 1);
  ASSERT_TRUE(transport(T, r.D, z, eta, tcx));
}

}  // namespace

// The same fluid set up twice and mixed with itself, and a mixture holding a
// trace of a second fluid, answer as the fluid's own correlation: the one-fluid
// state is the fluid's own, the scale factors are one, and the dilute gas is
// the fluid's. The fluids cover the kinds of correlation the data give (a sum
// of dilute, initial-density and higher-order terms; residual-entropy scaling;
// corresponding states on a reference fluid; a whole special conductivity).
TEST(MixtureTransport, AMixtureOfOneFluidIsThatFluidsCorrelation) {
  struct Case {
    const char* file;
    const char* other;  // the trace component
    double T, D;        // K, mol/dm3
  } cases[] = {
      {"NITROGEN.FLD", "ARGON.FLD", 300.0, 0.04},  {"NITROGEN.FLD", "ARGON.FLD", 100.0, 25.0},
      {"R32.FLD", "R125.FLD", 250.0, 20.0},        {"R32.FLD", "R125.FLD", 350.0, 0.5},
      {"R143A.FLD", "R125.FLD", 250.0, 11.5},      {"R143A.FLD", "R125.FLD", 330.0, 0.3},
      {"METHANE.FLD", "ETHANE.FLD", 150.0, 25.0},  {"R125.FLD", "R32.FLD", 240.0, 11.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.T) + " K " + std::to_string(c.D) + " mol/dm3");
    ASSERT_EQ(setup({c.file}), 0);
    double eta = 0, tcx = 0;
    ASSERT_TRUE(transport(c.T, c.D, comp({1.0}), eta, tcx));
    // mixed with itself
    ASSERT_LE(setup({c.file, c.file}), 0);
    double etaM = 0, tcxM = 0;
    ASSERT_TRUE(transport(c.T, c.D, comp({0.3, 0.7}), etaM, tcxM));
    EXPECT_NEAR(etaM / eta, 1.0, 1e-9);
    EXPECT_NEAR(tcxM / tcx, 1.0, 1e-9);
    // with a trace of another fluid
    ASSERT_LE(setup({c.file, c.other}), 0);
    ASSERT_TRUE(transport(c.T, c.D, comp({1.0 - 1e-7, 1e-7}), etaM, tcxM));
    EXPECT_NEAR(etaM / eta, 1.0, 1e-5);
    EXPECT_NEAR(tcxM / tcx, 1.0, 1e-5);
  }
}

// The blends as mixtures of their components (mole fractions of their
// published compositions) against their pseudo-pure files' correlations, at
// the same temperature and pressure (each at its own density). The pseudo-pure
// correlations and those of the components do not agree everywhere: the
// blends' dilute-gas conductivities lie below those of every component above
// about 300 K (R507A at 400 K: 0.0209 W/(m K), R125 0.0221, R143a 0.0255), and
// the R404A and R507A files differ by 9 % in liquid viscosity at 220 K for
// nearly the same composition. Rows there carry the tolerance the components'
// correlations allow (the next test checks where the files lie below every
// component); the others hold to 3 %.
TEST(MixtureTransport, BlendsAnswerAsTheirPseudoPureCorrelations) {
  struct Row {
    const Blend* blend;
    double T, p;          // K, kPa
    double tolEta, tolTcx;  // relative
  } rows[] = {
      // air: gas, dense gas, liquid
      {&air, 300.0, 101.325, 0.03, 0.03},   {&air, 250.0, 5000.0, 0.03, 0.03},
      {&air, 400.0, 1000.0, 0.03, 0.03},    {&air, 200.0, 1000.0, 0.03, 0.03},
      {&air, 150.0, 5000.0, 0.03, 0.03},    {&air, 300.0, 20000.0, 0.03, 0.03},
      {&air, 500.0, 50000.0, 0.03, 0.03},   {&air, 150.0, 20000.0, 0.03, 0.03},
      {&air, 100.0, 5000.0, 0.03, 0.05},    {&air, 110.0, 5000.0, 0.03, 0.05},
      {&air, 120.0, 10000.0, 0.03, 0.035},  {&air, 80.0, 5000.0, 0.05, 0.065},
      // R410A: gas to 3 % in viscosity; liquid from 250 K
      {&r410a, 300.0, 101.325, 0.04, 0.05}, {&r410a, 320.0, 1000.0, 0.03, 0.05},
      {&r410a, 360.0, 1000.0, 0.03, 0.08}, {&r410a, 250.0, 5000.0, 0.03, 0.09},
      {&r410a, 280.0, 5000.0, 0.03, 0.09}, {&r410a, 300.0, 5000.0, 0.03, 0.10},
      {&r410a, 270.0, 3000.0, 0.03, 0.095},
      // R407C
      {&r407c, 300.0, 101.325, 0.03, 0.04}, {&r407c, 320.0, 1000.0, 0.03, 0.03},
      {&r407c, 360.0, 1000.0, 0.03, 0.04},  {&r407c, 250.0, 5000.0, 0.03, 0.075},
      {&r407c, 280.0, 5000.0, 0.03, 0.06},  {&r407c, 300.0, 5000.0, 0.03, 0.05},
      {&r407c, 230.0, 1000.0, 0.03, 0.08},  {&r407c, 270.0, 3000.0, 0.03, 0.065},
      // R404A and R507A
      {&r404a, 300.0, 101.325, 0.03, 0.09}, {&r404a, 320.0, 1000.0, 0.03, 0.05},
      {&r404a, 360.0, 1000.0, 0.03, 0.09},  {&r404a, 300.0, 5000.0, 0.03, 0.03},
      {&r404a, 280.0, 5000.0, 0.045, 0.03}, {&r404a, 270.0, 3000.0, 0.055, 0.03},
      {&r507a, 300.0, 101.325, 0.03, 0.09}, {&r507a, 320.0, 1000.0, 0.03, 0.06},
      {&r507a, 300.0, 5000.0, 0.03, 0.03},  {&r507a, 280.0, 5000.0, 0.075, 0.03},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.blend->ppf) + " " + std::to_string(r.T) + " K " + std::to_string(r.p) + " kPa");
    ASSERT_LE(setup({r.blend->ppf}), 0);
    const FlashResult own = flashTP(r.T, r.p, comp({1.0}));
    ASSERT_EQ(own.ierr, 0);
    ASSERT_FALSE(own.q >= 0 && own.q <= 1);
    double etaP = 0, tcxP = 0;
    ASSERT_TRUE(transport(r.T, own.D, comp({1.0}), etaP, tcxP));
    ASSERT_LE(setup(r.blend->files), 0);
    const FlashResult mix = flashTP(r.T, r.p, r.blend->z);
    ASSERT_LE(mix.ierr, 0);
    ASSERT_FALSE(mix.q >= 0 && mix.q <= 1);
    double eta = 0, tcx = 0;
    ASSERT_TRUE(transport(r.T, mix.D, r.blend->z, eta, tcx));
    EXPECT_NEAR(eta / etaP, 1.0, r.tolEta);
    EXPECT_NEAR(tcx / tcxP, 1.0, r.tolTcx);
  }
}

// Where the rows above allow the most, the pseudo-pure file lies below every
// one of its components' own correlations at the same temperature and pressure
// (each component in the blend's phase), while the mixture, whose rules
// average the components, answers no lower than the lowest of them: the
// deviation is at least that gap, whatever the mixing rule's weights.
TEST(MixtureTransport, WherePseudoPureFilesLieBelowEveryComponent) {
  struct Row {
    const Blend* blend;
    double T, p;      // K, kPa
    bool viscosity;   // else the conductivity
    double gap;       // the least relative gap between the lowest component and the file
  } rows[] = {
      {&r410a, 300.0, 101.325, true, 0.005},  {&r410a, 300.0, 101.325, false, 0.02},
      {&r410a, 400.0, 1000.0, false, 0.04},   {&r410a, 200.0, 5000.0, true, 0.07},
      {&r507a, 400.0, 101.325, false, 0.05},  {&r404a, 400.0, 101.325, false, 0.025},
      {&r407c, 400.0, 101.325, false, 0.02},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.blend->ppf) + " " + std::to_string(r.T) + " K " + std::to_string(r.p) + " kPa" +
                 (r.viscosity ? " viscosity" : " conductivity"));
    double eta = 0, tcx = 0;
    ASSERT_LE(setup({r.blend->ppf}), 0);
    ASSERT_NO_FATAL_FAILURE(singlePhaseAt(r.T, r.p, comp({1.0}), eta, tcx));
    const double file = r.viscosity ? eta : tcx;
    ASSERT_LE(setup(r.blend->files), 0);
    ASSERT_NO_FATAL_FAILURE(singlePhaseAt(r.T, r.p, r.blend->z, eta, tcx));
    const double mixture = r.viscosity ? eta : tcx;
    double lowest = 1e300;
    for (const auto& f : r.blend->files) {
      ASSERT_LE(setup({f}), 0);
      ASSERT_NO_FATAL_FAILURE(singlePhaseAt(r.T, r.p, comp({1.0}), eta, tcx));
      lowest = std::min(lowest, r.viscosity ? eta : tcx);
    }
    EXPECT_LT(file, lowest * (1.0 - r.gap));
    EXPECT_GE(mixture, lowest);
  }
}

// The R404A and R507A files, of nearly the same composition (R404A holds a
// little R134a, the most viscous of the three liquids, in place of R125 and
// R143a), differ in liquid viscosity at low temperatures by more than any
// mixture of the components does, and in the opposite sense: no model of
// the mixtures meets both files to 3 % there.
TEST(MixtureTransport, TheR404AAndR507AFilesDisagreeWhereTheirMixturesAgree) {
  struct Row {
    double T, p;     // K, kPa
    double fileGap;  // the least relative difference of the two files
  } rows[] = {{220.0, 5000.0, 0.07}, {250.0, 5000.0, 0.045}};
  for (const auto& r : rows) {
    SCOPED_TRACE(std::to_string(r.T) + " K " + std::to_string(r.p) + " kPa");
    double eta404 = 0, eta507 = 0, mix404 = 0, mix507 = 0, tcx = 0;
    ASSERT_LE(setup({r404a.ppf}), 0);
    ASSERT_NO_FATAL_FAILURE(singlePhaseAt(r.T, r.p, comp({1.0}), eta404, tcx));
    ASSERT_LE(setup({r507a.ppf}), 0);
    ASSERT_NO_FATAL_FAILURE(singlePhaseAt(r.T, r.p, comp({1.0}), eta507, tcx));
    ASSERT_LE(setup(r404a.files), 0);
    ASSERT_NO_FATAL_FAILURE(singlePhaseAt(r.T, r.p, r404a.z, mix404, tcx));
    ASSERT_LE(setup(r507a.files), 0);
    ASSERT_NO_FATAL_FAILURE(singlePhaseAt(r.T, r.p, r507a.z, mix507, tcx));
    EXPECT_LT(eta404 / eta507, 1.0 - r.fileGap);
    EXPECT_NEAR(mix404 / mix507, 1.0, 0.01);
  }
}

}  // namespace mixture_transport_test

namespace mixture_transport_test {

namespace {

// How often a sequence turns (from rising to falling or back).
int turns(const std::vector<double>& v) {
  int n = 0, last = 0;
  for (size_t k = 1; k < v.size(); ++k) {
    const int dir = v[k] > v[k - 1] ? 1 : v[k] < v[k - 1] ? -1 : 0;
    if (dir != 0 && last != 0 && dir != last) ++n;
    if (dir != 0) last = dir;
  }
  return n;
}

// Along an isobar at p (kPa) from T0 to T1 in n steps, the viscosity and the
// conductivity of the set-up substance at its flash's one-phase states (a
// two-phase state ends the run of points before it).
void alongIsobar(const Comp20& z, double p, double T0, double T1, int n, std::vector<double>& eta,
                 std::vector<double>& tcx) {
  eta.clear();
  tcx.clear();
  for (int k = 0; k <= n; ++k) {
    const double T = T0 + (T1 - T0) * k / n;
    const FlashResult f = flashTP(T, p, z);
    if (f.ierr > 0 || (f.q >= 0 && f.q <= 1)) {
      if (!eta.empty()) return;
      continue;
    }
    double e = 0, l = 0;
    if (!transport(T, f.D, z, e, l)) return;
    eta.push_back(e);
    tcx.push_back(l);
  }
}

}  // namespace

// Through the near-critical region of every predefined mixture, along
// isobars just above its critical pressure (1.02 and 1.1 pc, from 0.97 to
// 1.05 Tc): the viscosity falls without turning more than once (into the gas,
// where it rises again), and the conductivity turns at most twice (its
// critical peak, then the gas's rise), as a pure fluid's do. Its components'
// correlations, each at its own conformal state, carried their own critical
// enhancements there, peaking each where it maps onto its own critical point
// and giving no sound value inside its own two-phase region: R410A at 5 MPa,
// 344 to 346 K, 73.1, 78.7, 90.1, 52.3, 48.8, 40.7, 100.3, 70.1 mW/(m K).
TEST(BlendTransport, EveryPredefinedMixtureIsSmoothThroughItsNearCriticalRegion) {
  const auto mixtures = predefinedMixtures();
  ASSERT_GE(mixtures.size(), 100u);
  // the pure fluids of the blends, the same way: their bound
  std::vector<std::string> rough;
  auto check = [&](const std::string& name, const std::vector<std::string>& files, const Comp20& z, double Tc,
                   double pc) {
    ASSERT_LE(setup(files), 0) << name;
    for (double f : {1.02, 1.1}) {
      std::vector<double> eta, tcx;
      alongIsobar(z, f * pc, 0.97 * Tc, 1.05 * Tc, 64, eta, tcx);
      if (eta.size() < 40) continue;  // (a wide blend two phases there)
      if (turns(eta) > 1 || turns(tcx) > 2) rough.push_back(name + " at " + std::to_string(f) + " pc");
    }
  };
  for (const char* pure : {"R32.FLD", "R125.FLD", "R134A.FLD", "PROPANE.FLD"}) {
    ASSERT_EQ(setup({pure}), 0);
    Comp20 one = comp({1.0});
    double Tc = 0, pc = 0, Dc = 0;
    px_int ierr = 0;
    char herr[255];
    PxCriticalPoint(one.data(), &Tc, &pc, &Dc, &ierr, herr, 255);
    check(pure, {pure}, one, Tc, pc);
  }
  EXPECT_TRUE(rough.empty()) << "pure fluids: " << ::testing::PrintToString(rough);
  rough.clear();
  size_t checked = 0;
  for (const MixtureFile& m : mixtures) {
    if (m.files.size() < 2 || !(m.Tc > 0) || !(m.pc > 0)) continue;
    check(m.name, m.files, m.z, m.Tc, m.pc);
    ++checked;
  }
  EXPECT_GE(checked, 100u);
  EXPECT_TRUE(rough.empty()) << ::testing::PrintToString(rough);
}

}  // namespace mixture_transport_test

namespace mixture_transport_test {

// A mixture of propane (whose own correlations carry it) and ethylene
// (carried by the estimate's reference fluid, propane too), set up after the
// files read before were forgotten: its propane is another copy of the file
// than the reference fluid's, and the transport call holds the substances of
// both copies at once. It answers as it does in a session of its own; the
// substance made for the one copy stayed in use while the other's was made
// (freed memory is filled with a pattern, so that a use of it shows).
TEST(TransportCalls, TwoCopiesOfOneFileInOneCallEachKeepTheirOwnSubstance) {
  const std::vector<std::string> files{"PROPANE.FLD", "ETHYLENE.FLD"};
  const Comp20 z = comp({0.6, 0.4});
  const double T = 300.0, D = 0.5;
  // (the address sanitizer's allocator ignores this and reports such a use
  // itself)
  mallopt(M_PERTURB, 0xa5);
  double eta[2] = {0, 0}, tcx[2] = {0, 0};
  for (int round = 0; round < 2; ++round) {
    // (the reference fluid in use, then every file read forgotten)
    ASSERT_LE(setup({"ETHYLENE.FLD"}), 0);
    double e = 0, k = 0;
    ASSERT_TRUE(transport(T, D, comp({1.0}), e, k));
    px_int none = 0, ierr = 0;
    char herr[255];
    char hf[10000] = {}, hm[255] = {}, hrf[3] = {'D', 'E', 'F'};
    PxSetup(&none, hf, hm, hrf, &ierr, herr, 10000, 255, 3, 255);
    ASSERT_LE(setup(files), 0);
    ASSERT_TRUE(transport(T, D, z, eta[round], tcx[round])) << round;
  }
  mallopt(M_PERTURB, 0);
  EXPECT_GT(eta[0], 0);
  EXPECT_DOUBLE_EQ(eta[0], eta[1]);
  EXPECT_DOUBLE_EQ(tcx[0], tcx[1]);
}

}  // namespace mixture_transport_test
