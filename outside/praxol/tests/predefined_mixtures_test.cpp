// Bubble and dew points of every predefined mixture: the saturation by
// pressure and the saturation by temperature describe one line, in whatever
// order they are asked.
#include <cmath>
#include <string>
#include <vector>

#include "praxol_fixture.hpp"

namespace predefined_mixtures_test {

using namespace praxol_test;

namespace {

struct Point {
  double T = 0, p = 0, Dl = 0, Dv = 0;
  int ierr = 0;
  std::string msg;
};

Point saturationT(double T, Comp20 z, int kph) {
  Point r;
  r.T = T;
  Comp20 x{}, y{};
  px_int k = kph, ierr = 0;
  char herr[255];
  PxSaturationT(&r.T, z.data(), &k, &r.p, &r.Dl, &r.Dv, x.data(), y.data(), &ierr, herr, 255);
  r.ierr = ierr;
  r.msg = text(herr, 255);
  return r;
}

Point saturationP(double p, Comp20 z, int kph) {
  Point r;
  r.p = p;
  Comp20 x{}, y{};
  px_int k = kph, ierr = 0;
  char herr[255];
  PxSaturationP(&r.p, z.data(), &k, &r.T, &r.Dl, &r.Dv, x.data(), y.data(), &ierr, herr, 255);
  r.ierr = ierr;
  r.msg = text(herr, 255);
  return r;
}

Point saturationD(double D, Comp20 z, int kph, int& kr) {
  Point r;
  Comp20 x{}, y{};
  px_int k = kph, root = 0, ierr = 0;
  char herr[255];
  PxSaturationD(&D, z.data(), &k, &root, &r.T, &r.p, &r.Dl, &r.Dv, x.data(), y.data(), &ierr, herr, 255);
  kr = root;
  r.ierr = ierr;
  r.msg = text(herr, 255);
  return r;
}

// The bubble point (q = 0) of the flash by temperature and quality.
Point bubbleFlash(double T, Comp20 z) {
  Point r;
  r.T = T;
  Comp20 x{}, y{};
  double q = 0, D = 0, e = 0, h = 0, s = 0, cv = 0, cp = 0, w = 0;
  px_int kq = 1, ierr = 0;
  char herr[255];
  PxFlashTQ(&r.T, &q, z.data(), &kq, &r.p, &D, &r.Dl, &r.Dv, x.data(), y.data(), &e, &h, &s, &cv, &cp, &w, &ierr,
            herr, 255);
  r.ierr = ierr;
  r.msg = text(herr, 255);
  return r;
}

double lowestTemperature(Comp20 z) {
  char htyp[3] = {'E', 'O', 'S'}, herr[255];
  double T = 300, D = 0, p = 0, Tmin = 0, Tmax = 0, Dmax = 0, pmax = 0;
  px_int ierr = 0;
  PxMixtureLimits(htyp, &T, &D, &p, z.data(), &Tmin, &Tmax, &Dmax, &pmax, &ierr, herr, 3, 255);
  return Tmin;
}

}  // namespace

// For every predefined mixture, bubble and dew points at three temperatures
// between its lowest temperature and its critical one: the saturation by
// pressure at the pressure each has gives that temperature back, and after
// those calls the calls by temperature answer as they did before them (a
// traced envelope that turned from the dew line to the bubble line at an
// azeotrope, where the two touch, once refused the pressures above that
// point, 20 of the mixtures, and then every later bubble or dew point by
// temperature). Likewise at 100, 500, 1000, 2000 and 3000 kPa: every bubble
// and dew point answered, and found again by its temperature.
TEST(PredefinedMixtures, SaturationByPressureGivesBackTheTemperatureOfEveryBubbleAndDewPoint) {
  const auto mixtures = predefinedMixtures();
  ASSERT_GE(mixtures.size(), 100u);
  // the points by temperature that are not answered: R504's dew line below
  // some 230 K, where its liquids split in two
  std::vector<std::string> unanswered, unansweredByPressure;
  for (const MixtureFile& m : mixtures) {
    SCOPED_TRACE(m.name);
    ASSERT_FALSE(m.files.empty());
    std::string msg;
    ASSERT_LE(setup(m.files, "DEF", &msg), 0) << msg;
    const double Tmin = lowestTemperature(m.z);
    ASSERT_GT(Tmin, 0);
    ASSERT_GT(m.Tc, Tmin);
    std::vector<Point> first;
    for (int kph : {1, 2})
      for (double f : {0.3, 0.6, 0.85}) {
        const double T = std::round(Tmin + f * (m.Tc - Tmin));
        first.push_back(saturationT(T, m.z, kph));
        if (first.back().ierr != 0)
          unanswered.push_back(m.name + (kph == 1 ? " bubble " : " dew ") + std::to_string(static_cast<int>(T)) + " K");
      }
    size_t k = 0;
    for (int kph : {1, 2})
      for (size_t n = 0; n < 3; ++n, ++k) {
        const Point& at = first[k];
        if (at.ierr != 0) continue;
        const Point back = saturationP(at.p, m.z, kph);
        EXPECT_EQ(back.ierr, 0) << "kph " << kph << " p " << at.p << " (T " << at.T << "): " << back.msg;
        if (back.ierr != 0) continue;
        EXPECT_NEAR(back.T, at.T, 1e-6 * at.T) << "kph " << kph << " p " << at.p;
        EXPECT_NEAR(back.Dl, at.Dl, 1e-5 * at.Dl) << "kph " << kph << " p " << at.p;
        EXPECT_NEAR(back.Dv, at.Dv, 1e-5 * at.Dv) << "kph " << kph << " p " << at.p;
      }
    k = 0;
    for (int kph : {1, 2})
      for (size_t n = 0; n < 3; ++n, ++k) {
        const Point again = saturationT(first[k].T, m.z, kph);
        EXPECT_EQ(again.ierr, first[k].ierr) << "kph " << kph << " T " << first[k].T << ": " << again.msg;
        if (again.ierr == 0 && first[k].ierr == 0) {
          EXPECT_NEAR(again.p, first[k].p, 1e-9 * first[k].p) << "kph " << kph << " T " << first[k].T;
        }
      }
    // and at the pressures of a user's tables: every bubble and dew point
    // answered, the one at its temperature again
    for (int kph : {1, 2})
      for (double p : {100.0, 500.0, 1000.0, 2000.0, 3000.0}) {
        const Point byP = saturationP(p, m.z, kph);
        if (byP.ierr != 0) {
          unansweredByPressure.push_back(m.name + (kph == 1 ? " bubble " : " dew ") + std::to_string(static_cast<int>(p)) +
                                         " kPa: " + byP.msg);
          continue;
        }
        // (a temperature that the call by pressure answers is answered by
        // temperature too, below the lowest temperature of the equation as
        // well, where R472A's, R472B's and R473A's bubble points at 100 kPa
        // lie; above the critical temperature a natural gas has two dew
        // points, and the call by temperature answers the other one)
        const Point byT = saturationT(byP.T, m.z, kph);
        if (kph == 2 && byP.T > m.Tc) continue;
        EXPECT_EQ(byT.ierr, 0) << "kph " << kph << " T " << byP.T << ": " << byT.msg;
        if (byT.ierr == 0) {
          EXPECT_NEAR(byT.p, p, 1e-6 * p) << "kph " << kph << " T " << byP.T;
        }
      }
  }
  EXPECT_EQ(unanswered, std::vector<std::string>{"R504 dew 208 K"});
  // (R504's dew point at 100 kPa, 216.4 K, where the searches by temperature
  // give out: from its dew line traced down from where they find one)
  EXPECT_TRUE(unansweredByPressure.empty()) << unansweredByPressure.size() << " of 1470, the first "
                                            << unansweredByPressure.front();
}

// Every predefined mixture whose critical point lies on its envelope (the
// bubble or dew point by density at the critical density is at the critical
// temperature, to 2e-4 of it: the isochore through the critical point meets
// the envelope at some 2.5 K per mol/dm3, so that is within 0.1 % of the
// critical density) agrees with it from every call: just below it a bubble
// and a dew point; just above it (0.2 %) no bubble point by temperature, by
// flash, by density or by pressure; and where the dew line goes on beyond
// the critical temperature (up to the cricondentherm) two dew points there,
// the one next to the critical point found by density. (The components' gas
// constants differ in the sixth digit; while the phase equilibrium took the
// mixture's mean for each, a natural gas's lines missed its critical point
// by tenths of a kelvin: bubble points beyond it, one dew point where there
// are two.)
TEST(PredefinedMixtures, NoBubblePointBeyondTheCriticalPointAndTwoDewPointsUpToTheCricondentherm) {
  const auto mixtures = predefinedMixtures();
  ASSERT_GE(mixtures.size(), 100u);
  std::vector<std::string> offEnvelope, twoDewPoints;
  size_t checked = 0;
  for (const MixtureFile& m : mixtures) {
    SCOPED_TRACE(m.name);
    std::string msg;
    ASSERT_LE(setup(m.files, "DEF", &msg), 0) << msg;
    Comp20 zc = m.z;
    double Tc = 0, pc = 0, Dc = 0;
    px_int ierr = 0;
    char herr[255];
    PxCriticalPoint(zc.data(), &Tc, &pc, &Dc, &ierr, herr, 255);
    int kr = 0;
    const Point atDc = ierr == 0 ? saturationD(Dc, m.z, 1, kr) : Point{};
    if (ierr != 0 || atDc.ierr != 0 || (kr != 1 && kr != 2) || !(std::fabs(atDc.T - Tc) <= 2e-4 * Tc)) {
      offEnvelope.push_back(m.name);
      continue;
    }
    ++checked;
    const double below = Tc * (1.0 - 2e-3), above = Tc * (1.0 + 2e-3);
    const Point bubbleBelow = saturationT(below, m.z, 1), dewBelow = saturationT(below, m.z, 2);
    EXPECT_EQ(bubbleBelow.ierr, 0) << below << " K: " << bubbleBelow.msg;
    EXPECT_EQ(dewBelow.ierr, 0) << below << " K: " << dewBelow.msg;
    if (bubbleBelow.ierr == 0) {
      EXPECT_GT(bubbleBelow.Dl, bubbleBelow.Dv);
    }
    const Point bubbleAbove = saturationT(above, m.z, 1);
    EXPECT_NE(bubbleAbove.ierr, 0) << "a bubble point at " << above << " K, " << bubbleAbove.p << " kPa";
    const Point flashAbove = bubbleFlash(above, m.z);
    EXPECT_NE(flashAbove.ierr, 0) << "a bubble point by flash at " << above << " K, " << flashAbove.p << " kPa";
    for (double f : {0.97, 0.99, 1.01, 1.03}) {
      const Point d = saturationD(f * Dc, m.z, 1, kr);
      if (d.ierr == 0 && kr == 1) {
        EXPECT_LE(d.T, Tc * (1.0 + 2e-4)) << "a bubble point by density " << f * Dc;
      }
    }
    for (double f : {1.002}) {
      const Point b = saturationP(f * pc, m.z, 1);
      if (b.ierr == 0) {
        EXPECT_LE(b.T, Tc * (1.0 + 2e-4)) << "a bubble point by pressure " << f * pc;
      }
    }
    // the dew line beyond the critical point: its point next to it by
    // density, and the one of the same temperature by temperature
    if (saturationT(above, m.z, 2).ierr != 0) continue;
    const Point upper = saturationD(0.99 * Dc, m.z, 2, kr);
    ASSERT_EQ(upper.ierr, 0) << upper.msg;
    EXPECT_EQ(kr, 2);
    EXPECT_GT(upper.T, Tc);
    EXPECT_LT(upper.T, above);
    const Point lower = saturationT(upper.T, m.z, 2);
    ASSERT_EQ(lower.ierr, 0) << lower.msg;
    EXPECT_LT(lower.p, 0.99 * upper.p);
    EXPECT_NE(saturationT(upper.T, m.z, 1).ierr, 0);
    twoDewPoints.push_back(m.name);
  }
  // the mixtures whose envelope is not traced up to the critical point (or
  // has no critical point found)
  EXPECT_EQ(offEnvelope, (std::vector<std::string>{"R401B", "R403A", "R403B", "R409B", "R411B", "R412A", "R418A",
                                                   "R451A", "R451B", "R473A", "R501", "R504"}));
  EXPECT_GE(checked, 130u);
  EXPECT_EQ(twoDewPoints, (std::vector<std::string>{"Amarillo", "Ekofisk", "GulfCoast", "GulfCoastGas1", "HighCO2",
                                                     "HighN2", "NaturalGasSample", "R472B", "TypicalNaturalGas"}));
}

}  // namespace predefined_mixtures_test
