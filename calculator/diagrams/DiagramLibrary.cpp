/*
 * Wraps the fluid-library calls of the diagrams so that callers pass plain values and get a filled
 * struct or number back. Every function works on its own copy of the composition and passes the
 * library addresses of locals for its results. The saturation calls leave their error in
 * LibErrorNumber and LibErrorText, so a later one overwrites an earlier one, while TransportAt
 * uses SideErrorNumber and SideErrorText and leaves the saturation error standing.
 */
#include "calculator/diagrams/DiagramLibrary.h"

#include "calculator/shell/FluidLibrary.h"

namespace praxol::DiagramLibrary {

namespace {

// Shared body of SaturationT and SaturationP: the given value is stored unchanged, the library
// fills in the other one. A failure is only reported through ierr, so callers must test it before
// they use the numbers.
Saturation Saturate(bool byTemperature, double given, int32_t phase, const Fractions& zIn)
{
    Saturation r;
    Fractions z = zIn;
    px_int kph = phase, ierr = 0;
    PxText herr(255);
    double v = given;
    if (byTemperature) {
        r.T = given;
        PX_CALL(PxSaturationT, &v, z.data(), &kph, &r.p, &r.Dl, &r.Dv, r.x.data(), r.y.data(), &ierr, herr.Buffer(),
                herr.Length());
    } else {
        r.p = given;
        PX_CALL(PxSaturationP, &v, z.data(), &kph, &r.T, &r.Dl, &r.Dv, r.x.data(), r.y.data(), &ierr, herr.Buffer(),
                herr.Length());
    }
    r.ierr = ierr;
    LibErrorNumber = ierr;
    LibErrorText = herr.Text();
    LiquidComposition = r.x;
    VaporComposition = r.y;
    return r;
}

} // namespace

Saturation SaturationT(double T, int32_t phase, const Fractions& z) { return Saturate(true, T, phase, z); }
Saturation SaturationP(double p, int32_t phase, const Fractions& z) { return Saturate(false, p, phase, z); }

// Unlike Saturate, this leaves LiquidComposition and VaporComposition as they were; the phase
// compositions are only in the result.
Saturation SaturationD(double D, int32_t phase, const Fractions& zIn)
{
    Saturation r;
    Fractions z = zIn;
    px_int kph = phase, kr = 0, ierr = 0;
    PxText herr(255);
    double v = D;
    PX_CALL(PxSaturationD, &v, z.data(), &kph, &kr, &r.T, &r.p, &r.Dl, &r.Dv, r.x.data(), r.y.data(), &ierr,
            herr.Buffer(), herr.Length());
    r.ierr = ierr;
    r.side = kr;
    LibErrorNumber = ierr;
    LibErrorText = herr.Text();
    return r;
}

State Basic(double T, double D, const Fractions& zIn)
{
    State s;
    Fractions z = zIn;
    PX_CALL(PxState, &T, &D, z.data(), &s.p, &s.e, &s.h, &s.s, &s.cv, &s.cp, &s.w, &s.hjt);
    return s;
}

State Extended(double T, double D, const Fractions& zIn)
{
    State s;
    Fractions z = zIn;
    // Takes the four trailing outputs of PxStateExtended, for which State has no fields.
    double spare[4] = {};
    PX_CALL(PxStateExtended, &T, &D, z.data(), &s.p, &s.e, &s.h, &s.s, &s.cv, &s.cp, &s.w, &s.Z, &s.hjt, &s.A, &s.G,
            &s.kappa, &s.beta, &s.dpdd, &s.d2pdd2, &s.dpdt, &s.dddt, &s.dddp, &spare[0], &spare[1], &spare[2],
            &spare[3]);
    return s;
}

Transport TransportAt(double T, double D, const Fractions& zIn)
{
    Transport t;
    Fractions z = zIn;
    px_int ierr = 0;
    PxText herr(255);
    PX_CALL(PxTransport, &T, &D, z.data(), &t.eta, &t.tcx, &ierr, herr.Buffer(), herr.Length());
    t.ierr = ierr;
    SideErrorNumber = ierr;
    SideErrorText = herr.Text();
    return t;
}

double Dielectric(double T, double D, const Fractions& zIn)
{
    Fractions z = zIn;
    double de = 0;
    PX_CALL(PxDielectricConstant, &T, &D, z.data(), &de);
    return de;
}

void HelmholtzGibbs(double T, double D, double& a, double& g, const Fractions& zIn)
{
    Fractions z = zIn;
    PX_CALL(PxHelmholtzGibbs, &T, &D, z.data(), &a, &g);
}

} // namespace praxol::DiagramLibrary
