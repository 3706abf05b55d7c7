// The multi-fluid model of mixtures: limits it must reach exactly, phase
// equilibrium, and the critical point where the bubble and dew curves meet.
#include <algorithm>
#include <cmath>
#include <string>

#include "praxol_fixture.hpp"

namespace mixture_test {

using namespace praxol_test;

namespace {

struct State {
  double p, e, h, s, cv, cp, w, hjt;
};

State state(double T, double D, Comp20 z) {
  State r;
  PxState(&T, &D, z.data(), &r.p, &r.e, &r.h, &r.s, &r.cv, &r.cp, &r.w, &r.hjt);
  return r;
}

double bubbleOrDew(double T, Comp20 z, int kph, double& Dl, double& Dv, int& ierr) {
  double p = 0;
  Comp20 x, y;
  px_int k = kph, e = -1;
  char herr[255];
  PxSaturationT(&T, z.data(), &k, &p, &Dl, &Dv, x.data(), y.data(), &e, herr, 255);
  ierr = e;
  return p;
}

}  // namespace

TEST(Mixture, ABinaryOfOneFluidWithItselfIsThatFluid) {
  ASSERT_EQ(setup({"NITROGEN.FLD"}), 0);
  const auto pure = comp({1.0});
  struct Point {
    double T, D;
  };
  const Point points[] = {{100.0, 0.5}, {100.0, 26.0}, {300.0, 10.0}, {127.0, 11.0}};
  State ref[4];
  for (int i = 0; i < 4; ++i) ref[i] = state(points[i].T, points[i].D, pure);
  double Dl0, Dv0;
  int e0;
  const double ps0 = bubbleOrDew(90.0, pure, 1, Dl0, Dv0, e0);
  ASSERT_EQ(e0, 0);
  // no pair parameters for a fluid with itself: the estimate (-117) is exact here
  ASSERT_EQ(setup({"NITROGEN.FLD", "NITROGEN.FLD"}), -117);
  auto z = comp({0.3, 0.7});
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const State m = state(points[i].T, points[i].D, z);
    EXPECT_NEAR(m.p, ref[i].p, 1e-12 * std::fabs(ref[i].p) + 1e-12);
    EXPECT_NEAR(m.cv, ref[i].cv, 1e-10 * ref[i].cv);
    EXPECT_NEAR(m.cp, ref[i].cp, 1e-9 * std::fabs(ref[i].cp));
    EXPECT_NEAR(m.w, ref[i].w, 1e-9 * ref[i].w);
    // each component's fugacity is its share of the pure fluid's
    double T = points[i].T, D = points[i].D, f[20], fp[20];
    auto zz = z, pp = pure;
    PxFugacity(&T, &D, zz.data(), f);
    PxFugacity(&T, &D, pp.data(), fp);
    // (the pure set-up is gone; fp comes from the two-component one at x = (1, 0))
    EXPECT_NEAR(f[0] / 0.3, fp[0], 1e-10 * std::fabs(fp[0]));
    EXPECT_NEAR(f[1] / 0.7, fp[0], 1e-10 * std::fabs(fp[0]));
  }
  double Dl, Dv;
  int e;
  const double pb = bubbleOrDew(90.0, z, 1, Dl, Dv, e);
  ASSERT_EQ(e, 0);
  EXPECT_NEAR(pb, ps0, 1e-8 * ps0);
  EXPECT_NEAR(Dl, Dl0, 1e-8 * Dl0);
}

TEST(Mixture, ADiluteSoluteApproachesThePureSolvent) {
  ASSERT_EQ(setup({"NITROGEN.FLD"}), 0);
  const auto pure = comp({1.0});
  const State gas = state(150.0, 2.0, pure), liquid = state(80.0, 28.0, pure);
  double Dl0, Dv0;
  int e0;
  const double ps0 = bubbleOrDew(90.0, pure, 1, Dl0, Dv0, e0);
  ASSERT_LE(setup({"NITROGEN.FLD", "METHANE.FLD"}), 0);
  double last = 1;
  for (double xs : {1e-2, 1e-4, 1e-6}) {
    SCOPED_TRACE(xs);
    const auto z = comp({1.0 - xs, xs});
    const State g = state(150.0, 2.0, z), l = state(80.0, 28.0, z);
    // the departure from the solvent shrinks in proportion to the solute
    EXPECT_NEAR(g.p / gas.p, 1.0, 20 * xs);
    EXPECT_NEAR(l.p / liquid.p, 1.0, 2000 * xs);
    double Dl, Dv;
    int e;
    const double pb = bubbleOrDew(90.0, z, 1, Dl, Dv, e);
    ASSERT_EQ(e, 0);
    const double dev = std::fabs(pb / ps0 - 1.0);
    EXPECT_LT(dev, 5 * xs);
    EXPECT_LT(dev, last);
    last = dev;
  }
}

TEST(Mixture, BubbleAndDewCurvesMeetAtTheCriticalPoint) {
  ASSERT_LE(setup({"METHANE.FLD", "ETHANE.FLD"}), 0);
  auto z = comp({0.5, 0.5});
  double Tc, pc, Dc;
  px_int ierr = -1;
  char herr[255];
  PxCriticalPoint(z.data(), &Tc, &pc, &Dc, &ierr, herr, 255);
  ASSERT_EQ(ierr, 0) << text(herr, 255);
  EXPECT_GT(Tc, 190.564);
  EXPECT_LT(Tc, 305.322);
  EXPECT_GT(pc, 4872.2);  // the critical locus of this pair rises above both pure pressures
  // approaching the critical temperature the bubble point closes in on pc, and
  // its incipient vapour on the liquid: there the bubble curve meets the dew curve
  // (whose other branch, below, stays apart)
  double gapPrev = 1e300, dPrev = 1e300;
  for (double dT : {5.0, 1.0, 0.2, 0.05}) {
    SCOPED_TRACE(dT);
    double Dl, Dv, Dl2, Dv2;
    int eb, ed;
    const double pb = bubbleOrDew(Tc - dT, z, 1, Dl, Dv, eb);
    const double pd = bubbleOrDew(Tc - dT, z, 2, Dl2, Dv2, ed);
    ASSERT_EQ(eb, 0);
    ASSERT_EQ(ed, 0);
    EXPECT_GT(pb, pd);
    const double gap = std::fabs(pb - pc);
    EXPECT_LT(gap, gapPrev);
    EXPECT_LT(std::fabs(Dl - Dv), dPrev);
    EXPECT_GT(Dl, Dc);
    EXPECT_LT(Dv, Dc);
    gapPrev = gap;
    dPrev = std::fabs(Dl - Dv);
  }
  EXPECT_LT(gapPrev, 2e-4 * pc);
  EXPECT_LT(dPrev, 0.03 * Dc);
}

namespace {

struct Critical {
  double T = 0, p = 0, D = 0;
  int ierr = -1;
};

Critical criticalPoint(Comp20 z) {
  Critical c;
  px_int ierr = -1;
  char herr[255];
  PxCriticalPoint(z.data(), &c.T, &c.p, &c.D, &ierr, herr, 255);
  c.ierr = ierr;
  return c;
}

// Closest approach of the bubble and the dew curve to (T, p): the smaller
// relative pressure difference, and the phases' composition gap there.
double envelopeGap(double T, double p, Comp20 z, double& compositionGap) {
  double best = 1e300;
  compositionGap = 1e300;
  for (px_int kph : {1, 2}) {
    double ps = 0, Dl, Dv, t = T;
    Comp20 x, y;
    px_int ierr = -1;
    char herr[255];
    PxSaturationT(&t, z.data(), &kph, &ps, &Dl, &Dv, x.data(), y.data(), &ierr, herr, 255);
    if (ierr != 0) continue;
    double gap = 0;
    for (int i = 0; i < 20; ++i) gap = std::max(gap, std::fabs(x[i] - y[i]));
    if (std::fabs(ps / p - 1.0) < best) {
      best = std::fabs(ps / p - 1.0);
      compositionGap = gap;
    }
  }
  return best;
}

}  // namespace

TEST(Mixture, CriticalPointLiesOnTheBubbleAndDewCurvesInBothOrders) {
  struct Case {
    const char *a, *b;
    double xa;
  } cases[] = {
      {"METHANE.FLD", "NITROGEN.FLD", 0.8}, {"METHANE.FLD", "NITROGEN.FLD", 0.5},
      {"METHANE.FLD", "ETHANE.FLD", 0.3},   {"METHANE.FLD", "ETHANE.FLD", 0.7},
      {"CO2.FLD", "NITROGEN.FLD", 0.7},     {"PROPANE.FLD", "BUTANE.FLD", 0.3},
      {"R32.FLD", "R125.FLD", 0.7},         {"METHANE.FLD", "PROPANE.FLD", 0.5},
  };
  for (px_int mode : {0, 2}) {
    PxUseCubicModel(&mode);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.a) + " " + c.b + " " + std::to_string(c.xa) + " mode " + std::to_string(mode));
      ASSERT_LE(setup({c.a, c.b}), 0);
      const Comp20 z = comp({c.xa, 1.0 - c.xa});
      const Critical ab = criticalPoint(z);
      ASSERT_EQ(ab.ierr, 0);
      // the same mixture with its components the other way round
      ASSERT_LE(setup({c.b, c.a}), 0);
      const Comp20 zr = comp({1.0 - c.xa, c.xa});
      const Critical ba = criticalPoint(zr);
      ASSERT_EQ(ba.ierr, 0);
      EXPECT_NEAR(ab.T, ba.T, 1e-6 * ab.T);
      EXPECT_NEAR(ab.p, ba.p, 1e-6 * ab.p);
      // approaching it from below, a saturation curve closes in on its pressure
      // and the two phases on each other
      // (a saturation curve's slope d ln p / d ln T near a critical point is below 12)
      for (double rel : {0.02, 0.005}) {
        SCOPED_TRACE(rel);
        double gap = 0;
        const double dp = envelopeGap(ab.T * (1.0 - rel), ab.p, zr, gap);
        EXPECT_LT(dp, 12.0 * rel);
        EXPECT_LT(gap, 2.0 * std::sqrt(rel));
      }
    }
  }
  px_int normal = 0;
  PxUseCubicModel(&normal);
}

TEST(Mixture, CriticalPointsOfAirAndMethaneWithNitrogenAndWhereThereIsNone) {
  // where the mixtures' own bubble and dew curves meet
  ASSERT_LE(setup({"NITROGEN.FLD", "OXYGEN.FLD", "ARGON.FLD"}), 0);
  Critical c = criticalPoint(comp({0.7812, 0.2096, 0.0092}));
  ASSERT_EQ(c.ierr, 0);
  EXPECT_NEAR(c.T, 132.6, 1.0);
  EXPECT_NEAR(c.p, 3800.0, 150.0);
  ASSERT_LE(setup({"METHANE.FLD", "NITROGEN.FLD"}), 0);
  c = criticalPoint(comp({0.8, 0.2}));
  ASSERT_EQ(c.ierr, 0);
  EXPECT_NEAR(c.T, 180.0, 3.0);
  EXPECT_NEAR(c.p, 5000.0, 300.0);
  // helium and water have no vapour-liquid critical point at this composition:
  // an error, never an estimate
  ASSERT_LE(setup({"HELIUM.FLD", "WATER.FLD"}), 0);
  c = criticalPoint(comp({0.5, 0.5}));
  EXPECT_GT(c.ierr, 0);
  EXPECT_EQ(c.T, 0.0);
}

TEST(Mixture, TwoPhaseFlashOfAirIsInEquilibrium) {
  ASSERT_LE(setup({"NITROGEN.FLD", "OXYGEN.FLD", "ARGON.FLD"}), 0);
  auto z = comp({0.7812, 0.2096, 0.0092});
  const FlashResult r = flashTP(80.0, 101.325, z);
  ASSERT_EQ(r.ierr, 0) << r.msg;
  ASSERT_GT(r.q, 0.0);
  ASSERT_LT(r.q, 1.0);
  double T = r.T, Dl = r.Dl, Dv = r.Dv, fl[20], fv[20], pl, pv;
  Comp20 x = r.x, y = r.y;
  PxFugacity(&T, &Dl, x.data(), fl);
  PxFugacity(&T, &Dv, y.data(), fv);
  PxPressure(&T, &Dl, x.data(), &pl);
  PxPressure(&T, &Dv, y.data(), &pv);
  EXPECT_NEAR(pl, 101.325, 1e-7);
  EXPECT_NEAR(pv, 101.325, 1e-7);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(fl[i], fv[i], 1e-8 * fv[i]) << i;
  for (int i = 0; i < 3; ++i) EXPECT_NEAR((1 - r.q) * r.x[i] + r.q * r.y[i], z[i], 1e-10);
  EXPECT_GT(r.y[0], r.x[0]);  // nitrogen boils first
  // bubble and dew temperatures of air at one atmosphere: 78.9 K and 81.7 K
  double p = 101.325, Tb, Td, D1, D2;
  Comp20 xx, yy;
  px_int bub = 1, dew = 2, ierr;
  char herr[255];
  PxSaturationP(&p, z.data(), &bub, &Tb, &D1, &D2, xx.data(), yy.data(), &ierr, herr, 255);
  ASSERT_EQ(ierr, 0);
  PxSaturationP(&p, z.data(), &dew, &Td, &D1, &D2, xx.data(), yy.data(), &ierr, herr, 255);
  ASSERT_EQ(ierr, 0);
  EXPECT_NEAR(Tb, 78.9, 0.15);
  EXPECT_NEAR(Td, 81.7, 0.15);
}

TEST(Mixture, PublishedPairsCarryTheirDepartureFunction) {
  // methane-nitrogen has published reducing parameters and a departure function
  ASSERT_EQ(setup({"METHANE.FLD", "NITROGEN.FLD"}), 0);
  auto z = comp({0.5, 0.5});
  px_int i = 1, j = 2, ierr = -1;
  char mod[3], mix[255], names[255], info[255], title[255], herr[255];
  double fij[6];
  PxGetPairParameters(&i, &j, mod, fij, mix, names, info, title, 3, 255, 255, 255, 255);
  ASSERT_EQ(std::string(mod, 3), "RFD");
  ASSERT_NE(fij[4], 0.0);
  const double p1 = state(150.0, 15.0, z).p;
  // without the departure function the dense mixture's pressure moves
  double noDeparture[6] = {fij[0], fij[1], fij[2], fij[3], 0.0, 0.0};
  char rfd[3] = {'R', 'F', 'D'};
  PxSetPairParameters(&i, &j, rfd, noDeparture, mix, &ierr, herr, 3, 255, 255);
  ASSERT_EQ(ierr, 0);
  const double p0 = state(150.0, 15.0, z).p;
  EXPECT_GT(std::fabs(p1 - p0), 1e-3 * std::fabs(p1));
  // and a pure component is unaffected by either
  auto pure = comp({1.0, 0.0});
  const double pp = state(150.0, 15.0, pure).p;
  PxSetPairParameters(&i, &j, rfd, fij, mix, &ierr, herr, 3, 255, 255);
  EXPECT_DOUBLE_EQ(state(150.0, 15.0, pure).p, pp);
  EXPECT_DOUBLE_EQ(state(150.0, 15.0, z).p, p1);
}

TEST(Mixture, EachEvaluationUsesTheReducingValuesOfItsOwnCompositionAndParameters) {
  // compositions that share their first fraction, asked in turn
  ASSERT_EQ(setup({"METHANE.FLD", "ETHANE.FLD", "PROPANE.FLD"}), 0);
  const auto z1 = comp({0.5, 0.3, 0.2}), z2 = comp({0.5, 0.2, 0.3});
  const double p1 = state(250.0, 8.0, z1).p, p2 = state(250.0, 8.0, z2).p;
  EXPECT_GT(std::fabs(p1 - p2), 1e-4 * p1);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(state(250.0, 8.0, z1).p, p1);
    EXPECT_EQ(state(250.0, 8.0, z2).p, p2);
  }
  // another temperature reducing parameter of the first pair moves the
  // pressure at the same composition; set back, the pressure is the first again
  px_int i = 1, j = 2, ierr = -1;
  char mod[3], mix[255], names[255], info[255], title[255], herr[255];
  double fij[6];
  PxGetPairParameters(&i, &j, mod, fij, mix, names, info, title, 3, 255, 255, 255, 255);
  double moved[6] = {fij[0] * 1.05, fij[1], fij[2], fij[3], fij[4], fij[5]};
  PxSetPairParameters(&i, &j, mod, moved, mix, &ierr, herr, 3, 255, 255);
  ASSERT_EQ(ierr, 0);
  EXPECT_GT(std::fabs(state(250.0, 8.0, z1).p - p1), 1e-4 * p1);
  PxSetPairParameters(&i, &j, mod, fij, mix, &ierr, herr, 3, 255, 255);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(state(250.0, 8.0, z1).p, p1);
}

} // namespace mixture_test
