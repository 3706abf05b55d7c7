// Bubble and dew points of every predefined mixture: the saturation by
// pressure, by temperature and by density describe one line, in whatever
// order they are asked.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "praxol_fixture.hpp"

namespace predefined_mixtures_test {

using namespace praxol_test;

namespace {

using Point = SatPoint;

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

// The mixture's critical point as the library finds it; false where it finds none.
bool criticalPointOf(const MixtureFile& m, double& Tc, double& pc) {
  Comp20 z = m.z;
  double Dc = 0;
  px_int ierr = 0;
  char herr[255];
  PxCriticalPoint(z.data(), &Tc, &pc, &Dc, &ierr, herr, 255);
  return ierr <= 0;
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

// Every predefined mixture next to its critical point (0.3 % and 0.03 % below
// its critical temperature and pressure), bubble and dew points by
// temperature and by pressure: a point not found is refused with a text that
// names the bound, the critical point where the searches give out next to it
// (some 60 blends whose envelope is not traced round their critical point,
// and natural gases just below their critical pressure, once answered "did
// not converge": 52 of these 1 168 calls).
TEST(PredefinedMixtures, NextToTheCriticalPointARefusalNamesItsBound) {
  const auto mixtures = predefinedMixtures();
  ASSERT_GE(mixtures.size(), 100u);
  std::vector<std::string> unnamed;
  int named = 0;
  for (const MixtureFile& m : mixtures) {
    SCOPED_TRACE(m.name);
    std::string msg;
    ASSERT_LE(setup(m.files, "DEF", &msg), 0) << msg;
    double Tc = 0, pc = 0;
    if (!criticalPointOf(m, Tc, pc)) continue;  // (R473A's is not found)
    for (double eps : {3e-3, 3e-4})
      for (int kph : {1, 2})
        for (bool byT : {true, false}) {
          const Point r = byT ? saturationT(Tc * (1 - eps), m.z, kph) : saturationP(pc * (1 - eps), m.z, kph);
          if (r.ierr <= 0) continue;
          const bool says = r.msg.find("converge") == std::string::npos && r.msg.find(" K") != std::string::npos;
          if (!says)
            unnamed.push_back(m.name + (byT ? " T " : " p ") + std::to_string(kph) + " " + std::to_string(eps) +
                              ": " + r.msg);
          if (r.msg.find("next to the critical point of this mixture (") != std::string::npos) {
            ++named;
            EXPECT_EQ(r.ierr, 4) << r.msg;
          }
        }
  }
  EXPECT_TRUE(unnamed.empty()) << unnamed.size() << ", the first " << unnamed.front();
  EXPECT_GT(named, 0);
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

namespace {

// The density of the phase of the substance's own composition: the liquid
// of a bubble point, the vapour of a dew point.
double feedDensity(const Point& s, int side) { return side == 1 ? s.Dl : s.Dv; }

struct Substance {
  std::string name;
  std::vector<std::string> files;
  Comp20 z{};
  double Ttop = 0;  // a mixture's critical temperature from its file; 0 for a fluid file
};

std::vector<Substance> everySubstance() {
  std::vector<Substance> out;
  for (const MixtureFile& m : predefinedMixtures()) out.push_back({m.name, m.files, m.z, m.Tc});
  for (const std::string& f : allFluidFiles()) out.push_back({f, {f}, comp({1.0}), 0});
  return out;
}

}  // namespace

namespace {

// What keeps the phases x (at Dl) and y (at Dv) at T from being two phases
// in equilibrium at pressure p making up the feed z with vapour fraction q;
// empty where they are.
std::string notTwoPhasesOf(double T, double p, double q, const Comp20& z, double Dl, double Dv, Comp20 x, Comp20 y) {
  if (!(Dl > Dv && Dv > 0)) return "phase densities " + std::to_string(Dl) + ", " + std::to_string(Dv);
  double t = T, dl = Dl, dv = Dv, pl = 0, pv = 0;
  Comp20 fl{}, fv{};
  PxPressure(&t, &dl, x.data(), &pl);
  PxPressure(&t, &dv, y.data(), &pv);
  PxFugacity(&t, &dl, x.data(), fl.data());
  PxFugacity(&t, &dv, y.data(), fv.data());
  if (!(std::fabs(pl / p - 1) <= 1e-6 && std::fabs(pv / p - 1) <= 1e-6))
    return "phase pressures " + std::to_string(pl) + ", " + std::to_string(pv);
  for (size_t i = 0; i < z.size(); ++i) {
    if (z[i] <= 0) continue;
    if (!(std::fabs(fl[i] / fv[i] - 1) <= 1e-6))
      return "fugacities of component " + std::to_string(i + 1) + ": " + std::to_string(fl[i]) + ", " +
             std::to_string(fv[i]);
    if (!(std::fabs((1 - q) * x[i] + q * y[i] - z[i]) <= 1e-6))
      return "component " + std::to_string(i + 1) + " not the feed's at this vapour fraction";
  }
  return "";
}

}  // namespace

// Every predefined mixture at seven pressures from 90 % to 99.8 % of its
// critical pressure, asked for the state of vapour fraction 0.5. Where the
// library gives a bubble and a dew point at that pressure the state lies
// between the two: answered, at a temperature between theirs, with phases in
// equilibrium at that pressure that make up the mixture at that fraction; where
// it gives none (above the cricondenbar, or one of the two refused) the state
// is refused with a reason. (The search from no start gave out next to the
// critical pressure, and the bisection between the bubble and the dew point
// on the vapour fraction of the flash by temperature and pressure broke off
// where that flash found one phase between the two: 53 of these points, with
// both of their saturation points, were refused, R403A, R413A and R431A at
// 98 to 99.8 % of their critical pressures among them; then the phases
// followed from the bubble or the dew point in steps of the vapour fraction,
// each step a search in temperature for the pressure of that fraction, became
// one before the fraction was reached for 18 points of the natural gases, at
// 97 to 99.8 % of their critical pressures, Ekofisk's from 98 % on.)
TEST(NearCriticalQuality, HalfVaporizedNextToTheCriticalPressureIsAnsweredWhereBubbleAndDewPointExist) {
  const auto mixtures = predefinedMixtures();
  ASSERT_GE(mixtures.size(), 100u);
  std::vector<std::string> wrong, refused;
  int withBoth = 0, withoutBoth = 0;
  const std::vector<std::pair<double, std::string>> fractions = {
      {0.90, "0.90"}, {0.95, "0.95"}, {0.97, "0.97"}, {0.98, "0.98"}, {0.99, "0.99"}, {0.995, "0.995"}, {0.998, "0.998"}};
  for (const MixtureFile& m : mixtures) {
    SCOPED_TRACE(m.name);
    ASSERT_FALSE(m.files.empty());
    std::string msg;
    ASSERT_LE(setup(m.files, "DEF", &msg), 0) << msg;
    double Tc = 0, pc = 0;
    if (!criticalPointOf(m, Tc, pc)) pc = m.pc;
    for (const auto& [f, fraction] : fractions) {
      const double p = f * pc;
      const Point bubble = saturationP(p, m.z, 1), dew = saturationP(p, m.z, 2);
      const bool both = bubble.ierr == 0 && dew.ierr == 0;
      double pin = p, q = 0.5, T = 0, D = 0, Dl = 0, Dv = 0, e = 0, h = 0, s = 0, cv = 0, cp = 0, w = 0;
      Comp20 z = m.z, x{}, y{};
      px_int kq = 1, ierr = 0;
      char herr[255];
      PxFlashPQ(&pin, &q, z.data(), &kq, &T, &D, &Dl, &Dv, x.data(), y.data(), &e, &h, &s, &cv, &cp, &w, &ierr,
                herr, 255);
      const std::string where = m.name + " at " + std::to_string(p) + " kPa (" + fraction + " pc): ";
      if (!both) {
        ++withoutBoth;
        if (ierr <= 0 || text(herr, 255).empty())
          wrong.push_back(where + "no bubble or dew point (" + bubble.msg + " / " + dew.msg + ") but answered " +
                          std::to_string(T) + " K");
        continue;
      }
      ++withBoth;
      if (ierr > 0) {
        refused.push_back(m.name + " " + fraction);
        wrong.push_back(where + "refused between " + std::to_string(bubble.T) + " and " + std::to_string(dew.T) +
                        " K: " + text(herr, 255));
        continue;
      }
      const double lo = std::min(bubble.T, dew.T), hi = std::max(bubble.T, dew.T);
      const std::string bad = notTwoPhasesOf(T, p, q, m.z, Dl, Dv, x, y);
      if (!(T >= lo - 1e-6 && T <= hi + 1e-6) || !bad.empty())
        wrong.push_back(where + std::to_string(T) + " K, between " + std::to_string(lo) + " and " +
                        std::to_string(hi) + " K? " + bad);
    }
  }
  EXPECT_GE(withBoth, 600);
  EXPECT_GE(withoutBoth, 1);
  EXPECT_EQ(refused, std::vector<std::string>{});
  std::string all;
  for (const std::string& r : wrong) all += r + "\n";
  EXPECT_EQ(wrong.size(), refused.size()) << wrong.size() << " of " << withBoth + withoutBoth << " points wrong:\n"
                                          << all;
}

// Natural gases next to their critical pressure at vapour fractions from
// 0.1 to 0.9: each state is answered between the bubble and the dew point,
// with phases in equilibrium that make up the mixture at that fraction, and
// along the isobar the temperature rises with the fraction. (The phases
// followed from the bubble or the dew point by searches in temperature for
// the pressure of each fraction became one before the fraction was reached,
// and most of these states were refused.)
TEST(NearCriticalGases, NextToTheirCriticalPressureEveryVapourFractionIsAnswered) {
  const std::vector<std::pair<std::string, double>> cases = {
      {"Ekofisk", 0.99}, {"Ekofisk", 0.998}, {"HighN2", 0.998}};
  const auto mixtures = predefinedMixtures();
  for (const auto& [name, f] : cases) {
    const auto m = std::find_if(mixtures.begin(), mixtures.end(), [&](const MixtureFile& x) { return x.name == name; });
    ASSERT_NE(m, mixtures.end()) << name;
    SCOPED_TRACE(name + " at " + std::to_string(f) + " pc");
    std::string msg;
    ASSERT_LE(setup(m->files, "DEF", &msg), 0) << msg;
    double Tc = 0, pc = 0;
    ASSERT_TRUE(criticalPointOf(*m, Tc, pc));
    const double p = f * pc;
    const Point bubble = saturationP(p, m->z, 1), dew = saturationP(p, m->z, 2);
    ASSERT_EQ(bubble.ierr, 0) << bubble.msg;
    ASSERT_EQ(dew.ierr, 0) << dew.msg;
    double before = bubble.T;
    for (double q : {0.1, 0.3, 0.7, 0.9}) {
      double pin = p, qin = q, T = 0, D = 0, Dl = 0, Dv = 0, e = 0, h = 0, s = 0, cv = 0, cp = 0, w = 0;
      Comp20 z = m->z, x{}, y{};
      px_int kq = 1, ierr = 0;
      char herr[255];
      PxFlashPQ(&pin, &qin, z.data(), &kq, &T, &D, &Dl, &Dv, x.data(), y.data(), &e, &h, &s, &cv, &cp, &w, &ierr,
                herr, 255);
      ASSERT_EQ(ierr, 0) << "q " << q << ": " << text(herr, 255);
      EXPECT_GT(T, before) << "q " << q;
      EXPECT_LT(T, dew.T) << "q " << q;
      EXPECT_EQ(notTwoPhasesOf(T, p, q, m->z, Dl, Dv, x, y), "") << "q " << q;
      before = T;
    }
  }
}

// Every predefined mixture and every fluid file (pure and pseudo-pure), on
// its bubble and dew lines from the lower temperature limit (the line's own
// end) to nine tenths of the way to its critical temperature: the saturation
// state by temperature's phase density, asked by density (with the side of
// that line, and with phase flag 1 as a table's isochore asks), is answered
// on that side, and the saturation by temperature at the temperature it
// returns gives back its pressure and density. Densities beyond the line's
// ends at the lower limit are out of bounds (kr 3, error 2). (The envelope
// of a blend close to an azeotrope, not traced round its critical point,
// once answered its dew points by density at its lowest temperature, 122.78 K
// for R401B, at pressures up to 5e21 kPa or below zero; and a density of a
// line's end at the lower limit itself was out of bounds for most
// substances.)
TEST(SaturationD, EverySubstancesAnswerIsAPointOfItsOwnSaturationLine) {
  const std::vector<Substance> substances = everySubstance();
  ASSERT_GE(substances.size(), 280u);
  std::vector<std::string> wrong, noEnd;
  size_t answered = 0;
  for (const Substance& m : substances) {
    SCOPED_TRACE(m.name);
    ASSERT_FALSE(m.files.empty());
    std::string msg;
    ASSERT_LE(setup(m.files, "DEF", &msg), 0) << msg;
    Comp20 z = m.z;
    char eos[3] = {'E', 'O', 'S'}, herr[255];
    double T0 = 300, D0 = 0, p0 = 0, Tmin = 0, Tmax = 0, Dmax = 0, pmax = 0, Tc = m.Ttop, pc = 0, Dc = 0;
    px_int ierr = 0;
    PxMixtureLimits(eos, &T0, &D0, &p0, z.data(), &Tmin, &Tmax, &Dmax, &pmax, &ierr, herr, 3, 255);
    if (m.files.size() == 1) PxCriticalPoint(z.data(), &Tc, &pc, &Dc, &ierr, herr, 255);
    ASSERT_GT(Tc, Tmin);
    for (int side : {1, 2}) {
      // beyond the line's end at the lower limit
      const Point end = saturationT(Tmin, m.z, side);
      if (end.ierr == 0) {
        int kr = 0;
        const Point beyond = saturationD(feedDensity(end, side) * (side == 1 ? 1.02 : 0.98), m.z, side, kr);
        EXPECT_EQ(kr, 3) << "side " << side;
        EXPECT_EQ(beyond.ierr, 2) << "side " << side;
      } else {
        noEnd.push_back(m.name + (side == 1 ? " bubble" : " dew"));
      }
      for (double f : {0.0, 0.3, 0.6, 0.9}) {
        const Point at = saturationT(Tmin + f * (Tc - Tmin), m.z, side);
        if (at.ierr != 0) continue;
        const double D = feedDensity(at, side);
        for (int kph : {side, 1}) {
          int kr = 0;
          const Point r = saturationD(D, m.z, kph, kr);
          const std::string where = m.name + (side == 1 ? " bubble" : " dew") + " line at " + std::to_string(at.T) +
                                    " K, kph " + std::to_string(kph) + ": ";
          if (r.ierr > 0 || kr != side) {
            wrong.push_back(where + "kr " + std::to_string(kr) + ", error " + std::to_string(r.ierr) + " " + r.msg);
            continue;
          }
          const Point back = saturationT(r.T, m.z, side);
          if (back.ierr != 0 || !(std::fabs(back.p / r.p - 1) <= 1e-6) ||
              !(std::fabs(feedDensity(back, side) / D - 1) <= 1e-6) || !(std::fabs(feedDensity(r, side) / D - 1) <= 1e-6)) {
            wrong.push_back(where + std::to_string(r.T) + " K, " + std::to_string(r.p) + " kPa; by temperature " +
                            std::to_string(back.p) + " kPa, " + std::to_string(feedDensity(back, side)) + " mol/dm3");
            continue;
          }
          ++answered;
        }
      }
    }
  }
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " wrong, the first: " << wrong.front();
  // the lines that saturation by temperature does not find at the lower
  // limit: the dew lines of R503 (from some 114 K up) and R504 (from some
  // 230 K up), where their liquids split in two
  EXPECT_EQ(noEnd, (std::vector<std::string>{"R503 dew", "R504 dew"}));
  EXPECT_GE(answered, 8 * substances.size() * 9 / 10);
}

// R401B, a blend whose phase envelope is not traced round its critical point:
// its dew point by the vapour's density is the one by temperature (it was
// answered at its lowest temperature, 122.78 K, at a pressure below zero),
// and a density between its saturated liquid and vapour where its lines by
// temperature end, short of its critical point, is refused with that reason
// (error 4, not out of bounds: a table's isochore would otherwise take its
// saturation point at the lowest temperature).
TEST(SaturationD, ABlendWhoseEnvelopeIsNotTracedWholeAnswersFromItsLinesByTemperature) {
  const auto mixtures = predefinedMixtures();
  const auto it = std::find_if(mixtures.begin(), mixtures.end(), [](const MixtureFile& m) { return m.name == "R401B"; });
  ASSERT_NE(it, mixtures.end());
  ASSERT_LE(setup(it->files), 0);
  const Point dew = saturationT(218.41, it->z, 2);
  ASSERT_EQ(dew.ierr, 0) << dew.msg;
  int kr = 0;
  const Point r = saturationD(dew.Dv, it->z, 1, kr);
  ASSERT_EQ(r.ierr, 0) << r.msg;
  EXPECT_EQ(kr, 2);
  EXPECT_NEAR(r.T, 218.41, 1e-6);
  EXPECT_NEAR(r.p, dew.p, 1e-7 * dew.p);
  EXPECT_NEAR(r.p, 26.09, 0.01);
  Comp20 z = it->z;
  double Tc = 0, pc = 0, Dc = 0;
  px_int ierr = 0;
  char herr[255];
  PxCriticalPoint(z.data(), &Tc, &pc, &Dc, &ierr, herr, 255);
  ASSERT_EQ(ierr, 0);
  const Point gap = saturationD(Dc, it->z, 1, kr);
  EXPECT_EQ(gap.ierr, 4);
  EXPECT_NE(kr, 3);
  EXPECT_EQ(gap.msg.rfind("No saturation state with this density was found: it lies between the densities of the "
                          "saturated liquid and vapour at 378.",
                          0),
            0u)
      << gap.msg;
}

}  // namespace predefined_mixtures_test

namespace predefined_mixtures_test {

// Every predefined mixture's bubble and dew points by temperature below its
// lower temperature limit (down to half of it, where its saturation by
// pressure still answers): found, or refused as lying below the triple
// point, never a search that merely did not converge. (They said only that
// the calculation did not converge, Amarillo's at 0.55 and 0.7 of its limit
// among them.)
TEST(PredefinedMixtures, BelowTheLowerTemperatureLimitARefusalNamesTheTriplePoint) {
  const auto mixtures = predefinedMixtures();
  ASSERT_GE(mixtures.size(), 100u);
  std::vector<std::string> unnamed;
  for (const MixtureFile& m : mixtures) {
    SCOPED_TRACE(m.name);
    std::string msg;
    ASSERT_LE(setup(m.files, "DEF", &msg), 0) << msg;
    Comp20 z = m.z;
    char htyp[3] = {'E', 'O', 'S'}, herr[255];
    double T = 300, D = 0, p = 0, Tmin = 0, Tmax = 0, Dmax = 0, pmax = 0;
    px_int ierr = 0;
    PxMixtureLimits(htyp, &T, &D, &p, z.data(), &Tmin, &Tmax, &Dmax, &pmax, &ierr, herr, 3, 255);
    ASSERT_GT(Tmin, 0);
    for (double f : {0.55, 0.7, 0.85, 0.97}) {
      for (int kind : {1, 2}) {
        const Point s = saturationT(f * Tmin, m.z, kind);
        if (s.ierr == 0) continue;
        EXPECT_EQ(s.ierr, 2) << f << " Tmin, kind " << kind << ": " << s.msg;
        if (s.msg.find("triple point") == std::string::npos)
          unnamed.push_back(m.name + (kind == 1 ? " bubble " : " dew ") + std::to_string(f) + ": " + s.msg);
      }
    }
  }
  EXPECT_TRUE(unnamed.empty()) << ::testing::PrintToString(unnamed);
}

}  // namespace predefined_mixtures_test
