// A finished sample's file changes only by a save or a run: in the running
// program, choosing a complete or stopped sample for a degas (Unit 1 > Degas
// accessory > Start degas, "Choose sample..." of port 1) is refused and
// leaves its file byte for byte; so does looking at a complete sample's
// preparation (Analysis conditions > Preparation), or any other page of its
// conditions, and leaving it with Cancel, which asks nothing.

#include "app/tests/DemoDegasSupport.h"
#include "app/tests/GasAdsSampleSupport.h"
#include "app/tests/ModalKeyPresser.h"
#include "app/tests/SampleWindow.h"
#include "app/tests/ShellTestFixture.h"

#include <filesystem>
#include <memory>

#include "app/C7310ChemiApp.h"
#include "app/CMainFrameBase.h"
#include "chemisorption/documents/CChemStatSample.h"
#include "chemisorption/editors/CAnalysisConditionsEditor.h"
#include "chemisorption/editors/CPreparationEditor.h"
#include "files/CFileSubsystem.h"
#include "forms/CContainer.h"
#include "forms/CEventServer.h"
#include "forms/CMMButtonField.h"
#include "gasads/editors/CGasAdsAnalysisCondEditor.h"
#include "instrument/CInstConfig7310.h"
#include "instrument/CInstInit7310.h"
#include "instrument/CInstrumentControllerBase.h"
#include "instrument/tests/UnitTestSupport.h"
#include "operation/CInstrumentSystem7310.h"
#include "operation/CQuellonChemi.h"
#include "operation/CQuellonStart.h"
#include "operation/CQuellonSystem.h"
#include "platform/app/Application.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"
#include "platform/window/Input.h"
#include "platform/window/MessageBox.h"
#include "platform/testing/WindowManagerRun.h"
#include "services/CProgramSettings.h"

namespace finished_sample_startup_test {

namespace fs = std::filesystem;

struct FinishedSample : ShellTestFixture {
    std::unique_ptr<C7310ChemiApp> app;
    CMainFrameBase* frame = nullptr;

    void TearDown() override
    {
        plat::Dialog::SetModalHook(nullptr);
        plat::FileDialog::SetShowHook(nullptr);
        if (app) {
            if (frame)
                frame->CloseAllWindows(0);
            plat::Application::ProcessPending();
            app->ExitInstance();
        }
        app.reset();
        ShellTestFixture::TearDown();
    }

    // The sample the build ships, the result of a whole demo run (complete),
    // copied into the data folder under that name.
    std::string CopyShippedSample(const std::string& name)
    {
        const fs::path shipped = fs::path(PALISOR_PROGRAM_DIR) / "data" / "DEMO-H2.SMP";
        EXPECT_TRUE(fs::exists(shipped)) << shipped;
        fs::create_directories(tmp.Path("data"));
        fs::copy_file(shipped, tmp.Path("data/" + name));
        return tmp.Path("data/" + name);
    }
    // A copy of the shipped sample whose run was stopped.
    std::string StoppedSample(const std::string& name)
    {
        const std::string path = CopyShippedSample(name);
        std::unique_ptr<CChemStatSample> sample(
            dynamic_cast<CChemStatSample*>(NewChemStatSample(CFileSpec(CStr::FromUtf8(path)), 4)));
        EXPECT_TRUE(sample && sample->IsOpen());
        if (sample) {
            sample->SetStatus(CSampleBase::StatusStopped);
            EXPECT_TRUE(sample->WriteTo(CFileSpec()));
        }
        return path;
    }
    uint16_t StatusOf(const std::string& path)
    {
        std::unique_ptr<CChemStatSample> sample(
            dynamic_cast<CChemStatSample*>(NewChemStatSample(CFileSpec(CStr::FromUtf8(path)), 3)));
        return sample ? sample->GetStatus() : 0;
    }
    void Start()
    {
        app = std::make_unique<C7310ChemiApp>();
        ASSERT_TRUE(app->InitInstance());
        frame = app->GetMainFrame();
        ASSERT_NE(frame, nullptr);
        plat::Application::ProcessPending();
    }
    // The file dialog takes the path typed into its name box.
    static void TypeIntoTheNextFileDialog(const std::string& path)
    {
        plat::FileDialog::SetShowHook([path](plat::FileDialog& d) {
            d.TypeFileName(CStr::FromUtf8(path).Text());
            d.PressOk();
        });
    }
};

TEST_F(FinishedSample, ChoosingItForADegasIsRefusedAndLeavesItsFileAsItWas)
{
    FakeClock clock;
    ProvideDemoFirmware(tmp.Path("Hardware"));
    CProgramSettings::Get().SetProgramFile(CFileSpec(CStr::FromUtf8(ProgramFile())));
    Start();
    const struct {
        const char* what;
        std::string path;
        uint16_t status;
    } cases[] = {{"complete", CopyShippedSample("complete.SMP"), CSampleBase::StatusComplete},
                 {"stopped", StoppedSample("stopped.SMP"), CSampleBase::StatusStopped}};
    for (const auto& c : cases)
        ASSERT_EQ(StatusOf(c.path), c.status) << c.what;
    CInstrumentSystem7310* system = nullptr;
    CQuellonChemi* degas = WaitForDemoDegasAccessory(clock, &system);
    ASSERT_NE(degas, nullptr);
    const int base = system->GetConfig7310()->GetMenuCommandBase();

    for (const auto& c : cases) {
        const std::string before = tmp.Read("data/" + fs::path(c.path).filename().string());
        ASSERT_FALSE(before.empty()) << c.what;
        bool refused = false, held = true;
        plat::Dialog::SetModalHook([&](plat::Dialog& d) {
            auto* start = dynamic_cast<CQuellonStart*>(&d);
            if (!start) {
                d.OnCancel();
                return;
            }
            // Port 1's "Choose sample...": the sample typed into the file dialog.
            auto* choose = dynamic_cast<plat::Button*>(
                start->GetDlgItem(int(CQuellonStart::Control(1, CQuellonStart::ChooseButton))));
            if (choose) {
                TypeIntoTheNextFileDialog(c.path);
                boxes.clear();
                choose->Click();
                plat::Application::ProcessPending();
                plat::FileDialog::SetShowHook(nullptr);
                refused = boxes.size() == 1 && boxes[0] == CStr(CQuellonSampleChemi::TextWrongStatus).Text();
                held = start->GetSample(1) && start->GetSample(1)->HasSample();
            }
            d.OnCancel();
        });
        zMenu* menu = CInstrumentControllerBase::UnitMenu();
        ASSERT_NE(menu, nullptr);
        frame->OnInitMenu(frame->MenuBar());
        menu->FireEvent(nullptr, EventMenuCommand, static_cast<uint32_t>(base + CQuellonSystem::CmdStart));
        plat::Application::ProcessPending();
        plat::Dialog::SetModalHook(nullptr);
        EXPECT_TRUE(refused) << c.what << ": " << (boxes.empty() ? std::string() : CStr(boxes[0]).ToUtf8());
        EXPECT_FALSE(held) << c.what;
        // Byte for byte the file it was, and still finished as it was.
        EXPECT_TRUE(tmp.Read("data/" + fs::path(c.path).filename().string()) == before) << c.what;
        EXPECT_EQ(StatusOf(c.path), c.status) << c.what;
    }
}

TEST_F(FinishedSample, CancelOnItsPreparationOrAnotherConditionsPageAsksNothingAndItsFileStaysAsItWas)
{
    Start();
    const std::string path = CopyShippedSample("complete.SMP");
    ASSERT_EQ(StatusOf(path), CSampleBase::StatusComplete);
    const std::string before = tmp.Read("data/complete.SMP");
    // The edit view first, the full editor with the analysis conditions page.
    ASSERT_EQ(app->GetMenu()->FireEvent(frame, EventMenuCommand, 1102), 1);
    TypeIntoTheNextFileDialog(path);
    frame->OnCommand(1035, 0, nullptr); // File > Open
    plat::Application::ProcessPending();
    plat::FileDialog::SetShowHook(nullptr);
    CContainer* window = nullptr;
    for (CContainer* c : frame->DocumentWindows())
        if (dynamic_cast<CChemStatSample*>(c->GetSubset()))
            window = c;
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(app->GetMenu()->FireEvent(frame, EventMenuCommand, 1183), 1);
    ASSERT_TRUE(window->SetViewMode(1));
    CAnalysisConditionsEditor* conditions = nullptr;
    for (Editor* page : window->Pages())
        if (auto* c = dynamic_cast<CAnalysisConditionsEditor*>(page))
            conditions = c;
    ASSERT_NE(conditions, nullptr);
    window->ShowPage(window->IndexOfView(conditions), false);
    plat::Application::ProcessPending();
    ASSERT_FALSE(window->IsModified());

    // Each page of the conditions (Preparation... first), opened and left
    // with its Cancel, twice: nothing asked, nothing changed.
    const struct {
        uint32_t button;
        const char* name;
    } pages[] = {{CAnalysisConditionsEditor::PreparationButton, "preparation"},
                 {CAnalysisConditionsEditor::FreeSpaceButton, "free space"},
                 {CAnalysisConditionsEditor::TemperatureButton, "temperature"},
                 {CAnalysisConditionsEditor::DosingButton, "dosing"},
                 {CAnalysisConditionsEditor::TerminationButton, "termination"},
                 {CAnalysisConditionsEditor::EquilibrationButton, "equilibration"},
                 {CAnalysisConditionsEditor::GasPageButton, "analysis gas"}};
    boxes.clear();
    int opened = 0;
    for (const auto& p : pages) {
        auto* button = dynamic_cast<plat::Button*>(conditions->GetDlgItem(int(p.button)));
        if (!button || !button->IsShownFlag() || !button->IsEnabled())
            continue;
        for (int round = 0; round < 2; ++round) {
            const int children = window->GetChildCount();
            button->Click();
            plat::Application::ProcessPending();
            ASSERT_EQ(window->GetChildCount(), children + 1) << p.name;
            CContainer* page = window->GetChildContainer(children);
            ASSERT_NE(page, nullptr) << p.name;
            if (p.button == CAnalysisConditionsEditor::PreparationButton) {
                EXPECT_NE(dynamic_cast<CPreparationEditor*>(page->GetCurrentView()), nullptr);
            }
            EXPECT_FALSE(page->IsModified()) << p.name << " " << round;
            page->GetCloseButton()->Click();
            plat::Application::ProcessPending();
            EXPECT_EQ(window->GetChildCount(), children) << p.name << " " << round;
            EXPECT_TRUE(boxes.empty()) << p.name << " " << round << ": " << CStr(boxes.front()).ToUtf8();
            EXPECT_FALSE(window->IsModified()) << p.name << " " << round;
            boxes.clear();
        }
        ++opened;
    }
    EXPECT_GE(opened, 5);
    // Closing the sample asks nothing and leaves its file as it was.
    ASSERT_TRUE(window->Close());
    plat::Application::ProcessPending();
    EXPECT_TRUE(boxes.empty()) << CStr(boxes.front()).ToUtf8();
    EXPECT_TRUE(tmp.Read("data/complete.SMP") == before);
}

// Under a window manager, with the keys a user presses: each page that a
// sample's conditions open in a window of their own (Free Space... and the
// others, for both analysis kinds, on a finished sample that is only read
// and on a sample still to be run) goes with Escape as with its Cancel.
// After a change Escape asks as Cancel does, No the answer to Enter: the
// page goes and the change with it.
TEST_F(FinishedSample, EscapeOnEveryConditionsPageOfItsOwnIsItsCancel)
{
    if (testing_support::RanUnderWindowManager())
        return;
    using testing_support::SettleUntil;
    Start();
    fs::create_directories(tmp.Path("data"));
    const std::string chemiComplete = CopyShippedSample("complete.SMP");
    const std::string chemiBefore = tmp.Read("data/complete.SMP");
    const std::string gasComplete = tmp.Path("data/gas-complete.SMP"), gasNew = tmp.Path("data/gas-new.SMP");
    {
        std::unique_ptr<CGasAdsSample> made =
            MakeCompleteGasAdsSample(CFileSpec(CStr::FromUtf8(gasComplete)), CStr(u"Silica"), {0.1, 0.2, 0.3}, 3);
        ASSERT_NE(made, nullptr);
        ASSERT_TRUE(made->WriteTo(CFileSpec()));
        std::unique_ptr<CGasAdsSample> fresh = CreateGasAdsSample(CFileSpec(CStr::FromUtf8(gasNew)), 4);
        ASSERT_TRUE(fresh && fresh->IsOpen());
        ASSERT_TRUE(fresh->WriteTo(CFileSpec()));
    }
    ASSERT_EQ(app->GetMenu()->FireEvent(frame, EventMenuCommand, 1102), 1); // the edit view first
    plat::SetMessageBoxHook(nullptr); // the questions as a user meets them
    // (Cancel's question after a change, Enter answering No)
    ModalKeyPresser enter(plat::Key::Return);

    using CA = CAnalysisConditionsEditor;
    using GA = CGasAdsAnalysisCondEditor;
    const std::vector<std::pair<uint32_t, const char*>> chemiPages = {
        {CA::PreparationButton, "Preparation"}, {CA::FreeSpaceButton, "Free Space"},
        {CA::TemperatureButton, "Temperature"}, {CA::DosingButton, "Dosing"},
        {CA::TerminationButton, "Termination"}, {CA::EquilibrationButton, "Equilibration"},
        {CA::GasPageButton, "analysis gas"}};
    // (the target-pressure page of the conditions, as a sample opens them)
    const std::vector<std::pair<uint32_t, const char*>> gasPages = {
        {GA::PreparationButton, "Preparation"}, {GA::FreeSpaceButton, "Free Space"}, {GA::PoAndTButton, "Po and T"},
        {GA::EquilibrationButton, "Equilibration"}};
    const struct {
        const char* what;
        std::string file; // none: File > New sample
        bool chemisorption;
        bool editable;
    } samples[] = {{"finished chemisorption sample", chemiComplete, true, false},
                   {"new chemisorption sample", "", true, true},
                   {"finished gas-adsorption sample", gasComplete, false, false},
                   {"gas-adsorption sample without data", gasNew, false, true}
    };
    for (const auto& c : samples) {
        SCOPED_TRACE(c.what);
        CContainer* window = nullptr;
        if (c.file.empty()) {
            window = NewSampleWindow(*frame);
        } else {
            TypeIntoTheNextFileDialog(c.file);
            frame->OnCommand(1035, 0, nullptr); // File > Open
            plat::Application::ProcessPending();
            plat::FileDialog::SetShowHook(nullptr);
            window = frame->FindContainerForFile(CFileSpec(CStr::FromUtf8(c.file)));
        }
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->SetViewMode(1));
        Editor* conditions = nullptr;
        for (Editor* page : window->Pages())
            if (dynamic_cast<CAnalysisConditionsEditor*>(page) || dynamic_cast<CGasAdsCondPages*>(page))
                conditions = page;
        ASSERT_NE(conditions, nullptr);
        window->ShowPage(window->IndexOfView(conditions), false);
        window->Activate();
        ASSERT_TRUE(SettleUntil([&] { return window->IsActive() && plat::WindowSystemKeyboardIsWith(*frame); }, testing_support::kEventLimitMs));
        const bool wasModified = window->IsModified();
        int opened = 0;
        for (const auto& [id, name] : c.chemisorption ? chemiPages : gasPages) {
            SCOPED_TRACE(name);
            auto* button = dynamic_cast<plat::Button*>(conditions->GetDlgItem(int(id)));
            if (!button || !button->IsShownFlag() || !button->IsEnabled())
                continue;
            // Left as it was and, on a sample still to be run, after a change.
            for (const bool changed : {false, true}) {
                if (changed && !c.editable)
                    continue;
                const int children = window->GetChildCount();
                button->Click();
                CContainer* page = nullptr;
                ASSERT_TRUE(SettleUntil(
                    [&] {
                        page = window->GetChildCount() == children + 1 ? window->GetChildContainer(children) : nullptr;
                        plat::Window* focus = plat::Window::GetFocus();
                        return page && page->IsActive() && plat::WindowSystemKeyboardIsWith(*frame) && focus &&
                               focus->IsChildOf(page);
                    },
                    testing_support::kEventLimitMs))
                    << plat::KeyboardStateText();
                if (changed)
                    page->SetModified(true);
                const int pressed = enter.pressed;
                const std::string pressedAt = plat::KeyboardStateText();
                ASSERT_TRUE(plat::SendWindowSystemKey(plat::Key::Escape));
                EXPECT_TRUE(SettleUntil([&] { return window->GetChildCount() == children && !plat::ModalWindowShowing(); }, testing_support::kEventLimitMs))
                    << "the page stayed open" << (changed ? " after a change" : "") << "; " << pressedAt
                    << "; now " << plat::KeyboardStateText();
                // (gone for good, the sample's window in front again, as the
                // user finds it before the next page)
                EXPECT_TRUE(SettleUntil(
                    [&] {
                        const std::vector<plat::MdiChild*> open = frame->ChildrenInZOrder();
                        return std::find(open.begin(), open.end(), page) == open.end() && window->IsActive();
                    },
                    testing_support::kEventLimitMs))
                    << "in front: " << (frame->ActiveChild() ? plat::Utf16ToUtf8(frame->ActiveChild()->GetText()) : "none");
                EXPECT_EQ(enter.pressed - pressed, changed ? 1 : 0);
                EXPECT_EQ(window->IsModified(), wasModified) << (changed ? " after a change" : "");
                while (window->GetChildCount() > children)
                    window->CloseChild(window->GetChildCount() - 1);
                plat::Application::ProcessPending();
            }
            ++opened;
        }
        EXPECT_GE(opened, 4);
        plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return plat::MsgAnswer::No; });
        window->Close();
        plat::Application::ProcessPending();
        plat::SetMessageBoxHook(nullptr);
    }
    // The finished sample's file is as it was.
    EXPECT_TRUE(tmp.Read("data/complete.SMP") == chemiBefore);
}

} // namespace finished_sample_startup_test
