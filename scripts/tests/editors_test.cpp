// The step editors run offscreen on their templates.

#include <gtest/gtest.h>

#include "forms/tests/FormsFixture.h"
#include "foundation/tests/EnglishNumbers.h"
#include "platform/window/Input.h"
#include "scripts/CCommentStepEditor.h"
#include "scripts/CScrAnlCommentStep.h"
#include "scripts/CScrAnlMoveElevatorStep.h"

#include <sstream>
#include "foundation/CLogger.h"
#include "scripts/CScrAnlDegasSetServoStep.h"
#include "scripts/CScrAnlDegasSetTempStep.h"
#include "scripts/CScrAnlSetChemiRampStep.h"
#include "scripts/CScrAnlSetChemiTempStep.h"
#include "scripts/CScrAnlWaitStep.h"
#include "scripts/CScrStepEditors.h"
#include "scripts/CScrAnlDoIfStart.h"
#include "scripts/CScrAnlRepeatStart.h"
#include "scripts/CScrFamily.h"
#include "scripts/CScrRecordingSets.h"

namespace editors_test {

using namespace formstest;

namespace {
// Base of three consecutive message numbers: Driven uses the first two and Scripted the third.
// Both take them before the editor's own OnMessage, so an editor message with one of these numbers
// would be swallowed here.
constexpr unsigned DriveMsg = 0x8002;

// Runs an editor and, once it is shown, lets the test act on it and press
// a button.
template <class Editor, class Step>
struct Driven : Editor {
    // The step is handed on by reference and must outlive the dialog. `press` has to be the id of
    // a button, since that click is what closes the dialog unless `act` does so.
    Driven(Step& step, bool mayChange, std::function<void(Driven&)> act, int press)
        : Editor(&MainFrame(), step, mayChange), act(std::move(act)), press(press)
    {
    }
    std::function<void(Driven&)> act;
    int press;
    // Sampled before `act` runs, so it shows the state the editor opened with and not one caused
    // by the test.
    bool okEnabled = false;
    // Posting puts the test's work off until the message is dispatched, when the editor's own
    // initialisation has finished. The editor's answer is passed on unchanged.
    bool OnInitDialog() override
    {
        const bool answer = Editor::OnInitDialog();
        this->Post(DriveMsg);
        return answer;
    }
    intptr_t OnMessage(unsigned msg, uintptr_t w, intptr_t l) override
    {
        if (msg == DriveMsg) {
            okEnabled = this->GetDlgItem(plat::IDOK)->IsEnabled();
            act(*this);
            this->Post(DriveMsg + 1); // press once the typing was taken in
            return 0;
        }
        if (msg == DriveMsg + 1) {
            if (auto* b = dynamic_cast<plat::Button*>(this->GetDlgItem(press)))
                b->Click();
            return 0;
        }
        return Editor::OnMessage(msg, w, l);
    }
};

class ScrEditors : public ::testing::Test {
protected:
    // Calls MainFrame() ahead of each test body, because Driven and Scripted both pass its address
    // to the editor as parent.
    void SetUp() override { MainFrame(); }
    // A fixture member, so it is built before SetUp and lasts until the test body has ended, which
    // covers the dialogs run in it.
    EnglishNumbers numbers; // the tests type "2.5" as an English user does
};
} // namespace

// The three dialogs work on the same step in turn, so each one starts from what the one before it
// left: "typed" from the first run is what the later two must keep.
TEST_F(ScrEditors, CommentEditorStoresOnOkAndRestoresOnCancel)
{
    CScrAnlCommentStep step;
    step.m_text = CStr("before");
    // Generic, because its argument is the Driven type, and passed as a copy so that two dialogs
    // can use it. ASSERT_NE leaves just this lambda; the dialog then still gets its button press.
    auto type = [](auto& dlg) {
        auto* edit = dynamic_cast<plat::Edit*>(dlg.GetDlgItem(1200));
        ASSERT_NE(edit, nullptr);
        edit->SetFocus();
        // Selects the whole text, so that typing replaces "before" and does not add to it.
        edit->SetSel(0, -1);
        plat::TypeText(edit, u"typed");
    };
    {
        Driven<CCommentStepEditor, CScrAnlCommentStep> dlg(step, true, type, plat::IDOK);
        EXPECT_TRUE(dlg.Run());
        EXPECT_TRUE(dlg.okEnabled);
    }
    EXPECT_EQ(step.m_text.ToUtf8(), "typed");
    // The saved copy used for Cancel must be gone after OK as well.
    EXPECT_FALSE(step.HasSnapshot());
    {
        // Whatever reached the step is undone by Cancel.
        Driven<CCommentStepEditor, CScrAnlCommentStep> dlg(
            step, true, [](auto&) {}, plat::IDCANCEL);
        // Set after the dialog is built but before Run. As Cancel brings back "typed", the copy it
        // restores must have been taken during construction; one taken later would hold "changed
        // meanwhile".
        step.m_text = CStr("changed meanwhile");
        EXPECT_FALSE(dlg.Run());
    }
    EXPECT_EQ(step.m_text.ToUtf8(), "typed");
    {
        Driven<CCommentStepEditor, CScrAnlCommentStep> dlg(step, false, type, plat::IDCANCEL);
        EXPECT_FALSE(dlg.Run());
        EXPECT_FALSE(dlg.okEnabled); // read-only: OK is disabled
    }
    EXPECT_EQ(step.m_text.ToUtf8(), "typed");
}

// The same three runs as for the comment step: OK, Cancel and read-only. The choices come from
// button clicks, so the stored values 0 and 1 stand for buttons 1184 and 1187.
TEST_F(ScrEditors, ElevatorEditorStoresOnOkAndRestoresOnCancel)
{
    CScrAnlMoveElevatorStep step;
    auto choose = [](auto& dlg) {
        dynamic_cast<plat::Button*>(dlg.GetDlgItem(1184))->Click();
        dynamic_cast<plat::Button*>(dlg.GetDlgItem(1187))->Click();
    };
    {
        Driven<CScrAnlMoveElevatorEditor, CScrAnlMoveElevatorStep> dlg(step, true, choose, plat::IDOK);
        EXPECT_TRUE(dlg.Run());
    }
    EXPECT_EQ(step.m_position, 0);
    EXPECT_EQ(step.m_flag, 1);
    {
        // Clicks 1186 where the first run clicked 1184, so the position would differ from 0 if
        // Cancel did not undo it.
        Driven<CScrAnlMoveElevatorEditor, CScrAnlMoveElevatorStep> dlg(
            step, true, [](auto& d) { dynamic_cast<plat::Button*>(d.GetDlgItem(1186))->Click(); }, plat::IDCANCEL);
        EXPECT_FALSE(dlg.Run());
    }
    EXPECT_EQ(step.m_position, 0);
    EXPECT_EQ(step.m_flag, 1);
    {
        Driven<CScrAnlMoveElevatorEditor, CScrAnlMoveElevatorStep> dlg(step, false, choose, plat::IDCANCEL);
        EXPECT_FALSE(dlg.Run());
        EXPECT_FALSE(dlg.okEnabled);
    }
    EXPECT_EQ(step.m_position, 0);
}

// --- editors of the wait, degas and furnace steps --------------------------------------



namespace {
// Runs an editor and, once it is shown, one action per posted message, so
// that each action sees what the one before it caused. An action that closes
// the dialog ends the script: `ran` tells how many actions ran.
template <class Editor, class Step>
struct Scripted : Editor {
    using Action = std::function<void(Scripted&)>;
    // Further arguments go to the editor behind the three common ones; the recording editor gets
    // its registry and a flag this way.
    template <class... Extra>
    Scripted(Step& step, bool mayChange, std::vector<Action> actions, Extra&&... extra)
        : Editor(&MainFrame(), step, mayChange, std::forward<Extra>(extra)...), actions(std::move(actions))
    {
    }
    std::vector<Action> actions;
    // Also the index of the next action. Comparing it with the number of actions tells whether a
    // dialog stayed open long enough for the whole script.
    size_t ran = 0;
    bool okEnabled = false;
    bool OnInitDialog() override
    {
        const bool answer = Editor::OnInitDialog();
        this->Post(DriveMsg + 2);
        return answer;
    }
    intptr_t OnMessage(unsigned msg, uintptr_t w, intptr_t l) override
    {
        if (msg == DriveMsg + 2) {
            // Read on the first message alone, before any action could enable or disable OK.
            if (ran == 0)
                okEnabled = this->GetDlgItem(plat::IDOK)->IsEnabled();
            // Once the actions are used up nothing more is posted and the dialog stays open, so
            // the last action of a script has to close it.
            if (ran < actions.size()) {
                // Counted before the call, so the action that closes the dialog is included. A
                // script of four whose third action closes the dialog ends with `ran` at 3.
                ++ran;
                actions[ran - 1](*this);
                this->Post(DriveMsg + 2);
            }
            return 0;
        }
        return Editor::OnMessage(msg, w, l);
    }
    // The id must belong to a control of the dialog, because the pointer is used without a check.
    // The same holds for Text.
    bool Enabled(int id) { return this->GetDlgItem(id)->IsEnabled(); }
    CStr Text(int id) { return CStr(this->GetDlgItem(id)->GetText()); }
};

template <class Dlg>
void ClickControl(Dlg& dlg, int id)
{
    auto* b = dynamic_cast<plat::Button*>(dlg.GetDlgItem(id));
    // A missing button, or a control of another kind, is a fatal failure that leaves this helper
    // alone; the calling action carries on. The id is printed because many scripts share the
    // helper.
    ASSERT_NE(b, nullptr) << id;
    b->Click();
}

template <class Dlg>
void TypeInto(Dlg& dlg, int id, const std::u16string& text)
{
    auto* edit = dynamic_cast<plat::Edit*>(dlg.GetDlgItem(id));
    ASSERT_NE(edit, nullptr) << id;
    edit->SetFocus();
    // Selects everything first, so a second call for the same field replaces the earlier entry: 20
    // typed after 5 gives 20, not 520.
    edit->SetSel(0, -1);
    plat::TypeText(edit, text);
}

// Uses the step's own written form for comparison, so a test need not name the fields. It sees
// just what Write puts out, which is why the snapshot is checked separately.
std::string StepBytes(const CScrAnlStep& step)
{
    std::ostringstream out;
    step.Write(out);
    return out.str();
}

// Gives the value a typed text stands for in the formatter's current units, so expectations don't
// depend on the unit setting. A text that can't be parsed records a failure and yields 0 or
// whatever Parse left.
double Parsed(const TFormatter<double>& formatter, const char* text)
{
    double value = 0;
    EXPECT_TRUE(formatter.Parse(CStr(text), value));
    return value;
}

// Compares whole texts. The queue may still hold messages from earlier work, so tests that rely on
// this reset the logger first.
bool QueueHolds(const CStr& text)
{
    for (const CLogger::QueuedMessage& m : CLogger::Get().GetQueue())
        if (m.text.Equals(text))
            return true;
    return false;
}

// Every editor: Cancel after changes gives back the step byte for byte, and
// a read-only editor starts with OK disabled and changes nothing.
template <class Editor, class Step>
void ExpectCancelAndReadOnlyKeepStep(Step& step, const std::vector<int>& clicks)
{
    // Taken once, ahead of both passes, so the read-only pass is also measured against the step as
    // the caller gave it.
    const std::string before = StepBytes(step);
    for (bool mayChange : {true, false}) {
        std::vector<typename Scripted<Editor, Step>::Action> actions;
        // The id is captured by value, as the actions run after this loop has ended.
        for (int id : clicks)
            actions.push_back([id](auto& d) { ClickControl(d, id); });
        // Cancel comes last, so three clicks make a script of four. `ran` would fall short if one
        // of the clicks closed the dialog.
        actions.push_back([](auto& d) { ClickControl(d, plat::IDCANCEL); });
        {
            // The vector is copied into the dialog, so its size can still be compared after the
            // run.
            Scripted<Editor, Step> dlg(step, mayChange, actions);
            EXPECT_FALSE(dlg.Run());
            EXPECT_EQ(dlg.ran, actions.size());
            EXPECT_EQ(dlg.okEnabled, mayChange);
        }
        // The streamed text tells which of the two passes failed.
        EXPECT_EQ(StepBytes(step), before) << "may change " << mayChange;
        EXPECT_FALSE(step.HasSnapshot());
    }
}
} // namespace

// The step type is deduced from the argument, so each call names the editor alone. The ids are
// buttons that change something in that editor, which gives Cancel something to undo.
TEST_F(ScrEditors, EveryStepEditorCancelsAndShowsReadOnly)
{
    CScrAnlWaitStep wait;
    ExpectCancelAndReadOnlyKeepStep<CWaitStepEditor>(wait, {1006, 1053, 1032});
    CScrAnlDegasSetServoStep servo;
    ExpectCancelAndReadOnlyKeepStep<CScrAnlDegasSetServoEdit>(servo, {1012, 1011});
    CScrAnlDegasSetTempStep heater;
    ExpectCancelAndReadOnlyKeepStep<CScrAnlDegasSetTempEdit>(heater, {1064, 1074, 1082});
    CScrAnlSetChemiRampStep ramp;
    ExpectCancelAndReadOnlyKeepStep<CScrAnlSetChemiRampStepEditor>(ramp, {1194, 1195});
    CScrAnlSetChemiTempStep temp;
    ExpectCancelAndReadOnlyKeepStep<CScrAnlSetChemiTempStepEditor>(temp, {1195});
    // Done before the 7310 step is built, in the same order as in the test that stores a
    // condition.
    Register7310Family();
    CScrAnlDoIfStart7310 doIf;
    ExpectCancelAndReadOnlyKeepStep<CScrDoIfEditor>(doIf, {1000, 1003, 1016});
    CScrAnlRepeatStart repeat;
    ExpectCancelAndReadOnlyKeepStep<CScrRepeatEditor>(repeat, {1005, 1009});
}

TEST_F(ScrEditors, WaitEditorEnablesTheFieldsOfTheModeAndStores)
{
    CScrAnlWaitStep step;
    using Dlg = Scripted<CWaitStepEditor, CScrAnlWaitStep>;
    // Control -> the modes in which it is enabled.
    const std::vector<std::pair<int, std::vector<int>>> usedIn = {
        {1010, {0}}, {1012, {1}}, {1014, {2}}, {1016, {2}}, {1022, {3}}, {1024, {3}}, {1030, {4}},
        {1031, {5}}, {1033, {5}}, {1035, {7}}, {1037, {7}}, {1039, {7}}, {1041, {8}}, {1050, {5, 6, 7, 8}},
        {1056, {5, 6, 7, 8}}, {1058, {6, 8}}, {1061, {5, 6, 7, 8}},
    };
    // Two actions for each of the nine modes, then six that fill in and store mode 7, which makes
    // 24.
    std::vector<Dlg::Action> actions;
    for (int mode = 0; mode <= 8; ++mode) {
        // The mode buttons have consecutive ids from 1001, so mode 7 is button 1008. The check is
        // a separate action, so it runs one message after the click.
        actions.push_back([mode](Dlg& d) { ClickControl(d, 1001 + mode); });
        // Checks every listed control in every mode, the disabled ones too. In mode 7, for
        // example, 1035, 1037, 1039, 1050, 1056 and 1061 must be enabled and 1058 must not. The
        // table is captured by reference and outlives the dialog.
        actions.push_back([mode, &usedIn](Dlg& d) {
            for (const auto& [id, modes] : usedIn) {
                const bool expected = std::find(modes.begin(), modes.end(), mode) != modes.end();
                EXPECT_EQ(d.Enabled(id), expected) << "control " << id << " in mode " << mode;
            }
        });
    }
    // The loop ended in mode 8, so mode 7 has to be chosen again before its fields can be typed
    // into.
    actions.push_back([](Dlg& d) { ClickControl(d, 1008); }); // mode 7
    actions.push_back([](Dlg& d) { ClickControl(d, 1053); }); // gauge 3
    actions.push_back([](Dlg& d) { ClickControl(d, 1036); }); // direction 1
    // Reads the step while the dialog is still open, so the label is compared with the units the
    // slope has at that moment, after the gauge was changed.
    actions.push_back([&step](Dlg& d) {
        // The gauge handler puts the slope's units beside the slope.
        EXPECT_EQ(d.Text(1060).ToUtf8(), step.m_slope.GetUnitsText().ToUtf8());
        TypeInto(d, 1039, u"0.75");
    });
    actions.push_back([](Dlg& d) { TypeInto(d, 1037, u"100"); });
    actions.push_back([](Dlg& d) { ClickControl(d, plat::IDOK); });
    {
        Dlg dlg(step, true, actions);
        EXPECT_TRUE(dlg.Run());
        EXPECT_EQ(dlg.ran, actions.size());
    }
    EXPECT_EQ(step.m_mode, 7);
    EXPECT_EQ(step.m_gauge, 3);
    EXPECT_EQ(step.m_limitedDirection, 1);
    EXPECT_DOUBLE_EQ(step.m_pressureLimit, 0.75);
    // The typed 100 is converted with the formatter the step holds after the run, so the check
    // follows the units in use; the limit above is expected exactly as typed.
    EXPECT_DOUBLE_EQ(step.m_limitedPressure, Parsed(*step.m_limitedPressure.GetFormatter(), "100"));
    EXPECT_FALSE(step.HasSnapshot());

    // A time outside 0.01 to 99999.99 keeps the dialog open.
    const std::string before = StepBytes(step);
    // The refusal shows in the count: were OK accepted, the dialog would close after three actions
    // and Run would return true. Cancel as the fourth action ends it, and the step must still
    // equal the one stored before.
    std::vector<Dlg::Action> refused = {
        [](Dlg& d) { ClickControl(d, 1001); },
        [](Dlg& d) { TypeInto(d, 1010, u"0"); },
        [](Dlg& d) { ClickControl(d, plat::IDOK); },
        [](Dlg& d) { ClickControl(d, plat::IDCANCEL); },
    };
    Dlg dlg(step, true, refused);
    EXPECT_FALSE(dlg.Run());
    EXPECT_EQ(dlg.ran, refused.size());
    EXPECT_EQ(StepBytes(step), before);
}

// Control 1012 governs 1005 and 1008, while 1011 switches to a mode in which 1002 and 1012 are
// disabled. Each action checks the effect of the click made at the end of the one before.
TEST_F(ScrEditors, ServoEditorEnablesByModeAndRamp)
{
    CScrAnlDegasSetServoStep step;
    using Dlg = Scripted<CScrAnlDegasSetServoEdit, CScrAnlDegasSetServoStep>;
    std::vector<Dlg::Action> actions = {
        [](Dlg& d) {
            EXPECT_TRUE(d.Enabled(1002));
            EXPECT_TRUE(d.Enabled(1012));
            EXPECT_FALSE(d.Enabled(1005));
            EXPECT_FALSE(d.Enabled(1008));
            ClickControl(d, 1012);
        },
        [](Dlg& d) {
            EXPECT_TRUE(d.Enabled(1005));
            EXPECT_TRUE(d.Enabled(1008));
            // Needs the point as decimal separator, which the fixture's number setting provides.
            TypeInto(d, 1008, u"2.5");
        },
        [](Dlg& d) { ClickControl(d, 1011); },
        [](Dlg& d) {
            EXPECT_FALSE(d.Enabled(1002));
            EXPECT_FALSE(d.Enabled(1012));
            ClickControl(d, plat::IDOK);
        },
    };
    Dlg dlg(step, true, actions);
    EXPECT_TRUE(dlg.Run());
    EXPECT_EQ(step.m_mode, 1);
    // Disabling 1012 through the mode does not clear it: the choice made earlier and the time of
    // 2.5 are stored along with mode 1.
    EXPECT_EQ(step.m_rateOn, 1);
    EXPECT_DOUBLE_EQ(step.m_time, 2.5);
}

TEST_F(ScrEditors, HeaterEditorFollowsPortsAndRefusesOkWithoutAPort)
{
    // Empties the queue so that the text found below must come from this test's refused OK.
    CLogger::Get().Reset();
    CScrAnlDegasSetTempStep step;
    const std::string before = StepBytes(step);
    using Dlg = Scripted<CScrAnlDegasSetTempEdit, CScrAnlDegasSetTempStep>;
    std::vector<Dlg::Action> actions = {
        [](Dlg& d) {
            // A new step starts with both ports on and their controls enabled: the first three ids
            // belong to port 1, the others to port 2.
            for (int id : {1065, 1071, 1068, 1074, 1080, 1077})
                EXPECT_TRUE(d.Enabled(id)) << id;
            ClickControl(d, 1065); // port 1 off mode
        },
        [](Dlg& d) {
            EXPECT_TRUE(d.Enabled(1065));
            EXPECT_FALSE(d.Enabled(1071));
            EXPECT_FALSE(d.Enabled(1068));
            ClickControl(d, 1066);
        },
        [](Dlg& d) {
            EXPECT_TRUE(d.Enabled(1071));
            ClickControl(d, 1064); // port 1 off
        },
        [](Dlg& d) {
            EXPECT_FALSE(d.Enabled(1065));
            EXPECT_FALSE(d.Enabled(1071));
            EXPECT_FALSE(d.Enabled(1068));
            EXPECT_TRUE(d.Enabled(1080));
            // With port 1 already off this leaves no port on, which is the state the next action's
            // OK must refuse.
            ClickControl(d, 1073); // port 2 off
        },
        [](Dlg& d) { ClickControl(d, plat::IDOK); },
        [](Dlg& d) {
            EXPECT_TRUE(QueueHolds(CStr(32586)));
            ClickControl(d, 1064); // port 1 on again: its mode is still heat
        },
        [](Dlg& d) {
            EXPECT_TRUE(d.Enabled(1065));
            EXPECT_TRUE(d.Enabled(1071));
            EXPECT_FALSE(d.Enabled(1080));
            ClickControl(d, plat::IDCANCEL);
        },
    };
    {
        Dlg dlg(step, true, actions);
        EXPECT_FALSE(dlg.Run());
        EXPECT_EQ(dlg.ran, actions.size()); // OK did not close it
    }
    EXPECT_EQ(StepBytes(step), before);

    // Cancel has put both ports back on, so one click on 1073 leaves port 1 alone and OK is
    // accepted. Port numbers start at 1 and the array at 0, so port 1 is `m_portOn[0]`.
    std::vector<Dlg::Action> store = {
        [](Dlg& d) { ClickControl(d, 1073); },
        [](Dlg& d) { ClickControl(d, 1082); },
        [](Dlg& d) { ClickControl(d, plat::IDOK); },
    };
    Dlg dlg(step, true, store);
    EXPECT_TRUE(dlg.Run());
    EXPECT_EQ(step.m_portOn[0], 1);
    EXPECT_EQ(step.m_portOn[1], 0);
    EXPECT_EQ(step.m_flag, 1);
}

// Both editors must refuse a target out of range and stay open: the ramp editor is tried above the
// maximum, the temperature editor below the minimum and then with a valid value.
TEST_F(ScrEditors, FurnaceEditorsKeepTheTargetInRange)
{
    CScrAnlSetChemiRampStep ramp;
    using RampDlg = Scripted<CScrAnlSetChemiRampStepEditor, CScrAnlSetChemiRampStep>;
    const std::string before = StepBytes(ramp);
    std::vector<RampDlg::Action> refused = {
        [&ramp](RampDlg& d) {
            EXPECT_EQ(d.Text(1192).ToUtf8(), ramp.m_ramp.GetUnitsText().ToUtf8());
            // Choosing 1194 must disable the target, the ramp and 1195; the next action returns to
            // 1193, which must enable them again.
            ClickControl(d, 1194);
        },
        [](RampDlg& d) {
            for (int id : {1188, 1191, 1195})
                EXPECT_FALSE(d.Enabled(id)) << id;
            ClickControl(d, 1193);
        },
        [](RampDlg& d) {
            for (int id : {1188, 1191, 1195})
                EXPECT_TRUE(d.Enabled(id)) << id;
            TypeInto(d, 1188, u"5000"); // above 1373.15 K in any temperature unit
        },
        [](RampDlg& d) { ClickControl(d, plat::IDOK); },
        [](RampDlg& d) { ClickControl(d, plat::IDCANCEL); },
    };
    {
        RampDlg dlg(ramp, true, refused);
        EXPECT_FALSE(dlg.Run());
        EXPECT_EQ(dlg.ran, refused.size());
    }
    EXPECT_EQ(StepBytes(ramp), before);
    {
        std::vector<RampDlg::Action> store = {
            [](RampDlg& d) { ClickControl(d, 1195); },
            [](RampDlg& d) { TypeInto(d, 1191, u"20"); },
            [](RampDlg& d) { ClickControl(d, plat::IDOK); },
        };
        RampDlg dlg(ramp, true, store);
        EXPECT_TRUE(dlg.Run());
    }
    EXPECT_EQ(ramp.m_flag, 1);
    EXPECT_DOUBLE_EQ(ramp.m_ramp, Parsed(*ramp.m_ramp.GetFormatter(), "20"));

    CScrAnlSetChemiTempStep temp;
    using TempDlg = Scripted<CScrAnlSetChemiTempStepEditor, CScrAnlSetChemiTempStep>;
    std::vector<TempDlg::Action> store = {
        [](TempDlg& d) { ClickControl(d, 1195); },
        [](TempDlg& d) { TypeInto(d, 1188, u"10"); }, // below the minimum
        [](TempDlg& d) { ClickControl(d, plat::IDOK); },
        [](TempDlg& d) { TypeInto(d, 1188, u"400"); },
        [](TempDlg& d) { ClickControl(d, plat::IDOK); },
    };
    // Guards the script below. If 10 parsed to a value within range, the first OK would close the
    // dialog after three actions and 400 would not be typed.
    ASSERT_LT(Parsed(*temp.m_target.GetFormatter(), "10"), 73.1);
    TempDlg dlg(temp, true, store);
    EXPECT_TRUE(dlg.Run());
    // All five actions ran, so the first OK was refused and the second one closed the dialog.
    EXPECT_EQ(dlg.ran, store.size());
    EXPECT_EQ(temp.m_flag, 1);
    EXPECT_DOUBLE_EQ(temp.m_target, Parsed(*temp.m_target.GetFormatter(), "400"));
}

TEST_F(ScrEditors, DoIfAndRepeatEditorsStore)
{
    Register7310Family();
    CScrAnlDoIfStart7310 doIf;
    using DoIfDlg = Scripted<CScrDoIfEditor, CScrAnlDoIfStart7310>;
    std::vector<DoIfDlg::Action> doIfActions = {
        [](DoIfDlg& d) {
            EXPECT_FALSE(d.Enabled(1002)); // "always" is set
            ClickControl(d, 1000);
        },
        [](DoIfDlg& d) {
            EXPECT_TRUE(d.Enabled(1002));
            ClickControl(d, 1003); // input 0 false
        },
        [](DoIfDlg& d) { ClickControl(d, 1010); }, // input 2 true
        [](DoIfDlg& d) { ClickControl(d, plat::IDOK); },
    };
    {
        DoIfDlg dlg(doIf, true, doIfActions);
        EXPECT_TRUE(dlg.Run());
    }
    EXPECT_EQ(doIf.GetShowIf().GetAlwaysFlag(), 0);
    // Input 0 set to false gives 1 and input 2 set to true gives 0; inputs 1 and 3, which were not
    // clicked, hold 2.
    EXPECT_EQ(doIf.GetShowIf().GetConditionValues(), (std::vector<int32_t>{1, 2, 0, 2}));

    CScrAnlRepeatStart repeat;
    using RepeatDlg = Scripted<CScrRepeatEditor, CScrAnlRepeatStart>;
    // Button 1005 moves the editor from the plain count in 1001 to the pressure fields. Seven
    // actions run in all: the test count of 5 is refused at the fifth, and the 20 typed over it is
    // accepted at the seventh.
    std::vector<RepeatDlg::Action> repeatActions = {
        [](RepeatDlg& d) {
            EXPECT_TRUE(d.Enabled(1001));
            EXPECT_FALSE(d.Enabled(1002));
            EXPECT_FALSE(d.Enabled(1007));
            ClickControl(d, 1005);
        },
        [](RepeatDlg& d) {
            EXPECT_FALSE(d.Enabled(1001));
            EXPECT_TRUE(d.Enabled(1002));
            EXPECT_TRUE(d.Enabled(1033));
            EXPECT_FALSE(d.Enabled(1037));
            ClickControl(d, 1009);
        },
        [](RepeatDlg& d) { TypeInto(d, 1002, u"50"); },
        [](RepeatDlg& d) { TypeInto(d, 1033, u"5"); }, // below 11: refused
        [](RepeatDlg& d) { ClickControl(d, plat::IDOK); },
        [](RepeatDlg& d) { TypeInto(d, 1033, u"20"); },
        [](RepeatDlg& d) { ClickControl(d, plat::IDOK); },
    };
    {
        RepeatDlg dlg(repeat, true, repeatActions);
        EXPECT_TRUE(dlg.Run());
        EXPECT_EQ(dlg.ran, repeatActions.size());
    }
    EXPECT_EQ(repeat.m_mode, 1);
    EXPECT_EQ(repeat.m_pressureGauge, 2);
    EXPECT_EQ(repeat.m_pressureLimitCount, 50);
    EXPECT_EQ(repeat.m_pressureTestCount, 20);
}

TEST_F(ScrEditors, RecordingEditorsKeepTheRegistryAndExcludeChannels)
{
    // One reset is enough for the whole test, because each later check looks for a different text.
    CLogger::Get().Reset();
    // One registry is shared by all the dialogs below, so what an earlier step stored decides what
    // a later one may do.
    CScrRecordingSets sets(0);
    // The dialog type takes the base CScrAnlRecordingStep, so the same script type serves this
    // step and the store recording step further down.
    CScrAnlRecordStart step;
    using Dlg = Scripted<CScrRecordingEditor, CScrAnlRecordingStep>;
    // OK without a channel stays open (text 32554); channel 18 after 17
    // clears 17 (text 32577).
    std::vector<Dlg::Action> actions = {
        [](Dlg& d) { ClickControl(d, plat::IDOK); },
        [](Dlg& d) {
            EXPECT_TRUE(QueueHolds(CStr(32554)));
            // Channel check boxes have consecutive ids from 1042, so channel 17 is control 1059.
            ClickControl(d, 1042 + 17);
        },
        [](Dlg& d) { ClickControl(d, 1042 + 18); },
        [](Dlg& d) {
            EXPECT_TRUE(QueueHolds(CStr(32577)));
            auto* check17 = dynamic_cast<plat::Button*>(d.GetDlgItem(1042 + 17));
            EXPECT_EQ(check17->GetCheck(), plat::Button::Unchecked);
            ClickControl(d, plat::IDOK);
        },
    };
    {
        // The last argument is true for a step being added and false when an existing one is
        // edited.
        Dlg dlg(step, true, actions, sets, true);
        EXPECT_TRUE(dlg.Run());
        EXPECT_EQ(dlg.ran, actions.size());
    }
    EXPECT_EQ(step.m_selection.GetSelectedChannels(), (std::vector<uint16_t>{18}));
    // Fatal, because the next line uses the pointer.
    ASSERT_NE(sets.Find(step.m_selection.m_name), nullptr);
    EXPECT_EQ(sets.Find(step.m_selection.m_name)->GetUseCount(), 1);

    // A second step of the same name with other channels is refused (32555).
    CScrAnlRecordStart second;
    // No name is typed, so the second step keeps the name it starts with, which the first step has
    // already registered for channel 18. Choosing channel 0 makes the two sets differ.
    std::vector<Dlg::Action> clash = {
        [](Dlg& d) { ClickControl(d, 1042); },
        [](Dlg& d) { ClickControl(d, plat::IDOK); },
        [](Dlg& d) {
            EXPECT_TRUE(QueueHolds(CStr(32555)));
            ClickControl(d, plat::IDCANCEL);
        },
    };
    {
        Dlg dlg(second, true, clash, sets, true);
        EXPECT_FALSE(dlg.Run());
        EXPECT_EQ(dlg.ran, clash.size());
    }
    EXPECT_FALSE(second.m_selection.HasChannels());

    // Cancel on an existing step gives its set back to the registry.
    std::vector<Dlg::Action> cancel = {
        [](Dlg& d) { ClickControl(d, 1042 + 1); },
        [](Dlg& d) { ClickControl(d, plat::IDCANCEL); },
    };
    {
        Dlg dlg(step, true, cancel, sets, false);
        EXPECT_FALSE(dlg.Run());
    }
    EXPECT_EQ(step.m_selection.GetSelectedChannels(), (std::vector<uint16_t>{18}));
    ASSERT_NE(sets.Find(step.m_selection.m_name), nullptr);
    // The count must be 1 again: 0 would mean that the cancelled edit lost the step's set, 2 that
    // it was registered twice.
    EXPECT_EQ(sets.Find(step.m_selection.m_name)->GetUseCount(), 1);

    // Store recording: a channel's prompt name is usable only while it is recorded.
    CScrAnlStoreRecording store;
    // Ticking channel 19 enables its name field 1066, and the check and the typing wait for the
    // next action. The name is then read back by channel number.
    std::vector<Dlg::Action> names = {
        [](Dlg& d) {
            EXPECT_FALSE(d.Enabled(1066));
            ClickControl(d, 1042 + 19);
        },
        [](Dlg& d) {
            EXPECT_TRUE(d.Enabled(1066));
            TypeInto(d, 1066, u"Mass");
        },
        [](Dlg& d) { ClickControl(d, plat::IDOK); },
    };
    {
        Dlg dlg(store, true, names, sets, true);
        EXPECT_TRUE(dlg.Run());
    }
    EXPECT_EQ(store.GetDataPromptText(19).ToUtf8(), "Mass");
}

} // namespace editors_test
