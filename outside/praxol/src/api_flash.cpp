// Entry points of the flashes: every pair of inputs, qualities and the pair flashes.
#include "api_common.hpp"

using namespace praxol;
using namespace praxol::api;

namespace {

// The flashes from temperature, pressure or density and one more property
// (what: 'H', 'S', 'E'); a temperature flash also takes its root flag kr.
void temperatureFlash(const FlashOut& o, const double* T, char what, const double* value, const px_int* kr,
                      int krDefault, const double* z, px_int* ierr, char* herr, px_len lerr) {
  // FlashInputs carries the given values in the order temperature, pressure, density, with 0 in
  // each slot that is not an input. A temperature flash therefore fills only the first, and the
  // second property travels as the letter and its value.
  runFlash(o, ierr, herr, lerr, z, [&](const Comp& c, Flash& f, Error& er) {
    int k = 0;
    // A flag other than 1 or 2 ends the call with code 1 before a flash is tried. krDefault
    // differs by property: PxFlashTS passes 1, PxFlashTH and PxFlashTE pass 2.
    if (!flag(kr, krDefault, {1, 2}, k)) return er.set(1, kBadFlag);
    return flashTX(S(), in(T), what, in(value), c, k, f, er);
  }, FlashInputs{in(T), 0, 0});
}

// Shared by the pairs of pressure with H, S or E. There is no root flag here, unlike
// temperatureFlash. Only the pressure slot of FlashInputs is filled, so PxFlashPD, which also has
// a density to hand over, calls flashPX itself.
void pressureFlash(const FlashOut& o, const double* p, char what, const double* value, const double* z, px_int* ierr,
                   char* herr, px_len lerr) {
  runFlash(o, ierr, herr, lerr, z, [&](const Comp& c, Flash& f, Error& er) {
    return flashPX(S(), in(p), what, in(value), c, f, er);
  }, FlashInputs{0, in(p), 0});
}

// Shared by the pairs of density with H, S or E. Density goes in the third slot of FlashInputs;
// putting it in another slot would pass it on as a temperature or a pressure.
void densityFlash(const FlashOut& o, const double* D, char what, const double* value, const double* z, px_int* ierr,
                  char* herr, px_len lerr) {
  runFlash(o, ierr, herr, lerr, z, [&](const Comp& c, Flash& f, Error& er) {
    return flashDX(S(), in(D), what, in(value), c, f, er);
  }, FlashInputs{0, 0, in(D)});
}

}  // namespace

extern "C" {

// FlashOut is filled by position: T, p, D, Dl, Dv, x, y, q, e, h, s, cv, cp, w. That order is
// fixed, whatever the order of the parameters. The slots of the two inputs are null, so the
// results have no pointer through which to overwrite the caller's T and p.
PRAXOL_API void PxFlashTP(double* T, double* p, double* z, double* D, double* Dl, double* Dv, double* x,
                          double* y, double* q, double* e, double* h, double* s, double* cv, double* cp, double* w,
                          px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  FlashOut o{nullptr, nullptr, D, Dl, Dv, x, y, q, e, h, s, cv, cp, w};
  runFlash(o, ierr, herr, lerr, z, [&](const Comp& c, Flash& f, Error& er) {
    // The AGA8 step works on the state the flash has left in f, so it must come after it and is
    // skipped when the flash fails.
    if (!flashTP(S(), in(T), in(p), c, f, er)) return false;
    aga8SinglePhase(c, f, true);
    return true;
  }, FlashInputs{in(T), in(p), 0});
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxFlashTD(double* T, double* D, double* z, double* p, double* Dl, double* Dv, double* x,
                          double* y, double* q, double* e, double* h, double* s, double* cv, double* cp, double* w,
                          px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  FlashOut o{nullptr, p, nullptr, Dl, Dv, x, y, q, e, h, s, cv, cp, w};
  runFlash(o, ierr, herr, lerr, z, [&](const Comp& c, Flash& f, Error& er) {
    if (!flashTD(S(), in(T), in(D), c, f, er)) return false;
    // Same step as in PxFlashTP, but with false: here density is the input and pressure the
    // result, there it is the other way round.
    aga8SinglePhase(c, f, false);
    return true;
  }, FlashInputs{in(T), 0, in(D)});
  GUARD_END(ierr, herr, lerr)
}

// The h slot of FlashOut is null because h is an input. T and h may not fix a single state, so kr
// names the root; the default is 2.
PRAXOL_API void PxFlashTH(double* T, double* h, double* z, px_int* kr, double* p, double* D, double* Dl,
                          double* Dv, double* x, double* y, double* q, double* e, double* s, double* cv,
                          double* cp, double* w, px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  FlashOut o{nullptr, p, D, Dl, Dv, x, y, q, e, nullptr, s, cv, cp, w};
  temperatureFlash(o, T, 'H', h, kr, 2, z, ierr, herr, lerr);
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxFlashTS(double* T, double* s, double* z, px_int* kr, double* p, double* D, double* Dl,
                          double* Dv, double* x, double* y, double* q, double* e, double* h, double* cv,
                          double* cp, double* w, px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  FlashOut o{nullptr, p, D, Dl, Dv, x, y, q, e, h, nullptr, cv, cp, w};
  // The default root is 1 here, not 2 as for enthalpy and energy. pairFlash repeats these defaults
  // for its TH and TS codes, so a change to one belongs in both places.
  temperatureFlash(o, T, 'S', s, kr, 1, z, ierr, herr, lerr);
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxFlashTE(double* T, double* e, double* z, px_int* kr, double* p, double* D, double* Dl,
                          double* Dv, double* x, double* y, double* q, double* h, double* s, double* cv,
                          double* cp, double* w, px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  FlashOut o{nullptr, p, D, Dl, Dv, x, y, q, nullptr, h, s, cv, cp, w};
  temperatureFlash(o, T, 'E', e, kr, 2, z, ierr, herr, lerr);
  GUARD_END(ierr, herr, lerr)
}

namespace {
// Molar quality for a quality input of basis kq (1 molar, 2 mass).
bool qualityFlash(bool byT, double value, double qin, int kq, const Comp& c, Flash& f, Error& er) {
  // A molar quality is what flashQ takes, so it goes straight through; only basis 2 needs the
  // search below.
  if (kq != 2) return flashQ(S(), byT, value, qin, c, f, er);
  // The conversion from mass to molar quality needs the molar masses of both phases, and these
  // depend on the compositions that the flash itself finds. So the mass quality serves as the
  // first molar trial and is corrected after each flash. For equal phase compositions the two
  // qualities coincide and the first pass ends the loop.
  double qm = qin;
  for (int it = 0; it < 50; ++it) {
    // A failure in any pass ends the whole search, with the error flashQ has put in er.
    if (!flashQ(S(), byT, value, qm, c, f, er)) return false;
    const double got = massQuality(f);
    // Leaving here, before qm is changed again, keeps f as the flash whose mass quality was just
    // compared with the input.
    if (std::fabs(got - qin) < 1e-12) break;
    const double Ml = molarMass(S(), f.x), Mv = molarMass(S(), f.y);
    // Moles of vapour over total moles, per unit of mass. With qin 0.5, Ml 40 and Mv 20 this is
    // 0.025 / (0.0125 + 0.025) = 0.667: the lighter vapour needs two thirds of the moles to make
    // up half the mass.
    qm = (qin / Mv) / ((1 - qin) / Ml + qin / Mv);
    // Keeps the next trial within 0 and 1, the range of a quality, for instance against rounding
    // at the ends.
    qm = std::clamp(qm, 0.0, 1.0);
  }
  return true;
}
}  // namespace

// The q slot is null since q is an input, so the molar quality found for a mass input is not
// written back over it. kq gives the basis of q and defaults to 1, molar.
PRAXOL_API void PxFlashTQ(double* T, double* q, double* z, px_int* kq, double* p, double* D, double* Dl,
                          double* Dv, double* x, double* y, double* e, double* h, double* s, double* cv,
                          double* cp, double* w, px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  FlashOut o{nullptr, p, D, Dl, Dv, x, y, nullptr, e, h, s, cv, cp, w};
  runFlash(o, ierr, herr, lerr, z, [&](const Comp& c, Flash& f, Error& er) {
    int k = 0;
    if (!flag(kq, 1, {1, 2}, k)) return er.set(1, kBadFlag);
    return qualityFlash(true, in(T), in(q), k, c, f, er);
  }, FlashInputs{in(T), 0, 0});
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxFlashPQ(double* p, double* q, double* z, px_int* kq, double* T, double* D, double* Dl,
                          double* Dv, double* x, double* y, double* e, double* h, double* s, double* cv,
                          double* cp, double* w, px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  FlashOut o{T, nullptr, D, Dl, Dv, x, y, nullptr, e, h, s, cv, cp, w};
  runFlash(o, ierr, herr, lerr, z, [&](const Comp& c, Flash& f, Error& er) {
    int k = 0;
    if (!flag(kq, 1, {1, 2}, k)) return er.set(1, kBadFlag);
    // false tells flashQ that the value is a pressure; accordingly FlashInputs has it in the
    // second slot.
    return qualityFlash(false, in(p), in(q), k, c, f, er);
  }, FlashInputs{0, in(p), 0});
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxFlashPD(double* p, double* D, double* z, double* T, double* Dl, double* Dv, double* x,
                          double* y, double* q, double* e, double* h, double* s, double* cv, double* cp, double* w,
                          px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  FlashOut o{T, nullptr, nullptr, Dl, Dv, x, y, q, e, h, s, cv, cp, w};
  runFlash(o, ierr, herr, lerr, z, [&](const Comp& c, Flash& f, Error& er) {
    // Both inputs are basic state variables here, so both go into FlashInputs, although flashPX
    // takes the density as its second property 'D'.
    return flashPX(S(), in(p), 'D', in(D), c, f, er);
  }, FlashInputs{0, in(p), in(D)});
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxFlashPH(double* p, double* h, double* z, double* T, double* D, double* Dl, double* Dv,
                          double* x, double* y, double* q, double* e, double* s, double* cv, double* cp, double* w,
                          px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  FlashOut o{T, nullptr, D, Dl, Dv, x, y, q, e, nullptr, s, cv, cp, w};
  pressureFlash(o, p, 'H', h, z, ierr, herr, lerr);
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxFlashPS(double* p, double* s, double* z, double* T, double* D, double* Dl, double* Dv,
                          double* x, double* y, double* q, double* e, double* h, double* cv, double* cp, double* w,
                          px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  FlashOut o{T, nullptr, D, Dl, Dv, x, y, q, e, h, nullptr, cv, cp, w};
  pressureFlash(o, p, 'S', s, z, ierr, herr, lerr);
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxFlashPE(double* p, double* e, double* z, double* T, double* D, double* Dl, double* Dv,
                          double* x, double* y, double* q, double* h, double* s, double* cv, double* cp, double* w,
                          px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  FlashOut o{T, nullptr, D, Dl, Dv, x, y, q, nullptr, h, s, cv, cp, w};
  pressureFlash(o, p, 'E', e, z, ierr, herr, lerr);
  GUARD_END(ierr, herr, lerr)
}

// Neither temperature nor pressure is given, so both are results; the null slots are those of D
// and h.
PRAXOL_API void PxFlashDH(double* D, double* h, double* z, double* T, double* p, double* Dl, double* Dv,
                          double* x, double* y, double* q, double* e, double* s, double* cv, double* cp, double* w,
                          px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  FlashOut o{T, p, nullptr, Dl, Dv, x, y, q, e, nullptr, s, cv, cp, w};
  densityFlash(o, D, 'H', h, z, ierr, herr, lerr);
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxFlashDS(double* D, double* s, double* z, double* T, double* p, double* Dl, double* Dv,
                          double* x, double* y, double* q, double* e, double* h, double* cv, double* cp, double* w,
                          px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  FlashOut o{T, p, nullptr, Dl, Dv, x, y, q, e, h, nullptr, cv, cp, w};
  densityFlash(o, D, 'S', s, z, ierr, herr, lerr);
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxFlashDE(double* D, double* e, double* z, double* T, double* p, double* Dl, double* Dv,
                          double* x, double* y, double* q, double* h, double* s, double* cv, double* cp, double* w,
                          px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  FlashOut o{T, p, nullptr, Dl, Dv, x, y, q, nullptr, h, s, cv, cp, w};
  densityFlash(o, D, 'E', e, z, ierr, herr, lerr);
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxFlashHS(double* h, double* s, double* z, double* T, double* p, double* D, double* Dl,
                          double* Dv, double* x, double* y, double* q, double* e, double* cv, double* cp, double* w,
                          px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  FlashOut o{T, p, D, Dl, Dv, x, y, q, e, nullptr, nullptr, cv, cp, w};
  runFlash(o, ierr, herr, lerr, z, [&](const Comp& c, Flash& f, Error& er) {
    // With neither temperature, pressure nor density among the inputs, the FlashInputs argument is
    // left out. PxFlashES does the same.
    return flashHS(S(), in(h), in(s), c, f, er);
  });
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxFlashES(double* e, double* s, double* z, double* T, double* p, double* D, double* Dl,
                          double* Dv, double* x, double* y, double* q, double* h, double* cv, double* cp, double* w,
                          px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  FlashOut o{T, p, D, Dl, Dv, x, y, q, nullptr, h, nullptr, cv, cp, w};
  runFlash(o, ierr, herr, lerr, z, [&](const Comp& c, Flash& f, Error& er) {
    return flashES(S(), in(e), in(s), c, f, er);
  });
  GUARD_END(ierr, herr, lerr)
}

namespace {
// Flash for a property pair code; kph chooses the root of the T-based pairs.
bool pairFlash(const std::string& ab, double a, double b, const Comp& c, int kph, Flash& f, Error& er) {
  // The letters give the order of the values: a belongs to the first, b to the second. DP thus
  // searches at density a for pressure b, while PD searches at pressure a for density b. Codes are
  // compared whole, so a reversed one such as HT falls through to the error at the end.
  if (ab == "DP") return flashDX(S(), a, 'P', b, c, f, er);
  // kph 0 means no choice and gives root 2 here but root 1 for TS below. The pairs without
  // temperature ignore kph.
  if (ab == "TH") return flashTX(S(), a, 'H', b, c, kph == 1 ? 1 : 2, f, er);
  if (ab == "TS") return flashTX(S(), a, 'S', b, c, kph == 2 ? 2 : 1, f, er);
  if (ab == "PH") return flashPX(S(), a, 'H', b, c, f, er);
  if (ab == "PS") return flashPX(S(), a, 'S', b, c, f, er);
  if (ab == "DH") return flashDX(S(), a, 'H', b, c, f, er);
  if (ab == "DS") return flashDX(S(), a, 'S', b, c, f, er);
  if (ab == "DE") return flashDX(S(), a, 'E', b, c, f, er);
  // TP and TD run the plain flash, without the AGA8 step that PxFlashTP and PxFlashTD add after
  // it.
  if (ab == "TP") return flashTP(S(), a, b, c, f, er);
  if (ab == "TD") return flashTD(S(), a, b, c, f, er);
  if (ab == "PD") return flashPX(S(), a, 'D', b, c, f, er);
  return er.set(1, "Unknown property pair code: " + ab + ".");
}
}  // namespace

PRAXOL_API void PxPairFlash1(double* a, double* b, double* z, px_int* kph, char* ab, double* Dmin, double* Dmax,
                             double* T, double* p, double* D, px_int* ierr, char* herr, px_len lab, px_len lerr) {
  GUARD_BEGIN
  (void)Dmin;
  (void)Dmax;
  // Only T, p and D are returned by this entry point; the other slots stay null.
  FlashOut o{T, p, D, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
             nullptr};
  // The code is brought to upper case without surrounding blanks, since pairFlash compares
  // exactly: " ph " is taken as PH.
  const std::string code = upper(trim(readText(ab, lab)));
  runFlash(o, ierr, herr, lerr, z, [&](const Comp& c, Flash& f, Error& er) {
    int k = 0;
    if (!flag(kph, 0, {0, 1, 2}, k)) return er.set(1, kBadFlag);
    return pairFlash(code, in(a), in(b), c, k, f, er);
  });
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxPairFlash2(double* a, double* b, double* z, px_int* kq, px_int* ksat, char* ab, double* Tbub,
                             double* Tdew, double* pbub, double* pdew, double* Dlbub, double* Dvdew, double* ybub,
                             double* xdew, double* T, double* p, double* Dl, double* Dv, double* x, double* y,
                             double* q, px_int* ierr, char* herr, px_len lab, px_len lerr) {
  GUARD_BEGIN
  // the saturation bounds are estimates only; the flash does not need them
  (void)Tbub; (void)Tdew; (void)pbub; (void)pdew; (void)Dlbub; (void)Dvdew; (void)ybub; (void)xdew;
  // The overall density has no output here, hence the null third slot; the phase densities Dl and
  // Dv are returned instead.
  FlashOut o{T, p, nullptr, Dl, Dv, x, y, q, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  const std::string code = upper(trim(readText(ab, lab)));
  runFlash(o, ierr, herr, lerr, z, [&](const Comp& c, Flash& f, Error& er) {
    int k = 0, ks = 0;
    if (!flag(kq, 0, {0, 1, 2}, k) || !flag(ksat, 0, {0, 1}, ks)) return er.set(1, kBadFlag);
    // The root choice is passed as 0, so TH takes root 2 and TS root 1.
    if (!pairFlash(code, in(a), in(b), c, 0, f, er)) return false;
    // kq concerns the quality returned, not an input as in PxFlashTQ. The conversion must follow
    // the flash because it needs the phases found; 0 and 1 leave the quality as the flash gave it.
    if (k == 2) f.q = massQuality(f);
    return true;
  });
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxDensityPairFlash2(double* D, double* b, double* z, px_int* kq, char* ab, double* T, double* p,
                                    double* Dl, double* Dv, double* x, double* y, double* q, px_int* ierr,
                                    char* herr, px_len lab, px_len lerr) {
  GUARD_BEGIN
  FlashOut o{T, p, nullptr, Dl, Dv, x, y, q, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  std::string code = upper(trim(readText(ab, lab)));
  runFlash(o, ierr, herr, lerr, z, [&](const Comp& c, Flash& f, Error& er) {
    // The first value is always a density here, so the code must begin with D; PD would otherwise
    // read that density as a pressure. A code such as DT passes this test and is then refused by
    // pairFlash with the same message.
    if (code.size() != 2 || code[0] != 'D') return er.set(1, "Unknown property pair code: " + code + ".");
    int k = 0;
    if (!flag(kq, 0, {0, 1, 2}, k)) return er.set(1, kBadFlag);
    if (!pairFlash(code, in(D), in(b), c, 0, f, er)) return false;
    if (k == 2) f.q = massQuality(f);
    return true;
  });
  GUARD_END(ierr, herr, lerr)
}

}  // extern "C"
