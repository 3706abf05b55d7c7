// A pseudo-pure fluid stands for a blend with a glide: its bubble point lies on
// the bubble line of its file (`ANC pL`), its dew point on the dew line (`ANC
// pV`), and each phase's density is the equation's at that state.
#include <json/json.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "praxol_fixture.hpp"

using namespace praxol_test;

namespace {

// One pressure line of a fluid file, read straight from its JSON text: p =
// red exp(f sum n_i theta^t_i), theta = 1 - T/Tr, f = Tr/T or 1 (kPa).
struct Line {
  double Tr = 0, red = 0;
  bool tauR = false;
  std::vector<double> n, t;
  double at(double T) const {
    const double theta = std::max(1.0 - T / Tr, 0.0);
    double s = 0;
    for (size_t i = 0; i < n.size(); ++i) s += n[i] * std::pow(theta, t[i]);
    return red * std::exp(tauR ? s * Tr / T : s);
  }
};

Line lineOf(const std::string& file, const std::string& kind) {
  std::ifstream in(std::string(PRAXOL_SOURCE_DATA) + "/fluids/" + file);
  std::string text;
  Line l;
  while (std::getline(in, text)) {
    if (text.rfind("ANC " + kind + " ", 0) != 0) continue;
    Json::Value v;
    std::istringstream(text.substr(5 + kind.size())) >> v;
    l.Tr = v["T_r"].asDouble();
    l.red = v["reducing_value"].asDouble() / 1000.0;
    l.tauR = v["using_tau_r"].asBool();
    for (const auto& x : v["n"]) l.n.push_back(x.asDouble());
    for (const auto& x : v["t"]) l.t.push_back(x.asDouble());
  }
  return l;
}

std::vector<std::string> pseudoPureFiles() {
  std::vector<std::string> out;
  for (const auto& f : allFluidFiles())
    if (isPseudoPure(f)) out.push_back(f);
  return out;
}

struct Sat {
  double value = 0, Dl = 0, Dv = 0;
  int ierr = 0;
  std::string msg;
};

// A bubble (kph 1) or dew (kph 2) point at T (byT) or at p.
Sat saturation(bool byT, double value, int kph) {
  Sat s;
  auto z = comp({1.0});
  Comp20 x{}, y{};
  px_int k = kph, ierr = 0;
  char herr[255];
  if (byT)
    PxSaturationT(&value, z.data(), &k, &s.value, &s.Dl, &s.Dv, x.data(), y.data(), &ierr, herr, 255);
  else
    PxSaturationP(&value, z.data(), &k, &s.value, &s.Dl, &s.Dv, x.data(), y.data(), &ierr, herr, 255);
  s.ierr = ierr;
  s.msg = text(herr, 255);
  return s;
}

Sat satT(double T, int kph) { return saturation(true, T, kph); }
Sat satP(double p, int kph) { return saturation(false, p, kph); }

double densityAt(double T, double p, int kph) {
  auto z = comp({1.0});
  px_int k = kph, guess = 0, ierr = 0;
  double D = 0;
  char herr[255];
  PxDensity(&T, &p, z.data(), &k, &guess, &D, &ierr, herr, 255);
  return ierr == 0 ? D : 0.0;
}

double criticalT() {
  auto z = comp({1.0});
  double Tc = 0, pc = 0, Dc = 0;
  px_int ierr = 0;
  char herr[255];
  PxCriticalPoint(z.data(), &Tc, &pc, &Dc, &ierr, herr, 255);
  return Tc;
}

}  // namespace

// The figures of the blends most used: R407C at 290 K and at 1 MPa, air at
// one atmosphere and at 100 K.
TEST(PseudoPure, TheBlendsHaveTheirGlide) {
  struct Case {
    const char* file;
    bool byT;
    double value, bubble, dew, tol;
  };
  for (const Case& c : {Case{"R407C.PPF", true, 290.0, 949.16, 800.08, 0.01},
                        Case{"R407C.PPF", false, 1000.0, 291.84, 297.47, 0.005},
                        Case{"AIR.PPF", false, 101.325, 78.90, 81.72, 0.005},
                        Case{"AIR.PPF", true, 100.0, 663.1, 567.4, 0.05},
                        Case{"R404A.PPF", true, 290.0, 1005.87, 993.53, 0.005}}) {
    SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.value));
    ASSERT_EQ(setup({c.file}), 0);
    const Sat b = c.byT ? satT(c.value, 1) : satP(c.value, 1), d = c.byT ? satT(c.value, 2) : satP(c.value, 2);
    ASSERT_EQ(b.ierr, 0) << b.msg;
    ASSERT_EQ(d.ierr, 0) << d.msg;
    EXPECT_NEAR(b.value / c.bubble, 1.0, c.tol / c.bubble * 10) << b.value;
    EXPECT_NEAR(d.value / c.dew, 1.0, c.tol / c.dew * 10) << d.value;
  }
  // R407C's saturated vapour at 290 K is the dew point's (0.3956 mol/dm3), not
  // the vapour at one pressure between the lines (0.4422)
  ASSERT_EQ(setup({"R407C.PPF"}), 0);
  EXPECT_NEAR(satT(290.0, 2).Dv, 0.3956, 5e-4);
}

// Every pseudo-pure fluid, from its triple point to next to its critical
// point: by temperature the pressures of its own lines, by pressure the
// temperatures where its lines reach it, each phase's density the equation's
// at that temperature and pressure; by pressure and by temperature the same
// points.
TEST(PseudoPure, EveryPseudoPureFluidIsOnItsOwnBubbleAndDewLines) {
  const auto files = pseudoPureFiles();
  ASSERT_GE(files.size(), 6u);
  for (const auto& f : files) {
    ASSERT_EQ(setup({f}), 0) << f;
    const Line bubble = lineOf(f, "pL"), dew = lineOf(f, "pV");
    ASSERT_FALSE(bubble.n.empty()) << f;
    ASSERT_FALSE(dew.n.empty()) << f;
    double Ttp = 0, Tc = criticalT(), Tlow, Thigh, Dmax, pmax, T0 = 0, D0 = 0, p0 = 0;
    {
      px_int one = 1, ierr = 0;
      char htyp[3] = {'E', 'O', 'S'}, herr[255];
      PxFluidLimits(htyp, &one, &T0, &D0, &p0, &Tlow, &Thigh, &Dmax, &pmax, &ierr, herr, 3, 255);
      Ttp = Tlow;
    }
    for (double r : {0.0, 0.2, 0.5, 0.8, 0.95}) {
      const double T = Ttp + r * (Tc - Ttp);
      SCOPED_TRACE(f + " T=" + std::to_string(T));
      for (int kph : {1, 2}) {
        const Line& line = kph == 1 ? bubble : dew;
        const Sat s = satT(T, kph);
        ASSERT_EQ(s.ierr, 0) << s.msg;
        EXPECT_NEAR(s.value / line.at(T), 1.0, 1e-12) << "kph " << kph;
        // (next to the critical point a phase without a root of its own at
        // that pressure is the one on the other line at this temperature)
        const double pOther = (kph == 1 ? dew : bubble).at(T);
        const double Dl = densityAt(T, s.value, 1), Dv = densityAt(T, s.value, 2);
        EXPECT_NEAR(s.Dl / (Dl > 0 ? Dl : densityAt(T, pOther, 1)), 1.0, 1e-9) << "kph " << kph;
        EXPECT_NEAR(s.Dv / (Dv > 0 ? Dv : densityAt(T, pOther, 2)), 1.0, 1e-9) << "kph " << kph;
        const Sat back = satP(s.value, kph);
        ASSERT_EQ(back.ierr, 0) << back.msg;
        EXPECT_NEAR(back.value, T, 1e-8 * T) << "kph " << kph;
        EXPECT_NEAR(back.Dl / s.Dl, 1.0, 1e-6);
        EXPECT_NEAR(back.Dv / s.Dv, 1.0, 1e-6);
      }
      EXPECT_GE(satT(T, 1).value, satT(T, 2).value);
    }
  }
}

// Next to the critical point a bubble point's vapour is not its liquid, nor a
// dew point's liquid its vapour (R407C from 0.84 pc, air from 0.89 pc once
// gave one density for both): up to 0.99 pc, by pressure and by temperature,
// the liquid is denser than the vapour, and the phase without a root of its
// own is the other line's at that temperature.
TEST(PseudoPure, NextToTheCriticalPointEachPhaseOfASaturationPointKeepsItsOwnDensity) {
  for (const char* file : {"R407C.PPF", "AIR.PPF"}) {
    ASSERT_EQ(setup({file}), 0) << file;
    auto z = comp({1.0});
    double Tc = 0, pc = 0, Dc = 0;
    px_int ierr = 0;
    char herr[255];
    PxCriticalPoint(z.data(), &Tc, &pc, &Dc, &ierr, herr, 255);
    for (double r : {0.8, 0.84, 0.86, 0.89, 0.9, 0.95, 0.99}) {
      for (int kph : {1, 2}) {
        SCOPED_TRACE(std::string(file) + " " + std::to_string(r) + " pc, kph " + std::to_string(kph));
        const Sat s = satP(r * pc, kph);
        ASSERT_EQ(s.ierr, 0) << s.msg;
        EXPECT_GT(s.Dl, 1.02 * s.Dv) << s.Dl << " " << s.Dv;
        EXPECT_GT(s.Dl, Dc);
        EXPECT_LT(s.Dv, Dc);
        const Sat byT = satT(s.value, kph);
        ASSERT_EQ(byT.ierr, 0) << byT.msg;
        EXPECT_NEAR(byT.Dl / s.Dl, 1.0, 1e-6);
        EXPECT_NEAR(byT.Dv / s.Dv, 1.0, 1e-6);
      }
    }
  }
}

// An isobar through the glide: liquid up to the bubble point, two phases whose
// vapour fraction rises from 0 to 1, vapour from the dew point on; the flashes
// from other inputs find the same states, and a quality of 0 or 1 is the
// bubble or dew point.
TEST(PseudoPure, AnIsobarThroughTheGlide) {
  for (const auto& f : pseudoPureFiles()) {
    ASSERT_EQ(setup({f}), 0) << f;
    const double Tc = criticalT();
    auto z = comp({1.0});
    const double Tmid = 0.8 * Tc;
    const Sat b = satT(Tmid, 1);
    ASSERT_EQ(b.ierr, 0) << f;
    const double p = b.value;
    const Sat bp = satP(p, 1), dp = satP(p, 2);
    ASSERT_EQ(bp.ierr, 0);
    ASSERT_EQ(dp.ierr, 0);
    const double Tb = bp.value, Td = dp.value;
    SCOPED_TRACE(f + " p=" + std::to_string(p) + " glide " + std::to_string(Tb) + "-" + std::to_string(Td));
    EXPECT_GE(Td, Tb);
    const FlashResult liquid = flashTP(Tb - 1.0, p, z), vapour = flashTP(Td + 1.0, p, z);
    EXPECT_LT(liquid.q, 0.0);
    EXPECT_GT(vapour.q, 1.0);
    // (the R365mfc/PFPE blend's file gives one line for both)
    if (lineOf(f, "pL").n == lineOf(f, "pV").n) continue;
    EXPECT_GT(Td - Tb, 0.01);
    double lastQ = 0;
    for (double r : {0.25, 0.5, 0.75}) {
      const FlashResult two = flashTP(Tb + r * (Td - Tb), p, z);
      ASSERT_EQ(two.ierr, 0) << two.msg;
      EXPECT_NEAR(two.q, r, 1e-6);
      EXPECT_GT(two.q, lastQ);
      lastQ = two.q;
      // the same state from T and D, and from p and h
      const FlashResult td = flashTD(two.T, two.D, z);
      ASSERT_EQ(td.ierr, 0) << td.msg;
      EXPECT_NEAR(td.p / p, 1.0, 1e-7);
      EXPECT_NEAR(td.q, two.q, 1e-6);
      FlashResult ph;
      double pp = p, h = two.h;
      char herr[255];
      PxFlashPH(&pp, &h, z.data(), &ph.T, &ph.D, &ph.Dl, &ph.Dv, ph.x.data(), ph.y.data(), &ph.q, &ph.e, &ph.s,
                &ph.cv, &ph.cp, &ph.w, &ph.ierr, herr, 255);
      ASSERT_EQ(ph.ierr, 0) << text(herr, 255);
      EXPECT_NEAR(ph.T, two.T, 1e-6);
    }
    for (double q : {0.0, 1.0}) {
      FlashResult r;
      double pp = p, qq = q;
      px_int kq = 1;
      char herr[255];
      PxFlashPQ(&pp, &qq, z.data(), &kq, &r.T, &r.D, &r.Dl, &r.Dv, r.x.data(), r.y.data(), &r.e, &r.h, &r.s,
                &r.cv, &r.cp, &r.w, &r.ierr, herr, 255);
      ASSERT_EQ(r.ierr, 0) << text(herr, 255);
      EXPECT_NEAR(r.T, q == 0 ? Tb : Td, 1e-8 * Tb);
      EXPECT_NEAR(r.D, q == 0 ? bp.Dl : dp.Dv, 1e-8 * r.D);
    }
  }
}
