// A driver for instruction counts of PxTransport under valgrind's callgrind:
// the calls of one fluid over the benchmark's grid of reduced states (T from
// 0.6 to 1.6 of the critical temperature, density from 0.01 to 2.5 of the
// critical one), after one call that does the fluid's one-time work.
//
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect=measuredCalls
//       praxol_transport_calls CO2.FLD 304.1282 10.6249 1000
//
// (one command line) gives the instructions of the calls measured; divide by their number.
// tools/bench/praxol/transport_counts.sh runs it for the fluids with special
// correlations beside nitrogen and prints the ratios.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "praxol.h"

namespace {

void setup(const std::string& file) {
  const std::string list = std::string(PROGRAM_DIR) + "/fluids/" + file + "|";
  std::vector<char> hf(10000, ' ');
  std::memcpy(hf.data(), list.data(), list.size());
  std::vector<char> hm(255, ' ');
  const std::string mix = std::string(PROGRAM_DIR) + "/fluids/MIXPARAM.DAT";
  std::memcpy(hm.data(), mix.data(), mix.size());
  char hrf[3] = {'D', 'E', 'F'};
  char herr[255];
  px_int n = 1, ierr = 0;
  PxSetup(&n, hf.data(), hm.data(), hrf, &ierr, herr, 10000, 255, 3, 255);
  if (ierr > 0) {
    std::fprintf(stderr, "set-up of %s failed: %d\n", file.c_str(), ierr);
    std::exit(1);
  }
}

}  // namespace

extern "C" __attribute__((noinline)) double measuredCalls(double Tc, double Dc, int calls) {
  double z[20] = {1.0}, sum = 0;
  for (int i = 0; i < calls; ++i) {
    double T = Tc * (0.6 + (i % 97) / 96.0), D = Dc * (0.01 + 2.49 * (i % 89) / 88.0), eta = 0, tcx = 0;
    px_int ierr = 0;
    char herr[255];
    PxTransport(&T, &D, z, &eta, &tcx, &ierr, herr, 255);
    sum += eta + tcx;
  }
  return sum;
}

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s FILE Tc Dc calls\n", argv[0]);
    return 2;
  }
  setup(argv[1]);
  const double Tc = std::atof(argv[2]), Dc = std::atof(argv[3]);
  measuredCalls(Tc, Dc, 1);
  std::printf("%.17g\n", measuredCalls(Tc, Dc, std::atoi(argv[4])));
  return 0;
}
