// The real program with the demo unit: a degas started from the unit menu
// on both ports of the demo unit's accessory heats, cools and ends (port 1
// completed, port 2 aborted, as the demo accessory plays it); each sample
// ends degassed with its log entries, and the unit's state file holds no
// sample afterwards.

#include "app/tests/ShellTestFixture.h"

#include <filesystem>
#include <memory>
#include <set>

#include "app/C7310ChemiApp.h"
#include "app/CMainFrameBase.h"
#include "services/CProgramSettings.h"
#include "chemisorption/documents/CChemStatSample.h"
#include "files/CFileManager.h"
#include "files/CFileSubsystem.h"
#include "platform/filedialog/FileDialog.h"
#include "forms/CContainer.h"
#include "forms/CEventServer.h"
#include "foundation/BinaryIO.h"
#include "files/CCoordSubset.h"
#include "foundation/Format.h"
#include "instrument/CInstConfig7310.h"
#include "instrument/CInstInit7310.h"
#include "instrument/CInstrumentControllerBase.h"
#include "operation/CInstrumentSystem7310.h"
#include "instrument/tests/UnitTestSupport.h"
#include "operation/CCommQuellon.h"
#include "operation/CQuellonChemi.h"
#include "operation/CQuellonSample.h"
#include "operation/CQuellonStart.h"
#include "operation/CQuellonStatusController.h"
#include "platform/app/Application.h"
#include "platform/os/RunLock.h"
#include "platform/window/Dialog.h"
#include "samples/CSampleLog.h"

#include "app/tests/DemoDegasSupport.h"
#include "app/tests/ModalKeyPresser.h"
#include "app/tests/SampleWindow.h"
#include "platform/testing/WindowManagerRun.h"
#include "platform/window/Input.h"
#include "platform/window/MessageBox.h"

namespace degas_startup_test {

// Keeps every state each port reports.
struct PortStates : CCommQuellonNotify {
    using CCommQuellonNotify::CCommQuellonNotify;
    std::set<int> seen[2];
    void OnPortState(uint8_t port, int8_t code, const CStr&) override
    {
        if (port == 1 || port == 2)
            seen[port - 1].insert(code);
    }
};

struct DegasStartup : ShellTestFixture {
    std::unique_ptr<C7310ChemiApp> app;
    void SetUp() override
    {
        ShellTestFixture::SetUp();
        app = std::make_unique<C7310ChemiApp>();
    }
    // The program started with the demo unit's firmware, once its degas
    // accessory has come up (null if it did not).
    CQuellonChemi* StartWithDemoDegas(FakeClock& clock, CInstrumentSystem7310** system)
    {
        ProvideDemoFirmware(tmp.Path("Hardware"));
        CProgramSettings::Get().SetProgramFile(CFileSpec(CStr::FromUtf8(ProgramFile())));
        if (!app->InitInstance())
            return nullptr;
        plat::Application::ProcessPending();
        return WaitForDemoDegasAccessory(clock, system);
    }
    // A chemisorption sample without data, written at file (its folder made).
    static bool WriteSampleWithoutData(const CFileSpec& file)
    {
        std::filesystem::create_directories(std::filesystem::path(file.GetNativePath()).parent_path());
        std::unique_ptr<CChemStatSample> sample(dynamic_cast<CChemStatSample*>(NewChemStatSample(file, 4)));
        if (!sample || !sample->IsOpen())
            return false;
        sample->SetStatus(CQuellonSample::StatusNoData);
        return sample->WriteTo(CFileSpec());
    }
    // The unit menu's Start degas, file chosen for port 1, then Cancel:
    // whether the dialog took it (the folders the choice started in go to
    // starts); the boxes shown meanwhile are in boxes.
    bool ChooseForPortOneAndCancel(CInstrumentSystem7310* system, const CFileSpec& file,
                                   std::vector<CFileSpec>* starts = nullptr)
    {
        CQuellonSampleChemi::SetFileChooser([file, starts](const CFileSpec& start, CFileSpec& chosen) {
            if (starts)
                starts->push_back(start);
            chosen = file;
            return true;
        });
        bool chosen = false;
        plat::Dialog::SetModalHook([&](plat::Dialog& d) {
            auto* start = dynamic_cast<CQuellonStart*>(&d);
            ASSERT_NE(start, nullptr);
            start->Choose(1);
            chosen = start->IsChosen(1);
            d.OnCancel();
        });
        zMenu* menu = CInstrumentControllerBase::UnitMenu();
        if (!menu) {
            ADD_FAILURE() << "no unit menu";
            return false;
        }
        CMainFrameBase* main = app->GetMainFrame();
        main->OnInitMenu(main->MenuBar());
        boxes.clear();
        menu->FireEvent(nullptr, EventMenuCommand,
                        static_cast<uint32_t>(system->GetConfig7310()->GetMenuCommandBase() + CQuellonSystem::CmdStart));
        plat::Dialog::SetModalHook(nullptr);
        return chosen;
    }
    void TearDown() override
    {
        plat::Dialog::SetModalHook(nullptr);
        CQuellonSampleChemi::SetFileChooser(nullptr);
        if (app)
            app->ExitInstance();
        app.reset();
        ShellTestFixture::TearDown();
    }
};

std::vector<std::string> LogOf(const CFileSpec& file, uint16_t* status)
{
    std::unique_ptr<CChemStatSample> sample(dynamic_cast<CChemStatSample*>(NewChemStatSample(file, 3)));
    std::vector<std::string> texts;
    *status = sample ? sample->GetStatus() : 0;
    if (sample && sample->GetSampleLog())
        for (const CSampleLogItem& e : sample->GetSampleLog()->GetEntries())
            texts.push_back(e.m_text.ToUtf8());
    return texts;
}

TEST_F(DegasStartup, ADegasOnBothPortsOfTheDemoAccessoryRunsFromTheUnitMenuToItsEnd)
{
    FakeClock clock;
    CInstrumentSystem7310* system = nullptr;
    CQuellonChemi* degas = StartWithDemoDegas(clock, &system);
    ASSERT_NE(degas, nullptr);
    std::shared_ptr<CInstConfig7310> config = system->GetConfig7310();
    const int base = config->GetMenuCommandBase();
    CMainFrameBase* main = app->GetMainFrame();
    PortStates states(degas->GetComm());
    states.Attach();

    // Two samples without data.
    std::vector<CFileSpec> files;
    for (const char* name : {"data/first.SMP", "data/second.SMP"}) {
        std::filesystem::create_directories(tmp.Path("data"));
        const CFileSpec file(CStr::FromUtf8(tmp.Path(name)));
        std::unique_ptr<CChemStatSample> sample(dynamic_cast<CChemStatSample*>(NewChemStatSample(file, 4)));
        ASSERT_TRUE(sample && sample->IsOpen());
        sample->SetStatus(CQuellonSample::StatusNoData);
        ASSERT_TRUE(sample->WriteTo(CFileSpec()));
        files.push_back(file);
    }
    std::vector<CFileSpec> picks = files;
    CQuellonSampleChemi::SetFileChooser([&picks](const CFileSpec&, CFileSpec& chosen) {
        if (picks.empty())
            return false;
        chosen = picks.front();
        picks.erase(picks.begin());
        return true;
    });
    bool offered = false;
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        auto* start = dynamic_cast<CQuellonStart*>(&d);
        ASSERT_NE(start, nullptr);
        offered = start->GetSample(1) && start->GetSample(2);
        start->Choose(1);
        start->Choose(2);
        d.OnOK();
    });

    // Unit > Degas accessory > Start degas.
    zMenu* menu = CInstrumentControllerBase::UnitMenu();
    ASSERT_NE(menu, nullptr);
    main->OnInitMenu(main->MenuBar());
    EXPECT_EQ(menu->FireEvent(nullptr, EventMenuCommand, static_cast<uint32_t>(base + CQuellonSystem::CmdStart)), 1);
    plat::Dialog::SetModalHook(nullptr);
    EXPECT_TRUE(offered);
    ASSERT_NE(degas->GetSamples().Get(1), nullptr);
    ASSERT_NE(degas->GetSamples().Get(2), nullptr);
    EXPECT_TRUE(config->IsAccessoryBusy());
    // The status window is open and names both samples.
    CQuellonStatusView* view = degas->GetStatusController()->GetView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetSampleText(1).ToUtf8(), files[0].GetCompactPath(54).ToUtf8());
    EXPECT_EQ(view->GetSampleText(2).ToUtf8(), files[1].GetCompactPath(54).ToUtf8());

    // Both ports heat, reach state 14 and end; the samples are closed.
    ASSERT_TRUE(RunUntil(clock, [&] { return degas->GetSamples().IsEmpty(); }, 300));
    for (int port = 1; port <= 2; ++port) {
        EXPECT_TRUE(states.seen[port - 1].count(12)) << port;
        EXPECT_TRUE(states.seen[port - 1].count(14)) << port;
    }
    EXPECT_TRUE(states.seen[0].count(1));
    EXPECT_TRUE(states.seen[1].count(2));
    EXPECT_FALSE(config->IsAccessoryBusy());
    EXPECT_EQ(degas->GetComm()->GetPortState(1), 0);
    EXPECT_EQ(degas->GetComm()->GetPortState(2), 0);

    const CStr unitName = config->GetDisplayName();
    const float none[3] = {};
    const struct {
        int port;
        int eventCode;
        int endText;
    } expected[] = {{1, 8, 32661}, {2, 12, 32660}};
    for (const auto& e : expected) {
        uint16_t status = 0;
        const std::vector<std::string> log = LogOf(files[e.port - 1], &status);
        EXPECT_EQ(status, CQuellonSample::StatusDegassed) << e.port;
        const std::string started = CStr(wformat(CStr(32659)) % unitName % e.port).ToUtf8();
        const std::string event = config->GetItemText(uint16_t(1100 + e.eventCode), 3, none).ToUtf8();
        auto at = [&](const std::string& t) { return std::find(log.begin(), log.end(), t) - log.begin(); };
        ASSERT_LT(at(started), long(log.size())) << e.port;
        // The event's values differ from zero: compare the text before them.
        const std::string eventHead = event.substr(0, event.find_first_of("0123456789"));
        long eventAt = -1;
        for (size_t i = 0; i < log.size(); ++i)
            if (log[i].rfind(eventHead, 0) == 0)
                eventAt = long(i);
        EXPECT_GT(eventAt, at(started)) << e.port;
        EXPECT_EQ(log.back(), CStr(e.endText).ToUtf8()) << e.port;
    }

    // The state file holds no sample any more: read back, both ports are
    // empty (version, array version, then per port no sample and end flag).
    EXPECT_TRUE(config->GetSstFile().FileExists());
    ASSERT_TRUE(degas->ReadFrom(CFileSpec(), 4));
    EXPECT_TRUE(degas->GetSamples().IsEmpty());
    EXPECT_EQ(degas->GetStreamSize(), 10u);
    states.Detach();
    EXPECT_TRUE(main->OnClose());
    plat::Application::ProcessPending();
}

// Under a window manager, the user working in a maximised sample window:
// the Start degas dialog, left with Escape, gives the front back to that
// window as it was, not to the unit's Instrument window brought forward
// maximised; a degas started from it (a sample chosen for port 1 through the
// program's file dialog, then Start) leaves the Degas Status window in front.
TEST_F(DegasStartup, TheStartDegasDialogGivesTheFrontBackToTheWindowActiveBeforeIt)
{
    if (testing_support::RanUnderWindowManager())
        return;
    using testing_support::SettleUntil;
    FakeClock clock;
    CInstrumentSystem7310* system = nullptr;
    CQuellonChemi* degas = StartWithDemoDegas(clock, &system);
    ASSERT_NE(degas, nullptr);
    const int base = system->GetConfig7310()->GetMenuCommandBase();
    CMainFrameBase* main = app->GetMainFrame();
    const std::vector<plat::MdiChild*> unitWindows = main->ChildrenInZOrder();
    ASSERT_FALSE(unitWindows.empty());
    auto inFront = [&](plat::MdiChild* w) {
        const std::vector<plat::MdiChild*> order = main->ChildrenInZOrder();
        return main->ActiveChild() == w && !order.empty() && order.front() == w;
    };
    CContainer* sample = NewSampleWindow(*main);
    ASSERT_NE(sample, nullptr);
    sample->Activate();
    sample->ShowMaximized();
    ASSERT_TRUE(SettleUntil([&] { return sample->IsMaximized() && inFront(sample) && plat::WindowSystemKeyboardIsWith(*main); }, testing_support::kEventLimitMs));

    zMenu* menu = CInstrumentControllerBase::UnitMenu();
    ASSERT_NE(menu, nullptr);
    plat::MdiChild* status = nullptr;
    // Escape: Cancel, the sample in front again.
    {
        ModalKeyPresser key(plat::Key::Escape);
        main->OnInitMenu(main->MenuBar());
        EXPECT_EQ(menu->FireEvent(nullptr, EventMenuCommand, static_cast<uint32_t>(base + CQuellonSystem::CmdStart)), 1);
        EXPECT_EQ(key.pressed, 1);
        for (plat::MdiChild* w : main->ChildrenInZOrder())
            if (w->GetText().find(u"Degas Status") == 0)
                status = w;
        ASSERT_NE(status, nullptr);
        std::vector<plat::MdiChild*> seen;
        auto note = [&] {
            if (main->ActiveChild() && (seen.empty() || seen.back() != main->ActiveChild()))
                seen.push_back(main->ActiveChild());
        };
        EXPECT_TRUE(SettleUntil(
            [&] {
                note();
                return !plat::ModalWindowShowing() && plat::WindowSystemKeyboardIsWith(*main) && inFront(sample);
            },
            testing_support::kEventLimitMs));
        // (watched a while longer: no other window comes forward later)
        SettleUntil([&] { return note(), false; }, 300);
        EXPECT_TRUE(inFront(sample));
        for (plat::MdiChild* w : seen)
            EXPECT_TRUE(w == sample || w == status) << "another window came to the front: " << plat::Utf16ToUtf8(w->GetText());
        EXPECT_TRUE(sample->IsMaximized());
        for (plat::MdiChild* w : unitWindows)
            EXPECT_FALSE(w->IsMaximized()) << plat::Utf16ToUtf8(w->GetText());
    }
    // A sample chosen and Start: the status window in front, no other
    // window (the Instrument window) brought forward meanwhile or after.
    {
        std::filesystem::create_directories(tmp.Path("data"));
        const std::string path = tmp.Path("data/degassed.SMP");
        {
            std::unique_ptr<CChemStatSample> made(
                dynamic_cast<CChemStatSample*>(NewChemStatSample(CFileSpec(CStr::FromUtf8(path)), 4)));
            ASSERT_TRUE(made && made->IsOpen());
            made->SetStatus(CQuellonSample::StatusNoData);
            ASSERT_TRUE(made->WriteTo(CFileSpec()));
        }
        sample->Activate();
        ASSERT_TRUE(SettleUntil([&] { return sample->IsMaximized() && inFront(sample) && plat::WindowSystemKeyboardIsWith(*main); }, testing_support::kEventLimitMs));
        plat::SetMessageBoxHook(nullptr); // any message as the user meets it
        ModalAnswers answers({
            [] { plat::SendWindowSystemKey('C', false, false, true); }, // "&Choose sample..." of port 1
            [&path] {                                                    // the file dialog: the sample's name
                plat::SendWindowSystemKey('A', false, true);
                plat::SendWindowSystemText(CStr::FromUtf8(path).Text());
                plat::SendWindowSystemKey(plat::Key::Return);
            },
            [] { // the dialog again: to its port's degas conditions, and Enter (Start)
                plat::SendWindowSystemKey('E', false, false, true);
                plat::SendWindowSystemKey(plat::Key::Return);
            }});
        std::vector<plat::MdiChild*> seen;
        auto note = [&] {
            if (main->ActiveChild() && (seen.empty() || seen.back() != main->ActiveChild()))
                seen.push_back(main->ActiveChild());
        };
        main->OnInitMenu(main->MenuBar());
        EXPECT_EQ(menu->FireEvent(nullptr, EventMenuCommand, static_cast<uint32_t>(base + CQuellonSystem::CmdStart)), 1);
        EXPECT_EQ(answers.given, answers.answers.size());
        EXPECT_EQ(answers.unforeseen, "");
        ASSERT_NE(degas->GetSamples().Get(1), nullptr) << "no degas started";
        EXPECT_TRUE(SettleUntil(
            [&] {
                note();
                return !plat::ModalWindowShowing() && plat::WindowSystemKeyboardIsWith(*main) && inFront(status);
            },
            testing_support::kEventLimitMs))
            << "in front: " << (main->ActiveChild() ? plat::Utf16ToUtf8(main->ActiveChild()->GetText()) : "none");
        SettleUntil([&] { return note(), false; }, 300);
        EXPECT_TRUE(inFront(status));
        for (plat::MdiChild* w : seen)
            EXPECT_TRUE(w == sample || w == status) << "another window came to the front: " << plat::Utf16ToUtf8(w->GetText());
    }
    plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return plat::MsgAnswer::No; });
    main->CloseAllWindows(0);
    plat::SetMessageBoxHook(nullptr);
}

// Start degas, Choose sample... on port 1: a sample without data whose
// window is open is not taken without a word: the user is told why (its
// window holds it) and nothing is chosen; once its window is closed, the
// same choice puts it on the port. The file dialog opens in the samples'
// folder.
TEST_F(DegasStartup, ASampleWhoseWindowIsOpenIsRefusedWithItsCauseAndTakenOnceClosed)
{
    FakeClock clock;
    CInstrumentSystem7310* system = nullptr;
    CQuellonChemi* degas = StartWithDemoDegas(clock, &system);
    ASSERT_NE(degas, nullptr);
    CMainFrameBase* main = app->GetMainFrame();

    const CFileSpec file(CStr::FromUtf8(tmp.Path("data/open.SMP")));
    ASSERT_TRUE(WriteSampleWithoutData(file));
    CCoordSubset* document = OpenMainSubset(file, 4, true);
    ASSERT_TRUE(document && document->IsOpen());
    auto* window = dynamic_cast<CContainer*>(main->OpenSubsetWindow(document));
    ASSERT_NE(window, nullptr);

    std::vector<CFileSpec> starts;
    EXPECT_FALSE(ChooseForPortOneAndCancel(system, file, &starts));
    bool told = false;
    for (const std::u16string& box : boxes)
        told = told || box.find(file.GetFullPath().Text()) != std::u16string::npos;
    EXPECT_TRUE(told) << "boxes: " << boxes.size();

    // Its window closed, the same choice is taken.
    window->Close();
    plat::Application::ProcessPending();
    ASSERT_EQ(main->FindContainerForFile(file), nullptr);
    EXPECT_TRUE(ChooseForPortOneAndCancel(system, file, &starts));
    EXPECT_TRUE(degas->GetSamples().IsEmpty()); // cancelled: nothing started
    ASSERT_FALSE(starts.empty());
    EXPECT_TRUE(starts.front().IsEmpty()); // no sample yet: the dialog's own folder
}

// Start degas, Choose sample... on port 1: a sample without data that a
// run holds (its run lock taken; a program without locks may have written
// its status) is refused with the cause and its file stays byte for byte;
// once the run lets it go, the same choice puts it on the port.
TEST_F(DegasStartup, ASampleARunHoldsIsRefusedWithItsCauseAndLeftByteForByte)
{
    FakeClock clock;
    CInstrumentSystem7310* system = nullptr;
    CQuellonChemi* degas = StartWithDemoDegas(clock, &system);
    ASSERT_NE(degas, nullptr);

    const CFileSpec file(CStr::FromUtf8(tmp.Path("data/held.SMP")));
    ASSERT_TRUE(WriteSampleWithoutData(file));
    const std::string bytes = tmp.Read("data/held.SMP");
    auto run = std::make_unique<plat::RunLock>(file.GetNativePath());
    ASSERT_TRUE(run->IsHeld());

    EXPECT_FALSE(ChooseForPortOneAndCancel(system, file));
    const std::u16string refusal = CStr(wformat(CStr(2649)) % file.GetFullPath()).Text();
    EXPECT_EQ(boxes, std::vector<std::u16string>{refusal});
    EXPECT_TRUE(tmp.Read("data/held.SMP") == bytes);

    run.reset();
    EXPECT_TRUE(ChooseForPortOneAndCancel(system, file));
    EXPECT_TRUE(degas->GetSamples().IsEmpty()); // cancelled: nothing started
}

// The file dialog of Choose sample... opens in the samples' folder, not in
// the methods' (param) folder.
TEST_F(DegasStartup, ChooseSampleOpensInTheSamplesFolder)
{
    CProgramSettings::Get().SetProgramFile(CFileSpec(CStr::FromUtf8(ProgramFile())));
    ASSERT_TRUE(app->InitInstance());
    plat::Application::ProcessPending();
    std::vector<std::u16string> folders;
    plat::FileDialog::SetShowHook([&folders](plat::FileDialog& d) {
        folders.push_back(d.GetFolder());
        d.Cancel();
    });
    CQuellonSampleChemi reference;
    EXPECT_FALSE(reference.SelectSampleFile(nullptr, 1));
    plat::FileDialog::SetShowHook(nullptr);
    ASSERT_EQ(folders.size(), 1u);
    const std::string folder = CStr(folders.front()).ToUtf8();
    EXPECT_EQ(std::filesystem::path(folder).filename() == "data" ||
                  std::filesystem::path(folder).parent_path().filename() == "data",
              true)
        << folder;
    EXPECT_EQ(folder.find("param"), std::string::npos) << folder;
}

} // namespace degas_startup_test
