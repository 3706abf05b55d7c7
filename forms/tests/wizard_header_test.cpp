// The analysis wizard's header: port buttons, prompt buttons and the
// prompt dialog that acts on the chosen ports and logs what it did.

#include <gtest/gtest.h>

#include "platform/window/Screen.h"

#include "instrument/CAnalysisStateInterface.h"
#include "forms/CContainer.h"
#include "forms/CMMButtonField.h"
#include "forms/DialogTitle.h"
#include "instrument/wizard/CWizardHeader.h"
#include "forms/tests/FormsFixture.h"
#include "files/CCoordSubset.h"
#include "foundation/Format.h"
#include "samples/CAnalysisSamplesData.h"
#include "samples/CSampleBase.h"

namespace wizard_header_test {

using namespace formstest;

namespace {

struct PortSample : CSampleBase {
    explicit PortSample(const char16_t* path) : CSampleBase(nullptr, CFileSpec(CStr(path)), 4) {}
    uint16_t GetSubsetId() const override { return 300; }
    CSampleInformationBase* GetSampleInformation() override { return nullptr; }
    const CSampleInformationBase* GetSampleInformation() const override { return nullptr; }
    CollectedDataBase* GetCollectedData() override { return nullptr; }
    const CollectedDataBase* GetCollectedData() const override { return nullptr; }
    void BuildScriptDictionary(void*) override {}
    int WriteCollectedData(CSubsetFile*) override { return 0; }
    std::unique_ptr<NewSampleIDControl> MakeNewSampleIdTemplate(CFileSpec&, const CFileSpec&) override
    {
        return nullptr;
    }
};

struct State : CAnalysisStateInterface {
    void Abort() override {}
    void OperatorCommand10() override {}
    void OperatorCommand11() override {}
    void OperatorCommand9() override {}
    void PromptAction0() override { actions.push_back(0); }
    void PromptAction1() override { actions.push_back(1); }
    void PromptAction2() override { actions.push_back(2); }
    void PromptAction3() override { actions.push_back(3); }
    uint8_t DefaultChoice(int, int) override { return choice; }
    std::vector<int> actions;
    uint8_t choice = 0;
};

struct Frame : CWizardFrameBase {
    // As the unit controllers make them: the frame goes with its window.
    Frame() : CWizardFrameBase(nullptr) { SetDeleteWithWindow(true); }
    CWizardHeaderViewBase* CreateHeaderView() override { return nullptr; }
    bool OnCreated() override { return true; }
};

class WizardHeader : public ::testing::Test {
protected:
    void SetUp() override
    {
        LoadTemplates();
        MainFrame();
        frame = new Frame;
        ASSERT_TRUE(frame->CreateFrame({0, 0, 700, 300}));
        frame->AddPage(CStr(2171), 0, true);
        header = MakeHeader();
        CContainer::Services() = SContainerServices{};
        CContainer::Services().addSampleLogEntry = [this](CCoordSubset*, const CTimeStamp&, const CStr& t) {
            logged.push_back(t);
        };
    }
    void TearDown() override
    {
        // The test makes its headers in the frame itself; a frame deletes
        // only a header set as its own.
        for (CWizardHeader* h : headers) {
            h->ClosePromptDialog();
            frame->RemoveView(h);
            delete h;
        }
        frame->Destroy();
        Pump();
        CContainer::Services() = SContainerServices{};
    }
    CWizardHeader* MakeHeader()
    {
        headers.push_back(new CWizardHeader(frame, nullptr, nullptr));
        headers.back()->SetShowIcons(false);
        return headers.back();
    }
    std::shared_ptr<CAnalysisSamplesData> Ports(int n)
    {
        auto ports = std::make_shared<CAnalysisSamplesData>(uint32_t(n), 0u, 0u);
        for (int i = 0; i < n; ++i) {
            samples.push_back(std::make_shared<PortSample>(
                CStr(wformat(u"/data/port%d.smp") % (i + 1)).c_str()));
            ports->SetPortSample(uint32_t(i), samples.back());
        }
        return ports;
    }
    Frame* frame = nullptr;
    CWizardHeader* header = nullptr;
    std::vector<CWizardHeader*> headers;
    std::vector<std::shared_ptr<PortSample>> samples;
    std::vector<CStr> logged;
};

} // namespace

TEST_F(WizardHeader, OnePortReadsReportAndSeveralReadTheirNumbers)
{
    State state;
    auto one = Ports(1);
    header->ShowStandardPrompt(&state, one);
    ASSERT_NE(header->GetPortButton(0), nullptr);
    EXPECT_EQ(header->GetPortButton(0)->GetText(), CStr(2245));

    CWizardHeader* other = MakeHeader();
    auto three = Ports(3);
    three->ReleaseSample(1); // port 2's sample is gone: its button is disabled
    other->ShowStandardPrompt(&state, three);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(other->GetPortButton(i)->GetText(), CStr(wformat(CStr(2631)) % (i + 1)));
    EXPECT_TRUE(other->GetPortButton(0)->CMMField::IsEnabled());
    EXPECT_FALSE(other->GetPortButton(1)->CMMField::IsEnabled());
    // The prompt buttons start disabled: the states enable them.
    for (int id : {500, 501, 502}) {
        ASSERT_NE(other->GetPromptButton(id), nullptr);
        EXPECT_FALSE(other->GetPromptButton(id)->CMMField::IsEnabled());
    }
    other->EnableButton502(true);
    EXPECT_TRUE(other->GetPromptButton(502)->CMMField::IsEnabled());
    // Single-port mode: only the selected port has a button.
    CWizardHeader* single = MakeHeader();
    auto four = Ports(4);
    four->SelectPort(2);
    single->ShowStandardPrompt(&state, four);
    EXPECT_EQ(single->GetPortButton(0), nullptr);
    EXPECT_NE(single->GetPortButton(2), nullptr);
}

TEST_F(WizardHeader, KindTwoOffersOnlyPortsInStateTwoWithALiveSample)
{
    State state;
    state.choice = 1;
    auto ports = Ports(5);
    const uint16_t states[5] = {2, 1, 2, 5, 2};
    for (int i = 0; i < 5; ++i)
        ports->SetPortState(i, states[i]);
    ports->ReleaseSample(4); // state 2 but no live sample
    header->ShowStandardPrompt(&state, ports);
    header->OpenPrompt(2, 2181);
    auto* dlg = dynamic_cast<CAnalysisStatePromptBase*>(header->GetPromptDialog());
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(dlg->IsPerPort());
    const bool expected[5] = {true, false, true, false, false};
    for (int h = 0; h < 5; ++h) {
        CMMField* box = dlg->FindField(CAnalysisStatePromptBase::FirstPortCheckId + static_cast<uint32_t>(h));
        ASSERT_NE(box, nullptr) << h;
        EXPECT_EQ(box->IsEnabled(), expected[h]) << h;
    }
    EXPECT_FALSE(dlg->FindField(105)->IsVisible()); // beyond the ports: hidden
    EXPECT_EQ(ports->GetPortFlagRef(0), 1);
    EXPECT_EQ(ports->GetPortFlagRef(1), 0);
    // OK acts through the state on the chosen ports and logs each.
    EXPECT_TRUE(dlg->CanClose());
    EXPECT_EQ(state.actions, std::vector<int>{2});
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0], CStr(wformat(CStr(2527)) % u"/data/port1.smp" % 1));
    EXPECT_EQ(logged[1], CStr(wformat(CStr(2527)) % u"/data/port3.smp" % 3));
}

TEST_F(WizardHeader, OkWithNoPortSelectedDoesNothing)
{
    State state;
    state.choice = 0; // nothing chosen by default
    auto ports = Ports(2);
    ports->SetPortState(0, 1);
    ports->SetPortState(1, 1);
    header->ShowStandardPrompt(&state, ports);
    header->OpenPrompt(3, 2179);
    auto* dlg = dynamic_cast<CAnalysisStatePromptBase*>(header->GetPromptDialog());
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(dlg->CanClose());
    EXPECT_TRUE(state.actions.empty());
    EXPECT_TRUE(logged.empty());
    // A prompt with prompts off does nothing.
    header->ResetPrompt();
    EXPECT_EQ(header->GetPromptDialog(), nullptr);
    header->OpenPrompt(3, 2179);
    EXPECT_EQ(header->GetPromptDialog(), nullptr);
}

// The Stop questions are the prompt's title: the prompt is wide enough for
// the whole question in its title bar ("Stop the script running on Unit 1
// (S/N DEM7310)?" was cut in its middle), one port or several, and its
// controls stay inside it, side by side as before.
TEST_F(WizardHeader, ThePromptIsWideEnoughForItsWholeQuestion)
{
    State state;
    for (int textId : {2178, 2179}) {
        for (int count : {1, 3}) {
            SCOPED_TRACE(std::to_string(textId) + " with " + std::to_string(count) + " ports");
            auto ports = Ports(count);
            for (int i = 0; i < count; ++i)
                ports->SetPortState(i, 2);
            header->ShowStandardPrompt(&state, ports);
            header->OpenPrompt(0, textId);
            auto* dlg = dynamic_cast<CAnalysisStatePromptBase*>(header->GetPromptDialog());
            ASSERT_NE(dlg, nullptr);
            const CStr title(dlg->plat::Window::GetText());
            EXPECT_NE(title.Text().find(u"?"), std::u16string::npos) << title.ToUtf8();
            const int room = std::min(DialogTitleRoom(title), plat::ScreenWorkArea().Width());
            EXPECT_GE(dlg->GetRect().Width(), room) << title.ToUtf8();
            const plat::Rect client = dlg->GetClientRect();
            plat::Window* ok = dlg->GetDlgItem(plat::IDOK);
            plat::Window* cancel = dlg->GetDlgItem(plat::IDCANCEL);
            ASSERT_NE(ok, nullptr);
            ASSERT_NE(cancel, nullptr);
            for (plat::Window* child : dlg->Children()) {
                const plat::Rect r = child->GetRect();
                EXPECT_GE(r.left, client.left);
                EXPECT_LE(r.right, client.right);
            }
            EXPECT_LT(ok->GetRect().right, cancel->GetRect().left);
            header->ClosePromptDialog();
            Pump();
        }
    }
}

} // namespace wizard_header_test
