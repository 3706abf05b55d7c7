// The AGA8 detail method: its equation and ideal-gas part against the
// published check values (all 21 components, more than a set-up takes, so the
// model of the data file is evaluated here directly), the same equation
// answering through the entry points in the AGA8 mode, what stays with the main
// model, the refusal of components outside the method, and the mode's end.
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "aga8.hpp"
#include "praxol_fixture.hpp"

namespace aga8_test {

using namespace praxol_test;

namespace {

// The file of each component of the method, by CAS number.
const std::map<std::string, std::string> kFileOfCas = {
    {"74-82-8", "METHANE.FLD"},   {"7727-37-9", "NITROGEN.FLD"}, {"124-38-9", "CO2.FLD"},
    {"74-84-0", "ETHANE.FLD"},    {"74-98-6", "PROPANE.FLD"},    {"75-28-5", "ISOBUTAN.FLD"},
    {"106-97-8", "BUTANE.FLD"},   {"78-78-4", "IPENTANE.FLD"},   {"109-66-0", "PENTANE.FLD"},
    {"110-54-3", "HEXANE.FLD"},   {"142-82-5", "HEPTANE.FLD"},   {"111-65-9", "OCTANE.FLD"},
    {"111-84-2", "NONANE.FLD"},   {"124-18-5", "DECANE.FLD"},    {"1333-74-0", "HYDROGEN.FLD"},
    {"7782-44-7", "OXYGEN.FLD"},  {"630-08-0", "CO.FLD"},        {"7732-18-5", "WATER.FLD"},
    {"7783-06-4", "H2S.FLD"},     {"7440-59-7", "HELIUM.FLD"},   {"7440-37-1", "ARGON.FLD"}};

struct Check {
  std::vector<std::string> cas;
  std::vector<double> x;
  std::map<std::string, double> v0, v1;  // the state from T and p; the pressure from T and D
};

Check checkValues() {
  Check c;
  std::ifstream in(std::string(PRAXOL_TEST_DATA) + "/aga8_check.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream ss(line);
    std::string a, key;
    ss >> a;
    if (a == "cas") {
      std::string cas;
      while (ss >> cas) c.cas.push_back(cas);
      continue;
    }
    ss >> key;
    if (key == "x") {
      double v;
      while (ss >> v) c.x.push_back(v);
      continue;
    }
    double v;
    ss >> v;
    (a == "0" ? c.v0 : c.v1)[key] = v;
  }
  return c;
}

// The detail method of the data file for the given components, evaluated
// directly: properties at (T, D) in its own reference state.
struct Direct {
  std::shared_ptr<const praxol::Aga8Data> data;
  std::unique_ptr<praxol::Aga8Detail> model;
  std::vector<praxol::FluidData> ideal;  // carriers of each component's ideal-gas terms
  std::vector<double> M;

  explicit Direct(const std::vector<std::string>& cas) {
    std::string error;
    data = praxol::loadAga8(fluidsDir() + "AGA8.DAT", error);
    if (!data) return;
    std::vector<int> index;
    for (const auto& c : cas) {
      const int k = data->index(c);
      index.push_back(k);
      praxol::FluidData f;
      f.Tred = 300.0;
      f.Dred = 10.0;
      f.ideal = praxol::aga8IdealTerms(*data, k, f.Tred, f.Dred);
      ideal.push_back(f);
      M.push_back(data->comps[k].M);
    }
    model = std::make_unique<praxol::Aga8Detail>(data, index);
  }

  struct Props {
    double p, Z, dPdD, d2PdD2, dPdT, U, H, S, Cv, Cp, W, G, JT, kappa;
  };

  Props at(double T, double D, const std::vector<double>& x) const {
    const double R = data->R;
    const praxol::Derivs r = model->residual(T, D, x.data());
    double a = 0, aT = 0, aTT = 0, Mm = 0;
    for (size_t i = 0; i < x.size(); ++i) {
      if (x[i] <= 0) continue;
      const praxol::Derivs d = ideal[i].idealPart(T, D);
      a += x[i] * (d.a + std::log(x[i]));
      aT += x[i] * d.aT;
      aTT += x[i] * d.aTT;
      Mm += x[i] * M[i];
    }
    Props p{};
    p.Z = 1 + r.aD;
    p.p = D * R * T * p.Z;
    p.dPdD = R * T * (1 + 2 * r.aD + r.aDD);
    p.d2PdD2 = R * T / D * (2 * r.aD + 4 * r.aDD + r.aDDD);
    p.dPdT = D * R * (1 + r.aD + r.aDT);
    p.U = -R * T * (aT + r.aT);
    p.H = p.U + p.p / D;
    p.S = R * (-(aT + r.aT) - (a + r.a));
    p.Cv = -R * (2 * (aT + r.aT) + aTT + r.aTT);
    p.Cp = p.Cv + T * p.dPdT * p.dPdT / (D * D * p.dPdD);
    p.W = std::sqrt(p.Cp / p.Cv * p.dPdD * 1000.0 / Mm);
    p.G = R * T * (a + r.a) + p.p / D;
    p.JT = (T * p.dPdT / (D * D * p.dPdD) - 1.0 / D) / p.Cp;
    p.kappa = p.W * p.W * Mm / (1000.0 * R * T * p.Z);
    return p;
  }

  // density from (T, p) by Newton steps from the ideal gas
  double density(double T, double p, const std::vector<double>& x) const {
    double D = p / (data->R * T);
    for (int it = 0; it < 100; ++it) {
      const Props s = at(T, D, x);
      const double step = (s.p - p) / s.dPdD;
      D -= step;
      if (std::fabs(step) < 1e-15 * D) break;
    }
    return D;
  }
};

void useAga8(int expected = 0) {
  px_int ierr = -99;
  char herr[255];
  PxUseAga8Model(&ierr, herr, 255);
  ASSERT_EQ(ierr, expected) << text(herr, 255);
}

void ownReference(int on) {
  using Fn = void (*)(px_int*);
  static auto fn = reinterpret_cast<Fn>(dlsym(RTLD_DEFAULT, "PxAga8OwnReference"));
  ASSERT_NE(fn, nullptr);
  px_int v = on;
  fn(&v);
}

// The gas of the method's own components used through the entry points.
const std::vector<std::string> kGas = {"METHANE.FLD", "NITROGEN.FLD", "CO2.FLD",    "ETHANE.FLD", "PROPANE.FLD",
                                       "ISOBUTAN.FLD", "BUTANE.FLD",  "PENTANE.FLD", "HEXANE.FLD", "HYDROGEN.FLD"};
const Comp20 kGasZ = comp({0.83, 0.04, 0.02, 0.06, 0.025, 0.005, 0.006, 0.004, 0.002, 0.008});

struct Extended {
  double p, e, h, s, cv, cp, w, Z, hjt, A, G, k, b, dpdD, d2, dpdT, dDdT, dDdp, s1, s2, s3, s4;
};

Extended extended(double T, double D, Comp20 z) {
  Extended r{};
  PxStateExtended(&T, &D, z.data(), &r.p, &r.e, &r.h, &r.s, &r.cv, &r.cp, &r.w, &r.Z, &r.hjt, &r.A, &r.G, &r.k,
                  &r.b, &r.dpdD, &r.d2, &r.dpdT, &r.dDdT, &r.dDdp, &r.s1, &r.s2, &r.s3, &r.s4);
  return r;
}

double densityTP(double T, double p, Comp20 z, int* ierr = nullptr) {
  px_int kph = 2, kguess = 0, e = -99;
  double D = 0;
  char herr[255];
  PxDensity(&T, &p, z.data(), &kph, &kguess, &D, &e, herr, 255);
  if (ierr) *ierr = e;
  return D;
}

}  // namespace

// The 21-component gas at 400 K and 50 MPa: density, compressibility factor,
// pressure derivatives and caloric properties in the method's own reference
// state, and the pressure from temperature and density, all to 1e-9.
TEST(Aga8Detail, MeetsItsPublishedCheckValues) {
  const Check c = checkValues();
  ASSERT_EQ(c.cas.size(), 21u);
  ASSERT_EQ(c.x.size(), 21u);
  const Direct m(c.cas);
  ASSERT_TRUE(m.model);
  const double T = c.v0.at("T"), p = c.v0.at("P");
  const double D = m.density(T, p, c.x);
  EXPECT_NEAR(D, c.v0.at("D"), 1e-9 * c.v0.at("D"));
  const auto s = m.at(T, D, c.x);
  const std::pair<const char*, double> got[] = {
      {"Z", s.Z},   {"dPdD", s.dPdD}, {"d2PdD2", s.d2PdD2}, {"dPdT", s.dPdT}, {"U", s.U},
      {"H", s.H},   {"S", s.S},       {"Cv", s.Cv},         {"Cp", s.Cp},     {"W", s.W},
      {"G", s.G},   {"JT", s.JT},     {"kappa", s.kappa}};
  for (const auto& [key, v] : got) EXPECT_NEAR(v, c.v0.at(key), 1e-9 * std::fabs(c.v0.at(key))) << key;
  const auto s1 = m.at(c.v1.at("T"), c.v1.at("D"), c.x);
  EXPECT_NEAR(s1.p, c.v1.at("P"), 1e-9 * c.v1.at("P"));
}

// Through the entry points, a mixture in the AGA8 mode answers from the same
// equation: density from T and p and the state at T and D (in the method's own
// reference state here) as computed directly.
TEST(Aga8Mode, EntryPointsAnswerFromTheDetailMethod) {
  std::vector<std::string> cas;
  std::vector<double> x;
  for (size_t i = 0; i < kGas.size(); ++i) {
    for (const auto& [c, f] : kFileOfCas)
      if (f == kGas[i]) cas.push_back(c);
    x.push_back(kGasZ[i]);
  }
  const Direct m(cas);
  ASSERT_TRUE(m.model);
  ownReference(1);
  ASSERT_EQ(setup(kGas), 0);
  useAga8();
  ownReference(0);
  for (auto [T, p] : {std::pair{300.0, 5000.0}, std::pair{400.0, 50000.0}, std::pair{280.0, 2000.0}}) {
    SCOPED_TRACE(T);
    int ierr = -1;
    const double D = densityTP(T, p, kGasZ, &ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_NEAR(D, m.density(T, p, x), 1e-11 * D);
    const auto want = m.at(T, D, x);
    const Extended got = extended(T, D, kGasZ);
    EXPECT_NEAR(got.p, want.p, 1e-11 * want.p);
    EXPECT_NEAR(got.h, want.H, 1e-10 * std::fabs(want.H) + 1e-9);
    EXPECT_NEAR(got.s, want.S, 1e-10 * std::fabs(want.S) + 1e-9);
    EXPECT_NEAR(got.cp, want.Cp, 1e-10 * want.Cp);
    EXPECT_NEAR(got.w, want.W, 1e-10 * want.W);
    EXPECT_NEAR(got.dpdT, want.dPdT, 1e-10 * want.dPdT);
    // a TP flash in one phase gives the same density
    const FlashResult f = flashTP(T, p, kGasZ);
    ASSERT_EQ(f.ierr, 0) << f.msg;
    ASSERT_TRUE(f.q < 0 || f.q > 1) << f.q;
    EXPECT_NEAR(f.D, D, 1e-10 * D);
  }
}

// In the AGA8 mode the limits are the method's own published range: a state
// outside it is computed with the warning an equation's limits give (as in the
// GERG mode), far outside it is refused, and the limits calls report that range.
TEST(Aga8Mode, StatesOutsideTheMethodsRangeAnswerItsWarning) {
  const Comp20 z = comp({0.9, 0.1});
  auto limits = [&](double T, double p, double& Tmin, double& Tmax, double& pmax) {
    char htyp[3] = {'E', 'O', 'S'}, herr[255];
    double D = 0, Dmax = 0;
    Comp20 zz = z;
    px_int ierr = -99;
    PxMixtureLimits(htyp, &T, &D, &p, zz.data(), &Tmin, &Tmax, &Dmax, &pmax, &ierr, herr, 3, 255);
    return static_cast<int>(ierr);
  };
  ASSERT_EQ(setup({"METHANE.FLD", "ETHANE.FLD"}), 0);
  double Tmin, Tmax, pmax;
  limits(300, 1000, Tmin, Tmax, pmax);
  const double mainTmax = Tmax, mainPmax = pmax;
  ASSERT_GT(mainTmax, 600.0);  // the main equations reach far beyond the method
  useAga8();
  EXPECT_EQ(limits(300, 1000, Tmin, Tmax, pmax), 0);
  EXPECT_EQ(Tmin, 143.15);
  EXPECT_EQ(Tmax, 473.15);
  EXPECT_EQ(pmax, 140000.0);
  EXPECT_EQ(limits(550, 1000, Tmin, Tmax, pmax), -4);
  EXPECT_EQ(limits(300, 200000, Tmin, Tmax, pmax), -4);
  EXPECT_EQ(limits(130, 100, Tmin, Tmax, pmax), -2);
  struct Case {
    double T, p;
    int sign;  // 0 within, -1 warning, +1 refused
  } cases[] = {{300, 5000, 0}, {550, 5000, -1}, {300, 200000, -1}, {800, 5000, 1}};
  for (const auto& c : cases) {
    const FlashResult f = flashTP(c.T, c.p, z);
    SCOPED_TRACE(c.T);
    if (c.sign == 0) {
      EXPECT_EQ(f.ierr, 0) << f.msg;
    } else if (c.sign < 0) {
      EXPECT_LT(f.ierr, 0) << f.msg;
      EXPECT_GT(f.D, 0);
    } else {
      EXPECT_GT(f.ierr, 0) << f.msg;
    }
  }
  // the next set-up ends the mode and its range
  ASSERT_EQ(setup({"METHANE.FLD", "ETHANE.FLD"}), 0);
  EXPECT_EQ(limits(550, 1000, Tmin, Tmax, pmax), 0);
  EXPECT_EQ(Tmax, mainTmax);
  EXPECT_EQ(pmax, mainPmax);
}

// Aligned with the main model, the method's enthalpy and entropy share the
// main model's reference state: its ideal gas at 298.15 K and 101.325 kPa has
// the main model's values, and a dense gas differs only by the equations.
TEST(Aga8Mode, PropertiesShareTheMainModelsReferenceState) {
  ASSERT_EQ(setup(kGas), 0);
  const Extended idealMain = extended(298.15, 0.0, kGasZ);
  const double D = densityTP(300.0, 8000.0, kGasZ);
  const Extended main = extended(300.0, D, kGasZ);
  useAga8();
  const Extended ideal = extended(298.15, 0.0, kGasZ);
  EXPECT_NEAR(ideal.h, idealMain.h, 1e-8 * std::fabs(idealMain.h) + 1e-6);
  // (the entropy of mixing, -R sum x ln x, takes each model's gas constant)
  EXPECT_NEAR(ideal.s, idealMain.s, 1e-5);
  const Extended dense = extended(300.0, D, kGasZ);
  EXPECT_NE(dense.p, main.p);
  EXPECT_NEAR(dense.p, main.p, 2e-3 * main.p);
  EXPECT_NEAR(dense.h, main.h, 0.01 * std::fabs(main.h) + 20.0);
  EXPECT_NEAR(dense.s, main.s, 0.05);
}

// Saturation, bubble and dew points stay with the main model.
TEST(Aga8Mode, SaturationAndPhaseSplitsStayWithTheMainModel) {
  auto saturation = [](double T, int kph) {
    std::vector<double> out(4, 0.0);
    Comp20 z = kGasZ, x, y;
    px_int k = kph, ierr = -1;
    char herr[255];
    PxSaturationT(&T, z.data(), &k, &out[0], &out[1], &out[2], x.data(), y.data(), &ierr, herr, 255);
    out[3] = ierr;
    return out;
  };
  ASSERT_EQ(setup(kGas), 0);
  const auto bubble = saturation(180.0, 1), dew = saturation(220.0, 2);
  ASSERT_EQ(bubble[3], 0);
  ASSERT_EQ(dew[3], 0);
  const FlashResult split = flashTP(220.0, 0.5 * dew[0] + 0.5 * bubble[0], kGasZ);
  ASSERT_EQ(split.ierr, 0) << split.msg;
  ASSERT_TRUE(split.q > 0 && split.q < 1);
  useAga8();
  EXPECT_EQ(saturation(180.0, 1), bubble);
  EXPECT_EQ(saturation(220.0, 2), dew);
}

// The detail method is an equation of the gas phase. In its mode a state that
// the main model finds two-phase or liquid is refused with a text that says so
// (its properties there were a pressure other than the one given and a liquid
// of negative compressibility factor); the gas, up to its dew point, is the
// method's. Every predefined mixture of the method's components, each by
// temperature and pressure, by temperature and density and by its quality.
TEST(Aga8Mode, EveryMixtureOfItsComponentsRefusesItsTwoPhaseAndLiquidStates) {
  int served = 0;
  for (const MixtureFile& m : predefinedMixtures()) {
    const bool all = !m.files.empty() && std::all_of(m.files.begin(), m.files.end(), [](const std::string& f) {
      return std::any_of(kFileOfCas.begin(), kFileOfCas.end(), [&](const auto& c) { return c.second == f; });
    });
    if (!all) continue;
    SCOPED_TRACE(m.name);
    ++served;
    ASSERT_LE(setup(m.files), 0);
    // a pressure whose two-phase temperatures lie within the method's range
    double p = 0.8 * m.pc;
    const SatPoint bubble = saturationP(p, m.z, 1), dew = saturationP(p, m.z, 2);
    ASSERT_EQ(bubble.ierr, 0) << bubble.msg;
    ASSERT_EQ(dew.ierr, 0) << dew.msg;
    ASSERT_GT(bubble.T - 10.0, 0.8 * praxol::kAga8Tmin);
    const double Tsplit = 0.5 * (bubble.T + dew.T), Tliquid = bubble.T - 10.0, Tgas = dew.T + 20.0;
    const FlashResult split = flashTP(Tsplit, p, m.z), liquid = flashTP(Tliquid, p, m.z);
    ASSERT_EQ(split.ierr, 0) << split.msg;
    ASSERT_TRUE(split.q > 0 && split.q < 1) << split.q;
    ASSERT_EQ(liquid.ierr, 0) << liquid.msg;
    ASSERT_EQ(liquid.q, -998.0);
    useAga8();
    auto refused = [](const FlashResult& r, const char* why) {
      EXPECT_GT(r.ierr, 0);
      EXPECT_NE(r.msg.find("AGA8 model is valid for the gas phase only"), std::string::npos) << r.msg;
      EXPECT_NE(r.msg.find(why), std::string::npos) << r.msg;
      // and no state is given
      EXPECT_EQ(r.q, 0.0);
      EXPECT_EQ(r.h, 0.0);
    };
    refused(flashTP(Tsplit, p, m.z), "two-phase");
    refused(flashTD(Tsplit, split.D, m.z), "two-phase");
    refused(flashTP(Tliquid, p, m.z), "liquid");
    double q = 0.5, T = 0, D = 0, Dl, Dv, e, h, s, cv, cp, w;
    Comp20 x, y, z = m.z;
    px_int kq = 1, ierr = -1;
    char herr[255];
    PxFlashPQ(&p, &q, z.data(), &kq, &T, &D, &Dl, &Dv, x.data(), y.data(), &e, &h, &s, &cv, &cp, &w, &ierr, herr, 255);
    EXPECT_GT(ierr, 0) << text(herr, 255);
    // the dew point itself is the gas saturated, and the gas beyond it the method's
    q = 1.0;
    PxFlashPQ(&p, &q, z.data(), &kq, &T, &D, &Dl, &Dv, x.data(), y.data(), &e, &h, &s, &cv, &cp, &w, &ierr, herr, 255);
    // (air's below the method's lowest temperature, with its warning)
    EXPECT_LE(ierr, 0) << text(herr, 255);
    EXPECT_NEAR(T, dew.T, 1e-6 * dew.T);
    const FlashResult gas = flashTP(Tgas, p, m.z);
    EXPECT_LE(gas.ierr, 0) << gas.msg;
    EXPECT_GT(gas.q, 1.0);
    EXPECT_NEAR(gas.D, densityTP(Tgas, p, m.z), 1e-10 * gas.D);
  }
  EXPECT_GE(served, 10);
}

// A component outside the method's 21 is refused with a readable text and the
// model stays; a pure fluid keeps its own equation without an error.
TEST(Aga8Mode, ComponentsOutsideTheMethodAreRefusedAndPureFluidsKeepTheirEquation) {
  ASSERT_EQ(setup({"R134A.FLD", "METHANE.FLD"}), -117);
  const auto z = comp({0.2, 0.8});
  const Extended before = extended(300.0, 1.0, z);
  px_int ierr = -99;
  char herr[255];
  PxUseAga8Model(&ierr, herr, 255);
  EXPECT_EQ(ierr, 1);
  EXPECT_NE(text(herr, 255).find("R134a"), std::string::npos) << text(herr, 255);
  EXPECT_EQ(extended(300.0, 1.0, z).p, before.p);
  ASSERT_EQ(setup({"METHANE.FLD"}), 0);
  const Extended pure = extended(300.0, 5.0, comp({1.0}));
  useAga8(0);
  EXPECT_EQ(extended(300.0, 5.0, comp({1.0})).p, pure.p);
}

// The mode lasts until the next set-up, which answers from the main model.
TEST(Aga8Mode, EndsWithTheNextSetUp) {
  ASSERT_EQ(setup(kGas), 0);
  const Extended main = extended(300.0, 3.0, kGasZ);
  useAga8();
  ASSERT_NE(extended(300.0, 3.0, kGasZ).p, main.p);
  ASSERT_EQ(setup(kGas), 0);
  EXPECT_EQ(extended(300.0, 3.0, kGasZ).p, main.p);
}

// Flash round trips over single-phase states in the mode: the density of a TP
// flash gives back the pressure, and that pressure the density.
TEST(Aga8Mode, FlashesInvertEachOtherInOnePhase) {
  ASSERT_EQ(setup(kGas), 0);
  useAga8();
  for (auto [T, p] : {std::pair{300.0, 5000.0}, std::pair{260.0, 12000.0}, std::pair{400.0, 30000.0}}) {
    SCOPED_TRACE(std::to_string(T) + " K " + std::to_string(p) + " kPa");
    const FlashResult a = flashTP(T, p, kGasZ);
    ASSERT_EQ(a.ierr, 0) << a.msg;
    ASSERT_TRUE(a.q < 0 || a.q > 1) << a.q;
    EXPECT_NEAR(a.D, densityTP(T, p, kGasZ), 1e-12 * a.D);
    const FlashResult b = flashTD(T, a.D, kGasZ);
    ASSERT_EQ(b.ierr, 0) << b.msg;
    EXPECT_NEAR(b.p, p, 1e-9 * p);
    EXPECT_NEAR(b.h, a.h, 1e-9 * std::fabs(a.h) + 1e-9);
    EXPECT_NEAR(b.cp, a.cp, 1e-9 * a.cp);
  }
}

}  // namespace aga8_test
