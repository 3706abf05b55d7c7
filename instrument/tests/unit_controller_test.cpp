// The unit window controllers and their frames: the command a controller
// reacts to, opening, raising and restoring its frame, its title, icon,
// size and remembered placement.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/CMainFrameBase.h"
#include "forms/CEventServer.h"
#include "forms/CMMDrawView.h"
#include "foundation/CLogger.h"
#include "foundation/Format.h"
#include "instrument/CInstConfig7310.h"
#include "instrument/CInstrumentSimpleController.h"
#include "instrument/CInstrumentSystemBase.h"
#include "instrument/UnitWindows.h"
#include "instrument/tests/UnitTestSupport.h"
#include "platform/app/Application.h"
#include "platform/mdibar/MdiBar.h"

namespace unit_controller_test {


// Stub controller without a window: MakeFrame counts its calls and hands back null, so a test can
// tell from made whether a command got as far as asking for a frame.
struct CountingController : CInstrumentControllerBase {
    using CInstrumentControllerBase::CInstrumentControllerBase;
    CInstrumentSystemFrame* MakeFrame() override
    {
        ++made;
        return nullptr;
    }
    int made = 0;
};

struct UnitControllers : ::testing::Test {
    ProgramFolder program{"[private]\nUnits=2\n[Unit 2]\nSerial=DEM02\nModel=7310\n"};
    std::unique_ptr<CMainFrameBase> frame;
    std::unique_ptr<zMenu> menu;
    // Unit 2's commands start at 4100, so a descriptor's offset 2 becomes 4102 and offset 51
    // becomes 4151 in the tests below.
    std::shared_ptr<CInstConfig7310> config = std::make_shared<CInstConfig7310>(2, 1);
    std::unique_ptr<CInstrumentSystemBase> owned = std::make_unique<CInstrumentSystemBase>();
    // Has to stay below owned, because members are initialised in the order of their declaration.
    // It dangles once TearDown has reset owned.
    CInstrumentSystemBase& system = *owned;

    void SetUp() override
    {
        // Emptied first, so that ErrorShown finds only messages logged since this test began.
        CLogger::Get().Reset();
        frame = std::make_unique<CMainFrameBase>(201, nullptr);
        ASSERT_TRUE(frame->LoadFrame(128, u"Palisor"));
        menu = std::make_unique<zMenu>(frame->MenuBar());
        frame->SetMenu(menu.get());
        frame->Show();
        system.SetConfiguration(config, 0);
    }
    void TearDown() override
    {
        owned.reset(); // the unit's windows before the main window
        frame.reset();
        // The frame was given the menu's raw pointer through SetMenu, so the menu is freed after
        // it.
        menu.reset();
        CLogger::Get().Reset();
    }
    static SControllerDescriptor Descriptor(uint16_t offset, uint16_t shown, const char16_t* key, uint32_t title,
                                            uint32_t shortTitle)
    {
        SControllerDescriptor d;
        d.commandOffset = offset;
        d.defaultShown = shown;
        d.placementKey = CStr(key);
        d.titleTextId = title;
        d.iconId = 2014;
        d.shortTitleTextId = shortTitle;
        return d;
    }
    // Main view for the simple controllers: a text view showing the unit's display name. The 300
    // by 120 asked for here must come back as the opened frame's client size.
    SSimpleWindowViews TextWindow() const
    {
        SSimpleWindowViews views;
        views.main = [](CInstrumentSystemBase* s, CInstrumentSystemFrame* f, const plat::Rect& r) {
            auto* v = new CTextView(f, r);
            v->SetText(s->GetUnitDisplayName());
            return static_cast<CMMFrameInterface*>(v);
        };
        views.mainHeight = 120;
        views.mainWidth = 300;
        return views;
    }
    // Compares the whole message with the resource text, so a message with values formatted into
    // it would not be found.
    static bool ErrorShown(int textId)
    {
        for (const auto& m : CLogger::Get().GetQueue())
            if (m.text == CStr(textId))
                return true;
        return false;
    }
};


TEST_F(UnitControllers, TheCommandIsTheUnitBasePlusTheOffsetUnlessAbsolute)
{
    struct Case {
        bool absolute;
        uint32_t reacts;
        uint32_t ignores;
    };
    // The ids are swapped between the cases: 4100 + 51 = 4151 for the relative command, plain 51
    // for the absolute one. Each controller lives for one pass, and the second pass depends on
    // that: were the first still subscribed, the ignored 4151 would be answered.
    for (const Case c : {Case{false, 4151, 51}, Case{true, 51, 4151}}) {
        CountingController controller(config, Descriptor(51, 0, u"Calibration", 2571, 0), c.absolute);
        controller.RegisterCommand();
        EXPECT_EQ(controller.GetCommandId(), int32_t(c.reacts));
        EXPECT_EQ(menu->FireEvent(frame.get(), EventMenuCommand, c.ignores), 0) << c.absolute;
        EXPECT_EQ(menu->FireEvent(frame.get(), EventMenuCommand, c.reacts), 1) << c.absolute;
        // The absolute command lists log files and makes no frame.
        EXPECT_EQ(controller.made, c.absolute ? 0 : 1);
    }
    // Gone with the controllers: nothing answers any more.
    EXPECT_EQ(menu->FireEvent(frame.get(), EventMenuCommand, 4151), 0);
}

TEST_F(UnitControllers, AGreyedCommandShowsErrorAndOpensNothing)
{
    CountingController controller(config, Descriptor(51, 0, u"Calibration", 2571, 0), false);
    controller.RegisterCommand();
    // Puts unit 2's pop-up into the bar, so that there is an item 4151 to grey. Without the pop-up
    // the command still works, as the test above shows.
    ASSERT_TRUE(plat::mdibar::InsertResourcePopup(*frame, 1, 1021, u"Unit 2").IsValid());
    frame->EnableMenuItem(4151, false);
    // The result is 1 although nothing opens: the controller takes the event and answers it with
    // the error message.
    EXPECT_EQ(menu->FireEvent(frame.get(), EventMenuCommand, 4151), 1);
    EXPECT_EQ(controller.made, 0);
    EXPECT_TRUE(ErrorShown(CInstrumentControllerBase::TextCommandUnavailable));
    // The same controller opens after the item is enabled again, so the grey state is looked up
    // when the command arrives and not kept from registration.
    frame->EnableMenuItem(4151, true);
    menu->FireEvent(frame.get(), EventMenuCommand, 4151);
    EXPECT_EQ(controller.made, 1);
}

TEST_F(UnitControllers, TheCommandOfAMinimisedWindowRestoresIt)
{
    // There is no RegisterCommand call, unlike with CountingController: this class subscribes to
    // its command by itself. The test doesn't delete the controller, which is handed to the system
    // by AddController.
    auto* controller =
        new CInstrumentSimpleController(&system, TextWindow(), Descriptor(2, 0, u"StatusWindow", 2571, 2572), config);
    system.AddController(controller);
    EXPECT_EQ(controller->GetFrame(), nullptr); // not open at start
    ASSERT_EQ(menu->FireEvent(frame.get(), EventMenuCommand, 4102), 1);
    CInstrumentSystemFrame* opened = controller->GetFrame();
    ASSERT_NE(opened, nullptr);
    plat::Application::ProcessPending();
    // Title with the display name, the unit's icon, placed at (50, 5) with
    // the client size the window asks for.
    EXPECT_EQ(opened->Caption(), CStr(wformat(CStr(2571)) % config->GetDisplayName()).Text());
    EXPECT_EQ(plat::mdibar::ChildIconId(*opened), 2014);
    EXPECT_EQ(plat::mdibar::ChildClientSize(*opened).cx, 300);
    EXPECT_EQ(plat::mdibar::ChildClientSize(*opened).cy, 120);
    EXPECT_EQ(plat::mdibar::ChildPosition(*opened), (plat::Point{50, 5}));
    auto* view = dynamic_cast<CTextView*>(static_cast<CInstrumentSimpleFrame*>(opened)->GetMainView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetViewText(), config->GetDisplayName());

    // Minimised it shows the short title, with the unit number.
    opened->ShowMinimized();
    plat::Application::ProcessPending();
    EXPECT_EQ(opened->Caption(), CStr(wformat(CStr(2572)) % 2).Text());
    // The command restores the same window rather than making another.
    menu->FireEvent(frame.get(), EventMenuCommand, 4102);
    plat::Application::ProcessPending();
    // The same pointer shows that the controller kept its frame, and the single child below shows
    // that no second window was made beside it.
    EXPECT_EQ(controller->GetFrame(), opened);
    EXPECT_FALSE(opened->IsMinimized());
    EXPECT_EQ(frame->ChildrenInZOrder().size(), 1u);
    EXPECT_EQ(opened->Caption(), CStr(wformat(CStr(2571)) % config->GetDisplayName()).Text());
}

// Unit windows opened one after the other, with no place stored, cascade
// from (50, 5) one title bar down and right for each open window found at
// the spot; a spot whose window was closed is taken again.
TEST_F(UnitControllers, WindowsOpenedOneAfterTheOtherCascade)
{
    // Local to the test, so the controllers are destroyed before TearDown frees the system and the
    // main window they work with.
    std::vector<std::unique_ptr<CInstrumentSimpleController>> controllers;
    // Three different placement keys, so that no window picks up the place remembered for another
    // and each has to search for a spot.
    const char16_t* keys[3] = {u"InstrumentWindow", u"StatusWindow", u"LogWindow"};
    std::vector<CInstrumentSystemFrame*> opened;
    for (uint16_t i = 0; i < 3; ++i) {
        controllers.push_back(std::make_unique<CInstrumentSimpleController>(
            &system, TextWindow(), Descriptor(uint16_t(2 + i), 0, keys[i], 2571, 2572), config));
        ASSERT_EQ(menu->FireEvent(frame.get(), EventMenuCommand, 4102 + i), 1);
        opened.push_back(controllers.back()->GetFrame());
        ASSERT_NE(opened.back(), nullptr);
        plat::Application::ProcessPending();
    }
    // The top of the client area inside the frame is the height of the title bar, and so the
    // cascade step. With a step of 20 the windows would stand at (50, 5), (70, 25) and (90, 45).
    const int title = opened[0]->Client()->GetRect().top;
    // With a step of zero the three expected places would be the same, and the loop below would
    // pass without any cascade.
    ASSERT_GT(title, 8);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(plat::mdibar::ChildPosition(*opened[size_t(i)]), (plat::Point{50 + i * title, 5 + i * title})) << i;

    // The first closed: a window opened now takes its spot.
    opened[0]->Close();
    plat::Application::ProcessPending();
    // The controller must have let go of the closed frame, or the command would raise the old
    // window instead of placing a new one. From here on opened[0] must not be used.
    ASSERT_EQ(controllers[0]->GetFrame(), nullptr);
    ASSERT_EQ(menu->FireEvent(frame.get(), EventMenuCommand, 4102), 1);
    ASSERT_NE(controllers[0]->GetFrame(), nullptr);
    EXPECT_EQ(plat::mdibar::ChildPosition(*controllers[0]->GetFrame()), (plat::Point{50, 5}));
    plat::Application::ProcessPending();
}

TEST_F(UnitControllers, AWindowOpenAtTheEndOpensAgainAndOneClosedDoesNot)
{
    // All three controllers share this descriptor, and with it the placement key under which one
    // leaves its state for the next. As defaultShown is 0, a window that opens by itself can only
    // come from that remembered state.
    const SControllerDescriptor d = Descriptor(2, 0, u"StatusWindow", 2571, 2572);
    {
        CInstrumentSimpleController controller(&system, TextWindow(), d, config);
        menu->FireEvent(frame.get(), EventMenuCommand, 4102);
        ASSERT_NE(controller.GetFrame(), nullptr);
    } // the program ends with the window open
    // Destroying the controller closed its window. Pending messages run before the children are
    // counted, so that a removal still under way is finished.
    plat::Application::ProcessPending();
    EXPECT_TRUE(frame->ChildrenInZOrder().empty());
    {
        CInstrumentSimpleController controller(&system, TextWindow(), d, config);
        ASSERT_NE(controller.GetFrame(), nullptr); // opened by itself
        // The user closes it: it stays closed next time.
        controller.GetFrame()->Close();
        plat::Application::ProcessPending();
        EXPECT_EQ(controller.GetFrame(), nullptr);
    }
    // Built after the user's close above, which must have replaced the open state left by the
    // first controller.
    CInstrumentSimpleController again(&system, TextWindow(), d, config);
    EXPECT_EQ(again.GetFrame(), nullptr);
}

TEST_F(UnitControllers, TheStatusWindowOpensAtStartThroughItsViewMaker)
{
    int made = 0;
    // The maker captures made by reference and is kept outside the test, so it has to be taken
    // back before made goes out of scope.
    SetStatusViewMaker([&](CInstrumentSystemBase* s, CInstrumentSystemFrame* f, const plat::Rect& r) {
        ++made;
        auto* v = new CTextView(f, r);
        v->SetText(s->GetUnitDisplayName());
        return static_cast<CMMFrameInterface*>(v);
    });
    MakeUnitWindows(&system, nullptr);
    SetStatusViewMaker(nullptr);
    ASSERT_EQ(system.GetControllerCount(), 1u);
    // No command has been fired, so this one call of the maker proves that the window was opened
    // while MakeUnitWindows ran.
    EXPECT_EQ(made, 1);
    ASSERT_NE(system.GetController(0)->GetFrame(), nullptr);
    EXPECT_EQ(system.GetController(0)->GetCommandId(), 4102);
}

} // namespace unit_controller_test
