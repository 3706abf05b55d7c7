// Saturation by density over every substance the data folder holds: its
// answer is a point of the substance's own saturation line, the one that
// saturation by temperature gives at the temperature it returns.
#include <cmath>
#include <string>
#include <vector>

#include "praxol_fixture.hpp"

namespace saturation_d_test {

using namespace praxol_test;

namespace {

struct Point {
  double T = 0, p = 0, Dl = 0, Dv = 0;
  int ierr = 0, kr = 0;
  std::string msg;
};

Point byTemperature(double T, Comp20 z, int kph) {
  Point r;
  r.T = T;
  Comp20 x{}, y{};
  px_int k = kph, ierr = 0;
  char herr[255];
  PxSaturationT(&r.T, z.data(), &k, &r.p, &r.Dl, &r.Dv, x.data(), y.data(), &ierr, herr, 255);
  r.ierr = ierr;
  r.kr = kph;
  r.msg = text(herr, 255);
  return r;
}

Point byDensity(double D, Comp20 z, int kph) {
  Point r;
  Comp20 x{}, y{};
  px_int k = kph, kr = 0, ierr = 0;
  char herr[255];
  PxSaturationD(&D, z.data(), &k, &kr, &r.T, &r.p, &r.Dl, &r.Dv, x.data(), y.data(), &ierr, herr, 255);
  r.ierr = ierr;
  r.kr = kr;
  r.msg = text(herr, 255);
  return r;
}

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
      const Point end = byTemperature(Tmin, m.z, side);
      if (end.ierr == 0) {
        const Point beyond = byDensity(feedDensity(end, side) * (side == 1 ? 1.02 : 0.98), m.z, side);
        EXPECT_EQ(beyond.kr, 3) << "side " << side;
        EXPECT_EQ(beyond.ierr, 2) << "side " << side;
      } else {
        noEnd.push_back(m.name + (side == 1 ? " bubble" : " dew"));
      }
      for (double f : {0.0, 0.3, 0.6, 0.9}) {
        const Point at = byTemperature(Tmin + f * (Tc - Tmin), m.z, side);
        if (at.ierr != 0) continue;
        const double D = feedDensity(at, side);
        for (int kph : {side, 1}) {
          const Point r = byDensity(D, m.z, kph);
          const std::string where = m.name + (side == 1 ? " bubble" : " dew") + " line at " + std::to_string(at.T) +
                                    " K, kph " + std::to_string(kph) + ": ";
          if (r.ierr > 0 || r.kr != side) {
            wrong.push_back(where + "kr " + std::to_string(r.kr) + ", error " + std::to_string(r.ierr) + " " + r.msg);
            continue;
          }
          const Point back = byTemperature(r.T, m.z, side);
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

}  // namespace saturation_d_test

namespace saturation_d_test {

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
  const Point dew = byTemperature(218.41, it->z, 2);
  ASSERT_EQ(dew.ierr, 0) << dew.msg;
  const Point r = byDensity(dew.Dv, it->z, 1);
  ASSERT_EQ(r.ierr, 0) << r.msg;
  EXPECT_EQ(r.kr, 2);
  EXPECT_NEAR(r.T, 218.41, 1e-6);
  EXPECT_NEAR(r.p, dew.p, 1e-7 * dew.p);
  EXPECT_NEAR(r.p, 26.09, 0.01);
  Comp20 z = it->z;
  double Tc = 0, pc = 0, Dc = 0;
  px_int ierr = 0;
  char herr[255];
  PxCriticalPoint(z.data(), &Tc, &pc, &Dc, &ierr, herr, 255);
  ASSERT_EQ(ierr, 0);
  const Point gap = byDensity(Dc, it->z, 1);
  EXPECT_EQ(gap.ierr, 4);
  EXPECT_NE(gap.kr, 3);
  EXPECT_EQ(gap.msg.rfind("No saturation state with this density was found: it lies between the densities of the "
                          "saturated liquid and vapour at 378.",
                          0),
            0u)
      << gap.msg;
}

}  // namespace saturation_d_test
