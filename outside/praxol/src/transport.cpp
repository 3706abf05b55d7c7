#include "transport.hpp"

#include <json/json.h>

#include <cmath>
#include <map>

namespace praxol {

namespace {

constexpr double kAvogadro = 6.02214076e23;
constexpr double kBoltzmann = 1.380649e-23;
constexpr double kPi = 3.14159265358979323846;

bool parseJson(const std::string& text, Json::Value& v) {
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string msg;
  return reader->parse(text.data(), text.data() + text.size(), &v, &msg) && v.isObject();
}

// A numeric array of the given length (any length when n < 0); false when absent or damaged.
bool arr(const Json::Value& v, const char* key, std::vector<double>& out, int n = -1) {
  out.clear();
  const Json::Value& a = v[key];
  if (!a.isArray() || (n >= 0 && static_cast<int>(a.size()) != n)) return false;
  for (const auto& e : a) {
    if (!e.isNumeric() || !std::isfinite(e.asDouble())) return false;
    out.push_back(e.asDouble());
  }
  return true;
}

bool num(const Json::Value& v, const char* key, double& out) {
  if (!v.isMember(key) || !v[key].isNumeric() || !std::isfinite(v[key].asDouble())) return false;
  out = v[key].asDouble();
  return true;
}

}  // namespace

const TransportCorrelation& TransportCorrelation::of(const FluidData& f) {
  if (!f.transportCorrelation) {
    auto parsed = std::make_shared<TransportCorrelation>();
    parsed->fluid_ = &f;
    parsed->parse(f);
    f.transportCorrelation = std::move(parsed);
  }
  return *f.transportCorrelation;
}

bool TransportCorrelation::parse(const FluidData& f) {
  Json::Value v;
  auto it = f.transport.find("viscosity");
  if (it != f.transport.end() && parseJson(it->second, v) && v.isMember("dilute")) {
    const Json::Value& di = v["dilute"];
    diluteViscosity_ = di.get("type", "").asString() == "collision_integral" && num(di, "C", C_) &&
                       num(di, "molar_mass", M_) && num(v, "sigma_eta", sigma_) && num(v, "epsilon_over_k", epsk_) &&
                       arr(di, "a", omegaA_) && arr(di, "t", omegaT_, omegaA_.size()) && !omegaA_.empty() &&
                       C_ > 0 && M_ > 0 && sigma_ > 0 && epsk_ > 0;
  }
  if (it != f.transport.end() && parseJson(it->second, v) && v.isMember("dilute") && v.isMember("higher_order")) {
    const Json::Value &di = v["dilute"], &ho = v["higher_order"];
    const bool known = di.get("type", "").asString() == "collision_integral" &&
                       ho.get("type", "").asString() == "modified_Batschinski_Hildebrand";
    bool ok = known;
    ok = ok && num(di, "C", C_) && num(di, "molar_mass", M_) && num(v, "sigma_eta", sigma_) &&
         num(v, "epsilon_over_k", epsk_) && arr(di, "a", omegaA_) && arr(di, "t", omegaT_, omegaA_.size());
    const size_t k = ho["a"].size();
    ok = ok && num(ho, "T_reduce", hoT_) && num(ho, "rhomolar_reduce", hoD_) && arr(ho, "a", hoA_) &&
         arr(ho, "d1", hoD1_, k) && arr(ho, "t1", hoT1_, k) && arr(ho, "gamma", hoG_, k) && arr(ho, "l", hoL_, k) &&
         arr(ho, "f", hoF_) && arr(ho, "d2", hoD2_, hoF_.size()) && arr(ho, "t2", hoT2_, hoF_.size()) &&
         arr(ho, "g", hoGg_) && arr(ho, "h", hoH_, hoGg_.size()) && arr(ho, "p", hoP_) && arr(ho, "q", hoQ_, hoP_.size());
    if (v.isMember("initial_density")) {
      const Json::Value& in = v["initial_density"];
      ok = ok && in.get("type", "").asString() == "Rainwater-Friend" && arr(in, "b", rfB_) &&
           arr(in, "t", rfT_, rfB_.size());
    }
    viscosity_ = ok && C_ > 0 && M_ > 0 && sigma_ > 0 && epsk_ > 0 && hoT_ > 0 && hoD_ > 0;
    if (known && !viscosity_) damaged_ = "viscosity";
  }
  it = f.transport.find("conductivity");
  if (it != f.transport.end() && parseJson(it->second, v) && v.isMember("dilute") && v.isMember("residual")) {
    const Json::Value &di = v["dilute"], &re = v["residual"];
    bool ok = true;
    const std::string dt = di.get("type", "").asString(), rt = re.get("type", "").asString();
    if (dt == "eta0_and_poly") {
      dilute_ = 1;
      ok = ok && arr(di, "A", dA_) && arr(di, "t", dT_, dA_.size()) && !dA_.empty() && viscosity_;
    } else if (dt == "ratio_of_polynomials") {
      dilute_ = 2;
      ok = ok && arr(di, "A", dA_) && arr(di, "n", dN_, dA_.size()) && arr(di, "B", dB_) &&
           arr(di, "m", dM_, dB_.size()) && num(di, "T_reducing", dTred_) && dTred_ > 0;
    } else {
      ok = false;
    }
    rTred_ = f.Tred;
    rDred_ = f.Dred * 1000.0;
    if (rt == "polynomial_and_exponential") {
      residual_ = 1;
      const size_t k = re["A"].size();
      ok = ok && arr(re, "A", rA_) && arr(re, "t", rT_, k) && arr(re, "d", rD_, k) && arr(re, "gamma", rG_, k) &&
           arr(re, "l", rL_, k);
    } else if (rt == "polynomial") {
      residual_ = 2;
      const size_t k = re["B"].size();
      double rhoMass = 0;
      ok = ok && arr(re, "B", rA_) && arr(re, "t", rT_, k) && arr(re, "d", rD_, k) && num(re, "T_reducing", rTred_);
      if (num(re, "rhomass_reducing", rhoMass)) {
        rDred_ = rhoMass / (f.M / 1000.0);
      } else {
        ok = ok && num(re, "rhomolar_reducing", rDred_);
      }
    } else {
      ok = false;
    }
    // critical enhancement: the simplified crossover form, or none
    if (v.isMember("critical") && v["critical"].get("type", "").asString() == "simplified_Olchowy_Sengers") {
      const Json::Value& cr = v["critical"];
      ok = ok && num(cr, "GAMMA", GAMMA_) && num(cr, "qD", qD_) && num(cr, "zeta0", zeta0_);
      num(cr, "R0", R0_);
      num(cr, "gamma", gamma_);
      num(cr, "nu", nu_);
      Tref_ = 1.5 * f.Tred;
      num(cr, "T_ref", Tref_);
      critical_ = ok && GAMMA_ > 0 && qD_ > 0 && zeta0_ > 0 && Tref_ > 0;
    } else if (v.isMember("critical") && v["critical"].isObject() && !v["critical"].empty() &&
               v["critical"].get("type", "").asString() != "none") {
      // a form of enhancement the library does not know, or one named without
      // its coefficients: corresponding states answer instead
      ok = false;
    }
    conductivity_ = ok && rTred_ > 0 && rDred_ > 0;
    // a form the library knows whose coefficients do not read (not one that
    // only lacks the fluid's viscosity correlation)
    const bool knownForm = (dt == "ratio_of_polynomials" || (dt == "eta0_and_poly" && viscosity_)) &&
                           (rt == "polynomial_and_exponential" || rt == "polynomial") &&
                           (!v.isMember("critical") || !v["critical"].isObject() || v["critical"].empty() ||
                            v["critical"].get("type", "").asString() == "none" ||
                            v["critical"].get("type", "").asString() == "simplified_Olchowy_Sengers");
    if (knownForm && !conductivity_) damaged_ = "conductivity";
  }
  return viscosity_ || conductivity_;
}

double TransportCorrelation::diluteViscosity(double T) const { return dilutePa(T) * 1e6; }

double TransportCorrelation::dilutePa(double T) const {
  const double lnTs = std::log(T / epsk_);
  double lnOmega = 0;
  for (size_t i = 0; i < omegaA_.size(); ++i) lnOmega += omegaA_[i] * std::pow(lnTs, omegaT_[i]);
  // C carries sqrt(g/mol) and nm
  const double sigmaNm = sigma_ * 1e9;
  return C_ * std::sqrt(1000.0 * M_ * T) / (sigmaNm * sigmaNm * std::exp(lnOmega));
}

double TransportCorrelation::viscosity(double T, double rho) const {
  const double Ts = T / epsk_;
  const double eta0 = dilutePa(T);
  const double rhoSI = rho * 1000.0;  // mol/m3
  double eta1 = 0;
  if (!rfB_.empty()) {
    double Bs = 0;
    for (size_t i = 0; i < rfB_.size(); ++i) Bs += rfB_[i] * std::pow(Ts, rfT_[i]);
    eta1 = eta0 * Bs * kAvogadro * sigma_ * sigma_ * sigma_ * rhoSI;
  }
  const double tau = hoT_ / T, delta = rhoSI / hoD_;
  double S = 0;
  for (size_t i = 0; i < hoA_.size(); ++i) {
    double term = hoA_[i] * std::pow(delta, hoD1_[i]) * std::pow(tau, hoT1_[i]);
    if (hoG_[i] != 0) term *= std::exp(hoG_[i] * std::pow(delta, hoL_[i]));
    S += term;
  }
  double num = 0, den = 0;
  for (size_t i = 0; i < hoGg_.size(); ++i) num += hoGg_[i] * std::pow(tau, hoH_[i]);
  for (size_t i = 0; i < hoP_.size(); ++i) den += hoP_[i] * std::pow(tau, hoQ_[i]);
  const double delta0 = num / den;
  for (size_t i = 0; i < hoF_.size(); ++i) {
    if (hoF_[i] == 0) continue;
    S += hoF_[i] * std::pow(delta, hoD2_[i]) * std::pow(tau, hoT2_[i]) * (1.0 / (delta0 - delta) - 1.0 / delta0);
  }
  return (eta0 + eta1 + S) * 1e6;
}

double TransportCorrelation::conductivity(double T, double rho, double eta, double cp, double cv, double dDdp,
                                          double dDdpRef) const {
  const FluidData& f = *fluid_;
  double lam0 = 0;
  if (dilute_ == 1) {
    // the first coefficient multiplies the dilute-gas viscosity in uPa s
    const double tau = f.Tred / T;
    const TransportCorrelation& self = *this;
    const double eta0 = self.viscosity(T, 0.0);
    lam0 = dA_[0] * eta0;
    for (size_t i = 1; i < dA_.size(); ++i) lam0 += dA_[i] * std::pow(tau, dT_[i]);
  } else {
    const double Tr = T / dTred_;
    double a = 0, b = 0;
    for (size_t i = 0; i < dA_.size(); ++i) a += dA_[i] * std::pow(Tr, dN_[i]);
    for (size_t i = 0; i < dB_.size(); ++i) b += dB_[i] * std::pow(Tr, dM_[i]);
    lam0 = a / b;
  }
  const double rhoSI = rho * 1000.0;
  const double tau = rTred_ / T, delta = rhoSI / rDred_;
  double lamr = 0;
  for (size_t i = 0; i < rA_.size(); ++i) {
    double term = rA_[i] * std::pow(tau, rT_[i]) * std::pow(delta, rD_[i]);
    if (residual_ == 1 && rG_[i] != 0) term *= std::exp(-rG_[i] * std::pow(delta, rL_[i]));
    lamr += term;
  }
  double lamc = 0;
  if (critical_ && rho > 0 && eta > 0 && cp > 0 && cv > 0 && std::isfinite(dDdp) && std::isfinite(dDdpRef)) {
    // susceptibility difference to the reference temperature, reduced by the
    // equation's reducing state as the correlations define it (kPa and mol/dm3 cancel)
    const double pr = f.pred > 0 ? f.pred : f.pc, Dr = f.Dred;
    const double chi = pr * rho / (Dr * Dr) * (dDdp - Tref_ / T * dDdpRef);
    if (chi > 0) {
      const double xi = zeta0_ * std::pow(chi / GAMMA_, nu_ / gamma_);
      const double qx = qD_ * xi;
      const double omega = 2.0 / kPi * ((cp - cv) / cp * std::atan(qx) + cv / cp * qx);
      const double omega0 = 2.0 / kPi * (1.0 - std::exp(-1.0 / (1.0 / qx + qx * qx * Dr * Dr / (3.0 * rho * rho))));
      lamc = rhoSI * cp * R0_ * kBoltzmann * T / (6.0 * kPi * eta * 1e-6 * xi) * (omega - omega0);
    }
  }
  return lam0 + lamr + lamc;
}

}  // namespace praxol
