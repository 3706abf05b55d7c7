// The step list editor on a form, offscreen: rows, block pairs, the
// picker's offer, moves and the buttons' rules.

#include <gtest/gtest.h>

#include "forms/CMMFormDialog.h"
#include "forms/CMMListBoxBase.h"
#include "forms/tests/FormsFixture.h"
#include "platform/app/Application.h"
#include "platform/text/Collation.h"
#include "platform/window/Input.h"
#include "scripts/CScrAnlCommentStep.h"
#include "scripts/CScrAnlDoIfStart.h"
#include "scripts/CScrAnlRepeatStart.h"
#include "scripts/CScrAnlScript.h"
#include "scripts/CScrAnlScriptSubedit.h"
#include "scripts/CScrAnlWaitStep.h"
#include "scripts/CScrFamily.h"
#include "scripts/CScrShowIfButton.h"
#include "instrument/CScrScript7310.h"
#include "scripts/NScrSetValves.h"

#include <cstdlib>
#include <map>
#include "scripts/CScrRecordingSets.h"
#include <fstream>
#include <sstream>

namespace steplist_editor_test {

using namespace formstest;

namespace {
constexpr unsigned StepListDriveMsg = 0x8012;

const char* const StepListForm = R"(
dialog 990700 "Script" size 300 200 flags popup sysmenu
  control list 1506 "" 7 7 200 150 flags tabstop
  control static 1507 "" 7 160 200 10
  control button 1502 "Add" 210 7 60 14 flags tabstop
  control button 1503 "Edit" 210 23 60 14 flags tabstop
  control button 1504 "Delete" 210 39 60 14 flags tabstop
  control button 1505 "Clear" 210 55 60 14 flags tabstop
  control button 1511 "Copy" 210 71 60 14 flags tabstop
  control button 1528 "Up" 210 87 60 14 flags tabstop
  control button 1530 "Down" 210 103 60 14 flags tabstop
  control button 1 "OK" 190 180 50 14 flags default tabstop
  control button 2 "Cancel" 243 180 50 14 flags tabstop
end
dialog 990701 "Item" size 120 60 flags popup sysmenu
  control button 2308 "Show if..." 7 7 60 14 flags tabstop
  control button 2 "Cancel" 64 40 50 14 flags tabstop
end
)";

// The list editor with the new step's editor answered by the test.
struct AcceptingSubedit : CScrAnlScriptSubedit {
    using CScrAnlScriptSubedit::CScrAnlScriptSubedit;
    std::vector<uint16_t> edited;
    // What the "user" enters in the new step's editor.
    static std::function<void(CScrAnlStep&)>& Entry()
    {
        static std::function<void(CScrAnlStep&)> entry;
        return entry;
    }
    bool EditNewStep(CScrAnlStep& step, uint16_t) override
    {
        edited.push_back(step.GetStepKind());
        if (Entry())
            Entry()(step);
        return true;
    }
};

// A form with the step list editor; the test acts on it once it is shown,
// then the form is cancelled.
struct StepListForm_ : CMMFormDialog {
    StepListForm_(CScrAnlScript& script, bool mayChange, std::function<void(CScrAnlScriptSubedit&)> act)
        : CMMFormDialog(&MainFrame(), 990700), script(script), mayChange(mayChange), act(std::move(act))
    {
    }
    CScrAnlScript& script;
    bool mayChange;
    std::function<void(CScrAnlScriptSubedit&)> act;
    CScrAnlScriptSubedit* editor = nullptr;
    bool accepting = false;
    bool OnInitDialog() override
    {
        const bool answer = CMMFormDialog::OnInitDialog();
        editor = accepting ? new AcceptingSubedit(this, script, mayChange) : script.CreateEditor(this, mayChange);
        Post(StepListDriveMsg);
        return answer;
    }
    intptr_t OnMessage(unsigned msg, uintptr_t w, intptr_t l) override
    {
        if (msg == StepListDriveMsg) {
            act(*editor);
            dynamic_cast<plat::Button*>(GetDlgItem(plat::IDCANCEL))->Click();
            return 0;
        }
        return CMMFormDialog::OnMessage(msg, w, l);
    }
};

void RunOnForm(CScrAnlScript& script, bool mayChange, std::function<void(CScrAnlScriptSubedit&)> act,
               bool accepting = false)
{
    StepListForm_ form(script, mayChange, std::move(act));
    form.accepting = accepting;
    form.RunModal();
}

class ScrStepListEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        MainFrame();
        static bool loaded = false;
        if (!loaded) {
            loaded = true;
            std::string error;
            ASSERT_TRUE(plat::res::LoadText(StepListForm, &error)) << error;
        }
        Register7310Family();
    }

    static void Add(CScrAnlScript& script, uint16_t kind)
    {
        auto step = GetScriptFamily(0).GetPrototype(kind)->Clone();
        auto end = step->IsBlockStart() ? step->MakeBlockEnd() : nullptr;
        script.InsertStep(std::move(step), script.GetStepCount());
        if (end)
            script.InsertStep(std::move(end), script.GetStepCount());
    }
    static std::vector<uint16_t> Kinds(const CScrAnlScript& script)
    {
        std::vector<uint16_t> kinds;
        for (uint16_t i = 0; i < script.GetStepCount(); ++i)
            kinds.push_back(script.GetStep(i)->GetStepKind());
        return kinds;
    }
};
} // namespace

TEST_F(ScrStepListEditor, RowsAreNumberedIndentedAndBlockRowsBlue)
{
    CScrAnlScript script(0);
    Add(script, 1); // repeat start and end
    script.InsertStep(GetScriptFamily(0).GetPrototype(0)->Clone(), 1);
    Add(script, 0);
    ASSERT_EQ(Kinds(script), (std::vector<uint16_t>{1, 0, 2, 0}));
    RunOnForm(script, true, [&script](CScrAnlScriptSubedit& e) {
        const char* spaces[] = {"  ", "    ", "  ", "  "};
        for (uint16_t i = 0; i < 4; ++i) {
            const std::string expected =
                "  " + std::to_string(i + 1) + spaces[i] + script.GetStep(i)->GetDescription().ToUtf8();
            EXPECT_EQ(e.GetRowText(i).ToUtf8(), expected) << i;
            EXPECT_EQ(e.GetList()->GetListField()->GetItemText(i).ToUtf8(), expected) << i;
        }
        CMMFancyListField* list = e.GetList()->GetListField();
        EXPECT_EQ(list->GetCount(), 5); // and the empty "append" row
        EXPECT_TRUE(list->GetItemText(4).IsEmpty());
        EXPECT_EQ(list->GetTextColour(0), plat::Rgb(0, 0, 255));
        EXPECT_EQ(list->GetTextColour(2), plat::Rgb(0, 0, 255));
        EXPECT_NE(list->GetTextColour(1), plat::Rgb(0, 0, 255));
    });
}

TEST_F(ScrStepListEditor, AddingABlockStartInsertsItsEnd)
{
    CScrAnlScript script(0);
    for (uint16_t kind : {0, 12, 0})
        Add(script, kind);
    RunOnForm(script, true, [&script](CScrAnlScriptSubedit& e) {
        e.GetList()->GetListField()->SetCurSel(2, true);
        ASSERT_TRUE(e.InsertNewStep(2, 1));
        EXPECT_EQ(static_cast<AcceptingSubedit&>(e).edited, (std::vector<uint16_t>{1}));
        EXPECT_EQ(Kinds(script), (std::vector<uint16_t>{0, 12, 1, 2, 0}));
        EXPECT_EQ(e.GetSelectedRow(), 3);
        EXPECT_EQ(e.GetList()->GetListField()->GetCount(), 6);
        EXPECT_EQ(e.GetList()->GetListField()->GetItemText(4).ToUtf8(), e.GetRowText(4).ToUtf8());
    }, true);
}

TEST_F(ScrStepListEditor, DeletingABlockStartRemovesOnlyItsOwnEnd)
{
    CScrAnlScript script(0);
    Add(script, 1);
    script.InsertStep(GetScriptFamily(0).GetPrototype(1)->Clone(), 1);
    script.InsertStep(MakeRepeatStop(2), 2);
    script.InsertStep(GetScriptFamily(0).GetPrototype(0)->Clone(), 2);
    // [repeat, repeat, wait, end, end]
    ASSERT_EQ(Kinds(script), (std::vector<uint16_t>{1, 1, 0, 2, 2}));
    auto* inner = script.GetStep(1);
    RunOnForm(script, true, [&](CScrAnlScriptSubedit& e) {
        e.DeleteStep(0);
        EXPECT_EQ(Kinds(script), (std::vector<uint16_t>{1, 0, 2}));
        EXPECT_EQ(script.GetStep(0), inner);
        EXPECT_EQ(e.GetList()->GetListField()->GetCount(), 4);
        // Deleting an end removes its start: the wait stays.
        e.DeleteStep(2);
        EXPECT_EQ(Kinds(script), (std::vector<uint16_t>{0}));
        EXPECT_EQ(e.GetSelectedRow(), 1);
    });
}

TEST_F(ScrStepListEditor, PickerOffersWhatMayGoThere)
{
    CScrAnlScript script(0);
    Add(script, 14); // do-if and its end
    Add(script, 3);  // record start and its end
    const auto inDoIf = CScrAnlSelStep::CollectKinds(0, script.GetStepCount(), script.GetSteps(), 1);
    const auto inRecording = CScrAnlSelStep::CollectKinds(0, script.GetStepCount(), script.GetSteps(), 3);
    const auto after = CScrAnlSelStep::CollectKinds(0, script.GetStepCount(), script.GetSteps(), 4);
    auto has = [](const std::vector<uint16_t>& kinds, uint16_t k) {
        return std::find(kinds.begin(), kinds.end(), k) != kinds.end();
    };
    EXPECT_FALSE(has(inDoIf, 14));
    EXPECT_TRUE(has(inDoIf, 3));
    EXPECT_FALSE(has(inRecording, 3));
    EXPECT_TRUE(has(after, 3));
    EXPECT_TRUE(has(after, 14));
    for (const auto* kinds : {&inDoIf, &inRecording, &after})
        for (uint16_t end : {2, 4, 15})
            EXPECT_FALSE(has(*kinds, end)) << end;
    EXPECT_EQ(after.size(), 14u);
    // Sorted by kind name.
    const CScrFamily& family = GetScriptFamily(0);
    for (size_t i = 1; i < after.size(); ++i)
        EXPECT_LE(plat::CompareCollated(family.GetPrototype(after[i - 1])->GetKindName().Text(),
                                        family.GetPrototype(after[i])->GetKindName().Text()),
                  0);
}

TEST_F(ScrStepListEditor, MovesKeepBlockRowsApartAndButtonsFollowTheMode)
{
    CScrAnlScript script(0);
    Add(script, 0);
    Add(script, 1); // [wait, repeat, end]
    Add(script, 3); // record start and end
    RunOnForm(script, true, [&](CScrAnlScriptSubedit& e) {
        CMMFancyListField* list = e.GetList()->GetListField();
        list->SetCurSel(0, true);
        EXPECT_TRUE(e.OnMove(false)); // the wait moves into the block
        EXPECT_EQ(Kinds(script), (std::vector<uint16_t>{1, 0, 2, 3, 4}));
        EXPECT_EQ(e.GetSelectedRow(), 1);
        list->SetCurSel(2, true);
        EXPECT_FALSE(e.OnMove(false)); // an end never swaps with a start
        EXPECT_TRUE(e.GetList()->OnMoveKey(0x26, 1));
        EXPECT_EQ(Kinds(script), (std::vector<uint16_t>{0, 1, 2, 3, 4}));
        EXPECT_FALSE(e.GetList()->OnMoveKey(0x26, 0));

        // Copy: refused for a record start, offered for a wait.
        list->SetCurSel(3, true);
        e.UpdateButtons();
        EXPECT_FALSE(e.GetView()->GetWnd()->GetDlgItem(1511)->IsEnabled());
        list->SetCurSel(0, true);
        e.UpdateButtons();
        EXPECT_TRUE(e.GetView()->GetWnd()->GetDlgItem(1511)->IsEnabled());
        e.OnCopy();
        EXPECT_EQ(Kinds(script), (std::vector<uint16_t>{0, 0, 1, 2, 3, 4}));
        EXPECT_EQ(e.GetSelectedRow(), 1);
        // The empty last row: no edit, delete or copy.
        list->SetCurSel(6, true);
        e.UpdateButtons();
        for (int id : {1503, 1504, 1511})
            EXPECT_FALSE(e.GetView()->GetWnd()->GetDlgItem(id)->IsEnabled()) << id;
        EXPECT_TRUE(e.GetView()->GetWnd()->GetDlgItem(1502)->IsEnabled());
    });
    RunOnForm(script, false, [&](CScrAnlScriptSubedit& e) {
        e.GetList()->GetListField()->SetCurSel(0, true);
        e.UpdateButtons();
        plat::Window* form = e.GetView()->GetWnd();
        EXPECT_EQ(CStr(form->GetDlgItem(1503)->GetText()).ToUtf8(), CStr(2165).ToUtf8());
        EXPECT_TRUE(form->GetDlgItem(1503)->IsEnabled());
        for (int id : {1502, 1504, 1505, 1511})
            EXPECT_FALSE(form->GetDlgItem(id)->IsEnabled()) << id;
    });
}

TEST_F(ScrStepListEditor, PickerPreselectsTheFirstKindAndAnswersTheChosenOne)
{
    struct Picker : CScrAnlSelStep {
        using CScrAnlSelStep::CScrAnlSelStep;
        int row = -1;
        bool OnInitDialog() override
        {
            const bool answer = CScrAnlSelStep::OnInitDialog();
            Post(StepListDriveMsg);
            return answer;
        }
        intptr_t OnMessage(unsigned msg, uintptr_t w, intptr_t l) override
        {
            if (msg == StepListDriveMsg) {
                auto* list = dynamic_cast<plat::ListBox*>(GetDlgItem(1510));
                first = list->GetCurSel();
                auto* field = dynamic_cast<CMMListBoxBase*>(FindField(1510));
                for (int i = 0; i < field->GetCount(); ++i)
                    shown.push_back(uint16_t(field->GetItemData(i)));
                if (row >= 0)
                    field->SetCurSel(row, true);
                dynamic_cast<plat::Button*>(GetDlgItem(plat::IDOK))->Click();
                return 0;
            }
            return CScrAnlSelStep::OnMessage(msg, w, l);
        }
        int first = -2;
        std::vector<uint16_t> shown;
    };
    CScrAnlScript script(0);
    Picker picker(&MainFrame(), 0, 0, script.GetSteps(), 0);
    ASSERT_TRUE(picker.RunModal());
    EXPECT_EQ(picker.first, 0);
    EXPECT_EQ(picker.GetChosenKind(), picker.GetOfferedKinds().front());
    EXPECT_EQ(picker.shown, picker.GetOfferedKinds()); // in the offered (collated) order
    Picker third(&MainFrame(), 0, 0, script.GetSteps(), 0);
    third.row = 2;
    ASSERT_TRUE(third.RunModal());
    EXPECT_EQ(third.GetChosenKind(), third.GetOfferedKinds()[2]);
}

TEST_F(ScrStepListEditor, ShowIfButtonIsDisabledWithoutConditionInputs)
{
    struct ItemForm : CMMFormDialog {
        ItemForm(CScrShowIfBase& holder) : CMMFormDialog(&MainFrame(), 990701), holder(holder)
        {
            AddField(button = new CScrShowIfButton(holder, this));
        }
        CScrShowIfBase& holder;
        CScrShowIfButton* button;
        bool enabled = false;
        bool OnInitDialog() override
        {
            const bool answer = CMMFormDialog::OnInitDialog();
            Post(StepListDriveMsg);
            return answer;
        }
        intptr_t OnMessage(unsigned msg, uintptr_t w, intptr_t l) override
        {
            if (msg == StepListDriveMsg) {
                enabled = GetDlgItem(2308)->IsEnabled();
                dynamic_cast<plat::Button*>(GetDlgItem(plat::IDCANCEL))->Click();
                return 0;
            }
            return CMMFormDialog::OnMessage(msg, w, l);
        }
    };
    CScrShowIfBase family0(0);
    CScrShowIfBase family1(1);
    ItemForm withInputs(family0);
    withInputs.RunModal();
    EXPECT_TRUE(withInputs.enabled);
    ItemForm withoutInputs(family1);
    withoutInputs.RunModal();
    EXPECT_FALSE(withoutInputs.enabled);
}

// Random edits through the list editor against a model of the kinds: blocks
// stay paired and nested, the rows follow the steps and every recording set
// counts the steps that record into it.
TEST_F(ScrStepListEditor, SeededEditsKeepBlocksRowsAndRecordingSets)
{
    CScrAnlScript script(0);
    std::vector<uint16_t> model;
    // The list control slows down over a long life, so the edits run in
    // several editors over the same list (which the list must survive).
    const int kForms = 6;
    const int kRounds = 150;
    auto isStart = [](uint16_t k) { return k == 1 || k == 3 || k == 14; };
    auto isEnd = [](uint16_t k) { return k == 2 || k == 4 || k == 15; };
    auto endOf = [](uint16_t k) { return uint16_t(k == 1 ? 2 : k == 3 ? 4 : 15); };
    // Partner of each block row, by a stack over the list.
    auto partners = [&](const std::vector<uint16_t>& kinds) {
        std::vector<int> partner(kinds.size(), -1);
        std::vector<int> open;
        for (int i = 0; i < int(kinds.size()); ++i) {
            if (isStart(kinds[size_t(i)])) {
                open.push_back(i);
            } else if (isEnd(kinds[size_t(i)]) && !open.empty()) {
                partner[size_t(i)] = open.back();
                partner[size_t(open.back())] = i;
                open.pop_back();
            }
        }
        return partner;
    };
    AcceptingSubedit::Entry() = [&script](CScrAnlStep& s) {
        // What the recording editors do on OK: the step's set joins the registry.
        if (auto* r = dynamic_cast<CScrAnlRecordingStep*>(&s)) {
            r->m_selection.m_selection[1] = 1;
            r->RegisterRecording(script.GetRecordingSets());
        }
    };
    uint32_t seed = 20261214;
    auto next = [&seed](uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    int operations = 0;
    for (int form = 0; form < kForms; ++form)
    RunOnForm(script, true, [&](CScrAnlScriptSubedit& e) {
        CMMFancyListField* list = e.GetList()->GetListField();
        for (int round = 0; round < kRounds; ++round) {
            const uint16_t count = script.GetStepCount();
            const uint32_t op = count >= 12 ? 1 + next(3) : next(4);
            if (op == 0) { // add what the picker offers here
                const uint16_t at = uint16_t(next(count + 1u));
                const auto offered = CScrAnlSelStep::CollectKinds(0, count, script.GetSteps(), at);
                const uint16_t kind = offered[next(uint32_t(offered.size()))];
                ASSERT_TRUE(e.InsertNewStep(at, kind));
                model.insert(model.begin() + at, kind);
                if (isStart(kind))
                    model.insert(model.begin() + at + 1, endOf(kind));
            } else if (op == 1 && count > 0) { // delete with its partner
                const int k = int(next(count));
                const int partner = partners(model)[size_t(k)];
                e.DeleteStep(k);
                if (partner >= 0)
                    model.erase(model.begin() + std::max(k, partner));
                model.erase(model.begin() + (partner >= 0 ? std::min(k, partner) : k));
            } else if (op == 2 && count > 0) { // move
                const int k = int(next(count));
                const bool up = next(2) == 0;
                list->SetCurSel(k, true);
                const int other = up ? k - 1 : k + 1;
                const bool allowed = other >= 0 && other < count &&
                                     !((isStart(model[size_t(k)]) || isEnd(model[size_t(k)])) &&
                                       (isStart(model[size_t(other)]) || isEnd(model[size_t(other)])));
                EXPECT_EQ(e.OnMove(up), allowed);
                if (allowed)
                    std::swap(model[size_t(k)], model[size_t(other)]);
            } else if (op == 3 && count > 0) { // copy
                const int k = int(next(count));
                list->SetCurSel(k, true);
                const uint16_t kind = model[size_t(k)];
                const bool allowed = !isStart(kind) && !isEnd(kind);
                e.OnCopy();
                if (allowed)
                    model.insert(model.begin() + k, kind);
            }
            ++operations;
            ASSERT_EQ(Kinds(script), model) << "round " << round;
            ASSERT_EQ(list->GetCount(), script.GetStepCount() + 1);
            const std::vector<int> partner = partners(model);
            for (size_t i = 0; i < model.size(); ++i)
                if (isStart(model[i]) || isEnd(model[i])) {
                    ASSERT_GE(partner[i], 0) << "unpaired block row " << i << " round " << round;
                }
            if (round % 97 == 0)
                for (uint16_t i = 0; i <= script.GetStepCount(); ++i) {
                    ASSERT_EQ(list->GetItemText(i).ToUtf8(), e.GetRowText(i).ToUtf8());
                }
            // Every set counts its steps.
            std::map<std::u16string, int> uses;
            for (uint16_t i = 0; i < script.GetStepCount(); ++i)
                if (!script.GetStep(i)->GetRecordingName().IsEmpty())
                    ++uses[script.GetStep(i)->GetRecordingName().Text()];
            CScrRecordingSets& sets = script.GetRecordingSets();
            ASSERT_EQ(size_t(sets.GetCount()), uses.size());
            for (uint16_t s = 0; s < sets.GetCount(); ++s)
                ASSERT_EQ(sets.GetAt(s)->GetUseCount(), uses[sets.GetAt(s)->GetName().Text()]);
        }
    }, true);
    AcceptingSubedit::Entry() = nullptr;
    EXPECT_EQ(operations, kForms * kRounds);
}

} // namespace steplist_editor_test
