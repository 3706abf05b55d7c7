// Values of the current substance that the shell reads: its molar mass and
// its equation limits.
#include "calculator/shell/State.h"
#include "calculator/substance/FluidLibrary.h"
#include "calculator/substance/PropertyCode.h"

namespace praxol::PropertyCode {

void UpdateMolarMass()
{
    double wmm = 0;
    if (ComponentCount > 0)
        PX_CALL(PxMolarMass, BulkComposition.data(), &wmm);
    MolarMass = wmm > 0 ? wmm : 1;
    MassFactor = MassBasis ? MolarMass : 1;
}

void GetLimits()
{
    if (ComponentCount <= 0)
        return;
    PxText code(3, "EOS");
    PxText herr(255);
    px_int ierr = 0;
    double T = StateT, D = StateD, p = StateP;
    if (ComponentCount == 1) {
        px_int component = 1;
        PX_CALL(PxFluidLimits, code.Buffer(), &component, &T, &D, &p, &LimitTmin, &LimitTmax, &LimitDmax,
                &LimitPmax, &ierr, herr.Buffer(), code.Length(), herr.Length());
    } else {
        PX_CALL(PxMixtureLimits, code.Buffer(), &T, &D, &p, BulkComposition.data(), &LimitTmin, &LimitTmax,
                &LimitDmax, &LimitPmax, &ierr, herr.Buffer(), code.Length(), herr.Length());
    }
    LibErrorNumber = ierr;
    LibErrorText = herr.Text();
}

} // namespace praxol::PropertyCode
