// What a call answers does not depend on the calls made before it: every
// predefined mixture asked the same questions right after its set-up and
// after calls next to its critical point.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "praxol_fixture.hpp"

namespace call_order_test {

using namespace praxol_test;

namespace {

struct Answer {
  int ierr = 0;
  double a = 0, b = 0, c = 0;
  std::string msg;
};

Answer criticalPoint(Comp20 z) {
  Answer r;
  px_int ierr = 0;
  char herr[255];
  PxCriticalPoint(z.data(), &r.a, &r.b, &r.c, &ierr, herr, 255);
  r.ierr = ierr;
  r.msg = text(herr, 255);
  return r;
}

Answer flashTP(double T, double p, Comp20 z) {
  const FlashResult f = praxol_test::flashTP(T, p, z);
  return Answer{f.ierr, f.D, f.q, f.h, f.msg};
}

// The questions compared: the critical point, and a single-phase state of an
// isotherm below it (a table of which asks the critical point at each row).
std::vector<Answer> questions(const MixtureFile& m) {
  return {criticalPoint(m.z), flashTP(0.9 * m.Tc, 0.2 * m.pc, m.z), criticalPoint(m.z)};
}

// The calls of a saturation table next to the critical point Tc, as a
// user's table makes them: for each row the bubble or dew point and the
// critical point of each phase's composition. Returns the critical points of
// the feed's composition (the liquid of each bubble point).
std::vector<Answer> nearCriticalCalls(const MixtureFile& m, double Tc) {
  std::vector<Answer> feed;
  for (double f : {0.993, 0.997, 0.999}) {
    for (int kph : {1, 2}) {
      Comp20 z = m.z, x{}, y{};
      double T = f * Tc, p = 0, Dl = 0, Dv = 0;
      px_int k = kph, ierr = 0;
      char herr[255];
      PxSaturationT(&T, z.data(), &k, &p, &Dl, &Dv, x.data(), y.data(), &ierr, herr, 255);
      if (ierr != 0) continue;
      const Answer liquid = criticalPoint(x), vapour = criticalPoint(y);
      feed.push_back(kph == 1 ? liquid : vapour);
    }
  }
  return feed;
}

std::string describe(const Answer& r) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "%d %.10g %.10g %.10g ", r.ierr, r.a, r.b, r.c);
  return buf + r.msg;
}

bool same(double a, double b, double tol) { return a == b || std::fabs(a - b) <= tol * std::max(std::fabs(a), std::fabs(b)); }

}  // namespace

// Every predefined mixture: the critical point and a state of an isotherm
// below it answer alike right after the set-up and after the bubble and dew
// points of a saturation table next to the critical point (a bubble point
// there that searched the critical point on what was left of its own budget
// once kept "not found" for the feed's composition: for R401A, R401C, R409A,
// R436A, R436B and R500 every later critical point and every row of an
// isotherm was refused).
TEST(CallOrder, NearCriticalCallsLeaveNoStateThatChangesALaterAnswer) {
  const auto mixtures = predefinedMixtures();
  ASSERT_GE(mixtures.size(), 100u);
  std::vector<std::string> differ;
  for (const MixtureFile& m : mixtures) {
    SCOPED_TRACE(m.name);
    ASSERT_FALSE(m.files.empty());
    std::string msg;
    ASSERT_LE(setup(m.files, "DEF", &msg), 0) << msg;
    const std::vector<Answer> fresh = questions(m);
    ASSERT_LE(setup(m.files, "DEF", &msg), 0) << msg;
    std::vector<Answer> after = nearCriticalCalls(m, fresh[0].ierr == 0 ? fresh[0].a : m.Tc);
    for (const Answer& a : questions(m)) after.push_back(a);
    // each of the feed's critical points as the first one, then the rest of the questions
    std::vector<Answer> expected(after.size() - 2, fresh[0]);
    expected.push_back(fresh[1]);
    expected.push_back(fresh[2]);
    ASSERT_EQ(expected.size(), after.size());
    for (size_t k = 0; k < after.size(); ++k) {
      const Answer &f = expected[k], &a = after[k];
      // the phases' compositions are the feed's normalized by the library, which
      // moves the critical density of a composition given to ten digits by up
      // to some 1e-4 (the same composition's critical point is the same)
      const double tol = k + 3 < after.size() ? 1e-3 : 1e-9;
      if (f.ierr != a.ierr || (f.ierr <= 0 && !(same(f.a, a.a, tol) && same(f.b, a.b, tol) && same(f.c, a.c, tol))))
        differ.push_back(m.name + " call " + std::to_string(k) + ": " + describe(f) + " / " + describe(a));
    }
  }
  EXPECT_TRUE(differ.empty()) << differ.size() << " answers differ, the first: " << differ.front();
}

}  // namespace call_order_test
