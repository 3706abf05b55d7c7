// The parts of the gas-adsorption analysis conditions: preparation,
// equilibration, backfill at the end, dosing and free-space options. Their
// records in every version, truncated and damaged records, and the report
// rows their options choose.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "foundation/tests/GermanNumbers.h"
#include "foundation/tests/EnglishNumbers.h"
#include "gasads/conditions/CGasAdsAnalysisBackf.h"
#include "gasads/conditions/CGasAdsAnalysisEquil.h"
#include "gasads/conditions/CGasAdsAnalysisPrep.h"
#include "gasads/conditions/CGasAdsDoseOpt.h"
#include "gasads/conditions/CGasAdsFreespace.h"
#include "gasads/conditions/CGasAdsPressureOpt.h"
#include "gasads/editors/CGasAdsDoseOptEditor.h"
#include "gasads/tests/GasAdsTestSupport.h"
#include "reports/CReportColumnTable.h"
#include "reports/CReportModel.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTypeData.h"

namespace condition_parts_test {

using gasadstest::Bytes;
using gasadstest::ReadBytes;
using gasadstest::Record;

namespace {

// A preparation record of a version with values that differ from the
// defaults; version 5 and later carry a heating table of the given kind.
std::string PrepRecord(uint8_t v, int16_t tableKind = 3)
{
    // The fields follow the order of the record, not that of the versions that brought them: the
    // word of version 3 comes before the double of version 2, and version 6's double before
    // version 4's. Without the table a version 6 record has 1 + 2 + 24 + 4 + 2 + 8 + 8 + 8 + 28 +
    // 4 = 89 bytes, the figure the size test uses.
    Record r;
    r.U8(v).U16(1).F64(7.0).F64(8.0).F64(2.5).U16(1).U16(300);
    if (v >= 3)
        r.U16(1);
    if (v >= 2)
        r.F64(20.0);
    if (v >= 6)
        r.F64(0.001);
    if (v >= 4)
        r.F64(123.0);
    if (v >= 5) {
        r.U16(0).U16(1).F64(200.0).F64(5.0).F64(50.0);
        // Table version 2 with one step (entry version 4), then its kind.
        r.U8(2).U16(1).U8(4).F64(150.0).F64(10.0).F64(2.0).F64(3.0).U16(60).I16(tableKind);
        r.U32(2);
    }
    return r.bytes;
}

// Every cut of a record fails the read and leaves the defaults.
template <class T>
void ExpectEveryCutFails(const std::string& record, const std::function<void(T&)>& disturb,
                         const std::function<std::unique_ptr<T>()>& make)
{
    // T has to be named in the calls, because a lambda is not a std::function and gives the
    // compiler nothing to deduce it from.
    const std::string defaults = Bytes(*make());
    for (size_t n = 0; n < record.size(); ++n) {
        // A fresh object is changed through disturb before each read. A reader that failed early
        // and left the object as it was would keep that change, so the comparison demands that a
        // failure resets it.
        std::unique_ptr<T> object = make();
        disturb(*object);
        EXPECT_FALSE(ReadBytes(*object, record.substr(0, n))) << "cut at " << n;
        EXPECT_EQ(Bytes(*object), defaults) << "cut at " << n;
    }
}

std::vector<std::u16string> Labels(const chemitest::ReportTable& table) { return chemitest::LabelsOf(table); }

// The look-up happens here, so the tests switch to the resource texts before they build their
// lists of expected labels.
std::vector<std::u16string> Texts(std::initializer_list<int> ids)
{
    std::vector<std::u16string> texts;
    for (int id : ids)
        texts.push_back(CStr(id).Text());
    return texts;
}

// The cells of column `c` of the n-th table item of a report.
std::vector<std::u16string> ColumnCells(const CReportTypeData& report, int n, int c)
{
    std::vector<std::u16string> cells;
    int seen = 0;
    for (int i = 0; i < report.GetItemCount(); ++i) {
        auto* table = dynamic_cast<CReportTableData*>(report.GetItem(i));
        // Items that are not tables are passed over before seen is raised, so n counts from 0
        // among the tables alone. After the match seen lies above n and no later table adds cells;
        // if there are fewer tables, the result is empty.
        if (!table || seen++ != n)
            continue;
        for (const CStr& text : table->GetColumnInfo(c)->column->GetTexts())
            cells.push_back(text.Text());
    }
    return cells;
}

} // namespace

// ---- preparation --------------------------------------------------------------------------

TEST(AnalysisPreparation, OlderVersionsFillWhatTheyLackWithTheDefaults)
{
    CGasAdsAnalysisPrep prep;
    // Version 3 has no rate, and a successful read leaves the object's own value in place; 77
    // shows this. The same does not hold for auxFlag, which version 1 lacks and which the read
    // sets back to 0.
    prep.evacRatePerMinute = 77.0;
    ASSERT_TRUE(ReadBytes(prep, PrepRecord(3)));
    EXPECT_EQ(prep.auxFlag, 1);
    EXPECT_EQ(prep.vacSet.GetValue(), 20.0);
    EXPECT_EQ(prep.vacuumLevel.GetValue(), 0.05);
    EXPECT_EQ(prep.evacRatePerMinute, 77.0);
    EXPECT_EQ(prep.backfillOn, 1);
    EXPECT_EQ(prep.heatingOn, 0);
    EXPECT_EQ(prep.heatingTable.GetCount(), 0);
    EXPECT_EQ(prep.elevatorOperation, 0);

    CGasAdsAnalysisPrep first;
    first.auxFlag = 1;
    ASSERT_TRUE(ReadBytes(first, PrepRecord(1)));
    EXPECT_EQ(first.auxFlag, 0);
    EXPECT_EQ(first.vacSet.GetValue(), 10.0);
    EXPECT_EQ(first.timedStepDuration, 300);
}

TEST(AnalysisPreparation, EveryWriteIsVersionSixOfEightyNineBytesPlusTheTable)
{
    for (uint8_t v = 1; v <= 6; ++v) {
        SCOPED_TRACE(int(v));
        CGasAdsAnalysisPrep prep;
        // The table is written with kind 0 so that the 3 expected below cannot come from the
        // record: the read puts the preparation's own kind in its place. Versions below 5 carry no
        // table and end with the same kind.
        ASSERT_TRUE(ReadBytes(prep, PrepRecord(v, 0)));
        const std::string written = Bytes(prep);
        EXPECT_EQ(uint8_t(written[0]), 6);
        EXPECT_EQ(written.size(), 89u + prep.heatingTable.GetStreamSize());
        EXPECT_EQ(prep.GetStreamSize(), written.size());
        // A stored table of another kind carries the preparation's kind.
        EXPECT_EQ(prep.heatingTable.GetDegasType(), 3);
        CGasAdsAnalysisPrep back;
        ASSERT_TRUE(ReadBytes(back, written));
        EXPECT_EQ(Bytes(back), written);
    }
    CGasAdsAnalysisPrep prep;
    ASSERT_TRUE(ReadBytes(prep, PrepRecord(6)));
    EXPECT_EQ(prep.vacuumLevel.GetValue(), 0.001);
    EXPECT_EQ(prep.svTempTarget.GetValue(), 200.0);
    ASSERT_EQ(prep.heatingTable.GetCount(), 1);
    EXPECT_EQ(prep.heatingTable.GetEntry(0).GetSoakTemp().GetValue(), 150.0);
    EXPECT_EQ(prep.elevatorOperation, 2);
    EXPECT_EQ(Bytes(CGasAdsAnalysisPrep()).size(), 89u + 5u);
}

TEST(AnalysisPreparation, DamagedRecordsFailCleanly)
{
    auto make = [] { return std::make_unique<CGasAdsAnalysisPrep>(); };
    auto disturb = [](CGasAdsAnalysisPrep& p) {
        p.auxFlag = 1;
        p.evacRatePerMinute = 5;
    };
    for (uint8_t v = 1; v <= 6; ++v)
        ExpectEveryCutFails<CGasAdsAnalysisPrep>(PrepRecord(v), disturb, make);
    // A heating table of six steps does not fit its room.
    std::string record = PrepRecord(6);
    // Counted back from the end: 4 bytes for the last field, 2 for the table's kind, 35 for its
    // one step (1 + 4 * 8 + 2) and 2 for the count itself. In this record of 129 bytes that is
    // offset 86, the low byte of the count, since words are stored low byte first.
    const size_t countAt = record.size() - 4 - 2 - 35 - 2;
    record[countAt] = 6;
    CGasAdsAnalysisPrep prep;
    EXPECT_FALSE(ReadBytes(prep, record));
}

TEST(AnalysisPreparation, ReportRowsFollowTheOptions)
{
    chemitest::UseResourceTexts();
    struct Case {
        std::initializer_list<int32_t> options;
        uint16_t unrestricted;
        std::vector<std::u16string> first;
        std::vector<std::u16string> second;
    };
    // Each case pairs an option set with the labels of two tables. The first two share their
    // options and differ in unrestricted alone, which drops the labels 6667 and 6670 when it is 1.
    // An empty second list still stands for a table, one without rows, so these cases also expect
    // two tables.
    const Case cases[] = {
        {{1037, 1040}, 1, Texts({6666, 6716, 6671}), {}},
        {{1037, 1040}, 0, Texts({6666, 6667, 6670, 6716, 6671}), {}},
        // the vacuum level, which the page shows in place of the set point
        {{1040, 1050}, 1, Texts({6666, 6717, 6671}), {}},
        {{1030, 1033}, 0, Texts({6667, 6671}), Texts({6680})},
        {{1042, 1038}, 0, Texts({8253, 6714, 6717, 6671, 8254}), Texts({8255})},
        {{1038}, 0, Texts({6666, 6671}), Texts({6718})},
    };
    for (const Case& c : cases) {
        chemitest::TestDocument document(c.options);
        CGasAdsAnalysisPrep prep(&document);
        prep.unrestrictedEvacuation = c.unrestricted;
        CReportModel model;
        CReportTypeData* report = model.AddReport(CStr(u"Options"));
        ASSERT_NE(prep.AddReportRows(report, model, nullptr, true), nullptr);
        const auto tables = chemitest::TablesOf(*report);
        ASSERT_EQ(tables.size(), 2u);
        EXPECT_EQ(Labels(tables[0]), c.first);
        EXPECT_EQ(Labels(tables[1]), c.second);
    }
    // With heating on, the step table sits between the two tables.
    chemitest::TestDocument document({1042});
    CGasAdsAnalysisPrep prep(&document);
    prep.heatingOn = 1;
    prep.elevatorOperation = 1;
    prep.heatingTable.InsertEntry(CDegasTableEntry(), 0);
    CReportModel model;
    CReportTypeData* report = model.AddReport(CStr(u"Options"));
    prep.AddReportRows(report, model, nullptr, true);
    ASSERT_EQ(report->GetItemCount(), 3);
    const auto tables = chemitest::TablesOf(*report);
    EXPECT_EQ(Labels(tables[0]).back(), CStr(8347).Text());
    EXPECT_EQ(ColumnCells(*report, 1, 0), std::vector<std::u16string>{u"1"});
    EXPECT_EQ(tables[2].rows[0].value, CStr(8257).Text());
}

// ---- equilibration ------------------------------------------------------------------------

TEST(AnalysisEquilibration, OlderVersionsHoldOneInterval)
{
    CGasAdsAnalysisEquil equil;
    // Version 1 stores neither the method nor its value, so both keep what is set here; version 2
    // below stores them and overwrites 1 and 33 with 0 and 4.
    equil.analysisMethod = 1;
    equil.methodValue = 33;
    ASSERT_TRUE(ReadBytes(equil, Record().U8(1).U16(12).U16(300).bytes));
    EXPECT_EQ(equil.intervalCount, 1);
    EXPECT_EQ(equil.intervals[0].interval, 12);
    EXPECT_EQ(equil.intervals[0].pressure, 1.0);
    EXPECT_EQ(equil.highPressureDelay, 300);
    EXPECT_EQ(equil.analysisMethod, 1);
    EXPECT_EQ(equil.methodValue, 33);
    ASSERT_TRUE(ReadBytes(equil, Record().U8(2).U16(7).U16(200).U16(0).U16(4).bytes));
    EXPECT_EQ(equil.analysisMethod, 0);
    EXPECT_EQ(equil.methodValue, 4);
    // Every write holds all ten rows: 109 bytes.
    const std::string written = Bytes(equil);
    EXPECT_EQ(written.size(), 109u);
    EXPECT_EQ(uint8_t(written[0]), 3);
}

TEST(AnalysisEquilibration, AStoredCountAboveTenIsClippedAndCutsFail)
{
    Record r;
    // The count says 11, but the record holds ten rows. Reading takes the ten and clips the count,
    // where a reader that followed the count would take the delay and the words after it for an
    // eleventh row.
    r.U8(3).U16(11);
    for (int i = 0; i < 10; ++i)
        r.U16(uint16_t(10 + i)).F64(0.1 * (i + 1));
    r.U16(500).U16(0).U16(10);
    CGasAdsAnalysisEquil equil;
    ASSERT_TRUE(ReadBytes(equil, r.bytes));
    EXPECT_EQ(equil.intervalCount, 10);
    EXPECT_EQ(equil.intervals[9].interval, 19);
    CReportModel model;
    equil.AddReportRows(model.AddReport(CStr(u"Options")), model, nullptr, false, true);

    auto make = [] { return std::make_unique<CGasAdsAnalysisEquil>(); };
    auto disturb = [](CGasAdsAnalysisEquil& e) { e.highPressureDelay = 1; };
    ExpectEveryCutFails<CGasAdsAnalysisEquil>(r.bytes, disturb, make);
    ExpectEveryCutFails<CGasAdsAnalysisEquil>(Record().U8(2).U16(7).U16(200).U16(0).U16(4).bytes, disturb, make);
}

TEST(AnalysisEquilibration, TheReportShowsAbsolutePressuresWithoutTheDelayTable)
{
    gasadstest::EnglishNumbers english;  // the report's numbers as English shows them
    chemitest::UseResourceTexts();
    chemitest::TestDocument document({});
    CGasAdsAnalysisEquil equil(&document);
    equil.intervalCount = 2;
    // These are relative pressures; with the high-pressure flag the report shows them in absolute
    // units, 1 standing for 1000, so 0.5 becomes 500.0.
    equil.intervals[0] = {5, 0.2};
    equil.intervals[1] = {9, 0.5};
    for (bool highPressure : {false, true}) {
        CReportModel model;
        CReportTypeData* report = model.AddReport(CStr(u"Options"));
        equil.AddReportRows(report, model, nullptr, highPressure, true);
        EXPECT_EQ(report->GetItemCount(), highPressure ? 1 : 2);
        const auto pressures = ColumnCells(*report, 0, 1);
        ASSERT_EQ(pressures.size(), 2u);
        EXPECT_EQ(pressures[1].substr(0, 5), highPressure ? u"500.0" : u"0.500");
        EXPECT_EQ(ColumnCells(*report, 0, 2), (std::vector<std::u16string>{u"5", u"9"}));
    }
    chemitest::TestDocument methods({1029});
    // Moving the object to another document changes the rows it reports, because the options are
    // taken from the owner when the report is built. With option 1029 and method 1, one table of
    // two rows is left in place of the interval table.
    equil.SetOwner(&methods);
    equil.analysisMethod = 1;
    CReportModel model;
    CReportTypeData* report = model.AddReport(CStr(u"Options"));
    equil.AddReportRows(report, model, nullptr, false, true);
    const auto tables = chemitest::TablesOf(*report);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(Labels(tables[0]), Texts({6924, 6911}));
    EXPECT_EQ(tables[0].rows[0].value, CStr(6927).Text());
}

// ---- backfill at the end ------------------------------------------------------------------

TEST(AnalysisBackfill, TheGasOfEveryVersion)
{
    struct Case {
        std::string record;
        std::u16string gas;
    };
    // Version 2 stores the name in a fixed field of 16 single-byte characters, so the short name
    // is padded with nulls to fill it.
    std::string narrow("CO2");
    narrow.resize(16, '\0');
    std::ostringstream name(std::ios::binary);
    CStr(u"Ar").Write(name);
    // Each version stores the gas in its own way: version 1 as a number, 0 for He and 7 for N2,
    // version 2 as the padded narrow name and version 3 as a string in the form CStr writes.
    const Case cases[] = {
        {Record().U8(1).U16(0).U16(1).U16(0).bytes, u"He"},
        {Record().U8(1).U16(0).U16(1).U16(7).bytes, u"N2"},
        {Record().U8(2).U16(0).U16(1).Raw(narrow).bytes, u"CO2"},
        {Record().U8(3).U16(0).U16(1).Raw(name.str()).bytes, u"Ar"},
    };
    for (const Case& c : cases) {
        CGasAdsAnalysisBackf backfill;
        // The extra Z shows where the read stops. It must still be there afterwards, so a version
        // may take neither fewer nor more bytes than its record has.
        std::istringstream in(c.record + "Z", std::ios::binary);
        ASSERT_TRUE(backfill.Read(in));
        EXPECT_EQ(in.get(), 'Z');
        EXPECT_EQ(backfill.terminationFlag, 0);
        EXPECT_EQ(backfill.backfillGasName.Text(), c.gas);
        const std::string written = Bytes(backfill);
        EXPECT_EQ(written.size(), backfill.GetStreamSize());
        auto make = [] { return std::make_unique<CGasAdsAnalysisBackf>(); };
        ExpectEveryCutFails<CGasAdsAnalysisBackf>(
            c.record, [](CGasAdsAnalysisBackf& b) { b.backfillOn = 0; }, make);
    }
}

TEST(AnalysisBackfill, TheReportTakesTheAdsorptiveWithOption1047)
{
    chemitest::UseResourceTexts();
    chemitest::TestDocument plain({});
    chemitest::TestDocument adsorptive({1047});
    CTermBackfillAdsorptiveData gas(&adsorptive, CStr(u"Kr"));
    gas.SetName(CStr(u"Krypton"));
    CGasAdsAnalysisBackf backfill(&plain, &gas);
    backfill.backfillGasName = CStr(u"He");
    for (CCoordSubset* owner : {static_cast<CCoordSubset*>(&plain), static_cast<CCoordSubset*>(&adsorptive)}) {
        backfill.SetOwner(owner);
        CReportModel model;
        CReportTypeData* report = model.AddReport(CStr(u"Options"));
        backfill.AddReportRows(report, model, nullptr, true);
        const auto tables = chemitest::TablesOf(*report);
        ASSERT_EQ(tables.size(), 1u);
        if (owner == &plain) {
            EXPECT_EQ(Labels(tables[0]), Texts({6712, 6713, 6714}));
            EXPECT_EQ(tables[0].rows[2].value, u"He");
        } else {
            // With option 1047 the first row drops out and the gas moves from row 2 to row 1,
            // taken from the adsorptive's name instead of backfillGasName, which still says He.
            EXPECT_EQ(Labels(tables[0]), Texts({6713, 6714}));
            EXPECT_EQ(tables[0].rows[1].value, u"Krypton");
        }
    }
}

// ---- dosing options -----------------------------------------------------------------------

namespace {
std::string DoseRecord(uint8_t v, std::initializer_list<double> starts, int16_t doseType = 0)
{
    Record r;
    // An entry takes 1 + 8 + 2 + 8 + 8 = 27 bytes. The head of 3 bytes and the version 2 tail of 2
    // + 3 * 8 = 26 make the 29 bytes of an empty version 2 record.
    r.U8(v).U16(uint16_t(starts.size()));
    for (double p : starts)
        r.U8(2).F64(p).I16(doseType).F64(3.5).F64(12.0);
    if (v >= 2)
        r.I16(1).F64(0.5).F64(2.0).F64(30.0);
    return r.bytes;
}
} // namespace

TEST(DosingOptions, RecordsOfBothVersionsAndTheirSizes)
{
    CGasAdsDoseOpt written;
    // These two settings are not part of the record: the object that reads it shows the defaults
    // 0.01 and 5.0, not 9.
    written.fixedAmount = 9;
    written.percentSetting = 9;
    CGasAdsDoseOpt options;
    ASSERT_TRUE(ReadBytes(options, Bytes(written)));
    EXPECT_EQ(options.fixedAmount, 0.01);
    EXPECT_EQ(options.percentSetting, 5.0);
    ASSERT_TRUE(ReadBytes(options, DoseRecord(1, {0.1, 0.3})));
    EXPECT_EQ(options.GetEntryCount(), 2);
    EXPECT_EQ(options.lowPressureDosing, 0);
    EXPECT_EQ(options.lowPressureDose, 0.01);
    EXPECT_EQ(options.lowPressureRangeMax, 999.0);

    const std::string ten = DoseRecord(2, {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 0.95});
    ASSERT_TRUE(ReadBytes(options, ten));
    EXPECT_EQ(options.GetEntryCount(), 10);
    EXPECT_EQ(options.GetEntry(9)->startPressure.GetValue(), 0.95);
    EXPECT_EQ(options.lowPressureRangeMax, 30.0);
    EXPECT_EQ(Bytes(options), ten);
    EXPECT_EQ(options.GetStreamSize(), 29u + 270u);
    ASSERT_TRUE(ReadBytes(options, DoseRecord(2, {})));
    EXPECT_EQ(options.GetEntryCount(), 0);
    EXPECT_EQ(options.GetStreamSize(), 29u);
}

TEST(DosingOptions, ACountAboveTenAndCutsFailWithEmptyOptions)
{
    Record eleven;
    // The record is complete, with eleven entries and the tail, so the read fails on the count and
    // not for want of bytes.
    eleven.U8(2).U16(11);
    for (int i = 0; i < 11; ++i)
        eleven.U8(2).F64(0.1).I16(0).F64(1).F64(1);
    eleven.I16(1).F64(0.5).F64(2.0).F64(30.0);
    CGasAdsDoseOpt options;
    options.InsertEntryAt(new CGasAdsDoseOptEntry, 0);
    options.lowPressureDosing = 1;
    EXPECT_FALSE(ReadBytes(options, eleven.bytes));
    EXPECT_EQ(options.GetEntryCount(), 0);
    EXPECT_EQ(options.lowPressureDosing, 0);

    auto make = [] { return std::make_unique<CGasAdsDoseOpt>(); };
    auto disturb = [](CGasAdsDoseOpt& o) {
        o.InsertEntryAt(new CGasAdsDoseOptEntry, 0);
        o.lowPressureRangeMin = 3;
    };
    ExpectEveryCutFails<CGasAdsDoseOpt>(DoseRecord(2, {0.1, 0.2, 0.3}), disturb, make);
    ExpectEveryCutFails<CGasAdsDoseOpt>(DoseRecord(1, {0.1, 0.2}), disturb, make);
}

TEST(DosingOptions, ListEditsAndTheAscendingRun)
{
    struct Case {
        std::vector<double> starts;
        uint16_t ascending;
    };
    // The run counts entries from the start for as long as no start pressure falls below the one
    // before. Equal neighbours belong to it: 0.1, 0.2, 0.2, 0.5 give 4, and 0.3 ends the run.
    const Case cases[] = {{{}, 0}, {{0.4}, 1}, {{0.1, 0.2, 0.2, 0.5, 0.3}, 4}, {{0.1, 0.5, 0.9}, 3}, {{0.9, 0.1}, 1}};
    for (const Case& c : cases) {
        CGasAdsDoseOpt options;
        for (double p : c.starts) {
            auto* entry = new CGasAdsDoseOptEntry;
            entry->startPressure = DPressureRel(p);
            options.InsertEntryAt(entry, options.GetEntryCount());
        }
        EXPECT_EQ(options.AscendingPrefixLength(), c.ascending);
    }
    CGasAdsDoseOpt options;
    for (double p : {0.1, 0.3, 0.2}) {
        auto* entry = new CGasAdsDoseOptEntry;
        entry->startPressure = DPressureRel(p);
        options.InsertEntryAt(entry, 0);
    }
    options.RemoveEntryAt(1);
    ASSERT_EQ(options.GetEntryCount(), 2);
    EXPECT_EQ(options.GetEntry(0)->startPressure.GetValue(), 0.2);
    EXPECT_EQ(options.GetEntry(1)->startPressure.GetValue(), 0.1);
    EXPECT_EQ(options.GetEntry(2), nullptr);
    // The array is looked at directly as well: the slot freed by the removal is set to null, not
    // left pointing at an entry that moved down.
    EXPECT_EQ(options.entries[2], nullptr);
}

TEST(DosingOptions, TheReportShowsTheValueOfEachEntrysDoseType)
{
    // The numbers shown are read as an English user writes them.
    EnglishNumbers english;
    chemitest::UseResourceTexts();
    chemitest::TestDocument document({1034});
    CGasAdsDoseOpt options(&document);
    for (uint16_t type : {0, 1, 5}) {
        auto* entry = new CGasAdsDoseOptEntry;
        entry->doseType = type;
        options.InsertEntryAt(entry, options.GetEntryCount());
    }
    options.lowPressureDosing = 1;
    CReportModel model;
    CReportTypeData* report = model.AddReport(CStr(u"Options"));
    options.AddToReport(report, model, nullptr);
    ASSERT_EQ(report->GetItemCount(), 2);
    // Column 1 is blank for the types 1 and 5 and column 2 for 0 and 5, so an entry shows a value
    // where its dose type uses one and a single space elsewhere.
    EXPECT_EQ(ColumnCells(*report, 0, 1)[1], u" ");
    EXPECT_EQ(ColumnCells(*report, 0, 2), (std::vector<std::u16string>{u" ", u"10.00", u" "}));
    EXPECT_EQ(ColumnCells(*report, 0, 1)[2], u" ");
    const auto tables = chemitest::TablesOf(*report);
    EXPECT_EQ(tables[1].title, CStr(6787).Text() + u" options");
    EXPECT_EQ(Labels(tables[1]), Texts({6661, 6662, 6663, 6664}));
}

// The numbers of the dosing and pressure options as the report and the
// dosing page's list show them: with the user's decimal sign, as the
// formatted quantities beside them.
TEST(DosingOptions, TheReportAndTheListShowTheUsersDecimalSign)
{
    chemitest::UseResourceTexts();
    struct Case {
        bool german;
        std::u16string parameter, listParameter, tolerance;
    };
    const Case cases[] = {
        {true, u"10,00", u" 10,000", u"5,0% or 5,000 mmHg"},
        {false, u"10.00", u" 10.000", u"5.0% or 5.000 mmHg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.german ? "German" : "English");
        // The language is known only at run time, so one of two guards is built in place. Both are
        // declared inside the loop and end with its pass, which keeps the first language from
        // reaching the second.
        std::optional<GermanNumbers> german;
        std::optional<EnglishNumbers> english;
        if (c.german)
            german.emplace();
        else
            english.emplace();
        chemitest::TestDocument document({1034});
        CGasAdsDoseOpt dosing(&document);
        auto* entry = new CGasAdsDoseOptEntry;
        entry->doseType = CGasAdsDoseOptEntry::ByParameter;
        dosing.InsertEntryAt(entry, 0);
        CReportModel model;
        CReportTypeData* report = model.AddReport(CStr(u"Options"));
        dosing.AddToReport(report, model, nullptr);
        const auto parameters = ColumnCells(*report, 0, 2);
        ASSERT_EQ(parameters.size(), 1u);
        EXPECT_EQ(parameters[0], c.parameter);
        const std::u16string line = CGasAdsDoseOptEditor::GetListText(*entry, false).Text();
        // Only the end of the line is compared, with its leading space so that a longer number is
        // not accepted. The line must be at least as long as the expected text, as the subtraction
        // is unsigned.
        EXPECT_EQ(line.substr(line.size() - c.listParameter.size()), c.listParameter) << CStr(line).ToUtf8();

        CGasAdsPressureOpt pressures(&document);
        CReportModel pressureModel;
        CReportTypeData* pressureReport = pressureModel.AddReport(CStr(u"Options"));
        ASSERT_NE(pressures.AddReportTable(pressureReport, pressureModel, nullptr, false, true), nullptr);
        const auto tables = chemitest::TablesOf(*pressureReport);
        ASSERT_EQ(tables.size(), 1u);
        // Without this flag a report that had no such row would pass, because the comparison
        // inside the loop would not run.
        bool found = false;
        for (const auto& row : tables[0].rows)
            if (row.label == CStr(6656).Text()) {
                found = true;
                EXPECT_EQ(row.value, c.tolerance);
            }
        EXPECT_TRUE(found);
    }
}

// ---- free-space options -------------------------------------------------------------------

namespace {
std::string FreeSpaceRecord(uint8_t v, uint16_t type, double evacuation = 2.0, uint16_t outgas = 300)
{
    Record r;
    r.U8(v).U16(type).I16(0);
    // From version 4 on the outgassing word sits right after the evacuation time, the duration is
    // a double instead of a 16-bit word, and a second set of three doubles follows.
    if (v >= 4) {
        r.F64(evacuation).I16(1).F64(outgas).F64(20.0).F64(50.0).F64(0.5).F64(21.0).F64(51.0);
    } else {
        r.F64(evacuation).F64(20.0).F64(50.0).I16(1).U16(outgas);
    }
    // Versions 3 and 4 end with a word that version 5 does not have; it must be read past, or the
    // byte after the record would not be found. It accounts for 35 against 33 bytes and 65 against
    // 63.
    if (v == 3 || v == 4)
        r.U16(0xBEEF);
    return r.bytes;
}
} // namespace

TEST(FreeSpaceOptions, OlderKindsMoveUpAndTheSecondKindTakesItsDefaults)
{
    struct Case {
        uint8_t version;
        uint16_t stored;
        uint16_t type;
        size_t size;
    };
    // Up to version 3 the stored kinds above 0 are one lower than freeSpaceType: 1 becomes 2 and 6
    // becomes 7, while 0 stays. Versions 4 and 5 store the kind as it is, so 1 stays 1, the kind
    // that uses the second set of values.
    const Case cases[] = {{1, 0, 0, 33}, {2, 1, 2, 33}, {2, 0, 0, 33}, {3, 6, 7, 35}, {4, 1, 1, 65}, {5, 1, 1, 63}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.version));
        const std::string record = FreeSpaceRecord(c.version, c.stored);
        EXPECT_EQ(record.size(), c.size);
        CGasAdsFreespace options;
        std::istringstream in(record + "Z", std::ios::binary);
        ASSERT_TRUE(options.Read(in));
        EXPECT_EQ(in.get(), 'Z');
        EXPECT_EQ(options.freeSpaceType, c.type);
        EXPECT_EQ(options.ambientFreeSpace.GetValue(), 20.0);
        EXPECT_EQ(options.analysisFreeSpace.GetValue(), 50.0);
        EXPECT_EQ(options.outgasDuration.GetValue(), 300.0);
        if (c.version <= 3) {
            EXPECT_EQ(options.evacuationTime2.GetValue(), 0.1);
            EXPECT_EQ(options.ambientFreeSpace2.GetValue(), 16.0);
            EXPECT_EQ(options.analysisFreeSpace2.GetValue(), 45.0);
        } else {
            EXPECT_EQ(options.ambientFreeSpace2.GetValue(), 21.0);
        }
        // The entered value depends on the kind: kind 1 takes it from the second set, 21.0, the
        // others here from the first, 20.0.
        EXPECT_EQ(options.GetEnteredAmbientFreeSpace().GetValue(), c.type == 1 ? 21.0 : 20.0);
        EXPECT_EQ(Bytes(options).size(), 63u);
        ExpectEveryCutFails<CGasAdsFreespace>(
            record, [](CGasAdsFreespace& f) { f.freeSpaceType = 3; },
            [] { return std::make_unique<CGasAdsFreespace>(); });
    }
}

TEST(FreeSpaceOptions, VersionOneValuesOutsideTheirRangesTakeTheDefaults)
{
    CGasAdsFreespace options;
    // Version 1 values are checked against their ranges on reading: 1000 and 30 lie outside and
    // give way to 0.1 and 180, while the read still succeeds.
    ASSERT_TRUE(ReadBytes(options, FreeSpaceRecord(1, 0, 1000.0, 30)));
    EXPECT_EQ(options.evacuationTime.GetValue(), 0.1);
    EXPECT_EQ(options.outgasDuration.GetValue(), 180.0);
    // Version 2 is read without that test.
    ASSERT_TRUE(ReadBytes(options, FreeSpaceRecord(2, 0, 1000.0, 30)));
    EXPECT_EQ(options.evacuationTime.GetValue(), 1000.0);
    EXPECT_EQ(options.outgasDuration.GetValue(), 30.0);
}

TEST(FreeSpaceOptions, ReportRowsByKind)
{
    chemitest::UseResourceTexts();
    struct Case {
        uint16_t type;
        std::initializer_list<int32_t> options;
        std::vector<std::u16string> labels;
    };
    // The same kind gives other rows under other options: option 1031 cuts kind 0 down to one row,
    // and option 7180 replaces 6693 and 6694 with 6720 and 6721 for kind 2. Kind 9 has no rows of
    // its own, yet the report still gets the table with its title.
    const Case cases[] = {
        {0, {}, Texts({6687, 6695, 6671, 6696})},
        {0, {1031}, Texts({6687})},
        {1, {}, Texts({8249, 6671, 8250, 8251})},
        {2, {}, Texts({6692, 6693, 6694})},
        {2, {7180}, Texts({6692, 6720, 6721})},
        {2, {1031}, Texts({6692, 6694})},
        {5, {}, Texts({6691})},
        {9, {}, {}},
    };
    for (const Case& c : cases) {
        chemitest::TestDocument document(c.options);
        CGasAdsFreespace options(&document);
        options.freeSpaceType = c.type;
        CReportModel model;
        CReportTypeData* report = model.AddReport(CStr(u"Options"));
        options.AddToReport(report, model, nullptr);
        const auto tables = chemitest::TablesOf(*report);
        ASSERT_EQ(tables.size(), 1u);
        EXPECT_EQ(tables[0].title, CStr(6730).Text());
        EXPECT_EQ(Labels(tables[0]), c.labels) << c.type;
    }
}

} // namespace condition_parts_test
