// The exported entry points: argument handling, library state and errors.
// Every entry point catches everything; nothing escapes to the caller.
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "../praxol.h"
#include "extra.hpp"
#include "thermo.hpp"

using namespace praxol;

namespace {

// ---- library state, kept between calls ------------------------------------

struct PairData {
  // The interaction parameter of the cubic equation, the same for both orders of a pair. PxSetup
  // copies it next to the reducing parameters of the multi-fluid model, so both models are ready
  // when PxUseCubicModel switches between them.
  double kij = 0;
  std::string rule = "EST";
  PairReducing reducing;  // multi-fluid parameters; betas for this order of the pair
};

// Scope 1 applies h and s to every component as a pure fluid, scope 2 to the mixture of
// composition x. A negative p asks for the saturated liquid at T. The values are kept after
// PxSetReferenceState because PxUseCubicModel has to apply them again to the new model.
struct UserReference {
  int scope = 1;
  Comp x{};
  double T = 0, p = 0, h = 0, s = 0;
};

// Everything the entry points remember between calls. sub is null until a set-up succeeds, and
// again after most failed ones, so code that dereferences it has to check first. cubicMode and
// analyzerConvention outlive a set-up, while pendingModels waits for the next PxSetup and is
// emptied there.
struct Library {
  std::unique_ptr<Substance> sub;
  // The mixing-file name as the caller wrote it, not the resolved path; PxGetPairParameters
  // returns it.
  std::string mixPath;
  std::map<std::string, std::map<std::string, PairData>> mixCache;  // path -> "cas1|cas2" -> data
  std::map<std::string, std::string> mixError;                      // path -> why it cannot be used
  std::map<std::string, std::string> pendingModels;                 // kind -> component codes
  bool analyzerConvention = false;  // kph 3: stable condensed phase
  int cubicMode = 0;
  std::string refCode = "DEF";
  UserReference userRef;  // the values of the last "OTH" reference state
};

// A function-local static is built on the first call, so no entry point depends on the order of
// static initialisation when the library is loaded. No lock guards the state afterwards: calls
// into the library have to come one at a time.
Library& lib() {
  static Library l;
  return l;
}

// ---- texts -----------------------------------------------------------------

std::string readText(const char* buf, int32_t len) {
  // Never reads past len, and stops earlier at a NUL, so both blank-padded and NUL-terminated
  // buffers work. "NBP   " with length 6 becomes "NBP". Leading blanks stay, which matters for the
  // fixed-width model codes of PxSetModels.
  if (!buf || len <= 0) return "";
  size_t n = 0;
  while (n < static_cast<size_t>(len) && buf[n] != '\0') ++n;
  std::string s(buf, n);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.pop_back();
  return s;
}

// Longer texts are cut at len and shorter ones filled with blanks, so nothing of the buffer's
// former content survives. No NUL is added, because the caller knows the length.
void writeText(char* buf, int32_t len, const std::string& text) {
  if (!buf || len <= 0) return;
  const size_t n = std::min(text.size(), static_cast<size_t>(len));
  std::memcpy(buf, text.data(), n);
  if (n < static_cast<size_t>(len)) std::memset(buf + n, ' ', static_cast<size_t>(len) - n);
}

// The cast to unsigned char is needed: toupper has undefined behaviour for negative values, which
// a plain char can hold for bytes above 127.
std::string upper(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string trim(std::string s) {
  size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

// An error text goes out only with a non-zero code. On success the buffer is filled with blanks,
// so a message from an earlier call cannot be mistaken for a new one; warnings, with their
// negative codes, keep their text.
void report(int32_t* ierr, char* herr, int32_t len, const Error& e) {
  if (ierr) *ierr = e.code;
  writeText(herr, len, e.code == 0 ? std::string() : e.text);
}

void report(int32_t* ierr, char* herr, int32_t len, int code, const std::string& text) {
  if (ierr) *ierr = code;
  writeText(herr, len, code == 0 ? std::string() : text);
}

const char* kNoSetup = "No fluid is set up; call PxSetup with a valid fluid file first.";
const char* kBadComposition = "The composition is not valid: fractions must be finite, not negative, and sum above zero.";
const char* kUnexpected = "Unexpected internal failure in the fluid-property library.";

// ---- compositions ---------------------------------------------------------

// Reads the composition; false when there is no substance or it is unusable.
bool readComposition(const double* z, Comp& out, int* code, std::string* text) {
  // Checks in the order set-up, pointer, fractions, sum, and stops at the first failure with code
  // 1. code and text may be null, which is how comp uses this function for entry points without an
  // error number.
  const Substance* s = lib().sub.get();
  out = Comp{};
  if (!s) {
    if (code) *code = 1;
    if (text) *text = kNoSetup;
    return false;
  }
  if (!z) {
    if (code) *code = 1;
    if (text) *text = kBadComposition;
    return false;
  }
  double sum = 0;
  // Only the first n entries count. What stands in the caller's array after the last component is
  // ignored, and the matching entries of out stay zero.
  for (int i = 0; i < s->n(); ++i) {
    if (!std::isfinite(z[i]) || z[i] < 0) {
      if (code) *code = 1;
      if (text) *text = kBadComposition;
      return false;
    }
    sum += z[i];
  }
  // Written as a negated comparison so that a NaN would fail it too; a sum of zero would otherwise
  // divide by zero below.
  if (!(sum > 0)) {
    if (code) *code = 1;
    if (text) *text = kBadComposition;
    return false;
  }
  // Normalising here means the callers need not pass fractions that add up to exactly 1: {1, 3} is
  // used as {0.25, 0.75}. The numerical code behind the entry points therefore receives normalised
  // fractions.
  for (int i = 0; i < s->n(); ++i) out[i] = z[i] / sum;
  return true;
}

bool comp(const double* z, Comp& out) { return readComposition(z, out, nullptr, nullptr); }

// Where comp fails silently, this variant also reports the reason to the caller. A false result
// means the error has already been written, so the entry point just returns.
bool compErr(const double* z, Comp& out, int32_t* ierr, char* herr, int32_t len) {
  int code = 0;
  std::string text;
  if (readComposition(z, out, &code, &text)) return true;
  report(ierr, herr, len, code, text);
  return false;
}

// Copies the full length, not only the components in use, so stale fractions from an earlier call
// with more components are overwritten with zeros.
void writeComp(double* dst, const Comp& c) {
  if (!dst) return;
  for (int i = 0; i < kMaxComponents; ++i) dst[i] = c[i];
}

void zero20(double* dst) {
  if (dst)
    for (int i = 0; i < kMaxComponents; ++i) dst[i] = 0.0;
}

// Null pointers are skipped, so a caller may leave out results it does not want. NaN and infinity
// are turned into 0, which means an output of 0 can also stand for a value that could not be
// computed.
void set(double* p, double v) {
  if (p) *p = std::isfinite(v) ? v : 0.0;
}

void seti(int32_t* p, int v) {
  if (p) *p = v;
}

// A missing argument becomes NaN instead of a crash. The checks are written as !(t > 0) or with
// isfinite, and both reject NaN, so a null pointer ends up in the same error as an invalid number.
double in(const double* p) { return p ? *p : std::nan(""); }

// A 1-based component number as a 0-based index, or -1 when it is not one of
// the n components (checked before any arithmetic on it).
int index1(const int32_t* p, int n) {
  // The range is tested before 1 is subtracted, so the smallest 32-bit integer cannot overflow.
  // With two components, 1 and 2 map to 0 and 1, while 0, 3 and a null pointer give -1.
  if (!p || *p < 1 || *p > n) return -1;
  return *p - 1;
}
int ini(const int32_t* p, int dflt = 0) { return p ? *p : dflt; }

// An integer flag read and checked against its allowed values (no default for
// an unknown value: the caller answers error 1).
bool flag(const int32_t* p, int dflt, std::initializer_list<int> allowed, int& out) {
  // out receives the value even when it is not allowed; only the return value says whether it may
  // be used.
  out = p ? *p : dflt;
  for (int a : allowed)
    if (a == out) return true;
  return false;
}

const char* kBadFlag = "A flag argument has a value that is not one of its allowed values.";

// Dereferences without a check. It may be called only after a successful composition check or an
// explicit test of lib().sub, since both rule out a missing substance.
const Substance& S() { return *lib().sub; }

// Limits of the substance at composition z.
void limitsOf(const Comp& z, double& Tmin, double& Tmax, double& Dmax, double& pmax) {
  // Temperature and pressure limits are mole-fraction averages, but the density limit averages
  // molar volumes, because volumes and not densities add up. Two equal parts with limits 10 and 40
  // mol/dm3 give 1 / (0.05 + 0.0125) = 16 mol/dm3 rather than 25.
  const Substance& s = S();
  Tmin = Tmax = pmax = 0;
  double v = 0;
  for (int i = 0; i < s.n(); ++i) {
    const auto& f = *s.fluids[i];
    Tmin += z[i] * f.Tmin;
    Tmax += z[i] * f.Tmax;
    pmax += z[i] * f.pmax;
    v += z[i] / f.Dmax;
  }
  Dmax = v > 0 ? 1.0 / v : 1.0;
  // Stays 5 % below the density at which the model itself ends, so checkLimits still has a band
  // for a warning between Dmax and that hard end.
  Dmax = std::min(Dmax, 0.95 * densityLimit(s, z));
  if (!(Tmax > Tmin)) Tmax = Tmin + 100.0;
}

// Below this pressure (kPa) densities underflow the arithmetic of the properties.
constexpr double kLowestPressure = 1e-12;

// Judges a state against the limits; 0 means that a value is not given and passes its test. Only
// the first violation is reported, in the order pressure too low, invalid number, temperature,
// density, high pressure. Negative codes are warnings and the state is still usable, positive
// codes are errors.
Error checkLimits(const Comp& z, double T, double D, double p) {
  Error e;
  double Tmin, Tmax, Dmax, pmax;
  limitsOf(z, Tmin, Tmax, Dmax, pmax);
  if (p > 0 && p < kLowestPressure) {
    e.set(2, "Pressure is below the lowest pressure the library computes.");
    return e;
  }
  // NaN fails every ordinary comparison and would slip through the tests below, so non-finite
  // values are caught here. This is also where a null input pointer, read as NaN, turns into error
  // 1.
  if (T < 0 || D < 0 || p < 0 || !std::isfinite(T) || !std::isfinite(D) || !std::isfinite(p)) {
    e.set(1, "Temperature, density and pressure must not be negative.");
    return e;
  }
  // Down to 80 % of Tmin it is a warning: with Tmin = 200 K, 170 K gives -2 and 150 K gives 2. At
  // the upper end the band reaches to 1.5 Tmax, so with Tmax = 500 K, 700 K gives -4 and 800 K
  // gives 4.
  if (T > 0 && T < Tmin) {
    if (T >= 0.8 * Tmin) e.set(-2, "Temperature is below the lower limit of the equation of state.");
    else e.set(2, "Temperature is far below the lower limit of the equation of state.");
    return e;
  }
  if (T > Tmax) {
    if (T <= 1.5 * Tmax) e.set(-4, "Temperature is above the upper limit of the equation of state.");
    else e.set(4, "Temperature is far above the upper limit of the equation of state.");
    return e;
  }
  // Between Dmax and the model's own density limit extrapolation is allowed with a warning; at or
  // beyond that limit it is an error.
  if (D > Dmax) {
    if (D < densityLimit(S(), z)) e.set(-4, "Density is above the upper limit of the equation of state.");
    else e.set(4, "Density is beyond the range of the equation of state.");
    return e;
  }
  // Up to twice pmax is a warning, above that an error. This test comes last, so a temperature or
  // density problem hides it.
  if (p > pmax) {
    if (p <= 2.0 * pmax) e.set(-4, "Pressure is above the upper limit of the equation of state.");
    else e.set(4, "Pressure is far above the upper limit of the equation of state.");
  }
  return e;
}

// ---- flash output ----------------------------------------------------------

struct FlashOut {
  // The destinations of a flash result. The entry points fill it by position, so the field order
  // is part of the contract: T, p, D, Dl, Dv, x, y, q, e, h, s, cv, cp, w. A property that is an
  // input of the flash stays null, which keeps writeFlash from overwriting the caller's value with
  // a recomputed one.
  double *T = nullptr, *p = nullptr, *D = nullptr, *Dl = nullptr, *Dv = nullptr, *x = nullptr, *y = nullptr,
         *q = nullptr, *e = nullptr, *h = nullptr, *s = nullptr, *cv = nullptr, *cp = nullptr, *w = nullptr;
};

// Runs before the inputs are checked, so after an error the caller finds zeros and not results of
// an earlier call.
void clearFlash(const FlashOut& o) {
  for (double* d : {o.T, o.p, o.D, o.Dl, o.Dv, o.q, o.e, o.h, o.s, o.cv, o.cp, o.w}) set(d, 0.0);
  zero20(o.x);
  zero20(o.y);
}

void writeFlash(const FlashOut& o, const Flash& f) {
  set(o.T, f.T);
  set(o.p, f.p);
  set(o.D, f.D);
  set(o.Dl, f.Dl);
  set(o.Dv, f.Dv);
  // x and y are copied in full length for one-phase results as well, with whatever the flash
  // stored in them.
  writeComp(o.x, f.x);
  writeComp(o.y, f.y);
  set(o.q, f.q);
  set(o.e, f.e);
  set(o.h, f.h);
  set(o.s, f.s);
  set(o.cv, f.cv);
  set(o.cp, f.cp);
  set(o.w, f.w);
}

// Converts the molar vapour fraction to mass with the molar masses of the two phases. With Ml =
// 30, Mv = 10 and q = 0.5 the result is 5 / (15 + 5) = 0.25. A one-phase q is returned unchanged,
// because it is not a fraction of two phases.
double massQuality(const Flash& f) {
  if (!f.twoPhase) return f.q;
  const double Ml = molarMass(S(), f.x), Mv = molarMass(S(), f.y);
  const double d = (1 - f.q) * Ml + f.q * Mv;
  return d > 0 ? f.q * Mv / d : f.q;
}

// A flash result a caller may use: finite, positive T, p and D, and in one
// phase positive heat capacities and speed of sound.
bool physicalFlash(const Flash& f) {
  // cv, cp and w are left out of this common test, because for a two-phase result the function
  // does not rely on them; they are tested only for one phase, at the end.
  const double all[] = {f.T, f.p, f.D, f.e, f.h, f.s, f.q};
  for (double v : all)
    if (!std::isfinite(v)) return false;
  if (!(f.T > 0) || !(f.p > 0) || !(f.D > 0)) return false;
  if (f.twoPhase) return f.Dl > 0 && f.Dv > 0 && std::isfinite(f.Dl) && std::isfinite(f.Dv);
  return f.cv > 0 && f.cp > 0 && f.w > 0 && std::isfinite(f.cv) && std::isfinite(f.cp) && std::isfinite(f.w);
}

// Inputs of a flash checked against the limits before it runs (0: not an input).
struct FlashInputs {
  // The order is T, p, D, which differs from the argument order of several entry points; the
  // initialisers have to follow this one.
  double T = 0, p = 0, D = 0;
};

// The frame shared by all flash entry points: clear the outputs, check composition and inputs, run
// body, check the state found, write it, report. body gets the normalised composition and fills
// the Flash and the Error. Results are written only after the last check has passed, so a caller
// sees either a complete state or zeros.
template <class F>
void runFlash(const FlashOut& o, int32_t* ierr, char* herr, int32_t lerr, const double* z, F&& body,
              FlashInputs inputs = {}) {
  // Comes before body reads the caller's inputs through their pointers. An output that shares
  // storage with an input would already be zero by then, so callers have to pass separate
  // variables.
  clearFlash(o);
  Comp c;
  if (!compErr(z, c, ierr, herr, lerr)) return;
  const Error pre = checkLimits(c, inputs.T, inputs.D, inputs.p);
  // Only errors stop here. A warning about the inputs is dropped, because the same limits are
  // tested again on the complete state after the flash.
  if (pre.code > 0) {
    report(ierr, herr, lerr, pre);
    return;
  }
  Flash f;
  Error e;
  const bool ok = body(c, f, e);
  if (!ok) {
    // A solver may fail without setting an error, or with only a warning left in e. The caller
    // still has to see a positive code, so a general one is filled in.
    if (e.code <= 0) e.set(1, "The flash calculation failed.");
    report(ierr, herr, lerr, e);
    return;
  }
  // the state found must lie within the limits of the equations and be physical
  const Error lim = checkLimits(c, f.T, f.D, f.p);
  // The inputs alone cannot show this: a flash from pressure and enthalpy can end at a temperature
  // far outside the equations' range, although its pressure was acceptable.
  if (lim.code > 0) {
    report(ierr, herr, lerr, lim);
    return;
  }
  if (!physicalFlash(f)) {
    report(ierr, herr, lerr, 1, "The state lies where the equation of state is not physical.");
    return;
  }
  // A warning from the flash itself is the more specific one and keeps its place; the limit
  // warning is used only when the flash reported nothing.
  if (e.code == 0 && lim.code < 0) e = lim;
  writeFlash(o, f);
  report(ierr, herr, lerr, e);
}

// Opens a try block that one of the two closing macros ends, so each entry point needs exactly one
// pair. Variables declared in between live inside the block, and an early return leaves the
// function normally.
#define GUARD_BEGIN try {
// An exception must not cross the C interface, since a caller in another language has no way to
// unwind it. Whatever was thrown becomes error 1 with a general text; outputs written up to then
// stay as they are.
#define GUARD_END(ierr, herr, lerr)                    \
  }                                                    \
  catch (...) {                                        \
    report(ierr, herr, lerr, 1, kUnexpected);          \
  }
// For entry points without an error number. The exception is swallowed, and the outputs keep the
// defaults set at the start of the function, which are usually zeros.
#define GUARD_END_NOERR \
  }                     \
  catch (...) {         \
  }

// ---- set-up helpers --------------------------------------------------------

std::string libraryFolder() {
  // dladdr is asked about the address of this very function, so it names the shared library and
  // not the program that loaded it. Without a slash in that name, or when the lookup fails, the
  // current folder is used.
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&libraryFolder), &info) && info.dli_fname) {
    std::string p = info.dli_fname;
    const size_t k = p.find_last_of('/');
    return k == std::string::npos ? "." : p.substr(0, k);
  }
  return ".";
}

// A fluid file named without a usable folder is also looked for in the
// data folder beside the library.
std::string locate(const std::string& raw) {
  // The name is tried as given first. After that only its last part is looked for in the folder
  // fluids beside the library, with backslashes turned into slashes: C:\data\WATER.FLD is searched
  // as fluids/WATER.FLD. A caller's folder from another machine is therefore harmless as long as
  // the file name is known.
  std::string r = resolvePath(raw);
  if (!r.empty()) return r;
  std::string name = raw;
  std::replace(name.begin(), name.end(), '\\', '/');
  const size_t k = name.find_last_of('/');
  if (k != std::string::npos) name = name.substr(k + 1);
  if (name.empty()) return "";
  return resolvePath(libraryFolder() + "/fluids/" + name);
}

// The pairs of a mixing file; nullptr when it cannot be used.
const std::map<std::string, PairData>* loadMixing(const std::string& raw) {
  // An empty name selects MIXPARAM.DAT. The cache is keyed by the resolved path, so different
  // spellings that resolve to one path share an entry. The returned pointer goes into a std::map,
  // whose elements do not move when others are added; it stays valid until PxSetup with 0
  // components clears the cache.
  const std::string path = locate(raw.empty() ? "MIXPARAM.DAT" : raw);
  if (path.empty()) return nullptr;
  auto& cache = lib().mixCache;
  auto it = cache.find(path);
  if (it != cache.end()) return &it->second;
  std::string content, why;
  if (!readRegularFile(path, content, why)) return nullptr;
  std::istringstream f(content);
  std::map<std::string, PairData> pairs;
  std::map<std::string, std::shared_ptr<TermSum>> departures;
  std::map<std::string, std::string> departureOf;  // pair key -> function name
  std::string line;
  while (std::getline(f, line)) {
    if (line.rfind("DEPARTURE ", 0) == 0) {
      // {"Name": ..., "type": ..., coefficients}
      const std::string json = line.substr(10);
      auto terms = std::make_shared<TermSum>();
      std::string err;
      // The name is cut out by plain text search, so the key must be written without a blank after
      // the colon. The 8 added below is the length of the search text including the opening quote
      // of the value.
      const size_t k = json.find("\"Name\":\"");
      if (k == std::string::npos || !terms->addJson(json, err)) continue;
      const size_t e = json.find('"', k + 8);
      if (e == std::string::npos) continue;
      departures[json.substr(k + 8, e - k - 8)] = terms;
      continue;
    }
    // Lines of another kind, and PAIR lines that are incomplete or have impossible values, are
    // skipped without an error. The pair then counts as absent from the file, and PxSetup
    // estimates its reducing parameters.
    if (line.rfind("PAIR ", 0) != 0) continue;
    std::istringstream ss(line.substr(5));
    std::string a, b, rule, fn;
    PairData d;
    PairReducing& r = d.reducing;
    ss >> a >> b >> rule >> d.kij >> r.betaT >> r.gammaT >> r.betaV >> r.gammaV >> r.F >> fn;
    if (!ss || a.empty() || b.empty()) continue;
    const double vals[] = {d.kij, r.betaT, r.gammaT, r.betaV, r.gammaV, r.F};
    bool ok = true;
    for (double v : vals) ok = ok && std::isfinite(v);
    // The betas are divided by below and a mixing function with a non-positive beta or gamma has
    // no meaning, so such lines are refused.
    if (!ok || !(r.betaT > 0) || !(r.betaV > 0) || !(r.gammaT > 0) || !(r.gammaV > 0)) continue;
    d.rule = rule;
    // Each pair is stored under both orders. Swapping the components turns each beta into its
    // reciprocal, 1.25 into 0.8, while the gammas, F and k_ij stay the same. Readers can then look
    // up the order they need without converting.
    PairData rev = d;
    rev.reducing.betaT = 1.0 / r.betaT;
    rev.reducing.betaV = 1.0 / r.betaV;
    pairs[a + "|" + b] = d;
    pairs[b + "|" + a] = rev;
    // A minus sign in the last field means that the pair has no departure function.
    if (fn != "-") departureOf[a + "|" + b] = departureOf[b + "|" + a] = fn;
  }
  // Names are matched to functions after the last line, so a PAIR line may precede the DEPARTURE
  // line it refers to. A name without a function leaves the departure pointer as it was.
  for (auto& [key, fn] : departureOf) {
    auto dep = departures.find(fn);
    if (dep != departures.end()) pairs[key].reducing.departure = dep->second;
  }
  return &(cache[path] = std::move(pairs));
}

// Reducing parameters of a pair without published ones: the linear rule
// (reducing temperature and volume linear in the mole fractions).
PairReducing estimatedReducing(const FluidData& a, const FluidData& b) {
  // With betas of 1, gammaT scales the geometric mean of the reducing temperatures up to the
  // arithmetic one: for 400 K and 100 K it is 250 / 200 = 1.25. gammaV does the same for volumes
  // and is 1 when both are equal, as 4 * 2v / (8v). The result does not depend on the order of the
  // two fluids.
  PairReducing r;
  const double va = 1.0 / a.Dred, vb = 1.0 / b.Dred;
  const double c = std::cbrt(va) + std::cbrt(vb);
  r.gammaT = 0.5 * (a.Tred + b.Tred) / std::sqrt(a.Tred * b.Tred);
  r.gammaV = 4.0 * (va + vb) / (c * c * c);
  return r;
}

// Applies a reference-state code to component i (offsets in s.dh, s.ds).
// Returns false when the code cannot be applied to that component.
bool applyComponentReference(Substance& s, int i, std::string code) {
  // The offsets are chosen so that the saturated liquid of the pure component at the reference
  // point has the enthalpy href and the entropy sref. Failures leave the offsets as they were,
  // except for an unknown code, which sets them to zero.
  const auto& f = *s.fluids[i];
  if (code == "DEF" || code == "OTH" || code.empty()) code = f.defaultRef;
  Comp x{};
  x[i] = 1.0;
  double T = 0, href = 0, sref = 0;
  // A negative T marks the case in which the pressure of 101.325 kPa is given and the temperature
  // has to be found.
  if (code == "NBP") {
    T = -1;
  } else if (code == "ASH") {
    T = 233.15;
  } else if (code == "IIR") {
    T = 273.15;
    // 200 kJ/kg equals 200 J/g, and times the molar mass in g/mol this is J/mol; the entropy of 1
    // kJ/(kg K) converts the same way. For M = 44 the targets are 8800 J/mol and 44 J/(mol K).
    href = 200.0 * f.M;
    sref = 1.0 * f.M;
  } else {
    // A fluid's default code may be something other than the three known ones. NON is the valid
    // case of no reference point and keeps the equation's own zero; everything else reports
    // failure.
    s.dh[i] = s.ds[i] = 0;
    return code == "NON";
  }
  Sat sat;
  Error e;
  if (T < 0) {
    if (!saturationP(s, 101.325, x, 1, sat, e)) return false;
    // A boiling point below the triple point is not a real liquid state, so such a fluid cannot
    // take this reference.
    if (sat.T < f.Ttp) return false;
  } else {
    if (T < f.Ttp || T >= s.Tcm[i]) return false;
    if (!saturationT(s, T, x, 1, sat, e)) return false;
  }
  const double dh0 = s.dh[i], ds0 = s.ds[i];
  // The offsets enter what homogeneous returns, so they have to be zero while the raw values are
  // read; otherwise a second call would build on the result of the first. A raw enthalpy of -5000
  // J/mol with href = 0 gives an offset of 5000.
  s.dh[i] = s.ds[i] = 0;
  const State st = homogeneous(s, sat.T, sat.Dl, x);
  if (!std::isfinite(st.h) || !std::isfinite(st.s)) {
    s.dh[i] = dh0;
    s.ds[i] = ds0;
    return false;
  }
  s.dh[i] = href - st.h;
  s.ds[i] = sref - st.s;
  return true;
}

// Applies a code to all components; error number per the set-up rules.
Error applyReference(Substance& s, const std::string& code) {
  // Goes on after a component that fails, so the others still get their reference state. DEF and
  // OTH cannot fail: there the component falls back to zero offsets. Otherwise the code is 26 when
  // some components worked, and 22, 23 or 24 by reference code when none did.
  Error e;
  int failed = 0;
  for (int i = 0; i < s.n(); ++i) {
    if (!applyComponentReference(s, i, code)) {
      ++failed;
      if (code == "DEF" || code == "OTH") {
        s.dh[i] = s.ds[i] = 0;  // the fluid's own zero
        --failed;
      }
    }
  }
  if (failed == 0) return e;
  const int num = code == "NBP" ? 22 : code == "ASH" ? 23 : code == "IIR" ? 24 : 25;
  if (failed < s.n()) {
    e.set(26, "The reference state was applied to some components only.");
  } else {
    e.set(num, "The reference state " + code + " cannot be applied to this fluid.");
  }
  return e;
}

// A reference state of user values (h0, s0 at T0, p0; p0 < 0: saturated liquid).
Error applyUserReference(Substance& s, const UserReference& u) {
  Error e;
  // The reference state of one composition: saturated liquid for a negative pressure, otherwise
  // the density found at T and p without asking for a particular phase.
  auto stateAt = [&](const Comp& x, State& st) {
    double D;
    if (u.p < 0) {
      Sat sat;
      Error e2;
      if (!saturationT(s, u.T, x, 1, sat, e2)) return false;
      D = sat.Dl;
    } else if (!density(s, u.T, u.p, x, 0, D)) {
      return false;
    }
    st = homogeneous(s, u.T, D, x);
    return std::isfinite(st.h) && std::isfinite(st.s);
  };
  // Saved for the component loop at the end: when the third component fails, the first two have
  // already been shifted and must be put back. The mixture branch changes nothing before its state
  // is known and needs no such step.
  const std::vector<double> dh = s.dh, ds = s.ds;
  if (u.scope == 2 && s.n() > 1) {
    State st;
    if (!stateAt(u.x, st)) {
      e.set(25, "The reference state could not be computed.");
      return e;
    }
    for (int i = 0; i < s.n(); ++i) {
      // Every component gets the same shift. The fractions add up to 1, so the mixture moves by
      // exactly this amount at the reference composition and at every other one.
      s.dh[i] += u.h - st.h;
      s.ds[i] += u.s - st.s;
    }
    return e;
  }
  for (int i = 0; i < s.n(); ++i) {
    Comp x{};
    x[i] = 1.0;
    State st;
    if (!stateAt(x, st)) {
      s.dh = dh;
      s.ds = ds;
      e.set(25, "The reference state could not be computed for " + s.fluids[i]->shortName + ".");
      return e;
    }
    // Added, not assigned, because st already contains the present offset. If it shows 300 J/mol
    // and 1000 is wanted, the offset grows by 700.
    s.dh[i] += u.h - st.h;
    s.ds[i] += u.s - st.s;
  }
  return e;
}

std::string pairKey(const Substance& s, int i, int j) { return s.fluids[i]->cas + "|" + s.fluids[j]->cas; }

// kph = 3 has two meanings. Normally it asks for the melting line; after PxSetModels with the
// mixing text STD it asks for the equilibrium with whichever condensed phase is stable, which
// includes the sublimation line.
void kphFlags(int kph, bool& melting, bool& stableCondensed) {
  melting = false;
  stableCondensed = false;
  if (kph == 3) {
    if (lib().analyzerConvention) stableCondensed = true;
    else melting = true;
  }
}

}  // namespace

// ============================================================================
// set-up and models

extern "C" {

// Builds the new substance in a local object and hands it to the library state only near the end,
// once its files, pair parameters, model and reference state are complete. With 0 components it
// only empties the file caches, and the present substance stays in use. Codes 101, 103, 104, 105
// and 25 leave the library without a substance, while 26 and the warning -117 leave a usable one.
PRAXOL_API void PxSetup(px_int* ncomp, char* hfiles, char* hfmix, char* hrf, px_int* ierr, char* herr,
                        px_len lfiles, px_len lfmix, px_len lrf, px_len lerr) {
  GUARD_BEGIN
  Library& L = lib();
  // A null pointer reads as -1 and ends in error 103; it must not read as 0, which would clear the
  // caches.
  const int n = ini(ncomp, -1);
  if (n == 0) {
    clearFluidCache();
    L.mixCache.clear();
    report(ierr, herr, lerr, 0, "");
    return;
  }
  // The old substance goes before anything can fail, so after an error the caller cannot go on
  // computing with the previous fluid by mistake.
  L.sub.reset();
  if (n < 0 || n > kMaxComponents) {
    report(ierr, herr, lerr, 103, "The number of components must be between 1 and 20.");
    return;
  }
  const std::string files = readText(hfiles, lfiles);
  std::vector<std::string> paths;
  size_t start = 0;
  // Splits the list at the bars, trims blanks and drops empty items: "A.FLD| B.FLD ||" gives two
  // names. The condition is start <= size so that the last item, which has no bar after it, is
  // handled too. Names beyond the number of components are ignored.
  while (start <= files.size()) {
    size_t bar = files.find('|', start);
    if (bar == std::string::npos) bar = files.size();
    std::string item = files.substr(start, bar - start);
    while (!item.empty() && item.back() == ' ') item.pop_back();
    size_t lead = item.find_first_not_of(' ');
    if (lead != std::string::npos && !item.empty()) paths.push_back(item.substr(lead));
    start = bar + 1;
  }
  if (static_cast<int>(paths.size()) < n) {
    report(ierr, herr, lerr, 103, "Fewer fluid file names were given than components.");
    return;
  }
  auto sub = std::make_unique<Substance>();
  for (int i = 0; i < n; ++i) {
    std::string err;
    const std::string p = locate(paths[i]);
    FluidPtr f = p.empty() ? nullptr : loadFluid(p, err);
    if (!f) {
      report(ierr, herr, lerr, 101, "Fluid file does not exist or cannot be read: " + paths[i]);
      return;
    }
    sub->fluids.push_back(f);
  }
  // models chosen before this set-up
  Error result;
  for (auto& [kind, codes] : L.pendingModels) {
    for (int i = 0; i < n; ++i) {
      // The codes stand three characters per component without separators: in "STDABC" the first
      // component has STD and the second ABC. A text that is too short leaves the remaining
      // components at their standard model.
      std::string code = trim(codes.size() >= static_cast<size_t>(3 * i + 3) ? codes.substr(3 * i, 3) : "");
      code = upper(code);
      // These codes, like an empty one, are taken without asking the fluid; any other must exist
      // in the fluid file, or the set-up ends with error 105.
      if (code.empty() || code == "STD" || code == "MIX" || code == "ECS" || code == "STX") continue;
      if (!sub->fluids[i]->hasModel(kind, code)) {
        report(ierr, herr, lerr, 105,
               "Unknown model code " + code + " for " + kind + " of " + sub->fluids[i]->shortName + ".");
        L.pendingModels.clear();
        return;
      }
    }
  }
  // The choices count for one set-up only. After an unknown code they are dropped as well, so that
  // a repeated PxSetup does not fail on the same code again.
  L.pendingModels.clear();
  // pair parameters
  sub->kij.assign(n * n, 0.0);
  sub->rule.assign(n * n, "EST");
  sub->pairs.assign(n * n, PairReducing{});
  sub->pairRule.assign(n * n, "EST");
  L.mixPath = readText(hfmix, lfmix);
  // A pure fluid needs no mixing file, so its set-up does not fail when that file is missing.
  if (n > 1) {
    const auto* pairs = loadMixing(L.mixPath);
    if (!pairs) {
      report(ierr, herr, lerr, 104, "The mixing-parameter file does not exist or cannot be read: " + L.mixPath);
      return;
    }
    std::string estimated;
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        if (i == j) continue;
        // Both orders are looked up, because loadMixing stores each with the betas that fit it.
        // For a pair that is not listed, only the order i < j gets estimated parameters;
        // PxSetPairParameters and PxGetPairParameters also read and write the multi-fluid data in
        // that half.
        auto it = pairs->find(pairKey(*sub, i, j));
        if (it != pairs->end()) {
          sub->kij[i * n + j] = it->second.kij;
          sub->rule[i * n + j] = it->second.rule;
          sub->pairs[i * n + j] = it->second.reducing;
          sub->pairRule[i * n + j] = "RFD";
          // the cubic equation's k_ij may be estimated while the reducing parameters are published
          if (i < j && it->second.rule == "EST" && L.cubicMode != 0)
            estimated = sub->fluids[i]->shortName + "-" + sub->fluids[j]->shortName;
        } else if (i < j) {
          sub->pairs[i * n + j] = estimatedReducing(*sub->fluids[i], *sub->fluids[j]);
          estimated = sub->fluids[i]->shortName + "-" + sub->fluids[j]->shortName;
        }
      }
    // Only a warning: the mixture is usable. The text names the last pair found, even if several
    // were estimated.
    if (!estimated.empty())
      result.set(-117, "Binary parameters were estimated for at least one pair (" + estimated + ").");
  }
  // Untouched copies of the starting values, from which the code RST in PxSetPairParameters
  // restores a pair.
  sub->kijFile = sub->kij;
  sub->ruleFile = sub->rule;
  sub->pairsFile = sub->pairs;
  sub->pairRuleFile = sub->pairRule;
  // Offsets and model have to exist before applyReference runs, because it evaluates saturation
  // states with this model and writes its result into dh and ds.
  sub->dh.assign(n, 0.0);
  sub->ds.assign(n, 0.0);
  sub->cubicMode = L.cubicMode;
  sub->rebuildModel();
  std::string ref = upper(trim(readText(hrf, lrf)));
  // User values cannot be passed to PxSetup, so OTH falls back to the fluid's default;
  // PxSetReferenceState sets them afterwards.
  if (ref.empty() || ref == "OTH") ref = "DEF";
  if (ref != "DEF" && ref != "NBP" && ref != "ASH" && ref != "IIR") {
    report(ierr, herr, lerr, 25, "Unknown reference state code: " + ref + ".");
    return;
  }
  Error re = applyReference(*sub, ref);
  L.refCode = ref;
  L.sub = std::move(sub);
  if (re.code > 0) {
    report(ierr, herr, lerr, re);
    // Code 26 means that some components did take the reference state, and the fluid remains
    // available. With any other error the new substance is taken away again.
    if (re.code != 26) L.sub.reset();
    return;
  }
  report(ierr, herr, lerr, result);
  GUARD_END(ierr, herr, lerr)
}

// Only remembers the choice; the codes are checked against the fluid files by the next PxSetup.
// One text is kept per model type, so a second call with the same type replaces the first.
PRAXOL_API void PxSetModels(px_int* ncomp, char* htype, char* hmix, char* hcomp, px_int* ierr, char* herr,
                            px_len ltype, px_len lmix, px_len lcomp, px_len lerr) {
  GUARD_BEGIN
  Library& L = lib();
  const std::string type = upper(trim(readText(htype, ltype)));
  const std::string mix = upper(trim(readText(hmix, lmix)));
  // Not trimmed at the front, because the position of each 3-character code tells which component
  // it belongs to.
  std::string codes = readText(hcomp, lcomp);
  const int n = ini(ncomp, 1);
  L.analyzerConvention = mix == "STD";
  static const char* kinds[] = {"EOS", "ETA", "TCX", "STN", "MLT", "SBL"};
  if (std::find_if(std::begin(kinds), std::end(kinds), [&](const char* k) { return type == k; }) ==
      std::end(kinds)) {
    report(ierr, herr, lerr, 1, "Unknown model type: " + type + ".");
    return;
  }
  if (n < 1 || n > kMaxComponents) {
    report(ierr, herr, lerr, 1, "The number of components must be between 1 and 20.");
    return;
  }
  // A single STD stands for all components and is stored as an empty text, which PxSetup reads as
  // the standard model everywhere.
  if (upper(trim(codes)) == "STD") codes.clear();
  L.pendingModels[type] = codes;
  report(ierr, herr, lerr, 0, "");
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxSetReferenceState(char* hrf, px_int* ixflag, double* x0, double* h0, double* s0, double* T0,
                                    double* p0, px_int* ierr, char* herr, px_len lrf, px_len lerr) {
  GUARD_BEGIN
  Library& L = lib();
  const std::string code = upper(trim(readText(hrf, lrf)));
  if (!L.sub) {
    report(ierr, herr, lerr, 1, kNoSetup);
    return;
  }
  Substance& s = *L.sub;
  // A query, not a change: the default reference code of the first component is written back into
  // hrf.
  if (code == "???") {
    writeText(hrf, lrf, s.fluids[0]->defaultRef);
    report(ierr, herr, lerr, 0, "");
    return;
  }
  if (code == "DEF" || code == "NBP" || code == "ASH" || code == "IIR") {
    Error e = applyReference(s, code);
    // Remembered only after full success, so a later switch of the cubic model does not apply a
    // code that did not fit the components.
    if (e.code == 0) L.refCode = code;
    report(ierr, herr, lerr, e);
    return;
  }
  if (code != "OTH") {
    report(ierr, herr, lerr, 25, "Unknown reference state code: " + code + ".");
    return;
  }
  const double T = in(T0), p = in(p0), h = in(h0), sv = in(s0);
  // A pressure of zero is refused, since a negative one means saturated liquid and a positive one
  // a real state. Null pointers arrive here as NaN and are refused too.
  if (!(T > 0) || !std::isfinite(T) || !std::isfinite(h) || !std::isfinite(sv) || !std::isfinite(p) || p == 0) {
    report(ierr, herr, lerr, 25, "The reference state values are not valid.");
    return;
  }
  const int scope = ini(ixflag, 1);
  if (scope != 1 && scope != 2) {
    report(ierr, herr, lerr, 1, "The reference-state flag must be 1 or 2.");
    return;
  }
  UserReference u{scope, Comp{}, T, p, h, sv};
  // x0 matters only for a mixture with scope 2; in other cases it may be null.
  if (scope == 2 && s.n() > 1 && !compErr(x0, u.x, ierr, herr, lerr)) return;
  Error e = applyUserReference(s, u);
  if (e.code > 0) {
    report(ierr, herr, lerr, e);
    return;
  }
  // Stored after the state has been computed, so PxUseCubicModel only ever repeats values that
  // worked once.
  L.userRef = u;
  L.refCode = "OTH";
  report(ierr, herr, lerr, 0, "");
  GUARD_END(ierr, herr, lerr)
}

// Changes one pair of the present mixture and rebuilds the model. A new PxSetup takes its values
// from the file again, so the change lasts until then at most.
PRAXOL_API void PxSetPairParameters(px_int* i, px_int* j, char* hmodij, double* fij, char* hfmix, px_int* ierr,
                                    char* herr, px_len lmod, px_len lfmix, px_len lerr) {
  GUARD_BEGIN
  (void)hfmix;
  (void)lfmix;
  Library& L = lib();
  if (!L.sub) {
    report(ierr, herr, lerr, 1, kNoSetup);
    return;
  }
  Substance& s = *L.sub;
  const int n = s.n();
  const int a = index1(i, n), b = index1(j, n);
  if (a < 0 || b < 0 || a == b) {
    report(ierr, herr, lerr, 1, "The pair numbers are not valid for this mixture.");
    return;
  }
  const std::string code = upper(trim(readText(hmodij, lmod)));
  // The multi-fluid parameters are kept for the order lo < hi, whichever way the caller names the
  // pair; the cubic parameter is written for both orders.
  const int lo = std::min(a, b), hi = std::max(a, b);
  if (code == "RST") {
    s.kij[a * n + b] = s.kijFile[a * n + b];
    s.kij[b * n + a] = s.kijFile[b * n + a];
    s.rule[a * n + b] = s.ruleFile[a * n + b];
    s.rule[b * n + a] = s.ruleFile[b * n + a];
    s.pairs[lo * n + hi] = s.pairsFile[lo * n + hi];
    s.pairRule[lo * n + hi] = s.pairRuleFile[lo * n + hi];
  } else if (code == "RFD") {
    // betaT, gammaT, betaV, gammaV, F for the pair in the order (i, j)
    PairReducing r;
    double v[5];
    // A null fij gives NaN and so ends in the range error below, not in a set of default
    // parameters.
    for (int k = 0; k < 5; ++k) v[k] = fij ? fij[k] : std::nan("");
    bool ok = true;
    for (int k = 0; k < 5; ++k) ok = ok && std::isfinite(v[k]);
    ok = ok && v[0] > 0 && v[1] > 0 && v[2] > 0 && v[3] > 0 && v[0] < 10 && v[1] < 10 && v[2] < 10 && v[3] < 10 &&
         std::fabs(v[4]) < 100;
    if (!ok) {
      report(ierr, herr, lerr, 1, "The reducing parameters are out of range.");
      return;
    }
    // The caller's betas belong to the order (i, j). For the pair (2, 1) a betaT of 1.25 is stored
    // as 0.8 for (1, 2); the gammas do not depend on the order.
    r.betaT = a < b ? v[0] : 1.0 / v[0];
    r.gammaT = v[1];
    r.betaV = a < b ? v[2] : 1.0 / v[2];
    r.gammaV = v[3];
    r.F = v[4];
    // The departure function cannot be passed through this interface, so the one from the mixing
    // file stays, and F scales it. A pair without one keeps none.
    r.departure = s.pairsFile[lo * n + hi].departure;
    s.pairs[lo * n + hi] = r;
    s.pairRule[lo * n + hi] = "RFD";
  } else if (code == "KIJ" || code == "EST") {
    // For these two codes a null fij means 0. KIJ touches only the cubic parameter, while EST also
    // replaces the reducing parameters by the linear estimate.
    const double k = fij ? fij[0] : 0.0;
    if (!std::isfinite(k) || k <= -10 || k >= 1) {
      report(ierr, herr, lerr, 1, "The interaction parameter is out of range.");
      return;
    }
    s.kij[a * n + b] = s.kij[b * n + a] = k;
    s.rule[a * n + b] = s.rule[b * n + a] = code;
    if (code == "EST") {
      s.pairs[lo * n + hi] = estimatedReducing(*s.fluids[lo], *s.fluids[hi]);
      s.pairRule[lo * n + hi] = "EST";
    }
  } else {
    report(ierr, herr, lerr, 1, "Unknown mixing rule: " + code + ".");
    return;
  }
  // The reference offsets are carried over the rebuild unchanged, so enthalpies of the pure
  // components keep their zero point when a pair parameter is varied.
  const auto dh = s.dh, ds = s.ds;
  s.rebuildModel();
  s.dh = dh;
  s.ds = ds;
  report(ierr, herr, lerr, 0, "");
  GUARD_END(ierr, herr, lerr)
}

namespace {
// Six names in fields of exactly 8 characters, one for each element of fij. The blanks are part of
// the layout and must stay when a name is changed.
const char* kRuleNames = "kij     not used not used not used not used not used";
const char* kReducingNames = "BetaT   GammaT  BetaV   GammaV  Fij     not used";
std::string ruleTitle(const std::string& code) {
  if (code == "EST") return "EST  estimated interaction parameter (no data for this pair)";
  if (code == "RFD") return "RFD  reducing functions with departure function";
  return "KIJ  van der Waals mixing with one interaction parameter k_ij (cubic equation)";
}
}  // namespace

// There is no error number here, so a missing set-up or an invalid pair is told through hbinp,
// with fij at zero and the rule text blank.
PRAXOL_API void PxGetPairParameters(px_int* i, px_int* j, char* hmodij, double* fij, char* hfmix, char* hfij,
                                    char* hbinp, char* hmxrul, px_len lmod, px_len lfmix, px_len lfij,
                                    px_len lbinp, px_len lmxrul) {
  GUARD_BEGIN
  Library& L = lib();
  if (fij)
    for (int k = 0; k < 6; ++k) fij[k] = 0.0;
  writeText(hfij, lfij, kRuleNames);
  if (!L.sub) {
    writeText(hmodij, lmod, "");
    writeText(hfmix, lfmix, "");
    writeText(hbinp, lbinp, kNoSetup);
    writeText(hmxrul, lmxrul, "");
    return;
  }
  const Substance& s = *L.sub;
  const int n = s.n();
  const int a = index1(i, n), b = index1(j, n);
  writeText(hfmix, lfmix, L.mixPath);
  if (a < 0 || b < 0 || a == b) {
    writeText(hmodij, lmod, "");
    writeText(hbinp, lbinp, "not a pair of this mixture");
    writeText(hmxrul, lmxrul, "");
    return;
  }
  // The answer depends on the active model: the cubic equation shows its one k_ij, the multi-fluid
  // model its reducing parameters.
  if (s.cubic) {
    const std::string rule = s.rule[a * n + b];
    writeText(hmodij, lmod, rule);
    if (fij) fij[0] = s.kij[a * n + b];
    writeText(hbinp, lbinp, rule == "EST" ? "no published data; estimated" : "fitted to the published pair data");
    writeText(hmxrul, lmxrul, ruleTitle(rule));
    return;
  }
  // the multi-fluid model: reducing parameters in the order (i, j)
  const int lo = std::min(a, b), hi = std::max(a, b);
  const PairReducing& r = s.pairs[lo * n + hi];
  const std::string rule = s.pairRule[lo * n + hi];
  writeText(hmodij, lmod, rule);
  writeText(hfij, lfij, kReducingNames);
  if (fij) {
    // The stored order is lo < hi, so for i > j the betas are inverted again. What
    // PxSetPairParameters took for (2, 1) comes back the same for (2, 1).
    fij[0] = a < b ? r.betaT : 1.0 / r.betaT;
    fij[1] = r.gammaT;
    fij[2] = a < b ? r.betaV : 1.0 / r.betaV;
    fij[3] = r.gammaV;
    fij[4] = r.F;
  }
  writeText(hbinp, lbinp, rule == "EST" ? "no published data; estimated by the linear rule"
                                        : "published reducing parameters of the pair");
  writeText(hmxrul, lmxrul, ruleTitle(rule));
  GUARD_END_NOERR
}

// Describes a rule by its code alone, and works without a set-up. Codes other than EST and RFD get
// the KIJ title.
PRAXOL_API void PxMixingRuleInfo(char* hmodij, double* fij, char* hfij, char* hmxrul, px_len lmod, px_len lfij,
                                 px_len lmxrul) {
  GUARD_BEGIN
  const std::string code = upper(trim(readText(hmodij, lmod)));
  if (fij)
    for (int k = 0; k < 6; ++k) fij[k] = 0.0;
  writeText(hfij, lfij, code == "RFD" ? kReducingNames : kRuleNames);
  writeText(hmxrul, lmxrul, ruleTitle(code));
  GUARD_END_NOERR
}

// Without an error number, values outside 0 to 2 and a null pointer are simply ignored. The mode
// is kept even without a substance and then applies to the next PxSetup.
PRAXOL_API void PxUseCubicModel(px_int* imode) {
  GUARD_BEGIN
  const int m = ini(imode, -1);
  if (m < 0 || m > 2) return;
  Library& L = lib();
  L.cubicMode = m;
  if (!L.sub || L.sub->cubicMode == m) return;
  // the new model answers from now on, with the reference state applied to it
  Substance& s = *L.sub;
  // The order matters: the mode decides what rebuildModel builds, and the offsets belong to the
  // old model's raw values, so they are cleared before the reference state is computed with the
  // new one.
  s.cubicMode = m;
  s.rebuildModel();
  s.dh.assign(s.n(), 0.0);
  s.ds.assign(s.n(), 0.0);
  if (L.refCode == "OTH") {
    // User values are added onto existing offsets, so the default state comes first. If the user's
    // point cannot be reached with the new model, the default reference remains.
    applyReference(s, "DEF");
    applyUserReference(s, L.userRef);
  } else {
    applyReference(s, L.refCode);
  }
  GUARD_END_NOERR
}

// Reports code 3 and changes nothing, so a caller that goes on gets results of the present
// equation of state.
PRAXOL_API void PxUseAga8Model(px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  if (!lib().sub) {
    report(ierr, herr, lerr, 1, kNoSetup);
    return;
  }
  report(ierr, herr, lerr, 3, "The AGA8 detail method is not available; the current equation of state is used.");
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxUseGergModel(px_int* ncomp, px_int* iflag, px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  (void)ncomp;
  (void)iflag;
  report(ierr, herr, lerr, 3, "The GERG-2004 model is not available; the current equation of state is used.");
  GUARD_END(ierr, herr, lerr)
}

// ============================================================================
// information, limits, compositions

PRAXOL_API void PxFluidInfo(px_int* icomp, double* wmm, double* Ttp, double* Tnbp, double* Tc, double* pc,
                            double* Dc, double* Zc, double* acf, double* dip, double* Rgas) {
  GUARD_BEGIN
  for (double* d : {wmm, Ttp, Tnbp, Tc, pc, Dc, Zc, acf, dip, Rgas}) set(d, 0.0);
  // Without an error number, a missing set-up or a wrong component number shows itself only by
  // zeros in all outputs.
  if (!lib().sub) return;
  const Substance& s = S();
  const int i = index1(icomp, s.n());
  if (i < 0) return;
  const auto& f = *s.fluids[i];
  set(wmm, f.M);
  set(Ttp, f.Ttp);
  set(Tnbp, f.Tnbp);
  // the fluid's own critical point, whichever model answers
  set(Tc, f.Tc);
  set(pc, f.pc);
  set(Dc, f.Dc);
  set(Zc, f.pc / (f.R * f.Tc * f.Dc));
  set(acf, f.acentric);
  set(dip, f.dipole);
  set(Rgas, f.R);
  GUARD_END_NOERR
}

PRAXOL_API void PxFluidLimits(char* htyp, px_int* icomp, double* T, double* D, double* p, double* Tmin,
                              double* Tmax, double* Dmax, double* pmax, px_int* ierr, char* herr, px_len ltyp,
                              px_len lerr) {
  GUARD_BEGIN
  (void)htyp;
  (void)ltyp;
  // htyp is accepted for the interface but has no effect: the limits are the same for every model
  // type.
  for (double* d : {Tmin, Tmax, Dmax, pmax}) set(d, 0.0);
  if (!lib().sub) {
    report(ierr, herr, lerr, 1, kNoSetup);
    return;
  }
  const int i = index1(icomp, S().n());
  if (i < 0) {
    report(ierr, herr, lerr, 1, "The component number is not valid.");
    return;
  }
  Comp z{};
  z[i] = 1.0;
  double a, b, c, d;
  limitsOf(z, a, b, c, d);
  set(Tmin, a);
  set(Tmax, b);
  set(Dmax, c);
  set(pmax, d);
  // The limits are written before the state is judged, so they are valid even with a non-zero
  // code. Null pointers for T, D or p count as 0, which checkLimits takes as not given.
  report(ierr, herr, lerr, checkLimits(z, T ? *T : 0, D ? *D : 0, p ? *p : 0));
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxMixtureLimits(char* htyp, double* T, double* D, double* p, double* z, double* Tmin,
                                double* Tmax, double* Dmax, double* pmax, px_int* ierr, char* herr, px_len ltyp,
                                px_len lerr) {
  GUARD_BEGIN
  (void)htyp;
  (void)ltyp;
  for (double* d : {Tmin, Tmax, Dmax, pmax}) set(d, 0.0);
  Comp c;
  if (!compErr(z, c, ierr, herr, lerr)) return;
  // Same sequence as in PxFluidLimits, with limits averaged over the composition.
  double a, b, cc, d;
  limitsOf(c, a, b, cc, d);
  set(Tmin, a);
  set(Tmax, b);
  set(Dmax, cc);
  set(pmax, d);
  report(ierr, herr, lerr, checkLimits(c, T ? *T : 0, D ? *D : 0, p ? *p : 0));
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxCriticalPoint(double* z, double* Tc, double* pc, double* Dc, px_int* ierr, char* herr,
                                px_len lerr) {
  GUARD_BEGIN
  for (double* d : {Tc, pc, Dc}) set(d, 0.0);
  Comp c;
  if (!compErr(z, c, ierr, herr, lerr)) return;
  // Goes from the best source to the roughest: a single component takes the model's critical
  // values, a mixture first the true mixture calculation, both with code 0. After that come the
  // one-fluid model and last the pseudo-critical values, both marked with -16 so that the caller
  // can tell an estimate.
  const int i = pureIndex(S(), c);
  if (i >= 0) {
    set(Tc, S().Tcm[i]);
    set(pc, S().pcm[i]);
    set(Dc, S().Dcm[i]);
    report(ierr, herr, lerr, 0, "");
    return;
  }
  double t, p, d;
  if (mixtureCriticalPoint(S(), c, t, p, d)) {
    set(Tc, t);
    set(pc, p);
    set(Dc, d);
    report(ierr, herr, lerr, 0, "");
    return;
  }
  if (!criticalPoint(S(), c, t, p, d)) {
    pseudoCritical(S(), c, t, p, d);
    set(Tc, t);
    set(pc, p);
    set(Dc, d);
    report(ierr, herr, lerr, -16, "The critical point of the mixture is estimated from the pure-fluid values.");
    return;
  }
  set(Tc, t);
  set(pc, p);
  set(Dc, d);
  report(ierr, herr, lerr, -16, "The critical point of the mixture is estimated with the one-fluid model.");
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxMolarMass(double* z, double* wmm) {
  GUARD_BEGIN
  set(wmm, 0.0);
  Comp c;
  if (!comp(z, c)) return;
  set(wmm, molarMass(S(), c));
  GUARD_END_NOERR
}

PRAXOL_API void PxMoleToMassFractions(double* xmol, double* xkg, double* wmm) {
  GUARD_BEGIN
  zero20(xkg);
  set(wmm, 0.0);
  Comp c;
  if (!comp(xmol, c)) return;
  const double M = molarMass(S(), c);
  if (!(M > 0)) return;
  // Mass fraction = x M_i / M. Equal moles with M = 20 and 80 have a mean of 50 and become 0.2 and
  // 0.8.
  for (int i = 0; i < S().n(); ++i)
    if (xkg) xkg[i] = c[i] * S().fluids[i]->M / M;
  set(wmm, M);
  GUARD_END_NOERR
}

PRAXOL_API void PxMassToMoleFractions(double* xkg, double* xmol, double* wmm) {
  GUARD_BEGIN
  zero20(xmol);
  set(wmm, 0.0);
  Comp w;
  if (!comp(xkg, w)) return;
  Comp x{};
  double sum = 0;
  for (int i = 0; i < S().n(); ++i) {
    // w / M is proportional to the moles: 0.2 / 20 and 0.8 / 80 are both 0.01 and normalise to 0.5
    // each, the reverse of the example in PxMoleToMassFractions.
    x[i] = w[i] / S().fluids[i]->M;
    sum += x[i];
  }
  if (!(sum > 0)) return;
  for (int i = 0; i < S().n(); ++i) x[i] /= sum;
  writeComp(xmol, x);
  set(wmm, molarMass(S(), x));
  GUARD_END_NOERR
}

PRAXOL_API void PxQualityToMass(double* q, double* x, double* y, double* qkg, double* xlkg, double* xvkg,
                                double* wliq, double* wvap, px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  for (double* d : {qkg, wliq, wvap}) set(d, 0.0);
  zero20(xlkg);
  zero20(xvkg);
  Comp cx, cy;
  if (!compErr(x, cx, ierr, herr, lerr) || !compErr(y, cy, ierr, herr, lerr)) return;
  const double qm = in(q);
  if (!std::isfinite(qm)) {
    report(ierr, herr, lerr, 1, "The quality is not a number.");
    return;
  }
  double Ml, Mv;
  // Called with the normalised compositions, which cannot fail at this point, so Ml and Mv are set
  // to the molar masses of the phases and xlkg and xvkg are filled in the same step.
  PxMoleToMassFractions(cx.data(), xlkg, &Ml);
  PxMoleToMassFractions(cy.data(), xvkg, &Mv);
  set(wliq, Ml);
  set(wvap, Mv);
  // Values outside 0 to 1 are no vapour fractions but marks for one-phase states, so the formula
  // must not change them. Inside, q = 0.5 with Ml = 20 and Mv = 40 gives 20 / (10 + 20) = 0.667.
  if (qm < 0 || qm > 1) {
    set(qkg, qm);  // the one-phase codes pass through
  } else {
    set(qkg, qm * Mv / ((1 - qm) * Ml + qm * Mv));
  }
  report(ierr, herr, lerr, 0, "");
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxQualityToMolar(double* qkg, double* xlkg, double* xvkg, double* q, double* xl, double* xv,
                                 double* wliq, double* wvap, px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  for (double* d : {q, wliq, wvap}) set(d, 0.0);
  zero20(xl);
  zero20(xv);
  Comp a, b;
  if (!compErr(xlkg, a, ierr, herr, lerr) || !compErr(xvkg, b, ierr, herr, lerr)) return;
  const double qm = in(qkg);
  if (!std::isfinite(qm)) {
    report(ierr, herr, lerr, 1, "The quality is not a number.");
    return;
  }
  double Ml, Mv;
  PxMassToMoleFractions(a.data(), xl, &Ml);
  PxMassToMoleFractions(b.data(), xv, &Mv);
  set(wliq, Ml);
  set(wvap, Mv);
  // The inverse conversion with the same exception for one-phase marks: 0.667 by mass with Ml = 20
  // and Mv = 40 is 0.01667 / (0.01667 + 0.01667) = 0.5 molar.
  if (qm < 0 || qm > 1) {
    set(q, qm);
  } else {
    set(q, (qm / Mv) / ((1 - qm) / Ml + qm / Mv));
  }
  report(ierr, herr, lerr, 0, "");
  GUARD_END(ierr, herr, lerr)
}

// ============================================================================
// properties at (T, D)

namespace {
// The common input test for properties at T and D. Zero density is allowed as the ideal-gas limit;
// the upper bound is the hard end of the model, not the fluid's Dmax, so compressed states beyond
// the stated limits still get an answer.
bool tdInput(const double* T, const double* D, const double* z, Comp& c) {
  if (!comp(z, c)) return false;
  const double t = in(T), d = in(D);
  return t > 0 && std::isfinite(t) && d >= 0 && std::isfinite(d) && d < densityLimit(S(), c);
}
}  // namespace

// Like the other functions of this group without an error number, it answers 0 for invalid input.
// After tdInput has returned true, T and D are known to be valid pointers and may be dereferenced.
PRAXOL_API void PxPressure(double* T, double* D, double* z, double* p) {
  GUARD_BEGIN
  set(p, 0.0);
  Comp c;
  if (!tdInput(T, D, z, c)) return;
  set(p, pressureAt(S(), *T, *D, c));
  GUARD_END_NOERR
}

PRAXOL_API void PxEnthalpy(double* T, double* D, double* z, double* h) {
  GUARD_BEGIN
  set(h, 0.0);
  Comp c;
  if (!tdInput(T, D, z, c)) return;
  set(h, homogeneous(S(), *T, *D, c).h);
  GUARD_END_NOERR
}

PRAXOL_API void PxEntropy(double* T, double* D, double* z, double* s) {
  GUARD_BEGIN
  set(s, 0.0);
  Comp c;
  if (!tdInput(T, D, z, c)) return;
  set(s, homogeneous(S(), *T, *D, c).s);
  GUARD_END_NOERR
}

PRAXOL_API void PxHeatCapacities(double* T, double* D, double* z, double* cv, double* cp) {
  GUARD_BEGIN
  set(cv, 0.0);
  set(cp, 0.0);
  Comp c;
  if (!tdInput(T, D, z, c)) return;
  // Computed once for both results, since homogeneous delivers the whole state at a time.
  const State st = homogeneous(S(), *T, *D, c);
  set(cv, st.cv);
  set(cp, st.cp);
  GUARD_END_NOERR
}

PRAXOL_API void PxHelmholtzGibbs(double* T, double* D, double* z, double* a, double* g) {
  GUARD_BEGIN
  set(a, 0.0);
  set(g, 0.0);
  Comp c;
  if (!tdInput(T, D, z, c)) return;
  const State st = homogeneous(S(), *T, *D, c);
  set(a, st.a);
  set(g, st.g);
  GUARD_END_NOERR
}

PRAXOL_API void PxState(double* T, double* D, double* z, double* p, double* e, double* h, double* s, double* cv,
                        double* cp, double* w, double* hjt) {
  GUARD_BEGIN
  for (double* d : {p, e, h, s, cv, cp, w}) set(d, 0.0);
  set(hjt, kNotComputed);
  Comp c;
  if (!tdInput(T, D, z, c)) return;
  // No phase split is made: inside the two-phase region these are the values of the homogeneous
  // equation at T and D, not those of the liquid-vapour mixture.
  const State st = homogeneous(S(), *T, *D, c);
  set(p, st.p);
  set(e, st.e);
  set(h, st.h);
  set(s, st.s);
  set(cv, st.cv);
  set(cp, st.cp);
  set(w, st.w);
  set(hjt, st.hjt);
  GUARD_END_NOERR
}

PRAXOL_API void PxStateExtended(double* T, double* D, double* z, double* p, double* e, double* h, double* s,
                                double* cv, double* cp, double* w, double* Z, double* hjt, double* A, double* G,
                                double* xkappa, double* beta, double* dPdD, double* d2PdD2, double* dPdT,
                                double* dDdT, double* dDdP, double* spare1, double* spare2, double* spare3,
                                double* spare4) {
  GUARD_BEGIN
  for (double* d : {p, e, h, s, cv, cp, w, Z, hjt, A, G, xkappa, beta, dPdD, d2PdD2, dPdT, dDdT, dDdP, spare1,
                    spare2, spare3, spare4})
    set(d, 0.0);
  Comp c;
  if (!tdInput(T, D, z, c)) return;
  const State st = homogeneous(S(), *T, *D, c);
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
  // Compressibility and expansion coefficient divide by D and by dp/dD. At nearly zero density, or
  // where dp/dD is not positive and the homogeneous state is unstable, they are marked as not
  // computed.
  const bool stable = st.dpdD > 0;
  set(xkappa, d > 1e-10 && stable ? 1.0 / (d * st.dpdD) : kNotComputed);
  set(beta, d > 1e-10 && stable ? st.dpdT / (d * st.dpdD) : kNotComputed);
  set(dPdD, st.dpdD);
  set(d2PdD2, st.d2pdD2);
  set(dPdT, st.dpdT);
  set(dDdT, st.dpdD != 0 ? -st.dpdT / st.dpdD : kNotComputed);
  set(dDdP, st.dpdD != 0 ? 1.0 / st.dpdD : kNotComputed);
  GUARD_END_NOERR
}

PRAXOL_API void PxStateDerived(double* T, double* D, double* z, double* xkappa, double* beta, double* isenk,
                               double* kt, double* betas, double* bs, double* kkt, double* thrott, double* pint,
                               double* spht) {
  GUARD_BEGIN
  for (double* d : {xkappa, beta, isenk, kt, betas, bs, kkt, thrott, pint, spht}) set(d, 0.0);
  Comp c;
  if (!tdInput(T, D, z, c)) return;
  const State st = homogeneous(S(), *T, *D, c);
  const double d = *D;
  // cp/cv converts the isothermal slope of pressure into the isentropic one. A value of 0 stands
  // for not available and is caught by the results that would divide by it.
  const double dpdDs = st.cv > 0 && st.cp != kNotComputed ? st.cp / st.cv * st.dpdD : 0;  // (dp/dD) at constant s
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
  GUARD_END_NOERR
}

PRAXOL_API void PxIdealGasState(double* T, double* D, double* z, double* p, double* e, double* h, double* s,
                                double* cv, double* cp, double* w, double* a, double* g) {
  GUARD_BEGIN
  for (double* d : {p, e, h, s, cv, cp, w, a, g}) set(d, 0.0);
  Comp c;
  if (!tdInput(T, D, z, c)) return;
  const double t = *T, d = *D;
  const double R = gasConstant(S(), c);
  // The ideal part contains the logarithm of the density, so zero density is replaced by the
  // ideal-gas density at 101.325 kPa. The pressure below still uses the real d and stays 0.
  const double Ds = d > 0 ? d : 101.325 / (R * t);
  const Derivs i = idealPart(S(), t, Ds, c);
  set(p, d * R * t);
  set(e, -R * t * i.aT);
  set(h, R * t * (1.0 - i.aT));
  set(s, R * (-i.aT - i.a));
  // aT and aTT are T dα/dT and T^2 d2α/dT2. From e = -R T aT the derivative with respect to T
  // gives cv = -R (2 aT + aTT).
  const double cvv = -R * (2.0 * i.aT + i.aTT);
  set(cv, cvv);
  set(cp, cvv + R);
  // The molar mass is in g/mol, hence the factor 1000 that brings R T / M to J/kg and its root to
  // m/s.
  const double M = molarMass(S(), c);
  set(w, cvv > 0 && M > 0 ? std::sqrt((cvv + R) / cvv * R * t * 1000.0 / M) : 0.0);
  set(a, R * t * i.a);
  set(g, R * t * (i.a + 1.0));
  GUARD_END_NOERR
}

PRAXOL_API void PxEnthalpyDerivatives(double* T, double* D, double* z, double* dhdT_D, double* dhdT_p,
                                      double* dhdD_T, double* dhdD_p, double* dhdp_T, double* dhdp_D) {
  GUARD_BEGIN
  for (double* d : {dhdT_D, dhdT_p, dhdD_T, dhdD_p, dhdp_T, dhdp_D}) set(d, 0.0);
  Comp c;
  if (!tdInput(T, D, z, c)) return;
  const State st = homogeneous(S(), *T, *D, c);
  const double d = *D > 0 ? *D : 1e-7;
  // From dh = cv dT + ... at constant volume: dh/dT = cv + (dp/dT) / D. The units fit without a
  // factor because 1 kPa dm3 is 1 J.
  const double hTD = st.cv + st.dpdT / d;
  const double hDT = -st.T * st.dpdT / (d * d) + st.dpdD / d;
  set(dhdT_D, hTD);
  set(dhdT_p, st.cp);
  set(dhdD_T, hDT);
  // The density change along an isobar, from the chain rule. It is the link from cp, which is
  // dh/dT at constant p, to dh/dD at constant p.
  const double dDdTp = st.dpdD != 0 ? -st.dpdT / st.dpdD : 0;
  set(dhdD_p, dDdTp != 0 && st.cp != kNotComputed && *D > 0 ? st.cp / dDdTp : kInfinite);
  set(dhdp_T, st.dpdD > 0 ? hDT / st.dpdD : kInfinite);
  set(dhdp_D, st.dpdT != 0 && *D > 0 ? hTD / st.dpdT : kInfinite);
  GUARD_END_NOERR
}

PRAXOL_API void PxPressureCurvature(double* T, double* D, double* z, double* d2PdD2) {
  GUARD_BEGIN
  set(d2PdD2, 0.0);
  Comp c;
  if (!tdInput(T, D, z, c)) return;
  set(d2PdD2, homogeneous(S(), *T, *D, c).d2pdD2);
  GUARD_END_NOERR
}

PRAXOL_API void PxPressureTempSlope(double* T, double* D, double* z, double* dPdT) {
  GUARD_BEGIN
  set(dPdT, 0.0);
  Comp c;
  if (!tdInput(T, D, z, c)) return;
  set(dPdT, homogeneous(S(), *T, *D, c).dpdT);
  GUARD_END_NOERR
}

PRAXOL_API void PxFugacity(double* T, double* D, double* z, double* f) {
  GUARD_BEGIN
  zero20(f);
  Comp c;
  // f_i = x_i p phi_i is defined here only for positive density. f is dereferenced below, so a
  // null pointer has to end the call at this point.
  if (!tdInput(T, D, z, c) || !f || !(*D > 0)) return;
  double lnphi[kMaxComponents];
  lnFugacityCoefficients(S(), *T, *D, c, lnphi);
  const double p = pressureAt(S(), *T, *D, c);
  for (int i = 0; i < S().n(); ++i) set(&f[i], c[i] * p * std::exp(lnphi[i]));
  GUARD_END_NOERR
}

namespace {
// Second and third virial coefficients from the low-density limit of the residual part.
bool virial(double T, const Comp& c, double& B, double& C) {
  // aD / rho equals B + C rho + ... at low density. It is taken at 1, 2 and 3 thousandths of the
  // pseudo-critical density and extended to zero with a parabola, because at zero itself it would
  // be 0 / 0.
  double Tc, pc, Dc;
  pseudoCritical(S(), c, Tc, pc, Dc);
  const double h = 1e-3 * Dc;
  double f[3];
  for (int k = 0; k < 3; ++k) {
    const double rho = (k + 1) * h;
    f[k] = residualPart(S(), T, rho, c).aD / rho;
  }
  // The weights are those of a parabola through three equal steps, read at zero. For f = B + C rho
  // they give exactly B, and the next line (-2.5 + 8 - 4.5) C h / h = C.
  B = 3.0 * f[0] - 3.0 * f[1] + f[2];
  C = (-2.5 * f[0] + 4.0 * f[1] - 1.5 * f[2]) / h;
  return std::isfinite(B) && std::isfinite(C);
}
}  // namespace

PRAXOL_API void PxVirialB(double* T, double* z, double* B) {
  GUARD_BEGIN
  set(B, 0.0);
  Comp c;
  if (!comp(z, c) || !(in(T) > 0)) return;
  double b, cc;
  // When the limit is not finite the output keeps its 0.
  if (virial(*T, c, b, cc)) set(B, b);
  GUARD_END_NOERR
}

PRAXOL_API void PxVirialC(double* T, double* z, double* C) {
  GUARD_BEGIN
  set(C, 0.0);
  Comp c;
  if (!comp(z, c) || !(in(T) > 0)) return;
  double b, cc;
  if (virial(*T, c, b, cc)) set(C, cc);
  GUARD_END_NOERR
}

PRAXOL_API void PxVirialBSlope(double* T, double* z, double* dBdT) {
  GUARD_BEGIN
  set(dBdT, 0.0);
  Comp c;
  if (!comp(z, c) || !(in(T) > 0) || !std::isfinite(*T)) return;
  // A central difference with a step of one ten-thousandth of T, 0.03 K at 300 K: small enough for
  // the slope, large enough that the rounding of the extrapolated B does not dominate.
  const double t = *T, dt = 1e-4 * t;
  double b1, b2, cc;
  if (virial(t + dt, c, b1, cc) && virial(t - dt, c, b2, cc)) set(dBdT, (b1 - b2) / (2 * dt));
  GUARD_END_NOERR
}

PRAXOL_API void PxSupercompressibility(double* T, double* D, double* p, double* z, double* Fpv) {
  GUARD_BEGIN
  set(Fpv, 1.0);
  Comp c;
  if (!tdInput(T, D, z, c)) return;
  // The base state for Z_b. The factor is sqrt(Z_b / Z) between this state and the flowing one, so
  // with Z_b = 0.998 and Z = 0.9 it is about 1.053.
  const double Tb = 288.70555555555558, pb = 101.560;  // 60 F, 14.73 psia
  double Db;
  if (!density(S(), Tb, pb, c, 0, Db)) return;
  const double R = gasConstant(S(), c);
  const double Zb = pb / (Db * R * Tb);
  // A positive pressure from the caller is used as it is, otherwise it is computed from T and D.
  // Zero density counts as an ideal gas with Z = 1.
  const double pp = in(p) > 0 ? *p : pressureAt(S(), *T, *D, c);
  const double Zf = *D > 0 ? pp / (*D * R * *T) : 1.0;
  if (Zf > 0 && Zb > 0) set(Fpv, std::sqrt(Zb / Zf));
  GUARD_END_NOERR
}

PRAXOL_API void PxCriticalFlowFactor(double* T, double* p, double* v, double* z, double* Cs, double* Ts,
                                     double* Ds, double* Ps, double* ws, px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  (void)v;
  for (double* d : {Cs, Ts, Ds, Ps, ws}) set(d, 0.0);
  Comp c;
  if (!compErr(z, c, ierr, herr, lerr)) return;
  const double t0 = in(T), p0 = in(p);
  // The negated comparisons also catch null pointers, which in turns into NaN.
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
  const double M = molarMass(S(), c) / 1000.0;
  Flash ft;
  // The energy balance of an isentropic nozzle per kilogram: enthalpy fallen since stagnation
  // minus half the squared speed of sound. It is zero where the flow just reaches the speed of
  // sound. Each call leaves its state in ft, and the code after the search relies on that.
  auto g = [&](double pt) {
    Error e2;
    if (!flashPX(S(), pt, 'S', f0.s, c, ft, e2) || ft.twoPhase || !(ft.w > 0)) return std::nan("");
    return (f0.h - ft.h) / M - 0.5 * ft.w * ft.w;
  };
  // scan down from the stagnation pressure for the sonic point
  double a = 0.999 * p0, fa = g(a), pt = 0;
  bool found = false;
  for (int k = 1; k <= 60 && !found; ++k) {
    const double b = p0 * (0.999 - 0.015 * k);
    if (b <= 0) break;
    const double fb = g(b);
    if (std::isfinite(fa) && std::isfinite(fb) && (fa < 0) != (fb < 0)) {
      double lo = a, hi = b, flo = fa;
      for (int it = 0; it < 100; ++it) {
        const double m = 0.5 * (lo + hi);
        const double fm = g(m);
        if (!std::isfinite(fm)) break;
        // The half whose ends have equal signs is given up. lo starts at the higher pressure, but
        // the bisection only needs the sign change between the ends.
        if ((fm < 0) == (flo < 0)) {
          lo = m;
          flo = fm;
        } else {
          hi = m;
        }
      }
      pt = 0.5 * (lo + hi);
      // Not just a test: this call sets ft to the state at pt, after the last bisection step had
      // left it at another pressure.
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
  // mol/dm3 times g/mol is kg/m3, and times m/s the mass flux. C* relates it to the ideal form p0
  // / sqrt(R T0 / M); p0 goes from kPa to Pa there.
  const double G = ft.D * molarMass(S(), c) * ft.w;  // kg/(m2 s)
  set(Cs, G * std::sqrt(R * t0 / M) / (p0 * 1000.0));
  set(Ts, ft.T);
  set(Ds, ft.D);
  set(Ps, pt);
  set(ws, ft.w);
  report(ierr, herr, lerr, 0, "");
  GUARD_END(ierr, herr, lerr)
}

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
  // in(D) >= 0 is false for a null pointer and ends the test before *D is read, so the order of
  // these conditions has to stay.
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
  const double t = in(T);
  if (!(t > 0) || !std::isfinite(t)) {
    report(ierr, herr, lerr, 1, "Temperature must be positive.");
    return;
  }
  double sg = 0;
  // The mixture value is the mole-fraction average of the pure components' surface tensions at t,
  // taken with the liquid composition. The densities and the vapour composition do not enter.
  for (int i = 0; i < S().n(); ++i) sg += c[i] * surfaceTension(S(), i, t);
  set(sigma, sg);
  report(ierr, herr, lerr, 0, "");
  GUARD_END(ierr, herr, lerr)
}

// ============================================================================
// density and saturation

PRAXOL_API void PxDensity(double* T, double* p, double* z, px_int* kph, px_int* kguess, double* D, px_int* ierr,
                          char* herr, px_len lerr) {
  GUARD_BEGIN
  int kg = 0, kp = 0;
  const bool flagsOk = flag(kguess, 0, {0, 1}, kg) && flag(kph, 0, {0, 1, 2, -1, -2}, kp);
  // D is guess and result in one variable, so the guess must be read before the output is cleared.
  // It counts only with kguess = 1 and when it is finite.
  const double guess = kg == 1 && D && std::isfinite(*D) ? *D : 0.0;
  set(D, 0.0);
  if (!flagsOk) {
    report(ierr, herr, lerr, 1, kBadFlag);
    return;
  }
  Comp c;
  if (!compErr(z, c, ierr, herr, lerr)) return;
  const double t = in(T), pp = in(p);
  if (!(t > 0) || !std::isfinite(t) || !(pp > 0) || !std::isfinite(pp)) {
    report(ierr, herr, lerr, 1, "Temperature and pressure must be positive.");
    return;
  }
  // far outside the range of the equations (gas somewhat below the triple point
  // is a stable state and stays allowed)
  {
    double Tmin, Tmax, Dmax, pmax;
    limitsOf(c, Tmin, Tmax, Dmax, pmax);
    // Wider limits than in checkLimits: a gas can be stable far below the triple point, and the
    // search for a density should still work there.
    if (t < 0.3 * Tmin || pp < kLowestPressure) {
      report(ierr, herr, lerr, 2, "Temperature or pressure is far below the lower limit of the equation of state.");
      return;
    }
    if (t > 1.5 * Tmax || pp > 2.0 * pmax) {
      report(ierr, herr, lerr, 4, "Temperature or pressure is far above the upper limit of the equation of state.");
      return;
    }
  }
  // The sign of kph has no effect here: -1 and -2 are treated as 1 and 2.
  const int k = kp < 0 ? -kp : kp;
  double d = 0;
  bool ok = false;
  // The requested phase is tried first. If it does not exist at this state, the second call
  // without a phase takes any root, so the density returned can belong to the other phase, with
  // error number 0.
  if (k == 1 || k == 2) ok = density(S(), t, pp, c, k, d, guess);
  if (!ok) ok = density(S(), t, pp, c, 0, d, guess);
  if (!ok || !(d > 0) || !std::isfinite(d)) {
    report(ierr, herr, lerr, 1, "No density was found at this temperature and pressure.");
    return;
  }
  set(D, d);
  report(ierr, herr, lerr, 0, "");
  GUARD_END(ierr, herr, lerr)
}

namespace {

// Filled by position with p before T; the entry point passes null for the property that is its
// input.
struct SatOut {
  double *p, *T, *Dl, *Dv, *x, *y;
};

void clearSat(const SatOut& o) {
  for (double* d : {o.p, o.T, o.Dl, o.Dv}) set(d, 0.0);
  zero20(o.x);
  zero20(o.y);
}

void writeSat(const SatOut& o, const Sat& s) {
  set(o.p, s.p);
  set(o.T, s.T);
  set(o.Dl, s.Dl);
  set(o.Dv, s.Dv);
  writeComp(o.x, s.x);
  writeComp(o.y, s.y);
}

double minT(const Comp& c) {
  double a, b, d, e;
  limitsOf(c, a, b, d, e);
  return a;
}

// Triple-point pressure of the model for the single component of c, or 0.
double triplePressure(const Comp& c) {
  // Defined only for a single component. For a mixture it is 0, so comparisons with it as a lower
  // bound pass for any positive pressure.
  const int i = pureIndex(S(), c);
  return i >= 0 ? S().ptpm[i] : 0.0;
}

}  // namespace

PRAXOL_API void PxSaturationT(double* T, double* z, px_int* kph, double* p, double* Dl, double* Dv, double* x,
                              double* y, px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  const SatOut o{p, nullptr, Dl, Dv, x, y};
  clearSat(o);
  Comp c;
  if (!compErr(z, c, ierr, herr, lerr)) return;
  const double t = in(T);
  if (!(t > 0) || !std::isfinite(t)) {
    report(ierr, herr, lerr, 1, "Temperature must be positive.");
    return;
  }
  bool melting, stable;
  int k = 1;
  // The flag is checked before it is interpreted, since kphFlags treats all values other than 3
  // alike.
  if (!flag(kph, 1, {1, 2, 3}, k)) {
    report(ierr, herr, lerr, 1, kBadFlag);
    return;
  }
  kphFlags(k, melting, stable);
  const int pi = pureIndex(S(), c);
  if (melting) {
    // Only a single component can have a melting line here; a mixture gives 0 and thus the error
    // below, with the text for a temperature out of range.
    const double pm = pi >= 0 ? S().fluids[pi]->meltingPressure(t) : 0.0;
    if (!(pm > 0)) {
      report(ierr, herr, lerr, 1,
             pi >= 0 && !S().fluids[pi]->hasMelting() ? "This fluid does not have a melting line equation."
                                                      : "The temperature is outside the range of the melting line.");
      return;
    }
    double d = 0;
    // The liquid beside the solid is sought at the melting pressure. If no density is found, Dl
    // stays 0 and the pressure is still returned; Dv is 0 in this branch, as no vapour takes part.
    density(S(), t, pm, c, 1, d);
    set(p, pm);
    set(Dl, d);
    writeComp(x, c);
    writeComp(y, c);
    report(ierr, herr, lerr, 0, "");
    return;
  }
  const double Tmin = minT(c);
  // Below the triple point the stable partner of the vapour is the solid, so the pressure comes
  // from the sublimation line. The condensed density returned in Dl is that of the liquid at the
  // triple point, not the density of the solid.
  if (stable && pi >= 0 && t < S().fluids[pi]->Ttp && S().fluids[pi]->hasSublimation()) {
    const double ps = sublimationPressure(S(), pi, t);
    double dv = 0;
    if (!(ps > 0) || !density(S(), t, ps, c, 2, dv)) {
      report(ierr, herr, lerr, 1, "The sublimation pressure could not be computed.");
      return;
    }
    set(p, ps);
    set(Dv, dv);
    set(Dl, S().Dltpm[pi]);
    writeComp(x, c);
    writeComp(y, c);
    report(ierr, herr, lerr, 0, "");
    return;
  }
  if (!stable && !lib().analyzerConvention && t < Tmin) {
    report(ierr, herr, lerr, 2, "Temperature is below the triple point temperature.");
    return;
  }
  // Only a single component has a critical temperature that bounds saturation. For a mixture the
  // solver decides, since a dew point can exist above the mixture's critical temperature.
  if (pi >= 0 && t > S().Tcm[pi]) {
    report(ierr, herr, lerr, 4, "Temperature is above the critical temperature.");
    return;
  }
  Sat sat;
  Error e;
  // The solver knows two sides, 1 for a bubble point and 2 for a dew point. The stable-phase
  // request 3 goes to side 2 when it was not answered by the sublimation line above.
  if (!saturationT(S(), t, c, k == 2 || k == 3 ? 2 : 1, sat, e)) {
    report(ierr, herr, lerr, e);
    return;
  }
  writeSat(o, sat);
  report(ierr, herr, lerr, 0, "");
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxSaturationP(double* p, double* z, px_int* kph, double* T, double* Dl, double* Dv, double* x,
                              double* y, px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  const SatOut o{nullptr, T, Dl, Dv, x, y};
  clearSat(o);
  Comp c;
  if (!compErr(z, c, ierr, herr, lerr)) return;
  const double pp = in(p);
  if (!(pp > 0) || !std::isfinite(pp)) {
    report(ierr, herr, lerr, 1, "Pressure must be positive.");
    return;
  }
  bool melting, stable;
  int k = 1;
  if (!flag(kph, 1, {1, 2, 3}, k)) {
    report(ierr, herr, lerr, 1, kBadFlag);
    return;
  }
  kphFlags(k, melting, stable);
  const int pi = pureIndex(S(), c);
  const double ptp = triplePressure(c);
  if (melting) {
    // Melting starts at the triple-point pressure, so lower pressures are not passed to the solver
    // for the melting temperature.
    const double tm = pi >= 0 && pp >= ptp ? meltingTemperature(S(), pi, pp) : 0.0;
    if (!(tm > 0)) {
      report(ierr, herr, lerr, 2, "No melting temperature at this pressure; the lower temperature limit applies.");
      return;
    }
    double d = 0;
    density(S(), tm, pp, c, 1, d);
    set(T, tm);
    set(Dl, d);
    writeComp(x, c);
    writeComp(y, c);
    report(ierr, herr, lerr, 0, "");
    return;
  }
  // The counterpart of the branch in PxSaturationT: given the pressure, below the triple point the
  // temperature follows from the sublimation line.
  if (stable && pi >= 0 && pp < ptp && S().fluids[pi]->hasSublimation()) {
    const double ts = sublimationTemperature(S(), pi, pp);
    double dv = 0;
    if (!(ts > 0) || !density(S(), ts, pp, c, 2, dv)) {
      report(ierr, herr, lerr, 1, "The sublimation temperature could not be computed.");
      return;
    }
    set(T, ts);
    set(Dv, dv);
    set(Dl, S().Dltpm[pi]);
    writeComp(x, c);
    writeComp(y, c);
    report(ierr, herr, lerr, 0, "");
    return;
  }
  if (!stable && !lib().analyzerConvention && pi >= 0 && pp < ptp) {
    report(ierr, herr, lerr, 2, "Pressure is below the triple point pressure.");
    return;
  }
  // The pure-fluid bound again; mixtures are left to the solver.
  if (pi >= 0 && pp > S().pcm[pi]) {
    report(ierr, herr, lerr, 4, "Pressure is above the critical pressure.");
    return;
  }
  Sat sat;
  Error e;
  if (!saturationP(S(), pp, c, k == 2 || k == 3 ? 2 : 1, sat, e)) {
    report(ierr, herr, lerr, e);
    return;
  }
  // Mixtures have no triple pressure to test beforehand, so the temperature found is judged
  // instead, against half of the mean lower limit. This is skipped in the analyzer convention,
  // which allows saturation below those limits.
  if (!lib().analyzerConvention && pi < 0 && sat.T < 0.5 * minT(c)) {
    report(ierr, herr, lerr, 2, "The saturation temperature is below the lower limit.");
    return;
  }
  writeSat(o, sat);
  report(ierr, herr, lerr, 0, "");
  GUARD_END(ierr, herr, lerr)
}

namespace {

// Saturation states along one side of the dome whose property 'what' equals value.
struct SatRoot {
  int k;
  double T, p, D;
};

std::vector<SatRoot> saturationRoots(const Comp& c, char what, double value, int kph) {
  std::vector<SatRoot> roots;
  const int pi = pureIndex(S(), c);
  double Tc, pc, Dc;
  pseudoCritical(S(), c, Tc, pc, Dc);
  if (pi >= 0) Tc = S().Tcm[pi];
  const double Tlo = minT(c);
  // Stays just below the critical temperature, where liquid and vapour become equal and the solver
  // may not find two phases.
  const double Thi = Tc * (1.0 - 1e-7);
  if (!(Thi > Tlo)) return roots;
  auto side = [&](int k) {
    auto f = [&](double T) {
      Sat sat;
      Error e;
      if (!saturationT(S(), T, c, k, sat, e)) return std::nan("");
      const double D = k == 1 ? sat.Dl : sat.Dv;
      const Comp& xc = k == 1 ? sat.x : sat.y;
      // The logarithm of the density ratio makes vapour densities, which cover many powers of ten,
      // behave evenly in the search. Its zero is the same as that of the plain difference.
      if (what == 'D') return std::log(D / value);
      // The property is evaluated with the composition of the phase itself, so for a mixture the
      // liquid side uses x and the vapour side y.
      const State st = homogeneous(S(), T, D, xc);
      return (what == 'H' ? st.h : what == 'S' ? st.s : st.e) - value;
    };
    const int n = 40;
    double Tp = Tlo, fp = f(Tlo);
    for (int i = 1; i <= n; ++i) {
      // The grid gets finer towards the critical point, where the curves bend most: half of the
      // steps, i = 20 of 40, already cover 75 % of the range. Roots that lie close together near
      // the critical point are then less likely to fall into one interval.
      const double T = Tlo + (Thi - Tlo) * (1.0 - std::pow(1.0 - static_cast<double>(i) / n, 2.0));
      const double fT = f(T);
      if (std::isfinite(fp) && std::isfinite(fT) && (fp <= 0) != (fT <= 0)) {
        double a = Tp, b = T, fa = fp;
        // Bisection to a relative width of 1e-12. Each sign change in the grid gives one root, so
        // both roots around an enthalpy maximum on the vapour side are found.
        for (int it = 0; it < 100 && b - a > 1e-12 * b; ++it) {
          const double m = 0.5 * (a + b);
          const double fm = f(m);
          if (!std::isfinite(fm)) break;
          if ((fm <= 0) == (fa <= 0)) {
            a = m;
            fa = fm;
          } else {
            b = m;
          }
        }
        const double r = 0.5 * (a + b);
        Sat sat;
        Error e;
        if (saturationT(S(), r, c, k, sat, e)) roots.push_back({k, r, sat.p, k == 1 ? sat.Dl : sat.Dv});
      }
      Tp = T;
      fp = fT;
    }
  };
  if (kph == 0 || kph == 1) side(1);
  if (kph == 0 || kph == 2) side(2);
  // Highest temperature first. satXRoots keeps the first entries, so when there are more roots
  // than slots the coldest ones are left out.
  std::sort(roots.begin(), roots.end(), [](const SatRoot& a, const SatRoot& b) { return a.T > b.T; });
  return roots;
}

// Melting-line state with property 'what' equal to value.
std::vector<SatRoot> meltingRoots(const Comp& c, char what, double value) {
  std::vector<SatRoot> roots;
  const int pi = pureIndex(S(), c);
  if (pi < 0 || !S().fluids[pi]->hasMelting()) return roots;
  const auto& f = *S().fluids[pi];
  double lo = f.melting.front().Tlo, hi = f.melting.front().Thi;
  // The line may consist of several pieces; the search covers from the lowest start to the highest
  // end, but not below the triple point. Gaps between pieces give NaN or no pressure and are
  // passed over.
  for (auto& part : f.melting) {
    lo = std::min(lo, part.Tlo);
    hi = std::max(hi, part.Thi);
  }
  lo = std::max(lo, f.Ttp);
  // Returns the property difference and also passes out p and D of the state, which the code below
  // uses as results.
  auto g = [&](double T, double& p, double& D) {
    p = f.meltingPressure(T);
    if (!(p > 0) || !density(S(), T, p, c, 1, D)) return std::nan("");
    const State st = homogeneous(S(), T, D, c);
    return (what == 'H' ? st.h : what == 'S' ? st.s : st.e) - value;
  };
  double p, D, Tp = lo, fp = g(lo, p, D);
  for (int i = 1; i <= 40; ++i) {
    const double T = lo + (hi - lo) * i / 40.0;
    const double fT = g(T, p, D);
    if (std::isfinite(fp) && std::isfinite(fT) && (fp <= 0) != (fT <= 0)) {
      double a = Tp, b = T, fa = fp;
      for (int it = 0; it < 100; ++it) {
        const double m = 0.5 * (a + b);
        const double fm = g(m, p, D);
        if (!std::isfinite(fm)) break;
        if ((fm <= 0) == (fa <= 0)) {
          a = m;
          fa = fm;
        } else {
          b = m;
        }
      }
      const double r = 0.5 * (a + b);
      // g is called once more at the final temperature because p and D still hold the values of
      // the last bisection step. Only one root is kept, the coldest one on the line.
      if (std::isfinite(g(r, p, D))) roots.push_back({1, r, p, D});
      break;
    }
    Tp = T;
    fp = fT;
  }
  return roots;
}

// The shared body of the searches by enthalpy, energy and entropy. The arrays hold the caller's
// pointers per root, and slots says how many there are: two for H and E, three for S. All slots
// are cleared first, so unused ones read 0.
void satXRoots(char what, double* val, double* z, px_int* kph, px_int* nroot, px_int** k, double** T, double** p,
               double** D, int slots, px_int* ierr, char* herr, px_len lerr) {
  seti(nroot, 0);
  for (int i = 0; i < slots; ++i) {
    seti(k[i], 0);
    set(T[i], 0.0);
    set(p[i], 0.0);
    set(D[i], 0.0);
  }
  Comp c;
  if (!compErr(z, c, ierr, herr, lerr)) return;
  const double v = in(val);
  if (!std::isfinite(v)) {
    report(ierr, herr, lerr, 1, "The input value is not a number.");
    return;
  }
  int mode = 0;
  if (!flag(kph, 0, {0, 1, 2, 3}, mode)) {
    report(ierr, herr, lerr, 1, kBadFlag);
    return;
  }
  // Here 3 means the melting line whatever convention PxSetModels chose; 0 searches both sides of
  // the dome.
  const auto roots = mode == 3 ? meltingRoots(c, what, v) : saturationRoots(c, what, v, mode);
  if (roots.empty()) {
    report(ierr, herr, lerr, 4, "No saturation state with this value was found.");
    return;
  }
  // nroot is the number of roots returned, not the number found.
  const int n = std::min(static_cast<int>(roots.size()), slots);
  seti(nroot, n);
  for (int i = 0; i < n; ++i) {
    seti(k[i], roots[i].k);
    set(T[i], roots[i].T);
    set(p[i], roots[i].p);
    set(D[i], roots[i].D);
  }
  report(ierr, herr, lerr, 0, "");
}

}  // namespace

PRAXOL_API void PxSaturationD(double* D, double* z, px_int* kph, px_int* kr, double* T, double* p, double* Dl,
                              double* Dv, double* x, double* y, px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  const SatOut o{p, T, Dl, Dv, x, y};
  clearSat(o);
  seti(kr, 0);
  int mode = 0;
  if (!flag(kph, 0, {0, 1, 2, 3}, mode)) {
    report(ierr, herr, lerr, 1, kBadFlag);
    return;
  }
  Comp c;
  if (!compErr(z, c, ierr, herr, lerr)) return;
  const double d = in(D);
  if (!(d > 0) || !std::isfinite(d)) {
    report(ierr, herr, lerr, 1, "Density must be positive.");
    return;
  }
  double Tc, pc, Dc;
  pseudoCritical(S(), c, Tc, pc, Dc);
  const int pi = pureIndex(S(), c);
  if (pi >= 0) {
    Tc = S().Tcm[pi];
    Dc = S().Dcm[pi];
  }
  // The density itself tells the side: above the critical density it can only lie on the liquid
  // line, below it only on the vapour line. For mixtures the pseudo-critical density takes that
  // role.
  const int side = d >= Dc ? 1 : 2;
  const double Tlo = minT(c);
  Sat lowSat;
  Error e;
  if (saturationT(S(), Tlo, c, side, lowSat, e)) {
    const double dlow = side == 1 ? lowSat.Dl : lowSat.Dv;
    // At the lowest temperature the liquid is densest and the vapour thinnest. A density beyond
    // these ends has no saturation state, and kr = 3 marks that case. If the solver fails here,
    // the test is skipped and the search decides.
    if ((side == 1 && d > dlow) || (side == 2 && d < dlow)) {
      seti(kr, 3);
      report(ierr, herr, lerr, 2, "The density is outside the saturation boundary at the lower temperature limit.");
      return;
    }
  }
  auto f = [&](double t, Sat& sat) {
    Error e2;
    if (!saturationT(S(), t, c, side, sat, e2)) return std::nan("");
    return std::log((side == 1 ? sat.Dl : sat.Dv) / d);
  };
  Sat sat;
  double a = Tlo, b = Tc * (1 - 1e-9);
  double fa = f(a, sat), fb = f(b, sat);
  // Close to the critical point the solver may fail, so the upper end moves down by 2 % of the
  // remaining interval until it gives a value, at most 60 times.
  for (int k2 = 0; k2 < 60 && !std::isfinite(fb); ++k2) fb = f(b = b - 0.02 * (b - a), sat);
  if (!std::isfinite(fa) || !std::isfinite(fb) || (fa > 0) == (fb > 0)) {
    // At the critical density the curve does not cross the bracket, since the two phases differ
    // only by rounding. Within a millionth of it, the critical point itself is the answer.
    if (pi >= 0 && std::fabs(d - Dc) < 1e-6 * Dc) {
      sat.T = Tc;
      sat.p = S().pcm[pi];
      sat.Dl = sat.Dv = Dc;
      sat.x = sat.y = c;
      writeSat(o, sat);
      seti(kr, side);
      report(ierr, herr, lerr, 0, "");
      return;
    }
    seti(kr, 3);
    report(ierr, herr, lerr, 2, "No saturation state with this density was found.");
    return;
  }
  for (int it = 0; it < 200 && b - a > 1e-13 * b; ++it) {
    const double m = 0.5 * (a + b);
    const double fm = f(m, sat);
    if (!std::isfinite(fm)) break;
    if ((fm > 0) == (fa > 0)) {
      a = m;
      fa = fm;
    } else {
      b = m;
    }
  }
  // A last call at the middle of the bracket: f fills sat as a side effect, and that state is what
  // gets written.
  if (!std::isfinite(f(0.5 * (a + b), sat))) {
    report(ierr, herr, lerr, 1, "The saturation calculation failed.");
    return;
  }
  writeSat(o, sat);
  seti(kr, side);
  report(ierr, herr, lerr, 0, "");
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxSaturationH(double* h, double* z, px_int* kph, px_int* nroot, px_int* k1, double* T1,
                              double* p1, double* D1, px_int* k2, double* T2, double* p2, double* D2, px_int* ierr,
                              char* herr, px_len lerr) {
  // Collects the separate root arguments into arrays so that satXRoots can treat them in a loop;
  // PxSaturationE and PxSaturationS do the same.
  GUARD_BEGIN
  px_int* k[] = {k1, k2};
  double* T[] = {T1, T2};
  double* p[] = {p1, p2};
  double* D[] = {D1, D2};
  satXRoots('H', h, z, kph, nroot, k, T, p, D, 2, ierr, herr, lerr);
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxSaturationE(double* e, double* z, px_int* kph, px_int* nroot, px_int* k1, double* T1,
                              double* p1, double* D1, px_int* k2, double* T2, double* p2, double* D2, px_int* ierr,
                              char* herr, px_len lerr) {
  GUARD_BEGIN
  px_int* k[] = {k1, k2};
  double* T[] = {T1, T2};
  double* p[] = {p1, p2};
  double* D[] = {D1, D2};
  satXRoots('E', e, z, kph, nroot, k, T, p, D, 2, ierr, herr, lerr);
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxSaturationS(double* s, double* z, px_int* kph, px_int* nroot, px_int* k1, double* T1,
                              double* p1, double* D1, px_int* k2, double* T2, double* p2, double* D2, px_int* k3,
                              double* T3, double* p3, double* D3, px_int* ierr, char* herr, px_len lerr) {
  // Entropy gets a third slot, as the vapour line of some fluids can meet one entropy twice in
  // addition to the liquid line.
  GUARD_BEGIN
  px_int* k[] = {k1, k2, k3};
  double* T[] = {T1, T2, T3};
  double* p[] = {p1, p2, p3};
  double* D[] = {D1, D2, D3};
  satXRoots('S', s, z, kph, nroot, k, T, p, D, 3, ierr, herr, lerr);
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxSaturationSlope(px_int* icomp, double* T, px_int* kph, double* p, double* D, double* csat,
                                  double* dpdt, px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  for (double* d : {p, D, csat, dpdt}) set(d, 0.0);
  if (!lib().sub) {
    report(ierr, herr, lerr, 1, kNoSetup);
    return;
  }
  const int i = index1(icomp, S().n());
  const double t = in(T);
  int side = 1;
  if (!flag(kph, 1, {1, 2}, side)) {
    report(ierr, herr, lerr, 1, kBadFlag);
    return;
  }
  if (i < 0 || !(t > 0)) {
    report(ierr, herr, lerr, 1, "The component number or temperature is not valid.");
    return;
  }
  Comp c{};
  c[i] = 1.0;
  Sat sat;
  Error e;
  // Equal densities would divide by zero in the slope below, so a solution that has collapsed to
  // one phase is reported as the critical point.
  if (!saturationT(S(), t, c, 1, sat, e) || sat.Dl == sat.Dv) {
    if (e.code == 0) e.set(4, "Temperature is at the critical point.");
    report(ierr, herr, lerr, e);
    return;
  }
  const State l = homogeneous(S(), t, sat.Dl, c), v = homogeneous(S(), t, sat.Dv, c);
  // The Clapeyron equation, dp/dT = (s_v - s_l) / (v_v - v_l), with volumes as reciprocal
  // densities. J/(mol K) divided by dm3/mol is kPa/K, so no factor is needed.
  const double slope = (v.s - l.s) / (1.0 / sat.Dv - 1.0 / sat.Dl);
  const State& ph = side == 1 ? l : v;
  // The heat capacity along the saturation line is cp - T (dv/dT)_p dp/dT; this is its middle
  // factor, written with the derivatives the equation of state gives directly. For vapour the
  // result can be negative.
  const double dvdTp = ph.dpdT / (ph.D * ph.D * ph.dpdD);
  set(p, sat.p);
  set(D, ph.D);
  set(dpdt, slope);
  set(csat, ph.cp - t * dvdTp * slope);
  report(ierr, herr, lerr, 0, "");
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxTwoPhaseCv(px_int* icomp, double* T, double* D, double* cv2p, double* csat, px_int* ierr,
                             char* herr, px_len lerr) {
  GUARD_BEGIN
  set(cv2p, 0.0);
  set(csat, 0.0);
  if (!lib().sub) {
    report(ierr, herr, lerr, 1, kNoSetup);
    return;
  }
  const int i = index1(icomp, S().n());
  const double t = in(T), d = in(D);
  if (i < 0 || !(t > 0) || !(d > 0)) {
    report(ierr, herr, lerr, 1, "The component number, temperature or density is not valid.");
    return;
  }
  Comp c{};
  c[i] = 1.0;
  Flash f0, f1, f2;
  Error e;
  // The step shrinks near the critical temperature to about half the distance, so T - dt and T +
  // dt stay on the same side of it. The tiny addition keeps the step above zero at the critical
  // temperature itself.
  const double dt = std::min(1e-4 * t, 0.5 * std::fabs(S().Tcm[i] - t) + 1e-9);
  if (!flashTD(S(), t, d, c, f0, e) || !flashTD(S(), t - dt, d, c, f1, e) || !flashTD(S(), t + dt, d, c, f2, e)) {
    report(ierr, herr, lerr, e.code > 0 ? e.code : 1, e.text.empty() ? "Flash failed." : e.text);
    return;
  }
  set(cv2p, (f2.e - f1.e) / (2 * dt));
  // Above the critical density the state borders on the liquid line, otherwise on the vapour line,
  // and csat is taken from that side.
  px_int k = d >= S().Dcm[i] ? 1 : 2, err2 = 0;
  double pp, dd, cs = 0, sl;
  char buf[255];
  // The error of this inner call stays in err2: csat then reads 0, while cv2p is still valid and
  // the call as a whole succeeds.
  PxSaturationSlope(icomp, T, &k, &pp, &dd, &cs, &sl, &err2, buf, 255);
  set(csat, err2 == 0 ? cs : 0.0);
  report(ierr, herr, lerr, 0, "");
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxMeltingPressure(double* T, double* z, double* p, px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  set(p, 0.0);
  Comp c;
  if (!compErr(z, c, ierr, herr, lerr)) return;
  const int i = pureIndex(S(), c);
  if (i < 0 || !S().fluids[i]->hasMelting()) {
    report(ierr, herr, lerr, 1, "This fluid does not have a melting line equation.");
    return;
  }
  const double pm = S().fluids[i]->meltingPressure(in(T));
  // Error 1 means that the fluid has no such line at all, error 2 that this temperature lies
  // outside it.
  if (!(pm > 0)) {
    report(ierr, herr, lerr, 2, "The temperature is outside the range of the melting line.");
    return;
  }
  set(p, pm);
  report(ierr, herr, lerr, 0, "");
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxMeltingTemperature(double* p, double* z, double* T, px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  set(T, 0.0);
  Comp c;
  if (!compErr(z, c, ierr, herr, lerr)) return;
  const int i = pureIndex(S(), c);
  if (i < 0 || !S().fluids[i]->hasMelting()) {
    report(ierr, herr, lerr, 1, "This fluid does not have a melting line equation.");
    return;
  }
  const double pp = in(p);
  // The test for a positive pressure also keeps a null pointer, read as NaN, away from the solver.
  const double t = pp > 0 ? meltingTemperature(S(), i, pp) : 0.0;
  if (!(t > 0)) {
    report(ierr, herr, lerr, 2, "The pressure is outside the range of the melting line.");
    return;
  }
  set(T, t);
  report(ierr, herr, lerr, 0, "");
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxSublimationPressure(double* T, double* z, double* p, px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  set(p, 0.0);
  Comp c;
  if (!compErr(z, c, ierr, herr, lerr)) return;
  const int i = pureIndex(S(), c);
  if (i < 0 || !S().fluids[i]->hasSublimation()) {
    report(ierr, herr, lerr, 1, "This fluid does not have a sublimation line.");
    return;
  }
  const double ps = sublimationPressure(S(), i, in(T));
  // Here a value off the line gives 4; the melting functions use 2 for that case.
  if (!(ps > 0)) {
    report(ierr, herr, lerr, 4, "The temperature is outside the range of the sublimation line.");
    return;
  }
  set(p, ps);
  report(ierr, herr, lerr, 0, "");
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxSublimationTemperature(double* p, double* z, double* T, px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  set(T, 0.0);
  Comp c;
  if (!compErr(z, c, ierr, herr, lerr)) return;
  const int i = pureIndex(S(), c);
  if (i < 0 || !S().fluids[i]->hasSublimation()) {
    report(ierr, herr, lerr, 1, "This fluid does not have a sublimation line.");
    return;
  }
  const double t = sublimationTemperature(S(), i, in(p));
  if (!(t > 0)) {
    report(ierr, herr, lerr, 4, "The pressure is outside the range of the sublimation line.");
    return;
  }
  set(T, t);
  report(ierr, herr, lerr, 0, "");
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxWaterMeltingPressures(double* T, double* p1, double* p2) {
  GUARD_BEGIN
  set(p1, 0.0);
  set(p2, 0.0);
  if (!lib().sub || S().n() != 1) return;
  const auto& f = *S().fluids[0];
  // Answers only for a pure fluid named water, since only there the pieces of the line are known
  // to be ice forms. For other fluids both results stay 0 without a message.
  if (f.shortName != "water" || f.melting.empty()) return;
  const double t = in(T);
  const auto& ih = f.melting.front();
  // At one temperature water can melt at two pressures. p1 comes from the first piece of the line,
  // p2 from the first of the other pieces whose range contains t, so either can be 0 alone.
  if (t >= ih.Tlo && t <= ih.Thi) set(p1, ih.pressure(t));
  for (size_t k = 1; k < f.melting.size(); ++k) {
    const auto& part = f.melting[k];
    if (t >= part.Tlo && t <= part.Thi) {
      set(p2, part.pressure(t));
      break;
    }
  }
  GUARD_END_NOERR
}

// ============================================================================
// flashes

PRAXOL_API void PxFlashTP(double* T, double* p, double* z, double* D, double* Dl, double* Dv, double* x,
                          double* y, double* q, double* e, double* h, double* s, double* cv, double* cp, double* w,
                          px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  FlashOut o{nullptr, nullptr, D, Dl, Dv, x, y, q, e, h, s, cv, cp, w};
  // The body passes the inputs through in, so a null T or p is NaN; the limit check in runFlash
  // refuses it before the solver is called. T and p are inputs and therefore null in o.
  runFlash(o, ierr, herr, lerr, z, [&](const Comp& c, Flash& f, Error& er) {
    return flashTP(S(), in(T), in(p), c, f, er);
  }, FlashInputs{in(T), in(p), 0});
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxFlashTD(double* T, double* D, double* z, double* p, double* Dl, double* Dv, double* x,
                          double* y, double* q, double* e, double* h, double* s, double* cv, double* cp, double* w,
                          px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  FlashOut o{nullptr, p, nullptr, Dl, Dv, x, y, q, e, h, s, cv, cp, w};
  runFlash(o, ierr, herr, lerr, z, [&](const Comp& c, Flash& f, Error& er) {
    return flashTD(S(), in(T), in(D), c, f, er);
  }, FlashInputs{in(T), 0, in(D)});
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxFlashTH(double* T, double* h, double* z, px_int* kr, double* p, double* D, double* Dl,
                          double* Dv, double* x, double* y, double* q, double* e, double* s, double* cv,
                          double* cp, double* w, px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  FlashOut o{nullptr, p, D, Dl, Dv, x, y, q, e, nullptr, s, cv, cp, w};
  runFlash(o, ierr, herr, lerr, z, [&](const Comp& c, Flash& f, Error& er) {
    int k = 0;
    // The same temperature and enthalpy can occur at two pressures, and kr picks one. The default
    // is 2 for enthalpy and energy but 1 for entropy, in line with pairFlash.
    if (!flag(kr, 2, {1, 2}, k)) return er.set(1, kBadFlag);
    return flashTX(S(), in(T), 'H', in(h), c, k, f, er);
  }, FlashInputs{in(T), 0, 0});
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxFlashTS(double* T, double* s, double* z, px_int* kr, double* p, double* D, double* Dl,
                          double* Dv, double* x, double* y, double* q, double* e, double* h, double* cv,
                          double* cp, double* w, px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  FlashOut o{nullptr, p, D, Dl, Dv, x, y, q, e, h, nullptr, cv, cp, w};
  runFlash(o, ierr, herr, lerr, z, [&](const Comp& c, Flash& f, Error& er) {
    int k = 0;
    if (!flag(kr, 1, {1, 2}, k)) return er.set(1, kBadFlag);
    return flashTX(S(), in(T), 'S', in(s), c, k, f, er);
  }, FlashInputs{in(T), 0, 0});
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxFlashTE(double* T, double* e, double* z, px_int* kr, double* p, double* D, double* Dl,
                          double* Dv, double* x, double* y, double* q, double* h, double* s, double* cv,
                          double* cp, double* w, px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  FlashOut o{nullptr, p, D, Dl, Dv, x, y, q, nullptr, h, s, cv, cp, w};
  runFlash(o, ierr, herr, lerr, z, [&](const Comp& c, Flash& f, Error& er) {
    int k = 0;
    if (!flag(kr, 2, {1, 2}, k)) return er.set(1, kBadFlag);
    return flashTX(S(), in(T), 'E', in(e), c, k, f, er);
  }, FlashInputs{in(T), 0, 0});
  GUARD_END(ierr, herr, lerr)
}

namespace {
// Molar quality for a quality input of basis kq (1 molar, 2 mass).
bool qualityFlash(bool byT, double value, double qin, int kq, const Comp& c, Flash& f, Error& er) {
  // On a mass basis the solver still needs a molar quality, and the conversion needs the phases'
  // molar masses, which depend on the quality itself. So the loop starts with the mass value,
  // converts with the phases just found and repeats. When both phases have the same molar mass, as
  // for a pure fluid, the first pass already fits.
  if (kq != 2) return flashQ(S(), byT, value, qin, c, f, er);
  double qm = qin;
  for (int it = 0; it < 50; ++it) {
    if (!flashQ(S(), byT, value, qm, c, f, er)) return false;
    const double got = massQuality(f);
    // After 50 passes without reaching this tolerance, the last state is returned as it stands.
    if (std::fabs(got - qin) < 1e-12) break;
    const double Ml = molarMass(S(), f.x), Mv = molarMass(S(), f.y);
    qm = (qin / Mv) / ((1 - qin) / Ml + qin / Mv);
    qm = std::clamp(qm, 0.0, 1.0);
  }
  return true;
}
}  // namespace

PRAXOL_API void PxFlashTQ(double* T, double* q, double* z, px_int* kq, double* p, double* D, double* Dl,
                          double* Dv, double* x, double* y, double* e, double* h, double* s, double* cv,
                          double* cp, double* w, px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  FlashOut o{nullptr, p, D, Dl, Dv, x, y, nullptr, e, h, s, cv, cp, w};
  // The quality is an input, so the q slot in o is null and the caller's value, molar or by mass,
  // is not replaced.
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
    // The general solver takes the second property by letter: D, H, S or E. The pressure is
    // checked beforehand through FlashInputs; here the density is too, as it also has a limit.
    return flashPX(S(), in(p), 'D', in(D), c, f, er);
  }, FlashInputs{0, in(p), in(D)});
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxFlashPH(double* p, double* h, double* z, double* T, double* D, double* Dl, double* Dv,
                          double* x, double* y, double* q, double* e, double* s, double* cv, double* cp, double* w,
                          px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  FlashOut o{T, nullptr, D, Dl, Dv, x, y, q, e, nullptr, s, cv, cp, w};
  runFlash(o, ierr, herr, lerr, z, [&](const Comp& c, Flash& f, Error& er) {
    // Enthalpy has no limit of its own, so a bad value shows only in the solver or in the check of
    // the state found. The same holds for entropy and energy below.
    return flashPX(S(), in(p), 'H', in(h), c, f, er);
  }, FlashInputs{0, in(p), 0});
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxFlashPS(double* p, double* s, double* z, double* T, double* D, double* Dl, double* Dv,
                          double* x, double* y, double* q, double* e, double* h, double* cv, double* cp, double* w,
                          px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  FlashOut o{T, nullptr, D, Dl, Dv, x, y, q, e, h, nullptr, cv, cp, w};
  runFlash(o, ierr, herr, lerr, z, [&](const Comp& c, Flash& f, Error& er) {
    return flashPX(S(), in(p), 'S', in(s), c, f, er);
  }, FlashInputs{0, in(p), 0});
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxFlashPE(double* p, double* e, double* z, double* T, double* D, double* Dl, double* Dv,
                          double* x, double* y, double* q, double* h, double* s, double* cv, double* cp, double* w,
                          px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  FlashOut o{T, nullptr, D, Dl, Dv, x, y, q, nullptr, h, s, cv, cp, w};
  runFlash(o, ierr, herr, lerr, z, [&](const Comp& c, Flash& f, Error& er) {
    return flashPX(S(), in(p), 'E', in(e), c, f, er);
  }, FlashInputs{0, in(p), 0});
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxFlashDH(double* D, double* h, double* z, double* T, double* p, double* Dl, double* Dv,
                          double* x, double* y, double* q, double* e, double* s, double* cv, double* cp, double* w,
                          px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  FlashOut o{T, p, nullptr, Dl, Dv, x, y, q, e, nullptr, s, cv, cp, w};
  runFlash(o, ierr, herr, lerr, z, [&](const Comp& c, Flash& f, Error& er) {
    // Given a density, temperature and pressure are both unknown; the flash may end in one or in
    // two phases, and the check on D alone comes first.
    return flashDX(S(), in(D), 'H', in(h), c, f, er);
  }, FlashInputs{0, 0, in(D)});
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxFlashDS(double* D, double* s, double* z, double* T, double* p, double* Dl, double* Dv,
                          double* x, double* y, double* q, double* e, double* h, double* cv, double* cp, double* w,
                          px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  FlashOut o{T, p, nullptr, Dl, Dv, x, y, q, e, h, nullptr, cv, cp, w};
  runFlash(o, ierr, herr, lerr, z, [&](const Comp& c, Flash& f, Error& er) {
    return flashDX(S(), in(D), 'S', in(s), c, f, er);
  }, FlashInputs{0, 0, in(D)});
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxFlashDE(double* D, double* e, double* z, double* T, double* p, double* Dl, double* Dv,
                          double* x, double* y, double* q, double* h, double* s, double* cv, double* cp, double* w,
                          px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  FlashOut o{T, p, nullptr, Dl, Dv, x, y, q, nullptr, h, s, cv, cp, w};
  runFlash(o, ierr, herr, lerr, z, [&](const Comp& c, Flash& f, Error& er) {
    return flashDX(S(), in(D), 'E', in(e), c, f, er);
  }, FlashInputs{0, 0, in(D)});
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxFlashHS(double* h, double* s, double* z, double* T, double* p, double* D, double* Dl,
                          double* Dv, double* x, double* y, double* q, double* e, double* cv, double* cp, double* w,
                          px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  FlashOut o{T, p, D, Dl, Dv, x, y, q, e, nullptr, nullptr, cv, cp, w};
  runFlash(o, ierr, herr, lerr, z, [&](const Comp& c, Flash& f, Error& er) {
    // Neither input is a temperature, pressure or density, so there is nothing to check
    // beforehand, and the default FlashInputs of zeros passes. The state found is still tested in
    // full by runFlash.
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
  // The letters of the code give the meaning of a and b in this order: for DP, a is the density
  // and b the pressure. PT or HP are not accepted, only the listed spellings.
  if (ab == "DP") return flashDX(S(), a, 'P', b, c, f, er);
  // Without a choice, TH takes root 2 and TS root 1, the same defaults as PxFlashTH and PxFlashTS.
  if (ab == "TH") return flashTX(S(), a, 'H', b, c, kph == 1 ? 1 : 2, f, er);
  if (ab == "TS") return flashTX(S(), a, 'S', b, c, kph == 2 ? 2 : 1, f, er);
  if (ab == "PH") return flashPX(S(), a, 'H', b, c, f, er);
  if (ab == "PS") return flashPX(S(), a, 'S', b, c, f, er);
  if (ab == "DH") return flashDX(S(), a, 'H', b, c, f, er);
  if (ab == "DS") return flashDX(S(), a, 'S', b, c, f, er);
  if (ab == "DE") return flashDX(S(), a, 'E', b, c, f, er);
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
  // Only T, p and D are wanted here, so all other destinations are null and writeFlash skips them.
  FlashOut o{T, p, D, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
             nullptr};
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
  FlashOut o{T, p, nullptr, Dl, Dv, x, y, q, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  const std::string code = upper(trim(readText(ab, lab)));
  runFlash(o, ierr, herr, lerr, z, [&](const Comp& c, Flash& f, Error& er) {
    int k = 0, ks = 0;
    if (!flag(kq, 0, {0, 1, 2}, k) || !flag(ksat, 0, {0, 1}, ks)) return er.set(1, kBadFlag);
    // kph is 0 here, so the temperature pairs use their default root.
    if (!pairFlash(code, in(a), in(b), c, 0, f, er)) return false;
    // Replaced before runFlash writes the result, so only the q that goes out is by mass; a
    // one-phase mark stays as it is. 0 and 1 both mean a molar quality.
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
    // Only codes starting with D fit an entry point whose first argument is a density. The second
    // letter is checked in pairFlash, so DX passes here and ends there as an unknown code.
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
