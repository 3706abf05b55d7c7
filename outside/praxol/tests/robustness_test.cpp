// Nonsense input: every entry point answers an error (or harmless zeros) and
// the process stays alive; and the library loads by name from the program folder.
#include <dlfcn.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include <cmath>
#include <functional>
#include <random>
#include <set>

#include "praxol_fixture.hpp"

namespace robustness_test {

using namespace praxol_test;

namespace {

// The loading test looks up each name here with dlsym and compares the length of the list with
// PRAXOL_ENTRY_COUNT, so a new entry point needs its name here as well as the higher count.
const char* kNames[] = {
    "PxSetup", "PxSetModels", "PxSetReferenceState", "PxSetPairParameters", "PxGetPairParameters",
    "PxMixingRuleInfo", "PxUseCubicModel", "PxUseAga8Model", "PxUseGergModel", "PxFluidInfo", "PxFluidLimits",
    "PxMixtureLimits", "PxCriticalPoint", "PxMolarMass", "PxMoleToMassFractions", "PxMassToMoleFractions",
    "PxQualityToMass", "PxQualityToMolar", "PxPressure", "PxEnthalpy", "PxEntropy", "PxHeatCapacities",
    "PxHelmholtzGibbs", "PxState", "PxStateExtended", "PxStateDerived", "PxIdealGasState", "PxEnthalpyDerivatives",
    "PxPressureCurvature", "PxPressureTempSlope", "PxFugacity", "PxVirialB", "PxVirialC", "PxVirialBSlope",
    "PxSupercompressibility", "PxCriticalFlowFactor", "PxDielectricConstant", "PxTransport", "PxSurfaceTension",
    "PxDensity", "PxSaturationT", "PxSaturationP", "PxSaturationD", "PxSaturationH", "PxSaturationE",
    "PxSaturationS", "PxSaturationSlope", "PxTwoPhaseCv", "PxMeltingPressure", "PxMeltingTemperature",
    "PxSublimationPressure", "PxSublimationTemperature", "PxWaterMeltingPressures", "PxFlashTP", "PxFlashTD",
    "PxFlashTH", "PxFlashTS", "PxFlashTE", "PxFlashTQ", "PxFlashPD", "PxFlashPH", "PxFlashPS", "PxFlashPE",
    "PxFlashPQ", "PxFlashDH", "PxFlashDS", "PxFlashDE", "PxFlashHS", "PxFlashES", "PxPairFlash1", "PxPairFlash2",
    "PxDensityPairFlash2"};

// Scratch arguments: every output lands somewhere harmless.
struct Args {
  // callAll passes d[0] for nearly every double argument, so the outputs of one call overwrite one
  // another and the next call finds what is left. callQuiet needs separate slots, 22 at its widest
  // call.
  double d[40];
  // Rows for compositions, 20 values each. Rows 0 and 1 serve most calls; PxPairFlash2 takes rows
  // 2 and 3 as well, because it has four such arguments.
  double a[12][20];
  // Flags and integer outputs share these slots, so a value written by one call can be the flag a
  // later one reads.
  px_int k[12];
  // Not NUL-terminated: the length 255 travels with each call, and text() reads the buffer back by
  // that length.
  char herr[255];
  // Only t[0] is passed, as the three-character code of the two limits calls; it stays blank,
  // which is one more odd input.
  char t[8][256];
  Args() {
    for (double& v : d) v = -5.0;
    for (auto& row : a)
      for (double& v : row) v = 0.0;
    for (px_int& v : k) v = 1;
    std::memset(herr, 'x', sizeof herr);
    for (auto& s : t) std::memset(s, ' ', sizeof s);
  }
};

// Calls each entry point that reports errors with the scratch arguments; returns (name, ierr) pairs.
std::vector<std::pair<std::string, int>> callAll(Args& g, double* T, double* z) {
  std::vector<std::pair<std::string, int>> out;
  double* d = g.d;
  auto* a = g.a;
  px_int* k = g.k;
  char* h = g.herr;
  // Runs one call and records its code under its name, so that a test can leave out single entries
  // by name.
  auto run = [&](const char* name, const std::function<void(px_int*)>& f) {
    // Starting from 0 means that a call which never writes its error code is recorded as a
    // success, and the tests that demand a code above 0 then fail on it.
    px_int ierr = 0;
    // Refilled before each call, so that the message of the call before is not taken for this
    // one's.
    std::memset(h, 'x', 255);
    f(&ierr);
    out.emplace_back(name, ierr);
    // the error text is a readable sentence within its buffer
    if (ierr > 0) {
      // Only codes above 0 are errors. A negative code comes with a usable result, such as the
      // -117 for estimated pairs in the budget test, and needs no text here.
      EXPECT_NE(text(h, 255), "") << name;
    }
  };
  // The lengths of the text arguments come last, in the order of the texts: 3 for the code in
  // g.t[0], 255 for h.
  run("PxFluidLimits", [&](px_int* e) { PxFluidLimits(g.t[0], &k[0], T, d, d, d, d, d, d, e, h, 3, 255); });
  run("PxMixtureLimits", [&](px_int* e) { PxMixtureLimits(g.t[0], T, d, d, z, d, d, d, d, e, h, 3, 255); });
  run("PxCriticalPoint", [&](px_int* e) { PxCriticalPoint(z, d, d, d, e, h, 255); });
  run("PxQualityToMass", [&](px_int* e) { PxQualityToMass(d, z, z, d, a[0], a[1], d, d, e, h, 255); });
  run("PxQualityToMolar", [&](px_int* e) { PxQualityToMolar(d, z, z, d, a[0], a[1], d, d, e, h, 255); });
  run("PxCriticalFlowFactor", [&](px_int* e) { PxCriticalFlowFactor(T, T, d, z, d, d, d, d, d, e, h, 255); });
  run("PxTransport", [&](px_int* e) { PxTransport(T, T, z, d, d, e, h, 255); });
  run("PxSurfaceTension", [&](px_int* e) { PxSurfaceTension(T, d, d, z, z, d, e, h, 255); });
  run("PxDensity", [&](px_int* e) { PxDensity(T, T, z, &k[0], &k[1], d, e, h, 255); });
  run("PxSaturationT", [&](px_int* e) { PxSaturationT(T, z, &k[0], d, d, d, a[0], a[1], e, h, 255); });
  run("PxSaturationP", [&](px_int* e) { PxSaturationP(T, z, &k[0], d, d, d, a[0], a[1], e, h, 255); });
  run("PxSaturationD", [&](px_int* e) { PxSaturationD(T, z, &k[0], &k[1], d, d, d, d, a[0], a[1], e, h, 255); });
  run("PxSaturationH", [&](px_int* e) {
    PxSaturationH(T, z, &k[0], &k[1], &k[2], d, d, d, &k[3], d, d, d, e, h, 255);
  });
  run("PxSaturationE", [&](px_int* e) {
    PxSaturationE(T, z, &k[0], &k[1], &k[2], d, d, d, &k[3], d, d, d, e, h, 255);
  });
  run("PxSaturationS", [&](px_int* e) {
    PxSaturationS(T, z, &k[0], &k[1], &k[2], d, d, d, &k[3], d, d, d, &k[4], d, d, d, e, h, 255);
  });
  run("PxMeltingPressure", [&](px_int* e) { PxMeltingPressure(T, z, d, e, h, 255); });
  run("PxMeltingTemperature", [&](px_int* e) { PxMeltingTemperature(T, z, d, e, h, 255); });
  run("PxSublimationPressure", [&](px_int* e) { PxSublimationPressure(T, z, d, e, h, 255); });
  run("PxSublimationTemperature", [&](px_int* e) { PxSublimationTemperature(T, z, d, e, h, 255); });
  // T is passed for both state inputs here and in the flashes below. With T = 300 both are 300;
  // with T = -50 both are negative, so either one is reason enough to refuse.
  run("PxFlashTP", [&](px_int* e) {
    PxFlashTP(T, T, z, d, d, d, a[0], a[1], d, d, d, d, d, d, d, e, h, 255);
  });
  run("PxFlashTD", [&](px_int* e) {
    PxFlashTD(T, T, z, d, d, d, a[0], a[1], d, d, d, d, d, d, d, e, h, 255);
  });
  run("PxFlashTH", [&](px_int* e) {
    PxFlashTH(T, T, z, &k[0], d, d, d, d, a[0], a[1], d, d, d, d, d, d, e, h, 255);
  });
  run("PxFlashTS", [&](px_int* e) {
    PxFlashTS(T, T, z, &k[0], d, d, d, d, a[0], a[1], d, d, d, d, d, d, e, h, 255);
  });
  run("PxFlashTE", [&](px_int* e) {
    PxFlashTE(T, T, z, &k[0], d, d, d, d, a[0], a[1], d, d, d, d, d, d, e, h, 255);
  });
  run("PxFlashTQ", [&](px_int* e) {
    PxFlashTQ(T, T, z, &k[0], d, d, d, d, a[0], a[1], d, d, d, d, d, d, e, h, 255);
  });
  run("PxFlashPD", [&](px_int* e) {
    PxFlashPD(T, T, z, d, d, d, a[0], a[1], d, d, d, d, d, d, d, e, h, 255);
  });
  run("PxFlashPH", [&](px_int* e) {
    PxFlashPH(T, T, z, d, d, d, d, a[0], a[1], d, d, d, d, d, d, e, h, 255);
  });
  run("PxFlashPS", [&](px_int* e) {
    PxFlashPS(T, T, z, d, d, d, d, a[0], a[1], d, d, d, d, d, d, e, h, 255);
  });
  run("PxFlashPE", [&](px_int* e) {
    PxFlashPE(T, T, z, d, d, d, d, a[0], a[1], d, d, d, d, d, d, e, h, 255);
  });
  run("PxFlashPQ", [&](px_int* e) {
    PxFlashPQ(T, T, z, &k[0], d, d, d, d, a[0], a[1], d, d, d, d, d, d, e, h, 255);
  });
  run("PxFlashDH", [&](px_int* e) {
    PxFlashDH(T, T, z, d, d, d, d, a[0], a[1], d, d, d, d, d, d, e, h, 255);
  });
  run("PxFlashDS", [&](px_int* e) {
    PxFlashDS(T, T, z, d, d, d, d, a[0], a[1], d, d, d, d, d, d, e, h, 255);
  });
  run("PxFlashDE", [&](px_int* e) {
    PxFlashDE(T, T, z, d, d, d, d, a[0], a[1], d, d, d, d, d, d, e, h, 255);
  });
  run("PxFlashHS", [&](px_int* e) {
    PxFlashHS(T, T, z, d, d, d, d, d, a[0], a[1], d, d, d, d, d, e, h, 255);
  });
  run("PxFlashES", [&](px_int* e) {
    PxFlashES(T, T, z, d, d, d, d, d, a[0], a[1], d, d, d, d, d, e, h, 255);
  });
  run("PxPairFlash1", [&](px_int* e) {
    // Exactly two letters without a NUL; the 2 ahead of the final 255 in the call tells where the
    // code ends.
    char ab[2] = {'P', 'H'};
    PxPairFlash1(T, T, z, &k[0], ab, d, d, d, d, d, e, h, 2, 255);
  });
  run("PxPairFlash2", [&](px_int* e) {
    char ab[2] = {'T', 'H'};
    PxPairFlash2(T, T, z, &k[0], &k[1], ab, d, d, d, d, d, d, a[2], a[3], d, d, d, d, a[0], a[1], d, e, h, 2, 255);
  });
  run("PxDensityPairFlash2", [&](px_int* e) {
    char ab[2] = {'D', 'H'};
    PxDensityPairFlash2(T, T, z, &k[0], ab, d, d, d, d, a[0], a[1], d, e, h, 2, 255);
  });
  return out;
}

// Entry points without error outputs: they must leave finite values.
void callQuiet(Args& g, double* T, double* z) {
  double* d = g.d;
  auto* a = g.a;
  PxPressure(T, T, z, d);
  PxEnthalpy(T, T, z, d);
  PxEntropy(T, T, z, d);
  PxHeatCapacities(T, T, z, d, d + 1);
  PxHelmholtzGibbs(T, T, z, d, d + 1);
  PxState(T, T, z, d, d + 1, d + 2, d + 3, d + 4, d + 5, d + 6, d + 7);
  // The widest call, with 22 outputs from d[0] to d[21]; it sets the range of the check at the
  // end.
  PxStateExtended(T, T, z, d, d + 1, d + 2, d + 3, d + 4, d + 5, d + 6, d + 7, d + 8, d + 9, d + 10, d + 11,
                  d + 12, d + 13, d + 14, d + 15, d + 16, d + 17, d + 18, d + 19, d + 20, d + 21);
  PxStateDerived(T, T, z, d, d + 1, d + 2, d + 3, d + 4, d + 5, d + 6, d + 7, d + 8, d + 9);
  PxIdealGasState(T, T, z, d, d + 1, d + 2, d + 3, d + 4, d + 5, d + 6, d + 7, d + 8);
  PxEnthalpyDerivatives(T, T, z, d, d + 1, d + 2, d + 3, d + 4, d + 5);
  PxPressureCurvature(T, T, z, d);
  PxPressureTempSlope(T, T, z, d);
  PxFugacity(T, T, z, a[0]);
  PxVirialB(T, z, d);
  PxVirialC(T, z, d);
  PxVirialBSlope(T, z, d);
  PxSupercompressibility(T, T, T, z, d);
  PxDielectricConstant(T, T, z, d);
  PxMolarMass(z, d);
  PxMoleToMassFractions(z, a[0], d);
  PxMassToMoleFractions(z, a[0], d);
  PxWaterMeltingPressures(T, d, d + 1);
  // No component has the number -3, so PxFluidInfo is asked for a fluid that cannot exist, even
  // when one is set up.
  px_int k = -3;
  PxFluidInfo(&k, d, d + 1, d + 2, d + 3, d + 4, d + 5, d + 6, d + 7, d + 8, d + 9);
  // Receives the same -3 as its mode. The choice of model is state of the library, but a later
  // set-up resets it, so it does not reach the next fluid.
  PxUseCubicModel(&k);
  for (int i = 0; i < 22; ++i) EXPECT_TRUE(std::isfinite(d[i])) << i;
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(std::isfinite(a[0][i]));
}

}  // namespace

// The library keeps its substance between calls, and so between tests in one process. The
// substance is therefore dropped first with a component count of 0; otherwise a fluid from an
// earlier test could answer.
TEST(Robustness, WithoutASubstanceEveryCallFailsCleanly) {
  // no components: the substance and the files read are forgotten
  px_int none = 0, ierr0 = -1;
  char herr0[255];
  // With a count of 0 the texts may be null with length 0 and the code is 0; the same call with a
  // count of 1 is an error, as the test of the text buffers shows.
  PxSetup(&none, nullptr, nullptr, nullptr, &ierr0, herr0, 0, 0, 0, 255);
  EXPECT_EQ(ierr0, 0);
  std::string msg;
  EXPECT_EQ(setup({"NOSUCHFLUID.FLD"}, "DEF", &msg), 101);
  EXPECT_NE(msg.find("NOSUCHFLUID"), std::string::npos);
  Args g;
  double T = 300.0;
  auto z = comp({1.0});
  // 300 K and a pure composition are fair input for these calls, so the errors demanded here come
  // from there being no substance.
  for (auto& [name, ierr] : callAll(g, &T, z.data())) EXPECT_GT(ierr, 0) << name;
  callQuiet(g, &T, z.data());
}

namespace {

// PxSetup with the given file list (full paths joined by '|') and mixing file.
int rawSetup(px_int n, const std::string& files, const std::string& mix, const std::string& ref) {
  // The texts have a fixed length, padded with blanks and without a NUL; a longer name would be
  // cut at the buffer's end.
  std::vector<char> hf(10000, ' ');
  std::memcpy(hf.data(), files.data(), std::min(files.size(), hf.size()));
  std::vector<char> hm(255, ' ');
  std::memcpy(hm.data(), mix.data(), std::min(mix.size(), hm.size()));
  char hrf[3] = {' ', ' ', ' '};
  // A code of fewer than three letters keeps its trailing blanks. The template argument is needed
  // because std::min takes two values of one type, and the literal 3 is an int.
  std::memcpy(hrf, ref.data(), std::min<size_t>(ref.size(), 3));
  char herr[255];
  px_int ierr = 0;
  PxSetup(&n, hf.data(), hm.data(), hrf, &ierr, herr, 10000, 255, 3, 255);
  return ierr;
}

// A copy of a shipped fluid file with one line replaced; removed at the end.
struct DamagedFluidFile {
  std::string path;
  // Every line that begins with the key is replaced. An empty replacement leaves a blank line,
  // which is how a record is made to go missing.
  DamagedFluidFile(const std::string& from, const std::string& key, const std::string& line) {
    char name[] = "/tmp/praxol-damaged-XXXXXX";
    // mkstemp creates the file and writes its unique name over the X's. Only the name is needed,
    // so the descriptor is closed and the stream below opens the file again.
    const int fd = mkstemp(name);
    close(fd);
    path = name;
    std::ifstream in(fluidsDir() + from);
    // The stream is local to the constructor, so its text is flushed and the file closed before
    // anyone can use path.
    std::ofstream out(path);
    std::string l;
    while (std::getline(in, l)) out << (l.rfind(key, 0) == 0 ? line : l) << '\n';
  }
  // The object owns its file, so it has to live until the last set-up that reads it; a copy would
  // remove the same file when it goes.
  ~DamagedFluidFile() { std::remove(path.c_str()); }
};

}  // namespace

// A refused set-up leaves no substance behind: the fluid set up before it does
// not go on computing under the caller's new request.
TEST(Robustness, ARefusedSetUpLeavesNoSubstance) {
  const std::string n2 = fluidsDir() + "NITROGEN.FLD";
  const std::string mix = fluidsDir() + "MIXPARAM.DAT";
  DamagedFluidFile badNumbers("NITROGEN.FLD", "MOLARMASS", "MOLARMASS twenty-eight");
  DamagedFluidFile noCritical("NITROGEN.FLD", "CRITICAL", "");
  struct Refusal {
    const char* what;
    std::function<int()> attempt;
  };
  // The attempts run later, in the loop, and capture the paths and damaged files by reference, so
  // those must outlive this list.
  const std::vector<Refusal> refusals = {
      {"unknown file", [&] { return rawSetup(1, fluidsDir() + "NOSUCHFLUID.FLD", mix, "DEF"); }},
      {"a folder for a file", [&] { return rawSetup(1, fluidsDir(), mix, "DEF"); }},
      {"empty name", [&] { return rawSetup(1, "", mix, "DEF"); }},
      {"a number that is not one", [&] { return rawSetup(1, badNumbers.path, mix, "DEF"); }},
      {"a line missing", [&] { return rawSetup(1, noCritical.path, mix, "DEF"); }},
      {"unknown reference state", [&] { return rawSetup(1, n2, mix, "XYZ"); }},
      {"negative component count", [&] { return rawSetup(-1, n2, mix, "DEF"); }},
      {"too many components", [&] { return rawSetup(21, n2, mix, "DEF"); }},
      {"fewer names than components", [&] { return rawSetup(2, n2, mix, "DEF"); }},
      {"a mixture without its mixing file", [&] {
         // Two components are needed for this case: a single fluid is set up even with a blank
         // name for the mixing file. The bar separates the two paths.
         return rawSetup(2, n2 + "|" + fluidsDir() + "ARGON.FLD", fluidsDir() + "NOSUCHMIX.DAT", "DEF");
       }},
      {"unknown model code", [&] {
         char type[3] = {'E', 'O', 'S'}, mixCode[3] = {'H', 'M', 'X'}, code[3] = {'Q', 'Q', 'Q'}, herr[255];
         px_int one = 1, ierr = 0;
         // The unknown code is accepted here and refused only by the set-up that follows, so it is
         // the set-up's code that is returned.
         PxSetModels(&one, type, mixCode, code, &ierr, herr, 3, 3, 3, 255);
         return rawSetup(1, n2, mix, "DEF");
       }},
  };
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.what);
    // Each case starts from a working nitrogen, so the errors demanded from callAll show that the
    // refused attempt removed it.
    ASSERT_EQ(setup({"NITROGEN.FLD"}), 0);
    // Above 0, not merely different from 0: a negative code would be a set-up that succeeded with
    // a notice.
    EXPECT_GT(r.attempt(), 0);
    Args g;
    double T = 300.0;
    auto z = comp({1.0});
    for (auto& [name, ierr] : callAll(g, &T, z.data())) EXPECT_GT(ierr, 0) << name;
    callQuiet(g, &T, z.data());
    // and the next good set-up computes again
    ASSERT_EQ(setup({"NITROGEN.FLD"}), 0);
    // Nearly an ideal gas: 101.325 / (8.314 * 300) = 0.0406 mol/dm3.
    EXPECT_NEAR(flashTP(300.0, 101.325, comp({1.0})).D, 0.0406, 1e-3);
  }
}

TEST(Robustness, NegativeTemperatureAndZeroCompositionAreRefused) {
  ASSERT_EQ(setup({"NITROGEN.FLD"}), 0);
  Args g;
  double T = -50.0;
  auto z = comp({1.0});
  for (auto& [name, ierr] : callAll(g, &T, z.data())) {
    // these take no temperature: a negative enthalpy or energy is a fair input
    static const std::set<std::string> noT = {"PxQualityToMass", "PxQualityToMolar", "PxCriticalPoint",
                                              "PxSaturationH", "PxSaturationE", "PxSaturationS",
                                              "PxFlashHS", "PxFlashES"};
    // These calls have still been made with the negative value; only the demand for an error is
    // dropped.
    if (noT.count(name)) continue;
    EXPECT_GT(ierr, 0) << name;
  }
  // Without an error code to return, these calls can only answer with numbers, and even at -50 K
  // the numbers must be finite.
  callQuiet(g, &T, z.data());
  Args g2;
  double T2 = 300.0;
  auto zero = comp({0.0});
  // The temperature is fair now, so the composition is the reason to refuse, and the names left
  // out above are held to it too.
  for (auto& [name, ierr] : callAll(g2, &T2, zero.data())) EXPECT_GT(ierr, 0) << name;
  callQuiet(g2, &T2, zero.data());
  // Tested apart from zero because every ordered comparison with NaN is false: a check such as
  // "sum <= 0" would let it through.
  auto nan = comp({std::nan("")});
  Args g3;
  for (auto& [name, ierr] : callAll(g3, &T2, nan.data())) EXPECT_GT(ierr, 0) << name;
}

TEST(Robustness, EmptyAndOddTextBuffers) {
  char herr[255];
  px_int ierr = 0, n = 1;
  // empty buffers of length zero, and blank buffers
  PxSetup(&n, nullptr, nullptr, nullptr, &ierr, herr, 0, 0, 0, 255);
  EXPECT_GT(ierr, 0);
  char blank[256];
  std::memset(blank, ' ', sizeof blank);
  PxSetup(&n, blank, blank, blank, &ierr, herr, 256, 256, 4, sizeof herr);
  EXPECT_GT(ierr, 0);
  // fewer paths than components
  n = 3;
  std::string one = fluidsDir() + "NITROGEN.FLD";
  // The text is passed with its exact length and no padding, so one path is found where three are
  // asked for.
  PxSetup(&n, one.data(), blank, blank, &ierr, herr, static_cast<px_len>(one.size()), 256, 3, 255);
  EXPECT_EQ(ierr, 103);
  // too many components
  n = 21;
  PxSetup(&n, one.data(), blank, blank, &ierr, herr, static_cast<px_len>(one.size()), 256, 3, 255);
  EXPECT_GT(ierr, 0);
  // an error text of length zero is not written, and the analyzer's NUL-terminated texts work
  n = 1;
  char path[256] = {0}, mix[256] = {0}, ref[4] = "DEF", err[256] = "Ok";
  // Lower-case names for the files that are set up as NITROGEN.FLD and MIXPARAM.DAT elsewhere;
  // this spelling has to work too.
  std::snprintf(path, sizeof path, "%s", (fluidsDir() + "nitrogen.fld").c_str());
  std::snprintf(mix, sizeof mix, "%s", (fluidsDir() + "mixparam.dat").c_str());
  // The texts end at their NUL, well before the lengths of 256 given. The final 0 is the length of
  // err, so its "Ok" has to survive the call.
  PxSetup(&n, path, mix, ref, &ierr, err, 256, 256, 4, 0);
  EXPECT_EQ(ierr, 0);
  EXPECT_STREQ(err, "Ok");
  // unknown model codes and types
  char type[4] = "XYZ", hmix[4] = "STD", hcomp[4] = "STD";
  PxSetModels(&n, type, hmix, hcomp, &ierr, err, 4, 4, 4, 256);
  EXPECT_GT(ierr, 0);
  char eos[3] = {'E', 'O', 'S'}, bad[60];
  std::memset(bad, ' ', sizeof bad);
  std::memcpy(bad, "QQQ", 3);
  // A known type with an unknown code is only stored, hence 0; the next set-up reports it as 105.
  // An unknown type, as above, is refused at once.
  PxSetModels(&n, eos, bad, bad, &ierr, err, 3, 3, 60, 255);
  EXPECT_EQ(ierr, 0);
  std::string files = fluidsDir() + "NITROGEN.FLD";
  std::vector<char> hf(10000, ' ');
  std::memcpy(hf.data(), files.data(), files.size());
  char r3[3] = {'D', 'E', 'F'};
  PxSetup(&n, hf.data(), blank, r3, &ierr, herr, 10000, 255, 3, 255);
  EXPECT_EQ(ierr, 105);
  // the output texts are padded with blanks and never overrun
  char small[10];
  std::memset(small, '#', sizeof small);
  // The same fluid and blank mixing file as in the call that gave 105, now accepted: a set-up uses
  // up the chosen model codes even when it fails. The text length is 5, so small[5] is the first
  // byte that must stay untouched.
  PxSetup(&n, hf.data(), blank, r3, &ierr, small, 10000, 255, 3, 5);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(small[5], '#');
}

TEST(Robustness, ASaturationCallHasABudgetOfEvaluations) {
  // a mixing file with the pairs missing: the bubble point of nitrogen and
  // carbon dioxide at 200 K is not found, and the search for it is bounded
  const std::string path = std::string(PROGRAM_DIR) + "/fluids/MIXPARAM.DAT";
  std::ifstream in(path);
  std::stringstream kept;
  std::string line;
  // Everything but the pair records is kept, so the file still reads as a mixing file and the
  // set-up estimates the missing pairs.
  while (std::getline(in, line))
    if (line.rfind("PAIR", 0) != 0) kept << line << '\n';
  char mix[] = "/tmp/praxol_nopairs_XXXXXX";
  const int fd = mkstemp(mix);
  const std::string content = kept.str();
  ASSERT_EQ(write(fd, content.data(), content.size()), static_cast<ssize_t>(content.size()));
  close(fd);
  using Count = long long (*)();
  // Looked up among the libraries already loaded, so that the counter is the one the direct calls
  // below advance. It is not in kNames, hence not part of the count of entry points.
  auto count = reinterpret_cast<Count>(dlsym(RTLD_DEFAULT, "PxEvaluationCount"));
  ASSERT_NE(count, nullptr);
  const std::string files = fluidsDir() + "NITROGEN.FLD|" + fluidsDir() + "CO2.FLD";
  std::vector<char> hf(10000, ' '), hm(255, ' ');
  std::memcpy(hf.data(), files.data(), files.size());
  std::memcpy(hm.data(), mix, std::strlen(mix));
  char hrf[3] = {'D', 'E', 'F'}, herr[255];
  px_int n = 2, ierr = 0;
  PxSetup(&n, hf.data(), hm.data(), hrf, &ierr, herr, 10000, 255, 3, 255);
  ASSERT_EQ(ierr, -117);  // estimated pairs
  auto z = comp({0.5, 0.5});
  // The first call where the search fails also traces the mixture's phase
  // envelope, once, on a budget of its own (2 000 000 evaluations), which
  // later calls of the same mixture read: each call after it keeps to its own.
  for (int round : {1, 2}) {
    // The order matters: the bubble point of round 1 has to be the very first call, since only
    // that one is granted the envelope's budget below.
    for (px_int kph : {1, 2}) {
      SCOPED_TRACE(std::to_string(round) + " " + std::to_string(kph));
      double T = 200.0, p = 0, Dl, Dv;
      Comp20 x, y;
      // The counter runs on across calls, so the cost of one call is the difference of two
      // readings.
      const long long before = count();
      PxSaturationT(&T, z.data(), &kph, &p, &Dl, &Dv, x.data(), y.data(), &ierr, herr, 255);
      const long long used = count() - before;
      // A counter that stood still would meet any upper limit, so it must be seen to move.
      EXPECT_GT(used, 0);
      // 2 061 000 evaluations for the first call, 61 000 for each of the other three.
      EXPECT_LE(used, round == 1 && kph == 1 ? 61000 + 2000000 : 61000);
      // Finding a solution is allowed; if the call fails, the reason has to be the search giving
      // up.
      if (ierr > 0) {
        EXPECT_NE(text(herr, 255).find("did not converge"), std::string::npos) << text(herr, 255);
      }
    }
  }
  std::remove(mix);
}

TEST(Robustness, LibraryLoadsFromTheProgramFolderWithAllEntryPoints) {
  const std::string path = std::string(PROGRAM_DIR) + "/libpraxol.so";
  // RTLD_NOW resolves every symbol at once, so an unmet dependency shows here and not in a later
  // call.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(handle, nullptr) << dlerror();
  int found = 0;
  for (const char* name : kNames) {
    EXPECT_NE(dlsym(handle, name), nullptr) << name;
    ++found;
  }
  // found rises for every name, resolved or not, so this compares the length of kNames with the
  // header's count, while the loop reports the missing symbols one by one.
  EXPECT_EQ(found, PRAXOL_ENTRY_COUNT);
  // a call through the looked-up pointer works like a direct one
  ASSERT_EQ(setup({"NITROGEN.FLD"}), 0);
  // The fluid was set up through the fixture and is read through the handle's pointer, so both
  // have to reach the same state of the library.
  auto info = reinterpret_cast<PxFluidInfo_fn>(dlsym(handle, "PxFluidInfo"));
  ASSERT_NE(info, nullptr);
  px_int one = 1;
  double v[10] = {0};
  info(&one, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9]);
  // v[0] is the molar mass and v[3] the critical temperature, following the order of the outputs.
  EXPECT_NEAR(v[0], 28.01348, 1e-9);
  EXPECT_NEAR(v[3], 126.192, 1e-6);
  dlclose(handle);
}

TEST(Robustness, RandomInputsNeverCrashNorGiveNonFiniteResults) {
  // a fixed sequence of awkward values: zero, negative, tiny, huge, NaN, infinite, ordinary
  std::mt19937 rng(42);
  // Picks are drawn with rng() and a remainder, which give the same sequence on every standard
  // library. Adding a value or one more pick changes all inputs after it.
  const double vals[] = {0, -1, 1e-300, 1e300, NAN, INFINITY, -INFINITY, 1, 77.355, 101.325, 300, 1e5, 1e9, 0.5, 30, 1e-8, 2.0, 5000};
  auto pick = [&]() { return vals[rng() % (sizeof vals / sizeof vals[0])]; };
  for (int round = 0; round < 3; ++round) {
    if (round == 0) setup({"NITROGEN.FLD"});
    if (round == 1) setup({"METHANE.FLD", "ETHANE.FLD", "NITROGEN.FLD"});
    if (round == 2) setup({"WATER.FLD"});
    for (int it = 0; it < 120; ++it) {
      double a = pick(), b = pick();
      Comp20 z = round == 1 ? comp({pick(), pick(), pick()}) : comp({pick()});
      // Every third pass has a valid composition. As 12 is a multiple of 3, these are always cases
      // 0, 3, 6 and 9 of the switch; the others keep their random one.
      if (it % 3 == 0) z = round == 1 ? comp({0.5, 0.3, 0.2}) : comp({1.0});
      FlashResult r;
      char herr[255];
      // From -1 to 3, so flags outside 1 and 2 occur too. The cast comes before the subtraction,
      // which would wrap around in the generator's unsigned type.
      px_int k = static_cast<px_int>(rng() % 5) - 1;
      // 120 passes over 12 cases give each call ten tries per round.
      switch (it % 12) {
        case 0: r = flashTP(a, b, z); break;
        case 1: r = flashTD(a, b, z); break;
        case 2: PxFlashPH(&a, &b, z.data(), &r.T, &r.D, &r.Dl, &r.Dv, r.x.data(), r.y.data(), &r.q, &r.e, &r.s, &r.cv, &r.cp, &r.w, &r.ierr, herr, 255); break;
        case 3: PxFlashDS(&a, &b, z.data(), &r.T, &r.p, &r.Dl, &r.Dv, r.x.data(), r.y.data(), &r.q, &r.e, &r.h, &r.cv, &r.cp, &r.w, &r.ierr, herr, 255); break;
        case 4: PxFlashTH(&a, &b, z.data(), &k, &r.p, &r.D, &r.Dl, &r.Dv, r.x.data(), r.y.data(), &r.q, &r.e, &r.s, &r.cv, &r.cp, &r.w, &r.ierr, herr, 255); break;
        case 5: PxSaturationT(&a, z.data(), &k, &r.p, &r.Dl, &r.Dv, r.x.data(), r.y.data(), &r.ierr, herr, 255); break;
        case 6: PxSaturationP(&a, z.data(), &k, &r.T, &r.Dl, &r.Dv, r.x.data(), r.y.data(), &r.ierr, herr, 255); break;
        case 7: { px_int kr; PxSaturationD(&a, z.data(), &k, &kr, &r.T, &r.p, &r.Dl, &r.Dv, r.x.data(), r.y.data(), &r.ierr, herr, 255); break; }
        case 8: PxFlashHS(&a, &b, z.data(), &r.T, &r.p, &r.D, &r.Dl, &r.Dv, r.x.data(), r.y.data(), &r.q, &r.e, &r.cv, &r.cp, &r.w, &r.ierr, herr, 255); break;
        case 9: { double q = 0.5; PxFlashPQ(&a, &q, z.data(), &k, &r.T, &r.D, &r.Dl, &r.Dv, r.x.data(), r.y.data(), &r.e, &r.h, &r.s, &r.cv, &r.cp, &r.w, &r.ierr, herr, 255); break; }
        case 10: { double Tc, pc, Dc; PxCriticalPoint(z.data(), &Tc, &pc, &Dc, &r.ierr, herr, 255); break; }
        // PxState has no error code, so its outputs are checked on the spot and must be finite
        // even when a or b is NaN or infinite.
        case 11: { double p, e, h, s, cv, cp, w, hjt; PxState(&a, &b, z.data(), &p, &e, &h, &s, &cv, &cp, &w, &hjt); 
                   for (double v : {p, e, h, s, cv, cp, w, hjt}) { EXPECT_TRUE(std::isfinite(v)); }
                   break; }
      }
      // Only a and b decide whether the results are checked; the composition may still hold NaN or
      // infinity, and the results must be finite all the same.
      if (std::isfinite(a) && std::isfinite(b)) {
        for (double v : {r.T, r.p, r.D, r.Dl, r.Dv, r.q, r.e, r.h, r.s, r.cv, r.cp, r.w})
          EXPECT_TRUE(std::isfinite(v)) << it % 12 << " a=" << a << " b=" << b;
      }
    }
  }
}

} // namespace robustness_test
