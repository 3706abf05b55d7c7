// What a transport call asks of the equation of state: the critical
// enhancement's reference isotherm is filled in as states need it, so that a
// fluid's first call costs a few evaluations of the equation, not a table of
// thousands.
#include <string>

#include "praxol_fixture.hpp"
#include "transport.hpp"

namespace transport_cost_test {

using namespace praxol_test;

namespace {

// An ideal gas that counts the states asked of it: enough for every term of
// the correlations to be evaluated.
class CountingEos : public praxol::TransportEos {
 public:
  mutable int calls = 0;
  bool at(const praxol::FluidData& f, double T, double rho, praxol::EosPoint& out) const override {
    ++calls;
    out = praxol::EosPoint{};
    out.R = f.R;
    out.p = rho * f.R * T;
    out.dpdrho = f.R * T;
    out.dpdT = rho * f.R;
    out.cv0 = out.cv = 2.5 * f.R;
    out.cp = 3.5 * f.R;
    return true;
  }
};

}  // namespace

TEST(TransportCost, TheCriticalEnhancementsReferenceIsothermFillsInAsStatesNeedIt) {
  for (const char* file : {"NITROGEN.FLD", "CO2.FLD", "R134A.FLD"}) {
    SCOPED_TRACE(file);
    std::string err;
    const praxol::FluidPtr f = praxol::loadFluid(fluidsDir() + file, err);
    ASSERT_TRUE(f) << err;
    // a copy of its own, so that no earlier call has filled anything in
    praxol::FluidData own = *f;
    own.transportCorrelation.reset();
    const praxol::TransportCorrelation& tc = praxol::TransportCorrelation::of(own);
    ASSERT_TRUE(tc.hasConductivity());
    CountingEos eos;
    double eta = 0, tcx = 0;
    tc.evaluate(eos, 1.1 * own.Tc, 0.9 * own.Dc, &eta, &tcx);
    EXPECT_GT(tcx, 0);
    EXPECT_GE(eos.calls, 1);
    EXPECT_LE(eos.calls, 8);
    // a state nearby needs at most the nodes beside it
    const int before = eos.calls;
    tc.evaluate(eos, 1.1 * own.Tc, 0.95 * own.Dc, &eta, &tcx);
    EXPECT_LE(eos.calls - before, 8);
  }
}

}  // namespace transport_cost_test
