// Viscosity and thermal conductivity of five blends computed as mixtures of
// their components, against the correlations of the same blends' pseudo-pure
// files, over a grid of gas and liquid states at given temperature and
// pressure (each model at its own density). Prints one row per state and the
// largest deviation per blend and phase. Beside each pseudo-pure value, the
// range of the components' own correlations at the same temperature and
// pressure (each component in the blend's phase): a pseudo-pure value outside
// it (marked '<' below the lowest, '>' above the highest) is one that no rule
// averaging the components' values can give.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "praxol.h"

namespace {

struct Blend {
  const char* name;
  const char* ppf;
  std::vector<std::string> files;
  std::vector<double> x;
  std::vector<double> gasT, gasP, liqT, liqP;  // pairs T[i], p[i] (K, kPa)
};

int setup(const std::vector<std::string>& files) {
  std::string list;
  for (const auto& f : files) list += std::string(PROGRAM_DIR) + "/fluids/" + f + "|";
  std::vector<char> hf(10000, ' ');
  std::memcpy(hf.data(), list.data(), list.size());
  std::vector<char> hm(255, ' ');
  const std::string mix = std::string(PROGRAM_DIR) + "/fluids/MIXPARAM.DAT";
  std::memcpy(hm.data(), mix.data(), mix.size());
  char hrf[3] = {'D', 'E', 'F'};
  char herr[255];
  px_int n = static_cast<px_int>(files.size()), ierr = 0;
  PxSetup(&n, hf.data(), hm.data(), hrf, &ierr, herr, 10000, 255, 3, 255);
  return ierr;
}

// density, viscosity and conductivity at (T, p); false in two phases or on an error
bool at(double T, double p, double* z, double& D, double& eta, double& tcx) {
  double Dl, Dv, x[20], y[20], q, e, h, s, cv, cp, w;
  px_int ierr = 0;
  char herr[255];
  PxFlashTP(&T, &p, z, &D, &Dl, &Dv, x, y, &q, &e, &h, &s, &cv, &cp, &w, &ierr, herr, 255);
  if (ierr > 0 || (q >= 0 && q <= 1)) return false;
  PxTransport(&T, &D, z, &eta, &tcx, &ierr, herr, 255);
  return ierr <= 0;
}

}  // namespace

int main() {
  const std::vector<double> refT = {250, 300, 350, 400, 320, 360, 400, 340};
  const std::vector<double> refP = {101.325, 101.325, 101.325, 101.325, 1000, 1000, 1000, 500};
  const std::vector<double> rlT = {200, 220, 250, 280, 300, 230, 270};
  const std::vector<double> rlP = {5000, 5000, 5000, 5000, 5000, 1000, 3000};
  std::vector<Blend> blends = {
      {"R404A", "R404A.PPF", {"R125.FLD", "R134A.FLD", "R143A.FLD"},
       {0.357816784026318, 0.0382639950410712, 0.603919220932611}, refT, refP, rlT, rlP},
      {"R407C", "R407C.PPF", {"R32.FLD", "R125.FLD", "R134A.FLD"},
       {0.381109419953993, 0.179558888662016, 0.439331691383991}, refT, refP, rlT, rlP},
      {"R410A", "R410A.PPF", {"R32.FLD", "R125.FLD"}, {0.697614699375863, 0.302385300624138}, refT, refP, rlT, rlP},
      {"R507A", "R507A.PPF", {"R125.FLD", "R143A.FLD"}, {0.411839711774438, 0.588160288225562}, refT, refP, rlT,
       rlP},
      {"air", "AIR.PPF", {"NITROGEN.FLD", "ARGON.FLD", "OXYGEN.FLD"}, {0.7812, 0.0092, 0.2096},
       {300, 250, 400, 200, 150, 300, 500, 150}, {101.325, 5000, 1000, 1000, 5000, 20000, 50000, 20000},
       {70, 80, 90, 100, 110, 120}, {5000, 5000, 5000, 5000, 5000, 10000}},
  };
  std::printf("%-6s %-6s %8s %9s   %10s %10s %7s %17s   %10s %10s %7s %19s\n", "blend", "phase", "T/K", "p/kPa",
              "eta mix", "eta ppf", "dev %", "components", "tcx mix", "tcx ppf", "dev %", "components");
  for (auto& b : blends) {
    double worst[2][2] = {{0, 0}, {0, 0}};
    for (int phase = 0; phase < 2; ++phase) {
      const auto& Ts = phase == 0 ? b.gasT : b.liqT;
      const auto& ps = phase == 0 ? b.gasP : b.liqP;
      for (size_t k = 0; k < Ts.size(); ++k) {
        double z[20] = {0}, one[20] = {1.0};
        for (size_t i = 0; i < b.x.size(); ++i) z[i] = b.x[i];
        double Dm = 0, em = 0, lm = 0, Dp = 0, ep = 0, lp = 0;
        if (setup(b.files) > 0 || !at(Ts[k], ps[k], z, Dm, em, lm)) continue;
        if (setup({b.ppf}) > 0 || !at(Ts[k], ps[k], one, Dp, ep, lp)) continue;
        const double de = 100.0 * (em / ep - 1.0), dl = 100.0 * (lm / lp - 1.0);
        worst[phase][0] = std::max(worst[phase][0], std::fabs(de));
        worst[phase][1] = std::max(worst[phase][1], std::fabs(dl));
        // the components' own correlations at the same state, in the blend's phase
        double eLo = 1e300, eHi = 0, lLo = 1e300, lHi = 0;
        bool all = true;
        for (const auto& f : b.files) {
          double Dc = 0, ec = 0, lc = 0;
          if (setup({f}) > 0 || !at(Ts[k], ps[k], one, Dc, ec, lc) || Dc > 3.0 * Dp || Dc < Dp / 3.0) {
            // a component on the other side of its saturation line (a density
            // of the other phase), or without a state there: no bound
            all = false;
            break;
          }
          eLo = std::min(eLo, ec), eHi = std::max(eHi, ec), lLo = std::min(lLo, lc), lHi = std::max(lHi, lc);
        }
        const char eMark = !all ? ' ' : ep < eLo ? '<' : ep > eHi ? '>' : ' ';
        const char lMark = !all ? ' ' : lp < lLo ? '<' : lp > lHi ? '>' : ' ';
        char eRange[40] = "-", lRange[40] = "-";
        if (all) {
          std::snprintf(eRange, sizeof eRange, "%7.2f..%-7.2f", eLo, eHi);
          std::snprintf(lRange, sizeof lRange, "%8.5f..%-8.5f", lLo, lHi);
        }
        std::printf("%-6s %-6s %8.2f %9.3f   %10.4f %10.4f%c%7.2f %17s   %10.6f %10.6f%c%7.2f %19s\n", b.name,
                    phase == 0 ? "gas" : "liquid", Ts[k], ps[k], em, ep, eMark, de, eRange, lm, lp, lMark, dl, lRange);
      }
    }
    std::printf("%-6s largest |dev| %%: gas eta %.2f tcx %.2f; liquid eta %.2f tcx %.2f\n\n", b.name, worst[0][0],
                worst[0][1], worst[1][0], worst[1][1]);
  }
  return 0;
}
