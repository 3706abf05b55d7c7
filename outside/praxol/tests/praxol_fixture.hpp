// Shared helpers of the praxol tests: set-up through the public entry points.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "praxol.h"

namespace praxol_test {

using Comp20 = std::array<double, 20>;

// setup() loads from this folder, while allFluidFiles() lists names under PRAXOL_SOURCE_DATA, so a
// name listed there must also exist here to be loaded.
inline std::string fluidsDir() { return std::string(PROGRAM_DIR) + "/fluids/"; }

// Takes at most 20 values; the places not given stay zero, so comp({1.0}) is a pure first
// component.
inline Comp20 comp(std::initializer_list<double> v) {
  Comp20 c{};
  int i = 0;
  for (double d : v) c[i++] = d;
  return c;
}

// Reads exactly len characters, so buf needs no terminating null; an all-blank buffer gives an
// empty string.
inline std::string text(const char* buf, int len) {
  std::string s(buf, len);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Sets up the named fluid files (joined by '|'); returns the error number.
inline int setup(const std::vector<std::string>& files, const std::string& ref = "DEF", std::string* msg = nullptr) {
  std::string list;
  for (const auto& f : files) list += fluidsDir() + f + "|";
  // The library gets fixed-length text without a terminator: the blanks left after the copy are
  // the padding, and the joined list must fit in 10000 characters.
  std::vector<char> hf(10000, ' ');
  std::memcpy(hf.data(), list.data(), list.size());
  std::vector<char> hm(255, ' ');
  const std::string mix = fluidsDir() + "MIXPARAM.DAT";
  std::memcpy(hm.data(), mix.data(), mix.size());
  char hrf[3];
  // Exactly three characters are copied, so ref must hold at least three.
  std::memcpy(hrf, ref.data(), 3);
  char herr[255];
  px_int n = static_cast<px_int>(files.size()), ierr = 0;
  // The four trailing numbers are the lengths of hf, hm, hrf and herr, in that order, and must
  // change with those buffers.
  PxSetup(&n, hf.data(), hm.data(), hrf, &ierr, herr, 10000, 255, 3, 255);
  if (msg) *msg = text(herr, 255);
  return ierr;
}

// Every fluid and pseudo-pure fluid file of the data folder, in name order.
inline std::vector<std::string> allFluidFiles() {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(std::string(PRAXOL_SOURCE_DATA) + "/fluids")) {
    const std::string name = e.path().filename().string();
    const std::string ext = name.size() > 4 ? name.substr(name.size() - 4) : "";
    if (ext == ".FLD" || ext == ".PPF") out.push_back(name);
  }
  // The directory iterator promises no order; sorting keeps the test sequence the same from run to
  // run.
  std::sort(out.begin(), out.end());
  return out;
}

inline bool isPseudoPure(const std::string& file) {
  return file.size() > 4 && file.substr(file.size() - 4) == ".PPF";
}

// A predefined mixture of the data folder: its fluid files, its composition
// and the critical temperature and pressure its file gives.
struct MixtureFile {
  std::string name;
  std::vector<std::string> files;
  Comp20 z{};
  double Tc = 0, pc = 0;
};

// Every predefined mixture of the data folder, in name order (a file that
// does not read comes back without fluid files).
inline std::vector<MixtureFile> predefinedMixtures() {
  const std::string folder = std::string(PRAXOL_SOURCE_DATA) + "/Mixtures/";
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (e.path().extension() == ".mix") names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  std::vector<MixtureFile> out;
  for (const auto& name : names) {
    MixtureFile m;
    m.name = name.substr(0, name.size() - 4);
    std::ifstream in(folder + name);
    std::string title, title2, constants;
    std::getline(in, title);
    std::getline(in, title2);
    std::getline(in, constants);
    double M = 0, Dc = 0;
    // The third line is read by position: M only leads up to Tc and pc, and M and Dc are dropped.
    std::istringstream(constants) >> M >> m.Tc >> m.pc >> Dc;
    int n = 0;
    in >> n;
    // 20 is the capacity of Comp20; any other count, or one that does not parse, leaves files
    // empty.
    if (n >= 1 && n <= 20) {
      std::vector<std::string> files(static_cast<size_t>(n));
      for (auto& f : files) in >> f;
      for (int i = 0; i < n; ++i) in >> m.z[static_cast<size_t>(i)];
      // Checked once after all names and fractions: a file that ends early keeps files empty
      // though z may be partly filled, so callers test files before using z.
      if (in) m.files = files;
    }
    out.push_back(m);
  }
  return out;
}

struct FlashResult {
  double T = 0, p = 0, D = 0, Dl = 0, Dv = 0, q = 0, e = 0, h = 0, s = 0, cv = 0, cp = 0, w = 0;
  Comp20 x{}, y{};
  int ierr = 0;
  std::string msg;
};

inline FlashResult flashTD(double T, double D, Comp20 z) {
  FlashResult r;
  r.T = T;
  r.D = D;
  char herr[255];
  PxFlashTD(&r.T, &r.D, z.data(), &r.p, &r.Dl, &r.Dv, r.x.data(), r.y.data(), &r.q, &r.e, &r.h, &r.s, &r.cv,
            &r.cp, &r.w, &r.ierr, herr, 255);
  r.msg = text(herr, 255);
  return r;
}

inline FlashResult flashTP(double T, double p, Comp20 z) {
  FlashResult r;
  r.T = T;
  r.p = p;
  char herr[255];
  PxFlashTP(&r.T, &r.p, z.data(), &r.D, &r.Dl, &r.Dv, r.x.data(), r.y.data(), &r.q, &r.e, &r.h, &r.s, &r.cv,
            &r.cp, &r.w, &r.ierr, herr, 255);
  r.msg = text(herr, 255);
  return r;
}

// A saturation state as the saturation entry points answer it.
struct SatPoint {
  // T stays 0 in a point not yet filled, which lets a caller tell that it has no previous point.
  double T = 0, p = 0, Dl = 0, Dv = 0;
  int ierr = 0;
  std::string msg;
};

// kph 1 asks for the bubble point, where Dl is the density at the composition z, and 2 for the dew
// point, where Dv is. z is taken by value because the entry point wants a non-const pointer.
inline SatPoint saturationT(double T, Comp20 z, int kph) {
  SatPoint r;
  r.T = T;
  Comp20 x{}, y{};
  px_int k = kph, ierr = 0;
  char herr[255];
  PxSaturationT(&r.T, z.data(), &k, &r.p, &r.Dl, &r.Dv, x.data(), y.data(), &ierr, herr, 255);
  r.ierr = ierr;
  r.msg = text(herr, 255);
  return r;
}

inline SatPoint saturationP(double p, Comp20 z, int kph) {
  SatPoint r;
  r.p = p;
  Comp20 x{}, y{};
  px_int k = kph, ierr = 0;
  char herr[255];
  PxSaturationP(&r.p, z.data(), &k, &r.T, &r.Dl, &r.Dv, x.data(), y.data(), &ierr, herr, 255);
  r.ierr = ierr;
  r.msg = text(herr, 255);
  return r;
}

// kph is the side asked for and kr the side found: a call with kph 1 may answer with a dew point,
// kr 2, and then D comes back as Dv rather than Dl. kr 3 means a density out of bounds. kr is
// written on a refusal too, so check ierr as well.
inline SatPoint saturationD(double D, Comp20 z, int kph, int& kr) {
  SatPoint r;
  Comp20 x{}, y{};
  px_int k = kph, root = 0, ierr = 0;
  char herr[255];
  PxSaturationD(&D, z.data(), &k, &root, &r.T, &r.p, &r.Dl, &r.Dv, x.data(), y.data(), &ierr, herr, 255);
  kr = root;
  r.ierr = ierr;
  r.msg = text(herr, 255);
  return r;
}

}  // namespace praxol_test
