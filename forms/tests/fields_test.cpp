/*
 * Tests buttons, radio groups and check boxes on a live modeless dialog. The usual path is to
 * create fields, hand them to the form with AddField and call Open, which creates the window and
 * attaches them to their controls. The test then clicks, or calls OnKillFocus or CommitChange
 * itself, and looks at the bound variable, the modified flags of field and form, and the OK
 * button. Calls qualified with plat::Window or plat::Button go past the field to the control, to
 * set a state behind its back or to see what really reached the window.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/CMMButtonField.h"
#include "forms/CMMFormDialog.h"
#include "forms/tests/FormsFixture.h"
#include "platform/window/Input.h"
#include "platform/window/Tooltip.h"

namespace fields_test {

using namespace formstest;

namespace {

// A modeless form dialog over the fixture form, kept for one test.
struct Form : CMMFormDialog {
    Form() : CMMFormDialog(nullptr, 990500) {}
    int errors = 0, cleared = 0;
    // Counts first and then hands on to the base class, so the dialog's own reaction to the error
    // still takes place.
    void OnFieldError(CMMField* f) override
    {
        ++errors;
        CMMFormDialog::OnFieldError(f);
    }
    void OnFieldErrorCleared(CMMField* f) override
    {
        ++cleared;
        CMMFormDialog::OnFieldErrorCleared(f);
    }
};

// Logs the id and answers 0, so subscribers asked later still get their turn.
struct Recorder {
    std::vector<std::string> log;
    int OnClick(zEvent* e)
    {
        log.push_back(std::to_string(e->id));
        return 0;
    }
};

// A field whose validation answers what the test sets.
struct ProbeField : CMMButtonField {
    explicit ProbeField(uint32_t id) : CMMButtonField(id) {}
    int validity = 0;
    int commits = 0;
    int Validate() override { return validity; }
    // The count is added to the real commit and does not replace it: the base call still runs, and
    // the tests look at the modified flags it leaves.
    int CommitChange() override
    {
        ++commits;
        return CMMButtonField::CommitChange();
    }
};

class FieldsTest : public ::testing::Test {
protected:
    // The form object already exists here, from the member initializer; the templates are loaded
    // before a test can call Open.
    void SetUp() override
    {
        LoadTemplates();
        MainFrame();
    }
    void TearDown() override
    {
        // An opened form deletes itself as its window goes; one that was
        // never opened is the test's to delete.
        if (form && form->IsCreated())
            form->Destroy();
        else
            delete form;
        Pump();
    }
    // ASSERT_TRUE leaves only this helper when it fails; the test body carries on after the call.
    void Open()
    {
        ASSERT_TRUE(form->CreateModeless(&MainFrame()));
    }
    // One form for each test, as gtest builds a new fixture object every time. A plain pointer,
    // because an opened form deletes itself.
    Form* form = new Form;
};

} // namespace

TEST_F(FieldsTest, StateSetBeforeTheControlExistsIsAppliedOnAttach)
{
    auto* save = new CMMButtonField(1001);
    auto* box = new CMMButtonField(1004);
    // Neither field has a window yet, so these calls are only remembered. Of Show and Hide on the
    // same field the later one wins.
    save->Disable();
    box->Show(true);
    box->Hide();
    save->SetText(u"&Store");
    EXPECT_FALSE(save->IsEnabled());
    form->AddField(save);
    form->AddField(box);
    Open();
    EXPECT_TRUE(save->IsCreated());
    EXPECT_FALSE(save->IsEnabled());
    EXPECT_FALSE(save->plat::Window::IsEnabled());
    EXPECT_FALSE(box->plat::Window::IsShownFlag());
    EXPECT_EQ(save->plat::Window::GetText(), u"&Store");
}

TEST_F(FieldsTest, AttachFailsForAMissingControl)
{
    // A field without a matching control does not stop the form from opening; the field just stays
    // uncreated, and a second Attach fails in the same way.
    auto* missing = new CMMButtonField(4242);
    form->AddField(missing);
    Open();
    EXPECT_FALSE(missing->IsCreated());
    EXPECT_FALSE(missing->Attach(form));
}

TEST_F(FieldsTest, ErrorMessagesByKind)
{
    // The text ids do not run in step with the kinds: 2 gives 1702, but 3 gives 1704. Kind 6 and
    // the unknown kinds 9 and -1 share 1700, so an unexpected number still has a message.
    const std::pair<int, int> table[] = {{0, 0}, {1, 1701}, {2, 1702}, {3, 1704}, {4, 1705}, {5, 1706},
                                         {6, 1700}, {7, 1708}, {8, 1709}, {9, 1700}, {-1, 1700}};
    for (auto [kind, id] : table)
        EXPECT_EQ(CMMField::ErrorTextId(kind), id) << kind;
    CMMButtonField f(1);
    // The message is kept in the field itself, which belongs to no form here; kind 0 empties it
    // again.
    f.SetErrorMessage(3);
    EXPECT_EQ(f.GetMessage(), CStr(1704));
    f.SetErrorMessage(0);
    EXPECT_TRUE(f.GetMessage().IsEmpty());
}

TEST_F(FieldsTest, KillFocusValidatesAndCommitsOnlyModifiedFields)
{
    auto* probe = new ProbeField(1001);
    form->AddField(probe);
    Open();
    // The validity is 0 at this point, so it is the unset modified flag alone that keeps the
    // commit from happening.
    probe->OnKillFocus(nullptr);
    EXPECT_EQ(probe->commits, 0);

    probe->SetModified(true);
    probe->validity = 2;
    probe->OnKillFocus(nullptr);
    EXPECT_EQ(probe->commits, 0);
    EXPECT_EQ(probe->GetErrorKind(), 2);
    EXPECT_EQ(form->errors, 1);
    EXPECT_FALSE(form->GetOkField()->IsEnabled()); // an error disables OK

    probe->validity = 4; // another failing kind: the view hears no more
    probe->OnKillFocus(nullptr);
    EXPECT_EQ(form->errors, 1);
    // The same holds for an error set directly instead of found by validation.
    probe->SetError(false, 5, false);
    EXPECT_EQ(form->errors, 1);

    // The field kept its modified flag through both failures, so this focus loss validates,
    // commits once and reports one cleared error.
    probe->validity = 0;
    probe->OnKillFocus(nullptr);
    EXPECT_EQ(probe->commits, 1);
    EXPECT_EQ(form->cleared, 1);
    EXPECT_FALSE(probe->IsModified());
    EXPECT_TRUE(form->IsModified());
    EXPECT_TRUE(form->GetOkField()->IsEnabled());
}

TEST_F(FieldsTest, CommitSwitchedOffNeitherMarksTheViewNorClearsModified)
{
    auto* probe = new ProbeField(1001);
    form->AddField(probe);
    Open();
    probe->SetCommitEnabled(false);
    probe->SetModified(true);
    // Calls the base commit past the overrides of the probe and the button. The 0 tells that
    // nothing was committed.
    EXPECT_EQ(probe->CMMField::CommitChange(), 0);
    EXPECT_TRUE(probe->IsModified());
    EXPECT_FALSE(form->IsModified());
}

TEST_F(FieldsTest, RadioClickRaisesTheGroupsEventThenTheButtons)
{
    short value = 0;
    // The group writes the position of the checked button into value, counted from 0: button 1012
    // is the third and gives 2.
    auto* group = new CMMRadioField(1010, 1012, &value);
    form->AddField(group);
    Open();
    ASSERT_EQ(group->Buttons().size(), 3u);
    Recorder rec;
    std::vector<std::string> order;
    // The recorder serves only as the owner here; the lambda does the logging. The group reports
    // the id and the window of its first button, 1010, although 1012 is the one clicked.
    group->Subscribe(EventClick, &rec, [&](zEvent* e) {
        order.push_back("group " + std::to_string(e->id));
        EXPECT_EQ(e->sender, static_cast<plat::Window*>(group->Buttons().front()));
        return 0;
    }, 0);
    CMMRadioButton* third = group->Button(1012);
    third->Subscribe(EventClick, &rec, [&](zEvent* e) {
        order.push_back("button " + std::to_string(e->id));
        return 0;
    }, 0);
    third->Click();
    EXPECT_EQ(order, (std::vector<std::string>{"group 1010", "button 1012"}));
    EXPECT_EQ(value, 2);
    EXPECT_TRUE(form->IsModified());
}

TEST_F(FieldsTest, RadioValueOutOfRangeStartsAtZero)
{
    // Three buttons allow 0 to 2, so 3 is out of range and the constructor already writes 0 back,
    // before any window exists.
    unsigned char big = 3;
    CMMRadioField group(1010, 1012, &big);
    EXPECT_EQ(big, 0);
    short later = 1;
    auto* attached = new CMMRadioField(1010, 1012, &later);
    later = 7; // changed after construction: attach resets it
    form->AddField(attached);
    Open();
    EXPECT_EQ(later, 0);
    EXPECT_EQ(attached->Button(1010)->GetCheck(), plat::Button::Checked);
}

TEST_F(FieldsTest, RadioCommitKeepsTheValueWithoutAnEnabledCheckedButton)
{
    short value = 1;
    auto* group = new CMMRadioField(1010, 1012, &value);
    form->AddField(group);
    Open();
    // Checked through the plain button, so the group hears of no click. Button 1012 would give 2,
    // but as it is disabled the commit answers 0 and the value stays 1.
    group->Button(1012)->plat::Button::SetCheck(plat::Button::Checked);
    group->Button(1012)->plat::Window::Enable(false);
    EXPECT_EQ(group->CommitChange(), 0);
    EXPECT_EQ(value, 1);

    form->SetCommitEnabledAll(false);
    // Enabled again, so that only the switched-off commit can keep the click on 1010 from writing
    // 0.
    group->Button(1012)->plat::Window::Enable(true);
    group->Button(1010)->Click();
    EXPECT_EQ(value, 1); // committing is off: the click changes nothing
}

TEST_F(FieldsTest, FocusMovingInsideARadioGroupDoesNotCommitIt)
{
    short value = 0;
    auto* group = new CMMRadioField(1010, 1012, &value);
    form->AddField(group);
    Open();
    group->SetModified(true);
    // The focus goes to a button of the same group, so the group as a whole has not lost it. A
    // null window, as in the second call, counts as leaving.
    group->OnKillFocus(group->Button(1011));
    EXPECT_TRUE(group->IsModified());
    group->OnKillFocus(nullptr);
    EXPECT_FALSE(group->IsModified());
}

TEST_F(FieldsTest, RadioStateRememberedBeforeAttach)
{
    short value = 0;
    auto* group = new CMMRadioField(1010, 1012, &value);
    // No button exists yet: the states are kept by control id and given to the buttons on attach.
    // 1010 is not named and keeps its normal state.
    group->EnableButton(1011, false);
    group->ShowButton(1012, false);
    EXPECT_FALSE(group->IsEnabled()); // not attached
    form->AddField(group);
    Open();
    EXPECT_TRUE(group->Button(1010)->plat::Window::IsEnabled());
    EXPECT_FALSE(group->Button(1011)->plat::Window::IsEnabled());
    EXPECT_FALSE(group->Button(1012)->plat::Window::IsShownFlag());
}

TEST_F(FieldsTest, CheckBoxCommitsAndDrivesItsRules)
{
    short flag = 5;
    short other = 0;
    auto* box = new CMMCheckField(1004, &flag);
    auto* target = new CMMCheckField(1005, &other);
    auto* save = new CMMButtonField(1001);
    // Rules can be set before the targets have controls. Open applies them for the starting flag:
    // target is enabled and save disabled. The target given true is the one that follows
    // box->Disable() at the end.
    box->EnableWhenChecked(target, true);
    box->DisableWhenChecked(save, false);
    form->AddField(box);
    form->AddField(target);
    form->AddField(save);
    Open();
    EXPECT_EQ(flag, 1); // any non-zero flag is written back as 1
    EXPECT_TRUE(box->IsChecked());
    EXPECT_TRUE(target->IsEnabled());
    EXPECT_FALSE(save->IsEnabled());

    box->Click(); // unchecks
    EXPECT_EQ(flag, 0);
    EXPECT_FALSE(target->IsEnabled());
    EXPECT_TRUE(save->IsEnabled());

    // Checking by a call applies the rules as a click does: target comes on and save goes off. The
    // steps below start from these states, which explains why save is still disabled at the end.
    box->SetCheck(true);
    box->Enable(false); // Enable(false) leaves the targets alone
    EXPECT_TRUE(target->IsEnabled());
    box->SetCheck(false); // a disabled box applies no rules
    EXPECT_TRUE(target->IsEnabled());
    box->Disable(); // disable-with-me targets follow
    EXPECT_FALSE(target->IsEnabled());
    EXPECT_FALSE(save->IsEnabled()) << "the last rule for save was applied before";
}

TEST_F(FieldsTest, IndeterminateCheckBoxCommitsAsZero)
{
    short flag = 1;
    auto* box = new CMMCheckField(1004, &flag);
    form->AddField(box);
    Open();
    // Set on the control itself, past the field. The commit does take place, as its answer 1
    // shows, and stores the third state like an unchecked box.
    box->plat::Button::SetCheck(plat::Button::Indeterminate);
    EXPECT_EQ(box->CommitChange(), 1);
    EXPECT_EQ(flag, 0);
}

TEST_F(FieldsTest, EnterOnAFocusedButtonIsAClick)
{
    auto* save = new CMMButtonField(1001);
    form->AddField(save);
    Open();
    Recorder rec;
    save->SubscribeClick(&rec, &Recorder::OnClick, 1001);
    // The exact comparison below also rules out a second click for the same key.
    plat::SendKey(save, plat::Key::Return);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"1001"}));
}

TEST_F(FieldsTest, IconButtonsShowTheirTextWithoutMnemonicAsTooltip)
{
    Open();
    // Created at once on the open form, without AddField. Both buttons of this test are locals, so
    // they are gone before TearDown destroys the form.
    CMMButtonField made(form, plat::Rect{10, 10, 60, 40}, 0, u"&Load data", 1500, 990600);
    ASSERT_TRUE(made.IsCreated());
    EXPECT_EQ(plat::GetToolTip(&made), u"Load data");
    EXPECT_EQ(made.plat::Window::GetText(), u"&Load data");

    // Taken before the replacement, since afterwards the id 1001 finds the new button.
    const plat::Rect before = form->GetDlgItem(1001)->GetRect();
    // Takes the place of the template's control 1001 along with its text and rectangle.
    CMMButtonField replaced(form, 1001, 990600, 0);
    ASSERT_TRUE(replaced.IsCreated());
    EXPECT_EQ(replaced.plat::Window::GetText(), u"&Save");
    EXPECT_EQ(replaced.GetRect(), before);
    EXPECT_EQ(form->GetDlgItem(1001), static_cast<plat::Window*>(&replaced));
}

} // namespace fields_test
