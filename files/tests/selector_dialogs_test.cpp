/*
 * Drives the file selection dialogs without a user and checks what they list, ask, store and
 * return. A test installs a hook that plays the user, then calls Run on a selector; the hook is
 * called inside Run with the open dialog, and what it copies into local variables is checked
 * afterwards. The platform's file dialog is reached through a show hook, the program's own forms
 * through a modal hook, and message boxes through a hook of the fixture that records their text
 * and gives a preset answer. These hooks, the application pointer and the key store location are
 * global, so the fixture sets them up before each test and clears them after it. The last test
 * needs no dialog and resets the library registration itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "files/CFileListSelector.h"
#include "files/CFileSelector.h"
#include "files/CSelectedFilesCtrl.h"
#include "files/filedialog/CDialogEventHandler.h"
#include "files/filedialog/CFileListSelectorForm.h"
#include "files/filedialog/CFileSelectorForm.h"
#include "files/filedialog/DocumentLibraries.h"
#include "files/tests/ContainerFixture.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMListBoxBase.h"
#include "foundation/CLogger.h"
#include "foundation/Format.h"
#include "platform/app/Application.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/os/KeyStore.h"
#include "platform/window/Dialog.h"
#include "platform/window/Input.h"
#include "platform/window/MessageBox.h"

namespace selector_dialogs_test {

// Turns UTF-8, as the test folder gives its paths, into the UTF-16 text that the dialog takes.
std::u16string Native(const std::string& s) { return CStr::FromUtf8(s).Text(); }

// Holds the container fixture as a member, so its manager and folder are reached through t. The
// texts of message boxes collect in boxes in the order shown; a test that looks at a later box
// only has to clear it first.
struct SelectorDialogs : ::testing::Test {
    ContainerTest t;
    std::vector<std::u16string> boxes;
    // Read when a box is shown, not when the hook is installed, so a test can change it at any
    // time before Run.
    plat::MsgAnswer answer = plat::MsgAnswer::Ok;
    void SetUp() override
    {
        CFileManager::SetApp(&t.manager);
        // The name is the one MakeSample writes as attribute 0, so the samples belong to a family
        // the manager knows.
        t.manager.SetFamilyList({{0, CStr(u"7310Chemi"), 1}});
        // Column settings are written to the key store when a dialog ends with OK. A location
        // inside the test folder keeps them apart from the user's own.
        plat::keystore::SetLocationForTesting(t.folder.Path("keys"));
        plat::SetMessageBoxHook([this](const plat::MessageBoxRequest& r) {
            boxes.push_back(r.text);
            return answer;
        });
        CLogger::Get().Reset();
        CLogger::Get().Open();
        std::filesystem::create_directories(t.folder.Path("sub"));
    }
    // The hooks capture locals of the test or the fixture itself, and the application pointer
    // leads into t. Left in place, they would point to objects that are gone when the next test
    // starts.
    void TearDown() override
    {
        plat::FileDialog::SetShowHook(nullptr);
        plat::Dialog::SetModalHook(nullptr);
        plat::SetMessageBoxHook(nullptr);
        plat::keystore::SetLocationForTesting("");
        CFileManager::SetApp(nullptr);
        CLogger::Get().Reset();
    }
    // A sample file with a type name and a status in its attributes.
    void MakeSample(const std::string& name, const char16_t* status, const char16_t* description = u"")
    {
        // A hub of its own serves the container, so writing a sample does not go through
        // t.manager, which the dialogs under test use. The container is closed on return, and the
        // file is complete on disk by then.
        Hub quiet;
        CSubsetFile f(&quiet, CFileSpec(t.PathOf(name)), HubKey(), 2);
        f.SetAttributeText(0, CStr(u"7310Chemi"));
        f.SetAttributeText(3, CStr(status));
        f.SetAttributeText(4, CStr(description));
        ASSERT_EQ(1, f.WriteSubset(f.GetAttributes()));
    }
    // Callers append a mask or a file name directly, as in Folder().Text() + u"*.SMP", so the text
    // has to end with a separator.
    CStr Folder() const { return CStr::FromUtf8(t.folder.Folder()); }
};

TEST_F(SelectorDialogs, TheFolderPickerReturnsTheFolder)
{
    CFileSelector selector(GetFileSelectorSettings(13), CStr(Folder().Text() + u"*.*"), nullptr, 0);
    bool nameBoxHidden = false;
    plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
        d.EnterFolder(Native(t.folder.Path("sub")));
        nameBoxHidden = d.IsNameBoxHidden();
        // With no name given, OK has to take the folder that was entered and not an item in it.
        d.SetFileName(u"");
        d.PressOk();
    });
    ASSERT_TRUE(selector.Run());
    EXPECT_TRUE(nameBoxHidden);
    ASSERT_EQ(selector.SelectedFiles().size(), 1u);
    // Both sides go through CFileSpec, so they are compared in the same form. The slash after sub
    // makes it the folder part; without it sub would be taken as a file name.
    EXPECT_EQ(CFileSpec(selector.GetFirstSelectedFile()).GetFolderPath(), CFileSpec(CStr::FromUtf8(t.folder.Path("sub/"))).GetFolderPath());
    EXPECT_TRUE(CFileSpec(selector.GetFirstSelectedFile()).GetFileName().IsEmpty());
}

TEST_F(SelectorDialogs, ATypedNameIsCompletedAndOkIsPressedAgain)
{
    FileSelectorSettings settings = GetFileSelectorSettings(5);
    // A name that does not exist yet may then be chosen, after the question that the hook of the
    // fixture answers with Ok.
    settings.mustExist = 0;
    settings.showDestinationDialog = 0;
    CFileSelector selector(settings, CStr(Folder().Text() + u"*.SMP"), nullptr, 0);
    std::u16string nameAfterFirstPress;
    plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
        d.TypeFileName(u"data");
        // The hook presses OK once, yet Run succeeds: the first press only completes "data" to
        // "data.SMP", and the second one comes from the selector's side before PressOk returns.
        d.PressOk();
        nameAfterFirstPress = d.GetFileName();
    });
    ASSERT_TRUE(selector.Run());
    EXPECT_EQ(nameAfterFirstPress, u"data.SMP");
    EXPECT_EQ(selector.GetFirstSelectedFile(), CStr::FromUtf8(t.folder.Path("data.SMP")));
    // The missing file was offered for creation once (OK/cancel).
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(u"data.SMP"), std::u16string::npos);
    // On OK the columns were stored: kind 5 shows its status column.
    const CDialogEventHandler handler(selector);
    // The count is stored as text. The columns were not changed in the dialog, so reading them
    // back gives the defaults.
    EXPECT_EQ(plat::keystore::ReadString(plat::keystore::Root::CurrentUser, u"FileSelector", u"ColumnCount"),
              std::u16string(u"4"));
    EXPECT_EQ(handler.ReadColumns(), handler.DefaultColumns());
}

TEST_F(SelectorDialogs, TheAllFilesTypeProposesTheSampleExtension)
{
    FileSelectorSettings settings = GetFileSelectorSettings(5);
    settings.mustExist = 0;
    settings.showDestinationDialog = 0;
    CFileSelector selector(settings, CStr(Folder().Text() + u"data.SMP"), nullptr, 0);
    selector.AddAllFilesType();
    CStr maskAfterChoice;
    std::u16string nameAfterChoice;
    plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
        d.TypeFileName(u"data.XYZ");
        ASSERT_EQ(d.GetTypes().back().mask, u"*.*");
        // The type added by AddAllFilesType is the last in the list, hence size() - 1. Choosing it
        // also replaces the extension already typed, so "data.XYZ" becomes "data.SMP".
        d.ChooseType(int(d.GetTypes().size()) - 1);
        maskAfterChoice = selector.GetTypeList().currentMask;
        nameAfterChoice = d.GetFileName();
        d.Cancel();
    });
    selector.Run();
    // "*.*" has no extension of its own: the sample file's stands in.
    EXPECT_EQ(maskAfterChoice, CStr(u"*.SMP"));
    EXPECT_EQ(nameAfterChoice, u"data.SMP");
}

TEST_F(SelectorDialogs, CancellingTheCreateQuestionKeepsTheDialogOpen)
{
    FileSelectorSettings settings = GetFileSelectorSettings(5);
    settings.mustExist = 0;
    CFileSelector selector(settings, CStr(Folder().Text() + u"*.SMP"), nullptr, 0);
    answer = plat::MsgAnswer::Cancel;
    // OK is pressed, the question is answered with Cancel, and the hook returns without closing
    // the dialog. Run then ends as cancelled and leaves no file selected.
    plat::FileDialog::SetShowHook([&](plat::FileDialog& d) { d.TypeFileName(u"new.SMP"); d.PressOk(); });
    EXPECT_FALSE(selector.Run());
    EXPECT_TRUE(selector.IsCancelled());
    EXPECT_TRUE(selector.SelectedFiles().empty());
}

TEST_F(SelectorDialogs, StoredColumnCountZeroGivesTheDefaultColumns)
{
    // A count of 0 is treated as if nothing were stored; taken literally it would give a list
    // without columns.
    plat::keystore::WriteString(plat::keystore::Root::CurrentUser, u"FileSelector", u"ColumnCount", u"0");
    struct Case {
        int kind;
        uint8_t statusFilter;
        size_t columns;
    };
    // The default depends on the kind and the status filter: 2 columns for kind 10, 3 for kind 6,
    // and 4 for kind 5 with the filter on.
    for (const Case& c : {Case{10, 0, 2}, Case{6, 0, 3}, Case{5, 1, 4}}) {
        FileSelectorSettings settings = GetFileSelectorSettings(c.kind);
        settings.showStatusFilter = c.statusFilter;
        CFileSelector selector(settings, CStr(Folder().Text() + u"*.SMP"), nullptr, 0);
        CDialogEventHandler handler(selector);
        EXPECT_EQ(handler.ReadColumns().size(), c.columns) << c.kind;
    }
    // A stored list is read back as stored.
    CDialogEventHandler::WriteColumns({CDialogEventHandler::PropertyKeyFromName(CStr(u"System.DateModified"))});
    // Kind 5 has more than one column by default, so a single one can only come from the stored
    // list.
    CFileSelector selector(GetFileSelectorSettings(5), CStr(Folder().Text() + u"*.SMP"), nullptr, 0);
    ASSERT_EQ(CDialogEventHandler(selector).ReadColumns().size(), 1u);
}

TEST_F(SelectorDialogs, TheItemFilterHidesFilesByStatusInTheDialog)
{
    MakeSample("ok.SMP", u"16");
    MakeSample("hidden.SMP", u"128");
    // The temporary stream is closed at the end of the statement, so the file is there before the
    // dialog lists the folder.
    std::ofstream(t.folder.Path("notes.txt")) << "x";
    FileSelectorSettings settings = GetFileSelectorSettings(5);
    settings.showDestinationDialog = 0;
    CFileSelector selector(settings, CStr(Folder().Text() + u"*.SMP"), nullptr, 0);
    std::vector<std::u16string> listed;
    plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
        // Copied while the dialog is open, since d is only at hand inside the hook.
        listed = d.ListedNames();
        d.Cancel();
    });
    EXPECT_FALSE(selector.Run());
    auto has = [&](const std::u16string& n) { return std::find(listed.begin(), listed.end(), n) != listed.end(); };
    EXPECT_TRUE(has(u"ok.SMP"));
    EXPECT_TRUE(has(u"sub")); // folders are always shown
    EXPECT_FALSE(has(u"hidden.SMP"));
    EXPECT_FALSE(has(u"notes.txt"));
}

// A sample that comes while the dialog is open is listed, with its type, as
// those there from the start: the list follows the folder by itself (the
// test only serves events until it does, within a deadline).
TEST_F(SelectorDialogs, ASampleThatComesWhileTheDialogIsOpenIsListedWithItsType)
{
    MakeSample("ok.SMP", u"16");
    FileSelectorSettings settings = GetFileSelectorSettings(5);
    settings.showDestinationDialog = 0;
    CFileSelector selector(settings, CStr(Folder().Text() + u"*.SMP"), nullptr, 0);
    auto has = [](const std::vector<std::u16string>& names, const std::u16string& n) {
        return std::find(names.begin(), names.end(), n) != names.end();
    };
    std::vector<std::u16string> first, later;
    std::u16string type;
    plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
        first = d.ListedNames();
        MakeSample("new.SMP", u"16");
        // A steady clock is not affected when the system time is changed. If the time runs out the
        // loop just ends, and the check on later fails with the names that were shown.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!has(d.NamesShown(), u"new.SMP") && std::chrono::steady_clock::now() < deadline) {
            // The hook keeps the dialog's own event loop waiting, so the events that bring the new
            // file into the list have to be served here.
            plat::Application::ProcessPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        later = d.NamesShown();
        // The cell is addressed by position but the column is known by its key, so the position is
        // looked up. If the column were missing, type would stay empty and the last check would
        // fail.
        const std::vector<plat::FileDialog::Column> columns = d.GetColumns();
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i].key == CDialogEventHandler::ColumnTypeName)
                type = d.CellText(u"new.SMP", int(i));
        d.Cancel();
    });
    EXPECT_FALSE(selector.Run());
    EXPECT_TRUE(has(first, u"ok.SMP"));
    EXPECT_FALSE(has(first, u"new.SMP"));
    EXPECT_TRUE(has(later, u"new.SMP")) << ::testing::PrintToString(later);
    EXPECT_EQ(CStr(type).ToUtf8(), "7310Chemi");
}

// A name too long for the list: the columns share the list's width, so
// that the view cuts what does not fit with "…" instead of the list's edge
// cutting the type or the date.
TEST_F(SelectorDialogs, TheColumnsStayWithinTheListWhenANameIsLong)
{
    MakeSample("a rather long sample file name that the list cannot show whole at all.SMP", u"16");
    MakeSample("ok.SMP", u"16");
    FileSelectorSettings settings = GetFileSelectorSettings(5);
    settings.showDestinationDialog = 0;
    CFileSelector selector(settings, CStr(Folder().Text() + u"*.SMP"), nullptr, 0);
    bool inView = false;
    size_t columns = 0;
    plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
        d.ListedNames();
        // Events still waiting are served before measuring, so that the widths are read after the
        // layout has settled.
        plat::Application::ProcessPending();
        columns = d.GetColumns().size();
        inView = d.AreColumnsInView();
        d.Cancel();
    });
    EXPECT_FALSE(selector.Run());
    // With hardly any columns the check on the width would say little, so their number is checked
    // too.
    EXPECT_GE(columns, 3u);
    EXPECT_TRUE(inView);
}

TEST_F(SelectorDialogs, TheListFormHidesStatus128AndRefusesStatus8With1519)
{
    MakeSample("ok.SMP", u"16", u"fine");
    MakeSample("hidden.SMP", u"128");
    MakeSample("checked.SMP", u"8");
    MakeSample("other.SMP", u"2");
    // The filter item of value 0 still hides status 128.
    {
        CFileSelector selector(GetFileSelectorSettings(11), CStr(Folder().Text() + u"*.SMP"), nullptr, 0);
        std::vector<CStr> names;
        // Starts at a value the form is not expected to give, so that the 0 checked below must
        // have been read from it.
        int32_t status = -1;
        plat::Dialog::SetModalHook([&](plat::Dialog& d) {
            // The cast to a reference throws if another kind of dialog is opened, so the hook
            // cannot go on with the wrong form.
            auto& form = dynamic_cast<CFileSelectorForm&>(d);
            status = form.GetSelectedStatus();
            names = form.ListedNames();
            form.SelectNames({CStr(u"ok.SMP")});
            form.OnOK();
        });
        ASSERT_TRUE(selector.Run());
        EXPECT_EQ(status, 0);
        EXPECT_EQ(std::count(names.begin(), names.end(), CStr(u"hidden.SMP")), 0);
        EXPECT_EQ(std::count(names.begin(), names.end(), CStr(u"ok.SMP")), 1);
        EXPECT_EQ(selector.GetFirstSelectedFile(), CStr::FromUtf8(t.folder.Path("ok.SMP")));
    }
    // A chosen file whose status the mask refuses: 1519 for status 8,
    // 1518 for any other.
    FileSelectorSettings settings = GetFileSelectorSettings(11);
    settings.showNameField = 1;
    settings.mustExist = 1;
    struct Case {
        const char16_t* name;
        int text;
    };
    for (const Case& c : {Case{u"checked.SMP", 1519}, Case{u"other.SMP", 1518}}) {
        // The last argument is the status mask. 8 and 2 have no bit in common with 16, so both
        // files are refused although they exist.
        CFileSelector selector(settings, CStr(Folder().Text() + u"*.SMP"), nullptr, 16);
        // Starts as true, so the check below holds only if CanClose was called and refused.
        bool closed = true;
        boxes.clear();
        plat::Dialog::SetModalHook([&](plat::Dialog& d) {
            auto& form = dynamic_cast<CFileSelectorForm&>(d);
            // The name is set directly, as if typed, because the list need not show a file that
            // the mask refuses.
            form.Selector().FileName() = CStr(c.name);
            closed = form.CanClose();
            // The refused form is still open and has to be left by cancelling, so Run returns
            // false.
            form.OnCancel();
        });
        EXPECT_FALSE(selector.Run());
        EXPECT_FALSE(closed);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], CStr(wformat(CStr(c.text)) % CStr(c.name)).Text());
    }
}

TEST_F(SelectorDialogs, TheListSelectorAddsUpToItsMaximumOnce)
{
    for (const char* name : {"a.SMP", "b.SMP", "c.SMP"})
        MakeSample(name, u"1");
    std::vector<CStr> picked;
    // With 24 files picked and a maximum of 25 there is room for one more. These paths need not
    // exist.
    for (int i = 0; i < 24; ++i)
        picked.push_back(CStr::FromUtf8("/elsewhere/f" + std::to_string(i) + ".SMP"));
    // picked is changed in place: after OK the new list is read from this same variable.
    CFileListSelector selector(GetFileSelectorSettings(12), picked, 0, CFileSpec(Folder()), nullptr, 25);
    std::vector<CStr> listedBefore, listedAfter;
    bool addEnabled = true, useListVisible = true;
    int pickedRows = 0;
    // RunForm opens the real form, which the modal hook then receives. The runner is global and
    // not cleared by TearDown, so the test resets it after Run.
    CFileListSelector::SetRunner(&CFileListSelector::RunForm);
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        auto& form = dynamic_cast<CFileListSelectorForm&>(d);
        listedBefore = form.ListedNames();
        form.SelectNames({CStr(u"a.SMP"), CStr(u"b.SMP"), CStr(u"c.SMP")});
        // Three files are selected and one place is left: a.SMP is added, b.SMP and c.SMP are not,
        // and one message covers both.
        EXPECT_EQ(form.AddPicked(), 1);
        listedAfter = form.ListedNames();
        addEnabled = form.GetAddButton()->IsEnabled();
        useListVisible = form.GetUseListCheck()->IsVisible();
        pickedRows = form.GetPickedList()->GetListField()->GetCount();
        form.OnOK();
    });
    selector.Run();
    CFileListSelector::SetRunner(nullptr);
    EXPECT_FALSE(selector.IsCancelled());
    EXPECT_EQ(listedBefore.size(), 3u);
    ASSERT_EQ(picked.size(), 25u);
    EXPECT_EQ(picked.front().ToUtf8(), t.folder.Path("a.SMP")); // nothing selected: at the front
    EXPECT_EQ(boxes, (std::vector<std::u16string>{u"At most 25 files can be chosen."}));
    EXPECT_FALSE(addEnabled);
    EXPECT_FALSE(useListVisible); // a maximum hides the check box
    EXPECT_EQ(pickedRows, 25);
    // Of the three samples only a.SMP was picked, so 3 - 1 = 2 remain.
    EXPECT_EQ(listedAfter.size(), 2u); // the picked file left the folder list
}

TEST_F(SelectorDialogs, ArrowKeysMovePickedRowsAndACancelKeepsTheList)
{
    MakeSample("a.SMP", u"1");
    std::vector<CStr> picked{CStr(u"/x/1.SMP"), CStr(u"/x/2.SMP"), CStr(u"/x/3.SMP")};
    const std::vector<CStr> before = picked;
    CFileListSelector selector(GetFileSelectorSettings(12), picked, 0, CFileSpec(Folder()), nullptr, 25);
    std::vector<CStr> afterMoves;
    int selectedAfterDown = -1;
    CFileListSelector::SetRunner(&CFileListSelector::RunForm);
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        auto& form = dynamic_cast<CFileListSelectorForm&>(d);
        CSelectedFilesCtrl* list = form.GetPickedList();
        // A result of 1 means that the list has dealt with the key, even when the row is at the
        // edge and cannot move. Home gives 0 and is left to others.
        EXPECT_EQ(list->OnKey(plat::Key::Up, 0), 1);    // first row: nothing
        EXPECT_EQ(list->OnKey(plat::Key::Down, 2), 1);  // last row: nothing
        EXPECT_EQ(list->OnKey(plat::Key::Down, 0), 1);
        EXPECT_EQ(list->OnKey(plat::Key::Home, 0), 0);
        // The moves act on the selector's own list. The caller's picked is to change only on OK,
        // which the comparison with before shows after the cancel.
        afterMoves = dynamic_cast<CFileListSelector&>(form.Selector()).Picked();
        const auto rows = list->SelectedRows();
        // The selection goes with the moved row, from 0 to 1. The value -1 stands for no selected
        // row.
        selectedAfterDown = rows.empty() ? -1 : rows.front();
        form.OnCancel();
    });
    selector.Run();
    CFileListSelector::SetRunner(nullptr);
    EXPECT_EQ(afterMoves, (std::vector<CStr>{CStr(u"/x/2.SMP"), CStr(u"/x/1.SMP"), CStr(u"/x/3.SMP")}));
    EXPECT_EQ(selectedAfterDown, 1);
    EXPECT_TRUE(selector.IsCancelled());
    EXPECT_EQ(picked, before);
}

TEST(DocumentLibraries, RegistrationHappensOnceAndNamesFindTheirKind)
{
    // Registration lasts for the whole process, so it is reset here for a known start and again at
    // the end for the tests that follow.
    ResetDocumentLibrariesForTesting();
    RegisterDocumentLibraries({0, 1, 2, 3, 4, 5}, true);
    // No library files exist: the kinds looked for are missing and none is
    // registered or available.
    EXPECT_EQ(MissingLibraryNames().size(), 6u);
    // Kinds 6 to 8 were not asked for and must be reported as absent too. 9 is no kind:
    // LibraryKindForName returns it for a name it does not know.
    for (int kind = 0; kind < 9; ++kind) {
        EXPECT_FALSE(HasRegisteredLibrary(kind));
        EXPECT_FALSE(IsLibraryAvailable(kind));
    }
    // Were this call to count, the missing names would be 7, or 1 if it replaced the first list.
    // They stay at 6.
    RegisterDocumentLibraries({6}, true); // a second call changes nothing
    EXPECT_EQ(MissingLibraryNames().size(), 6u);
    EXPECT_EQ(LibraryKindForName(CStr(u"sample information")), 5);
    EXPECT_EQ(LibraryKindForName(CStr(u"Nothing")), 9);
    EXPECT_FALSE(AnyLibraryAvailable());
    ResetDocumentLibrariesForTesting();
}

} // namespace selector_dialogs_test
