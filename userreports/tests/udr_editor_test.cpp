// The option editor of the script report type and its scripts panel, run
// for real offscreen: the rows follow their configurations' scripts, the
// panel imports, replaces, edits and removes scripts, and the script editor
// holds back a blank name.

#include <gtest/gtest.h>

#include <fstream>
#include <list>

#include "chemisorption/tests/ChemiSampleSupport.h"
#include "files/CFileSubsystem.h"
#include "forms/CContainer.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMEditField.h"
#include "forms/tests/FormsFixture.h"
#include "platform/os/KeyStore.h"
#include "platform/window/Dialog.h"
#include "userreports/CUDREditor.h"
#include "userreports/CUDRScriptEditor.h"
#include "userreports/CUDRScriptsCombo.h"
#include "userreports/CUDRScriptsSubEditor.h"
#include "chemisorption/reports/CUDRType.h"
#include "userreports/ScriptTrust.h"

namespace udr_editor_test {

using formstest::Pump;
using NStaticChemi::CUDRType;

struct OptionEditor : chemitest::SampleFiles {
    std::list<std::unique_ptr<CChemStatSample>> samples;
    // Each type is built on the address of a sample in the list above, so the types have to be
    // cleared before the samples.
    std::list<std::unique_ptr<CUDRType>> types;
    std::vector<CContainer*> windows;
    std::vector<std::vector<CStr>> choices; // the files each import is given

    void SetUp() override
    {
        // The base comes first: the key store below is put into its folder.
        SampleFiles::SetUp();
        formstest::MainFrame();
        plat::keystore::SetLocationForTesting(folder.Path("keys"));
        // Stands in for the file dialog. Each call uses up one entry of choices, which may name
        // several files; with none left it returns false and leaves the paths alone.
        SetScriptFileChooser([this](const CStr&, size_t, std::vector<CStr>& paths) {
            if (choices.empty())
                return false;
            paths = choices.front();
            choices.erase(choices.begin());
            return true;
        });
    }
    // Goes from the outside in: windows are destroyed while the types they show still exist,
    // pending messages are worked off, and only then do types and samples go.
    void TearDown() override
    {
        // The hook and the chooser refer to locals of the test and to this fixture, so both are
        // taken out before anything else is dismantled.
        plat::Dialog::SetModalHook(nullptr);
        SetScriptFileChooser(nullptr);
        for (CContainer* w : windows)
            w->Destroy();
        Pump();
        types.clear();
        samples.clear();
        // One test switches this on; it is put back before the base class is torn down.
        files->SetRestrictedUser(false);
        plat::keystore::SetLocationForTesting("");
        SampleFiles::TearDown();
    }
    // A script type of a new sample, with two scripts; configuration 1
    // runs the first.
    CUDRType& Type()
    {
        // The name comes from the count so far, s0.smp and then s1.smp, so several samples can
        // share the folder.
        samples.push_back(Sample("s" + std::to_string(samples.size()) + ".smp"));
        types.push_back(std::make_unique<CUDRType>(samples.back().get()));
        CUDRType& type = *types.back();
        CUDRScripts& library = *type.GetChemiState()->scripts;
        library.Add(CStr(u"one"), CStr(u"graph('1')\r\n"));
        library.Add(CStr(u"two"), CStr(u"graph('2')\r\n"));
        // A configuration needs both parts: a flag of 1 says that it has a script, and the id says
        // which. The first script added has id 1.
        type.GetConfig(1).flag = 1;
        type.GetConfig(1).id = 1;
        return type;
    }
    // Returns null if the current view is not a CUDREditor, so callers assert on the result first.
    // The container is remembered for TearDown to destroy.
    CUDREditor* Open(CUDRType& type)
    {
        auto* c = new CContainer(&type, false);
        EXPECT_TRUE(c->CreateFrame({0, 0, 800, 600}));
        windows.push_back(c);
        Pump();
        return dynamic_cast<CUDREditor*>(c->GetCurrentView());
    }
    std::string ScriptFile(const std::string& name, const std::string& bytes)
    {
        const std::string path = folder.Path(name);
        // Binary mode writes the bytes as given, which matters for the line ends and byte-order
        // marks that the import tests are about.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    static std::vector<std::u16string> Items(CMMListBoxBase& list)
    {
        std::vector<std::u16string> items;
        for (int i = 0; i < list.GetCount(); ++i)
            items.push_back(list.GetItemText(i).Text());
        return items;
    }
    // The option button gives the answer, and the overlay box and title must agree with it. The
    // script chooser is left out because it stays enabled in a row without a script.
    static bool RowUsable(CUDREditor& editor, int row)
    {
        const bool button = editor.GetOptionButton(row)->IsEnabled();
        EXPECT_EQ(editor.GetOverlayBox(row)->IsEnabled(), button) << row;
        EXPECT_EQ(editor.GetTitleEdit(row)->IsEnabled(), button) << row;
        return button;
    }
};

TEST_F(OptionEditor, RowsAreUsableOnlyWithAScriptAndChoosingOneEnablesTheRow)
{
    CUDRType& type = Type();
    // Has script 0 but a script id: made consistent, no script.
    type.GetConfig(2).id = 2;
    CUDREditor* editor = Open(type);
    ASSERT_NE(editor, nullptr);
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(RowUsable(*editor, row), row == 1);
        EXPECT_TRUE(editor->GetCombo(row)->IsEnabled());
        // The first entry stands for "no script", so script "one" is at index 1 of the chooser.
        EXPECT_EQ(Items(*editor->GetCombo(row)), (std::vector<std::u16string>{CStr(2841).Text(), u"one", u"two"}));
        EXPECT_EQ(editor->GetCombo(row)->GetCurSel(), row == 1 ? 1 : 0);
    }
    EXPECT_EQ(type.GetConfig(2).id, 0u);
    // (The sample was never saved: the container starts modified.)
    editor->CMMBaseView::SetModified(false);

    // The user picks "two" in row 3.
    CUDRScriptsCombo* combo = editor->GetCombo(3);
    combo->plat::ComboBox::SetCurSel(2);
    // Setting the selection through the base class only moves it; the reflected notification is
    // what makes the editor react as it does to a pick by the user.
    combo->OnReflect(plat::Notify::SelChange);
    EXPECT_TRUE(RowUsable(*editor, 3));
    EXPECT_EQ(type.GetConfig(3).flag, 1);
    EXPECT_EQ(type.GetConfig(3).id, 2u);
    EXPECT_TRUE(editor->IsModified());
    // And back to no script.
    combo->plat::ComboBox::SetCurSel(0);
    combo->OnReflect(plat::Notify::SelChange);
    EXPECT_FALSE(RowUsable(*editor, 3));
    // Choosing "no script" clears the flag again and disables the row with it.
    EXPECT_EQ(type.GetConfig(3).flag, 0);
}

TEST_F(OptionEditor, ARestrictedUserGetsEveryFieldDisabled)
{
    // Has to be set before the editor is opened, whose fields are then all found disabled.
    files->SetRestrictedUser(true);
    CUDREditor* editor = Open(Type());
    ASSERT_NE(editor, nullptr);
    for (CMMField* field : editor->Fields())
        EXPECT_FALSE(field->IsEnabled()) << field->GetControlId();
}

TEST_F(OptionEditor, AddReplaceAndRemoveKeepTheConfigurationsInStep)
{
    CUDRType& type = Type();
    // Rows 1 and 4 share script 1, so the replacing and removing below must reach more than one
    // configuration.
    type.GetConfig(4).flag = 1;
    type.GetConfig(4).id = 1;
    CUDREditor* editor = Open(type);
    ASSERT_NE(editor, nullptr);
    CUDRScriptsSubEditor& panel = *editor->GetScriptsPanel();
    CUDRScripts& library = *type.GetChemiState()->scripts;
    EXPECT_EQ(Items(*panel.GetList()), (std::vector<std::u16string>{u"one", u"two"}));

    // Add: two files, LF line ends, named after the files.
    choices.push_back({CStr::FromUtf8(ScriptFile("three.py", "a = 1\nb = 2\n")),
                       CStr::FromUtf8(ScriptFile("four.PYW", "\xEF\xBB\xBFsummary('4')\n"))});
    panel.OnAdd(nullptr);
    EXPECT_EQ(Items(*panel.GetList()), (std::vector<std::u16string>{u"one", u"two", u"three", u"four"}));
    EXPECT_EQ(library.GetText(3), CStr(u"a = 1\r\nb = 2\r\n"));
    EXPECT_EQ(library.GetText(4), CStr(u"summary('4')\r\n"));
    // Imported here: they run without a question.
    EXPECT_EQ(GetScriptTrust(library.GetText(3)), EScriptTrust::Allowed);
    EXPECT_TRUE(editor->IsModified());
    // Every chooser offers the new scripts.
    EXPECT_EQ(Items(*editor->GetCombo(0)).size(), 5u);

    // Replace "one" (used by rows 1 and 4): the name stays, the text and
    // id are new, and both rows follow.
    panel.GetList()->SetCurSel(0, true);
    choices.push_back({CStr::FromUtf8(ScriptFile("newer.py", "graph('new')\n"))});
    panel.OnReplace(nullptr);
    // The new text does not overwrite entry 1 but goes in under the next free id, 5, after one to
    // four, and entry 1 is gone. Configurations left at id 1 would point at nothing.
    EXPECT_FALSE(library.Holds(1));
    EXPECT_EQ(library.GetName(5), CStr(u"one"));
    EXPECT_EQ(library.GetText(5), CStr(u"graph('new')\r\n"));
    EXPECT_EQ(type.GetConfig(1).id, 5u);
    EXPECT_EQ(type.GetConfig(4).id, 5u);
    EXPECT_EQ(editor->GetCombo(1)->GetItemText(editor->GetCombo(1)->GetCurSel()), CStr(u"one"));
    EXPECT_TRUE(RowUsable(*editor, 4));

    // A file holding only its byte-order mark: 3050, nothing added.
    const size_t before = library.GetEntries().size();
    choices.push_back({CStr::FromUtf8(ScriptFile("empty.py", "\xEF\xBB\xBF"))});
    std::vector<CStr> names, texts;
    // Called directly, not through the panel, so that the returned code can be seen.
    EXPECT_EQ(PickUDRScriptFiles(names, texts, CStr(u"t"), 5), UDRScriptNotConverted);
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(library.GetEntries().size(), before);

    // Remove the replaced script: both rows lose their script.
    const int index = panel.GetList()->FindStringExact(CStr(u"one"));
    ASSERT_GE(index, 0);
    panel.GetList()->SetCurSel(index, true);
    panel.OnRemove(nullptr);
    EXPECT_FALSE(library.Holds(5));
    for (int row : {1, 4}) {
        EXPECT_EQ(type.GetConfig(row).flag, 0) << row;
        EXPECT_EQ(type.GetConfig(row).id, 0u) << row;
        EXPECT_FALSE(RowUsable(*editor, row));
    }
}

TEST_F(OptionEditor, AFullLibraryDisablesAddAndAnEmptyOneReplaceEditAndRemove)
{
    CUDRType& type = Type();
    CUDRScripts& library = *type.GetChemiState()->scripts;
    // Fills up to whatever the limit is, so the test holds if that number changes.
    while (!library.IsFull())
        library.Add(CStr(u"more"), CStr(u"x"));
    CUDREditor* editor = Open(type);
    ASSERT_NE(editor, nullptr);
    CUDRScriptsSubEditor& panel = *editor->GetScriptsPanel();
    EXPECT_FALSE(panel.GetButton(CUDRScriptsSubEditor::AddId)->IsEnabled());
    EXPECT_TRUE(panel.GetButton(CUDRScriptsSubEditor::RemoveId)->IsEnabled());
    library.SetDefaults();
    // The library was emptied behind the editor's back, so the rows and the panel each have to be
    // told before their fields are looked at.
    editor->ScriptsChanged(0);
    panel.Refresh();
    for (uint32_t id : {CUDRScriptsSubEditor::ReplaceId, CUDRScriptsSubEditor::EditId, CUDRScriptsSubEditor::RemoveId})
        EXPECT_FALSE(panel.GetButton(id)->IsEnabled()) << id;
    EXPECT_TRUE(panel.GetButton(CUDRScriptsSubEditor::AddId)->IsEnabled());
    // Only "no script" is left to choose, and row 1 lost its script.
    EXPECT_EQ(Items(*editor->GetCombo(1)), (std::vector<std::u16string>{CStr(2841).Text()}));
    EXPECT_EQ(type.GetConfig(1).flag, 0);
}

TEST_F(OptionEditor, TheScriptEditorHoldsBackABlankNameAndStoresAnEditedText)
{
    CUDRType& type = Type();
    CUDREditor* editor = Open(type);
    ASSERT_NE(editor, nullptr);
    CUDRScriptsSubEditor& panel = *editor->GetScriptsPanel();
    panel.GetList()->SetCurSel(1, true);
    // Both start at the opposite of what is expected, so the test fails if the hook is never
    // called.
    bool okWithBlank = true, okWithName = false;
    std::u16string shownText, face;
    // Called in place of the modal loop. Any dialog other than the script editor is ended at once,
    // as nobody is there to answer it.
    plat::Dialog::SetModalHook([&](plat::Dialog& dialog) {
        auto* form = dynamic_cast<CUDRScriptEditor*>(&dialog);
        if (!form) {
            dialog.EndDialog(2);
            return;
        }
        shownText = form->GetTextField()->GetText().Text();
        face = form->GetTextField()->GetFont().m_face;
        // Typed by the user.
        auto type = [](CMMTextEditField* field, const std::u16string& text) {
            static_cast<plat::Window*>(field)->SetText(text);
        };
        // Within this hook, type is the helper above, not the script type of the test. The OK
        // field is read after each change, since it follows the name as it is typed.
        type(form->GetNameField(), u"   ");
        okWithBlank = form->GetOkField()->IsEnabled();
        type(form->GetNameField(), u" renamed ");
        okWithName = form->GetOkField()->IsEnabled();
        type(form->GetTextField(), u"graph('2')\nsummary('s')\n");
        form->OnOK();
    });
    panel.OnEdit(nullptr);
    // The text shows with plain line ends, in a fixed-pitch face.
    EXPECT_EQ(shownText, u"graph('2')\n");
    EXPECT_TRUE(face == u"Courier New" || face.find(u"Mono") != std::u16string::npos) << CStr(face).ToUtf8();
    EXPECT_FALSE(okWithBlank);
    EXPECT_TRUE(okWithName);
    const CUDRScripts& library = *type.GetChemiState()->scripts;
    // Editing keeps the id, 2, unlike replacing. The name is stored with its outer blanks: a name
    // of blanks alone is held back, but nothing is trimmed.
    EXPECT_EQ(library.GetName(2), CStr(u" renamed "));
    EXPECT_EQ(library.GetText(2), CStr(u"graph('2')\r\nsummary('s')\r\n"));
    EXPECT_EQ(GetScriptTrust(library.GetText(2)), EScriptTrust::Allowed);
    EXPECT_EQ(Items(*panel.GetList())[1], u" renamed ");
}

} // namespace udr_editor_test
