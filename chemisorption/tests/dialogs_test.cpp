// The task dialogs and the option pages, on their templates, offscreen:
// what they show, what they store, Cancel, read-only, and the questions
// they ask on OK.

#include <gtest/gtest.h>

#include "foundation/tests/EnglishNumbers.h"
#include "chemisorption/conditions/CDosingOptions.h"
#include "chemisorption/conditions/CFreeSpaceOptions.h"
#include "chemisorption/conditions/CTemperatureOptions.h"
#include "chemisorption/conditions/CTerminationOptions.h"
#include "chemisorption/ChemiOptionSets.h"
#include "chemisorption/conditions/EvacuationTask.h"
#include "chemisorption/conditions/FlowSoakTasks.h"
#include "chemisorption/conditions/LeakTask.h"
#include "chemisorption/tests/ChemiTestSupport.h"
#include "forms/CMMButtonField.h"
#include "foundation/CBaseUnits.h"
#include "platform/app/Application.h"
#include "platform/window/Dialog.h"
#include "platform/window/Frame.h"
#include "adsorptives/CGasDescriptionComboBox.h"

namespace dialogs_test {

using chemitest::Bytes;
using chemitest::TestDocument;
using chemitest::Text;

namespace {

// The lambda runs on the first call and its result is kept, so the tests share one frame as the
// parent of their dialogs. The frame is not deleted here and so outlives each test that uses it.
plat::MainFrame& Frame()
{
    static plat::MainFrame* frame = [] {
        auto* f = new plat::MainFrame;
        f->Create(u"Chemisorption dialogs", 0, {0, 0, 900, 700});
        f->Show(true);
        return f;
    }();
    return *frame;
}

// Five fixed passes rather than a loop until nothing is left: work posted while one pass runs can
// be taken up by a later one, and the count puts a bound on the passes.
void Pump()
{
    for (int i = 0; i < 5; ++i)
        plat::Application::ProcessPending();
}

// A control the template does not have counts as not shown. EXPECT_FALSE on this therefore holds
// for a hidden control and for an absent one alike.
bool Shown(plat::Window& dialog, int id)
{
    plat::Window* control = dialog.GetDlgItem(id);
    // The window itself shown (a modal dialog shows once its hook has run).
    return control && control->IsShownFlag();
}

// Answers false for an absent control too, so a check that something is disabled says more where
// the control is known to be on the dialog.
bool Enabled(plat::Window& dialog, int id)
{
    plat::Window* control = dialog.GetDlgItem(id);
    return control && control->IsEnabled();
}

// Types a value into a field and commits it, as leaving the field does.
void Type(CMMBaseView& view, uint32_t id, const char16_t* text)
{
    CMMField* field = view.FindField(id);
    // ASSERT_NE leaves only Type when the field is missing. The failure is recorded, but the
    // calling hook goes on with its next step.
    ASSERT_NE(field, nullptr) << id;
    field->SetText(CStr(text));
    // No key was pressed, so the mark of an edit is set by hand, after the text and ahead of the
    // commit.
    field->SetModified(true);
    field->CommitChange();
}

// Fixture shared by the dialog and page tests. It puts known units in place and restores them
// afterwards, and Run drives a modal dialog from inside its hook, since Edit returns only when the
// dialog has ended.
struct Dialogs : ::testing::Test {
    // The numbers typed and read are an English user's.
    EnglishNumbers english;
    // Collects the questions asked and answers them with its answer member: 0 is Yes and 1 is No.
    // The answer stays until changed, so set it before the step that asks. GoogleTest builds a new
    // fixture for each test, so each starts with its own recorder.
    chemitest::MessageRecorder messages;
    uint16_t pressureUnit = 0, temperatureUnit = 0;
    void SetUp() override
    {
        chemitest::UseResourceTexts();
        Frame();
        // The base units are reached through a global accessor and would carry over into later
        // tests. The current ones must be read before they are replaced below.
        pressureUnit = GetBaseUnits().GetCurrentUnit(GasPressure_T::Instance());
        temperatureUnit = GetBaseUnits().GetCurrentUnit(AbsTempInternalC_T::Instance());
        GetBaseUnits().SetCurrentUnit(GasPressure_T::Instance(), 34);
        GetBaseUnits().SetCurrentUnit(AbsTempInternalC_T::Instance(), 53);
    }
    void TearDown() override
    {
        // Run removes its hook itself; this covers a test that left Run through an exception,
        // where the hook would still refer to locals that are gone.
        plat::Dialog::SetModalHook(nullptr);
        // Pending work is handled before the units are put back, so it still sees the units the
        // test ran with.
        Pump();
        GetBaseUnits().SetCurrentUnit(GasPressure_T::Instance(), pressureUnit);
        GetBaseUnits().SetCurrentUnit(AbsTempInternalC_T::Instance(), temperatureUnit);
    }
    STaskEditArgs Args(bool editable = true) const
    {
        STaskEditArgs args;
        args.parent = &Frame();
        args.editable = editable;
        // Evacuation is the neutral neighbour: a leak test after it is saved without a question.
        // Tests that want the question overwrite this.
        args.previousKind = TaskEvacuation;
        return args;
    }
    // Runs the task's dialog with the hook; answers Edit's result.
    static uint16_t Run(CTaskBase& task, const STaskEditArgs& args, std::function<void(CTaskBaseEditor&)> hook)
    {
        // Counts the calls of the hook. The check for exactly 1 catches an Edit that opened no
        // dialog, in which case the expectations inside the hook would not have run at all.
        int runs = 0;
        // The hook holds runs and the caller's hook by reference, so it must be removed before
        // this function returns. It has to end the dialog itself, through OnOK or OnCancel, as no
        // user is there to do it.
        plat::Dialog::SetModalHook([&](plat::Dialog& d) {
            ++runs;
            auto* editor = dynamic_cast<CTaskBaseEditor*>(&d);
            ASSERT_NE(editor, nullptr);
            hook(*editor);
        });
        // The tests below expect 0 when the dialog ended as OK, also for a read-only one, and 1
        // when it was cancelled and the changes dropped.
        const uint16_t result = task.Edit(args);
        plat::Dialog::SetModalHook(nullptr);
        EXPECT_EQ(runs, 1);
        return result;
    }
};

} // namespace

TEST_F(Dialogs, EveryTaskDialogOpensOnItsTemplateAndCancelRestoresTheTask)
{
    // The option brings gas control 102 to the evacuation dialog; the set point test further down
    // finds it hidden without the option.
    TestDocument doc({NChemiOption::EvacuationGas});
    EvacuationTask evacuation(&doc);
    LeakTask leak(&doc);
    FlowTask flow(&doc);
    SoakTask soak(&doc);
    struct Case {
        CTaskBase* task;
        int templateId;
        std::vector<int> controls;
    };
    const Case cases[] = {
        {&evacuation, 13026, {102, 103, 104, 615, 618, 112}},
        {&leak, 13025, {103, 104, 111}},
        {&flow, 13024, {102, 103, 104, 111}},
        {&soak, 13023, {102, 103, 104, 111, 114, 117}},
    };
    messages.answer = 1; // no: keep nothing
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateId);
        // Taken before the dialog opens, so the comparison afterwards covers the task's stored
        // state as a whole and not just the temperature typed below.
        const std::string before = Bytes(*c.task);
        const uint16_t result = Run(*c.task, Args(), [&](CTaskBaseEditor& d) {
            EXPECT_EQ(d.TemplateId(), c.templateId);
            for (int id : c.controls)
                EXPECT_TRUE(Shown(d, id)) << id;
            Type(d, CTaskBaseEditor::TemperatureId, u"321");
            // The committed value is in the task while the dialog is still open. Cancel therefore
            // has something to undo: 321 is in the task here, and the bytes must match the earlier
            // ones after No.
            EXPECT_DOUBLE_EQ(c.task->GetTemperature().GetValue(), 321.0);
            d.OnCancel();
        });
        EXPECT_EQ(result, 1);
        EXPECT_EQ(Bytes(*c.task), before);
        // Cancel of a changed dialog asks 1710 with the caption, No being
        // the answer Enter gives.
        ASSERT_FALSE(messages.shown.empty());
        // The recorder is not cleared between the four cases, so the last entry is the one this
        // case added.
        EXPECT_EQ(messages.shown.back().kind, 4);
        EXPECT_NE(messages.shown.back().text.find(u"?"), std::u16string::npos);
        EXPECT_TRUE(messages.shown.back().noByDefault);
    }
}

TEST_F(Dialogs, YesToTheCancelQuestionKeepsTheChanges)
{
    TestDocument doc({});
    LeakTask leak(&doc);
    messages.answer = 0;
    const uint16_t result = Run(leak, Args(), [&](CTaskBaseEditor& d) {
        Type(d, 111, u"0.02");
        d.OnCancel();
    });
    // A Cancel answered with Yes counts as a save: 0, not the 1 of a dropped edit.
    EXPECT_EQ(result, 0);
    EXPECT_DOUBLE_EQ(leak.GetLeakRate().GetValue(), 0.02);
}

// Yes to Cancel's question saves as OK does: the questions OK asks then
// (a leak test after a flow) keep their own default answer.
TEST_F(Dialogs, TheQuestionsOfTheSaveAfterCancelKeepTheirDefault)
{
    TestDocument doc({});
    LeakTask leak(&doc);
    STaskEditArgs args = Args();
    args.previousKind = TaskFlow;
    // One answer serves both questions, Yes to Cancel's and then Yes to the leak test's.
    messages.answer = 0;
    const uint16_t result = Run(leak, args, [&](CTaskBaseEditor& d) {
        Type(d, 111, u"0.02");
        d.OnCancel();
    });
    EXPECT_EQ(result, 0);
    EXPECT_DOUBLE_EQ(leak.GetLeakRate().GetValue(), 0.02);
    // An assertion rather than an expectation, because the entries 0 and 1 are read next. Their
    // order matters too: Cancel's question comes first, and its No default must not pass on to the
    // second.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(messages.shown[0].noByDefault);
    EXPECT_EQ(messages.shown[1].text, Text(13114));
    EXPECT_FALSE(messages.shown[1].noByDefault);
}

TEST_F(Dialogs, AReadOnlyDialogChangesNothing)
{
    // These two options put 109 and 114 on the dialog, so finding them disabled is not merely
    // finding them hidden.
    TestDocument doc({NChemiOption::FlowRate, NChemiOption::FlowSwitch});
    FlowTask flow(&doc);
    const std::string before = Bytes(flow);
    const uint16_t result = Run(flow, Args(false), [&](CTaskBaseEditor& d) {
        for (int id : {102, 103, 104, 109, 111, 114})
            EXPECT_FALSE(Enabled(d, id)) << id;
        d.OnOK();
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Bytes(flow), before);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Dialogs, ALeakTestAfterAFlowAsks13114AndNoKeepsTheDialog)
{
    TestDocument doc({});
    LeakTask leak(&doc);
    for (uint16_t previous : {uint16_t(TaskFlow), uint16_t(TaskAnalysis)}) {
        SCOPED_TRACE(previous);
        // The texts are compared as a whole list below, so what the round before asked must go
        // first.
        messages.shown.clear();
        STaskEditArgs args = Args();
        args.previousKind = previous;
        bool stayedOpen = false;
        const uint16_t result = Run(leak, args, [&](CTaskBaseEditor& d) {
            messages.answer = 1;
            d.OnOK();
            // An OK that was refused leaves the dialog marked as cancelled while its window still
            // exists. The second OK, now with Yes, ends it, which gives two questions in each
            // round.
            stayedOpen = d.IsCancelled() && d.IsCreated();
            messages.answer = 0;
            d.OnOK();
        });
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(messages.Texts(), (std::vector<std::u16string>{Text(13114), Text(13114)}));
    }
    // After an evacuation nothing is asked.
    messages.shown.clear();
    EXPECT_EQ(Run(leak, Args(), [](CTaskBaseEditor& d) { d.OnOK(); }), 0);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Dialogs, FlowFieldsFollowOptions4101And4110AndNeighbourGasesAsk13119)
{
    TestDocument plain({});
    FlowTask flow(&plain);
    // Hydrogen here and argon in the soak that follows: the two gases differ, which is what brings
    // up question 13119 on OK. The arguments hold only a pointer to argon, so it must live until
    // Run returns.
    flow.Gas().SetMnemonic(CStr(u"H2"));
    GasDescription argon;
    argon.SetMnemonic(CStr(u"Ar"));
    STaskEditArgs args = Args();
    args.nextKind = TaskSoak;
    args.nextGas = &argon;
    messages.answer = 1;
    bool stayedOpen = false;
    Run(flow, args, [&](CTaskBaseEditor& d) {
        EXPECT_FALSE(Shown(d, 114));
        EXPECT_FALSE(Shown(d, 115));
        EXPECT_FALSE(Shown(d, 109));
        EXPECT_TRUE(Shown(d, 111));
        d.OnOK();
        stayedOpen = d.IsCreated() && d.IsCancelled();
        // Needed to end the dialog after the refused OK. Nothing was typed, so Cancel asks nothing
        // and the list below holds 13119 alone.
        d.OnCancel();
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(messages.Texts(), std::vector<std::u16string>{Text(13119)});

    TestDocument full({NChemiOption::FlowRate, NChemiOption::FlowSwitch});
    FlowTask shown(&full);
    messages.shown.clear();
    // Fresh arguments without a next gas, so OK has no neighbour to compare and asks nothing, even
    // though the recorder would still answer No.
    const uint16_t result = Run(shown, Args(), [&](CTaskBaseEditor& d) {
        EXPECT_TRUE(Shown(d, 114));
        EXPECT_TRUE(Shown(d, 109));
        Type(d, 114, u"75");
        d.OnOK();
    });
    EXPECT_EQ(result, 0);
    EXPECT_DOUBLE_EQ(shown.FlowRate().GetValue(), 75.0);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Dialogs, TheSoakNoteShowsTheMinimumPressureAnd30Above)
{
    TestDocument doc({});
    SoakTask soak(&doc);
    soak.MinimumPressure() = DPressureMin(10.0);
    Run(soak, Args(), [&](CTaskBaseEditor& d) {
        // Reads the control anew at each call, so the same lambda gives the text before and after
        // the edit.
        const auto note = [&] { return d.GetDlgItem(117)->GetText(); };
        // With a minimum of 10 the note names 10 and 10 + 30 = 40. After 20 is typed it must name
        // 50, which shows that the commit refreshes the note while the dialog is open.
        const std::u16string expected =
            CStr(wformat(CStr(13148)) % CStr(u" 10") % CStr(u" 40") % soak.MinimumPressure().GetUnitsText()).Text();
        EXPECT_EQ(note(), expected);
        Type(d, 114, u"20");
        EXPECT_NE(note().find(u" 50"), std::u16string::npos) << CStr(note()).ToUtf8();
        d.OnOK();
    });
    EXPECT_DOUBLE_EQ(soak.MinimumPressure().GetValue(), 20.0);
}

TEST_F(Dialogs, ARestrictedGasIsPutBackToTheGasBefore)
{
    TestDocument doc({});
    SoakTask soak(&doc);
    soak.Gas().SetDescription(CStr(u"Argon"));
    Run(soak, Args(), [&](CTaskBaseEditor& d) {
        ASSERT_NE(d.GetGasPicker(), nullptr);
        // Stands in for a user's pick: the gas is changed in the task directly and the picker is
        // then told of it. Argon, the gas at opening, is what it must return to.
        soak.Gas().SetDescription(CStr(u"Oxygen"));
        d.GetGasPicker()->OnSelectionChanged();
        EXPECT_EQ(soak.Gas().GetDescription().ToUtf8(), "Argon");
        // The dialog counts as modified although the gas is back to what it was.
        EXPECT_TRUE(d.IsModified());
        d.OnOK();
    });
    EXPECT_EQ(messages.Texts(), std::vector<std::u16string>{Text(13140)});
}

TEST_F(Dialogs, EvacuationDialogEditsTheSetPointWithOption1050AndHidesTheGasWithout4106)
{
    TestDocument doc({NChemiOption::VacuumSetPoint});
    EvacuationTask task(&doc);
    const uint16_t result = Run(task, Args(), [&](CTaskBaseEditor& d) {
        EXPECT_FALSE(Shown(d, 102));
        EXPECT_FALSE(Shown(d, 101));
        // Without option 4097: the flag, no rate, the pressure while the flag is clear.
        EXPECT_FALSE(Shown(d, 121));
        EXPECT_TRUE(Shown(d, 110));
        EXPECT_TRUE(Enabled(d, 112));
        // The field and the stored value are on different scales: 25 typed here is read back as
        // 0.025 after OK, a factor of 1000.
        Type(d, 618, u"25");
        auto* flag = dynamic_cast<CMMCheckField*>(d.FindField(110));
        ASSERT_NE(flag, nullptr);
        flag->SetCheck(true);
        // The box was set from code, so the click handler is called by hand to make the pressure
        // field follow.
        flag->OnClicked();
        EXPECT_FALSE(Enabled(d, 112));
        d.OnOK();
    });
    EXPECT_EQ(result, 0);
    EXPECT_DOUBLE_EQ(task.Options().GetVacuumLevel().GetValue(), 0.025);
    EXPECT_EQ(task.Options().GetOptionFlag(), 1);
}

// --- pages -------------------------------------------------------------------------------------

TEST_F(Dialogs, FreeSpacePageShowsTheFieldsOfItsModeAndRevertRestores)
{
    TestDocument doc({NChemiOption::LockMask5, NChemiOption::FreeSpaceEvacuation});
    CFreeSpaceOptions options(&doc);
    const std::string before = Bytes(options);
    // The page edits the options object itself, so it is declared after the options and the
    // document and is destroyed before them.
    auto page = std::make_unique<CFreeSpaceEditor>(nullptr, options, &doc);
    ASSERT_NE(page->GetWnd(), nullptr);
    plat::Window& w = *page->GetWnd();
    EXPECT_EQ(page->GetLockMask(), 5);
    // The qualified name reaches the FormView member even if the editor class has a TemplateId of
    // its own, as the termination editor does.
    EXPECT_EQ(page->plat::FormView::TemplateId(), 13020);
    page->Show(true);
    for (int id : {106, 615})
        EXPECT_TRUE(Shown(w, id)) << id;
    for (int id : {114, 103, 117})
        EXPECT_FALSE(Shown(w, id)) << id;
    options.Mode() = 1;
    // The mode was changed behind the page's back, so the page has to be told before its fields
    // match.
    page->UpdateAllFields();
    EXPECT_TRUE(Shown(w, 103));
    EXPECT_FALSE(Shown(w, 106));
    EXPECT_FALSE(Shown(w, 117));
    Type(*page, 103, u"12.5");
    EXPECT_DOUBLE_EQ(options.GetValue(3).GetValue(), 12.5);
    page->RevertChanges();
    // Revert undoes both changes, the mode set directly in the options and the 12.5 typed on the
    // page.
    EXPECT_EQ(Bytes(options), before);
    // Locked: every field of mask 5 is disabled.
    page->ApplyLockMask(4, false);
    // Mask 4 is one of the two bits in this page's mask of 5 (4 + 1).
    EXPECT_FALSE(Enabled(w, 106));
}

TEST_F(Dialogs, TemperaturePageHidesTheModesWithout4105)
{
    TestDocument plain({});
    CTemperatureOptions options(&plain);
    options.ControlMode() = 1;
    auto page = std::make_unique<CTemperatureEditor>(nullptr, options, &plain, 700.0);
    page->Show(true);
    plat::Window& w = *page->GetWnd();
    EXPECT_EQ(page->GetLockMask(), 7);
    // Mode 1 was set above, but without the option the page puts it back to 0, so the options do
    // not keep a mode that the page cannot show.
    EXPECT_EQ(options.GetControlMode(), 0);
    EXPECT_FALSE(Shown(w, 14400));
    EXPECT_FALSE(Shown(w, 14410));
    EXPECT_TRUE(Shown(w, 14403));
    // The temperature stops at the highest temperature given.
    auto* temperature = dynamic_cast<CMMNumericEditField<double>*>(page->FindField(14403));
    ASSERT_NE(temperature, nullptr);
    // The limit itself is still allowed: 700 passes and 701 does not.
    EXPECT_TRUE(temperature->IsInRange(700.0));
    EXPECT_FALSE(temperature->IsInRange(701.0));

    TestDocument modes({NChemiOption::TemperatureMode});
    CTemperatureOptions second(&modes);
    // The same starting mode as in the first half. With the option on, the page shows the fields
    // of mode 1 in place of the single temperature 14403.
    second.ControlMode() = 1;
    auto other = std::make_unique<CTemperatureEditor>(nullptr, second, &modes, 1100.0);
    other->Show(true);
    EXPECT_TRUE(Shown(*other->GetWnd(), 14410));
    EXPECT_TRUE(Shown(*other->GetWnd(), 14408));
    EXPECT_FALSE(Shown(*other->GetWnd(), 14403));
}

TEST_F(Dialogs, DosingPageChoosesItsTemplateByTheOptions)
{
    struct Case {
        // An initializer_list does not own its elements. They live as long as the array below
        // because it is filled with braces in place; a Case copied to somewhere longer-lived would
        // point at elements that are gone.
        std::initializer_list<int32_t> keys;
        int templateId;
        std::vector<int> shown;
        std::vector<int> hidden;
        uint16_t mask;
    };
    // The mask is 5 in the row with LockMask5 and 7 in the others, as on the free space and
    // temperature pages.
    const Case cases[] = {
        {{NChemiOption::DoseDelay, NChemiOption::LockMask5}, 13028, {11627, 11632, 144, 145, 148}, {11641}, 5},
        {{NChemiOption::VolumeLimit}, 13029, {140, 141, 144, 145}, {11641}, 7},
        {{NChemiOption::EquilibrationDelays}, 5520, {11627, 11640, 11641, 11644}, {11604}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateId);
        TestDocument doc(c.keys);
        CDosingOptions options(&doc);
        auto page = std::make_unique<CDosingEditor>(nullptr, options, &doc);
        page->Show(true);
        plat::Window& w = *page->GetWnd();
        EXPECT_EQ(page->plat::FormView::TemplateId(), c.templateId);
        EXPECT_EQ(page->GetLockMask(), c.mask);
        for (int id : c.shown)
            EXPECT_TRUE(Shown(w, id)) << id;
        for (int id : c.hidden)
            EXPECT_FALSE(Shown(w, id)) << id;
        // The dose increment is enabled only while its box is checked.
        if (page->GetDoseIncrementBox()) {
            // Reached only when the page has the box; the getter gives null otherwise. The switch
            // goes to 1 with the click and is 0 again after Revert.
            EXPECT_FALSE(Enabled(w, 145));
            page->GetDoseIncrementBox()->SetCheck(true);
            page->GetDoseIncrementBox()->OnClicked();
            EXPECT_TRUE(Enabled(w, 145));
            EXPECT_EQ(options.DoseIncrementSwitch(), 1);
            page->RevertChanges();
            EXPECT_EQ(options.DoseIncrementSwitch(), 0);
        }
    }
}

TEST_F(Dialogs, TerminationPageHidesTheGasWithout4116)
{
    TestDocument plain({});
    CTerminationOptions options(&plain);
    auto page = std::make_unique<CTerminationEditor>(CTerminationEditor::TemplateId, nullptr, options, &plain);
    page->Show(true);
    plat::Window& w = *page->GetWnd();
    EXPECT_TRUE(Shown(w, 14500));
    EXPECT_TRUE(Shown(w, 14502));
    EXPECT_FALSE(Shown(w, 14501));
    EXPECT_FALSE(Shown(w, 12661));

    TestDocument gas({NChemiOption::TerminationGas});
    CTerminationOptions withGas(&gas);
    auto other = std::make_unique<CTerminationEditor>(CTerminationEditor::TemplateId, nullptr, withGas, &gas);
    other->Show(true);
    EXPECT_TRUE(Shown(*other->GetWnd(), 12661));
    EXPECT_TRUE(Shown(*other->GetWnd(), 14501));
    // Field 14501 needs the option and a checked box. The option is on here, so clearing the box
    // alone must hide it and set the switch to 0; Revert then brings back the 1 it started with.
    other->GetBackfillBox()->SetCheck(false);
    other->GetBackfillBox()->OnClicked();
    EXPECT_EQ(withGas.BackfillSwitch(), 0);
    EXPECT_FALSE(Shown(*other->GetWnd(), 14501));
    other->RevertChanges();
    EXPECT_EQ(withGas.BackfillSwitch(), 1);
}

} // namespace dialogs_test
