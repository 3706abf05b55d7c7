// Entry points of single-state properties: the homogeneous equation of state
// at (T, D), its derivatives, fugacities and virial coefficients.
#include "api_common.hpp"

using namespace praxol;
using namespace praxol::api;

namespace {

// The entry points at a homogeneous state (T, D, z) without an error output:
// their outputs are zero unless the input is usable; the AGA8 method answers
// while its mode is on. atInput hands over the composition read, atState also
// the state there.
template <class Write>
void atInput(const double* T, const double* D, const double* z, std::initializer_list<double*> outputs,
             Write&& write) {
  for (double* d : outputs) set(d, 0.0);
  Comp c;
  if (!tdInput(T, D, z, c)) return;
  // The scope object must live until write returns, because the model is evaluated inside write.
  // It ends with this function.
  Aga8Scope aga8;
  write(c);
}

template <class Write>
void atState(const double* T, const double* D, const double* z, std::initializer_list<double*> outputs,
             Write&& write) {
  // The state is computed inside the callback, hence after the input check and under the AGA8
  // scope. T and D may be dereferenced here because tdInput has accepted them.
  atInput(T, D, z, outputs, [&](const Comp& c) { write(homogeneous(S(), *T, *D, c)); });
}

}  // namespace

extern "C" {

PRAXOL_API void PxPressure(double* T, double* D, double* z, double* p) {
  GUARD_BEGIN
  atInput(T, D, z, {p}, [&](const Comp& c) { set(p, pressureAt(S(), *T, *D, c)); });
  GUARD_END_NOERR
}

PRAXOL_API void PxEnthalpy(double* T, double* D, double* z, double* h) {
  GUARD_BEGIN
  atState(T, D, z, {h}, [&](const State& st) { set(h, st.h); });
  GUARD_END_NOERR
}

PRAXOL_API void PxEntropy(double* T, double* D, double* z, double* s) {
  GUARD_BEGIN
  atState(T, D, z, {s}, [&](const State& st) { set(s, st.s); });
  GUARD_END_NOERR
}

PRAXOL_API void PxHeatCapacities(double* T, double* D, double* z, double* cv, double* cp) {
  GUARD_BEGIN
  atState(T, D, z, {cv, cp}, [&](const State& st) {
    set(cv, st.cv);
    set(cp, st.cp);
  });
  GUARD_END_NOERR
}

PRAXOL_API void PxHelmholtzGibbs(double* T, double* D, double* z, double* a, double* g) {
  GUARD_BEGIN
  atState(T, D, z, {a, g}, [&](const State& st) {
    set(a, st.a);
    set(g, st.g);
  });
  GUARD_END_NOERR
}

PRAXOL_API void PxState(double* T, double* D, double* z, double* p, double* e, double* h, double* s, double* cv,
                        double* cp, double* w, double* hjt) {
  GUARD_BEGIN
  set(hjt, kNotComputed);
  // hjt is not in the list of cleared outputs, so after a refused input it keeps the kNotComputed
  // set above and does not read as a coefficient of zero.
  atState(T, D, z, {p, e, h, s, cv, cp, w}, [&](const State& st) {
  set(p, st.p);
  set(e, st.e);
  set(h, st.h);
  set(s, st.s);
  set(cv, st.cv);
  set(cp, st.cp);
  set(w, st.w);
  set(hjt, st.hjt);
  });
  GUARD_END_NOERR
}

// The four spare outputs are cleared with the others and get no value afterwards.
PRAXOL_API void PxStateExtended(double* T, double* D, double* z, double* p, double* e, double* h, double* s,
                                double* cv, double* cp, double* w, double* Z, double* hjt, double* A, double* G,
                                double* xkappa, double* beta, double* dPdD, double* d2PdD2, double* dPdT,
                                double* dDdT, double* dDdP, double* spare1, double* spare2, double* spare3,
                                double* spare4) {
  GUARD_BEGIN
  atState(T, D, z, {p, e, h, s, cv, cp, w, Z, hjt, A, G, xkappa, beta, dPdD, d2PdD2, dPdT, dDdT, dDdP, spare1,
                    spare2, spare3, spare4}, [&](const State& st) {
  set(p, st.p);
  set(e, st.e);
  set(h, st.h);
  set(s, st.s);
  set(cv, st.cv);
  set(cp, st.cp);
  set(w, st.w);
  set(Z, st.Z);
  set(hjt, st.hjt);
  set(A, st.a);
  set(G, st.g);
  const double d = *D;
  // The compressibility and the expansion coefficient are given only where pressure rises with
  // density; inside the unstable region they would have the wrong sign. The plain density
  // derivatives further down need only a slope other than zero and may be negative.
  const bool stable = st.dpdD > 0;
  set(xkappa, d > 1e-10 && stable ? 1.0 / (d * st.dpdD) : kNotComputed);
  set(beta, d > 1e-10 && stable ? st.dpdT / (d * st.dpdD) : kNotComputed);
  set(dPdD, st.dpdD);
  set(d2PdD2, st.d2pdD2);
  set(dPdT, st.dpdT);
  set(dDdT, st.dpdD != 0 ? -st.dpdT / st.dpdD : kNotComputed);
  set(dDdP, st.dpdD != 0 ? 1.0 / st.dpdD : kNotComputed);
  });
  GUARD_END_NOERR
}

PRAXOL_API void PxStateDerived(double* T, double* D, double* z, double* xkappa, double* beta, double* isenk,
                               double* kt, double* betas, double* bs, double* kkt, double* thrott, double* pint,
                               double* spht) {
  GUARD_BEGIN
  atState(T, D, z, {xkappa, beta, isenk, kt, betas, bs, kkt, thrott, pint, spht}, [&](const State& st) {
  const double d = *D;
  // The slope at constant entropy is the isothermal one times cp / cv. For an ideal gas D / p
  // times the isothermal slope is 1, so isenk comes out as cp / cv.
  const double dpdDs = st.cv > 0 && st.cp != kNotComputed ? st.cp / st.cv * st.dpdD : 0;  // (dp/dD) at constant s
  // The compressibilities grow as 1 / D, so below this density they are marked as not computed.
  const bool dilute = d < 1e-10;
  set(xkappa, !dilute && st.dpdD > 0 ? 1.0 / (d * st.dpdD) : kNotComputed);
  set(beta, !dilute && st.dpdD > 0 ? st.dpdT / (d * st.dpdD) : kNotComputed);
  set(isenk, st.p > 0 ? d / st.p * dpdDs : kNotComputed);
  set(kt, st.p > 0 ? d / st.p * st.dpdD : kNotComputed);
  set(betas, !dilute && dpdDs > 0 ? 1.0 / (d * dpdDs) : kNotComputed);
  set(bs, d * dpdDs);
  set(kkt, d * st.dpdD);
  // isothermal throttling coefficient (dh/dp) at constant T
  const double dhdDT = -st.T * st.dpdT / std::max(d * d, 1e-300) + st.dpdD / std::max(d, 1e-300);
  set(thrott, st.dpdD > 0 ? dhdDT / st.dpdD : kNotComputed);
  set(pint, st.T * st.dpdT - st.p);
  // specific heat input: heat taken up along an isobar per unit fall of ln D, -D (dh/dD) at constant p
  const double dDdTp = st.dpdD != 0 ? -st.dpdT / st.dpdD : 0;
  set(spht, dDdTp != 0 && st.cp != kNotComputed ? -d * st.cp / dDdTp : kNotComputed);
  });
  GUARD_END_NOERR
}

PRAXOL_API void PxIdealGasState(double* T, double* D, double* z, double* p, double* e, double* h, double* s,
                                double* cv, double* cp, double* w, double* a, double* g) {
  GUARD_BEGIN
  atInput(T, D, z, {p, e, h, s, cv, cp, w, a, g}, [&](const Comp& c) {
  const double t = *T, d = *D;
  const double R = gasConstant(S(), c);
  // The ideal part contains the logarithm of the density and has no value at zero. The density at
  // 101.325 kPa takes its place there, about 0.0406 mol/L at 300 K, while the pressure is still
  // formed with d and stays zero.
  const double Ds = d > 0 ? d : 101.325 / (R * t);
  const Derivs i = idealPart(S(), t, Ds, c);
  set(p, d * R * t);
  set(e, -R * t * i.aT);
  set(h, R * t * (1.0 - i.aT));
  set(s, R * (-i.aT - i.a));
  // The derivatives in i are already multiplied by powers of T, so cv needs no further temperature
  // factor.
  const double cvv = -R * (2.0 * i.aT + i.aTT);
  set(cv, cvv);
  set(cp, cvv + R);
  // The molar mass is in g/mol; the factor 1000 in the speed of sound below brings it to kg/mol,
  // so that w is in m/s.
  const double M = molarMass(S(), c);
  set(w, cvv > 0 && M > 0 ? std::sqrt((cvv + R) / cvv * R * t * 1000.0 / M) : 0.0);
  set(a, R * t * i.a);
  set(g, R * t * (i.a + 1.0));
  });
  GUARD_END_NOERR
}

PRAXOL_API void PxEnthalpyDerivatives(double* T, double* D, double* z, double* dhdT_D, double* dhdT_p,
                                      double* dhdD_T, double* dhdD_p, double* dhdp_T, double* dhdp_D) {
  GUARD_BEGIN
  atState(T, D, z, {dhdT_D, dhdT_p, dhdD_T, dhdD_p, dhdp_T, dhdp_D}, [&](const State& st) {
  // A small density replaces zero in the divisions. The derivatives that have no finite value at
  // zero density test the caller's *D instead and return kInfinite.
  const double d = *D > 0 ? *D : 1e-7;
  // Follows from h = e + p / D: at constant density the energy contributes cv and the second term
  // (dp/dT) / D.
  const double hTD = st.cv + st.dpdT / d;
  // The terms in p from the energy and from p / D cancel, which leaves only the two slopes of the
  // pressure.
  const double hDT = -st.T * st.dpdT / (d * d) + st.dpdD / d;
  set(dhdT_D, hTD);
  set(dhdT_p, st.cp);
  set(dhdD_T, hDT);
  const double dDdTp = st.dpdD != 0 ? -st.dpdT / st.dpdD : 0;
  set(dhdD_p, dDdTp != 0 && st.cp != kNotComputed && *D > 0 ? st.cp / dDdTp : kInfinite);
  set(dhdp_T, st.dpdD > 0 ? hDT / st.dpdD : kInfinite);
  set(dhdp_D, st.dpdT != 0 && *D > 0 ? hTD / st.dpdT : kInfinite);
  });
  GUARD_END_NOERR
}

PRAXOL_API void PxPressureCurvature(double* T, double* D, double* z, double* d2PdD2) {
  GUARD_BEGIN
  atState(T, D, z, {d2PdD2}, [&](const State& st) { set(d2PdD2, st.d2pdD2); });
  GUARD_END_NOERR
}

PRAXOL_API void PxPressureTempSlope(double* T, double* D, double* z, double* dPdT) {
  GUARD_BEGIN
  atState(T, D, z, {dPdT}, [&](const State& st) { set(dPdT, st.dpdT); });
  GUARD_END_NOERR
}

PRAXOL_API void PxFugacity(double* T, double* D, double* z, double* f) {
  GUARD_BEGIN
  zero20(f);
  Comp c;
  // A zero density is refused here although other functions accept it; the fugacities then stay
  // zero.
  if (!tdInput(T, D, z, c) || !f || !(*D > 0)) return;
  Aga8Scope aga8;
  double lnphi[kMaxComponents];
  lnFugacityCoefficients(S(), *T, *D, c, lnphi);
  const double p = pressureAt(S(), *T, *D, c);
  // The fugacity is x_i p phi_i. The pressure is computed from the same T, D and composition as
  // the coefficients, so the two belong together.
  for (int i = 0; i < S().n(); ++i) set(&f[i], c[i] * p * std::exp(lnphi[i]));
  GUARD_END_NOERR
}

namespace {
// Second and third virial coefficients and dB/dT: the zero-density limit of the residual part.
// The zero-density limit of the model in use (a homogeneous limit: no phase
// boundary is crossed, whatever the temperature).
bool virial(double T, const Comp& c, double& B, double& C, double& dBdT) {
  if (!std::isfinite(T) || !(T > 0)) return false;
  return S().model->virial(T, c.data(), B, C, dBdT);
}

// One of B, C and dB/dT at T into out: zero unless the input is usable.
void virialEntry(const double* T, const double* z, double* out, double (*pick)(double B, double C, double dBdT)) {
  set(out, 0.0);
  Comp c;
  // The comparison also turns away a NaN temperature, and *T is read only after it has passed.
  if (!comp(z, c) || !(in(T) > 0)) return;
  Aga8Scope aga8;
  double B, C, dBdT;
  if (virial(*T, c, B, C, dBdT)) set(out, pick(B, C, dBdT));
}
}  // namespace

PRAXOL_API void PxVirialB(double* T, double* z, double* B) {
  GUARD_BEGIN
  virialEntry(T, z, B, [](double b, double, double) { return b; });
  GUARD_END_NOERR
}

PRAXOL_API void PxVirialC(double* T, double* z, double* C) {
  GUARD_BEGIN
  virialEntry(T, z, C, [](double, double c, double) { return c; });
  GUARD_END_NOERR
}

PRAXOL_API void PxVirialBSlope(double* T, double* z, double* dBdT) {
  GUARD_BEGIN
  virialEntry(T, z, dBdT, [](double, double, double dBdT) { return dBdT; });
  GUARD_END_NOERR
}

// Returns the square root of Zb / Zf, the compressibility factor at the base state over that at
// the flowing state. If the input is refused or no base density is found, the factor stays 1,
// meaning no correction.
PRAXOL_API void PxSupercompressibility(double* T, double* D, double* p, double* z, double* Fpv) {
  GUARD_BEGIN
  set(Fpv, 1.0);
  Comp c;
  if (!tdInput(T, D, z, c)) return;
  Aga8Scope aga8;
  const double Tb = 288.70555555555558, pb = 101.560;  // 60 F, 14.73 psia
  double Db;
  if (!density(S(), Tb, pb, c, 0, Db)) return;
  const double R = gasConstant(S(), c);
  const double Zb = pb / (Db * R * Tb);
  // A positive pressure from the caller is used as given; otherwise it is computed from T and D.
  const double pp = in(p) > 0 ? *p : pressureAt(S(), *T, *D, c);
  const double Zf = *D > 0 ? pp / (*D * R * *T) : 1.0;
  // With Zb = 0.998 and Zf = 0.8 the factor is about 1.117. Both must be positive for the root.
  if (Zf > 0 && Zb > 0) set(Fpv, std::sqrt(Zb / Zf));
  GUARD_END_NOERR
}

// Finds the pressure on the isentrope from the stagnation state at which the flow reaches the
// speed of sound, then forms the mass flux there. The search scans for a change of sign first and
// then bisects.
PRAXOL_API void PxCriticalFlowFactor(double* T, double* p, double* v, double* z, double* Cs, double* Ts,
                                     double* Ds, double* Ps, double* ws, px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  (void)v;
  for (double* d : {Cs, Ts, Ds, Ps, ws}) set(d, 0.0);
  Comp c;
  if (!compErr(z, c, ierr, herr, lerr)) return;
  const double t0 = in(T), p0 = in(p);
  if (!(t0 > 0) || !(p0 > 0)) {
    report(ierr, herr, lerr, 1, "Temperature and pressure must be positive.");
    return;
  }
  Flash f0;
  Error e;
  if (!flashTP(S(), t0, p0, c, f0, e) || f0.twoPhase) {
    report(ierr, herr, lerr, 1, "The stagnation state is not a single phase.");
    return;
  }
  // In kg/mol, so that an enthalpy difference divided by it is in J/kg and can be compared with
  // the square of a velocity.
  const double M = molarMass(S(), c) / 1000.0;
  Flash ft;
  // The energy balance for sonic flow: enthalpy given up since stagnation minus half the square of
  // the speed of sound. It is negative close to the stagnation pressure, where the gas has hardly
  // gained speed, and zero at the sonic point. Each call also overwrites ft.
  auto g = [&](double pt) {
    Error e2;
    if (!flashPX(S(), pt, 'S', f0.s, c, ft, e2) || ft.twoPhase || !(ft.w > 0)) return std::nan("");
    return (f0.h - ft.h) / M - 0.5 * ft.w * ft.w;
  };
  // scan down from the stagnation pressure for the sonic point
  double a = 0.999 * p0, fa = g(a), pt = 0;
  bool found = false;
  for (int k = 1; k <= 60 && !found; ++k) {
    // Steps of 1.5 % of the stagnation pressure, from 0.984 p0 at k = 1 down to 0.099 p0 at k =
    // 60.
    const double b = p0 * (0.999 - 0.015 * k);
    if (b <= 0) break;
    const double fb = g(b);
    // Points where the flash failed or gave two phases are NaN and cannot form an interval, but
    // the scan goes on past them.
    if (std::isfinite(fa) && std::isfinite(fb) && (fa < 0) != (fb < 0)) {
      double lo = a, hi = b, flo = fa;
      for (int it = 0; it < 100; ++it) {
        const double m = 0.5 * (lo + hi);
        const double fm = g(m);
        if (!std::isfinite(fm)) break;
        // lo keeps the sign it started with and hi the opposite one, so the root stays between
        // them.
        if ((fm < 0) == (flo < 0)) {
          lo = m;
          flo = fm;
        } else {
          hi = m;
        }
      }
      pt = 0.5 * (lo + hi);
      // This last call also leaves in ft the state at pt, from which the results below are taken;
      // no other call of g may come between.
      found = std::isfinite(g(pt));
    }
    a = b;
    fa = fb;
  }
  if (!found) {
    report(ierr, herr, lerr, 1, "The critical flow state was not found.");
    return;
  }
  const double R = gasConstant(S(), c);
  // mol/L times g/mol is kg/m3, so this product uses the molar mass in g/mol, while the root below
  // uses M in kg/mol. The stagnation pressure is changed from kPa to Pa there, which makes Cs
  // dimensionless.
  const double G = ft.D * molarMass(S(), c) * ft.w;  // kg/(m2 s)
  set(Cs, G * std::sqrt(R * t0 / M) / (p0 * 1000.0));
  set(Ts, ft.T);
  set(Ds, ft.D);
  set(Ps, pt);
  set(ws, ft.w);
  report(ierr, herr, lerr, 0, "");
  GUARD_END(ierr, herr, lerr)
}

}  // extern "C"
