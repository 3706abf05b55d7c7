// The cubic model against independent values: critical constants of the
// fluid data, the ideal-gas limit, saturation and phase equilibrium.
#include <cmath>

#include "praxol_fixture.hpp"

namespace cubic_test {

using namespace praxol_test;

namespace {

// critical temperature (K) and pressure (kPa) as published in the fluid data
struct Critical {
  const char* file;
  double Tc, pc;
};

const Critical kCritical[] = {
    {"NITROGEN.FLD", 126.192, 3395.8},   {"ARGON.FLD", 150.687, 4863.0},   {"METHANE.FLD", 190.564, 4599.2},
    {"CO2.FLD", 304.1282, 7377.3},       {"WATER.FLD", 647.096, 22064.0},  {"R134A.FLD", 374.21, 4059.28},
    {"HELIUM.FLD", 5.1953, 228.32607},   {"PROPANE.FLD", 369.89, 4251.2},  {"OCTANE.FLD", 568.74, 2483.5912},
    {"KRYPTON.FLD", 209.48, 5525.0},     {"HYDROGEN.FLD", 33.145, 1296.4}, {"AIR.PPF", 132.5306, 3786.0},
};

// Every test here runs in the Peng-Robinson mode for everything.
class CubicModel : public ::testing::Test {
 protected:
  void SetUp() override {
    px_int mode = 2;
    PxUseCubicModel(&mode);
  }
  void TearDown() override {
    px_int mode = 0;
    PxUseCubicModel(&mode);
  }
};

}  // namespace

TEST_F(CubicModel, CriticalPointEqualsPublishedConstants) {
  for (const auto& c : kCritical) {
    SCOPED_TRACE(c.file);
    ASSERT_EQ(setup({c.file}), 0);
    auto z = comp({1.0});
    double Tc, pc, Dc;
    px_int ierr = -1;
    char herr[255];
    PxCriticalPoint(z.data(), &Tc, &pc, &Dc, &ierr, herr, 255);
    EXPECT_EQ(ierr, 0);
    EXPECT_NEAR(Tc, c.Tc, 1e-6 * c.Tc);
    EXPECT_NEAR(pc, c.pc, 1e-6 * c.pc);
    // Peng-Robinson's critical compressibility factor
    double T = Tc, D = Dc, p, dpdD, d2;
    PxPressure(&T, &D, z.data(), &p);
    EXPECT_NEAR(pc / (Dc * 8.314 * Tc), 0.3074, 2e-3);
    // the critical isotherm has zero slope and curvature at the critical density
    double e, h, s, cv, cp, w, Z, hjt, A, G, k, b, dpdT, dDdT, dDdp, s1, s2, s3, s4;
    PxStateExtended(&T, &D, z.data(), &p, &e, &h, &s, &cv, &cp, &w, &Z, &hjt, &A, &G, &k, &b, &dpdD, &d2, &dpdT,
                    &dDdT, &dDdp, &s1, &s2, &s3, &s4);
    EXPECT_NEAR(dpdD * Dc / pc, 0.0, 1e-6);
    EXPECT_NEAR(d2 * Dc * Dc / pc, 0.0, 1e-5);
  }
}

TEST_F(CubicModel, EveryFluidTendsToTheIdealGasAtLowDensity) {
  for (const auto& f : allFluidFiles()) {
    SCOPED_TRACE(f);
    ASSERT_EQ(setup({f}), 0);
    auto z = comp({1.0});
    px_int one = 1;
    double wmm, Ttp, Tnbp, Tc, pc, Dc, Zc, acf, dip, R;
    PxFluidInfo(&one, &wmm, &Ttp, &Tnbp, &Tc, &pc, &Dc, &Zc, &acf, &dip, &R);
    double T = 2.0 * Tc, D = 1e-7 * Dc;
    double p, e, h, s, cv, cp, w, hjt;
    PxState(&T, &D, z.data(), &p, &e, &h, &s, &cv, &cp, &w, &hjt);
    EXPECT_NEAR(p / (D * R * T), 1.0, 1e-6);
    // ideal-gas heat capacity from the alpha0 terms alone
    double D0 = 0, p0, e0, h0, s0, cv0, cp0, w0, a0, g0;
    PxIdealGasState(&T, &D0, z.data(), &p0, &e0, &h0, &s0, &cv0, &cp0, &w0, &a0, &g0);
    EXPECT_NEAR(cp, cp0, 1e-5 * cp0);
    EXPECT_NEAR(cp0 - cv0, R, 1e-9);
    // ideal-gas speed of sound sqrt(cp/cv R T / M)
    EXPECT_NEAR(w, std::sqrt(cp0 / cv0 * R * T * 1000.0 / wmm), 1e-4 * w);
  }
}

TEST_F(CubicModel, NitrogenIdealHeatCapacityFromItsAlpha0Terms) {
  // cp0/R = 1 + 2.5 - sum n t (t - 1) tau^t + PE term, written out from the data
  ASSERT_EQ(setup({"NITROGEN.FLD"}), 0);
  auto z = comp({1.0});
  const double R = 8.31451, Tc = 126.192;
  for (double T : {100.0, 300.0, 1000.0}) {
    const double tau = Tc / T;
    const double n[] = {-0.0001934819, -1.247742e-05, 6.678326e-08}, t[] = {-1, -2, -3};
    double cv0 = 2.5;
    for (int i = 0; i < 3; ++i) cv0 -= n[i] * t[i] * (t[i] - 1) * std::pow(tau, t[i]);
    const double th = 3364.011 / T;
    cv0 += 1.012941 * th * th * std::exp(th) / std::pow(std::exp(th) - 1, 2);
    double D = 0, cv, cp;
    PxHeatCapacities(&T, &D, z.data(), &cv, &cp);
    EXPECT_NEAR(cp, R * (cv0 + 1), 1e-6 * cp) << T;
  }
}

TEST_F(CubicModel, NitrogenNormalBoilingPoint) {
  ASSERT_EQ(setup({"NITROGEN.FLD"}), 0);
  auto z = comp({1.0});
  double T = 77.355, p, Dl, Dv;
  Comp20 x, y;
  px_int kph = 1, ierr = -1;
  char herr[255];
  PxSaturationT(&T, z.data(), &kph, &p, &Dl, &Dv, x.data(), y.data(), &ierr, herr, 255);
  ASSERT_EQ(ierr, 0) << text(herr, 255);
  EXPECT_NEAR(p, 101.325, 0.03 * 101.325);
  EXPECT_GT(Dl, 10 * Dv);
  // equal pressure and Gibbs energy in both phases
  double pl, pv, al, gl, av, gv;
  PxPressure(&T, &Dl, z.data(), &pl);
  PxPressure(&T, &Dv, z.data(), &pv);
  PxHelmholtzGibbs(&T, &Dl, z.data(), &al, &gl);
  PxHelmholtzGibbs(&T, &Dv, z.data(), &av, &gv);
  EXPECT_NEAR(pl, p, 1e-8 * p);
  EXPECT_NEAR(pv, p, 1e-8 * p);
  EXPECT_NEAR(gl, gv, 1e-6);
  // the saturation temperature at that pressure returns the same state
  double Ts, Dl2, Dv2;
  PxSaturationP(&p, z.data(), &kph, &Ts, &Dl2, &Dv2, x.data(), y.data(), &ierr, herr, 255);
  ASSERT_EQ(ierr, 0);
  EXPECT_NEAR(Ts, T, 1e-7);
}

TEST_F(CubicModel, MixtureTPFlashInsideTheDomeIsInEquilibrium) {
  ASSERT_EQ(std::abs(setup({"NITROGEN.FLD", "METHANE.FLD"})) % 117, 0);
  auto z = comp({0.5, 0.5});
  const FlashResult r = flashTP(120.0, 1000.0, z);
  ASSERT_EQ(r.ierr, 0) << r.msg;
  ASSERT_GT(r.q, 0.0);
  ASSERT_LT(r.q, 1.0);
  double T = r.T, fl[20], fv[20], Dl = r.Dl, Dv = r.Dv, pl, pv;
  Comp20 x = r.x, y = r.y;
  PxFugacity(&T, &Dl, x.data(), fl);
  PxFugacity(&T, &Dv, y.data(), fv);
  PxPressure(&T, &Dl, x.data(), &pl);
  PxPressure(&T, &Dv, y.data(), &pv);
  EXPECT_NEAR(pl, 1000.0, 1e-6);
  EXPECT_NEAR(pv, 1000.0, 1e-6);
  for (int i = 0; i < 2; ++i) EXPECT_NEAR(fl[i], fv[i], 1e-7 * fv[i]);
  // material balance
  for (int i = 0; i < 2; ++i) EXPECT_NEAR((1 - r.q) * r.x[i] + r.q * r.y[i], z[i], 1e-9);
  EXPECT_GT(r.y[0], r.x[0]);  // nitrogen is the lighter component
}

TEST_F(CubicModel, MixtureCriticalPointLiesOnTheEnvelopeAndJoinsThePureFluids) {
  ASSERT_LE(setup({"METHANE.FLD", "ETHANE.FLD"}), 0);
  px_int ierr;
  char herr[255];
  double Tc, pc, Dc;
  // the critical locus tends to the pure-fluid critical points
  auto nearPure = comp({0.999, 0.001});
  PxCriticalPoint(nearPure.data(), &Tc, &pc, &Dc, &ierr, herr, 255);
  ASSERT_EQ(ierr, 0) << text(herr, 255);
  EXPECT_NEAR(Tc, 190.564, 0.5);
  EXPECT_NEAR(pc, 4599.2, 40.0);
  auto z = comp({0.5, 0.5});
  PxCriticalPoint(z.data(), &Tc, &pc, &Dc, &ierr, herr, 255);
  ASSERT_EQ(ierr, 0) << text(herr, 255);
  EXPECT_GT(Tc, 190.564);
  EXPECT_LT(Tc, 305.322);
  EXPECT_GT(pc, 4872.2);  // the locus of this pair rises above both pure pressures
  // just below the critical temperature the bubble curve closes in on pc (the dew
  // curve of this pair reaches the critical point from the retrograde side)
  double T = Tc - 0.3, pb, pd, Dl, Dv;
  Comp20 x, y;
  px_int bub = 1, dew = 2;
  PxSaturationT(&T, z.data(), &bub, &pb, &Dl, &Dv, x.data(), y.data(), &ierr, herr, 255);
  ASSERT_EQ(ierr, 0) << text(herr, 255);
  PxSaturationT(&T, z.data(), &dew, &pd, &Dl, &Dv, x.data(), y.data(), &ierr, herr, 255);
  ASSERT_EQ(ierr, 0) << text(herr, 255);
  EXPECT_NEAR(pb, pc, 0.03 * pc);
  EXPECT_GT(pb, pd);
}

} // namespace cubic_test
