// Saturation from pressure of pure fluids and the two-phase PH and PS flashes
// built on it: the same states as the saturation from temperature gives.
#include <dlfcn.h>

#include <cmath>
#include <string>
#include <vector>

#include "praxol_fixture.hpp"

namespace saturation_p_test {

using namespace praxol_test;

namespace {

struct SatResult {
  double T = 0, p = 0, Dl = 0, Dv = 0;
  int ierr = 0;
  std::string msg;
};

SatResult saturationP(double p) {
  SatResult r;
  r.p = p;
  Comp20 z = comp({1.0}), x{}, y{};
  px_int kph = 1, ierr = 0;
  char herr[255];
  PxSaturationP(&r.p, z.data(), &kph, &r.T, &r.Dl, &r.Dv, x.data(), y.data(), &ierr, herr, 255);
  r.ierr = ierr;
  r.msg = text(herr, 255);
  return r;
}

SatResult saturationT(double T) {
  SatResult r;
  r.T = T;
  Comp20 z = comp({1.0}), x{}, y{};
  px_int kph = 1, ierr = 0;
  char herr[255];
  PxSaturationT(&r.T, z.data(), &kph, &r.p, &r.Dl, &r.Dv, x.data(), y.data(), &ierr, herr, 255);
  r.ierr = ierr;
  r.msg = text(herr, 255);
  return r;
}

double criticalPressure() {
  Comp20 z = comp({1.0});
  double Tc, pc, Dc;
  px_int ierr = 0;
  char herr[255];
  PxCriticalPoint(z.data(), &Tc, &pc, &Dc, &ierr, herr, 255);
  return pc;
}

struct PhResult {
  double T = 0, D = 0, Dl = 0, Dv = 0, q = 0, e = 0, h = 0, s = 0;
  int ierr = 0;
};

PhResult flashPH(double p, double h) {
  PhResult r;
  r.h = h;
  Comp20 z = comp({1.0}), x{}, y{};
  double cv, cp, w;
  px_int ierr = 0;
  char herr[255];
  PxFlashPH(&p, &r.h, z.data(), &r.T, &r.D, &r.Dl, &r.Dv, x.data(), y.data(), &r.q, &r.e, &r.s, &cv, &cp, &w,
            &ierr, herr, 255);
  r.ierr = ierr;
  return r;
}

PhResult flashPS(double p, double s) {
  PhResult r;
  r.s = s;
  Comp20 z = comp({1.0}), x{}, y{};
  double cv, cp, w;
  px_int ierr = 0;
  char herr[255];
  PxFlashPS(&p, &r.s, z.data(), &r.T, &r.D, &r.Dl, &r.Dv, x.data(), y.data(), &r.q, &r.e, &r.h, &cv, &cp, &w,
            &ierr, herr, 255);
  r.ierr = ierr;
  return r;
}

// The saturated states at T (quality 0 and 1): h and s of each phase.
void saturatedProperties(double T, double& hl, double& hv, double& sl, double& sv, double& p) {
  Comp20 z = comp({1.0}), x{}, y{};
  double D, Dl, Dv, e, cv, cp, w;
  px_int kq = 1, ierr = 0;
  char herr[255];
  double q = 0, TT = T;
  PxFlashTQ(&TT, &q, z.data(), &kq, &p, &D, &Dl, &Dv, x.data(), y.data(), &e, &hl, &sl, &cv, &cp, &w, &ierr,
            herr, 255);
  q = 1;
  PxFlashTQ(&TT, &q, z.data(), &kq, &p, &D, &Dl, &Dv, x.data(), y.data(), &e, &hv, &sv, &cv, &cp, &w, &ierr,
            herr, 255);
}

}  // namespace

// At every pressure from near the triple point to within 0.1 % of the
// critical one, the saturation from pressure is the state whose saturation
// from temperature has that pressure and those densities.
TEST(SaturationP, IsTheSaturationAtTheTemperatureItFinds) {
  const struct {
    const char* fluid;
    double lowest;  // p / pc a little above the triple point
  } fluids[] = {{"NITROGEN.FLD", 0.005}, {"WATER.FLD", 1e-4}, {"PROPANE.FLD", 1e-6}, {"CO2.FLD", 0.08}};
  for (const auto& [fluid, lowest] : fluids) {
    ASSERT_EQ(setup({fluid}), 0) << fluid;
    const double pc = criticalPressure();
    for (double r : {lowest, 0.1, 0.2, 0.5, 0.8, 0.95, 0.969, 0.971, 0.99, 0.999}) {
      const double p = r * pc;
      const SatResult a = saturationP(p);
      ASSERT_EQ(a.ierr, 0) << fluid << " p/pc " << r << ": " << a.msg;
      const SatResult b = saturationT(a.T);
      ASSERT_EQ(b.ierr, 0) << fluid << " p/pc " << r;
      const double tolerance = r < 0.98 ? 1e-10 : 1e-8;
      EXPECT_NEAR(b.p, p, tolerance * p) << fluid << " p/pc " << r;
      EXPECT_NEAR(a.Dl, b.Dl, tolerance * 10 * b.Dl) << fluid << " p/pc " << r;
      EXPECT_NEAR(a.Dv, b.Dv, tolerance * 10 * b.Dv) << fluid << " p/pc " << r;
    }
  }
}

// Two-phase PH and PS flashes along an isobar: quality 0 and 1 exactly, the
// states between, and h just outside the dome (one phase). A sweep that
// reuses the saturation of the isobar answers as one in which every call
// solves it anew (another pressure between the calls).
TEST(SaturationP, TwoPhaseFlashesAlongAnIsobarWithAndWithoutReuse) {
  for (const char* fluid : {"NITROGEN.FLD", "WATER.FLD", "PROPANE.FLD"}) {
    ASSERT_EQ(setup({fluid}), 0) << fluid;
    const double pc = criticalPressure();
    for (double r : {0.01, 0.3, 0.9, 0.999}) {
      const double p = r * pc;
      const SatResult sat = saturationP(p);
      ASSERT_EQ(sat.ierr, 0) << fluid;
      double hl, hv, sl, sv, pT;
      saturatedProperties(sat.T, hl, hv, sl, sv, pT);
      std::vector<double> qualities = {0.0, 0.25, 0.5, 0.75, 1.0};
      std::vector<PhResult> reused, fresh;
      for (double q : qualities) reused.push_back(flashPH(p, hl + q * (hv - hl)));
      for (double q : qualities) {
        flashPH(0.5 * p, hl);  // another isobar in between
        fresh.push_back(flashPH(p, hl + q * (hv - hl)));
      }
      for (size_t k = 0; k < qualities.size(); ++k) {
        const std::string where = std::string(fluid) + " p/pc " + std::to_string(r) + " q " +
                                  std::to_string(qualities[k]);
        ASSERT_EQ(reused[k].ierr, 0) << where;
        ASSERT_EQ(fresh[k].ierr, 0) << where;
        EXPECT_EQ(reused[k].T, fresh[k].T) << where;
        EXPECT_EQ(reused[k].q, fresh[k].q) << where;
        EXPECT_EQ(reused[k].D, fresh[k].D) << where;
        // the saturation temperature; at quality 0 and 1 exactly the state
        // may also come back as the saturated phase alone (quality code)
        const double tolerance = r < 0.98 ? 1e-10 : 1e-8;
        const PhResult byS = flashPS(p, sl + qualities[k] * (sv - sl));
        ASSERT_EQ(byS.ierr, 0) << where;
        for (const PhResult& f : {reused[k], byS}) {
          EXPECT_NEAR(f.T, sat.T, tolerance * sat.T) << where;
          if (f.q >= 0 && f.q <= 1) {
            EXPECT_NEAR(f.q, qualities[k], 1e-7) << where;
            EXPECT_NEAR(f.Dl, sat.Dl, 10 * tolerance * sat.Dl) << where;
            EXPECT_NEAR(f.Dv, sat.Dv, 10 * tolerance * sat.Dv) << where;
          } else {
            EXPECT_TRUE(qualities[k] == 0 || qualities[k] == 1) << where << " q " << f.q;
          }
        }
        EXPECT_NEAR(byS.h, reused[k].h, 1e-7 * std::fabs(hv - hl)) << where;
      }
      // just outside the dome: one phase, below and above the saturation temperature
      const double dh = 1e-3 * (hv - hl);
      const PhResult liquid = flashPH(p, hl - dh), vapour = flashPH(p, hv + dh);
      ASSERT_EQ(liquid.ierr, 0) << fluid << " p/pc " << r;
      ASSERT_EQ(vapour.ierr, 0) << fluid << " p/pc " << r;
      EXPECT_FALSE(liquid.q > 0 && liquid.q < 1) << fluid;
      EXPECT_FALSE(vapour.q > 0 && vapour.q < 1) << fluid;
      EXPECT_LT(liquid.T, sat.T) << fluid;
      EXPECT_GT(vapour.T, sat.T) << fluid;
    }
  }
}


// At exactly the critical pressure a PH flash answers
// the state for every enthalpy around the critical point's own, which is
// itself the critical point; states of known temperature come back.
TEST(SaturationP, FlashAtTheCriticalPressure) {
  for (const char* fluid : {"R134A.FLD", "NITROGEN.FLD", "WATER.FLD", "PROPANE.FLD", "CO2.FLD", "METHANE.FLD",
                            "AMMONIA.FLD"}) {
    ASSERT_EQ(setup({fluid}), 0) << fluid;
    Comp20 z = comp({1.0});
    double Tc, pc, Dc;
    px_int ierr = 0;
    char herr[255];
    PxCriticalPoint(z.data(), &Tc, &pc, &Dc, &ierr, herr, 255);
    for (double t : {0.9, 0.99, 0.999, 1.001, 1.01, 1.2}) {
      const FlashResult at = flashTP(t * Tc, pc, z);
      ASSERT_EQ(at.ierr, 0) << fluid << " T/Tc " << t << ": " << at.msg;
      const PhResult back = flashPH(pc, at.h);
      ASSERT_EQ(back.ierr, 0) << fluid << " T/Tc " << t;
      EXPECT_NEAR(back.T, t * Tc, 1e-6 * Tc) << fluid << " T/Tc " << t;
    }
    double T = Tc, D = Dc, hc = 0, M = 0;
    PxEnthalpy(&T, &D, z.data(), &hc);
    PxMolarMass(z.data(), &M);
    const double p = pc;
    for (int k = -8; k <= 8; ++k) {
      const double h = hc + k * 5.0 * M;  // steps of 5 kJ/kg
      const PhResult r = flashPH(p, h);
      ASSERT_EQ(r.ierr, 0) << fluid << " p/pc " << p / pc << " h - hc " << h - hc;
      if (k == 0) {
        EXPECT_NEAR(r.T, Tc, 1e-4 * Tc) << fluid;
      }
      // (at the critical point's own enthalpy the isobar's enthalpy has an
      // infinite slope in T: the temperature is the answer there)
      if (k != 0 && (r.q < 0 || r.q > 1)) {
        double TT = r.T, DD = r.D, hh = 0;
        PxEnthalpy(&TT, &DD, z.data(), &hh);
        EXPECT_NEAR(hh, h, 1e-6 * std::fabs(hc) + 1e-6) << fluid << " p/pc " << p / pc << " h - hc " << h - hc;
      }
    }
  }
}

namespace {

SatResult mixtureSaturationP(double p, const Comp20& z, int kph) {
  SatResult r;
  r.p = p;
  Comp20 zz = z, x{}, y{};
  px_int k = kph, ierr = 0;
  char herr[255];
  PxSaturationP(&r.p, zz.data(), &k, &r.T, &r.Dl, &r.Dv, x.data(), y.data(), &ierr, herr, 255);
  r.ierr = ierr;
  r.msg = text(herr, 255);
  return r;
}

}  // namespace

// A mixture's bubble and dew points exist only up to the highest pressure of
// their line: above it the call answers an error, never a state at another
// pressure; below it the state found has the pressure asked for.
TEST(SaturationP, AMixtureAboveItsHighestSaturationPressureHasNoDewOrBubblePoint) {
  ASSERT_EQ(setup({"PROPANE.FLD", "BUTANE.FLD"}), 0);
  const Comp20 z = comp({0.8, 0.2});
  for (int kph : {1, 2}) {
    for (double p : {4800.0, 6000.0, 20000.0}) {
      const SatResult r = mixtureSaturationP(p, z, kph);
      EXPECT_GT(r.ierr, 0) << "kph " << kph << " p " << p << " answered T " << r.T;
    }
    for (double p : {500.0, 2000.0, 3500.0}) {
      const SatResult r = mixtureSaturationP(p, z, kph);
      ASSERT_EQ(r.ierr, 0) << "kph " << kph << " p " << p << ": " << r.msg;
      // the phase of the feed's composition is at the pressure asked for
      // (the liquid of a bubble point, the vapour of a dew point)
      Comp20 zz = z;
      double T = r.T, D = kph == 1 ? r.Dl : r.Dv, at = 0;
      PxPressure(&T, &D, zz.data(), &at);
      EXPECT_NEAR(at, p, 1e-6 * p) << "kph " << kph << " p " << p;
    }
  }
}

// A lean natural gas's dew line turns back beyond its cricondentherm (about
// 235 K) towards its critical point (about 217 K and 6.7 MPa): between the
// cricondentherm's pressure and the highest pressure of the line the dew point
// lies on that retrograde part; above the line there is none.
TEST(SaturationP, ARetrogradeDewPointLiesBeyondTheCricondentherm) {
  ASSERT_EQ(setup({"METHANE.FLD", "ETHANE.FLD", "PROPANE.FLD"}), 0);
  const Comp20 z = comp({0.9, 0.06, 0.04});
  for (double p : {5500.0, 6000.0, 6500.0}) {
    const SatResult r = mixtureSaturationP(p, z, 2);
    ASSERT_EQ(r.ierr, 0) << "p " << p << ": " << r.msg;
    EXPECT_GT(r.T, 210.0) << p;
    EXPECT_LT(r.T, 236.0) << p;
    Comp20 zz = z;
    double T = r.T, D = r.Dv, at = 0;
    PxPressure(&T, &D, zz.data(), &at);
    EXPECT_NEAR(at, p, 1e-6 * p) << p;
  }
  EXPECT_GT(mixtureSaturationP(12000.0, z, 2).ierr, 0);
}

}  // namespace saturation_p_test

namespace saturation_p_test {

// A natural gas (Amarillo) between its critical pressure (some 6.03 MPa) and
// its cricondenbar (6.74 MPa) has no bubble point but two dew points: the
// bubble call says so at once, with little work, and the dew call answers
// the dew point nearer the cricondentherm, the state of the envelope at that
// pressure; above the cricondenbar both calls answer at once that there is
// none.
TEST(SaturationP, BetweenTheCriticalPressureAndTheCricondenbarANaturalGasHasDewPointsOnly) {
  using Count = long long (*)();
  auto count = reinterpret_cast<Count>(dlsym(RTLD_DEFAULT, "PxEvaluationCount"));
  ASSERT_NE(count, nullptr);
  ASSERT_EQ(setup({"METHANE.FLD", "NITROGEN.FLD", "CO2.FLD", "ETHANE.FLD", "PROPANE.FLD", "ISOBUTAN.FLD",
                   "BUTANE.FLD", "IPENTANE.FLD", "PENTANE.FLD", "HEXANE.FLD"}),
            0);
  const Comp20 z = comp({0.906724, 0.031284, 0.004676, 0.045279, 0.00828, 0.001037, 0.001563, 0.000321, 0.000443,
                         0.000393});
  // below the critical pressure: both points (and the envelope traced)
  ASSERT_EQ(mixtureSaturationP(5000.0, z, 1).ierr, 0);
  ASSERT_EQ(mixtureSaturationP(5000.0, z, 2).ierr, 0);
  const long long before = count();
  const SatResult bubble = mixtureSaturationP(6500.0, z, 1);
  EXPECT_EQ(bubble.ierr, 4);
  EXPECT_EQ(bubble.msg.rfind("No bubble point exists at this pressure", 0), 0u) << bubble.msg;
  EXPECT_LT(count() - before, 20000);
  // the dew point: -44.15 C, its vapour at the pressure asked for
  const SatResult dew = mixtureSaturationP(6500.0, z, 2);
  ASSERT_EQ(dew.ierr, 0) << dew.msg;
  EXPECT_NEAR(dew.T - 273.15, -44.15, 0.02);
  Comp20 zz = z;
  double T = dew.T, D = dew.Dv, at = 0;
  PxPressure(&T, &D, zz.data(), &at);
  EXPECT_NEAR(at, 6500.0, 1e-7 * 6500.0);
  // the envelope by density at the dew point's vapour density is the same state
  {
    Comp20 ze = z, x{}, y{};
    px_int kph = 2, kr = 0, ierr = 0;
    char herr[255];
    double De = dew.Dv, Te = 0, pe = 0, Dle = 0, Dve = 0;
    PxSaturationD(&De, ze.data(), &kph, &kr, &Te, &pe, &Dle, &Dve, x.data(), y.data(), &ierr, herr, 255);
    ASSERT_EQ(ierr, 0) << text(herr, 255);
    EXPECT_EQ(kr, 2);
    EXPECT_NEAR(Te, dew.T, 1e-6);
    EXPECT_NEAR(pe, 6500.0, 1e-5);
  }
  for (int kph : {1, 2}) {
    const long long start = count();
    const SatResult above = mixtureSaturationP(7000.0, z, kph);
    EXPECT_EQ(above.ierr, 4) << kph;
    // (naming it: the natural gas's cricondenbar, 6.74 MPa)
    EXPECT_EQ(above.msg.rfind("Pressure is above the highest pressure of the saturation line (67", 0), 0u) << above.msg;
    EXPECT_EQ(above.msg.substr(above.msg.size() - 6), " kPa).") << above.msg;
    EXPECT_LT(count() - start, 20000) << kph;
  }
}

}  // namespace saturation_p_test

namespace saturation_p_test {

// The first bubble point asked of a natural gas (Amarillo), at 200 K next to
// its critical point (204.9 K), is answered as the second one is: that first
// call traces the envelope the point is taken from, after searches that have
// spent the point's own budget.
TEST(SaturationP, TheFirstBubblePointOfANaturalGasNextToItsCriticalPointIsAnswered) {
  ASSERT_EQ(setup({"METHANE.FLD", "NITROGEN.FLD", "CO2.FLD", "ETHANE.FLD", "PROPANE.FLD", "ISOBUTAN.FLD",
                   "BUTANE.FLD", "IPENTANE.FLD", "PENTANE.FLD", "HEXANE.FLD"}),
            0);
  const Comp20 z = comp({0.906724, 0.031284, 0.004676, 0.045279, 0.00828, 0.001037, 0.001563, 0.000321, 0.000443,
                         0.000393});
  double answers[2] = {};
  for (double& p : answers) {
    Comp20 zz = z, x{}, y{};
    double T = 200, Dl = 0, Dv = 0;
    px_int kph = 1, ierr = -1;
    char herr[255];
    PxSaturationT(&T, zz.data(), &kph, &p, &Dl, &Dv, x.data(), y.data(), &ierr, herr, 255);
    ASSERT_EQ(ierr, 0) << text(herr, 255);
    EXPECT_GT(Dl, Dv);
  }
  EXPECT_NEAR(answers[0], 5540.45, 0.01);
  EXPECT_NEAR(answers[0], answers[1], 1e-8 * answers[1]);
}

}  // namespace saturation_p_test

namespace saturation_p_test {

namespace {

SatResult mixtureSaturationT(double T, const Comp20& z, int kph) {
  SatResult r;
  r.T = T;
  Comp20 zz = z, x{}, y{};
  px_int k = kph, ierr = 0;
  char herr[255];
  PxSaturationT(&r.T, zz.data(), &k, &r.p, &r.Dl, &r.Dv, x.data(), y.data(), &ierr, herr, 255);
  r.ierr = ierr;
  r.msg = text(herr, 255);
  return r;
}

}  // namespace

// A natural gas (Amarillo) by temperature agrees with its critical point
// (204.87 K): below it a bubble point, beyond it none, said at once (its
// envelope's bubble line ends there; the searches once answered "bubble
// points" up to 206 K, 1.1 K beyond it); its dew points up to the
// cricondentherm (some 241 K), and above that a refusal, at once, that names
// it (each once ended in "did not converge" after a search).
TEST(SaturationP, ANaturalGasByTemperatureHasNoBubblePointBeyondItsCriticalPoint) {
  using Count = long long (*)();
  auto count = reinterpret_cast<Count>(dlsym(RTLD_DEFAULT, "PxEvaluationCount"));
  ASSERT_NE(count, nullptr);
  ASSERT_EQ(setup({"METHANE.FLD", "NITROGEN.FLD", "CO2.FLD", "ETHANE.FLD", "PROPANE.FLD", "ISOBUTAN.FLD",
                   "BUTANE.FLD", "IPENTANE.FLD", "PENTANE.FLD", "HEXANE.FLD"}),
            0);
  const Comp20 z = comp({0.906724, 0.031284, 0.004676, 0.045279, 0.00828, 0.001037, 0.001563, 0.000321, 0.000443,
                         0.000393});
  Comp20 zc = z;
  double Tc, pc, Dc;
  px_int ierr = -1;
  char herr[255];
  PxCriticalPoint(zc.data(), &Tc, &pc, &Dc, &ierr, herr, 255);
  ASSERT_EQ(ierr, 0);
  EXPECT_NEAR(Tc, 204.87, 0.01);
  const SatResult below = mixtureSaturationT(204.5, z, 1);
  ASSERT_EQ(below.ierr, 0) << below.msg;
  EXPECT_GT(below.Dl, below.Dv);
  for (double T : {205.0, 205.5, 206.0, 207.0, 207.4, 210.0, 230.0}) {
    SCOPED_TRACE(T);
    const long long start = count();
    const SatResult bubble = mixtureSaturationT(T, z, 1);
    EXPECT_EQ(bubble.ierr, 4);
    EXPECT_EQ(bubble.msg,
              "No bubble point exists at this temperature: it lies above the critical temperature of this mixture "
              "(204.87 K), where the mixture has dew points only.");
    EXPECT_LT(count() - start, 20000);
    const SatResult dew = mixtureSaturationT(T, z, 2);
    ASSERT_EQ(dew.ierr, 0) << dew.msg;
    EXPECT_GT(dew.Dl, dew.Dv);
  }
  for (double T : {241.5, 243.0, 260.0}) {
    for (int kph : {1, 2}) {
      SCOPED_TRACE(T);
      const long long start = count();
      const SatResult above = mixtureSaturationT(T, z, kph);
      EXPECT_EQ(above.ierr, 4);
      EXPECT_EQ(above.msg.rfind(kph == 1 ? "No bubble point exists at this temperature: it lies above the "
                                           "cricondentherm of this mixture (241."
                                         : "No dew point exists at this temperature: it lies above the "
                                           "cricondentherm of this mixture (241.",
                                0),
                0u)
          << above.msg;
      EXPECT_LT(count() - start, 20000) << kph << " evaluations " << count() - start;
    }
  }
}

}  // namespace saturation_p_test
