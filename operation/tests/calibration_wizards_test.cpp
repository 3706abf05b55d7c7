// The pressure-zero and volume calibration wizards against the demo unit's
// script channel on an in-process link: the programs they send, the run
// states that move them, the confirm-or-cancel prompt, the state file that
// brings a running zero back after a restart, and the measured volumes.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <filesystem>

#include "app/CMainFrameBase.h"
#include "forms/CEventServer.h"
#include "forms/CMMFormDialog.h"
#include "forms/CMMFormView.h"
#include "forms/CMMButtonField.h"
#include "instrument/wizard/CWizzardView.h"
#include "platform/window/Input.h"
#include "instrument/demo/CDemoPhysical7310.h"
#include "instrument/demo/CScrCommTransportSim.h"
#include "instrument/link/CCommDataLink.h"
#include "instrument/tests/LinkTestSupport.h"
#include "operation/CCalPressZero.h"
#include "operation/CCalVolume.h"
#include "operation/CCalibConfirmCancel.h"
#include "operation/tests/CalTestSupport.h"
#include "platform/app/Application.h"
#include "platform/window/Window.h"
#include "platform/window/Dialog.h"

namespace calibration_wizards_test {

using namespace caltest;

namespace {

struct Wizards : ::testing::Test, CalFixture {
    FakeClock clock;
    std::unique_ptr<CDemoPhysical7310> demo;
    std::unique_ptr<CCommDataLink> link;
    std::unique_ptr<CScrCommTransport> script;
    std::unique_ptr<CCalData> cal;
    SCalWizardContext context;

    Wizards()
    {
        demo = std::make_unique<CDemoPhysical7310>(config);
        link = std::make_unique<CCommDataLink>(demo.get());
        script = std::make_unique<CScrCommTransport>(link.get(), CScrCommTransportBase::kChannel);
        cal = Make();
        context.config = config;
        context.transport = script.get();
        context.calData = cal.get();
        context.instLog = log;
    }
    ~Wizards() override
    {
        script.reset();
        link.reset();
        demo.reset();
    }
    // Serves the loop and lets time pass until the condition holds.
    bool Until(const std::function<bool()>& done, int turns = 300)
    {
        for (int i = 0; i < turns; ++i) {
            for (int k = 0; k < 20; ++k)
                plat::Application::ProcessPending();
            if (done())
                return true;
            clock.Advance(100);
        }
        return done();
    }
};

// The program's main window with its menu, for the wizards' own windows.
struct MainWindow {
    std::unique_ptr<CMainFrameBase> frame = std::make_unique<CMainFrameBase>(201, nullptr);
    std::unique_ptr<zMenu> menu;
    MainWindow()
    {
        EXPECT_TRUE(frame->LoadFrame(128, u"Palisor"));
        menu = std::make_unique<zMenu>(frame->MenuBar());
        frame->SetMenu(menu.get());
        frame->Show();
    }
    ~MainWindow()
    {
        frame.reset();
        menu.reset();
    }
};

} // namespace

TEST_F(Wizards, ConfirmingTheCancelStopsTheZeroAndTheWizardWaitsForTheUnit)
{
    CCalPressZero controller(context);
    CCalPressZeroWizard* wizard = controller.Wizard();
    ASSERT_EQ(wizard->GetState(), 0u);
    wizard->Enter();
    EXPECT_EQ(wizard->GetState(), 1u);
    EXPECT_TRUE(config->IsBusy());
    wizard->OnStart();
    ASSERT_EQ(wizard->GetState(), 2u);
    ASSERT_TRUE(Until([&] { return script->GetScriptState() == 1; }));

    // The first cancel only asks; a second press asks no second time.
    wizard->OnCancel();
    CCalibConfirmCancel* prompt = wizard->GetConfirmCancel();
    ASSERT_NE(prompt, nullptr);
    CMMFormDialog* question = prompt->GetDialog();
    ASSERT_NE(question, nullptr);
    EXPECT_NE(dynamic_cast<CCalibConfirmCancelDlg*>(question), nullptr);
    EXPECT_EQ(question->GetDialogTitle().ToUtf8(), CStr(CCalibConfirmCancel::TextDefaultCaption).ToUtf8());
    wizard->OnCancel();
    EXPECT_EQ(prompt->GetDialog(), question);
    EXPECT_EQ(script->GetScriptState(), 1); // nothing was sent

    // Confirming sends the continue message: the unit stops its program;
    // until it says so the wizard keeps running.
    question->OnOK();
    EXPECT_EQ(wizard->GetState(), 2u);
    ASSERT_EQ(log->entries.size(), 1u);
    EXPECT_EQ(log->entries[0].text, CStr(32457).ToUtf8());
    ASSERT_TRUE(Until([&] { return wizard->GetState() == 0; }));
    EXPECT_TRUE(cal->Date(CCalData::CalDatePressureZero).IsEmpty()); // stopped: not dated
    EXPECT_FALSE(config->IsBusy());
}

TEST_F(Wizards, AZeroThatFinishesIsLoggedAndDated)
{
    CCalPressZero controller(context);
    CCalPressZeroWizard* wizard = controller.Wizard();
    wizard->Enter();
    wizard->SetZeroPo(true); // no Po transducer configured: the option still goes as set here
    wizard->OnStart();
    ASSERT_TRUE(Until([&] { return wizard->GetState() == 0; }));
    EXPECT_FALSE(cal->Date(CCalData::CalDatePressureZero).IsEmpty());
    EXPECT_FALSE(cal->Date(CCalData::CalDatePoZero).IsEmpty());
    ASSERT_EQ(log->entries.size(), 1u);
    EXPECT_EQ(log->entries[0].text, CStr(wformat(CStr(32488)) % config->GetDisplayName()).ToUtf8());
}

TEST_F(Wizards, ARestartDuringAZeroFindsItRunning)
{
    MainWindow main;
    {
        CCalPressZero controller(context);
        controller.Wizard()->Enter();
        controller.Wizard()->OnStart();
        ASSERT_TRUE(Until([&] { return script->GetScriptState() == 1; }));
        config->ClearBusy(); // the program goes, the unit keeps running
    }
    CCalPressZero again(context);
    EXPECT_EQ(again.Wizard()->GetState(), 2u);
    EXPECT_TRUE(config->IsBusy());
    EXPECT_FALSE(again.Wizard()->IsEnabledFlag(0));
    // Its window is open again on the running page.
    EXPECT_NE(dynamic_cast<CCalPressZeroFrame*>(again.GetFrame()), nullptr);
    EXPECT_NE(dynamic_cast<CCalPressZeroView*>(again.Wizard()->GetCurrentPage()), nullptr);
    ASSERT_TRUE(Until([&] { return again.Wizard()->GetState() == 0; }));
    // Once the unit is idle a stored running state is dropped.
    CCalPressZero idle(context);
    EXPECT_EQ(idle.Wizard()->GetState(), 0u);
}

TEST_F(Wizards, VolumeWithoutAnN2PortStaysOnTheConditionsPage)
{
    CCalVolume controller(context);
    CCalVolumeWizard* wizard = controller.Wizard();
    wizard->Enter();
    wizard->type = CCalVolumeWizard::eMeasured;
    wizard->OnStart();
    ASSERT_EQ(wizard->GetState(), 2u);
    wizard->OnStart();
    EXPECT_EQ(wizard->GetState(), 2u);
    ASSERT_FALSE(Shown().empty());
    EXPECT_EQ(Shown().back(), CStr(wformat(CStr(6593)) % u"N2").ToUtf8());
    wizard->OnCancel();
    EXPECT_EQ(wizard->GetState(), 0u);
}

TEST_F(Wizards, RecordedDataIsUsedOnlyWhenItsRowsAreWhole)
{
    CCalVolume controller(context);
    CCalVolumeWizard* wizard = controller.Wizard();
    auto block = [](uint16_t channels, uint16_t rows, size_t rowsPresent) {
        std::vector<uint8_t> b(12, 0);
        b[2] = static_cast<uint8_t>(channels);
        b[8] = static_cast<uint8_t>(rows);
        for (size_t r = 0; r < rowsPresent; ++r)
            for (uint16_t c = 0; c <= channels; ++c) {
                const uint32_t bits = std::bit_cast<uint32_t>(float(100 * r + c));
                for (int i = 0; i < 4; ++i)
                    b.push_back(static_cast<uint8_t>(bits >> (8 * i)));
            }
        return b;
    };
    struct Case {
        uint16_t channels, rows;
        size_t present;
        uint16_t measured;
        double last1;
    } cases[] = {
        {2, 3, 2, 0, 0},        // too short for its rows: ignored
        {1, 3, 3, 0, 0},        // one channel: no second volume
        {2, 0, 0, 0, 0},        // no rows
        {2, 3, 3, 3, 201},      // whole
        {2, 12, 12, 9, 1101},   // twelve rows: the last nine
        {3, 2, 2, 2, 101},      // a further column is skipped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.channels) + "/" + std::to_string(c.rows));
        wizard->measuredCount = 0;
        wizard->lastV1 = 0;
        std::vector<uint8_t> bytes = block(c.channels, c.rows, c.present);
        wizard->OnScriptData(bytes.data(), static_cast<uint32_t>(bytes.size()));
        EXPECT_EQ(wizard->measuredCount, c.measured);
        EXPECT_EQ(wizard->lastV1, c.last1);
        if (c.measured == 9) {
            EXPECT_EQ(wizard->series1[0], 301.0);
            EXPECT_EQ(wizard->series2[8], 1102.0);
            EXPECT_EQ(wizard->averageCount.GetValue(), 9);
        }
    }
    // Averaging the last one gives the last measurement and no deviation.
    wizard->averageCount = UCalRepeatCount(1);
    wizard->ComputeStatistics(false);
    EXPECT_EQ(wizard->meanV1, wizard->lastV1);
    EXPECT_EQ(wizard->devV1, 0.0);
}

TEST_F(Wizards, MeasuredVolumesAreTheMeansOfTheUnitsRows)
{
    config->SetFirstGasName(0, CStr(u"N2"));
    CCalVolume controller(context);
    CCalVolumeWizard* wizard = controller.Wizard();
    wizard->Enter();
    wizard->type = CCalVolumeWizard::eMeasured;
    wizard->OnStart();
    wizard->refVolume = DRefVolume(12.5);
    wizard->repeatCount = UCalRepeatCount(4);
    wizard->OnStart();
    ASSERT_EQ(wizard->GetState(), 3u);
    ASSERT_TRUE(Until([&] { return wizard->GetState() == 4; }));
    ASSERT_EQ(wizard->measuredCount, 4);
    // The demo unit measures row i as (i + V, V / 2 + i) for the reference volume V.
    double sum1 = 0, sum2 = 0;
    for (int i = 0; i < 4; ++i) {
        sum1 += double(float(i + 12.5));
        sum2 += double(float(0.5 * 12.5 + i));
    }
    wizard->type = CCalVolumeWizard::eAverage;
    wizard->averageCount = UCalRepeatCount(4);
    wizard->ComputeStatistics(false);
    EXPECT_DOUBLE_EQ(wizard->meanV1, sum1 / 4);
    EXPECT_DOUBLE_EQ(wizard->meanV2, sum2 / 4);
    wizard->OnStart();
    EXPECT_EQ(wizard->GetState(), 0u);
    EXPECT_EQ(cal->GetSystemVolume1(), double(float(sum1 / 4)));
    EXPECT_EQ(cal->GetSystemVolume2(), double(float(sum2 / 4)));
    EXPECT_EQ(cal->GetReferenceVolume(), 12.5);
    EXPECT_FALSE(cal->Date(CCalData::CalDateVolume).IsEmpty());
}

TEST_F(Wizards, ARestartDuringAMeasurementShowsTheMeasuringPageAndFetchesTheResults)
{
    MainWindow main;
    config->SetFirstGasName(0, CStr(u"N2"));
    {
        CCalVolume controller(context);
        CCalVolumeWizard* wizard = controller.Wizard();
        controller.ShowFrame(); // the menu command: the window opens on the first page
        ASSERT_EQ(wizard->GetState(), 1u);
        EXPECT_NE(dynamic_cast<CCalVolumeTypeView*>(wizard->GetCurrentPage()), nullptr);
        wizard->type = CCalVolumeWizard::eMeasured;
        wizard->OnStart();
        EXPECT_NE(dynamic_cast<CCalVolumeCondView*>(wizard->GetCurrentPage()), nullptr);
        wizard->repeatCount = UCalRepeatCount(2);
        wizard->OnStart();
        ASSERT_EQ(wizard->GetState(), 3u);
        ASSERT_TRUE(Until([&] { return script->GetScriptState() == 1; }));
        config->ClearBusy(); // the program goes, the unit keeps measuring
    }
    CCalVolume again(context);
    CCalVolumeWizard* wizard = again.Wizard();
    ASSERT_EQ(wizard->GetState(), 3u);
    EXPECT_TRUE(config->IsBusy());
    EXPECT_NE(dynamic_cast<CCalVolumeFrame*>(again.GetFrame()), nullptr);
    EXPECT_NE(dynamic_cast<CCalVolumeOperView*>(wizard->GetCurrentPage()), nullptr);
    EXPECT_EQ(wizard->measuredCount, 0);
    // The run's results come from the unit when it ends.
    ASSERT_TRUE(Until([&] { return wizard->GetState() == 4; }));
    EXPECT_EQ(wizard->measuredCount, 2);
    // The demo unit measures row i as (i + V, V / 2 + i) for the reference volume V.
    EXPECT_EQ(wizard->lastV1, double(float(1 + cal->GetReferenceVolume())));
}

TEST_F(Wizards, TheDefaultChoiceStoresTheDefaultFirstVolumeAndKeepsTheSecond)
{
    cal->StoreVolumeCalibration(25.0, 61.0, 44.0);
    CCalVolume controller(context);
    CCalVolumeWizard* wizard = controller.Wizard();
    wizard->Enter();
    wizard->OnStart();
    EXPECT_EQ(wizard->GetState(), 0u);
    EXPECT_EQ(cal->GetSystemVolume1(), 50.0);
    EXPECT_EQ(cal->GetSystemVolume2(), 44.0);
}

// Each opening of a calibration's window shows its whole first page, also
// after the window was closed once in the session: the page is a child of
// the window now open, shown, with its fields, and the window's close box
// stores nothing.
TEST_F(Wizards, AWindowOpenedAgainShowsItsWholeFirstPage)
{
    namespace fs = std::filesystem;
    MainWindow main;
    const fs::path shots = fs::temp_directory_path() / "screenshots";
    fs::create_directories(shots);
    cal->StoreVolumeCalibration(25.0, 60.0, 44.0);
    CCalVolume volume(context);
    CCalPressZero zero(context);
    struct Case {
        const char* name;
        CCalWizardController* controller;
        std::function<bool(CMMFrameInterface*)> isFirstPage;
    };
    const Case cases[] = {
        {"volume", &volume, [](CMMFrameInterface* p) { return dynamic_cast<CCalVolumeTypeView*>(p) != nullptr; }},
        {"pressure zero", &zero,
         [](CMMFrameInterface* p) {
             auto* form = dynamic_cast<CMMFormView*>(p);
             return form && form->TemplateId() == CCalPressZeroWizard::FirstPageTemplate;
         }},
    };
    for (const Case& c : cases)
        for (int opening = 1; opening <= 3; ++opening) {
            SCOPED_TRACE(std::string(c.name) + ", opening " + std::to_string(opening));
            c.controller->ShowFrame();
            plat::Application::ProcessPending();
            CInstrumentSystemFrame* frame = c.controller->GetFrame();
            ASSERT_NE(frame, nullptr);
            CCalWizardBase* wizard = c.controller->GetWizard();
            ASSERT_EQ(wizard->GetState(), 1u);
            CMMFrameInterface* page = wizard->GetCurrentPage();
            ASSERT_TRUE(c.isFirstPage(page));
            auto* form = dynamic_cast<CMMFormView*>(page);
            ASSERT_NE(form, nullptr);
            EXPECT_FALSE(form->Fields().empty());
            plat::Window* shown = page->GetWindow();
            ASSERT_NE(shown, nullptr);
            EXPECT_TRUE(shown->IsVisible());
            bool inThisWindow = false;
            for (plat::Window* w = shown; w && !inThisWindow; w = w->GetParent())
                inThisWindow = w == frame;
            EXPECT_TRUE(inThisWindow) << "the page stands in the window open now";
            ASSERT_TRUE(plat::SaveScreenshot(*frame, (shots / (std::string("calibration_") + c.name + "_" +
                                                                 std::to_string(opening) + ".png"))
                                                        .string()));
            // The window's close box: the wizard stops and the window goes.
            frame->Close();
            ASSERT_TRUE(Until([&] { return c.controller->GetFrame() == nullptr; }));
            EXPECT_EQ(wizard->GetState(), 0u);
            EXPECT_EQ(cal->GetSystemVolume1(), 60.0);
            EXPECT_EQ(cal->GetSystemVolume2(), 44.0);
        }
}

// The results page with the mean chosen: a "Measurements averaged" count
// beyond the measurements made (the field red) greys Finish, and Finish
// stores nothing until a count of the measurements there are is typed; the
// means shown stay those of the last valid count.
TEST_F(Wizards, FinishRefusesAnAverageOfMoreMeasurementsThanWereMade)
{
    MainWindow main;
    config->SetFirstGasName(0, CStr(u"N2"));
    cal->StoreVolumeCalibration(25.0, 60.0, 44.0);
    CCalVolume controller(context);
    CCalVolumeWizard* wizard = controller.Wizard();
    controller.ShowFrame();
    wizard->type = CCalVolumeWizard::eMeasured;
    wizard->OnStart();
    wizard->refVolume = DRefVolume(12.5);
    wizard->repeatCount = UCalRepeatCount(3);
    wizard->OnStart();
    ASSERT_TRUE(Until([&] { return wizard->GetState() == 4; }));
    plat::Application::ProcessPending();
    auto* page = dynamic_cast<CCalVolumeTypeView*>(wizard->GetCurrentPage());
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(wizard->measuredCount, 3);
    plat::Window* mean = page->GetDlgItem(103);
    ASSERT_NE(mean, nullptr);
    plat::ClickAt(mean, {4, 4});
    plat::Application::ProcessPending();
    ASSERT_EQ(wizard->type, CCalVolumeWizard::eAverage);
    CMMButtonField* finish = wizard->GetButtonView()->GetButton(0);
    ASSERT_NE(finish, nullptr);
    EXPECT_TRUE(finish->IsEnabled());
    const std::string meanOfThree = page->GetControlText(119).ToUtf8();
    plat::Window* count = page->GetDlgItem(154);
    ASSERT_NE(count, nullptr);
    for (const char16_t* refused : {u"7", u"0", u"x"}) {
        SCOPED_TRACE(CStr(refused).ToUtf8());
        count->SetText(u"");
        plat::TypeText(count, refused);
        plat::Application::ProcessPending();
        EXPECT_FALSE(finish->IsEnabled());
        EXPECT_EQ(page->GetControlText(119).ToUtf8(), meanOfThree);
        plat::ClickAt(finish, {4, 4});
        wizard->OnButton(0); // also as the default button's Enter would
        plat::Application::ProcessPending();
        EXPECT_EQ(wizard->GetState(), 4u);
        EXPECT_EQ(cal->GetSystemVolume1(), 60.0);
        EXPECT_EQ(cal->GetSystemVolume2(), 44.0);
    }
    count->SetText(u"");
    plat::TypeText(count, u"2");
    plat::Application::ProcessPending();
    EXPECT_TRUE(finish->IsEnabled());
    plat::ClickAt(finish, {4, 4});
    plat::Application::ProcessPending();
    EXPECT_EQ(wizard->GetState(), 0u);
    // The demo unit measures row i as (i + V, V / 2 + i): the last two rows.
    EXPECT_EQ(cal->GetSystemVolume1(), double(float((double(float(13.5)) + double(float(14.5))) / 2)));
}

} // namespace calibration_wizards_test

namespace calibration_wizards_test {

// Every page of the volume and pressure-zero calibrations fits the window
// they open in (65 average characters wide): nothing of a page, its
// instructions included, lies beyond the window's right edge, where only
// a scroll bar would reach it.
TEST_F(Wizards, EveryPageFitsTheCalibrationWindow)
{
    MainWindow main;
    config->SetFirstGasName(0, CStr(u"N2"));
    CCalVolume volume(context);
    CCalPressZero zero(context);
    const auto fits = [](CCalWizardController& controller, const char* page) {
        SCOPED_TRACE(page);
        plat::Application::ProcessPending();
        CInstrumentSystemFrame* frame = controller.GetFrame();
        ASSERT_NE(frame, nullptr);
        CMMFrameInterface* shown = controller.GetWizard()->GetCurrentPage();
        ASSERT_NE(shown, nullptr);
        auto* form = dynamic_cast<plat::FormView*>(shown->GetWindow());
        ASSERT_NE(form, nullptr);
        EXPECT_FALSE(form->HasScrollBar(false)) << "the page is wider than the window: " << form->TemplateSize().cx
                                                << " pixels in " << frame->GetPageRect().Width();
        EXPECT_FALSE(form->HasScrollBar(true)) << "the page is higher than the window";
        EXPECT_TRUE(plat::SaveScreenshot(*frame, (std::filesystem::temp_directory_path() /
                                                  (std::string("calibration page ") + page + ".png"))
                                                     .string()));
    };
    zero.ShowFrame();
    fits(zero, "pressure zero, first page");
    volume.ShowFrame();
    CCalVolumeWizard* wizard = volume.Wizard();
    fits(volume, "volume, first page");
    wizard->type = CCalVolumeWizard::eMeasured;
    wizard->OnStart();
    fits(volume, "volume, conditions");
    wizard->repeatCount = UCalRepeatCount(2);
    wizard->OnStart();
    ASSERT_EQ(wizard->GetState(), 3u);
    fits(volume, "volume, measuring");
    ASSERT_TRUE(Until([&] { return wizard->GetState() == 4; }));
    fits(volume, "volume, results");
}

} // namespace calibration_wizards_test
