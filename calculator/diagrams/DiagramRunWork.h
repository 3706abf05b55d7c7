/*
 * Gives the line routines plain C++ calls over a library that takes every argument by address and
 * text as buffer plus length. The calls read the composition z held here, and the flashes leave
 * phase densities, phase compositions and properties in the members, where the next call
 * overwrites them. A caller therefore reads what it needs before calling again. Error numbers come
 * back as the result or through an err argument, while the library's message text stays in a local
 * buffer and is dropped. Calls without an error number simply answer their value.
 */
#pragma once
// The working state of a diagram run and the library calls its routines
// make (library units). Used by DiagramRun.cpp and DiagramLines.cpp only.

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "calculator/diagrams/DiagramLibrary.h"
#include "calculator/diagrams/DiagramRun.h"
#include "calculator/shell/FluidLibrary.h"

namespace praxol::Diagrams {

using DiagramLibrary::Fractions;

struct DiagramRun::Work {
    // The plot and the axes.
    int16_t plot = 0;
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    bool xLog = false, yLog = false;
    std::string xCode, yCode;
    // The substance.
    Fractions z{};
    int components = 1;
    double Tc = 0, pc = 0, Dc = 0, Tmin = 0, Tmax = 0, Dmax = 0, Pmax = 0;
    bool massBasis = false, massFractions = false;
    double massFactor = 1;
    // The state the last call left.
    double e = 0, h = 0, s = 0, cv = 0, cp = 0, w = 0, hjt = 0, Z = 0, A = 0, G = 0, kappa = 0, beta = 0;
    // These slopes come from Extended; PressureTempSlope also rewrites dpdt, so after it dpdt may
    // belong to another state than its neighbours.
    double dpdd = 0, d2pdd2 = 0, dpdt = 0, dddt = 0, dddp = 0;
    // Filled by the flashes and saturation calls, not by Extended, so after an Extended call these
    // still describe the last flash.
    double Dl = 0, Dv = 0, q = 0;
    Fractions x{}, y{};
    int linePoints = 0;
    // The current line's points inside the frame, where its label may stand.
    std::vector<std::pair<double, double>> framePoints;

    void NewLine()
    {
        // Call before the first point of a line: the count and the label candidates must restart
        // together, or a label could be placed on the previous line's points.
        linePoints = 0;
        framePoints.clear();
    }

    void Extended(double T, double D)
    {
        // The namespace qualifier is needed, since the bare name would find this member instead.
        // The result is copied field by field into the state.
        const DiagramLibrary::State st = DiagramLibrary::Extended(T, D, z);
        e = st.e, h = st.h, s = st.s, cv = st.cv, cp = st.cp, w = st.w, hjt = st.hjt, Z = st.Z, A = st.A, G = st.G;
        kappa = st.kappa, beta = st.beta, dpdd = st.dpdd, d2pdd2 = st.d2pdd2, dpdt = st.dpdt, dddt = st.dddt;
        dddp = st.dddp;
    }
    double MolarMassOf(const Fractions& comp) const
    {
        // The library wants a pointer it may write through, so a const composition is copied
        // first; methods that pass z itself are non-const for the same reason.
        Fractions c = comp;
        double wmm = 0;
        PX_CALL(PxMolarMass, c.data(), &wmm);
        // Never answers 0, so callers may divide by the result; an unanswered molar mass acts as a
        // factor of 1.
        return wmm != 0 ? wmm : 1;
    }
    struct Info {
        double wmm = 0, Ttp = 0, Tnbp = 0, Tc = 0, pc = 0, Dc = 0, Zc = 0, acf = 0, dip = 0, R = 0;
    };
    Info FluidInfo() const
    {
        Info i;
        // The selector is fixed at 1 whatever `components` holds, so TriplePoint and
        // FluidGasConstant also rest on this one answer for a mixture.
        px_int one = 1;
        PX_CALL(PxFluidInfo, &one, &i.wmm, &i.Ttp, &i.Tnbp, &i.Tc, &i.pc, &i.Dc, &i.Zc, &i.acf, &i.dip, &i.R);
        return i;
    }
    double FluidGasConstant() const
    {
        // A zero from the library falls back to the general constant, so the result can be used as
        // a divisor.
        const double R = FluidInfo().R;
        return R != 0 ? R : GasConstant;
    }
    double TriplePoint() const { return FluidInfo().Ttp; }
    struct Derived {
        double kappa = 0, beta = 0, isentropic = 0, isothermal = 0, adiabaticCompressibility = 0,
               adiabaticModulus = 0, isothermalModulus = 0, throttling = 0, pint = 0, spht = 0;
    };
    Derived DerivedAt(double T, double D)
    {
        // Results go into a separate struct: its kappa and beta do not replace the members of the
        // same names that Extended fills.
        Derived d;
        PX_CALL(PxStateDerived, &T, &D, z.data(), &d.kappa, &d.beta, &d.isentropic, &d.isothermal,
                &d.adiabaticCompressibility, &d.adiabaticModulus, &d.isothermalModulus, &d.throttling, &d.pint,
                &d.spht);
        return d;
    }
    double PressureTempSlope(double T, double D)
    {
        double v = 0;
        PX_CALL(PxPressureTempSlope, &T, &D, z.data(), &v);
        // Unlike Pressure and PressureCurvature, this one also stores its answer in the state.
        dpdt = v;
        return v;
    }
    double Pressure(double T, double D)
    {
        double p = 0;
        PX_CALL(PxPressure, &T, &D, z.data(), &p);
        return p;
    }
    double PressureCurvature(double T, double D)
    {
        double v = 0;
        PX_CALL(PxPressureCurvature, &T, &D, z.data(), &v);
        return v;
    }
    int32_t MixtureLimits(double T, double D, double p)
    {
        // Each text goes in as a buffer, and its length follows after all ordinary arguments, in
        // the same order as the texts. Changing that order would give the library wrong lengths.
        PxText code(3, "EOS");
        PxText herr(255);
        px_int ierr = 0;
        double tmin = 0, tmax = 0, dmax = 0, pmax = 0;
        PX_CALL(PxMixtureLimits, code.Buffer(), &T, &D, &p, z.data(), &tmin, &tmax, &dmax, &pmax, &ierr, herr.Buffer(),
                code.Length(), herr.Length());
        // The limits themselves are discarded; the caller learns only whether the library objects
        // to this T, D and p.
        return ierr;
    }
    // The lowest temperature of the mixture's equations (K).
    double MixtureLowestTemperature() const
    {
        PxText code(3, "EOS");
        PxText herr(255);
        px_int ierr = 0;
        // The state is passed as zeros because only the limits are wanted here; the error number
        // is not looked at.
        double T = 0, D = 0, p = 0, tmin = 0, tmax = 0, dmax = 0, pmax = 0;
        Fractions c = z;
        PX_CALL(PxMixtureLimits, code.Buffer(), &T, &D, &p, c.data(), &tmin, &tmax, &dmax, &pmax, &ierr, herr.Buffer(),
                code.Length(), herr.Length());
        return tmin;
    }
    double MeltingPressure(double T, int32_t& err)
    {
        double p = 0;
        // The library's integer type is kept apart from int32_t: the call writes a local px_int,
        // which is then copied to the caller's variable.
        px_int ierr = 0;
        PxText herr(255);
        PX_CALL(PxMeltingPressure, &T, z.data(), &p, &ierr, herr.Buffer(), herr.Length());
        err = ierr;
        return p;
    }
    double Density(double T, double p, int32_t phase, bool guess, double Dguess, int32_t& err)
    {
        px_int kph = phase, kguess = guess ? 1 : 0, ierr = 0;
        PxText herr(255);
        // D goes in as the starting value and comes out as the answer; guess tells the library
        // through kguess whether to use Dguess.
        double D = Dguess;
        PX_CALL(PxDensity, &T, &p, z.data(), &kph, &kguess, &D, &ierr, herr.Buffer(), herr.Length());
        err = ierr;
        return D;
    }
    // Flashes: the outputs into the state; the error number is answered.
    int32_t FlashTP(double T, double p, double& D)
    {
        px_int ierr = 0;
        PxText herr(255);
        PX_CALL(PxFlashTP, &T, &p, z.data(), &D, &Dl, &Dv, x.data(), y.data(), &q, &e, &h, &s, &cv, &cp, &w, &ierr,
                herr.Buffer(), herr.Length());
        return ierr;
    }
    int32_t FlashTD(double T, double D, double& p)
    {
        px_int ierr = 0;
        PxText herr(255);
        PX_CALL(PxFlashTD, &T, &D, z.data(), &p, &Dl, &Dv, x.data(), y.data(), &q, &e, &h, &s, &cv, &cp, &w, &ierr,
                herr.Buffer(), herr.Length());
        return ierr;
    }
    int32_t FlashTQ(double T, double quality, int32_t basis, double& p, double& D)
    {
        px_int kq = basis, ierr = 0;
        PxText herr(255);
        // Quality is an input here and q is not among the outputs, so q keeps its earlier value;
        // use the argument instead.
        PX_CALL(PxFlashTQ, &T, &quality, z.data(), &kq, &p, &D, &Dl, &Dv, x.data(), y.data(), &e, &h, &s, &cv, &cp, &w,
                &ierr, herr.Buffer(), herr.Length());
        return ierr;
    }
    int32_t FlashTS(double T, double entropy, double& p, double& D)
    {
        px_int kr = 1, ierr = 0;
        PxText herr(255);
        PX_CALL(PxFlashTS, &T, &entropy, z.data(), &kr, &p, &D, &Dl, &Dv, x.data(), y.data(), &q, &e, &h, &cv, &cp, &w,
                &ierr, herr.Buffer(), herr.Length());
        // Entropy is an input, so the library does not return it; storing it by hand completes the
        // state. This happens even when an error is answered, so check the result before reading
        // the members.
        s = entropy;
        return ierr;
    }
    int32_t FlashPH(double p, double enthalpy, double& T, double& D)
    {
        px_int ierr = 0;
        PxText herr(255);
        PX_CALL(PxFlashPH, &p, &enthalpy, z.data(), &T, &D, &Dl, &Dv, x.data(), y.data(), &q, &e, &s, &cv, &cp, &w,
                &ierr, herr.Buffer(), herr.Length());
        // Same as s in FlashTS: the given enthalpy is put into the state by hand.
        h = enthalpy;
        return ierr;
    }
    struct SatState {
        int32_t code = 0;
        double T = 0, p = 0, D = 0;
    };
    int32_t SaturationD(double D, int32_t& phaseCode, double& T, double& p)
    {
        px_int kph = 1, kr = 0, ierr = 0;
        PxText herr(255);
        // Fills the phase densities and compositions but not e, h, s and the other properties,
        // which stay from the call before.
        PX_CALL(PxSaturationD, &D, z.data(), &kph, &kr, &T, &p, &Dl, &Dv, x.data(), y.data(), &ierr, herr.Buffer(),
                herr.Length());
        phaseCode = kr;
        return ierr;
    }
    int32_t SaturationH(double enthalpy, int32_t flag, int32_t& roots, SatState& a, SatState& b)
    {
        // Saturated vapour enthalpy can pass through a maximum, so one enthalpy may belong to two
        // saturation states; roots should be read before a and b.
        px_int kph = flag, n = 0, ierr = 0;
        PxText herr(255);
        PX_CALL(PxSaturationH, &enthalpy, z.data(), &kph, &n, &a.code, &a.T, &a.p, &a.D, &b.code, &b.T, &b.p, &b.D,
                &ierr, herr.Buffer(), herr.Length());
        roots = n;
        return ierr;
    }
    int32_t SaturationS(double entropy, int32_t& roots, SatState& a, SatState& b, SatState& c)
    {
        // Entropy can meet the saturation boundary up to three times, hence the third state
        // compared with SaturationH.
        px_int kph = 0, n = 0, ierr = 0;
        PxText herr(255);
        PX_CALL(PxSaturationS, &entropy, z.data(), &kph, &n, &a.code, &a.T, &a.p, &a.D, &b.code, &b.T, &b.p, &b.D,
                &c.code, &c.T, &c.p, &c.D, &ierr, herr.Buffer(), herr.Length());
        roots = n;
        return ierr;
    }
    int32_t PairFlash1(double a, double b, const char* pair, double Dmin, double Dmax, double& T, double& p, double& D)
    {
        px_int kph = 0, ierr = 0;
        // The two letters of pair name the inputs a and b in that order. The parameter Dmax hides
        // the member of the same name, so the caller's density bounds apply.
        PxText ab(2, pair), herr(255);
        PX_CALL(PxPairFlash1, &a, &b, z.data(), &kph, ab.Buffer(), &Dmin, &Dmax, &T, &p, &D, &ierr, herr.Buffer(),
                ab.Length(), herr.Length());
        return ierr;
    }
    int32_t PairFlash2TH(double T0, double enthalpy, double& T, double& p)
    {
        px_int kq = 0, ksat = 0, ierr = 0;
        PxText ab(2, "TH"), herr(255);
        // The bounds go in as zeros and, like ybub and xdew, are not read afterwards; only T, p
        // and the phase results are kept.
        double bounds[6] = {};
        Fractions ybub{}, xdew{};
        double a = T0, b = enthalpy;
        PX_CALL(PxPairFlash2, &a, &b, z.data(), &kq, &ksat, ab.Buffer(), &bounds[0], &bounds[1], &bounds[2], &bounds[3],
                &bounds[4], &bounds[5], ybub.data(), xdew.data(), &T, &p, &Dl, &Dv, x.data(), y.data(), &q, &ierr,
                herr.Buffer(), ab.Length(), herr.Length());
        return ierr;
    }
    int32_t DensityPairFlash2(double D, double enthalpy, double& T, double& p)
    {
        px_int kq = 1, ierr = 0;
        PxText ab(2, "DH"), herr(255);
        PX_CALL(PxDensityPairFlash2, &D, &enthalpy, z.data(), &kq, ab.Buffer(), &T, &p, &Dl, &Dv, x.data(), y.data(), &q,
                &ierr, herr.Buffer(), ab.Length(), herr.Length());
        return ierr;
    }
    double FirstMassFraction(const Fractions& comp) const
    {
        // The library converts the whole composition at once, so a full scratch array is needed
        // although only the first entry is answered.
        Fractions c = comp, mass{};
        double wmm = 0;
        PX_CALL(PxMoleToMassFractions, c.data(), mass.data(), &wmm);
        return mass[0];
    }
};

} // namespace praxol::Diagrams
