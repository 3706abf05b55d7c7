/*
 * Drives a model-choice editor through a real dialog window and checks what its combo boxes offer
 * and what a choice copies into the spec behind it. A test fills a list and a current choice,
 * opens the dialog, lets pending messages run and builds the editor on the dialog's controls. From
 * there data flows from the list through the filters into the model combo, and from a selection
 * back into the choice, with the observer told of the change. The editor works on pointers to the
 * fixture's objects, so the dialog goes down before they do.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/CMMFormDialog.h"
#include "forms/CMMListBoxBase.h"
#include "foundation/CUserMessage.h"
#include "numeric/DFTModelChoice.h"
#include "numeric/DFTModelChoiceEdit.h"
#include "platform/app/Application.h"
#include "platform/res/Resources.h"
#include "platform/window/Frame.h"
#include "platform/window/MessageBox.h"

namespace dft_editor_test {

namespace {

constexpr int TemplateId = 990731;
// These must equal the control numbers in the template. 503 has no control there, so the editor is
// also built with an identifier that names no control.
constexpr uint32_t TypeId = 501, GeometryId = 502, ThirdId = 503, ModelId = 504;

const char* const Template = R"(
dialog 990731 "DFT model" size 200 80 flags popup sysmenu
  control combo 501 "" 7 7 120 60 flags tabstop
  control combo 502 "" 7 24 120 60 flags tabstop
  control combo 504 "" 7 41 180 60 flags tabstop
  control button 1 "OK" 90 60 50 14 flags default tabstop
end
)";

plat::MainFrame& Frame()
{
    // The function-local static runs the lambda once per process. The template text has to be
    // loaded before any test creates a dialog by its number.
    static plat::MainFrame* frame = [] {
        std::string error;
        if (!plat::res::LoadText(Template, &error))
            ADD_FAILURE() << error;
        auto* f = new plat::MainFrame;
        f->Create(u"DFT test", 0, {0, 0, 800, 600});
        f->Show(true);
        return f;
    }();
    return *frame;
}

void Pump()
{
    // Several rounds, so that work queued while one round runs can still be handled before the
    // checks.
    for (int i = 0; i < 5; ++i)
        plat::Application::ProcessPending();
}

// A selection as the user makes it: the control changes, then tells its field.
void Choose(CMMComboBoxField* field, int index)
{
    // The qualified name calls the base control's version directly and bypasses any override in
    // the field class, which leaves the notification below as the one the field gets.
    field->plat::ComboBox::SetCurSel(index);
    field->OnReflect(plat::Notify::SelChange);
}

struct Observer : CModelSpecChangeNotify {
    int changes = 0;
    void OnModelSpecChanged() override { ++changes; }
};

std::unique_ptr<CDFTModelSpec> Entry(const char16_t* id, const char16_t* gas, double t, int geometry = 0,
                                     int kind = 0)
{
    auto e = std::make_unique<CDFTModelSpec>();
    e->Set(0, 0, geometry, t, CStr(gas), CStr(id));
    // Set takes no kind, so it is stored separately.
    e->Kind = kind;
    return e;
}

class DFTEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        Frame();
        list.Add(Entry(u"N2 at 75", u"N2", 75.35));
        list.Add(Entry(u"Ar at 79", u"Ar", 79.34, 0, 2));
        list.Add(Entry(u"kernel", u"N2", 77.35));
        list.Add(Entry(u"KERNEL", u"Kr", 87.0));
        // The entry with geometry 1; the others have 0, so it stays hidden until the geometry
        // changes.
        list.Add(Entry(u"cylinder", u"N2", 77.35, 1));
        // Gas and temperature are left empty: the current model is found by identifier and
        // geometry.
        choice.Set(0, 0, 0, 0, CStr(), CStr(u"kernel"));
    }
    void TearDown() override
    {
        if (dialog)
            dialog->Destroy();
        // Lets messages caused by the destruction run while the list, the choice and the observer
        // still exist.
        Pump();
        // A hook left in place would also answer the message boxes of the next test.
        plat::SetMessageBoxHook(nullptr);
    }
    void Open(bool showType, bool onlyKind2 = false)
    {
        // The editor is made on a view that shows its controls.
        dialog = new CMMFormDialog(&Frame(), TemplateId);
        ASSERT_TRUE(dialog->CreateModeless(&Frame()));
        Pump();
        editor = new CDFTModelSpecEdit(&list, &choice, dialog, TypeId, GeometryId, ThirdId, ModelId, &observer,
                                       showType, onlyKind2);
        Pump();
        ASSERT_TRUE(editor->GetModelField()->IsCreated());
    }
    std::vector<std::string> Offered()
    {
        std::vector<std::string> texts;
        CMMComboBoxField* f = editor->GetModelField();
        for (int i = 0; i < f->GetCount(); ++i)
            texts.push_back(f->GetItemText(i).ToUtf8());
        return texts;
    }

    CDFTModelList list;
    CDFTModelSpec choice;
    Observer observer;
    CMMFormDialog* dialog = nullptr;
    CDFTModelSpecEdit* editor = nullptr;
};

} // namespace

TEST_F(DFTEditor, OffersTheEntriesOfTheChosenKindAndSelectsTheCurrentOne)
{
    Open(true);
    EXPECT_EQ(Offered(), (std::vector<std::string>{"N2 at 75", "Ar at 79", "kernel", "KERNEL"}));
    // The last entry that is the same model (identifier ignoring case).
    EXPECT_EQ(editor->FindCurrentModel(), 3);
    EXPECT_EQ(editor->GetModelField()->GetCurSel(), 3);
    EXPECT_EQ(editor->GetTypeField()->GetCount(), 2);
    EXPECT_EQ(editor->GetGeometryField()->GetCurSel(), 0);
}

TEST_F(DFTEditor, Filters)
{
    Open(false);
    // Code 1 sets temperature and gas together. 79.34 is 1.99 K from 77.35 and stays, while 75.35
    // is 2 K away and drops out. An empty gas filters nothing.
    editor->SetFilter(1, 77.35, CStr());
    EXPECT_EQ(Offered(), (std::vector<std::string>{"Ar at 79", "kernel"}));
    // A temperature of zero, like the negative one further down, turns the temperature filter off.
    editor->SetFilter(1, 0, CStr(u"ar"));
    EXPECT_EQ(Offered(), (std::vector<std::string>{"Ar at 79"}));
    editor->SetFilter(1, -1, CStr());
    EXPECT_EQ(Offered().size(), 4u);
    // Code 8 changes only the gas filter.
    editor->SetFilter(1, 87.0, CStr());
    editor->SetFilter(8, 10.0, CStr(u"kr"));
    EXPECT_EQ(editor->GetTemperatureFilter(), 87.0);
    EXPECT_EQ(Offered(), (std::vector<std::string>{"KERNEL"}));
    // No entry lies near 300 K, so the combo shows a placeholder text in place of models.
    editor->SetFilter(1, 300, CStr());
    EXPECT_EQ(Offered(), (std::vector<std::string>{CStr(3352).ToUtf8()}));
}

TEST_F(DFTEditor, OnlyKindTwo)
{
    Open(false, true);
    EXPECT_EQ(Offered(), (std::vector<std::string>{"Ar at 79"}));
}

TEST_F(DFTEditor, ChoosingCopiesTheExactEntry)
{
    Open(false);
    // Positions 3 and 2 differ in identifier by case alone, so a lookup by identity could return
    // the wrong one; gas and temperature prove which entry was copied.
    Choose(editor->GetModelField(), 3);
    EXPECT_EQ(choice.Identifier.ToUtf8(), "KERNEL");
    EXPECT_EQ(choice.Gas.ToUtf8(), "Kr");
    EXPECT_EQ(choice.Temperature, 87.0);
    EXPECT_GE(observer.changes, 1);
    Choose(editor->GetModelField(), 2);
    EXPECT_EQ(choice.Identifier.ToUtf8(), "kernel");
    EXPECT_EQ(choice.Gas.ToUtf8(), "N2");
}

TEST_F(DFTEditor, GeometryChangeWithoutTypeField)
{
    choice.Type = 0;
    Open(false);
    EXPECT_EQ(editor->GetTypeField(), nullptr);
    Choose(editor->GetGeometryField(), 1);
    EXPECT_EQ(choice.Geometry, 1);
    EXPECT_EQ(choice.Type, 0);
    EXPECT_EQ(Offered(), (std::vector<std::string>{"cylinder"}));
    EXPECT_TRUE(dialog->IsModified());
}

TEST_F(DFTEditor, EmptyListIsReportedOnce)
{
    std::vector<std::u16string> shown;
    plat::SetMessageBoxHook([&](const plat::MessageBoxRequest& r) {
        shown.push_back(r.text);
        return plat::MsgAnswer::Ok;
    });
    ASSERT_TRUE(CUserMessage::OpenLog());
    // Drops any message shown while the log was opened, so that the count below covers the editor
    // alone.
    shown.clear();
    list.RemoveAll();
    Open(false);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(CStr(shown[0]).ToUtf8(), CStr(3351).ToUtf8());
    EXPECT_EQ(Offered(), (std::vector<std::string>{CStr(3352).ToUtf8()}));
    const CStr before = choice.Identifier;
    // The sole item is the placeholder, which stands for no entry, so choosing it must leave the
    // choice unchanged.
    Choose(editor->GetModelField(), 0);
    EXPECT_TRUE(choice.Identifier.Equals(before));
}

TEST_F(DFTEditor, CreateEditorRemembersAndForgetsTheEditor)
{
    dialog = new CMMFormDialog(&Frame(), TemplateId);
    CDFTModelSpec choice;
    // The process-wide list is empty: the editor says so.
    plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return plat::MsgAnswer::Ok; });
    CDFTModelSpecEdit* made = choice.CreateEditor(dialog, TypeId, GeometryId, ThirdId, ModelId, nullptr, false, false);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(choice.ActiveEditor, made);
    CDFTModelSpec assigned;
    assigned = choice;
    // The link to an editor belongs to one spec and is not carried over by assignment.
    EXPECT_EQ(assigned.ActiveEditor, nullptr);
    // The editor goes before the dialog it was built on, and its destruction clears the link in
    // the spec.
    delete made;
    EXPECT_EQ(choice.ActiveEditor, nullptr);
    delete dialog;
    // Keeps TearDown from calling Destroy on the deleted dialog.
    dialog = nullptr;
}

} // namespace dft_editor_test
