// The evaluation of one phase of a state into a row of the row buffer, and
// the preparation of a row before it is calculated.
#include "calculator/substance/PropertyEvaluation.h"

#include <algorithm>
#include <cmath>

#include "calculator/shell/Library.h"
#include "calculator/shell/Messages.h"
#include "calculator/substance/CalcRun.h"
#include "calculator/shell/FluidLibrary.h"
#include "calculator/substance/PropertyCode.h"
#include "calculator/substance/TableState.h"

namespace praxol::PropertyCode {

namespace {

// Marks stored in a cell in place of a number. kNotCalculated is the smallest of the positive
// ones, so a quality whose size is below it is an ordinary number; a new mark has to stay above it
// for those tests to hold.
constexpr double kSuperheated = 9999998, kSubcooled = -9999998, kUndefined = 9999999, kSaturated = 9999997,
                 kUnchanged = 9999996, kInfinite = 9999991, kNotCalculated = 9999990;
// The quality of a state above the critical temperature and pressure ("Supercritical").
constexpr double kSupercritical = 9999993;

// Densities at or below this are taken as zero density.
constexpr double kTiny = 1e-20;

// At least 1 even when no substance is set up, so that the slot arithmetic with n - 1 does not go
// negative.
int Components() { return std::max<int>(1, ComponentCount); }

// The units, bases and property selection of one evaluation.
struct Settings {
    std::array<double, kUnitSetSize> u{};
    int16_t massBasis = 0, compositionMassBasis = 0;
    // Points at the live selection of the table or of the program and does not own it; that array
    // must outlive the evaluation.
    const std::array<int16_t, MaxPropertyCodes + 1>* selection = nullptr;

    bool Selected(int code) const
    {
        return code >= 0 && code <= MaxPropertyCodes && (*selection)[static_cast<size_t>(code)] != 0;
    }
    bool AnySelected(std::initializer_list<int> codes) const
    {
        return std::any_of(codes.begin(), codes.end(), [this](int c) { return Selected(c); });
    }
};

// Tables 1 to MaxTables bring their own units, bases and selection. Any other number, such as 0
// for a generated row, uses the current ones.
Settings SettingsFor(int16_t table)
{
    Settings s;
    if (table >= 1 && table <= MaxTables) {
        const TableState& t = Tables[static_cast<size_t>(table)];
        s.u = t.unitSet;
        s.massBasis = t.massBasis;
        s.compositionMassBasis = t.massFractions;
        s.selection = &t.selectedProperties;
    } else {
        s.u = UnitSet;
        s.massBasis = MassBasis;
        s.compositionMassBasis = CompositionMassBasis;
        s.selection = &PropertySelected;
    }
    return s;
}

double& Cell(int32_t row, int phase, int slot)
{
    return RowValues.At(row, phase, slot);
}

// A library error text passed by reference: the text goes in and comes back.
struct ErrorText {
    PxText buffer;
    std::string& target;
    explicit ErrorText(std::string& text) : buffer(255, text), target(text) {}
    ~ErrorText() { target = buffer.Text(); }
    char* Buffer() { return buffer.Buffer(); }
    px_len Length() const { return buffer.Length(); }
};

// The error exit: the pending error is reported, and a generated row that
// failed is given up (its row reused) once.
void ErrorExit(int32_t& row, int16_t table)
{
    if (CancelRequested == 0 && LibErrorNumber != 0)
        ReportLibraryError();
    if (table == 0 && RowFresh) {
        --row;
        RowFresh = false;
    }
}

// The end of every evaluation that did not fail: a value that is not finite
// is "Not calculated"; a warning still pending becomes the row's message.
void End(int32_t row, int phase)
{
    const int count = RowSlotCount();
    for (int i = 1; i <= count; ++i)
        if (!std::isfinite(Cell(row, phase, i)))
            Cell(row, phase, i) = kNotCalculated;
    if (LibErrorNumber == -16)
        LibErrorNumber = 0;
    if (SavedWarningNumber < 0 && LibErrorNumber == 0) {
        LibErrorNumber = SavedWarningNumber;
        LibErrorText = SavedWarningText;
    }
    if (LibErrorNumber >= 0 || IgnoreErrors)
        return;
    RowMessages[static_cast<size_t>(row)] = LibErrorText;
    WarningRowsPending = 1;
}

// The bulk of a two-phase state from its liquid and vapour slots.
void TwoPhaseBulk(const EvaluationState& state, double q, int32_t row, const Settings& s)
{
    const int n = Components();
    // Mass-based cells need the mass quality, which differs from the molar one when the phases
    // have different molar masses. At 0 and 1 the two agree, so the library is asked only in
    // between.
    double qm = q;
    if ((s.massBasis || s.compositionMassBasis) && q > 0 && q < 1) {
        Composition xlkg{}, xvkg{};
        double wl = 0, wv = 0;
        ErrorText herr(LibErrorText);
        Composition xl = state.xl, xv = state.xv;
        PX_CALL(PxQualityToMass, &q, xl.data(), xv.data(), &qm, xlkg.data(), xvkg.data(), &wl, &wv, &LibErrorNumber,
                herr.Buffer(), herr.Length());
    }
    const int count = RowSlotCount();
    for (int i = 1; i <= count; ++i) {
        const int dimension = i <= PropertyCodeCount ? PropertyDimension[static_cast<size_t>(i)] : 0;
        // On a mass basis density, volume, energy, entropy and quality take the mass weight. Mass
        // fractions take it too, even when the properties themselves are molar; everything else
        // keeps the molar quality.
        const bool massWeighted = (s.massBasis && ((dimension >= 3 && dimension <= 7) || dimension == 12)) ||
                                  (s.compositionMassBasis && i >= CompositionCode && i <= CompositionCode + n - 1);
        const double w = massWeighted ? qm : q;
        double& bulk = Cell(row, 0, i);
        // This default stays for class 0 properties, which have no meaningful mean between two
        // phases.
        bulk = (i == IsentropicExpansionCode || i == CvCode) ? kNotCalculated : kUndefined;
        const double L = Cell(row, 1, i), V = Cell(row, 2, i);
        if (q == 0) {
            bulk = L;
            continue;
        }
        if (q == 1) {
            bulk = V;
            continue;
        }
        // Slots beyond the catalogue hold further components' values and count as class 1, so they
        // are averaged linearly.
        const int kind = i <= PropertyCodeCount ? PropertyPhaseClass[static_cast<size_t>(i)] : 1;
        if (kind == 2) {
            // Volumes add up, not densities: with L = 10, V = 1 and w = 0.5 the bulk density is 1
            // / (0.05 + 0.5), about 1.82, where a plain mean would give 5.5. The zero test avoids
            // a division by zero.
            if (L != 0 && V != 0)
                bulk = 1 / ((1 - w) / L + w / V);
        } else if (kind != 0) {
            // (equal sides are kept exactly: the comment columns' marks must survive)
            bulk = L == V ? L : (1 - w) * L + w * V;
        }
    }
    // A mixture's phases have coefficients of their own compositions; a pure
    // fluid's saturated phases share theirs.
    if (q > 0 && q < 1)
        for (int j = 1; j <= n; ++j) {
            const int slot = ComponentSlot(FugacityCoefficientCode, 3, j);
            Cell(row, 0, slot) = n == 1 ? Cell(row, 1, slot) : kUndefined;
        }
}

// The mark of a single-phase state above the critical temperature, one rule
// for every routine that found it: a gas ("Superheated") up to the critical
// pressure, a supercritical fluid ("Supercritical") above it.
double AboveCriticalMark(double T, double p, double q, double Tc, double pc)
{
    if ((q == kSuperheated || q == kUndefined || q == kSupercritical) && T > Tc)
        return p > pc ? kSupercritical : kSuperheated;
    return q;
}

// The phase slot of a single-phase state that is not its own phase.
void OtherPhase(const EvaluationState& state, double T, double q, int32_t row, int phase)
{
    q = AboveCriticalMark(T, state.p, q, state.Tc, state.pc);
    const int count = RowSlotCount();
    // A negative quality belongs to the liquid side and one above 1 to the vapour side. The marks
    // follow the same rule, since kSubcooled is negative and the others are large and positive.
    const bool samePhase = (phase == 1 && q < 0) || (phase == 2 && q > 1);
    for (int i = 1; i <= count; ++i) {
        double& cell = Cell(row, phase, i);
        if (samePhase) {
            // An ordinary quality is turned into a mark here: with q = 1.3 the liquid slot reads
            // superheated, and with q = -0.2 the vapour slot reads subcooled.
            cell = Cell(row, 0, i);
        } else if (std::fabs(q) < kNotCalculated && i != QualityCode) {
            cell = q >= 1 ? kSuperheated : kSubcooled;
        } else {
            // A quality that is already a mark is repeated across the slot, and the quality cell
            // takes q in either case. Above both critical values there is no second phase, so the
            // other cells become undefined.
            cell = q;
            if (T > state.Tc && state.p > state.pc)
                cell = i == QualityCode ? kSupercritical : kUndefined;
        }
    }
}

// What the equation of state gives at the phase's temperature and density.
struct EosValues {
    double p = 0, e = 0, h = 0, s = 0, cv = 0, cp = 0, w = 0, z = 0, jt = 0, a = 0, g = 0, kappa = 0, beta = 0,
           dpdd = 0, d2pdd2 = 0, dpdt = 0, dddt = 0, dddp = 0;
    // Left in the process-wide values of their names for the code that reads them afterwards.
    void Publish() const
    {
        StateP = p;
        StateE = e;
        StateH = h;
        StateS = s;
        StateCv = cv;
        StateCp = cp;
        StateW = w;
        StateZ = z;
        StateJT = jt;
        StateA = a;
        StateG = g;
        StateKappa = kappa;
        StateBeta = beta;
        StateDpDd = dpdd;
        StateD2pDd2 = d2pdd2;
        StateDpDt = dpdt;
        StateDdDt = dddt;
        StateDdDp = dddp;
    }
};

// The full evaluation of one phase; false when it took the error exit.
bool FullEvaluation(EvaluationState state, double& T, double& D, Composition& x, double& q, int32_t& row, int phase,
                    int16_t table, int16_t saturatedPair, const Settings& s, EvaluationResult& result)
{
    const int n = Components();
    const double TF = s.u[kFactorT], TO = s.u[kOffsetT], PF = s.u[kFactorP], PO = s.u[kOffsetP],
                 DF = s.u[kFactorD], EF = s.u[kFactorE], SF = s.u[kFactorS], WF = s.u[kFactorW],
                 VF = s.u[kFactorEta], KF = s.u[kFactorTcx], GF = s.u[kFactorSigma], AF = s.u[kFactorArea];
    // One flag per group of library calls. A new property that relies on such a call has to be
    // added to its list, or its cell will show the default value.
    const bool transport = s.AnySelected({ThermalConductivityCode, ViscosityCode, ThermalDiffusivityCode, PrandtlCode,
                                          KinematicViscosityCode});
    const bool surfaceTension = s.Selected(SurfaceTensionCode);
    const bool heatOfVaporization = s.Selected(HeatOfVaporizationCode);
    const bool kValue = s.Selected(KValueCode);
    const bool fugacity = s.AnySelected({FugacityCode, FugacityCoefficientCode});
    const bool enthalpyDerivatives =
        s.AnySelected({DhDTrhoCode, DhDTpCode, DhDrhoTCode, DhDrhopCode, DhDpTCode, DhDprhoCode});
    const bool idealGas = s.AnySelected(
        {IdealGasDensityCode, IdealGasEnthalpyCode, IdealGasEntropyCode, IdealGasGibbsCode, IdealGasHelmholtzCode});
    const bool thirdDerivatives = s.AnySelected(
        {IsothermalCompressibilityCode, VolumeExpansivityCode, IsentropicExpansionCode, IsothermalExpansionCode,
         AdiabaticCompressibilityCode, AdiabaticBulkModulusCode, IsothermalBulkModulusCode, IsothermalThrottlingCode,
         SpecificHeatInputCode, InternalPressureCode});
    const bool saturationDerivatives = s.AnySelected({CsatCode, DpDTSatCode, DhDZSatCode});

    // The fluid, its critical point, the molar mass and the state (each also
    // left in the process-wide value of its name for the code that reads it
    // after the evaluation).
    double R = GasConstant, Ttp = 0, Tc = 0, pc = 0, Dc = 0, wm = 0;
    double fileCritT = 0, fileCritD = 0;  // a pure fluid's critical point as its file gives it
    if (ComponentCount == 1) {
        px_int icomp = 1;
        double wmm = 0, Tnbp = 0, Zc = 0, acf = 0, dip = 0;
        PX_CALL(PxFluidInfo, &icomp, &wmm, &Ttp, &Tnbp, &Tc, &pc, &Dc, &Zc, &acf, &dip, &R);
        TripleT = Ttp;
        fileCritT = Tc;
        fileCritD = Dc;
    } else if (ComponentCount > 1) {
        // A mixture's own gas constant: its components' by mole fraction, as
        // the library's equation of state takes it.
        double Rmix = 0;
        for (int i = 1; i <= ComponentCount && i <= MaxComponents; ++i) {
            px_int icomp = i;
            double wmm = 0, Ti = 0, Tnbp = 0, Tci = 0, pci = 0, Dci = 0, Zc = 0, acf = 0, dip = 0, Ri = 0;
            PX_CALL(PxFluidInfo, &icomp, &wmm, &Ti, &Tnbp, &Tci, &pci, &Dci, &Zc, &acf, &dip, &Ri);
            Rmix += x[static_cast<size_t>(i - 1)] * Ri;
        }
        if (Rmix > 0)
            R = Rmix;
    }
    GasConstantR = R;
    {
        ErrorText herr(LibErrorText);
        // Replaces the critical values just read from the pure fluid's file. The file's own
        // temperature and density were set aside before this, because the test for the critical
        // point further down accepts either pair.
        PX_CALL(PxCriticalPoint, x.data(), &Tc, &pc, &Dc, &LibErrorNumber, herr.Buffer(), herr.Length());
    }
    CritT = result.Tc = Tc;
    CritP = result.pc = pc;
    CritD = result.Dc = Dc;
    PX_CALL(PxMolarMass, x.data(), &wm);
    MolarMass = wm;
    // The divisor from molar to mass values: the molar mass on a mass basis, otherwise 1, so the
    // same formulas serve both.
    const double M = s.massBasis ? wm : 1;
    MassFactor = M;
    EosValues st;
    st.p = state.p;
    {
        const double keptP = st.p;
        double spare[4] = {};
        PX_CALL(PxStateExtended, &T, &D, x.data(), &st.p, &st.e, &st.h, &st.s, &st.cv, &st.cp, &st.w,
                &st.z, &st.jt, &st.a, &st.g, &st.kappa, &st.beta, &st.dpdd, &st.d2pdd2, &st.dpdt,
                &st.dddt, &st.dddp, &spare[0], &spare[1], &spare[2], &spare[3]);
        // A computed pressure that is below 0.001 but not zero, negative ones included, gives way
        // to the pressure the state came with. An exact zero is kept.
        if (st.p != 0 && st.p < 0.001)
            st.p = keptP;
        st.Publish();
        result.p = st.p;
    }
    ModelCode = "EOS";
    if (LibErrorNumber == 0) {
        // Checks the state against the limits of the model. This runs only when no error or
        // warning is pending, so an earlier one is not overwritten.
        PxText model(3, "EOS");
        double Tmin = 0, Tmax = 0, Dmax = 0, pmax = 0;
        ErrorText herr(LibErrorText);
        PX_CALL(PxMixtureLimits, model.Buffer(), &T, &D, &st.p, x.data(), &Tmin, &Tmax, &Dmax, &pmax,
                &LibErrorNumber, herr.Buffer(), model.Length(), herr.Length());
    }
    if (q == kSaturated && LibErrorNumber == 16)
        LibErrorNumber = 0;
    if (LibErrorNumber == -16)
        LibErrorNumber = 0;
    if (LibErrorNumber > 0 && !IgnoreErrors) {
        ErrorExit(row, table);
        return false;
    }
    // The optional calls below mostly report into this second number, so that a failed extra
    // property marks its own cell instead of failing the whole row.
    SideErrorNumber = 0;

    // The optional calls, in the library's order.
    double B = 0, C = 0, dBdT = 0, de = 0, Cv0 = 0, Cp0 = 0, Fpv = 1, eta = 0, tcx = 0;
    if (s.Selected(VirialBCode))
        PX_CALL(PxVirialB, &T, x.data(), &B);
    if (s.Selected(DBDTCode))
        PX_CALL(PxVirialBSlope, &T, x.data(), &dBdT);
    if (s.Selected(VirialCCode))
        PX_CALL(PxVirialC, &T, x.data(), &C);
    if (s.Selected(DielectricConstantCode)) {
        PX_CALL(PxDielectricConstant, &T, &D, x.data(), &de);
        if (de < 0.001)
            de = kNotCalculated;
    }
    // Taken at zero density, where the heat capacities are those of the ideal gas. It uses the
    // overall composition, not the phase's.
    if (s.Selected(Cp0Code)) {
        double zero = 0;
        PX_CALL(PxHeatCapacities, &T, &zero, state.z.data(), &Cv0, &Cp0);
    }
    if (s.Selected(FpvCode))
        PX_CALL(PxSupercompressibility, &T, &D, &st.p, state.z.data(), &Fpv);
    if (transport) {
        {
            ErrorText herr(SideErrorText);
            PX_CALL(PxTransport, &T, &D, x.data(), &eta, &tcx, &SideErrorNumber, herr.Buffer(), herr.Length());
        }
        // Thermal conductivity diverges at the critical point, so the mark replaces whatever
        // number came back.
        if (std::fabs(T - Tc) < 1e-10 && std::fabs(D - Dc) < 1e-10)
            tcx = kInfinite;
        if (SideErrorNumber == 50 || SideErrorNumber == 43) {
            // Shown once until TransportErrorShown is reset, since the same refusal can return for
            // every row. The text is captured by value because the note runs through OnUiThread
            // and must not depend on a string that later calls change.
            if (!TransportErrorShown) {
                const std::string text = SideErrorText;
                CalcRun::OnUiThread([text] { ShowNote(text); });
                TransportErrorShown = 1;
            }
            SideErrorNumber = 0;
            eta = tcx = kNotCalculated;
        }
        if (SideErrorNumber == 51) {
            SideErrorNumber = 0;
            tcx = kInfinite;
        }
        // Any other transport error or warning moves to the main number only when that is free, so
        // the first problem is the one that is kept.
        if (LibErrorNumber == 0) {
            LibErrorNumber = SideErrorNumber;
            LibErrorText = SideErrorText;
        }
    }
    // The equation of state at the row's bulk density for the phases of a two-phase row.
    double Peos = st.p, heos = st.h, seos = st.s, Aeos = st.a, Geos = st.g;
    if (q > 0 && q < 1) {
        PX_CALL(PxHelmholtzGibbs, &T, &state.bulkD, x.data(), &Aeos, &Geos);
        double e = 0, cv = 0, cp = 0, w = 0, jt = 0;
        PX_CALL(PxState, &T, &state.bulkD, x.data(), &Peos, &e, &heos, &seos, &cv, &cp, &w, &jt);
    }
    // The cell shows marks instead of an out-of-range quality: 1.3 becomes superheated and -0.2
    // subcooled. Values from kNotCalculated upwards are marks already and stay.
    double qualityCell = q;
    if (q > 1 && q < kNotCalculated)
        qualityCell = kSuperheated;
    else if (q < 0)
        qualityCell = kSubcooled;
    if (s.massBasis && q > 0 && q < 1) {
        Composition xlkg{}, xvkg{};
        double wl = 0, wv = 0;
        ErrorText herr(LibErrorText);
        PX_CALL(PxQualityToMass, &q, state.xl.data(), state.xv.data(), &qualityCell, xlkg.data(),
                xvkg.data(), &wl, &wv, &LibErrorNumber, herr.Buffer(), herr.Length());
    }
    Composition massFractions{};
    if (s.compositionMassBasis) {
        PX_CALL(PxMoleToMassFractions, x.data(), massFractions.data(), &wm);
        MolarMass = wm;
    }

    // Along the saturation line of a pure fluid.
    const bool saturationQuality = (q >= 0 && q <= 1) || q == kSaturated;
    const bool pureFluid = ComponentCount == 1 && !PseudoPureSubstance;
    double csat = 0, dpdt = 0, cv2p = 0;
    // The slope along the saturation line exists for a pure fluid from the triple point up to, but
    // not including, the critical temperature. Outside this range the three cells show that they
    // were not calculated.
    const bool slopeDone =
        pureFluid && saturationDerivatives && state.stateT < Tc && saturationQuality && state.stateT >= Ttp;
    if (slopeDone) {
        // The side of the saturation line is told by density: at or above the critical density it
        // is the liquid.
        px_int icomp = 1, kph = D >= Dc ? 1 : 2;
        double p = 0, d = 0;
        ErrorText herr(LibErrorText);
        PX_CALL(PxSaturationSlope, &icomp, &T, &kph, &p, &d, &csat, &dpdt, &LibErrorNumber, herr.Buffer(),
                herr.Length());
    }
    const bool twoPhaseCvDone =
        pureFluid && s.Selected(Cv2PhaseCode) && state.stateT <= Tc && saturationQuality && state.stateT >= Ttp;
    if (twoPhaseCvDone) {
        px_int icomp = 1;
        double csat2 = 0;
        ErrorText herr(LibErrorText);
        PX_CALL(PxTwoPhaseCv, &icomp, &state.stateT, &D, &cv2p, &csat2, &LibErrorNumber, herr.Buffer(), herr.Length());
    }
    double Cs = 0;
    if (s.Selected(CriticalFlowFactorCode)) {
        // The flow factor is asked for only when the bulk is a single phase. Between the phases Cs
        // stays 0, which the next test turns into the mark.
        if (!(state.bulkQ > 0 && state.bulkQ < 1)) {
            double v = 0, Ts = 0, Ds = 0, Ps = 0, ws = 0;
            ErrorText herr(SideErrorText);
            PX_CALL(PxCriticalFlowFactor, &T, &st.p, &v, state.z.data(), &Cs, &Ts, &Ds, &Ps, &ws,
                    &SideErrorNumber, herr.Buffer(), herr.Length());
        }
        if (Cs == 0 || SideErrorNumber != 0)
            Cs = kNotCalculated;
    }
    double isenk = 0, kt = 0, betas = 0, bs = 0, kkt = 0, thrott = 0, pint = 0, spht = 0;
    // This call writes kappa and beta again, so they are published anew below. At almost zero
    // density the compressibilities grow without bound, and huge results become the infinite mark.
    if (thirdDerivatives) {
        PX_CALL(PxStateDerived, &state.stateT, &D, state.z.data(), &st.kappa, &st.beta, &isenk, &kt, &betas, &bs,
                &kkt, &thrott, &pint, &spht);
        if (D < 1e-10) {
            if (st.kappa == -9999990 || st.kappa > 1e15)
                st.kappa = kInfinite;
            if (betas == -9999990 || betas > 1e15)
                betas = kInfinite;
        }
        st.Publish();
    }
    // At zero density dp/dT divided by D tends to the gas constant, so the limit R / cv replaces a
    // division by zero.
    const double gruneisen = D > 0 ? st.dpdt / D / st.cv : R / st.cv;
    double dhdT_rho = 0, dhdT_p = 0, dhdrho_T = 0, dhdrho_p = 0, dhdp_T = 0, dhdp_rho = 0;
    if (enthalpyDerivatives) {
        PX_CALL(PxEnthalpyDerivatives, &T, &D, state.z.data(), &dhdT_rho, &dhdT_p, &dhdrho_T, &dhdrho_p,
                &dhdp_T, &dhdp_rho);
        if (dhdrho_p == -9999960)
            dhdrho_p = kInfinite;
        if (dhdp_rho == -9999960)
            dhdp_rho = kInfinite;
    }
    bool idealGasDone = false;
    double p0 = 0, h0 = 0, s0 = 0, a0 = 0, g0 = 0;
    if (idealGas && state.stateT > 0 && R > 0) {
        // The ideal gas is taken at the real state's temperature and pressure, so its density p /
        // (R T) differs from D.
        double D0 = st.p / R / state.stateT, e0 = 0, cv = 0, cp = 0, w = 0;
        PX_CALL(PxIdealGasState, &state.stateT, &D0, state.z.data(), &p0, &e0, &h0, &s0, &cv, &cp, &w, &a0, &g0);
        idealGasDone = true;
    }
    // The 0 is only a placeholder: the exergy cell tests the same density limit and shows the
    // infinite mark instead.
    const double exergy = D > kTiny ? Exergy(ActiveExergyDefinition, D, st.e, st.h, st.s) : 0;

    // The coexisting phase: heat of vaporization, surface tension, K values.
    Composition xl = state.xl, xv = state.xv;
    // The bulk slot is left out because these values relate one phase to the other; it gets the
    // undefined mark.
    const bool coexisting = saturationQuality && (heatOfVaporization || surfaceTension || kValue) && phase != 0;
    double hvap = 0, sigma = 0;
    if (coexisting) {
        double Dl = state.Dl, Dv = state.Dv;
        SideErrorNumber = 0;
        // Without a matching pair from the caller, the densities and compositions of both phases
        // are found by a saturation call at T. With one, the state's own values are used and the
        // call is saved.
        if (!saturatedPair) {
            px_int kph = phase == 1 ? 1 : 2;
            double p = 0;
            ErrorText herr(SideErrorText);
            PX_CALL(PxSaturationT, &T, x.data(), &kph, &p, &Dl, &Dv, xl.data(), xv.data(), &SideErrorNumber,
                    herr.Buffer(), herr.Length());
        }
        double h = 0;
        // The enthalpy asked for is the opposite phase's, and the sign is chosen so that both
        // slots give vapour minus liquid: with 200 and 2700, each phase yields 2500.
        if (phase == 1)
            PX_CALL(PxEnthalpy, &T, &Dv, xv.data(), &h);
        else
            PX_CALL(PxEnthalpy, &T, &Dl, xl.data(), &h);
        // A coexisting phase that could not be found gives no heat of vaporization.
        if (SideErrorNumber > 0)
            hvap = kNotCalculated;
        else
            hvap = phase == 1 ? h - st.h : st.h - h;
        if (surfaceTension) {
            ErrorText herr(SideErrorText);
            PX_CALL(PxSurfaceTension, &T, &Dl, &Dv, xl.data(), xv.data(), &sigma, &SideErrorNumber, herr.Buffer(),
                    herr.Length());
            // A failed call leaves no surface tension, whatever its output holds.
            if (sigma == -999 || SideErrorNumber > 0)
                sigma = kNotCalculated;
            // Cleared so that a failed surface tension marks only its own cell.
            SideErrorNumber = 0;
        }
    }
    std::array<double, MaxComponents> f{};
    if (fugacity)
        PX_CALL(PxFugacity, &T, &D, x.data(), f.data());

    // The cells.
    auto cell = [&](int code) -> double& { return Cell(row, phase, code); };
    const bool dense = D > kTiny;
    // The factor comes first and the offset is subtracted in the user's unit: with a factor of 1
    // and an offset of 273.15, 300 becomes 26.85. Differences and derivatives of temperature use
    // the factor alone.
    cell(TemperatureCode) = TF * T - TO;
    cell(PressureCode) = PF * st.p - PO;
    cell(DensityCode) = DF * D * M;
    // Cells that divide by density, or diverge as it goes to zero, show the infinite mark below
    // the density limit.
    cell(VolumeCode) = dense ? 1 / D / DF / M : kInfinite;
    cell(EnergyCode) = st.e * EF / M;
    cell(EnthalpyCode) = st.h * EF / M;
    cell(EntropyCode) = dense ? st.s * SF / M : kInfinite;
    cell(CvCode) = st.cv * SF / M;
    // At a pure fluid's critical point cp diverges (the library's figure is
    // only the size its arithmetic reached).
    auto near = [](double a, double b) { return std::fabs(a - b) <= 1e-10 * std::fabs(b); };
    const bool criticalPoint = pureFluid && ((near(T, Tc) && near(D, Dc)) ||
                                             (near(T, fileCritT) && near(D, fileCritD)));
    cell(CpCode) = criticalPoint ? kInfinite : st.cp * SF / M;
    cell(Cp0Code) = Cp0 * SF / M;
    cell(CpCvCode) = criticalPoint ? kInfinite : st.cv != 0 ? st.cp / st.cv : kNotCalculated;
    cell(SoundSpeedCode) = st.w * WF;
    cell(CompFactorCode) = st.z;
    cell(JouleThomsonCode) = st.jt * TF / PF;
    cell(VirialBCode) = B / DF / M;
    // A squared volume per amount, so both the density factor and the molar mass enter twice.
    cell(VirialCCode) = C / (DF * DF) / (M * M);
    cell(HelmholtzCode) = dense ? st.a * EF / M : kInfinite;
    cell(GibbsCode) = dense ? st.g * EF / M : kInfinite;
    cell(MolarMassCode) = wm;
    if (T != 0)
        cell(InverseTemperatureCode) = -1 / (TF * T);
    // Z at (T, rho): the pressure of the equation of state at the density it
    // was taken at (a two-phase row's bulk density) with the substance's own
    // gas constant, as the library's compressibility factor has it.
    const double Deos = q > 0 && q < 1 ? state.bulkD : D;
    cell(ZMinusOneCode) =
        Deos > kTiny ? ((Peos / T / R) / Deos - 1) / Deos / DF / M : kNotCalculated;
    cell(ExergyCode) = dense ? KeepSpecialValue(exergy, exergy * EF / M) : kInfinite;
    cell(PTRhoCode) = PF * Peos - PO;
    cell(HTRhoCode) = heos * EF / M;
    cell(STRhoCode) = dense ? seos * SF / M : kInfinite;
    cell(ATRhoCode) = dense ? Aeos * EF / M : kInfinite;
    cell(GTRhoCode) = dense ? Geos * EF / M : kInfinite;
    // Without usable density the limit of an ideal gas, Z = 1, is shown.
    cell(ZTRhoCode) = Deos > kTiny ? Peos / R / T / Deos : 1;
    if (idealGasDone) {
        cell(IdealGasDensityCode) = p0 / R / state.stateT * DF * M;
        cell(IdealGasEnthalpyCode) = h0 * EF / M;
    }
    cell(IdealGasEntropyCode) = idealGasDone && dense ? s0 * SF / M : kInfinite;
    cell(IdealGasGibbsCode) = idealGasDone && dense ? g0 * EF / M : kInfinite;
    cell(IdealGasHelmholtzCode) = idealGasDone && dense ? a0 * EF / M : kInfinite;

    // Derivatives.
    cell(CsatCode) = slopeDone ? csat * SF / M : kNotCalculated;
    cell(DpDTSatCode) = slopeDone ? dpdt * PF / TF : kNotCalculated;
    // From the Clapeyron relation: the enthalpy change is T dv dp/dT, and dv is dZ R T / p, which
    // together give T squared times R / p times dp/dT.
    cell(DhDZSatCode) = slopeDone ? T * T * R / st.p * dpdt * EF / M : kNotCalculated;
    cell(Cv2PhaseCode) = twoPhaseCvDone ? cv2p * SF / M : kNotCalculated;
    // Unlike most cells, these are written only when the derived call was made; otherwise they
    // keep what the row was cleared to.
    if (thirdDerivatives) {
        cell(IsothermalCompressibilityCode) = KeepSpecialValue(st.kappa, st.kappa / PF);
        cell(VolumeExpansivityCode) = KeepSpecialValue(st.beta, st.beta / TF);
        cell(IsentropicExpansionCode) = isenk;
        cell(IsothermalExpansionCode) = kt;
        cell(AdiabaticCompressibilityCode) = KeepSpecialValue(betas, betas / PF);
        cell(AdiabaticBulkModulusCode) = bs * PF;
        cell(IsothermalBulkModulusCode) = kkt * PF;
        cell(IsothermalThrottlingCode) = thrott / DF / M;
        cell(SpecificHeatInputCode) = spht * EF / M;
        // A derivative of the energy, not an absolute pressure: no barometric offset.
        cell(InternalPressureCode) = pint * PF;
    }
    cell(GruneisenCode) = gruneisen;
    cell(DpDrhoCode) = st.dpdd * PF / DF / M;
    cell(D2pDrho2Code) = st.d2pdd2 * PF / (DF * DF) / (M * M);
    cell(DpDTCode) = st.dpdt * PF / TF;
    cell(DrhoDTCode) = st.dddt * DF / TF * M;
    cell(DrhoDpCode) = st.dddp * DF / PF * M;
    cell(DBDTCode) = dBdT / DF / M / TF;
    if (enthalpyDerivatives) {
        cell(DhDTrhoCode) = dhdT_rho * EF / TF / M;
        cell(DhDTpCode) = dhdT_p * EF / TF / M;
        // The molar mass enters twice, once for the enthalpy and once for the density in the
        // denominator. The derivatives with respect to pressure or temperature need it once.
        cell(DhDrhoTCode) = dhdrho_T * EF / DF / (M * M);
        cell(DhDrhopCode) = KeepSpecialValue(dhdrho_p, dhdrho_p * EF / DF / (M * M));
        cell(DhDpTCode) = dhdp_T * EF / PF / M;
        cell(DhDprhoCode) = KeepSpecialValue(dhdp_rho, dhdp_rho * EF / PF / M);
    }
    cell(FpvCode) = Fpv;
    if (s.Selected(CriticalFlowFactorCode))
        cell(CriticalFlowFactorCode) = Cs;

    // Transport, interfacial and phase-equilibrium values.
    cell(HeatOfVaporizationCode) = coexisting ? KeepSpecialValue(hvap, hvap * EF / M) : kUndefined;
    cell(SurfaceTensionCode) = coexisting ? KeepSpecialValue(sigma, sigma * GF) : kUndefined;
    cell(ThermalConductivityCode) = KeepSpecialValue(tcx, tcx * KF);
    cell(ViscosityCode) = KeepSpecialValue(eta, eta * VF);
    // Uses the real molar mass and not M, so the value is the same on a molar and on a mass basis.
    // A mark in the viscosity passes through unconverted.
    cell(KinematicViscosityCode) = dense ? KeepSpecialValue(eta, eta / D / wm / 100 * AF) : kInfinite;
    cell(ThermalDiffusivityCode) = dense ? KeepSpecialValue(tcx, tcx / D / st.cp * 10 * AF) : kInfinite;
    cell(PrandtlCode) = tcx != 0 ? KeepSpecialValue(eta, eta * st.cp / tcx / wm / 1000) : kNotCalculated;
    cell(DielectricConstantCode) = de;
    if (kValue) {
        if (n == 1) {
            // A pure fluid's phases share one composition, so their K value is 1; the bulk has
            // none.
            cell(KValueCode) = phase == 0 ? kUndefined : 1;
        } else {
            for (int j = 1; j <= n; ++j) {
                const auto k = static_cast<size_t>(j - 1);
                double& c = cell(ComponentSlot(KValueCode, 1, j));
                c = kUndefined;
                // A component missing from the liquid stays undefined instead of dividing by zero.
                if (coexisting && xl[k] != 0)
                    c = xv[k] / xl[k];
            }
        }
    }
    if (fugacity) {
        if (n == 1) {
            cell(FugacityCode) = f[0] * PF - PO;
            // The coefficient tends to 1 at zero pressure, which covers a zero pressure or
            // fugacity.
            cell(FugacityCoefficientCode) = st.p != 0 && f[0] != 0 ? f[0] / st.p : 1;
        } else {
            for (int j = 1; j <= n; ++j) {
                const auto k = static_cast<size_t>(j - 1);
                cell(ComponentSlot(FugacityCode, 2, j)) = f[k] * PF - PO;
                cell(ComponentSlot(FugacityCoefficientCode, 3, j)) =
                    x[k] != 0 && st.p != 0 ? f[k] / x[k] / st.p : kUndefined;
            }
        }
    }

    // Quality, composition and comment cells.
    cell(QualityCode) = AboveCriticalMark(T, st.p, qualityCell, Tc, pc);
    for (int j = 1; j <= n; ++j) {
        const auto k = static_cast<size_t>(j - 1);
        cell(ComponentSlot(CompositionCode, 0, j)) = s.compositionMassBasis ? massFractions[k] : x[k];
    }
    if (T > Tc && st.p > pc && (phase == 0 || phase == 1))
        cell(QualityCode) = kSupercritical;
    // The vapour slot takes over the liquid slot's mark so that both sides of one row agree; this
    // relies on phase 1 having been evaluated before phase 2.
    if (phase == 2 && (Cell(row, 1, QualityCode) == kUndefined || Cell(row, 1, QualityCode) == kSupercritical))
        cell(QualityCode) = Cell(row, 1, QualityCode);
    for (int k = 1; k <= std::min<int>(CommentColumnCount, CommentColumns); ++k)
        if (const int code = CommentColumnCode[static_cast<size_t>(k)]; code >= 1 && code <= MaxPropertyCodes)
            cell(code) = kUnchanged;
    return true;
}

// Checks the inputs before they reach the library. Infinite values are refused as well as NaN, in
// every fraction and not only those in use.
bool Finite(double T, double D, double q, const Composition& x)
{
    return std::isfinite(T) && std::isfinite(D) && std::isfinite(q) &&
           std::all_of(x.begin(), x.end(), [](double v) { return std::isfinite(v); });
}

} // namespace

// The catalogue's codes plus five groups for the further components: 85 codes and 3 components
// give 95 slots, capped at MaxPropertyCodes.
int RowSlotCount() { return std::min<int>(PropertyCodeCount + 5 * (Components() - 1), MaxPropertyCodes); }

// The first component sits at the property's own code and the others in the group's block after
// the catalogue. With 85 codes and 3 components, component 2 in group 3 is at 85 + 3 * 2 + 1 = 92.
// Writers and readers of a property must use the same group number, or they land in another
// property's cells.
int ComponentSlot(int code, int group, int component)
{
    const int slot = component <= 1 ? code : PropertyCodeCount + group * (Components() - 1) + (component - 1);
    return std::clamp(slot, 0, MaxPropertyCodes);
}

// To be called before a row's phases are evaluated. A negative row resets only the error state and
// leaves the buffer alone.
void ClearRowResults(int32_t row)
{
    EnteredStateHint = 0;
    LibErrorNumber = 0;
    SavedWarningNumber = 0;
    // A positive answer holds for a single row; others stay in force.
    if (ErrorAnswer > 0)
        ErrorAnswer = 0;
    // Allows ErrorExit to give this row up once.
    RowFresh = true;
    if (row < 0)
        return;
    EnsureRowBuffer(row);
    const int count = RowSlotCount();
    for (int phase = 0; phase <= 2; ++phase)
        for (int i = 1; i <= count; ++i)
            Cell(row, phase, i) = 0;
    RowMessages[static_cast<size_t>(row)].clear();
}

// Evaluates one slot per call: 0 to 2 for the bulk, liquid and vapour, and 3 to combine the two
// phases into the bulk. The order therefore matters: a single-phase row needs phase 0 before the
// others, a two-phase row needs 1 and 2 before 3. The row may come back one lower after a failure,
// so the caller must use the returned number.
EvaluationResult EvaluateProperties(const EvaluationState& state, int16_t phase, int32_t& row, int16_t table,
                                    int16_t saturatedPair)
{
    double temperature = state.T, density = state.D, quality = state.q;
    Composition composition = state.x;
    // Two shorthand qualities are turned into marks before the result is built, so the caller gets
    // the marks back as well.
    if (quality == 998)
        quality = kSuperheated;
    else if (quality == 999)
        quality = kUndefined;
    EvaluationResult result{state.p, state.Tc, state.pc, quality, state.Dc};
    // A cancelled run or an invalid row or phase returns the state's own values and touches no
    // cell.
    if (CancelRequested != 0 || row < 0 || phase < 0 || phase > 3)
        return result;
    EnsureRowBuffer(row);
    if (LibErrorNumber == -16)
        LibErrorNumber = 0;
    if (LibErrorNumber > 0 && !IgnoreErrors) {
        ErrorExit(row, table);
        return result;
    }
    // The first warning of the row is saved, because the library calls that follow can overwrite
    // it; End restores it.
    if (LibErrorNumber < 0 && SavedWarningNumber == 0) {
        SavedWarningNumber = LibErrorNumber;
        SavedWarningText = LibErrorText;
    }
    if (!Finite(temperature, density, quality, composition)) {
        LibErrorNumber = NotFiniteError;
        LibErrorText = Message(EvaluationText::NotFinite);
        ErrorExit(row, table);
        return result;
    }
    // The formulas divide by temperature, so zero and negative values leave by the error exit. No
    // new error is set here: a box appears only if one was already pending.
    if (!(temperature > 0)) {
        ErrorExit(row, table);
        return result;
    }
    const Settings s = SettingsFor(table);
    if (phase == 3) {
        // A quality outside 0 to 1 means that a liquid or vapour slot has no phase of its own, so
        // no library call is needed. The saturated mark is the exception and gets the full
        // evaluation.
        TwoPhaseBulk(state, quality, row, s);
    } else if ((phase == 1 || phase == 2) && (quality < 0 || quality > 1) && quality != kSaturated) {
        OtherPhase(state, temperature, quality, row, phase);
    } else if (!FullEvaluation(state, temperature, density, composition, quality, row, phase, table, saturatedPair, s,
                               result)) {
        return result;
    }
    // The combined bulk is stored in slot 0, so that is the slot to be checked.
    End(row, phase == 3 ? 0 : phase);
    return result;
}

// Takes and returns molar values; the caller converts. Definition 0 is the exergy of a flowing
// stream, based on enthalpy. Any other is that of a closed system, based on energy plus the work
// against the dead-state pressure, p0 (v - v0). Both densities must be nonzero because their
// reciprocals are the volumes, and a missing dead state gives the mark.
double Exergy(int16_t definition, double density, double e, double h, double s)
{
    const double D0 = DeadStateDensity, T0 = DeadStateTemperature, p0 = DeadStatePressure;
    if (density == 0 || D0 == 0)
        return kNotCalculated;
    if (definition == 0)
        return h - DeadStateEnthalpy - T0 * (s - DeadStateEntropy);
    return e - DeadStateEnergy - T0 * (s - DeadStateEntropy) + p0 * (1 / density - 1 / D0);
}

// Marks must not be scaled: 9999991 times a factor of 2 would be 19999982 and would be read as a
// number. The raw value is tested, since the converted one no longer shows what it was.
double KeepSpecialValue(double raw, double converted) { return Library::SpecialValueCode(raw) != 0 ? raw : converted; }

} // namespace praxol::PropertyCode
