// Shared by the entry points of every family: the library state kept between
// calls, texts, compositions, limits, flash output and the set-up helpers.
#pragma once

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include <json/json.h>

#include "../praxol.h"
#include "aga8.hpp"
#include "numbers.hpp"
#include "extra.hpp"
#include "thermo.hpp"

namespace praxol::api {

// ---- library state, kept between calls ------------------------------------

struct PairData {
  double kij = 0;
  std::string rule = "EST";
  PairReducing reducing;  // multi-fluid parameters; betas for this order of the pair
  // GERG-2004's own parameters where they differ from the pair line (GERGPAIR)
  bool hasGerg = false;
  PairReducing gerg;
};

struct UserReference {
  int scope = 1;
  Comp x{};
  double T = 0, p = 0, h = 0, s = 0;
};

struct Library {
  std::unique_ptr<Substance> sub;
  std::string mixPath;
  std::map<std::string, std::map<std::string, PairData>> mixCache;  // path -> "cas1|cas2" -> data
  std::map<std::string, std::string> mixError;                      // path -> why it cannot be used
  std::map<std::string, std::string> pendingModels;                 // kind -> component codes
  bool analyzerConvention = false;  // kph 3: stable condensed phase
  int cubicMode = 0;
  bool gergPending = false;         // PxUseGergModel before the next PxSetup
  // the AGA8 detail method in its own reference state, not aligned with the
  // main model's (for comparing it with its published check values)
  bool aga8OwnReference = false;
  std::string refCode = "DEF";
  UserReference userRef;  // the values of the last "OTH" reference state
};

inline Library& lib() {
  static Library l;
  return l;
}

// ---- texts -----------------------------------------------------------------

inline std::string readText(const char* buf, int32_t len) {
  if (!buf || len <= 0) return "";
  size_t n = 0;
  while (n < static_cast<size_t>(len) && buf[n] != '\0') ++n;
  std::string s(buf, n);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.pop_back();
  return s;
}

inline void writeText(char* buf, int32_t len, const std::string& text) {
  if (!buf || len <= 0) return;
  const size_t n = std::min(text.size(), static_cast<size_t>(len));
  std::memcpy(buf, text.data(), n);
  if (n < static_cast<size_t>(len)) std::memset(buf + n, ' ', static_cast<size_t>(len) - n);
}

inline std::string upper(std::string s) {
  // ASCII letters only: a locale's case mapping (the Turkish dotted capital
  // I of "i") must not change which file a name means.
  for (auto& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

inline std::string trim(std::string s) {
  size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

inline const char* kBudgetSpent =
    "The calculation did not converge: its budget of equation-of-state evaluations is spent.";

// Every answer goes through here: a call whose evaluation budget was spent
// answers "did not converge", whatever its solvers made of the NaNs.
inline void report(int32_t* ierr, char* herr, int32_t len, int code, const std::string& text) {
  if (EvalBudget::spent()) {
    code = 1;
    if (ierr) *ierr = code;
    writeText(herr, len, kBudgetSpent);
    return;
  }
  if (ierr) *ierr = code;
  writeText(herr, len, code == 0 ? std::string() : text);
}

inline void report(int32_t* ierr, char* herr, int32_t len, const Error& e) { report(ierr, herr, len, e.code, e.text); }

// Set-up warning: a component is not one of GERG-2004's, the normal models answer.
constexpr int kGergNotApplicable = -118;

inline const char* kNoSetup = "No fluid is set up; call PxSetup with a valid fluid file first.";
inline const char* kBadComposition = "The composition is not valid: fractions must be finite, not negative, and sum above zero.";
inline const char* kUnexpected = "Unexpected internal failure in the fluid-property library.";

// ---- compositions ---------------------------------------------------------

// Reads the composition; false when there is no substance or it is unusable.
inline bool readComposition(const double* z, Comp& out, int* code, std::string* text) {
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
  for (int i = 0; i < s->n(); ++i) {
    if (!std::isfinite(z[i]) || z[i] < 0) {
      if (code) *code = 1;
      if (text) *text = kBadComposition;
      return false;
    }
    sum += z[i];
  }
  if (!(sum > 0)) {
    if (code) *code = 1;
    if (text) *text = kBadComposition;
    return false;
  }
  for (int i = 0; i < s->n(); ++i) out[i] = z[i] / sum;
  return true;
}

inline bool comp(const double* z, Comp& out) { return readComposition(z, out, nullptr, nullptr); }

inline bool compErr(const double* z, Comp& out, int32_t* ierr, char* herr, int32_t len) {
  int code = 0;
  std::string text;
  if (readComposition(z, out, &code, &text)) return true;
  report(ierr, herr, len, code, text);
  return false;
}

inline void writeComp(double* dst, const Comp& c) {
  if (!dst) return;
  for (int i = 0; i < kMaxComponents; ++i) dst[i] = c[i];
}

inline void zero20(double* dst) {
  if (dst)
    for (int i = 0; i < kMaxComponents; ++i) dst[i] = 0.0;
}

inline void set(double* p, double v) {
  if (p) *p = std::isfinite(v) ? v : 0.0;
}

inline void seti(int32_t* p, int v) {
  if (p) *p = v;
}

inline double in(const double* p) { return p ? *p : std::nan(""); }

// A 1-based component number as a 0-based index, or -1 when it is not one of
// the n components (checked before any arithmetic on it).
inline int index1(const int32_t* p, int n) {
  if (!p || *p < 1 || *p > n) return -1;
  return *p - 1;
}
inline int ini(const int32_t* p, int dflt = 0) { return p ? *p : dflt; }

// An integer flag read and checked against its allowed values (no default for
// an unknown value: the caller answers error 1).
inline bool flag(const int32_t* p, int dflt, std::initializer_list<int> allowed, int& out) {
  out = p ? *p : dflt;
  for (int a : allowed)
    if (a == out) return true;
  return false;
}

inline const char* kBadFlag = "A flag argument has a value that is not one of its allowed values.";

inline const Substance& S() { return *lib().sub; }

// Limits of the substance at composition z.
inline void limitsOf(const Comp& z, double& Tmin, double& Tmax, double& Dmax, double& pmax) {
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
  Dmax = std::min(Dmax, s.model->rangeDensityBound(z.data()));
  if (!(Tmax > Tmin)) Tmax = Tmin + 100.0;
  // in the AGA8 mode the detail method's own range holds
  if (s.aga8) {
    Tmin = kAga8Tmin;
    Tmax = kAga8Tmax;
    pmax = kAga8Pmax;
  }
}

// Below this pressure (kPa) densities underflow the arithmetic of the properties.
constexpr double kLowestPressure = 1e-12;

inline Error checkLimits(const Comp& z, double T, double D, double p) {
  Error e;
  double Tmin, Tmax, Dmax, pmax;
  limitsOf(z, Tmin, Tmax, Dmax, pmax);
  if (p > 0 && p < kLowestPressure) {
    e.set(2, "Pressure is below the lowest pressure the library computes.");
    return e;
  }
  if (T < 0 || D < 0 || p < 0 || !std::isfinite(T) || !std::isfinite(D) || !std::isfinite(p)) {
    e.set(1, "Temperature, density and pressure must not be negative.");
    return e;
  }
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
  if (D > Dmax) {
    if (D < densityLimit(S(), z)) e.set(-4, "Density is above the upper limit of the equation of state.");
    else e.set(4, "Density is beyond the range of the equation of state.");
    return e;
  }
  if (p > pmax) {
    if (p <= 2.0 * pmax) e.set(-4, "Pressure is above the upper limit of the equation of state.");
    else e.set(4, "Pressure is far above the upper limit of the equation of state.");
  }
  return e;
}

// ---- the AGA8 mode ---------------------------------------------------------

// While alive, a mixture answers from the AGA8 detail method when its mode is
// on, also at a composition of one of its components (the mode's notice says
// so); a pure fluid set up alone keeps its own equation (it has no AGA8 mode).
class Aga8Scope {
 public:
  Aga8Scope() {
    Substance* s = lib().sub.get();
    if (s && s->aga8) {
      s_ = s;
      s_->swapModels(*s_->aga8);
    }
  }
  ~Aga8Scope() {
    if (s_) s_->swapModels(*s_->aga8);
  }
  Aga8Scope(const Aga8Scope&) = delete;
  Aga8Scope& operator=(const Aga8Scope&) = delete;
  bool active() const { return s_ != nullptr; }

 private:
  Substance* s_ = nullptr;
};

// The AGA8 method's enthalpy and entropy offsets per component: its ideal gas at
// 298.15 K and 101.325 kPa has the main model's values there (with the main
// model's reference state), so that its properties share that reference state.
inline void alignAga8(Substance& s) {
  if (!s.aga8) return;
  const int n = s.n();
  std::vector<double> dh(n, 0.0), ds(n, 0.0);
  s.aga8->dh.assign(n, 0.0);
  s.aga8->ds.assign(n, 0.0);
  if (!lib().aga8OwnReference) {
    const double T0 = 298.15, p0 = 101.325;
    for (int i = 0; i < n; ++i) {
      Comp x{};
      x[i] = 1.0;
      auto hs = [&](double& h, double& sv) {
        const double R = gasConstant(s, x);
        const Derivs d = idealPart(s, T0, p0 / (R * T0), x);
        h = R * T0 * (1.0 - d.aT);
        sv = R * (-d.aT - d.a);
      };
      double hm, sm, ha, sa;
      hs(hm, sm);
      s.swapModels(*s.aga8);
      hs(ha, sa);
      s.swapModels(*s.aga8);
      dh[i] = hm - ha;
      ds[i] = sm - sa;
    }
  }
  s.aga8->dh = dh;
  s.aga8->ds = ds;
}

// A single-phase flash state of a mixture solved again by the AGA8 detail
// method while its mode is on: the main model decides the phases, the method
// gives the density at (T, p) (byPressure) or the pressure at (T, D), and the
// properties there. Unchanged when the mode is off or the method finds no root.
inline void aga8SinglePhase(const Comp& z, Flash& f, bool byPressure) {
  if (f.twoPhase) return;
  Aga8Scope aga8;
  if (!aga8.active()) return;
  Flash g = f;
  if (byPressure && !density(S(), f.T, f.p, z, 0, g.D, f.D)) return;
  const State st = homogeneous(S(), g.T, g.D, z);
  if (!byPressure) g.p = st.p;
  g.e = st.e;
  g.h = st.h;
  g.s = st.s;
  g.cv = st.cv;
  g.cp = st.cp;
  g.w = st.w;
  // the quality code (liquid- or vapour-like) stays the main model's
  (f.Dv > 0 ? g.Dv : g.Dl) = g.D;
  if (std::isfinite(g.D) && g.D > 0 && std::isfinite(g.p) && g.p > 0) f = g;
}

// The AGA8 detail method is an equation of the gas phase: while its mode is on,
// a flash whose state the main model finds two-phase (short of the dew point,
// where the gas itself is saturated) or liquid is refused; the method's
// properties there (a pressure other than the one given, a negative
// compressibility factor of the liquid) would not be valid.
inline Error aga8PhaseRefusal(const Flash& f) {
  Error e;
  const Substance* s = lib().sub.get();
  if (!s || !s->aga8) return e;
  if (f.twoPhase && f.q < 1.0)
    e.set(4, "The AGA8 model is valid for the gas phase only; this state is two-phase.");
  else if (!f.twoPhase && f.q == -998.0)
    e.set(4, "The AGA8 model is valid for the gas phase only; this state is a liquid below the critical temperature.");
  return e;
}

// ---- flash output ----------------------------------------------------------

struct FlashOut {
  double *T = nullptr, *p = nullptr, *D = nullptr, *Dl = nullptr, *Dv = nullptr, *x = nullptr, *y = nullptr,
         *q = nullptr, *e = nullptr, *h = nullptr, *s = nullptr, *cv = nullptr, *cp = nullptr, *w = nullptr;
};

inline void clearFlash(const FlashOut& o) {
  for (double* d : {o.T, o.p, o.D, o.Dl, o.Dv, o.q, o.e, o.h, o.s, o.cv, o.cp, o.w}) set(d, 0.0);
  zero20(o.x);
  zero20(o.y);
}

inline void writeFlash(const FlashOut& o, const Flash& f) {
  set(o.T, f.T);
  set(o.p, f.p);
  set(o.D, f.D);
  set(o.Dl, f.Dl);
  set(o.Dv, f.Dv);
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

inline double massQuality(const Flash& f) {
  if (!f.twoPhase) return f.q;
  const double Ml = molarMass(S(), f.x), Mv = molarMass(S(), f.y);
  const double d = (1 - f.q) * Ml + f.q * Mv;
  return d > 0 ? f.q * Mv / d : f.q;
}

// A flash result a caller may use: finite, positive T, p and D, and in one
// phase positive heat capacities and speed of sound.
inline bool physicalFlash(const Flash& f) {
  const double all[] = {f.T, f.p, f.D, f.e, f.h, f.s, f.q};
  for (double v : all)
    if (!std::isfinite(v)) return false;
  if (!(f.T > 0) || !(f.p > 0) || !(f.D > 0)) return false;
  if (f.twoPhase) return f.Dl > 0 && f.Dv > 0 && std::isfinite(f.Dl) && std::isfinite(f.Dv);
  return f.cv > 0 && f.cp > 0 && f.w > 0 && std::isfinite(f.cv) && std::isfinite(f.cp) && std::isfinite(f.w);
}

// Inputs of a flash checked against the limits before it runs (0: not an input).
struct FlashInputs {
  double T = 0, p = 0, D = 0;
};

template <class F>
inline void runFlash(const FlashOut& o, int32_t* ierr, char* herr, int32_t lerr, const double* z, F&& body,
              FlashInputs inputs = {}) {
  clearFlash(o);
  Comp c;
  if (!compErr(z, c, ierr, herr, lerr)) return;
  const Error pre = checkLimits(c, inputs.T, inputs.D, inputs.p);
  if (pre.code > 0) {
    report(ierr, herr, lerr, pre);
    return;
  }
  Flash f;
  Error e;
  const bool ok = body(c, f, e);
  if (!ok) {
    if (e.code <= 0) e.set(1, "The flash calculation failed.");
    report(ierr, herr, lerr, e);
    return;
  }
  if (const Error gas = aga8PhaseRefusal(f); gas.code > 0) {
    report(ierr, herr, lerr, gas);
    return;
  }
  // the state found must lie within the limits of the equations and be physical
  const Error lim = checkLimits(c, f.T, f.D, f.p);
  if (lim.code > 0) {
    report(ierr, herr, lerr, lim);
    return;
  }
  if (!physicalFlash(f)) {
    report(ierr, herr, lerr, 1, "The state lies where the equation of state is not physical.");
    return;
  }
  if (e.code == 0 && lim.code < 0) e = lim;
  writeFlash(o, f);
  report(ierr, herr, lerr, e);
}



// ---- set-up helpers --------------------------------------------------------

// A fluid file named without a usable folder is also looked for in the
// data folder beside the library.
inline std::string locate(const std::string& raw) {
  std::string r = resolvePath(raw);
  if (!r.empty()) return r;
  std::string name = raw;
  std::replace(name.begin(), name.end(), '\\', '/');
  const size_t k = name.find_last_of('/');
  if (k != std::string::npos) name = name.substr(k + 1);
  if (name.empty()) return "";
  return resolvePath(libraryFolder() + "/fluids/" + name);
}

// The pairs of a mixing file; nullptr when it cannot be used, with the reason
// (a damaged line names the file and the line).
inline const std::map<std::string, PairData>* loadMixing(const std::string& raw, std::string& error) {
  const std::string path = locate(raw.empty() ? "MIXPARAM.DAT" : raw);
  if (path.empty()) {
    error = "The mixing-parameter file does not exist or cannot be read: " + raw;
    return nullptr;
  }
  auto& cache = lib().mixCache;
  auto it = cache.find(path);
  if (it != cache.end()) return &it->second;
  std::string content, why;
  if (!readRegularFile(path, content, why)) {
    error = "The mixing-parameter file " + why + ": " + raw;
    return nullptr;
  }
  TextStream f(content);
  std::map<std::string, PairData> pairs;
  std::map<std::string, std::shared_ptr<TermSum>> departures;
  std::map<std::string, std::pair<std::string, size_t>> departureOf;  // pair key -> function name, line
  std::vector<std::pair<size_t, std::vector<std::string>>> gergPairs;  // GERGPAIR lines
  std::string line;
  size_t lineNo = 0;
  auto fail = [&](size_t n, const std::string& what) {
    error = "Mixing-parameter file " + raw + ", line " + std::to_string(n) + ": " + what + ".";
    return nullptr;
  };
  while (std::getline(f, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("DEPARTURE", 0) == 0) {
      // {"Name": ..., "type": ..., coefficients}
      const std::string json = line.size() > 10 ? line.substr(10) : "";
      auto terms = std::make_shared<TermSum>();
      std::string err;
      Json::CharReaderBuilder builder;
      std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
      Json::Value v;
      std::string msg;
      if (!reader->parse(json.data(), json.data() + json.size(), &v, &msg) || !v.isObject() ||
          !v["Name"].isString() || v["Name"].asString().empty())
        return fail(lineNo, "a departure function cannot be read");
      if (!terms->addJson(json, err) || terms->empty())
        return fail(lineNo, "the departure function " + v["Name"].asString() + " is damaged (" + err + ")");
      departures[v["Name"].asString()] = terms;
      continue;
    }
    const bool gergPair = line.rfind("GERGPAIR", 0) == 0;
    if (line.rfind("PAIR", 0) != 0 && !gergPair) continue;
    TextStream ss(line.substr(gergPair ? 8 : 4));
    std::vector<std::string> tok;
    std::string t;
    while (ss >> t) tok.push_back(t);
    if (gergPair) {
      // cas1 cas2 betaT gammaT betaV gammaV F departure
      if (tok.size() != 8) return fail(lineNo, "a GERG-2004 pair line does not hold its eight fields");
      gergPairs.emplace_back(lineNo, tok);
      continue;
    }
    // cas1 cas2 rule kij betaT gammaT betaV gammaV F departure
    if (tok.size() != 10) return fail(lineNo, "a pair line does not hold its ten fields");
    PairData d;
    PairReducing& r = d.reducing;
    double* vals[] = {&d.kij, &r.betaT, &r.gammaT, &r.betaV, &r.gammaV, &r.F};
    for (int k = 0; k < 6; ++k) {
      if (!parseNumber(tok[3 + k], *vals[k]) || !std::isfinite(*vals[k]))
        return fail(lineNo, "a pair value is not a number");
    }
    if (!(r.betaT > 0 && r.betaT < 10) || !(r.betaV > 0 && r.betaV < 10) || !(r.gammaT > 0 && r.gammaT < 10) ||
        !(r.gammaV > 0 && r.gammaV < 10) || !(d.kij > -10 && d.kij < 1) || !(std::fabs(r.F) < 100))
      return fail(lineNo, "a pair value is out of range");
    const std::string &a = tok[0], &b = tok[1], &rule = tok[2], &fn = tok[9];
    if (rule != "KIJ" && rule != "EST" && rule != "RFD") return fail(lineNo, "unknown mixing rule " + rule);
    d.rule = rule;
    PairData rev = d;
    rev.reducing.betaT = 1.0 / r.betaT;
    rev.reducing.betaV = 1.0 / r.betaV;
    pairs[a + "|" + b] = d;
    pairs[b + "|" + a] = rev;
    if (fn != "-") departureOf[a + "|" + b] = departureOf[b + "|" + a] = {fn, lineNo};
  }
  for (auto& [key, fn] : departureOf) {
    auto dep = departures.find(fn.first);
    if (dep == departures.end()) return fail(fn.second, "the departure function " + fn.first + " is missing");
    pairs[key].reducing.departure = dep->second;
  }
  for (const auto& [no, tok] : gergPairs) {
    PairReducing r;
    double* vals[] = {&r.betaT, &r.gammaT, &r.betaV, &r.gammaV, &r.F};
    for (int k = 0; k < 5; ++k) {
      if (!parseNumber(tok[2 + k], *vals[k]) || !std::isfinite(*vals[k]))
        return fail(no, "a GERG-2004 pair value is not a number");
    }
    if (!(r.betaT > 0 && r.betaT < 10) || !(r.betaV > 0 && r.betaV < 10) || !(r.gammaT > 0 && r.gammaT < 10) ||
        !(r.gammaV > 0 && r.gammaV < 10) || !(std::fabs(r.F) < 100))
      return fail(no, "a GERG-2004 pair value is out of range");
    if (tok[7] != "-") {
      auto dep = departures.find(tok[7]);
      if (dep == departures.end()) return fail(no, "the departure function " + tok[7] + " is missing");
      r.departure = dep->second;
    }
    const std::string key = tok[0] + "|" + tok[1], rev = tok[1] + "|" + tok[0];
    if (!pairs.count(key)) continue;  // a pair without data is estimated in every mode
    PairReducing back = r;
    back.betaT = 1.0 / r.betaT;
    back.betaV = 1.0 / r.betaV;
    pairs[key].hasGerg = pairs[rev].hasGerg = true;
    pairs[key].gerg = r;
    pairs[rev].gerg = back;
  }
  return &(cache[path] = std::move(pairs));
}

// Reducing parameters of a pair without published ones: the linear rule
// (reducing temperature and volume linear in the mole fractions).
inline PairReducing estimatedReducing(const FluidData& a, const FluidData& b) {
  PairReducing r;
  const double va = 1.0 / a.Dred, vb = 1.0 / b.Dred;
  const double c = std::cbrt(va) + std::cbrt(vb);
  r.gammaT = 0.5 * (a.Tred + b.Tred) / std::sqrt(a.Tred * b.Tred);
  r.gammaV = 4.0 * (va + vb) / (c * c * c);
  return r;
}

// Applies a reference-state code to component i (offsets in s.dh, s.ds).
// Returns false when the code cannot be applied to that component.
inline bool applyComponentReference(Substance& s, int i, std::string code) {
  const auto& f = *s.fluids[i];
  if (code == "DEF" || code == "OTH" || code.empty()) code = f.defaultRef;
  Comp x{};
  x[i] = 1.0;
  double T = 0, href = 0, sref = 0;
  if (code == "NBP") {
    T = -1;
  } else if (code == "ASH") {
    T = 233.15;
  } else if (code == "IIR") {
    T = 273.15;
    href = 200.0 * f.M;
    sref = 1.0 * f.M;
  } else if (code == "OTH" && f.tripleLiquidZero) {
    T = f.Ttp;  // u = 0 there: h = p / D, set below
  } else {
    s.dh[i] = s.ds[i] = 0;
    return code == "NON";
  }
  Sat sat;
  Error e;
  if (T < 0) {
    if (!saturationP(s, 101.325, x, 1, sat, e)) return false;
    if (sat.T < f.Ttp) return false;
  } else {
    if (T < f.Ttp || T >= s.Tcm[i]) return false;
    if (!saturationT(s, T, x, 1, sat, e)) return false;
  }
  const double dh0 = s.dh[i], ds0 = s.ds[i];
  s.dh[i] = s.ds[i] = 0;
  const State st = homogeneous(s, sat.T, sat.Dl, x);
  if (!std::isfinite(st.h) || !std::isfinite(st.s)) {
    s.dh[i] = dh0;
    s.ds[i] = ds0;
    return false;
  }
  if (code == "OTH") href = sat.p / sat.Dl;
  s.dh[i] = href - st.h;
  s.ds[i] = sref - st.s;
  return true;
}

// Applies a code to all components; error number per the set-up rules.
inline Error applyReference(Substance& s, const std::string& code) {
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
inline Error applyUserReference(Substance& s, const UserReference& u) {
  Error e;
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
  const std::vector<double> dh = s.dh, ds = s.ds;
  if (u.scope == 2 && s.n() > 1) {
    State st;
    if (!stateAt(u.x, st)) {
      e.set(25, "The reference state could not be computed.");
      return e;
    }
    for (int i = 0; i < s.n(); ++i) {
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
    s.dh[i] += u.h - st.h;
    s.ds[i] += u.s - st.s;
  }
  return e;
}

inline std::string pairKey(const Substance& s, int i, int j) { return s.fluids[i]->cas + "|" + s.fluids[j]->cas; }

inline void kphFlags(int kph, bool& melting, bool& stableCondensed) {
  melting = false;
  stableCondensed = false;
  if (kph == 3) {
    if (lib().analyzerConvention) stableCondensed = true;
    else melting = true;
  }
}


// (T, D) and the composition of a homogeneous state; false when unusable.
// An input that must be positive and finite: its value, or the error (1) with text.
inline bool positiveInput(const double* v, const char* text, double& out, int32_t* ierr, char* herr, int32_t lerr) {
  out = in(v);
  if (out > 0 && std::isfinite(out)) return true;
  report(ierr, herr, lerr, 1, text);
  return false;
}

// A flag input, one of allowed (dflt when not given), or the error (1).
inline bool flagInput(const int32_t* f, int dflt, std::initializer_list<int> allowed, int& out, int32_t* ierr,
                      char* herr, int32_t lerr) {
  if (flag(f, dflt, allowed, out)) return true;
  report(ierr, herr, lerr, 1, kBadFlag);
  return false;
}

inline bool tdInput(const double* T, const double* D, const double* z, Comp& c) {
  if (!comp(z, c)) return false;
  const double t = in(T), d = in(D);
  return t > 0 && std::isfinite(t) && d >= 0 && std::isfinite(d) && d < densityLimit(S(), c);
}

}  // namespace praxol::api

// Every entry point catches everything; nothing escapes to the caller.
#define GUARD_BEGIN \
  try {             \
    ::praxol::EvalBudget evalBudget_(::praxol::kCallBudget);
#define GUARD_END(ierr, herr, lerr)                    \
  }                                                    \
  catch (...) {                                        \
    report(ierr, herr, lerr, 1, kUnexpected);          \
  }
#define GUARD_END_NOERR \
  }                     \
  catch (...) {         \
  }
