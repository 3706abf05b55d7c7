// The GERG-2004 mode and the "FEK" equations of the fluid files: each equation
// against the states of its data, the mode against the equations chosen one by
// one, its pair parameters, the warning outside its 18 components, and the
// mode lasting for one set-up only.
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "praxol_fixture.hpp"

namespace gerg_test {

using namespace praxol_test;

namespace {

struct Props {
  double p = 0, e = 0, h = 0, s = 0, cv = 0, cp = 0, w = 0, hjt = 0;
  bool operator==(const Props& o) const {
    return p == o.p && e == o.e && h == o.h && s == o.s && cv == o.cv && cp == o.cp && w == o.w && hjt == o.hjt;
  }
};

Props state(double T, double D, Comp20 z) {
  Props r;
  PxState(&T, &D, z.data(), &r.p, &r.e, &r.h, &r.s, &r.cv, &r.cp, &r.w, &r.hjt);
  return r;
}

int useGerg(int n, int flag = 1, std::string* msg = nullptr) {
  px_int nc = n, f = flag, ierr = -99;
  char herr[255];
  PxUseGergModel(&nc, &f, &ierr, herr, 255);
  if (msg) *msg = text(herr, 255);
  return ierr;
}

// PxSetModels for the equation of state, as the calculator sends it: three
// characters per component; a pure fluid's mixture code is its own code.
int chooseEquations(const std::string& codes, int n) {
  px_int nc = n, ierr = -99;
  char type[3] = {'E', 'O', 'S'}, herr[255];
  std::string mix = n == 1 ? codes.substr(0, 3) : "MIX";
  std::vector<char> hc(60, ' ');
  std::copy(codes.begin(), codes.end(), hc.begin());
  PxSetModels(&nc, type, mix.data(), hc.data(), &ierr, herr, 3, 3, 60, 255);
  return ierr;
}

struct GergState {
  std::string file, kind;
  double T, D, p;
};

std::vector<GergState> gergStates() {
  std::vector<GergState> out;
  std::ifstream in(std::string(PRAXOL_TEST_DATA) + "/gerg_states.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream ss(line);
    GergState r;
    ss >> r.file >> r.kind >> r.T >> r.D >> r.p;
    if (ss) out.push_back(r);
  }
  return out;
}

const std::vector<std::string> kNaturalGas = {"METHANE.FLD", "NITROGEN.FLD", "CO2.FLD", "ETHANE.FLD",
                                              "PROPANE.FLD", "ISOBUTAN.FLD", "BUTANE.FLD"};
const Comp20 kGasZ = comp({0.86, 0.03, 0.02, 0.05, 0.025, 0.007, 0.008});

}  // namespace

// Every one of the 18 components carries its GERG-2004 equation, and each
// gives back the states its data carry. Those are the states of the reference
// equations (only the reducing density is GERG's own), so each GERG equation
// meets them within its uncertainty: the pressures of the enthalpy anchor and
// the reducing state to 1.5 %, the liquid density at the triple point to 0.5 %;
// the low vapour pressures at the triple point (below 1 Pa for the heavier
// alkanes) to 10 %. Helium's equation is not meant for the liquid at 2.2 K.
TEST(GergEquations, EachReproducesTheStatesOfItsData) {
  const auto states = gergStates();
  ASSERT_EQ(states.size(), 4u * 18u);
  std::string current;
  auto z = comp({1.0});
  for (const auto& r : states) {
    SCOPED_TRACE(r.file + " " + r.kind);
    if (r.file != current) {
      ASSERT_EQ(chooseEquations("FEK", 1), 0);
      ASSERT_EQ(setup({r.file}), 0);
      current = r.file;
    }
    double T = r.T, D = r.D, p = 0;
    PxPressure(&T, &D, z.data(), &p);
    if (r.kind == "hs_anchor" || r.kind == "reducing") {
      EXPECT_NEAR(p, r.p, 1.5e-2 * r.p);
      continue;
    }
    if (r.file == "HELIUM.FLD") continue;
    double ps = 0, Dl = 0, Dv = 0;
    Comp20 x, y;
    px_int kph = 1, ierr = -1;
    char herr[255];
    PxSaturationT(&T, z.data(), &kph, &ps, &Dl, &Dv, x.data(), y.data(), &ierr, herr, 255);
    ASSERT_EQ(ierr, 0) << text(herr, 255);
    EXPECT_NEAR(ps, r.p, 0.1 * r.p);
    if (r.kind == "sat_min_liquid") {
      EXPECT_NEAR(Dl, r.D, 5e-3 * r.D);
    }
    // the vapour at the triple point is near the ideal gas: its density follows the pressure
    if (r.kind == "sat_min_vapor") {
      EXPECT_NEAR(Dv / r.D, ps / r.p, 2e-3);
    }
  }
}

// The ideal-gas part of a GERG equation (its sinh and cosh terms, scaled by the
// ratio of the gas constants) gives methane's published heat capacity:
// cp0/R = 1 + R0/R (n3 + sum n_k (v_k tau / sinh(v_k tau))^2 + sum n_k (v_k tau / cosh(v_k tau))^2).
TEST(GergEquations, IdealGasHeatCapacityOfMethaneFollowsItsSinhCoshForm) {
  ASSERT_EQ(chooseEquations("FEK", 1), 0);
  ASSERT_EQ(setup({"METHANE.FLD"}), 0);
  const double R = 8.314472, R0 = 8.31451, n3 = 3.00088;
  const double n[] = {0.76315, 0.0046, 8.74432, -4.46921};
  const double v[] = {4.306474465, 0.936220902, 5.577233895, 5.722644361};
  for (double T : {150.0, 300.0, 600.0}) {
    const double tau = 190.564 / T;
    double sum = n3;
    for (int k = 0; k < 4; ++k) {
      const double x = v[k] * tau;
      sum += n[k] * std::pow(x / (k % 2 == 0 ? std::sinh(x) : std::cosh(x)), 2);
    }
    const Props ideal = state(T, 0.0, comp({1.0}));
    // (PxState at D = 0 takes the residual part at 1e-7 mol/dm3)
    EXPECT_NEAR(ideal.cp, R * (1.0 + R0 / R * sum), 1e-7 * ideal.cp) << T;
  }
}

// "FEK" chosen for a pure fluid is what the GERG-2004 mode gives that fluid,
// and it is another equation than the reference one.
TEST(GergMode, APureFluidAnswersFromItsGergEquationAsWhenChosenAlone) {
  const struct {
    const char* file;
    double T, D;
  } cases[] = {{"METHANE.FLD", 250.0, 8.0}, {"NITROGEN.FLD", 150.0, 20.0}, {"WATER.FLD", 600.0, 1.0},
               {"HYDROGEN.FLD", 100.0, 10.0}};
  auto z = comp({1.0});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_EQ(setup({c.file}), 0);
    const Props normal = state(c.T, c.D, z);
    ASSERT_EQ(chooseEquations("FEK", 1), 0);
    ASSERT_EQ(setup({c.file}), 0);
    const Props chosen = state(c.T, c.D, z);
    ASSERT_EQ(useGerg(1), 0);
    ASSERT_EQ(setup({c.file}), 0);
    const Props mode = state(c.T, c.D, z);
    EXPECT_TRUE(chosen == mode);
    EXPECT_NE(mode.p, normal.p);
    EXPECT_NEAR(mode.p, normal.p, 0.01 * normal.p);  // both equations fit the same data
  }
}

// A natural gas in the GERG-2004 mode is the normal multi-fluid model over the
// components' GERG equations: its pairs are the same.
TEST(GergMode, AMixtureDiffersFromTheNormalModeOnlyThroughThePureEquations) {
  const int n = static_cast<int>(kNaturalGas.size());
  ASSERT_EQ(setup(kNaturalGas), 0);
  const Props normal = state(280.0, 5.0, kGasZ);
  std::string all;
  for (int i = 0; i < n; ++i) all += "FEK";
  ASSERT_EQ(chooseEquations(all, n), 0);
  ASSERT_EQ(setup(kNaturalGas), 0);
  const Props chosen = state(280.0, 5.0, kGasZ);
  ASSERT_EQ(useGerg(n), 0);
  ASSERT_EQ(setup(kNaturalGas), 0);
  const Props mode = state(280.0, 5.0, kGasZ);
  EXPECT_TRUE(chosen == mode);
  EXPECT_NE(mode.p, normal.p);
  EXPECT_NEAR(mode.p, normal.p, 2e-3 * normal.p);
  EXPECT_NEAR(mode.cp, normal.cp, 2e-2 * normal.cp);
}

// Where the pair data hold other parameters than GERG-2004's (nitrogen with
// argon), the mode uses GERG's and shows them; the next set-up shows the file's.
TEST(GergMode, PairsTakeGergsOwnParametersWhereTheDataHoldOthers) {
  auto pair = [] {
    px_int i = 1, j = 2;
    char hmod[3], hfmix[255], hfij[96], hbinp[255], hmxrul[255];
    double fij[6];
    PxGetPairParameters(&i, &j, hmod, fij, hfmix, hfij, hbinp, hmxrul, 3, 255, 96, 255, 255);
    return std::vector<double>(fij, fij + 4);
  };
  ASSERT_EQ(useGerg(2), 0);
  ASSERT_EQ(setup({"NITROGEN.FLD", "ARGON.FLD"}), 0);
  const std::vector<double> gerg = {0.999069843, 0.990034831, 1.004166412, 1.002212182};
  EXPECT_EQ(pair(), gerg);
  ASSERT_EQ(setup({"NITROGEN.FLD", "ARGON.FLD"}), 0);
  EXPECT_NE(pair(), gerg);
  // in the other order the betas are inverted
  ASSERT_EQ(useGerg(2), 0);
  ASSERT_EQ(setup({"ARGON.FLD", "NITROGEN.FLD"}), 0);
  const auto back = pair();
  EXPECT_DOUBLE_EQ(back[0], 1.0 / gerg[0]);
  EXPECT_DOUBLE_EQ(back[1], gerg[1]);
}

// A component outside the 18 makes the set-up warn and use the normal models.
TEST(GergMode, AComponentOutsideItsEighteenGivesTheWarningAndTheNormalModels) {
  const auto z = comp({0.3, 0.7});
  ASSERT_EQ(setup({"R134A.FLD", "METHANE.FLD"}), -117);
  const Props normal = state(300.0, 2.0, z);
  ASSERT_EQ(useGerg(2), 0);
  std::string msg;
  EXPECT_EQ(setup({"R134A.FLD", "METHANE.FLD"}, "DEF", &msg), -118);
  EXPECT_NE(msg.find("R134a"), std::string::npos) << msg;
  EXPECT_TRUE(state(300.0, 2.0, z) == normal);
}

// The mode asked for holds for the next set-up only; bad arguments are refused
// and ask for nothing.
TEST(GergMode, LastsForTheNextSetUpOnly) {
  auto z = comp({1.0});
  ASSERT_EQ(setup({"METHANE.FLD"}), 0);
  const Props normal = state(250.0, 8.0, z);
  ASSERT_EQ(useGerg(1), 0);
  ASSERT_EQ(setup({"METHANE.FLD"}), 0);
  const Props mode = state(250.0, 8.0, z);
  ASSERT_NE(mode.p, normal.p);
  ASSERT_EQ(setup({"METHANE.FLD"}), 0);
  EXPECT_TRUE(state(250.0, 8.0, z) == normal);
  const struct {
    int n, flag;
  } bad[] = {{1, 0}, {1, 2}, {0, 1}, {21, 1}, {-1, 1}};
  for (const auto& b : bad) {
    std::string msg;
    EXPECT_EQ(useGerg(b.n, b.flag, &msg), 1) << b.n << " " << b.flag;
    EXPECT_FALSE(msg.empty());
  }
  ASSERT_EQ(setup({"METHANE.FLD"}), 0);
  EXPECT_TRUE(state(250.0, 8.0, z) == normal);
}

// Flash round trips over single-phase states of a natural gas in the mode:
// the state found at (T, p) gives back T and p from its density, enthalpy and
// entropy.
TEST(GergMode, FlashesInvertEachOtherInOnePhase) {
  const int n = static_cast<int>(kNaturalGas.size());
  for (auto [T, p] : {std::pair{300.0, 5000.0}, std::pair{250.0, 12000.0}, std::pair{400.0, 30000.0}}) {
    SCOPED_TRACE(std::to_string(T) + " K " + std::to_string(p) + " kPa");
    ASSERT_EQ(useGerg(n), 0);
    ASSERT_EQ(setup(kNaturalGas), 0);
    const FlashResult a = flashTP(T, p, kGasZ);
    ASSERT_EQ(a.ierr, 0) << a.msg;
    ASSERT_TRUE(a.q < 0 || a.q > 1) << a.q;
    const FlashResult b = flashTD(T, a.D, kGasZ);
    ASSERT_EQ(b.ierr, 0) << b.msg;
    EXPECT_NEAR(b.p, p, 1e-8 * p);
    Comp20 z = kGasZ;
    FlashResult r;
    char herr[255];
    double pp = p, h = a.h;
    PxFlashPH(&pp, &h, z.data(), &r.T, &r.D, &r.Dl, &r.Dv, r.x.data(), r.y.data(), &r.q, &r.e, &r.s, &r.cv, &r.cp,
              &r.w, &r.ierr, herr, 255);
    ASSERT_EQ(r.ierr, 0) << text(herr, 255);
    EXPECT_NEAR(r.T, T, 1e-7 * T);
    double ps = p, s = a.s;
    PxFlashPS(&ps, &s, z.data(), &r.T, &r.D, &r.Dl, &r.Dv, r.x.data(), r.y.data(), &r.q, &r.e, &r.h, &r.cv, &r.cp,
              &r.w, &r.ierr, herr, 255);
    ASSERT_EQ(r.ierr, 0) << text(herr, 255);
    EXPECT_NEAR(r.T, T, 1e-7 * T);
  }
}

}  // namespace gerg_test
