// The demo unit of the program's default profile started in the main
// window, in-process and offscreen, as the program starts it: the deferred
// start, the firmware image, the session id, the first status, the unit's
// menu and status window, and closing the program.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/CMainFrameBase.h"
#include "services/RestartRegistration.h"
#include "forms/CEventServer.h"
#include "forms/CMMDrawView.h"
#include "foundation/CLogger.h"
#include "foundation/Format.h"
#include "app/AnalyzerUnitSystem.h"
#include "instrument/CInitStartupType.h"
#include "instrument/CInstConfig7310.h"
#include "instrument/CInstInit7310.h"
#include "instrument/CInstInitStartup.h"
#include "instrument/CInstrument.h"
#include "instrument/CInstrumentManager.h"
#include "instrument/CInstrumentSimpleController.h"
#include "operation/CInstrumentSystem7310.h"
#include "instrument/CInstrumentSystemBase.h"
#include "operation/CStatusView.h"
#include "instrument/tests/UnitTestSupport.h"
#include "instrument/channels/CManualSrc.h"
#include "platform/mdibar/MdiBar.h"
#include "platform/os/Process.h"

namespace unit_demo_window_test {


std::string ProgramFile(const std::string& name)
{
    // The source tree's program folder, beside this folder's test data.
    const std::filesystem::path root = std::filesystem::path(TEST_DATA_DIR).parent_path().parent_path().parent_path();
    std::ifstream in(root / "app" / "program" / name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The one demo firmware image of the source tree.
std::string DemoFirmwareImage()
{
    const std::filesystem::path root = std::filesystem::path(TEST_DATA_DIR).parent_path().parent_path().parent_path();
    std::ifstream in(root / "demodata" / "Hardware" / "7310.BIN", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool Logged(const CStr& text)
{
    for (const auto& m : CLogger::Get().GetQueue())
        if (m.text == text)
            return true;
    return false;
}


// The program's main window with its menus and the deferred start of the
// default profile's demo unit, run until the unit is handed over.
struct DemoStart {
    OsTempFolder xdg;
    std::unique_ptr<ProgramFolder> program;
    FakeClock clock;
    std::unique_ptr<CMainFrameBase> frame;
    std::unique_ptr<zMenu> menu;
    std::u16string afterFile;
    CInstInit7310* unit = nullptr;

    bool Start()
    {
        plat::SetEnv("XDG_CONFIG_HOME", xdg.Path("config"));
        const std::string profile = ProgramFile("palisor.INI");
        EXPECT_NE(profile.find("Serial=DEM7310"), std::string::npos);
        program = std::make_unique<ProgramFolder>(profile);
        program->folder.Write("Hardware/7310.BIN", DemoFirmwareImage());
        CLogger::Get().Reset();
        ResetInstrumentManagersForTesting();
        ReleaseRestartCounter();
        frame = std::make_unique<CMainFrameBase>(201, nullptr);
        if (!frame->LoadFrame(128, u"Palisor"))
            return false;
        menu = std::make_unique<zMenu>(frame->MenuBar());
        frame->SetMenu(menu.get());
        frame->BuildMenus();
        frame->Show();
        CLogger::SetMainWindowProvider([this] { return static_cast<plat::Window*>(frame.get()); });
        afterFile = frame->MenuBar().ItemText(1);
        // The program's start: message 1334 runs kind 0's deferred start.
        PostDeferredStart(&StartAnalyzerUnits, 0, UnitMenuBase);
        EXPECT_EQ(CInstInit7310::FindUnit(1), nullptr); // only once the loop runs
        if (!RunUntil(clock, [] { return CInstInit7310::FindUnit(1) != nullptr; }, 20))
            return false;
        unit = CInstInit7310::FindUnit(1);
        return RunUntil(clock, [this] { return unit->IsHandedOver(); });
    }

    // Closing the program: no question (nothing runs), 2533 is logged and
    // the unit goes with its windows.
    void CloseAndCheck(const CStr& name)
    {
        EXPECT_TRUE(frame->OnClose());
        EXPECT_TRUE(Logged(CStr(wformat(CStr(2533)) % name)));
        EXPECT_TRUE(CInstInit7310::Units().empty());
        EXPECT_EQ(GetUnitKind(0)->OccupiedSlots(), 0);
        Drain();
        EXPECT_TRUE(frame->ChildrenInZOrder().empty());
    }

    ~DemoStart()
    {
        CLogger::SetMainWindowProvider(nullptr);
        frame.reset();
        ResetInstrumentManagersForTesting();
        CLogger::Get().Reset();
    }
};

TEST(DemoUnitInTheMainWindow, StartsFromTheDefaultProfileShowsItsMenuAndStatusWindowAndCloses)
{
    DemoStart demo;
    ASSERT_TRUE(demo.Start());
    CInstInit7310* unit = demo.unit;
    auto& frame = demo.frame;

    // The image went over, the session id is stored, the first status came.
    EXPECT_NE(std::string(unit->GetStartupChannel()->GetFirmwareVersion()), "");
    EXPECT_NE(demo.program->Profile().find("SessionID="), std::string::npos);
    ASSERT_NE(unit->GetUnit(), nullptr);
    ASSERT_NE(unit->GetUnit()->GetManualSource(), nullptr);
    EXPECT_EQ(unit->GetUnit()->GetManualSource()->GetStatus().furnaceTarget, 35.0f); // the demo unit's
    CInstrumentSystemBase* system = unit->GetSystem();
    EXPECT_EQ(GetUnitKind(0)->GetUnit(0), system);
    EXPECT_FALSE(IsRestartRegistered()); // the start-up activity ended
    const CStr name = unit->GetUnitName();
    EXPECT_TRUE(Logged(CStr(wformat(CStr(2532)) % name)));

    // The unit's menu after File, with the unit's commands.
    EXPECT_EQ(frame->MenuBar().ItemText(1), CStr(wformat(CStr(2016)) % 1).Text());
    EXPECT_EQ(frame->MenuBar().ItemText(2), demo.afterFile);
    plat::MenuRef popup = frame->MenuBar().SubMenu(1);
    ASSERT_TRUE(popup.IsValid());
    EXPECT_EQ(popup.ItemId(0), 4000);
    // The status window is open, titled for the unit, and its command
    // raises it.
    std::vector<plat::MdiChild*> children = frame->ChildrenInZOrder();
    ASSERT_EQ(children.size(), 1u);
    auto* status = dynamic_cast<CInstrumentSimpleFrame*>(children[0]);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->Caption(), CStr(wformat(CStr(2571)) % name).Text());
    EXPECT_NE(status->GetMainView(), nullptr);
    status->ShowMinimized();
    ASSERT_TRUE(frame->PostCommand(4002));
    Drain();
    EXPECT_FALSE(status->IsMinimized());
    EXPECT_EQ(frame->ChildrenInZOrder().size(), 1u);
    // The toggle command reaches the unit's system.
    ASSERT_TRUE(frame->PostCommand(4000));
    Drain();
    EXPECT_EQ(system->GetConfiguration()->GetManualControl(), 1);

    // The unit keeps answering.
    for (int i = 0; i < 20; ++i) {
        demo.clock.Advance(500);
        Drain(5);
    }
    EXPECT_EQ(unit->GetUnit()->GetMisses(), 0u);
    demo.CloseAndCheck(name);
}

// As the program runs it: the analyzer unit's own system takes the unit
// object and opens the windows marked open at start (instrument and
// status), the status window showing the unit's status view.
// A unit lost while it starts ends the start-up (no unit starts after it):
// the start-up's restart registration is given back.
TEST(DemoUnitInTheMainWindow, AUnitLostWhileItStartsEndsTheStartUp)
{
    DemoStart demo;
    plat::SetEnv("XDG_CONFIG_HOME", demo.xdg.Path("config"));
    demo.program = std::make_unique<ProgramFolder>(ProgramFile("palisor.INI"));
    demo.program->folder.Write("Hardware/7310.BIN", DemoFirmwareImage());
    CLogger::Get().Reset();
    ResetInstrumentManagersForTesting();
    ReleaseRestartCounter();
    demo.frame = std::make_unique<CMainFrameBase>(201, nullptr);
    ASSERT_TRUE(demo.frame->LoadFrame(128, u"Palisor"));
    demo.menu = std::make_unique<zMenu>(demo.frame->MenuBar());
    demo.frame->SetMenu(demo.menu.get());
    demo.frame->BuildMenus();
    CLogger::SetMainWindowProvider([&demo] { return static_cast<plat::Window*>(demo.frame.get()); });
    PostDeferredStart(&StartAnalyzerUnits, 0, UnitMenuBase);
    ASSERT_TRUE(RunUntil(demo.clock, [] { return CInstInit7310::FindUnit(1) != nullptr; }, 20));
    CInstInit7310* unit = CInstInit7310::FindUnit(1);
    ASSERT_FALSE(unit->IsHandedOver());
    EXPECT_TRUE(IsRestartRegistered()); // the start-up runs
    unit->OnUnitLost();
    ASSERT_TRUE(RunUntil(demo.clock, [] { return CInstInit7310::FindUnit(1) == nullptr; }, 200));
    // With another unit started, File > Exit would ask while this is held.
    EXPECT_FALSE(IsRestartRegistered());
}

// The unit windows' titles take the unit's display name ("Unit 1 (S/N
// DEM7310)"), which names the unit itself: no title says "Unit Unit 1".
TEST(DemoUnitInTheMainWindow, UnitWindowTitlesNameTheUnitOnce)
{
    DemoStart demo;
    ASSERT_TRUE(demo.Start());
    const CStr name = demo.unit->GetSystem()->GetConfiguration()->GetDisplayName();
    ASSERT_NE(name.Text().find(u"Unit 1"), std::u16string::npos) << name.ToUtf8();
    // Status, pressure zero, volume, the degas accessory's windows and wizards.
    for (int id : {2571, 2572, 32506, 32507, 32508, 32509, 32641, 32642, 32643, 32645}) {
        const std::string title = CStr(wformat(CStr(id)) % name).ToUtf8();
        EXPECT_EQ(title.find("Unit Unit"), std::string::npos) << id << ": " << title;
        EXPECT_NE(title.find(name.ToUtf8()), std::string::npos) << id << ": " << title;
    }
    // As the status window shows it.
    for (plat::MdiChild* child : demo.frame->ChildrenInZOrder())
        EXPECT_EQ(CStr(child->Caption()).ToUtf8().find("Unit Unit"), std::string::npos) << CStr(child->Caption()).ToUtf8();
    demo.CloseAndCheck(demo.unit->GetUnitName());
}

TEST(DemoUnitInTheMainWindow, TheAnalyzerSystemOpensTheInstrumentAndStatusWindows)
{
    InstallAnalyzerUnitSystem();
    struct Uninstall {
        ~Uninstall() { RemoveAnalyzerUnitSystem(); }
    } uninstall;
    DemoStart demo;
    ASSERT_TRUE(demo.Start());
    auto* system = dynamic_cast<CInstrumentSystem7310*>(demo.unit->GetSystem());
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->GetInstrument(), demo.unit->GetUnit());
    ASSERT_NE(system->GetCalibrationData(), nullptr);
    ASSERT_NE(system->GetGasConfig(), nullptr);
    const CStr name = demo.unit->GetUnitName();

    std::vector<std::u16string> captions;
    CInstrumentSimpleFrame* status = nullptr;
    for (plat::MdiChild* child : demo.frame->ChildrenInZOrder()) {
        captions.push_back(child->Caption());
        if (child->Caption() == CStr(wformat(CStr(2571)) % name).Text())
            status = dynamic_cast<CInstrumentSimpleFrame*>(child);
    }
    std::sort(captions.begin(), captions.end());
    std::vector<std::u16string> expected{CStr(wformat(CStr(2569)) % name).Text(),
                                         CStr(wformat(CStr(2571)) % name).Text()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(captions, expected);
    ASSERT_NE(status, nullptr);
    EXPECT_NE(dynamic_cast<CStatusView*>(status->GetMainView()), nullptr);
    EXPECT_NE(status->GetBottomView(), nullptr); // the status buttons

    // The all-readings window is not open at start; its command opens it.
    ASSERT_TRUE(demo.frame->PostCommand(4000 + 15));
    Drain();
    EXPECT_EQ(demo.frame->ChildrenInZOrder().size(), 3u);
    demo.CloseAndCheck(name);
}

} // namespace unit_demo_window_test
