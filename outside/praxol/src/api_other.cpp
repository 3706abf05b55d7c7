// Entry points of the correlations outside the equation of state: transport,
// surface tension and dielectric constant.
#include "api_common.hpp"

using namespace praxol;
using namespace praxol::api;

extern "C" {

PRAXOL_API void PxDielectricConstant(double* T, double* D, double* z, double* de) {
  GUARD_BEGIN
  set(de, 0.0);
  Comp c;
  if (!tdInput(T, D, z, c)) return;
  set(de, dielectricConstant(S(), *T, *D, c));
  GUARD_END_NOERR
}

PRAXOL_API void PxTransport(double* T, double* D, double* z, double* eta, double* tcx, px_int* ierr, char* herr,
                            px_len lerr) {
  GUARD_BEGIN
  set(eta, kNotComputed);
  set(tcx, kNotComputed);
  Comp c;
  if (!compErr(z, c, ierr, herr, lerr)) return;
  if (!(in(T) > 0) || !(in(D) >= 0) || !std::isfinite(*D) || *D >= densityLimit(S(), c)) {
    report(ierr, herr, lerr, 1, "Temperature must be positive and the density within the range of the model.");
    return;
  }
  double a, b;
  if (!transport(S(), *T, *D, c, a, b)) {
    report(ierr, herr, lerr, 1, "Transport properties could not be computed.");
    return;
  }
  set(eta, a);
  set(tcx, b);
  report(ierr, herr, lerr, 0, "");
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxSurfaceTension(double* T, double* Dl, double* Dv, double* xl, double* xv, double* sigma,
                                 px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  (void)Dl;
  (void)Dv;
  (void)xv;
  set(sigma, -999.0);
  Comp c;
  if (!compErr(xl, c, ierr, herr, lerr)) return;
  double t = 0;
  if (!positiveInput(T, "Temperature must be positive.", t, ierr, herr, lerr)) return;
  double sg = 0;
  for (int i = 0; i < S().n(); ++i) sg += c[i] * surfaceTension(S(), i, t);
  set(sigma, sg);
  report(ierr, herr, lerr, 0, "");
  GUARD_END(ierr, herr, lerr)
}

// Diagnostics, not an entry point of the callers: equation-of-state evaluations
// since the library was loaded (the tests bound the work of a call with it).
PRAXOL_API long long PxEvaluationCount() { return EvalBudget::total(); }

// Not an entry point of the callers either: on = 1 leaves the AGA8 detail method
// in its own reference state (that of its published check values) from the next
// PxUseAga8Model on; 0 aligns it with the main model again.
PRAXOL_API void PxAga8OwnReference(px_int* on) {
  GUARD_BEGIN
  lib().aga8OwnReference = ini(on, 0) != 0;
  GUARD_END_NOERR
}

}  // extern "C"
