// The chemisorption sample document: what it stores as a sample and as a
// method, the status an interrupted analysis leaves, settings from a
// method, the XML export, the report options of old files and the report
// sections of the collected data.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "chemisorption/conditions/CAnalysisConditions.h"
#include "chemisorption/reports/CChemStatReportOptions.h"
#include "chemisorption/documents/CChemStatSampleInfo.h"
#include "chemisorption/ChemiOptionSets.h"
#include "chemisorption/documents/CollectedData.h"
#include "chemisorption/tests/ChemiSampleSupport.h"
#include "files/CSubsetFile.h"
#include "gasads/conditions/CDegasCond.h"
#include "reports/CReportModel.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTextData.h"
#include "reports/CReportTypeData.h"

namespace chem_sample_test {

using chemitest::Bytes;
using chemitest::ReadBytes;
using chemitest::Record;
using chemitest::SampleFiles;
using chemitest::UseOptions;

namespace {

// Fixture for the sample tests: on top of the sample and file helpers it inherits, it can read one
// stored attribute of a file without building a sample object, so a test can compare what was
// written with what the live sample says.
struct ChemSample : SampleFiles {
    // An open that fails comes back as the text "(no file)", so a comparison fails with a readable
    // value instead of a null pointer being followed. In the tests below id 2 holds the kind of
    // document, id 3 the status as a decimal number and id 4 the first description.
    CStr Attribute(const std::string& name, int id)
    {
        CSubsetFile* file = Manager().OpenFile(nullptr, FileAt(name), 3, 0, 3);
        if (!file)
            return CStr(u"(no file)");
        // The text is taken before the file goes back to the manager, because the pointer is not
        // to be used after the release.
        const CStr text = file->GetAttributeText(id);
        Manager().ReleaseFile(nullptr, file);
        return text;
    }
};

// Fills the first isotherm with a predictable series: point i has pressure 10(i+1), quantity
// 0.1(i+1) and time 60i, so two points give 10 and 20 at times 0 and 60. The time is cast to
// int16_t, which holds up to n = 547 (546 * 60 = 32760). The isotherms are not recalculated here;
// tests that need them do so themselves.
void AddPoints(CChemStatSample& sample, int n)
{
    for (int i = 0; i < n; ++i)
        sample.GetData()->AddFirstIsothermPoint(10.0 * (i + 1), 0.1 * (i + 1), int16_t(60 * i), 0, 0);
}

// Builds a character field of fixed width: "Title" in 51 bytes is five letters and 46 zeros. A
// text as long as the field or longer is cut at the width and has no closing zero.
std::string Narrow(const char* text, size_t width)
{
    std::string s(width, '\0');
    for (size_t i = 0; text[i] && i < width; ++i)
        s[i] = text[i];
    return s;
}

// Report options of the given record version with a common body of inner
// version 1 selecting kinds 120 and 121.
std::string OldReportOptions(uint8_t version, const std::string& overlays, const std::string& metals)
{
    // The order of the calls is the byte layout, so a field can't be moved or left out without
    // shifting everything after it.
    Record r;
    r.U8(version).U16(1).U16(2).U16(120).U16(121);
    // The list of kinds has 30 places whatever the number selected; the two ids above leave 28 to
    // be filled with zeros.
    for (int i = 2; i < 30; ++i)
        r.U16(0);
    r.Raw(Narrow("Old options", 41)).Raw(Narrow("Title", 51)).I16(0).U16(0).U16(1).U16(0);
    r.Raw(Narrow("logo.bmp", 256)).F64(1.0).F64(2.0);
    r.Raw(overlays);
    r.U8(0).U16(0).U16(0);  // the obsolete overlay block: no files
    // The empty string is written by CStr itself, so the record follows its stream form without
    // repeating it here.
    std::ostringstream none(std::ios::binary);
    CStr().Write(none);
    r.Raw(none.str());
    // The tail depends on the version: 3 and 4 end with the metals, 5 adds the filler rod word,
    // and 6 adds the diameter after that. From version 7 on the metals are gone.
    if (version <= 6)
        r.Raw(metals);
    if (version >= 5)
        r.I16(1);
    if (version >= 6)
        r.F64(4.5);
    return r.bytes;
}

} // namespace

// Saving under a .mth name turns the document into a method: the settings stay, the measured
// points do not. The sample starts out complete with three points so that there is something to
// drop.
TEST_F(ChemSample, SavingUnderAMethodNameStoresMethodStatusEightAndNoData)
{
    auto sample = Sample("s.smp");
    AddPoints(*sample, 3);
    sample->SetStatus(CSampleBase::StatusComplete);
    sample->GetInfo()->SetDescriptionAt(1, CStr(u"Ni catalyst"));
    ASSERT_TRUE(sample->WriteTo(FileAt("m.mth")));
    // The save changes the live object too, not just the file: its status was complete a moment
    // ago.
    EXPECT_EQ(sample->GetStatus(), CSampleBase::StatusNoData);
    // The sample is gone before its file is looked at again, so the checks below rest on what was
    // stored and not on the live object.
    sample.reset();
    EXPECT_EQ(Attribute("m.mth", 2).Text(), u"Method");
    EXPECT_EQ(Attribute("m.mth", 3).Text(), u"8");
    EXPECT_EQ(Attribute("m.mth", 4).Text(), u"Ni catalyst");
    // Reading the method back through the sample class shows that the points themselves are
    // absent, which the status attribute alone would not prove.
    auto method = Sample("m.mth", 3);
    ASSERT_TRUE(method->IsOpen());
    EXPECT_EQ(method->GetData()->GetFirstCount(), 0);
    EXPECT_EQ(method->GetInfo()->GetDescriptionAt(1).Text(), u"Ni catalyst");
}

// The status written for a running analysis depends on the target and the points. Saving to the
// sample's own file stores 1024 if there are points and 8 if there are none; saving to another
// file stores 2, even with the same two points as in the first case.
TEST_F(ChemSample, AnInterruptedAnalysisStoresStoppedOrNoDataByItsPoints)
{
    struct Case {
        const char* what;
        int points;
        bool otherFile;
        const char16_t* stored;
    } cases[] = {
        {"own file with points", 2, false, u"1024"}, // stopped: the run did not reach its end
        {"own file without points", 0, false, u"8"},
        {"another file", 2, true, u"2"},
    };
    // The counter gives each case files of its own (run1.smp, run2.smp, run3.smp and copy3.smp),
    // so no case reads what an earlier one left.
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "run" + std::to_string(++n) + ".smp";
        auto sample = Sample(name);
        AddPoints(*sample, c.points);
        sample->SetStatus(CSampleBase::StatusUnderAnalysis);
        const std::string target = c.otherFile ? "copy" + std::to_string(n) + ".smp" : name;
        // An empty file spec means the sample's own file; a named one makes the copy.
        ASSERT_TRUE(sample->WriteTo(c.otherFile ? FileAt(target) : CFileSpec())) << c.what;
        // The translation concerns only the stored attribute. The live sample must still count as
        // under analysis, since the run goes on after the save.
        EXPECT_EQ(sample->GetStatus(), CSampleBase::StatusUnderAnalysis) << c.what;
        sample.reset();
        EXPECT_EQ(Attribute(target, 3).Text(), c.stored) << c.what;
        EXPECT_EQ(Attribute(target, 2).Text(), u"Sample") << c.what;
    }
}

// Reading and writing the degas block follow different rules: the read depends on the option, the
// write does not. The test stores values unlike the defaults, reads them with the option on, then
// reads the same file with it off.
TEST_F(ChemSample, DegasConditionsAreReadOnlyWithOption4096ButAlwaysWritten)
{
    std::string record;
    {
        auto sample = Sample("dg.smp");
        auto& degas = static_cast<CDegasCond&>(*sample->GetDegasConditions());
        degas.SetDefaults();
        degas.m_description = CStr(u"300 C, 2 h");
        degas.m_evacTime = DQDEvacTime(120);
        degas.m_backfill = 0;
        // This snapshot of the conditions is what the reopened sample has to reproduce byte for
        // byte; the first byte is the record's version.
        record = Bytes(degas);
        ASSERT_EQ(uint8_t(record[0]), CDegasCond::CurrentVersion);
        ASSERT_TRUE(sample->WriteTo(CFileSpec()));
    }
    // The file's instrument type holds option 4096: the block is read.
    auto sample = Sample("dg.smp");
    ASSERT_TRUE(sample->GetSubsetOptions().GetOption(NChemiOption::DegasInSample));
    EXPECT_EQ(Bytes(*sample->GetDegasConditions()), record);
    EXPECT_EQ(sample->GetDegasConditions()->GetName().ToUtf8(), "300 C, 2 h");
    // Without the option the conditions stay at their defaults, and the
    // block is written all the same.
    sample->SetOptionsByName(CStr(u"7460"));
    // The assertion makes sure that the new option set really lacks the option; otherwise the read
    // below would prove nothing.
    ASSERT_FALSE(sample->GetSubsetOptions().GetOption(NChemiOption::DegasInSample));
    // The same file is read again, and it still holds the block. An evacuation time of 10 instead
    // of the stored 120 therefore means the block was passed over, not that it was missing.
    ASSERT_EQ(sample->ReadFromFile(sample->GetRootFile()), 1);
    EXPECT_EQ(static_cast<CDegasCond*>(sample->GetDegasConditions())->m_description, CStr(8323));
    EXPECT_DOUBLE_EQ(static_cast<CDegasCond*>(sample->GetDegasConditions())->m_evacTime.GetValue(), 10.0);
    ASSERT_TRUE(sample->WriteTo(CFileSpec()));
    // The block is looked up by its id in the file's own list, because a sample without the option
    // would not show it.
    EXPECT_EQ(sample->GetRootFile()->GetSubsetIds().count(CDegasCond::SubsetId), 1u);
}

// Method settings replace the comment and the conditions of a sample, but its collected data type
// stays, and the data are reset to suit the new conditions.
TEST_F(ChemSample, SettingsFromAMethodKeepTheModeWordAndResetTheData)
{
    {
        auto method = Sample("settings.smp");
        method->GetInfo()->SetComment(CStr(u"method comment"));
        method->GetConditions()->SetName(CStr(u"Pt 35 C"));
        // The method gets type 0 and the sample below type 1, so the later check can tell a kept
        // value from a copied one.
        method->GetInfo()->SetCollectedDataType(0);
        ASSERT_TRUE(method->WriteTo(FileAt("settings.mth")));
    }
    auto sample = Sample("new.smp");
    sample->GetInfo()->SetCollectedDataType(1);
    // A temperature of 99 stands in for old data; after the copy it must have given way to the
    // analysis temperature of the conditions just taken over.
    sample->GetData()->SetAnalysisTemperature(99);
    ASSERT_EQ(sample->CopySettingsFrom(FileAt("settings.mth"), 0), 1);
    EXPECT_EQ(sample->GetInfo()->GetComment().Text(), u"method comment");
    EXPECT_EQ(sample->GetConditions()->GetName().Text(), u"Pt 35 C");
    EXPECT_EQ(sample->GetInfo()->GetCollectedDataType(), 1);
    EXPECT_EQ(sample->GetData()->GetAnalysisTemperature(),
              sample->GetConditions()->GetTemperature().GetAnalysisTemperature().GetValue());
    // A sample that holds data takes no settings.
    sample->SetStatus(CSampleBase::StatusComplete);
    // The refusal is answered with 0, where the successful copy above answered 1. The status alone
    // decides here, as no points were added.
    EXPECT_EQ(sample->CopySettingsFrom(FileAt("settings.mth"), 0), 0);
}

TEST_F(ChemSample, TheXmlExportHoldsTheSampleTheLogAndTheIsotherms)
{
    auto sample = Sample("x.smp");
    sample->GetInfo()->SetDescriptionAt(1, CStr(u"Pt/Al2O3"));
    // The time of 125 is exported in the form "2:05", that is 2 * 60 + 5.
    sample->GetData()->AddExperimentEvent(CExperimentEvent(1, 1, CStr(u"Evac"), 125, CStr(u"He"), 20, 30, 5, 0));
    std::ostringstream out;
    ASSERT_TRUE(sample->WriteXml(out));
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(out.str().c_str()));
    // In pugixml a missing child is a null node with an empty name and value, so chained lookups
    // can't crash. An empty name, as for freespaceType below, therefore means that the element is
    // absent.
    pugi::xml_node root = doc.child("root");
    EXPECT_STREQ(root.child_value("type"), "StaticChemiSample");
    EXPECT_STREQ(root.child("sampleInformation").child("sampleId").child_value("value"), "");
    EXPECT_STREQ(root.child("sampleInformation").child("description1").child_value("value"), "Pt/Al2O3");
    EXPECT_STREQ(root.child("sampleInformation").child("freespaceType").name(), "");
    EXPECT_TRUE(root.child("sampleInformation").child("selectList"));
    pugi::xml_node event = root.child("collectedData").child("staticchemiexperimentevent");
    EXPECT_STREQ(event.child("time").child_value("value"), "2:05");
    EXPECT_STREQ(event.child("gassymbol").child_value("value"), "");
    EXPECT_STREQ(event.child("pressure").child_value("value"), "nan");
    // No points: no isotherm data.
    EXPECT_FALSE(root.child("collectedData").find_child_by_attribute("data", "id", "FirstIsotherm"));
    // Points alone are not enough for this part: the isotherms are recalculated before the second
    // export.
    AddPoints(*sample, 2);
    sample->GetData()->RecalculateIsotherms();
    std::ostringstream withPoints;
    ASSERT_TRUE(sample->WriteXml(withPoints));
    // Loading again discards the first tree, so nodes taken from it, such as root and event, must
    // not be used from here on. The next lookup starts at the document for that reason.
    ASSERT_TRUE(doc.load_string(withPoints.str().c_str()));
    pugi::xml_node first = doc.child("root").child("collectedData").find_child_by_attribute("data", "id", "FirstIsotherm");
    ASSERT_TRUE(first);
    // The values come from AddPoints: pressure 10 * 1 for the first point and time 60 * 1 for the
    // second.
    EXPECT_STREQ(first.child("staticchemipoint").child("absolutePressure").child_value("value"), "10");
    EXPECT_STREQ(first.child("staticchemipoint").next_sibling().child("elapsedTime").child_value("value"), "60");
}

// One options object reads records of versions 3 to 6 in turn. Each version adds or drops
// something, and whatever a record lacks must come out as the default.
TEST_F(ChemSample, ReportOptionsOfOldFilesAreRenumberedAndCarryTheirMetals)
{
    auto sample = Sample("ro.smp");
    CChemStatReportOptions& options = *sample->GetReportOptions();
    // The overlay list is taken from the options' own writer, so the old record carries a list
    // that the reader accepts.
    std::ostringstream overlays(std::ios::binary);
    options.GetOverlayList().Write(overlays);
    MetalTable metals;
    metals.SetDefaults();
    // A share of 12 in row 4 marks the table, so it can be followed from the old record through
    // the options into the sample.
    metals.GetRow(4).SetPercentOfSample(12.0);
    const std::string metalRecord = Bytes(metals);

    // Version 3 turns kinds 120 and 121 into 1000 and 1001, while from version 4 on the same two
    // ids leave nothing selected. The filler rod word is read from version 5 and the diameter 4.5
    // from version 6; before that they are 0 and 3.0.
    struct Case {
        uint8_t version;
        int selected;
        int16_t filler;
        double diameter;
        bool legacyMetals;
    } cases[] = {{3, 2, 0, 3.0, true}, {4, 0, 0, 3.0, true}, {5, 0, 1, 3.0, true}, {6, 0, 1, 4.5, true}};
    for (const Case& c : cases) {
        ASSERT_TRUE(ReadBytes(options, OldReportOptions(c.version, overlays.str(), metalRecord))) << int(c.version);
        EXPECT_EQ(options.GetSelectionCount(), c.selected) << int(c.version);
        if (c.selected == 2) {
            EXPECT_EQ(options.GetSelection()[0], 1000);
            EXPECT_EQ(options.GetSelection()[1], 1001);
        }
        EXPECT_EQ(options.UseFillerRod(), c.filler) << int(c.version);
        EXPECT_EQ(options.GetFillerRodDiameter().GetValue(), c.diameter) << int(c.version);
        // This has to be an assertion that stops the test, since the next line follows the
        // pointer.
        ASSERT_EQ(options.GetLegacyMetalTable() != nullptr, c.legacyMetals) << int(c.version);
        EXPECT_EQ(options.GetLegacyMetalTable()->GetRow(4).GetPercentOfSample().GetValue(), 12.0);
    }
    // Written: version 7 without a metal table; the sample takes the old table.
    const std::string written = Bytes(options);
    EXPECT_EQ(uint8_t(written[0]), 7);
    EXPECT_EQ(written.size(), options.GetStreamSize());
    sample->SyncDerivedData();
    EXPECT_EQ(sample->GetInfo()->GetMetalTable().GetRow(4).GetPercentOfSample().GetValue(), 12.0);
}

TEST_F(ChemSample, TheReportSectionOfTheDataFollowsTheOptionsAndTheStatus)
{
    // Lists title and column count of the tables in report order and skips other items. The checks
    // below rely on that order: identification first, then the points, then the experiment log.
    auto tablesOf = [](CReportTypeData& report) {
        std::vector<std::pair<std::u16string, int>> tables;
        for (int i = 0; i < report.GetItemCount(); ++i)
            if (auto* t = dynamic_cast<CReportTableData*>(report.GetItem(i)))
                tables.emplace_back(t->GetTitle().Text(), t->GetColumnCount());
        return tables;
    };
    UseOptions({NChemiOption::ExperimentEventTable});
    auto sample = Sample("rep.smp");
    CollectedData& data = *sample->GetData();
    {
        // Each block builds a model of its own, so tables added by an earlier call are not counted
        // again.
        CReportModel model;
        CReportTypeData* report = model.AddReport(CStr(u"r"));
        data.AddToReport(report, model, nullptr, nullptr);
        EXPECT_EQ(tablesOf(*report).size(), 1u) << "only the identification table";
    }
    AddPoints(*sample, 2);
    data.RecalculateIsotherms();
    data.AddExperimentEvent(CExperimentEvent(1, 1, CStr(u"Evac"), 0, CStr(u"He"), 20, 30, 5, 0));
    {
        CReportModel model;
        CReportTypeData* report = model.AddReport(CStr(u"r"));
        data.AddToReport(report, model, nullptr, nullptr);
        const auto tables = tablesOf(*report);
        ASSERT_EQ(tables.size(), 3u);
        EXPECT_EQ(tables[1].second, 5);  // pressure, dosed, adsorbed, temperature, elapsed time
        EXPECT_EQ(tables[2].first, CStr(13293).Text());
        EXPECT_EQ(tables[2].second, 8);  // with option 4108
    }
    {
        SCollectedReportOptions off;
        // Five columns without the two quantities would leave three. Two are expected, so the
        // elapsed time is also left out when options are passed with its setting untouched, unlike
        // with a null pointer.
        off.quantityAdsorbed = off.quantityDosed = false;
        CReportModel model;
        CReportTypeData* report = model.AddReport(CStr(u"r"));
        data.AddToReport(report, model, &off, nullptr);
        EXPECT_EQ(tablesOf(*report)[1].second, 2) << "pressure and temperature";
    }
    // The status is set on the sample, yet the data's report changes: one column fewer than the
    // five above, with no options passed.
    sample->SetStatus(CSampleBase::StatusEnteredByHand);
    {
        CReportModel model;
        CReportTypeData* report = model.AddReport(CStr(u"r"));
        data.AddToReport(report, model, nullptr, nullptr);
        EXPECT_EQ(tablesOf(*report)[1].second, 4) << "no elapsed time for an imported sample";
    }
}

// The dosed column holds the gas let into the system as a whole (cm3 STP),
// not per gram: its heading names those units and its cells the dosed
// amounts as they were measured.
TEST_F(ChemSample, TheDosedColumnOfThePointTableNamesTheUnitsOfItsValues)
{
    auto sample = Sample("dosed.smp");
    CollectedData& data = *sample->GetData();
    data.AddFirstIsothermPoint(50.0, 2.99, 0, 0, 0);
    data.AddFirstIsothermPoint(100.0, 5.5, 60, 0, 0);
    data.RecalculateIsotherms();
    CReportModel model;
    CReportTypeData* report = model.AddReport(CStr(u"r"));
    data.AddToReport(report, model, nullptr, nullptr);
    CReportTableData* points = nullptr;
    // The point table is found by its five columns, the number it has when no options are given. A
    // change to the default columns makes this search come back empty.
    for (int i = 0; i < report->GetItemCount() && !points; ++i)
        if (auto* t = dynamic_cast<CReportTableData*>(report->GetItem(i)); t && t->GetColumnCount() == 5)
            points = t;
    ASSERT_NE(points, nullptr);
    const STableColumnInfo* dosed = points->GetColumnInfo(1);
    ASSERT_TRUE(dosed && dosed->column);
    const std::u16string units = DQuantityDosed().GetUnitsText().Text();
    // If both quantities had the same units text, the heading check below could not tell the dosed
    // units from the adsorbed ones.
    EXPECT_NE(units, DVolumeAds().GetUnitsText().Text());
    EXPECT_NE(dosed->heading.Text().find(u"(" + units + u")"), std::u16string::npos) << dosed->heading.ToUtf8();
    ASSERT_EQ(dosed->column->GetTexts().size(), 2u);
    // The expected text is formatted by the same quantity class, so the check is about the amount
    // and not about the number of decimals.
    EXPECT_EQ(dosed->column->GetTexts()[0].Text(), DQuantityDosed(2.99).GetValueText().Text());
    EXPECT_EQ(dosed->column->GetTexts()[1].Text(), DQuantityDosed(5.5).GetValueText().Text());
}

} // namespace chem_sample_test

namespace chem_sample_test {

// A method numbering its own samples in a folder of its own proposes the
// first free name there; only a proposal for a new sample file (a name
// with an extension) moves the method's stored counter on.
TEST_F(ChemSample, AMethodWithItsOwnNumberingProposesTheNextFreeFileName)
{
    const std::string own = folder.Path("own");
    std::filesystem::create_directories(own);
    {
        // The method lives only in this block, so its file is written and let go before the sample
        // asks for a proposal from it.
        std::unique_ptr<CChemStatMethod> method(NewChemStatMethodForFile(FileAt("numbered.mth"), 4, true));
        NewSampleIDControl& id = method->GetIdTemplate();
        id.SetIdTemplate(CStr(u"~~~"));
        // The $ stands for the counter, filled up to three digits: counter 5 gives Pt-005.
        id.SetFileNameTemplate(CStr(u"Pt-$"));
        id.SetOwnSettings(true);
        id.SetOwnSequence(true);
        id.SetDataFolder(CStr::FromUtf8(own));
        id.SetCounter(5);
        ASSERT_TRUE(method->WriteTo(CFileSpec()));
    }
    // Pt-005 is taken already.
    std::ofstream(own + "/Pt-005.SMP") << "taken";
    const CFileSpec methodFile = FileAt("numbered.mth");
    auto sample = Sample("new.smp");

    // The cases depend on their order, because each starts from the counter the one before left in
    // the file. The first keeps 5. The second finds Pt-005 taken, proposes 6 and stores 7. The
    // third proposes 7 and not 6, although no Pt-006 was ever created.
    struct Case {
        bool forNewFile;
        const char16_t* name;
        uint32_t number;
        uint32_t storedAfter;
    };
    // Without an extension the proposal looks for no sample file of that
    // name, so it keeps the number it has.
    for (const Case& c : {Case{false, u"Pt-005", 5, 5}, Case{true, u"Pt-006", 6, 7}, Case{true, u"Pt-007", 7, 8}}) {
        CFileSpec proposal;
        if (c.forNewFile)
            proposal.SetFileName(CStr(u"*.SMP"));
        // The proposal is both input and output: its extension says whether a new file is wanted,
        // and the call fills in name and folder.
        std::unique_ptr<NewSampleIDControl> made = sample->MakeNewSampleIdTemplate(proposal, methodFile);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(proposal.GetName().Text(), c.name);
        // The added "/x" is a dummy file name, so that the whole of the own folder counts as the
        // folder part.
        EXPECT_TRUE(proposal.GetFolder().Equals(CFileSpec(CStr::FromUtf8(own + "/x")).GetFolder()))
            << proposal.GetFullPath().ToUtf8();
        EXPECT_EQ(made->GetCounter(), c.number);
        EXPECT_EQ(made->GetFileNameTemplate().Text(), u"Pt-$");
        // The method is opened afresh in each pass to see the counter on disk; the returned
        // template has its own, still at the proposed number.
        std::unique_ptr<CChemStatMethod> stored(NewChemStatMethodForFile(methodFile, 3, true));
        EXPECT_EQ(stored->GetIdTemplate().GetCounter(), c.storedAfter) << c.forNewFile;
    }
}

// The experiment-log block of the options report: a bold, upright,
// centred one-line heading linked below the item before it, with the log
// tables below it.
TEST_F(ChemSample, TheOptionsLogHeadsTheLogTablesWithABoldCentredLine)
{
    UseOptions({NChemiOption::ExperimentEventTable});
    auto sample = Sample("log.smp");
    AddPoints(*sample, 2);
    sample->GetData()->AddExperimentEvent(CExperimentEvent(1, 1, CStr(u"Evac"), 0, CStr(u"He"), 20, 30, 5, 0));
    // The heading is tried both as the first item of the report and below another one, as its link
    // differs: -1 without a previous item, that item's id with one.
    for (bool withPrevious : {false, true}) {
        CReportModel model;
        CReportTypeData* report = model.AddReport(CStr(u"r"));
        CReportTextData* before = withPrevious ? report->AddTextItem() : nullptr;
        // The style is copied, because the text item it comes from is gone at the end of this
        // statement. It serves as the measure for face and size, which the bold heading must not
        // change.
        const SReportFontStyle plain = CReportTextData().GetFont().GetEffective();
        const int itemsBefore = report->GetItemCount();
        CReportDataItemBase* last = sample->AddOptionsLog(report, model, before);
        ASSERT_GT(report->GetItemCount(), itemsBefore + 1) << "a heading and the log table";
        // New items go to the end, so the index equal to the old count is the first one added, the
        // heading.
        auto* heading = dynamic_cast<CReportTextData*>(report->GetItem(itemsBefore));
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->GetText().Text(), CStr(3039).Text());
        const SReportFontStyle& font = heading->GetFont().GetEffective();
        EXPECT_EQ(heading->GetFont().m_shared, 0);
        EXPECT_TRUE(font.style & CReportFont::Bold);
        EXPECT_FALSE(font.style & CReportFont::Italic);
        EXPECT_EQ(font.face.Text(), plain.face.Text());
        EXPECT_EQ(font.size, plain.size);
        EXPECT_TRUE(heading->GetFlags() & CReportDataItemBase::FlagBit4);
        EXPECT_TRUE(heading->GetFlags() & CReportDataItemBase::FlagInteractive);
        EXPECT_EQ(heading->GetOptions() & CReportTextData::AlignMask, CReportTextData::AlignCentered);
        EXPECT_EQ(heading->GetRect(), (SReportRect{75, 0, 775, 25}));
        EXPECT_EQ(heading->GetLink(0).id, before ? before->GetId() : -1);
        EXPECT_EQ(heading->GetLink(0).spacing, 0);
        // The item handed back is the table at the end of the block, not its heading.
        EXPECT_NE(last, heading);
        EXPECT_NE(dynamic_cast<CReportTableData*>(last), nullptr);
    }
}

// The settings part of a sample's report heads the analysis conditions and
// the report options with their own headings.
TEST_F(ChemSample, TheSettingsReportHeadsTheConditionsAndTheReportOptions)
{
    auto sample = Sample("settings.smp");
    CReportModel model;
    CReportTypeData* report = model.AddReport(CStr(u"r"));
    // Eight flags choose the parts of the report; with only the first set, just the settings part
    // is produced.
    const uint8_t settingsOnly[8] = {1, 0, 0, 0, 0, 0, 0, 0};
    sample->AddToReport(report, &model, const_cast<uint8_t*>(settingsOnly), 0);
    std::vector<std::u16string> headings;
    for (int i = 0; i < report->GetItemCount(); ++i)
        if (auto* text = dynamic_cast<CReportTextData*>(report->GetItem(i)))
            headings.push_back(text->GetText().Text());
    const std::vector<std::u16string> expected{CStr(1821).Text(), u"Analysis conditions", u"Report options"};
    // With fewer than three headings the shorter list is compared and the test fails, instead of
    // an iterator running past the end.
    EXPECT_EQ(std::vector<std::u16string>(headings.begin(), headings.begin() + std::min<size_t>(3, headings.size())),
              expected);
}

// Without a method or the default sample's file there is nothing to number.
TEST_F(ChemSample, AnotherSourceProposesNoFileName)
{
    auto sample = Sample("new.smp");
    CFileSpec proposal;
    proposal.SetFileName(CStr(u"*.SMP"));
    // A source that can't be used still yields a template, with counter 0, so callers get an
    // object and not null. The proposal keeps the name "*" it came with.
    std::unique_ptr<NewSampleIDControl> made = sample->MakeNewSampleIdTemplate(proposal, FileAt("missing.mth"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetCounter(), 0u);
    EXPECT_EQ(proposal.GetName().Text(), u"*");
}

} // namespace chem_sample_test
