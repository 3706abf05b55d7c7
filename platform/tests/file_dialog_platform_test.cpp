#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/filedialog/FileDialog.h"
#include "platform/os/TestFolder.h"
#include "platform/testing/WindowManagerRun.h"
#include "platform/os/Text.h"
#include "platform/window/Input.h"
#include "platform/window/MessageBox.h"
#include "platform/window/Window.h"

namespace file_dialog_platform_test {

std::u16string U16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

struct PlatFileDialog : ::testing::Test {
    OsTempFolder tmp;
    void SetUp() override
    {
        std::filesystem::create_directories(tmp.Path("sub"));
        std::filesystem::create_directories(tmp.Path("locked"));
        for (const char* name : {"a.SMP", "b.SMP", "c.MTH", "hidden.SMP"})
            std::ofstream(tmp.Path(name)) << "x";
    }
    void TearDown() override
    {
        plat::FileDialog::SetShowHook(nullptr);
        plat::SetMessageBoxHook(nullptr);
    }
    // The paths the owner's check was asked about, and the boxes shown
    // (each answered Yes).
    std::vector<std::u16string> asked, boxes;
    // An owner's check that refuses every file named a.SMP ("in use"); the
    // boxes the dialog shows meanwhile go to boxes.
    void HoldEveryASmp(plat::FileDialog& dialog)
    {
        dialog.SetChangeCheck([this](plat::FileDialog&, const std::u16string& path) {
            asked.push_back(path);
            return path.size() >= 5 && path.substr(path.size() - 5) == u"a.SMP" ? std::u16string(u"a.SMP is in use.")
                                                                                : std::u16string();
        });
        plat::SetMessageBoxHook([this](const plat::MessageBoxRequest& r) {
            boxes.push_back(r.text);
            return plat::MsgAnswer::Yes;
        });
    }
    bool Listed(const std::vector<std::u16string>& names, const char* name)
    {
        return std::find(names.begin(), names.end(), U16(name)) != names.end();
    }
};

TEST_F(PlatFileDialog, TheItemFilterAndTheTypesDecideWhatIsListed)
{
    plat::FileDialog dialog;
    dialog.SetTypes({{u"Samples", u"*.SMP"}, {u"Samples and methods", u"*.SMP; *.MTH"}});
    dialog.SetItemFilter([](const std::u16string& path, bool isFolder) {
        return isFolder || path.find(u"hidden") == std::u16string::npos;
    });
    dialog.SetFolder(U16(tmp.Folder()));
    std::vector<std::u16string> first, second;
    int typeSeen = -1;
    dialog.SetTypeChanged([&](plat::FileDialog&, int index) { typeSeen = index; });
    plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
        first = d.ListedNames();
        d.ChooseType(1);
        second = d.ListedNames();
        d.Cancel();
    });
    EXPECT_EQ(dialog.Run(nullptr), 2);
    EXPECT_TRUE(Listed(first, "a.SMP"));
    EXPECT_TRUE(Listed(first, "sub"));   // folders pass the type filter
    EXPECT_FALSE(Listed(first, "hidden.SMP"));
    EXPECT_FALSE(Listed(first, "c.MTH"));
    EXPECT_EQ(typeSeen, 1);
    EXPECT_TRUE(Listed(second, "c.MTH"));
    EXPECT_TRUE(dialog.Results().empty());
}

// The list's Delete key and a name edited in the list ask the owner's
// check of the file first: a reason refuses the change, shown in a box in
// place of the question to delete, and the file stays as it was; a file
// the check lets pass is deleted (after the question) or renamed.
TEST_F(PlatFileDialog, TheOwnersCheckRefusesRenamingOrDeletingAFileWithItsReason)
{
    namespace fs = std::filesystem;
    plat::FileDialog dialog;
    dialog.SetFolder(U16(tmp.Folder()));
    HoldEveryASmp(dialog);
    bool renamedHeld = true, renamedOther = false;
    plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
        d.SelectNames({u"a.SMP"});
        d.PressDelete();
        renamedHeld = d.RenameListed(u"a.SMP", u"z.SMP");
        d.SelectNames({u"b.SMP"});
        d.PressDelete();
        renamedOther = d.RenameListed(u"c.MTH", u"d.MTH");
        d.Cancel();
    });
    EXPECT_EQ(dialog.Run(nullptr), 2);
    EXPECT_FALSE(renamedHeld);
    EXPECT_TRUE(fs::exists(tmp.Path("a.SMP")));
    EXPECT_FALSE(fs::exists(tmp.Path("z.SMP")));
    EXPECT_FALSE(fs::exists(tmp.Path("b.SMP")));
    EXPECT_TRUE(renamedOther);
    EXPECT_TRUE(fs::exists(tmp.Path("d.MTH")));
    EXPECT_FALSE(fs::exists(tmp.Path("c.MTH")));
    const std::u16string held = U16(tmp.Path("a.SMP"));
    EXPECT_EQ(asked, (std::vector<std::u16string>{held, held, U16(tmp.Path("b.SMP")), U16(tmp.Path("c.MTH"))}));
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0], u"a.SMP is in use.");
    EXPECT_EQ(boxes[1], u"a.SMP is in use.");
    EXPECT_NE(boxes[2].find(u"b.SMP"), std::u16string::npos);
}

// A folder renamed in the list asks the owner's check of every file inside
// it, however deep: one that may not be renamed keeps its folder's name.
TEST_F(PlatFileDialog, TheOwnersCheckOfAFileInsideAFolderRefusesRenamingTheFolder)
{
    namespace fs = std::filesystem;
    fs::create_directories(tmp.Path("runs/held"));
    std::ofstream(tmp.Path("runs/held/a.SMP")) << "x";
    std::ofstream(tmp.Path("sub/x.SMP")) << "x";
    plat::FileDialog dialog;
    dialog.SetFolder(U16(tmp.Folder()));
    HoldEveryASmp(dialog);
    bool renamedHeld = true, renamedOther = false;
    plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
        renamedHeld = d.RenameListed(u"runs", u"moved");
        renamedOther = d.RenameListed(u"sub", u"other");
        d.Cancel();
    });
    EXPECT_EQ(dialog.Run(nullptr), 2);
    EXPECT_FALSE(renamedHeld);
    EXPECT_TRUE(fs::exists(tmp.Path("runs/held/a.SMP")));
    EXPECT_FALSE(fs::exists(tmp.Path("moved")));
    EXPECT_TRUE(renamedOther);
    EXPECT_TRUE(fs::exists(tmp.Path("other/x.SMP")));
    EXPECT_EQ(boxes, (std::vector<std::u16string>{u"a.SMP is in use."}));
}

// The type box names each type with its patterns once, also when the
// type's name already ends with them; a type without a name shows its
// patterns alone.
TEST_F(PlatFileDialog, TheTypeBoxShowsEachTypesPatternsOnce)
{
    plat::FileDialog dialog;
    dialog.SetTypes({{u"PDF files (*.pdf)", u"*.pdf"}, {u"Report file", u"*.REP"}, {u"", u"*.SMP; *.MTH"}});
    const std::vector<std::u16string> expected = {u"PDF files (*.pdf)", u"Report file (*.REP)", u"*.SMP *.MTH"};
    EXPECT_EQ(dialog.ShownTypeNames(), expected);
    // The patterns still choose what is listed.
    dialog.SetFolder(U16(tmp.Folder()));
    std::vector<std::u16string> listed;
    plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
        d.ChooseType(2);
        listed = d.ListedNames();
        d.Cancel();
    });
    EXPECT_EQ(dialog.Run(nullptr), 2);
    EXPECT_TRUE(Listed(listed, "c.MTH"));
    EXPECT_TRUE(Listed(listed, "a.SMP"));
}

TEST_F(PlatFileDialog, ARefusedOkKeepsTheDialogOpenAndAPostedOkChecksAgain)
{
    plat::FileDialog dialog;
    dialog.SetMode(plat::FileDialog::Mode::Open);
    dialog.SetFolder(U16(tmp.Folder()));
    int checks = 0;
    bool openAfterRefusal = false;
    dialog.SetOkCheck([&](plat::FileDialog& d) {
        ++checks;
        const auto sel = d.CurrentSelection();
        if (sel.size() == 1 && sel[0].size() >= 4 && sel[0].substr(sel[0].size() - 4) == u"data") {
            d.SetFileName(u"data.SMP");
            d.PostOk();
            return false;
        }
        return true;
    });
    plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
        d.TypeFileName(u"data");
        d.PressOk();
        openAfterRefusal = d.IsShown();
    });
    EXPECT_EQ(dialog.Run(nullptr), 1);
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(checks, 2);
    ASSERT_EQ(dialog.Results().size(), 1u);
    EXPECT_EQ(dialog.Results()[0], U16(tmp.Path("data.SMP")));
}

// Under a hook the dialog ends with what the hook left: an OK that is
// posted after slow work (a loaded machine, a long folder listing) is
// still served, not given up for a cancel.
TEST_F(PlatFileDialog, APostedOkIsServedHoweverLongTheWorkBeforeItTakes)
{
    plat::FileDialog dialog;
    dialog.SetMode(plat::FileDialog::Mode::Save);
    dialog.SetFolder(U16(tmp.Folder()));
    int checks = 0;
    dialog.SetOkCheck([&](plat::FileDialog& d) {
        if (++checks == 1) {
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            d.SetFileName(u"slow.SMP");
            d.PostOk();
            return false;
        }
        return true;
    });
    plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
        d.TypeFileName(u"slow");
        d.PostOk();
    });
    EXPECT_EQ(dialog.Run(nullptr), 1);
    EXPECT_EQ(checks, 2);
    ASSERT_EQ(dialog.Results().size(), 1u);
    EXPECT_EQ(dialog.Results()[0], U16(tmp.Path("slow.SMP")));
}

TEST_F(PlatFileDialog, ARefusedFolderChangeReturnsToTheFolderBefore)
{
    plat::FileDialog dialog;
    dialog.SetFolder(U16(tmp.Folder()));
    std::vector<std::u16string> changes;
    dialog.SetFolderCheck([](plat::FileDialog&, const std::u16string& folder) {
        return folder.find(u"locked") == std::u16string::npos;
    });
    dialog.SetFolderChanged([&](plat::FileDialog&, const std::u16string& folder) { changes.push_back(folder); });
    std::u16string start, afterLocked, afterSub;
    plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
        start = d.GetFolder();
        d.EnterFolder(U16(tmp.Path("locked")));
        afterLocked = d.GetFolder();
        d.EnterFolder(U16(tmp.Path("sub")));
        afterSub = d.GetFolder();
        d.Cancel();
    });
    dialog.Run(nullptr);
    EXPECT_EQ(afterLocked, start);
    EXPECT_EQ(afterSub, U16(tmp.Path("sub")));
    ASSERT_EQ(changes.size(), 2u); // the first folder and sub
    EXPECT_EQ(changes[1], U16(tmp.Path("sub")));
}

TEST_F(PlatFileDialog, ColumnsShowTheProvidedTextsAndPlacesTheFolders)
{
    plat::FileDialog dialog;
    dialog.SetFolder(U16(tmp.Folder()));
    dialog.SetPlaces({U16(tmp.Path("sub")), U16(tmp.Path("locked"))});
    dialog.SetCellProvider([](const std::u16string& path, int key) {
        return key == 7 && path.find(u"a.SMP") != std::u16string::npos ? std::u16string(u"Sorp") : std::u16string();
    });
    dialog.SetColumns({{plat::FileDialog::ColumnName, u"Name"}, {7, u"Kind"}, {plat::FileDialog::ColumnDate, u"Date"}});
    std::u16string cell;
    plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
        cell = d.CellText(u"a.SMP", 1);
        d.Cancel();
    });
    dialog.Run(nullptr);
    EXPECT_EQ(cell, u"Sorp");
    ASSERT_EQ(dialog.GetColumns().size(), 3u);
    EXPECT_EQ(dialog.GetColumns()[1].key, 7);
    EXPECT_EQ(dialog.GetPlaces(), (std::vector<std::u16string>{U16(tmp.Path("sub")), U16(tmp.Path("locked"))}));
}

TEST_F(PlatFileDialog, FolderModeReturnsTheFolderAndSavingOverAFileIsChecked)
{
    {
        plat::FileDialog dialog;
        dialog.SetMode(plat::FileDialog::Mode::Folder);
        dialog.SetFolder(U16(tmp.Folder()));
        dialog.HideNameBox();
        std::vector<std::u16string> listed;
        plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
            listed = d.ListedNames(); // folders only
            d.EnterFolder(U16(tmp.Path("sub")));
            d.SetFileName(u"");
            d.PressOk();
        });
        EXPECT_EQ(dialog.Run(nullptr), 1);
        EXPECT_TRUE(dialog.IsNameBoxHidden());
        EXPECT_EQ(listed, (std::vector<std::u16string>{u"locked", u"sub"}));
        ASSERT_EQ(dialog.Results().size(), 1u);
        EXPECT_EQ(dialog.Results()[0], U16(tmp.Path("sub")));
    }
    plat::FileDialog save;
    save.SetMode(plat::FileDialog::Mode::Save);
    save.SetFolder(U16(tmp.Folder()));
    int asked = 0;
    save.SetOverwriteCheck([&](plat::FileDialog&, const std::u16string&) { return ++asked == 1 ? 1 : 0; });
    bool openAfterRefusal = false;
    plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
        d.TypeFileName(u"a.SMP");
        d.PressOk();
        openAfterRefusal = d.IsShown();
        d.PressOk();
    });
    EXPECT_EQ(save.Run(nullptr), 1);
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(asked, 2);
}

TEST_F(PlatFileDialog, ANameSetInTheNameBoxWinsOverARowSelectedBefore)
{
    // Emptying the name box selects the folder's own row in the list, and
    // the focus may still be in the list when a name is put into the box
    // (the dialog's window comes to the front late on a busy machine): an
    // OK check that names another file this way and presses OK again gets
    // that file, not the row left selected.
    for (const char* other : {"b.SMP", "a.SMP.new"}) {
        plat::FileDialog dialog;
        dialog.SetFolder(U16(tmp.Folder()));
        int checks = 0;
        dialog.SetOkCheck([&](plat::FileDialog& d) {
            if (++checks > 1)
                return true;
            d.FocusList();
            d.SetFileName(u"");
            d.SetFileName(U16(other));
            d.PostOk();
            return false;
        });
        plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
            d.WaitForListing();
            d.SetFileName(U16(tmp.Path("a.SMP")));
            d.PressOk();
        });
        EXPECT_EQ(dialog.Run(nullptr), 1) << other;
        ASSERT_EQ(dialog.Results().size(), 1u) << other;
        EXPECT_EQ(dialog.Results()[0], U16(tmp.Path(other)));
    }
}

// Names whose bytes are not UTF-8 are listed, each such byte shown as
// U+FFFD as the desktop shows it, and an entry chosen in the list with the
// keys is given back with its own bytes: also one of two names that show
// alike, and a folder so named is entered.
TEST_F(PlatFileDialog, NamesThatAreNotUtf8AreListedAndChosenWithTheirOwnBytes)
{
    const std::string cafe = "caf\xE9.SMP", twinE8 = "tw\xE8n.SMP", twinE9 = "tw\xE9n.SMP";
    for (const std::string& name : {cafe, twinE8, twinE9})
        tmp.Write(name, "x");
    std::filesystem::create_directories(tmp.Path("d\xE9p"));
    tmp.Write("d\xE9p/in.SMP", "x");
    const std::u16string shownCafe = u"caf\uFFFD.SMP", shownTwin = u"tw\uFFFDn.SMP";
    struct Case {
        std::vector<int> keys; // typed into the list before Enter
        std::string chosen;
    };
    const Case cases[] = {
        {{'C'}, cafe},
        {{'T'}, twinE8},
        {{'T', plat::Key::Down}, twinE9},
    };
    for (const Case& c : cases) {
        plat::FileDialog dialog;
        dialog.SetMustExist(true);
        dialog.SetTypes({{u"Samples", u"*.SMP"}});
        dialog.SetFolder(U16(tmp.Folder()));
        std::vector<std::u16string> listed;
        std::string nameBox;
        bool usable = false;
        plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
            listed = d.ListedNames();
            d.FocusList();
            for (int key : c.keys)
                plat::SendKeyToActiveModal(key);
            nameBox = plat::Utf16ToUtf8(d.GetFileName());
            usable = d.IsOkEnabled();
            plat::SendKeyToActiveModal(plat::Key::Return);
        });
        EXPECT_EQ(dialog.Run(nullptr), 1) << c.chosen;
        EXPECT_EQ(std::count(listed.begin(), listed.end(), shownCafe), 1) << ::testing::PrintToString(listed);
        EXPECT_EQ(std::count(listed.begin(), listed.end(), shownTwin), 2);
        EXPECT_EQ(std::count(listed.begin(), listed.end(), u"d\uFFFDp"), 1);
        EXPECT_EQ(nameBox, c.chosen);
        EXPECT_TRUE(usable) << c.chosen;
        ASSERT_EQ(dialog.Results().size(), 1u) << c.chosen;
        EXPECT_EQ(plat::Utf16ToUtf8(dialog.Results()[0]), tmp.Path(c.chosen));
    }
    // Saved over, and several chosen at once: the question and the results
    // name the files by their bytes, the name box quotes each name.
    {
        plat::FileDialog save;
        save.SetMode(plat::FileDialog::Mode::Save);
        save.SetTypes({{u"Samples", u"*.SMP"}});
        save.SetFolder(U16(tmp.Folder()));
        std::string asked;
        save.SetOverwriteCheck([&](plat::FileDialog&, const std::u16string& path) {
            asked = plat::Utf16ToUtf8(path);
            return 0;
        });
        plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
            d.FocusList();
            plat::SendKeyToActiveModal('C');
            plat::SendKeyToActiveModal(plat::Key::Return);
        });
        EXPECT_EQ(save.Run(nullptr), 1);
        EXPECT_EQ(asked, tmp.Path(cafe));
        ASSERT_EQ(save.Results().size(), 1u);
        EXPECT_EQ(plat::Utf16ToUtf8(save.Results()[0]), tmp.Path(cafe));
    }
    {
        plat::FileDialog several;
        several.SetMultiSelect(true);
        several.SetFolder(U16(tmp.Folder()));
        std::string nameBox;
        plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
            d.SelectNames({u"a.SMP", shownCafe});
            nameBox = plat::Utf16ToUtf8(d.GetFileName());
            d.PressOk();
        });
        EXPECT_EQ(several.Run(nullptr), 1);
        EXPECT_EQ(nameBox, "\"a.SMP\" \"" + cafe + "\"");
        const std::vector<std::u16string> both = {U16(tmp.Path("a.SMP")), plat::Utf8ToUtf16(tmp.Path(cafe))};
        EXPECT_EQ(several.Results(), both);
    }
    // The folder is entered with Enter and lists what it holds.
    plat::FileDialog dialog;
    dialog.SetFolder(U16(tmp.Folder()));
    std::string entered, up;
    std::vector<std::u16string> inside;
    std::u16string typed;
    plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
        d.FocusList();
        plat::SendKeyToActiveModal('D');
        plat::SendKeyToActiveModal(plat::Key::Return);
        entered = plat::Utf16ToUtf8(d.GetFolder());
        inside = d.ListedNames();
        // Backspace goes back up; Tab leads from the list to the name box.
        plat::SendKeyToActiveModal(plat::Key::Back);
        up = plat::Utf16ToUtf8(d.GetFolder());
        plat::SendKeyToActiveModal(plat::Key::Tab);
        plat::SendKeyToActiveModal('Q');
        typed = d.GetFileName();
        d.Cancel();
    });
    EXPECT_EQ(dialog.Run(nullptr), 2);
    EXPECT_EQ(entered, tmp.Path("d\xE9p"));
    EXPECT_EQ(inside, std::vector<std::u16string>{u"in.SMP"});
    EXPECT_EQ(up + "/", tmp.Folder());
    EXPECT_EQ(typed, u"q");
}

// The keyboard under a window manager, through the window system's own
// keys: the dialog opens with the focus in the name box, Shift+Tab leads
// back into the list, where a letter finds the entry, Down moves to the
// next one (the second of two names that show alike) and Enter takes it.
TEST_F(PlatFileDialog, UnderAWindowManagerTheKeysChooseFromTheList)
{
    if (testing_support::RanUnderWindowManager())
        return;
    const std::string twinE8 = "tw\xE8n.SMP", twinE9 = "tw\xE9n.SMP";
    for (const std::string& name : {twinE8, twinE9})
        tmp.Write(name, "x");
    plat::FileDialog dialog;
    dialog.SetMustExist(true);
    dialog.SetTypes({{u"Samples", u"*.SMP"}});
    dialog.SetFolder(U16(tmp.Folder()));
    std::string before, chosen;
    plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
        auto settle = [](int milliseconds) { testing_support::SettleUntil([] { return false; }, milliseconds); };
        testing_support::SettleUntil([&] { return plat::IsShownOnScreen(*d.AsOwner()); }, 5000);
        settle(700);
        auto key = [&](int vk, bool shift) {
            plat::SendWindowSystemKey(vk, shift);
            settle(150);
        };
        key('W', false); // into the name box
        before = plat::Utf16ToUtf8(d.GetFileName());
        key(plat::Key::Tab, true);
        key('T', false);
        key(plat::Key::Down, false);
        chosen = plat::Utf16ToUtf8(d.GetFileName()) + " | " + plat::KeyboardStateText();
        key(plat::Key::Return, false);
    });
    EXPECT_EQ(dialog.Run(nullptr), 1) << chosen;
    EXPECT_EQ(before, "w");
    ASSERT_EQ(dialog.Results().size(), 1u) << chosen;
    EXPECT_EQ(plat::Utf16ToUtf8(dialog.Results()[0]), tmp.Path(twinE9)) << chosen;
}

// A whole name typed key by key is offered as its own completion: the first
// Enter opens it (it once only closed the list of completions).
TEST_F(PlatFileDialog, EnterOpensAWholeNameTypedWhileItsCompletionIsShown)
{
    if (testing_support::RanUnderWindowManager())
        return;
    tmp.Write("runfile", "x");
    plat::FileDialog dialog;
    dialog.SetMustExist(true);
    dialog.SetFolder(U16(tmp.Folder()));
    std::string typed;
    plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
        testing_support::SettleUntil([&] { return plat::IsShownOnScreen(*d.AsOwner()); }, 5000);
        testing_support::SettleUntil([&] { return !d.NamesShown().empty(); }, 5000);
        const std::string keys = "RUNFILE";
        for (size_t i = 0; i < keys.size(); ++i) {
            plat::SendWindowSystemKey(keys[i]);
            testing_support::SettleUntil([&] { return d.GetFileName().size() == i + 1; }, 3000);
        }
        typed = plat::Utf16ToUtf8(d.GetFileName());
        ASSERT_TRUE(testing_support::SettleUntil([&] { return d.IsCompletionListShown(); }, 3000));
        plat::SendWindowSystemKey(plat::Key::Return);
        testing_support::SettleUntil([&] { return !d.IsShown(); }, 3000);
    });
    EXPECT_EQ(dialog.Run(nullptr), 1) << typed;
    EXPECT_EQ(typed, "runfile");
    ASSERT_EQ(dialog.Results().size(), 1u);
    EXPECT_EQ(plat::Utf16ToUtf8(dialog.Results()[0]), tmp.Path("runfile"));
}

// Keys typed from the moment the dialog is asked for, before the window
// system gives it the keyboard (a user who types the name right after the
// command), reach its name box whole and in order at every typing speed,
// through the window system's keys: a name of the folder, whose completion
// shows as it is typed, and a path into a folder below. The keys that came
// while the dialog was not yet in front went to the window below it, which
// the dialog blocks, and were lost ("out/junk.pxs" arrived without its
// first letters).
TEST_F(PlatFileDialog, KeysTypedWhileTheDialogComesUpReachItsNameBoxInOrder)
{
    if (testing_support::RanUnderWindowManager())
        return;
    tmp.Write("joined.pxs", "x");
    std::filesystem::create_directories(tmp.Path("out"));
    tmp.Write("out/junk.pxs", "x");
    plat::Window owner;
    ASSERT_TRUE(owner.CreateTopLevel(u"owner", {100, 100, 500, 400}));
    owner.Show();
    ASSERT_TRUE(testing_support::SettleUntil([&] { return plat::WindowSystemKeyboardIsWith(owner); }, 5000))
        << plat::KeyboardStateText();
    for (const int pace : {0, 10, 40, 80, 160})
        for (const std::string text : {"joined.pxs", "out/junk.pxs", "Joined"}) {
            const std::string what = text + " at " + std::to_string(pace) + " ms a key";
            plat::FileDialog dialog;
            dialog.SetTypes({{u"Sessions", u"*.pxs"}});
            dialog.SetFolder(U16(tmp.Folder()));
            std::string typed;
            plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
                testing_support::SettleUntil([&] { return plat::Utf16ToUtf8(d.GetFileName()) == text; }, 5000);
                testing_support::SettleUntil([] { return false; }, 300);
                typed = plat::Utf16ToUtf8(d.GetFileName());
                d.Cancel();
            });
            // The first key goes out with the command, the others while
            // the dialog comes up.
            ASSERT_TRUE(plat::SendWindowSystemText(U16(text.substr(0, 1))));
            std::thread typing([&] {
                for (size_t i = 1; i < text.size(); ++i) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(pace));
                    plat::SendWindowSystemText(U16(text.substr(i, 1)));
                }
            });
            EXPECT_EQ(dialog.Run(&owner), 2) << what;
            typing.join();
            plat::FileDialog::SetShowHook(nullptr);
            EXPECT_EQ(typed, text) << what;
            ASSERT_TRUE(testing_support::SettleUntil([&] { return plat::WindowSystemKeyboardIsWith(owner); }, 5000))
                << what << ": " << plat::KeyboardStateText();
        }
}

// The list: folders first, then the names in their natural order without
// regard to case, the type's pattern matched without regard to case and
// names that begin with a dot left out; a file that appears while the dialog is open is listed,
// one that goes is no longer.
TEST_F(PlatFileDialog, TheListSortsFoldersFirstAndFollowsTheFolder)
{
    for (const char* name : {"run10.SMP", "Run9.SMP", "run2.SMP", ".hidden-by-its-dot.SMP"})
        tmp.Write(name, "x");
    plat::FileDialog dialog;
    dialog.SetTypes({{u"Samples", u"*.smp"}});
    dialog.SetFolder(U16(tmp.Folder()));
    std::vector<std::u16string> first, later;
    plat::FileDialog::SetShowHook([&](plat::FileDialog& d) {
        first = d.ListedNames();
        tmp.Write("new.SMP", "x");
        std::filesystem::remove(tmp.Path("b.SMP"));
        later = d.ListedNames();
        d.Cancel();
    });
    dialog.Run(nullptr);
    const std::vector<std::u16string> sorted = {u"locked", u"sub", u"a.SMP", u"b.SMP", u"hidden.SMP",
                                                u"run2.SMP", u"Run9.SMP", u"run10.SMP"};
    EXPECT_EQ(first, sorted);
    EXPECT_TRUE(Listed(later, "new.SMP")) << ::testing::PrintToString(later);
    EXPECT_FALSE(Listed(later, "b.SMP"));
}

} // namespace file_dialog_platform_test
