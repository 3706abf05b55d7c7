// The reference equations against the reference states of the fluid data
// (tests/data/states.txt, written by tools/fluidgen/fluidgen.py), and the
// consistency of their derivatives, saturation states and flashes.
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "praxol_fixture.hpp"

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

}  // namespace

TEST(ReferenceEquation, EveryFluidGivesBackTheReferenceStatesOfItsData) {
  const auto states = referenceStates();
  ASSERT_EQ(states.size(), 5u * allFluidFiles().size());
  std::map<std::string, std::vector<RefState>> byFile;
  for (const auto& r : states) byFile[r.file].push_back(r);
  auto z = comp({1.0});
  for (const auto& [file, list] : byFile) {
    SCOPED_TRACE(file);
    ASSERT_EQ(setup({file}), 0);
    std::map<std::string, RefState> st;
    for (const auto& r : list) {
      st[r.kind] = r;
      // the critical state of air is the maximum of its two-phase boundary, not a
      // state of its equation, so its pressure is not compared
      if (r.kind == "critical" && file == "AIR.PPF") continue;
      const double tol = r.kind == "critical" ? 1e-6 : 1e-9;
      EXPECT_NEAR(pressure(r.T, r.D, z) / r.p, 1.0, tol) << r.kind;
    }
    if (file == "AIR.PPF") continue;  // a pseudo-pure fluid has no single saturation pressure
    const RefState& l = st["sat_min_liquid"];
    const RefState& v = st["sat_min_vapor"];
    const Sat s = saturationT(l.T, z);
    ASSERT_EQ(s.ierr, 0);
    EXPECT_NEAR(s.p / v.p, 1.0, 1e-7);
    EXPECT_NEAR(s.Dl / l.D, 1.0, 1e-7);
    EXPECT_NEAR(s.Dv / v.D, 1.0, 1e-7);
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
}
