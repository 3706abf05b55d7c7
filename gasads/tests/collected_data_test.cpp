// The collected data of a gas-adsorption sample: its record versions, the
// profile's free-space factor and non-ideality correction, the derived
// values of the points (relative pressures, quantities, composition), the
// isotherm record with its branches and cycles, and the report block.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <sstream>

#include <pugixml.hpp>

#include "foundation/CIniFile.h"
#include "foundation/NMeta.h"
#include "gasads/documents/CGasAdsCollectedData.h"
#include "gasads/reports/CGasAdsReportOpt.h"
#include "gasads/documents/GAD.h"
#include "gasads/tests/GasAdsTestSupport.h"
#include "reports/CReportModel.h"
#include "reports/CReportTypeData.h"

namespace collected_data_test {

using chemitest::TestDocument;
using gasadstest::Record;

namespace {

// Serialises through Write into a binary stream, so the tests can compare whole records byte for
// byte and cut or patch them at known offsets.
std::string Bytes(const CDataContainer& object)
{
    std::ostringstream out(std::ios::binary);
    object.Write(out);
    return out.str();
}

// Succeeds only when Read accepts the bytes and also consumes them to the end. Leftover bytes
// count as failure, which catches a reader that skips a field or stops too early. The peek runs
// only after a successful Read.
bool ReadAll(CDataContainer& object, const std::string& bytes)
{
    std::istringstream in(bytes, std::ios::binary);
    return object.Read(in) && in.peek() == std::char_traits<char>::eof();
}

// Value 3 starts as a copy of the pressure and the minutes go into m_kind. The relative pressure
// (value 1) and the quantity (value 4) are not filled here; the tests that need them call
// Recompute or a method that leads to it.
CPressureData Point(double pressure, double dosed, int16_t minutes)
{
    CPressureData row;
    row.m_values[0] = pressure;
    row.m_values[2] = dosed;
    row.m_values[3] = pressure;
    row.m_kind = minutes;
    return row;
}

struct CollectedData : ::testing::Test {
    void SetUp() override { chemitest::UseResourceTexts(); }
    // The profile is shared state reached without an object, so settings loaded by one test would
    // otherwise carry over into the next.
    void TearDown() override { NGasAdsProfile::ReloadFrom(nullptr); }
    TestDocument document{{}};
    gasadstest::Reports reports{101, 103};

    // The data gets bare pointers to the document and to the fixture's report list, so both must
    // outlive it. Tests keep the result in a local, which goes before the fixture's members do.
    std::unique_ptr<CGasAdsCollectedData> Make(TestDocument& owner)
    {
        return std::make_unique<CGasAdsCollectedData>(&owner, &reports.list);
    }
    std::unique_ptr<CGasAdsCollectedData> Make() { return Make(document); }
};

// A profile file of its own for one test.
struct ScopedProfile {
    std::filesystem::path path;
    std::unique_ptr<CIniFile> ini;
    explicit ScopedProfile(std::initializer_list<std::pair<const char*, const char*>> testing,
                           std::initializer_list<std::pair<const char*, const char*>> priv)
    {
        // The process id keeps test processes running side by side apart, and the counter
        // separates several profiles within one process.
        path = std::filesystem::temp_directory_path() /
               ("gascoll_" + std::to_string(::getpid()) + "_" + std::to_string(++counter) + ".INI");
        ini = std::make_unique<CIniFile>(CFileSpec(CStr::FromUtf8(path.string())));
        for (auto [k, v] : testing)
            ini->WriteString(CStr(u"Testing"), CStr::FromUtf8(k), CStr::FromUtf8(v));
        for (auto [k, v] : priv)
            ini->WriteString(CStr(u"Private"), CStr::FromUtf8(k), CStr::FromUtf8(v));
        // Loading comes last, once both sections have been written, so that the profile sees all
        // the values.
        NGasAdsProfile::ReloadFrom(ini.get());
    }
    ~ScopedProfile()
    {
        // The profile must let go of the file before the members are destroyed, since ini is freed
        // only after this body ends. The error_code form of remove keeps a failed deletion from
        // throwing out of a destructor.
        NGasAdsProfile::ReloadFrom(nullptr);
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
    static inline int counter = 0;
};

// The first layout (version 0 to 2) with the given measured pressures.
std::string FirstLayout(uint8_t version, std::initializer_list<double> pressures, uint16_t adsorption = 0)
{
    // Fields are appended in stream order, so inserting or moving one shifts everything after it.
    // The adsorption argument goes into the record only for version 2; for other versions it is
    // ignored.
    Record r;
    r.U8(version).U16(0).U16(1).F64(12.5).F64(40.0).U8(3).U16(2);
    // The serial number takes a fixed 24 bytes here: four characters and 20 zero bytes. The reader
    // has to drop the padding, as the test expects just "SN-1" back.
    r.Raw(std::string("SN-1") + std::string(20, '\0'));
    r.I16(1);
    CTimeStamp stamp;
    std::ostringstream times(std::ios::binary);
    // Two time stamps stand one after the other in the record, so the same default stamp is
    // written twice.
    stamp.Write(times);
    stamp.Write(times);
    r.Raw(times.str());
    r.Raw(Bytes(PoAndTDC()));
    CPressureTableBase points(nullptr);
    int16_t minute = 0;
    for (double p : pressures)
        points.Append(Point(p, 1.0, minute++));
    r.Raw(Bytes(points));
    // Version 1 has no adsorption count of its own, which forces the reader to work it out from
    // the pressures.
    if (version == 2)
        r.U16(adsorption);
    return r.bytes;
}

} // namespace

// For 1, 5, 5, 3 the highest pressure occurs twice, at indexes 1 and 2. The count runs through the
// last of them, giving 3 and not 2. A version 2 record states its count, so the 2 stored there
// wins over the 3 that the pressures would give. An empty table gives 0.
TEST_F(CollectedData, FirstLayoutCountsAdsorptionPointsUpToTheHighestPressure)
{
    auto data = Make();
    ASSERT_TRUE(ReadAll(*data, FirstLayout(1, {1, 5, 5, 3})));
    EXPECT_EQ(data->GetPointCount(), 4);
    EXPECT_EQ(data->GetAdsorptionPointCount(), 3);
    EXPECT_EQ(data->GetSerialNumber().Text(), u"SN-1");
    EXPECT_EQ(data->GetUnitNumber(), 2);
    EXPECT_EQ(data->GetPortNumber(), 1);
    EXPECT_EQ(data->GetStoredFreeSpaceFactor(), 0.003);
    EXPECT_EQ(data->GetFreeSpacePart().measuredAnalysisFreeSpace.GetValue(), 40.0);

    ASSERT_TRUE(ReadAll(*data, FirstLayout(2, {1, 5, 5, 3}, 2)));
    EXPECT_EQ(data->GetAdsorptionPointCount(), 2);
    ASSERT_TRUE(ReadAll(*data, FirstLayout(1, {})));
    EXPECT_EQ(data->GetAdsorptionPointCount(), 0);
}

// Fills the parts of variable length first, so that the round trip and the cuts also pass through
// table rows, masses and the spectra matrix instead of just empty headers.
TEST_F(CollectedData, CurrentRecordRoundTripsAndEveryTruncationFails)
{
    auto data = Make();
    data->SetSerialNumber(CStr(u"1234"));
    data->SetStoredFactors(0.004, 0.0002);
    for (int i = 0; i < 3; ++i)
        data->GetPressureTable().GetTable().Append(Point(100.0 * (i + 1), 2.0 * i, int16_t(i)));
    data->GetPressureTable().SetAdsorptionPoints(3);
    data->GetSpectraMasses().Append(28);
    data->GetSpectra().Resize(3, 1);
    data->GetPoAndTPart().eachPoTable.SetAt(0, 700, 1);
    const std::string bytes = Bytes(*data);
    // GetStreamSize is computed apart from Write, and other tests use such sizes to find offsets,
    // so the two must agree to the byte.
    ASSERT_EQ(bytes.size(), data->GetStreamSize());
    ASSERT_EQ(uint8_t(bytes[0]), 13);
    auto back = Make();
    ASSERT_TRUE(ReadAll(*back, bytes));
    EXPECT_EQ(Bytes(*back), bytes);
    // Tries every proper prefix, from no bytes at all to one byte short. Each gets a fresh object,
    // so data left by an earlier read cannot influence the result.
    for (size_t n = 0; n < bytes.size(); ++n) {
        auto cut = Make();
        EXPECT_FALSE(ReadAll(*cut, bytes.substr(0, n))) << n;
    }
    std::string newer = bytes;
    // The first byte is the version, and one above the current 13 is refused. The object still
    // held three points from the good read, so the count of 0 shows that a refused record does not
    // leave the old points behind.
    newer[0] = 14;
    EXPECT_FALSE(ReadAll(*back, newer));
    EXPECT_EQ(back->GetPointCount(), 0);
}

TEST_F(CollectedData, MassCountsAreCheckedBeforeAnythingIsAllocated)
{
    auto data = Make();
    const std::string bytes = Bytes(*data);
    // The last fields: spectra (8 bytes), masses (4), compressibility.
    const size_t tail = data->GetCompressibilityData().GetStreamSize();
    // The object is empty, so the mass list is just its 4-byte count, directly in front of the
    // compressibility data. Offsets are taken from the end, which spares the test from knowing the
    // sizes of the earlier parts.
    const size_t massesAt = bytes.size() - tail - 4;
    // Rebuilds the record with another mass count, and with that many 8-byte zero values only on
    // request. Without them the count promises data that the stream does not hold.
    auto withMasses = [&](uint32_t count, bool values) {
        std::string b = bytes.substr(0, massesAt);
        Record r;
        r.U32(count);
        b += r.bytes;
        if (values)
            b += std::string(size_t(count) * 8, '\0');
        b += bytes.substr(bytes.size() - tail);
        return b;
    };
    auto back = Make();
    EXPECT_FALSE(ReadAll(*back, withMasses(10'000'001, false)));
    // Ten million masses is still an accepted count when the values are there, which makes this
    // record a little over 80,000,000 bytes long.
    ASSERT_TRUE(ReadAll(*back, withMasses(10'000'000, true)));
    EXPECT_EQ(back->GetSpectraMasses().GetCount(), 10'000'000u);

    // A matrix header larger than the bytes left fails at once.
    std::string huge = bytes.substr(0, massesAt - 8);
    // 100000 by 100000 is 10,000,000,000 cells, more than a 32-bit product can hold. The size
    // check therefore has to work in a wider type, or the wrapped product would look much smaller
    // than the matrix.
    Record r;
    r.U32(100000).U32(100000);
    huge += r.bytes + bytes.substr(massesAt);
    EXPECT_FALSE(ReadAll(*back, huge));
}

TEST_F(CollectedData, ProfileOverrideZeroesTheFactorsInUseButNotInTheRecord)
{
    // The private values are deliberately not zero, and neither are the stored ones. A factor of 0
    // can then come only from the two testing switches, not from a default or from the record.
    ScopedProfile profile({{"OverrideFSFactor", "1"}, {"DisableFSFactor", "1"}},
                          {{"FSFactor", "0.01"}, {"NonidealityCorrection", "0.5"}});
    auto data = Make();
    data->SetStoredFactors(0.004, 0.0002);
    data->GetPressureTable().GetTable().Append(Point(100, 2, 0));
    auto freeSpace = data->MakeFreeSpace();
    ASSERT_NE(freeSpace, nullptr);
    EXPECT_EQ(freeSpace->GetFactor(), 0);
    EXPECT_EQ(NGasAdsProfile::EffectiveNonidealityCorrection(data->GetStoredNonidealityCorrection()), 0);

    // The XML shows the values in use, so it reports 0 although the record holds 0.004 and 0.0002.
    pugi::xml_document doc;
    data->WriteXml(doc.append_child("sample"));
    pugi::xml_node info = doc.child("sample").child("sampleInformation");
    EXPECT_STREQ(info.child("freeSpaceFactor").child("value").text().get(), "0");
    EXPECT_STREQ(info.child("nonidealityCorrection").child("value").text().get(), "0");
    EXPECT_STREQ(info.child("thermTransThreshold").child("value").text().get(), "0");

    // The record is written and read while the override is still active. Getting the stored
    // factors back shows that the override acts on use and does not leak into saved files.
    auto back = Make();
    ASSERT_TRUE(ReadAll(*back, Bytes(*data)));
    EXPECT_EQ(back->GetStoredFreeSpaceFactor(), 0.004);
    EXPECT_EQ(back->GetStoredNonidealityCorrection(), 0.0002);
}

// A value in the record beats the profile, and the profile fills only what the old layout lacks.
// The factor 0.009 is therefore kept over 0.006, while the missing correction becomes 0.25.
TEST_F(CollectedData, ProfileDefaultsFillOlderRecords)
{
    ScopedProfile profile({}, {{"FSFactor", "0.006"}, {"NonidealityCorrection", "0.25"}});
    auto data = Make();
    data->SetStoredFactors(0.004, 0.0002);
    // Version 7 from the current layout: port number and model after the
    // parts, no correction, no name, spectra or compressibility.
    const std::string current = Bytes(*data);
    // Cuts off the fields that follow the parts, counted from the end. The 8 and 4 cover a bare
    // spectra header and mass count, so the offset is right only while data has no spectra or
    // masses.
    const size_t partsEnd = current.size() - 8 - 8 - CStr().GetStreamSize() - 8 - 4 -
                            data->GetCompressibilityData().GetStreamSize();
    Record r;
    r.Raw(current.substr(0, partsEnd));
    r.Raw(std::string(62, '\0')).U16(3).F64(0.009);
    std::ostringstream application(std::ios::binary);
    CStr(u"Gas adsorption 2.01").Write(application);
    r.Raw(application.str());
    // The copied start still carries version 13, so the byte is patched once the rest is in place.
    r.bytes[0] = 7;
    // Reads into the object that already holds 0.004 and 0.0002, so the checks below also show
    // that the old factors are replaced.
    ASSERT_TRUE(ReadAll(*data, r.bytes));
    EXPECT_EQ(data->GetStoredFreeSpaceFactor(), 0.009);
    EXPECT_EQ(data->GetStoredNonidealityCorrection(), 0.25);
    EXPECT_EQ(data->GetPortNumber(), 3);
    EXPECT_EQ(data->GetApplicationName().Text(), u"Gas adsorption 2.01");
    EXPECT_TRUE(data->GetFpiFileName().IsEmpty());
}

namespace {
// Five points at minutes 0 to 4 whose Po readings are given per minute.
void FivePointsWithPo(CGasAdsCollectedData& data, std::initializer_list<double> po)
{
    // The minute serves as both row index and time of a Po reading, and the points use the same
    // minutes, so point i meets reading i. Pressures run from 10 to 50; with Po at 100 throughout,
    // the relative pressures are 0.1 to 0.5.
    CGasCollPoAndT& part = data.GetPoAndTPart();
    part.poType = PoAndTDC::MeasureEach;
    uint16_t minute = 0;
    for (double p : po) {
        part.eachPoTable.SetAt(minute, p, minute);
        ++minute;
    }
    for (int i = 0; i < 5; ++i)
        data.GetPressureTable().GetTable().Append(Point(10.0 * (i + 1), 5.0 * (i + 1), int16_t(i)));
    data.GetPressureTable().SetAdsorptionPoints(5);
}
} // namespace

// The reading at minute 2 is 0, which cannot be divided by. Points 0 and 1 keep 10/100 and 20/100,
// and all later points get 0, even those at minutes 3 and 4 whose own Po is 100.
TEST_F(CollectedData, ZeroPoStopsTheRelativePressuresAndGivesCodeThree)
{
    auto data = Make();
    FivePointsWithPo(*data, {100, 100, 0, 100, 100});
    EXPECT_EQ(data->Recompute(false), CGasAdsCollectedData::RelativePressureFailed);
    const CPressureTable& t = data->GetPressureTable().GetTable();
    EXPECT_DOUBLE_EQ(t.GetAt(0).m_values[1], 0.1);
    EXPECT_DOUBLE_EQ(t.GetAt(1).m_values[1], 0.2);
    for (uint16_t i = 2; i < 5; ++i)
        EXPECT_EQ(t.GetAt(i).m_values[1], 0) << i;
    // Corrected pressures and quantities are still stored; off, value 3
    // equals value 0.
    for (uint16_t i = 0; i < 5; ++i) {
        EXPECT_EQ(t.GetAt(i).m_values[3], t.GetAt(i).m_values[0]);
        EXPECT_TRUE(std::isfinite(t.GetAt(i).m_values[4]));
    }
    // After the failure the table must not offer relative pressures in absolute mode 0, because
    // some of its rows hold a 0 that was not measured.
    EXPECT_FALSE(t.RelativeAvailable() && t.GetAbsoluteMode() == 0);

    // The same points with a usable Po throughout succeed, so the failure above comes from the
    // single zero reading.
    auto good = Make();
    FivePointsWithPo(*good, {100, 100, 100, 100, 100});
    EXPECT_EQ(good->Recompute(false), CGasAdsCollectedData::RecomputeDone);
    EXPECT_DOUBLE_EQ(good->GetPressureTable().GetTable().GetAt(4).m_values[1], 0.5);
}

// Four points is one short of the minimum. The reduction flag in the attached options is what asks
// for smoothing, and the shortage comes back as a result code of its own.
TEST_F(CollectedData, SmoothingFewerThanFivePointsFails)
{
    auto data = Make();
    CGasAdsReportOpt options;
    options.ReductionFlag() = 1;
    data->AttachReportOptions(&options);
    for (int i = 0; i < 4; ++i)
        data->GetPressureTable().GetTable().Append(Point(100.0 * (i + 1), 3.0 * (i + 1), int16_t(i)));
    EXPECT_EQ(data->Recompute(false), CGasAdsCollectedData::SmoothingFailed);
}

namespace {
// Peaks fill the slots in the order given, and the remaining slots keep the entry's defaults.
// There is no bound on k, so the list must fit the entry's arrays.
SMassSpecTableEntry Gas(const char16_t* name, std::initializer_list<std::pair<double, double>> peaks)
{
    SMassSpecTableEntry e;
    e.name = CStr(name);
    size_t k = 0;
    for (auto [mass, intensity] : peaks) {
        e.masses[k] = mass;
        e.intensities[k] = intensity;
        ++k;
    }
    return e;
}

// Points with spectra over masses 16, 28 and 32.
void SpectraPoints(CGasAdsCollectedData& data, const std::vector<std::vector<double>>& rows)
{
    // Adds one point per spectrum, so the table should be empty beforehand if points and spectra
    // are to match. Each row needs three readings in the order of the masses 16, 28 and 32.
    for (size_t i = 0; i < rows.size(); ++i)
        data.GetPressureTable().GetTable().Append(Point(10, 1, int16_t(i)));
    for (double m : {16.0, 28.0, 32.0})
        data.GetSpectraMasses().Append(m);
    data.GetSpectra().Resize(uint32_t(rows.size()), 3);
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < 3; ++c)
            data.GetSpectra().At(uint32_t(r), uint32_t(c)) = rows[r][c];
}
} // namespace

TEST_F(CollectedData, ExactTwoComponentSpectrumDecomposesWithoutDeviation)
{
    auto data = Make();
    // A: all at 28; B: 2/3 at 32, 1/3 at 16. Readings of 3 A and 6 B.
    data->GetPressureTable().GetTable().MassSpecChannels().Append(Gas(u"A", {{28, 1}}));
    // Intensities count relative to their sum: 2 and 1 become 2/3 and 1/3. Six parts of B thus
    // read 4 at mass 32 and 2 at mass 16, and three parts of A read 3 at mass 28, which gives the
    // first row 2, 3, 4.
    data->GetPressureTable().GetTable().MassSpecChannels().Append(Gas(u"B", {{32, 2}, {16, 1}}));
    SpectraPoints(*data, {{2, 3, 4}, {0, 3, 0}});
    data->DecomposeSpectra();
    const CPressureData& first = data->GetPressureTable().GetTable().GetAt(0);
    // Shares are percentages in channel order from value 5 on: 3 of 9 parts for A and 6 of 9 for
    // B. Point value 10 is the deviation of the fit, which is zero for an exact mixture.
    EXPECT_NEAR(first.m_values[5], 100.0 / 3, 1e-9);
    EXPECT_NEAR(first.m_values[6], 200.0 / 3, 1e-9);
    EXPECT_NEAR(first.m_values[5] + first.m_values[6], 100.0, 1e-9);
    EXPECT_NEAR(first.GetPointValue(10), 0.0, 1e-9);
    // Channels that read 0 stay out of the deviation: it stays finite.
    const CPressureData& second = data->GetPressureTable().GetTable().GetAt(1);
    EXPECT_TRUE(std::isfinite(second.GetPointValue(10)));
    EXPECT_NEAR(second.GetPointValue(10), 0.0, 1e-9);
    EXPECT_NEAR(second.m_values[5], 100.0, 1e-9);
}

TEST_F(CollectedData, SixComponentsDecomposeIntoTheFirstFiveAndKeepTheDeviation)
{
    auto data = Make();
    const char16_t* names[] = {u"A", u"B", u"C", u"D", u"E", u"F"};
    // The masses come out as 16, 20, 24, 28, 32 and again 16, so the sixth gas overlaps the first
    // and two masses are not measured at all. The fit has to cope with this and still give finite
    // results.
    for (int i = 0; i < 6; ++i)
        data->GetPressureTable().GetTable().MassSpecChannels().Append(Gas(names[i], {{16.0 + 4 * (i % 5), 1}}));
    SpectraPoints(*data, {{1, 1, 1}});
    data->GetPressureTable().GetTable().RowAt(0)->m_spare = -7;
    data->DecomposeSpectra();
    const CPressureData& row = data->GetPressureTable().GetTable().GetAt(0);
    double sum = 0;
    // Only values 5 to 9 hold components, so the five shares must make up 100 by themselves
    // although six gases are listed.
    for (int v = 5; v <= 9; ++v)
        sum += row.m_values[v];
    EXPECT_NEAR(sum, 100.0, 1e-9);
    EXPECT_TRUE(std::isfinite(row.GetPointValue(10)));
    EXPECT_GE(row.GetPointValue(10), 0);
}

TEST_F(CollectedData, SpectraThatDoNotFitThePointsAreLeftAlone)
{
    auto data = Make();
    data->GetPressureTable().GetTable().MassSpecChannels().Append(Gas(u"A", {{28, 1}}));
    SpectraPoints(*data, {{2, 3, 4}, {1, 1, 1}});
    // Removing a point leaves two spectra for one point. With no certain pairing left,
    // decomposition must not write anything.
    data->GetPressureTable().GetTable().RemoveAt(1);
    CPressureData* row = data->GetPressureTable().GetTable().RowAt(0);
    // Each value is set to its own index, so that any write by DecomposeSpectra would show.
    for (int v = 5; v <= 9; ++v)
        row->m_values[v] = v;
    row->m_spare = 10;
    // The message takes the number of spectra first and the number of points second, here 2 and 1.
    EXPECT_EQ(data->CheckSpectra().Text(), CStr(wformat(CStr(8182)) % 2u % 1).Text());
    data->DecomposeSpectra();
    for (int v = 5; v <= 9; ++v)
        EXPECT_EQ(row->m_values[v], v);
    EXPECT_EQ(row->m_spare, 10);
    // The row counts still disagree at this stage, yet the text changes to the one for missing
    // masses, so that condition takes precedence.
    data->GetSpectraMasses().Free();
    EXPECT_EQ(data->CheckSpectra().Text(), CStr(8181).Text());
}

namespace {
void RelativePoints(CGasAdsCollectedData& data, std::initializer_list<double> relative, uint16_t adsorption,
                    bool poOverSample)
{
    int16_t minute = 0;
    // Scaling by 760 makes each given number the relative pressure for a Po of 760.
    for (double r : relative)
        data.GetPressureTable().GetTable().Append(Point(r * 760.0, 1.0, minute++));
    data.GetPressureTable().SetAdsorptionPoints(adsorption);
    data.GetPoAndTPart().havePoOverSample = poOverSample ? 1 : 0;
}
} // namespace

// The peak 0.9 is at index 2. With Po measured over the sample, desorption starts after it at 3
// and has 2 points. Otherwise the peak belongs to both branches, so desorption starts at 2 and has
// 3. The branch end is exclusive: 5 is one past the last index.
TEST_F(CollectedData, IsothermBranchesFollowThePeakAndPoOverTheSample)
{
    struct Case {
        bool poOverSample;
        uint16_t desorption;
        uint16_t start, end;
    };
    for (const Case& c : {Case{true, 2, 3, 5}, Case{false, 3, 2, 5}}) {
        auto data = Make();
        RelativePoints(*data, {0.1, 0.5, 0.9, 0.5, 0.1}, 3, c.poOverSample);
        GAD record;
        EXPECT_EQ(data->FillIsotherm(record), 0);
        EXPECT_EQ(record.adsorptionPoints, 3);
        EXPECT_EQ(record.desorptionPoints, c.desorption);
        EXPECT_EQ(record.GetBranchStart(false), c.start);
        EXPECT_EQ(record.GetBranchEnd(false), c.end);
        EXPECT_EQ(record.KeptPoints().GetCount(), 5);
        EXPECT_EQ(record.cyclesFound, 0);
        EXPECT_TRUE(record.adsorptiveName.IsEmpty());
        EXPECT_EQ(record.crossSectionalArea, 0);
    }
}

// After the first rise and fall (indexes 0 to 2) the pressure rises again. The record keeps those
// three points for the isotherm and holds all five separately. Since cyclesFound counts only the
// further cycles, it is 1 here and 0 for a plain isotherm.
TEST_F(CollectedData, FurtherCyclesAreSplitOff)
{
    auto data = Make();
    RelativePoints(*data, {0.1, 0.9, 0.1, 0.9, 0.1}, 2, true);
    GAD record;
    data->FillIsotherm(record);
    EXPECT_EQ(record.desorptionPoints, 1);
    EXPECT_EQ(record.cycleStarts, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(record.cycleEnds, (std::vector<int32_t>{1, 4}));
    EXPECT_EQ(record.cyclesFound, 1);
    EXPECT_EQ(record.KeptPoints().GetCount(), 3);
    EXPECT_EQ(record.AllPoints().GetCount(), 5);
    EXPECT_EQ(record.GetBranchStart(false), 2);
    EXPECT_EQ(record.GetBranchEnd(false), 3);
}

// The step from 0.5 to 0.49 is too small to count as a turn, so the search goes on to 0.9 at index
// 3. The trough is then the last point, index 5.
TEST(PeakAndTrough, ASmallDipDoesNotEndTheRise)
{
    size_t peak = 99, trough = 99;
    FindPeakAndTrough({0.1, 0.5, 0.49, 0.9, 0.3, 0.2}, 0, true, peak, trough);
    EXPECT_EQ(peak, 3u);
    EXPECT_EQ(trough, 5u);
    peak = trough = 99;
    // With no points the outputs are left untouched. The 99 is a marker that no index in these
    // inputs can equal.
    FindPeakAndTrough({}, 0, true, peak, trough);
    EXPECT_EQ(peak, 99u);
}

namespace {
// The model is local and new for each call, so tables from an earlier method cannot mix in. The
// rows are extracted before the model goes out of scope.
std::vector<chemitest::ReportTable> FreeSpaceTables(CGasAdsCollectedData& data)
{
    CReportModel model;
    CReportTypeData* report = model.AddReport(CStr(u"Collected"));
    data.AddFreeSpaceReport(report, model, true, nullptr);
    return chemitest::TablesOf(*report);
}
} // namespace

TEST_F(CollectedData, FreeSpaceRowsFollowTheMethod)
{
    auto data = Make();
    data->GetPoAndTPart().poType = PoAndTDC::Enter;
    // Two quasi-equilibrium points are present on purpose: they must not add rows or a second
    // table to this part of the report.
    data->GetFreeSpacePart().quasiTable.SetSize(2);
    struct Case {
        uint16_t method;
        std::vector<std::u16string> labels;
    };
    const std::u16string analysis = CStr(6694).Text(), ambient = CStr(6693).Text();
    // The quasi-equilibrium points follow in a table of their own (the free
    // space's tables).
    for (const Case& c : {Case{3, {CStr(6690).Text()}}, Case{7, {u""}}, Case{8, {}},
                          Case{2, {u"", ambient, analysis}}}) {
        data->GetFreeSpacePart().freespaceType = c.method;
        const auto tables = FreeSpaceTables(*data);
        ASSERT_EQ(tables.size(), 1u) << c.method;
        EXPECT_EQ(tables[0].title, CStr(6730).Text());
        std::vector<std::u16string> labels;
        for (const auto& row : tables[0].rows)
            labels.push_back(row.label);
        EXPECT_EQ(labels, c.labels) << c.method;
    }
    EXPECT_EQ(FreeSpaceTables(*data)[0].rows[0].value, CStr(6692).Text());
}

// The option belongs to the document, so the data is built on a document of its own instead of the
// fixture's. For these four methods the ambient row is absent and the last row carries the label
// 8252.
TEST_F(CollectedData, SimpleQuantitiesShowNoAmbientFreeSpace)
{
    TestDocument simple{{CGasAdsCollectedData::OptionSimpleQuantities}};
    auto data = Make(simple);
    const std::u16string ambient = CStr(6693).Text();
    for (uint16_t method : {0, 2, 4, 5}) {
        data->GetFreeSpacePart().freespaceType = method;
        const auto tables = FreeSpaceTables(*data);
        ASSERT_EQ(tables.size(), 1u);
        for (const auto& row : tables[0].rows)
            EXPECT_NE(row.label, ambient) << method;
        EXPECT_EQ(tables[0].rows.back().label, CStr(8252).Text()) << method;
    }
}

TEST_F(CollectedData, ReportWithoutHeaderOrAnalysisStillRecomputes)
{
    auto data = Make();
    FivePointsWithPo(*data, {100, 100, 100, 100, 100});
    CReportModel model;
    CReportTypeData* report = model.AddReport(CStr(u"Collected"));
    // With the first two switches off, the third alone still has to lead to a recompute. Value 1
    // is not set by the helper, so 30/100 = 0.3 can only have been calculated during AddToReport.
    SCollectedReportSwitches none{false, false, true};
    data->AddToReport(report, model, none, nullptr);
    EXPECT_DOUBLE_EQ(data->GetPressureTable().GetTable().GetAt(2).m_values[1], 0.3);
}

TEST_F(CollectedData, MetaDescriptionListsElevenMembers)
{
    auto data = Make();
    data->GetSpectra().Resize(2, 2);
    const NMeta::STypeValue tree = NMeta::DescribeObject(data.get());
    // Plain members and nested objects are listed separately, so only their sum is fixed. Adding
    // or dropping a described member changes this number.
    EXPECT_EQ(tree.members.size() + tree.nested.size(), 11u);
}

// Random records written and read back give the same bytes.
TEST_F(CollectedData, SeededRoundTripStress)
{
    // The fixed seed makes a failing round come back on the next run of the same build.
    std::mt19937 random(6207);
    for (int round = 0; round < 200; ++round) {
        auto data = Make();
        const int n = int(random() % 30);
        for (int i = 0; i < n; ++i)
            data->GetPressureTable().GetTable().Append(
                Point(double(random() % 100000) / 13, double(random() % 1000) / 7, int16_t(random() % 500)));
        // The modulus n + 1 allows 0 to n, so the count never exceeds the points, and it also
        // avoids a division by zero when n is 0.
        data->GetPressureTable().SetAdsorptionPoints(uint16_t(random() % (n + 1)));
        data->SetStoredFactors(double(random() % 100) / 1e4, double(random() % 100) / 1e5);
        const uint32_t masses = random() % 4;
        for (uint32_t m = 0; m < masses; ++m)
            data->GetSpectraMasses().Append(double(random() % 60));
        // The number of spectra is drawn independently of the number of points. Records whose
        // spectra do not fit their points must still be stored and read unchanged; only the
        // columns are tied to the masses.
        data->GetSpectra().Resize(uint32_t(random() % 3), masses);
        data->GetPoAndTPart().poType = uint16_t(random() % 9);
        data->GetFreeSpacePart().freespaceType = uint16_t(random() % 8);
        data->GetFreeSpacePart().quasiTable.SetSize(uint16_t(random() % 3));
        data->SetSerialNumber(CStr(std::to_string(random())));
        const std::string bytes = Bytes(*data);
        ASSERT_EQ(bytes.size(), data->GetStreamSize());
        auto back = Make();
        ASSERT_TRUE(ReadAll(*back, bytes));
        ASSERT_EQ(Bytes(*back), bytes);
        ASSERT_EQ(back->GetPointCount(), n);
        // The remainder is always smaller than the size, so the cut drops at least one byte and
        // the read has to fail.
        const size_t cut = random() % bytes.size();
        auto cutBack = Make();
        EXPECT_FALSE(ReadAll(*cutBack, bytes.substr(0, cut)));
    }
}

} // namespace collected_data_test
