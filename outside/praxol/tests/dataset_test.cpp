// The whole data folder: every fluid file sets up and answers its critical
// point, every predefined mixture sets up, every fluid's equation against
// values computed from the fluid data alone (tests/data/eos_check.txt, written
// by tools/fluidgen/eoscheck.py), and the default reference states.
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "praxol_fixture.hpp"

namespace dataset_test {

using namespace praxol_test;

namespace {

struct Info {
  double M, Ttp, Tnbp, Tc, pc, Dc, Zc, acf, dip, R;
};

Info fluidInfo() {
  Info f{};
  px_int one = 1;
  PxFluidInfo(&one, &f.M, &f.Ttp, &f.Tnbp, &f.Tc, &f.pc, &f.Dc, &f.Zc, &f.acf, &f.dip, &f.R);
  return f;
}

struct Props {
  double p, e, h, s, cv, cp, w, hjt;
};

Props state(double T, double D, Comp20 z) {
  Props r{};
  PxState(&T, &D, z.data(), &r.p, &r.e, &r.h, &r.s, &r.cv, &r.cp, &r.w, &r.hjt);
  return r;
}

std::string defaultReference() {
  char hrf[3] = {'?', '?', '?'}, herr[255];
  px_int one = 1, ierr = -1;
  double x0[20] = {1.0}, h0 = 0, s0 = 0, T0 = 0, p0 = 0;
  PxSetReferenceState(hrf, &one, x0, &h0, &s0, &T0, &p0, &ierr, herr, 3, 255);
  return std::string(hrf, 3);
}

int setReference(const std::string& code) {
  char hrf[3], herr[255];
  std::memcpy(hrf, code.data(), 3);
  px_int one = 1, ierr = -1;
  double x0[20] = {1.0}, h0 = 0, s0 = 0, T0 = 0, p0 = 0;
  PxSetReferenceState(hrf, &one, x0, &h0, &s0, &T0, &p0, &ierr, herr, 3, 255);
  return ierr;
}

std::vector<std::string> filesIn(const std::string& folder, const std::string& ext) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (name.size() > ext.size() && name.substr(name.size() - ext.size()) == ext) out.push_back(name);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The range the file states for its recommended equation of state (the four
// lines after the "#EOS" section's references): Tmin, Tmax, pmax, Dmax.
std::array<double, 4> statedRange(const std::string& file) {
  std::ifstream in(std::string(PRAXOL_SOURCE_DATA) + "/fluids/" + file);
  std::string line;
  std::array<double, 4> r{};
  while (std::getline(in, line) && line.rfind("#EOS", 0) != 0) {
  }
  while (std::getline(in, line) && line.rfind("!", 0) != 0) {
  }
  for (double& v : r) {
    std::getline(in, line);
    v = std::stod(line);
  }
  return r;
}

// The melting line's pressure at a temperature (PxMeltingPressure) or its
// temperature at a pressure (PxMeltingTemperature); 0 where it has none.
double onMeltingLine(decltype(&PxMeltingPressure) line, double v) {
  auto z = comp({1.0});
  double out = 0;
  px_int ierr = -1;
  char herr[255];
  line(&v, z.data(), &out, &ierr, herr, 255);
  return ierr == 0 ? out : 0.0;
}

}  // namespace

// Every fluid and pseudo-pure file sets up and answers the critical point of its
// equation: a state whose pressure is the one answered, close to the published
// critical point of its header (the equations of heptane and chloromethane have
// their own 1 K and 2.3 K above it, chloromethane's 3.9 % higher in pressure). A
// pseudo-pure fluid answers the published maximum of its two-phase boundary.
TEST(DataSet, EveryFluidFileSetsUpAndAnswersItsCriticalPoint) {
  const auto files = allFluidFiles();
  EXPECT_GE(files.size(), 130u);
  auto z = comp({1.0});
  for (const auto& f : files) {
    SCOPED_TRACE(f);
    std::string msg;
    ASSERT_EQ(setup({f}, "DEF", &msg), 0) << msg;
    const Info info = fluidInfo();
    double Tc = 0, pc = 0, Dc = 0;
    px_int ierr = -1;
    char herr[255];
    PxCriticalPoint(z.data(), &Tc, &pc, &Dc, &ierr, herr, 255);
    ASSERT_EQ(ierr, 0) << text(herr, 255);
    EXPECT_NEAR(Tc / info.Tc, 1.0, 6e-3);
    EXPECT_NEAR(pc / info.pc, 1.0, 4e-2);
    EXPECT_NEAR(Dc / info.Dc, 1.0, 6e-2);
    if (!isPseudoPure(f)) {
      EXPECT_NEAR(state(Tc, Dc, z).p / pc, 1.0, 1e-9);
    }
    // and a default reference state that applies to it
    const std::string ref = defaultReference();
    EXPECT_TRUE(ref == "NBP" || ref == "IIR" || ref == "OTH") << ref;
    EXPECT_EQ(setReference("DEF"), 0);
  }
}

// The calculator lists the fluid and pseudo-pure files together and the
// predefined mixtures, each list at most 200 entries.
TEST(DataSet, TheCatalogueAndTheMixturesStayWithinTheirLimit) {
  const auto fluids = allFluidFiles();
  EXPECT_LE(fluids.size(), 200u);
  const auto mixtures = filesIn(std::string(PRAXOL_SOURCE_DATA) + "/Mixtures", ".mix");
  EXPECT_GE(mixtures.size(), 100u);
  EXPECT_LE(mixtures.size(), 200u);
}

// Every predefined mixture names fluid files of the folder, sets up and answers
// a gas state.
TEST(DataSet, EveryPredefinedMixtureSetsUp) {
  const std::string folder = std::string(PRAXOL_SOURCE_DATA) + "/Mixtures/";
  for (const auto& name : filesIn(folder, ".mix")) {
    SCOPED_TRACE(name);
    std::ifstream in(folder + name);
    std::string title, title2, constants;
    std::getline(in, title);
    std::getline(in, title2);
    std::getline(in, constants);
    double M, Tc, pc, Dc;
    std::istringstream(constants) >> M >> Tc >> pc >> Dc;
    int n = 0;
    in >> n;
    ASSERT_GE(n, 1);
    ASSERT_LE(n, 20);
    std::vector<std::string> files(n);
    Comp20 z{};
    for (auto& f : files) in >> f;
    double sum = 0;
    for (int i = 0; i < n; ++i) {
      in >> z[i];
      sum += z[i];
    }
    ASSERT_TRUE(in);
    EXPECT_NEAR(sum, 1.0, 1e-8);
    std::string msg;
    ASSERT_LE(setup(files, "DEF", &msg), 0) << msg;
    const FlashResult r = flashTP(1.5 * Tc, 100.0, z);
    EXPECT_LE(r.ierr, 0) << r.msg;
    EXPECT_GT(r.D, 0.0);
  }
}

// Every fluid file against a 40-digit evaluation of its data at a compressed
// liquid and a dense supercritical gas: all residual and ideal-gas forms
// (exponentials in delta with a coefficient, double exponentials in delta and
// tau, exp(-tau^m), the Gaussian terms, those with a rational temperature
// function, the non-analytic terms, heat capacities constant, in powers of T
// down to 1/T^2 and of the Aly-Lee form, terms with their own gas constant).
TEST(DataSet, EveryFluidFileMeetsValuesComputedFromItsData) {
  std::ifstream in(std::string(PRAXOL_TEST_DATA) + "/eos_check.txt");
  ASSERT_TRUE(in.good());
  struct Row {
    std::string file;
    double T, D, p, cv, cp, w, dh, ds;
  };
  std::vector<Row> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream ss(line);
    Row r;
    ss >> r.file >> r.T >> r.D >> r.p >> r.cv >> r.cp >> r.w >> r.dh >> r.ds;
    ASSERT_TRUE(ss) << line;
    rows.push_back(r);
  }
  // two states of every fluid and pseudo-pure file of the folder
  const auto files = allFluidFiles();
  ASSERT_EQ(rows.size(), 2 * files.size());
  for (const auto& f : files) {
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [&](const Row& r) { return r.file == f; }), 2) << f;
  }
  auto z = comp({1.0});
  for (size_t k = 0; k + 1 < rows.size(); k += 2) {
    for (size_t j = k; j < k + 2; ++j) {
      const Row& r = rows[j];
      const Row& other = rows[j == k ? k + 1 : k];
      SCOPED_TRACE(r.file + " T=" + std::to_string(r.T));
      ASSERT_EQ(setup({r.file}), 0);
      const Props a = state(r.T, r.D, z), b = state(other.T, other.D, z);
      // a compressed liquid's pressure is a small difference of large terms
      EXPECT_NEAR(a.p / r.p, 1.0, 1e-10 + 1e-14 * r.D * 8.3145 * r.T / r.p);
      EXPECT_NEAR(a.cv / r.cv, 1.0, 1e-10);
      EXPECT_NEAR(a.cp / r.cp, 1.0, 1e-10);
      EXPECT_NEAR(a.w / r.w, 1.0, 1e-10);
      EXPECT_NEAR(a.h - b.h, r.dh, 1e-10 * std::fabs(r.dh) + 1e-7);
      EXPECT_NEAR(a.s - b.s, r.ds, 1e-10 * std::fabs(r.ds) + 1e-10);
    }
  }
}

// R123's heat-capacity form is one in T / 456.831 K written in T with the
// coefficients scaled by 456.82 K, which the data give as the form's own Tc:
// read at T = Tc / tau it is the equation's cp0/R = 2.046009 + 22.231991 Tr
// - 11.658491 Tr^2 + 2.691665 Tr^3, Tr = T / 456.831 K (read at the true T it
// was 1.1e-3 to 1.5e-3 J/(mol K) high). The data set's own states of the
// equation (their enthalpies and entropies computed with it) differ from each
// other by what the file gives.
TEST(DataSet, R123sIdealGasHeatCapacityIsItsFormAtItsOwnTc) {
  ASSERT_EQ(setup({"R123.FLD"}), 0);
  auto z = comp({1.0});
  for (double T : {166.0, 250.0, 298.15, 400.0, 456.831, 600.0}) {
    const double Tr = T / 456.831;
    const double cp0 = 8.31451 * (2.046009 + Tr * (22.231991 + Tr * (-11.658491 + Tr * 2.691665)));
    double D = 1.0, p, e, h, s, cv, cp = 0, w, a, g;
    PxIdealGasState(&T, &D, z.data(), &p, &e, &h, &s, &cv, &cp, &w, &a, &g);
    EXPECT_NEAR(cp, cp0, 1e-12 * cp0) << "T = " << T;
  }
  // T (K), D (mol/dm3), h (J/mol), s (J/(mol K)) of the data set's states
  struct Point {
    double T, D, h, s;
  };
  const Point anchor{502.51410000000004, 3.2367753, 74919.59362559118, 264.9109256164142};
  const Point liquid{166.0, 11.580116688509393, 15110.761804821586, 81.21914327078528};
  const Point vapour{166.0, 3.044590471942187e-06, 49319.712084141735, 287.2971570016487};
  for (const Point& q : {anchor, vapour}) {
    const Props a = state(q.T, q.D, z), b = state(liquid.T, liquid.D, z);
    EXPECT_NEAR(a.h - b.h, q.h - liquid.h, 1e-6) << "T = " << q.T;
    EXPECT_NEAR(a.s - b.s, q.s - liquid.s, 1e-9) << "T = " << q.T;
  }
}

// Every pure fluid's saturation from temperature against its equation's own
// phase equilibrium, solved at 40 digits from the fluid data alone
// (tests/data/saturation_check.txt), at a low and a middle temperature of its
// range. At the low one the pressure is a few millipascal for the heavy
// fluids (propylene glycol's 0.29 Pa at 259.1 K); both sides and both
// densities answer it.
TEST(DataSet, EveryPureFluidSaturatesAsItsEquation) {
  std::ifstream in(std::string(PRAXOL_TEST_DATA) + "/saturation_check.txt");
  ASSERT_TRUE(in.good());
  struct Row {
    std::string file;
    double T, p, Dl, Dv;
  };
  std::vector<Row> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream ss(line);
    Row r;
    ss >> r.file >> r.T >> r.p >> r.Dl >> r.Dv;
    ASSERT_TRUE(ss) << line;
    rows.push_back(r);
  }
  // two temperatures of every fluid file that is not pseudo-pure
  const auto files = allFluidFiles();
  ASSERT_EQ(rows.size(), 2 * static_cast<size_t>(std::count_if(files.begin(), files.end(),
                                                                [](const std::string& f) { return !isPseudoPure(f); })));
  auto z = comp({1.0});
  std::string current;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.file + " T=" + std::to_string(r.T));
    if (r.file != current) {
      ASSERT_EQ(setup({r.file}), 0);
      current = r.file;
    }
    for (px_int kph : {1, 2}) {
      double T = r.T, p = 0, Dl = 0, Dv = 0;
      Comp20 x, y;
      px_int ierr = -1;
      char herr[255];
      PxSaturationT(&T, z.data(), &kph, &p, &Dl, &Dv, x.data(), y.data(), &ierr, herr, 255);
      ASSERT_EQ(ierr, 0) << text(herr, 255);
      // R22's equation sums terms of up to 1e10 at its low temperatures to a
      // residual Helmholtz energy of about -10: in double precision the
      // equilibrium pressure holds some 1e-7 there
      const double tol = r.file == "R22.FLD" && r.T < 150 ? 1e-6 : 1e-9;
      EXPECT_NEAR(p / r.p, 1.0, tol);
      EXPECT_NEAR(Dl / r.Dl, 1.0, 1e-11);
      EXPECT_NEAR(Dv / r.Dv, 1.0, tol);
    }
  }
}

// Water's default state is the steam tables': internal energy and entropy zero
// for the saturated liquid at the triple point, h = 104.92 kJ/kg at 25 C and
// 101.325 kPa. Refrigerants default to IIR, the others to NBP; a difference
// between two states is the same in every reference state.
TEST(DataSet, DefaultReferenceStatesFollowEachFieldsConvention) {
  auto z = comp({1.0});
  ASSERT_EQ(setup({"WATER.FLD"}), 0);
  EXPECT_EQ(defaultReference(), "OTH");
  const double M = fluidInfo().M;
  const FlashResult r = flashTP(298.15, 101.325, z);
  ASSERT_EQ(r.ierr, 0) << r.msg;
  EXPECT_NEAR(r.h / M, 104.92, 0.005);  // kJ/kg
  EXPECT_NEAR(r.s / M, 0.3672, 0.0005);  // kJ/(kg K)
  double Ttp = 273.16, p, Dl, Dv;
  Comp20 x, y;
  px_int one = 1, ierr = -1;
  char herr[255];
  PxSaturationT(&Ttp, z.data(), &one, &p, &Dl, &Dv, x.data(), y.data(), &ierr, herr, 255);
  ASSERT_EQ(ierr, 0);
  const Props t = state(Ttp, Dl, z);
  EXPECT_NEAR(t.e, 0.0, 1e-9);
  EXPECT_NEAR(t.s, 0.0, 1e-12);
  // in the Peng-Robinson mode the default state is the same convention
  px_int cubic = 2;
  PxUseCubicModel(&cubic);
  PxSaturationT(&Ttp, z.data(), &one, &p, &Dl, &Dv, x.data(), y.data(), &ierr, herr, 255);
  ASSERT_EQ(ierr, 0);
  EXPECT_NEAR(state(Ttp, Dl, z).e, 0.0, 1e-9);
  EXPECT_NEAR(state(Ttp, Dl, z).s, 0.0, 1e-12);
  cubic = 0;
  PxUseCubicModel(&cubic);
  // the differences between states do not depend on the reference state
  const Props a = state(400.0, 40.0, z), b = state(600.0, 1.0, z);
  ASSERT_EQ(setReference("NBP"), 0);
  const Props a2 = state(400.0, 40.0, z), b2 = state(600.0, 1.0, z);
  EXPECT_GT(std::fabs(a2.h - a.h), 1.0);
  EXPECT_NEAR(a2.h - b2.h, a.h - b.h, 1e-8);
  EXPECT_NEAR(a2.s - b2.s, a.s - b.s, 1e-11);
  // refrigerants: h = 200 kJ/kg, s = 1 kJ/(kg K) for the saturated liquid at 0 C
  struct Case {
    const char* file;
    const char* code;
  } cases[] = {{"R134A.FLD", "IIR"}, {"R1234YF.FLD", "IIR"}, {"AMMONIA.FLD", "IIR"}, {"R410A.PPF", "IIR"},
               {"NITROGEN.FLD", "NBP"}, {"ETHANOL.FLD", "NBP"}, {"CYCLOPRO.FLD", "OTH"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_EQ(setup({c.file}), 0);
    EXPECT_EQ(defaultReference(), c.code);
    if (std::string(c.code) != "IIR") continue;
    double T = 273.15;
    PxSaturationT(&T, z.data(), &one, &p, &Dl, &Dv, x.data(), y.data(), &ierr, herr, 255);
    ASSERT_EQ(ierr, 0);
    const double m = fluidInfo().M;
    EXPECT_NEAR(state(T, Dl, z).h / m, 200.0, 1e-9);
    EXPECT_NEAR(state(T, Dl, z).s / m, 1.0, 1e-12);
  }
}

// Every fluid's limits are its equation's own range as its file states it: the
// lowest and highest temperature and the highest pressure published with the
// equation, and its densest state within them, at the highest pressure where
// the melting line reaches it (at the lowest temperature without a melting
// line). States up to that pressure on the melting line, and below it on the
// triple point's isotherm, are answered without a warning.
TEST(DataSet, EveryFluidsLimitsAreItsEquationsOwnRange) {
  auto z = comp({1.0});
  for (const auto& f : allFluidFiles()) {
    SCOPED_TRACE(f);
    const auto stated = statedRange(f);
    ASSERT_EQ(setup({f}), 0);
    double Tmin, Tmax, Dmax, pmax, T0 = 300, D0 = 0, p0 = 0;
    px_int one = 1, ierr = -1;
    char htyp[3] = {'E', 'O', 'S'}, herr[255];
    PxFluidLimits(htyp, &one, &T0, &D0, &p0, &Tmin, &Tmax, &Dmax, &pmax, &ierr, herr, 3, 255);
    // (the file's lines carry six digits)
    const double got[] = {Tmin, Tmax, pmax, Dmax};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], stated[i], 5e-6 * stated[i]) << i;
    const double Tmelt = onMeltingLine(PxMeltingTemperature, pmax), Tdense = Tmelt > Tmin ? Tmelt : Tmin;
    const FlashResult densest = flashTP(Tdense, pmax, z);
    ASSERT_EQ(densest.ierr, 0) << densest.msg << " at " << Tdense << " K";
    EXPECT_LE(densest.D, Dmax);
    EXPECT_GT(densest.D, (1 - 1e-5) * Dmax);
    for (double x : {0.25, 0.5, 0.75}) {
      const double T = Tmin + x * (Tdense - Tmin), pm = onMeltingLine(PxMeltingPressure, T);
      for (double p : {pm > 0 ? std::min(pm, pmax) : 0.0, x * pmax}) {
        if (!(p > 0) || (T == Tmin && pm > 0 && p > pm)) continue;
        const FlashResult r = flashTP(T, p, z);
        EXPECT_EQ(r.ierr, 0) << r.msg << " at " << T << " K, " << p << " kPa";
      }
    }
  }
}

// Liquid helium at 4.2 K is answered up to its melting pressure, far above the
// 1.1 times the triple point's liquid density that once bounded it (1.74 MPa).
TEST(DataSet, LiquidHeliumIsAnsweredUpToItsMeltingPressure) {
  auto z = comp({1.0});
  ASSERT_EQ(setup({"HELIUM.FLD"}), 0);
  const double pm = onMeltingLine(PxMeltingPressure, 4.2);
  ASSERT_GT(pm, 10000.0);
  for (double p = 1000.0; p <= pm; p += 500.0) {
    const FlashResult r = flashTP(4.2, p, z);
    ASSERT_EQ(r.ierr, 0) << r.msg << " at " << p << " kPa";
    ASSERT_EQ(r.q, -998.0);
  }
}

}  // namespace dataset_test
