#include <gtest/gtest.h>

#include <vector>

#include "foundation/CBaseUnits.h"
#include "foundation/CLogUI.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMFormDialog.h"
#include "forms/CMessagePost.h"
#include "forms/tests/FormsFixture.h"
#include "platform/draw/DC.h"
#include "platform/os/TestFolder.h"
#include "platform/testing/PictureInk.h"
#include "platform/window/Controls.h"
#include "platform/window/Screen.h"

namespace dialogs_test {

using namespace formstest;

namespace {

constexpr unsigned PressMsg = 0x8001;

// A modal dialog that presses a control once its run has begun.
struct Pressing : CMMFormDialog {
    Pressing(int templateId, int press, const CStr& title = CStr()) : CMMFormDialog(&MainFrame(), templateId, title), press(press) {}
    int press;
    CStr captionSeen;
    bool OnInitDialog() override
    {
        const bool answer = CMMFormDialog::OnInitDialog();
        captionSeen = CStr(plat::Window::GetText());
        Post(PressMsg);
        return answer;
    }
    intptr_t OnMessage(unsigned msg, uintptr_t w, intptr_t l) override
    {
        if (msg == PressMsg) {
            if (auto* b = dynamic_cast<plat::Button*>(GetDlgItem(press)))
                b->Click();
            else // a control without a field: its click as the dialog hears it
                OnCommand(press, plat::Notify::Clicked, GetDlgItem(press));
            return 0;
        }
        return CMMFormDialog::OnMessage(msg, w, l);
    }
};

struct GoneFlag : CMMFormDialog::IObserver {
    int calls = 0;
    void OnDialogGone() override { ++calls; }
};

struct Tracked : CMMFormDialog {
    Tracked(int id, bool* deleted) : CMMFormDialog(&MainFrame(), id), deleted(deleted) {}
    ~Tracked() override { *deleted = true; }
    bool* deleted;
};

class DialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LoadTemplates();
        MainFrame();
    }
    // The log service's files, in the test's own folder.
    OsTempFolder folder;
    CFileSpec LogFile() const { return CFileSpec(folder.Path("forms-test.log").c_str()); }
    CFileSpec SettingsFile() const { return CFileSpec(folder.Path("forms-test-none.ini").c_str()); }
};

} // namespace

TEST_F(DialogsTest, ModalRunAnswersOkThroughIdokAndThrough2124)
{
    {
        Pressing dlg(990500, plat::IDOK);
        EXPECT_TRUE(dlg.RunModal());
        EXPECT_FALSE(dlg.IsCancelled());
        ASSERT_NE(dlg.GetOkField(), nullptr);
        EXPECT_EQ(dlg.GetOkField()->GetControlId(), 1u);
    }
    {
        Pressing dlg(990501, 2124);
        EXPECT_TRUE(dlg.RunModal());
        EXPECT_EQ(dlg.GetOkField()->GetControlId(), 2124u); // 2124 wins over IDOK
    }
    {
        Pressing dlg(990500, plat::IDCANCEL);
        EXPECT_FALSE(dlg.RunModal());
        EXPECT_TRUE(dlg.IsCancelled());
    }
}

TEST_F(DialogsTest, MissingTemplateCountsAsCancelled)
{
    CMMFormDialog dlg(&MainFrame(), 987654);
    EXPECT_FALSE(dlg.RunModal());
    EXPECT_TRUE(dlg.IsCancelled());
    EXPECT_EQ(DialogCreateErrorText(987654), CStr(u"The dialog 987654 could not be shown."));
}

TEST_F(DialogsTest, CaptionIsFormattedWithTheTitle)
{
    struct Case {
        int templateId;
        const char16_t* title;
        const char16_t* caption;
    };
    const Case cases[] = {
        {990500, u"Sample", u"Fixture Sample form"},
        {990501, u"Sample", u"Plain caption"},
        {990500, u"", u"Fixture %1% form"},
    };
    for (const Case& c : cases) {
        Pressing dlg(c.templateId, plat::IDOK, CStr(c.title));
        dlg.RunModal();
        EXPECT_EQ(dlg.captionSeen, CStr(c.caption));
    }
}

TEST_F(DialogsTest, OkIsBlockedByAnInvalidCurrentFieldAndCancelWritesNothing)
{
    struct Invalid : CMMCheckField {
        using CMMCheckField::CMMCheckField;
        int Validate() override { return 2; }
    };
    short flag = 0;
    auto* dlg = new CMMFormDialog(&MainFrame(), 990500);
    auto* box = new Invalid(1004, &flag);
    dlg->AddField(box);
    ASSERT_TRUE(dlg->CreateModeless(&MainFrame()));
    dlg->SetCurrentField(box);
    box->plat::Button::SetCheck(plat::Button::Checked);
    box->SetModified(true);
    dlg->OnOK();
    EXPECT_TRUE(dlg->IsCreated());
    EXPECT_EQ(flag, 0);
    EXPECT_TRUE(dlg->IsCancelled());

    bool deleted = false;
    GoneFlag gone;
    dlg->AddObserver(&gone);
    dlg->OnCancel();
    EXPECT_FALSE(box->IsCommitEnabled());
    EXPECT_TRUE(PumpUntil([&] { return gone.calls == 1; }));
    EXPECT_EQ(flag, 0);
    (void)deleted;
}

namespace {

// What the fields of one dialog saw, kept apart from the dialog.
struct FieldTally {
    int live = 0;
    int unitCalls = 0;
};

// A button field that follows unit changes, as numeric fields do.
struct UnitFollowingButton : CMMButtonField, CBaseUnitsNotify {
    UnitFollowingButton(CMMBaseView* view, uint32_t id, FieldTally* tally) : CMMButtonField(view, id), tally(tally)
    {
        ++tally->live;
    }
    ~UnitFollowingButton() override { --tally->live; }
    void OnUnitsChanged() override { ++tally->unitCalls; }
    FieldTally* tally;
};

// Makes its fields anew each time it is shown, keeping the newest one.
struct RemadeFields : Pressing {
    explicit RemadeFields(FieldTally* tally) : Pressing(990500, plat::IDOK), tally(tally) {}
    bool AttachFields() override
    {
        save = new UnitFollowingButton(this, 1001, tally);
        AddField(save);
        return Pressing::AttachFields();
    }
    FieldTally* tally;
    UnitFollowingButton* save = nullptr;
};

} // namespace

TEST_F(DialogsTest, DialogShownTwiceKeepsOneFieldPerControlAndLeavesNoneBehind)
{
    FieldTally tally;
    {
        RemadeFields dlg(&tally);
        ASSERT_TRUE(dlg.RunModal());
        const size_t fieldsAfterOneRun = dlg.Fields().size();
        ASSERT_TRUE(dlg.RunModal());
        EXPECT_EQ(dlg.Fields().size(), fieldsAfterOneRun);
        EXPECT_EQ(tally.live, 1);
        EXPECT_EQ(dlg.FindField(1001), dlg.save); // the field the dialog works with
        tally.unitCalls = 0;
        CBaseUnitsNotify::NotifyUnitsChanged();
        EXPECT_EQ(tally.unitCalls, 1);
    }
    EXPECT_EQ(tally.live, 0);
    tally.unitCalls = 0;
    CBaseUnitsNotify::NotifyUnitsChanged(); // the dialog is gone: nobody of it hears this
    EXPECT_EQ(tally.unitCalls, 0);
}

namespace {

// Makes its field once, with the dialog, and notes what the box shows when
// each run begins.
struct KeptField : Pressing {
    explicit KeptField(short* flag) : Pressing(990500, plat::IDOK) { AddField(new CMMCheckField(1004, flag)); }
    bool OnInitDialog() override
    {
        const bool answer = Pressing::OnInitDialog();
        auto* box = dynamic_cast<plat::Button*>(GetDlgItem(1004));
        shown.push_back(box ? box->GetCheck() : -1);
        if (box && static_cast<int>(shown.size()) == clickOnRun)
            box->Click(); // the user changes the box, then OK
        return answer;
    }
    std::vector<int> shown;
    int clickOnRun = 0;
};

} // namespace

TEST_F(DialogsTest, AFieldMadeOnceShowsItsValueEveryTimeTheDialogIsShown)
{
    short flag = 1;
    KeptField dlg(&flag);
    ASSERT_TRUE(dlg.RunModal());
    ASSERT_TRUE(dlg.RunModal());
    EXPECT_EQ(flag, 1); // OK keeps what the box showed
    flag = 0;
    ASSERT_TRUE(dlg.RunModal());
    EXPECT_EQ(flag, 0);
    dlg.clickOnRun = 4;
    ASSERT_TRUE(dlg.RunModal());
    EXPECT_EQ(flag, 1); // the change made in the fourth showing is kept
    const std::vector<int> expected{plat::Button::Checked, plat::Button::Checked, plat::Button::Unchecked,
                                    plat::Button::Unchecked};
    EXPECT_EQ(dlg.shown, expected);
}

TEST_F(DialogsTest, TemplateWithoutOkHasNoOkField)
{
    auto* dlg = new CMMFormDialog(&MainFrame(), 990502);
    ASSERT_TRUE(dlg->CreateModeless(&MainFrame()));
    EXPECT_EQ(dlg->GetOkField(), nullptr);
    EXPECT_EQ(dlg->GetCancelField(), nullptr);
    dlg->OnFieldError(nullptr); // nothing to disable
    dlg->Destroy();
}

TEST_F(DialogsTest, ModelessDialogDeletesItselfAfterItsWindowIsGone)
{
    bool deleted = false;
    auto* dlg = new Tracked(990500, &deleted);
    GoneFlag gone;
    dlg->AddObserver(&gone);
    ASSERT_TRUE(dlg->CreateModeless(&MainFrame()));
    EXPECT_TRUE(dlg->IsModeless());
    dynamic_cast<plat::Button*>(dlg->GetDlgItem(plat::IDOK))->Click();
    EXPECT_FALSE(deleted); // the window goes once the loop runs
    EXPECT_TRUE(PumpUntil([&] { return deleted; }));
    EXPECT_EQ(gone.calls, 1);
}

TEST_F(DialogsTest, ModelessOwnerTakesItsDialogDown)
{
    bool deleted = false;
    auto* dlg = new Tracked(990500, &deleted);
    auto owner = CModelessOwner::Create(dlg, &MainFrame());
    ASSERT_TRUE(dlg->IsCreated());
    owner.reset();
    EXPECT_TRUE(deleted);

    // A dialog that went first is forgotten by its owner.
    bool deleted2 = false;
    auto* dlg2 = new Tracked(990500, &deleted2);
    auto owner2 = CModelessOwner::Create(dlg2, &MainFrame());
    dlg2->Destroy();
    EXPECT_TRUE(deleted2);
    EXPECT_EQ(owner2->GetDialog(), nullptr);
}

TEST_F(DialogsTest, MessageFormDialogWithOkStartingDisabled)
{
    auto* dlg = new CMessageFormDlg(&MainFrame(), 990500, true);
    auto* save = new CMMButtonField(1001);
    dlg->AddField(save);
    ASSERT_TRUE(dlg->CreateModeless(&MainFrame()));
    const plat::Size client = {dlg->GetClientRect().Width(), dlg->GetClientRect().Height()};
    ASSERT_TRUE(dlg->StatusBar().IsCreated());
    EXPECT_EQ(dlg->StatusBar().GetRect().top, client.cy - CMessageFormDlg::StatusBarHeight);
    EXPECT_EQ(dlg->StatusBar().GetRect().Height(), CMessageFormDlg::StatusBarHeight);
    EXPECT_FALSE(dlg->GetOkField()->IsEnabled());
    save->SetError(false, 2, false);
    save->SetError(true, 0, false);
    EXPECT_FALSE(dlg->GetOkField()->IsEnabled()); // clearing errors does not enable it
    dlg->SetCurrentField(save);
    dlg->ShowMessage(u"Shown");
    EXPECT_EQ(dlg->StatusBar().GetSimpleText(), u"Shown");
    dlg->Destroy();
}

TEST_F(DialogsTest, PostErrorDialogWithoutCancelCentresOk)
{
    const plat::res::DialogTemplate* t = plat::res::Dialog(1259);
    ASSERT_NE(t, nullptr);
    auto* dlg = new CMMPostErrorDlg(&MainFrame(), u"Disk full", true, false, u"Close");
    ASSERT_TRUE(dlg->CreateModeless(&MainFrame()));
    const plat::DialogUnits du = dlg->Units();
    const int okLeft = du.ToPixels(t->Control(1)->x, 0, 0, 0).left;
    const int cancelLeft = du.ToPixels(t->Control(2)->x, 0, 0, 0).left;
    EXPECT_EQ(dlg->GetDlgItem(plat::IDOK)->GetRect().left, (okLeft + cancelLeft) / 2);
    EXPECT_FALSE(dlg->GetDlgItem(plat::IDCANCEL)->IsShownFlag());
    EXPECT_EQ(dlg->GetDlgItem(plat::IDOK)->GetText(), u"Close");
    EXPECT_EQ(dlg->GetDlgItem(1007)->GetText(), u"Disk full");
    dlg->Destroy();
}

namespace {
using testing_support::DarkPixels;

// The start checks' three reasons, each ending its line, as a refused start
// lists them in the short box.
const std::u16string kThreeReasons =
    u"The analysis gas \"H2\" of Sample 1 (GA9B1.SMP) is not connected to a gas port of the unit.\n"
    u"The gas \"O2\" of pretreatment task 2 is not connected to a gas port of the unit.\n"
    u"The pretreatment gas \"CO\" is not connected to a gas port of the unit, so the analysis cannot start "
    u"with the pretreatment tasks as they are.\n";
} // namespace

// The short box of a refused start shows each reason whole: it grows until
// the last line of every reason shows in its picture, above the buttons;
// made larger, the text takes the room and still shows whole, the buttons
// stay at the foot; it is not made smaller than its whole text.
TEST_F(DialogsTest, PostErrorDialogShowsEveryReasonWholeAsOpenedAndResized)
{
    auto* dlg = new CMMPostErrorDlg(&MainFrame(), CStr(kThreeReasons), true, false);
    ASSERT_TRUE(dlg->CreateModeless(&MainFrame()));
    dlg->Show(true);
    Pump();
    plat::Window* text = dlg->GetTextWindow();
    plat::Window* ok = dlg->GetDlgItem(plat::IDOK);
    ASSERT_NE(text, nullptr);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(text, dlg->GetDlgItem(1007)); // short enough for the screen: no scrolling
    auto check = [&](const std::string& when) {
        SCOPED_TRACE(when);
        const plat::Rect client = dlg->GetClientRect();
        const plat::Rect t = text->GetRect();
        const std::string shot = folder.Path("post_error_" + when + ".png");
        ASSERT_TRUE(plat::SaveScreenshot(*dlg, shot));
        plat::Image picture;
        ASSERT_TRUE(picture.LoadFromFile(shot));
        ASSERT_EQ(picture.Width(), client.Width());
        plat::Image scratch(1, 1);
        plat::DC dc(scratch);
        dc.SetFont(text->GetFont());
        const unsigned flags = plat::Align::WordBreak | plat::Align::NoPrefix;
        const int line = dc.CalcTextRect(u"X", {0, 0, t.Width(), 0}, flags).Height();
        // Each reason's last line (where its last word stands) lies inside
        // the text's control, above the buttons, and shows ink.
        size_t end = 0;
        for (int reason = 1; reason <= 3; ++reason) {
            end = kThreeReasons.find(u'\n', end) + 1;
            const int bottom = t.top + dc.CalcTextRect(kThreeReasons.substr(0, end - 1), {0, 0, t.Width(), 0}, flags).Height();
            const plat::Rect lastLine{t.left, bottom - line, t.right, bottom};
            EXPECT_LE(lastLine.bottom, t.bottom) << "reason " << reason;
            EXPECT_LE(lastLine.bottom, ok->GetRect().top) << "reason " << reason;
            const plat::Rect shown{lastLine.left, lastLine.top, lastLine.right, std::min(lastLine.bottom, t.bottom)};
            EXPECT_GT(DarkPixels(picture, shown), 10) << "reason " << reason;
        }
        EXPECT_LE(t.bottom, ok->GetRect().top);
        EXPECT_LE(ok->GetRect().bottom, client.bottom);
        EXPECT_GE(ok->GetRect().left, 0);
        EXPECT_LE(ok->GetRect().right, client.right);
    };
    check("opened");
    const plat::Rect before = text->GetRect();
    const plat::Rect outer = dlg->GetRect();
    const int footRoom = dlg->GetClientRect().bottom - ok->GetRect().top;
    dlg->Move(plat::Rect::FromSize(outer.left, outer.top, dlg->GetClientRect().Width() + 160,
                                   dlg->GetClientRect().Height() + 90));
    Pump();
    EXPECT_GT(text->GetRect().Width(), before.Width());
    EXPECT_GT(text->GetRect().Height(), before.Height());
    EXPECT_EQ(dlg->GetClientRect().bottom - ok->GetRect().top, footRoom);
    check("enlarged");
    // Made as small as the user can, it still shows the whole text.
    dlg->Move(plat::Rect::FromSize(outer.left, outer.top, 100, 60));
    Pump();
    check("made_small");
    dlg->Destroy();
}

// A text taller than the screen leaves the box within the screen: the text
// scrolls in a read-only box that takes the room above the buttons.
TEST_F(DialogsTest, PostErrorDialogWithATextTallerThanTheScreenScrollsIt)
{
    std::u16string reasons;
    for (int i = 1; i <= 120; ++i)
        reasons += u"Sample " + CStr::FromUtf8(std::to_string(i)).Text() + u": the gas \"CO\" is not connected to a gas port of the unit.\n";
    auto* dlg = new CMMPostErrorDlg(&MainFrame(), CStr(reasons), true, false);
    ASSERT_TRUE(dlg->CreateModeless(&MainFrame()));
    dlg->Show(true);
    Pump();
    auto* box = dynamic_cast<plat::Edit*>(dlg->GetTextWindow());
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsReadOnly());
    EXPECT_TRUE(box->IsMultiLine());
    EXPECT_EQ(box->GetText(), reasons);
    const plat::Rect screen = plat::ScreenWorkArea(dlg);
    EXPECT_LE(dlg->GetRect().Height(), screen.Height());
    plat::Window* ok = dlg->GetDlgItem(plat::IDOK);
    EXPECT_LE(box->GetRect().bottom, ok->GetRect().top);
    EXPECT_LE(ok->GetRect().bottom, dlg->GetClientRect().bottom);
    EXPECT_GT(box->GetRect().Height(), dlg->GetClientRect().Height() / 2);
    dlg->Destroy();
}

TEST_F(DialogsTest, PostedMessageWindowRegistersWithTheLogService)
{
    plat::Application::Instance()->SetName("Palisor");
    CMessagePost::Install();
    CLogUI service(LogFile(), SettingsFile());
    EXPECT_EQ(service.ShowMessage(u"Calibration is due.", 1, nullptr, 1), 0);
    EXPECT_TRUE(service.IsPostedMessageOpen(u"Calibration is due."));
    // The window is a modeless dialog under the main window with the text in 1007.
    CMessagePost* post = nullptr;
    plat::Window* text = nullptr;
    PumpUntil([&] {
        for (plat::Window* top : MainFrame().Children())
            if (auto* d = dynamic_cast<CMessagePost*>(top)) {
                post = d;
                text = d->GetDlgItem(1007);
            }
        return post != nullptr;
    });
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(text->GetText(), u"Calibration is due.");
    EXPECT_EQ(post->plat::Window::GetText(), u"Palisor");
    EXPECT_EQ(post->GetTemplateId(), 1071);

    EXPECT_EQ(service.ShowMessage(u"Calibration is due.", 1, nullptr, 1), 0); // not a second time
    int posts = 0;
    for (plat::Window* top : MainFrame().Children())
        posts += dynamic_cast<CMessagePost*>(top) != nullptr;
    EXPECT_EQ(posts, 1);

    post->OnCancel();
    EXPECT_TRUE(PumpUntil([&] { return !service.IsPostedMessageOpen(u"Calibration is due."); }));
    CLogUI::SetProgramPostedMessage(nullptr);
}

// Both posted note windows (style 1 and style 0, the one a finished degas
// shows) close with an OK button of their own, not only the title bar's.
TEST_F(DialogsTest, EachPostedNoteClosesWithItsOkButton)
{
    plat::Application::Instance()->SetName("Palisor");
    CMessagePost::Install();
    CLogUI service(LogFile(), SettingsFile());
    for (int style : {1, 0}) {
        const std::u16string text = style ? u"The degas was stopped." : u"The degas is complete.";
        service.ShowMessage(text, 1, nullptr, style);
        CMessagePost* post = nullptr;
        PumpUntil([&] {
            for (plat::Window* top : MainFrame().Children())
                if (auto* d = dynamic_cast<CMessagePost*>(top))
                    post = d;
            return post != nullptr;
        });
        ASSERT_NE(post, nullptr) << style;
        EXPECT_EQ(post->GetTemplateId(), style ? 1071 : 1072);
        plat::Window* ok = post->GetDlgItem(plat::IDOK);
        ASSERT_NE(ok, nullptr) << style;
        EXPECT_TRUE(ok->IsShownFlag()) << style;
        EXPECT_FALSE(CStr(ok->GetText()).Trim().IsEmpty()) << style;
        // Its text is not covered by the button.
        EXPECT_LE(post->GetDlgItem(1007)->GetRect().bottom, ok->GetRect().top) << style;
        ASSERT_NE(post->GetDlgItemAs<plat::Button>(plat::IDOK), nullptr);
        post->GetDlgItemAs<plat::Button>(plat::IDOK)->Click();
        EXPECT_TRUE(PumpUntil([&] { return !service.IsPostedMessageOpen(text); })) << style;
    }
    CLogUI::SetProgramPostedMessage(nullptr);
}

TEST_F(DialogsTest, ModelessDialogThatCouldNotOpenIsReleasedWhenDestroyed)
{
    bool deleted = false;
    auto* dlg = new Tracked(990599, &deleted);   // no such template
    EXPECT_FALSE(dlg->CreateModeless(&MainFrame()));
    EXPECT_FALSE(dlg->IsCreated());
    dlg->Destroy();
    EXPECT_TRUE(deleted);
}

} // namespace dialogs_test
