// The sample tube's pages and the gas-adsorption report-options pages,
// offscreen: the fields each tube template holds, values outside a radio
// group, tube and report-options files read into objects of their own
// first, and the thermal transpiration group with its report rows.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>

#include "files/CFileManager.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMNumericEditField.h"
#include "gasads/reports/CGasAdsReportOpt.h"
#include "gasads/editors/CGasAdsReportOptEditor.h"
#include "gasads/documents/CSampleTube.h"
#include "gasads/editors/CSampleTubeEditor.h"
#include "foundation/tests/GermanNumbers.h"
#include "foundation/tests/EnglishNumbers.h"
#include "gasads/tests/GasAdsTestSupport.h"
#include "platform/os/TestFolder.h"
#include "platform/window/Window.h"
#include "reports/CReportModel.h"
#include "reports/CReportTypeData.h"

namespace tube_ro_editors_test {

using chemitest::TestDocument;

namespace {

struct Editors : ::testing::Test {
    void SetUp() override { chemitest::UseResourceTexts(); }
    OsTempFolder folder;
};

bool Shown(CMMBaseView& view, int id)
{
    plat::Window* control = view.GetWnd() ? view.GetWnd()->GetDlgItem(id) : nullptr;
    return control && control->IsShownFlag();
}

} // namespace

TEST_F(Editors, EachTubeTypeOpensItsTemplateWithItsFields)
{
    struct Case {
        uint16_t tubeType;
        std::initializer_list<int32_t> options;
        int templateId;
        bool nonIdeality;
        bool freeSpace;
    };
    const Case cases[] = {
        {0, {}, 5240, false, false},
        {2, {7181}, 5320, true, true},
        {1, {7180}, 5322, false, true},
        {1, {}, 5323, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateId);
        TestDocument document(c.options);
        CSampleTube tube(&document);
        tube.GetData().SetTubeType(c.tubeType);
        ASSERT_EQ(tube.GetEditorTemplate(), c.templateId);
        CSampleTubeEditor page(c.templateId, tube, nullptr);
        EXPECT_EQ(page.FindField(CSampleTubeDataEditor::NonIdeality) != nullptr, c.nonIdeality);
        EXPECT_EQ(page.FindField(CSampleTubeDataEditor::WarmFreeSpace) != nullptr, c.freeSpace);
        EXPECT_EQ(page.FindField(CSampleTubeDataEditor::FreeSpaceButton) != nullptr, c.freeSpace);
        EXPECT_EQ(page.FindField(CSampleTubeDataEditor::TubeVolume) != nullptr, !c.freeSpace);
        EXPECT_NE(page.GetFileList(), nullptr);
    }
}

TEST_F(Editors, ValuesBeyondARadioGroupBecomeZeroAndHiddenControlsFollowTheOptions)
{
    {
        // Outside service mode the system volumes stay hidden.
        TestDocument document({});
        CSampleTube tube(&document);
        tube.GetData().SetTubeType(0);
        tube.GetData().stemSize = 3;
        tube.GetData().hasSystemData = 1;
        CSampleTubeEditor page(5240, tube, nullptr);
        EXPECT_EQ(tube.GetData().stemSize, 0);
        for (int id : {200, 201, 206, 212})
            EXPECT_FALSE(Shown(page, id)) << id;
        EXPECT_EQ(page.FindField(201), nullptr);
    }
    struct Case {
        std::initializer_list<int32_t> options;
        bool stopperShown;
    };
    for (const Case& c : {Case{{}, true}, Case{{1024, 1025}, false}}) {
        TestDocument document(c.options);
        CSampleTube tube(&document);
        tube.GetData().SetTubeType(1);
        tube.GetData().sealType = 3;
        CSampleTubeEditor page(5323, tube, nullptr);
        EXPECT_EQ(tube.GetData().sealType, 0);
        EXPECT_EQ(Shown(page, CSampleTubeDataEditor::SealLast), c.stopperShown);
    }
    // Without option 7181 template 5320 hides the non-ideality factor.
    TestDocument document({});
    CSampleTube tube(&document);
    tube.GetData().SetTubeType(2);
    CSampleTubeEditor page(5320, tube, nullptr);
    EXPECT_FALSE(Shown(page, CSampleTubeDataEditor::NonIdeality));
}

TEST_F(Editors, ATubeFileReplacesTheTubeOnlyWhenItReads)
{
    CFileManager manager{CStr(u"Gas"), 1};
    CFileManager::SetApp(&manager);
    chemitest::MessageRecorder messages;
    const CFileSpec stored(CStr::FromUtf8(folder.Path("t.STB")));
    {
        CSampleTube file(&manager, stored, 4);
        ASSERT_TRUE(file.IsOpen());
        file.GetData().name = CStr(u"Stored tube");
        file.GetData().warmFreeSpace.SetValue(12.5);
        ASSERT_TRUE(file.WriteTo(CFileSpec()));
    }
    TestDocument document({});
    CSampleTube tube(&document);
    tube.GetData().warmFreeSpace.SetValue(3.0);
    ASSERT_TRUE(LoadSampleTubeFromFile(tube, stored));
    EXPECT_EQ(tube.GetData().name.ToUtf8(), "Stored tube");
    EXPECT_DOUBLE_EQ(tube.GetData().warmFreeSpace.GetValue(), 12.5);

    const std::string damaged = folder.Path("bad.STB");
    std::ofstream(damaged, std::ios::binary) << "no tube here";
    tube.GetData().warmFreeSpace.SetValue(4.0);
    const std::string before = gasadstest::Bytes(tube.GetData());
    const size_t shown = messages.shown.size();
    EXPECT_FALSE(LoadSampleTubeFromFile(tube, CFileSpec(CStr::FromUtf8(damaged))));
    EXPECT_EQ(gasadstest::Bytes(tube.GetData()), before);
    EXPECT_GT(messages.shown.size(), shown);
    CFileManager::SetApp(nullptr);
}

TEST_F(Editors, TheCorrectionGroupFollowsOption7183OnThePageAndInTheReport)
{
    auto rows = [](CGasAdsReportOpt& options) {
        CReportModel model;
        CReportTypeData* report = model.AddReport(CStr(u"Options"));
        options.AddOptionsReport(report, model, true, nullptr);
        std::vector<std::pair<std::u16string, std::u16string>> found;
        for (const auto& table : chemitest::TablesOf(*report))
            for (const auto& row : table.rows)
                found.push_back({row.label, row.value});
        return found;
    };
    auto has = [](const auto& found, int labelId) {
        return std::any_of(found.begin(), found.end(), [&](const auto& r) { return r.first == CStr(labelId).Text(); });
    };
    {
        TestDocument document({});
        CGasAdsReportOpt options(nullptr, &document);
        CGasAdsReportOptEditor page(CGasAdsReportOptEditor::TemplateId, &options, nullptr);
        ASSERT_NE(page.GetCorrectionCheck(), nullptr);
        EXPECT_FALSE(Shown(page, CGasAdsReportOptEditor::CorrectionCheck));
        EXPECT_FALSE(Shown(page, CGasAdsReportOptEditor::DiameterEdit));
        options.SetUseThermTransCorrection(1);
        EXPECT_FALSE(has(rows(options), 6842));
    }
    TestDocument document({7183});
    CGasAdsReportOpt options(nullptr, &document);
    CGasAdsReportOptEditor page(CGasAdsReportOptEditor::TemplateId, &options, nullptr);
    EXPECT_TRUE(Shown(page, CGasAdsReportOptEditor::CorrectionCheck));
    auto found = rows(options);
    auto it = std::find_if(found.begin(), found.end(), [](const auto& r) { return r.first == CStr(6842).Text(); });
    ASSERT_NE(it, found.end());
    EXPECT_EQ(it->second, CStr(1481).Text());
    EXPECT_FALSE(has(found, 6840));
    EXPECT_TRUE(page.GetCorrectionCheck()->IsEnabled());
    EXPECT_FALSE(page.GetDiameterField()->IsEnabled());
    options.SetUseThermTransCorrection(1);
    EXPECT_TRUE(has(rows(options), 6840));
    page.UpdateAllFields();
    EXPECT_TRUE(page.GetDiameterField()->IsEnabled());
    // 12.5 lies outside 1 to 12: refused as out of range, and the limits
    // are named as the user writes numbers.
    for (const bool comma : {false, true}) {
        SCOPED_TRACE(comma);
        std::optional<EnglishNumbers> english;
        std::optional<GermanNumbers> german;
        if (comma)
            german.emplace();
        else
            english.emplace();
        CGasAdsReportOpt typedOptions(nullptr, &document);
        typedOptions.SetUseThermTransCorrection(1);
        CGasAdsReportOptEditor typedPage(CGasAdsReportOptEditor::TemplateId, &typedOptions, nullptr);
        typedPage.GetDiameterField()->SetText(CStr(comma ? u"12,5" : u"12.5"));
        typedPage.GetDiameterField()->CommitChange();
        EXPECT_EQ(typedPage.GetDiameterField()->GetErrorKind(), 2);
        const std::u16string message = typedPage.GetDiameterField()->GetMessage().Text();
        EXPECT_NE(message.find(comma ? u"12,00" : u"12.00"), std::u16string::npos) << CStr(message).ToUtf8();
    }
}

TEST_F(Editors, ADamagedReportOptionsFileLeavesTheOptionsUnchanged)
{
    CFileManager manager{CStr(u"Gas"), 1};
    CFileManager::SetApp(&manager);
    chemitest::MessageRecorder messages;
    const CFileSpec stored(CStr::FromUtf8(folder.Path("r.RPO")));
    {
        CGasAdsReportOpt file(&manager, stored, 4);
        ASSERT_TRUE(file.IsOpen());
        file.Description() = CStr(u"Stored options");
        file.SetInsideDiameterOfTube(6.0);
        ASSERT_TRUE(file.WriteTo(CFileSpec()));
    }
    TestDocument document({});
    CGasAdsReportOpt options(nullptr, &document);
    ASSERT_TRUE(LoadGasAdsReportOptionsFromFile(options, stored));
    EXPECT_EQ(options.GetDescription().ToUtf8(), "Stored options");
    EXPECT_DOUBLE_EQ(options.GetInsideDiameterOfTube(), 6.0);

    const std::string damaged = folder.Path("bad.RPO");
    std::ofstream(damaged, std::ios::binary) << "no options here";
    options.SetInsideDiameterOfTube(7.0);
    const std::string before = gasadstest::Bytes(options);
    const size_t shown = messages.shown.size();
    EXPECT_FALSE(LoadGasAdsReportOptionsFromFile(options, CFileSpec(CStr::FromUtf8(damaged))));
    EXPECT_EQ(gasadstest::Bytes(options), before);
    EXPECT_GT(messages.shown.size(), shown);
    CFileManager::SetApp(nullptr);
}

} // namespace tube_ro_editors_test
