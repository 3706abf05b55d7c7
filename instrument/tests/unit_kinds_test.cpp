// The unit kinds: the unit count, the unit menus in the main window's menu
// bar, the close question and closing every unit; the instrument system's
// unit commands.

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <memory>

#include "app/CMainFrameBase.h"
#include "services/RestartRegistration.h"
#include "forms/CEventServer.h"
#include "foundation/CLogger.h"
#include "foundation/Format.h"
#include "instrument/CInitStartupType.h"
#include "instrument/CInstConfig7310.h"
#include "instrument/CInstInit7310.h"
#include "instrument/CInstrumentSystemBase.h"
#include "instrument/tests/UnitTestSupport.h"
#include "platform/app/Application.h"
#include "platform/mdibar/MdiBar.h"
#include "platform/os/Process.h"
#include "servicetests/CServiceTestController.h"

namespace unit_kinds_test {


// A system that remembers where its menu went and what it saved.
struct RecordingSystem : CInstrumentSystemBase {
    explicit RecordingSystem(uint16_t unit, int* deleted = nullptr) : deleted(deleted)
    {
        SetConfiguration(std::make_shared<CInstConfig7310>(unit, 1), 0);
    }
    ~RecordingSystem() override
    {
        if (deleted)
            ++*deleted;
    }
    void AddToMenu(uint16_t unitNumber, int position, int menuResource) override
    {
        addedAt = position;
        menuId = menuResource;
        CInstrumentSystemBase::AddToMenu(unitNumber, position, menuResource);
    }
    void RemoveFromMenu(int position) override
    {
        removedAt = position;
        CInstrumentSystemBase::RemoveFromMenu(position);
    }
    bool SaveCalibration(const CFileSpec& file) override
    {
        saved.push_back(file.GetFullPath().ToUtf8());
        return !failSaves;
    }
    bool failSaves = false;
    bool LoadCalibration(const CFileSpec& file) override
    {
        loaded.push_back(file.GetFullPath().ToUtf8());
        return true;
    }
    int* deleted;
    int addedAt = -1, removedAt = -1, menuId = 0;
    std::vector<std::string> saved, loaded;
};

std::vector<int> g_steps;
void RecordStep(uint16_t unit) { g_steps.push_back(unit); }

struct UnitKinds : ::testing::Test {
    std::unique_ptr<ProgramFolder> program;
    OsTempFolder config;
    std::unique_ptr<CMainFrameBase> frame;
    std::unique_ptr<zMenu> menu;
    std::vector<std::unique_ptr<plat::MdiChild>> children;
    std::vector<std::string> questions;
    bool answer = false;

    void SetUp() override
    {
        plat::SetEnv("XDG_CONFIG_HOME", config.Path("xdg"));
        program = std::make_unique<ProgramFolder>("[private]\nUnits=6\n[Unit 1]\nSerial=1234\n");
        CLogger::Get().Reset();
        ReleaseRestartCounter();
        SetCloseQuestionForTesting([this](const CStr& text) {
            questions.push_back(text.ToUtf8());
            return answer;
        });
        frame = std::make_unique<CMainFrameBase>(201, nullptr);
        ASSERT_TRUE(frame->LoadFrame(128, u"Palisor"));
        menu = std::make_unique<zMenu>(frame->MenuBar());
        frame->SetMenu(menu.get());
        frame->Show();
    }
    void TearDown() override
    {
        CInstInit7310::CloseAllUnits();
        SetCloseQuestionForTesting(nullptr);
        CInstrumentSystemBase::SetCalibrationFileChooser(nullptr);
        CInstrumentSystemBase::SetAskerForTesting(nullptr);
        children.clear();
        frame.reset();
        menu.reset();
        ReleaseRestartCounter();
        CLogger::Get().Reset();
        program.reset();
    }
    void MaximiseAChild()
    {
        auto c = std::make_unique<plat::MdiChild>();
        ASSERT_TRUE(c->Create(frame.get(), u"Sample", {120, 60}));
        c->Show();
        c->Activate();
        c->ShowMaximized();
        plat::Application::ProcessPending();
        children.push_back(std::move(c));
        ASSERT_TRUE(plat::mdibar::IsActiveChildMaximized(*frame));
    }
    static std::u16string Caption(int unit) { return CStr(wformat(CStr(2016)) % unit).Text(); }
};


TEST_F(UnitKinds, TheProfileCountIsCappedAtTheMaximumAndZeroStartsNothing)
{
    struct Case {
        const char* units;
        int count;
        std::vector<int> steps;
        bool registered;
    };
    const Case cases[] = {
        {"6", 4, {1}, true},
        {"3", 3, {1}, true},
        {"0", 0, {}, false},
        {"-2", 0, {}, false},
    };
    for (const Case& c : cases) {
        program.reset(); // the old folder lets go of the settings first
        program = std::make_unique<ProgramFolder>(std::string("[private]\nUnits=") + c.units + "\n");
        g_steps.clear();
        ReleaseRestartCounter();
        CInitStartupType* kind = GetUnitKind(0);
        kind->StartUnits(&RecordStep, nullptr, 4);
        EXPECT_EQ(kind->GetCount(), c.count) << c.units;
        EXPECT_EQ(g_steps, c.steps) << c.units;
        EXPECT_EQ(IsRestartRegistered(), c.registered) << c.units;
        // Closing with no unit up never asks.
        EXPECT_TRUE(CanCloseUnits(0));
    }
    EXPECT_TRUE(questions.empty());
    // The step past the configured count starts nothing and ends the
    // start-up activity.
    program.reset();
    program = std::make_unique<ProgramFolder>("[private]\nUnits=6\n[Unit 5]\nSerial=DEM05\n");
    ReleaseRestartCounter();
    AcquireRestartRegistration();
    StartUnit(5);
    EXPECT_EQ(CInstInit7310::FindUnit(5), nullptr);
    EXPECT_FALSE(IsRestartRegistered());
    EXPECT_EQ(GetUnitKind(1)->GetCountKey(), CStr(u"QuellonPreps"));
    EXPECT_EQ(GetUnitKind(1)->FormatSectionName(2), CStr(u"QuellonPrep 2"));
    EXPECT_EQ(GetUnitKind(0)->FormatSectionName(3), CStr(u"Unit 3"));
    EXPECT_EQ(GetUnitKind(2), nullptr);
}

TEST_F(UnitKinds, UnitMenusGoByOccupiedSlotsAndAMaximisedChild)
{
    CInitStartupType* kind = GetUnitKind(0);
    const std::u16string firstBar = frame->MenuBar().ItemText(1);
    auto* one = new RecordingSystem(1);
    auto* three = new RecordingSystem(3);
    kind->AddUnit(0, one, UnitMenuBase);
    EXPECT_EQ(one->addedAt, 1);
    EXPECT_EQ(one->menuId, 1020);
    MaximiseAChild();
    const int redraws = plat::mdibar::MenuBarRedrawCount();
    kind->AddUnit(2, three, UnitMenuBase);
    // 1 + one occupied slot before + 1 for the maximised child.
    EXPECT_EQ(three->addedAt, 3);
    EXPECT_EQ(three->menuId, 1022);
    EXPECT_EQ(plat::mdibar::MenuBarRedrawCount(), redraws + 1);
    EXPECT_EQ(plat::mdibar::BarItemText(*frame, 2), Caption(1));
    EXPECT_EQ(plat::mdibar::BarItemText(*frame, 3), Caption(3));
    // The inserted pop-up carries the unit's commands.
    plat::MenuRef popup = frame->MenuBar().SubMenu(2);
    ASSERT_TRUE(popup.IsValid());
    EXPECT_EQ(popup.ItemId(0), 4200);
    EXPECT_EQ(plat::mdibar::MenuItemState(*frame, 4291), 1);
    // A slot at or past the maximum takes nothing.
    auto* past = new RecordingSystem(4);
    kind->AddUnit(4, past, UnitMenuBase);
    EXPECT_EQ(past->addedAt, -1);
    delete past;

    // Unit 1 leaves from its place; unit 3 moves up by one.
    int gone = 0;
    one->deleted = &gone;
    three->deleted = &gone;
    kind->RemoveUnit(one, false);
    EXPECT_EQ(gone, 1);
    EXPECT_EQ(kind->GetUnit(0), nullptr);
    EXPECT_EQ(frame->MenuBar().ItemText(1), Caption(3));
    kind->RemoveUnit(three, false);
    EXPECT_EQ(gone, 2);
    EXPECT_EQ(frame->MenuBar().ItemText(1), firstBar);
    EXPECT_EQ(kind->OccupiedSlots(), 0);
}

TEST_F(UnitKinds, ClosingWhileAnAnalysisRunsAsksOnceAndNoKeepsEveryUnit)
{
    CInitStartupType* kind = GetUnitKind(0);
    int deleted = 0;
    kind->AddUnit(0, new RecordingSystem(1, &deleted), UnitMenuBase);
    kind->AddUnit(1, new RecordingSystem(2, &deleted), UnitMenuBase);
    // No activity: the units let the program close without a question.
    EXPECT_TRUE(CanCloseUnits(0));
    EXPECT_TRUE(questions.empty());

    AcquireRestartRegistration(); // an analysis runs
    answer = false;
    EXPECT_FALSE(frame->OnClose());
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], CStr(1988).ToUtf8());
    EXPECT_EQ(kind->OccupiedSlots(), 2);
    EXPECT_EQ(deleted, 0);
    EXPECT_EQ(plat::mdibar::BarItemText(*frame, 1), Caption(1));

    // Yes: every unit is closed and logged.
    answer = true;
    const std::string closed = CStr(wformat(CStr(2533)) % kind->GetUnit(1)->GetUnitDisplayName()).ToUtf8();
    EXPECT_TRUE(CanCloseUnits(0));
    CloseAllUnits();
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(kind->OccupiedSlots(), 0);
    EXPECT_FALSE(IsRestartRegistered());
    bool logged = false;
    for (const auto& m : CLogger::Get().GetQueue())
        logged = logged || m.text.ToUtf8() == closed;
    EXPECT_TRUE(logged);
}

// The close question names what runs: a test by its own kind while tests
// alone run, the general question as soon as anything else runs too; a
// holder that lets go leaves the others' question.
TEST_F(UnitKinds, TheCloseQuestionNamesTheTestThatRuns)
{
    GetUnitKind(0)->AddUnit(0, new RecordingSystem(1), UnitMenuBase);
    using H = RestartHolder;
    const struct {
        std::vector<H> running;
        int text;
    } cases[] = {
        {{H::Other}, TextUnitsBusyClose},
        {{H::UserTest}, TextUserTestBusyClose},
        {{H::ServiceTest}, TextServiceTestBusyClose},
        {{H::ScheduledDiagnostic}, TextDiagnosticBusyClose},
        {{H::UserTest, H::UserTest}, TextUserTestBusyClose},
        {{H::UserTest, H::Other}, TextUnitsBusyClose},
        {{H::Other, H::ServiceTest}, TextUnitsBusyClose},
    };
    answer = false;
    for (const auto& c : cases) {
        for (H h : c.running)
            AcquireRestartRegistration(h);
        questions.clear();
        EXPECT_FALSE(CanCloseUnits(0));
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_EQ(questions[0], CStr(c.text).ToUtf8()) << int(c.running.front()) << " " << c.running.size();
        for (H h : c.running)
            ReleaseRestartRegistration(h);
        EXPECT_FALSE(IsRestartRegistered());
    }
    // The user test ends while an analysis goes on: the general question.
    AcquireRestartRegistration(H::UserTest);
    AcquireRestartRegistration();
    ReleaseRestartRegistration(H::UserTest);
    questions.clear();
    EXPECT_FALSE(CanCloseUnits(0));
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], CStr(TextUnitsBusyClose).ToUtf8());
    EXPECT_EQ(RestartHolders(H::UserTest), 0);
    EXPECT_EQ(RestartHolders(H::Other), 1);
    ReleaseRestartRegistration();
}

TEST_F(UnitKinds, TheUnitMenuCommandsOfUnitTwo)
{
    CInitStartupType* kind = GetUnitKind(0);
    auto* two = new RecordingSystem(2);
    kind->AddUnit(1, two, UnitMenuBase);
    auto config = two->GetConfiguration();
    const int m = config->GetMenuCommandBase() - 100;
    ASSERT_EQ(m, 4000);

    // The toggle is m + 100: manual control goes on and the instrument
    // window's command (m + 101) is asked for; a second toggle turns it off.
    int instrumentWindow = 0;
    static char owner;
    menu->Subscribe(EventMenuCommand, &owner, [&](zEvent*) { return ++instrumentWindow, 1; }, uint32_t(m + 101));
    ASSERT_TRUE(frame->PostCommand(m + 100));
    plat::Application::ProcessPending();
    EXPECT_EQ(config->GetManualControl(), 1);
    EXPECT_EQ(instrumentWindow, 1);
    frame->OnInitMenu(frame->MenuBar());
    EXPECT_TRUE(frame->IsMenuItemChecked(m + 100));
    ASSERT_TRUE(frame->PostCommand(m + 100));
    plat::Application::ProcessPending();
    EXPECT_EQ(config->GetManualControl(), 0);
    EXPECT_EQ(instrumentWindow, 1);

    // Save-calibration is m + 191: the name proposed is serial-date.CAL in
    // the hardware folder, then the unit-information file is written.
    std::vector<std::string> proposals;
    CFileSpec pick;
    CInstrumentSystemBase::SetCalibrationFileChooser(
        [&](bool save, const CStr&, const CFileSpec& proposed, CFileSpec& chosen) {
            proposals.push_back(std::string(save ? "save " : "open ") + proposed.GetFullPath().ToUtf8());
            chosen = pick;
            return true;
        });
    pick = CFileSpec(program->folder.Path("Hardware/mine.CAL").c_str());
    ASSERT_TRUE(frame->PostCommand(m + 191));
    plat::Application::ProcessPending();
    const std::string hardware = config->GetFile(CInstConfigBase::FileHardware).GetFolderPath().ToUtf8();
    const std::string expected = hardware + config->GetSerial().ToUtf8() + "-" +
                                 CInstrumentSystemBase::FormatDateText().ToUtf8() + ".CAL";
    ASSERT_EQ(proposals.size(), 1u);
    EXPECT_EQ(proposals[0], "save " + expected);
    EXPECT_EQ(two->saved, std::vector<std::string>{pick.GetFullPath().ToUtf8()});
    std::ifstream infoFile(config->GetInfoFile().GetFullPath().ToUtf8(), std::ios::binary);
    const std::string info((std::istreambuf_iterator<char>(infoFile)), std::istreambuf_iterator<char>());
    ASSERT_GE(info.size(), 2u);
    EXPECT_EQ(info.substr(0, 2), std::string("\xFF\xFE", 2));

    // Loading (m + 190) keeps the calibration in use in the serial's LAST
    // file first, unless the chosen file is that file.
    CInstrumentSystemBase::SetAskerForTesting([](const CStr&) { return true; });
    two->saved.clear();
    ASSERT_TRUE(frame->PostCommand(m + 190));
    plat::Application::ProcessPending();
    const std::string last = hardware + config->GetSerial().ToUtf8() + "LAST.CAL";
    EXPECT_EQ(two->saved, std::vector<std::string>{last});
    EXPECT_EQ(two->loaded.back(), pick.GetFullPath().ToUtf8());
    two->saved.clear();
    pick = CFileSpec(last.c_str());
    ASSERT_TRUE(frame->PostCommand(m + 190));
    plat::Application::ProcessPending();
    EXPECT_TRUE(two->saved.empty());
    EXPECT_EQ(two->loaded.back(), last);
    // The question says what each answer does; No keeps the calibration in
    // use and saves nothing.
    std::vector<std::string> asked;
    CInstrumentSystemBase::SetAskerForTesting([&asked](const CStr& question) {
        asked.push_back(question.ToUtf8());
        return false;
    });
    two->saved.clear();
    pick = CFileSpec(program->folder.Path("Hardware/mine.CAL").c_str());
    const size_t loadsBefore = two->loaded.size();
    ASSERT_TRUE(frame->PostCommand(m + 190));
    plat::Application::ProcessPending();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], CStr(CInstrumentSystemBase::TextKeepCalibration).ToUtf8());
    for (const char* says : {"Yes ", "No "})
        EXPECT_NE(asked[0].find(says), std::string::npos) << says << "in: " << asked[0];
    EXPECT_TRUE(two->saved.empty());
    EXPECT_EQ(two->loaded.size(), loadsBefore);
    CInstrumentSystemBase::SetAskerForTesting([](const CStr&) { return true; });
    pick = CFileSpec(last.c_str());
    // When the calibration in use cannot be kept in the LAST file, nothing
    // replaces it.
    two->failSaves = true;
    pick = CFileSpec(program->folder.Path("Hardware/other.CAL").c_str());
    const size_t loads = two->loaded.size();
    ASSERT_TRUE(frame->PostCommand(m + 190));
    plat::Application::ProcessPending();
    EXPECT_EQ(two->saved, std::vector<std::string>{last});
    EXPECT_EQ(two->loaded.size(), loads);
    two->failSaves = false;

    // The service commands are registered once however often asked.
    two->RegisterServiceCommands();
    const size_t handlers = menu->SubscriberCount();
    two->RegisterServiceCommands();
    EXPECT_EQ(menu->SubscriberCount(), handlers);
    menu->RemoveHandler(&owner, CEventServer::Handler(), EventMenuCommand, 0);
}

TEST_F(UnitKinds, RandomAddsAndRemovesKeepTheBarInSlotOrder)
{
    // The model: which slots hold a unit; the bar must show File, then the
    // units in slot order, then the frame's own menus, whatever the order of
    // adding and removing and whether a child is maximised.
    CInitStartupType* kind = GetUnitKind(0);
    std::vector<std::u16string> own;
    for (int i = 1; i < frame->MenuBar().ItemCount(); ++i)
        own.push_back(frame->MenuBar().ItemText(i));
    const std::u16string file = frame->MenuBar().ItemText(0);
    std::array<RecordingSystem*, 4> model{};
    uint32_t seed = 20250307u;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    int deleted = 0, adds = 0;
    for (int op = 0; op < 10000; ++op) {
        if (op % 2500 == 1250) {
            if (children.empty()) {
                MaximiseAChild();
            } else {
                children.clear();
                plat::Application::ProcessPending();
            }
        }
        if (op % 50 == 0)
            plat::Application::ProcessPending(); // the removed pop-ups go
        const int slot = static_cast<int>(next() % 4);
        if (model[slot]) {
            kind->RemoveUnit(model[slot], false);
            model[slot] = nullptr;
        } else {
            model[slot] = new RecordingSystem(static_cast<uint16_t>(slot + 1), &deleted);
            kind->AddUnit(slot, model[slot], UnitMenuBase);
            ++adds;
        }
        if (op % 97 == 0 || op == 9999) {
            std::vector<std::u16string> expected{file};
            for (int s = 0; s < 4; ++s)
                if (model[s])
                    expected.push_back(Caption(s + 1));
            expected.insert(expected.end(), own.begin(), own.end());
            std::vector<std::u16string> bar;
            for (int i = 0; i < frame->MenuBar().ItemCount(); ++i)
                bar.push_back(frame->MenuBar().ItemText(i));
            ASSERT_EQ(bar, expected) << "operation " << op;
            for (int s = 0; s < 4; ++s)
                ASSERT_EQ(kind->GetUnit(s), model[s]) << "operation " << op;
        }
    }
    CloseAllUnits();
    EXPECT_EQ(deleted, adds); // every system was deleted exactly once
    EXPECT_EQ(kind->OccupiedSlots(), 0);
}

TEST_F(UnitKinds, ServiceTestControllersTakeTheirKindsCommands)
{
    auto* two = new RecordingSystem(2);
    GetUnitKind(0)->AddUnit(1, two, UnitMenuBase);
    struct Case {
        int kind;
        int32_t command;
    };
    for (const Case c : {Case{0, 4107}, Case{2, 4112}, Case{1, 4113}})
        EXPECT_EQ(AddServiceTestController(*two, nullptr, c.kind, nullptr, nullptr)->GetCommandId(), c.command);
    EXPECT_EQ(two->GetScheduleController(), nullptr);
    EXPECT_TRUE(two->AreServiceCommandsRegistered());
    CServiceTestController* scheduled = AddServiceTestController(*two, nullptr, 3, nullptr, nullptr);
    EXPECT_EQ(two->GetScheduleController(), scheduled);
    EXPECT_EQ(CServiceTestController::DefaultDescriptor(3).commandOffset, 65535);
    // A descriptor of the caller's own wins over the kind's.
    SControllerDescriptor own = CServiceTestController::DefaultDescriptor(0);
    own.commandOffset = 30;
    EXPECT_EQ(AddServiceTestController(*two, nullptr, 0, nullptr, &own)->GetCommandId(), 4130);
    EXPECT_EQ(two->GetControllerCount(), 5u);
    // The service commands run through the runner of the script samples.
    std::vector<int32_t> ran;
    CInstrumentSystemBase::SetServiceCommandRunner([&](CInstrumentSystemBase*, int32_t offset, int family) {
        EXPECT_EQ(family, 0);
        ran.push_back(offset);
    });
    for (int command : {4106, 4108, 4109, 4110, 4119})
        EXPECT_EQ(menu->FireEvent(frame.get(), EventMenuCommand, uint32_t(command)), 1) << command;
    CInstrumentSystemBase::SetServiceCommandRunner(nullptr);
    EXPECT_EQ(ran, (std::vector<int32_t>{6, 8, 9, 10, 19}));
}

} // namespace unit_kinds_test
