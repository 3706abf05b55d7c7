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
// temperature).
TEST(PredefinedMixtures, SaturationByPressureGivesBackTheTemperatureOfEveryBubbleAndDewPoint) {
  const auto mixtures = predefinedMixtures();
  ASSERT_GE(mixtures.size(), 100u);
  // the points by temperature that are not answered: R504's dew line below
  // some 230 K, where its liquids split in two
  std::vector<std::string> unanswered;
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
  }
  EXPECT_EQ(unanswered, std::vector<std::string>{"R504 dew 208 K"});
}

}  // namespace predefined_mixtures_test
