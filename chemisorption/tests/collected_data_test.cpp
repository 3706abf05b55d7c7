// The collected data of a chemisorption sample: its record and the older
// ones, the fix-ups of reading, the listeners, the hub requests, the merge
// of what another holder wrote, the reduction and the conversion of the
// report selections of old files.

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <fstream>
#include <iterator>
#include <sstream>

#include "chemisorption/conditions/CAnalysisConditions.h"
#include "chemisorption/reports/CChemStatReportOptions.h"
#include "chemisorption/documents/CChemStatSampleInfo.h"
#include "chemisorption/ChemiOptionSets.h"
#include "chemisorption/documents/CollectedData.h"
#include "chemisorption/tests/ChemiSampleSupport.h"
#include "files/CSubsetFile.h"
#include "numeric/CFreeSpace.h"

namespace collected_data_test {

using chemitest::Bytes;
using chemitest::ReadBytes;
using chemitest::SampleFiles;
using chemitest::TestChemReport;
using chemitest::UseOptions;

namespace {

struct CollectedDataTest : SampleFiles {};

// Counts the notifications it gets. When several recorders share one order vector, each also
// appends its id, so a test can check who was told first. The vector stays owned by the test, and
// null means counting alone.
struct Recorder : CollectedDataListener {
    int told = 0;
    std::vector<int>* order = nullptr;
    int id = 0;
    void CollectedDataChanged(CollectedData&) override
    {
        ++told;
        if (order)
            order->push_back(id);
    }
};

// Fills a sample's collected data with something of every kind.
void Fill(CChemStatSample& sample)
{
    // AWrittenSampleReadsBackEqual looks many of these values up again by number, so a change here
    // needs the same change there.
    CollectedData& data = *sample.GetData();
    data.SetAnalysisTemperature(35.0);
    data.AddFirstIsothermPoint(10.0, 0.5, 30, 308.0, 297.0);
    data.AddFirstIsothermPoint(50.0, 1.5, 95, 308.5, 0.0);
    data.AddFirstIsothermPoint(120.0, 2.5, 160, 0.0, 0.0);
    data.AddRepeatIsothermPoint(11.0, 0.25, 400, 0.0, 0.0);
    // RowAt gives the stored row itself, so the flag lands in the table. Row 1 is the second
    // point, the one with pressure 50.
    data.GetFirstIsotherm().RowAt(1)->SetReport(3, true);
    data.AddExperimentEvent(CExperimentEvent(1, 1, CStr(u"Evac"), 600, CStr(u"He"), 20, 300, 30, 0));
    // 125 seconds is what the round trip expects to see as "2:05": two full minutes and 5 left
    // over.
    data.AddExperimentEvent(CExperimentEvent(2, 3, CStr(u"Flow"), 125, CStr(u"H2"), 300, 350, 60, 760));
    // The second rate of -1 has to survive the file as -1 although it is displayed as 0, so the
    // stored and the displayed value are checked apart.
    data.AddLeakTestResult(700, 0.002, -1, 0);
    data.SetMeasuredFreeSpace(17.5, 3);
    data.GetGasDescription().SetDescription(CStr(u"Hydrogen"));
    data.SetModelId(CStr(u"7310"));
    data.SetSerialNumber(CStr(u"1234"));
    data.SetPortNumber(1);
}

} // namespace

// Writes a filled sample, closes it and reads the file into a new one. Equal bytes alone would
// also result if the record left a field out on both sides, so single fields are compared with the
// values from Fill as well.
TEST_F(CollectedDataTest, AWrittenSampleReadsBackEqual)
{
    std::string written;
    {
        auto sample = Sample("a.smp");
        ASSERT_TRUE(sample->IsOpen());
        Fill(*sample);
        written = Bytes(*sample->GetData());
        // Other tests here compute offsets into a record from GetStreamSize, which works as long
        // as it matches the bytes really written.
        EXPECT_EQ(written.size(), sample->GetData()->GetStreamSize());
        // An empty file spec writes to the sample's own file, here a.smp. The block then ends, so
        // the first sample is gone before the file is opened again.
        ASSERT_TRUE(sample->WriteTo(CFileSpec()));
    }
    auto again = Sample("a.smp");
    CollectedData& data = *again->GetData();
    EXPECT_EQ(Bytes(data), written);
    ASSERT_EQ(data.GetFirstCount(), 3);
    // The arguments of AddFirstIsothermPoint do not fill the row in sequence: the first goes to
    // m_values[0], the second to m_values[2] and the third to m_kind.
    EXPECT_EQ(data.GetFirstIsotherm().GetAt(2).m_values[0], 120.0);
    EXPECT_EQ(data.GetFirstIsotherm().GetAt(2).m_values[2], 2.5);
    EXPECT_EQ(data.GetFirstIsotherm().GetAt(2).m_kind, 160);
    EXPECT_TRUE(data.GetFirstIsotherm().GetAt(1).HasReport(3));
    EXPECT_EQ(data.GetFirstIsotherm().GetFirstTemperature(1), 308.5);
    EXPECT_EQ(data.GetFirstIsotherm().GetSecondTemperature(0), 297.0);
    EXPECT_EQ(data.GetEventCount(), 2);
    EXPECT_EQ(data.GetExperimentLog().GetAt(1).GetTimeText().Text(), u"2:05");
    EXPECT_EQ(data.GetLeakTestResults().GetAt(0).GetDisplayedSecondRate().GetValue(), 0.0);
    EXPECT_EQ(data.GetLeakTestResults().GetAt(0).GetSecondRate().GetValue(), -1.0);
    EXPECT_EQ(data.GetCollectedFreeSpace().GetMeasuredFirst().GetValue(), 17.5);
    EXPECT_EQ(data.GetAnalysisTemperature(), 35.0);
    EXPECT_EQ(data.GetGasDescription().GetDescription().Text(), u"Hydrogen");
}

// The first byte of a record is its version. The test serialises one entry, then patches that
// byte, so the same bytes are read under both rules: the stored 0.005 is divided by 1000 again for
// version 8, giving 0.000005, and taken as it is for version 9.
TEST_F(CollectedDataTest, LeakRatesOfVersionEightAreScaledWithOption4115AndThoseOfNineAreNot)
{
    UseOptions({NChemiOption::LeakValueScaled, NChemiOption::EventTemperatures});
    auto sample = Sample("b.smp");
    CollectedData& data = *sample->GetData();
    data.AddLeakTestResult(60, 5.0, 7.0, 1);  // stored as 0.005 and 0.007
    std::string record = Bytes(data);
    for (auto [version, expected] : {std::pair{uint8_t(8), 0.000005}, std::pair{uint8_t(9), 0.005}}) {
        record[0] = char(version);
        ASSERT_TRUE(ReadBytes(data, record)) << int(version);
        // Looking at entry 0 in both passes also shows that a read replaces the leak table: had
        // the second read appended, entry 0 would still hold the rate of version 8.
        EXPECT_NEAR(data.GetLeakTestResults().GetAt(0).GetFirstRate().GetValue(), expected, 1e-15) << int(version);
    }
}

// Events of kind 5 stand both before and after the one to be kept, so a removal that handles one
// end of the log, or skips an entry after deleting, is noticed.
TEST_F(CollectedDataTest, ReadingDropsAnalysisEventsAndConvertsOldEventTemperatures)
{
    auto sample = Sample("c.smp");
    CollectedData& data = *sample->GetData();
    data.AddExperimentEvent(CExperimentEvent(1, 5, CStr(), 0, CStr(), 0, 0, 0, 0));
    data.AddExperimentEvent(CExperimentEvent(2, 1, CStr(u"Evac"), 0, CStr(), 300, 310, 0, 0));
    data.AddExperimentEvent(CExperimentEvent(3, 5, CStr(), 0, CStr(), 0, 0, 0, 0));
    std::string record = Bytes(data);
    // The record was taken before this read and still holds all three events with their
    // temperatures unchanged, which is why it can serve again for version 7 below.
    ASSERT_TRUE(ReadBytes(data, record));
    ASSERT_EQ(data.GetEventCount(), 1);
    EXPECT_EQ(data.GetExperimentLog().GetAt(0).GetKind(), 1);
    EXPECT_EQ(data.GetExperimentLog().GetAt(0).GetTemperature(), 310.0);
    // A version-7 record (option 4114 off) holds kelvin: lowered by 273.15.
    record[0] = 7;
    ASSERT_TRUE(ReadBytes(data, record));
    // The offset is the float 273.15f widened to double, about 273.149994. Subtracting the double
    // 273.15 would differ by some 6e-6 and fail this comparison.
    EXPECT_DOUBLE_EQ(data.GetExperimentLog().GetAt(0).GetFirstTemperature(), 300 - double(273.15f));
    EXPECT_DOUBLE_EQ(data.GetExperimentLog().GetAt(0).GetTemperature(), 310 - double(273.15f));
}

TEST_F(CollectedDataTest, AnEventCountBeyondTheBytesThatFollowFailsTheRead)
{
    auto sample = Sample("d.smp");
    CollectedData& data = *sample->GetData();
    data.AddExperimentEvent(CExperimentEvent(1, 1, CStr(), 0, CStr(), 0, 0, 0, 0));
    std::string record = Bytes(data);
    // The event table follows the head, the free space, the temperature and
    // the leak table.
    const size_t at = data.CollectedDataBase::GetStreamSize() + 44 + 8 + data.GetLeakTestResults().GetStreamSize() + 1;
    // Guards the computed offset: if the layout before the event table changes, the test stops
    // here and does not damage some other field.
    ASSERT_EQ(uint8_t(record[at]), 1);
    // With both low bytes at 0xFF the record claims 65535 events while one follows.
    record[at] = char(0xFF);
    record[at + 1] = char(0xFF);
    EXPECT_FALSE(ReadBytes(data, record));
    // The failed read may leave the log empty or with its earlier event, but must not have filled
    // it with entries that the record does not hold.
    EXPECT_LE(data.GetEventCount(), 1);
}

// Covers the order of listeners, nested updates and removal. Outside an update each change is told
// at once; inside, changes are collected until the outermost EndUpdate and told as one.
TEST_F(CollectedDataTest, ListenersHearOncePerChangeOrOncePerUpdate)
{
    auto sample = Sample("e.smp");
    CollectedData& data = *sample->GetData();
    std::vector<int> order;
    Recorder a, b;
    a.order = b.order = &order;
    a.id = 1;
    b.id = 2;
    data.AddListener(&a);
    data.AddListener(&b);
    data.AddListener(&a);  // moves to the end, told once
    data.AddFirstIsothermPoint(1, 1, 1, 0, 0);
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
    data.BeginUpdate();
    // Updates nest, so two EndUpdate calls are needed. The four changes that follow leave the
    // count at 1 after the inner end and raise it to 2, not 5, after the outer one.
    data.BeginUpdate();
    for (int i = 0; i < 3; ++i)
        data.AddFirstIsothermPoint(2, 2, 2, 0, 0);
    data.SetMeasuredFreeSpace(3, 1);
    data.EndUpdate();
    EXPECT_EQ(a.told, 1);
    data.EndUpdate();
    EXPECT_EQ(a.told, 2);
    EXPECT_EQ(b.told, 2);
    data.RemoveListener(&b);
    // Removing null has to be harmless and must leave the remaining listener registered.
    data.RemoveListener(nullptr);
    data.AddLeakTestResult(1, 1, 1, 1);
    EXPECT_EQ(a.told, 3);
    EXPECT_EQ(b.told, 2);
}

TEST_F(CollectedDataTest, PointsBeyondTheTemperatureArraysAreKeptAndTheCallerIsTold)
{
    auto sample = Sample("f.smp");
    CollectedData& data = *sample->GetData();
    for (int i = 0; i < CollectedData::TemperaturePoints; ++i)
        ASSERT_TRUE(data.AddFirstIsothermPoint(i, i, 0, 300, 298));
    // False does not mean the point was refused: the row is appended, but there is no place left
    // for its two temperatures.
    EXPECT_FALSE(data.AddFirstIsothermPoint(5000, 1, 0, 301, 299));
    EXPECT_FALSE(data.AddFirstIsothermPoint(5001, 1, 0, 301, 299));
    ASSERT_EQ(data.GetFirstCount(), CollectedData::TemperaturePoints + 2);
    EXPECT_EQ(data.GetFirstIsotherm().GetAt(CollectedData::TemperaturePoints).m_values[0], 5000.0);
    EXPECT_EQ(data.RecalculateIsotherms(), 0);
    // The reduction must also cope with rows that have no stored temperature; a NaN or infinity
    // here would mean it computed with a missing one.
    EXPECT_TRUE(std::isfinite(data.GetFirstIsotherm().GetAt(CollectedData::TemperaturePoints + 1).m_values[4]));
}

TEST_F(CollectedDataTest, AnIdealPointReducesByTheFirstFreeSpaceAndTheMass)
{
    auto sample = Sample("g.smp");
    CollectedData& data = *sample->GetData();
    sample->GetInfo()->GetSampleMass().mass = DSampleMass(0.5);
    data.GetCollectedFreeSpace().SetMeasuredFreeSpace(7.6, 0);  // entered first value
    data.AddFirstIsothermPoint(100.0, 2.0, 10, 0.0, 0.0);
    ASSERT_EQ(data.RecalculateIsotherms(), 0);
    const CPressureData& row = data.GetFirstIsotherm().GetAt(0);
    EXPECT_EQ(row.m_values[3], 100.0);
    EXPECT_NEAR(row.m_values[4], (2.0 - 100.0 / 760.0 * 7.6) / 0.5, 1e-12);
    // The own tables are never corrected.
    ASSERT_EQ(data.RecalculateTables(data.GetFirstIsotherm(), data.GetRepeatIsotherm(), true, 3.0), 0);
    // The correction of 3.0 was passed in with the sample's own tables, so the result stays at
    // 2.0.
    EXPECT_NEAR(data.GetFirstIsotherm().GetAt(0).m_values[4], (2.0 - 100.0 / 760.0 * 7.6) / 0.5, 1e-12);
    // A mass of 0 counts as 1 g.
    sample->GetInfo()->GetSampleMass().mass = DSampleMass(0.0);
    ASSERT_EQ(data.RecalculateIsotherms(), 0);
    // With the mass counted as 1 the amount is 2.0 - 1.0 = 1.0; a division by the stored 0 would
    // give infinity.
    EXPECT_NEAR(data.GetFirstIsotherm().GetAt(0).m_values[4], 2.0 - 100.0 / 760.0 * 7.6, 1e-12);
}

TEST_F(CollectedDataTest, TheFreeSpaceSourceTakesTheSecondValueFirst)
{
    UseOptions({NChemiOption::SecondFreeSpace});
    auto sample = Sample("h.smp");
    CChemStatCollFreespace& fs = sample->GetData()->GetCollectedFreeSpace();
    ASSERT_TRUE(fs.IsSecondValueInUse());
    fs.SetType(CChemStatCollFreespace::Measured);
    // With the second value in use, a measured free space is complete when both values are there,
    // so the first one alone still leaves it missing.
    EXPECT_TRUE(fs.IsMeasurementMissing());
    fs.SetMeasuredFreeSpace(9.0, 3);
    EXPECT_TRUE(fs.IsMeasurementMissing());  // the second is still missing
    fs.SetMeasuredSecond(4.0, 5);
    EXPECT_FALSE(fs.IsMeasurementMissing());
    const auto source = fs.BuildFreeSpaceSource();
    EXPECT_NE(dynamic_cast<CMeasuredFreeSpace*>(source.get()), nullptr);
    // The value set second answers GetValue, and the one set first answers GetColdValue; swapping
    // them would give 9.0 and 4.0.
    EXPECT_EQ(source->GetValue(true), 4.0);
    EXPECT_EQ(source->GetColdValue(true), 9.0);
    // Taking the conditions' values keeps what was measured.
    fs.CopyFromConditions(sample->GetConditions()->GetFreeSpace());
    EXPECT_EQ(fs.GetMeasuredFirst().GetValue(), 9.0);
    EXPECT_EQ(fs.GetFirstCode(), 3);
}

// The answers are 1 for a complete free space, 0 for a measured one whose value is still missing,
// and 2 for a request sent under a key other than the data's own.
TEST_F(CollectedDataTest, TheFreeSpaceRequestAnswersWhetherTheFreeSpaceIsComplete)
{
    auto sample = Sample("i.smp");
    CollectedData& data = *sample->GetData();
    CBaseRequest request(CollectedData::FreeSpaceRequest, 0, CBaseRequest::CarrierPlain);
    EXPECT_EQ(data.HandleRequest(data.GetOwnKey(), &request), 1);  // entered
    data.GetCollectedFreeSpace().SetType(CChemStatCollFreespace::Measured);
    EXPECT_EQ(data.HandleRequest(data.GetOwnKey(), &request), 0);
    data.SetMeasuredFreeSpace(5, 2);
    EXPECT_EQ(data.HandleRequest(data.GetOwnKey(), &request), 1);
    EXPECT_EQ(data.HandleRequest(HubKey(1, CStr(u"other")), &request), 2);
}

TEST_F(CollectedDataTest, AMergeInFileStateFiveTakesReportBitsZeroToTwentyNineOnly)
{
    {
        auto sample = Sample("j.smp");
        for (int i = 0; i < 3; ++i)
            sample->GetData()->AddFirstIsothermPoint(10.0 * (i + 1), 1, 0, 0, 0);
        // The file gets bits 0 to 29 set and bit 30 clear. The held copy below gets the exact
        // opposite, so each bit tells afterwards which side it came from.
        for (int i = 0; i < 3; ++i)
            for (int bit = 0; bit < 30; ++bit)
                sample->GetData()->GetFirstIsotherm().RowAt(uint16_t(i))->SetReport(bit, true);
        sample->GetData()->GetCollectedFreeSpace().SetEnteredSecond(12.0);
        ASSERT_TRUE(sample->WriteTo(CFileSpec()));
    }
    auto held = Sample("j.smp", 5);
    ASSERT_TRUE(held->IsOpen());
    ASSERT_EQ(held->GetData()->GetFileState(), 5);
    // The reference is taken before the merge and read after it, so the merge has to change the
    // rows of this table in place.
    CChemStatPressureTable& rows = held->GetData()->GetFirstIsotherm();
    for (int i = 0; i < 3; ++i) {
        for (int bit = 0; bit < 31; ++bit)
            rows.RowAt(uint16_t(i))->SetReport(bit, false);
        rows.RowAt(uint16_t(i))->SetReport(30, true);
        // Differs from the pressures 10, 20 and 30 in the file, so a merge that copied whole rows
        // would show.
        rows.RowAt(uint16_t(i))->m_values[0] = 99;
    }
    held->GetData()->MergeFromFile(held->GetRootFile());
    for (int i = 0; i < 3; ++i) {
        for (int bit = 0; bit < 30; ++bit)
            EXPECT_TRUE(rows.GetAt(uint16_t(i)).HasReport(bit)) << i << " " << bit;
        EXPECT_TRUE(rows.GetAt(uint16_t(i)).HasReport(30)) << i;
        EXPECT_EQ(rows.GetAt(uint16_t(i)).m_values[0], 99.0) << "only the selections are taken";
    }
    // The value came in when the held sample was opened; the merge must not lose it.
    EXPECT_EQ(held->GetData()->GetCollectedFreeSpace().GetEnteredSecond().GetValue(), 12.0);
}

// Rows 0 to 5 have pressures 10 to 60. A range ends halfway between the outermost chosen row and
// its neighbour: rows 2 to 4 (30 to 50) give (20 + 30) / 2 = 25 and (50 + 60) / 2 = 55. An
// unchosen row inside the range is excluded, and no chosen row gives the empty range 1000 to 1000.
TEST_F(CollectedDataTest, OldReportSelectionsBecomeFitRangesAndExcludedPoints)
{
    auto sample = Sample("k.smp");
    CChemStatReportOptions& options = *sample->GetReportOptions();
    options.UseFillerRod() = 0;
    CollectedData& data = *sample->GetData();
    struct Case {
        const char* what;
        std::vector<int> chosen;
        double low, high;
        std::vector<int> excluded;  // for the kind-1002 report
    } cases[] = {
        {"rows 2 to 4", {2, 3, 4}, 25, 55, {}},
        {"rows 2 and 4", {2, 4}, 25, 55, {3}},
        {"no row", {}, 1000, 1000, {}},
    };
    for (const Case& c : cases) {
        data.GetFirstIsotherm().RemoveAll();
        for (int i = 0; i < 6; ++i) {
            data.AddFirstIsothermPoint(10.0 * (i + 1), 0, 0, 0, 0);
            // Both selections are cleared on the new rows, so the chosen list of the case alone
            // decides what the conversion finds.
            for (int n : {0, 2})
                data.GetFirstIsotherm().RowAt(uint16_t(i))->SetReport(n, false);
        }
        for (int i : c.chosen)
            for (int n : {0, 2})
                data.GetFirstIsotherm().RowAt(uint16_t(i))->SetReport(n, true);
        ASSERT_EQ(data.RecalculateIsotherms(), 0);
        data.ConvertLegacyReportSelections(options);
        auto* fit = dynamic_cast<CChemStatReportType*>(options.GetReportList().FindById(1002));
        ASSERT_NE(fit, nullptr);
        EXPECT_EQ(fit->GetFitRange().GetFrom(), c.low) << c.what;
        EXPECT_EQ(fit->GetFitRange().GetTo(), c.high) << c.what;
        EXPECT_EQ(fit->GetPressureWindow().GetFrom(), 0.0) << c.what;
        EXPECT_EQ(fit->GetPressureWindow().GetTo(), 1000.0) << c.what;
        for (int i = 0; i < 6; ++i) {
            const bool excluded = std::find(c.excluded.begin(), c.excluded.end(), i) != c.excluded.end();
            // The conversion turns the meaning of bit 2 around: before it marks a row chosen for
            // the report, afterwards one excluded from it. In the second case row 3, at 40, ends
            // up marked, while rows 0, 1 and 5 lie outside the range and need no mark.
            EXPECT_EQ(data.GetFirstIsotherm().GetAt(uint16_t(i)).HasReport(2), excluded) << c.what << " row " << i;
            EXPECT_FALSE(data.GetFirstIsotherm().GetAt(uint16_t(i)).HasReport(0)) << c.what << " isotherm row " << i;
        }
    }
}

TEST_F(CollectedDataTest, EventsAndLeakTestsKeepTheirOldRecords)
{
    chemitest::Record leak;
    // The old form is 9 bytes long and keeps both rates as 16-bit integers. Written again, the
    // entry takes the 21 bytes of the current form.
    leak.U8(1).I16(90).U16(3).U16(4).I16(7);
    CLeakTestEntry entry;
    ASSERT_TRUE(ReadBytes(entry, leak.bytes));
    EXPECT_EQ(entry.GetFirstRate().GetValue(), 3.0);
    EXPECT_EQ(entry.GetSecondRate().GetValue(), 4.0);
    EXPECT_EQ(entry.GetResultText().Text(), CStr(13287).Text());
    EXPECT_EQ(Bytes(entry).size(), 21u);

    CExperimentEvent event;
    event.SetDefaults();
    EXPECT_EQ(event.GetKind(), 5);
    // NaN equals nothing, itself included, so a plain comparison could not check this default.
    EXPECT_TRUE(std::isnan(event.GetPressure()));
    CExperimentEvent pair(1, 3, CStr(), 0, CStr(u"H2"), 300, 310, 0, 5);
    pair.ConvertTemperaturesToCelsius();
    EXPECT_NEAR(pair.GetFirstTemperature(), 26.8500061035156, 1e-12);
    EXPECT_NEAR(pair.GetTemperature(), 36.8500061035156, 1e-12);
    CExperimentEvent oneZero(1, 3, CStr(), 0, CStr(), 0, 310, 0, 5);
    // A zero in either temperature leaves the pair unconverted, so 310 stays 310 and does not
    // become 36.85.
    oneZero.ConvertTemperaturesToCelsius();
    EXPECT_EQ(oneZero.GetTemperature(), 310.0);

    CExperimentLog empty;
    const std::string bytes = Bytes(empty);
    ASSERT_GE(bytes.size(), 6u);
    // The length is given because the literal contains zero bytes; without it the string would end
    // after the first byte.
    EXPECT_EQ(bytes.substr(0, 5), std::string("\x01\x00\x00\x00\x00", 5));
    CExperimentEvent defaults;
    defaults.SetDefaults();
    // An empty log still writes one event with default values behind its five leading bytes, so
    // its record is never just a head.
    EXPECT_EQ(bytes.substr(5), Bytes(defaults));
}

} // namespace collected_data_test

namespace collected_data_test {

namespace {
std::string StringRecord(const CStr& text)
{
    std::ostringstream out(std::ios::binary);
    text.Write(out);
    return out.str();
}

// Appends a list of numbers as a 32-bit count followed by the values.
void Doubles(chemitest::Record& r, std::initializer_list<double> values)
{
    r.U32(uint32_t(values.size()));
    for (double v : values)
        r.F64(v);
}
} // namespace

// A write that fails leaves the file as it was and is answered as a
// failure: the file may not grow (a limit the system keeps even for the
// super-user), so the larger block cannot be appended.
TEST_F(CollectedDataTest, AFailedWriteAnswersZeroAndLeavesTheOldFile)
{
    auto sample = Sample("w.smp");
    CollectedData& data = *sample->GetData();
    data.AddFirstIsothermPoint(10.0, 0.5, 30, 0.0, 0.0);
    ASSERT_TRUE(sample->WriteTo(CFileSpec()));
    const std::string path = FileAt("w.smp").GetFullPath().ToUtf8();
    // Opens the file anew on each call, so the comparison sees what is on disk at that moment.
    auto contents = [&path] {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string before = contents();
    ASSERT_FALSE(before.empty());
    // Raises the points in memory to 400 while the file holds 1, so the new block cannot fit into
    // the old size.
    for (int i = 1; i < 400; ++i)
        data.AddFirstIsothermPoint(10.0 + i, 0.5, int16_t(30 + i), 0.0, 0.0);

    rlimit old{};
    ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &old));
    // By default SIGXFSZ ends the process. Ignored, it lets the write beyond the limit fail with
    // an error that the code under test has to handle.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old;
    // Lowering the soft limit alone keeps the hard one as it was, so the process may raise it
    // again afterwards.
    limit.rlim_cur = before.size();
    ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &limit));
    // The result is kept and checked later: the limit holds for the whole process, so it and the
    // signal handler are restored before any expectation runs.
    const int written = data.WriteToFile(sample->GetRootFile());
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(written, 0);
    EXPECT_EQ(contents(), before);
    sample.reset();
    auto again = Sample("w.smp", 3);
    ASSERT_TRUE(again->IsOpen());
    // One point, not 400: the file still opens and holds the state of the first write.
    EXPECT_EQ(again->GetData()->GetFirstCount(), 1);
}

// Versions 3 to 5 keep the gas-property file name and the gas property
// record in their older form: the record is read by its own version (here
// 3: no atom count, factor, Kalrez flag, conductivity or heat capacity),
// the container's switch becomes 0, and the identity that follows reaches
// the base.
TEST_F(CollectedDataTest, VersionsThreeToFiveReadTheOlderGasPropertyForm)
{
    auto sample = Sample("old.smp");
    CollectedData& data = *sample->GetData();
    data.GetGasDescription().SetDescription(CStr(u"Hydrogen"));
    data.SetAnalysisTemperature(35.0);
    data.GetCompressibilityData().flag = 1;
    const std::string current = Bytes(data);
    // The current record ends with the gas-property file name and the compressibility data.
    // Cutting off their combined size leaves the head that the older versions share.
    const size_t tail = StringRecord(data.GetGasPropertyFileName()).size() + data.GetCompressibilityData().GetStreamSize();
    const std::string head = current.substr(0, current.size() - tail);

    chemitest::Record gas;
    gas.U8(3).F64(2.016).F64(0.289).F64(33.2).F64(9700).F64(13.8).F64(53.0);
    Doubles(gas, {0, 760});
    Doubles(gas, {77, 300});
    // A table of 2 by 2 numbers: its two dimensions, then the four values.
    gas.U32(2).U32(2).F64(1).F64(1).F64(0.98).F64(0.999);
    Doubles(gas, {760, 1e6});
    Doubles(gas, {0, 0});
    Doubles(gas, {1.4, 1.4});
    Doubles(gas, {28.4, 0});
    chemitest::Record identity;
    // Model, application name and port, in the order in which they are checked below.
    identity.Raw(StringRecord(CStr(u"2920"))).Raw(StringRecord(CStr(u"ChemiSoft"))).I16(3);

    // Version 3 keeps the temperature as 16 bits (taken from the conditions).
    const size_t temperatureAt = data.CollectedDataBase::GetStreamSize() + 44;
    std::string head3 = head;
    // 0x23 is 35, low byte first. Two bytes replace the eight of the double, so everything behind
    // them moves up by six, as a version 3 record requires.
    head3.replace(temperatureAt, 8, std::string("\x23\0", 2));

    for (uint8_t version : {3, 4, 5}) {
        const std::string& body = version == 3 ? head3 : head;
        chemitest::Record withFile;
        withFile.Raw(body).U8(0xE0).U8(1).Raw(StringRecord(CStr(u"C:\\gas\\H2.FPI"))).Raw(gas.bytes).Raw(identity.bytes);
        // The head was written with the current version byte, so it is overwritten to make the
        // reader take the older path.
        withFile.bytes[0] = char(version);
        // Set again on each pass, because the read before it left 0 and the check of the flag
        // below would then prove nothing.
        data.GetCompressibilityData().flag = 1;
        ASSERT_TRUE(ReadBytes(data, withFile.bytes)) << int(version);
        const CGasCompressibilityTable& table = data.GetCompressibilityData().record;
        EXPECT_EQ(data.GetGasPropertyFileName().Text(), u"C:\\gas\\H2.FPI");
        EXPECT_EQ(table.molecularWeight, 2.016);
        EXPECT_EQ(table.hardSphereDiameter, 0.289);
        EXPECT_EQ(table.triplePointPressure, 53.0);
        // The version 3 gas record lacks these fields, and the read gives them 1 as their value.
        EXPECT_EQ(table.numberOfAtoms, 1);
        EXPECT_EQ(table.factor, 1.0);
        EXPECT_EQ(table.specificHeatCapacity, 1.0);
        ASSERT_EQ(table.temperatures.GetCount(), 2u);
        EXPECT_EQ(table.temperatures[1], 300.0);
        EXPECT_EQ(table.vliquid[0], 28.4);
        EXPECT_EQ(data.GetCompressibilityData().flag, 0);
        // The identity stands behind the gas record, so it comes out right only when that record
        // was read to exactly its last byte.
        EXPECT_EQ(data.GetModelId().Text(), u"2920");
        EXPECT_EQ(data.GetApplicationName().Text(), u"ChemiSoft");
        EXPECT_EQ(data.GetPortNumber(), 3);
        EXPECT_EQ(data.GetGasDescription().GetDescription().Text(), u"Hydrogen");
        // For version 3 the temperature is not taken from the record, so the 35 in the head says
        // nothing about the result.
        if (version > 3) {
            EXPECT_EQ(data.GetAnalysisTemperature(), 35.0);
        }

    }
}

} // namespace collected_data_test
