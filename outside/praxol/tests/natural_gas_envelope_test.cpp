// The phase envelope of natural gases of fourteen components (nitrogen,
// carbon dioxide and the alkanes up to decane): traced whole round the
// critical point, so that the upper dew branch between the cricondentherm
// and the cricondenbar is there by density and by pressure, and the bubble
// points next to the critical pressure are answered or refused with their
// reason, never left as a search that did not converge.
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "praxol_fixture.hpp"

namespace natural_gas_envelope_test {

using namespace praxol_test;

namespace {

const std::vector<std::string> kComponents = {"METHANE.FLD", "NITROGEN.FLD",  "CO2.FLD",      "ETHANE.FLD",
                                              "PROPANE.FLD", "ISOBUTAN.FLD",  "BUTANE.FLD",   "IPENTANE.FLD",
                                              "PENTANE.FLD", "HEXANE.FLD",    "HEPTANE.FLD",  "OCTANE.FLD",
                                              "NONANE.FLD",  "DECANE.FLD"};

// A rich gas: critical point 214.8 K and 7.92 MPa, cricondentherm 310.8 K
// (at some 4.7 MPa), cricondenbar 12.0 MPa.
const Comp20 kRichGas = {0.82737602383572129,    0.065899362550259064,   0.027275806367607763,
                         0.025776233198871238,   0.031948449239634386,   0.0031545224993063605,
                         0.013704290032759768,   0.0011602817388809768,  0.0012590431864861217,
                         0.0010597077037327871,  0.00094621698437336141, 0.00017993937212494124,
                         0.00015057811423645334, 0.0001095451760055096};

// The envelope is known whole where a dew point far above the gas's
// temperatures is refused as lying above its cricondentherm.
bool tracedWhole(const Comp20& z) {
  const SatPoint far = saturationT(600, z, 2);
  return far.ierr == 4 && far.msg.find("cricondentherm") != std::string::npos;
}

}  // namespace

// The dew line by density, as the p-T diagram draws it from the vapour's
// density on to the critical one: every point there, through the
// cricondentherm and the cricondenbar, in one smooth curve; at 9 MPa the dew
// point by pressure on it. (The envelope stopped short of the critical point:
// no dew point from 0.5 to 9.5 mol/dm3, the upper branch a straight line.)
TEST(FourteenComponentGas, ItsUpperDewBranchIsTracedThroughTheCricondenthermAndTheCricondenbar) {
  ASSERT_EQ(setup(kComponents), 0);
  EXPECT_TRUE(tracedWhole(kRichGas));
  SatPoint last;
  double highestT = 0, highestP = 0;
  for (double D = 0.5; D <= 12.0; D += 0.25) {
    SCOPED_TRACE(D);
    int kr = 0;
    const SatPoint s = saturationD(D, kRichGas, 2, kr);
    ASSERT_EQ(s.ierr, 0) << s.msg;
    ASSERT_EQ(kr, 2);
    EXPECT_NEAR(s.Dv, D, 1e-9 * D);
    if (last.T > 0) {
      EXPECT_LT(std::fabs(s.T - last.T), 6.0);
      EXPECT_LT(std::fabs(s.p - last.p), 700.0);
    }
    highestT = std::max(highestT, s.T);
    highestP = std::max(highestP, s.p);
    last = s;
  }
  EXPECT_NEAR(highestT, 310.77, 0.05);  // the cricondentherm
  EXPECT_NEAR(highestP, 12018, 10);     // the cricondenbar
  EXPECT_LT(last.T, 232);               // on towards the critical point
  const SatPoint at9 = saturationP(9000, kRichGas, 2);
  ASSERT_EQ(at9.ierr, 0) << at9.msg;
  EXPECT_NEAR(at9.T, 301.07, 0.01);
  int kr = 0;
  const SatPoint back = saturationD(at9.Dv, kRichGas, 2, kr);
  ASSERT_EQ(back.ierr, 0) << back.msg;
  EXPECT_NEAR(back.T, at9.T, 1e-6 * at9.T);
  EXPECT_NEAR(back.p, 9000, 1e-6 * 9000);
}

// Its bubble points by pressure up to the critical pressure are those by
// temperature; above it the bubble line has ended and the refusal says so.
// (The searches did not converge from 8.25 MPa on, 16 pressures.)
TEST(FourteenComponentGas, ItsBubblePointsByPressureNextToTheCriticalPressureAreAnsweredOrRefusedWithTheReason) {
  ASSERT_EQ(setup(kComponents), 0);
  for (double p = 7000; p <= 11000; p += 250) {
    SCOPED_TRACE(p);
    const SatPoint s = saturationP(p, kRichGas, 1);
    if (p <= 7750) {
      ASSERT_EQ(s.ierr, 0) << s.msg;
      const SatPoint back = saturationT(s.T, kRichGas, 1);
      ASSERT_EQ(back.ierr, 0) << back.msg;
      EXPECT_NEAR(back.p, p, 1e-6 * p);
    } else {
      EXPECT_EQ(s.ierr, 4) << s.msg;
      EXPECT_EQ(s.msg.find("did not converge"), std::string::npos) << s.msg;
    }
  }
}

// A seeded random set of such gases, around a typical composition: each
// envelope is traced whole. (Three of these 20 stopped short of their
// critical point, where the Newton steps of the approach no longer settled.)
TEST(FourteenComponentGas, ASeededSetOfGasesHasEveryEnvelopeTracedWhole) {
  ASSERT_EQ(setup(kComponents), 0);
  const double typical[14] = {0,      0.05,   0.02,   0.07,    0.03,    0.006,   0.008,
                              0.003,  0.003,  0.0015, 0.0008,  0.0004,  0.00015, 0.00006};
  std::mt19937 rng(2);
  std::uniform_real_distribution<double> uniform(0, 1);
  for (int n = 0; n < 20; ++n) {
    Comp20 z{};
    double rest = 0;
    for (int i = 1; i < 14; ++i) {
      z[static_cast<size_t>(i)] = typical[i] * std::exp(2.0 * (uniform(rng) - 0.5));
      rest += z[static_cast<size_t>(i)];
    }
    z[0] = 1 - rest;
    EXPECT_TRUE(tracedWhole(z)) << "gas " << n;
  }
}

}  // namespace natural_gas_envelope_test
