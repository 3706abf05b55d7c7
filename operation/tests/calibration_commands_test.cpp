// The calibration commands of a unit's menu and their dialogs, run for
// real (offscreen) against calibration data whose messages are recorded,
// and the calibration page of the unit configuration dialog.

#include <gtest/gtest.h>

#include <set>

#include "foundation/tests/EnglishNumbers.h"
#include "forms/CMMFormDialog.h"
#include "forms/tests/WholeTexts.h"
#include "instrument/CConfigDlg.h"
#include "forms/CMMNumericEditField.h"
#include "forms/CMMStaticField.h"
#include "foundation/Format.h"
#include "adsorptives/InstQuantities.h"
#include "operation/CCalDataMenuHndlr.h"
#include "operation/CCalibTempDlg.h"
#include "operation/tests/CalTestSupport.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"
#include "platform/app/Application.h"
#include "platform/window/Input.h"

namespace calibration_commands_test {

using namespace caltest;

namespace {

struct HookReset {
    ~HookReset() { plat::Dialog::SetModalHook(nullptr); }
};

using formstest::CutLabels;
using formstest::ExpectWholeTitle;

struct CalCommands : ::testing::Test, CalFixture {
    // The numbers typed and read are an English user's.
    EnglishNumbers english;
    HookReset hookReset;
    // Runs the command with the dialog answered by the given action.
    void Run(int command, std::function<void(CMMFormDialog&)> answer)
    {
        int runs = 0;
        plat::Dialog::SetModalHook([&](plat::Dialog& d) {
            ++runs;
            auto* form = dynamic_cast<CMMFormDialog*>(&d);
            ASSERT_NE(form, nullptr);
            answer(*form);
        });
        cal->GetMenuHandler()->RunCommand(command);
        plat::Dialog::SetModalHook(nullptr);
        EXPECT_EQ(runs, 1);
    }
    void Type(CMMFormDialog& form, uint32_t control, const char16_t* text)
    {
        plat::Window* edit = form.GetDlgItem(static_cast<int>(control));
        ASSERT_NE(edit, nullptr);
        edit->SetText(text);
        form.FindField(control)->CommitChange(); // the operator leaves the field
    }
    void Click(CMMFormDialog& form, int control)
    {
        auto* button = dynamic_cast<plat::Button*>(form.GetDlgItem(control));
        ASSERT_NE(button, nullptr);
        button->Click();
    }
    bool IsShown(CMMFormDialog& form, int control) { return form.GetDlgItem(control)->IsShownFlag(); }
    // The unit's answer: a block with a new revision.
    void UnitReplies()
    {
        SCalBlock block = cal->Block();
        block.SetRevision(static_cast<uint16_t>(block.GetRevision() + 1));
        cal->OnCalBlock(block.bytes.data());
    }
    std::unique_ptr<CCalData> cal;
};

} // namespace

TEST_F(CalCommands, MasterScaleResetSendsZeroAndLogsTheResetNotTheMinimum)
{
    cal = Make();
    Run(CCalDataMenuHndlr::CmdMasterScale, [&](CMMFormDialog& form) {
        EXPECT_EQ(form.GetDialogTitle().ToUtf8(), CStr(wformat(CStr(32501)) % config->GetDisplayName()).ToUtf8());
        form.OnOK(); // the first button: reset
    });
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 10);
    EXPECT_EQ(sent[0].Value(), 0.0);
    EXPECT_FALSE(cal->Date(CCalData::CalDatePressureScale).IsEmpty());
    EXPECT_EQ(cal->GetMenuHandler()->GetPending(), CCalDataMenuHndlr::OpMasterReset);
    EXPECT_FALSE(config->IsBusy());

    UnitReplies();
    ASSERT_EQ(log->entries.size(), 1u);
    EXPECT_EQ(log->entries[0].text, CStr(wformat(CStr(32464)) % u"").ToUtf8());
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0], CStr(wformat(CStr(32484)) % u"" % config->GetDisplayName()).ToUtf8());
    EXPECT_EQ(cal->GetMenuHandler()->GetPending(), CCalDataMenuHndlr::OpNone);
    // A block sent for another reason logs nothing.
    UnitReplies();
    EXPECT_EQ(log->entries.size(), 1u);
}

TEST_F(CalCommands, MasterScaleWithThePoTransducerSendsBothAndTheNextRangeCommandClearsIt)
{
    config->SetOptionFlag(CCalData::OptionPo, 1);
    config->SetOptionFlag(CCalData::Option10Range, 1);
    cal = Make();
    EXPECT_EQ(cal->GetMenuHandler()->GetPoAlso(), 1);
    Run(CCalDataMenuHndlr::CmdMasterScale, [&](CMMFormDialog& form) {
        auto* po = dynamic_cast<CMMCheckField*>(form.FindField(1201));
        ASSERT_NE(po, nullptr);
        EXPECT_TRUE(IsShown(form, 1201));
        EXPECT_TRUE(po->IsChecked());
        EXPECT_FALSE(IsShown(form, 102)); // the value shows for the second button only
        Click(form, 101);
        EXPECT_TRUE(IsShown(form, 102));
        Type(form, 102, u"700");
        form.OnOK();
    });
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].id, 10);
    EXPECT_EQ(sent[0].Value(), 700.0);
    EXPECT_EQ(sent[1].id, 20);
    EXPECT_EQ(sent[1].Value(), 700.0);
    EXPECT_FALSE(cal->Date(CCalData::CalDatePoScale).IsEmpty());
    UnitReplies();
    const CStr andText = CStr(wformat(u" and %s") % GetBaseUnits().GetUnitsLabel(CUnitsList(GasPo_T::Instance()), false));
    DCalPressureMasterScale value(700.0);
    ASSERT_EQ(log->entries.size(), 1u);
    EXPECT_EQ(log->entries[0].text, CStr(wformat(CStr(32460)) % andText % FormatValueAndUnit(value)).ToUtf8());

    // A range command clears the remembered choice for the next master scale.
    Run(CCalDataMenuHndlr::Cmd10Scale, [&](CMMFormDialog& form) { form.OnCancel(); });
    EXPECT_EQ(cal->GetMenuHandler()->GetPoAlso(), 0);
    Run(CCalDataMenuHndlr::CmdMasterScale, [&](CMMFormDialog& form) {
        EXPECT_FALSE(dynamic_cast<CMMCheckField*>(form.FindField(1201))->IsChecked());
        form.OnCancel();
    });
    EXPECT_EQ(sent.size(), 2u); // cancelled dialogs send nothing
}

TEST_F(CalCommands, TemperatureCommandsSendTheValueInCelsiusOrTheirReset)
{
    cal = Make();
    struct Case {
        int command;
        bool reset;
        int message;
        std::vector<uint8_t> resetPayload;
        CCalData::ECalDate date;
    } cases[] = {
        {CCalDataMenuHndlr::CmdManifoldTemp, false, 9, {}, CCalData::CalDateManifoldTemp},
        {CCalDataMenuHndlr::CmdManifoldTemp, true, 23, {}, CCalData::CalDateManifoldTemp},
        {CCalDataMenuHndlr::CmdSampleLow, true, 23, {1, 0}, CCalData::CalDateSampleTemp},
        {CCalDataMenuHndlr::CmdSampleHigh, true, 23, {0, 0}, CCalData::CalDateSampleTemp},
        {CCalDataMenuHndlr::CmdSampleHigh, false, 17, {}, CCalData::CalDateSampleTemp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.command) + (c.reset ? " reset" : " value"));
        sent.clear();
        cal->SetDateNow(c.date);
        Run(c.command, [&](CMMFormDialog& form) {
            if (c.reset) {
                Click(form, CCalibTempDlg<DManifoldTemperature>::ResetBox);
                EXPECT_FALSE(form.GetDlgItem(201)->IsEnabled());
            }
            form.OnOK();
        });
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].id, c.message);
        if (c.reset) {
            EXPECT_EQ(sent[0].payload, c.resetPayload);
            EXPECT_TRUE(cal->Date(c.date).IsEmpty());
            EXPECT_EQ(cal->GetMenuHandler()->GetPendingValue(), kCalTempResetMarker);
        } else {
            EXPECT_FALSE(cal->Date(c.date).IsEmpty());
        }
        if (c.message == 9) { // 293.15 K is 20 degrees Celsius within the single-precision offset
            EXPECT_NEAR(sent[0].Value(), 20.0, 1e-5);
        }
        if (c.message == 17) {
            EXPECT_EQ(sent[0].Value(), 1000.0);
        }
    }
}

TEST_F(CalCommands, OutsideServiceModeOnlyTheFurnaceResistanceCanBeEnabled)
{
    cal = Make();
    for (int command : CCalDataMenuHndlr::kCommands)
        EXPECT_EQ(cal->GetMenuHandler()->IsCommandEnabled(command), command == CCalDataMenuHndlr::CmdFurnaceResistance)
            << command;
    config->SetBusy();
    EXPECT_FALSE(cal->GetMenuHandler()->IsCommandEnabled(CCalDataMenuHndlr::CmdFurnaceResistance));
    // A busy unit runs no dialog command.
    cal->GetMenuHandler()->RunCommand(CCalDataMenuHndlr::CmdFurnaceResistance);
    EXPECT_TRUE(sent.empty());
    config->ClearBusy();
}

TEST_F(CalCommands, TheFurnaceDialogShowsThePowerWhileTheResistanceIsTyped)
{
    struct Case {
        double volts, ohms;
        const char* power;
    } cases[] = {{48, 6.5, "354.5"}, {48, 0, "---"}, {48, -2, "---"}, {24, 8, "72.0"}};
    for (const Case& c : cases)
        EXPECT_EQ(CCalFurnResistanceDlg::PowerLineText(c.volts, c.ohms).ToUtf8(),
                  CStr(wformat(CStr(32519)) % CStr(std::to_string(int(c.volts)).c_str()) % c.power).ToUtf8());

    cal = Make();
    cal->Block().SetF32(SCalBlock::FurnaceResistance, 7.0f);
    Run(CCalDataMenuHndlr::CmdFurnaceResistance, [&](CMMFormDialog& form) {
        EXPECT_EQ(CStr(form.GetDlgItem(100)->GetText()).ToUtf8(), "7.0");
        // An entry the field refuses shows no power: not that of the number it begins with.
        for (const char16_t* refused : {u"7,5", u"-", u"7.5.1"}) {
            SCOPED_TRACE(CStr(refused).ToUtf8());
            plat::Window* edit = form.GetDlgItem(100);
            edit->SetText(u"");
            plat::TypeText(edit, refused); // typed, the field not yet left
            plat::Application::ProcessPending();
            EXPECT_EQ(CStr(form.GetDlgItem(103)->GetText()).ToUtf8(), CCalFurnResistanceDlg::PowerLineText(48, 0).ToUtf8());
        }
        Type(form, 100, u"6.5");
        EXPECT_EQ(CStr(form.GetDlgItem(103)->GetText()).ToUtf8(), CCalFurnResistanceDlg::PowerLineText(48, 6.5).ToUtf8());
        form.OnOK();
    });
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 18);
    EXPECT_EQ(sent[0].Value(), 6.5);
    EXPECT_FALSE(cal->Date(CCalData::CalDateFurnaceResistance).IsEmpty());
}

// Every dialog of the calibration commands shows its title (the command and
// the unit's name) and each of its labels whole.
TEST_F(CalCommands, EveryDialogShowsItsTitleAndLabelsWhole)
{
    config->SetOptionFlag(CCalData::OptionPo, 1);
    cal = Make();
    int dialogs = 0;
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        ++dialogs;
        SCOPED_TRACE(d.TemplateId());
        ExpectWholeTitle(d);
        EXPECT_EQ(CutLabels(d), std::vector<std::string>());
        d.EndDialog(plat::IDCANCEL);
    });
    for (int command : CCalDataMenuHndlr::kCommands)
        if (command != CCalDataMenuHndlr::CmdConfirmed)
            cal->GetMenuHandler()->RunCommand(command);
    plat::Dialog::SetModalHook(nullptr);
    EXPECT_EQ(dialogs, 10);
}

// --- The calibration page of the configuration dialog ------------------------------------

namespace {

struct CalPage : ::testing::Test, CalFixture {
    std::set<uint32_t> created;
    // The page's texts by control, with the dialog shown modeless.
    std::map<uint32_t, std::string> Page(CCalData& cal, std::map<uint32_t, bool>* visible = nullptr)
    {
        auto* dialog = new CMMFormDialog(nullptr, 32000);
        cal.AddConfigPage(dialog);
        EXPECT_TRUE(dialog->CreateModeless(nullptr));
        std::map<uint32_t, std::string> texts;
        for (uint32_t id = 107; id <= 146; ++id)
            if (plat::Window* control = dialog->GetDlgItem(int(id))) {
                if (dialog->FindField(id))
                    created.insert(id);
                texts[id] = CStr(control->GetText()).ToUtf8();
                if (visible)
                    (*visible)[id] = control->IsShownFlag();
            }
        dialog->Destroy();
        return texts;
    }
};

} // namespace

TEST_F(CalPage, ANewUnitShowsNeverCalibratedAndNoMasterValues)
{
    // The numbers shown are read as an English user writes them.
    EnglishNumbers english;
    config->SetOptionFlag(CCalData::OptionFurnace, 1);
    auto cal = Make();
    std::map<uint32_t, bool> visible;
    auto texts = Page(*cal, &visible);
    const std::string never = CStr(32687).ToUtf8();
    for (uint32_t id = 107; id <= 112; ++id)
        EXPECT_EQ(texts[id], never) << id;
    EXPECT_EQ(created.count(133) + created.count(111), 0u); // no value of the master transducer
    EXPECT_FALSE(visible[136]);                               // its option is not fitted
    EXPECT_EQ(texts[129], never);
    EXPECT_EQ(texts[130], never);
    EXPECT_TRUE(visible[129]);
    EXPECT_EQ(texts[115], "60.0000");
    EXPECT_EQ(texts[117], "25.0000");
}

TEST_F(CalPage, ZerosAndGainsOfTheDefaultsShowZeroAndOneHundredPercent)
{
    config->SetOptionFlag(CCalData::Option10Range, 1);
    config->SetOptionFlag(CCalData::OptionFurnace, 1);
    auto cal = Make();
    cal->SetDateNow(CCalData::CalDatePressureZero);
    cal->SetDateNow(CCalData::CalDatePressureScale);
    cal->Date(CCalData::CalDateFurnaceResistance) = CCalData::DefaultCalibrationDate();
    std::map<uint32_t, bool> visible;
    auto texts = Page(*cal, &visible);
    EXPECT_EQ(texts[133], FormatValueAndUnit(DPressure2(0.0)).ToUtf8());
    EXPECT_EQ(texts[136], FormatValueAndUnit(DPressure4(0.0)).ToUtf8()); // exactly 0, not a hair below
    EXPECT_EQ(texts[111], CStr(wformat(CStr(32708)) % 100.0).ToUtf8());
    EXPECT_EQ(texts[138], CStr(wformat(CStr(32708)) % 100.0).ToUtf8());
    EXPECT_TRUE(visible[136]);
    CTimeStamp zero = cal->Date(CCalData::CalDatePressureZero);
    EXPECT_EQ(texts[109], zero.FormatLocale().ToUtf8());
    // The furnace date an older file set is not shown.
    EXPECT_EQ(created.count(129), 0u);
    EXPECT_FALSE(visible[129]);
    EXPECT_EQ(created.count(130), 1u);
}

// The unit configuration dialog with the calibration page, for units with
// some of the optional transducers: the rows shown follow each other with no
// empty row where an option is missing, and every label shows whole (the Po
// rows name the Po unit), as does the title.
TEST_F(CalPage, TheRowsShownCloseUpAndEveryLabelShowsWhole)
{
    const std::vector<std::vector<int>> units = {
        {CCalData::Option10Range, CCalData::Option01Range, CCalData::OptionPo}, // the demo unit: no 1 mmHg
        {CCalData::Option1Range, CCalData::OptionFurnace},
        {CCalData::Option10Range, CCalData::Option1Range, CCalData::Option01Range, CCalData::OptionPo,
         CCalData::OptionFurnace},
        {}};
    for (const std::vector<int>& options : units) {
        SCOPED_TRACE(::testing::PrintToString(options));
        for (int option : {CCalData::Option10Range, CCalData::Option1Range, CCalData::Option01Range,
                           CCalData::OptionPo, CCalData::OptionFurnace})
            config->SetOptionFlag(option, std::find(options.begin(), options.end(), option) != options.end());
        auto cal = Make();
        auto* dialog = new CConfigDlg(nullptr, config.get());
        ASSERT_TRUE(dialog->IsCreated());
        ExpectWholeTitle(*dialog);
        EXPECT_EQ(CutLabels(*dialog), std::vector<std::string>());
        // The rows of the right-hand column, from "Volume calibration:" down
        // to the last optional row, one under the other at one pitch.
        const plat::Rect first = dialog->GetDlgItem(107)->GetRect();
        std::set<int> tops;
        for (plat::Window* child : dialog->Children()) {
            const plat::Rect r = child->GetRect();
            if (child->IsShownFlag() && r.left >= first.left && r.top >= first.top &&
                r.top < dialog->GetDlgItem(131)->GetRect().top)
                tops.insert(r.top);
        }
        ASSERT_GE(tops.size(), 6u);
        const int pitch = *std::next(tops.begin()) - *tops.begin(); // a row's height, to a pixel
        for (auto it = std::next(tops.begin()); it != tops.end(); ++it)
            EXPECT_LE(*it - *std::prev(it), pitch + 1) << "a gap above the row at " << *it;
        // The system volumes (fields 115 to 117) are named with their unit
        // by the label that heads their row.
        const plat::Rect volumes = dialog->GetDlgItem(115)->GetRect();
        std::string volumesLabel;
        for (plat::Window* child : dialog->Children()) {
            const plat::Rect r = child->GetRect();
            if (dynamic_cast<plat::Static*>(child) && std::abs(r.top - volumes.top) <= 1 && r.right <= volumes.left)
                volumesLabel = CStr(child->GetText()).ToUtf8();
        }
        EXPECT_NE(volumesLabel.find("(cm\u00b3)"), std::string::npos) << volumesLabel;
        dialog->Destroy();
        plat::Application::ProcessPending();
    }
}

} // namespace calibration_commands_test
