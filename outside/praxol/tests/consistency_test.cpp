// Derived properties agree with finite differences of the Helmholtz energy.
#include <dlfcn.h>

#include <cmath>
#include <string>
#include <vector>

#include "praxol_fixture.hpp"

namespace consistency_test {

using namespace praxol_test;

namespace {

// Helmholtz energy a(T, D) through the public entry point.
double helmholtz(double T, double D, Comp20& z) {
  double a, g;
  PxHelmholtzGibbs(&T, &D, z.data(), &a, &g);
  return a;
}

}  // namespace

TEST(Consistency, DerivativesMatchFiniteDifferencesOfHelmholtzEnergy) {
  enum Mode { kNormal, kGerg, kAga8 };
  struct Case {
    std::vector<std::string> files;
    Comp20 z;
    double T, D;
    Mode mode = kNormal;
  };
  const Case cases[] = {
      {{"NITROGEN.FLD"}, comp({1.0}), 300.0, 5.0},
      {{"NITROGEN.FLD"}, comp({1.0}), 100.0, 25.0},
      {{"WATER.FLD"}, comp({1.0}), 500.0, 40.0},
      {{"R134A.FLD"}, comp({1.0}), 350.0, 0.5},
      {{"METHANE.FLD", "ETHANE.FLD", "PROPANE.FLD"}, comp({0.7, 0.2, 0.1}), 280.0, 6.0},
      // every term form of the reference equations: near-critical states (the
      // non-analytic terms of carbon dioxide and water), the Gaussian terms of
      // ammonia's other kind, the double-exponential terms of R125, and helium
      // and hydrogen at low temperature
      {{"NITROGEN.FLD"}, comp({1.0}), 127.0, 11.0},
      {{"CO2.FLD"}, comp({1.0}), 306.0, 9.5},
      {{"WATER.FLD"}, comp({1.0}), 650.0, 16.0},
      {{"AMMONIA.FLD"}, comp({1.0}), 410.0, 12.0},
      {{"R125.FLD"}, comp({1.0}), 350.0, 5.0},
      {{"HELIUM.FLD"}, comp({1.0}), 4.0, 30.0},
      {{"HYDROGEN.FLD"}, comp({1.0}), 20.0, 35.0},
      {{"NITROGEN.FLD", "OXYGEN.FLD", "ARGON.FLD"}, comp({0.78, 0.21, 0.01}), 150.0, 10.0},
      {{"NONANE.FLD"}, comp({1.0}), 450.0, 5.0},
      {{"DECANE.FLD"}, comp({1.0}), 650.0, 1.6},
      {{"METHANE.FLD", "NONANE.FLD", "DECANE.FLD"}, comp({0.9, 0.06, 0.04}), 400.0, 3.0},
      // the natural-gas modes over single-phase states
      {{"METHANE.FLD"}, comp({1.0}), 250.0, 10.0, kGerg},
      {{"METHANE.FLD", "ETHANE.FLD", "PROPANE.FLD", "NITROGEN.FLD", "CO2.FLD"},
       comp({0.85, 0.07, 0.03, 0.03, 0.02}), 280.0, 6.0, kGerg},
      {{"METHANE.FLD", "ETHANE.FLD", "PROPANE.FLD", "NITROGEN.FLD", "CO2.FLD"},
       comp({0.85, 0.07, 0.03, 0.03, 0.02}), 280.0, 6.0, kAga8},
      {{"METHANE.FLD", "ETHANE.FLD", "HYDROGEN.FLD", "HELIUM.FLD", "WATER.FLD", "H2S.FLD", "DECANE.FLD"},
       comp({0.9, 0.04, 0.03, 0.01, 0.0005, 0.0185, 0.001}), 400.0, 12.0, kAga8},
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.files[0] + " T=" + std::to_string(c.T) + " mode " + std::to_string(c.mode));
    if (c.mode == kGerg) {
      px_int n = static_cast<px_int>(c.files.size()), one = 1, ierr = -1;
      char herr[255];
      PxUseGergModel(&n, &one, &ierr, herr, 255);
      ASSERT_EQ(ierr, 0);
    }
    ASSERT_LE(setup(c.files), 0);
    if (c.mode == kAga8) {
      px_int ierr = -1;
      char herr[255];
      PxUseAga8Model(&ierr, herr, 255);
      ASSERT_EQ(ierr, 0) << text(herr, 255);
    }
    double T = c.T, D = c.D;
    double p, e, h, s, cv, cp, w, Z, hjt, A, G, k, b, dpdD, d2, dpdT, dDdT, dDdp, s1, s2, s3, s4;
    PxStateExtended(&T, &D, c.z.data(), &p, &e, &h, &s, &cv, &cp, &w, &Z, &hjt, &A, &G, &k, &b, &dpdD, &d2, &dpdT,
                    &dDdT, &dDdp, &s1, &s2, &s3, &s4);
    double wmm;
    PxMolarMass(c.z.data(), &wmm);
    const double hT = 1e-4 * T, hD = 1e-4 * D;
    auto a = [&](double t, double d) { return helmholtz(t, d, c.z); };
    // p = D^2 da/dD, s = -da/dT, cv = -T d2a/dT2
    const double aD = (a(T, D + hD) - a(T, D - hD)) / (2 * hD);
    const double aT = (a(T + hT, D) - a(T - hT, D)) / (2 * hT);
    const double aTT = (a(T + hT, D) - 2 * a(T, D) + a(T - hT, D)) / (hT * hT);
    const double aDT = (a(T + hT, D + hD) - a(T + hT, D - hD) - a(T - hT, D + hD) + a(T - hT, D - hD)) / (4 * hT * hD);
    const double aDD = (a(T, D + hD) - 2 * a(T, D) + a(T, D - hD)) / (hD * hD);
    EXPECT_NEAR(p, D * D * aD, 1e-6 * std::fabs(p));
    EXPECT_NEAR(s, -aT, 1e-6 * std::fabs(s) + 1e-6);
    EXPECT_NEAR(cv, -T * aTT, 1e-4 * cv);
    const double dpdTfd = D * D * aDT;
    const double dpdDfd = 2 * D * aD + D * D * aDD;
    EXPECT_NEAR(dpdT, dpdTfd, 1e-5 * std::fabs(dpdT));
    // (near a critical point dp/dD is small beside p / D, the scale of the
    // truncation error of the second difference; the first difference of the
    // pressure is held tighter)
    EXPECT_NEAR(dpdD, dpdDfd, 1e-5 * std::fabs(dpdD) + 3e-6 * std::fabs(p) / D);
    auto pAt = [&](double d) {
      double t = T, v;
      PxPressure(&t, &d, c.z.data(), &v);
      return v;
    };
    EXPECT_NEAR(dpdD, (pAt(D + hD) - pAt(D - hD)) / (2 * hD), 1e-6 * std::fabs(dpdD) + 1e-9 * std::fabs(p) / D);
    // cp - cv = T (dp/dT)^2 / (D^2 dp/dD)
    const double cpcv = T * dpdTfd * dpdTfd / (D * D * dpdDfd);
    EXPECT_NEAR(cp - cv, cpcv, 1e-4 * cpcv);
    // speed of sound from the same derivatives
    const double wfd = std::sqrt((-T * aTT + cpcv) / (-T * aTT) * dpdDfd * 1000.0 / wmm);
    EXPECT_NEAR(w, wfd, 1e-4 * w);
    // the pressure-temperature slope entry agrees too
    double slope;
    PxPressureTempSlope(&T, &D, c.z.data(), &slope);
    EXPECT_DOUBLE_EQ(slope, dpdT);
    // h = a + T s + p / D
    EXPECT_NEAR(h, A + T * s + p / D, 1e-8 * std::fabs(h) + 1e-6);
    // the curvature of the isotherm (third density derivative) from the slope
    auto slopeAt = [&](double d) {
      double pp, ee, hh, ss, cvv, cpp, ww, ZZ, jt, AA, GG, kk, bb, dp, dd2, dt, x1, x2, t1, t2, t3, t4;
      double t = T;
      PxStateExtended(&t, &d, c.z.data(), &pp, &ee, &hh, &ss, &cvv, &cpp, &ww, &ZZ, &jt, &AA, &GG, &kk, &bb, &dp,
                      &dd2, &dt, &x1, &x2, &t1, &t2, &t3, &t4);
      return dp;
    };
    const double d2fd = (slopeAt(D + hD) - slopeAt(D - hD)) / (2 * hD);
    EXPECT_NEAR(d2, d2fd, 1e-5 * std::fabs(d2fd) + 1e-7 * std::fabs(dpdD) / D);
  }
}

TEST(Consistency, FugacitiesAreCompositionDerivativesOfHelmholtzEnergy) {
  ASSERT_LE(setup({"NITROGEN.FLD", "METHANE.FLD"}), 0);
  double T = 150.0, D = 3.0;
  const double x1 = 0.3;
  Comp20 z = comp({x1, 1 - x1});
  double f[20];
  PxFugacity(&T, &D, z.data(), f);
  // mu_1 - mu_2 = d(a)/dx1 at constant T, D; and mu_i - mu_j = R T ln(f_i / f_j)
  const double h = 1e-5;
  Comp20 zp = comp({x1 + h, 1 - x1 - h}), zm = comp({x1 - h, 1 - x1 + h});
  const double da = (helmholtz(T, D, zp) - helmholtz(T, D, zm)) / (2 * h);
  const double R = 8.31451;
  // chemical potentials: mu_i = g_i(ideal gas, T, p0) + R T ln(f_i / p0)
  double D0 = 1.0 / (R * T), g0[2];
  for (int i = 0; i < 2; ++i) {
    Comp20 pure = comp({i == 0 ? 1.0 : 0.0, i == 1 ? 1.0 : 0.0});
    double p, e, hh, s, cv, cp, w, a;
    PxIdealGasState(&T, &D0, pure.data(), &p, &e, &hh, &s, &cv, &cp, &w, &a, &g0[i]);
  }
  EXPECT_NEAR(da, g0[0] - g0[1] + R * T * std::log(f[0] / f[1]), 1e-6 * std::fabs(da));
  // Gibbs energy is sum x_i mu_i, and the pure-fluid fugacity tends to p at low density
  double Dlow = 1e-6, flow[20], plow;
  Comp20 pure = comp({1.0, 0.0});
  PxFugacity(&T, &Dlow, pure.data(), flow);
  PxPressure(&T, &Dlow, pure.data(), &plow);
  EXPECT_NEAR(flow[0] / plow, 1.0, 1e-6);
}

TEST(Consistency, VirialCoefficientsMatchTheLowDensityExpansion) {
  ASSERT_EQ(setup({"ARGON.FLD"}), 0);
  auto z = comp({1.0});
  double T = 300.0, B, C, dB;
  PxVirialB(&T, z.data(), &B);
  PxVirialC(&T, z.data(), &C);
  PxVirialBSlope(&T, z.data(), &dB);
  // Z = 1 + B D + C D^2 + ...
  for (double D : {0.01, 0.02}) {
    double p;
    PxPressure(&T, &D, z.data(), &p);
    const double Z = p / (D * 8.31451 * T);
    EXPECT_NEAR(Z, 1 + B * D + C * D * D, 1e-7);
  }
  double T1 = T + 0.01, T2 = T - 0.01, B1, B2;
  PxVirialB(&T1, z.data(), &B1);
  PxVirialB(&T2, z.data(), &B2);
  EXPECT_NEAR(dB, (B1 - B2) / 0.02, 1e-6 * std::fabs(dB));
  EXPECT_LT(B, 0.0);  // attraction dominates at room temperature
}

TEST(Consistency, VirialCoefficientsAreTheZeroDensityLimitAtEveryTemperature) {
  // far below the critical temperature, where every density of a finite-difference
  // stencil near the critical density lies in the two-phase region
  struct Case {
    std::vector<std::string> files;
    Comp20 z;
    double T, Blo, Bhi;  // a published range of B (dm3/mol), where known
    int cubic;
  } cases[] = {
      {{"WATER.FLD"}, comp({1.0}), 273.15, -2.3, -1.7, 0},
      {{"WATER.FLD"}, comp({1.0}), 373.15, -0.50, -0.40, 0},
      {{"CO2.FLD"}, comp({1.0}), 220.0, -0.26, -0.22, 0},
      {{"ARGON.FLD"}, comp({1.0}), 90.0, -0.25, -0.20, 0},
      {{"NITROGEN.FLD"}, comp({1.0}), 300.0, -0.0065, -0.0035, 0},
      {{"HEPTANE.FLD"}, comp({1.0}), 300.0, -5.0, -1.0, 0},
      {{"AIR.PPF"}, comp({1.0}), 100.0, -0.18, -0.14, 0},
      {{"NITROGEN.FLD", "CO2.FLD"}, comp({0.5, 0.5}), 250.0, -1, 1, 0},
      {{"R32.FLD", "R125.FLD"}, comp({0.7, 0.3}), 260.0, -1, 1, 0},
      {{"WATER.FLD"}, comp({1.0}), 273.15, -1e9, 1e9, 2},
      {{"NITROGEN.FLD", "CO2.FLD"}, comp({0.5, 0.5}), 250.0, -1, 1, 2},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.files[0] + " " + std::to_string(c.T) + " mode " + std::to_string(c.cubic));
    PxUseCubicModel(&c.cubic);
    ASSERT_LE(setup(c.files), 0);
    double T = c.T, B = 0, C = 0, dB = 0;
    PxVirialB(&T, c.z.data(), &B);
    PxVirialC(&T, c.z.data(), &C);
    PxVirialBSlope(&T, c.z.data(), &dB);
    EXPECT_GT(B, c.Blo);
    EXPECT_LT(B, c.Bhi);
    // B(T) and C(T) read from the low-density isotherm: (Z - 1) / D = B + C D + O(D^2)
    auto f = [&](double D) {
      double p;
      PxPressure(&T, &D, c.z.data(), &p);
      // the mixture's gas constant: the mole-fraction average of the fluids' own
      double R = 0;
      for (px_int i = 1; i <= static_cast<px_int>(c.files.size()); ++i) {
        double wmm, Ttp, Tnbp, Tc, pc, Dc, Zc, acf, dip, Ri;
        PxFluidInfo(&i, &wmm, &Ttp, &Tnbp, &Tc, &pc, &Dc, &Zc, &acf, &dip, &Ri);
        R += c.z[i - 1] * Ri;
      }
      return (p / (D * R * T) - 1.0) / D;
    };
    const double h = 1e-4 * std::fabs(1.0 / B);
    const double f1 = f(h), f2 = f(2 * h), f3 = f(3 * h);
    const double Bfit = 3 * f1 - 3 * f2 + f3, Cfit = (-2.5 * f1 + 4 * f2 - 1.5 * f3) / h;
    EXPECT_NEAR(B, Bfit, 1e-6 * std::fabs(B));
    EXPECT_NEAR(C, Cfit, 1e-3 * std::fabs(C) + 1e-6 * B * B);
    // dB/dT against B at neighbouring temperatures
    double T1 = T * (1 + 1e-5), T2 = T * (1 - 1e-5), B1, B2;
    PxVirialB(&T1, c.z.data(), &B1);
    PxVirialB(&T2, c.z.data(), &B2);
    EXPECT_NEAR(dB, (B1 - B2) / (T1 - T2), 1e-6 * std::fabs(dB));
    EXPECT_GT(dB, 0.0);  // B rises with temperature below its maximum
  }
  px_int normal = 0;
  PxUseCubicModel(&normal);
}

TEST(Consistency, EnthalpyDerivativesAndDerivedPropertiesMatchFiniteDifferences) {
  ASSERT_EQ(setup({"CO2.FLD"}), 0);
  auto z = comp({1.0});
  for (auto [T0, D0] : {std::pair{350.0, 3.0}, std::pair{250.0, 22.0}}) {
    SCOPED_TRACE(T0);
    double T = T0, D = D0;
    double hTD, hTp, hDT, hDp, hpT, hpD;
    PxEnthalpyDerivatives(&T, &D, z.data(), &hTD, &hTp, &hDT, &hDp, &hpT, &hpD);
    auto h = [&](double t, double d) {
      double v;
      PxEnthalpy(&t, &d, z.data(), &v);
      return v;
    };
    auto p = [&](double t, double d) {
      double v;
      PxPressure(&t, &d, z.data(), &v);
      return v;
    };
    const double dT = 1e-4 * T, dD = 1e-5 * D;
    const double hT = (h(T + dT, D) - h(T - dT, D)) / (2 * dT), hD = (h(T, D + dD) - h(T, D - dD)) / (2 * dD);
    const double pT = (p(T + dT, D) - p(T - dT, D)) / (2 * dT), pD = (p(T, D + dD) - p(T, D - dD)) / (2 * dD);
    EXPECT_NEAR(hTD, hT, 1e-5 * std::fabs(hT));
    EXPECT_NEAR(hDT, hD, 1e-5 * std::fabs(hD));
    EXPECT_NEAR(hpT, hD / pD, 1e-5 * std::fabs(hD / pD));
    EXPECT_NEAR(hpD, hT / pT, 1e-5 * std::fabs(hT / pT));
    // along an isobar: dh = hT dT + hD dD with dD/dT = -pT/pD
    const double hTiso = hT - hD * pT / pD;
    EXPECT_NEAR(hTp, hTiso, 1e-5 * hTiso);
    EXPECT_NEAR(hDp, hTiso / (-pT / pD), 1e-5 * std::fabs(hDp));
    double kap, beta, isenk, kt, betas, bs, kkt, thrott, pint, spht;
    PxStateDerived(&T, &D, z.data(), &kap, &beta, &isenk, &kt, &betas, &bs, &kkt, &thrott, &pint, &spht);
    EXPECT_NEAR(kap, 1 / (D * pD), 1e-5 * kap);
    EXPECT_NEAR(beta, pT / (D * pD), 1e-5 * beta);
    EXPECT_NEAR(kkt, D * pD, 1e-5 * kkt);
    EXPECT_NEAR(thrott, hpT, 1e-8 * std::fabs(hpT));
    EXPECT_NEAR(pint, T * pT - p(T, D), 1e-5 * std::fabs(pint));
    double pp, e, hh, s, cv, cp, w, hjt;
    PxState(&T, &D, z.data(), &pp, &e, &hh, &s, &cv, &cp, &w, &hjt);
    EXPECT_NEAR(hjt, -hpT / cp, 1e-8 * std::fabs(hjt));
    EXPECT_NEAR(bs, kkt * cp / cv, 1e-8 * bs);
  }
}


namespace {

// The pressure of a dense liquid is a difference of terms of the size of
// D R T: at a low pressure it holds to their rounding, not to p's.
double rounding(double T, double D) { return 1e-12 * D * 8.3145 * T; }

struct PhaseCheck {
  int states = 0, twoPhase = 0;
};

// One TP flash checked against the phase-equilibrium conditions: an answer
// at every state; a split has both phases at the given pressure, equal
// fugacities of every component and the feed as its mass balance; a state
// between the dew and the bubble pressure is split, one clearly outside is not
// (NaN pressures: no expectation).
void checkFlash(double T, double p, Comp20 z, int n, double pDew, double pBubble, PhaseCheck& count,
                const std::string& name) {
  const FlashResult r = flashTP(T, p, z);
  const std::string where = name + " T=" + std::to_string(T) + " p=" + std::to_string(p);
  ++count.states;
  ASSERT_LE(r.ierr, 0) << where << ": " << r.msg;
  const bool split = r.q > 0 && r.q < 1;
  if (p > pDew * 1.002 && p < pBubble * 0.998) {
    EXPECT_TRUE(split) << where << " q=" << r.q;
  }
  if (p < pDew * 0.99 || p > pBubble * 1.01) {
    EXPECT_FALSE(split) << where << " q=" << r.q;
  }
  if (!split) {
    double pp, D = r.D;
    PxPressure(&T, &D, z.data(), &pp);
    EXPECT_NEAR(pp, p, 1e-8 * p + rounding(T, D)) << where;
    return;
  }
  ++count.twoPhase;
  Comp20 x = r.x, y = r.y;
  double Dl = r.Dl, Dv = r.Dv, pl, pv, fl[20], fv[20];
  PxPressure(&T, &Dl, x.data(), &pl);
  PxPressure(&T, &Dv, y.data(), &pv);
  EXPECT_NEAR(pl, p, 1e-8 * p + rounding(T, Dl)) << where;
  EXPECT_NEAR(pv, p, 1e-8 * p + rounding(T, Dv)) << where;
  EXPECT_GT(Dl, Dv) << where;
  PxFugacity(&T, &Dl, x.data(), fl);
  PxFugacity(&T, &Dv, y.data(), fv);
  for (int i = 0; i < n; ++i) {
    EXPECT_NEAR(fl[i], fv[i], 1e-6 * fv[i]) << where << " component " << i;
    EXPECT_NEAR((1 - r.q) * x[i] + r.q * y[i], z[i], 1e-9) << where << " component " << i;
  }
}

}  // namespace

// Natural gases over their two-phase regions (well below the cricondentherm,
// where the dew and the bubble pressure at a temperature are single): every
// TP flash answers and meets the equilibrium conditions. The liquid root of
// such a mixture can lie denser than the blend of its components' saturated
// liquids, which once left states of the ternary at 183-188 K and 1.7-5 MPa
// without a density ("No density root found").
TEST(Consistency, NaturalGasFlashesMeetThePhaseEquilibriumConditions) {
  struct Mixture {
    std::vector<std::string> files;
    Comp20 z;
    double Tlo, Thi;
  };
  const Mixture mixtures[] = {
      {{"METHANE.FLD", "ETHANE.FLD", "PROPANE.FLD"}, comp({0.7, 0.2, 0.1}), 130.0, 215.0},
      {{"METHANE.FLD", "NITROGEN.FLD", "ETHANE.FLD", "PROPANE.FLD", "CO2.FLD"},
       comp({0.83, 0.05, 0.07, 0.03, 0.02}), 130.0, 200.0},
      {{"METHANE.FLD", "ETHANE.FLD", "PROPANE.FLD", "BUTANE.FLD", "IPENTANE.FLD"},
       comp({0.85, 0.08, 0.04, 0.02, 0.01}), 130.0, 200.0},
  };
  for (const Mixture& m : mixtures) {
    const std::string name = m.files[0] + "+" + std::to_string(m.files.size() - 1);
    ASSERT_LE(setup(m.files), 0) << name;
    const int n = static_cast<int>(m.files.size());
    PhaseCheck count;
    constexpr int kTemperatures = 18, kPressures = 24;
    for (int i = 0; i < kTemperatures; ++i) {
      double T = m.Tlo + (m.Thi - m.Tlo) * i / (kTemperatures - 1);
      Comp20 z = m.z, x{}, y{};
      double pb = 0, pd = 0, Dl, Dv;
      px_int kph = 1, ierr = 0;
      char herr[255];
      PxSaturationT(&T, z.data(), &kph, &pb, &Dl, &Dv, x.data(), y.data(), &ierr, herr, 255);
      ASSERT_LE(ierr, 0) << name << " bubble at " << T << ": " << text(herr, 255);
      kph = 2;
      PxSaturationT(&T, z.data(), &kph, &pd, &Dl, &Dv, x.data(), y.data(), &ierr, herr, 255);
      ASSERT_LE(ierr, 0) << name << " dew at " << T << ": " << text(herr, 255);
      ASSERT_LT(pd, pb) << name << " at " << T;
      // from half the dew pressure to 1.5 times the bubble pressure
      for (int j = 0; j < kPressures; ++j) {
        const double p = 0.5 * pd * std::pow(3.0 * pb / pd, double(j) / (kPressures - 1));
        checkFlash(T, p, m.z, n, pd, pb, count, name);
        if (HasFatalFailure()) return;
      }
    }
    EXPECT_GT(count.twoPhase, count.states / 4) << name;
  }
  // the ternary's grid at the states that once failed, and its dew point at 120 K
  ASSERT_LE(setup({"METHANE.FLD", "ETHANE.FLD", "PROPANE.FLD"}), 0);
  PhaseCheck count;
  for (int i = 0; i <= 10; ++i)
    for (int j = 0; j <= 33; ++j) {
      const double T = 183.0 + 0.5 * i, p = 1700.0 + 100.0 * j;
      checkFlash(T, p, comp({0.7, 0.2, 0.1}), 3, NAN, NAN, count, "ternary");  // no phase expected
      if (HasFatalFailure()) return;
    }
  EXPECT_GT(count.twoPhase, 50);
  double T = 120, p = 0, Dl, Dv;
  Comp20 z = comp({0.7, 0.2, 0.1}), x{}, y{};
  px_int kph = 2, ierr = 0;
  char herr[255];
  PxSaturationT(&T, z.data(), &kph, &p, &Dl, &Dv, x.data(), y.data(), &ierr, herr, 255);
  ASSERT_EQ(ierr, 0) << text(herr, 255);
  double fl[20], fv[20];
  PxFugacity(&T, &Dl, x.data(), fl);
  PxFugacity(&T, &Dv, z.data(), fv);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(fl[i], fv[i], 1e-6 * fv[i]) << "component " << i;
}

// A mixture's saturation state by density answers at every density between
// the ends of its phase envelope at the lower temperature limit (the dew
// point's vapour and the bubble point's liquid there), on the dew side up to
// the critical density and on the bubble side above it: the feed's phase has
// the asked density, both phases the answered pressure, every component the
// same fugacity in both. The dew-side densities of a natural gas once had no
// answer ("No saturation state with this density was found"), so that its
// isochores through the phase envelope were drawn without their saturation point.
TEST(Consistency, MixtureSaturationByDensityMeetsThePhaseEquilibriumConditions) {
  struct Mixture {
    std::vector<std::string> files;
    Comp20 z;
  };
  const Mixture mixtures[] = {
      {{"METHANE.FLD", "ETHANE.FLD", "PROPANE.FLD", "NITROGEN.FLD", "CO2.FLD"}, comp({0.85, 0.07, 0.03, 0.03, 0.02})},
      {{"METHANE.FLD", "ETHANE.FLD", "PROPANE.FLD"}, comp({0.7, 0.2, 0.1})},
      {{"METHANE.FLD", "NITROGEN.FLD", "ETHANE.FLD", "PROPANE.FLD", "CO2.FLD"}, comp({0.83, 0.05, 0.07, 0.03, 0.02})},
      {{"METHANE.FLD", "ETHANE.FLD", "PROPANE.FLD", "BUTANE.FLD", "IPENTANE.FLD"},
       comp({0.85, 0.08, 0.04, 0.02, 0.01})},
  };
  for (const Mixture& m : mixtures) {
    const std::string name = m.files[0] + "+" + std::to_string(m.files.size() - 1);
    ASSERT_LE(setup(m.files), 0) << name;
    const int n = static_cast<int>(m.files.size());
    char herr[255], eos[3] = {'E', 'O', 'S'};
    px_int ierr = 0;
    Comp20 z = m.z, x{}, y{};
    double T = 300, D = 1, p = 100, Tmin, Tmax, Dmax, pmax, Dl, Dv;
    PxMixtureLimits(eos, &T, &D, &p, z.data(), &Tmin, &Tmax, &Dmax, &pmax, &ierr, herr, 3, 255);
    // the envelope's ends
    px_int kph = 2;
    PxSaturationT(&Tmin, z.data(), &kph, &p, &Dl, &Dv, x.data(), y.data(), &ierr, herr, 255);
    ASSERT_EQ(ierr, 0) << name << " dew at " << Tmin << ": " << text(herr, 255);
    const double lightest = Dv;
    kph = 1;
    PxSaturationT(&Tmin, z.data(), &kph, &p, &Dl, &Dv, x.data(), y.data(), &ierr, herr, 255);
    ASSERT_EQ(ierr, 0) << name << " bubble at " << Tmin << ": " << text(herr, 255);
    const double densest = Dl;
    std::vector<double> densities;
    constexpr int kDensities = 60;
    for (int k = 0; k < kDensities; ++k)
      densities.push_back(lightest * 1.001 * std::pow(densest * 0.999 / (lightest * 1.001), double(k) / (kDensities - 1)));
    for (double d = 1; d < densest; d += 1) densities.push_back(d);  // the isochores of a diagram
    int sides[3] = {0, 0, 0};
    for (double asked : densities) {
      double Dask = asked, Ts = 0, ps = 0;
      px_int kr = 0;
      kph = 1;
      PxSaturationD(&Dask, z.data(), &kph, &kr, &Ts, &ps, &Dl, &Dv, x.data(), y.data(), &ierr, herr, 255);
      const std::string where = name + " D=" + std::to_string(asked);
      ASSERT_EQ(ierr, 0) << where << ": " << text(herr, 255);
      ASSERT_TRUE(kr == 1 || kr == 2) << where << " kr=" << kr;
      ++sides[kr];
      EXPECT_GT(Ts, Tmin * 0.999) << where;
      EXPECT_GE(Dl, Dv) << where;
      // the feed is the liquid on the bubble side, the vapour on the dew side
      const Comp20& feed = kr == 1 ? x : y;
      EXPECT_NEAR(kr == 1 ? Dl : Dv, asked, 1e-9 * asked) << where;
      for (int i = 0; i < n; ++i) EXPECT_NEAR(feed[i], z[i], 1e-12) << where << " component " << i;
      double pl, pv, fl[20], fv[20];
      PxPressure(&Ts, &Dl, x.data(), &pl);
      PxPressure(&Ts, &Dv, y.data(), &pv);
      EXPECT_NEAR(pl, ps, 1e-8 * ps + rounding(Ts, Dl)) << where;
      EXPECT_NEAR(pv, ps, 1e-8 * ps + rounding(Ts, Dv)) << where;
      PxFugacity(&Ts, &Dl, x.data(), fl);
      PxFugacity(&Ts, &Dv, y.data(), fv);
      for (int i = 0; i < n; ++i) EXPECT_NEAR(fl[i], fv[i], 1e-8 * fv[i]) << where << " component " << i;
      if (kr == 1 && Dl > 1.2 * Dv) {
        // away from the critical point the bubble point at that temperature is the same state
        double pb, Dlb, Dvb;
        Comp20 xb{}, yb{};
        PxSaturationT(&Ts, z.data(), &kph, &pb, &Dlb, &Dvb, xb.data(), yb.data(), &ierr, herr, 255);
        ASSERT_EQ(ierr, 0) << where;
        EXPECT_NEAR(Dlb, asked, 1e-6 * asked) << where;
        EXPECT_NEAR(pb, ps, 1e-6 * ps) << where;
      }
      if (HasFatalFailure()) return;
    }
    EXPECT_GT(sides[1], 10) << name;
    EXPECT_GT(sides[2], 10) << name;
    // beyond the envelope's ends: out of bounds
    for (double outside : {lightest * 0.9, densest * 1.05}) {
      double Ts, ps;
      px_int kr = 0;
      kph = 1;
      PxSaturationD(&outside, z.data(), &kph, &kr, &Ts, &ps, &Dl, &Dv, x.data(), y.data(), &ierr, herr, 255);
      EXPECT_EQ(kr, 3) << name << " D=" << outside;
      EXPECT_EQ(ierr, 2) << name << " D=" << outside;
    }
  }
}

// Once a natural gas's phase envelope is traced, its cricondentherm bounds
// the two-phase region: above it a TD flash is the homogeneous state, found
// without searching for bubble and dew points that do not exist (such searches
// once made each of its flashes there take some 0.3 s, and a p-T diagram's
// isentropes and isenthalps, made of such flashes, many minutes); below it the
// phases still split.
TEST(Consistency, AboveTheCricondenthermAMixtureIsOnePhaseWithoutASearch) {
  using Count = long long (*)();
  auto count = reinterpret_cast<Count>(dlsym(RTLD_DEFAULT, "PxEvaluationCount"));
  ASSERT_NE(count, nullptr);
  ASSERT_EQ(setup({"METHANE.FLD", "ETHANE.FLD", "PROPANE.FLD", "NITROGEN.FLD", "CO2.FLD"}), 0);
  Comp20 z = comp({0.85, 0.07, 0.03, 0.03, 0.02}), x{}, y{};
  char herr[255];
  px_int ierr = 0, kph = 1, kr = 0;
  double D = 4, Ts, ps, Dl, Dv;
  PxSaturationD(&D, z.data(), &kph, &kr, &Ts, &ps, &Dl, &Dv, x.data(), y.data(), &ierr, herr, 255);
  ASSERT_EQ(ierr, 0) << text(herr, 255);
  ASSERT_EQ(kr, 2);
  ASSERT_GT(Ts, 225);  // next to the cricondentherm, some 231 K
  for (double T : {240.0, 300.0, 380.0})
    for (double Dstate : {0.5, 5.0, 15.0}) {
      SCOPED_TRACE(std::to_string(T) + " K, " + std::to_string(Dstate) + " mol/dm3");
      const long long before = count();
      const FlashResult f = flashTD(T, Dstate, z);
      EXPECT_LE(count() - before, 100);
      ASSERT_EQ(f.ierr, 0) << f.msg;
      EXPECT_FALSE(f.q >= 0 && f.q <= 1) << f.q;
      double p, Tc = T, Dc = Dstate;
      PxPressure(&Tc, &Dc, z.data(), &p);
      EXPECT_NEAR(f.p, p, 1e-12 * p);
      for (px_int side : {1, 2}) {
        double pt, Dlt, Dvt, Tt = T;
        const long long start = count();
        PxSaturationT(&Tt, z.data(), &side, &pt, &Dlt, &Dvt, x.data(), y.data(), &ierr, herr, 255);
        EXPECT_EQ(ierr, 4);
        EXPECT_NE(text(herr, 255).find("lies above the cricondentherm of this mixture (231."), std::string::npos)
            << text(herr, 255);
        EXPECT_LE(count() - start, 10);
      }
    }
  // below the cricondentherm, between the dew points of the retrograde region
  const FlashResult split = flashTD(228.0, 4.5, z);
  ASSERT_EQ(split.ierr, 0) << split.msg;
  EXPECT_GT(split.q, 0);
  EXPECT_LT(split.q, 1);
}

} // namespace consistency_test
