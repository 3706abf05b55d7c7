// Prints, bit for bit, what the fluid library's entry points answer over a
// fixed set of fluids and random states, for comparing two builds of the
// library (a change meant to keep every result shows no difference):
//   g++ -std=c++20 -O1 -I outside/praxol tools/praxol/compare_entry_points.cpp -o /tmp/compare -ldl
//   /tmp/compare old/libpraxol.so > old.txt; /tmp/compare new/libpraxol.so > new.txt; diff old.txt new.txt
// Each library reads the fluids folder beside it.
#include <dlfcn.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "praxol.h"

namespace {

void* lib = nullptr;

template <class F>
F get(const char* name) {
  void* p = dlsym(lib, name);
  if (!p) {
    std::fprintf(stderr, "missing entry point %s\n", name);
    std::exit(2);
  }
  return reinterpret_cast<F>(p);
}
#define ENTRY(name) static const auto name = get<name##_fn>(#name)

void out(const char* what, const double* v, int n) {
  std::printf("%s", what);
  for (int i = 0; i < n; ++i) std::printf(" %a", v[i]);
  std::printf("\n");
}

void outErr(const char* what, const double* v, int n, px_int ierr, const char* herr) {
  out(what, v, n);
  std::printf("  ierr %d %.*s\n", ierr, 255, herr);
}

int setup(const std::string& folder, const std::vector<std::string>& files) {
  ENTRY(PxSetup);
  std::string list;
  for (const auto& f : files) list += folder + "/fluids/" + f + "|";
  std::vector<char> hf(10000, ' ');
  std::memcpy(hf.data(), list.data(), list.size());
  std::vector<char> hm(255, ' ');
  const std::string mix = folder + "/fluids/MIXPARAM.DAT";
  std::memcpy(hm.data(), mix.data(), mix.size());
  char hrf[3] = {'D', 'E', 'F'}, herr[255];
  px_int n = static_cast<px_int>(files.size()), ierr = 0;
  PxSetup(&n, hf.data(), hm.data(), hrf, &ierr, herr, 10000, 255, 3, 255);
  return ierr;
}

void states(std::mt19937_64& rng, const std::array<double, 20>& z0, double Tc, double Dc) {
  ENTRY(PxPressure); ENTRY(PxEnthalpy); ENTRY(PxEntropy); ENTRY(PxHeatCapacities); ENTRY(PxHelmholtzGibbs);
  ENTRY(PxState); ENTRY(PxStateExtended); ENTRY(PxStateDerived); ENTRY(PxIdealGasState);
  ENTRY(PxEnthalpyDerivatives); ENTRY(PxPressureCurvature); ENTRY(PxPressureTempSlope); ENTRY(PxFugacity);
  ENTRY(PxVirialB); ENTRY(PxVirialC); ENTRY(PxVirialBSlope); ENTRY(PxSupercompressibility);
  ENTRY(PxDielectricConstant); ENTRY(PxTransport); ENTRY(PxFlashTP); ENTRY(PxFlashTD); ENTRY(PxFlashPH);
  ENTRY(PxFlashTH); ENTRY(PxFlashTS); ENTRY(PxFlashTE); ENTRY(PxFlashPS); ENTRY(PxFlashPE); ENTRY(PxFlashDH);
  ENTRY(PxFlashDS); ENTRY(PxFlashDE); ENTRY(PxQualityToMass); ENTRY(PxQualityToMolar);
  ENTRY(PxSaturationT); ENTRY(PxSaturationP); ENTRY(PxMeltingPressure); ENTRY(PxMeltingTemperature);
  ENTRY(PxSublimationPressure); ENTRY(PxSublimationTemperature); ENTRY(PxFluidLimits); ENTRY(PxMixtureLimits);
  ENTRY(PxCriticalPoint);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  char herr[255];
  for (int k = 0; k < 40; ++k) {
    std::array<double, 20> z = z0;
    double T = Tc * (0.4 + 2.0 * u(rng)), D = Dc * 2.5 * u(rng) * u(rng);
    if (k % 9 == 0) D = 0;
    if (k % 13 == 0) T = -T;
    double v[40] = {};
    std::printf("state T %a D %a\n", T, D);
    PxPressure(&T, &D, z.data(), v); out("p", v, 1);
    PxEnthalpy(&T, &D, z.data(), v); out("h", v, 1);
    PxEntropy(&T, &D, z.data(), v); out("s", v, 1);
    PxHeatCapacities(&T, &D, z.data(), v, v + 1); out("cvcp", v, 2);
    PxHelmholtzGibbs(&T, &D, z.data(), v, v + 1); out("ag", v, 2);
    PxState(&T, &D, z.data(), v, v + 1, v + 2, v + 3, v + 4, v + 5, v + 6, v + 7); out("state", v, 8);
    PxStateExtended(&T, &D, z.data(), v, v + 1, v + 2, v + 3, v + 4, v + 5, v + 6, v + 7, v + 8, v + 9, v + 10,
                    v + 11, v + 12, v + 13, v + 14, v + 15, v + 16, v + 17, v + 18, v + 19, v + 20, v + 21);
    out("extended", v, 22);
    PxStateDerived(&T, &D, z.data(), v, v + 1, v + 2, v + 3, v + 4, v + 5, v + 6, v + 7, v + 8, v + 9);
    out("derived", v, 10);
    PxIdealGasState(&T, &D, z.data(), v, v + 1, v + 2, v + 3, v + 4, v + 5, v + 6, v + 7, v + 8); out("ideal", v, 9);
    PxEnthalpyDerivatives(&T, &D, z.data(), v, v + 1, v + 2, v + 3, v + 4, v + 5); out("dh", v, 6);
    PxPressureCurvature(&T, &D, z.data(), v); out("d2p", v, 1);
    PxPressureTempSlope(&T, &D, z.data(), v); out("dpdT", v, 1);
    PxFugacity(&T, &D, z.data(), v); out("f", v, 20);
    PxVirialB(&T, z.data(), v); out("B", v, 1);
    PxVirialC(&T, z.data(), v); out("C", v, 1);
    PxVirialBSlope(&T, z.data(), v); out("dB", v, 1);
    double p = v[0] = 0;
    PxPressure(&T, &D, z.data(), &p);
    PxSupercompressibility(&T, &D, &p, z.data(), v); out("Fpv", v, 1);
    PxDielectricConstant(&T, &D, z.data(), v); out("de", v, 1);
    px_int ierr = 0;
    PxTransport(&T, &D, z.data(), v, v + 1, &ierr, herr, 255); outErr("transport", v, 2, ierr, herr);
    double x[20], y[20];
    PxFlashTP(&T, &p, z.data(), v, v + 1, v + 2, x, y, v + 3, v + 4, v + 5, v + 6, v + 7, v + 8, v + 9, &ierr, herr,
              255);
    outErr("flashTP", v, 10, ierr, herr);
    PxFlashTD(&T, &D, z.data(), v, v + 1, v + 2, x, y, v + 3, v + 4, v + 5, v + 6, v + 7, v + 8, v + 9, &ierr, herr,
              255);
    outErr("flashTD", v, 10, ierr, herr);
    double h = v[5], e = v[4], sv = v[6];
    for (px_int kr : {1, 2}) {
      PxFlashTH(&T, &h, z.data(), &kr, v, v + 1, v + 2, v + 3, x, y, v + 4, v + 5, v + 6, v + 7, v + 8, v + 9, &ierr,
                herr, 255);
      outErr("flashTH", v, 10, ierr, herr);
      PxFlashTS(&T, &sv, z.data(), &kr, v, v + 1, v + 2, v + 3, x, y, v + 4, v + 5, v + 6, v + 7, v + 8, v + 9,
                &ierr, herr, 255);
      outErr("flashTS", v, 10, ierr, herr);
      PxFlashTE(&T, &e, z.data(), &kr, v, v + 1, v + 2, v + 3, x, y, v + 4, v + 5, v + 6, v + 7, v + 8, v + 9, &ierr,
                herr, 255);
      outErr("flashTE", v, 10, ierr, herr);
    }
    PxFlashPS(&p, &sv, z.data(), v, v + 1, v + 2, v + 3, x, y, v + 4, v + 5, v + 6, v + 7, v + 8, v + 9, &ierr, herr,
              255);
    outErr("flashPS", v, 10, ierr, herr);
    PxFlashPE(&p, &e, z.data(), v, v + 1, v + 2, v + 3, x, y, v + 4, v + 5, v + 6, v + 7, v + 8, v + 9, &ierr, herr,
              255);
    outErr("flashPE", v, 10, ierr, herr);
    if (k % 4 == 0) {
      PxFlashDH(&D, &h, z.data(), v, v + 1, v + 2, v + 3, x, y, v + 4, v + 5, v + 6, v + 7, v + 8, v + 9, &ierr,
                herr, 255);
      outErr("flashDH", v, 10, ierr, herr);
      PxFlashDS(&D, &sv, z.data(), v, v + 1, v + 2, v + 3, x, y, v + 4, v + 5, v + 6, v + 7, v + 8, v + 9, &ierr,
                herr, 255);
      outErr("flashDS", v, 10, ierr, herr);
      PxFlashDE(&D, &e, z.data(), v, v + 1, v + 2, v + 3, x, y, v + 4, v + 5, v + 6, v + 7, v + 8, v + 9, &ierr,
                herr, 255);
      outErr("flashDE", v, 10, ierr, herr);
    }
    double q = u(rng), xm[20], ym[20];
    PxQualityToMass(&q, z.data(), z.data(), v, xm, ym, v + 1, v + 2, &ierr, herr, 255);
    outErr("qmass", v, 3, ierr, herr);
    out("xm", xm, 20);
    PxQualityToMolar(&q, z.data(), z.data(), v, xm, ym, v + 1, v + 2, &ierr, herr, 255);
    outErr("qmolar", v, 3, ierr, herr);
    out("xmol", xm, 20);
    PxFlashPH(&p, &h, z.data(), v, v + 1, v + 2, v + 3, x, y, v + 4, v + 5, v + 6, v + 7, v + 8, v + 9, &ierr,
              herr, 255);
    outErr("flashPH", v, 10, ierr, herr);
    px_int kph = 1 + k % 2;
    PxSaturationT(&T, z.data(), &kph, v, v + 1, v + 2, x, y, &ierr, herr, 255); outErr("satT", v, 3, ierr, herr);
    PxSaturationP(&p, z.data(), &kph, v, v + 1, v + 2, x, y, &ierr, herr, 255); outErr("satP", v, 3, ierr, herr);
    PxMeltingPressure(&T, z.data(), v, &ierr, herr, 255); outErr("melt p", v, 1, ierr, herr);
    PxMeltingTemperature(&p, z.data(), v, &ierr, herr, 255); outErr("melt T", v, 1, ierr, herr);
    double Tl = 0.5 * T;
    PxSublimationPressure(&Tl, z.data(), v, &ierr, herr, 255); outErr("subl p", v, 1, ierr, herr);
    double pl = 1e-3 * p;
    PxSublimationTemperature(&pl, z.data(), v, &ierr, herr, 255); outErr("subl T", v, 1, ierr, herr);
    char htyp[3] = {'E', 'O', 'S'};
    px_int one = 1;
    PxFluidLimits(htyp, &one, &T, &D, &p, v, v + 1, v + 2, v + 3, &ierr, herr, 3, 255); outErr("flim", v, 4, ierr, herr);
    PxMixtureLimits(htyp, &T, &D, &p, z.data(), v, v + 1, v + 2, v + 3, &ierr, herr, 3, 255);
    outErr("mlim", v, 4, ierr, herr);
    PxCriticalPoint(z.data(), v, v + 1, v + 2, &ierr, herr, 255); outErr("crit", v, 3, ierr, herr);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <path of libpraxol.so>\n", argv[0]);
    return 2;
  }
  lib = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    std::fprintf(stderr, "%s\n", dlerror());
    return 2;
  }
  std::string folder = argv[1];
  folder = folder.substr(0, folder.find_last_of('/') == std::string::npos ? 0 : folder.find_last_of('/'));
  if (folder.empty()) folder = ".";
  ENTRY(PxCriticalPoint);
  std::mt19937_64 rng(20261216);
  const std::vector<std::vector<std::string>> substances = {
      {"NITROGEN.FLD"}, {"WATER.FLD"}, {"CO2.FLD"}, {"R134A.FLD"}, {"METHANE.FLD", "ETHANE.FLD"},
      {"PROPANE.FLD", "BUTANE.FLD"}, {"NITROGEN.FLD", "ARGON.FLD", "OXYGEN.FLD"}};
  for (const auto& s : substances) {
    const int e = setup(folder, s);
    std::printf("setup %s ierr %d\n", s.front().c_str(), e);
    std::array<double, 20> z{};
    for (size_t i = 0; i < s.size(); ++i) z[i] = 1.0 / static_cast<double>(s.size());
    double Tc = 0, pc = 0, Dc = 0;
    px_int ierr = 0;
    char herr[255];
    PxCriticalPoint(z.data(), &Tc, &pc, &Dc, &ierr, herr, 255);
    states(rng, z, Tc > 0 ? Tc : 300, Dc > 0 ? Dc : 10);
  }
  return 0;
}
