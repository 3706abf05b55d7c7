#include "fluid.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <dirent.h>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/stat.h>

#include <json/json.h>

#include "reference.hpp"

namespace praxol {

namespace {

std::string upper(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string rtrim(std::string s) {
  while (!s.empty() && (std::isspace(static_cast<unsigned char>(s.back())) || s.back() == '\0')) s.pop_back();
  return s;
}

// Header value: the text before the first '!', right-trimmed.
std::string headerValue(const std::string& line) {
  return rtrim(line.substr(0, line.find('!')));
}

bool exists(const std::string& p, bool* isDir = nullptr) {
  struct stat st {};
  if (stat(p.c_str(), &st) != 0) return false;
  if (isDir) *isDir = S_ISDIR(st.st_mode);
  return true;
}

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
  if (!(a.Tr > 0) || !(a.red > 0) || !std::isfinite(a.Tr) || !std::isfinite(a.red)) return false;
  out = a;
  return true;
}

// Largest fluid file read; a fluid file is a few kilobytes.
constexpr off_t kMaxFileSize = 4 << 20;

}  // namespace

double Ancillary::at(double T) const {
  const double theta = std::max(1.0 - T / Tr, 0.0);
  double s = 0;
  for (size_t i = 0; i < n.size(); ++i) s += n[i] * std::pow(theta, t[i]);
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
  content.resize(static_cast<size_t>(in.gcount()));
  return true;
}

double MeltingPart::pressure(double T) const {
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

double FluidData::meltingPressure(double T) const {
  const MeltingPart* last = nullptr;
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
      case IdealTerm::PlanckEinstein: {
        const double th = term.t;
        const double ex = std::exp(-th * tau);
        f += term.n * std::log1p(-ex);
        const double r = ex / (1.0 - ex);  // 1 / (e^{th tau} - 1)
        ft += term.n * th * r;
        ftt -= term.n * th * th * r * (1.0 + r);
        break;
      }
      case IdealTerm::PlanckEinsteinGen: {
        // n ln(c + d exp(t tau)), evaluated without overflow
        const double c = term.c, d = term.d, t = term.t;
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
  r.aT = -tau * ft;
  r.aTT = tau * tau * ftt + 2.0 * tau * ft;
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
  std::string built = path[0] == '/' ? "/" : "";
  size_t start = path[0] == '/' ? 1 : 0;
  for (size_t i = start; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    if (part.empty() || part == ".") continue;
    std::string base = built.empty() ? "." : built;
    std::string candidate = built + part;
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

void clearFluidCache() { cache().clear(); }

FluidPtr loadFluid(const std::string& rawPath, std::string& error) {
  const std::string path = resolvePath(rawPath);
  bool isDir = false;
  if (path.empty() || !exists(path, &isDir) || isDir) {
    error = "Fluid file does not exist: " + rawPath;
    return nullptr;
  }
  auto it = cache().find(path);
  if (it != cache().end()) return it->second;

  std::string content, why;
  if (!readRegularFile(path, content, why)) {
    error = "Fluid file " + why + ": " + rawPath;
    return nullptr;
  }
  std::istringstream in(content);
  auto fluid = std::make_shared<FluidData>();
  fluid->path = path;
  fluid->residual = std::make_shared<TermSum>();
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  if (lines.size() < 16) {
    error = "Fluid file is not a valid fluid file: " + rawPath;
    return nullptr;
  }
  fluid->shortName = headerValue(lines[0]);
  fluid->cas = headerValue(lines[1]);
  fluid->fullName = headerValue(lines[2]);
  fluid->formula = headerValue(lines[3]);
  fluid->defaultRef = upper(headerValue(lines[13]));
  // model sections and data lines
  bool afterEnd = false;
  bool haveCritical = false, haveMass = false;
  for (size_t i = 16; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (!afterEnd) {
      if (l.rfind("@END", 0) == 0) {
        afterEnd = true;
        continue;
      }
      if (l.size() >= 4 && (l[0] == '#' || l[0] == '@') && i + 1 < lines.size()) {
        ModelEntry m;
        m.kind = upper(l.substr(1, 3));
        m.recommended = l[0] == '#';
        m.code = upper(rtrim(lines[i + 1].substr(0, 3)));
        fluid->models.push_back(m);
      }
      continue;
    }
    std::istringstream ss(l);
    std::string key;
    ss >> key;
    if (key == "MOLARMASS") {
      ss >> fluid->M;
      haveMass = true;
    } else if (key == "GASCONST") {
      ss >> fluid->R;
    } else if (key == "CRITICAL") {
      ss >> fluid->Tc >> fluid->pc >> fluid->Dc;
      haveCritical = true;
    } else if (key == "REDUCING") {
      ss >> fluid->Tred >> fluid->Dred;
    } else if (key == "TRIPLE") {
      ss >> fluid->Ttp >> fluid->ptp >> fluid->Dtpl;
    } else if (key == "NBP") {
      ss >> fluid->Tnbp;
    } else if (key == "ACENTRIC") {
      ss >> fluid->acentric;
    } else if (key == "DIPOLE") {
      ss >> fluid->dipole;
    } else if (key == "LIMITS") {
      ss >> fluid->Tmin >> fluid->Tmax >> fluid->pmax >> fluid->Dmax;
    } else if (key == "PSEUDOPURE") {
      int v = 0;
      ss >> v;
      fluid->pseudoPure = v != 0;
    } else if (key == "A0") {
      std::string kind;
      ss >> kind;
      IdealTerm t;
      if (kind == "LEAD") {
        t.kind = IdealTerm::Lead;
        ss >> t.n >> t.t;
      } else if (kind == "LOGTAU") {
        t.kind = IdealTerm::LogTau;
        ss >> t.n;
      } else if (kind == "POWER") {
        t.kind = IdealTerm::Power;
        ss >> t.n >> t.t;
      } else if (kind == "PE") {
        t.kind = IdealTerm::PlanckEinstein;
        ss >> t.n >> t.t;
      } else if (kind == "PEGEN") {
        t.kind = IdealTerm::PlanckEinsteinGen;
        ss >> t.n >> t.c >> t.d >> t.t;
      } else {
        continue;
      }
      fluid->ideal.push_back(t);
    } else if (key == "SIGMA") {
      double tc, a, n;
      ss >> tc >> a >> n;
      fluid->sigmaTc = tc;
      fluid->sigma.emplace_back(a, n);
    } else if (key == "MELT") {
      std::string kind;
      MeltingPart part;
      ss >> kind >> part.Tlo >> part.Thi >> part.T0 >> part.p0;
      if (kind == "SIMON") {
        part.kind = MeltingPart::Simon;
        ss >> part.a >> part.c;
      } else {
        part.kind = kind == "POLYTR" ? MeltingPart::PolyTr : MeltingPart::PolyTheta;
        double a, t;
        while (ss >> a >> t) part.terms.emplace_back(a, t);
      }
      fluid->melting.push_back(part);
    } else if (key == "SUBL") {
      ss >> fluid->sublimationA;
    } else if (key == "AR") {
      std::string json, termError;
      std::getline(ss, json);
      if (!fluid->residual->addJson(json, termError)) {
        error = "Fluid file has a damaged equation of state (" + termError + "): " + rawPath;
        return nullptr;
      }
    } else if (key == "ANC") {
      std::string kind, json;
      ss >> kind;
      std::getline(ss, json);
      Ancillary* a = kind == "pS" || kind == "pL" ? &fluid->ancP
                     : kind == "pV"               ? (fluid->ancP.valid() ? nullptr : &fluid->ancP)
                     : kind == "rhoL"             ? &fluid->ancDl
                     : kind == "rhoV"             ? &fluid->ancDv
                                                  : nullptr;
      // Pa -> kPa and mol/m3 -> mol/dm3 alike
      if (a && !parseAncillary(json, 1e-3, *a)) {
        error = "Fluid file has a damaged ancillary equation: " + rawPath;
        return nullptr;
      }
    } else if (key == "TRN") {
      std::string kind, json;
      ss >> kind;
      std::getline(ss, json);
      fluid->transport[kind] = json;
    }
  }
  if (!haveCritical || !haveMass || fluid->Tc <= 0 || fluid->pc <= 0 || fluid->Dc <= 0 || fluid->M <= 0) {
    error = "Fluid file has no usable model data: " + rawPath;
    return nullptr;
  }
  // the values every model divides by or takes the logarithm of
  auto bad = [](double v) { return !std::isfinite(v) || v <= 0; };
  if (bad(fluid->R) || fluid->R < 1 || fluid->R > 20 || fluid->ideal.empty() || !std::isfinite(fluid->Tc) ||
      !std::isfinite(fluid->pc) || !std::isfinite(fluid->Dc) || !std::isfinite(fluid->M) ||
      (fluid->Tred != 0 && bad(fluid->Tred)) || (fluid->Dred != 0 && bad(fluid->Dred)) || fluid->Tmin < 0 ||
      fluid->Tmax < 0 || fluid->pmax < 0 || fluid->Dmax < 0 || fluid->acentric <= -1 || fluid->Ttp < 0 ||
      fluid->ptp < 0) {
    error = "Fluid file has invalid model data: " + rawPath;
    return nullptr;
  }
  for (const auto& t : fluid->ideal) {
    if (!std::isfinite(t.n) || !std::isfinite(t.t) || !std::isfinite(t.c) || !std::isfinite(t.d)) {
      error = "Fluid file has invalid ideal-gas terms: " + rawPath;
      return nullptr;
    }
  }
  if (fluid->Tred <= 0) fluid->Tred = fluid->Tc;
  if (fluid->Dred <= 0) fluid->Dred = fluid->Dc;
  if (fluid->Tmin <= 0) fluid->Tmin = fluid->Ttp > 0 ? fluid->Ttp : 0.3 * fluid->Tc;
  if (fluid->Tmax <= fluid->Tmin) fluid->Tmax = std::max(3.0 * fluid->Tc, fluid->Tmin + 100.0);
  if (fluid->pmax <= 0) fluid->pmax = 100.0 * fluid->pc;
  if (fluid->Dmax <= 0) fluid->Dmax = 3.5 * fluid->Dc;
  if (fluid->Tnbp <= 0) fluid->Tnbp = 0.7 * fluid->Tc;
  cache()[path] = fluid;
  return fluid;
}

}  // namespace praxol
