#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "foundation/CUnitsType.h"
#include "numeric/CFendrelPraxol.h"
#include "outside/praxol/praxol.h"
#include "platform/os/Library.h"
#include "platform/os/TestFolder.h"

namespace praxol_binding_test {

namespace fs = std::filesystem;

namespace {

enum { CallsSetModels, CallsSetup, CallsInfo, CallsSatT, CallsSatP, CallsDensity, LastPhase };

// A program folder holding a private copy of the stand-in library (so that
// its call counters start at 0) and a fluids folder.
struct FakeFolder {
    // Members are destroyed in reverse order, so counters goes before the folder that holds its
    // file.
    OsTempFolder folder;
    plat::Library counters;
    explicit FakeFolder(bool withFluids = true)
    {
        fs::copy_file(fs::path(FAKE_PRAXOL_DIR) / "libpraxol.so", folder.Path("libpraxol.so"));
        if (withFluids) {
            fs::create_directory(folder.Path("fluids"));
            folder.Write("fluids/NITROGEN.FLD", "nitrogen   !short name\n7727-37-9  !CAS\nnitrogen  !full\n"
                                                "N2      !chemical formula\n");
            // The two usable files differ in the case of their extension. The other three should
            // each be passed over: one has nothing in front of its formula marker, and two have
            // other extensions.
            folder.Write("fluids/argon.fld", "argon\n\nargon\nAr !chemical formula\n");
            folder.Write("fluids/first.fld", "!chemical formula at the start\nnothing else\n");
            folder.Write("fluids/notes.txt", "CO2 !chemical formula\n");
            folder.Write("fluids/MIXPARAM.DAT", "#MIX\n");
        }
        // Loading the path that the binding loads too gives the same image in the process, so the
        // numbers read here are those raised by the binding's calls.
        EXPECT_TRUE(counters.Load(folder.Path("libpraxol.so")));
    }
    int Count(int which)
    {
        // Starts at zero, so a missing FakeCounts entry reads as no calls.
        int c[7] = {};
        if (auto f = counters.Entry<void (*)(int*)>("FakeCounts"))
            f(c);
        return c[which];
    }
    std::string LastPath() { return counters.Entry<const char* (*)()>("FakeLastPath")(); }
};

double KPaToMmHg(double kPa) { return GasPressure_T::Instance().ToInternal(kPa, 32); }

} // namespace

TEST(PraxolBinding, AvailabilityNeedsLibraryAndFluidsFolder)
{
    FakeFolder noFluids(false);
    EXPECT_FALSE(CFendrelPraxol::IsAvailableIn(noFluids.folder.Folder()));
    CFendrelPraxol library(noFluids.folder.Folder());
    EXPECT_FALSE(library.IsLoaded());
    // The library file is there, yet without a fluids folder the binding must not call into it at
    // all.
    EXPECT_EQ(noFluids.Count(CallsSetModels), 0);
    EXPECT_EQ(noFluids.Count(CallsSetup), 0);

    // The opposite half: a fluids folder but no library beside it.
    OsTempFolder empty;
    fs::create_directory(empty.Path("fluids"));
    EXPECT_FALSE(CFendrelPraxol::IsAvailableIn(empty.Folder()));
}

TEST(PraxolBinding, FluidListAndLookup)
{
    FakeFolder fake;
    CFendrelPraxol library(fake.folder.Folder());
    ASSERT_TRUE(library.IsLoaded());
    // Only the two fluid files with a formula line that does not start it.
    EXPECT_EQ(CFendrelPraxol::FluidList().size(), 2u);
    EXPECT_EQ(CFendrelPraxol::FindFluidFile(CStr(u"n2")).ToUtf8(), "NITROGEN");
    EXPECT_EQ(CFendrelPraxol::FindFluidFile(CStr(u"Nitrogen")).ToUtf8(), "NITROGEN");
    EXPECT_EQ(CFendrelPraxol::FindFluidFile(CStr(u"AR")).ToUtf8(), "argon");
    // This formula appears only in notes.txt, which is not a fluid file.
    EXPECT_TRUE(CFendrelPraxol::FindFluidFile(CStr(u"CO2")).IsEmpty());
    // Construction: the models once, then the set-up of "N2".
    EXPECT_EQ(fake.Count(CallsSetModels), 1);
    EXPECT_EQ(fake.Count(CallsSetup), 1);
    EXPECT_EQ(fake.LastPath(), fake.folder.Folder() + "fluids/N2.fld");
}

TEST(PraxolBinding, SetUpOnlyWhenTheFluidChanges)
{
    FakeFolder fake;
    CFendrelPraxol library(fake.folder.Folder());
    // Taken after construction, which has already done one set-up, so that the differences below
    // count only the fluids asked for here.
    const int start = fake.Count(CallsSetup);
    library.GetCompressibility(CStr(u"argon"), 760, 300);
    library.GetCompressibility(CStr(u"ARGON"), 760, 300);
    // The second name differs only in case and counts as the same fluid, so two queries cost one
    // set-up.
    EXPECT_EQ(fake.Count(CallsSetup), start + 1);
    library.GetCompressibility(CStr(u"NITROGEN"), 760, 300);
    library.GetCompressibility(CStr(u"argon"), 760, 300);
    // Only the latest fluid is remembered: going to nitrogen and back to argon takes two more
    // set-ups. The density call is made on each of the four queries.
    EXPECT_EQ(fake.Count(CallsSetup), start + 3);
    EXPECT_EQ(fake.Count(CallsDensity), 4);
}

TEST(PraxolBinding, CompressibilityAndItsFailures)
{
    FakeFolder fake;
    CFendrelPraxol library(fake.folder.Folder());
    // The stand-in answers twice the ideal-gas density.
    EXPECT_NEAR(library.GetCompressibility(CStr(u"NITROGEN"), 760, 77.35), 0.5, 1e-12);
    // At 0 K the answer must be -1 without a density call, since the expected formula divides by
    // the temperature.
    const int calls = fake.Count(CallsDensity);
    EXPECT_EQ(library.GetCompressibility(CStr(u"NITROGEN"), 760, 0), -1.0);
    EXPECT_EQ(fake.Count(CallsDensity), calls);
    // The error stays in force until it is set again. Both a positive and a negative code must
    // turn the answer into -1.
    fake.counters.Entry<void (*)(int)>("FakeSetDensityError")(3);
    EXPECT_EQ(library.GetCompressibility(CStr(u"NITROGEN"), 760, 300), -1.0);
    fake.counters.Entry<void (*)(int)>("FakeSetDensityError")(-1);
    EXPECT_EQ(library.GetCompressibility(CStr(u"NITROGEN"), 760, 300), -1.0);
}

TEST(PraxolBinding, OverlongPathIsNeverHandedOver)
{
    FakeFolder fake;
    CFendrelPraxol library(fake.folder.Folder());
    const int setups = fake.Count(CallsSetup), densities = fake.Count(CallsDensity), saturations = fake.Count(CallsSatT);
    // The name alone has 300 characters, which makes the path too long for the binding to pass on.
    const CStr longName(std::u16string(300, u'x'));
    double p = 0, v = 0;
    EXPECT_EQ(library.GetCompressibility(longName, 760, 300), -1.0);
    EXPECT_FALSE(library.SaturationAtTemperature(longName, 77, p, v, false));
    EXPECT_EQ(fake.Count(CallsSetup), setups);
    EXPECT_EQ(fake.Count(CallsDensity), densities);
    EXPECT_EQ(fake.Count(CallsSatT), saturations);
    // The next fluid that fits is set up again.
    EXPECT_NEAR(library.GetCompressibility(CStr(u"argon"), 760, 300), 0.5, 1e-12);
    EXPECT_EQ(fake.Count(CallsSetup), setups + 1);
}

TEST(PraxolBinding, GasInterfaceOverTheLibrary)
{
    FakeFolder fake;
    CFendrelPraxol library(fake.folder.Folder());
    // The gas name is looked up first, so "n2" becomes the file name NITROGEN, and that is what
    // the set-up uses.
    CFendrelPraxolCompressibility gas(CStr(u"n2"), library);
    EXPECT_EQ(gas.GetFluid().ToUtf8(), "NITROGEN");
    EXPECT_EQ(gas.GetMolecularWeight(), 28.0);
    EXPECT_EQ(gas.GetTriplePointTemperature(), 63.0);
    EXPECT_EQ(gas.GetCriticalTemperature(), 126.0);
    EXPECT_NEAR(gas.GetCriticalPressure(), KPaToMmHg(3400.0), 1e-9);
    EXPECT_EQ(gas.GetNumberOfAtoms(), 1);

    // The stand-in answers P = T kPa; the sublimation flag sends phase 3.
    double p = 0;
    ASSERT_TRUE(gas.GetSaturationPressure(&p, 77.0, true));
    EXPECT_NEAR(p, KPaToMmHg(77.0), 1e-9);
    EXPECT_EQ(fake.Count(LastPhase), 3);
    ASSERT_TRUE(gas.GetSaturationPressure(&p, 77.0, false));
    EXPECT_EQ(fake.Count(LastPhase), 2);
    // Above the critical temperature or at 0 K the library is not asked.
    const int calls = fake.Count(CallsSatT);
    EXPECT_FALSE(gas.GetSaturationPressure(&p, 127.0, false));
    EXPECT_FALSE(gas.GetSaturationPressure(&p, 0.0, false));
    EXPECT_EQ(fake.Count(CallsSatT), calls);

    double t = 0;
    ASSERT_TRUE(gas.GetSaturationTemperature(&t, KPaToMmHg(90.0), true));
    EXPECT_NEAR(t, 90.0, 1e-9);
    EXPECT_FALSE(gas.GetSaturationTemperature(&t, gas.GetCriticalPressure() * 1.01, false));
    EXPECT_FALSE(gas.GetSaturationTemperature(&t, 0, false));
    EXPECT_NEAR(gas.GetLiquidMolarVolume(77.0), 1000.0 / 20.0, 1e-12);

    // An unknown gas: empty fluid, the set-up gets "fluids/.fld".
    CFendrelPraxolCompressibility unknown(CStr(u"Xe"), library);
    // No property has been asked for yet, so the path seen below shows that construction alone
    // already attempts the set-up.
    EXPECT_TRUE(unknown.GetFluid().IsEmpty());
    EXPECT_EQ(fake.LastPath(), fake.folder.Folder() + "fluids/.fld");
}

// The real library beside the programs: relations and physical sanity only.
TEST(PraxolBinding, RealLibraryAgreesWithItsOwnDensity)
{
    const std::string folder = PROGRAM_DIR;
    if (!CFendrelPraxol::IsAvailableIn(folder))
        GTEST_SKIP() << "no fluid-property library in " << folder;
    CFendrelPraxol library(folder);
    ASSERT_TRUE(library.IsLoaded());
    const CStr fluid = CFendrelPraxol::FindFluidFile(CStr(u"n2"));
    ASSERT_FALSE(fluid.IsEmpty());
    CFendrelPraxolCompressibility gas(CStr(u"N2"), library);
    EXPECT_GT(gas.GetMolecularWeight(), 27.0);
    EXPECT_LT(gas.GetMolecularWeight(), 29.0);
    EXPECT_GT(gas.GetCriticalTemperature(), 100.0);

    const double pressure = 760.0, temperature = 300.0;
    const double z = gas.GetCompressibility(pressure, temperature);
    // The same state straight from the library, after the binding set it up.
    plat::Library direct;
    // Opening the same file again shares the loaded image, including the fluid that the binding
    // set up. The direct call below therefore needs no set-up of its own, but it must come after
    // the binding's query.
    ASSERT_TRUE(direct.Load(folder + "/libpraxol.so"));
    auto density = direct.Entry<PxDensity_fn>("PxDensity");
    ASSERT_NE(density, nullptr);
    // The library takes its arguments by address, so the constants are copied into variables. The
    // pressure goes back to the library's unit first.
    double t = temperature, p = GasPressure_T::Instance().FromInternal(pressure, 32), d = 0;
    // A pure fluid: the first component has fraction 1 and the rest are zero.
    double comp[PRAXOL_NC] = {1.0};
    px_int phase = 2, guess = 0, error = 0;
    char text[256] = {};
    density(&t, &p, comp, &phase, &guess, &d, &error, text, 256);
    ASSERT_EQ(error, 0);
    // The compressibility is the ideal-gas density over the real one. At about 101.3 kPa and 300 K
    // the ideal density is 101.3 / (8.31441 x 300) = 0.0406, and the library's value must lie
    // within about 1 % of it.
    EXPECT_DOUBLE_EQ(z, p / (temperature * 8.31441) / d);
    EXPECT_NEAR(z, 1.0, 0.01);

    // Saturation at the normal boiling point and back.
    double po = 0;
    ASSERT_TRUE(gas.GetSaturationPressure(&po, 77.35, false));
    EXPECT_NEAR(po, 760.0, 40.0);
    double back = 0;
    // The pressure just obtained is used, not 760, so the way back can be held to 0.001 K although
    // the pressure itself is checked only to within 40.
    ASSERT_TRUE(gas.GetSaturationTemperature(&back, po, false));
    EXPECT_NEAR(back, 77.35, 1e-3);
    EXPECT_GT(gas.GetLiquidMolarVolume(77.35), 30.0);
    EXPECT_LT(gas.GetLiquidMolarVolume(77.35), 40.0);
}

// The library keeps its previous fluid when a set-up is refused: a gas it
// does not know must not be answered with the gas set up before it.
TEST(PraxolBinding, RealLibraryNeverAnswersARefusedGasWithThePreviousOne)
{
    const std::string folder = PROGRAM_DIR;
    if (!CFendrelPraxol::IsAvailableIn(folder))
        GTEST_SKIP() << "no fluid-property library in " << folder;
    CFendrelPraxol library(folder);
    ASSERT_TRUE(library.IsLoaded());
    // Nitrogen is queried first on purpose, so that the library holds a valid fluid when the
    // unknown gas arrives. Without that, an answer left over from an earlier fluid could not show
    // up.
    CFendrelPraxolCompressibility nitrogen(CStr(u"N2"), library);
    EXPECT_NEAR(nitrogen.GetCompressibility(760.0, 300.0), 1.0, 0.01);
    CFendrelPraxolCompressibility unknown(CStr(u"NoSuchGas"), library);
    EXPECT_EQ(unknown.GetCompressibility(760.0, 300.0), -1.0);
    double p = 0;
    EXPECT_FALSE(unknown.GetSaturationPressure(&p, 77.35, false));
    // and the known gas works again afterwards
    EXPECT_NEAR(nitrogen.GetCompressibility(760.0, 300.0), 1.0, 0.01);
}

} // namespace praxol_binding_test
