#include "reference.hpp"

#include <json/json.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace praxol {

namespace {

constexpr int kPowers = 16;  // whole exponents up to this are taken from a table

bool isSmallWhole(double v) { return v >= 0 && v <= kPowers && v == std::floor(v); }

// Truncated Taylor polynomial in two variables (x = tau, y = delta) up to total
// order 3: enough for every derivative the solvers use, exact to rounding.
struct Jet {
  double c[4][4] = {};  // c[i][j]: coefficient of x^i y^j, i + j <= 3
  static Jet constant(double v) {
    Jet r;
    r.c[0][0] = v;
    return r;
  }
  static Jet varX(double v) {
    Jet r;
    r.c[0][0] = v;
    r.c[1][0] = 1;
    return r;
  }
  static Jet varY(double v) {
    Jet r;
    r.c[0][0] = v;
    r.c[0][1] = 1;
    return r;
  }
  double v() const { return c[0][0]; }
};

Jet operator+(const Jet& a, const Jet& b) {
  Jet r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; i + j < 4; ++j) r.c[i][j] = a.c[i][j] + b.c[i][j];
  return r;
}
Jet operator*(double f, const Jet& a) {
  Jet r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; i + j < 4; ++j) r.c[i][j] = f * a.c[i][j];
  return r;
}
Jet operator+(const Jet& a, double f) {
  Jet r = a;
  r.c[0][0] += f;
  return r;
}
Jet operator*(const Jet& a, const Jet& b) {
  Jet r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; i + j < 4; ++j) {
      double s = 0;
      for (int p = 0; p <= i; ++p)
        for (int q = 0; q <= j; ++q) s += a.c[p][q] * b.c[i - p][j - q];
      r.c[i][j] = s;
    }
  return r;
}

// f(u) from f and its first three derivatives at u's value
Jet compose(const Jet& u, double f0, double f1, double f2, double f3) {
  Jet h = u;
  h.c[0][0] = 0;
  const Jet h2 = h * h, h3 = h2 * h;
  Jet r = f1 * h + (f2 / 2.0) * h2 + (f3 / 6.0) * h3;
  r.c[0][0] = f0;
  return r;
}

// Truncated Taylor series in one variable up to order 3: the parts of a
// non-analytic term that depend on one variable alone.
struct Series {
  double c[4] = {};
};

Series operator*(const Series& a, const Series& b) {
  Series r;
  for (int k = 0; k < 4; ++k)
    for (int p = 0; p <= k; ++p) r.c[k] += a.c[p] * b.c[k - p];
  return r;
}

// f(u) from f and its first three derivatives at u's value
Series compose(const Series& u, double f0, double f1, double f2, double f3) {
  const double h1 = u.c[1], h2 = u.c[2], h3 = u.c[3];
  Series r;
  r.c[0] = f0;
  r.c[1] = f1 * h1;
  r.c[2] = f1 * h2 + f2 / 2.0 * h1 * h1;
  r.c[3] = f1 * h3 + f2 * h1 * h2 + f3 / 6.0 * h1 * h1 * h1;
  return r;
}

Series spow(const Series& u, double p) {
  const double x = u.c[0];
  if (x == 0) return Series{};
  const double f0 = std::pow(x, p);
  return compose(u, f0, p * f0 / x, p * (p - 1) * f0 / (x * x), p * (p - 1) * (p - 2) * f0 / (x * x * x));
}

Series sexp(const Series& u) {
  const double e = std::exp(u.c[0]);
  return compose(u, e, e, e, e);
}

Jet jexp(const Jet& u) {
  const double e = std::exp(u.v());
  return compose(u, e, e, e, e);
}

Jet jpow(const Jet& u, double p) {
  const double x = u.v();
  if (x == 0) return Jet{};  // only reached for p > 3, where all derivatives vanish
  const double f0 = std::pow(x, p);
  return compose(u, f0, p * f0 / x, p * (p - 1) * f0 / (x * x), p * (p - 1) * (p - 2) * f0 / (x * x * x));
}

std::vector<double> numbers(const Json::Value& v, const char* key, size_t n, bool& ok) {
  std::vector<double> out;
  const Json::Value& a = v[key];
  if (!a.isArray() || (n != static_cast<size_t>(-1) && a.size() != n)) {
    ok = false;
    return out;
  }
  for (const auto& e : a) {
    if (!e.isNumeric() || !std::isfinite(e.asDouble())) {
      ok = false;
      return out;
    }
    out.push_back(e.asDouble());
  }
  return out;
}

}  // namespace

bool TermSum::addJson(const std::string& text, std::string& error) {
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value v;
  std::string msg;
  if (!reader->parse(text.data(), text.data() + text.size(), &v, &msg) || !v.isObject()) {
    error = "a residual term cannot be read";
    return false;
  }
  const std::string type = v.get("type", "").asString();
  bool ok = true;
  const auto n = numbers(v, "n", static_cast<size_t>(-1), ok);
  if (!ok || n.empty()) {
    error = "a residual term has no coefficients";
    return false;
  }
  const size_t k = n.size();
  auto get = [&](const char* key) { return numbers(v, key, k, ok); };
  auto opt = [&](const char* key) {
    return v.isMember(key) ? numbers(v, key, k, ok) : std::vector<double>(k, 0.0);
  };
  if (type == "ResidualHelmholtzNonAnalytic") {
    const auto a = get("a"), b = get("b"), beta = get("beta"), A = get("A"), B = get("B"), C = get("C"),
               D = get("D");
    if (!ok) {
      error = "a non-analytic term is incomplete";
      return false;
    }
    for (size_t i = 0; i < k; ++i) {
      if (!(beta[i] > 0) || !(C[i] > 0) || !(D[i] > 0)) {
        error = "a non-analytic term has invalid exponents";
        return false;
      }
      na_.push_back({n[i], a[i], b[i], beta[i], A[i], B[i], C[i], D[i]});
    }
    return true;
  }
  const auto t = get("t"), d = get("d");
  if (!ok) {
    error = "a residual term is incomplete";
    return false;
  }
  std::vector<ResidualTerm> add(k);
  for (size_t i = 0; i < k; ++i) {
    add[i].n = n[i];
    add[i].t = t[i];
    add[i].d = d[i];
  }
  // exp(-g delta^l) and exp(-g tau^m) with a zero exponent are constant factors
  auto deltaFactor = [](ResidualTerm& r, double g, double l) {
    if (l > 0) {
      r.c = g;
      r.l = l;
    } else {
      r.n *= std::exp(-g);
    }
  };
  auto tauFactor = [](ResidualTerm& r, double g, double m) {
    if (m > 0) {
      r.mc = g;
      r.m = m;
    } else {
      r.n *= std::exp(-g);
    }
  };
  if (type == "ResidualHelmholtzPower" || type == "ResidualHelmholtzLemmon2005" || type == "Exponential" ||
      type.empty()) {
    // n tau^t delta^d exp(-delta^l), and exp(-tau^m) where the data gives m
    const auto l = opt("l"), m = opt("m");
    for (size_t i = 0; ok && i < k; ++i) {
      if (l[i] > 0) deltaFactor(add[i], 1.0, l[i]);
      if (m[i] > 0) tauFactor(add[i], 1.0, m[i]);
    }
  } else if (type == "ResidualHelmholtzExponential") {
    // n tau^t delta^d exp(-g delta^l)
    const auto g = get("g"), l = get("l");
    for (size_t i = 0; ok && i < k; ++i) deltaFactor(add[i], g[i], l[i]);
  } else if (type == "ResidualHelmholtzDoubleExponential") {
    // n tau^t delta^d exp(-gd delta^ld - gt tau^lt)
    const auto gd = get("gd"), ld = get("ld"), gt = get("gt"), lt = get("lt");
    for (size_t i = 0; ok && i < k; ++i) {
      deltaFactor(add[i], gd[i], ld[i]);
      tauFactor(add[i], gt[i], lt[i]);
    }
  } else if (type == "ResidualHelmholtzGaussian") {
    const auto eta = get("eta"), eps = get("epsilon"), beta = get("beta"), gamma = get("gamma");
    for (size_t i = 0; ok && i < k; ++i) {
      add[i].eta = eta[i];
      add[i].eps = eps[i];
      add[i].beta = beta[i];
      add[i].gamma = gamma[i];
    }
  } else if (type == "ResidualHelmholtzGaoB") {
    // n tau^t delta^d exp(eta (delta - eps)^2 + 1 / (beta (tau - gamma)^2 + b))
    const auto eta = get("eta"), eps = get("epsilon"), beta = get("beta"), gamma = get("gamma"), b = get("b");
    for (size_t i = 0; ok && i < k; ++i) {
      add[i].eta = -eta[i];
      add[i].eps = eps[i];
      add[i].bb = beta[i];
      add[i].gb = gamma[i];
      add[i].b = b[i];
      if (b[i] == 0) ok = false;
    }
  } else if (type == "GERG-2008" || type == "Gaussian+Exponential") {
    // the first Npower terms are polynomial (exponential); the others carry
    // exp(-eta (delta-eps)^2 - beta (delta-gamma)) or the Gaussian in tau
    const int np = v.get("Npower", 0).asInt();
    const auto eta = get("eta"), eps = get("epsilon"), beta = get("beta"), gamma = get("gamma"), l = opt("l");
    if (np < 0 || static_cast<size_t>(np) > k) ok = false;
    for (size_t i = 0; ok && i < k; ++i) {
      if (static_cast<int>(i) < np) {
        if (l[i] > 0) {
          add[i].c = 1;
          add[i].l = l[i];
        }
        continue;
      }
      add[i].eta = eta[i];
      add[i].eps = eps[i];
      if (type == "GERG-2008") {
        add[i].bd = beta[i];
        add[i].gd = gamma[i];
      } else {
        add[i].beta = beta[i];
        add[i].gamma = gamma[i];
      }
    }
  } else {
    error = "unknown residual term form " + type;
    return false;
  }
  if (!ok) {
    error = "a residual term of the form " + type + " is incomplete";
    return false;
  }
  for (const auto& term : add) {
    if (!isSmallWhole(term.d) || (term.c != 0 && !isSmallWhole(term.l))) integerPowers_ = false;
    terms_.push_back(term);
  }
  for (auto& c : cache_) c.tau = -1;
  return true;
}

const TermSum::TauCache& TermSum::factors(double tau) const {
  for (const auto& c : cache_)
    if (c.tau == tau) return c;
  TauCache& c = cache_[next_];
  next_ = (next_ + 1) % kTauSlots;
  tauFactors(tau, c);
  return c;
}

void TermSum::tauFactors(double tau, TauCache& c) const {
  const size_t k = terms_.size();
  c.v0.resize(k);
  c.v1.resize(k);
  c.v2.resize(k);
  const double lt = std::log(tau);
  for (size_t i = 0; i < k; ++i) {
    const ResidualTerm& r = terms_[i];
    // v = t ln tau + G(tau); tau v' and tau^2 (v'' + v'^2)
    double G = 0, G1 = 0, G2 = 0;
    if (r.beta != 0) {
      const double u = tau - r.gamma;
      G -= r.beta * u * u;
      G1 -= 2.0 * r.beta * u;
      G2 -= 2.0 * r.beta;
    }
    if (r.m > 0) {
      const double tm = r.mc * std::pow(tau, r.m);
      G -= tm;
      G1 -= r.m * tm / tau;
      G2 -= r.m * (r.m - 1.0) * tm / (tau * tau);
    }
    if (r.b != 0) {
      const double u = tau - r.gb;
      const double q = r.bb * u * u + r.b;
      G += 1.0 / q;
      G1 -= 2.0 * r.bb * u / (q * q);
      G2 += -2.0 * r.bb / (q * q) + 8.0 * r.bb * r.bb * u * u / (q * q * q);
    }
    const double V1 = r.t + tau * G1;  // tau v'
    const double V2 = -r.t + tau * tau * G2;  // tau^2 v''
    c.v0[i] = r.n * std::exp(r.t * lt + G);
    c.v1[i] = V1;
    c.v2[i] = V2 + V1 * V1;
  }
  c.tau = tau;
}

TauDelta TermSum::evaluate(double tau, double delta, bool full) const {
  TauDelta out;
  if (!terms_.empty()) {
    const TauCache& tc = factors(tau);
    const double* v0 = tc.v0.data();
    const double* v1 = tc.v1.data();
    const double* v2 = tc.v2.data();
    double pw[kPowers + 1], el[kPowers + 1];
    bool elDone[kPowers + 1] = {};
    pw[0] = 1;
    for (int i = 1; i <= kPowers; ++i) pw[i] = pw[i - 1] * delta;
    const double ld = integerPowers_ ? 0.0 : std::log(delta);
    for (size_t i = 0; i < terms_.size(); ++i) {
      const ResidualTerm& r = terms_[i];
      // u = d ln delta + F(delta): D1 = delta u', D2 = delta^2 u'', D3 = delta^3 u'''
      double F = 0, D1 = r.d, D2 = -r.d, D3 = 2.0 * r.d;
      double val;
      if (integerPowers_) {
        val = v0[i] * pw[static_cast<int>(r.d)];
      } else {
        val = v0[i] * std::exp(r.d * ld);
      }
      if (r.c != 0) {
        double dl, ex;
        if (integerPowers_ && r.c == 1) {
          const int li = static_cast<int>(r.l);
          dl = pw[li];
          if (!elDone[li]) {
            el[li] = std::exp(-dl);
            elDone[li] = true;
          }
          ex = el[li];
        } else {
          dl = std::pow(delta, r.l);
          ex = std::exp(-r.c * dl);
        }
        val *= ex;
        const double cdl = r.c * dl;
        D1 -= r.l * cdl;
        D2 -= r.l * (r.l - 1.0) * cdl;
        D3 -= r.l * (r.l - 1.0) * (r.l - 2.0) * cdl;
      }
      if (r.eta != 0 || r.bd != 0) {
        const double u = delta - r.eps;
        F -= r.eta * u * u + r.bd * (delta - r.gd);
        D1 -= 2.0 * r.eta * delta * u + r.bd * delta;
        D2 -= 2.0 * r.eta * delta * delta;
        val *= std::exp(F);
      }
      out.a += val;
      out.d += val * D1;
      out.dd += val * (D2 + D1 * D1);
      if (!full) continue;
      out.ddd += val * (D3 + 3.0 * D1 * D2 + D1 * D1 * D1);
      out.t += val * v1[i];
      out.tt += val * v2[i];
      out.td += val * D1 * v1[i];
    }
  }
  for (const NonAnalyticTerm& r : na_) {
    // far from the critical point the term and its derivatives vanish below rounding
    if (r.C * (delta - 1.0) * (delta - 1.0) + r.D * (tau - 1.0) * (tau - 1.0) > 80.0) continue;
    // a little off delta = 1, where the powers of |delta - 1| have no Taylor series
    double dv = delta;
    if (std::fabs(dv - 1.0) < 1e-9) dv = 1.0 + (dv >= 1.0 ? 1e-9 : -1e-9);
    // theta = (1 - tau) + A ((delta - 1)^2)^(1/(2 beta)) and the exponential
    // exp(-C (delta - 1)^2 - D (tau - 1)^2) split into parts of one variable
    // each; the displacement in tau enters Delta = theta^2 + B ((delta - 1)^2)^a
    // as theta0(delta) - dtau
    const double dm = dv - 1.0;
    const Series sq{{dm * dm, 2.0 * dm, 1.0, 0.0}};
    Series th0 = spow(sq, 0.5 / r.beta);
    for (double& c : th0.c) c *= r.A;
    th0.c[0] += 1.0 - tau;
    const Series th0sq = th0 * th0, Q = spow(sq, r.a);
    Jet Delta;
    for (int j = 0; j < 4; ++j) Delta.c[0][j] = th0sq.c[j] + r.B * Q.c[j];
    for (int j = 0; j < 3; ++j) Delta.c[1][j] = -2.0 * th0.c[j];
    Delta.c[2][0] = 1.0;
    if (!(Delta.v() > 0)) continue;
    Series psiY{{-r.C * sq.c[0], -r.C * sq.c[1], -r.C * sq.c[2], 0.0}};
    psiY = Series{{dv, 1.0, 0.0, 0.0}} * sexp(psiY);  // delta exp(-C (delta - 1)^2)
    const double tm1 = tau - 1.0;
    const Series psiX = sexp(Series{{-r.D * tm1 * tm1, -2.0 * r.D * tm1, -r.D, 0.0}});
    Jet G;
    for (int i = 0; i < 4; ++i)
      for (int j = 0; i + j < 4; ++j) G.c[i][j] = psiX.c[i] * psiY.c[j];
    const Jet f = r.n * (jpow(Delta, r.b) * G);
    TauDelta td;
    td.a = f.c[0][0];
    td.t = tau * f.c[1][0];
    td.tt = tau * tau * 2.0 * f.c[2][0];
    td.d = delta * f.c[0][1];
    td.dd = delta * delta * 2.0 * f.c[0][2];
    td.ddd = delta * delta * delta * 6.0 * f.c[0][3];
    td.td = tau * delta * f.c[1][1];
    const double all[] = {td.a, td.t, td.tt, td.d, td.dd, td.ddd, td.td};
    bool fin = true;
    for (double e : all) fin = fin && std::isfinite(e);
    if (fin) out.addScaled(td, 1.0);
  }
  return out;
}

bool TermSum::zeroDensity(double tau, double& a1, double& a2, double& a1t) const {
  a1 = a2 = a1t = 0;
  bool finiteLimit = true;
  if (!terms_.empty()) {
    const TauCache& tc = factors(tau);
    // delta^d exp(F(delta)) as a sum of powers of delta up to the second:
    // F = F0 + F1 delta + F2 delta^2 (its Gaussian and linear parts) - c delta^l
    for (size_t i = 0; i < terms_.size(); ++i) {
      const ResidualTerm& r = terms_[i];
      const double F0 = -r.eta * r.eps * r.eps + r.bd * r.gd;
      const double F1 = 2.0 * r.eta * r.eps - r.bd;
      const double F2 = -r.eta;
      const double E0 = std::exp(F0);
      // (exponent, coefficient) of exp(F0 + F1 delta + F2 delta^2) and of exp(-c delta^l)
      const std::pair<double, double> smooth[] = {{0, E0}, {1, E0 * F1}, {2, E0 * (F2 + 0.5 * F1 * F1)}};
      std::vector<std::pair<double, double>> power{{0, 1.0}};
      if (r.c != 0 && r.l > 0) {
        double coef = 1.0;
        for (int k = 1; k * r.l <= 2.0; ++k) {
          coef *= -r.c / k;
          power.emplace_back(k * r.l, coef);
        }
      }
      double c1 = 0, c2 = 0;
      for (const auto& [es, cs] : smooth)
        for (const auto& [ep, cp] : power) {
          const double e = r.d + es + ep, coef = cs * cp;
          if (coef == 0 || e > 2.0) continue;
          if (e == 1.0) c1 += coef;
          else if (e == 2.0) c2 += coef;
          else if (e > 0.0) finiteLimit = false;  // a fractional power of delta below the second
        }
      const double v = tc.v0[i];
      a1 += v * c1;
      a2 += 2.0 * v * c2;
      a1t += v * c1 * tc.v1[i];
    }
  }
  for (const NonAnalyticTerm& r : na_) {
    // smooth at delta = 0, where |delta - 1| = 1
    if (r.C + r.D * (tau - 1.0) * (tau - 1.0) > 80.0) continue;
    const Jet x = Jet::varX(tau), y = Jet::varY(0.0);
    const Jet dm1 = y + (-1.0);
    const Jet sq = dm1 * dm1;
    const Jet theta = (-1.0 * x + 1.0) + r.A * jpow(sq, 0.5 / r.beta);
    const Jet Delta = theta * theta + r.B * jpow(sq, r.a);
    if (!(Delta.v() > 0)) continue;
    const Jet tm1 = x + (-1.0);
    const Jet psi = jexp(-r.C * sq + (-r.D) * (tm1 * tm1));
    const Jet f = r.n * (jpow(Delta, r.b) * y * psi);
    a1 += f.c[0][1];
    a2 += 2.0 * f.c[0][2];
    a1t += tau * f.c[1][1];
  }
  return finiteLimit && std::isfinite(a1) && std::isfinite(a2) && std::isfinite(a1t);
}

}  // namespace praxol
