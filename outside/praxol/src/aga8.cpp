/*
 * Evaluates a 58-term equation of state for gas mixtures from the constants of a text data file.
 * loadAga8 parses the file once per path and hands out one shared constant table; the Aga8Detail
 * constructor copies the chosen components and prepares the pair factors, which depend on neither
 * temperature nor composition. Each evaluation first fetches the composition's coefficients from
 * mixture, then adds temperature and density. mixture keeps the last composition in a mutable
 * member, so one object serves one thread at a time. aga8IdealTerms converts the ideal-gas
 * constants separately.
 */
#include "aga8.hpp"

#include <cmath>
#include <sstream>

#include "numbers.hpp"

namespace praxol {

int Aga8Data::index(const std::string& cas) const {
  for (size_t i = 0; i < comps.size(); ++i)
    if (comps[i].cas == cas) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<const Aga8Data> loadAga8(const std::string& path, std::string& error) {
  // Successful loads stay for the life of the process, keyed by the path text as given; a failed
  // load is not stored, so the next call reads the file again.
  static std::map<std::string, std::shared_ptr<const Aga8Data>> cache;
  auto it = cache.find(path);
  if (it != cache.end()) return it->second;
  std::string content, why;
  if (!readRegularFile(path, content, why)) {
    error = "The AGA8 data file " + why + ": " + path;
    return nullptr;
  }
  auto d = std::make_shared<Aga8Data>();
  TextStream in(content);
  std::string line;
  size_t lineNo = 0;
  std::vector<std::pair<std::string, std::string>> binaryCas;
  std::vector<std::array<double, 4>> binaryValues;
  auto fail = [&](const std::string& what) {
    error = "AGA8 data file " + path + ", line " + std::to_string(lineNo) + ": " + what + ".";
    return nullptr;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    TextStream ss(line);
    std::string key;
    ss >> key;
    if (key.empty() || key[0] == '!' || lineNo == 1) continue;
    std::vector<std::string> cas;
    const int casCount = key == "COMP" || key == "IDEAL" ? 1 : key == "BINARY" ? 2 : 0;
    for (int k = 0; k < casCount; ++k) {
      std::string c;
      ss >> c;
      cas.push_back(c);
    }
    std::vector<double> v;
    std::string tok;
    while (ss >> tok) {
      double x = 0;
      if (!parseNumber(tok, x) || !std::isfinite(x)) return fail("a value is not a number");
      v.push_back(x);
    }
    if (key == "R" && v.size() == 1 && v[0] > 8 && v[0] < 9) {
      // A TERM line must carry the next number in sequence, because the equation later picks terms
      // by position: the first 18 form the second virial sum, and those from the 13th on the
      // density terms.
      d->R = v[0];
    } else if (key == "TERM" && v.size() == 10 && v[0] == static_cast<double>(d->terms.size() + 1)) {
      Aga8Data::Term t;
      t.a = v[1];
      t.b = v[2];
      t.k = v[3];
      t.u = v[4];
      int* flags[] = {&t.f, &t.g, &t.q, &t.s, &t.w};
      for (int k = 0; k < 5; ++k) {
        if (v[5 + k] != 0 && v[5 + k] != 1) return fail("a term flag is neither 0 nor 1");
        *flags[k] = static_cast<int>(v[5 + k]);
      }
      if (t.b < 0 || t.k < 0) return fail("a density exponent is negative");
      d->terms.push_back(t);
    } else if (key == "COMP" && v.size() == 8 && v[0] > 0 && v[1] > 0 && v[2] > 0) {
      Aga8Data::Component c;
      c.cas = cas[0];
      c.M = v[0];
      c.E = v[1];
      c.K = v[2];
      c.G = v[3];
      c.Q = v[4];
      c.F = v[5];
      c.S = v[6];
      c.W = v[7];
      d->comps.push_back(c);
    } else if (key == "IDEAL" && v.size() == 14 && !d->comps.empty() && d->comps.back().cas == cas[0]) {
      for (int k = 0; k < 7; ++k) {
        d->comps.back().n0[k] = v[k];
        d->comps.back().theta[k] = v[7 + k];
      }
    } else if (key == "BINARY" && v.size() == 4) {
      binaryCas.emplace_back(cas[0], cas[1]);
      binaryValues.push_back({v[0], v[1], v[2], v[3]});
    } else {
      return fail("the line is not an AGA8 data line");
    }
  }
  if (d->terms.size() != 58 || d->comps.empty()) return fail("the terms or the components are missing");
  // Pairs are resolved after the whole file has been read, so a BINARY line may stand before its
  // COMP lines. The key holds the smaller position first, and the constructor looks pairs up the
  // same way.
  for (size_t k = 0; k < binaryCas.size(); ++k) {
    const int i = d->index(binaryCas[k].first), j = d->index(binaryCas[k].second);
    if (i < 0 || j < 0 || i == j) return fail("a binary line names an unknown component");
    d->binary[{std::min(i, j), std::max(i, j)}] = binaryValues[k];
  }
  cache[path] = d;
  return d;
}

Aga8Detail::Aga8Detail(std::shared_ptr<const Aga8Data> data, const std::vector<int>& comp)
    : data_(std::move(data)), n_(static_cast<int>(comp.size())) {
  for (int i : comp) c_.push_back(data_->comps[i]);
  bin_.assign(n_ * n_, {1.0, 1.0, 1.0, 1.0});
  for (int i = 0; i < n_; ++i)
    for (int j = 0; j < n_; ++j) {
      auto it = data_->binary.find({std::min(comp[i], comp[j]), std::max(comp[i], comp[j])});
      if (it != data_->binary.end() && comp[i] != comp[j]) bin_[i * n_ + j] = it->second;
    }
  // the pair factors of the second virial coefficient of every term
  bij_.assign(18 * n_ * n_, 0.0);
  for (int t = 0; t < 18; ++t) {
    const Aga8Data::Term& tm = data_->terms[t];
    for (int i = 0; i < n_; ++i)
      for (int j = 0; j < n_; ++j) {
        const auto& a = c_[i];
        const auto& b = c_[j];
        const auto& p = bin_[i * n_ + j];
        const double Eij = p[0] * std::sqrt(a.E * b.E);
        const double Gij = p[3] * (a.G + b.G) / 2.0;
        // Each flag is 0 or 1 and acts as a switch: (X + 1 - f)^f is X when f is 1 and 1 when f is
        // 0. With X = 0.5 the factor is 0.5^1 = 0.5 or 1.5^0 = 1. This is why loadAga8 refuses
        // other flag values.
        double B = std::pow(Gij + 1.0 - tm.g, tm.g) * std::pow(a.Q * b.Q + 1.0 - tm.q, tm.q) *
                   std::pow(std::sqrt(a.F * b.F) + 1.0 - tm.f, tm.f) * std::pow(a.S * b.S + 1.0 - tm.s, tm.s) *
                   std::pow(a.W * b.W + 1.0 - tm.w, tm.w);
        bij_[(t * n_ + i) * n_ + j] = tm.a * std::pow(Eij, tm.u) * std::pow(a.K * b.K, 1.5) * B;
      }
  }
}

// Returns the coefficients of x, reusing the last set when all fractions match exactly. The
// reference points into last_, so it holds the old composition only until the next call with a
// different one.
const Aga8Detail::Mix& Aga8Detail::mixture(const double* x) const {
  bool same = haveLast_;
  for (int i = 0; i < n_ && same; ++i) same = last_.x[i] == x[i];
  if (same) return last_;
  Mix m;
  for (int i = 0; i < n_; ++i) m.x[i] = x[i];
  double sK = 0, sU = 0, G = 0, Q = 0, F = 0;
  for (int i = 0; i < n_; ++i) {
    sK += x[i] * std::pow(c_[i].K, 2.5);
    sU += x[i] * std::pow(c_[i].E, 2.5);
    G += x[i] * c_[i].G;
    Q += x[i] * c_[i].Q;
    F += x[i] * x[i] * c_[i].F;
  }
  // These are the fifth powers of the mixture's K and U: the square of the sum covers every pair,
  // and the loop adds a correction only where a binary factor differs from 1. Hence the power 0.6
  // gives K^3 and the power 0.2 gives U.
  double K5 = sK * sK, U5 = sU * sU;
  for (int i = 0; i < n_; ++i)
    for (int j = i + 1; j < n_; ++j) {
      const double xx = 2.0 * x[i] * x[j];
      if (xx == 0) continue;
      const auto& p = bin_[i * n_ + j];
      K5 += xx * (std::pow(p[2], 5) - 1.0) * std::pow(c_[i].K * c_[j].K, 2.5);
      U5 += xx * (std::pow(p[1], 5) - 1.0) * std::pow(c_[i].E * c_[j].E, 2.5);
      G += xx * (p[3] - 1.0) * (c_[i].G + c_[j].G) / 2.0;
    }
  m.K3 = std::pow(K5, 0.6);
  const double U = std::pow(U5, 0.2);
  for (int t = 0; t < 18; ++t) {
    double s = 0;
    for (int i = 0; i < n_; ++i) {
      if (x[i] == 0) continue;
      const double* row = &bij_[(t * n_ + i) * n_];
      for (int j = 0; j < n_; ++j) s += x[i] * x[j] * row[j];
    }
    m.beta[t] = s;
  }
  for (int t = 12; t < 58; ++t) {
    const Aga8Data::Term& tm = data_->terms[t];
    m.cstar[t] = tm.a * std::pow(G + 1.0 - tm.g, tm.g) * std::pow(Q * Q + 1.0 - tm.q, tm.q) *
                 std::pow(F + 1.0 - tm.f, tm.f) * std::pow(U, tm.u);
  }
  last_ = m;
  haveLast_ = true;
  return last_;
}

// sum c_n T^-u_n over the terms [from, to), and T and T^2 times its derivatives
void Aga8Detail::temperatureSum(double T, const double* c, int from, int to, double& v, double& tv,
                                double& ttv) const {
  v = tv = ttv = 0;
  for (int t = from; t < to; ++t) {
    const double u = data_->terms[t].u, f = c[t] * std::pow(T, -u);
    v += f;
    tv -= u * f;
    ttv += u * (u + 1.0) * f;
  }
}

// alpha_r = B D - K^3 D sum_{13..18} C*_n T^-u_n + sum_{13..58} C*_n T^-u_n Dr^b_n exp(-c_n Dr^k_n),
// Dr = K^3 D, so that Z = 1 + D d(alpha_r)/dD is the equation of the method.
Derivs Aga8Detail::residual(double T, double rho, const double* x) const {
  const Mix& m = mixture(x);
  const auto& terms = data_->terms;
  double B, TB, TTB, S, TS, TTS;
  temperatureSum(T, m.beta.data(), 0, 18, B, TB, TTB);
  temperatureSum(T, m.cstar.data(), 12, 18, S, TS, TTS);
  const double Dr = m.K3 * rho;
  // theta = rho d/drho applied 0 to 3 times; the linear part is its own image
  const double lin = B * rho - m.K3 * rho * S;
  double a = lin, th1 = lin, th2 = lin, th3 = lin;
  double aT = TB * rho - m.K3 * rho * TS, aTT = TTB * rho - m.K3 * rho * TTS, aDT = aT;
  // theta is applied to phi = Dr^b exp(-Dr^k) by the product rule: g1 is theta(ln phi), and g2 and
  // g3 are theta applied to g1 once and twice. Index 12 to 17 also appear in the linear part
  // above; both contributions belong to the equation.
  for (int t = 12; t < 58; ++t) {
    const Aga8Data::Term& tm = terms[t];
    const double c = m.cstar[t] * std::pow(T, -tm.u);
    if (c == 0) continue;
    const double tc = -tm.u * c, ttc = tm.u * (tm.u + 1.0) * c;
    const double cn = tm.k > 0 ? 1.0 : 0.0;
    const double Drk = tm.k > 0 ? std::pow(Dr, tm.k) : 1.0;
    const double phi = std::pow(Dr, tm.b) * std::exp(-cn * Drk);
    const double g1 = tm.b - cn * tm.k * Drk;
    const double g2 = -cn * tm.k * tm.k * Drk, g3 = -cn * tm.k * tm.k * tm.k * Drk;
    const double t1 = phi * g1, t2 = phi * (g1 * g1 + g2), t3 = phi * (g1 * g1 * g1 + 3.0 * g1 * g2 + g3);
    a += c * phi;
    th1 += c * t1;
    th2 += c * t2;
    th3 += c * t3;
    aT += tc * phi;
    aTT += ttc * phi;
    aDT += tc * t1;
  }
  Derivs r;
  r.a = a;
  r.aT = aT;
  r.aTT = aTT;
  r.aD = th1;
  // theta applied repeatedly is not yet rho^n times the n-th derivative: rho^2 f'' = th2 - th1 and
  // rho^3 f''' = th3 - 3 th2 + 2 th1. For f = rho^2 the thetas are 2, 4 and 8 times f, giving 2
  // and 0 as they should.
  r.aDD = th2 - th1;
  r.aDDD = th3 - 3.0 * th2 + 2.0 * th1;
  r.aDT = aDT;
  return r;
}

// d(n alpha_r)/dn_i at constant T and V by central differences in the mole
// numbers (the mixing rules are polynomials in them, smooth on both sides).
void Aga8Detail::moleDerivatives(double T, double rho, const double* x, double* out, double* aD) const {
  const double h = 1e-5;
  std::array<double, kMaxComponents> xp{};
  for (int i = 0; i < n_; ++i) {
    double F[2];
    for (int side = 0; side < 2; ++side) {
      const double dn = side == 0 ? h : -h;
      // Adding dn moles to one mole at fixed volume scales the density by 1 + dn and renormalises
      // the fractions. For x = {0.5, 0.5} and i = 0 the plus side is {0.50001, 0.5} / 1.00001.
      for (int j = 0; j < n_; ++j) xp[j] = (x[j] + (j == i ? dn : 0.0)) / (1.0 + dn);
      F[side] = (1.0 + dn) * residual(T, rho * (1.0 + dn), xp.data()).a;
    }
    out[i] = (F[0] - F[1]) / (2.0 * h);
  }
  if (aD) *aD = residual(T, rho, x).aD;
}

double Aga8Detail::densityBound(const double* x) const {
  const Mix& m = mixture(x);
  // Corresponds to a reduced density Dr = K^3 rho of 4; a vanishing K^3 gets a fixed bound instead
  // of a division by zero.
  return m.K3 > 0 ? 4.0 / m.K3 : 100.0;
}

bool Aga8Detail::virial(double T, const double* x, double& B, double& C, double& dBdT) const {
  const Mix& m = mixture(x);
  const auto& terms = data_->terms;
  double b, tb, ttb, c2 = 0;
  temperatureSum(T, m.beta.data(), 0, 18, b, tb, ttb);
  // the terms linear in Dr (b = 1) add to B; b = 1 with k = 1, and b = 2, to C
  for (int t = 12; t < 58; ++t) {
    const Aga8Data::Term& tm = terms[t];
    const double u = tm.u, c = m.cstar[t] * std::pow(T, -u);
    if (t < 18) {
      b -= m.K3 * c;
      tb += m.K3 * u * c;
    }
    if (tm.b == 1) {
      b += m.K3 * c;
      tb -= m.K3 * u * c;
      // alpha_r = B rho + C rho^2 / 2 + ..., so C is twice the rho^2 coefficient. A term Dr
      // exp(-Dr) contributes -Dr^2, hence the minus sign; a term starting with Dr^2 contributes
      // +Dr^2.
      if (tm.k == 1) c2 -= 2.0 * m.K3 * m.K3 * c;
    } else if (tm.b == 2) {
      c2 += 2.0 * m.K3 * m.K3 * c;
    }
  }
  B = b;
  C = c2;
  dBdT = tb / T;
  return std::isfinite(B) && std::isfinite(C) && std::isfinite(dBdT);
}

std::vector<IdealTerm> aga8IdealTerms(const Aga8Data& d, int k, double Tred, double Dred) {
  // a0/(RT) = ln(D x / d0) + n1 + n2 / T - (n3 - 1) ln T + sum_{4,6} n ln|sinh(theta / T)|
  //           - sum_{5,7} n ln cosh(theta / T), d0 = 101.325 / (R 298.15) mol/dm3
  const auto& c = d.comps[k];
  const double d0 = 101.325 / (d.R * 298.15);
  std::vector<IdealTerm> out;
  IdealTerm lead;
  lead.kind = IdealTerm::Lead;
  // The equation is written in T and D, the terms in tau and delta, so the constants ln Dred and
  // -(n3 - 1) ln Tred move into the lead term, and the remaining + (n3 - 1) ln tau becomes the
  // LogTau term.
  lead.n = std::log(Dred / d0) + c.n0[0] - (c.n0[2] - 1.0) * std::log(Tred);
  lead.t = c.n0[1] / Tred;
  out.push_back(lead);
  IdealTerm logTau;
  logTau.kind = IdealTerm::LogTau;
  logTau.n = c.n0[2] - 1.0;
  out.push_back(logTau);
  // ln sinh(v tau) = v tau - ln 2 + ln(1 - exp(-2 v tau)); ln cosh with 1 + exp(-2 v tau)
  for (int j = 3; j < 7; ++j) {
    // Index 3 and 5 are the sinh terms 4 and 6, index 4 and 6 the cosh terms 5 and 7. A zero theta
    // has to be skipped because ln sinh 0 is infinite.
    if (c.theta[j] == 0 || c.n0[j] == 0) continue;
    const bool sinhTerm = j % 2 == 1;
    const double v = c.theta[j] / Tred, f = sinhTerm ? c.n0[j] : -c.n0[j];
    IdealTerm l;
    l.kind = IdealTerm::Lead;
    l.n = -f * std::log(2.0);
    l.t = f * v;
    out.push_back(l);
    IdealTerm e;
    e.n = f;
    if (sinhTerm) {
      e.kind = IdealTerm::PlanckEinstein;
      e.t = 2.0 * v;
    } else {
      e.kind = IdealTerm::PlanckEinsteinGen;
      e.c = 1.0;
      e.d = 1.0;
      e.t = -2.0 * v;
    }
    out.push_back(e);
  }
  return out;
}

}  // namespace praxol
