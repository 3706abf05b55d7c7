// Transport from the correlations of the fluid data against the check values
// published with the nitrogen and argon correlations (six digits), and the
// corresponding-states method that remains for the other fluids and for the
// cubic mode.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "praxol_fixture.hpp"
#include "transport.hpp"

namespace transport_test {

using namespace praxol_test;

namespace {

struct Check {
  const char* file;
  double T, D;       // K, mol/dm3
  double eta, tcx;   // uPa s, mW/(m K)
};

// dilute gas, liquid, dense gas and (last of each) near the critical point,
// where the critical enhancement dominates the conductivity
const Check kChecks[] = {
    {"NITROGEN.FLD", 100.0, 0.0, 6.90349, 9.27749},      {"NITROGEN.FLD", 300.0, 0.0, 17.8771, 25.9361},
    {"NITROGEN.FLD", 100.0, 25.0, 79.7418, 103.834},     {"NITROGEN.FLD", 200.0, 10.0, 21.0810, 36.0099},
    {"NITROGEN.FLD", 300.0, 5.0, 20.7430, 32.7694},      {"NITROGEN.FLD", 126.195, 11.18, 18.2978, 675.800},
    {"ARGON.FLD", 100.0, 0.0, 8.18940, 6.36587},         {"ARGON.FLD", 300.0, 0.0, 22.7241, 17.8042},
    {"ARGON.FLD", 100.0, 33.0, 184.232, 111.266},        {"ARGON.FLD", 200.0, 10.0, 25.5662, 26.1377},
    {"ARGON.FLD", 300.0, 5.0, 26.3706, 23.2302},         {"ARGON.FLD", 150.69, 13.4, 27.6101, 856.793},
};

void transport(double T, double D, Comp20 z, double& eta, double& tcx, int& ierr) {
  px_int e = -1;
  char herr[255];
  PxTransport(&T, &D, z.data(), &eta, &tcx, &e, herr, 255);
  ierr = e;
}

}  // namespace

TEST(Transport, CorrelationsOfTheDataMeetTheirPublishedCheckValues) {
  std::string current;
  auto z = comp({1.0});
  for (const auto& c : kChecks) {
    SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.T) + " K " + std::to_string(c.D));
    if (current != c.file) {
      ASSERT_EQ(setup({c.file}), 0);
      current = c.file;
    }
    double eta, tcx;
    int ierr;
    transport(c.T, c.D, z, eta, tcx, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_NEAR(eta / c.eta, 1.0, 2e-5);
    EXPECT_NEAR(tcx * 1000.0 / c.tcx, 1.0, 2e-5);
  }
}

// The check values of the fluid data's transport correlations (generated from
// the data set with the fluid files): every form the fluid files use, at gas,
// liquid, supercritical and near-critical states, and water's viscosity and
// conductivity at the verification points of their IAPWS releases.
struct TransportRow {
  std::string file, source;
  double T = 0, rho = 0;             // K, mol/m3
  double eta = NAN, tcx = NAN;       // Pa s, W/(m K); NaN where the row checks only the other
};

std::vector<TransportRow> transportRows() {
  std::ifstream in(std::string(PRAXOL_TEST_DATA) + "/transport_check.txt");
  std::vector<TransportRow> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream ss(line);
    TransportRow r;
    std::string eta, tcx;
    ss >> r.file >> r.T >> r.rho >> eta >> tcx >> r.source;
    if (eta != "-") r.eta = std::stod(eta);
    if (tcx != "-") r.tcx = std::stod(tcx);
    rows.push_back(r);
  }
  return rows;
}

TEST(Transport, EveryCorrelationOfTheDataMeetsItsCheckValues) {
  const auto rows = transportRows();
  ASSERT_GE(rows.size(), 60u);
  std::set<std::string> files, sources;
  auto z = comp({1.0});
  std::string current;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.file + " " + r.source + " " + std::to_string(r.T) + " K " + std::to_string(r.rho) + " mol/m3");
    if (current != r.file) {
      ASSERT_EQ(setup({r.file}), 0);
      current = r.file;
    }
    double eta, tcx;
    int ierr;
    transport(r.T, r.rho / 1000.0, z, eta, tcx, ierr);
    ASSERT_EQ(ierr, 0);
    if (!std::isnan(r.eta)) { EXPECT_NEAR(eta * 1e-6 / r.eta, 1.0, 1e-7); }
    if (!std::isnan(r.tcx)) { EXPECT_NEAR(tcx / r.tcx, 1.0, 1e-7); }
    files.insert(r.file);
    sources.insert(r.source.substr(0, r.source.find('-')));
  }
  // the special correlations, the generic forms and the IAPWS verification points
  EXPECT_EQ(sources, (std::set<std::string>{"generic", "iapws", "special"}));
  EXPECT_TRUE(files.count("WATER.FLD"));
  EXPECT_TRUE(files.count("R32.FLD"));  // the residual-entropy scaling
}

// The residual-entropy scaling joins its vapour-like and liquid-like branches
// smoothly: along a supercritical isotherm from half to two and a half times
// the critical density (across the crossover) the viscosity rises with a slope
// that changes gradually, for every fluid whose data use the form (R32 alone
// has check values). At zero density it is the dilute gas, 10 to 20 uPa s.
TEST(Transport, ResidualEntropyScalingJoinsItsBranchesSmoothly) {
  auto z = comp({1.0});
  for (const char* file : {"R1234YF.FLD", "R1234ZEE.FLD", "R124.FLD", "R152A.FLD", "R22.FLD", "R245FA.FLD",
                           "R32.FLD"}) {
    SCOPED_TRACE(file);
    std::string err;
    const praxol::FluidPtr f = praxol::loadFluid(fluidsDir() + file, err);
    ASSERT_TRUE(f) << err;
    ASSERT_EQ(setup({file}), 0);
    const double T = 1.05 * f->Tc;
    double eta0, tcx;
    int ierr;
    transport(T, 0.0, z, eta0, tcx, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_GT(eta0, 10.0);
    EXPECT_LT(eta0, 20.0);
    std::vector<double> eta;
    for (int k = 0; k <= 200; ++k) {
      double e;
      transport(T, f->Dc * (0.5 + 0.01 * k), z, e, tcx, ierr);
      ASSERT_EQ(ierr, 0);
      eta.push_back(e);
    }
    for (size_t k = 2; k < eta.size(); ++k) {
      const double d1 = eta[k - 1] - eta[k - 2], d2 = eta[k] - eta[k - 1];
      ASSERT_GT(d1, 0) << k;
      EXPECT_NEAR(d2 / d1, 1.0, 0.1) << k;
    }
    EXPECT_GT(eta.back() / eta.front(), 3.0);
  }
}

// The residual-entropy scaling's dilute gas takes its Lennard-Jones
// parameters from the critical point the correlation was made with: the one
// at which the equation's rho s_r is the correlation's rhosr_critical. For
// R1234ze(E) that is the equation's reducing state, 382.513 K and 4.29
// mol/dm3 (the critical temperature is given as 382.52 K): its rho s_r there
// is the published value to rounding, 6e-5 off it at 382.52 K; the other
// fluids' is their critical point. The dilute gas (zero density) is the
// kinetic theory with those parameters.
TEST(Transport, ResidualEntropyScalingTakesTheCriticalPointOfItsOwnData) {
  auto z = comp({1.0});
  const struct {
    const char* file;
    double Tc, Dc, rhosr;  // K, mol/dm3; mol/m3 J/(mol K)
  } cases[] = {{"R1234ZEE.FLD", 382.513, 4.29, -58081.52496563628},
               {"R32.FLD", 351.255, 8.1500846, -107473.04273260638}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_EQ(setup({c.file}), 0);
    // rho s_r at that state, from the library's own entropies
    double T = c.Tc, D = c.Dc, p, e, h, s, cv, cp, w, hjt, a, g;
    PxState(&T, &D, z.data(), &p, &e, &h, &s, &cv, &cp, &w, &hjt);
    double s0;
    PxIdealGasState(&T, &D, z.data(), &p, &e, &h, &s0, &cv, &cp, &w, &a, &g);
    EXPECT_NEAR((s - s0) * D * 1000.0 / c.rhosr, 1.0, 1e-10);
    // the kinetic theory with sigma = 0.809 Vc^(1/3), epsilon/k = Tc / 1.2593
    const double sigma = 0.809e-1 * std::cbrt(1000.0 / c.Dc);  // nm
    double M = 0, Ttp, Tnbp, Tcf, pcf, Dcf, Zc, acf, dip, R;
    px_int one = 1;
    PxFluidInfo(&one, &M, &Ttp, &Tnbp, &Tcf, &pcf, &Dcf, &Zc, &acf, &dip, &R);
    for (double Tk : {250.0, 300.0, 400.0}) {
      const double Ts = Tk / (c.Tc / 1.2593);
      const double omega =
          1.16145 * std::pow(Ts, -0.14874) + 0.52487 * std::exp(-0.77320 * Ts) + 2.16178 * std::exp(-2.43787 * Ts);
      const double expected = 26.692e-3 * std::sqrt(M * Tk) / (sigma * sigma * omega);  // uPa s
      double eta, tcx;
      int ierr;
      transport(Tk, 0.0, z, eta, tcx, ierr);
      ASSERT_EQ(ierr, 0);
      EXPECT_NEAR(eta / expected, 1.0, 1e-9) << Tk;
    }
  }
}

// R1234ze(E)'s viscosity in liquid, vapour and above the critical point is
// the published residual-entropy scaling evaluated whole: the values below
// come from the data's coefficients and equation of state in 30-digit
// arithmetic (Lennard-Jones parameters from the reducing state, rho s_r with
// the equation's own gas constant, the liquid polynomial beyond x = 2). Taking
// the critical temperature 382.52 K instead makes each 0.84-0.97e-5 lower.
TEST(Transport, ResidualEntropyScalingOfR1234zeEIsThePublishedCorrelationInLiquidAndVapour) {
  auto z = comp({1.0});
  ASSERT_EQ(setup({"R1234ZEE.FLD"}), 0);
  const struct {
    double T, D, eta;  // K, mol/dm3, uPa s
  } cases[] = {{250.0, 11.5, 360.7052358156},    // compressed liquid, x = 8.82
               {350.0, 9.0, 121.7406692376},     // compressed liquid, x = 4.10
               {200.0, 0.005, 8.189933567978},   // vapour, x = 1e-5
               {300.0, 0.04, 12.42889506116},    // vapour, x = 1.8e-4
               {400.0, 4.5, 38.91594598219}};    // supercritical, x = 0.98
  for (const auto& c : cases) {
    double eta, tcx;
    int ierr;
    transport(c.T, c.D, z, eta, tcx, ierr);
    ASSERT_EQ(ierr, 0) << c.T << " K " << c.D;
    EXPECT_NEAR(eta / c.eta, 1.0, 1e-10) << c.T << " K " << c.D;
  }
}

// Each fluid file names its viscosity and conductivity model as the library
// answers it: a correlation of the data ("TRC") where the library evaluates
// one, otherwise an estimate in predictive mode ("EST" the library's own,
// "CHU" the general method the data name), which the Fluid Information window
// names an estimate.
TEST(Transport, EveryFluidFileNamesItsTransportModelAsTheLibraryAnswersIt) {
  int estimates = 0, correlations = 0;
  for (const auto& file : allFluidFiles()) {
    SCOPED_TRACE(file);
    std::string err;
    const praxol::FluidPtr f = praxol::loadFluid(fluidsDir() + file, err);
    ASSERT_TRUE(f) << err;
    std::ifstream in(fluidsDir() + file);
    std::map<std::string, std::string> modelLine;
    for (std::string line, kind; std::getline(in, line) && line.rfind("@END", 0) != 0;) {
      if (!kind.empty()) modelLine[kind] = line;
      kind = line.rfind("#ETA", 0) == 0 ? "ETA" : line.rfind("#TCX", 0) == 0 ? "TCX" : "";
    }
    const auto& tc = praxol::TransportCorrelation::of(*f);
    for (const auto& [kind, has] : {std::pair{"ETA", tc.hasViscosity()}, std::pair{"TCX", tc.hasConductivity()}}) {
      const std::string line = modelLine[kind];
      const std::string code = line.substr(0, 3);
      const bool estimate = line.find("predictive mode") != std::string::npos;
      EXPECT_TRUE(code == "TRC" || code == "EST" || code == "CHU") << line;
      EXPECT_EQ(has, code != "EST") << line;
      EXPECT_EQ(estimate, code != "TRC") << line;
      (code == "TRC" ? correlations : estimates) += 1;
    }
  }
  EXPECT_GT(correlations, 40);
  EXPECT_GT(estimates, 10);
}

// Forgetting the set-up frees the fluids read; a fluid read afterwards may
// take the memory of one freed, and must still answer from its own correlations.
TEST(Transport, AFluidReadAgainAfterTheSetUpIsForgottenAnswersFromItsOwnData) {
  auto z = comp({1.0});
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    ASSERT_EQ(setup({"R134A.FLD"}), 0);
    double eta, tcx;
    int ierr;
    transport(300.0, 0.0, z, eta, tcx, ierr);
    ASSERT_EQ(ierr, 0);
    px_int none = 0, e = -1;
    char blank[255], herr[255];
    std::fill(std::begin(blank), std::end(blank), ' ');
    PxSetup(&none, blank, blank, blank, &e, herr, 255, 255, 3, 255);
    ASSERT_EQ(e, 0);
    ASSERT_EQ(setup({"NITROGEN.FLD"}), 0);
    transport(300.0, 0.0, z, eta, tcx, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_NEAR(eta / 17.8771, 1.0, 2e-5);
    EXPECT_NEAR(tcx * 1000.0 / 25.9361, 1.0, 2e-5);
  }
}

TEST(Transport, CriticalEnhancementTakesTheEquationsReducingState) {
  // air: its equation reduces by 132.6312 K and 10.4477 mol/dm3, its file's critical
  // line says 132.5306 K and 11.8308 mol/dm3; the correlation's check values hold
  // with the reducing state (the critical line gives 80.8 mW/(m K) next to the point)
  ASSERT_EQ(setup({"AIR.PPF"}), 0);
  auto z = comp({1.0});
  double eta, tcx;
  int ierr;
  transport(300.0, 0.0, z, eta, tcx, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_NEAR(tcx * 1000.0, 26.3529, 1e-4);
  transport(132.64, 10.4, z, eta, tcx, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_NEAR(tcx * 1000.0 / 75.6149, 1.0, 1e-3);
}

TEST(Transport, TheEstimateCoversEveryStateOfEveryFluid) {
  // a grid from the triple point to beyond the critical temperature and from zero
  // density to the upper limit (homogeneous states inside the two-phase region included)
  auto z = comp({1.0});
  for (const auto& f : allFluidFiles()) {
    ASSERT_EQ(setup({f}), 0);
    px_int one = 1, ierr;
    double Tmin, Tmax, Dmax, pmax, t0 = 300, zero = 0;
    char typ[3] = {'E', 'O', 'S'}, herr[255];
    PxFluidLimits(typ, &one, &t0, &zero, &zero, &Tmin, &Tmax, &Dmax, &pmax, &ierr, herr, 3, 255);
    for (int i = 0; i <= 6; ++i)
      for (int j = 0; j <= 6; ++j) {
        const double T = Tmin + (std::min(Tmax, 3.0 * Tmin + 300.0) - Tmin) * i / 6.0, D = 0.99 * Dmax * j / 6.0;
        SCOPED_TRACE(f + " " + std::to_string(T) + " K " + std::to_string(D));
        double eta, tcx;
        int e;
        transport(T, D, z, eta, tcx, e);
        ASSERT_EQ(e, 0);
        EXPECT_GT(eta, 0.0);
        EXPECT_GT(tcx, 0.0);
      }
  }
  // liquid water and liquid hydrogen sulfide: estimates of the right size
  // (water at 300 K: 853 uPa s, 0.610 W/(m K))
  struct Liquid {
    const char* file;
    double T, D, eta, tcx;
  } liquids[] = {{"WATER.FLD", 300.0, 55.3, 853.0, 0.610}, {"H2S.FLD", 200.0, 28.5, 450.0, 0.25}};
  for (const auto& l : liquids) {
    SCOPED_TRACE(l.file);
    ASSERT_EQ(setup({l.file}), 0);
    double eta, tcx;
    int e;
    transport(l.T, l.D, z, eta, tcx, e);
    ASSERT_EQ(e, 0);
    EXPECT_GT(eta, l.eta / 2.5);
    EXPECT_LT(eta, l.eta * 2.5);
    EXPECT_GT(tcx, l.tcx / 2.5);
    EXPECT_LT(tcx, l.tcx * 2.5);
  }
  // the estimate of a fluid with a correlation stays close to it (nitrogen in the
  // cubic mode, where the estimate answers)
  ASSERT_EQ(setup({"NITROGEN.FLD"}), 0);
  for (const auto& c : kChecks) {
    if (std::string(c.file) != "NITROGEN.FLD") continue;
    SCOPED_TRACE(c.T);
    px_int cubic = 2, normal = 0;
    PxUseCubicModel(&cubic);
    double eta, tcx;
    int e;
    transport(c.T, c.D, z, eta, tcx, e);
    PxUseCubicModel(&normal);
    ASSERT_EQ(e, 0);
    EXPECT_NEAR(eta / c.eta, 1.0, 0.35);
    if (c.tcx < 100) { EXPECT_NEAR(tcx * 1000.0 / c.tcx, 1.0, 0.35); }
  }
}

TEST(Transport, TheCubicModeAndMixturesKeepCorrespondingStates) {
  ASSERT_EQ(setup({"NITROGEN.FLD"}), 0);
  auto z = comp({1.0});
  double eta, tcx, etaCs, tcxCs;
  int ierr;
  transport(100.0, 25.0, z, eta, tcx, ierr);
  ASSERT_EQ(ierr, 0);
  px_int cubic = 2, normal = 0;
  PxUseCubicModel(&cubic);
  transport(100.0, 25.0, z, etaCs, tcxCs, ierr);
  PxUseCubicModel(&normal);
  ASSERT_EQ(ierr, 0);
  EXPECT_GT(std::fabs(etaCs / eta - 1.0), 1e-3);  // a different method answers
  // a mixture: finite, positive values from corresponding states
  ASSERT_LE(setup({"NITROGEN.FLD", "ARGON.FLD"}), 0);
  auto zm = comp({0.5, 0.5});
  transport(150.0, 5.0, zm, eta, tcx, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_GT(eta, 0);
  EXPECT_GT(tcx, 0);
}

// The gases of light molecules take their dilute gas from the kinetic theory (or
// their own dilute-gas correlation), not from the reference fluid scaled by their
// critical constants, which gave helium 0.25 uPa s at room temperature.
TEST(Transport, QuantumGasesMeetPublishedDiluteGasValues) {
  struct Dilute {
    const char* file;
    double T;          // K
    double eta, tcx;   // uPa s, W/(m K); 0 where no value is checked
  } cases[] = {
      {"HELIUM.FLD", 300.0, 19.9, 0.155}, {"HELIUM.FLD", 500.0, 28.3, 0.221}, {"NEON.FLD", 300.0, 31.7, 0.0495},
      {"HYDROGEN.FLD", 300.0, 8.9, 0.187}, {"PARAHYD.FLD", 300.0, 8.9, 0.0}, {"D2.FLD", 300.0, 12.6, 0.140},
  };
  auto z = comp({1.0});
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.T) + " K");
    ASSERT_EQ(setup({c.file}), 0);
    double eta, tcx;
    int ierr;
    transport(c.T, 0.04, z, eta, tcx, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_NEAR(eta / c.eta, 1.0, 0.04);
    if (c.tcx > 0) { EXPECT_NEAR(tcx / c.tcx, 1.0, 0.08); }
    // the cubic mode takes the same dilute gas
    px_int cubic = 2, normal = 0;
    PxUseCubicModel(&cubic);
    double etaC, tcxC;
    transport(c.T, 0.0, z, etaC, tcxC, ierr);
    PxUseCubicModel(&normal);
    ASSERT_EQ(ierr, 0);
    EXPECT_NEAR(etaC / c.eta, 1.0, 0.04);
  }
  // density adds to the dilute gas and never takes from it
  ASSERT_EQ(setup({"HELIUM.FLD"}), 0);
  double eta0, tcx0, eta, tcx;
  int ierr;
  transport(300.0, 0.0, z, eta0, tcx0, ierr);
  ASSERT_EQ(ierr, 0);
  transport(300.0, 15.0, z, eta, tcx, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_GT(eta, eta0);
  EXPECT_LT(eta, 1.2 * eta0);
  EXPECT_GT(tcx, tcx0);
  // a mixture that is nearly all helium answers nearly as helium does (pure
  // helium from its correlation, the mixture from the kinetic theory), and one
  // with nitrogen lies between the two gases' viscosities
  ASSERT_LE(setup({"HELIUM.FLD", "NITROGEN.FLD"}), 0);
  transport(300.0, 0.0, comp({0.999, 0.001}), eta, tcx, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_NEAR(eta / eta0, 1.0, 0.02);
  EXPECT_NEAR(tcx / tcx0, 1.0, 0.02);
  transport(300.0, 0.0, comp({0.5, 0.5}), eta, tcx, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_GT(eta, 17.9);
  EXPECT_LT(eta, 22.0);
  // beside a quantum gas, a fluid with a dilute-gas correlation of its own
  // keeps it: nearly all nitrogen answers as nitrogen's correlation does
  transport(300.0, 0.0, comp({0.001, 0.999}), eta, tcx, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_NEAR(eta / 17.8771, 1.0, 0.01);
}

// The fluids without a correlation in their data, and the mixtures in the
// cubic mode, keep the values of the estimate as they were (the mixtures on
// the reference equations take their components' correlations: see
// mixture_transport_test.cpp).
TEST(Transport, OtherFluidsKeepTheirValues) {
  struct Kept {
    std::vector<std::string> files;
    Comp20 z;
    int cubic;
    double T, D, eta, tcx;
  } cases[] = {
      {{"ETHYLENE.FLD"}, comp({1.0}), 0, 300.0, 0.04, 9.832316517, 0.02130812114},
      {{"KRYPTON.FLD"}, comp({1.0}), 0, 300.0, 0.04, 24.32179037, 0.009148843533},
      {{"CO.FLD"}, comp({1.0}), 0, 150.0, 15.0, 28.72403459, 0.05482853769},
      {{"SO2.FLD"}, comp({1.0}), 0, 350.0, 1.0, 15.29084972, 0.01506537436},
      {{"NITROGEN.FLD"}, comp({1.0}), 2, 600.0, 5.0, 27.42326198, 0.04983033749},
      {{"NITROGEN.FLD", "ARGON.FLD"}, comp({0.5, 0.5}), 2, 300.0, 5.0, 22.73721751, 0.03274591004},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.files[0] + " " + std::to_string(c.T) + " K " + std::to_string(c.D));
    ASSERT_LE(setup(c.files), 0);
    px_int cubic = c.cubic, normal = 0;
    PxUseCubicModel(&cubic);
    double eta, tcx;
    int ierr;
    transport(c.T, c.D, c.z, eta, tcx, ierr);
    PxUseCubicModel(&normal);
    ASSERT_EQ(ierr, 0);
    EXPECT_NEAR(eta / c.eta, 1.0, 1e-8);
    EXPECT_NEAR(tcx / c.tcx, 1.0, 1e-8);
  }
}

} // namespace transport_test
