/*
 * Drives the entry fields of a dialog the way a user does and checks what they show, refuse and
 * store. A test binds a field to a local variable with Add, lets Open create the form, then types,
 * pastes or moves the focus, and calls Pump before it looks at the results of a focus change. What
 * it looks at is the window text, the error kind, the background, the message and the variable
 * itself, because a field can show one thing while the variable still holds another. Moving the
 * focus to another control is the usual way to make a field commit.
 */
#include <gtest/gtest.h>

#include <locale>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "forms/CMMEditField.h"
#include "forms/CMMFormDialog.h"
#include "forms/CMMNumericEditField.h"
#include "forms/CMMStaticField.h"
#include "forms/tests/FormsFixture.h"
#include "foundation/Format.h"
#include "platform/window/Clipboard.h"
#include "platform/window/Input.h"
#include "foundation/tests/EnglishNumbers.h"
#include "foundation/tests/GermanNumbers.h"

namespace edit_field_test {

using namespace formstest;

namespace {

// Control 1301 takes the numeric fields, with 1300 as its label and 1302 as its units text. Edits
// 1303 and 1304 take the text fields and are also where the focus goes when a test has to leave a
// field, so both need to stay tabstop edits that can take it.
const char* const EditTemplates = R"(
dialog 990700 "Entry fields" size 220 120 flags popup sysmenu
  control static 1300 "Label" 5 5 40 10
  control edit 1301 "" 50 5 60 12 flags tabstop
  control static 1302 "" 115 5 40 10
  control edit 1303 "" 50 22 60 12 flags tabstop
  control edit 1304 "" 50 39 60 12 flags tabstop
  control static 1305 "" 50 56 100 10
  control button 1 "OK" 90 100 50 14 flags default tabstop
end
)";

constexpr plat::Color Red = plat::Rgb(255, 0, 0);
constexpr plat::Color White = plat::Rgb(255, 255, 255);

// Keeps each message shown on the form in order, as UTF-8, so that messages.back() is the latest
// one. The list starts empty, so back() may be read only after a step that is known to show a
// message.
struct Form : CMMFormDialog {
    Form() : CMMFormDialog(nullptr, 990700) {}
    std::vector<std::string> messages;
    void ShowMessage(const CStr& text) override { messages.push_back(text.ToUtf8()); }
};

class EditFields : public FormTest<Form> {
protected:
    void SetUp() override
    {
        LoadTemplates();
        // The templates are loaded once per process, not once per test. The flag is set before the
        // load, so a failed load is reported by the first test alone and is not tried again.
        static bool loaded = false;
        if (!loaded) {
            loaded = true;
            std::string error;
            ASSERT_TRUE(plat::res::LoadText(EditTemplates, &error)) << error;
        }
        MainFrame();
    }
    // Being a member, it is built before SetUp runs and lasts until the fixture is destroyed, so
    // it covers Open and Close as well as the typing.
    EnglishNumbers numbers; // the tests type numbers as an English user does
};

// Counts the commit and text-changed events of one field. The handlers hold a pointer to the
// counter, so it must outlive the events the field raises; the tests call Close while it is still
// in scope.
struct EventCounter {
    int commits = 0, changes = 0;
    void Listen(CMMField* f)
    {
        f->Subscribe(EventCommit, this, [this](zEvent*) { ++commits; return 0; }, 0);
        f->Subscribe(EventTextChanged, this, [this](zEvent*) { ++changes; return 0; }, 0);
    }
};

} // namespace

TEST_F(EditFields, TypingARefusedCharacterIsDroppedAndPastingItMarksKind4)
{
    double value = 1.5;
    // With two decimals the stored 1.5 is shown as "1.50".
    auto* f = Add(new CMMNumericEditField<double>(1301, &value, 8, 2, 1300, 1302));
    Open();
    EXPECT_EQ(f->plat::Window::GetText(), u"1.50");
    EXPECT_TRUE(f->IsRightAligned());
    f->plat::Edit::SetFocus();
    Pump();
    f->SetSel(0, -1);
    // The selection covers the whole text, so the first key replaces it. The x is refused as it is
    // typed and the 5 still arrives, which leaves "25" and no error.
    plat::TypeText(f, u"2x5");
    EXPECT_EQ(f->plat::Window::GetText(), u"25");
    EXPECT_EQ(f->GetErrorKind(), 0);

    f->SetSel(0, -1);
    plat::SetClipboardText(u"12a");
    // Pasted text is not filtered character by character: "12a" goes in whole and the field is
    // marked instead, so the user can see what was wrong with it.
    f->Paste();
    EXPECT_EQ(f->plat::Window::GetText(), u"12a");
    EXPECT_EQ(f->GetErrorKind(), 4);
    EXPECT_EQ(f->GetBackground(), Red);
    EXPECT_EQ(f->GetMessage().ToUtf8(), "The value is not a number as this locale writes numbers.");

    // Ctrl+V from the keyboard takes the same path.
    f->SetSel(0, -1);
    // This empties the field, and the kind is 0 although GetValue answers 1 for an empty text.
    plat::SendKey(f, plat::Key::Delete);
    EXPECT_EQ(f->GetErrorKind(), 0); // the Delete key tests for refused characters only
    f->SetSel(0, -1);
    plat::SetClipboardText(u"7");
    plat::SendKey(f, 'V', false, true);
    EXPECT_EQ(f->plat::Window::GetText(), u"7");
    EXPECT_EQ(f->GetErrorKind(), 0);
    EXPECT_EQ(f->GetBackground(), White);
    Close();
}

// A number is typed key by key and read by one rule in every locale: a
// grouping sign only between groups of three integer digits, blanks before
// and after it; any other text is refused and the field marked, nothing of
// what was typed is dropped ("0,15" under English once became 15).
TEST_F(EditFields, ATypedNumberIsReadByOneRuleInEveryLocale)
{
    // The English and German rows mirror each other with point and comma swapped. "1,234.5" has
    // three digits after its grouping sign and reads as 1234.5, while "0,15" and "12,34" have two
    // and are refused.
    const TypedNumber english[] = {{u"0,15", false, 0},  {u"1,234.5", true, 1234.5}, {u"2.5 ", true, 2.5},
                                   {u" 2.5", true, 2.5}, {u"-0.5", true, -0.5},      {u"12,34", false, 0},
                                   {u"2 5", false, 0}};
    const TypedNumber german[] = {{u"0.15", false, 0},  {u"1.234,5", true, 1234.5}, {u"2,5 ", true, 2.5},
                                  {u" 2,5", true, 2.5}, {u"-0,5", true, -0.5},      {u"12.34", false, 0},
                                  {u"2 5", false, 0}};
    ForEachTypedNumber(english, german, [&](const TypedNumber& c) {
        // Each round ends with Close, so a later round may find no form and has to make its own.
        if (!form)
            form = new Form;
        // No row reads as 7, so a variable that still holds 7 was not written.
        double value = 7;
        auto* f = Add(new CMMNumericEditField<double>(1301, &value, 10, 4, 1300, 1302));
        // The limits are wide enough for all rows, so a refusal here comes from the reading rule
        // (kind 4) and not from the range (kind 2).
        f->SetRange(-1e6, 1e6);
        Open();
        f->plat::Edit::SetFocus();
        Pump();
        f->SetSel(0, -1);
        plat::TypeText(f, c.typed);
        EXPECT_EQ(f->plat::Window::GetText(), c.typed); // every key stays
        double out = 0;
        if (c.reads) {
            EXPECT_EQ(f->GetErrorKind(), 0);
            EXPECT_EQ(f->GetBackground(), White);
            EXPECT_EQ(f->GetValue(out), 0);
            EXPECT_EQ(out, c.value);
            // Commits directly, without moving the focus, and the variable must then hold the very
            // number that was read.
            f->CommitChange();
            EXPECT_EQ(value, c.value);
        } else {
            EXPECT_EQ(f->GetErrorKind(), 4);
            EXPECT_EQ(f->GetBackground(), Red);
            EXPECT_EQ(f->GetMessage().ToUtf8(), "The value is not a number as this locale writes numbers.");
            EXPECT_EQ(form->messages.back(), f->GetMessage().ToUtf8());
            EXPECT_EQ(f->GetValue(out), 4);
            EXPECT_EQ(value, 7);
        }
        Close();
    });
    // A whole-number field the same way: "1.5" is no whole number, not 15.
    form = new Form;
    short count = 3;
    auto* f = Add(new CMMNumericEditField<short>(1301, &count, 6, 0));
    Open();
    f->plat::Edit::SetFocus();
    Pump();
    f->SetSel(0, -1);
    // The point stays in the text, unlike the x of "2x5", so the field shows "1.5" and is marked
    // rather than turning into 15.
    plat::TypeText(f, u"1.5");
    EXPECT_EQ(f->plat::Window::GetText(), u"1.5");
    EXPECT_EQ(f->GetErrorKind(), 4);
    EXPECT_EQ(count, 3);
    Close();
}

// A number beyond what a double holds is typed into a field that takes
// exponents: it is no infinity but a number outside the field's range,
// refused with the range text and changing nothing, in every locale.
TEST_F(EditFields, ANumberBeyondTheDoubleRangeIsRefusedWithTheRangeText)
{
    // The largest double is about 1.8e308, so 1e309 has the form of a number but no finite value.
    // 1.5e5 is 150000, inside the limits set below, and shows that exponents as such are accepted.
    const TypedNumber english[] = {{u"1e309", false, 0}, {u"-1e309", false, 0}, {u"1.5e5", true, 1.5e5}};
    const TypedNumber german[] = {{u"1e309", false, 0}, {u"-1e309", false, 0}, {u"1,5e5", true, 1.5e5}};
    ForEachTypedNumber(english, german, [&](const TypedNumber& c) {
        if (!form)
            form = new Form;
        double value = 7;
        auto* f = Add(new CMMNumericEditField<double>(1301, &value, 12, 3, 1, 1300, 1302, CUnitsList()));
        f->SetRange(-1e6, 1e6);
        Open();
        f->plat::Edit::SetFocus();
        Pump();
        f->SetSel(0, -1);
        plat::TypeText(f, c.typed);
        EXPECT_EQ(f->plat::Window::GetText(), c.typed);
        double out = 0;
        if (c.reads) {
            EXPECT_EQ(f->GetErrorKind(), 0);
            EXPECT_EQ(f->GetValue(out), 0);
            EXPECT_EQ(out, c.value);
        } else {
            EXPECT_EQ(f->GetErrorKind(), 2);
            EXPECT_EQ(f->GetBackground(), Red);
            const std::string range = f->GetMessage().ToUtf8();
            // Compares the start of the message and leaves the limits that follow it open, since
            // this runs in more than one locale.
            EXPECT_EQ(range.rfind("The value is outside the range ", 0), 0u) << range;
            EXPECT_EQ(form->messages.back(), range);
            // Kind 2 leaves out at 0 here. A number that a double can hold but that lies outside
            // the limits is written out with the same kind, as the 12 in the next test shows, so a
            // caller must go by the kind and not by the value.
            EXPECT_EQ(f->GetValue(out), 2);
            EXPECT_EQ(out, 0) << "read as a number"; // not infinity
            // Leaving the field does not commit it.
            form->GetWnd()->GetDlgItem(1303)->SetFocus();
            Pump();
            EXPECT_EQ(value, 7);
        }
        Close();
    });
}

TEST_F(EditFields, ValueOutsideTheRangeIsRefusedWithTheRangeText)
{
    double value = 5;
    auto* f = Add(new CMMNumericEditField<double>(1301, &value, 8, 2, 1300, 1302));
    f->SetRange(1, 10);
    Open();
    f->plat::Edit::SetFocus();
    Pump();
    f->SetSel(0, -1);
    // After the first key the text is "1", which lies in the range; the second key makes it 12,
    // above the limit of 10.
    plat::TypeText(f, u"12");
    EXPECT_EQ(f->GetErrorKind(), 2);
    EXPECT_EQ(f->GetBackground(), Red);
    EXPECT_EQ(f->GetMessage().ToUtf8(), "The value is outside the range from 1.00 to 10.00.");
    EXPECT_EQ(form->messages.back(), "The value is outside the range from 1.00 to 10.00.");
    double out = 0;
    EXPECT_EQ(f->GetValue(out), 2);
    EXPECT_EQ(out, 12); // the parsed value is written out even outside the limits

    // Leaving the field does not commit it.
    auto* other = form->GetWnd()->GetDlgItem(1303);
    other->SetFocus();
    Pump();
    EXPECT_EQ(value, 5);

    f->SetRange(5, 1); // an inverted range keeps the limits
    EXPECT_EQ(f->GetFormatter()->GetMinValue(), 1);
    EXPECT_EQ(f->GetFormatter()->GetMaxValue(), 10);
    // Setting a value from the program clears the error and writes the bound variable at once,
    // with no focus change. The message then goes from the refusal to the hint with the valid
    // range.
    f->SetValue(3);
    EXPECT_EQ(f->GetErrorKind(), 0);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(f->GetMessage().ToUtf8(), "Valid values: 1.00 to 10.00.");
    Close();
}

TEST_F(EditFields, ParseResultsByText)
{
    short s = 0;
    auto* f = Add(new CMMNumericEditField<short>(1301, &s, 6, 0));
    Open();
    // Kind 1 is an empty or blank text, 4 a text that is no number for this field, 2 a number out
    // of range. A short ends at 32767, so 70000 gives 2, while -32768 is its lowest value and
    // still reads.
    const std::pair<std::u16string, int> table[] = {
        {u"", 1}, {u"  ", 1}, {u"12", 0}, {u" -40 ", 0}, {u"12a", 4}, {u"70000", 2}, {u"1.5", 4}, {u"-32768", 0}};
    for (const auto& [text, kind] : table) {
        // Sets the text on the window itself, past the field's own SetText; GetValue parses what
        // the window shows at that moment.
        f->plat::Window::SetText(text);
        short out = 0;
        EXPECT_EQ(f->GetValue(out), kind) << plat::Utf16ToWide(text).size();
    }
    Close();
}

TEST_F(EditFields, ALimitAsShownIsInRange)
{
    double value = 1;
    auto* f = Add(new CMMNumericEditField<double>(1301, &value, 8, 2));
    f->SetRange(1, 2);
    EXPECT_TRUE(f->IsInRange(2.004));  // prints as 2.00
    EXPECT_FALSE(f->IsInRange(2.006)); // prints as 2.01
    // Prints as 1.00, the lower limit. The form is not opened in this test, as the range check
    // needs no window.
    EXPECT_TRUE(f->IsInRange(0.996));
    Close();
}

TEST_F(EditFields, LeavingAFieldThatShowsTheStoredValueWritesNothing)
{
    double value = 1.5;
    auto* f = Add(new CMMNumericEditField<double>(1301, &value, 8, 2));
    EventCounter events;
    events.Listen(f);
    Open();
    f->plat::Edit::SetFocus();
    Pump();
    f->SetSel(0, -1);
    plat::TypeText(f, u"1.5");
    EXPECT_TRUE(f->IsModified());
    // At two decimals this still prints as 1.50, the same number as the typed "1.5", so the field
    // sees nothing to store. A commit would show up as exactly 1.5 in the variable.
    value = 1.5000001; // a change the field must not overwrite when nothing was typed anew
    form->GetWnd()->GetDlgItem(1303)->SetFocus();
    Pump();
    EXPECT_FALSE(f->IsModified());
    EXPECT_EQ(value, 1.5000001);

    // A real edit commits once and raises one commit event.
    f->plat::Edit::SetFocus();
    Pump();
    f->SetSel(0, -1);
    // Starts the count afresh, so that the single commit expected below belongs to this edit
    // alone.
    events.commits = 0;
    plat::TypeText(f, u"2.25");
    EXPECT_GT(events.changes, 0);
    form->GetWnd()->GetDlgItem(1303)->SetFocus();
    Pump();
    EXPECT_EQ(value, 2.25);
    EXPECT_EQ(events.commits, 1);

    // Text set by the program raises no text-changed event.
    events.changes = 0;
    f->SetText(u"3.00");
    EXPECT_EQ(events.changes, 0);
    Close();
}

TEST_F(EditFields, AValueOutsideTheLimitsIsClampedAtAttach)
{
    unsigned short n = 500;
    auto* f = Add(new CMMNumericEditField<unsigned short>(1301, &n, 4, 0));
    f->SetRange(0, 100);
    // The clamp happens while the form opens and reaches the variable too: 500 becomes 100 in n
    // and in the text, so the field does not start out with an error.
    Open();
    EXPECT_EQ(n, 100);
    EXPECT_EQ(f->plat::Window::GetText(), u"100");
    EXPECT_EQ(f->GetErrorKind(), 0);
    EXPECT_EQ(f->GetLimitText(), 4); // an unsigned field gets no room for sign or point
    Close();
}

TEST_F(EditFields, AFieldOverAFormattedNumberKeepsTheSharedLimits)
{
    SNumberFormat fmt;
    fmt.width = 8;
    fmt.precision = 1;
    // The number refers to this formatter and the field to the number, so they are declared in
    // that order and outlive the form's Close.
    TFormatter<double> shared(0, 100, 50, fmt, fmt);
    TFormattedNumeric<double> number(&shared, 50);
    auto* f = Add(new CMMNumericEditField<double>(1301, &number));
    // The narrower range belongs to this field alone. The shared formatter keeps 100 as its
    // maximum, so other numbers that use it are not affected, yet the stored 50 is clamped to 10
    // on opening.
    f->SetRange(0, 10);
    EXPECT_EQ(shared.GetMaxValue(), 100);
    Open();
    EXPECT_EQ(f->GetErrorKind(), 0); // the stored value was clamped into the override at attach
    EXPECT_EQ(number.GetValue(), 10);
    EXPECT_EQ(f->GetLimitText(), 11);
    Close();
}

TEST_F(EditFields, ARequiredTextTurnsRedOnceAndIsAcceptedWhenLeftEmpty)
{
    CStr name(u"abc");
    // EmptyAllowed is not among the flags, which makes the text a required one.
    auto* f = Add(new CMMTextEditField(1303, &name, 10, 0x20, 0, 0));
    Open();
    EXPECT_EQ(f->GetLimitText(), 10);
    f->plat::Edit::SetFocus();
    Pump();
    f->SetSel(0, -1);
    plat::SendKey(f, plat::Key::Back);
    EXPECT_EQ(f->GetErrorKind(), 1);
    EXPECT_EQ(f->GetBackground(), Red);
    f->SetModified(true);
    // Leaving the field drops the error and stores the empty text. A numeric field in error
    // behaves differently: it keeps its old value when it is left.
    form->GetWnd()->GetDlgItem(1304)->SetFocus();
    Pump();
    EXPECT_EQ(f->GetErrorKind(), 0);
    EXPECT_TRUE(name.IsEmpty());
    Close();
}

TEST_F(EditFields, TextFieldCommitsItsTextAndRaisesChangeEvents)
{
    CStr name(u"abc");
    auto* f = Add(new CMMTextEditField(1303, &name, 0));
    EventCounter events;
    events.Listen(f);
    Open();
    EXPECT_EQ(f->plat::Window::GetText(), u"abc");
    EXPECT_EQ(events.changes, 0);
    f->plat::Edit::SetFocus();
    Pump();
    f->SetSel(0, -1);
    plat::TypeText(f, u"xy");
    // One event for each key: the x replaces the selected "abc" as a single change, then the y is
    // added. Filling in "abc" on opening raised none.
    EXPECT_EQ(events.changes, 2);
    EXPECT_TRUE(form->IsModified());
    form->GetWnd()->GetDlgItem(1304)->SetFocus();
    Pump();
    EXPECT_EQ(name.ToUtf8(), "xy");
    EXPECT_EQ(events.commits, 1);
    Close();
}

TEST_F(EditFields, UpperCaseBitTurnsTypedTextUpper)
{
    CStr code;
    auto* f = Add(new CMMTextEditField(1304, &code, 0, 0x20 | CMMEditField::EmptyAllowed | CMMEditField::ForceUpper, 0, 0));
    Open();
    f->plat::Edit::SetFocus();
    Pump();
    plat::TypeText(f, u"ab");
    // The text is already upper case while it is being typed, before the field is left or
    // committed.
    EXPECT_EQ(f->plat::Window::GetText(), u"AB");
    Close();
}

TEST_F(EditFields, UnitTextFollowsTheCurrentUnit)
{
    // The current unit is shared by the whole program, so it is put back at the end; otherwise
    // later tests would start with another pressure unit.
    const uint16_t saved = GetBaseUnits().GetCurrentUnit(Pressure_T::Instance());
    // Any two texts of the program stand for the unit names.
    const std::u16string first = CStr(1701).Text(), second = CStr(1705).Text();
    // Pairs unit codes with text ids: the saved unit shows text 1701 and the next code shows 1705,
    // each set between "P (" and ")".
    auto* t = Add(new CUnitText(1305, Pressure_T::Instance(), saved, 1701, uint16_t(saved + 1), 1705, 32000, 1705,
                                CStr(u"P ("), CStr(u")")));
    Open();
    EXPECT_EQ(t->plat::Window::GetText(), u"P (" + first + u")");
    // No Pump follows, so the text has to change within this call.
    GetBaseUnits().SetCurrentUnit(Pressure_T::Instance(), uint16_t(saved + 1));
    EXPECT_EQ(t->plat::Window::GetText(), u"P (" + second + u")");
    // A unit among none of the three codes: prefix and suffix only.
    GetBaseUnits().SetCurrentUnit(Pressure_T::Instance(), uint16_t(saved + 2));
    // The unit may not take this code, so the text is checked only if it did.
    if (GetBaseUnits().GetCurrentUnit(Pressure_T::Instance()) == uint16_t(saved + 2)) {
        EXPECT_EQ(t->plat::Window::GetText(), u"P ()");
    }
    GetBaseUnits().SetCurrentUnit(Pressure_T::Instance(), saved);
    Close();
}

TEST_F(EditFields, LabelAndUnitsFollowTheField)
{
    double value = 2;
    auto* f = Add(new CMMNumericEditField<double>(1301, &value, 8, 2, 1300, 1302));
    Open();
    // The label and the units text are greyed along with the edit; these are the three windows
    // that GetWindows counts.
    f->Disable();
    EXPECT_FALSE(form->GetWnd()->GetDlgItem(1300)->IsEnabled());
    EXPECT_FALSE(form->GetWnd()->GetDlgItem(1302)->IsEnabled());
    EXPECT_EQ(f->GetWindows().size(), 3u);
    f->SetUnitsText(u"cm");
    EXPECT_EQ(form->GetWnd()->GetDlgItem(1302)->GetText(), u"cm");
    EXPECT_FALSE(f->GetLabelField()->IsUsable());
    Close();
}

} // namespace edit_field_test
