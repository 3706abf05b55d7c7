// Every flash inverts the (T, D) state it started from, in one phase and in two.
#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "praxol_fixture.hpp"

namespace flash_test {

using namespace praxol_test;

namespace {

// One starting state in reduced form, so that one table serves fluids of very different critical
// points. The test multiplies Tr and Dr by the Tc and Dc that PxCriticalPoint answers for the
// file.
struct Case {
  const char* file;
  double Tr;     // T / Tc
  double Dr;     // D / Dc
  // The outcome expected of flashTD, meaning a quality strictly between 0 and 1. It also decides
  // which checks run: TP and PD are compared for one phase only, the quality flashes for two.
  bool twoPhase;
};

// The flag has to agree with where Tr and Dr fall. Nitrogen at 0.8 Tc is a vapour at 0.05 Dc, a
// liquid at 2.6 Dc, and inside the dome at 1.0 Dc.
const Case kCases[] = {
    {"NITROGEN.FLD", 0.8, 0.05, false}, {"NITROGEN.FLD", 0.8, 2.6, false}, {"NITROGEN.FLD", 0.8, 1.0, true},
    {"NITROGEN.FLD", 1.5, 1.2, false},  {"WATER.FLD", 0.6, 0.5, true},     {"WATER.FLD", 0.7, 3.4, false},
    {"CO2.FLD", 0.95, 0.3, false},      {"R134A.FLD", 0.85, 0.02, false},  {"R134A.FLD", 0.85, 1.5, true},
    {"PROPANE.FLD", 1.2, 0.8, false},   {"HELIUM.FLD", 2.0, 0.5, false},   {"AIR.PPF", 0.9, 0.7, true},
};

// Compares a flash's answer b with the starting state a. Only T, D, p, h and q are looked at, so a
// caller must first copy into b those of them that were inputs of its flash and are not answered
// by it. A failed ASSERT leaves this function only, and the caller goes on to its next flash.
void expectSame(const FlashResult& a, const FlashResult& b, const char* what) {
  SCOPED_TRACE(what);
  // the same state, with the same limit warning where it lies outside the range
  ASSERT_EQ(b.ierr, a.ierr) << b.msg;
  EXPECT_NEAR(b.T, a.T, 1e-6 * a.T);
  EXPECT_NEAR(b.D, a.D, 1e-6 * a.D);
  EXPECT_NEAR(b.p, a.p, 1e-6 * a.p + 1e-9);
  // An enthalpy depends on the reference state and may be negative or near zero, so the tolerance
  // takes its magnitude and adds a floor: h = -20000 allows 0.0201, h = 0 still allows 1e-4.
  EXPECT_NEAR(b.h, a.h, 1e-6 * std::fabs(a.h) + 1e-4);
  // The tolerance is absolute because q may be zero. A single-phase state carries a q outside 0 to
  // 1, which has to come back as well, so a flash that lands in the wrong kind of state fails
  // here.
  EXPECT_NEAR(b.q, a.q, 1e-6);
}

}  // namespace

// The temperature-density flash gives the reference state a, and its p, h, s and e then become the
// inputs of all the other flashes. An error in a property therefore shows as a state that does not
// come back.
TEST(Flash, EveryFlashInvertsTheTDState) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.file) + " Tr=" + std::to_string(c.Tr) + " Dr=" + std::to_string(c.Dr));
    ASSERT_EQ(setup({c.file}), 0);
    auto z = comp({1.0});
    double Tc, pc, Dc;
    px_int ierr;
    char herr[255];
    PxCriticalPoint(z.data(), &Tc, &pc, &Dc, &ierr, herr, 255);
    const FlashResult a = flashTD(c.Tr * Tc, c.Dr * Dc, z);
    ASSERT_EQ(a.ierr, 0) << a.msg;
    // Checks the table's own claim first. If the state were on the other side of the phase
    // boundary, the branches on c.twoPhase below would run the wrong checks.
    ASSERT_EQ(a.q > 0 && a.q < 1, c.twoPhase) << a.q;
    double T = a.T, p = a.p, D = a.D, h = a.h, s = a.s, e = a.e;
    FlashResult b;
    b.T = T;
    b.D = D;
    b.p = p;
    b.h = h;
    b.q = a.q;
    px_int kr1 = 1, kr2 = 2;
    // T, p
    if (!c.twoPhase) {
      // Left out for two phases: along a pure fluid's saturation line T and p are not independent,
      // so the pair cannot tell one quality from another.
      b = flashTP(T, p, z);
      expectSame(a, b, "TP");
    }
    // Reset before each call below, so that an output a flash does not write cannot pass with the
    // value left by the flash before it.
    FlashResult r;
    // p, h / p, s / p, e / p, D
    r = FlashResult{};
    PxFlashPH(&p, &h, z.data(), &r.T, &r.D, &r.Dl, &r.Dv, r.x.data(), r.y.data(), &r.q, &r.e, &r.s, &r.cv, &r.cp,
              &r.w, &r.ierr, herr, 255);
    // p and h are inputs here, filled in by hand for expectSame. What the comparison really tests
    // is T, D and q.
    r.p = p, r.h = h, r.msg = text(herr, 255);
    expectSame(a, r, "PH");
    r = FlashResult{};
    PxFlashPS(&p, &s, z.data(), &r.T, &r.D, &r.Dl, &r.Dv, r.x.data(), r.y.data(), &r.q, &r.e, &r.h, &r.cv, &r.cp,
              &r.w, &r.ierr, herr, 255);
    // Here h is an output of the flash, so it is tested too and only p is filled in.
    r.p = p, r.msg = text(herr, 255);
    expectSame(a, r, "PS");
    r = FlashResult{};
    PxFlashPE(&p, &e, z.data(), &r.T, &r.D, &r.Dl, &r.Dv, r.x.data(), r.y.data(), &r.q, &r.h, &r.s, &r.cv, &r.cp,
              &r.w, &r.ierr, herr, 255);
    r.p = p, r.msg = text(herr, 255);
    expectSame(a, r, "PE");
    r = FlashResult{};
    PxFlashPD(&p, &D, z.data(), &r.T, &r.Dl, &r.Dv, r.x.data(), r.y.data(), &r.q, &r.e, &r.h, &r.s, &r.cv, &r.cp,
              &r.w, &r.ierr, herr, 255);
    r.p = p, r.D = D, r.msg = text(herr, 255);
    if (!c.twoPhase) expectSame(a, r, "PD");  // p and D do not fix a pure two-phase state
    // T, h / T, s / T, e with the root of the side the state is on
    px_int* kr = a.D < Dc ? &kr2 : &kr1;
    r = FlashResult{};
    // The root flag follows the density: 2 below Dc, 1 otherwise. A two-phase state gets one in
    // the same way, so water at 0.5 Dc is asked for with 2 and R134a at 1.5 Dc with 1.
    PxFlashTH(&T, &h, z.data(), kr, &r.p, &r.D, &r.Dl, &r.Dv, r.x.data(), r.y.data(), &r.q, &r.e, &r.s, &r.cv,
              &r.cp, &r.w, &r.ierr, herr, 255);
    r.T = T, r.h = h, r.msg = text(herr, 255);
    // at constant T the enthalpy of a dense fluid passes a minimum: either root inverts it
    ASSERT_EQ(r.ierr, 0) << r.msg;
    {
      // Evaluates the equation at the density the flash returned, so that a root other than the
      // starting one can still be judged by whether it has the enthalpy asked for.
      double hb = 0, Db = r.D, pb, eb, sb, cvb, cpb, wb, jt;
      PxState(&T, &Db, z.data(), &pb, &eb, &hb, &sb, &cvb, &cpb, &wb, &jt);
      // PxState treats its density as one homogeneous phase, and inside the dome that is not the
      // enthalpy of the liquid and vapour together. The input is taken instead, so the next check
      // says nothing about a two-phase answer.
      if (r.q > 0 && r.q < 1) hb = r.h = h;
      EXPECT_NEAR(hb, h, 1e-6 * std::fabs(h) + 1e-4);
      // Within 0.1 % of the starting density it is the same root, and the full comparison applies.
      // Farther away only the enthalpy check above counts.
      if (std::fabs(r.D - a.D) < 1e-3 * a.D) expectSame(a, r, "TH");
    }
    r = FlashResult{};
    // Unlike TH, the TS and TE flashes get no allowance for a second root: they must return the
    // starting density itself.
    PxFlashTS(&T, &s, z.data(), kr, &r.p, &r.D, &r.Dl, &r.Dv, r.x.data(), r.y.data(), &r.q, &r.e, &r.h, &r.cv,
              &r.cp, &r.w, &r.ierr, herr, 255);
    r.T = T, r.msg = text(herr, 255);
    expectSame(a, r, "TS");
    r = FlashResult{};
    PxFlashTE(&T, &e, z.data(), kr, &r.p, &r.D, &r.Dl, &r.Dv, r.x.data(), r.y.data(), &r.q, &r.h, &r.s, &r.cv,
              &r.cp, &r.w, &r.ierr, herr, 255);
    r.T = T, r.msg = text(herr, 255);
    expectSame(a, r, "TE");
    // D, h / D, s / D, e
    r = FlashResult{};
    // With D given, both T and p are unknown to the flash and are compared as answers.
    PxFlashDH(&D, &h, z.data(), &r.T, &r.p, &r.Dl, &r.Dv, r.x.data(), r.y.data(), &r.q, &r.e, &r.s, &r.cv, &r.cp,
              &r.w, &r.ierr, herr, 255);
    r.D = D, r.h = h, r.msg = text(herr, 255);
    expectSame(a, r, "DH");
    r = FlashResult{};
    PxFlashDS(&D, &s, z.data(), &r.T, &r.p, &r.Dl, &r.Dv, r.x.data(), r.y.data(), &r.q, &r.e, &r.h, &r.cv, &r.cp,
              &r.w, &r.ierr, herr, 255);
    r.D = D, r.msg = text(herr, 255);
    expectSame(a, r, "DS");
    r = FlashResult{};
    PxFlashDE(&D, &e, z.data(), &r.T, &r.p, &r.Dl, &r.Dv, r.x.data(), r.y.data(), &r.q, &r.h, &r.s, &r.cv, &r.cp,
              &r.w, &r.ierr, herr, 255);
    r.D = D, r.msg = text(herr, 255);
    expectSame(a, r, "DE");
    // h, s / e, s
    r = FlashResult{};
    PxFlashHS(&h, &s, z.data(), &r.T, &r.p, &r.D, &r.Dl, &r.Dv, r.x.data(), r.y.data(), &r.q, &r.e, &r.cv, &r.cp,
              &r.w, &r.ierr, herr, 255);
    r.h = h, r.msg = text(herr, 255);
    expectSame(a, r, "HS");
    r = FlashResult{};
    // Neither input is among the quantities expectSame compares, so nothing but the message is
    // filled in and all five comparisons test the flash.
    PxFlashES(&e, &s, z.data(), &r.T, &r.p, &r.D, &r.Dl, &r.Dv, r.x.data(), r.y.data(), &r.q, &r.h, &r.cv, &r.cp,
              &r.w, &r.ierr, herr, 255);
    r.msg = text(herr, 255);
    expectSame(a, r, "ES");
    // quality flashes of a two-phase state
    if (c.twoPhase) {
      double q = a.q;
      px_int kq = 1;
      r = FlashResult{};
      // Only a two-phase state has a q that can serve as an input. T with q, and p with q below,
      // must give back the overall density as well as the saturation state.
      PxFlashTQ(&T, &q, z.data(), &kq, &r.p, &r.D, &r.Dl, &r.Dv, r.x.data(), r.y.data(), &r.e, &r.h, &r.s, &r.cv,
                &r.cp, &r.w, &r.ierr, herr, 255);
      r.T = T, r.q = q, r.msg = text(herr, 255);
      expectSame(a, r, "TQ");
      r = FlashResult{};
      PxFlashPQ(&p, &q, z.data(), &kq, &r.T, &r.D, &r.Dl, &r.Dv, r.x.data(), r.y.data(), &r.e, &r.h, &r.s, &r.cv,
                &r.cp, &r.w, &r.ierr, herr, 255);
      r.p = p, r.q = q, r.msg = text(herr, 255);
      expectSame(a, r, "PQ");
    }
    // pair flashes
    char ab[2] = {'P', 'H'};
    px_int k0 = 0;
    double T2 = 0, p2 = 0, D2 = 0;
    // The two letters name the first two arguments in their order. The array has no terminating
    // zero; its length is passed at the end, 2 for ab and 255 for herr.
    PxPairFlash1(&p, &h, z.data(), &k0, ab, nullptr, nullptr, &T2, &p2, &D2, &ierr, herr, 2, 255);
    EXPECT_EQ(ierr, 0);
    EXPECT_NEAR(T2, T, 1e-6 * T);
    EXPECT_NEAR(D2, D, 1e-6 * D);
  }
}

TEST(Flash, MixtureFlashesInvertTheTDState) {
  // Accepts 0 and any multiple of 117 of either sign, such as -117, and stops the test on every
  // other code.
  ASSERT_EQ(std::abs(setup({"METHANE.FLD", "ETHANE.FLD", "PROPANE.FLD"})) % 117, 0);
  auto z = comp({0.6, 0.3, 0.1});
  for (auto [T, D] : {std::pair{220.0, 8.0}, std::pair{300.0, 2.0}, std::pair{180.0, 20.0}}) {
    SCOPED_TRACE(T);
    const FlashResult a = flashTD(T, D, z);
    ASSERT_EQ(a.ierr, 0) << a.msg;
    double t = a.T, p = a.p, d = a.D, h = a.h, s = a.s;
    FlashResult r;
    char herr[255];
    // Needs no exception for two phases, unlike the pure fluids: at a fixed overall composition T
    // and p also determine how a mixture splits.
    r = flashTP(t, p, z);
    expectSame(a, r, "TP");
    r = FlashResult{};
    PxFlashPH(&p, &h, z.data(), &r.T, &r.D, &r.Dl, &r.Dv, r.x.data(), r.y.data(), &r.q, &r.e, &r.s, &r.cv, &r.cp,
              &r.w, &r.ierr, herr, 255);
    r.p = p, r.h = h, r.msg = text(herr, 255);
    expectSame(a, r, "PH");
    r = FlashResult{};
    PxFlashDS(&d, &s, z.data(), &r.T, &r.p, &r.Dl, &r.Dv, r.x.data(), r.y.data(), &r.q, &r.e, &r.h, &r.cv, &r.cp,
              &r.w, &r.ierr, herr, 255);
    r.D = d, r.msg = text(herr, 255);
    expectSame(a, r, "DS");
  }
}

// Three states of each file go through PH, DE and TS, which between them use each of p, h, D, e, T
// and s once as an input.
TEST(Flash, PressureAndDensityFlashesAcrossTheFluidList) {
  for (const auto& f : allFluidFiles()) {
    ASSERT_EQ(setup({f}), 0) << f;
    auto z = comp({1.0});
    double Tc, pc, Dc;
    px_int ierr;
    char herr[255];
    PxCriticalPoint(z.data(), &Tc, &pc, &Dc, &ierr, herr, 255);
    // superheated vapour, inside the dome, supercritical (within every equation's
    // range: heptane's ends at 1.06 Tc, nonane's at 1.009 Tc, butane's at 12 MPa)
    double Tmin, Tmax, Dmax, pmax, T0 = 0, D0 = 0, p0 = 0;
    px_int one = 1;
    char htyp[3] = {'E', 'O', 'S'};
    PxFluidLimits(htyp, &one, &T0, &D0, &p0, &Tmin, &Tmax, &Dmax, &pmax, &ierr, herr, 3, 255);
    // The third temperature stays just below the equation's upper limit. For a range ending at
    // 1.06 Tc, 0.999 * 1.06 = 1.059 and 1.05 is taken; for one ending at 1.009 Tc it becomes
    // 1.008.
    for (auto [Tr, Dr] : {std::pair{0.85, 0.05}, std::pair{0.85, 1.0}, std::pair{std::min(1.05, 0.999 * Tmax / Tc), 1.0}}) {
      SCOPED_TRACE(f + " Tr=" + std::to_string(Tr) + " Dr=" + std::to_string(Dr));
      const FlashResult a = flashTD(Tr * Tc, Dr * Dc, z);
      // (an equation fitted up to little above its critical pressure warns there)
      ASSERT_LE(a.ierr, 0) << a.msg;
      double p = a.p, h = a.h, s = a.s, e = a.e, D = a.D, T = a.T;
      FlashResult r;
      PxFlashPH(&p, &h, z.data(), &r.T, &r.D, &r.Dl, &r.Dv, r.x.data(), r.y.data(), &r.q, &r.e, &r.s, &r.cv,
                &r.cp, &r.w, &r.ierr, herr, 255);
      r.p = p, r.h = h, r.msg = text(herr, 255);
      // Where the starting state carried a warning, expectSame demands the same code from the
      // inverse flash, not just any warning.
      expectSame(a, r, "PH");
      r = FlashResult{};
      PxFlashDE(&D, &e, z.data(), &r.T, &r.p, &r.Dl, &r.Dv, r.x.data(), r.y.data(), &r.q, &r.h, &r.s, &r.cv,
                &r.cp, &r.w, &r.ierr, herr, 255);
      r.D = D, r.msg = text(herr, 255);
      expectSame(a, r, "DE");
      r = FlashResult{};
      px_int kr = a.D < Dc ? 2 : 1;
      PxFlashTS(&T, &s, z.data(), &kr, &r.p, &r.D, &r.Dl, &r.Dv, r.x.data(), r.y.data(), &r.q, &r.e, &r.h, &r.cv,
                &r.cp, &r.w, &r.ierr, herr, 255);
      r.T = T, r.msg = text(herr, 255);
      expectSame(a, r, "TS");
    }
  }
}

// PxDensity finds the density on the side asked for, and PxState turns it into h, s and e. Each T
// flash must then find that density again from one of these and the flag.
TEST(Flash, EveryRootFlagReachesItsRoot) {
  // compressed liquids whose enthalpy lies between the saturated liquid's and
  // vapour's at their temperature, and vapours; each flash with the root flag
  // of its side gives the state back, the liquid flag never the two-phase state
  struct Case {
    std::vector<std::string> files;
    Comp20 z;
    // Absolute values, in K and kPa, where the table at the top of the file holds reduced ones.
    double T, p;
    int side;  // 1 liquid, 2 vapour
  } cases[] = {
      {{"WATER.FLD"}, comp({1.0}), 300.0, 50000.0, 1},    {{"WATER.FLD"}, comp({1.0}), 450.0, 100.0, 2},
      {{"NITROGEN.FLD"}, comp({1.0}), 90.0, 20000.0, 1},  {{"NITROGEN.FLD"}, comp({1.0}), 90.0, 100.0, 2},
      {{"CO2.FLD"}, comp({1.0}), 250.0, 60000.0, 1},      {{"PROPANE.FLD"}, comp({1.0}), 300.0, 500.0, 2},
      {{"METHANE.FLD", "ETHANE.FLD"}, comp({0.3, 0.7}), 200.0, 30000.0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.files[0] + " T=" + std::to_string(c.T) + " p=" + std::to_string(c.p));
    ASSERT_LE(setup(c.files), 0);
    Comp20 z = c.z;
    double T = c.T, p = c.p, D = 0;
    // The case's side serves as the phase flag of PxDensity and of the pair flash, and below as
    // the root flag kr.
    px_int kph = c.side, kg = 0, ierr = -1;
    char herr[255];
    PxDensity(&T, &p, z.data(), &kph, &kg, &D, &ierr, herr, 255);
    ASSERT_EQ(ierr, 0) << text(herr, 255);
    double pp, e, h, s, cv, cp, w, hjt;
    PxState(&T, &D, z.data(), &pp, &e, &h, &s, &cv, &cp, &w, &hjt);
    px_int kr = c.side;
    FlashResult r;
    PxFlashTH(&T, &h, z.data(), &kr, &r.p, &r.D, &r.Dl, &r.Dv, r.x.data(), r.y.data(), &r.q, &r.e, &r.s, &r.cv,
              &r.cp, &r.w, &r.ierr, herr, 255);
    EXPECT_EQ(r.ierr, 0) << text(herr, 255);
    EXPECT_NEAR(r.D, D, 1e-6 * D) << "TH";
    r = FlashResult{};
    PxFlashTS(&T, &s, z.data(), &kr, &r.p, &r.D, &r.Dl, &r.Dv, r.x.data(), r.y.data(), &r.q, &r.e, &r.h, &r.cv,
              &r.cp, &r.w, &r.ierr, herr, 255);
    EXPECT_EQ(r.ierr, 0) << text(herr, 255);
    EXPECT_NEAR(r.D, D, 1e-6 * D) << "TS";
    r = FlashResult{};
    PxFlashTE(&T, &e, z.data(), &kr, &r.p, &r.D, &r.Dl, &r.Dv, r.x.data(), r.y.data(), &r.q, &r.h, &r.s, &r.cv,
              &r.cp, &r.w, &r.ierr, herr, 255);
    EXPECT_LE(r.ierr, 0) << text(herr, 255);
    // A warning is accepted from TE, and the density is then not compared.
    if (r.ierr == 0) { EXPECT_NEAR(r.D, D, 1e-6 * D) << "TE"; }
    // the pair flash with the phase flag of its side
    char th[2] = {'T', 'H'};
    double T2 = 0, p2 = 0, D2 = 0;
    PxPairFlash1(&T, &h, z.data(), &kph, th, nullptr, nullptr, &T2, &p2, &D2, &ierr, herr, 2, 255);
    EXPECT_EQ(ierr, 0) << text(herr, 255);
    EXPECT_NEAR(D2, D, 1e-6 * D) << "pair TH";
    if (c.side == 1 && c.files.size() == 1) {
      // the same enthalpy is also a two-phase state: the vapour flag's answer
      px_int two = 2;
      // A compressed liquid's h lies between the saturated values hl and hv at this temperature,
      // so (h - hl) / (hv - hl) is a quality strictly between 0 and 1.
      r = FlashResult{};
      PxFlashTH(&T, &h, z.data(), &two, &r.p, &r.D, &r.Dl, &r.Dv, r.x.data(), r.y.data(), &r.q, &r.e, &r.s,
                &r.cv, &r.cp, &r.w, &r.ierr, herr, 255);
      EXPECT_EQ(r.ierr, 0) << text(herr, 255);
      EXPECT_GT(r.q, 0.0);
      EXPECT_LT(r.q, 1.0);
    }
  }
  // the density's phase flags: the side asked for, or a warning
  ASSERT_EQ(setup({"NITROGEN.FLD"}), 0);
  Comp20 z = comp({1.0});
  char herr[255];
  // At 90 K nitrogen saturates at a few hundred kPa, so 20000 kPa has only a liquid and 100 kPa is
  // stable as vapour. Asking for the vapour at 20000 kPa, with 2 or -2, must warn with -238 and
  // still answer a density.
  for (auto [p, kph, code] : {std::tuple{20000.0, 1, 0}, std::tuple{100.0, 2, 0}, std::tuple{100.0, -1, 0},
                              std::tuple{20000.0, 2, -238}, std::tuple{20000.0, -2, -238}}) {
    SCOPED_TRACE(std::to_string(p) + " " + std::to_string(kph));
    double T = 90.0, pp = p, D = 0;
    // 99 is none of the expected codes, so a call that left ierr unwritten would fail.
    px_int k = kph, kg = 0, ierr = 99;
    PxDensity(&T, &pp, z.data(), &k, &kg, &D, &ierr, herr, 255);
    EXPECT_EQ(ierr, code);
    EXPECT_GT(D, 0.0);
  }
}

// Judges the split by the conditions of equilibrium rather than by inverting it: equal pressure
// and equal fugacity of each component in both phases, and phase amounts that add up to the
// density asked for.
TEST(Flash, MixtureTDFlashSplitsPhasesFarBelowTheCriticalTemperatures) {
  // a natural gas at low temperature and a density between its phases
  ASSERT_LE(setup({"METHANE.FLD", "NITROGEN.FLD", "ETHANE.FLD", "PROPANE.FLD", "BUTANE.FLD", "HEXANE.FLD"}), 0);
  // The fractions follow the order of the files in setup and add up to 1. Index 5, used at the
  // end, is therefore hexane.
  auto z = comp({0.90, 0.04, 0.04, 0.012, 0.006, 0.002});
  const FlashResult r = flashTD(140.0, 3.0, z);
  ASSERT_EQ(r.ierr, 0) << r.msg;
  ASSERT_GT(r.q, 0.0);
  ASSERT_LT(r.q, 1.0);
  double T = r.T, Dl = r.Dl, Dv = r.Dv, fl[20], fv[20], pl, pv;
  Comp20 x = r.x, y = r.y;
  PxFugacity(&T, &Dl, x.data(), fl);
  PxFugacity(&T, &Dv, y.data(), fv);
  PxPressure(&T, &Dl, x.data(), &pl);
  PxPressure(&T, &Dv, y.data(), &pv);
  // A liquid's pressure rises steeply with density, so this is a sharp test of Dl.
  EXPECT_NEAR(pl, pv, 1e-6 * pv);
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(fl[i], fv[i], 1e-6 * fv[i]) << i;
  // Molar volumes add, not densities. With Dl = 25 and Dv = 1.5, for example, q = 0.468 gives
  // 0.532 / 25 + 0.468 / 1.5 = 0.333, a density of 3.0.
  EXPECT_NEAR(1.0 / ((1 - r.q) / Dl + r.q / Dv), 3.0, 1e-8);
  // the heaviest component gathers in the liquid
  EXPECT_GT(r.x[5], r.y[5]);
}

} // namespace flash_test
