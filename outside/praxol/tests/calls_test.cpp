// What the two programs rely on: the analyzer's saturation convention, the
// calculator's melting and sublimation lines, reference states, saturation
// roots, correlations, limits, mixture files and pair parameters.
#include <algorithm>
#include <cmath>
#include <fstream>

#include "praxol_fixture.hpp"

namespace calls_test {

using namespace praxol_test;

namespace {

void setModels(const char* type, const char* mix, const char* compCodes) {
  char t[4], m[4], c[4], err[256] = "Ok";
  std::memcpy(t, type, 4);
  std::memcpy(m, mix, 4);
  std::memcpy(c, compCodes, 4);
  px_int n = 1, ierr = 0;
  PxSetModels(&n, t, m, c, &ierr, err, 4, 4, 4, 256);
}

struct Sat {
  double p = 0, T = 0, Dl = 0, Dv = 0;
  int ierr = 0;
};

Sat satT(double T, int kph) {
  auto z = comp({1.0});
  Sat r;
  Comp20 x, y;
  px_int k = kph, ierr;
  char herr[256];
  r.T = T;
  PxSaturationT(&T, z.data(), &k, &r.p, &r.Dl, &r.Dv, x.data(), y.data(), &ierr, herr, 256);
  r.ierr = ierr;
  return r;
}

Sat satP(double p, int kph) {
  auto z = comp({1.0});
  Sat r;
  Comp20 x, y;
  px_int k = kph, ierr;
  char herr[256];
  r.p = p;
  PxSaturationP(&p, z.data(), &k, &r.T, &r.Dl, &r.Dv, x.data(), y.data(), &ierr, herr, 256);
  r.ierr = ierr;
  return r;
}

}  // namespace

TEST(Calls, AnalyzerConventionGivesTheStableCondensedPhase) {
  setModels("EOS", "STD", "STD");
  ASSERT_EQ(setup({"NITROGEN.FLD"}), 0);
  // Tsat with the flag set at an entered Po of one atmosphere: the boiling point, not the melting point
  Sat s = satP(101.325, 3);
  ASSERT_EQ(s.ierr, 0);
  EXPECT_NEAR(s.T, 77.355, 0.03 * 77.355);
  // krypton below its triple point: no published sublimation line, so no
  // pressure at all (never the liquid's extrapolation), yet a gas density without error
  ASSERT_EQ(setup({"KRYPTON.FLD"}), 0);
  EXPECT_EQ(satT(77.35, 3).ierr, 2);
  auto z = comp({1.0});
  double T = 77.35, p = 0.1, D = 0;
  px_int kph = 2, kg = 0, ierr = -1;
  char herr[256] = "Ok";
  PxDensity(&T, &p, z.data(), &kph, &kg, &D, &ierr, herr, 256);
  EXPECT_EQ(ierr, 0);
  EXPECT_NEAR(p / (D * 8.31441 * T), 1.0, 0.01);
  // without the flag below the triple point: the out-of-range error, so that
  // the caller's fallback to the sublimation line runs
  EXPECT_EQ(satT(77.35, 2).ierr, 2);
  EXPECT_EQ(satT(77.35, 1).ierr, 2);
  EXPECT_EQ(satP(0.2, 2).ierr, 2);
  // carbon dioxide: the published sublimation line gives one atmosphere at 194.7 K
  // (normal sublimation point 194.686 K), and no vapour-liquid answer below 216.592 K
  ASSERT_EQ(setup({"CO2.FLD"}), 0);
  s = satP(101.325, 3);
  ASSERT_EQ(s.ierr, 0);
  EXPECT_NEAR(s.T, 194.686, 0.01);
  s = satT(194.7, 3);
  ASSERT_EQ(s.ierr, 0);
  EXPECT_NEAR(s.p, 101.325, 0.2);
  EXPECT_GT(s.Dv, 0.0);
  EXPECT_EQ(satT(194.7, 2).ierr, 2);
  EXPECT_EQ(satP(101.325, 2).ierr, 2);
  // above the triple point flag 3 is the vapour-liquid line
  s = satT(250.0, 3);
  ASSERT_EQ(s.ierr, 0);
  EXPECT_NEAR(s.p, satT(250.0, 2).p, 1e-9 * s.p);
  setModels("EOS", "MIX", "   ");  // back to the calculator's meaning of phase flag 3
}

TEST(Calls, CalculatorConventionGivesTheMeltingLine) {
  setModels("EOS", "PRC", "PRC");
  ASSERT_EQ(setup({"NITROGEN.FLD"}), 0);
  // nitrogen melting line of the fluid data: p = p0 (1 + a ((T/T0)^t - 1))
  const double T = 70.0, expected = 12.523 * (1 + 12798.61 * (std::pow(T / 63.151, 1.78963) - 1));
  Sat s = satT(T, 3);
  ASSERT_EQ(s.ierr, 0);
  EXPECT_NEAR(s.p, expected, 1e-9 * expected);
  s = satP(expected, 3);
  ASSERT_EQ(s.ierr, 0);
  EXPECT_NEAR(s.T, T, 1e-6);
  // availability test at 300 K, and the end of the line
  auto z = comp({1.0});
  double t300 = 300.0, p = 0;
  px_int ierr;
  char herr[255];
  PxMeltingPressure(&t300, z.data(), &p, &ierr, herr, 255);
  EXPECT_EQ(ierr, 0);
  EXPECT_GT(p, 0.0);
  double t5000 = 5000.0;
  PxMeltingPressure(&t5000, z.data(), &p, &ierr, herr, 255);
  EXPECT_EQ(p, 0.0);
  EXPECT_GT(ierr, 0);
  // below the triple point the saturation calls refuse with error 2
  EXPECT_EQ(satT(60.0, 1).ierr, 2);
  EXPECT_EQ(satP(5.0, 2).ierr, 2);
  EXPECT_EQ(satT(130.0, 1).ierr, 4);
  // the sublimation availability test at LimitTmin - 1 K: nitrogen has no
  // published sublimation line, so none is answered (no generic estimate)
  double Tmin, Tmax, Dmax, pmax, zero = 0, t0 = 300;
  px_int one = 1;
  char typ[3] = {'E', 'O', 'S'};
  PxFluidLimits(typ, &one, &t0, &zero, &zero, &Tmin, &Tmax, &Dmax, &pmax, &ierr, herr, 3, 255);
  EXPECT_EQ(ierr, 0);
  EXPECT_NEAR(Tmin, 63.151, 1e-9);
  double tb = Tmin - 1, ps = -1;
  PxSublimationPressure(&tb, z.data(), &ps, &ierr, herr, 255);
  EXPECT_EQ(ps, 0.0);
  EXPECT_GT(ierr, 0);
  // the published lines: carbon dioxide (one atmosphere at 194.686 K) and water
  // (IAPWS: 0.611657 kPa at the triple point, 8.94735e-3 kPa at 230 K)
  struct Line {
    const char* file;
    double T, p, tol;
  } lines[] = {{"CO2.FLD", 194.686, 101.325, 0.01}, {"CO2.FLD", 216.592, 517.95, 1e-6},
               {"WATER.FLD", 273.16, 0.611657, 1e-6}, {"WATER.FLD", 230.0, 8.94735e-3, 1e-6}};
  for (const Line& l : lines) {
    SCOPED_TRACE(std::string(l.file) + " " + std::to_string(l.T));
    ASSERT_EQ(setup({l.file}), 0);
    double t = l.T, pp = 0, back = 0;
    PxSublimationPressure(&t, z.data(), &pp, &ierr, herr, 255);
    EXPECT_EQ(ierr, 0);
    EXPECT_NEAR(pp, l.p, l.tol * l.p);
    PxSublimationTemperature(&pp, z.data(), &back, &ierr, herr, 255);
    EXPECT_EQ(ierr, 0);
    EXPECT_NEAR(back, l.T, 1e-8);
  }
  // helium has no sublimation line
  ASSERT_EQ(setup({"HELIUM.FLD"}), 0);
  double t2 = 2.0;
  PxSublimationPressure(&t2, z.data(), &ps, &ierr, herr, 255);
  EXPECT_EQ(ps, 0.0);
  EXPECT_GT(ierr, 0);
}

TEST(Calls, WaterHasTwoMeltingPressuresBelowItsTriplePoint) {
  ASSERT_EQ(setup({"WATER.FLD"}), 0);
  double T = 253.0, p1 = 0, p2 = 0;
  PxWaterMeltingPressures(&T, &p1, &p2);
  EXPECT_GT(p1, 150000.0);  // ice Ih near 200 MPa at -20 C
  EXPECT_LT(p1, 250000.0);
  EXPECT_GT(p2, p1 * 0.9);  // ice III branch
  auto z = comp({1.0});
  double p = 0;
  px_int ierr;
  char herr[255];
  PxMeltingPressure(&T, z.data(), &p, &ierr, herr, 255);
  EXPECT_DOUBLE_EQ(p, p1);
}

TEST(Calls, ReferenceStates) {
  auto z = comp({1.0});
  // NBP: h = s = 0 for the saturated liquid at the normal boiling point
  ASSERT_EQ(setup({"NITROGEN.FLD"}, "NBP"), 0);
  Sat s = satP(101.325, 1);
  double h, e, p, sv, cv, cp, w, hjt;
  PxState(&s.T, &s.Dl, z.data(), &p, &e, &h, &sv, &cv, &cp, &w, &hjt);
  EXPECT_NEAR(h, 0.0, 1e-6);
  EXPECT_NEAR(sv, 0.0, 1e-8);
  // IIR: 200 kJ/kg and 1 kJ/(kg K) for the saturated liquid at 0 C
  ASSERT_EQ(setup({"R134A.FLD"}, "IIR"), 0);
  s = satT(273.15, 1);
  PxState(&s.T, &s.Dl, z.data(), &p, &e, &h, &sv, &cv, &cp, &w, &hjt);
  EXPECT_NEAR(h / 102.032, 200.0, 1e-3);
  EXPECT_NEAR(sv / 102.032, 1.0, 1e-6);
  // "???" reports the default and changes nothing
  char code[3] = {'?', '?', '?'}, herr[255];
  px_int ix = 1, ierr;
  double x0[20] = {1}, d = 0;
  PxSetReferenceState(code, &ix, x0, &d, &d, &d, &d, &ierr, herr, 3, 255);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(std::string(code, 3), "IIR");
  // user values: h0, s0 at T0, p0
  char oth[3] = {'O', 'T', 'H'};
  double h0 = 1000, s0 = 10, T0 = 300, p0 = 100;
  PxSetReferenceState(oth, &ix, x0, &h0, &s0, &T0, &p0, &ierr, herr, 3, 255);
  ASSERT_EQ(ierr, 0);
  double D;
  px_int kph = 2, kg = 0;
  PxDensity(&T0, &p0, z.data(), &kph, &kg, &D, &ierr, herr, 255);
  PxState(&T0, &D, z.data(), &p, &e, &h, &sv, &cv, &cp, &w, &hjt);
  EXPECT_NEAR(h, 1000.0, 1e-6);
  EXPECT_NEAR(sv, 10.0, 1e-8);
  // carbon dioxide has no normal boiling point: NBP is refused, DEF works
  EXPECT_EQ(setup({"CO2.FLD"}, "NBP"), 22);
  EXPECT_EQ(setup({"CO2.FLD"}, "DEF"), 0);
}

TEST(Calls, SaturationRootsByDensityEnthalpyAndEntropy) {
  ASSERT_EQ(setup({"NITROGEN.FLD"}), 0);
  auto z = comp({1.0});
  const Sat s = satT(100.0, 1);
  px_int kph = 1, kr = 0, ierr;
  char herr[255];
  double T, p, Dl, Dv, D = s.Dl;
  Comp20 x, y;
  PxSaturationD(&D, z.data(), &kph, &kr, &T, &p, &Dl, &Dv, x.data(), y.data(), &ierr, herr, 255);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(kr, 1);
  EXPECT_NEAR(T, 100.0, 1e-6);
  D = s.Dv;
  PxSaturationD(&D, z.data(), &kph, &kr, &T, &p, &Dl, &Dv, x.data(), y.data(), &ierr, herr, 255);
  EXPECT_EQ(kr, 2);
  EXPECT_NEAR(T, 100.0, 1e-6);
  D = s.Dl * 1.5;  // denser than any saturated liquid
  PxSaturationD(&D, z.data(), &kph, &kr, &T, &p, &Dl, &Dv, x.data(), y.data(), &ierr, herr, 255);
  EXPECT_EQ(kr, 3);
  EXPECT_EQ(ierr, 2);
  // enthalpy of the saturated vapour at 100 K: a vapour root at 100 K
  double e, hv, sv, cv, cp, w, hjt, Dvv = s.Dv, T100 = 100.0;
  PxState(&T100, &Dvv, z.data(), &p, &e, &hv, &sv, &cv, &cp, &w, &hjt);
  px_int all = 0, n = 0, k1, k2, k3;
  double T1, p1, D1, T2, p2, D2, T3, p3, D3;
  PxSaturationH(&hv, z.data(), &all, &n, &k1, &T1, &p1, &D1, &k2, &T2, &p2, &D2, &ierr, herr, 255);
  ASSERT_EQ(ierr, 0);
  ASSERT_GE(n, 1);
  bool found = false;
  for (auto [k, t] : {std::pair{k1, T1}, std::pair{k2, T2}})
    if (k == 2 && std::fabs(t - 100.0) < 1e-5) found = true;
  EXPECT_TRUE(found);
  if (n == 2) {
    EXPECT_GE(T1, T2);  // highest temperature first
  }
  PxSaturationS(&sv, z.data(), &all, &n, &k1, &T1, &p1, &D1, &k2, &T2, &p2, &D2, &k3, &T3, &p3, &D3, &ierr, herr,
                255);
  ASSERT_EQ(ierr, 0);
  EXPECT_NEAR(n >= 1 ? T1 : 0, 100.0, 1e-5);
  double huge = 1e9;
  PxSaturationH(&huge, z.data(), &all, &n, &k1, &T1, &p1, &D1, &k2, &T2, &p2, &D2, &ierr, herr, 255);
  EXPECT_EQ(ierr, 4);
  EXPECT_EQ(n, 0);
}

TEST(Calls, CorrelationsGiveReasonableValues) {
  ASSERT_EQ(setup({"NITROGEN.FLD"}), 0);
  auto z = comp({1.0});
  px_int ierr;
  char herr[255];
  // dilute gas at 300 K: published 17.9 uPa s and 0.0259 W/(m K)
  double T = 300.0, D = 0.04, eta, tcx;
  PxTransport(&T, &D, z.data(), &eta, &tcx, &ierr, herr, 255);
  ASSERT_EQ(ierr, 0);
  EXPECT_NEAR(eta, 17.9, 0.1 * 17.9);
  EXPECT_NEAR(tcx, 0.0259, 0.15 * 0.0259);
  // liquid viscosity is much higher than the gas's
  const Sat s = satT(77.355, 1);
  double Tl = 77.355, Dl = s.Dl, etal, tcxl;
  PxTransport(&Tl, &Dl, z.data(), &etal, &tcxl, &ierr, herr, 255);
  ASSERT_EQ(ierr, 0);
  EXPECT_GT(etal, 5 * 5.4);
  EXPECT_GT(tcxl, 2 * 0.0074);
  // surface tension from the fluid data's correlation
  double sigma;
  Comp20 xv = z;
  PxSurfaceTension(&Tl, &Dl, &Dl, z.data(), xv.data(), &sigma, &ierr, herr, 255);
  EXPECT_EQ(ierr, 0);
  EXPECT_NEAR(sigma, 0.02898 * std::pow(1 - 77.355 / 126.192, 1.246), 1e-12);
  // liquid nitrogen's dielectric constant is 1.43 at its published density of 28.8 mol/dm3
  double de, Dpub = 28.8;
  PxDielectricConstant(&Tl, &Dpub, z.data(), &de);
  EXPECT_NEAR(de, 1.43, 0.03);
  PxDielectricConstant(&T, &D, z.data(), &de);
  EXPECT_NEAR(de, 1.0, 1e-3);
}

// A fluid with a dipole has no dielectric equation (9999990, which the
// calculator shows as not calculated), alone or in a mixture: the rule from
// the molar polarization gave liquid water at 25 C 18.73 where 78.4 is
// measured. Without a dipole the electronic polarization estimated from the
// critical volume gives it within some 5 %: liquid argon's 1.45 at 87 K and
// 35 mol/dm3, where 1.53 is measured.
TEST(Calls, ADielectricConstantIsGivenOnlyWhereItsRuleHolds) {
  struct Case {
    std::vector<std::string> files;
    Comp20 z;
    double T, D, expected, tolerance;
  };
  const Case cases[] = {
      {{"WATER.FLD"}, comp({1.0}), 298.15, 55.345, 9999990, 0},
      {{"AMMONIA.FLD"}, comp({1.0}), 240.0, 40.0, 9999990, 0},
      {{"METHANE.FLD", "WATER.FLD"}, comp({0.9, 0.1}), 300.0, 1.0, 9999990, 0},
      {{"ARGON.FLD"}, comp({1.0}), 87.0, 35.0, 1.53, 0.08},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.files.front());
    ASSERT_LE(setup(c.files), 0);
    double T = c.T, D = c.D, de = 0;
    Comp20 z = c.z;
    PxDielectricConstant(&T, &D, z.data(), &de);
    EXPECT_NEAR(de, c.expected, c.tolerance);
  }
}

TEST(Calls, LimitsAreFiniteAndFlagStatesOutside) {
  ASSERT_LE(setup({"METHANE.FLD", "NITROGEN.FLD"}), 0);
  auto z = comp({0.9, 0.1});
  char typ[3] = {'E', 'O', 'S'}, herr[255];
  px_int ierr;
  double Tmin, Tmax, Dmax, pmax, T = 300, D = 0, p = 0;
  PxMixtureLimits(typ, &T, &D, &p, z.data(), &Tmin, &Tmax, &Dmax, &pmax, &ierr, herr, 3, 255);
  EXPECT_EQ(ierr, 0);
  EXPECT_GT(Tmin, 0);
  EXPECT_LT(Tmin, Tmax);
  EXPECT_GT(Dmax, 0);
  EXPECT_GT(pmax, 0);
  T = 10 * Tmax;
  PxMixtureLimits(typ, &T, &D, &p, z.data(), &Tmin, &Tmax, &Dmax, &pmax, &ierr, herr, 3, 255);
  EXPECT_EQ(ierr, 4);
  T = 1.1 * Tmax;
  PxMixtureLimits(typ, &T, &D, &p, z.data(), &Tmin, &Tmax, &Dmax, &pmax, &ierr, herr, 3, 255);
  EXPECT_EQ(ierr, -4);
  T = 0.9 * Tmin;
  PxMixtureLimits(typ, &T, &D, &p, z.data(), &Tmin, &Tmax, &Dmax, &pmax, &ierr, herr, 3, 255);
  EXPECT_EQ(ierr, -2);
}

TEST(Calls, MixtureFilesNameShippedFluidsAndPairParametersRoundTrip) {
  // the R410A file: two fluids, 50/50 by mass
  std::ifstream f(std::string(PROGRAM_DIR) + "/Mixtures/R410A.mix");
  ASSERT_TRUE(f.good());
  std::string name, name2, crit, count, f1, f2, x1, x2;
  std::getline(f, name);
  std::getline(f, name2);
  std::getline(f, crit);
  std::getline(f, count);
  std::getline(f, f1);
  std::getline(f, f2);
  std::getline(f, x1);
  std::getline(f, x2);
  EXPECT_EQ(std::stoi(count), 2);
  // file names are looked up without regard to case
  std::string lower1 = f1, lower2 = f2;
  for (auto& c : lower1) c = static_cast<char>(std::tolower(c));
  for (auto& c : lower2) c = static_cast<char>(std::tolower(c));
  ASSERT_LE(setup({lower1, lower2}), 0);
  auto z = comp({std::stod(x1), std::stod(x2)});
  double xkg[20], wmm;
  PxMoleToMassFractions(z.data(), xkg, &wmm);
  EXPECT_NEAR(xkg[0], 0.5, 1e-3);
  EXPECT_NEAR(xkg[1], 0.5, 1e-3);
  double back[20], wmm2;
  PxMassToMoleFractions(xkg, back, &wmm2);
  EXPECT_NEAR(back[0], z[0], 1e-12);
  EXPECT_NEAR(wmm2, wmm, 1e-9);
  // pair parameters: the file's rule, a change, and the reset
  px_int i = 1, j = 2;
  char mod[3], mix[255], names[255], info[255], title[255], herr[255];
  double fij[6];
  PxGetPairParameters(&i, &j, mod, fij, mix, names, info, title, 3, 255, 255, 255, 255);
  const std::string rule(mod, 3);
  // the multi-fluid model's reducing parameters (published or estimated)
  EXPECT_TRUE(rule == "RFD" || rule == "EST") << rule;
  EXPECT_EQ(std::string(title, 3), rule);
  EXPECT_EQ(std::string(names, 16), "BetaT   GammaT  ");
  double file[6];
  std::copy(fij, fij + 6, file);
  EXPECT_GT(file[0], 0.0);
  EXPECT_GT(file[1], 0.0);
  double T = 250.0, pb1, pb2, Dl, Dv;
  Comp20 x, y;
  px_int bub = 1, ierr;
  PxSaturationT(&T, z.data(), &bub, &pb1, &Dl, &Dv, x.data(), y.data(), &ierr, herr, 255);
  double changed[6] = {file[0], file[1] * 1.05, file[2], file[3], file[4], 0};
  char rfd[3] = {'R', 'F', 'D'}, rst[3] = {'R', 'S', 'T'};
  PxSetPairParameters(&i, &j, rfd, changed, mix, &ierr, herr, 3, 255, 255);
  EXPECT_EQ(ierr, 0);
  PxSaturationT(&T, z.data(), &bub, &pb2, &Dl, &Dv, x.data(), y.data(), &ierr, herr, 255);
  EXPECT_GT(std::fabs(pb2 - pb1), 1.0);  // a larger reducing temperature lowers the bubble pressure
  // the same pair seen in the other order: the betas invert
  double rev[6];
  PxGetPairParameters(&j, &i, mod, rev, mix, names, info, title, 3, 255, 255, 255, 255);
  EXPECT_NEAR(rev[0], 1.0 / changed[0], 1e-14);
  EXPECT_NEAR(rev[1], changed[1], 1e-14);
  PxSetPairParameters(&i, &j, rst, changed, mix, &ierr, herr, 3, 255, 255);
  PxGetPairParameters(&i, &j, mod, fij, mix, names, info, title, 3, 255, 255, 255, 255);
  for (int k = 0; k < 5; ++k) EXPECT_DOUBLE_EQ(fij[k], file[k]);
  // the cubic mode keeps its k_ij rule
  px_int cubic = 2, normal = 0;
  PxUseCubicModel(&cubic);
  PxGetPairParameters(&i, &j, mod, fij, mix, names, info, title, 3, 255, 255, 255, 255);
  const std::string crule(mod, 3);
  EXPECT_TRUE(crule == "KIJ" || crule == "EST") << crule;
  EXPECT_EQ(std::string(names, 8), "kij     ");
  const double kFile = fij[0];
  PxSaturationT(&T, z.data(), &bub, &pb1, &Dl, &Dv, x.data(), y.data(), &ierr, herr, 255);
  double changedK[6] = {kFile + 0.1, 0, 0, 0, 0, 0};
  char kij[3] = {'K', 'I', 'J'};
  PxSetPairParameters(&i, &j, kij, changedK, mix, &ierr, herr, 3, 255, 255);
  EXPECT_EQ(ierr, 0);
  PxSaturationT(&T, z.data(), &bub, &pb2, &Dl, &Dv, x.data(), y.data(), &ierr, herr, 255);
  EXPECT_GT(std::fabs(pb2 - pb1), 1.0);  // a larger k_ij raises the bubble pressure
  PxSetPairParameters(&i, &j, rst, changedK, mix, &ierr, herr, 3, 255, 255);
  PxGetPairParameters(&i, &j, mod, fij, mix, names, info, title, 3, 255, 255, 255, 255);
  EXPECT_DOUBLE_EQ(fij[0], kFile);
  PxUseCubicModel(&normal);
}

TEST(Calls, FluidFileHeaderAsTheCallersReadIt) {
  for (const auto& name : allFluidFiles()) {
    std::ifstream f(fluidsDir() + name);
    ASSERT_TRUE(f.good()) << name;
    std::vector<std::string> lines;
    std::string l;
    while (std::getline(f, l) && !l.empty()) lines.push_back(l);
    ASSERT_GE(lines.size(), 16u) << name;
    // line 4 is the formula, the first line that holds "!chemical formula"
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(lines[i].find("!chemical formula"), std::string::npos);
    EXPECT_NE(lines[3].find("!chemical formula"), std::string::npos) << name;
    bool un = false;
    for (size_t i = 5; i < lines.size(); ++i) un |= lines[i].find("UN Number") != std::string::npos;
    EXPECT_TRUE(un) << name;
  }
}

TEST(Calls, SaturationSlopeAndCriticalFlowFactor) {
  ASSERT_EQ(setup({"NITROGEN.FLD"}), 0);
  auto z = comp({1.0});
  px_int one = 1, ierr;
  char herr[255];
  // dp/dT along the saturation line against a difference of saturation pressures
  double T = 100.0, p, D, csat, dpdt;
  PxSaturationSlope(&one, &T, &one, &p, &D, &csat, &dpdt, &ierr, herr, 255);
  ASSERT_EQ(ierr, 0);
  const double fd = (satT(100.01, 1).p - satT(99.99, 1).p) / 0.02;
  EXPECT_NEAR(dpdt, fd, 1e-5 * fd);
  EXPECT_NEAR(p, satT(100.0, 1).p, 1e-9 * p);
  // two-phase cv is finite and larger than the liquid's one-phase cv
  double Dm = 0.5 * (satT(100.0, 1).Dl + satT(100.0, 1).Dv), cv2p, cs;
  PxTwoPhaseCv(&one, &T, &Dm, &cv2p, &cs, &ierr, herr, 255);
  ASSERT_EQ(ierr, 0);
  EXPECT_GT(cv2p, 20.0);
  // nearly ideal diatomic gas: C* = sqrt(g) (2 / (g + 1))^((g + 1) / (2 (g - 1))) = 0.6847 for g = 1.4
  double T0 = 300.0, p0 = 100.0, v = 0, Cs, Ts, Ds, Ps, ws;
  PxCriticalFlowFactor(&T0, &p0, &v, z.data(), &Cs, &Ts, &Ds, &Ps, &ws, &ierr, herr, 255);
  ASSERT_EQ(ierr, 0) << text(herr, 255);
  EXPECT_NEAR(Cs, 0.6847, 0.003);
  EXPECT_NEAR(Ps / p0, 0.5283, 0.003);  // critical pressure ratio (2 / (g + 1))^(g / (g - 1))
  EXPECT_NEAR(Ts / T0, 2.0 / 2.4, 0.003);
}

TEST(Calls, QualityBasesRoundTrip) {
  ASSERT_LE(setup({"R32.FLD", "R125.FLD"}), 0);
  auto z = comp({0.7, 0.3});
  px_int ierr, kq = 2;
  char herr[255];
  // a mass quality of 0.4 at 250 K
  double T = 250.0, q = 0.4, p, D, Dl, Dv, e, h, s, cv, cp, w;
  Comp20 x, y;
  PxFlashTQ(&T, &q, z.data(), &kq, &p, &D, &Dl, &Dv, x.data(), y.data(), &e, &h, &s, &cv, &cp, &w, &ierr, herr, 255);
  ASSERT_EQ(ierr, 0) << text(herr, 255);
  // back to molar quality from the phases: mass balance of the feed by mass
  double xkg[20], ykg[20], Ml, Mv, qkg, wl, wv, zkg[20], Mz;
  PxMoleToMassFractions(x.data(), xkg, &Ml);
  PxMoleToMassFractions(y.data(), ykg, &Mv);
  PxMoleToMassFractions(z.data(), zkg, &Mz);
  for (int i = 0; i < 2; ++i) EXPECT_NEAR((1 - 0.4) * xkg[i] + 0.4 * ykg[i], zkg[i], 1e-8);
  double qm = 0.4 * Mz / Mv;  // molar vapour fraction
  PxQualityToMass(&qm, x.data(), y.data(), &qkg, xkg, ykg, &wl, &wv, &ierr, herr, 255);
  EXPECT_EQ(ierr, 0);
  EXPECT_NEAR(qkg, 0.4, 1e-8);
  double qback, xl[20], xv[20];
  PxQualityToMolar(&qkg, xkg, ykg, &qback, xl, xv, &wl, &wv, &ierr, herr, 255);
  EXPECT_NEAR(qback, qm, 1e-12);
  EXPECT_NEAR(xl[0], x[0], 1e-12);
  // the one-phase codes pass through unchanged
  double code = 998, out;
  PxQualityToMass(&code, x.data(), y.data(), &out, xkg, ykg, &wl, &wv, &ierr, herr, 255);
  EXPECT_EQ(out, 998);
}

} // namespace calls_test
