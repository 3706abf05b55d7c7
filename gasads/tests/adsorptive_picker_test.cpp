// The gas-adsorption adsorptive page and the Psat gas picker, offscreen:
// the mixture button that stays disabled, the picker's list with the bound
// name, picking a file twice, and the Po page taking the picked gas or the
// one it opened with; the dose list's tab stops.

#include <gtest/gtest.h>

#include <memory>

#include "foundation/tests/EnglishNumbers.h"
#include "files/CFileManager.h"
#include "forms/CMMButtonField.h"
#include "adsorptives/CGasAdsAdsorptiveData.h"
#include "adsorptives/CGasAdsAdsorptiveDataEditor.h"
#include "gasads/editors/CGasAdsDoseOptEditor.h"
#include "gasads/editors/CPoAndTEditor.h"
#include "gasads/tests/GasAdsTestSupport.h"
#include "platform/os/TestFolder.h"
#include "platform/window/Controls.h"
#include "platform/window/Window.h"
#include "adsorptives/AdsorptiveFolder.h"

namespace adsorptive_picker_test {

using chemitest::TestDocument;

namespace {

struct Picker : ::testing::Test {
    void SetUp() override
    {
        chemitest::UseResourceTexts();
        CFileManager::SetApp(&manager);
        SetAdsorptiveFolder(CStr::FromUtf8(folder.Path("")));
    }
    void TearDown() override
    {
        SetAdsorptiveFolder(CStr());
        CFileManager::SetApp(nullptr);
    }
    void WriteAdsorptive(const std::string& file, const char16_t* name, const char16_t* gas, double manifold)
    {
        CGasAdsAdsorptiveData a(&manager, CFileSpec(CStr::FromUtf8(folder.Path(file))), 4,
                                CGasAdsAdsorptiveData::AdsorptiveFileId, CStr(u"N2"));
        ASSERT_TRUE(a.IsOpen());
        a.SetName(CStr(name));
        a.SetAdsorptiveName(CStr(gas));
        a.Data().MaxManifoldPressure.SetValue(manifold);
        a.GetPsatVsT().SetDefaults();
        ASSERT_TRUE(a.WriteTo(CFileSpec()));
    }
    std::vector<std::u16string> Items(CAdsorptiveComboBox& box)
    {
        std::vector<std::u16string> items;
        for (int i = 0; i < box.GetCount(); ++i)
            items.push_back(box.GetItemText(i).Text());
        return items;
    }
    OsTempFolder folder;
    CFileManager manager{CStr(u"7310Chemi"), 1};
};

} // namespace

TEST_F(Picker, ABoundNameInAnotherCaseIsListedFirstAsItsOwnItem)
{
    WriteAdsorptive("n2.ADP", u"Nitrogen", u"N2", 900.0);
    WriteAdsorptive("ar.adp", u"Argon", u"Ar", 800.0);
    struct Case {
        const char16_t* bound;
        std::vector<std::u16string> first;
        int selected;
    };
    const Case cases[] = {
        {u"NITROGEN", {u"NITROGEN"}, 0},
        {u"", {u""}, 0},
        {u"Argon", {}, -2},  // the file's own item is selected
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CStr(c.bound).ToUtf8());
        TestDocument document({});
        PoAndTDC options(&document);
        options.psatGasName = CStr(c.bound);
        CCombinedPoAndTEditor page(5217, nullptr, options, nullptr, CFileSpec(), false);
        CAdsorptiveComboBox* box = page.GetPicker();
        ASSERT_NE(box, nullptr);
        const auto items = Items(*box);
        if (!c.first.empty()) {
            ASSERT_EQ(items.size(), 3u);
            EXPECT_EQ(items[0], c.first[0]);
            EXPECT_EQ(box->GetItemData(0), CAdsorptiveComboBox::DefaultItem);
            EXPECT_EQ(box->GetCurSel(), 0);
        } else {
            ASSERT_EQ(items.size(), 2u);
            EXPECT_EQ(box->GetItemText(box->GetCurSel()).Text(), std::u16string(u"Argon"));
            // The picked file's gas is the Psat gas when the page opens.
            EXPECT_EQ(options.psatGas.Text(), std::u16string(u"Ar"));
            EXPECT_DOUBLE_EQ(options.maxManifoldPressure, 800.0);
        }
    }
}

TEST_F(Picker, TheSameFileTwiceIsOpenedOnceAndTheOwnItemRestoresTheGasAsOpened)
{
    WriteAdsorptive("n2.ADP", u"Nitrogen", u"N2", 900.0);
    TestDocument document({});
    PoAndTDC options(&document);
    options.psatGasName = CStr(u"Own gas");
    options.psatGas = CStr(u"Own");
    options.maxManifoldPressure = 700.0;
    CCombinedPoAndTEditor page(5217, nullptr, options, nullptr, CFileSpec(), false);
    CAdsorptiveComboBox* box = page.GetPicker();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->GetCount(), 2);
    box->SetCurSel(1, true);
    page.OnPsatGasPicked();
    EXPECT_EQ(options.psatGas.Text(), std::u16string(u"N2"));
    EXPECT_EQ(options.psatGasName.Text(), std::u16string(u"Nitrogen"));
    EXPECT_DOUBLE_EQ(options.maxManifoldPressure, 900.0);
    page.OnPsatGasPicked();
    EXPECT_EQ(box->GetOpenCount(), 1);
    box->SetCurSel(0, true);
    page.OnPsatGasPicked();
    EXPECT_EQ(options.psatGas.Text(), std::u16string(u"Own"));
    EXPECT_EQ(options.psatGasName.Text(), std::u16string(u"Own gas"));
    EXPECT_DOUBLE_EQ(options.maxManifoldPressure, 700.0);
}

TEST_F(Picker, TheMixtureButtonStaysDisabledOnTheGasAdsorptionPage)
{
    TestDocument document({});
    CGasAdsAdsorptiveData adsorptive(&document, CGasAdsAdsorptiveData::AdsorptiveFileId, CStr(u"N2"));
    const int templateId = adsorptive.GetEditorTemplateId();
    ASSERT_TRUE(MeasureDialogTemplate(templateId).ok);
    std::unique_ptr<CAdsorptiveDataEditor> page(adsorptive.CreateEditor(nullptr));
    auto* gasPage = dynamic_cast<CGasAdsAdsorptiveDataEditor*>(page.get());
    ASSERT_NE(gasPage, nullptr);
    ASSERT_NE(gasPage->GetMixtureButton(), nullptr);
    EXPECT_FALSE(gasPage->GetMixtureButton()->IsEnabled());
    // Mixture mode without a mixture: the note once, and it stays raised.
    adsorptive.SetDosingMode(4);
    gasPage->CheckMixtureState();
    EXPECT_TRUE(gasPage->MixtureErrorRaised());
    adsorptive.SetDosingMode(0);
    gasPage->CheckMixtureState();
    EXPECT_TRUE(gasPage->MixtureErrorRaised());
}

TEST_F(Picker, TheDoseListHasItsThreeTabStops)
{
    TestDocument document({1041});
    CGasAdsDoseOpt dosing(&document);
    CGasAdsDoseOptEditor page(CGasAdsDoseOptEditor::TemplateId, nullptr, dosing, nullptr, CFileSpec(), false);
    ASSERT_NE(page.GetList(), nullptr);
    auto* box = dynamic_cast<plat::ListBox*>(page.GetList()->GetWnd());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetTabStopPixels().size(), 3u);
}

// The short gas page shows the non-ideality factor and the density
// conversion as the adsorptive holds them (what the report prints), and a
// value typed into either is kept.
TEST_F(Picker, TheFactorsOfTheShortGasPageShowAndKeepTheAdsorptivesValues)
{
    // The numbers are read and typed as an English user writes them.
    EnglishNumbers english;
    TestDocument document({});
    CGasAdsAdsorptiveData adsorptive(&document, CGasAdsAdsorptiveData::AdsorptiveFileId, CStr(u"N2"));
    adsorptive.Data().NonIdealityFactor = 0.0000620;
    adsorptive.Data().DensityConversionFactor = 0.0015468;
    std::unique_ptr<CAdsorptiveDataEditor> page(adsorptive.CreateEditor(nullptr));
    ASSERT_NE(page, nullptr);
    page->UpdateAllFields();
    struct Case {
        uint32_t id;
        double* stored;
        const char16_t* shown;
        const char16_t* typed;
        double kept;
    };
    const Case cases[] = {{117, &adsorptive.Data().NonIdealityFactor, u"0.0000620", u"0.0000710", 0.0000710},
                          {105, &adsorptive.Data().DensityConversionFactor, u"0.0015468", u"0.0015500", 0.00155}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CMMField* field = page->FindField(c.id);
        ASSERT_NE(field, nullptr);
        plat::Window* edit = page->GetDlgItem(int(c.id));
        ASSERT_NE(edit, nullptr);
        EXPECT_TRUE(edit->IsVisible());
        EXPECT_EQ(edit->GetText(), c.shown);
        edit->SetText(c.typed);
        field->CommitChange();
        EXPECT_DOUBLE_EQ(*c.stored, c.kept);
    }
}

} // namespace adsorptive_picker_test
