// Adsorptive data: old records of every layout that matters, the library
// look-up of a new object, the meta description; gas descriptions.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>

#include "files/CFAttrCache.h"
#include "files/CFileManager.h"
#include "foundation/BinaryIO.h"
#include "foundation/CSubsetOptions.h"
#include "foundation/NMeta.h"
#include "platform/os/TestFolder.h"
#include "adsorptives/AdsorptiveFileCatalog.h"
#include "adsorptives/AdsorptiveFolder.h"
#include "adsorptives/AdsorptiveLibraryData.h"
#include "adsorptives/CAdsorptiveDataSubset.h"
#include "adsorptives/GasDescription.h"
#include "reports/CReportModel.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTypeData.h"
#include "foundation/tests/TrickleStream.h"

namespace adsorptive_test {

namespace {

// A free-standing adsorptive (no file) with the option keys given switched on.
std::unique_ptr<CAdsorptiveDataSubset> Adsorptive(std::initializer_list<int> keys)
{
    // The counter lives for the whole test process, so each call registers its options under a new
    // name (AdsorptiveTest1, AdsorptiveTest2 and so on). Objects made side by side with different
    // keys therefore don't share a table.
    static int tables = 0;
    auto options = std::make_shared<CSubsetOptions>();
    for (int key : keys)
        options->SetOption(key, 1);
    ++tables;
    const CStr name(u"AdsorptiveTest" + CStr(std::to_string(tables)).Text());
    // The table must be registered before SetOptionsByName below, which gets nothing but the name.
    RegisterSubsetOptions(name, options);
    auto a = std::make_unique<CAdsorptiveDataSubset>(nullptr, CFileSpec(), 4, 320, CStr(u"N2"));
    a->SetOptionsByName(name);
    // The object was constructed before it had its options, so the defaults are set again now that
    // the keys are in place.
    a->SetDefaults();
    return a;
}

// Writes a text as a fixed-width field of n bytes: shorter text is filled up with zero bytes,
// longer text would be cut. "N2" with n = 4 becomes 'N', '2', 0, 0.
void Narrow(std::ostream& out, const std::string& text, size_t n)
{
    std::string t = text;
    t.resize(n, '\0');
    out.write(t.data(), std::streamsize(n));
}

// The fields every old version has, up to and including the cross-sectional area.
void WriteOldHead(std::ostream& out, uint8_t v, uint16_t mode)
{
    // The version byte comes first because the layout of what follows depends on it.
    NBinary::Put<uint8_t>(out, v);
    // From version 8 the two names are written as CStr records. Before that they are fixed fields
    // whose widths changed with the version: version 1 has 40 + 4 bytes, version 5 has 41 + 4,
    // version 7 has 41 + 6.
    if (v >= 8) {
        CStr(u"Nitrogen").Write(out);
        CStr(u"N2").Write(out);
    } else {
        Narrow(out, "Nitrogen", v < 2 ? 40 : 41);
        Narrow(out, "N2", v < 6 ? 4 : 6);
    }
    NBinary::Put<uint16_t>(out, mode);
    NBinary::PutDouble(out, 900);
    // This word exists from version 4 on. Writing it for version 3 or below would shift the
    // doubles after it by two bytes.
    if (v > 3)
        NBinary::Put<int16_t>(out, 0);
    NBinary::PutDouble(out, 7e-5);
    NBinary::PutDouble(out, 0.0016);
    NBinary::PutDouble(out, 3.5);
    NBinary::PutDouble(out, 0.17);
}

} // namespace

// Writes a record with values set away from the defaults and reads it into a second object. The
// keys matter on both sides: 7173 and 7174 offer dosing modes 1 and 2, and mode flag 3 is kept
// only with 7184.
TEST(AdsorptiveData, CurrentRecordRoundTrips)
{
    auto a = Adsorptive({7181, 7173, 7174, 7184});
    a->SetName(CStr(u"Carbon monoxide"));
    a->SetAdsorptiveName(CStr(u"CO"));
    a->SetDosingMode(2);
    a->Data().MassSpecFactors = {1, 2, 3, 4, 5};
    a->Data().ModeFlag3 = 1;
    a->Data().IsGasMixture = 1;
    a->Data().ActiveGasFile = CStr(u"/gas/co.adp");
    a->GetMassSpecList().Add(CStr(u"CO"), 28);
    std::ostringstream out(std::ios::binary);
    ASSERT_TRUE(a->Write(out));
    // GetStreamSize is computed apart from Write, so the two must be changed together whenever a
    // field is added.
    EXPECT_EQ(out.str().size(), a->GetStreamSize());

    // The reader gets the same keys as the writer. Without 7174 the stored dosing mode 2 would
    // come back as 0, as the conversion test below shows.
    auto back = Adsorptive({7181, 7173, 7174, 7184});
    std::istringstream in(out.str());
    ASSERT_TRUE(back->Read(in));
    EXPECT_EQ(back->GetName().Text(), u"Carbon monoxide");
    EXPECT_EQ(back->GetDosingMode(), 2);
    EXPECT_EQ(back->Data().MassSpecFactors, (std::vector<double>{1, 2, 3, 4, 5}));
    EXPECT_EQ(back->Data().ModeFlag3, 1);
    EXPECT_EQ(back->GetActiveGasFile().Text(), u"/gas/co.adp");
    EXPECT_EQ(back->GetMassSpecList().GetEntries().size(), 1u);
    // Nothing may be left over: a reader that skipped a trailing field would still pass the value
    // checks above.
    EXPECT_EQ(in.peek(), std::char_traits<char>::eof());
}

// Dosing modes of old records: (version, stored mode, keys on, mode read).
TEST(AdsorptiveData, OldDosingModesAreConverted)
{
    struct Case {
        uint8_t version;
        uint16_t stored;
        bool mode1, mode2;
        uint16_t expected;
    };
    // Row one, traced: a version-5 record stores 2, which is above 1 and so moves up to 3. The
    // same 2 in a version-10 record stays 2 with both keys on, and drops to 0 when key 7174 is
    // off.
    const Case cases[] = {
        {5, 2, true, true, 3},   // versions 3 to 9: above 1 moves up by one
        {10, 2, true, true, 2},  // from version 10 as stored
        {2, 7, true, true, 1},   // below 3: any non-zero value is 1
        {10, 2, true, false, 0}, // mode 2 not offered
        {10, 1, false, false, 0} // neither mode 1 nor 2 offered
    };
    // Each pass builds the record by hand in the order the reader expects, adding the tail fields
    // by version: the file name from 5, the correction word from 6, the list and factor count from
    // 7, the compressibility data from 9, and the flags with one more double in 10.
    for (const Case& c : cases) {
        std::ostringstream out(std::ios::binary);
        WriteOldHead(out, c.version, c.stored);
        CPsatVsTDC().Write(out);
        if (c.version >= 5)
            CStr().Write(out);
        if (c.version >= 6)
            NBinary::Put<uint16_t>(out, 0);
        if (c.version >= 7) {
            CMassSpecList().Write(out);
            // A factor count of zero. The object must still end up with five factors, which is
            // checked after the read.
            NBinary::Put<uint32_t>(out, 0);
        }
        if (c.version >= 9)
            CCompressibilityDataContainer().Write(out);
        if (c.version == 10) {
            // The three flags are stored as 1, so a ModeFlag3 of 0 after the read comes from the
            // missing key 7184 and not from the record.
            for (int i = 0; i < 3; ++i)
                NBinary::Put<uint16_t>(out, 1);
            NBinary::PutDouble(out, 30);
        }
        // The lists are named variables because copying an initializer_list does not copy its
        // elements; the arrays behind them live as long as these names do.
        std::initializer_list<int> both{7173, 7174}, first{7173}, none{};
        auto a = Adsorptive(c.mode1 && c.mode2 ? both : c.mode1 ? first : none);
        std::istringstream in(out.str());
        ASSERT_TRUE(a->Read(in)) << int(c.version);
        EXPECT_EQ(a->GetDosingMode(), c.expected) << int(c.version) << " " << c.stored;
        EXPECT_EQ(a->GetName().Text(), u"Nitrogen");
        EXPECT_EQ(a->GetAdsorptiveName().Text(), u"N2");
        // Five factors are there whatever the record held: versions 2 and 5 store none at all,
        // version 10 stores a count of 0.
        EXPECT_EQ(a->Data().MassSpecFactors.size(), 5u);
        // The read must end exactly at the end of the record, which proves that the reader's idea
        // of each old layout has the same length as the one built above.
        EXPECT_EQ(in.peek(), std::char_traits<char>::eof()) << int(c.version);
        // Version 10 has the mode flags; flag 3 only with key 7184.
        EXPECT_EQ(a->Data().ModeFlag1, c.version == 10 ? 1 : 0);
        EXPECT_EQ(a->Data().ModeFlag3, 0);
    }
}

// A version-5 record has no correction word, so after the read the option key 7181 alone decides
// whether the non-ideality factor is in use.
TEST(AdsorptiveData, VersionFiveTakesTheFactorCorrectionWhenOffered)
{
    for (bool offered : {true, false}) {
        std::ostringstream out(std::ios::binary);
        WriteOldHead(out, 5, 0);
        CPsatVsTDC().Write(out);
        CStr(u"/fpi/n2.fpi").Write(out);
        // A braced list cannot be an operand of the conditional operator, hence two calls instead
        // of one call with a chosen list.
        auto a = offered ? Adsorptive({7181}) : Adsorptive({});
        // Set before the read so that its effect shows: the flag is cleared when the factor is
        // taken, and stays 1 otherwise, since a version-5 record holds no compressibility data to
        // overwrite it.
        a->GetGasPropertyTable().kalrez = 1;
        std::istringstream in(out.str());
        ASSERT_TRUE(a->Read(in));
        EXPECT_EQ(a->UsesNonIdealityFactor(), offered);
        EXPECT_EQ(a->GetFpiFileName().Text(), u"/fpi/n2.fpi");
        // With the factor the compressibility data return to their defaults.
        EXPECT_EQ(a->GetKalrezFlag(), !offered);
    }
}

// Some version-7 records lack the correction word: when the byte after it is
// 0, its two bytes are read again as the start of the mass-spectrometer list.
TEST(AdsorptiveData, VersionSevenRereadsTheCorrectionBytes)
{
    // The bytes after the file name are 01 00 00. The correction word takes 01 00, the byte after
    // it is 0, so the reader goes back two bytes and reads 01 as the list's version and 00 00 as
    // its count. In a record that does have the word, the byte after it is the list's version byte
    // 1, and nothing is read again.
    std::ostringstream out(std::ios::binary);
    WriteOldHead(out, 7, 0);
    CPsatVsTDC().Write(out);
    CStr().Write(out);
    // List record: version byte 1, count 0 (low byte, then the zero byte seen next).
    NBinary::Put<uint8_t>(out, 1);
    NBinary::Put<uint8_t>(out, 0);
    NBinary::Put<uint8_t>(out, 0);
    // More factors than the object keeps. The first five are taken, and the other two must still
    // be consumed or the reader would stop 16 bytes early.
    NBinary::Put<uint32_t>(out, 7);  // seven factors stored
    for (int i = 1; i <= 7; ++i)
        NBinary::PutDouble(out, i);
    // A marker behind the record: getting it back from the stream below shows that the step back
    // and the surplus factors left the position right.
    NBinary::Put<uint8_t>(out, 0x5A);  // what follows the record

    auto a = Adsorptive({7181});
    std::istringstream in(out.str());
    ASSERT_TRUE(a->Read(in));
    EXPECT_TRUE(a->UsesNonIdealityFactor());
    EXPECT_TRUE(a->GetMassSpecList().GetEntries().empty());
    EXPECT_EQ(a->Data().MassSpecFactors, (std::vector<double>{1, 2, 3, 4, 5}));
    EXPECT_EQ(in.get(), 0x5A);
}

// The record ends straight after the correction word, so looking at the byte that decides about
// reading again meets the end of the data. The read has to report failure, and the five factors
// must still be there.
TEST(AdsorptiveData, VersionSevenAtTheEndOfTheDataIsNotReadBeyond)
{
    std::ostringstream out(std::ios::binary);
    WriteOldHead(out, 7, 0);
    CPsatVsTDC().Write(out);
    CStr().Write(out);
    NBinary::Put<uint16_t>(out, 1);
    auto a = Adsorptive({7181});
    std::istringstream in(out.str());
    EXPECT_FALSE(a->Read(in));  // the list is missing: the read fails, nothing more
    EXPECT_EQ(a->Data().MassSpecFactors.size(), 5u);
}

// Patches an oversized factor count into an otherwise good record. The record is far too short for
// it: 10,000,001 doubles would need 80,000,008 bytes.
TEST(AdsorptiveData, HugeFactorCountFailsTheRead)
{
    auto b = Adsorptive({});
    // With no factors the stored count is 0, giving four zero bytes that can be checked before
    // they are replaced.
    b->Data().MassSpecFactors.clear();
    std::ostringstream out2(std::ios::binary);
    b->Write(out2);
    std::string small = out2.str();
    // The factor count follows the list record: version byte, two names,
    // 2 + 8 + 2 + 6 x 8 bytes, the table, the file name, 2 + 2 + 5 x 8, the list.
    const auto& d = b->Data();
    // The leading 1 is the version byte, 60 is 2 + 8 + 2 + 48 and 44 is 2 + 2 + 40. Any change to
    // the record layout ahead of the factors has to be carried over to this sum.
    const size_t pos = 1 + d.Description.GetStreamSize() + d.AdsorptiveName.GetStreamSize() + 60 +
                       d.PsatVsT.GetStreamSize() + d.FpiFile.GetStreamSize() + 44 + d.MassSpecList.GetStreamSize();
    // Guards the offset: if the layout moves and other bytes stand here, the test stops instead of
    // damaging a different field.
    ASSERT_EQ(small.substr(pos, 4), std::string(4, '\0'));
    // The count is stored low byte first, so 81 96 98 00 is 0x00989681. The length 4 is passed
    // explicitly because the literal contains a zero byte, at which a plain C string would end.
    small.replace(pos, 4, std::string("\x81\x96\x98\x00", 4));  // 10,000,001
    std::istringstream in(small);
    EXPECT_FALSE(b->Read(in));
}

TEST(AdsorptiveData, ManifoldPressureAtTemperatureZeroIsTheStoredMaximum)
{
    auto a = Adsorptive({});
    a->Data().MaxManifoldPressure = DManifoldPress(800);
    EXPECT_EQ(a->GetMaximumManifoldPressure(0).GetValue(), 800);
    // Even with the correction switched on and a real temperature, an object whose compressibility
    // data are at their defaults gives the stored maximum.
    a->Data().CompressibilityCorrection = 1;
    EXPECT_EQ(a->GetMaximumManifoldPressure(77).GetValue(), 800);
}

// Runs the report once without and once with the key. AddReportTable returns the last table it
// added, so the title of that table tells which of the two came last.
TEST(AdsorptiveData, TheSaturationTableFollowsTheReportTableOnlyUnderItsKey)
{
    for (bool withTable : {false, true}) {
        SCOPED_TRACE(withTable);
        auto a = withTable ? Adsorptive({CAdsorptiveDataSubset::KeyPsatReport}) : Adsorptive({});
        CReportModel model;
        CReportTypeData* report = model.AddReport(CStr(u"Adsorptive"));
        CReportDataItemBase* last = a->AddReportTable(report, model, true, nullptr);
        ASSERT_NE(last, nullptr);
        // Counting the report's items as well makes sure that the saturation table is added to the
        // parameter table and does not replace it.
        ASSERT_EQ(report->GetItemCount(), withTable ? 2 : 1);
        auto* table = dynamic_cast<CReportTableData*>(last);
        ASSERT_NE(table, nullptr);
        if (!withTable) {
            EXPECT_NE(table->GetTitle(), CStr(CPsatVsTDC::TextIdTitle));
            continue;
        }
        // Its own table: title 3232, the number, Po and temperature columns,
        // one row per point, linked below the parameter table.
        EXPECT_EQ(table->GetTitle(), CStr(CPsatVsTDC::TextIdTitle));
        ASSERT_EQ(table->GetColumnCount(), 3);
        // The first row of the cells is the heading, so the columns hold one text fewer than there
        // are rows.
        const auto cells = a->Data().PsatVsT.GetReportTableCells();
        const auto& columns = model.GetColumns();
        // The columns belong to the model, not to the table. The saturation table was added last,
        // so its three columns are the last three: number, pressure, temperature.
        const std::vector<CStr> numbers = columns[columns.size() - 3]->GetTexts();
        const std::vector<CStr> pressures = columns[columns.size() - 2]->GetTexts();
        ASSERT_EQ(numbers.size(), cells.size() - 1);
        EXPECT_EQ(numbers.front(), CStr(u"1"));
        // Index 1 of a cell row is the pressure, which matches the second of the three columns.
        // Comparing the last entries also catches a shift by one row.
        EXPECT_EQ(pressures.back(), cells.back()[1]);
        // An id of -1 means that the table hangs below nothing.
        EXPECT_NE(table->GetLink(0).id, -1);
    }
}

// Mode 5 has no entry and must give the general unknown text, while mode 3 gives text 3473. The
// second half changes one member and expects exactly one differing description.
TEST(AdsorptiveMeta, DosingModeOutsideTheTableIsUnknownAndParameterBIsLiteral)
{
    // The descriptions come from registered data, so registration has to happen before
    // DescribeObject is called.
    CAdsorptiveDataSubset::RegisterMeta();
    EXPECT_EQ(CAdsorptiveDataSubset::DosingModeText(5).Text(), NMeta::GetUnknownValueText().Text());
    EXPECT_EQ(CAdsorptiveDataSubset::DosingModeText(3).Text(), CStr(3473).Text());
    CAdsorptiveDataSubset::SData before;
    CAdsorptiveDataSubset::SData after;
    after.VaporParamB = DVaporParamB(12.5);
    const NMeta::STypeValue a = NMeta::DescribeObject(&before);
    const NMeta::STypeValue b = NMeta::DescribeObject(&after);
    // The loop below pairs the members by index, which needs two lists of equal length.
    ASSERT_EQ(a.members.size(), b.members.size());
    std::vector<CStr> changed;
    for (size_t i = 0; i < a.members.size(); ++i)
        if (!a.members[i].valueText.Equals(b.members[i].valueText))
            changed.push_back(b.members[i].label);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].Text(), u"B");
}

// --- the library ---------------------------------------------------------------------

class AdsorptiveLibrary : public ::testing::Test {
protected:
    // Makes this manager the application's and points the library at the temporary folder. Objects
    // built with a null manager and no file reach the library through these two settings.
    void SetUp() override
    {
        CFileManager::SetApp(&manager);
        SetAdsorptiveFolder(CStr(folder.Path("")));
    }
    // Runs before the fixture's members are destroyed, so the global settings never refer to a
    // manager or folder that is gone.
    void TearDown() override
    {
        SetAdsorptiveFolder(CStr());
        CFileManager::SetApp(nullptr);
    }
    // Opens an adsorptive on a path in the library folder, fills it and saves it; the empty
    // CFileSpec given to WriteTo means its own file. A failed ASSERT leaves this helper only, and
    // the calling test goes on.
    void WriteLibraryFile(const std::string& file, const char16_t* description, const char16_t* name, double area)
    {
        CAdsorptiveDataSubset a(&manager, CFileSpec(CStr(folder.Path(file))), 4, 320, CStr());
        ASSERT_TRUE(a.IsOpen());
        a.SetName(CStr(description));
        a.SetAdsorptiveName(CStr(name));
        a.Data().CrossSectionalArea = DAdsorbateCSArea(area);
        ASSERT_TRUE(a.WriteTo(CFileSpec()));
    }
    // Declared before the manager and therefore destroyed after it, so the folder still exists
    // while the manager is taken down.
    OsTempFolder folder;
    CFileManager manager{CStr(u"7310Chemi"), 1};
};

// The short name given to the constructor selects the library file. Two files are written so that
// the look-up has to choose, and their extensions differ in case.
TEST_F(AdsorptiveLibrary, NewObjectStartsFromTheLibraryFile)
{
    WriteLibraryFile("argon.ADP", u"Argon", u"Ar", 0.142);
    WriteLibraryFile("nitrogen.adp", u"Nitrogen", u"N2", 0.162);
    // Attribute 6 holds the short adsorptive name, the value that look-ups compare.
    EXPECT_EQ(GetFileAttributeOf(CFileSpec(CStr(folder.Path("nitrogen.adp"))), 6).Text(), u"N2");
    CAdsorptiveDataSubset fresh(nullptr, CFileSpec(), 4, 320, CStr(u"N2"));
    EXPECT_EQ(fresh.GetName().Text(), u"Nitrogen");
    EXPECT_EQ(fresh.GetCrossSectionalArea(), 0.162);
    // No file is named Kr, so the object keeps its default name, text 3202.
    CAdsorptiveDataSubset unknown(nullptr, CFileSpec(), 4, 320, CStr(u"Kr"));
    EXPECT_EQ(unknown.GetName().Text(), CStr(3202).Text());

    // A gas description from a pure adsorptive has no premix data.
    fresh.Data().ActiveGasFile = CStr(u"/gas/h2.adp");
    // Both active-gas values are set while IsGasMixture is still 0. The first description must
    // ignore them, and the second takes them over once the flag is 1.
    fresh.Data().ActiveGasConcentration = DActiveGasPctConc(5);
    GasDescription pure(fresh);
    EXPECT_EQ(pure.GetDescription().Text(), u"Nitrogen");
    EXPECT_EQ(pure.GetMnemonic().Text(), u"N2");
    EXPECT_EQ(pure.GetActiveGasConcentration().GetValue(), 0);
    EXPECT_TRUE(pure.GetActiveGasFile().IsEmpty());
    fresh.Data().IsGasMixture = 1;
    GasDescription premix(fresh);
    EXPECT_EQ(premix.GetActiveGasConcentration().GetValue(), 5);
    EXPECT_EQ(premix.GetActiveGasFile().Text(), u"/gas/h2.adp");
}

// --- gas descriptions ----------------------------------------------------------------

TEST(GasDescriptionRecord, CurrentRecordSizeAndRoundTrip)
{
    GasDescription g(CStr(), CStr(), 1.5, 800, 1);
    std::ostringstream out(std::ios::binary);
    ASSERT_TRUE(g.Write(out));
    // The size is checked against a fixed sum as well as against GetStreamSize, so a field added
    // to both Write and GetStreamSize is still noticed.
    EXPECT_EQ(out.str().size(), 36 + 4 * 7 + g.GetCompressibilityData().GetStreamSize());
    EXPECT_EQ(out.str().size(), g.GetStreamSize());
    GasDescription back;
    std::istringstream in(out.str());
    ASSERT_TRUE(back.Read(in));
    EXPECT_EQ(back.GetGasConstant(), 1.5);
    EXPECT_EQ(back.GetManifoldPressure(), 800);
    EXPECT_EQ(back.GetKalrezFlag(), 1);
}

// Compares whole records byte for byte, which covers the fields that have no getter checked here.
// The steps are read, copy, assign, reset, and then two records without real data.
TEST(GasDescriptionRecord, CompressibilityDataGoesWithReadsCopiesAndAssignmentsAndDefaultsDropIt)
{
    CAdsorptiveDataSubset adsorptive(nullptr, CFileSpec(), 4, 320, CStr(u"N2"));
    adsorptive.Data().Compressibility.record.molecularWeight = 28.0134;
    adsorptive.Data().Compressibility.flag = 1;
    GasDescription withData(adsorptive);
    GasDescription without(CStr(u"None"), CStr(), 1.0, 0, 0);
    const auto bytesOf = [](const GasDescription& g) {
        std::ostringstream out(std::ios::binary);
        g.Write(out);
        return out.str();
    };
    const std::string written = bytesOf(withData);
    EXPECT_EQ(written.size(), withData.GetStreamSize());

    GasDescription read;
    std::istringstream in(written);
    ASSERT_TRUE(read.Read(in));
    EXPECT_EQ(read.GetCompressibilityData().record.molecularWeight, 28.0134);
    EXPECT_EQ(bytesOf(read), written);

    GasDescription copy(withData);
    // Starts as a copy without compressibility data, so the assignment below has to bring the data
    // in and not merely keep what was there.
    GasDescription assigned = without;
    assigned = withData;
    // Overwrites the source after it was copied. Had the copies shared its data, their flag would
    // now read 0 and their bytes would change.
    withData = without; // the copies keep their own data
    for (const GasDescription* g : {&copy, &assigned}) {
        EXPECT_EQ(g->GetCompressibilityData().flag, 1);
        EXPECT_EQ(bytesOf(*g), written);
    }
    EXPECT_EQ(withData.GetCompressibilityData().flag, 0);
    EXPECT_EQ(withData.GetCompressibilityData().record.molecularWeight, 0);
    // After the reset, the size of the compressibility data must equal that of an object that
    // never had any.
    copy.SetDefaults();
    EXPECT_EQ(copy.GetCompressibilityData().GetStreamSize(), without.GetCompressibilityData().GetStreamSize());
    EXPECT_EQ(copy.GetCompressibilityData().flag, 0);

    // Records read back as written: without data, and with data that differs
    // from a new table's only in the sign of a zero.
    adsorptive.Data().Compressibility.record.molecularWeight = -0.0;
    adsorptive.Data().Compressibility.flag = 0;
    for (const GasDescription& g : {without, GasDescription(adsorptive)}) {
        const std::string bytes = bytesOf(g);
        GasDescription back(withData);
        std::istringstream again(bytes);
        ASSERT_TRUE(back.Read(again));
        EXPECT_EQ(bytesOf(back), bytes);
    }
}

// Gas records read the same whether their bytes are ready in the stream's
// buffer (the empty compressibility data is then stepped over at once) or
// come one at a time; a record cut anywhere is refused and leaves the
// defaults, however it is read.
TEST(GasDescriptionRecord, ReadTheSameFromBufferedAndTricklingStreamsAndRefusedWhenCut)
{
    const auto bytesOf = [](const GasDescription& g) {
        std::ostringstream out(std::ios::binary);
        g.Write(out);
        return out.str();
    };
    CAdsorptiveDataSubset adsorptive(nullptr, CFileSpec(), 4, 320, CStr(u"N2"));
    adsorptive.Data().Compressibility.record.molecularWeight = 28.0134;
    GasDescription withData(adsorptive);
    adsorptive.Data().Compressibility.record.molecularWeight = -0.0; // differs from the empty data in one bit
    GasDescription signedZero(adsorptive);
    const GasDescription without(CStr(u"Hydrogen"), CStr(u"H2"), 1.01, 800, 1);
    // The record of a default object, used as the expected state after a refused read.
    const std::string none = bytesOf(GasDescription());
    const GasDescription* const gases[] = {&without, &withData, &signedZero};
    for (const GasDescription* g : gases) {
        const std::string whole = bytesOf(*g);
        // A record of n bytes gives n + 1 rounds, from no bytes up to n. The last round alone
        // holds the whole record, and it gets "tail" behind it to show where reading stopped.
        for (size_t cut = 0; cut <= whole.size(); ++cut) {
            const std::string bytes = whole.substr(0, cut) + (cut == whole.size() ? "tail" : "");
            const std::string where = CStr(g->GetDescription()).ToUtf8() + " cut " + std::to_string(cut);
            // Both objects start out with compressibility data and names, so a refused read that
            // left anything of the old contents behind would be noticed.
            GasDescription buffered(withData), trickled(withData);
            std::istringstream in(bytes, std::ios::binary);
            TrickleBuffer source(bytes);
            std::istream slow(&source);
            const bool read = buffered.Read(in);
            // The two ways of reading must agree on success first; the lines below then compare
            // the outcome with the expected one.
            ASSERT_EQ(trickled.Read(slow), read) << where;
            EXPECT_EQ(read, cut == whole.size()) << where;
            EXPECT_EQ(bytesOf(buffered), read ? whole : none) << where;
            EXPECT_EQ(bytesOf(trickled), bytesOf(buffered)) << where;
            if (read) {
                // Stepping over the empty compressibility data moves the position by hand. One
                // byte too many or too few would show up here as a damaged "tail".
                std::string rest(4, '\0');
                ASSERT_TRUE(in.read(rest.data(), 4)) << where;
                EXPECT_EQ(rest, "tail") << where;
            }
        }
    }
}

// The oldest form starts directly with the name, without the 0xE0 byte and version of later
// records. It is 45 bytes long: 41 for the description and 4 for the short name.
TEST(GasDescriptionRecord, OldestFormReadsTrimmedNames)
{
    std::string bytes = "Nitrogen";
    // Eight letters and ten blanks make 18 bytes, and the resize below adds 23 zero bytes. The
    // reader has to drop both kinds of filling.
    bytes.append(10, ' ');
    bytes.resize(41, '\0');
    bytes += std::string("N2 \0", 4);
    GasDescription g;
    std::istringstream in(bytes);
    ASSERT_TRUE(g.Read(in));
    EXPECT_EQ(g.GetDescription().Text(), u"Nitrogen");
    EXPECT_EQ(g.GetMnemonic().Text(), u"N2");
    // Not in the record, which holds just the two names; the value has to come from elsewhere than
    // the bytes read.
    EXPECT_EQ(g.GetHardSphereDiameter(), 3.86);
    EXPECT_EQ(in.peek(), std::char_traits<char>::eof());
}

TEST(GasDescriptionRecord, VersionTwoLeavesTheLaterFieldsAtDefaults)
{
    std::ostringstream out(std::ios::binary);
    // The byte 0xE0 announces a record with a version number, which follows it. A record of the
    // oldest form has the first letter of the name in this place.
    NBinary::Put<uint8_t>(out, 0xE0);
    NBinary::Put<uint8_t>(out, 2);
    CStr(u"Hydrogen").Write(out);
    CStr(u"H2").Write(out);
    NBinary::PutDouble(out, 1.01);
    NBinary::PutDouble(out, 2.9);
    NBinary::PutDouble(out, 700);
    // Filled with values other than the defaults, so the zeros expected below prove that the read
    // resets the fields a version-2 record does not hold.
    GasDescription g(CStr(u"x"), CStr(u"y"), 1, 1, 1);
    std::istringstream in(out.str());
    ASSERT_TRUE(g.Read(in));
    EXPECT_EQ(g.GetMnemonic().Text(), u"H2");
    EXPECT_EQ(g.GetManifoldPressure(), 700);
    EXPECT_EQ(g.GetKalrezFlag(), 0);
    EXPECT_EQ(g.GetActiveGasConcentration().GetValue(), 0);
    EXPECT_TRUE(g.GetBalanceGasFile().IsEmpty());
}

// Version 7 must make the read fail, and the object must not keep its old "x": it ends up with the
// description of the none gas.
TEST(GasDescriptionRecord, NewerVersionIsRefused)
{
    std::string bytes("\xE0\x07", 2);
    GasDescription g(CStr(u"x"), CStr(u"y"), 1, 1, 1);
    std::istringstream in(bytes);
    EXPECT_FALSE(g.Read(in));
    EXPECT_EQ(g.GetDescription().Text(), GetNoneGasDescription().GetDescription().Text());
}

// --- the catalog of the pickers --------------------------------------------------------

TEST_F(AdsorptiveLibrary, CatalogListsAdsorptiveFilesAndFollowsTheFolder)
{
    // One adsorptive file and one text file: the catalog must list the first and pass over the
    // second.
    WriteLibraryFile("nitrogen.adp", u"Nitrogen", u"N2", 0.162);
    folder.Write("notes.txt", "not an adsorptive");
    const auto& first = GetAdsorptiveFileCatalog();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].description.Text(), u"Nitrogen");
    EXPECT_EQ(first[0].adsorptiveName.Text(), u"N2");
    // The counter may already have been raised by earlier tests in the process, so the test
    // compares with this value and not with a fixed number.
    const uint32_t rebuilds = GetAdsorptiveFileCatalogRebuilds();
    GetAdsorptiveFileCatalog();
    EXPECT_EQ(GetAdsorptiveFileCatalogRebuilds(), rebuilds);  // nothing moved: not read again

    WriteLibraryFile("ARGON.ADP", u"Argon", u"Ar", 0.142);
    // The folder's time moves with the new file (set ahead: the clock may not have ticked).
    std::filesystem::last_write_time(folder.Path(""), std::filesystem::file_time_type::clock::now() +
                                                          std::chrono::seconds(5));
    const auto& second = GetAdsorptiveFileCatalog();
    EXPECT_EQ(GetAdsorptiveFileCatalogRebuilds(), rebuilds + 1);
    ASSERT_EQ(second.size(), 2u);
    // The order of the entries is left open; Ar may stand first or second.
    EXPECT_TRUE(second[0].adsorptiveName.Equals(CStr(u"Ar")) || second[1].adsorptiveName.Equals(CStr(u"Ar")));
}

// Writes the supplied library into an empty folder and looks it up by attribute, as the program
// does for a new object.
TEST(AdsorptiveLibraryData, FreshLibraryHoldsNitrogenWithItsAttributes)
{
    OsTempFolder folder;
    CFileManager manager(CStr(u"7310Chemi"), 1);
    ASSERT_GE(WriteAdsorptiveLibrary(CStr(folder.Path(""))), 9u);
    CFileManager::SetApp(&manager);
    SetAdsorptiveFolder(CStr(folder.Path("")));
    const CFileSpec n2 = FindFileWithAttribute(0, 6, CStr(u"N2"));
    ASSERT_FALSE(n2.IsEmpty());
    EXPECT_EQ(GetFileAttributeOf(n2, 4).Text(), u"Nitrogen");
    // Attribute 10 separates plain gases from premixes: "0" for N2 here, "1" for H2Ar below.
    EXPECT_EQ(GetFileAttributeOf(n2, 10).Text(), u"0");
    EXPECT_EQ(GetFileAttributeOf(n2, 11).Text(), u"0");
    const CFileSpec premix = FindFileWithAttribute(0, 6, CStr(u"H2Ar"));
    EXPECT_EQ(GetFileAttributeOf(premix, 10).Text(), u"1");
    {
        // The inner block ends this object's life before the folder and the application's manager
        // are taken back.
        CAdsorptiveDataSubset fresh(nullptr, CFileSpec(), 4, 320, CStr(u"N2"));
        EXPECT_EQ(fresh.GetName().Text(), u"Nitrogen");
        EXPECT_DOUBLE_EQ(fresh.GetMolecularWeight().GetValue(), 28.0134);
    }
    SetAdsorptiveFolder(CStr());
    CFileManager::SetApp(nullptr);
}

namespace {
// The folder's real attribute cache, counting how often the folder is listed
// (each listing checks every file of the folder).
class CountingCache : public CFolderAttrCacheBase {
public:
    // The inner cache is built from a file spec, not a folder, so a file name is appended to the
    // folder. The counter is held by reference and must outlive the cache.
    CountingCache(CFileManager& manager, const CStr& folder, const std::vector<FileAttrValue>& families, int& listings)
        : m_cache(manager, CFileSpec(folder + CStr(u"/x.ADP")), families), m_listings(listings)
    {
    }
    const CStr& GetFolder() const override { return m_cache.GetFolder(); }
    bool IsValid() const override { return m_cache.IsValid(); }
    int ListFiles(std::vector<FileListRow>& rows, const std::vector<FileAttrValue>& include,
                  const std::vector<FileAttrValue>& exclude) override
    {
        // Counted before the call is passed on, so a listing counts whatever its result.
        ++m_listings;
        return m_cache.ListFiles(rows, include, exclude);
    }
    void GetFileAttributes(const CFileSpec& f, std::vector<FileAttrValue>& values) override
    {
        m_cache.GetFileAttributes(f, values);
    }
    CStr GetFileAttribute(const CFileSpec& f, uint16_t id) override { return m_cache.GetFileAttribute(f, id); }
    int64_t GetCachedFileTime(const CFileSpec& f) override { return m_cache.GetCachedFileTime(f); }
    bool SetFileAttribute(const CFileSpec& f, const FileAttrValue& value) override
    {
        return m_cache.SetFileAttribute(f, value);
    }
    void UpdateFile(const CFileSpec& f, const CFAttrTable& table, int64_t time) override
    {
        m_cache.UpdateFile(f, table, time);
    }

private:
    CFAttrCache m_cache;
    int& m_listings;
};
} // namespace

// Looking a gas up in the library lists its folder once, not once more for
// each file it compares (the start-up's default sample looks up three gases
// in a library of nine files), and still sees a file that arrived since the
// last look-up.
TEST(AdsorptiveLibraryData, AGasLookUpListsTheFolderOnce)
{
    OsTempFolder folder;
    CFileManager manager(CStr(u"7310Chemi"), 1);
    int listings = 0;
    // Installed before the first look-up, so that the cache made for the library folder is the
    // counting one.
    manager.SetAttributeCacheFactory([&](const CStr& f, const std::vector<FileAttrValue>& families) {
        return std::make_unique<CountingCache>(manager, f, families, listings);
    });
    ASSERT_GE(WriteAdsorptiveLibrary(CStr(folder.Path(""))), 9u);
    CFileManager::SetApp(&manager);
    SetAdsorptiveFolder(CStr(folder.Path("")));
    for (const char16_t* gas : {u"N2", u"H2Ar", u"Kr"}) {
        // Set back for each gas, so the limit of two listings applies to a single look-up. One
        // listing per compared file would exceed it in a library of nine.
        listings = 0;
        const CFileSpec found = FindFileWithAttribute(0, 6, CStr(gas));
        EXPECT_FALSE(found.IsEmpty()) << CStr(gas).ToUtf8();
        EXPECT_EQ(GetFileAttributeOf(found, 6).Text(), gas);
        EXPECT_LE(listings, 2) << CStr(gas).ToUtf8() << ": the folder was listed for each file";
    }
    EXPECT_TRUE(FindFileWithAttribute(0, 6, CStr(u"Xe")).IsEmpty());
    // The same contents under a new name, with the old file gone. The look-up must notice both
    // changes; an answer from stale data would still name N2.ADP.
    std::filesystem::copy_file(folder.Path("N2.ADP"), folder.Path("N2COPY.ADP"));
    std::filesystem::remove(folder.Path("N2.ADP"));
    EXPECT_EQ(FindFileWithAttribute(0, 6, CStr(u"N2")).GetFileName().Text(), u"N2COPY.ADP");
    SetAdsorptiveFolder(CStr());
    CFileManager::SetApp(nullptr);
}

// An adsorptive stored as a version-14 record: the vapour-pressure relation
// of version 15 is not in it.
class VersionFourteenAdsorptive : public CAdsorptiveDataSubset {
public:
    using CAdsorptiveDataSubset::CAdsorptiveDataSubset;
    // The relation takes 2 + 5 * 8 = 42 bytes: one word and five doubles.
    static constexpr size_t kRelationBytes = 2 + 5 * 8;
    uint8_t GetVersion() const override { return 14; }
    // Must shrink by exactly the bytes that WriteBody leaves out, since the size and the written
    // data have to agree.
    uint32_t GetStreamSize() const override { return CAdsorptiveDataSubset::GetStreamSize() - uint32_t(kRelationBytes); }
    // Lets the base class write the current body into memory, then copies it without the 42 bytes
    // of the relation.
    bool WriteBody(std::ostream& out) const override
    {
        std::ostringstream all(std::ios::binary);
        CAdsorptiveDataSubset::WriteBody(all);
        const std::string bytes = all.str();
        const SData& d = Data();
        // Offset of the relation inside the body. The version byte is not part of the body, so it
        // is not counted; the fixed parts add up to 2 + 8 + 2 + 24 + 24 + 2 = 62 bytes besides the
        // names, the table and the file name.
        const size_t at = d.Description.GetStreamSize() + d.AdsorptiveName.GetStreamSize() + 2 + 8 + 2 + 3 * 8 +
                          3 * 8 + d.PsatVsT.GetStreamSize() + d.FpiFile.GetStreamSize() + 2;
        out.write(bytes.data(), std::streamsize(at));
        out.write(bytes.data() + at + kRelationBytes, std::streamsize(bytes.size() - at - kRelationBytes));
        return bool(out);
    }
};

// An adsorptive whose file holds a record of the current version takes every
// value from it without looking into the library (the start-up's default
// sample reads three so); a record of an older version still takes the
// values it does not hold from the library, as does an object without one.
TEST_F(AdsorptiveLibrary, OnlyARecordOlderThanTheCurrentOneIsCompletedFromTheLibrary)
{
    int listings = 0;
    manager.SetAttributeCacheFactory([&](const CStr& f, const std::vector<FileAttrValue>& families) {
        return std::make_unique<CountingCache>(manager, f, families, listings);
    });
    // Taking the object by reference keeps the derived class intact: a VersionFourteenAdsorptive
    // passed here still writes through its own GetVersion and WriteBody. By value it would be cut
    // down to the base class.
    auto write = [](CAdsorptiveDataSubset&& a, const char16_t* name, double area, double paramA) {
        ASSERT_TRUE(a.IsOpen());
        a.SetName(CStr(name));
        a.SetAdsorptiveName(CStr(u"N2"));
        a.Data().CrossSectionalArea = DAdsorbateCSArea(area);
        a.Data().VaporParamA = DVaporParamA(paramA);
        ASSERT_TRUE(a.WriteTo(CFileSpec()));
    };
    write(CAdsorptiveDataSubset(&manager, CFileSpec(CStr(folder.Path("nitrogen.adp"))), 4, 320, CStr()), u"Nitrogen",
          0.162, 7.5);
    // A second folder outside the library, so the look-up by N2 finds nitrogen.adp and not one of
    // these two files. Their values (0.2 and 1.25) differ from the library's (0.162 and 7.5),
    // which shows where each value came from.
    OsTempFolder own;
    const CFileSpec current(CStr(own.Path("current.ADP"))), older(CStr(own.Path("older.ADP")));
    write(CAdsorptiveDataSubset(&manager, current, 4, 320, CStr()), u"Held nitrogen", 0.2, 1.25);
    write(VersionFourteenAdsorptive(&manager, older, 4, 320, CStr()), u"Held nitrogen", 0.2, 1.25);

    // Writing the files may have caused listings, so the count starts again here.
    listings = 0;
    CAdsorptiveDataSubset fromCurrent(&manager, current, 4, 320, CStr(u"N2"));
    EXPECT_EQ(fromCurrent.GetStoredVersion(), CAdsorptiveDataSubset::CurrentVersion);
    EXPECT_EQ(fromCurrent.GetName().Text(), u"Held nitrogen");
    EXPECT_EQ(fromCurrent.GetCrossSectionalArea(), 0.2);
    EXPECT_EQ(fromCurrent.Data().VaporParamA.GetValue(), 1.25);
    EXPECT_EQ(listings, 0) << "the library was looked into for values the file holds";

    CAdsorptiveDataSubset fromOlder(&manager, older, 4, 320, CStr(u"N2"));
    EXPECT_EQ(fromOlder.GetStoredVersion(), 14);
    EXPECT_EQ(fromOlder.GetName().Text(), u"Held nitrogen");
    EXPECT_EQ(fromOlder.GetCrossSectionalArea(), 0.2);
    // The area 0.2 is in the version-14 record and stays; the vapour parameter belongs to the
    // relation left out of it, so the library's 7.5 is used and not the 1.25 set before writing.
    EXPECT_EQ(fromOlder.Data().VaporParamA.GetValue(), 7.5) << "the value the record does not hold is the library's";
    EXPECT_GE(listings, 1);

    // Without a file of its own the object takes both its name and the parameter from the library.
    CAdsorptiveDataSubset fresh(nullptr, CFileSpec(), 4, 320, CStr(u"N2"));
    EXPECT_EQ(fresh.GetName().Text(), u"Nitrogen");
    EXPECT_EQ(fresh.Data().VaporParamA.GetValue(), 7.5);
}

TEST_F(AdsorptiveLibrary, NameRequestToTheObjectAnswersItsShortName)
{
    WriteLibraryFile("argon.adp", u"Argon", u"Ar", 0.142);
    // Opened with an empty short name, so the "Ar" in the answer can come only from the file.
    CAdsorptiveDataSubset a(&manager, CFileSpec(CStr(folder.Path("argon.adp"))), 4, 320, CStr());
    ASSERT_TRUE(a.IsOpen());
    CDataRequest request;
    request.m_code = CAdsorptiveDataSubset::NameRequestCode;
    request.m_type = 1;
    // The result 1 means that the request was answered; the name then waits in the request's own
    // stream.
    EXPECT_EQ(a.HandleRequest(a.GetOwnKey(), &request), 1);
    CStr name;
    name.Read(request.GetStream());
    EXPECT_EQ(name.Text(), u"Ar");
    // The same code with type 2 must not be reported as answered, so code and type are both
    // checked.
    CDataRequest other;
    other.m_code = CAdsorptiveDataSubset::NameRequestCode;
    other.m_type = 2;
    EXPECT_NE(a.HandleRequest(a.GetOwnKey(), &other), 1);
}

} // namespace adsorptive_test
