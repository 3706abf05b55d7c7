// Older isotherm files and records on their way into a gas-adsorption
// sample: the .HIsh reader with its helium companion, the 3072-byte record
// loader, the analysis conditions and the report options taken from the
// MGD, SK, SM, SI and .HIsh data, and the report options' own records.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <sstream>

#include <pugixml.hpp>

#include "foundation/CUnitsType.h"
#include "gasads/conditions/CGasAdsAnalysisCond.h"
#include "gasads/reports/CGasAdsReportOpt.h"
#include "gasads/documents/HIshFileData.h"
#include "gasads/tests/GasAdsTestSupport.h"
#include "numeric/CFendrelPraxol.h"
#include "numeric/GasAmount.h"
#include "platform/os/TestFolder.h"

namespace legacy_import_test {

using chemitest::TestDocument;

namespace {

// The float nearest to 273.15 widened to double, about 273.149994. The difference of 6e-6 is far
// above the tolerances of 1e-9 and 1e-12 used below, so a plain 273.15 would fail there.
constexpr double K = double(273.15f);

// These helpers overwrite bytes in place and neither grow the string nor check the offset, so the
// caller sizes the string first. PutText adds no terminator; the zeros around the text end it.
void PutF32(std::string& s, size_t at, float f) { std::memcpy(s.data() + at, &f, 4); }
void PutI16(std::string& s, size_t at, int16_t v) { std::memcpy(s.data() + at, &v, 2); }
void PutText(std::string& s, size_t at, const std::string& text) { std::memcpy(s.data() + at, text.data(), text.size()); }

// The dose records hold pressures in this unit, while the reader's results are compared in mmHg.
double MmHgToBar(double mmHg) { return GasPressure_T::Instance().FromInternal(mmHg, 36); }

// A .HIsh or .HiHe file, laid out field by field.
struct HIshFile {
    std::string versionText = "7";
    std::string gas = "N2";
    float warmFreeSpace = 11.0f, coldFreeSpace = 33.0f;
    float volumeA = 10.0f, volumeB = 5.0f;
    std::vector<std::array<double, 13>> doses;
    // Needs 64 bits: a stored count of 0xFFFFFFFF must stay distinct from the -1 that asks for the
    // real number of doses.
    int64_t groups = -1;  // the stored count; -1: the number of doses

    // Joins a header of 366 bytes, four info blocks of 132, 302 zero bytes and an analysis block
    // of 762, which makes 1958 bytes. The four-byte dose count follows there, and the dose records
    // start at 1962.
    std::string Bytes() const
    {
        std::string header(366, '\0');
        PutText(header, 34, "Sample A");
        PutText(header, 66, versionText);
        std::string info(4 * 132, '\0');
        PutText(info, 0, "first info");
        // The last four bytes of the first info block, whose length is 132.
        PutF32(info, 128, 0.25f);
        std::string analysis(762, '\0');
        PutI16(analysis, 0, -196);
        PutText(analysis, 440, gas);
        analysis[480] = 1;
        PutF32(analysis, 702, warmFreeSpace);
        PutF32(analysis, 718, coldFreeSpace);
        // The volumes lie in reverse order: volumeB at 734 comes before volumeA at 738.
        PutF32(analysis, 734, volumeB);
        PutF32(analysis, 738, volumeA);
        std::string out = header + info + std::string(302, '\0') + analysis;
        // A count set by hand is written without matching records, which is how a test makes a
        // file that promises more doses than it holds.
        const uint32_t n = groups < 0 ? uint32_t(doses.size()) : uint32_t(groups);
        out.append(reinterpret_cast<const char*>(&n), 4);
        for (const auto& d : doses) {
            std::string record(HIshFileData::DoseRecordSize * 4, '\0');
            // The thirteen doubles start four bytes into the record, after a field left at 0, and
            // what follows them stays 0 as well.
            std::memcpy(record.data() + 4, d.data(), 13 * 8);
            out += record;
        }
        return out;
    }
};

// A dose record of the main case: pressures in mmHg before (p1) and after
// (p2) the dose over a base of 0, the gas temperatures in K and the sample
// temperature.
std::array<double, 13> Dose(double p1, double p2, double before = 300.0, double after = 298.0, double sample = 77.3)
{
    std::array<double, 13> d{};
    d[1] = MmHgToBar(p1);
    d[10] = MmHgToBar(p2);
    // Stays at 300 whatever the arguments are, so a test that wants another value here sets d[3]
    // itself.
    d[3] = 300.0;
    d[7] = before;
    d[9] = after;
    d[11] = sample;
    return d;
}

// A gas of Z = 1 with a fixed saturation pressure.
class IdealGas : public CGasCompressibilityBase {
public:
    double GetCompressibility(double, double) override { return 1.0; }
    // Gives 745 at any temperature. That differs from the 760 the reader keeps without a library
    // value, so a test can see which of the two was used.
    bool GetSaturationPressure(double* p, double, bool) const override
    {
        *p = 745.0;
        return true;
    }
    bool GetSaturationTemperature(double* t, double, bool) const override
    {
        *t = 77.0;
        return true;
    }
    double GetLiquidMolarVolume(double) const override { return 0; }
    int GetNumberOfAtoms() const override { return 2; }
    double GetMolecularWeight() const override { return 28.0; }
    // Comes from the member so that a test can put the critical temperature below that of the
    // analysis.
    double GetCriticalTemperature() const override { return critical; }
    double GetCriticalPressure() const override { return 25000; }
    double GetTriplePointTemperature() const override { return 63; }
    double critical = 126.2;
};

// Stands in for the fluid library: available decides whether the reader finds one at all, and
// critical is copied into each gas it makes.
struct IdealGasProperties : IHIshGasProperties {
    bool available = true;
    double critical = 126.2;
    bool IsAvailable() const override { return available; }
    std::unique_ptr<CGasCompressibilityBase> MakeSource(const CStr&) const override
    {
        // Each call makes a new gas that the caller owns, so nothing is shared between two reads.
        auto gas = std::make_unique<IdealGas>();
        gas->critical = critical;
        return gas;
    }
};

struct Legacy : ::testing::Test {
    void SetUp() override { chemitest::UseResourceTexts(); }
    OsTempFolder folder;
    IdealGasProperties ideal;

    // Writes the pair and reads it.
    HIshFileData Read(const HIshFile& isotherm, const HIshFile& helium, const IHIshGasProperties* gas = nullptr)
    {
        // Both names are fixed, so a second Read in the same test replaces the files of the first.
        // The pair shares its base name, which is how the reader finds the companion.
        folder.Write("run.HIsh", isotherm.Bytes());
        folder.Write("run.HiHe", helium.Bytes());
        // Without a gas of its own a test reads with the fixture's ideal gas.
        return HIshFileData(RunFile(), gas ? *gas : ideal);
    }
    CFileSpec RunFile() const { return CFileSpec(CStr::FromUtf8(folder.Path("run.HIsh"))); }
};

// Two expansions with easy ratios: 600 / 400 - 1 = 0.5 for the warm free space and 500 / 250 - 1 =
// 1 for the cold one. With a volume of 10 and 298 K they come to about 4.583 and 9.166.
HIshFile Helium()
{
    HIshFile f;
    f.doses = {Dose(600, 400), Dose(500, 250)};
    return f;
}

} // namespace

// --- the HIsh reader ------------------------------------------------------------------

TEST_F(Legacy, AnIsothermWithoutItsHeliumCompanionNamesTheCompanion)
{
    folder.Write("run.HIsh", HIshFile().Bytes());
    HIshFileData data(RunFile(), ideal);
    EXPECT_EQ(data.status, HIshFileData::NoCompanion);
    EXPECT_FALSE(data.IsValid());
    // The message has to name the .HiHe file, although the caller hands in the .HIsh file.
    const CStr companion = CFileSpec(CStr::FromUtf8(folder.Path("run.HiHe"))).GetCompactPath(54);
    EXPECT_EQ(data.GetErrorText(RunFile()).Text(), CStr(wformat(CStr(6638)) % companion).Text());
    // Here neither file exists, and the missing isotherm is reported before the missing companion.
    HIshFileData missing(CFileSpec(CStr::FromUtf8(folder.Path("none.HIsh"))), ideal);
    EXPECT_EQ(missing.status, HIshFileData::NoFile);
}

TEST_F(Legacy, HeliumFreeSpacesAmountsAndTheLargestPressure)
{
    HIshFile isotherm;
    // The last two doses end at the same pressure, so the largest one occurs twice.
    isotherm.doses = {Dose(100, 10), Dose(200, 30), Dose(300, 30)};
    const HIshFileData data = Read(isotherm, Helium());
    ASSERT_TRUE(data.IsValid()) << data.status;
    // The helium expansions of the companion's first two records.
    EXPECT_NEAR(data.warmFreeSpace, (600.0 / 400.0 - 1) * 10.0 * K / 298.0, 1e-6);
    EXPECT_NEAR(data.coldFreeSpace, (500.0 / 250.0 - 1) * 10.0 * K / 298.0, 1e-6);
    ASSERT_EQ(data.pressures.size(), 3u);
    EXPECT_NEAR(data.pressures[1], 30.0, 1e-9);
    // Of the equal pressures 10, 30, 30 the later index wins: 2, not 1.
    EXPECT_EQ(data.maxPressureIndex, 2u);
    EXPECT_NEAR(data.GetMaxPressure(), 30.0, 1e-9);
    // The closed form with Z = 1.
    auto n = [](double p, double t) { return p * 10.0 / t * K / 760.0; };
    double cumulative = 0;
    const double p1[3] = {100, 200, 300}, p2[3] = {10, 30, 30};
    for (int i = 0; i < 3; ++i) {
        // Each dose adds the gas before it less the gas after it. The first gives about 1.1980 -
        // 0.1206 = 1.0774. From the second dose on, a small share of the previous P2 is also taken
        // off: 10 * 1.3332237e-5 is about 1.3e-4, far more than the tolerance of 1e-9.
        cumulative += n(p1[i], 300.0) - n(p2[i], 298.0) - (i ? p2[i - 1] * 1.3332237e-5 : 0.0);
        EXPECT_NEAR(data.amounts[size_t(i)], cumulative, 1e-9) << i;
    }
    EXPECT_NEAR(data.meanAnalysisTemperature, 77.3, 1e-12);
    // The mean is taken from the temperature after the dose, 298, and not from the 300 before it.
    EXPECT_NEAR(data.meanAmbientTemperature, 298.0, 1e-12);
    EXPECT_EQ(data.po, 745.0);
    EXPECT_EQ(data.poFromLibrary, 1);
    EXPECT_EQ(data.molarMass, 28.0);
    EXPECT_EQ(data.GetVersionDigit(), 7);
    EXPECT_EQ(data.header.text2.Text(), u"Sample A");
    EXPECT_EQ(data.info[0].texts[0].Text(), u"first info");
    EXPECT_EQ(data.analysis.gasName.Text(), u"N2");
    // The file holds the temperature as a whole number of degrees Celsius, -196, and the reader
    // raises it by K.
    EXPECT_NEAR(data.analysis.temperature1, -196 + K, 1e-12);
}

TEST_F(Legacy, CelsiusDoseTemperaturesAreRaisedByK)
{
    HIshFile isotherm;
    auto d = Dose(100, 10, 27.0, 25.0, -195.85);
    // Dose always writes 300 here, so the Celsius value has to be put in by hand.
    d[3] = 20.0;
    isotherm.doses = {d};
    const HIshFileData data = Read(isotherm, Helium());
    ASSERT_TRUE(data.IsValid());
    // -195.85 + K is about 77.3, so the mean shows that the sample temperature was raised once and
    // not left in Celsius.
    EXPECT_NEAR(data.meanAnalysisTemperature, -195.85 + K, 1e-9);
    EXPECT_NEAR(data.meanAmbientTemperature, 25.0 + K, 1e-9);
    // The stored points are converted too, not just the means made from them.
    EXPECT_NEAR(data.points[0]->d[3], 20.0 + K, 1e-12);
}

TEST_F(Legacy, MissingHeliumFreeSpacesFallBackToTheIsothermFilesOwn)
{
    HIshFile isotherm;
    isotherm.doses = {Dose(100, 10)};
    // A first record with P2 = 0 gives a warm free space of 0.
    HIshFile zero;
    // The second record alone would still give a cold free space, but with the first unusable both
    // values come from the isotherm file: 11 and 33.
    zero.doses = {Dose(600, 0), Dose(500, 250)};
    HIshFileData data = Read(isotherm, zero);
    ASSERT_TRUE(data.IsValid());
    EXPECT_EQ(data.warmFreeSpace, 11.0);
    EXPECT_EQ(data.coldFreeSpace, 33.0);
    // A companion with one record has no cold free space: the same.
    HIshFile one;
    one.doses = {Dose(600, 400)};
    data = Read(isotherm, one);
    ASSERT_TRUE(data.IsValid());
    EXPECT_EQ(data.coldFreeSpace, 33.0);
}

TEST_F(Legacy, StatusesOfUnreadableFilesAndAMissingLibrary)
{
    HIshFile isotherm;
    isotherm.doses = {Dose(100, 10)};
    // No dose record: no isotherm and no mean temperature.
    HIshFile empty;
    // The companion is whole, so the status can come only from the isotherm.
    EXPECT_EQ(Read(empty, Helium()).status, HIshFileData::FileUnreadable);
    // A group count beyond the file's bytes is refused before anything is made.
    HIshFile huge = isotherm;
    huge.groups = 0xFFFFFFFF;
    EXPECT_EQ(Read(huge, Helium()).status, HIshFileData::FileUnreadable);
    HIshFile badHelium = Helium();
    // Three records are promised and two are there, so reading runs out of bytes inside the
    // companion.
    badHelium.groups = 3;
    EXPECT_EQ(Read(isotherm, badHelium).status, HIshFileData::CompanionUnreadable);
    // The same damage in a companion of version 5 gets a status of its own, and with it another
    // message.
    badHelium.versionText = "5";
    const HIshFileData old = Read(isotherm, badHelium);
    EXPECT_EQ(old.status, HIshFileData::OldCompanionUnreadable);
    EXPECT_FALSE(old.GetErrorText(RunFile()).IsEmpty());
    IdealGasProperties none;
    none.available = false;
    const HIshFileData noLibrary = Read(isotherm, Helium(), &none);
    EXPECT_EQ(noLibrary.status, HIshFileData::NoLibrary);
    EXPECT_EQ(noLibrary.GetErrorText(RunFile()).Text(), CStr(6637).Text());
    // A gas whose critical temperature lies below the analysis keeps 760.
    IdealGasProperties warm;
    // 50 K is below the sample's 77.3 K, where a gas has no saturation pressure, so the 745 of the
    // ideal gas must not be taken over.
    warm.critical = 50.0;
    const HIshFileData above = Read(isotherm, Helium(), &warm);
    EXPECT_EQ(above.po, 760.0);
    EXPECT_EQ(above.poFromLibrary, 0);
}

// Cuts first the isotherm beside a whole companion, then the companion beside a whole isotherm, so
// that each status can be laid to one file. The range starts at 0, which covers an empty file.
TEST_F(Legacy, EveryTruncationOfTheFilesEndsInAStatus)
{
    HIshFile isotherm;
    isotherm.doses = {Dose(100, 10), Dose(200, 30)};
    const std::string full = isotherm.Bytes(), helium = Helium().Bytes();
    std::mt19937 random(6107);
    // Steps of one to seven bytes keep the run short while the cuts still fall within fields as
    // well as between them.
    for (size_t cut = 0; cut < full.size(); cut += 1 + random() % 7) {
        folder.Write("run.HIsh", full.substr(0, cut));
        folder.Write("run.HiHe", helium);
        const HIshFileData data(RunFile(), ideal);
        EXPECT_EQ(data.status, HIshFileData::FileUnreadable) << cut;
        // The file opens: it is not in the format (not "cannot be read").
        EXPECT_EQ(data.GetErrorText(RunFile()).Text(),
                  CStr(wformat(CStr(6641)) % RunFile().GetCompactPath(54)).Text())
            << cut;
        // The isotherm is made whole again first; otherwise its own status would hide that of the
        // companion.
        folder.Write("run.HIsh", full);
        folder.Write("run.HiHe", helium.substr(0, cut % helium.size()));
        const HIshFileData other(RunFile(), ideal);
        // Both are accepted, because a cut can also take away the version text by which the two
        // are told apart.
        EXPECT_TRUE(other.status == HIshFileData::CompanionUnreadable ||
                    other.status == HIshFileData::OldCompanionUnreadable)
            << cut;
    }
    // Up to four random bytes are changed in a file of the right length, so the damage lies in the
    // values. No particular status is expected, just one within the known range.
    for (int round = 0; round < 300; ++round) {
        std::string damaged = full;
        for (int k = 0; k < 4; ++k)
            damaged[random() % damaged.size()] = char(random());
        folder.Write("run.HIsh", damaged);
        const HIshFileData data(RunFile(), ideal);
        EXPECT_LE(data.status, 6u);
    }
}

TEST_F(Legacy, TheFluidLibrarysCompressibilityGivesTheAmounts)
{
    CFendrelPraxol library(PROGRAM_DIR);
    ASSERT_TRUE(CFendrelPraxol::IsAvailableIn(PROGRAM_DIR));
    // Passes the real library to the reader through the same interface that the ideal gas uses.
    struct LibraryGas : IHIshGasProperties {
        CFendrelPraxol* library;
        bool IsAvailable() const override { return true; }
        std::unique_ptr<CGasCompressibilityBase> MakeSource(const CStr& name) const override
        {
            return std::make_unique<CFendrelPraxolCompressibility>(name, *library);
        }
    } gas;
    // Must be set before Read, since MakeSource follows the pointer. The library is declared
    // before gas and so outlives it.
    gas.library = &library;
    HIshFile isotherm;
    isotherm.doses = {Dose(400, 150, 300.0, 298.0, 77.3), Dose(700, 450, 300.0, 298.0, 77.3)};
    const HIshFileData data = Read(isotherm, Helium(), &gas);
    ASSERT_TRUE(data.IsValid()) << data.status;
    CFendrelPraxolCompressibility nitrogen(CStr(u"N2"), library);
    // The closed form of the ideal case with Z in the divisor, taken at the pressure and
    // temperature of each state.
    auto n = [&](double p, double t) { return p * 10.0 / (nitrogen.GetCompressibility(p, t) * t) * K / 760.0; };
    const double first = n(400, 300.0) - n(150, 298.0);
    // The amounts add up over the doses, and 150 is the pressure left by the first one.
    const double second = first + n(700, 300.0) - n(450, 298.0) - 150 * 1.3332237e-5;
    EXPECT_NEAR(data.amounts[0], first, 1e-9);
    EXPECT_NEAR(data.amounts[1], second, 1e-9);
    // If Z were 1 here, the amounts above would also pass with an ideal gas and prove nothing
    // about the library.
    EXPECT_NE(nitrogen.GetCompressibility(450, 298.0), 1.0);
    EXPECT_NEAR(data.molarMass, 28.0134, 0.01);
    double po = 0;
    // Po is compared at 77.3 K, the sample temperature that both doses give.
    ASSERT_TRUE(nitrogen.GetSaturationPressure(&po, 77.3, false));
    EXPECT_NEAR(data.po, po, 1e-9);
    EXPECT_EQ(data.poFromLibrary, 1);
}

// --- the 3072-byte records ------------------------------------------------------------

// A file that is missing or short leaves nothing of the buffer's former
// contents nor of the file: zeros with the no-record marker 127.
TEST_F(Legacy, LoadingARecordThatCannotBeReadWholeZeroFillsItAndMarksIt127)
{
    uint8_t buffer[LegacyRecordSize];
    // Long enough to be read in part: a loader that kept the 100 bytes it got would leave ones in
    // the buffer.
    folder.Write("SI0002", std::string(100, '\x01'));
    for (const char* name : {"SI0001", "SI0002"}) {
        SCOPED_TRACE(name);
        // Filled before each load, so that bytes the loader did not touch show up as 0x5A.
        std::memset(buffer, 0x5A, sizeof buffer);
        EXPECT_FALSE(LoadLegacyRecord(CFileSpec(CStr::FromUtf8(folder.Path(name))), buffer));
        EXPECT_EQ(buffer[0], 127);
        // Everything after the marker must be zero: 3072 - 1 = 3071 bytes.
        EXPECT_EQ(std::count(buffer + 1, buffer + LegacyRecordSize, 0), std::ptrdiff_t(LegacyRecordSize - 1));
    }
    // Ten bytes too many are no failure; the record is the first 3072 bytes.
    folder.Write("SI0003", std::string(LegacyRecordSize + 10, '\x02'));
    EXPECT_TRUE(LoadLegacyRecord(CFileSpec(CStr::FromUtf8(folder.Path("SI0003"))), buffer));
    EXPECT_EQ(buffer[0], 2);
    EXPECT_EQ(buffer[LegacyRecordSize - 1], 2);
}

// --- conditions from older records ---------------------------------------------------

namespace {
// Collects m_values[1] of each row, the place where the conditions keep a target.
std::vector<double> Targets(const CGasAdsAnalysisCond& conditions)
{
    std::vector<double> out;
    for (uint16_t i = 0; i < conditions.pressureTable.GetCount(); ++i)
        out.push_back(conditions.pressureTable.GetAt(i).m_values[1]);
    return out;
}

void ExpectTargets(const std::vector<double>& got, std::initializer_list<double> expected)
{
    // The size is asserted first because the loop below indexes got without a check of its own.
    ASSERT_EQ(got.size(), expected.size());
    size_t i = 0;
    for (double e : expected)
        EXPECT_NEAR(got[i++], e, 1e-6);
}

// An SK, SM or SI conditions block with points at the given offsets.
std::string Block(size_t countAt, std::initializer_list<float> points, int16_t count = -1)
{
    std::string s(1200, '\0');
    PutText(s, 0, "Old method");
    // A negative count means the number of points, so a block with a negative stored count cannot
    // be made here; the tests that need one write the field themselves.
    PutI16(s, countAt, count < 0 ? int16_t(points.size()) : count);
    size_t i = 0;
    // The points follow the two-byte count directly, four bytes each: with the count at 87 the
    // first lies at 89.
    for (float p : points)
        PutF32(s, countAt + 2 + 4 * i++, p);
    return s;
}

// A string passed as a temporary, as in View(Block(...)), lives until the end of the full
// expression and so through the import call.
CLegacyRecordView View(const std::string& s) { return CLegacyRecordView(reinterpret_cast<const uint8_t*>(s.data()), s.size()); }
} // namespace

TEST_F(Legacy, SiPointsBeforeTheSmallestAndAgainstTheDirectionAreLeftOut)
{
    TestDocument document{{}};
    CGasAdsAnalysisCond conditions(&document);
    // 0.3 stands before the smallest point, 0.1, and is dropped. From there the list rises to 0.5
    // and turns down to 0.4; 0.45 then goes up again against the falling direction and is dropped
    // too.
    const std::string si = Block(87, {0.3f, 0.1f, 0.2f, 0.5f, 0.4f, 0.45f});
    CStr messages;
    conditions.ImportFromSi(messages, 1, View(si), 0.0, 0, 0);
    ExpectTargets(Targets(conditions), {0.1, 0.2, 0.5, 0.4});
    // Leaving points out is reported once, by text 1791.
    EXPECT_EQ(messages.Text(), CStr(1791).Text());
    EXPECT_EQ(conditions.description.Text(), u"Old method");
    EXPECT_EQ(conditions.pressureTable.GetBaseFlag(), 0);
    EXPECT_EQ(conditions.backfill.backfillGasName.Text(), u"N2");
    // A list that rises to its end from its first point keeps all, quietly.
    CStr quiet;
    conditions.ImportFromSi(quiet, 1, View(Block(87, {0.05f, 0.1f, 0.3f})), 0.0, 0, 0);
    ExpectTargets(Targets(conditions), {0.05, 0.1, 0.3});
    EXPECT_TRUE(quiet.IsEmpty());
}

TEST_F(Legacy, SkPointsAreRelativeByModeOrDividedByTheStoredPo)
{
    TestDocument document{{}};
    CGasAdsAnalysisCond conditions(&document);
    std::string sk = Block(88, {76.0f, 380.0f});
    // The Po kept in the record, used as divisor when none is handed in.
    PutF32(sk, 42, 760.0f);
    sk[39] = 1;
    CStr messages;
    conditions.ImportFromSk(messages, 1, View(sk), 0.0);
    // With mode 1 the numbers are taken as they stand, even those above 1.
    ExpectTargets(Targets(conditions), {76.0, 380.0});
    conditions.ImportFromSk(messages, 2, View(sk), 0.0);
    // With mode 2 they are divided by the stored Po: 76 / 760 = 0.1 and 380 / 760 = 0.5.
    ExpectTargets(Targets(conditions), {0.1, 0.5});
    EXPECT_EQ(conditions.poAndT.poSource, PoAndTDC::Enter);
    EXPECT_EQ(conditions.poAndT.enteredPo.GetValue(), 760.0);
    // A Po handed in with the Po flag measures the interval and divides by it.
    conditions.ImportFromSk(messages, 2, View(sk), 380.0);
    EXPECT_EQ(conditions.poAndT.poSource, PoAndTDC::MeasureInterval);
    // The Po handed in now wins over the stored 760: 76 / 380 = 0.2 and 380 / 380 = 1.
    ExpectTargets(Targets(conditions), {0.2, 1.0});
    EXPECT_TRUE(messages.IsEmpty());
}

TEST_F(Legacy, PointCountsStayWithinTheirRoom)
{
    TestDocument document{{}};
    CGasAdsAnalysisCond conditions(&document);
    CStr messages;
    std::string big(1200, '\0');
    // Writes 250 points, more than the room of 200, so that points beyond the room hold real
    // values that an import could wrongly take. They end at 90 + 1000 = 1090, within the string.
    for (size_t i = 0; i < 250; ++i)
        PutF32(big, 90 + 4 * i, 0.001f * float(i + 1));
    // 200 is the last count that fits, 300 is just too many, and 32767 is the largest the field
    // can hold.
    for (int16_t count : {int16_t(200), int16_t(300), int16_t(32767)}) {
        PutI16(big, 88, count);
        conditions.ImportFromSk(messages, 1, View(big), 0.0);
        EXPECT_EQ(conditions.pressureTable.GetCount(), 200) << count;
    }
    for (int16_t count : {int16_t(0), int16_t(-5)}) {
        PutI16(big, 88, count);
        conditions.ImportFromSk(messages, 1, View(big), 0.0);
        EXPECT_EQ(conditions.pressureTable.GetCount(), 0) << count;
    }
}

TEST_F(Legacy, MgdListsAndTheirCounts)
{
    TestDocument document{{}};
    CGasAdsAnalysisCond conditions(&document);
    std::string mgd(19604, '\0');
    PutF32(mgd, 256, 2.5f);
    PutI16(mgd, 8282, 15);
    PutF32(mgd, 8524, 755.0f);
    // The count of the first list. Its points start at 278 and have room for 1000 floats, up to
    // 4278, where the count of the second list lies.
    PutI16(mgd, 274, 2);
    PutF32(mgd, 278, 0.05f);
    PutF32(mgd, 282, 0.1f);
    PutI16(mgd, 4278, 1);
    PutF32(mgd, 4280, 0.1f);
    CStr messages;
    conditions.ImportFromMgd(messages, View(mgd));
    // A second list of one element imports only the first.
    ExpectTargets(Targets(conditions), {0.05, 0.1});
    EXPECT_EQ(conditions.preparation.evacTime, 2.5);
    EXPECT_EQ(conditions.equilibration.intervalCount, 1);
    EXPECT_EQ(conditions.poAndT.enteredPo.GetValue(), 755.0);
    EXPECT_EQ(conditions.poAndT.bathTemperature.GetValue(), 77.15);
    // The second list now holds 0.1, 0.3 and 0.2. Its first point repeats the end of the first
    // list and is left out, so 2 + 2 targets remain.
    PutI16(mgd, 4278, 3);
    PutF32(mgd, 4284, 0.3f);
    PutF32(mgd, 4288, 0.2f);
    conditions.ImportFromMgd(messages, View(mgd));
    ExpectTargets(Targets(conditions), {0.05, 0.1, 0.3, 0.2});
    // Counts beyond the room of 1000 take the room; negative counts nothing.
    PutI16(mgd, 274, 30000);
    PutI16(mgd, 4278, -2);
    conditions.ImportFromMgd(messages, View(mgd));
    EXPECT_EQ(conditions.pressureTable.GetCount(), 1000);
    PutI16(mgd, 274, -1);
    PutI16(mgd, 4278, 5000);
    conditions.ImportFromMgd(messages, View(mgd));
    // The first list is empty, and the second is held to its 1000 points. Its first point is left
    // out here too, although there is nothing for it to repeat: 1000 - 1 = 999.
    EXPECT_EQ(conditions.pressureTable.GetCount(), 999);
    EXPECT_TRUE(messages.IsEmpty());
}

TEST_F(Legacy, SmFreeSpaceAndDosesAndTheHIshConditions)
{
    TestDocument document{{}};
    CGasAdsAnalysisCond conditions(&document);
    std::string sm = Block(115, {0.1f});
    sm[73] = 1;
    PutF32(sm, 74, 9.0f);
    PutF32(sm, 44, 0.5f);
    PutF32(sm, 39, 87.3f);
    // Set beforehand so that a free space kept from the object, 4, can be told from the one in the
    // record, 9.
    conditions.freeSpace.ambientFreeSpace = DFreespaceVolume(4.0);
    CStr messages;
    conditions.ImportFromSm(messages, 1, View(sm), 0.0, 0, 0);
    // With the byte at 73 set, the record's value is ignored and the 4 stays; cleared, the type
    // becomes 2 and the 9 is taken over.
    EXPECT_EQ(conditions.freeSpace.freeSpaceType, 0);
    EXPECT_EQ(conditions.freeSpace.ambientFreeSpace.GetValue(), 4.0);
    EXPECT_EQ(conditions.pressureOptions.useAltDose, 1);
    EXPECT_EQ(conditions.pressureOptions.altDose, 0.5);
    // Needs a tolerance, because 87.3 was stored as a float and is not exact.
    EXPECT_NEAR(conditions.poAndT.bathTemperature.GetValue(), 87.3, 1e-5);
    sm[73] = 0;
    conditions.ImportFromSm(messages, 1, View(sm), 0.0, 0, 0);
    EXPECT_EQ(conditions.freeSpace.freeSpaceType, 2);
    EXPECT_EQ(conditions.freeSpace.ambientFreeSpace.GetValue(), 9.0);

    HIshFile isotherm;
    isotherm.doses = {Dose(100, 10)};
    const HIshFileData data = Read(isotherm, Helium());
    ASSERT_TRUE(data.IsValid());
    conditions.ImportFromHish(messages, data);
    EXPECT_EQ(conditions.description.Text(),
              CStr(wformat(u"%s  (%s)") % CStr(8620) % CGasAdsAnalysisCond::GetPropertyLibraryName()).Text());
    EXPECT_EQ(conditions.highPressure, 1);
    EXPECT_EQ(conditions.pressureTable.GetBaseFlag(), 1);
    EXPECT_EQ(conditions.pressureTable.GetCount(), 1);  // the targets stay
    EXPECT_EQ(conditions.poAndT.enteredPo.GetValue(), 745.0);
    // The analysis free space is the cold one measured with helium, not the 33 stored in the
    // isotherm file.
    EXPECT_EQ(conditions.freeSpace.analysisFreeSpace.GetValue(), data.coldFreeSpace);
}

// --- report options -------------------------------------------------------------------

namespace {
// The member order matters: options is built from the addresses of reports and document, so both
// must be made before it and destroyed after it.
struct Options {
    gasadstest::Reports reports{100, 102, 103, 104, 105, 106, 107, 108};
    TestDocument document{{}};
    CGasAdsReportOpt options{&reports.list, &document};
    std::vector<uint16_t> Selected() const
    {
        // Copies just the first GetSelectionCount entries and sorts them, so that the tests
        // compare the chosen ids whatever their order.
        std::vector<uint16_t> ids(options.GetSelection().begin(),
                                  options.GetSelection().begin() + options.GetSelectionCount());
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

std::string Bytes(const CDataContainer& object)
{
    std::ostringstream out(std::ios::binary);
    object.Write(out);
    return out.str();
}

bool ReadAll(CDataContainer& object, const std::string& bytes)
{
    std::istringstream in(bytes, std::ios::binary);
    return object.Read(in);
}

// A version-1 report-options record with a count and ids.
std::string VersionOne(uint16_t count, std::initializer_list<uint16_t> ids)
{
    gasadstest::Record r;
    r.U8(1).U16(count);
    // The record has 30 id slots whatever the count says. Unused ones are filled with 103, an id
    // that is in the report list, so a reader that went past the count would select it and be
    // noticed.
    size_t n = 0;
    for (uint16_t id : ids) {
        r.U16(id);
        ++n;
    }
    for (; n < 30; ++n)
        r.U16(103);
    // Zero bytes pad the two texts to fixed widths: 11 + 30 = 41 and 6 + 45 = 51.
    r.Raw(std::string("Old options") + std::string(30, '\0'));
    r.Raw(std::string("Header") + std::string(45, '\0'));
    r.F64(6.5).I16(1).U16(0).U16(0);
    OverlayList overlays;
    r.Raw(Bytes(overlays));
    r.U8(0).U16(1).U16(0);
    r.Raw(std::string(80, 'a')).Raw(std::string(80, 'b'));
    return r.bytes;
}
} // namespace

TEST_F(Legacy, TheInsideDiameterTakesOneToTwelve)
{
    Options o;
    // Both limits belong to the range, and a refused value must leave the former diameter in
    // place.
    for (auto [value, taken] : {std::pair{0.5, 0}, {12.5, 0}, {1.0, 1}, {12.0, 1}}) {
        o.options.SetInsideDiameterOfTube(9.53);
        EXPECT_EQ(o.options.SetInsideDiameterOfTube(value), taken);
        EXPECT_EQ(o.options.GetInsideDiameterOfTube(), taken ? value : 9.53);
    }
}

TEST_F(Legacy, VersionOneOptionsSelectAtMostTheirThirtyIdsOfTheList)
{
    Options o;
    ASSERT_TRUE(ReadAll(o.options, VersionOne(3, {102, 999, 104, 105})));
    // The count of 3 covers 102, 999 and 104. 999 is not in the report list and is passed over,
    // and 105 lies beyond the count.
    EXPECT_EQ(o.Selected(), (std::vector<uint16_t>{102, 104}));
    EXPECT_EQ(o.options.GetDescription().Text(), u"Old options");
    EXPECT_EQ(o.options.GetTitleText().Text(), u"Header");
    EXPECT_EQ(o.options.GetInsideDiameterOfTube(), 6.5);
    EXPECT_EQ(o.options.GetUseThermTransCorrection(), 1);
    EXPECT_TRUE(o.options.IsTitleShown());
    EXPECT_FALSE(o.options.IsGraphicShown());
    // A count beyond the record's 30 ids reads those 30 and no further.
    ASSERT_TRUE(ReadAll(o.options, VersionOne(60000, {100, 106})));
    // The 30 slots hold 100, 106 and 28 times 103; a repeated id is selected once.
    EXPECT_EQ(o.Selected(), (std::vector<uint16_t>{100, 103, 106}));
}

TEST_F(Legacy, OptionRecordsOfVersionsTwoToFour)
{
    Options o;
    o.options.SelectReport(104);
    o.options.SetInsideDiameterOfTube(7.0);
    o.options.SetUseThermTransCorrection(1);
    std::string record = Bytes(o.options);
    // GetStreamSize must agree with the bytes really written.
    ASSERT_EQ(record.size(), o.options.GetStreamSize());
    Options back;
    ASSERT_TRUE(ReadAll(back.options, record));
    EXPECT_EQ(back.options.GetInsideDiameterOfTube(), 7.0);
    EXPECT_EQ(back.Selected(), (std::vector<uint16_t>{104}));
    // Versions 2 and 3 end before the pore-distribution list.
    const std::string withoutList = record.substr(0, record.size() - Bytes(CImportedPoreDataSetList()).size());
    for (uint8_t version : {2, 3}) {
        std::string older = withoutList;
        // The first byte of the record is its version.
        older[0] = char(version);
        Options old;
        ASSERT_TRUE(ReadAll(old.options, older)) << int(version);
        EXPECT_EQ(old.options.GetUseThermTransCorrection(), 1);
    }
    std::mt19937 random(6108);
    for (size_t cut = 0; cut < record.size(); ++cut) {
        Options cutBack;
        // A value other than the default, so that the check below shows a failed read putting 9.53
        // back and not leaving the object half changed.
        cutBack.options.SetInsideDiameterOfTube(3.0);
        EXPECT_FALSE(ReadAll(cutBack.options, record.substr(0, cut))) << cut;
        EXPECT_EQ(cutBack.options.GetInsideDiameterOfTube(), 9.53) << cut;
    }
    const std::string old = VersionOne(4, {102, 103, 104, 105});
    for (int round = 0; round < 5000; ++round) {
        std::string damaged = random() % 2 ? old : record;
        damaged[random() % damaged.size()] = char(random());
        Options any;
        // A changed byte may still give a readable record, so failing is no error here. Where the
        // read succeeds, the selection must keep to its limit of 30.
        if (ReadAll(any.options, damaged)) {
            EXPECT_LE(any.options.GetSelectionCount(), 30);
        }
    }
}

TEST_F(Legacy, LegacyImportsSelectTheReportsTheirRecordsAskFor)
{
    Options o;
    std::string sm(200, '\0');
    PutText(sm, 0, "SM sample");
    sm[25] = 1;
    PutF32(sm, 26, 0.5f);
    sm[38] = 0;
    // These bytes stay the same in both imports below, so the reports 103 and 104 that join the
    // second time come from the byte at 38 alone.
    sm[66] = sm[68] = sm[88] = sm[90] = 1;
    sm[39] = sm[43] = 1;
    o.options.ImportSm(View(sm), CStr(u"Title"));
    EXPECT_EQ(o.Selected(), (std::vector<uint16_t>{100, 105}));
    EXPECT_EQ(o.options.GetDescription().Text(), u"SM sample");
    EXPECT_EQ(o.options.GetUseThermTransCorrection(), 1);
    EXPECT_EQ(o.options.GetInsideDiameterOfTube(), 9.53);  // 0.5 is refused
    sm[38] = 1;
    o.options.ImportSm(View(sm), CStr(u"Title"));
    EXPECT_EQ(o.Selected(), (std::vector<uint16_t>{100, 103, 104, 105}));

    std::string si(200, '\0');
    si[26] = si[27] = si[53] = si[30] = 1;
    o.options.ImportSiSk(View(si), CStr(u"Title"));
    // The same object is used again: 100, 104 and 105 from the import before are gone, so an
    // import replaces the selection and does not add to it.
    EXPECT_EQ(o.Selected(), (std::vector<uint16_t>{102, 103, 107}));
    EXPECT_EQ(o.options.GetUseThermTransCorrection(), 0);

    std::string mgd(19604, '\0');
    mgd[8296] = mgd[8349] = 1;
    mgd[8372] = 2;
    o.options.ImportMgd(View(mgd));
    EXPECT_EQ(o.Selected(), (std::vector<uint16_t>{100, 102, 103, 107}));
}

TEST_F(Legacy, OptionsXmlNeedsTheSampleInformationElement)
{
    Options o;
    pugi::xml_document doc;
    // A sample without the sampleInformation child: WriteXml must neither fail nor create that
    // element.
    doc.append_child("sample");
    o.options.WriteXml(doc, 0);
    EXPECT_FALSE(doc.first_child().first_child());
    doc.first_child().append_child("sampleInformation");
    o.options.WriteXml(doc, 0);
    // The value is the default diameter, written as text under a value element of its own.
    EXPECT_STREQ(doc.first_child().child("sampleInformation").child("insideDiameterOfTube").child("value").text().get(),
                 "9.53");
}

} // namespace legacy_import_test
