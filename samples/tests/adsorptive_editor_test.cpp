// The adsorptive page on its template: dosing mode and manifold limits, the
// gas property files, the premix values.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "forms/CMMButtonField.h"
#include "forms/CMMNumericEditField.h"
#include "foundation/CSubsetOptions.h"
#include "platform/app/Application.h"
#include "platform/os/TestFolder.h"
#include "platform/res/Resources.h"
#include "platform/window/Frame.h"
#include "platform/window/MessageBox.h"
#include "adsorptives/CAdsorptiveDataEditor.h"
#include "forms/CContainer.h"
#include "foundation/Format.h"
#include "numeric/PSatTableEditor.h"
#include "platform/res/Resources.h"
#include "foundation/CLogger.h"

namespace adsorptive_editor_test {

namespace {

// Made on first use and then shared by the tests of this program. The text source is set before
// the window is created, so captions and messages can be looked up by id from the start.
plat::MainFrame& PageFrame()
{
    static plat::MainFrame* frame = [] {
        SetTextSource([](int id, bool* found) { return plat::res::String16(id, found); });
        auto* f = new plat::MainFrame;
        f->Create(u"Adsorptive page test", 0, {0, 0, 900, 700});
        f->Show(true);
        return f;
    }();
    return *frame;
}

// Several passes, because handling one message can post another that needs a further pass.
void PumpPage()
{
    for (int i = 0; i < 5; ++i)
        plat::Application::ProcessPending();
}

// Opens an adsorptive's page in a real editor frame under the shared main window. A test picks the
// option keys, changes the data directly, calls the page's handler and then looks at the fields.
class AdsorptivePage : public ::testing::Test {
protected:
    void SetUp() override
    {
        PageFrame();
        // Editor frames open in the program's main window.
        CLogger::SetMainWindowProvider([] { return static_cast<plat::Window*>(&PageFrame()); });
        CContainer::Services() = SContainerServices{};
        // The hook holds this fixture's address, so TearDown has to remove it before the fixture
        // goes. Messages are kept for the test and answered with Ok.
        plat::SetMessageBoxHook([this](const plat::MessageBoxRequest& request) {
            messages.push_back(request.text);
            return plat::MsgAnswer::Ok;
        });
    }
    void TearDown() override
    {
        // The frame goes first, while the hook, the services and the main window provider it was
        // opened with are still in place.
        Close();
        plat::SetMessageBoxHook(nullptr);
        CAdsorptiveDataEditor::SetGasFileChooser(nullptr);
        CContainer::Services() = SContainerServices{};
        CLogger::SetMainWindowProvider(nullptr);
    }
    // The adsorptive's page in its editor frame.
    void OpenFrameOn(CAdsorptiveDataSubset* subset)
    {
        // The subset is only pointed to by the test's side of things: the caller keeps it alive
        // until the frame is closed.
        frame = new CContainer(subset, false);
        ASSERT_TRUE(frame->CreateFrame({0, 0, 900, 700}));
        PumpPage();
        ASSERT_EQ(frame->Pages().size(), 1u);
        page = dynamic_cast<CAdsorptiveDataEditor*>(frame->Pages()[0]);
        ASSERT_NE(page, nullptr);
    }
    void Open(std::initializer_list<int> keys)
    {
        // Each call registers its options under a new name (AdsorptivePage1, AdsorptivePage2 and
        // so on), so a set of keys from an earlier call cannot be picked up by a later one.
        static int tables = 0;
        auto options = std::make_shared<CSubsetOptions>();
        for (int key : keys)
            options->SetOption(key, 1);
        const CStr name(u"AdsorptivePage" + CStr(std::to_string(++tables)).Text());
        RegisterSubsetOptions(name, options);
        adsorptive = std::make_unique<CAdsorptiveDataSubset>(nullptr, CFileSpec(), 4, 320, CStr(u"N2"));
        adsorptive->SetOptionsByName(name);
        adsorptive->SetDefaults();
        // Under 800, so the vapor mode button starts enabled; the tests that need it disabled
        // raise the value themselves.
        adsorptive->Data().MaxManifoldPressure = DManifoldPress(700);
        OpenFrameOn(adsorptive.get());
    }
    void Close()
    {
        // May run twice, once in the test and again in TearDown: the pointers are cleared, so the
        // second call only pumps messages. The adsorptive is kept and so outlives the page.
        if (frame)
            frame->Destroy();
        frame = nullptr;
        page = nullptr;
        PumpPage();
    }
    CContainer* frame = nullptr;
    std::unique_ptr<CAdsorptiveDataSubset> adsorptive;
    CAdsorptiveDataEditor* page = nullptr;
    std::vector<std::u16string> messages;
    OsTempFolder folder;
};

} // namespace

// With key 7180 the field allows 7650. Mode 3 lowers that to 800 and clears flags 1 and 2; going
// back to mode 1 clears flag 3 and restores 7650.
TEST_F(AdsorptivePage, DosingModeThreeLimitsTheManifoldAndClearsTheOtherFlags)
{
    Open({7173, 7174, 7175, 7180, 7184});
    CAdsorptiveDataSubset::SData& d = adsorptive->Data();
    EXPECT_EQ(page->GetManifoldField()->GetMax(), 7650);
    d.ModeFlag1 = d.ModeFlag2 = 1;
    d.DosingMode = 3;
    // Writing to the data raises no event, so the handler is called by hand, here and after the
    // later change.
    page->OnDosingModeChanged(nullptr);
    EXPECT_EQ(page->GetManifoldField()->GetMax(), 800);
    EXPECT_EQ(d.ModeFlag1, 0);
    EXPECT_EQ(d.ModeFlag2, 0);
    d.ModeFlag3 = 1;
    d.DosingMode = 1;
    page->OnDosingModeChanged(nullptr);
    EXPECT_EQ(d.ModeFlag3, 0);
    EXPECT_EQ(page->GetManifoldField()->GetMax(), 7650);
}

TEST_F(AdsorptivePage, ManifoldAbove800DisablesTheVaporModeButton)
{
    Open({7173, 7174, 7175, 7180});
    EXPECT_TRUE(page->GetDlgItem(143)->IsEnabled());
    adsorptive->Data().MaxManifoldPressure = DManifoldPress(900);
    page->UpdateVaporModeButton(nullptr);
    EXPECT_FALSE(page->GetDlgItem(143)->IsEnabled());
    // Without key 7180 the manifold field stops at 925.
    Close();
    // The keys are fixed when the page is opened, so another set needs a new frame.
    Open({7173, 7174, 7175});
    EXPECT_EQ(page->GetManifoldField()->GetMax(), 925);
}

TEST_F(AdsorptivePage, GasPropertyFileValuesReplaceTheRecords)
{
    Open({7172});
    std::ifstream in(std::string(TEST_DATA_DIR) + "/../../../numeric/tests/data/N2.FPI", std::ios::binary);
    ASSERT_TRUE(in.is_open());
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string text = bytes.str();
    // The search text is ten characters long, the length that the replacement below takes out.
    const size_t at = text.find("HSD\t0.3681");
    ASSERT_NE(at, std::string::npos);
    // A diameter unlike the one in the stock file shows that the value was read from this copy.
    text.replace(at, 10, "HSD\t0.36");
    const std::string path = folder.Write("n2.fpi", text);
    ASSERT_TRUE(page->LoadGasPropertyFileFrom(CFileSpec(CStr(path))));
    // The record holds ten times the file's number: 0.36 in the file becomes 3.6.
    EXPECT_DOUBLE_EQ(adsorptive->GetHardSphereDiameter(), 3.6);
    EXPECT_DOUBLE_EQ(adsorptive->GetMolecularWeight().GetValue(), 28.0134);
    EXPECT_EQ(adsorptive->GetFpiFileName().ToUtf8(), path);
    EXPECT_TRUE(page->GetDlgItem(121)->IsEnabled());

    // A file that cannot be written is reported for that file.
    EXPECT_FALSE(page->SaveGasPropertyFileTo(CFileSpec(CStr(folder.Path("missing/out.fpi")))));
    // The same call succeeds where the folder exists, so the refusal above is due to the folder
    // that is not there.
    EXPECT_TRUE(page->SaveGasPropertyFileTo(CFileSpec(CStr(folder.Path("out.fpi")))));
}

TEST_F(AdsorptivePage, SubsetMakesItsPageOnTemplate1380)
{
    CAdsorptiveDataSubset ads(nullptr, CFileSpec(), 4, 320, CStr(u"N2"));
    OpenFrameOn(&ads);
    EXPECT_EQ(frame->FindViewByTemplate(CAdsorptiveDataEditor::TemplateId), page);
    EXPECT_NE(page->GetManifoldField(), nullptr);
    // The adsorptive is a local of this test and would be gone by TearDown, so its frame must be
    // closed here.
    Close();
}

TEST_F(AdsorptivePage, TheSaturationPressureTableOpensInOneChildOfTheFrameOnTheAdsorptivesTable)
{
    Open({});
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(page->GetPsatTableEditor(), nullptr);
    page->OnPsatTable(nullptr);
    PumpPage();
    PSatTableEditor* table = page->GetPsatTableEditor();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(frame->GetChildCount(), 1);
    // The expected caption is the dialog template's own, with the adsorptive's name put in its
    // placeholder.
    EXPECT_EQ(table->GetCaption(), CStr(wformat(CStr::FromUtf8(plat::res::Dialog(PSatTableEditor::TemplateId)->caption)) %
                                        adsorptive->GetName()));
    // The page edits the adsorptive's own table: a point deleted there is gone here.
    const int before = adsorptive->GetPsatVsT().GetCount();
    // Makes sure a row can be deleted and at least two points remain.
    ASSERT_GT(before, 2);
    ASSERT_TRUE(table->GetTable()->DeleteRow(0));
    EXPECT_EQ(adsorptive->GetPsatVsT().GetCount(), before - 1);
    // Asked again, the same child comes to the front.
    page->OnPsatTable(nullptr);
    PumpPage();
    EXPECT_EQ(frame->GetChildCount(), 1);
    EXPECT_EQ(page->GetPsatTableEditor(), table);
}

// Needs no page: the calculation is static and works on three plain records, the two components
// and the edited mixture.
TEST(AdsorptivePremix, PureComponentsTakeTheirOwnValues)
{
    CAdsorptiveDataSubset::SData active, balance, edited;
    active.MfcGasConstant = DMFCGasConstant(1.4);
    active.ThermalConductivity = DThermalConductivity(7.07);
    balance.MfcGasConstant = DMFCGasConstant(0.6);
    balance.ThermalConductivity = DThermalConductivity(0.68);
    // At 100 percent the active gas's values are expected and at 0 the balance gas's, compared
    // exactly. The same edited record serves both passes, so the second must overwrite what the
    // first left.
    for (double pct : {100.0, 0.0}) {
        edited.ActiveGasConcentration = DActiveGasPctConc(pct);
        CAdsorptiveDataEditor::ComputePremixProperties(active, balance, edited);
        EXPECT_EQ(edited.MfcGasConstant.GetValue(), pct > 0 ? 1.4 : 0.6);
        EXPECT_EQ(edited.ThermalConductivity.GetValue(), pct > 0 ? 7.07 : 0.68);
    }
    edited.ActiveGasConcentration = DActiveGasPctConc(50);
    CAdsorptiveDataEditor::ComputePremixProperties(active, balance, edited);
    // The constants mix as reciprocals: half of 1.4 plus half of 0.6 is 1.0, and 1.4 * 0.6 / 1.0 =
    // 0.84, below the plain mean of 1.0.
    EXPECT_NEAR(edited.MfcGasConstant.GetValue(), 1.4 * 0.6 / (0.7 + 0.3), 1e-12);
    // For the conductivity only the bounds are checked: a mixture must lie strictly between its
    // two components.
    EXPECT_GT(edited.ThermalConductivity.GetValue(), 0.68);
    EXPECT_LT(edited.ThermalConductivity.GetValue(), 7.07);
}

} // namespace adsorptive_editor_test
