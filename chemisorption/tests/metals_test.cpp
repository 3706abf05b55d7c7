// Active metals: their stoichiometry per gas, their records of every
// version, the table of a sample and the averages the reports take.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <tuple>

#include "chemisorption/documents/Metal.h"
#include "chemisorption/documents/StoParameters.h"
#include "chemisorption/tests/ChemiTestSupport.h"
#include "foundation/BinaryIO.h"
#include "reports/CReportColumnTable.h"
#include "reports/CReportModel.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTypeData.h"
#include "foundation/tests/TrickleStream.h"

namespace metals_test {

using chemitest::Bytes;
using chemitest::ReadBytes;
using chemitest::Record;

namespace {

struct Metals : ::testing::Test {
    void SetUp() override { chemitest::UseResourceTexts(); }
};

GasDescription Gas(const char16_t* description)
{
    GasDescription gas;
    gas.SetDescription(CStr(description));
    gas.SetMnemonic(CStr());
    return gas;
}

std::string GasBytes(const GasDescription& gas)
{
    std::ostringstream out(std::ios::binary);
    gas.Write(out);
    return out.str();
}

// A stoichiometry record of the given version with the entries' gases and
// factors (the rest empty with factor 1).
std::string StoRecord(uint8_t version, int entries, const std::vector<std::pair<const char16_t*, double>>& used)
{
    Record r;
    r.U8(version);
    for (int i = 0; i < entries; ++i) {
        const bool has = size_t(i) < used.size();
        r.Raw(GasBytes(Gas(has ? used[size_t(i)].first : u"")));
        r.F64(has ? used[size_t(i)].second : 1.0);
    }
    return r.bytes;
}

Metal MakeMetal(const char16_t* name, double weight, double percent, double reduced, int16_t atoms, int16_t oxygen,
                double area, double density)
{
    Metal m{CStr(name)};
    m.SetAtomicWeight(weight);
    m.SetPercentOfSample(percent);
    m.SetPercentReduced(reduced);
    m.SetMetalAtoms(atoms);
    m.SetOxygenAtoms(oxygen);
    m.SetCrossSectionalArea(area);
    m.SetDensity(density);
    return m;
}

} // namespace

TEST_F(Metals, AVersionOneStoichiometryReadsEightEntriesAndKeepsTheRest)
{
    StoParameters sto;
    sto.SetGasFactor(StoichiometryItem(Gas(u"Kept"), 3.0));
    for (int i = 1; i < 12; ++i)
        sto.GetItem(i).Gas().SetDescription(CStr(u"Old " + std::u16string(1, char16_t(u'a' + i))));
    ASSERT_TRUE(ReadBytes(sto, StoRecord(1, 8, {{u"H2", 2.0}, {u"CO", 1.0}})));
    EXPECT_EQ(sto.GetItem(0).Gas().GetDescription().Text(), u"H2");
    EXPECT_EQ(sto.GetItem(0).GetFactor(), 2.0);
    EXPECT_TRUE(sto.GetItem(7).IsFree());
    for (int i = 8; i < 12; ++i)
        EXPECT_EQ(sto.GetItem(i).Gas().GetDescription().Text(), u"Old " + std::u16string(1, char16_t(u'a' + i))) << i;
    // Written back: version 2 with all twelve entries, and read again.
    const std::string written = Bytes(sto);
    EXPECT_EQ(uint8_t(written[0]), 2);
    EXPECT_EQ(written.size(), sto.GetStreamSize());
    StoParameters again;
    ASSERT_TRUE(ReadBytes(again, written));
    EXPECT_EQ(Bytes(again), written);
}

TEST_F(Metals, GasesAreFoundByDescriptionAndAThirteenthGasChangesNothing)
{
    StoParameters sto;
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(&sto.SetGasFactor(StoichiometryItem(Gas((u"G" + std::u16string(1, char16_t(u'A' + i))).c_str()),
                                                      1.0 + i)),
                  &sto.GetItem(i));
    EXPECT_EQ(sto.FindGas(CStr(u"GC")), 2);
    EXPECT_EQ(sto.FindGas(CStr(u"gc")), StoParameters::NotFound);  // case counts
    // Storing a known gas again replaces its factor in place.
    sto.SetGasFactor(StoichiometryItem(Gas(u"GC"), 9.0));
    EXPECT_EQ(sto.GetItem(2).GetFactor(), 9.0);
    const std::string before = Bytes(sto);
    StoichiometryItem& extra = sto.SetGasFactor(StoichiometryItem(Gas(u"Thirteen"), 5.0));
    EXPECT_EQ(&extra, &StoParameters::SharedDummy());
    EXPECT_EQ(&sto.GetItem(12), &StoParameters::SharedDummy());
    sto.GetItem(12).SetFactor(77);
    EXPECT_EQ(Bytes(sto), before);
}

// A gas record with the given concentration and active gas file (a gas
// mixture when the concentration is above 0).
GasDescription GasWithConcentration(const char16_t* description, double concentration, const char16_t* activeFile)
{
    const GasDescription plain = Gas(description);
    std::ostringstream out(std::ios::binary);
    NBinary::Put<uint8_t>(out, GasDescription::Marker);
    NBinary::Put<uint8_t>(out, GasDescription::CurrentVersion);
    plain.GetDescription().Write(out);
    plain.GetMnemonic().Write(out);
    NBinary::PutDouble(out, plain.GetGasConstant());
    NBinary::PutDouble(out, plain.GetHardSphereDiameter());
    NBinary::PutDouble(out, plain.GetManifoldPressure());
    NBinary::Put<int16_t>(out, plain.GetKalrezFlag());
    NBinary::PutDouble(out, concentration);
    plain.GetCompressibilityData().Write(out);
    CStr(activeFile).Write(out);
    CStr().Write(out);
    GasDescription gas;
    std::istringstream in(out.str(), std::ios::binary);
    EXPECT_TRUE(gas.Read(in));
    return gas;
}

TEST_F(Metals, AGasIsFoundByItsActiveFileWhenMixedAndByItsNameWhenItsConcentrationShowsAsZero)
{
    struct Case {
        double concentration;
        const char16_t* query;
        bool found;
    } cases[] = {
        {0.0, u"H2", true},           // a pure gas by its name
        {1e-12, u"H2", true},         // too little to show: counts as pure
        {0.0, u"H2MIX.ADP", false},   // a pure gas has no active file to match
        {5.0, u"H2MIX.ADP", true},    // a mixture by its active gas file
        {5.0, u"H2", false},          // ... and not by its name
        {-3.0, u"H2", false},         // a concentration that shows, below zero
        {-3.0, u"H2MIX.ADP", false},
    };
    for (const Case& c : cases) {
        StoParameters sto;
        sto.SetGasFactor(StoichiometryItem(Gas(u"CO"), 1.0));
        sto.GetItem(1).Gas() = GasWithConcentration(u"H2", c.concentration, u"H2MIX.ADP");
        sto.GetItem(1).SetFactor(2.0);
        const int expected = c.found ? 1 : StoParameters::NotFound;
        EXPECT_EQ(sto.FindGas(CStr(c.query)), expected) << c.concentration << " " << CStr(c.query).ToUtf8();
        EXPECT_EQ(sto.FindGas(CStr(u"CO")), 0);
    }
}

TEST_F(Metals, NewMetalsAndStoichiometriesHoldTheirDefaults)
{
    // Made fresh or reset after changes, they write the same record.
    StoParameters used;
    used.SetGasFactor(StoichiometryItem(Gas(u"H2"), 2.0));
    used.GetItem(5).SetFactor(4.0);
    used.SetDefaults();
    EXPECT_EQ(Bytes(StoParameters()), Bytes(used));
    for (int i = 0; i < StoParameters::EntryCount; ++i) {
        EXPECT_TRUE(StoParameters().GetItem(i).IsFree()) << i;
        EXPECT_EQ(StoParameters().GetItem(i).GetFactor(), 1.0) << i;
    }
    Metal changed = MakeMetal(u"Pt", 195.09, 1.5, 80, 2, 1, 0.08, 21.45);
    changed.Stoichiometry().SetGasFactor(StoichiometryItem(Gas(u"H2"), 2.0));
    changed.SetDefaultFactor(3.0);
    changed.SetDefaults();
    changed.SetName(CStr(u"Pt"));
    EXPECT_EQ(Bytes(Metal(CStr(u"Pt"))), Bytes(changed));
    changed.SetName(CStr());
    EXPECT_EQ(Bytes(Metal()), Bytes(changed));
}

TEST_F(Metals, StoichiometryEntriesOwnTheirGasesAndFreeOnesReadBackFree)
{
    StoParameters sto;
    sto.SetGasFactor(StoichiometryItem(Gas(u"H2"), 2.0));
    StoParameters copy;
    copy.CopyFrom(sto);
    copy.GetItem(0).Gas().SetDescription(CStr(u"Changed"));
    copy.GetItem(3).Gas().SetMnemonic(CStr(u"X")); // a free entry's gas, given a name of its own
    EXPECT_EQ(sto.GetItem(0).Gas().GetDescription().Text(), u"H2");
    EXPECT_TRUE(sto.GetItem(3).Gas().GetMnemonic().IsEmpty());
    StoParameters assigned = copy;
    EXPECT_EQ(Bytes(assigned), Bytes(copy));

    // Read back: the free entries are free, the named ones keep their gases.
    StoParameters read;
    ASSERT_TRUE(ReadBytes(read, Bytes(copy)));
    EXPECT_EQ(Bytes(read), Bytes(copy));
    EXPECT_EQ(read.GetItem(0).Gas().GetDescription().Text(), u"Changed");
    EXPECT_EQ(read.GetItem(3).Gas().GetMnemonic().Text(), u"X");
    EXPECT_TRUE(read.GetItem(4).IsFree());

    // An entry cut short takes the standard gas record, which is not free.
    const std::string one = Bytes(StoParameters()).substr(1, 20);
    StoichiometryItem cut;
    std::istringstream in(one, std::ios::binary);
    EXPECT_FALSE(cut.Read(in));
    EXPECT_FALSE(cut.IsFree());
    EXPECT_EQ(cut.Gas().GetDescription().Text(), GasDescription().GetDescription().Text());
}

// An entry reads the same whether its bytes are all ready in the stream's
// buffer (a free entry's gas is then stepped over at once) or come one at a
// time: free or named, whole or cut anywhere (refused, with the standard gas
// record and factor 1).
TEST_F(Metals, EntriesReadTheSameReadyOrTrickling)
{
    const auto bytesOf = [](const StoichiometryItem& item) {
        std::ostringstream out(std::ios::binary);
        item.Write(out);
        return out.str();
    };
    const std::string standard = bytesOf(StoichiometryItem(GasDescription(), 1.0));
    for (const StoichiometryItem& item : {StoichiometryItem(), StoichiometryItem(GasDescription(), 2.5),
                                          StoichiometryItem(Gas(u"H2"), 2.0), StoichiometryItem(Gas(u""), 0.5)}) {
        const std::string whole = bytesOf(item);
        for (size_t cut = 0; cut <= whole.size(); ++cut) {
            const std::string bytes = whole.substr(0, cut) + (cut == whole.size() ? "xy" : "");
            std::istringstream ready(bytes, std::ios::binary);
            TrickleBuffer source(bytes);
            std::istream trickling(&source);
            StoichiometryItem a(Gas(u"old"), 3.0), b(Gas(u"old"), 3.0);
            const bool read = a.Read(ready);
            EXPECT_EQ(b.Read(trickling), read) << cut;
            EXPECT_EQ(read, cut == whole.size()) << cut;
            EXPECT_EQ(bytesOf(a), read ? whole : standard) << cut;
            EXPECT_EQ(bytesOf(b), bytesOf(a)) << cut;
            EXPECT_EQ(a.IsFree(), b.IsFree()) << cut;
            if (read) {
                EXPECT_EQ(ready.get(), 'x') << cut;
                EXPECT_EQ(trickling.get(), 'x') << cut;
            }
        }
    }
}

TEST_F(Metals, GasRecordsAreTheSameOnlyWhenEveryFieldIs)
{
    const GasDescription base = Gas(u"H2");
    EXPECT_TRUE(base.IsSameAs(Gas(u"H2")));
    EXPECT_FALSE(base.IsSameAs(Gas(u"h2")));
    GasDescription mnemonic = Gas(u"H2");
    mnemonic.SetMnemonic(CStr(u"H2"));
    EXPECT_FALSE(base.IsSameAs(mnemonic));
    const GasDescription zero(CStr(u"G"), CStr(), 0.0, 0, 0);
    EXPECT_TRUE(zero.IsSameAs(GasDescription(CStr(u"G"), CStr(), 0.0, 0, 0)));
    EXPECT_FALSE(zero.IsSameAs(GasDescription(CStr(u"G"), CStr(), -0.0, 0, 0)));
    EXPECT_FALSE(zero.IsSameAs(GasDescription(CStr(u"G"), CStr(), 0.0, 1, 0)));
    EXPECT_FALSE(zero.IsSameAs(GasDescription(CStr(u"G"), CStr(), 0.0, 0, 1)));
}

TEST_F(Metals, AVersionThreeMetalTakesTheDefaultsOfItsNewFieldsAndIsWrittenAsVersionFive)
{
    Record r;
    r.U8(3);
    std::ostringstream name(std::ios::binary);
    CStr(u"Pt").Write(name);
    r.Raw(name.str()).F64(195.09).F64(0.08).F64(1.5).F64(21.45);  // weight, area, percent, density
    r.Raw(StoRecord(2, 12, {{u"H2", 2.0}}));
    Metal metal;
    metal.SetDefaultFactor(4.0);
    ASSERT_TRUE(ReadBytes(metal, r.bytes));
    EXPECT_EQ(metal.GetName().Text(), u"Pt");
    EXPECT_EQ(metal.GetPercentReduced().GetValue(), 100.0);
    EXPECT_EQ(metal.GetMetalAtoms().GetValue(), 1);
    EXPECT_EQ(metal.GetOxygenAtoms().GetValue(), 0);
    EXPECT_EQ(metal.GetDensity().GetValue(), 21.45);
    EXPECT_EQ(metal.GetDefaultFactor(), 4.0);  // kept before version 5
    const std::string written = Bytes(metal);
    EXPECT_EQ(uint8_t(written[0]), 5);
    EXPECT_EQ(written.size(), metal.GetStreamSize());
    Metal again;
    ASSERT_TRUE(ReadBytes(again, written));
    EXPECT_EQ(Bytes(again), written);
}

TEST_F(Metals, AVersionOneMetalTakesItsDensityFromTheLibrary)
{
    Metal::s_libraryDensity = [](const CStr& name) { return name.EqualsText(u"Ni") ? 8.902 : 0.0; };
    for (auto [name, density] : {std::pair{u"Ni", 8.902}, std::pair{u"Xx", 0.0}}) {
        Record r;
        r.U8(1);
        std::string narrow(16, '\0');
        const std::string ascii = CStr(name).ToUtf8();
        std::copy(ascii.begin(), ascii.end(), narrow.begin());
        r.Raw(narrow).F64(58.71).F64(0.0649).F64(2.0).Raw(StoRecord(2, 12, {}));
        Metal metal;
        ASSERT_TRUE(ReadBytes(metal, r.bytes));
        EXPECT_EQ(metal.GetDensity().GetValue(), density) << CStr(name).ToUtf8();
    }
    Metal::s_libraryDensity = nullptr;
}

TEST_F(Metals, ANewTableListsTheTenBuiltInMetalsNoneActive)
{
    MetalTable table;
    table.SetDefaults();
    ASSERT_EQ(table.GetCount(), 10);
    EXPECT_EQ(table.GetRow(5).GetName().Text(), CStr(3165).Text());
    EXPECT_EQ(table.GetRow(5).GetAtomicWeight().GetValue(), 106.4);
    EXPECT_EQ(table.GetRow(9).GetDensity().GetValue(), 10.5);
    for (uint16_t i = 0; i < table.GetCount(); ++i)
        EXPECT_FALSE(table.GetRow(i).IsActive());
    EXPECT_EQ(table.GetRow(0).Stoichiometry().FindGas(CStr(3284)), 0);
    EXPECT_EQ(table.GetRow(0).Stoichiometry().GetItem(2).GetFactor(), 1.0);
    EXPECT_EQ(table.FindMetalByName(CStr(3169)), 9);
    EXPECT_EQ(table.FindMetalByName(CStr(u"Unobtainium")), MetalTable::NotFound);
    EXPECT_EQ(&table.GetRow(10), &table.GetDefaultItem());

    MetalTable again;
    ASSERT_TRUE(ReadBytes(again, Bytes(table)));
    EXPECT_EQ(Bytes(again), Bytes(table));
}

// The built-in library, row by row: the ten metals with their data and, in
// every metal, the same three gases with their factors (hydrogen and oxygen
// two surface atoms to a molecule, carbon monoxide one); every other
// stoichiometry entry is free. No metal row carries a gas's name, and no
// gas of a stoichiometry a metal's.
TEST_F(Metals, TheBuiltInLibraryHoldsItsTenMetalsEachWithTheThreeBuiltInGases)
{
    struct MetalRow {
        int name;
        double weight, area, density;
    };
    const MetalRow metals[] = {
        {3160, 51.996, 0.0635, 7.19},  {3161, 58.933, 0.0662, 8.9},   {3162, 63.54, 0.068, 8.96},
        {3163, 95.94, 0.073, 10.22},   {3164, 58.71, 0.0649, 8.902},  {3165, 106.4, 0.0787, 12.02},
        {3166, 195.09, 0.08, 21.45},   {3167, 186.2, 0.0649, 21.02},  {3168, 102.905, 0.0752, 12.41},
        {3169, 107.868, 0.0869, 10.5}};
    struct GasRow {
        int description, mnemonic;
        double factor;
    };
    const GasRow gases[] = {{3284, 3283, 2.0}, {3280, 3281, 2.0}, {3279, 3282, 1.0}};
    MetalTable table;
    table.SetDefaults();
    ASSERT_EQ(table.GetCount(), std::size(metals));
    for (uint16_t i = 0; i < table.GetCount(); ++i) {
        const Metal& metal = table.GetRow(i);
        const MetalRow& row = metals[i];
        SCOPED_TRACE(CStr(row.name).ToUtf8());
        EXPECT_EQ(metal.GetName().Text(), CStr(row.name).Text());
        EXPECT_EQ(metal.GetAtomicWeight().GetValue(), row.weight);
        EXPECT_EQ(metal.GetCrossSectionalArea().GetValue(), row.area);
        EXPECT_EQ(metal.GetDensity().GetValue(), row.density);
        EXPECT_EQ(metal.GetPercentOfSample().GetValue(), 0.0);
        for (int g = 0; g < StoParameters::EntryCount; ++g) {
            const StoichiometryItem& entry = metal.Stoichiometry().GetItem(g);
            if (g >= int(std::size(gases))) {
                EXPECT_TRUE(entry.IsFree()) << g;
                continue;
            }
            EXPECT_EQ(entry.Gas().GetDescription().Text(), CStr(gases[g].description).Text()) << g;
            EXPECT_EQ(entry.Gas().GetMnemonic().Text(), CStr(gases[g].mnemonic).Text()) << g;
            EXPECT_EQ(entry.GetFactor(), gases[g].factor) << g;
            for (const MetalRow& other : metals)
                EXPECT_NE(entry.Gas().GetDescription().Text(), CStr(other.name).Text());
        }
        // Each gas as the analysis gases of the adsorptive library name it.
        const std::tuple<const char16_t*, const char16_t*, double> named[] = {
            {u"Hydrogen", u"H2", 2.0}, {u"Oxygen", u"O2", 2.0}, {u"Carbon Monoxide", u"CO", 1.0}};
        for (const auto& [description, shortName, expected] : named) {
            double factor = 0;
            EXPECT_TRUE(metal.GetStoichiometryFactor(CStr(description), CStr(shortName), factor))
                << CStr(shortName).ToUtf8();
            EXPECT_EQ(factor, expected) << CStr(shortName).ToUtf8();
        }
        // Helium is not taken up: no entry, the metal's own factor.
        double factor = 0;
        EXPECT_FALSE(metal.GetStoichiometryFactor(CStr(u"Helium"), CStr(u"He"), factor));
        EXPECT_EQ(factor, 1.0);
    }
}

// An analysis gas is found by either of its names, like with like before
// crosswise; empty names find nothing, and a gas no entry names is not found.
TEST_F(Metals, AnAnalysisGasIsFoundByEitherNameLikeWithLikeFirst)
{
    const auto named = [](const char16_t* description, const char16_t* shortName) {
        GasDescription gas = Gas(description);
        gas.SetMnemonic(CStr(shortName));
        return gas;
    };
    StoParameters sto;
    sto.GetItem(0).Gas() = named(u"H2", u"Hydrogen"); // stored the other way round
    sto.GetItem(1).Gas() = named(u"Hydrogen", u"H2"); // as the library names it
    sto.GetItem(2).Gas() = named(u"CO", u"");         // the short name alone
    sto.GetItem(3).Gas() = named(u"", u"O2");         // a short name in a free entry: not in use
    sto.GetItem(4).Gas() = named(u"Nitrous Oxide", u"N2O");
    struct Case {
        const char16_t* description;
        const char16_t* shortName;
        int index;
    };
    const Case cases[] = {
        {u"Hydrogen", u"H2", 1},       // description with description
        {u"", u"H2", 1},               // short name with short name
        {u"Hydrogen", u"", 1},
        {u"Carbon Monoxide", u"CO", 2}, // crosswise: the entry's description is the short name
        {u"N2O", u"Nitrous Oxide", 4},  // crosswise the other way
        {u"Oxygen", u"O2", StoParameters::NotFound},
        {u"", u"", StoParameters::NotFound},
        {u"Argon", u"Ar", StoParameters::NotFound},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sto.FindAnalysisGas(CStr(c.description), CStr(c.shortName)), c.index)
            << CStr(c.description).ToUtf8() << " / " << CStr(c.shortName).ToUtf8();
    // The entry stored the other way round is found when it is the only one.
    sto.GetItem(1).SetDefaults();
    EXPECT_EQ(sto.FindAnalysisGas(CStr(u"Hydrogen"), CStr(u"H2")), 0);
}

TEST_F(Metals, ATableCountBeyondTheBytesThatFollowIsRefusedBeforeTheTableGrows)
{
    MetalTable table;
    table.SetDefaults();
    std::string bytes = Bytes(table);
    bytes[1] = char(0xFF);
    bytes[2] = char(0xFF);
    MetalTable damaged;
    damaged.Clear();
    EXPECT_FALSE(ReadBytes(damaged, bytes));
    EXPECT_LT(damaged.GetCount(), 11);
}

TEST_F(Metals, TheAveragesOfTwoMetalsEqualAHandComputation)
{
    MetalTable table;
    table.Clear();
    Metal pt = MakeMetal(u"Pt", 195.09, 1.5, 80, 1, 0, 0.08, 21.45);
    pt.Stoichiometry().SetGasFactor(StoichiometryItem(Gas(u"H2"), 2.0));
    Metal ni = MakeMetal(u"Ni", 58.71, 10, 50, 2, 3, 0.0649, 8.902);  // an oxide Ni2O3
    ni.SetDefaultFactor(1.5);                                          // no entry for H2
    table.Append(pt);
    table.Append(MakeMetal(u"Inactive", 50, 0, 100, 1, 0, 1, 1));
    table.Append(ni);
    const CMetalAverages a = ComputeMetalAverages(table, CStr(u"H2"), CStr());

    const double fPt = 1.5 / 100 * 0.8, fNi = 10.0 / 100 * 0.5;
    const double nPt = 1 * fPt / 195.09, nNi = 2 * fNi / (2 * 58.71 + 3 * 15.9994);
    const double n = nPt + nNi;
    EXPECT_EQ(a.contributing, 2);
    EXPECT_NEAR(a.reducedMassFraction, fPt + fNi, 1e-12);
    EXPECT_NEAR(a.metalMoles, n, 1e-12);
    EXPECT_NEAR(a.stoichiometryFactor, (2.0 * nPt + 1.5 * nNi) / n, 1e-12);
    EXPECT_NEAR(a.crossSectionalArea, (0.08 * nPt + 0.0649 * nNi) / n, 1e-12);
    EXPECT_NEAR(a.density, (21.45 * nPt + 8.902 * nNi) / n, 1e-12);
    EXPECT_TRUE(a.densitiesKnown);
    ASSERT_EQ(a.withoutStoichiometry.size(), 1u);
    EXPECT_EQ(a.withoutStoichiometry[0].Text(), u"Ni");
}

TEST_F(Metals, TheAveragesSkipAndCountTheEdgeCasesAsTheReportsNeed)
{
    struct Case {
        const char* what;
        std::vector<Metal> metals;
        int contributing;
        double moles;
        bool densitiesKnown;
    } cases[] = {
        {"none active", {MakeMetal(u"A", 100, 0, 100, 1, 0, 1, 1)}, 0, 0.0, true},
        // Percent reduced 0 counts as fully reduced with one atom.
        {"reduced 0", {MakeMetal(u"B", 100, 10, 0, 3, 0, 1, 1)}, 1, 1 * 0.1 / 300.0, true},
        // No atoms at all: formula weight 0, skipped although active.
        {"formula weight 0", {MakeMetal(u"C", 100, 10, 100, 0, 0, 1, 1)}, 0, 0.0, true},
        {"density 0", {MakeMetal(u"D", 100, 10, 100, 1, 0, 1, 0)}, 1, 0.1 / 100.0, false},
    };
    for (Case& c : cases) {
        MetalTable table;
        table.Clear();
        for (const Metal& m : c.metals)
            table.Append(m);
        const CMetalAverages a = ComputeMetalAverages(table, CStr(u"CO"), CStr());
        EXPECT_EQ(a.contributing, c.contributing) << c.what;
        EXPECT_NEAR(a.metalMoles, c.moles, 1e-15) << c.what;
        EXPECT_EQ(a.densitiesKnown, c.densitiesKnown) << c.what;
        if (c.contributing == 0) {
            EXPECT_EQ(a.stoichiometryFactor, 0.0) << c.what;
            EXPECT_EQ(a.crossSectionalArea, 0.0) << c.what;
        }
    }
}

TEST_F(Metals, TheReportTablesListEveryMetalWithItsGasesAndTheActiveOnesPerGas)
{
    MetalTable table;
    table.Clear();
    Metal pt = MakeMetal(u"Pt", 195.09, 1.5, 80, 1, 0, 0.08, 21.45);
    pt.Stoichiometry().SetGasFactor(StoichiometryItem(Gas(u"H2"), 2.0));
    table.Append(pt);
    table.Append(MakeMetal(u"Inactive", 50, 0, 100, 1, 0, 1, 0));
    CReportModel model;
    CReportTypeData* report = model.AddReport(CStr(u"metals"));
    ASSERT_NE(AddMetalTableReport(table, report, model, nullptr), nullptr);
    auto* all = dynamic_cast<CReportTableData*>(report->GetItem(0));
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->GetTitle().Text(), CStr(3188).Text());
    ASSERT_EQ(all->GetColumnCount(), 8);
    const auto& names = all->GetColumnInfo(0)->column->GetTexts();
    const auto& gases = all->GetColumnInfo(1)->column->GetTexts();
    // Each metal: its row, the stoichiometry heading, its gases, a blank row.
    ASSERT_EQ(names.size(), 7u);
    EXPECT_EQ(names[0].Text(), u"Pt");
    EXPECT_EQ(gases[1].Text(), CStr(3200).Text());
    EXPECT_EQ(gases[2].Text(), u"H2");
    EXPECT_EQ(names[4].Text(), u"Inactive");
    EXPECT_EQ(gases[5].Text(), CStr(3200).Text());

    CReportColumnTable builder;
    CReportDataItemBase* last = nullptr;
    builder.Create(report, last, CStr(u"per gas"), 9, 75, 775, model);
    AddGasMetalTable(table, builder, CStr(u"H2"), CStr());
    const auto& active = builder.GetColumn(0)->GetTexts();
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active[0].Text(), u"Pt");
    EXPECT_EQ(builder.GetColumn(6)->GetTexts()[0].Text(), DStoichiometryFactor(2.0).GetValueText().Text());
    EXPECT_EQ(builder.GetColumn(5)->GetTexts()[0].Text(), DAtomicWeight(195.09).GetValueText().Text());
    builder.Release();
}

} // namespace metals_test
