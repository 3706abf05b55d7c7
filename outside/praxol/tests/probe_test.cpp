// Faults found by probing the entry points: devices and folders as data files,
// extreme integer arguments and flags, states far outside the equations' range,
// damaged fluid files, and the critical point reported for a fluid.
#include <climits>
#include <cmath>
#include <cstdio>
#include <functional>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "praxol_fixture.hpp"

namespace probe_test {

using namespace praxol_test;

namespace {

int setupPaths(const std::string& files, const std::string& mix, int n) {
  std::vector<char> hf(10000, ' ');
  std::memcpy(hf.data(), files.data(), files.size());
  std::vector<char> hm(255, ' ');
  std::memcpy(hm.data(), mix.data(), mix.size());
  char hrf[3] = {'D', 'E', 'F'}, herr[255];
  px_int nc = n, ierr = 0;
  PxSetup(&nc, hf.data(), hm.data(), hrf, &ierr, herr, 10000, 255, 3, 255);
  return ierr;
}

// A copy of a shipped fluid file with one line changed by edit (false: drop it).
std::string damagedCopy(const std::string& name, const std::function<bool(std::string&)>& edit) {
  std::ifstream in(fluidsDir() + name);
  std::stringstream out;
  std::string line;
  while (std::getline(in, line))
    if (edit(line)) out << line << '\n';
  char path[] = "/tmp/praxol_probe_XXXXXX";
  const int fd = mkstemp(path);
  const std::string text = out.str();
  EXPECT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  close(fd);
  return path;
}

}  // namespace

TEST(Probe, DevicesAndFoldersAreNotReadAsDataFiles) {
  const std::string mix = fluidsDir() + "MIXPARAM.DAT";
  // a device never returns end of file: it is refused, not read
  EXPECT_EQ(setupPaths("/dev/zero", mix, 1), 101);
  EXPECT_EQ(setupPaths(fluidsDir() + "NITROGEN.FLD|" + fluidsDir() + "ARGON.FLD", "/dev/zero", 2), 104);
  // a folder as mixing file is a missing mixing file, not an estimated pair
  EXPECT_EQ(setupPaths(fluidsDir() + "NITROGEN.FLD|" + fluidsDir() + "ARGON.FLD", fluidsDir(), 2), 104);
  EXPECT_EQ(setupPaths(fluidsDir(), mix, 1), 101);
}

TEST(Probe, ExtremeIntegersAndUnknownFlagsAreErrors) {
  ASSERT_EQ(setup({"NITROGEN.FLD"}), 0);
  auto z = comp({1.0});
  char herr[255];
  for (px_int bad : {INT_MIN, -1, 0, 99, INT_MAX}) {
    SCOPED_TRACE(bad);
    px_int ierr = -7, kph = bad, kguess = 0;
    double T = 100.0, p = 100.0, D = 0, Dl, Dv, pp;
    Comp20 x, y;
    // phase flags of saturation and of PxDensity (which has no phase 0)
    PxSaturationT(&T, z.data(), &kph, &pp, &Dl, &Dv, x.data(), y.data(), &ierr, herr, 255);
    EXPECT_EQ(ierr, 1);
    if (bad != -1) {  // -1 (metastable liquid) is a flag of PxDensity
      PxDensity(&T, &p, z.data(), &kph, &kguess, &D, &ierr, herr, 255);
      EXPECT_EQ(ierr, 1);
    }
    // root flag of a T-h flash, quality kind of a T-q flash
    FlashResult r;
    double h = 0, q = 0.5;
    PxFlashTH(&T, &h, z.data(), &kph, &r.p, &r.D, &r.Dl, &r.Dv, r.x.data(), r.y.data(), &r.q, &r.e, &r.s, &r.cv,
              &r.cp, &r.w, &ierr, herr, 255);
    EXPECT_EQ(ierr, 1);
    PxFlashTQ(&T, &q, z.data(), &kph, &r.p, &r.D, &r.Dl, &r.Dv, r.x.data(), r.y.data(), &r.e, &r.h, &r.s, &r.cv,
              &r.cp, &r.w, &ierr, herr, 255);
    EXPECT_EQ(ierr, 1);
    // component and pair numbers
    double Tmin, Tmax, Dmax, pmax, Dd = 0;
    char eos[3] = {'E', 'O', 'S'};
    PxFluidLimits(eos, &kph, &T, &Dd, &p, &Tmin, &Tmax, &Dmax, &pmax, &ierr, herr, 3, 255);
    EXPECT_EQ(ierr, 1);
    double csat, slope;
    px_int one = 1;
    PxSaturationSlope(&kph, &T, &one, &pp, &D, &csat, &slope, &ierr, herr, 255);
    EXPECT_EQ(ierr, 1);
  }
  // a guess flag 7
  px_int kph = 2, kguess = 7, ierr = 0;
  double T = 100.0, p = 100.0, D = 0;
  PxDensity(&T, &p, z.data(), &kph, &kguess, &D, &ierr, herr, 255);
  EXPECT_EQ(ierr, 1);
  // pair numbers of INT_MIN on a mixture
  ASSERT_LE(setup({"NITROGEN.FLD", "ARGON.FLD"}), 0);
  px_int i = INT_MIN, j = 1;
  char rst[3] = {'R', 'S', 'T'}, mix[255];
  double fij[6] = {};
  PxSetPairParameters(&i, &j, rst, fij, mix, &ierr, herr, 3, 255, 255);
  EXPECT_EQ(ierr, 1);
}

TEST(Probe, StatesFarOutsideTheRangeAreRefused) {
  ASSERT_EQ(setup({"NITROGEN.FLD"}), 0);
  auto z = comp({1.0});
  struct Case {
    double T, p;
    int expected;  // the sign tells warning from error; 0 in range
  };
  const Case cases[] = {
      {1e5, 1e7, 4},      // far above both upper limits
      {1e300, 100.0, 4},  // T beyond any meaning
      {1e-300, 100.0, 2}, {300.0, 1e9, 4}, {300.0, 1e-300, 2},
      {300.0, 100.0, 0},  // an ordinary gas state
      {2500.0, 100.0, -4},  // moderately above the upper temperature: extrapolated
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.T) + " K " + std::to_string(c.p) + " kPa");
    const FlashResult r = flashTP(c.T, c.p, z);
    if (c.expected > 0) {
      EXPECT_GT(r.ierr, 0);
      EXPECT_EQ(r.ierr, c.expected) << r.msg;
    } else {
      ASSERT_EQ(r.ierr, c.expected) << r.msg;
      EXPECT_GT(r.cp, 0);
      EXPECT_GT(r.w, 0);
      EXPECT_GT(r.D, 0);
      EXPECT_TRUE(std::isfinite(r.h) && std::isfinite(r.s));
    }
    px_int kph = 2, kguess = 0, ierr = -7;
    char herr[255];
    double T = c.T, p = c.p, D = 0;
    PxDensity(&T, &p, z.data(), &kph, &kguess, &D, &ierr, herr, 255);
    if (c.expected > 0) {
      EXPECT_EQ(ierr, c.expected);
    } else {
      EXPECT_EQ(ierr, 0);
      EXPECT_GT(D, 0);
    }
  }
  // gas below the triple point (krypton at 77 K) stays a valid density state
  ASSERT_EQ(setup({"KRYPTON.FLD"}), 0);
  px_int kph = 2, kguess = 0, ierr = -7;
  char herr[255];
  double T = 77.35, p = 0.2, D = 0;
  PxDensity(&T, &p, z.data(), &kph, &kguess, &D, &ierr, herr, 255);
  EXPECT_EQ(ierr, 0);
  EXPECT_NEAR(p / (D * 8.314 * T), 1.0, 1e-3);
}

TEST(Probe, DamagedFluidFilesAreRefusedWhenLoaded) {
  const std::string mix = fluidsDir() + "MIXPARAM.DAT";
  const std::string negativeR = damagedCopy("NITROGEN.FLD", [](std::string& l) {
    if (l.rfind("GASCONST", 0) == 0) l = "GASCONST -8.31451";
    return true;
  });
  const std::string noIdeal = damagedCopy("NITROGEN.FLD", [](std::string& l) { return l.rfind("A0 ", 0) != 0; });
  const std::string badTerm = damagedCopy("NITROGEN.FLD", [](std::string& l) {
    if (l.rfind("AR ", 0) == 0) l = "AR {\"type\":\"ResidualHelmholtzPower\",\"n\":[1.0],\"t\":[1.0]}";
    return true;
  });
  const std::string intact = damagedCopy("NITROGEN.FLD", [](std::string&) { return true; });
  for (const auto& path : {negativeR, noIdeal, badTerm}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(setupPaths(path, mix, 1), 101);
  }
  EXPECT_EQ(setupPaths(intact, mix, 1), 0);
  for (const auto& path : {negativeR, noIdeal, badTerm, intact}) std::remove(path.c_str());
}

// A copy of a data file with the first line starting with prefix replaced by
// with (or dropped when with is empty); the line number of that line.
std::string editedCopy(const std::string& path, const std::string& prefix, const std::string& with, int& lineNo) {
  std::ifstream in(path);
  std::stringstream out;
  std::string line;
  int n = 0;
  lineNo = 0;
  while (std::getline(in, line)) {
    ++n;
    if (lineNo == 0 && line.rfind(prefix, 0) == 0) {
      lineNo = n;
      if (with.empty()) continue;
      line = with;
    }
    out << line << '\n';
  }
  char tmp[] = "/tmp/praxol_damaged_XXXXXX";
  const int fd = mkstemp(tmp);
  const std::string text = out.str();
  EXPECT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  close(fd);
  return tmp;
}

// The critical temperature the current set-up answers for its first fluid alone.
double currentTc() {
  px_int one = 1;
  double wmm = 0, Ttp, Tnbp, Tc = 0, pc, Dc, Zc, acf, dip, R;
  PxFluidInfo(&one, &wmm, &Ttp, &Tnbp, &Tc, &pc, &Dc, &Zc, &acf, &dip, &R);
  return Tc;
}

TEST(Probe, EachKindOfDamagedLineIsRefusedWithFileAndLineAndNoSubstanceLeft) {
  const std::string mix = fluidsDir() + "MIXPARAM.DAT";
  const std::string n2 = fluidsDir() + "NITROGEN.FLD";
  struct Case {
    const char* prefix;
    const char* with;  // "" drops the line
  } fluidCases[] = {
      {"CRITICAL", "CRITICAL 1e308 3395.8 11.18"},
      {"CRITICAL", "CRITICAL nan 3395.8 11.18"},
      {"CRITICAL", "CRITICAL 126.192 3395.8"},
      {"MOLARMASS", "MOLARMASS 28.01x"},
      {"TRIPLE", "TRIPLE 63.151 NaN 30.96"},
      {"LIMITS", "LIMITS 63.151 2000 2200000 inf"},
      {"A0 ", "A0 PE 1.0"},
      {"A0 ", "A0 PE 2.5 0"},
      {"A0 ", "A0 PE 2.5 -3.1"},
      {"A0 ", "A0 POWER 1 1e6"},
      {"A0 ", "A0 POWER 1 -1e6"},
      {"A0 ", "A0 WHAT 1.0 2.0"},
      {"MELT", "MELT SIMON 63.151"},
      {"ANC rhoL", "ANC rhoL {\"n\":[1,2],\"t\":[1]}"},
      {"TRN viscosity", "TRN viscosity {\"dilute\":"},
      {"AR ", "AR {\"type\":\"ResidualHelmholtzPower\",\"n\":[1.0,2.0],\"t\":[1,1],\"d\":[1,1],\"l\":[1]}"},
      {"AR ", "AR {\"type\":\"ResidualHelmholtzPower\",\"n\":[1.0],\"t\":[1],\"d\":[1],\"m\":[\"x\"]}"},
      {"REDUCING", "REDUCING 126.192"},
  };
  // a correlation of a known form whose JSON reads but whose coefficients do not
  std::string damagedConductivity;
  {
    std::ifstream in(n2);
    std::string line;
    while (std::getline(in, line))
      if (line.rfind("TRN conductivity", 0) == 0) damagedConductivity = line;
    const size_t k = damagedConductivity.find("\"residual\":{\"A\":[");
    ASSERT_NE(k, std::string::npos);
    damagedConductivity.insert(k + 17, "\"x\",");
  }
  std::vector<Case> cases(std::begin(fluidCases), std::end(fluidCases));
  cases.push_back({"TRN conductivity", damagedConductivity.c_str()});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.prefix) + " -> " + c.with);
    ASSERT_EQ(setup({"ARGON.FLD"}), 0);
    ASSERT_EQ(currentTc(), 150.687);
    int line = 0;
    const std::string path = editedCopy(n2, c.prefix, c.with, line);
    ASSERT_GT(line, 0);
    std::vector<char> hf(10000, ' ');
    std::memcpy(hf.data(), path.data(), path.size());
    std::vector<char> hm(255, ' ');
    std::memcpy(hm.data(), mix.data(), mix.size());
    char hrf[3] = {'D', 'E', 'F'}, herr[255];
    px_int nc = 1, ierr = 0;
    PxSetup(&nc, hf.data(), hm.data(), hrf, &ierr, herr, 10000, 255, 3, 255);
    const std::string msg = text(herr, 255);
    EXPECT_EQ(ierr, 101);
    EXPECT_NE(msg.find(path), std::string::npos) << msg;
    EXPECT_NE(msg.find("line " + std::to_string(line)), std::string::npos) << msg;
    EXPECT_EQ(currentTc(), 0.0);  // argon is not computed in its place
    std::remove(path.c_str());
  }
  // a fluid file without residual terms is refused, never taken as the cubic equation
  {
    std::string noTerms = n2;
    int line = 0;
    for (int k = 0; k < 8; ++k) {  // every AR line dropped
      const std::string next = editedCopy(noTerms, "AR ", "", line);
      if (noTerms != n2) std::remove(noTerms.c_str());
      noTerms = next;
    }
    ASSERT_EQ(setup({"ARGON.FLD"}), 0);
    EXPECT_EQ(setupPaths(noTerms, mix, 1), 101);
    EXPECT_EQ(currentTc(), 0.0);
    std::remove(noTerms.c_str());
  }
  // the mixing file: damaged pair values and departure functions
  Case mixCases[] = {
      {"PAIR 124-38-9 7727-37-9", "PAIR 124-38-9 7727-37-9 KIJ -0.017 0 1.107654104 1.022709642 1.047578256 1.0 -"},
      {"PAIR 124-38-9 7727-37-9", "PAIR 124-38-9 7727-37-9 KIJ -0.017 nan 1.107654104 1.022709642 1.047578256 1.0 -"},
      {"PAIR 124-38-9 7727-37-9", "PAIR 124-38-9 7727-37-9 KIJ -0.017 0.994140013 1.107654104"},
      {"PAIR 124-38-9 7727-37-9", "PAIR 124-38-9 7727-37-9 KIJ -0.017 0.99 1.1 1.02 1.04 1.0 NoSuchFunction"},
      {"DEPARTURE {\"Name\":\"Nitrogen-CarbonDioxide\"", "DEPARTURE {\"Name\":\"Nitrogen-CarbonDioxide\",\"n\":[1"},
      {"DEPARTURE {\"Name\":\"Nitrogen-CarbonDioxide\"", ""},
  };
  for (const Case& c : mixCases) {
    SCOPED_TRACE(std::string(c.prefix) + " -> " + c.with);
    ASSERT_EQ(setup({"ARGON.FLD"}), 0);
    int line = 0;
    const std::string path = editedCopy(mix, c.prefix, c.with, line);
    ASSERT_GT(line, 0);
    std::vector<char> hf(10000, ' ');
    const std::string files = fluidsDir() + "CO2.FLD|" + n2;
    std::memcpy(hf.data(), files.data(), files.size());
    std::vector<char> hm(255, ' ');
    std::memcpy(hm.data(), path.data(), path.size());
    char hrf[3] = {'D', 'E', 'F'}, herr[255];
    px_int nc = 2, ierr = 0;
    PxSetup(&nc, hf.data(), hm.data(), hrf, &ierr, herr, 10000, 255, 3, 255);
    const std::string msg = text(herr, 255);
    EXPECT_EQ(ierr, 104);
    EXPECT_NE(msg.find(path), std::string::npos) << msg;
    EXPECT_NE(msg.find("line "), std::string::npos) << msg;
    if (c.with[0] != '\0' && std::string(c.prefix).rfind("PAIR", 0) == 0) {
      EXPECT_NE(msg.find("line " + std::to_string(line)), std::string::npos) << msg;
    }
    EXPECT_EQ(currentTc(), 0.0);
    std::remove(path.c_str());
  }
}

TEST(Probe, FluidInfoReportsTheFluidsCriticalPointInEveryMode) {
  for (px_int mode : {0, 2}) {
    SCOPED_TRACE(mode);
    PxUseCubicModel(&mode);
    ASSERT_EQ(setup({"NITROGEN.FLD"}), 0);
    px_int one = 1;
    double wmm, Ttp, Tnbp, Tc, pc, Dc, Zc, acf, dip, R;
    PxFluidInfo(&one, &wmm, &Ttp, &Tnbp, &Tc, &pc, &Dc, &Zc, &acf, &dip, &R);
    EXPECT_DOUBLE_EQ(Tc, 126.192);
    EXPECT_DOUBLE_EQ(pc, 3395.8);
    EXPECT_NEAR(Dc, 11.1839, 1e-4);
    EXPECT_NEAR(Zc, 3395.8 / (8.31451 * 126.192 * Dc), 1e-12);
  }
  px_int normal = 0;
  PxUseCubicModel(&normal);
}

} // namespace probe_test
