// The fluid library's files: a fluid file and a mixing-parameter file from
// outside bytes (the first two bytes say where the fluid file ends), set up
// as a pure fluid and as a mixture of it with itself, each time after a
// set-up of the shipped argon file. A file the library accepts must give a
// state: an answer without an error is finite. A file it refuses must leave
// no substance behind (neither argon nor the file). Anything else, like a
// crash, stops the run.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "praxol.h"
#include "tools/fuzz/FuzzSupport.h"

namespace {

void Require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz_fluid_files: %s\n", what);
        __builtin_trap();
    }
}

int Setup(int components, const std::string& files, const std::string& mix)
{
    px_int n = components, ierr = 0;
    std::string hfiles = files, hfmix = mix;
    char ref[3] = {'D', 'E', 'F'};
    char herr[255];
    PxSetup(&n, hfiles.data(), hfmix.data(), ref, &ierr, herr, px_len(hfiles.size()), px_len(hfmix.size()), 3,
            sizeof herr);
    return ierr;
}

// Critical temperature and pressure of component i of the current set-up (0 when there is none).
void Critical(int i, double& Tc, double& pc)
{
    px_int icomp = i;
    double wmm = 0, Ttp, Tnbp, Dc, Zc, acf, dip, R;
    Tc = pc = 0;
    PxFluidInfo(&icomp, &wmm, &Ttp, &Tnbp, &Tc, &pc, &Dc, &Zc, &acf, &dip, &R);
}

// The shipped argon file (found in the data folder beside the library).
double SetUpArgon()
{
    Require(Setup(1, "ARGON.FLD", "MIXPARAM.DAT") <= 0, "the shipped argon file is refused");
    double Tc, pc;
    Critical(1, Tc, pc);
    Require(Tc > 0, "argon has no critical temperature");
    return Tc;
}

// A state of the fluid just set up: each answer without an error is finite.
void ComputeState(int components)
{
    double Tc, pc;
    Critical(1, Tc, pc);
    if (!(Tc > 0) || !(pc > 0))
        return;
    double z[20] = {0};
    for (int i = 0; i < components; ++i)
        z[i] = 1.0 / components;
    char herr[255];
    double T = 1.5 * Tc, p = 0.5 * pc, D = 0, Dl, Dv, q, e, h, s, cv, cp, w, x[20], y[20];
    px_int ierr = 0;
    PxFlashTP(&T, &p, z, &D, &Dl, &Dv, x, y, &q, &e, &h, &s, &cv, &cp, &w, &ierr, herr, sizeof herr);
    if (ierr <= 0) {
        for (double v : {D, e, h, s, cv, cp, w})
            Require(std::isfinite(v), "a TP flash answers a value that is not finite without an error");
        Require(D > 0, "a TP flash answers no density without an error");
    }
    px_int kph = 2, guess = 0;
    double Dg = 0;
    PxDensity(&T, &p, z, &kph, &guess, &Dg, &ierr, herr, sizeof herr);
    if (ierr <= 0)
        Require(std::isfinite(Dg) && Dg > 0, "a density answers no density without an error");
    double Ts = 0.8 * Tc, ps = 0;
    kph = 1;
    PxSaturationT(&Ts, z, &kph, &ps, &Dl, &Dv, x, y, &ierr, herr, sizeof herr);
    if (ierr <= 0)
        Require(std::isfinite(ps) && ps > 0 && Dl > 0 && Dv > 0,
                "a saturation answers no pressure or densities without an error");
}

void Check(int components, const std::string& files, const std::string& mix)
{
    SetUpArgon();
    const int ierr = Setup(components, files, mix);
    if (ierr > 0) {
        // refused: no substance is left, argon's neither
        double Tc, pc;
        Critical(1, Tc, pc);
        Require(Tc == 0, "a refused file left a substance set up");
        return;
    }
    ComputeState(components);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const size_t split = std::min<size_t>(size - 2, size_t(data[0]) | size_t(data[1]) << 8);
    const std::string fluid = fuzz::WriteFile("FUZZ.FLD", data + 2, split);
    const std::string mix = fuzz::WriteFile("FUZZMIX.DAT", data + 2 + split, size - 2 - split);
    Check(1, fluid, mix);
    Check(2, fluid + "|" + fluid, mix);
    Setup(0, "", "");   // forgets the substance and the cached files, which change with every input
    return 0;
}
