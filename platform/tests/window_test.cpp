/*
 * Drives windows, dialogs, controls, menus and frames and checks what their handlers receive and
 * what they show. Many tests override a handler to write down ids and codes, set something going
 * by a post, timer or click, and then pump the loop until a condition holds or run it modally
 * until a handler ends it. The dialog and menu templates are loaded once and shared. The
 * application object and its hooks are shared too, so a test that sets a hook or handler clears it
 * again before the locals it captures are gone.
 */
#include <gtest/gtest.h>
#include <QStatusBar>
#include <memory>
#include <algorithm>
#include "platform/os/TestFolder.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <functional>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/draw/DC.h"
#include "platform/res/Resources.h"
#include "platform/window/Controls.h"
#include "platform/window/ListView.h"
#include "platform/window/Dialog.h"
#include "platform/window/Frame.h"
#include "platform/window/Input.h"
#include "platform/window/MessageBox.h"
#include "platform/window/Window.h"

namespace window_test {

using namespace plat;

namespace {

// Serves the message loop until the condition holds or the time is up.
bool PumpUntil(const std::function<bool()>& done, int ms = 3000)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // The condition is tried before the clock, so one that already holds succeeds without serving
    // any event. The time limit is looked at only between rounds, so a handler that blocks can
    // overrun it.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        Application::ProcessPending();
    }
    return true;
}

// Writes each message, timer and command into one log as text, so a test can compare both the
// contents and the order with a literal list.
struct Recorder : Window {
    std::vector<std::string> log;
    intptr_t OnMessage(unsigned msg, uintptr_t w, intptr_t l) override
    {
        log.push_back("msg " + std::to_string(msg) + " " + std::to_string(w) + " " + std::to_string(l));
        // The answer depends on the message, so a test can tell that Send brought back this
        // handler's result: 1600 gives 1601.
        return static_cast<intptr_t>(msg) + 1;
    }
    void OnTimer(int id) override { log.push_back("timer " + std::to_string(id)); }
    bool OnCommand(int id, int code, Window*) override
    {
        log.push_back("cmd " + std::to_string(id) + " " + std::to_string(code));
        // True reports the command as handled.
        return true;
    }
};

// Fixture templates, with ids far from the program's own.
const char* const Templates = R"(
string 990001 "Fixture text"
dialog 990100 "Fixture dialog" font "Sans Serif" 8 size 200 120 flags popup sysmenu
  control static -1 "&Name:" 7 7 40 8
  control edit 1003 "initial" 50 7 100 12 flags tabstop
  control check 1004 "&Outgassed" 50 24 100 10 flags tabstop
  control radio 1010 "One" 7 40 40 10 flags group tabstop
  control radio 1011 "Two" 7 52 40 10
  control radio 1012 "Three" 7 64 40 10
  control radio 1020 "Other A" 100 40 40 10 flags group tabstop
  control radio 1021 "Other B" 100 52 40 10
  control list 1030 "" 7 78 60 30 flags tabstop
  control combo 1031 "" 100 78 60 50 flags tabstop
  control button 1 "OK" 90 100 50 14 flags default tabstop
  control button 2 "Cancel" 143 100 50 14 flags tabstop
end
dialog 990101 "Radios with boxes between" font "Sans Serif" 8 size 200 120 flags popup sysmenu
  control radio 1040 "&Given" 7 7 40 10 flags group tabstop
  control edit 1041 "" 50 7 40 12 flags tabstop
  control static 1042 "kPa" 95 9 30 8
  control radio 1043 "&Liquid" 7 22 40 10
  control radio 1044 "&Vapour" 7 34 40 10
  control group -1 "Frame" 100 40 90 40
  control radio 1050 "&North" 107 50 40 10
  control radio 1051 "&South" 107 62 40 10
  control button 1 "OK" 90 100 50 14 flags default tabstop
end
menu 990200
  popup "&File"
    item 990201 "&Open"
    separator
    item 990202 "E&xit"
  end
  popup "&Window"
    item 990210 "&Cascade"
  end
end
)";

// Returns void because ASSERT_TRUE leaves by a plain return. On a failed load it leaves only this
// function, and the calling test goes on.
void LoadFixtures()
{
    static bool loaded = false;
    if (loaded)
        return;
    std::string error;
    ASSERT_TRUE(res::LoadText(Templates, &error)) << error;
    // Set only after a load that worked, so a failed one is tried again by the next test. Later
    // calls return early and do not load the same ids twice.
    loaded = true;
}

} // namespace

TEST(Messages, PostedArriveInOrderAndSentAreDirect)
{
    Recorder a, b;
    ASSERT_TRUE(a.CreateTopLevel(u"a", {0, 0, 50, 50}));
    ASSERT_TRUE(b.CreateTopLevel(u"b", {0, 0, 50, 50}));
    a.Post(1334, 1, 2);
    b.Post(1335, 3, 4);
    a.Post(1524, 5, -6);
    // Three posts are already waiting, yet only this message is in the log on the next line,
    // because nothing has served the loop so far.
    EXPECT_EQ(a.Send(1600, 7, 8), 1601); // direct: before any posted one
    EXPECT_EQ(a.log, std::vector<std::string>{"msg 1600 7 8"});
    ASSERT_TRUE(PumpUntil([&] { return a.log.size() == 3 && b.log.size() == 1; }));
    // The first posts to the two windows are interleaved, but each log keeps the order of its own
    // window.
    EXPECT_EQ(a.log, (std::vector<std::string>{"msg 1600 7 8", "msg 1334 1 2", "msg 1524 5 -6"}));
    EXPECT_EQ(b.log, std::vector<std::string>{"msg 1335 3 4"});
}

TEST(Messages, PostingToAGoneWindowIsRefusedAndPendingOnesAreDropped)
{
    Recorder r;
    // The window has not been created yet, so there is nothing to post to.
    EXPECT_FALSE(r.Post(1, 0, 0));
    ASSERT_TRUE(r.CreateTopLevel(u"r", {0, 0, 10, 10}));
    // Accepted while the window lives, then left waiting when it is destroyed. The pump below
    // would deliver it if destruction did not drop it.
    r.Post(1, 0, 0);
    r.Destroy();
    EXPECT_FALSE(r.IsCreated());
    Application::ProcessPending();
    EXPECT_TRUE(r.log.empty());
}

TEST(Timers, FireByIdUntilKilled)
{
    Recorder r;
    ASSERT_TRUE(r.CreateTopLevel(u"t", {0, 0, 10, 10}));
    // The first argument is the id that OnTimer gets, the second the interval in milliseconds.
    ASSERT_TRUE(r.SetTimer(12, 10));
    ASSERT_TRUE(r.SetTimer(7, 15));
    ASSERT_TRUE(PumpUntil([&] {
        int twelve = 0, seven = 0;
        // The conditional picks the counter and the right side adds 1 for the two known texts
        // only, so any other entry adds 0.
        for (auto& s : r.log)
            (s == "timer 12" ? twelve : s == "timer 7" ? seven : twelve) += (s == "timer 12" || s == "timer 7");
        return twelve >= 2 && seven >= 2;
    }));
    EXPECT_TRUE(r.KillTimer(12));
    // The second kill finds no timer with that id and says so.
    EXPECT_FALSE(r.KillTimer(12));
    // Emptied after the kill, so a late "timer 12" would show up among the next three entries.
    r.log.clear();
    ASSERT_TRUE(PumpUntil([&] { return r.log.size() >= 3; }));
    for (auto& s : r.log)
        EXPECT_EQ(s, "timer 7");
}

TEST(Application, TickAndIdleRun)
{
    Application* app = Application::Instance();
    int ticks = 0;
    std::vector<long> counts;
    app->SetIdleHandler([&](long count) {
        counts.push_back(count);
        // Counts 0 and 1 ask for another call and 2 does not, so a whole idle spell reads 0, 1, 2.
        return count < 2; // more twice, then wait
    });
    app->SetTickHandler([&] {
        // The third tick ends the loop, and its argument becomes the result of Run.
        if (++ticks >= 3)
            app->Quit(7);
    });
    EXPECT_EQ(app->Run(), 7);
    // Each idle spell counts up from 0 and stops after the handler's third
    // answer. An event for anything else alive in the test program (a timer
    // an earlier test left running) starts a new spell at 0, so every spell
    // is checked, not only the first.
    ASSERT_GE(counts.size(), 3u);
    EXPECT_EQ(counts[0], 0);
    bool wholeSpell = false;
    for (size_t i = 1; i < counts.size(); ++i) {
        // Either a new spell starts at 0 or the count goes on by one. For example 0, 1, 0, 1, 2
        // passes, while 0, 2 does not.
        EXPECT_TRUE(counts[i] == 0 || counts[i] == counts[i - 1] + 1) << "at " << i;
        EXPECT_LE(counts[i], 2) << "at " << i;
        wholeSpell = wholeSpell || counts[i] == 2;
    }
    EXPECT_TRUE(wholeSpell);
    // Both handlers capture locals of this test by reference, so they must not outlive it.
    app->SetIdleHandler(nullptr);
    app->SetTickHandler(nullptr);
}

TEST(Application, WaitCursorIsCounted)
{
    ASSERT_NE(Application::Instance(), nullptr);
    // The count is shared by the whole program, so the exact numbers below hold only if earlier
    // tests have balanced their calls.
    ASSERT_EQ(Application::WaitCursorCount(), 0);
    EXPECT_FALSE(Application::IsWaitCursorShown());
    Application::BeginWaitCursor();
    EXPECT_EQ(Application::WaitCursorCount(), 1);
    EXPECT_TRUE(Application::IsWaitCursorShown());
    {
        // The object begins a wait cursor when made and ends it when the block is left, which
        // takes the count from 1 to 2 and back.
        WaitCursor nested;
        EXPECT_EQ(Application::WaitCursorCount(), 2);
    }
    // The inner end leaves the outer one showing.
    EXPECT_EQ(Application::WaitCursorCount(), 1);
    EXPECT_TRUE(Application::IsWaitCursorShown());
    Application::EndWaitCursor();
    EXPECT_EQ(Application::WaitCursorCount(), 0);
    EXPECT_FALSE(Application::IsWaitCursorShown());
    Application::EndWaitCursor(); // one too many does no harm
    EXPECT_EQ(Application::WaitCursorCount(), 0);
    // Had the surplus end taken the count to -1, this begin would only bring it back to 0 and the
    // cursor would not show.
    Application::BeginWaitCursor();
    EXPECT_TRUE(Application::IsWaitCursorShown());
    Application::EndWaitCursor();
    EXPECT_FALSE(Application::IsWaitCursorShown());
}

namespace {
// The dialog of template 990100 with its handlers opened to the tests: onInit runs a test's own
// steps while the controls exist, and commands and destroyed can still be read after the run,
// because they belong to the C++ object and not to the native window.
struct FixtureDialog : Dialog {
    FixtureDialog() : Dialog(990100) {}
    std::function<void(FixtureDialog&)> onInit;
    std::vector<std::string> commands;
    bool destroyed = false;
    bool OnInitDialog() override
    {
        if (onInit)
            onInit(*this);
        return true;
    }
    bool OnCommand(int id, int code, Window* ctrl) override
    {
        // Logged before the base class acts, so a command that ends the dialog is in the list too.
        commands.push_back(std::to_string(id) + "/" + std::to_string(code));
        return Dialog::OnCommand(id, code, ctrl);
    }
    void OnFinalDestroy() override { destroyed = true; }
};
} // namespace

// A template's radio group runs from a radio with the "group" flag to the
// next control with the flag or frame, the boxes and texts between its
// radios included ("Po =" with its value box, then the other choices); a
// frame starts a group of its own.
TEST(Dialogs, TemplateRadioGroupsRunOverTheBoxesBetweenThem)
{
    LoadFixtures();
    Dialog dlg(990101);
    std::vector<std::vector<int>> checked;
    // The hook gets the dialog from within DoModal. It does all the clicking there and then ends
    // the run itself, since no user is there to do it.
    Dialog::SetModalHook([&](Dialog& d) {
        auto state = [&d] {
            std::vector<int> v;
            // This order gives the columns of the expected rows: 1040, 1043 and 1044 are one
            // group, 1050 and 1051 the group in the frame.
            for (int id : {1040, 1043, 1044, 1050, 1051})
                v.push_back(d.GetDlgItemAs<Button>(id)->GetCheck());
            return v;
        };
        // Clicks alternate between the groups on purpose. After 1040, 1043 and 1050 the state is 0
        // 1 0 1 0: 1043 cleared 1040 across the edit and the text, and 1050 left 1043 checked.
        for (int id : {1040, 1043, 1050, 1044, 1051}) {
            d.GetDlgItemAs<Button>(id)->Click();
            checked.push_back(state());
        }
        d.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
    // The hook writes to a local of this test and would also catch the dialogs of later tests.
    Dialog::SetModalHook(nullptr);
    const std::vector<std::vector<int>> expected = {
        {1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 1, 0, 1, 0}, {0, 0, 1, 1, 0}, {0, 0, 1, 0, 1}};
    EXPECT_EQ(checked, expected);
}

// Radios made one by one group as a template's do: "group" starts one, the
// radios after it join it, a control that is no radio ends it; checking
// one clears the others of its group only. OptionButtons keeps its own.
TEST(Dialogs, RadiosMadeOneByOneFormExclusiveGroups)
{
    Window top;
    ASSERT_TRUE(top.CreateTopLevel(u"radios", {0, 0, 300, 200}));
    Button a, b, c, box, d, e;
    ASSERT_TRUE(a.Create(&top, ControlKind::Radio, 1, u"A", {5, 5, 80, 20}, "tabstop group"));
    ASSERT_TRUE(b.Create(&top, ControlKind::Radio, 2, u"B", {5, 25, 80, 45}, "tabstop"));
    ASSERT_TRUE(c.Create(&top, ControlKind::Radio, 3, u"C", {5, 45, 80, 65}, ""));
    // No radio, so it ends the group of A, B and C. D has no "group" flag and still starts a new
    // group because of this box.
    ASSERT_TRUE(box.Create(&top, ControlKind::Check, 4, u"Box", {5, 65, 80, 85}, "tabstop"));
    ASSERT_TRUE(d.Create(&top, ControlKind::Radio, 5, u"D", {100, 5, 180, 25}, "tabstop"));
    ASSERT_TRUE(e.Create(&top, ControlKind::Radio, 6, u"E", {100, 25, 180, 45}, "tabstop"));
    top.Show(true);
    // A and D are checked in their own groups first; B then has to clear A and leave D alone.
    a.Click();
    d.Click();
    b.Click();
    EXPECT_EQ(a.GetCheck(), 0);
    EXPECT_EQ(b.GetCheck(), 1);
    EXPECT_EQ(d.GetCheck(), 1) << "another group";
    c.Click();
    e.Click();
    EXPECT_EQ(b.GetCheck(), 0);
    EXPECT_EQ(c.GetCheck(), 1);
    EXPECT_EQ(d.GetCheck(), 0);
    EXPECT_EQ(e.GetCheck(), 1);
    EXPECT_EQ(box.GetCheck(), 0);
    // The program checks one and clears the checked one, as before.
    a.SetCheck(1);
    EXPECT_EQ(c.GetCheck(), 0);
    // Unchecking the checked radio leaves its group with none checked, which clicks alone cannot
    // do.
    a.SetCheck(0);
    EXPECT_EQ(a.GetCheck(), 0);
    top.Destroy();
}

TEST(Dialogs, TemplateBuildsControlsFoundById)
{
    LoadFixtures();
    FixtureDialog dlg;
    std::u16string editText;
    bool checkFound = false, radioExclusive = false, defaultOk = false;
    Rect okRect;
    // Runs inside DoModal while the controls exist. Results are kept in locals, because the
    // controls are gone by the time DoModal returns.
    dlg.onInit = [&](FixtureDialog& d) {
        editText = d.GetDlgItem(1003)->GetText();
        checkFound = d.GetDlgItem(1004) != nullptr && d.GetDlgItem(1004)->GetText() == u"&Outgassed";
        // These objects are bound to controls the template has already made; they make none of
        // their own.
        Button one, two, otherA;
        ASSERT_TRUE(one.Attach(&d, 1010));
        ASSERT_TRUE(two.Attach(&d, 1011));
        ASSERT_TRUE(otherA.Attach(&d, 1020));
        one.Click();
        otherA.Click();
        two.Click();
        // Groups are exclusive within themselves only.
        radioExclusive = one.GetCheck() == 0 && two.GetCheck() == 1 && otherA.GetCheck() == 1;
        Button ok;
        ASSERT_TRUE(ok.Attach(&d, 1));
        defaultOk = ok.IsDefault();
        // Kept now, since the button can no longer be asked after the run.
        okRect = ok.GetRect();
        // An id the template does not have gives null.
        EXPECT_EQ(d.GetDlgItem(4242), nullptr);
        d.EndDialog(IDCANCEL);
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(editText, u"initial");
    EXPECT_TRUE(checkFound);
    EXPECT_TRUE(radioExclusive);
    EXPECT_TRUE(defaultOk);
    // Dialog units: the OK button sits at (90, 100) units, 50 x 14 units.
    DialogUnits du = dlg.Units();
    EXPECT_EQ(okRect, du.ToPixels(90, 100, 50, 14));
    EXPECT_GT(okRect.Width(), okRect.Height());
    EXPECT_TRUE(dlg.destroyed);
    EXPECT_FALSE(dlg.IsCreated());
    // Clicks reached the dialog with the control ids.
    EXPECT_EQ(dlg.commands, (std::vector<std::string>{"1010/0", "1020/0", "1011/0"}));
}

TEST(Dialogs, ARadioGroupCanBeLeftWithNoButtonChecked)
{
    LoadFixtures();
    FixtureDialog dlg;
    std::vector<int> checks;
    dlg.onInit = [&](FixtureDialog& d) {
        Button one, two, three;
        ASSERT_TRUE(one.Attach(&d, 1010));
        ASSERT_TRUE(two.Attach(&d, 1011));
        ASSERT_TRUE(three.Attach(&d, 1012));
        two.SetCheck(Button::Checked);
        // Takes back the only check in the group, so the three states kept next are 0, 0, 0.
        two.SetCheck(Button::Unchecked);
        checks = {one.GetCheck(), two.GetCheck(), three.GetCheck()};
        // The group is still exclusive afterwards.
        one.Click();
        // The first radio is checked by the line above and must be cleared by this click, which
        // gives the closing 0, 1.
        three.Click();
        checks.push_back(one.GetCheck());
        checks.push_back(three.GetCheck());
        d.EndDialog(IDCANCEL);
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(checks, (std::vector<int>{0, 0, 0, 0, 1}));
}

TEST(Dialogs, MissingTemplateAnswersMinusOne)
{
    // No template has this id. The modal run answers -1, which no button id can be mistaken for,
    // and the modeless one answers false.
    Dialog dlg(987654);
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_FALSE(dlg.CreateModeless());
}

TEST(Dialogs, PostedMessageAndTimerAreServedInsideTheModalLoop)
{
    LoadFixtures();
    Recorder outside;
    ASSERT_TRUE(outside.CreateTopLevel(u"outside", {0, 0, 10, 10}));
    // Ends itself only after another window has received its message, so the run returns only if
    // the modal loop serves both that post and the dialog's timer.
    struct Ending : FixtureDialog {
        Recorder* outside = nullptr;
        bool OnInitDialog() override
        {
            // Posted before the modal loop starts and to a window outside the dialog, so it must
            // not be held back until the dialog closes.
            outside->Post(1400, 1, 1);
            SetTimer(5, 20);
            return true;
        }
        void OnTimer(int) override
        {
            // The timer repeats every 20 ms, so a tick that comes before the message does no harm;
            // a later one ends the run.
            if (!outside->log.empty())
                EndDialog(IDOK);
        }
    } dlg;
    dlg.outside = &outside;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(outside.log, std::vector<std::string>{"msg 1400 1 1"});
}

TEST(Dialogs, OkAndCancelButtonsEndTheModalRun)
{
    LoadFixtures();
    struct Presser : FixtureDialog {
        // Chosen by the test before DoModal. The click itself comes from inside the loop.
        int target = IDOK;
        bool OnInitDialog() override
        {
            Post(1, 0, 0); // press once the modal loop runs
            return true;
        }
        intptr_t OnMessage(unsigned, uintptr_t, intptr_t) override
        {
            // Bound by id at the time of the click; when the dialog has no such control, nothing
            // is pressed.
            Button b;
            if (b.Attach(this, target))
                b.Click();
            return 0;
        }
    };
    for (int id : {IDOK, IDCANCEL}) {
        // A new dialog for each button, so nothing is carried over from the run before.
        Presser presser;
        presser.target = id;
        EXPECT_EQ(presser.DoModal(), id);
    }
}

TEST(Dialogs, EscapeCancelsAndEnterPressesTheDefaultButton)
{
    LoadFixtures();
    struct Keys : FixtureDialog {
        int key = Key::Escape;
        bool OnInitDialog() override
        {
            // The key is sent from the message handler and not from here, because at this point
            // the modal loop is not yet running.
            Post(1, 0, 0);
            return true;
        }
        intptr_t OnMessage(unsigned, uintptr_t, intptr_t) override
        {
            SendKey(this, key);
            return 0;
        }
    };
    Keys esc;
    EXPECT_EQ(esc.DoModal(), IDCANCEL);
    Keys enter;
    enter.key = Key::Return;
    // The template gives "OK" the default flag, so Enter ends the run with its id although no
    // button was clicked.
    EXPECT_EQ(enter.DoModal(), IDOK);
}

TEST(Dialogs, ModelessDialogGoesAwayOnCancel)
{
    LoadFixtures();
    auto* dlg = new FixtureDialog;
    ASSERT_TRUE(dlg->CreateModeless());
    EXPECT_TRUE(dlg->IsVisible());
    // There is no modal run to end here, so Cancel destroys the native dialog, and it does so
    // before Click returns.
    dlg->GetDlgItemAs<Button>(IDCANCEL)->Click();
    EXPECT_TRUE(dlg->destroyed);
    EXPECT_FALSE(dlg->IsCreated());
    // The override of OnFinalDestroy only sets the flag and does not delete the object, so the
    // flag could be read above and the test frees it.
    delete dlg;
}

TEST(Controls, ListAndComboKeepItemDataAndFindText)
{
    LoadFixtures();
    FixtureDialog dlg;
    // Created without an owner and without being shown; the controls work all the same.
    ASSERT_TRUE(dlg.CreateModeless(nullptr, false));
    // Controls found by id come as their own control class.
    EXPECT_NE(dlg.GetDlgItemAs<ListBox>(1030), nullptr);
    // A control asked for as another class gives null and not a wrongly typed pointer.
    EXPECT_EQ(dlg.GetDlgItemAs<Button>(1030), nullptr);
    EXPECT_NE(dlg.GetDlgItemAs<Button>(1010), nullptr);
    EXPECT_NE(dlg.GetDlgItemAs<Edit>(1003), nullptr);
    ListBox list;
    ASSERT_TRUE(list.Attach(&dlg, 1030));
    EXPECT_EQ(list.AddString(u"Nitrogen"), 0);
    EXPECT_EQ(list.AddString(u"Argon"), 1);
    // The highest of the 32 bits is set, so data that passed through a signed number on the way
    // would come back changed.
    EXPECT_EQ(list.SetItemData(1, 0x80000000u), 0);
    EXPECT_EQ(list.GetItemData(1), 0x80000000u);
    // Starting from -1 searches the list from its first item. The exact search takes the whole
    // text without regard to case, the other one a beginning of it.
    EXPECT_EQ(list.FindStringExact(-1, u"argon"), 1);
    EXPECT_EQ(list.FindString(-1, u"nit"), 0);
    // Only items 0 and 1 exist, so the selection is refused.
    EXPECT_EQ(list.SetCurSel(5), ListBox::Err);
    EXPECT_EQ(list.SetCurSel(1), 1);
    EXPECT_EQ(list.GetCurSel(), 1);
    // The answer is the number of items left, and Argon moves up to index 0.
    EXPECT_EQ(list.DeleteString(0), 1);
    EXPECT_EQ(list.GetText(0), u"Argon");

    ComboBox combo;
    ASSERT_TRUE(combo.Attach(&dlg, 1031));
    combo.AddString(u"kPa");
    combo.AddString(u"mmHg");
    combo.SetItemData(1, 32);
    // "MM" is matched as a beginning without regard to case, so it selects mmHg at index 1 and
    // passes over kPa.
    EXPECT_EQ(combo.SelectString(-1, u"MM"), 1);
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_EQ(combo.GetItemData(combo.GetCurSel()), 32u);
    // Programmatic changes send no selection notification.
    EXPECT_TRUE(dlg.commands.empty());
    dlg.Destroy();
}

TEST(Controls, AComboBoxOfATemplateIsOneLineHighWhateverItsListReaches)
{
    LoadFixtures();
    FixtureDialog dlg;
    ASSERT_TRUE(dlg.CreateModeless(nullptr, false));
    const Rect combo = dlg.GetDlgItem(1031)->GetRect();
    const Rect edit = dlg.GetDlgItem(1003)->GetRect();
    const Rect list = dlg.GetDlgItem(1030)->GetRect();
    const DialogUnits du = dlg.Units();
    // Width and place as written; the 50 units of height are the open list's.
    EXPECT_EQ(combo.left, du.ToPixels(100, 78, 60, 50).left);
    EXPECT_EQ(combo.top, du.ToPixels(100, 78, 60, 50).top);
    EXPECT_EQ(combo.Width(), du.ToPixels(100, 78, 60, 50).Width());
    // Fifty units is the written height; a closed box that took it over would cover the controls
    // below.
    EXPECT_LT(combo.Height(), du.ToPixels(100, 78, 60, 50).Height());
    // The edit of the same dialog serves as the measure of one line, so the check needs no fixed
    // number of pixels for the font.
    EXPECT_LT(combo.Height(), 2 * edit.Height());
    // Other controls keep their height.
    EXPECT_EQ(list.Height(), du.ToPixels(7, 78, 60, 30).Height());
    dlg.Destroy();
}

TEST(Controls, EditTextAndChangeNotification)
{
    LoadFixtures();
    FixtureDialog dlg;
    ASSERT_TRUE(dlg.CreateModeless(nullptr, false));
    Edit edit;
    ASSERT_TRUE(edit.Attach(&dlg, 1003));
    edit.SetText(u"77.35 K");
    EXPECT_EQ(edit.GetText(), u"77.35 K");
    // Setting the text by program does send a change notification, unlike the selections of lists
    // and combo boxes.
    EXPECT_EQ(dlg.commands, std::vector<std::string>{"1003/" + std::to_string(Notify::Change)});
    edit.SetLimitText(4);
    edit.SetText(u"");
    // The limit holds for inserted text: of six characters the first four are kept.
    edit.ReplaceSel(u"123456");
    EXPECT_EQ(edit.GetText(), u"1234");
    edit.Enable(false);
    EXPECT_FALSE(edit.IsEnabled());
    dlg.Destroy();
}

TEST(Windows, ChildByIdTextGeometryAndDestroyNotification)
{
    struct Child : Window {
        // The counter lives in the test, so it can be checked whatever becomes of the window.
        int* destroyed;
        explicit Child(int* d) : destroyed(d) {}
        void OnDestroy() override { ++*destroyed; }
    };
    int destroyed = 0;
    Window top;
    ASSERT_TRUE(top.CreateTopLevel(u"top", {0, 0, 300, 200}));
    Child child(&destroyed);
    ASSERT_TRUE(child.CreateChild(&top, 77, {10, 20, 110, 70}));
    EXPECT_EQ(top.GetDlgItem(77), &child);
    EXPECT_EQ(child.GetParent(), &top);
    EXPECT_EQ(child.GetRect(), (Rect{10, 20, 110, 70}));
    // The client rectangle starts at 0, 0: left 10 to right 110 is 100 wide, top 20 to bottom 70
    // is 50 high.
    EXPECT_EQ(child.GetClientRect(), (Rect{0, 0, 100, 50}));
    child.Move({0, 0, 40, 30});
    EXPECT_EQ(child.GetRect().Width(), 40);
    top.SetText(u"Überschrift °C");
    EXPECT_EQ(top.GetText(), u"Überschrift °C");
    top.Destroy(); // takes the child with it
    // Exactly one: the child is told of its end once, although it was its parent that was
    // destroyed.
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(child.IsCreated());
}

TEST(Windows, PaintGoesThroughTheDeviceContext)
{
    struct Painter : Window {
        void OnPaint(DC& dc) override
        {
            dc.FillRect(GetClientRect(), Rgb(255, 255, 255));
            // Three pixels wide and centred on y = 10, so the pixel read back at (50, 10) lies
            // well inside the line.
            dc.SetPen({PenStyle::Solid, 3, Rgb(255, 0, 0)});
            dc.Line(0, 10, 99, 10);
            dc.SetTextColor(Rgb(0, 0, 255));
            dc.SetBkTransparent(true);
            dc.TextOut(5, 20, u"Isotherm");
        }
    } w;
    ASSERT_TRUE(w.CreateTopLevel(u"paint", {0, 0, 100, 60}));
    w.Show();
    OsTempFolder tmp;
    const std::string path = tmp.Path("paint.png");
    // The window is read back through a picture file, so the check covers what was drawn and not
    // only that OnPaint was called.
    ASSERT_TRUE(SaveScreenshot(w, path));
    Image img;
    ASSERT_TRUE(img.LoadFromFile(path));
    EXPECT_EQ(img.Width(), 100);
    EXPECT_EQ(img.Pixel(50, 10), Rgb(255, 0, 0));
    // The line alone covers about 300 pixels, so this asks only that something clearly was drawn
    // and depends on no font.
    EXPECT_GT(img.CountPixelsNot(Rgb(255, 255, 255)), 100);
    w.Destroy();
}

TEST(Windows, RedrawOffHoldsTheWindowAndItsChildrenUntilItIsOnAgain)
{
    Window top;
    ASSERT_TRUE(top.CreateTopLevel(u"redraw", {0, 0, 120, 80}));
    Window child;
    ASSERT_TRUE(child.CreateChild(&top, 7, {0, 0, 40, 20}));
    top.Show();
    EXPECT_TRUE(top.IsRedrawOn());
    EXPECT_TRUE(child.IsRedrawOn());

    top.SetRedraw(false);
    EXPECT_FALSE(top.IsRedrawOn());
    // Never switched off itself; it reports the state of its parent.
    EXPECT_FALSE(child.IsRedrawOn());
    // A child switched on again stays held by its parent.
    child.SetRedraw(true);
    EXPECT_FALSE(child.IsRedrawOn());

    top.SetRedraw(true);
    EXPECT_TRUE(top.IsRedrawOn());
    EXPECT_TRUE(child.IsRedrawOn());
    // A window without a native one is never held.
    EXPECT_TRUE(Window().IsRedrawOn());
    top.Destroy();
}

TEST(Drawing, ImageTargetAndTextMetrics)
{
    Image img(64, 32, Rgb(255, 255, 255));
    {
        // Lives in a block of its own, so that drawing has ended before the image's pixels are
        // read.
        DC dc(img);
        ASSERT_TRUE(dc.IsValid());
        dc.SetBrush({BrushStyle::Solid, Rgb(0, 128, 0)});
        // Without a pen the rectangle has no outline, and the brush alone colours it.
        dc.SetPen({PenStyle::Null, 1, 0});
        dc.Rectangle({0, 0, 10, 10});
        Size wide = dc.GetTextExtent(u"WWWW");
        Size narrow = dc.GetTextExtent(u"iiii");
        EXPECT_GT(wide.cx, narrow.cx);
        TextMetrics tm = dc.GetTextMetrics();
        EXPECT_EQ(tm.height, tm.ascent + tm.descent);
        EXPECT_GT(tm.aveCharWidth, 0);
    }
    EXPECT_EQ(img.Pixel(5, 5), Rgb(0, 128, 0));
    // Outside the rectangle, and below the place of any text: measuring an extent draws nothing.
    EXPECT_EQ(img.Pixel(30, 20), Rgb(255, 255, 255));
}

TEST(MessageBoxes, HookAnswersAndSeesTheRequest)
{
    std::vector<MessageBoxRequest> seen;
    // The hook answers in place of a box, so no loop waits for a user. Requests are copied into
    // seen, to be looked at after the calls.
    SetMessageBoxHook([&](const MessageBoxRequest& r) {
        seen.push_back(r);
        // Code that asks whether a box is up must get the same answer under the hook as with a
        // real box.
        EXPECT_TRUE(IsMessageBoxShowing());
        return r.buttons == MsgButtons::YesNoCancel ? MsgAnswer::Cancel : MsgAnswer::Yes;
    });
    EXPECT_EQ(ShowMessageBox({nullptr, u"Replace?", u"palisor", MsgButtons::YesNoCancel, MsgIcon::Question}),
              MsgAnswer::Cancel);
    EXPECT_EQ(ShowMessageBox({nullptr, u"Go on?", u"palisor", MsgButtons::YesNo, MsgIcon::Question}), MsgAnswer::Yes);
    SetMessageBoxHook(nullptr);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].text, u"Replace?");
    // Checked after both answers, so the mark set for the hook has been taken back.
    EXPECT_FALSE(IsMessageBoxShowing());
}

TEST(MessageBoxes, RealBoxAnswersItsButtons)
{
    // A real box, answered by a key press from inside its own modal loop.
    struct Presser : Window {
        int key = Key::Escape;
        void OnTimer(int) override
        {
            // A tick may come before the box is up, and a key sent then would go astray. The timer
            // goes on, so a later tick answers the box.
            if (IsMessageBoxShowing())
                SendKeyToActiveModal(key);
        }
    };
    // Escape takes the button that refuses: Cancel where there is one, No where there are only Yes
    // and No.
    const struct {
        MsgButtons buttons;
        int key;
        MsgAnswer answer;
    } cases[] = {
        {MsgButtons::YesNoCancel, Key::Escape, MsgAnswer::Cancel},
        {MsgButtons::YesNo, Key::Escape, MsgAnswer::No},
        {MsgButtons::Ok, Key::Return, MsgAnswer::Ok},
        {MsgButtons::OkCancel, Key::Escape, MsgAnswer::Cancel},
    };
    for (const auto& c : cases) {
        Presser presser;
        presser.key = c.key;
        ASSERT_TRUE(presser.CreateTopLevel(u"presser", {0, 0, 10, 10}));
        // Started before the box, since ShowMessageBox does not return until it is answered.
        presser.SetTimer(1, 30);
        EXPECT_EQ(ShowMessageBox({nullptr, u"Question", u"palisor", c.buttons, MsgIcon::Question}), c.answer);
        presser.Destroy();
    }
}

TEST(Frames, MenuFromResourceGrayCheckInsertAndCommands)
{
    LoadFixtures();
    // Keeps the ids of the commands that reach the frame and reports each as handled, so the base
    // class does nothing with them.
    struct Frame : MainFrame {
        std::vector<int> commands;
        bool OnCommand(int id, int, Window*) override
        {
            commands.push_back(id);
            return true;
        }
    } frame;
    ASSERT_TRUE(frame.Create(u"Frame", 990200));
    MenuRef bar = frame.MenuBar();
    ASSERT_EQ(bar.ItemCount(), 2);
    EXPECT_EQ(bar.ItemText(0), u"&File");
    MenuRef file = bar.SubMenu(0);
    ASSERT_TRUE(file.IsValid());
    // The separator counts as an item, so "Exit" has index 2 and not 1.
    EXPECT_EQ(file.ItemCount(), 3);
    EXPECT_TRUE(file.IsSeparator(1));
    EXPECT_EQ(file.ItemId(2), 990202);

    EXPECT_TRUE(frame.EnableMenuItem(990201, false));
    EXPECT_FALSE(frame.IsMenuItemEnabled(990201));
    EXPECT_TRUE(frame.CheckMenuItem(990210, true));
    EXPECT_TRUE(frame.IsMenuItemChecked(990210));
    // No item has the id 123, and the false answer tells that nothing was changed.
    EXPECT_FALSE(frame.EnableMenuItem(123, true));
    EXPECT_TRUE(frame.IsMenuItemShown(990201));
    EXPECT_TRUE(frame.ShowMenuItem(990201, false));
    EXPECT_FALSE(frame.IsMenuItemShown(990201));
    EXPECT_TRUE(frame.ShowMenuItem(990201, true));
    EXPECT_TRUE(frame.IsMenuItemShown(990201));
    EXPECT_FALSE(frame.ShowMenuItem(123, false));

    // Goes in before the item at index 2 and pushes "Exit" on to 3.
    ASSERT_TRUE(file.InsertItem(2, 1400, u"Tool"));
    EXPECT_EQ(file.ItemId(2), 1400);
    // Placed between File and Window, so deleting index 1 below takes away this popup and leaves
    // the other two.
    MenuRef units = bar.InsertPopup(1, u"&Unit 1");
    ASSERT_TRUE(units.IsValid());
    // An index of -1 adds the item at the end.
    units.InsertItem(-1, 1500, u"Status");
    EXPECT_EQ(bar.ItemCount(), 3);
    EXPECT_TRUE(bar.DeleteItem(1));
    EXPECT_EQ(bar.ItemCount(), 2);

    // Only queued here, so the loop has to be pumped before the frame sees it.
    frame.PostCommand(990202);
    ASSERT_TRUE(PumpUntil([&] { return !frame.commands.empty(); }));
    EXPECT_EQ(frame.commands, std::vector<int>{990202});
    frame.SetStatusText(u"Ready");
    EXPECT_EQ(frame.GetStatusText(), u"Ready");
}

// Items are found by id through an index of the menu bar: items inserted or
// deleted after it was made are found (or not) as the menus stand now, and
// of two items with one id the one made first is found.
TEST(Frames, MenuItemsAreFoundAsTheMenusStandNow)
{
    LoadFixtures();
    MainFrame frame;
    ASSERT_TRUE(frame.Create(u"Frame", 990200));
    MenuRef file = frame.MenuBar().SubMenu(0);
    // This first lookup by id comes before any change to the menu, so the items added and deleted
    // below test that later lookups keep up.
    ASSERT_TRUE(frame.EnableMenuItem(990201, false));
    EXPECT_FALSE(frame.IsMenuItemEnabled(990201));

    EXPECT_FALSE(frame.EnableMenuItem(1400, false)) << "not there yet";
    ASSERT_TRUE(file.InsertItem(0, 1400, u"Tool"));
    // The same id was refused two lines up; that miss must not be remembered once the item exists.
    EXPECT_TRUE(frame.EnableMenuItem(1400, false));
    EXPECT_FALSE(frame.IsMenuItemEnabled(1400));
    ASSERT_TRUE(file.InsertItem(-1, 1400, u"Tool again"));
    // Two items now have the id 1400. The first is the one hidden, and the second keeps its own
    // state, as the checks after the deletion show.
    EXPECT_TRUE(frame.ShowMenuItem(1400, false));
    EXPECT_FALSE(file.IsSeparator(0));
    EXPECT_EQ(file.ItemText(0), u"Tool");
    EXPECT_FALSE(frame.IsMenuItemShown(1400)) << "the first item with the id";

    // Deleted items are gone; the second item of the id is then the one.
    ASSERT_TRUE(file.DeleteItem(0));
    EXPECT_TRUE(frame.IsMenuItemShown(1400));
    EXPECT_TRUE(frame.IsMenuItemEnabled(1400));
    ASSERT_TRUE(file.DeleteItem(file.ItemCount() - 1));
    // With both items deleted the id is unknown again.
    EXPECT_FALSE(frame.ShowMenuItem(1400, true));
}

TEST(Frames, TheStatusBarIsMadeWithItsGripWhicheverComesFirst)
{
    // The frame makes its status bar at first use (making it measures text,
    // which waits for the fonts): the bar has its size grip and shows its
    // texts whether the frame is shown first or a status text comes first.
    struct Case {
        // Names the way the bar is first called for and appears in the trace of a failure; run
        // does it.
        const char* first;
        std::function<void(MainFrame&)> run;
    };
    const std::vector<Case> cases = {
        {"show", [](MainFrame& f) { f.Show(); }},
        {"status text", [](MainFrame& f) { f.SetStatusText(u"Dosing"); }},
        {"status line", [](MainFrame& f) { f.SetStatusLine(u"Unit 1: idle"); }},
        {"status bar shown", [](MainFrame& f) { f.ShowStatusBar(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        MainFrame frame;
        ASSERT_TRUE(frame.Create(u"Frame", 0, {0, 0, 480, 320}));
        // Making the frame makes no status bar, so each case really is the first use.
        EXPECT_EQ(frame.Widget()->findChild<QStatusBar*>(), nullptr);
        c.run(frame);
        frame.Show();
        // Set again in every case, so the same text is looked for in the picture whatever came
        // first.
        frame.SetStatusLine(u"Unit 1: idle");
        auto* bar = frame.Widget()->findChild<QStatusBar*>();
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(bar->isSizeGripEnabled());
        EXPECT_TRUE(bar->isVisible());
        EXPECT_EQ(frame.StatusLine(), u"Unit 1: idle");
        EXPECT_GT(frame.StatusLineHeight(), 0);
        ASSERT_TRUE(PumpUntil([&] { return frame.IsVisible(); }));
        OsTempFolder tmp;
        const std::string shot = tmp.Path("status.png");
        ASSERT_TRUE(SaveScreenshot(frame, shot));
        Image img;
        ASSERT_TRUE(img.LoadFromFile(shot));
        // The status line's text is drawn inside the bar at the bottom.
        const int barTop = img.Height() - bar->height();
        // Counts pixels whose three colour parts add up to less than 200 of at most 765, which
        // takes dark text and leaves out a light bar. Only the left half is searched, where the
        // text begins.
        int dark = 0;
        for (int y = barTop; y < img.Height(); ++y)
            for (int x = 0; x < img.Width() / 2; ++x)
                if (const Color px = img.Pixel(x, y); RedOf(px) + GreenOf(px) + BlueOf(px) < 200)
                    ++dark;
        EXPECT_GT(dark, 20);
        frame.Destroy();
    }
}

TEST(Frames, MdiChildrenActivateInZOrderAndCloseWithVeto)
{
    MainFrame frame;
    ASSERT_TRUE(frame.Create(u"Frame", 0));
    frame.Show();
    struct Child : MdiChild {
        bool allowClose = true;
        // The answer decides whether Close may go on, so the test can refuse once and then allow
        // it.
        bool OnClose() override { return allowClose; }
    };
    auto* a = new Child;
    auto* b = new Child;
    ASSERT_TRUE(a->Create(&frame, u"A", {200, 100}));
    ASSERT_TRUE(b->Create(&frame, u"B", {200, 100}));
    a->Activate();
    b->Activate();
    // The activation is waited for and not taken as done at once.
    ASSERT_TRUE(PumpUntil([&] { return frame.ActiveChild() == b; }));
    a->Activate();
    ASSERT_TRUE(PumpUntil([&] { return frame.ActiveChild() == a; }));
    auto order = frame.ChildrenInZOrder();
    ASSERT_EQ(order.size(), 2u);
    // The active child comes first in the order, so A, activated last, is in front of B.
    EXPECT_EQ(order[0], a);
    EXPECT_EQ(order[1], b);
    // The size given to Create is that of the client area, without title bar and borders.
    EXPECT_EQ(a->Client()->GetClientRect(), (Rect{0, 0, 200, 100}));

    a->ShowMinimized();
    EXPECT_TRUE(a->IsMinimized());
    a->Restore();
    EXPECT_FALSE(a->IsMinimized());
    frame.Cascade();
    frame.Tile();

    b->allowClose = false;
    b->Close();
    // The refusal leaves the window as it was. The same call succeeds once the handler allows it.
    EXPECT_TRUE(b->IsCreated());
    b->allowClose = true;
    b->Close();
    // Closing may finish only in the loop, so its end is waited for before the object is deleted.
    ASSERT_TRUE(PumpUntil([&] { return !b->IsCreated(); }));
    EXPECT_EQ(frame.ChildrenInZOrder().size(), 1u);
    delete b;
    delete a;
}

// Tile shares the area among the shown windows without overlap and leaves a
// minimised window minimised where it was; the active window stays active.
TEST(WindowTile, SharesTheAreaAndLeavesMinimisedWindowsAlone)
{
    MainFrame frame;
    ASSERT_TRUE(frame.Create(u"tile", 0, {0, 0, 1200, 900}));
    frame.Show();
    std::vector<std::unique_ptr<MdiChild>> children;
    for (int i = 0; i < 4; ++i) {
        children.push_back(std::make_unique<MdiChild>());
        ASSERT_TRUE(children.back()->Create(&frame, u"child", {300, 200}));
        children.back()->Show();
    }
    children[1]->ShowMinimized();
    Application::ProcessPending();
    // Taken after the pending events, so it is the settled place of the minimised window that Tile
    // has to leave alone.
    const Rect iconRect = children[1]->GetRect();
    children[2]->Activate();
    // The order of the tiles below depends on which window is active, so the activation must be
    // through before Tile.
    ASSERT_TRUE(PumpUntil([&] { return frame.ActiveChild() == children[2].get(); }));
    frame.Tile();
    Application::ProcessPending();
    EXPECT_TRUE(children[1]->IsMinimized());
    EXPECT_EQ(children[1]->GetRect(), iconRect);
    EXPECT_EQ(frame.ActiveChild(), children[2].get());
    // three shown windows: two above, one below widened to the whole width
    const Rect a = children[0]->GetRect(), c = children[2]->GetRect(), d = children[3]->GetRect();
    EXPECT_EQ(a.top, c.top);
    // Shared edges show that the tiles neither overlap nor leave a gap: the first ends where the
    // third begins, and the fourth starts at their lower edge.
    EXPECT_EQ(a.right, c.left);
    EXPECT_EQ(d.top, a.bottom);
    EXPECT_EQ(d.left, a.left);
    EXPECT_EQ(d.right, c.right);
    // Half of a frame 1200 wide is about 600, so a window still at its made width of 300 has not
    // been tiled.
    EXPECT_GT(a.Width(), 300);
    EXPECT_GT(d.Height(), 150);
}

// Cascade steps the windows down and right, each keeping its size and never
// going below its minimum (no window ends as a bare title bar).
TEST(WindowCascade, KeepsUsableWindowSizes)
{
    MainFrame frame;
    ASSERT_TRUE(frame.Create(u"cascade", 0, {0, 0, 1200, 900}));
    frame.Show();
    std::vector<std::unique_ptr<MdiChild>> children;
    const Size sizes[] = {{420, 300}, {600, 380}, {300, 200}};
    for (const Size& s : sizes) {
        children.push_back(std::make_unique<MdiChild>());
        ASSERT_TRUE(children.back()->Create(&frame, u"unit", s));
        children.back()->Show();
    }
    // Larger than the 300 by 200 this child was made with, so Cascade has to enlarge it to at
    // least 500 by 350.
    children[2]->SetMinTrackSize({500, 350});
    std::vector<Rect> before;
    for (auto& c : children)
        before.push_back(c->GetRect());
    frame.Cascade();
    Application::ProcessPending();
    std::vector<Rect> after;
    for (auto& c : children)
        after.push_back(c->GetRect());
    for (size_t i = 0; i < children.size(); ++i) {
        // Each window keeps at least its width, with the frame's 1200 as the most that may be
        // asked for.
        EXPECT_GE(after[i].Width(), std::min(before[i].Width(), 1200)) << i;
        EXPECT_GE(after[i].Height(), 150) << i;
        EXPECT_GE(children[i]->Client()->GetClientRect().Height(), 100) << i;
    }
    EXPECT_GE(after[2].Width(), 500);
    EXPECT_GE(after[2].Height(), 350);
    // Each next window one step down and right of the one before.
    std::vector<Rect> byTop = after;
    // Sorted by top edge, because the cascade need not follow the order in which the children were
    // made.
    std::sort(byTop.begin(), byTop.end(), [](const Rect& a, const Rect& b) { return a.top < b.top; });
    for (size_t i = 1; i < byTop.size(); ++i) {
        EXPECT_GT(byTop[i].top, byTop[i - 1].top);
        EXPECT_GT(byTop[i].left, byTop[i - 1].left);
    }
    children.clear();
}

TEST(Application, LastResortCatchesWhatAHandlerThrows)
{
    struct Thrower : Window {
        intptr_t OnMessage(unsigned msg, uintptr_t, intptr_t) override
        {
            // Message 1 throws, any other one quits with 3. So a result of 3 shows that the loop
            // outlived the exception and still served the second message.
            if (msg == 1)
                throw std::runtime_error("disk full");
            Application::Instance()->Quit(3);
            return 0;
        }
    } w;
    ASSERT_TRUE(w.CreateTopLevel(u"thrower", {0, 0, 10, 10}));
    Application* app = Application::Instance();
    std::vector<std::string> caught;
    app->SetLastResortHandler([&](const std::string& what) {
        caught.push_back(what);
        // True takes the exception as dealt with, and the loop goes on to the next message.
        return true; // keep running
    });
    w.Post(1);
    w.Post(2);
    EXPECT_EQ(app->Run(), 3);
    EXPECT_EQ(caught, std::vector<std::string>{"disk full"});

    // A handler that answers false ends the loop with exit code 1.
    app->SetLastResortHandler([](const std::string&) { return false; });
    w.Post(1);
    // Only the throwing message is posted, so nothing but the handler's false answer can end this
    // run.
    EXPECT_EQ(app->Run(), 1);
    // The first handler captured a local list, and any handler left behind would catch the
    // exceptions of later tests.
    app->SetLastResortHandler(nullptr);
}

// A workspace child without an icon of its own shows the program's icon in
// its title bar, not the toolkit's logo: the picture of the child holds the
// icon's colour (a magenta no style draws) at the title bar's left end.
TEST(Frames, AChildWithoutAnIconOfItsOwnShowsTheProgramsIcon)
{
    OsTempFolder tmp;
    const Color magenta = 0xFF00FF;
    const std::string iconFile = tmp.Path("icon.png");
    ASSERT_TRUE(Image(32, 32, magenta).SavePng(iconFile));
    std::ifstream in(iconFile, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as the declaration
    // of a function.
    const std::vector<unsigned char> icon((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    MainFrame frame;
    ASSERT_TRUE(frame.Create(u"Frame", 0, {0, 0, 800, 600}));
    // Given to the frame only; the child made below gets no icon and has to take this one.
    ASSERT_TRUE(frame.SetFrameIcon(icon));
    frame.Show();
    MdiChild child;
    ASSERT_TRUE(child.Create(&frame, u"Analysis", {300, 200}));
    child.Show();
    child.Activate();
    Application::ProcessPending();
    const std::string shot = tmp.Path("child.png");
    ASSERT_TRUE(SaveScreenshot(child, shot));
    Image picture;
    ASSERT_TRUE(picture.LoadFromFile(shot));
    int iconPixels = 0;
    // Searches the top left corner of 40 by 30 pixels, cut to the picture's size so that no pixel
    // outside it is read.
    for (int y = 0; y < std::min(30, picture.Height()); ++y)
        for (int x = 0; x < std::min(40, picture.Width()); ++x)
            iconPixels += picture.Pixel(x, y) == magenta ? 1 : 0;
    // Asks for more than 30 matching pixels and not the full icon, since the title bar may draw it
    // smaller; at 16 by 16 there would still be 256.
    EXPECT_GT(iconPixels, 30) << shot;
    child.Destroy();
}

// A modal dialog that sizes itself in place while it starts (as the form
// dialogs do) still opens centred on the window it belongs to, not at the
// screen's corner over the owner's menu bar.
TEST(Dialogs, AModalDialogOpensCentredOnItsOwner)
{
    LoadFixtures();
    MainFrame frame;
    ASSERT_TRUE(frame.Create(u"Owner", 0, {0, 0, 700, 500}));
    frame.Show();
    Application::ProcessPending();
    struct Growing : FixtureDialog {
        Rect shown;
        bool OnInitDialog() override
        {
            const Rect r = GetRect();
            // The top left corner stays and only the size grows, by 40 and 20, so the dialog
            // resizes itself before it is shown.
            Move(Rect::FromSize(r.left, r.top, r.Width() + 40, r.Height() + 20));
            Post(1, 0, 0); // once the modal loop runs
            return true;
        }
        intptr_t OnMessage(unsigned, uintptr_t, intptr_t) override
        {
            // Read while the dialog is up, since its place cannot be asked for after the modal
            // run.
            shown = GetScreenRect();
            EndDialog(IDOK);
            return 0;
        }
    } dialog;
    ASSERT_EQ(dialog.DoModal(&frame), IDOK);
    const Rect owner = frame.GetScreenRect();
    // Compares the centres: the middle of the dialog less the middle of the owner, which is 0 for
    // an exact fit. The limits leave some room for window frames.
    const int dx = (dialog.shown.left + dialog.shown.right) / 2 - (owner.left + owner.right) / 2;
    const int dy = (dialog.shown.top + dialog.shown.bottom) / 2 - (owner.top + owner.bottom) / 2;
    EXPECT_LE(std::abs(dx), 20) << dialog.shown.left << "," << dialog.shown.top;
    EXPECT_LE(std::abs(dy), 30) << dialog.shown.left << "," << dialog.shown.top;
    EXPECT_GT(dialog.shown.top, owner.top + 40) << "below the owner's menu bar";
}

TEST(Frames, FormViewFromATemplateInsideAnMdiChild)
{
    LoadFixtures();
    MainFrame frame;
    ASSERT_TRUE(frame.Create(u"Frame", 0));
    frame.Show();
    MdiChild child;
    ASSERT_TRUE(child.Create(&frame, u"Sample"));
    // Uses the dialog template as the content of a child window, so the same fixture serves as a
    // form.
    FormView view(990100);
    ASSERT_TRUE(view.Create(child.Client(), 59648));
    // Fits the child around the template; without this it would keep the size it was given by
    // default.
    child.SetClientSize(view.TemplateSize());
    child.Show();
    child.Activate();
    EXPECT_EQ(child.Client()->GetClientRect().Width(), view.TemplateSize().cx);
    EXPECT_EQ(view.GetDlgItem(1003)->GetText(), u"initial");
    EXPECT_EQ(child.Client()->GetDlgItem(59648), &view);
    // The controls follow the template's tab order.
    Window* edit = view.GetDlgItem(1003);
    // Control 1004 follows 1003 in the template and both have the tabstop flag.
    EXPECT_EQ(edit->NextTabStop(), view.GetDlgItem(1004));
    child.Destroy();
    // The view sits in the child's client area and goes with it, though its C++ object lives on
    // until the test ends.
    EXPECT_FALSE(view.IsCreated());
}

TEST(Dialogs, DialogUnitsFollowTheFont)
{
    DialogUnits small = DialogBaseUnits(Font(u"Sans Serif", 8));
    DialogUnits large = DialogBaseUnits(Font(u"Sans Serif", 16));
    EXPECT_GT(small.baseX, 0);
    EXPECT_GT(large.baseX, small.baseX);
    EXPECT_GT(large.baseY, small.baseY);
    // Four horizontal units are one average character; eight vertical ones a line.
    EXPECT_EQ(small.ToPixels(0, 0, 4, 8), Rect::FromSize(0, 0, small.baseX, small.baseY));
}

// The average width is the alphabet's extent as the sum of its letters'
// advances, without kerning or shaping: the dialog font of the resources
// (DejaVu Sans 8, also what "Sans Serif" draws with) gives 7 x 13 pixels.
// DejaVu Serif 10 tells the sum (439 pixels: 8) from the width of the
// alphabet shaped as one run (444 pixels: 9). Asked again, a font answers
// the same.
TEST(Dialogs, DialogUnitsComeFromTheSumOfTheLettersAdvances)
{
    // One face at one size with the units expected of it. Averaged over 52 letters, 439 pixels
    // give 8.44 and so 8, while 444 give 8.54 and would round up to 9, which is why the serif case
    // tells the two ways apart.
    struct Case {
        const char16_t* face;
        double points;
        bool bold;
        int baseX, baseY;
    };
    for (const Case& c : {Case{u"DejaVu Sans", 8, false, 7, 13}, Case{u"Sans Serif", 8, false, 7, 13},
                          Case{u"DejaVu Serif", 10, false, 8, 15}, Case{u"DejaVu Sans", 8, true, 8, 13}}) {
        // The face names are plain ASCII, so each 16-bit unit can be narrowed to a char for the
        // trace.
        SCOPED_TRACE(std::string(c.face, c.face + std::char_traits<char16_t>::length(c.face)) + " "
                     + std::to_string(c.points) + (c.bold ? " bold" : ""));
        // The second round asks for the same font again and must get the same numbers.
        for (int twice = 0; twice < 2; ++twice) {
            const DialogUnits du = DialogBaseUnits(Font(c.face, c.points, c.bold));
            EXPECT_EQ(du.baseX, c.baseX);
            EXPECT_EQ(du.baseY, c.baseY);
        }
    }
}

TEST(Window, NeverCreatedWindowEndsOnceWhenDestroyed)
{
    struct Counting : Window {
        // Two counters, since a window reports its end in two steps and each has to come exactly
        // once.
        int destroyed = 0, finals = 0;
        void OnDestroy() override { ++destroyed; }
        void OnFinalDestroy() override { ++finals; }
    };
    Counting never;
    never.Destroy();
    // The first call has already ended the window, so this one must not report it again.
    never.Destroy();
    EXPECT_EQ(never.destroyed, 1);
    EXPECT_EQ(never.finals, 1);
    // A made window ends once, with its native window.
    Counting made;
    ASSERT_TRUE(made.CreateTopLevel(u"made", Rect::FromSize(0, 0, 50, 50)));
    made.Destroy();
    // The native window is already gone here, and both counts have to stay at 1.
    made.Destroy();
    EXPECT_EQ(made.destroyed, 1);
    EXPECT_EQ(made.finals, 1);
}

TEST(ListViewColumns, DisplayOrderAndWidths)
{
    plat::Window host;
    ASSERT_TRUE(host.CreateTopLevel(u"host", {0, 0, 300, 200}));
    plat::ListView list;
    ASSERT_TRUE(list.Create(&host, 5, {0, 0, 280, 180}));
    list.InsertColumn(0, u"Title", 100);
    // A width of 0 is allowed; the column still counts and has its place in the order.
    list.InsertColumn(1, u"V", 0);
    list.InsertColumn(2, u"More", 40);
    EXPECT_EQ(list.GetColumnOrder(), (std::vector<int>{0, 1, 2}));
    // The list names columns by index in the order they are shown, so column 1 now stands before
    // column 0.
    EXPECT_TRUE(list.SetColumnOrder({1, 0, 2}));
    EXPECT_EQ(list.GetColumnOrder(), (std::vector<int>{1, 0, 2}));
    // An order must name each of the three columns once. A repeated column and a list that is too
    // short are both refused, and the order set before stays.
    EXPECT_FALSE(list.SetColumnOrder({1, 1, 2}));
    EXPECT_FALSE(list.SetColumnOrder({1, 0}));
    EXPECT_EQ(list.GetColumnOrder(), (std::vector<int>{1, 0, 2}));
    // Widths go by column index, not by place: column 0 now stands second and is still addressed
    // as 0.
    EXPECT_TRUE(list.SetColumnWidth(0, 77));
    EXPECT_EQ(list.GetColumnWidth(0), 77);
    // The columns are 0 to 2, so there is no column 3 to set.
    EXPECT_FALSE(list.SetColumnWidth(3, 10));
}

} // namespace window_test
