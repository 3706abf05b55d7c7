/*
 * Turns the coefficients stored with a fluid into callable viscosity and conductivity parts, then
 * evaluates them at a temperature and density. Parsing runs once per fluid, viscosity before
 * conductivity, because one conductivity form borrows the dilute gas of the viscosity. Each
 * recognised form becomes a closure over copied numbers, or a set of closures whose results are
 * added. An evaluation passes one shared context through them; it keeps the equation-of-state
 * point, the dilute-gas viscosity and the viscosity, so the viscosity has to come before the
 * conductivity that divides by it. Unreadable coefficients are caught while parsing, whereas a
 * failure during evaluation comes out as NaN.
 */
#include "transport.hpp"

#include "reference.hpp"

#include <json/json.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>

namespace praxol {

// Fit of the reduced collision integral in Ts = T / (epsilon/k), with the small periodic term that
// ljOmega22 leaves out. At Ts = 1 the first three terms give 1.5925 and the sine term raises that
// to 1.5931. Chung's method uses this one, kineticTheory the other; swapping them shifts results
// in the fourth digit.
double collisionIntegral22(double Ts) {
  return 1.16145 * std::pow(Ts, -0.14874) + 0.52487 * std::exp(-0.77320 * Ts) +
         2.16178 * std::exp(-2.43787 * Ts) -
         6.435e-4 * std::pow(Ts, 0.14874) * std::sin(18.0323 * std::pow(Ts, -0.76830) - 7.27371);
}

namespace {

constexpr double kAvogadro = 6.02214076e23;
constexpr double kPi = 3.14159265358979323846;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Boltzmann's constant of the critical enhancement where a correlation names none
constexpr double kBoltzmannDefault = 1.3806488e-23;

// A text that parses but holds a bare number or string is refused too, so callers may rely on
// getting an object or an array.
bool parseJson(const std::string& text, Json::Value& v) {
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string msg;
  return reader->parse(text.data(), text.data() + text.size(), &v, &msg) && (v.isObject() || v.isArray());
}

// A correlation's coefficients that do not read: the correlation is damaged.
struct Damaged : std::runtime_error {
  // Carries no detail: parseViscosity and parseConductivity catch it, clear what they had set and
  // answer false.
  Damaged() : std::runtime_error("damaged") {}
};

// Reads the numbers of one JSON object; a missing or non-finite one throws.
struct J {
  // A reference, not a copy: the parsed JSON must outlive every J made from it. The closures built
  // below therefore copy out the numbers they need and keep no J.
  const Json::Value& v;
  // The isObject test comes first because JsonCpp rejects a lookup by name on a value that is
  // neither an object nor null.
  bool has(const char* k) const { return v.isObject() && v.isMember(k); }
  J operator[](const char* k) const {
    if (!has(k) || !v[k].isObject()) throw Damaged();
    return J{v[k]};
  }
  double num(const char* k) const {
    if (!has(k) || !v[k].isNumeric() || !std::isfinite(v[k].asDouble())) throw Damaged();
    return v[k].asDouble();
  }
  // The default stands in for an absent key only. A key that is present but not a finite number
  // still throws.
  double num(const char* k, double def) const { return has(k) ? num(k) : def; }
  // For values that end up as divisors or under roots and logarithms; zero is refused as well as
  // negative numbers.
  double positive(const char* k) const {
    const double x = num(k);
    if (!(x > 0)) throw Damaged();
    return x;
  }
  // n > 0: at least n numbers, of which the first n are taken (a list of
  // exponents may run longer than its coefficients)
  std::vector<double> arr(const char* k, size_t n = 0) const {
    // With n = 0 the whole list is taken and may be empty. With n = 3 a list of five gives its
    // first three, and a list of two throws.
    if (!has(k) || !v[k].isArray() || (n > 0 && v[k].size() < n)) throw Damaged();
    std::vector<double> out;
    for (const auto& e : v[k]) {
      // Entries past the first n are checked as well, so a bad fifth number damages the
      // correlation even where only three are kept.
      if (!e.isNumeric() || !std::isfinite(e.asDouble())) throw Damaged();
      if (n == 0 || out.size() < n) out.push_back(e.asDouble());
    }
    return out;
  }
  std::vector<double> arrOr(const char* k) const { return has(k) ? arr(k) : std::vector<double>{}; }
  // Does not throw: a missing or non-text value gives an empty string, which matches no known
  // form, so the correlation counts as unknown rather than damaged.
  std::string str(const char* k) const { return has(k) && v[k].isString() ? v[k].asString() : std::string(); }
};

double sq(double x) { return x * x; }

// sum a_i x^t_i
double powerSum(const std::vector<double>& a, const std::vector<double>& t, double x) {
  // The exponent list must be at least as long as a; callers ensure it by reading it with arr("t",
  // a.size()). An empty a gives 0.
  double s = 0;
  for (size_t i = 0; i < a.size(); ++i) s += a[i] * std::pow(x, t[i]);
  return s;
}

// The entries of a list of alternative correlations, or the one object.
Json::Value entries(const Json::Value& v) {
  // Returns a copy in either case, so pointers into the result are valid only while the caller
  // keeps that result alive.
  if (v.isArray()) return v;
  Json::Value a(Json::arrayValue);
  a.append(v);
  return a;
}

// sum c_n x^i_n y^j_n for small whole exponents i_n, j_n (from powers built by
// multiplication)
struct IntPowerSum {
  std::vector<int> i, j;
  std::vector<double> c;
  int maxI = 0, maxJ = 0;
  IntPowerSum() = default;
  IntPowerSum(const std::vector<double>& is, const std::vector<double>& js, const std::vector<double>& cs) : c(cs) {
    for (size_t n = 0; n < cs.size(); ++n) {
      // The bound of 12 matches the 13-element power tables in at(). Raising one without the other
      // would write past those arrays.
      if (is[n] != std::floor(is[n]) || js[n] != std::floor(js[n]) || is[n] < 0 || js[n] < 0 || is[n] > 12 ||
          js[n] > 12)
        throw std::invalid_argument("exponent");
      i.push_back(static_cast<int>(is[n]));
      j.push_back(static_cast<int>(js[n]));
      maxI = std::max(maxI, i.back());
      maxJ = std::max(maxJ, j.back());
    }
  }
  double at(double x, double y) const {
    // Powers 0 to 12 on the stack. Only entries up to maxI and maxJ are filled, which is enough
    // because no stored exponent exceeds them. A term with i = 2, j = 1, c = 3 at (2, 5) adds 3 *
    // 4 * 5 = 60.
    double px[13], py[13];
    px[0] = py[0] = 1.0;
    for (int k = 1; k <= maxI; ++k) px[k] = px[k - 1] * x;
    for (int k = 1; k <= maxJ; ++k) py[k] = py[k - 1] * y;
    double s = 0;
    for (size_t n = 0; n < c.size(); ++n) s += c[n] * px[i[n]] * py[j[n]];
    return s;
  }
};

// Collision integral of viscosity for the Lennard-Jones potential (Neufeld,
// Janzen and Aziz, without their small periodic term).
double ljOmega22(double Ts) {
  return 1.16145 * std::pow(Ts, -0.14874) + 0.52487 * std::exp(-0.77320 * Ts) + 2.16178 * std::exp(-2.43787 * Ts);
}

// Chapman-Enskog dilute-gas viscosity (Pa s); M kg/mol, sigma m.
double kineticTheory(double T, double M, double sigma, double epsk) {
  // The constant expects the molar mass in g/mol and the diameter in nm, hence the factors 1000
  // and 1e9. With M = 0.03, T = epsk = 300 and sigma = 0.4e-9: sqrt(9000) = 94.87, over 0.16 *
  // 1.5925, times 26.692e-9 gives about 9.9e-6 Pa s.
  const double sigmaNm = sigma * 1e9;
  return 26.692e-9 * std::sqrt(1000.0 * M * T) / (sigmaNm * sigmaNm * ljOmega22(T / epsk));
}

// A term of the correlation whose coefficients the fluid data keep apart:
// the special data and its name.
struct Special {
  std::string name;
  // Points into the parsed JSON and is valid only during parsing. Null when the entry has no data
  // object.
  const Json::Value* data = nullptr;
};

// Without a "hardcoded" key the name stays empty and data null, so comparisons with known names
// simply fail.
Special special(const Json::Value& v) {
  Special s;
  if (v.isObject() && v.isMember("hardcoded")) {
    s.name = v.get("special", "").asString();
    if (v.isMember("data") && v["data"].isObject()) s.data = &v["data"];
    // The "special" name wins; the "hardcoded" one is used only when that is missing or empty.
    if (s.name.empty()) s.name = v["hardcoded"].asString();
  }
  return s;
}

}  // namespace

// One evaluation: the state and what the parts share.
struct TransportCorrelation::Ctx {
  const FluidData& f;
  const TransportEos& eos;
  double T, rho;       // K, mol/m3
  double M;            // kg/mol
  // Filled by evaluate and viscosityBackground before any part runs, since the initial-density
  // term and some conductivity forms multiply by it.
  double eta0 = kNaN;  // dilute-gas viscosity, Pa s
  double eta = kNaN;   // the fluid's viscosity, Pa s (for the critical enhancements)
  // Turns false once the equation of state fails at this state and is not set back. Parts may go
  // on computing after that; whoever made the context discards their result.
  bool ok = true;

  // The correlation whose fluid this context describes. For a conformal state this is the
  // reference fluid's correlation, so its own reference isotherm is used.
  const TransportCorrelation* owner = nullptr;

  Ctx(const FluidData& fl, const TransportEos& e, double t, double r, const TransportCorrelation* o)
      : f(fl), eos(e), T(t), rho(r), M(fl.M / 1000.0), owner(o) {}
  double rhomass() const { return rho * M; }
  // Evaluates the equation of state at most once per context, however many parts ask. The flag is
  // set before the call so that a failure is remembered too; after one, the returned point has no
  // meaning and ok must be checked.
  const EosPoint& pt() {
    if (!have_) {
      have_ = true;
      if (!eos.at(f, T, rho, pt_)) ok = false;
    }
    return pt_;
  }
  // (drho/dp)_T at another temperature and the same density, mol/(m3 Pa)
  double drhodpAt(double T2) {
    // T2memo_ starts as NaN, which differs from every number, so the first call always computes.
    // One remembered temperature is enough while the parts of a correlation ask for a single
    // reference temperature.
    if (T2 != T2memo_) {
      T2memo_ = T2;
      const double d = owner->dpdrhoAlongReference(eos, T2, rho);
      // A slope that is zero, negative or NaN becomes NaN here, which the critical enhancements
      // read as "no enhancement".
      drhodp2_ = d > 0 ? 1.0 / d : kNaN;
    }
    return drhodp2_;
  }

 private:
  bool have_ = false;
  EosPoint pt_;
  double T2memo_ = kNaN, drhodp2_ = kNaN;
};

namespace {

using Ctx = TransportCorrelation::Ctx;
using Part = TransportCorrelation::Part;
using DiluteFn = std::function<double(double)>;

// ---------------------------------------------------------------- viscosity

// Dilute-gas forms (Pa s as a function of T).
DiluteFn diluteViscosityForm(const J& v, const J& di, const FluidData& f) {
  // Returns null for a form it does not know, which leaves the fluid to the estimate, and throws
  // Damaged for a known form whose numbers do not read. The two outcomes must stay distinct,
  // because only the second marks the correlation as damaged.
  const std::string type = di.str("type");
  const Special sp = special(di.v);
  if (type == "collision_integral") {
    const double C = di.num("C"), M = di.positive("molar_mass"), sigma = v.positive("sigma_eta"),
                 epsk = v.positive("epsilon_over_k");
    const auto a = di.arr("a"), t = di.arr("t", a.size());
    // The collision integral is the exponential of a power sum in ln(T / epsk). Below T = epsk
    // that logarithm is negative, where pow gives a number only for whole exponents.
    return [=](double T) {
      const double sigmaNm = sigma * 1e9;
      return C * std::sqrt(1000.0 * M * T) / (sigmaNm * sigmaNm * std::exp(powerSum(a, t, std::log(T / epsk))));
    };
  }
  if (type == "collision_integral_powers_of_Tstar") {
    const double C = di.num("C"), Tr = di.positive("T_reducing");
    const auto a = di.arr("a"), t = di.arr("t", a.size());
    // Here the power sum itself is the divisor, with no exponential, and neither molar mass nor
    // diameter enters, so C alone sets the scale.
    return [=](double T) { return C * std::sqrt(T) / powerSum(a, t, T / Tr); };
  }
  if (type == "kinetic_theory") {
    // Takes the fluid's own molar mass, in contrast to the collision_integral form, which reads
    // one from the correlation.
    const double M = f.M / 1000.0, sigma = v.positive("sigma_eta"), epsk = v.positive("epsilon_over_k");
    return [=](double T) { return kineticTheory(T, M, sigma, epsk); };
  }
  if (type == "powers_of_T") {
    const auto a = di.arr("a"), t = di.arr("t", a.size());
    return [=](double T) { return powerSum(a, t, T); };
  }
  if (type == "powers_of_Tr") {
    const double Tr = di.positive("T_reducing");
    const auto a = di.arr("a"), t = di.arr("t", a.size());
    return [=](double T) { return powerSum(a, t, T / Tr); };
  }
  if (sp.data && sp.name == "Ethane.viscosity.dilute") {
    const J d{*sp.data};
    const double epsk = d.positive("epsilon_over_k"), factor = d.num("factor");
    const auto C = d.arr("C");
    return [=](double T) {
      const double Ts = T / epsk;
      double s = 0;
      // The exponents climb by thirds from -1: the first coefficient goes with 1/Ts, the fourth
      // with Ts^0. The closing 1e-6 converts from uPa s.
      for (size_t i = 0; i < C.size(); ++i) s += C[i] * std::pow(Ts, static_cast<double>(i) / 3.0 - 1.0);
      return factor * std::sqrt(Ts) * s * 1e-6;
    };
  }
  if (sp.data && sp.name == "CarbonDioxide.viscosity") {
    // This fluid's data object holds both "dilute" and "higher_order"; specialHigherOrder looks up
    // the same name for the second half.
    const J d = J{*sp.data}["dilute"];
    const auto a = d.arr("a", 7);
    const double factor = d.num("factor");
    return [=](double T) {
      const double T3 = std::cbrt(T);
      const double den = a[0] + a[1] * std::pow(T, 1.0 / 6.0) + a[2] * std::exp(a[3] * T3) +
                         (a[4] + a[5] * T3) / std::exp(T3) + a[6] * std::sqrt(T);
      return factor * std::sqrt(T) / den;
    };
  }
  if (sp.data && sp.name == "Cyclohexane.viscosity.dilute") {
    const J d{*sp.data};
    const auto a = d.arr("a", 3);
    const double factor = d.num("factor");
    return [=](double T) { return factor * std::sqrt(T) / std::exp(a[0] + a[1] / T + a[2] / (T * T)) * 1e-6; };
  }
  // Tells parseViscosity that the form is unknown.
  return nullptr;
}

// Modified Batschinski-Hildebrand higher-order term (Pa s).
Part batschinskiHildebrand(const J& ho) {
  const double Tred = ho.positive("T_reduce"), Dred = ho.positive("rhomolar_reduce");
  const auto a = ho.arr("a");
  const size_t k = a.size();
  // The length of a sets the number of terms; shorter companion lists throw, longer ones are cut.
  const auto d1 = ho.arr("d1", k), t1 = ho.arr("t1", k), g = ho.arr("gamma", k), l = ho.arr("l", k);
  const auto fc = ho.arr("f"), d2 = ho.arr("d2", fc.size()), t2 = ho.arr("t2", fc.size());
  const auto gg = ho.arr("g"), h = ho.arr("h", gg.size()), p = ho.arr("p"), q = ho.arr("q", p.size());
  return [=](Ctx& c) {
    const double tau = Tred / c.T, delta = c.rho / Dred;
    double S = 0;
    for (size_t i = 0; i < k; ++i) {
      double term = a[i] * std::pow(delta, d1[i]) * std::pow(tau, t1[i]);
      // The exponent takes gamma with its own sign, so a decaying term needs a negative gamma. The
      // conductivity residual further down puts a minus sign in front instead; the two conventions
      // must not be mixed.
      if (g[i] != 0) term *= std::exp(g[i] * std::pow(delta, l[i]));
      S += term;
    }
    // The reduced density at which the free-volume term diverges, itself a function of
    // temperature.
    const double delta0 = powerSum(gg, h, tau) / powerSum(p, q, tau);
    for (size_t i = 0; i < fc.size(); ++i) {
      // Besides saving work, the skip keeps an undefined delta0 (0/0 when the g and p lists are
      // empty) out of the sum.
      if (fc[i] == 0) continue;
      // The bracket vanishes at zero density and grows without bound as delta nears delta0: with
      // delta0 = 3 and delta = 1 it is 1/2 - 1/3 = 1/6.
      S += fc[i] * std::pow(delta, d2[i]) * std::pow(tau, t2[i]) * (1.0 / (delta0 - delta) - 1.0 / delta0);
    }
    return S;
  };
}

// Friction theory: the viscosity from the repulsive and attractive parts of
// the pressure (in bar) of the equation of state.
Part frictionTheory(const J& ho) {
  const double Tred = ho.positive("T_reduce"), c1 = ho.num("c1", 0), c2 = ho.num("c2", 0);
  struct K {
    std::vector<double> A;
    double N = 0;
  };
  // An absent coefficient group leaves A empty, which kap() below turns into a zero contribution.
  // A group that is present needs three numbers, while its exponent may fall back to the default.
  auto term = [&](const char* a, const char* n, double defN) {
    K k;
    if (ho.has(a)) {
      k.A = ho.arr(a, 3);
      k.N = ho.num(n, defN);
    }
    return k;
  };
  // Adrdr has no exponent key of its own: it shares Nrr with Arr.
  const K ki = term("Ai", "Ni", 1), ka = term("Aa", "Na", 1), kr = term("Ar", "Nr", 1),
          kaa = term("Aaa", "Naa", 1), krr = term("Arr", "Nrr", 1), kdrdr = term("Adrdr", "Nrr", 1),
          kii = term("Aii", "Nii", 1), krrr = term("Arrr", "Nrrr", 1), kaaa = term("Aaaa", "Naaa", 1);
  // The linear attractive and repulsive terms are required; the other groups are optional.
  if (ka.A.empty() || kr.A.empty()) throw Damaged();
  return [=](Ctx& c) {
    const double tau = Tred / c.T;
    const double psi1 = std::exp(tau) - c1, psi2 = std::exp(tau * tau) - c2;
    auto kap = [&](const K& k) {
      return k.A.empty() ? 0.0 : (k.A[0] + k.A[1] * psi1 + k.A[2] * psi2) * std::pow(tau, k.N);
    };
    // The ok flag is not tested here: if the equation failed, evaluate or viscosityBackground
    // replaces the sum by NaN.
    const EosPoint& e = c.pt();
    // The repulsive part is T dp/dT and the attractive part is what remains. With p = 100 bar and
    // T dp/dT = 300 bar, pa = -200 bar.
    const double p = e.p / 1e5, pr = c.T * e.dpdT / 1e5, pa = p - pr, pid = c.rho * e.R * c.T / 1e5;
    // The repulsive pressure less the ideal-gas pressure. The linear repulsive term and Adrdr use
    // this difference, whereas Arr and Arrr use the full pr.
    const double dpr = pr - pid;
    return kap(ki) * pid + kap(kr) * dpr + kap(ka) * pa + kap(kii) * pid * pid + kap(kdrdr) * dpr * dpr +
           kap(krr) * pr * pr + kap(kaa) * pa * pa + kap(krrr) * pr * pr * pr + kap(kaaa) * pa * pa * pa;
  };
}

// The higher-order terms kept apart by the data (Pa s).
Part specialHigherOrder(const Special& sp, const FluidData& f) {
  if (!sp.data) return nullptr;
  const J d{*sp.data};
  if (sp.name == "Ethane.viscosity.higher_order") {
    const double Tc = d.positive("T_c"), Dc = d.positive("rho_c"), factor = d.num("factor");
    const auto r = d.arr("r", 11), s = d.arr("s", 11), g = d.arr("g", 11);
    return [=](Ctx& c) {
      const double delta = c.rho / Dc, tau = Tc / c.T;
      // Terms 0 to 8 form the numerator, terms 9 and 10 the denominator, which starts from 1. All
      // share one index into r, s and g, so the order of the lists matters.
      double num = 0, den = 1;
      for (int i = 0; i < 9; ++i) num += g[i] * std::pow(delta, r[i]) * std::pow(tau, s[i]);
      for (int i = 9; i < 11; ++i) den += g[i] * std::pow(delta, r[i]) * std::pow(tau, s[i]);
      return factor * num / den * 1e-6;
    };
  }
  if (sp.name == "CarbonDioxide.viscosity") {
    const J h = d["higher_order"];
    const double c1 = h.num("c1"), c2 = h.num("c2"), gamma = h.num("gamma"), rhotL = h.positive("rho_tL"),
                 den = h.positive("denominator");
    const double Tt = f.Ttp, M = f.M / 1000.0, R = f.R;
    // The triple-point temperature is the reducing temperature of this form, so without one the
    // correlation cannot be used.
    if (!(Tt > 0)) throw Damaged();
    // Depends on the fluid only, so it is worked out once while parsing.
    const double etatL = std::pow(rhotL, 2.0 / 3.0) * std::sqrt(R * Tt) / (std::pow(M, 1.0 / 6.0) * den);
    return [=](Ctx& c) {
      const double Tr = c.T / Tt, rr = c.rhomass() / rhotL;
      // rr is the mass density over rho_tL. The last term has a pole at Tr = c2.
      return etatL * (c1 * Tr * rr * rr * rr + (rr * rr + std::pow(rr, gamma)) / (Tr - c2));
    };
  }
  if (sp.name == "Hydrogen.viscosity.higher_order") {
    const double Tc = d.positive("T_c"), factor = d.positive("rho_r_factor");
    const auto cc = d.arr("c", 6);
    return [=](Ctx& c) {
      // The factor multiplies the mass density, where the other forms divide by a reducing
      // density.
      const double Tr = c.T / Tc, rr = factor * c.rhomass();
      return cc[0] * rr * rr *
             std::exp(cc[1] * Tr + cc[2] / Tr + cc[3] * rr * rr / (cc[4] + Tr) + cc[5] * std::pow(rr, 6));
    };
  }
  // Read with defaults rather than required, because names this function does not know get here
  // too and must return null, not throw.
  const double Tc = d.num("T_c", 0), Dc = d.num("rho_c", 0);
  if (sp.name == "n-Hexane.viscosity.higher_order") {
    const auto k = d.arr("c", 9);
    return [=](Ctx& c) {
      const double Tr = c.T / Tc, r = c.rhomass() / Dc;
      // The four hydrocarbon forms below share the factor r^(2/3) sqrt(Tr), which makes them
      // vanish at zero density. For this fluid and n-heptane the coefficients give Pa s directly.
      return std::pow(r, 2.0 / 3.0) * std::sqrt(Tr) *
             (k[0] / Tr + k[1] / (k[2] + Tr + k[3] * r * r) +
              k[4] * (1 + r) / (k[5] + k[6] * Tr + k[7] * r + r * r + k[8] * r * Tr));
    };
  }
  if (sp.name == "n-Heptane.viscosity.higher_order") {
    const auto k = d.arr("c", 8);
    return [=](Ctx& c) {
      const double Tr = c.T / Tc, r = c.rhomass() / Dc;
      return std::pow(r, 2.0 / 3.0) * std::sqrt(Tr) *
             (k[0] * r + k[1] * r * r + k[2] * r * r * r + k[3] * r / (k[4] + k[5] * Tr + k[6] * r + r * r + k[7] * r * Tr));
    };
  }
  if (sp.name == "Toluene.viscosity.higher_order") {
    const auto k = d.arr("c", 6);
    return [=](Ctx& c) {
      const double Tr = c.T / Tc, r = c.rhomass() / Dc;
      // For toluene and benzene the coefficients give uPa s, hence the 1e-6 that the two forms
      // above lack.
      return 1e-6 * std::pow(r, 2.0 / 3.0) * std::sqrt(Tr) *
             ((k[0] * r + k[1] * std::pow(r, 4)) / Tr + k[2] * r * r * r / (r * r + k[3] + k[4] * Tr) + k[5] * r);
    };
  }
  if (sp.name == "Benzene.viscosity.higher_order") {
    const auto k = d.arr("c", 9);
    return [=](Ctx& c) {
      const double Tr = c.T / Tc, r = c.rhomass() / Dc;
      return 1e-6 * std::pow(r, 2.0 / 3.0) * std::sqrt(Tr) *
             (k[0] * r * r + k[1] * r / (k[2] + k[3] * Tr + k[4] * r) + (k[5] * r + k[6] * r * r) / (k[7] + k[8] * r * r));
    };
  }
  // An unknown name: parseViscosity then takes no part of the correlation, the dilute gas
  // included.
  return nullptr;
}

IntPowerSum intPowers(const std::vector<double>& i, const std::vector<double>& j, const std::vector<double>& c) {
  // The parse functions catch only Damaged, so the exception of IntPowerSum has to be translated
  // or it would escape them.
  try {
    return IntPowerSum(i, j, c);
  } catch (const std::invalid_argument&) {
    throw Damaged();
  }
}

// Y of the water viscosity's critical enhancement at the correlation length xi (m).
double waterY(double xi, double qC, double qD, double seriesBelow) {
  // none
  const double qc = qC * xi, qd = qD * xi;
  // The limit is compared with xi itself, in metres, not with the product qC * xi. For small xi
  // the closed form subtracts nearly equal terms and divides by qc cubed, which loses digits, so
  // the series takes over.
  if (xi <= seriesBelow) {
    return 0.2 * qc * std::pow(qd, 5) * (1.0 - qc + qc * qc - 765.0 / 504.0 * qd * qd);
  }
  // Equal to atan(qd), an angle from 0 up to pi/2.
  const double psiD = std::acos(1.0 / std::sqrt(1.0 + qd * qd));
  const double w = std::sqrt(std::fabs((qc - 1.0) / (qc + 1.0))) * std::tan(psiD / 2.0);
  // The logarithm holds for qc above 1 and the arctangent at or below it; the absolute value in w
  // lets both share one expression. At qc = 1 both w and L are 0.
  const double L = qc > 1.0 ? std::log((1.0 + w) / (1.0 - w)) : 2.0 * std::atan(std::fabs(w));
  return std::sin(3.0 * psiD) / 12.0 - std::sin(2.0 * psiD) / (4.0 * qc) +
         (1.0 - 1.25 * qc * qc) * std::sin(psiD) / (qc * qc) -
         ((1.0 - 1.5 * qc * qc) * psiD - std::pow(std::fabs(qc * qc - 1.0), 1.5) * L) / (qc * qc * qc);
}

// The water correlations' correlation length (m); 0 away from the critical point.
struct WaterXi {
  double xi0, Gamma0, nu, gamma, TbarR, Tstar, rhoStar, pStar;
  WaterXi(const J& cr, double Ts, double rs, double ps)
      : xi0(cr.positive("xi0")), Gamma0(cr.positive("Gamma0")), nu(cr.positive("nu")), gamma(cr.positive("gamma")),
        TbarR(cr.positive("Tbar_R")), Tstar(Ts), rhoStar(rs), pStar(ps) {}
  double at(Ctx& c) const {
    const EosPoint& e = c.pt();
    // A non-positive slope means a mechanically unstable state, where the susceptibility has no
    // meaning; it is answered as "no enhancement", as is a failed equation.
    if (!c.ok || !(e.dpdrho > 0)) return 0.0;
    const double rhobar = c.rhomass() / rhoStar;
    // (d rhobar / d pbar)_T from the molar derivative
    const double zeta = pStar / rhoStar * c.M / e.dpdrho;
    // The slope at the same density but at the fixed temperature Tbar_R * T_star, the background
    // to be subtracted.
    const double dR = c.drhodpAt(TbarR * Tstar);
    if (!std::isfinite(dR)) return 0.0;
    const double zetaR = pStar / rhoStar * c.M * dR;
    const double chi = rhobar * (zeta - zetaR * TbarR * Tstar / c.T);
    // Away from the critical point the background outweighs the local value; without this test a
    // negative number would be raised to a fractional power and give NaN.
    if (!(chi > 0)) return 0.0;
    // With chi equal to Gamma0 the length is exactly xi0.
    return xi0 * std::pow(chi / Gamma0, nu / gamma);
  }
};

Part waterViscosity(const J& d) {
  const J red = d["reducing"], cr = d["critical"];
  const double Ts = red.positive("T_star"), rs = red.positive("rho_star"), ps = red.positive("p_star"),
               mus = red.positive("mu_star");
  const auto H = d.arr("dilute_H", 4), hi = d.arr("residual_i"), hj = d.arr("residual_j", hi.size()),
             hH = d.arr("residual_H", hi.size());
  // The first exponent belongs to 1/Tb - 1, the second to rb - 1, the order in which at() is
  // called below.
  const IntPowerSum residual = intPowers(hi, hj, hH);
  const double xmu = cr.num("x_mu"), qC = 1.0 / cr.positive("qC_inverse"), qD = 1.0 / cr.positive("qD_inverse"),
               series = cr.positive("Y_series_below_qC_xi");
  const WaterXi xiOf(cr, Ts, rs, ps);
  return [=](Ctx& c) {
    const double Tb = c.T / Ts, rb = c.rhomass() / rs;
    double s0 = 0;
    for (int k = 0; k < 4; ++k) s0 += H[k] / std::pow(Tb, k);
    // The product of three factors: the dilute gas here, the density effect mu1, which is exp(0) =
    // 1 at zero density, and the critical factor mu2.
    const double mu0 = 100.0 * std::sqrt(Tb) / s0;
    const double mu1 = std::exp(rb * residual.at(1.0 / Tb - 1.0, rb - 1.0));
    double mu2 = 1.0;
    // At zero density there is no enhancement, and the equation of state need not be evaluated at
    // all.
    if (c.rho > 0) {
      const double xi = xiOf.at(c);
      // xi = 0 stands for "no enhancement" and leaves the factor at 1.
      if (xi > 0) mu2 = std::exp(xmu * waterY(xi, qC, qD, series));
    }
    return mus * mu0 * mu1 * mu2;
  };
}

Part heavyWaterViscosity(const J& d) {
  const J red = d["reducing"];
  const double Ts = red.positive("T_star"), rs = red.positive("rho_star"), es = red.positive("eta_star");
  const auto A = d.arr("dilute_A", 4), bi = d.arr("residual_i"), bj = d.arr("residual_j", bi.size()),
             B = d.arr("residual_B", bi.size());
  const IntPowerSum residual = intPowers(bi, bj, B);
  // Built like the water form but without a critical factor and without the 100 in the dilute
  // part; it needs no equation-of-state call.
  return [=](Ctx& c) {
    const double Tb = c.T / Ts, rb = c.rhomass() / rs;
    double s0 = 0;
    for (int k = 0; k < 4; ++k) s0 += A[k] / std::pow(Tb, k);
    return es * std::sqrt(Tb) / s0 * std::exp(rb * residual.at(1.0 / Tb - 1.0, rb - 1.0));
  };
}

Part heliumViscosity(const J& d) {
  struct Poly {
    double ix, c0, c1, c2, c3;
    // A cubic in x plus an inverse term. x is the logarithm of temperature, so it is 0 at 1 K,
    // where the inverse term diverges.
    double at(double x) const { return ix / x + c0 + c1 * x + c2 * x * x + c3 * x * x * x; }
  };
  auto poly = [&](const char* k) {
    const J p = d[k];
    return Poly{p.num("inv_x"), p.num("c0"), p.num("c1"), p.num("c2"), p.num("c3")};
  };
  const Poly B = poly("B"), C = poly("C"), D = poly("D"), L0 = poly("ln_eta0");
  const double cap = d.positive("x_T_cap");
  const J hi = d["high_T_dilute"];
  const double Tsw = hi.num("T_switch"), a = hi.num("a"), n = hi.num("n"), b1 = hi.num("b1"), b2 = hi.num("b2"),
               b3 = hi.num("b3");
  return [=](Ctx& c) {
    const double rg = c.rhomass() / 1000.0;
    // Above the cap the coefficients stay at their values for the capped temperature.
    const double x = std::log(std::min(c.T, cap));
    const double ln0 = L0.at(x);
    const double ln = ln0 + B.at(x) * rg + C.at(x) * rg * rg + D.at(x) * rg * rg * rg;
    double eta = std::exp(ln);
    // Above the switch the dilute part is exchanged and the density effect kept. If the full value
    // is 250, the old dilute part 200 and the new one 210, the result is 250 + 210 - 200 = 260.
    if (c.T > Tsw) eta += a * std::pow(c.T, n) * std::exp(b1 / c.T + b2 / (c.T * c.T) + b3) - std::exp(ln0);
    // From micropoise to Pa s.
    return eta * 1e-7;
  };
}

Part methanolViscosity(const J& d) {
  const double epsk = d.positive("epsilon_over_k"), s0 = d.positive("sigma0"), dd = d.num("dipole_delta"),
               NA = d.positive("N_A"), M = d.positive("M"), rc = d.positive("rho_c"), Tc = d.positive("T_c"),
               f0 = d.num("eta0_factor"), sc = d.positive("sigma_c"), sw = d.num("switch");
  const auto b = d.arr("rainwater_friend_b"), t = d.arr("rainwater_friend_t", b.size()),
             c3 = d.arr("third_virial_c", 2), a = d.arr("collision_a", 13), dk = d.arr("sigma_HS_d", 7),
             ek = d.arr("sigma_HS_e", 9), en = d.arr("enskog", 2);
  return [=](Ctx& c) {
    const double Ts = c.T / epsk, rr = c.rhomass() / rc, Tr = c.T / Tc, rho = c.rho;
    // Volume of a mole of cubes of side sigma0. It multiplies a density in mol/m3, so sigma0 must
    // be in metres.
    const double NAs3 = NA * s0 * s0 * s0;
    const double Beta = NAs3 * powerSum(b, t, Ts);
    const double Ceta = NAs3 * NAs3 * c3[0] * Ts * Ts * Ts * std::exp(c3[1] / std::sqrt(Ts));
    // The gas-side factor, a virial series in density that is 1 at zero density.
    const double etag = 1.0 + Beta * rho + Ceta * rho * rho;
    const double OmLJ = a[0] * std::pow(Ts, a[1]) + a[2] * std::exp(a[3] * Ts) + a[4] * std::exp(a[5] * Ts);
    const double OmD = a[7] * std::pow(Ts, a[8]) + a[9] * std::exp(a[10] * Ts) + a[11] * std::exp(a[12] * Ts);
    // The Lennard-Jones integral corrected for the dipole; with dipole_delta = 0 the correction
    // drops out.
    const double OmSM = OmLJ * (1.0 + dd * dd / (1.0 + a[6] * std::pow(dd, 6)) * OmD);
    const double eta0 = f0 * std::sqrt(M * c.T) / (s0 * s0 * OmSM);
    double sHS = 0;
    // The hard-sphere diameter: seven inverse powers of Tr starting at the zeroth, then nine
    // powers of the reduced density starting at the first, all scaled by sigma_c.
    for (int i = 0; i < 7; ++i) sHS += dk[i] * std::pow(Tr, -i);
    for (int j = 1; j <= 9; ++j) sHS += ek[j - 1] * std::pow(rr, j);
    sHS *= sc;
    const double bb = 2.0 * kPi / 3.0 * NA * sHS * sHS * sHS;
    const double zeta = bb * rho / 4.0;
    // The contact value of the hard-sphere distribution: at zeta = 0.2 it is 0.9 / 0.512 = 1.758.
    // It diverges at zeta = 1.
    const double g = (1.0 - zeta / 2.0) / std::pow(1.0 - zeta, 3);
    const double etaE = 1.0 / g + en[0] * bb * rho + en[1] * g * bb * rho * bb * rho;
    // Blends the gas and dense branches around the critical density. At rr = 1 both weigh one
    // half; with switch = 5 the gas branch has weight 0.993 at rr = 0 and 0.007 at rr = 2.
    const double f = 1.0 / (1.0 + std::exp(sw * (rr - 1.0)));
    return eta0 * (f * etag + (1.0 - f) * etaE);
  };
}

Part xyleneViscosity(const J& d, bool para) {
  const J di = d["dilute"], in = d["initial_density"];
  const double F = di.num("factor"), A0 = di.num("A0"), B0 = di.num("B0"), C0 = di.num("C0"), A1 = in.num("A1"),
               B1 = in.num("B1"), C1 = in.num("C1"), Tc = d.positive("T_c"), Dc = d.positive("rho_c");
  std::vector<double> D, n, E, k, c1, p1, c2, p2;
  // The para isomer uses two plain power sums, the other two isomers a fixed five-term layout
  // where the position in D, E, n and k decides the role of a number.
  if (para) {
    const J s1 = d["sum1"], s2 = d["sum2"];
    c1 = s1.arr("coef");
    p1 = s1.arr("power", c1.size());
    c2 = s2.arr("coef");
    p2 = s2.arr("power", c2.size());
  } else {
    D = d.arr("D", 5);
    n = d.arr("n", 5);
    E = d.arr("E", 5);
    k = d.arr("k", 3);
  }
  return [=](Ctx& c) {
    // In mol/L, so the rho_c of this data must be in mol/L as well.
    const double T = c.T, rL = c.rho / 1000.0;
    const double eta0 = F * std::sqrt(T) / std::exp(A0 + B0 / T + C0 / (T * T));
    const double eta1 = (A1 + B1 / T + C1 / (T * T)) * rL;
    const double Tr = T / Tc, r = rL / Dc;
    double de;
    if (para) {
      de = std::pow(r, 2.0 / 3.0) * (powerSum(c1, p1, r) + powerSum(c2, p2, r) / std::sqrt(Tr));
    } else {
      de = std::pow(r, 2.0 / 3.0) * std::sqrt(Tr) *
           ((D[0] + E[0] * std::pow(Tr, -k[0])) * std::pow(r, n[0]) + D[1] * std::pow(r, n[1]) +
            E[2] * std::pow(r, n[2]) / std::pow(Tr, k[2]) + (D[3] * r + E[3] * Tr) * std::pow(r, n[3]) +
            D[4] * std::pow(r, n[4]));
    }
    // The three parts are additive in uPa s; the last two vanish at zero density.
    return (eta0 + eta1 + de) * 1e-6;
  };
}

// R23's viscosity and conductivity share their form: a dilute-gas part and a
// liquid part weighted by density, and a critical bump (uPa s or mW/(m K)).
double r23Form(double T, double rhoN, double dilute, double C1, double C2, double dG, double rhoL, double bump,
               double rhoc, double Tc, double Ru) {
  // From mol/m3 to mol/L, the unit rhoL and rhoc must also be in.
  const double rb = rhoN / 1000.0;
  // Diverges as the density approaches rhoL, so the form holds only below that density.
  const double liq = C2 * rhoL * rhoL / (rhoL - rb) * std::sqrt(T) * std::exp(rb / (rhoL - rb) * dG / (Ru * T));
  const double chi = rb - rhoc, tau = T - Tc;
  // A product of two hyperbolic secants. At the critical point each bracket is 2, so the result is
  // exactly bump; one mol/L away on the critical isotherm it has fallen to about 0.65 of that.
  const double crit = 4.0 * bump / ((std::exp(chi) + std::exp(-chi)) * (std::exp(tau) + std::exp(-tau)));
  // At zero density the dilute part has weight 1 and the liquid part weight 0. The weights add up
  // to 1 at other densities only if C1 is 1.
  return std::pow((rhoL - rb) / rhoL, C1) * dilute + std::pow(rb / rhoL, C1) * liq + crit;
}

Part r23Viscosity(const J& d) {
  const double C1 = d.num("C1"), C2 = d.num("C2"), dG = d.num("DeltaG_star"), rhoL = d.positive("rho_L"),
               rhoc = d.num("rho_c"), Tc = d.num("T_c"), bump = d.num("Delta_eta_max"), Ru = d.positive("Ru"),
               M = d.positive("M"), epsk = d.positive("epsilon_over_k"), sigma = d.positive("sigma"),
               f = d.num("dilute_factor"), mult = d.num("dilute_multiplier");
  const auto a = d.arr("collision_a");
  return [=](Ctx& c) {
    const double lnT = std::log(c.T / epsk);
    double s = 0;
    // The first coefficient is the constant term: pow(x, 0) is 1 even at T = epsk, where the
    // logarithm is 0.
    for (size_t i = 0; i < a.size(); ++i) s += a[i] * std::pow(lnT, static_cast<double>(i));
    const double dil = mult * f * std::sqrt(M * c.T) / (sigma * sigma * std::exp(s));
    return r23Form(c.T, c.rho, dil, C1, C2, dG, rhoL, bump, rhoc, Tc, Ru) * 1e-6;
  };
}

// Chung's method with the fluid's own critical constants (Pa s).
Part chungViscosity(const J& d) {
  const double Tc = d.positive("T_critical"), Dc = d.positive("rhomolar_critical"), w = d.num("acentric"),
               mu = d.num("dipole_moment_D", 0), kappa = d.num("kappa", 0), M = d.positive("molar_mass") * 1000.0;
  static const double a0[10] = {6.32402, 0.0012102, 5.28346, 6.62263, 19.7454, -1.89992, 24.2745, 0.79716, -0.23816, 0.068629};
  static const double a1[10] = {50.4119, -0.0011536, 254.209, 38.0957, 7.63034, -12.5367, 3.44945, 1.11764, 0.067695, 0.34793};
  static const double a2[10] = {-51.6801, -0.0062571, -168.481, -8.46414, -14.3544, 4.98529, -11.2913, 0.012348, -0.8163, 0.59256};
  static const double a3[10] = {1189.02, 0.037283, 3898.27, 31.4178, 31.5267, -18.1507, 69.3466, -4.11661, 4.02528, -0.72663};
  // The density is in mol/m3, so 10000 mol/m3 gives 100 cm3/mol.
  const double Vc = 1e6 / Dc;  // cm3/mol
  const double mur = 131.3 * mu / std::sqrt(Vc * Tc);
  const double mur4 = mur * mur * mur * mur;
  const double Fc = 1.0 - 0.2756 * w + 0.059035 * mur4 + kappa;
  std::array<double, 10> E;
  // Each of the ten coefficients is linear in the acentric factor, the fourth power of the reduced
  // dipole moment and kappa. They depend on the fluid alone and are computed once.
  for (int i = 0; i < 10; ++i) E[i] = a0[i] + a1[i] * w + a2[i] * mur4 + a3[i] * kappa;
  return [=](Ctx& c) {
    const double Ts = 1.2593 * c.T / Tc;
    const double Om = collisionIntegral22(Ts);
    const double eta0 = 4.0785e-5 * std::sqrt(M * c.T) / (std::pow(Vc, 2.0 / 3.0) * Om) * Fc;  // P
    const double y = c.rho * 1e-6 * Vc / 6.0;
    // G2 below divides by y, so the dilute gas is answered here directly, after the change from
    // poise to Pa s. At the critical density y is 1/6.
    if (!(y > 0)) return eta0 / 10.0;
    // At y = 1/6 this is 0.91667 / 0.57870 = 1.584; it diverges at y = 1.
    const double G1 = (1.0 - 0.5 * y) / std::pow(1.0 - y, 3);
    const double G2 = (E[0] * (1.0 - std::exp(-E[3] * y)) / y + E[1] * G1 * std::exp(E[4] * y) + E[2] * G1) /
                      (E[0] * E[3] + E[1] + E[2]);
    const double etak = eta0 * (1.0 / G2 + E[5] * y);
    // The dense-fluid part. It grows with the square of y, so it fades out faster than the other
    // density terms in a thin gas.
    const double etap = 36.344e-6 * std::sqrt(M * Tc) / std::pow(Vc, 2.0 / 3.0) * E[6] * y * y * G2 *
                        std::exp(E[7] + E[8] / Ts + E[9] / (Ts * Ts));
    return (etak + etap) / 10.0;
  };
}

// Residual-entropy scaling on corresponding states. The dilute gas is the
// kinetic theory with Lennard-Jones parameters from the critical point
// (sigma = 0.809 Vc^(1/3) in Angstrom with Vc in cm3/mol, epsilon/k = Tc/1.2593).
// The density-dependent part follows from x = rho s_r / (rho s_r)_c, the
// product of molar density and residual entropy over its value at the
// critical point: eta = eta0 [1 + C (exp(P(x)) - 1)], P a polynomial in x whose
// coefficients are the vapour-like ones up to the crossover x_crossover and the
// liquid-like ones beyond it, C the fluid's own scale factor.
struct RhoSrScaling {
  double C = 0, rhosrCritical = 0, xCrossover = 0, M = 0, sigma = 0, epsk = 0;
  std::vector<double> liquid, vapour;
  // the dilute-gas part alone (Pa s)
  double dilute(double T) const { return kineticTheory(T, M, sigma, epsk); }
  // none
  double at(Ctx& c) const {
    const EosPoint& e = c.pt();
    // Returns early because the entropy below would be made from a point that was not computed.
    if (!c.ok) return kNaN;
    // s_r / R = -(a_r + T da_r/dT)
    const double sr = -e.R * (e.ar.a + e.ar.aT);
    // Both the product and its critical value are negative, so x is positive for ordinary states
    // and 1 at the critical point.
    const double x = c.rho * sr / rhosrCritical;
    // A state exactly at the crossover takes the vapour-like coefficients.
    const std::vector<double>& p = x > xCrossover ? liquid : vapour;
    double poly = 0;
    // Horner's scheme, the list starting with the constant term. For coefficients 2 and 3 at x =
    // 0.5 the steps give 3, then 3 * 0.5 + 2 = 3.5.
    for (size_t i = p.size(); i-- > 0;) poly = poly * x + p[i];
    // expm1 keeps the digits that exp(P) - 1 would lose for the small P of a thin gas.
    return dilute(c.T) * (1.0 + C * std::expm1(poly));
  }
};

RhoSrScaling rhosrViscosity(const J& v, const FluidData& f) {
  RhoSrScaling r;
  r.C = v.positive("C");
  r.rhosrCritical = v.num("rhosr_critical");
  r.xCrossover = v.positive("x_crossover");
  r.liquid = v.arr("c_liq");
  r.vapour = v.arr("c_vap");
  // at the critical point the residual entropy is negative
  if (!(r.rhosrCritical < 0) || r.liquid.empty() || r.vapour.empty() || !(f.Tc > 0) || !(f.Dc > 0) || !(f.M > 0))
    throw Damaged();
  r.M = f.M / 1000.0;
  // The critical point the correlation was made with: the one at which the
  // equation's rho s_r is its rhosr_critical. Most fluids' data hold it as
  // their critical point; R1234ze(E)'s rhosr_critical belongs to its
  // equation's reducing state (382.513 K, where the critical point is given
  // as 382.52 K), and so do the Lennard-Jones parameters fitted with it.
  double Tc = f.Tc, Dc = f.Dc;
  // Needs the residual model and the reducing state; without them the critical point of the data
  // stands.
  if (f.residual && f.Tred > 0 && f.Dred > 0 && f.R > 0) {
    auto misfit = [&](double T, double D) {
      const TauDelta a = f.residual->evaluate(f.Tred / T, D / f.Dred);
      // The relative distance between rho s_r at (T, D) and rhosr_critical, 0 for a perfect match.
      // D is in mol/L here, hence the factor 1000.
      return std::fabs(D * 1000.0 * f.R * (a.t - a.a) / r.rhosrCritical - 1.0);
    };
    // Strictly smaller, so on a tie the critical point of the data is kept.
    if (misfit(f.Tred, f.Dred) < misfit(f.Tc, f.Dc)) {
      Tc = f.Tred;
      Dc = f.Dred;
    }
  }
  // In metres from a density in mol/L: Dc = 8 gives 125 cm3/mol, cube root 5, and sigma =
  // 4.045e-10.
  r.sigma = 0.809e-10 * std::cbrt(1000.0 / Dc);
  r.epsk = Tc / 1.2593;
  return r;
}

// ----------------------------------------------- corresponding states (ECS)

// The reference fluid of an extended-corresponding-states correlation: its
// file beside the fluid's own.
FluidPtr referenceFluidOf(const FluidData& f, const std::string& file) {
  // Called during evaluation, not while parsing, so a reference file that is absent yields NaN for
  // that call and does not mark the correlation as damaged.
  if (file.empty()) return nullptr;
  const size_t slash = f.path.find_last_of('/');
  // A path such as "fluids/a.json" gives the folder "fluids"; one without a slash stands for the
  // current folder.
  const std::string folder = slash == std::string::npos ? std::string(".") : f.path.substr(0, slash);
  const std::string path = resolvePath(folder + "/" + file);
  if (path.empty()) return nullptr;
  std::string err;
  FluidPtr ref = loadFluid(path, err);
  // A reference without a reference equation is of no use here, since the conformal state is
  // solved on its Helmholtz energy.
  return ref && ref->hasReferenceEquation() ? ref : nullptr;
}

// The conformal state of the reference fluid: the temperature and density at
// which its residual Helmholtz energy and compressibility factor equal the
// fluid's at (T, rho). Newton's method in ln T0 and ln rho0, started from the
// ratios of the critical constants.
bool conformalState(Ctx& c, const FluidData& ref, double& T0, double& rho0) {
  const EosPoint& e = c.pt();
  if (!c.ok) return false;
  const double ar = e.ar.a, Z = 1.0 + e.ar.aD;
  // Only ratios enter, so the units of the critical constants cancel.
  T0 = c.T * ref.Tc / c.f.Tc;
  rho0 = c.rho * ref.Dc / c.f.Dc;
  for (int it = 0; it < 50; ++it) {
    EosPoint q;
    if (!c.eos.at(ref, T0, rho0, q)) return false;
    // Both equations are differences of dimensionless quantities; Z - 1 is the density derivative
    // aD.
    const double f1 = q.ar.a - ar, f2 = q.ar.aD - (Z - 1.0);
    // derivatives in ln T0 and ln rho0
    const double a11 = q.ar.aT, a12 = q.ar.aD, a21 = q.ar.aDT, a22 = q.ar.aD + q.ar.aDD;
    const double det = a11 * a22 - a12 * a21;
    if (!(std::fabs(det) > 0) || !std::isfinite(det)) return false;
    // Cramer's rule for the 2 x 2 system.
    double dlT = -(f1 * a22 - f2 * a12) / det, dlD = -(a11 * f2 - a21 * f1) / det;
    // keep the steps moderate
    const double big = std::max(std::fabs(dlT), std::fabs(dlD));
    // Both steps shrink by the same factor, so the direction is kept and neither variable changes
    // by more than a factor of e^0.5, about 1.65. Steps of 1 and -0.2 become 0.5 and -0.1.
    if (big > 0.5) {
      dlT *= 0.5 / big;
      dlD *= 0.5 / big;
    }
    T0 *= std::exp(dlT);
    rho0 *= std::exp(dlD);
    if (std::fabs(dlT) < 1e-13 && std::fabs(dlD) < 1e-13) return true;
    // A second way to finish, open from the fifth pass on, for when rounding keeps the steps from
    // falling below 1e-13. The residuals are those before the last step.
    if (it > 3 && std::fabs(f1) < 1e-15 && std::fabs(f2) < 1e-15) return true;
  }
  // Using up the 50 passes is not a failure in itself: the last pair is accepted if it is finite.
  return std::isfinite(T0) && std::isfinite(rho0);
}

struct EcsData {
  std::string file;
  // Read for the viscosity only; for the conductivity both stay 0.
  double epsk = 0, sigma = 0;
  std::vector<double> psiA, psiT;
  double psiRed = 1;
  // A shape factor taken at the density of the fluid, not of the reference. It multiplies rho0
  // only when the reference's transport background is looked up, not in the conformal state
  // itself.
  double psi(double rho) const { return powerSum(psiA, psiT, rho / psiRed); }
};

EcsData ecsData(const J& v, bool viscosity) {
  EcsData e;
  e.file = v.str("reference_file");
  if (viscosity) {
    e.epsk = v.positive("epsilon_over_k");
    e.sigma = v.positive("sigma_eta");
  }
  const J p = v["psi"];
  e.psiA = p.arr("a");
  e.psiT = p.arr("t", e.psiA.size());
  e.psiRed = p.positive("rhomolar_reducing");
  return e;
}

Part ecsViscosity(const J& v, const FluidData& f) {
  const EcsData e = ecsData(v, true);
  const double M = f.M / 1000.0;
  return [=](Ctx& c) {
    const double eta0 = kineticTheory(c.T, M, e.sigma, e.epsk);
    // At zero density there is no conformal state to solve for, and the dilute gas is the whole
    // answer.
    if (!(c.rho > 0)) return eta0;
    // Held in a local pointer because rt below refers to a correlation stored with the reference
    // fluid, which has to stay alive until the return.
    const FluidPtr ref = referenceFluidOf(c.f, e.file);
    if (!ref) return kNaN;
    const TransportCorrelation& rt = TransportCorrelation::of(*ref);
    double T0, rho0;
    if (!conformalState(c, *ref, T0, rho0)) return kNaN;
    const double fT = c.T / T0, h = rho0 / c.rho;
    // With equal temperatures and h = 8 the density factor is 1/4; a molar mass four times the
    // reference's would double the result. The conductivity form uses the inverse mass ratio.
    const double F = std::sqrt(fT) * std::pow(h, -2.0 / 3.0) * std::sqrt(M / (ref->M / 1000.0));
    // The reference contributes only what it adds to its own dilute gas. Were its full viscosity
    // used, a dilute part would be counted twice.
    return eta0 + rt.viscosityBackground(c.eos, T0, rho0 * e.psi(c.rho)) * F;
  };
}

// The simplified crossover critical enhancement of Olchowy and Sengers (W/(m K)).
struct OlchowySengers {
  // Defaults for what a correlation leaves out. Tref has no usable default: each place that makes
  // one of these sets it.
  double k = kBoltzmannDefault, R0 = 1.03, gamma = 1.239, nu = 0.63, GAMMA = 0.0496, zeta0 = 1.94e-10, qD = 2e9,
         Tref = 0;
  // rho mol/m3, pc Pa, rc mol/m3, dpdrho Pa m3/mol, drhodpRef its inverse at Tref, cp cv J/(mol K), eta Pa s
  double of(double T, double rho, double dpdrho, double cp, double cv, double eta, double pc, double rc,
            double drhodpRef) const {
    // Lets a caller obtain the conductivity background alone.
    if (WithoutCriticalEnhancement::active()) return 0.0;
    // Written as negated comparisons so that NaN is caught along with zero and negative values.
    if (!(rho > 0) || !(eta > 0) || !(dpdrho > 0) || !(cp > 0) || !(cv > 0)) return 0.0;
    if (!std::isfinite(drhodpRef)) return 0.0;
    // Dimensionless susceptibility, from the inverse slope dp/drho; it grows without bound as that
    // slope goes to 0 at the critical point.
    const double X = pc / (rc * rc) * rho / dpdrho;
    // The same quantity at the reference temperature, scaled by Tref / T, stands for the
    // background without critical fluctuations.
    const double Xref = pc / (rc * rc) * rho * drhodpRef * Tref / T;
    const double num = X - Xref;
    // Far from the critical point the difference is negative; returning here also keeps the
    // fractional power below defined.
    if (!(num > 0)) return 0.0;
    const double zeta = zeta0 * std::pow(num / GAMMA, nu / gamma);
    const double qz = qD * zeta, delta = rho / rc;
    // With cp / cv = 2, qz = 1 and delta = 1, om is 0.568 and om0 is 0.336, so 0.232 remains as
    // the crossover factor.
    const double om = 2.0 / kPi * ((cp - cv) / cp * std::atan(qz) + cv / cp * qz);
    const double om0 = 2.0 / kPi * (1.0 - std::exp(-1.0 / (1.0 / qz + qz * qz / (3.0 * delta * delta))));
    // Inversely proportional to the viscosity, which is why a viscosity must be in the context
    // before this runs.
    return rho * cp * R0 * k * T / (6.0 * kPi * eta * zeta) * (om - om0);
  }
  double at(Ctx& c) const {
    const FluidData& f = c.f;
    // The cheap tests come before the equation-of-state call. A missing viscosity (NaN) gives no
    // enhancement rather than an unusable conductivity.
    if (WithoutCriticalEnhancement::active() || !(c.rho > 0) || !(c.eta > 0)) return 0.0;
    const EosPoint& e = c.pt();
    if (!c.ok) return 0.0;
    // The reducing pressure is preferred where there is one, and the density is the reducing one,
    // so that both belong to the equation's own reducing state. The factors convert to Pa and
    // mol/m3.
    const double pc = (f.pred > 0 ? f.pred : f.pc) * 1000.0, rc = f.Dred * 1000.0;
    // Tested again here to leave before drhodpAt, which may need further equation-of-state
    // evaluations.
    if (!(e.dpdrho > 0) || !(e.cp > 0) || !(e.cv > 0)) return 0.0;
    return of(c.T, c.rho, e.dpdrho, e.cp, e.cv, c.eta, pc, rc, c.drhodpAt(Tref));
  }
};

// A depth rather than a flag, so that leaving an inner scope does not switch the enhancement back
// on for the outer one.
int withoutCriticalDepth = 0;

// Copies the model with the fluid's reducing pressure and density so that it can be evaluated
// later from derivatives the caller supplies. The choice of pc and rhoc must stay the same as in
// OlchowySengers::at, or the two routes would disagree.
Crossover crossoverOf(const OlchowySengers& os, const FluidData& f) {
  Crossover c;
  c.k = os.k;
  c.R0 = os.R0;
  c.gamma = os.gamma;
  c.nu = os.nu;
  c.GAMMA = os.GAMMA;
  c.zeta0 = os.zeta0;
  c.qD = os.qD;
  c.Tref = os.Tref;
  c.pc = (f.pred > 0 ? f.pred : f.pc) * 1000.0;
  c.rhoc = f.Dred * 1000.0;
  return c;
}


// ownDilute: the dilute gas of the fluid's own viscosity correlation where
// that has one of its own (Pa s); null takes the kinetic theory with the
// Lennard-Jones parameters of its corresponding-states viscosity.
Part ecsConductivity(const J& v, const FluidData& f, const DiluteFn& ownDilute) {
  const EcsData e = ecsData(v, false);
  const J fi = v["f_int"];
  const auto fa = fi.arr("a"), ft = fi.arr("t", fa.size());
  const double fTr = fi.positive("T_reducing");
  OlchowySengers os;
  os.qD = v.num("q_D", 2e9);
  os.Tref = 1.5 * f.Tred;
  const double M = f.M / 1000.0;
  // the dilute gas of the fluid's own viscosity correlation
  double sigma = 0, epsk = 0;
  auto it = f.transport.find("viscosity");
  Json::Value vv;
  if (it != f.transport.end() && parseJson(it->second, vv)) {
    // Takes the first entry with both Lennard-Jones parameters, whatever its type.
    for (const auto& entry : entries(vv)) {
      if (entry.isObject() && entry.isMember("sigma_eta") && entry.isMember("epsilon_over_k")) {
        sigma = entry["sigma_eta"].asDouble();
        epsk = entry["epsilon_over_k"].asDouble();
        break;
      }
    }
  }
  // The Lennard-Jones parameters are needed only when the viscosity offers no dilute gas of its
  // own.
  if (!ownDilute && (!(sigma > 0) || !(epsk > 0))) throw Damaged();
  return [=](Ctx& c) {
    const double eta0 = (ownDilute ? ownDilute(c.T) : kineticTheory(c.T, M, sigma, epsk)) * 1e6;  // uPa s
    const EosPoint& p = c.pt();
    if (!c.ok) return kNaN;
    const double R = p.R;
    const double cp0 = p.cv0 + R;
    // The internal degrees of freedom. For a monatomic gas cp0 is 2.5 R and this part is zero.
    const double lamInt = powerSum(fa, ft, c.T / fTr) * eta0 * (cp0 - 2.5 * R) / (M * 1000.0);
    // The translational part, 15/4 R eta0 / M. With R = 8.314, eta0 = 10 uPa s and M = 0.1 kg/mol
    // it is 0.0031 W/(m K).
    const double lamDil = 15.0e-6 * R * eta0 / (4.0 * M);
    double lam = lamInt + lamDil;
    if (c.rho > 0) {
      const FluidPtr ref = referenceFluidOf(c.f, e.file);
      if (!ref) return kNaN;
      const TransportCorrelation& rt = TransportCorrelation::of(*ref);
      double T0, rho0;
      if (!conformalState(c, *ref, T0, rho0)) return kNaN;
      const double fT = c.T / T0, h = rho0 / c.rho;
      // The mass ratio is the inverse of the one in ecsViscosity: a lighter fluid conducts better
      // than its reference.
      const double F = std::sqrt(fT) * std::pow(h, -2.0 / 3.0) * std::sqrt((ref->M / 1000.0) / M);
      lam += rt.conductivityBackground(c.eos, T0, rho0 * e.psi(c.rho)) * F;
      // The enhancement uses this fluid's own critical constants and viscosity; the reference
      // contributes its background alone.
      lam += os.at(c);
    }
    return lam;
  };
}

// --------------------------------------------------------- thermal conductivity

Part waterConductivity(const J& d, Part viscosity) {
  const J red = d["reducing"], cr = d["critical"];
  const double Ts = red.positive("T_star"), rs = red.positive("rho_star"), ps = red.positive("p_star"),
               ls = red.positive("lambda_star"), mus = red.positive("mu_star");
  const auto L = d.arr("dilute_L", 5);
  std::vector<double> li, lj, lc;
  const Json::Value& rows = d.v["residual_L_ij"];
  if (!rows.isArray()) throw Damaged();
  // A row's index is the power of 1/Tb - 1 and a column's that of rb - 1. Rows may differ in
  // length, since each coefficient is stored with its own pair of exponents.
  for (Json::ArrayIndex i = 0; i < rows.size(); ++i) {
    if (!rows[i].isArray()) throw Damaged();
    for (Json::ArrayIndex j = 0; j < rows[i].size(); ++j) {
      if (!rows[i][j].isNumeric() || !std::isfinite(rows[i][j].asDouble())) throw Damaged();
      li.push_back(i);
      lj.push_back(j);
      lc.push_back(rows[i][j].asDouble());
    }
  }
  const IntPowerSum residual = intPowers(li, lj, lc);
  const double Lambda = cr.num("Lambda"), qD = 1.0 / cr.positive("qD_inverse"), Rw = cr.positive("R"),
               ymin = cr.num("y_min"), pi = cr.positive("pi");
  const WaterXi xiOf(cr, Ts, rs, ps);
  return [=](Ctx& c) {
    const double Tb = c.T / Ts, rb = c.rhomass() / rs;
    double s0 = 0;
    for (int k = 0; k < 5; ++k) s0 += L[k] / std::pow(Tb, k);
    const double l0 = std::sqrt(Tb) / s0;
    const double l1 = std::exp(rb * residual.at(1.0 / Tb - 1.0, rb - 1.0));
    double l2 = 0;
    if (c.rho > 0) {
      const EosPoint& e = c.pt();
      if (!c.ok) return kNaN;
      // Only when evaluate could provide no viscosity; the result is kept in the context.
      if (!std::isfinite(c.eta)) c.eta = viscosity(c);
      const double xi = xiOf.at(c);
      const double y = qD * xi;
      // A correlation length of 0 gives y = 0, which a positive y_min keeps out of the division by
      // y below.
      if (y >= ymin && e.cp > 0 && e.cv > 0) {
        const double kappa = e.cp / e.cv;
        const double Z = 2.0 / (pi * y) *
                         (((1.0 - 1.0 / kappa) * std::atan(y) + y / kappa) -
                          (1.0 - std::exp(-1.0 / (1.0 / y + y * y / (3.0 * rb * rb)))));
        // Heat capacity per kilogram over the correlation's gas constant, which must therefore be
        // per kilogram as well.
        const double cpb = e.cp / c.M / Rw;
        l2 = Lambda * rb * cpb * Tb / (c.eta / mus) * Z;
      }
    }
    return ls * (l0 * l1 + l2);
  };
}

Part heavyWaterConductivity(const J& d) {
  const J red = d["reducing"], cr = d["critical"], lq = d["liquid"];
  const double Ts = red.positive("T_star"), rs = red.positive("rho_star"), ls = red.positive("lambda_star");
  const auto A = d.arr("dilute_A", 6), B = d.arr("residual_B", 5);
  const double Be = d.num("residual_Be");
  const double C = cr.num("C"), f1T = cr.num("f1_T"), f1T2 = cr.num("f1_T2"), f2a = cr.num("f2_a"),
               f2b = cr.num("f2_b"), f2c = cr.num("f2_c"), f2r = cr.num("f2_rho0"), f3a = cr.num("f3_a"),
               f3b = cr.num("f3_b"), f4a = cr.num("f4_a"), f4b = cr.num("f4_b"), toff = cr.num("tau_offset"),
               g1 = cr.num("g1"), g2 = cr.num("g2");
  const double LC = lq.num("C"), Lp = lq.num("f1_power"), Lr = lq.positive("rho0"), Lpow = lq.num("power");
  return [=](Ctx& c) {
    const double Tb = c.T / Ts, rb = c.rhomass() / rs;
    double l0 = 0;
    for (int k = 0; k < 6; ++k) l0 += A[k] * std::pow(Tb, k);
    // The sum vanishes at zero density: the exponential is then 1 and the powers are 0.
    double dl = B[0] * (1.0 - std::exp(Be * rb));
    for (int k = 1; k <= 4; ++k) dl += B[k] * std::pow(rb, k);
    const double f1 = std::exp(f1T * Tb + f1T2 * Tb * Tb);
    const double f2 = std::exp(f2a * sq(rb - 1.0)) - f2b * std::exp(f2c * sq(rb - f2r));
    // Equals 1 for Tb at or above the offset and falls below it underneath: with an offset of 1.1
    // and Tb = 0.9 it is 0.9 / 1.3 = 0.69.
    const double tau = Tb / (std::fabs(Tb - toff) + toff);
    const double f3 = 1.0 + std::exp(f3a * (tau - 1.0) + f3b), f4 = 1.0 + std::exp(f4a * (tau - 1.0) + f4b);
    const double dlc = C * f1 * f2 * (1.0 + f2 * f2 * (g1 * std::pow(f1, 4) / f3 + g2 * f2 / f4));
    const double dlL = LC * std::pow(f1, Lp) * (1.0 - std::exp(-std::pow(rb / Lr, Lpow)));
    // Neither the equation of state nor a viscosity is needed: the critical part dlc is a fitted
    // function of temperature and density.
    return ls * (l0 + dl + dlc + dlL);
  };
}

Part heliumConductivity(const J& d, Part viscosity) {
  const J di = d["dilute"], cr = d["critical"];
  const double a = di.num("a"), n = di.num("n");
  const auto b = di.arr("b", 4), cc = d.arr("excess_c", 11);
  const double rhoe = d.positive("excess_rhoc");
  const double Tmin = cr.num("T_min"), Tmax = cr.num("T_max"), x0 = cr.positive("x0"), E1 = cr.num("E1"),
               E2 = cr.num("E2"), beta = cr.positive("beta"), gamma = cr.num("gamma"), delta = cr.num("delta"),
               rc = cr.positive("rhoc"), Tc = cr.positive("Tc"), pc = cr.positive("pc"), WT = cr.positive("W_T"),
               Wr = cr.positive("W_rho"), pre = cr.num("prefactor"), f2 = cr.num("factor2"), eT = cr.num("exp_T"),
               er = cr.num("exp_rho");
  return [=](Ctx& c) {
    const double T = c.T, rho = c.rhomass();
    double s = 0;
    for (int k = 0; k < 4; ++k) s += b[k] / std::pow(T, k + 1);
    const double l0 = a * std::pow(T, n) * std::exp(s);
    const double T13 = std::cbrt(T), T23 = T13 * T13;
    double le = (cc[0] + cc[1] * T + cc[2] * T13 + cc[3] * T23) * rho + (cc[4] + cc[5] * T13 + cc[6] * T23) * rho * rho * rho;
    // Guarded because 0 * log(0) is NaN, although the term tends to 0 with the density.
    if (rho > 0) le += (cc[7] + cc[8] * T13 + cc[9] * T23 + cc[10] / T) * rho * rho * std::log(rho / rhoe);
    double lc = 0;
    // The enhancement exists only inside this temperature window; outside it no equation of state
    // or viscosity is needed.
    if (T > Tmin && T < Tmax && rho > 0) {
      const EosPoint& e = c.pt();
      if (!c.ok || !(e.dpdrho > 0)) return kNaN;
      if (!std::isfinite(c.eta)) c.eta = viscosity(c);
      const double dT = std::fabs(1.0 - T / Tc), dr = std::fabs(1.0 - rho / rc);
      const double W = sq(dT / WT) + sq(dr / Wr);
      // The isothermal compressibility from the equation of state.
      const double KT = 1.0 / (c.rho * e.dpdrho);
      double K = KT;
      // W measures the distance from the critical point, 1 at the edge of the inner region. On the
      // critical isochore dr is 0 and x would divide by it, so the equation's value is used there.
      if (W <= 1.0 && dr > 0) {
        const double x = std::pow(dT / dr, 1.0 / beta);
        const double u = 1.0 + x / x0, ex = (gamma - 1.0) / (2.0 * beta);
        const double inner = 1.0 + E2 * std::pow(u, 2.0 / beta);
        const double h = E1 * u * std::pow(inner, ex);
        // The derivative of h with respect to x, by the product and chain rules. Any change to h
        // has to be carried over here.
        const double dh = E1 / x0 *
                          (std::pow(inner, ex) + u * ex * std::pow(inner, ex - 1.0) * E2 * (2.0 / beta) *
                                                     std::pow(u, 2.0 / beta - 1.0));
        const double invK = std::pow(dr, delta - 1.0) * (delta * h - x / beta * dh) * sq(rho / rc) * pc;
        // At W = 1 this is the equation's value, so there is no jump at the edge; at W = 0.25 a
        // quarter comes from the equation and three quarters from the scaling law.
        K = W * KT + (1.0 - W) / invK;
      }
      lc = pre * f2 * std::sqrt(K) * T * T * e.dpdT * e.dpdT / (rho * c.eta) *
           std::exp(eT * dT * dT + er * std::pow(dr, 4));
    }
    return l0 + le + lc;
  };
}

Part methaneConductivity(const J& d, const FluidData& f) {
  const J red = d["reducing"], vi = d["viscosity_in_this_correlation"], di = d["dilute"], re = d["residual"],
          cr = d["critical"];
  const double Tc = red.positive("T_c"), Dc = red.positive("rho_c"), epsk = red.positive("epsilon_over_k");
  // The correlation carries its own viscosity and does not read the one in the context, so it does
  // not change with the fluid's viscosity correlation.
  const auto C = vi.arr("dilute_C", 9), vr = vi.arr("residual_r", 11), vs = vi.arr("residual_s", 11),
             vg = vi.arr("residual_g", 11);
  const double vdf = vi.num("dilute_factor"), vrf = vi.num("residual_factor");
  const double df = di.num("factor");
  const auto fint = di.arr("f_int", 2);
  const auto rr = re.arr("r", 7), rs = re.arr("s", 7), rj = re.arr("j", 7);
  const double rf = re.num("factor");
  const double cf = cr.num("factor"), cx = cr.num("exponent"), FT = cr.num("F_T"), Fr = cr.num("F_rho"),
               FA = cr.num("F_A"), chif = cr.num("chi_factor"), lim = cr.num("near_critical_limit");
  const J e26 = cr["eq26"], e23 = cr["eq23"];
  const double L26 = e26.num("Lambda"), g26 = e26.num("gamma");
  const double beta = e23.positive("beta"), W = e23.num("W"), S = e23.num("S"), E = e23.num("E"),
               aa = e23.num("a"), bb = e23.num("b"), Rr = e23.num("R"), Q = e23.num("Q");
  const double TcE = f.Tc, DcE = f.Dc * 1000.0, TredE = f.Tred, DredE = f.Dred * 1000.0;
  return [=](Ctx& c) {
    const double T = c.T, t = T / epsk, delta = c.rho / Dc, tau = Tc / T;
    double s = 0;
    for (int i = 0; i < 9; ++i) s += C[i] * std::pow(t, static_cast<double>(i) / 3.0 - 1.0);
    const double eta0 = vdf * std::sqrt(t) * s;
    double num = 0, den = 1;
    for (int i = 0; i < 9; ++i) num += vg[i] * std::pow(delta, vr[i]) * std::pow(tau, vs[i]);
    for (int i = 9; i < 11; ++i) den += vg[i] * std::pow(delta, vr[i]) * std::pow(tau, vs[i]);
    const double eta = eta0 + vrf * num / den;
    const EosPoint& e = c.pt();
    if (!c.ok) return kNaN;
    // The term -cv0 / R stands for the second temperature derivative of the ideal-gas Helmholtz
    // energy.
    const double l0 = df * eta0 * (3.75 - (fint[0] + fint[1] / t) * (-e.cv0 / e.R + 1.5));
    double dsig = 1.0;
    // For vapour below the critical temperature the density-squared term is scaled by the reduced
    // saturated-vapour density; elsewhere the divisor is 1.
    if (T < TcE && c.rho < DcE && c.f.ancDv.valid()) dsig = c.f.ancDv.at(T) * 1000.0 / DcE;
    double lr = rj[6] * delta * delta / dsig;
    for (int i = 0; i < 6; ++i) lr += rj[i] * std::pow(delta, rr[i]) * std::pow(tau, rs[i]);
    lr *= rf;
    double lc = 0;
    if (c.rho > 0) {
      // Ts is 1 - T / T_c, positive below the critical temperature, and rs_ is positive below the
      // critical density.
      const double Ts = 1.0 - 1.0 / tau, rs_ = 1.0 - delta;
      const double F = std::exp(-FT * std::sqrt(std::fabs(Ts)) - Fr * rs_ * rs_ - FA * rs_);
      const double dE = c.rho / DredE, tE = TredE / T;
      // The state cancels out of both ratios: they are constants linking this correlation's
      // reducing values to those of the equation of state.
      const double kd = delta / dE, kt = tau / tE;
      const double dA = kd * e.ar.aD, ddA = kd * kd * e.ar.aDD, dtA = kd * kt * (-e.ar.aDT);
      double chi = chif * delta * tau / (1.0 + 2.0 * dA + ddA);
      // Close to the critical point the equation's susceptibility is replaced by a scaling law. On
      // the critical isochore a separate power law is needed, because the general one raises rs_
      // to negative powers.
      if (std::fabs(Ts) < lim) {
        if (rs_ == 0) {
          chi = L26 * std::pow(std::fabs(Ts), -g26);
        } else if (std::fabs(rs_) < lim) {
          const double rp = std::pow(std::fabs(rs_), -1.0 / beta);
          const double Om = W * Ts * rp;
          double theta = 1.0;
          if (Ts < -rp / S) {
            const double base = 1.0 + S * Ts * rp;
            // The power is fractional, so a non-positive base would give NaN; theta then stays 1.
            if (base > 0) theta = 1.0 + E * std::pow(base, 2.0 * beta);
          }
          chi = Q * std::pow(std::fabs(rs_), -aa) * std::pow(theta, bb) / (theta + Om * (theta + Rr));
        }
      }
      lc = cf / (eta * tau * tau) * sq(1.0 + dA - dtA) * std::pow(chi, cx) * F;
    }
    // From mW/(m K) to W/(m K).
    return (l0 + lr + lc) / 1000.0;
  };
}

Part r23Conductivity(const J& d) {
  const double B1 = d.num("B1"), B2 = d.num("B2"), C1 = d.num("C1"), C2 = d.num("C2"), dG = d.num("DeltaG_star"),
               rhoL = d.positive("rho_L"), rhoc = d.num("rho_c"), bump = d.num("Delta_lambda_max"),
               Ru = d.positive("Ru"), Tc = d.num("T_c");
  return [=](Ctx& c) {
    // The dilute gas is a straight line in temperature; the shared form works in mW/(m K).
    return r23Form(c.T, c.rho, B1 + B2 * c.T, C1, C2, dG, rhoL, bump, rhoc, Tc, Ru) / 1000.0;
  };
}

Part ammoniaCritical(const J& d) {
  const double Tc = d.positive("T_c"), rc = d.positive("rho_c"), Lambda = d.num("Lambda"), nu = d.num("nu"),
               gamma = d.num("gamma"), Delta = d.num("Delta"), z0 = d.positive("zeta0_plus"), az = d.num("a_zeta"),
               ad = d.positive("a_chi_divisor"), G0 = d.num("Gamma0_plus"), kB = d.positive("k_B"),
               pi = d.positive("pi"), damp = d.num("damping"), shift = d.num("rho_shift"), low = d.num("rho_low");
  const auto eB = d.arr("eta_B", 2), dP = d.arr("dPdT", 3), X = d.arr("X_T", 2);
  return [=](Ctx& c) {
    const double rho = c.rhomass();
    // The distance from the critical temperature, the same above and below it.
    const double t = std::fabs(c.T - Tc) / Tc;
    // Exactly at T_c the logarithm and the negative powers have no finite value.
    if (!(t > 0)) return kNaN;
    const double etaB = eB[0] + eB[1] * t;
    const double dpdT = dP[0] + dP[1] * std::exp(-dP[2] * t);
    const double XX = X[0] * rc + X[1] * std::log(t);
    const double achi = az / ad;
    const double xi = z0 * std::pow(t, -nu) * (1.0 + az * std::pow(t, Delta));
    const double li = Lambda * kB * c.T * c.T / (6.0 * pi * etaB * xi) * dpdT * dpdT * G0 * std::pow(t, -gamma) *
                      (1.0 + achi * std::pow(t, Delta));
    const double lid = li * std::exp(-damp * t * t);
    // A bell curve in density whose top, at shift * rc, is lid itself.
    if (rho >= low * rc) return lid * XX * XX / (XX * XX + sq(rho - shift * rc));
    // Below low * rc the curve's value at that density fades with the square of the density. The
    // two branches meet without a jump, half that density gives a quarter, and zero density gives
    // 0.
    return lid * XX * XX / (XX * XX + sq((shift - low) * rc)) * sq(rho / (low * rc));
  };
}

Part r123Critical(const J& d, const FluidData& f) {
  const double a13 = d.num("a13"), a14 = d.num("a14"), a15 = d.num("a15");
  const double Tr = f.Tred, Dr = f.Dred * 1000.0;
  return [=](Ctx& c) {
    const double tau = Tr / c.T, delta = c.rho / Dr;
    // Highest, with value a13, at the reducing temperature and density if a14 and a15 are
    // negative. It needs no viscosity.
    return a13 * std::exp(a14 * std::pow(tau - 1.0, 4) + a15 * sq(delta - 1.0));
  };
}

// The first entry of a list of alternative correlations, or the one object.
const Json::Value& firstEntry(const Json::Value& v) { return v.isArray() && !v.empty() ? v[0] : v; }

}  // namespace

// The correlation is read on first use and stored with the fluid. It keeps a pointer back to that
// fluid, so the returned reference must not be used after the fluid is gone.
const TransportCorrelation& TransportCorrelation::of(const FluidData& f) {
  if (!f.transportCorrelation) {
    auto parsed = std::make_shared<TransportCorrelation>();
    parsed->parse(f);
    f.transportCorrelation = std::move(parsed);
  }
  return *f.transportCorrelation;
}

void TransportCorrelation::parse(const FluidData& f) {
  fluid_ = &f;
  damaged_.clear();
  // The viscosity must be read first: parseConductivity hands the dilute gas found here to the
  // corresponding-states form. If both are damaged, damaged_ names the conductivity.
  auto it = f.transport.find("viscosity");
  if (it != f.transport.end() && !parseViscosity(f, it->second)) damaged_ = "viscosity";
  it = f.transport.find("conductivity");
  if (it != f.transport.end() && !parseConductivity(f, it->second)) damaged_ = "conductivity";
}

// A viscosity correlation of a form the library knows is taken; one it does
// not know is left to the estimate. False when a known one is damaged.
bool TransportCorrelation::parseViscosity(const FluidData& f, const std::string& json) {
  Json::Value all;
  if (!parseJson(json, all)) return false;
  const Json::Value* chosen = nullptr;
  // the first entry of a list whose form the library knows
  static const char* kWhole[] = {"ECS", "Chung", "rhosr-CS"};
  // Kept in a local variable because chosen, v and the special data all point into it.
  const Json::Value list = entries(all);
  for (const auto& e : list) {
    if (!e.isObject()) continue;
    const std::string type = e.get("type", "").asString();
    // A "dilute" or "hardcoded" key only makes an entry a candidate. Its form may still prove
    // unknown below, and then the later entries are not tried.
    bool known = e.isMember("dilute") || e.isMember("hardcoded");
    for (const char* w : kWhole) known = known || type == w;
    if (known) {
      chosen = &e;
      break;
    }
  }
  // Nothing recognised is not damage: the answer is true and no part is set.
  if (!chosen) return true;
  const J v{*chosen};
  try {
    const std::string type = v.str("type");
    const Special sp = special(v.v);
    if (type == "ECS") {
      viscWhole_ = ecsViscosity(v, f);
    } else if (type == "Chung") {
      viscWhole_ = chungViscosity(v);
    } else if (type == "rhosr-CS") {
      const RhoSrScaling r = rhosrViscosity(v, f);
      viscWhole_ = [r](Ctx& c) { return r.at(c); };
      // The only form evaluated as a whole that also offers its dilute gas by itself.
      diluteOnly_ = [r](double T) { return r.dilute(T); };
    } else if (sp.data && sp.name == "Water.viscosity") {
      viscWhole_ = waterViscosity(J{*sp.data});
    } else if (sp.data && sp.name == "HeavyWater.viscosity") {
      viscWhole_ = heavyWaterViscosity(J{*sp.data});
    } else if (sp.data && sp.name == "Helium.viscosity") {
      viscWhole_ = heliumViscosity(J{*sp.data});
    } else if (sp.data && sp.name == "Methanol.viscosity") {
      viscWhole_ = methanolViscosity(J{*sp.data});
    } else if (sp.data && (sp.name == "o-Xylene.viscosity" || sp.name == "m-Xylene.viscosity")) {
      viscWhole_ = xyleneViscosity(J{*sp.data}, false);
    } else if (sp.data && sp.name == "p-Xylene.viscosity") {
      viscWhole_ = xyleneViscosity(J{*sp.data}, true);
    } else if (sp.data && sp.name == "R23.viscosity") {
      viscWhole_ = r23Viscosity(J{*sp.data});
    } else if (v.has("dilute")) {
      const J di = v["dilute"];
      DiluteFn dil = diluteViscosityForm(v, di, f);
      if (!dil) return true;  // a dilute-gas form the library does not know
      Part initial, higher;
      if (v.has("initial_density")) {
        const J in = v["initial_density"];
        const std::string it = in.str("type");
        if (it == "Rainwater-Friend") {
          const auto b = in.arr("b"), t = in.arr("t", b.size());
          const double sigma = v.positive("sigma_eta"), epsk = v.positive("epsilon_over_k");
          initial = [=](Ctx& c) {
            // Proportional to the dilute-gas viscosity, so c.eta0 must be set before this runs.
            // N_A sigma^3 times the density is dimensionless.
            return c.eta0 * powerSum(b, t, c.T / epsk) * kAvogadro * sigma * sigma * sigma * c.rho;
          };
        } else if (it == "empirical") {
          const auto n = in.arr("n"), d = in.arr("d", n.size()), t = in.arr("t", n.size());
          const double Tr = in.positive("T_reducing"), Dr = in.positive("rhomolar_reducing");
          initial = [=](Ctx& c) {
            const double tau = Tr / c.T, delta = c.rho / Dr;
            double s = 0;
            for (size_t i = 0; i < n.size(); ++i) s += n[i] * std::pow(delta, d[i]) * std::pow(tau, t[i]);
            // Stands alone in Pa s and, unlike the form above, does not use c.eta0.
            return s;
          };
        } else {
          return true;
        }
      }
      if (v.has("higher_order")) {
        const J ho = v["higher_order"];
        const std::string ht = ho.str("type");
        if (ht == "modified_Batschinski_Hildebrand") {
          higher = batschinskiHildebrand(ho);
        } else if (ht == "friction_theory") {
          higher = frictionTheory(ho);
        } else {
          higher = specialHigherOrder(special(ho.v), f);
          if (!higher) return true;
        }
      }
      // Assigned only after each part has been recognised, so an unknown higher-order form does
      // not leave half a correlation behind.
      viscDilute_ = dil;
      viscInitial_ = initial;
      viscHigher_ = higher;
    }
    // the dilute gas alone, for the mixtures holding this fluid
    if (viscDilute_) diluteOnly_ = viscDilute_;
  } catch (const Damaged&) {
    // A form may have set some parts before another one threw; clearing them all keeps a damaged
    // correlation from answering in part.
    viscWhole_ = viscInitial_ = viscHigher_ = nullptr;
    viscDilute_ = diluteOnly_ = nullptr;
    return false;
  }
  return true;
}

bool TransportCorrelation::parseConductivity(const FluidData& f, const std::string& json) {
  Json::Value all;
  if (!parseJson(json, all)) return false;
  // Only the first entry is considered here, whereas the viscosity searches its list for a known
  // one.
  const Json::Value& e = firstEntry(all);
  if (!e.isObject()) return true;
  const J v{e};
  // the fluid's own viscosity correlation, for the terms that divide by it
  Part ownViscosity = [this](Ctx& c) {
    double eta = kNaN;
    // The null conductivity pointer makes evaluate stop after the viscosity, so a conductivity
    // part that calls this does not end up calling itself.
    evaluate(c.eos, c.T, c.rho / 1000.0, &eta, nullptr);
    return eta * 1e-6;
  };
  try {
    const std::string type = v.str("type");
    const Special sp = special(v.v);
    if (type == "ECS") {
      tcxWhole_ = ecsConductivity(v, f, diluteOnly_);
      {
        // The same qD and Tref as inside ecsConductivity; the two must be changed together or the
        // stored model would differ from the one evaluated.
        OlchowySengers os;
        os.qD = v.num("q_D", 2e9);
        os.Tref = 1.5 * f.Tred;
        crossover_ = crossoverOf(os, f);
      }
    } else if (sp.data && sp.name == "Water.conductivity") {
      tcxWhole_ = waterConductivity(J{*sp.data}, ownViscosity);
    } else if (sp.data && sp.name == "HeavyWater.conductivity") {
      tcxWhole_ = heavyWaterConductivity(J{*sp.data});
    } else if (sp.data && sp.name == "Helium.conductivity") {
      tcxWhole_ = heliumConductivity(J{*sp.data}, ownViscosity);
    } else if (sp.data && sp.name == "Methane.conductivity") {
      tcxWhole_ = methaneConductivity(J{*sp.data}, f);
    } else if (sp.data && sp.name == "R23.conductivity") {
      tcxWhole_ = r23Conductivity(J{*sp.data});
    } else if (v.has("dilute") && v.has("residual")) {
      const J di = v["dilute"], re = v["residual"];
      const std::string dt = di.str("type"), rt = re.str("type");
      const Special dsp = special(di.v);
      Part dilute, residual, critical;
      if (dt == "eta0_and_poly") {
        const auto A = di.arr("A"), t = di.arr("t", A.size());
        if (A.empty()) throw Damaged();
        const double Tr = f.Tred;
        // The first coefficient multiplies the dilute viscosity in uPa s; the polynomial starts at
        // the second, so t[0] is not used. Without a dilute viscosity the result is NaN.
        dilute = [A, t, Tr](Ctx& c) {
          double l = A[0] * c.eta0 * 1e6;
          for (size_t i = 1; i < A.size(); ++i) l += A[i] * std::pow(Tr / c.T, t[i]);
          return l;
        };
      } else if (dt == "ratio_of_polynomials") {
        const auto A = di.arr("A"), n = di.arr("n", A.size()), B = di.arr("B"), m = di.arr("m", B.size());
        const double Tr = di.positive("T_reducing");
        // Both sums run in T / Tr, while the residual terms below use the inverse, Tr / T.
        dilute = [=](Ctx& c) { return powerSum(A, n, c.T / Tr) / powerSum(B, m, c.T / Tr); };
      } else if (dsp.data && dsp.name == "Ethane.conductivity.dilute") {
        const J d{*dsp.data};
        const double epsk = d.positive("epsilon_over_k"), Tc = d.positive("T_c"), factor = d.num("factor");
        const auto fi = d.arr("f_int", 2);
        const double TredE = f.Tred;
        dilute = [=](Ctx& c) {
          const EosPoint& e = c.pt();
          if (!c.ok) return kNaN;
          const double tt = Tc / TredE;
          const double ideal = tt * tt * (-e.cv0 / e.R);
          return factor * c.eta0 * 1e6 * (3.75 - (fi[0] + fi[1] / (c.T / epsk)) * (ideal + 1.5));
        };
      } else if (dsp.data && dsp.name == "CarbonDioxide.conductivity.dilute") {
        const J d{*dsp.data};
        const auto L = d.arr("L", 4);
        const double Tc = f.Tred;
        dilute = [=](Ctx& c) {
          const double tau = Tc / c.T;
          double s = 0;
          for (int k = 0; k < 4; ++k) s += L[k] * std::pow(tau, k);
          return 1.0 / std::sqrt(tau) / s / 1000.0;
        };
      } else {
        return true;
      }
      if (rt == "polynomial_and_exponential") {
        const auto A = re.arr("A");
        const size_t k = A.size();
        const auto t = re.arr("t", k), d = re.arr("d", k), g = re.arr("gamma", k), l = re.arr("l", k);
        const double Tr = f.Tred, Dr = f.Dred * 1000.0;
        residual = [=](Ctx& c) {
          const double tau = Tr / c.T, delta = c.rho / Dr;
          double s = 0;
          for (size_t i = 0; i < k; ++i) {
            double term = A[i] * std::pow(tau, t[i]) * std::pow(delta, d[i]);
            // The minus sign is written out, so a positive gamma makes the term decay.
            if (g[i] != 0) term *= std::exp(-g[i] * std::pow(delta, l[i]));
            s += term;
          }
          return s;
        };
      } else if (rt == "polynomial") {
        const auto B = re.arr("B");
        const size_t k = B.size();
        const auto t = re.arr("t", k), d = re.arr("d", k);
        const double Tr = re.positive("T_reducing");
        // A mass density over the molar mass in kg/mol gives mol/m3: 300 kg/m3 at 0.1 kg/mol is
        // 3000.
        const double Dr = re.has("rhomass_reducing") ? re.positive("rhomass_reducing") / (f.M / 1000.0)
                                                     : re.positive("rhomolar_reducing");
        residual = [=](Ctx& c) {
          const double tau = Tr / c.T, delta = c.rho / Dr;
          double s = 0;
          for (size_t i = 0; i < k; ++i) s += B[i] * std::pow(tau, t[i]) * std::pow(delta, d[i]);
          return s;
        };
      } else {
        return true;
      }
      if (v.has("critical")) {
        const J cr = v["critical"];
        const std::string ct = cr.str("type");
        const Special csp = special(cr.v);
        if (ct == "simplified_Olchowy_Sengers") {
          OlchowySengers os;
          os.k = cr.num("k", kBoltzmannDefault);
          os.R0 = cr.num("R0", os.R0);
          os.gamma = cr.num("gamma", os.gamma);
          os.nu = cr.num("nu", os.nu);
          os.GAMMA = cr.positive("GAMMA");
          os.zeta0 = cr.positive("zeta0");
          os.qD = cr.positive("qD");
          os.Tref = cr.num("T_ref", 1.5 * f.Tred);
          critical = [os](Ctx& c) { return os.at(c); };
          // Set only for this critical form and the corresponding-states one; evaluate looks at it
          // to decide whether the enhancement may be switched off there.
          crossover_ = crossoverOf(os, f);
        } else if (csp.data && csp.name == "Ammonia.conductivity.critical") {
          critical = ammoniaCritical(J{*csp.data});
        } else if (csp.data && csp.name == "R123.conductivity.critical") {
          critical = r123Critical(J{*csp.data}, f);
        } else if (csp.name == "None.conductivity.critical" || csp.name == "None" || ct == "none" ||
                   (cr.v.isObject() && cr.v.empty())) {
          critical = nullptr;
        } else {
          return true;
        }
      }
      tcxDilute_ = dilute;
      tcxResidual_ = residual;
      tcxCritical_ = critical;
    }
  } catch (const Damaged&) {
    // As for the viscosity, a damaged correlation keeps no part, and the crossover model goes back
    // to its empty state.
    tcxWhole_ = tcxDilute_ = tcxResidual_ = tcxCritical_ = nullptr;
    crossover_ = Crossover{};
    return false;
  }
  return true;
}

double TransportCorrelation::ReferenceIsotherm::at(const TransportEos& eos, const FluidData& fluid, double rho) {
  // NaN means "not covered by the table"; the caller then evaluates the equation directly.
  if (!(h > 0) || !(rho >= 0) || rho >= rhoMax) return kNaN;
  const double x = rho / h;
  const size_t i = static_cast<size_t>(x);
  if (i + 1 >= f.size()) return kNaN;
  for (size_t k = i; k <= i + 1; ++k) {
    // Nodes are computed when first needed: 0 is untried, 1 good, -1 failed. Failures are
    // remembered, so a bad node is not tried again.
    if (state[k] != 0) continue;
    EosPoint q;
    // The first node is taken just above zero density, not at zero itself.
    const double r = k == 0 ? 1e-9 * h : static_cast<double>(k) * h;
    const bool ok = eos.at(fluid, T, r, q) && q.dpdrho > 0 && std::isfinite(q.dpdrho) && std::isfinite(q.d2pdrho2);
    state[k] = ok ? 1 : -1;
    f[k] = q.dpdrho;
    df[k] = q.d2pdrho2;
  }
  if (state[i] < 0 || state[i + 1] < 0) return kNaN;
  const double t = x - static_cast<double>(i), t2 = t * t, t3 = t2 * t;
  // Cubic Hermite interpolation; the slopes are multiplied by h because t runs from 0 to 1. At rho
  // = 2.5 h the nodes are 2 and 3, with weights 1/2 and 1/2 for the values and h/8 and -h/8 for
  // the slopes.
  return (2 * t3 - 3 * t2 + 1) * f[i] + (t3 - 2 * t2 + t) * h * df[i] + (-2 * t3 + 3 * t2) * f[i + 1] +
         (t3 - t2) * h * df[i + 1];
}

double TransportCorrelation::dpdrhoAlongReference(const TransportEos& eos, double T, double rho) const {
  // One table per temperature, found by exact equality. This suits reference temperatures that are
  // constants of the correlation; a temperature that varied from call to call would add a table
  // each time.
  ReferenceIsotherm* iso = nullptr;
  for (auto& r : isotherms_)
    if (r.T == T) iso = &r;
  if (!iso) {
    // 4096 intervals up to the correlation's highest density: the
    // interpolation error stays below 1e-12 of the derivative
    isotherms_.emplace_back();
    iso = &isotherms_.back();
    iso->T = T;
    const int n = 4096;
    iso->rhoMax = fluid_->transportDensityLimit() * 1000.0;
    iso->h = iso->rhoMax / n;
    iso->f.assign(n + 1, kNaN);
    iso->df.assign(n + 1, kNaN);
    iso->state.assign(n + 1, 0);
  }
  const double v = iso->at(eos, *fluid_, rho);
  if (std::isfinite(v)) return v;
  // Reached outside the table and next to failed nodes. A slope of any sign is passed on, and
  // Ctx::drhodpAt filters it.
  EosPoint q;
  return eos.at(*fluid_, T, rho, q) ? q.dpdrho : kNaN;
}

// In uPa s, and NaN for a fluid whose correlation has no separate dilute gas.
double TransportCorrelation::diluteViscosity(double T) const { return diluteOnly_ ? diluteOnly_(T) * 1e6 : kNaN; }

void TransportCorrelation::evaluate(const TransportEos& eos, double T, double D, double* eta, double* tcx,
                                    double etaOther) const {
  // D comes in mol/L, while the context and the parts work in mol/m3.
  Ctx c(*fluid_, eos, T, D * 1000.0, this);
  double e = kNaN;
  if (hasViscosity()) {
    if (viscWhole_) {
      e = viscWhole_(c);
    } else {
      // Set before the other terms because the Rainwater-Friend term reads it from the context.
      c.eta0 = viscDilute_(T);
      e = c.eta0;
      if (viscInitial_) e += viscInitial_(c);
      if (viscHigher_) e += viscHigher_(c);
    }
    // Parts that use the equation of state do not all check it, so its failure is turned into NaN
    // here.
    if (!c.ok) e = kNaN;
  }
  if (eta) *eta = e * 1e6;
  if (!tcx) return;
  *tcx = kNaN;
  if (!hasConductivity()) return;
  // The fluid's own viscosity comes first; etaOther, in uPa s, steps in when there is none. If
  // both are NaN, the crossover enhancement is left out and the background still answers.
  c.eta = std::isfinite(e) ? e : etaOther * 1e-6;
  double l;
  if (tcxWhole_) {
    l = tcxWhole_(c);
  } else {
    // Covers a viscosity evaluated as a whole, which leaves eta0 unset. Dilute forms that multiply
    // by eta0 then give NaN, the others are unaffected.
    if (!std::isfinite(c.eta0)) c.eta0 = viscDilute_ ? viscDilute_(T) : kNaN;
    l = tcxDilute_(c) + tcxResidual_(c);
    // (an enhancement of another form than the crossover model's stays)
    if (tcxCritical_ && !(WithoutCriticalEnhancement::active() && crossover())) l += tcxCritical_(c);
  }
  // Otherwise the NaN stored above remains.
  if (c.ok) *tcx = l;
}

// What the density adds to the dilute gas, for use as a reference fluid. Takes mol/m3, unlike
// evaluate, and answers NaN for a fluid whose viscosity is a single whole form.
double TransportCorrelation::viscosityBackground(const TransportEos& eos, double T, double rho) const {
  if (!viscDilute_) return kNaN;
  Ctx c(*fluid_, eos, T, rho, this);
  // The dilute part is not in the sum, but the initial-density term needs it.
  c.eta0 = viscDilute_(T);
  double e = 0;
  if (viscInitial_) e += viscInitial_(c);
  if (viscHigher_) e += viscHigher_(c);
  return c.ok ? e : kNaN;
}

// The residual term alone, without dilute gas or critical enhancement; the fluid that refers to
// this one adds its own. NaN where the conductivity is a single whole form.
double TransportCorrelation::conductivityBackground(const TransportEos& eos, double T, double rho) const {
  if (!tcxResidual_) return kNaN;
  Ctx c(*fluid_, eos, T, rho, this);
  const double l = tcxResidual_(c);
  return c.ok ? l : kNaN;
}

WithoutCriticalEnhancement::WithoutCriticalEnhancement() { ++withoutCriticalDepth; }
WithoutCriticalEnhancement::~WithoutCriticalEnhancement() { --withoutCriticalDepth; }
bool WithoutCriticalEnhancement::active() { return withoutCriticalDepth > 0; }

// Runs the same formula as the fluid's own correlation on a state the caller supplies, with the
// units of OlchowySengers::of. The caller gives the slope at the reference temperature, which is
// inverted here; one that is not positive becomes NaN and the enhancement 0.
double Crossover::at(double T, double rho, double dpdrho, double cp, double cv, double eta, double dpdrhoRef) const {
  OlchowySengers os;
  os.k = k;
  os.R0 = R0;
  os.gamma = gamma;
  os.nu = nu;
  os.GAMMA = GAMMA;
  os.zeta0 = zeta0;
  os.qD = qD;
  os.Tref = Tref;
  return os.of(T, rho, dpdrho, cp, cv, eta, pc, rhoc, dpdrhoRef > 0 ? 1.0 / dpdrhoRef : kNaN);
}



}  // namespace praxol
