/*
 * praxol: the fluid-property library both programs load at run time.
 *
 * Calling convention of every entry point:
 *  - no entry point returns a value;
 *  - every argument is passed by reference: integers as int32_t*, reals as
 *    double*, arrays as the address of their first element;
 *  - compositions and phase compositions are arrays of 20 mole fractions;
 *  - texts are fixed-length single-byte buffers without a terminating NUL;
 *    after the last argument follows one int32_t per text argument, passed
 *    by value, giving that buffer's length, in the order of the texts;
 *  - most entry points end with an error number (0 success, > 0 error,
 *    < 0 warning) and a 255-character error text.
 * Units: K, kPa, mol/dm3, J/mol, J/(mol K), m/s, g/mol.
 *
 * PRAXOL_ENTRY declares each entry point and a pointer type <name>_fn for
 * callers that look entry points up by name with dlsym.
 */
#ifndef PRAXOL_H
#define PRAXOL_H

#include <stdint.h>

#if defined(_WIN32)
/* The export mark puts an entry point into the export table of the DLL, where a lookup by name
   finds it. It stands on the declaration here and again on the definition in api.cpp, and the two
   have to agree. There is no separate import variant for programs that include this header: such a
   program can take the _fn pointer types from here and fill them at run time, and as long as it
   does not call an entry point directly it needs neither an import record nor a link library. */
#define PRAXOL_API __declspec(dllexport)
#else
/* Default visibility keeps the symbol in the dynamic symbol table of the shared library even when
   the rest is compiled with hidden visibility. Without the attribute, a build with
   -fvisibility=hidden would still compile and link, and the mistake would show only when dlsym
   returns a null pointer for the name. The helpers in namespace praxol and in the unnamed
   namespaces of api.cpp do not carry this mark: their signatures can change together with their
   callers, while a signature declared through PRAXOL_ENTRY is fixed by the programs that load the
   library. */
#define PRAXOL_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
/* C linkage switches off C++ name mangling, so the exported symbol is exactly the name written in
   the macro, for example PxFlashTP, and that same string is what a caller passes to dlsym. Two
   rules follow. Entry points cannot be overloaded, and the symbol says nothing about the parameter
   list: if an argument is added or moved, an older caller still finds the name and then passes its
   arguments in the wrong places without any message. When a C compiler reads the header the macro
   is empty, because C has no such linkage marker. */
#define PRAXOL_EXTERN extern "C"
#else
#define PRAXOL_EXTERN
#endif

/* The second macro argument is the whole parameter list in its own parentheses, which protects its
   commas, so the macro sees two arguments however long the list is. PRAXOL_ENTRY(PxMolarMass,
   (double* z, double* wmm)) becomes the exported declaration void PxMolarMass (double* z, double*
   wmm); followed by typedef void(*PxMolarMass_fn) (double* z, double* wmm);. Function and pointer
   type come from one text and cannot drift apart. The macro brings its own final semicolon, so the
   uses below have none. A changed list here must be changed in the definition in api.cpp too. */
#define PRAXOL_ENTRY(name, args) \
  PRAXOL_EXTERN PRAXOL_API void name args; \
  typedef void(*name##_fn) args;

/* An array passed for a composition needs room for 20 values even when the fluid has one
   component. Output compositions are written over their full length, with zeros after the last
   component, so a two-element buffer for a binary mixture would be overrun. Of an input
   composition, only as many entries as components were set up are read, and they are divided by
   their sum: {2, 2} counts as {0.5, 0.5}. The fij arrays are not compositions: PxSetPairParameters
   reads up to five values from fij, while PxGetPairParameters and PxMixingRuleInfo write six. */
#define PRAXOL_NC 20          /* size of every composition array */
/* The number of PRAXOL_ENTRY lines below: 9 for set-up and models, 9 for fluid information, limits
   and compositions, 21 for properties at given temperature and density, 14 for density and
   saturation, and 19 for flashes, of which three take a pair code, together 72. It is written by
   hand, so an entry point that is added or removed means changing this number as well. A caller
   that resolves the whole table by name can compare its count of found symbols with it. */
#define PRAXOL_ENTRY_COUNT 72

/* A fixed 32-bit width, so that callers in languages whose integer size differs from a C int pass
   the right number of bytes behind each pointer. Component numbers such as icomp, i and j count
   from 1 and are checked against the number of components set up. The flag arguments kph, kr, kq
   and kguess may be null, and then take a default that belongs to the entry point: a null kph
   means 1 in PxSaturationT and 0 in PxSaturationH. Where such a flag is checked, a value outside
   its allowed set gives error 1 rather than the default. */
typedef int32_t px_int;
/* The lengths follow the order of the texts, not the order of all arguments: PxSetup has the texts
   hfiles, hfmix, hrf and herr, and after herr come lfiles, lfmix, lrf and lerr. A length of zero
   or less reads as an empty text and makes an output text stay unwritten. Reading stops at a NUL
   byte or at the length, whichever comes first, and drops trailing blanks; writing cuts at the
   length and fills the rest with blanks, so a 5-character text in a 255-character buffer is
   followed by 250 blanks and no NUL. */
typedef int32_t px_len;  /* trailing text lengths, by value */

/* set-up and models */
PRAXOL_ENTRY(PxSetup, (px_int* ncomp, char* hfiles, char* hfmix, char* hrf, px_int* ierr, char* herr,
                       px_len lfiles, px_len lfmix, px_len lrf, px_len lerr))
PRAXOL_ENTRY(PxSetModels, (px_int* ncomp, char* htype, char* hmix, char* hcomp, px_int* ierr, char* herr,
                           px_len ltype, px_len lmix, px_len lcomp, px_len lerr))
PRAXOL_ENTRY(PxSetReferenceState, (char* hrf, px_int* ixflag, double* x0, double* h0, double* s0, double* T0,
                                   double* p0, px_int* ierr, char* herr, px_len lrf, px_len lerr))
PRAXOL_ENTRY(PxSetPairParameters, (px_int* i, px_int* j, char* hmodij, double* fij, char* hfmix, px_int* ierr,
                                   char* herr, px_len lmod, px_len lfmix, px_len lerr))
PRAXOL_ENTRY(PxGetPairParameters, (px_int* i, px_int* j, char* hmodij, double* fij, char* hfmix, char* hfij,
                                   char* hbinp, char* hmxrul, px_len lmod, px_len lfmix, px_len lfij,
                                   px_len lbinp, px_len lmxrul))
PRAXOL_ENTRY(PxMixingRuleInfo, (char* hmodij, double* fij, char* hfij, char* hmxrul, px_len lmod, px_len lfij,
                                px_len lmxrul))
PRAXOL_ENTRY(PxUseCubicModel, (px_int* imode))
PRAXOL_ENTRY(PxUseAga8Model, (px_int* ierr, char* herr, px_len lerr))
PRAXOL_ENTRY(PxUseGergModel, (px_int* ncomp, px_int* iflag, px_int* ierr, char* herr, px_len lerr))

/* fluid information, limits, compositions */
PRAXOL_ENTRY(PxFluidInfo, (px_int* icomp, double* wmm, double* Ttp, double* Tnbp, double* Tc, double* pc,
                           double* Dc, double* Zc, double* acf, double* dip, double* Rgas))
PRAXOL_ENTRY(PxFluidLimits, (char* htyp, px_int* icomp, double* T, double* D, double* p, double* Tmin,
                             double* Tmax, double* Dmax, double* pmax, px_int* ierr, char* herr, px_len ltyp,
                             px_len lerr))
PRAXOL_ENTRY(PxMixtureLimits, (char* htyp, double* T, double* D, double* p, double* z, double* Tmin,
                               double* Tmax, double* Dmax, double* pmax, px_int* ierr, char* herr, px_len ltyp,
                               px_len lerr))
PRAXOL_ENTRY(PxCriticalPoint, (double* z, double* Tc, double* pc, double* Dc, px_int* ierr, char* herr,
                               px_len lerr))
PRAXOL_ENTRY(PxMolarMass, (double* z, double* wmm))
PRAXOL_ENTRY(PxMoleToMassFractions, (double* xmol, double* xkg, double* wmm))
PRAXOL_ENTRY(PxMassToMoleFractions, (double* xkg, double* xmol, double* wmm))
PRAXOL_ENTRY(PxQualityToMass, (double* q, double* x, double* y, double* qkg, double* xlkg, double* xvkg,
                               double* wliq, double* wvap, px_int* ierr, char* herr, px_len lerr))
PRAXOL_ENTRY(PxQualityToMolar, (double* qkg, double* xlkg, double* xvkg, double* q, double* xl, double* xv,
                                double* wliq, double* wvap, px_int* ierr, char* herr, px_len lerr))

/* properties at given temperature and density (no phase split) */
PRAXOL_ENTRY(PxPressure, (double* T, double* D, double* z, double* p))
PRAXOL_ENTRY(PxEnthalpy, (double* T, double* D, double* z, double* h))
PRAXOL_ENTRY(PxEntropy, (double* T, double* D, double* z, double* s))
PRAXOL_ENTRY(PxHeatCapacities, (double* T, double* D, double* z, double* cv, double* cp))
PRAXOL_ENTRY(PxHelmholtzGibbs, (double* T, double* D, double* z, double* a, double* g))
PRAXOL_ENTRY(PxState, (double* T, double* D, double* z, double* p, double* e, double* h, double* s, double* cv,
                       double* cp, double* w, double* hjt))
PRAXOL_ENTRY(PxStateExtended, (double* T, double* D, double* z, double* p, double* e, double* h, double* s,
                               double* cv, double* cp, double* w, double* Z, double* hjt, double* A, double* G,
                               double* xkappa, double* beta, double* dPdD, double* d2PdD2, double* dPdT,
                               double* dDdT, double* dDdP, double* spare1, double* spare2, double* spare3,
                               double* spare4))
PRAXOL_ENTRY(PxStateDerived, (double* T, double* D, double* z, double* xkappa, double* beta, double* isenk,
                              double* kt, double* betas, double* bs, double* kkt, double* thrott, double* pint,
                              double* spht))
PRAXOL_ENTRY(PxIdealGasState, (double* T, double* D, double* z, double* p, double* e, double* h, double* s,
                               double* cv, double* cp, double* w, double* a, double* g))
PRAXOL_ENTRY(PxEnthalpyDerivatives, (double* T, double* D, double* z, double* dhdT_D, double* dhdT_p,
                                     double* dhdD_T, double* dhdD_p, double* dhdp_T, double* dhdp_D))
PRAXOL_ENTRY(PxPressureCurvature, (double* T, double* D, double* z, double* d2PdD2))
PRAXOL_ENTRY(PxPressureTempSlope, (double* T, double* D, double* z, double* dPdT))
PRAXOL_ENTRY(PxFugacity, (double* T, double* D, double* z, double* f))
PRAXOL_ENTRY(PxVirialB, (double* T, double* z, double* B))
PRAXOL_ENTRY(PxVirialC, (double* T, double* z, double* C))
PRAXOL_ENTRY(PxVirialBSlope, (double* T, double* z, double* dBdT))
PRAXOL_ENTRY(PxSupercompressibility, (double* T, double* D, double* p, double* z, double* Fpv))
PRAXOL_ENTRY(PxCriticalFlowFactor, (double* T, double* p, double* v, double* z, double* Cs, double* Ts,
                                    double* Ds, double* Ps, double* ws, px_int* ierr, char* herr, px_len lerr))
PRAXOL_ENTRY(PxDielectricConstant, (double* T, double* D, double* z, double* de))
PRAXOL_ENTRY(PxTransport, (double* T, double* D, double* z, double* eta, double* tcx, px_int* ierr, char* herr,
                           px_len lerr))
PRAXOL_ENTRY(PxSurfaceTension, (double* T, double* Dl, double* Dv, double* xl, double* xv, double* sigma,
                                px_int* ierr, char* herr, px_len lerr))

/* density and saturation */
PRAXOL_ENTRY(PxDensity, (double* T, double* p, double* z, px_int* kph, px_int* kguess, double* D, px_int* ierr,
                         char* herr, px_len lerr))
PRAXOL_ENTRY(PxSaturationT, (double* T, double* z, px_int* kph, double* p, double* Dl, double* Dv, double* x,
                             double* y, px_int* ierr, char* herr, px_len lerr))
PRAXOL_ENTRY(PxSaturationP, (double* p, double* z, px_int* kph, double* T, double* Dl, double* Dv, double* x,
                             double* y, px_int* ierr, char* herr, px_len lerr))
PRAXOL_ENTRY(PxSaturationD, (double* D, double* z, px_int* kph, px_int* kr, double* T, double* p, double* Dl,
                             double* Dv, double* x, double* y, px_int* ierr, char* herr, px_len lerr))
PRAXOL_ENTRY(PxSaturationH, (double* h, double* z, px_int* kph, px_int* nroot, px_int* k1, double* T1,
                             double* p1, double* D1, px_int* k2, double* T2, double* p2, double* D2, px_int* ierr,
                             char* herr, px_len lerr))
PRAXOL_ENTRY(PxSaturationE, (double* e, double* z, px_int* kph, px_int* nroot, px_int* k1, double* T1,
                             double* p1, double* D1, px_int* k2, double* T2, double* p2, double* D2, px_int* ierr,
                             char* herr, px_len lerr))
PRAXOL_ENTRY(PxSaturationS, (double* s, double* z, px_int* kph, px_int* nroot, px_int* k1, double* T1,
                             double* p1, double* D1, px_int* k2, double* T2, double* p2, double* D2, px_int* k3,
                             double* T3, double* p3, double* D3, px_int* ierr, char* herr, px_len lerr))
PRAXOL_ENTRY(PxSaturationSlope, (px_int* icomp, double* T, px_int* kph, double* p, double* D, double* csat,
                                 double* dpdt, px_int* ierr, char* herr, px_len lerr))
PRAXOL_ENTRY(PxTwoPhaseCv, (px_int* icomp, double* T, double* D, double* cv2p, double* csat, px_int* ierr,
                            char* herr, px_len lerr))
PRAXOL_ENTRY(PxMeltingPressure, (double* T, double* z, double* p, px_int* ierr, char* herr, px_len lerr))
PRAXOL_ENTRY(PxMeltingTemperature, (double* p, double* z, double* T, px_int* ierr, char* herr, px_len lerr))
PRAXOL_ENTRY(PxSublimationPressure, (double* T, double* z, double* p, px_int* ierr, char* herr, px_len lerr))
PRAXOL_ENTRY(PxSublimationTemperature, (double* p, double* z, double* T, px_int* ierr, char* herr, px_len lerr))
PRAXOL_ENTRY(PxWaterMeltingPressures, (double* T, double* p1, double* p2))

/* flashes */
PRAXOL_ENTRY(PxFlashTP, (double* T, double* p, double* z, double* D, double* Dl, double* Dv, double* x,
                         double* y, double* q, double* e, double* h, double* s, double* cv, double* cp, double* w,
                         px_int* ierr, char* herr, px_len lerr))
PRAXOL_ENTRY(PxFlashTD, (double* T, double* D, double* z, double* p, double* Dl, double* Dv, double* x,
                         double* y, double* q, double* e, double* h, double* s, double* cv, double* cp, double* w,
                         px_int* ierr, char* herr, px_len lerr))
PRAXOL_ENTRY(PxFlashTH, (double* T, double* h, double* z, px_int* kr, double* p, double* D, double* Dl,
                         double* Dv, double* x, double* y, double* q, double* e, double* s, double* cv,
                         double* cp, double* w, px_int* ierr, char* herr, px_len lerr))
PRAXOL_ENTRY(PxFlashTS, (double* T, double* s, double* z, px_int* kr, double* p, double* D, double* Dl,
                         double* Dv, double* x, double* y, double* q, double* e, double* h, double* cv,
                         double* cp, double* w, px_int* ierr, char* herr, px_len lerr))
PRAXOL_ENTRY(PxFlashTE, (double* T, double* e, double* z, px_int* kr, double* p, double* D, double* Dl,
                         double* Dv, double* x, double* y, double* q, double* h, double* s, double* cv,
                         double* cp, double* w, px_int* ierr, char* herr, px_len lerr))
PRAXOL_ENTRY(PxFlashTQ, (double* T, double* q, double* z, px_int* kq, double* p, double* D, double* Dl,
                         double* Dv, double* x, double* y, double* e, double* h, double* s, double* cv,
                         double* cp, double* w, px_int* ierr, char* herr, px_len lerr))
PRAXOL_ENTRY(PxFlashPD, (double* p, double* D, double* z, double* T, double* Dl, double* Dv, double* x,
                         double* y, double* q, double* e, double* h, double* s, double* cv, double* cp, double* w,
                         px_int* ierr, char* herr, px_len lerr))
PRAXOL_ENTRY(PxFlashPH, (double* p, double* h, double* z, double* T, double* D, double* Dl, double* Dv,
                         double* x, double* y, double* q, double* e, double* s, double* cv, double* cp, double* w,
                         px_int* ierr, char* herr, px_len lerr))
PRAXOL_ENTRY(PxFlashPS, (double* p, double* s, double* z, double* T, double* D, double* Dl, double* Dv,
                         double* x, double* y, double* q, double* e, double* h, double* cv, double* cp, double* w,
                         px_int* ierr, char* herr, px_len lerr))
PRAXOL_ENTRY(PxFlashPE, (double* p, double* e, double* z, double* T, double* D, double* Dl, double* Dv,
                         double* x, double* y, double* q, double* h, double* s, double* cv, double* cp, double* w,
                         px_int* ierr, char* herr, px_len lerr))
PRAXOL_ENTRY(PxFlashPQ, (double* p, double* q, double* z, px_int* kq, double* T, double* D, double* Dl,
                         double* Dv, double* x, double* y, double* e, double* h, double* s, double* cv,
                         double* cp, double* w, px_int* ierr, char* herr, px_len lerr))
PRAXOL_ENTRY(PxFlashDH, (double* D, double* h, double* z, double* T, double* p, double* Dl, double* Dv,
                         double* x, double* y, double* q, double* e, double* s, double* cv, double* cp, double* w,
                         px_int* ierr, char* herr, px_len lerr))
PRAXOL_ENTRY(PxFlashDS, (double* D, double* s, double* z, double* T, double* p, double* Dl, double* Dv,
                         double* x, double* y, double* q, double* e, double* h, double* cv, double* cp, double* w,
                         px_int* ierr, char* herr, px_len lerr))
PRAXOL_ENTRY(PxFlashDE, (double* D, double* e, double* z, double* T, double* p, double* Dl, double* Dv,
                         double* x, double* y, double* q, double* h, double* s, double* cv, double* cp, double* w,
                         px_int* ierr, char* herr, px_len lerr))
PRAXOL_ENTRY(PxFlashHS, (double* h, double* s, double* z, double* T, double* p, double* D, double* Dl,
                         double* Dv, double* x, double* y, double* q, double* e, double* cv, double* cp, double* w,
                         px_int* ierr, char* herr, px_len lerr))
PRAXOL_ENTRY(PxFlashES, (double* e, double* s, double* z, double* T, double* p, double* D, double* Dl,
                         double* Dv, double* x, double* y, double* q, double* h, double* cv, double* cp, double* w,
                         px_int* ierr, char* herr, px_len lerr))
PRAXOL_ENTRY(PxPairFlash1, (double* a, double* b, double* z, px_int* kph, char* ab, double* Dmin, double* Dmax,
                            double* T, double* p, double* D, px_int* ierr, char* herr, px_len lab, px_len lerr))
/* The eight saturation bounds: Tbub, Tdew, pbub, pdew, Dlbub, Dvdew, ybub[20], xdew[20]; ignored when ksat = 0. */
PRAXOL_ENTRY(PxPairFlash2, (double* a, double* b, double* z, px_int* kq, px_int* ksat, char* ab, double* Tbub,
                            double* Tdew, double* pbub, double* pdew, double* Dlbub, double* Dvdew, double* ybub,
                            double* xdew, double* T, double* p, double* Dl, double* Dv, double* x, double* y,
                            double* q, px_int* ierr, char* herr, px_len lab, px_len lerr))
PRAXOL_ENTRY(PxDensityPairFlash2, (double* D, double* b, double* z, px_int* kq, char* ab, double* T, double* p,
                                   double* Dl, double* Dv, double* x, double* y, double* q, px_int* ierr,
                                   char* herr, px_len lab, px_len lerr))

#endif /* PRAXOL_H */
