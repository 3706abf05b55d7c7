/*
 * Turns a fluid's text file into a checked FluidData and evaluates the equations it carries:
 * ideal-gas Helmholtz terms, melting and sublimation lines and the ancillary saturation equations.
 * loadFluid resolves the path, looks in a shared cache, and otherwise reads the header lines, the
 * model sections up to "@END" and then the keyword data lines. Defaults are filled in after the
 * scan, because many of them are derived from values such as Tc that may stand on any data line.
 * The transport correlations are checked next, and the "FEK" lines come last, since their equation
 * starts as a copy of the finished fluid. A damaged line refuses the whole file, and only a fluid
 * that passed every step enters the cache.
 */
#include "fluid.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <dirent.h>
#include <dlfcn.h>
#include <fstream>
#include <cstdlib>
#include <map>
#include <sstream>
#include <sys/stat.h>

#include <json/json.h>

#include "reference.hpp"
#include "numbers.hpp"
#include "transport.hpp"

namespace praxol {

namespace {

// Largest exponent magnitude of an ideal-gas power term.
constexpr double kMaxIdealPowerExponent = 20;

// Bytes outside a to z pass through unchanged, so names with accented letters match only where
// those bytes are identical.
std::string upper(std::string s) {
  // ASCII letters only: a locale's case mapping (the Turkish dotted capital
  // I of "i") must not change which file a name means.
  for (auto& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// The cast matters: std::isspace is undefined for a negative char, which a byte above 127 would be
// where char is signed. Trailing NUL bytes are dropped like blanks.
std::string rtrim(std::string s) {
  while (!s.empty() && (std::isspace(static_cast<unsigned char>(s.back())) || s.back() == '\0')) s.pop_back();
  return s;
}

// Header value: the text before the first '!', right-trimmed.
std::string headerValue(const std::string& line) {
  // Without a '!' find gives npos and substr keeps the whole line. "Water   !name" gives "Water".
  return rtrim(line.substr(0, line.find('!')));
}

// isDir is written only when the path exists, so callers initialise it themselves. stat follows
// symbolic links, so a link to a file counts as the file.
bool exists(const std::string& p, bool* isDir = nullptr) {
  struct stat st {};
  if (stat(p.c_str(), &st) != 0) return false;
  if (isDir) *isDir = S_ISDIR(st.st_mode);
  return true;
}

// A function-local static is built at first use, so no static initialisation order matters. Keys
// are resolved paths; the shared pointers let a caller keep its fluid after the cache is cleared.
std::map<std::string, FluidPtr>& cache() {
  static std::map<std::string, FluidPtr> c;
  return c;
}

// Reads an ancillary equation from its JSON text; scale converts the reducing value.
bool parseAncillary(const std::string& text, double scale, Ancillary& out) {
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value v;
  std::string msg;
  if (!reader->parse(text.data(), text.data() + text.size(), &v, &msg) || !v.isObject()) return false;
  const Json::Value &n = v["n"], &t = v["t"];
  if (!n.isArray() || !t.isArray() || n.size() != t.size() || n.empty()) return false;
  // Filled as a local and copied to out only at the end, so a refused equation leaves the caller's
  // object as it was.
  Ancillary a;
  for (Json::ArrayIndex i = 0; i < n.size(); ++i) {
    if (!n[i].isNumeric() || !t[i].isNumeric()) return false;
    a.n.push_back(n[i].asDouble());
    a.t.push_back(t[i].asDouble());
  }
  a.Tr = v.get("T_r", 0.0).asDouble();
  a.red = v.get("reducing_value", 0.0).asDouble() * scale;
  a.Tmin = v.get("Tmin", 0.0).asDouble();
  a.Tmax = v.get("Tmax", 0.0).asDouble();
  a.tauR = v.get("using_tau_r", false).asBool();
  a.noexp = v.get("type", "").asString() == "rhoLnoexp";
  // A missing T_r or reducing_value reads as 0 and is refused here: Ancillary::at divides by Tr
  // and scales its result by red.
  if (!(a.Tr > 0) || !(a.red > 0) || !std::isfinite(a.Tr) || !std::isfinite(a.red)) return false;
  out = a;
  return true;
}

// An ideal-gas term of an "A0" line (the rest of the line after "A0").
bool parseIdealTerm(TextStream& ss, IdealTerm& t) {
  std::string kind;
  ss >> kind;
  std::vector<double> v;
  std::string tok;
  while (ss >> tok) {
    double x = 0;
    if (!parseNumber(tok, x) || !std::isfinite(x)) return false;
    v.push_back(x);
  }
  // Each keyword has an exact count of numbers; one too few or too many refuses the term rather
  // than shifting the meaning of the rest.
  const std::map<std::string, std::pair<IdealTerm::Kind, size_t>> kinds = {
      {"LEAD", {IdealTerm::Lead, 2}}, {"LOGTAU", {IdealTerm::LogTau, 1}}, {"POWER", {IdealTerm::Power, 2}},
      {"PE", {IdealTerm::PlanckEinstein, 2}}, {"PEGEN", {IdealTerm::PlanckEinsteinGen, 4}},
      {"TAULOGTAU", {IdealTerm::TauLogTau, 1}}};
  const auto k = kinds.find(kind);
  if (k == kinds.end() || v.size() != k->second.second) return false;
  t = IdealTerm{};
  t.kind = k->second.first;
  t.n = v[0];
  // The file order is n, c, d, t, so "PEGEN 1 2 3 -4" gives n = 1, c = 2, d = 3, t = -4. In the
  // two-number kinds the second number goes to t instead.
  if (t.kind == IdealTerm::PlanckEinsteinGen) {
    t.c = v[1];
    t.d = v[2];
    t.t = v[3];
  } else if (v.size() > 1) {
    t.t = v[1];
  }
  // n tau^t: an exponent beyond any equation's (they stay within a few
  // units) overflows at every state away from tau = 1
  if (t.kind == IdealTerm::Power && !(std::fabs(t.t) <= kMaxIdealPowerExponent)) return false;
  // n ln(1 - exp(-theta tau)): only a positive theta has a logarithm
  if (t.kind == IdealTerm::PlanckEinstein && !(t.t > 0)) return false;
  return true;
}

// The GERG-2004 equation of a fluid from its "FEK" lines (each without the
// prefix): a copy of the fluid with that equation's gas constant, critical and
// reducing state, limits, ideal and residual parts. Empty text when it reads.
std::string readGergEquation(const FluidData& base, const std::vector<std::pair<size_t, std::string>>& lines,
                             std::shared_ptr<FluidData>& out, size_t& badLine) {
  // What no "FEK" line replaces keeps the base fluid's value, such as its names, molar mass and
  // melting line. The copy shares the base's residual pointer, so a fresh TermSum is needed:
  // adding terms through the shared one would change the base equation too. The cached transport
  // correlations are dropped so that the copy builds its own.
  auto f = std::make_shared<FluidData>(base);
  f->ideal.clear();
  f->residual = std::make_shared<TermSum>();
  f->transportCorrelation.reset();
  f->gerg.reset();
  bool haveReducing = false, haveLimits = false;
  for (const auto& [no, line] : lines) {
    // Set before the line is read, so that the caller's message names the line that failed. When
    // the equation is merely incomplete, it names the last "FEK" line.
    badLine = no;
    TextStream ss(line);
    std::string key;
    ss >> key;
    if (key == "A0") {
      IdealTerm t;
      if (!parseIdealTerm(ss, t)) return "an ideal-gas term of the GERG-2004 equation is damaged";
      f->ideal.push_back(t);
      continue;
    }
    if (key == "AR") {
      std::string json, termError;
      std::getline(ss, json);
      if (!f->residual->addJson(json, termError)) return "the GERG-2004 equation is damaged (" + termError + ")";
      continue;
    }
    std::vector<double> v;
    double x;
    while (ss >> x) v.push_back(x);
    // The loop above also stops at a token it cannot read; eof separates that from running out of
    // text, and finite() then refuses the line.
    const bool whole = ss.eof();
    auto finite = [&] {
      for (double d : v)
        if (!std::isfinite(d) || d < 0) return false;
      return whole;
    };
    // The range checks are part of the branch conditions, so a known keyword with a wrong count or
    // value falls through to the last branch and is reported as damaged, just like an unknown
    // keyword.
    if (key == "GASCONST" && v.size() == 1 && finite() && v[0] > 1 && v[0] < 20) {
      f->R = v[0];
    } else if (key == "CRITICAL" && v.size() == 3 && finite() && v[0] > 0 && v[1] > 0 && v[2] > 0) {
      f->Tc = v[0];
      f->pc = v[1];
      f->Dc = v[2];
    } else if (key == "REDUCING" && v.size() == 3 && finite() && v[0] > 0 && v[1] > 0 && v[2] > 0) {
      f->Tred = v[0];
      f->Dred = v[1];
      f->pred = v[2];
      haveReducing = true;
    } else if (key == "LIMITS" && v.size() == 4 && finite() && v[1] > v[0] && v[2] > 0 && v[3] > 0) {
      f->Tmin = v[0];
      f->Tmax = v[1];
      f->pmax = v[2];
      // Both densities take the fourth value, which makes transportDensityLimit() return this
      // equation's own maximum instead of the 1.1 times triple-point density copied from the base.
      f->Dmax = f->DtplWidened = v[3];
      haveLimits = true;
    } else {
      return "a line of the GERG-2004 equation is damaged";
    }
  }
  // GASCONST and CRITICAL may be absent, as the base fluid's values then stand. The reducing
  // state, the limits and both sets of terms must come from the equation itself, because mixing
  // them with the base's would describe neither equation.
  if (!haveReducing || !haveLimits || f->ideal.empty() || f->residual->empty())
    return "the GERG-2004 equation is incomplete";
  out = f;
  return "";
}

// Largest fluid file read; a fluid file is a few kilobytes.
constexpr off_t kMaxFileSize = 4 << 20;

}  // namespace

double Ancillary::at(double T) const {
  // Clamped at 0 because a negative theta with a fractional exponent would give NaN. Above Tr the
  // result therefore stays at its value for Tr, which is red when all exponents are positive.
  const double theta = std::max(1.0 - T / Tr, 0.0);
  double s = 0;
  for (size_t i = 0; i < n.size(); ++i) s += n[i] * std::pow(theta, t[i]);
  // The noexp form returns before tauR is looked at, so that flag has no effect on it. For the
  // exponential form, Tr = 500, T = 400 and one term n = -7, t = 1 give theta = 0.2 and s = -1.4;
  // with tauR s becomes -1.75 and the result about 0.174 red.
  if (noexp) return red * (1.0 + s);
  if (tauR) s *= Tr / T;
  return red * std::exp(s);
}

bool readRegularFile(const std::string& path, std::string& content, std::string& error) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    error = "does not exist";
    return false;
  }
  // Checked before opening, since opening a pipe can block and a device has no meaningful size.
  if (!S_ISREG(st.st_mode)) {
    error = "is not a regular file";
    return false;
  }
  if (st.st_size > kMaxFileSize) {
    error = "is too large";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot be read";
    return false;
  }
  content.assign(static_cast<size_t>(st.st_size), '\0');
  in.read(content.data(), st.st_size);
  // The size came from stat; if fewer bytes were read, the padding of NUL bytes is cut off here.
  content.resize(static_cast<size_t>(in.gcount()));
  return true;
}

double MeltingPart::pressure(double T) const {
  // At T = T0 the Simon and PolyTr forms give exactly p0, and so does PolyTheta when its exponents
  // are positive. A Simon part with p0 = 1, a = 100, c = 2 at T = 1.1 T0 gives 1 + 100 * 0.21 =
  // 22. PolyTheta below T0 raises a negative number to a power and can yield NaN, which
  // meltingPressure turns into 0.
  switch (kind) {
    case Simon:
      return p0 + a * (std::pow(T / T0, c) - 1.0);
    case PolyTr: {
      double s = 1.0;
      for (auto& [ai, ti] : terms) s += ai * (std::pow(T / T0, ti) - 1.0);
      return p0 * s;
    }
    case PolyTheta: {
      double s = 1.0;
      for (auto& [ai, ti] : terms) s += ai * std::pow(T / T0 - 1.0, ti);
      return p0 * s;
    }
  }
  return 0.0;
}

double SublimationLine::pressure(double T) const {
  // The negated comparisons also catch a NaN temperature, which would pass a plain T < Tlo test.
  if (!valid() || !(T >= Tlo) || !(T <= Tt)) return 0.0;
  const double u = ratio ? T / Tt : 1.0 - T / Tt;
  double s = 0;
  // In the 1 - T / Tt form u is 0 at the triple point. Counting such a term as 0 makes the line
  // end exactly at pt, whatever the exponent; pow(0, t) would give 1 for t = 0 and infinity for a
  // negative t.
  for (const auto& [a, t] : terms) s += a * (u > 0 ? std::pow(u, t) : 0.0);
  const double p = pt * std::exp(Tt / T * s);
  return std::isfinite(p) && p > 0 ? p : 0.0;
}

double FluidData::meltingPressure(double T) const {
  const MeltingPart* last = nullptr;
  // The first part in file order that covers T decides, even where ranges touch or overlap. If
  // none does, last ends as the part reaching the highest temperature. A temperature below the
  // line or in a gap between parts gives 0.
  for (const auto& part : melting) {
    if (T >= part.Tlo && T <= part.Thi) {
      double p = part.pressure(T);
      return std::isfinite(p) && p > 0 ? p : 0.0;
    }
    if (!last || part.Thi > last->Thi) last = &part;
  }
  // above the fitted range the last branch is extrapolated up to the upper
  // temperature limit of the fluid (melting lines rise smoothly there)
  if (last && T > last->Thi && T <= Tmax) {
    double p = last->pressure(T);
    return std::isfinite(p) && p > 0 ? p : 0.0;
  }
  return 0.0;
}

bool FluidData::hasReferenceEquation() const { return residual && !residual->empty(); }

bool FluidData::hasModel(const std::string& kind, const std::string& code) const {
  for (const auto& m : models)
    if (m.kind == kind && upper(m.code) == upper(code)) return true;
  return false;
}

Derivs FluidData::idealPart(double T, double rho) const {
  // The terms are differentiated by tau and converted to the T-scaled derivatives at the end, so a
  // new kind of term only has to add to f, ft and ftt. T must be positive, as several terms take
  // ln(tau).
  const double tau = Tred / T;
  const double delta = rho / Dred;
  // f, f_tau, f_tautau of the tau terms
  double f = 0, ft = 0, ftt = 0;
  for (const auto& term : ideal) {
    switch (term.kind) {
      case IdealTerm::Lead:
        f += term.n + term.t * tau;
        ft += term.t;
        break;
      case IdealTerm::LogTau:
        f += term.n * std::log(tau);
        ft += term.n / tau;
        ftt -= term.n / (tau * tau);
        break;
      case IdealTerm::Power: {
        const double v = term.n * std::pow(tau, term.t);
        f += v;
        ft += term.t * v / tau;
        ftt += term.t * (term.t - 1.0) * v / (tau * tau);
        break;
      }
      case IdealTerm::TauLogTau: {
        const double lt = std::log(tau);
        f += term.n * tau * lt;
        ft += term.n * (lt + 1.0);
        ftt += term.n / tau;
        break;
      }
      case IdealTerm::PlanckEinstein: {
        const double th = term.t;
        const double ex = std::exp(-th * tau);
        // log1p keeps the digits when ex is tiny, as at low temperature, where 1 - ex would round
        // to 1 and the term to 0.
        f += term.n * std::log1p(-ex);
        const double r = ex / (1.0 - ex);  // 1 / (e^{th tau} - 1)
        ft += term.n * th * r;
        ftt -= term.n * th * th * r * (1.0 + r);
        break;
      }
      case IdealTerm::PlanckEinsteinGen: {
        // n ln(c + d exp(t tau)), evaluated without overflow
        const double c = term.c, d = term.d, t = term.t;
        // For positive x the factor e^x is taken out of the logarithm. With x = 1000, exp(x) would
        // overflow a double; here em is 0, lnv is 1000 + ln(d) and u is 1, so the second
        // derivative vanishes as it should.
        const double x = t * tau;
        double lnv, u;  // u = d e^x / (c + d e^x)
        if (x > 0) {
          const double em = std::exp(-x);
          lnv = x + std::log(d + c * em);
          u = d / (d + c * em);
        } else {
          const double ep = std::exp(x);
          lnv = std::log(c + d * ep);
          u = d * ep / (c + d * ep);
        }
        f += term.n * lnv;
        ft += term.n * t * u;
        ftt += term.n * t * t * u * (1.0 - u);
        break;
      }
    }
  }
  Derivs r;
  r.a = std::log(delta) + f;
  // Chain rule with T dtau/dT = -tau. For f = tau at tau = 2, ft is 1 and ftt is 0, giving aT = -2
  // and aTT = 4, which agrees with differentiating Tred / T directly.
  r.aT = -tau * ft;
  r.aTT = tau * tau * ftt + 2.0 * tau * ft;
  // Density enters only through ln(delta), whose scaled derivatives are the constants 1, -1 and 2.
  // The tau terms do not depend on density, hence the zero cross derivative.
  r.aD = 1.0;
  r.aDD = -1.0;
  r.aDDD = 2.0;
  r.aDT = 0.0;
  return r;
}

std::string resolvePath(const std::string& input) {
  std::string path = input;
  std::replace(path.begin(), path.end(), '\\', '/');
  if (path.empty()) return "";
  // A path that exists as written is returned at once, so the directory search below runs only for
  // a mismatch.
  if (exists(path)) return path;
  // walk the components, matching each one without regard to case
  std::vector<std::string> parts;
  std::string cur;
  for (char c : path) {
    if (c == '/') {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  parts.push_back(cur);
  // For an absolute path the first part is the empty text before the leading '/', so the walk
  // starts at index 1 with "/" already built. "/opt/Data/x.fld" can grow as "/opt/", "/opt/data/",
  // "/opt/data/x.fld".
  std::string built = path[0] == '/' ? "/" : "";
  size_t start = path[0] == '/' ? 1 : 0;
  for (size_t i = start; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    if (part.empty() || part == ".") continue;
    std::string base = built.empty() ? "." : built;
    std::string candidate = built + part;
    // An exact match of a component wins over one that differs in case. Otherwise the first
    // matching directory entry is taken, in whatever order readdir delivers them.
    if (!exists(candidate)) {
      DIR* dir = opendir(base.c_str());
      if (!dir) return "";
      std::string found;
      const std::string want = upper(part);
      while (dirent* e = readdir(dir)) {
        if (upper(e->d_name) == want) {
          found = e->d_name;
          break;
        }
      }
      closedir(dir);
      if (found.empty()) return "";
      candidate = built + found;
    }
    built = candidate;
    if (i + 1 < parts.size()) built += "/";
  }
  bool dir = false;
  if (!exists(built, &dir)) return "";
  return built;
}

std::string libraryFolder() {
  Dl_info info{};
  // dladdr maps the address of this very function to the binary that contains it, so the answer
  // does not depend on the working directory of the calling program.
  if (dladdr(reinterpret_cast<void*>(&libraryFolder), &info) && info.dli_fname) {
    std::string p = info.dli_fname;
    const size_t k = p.find_last_of('/');
    return k == std::string::npos ? "." : p.substr(0, k);
  }
  return ".";
}

// Fluids still held by callers live on through their shared pointers; the next loadFluid reads
// from disk again.
void clearFluidCache() { cache().clear(); }

FluidPtr loadFluid(const std::string& rawPath, std::string& error) {
  const std::string path = resolvePath(rawPath);
  bool isDir = false;
  if (path.empty() || !exists(path, &isDir) || isDir) {
    error = "Fluid file does not exist: " + rawPath;
    return nullptr;
  }
  // A hit returns the same object without looking at the file, so a changed file is noticed only
  // after clearFluidCache. The key is the path as resolved, so two existing spellings of one file,
  // such as "a/x" and "./a/x", have separate entries.
  auto it = cache().find(path);
  if (it != cache().end()) return it->second;

  std::string content, why;
  if (!readRegularFile(path, content, why)) {
    error = "Fluid file " + why + ": " + rawPath;
    return nullptr;
  }
  TextStream in(content);
  auto fluid = std::make_shared<FluidData>();
  fluid->path = path;
  fluid->residual = std::make_shared<TermSum>();
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  // The header reads up to index 13 and the scan starts at index 16, so the indexing below relies
  // on this check.
  if (lines.size() < 16) {
    error = "Fluid file is not a valid fluid file: " + rawPath;
    return nullptr;
  }
  fluid->shortName = headerValue(lines[0]);
  fluid->cas = headerValue(lines[1]);
  fluid->fullName = headerValue(lines[2]);
  fluid->formula = headerValue(lines[3]);
  fluid->defaultRef = upper(headerValue(lines[13]));
  // model sections and data lines; a data line that does not read whole, or
  // holds a value that is not a finite number, refuses the file with its line
  size_t lineNo = 0;
  // lineNo is captured by reference, so it must be set to the line at fault before this is called.
  auto fail = [&](const std::string& what) {
    error = "Fluid file " + rawPath + ", line " + std::to_string(lineNo) + ": " + what + ".";
    return nullptr;
  };
  bool afterEnd = false;
  bool haveCritical = false, haveMass = false;
  std::vector<std::pair<size_t, std::string>> gergLines;  // "FEK" lines without the prefix
  size_t lastLine = lines.size();
  for (size_t i = 16; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    lineNo = i + 1;
    if (!afterEnd) {
      if (l.rfind("@END", 0) == 0) {
        afterEnd = true;
        continue;
      }
      // The model code stands at the start of the line after the section mark: "#EOS" followed by
      // "FEQ ..." records kind EOS, code FEQ, recommended; with '@' the same entry is not
      // recommended.
      if (l.size() >= 4 && (l[0] == '#' || l[0] == '@') && i + 1 < lines.size()) {
        ModelEntry m;
        m.kind = upper(l.substr(1, 3));
        m.recommended = l[0] == '#';
        m.code = upper(rtrim(lines[i + 1].substr(0, 3)));
        fluid->models.push_back(m);
      }
      continue;
    }
    TextStream ss(l);
    std::string key;
    ss >> key;
    // Only collected here with their line numbers, because the equation copies the fluid and needs
    // it complete with its defaults.
    if (key == "FEK") {
      std::string rest;
      std::getline(ss, rest);
      gergLines.emplace_back(lineNo, rest);
      continue;
    }
    // exactly count numbers (count < 0: at least -count, as many as there are)
    auto numbers = [&](int count, std::vector<double>& out) {
      out.clear();
      std::string tok;
      while (ss >> tok) {
        double v = 0;
        if (!parseNumber(tok, v) || !std::isfinite(v)) return false;
        out.push_back(v);
      }
      return count >= 0 ? static_cast<int>(out.size()) == count : static_cast<int>(out.size()) >= -count;
    };
    std::vector<double> v;
    static const std::map<std::string, int> kCounts = {
        {"MOLARMASS", 1}, {"GASCONST", 1}, {"CRITICAL", 3}, {"REDUCING", -2}, {"TRIPLE", 3}, {"NBP", 1},
        {"ACENTRIC", 1},  {"DIPOLE", 1},   {"LIMITS", 4},   {"PSEUDOPURE", 1}};
    const auto count = kCounts.find(key);
    if (count != kCounts.end()) {
      // The table's -2 for REDUCING means two or more, so the upper bound of three is tested here.
      // With two numbers pred stays 0, which stands for the critical pressure.
      if (!numbers(count->second, v) || (key == "REDUCING" && v.size() > 3))
        return fail("the " + key + " line does not hold its numbers");
      if (key == "MOLARMASS") {
        fluid->M = v[0];
        haveMass = true;
      } else if (key == "GASCONST") {
        fluid->R = v[0];
      } else if (key == "CRITICAL") {
        fluid->Tc = v[0];
        fluid->pc = v[1];
        fluid->Dc = v[2];
        haveCritical = true;
        if (!(v[0] > 0 && v[0] < 1e4 && v[1] > 0 && v[1] < 1e7 && v[2] > 0 && v[2] < 1e3))
          return fail("the critical point is out of range");
      } else if (key == "REDUCING") {
        fluid->Tred = v[0];
        fluid->Dred = v[1];
        if (v.size() > 2) fluid->pred = v[2];
        if (!(v[0] > 0 && v[0] < 1e4 && v[1] > 0 && v[1] < 1e3) || (v.size() > 2 && !(v[2] > 0 && v[2] < 1e7)))
          return fail("the reducing state is out of range");
      } else if (key == "TRIPLE") {
        fluid->Ttp = v[0];
        fluid->ptp = v[1];
        fluid->Dtpl = v[2];
        // Zeros are accepted and stand for an unknown value; the defaults after the scan then fall
        // back on Tc and Dmax.
        if (!(v[0] >= 0 && v[0] < 1e4 && v[1] >= 0 && v[1] < 1e7 && v[2] >= 0 && v[2] < 1e3))
          return fail("the triple point is out of range");
      } else if (key == "NBP") {
        fluid->Tnbp = v[0];
      } else if (key == "ACENTRIC") {
        fluid->acentric = v[0];
      } else if (key == "DIPOLE") {
        fluid->dipole = v[0];
      } else if (key == "LIMITS") {
        fluid->Tmin = v[0];
        fluid->Tmax = v[1];
        fluid->pmax = v[2];
        fluid->Dmax = v[3];
        if (!(v[0] >= 0 && v[1] >= 0 && v[1] < 1e5 && v[2] >= 0 && v[2] < 1e9 && v[3] >= 0 && v[3] < 1e4))
          return fail("the limits are out of range");
      } else if (key == "PSEUDOPURE") {
        fluid->pseudoPure = v[0] != 0;
      }
    } else if (key == "REFSTATE") {
      std::string kind, rest;
      ss >> kind >> rest;
      if (kind != "TRIPLELIQUID" || !rest.empty()) return fail("the reference-state line is damaged");
      fluid->tripleLiquidZero = true;
    } else if (key == "A0") {
      IdealTerm t;
      const bool ok = parseIdealTerm(ss, t);
      if (!ok) return fail("an ideal-gas term is damaged");
      fluid->ideal.push_back(t);
    } else if (key == "SIGMA") {
      if (!numbers(3, v) || !(v[0] > 0)) return fail("a surface-tension term is damaged");
      // Terms add up over the SIGMA lines, but there is a single critical temperature: the last
      // line's value holds for all of them.
      fluid->sigmaTc = v[0];
      fluid->sigma.emplace_back(v[1], v[2]);
    } else if (key == "MELT") {
      std::string kind;
      MeltingPart part;
      ss >> kind;
      const bool simon = kind == "SIMON";
      // SIMON takes exactly six numbers. The other forms take four leading numbers and then pairs,
      // so the count must be even and at least six: eight numbers make two terms.
      if ((!simon && kind != "POLYTR" && kind != "POLYTHETA") || !numbers(simon ? 6 : -6, v) ||
          (!simon && v.size() % 2 != 0) || !(v[0] > 0) || !(v[1] >= v[0]) || !(v[2] > 0))
        return fail("the melting line is damaged");
      part.Tlo = v[0];
      part.Thi = v[1];
      part.T0 = v[2];
      part.p0 = v[3];
      if (simon) {
        part.kind = MeltingPart::Simon;
        part.a = v[4];
        part.c = v[5];
      } else {
        part.kind = kind == "POLYTR" ? MeltingPart::PolyTr : MeltingPart::PolyTheta;
        for (size_t k = 4; k + 1 < v.size(); k += 2) part.terms.emplace_back(v[k], v[k + 1]);
      }
      fluid->melting.push_back(part);
    } else if (key == "SUBL") {
      // SUBL form Tlo Tt pt a1 t1 ...: ln(p / pt) = (Tt / T) sum a_i u^t_i,
      // u = 1 - T / Tt (form ONEMINUS) or T / Tt (form RATIO)
      std::string kind;
      ss >> kind;
      SublimationLine& sl = fluid->sublimation;
      // Three leading numbers and then pairs make an odd count of at least five. A later SUBL line
      // replaces an earlier one, terms included.
      if ((kind != "ONEMINUS" && kind != "RATIO") || !numbers(-5, v) || v.size() % 2 != 1 || !(v[0] > 0) ||
          !(v[1] > v[0]) || !(v[2] > 0))
        return fail("the sublimation line is damaged");
      sl.ratio = kind == "RATIO";
      sl.Tlo = v[0];
      sl.Tt = v[1];
      sl.pt = v[2];
      sl.terms.clear();
      for (size_t k = 3; k + 1 < v.size(); k += 2) sl.terms.emplace_back(v[k], v[k + 1]);
    } else if (key == "AR") {
      std::string json, termError;
      std::getline(ss, json);
      if (!fluid->residual->addJson(json, termError)) return fail("the equation of state is damaged (" + termError + ")");
    } else if (key == "ANC") {
      std::string kind, json;
      ss >> kind;
      std::getline(ss, json);
      // A pV equation serves as ancP only while nothing better is there, and a later pS or pL
      // overwrites it, so the order of the lines does not matter. Where no target applies, the
      // equation is still parsed into scratch, so a damaged one refuses the file.
      Ancillary* a = kind == "pS" || kind == "pL" ? &fluid->ancP
                     : kind == "pV"               ? (fluid->ancP.valid() ? nullptr : &fluid->ancP)
                     : kind == "rhoL"             ? &fluid->ancDl
                     : kind == "rhoV"             ? &fluid->ancDv
                                                  : nullptr;
      Ancillary scratch;
      // Pa -> kPa and mol/m3 -> mol/dm3 alike
      if (!parseAncillary(json, 1e-3, a ? *a : scratch)) return fail("an ancillary equation is damaged");
      // Stored a second time as the dew line, whether or not it also went into ancP.
      if (kind == "pV") parseAncillary(json, 1e-3, fluid->ancPdew);
    } else if (key == "TRN") {
      std::string kind, json;
      ss >> kind;
      std::getline(ss, json);
      Json::CharReaderBuilder builder;
      std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
      Json::Value tv;
      std::string msg;
      if ((kind != "viscosity" && kind != "conductivity") ||
          !reader->parse(json.data(), json.data() + json.size(), &tv, &msg) || !(tv.isObject() || tv.isArray()))
        return fail("a transport correlation cannot be read");
      // Kept as text with its line number, so that the check after the scan can still name the
      // line when the correlation proves damaged.
      fluid->transport[kind] = json;
      fluid->transportLine[kind] = lineNo;
    } else if (!key.empty() && key[0] != '!' && key[0] != '#') {
      // A misspelt keyword refuses the file rather than silently losing its data; blank lines and
      // those starting with '!' or '#' pass.
      return fail("the line is not a data line");
    }
  }
  // The checks from here on concern the file as a whole, so their messages name its last line.
  lineNo = lastLine;
  if (!haveCritical || !haveMass) return fail("the critical point or the molar mass is missing");
  if (!afterEnd) return fail("the model data are missing");
  if (fluid->residual->empty()) return fail("the reference equation has no residual terms");
  // the values every model divides by or takes the logarithm of
  auto bad = [](double v) { return !std::isfinite(v) || v <= 0; };
  // Runs before the defaults, so a limit of 0 still means "not given" and only negative ones are
  // refused.
  if (bad(fluid->M) || fluid->M > 1e4 || bad(fluid->R) || fluid->R < 1 || fluid->R > 20 || fluid->Tmin < 0 ||
      fluid->Tmax < 0 || fluid->pmax < 0 || fluid->Dmax < 0 || fluid->acentric <= -1 || fluid->acentric > 10 ||
      fluid->Ttp < 0 || fluid->ptp < 0 || (fluid->Ttp > 0 && fluid->Ttp >= fluid->Tc))
    return fail("the model data are invalid");
  if (fluid->ideal.empty()) return fail("the ideal-gas terms are missing");
  if (fluid->Tred <= 0) fluid->Tred = fluid->Tc;
  if (fluid->Dred <= 0) fluid->Dred = fluid->Dc;
  // The order matters: Tmax uses Tmin, and DtplWidened may use Dmax. With Tc = 300 and neither
  // triple point nor limits, Tmin becomes 90 and Tmax the larger of 900 and 190.
  if (fluid->Tmin <= 0) fluid->Tmin = fluid->Ttp > 0 ? fluid->Ttp : 0.3 * fluid->Tc;
  if (fluid->Tmax <= fluid->Tmin) fluid->Tmax = std::max(3.0 * fluid->Tc, fluid->Tmin + 100.0);
  if (fluid->pmax <= 0) fluid->pmax = 100.0 * fluid->pc;
  if (fluid->Dmax <= 0) fluid->Dmax = 3.5 * fluid->Dc;
  fluid->DtplWidened = fluid->Dtpl > 0 ? 1.1 * fluid->Dtpl : fluid->Dmax;
  if (fluid->Tnbp <= 0) fluid->Tnbp = 0.7 * fluid->Tc;
  {
    // a transport correlation of a known form must read whole
    TransportCorrelation check;
    // Gives the name of the damaged correlation, or an empty string. The name is also the key
    // under which its line number was stored.
    const std::string which = check.damagedIn(*fluid);
    if (!which.empty()) {
      lineNo = fluid->transportLine[which];
      return fail("the " + which + " correlation is damaged");
    }
  }
  if (!gergLines.empty()) {
    std::shared_ptr<FluidData> gerg;
    // Passing lineNo lets the reader point fail at the "FEK" line at fault.
    const std::string why = readGergEquation(*fluid, gergLines, gerg, lineNo);
    if (!why.empty()) return fail(why);
    fluid->gerg = gerg;
  }
  // Reached only when every check has passed, so a refused file is read afresh on the next
  // attempt.
  cache()[path] = fluid;
  return fluid;
}

}  // namespace praxol
