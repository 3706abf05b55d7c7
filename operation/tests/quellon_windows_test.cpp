// The windows of the degas accessory: the start dialog's controls for busy
// and idle ports, the status view's buttons by port state, the manual
// window's schematic readings, and the two calibration wizards.

#include "operation/tests/QuellonTestSupport.h"

#include "forms/CMMButtonField.h"
#include "instrument/wizard/CWizzardView.h"
#include "foundation/Format.h"
#include "instrument/CInstConfig7310.h"
#include "operation/CMCControls7310.h"
#include "operation/CQuellonManuaController.h"
#include "operation/CQuellonStatusController.h"
#include "operation/MCQuantities.h"
#include "platform/mdibar/MdiBar.h"
#include <array>
#include "platform/window/MessageBox.h"

namespace quellon_windows_test {

using namespace quelltest;

// Finds one exact message anywhere in a batch. Tests use it where an acknowledgement such as
// "12:1" must be there but other traffic may lie beside it; where the whole batch matters they
// compare Sent() with a full list instead.
bool Has(const std::vector<std::string>& sent, const std::string& message)
{
    return std::find(sent.begin(), sent.end(), message) != sent.end();
}

struct QuellonWindows : QuellonFixture {
    // The base fixture comes first because the popup needs its main frame. If the popup can't be
    // inserted the ASSERT leaves SetUp, and gtest then skips the test body.
    void SetUp() override
    {
        QuellonFixture::SetUp();
        ASSERT_TRUE(plat::mdibar::InsertResourcePopup(*main->frame, 1, 1020, u"Unit 1").IsValid());
        Make();
        Answer();
        // Sent() hands over the collected messages and empties the list, so this call drops the
        // start-up traffic and a test's first Sent() holds only what the test caused.
        Sent();
    }
    // The controller has no view until it is activated, so the pointer is fetched afterwards. It
    // belongs to the open window and goes stale once the frame is destroyed.
    CQuellonStatusView* OpenStatus()
    {
        system->GetStatusController()->Activate();
        return system->GetStatusController()->GetView();
    }
};

TEST_F(QuellonWindows, TheStartDialogOffersOnlyTheIdlePortAndOkOnceASampleIsChosen)
{
    const CFileSpec s2 = SampleFile("two.SMP", CQuellonSample::StatusNoData);
    // State 12 makes port 1 busy, while port 2 is left idle. The hook below therefore expects port
    // 1's controls 320 to 328 disabled and port 2's buttons 335 and 336 enabled.
    SetPort(1, 12);
    Send();
    bool checked = false;
    // The hook is called while RunCommand() is still running and stands in for the operator. It
    // captures locals by reference, which is sound only because the command returns before they
    // go.
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        auto enabled = [&](int id) { return d.GetDlgItem(id) && d.GetDlgItem(id)->IsEnabled(); };
        auto shown = [&](int id) { return d.GetDlgItem(id) && d.GetDlgItem(id)->IsVisible(); };
        for (int id = 320; id <= 328; ++id)
            EXPECT_FALSE(enabled(id)) << id;
        EXPECT_TRUE(enabled(335));
        EXPECT_TRUE(enabled(336));
        EXPECT_FALSE(enabled(333));
        EXPECT_FALSE(enabled(334));
        EXPECT_FALSE(enabled(337));
        EXPECT_FALSE(shown(338));
        EXPECT_FALSE(enabled(plat::IDOK));
        auto* start = dynamic_cast<CQuellonStart*>(&d);
        // The file choice must be laid out before the click, since the click on 335 takes it at
        // once and the next line already expects port 2 to be chosen.
        picks = {s2};
        dynamic_cast<plat::Button*>(d.GetDlgItem(335))->Click();
        EXPECT_TRUE(start->IsChosen(2));
        EXPECT_TRUE(enabled(plat::IDOK));
        EXPECT_TRUE(enabled(333));
        EXPECT_TRUE(enabled(334));
        EXPECT_EQ(d.GetDlgItem(332)->GetText(), s2.GetCompactPath(54).Text());
        // Clearing the only chosen port disables OK again.
        dynamic_cast<plat::Button*>(d.GetDlgItem(336))->Click();
        EXPECT_FALSE(start->IsChosen(2));
        EXPECT_FALSE(enabled(plat::IDOK));
        EXPECT_FALSE(enabled(334));
        EXPECT_EQ(d.GetDlgItem(332)->GetText(), u"");
        // Set after the last check and tested outside, so that a dialog that never opened can't
        // pass as a success.
        checked = true;
        d.OnCancel();
    });
    system->RunCommand(CQuellonSystem::CmdStart);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(Sent().empty()); // cancelled: nothing goes out
    EXPECT_EQ(system->GetSamples().Get(2), nullptr);
    EXPECT_FALSE(config->IsAccessoryBusy());
}

TEST_F(QuellonWindows, TheStatusButtonsFollowEachPortsState)
{
    CQuellonStatusView* view = OpenStatus();
    ASSERT_NE(view, nullptr);
    using V = CQuellonStatusView;
    // Each row gives a port, its state and the look of its three buttons. State 14 differs from 12
    // only in Check, which goes grey while Cancel and Skip stay usable.
    const struct {
        int port;
        int8_t state;
        bool cancel, skip, check;
        int checkText;
    } cases[] = {
        {2, 17, false, false, true, 32664},
        {1, 12, true, true, true, 32663},
        {1, 14, true, true, false, 32663},
        {2, 0, false, false, false, 32664},
    };
    // The buttons are the view's fields (it deletes them).
    for (int port = 1; port <= 2; ++port)
        for (V::EButton b : {V::CancelButton, V::SkipButton, V::CheckButton})
            EXPECT_EQ(view->FindField(uint32_t(b) + uint32_t(port - 1)), view->GetButton(port, b)) << port << " " << b;
    // The rows build on one another: SetPort() changes one port in the shared record and Send()
    // delivers it whole, so port 2 still holds state 17 while port 1 goes through 12 and 14.
    for (const auto& c : cases) {
        SetPort(c.port, c.state);
        Send();
        EXPECT_EQ(view->GetButton(c.port, V::CancelButton)->IsEnabled(), c.cancel) << int(c.state);
        EXPECT_EQ(view->GetButton(c.port, V::SkipButton)->IsEnabled(), c.skip) << int(c.state);
        EXPECT_EQ(view->GetButton(c.port, V::CheckButton)->IsEnabled(), c.check) << int(c.state);
        EXPECT_EQ(view->GetButton(c.port, V::CheckButton)->GetText().ToUtf8(), CStr(c.checkText).ToUtf8()) << int(c.state);
        // A state's text is the config's item 1000 + state, so state 12 reads item 1012. The
        // temporary array of two zeros lives until the end of the full expression, so its pointer
        // is valid during the call.
        EXPECT_EQ(view->GetStateText(c.port).ToUtf8(),
                  config->GetItemText(uint16_t(1000 + c.state), 2, std::array<float, 2>{}.data()).ToUtf8());
    }
    // Questions are answered by the test.
    chemitest::MessageRecorder recorder;
    // State 17 on port 2: Check skips the step at once, asking nothing.
    SetPort(2, 17);
    Send();
    // Drops whatever the status change sent, so that the exact comparison after the click sees the
    // click's message alone.
    Sent();
    view->GetButton(2, V::CheckButton)->Click();
    EXPECT_EQ(Sent(), std::vector<std::string>{"13:2"});
    EXPECT_TRUE(recorder.shown.empty());
    // State 12 on port 1: Check sends the check.
    SetPort(1, 12);
    Send();
    view->GetButton(1, V::CheckButton)->Click();
    EXPECT_EQ(Sent(), std::vector<std::string>{"16:1"});
    // Cancel and Skip ask; a "no" sends nothing.
    recorder.answer = CUserMessage::AnswerNo;
    view->GetButton(1, V::CancelButton)->Click();
    view->GetButton(1, V::SkipButton)->Click();
    EXPECT_TRUE(Sent().empty());
    // Both questions were asked although both were refused, in click order and with the port
    // number filled in. The texts are compared before the next clicks, which would ask again.
    EXPECT_EQ(recorder.Texts(), (std::vector<std::u16string>{CStr(wformat(CStr(8370)) % 1).Text(),
                                                              CStr(wformat(CStr(8369)) % 1).Text()}));
    recorder.answer = CUserMessage::AnswerYes;
    view->GetButton(1, V::CancelButton)->Click();
    view->GetButton(1, V::SkipButton)->Click();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"11:1", "13:1"}));
}

TEST_F(QuellonWindows, ASampleTextSetWhileTheWindowIsClosedShowsWhenItOpens)
{
    EXPECT_EQ(system->GetStatusController()->GetView(), nullptr);
    // No view exists yet, so the text has to be kept outside it and handed over when the window
    // opens.
    system->GetComm()->SetPortSample(2, CStr(u"/data/two.SMP"));
    CQuellonStatusView* view = OpenStatus();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetSampleText(2).ToUtf8(), "/data/two.SMP");
    EXPECT_EQ(view->GetSampleText(1).ToUtf8(), "");
    // A text while it is open shows at once; closing clears the view.
    system->GetStatusController()->SetPortSample(1, CStr(u"one"));
    EXPECT_EQ(view->GetSampleText(1).ToUtf8(), "one");
    system->GetStatusController()->GetFrame()->Destroy();
    Drain();
    EXPECT_EQ(system->GetStatusController()->GetView(), nullptr);
}

TEST_F(QuellonWindows, TheSchematicShowsTheReadingsAndTheValvesOfTheAccessory)
{
    system->RunCommand(CQuellonSystem::CmdManual); // opens the manual window
    Drain();
    CQuellonManuaController* controller = system->GetManualController();
    auto* frame = dynamic_cast<CQuellonManualWindowFrame*>(controller->GetFrame());
    ASSERT_NE(frame, nullptr);
    CManualControlViewQuellon* schematic = frame->GetSchematic();
    ASSERT_NE(schematic, nullptr);
    ASSERT_NE(frame->GetStatusView(), nullptr);
    // The two conditions must agree: V1 and H6 have to exist, while V6 and H2 must not. So valves
    // 1 and 2 are found only under V, and 5, 6 and 7 only under H.
    for (char group : {'V', 'H'})
        for (int d : {1, 2, 5, 6, 7})
            EXPECT_EQ(schematic->FindControl(group, d) != nullptr, (group == 'V') == (d <= 2)) << group << d;
    ASSERT_NE(schematic->FindControl('S', 1), nullptr);
    ASSERT_NE(schematic->FindControl('F', 2), nullptr);

    // The vacuum shows at pressure 1 and vacuum 940, but pressure 2 or vacuum 950 already blanks
    // it. Service mode shows it even at pressure 2.
    const struct {
        uint16_t pressure, vacuum;
        bool service;
        bool shown;
    } cases[] = {
        {1, 940, false, true},
        {2, 940, false, false},
        {2, 940, true, true},
        {1, 950, false, false},
    };
    // The service switch is shared by the whole process, so each row sets or clears it explicitly
    // before the status is sent and inherits nothing from the row before.
    for (const auto& c : cases) {
        if (c.service)
            COptionKeyNotify::SetOption(COptionKeyNotify::SwitchServiceMode);
        else
            COptionKeyNotify::ClearOption(COptionKeyNotify::SwitchServiceMode);
        NRecordBytes::PutLeU16(record.data() + Q::StPressure, c.pressure);
        NRecordBytes::PutLeU16(record.data() + Q::StVacuum, c.vacuum);
        Send();
        EXPECT_EQ(schematic->GetReadout(1).ToUtf8(), FormatValueAndUnit(DMCQuellonPress(c.pressure)).ToUtf8());
        EXPECT_EQ(schematic->GetReadout(2).ToUtf8(),
                  c.shown ? FormatValueAndUnit(DMCQuellonVacLevel(c.vacuum)).ToUtf8() : "")
            << c.pressure << " " << c.vacuum << " " << c.service;
    }
    COptionKeyNotify::ClearOption(COptionKeyNotify::SwitchServiceMode);
    // Valve 6 opening changes only the manifold valve 6.
    record[Q::StValve6] = 1;
    Send();
    EXPECT_EQ(schematic->FindControl('H', 6)->GetState(), 1);
    EXPECT_EQ(schematic->FindControl('H', 5)->GetState(), 0);
    EXPECT_EQ(schematic->FindControl('V', 1)->GetState(), 0);
}

TEST_F(QuellonWindows, ACalibrationRunsOnPort1AndCancelAbortsAtOnce)
{
    CQuellonCalPressZero* zero = system->GetPressZero();
    CQuellonCalWizard* wizard = zero->Wizard();
    system->GetPressZero()->OnCommand(nullptr); // Unit > Degas accessory > Pressure zero
    // The wizard's state reads 1 once entered, 2 while the calibration runs and 0 after leaving.
    // Entering already claims the accessory, yet sends nothing: the list checked after OnStart()
    // holds "7" alone.
    ASSERT_EQ(wizard->GetState(), 1u);
    EXPECT_TRUE(config->IsAccessoryBusy());
    wizard->OnStart();
    ASSERT_EQ(wizard->GetState(), 2u);
    EXPECT_EQ(Sent(), std::vector<std::string>{"7"});
    auto* page = dynamic_cast<CQuellonCalView*>(wizard->GetCurrentPage());
    ASSERT_NE(page, nullptr);
    // Readings: the gauge shows up to 500, and is blank above.
    for (uint16_t gauge : {500, 501}) {
        NRecordBytes::PutLeU16(record.data() + Q::StVacuum, gauge);
        Send();
        EXPECT_EQ(page->GetControlText(CQuellonCalView::ZeroVacuum).ToUtf8(),
                  gauge <= 500 ? FormatValueAndUnit(DMCQuellonVacLevel(gauge)).ToUtf8() : "");
    }
    // Cancel: the abort goes at once; the wizard waits for the accessory.
    wizard->OnCancel();
    EXPECT_EQ(Sent(), std::vector<std::string>{"11:1"});
    // OnCancel() does not leave state 2. Only port 1 reporting idle, further down, ends the wizard
    // and frees the accessory, so no degas can start while the abort is under way.
    EXPECT_EQ(wizard->GetState(), 2u);
    // Port 2's state changes only the page's text.
    SetPort(2, 14);
    Send();
    EXPECT_EQ(wizard->GetState(), 2u);
    EXPECT_TRUE(Sent().empty());
    // Aborted: acknowledged, no log entry; idle: the wizard leaves.
    SetPort(1, 2);
    Send();
    EXPECT_TRUE(Has(Sent(), "12:1"));
    EXPECT_TRUE(log->entries.empty());
    SetPort(1, 0);
    Send();
    EXPECT_EQ(wizard->GetState(), 0u);
    EXPECT_FALSE(config->IsAccessoryBusy());

    // The servo calibration completes: logged, told, acknowledged.
    CQuellonCalWizard* servo = system->GetServo()->Wizard();
    // Entered directly rather than through the menu command. It works only because the first
    // wizard has left and released the accessory.
    servo->Enter();
    servo->OnStart();
    EXPECT_EQ(Sent(), std::vector<std::string>{"8"});
    SetPort(1, 1);
    Send();
    EXPECT_TRUE(Has(Sent(), "12:1"));
    // ASSERT rather than EXPECT, since the next lines read entries[0]. The count of one also shows
    // that the aborted calibration before it logged nothing.
    ASSERT_EQ(log->entries.size(), 1u);
    EXPECT_EQ(log->entries[0].text, CStr(32654).ToUtf8());
    EXPECT_EQ(log->entries[0].category, 1);
    EXPECT_EQ(Shown().back(), CStr(wformat(CStr(32658)) % config->GetDisplayName()).ToUtf8());
    SetPort(1, 0);
    Send();
    EXPECT_EQ(servo->GetState(), 0u);
}

TEST_F(QuellonWindows, WhileADegasHoldsTheAccessoryNeitherCalibrationEnters)
{
    config->SetAccessoryBusy(true);
    for (CQuellonCalController* controller :
         std::initializer_list<CQuellonCalController*>{system->GetPressZero(), system->GetServo()}) {
        EXPECT_TRUE(controller->Wizard()->IsMenuItemGrayed());
        // The command is called despite the grayed item, so the controller itself has to refuse:
        // the wizard stays in state 0 and no frame is made.
        controller->OnCommand(nullptr);
        EXPECT_EQ(controller->Wizard()->GetState(), 0u);
        EXPECT_EQ(controller->GetFrame(), nullptr);
    }
    EXPECT_TRUE(Sent().empty());
    // Without full rights they stay grayed when the accessory is free.
    config->SetAccessoryBusy(false);
    // Switching user accounts on takes the full rights away here. Clearing it again restores them
    // for the last check and for later tests, as the switch is shared.
    COptionKeyNotify::SetOption(COptionKeyNotify::SwitchUserAccounts);
    EXPECT_TRUE(system->GetServo()->Wizard()->IsMenuItemGrayed());
    COptionKeyNotify::ClearOption(COptionKeyNotify::SwitchUserAccounts);
    EXPECT_FALSE(system->GetServo()->Wizard()->IsMenuItemGrayed());
}

TEST_F(QuellonWindows, TheUnitConfigurationShowsTheAccessorysVersions)
{
    std::unique_ptr<CModelessOwner> owner = CModelessOwner::Create(new CMMFormDialog(nullptr, 32000), nullptr);
    CMMFormDialog* dialog = owner ? owner->GetDialog() : nullptr;
    ASSERT_NE(dialog, nullptr);
    // The accessory's fields go into the form first and AttachFields() follows, so that it finds
    // them when it ties fields to the dialog's controls.
    system->AddToConfigDialog(dialog);
    dialog->AttachFields();
    ASSERT_NE(dialog->GetDlgItem(122), nullptr);
    EXPECT_EQ(dialog->GetDlgItem(122)->GetText(), u"Boot v2");
    EXPECT_EQ(dialog->GetDlgItem(123)->GetText(), u"App v3");
    EXPECT_TRUE(config->IsAccessoryPresent());
    owner.reset();
    Drain();
}

} // namespace quellon_windows_test
