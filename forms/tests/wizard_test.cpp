// The wizard state machine and its window parts: buttons reach the current
// sub-state only, transitions (the first added wins, 0 ends the wizard and
// closes its frame), the button bar kept in line with the descriptors, the
// page host, the page combo of the header, and the stored state id.

#include <gtest/gtest.h>

#include <sstream>

#include "forms/CMMButtonField.h"
#include "forms/CMMListBoxBase.h"
#include "instrument/wizard/CWizardFrameBase.h"
#include "instrument/wizard/CWizzardState.h"
#include "instrument/wizard/CWizzardView.h"
#include "forms/tests/FormsFixture.h"
#include "foundation/BinaryIO.h"

namespace wizard_test {

using namespace formstest;

namespace {

std::vector<std::string> g_log;

struct Step : CWizzardState {
    Step(CWizzardState* parent, int id) : CWizzardState(parent), id(id) { g_log.push_back("new " + std::to_string(id)); }
    ~Step() override { g_log.push_back("delete " + std::to_string(id)); }
    void OnButton0() override { g_log.push_back("step0 " + std::to_string(id)); }
    void OnButton1() override
    {
        g_log.push_back("step1 " + std::to_string(id));
        static_cast<CWizzardStateMgr*>(GetParent())->FollowTransition(1);
    }
    void OnButton3() override { static_cast<CWizzardStateMgr*>(GetParent())->FollowTransition(3); }
    void Enter() override
    {
        CWizzardState::Enter();
        g_log.push_back("enter " + std::to_string(id));
    }
    void Leave() override
    {
        CWizzardState::Leave();
        g_log.push_back("leave " + std::to_string(id));
    }
    int id;
};

// A page that counts how many of its kind are alive.
struct CountedPage : CMMView {
    explicit CountedPage(CMMViewFrame* frame) : CMMView(frame, plat::Rect{0, 0, 50, 20}) { ++alive; }
    ~CountedPage() override { --alive; }
    static inline int alive = 0;
};

struct PageStep : Step {
    using Step::Step;
    CMMFrameInterface* GetPage(CWizzardView* view) override
    {
        return view && view->GetFrame() ? new CountedPage(view->GetFrame()) : nullptr;
    }
};

struct Wizard : CWizzardHandler {
    Wizard()
    {
        AddTransition(0, 0, 1);
        AddTransition(1, 1, 2);
        AddTransition(1, 1, 7); // never reached: the first entry wins
        AddTransition(2, 3, 0);
    }
    CWizzardState* CreateState(int16_t id) override
    {
        if (withPages)
            return new PageStep(this, id);
        return new Step(this, id);
    }
    bool withPages = false;
    void OnButton0() override { g_log.push_back("handler0"); }
    void OnButton1() override { g_log.push_back("handler1"); }
    void OnStateChanged() override { ++changes; }
    int changes = 0;
};

struct Frame : CWizardFrameBase {
    // As the unit controllers make them: the frame goes with its window.
    Frame() : CWizardFrameBase(nullptr) { SetDeleteWithWindow(true); }
    CWizardHeaderViewBase* CreateHeaderView() override { return new CWizardHeaderViewBase(this); }
    CMMFrameInterface* CreatePageView(int key) override
    {
        created.push_back(key);
        return key == 0 && wizard ? wizard->CreateWizardView(this) : nullptr;
    }
    bool OnCreated() override { return true; }
    Wizard* wizard = nullptr;
    std::vector<int> created;
};

class WizardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LoadTemplates();
        MainFrame();
        g_log.clear();
    }
};

} // namespace

TEST_F(WizardTest, ButtonsGoToTheCurrentSubStateOnlyAndTheFirstTransitionWins)
{
    Wizard w;
    w.Enter();
    EXPECT_EQ(w.GetStatus(), CWizzardState::Active);
    EXPECT_EQ(w.GetCurrentStateId(), -1);
    // No sub-state: the handler's own handlers.
    w.OnButton(1);
    EXPECT_EQ(g_log.back(), "handler1");
    w.ChangeState(nullptr, 0, false); // idle
    w.FollowTransition(0);
    ASSERT_EQ(w.GetCurrentStateId(), 1);
    g_log.clear();
    w.OnButton(0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"step0 1"}));
    g_log.clear();
    w.OnButton(1);
    EXPECT_EQ(w.GetCurrentStateId(), 2);
    EXPECT_EQ(g_log, (std::vector<std::string>{"step1 1", "new 2", "leave 1", "delete 1", "enter 2"}));
    // A key without an entry leaves the machine where it is.
    w.FollowTransition(2);
    EXPECT_EQ(w.GetCurrentStateId(), 2);
    w.OnButton(9); // outside 0 to 3: nothing
    EXPECT_EQ(w.GetCurrentStateId(), 2);
}

TEST_F(WizardTest, ChangeWithoutEnterNeitherEntersNorAnnouncesAndEnteringDropsTheSubState)
{
    Wizard w;
    w.Enter();
    const int before = w.changes;
    w.ChangeState(new Step(&w, 5), 5, false);
    EXPECT_EQ(w.changes, before);
    EXPECT_EQ(w.GetCurrentState()->GetStatus(), CWizzardState::Inactive);
    w.ChangeState(new Step(&w, 6), 6, true);
    EXPECT_EQ(w.changes, before + 1);
    EXPECT_EQ(w.GetCurrentState()->GetStatus(), CWizzardState::Active);
    w.Enter();
    EXPECT_EQ(w.GetCurrentState(), nullptr);
    EXPECT_EQ(w.GetCurrentStateId(), -1);
}

TEST_F(WizardTest, StoredIdIsTwoBytesAndLoadCreatesNoState)
{
    Wizard w;
    w.Enter();
    std::stringstream out;
    w.Save(out);
    EXPECT_EQ(out.str(), std::string("\xFF\xFF", 2));
    w.ChangeState(nullptr, 0, false);
    w.FollowTransition(0);
    std::stringstream one;
    w.Save(one);
    EXPECT_EQ(one.str(), std::string("\x01\x00", 2));
    EXPECT_EQ(w.GetStreamSize(), 2);
    std::stringstream in(std::string("\x03\x00", 2));
    g_log.clear();
    w.Load(in);
    EXPECT_EQ(w.GetCurrentStateId(), 3);
    EXPECT_EQ(w.GetCurrentState(), nullptr);
    EXPECT_EQ(g_log, (std::vector<std::string>{"leave 1", "delete 1"}));
}

TEST_F(WizardTest, BarFollowsTheDescriptorsAndTransitionToZeroClosesTheFrame)
{
    auto* frame = new Frame;
    Wizard w;
    frame->wizard = &w;
    ASSERT_TRUE(frame->CreateFrame({0, 0, 500, 300}));
    frame->Show(true);
    CWizzardButtonView* bar = w.CreateButtonView(frame);
    frame->SetButtonView(bar);
    ASSERT_EQ(frame->Views().size(), 3u);
    EXPECT_EQ(frame->Views()[2], bar);

    // Left group 500, 501; right group 502, 503 at the right edge.
    const plat::Rect b0 = bar->GetButton(0)->GetRect(), b1 = bar->GetButton(1)->GetRect();
    const plat::Rect b2 = bar->GetButton(2)->GetRect(), b3 = bar->GetButton(3)->GetRect();
    EXPECT_LT(b0.left, b1.left);
    EXPECT_LT(b1.right, b2.left);
    EXPECT_LT(b2.left, b3.left);
    EXPECT_EQ(b0.Width(), b3.Width());

    struct Case {
        int index;
        bool shown;
        bool enabled;
        bool visible;
        bool usable;
    };
    const Case cases[] = {
        {0, true, false, true, false},  // shown but disabled: visible, cannot be used
        {1, false, true, false, false}, // hidden: never enabled
        {2, true, true, true, true},
    };
    for (const Case& c : cases) {
        w.ShowButton(c.index, c.shown);
        w.EnableButton(c.index, c.enabled);
        CMMButtonField* b = bar->GetButton(c.index);
        EXPECT_EQ(b->IsShownFlag(), c.visible) << c.index;
        EXPECT_EQ(b->CMMField::IsEnabled(), c.usable) << c.index;
        EXPECT_EQ(bar->GetUsableButton(c.index) != nullptr, c.usable) << c.index;
    }
    // The default button: 1 is hidden, 0 disabled: 2.
    bar->SetDefaultButton();
    EXPECT_EQ(bar->GetCurrentField(), bar->GetButton(2));
    w.ShowButton(1, true);
    bar->SetDefaultButton();
    EXPECT_EQ(bar->GetCurrentField(), bar->GetButton(1));
    w.SetButtonCaption(3, CStr(u"Finish"));
    EXPECT_EQ(bar->GetButton(3)->GetText(), CStr(u"Finish"));

    // Clicking the shown but disabled button does nothing; 502 goes to the state.
    w.ChangeState(nullptr, 0, false);
    w.FollowTransition(0);
    w.FollowTransition(1);
    ASSERT_EQ(w.GetCurrentStateId(), 2);
    bar->GetButton(0)->Click();
    EXPECT_EQ(w.GetCurrentStateId(), 2);
    bool gone = false;
    frame->Subscribe(EventFrame, &gone, [&](zEvent*) { gone = true; return 0; }, FrameEventClose);
    bar->GetButton(3)->Click(); // key 3 from state 2: to 0
    EXPECT_EQ(w.GetStatus(), CWizzardState::Inactive);
    EXPECT_EQ(w.GetCurrentStateId(), -1);
    EXPECT_EQ(frame->GetButtonView(), nullptr);
    EXPECT_TRUE(PumpUntil([&] { return gone; }));
    // The bar went with the frame's window, and the handler forgot it.
    EXPECT_TRUE(PumpUntil([&] { return w.GetButtonView() == nullptr; }));
}

TEST_F(WizardTest, CloseBoxClicksTheStopButtonWhileItIsUsable)
{
    auto* frame = new Frame;
    Wizard w;
    frame->wizard = &w;
    ASSERT_TRUE(frame->CreateFrame({0, 0, 500, 300}));
    frame->Show(true);
    frame->SetButtonView(w.CreateButtonView(frame));
    w.ChangeState(nullptr, 0, false);
    w.FollowTransition(0);
    w.FollowTransition(1); // state 2: button 3 ends the wizard
    w.EnableButton(2, false);
    bool gone = false;
    frame->Subscribe(EventFrame, &gone, [&](zEvent*) { gone = true; return 0; }, FrameEventClose);
    frame->plat::MdiChild::Close(); // refused: 503 is clicked instead
    EXPECT_FALSE(gone);
    EXPECT_TRUE(PumpUntil([&] { return gone; }));
    EXPECT_EQ(w.GetStatus(), CWizzardState::Inactive);
}

TEST_F(WizardTest, HeaderComboSelectsPagesAndTheSamePageAgainDoesNothing)
{
    auto* frame = new Frame;
    auto owned = std::make_unique<Wizard>();
    Wizard& w = *owned;
    frame->wizard = &w;
    ASSERT_TRUE(frame->CreateFrame({0, 0, 500, 300}));
    EXPECT_TRUE(frame->AddPage(CStr(2171), 0, true));
    EXPECT_TRUE(frame->AddPage(CStr(2172), 1, false));
    EXPECT_FALSE(frame->AddPage(CStr(u"again"), 1, true));
    EXPECT_EQ(frame->GetPageCaption(5), CStr(2171));
    frame->SetAuxView(frame->CreateHeaderView());
    auto* header = dynamic_cast<CWizardHeaderViewBase*>(frame->GetAuxView());
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->GetPageCombo()->GetCount(), 2);
    frame->SelectPage(0);
    EXPECT_EQ(frame->created, std::vector<int>{0});
    EXPECT_EQ(header->GetPageCombo()->GetCurSel(), 0);
    ASSERT_NE(w.GetWizardView(), nullptr);
    EXPECT_TRUE(w.GetWizardView()->CanReplacePage());

    header->GetPageCombo()->SetCurSel(0, true);
    header->OnPageSelected(nullptr);
    EXPECT_EQ(frame->created, std::vector<int>{0}); // the same page: nothing
    header->GetPageCombo()->SetCurSel(1, true);
    header->OnPageSelected(nullptr);
    EXPECT_EQ(frame->created, (std::vector<int>{0, 1}));
    EXPECT_EQ(frame->GetCurrentPageKey(), 1);
    owned.reset(); // the wizard goes first, with its view, as its state machine ends
    frame->Destroy();
    Pump();
}

TEST_F(WizardTest, ThePageHostOwnsItsPageAlsoWhenTheFrameWindowWentFirst)
{
    CountedPage::alive = 0;
    auto* frame = new Frame;
    auto owned = std::make_unique<Wizard>();
    Wizard& w = *owned;
    w.withPages = true;
    frame->wizard = &w;
    ASSERT_TRUE(frame->CreateFrame({0, 0, 500, 300}));
    CWizzardView* host = w.CreateWizardView(frame);
    ASSERT_NE(host, nullptr);
    frame->AddView(host, 3); // the frame tells its views when it goes
    w.Enter();
    w.ChangeState(nullptr, 0, false);
    w.FollowTransition(0);
    EXPECT_EQ(CountedPage::alive, 1);
    // Every new state, and every refresh of the same one, replaces the page.
    w.OnButton(1);
    ASSERT_EQ(w.GetCurrentStateId(), 2);
    EXPECT_EQ(CountedPage::alive, 1);
    w.UpdateView();
    EXPECT_EQ(CountedPage::alive, 1);
    EXPECT_NE(w.GetCurrentPage(), nullptr);

    // The frame's window goes first (the main window closed); the page object
    // stays with the host until the wizard ends.
    frame->Destroy();
    Pump();
    EXPECT_EQ(CountedPage::alive, 1);
    owned.reset();
    EXPECT_EQ(CountedPage::alive, 0);
}

} // namespace wizard_test
