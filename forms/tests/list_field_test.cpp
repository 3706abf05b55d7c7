#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/CMMFormDialog.h"
#include "forms/CMMFancyListCtrl.h"
#include "forms/CMMListBoxBase.h"
#include "forms/tests/FormsFixture.h"
#include "platform/window/Input.h"

namespace list_field_test {

using namespace formstest;

namespace {

const char* const ListTemplates = R"(
dialog 990710 "List fields" size 260 160 flags popup sysmenu
  control list 1401 "" 5 5 80 60 flags tabstop
  control combo 1402 "" 90 5 80 60 flags tabstop
  control listview 1403 "" 5 70 200 60 flags tabstop
  control list 1404 "" 175 5 80 60 flags tabstop multisel
  control combo 1405 "" 90 25 80 60 flags tabstop edit
  control checklist 1406 "" 175 70 80 60 flags tabstop
  control button 1 "OK" 200 140 50 14 flags default tabstop
end
)";

struct Form : CMMFormDialog {
    Form() : CMMFormDialog(nullptr, 990710) {}
};

struct Events {
    std::vector<std::string> log;
    void Listen(CMMField* f)
    {
        for (int kind : {EventClick, EventSelChange, EventDblClick, EventCommit})
            f->Subscribe(kind, this, [this, kind](zEvent* e) {
                log.push_back(std::to_string(kind) + ":" + std::to_string(e->second));
                return 0;
            }, 0);
    }
};

class ListFields : public FormTest<Form> {
protected:
    void SetUp() override
    {
        LoadTemplates();
        static bool loaded = false;
        if (!loaded) {
            loaded = true;
            std::string error;
            ASSERT_TRUE(plat::res::LoadText(ListTemplates, &error)) << error;
        }
        MainFrame();
    }
};

} // namespace

TEST_F(ListFields, ItemsKeptBeforeAttachKeepTheirDataAndSelection)
{
    auto* list = Add(new CMMListBoxField(1401));
    EXPECT_EQ(list->AddItemWithData(u"alpha", 10, false), 0);
    EXPECT_EQ(list->AddItemWithData(u"beta", 0x80000000u, true), 1);
    EXPECT_EQ(list->AddItemWithData(u"gamma", 0xFFFFFFF0u, false), 2);
    EXPECT_EQ(list->GetItemKind(), 1);
    EXPECT_EQ(list->FindStringExact(u"gamma"), 2); // asked of the kept items
    Open();
    EXPECT_TRUE(list->KeptItems().empty());
    ASSERT_EQ(list->GetCount(), 3);
    EXPECT_EQ(list->GetItemData(0), 10u);
    EXPECT_EQ(list->GetItemData(1), 0x80000000u);
    EXPECT_EQ(list->GetItemData(2), 0xFFFFFFF0u);
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_TRUE(list->IsSelected(1));
    // AddString stores "no data", and the control keeps all 32 bits.
    const int i = list->AddString(u"delta");
    EXPECT_EQ(list->GetItemData(i), CMMListBoxBase::NoData);
}

TEST_F(ListFields, TwoKeptItemsOfOneTextBothWriteTheFirst)
{
    auto* list = Add(new CMMListBoxField(1401));
    list->AddItemWithData(u"same", 1, false);
    list->AddItemWithData(u"same", 2, false);
    Open();
    EXPECT_EQ(list->GetItemData(0), 2u);
    EXPECT_EQ(list->GetItemData(1), 0u); // never written
}

TEST_F(ListFields, TaggedItemsCarryTheirTagAsData)
{
    auto* list = Add(new CMMListBoxField(1401));
    list->AddItemWithTag(u"one", 77, false);
    list->InsertItemWithTag(0, u"zero", 66, true);
    EXPECT_EQ(list->GetItemKind(), 2);
    EXPECT_EQ(list->KeptItems().front().data, CMMListBoxBase::NoData);
    Open();
    EXPECT_EQ(list->GetItemData(list->FindStringExact(u"zero")), 66u);
    EXPECT_EQ(list->GetItemData(list->FindStringExact(u"one")), 77u);
    EXPECT_EQ(list->GetItemText(list->GetCurSel()).ToUtf8(), "zero");
}

TEST_F(ListFields, UserSelectionCommitsAndRaisesEventsUnlessDisabled)
{
    auto* list = Add(new CMMListBoxField(1401));
    for (auto t : {u"a", u"b", u"c"})
        list->AddString(t);
    Events events;
    events.Listen(list);
    Open();
    list->plat::ListBox::SetFocus();
    Pump();
    plat::SendKey(list, plat::Key::Down);
    Pump();
    ASSERT_FALSE(events.log.empty());
    EXPECT_EQ(events.log.back(), "3:" + std::to_string(list->GetCurSel()));
    EXPECT_GE(list->GetCurSel(), 0);

    // Disabled: still enabled as a window (scrollable), but deaf.
    list->Disable();
    EXPECT_TRUE(list->plat::Window::IsEnabled());
    EXPECT_FALSE(list->IsEnabled());
    events.log.clear();
    form->SetModified(false);
    plat::SendKey(list, plat::Key::Down);
    Pump();
    EXPECT_TRUE(events.log.empty());
    EXPECT_FALSE(form->IsModified());
    EXPECT_EQ(list->SelectItem(0, true), -1);
}

TEST_F(ListFields, SetCurSelOfAListBoxCommitsAndRaisesEvent3)
{
    auto* list = Add(new CMMListBoxField(1401));
    for (auto t : {u"a", u"b", u"c"})
        list->AddString(t);
    Events events;
    events.Listen(list);
    Open();
    EXPECT_EQ(list->SetCurSel(2, true), 2);
    EXPECT_EQ(events.log, (std::vector<std::string>{"3:2"}));
    EXPECT_EQ(list->SelectString(u"b", true), 1);
    EXPECT_EQ(list->SelectString(u"zz", true), -1);
    EXPECT_EQ(list->GetCurSel(), 1); // a text not found changes nothing
    list->ResetContent();
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(list->GetCurSel(), -1);
}

TEST_F(ListFields, MultipleSelectionListAnswersEverySelectedIndex)
{
    auto* list = Add(new CMMListBoxField(1404));
    for (auto t : {u"a", u"b", u"c", u"d"})
        list->AddString(t);
    Open();
    list->SelectItem(1, true);
    list->SelectItem(3, true);
    EXPECT_EQ(list->GetSelectedIndices(), (std::vector<int>{1, 3}));
    list->SelectItem(1, false);
    EXPECT_EQ(list->GetSelectedIndices(), (std::vector<int>{3}));
}

TEST_F(ListFields, ComboSelectsByPrefixAndReadsTheControlSelection)
{
    auto* combo = Add(new CMMComboBoxField(1402));
    combo->AddItemWithData(u"Nitrogen", 28, false);
    combo->AddItemWithData(u"Argon", 40, false);
    combo->AddItemWithData(u"Krypton", 84, false);
    Events events;
    events.Listen(combo);
    Open();
    EXPECT_EQ(combo->SelectString(u"Kr", true), 2);
    EXPECT_EQ(combo->GetCurSel(), 2);
    EXPECT_EQ(combo->GetItemData(combo->GetCurSel()), 84u);
    EXPECT_EQ(combo->SelectString(u"Xe", true), -1);
    EXPECT_EQ(combo->GetSelectedIndices(), std::vector<int>{2}); // the control keeps its selection
    EXPECT_EQ(combo->SetCurSel(1, true), 1);
    EXPECT_TRUE(combo->IsSelected(1));
    EXPECT_TRUE(events.log.empty()); // a program selection raises no event
    EXPECT_TRUE(combo->GetEditText().IsEmpty());
}

TEST_F(ListFields, TypedComboFollowsItsVariable)
{
    int gas = 40;
    auto* combo = Add(new CMMComboBoxTypedField<int>(1402, &gas));
    combo->AddItemWithData(u"Nitrogen", 28, false);
    combo->AddItemWithData(u"Argon", 40, false);
    Open();
    EXPECT_EQ(combo->GetCurSel(), 1);
    combo->SetCurSel(0, true);
    EXPECT_EQ(combo->CommitChange(), 1);
    EXPECT_EQ(gas, 28);
    Close();

    // A variable matching no item: nothing selected, commit leaves it.
    form = new Form;
    int other = 5;
    auto* c2 = Add(new CMMComboBoxTypedField<int>(1402, &other));
    c2->AddItemWithData(u"Nitrogen", 28, false);
    Open();
    EXPECT_EQ(c2->GetCurSel(), -1);
    EXPECT_EQ(c2->CommitChange(), 0);
    EXPECT_EQ(other, 5);
    Close();
}

TEST_F(ListFields, EditableComboGivesItsTypedText)
{
    auto* combo = Add(new CMMComboBoxField(1405));
    Open();
    combo->plat::ComboBox::SetFocus();
    Pump();
    plat::TypeText(combo, u"abc");
    EXPECT_EQ(combo->GetEditText().ToUtf8(), "abc");
}

namespace {
// Rows carry their number as data; the sort code picks the direction.
int CompareRows(intptr_t a, intptr_t b, int code)
{
    return code > 0 ? static_cast<int>(a - b) : static_cast<int>(b - a);
}

std::vector<intptr_t> Order(CMMListCtrlField* list)
{
    std::vector<intptr_t> v;
    for (int i = 0; i < list->GetItemCount(); ++i)
        v.push_back(list->GetItemData(i));
    return v;
}

void Fill(CMMListCtrlField* list, std::initializer_list<int> values)
{
    list->AddColumn(0, u"Name", 10);
    list->AddColumn(1, u"Value", 8);
    for (int v : values) {
        const int i = list->InsertItem(-1, u"row" + std::u16string(1, char16_t(u'0' + v)));
        list->SetItemData(i, v);
    }
}
} // namespace

TEST_F(ListFields, ListViewSortsByColumnWithTheSortCodes)
{
    std::vector<int> codes;
    auto* list = Add(new CMMListCtrlField(1403, false, [&codes](intptr_t a, intptr_t b, int code) {
        codes.push_back(code);
        return CompareRows(a, b, code);
    }));
    Open();
    Fill(list, {2, 3, 1});
    EXPECT_EQ(list->GetColumnWidth(0), 10 * list->GetTextExtent(u"H").cx);

    // Without a sort column set by the owner, clicks sort nothing.
    list->ClickColumnHeader(1);
    EXPECT_EQ(Order(list), (std::vector<intptr_t>{2, 3, 1}));
    EXPECT_TRUE(codes.empty());

    list->sortColumn = 0;
    list->ascending = true;
    list->ClickColumnHeader(1); // a new column starts ascending
    EXPECT_EQ(Order(list), (std::vector<intptr_t>{1, 2, 3}));
    EXPECT_EQ(codes.back(), 2);
    EXPECT_EQ(list->GetSortIndicatorColumn(), 1);
    EXPECT_TRUE(list->IsSortIndicatorAscending());
    list->ClickColumnHeader(1); // the same column again reverses
    EXPECT_EQ(Order(list), (std::vector<intptr_t>{3, 2, 1}));
    EXPECT_EQ(codes.back(), -2);
    EXPECT_FALSE(list->IsSortIndicatorAscending());
    list->ClickColumnHeader(0);
    EXPECT_EQ(codes.back(), 1);
    EXPECT_EQ(Order(list), (std::vector<intptr_t>{1, 2, 3}));
}

TEST_F(ListFields, ListViewWithFewerThanThreeRowsIsNotSorted)
{
    int calls = 0;
    auto* list = Add(new CMMListCtrlField(1403, false, [&calls](intptr_t a, intptr_t b, int code) {
        ++calls;
        return CompareRows(a, b, code);
    }));
    Open();
    Fill(list, {2, 1});
    list->sortColumn = 0;
    list->ClickColumnHeader(0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Order(list), (std::vector<intptr_t>{2, 1}));
    EXPECT_EQ(list->GetSortIndicatorColumn(), -1);
}

TEST_F(ListFields, ListViewSelectionEventsAndDeselect)
{
    auto* list = Add(new CMMListCtrlField(1403, true));
    Events events;
    events.Listen(list);
    Open();
    Fill(list, {1, 2, 3});
    EXPECT_EQ(list->DeselectAll(-1), -1);
    list->SetItemSelected(0, true);
    list->SetItemSelected(2, true);
    EXPECT_EQ(list->GetSelectedCount(), 2);
    EXPECT_EQ(list->DeselectAll(0), 0);
    EXPECT_EQ(list->GetSelectedCount(), 1);
    EXPECT_EQ(list->DeselectAll(-1), 0);
    EXPECT_EQ(list->GetSelectedCount(), 0);

    // A user's key selects a row: a selection event.
    list->plat::ListView::SetFocus();
    Pump();
    plat::SendKey(list, plat::Key::Down);
    Pump();
    EXPECT_NE(std::find(events.log.begin(), events.log.end(), "3:0"), events.log.end());
    list->Disable();
    events.log.clear();
    plat::SendKey(list, plat::Key::Down);
    Pump();
    EXPECT_TRUE(events.log.empty());
}

TEST_F(ListFields, CheckListSelectsByCheckMarkAndReportsToggles)
{
    auto* list = Add(new CMMCheckListBoxField(1406));
    list->AddItemWithData(u"He", 4, false);
    list->AddItemWithData(u"Ne", 20, true);
    list->AddItemWithData(u"Ar", 40, false);
    Events events;
    list->Subscribe(EventCheckToggled, &events, [&events](zEvent* e) {
        events.log.push_back("7:" + std::to_string(e->second));
        return 0;
    }, 0);
    Open();
    EXPECT_FALSE(list->IsItemChecked(0));
    EXPECT_TRUE(list->IsItemChecked(1));
    EXPECT_EQ(list->GetItemData(2), 40u);
    EXPECT_EQ(list->SelectString(u"Ar", true), 2);
    EXPECT_TRUE(list->IsItemChecked(2));
    list->SetCheck(0, 2);
    EXPECT_FALSE(list->IsItemChecked(0)); // indeterminate is not checked
    form->SetModified(false);
    list->ToggleCheck(1);
    EXPECT_FALSE(list->IsItemChecked(1));
    EXPECT_EQ(events.log, (std::vector<std::string>{"7:1"}));
    EXPECT_TRUE(form->IsModified());
}

namespace {
struct MovableList : CMMFancyListCtrl {
    using CMMFancyListCtrl::CMMFancyListCtrl;
    std::vector<std::pair<int, int>> moves;
    void OnMoveEntry(int key, int caret) override { moves.emplace_back(key, caret); }
};
} // namespace

TEST_F(ListFields, FancyListColoursItemsAndAsksItsOwnerToMoveEntries)
{
    auto& owner = *new MovableList(form, 1401); // the view owns its sub-editors
    for (int i = 0; i < 4; ++i)
        owner.InsertItem(i, CStr(std::u16string(u"item") + char16_t(u'0' + i)), uint32_t(i),
                         i == 3, i == 1 ? plat::Rgb(0, 128, 0) : plat::Rgb(0, 0, 0));
    Open();
    CMMFancyListField* list = owner.GetListField();
    EXPECT_EQ(list->GetItemColour(1), plat::Rgb(0, 128, 0));
    EXPECT_EQ(list->GetItemColour(2), plat::Rgb(0, 0, 0));
    EXPECT_EQ(list->GetCurSel(), 3);
    list->plat::ListBox::SetFocus();
    Pump();
    plat::SendKey(list, plat::Key::Down, false, true); // Ctrl+Down on the last item: nothing
    Pump();
    EXPECT_TRUE(owner.moves.empty());
    plat::SendKey(list, plat::Key::Up, false, true);
    Pump();
    EXPECT_EQ(owner.moves, (std::vector<std::pair<int, int>>{{plat::Key::Up, 3}}));
    EXPECT_EQ(list->GetCurSel(), 3); // the owner moves the entry, not the list
    plat::SendKey(list, plat::Key::Up);
    EXPECT_EQ(list->GetCurSel(), 2);
    owner.DeleteItem(1);
    EXPECT_EQ(list->GetTextColour(1), plat::Rgb(0, 0, 0));
    EXPECT_EQ(list->GetItemText(1).ToUtf8(), "item2");
    Close();
}

} // namespace list_field_test
