// The reference equations against the reference states of the fluid data
// (tests/data/states.txt, written by tools/fluidgen/fluidgen.py), and the
// consistency of their derivatives, saturation states and flashes.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "praxol_fixture.hpp"

namespace reference_test {

using namespace praxol_test;

namespace {

struct RefState {
  std::string file, kind;
  double T, D, p;
};

std::vector<RefState> referenceStates() {
  std::vector<RefState> out;
  std::ifstream in(std::string(PRAXOL_TEST_DATA) + "/states.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream ss(line);
    RefState r;
    ss >> r.file >> r.kind >> r.T >> r.D >> r.p;
    if (ss) out.push_back(r);
  }
  return out;
}

double pressure(double T, double D, Comp20 z) {
  double p = 0;
  PxPressure(&T, &D, z.data(), &p);
  return p;
}

struct Sat {
  double p = 0, Dl = 0, Dv = 0;
  int ierr = -1;
};

Sat saturationT(double T, Comp20 z, int kph = 1) {
  Sat s;
  Comp20 x, y;
  px_int k = kph, ierr = -1;
  char herr[255];
  PxSaturationT(&T, z.data(), &k, &s.p, &s.Dl, &s.Dv, x.data(), y.data(), &ierr, herr, 255);
  s.ierr = ierr;
  return s;
}

// How closely an equation meets the published critical pressure at the
// published critical temperature and density (the equations of fluorine and
// tetrafluoromethane are older fits).
double criticalFit(const std::string& file) {
  if (file == "FLUORINE.FLD") return 1.4e-2;
  if (file == "R14.FLD") return 7e-3;
  return 3.5e-3;
}

// The precision of the data's states: chlorine's were computed with another
// gas constant (8.314462618 for the equation's 8.3144598, 3.4e-7 apart).
double dataPrecision(const std::string& file) { return file == "CHLORINE.FLD" ? 4e-7 : 1e-9; }

}  // namespace

double slope(double T, double D, Comp20 z) {
  double p, e, h, s, cv, cp, w, Z, hjt, A, G, k, b, dpdD, d2, dpdT, dDdT, dDdp, s1, s2, s3, s4;
  PxStateExtended(&T, &D, z.data(), &p, &e, &h, &s, &cv, &cp, &w, &Z, &hjt, &A, &G, &k, &b, &dpdD, &d2, &dpdT,
                  &dDdT, &dDdp, &s1, &s2, &s3, &s4);
  return dpdD;
}

// The pressure at the tabulated (T, D) of each state. The enthalpy/entropy
// anchor is a state of each equation: 1e-9 (plus what rounding moves the
// pressure of a liquid at low pressure). The other states carry values of the
// data's own solvers or publications: the reducing and critical states the
// published critical pressure, which each equation meets only within its fit (up
// to 3.5e-3, fluorine's 1.3e-2); the lowest saturation states the data's saturation
// pressure, good to about 2e-5 (2e-3 below 0.01 kPa, where it is ill-conditioned).
TEST(ReferenceEquation, EveryFluidGivesBackThePressuresOfItsReferenceStates) {
  const auto states = referenceStates();
  ASSERT_EQ(states.size(), 5u * allFluidFiles().size());
  auto z = comp({1.0});
  std::string current;
  for (const auto& r : states) {
    SCOPED_TRACE(r.file + " " + r.kind);
    if (r.file != current) {
      ASSERT_EQ(setup({r.file}), 0);
      current = r.file;
    }
    // rounding of D and of the sum of terms, magnified by D dp/dD / p in a liquid;
    // the data's lowest saturated liquid carries its density to about 1e-8
    const bool satLiquid = r.kind == "sat_min_liquid";
    const double slack = (satLiquid ? 1e-8 : 1e-14) * std::fabs(r.D * slope(r.T, r.D, z) / r.p);
    double tol = r.kind == "hs_anchor" ? dataPrecision(r.file) : 1e-9;
    if (r.kind == "reducing" || r.kind == "critical") tol = criticalFit(r.file);
    if (r.kind == "sat_min_vapor" || satLiquid) tol = r.p > 0.01 ? 2e-5 : 2e-3;
    // (below 1e-5 kPa the data's vapour densities are not that precise)
    if (r.kind == "sat_min_vapor" && r.p < 1e-5) continue;
    tol += slack;
    // a pseudo-pure fluid's "critical" state is the maximum of the two-phase
    // boundary, not a state of its equation
    if (r.kind == "critical" && isPseudoPure(r.file)) continue;
    EXPECT_NEAR(pressure(r.T, r.D, z) / r.p, 1.0, tol);
  }
}

// The lowest saturation state from equal pressure and Gibbs energy: the liquid
// density to 1e-7, the pressure to 1e-7 of the tabulated liquid state's pressure
// (where that pressure is well conditioned, above 0.01 kPa), the vapour density
// within the data's own precision.
TEST(ReferenceEquation, EveryFluidGivesBackItsLowestSaturationState) {
  std::map<std::string, std::map<std::string, RefState>> byFile;
  for (const auto& r : referenceStates()) byFile[r.file][r.kind] = r;
  auto z = comp({1.0});
  for (auto& [file, st] : byFile) {
    if (isPseudoPure(file)) continue;  // a pseudo-pure fluid has bubble and dew pressures instead
    SCOPED_TRACE(file);
    ASSERT_EQ(setup({file}), 0);
    const RefState& l = st["sat_min_liquid"];
    const RefState& v = st["sat_min_vapor"];
    const Sat s = saturationT(l.T, z);
    ASSERT_EQ(s.ierr, 0);
    EXPECT_NEAR(s.Dl / l.D, 1.0, 1e-7);
    // (below 1e-5 kPa the data's own saturation pressures and vapour densities
    // are not that precise: up to 60 % off)
    if (l.p > 1e-5) {
      EXPECT_NEAR(s.p / l.p, 1.0, l.p > 1 ? std::max(1e-7, dataPrecision(file)) : l.p > 0.01 ? 1e-6 : 2e-3);
      EXPECT_NEAR(s.Dv / v.D, 1.0, 2e-5);
    }
    // and the solution is one of the equation: both phases at the pressure found
    EXPECT_NEAR(pressure(l.T, s.Dv, z) / s.p, 1.0, 1e-9);
    // (plus the rounding of a sum of large terms, 2e-12 in Z = p / (D R T),
    // relative to a liquid's Z of 1e-8 at a low pressure)
    EXPECT_NEAR(pressure(l.T, s.Dl, z) / s.p, 1.0,
                1e-9 + 1e-14 * s.Dl * slope(l.T, s.Dl, z) / s.p + 2e-12 * s.Dl * 8.3145 * l.T / s.p);
  }
}

TEST(ReferenceEquation, NitrogenAtTheNormalBoilingPointMatchesItsPublishedTable) {
  // saturated nitrogen at 77.355 K: 101.325 kPa, 806.08 and 4.612 kg/m3
  ASSERT_EQ(setup({"NITROGEN.FLD"}), 0);
  auto z = comp({1.0});
  const Sat s = saturationT(77.355, z);
  ASSERT_EQ(s.ierr, 0);
  EXPECT_NEAR(s.p, 101.325, 0.02);
  EXPECT_NEAR(s.Dl * 28.01348, 806.08, 0.02);
  EXPECT_NEAR(s.Dv * 28.01348, 4.612, 0.002);
}

TEST(ReferenceEquation, CubicModeStillAnswersFromPengRobinson) {
  ASSERT_EQ(setup({"NITROGEN.FLD"}), 0);
  auto z = comp({1.0});
  const double pRef = pressure(100.0, 20.0, z);
  px_int mode = 2;
  PxUseCubicModel(&mode);
  const double pCubic = pressure(100.0, 20.0, z);
  // Peng-Robinson at (T, D), written out
  const double R = 8.31451, Tc = 126.192, pc = 3395.8, w = 0.0372;
  const double a = 0.45723552892138218 * R * R * Tc * Tc / pc, b = 0.077796073903888455 * R * Tc / pc;
  const double k = 0.37464 + 1.54226 * w - 0.26992 * w * w;
  const double alpha = std::pow(1 + k * (1 - std::sqrt(100.0 / Tc)), 2);
  const double v = 1.0 / 20.0;
  const double pr = R * 100.0 / (v - b) - a * alpha / (v * v + 2 * b * v - b * b);
  EXPECT_NEAR(pCubic, pr, 1e-9 * std::fabs(pr));
  EXPECT_GT(std::fabs(pCubic - pRef), 1e-3 * std::fabs(pRef));
  mode = 0;
  PxUseCubicModel(&mode);
  EXPECT_NEAR(pressure(100.0, 20.0, z), pRef, 1e-12 * std::fabs(pRef));
  // the model code of the cubic equation chosen for the set-up does the same
  px_int one = 1, ierr = -1;
  char eos[3] = {'E', 'O', 'S'}, prc[3] = {'P', 'R', 'C'}, herr[255];
  PxSetModels(&one, eos, prc, prc, &ierr, herr, 3, 3, 3, 255);
  ASSERT_EQ(ierr, 0);
  ASSERT_EQ(setup({"NITROGEN.FLD"}), 0);
  EXPECT_NEAR(pressure(100.0, 20.0, z), pr, 1e-9 * std::fabs(pr));
  ASSERT_EQ(setup({"NITROGEN.FLD"}), 0);  // models reset at each set-up
  EXPECT_NEAR(pressure(100.0, 20.0, z), pRef, 1e-12 * std::fabs(pRef));
}

// Saturation from the triple point to just below the critical point: equal
// pressure and Gibbs energy in both phases, for every pure fluid with a
// saturation line (helium and hydrogen at their low temperatures included).
TEST(ReferenceEquation, SaturationHasEqualGibbsEnergyUpToTheCriticalPoint) {
  auto z = comp({1.0});
  for (const auto& f : allFluidFiles()) {
    if (isPseudoPure(f)) continue;
    ASSERT_EQ(setup({f}), 0);
    px_int one = 1, ierr = -1;
    double wmm, Ttp, Tnbp, Tc, pc, Dc, Zc, acf, dip, R;
    PxFluidInfo(&one, &wmm, &Ttp, &Tnbp, &Tc, &pc, &Dc, &Zc, &acf, &dip, &R);
    // the equation's own critical point, where its saturation line ends
    char herr[255];
    PxCriticalPoint(z.data(), &Tc, &pc, &Dc, &ierr, herr, 255);
    ASSERT_EQ(ierr, 0);
    for (double frac : {0.0, 0.5, 0.9, 0.99, 0.9999}) {
      const double T = Ttp + frac * (Tc - Ttp);
      SCOPED_TRACE(f + " T=" + std::to_string(T));
      const Sat s = saturationT(T, z);
      ASSERT_EQ(s.ierr, 0);
      ASSERT_GT(s.Dl, s.Dv);
      double t = T, Dl = s.Dl, Dv = s.Dv, al, gl, av, gv;
      PxHelmholtzGibbs(&t, &Dl, z.data(), &al, &gl);
      PxHelmholtzGibbs(&t, &Dv, z.data(), &av, &gv);
      EXPECT_NEAR(gl, gv, 1e-9 * R * T);
      EXPECT_NEAR(pressure(T, s.Dv, z) / s.p, 1.0, 1e-9);
    }
  }
}

// Heptane's equation has its critical point about 1 K above the published one:
// saturation runs up to the equation's own, through the published one.
TEST(ReferenceEquation, HeptaneSaturatesUpToItsEquationsCriticalPoint) {
  auto z = comp({1.0});
  ASSERT_EQ(setup({"HEPTANE.FLD"}), 0);
  double Tc, pc, Dc;
  px_int ierr = -1;
  char herr[255];
  PxCriticalPoint(z.data(), &Tc, &pc, &Dc, &ierr, herr, 255);
  ASSERT_EQ(ierr, 0);
  EXPECT_GT(Tc, 540.13 + 0.5);  // the published critical temperature
  EXPECT_LT(Tc, 540.13 + 2.0);
  double prevP = 0;
  for (double T : {540.0, 540.13, 540.5, 541.0, Tc - 0.01, Tc - 1e-4}) {
    SCOPED_TRACE(T);
    const Sat s = saturationT(T, z);
    ASSERT_EQ(s.ierr, 0);
    ASSERT_GT(s.Dl, s.Dv);
    EXPECT_GT(s.p, prevP);
    EXPECT_LT(s.p, pc);
    double t = T, Dl = s.Dl, Dv = s.Dv, al, gl, av, gv;
    PxHelmholtzGibbs(&t, &Dl, z.data(), &al, &gl);
    PxHelmholtzGibbs(&t, &Dv, z.data(), &av, &gv);
    EXPECT_NEAR(gl, gv, 1e-9 * 8.314 * T);
    EXPECT_NEAR(pressure(T, s.Dl, z) / s.p, 1.0, 1e-9);
    prevP = s.p;
  }
  // and the saturation temperature of a pressure between the two critical pressures
  double p = 0.5 * (2736.0 + pc), T = 0, Dl, Dv;
  Comp20 x, y;
  px_int kph = 1;
  PxSaturationP(&p, z.data(), &kph, &T, &Dl, &Dv, x.data(), y.data(), &ierr, herr, 255);
  EXPECT_EQ(ierr, 0) << text(herr, 255);
  EXPECT_GT(T, 540.13);
  EXPECT_LT(T, Tc);
}

} // namespace reference_test
