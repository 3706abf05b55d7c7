// The analysis conditions of a gas-adsorption sample or method: the record
// of every version with its parts, damaged records, the conditions file
// with its four adsorptives, the report, the header values and the model
// check.

#include <gtest/gtest.h>

#include "files/CFileManager.h"
#include "files/CSubsetFile.h"
#include "foundation/NMeta.h"
#include "foundation/CUserMessage.h"
#include "gasads/conditions/CGasAdsAnalysisCond.h"
#include "gasads/tests/GasAdsTestSupport.h"
#include "platform/os/TestFolder.h"
#include "reports/CReportModel.h"
#include "reports/CReportTypeData.h"

namespace analysis_cond_test {

using gasadstest::Bytes;
using gasadstest::ReadBytes;
using gasadstest::Record;
using chemitest::TestDocument;

namespace {

struct Conditions : ::testing::Test {
    void SetUp() override { chemitest::UseResourceTexts(); }
};

std::string StringRecord(const CStr& text)
{
    std::ostringstream out(std::ios::binary);
    text.Write(out);
    return out.str();
}

std::string Narrow(const std::string& text, size_t n)
{
    std::string field = text.substr(0, n);
    field.resize(n, '\0');
    return field;
}

// The record of a version as that version stores it, with the parts taken
// from `parts` (their current records).
std::string CondRecord(uint8_t v, const CGasAdsAnalysisCond& parts, int16_t selector = 1)
{
    Record r;
    r.U8(v);
    if (v <= 1)
        r.Raw(Narrow("Old conditions", 60));
    else if (v <= 8)
        r.Raw(Narrow("Narrow conditions", 41));
    else
        r.Raw(StringRecord(CStr(u"Conditions")));
    if (v <= 4) {
        r.I16(17).I16(1).F64(33.0).F64(2.5).F64(7.5).I16(900).I16(1).F64(12.0).I16(1).I16(240).F64(3.0);
        if (v >= 3)
            r.U8(0xAA);
        r.I16(selector);
        if (v >= 3)
            r.I16(0).I16(0);
        r.Raw(Bytes(parts.pressureTable)).Raw(Bytes(parts.freeSpace)).Raw(Bytes(parts.pressureOptions))
            .Raw(Bytes(parts.poAndT));
        return r.bytes;
    }
    r.I16(1);
    r.Raw(Bytes(parts.preparation)).Raw(Bytes(parts.freeSpace)).Raw(Bytes(parts.equilibration))
        .Raw(Bytes(parts.backfill)).Raw(Bytes(parts.pressureTable)).Raw(Bytes(parts.pressureOptions))
        .Raw(Bytes(parts.doseOptions)).Raw(Bytes(parts.poAndT));
    if (v == 6)
        r.I16(2).F64(150.0).I16(45).I16(-1);
    if (v >= 8)
        r.I16(1);
    if (v >= 11)
        r.I16(1);
    return r.bytes;
}

} // namespace

TEST_F(Conditions, AVersion11RecordRoundTripsWithItsSize)
{
    TestDocument doc({});
    CGasAdsAnalysisCond conditions(&doc);
    EXPECT_EQ(conditions.GetName().Text(), CStr(2628).Text());
    conditions.SetName(CStr(u"Krypton, 77 K"));
    conditions.isoCollectType = 1;
    conditions.highPressure = 1;
    conditions.auxiliaryFlag = 1;
    conditions.preparation.heatingOn = 1;
    conditions.equilibration.SetSingleInterval(45);
    conditions.backfill.backfillGasName = CStr(u"He");
    conditions.pressureOptions.altDose = 0.5;
    conditions.doseOptions.InsertEntryAt(new CGasAdsDoseOptEntry, 0);
    conditions.freeSpace.freeSpaceType = 2;
    conditions.poAndT.poSource = PoAndTDC::MeasureSample;
    const std::string written = Bytes(conditions);
    EXPECT_EQ(uint8_t(written[0]), 11);
    const uint32_t parts = conditions.preparation.GetStreamSize() + conditions.freeSpace.GetStreamSize() +
                           conditions.equilibration.GetStreamSize() + conditions.backfill.GetStreamSize() +
                           conditions.pressureTable.GetStreamSize() + conditions.pressureOptions.GetStreamSize() +
                           conditions.doseOptions.GetStreamSize() + conditions.poAndT.GetStreamSize();
    EXPECT_EQ(written.size(), 7u + conditions.description.GetStreamSize() + parts);
    EXPECT_EQ(conditions.GetStreamSize(), written.size());
    CGasAdsAnalysisCond back(&doc);
    ASSERT_TRUE(ReadBytes(back, written));
    EXPECT_EQ(Bytes(back), written);
    EXPECT_EQ(back.highPressure, 1);
    EXPECT_EQ(back.auxiliaryFlag, 1);
    EXPECT_EQ(back.GetName().Text(), u"Krypton, 77 K");
    EXPECT_EQ(back.doseOptions.GetEntryCount(), 1);
}

TEST_F(Conditions, TheFlatLayoutPutsItsValuesOverTheEmbeddedRecords)
{
    TestDocument doc({});
    CGasAdsAnalysisCond parts(&doc);
    parts.pressureOptions.useMaxVolumeInc = 0;
    parts.pressureOptions.maxVolumeInc = 99.0;
    parts.pressureOptions.relPressTolerance = 9.0;
    parts.pressureOptions.altDose = 0.7;
    for (uint8_t v : {0, 2, 4}) {
        SCOPED_TRACE(int(v));
        CGasAdsAnalysisCond conditions(&doc);
        conditions.auxiliaryFlag = 1;
        conditions.highPressure = 1;
        conditions.isoCollectType = 1;
        conditions.equilibration.analysisMethod = 1;
        conditions.preparation.evacRatePerMinute = 5;
        ASSERT_TRUE(ReadBytes(conditions, CondRecord(v, parts, 0)));
        EXPECT_EQ(conditions.pressureOptions.useMaxVolumeInc, 1);
        EXPECT_EQ(conditions.pressureOptions.maxVolumeInc, 33.0);
        EXPECT_EQ(conditions.pressureOptions.relPressTolerance, 2.5);
        EXPECT_EQ(conditions.pressureOptions.absPressTolerance, 7.5);
        EXPECT_EQ(conditions.pressureOptions.altDose, 0.7);
        EXPECT_EQ(conditions.equilibration.intervalCount, 1);
        EXPECT_EQ(conditions.equilibration.intervals[0].interval, 17);
        EXPECT_EQ(conditions.equilibration.highPressureDelay, 900);
        EXPECT_EQ(conditions.equilibration.analysisMethod, 0);
        EXPECT_EQ(conditions.equilibration.methodValue, 10);
        EXPECT_EQ(conditions.preparation.evacRatePerMinute, 300.0);
        EXPECT_EQ(conditions.preparation.timedStepDuration, 240);
        EXPECT_EQ(conditions.backfill.backfillGasName.Text(), u"He");
        EXPECT_EQ(conditions.isoCollectType, 0);
        EXPECT_EQ(conditions.highPressure, 0);
        EXPECT_EQ(conditions.auxiliaryFlag, 1);
        EXPECT_EQ(conditions.GetName().Text(), v == 0 ? u"Old conditions" : u"Narrow conditions");
    }
    CGasAdsAnalysisCond withNitrogen(&doc);
    ASSERT_TRUE(ReadBytes(withNitrogen, CondRecord(3, parts, 5)));
    EXPECT_EQ(withNitrogen.backfill.backfillGasName.Text(), u"N2");
}

TEST_F(Conditions, LaterVersionsTheirBlockFlagsAndDescriptions)
{
    TestDocument doc({});
    CGasAdsAnalysisCond parts(&doc);
    struct Case {
        uint8_t version;
        uint16_t method;
        double rate;
        int16_t highPressure;
        int16_t auxiliary;
    };
    const Case cases[] = {{5, 0, 300.0, 0, 0}, {6, 2, 150.0, 0, 0}, {7, 1, 5.0, 0, 0},
                          {8, 1, 5.0, 1, 0},   {9, 1, 5.0, 1, 0},   {11, 1, 5.0, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.version));
        parts.equilibration.analysisMethod = 1;
        parts.preparation.evacRatePerMinute = 5.0;
        CGasAdsAnalysisCond conditions(&doc);
        conditions.auxiliaryFlag = 1;
        const std::string record = CondRecord(c.version, parts);
        std::istringstream in(record + "Z", std::ios::binary);
        ASSERT_TRUE(conditions.Read(in));
        EXPECT_EQ(in.get(), 'Z');
        EXPECT_EQ(conditions.equilibration.analysisMethod, c.method);
        EXPECT_EQ(conditions.preparation.evacRatePerMinute, c.rate);
        EXPECT_EQ(conditions.highPressure, c.highPressure);
        EXPECT_EQ(conditions.auxiliaryFlag, c.auxiliary);
        EXPECT_EQ(conditions.isoCollectType, 1);
        EXPECT_EQ(conditions.GetName().Text(), c.version >= 9 ? u"Conditions" : u"Narrow conditions");
    }
    // A description of 60 characters without a terminator keeps them all.
    CGasAdsAnalysisCond conditions(&doc);
    std::string record = CondRecord(0, parts);
    for (size_t i = 1; i <= 60; ++i)
        record[i] = 'x';
    ASSERT_TRUE(ReadBytes(conditions, record));
    EXPECT_EQ(conditions.GetName().GetLength(), 60);
}

TEST_F(Conditions, EveryCutAndEveryRefusedPartFailsAndLeavesTheDefaults)
{
    TestDocument doc({});
    CGasAdsAnalysisCond parts(&doc);
    parts.doseOptions.InsertEntryAt(new CGasAdsDoseOptEntry, 0);
    const std::string defaults = Bytes(CGasAdsAnalysisCond(&doc));
    for (uint8_t v = 0; v <= 11; ++v) {
        if (v == 10)
            continue;
        const std::string record = CondRecord(v, parts);
        for (size_t n = 0; n < record.size(); ++n) {
            CGasAdsAnalysisCond cut(&doc);
            cut.auxiliaryFlag = 1;
            cut.SetName(CStr(u"before"));
            ASSERT_FALSE(ReadBytes(cut, record.substr(0, n))) << int(v) << " cut at " << n;
            ASSERT_EQ(Bytes(cut), defaults) << int(v) << " cut at " << n;
        }
    }
    // A newer record, and a part of a version newer than it knows.
    std::string newer = CondRecord(11, parts);
    newer[0] = 12;
    CGasAdsAnalysisCond conditions(&doc);
    conditions.highPressure = 1;
    EXPECT_FALSE(ReadBytes(conditions, newer));
    EXPECT_EQ(Bytes(conditions), defaults);
    std::string refused = CondRecord(11, parts);
    const size_t prepAt = 1 + StringRecord(CStr(u"Conditions")).size() + 2;
    refused[prepAt] = 9;
    conditions.highPressure = 1;
    EXPECT_FALSE(ReadBytes(conditions, refused));
    EXPECT_EQ(Bytes(conditions), defaults);
}

TEST_F(Conditions, AConditionsFileReadsItsAdsorptivesFromVersion10On)
{
    OsTempFolder folder;
    CFileManager manager{CStr(u"Gas"), 1};
    CFileManager::SetApp(&manager);
    const CFileSpec file(CStr(folder.Path("n2.ANC")));
    {
        CGasAdsAnalysisCond conditions(&manager, file, 4);
        ASSERT_TRUE(conditions.IsOpen());
        conditions.SetName(CStr(u"Nitrogen"));
        conditions.adsorptive->SetName(CStr(u"Analysis gas"));
        conditions.psatAdsorptive->SetName(CStr(u"Psat gas"));
        conditions.prepBackfillAdsorptive->SetName(CStr(u"Preparation gas"));
        conditions.termBackfillAdsorptive->SetName(CStr(u"End gas"));
        ASSERT_TRUE(conditions.WriteTo(CFileSpec()));
        CSubsetFile* subsetFile = conditions.GetRootFile();
        ASSERT_NE(subsetFile, nullptr);
        EXPECT_EQ(subsetFile->GetAttributeText(1).ToUtf8(), "V01.00");
        EXPECT_EQ(subsetFile->GetAttributeText(2).ToUtf8(), "AnlCond");
        EXPECT_EQ(subsetFile->GetAttributeText(4).ToUtf8(), "Nitrogen");
        for (uint16_t id : {302, 320, 334, 335, 336})
            EXPECT_EQ(subsetFile->GetSubsetIds().count(id), 1u) << id;
    }
    {
        CGasAdsAnalysisCond again(&manager, file, 4);
        EXPECT_EQ(again.GetName().ToUtf8(), "Nitrogen");
        EXPECT_EQ(again.adsorptive->GetName().ToUtf8(), "Analysis gas");
        EXPECT_EQ(again.psatAdsorptive->GetName().ToUtf8(), "Psat gas");
        EXPECT_EQ(again.termBackfillAdsorptive->GetName().ToUtf8(), "End gas");
    }
    // The same file with a version-9 record: the adsorptives stay as they were.
    struct Version9 : CGasAdsAnalysisCond {
        using CGasAdsAnalysisCond::CGasAdsAnalysisCond;
        uint8_t GetVersion() const override { return 9; }
        uint32_t GetStreamSize() const override { return CGasAdsAnalysisCond::GetStreamSize() - 2; }
        bool WriteBody(std::ostream& out) const override
        {
            std::ostringstream all(std::ios::binary);
            CGasAdsAnalysisCond::WriteBody(all);
            const std::string bytes = all.str();
            out.write(bytes.data(), std::streamsize(bytes.size() - 2));
            return bool(out);
        }
    };
    {
        Version9 older(&manager, file, 4);
        ASSERT_TRUE(older.WriteTo(CFileSpec()));
    }
    {
        // Reading the conditions again: the version-11 record brings the
        // adsorptives back, the version-9 one leaves them as they are.
        CGasAdsAnalysisCond again(&manager, file, 4);
        EXPECT_EQ(again.GetStoredVersion(), 9);
        EXPECT_EQ(again.GetName().ToUtf8(), "Nitrogen");
        again.adsorptive->SetName(CStr(u"changed"));
        again.termBackfillAdsorptive->SetName(CStr(u"changed"));
        EXPECT_EQ(again.ReadFromFile(again.GetRootFile()), 1);
        EXPECT_EQ(again.adsorptive->GetName().ToUtf8(), "changed");
        EXPECT_EQ(again.termBackfillAdsorptive->GetName().ToUtf8(), "changed");
        ASSERT_TRUE(again.WriteTo(CFileSpec()));
        again.adsorptive->SetName(CStr(u"changed again"));
        EXPECT_EQ(again.ReadFromFile(again.GetRootFile()), 1);
        EXPECT_EQ(again.GetStoredVersion(), 11);
        EXPECT_EQ(again.adsorptive->GetName().ToUtf8(), "changed");
    }
    CFileManager::SetApp(nullptr);
}

TEST_F(Conditions, TheModelCheckRefusesOlderModelFilesOnNewerModels)
{
    OsTempFolder folder;
    CFileManager manager{CStr(u"Gas"), 1};
    CFileManager::SetApp(&manager);
    chemitest::MessageRecorder messages;
    CGasAdsAnalysisCond current(&manager, CFileSpec(CStr(folder.Path("current.ANC"))), 4);
    CGasAdsAnalysisCond other(&manager, CFileSpec(CStr(folder.Path("other.ANC"))), 4);
    ASSERT_TRUE(current.IsOpen() && other.IsOpen());
    CCoordSubset::s_defaultDocument = [&](uint16_t) -> CCoordSubset* { return &current; };
    struct Case {
        const char16_t* currentModel;
        const char16_t* fileModel;
        bool refused;
    };
    const Case cases[] = {{u"7470", u"7180", true}, {u"7640", u"7310", true}, {u"7470", u"7470", false},
                          {u"7310", u"7180", false}, {u"7310", u"7310", false}};
    for (const Case& c : cases) {
        current.GetRootFile()->SetAttributeText(0, CStr(c.currentModel));
        other.GetRootFile()->SetAttributeText(0, CStr(c.fileModel));
        const size_t before = messages.shown.size();
        EXPECT_EQ(RejectOlderModelFile(other), c.refused);
        ASSERT_EQ(messages.shown.size(), before + (c.refused ? 1 : 0));
        if (c.refused) {
            EXPECT_NE(messages.shown.back().text.find(c.currentModel), std::u16string::npos);
        }
    }
    CCoordSubset::s_defaultDocument = nullptr;
    CFileManager::SetApp(nullptr);
}

TEST_F(Conditions, TheReportAndTheHeaderValuesFollowTheOptions)
{
    TestDocument plain({});
    CGasAdsAnalysisCond conditions(&plain);
    {
        CReportModel model;
        CReportTypeData* report = model.AddReport(CStr(u"Options"));
        conditions.AddToReport(report, model, nullptr, nullptr, false);
        const auto tables = chemitest::TablesOf(*report);
        ASSERT_FALSE(tables.empty());
        EXPECT_EQ(chemitest::LabelsOf(tables[0]), std::vector<std::u16string>{CStr(6802).Text()});
    }
    TestDocument dosing({7177, 1028});
    CGasAdsAnalysisCond byDosing(&dosing);
    byDosing.isoCollectType = 1;
    CReportModel model;
    CReportTypeData* report = model.AddReport(CStr(u"Options"));
    byDosing.AddToReport(report, model, nullptr, nullptr, true);
    std::vector<std::u16string> titles;
    for (const auto& table : chemitest::TablesOf(*report))
        titles.push_back(table.title);
    EXPECT_NE(std::find(titles.begin(), titles.end(), CStr(6787).Text()), titles.end());
    EXPECT_EQ(std::find(titles.begin(), titles.end(), CStr(6651).Text()), titles.end());
    EXPECT_EQ(chemitest::TablesOf(*report)[0].rows[1].value, CStr(6797).Text());

    // The dose amount and the interval range of the report header.
    EXPECT_EQ(conditions.GetDoseAmount(), 0.0);
    conditions.pressureOptions.useLowPressDose = 1;
    conditions.pressureOptions.lowPressDose = 0.2;
    EXPECT_EQ(conditions.GetDoseAmount(), 0.2);
    conditions.pressureOptions.useAltDose = 1;
    conditions.pressureOptions.altDose = 0.3;
    EXPECT_EQ(conditions.GetDoseAmount(), 0.3);
    conditions.equilibration.SetSingleInterval(20);
    uint16_t low = 0;
    uint16_t high = 0;
    conditions.GetEquilibrationIntervalRange(low, high);
    EXPECT_EQ(low, 20);
    EXPECT_EQ(high, 20);
    EXPECT_EQ(CGasAdsAnalysisCond::GetPropertyLibraryName().Text(), u"Fendrel Praxol 8.0");
}

TEST_F(Conditions, MemberDescriptionsListEveryPartAndEveryRow)
{
    CGasAdsAnalysisCond::RegisterMeta();
    TestDocument doc({});
    CGasAdsAnalysisCond conditions(&doc);
    conditions.preparation.elevatorOperation = 5;
    conditions.doseOptions.InsertEntryAt(new CGasAdsDoseOptEntry, 0);
    auto find = [](const NMeta::STypeValue& tree, int label) -> const NMeta::STypeValue* {
        for (const auto* list : {&tree.members, &tree.nested})
            for (const NMeta::STypeValue& m : *list)
                if (m.label.Text() == CStr(label).Text())
                    return &m;
        return nullptr;
    };
    const NMeta::STypeValue tree = NMeta::DescribeObject(&conditions);
    EXPECT_EQ(tree.members.size() + tree.nested.size(), 16u);
    const NMeta::STypeValue* prep = find(tree, 8691);
    ASSERT_NE(prep, nullptr);
    const NMeta::STypeValue* elevator = find(*prep, 3534);
    ASSERT_NE(elevator, nullptr);
    EXPECT_EQ(elevator->displayText.Text(), NMeta::GetUnknownValueText().Text());
    // Ten rows of intervals although one is used; ten dose slots, one filled.
    const NMeta::STypeValue* equil = find(tree, 8693);
    ASSERT_NE(equil, nullptr);
    const NMeta::STypeValue* rows = find(*equil, 3537);
    ASSERT_NE(rows, nullptr);
    // Each row gives its two members, named by the row's index.
    ASSERT_EQ(rows->members.size(), 20u);
    EXPECT_EQ(rows->members[18].label.Text(), u"9" + CStr(3536).Text());
    const NMeta::STypeValue* dose = find(tree, 8697);
    ASSERT_NE(dose, nullptr);
    size_t slots = 0;
    for (const NMeta::STypeValue& m : dose->members)
        if (m.label.IsEmpty())
            slots = m.members.size();
    // The filled slot gives the entry's four members, the nine others one
    // empty child each.
    EXPECT_EQ(slots, 4u + 9u);
}

TEST_F(Conditions, EditChoosesItsTemplateAndOpensNothingWithoutIt)
{
    struct Case {
        std::initializer_list<int32_t> options;
        int templateId;
    };
    const Case cases[] = {{{}, 5466}, {{1041}, 5032}, {{1047, 1041}, 5459}, {{1028, 1047}, 5180}};
    for (const Case& c : cases) {
        TestDocument doc(c.options);
        CGasAdsAnalysisCond conditions(&doc);
        EXPECT_EQ(conditions.GetEditorTemplateId(), c.templateId);
    }
    // Edit hands the measured template to the opener.
    chemitest::MessageRecorder messages;
    int opened = 0, openedTemplate = 0;
    CGasAdsAnalysisCond::SetEditorOpener([&](CGasAdsAnalysisCond&, int id, void*) {
        ++opened;
        openedTemplate = id;
    });
    TestDocument doc({});
    CGasAdsAnalysisCond conditions(&doc);
    EXPECT_EQ(conditions.Edit(nullptr), 1);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(openedTemplate, 5466);
    EXPECT_TRUE(messages.shown.empty());
    CGasAdsAnalysisCond::SetEditorOpener(nullptr);
}

} // namespace analysis_cond_test
