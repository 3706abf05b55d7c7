// Bubble and dew points of mixtures walked up to their critical point, by
// temperature and by pressure: every answer is a two-phase state on its own
// side of the envelope (never the trivial solution, never the phases
// swapped), or an error.
#include <cmath>
#include <string>
#include <vector>

#include "praxol_fixture.hpp"

using namespace praxol_test;

namespace critical_band_test {

struct Answer {
  double T = 0, p = 0, Dl = 0, Dv = 0;
  Comp20 x{}, y{};
  int ierr = -1;
  std::string msg;
};

Answer byT(double T, Comp20 z, px_int kph) {
  Answer a;
  a.T = T;
  char herr[255];
  px_int ierr = -1;
  PxSaturationT(&a.T, z.data(), &kph, &a.p, &a.Dl, &a.Dv, a.x.data(), a.y.data(), &ierr, herr, 255);
  a.ierr = ierr;
  a.msg = text(herr, 255);
  return a;
}

Answer byP(double p, Comp20 z, px_int kph) {
  Answer a;
  a.p = p;
  char herr[255];
  px_int ierr = -1;
  PxSaturationP(&a.p, z.data(), &kph, &a.T, &a.Dl, &a.Dv, a.x.data(), a.y.data(), &ierr, herr, 255);
  a.ierr = ierr;
  a.msg = text(herr, 255);
  return a;
}

double pressureOf(double T, double D, Comp20 x) {
  double p = 0;
  PxPressure(&T, &D, x.data(), &p);
  return p;
}

// What every answer with error 0 must be: the feed is the liquid of a bubble
// point (x = z) and the vapour of a dew point (y = z), the liquid is the
// denser phase, the incipient phase differs from the feed, and both phases
// stand at the answered pressure.
void expectTwoPhases(const Answer& a, Comp20 z, int kind) {
  ASSERT_EQ(a.ierr, 0);
  const Comp20& feed = kind == 1 ? a.x : a.y;
  const Comp20& other = kind == 1 ? a.y : a.x;
  double feedGap = 0, phaseGap = 0;
  for (int i = 0; i < 20; ++i) {
    feedGap = std::max(feedGap, std::fabs(feed[i] - z[i]));
    phaseGap = std::max(phaseGap, std::fabs(other[i] - z[i]));
  }
  EXPECT_LT(feedGap, 1e-12) << "the feed is not the " << (kind == 1 ? "liquid" : "vapour");
  EXPECT_GT(phaseGap, 1e-7) << "the trivial solution: both phases are the feed";
  EXPECT_GT(a.Dl, a.Dv * (1.0 + 1e-7)) << "the phases are swapped or equal";
  EXPECT_NEAR(pressureOf(a.T, a.Dl, a.x) / a.p, 1.0, 1e-6);
  EXPECT_NEAR(pressureOf(a.T, a.Dv, a.y) / a.p, 1.0, 1e-6);
}

// How far apart an answer's phases are: its density ratio less one, and the
// largest gap between the incipient phase's composition and the feed's.
struct Split {
  double density = 0, composition = 0;
};

Split splitOf(const Answer& a, Comp20 z, int kind) {
  Split s;
  s.density = a.Dl / a.Dv - 1.0;
  const Comp20& other = kind == 1 ? a.y : a.x;
  for (int i = 0; i < 20; ++i) s.composition = std::max(s.composition, std::fabs(other[i] - z[i]));
  return s;
}

// Next to the critical point the two phases of a true split close in on each
// other no faster than in step with the distance to it: along the envelope
// they part linearly from the critical point (faster, as a square root,
// where the line turns there). So a point at a relative distance d from the
// critical point is at least as far split as the point at the distance far
// of the same walk, scaled by d / far; half of that is asked, for the
// curvature of the line between them. An answer nearer the trivial solution
// (the phases a ten-thousandth apart next to the critical point) is no split.
void expectSplitFor(const Answer& a, Comp20 z, int kind, double d, const Split& far, double farD) {
  const Split s = splitOf(a, z, kind);
  const double scale = 0.5 * d / farD;
  EXPECT_GE(s.density, scale * far.density) << "the densities are too close for the distance " << d;
  EXPECT_GE(s.composition, scale * far.composition) << "the compositions are too close for the distance " << d;
}

struct Mixture {
  const char* name;
  std::vector<std::string> files;
  Comp20 z;
};

const Mixture kMixtures[] = {
    {"propane/butane", {"PROPANE.FLD", "BUTANE.FLD"}, comp({0.8, 0.2})},
    {"natural gas",
     {"METHANE.FLD", "ETHANE.FLD", "PROPANE.FLD", "NITROGEN.FLD", "CO2.FLD"},
     comp({0.85, 0.07, 0.03, 0.03, 0.02})},
};

// Below its critical temperature, and below its critical pressure, a
// mixture's envelope has both a bubble and a dew point (both arms run from
// their low ends to the critical point): there an error is a point missed,
// and every answer a true split. Beyond the critical point an answer is a
// two-phase state of its own side, or an error (the dew arm may reach there,
// the bubble arm does not).
TEST(CriticalBand, EveryAnswerUpToTheCriticalPointIsTwoPhasesOnItsOwnSide) {
  for (const Mixture& m : kMixtures) {
    SCOPED_TRACE(m.name);
    ASSERT_LE(setup(m.files), 0);
    double Tc, pc, Dc;
    px_int ierr = -1;
    char herr[255];
    Comp20 z = m.z;
    PxCriticalPoint(z.data(), &Tc, &pc, &Dc, &ierr, herr, 255);
    ASSERT_EQ(ierr, 0) << text(herr, 255);
    for (int kind : {1, 2}) {
      SCOPED_TRACE(kind == 1 ? "bubble" : "dew");
      // by temperature, from 4 % below the critical temperature to 1 % above:
      // along the line from its low-temperature end the pressure rises and
      // the phases' densities close in on each other
      std::vector<std::string> missed;
      double lastP = 0, lastRatio = 1e300;
      Split far;
      const double farT = 0.04;
      for (int k = 0; k <= 24; ++k) {
        const double T = Tc * (0.96 + 0.05 * k / 24.0);
        const Answer a = byT(T, z, kind);
        SCOPED_TRACE("T = " + std::to_string(T) + " " + a.msg);
        if (a.ierr != 0) {
          if (T < Tc) missed.push_back("T = " + std::to_string(T) + ": " + a.msg);
          continue;
        }
        expectTwoPhases(a, z, kind);
        if (k == 0) far = splitOf(a, z, kind);
        if (T < Tc && k > 0) expectSplitFor(a, z, kind, (Tc - T) / Tc, far, farT);
        EXPECT_GT(a.p, lastP);
        EXPECT_LT(a.Dl / a.Dv, lastRatio);
        lastP = a.p;
        lastRatio = a.Dl / a.Dv;
      }
      // by pressure, from 95 % of the critical pressure to 3 % above
      const double farP = 0.05;
      for (int k = 0; k <= 8; ++k) {
        const double p = pc * (0.95 + 0.08 * k / 8.0);
        const Answer a = byP(p, z, kind);
        SCOPED_TRACE("p = " + std::to_string(p) + " " + a.msg);
        if (a.ierr != 0) {
          if (p < pc) missed.push_back("p = " + std::to_string(p) + ": " + a.msg);
          continue;
        }
        expectTwoPhases(a, z, kind);
        if (k == 0) far = splitOf(a, z, kind);
        if (p < pc && k > 0) expectSplitFor(a, z, kind, (pc - p) / pc, far, farP);
      }
      EXPECT_TRUE(missed.empty()) << missed.size() << " points of the envelope missed, the first " << missed.front();
    }
  }
}

// The binary's bubble and dew lines are followed without a gap: every
// point converges up to next to the critical point, the bubble pressure
// rises with temperature, and a point found by temperature is found again by
// its pressure.
TEST(CriticalBand, ABinarysLinesConvergeUpToTheCriticalPointAndAgreeBothWays) {
  ASSERT_LE(setup({"PROPANE.FLD", "BUTANE.FLD"}), 0);
  Comp20 z = comp({0.8, 0.2});
  double Tc, pc, Dc;
  px_int ierr = -1;
  char herr[255];
  PxCriticalPoint(z.data(), &Tc, &pc, &Dc, &ierr, herr, 255);
  ASSERT_EQ(ierr, 0);
  EXPECT_NEAR(Tc, 384.67, 0.05);
  EXPECT_NEAR(pc, 4388.8, 1.0);
  double last = 0;
  Split far;
  const double farD = (Tc - 375.0) / Tc;
  for (double T = 375.0; T < Tc - 0.05; T += 0.25) {
    SCOPED_TRACE(T);
    const Answer a = byT(T, z, 1);
    ASSERT_EQ(a.ierr, 0) << a.msg;
    expectTwoPhases(a, z, 1);
    if (T == 375.0)
      far = splitOf(a, z, 1);
    else
      expectSplitFor(a, z, 1, (Tc - T) / Tc, far, farD);
    EXPECT_GT(a.p, last) << "the bubble pressure falls back";
    last = a.p;
    const Answer back = byP(a.p, z, 1);
    ASSERT_EQ(back.ierr, 0) << back.msg;
    EXPECT_NEAR(back.T, T, 1e-6);
  }
  EXPECT_GT(last, pc - 10.0);
  // the dew line by pressure: up past its cricondentherm, where it turns
  // back to lower temperatures, to next to the critical point
  for (double p = 4000.0; p < pc - 0.1; p += 10.0) {
    SCOPED_TRACE(p);
    const Answer a = byP(p, z, 2);
    ASSERT_EQ(a.ierr, 0) << a.msg;
    expectTwoPhases(a, z, 2);
    const Answer back = byT(a.T, z, 2);
    ASSERT_EQ(back.ierr, 0) << back.msg;
    expectTwoPhases(back, z, 2);
  }
  // the dew point at 4370 kPa lies beyond the critical temperature
  const Answer dew = byP(4370.0, z, 2);
  ASSERT_EQ(dew.ierr, 0);
  EXPECT_GT(dew.T, Tc);
  EXPECT_NEAR(dew.T, 384.8, 0.05);
  // above the envelope's highest pressure there is no saturation point
  for (int kind : {1, 2}) {
    const Answer above = byP(pc * 1.01, z, kind);
    EXPECT_EQ(above.ierr, 4) << above.msg;
  }
}

}  // namespace critical_band_test
