/*
 * Drives the program's main frame and its menus without a user: tests call the frame's handlers
 * directly and then read back menu items, events and message boxes. The fixture builds the frame
 * from its resource and ties a menu object to it, through which commands reach their subscribers.
 * The window, tools and document items are each brought up to date by a call of their own, so a
 * test changes the state, makes that call and then looks. The last tests need no frame and read
 * the embedded menu resources, checking mnemonics and comparing the menus of the units.
 */
#include "app/tests/ShellTestFixture.h"

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <functional>

#include "app/CMainFrameBase.h"
#include "files/CFileSubsystem.h"
#include "forms/CEventServer.h"
#include "platform/app/Application.h"
#include "platform/os/Shell.h"
#include "platform/res/ResourceParser.h"
#include "platform/res/Resources.h"
#include "platform/testing/Mnemonic.h"
#include "foundation/Format.h"

#include <map>
#include <string_view>

#include "services/CAccountInfo.h"
#include "app/CDefaultsCommands.h"
#include "app/ServicesRegistrations.h"
#include "services/CDefaults.h"
#include "app/CTestPasswordDlg.h"
#include "forms/CContainer.h"
#include "files/CCoordSubset.h"

namespace main_frame_test {

namespace {

// Needed wherever a window closes through pending events. A condition that already holds returns
// true at once; otherwise events run until it does or the time is up.
bool PumpUntil(const std::function<bool()>& done, int ms = 3000)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        plat::Application::ProcessPending();
    }
    return true;
}

struct MainFrame : ShellTestFixture {
    std::unique_ptr<CMainFrameBase> frame;
    std::unique_ptr<zMenu> menu;
    // The test owns the child windows. One closed by a test keeps its object here until TearDown,
    // so the indexes of the others don't move.
    std::vector<std::unique_ptr<plat::MdiChild>> children;

    // The frame has to be loaded first, because the menu object wraps the menu bar that loading
    // creates. The frame gets a plain pointer to that object, so menu must outlive it. A failed
    // load ends only this method, not the test that called it.
    void MakeFrame()
    {
        frame = std::make_unique<CMainFrameBase>(201, nullptr);
        ASSERT_TRUE(frame->LoadFrame(128, u"Palisor"));
        menu = std::make_unique<zMenu>(frame->MenuBar());
        frame->SetMenu(menu.get());
        frame->Show();
    }
    // Children go before the frame they were created in, and the frame before the menu it points
    // to. The base fixture comes last, when no window is left.
    void TearDown() override
    {
        children.clear();
        frame.reset();
        menu.reset();
        ShellTestFixture::TearDown();
    }
    // The pointer stays good while the vector grows, since only the owning pointers move and not
    // the windows. Events run before it returns, so the new window's activation has been dealt
    // with.
    plat::MdiChild* OpenChild(const std::u16string& title)
    {
        auto c = std::make_unique<plat::MdiChild>();
        EXPECT_TRUE(c->Create(frame.get(), title, {120, 60}));
        c->Show();
        c->Activate();
        children.push_back(std::move(c));
        plat::Application::ProcessPending();
        return children.back().get();
    }
    // The texts of the Window menu in order, with "-" for a separator. The menu is looked up at
    // each call, so the list shows its present state.
    std::vector<std::u16string> WindowItems() const
    {
        std::vector<std::u16string> out;
        plat::MenuRef m = frame->FindWindowMenu();
        for (int i = 0; i < m.ItemCount(); ++i)
            out.push_back(m.IsSeparator(i) ? u"-" : m.ItemText(i));
        return out;
    }
};

// The menu shows nine windows at most, and the active one must be among them. Nine openings list
// W1 to W9. When W11 is active at the next one, W1 gives up its place, W2 to W9 move up to numbers
// 1 to 8 and W11 takes number 9. W10 gets no item of its own.
TEST_F(MainFrame, ElevenWindowsTheEleventhActive)
{
    MakeFrame();
    // The menu is opened after each of the first nine windows; windows 10
    // and 11 open before it is opened again.
    for (int i = 1; i <= 11; ++i) {
        OpenChild(u"W" + CStr(std::to_string(i)).Text());
        if (i <= 9)
            frame->OnInitMenu(frame->MenuBar());
    }
    ASSERT_TRUE(children[10]->IsActive());
    frame->OnInitMenu(frame->MenuBar());
    auto items = WindowItems();
    // Three fixed items, the separator, nine windows and the entry for the rest: 14 items, so the
    // windows stand at indexes 4 to 12.
    ASSERT_EQ(items.size(), 3u + 1u + 9u + 1u);
    EXPECT_EQ(items[3], u"-");
    EXPECT_EQ(items[4], u"&1 W2"); // the first window moved to the end
    EXPECT_EQ(items[11], u"&8 W9");
    EXPECT_EQ(items[12], u"&9 W11"); // the active one, checked at position 13
    EXPECT_EQ(items[13], u"&More Windows...");
    // The list behind the menu holds more than the menu shows: W1 has no item now but is kept at
    // the end.
    EXPECT_EQ(frame->WindowMenuList().back(), children[0].get());
    plat::MenuRef m = frame->FindWindowMenu();
    EXPECT_EQ(m.ItemId(4), CMainFrameBase::CmdWindowFirst);
    EXPECT_EQ(m.ItemId(13), CMainFrameBase::CmdMoreWindows);
    EXPECT_TRUE(frame->IsMenuItemChecked(m.ItemId(13)));
    // Window command 65280 activates the first listed window (W2).
    frame->OnCommand(CMainFrameBase::CmdWindowFirst, 0, nullptr);
    plat::Application::ProcessPending();
    EXPECT_TRUE(children[1]->IsActive());
}

// The menu is rebuilt when it is opened, not when a window closes. The numbers close up as well:
// with W2 gone, W3 takes &2. With no window left, only the three fixed items remain.
TEST_F(MainFrame, AClosedWindowDropsOutAtTheNextOpening)
{
    MakeFrame();
    for (int i = 1; i <= 4; ++i) {
        OpenChild(u"W" + CStr(std::to_string(i)).Text());
        frame->OnInitMenu(frame->MenuBar());
    }
    children[1]->Close();
    ASSERT_TRUE(PumpUntil([&] { return frame->ChildrenInZOrder().size() == 3; }));
    frame->OnInitMenu(frame->MenuBar());
    auto items = WindowItems();
    ASSERT_EQ(items.size(), 3u + 1u + 3u);
    EXPECT_EQ(items[4], u"&1 W1");
    EXPECT_EQ(items[5], u"&2 W3");
    EXPECT_EQ(items[6], u"&3 W4");
    // No children: no separator and no items.
    children[0]->Close();
    children[2]->Close();
    children[3]->Close();
    ASSERT_TRUE(PumpUntil([&] { return frame->ChildrenInZOrder().empty(); }));
    frame->OnInitMenu(frame->MenuBar());
    EXPECT_EQ(WindowItems().size(), 3u);
}

// The closing mark must stop two kinds of command: one posted before the close and still queued,
// and one sent directly afterwards. Both would raise calls to 2 or more.
TEST_F(MainFrame, CommandsReachTheMenuUntilTheClosingMark)
{
    MakeFrame();
    int calls = 0;
    static char owner;
    // The address of owner serves only to tell this subscriber from others. The last argument
    // limits the subscription to command 4242, so 4243 isn't counted.
    menu->Subscribe(EventMenuCommand, &owner, [&](zEvent* e) { ++calls; return int(e->id == 4242); }, 4242);
    EXPECT_TRUE(frame->OnCommand(4243, 0, nullptr)); // nobody binds it: nothing happens
    frame->OnCommand(4242, 0, nullptr);
    EXPECT_EQ(calls, 1);
    frame->PostCommand(4242); // still queued when the frame closes
    ASSERT_TRUE(frame->OnClose());
    EXPECT_TRUE(frame->IsClosing());
    plat::Application::ProcessPending();
    frame->OnCommand(4242, 0, nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(CloseUnitsCount(), 1);
}

// The veto is asked both when the session ends and when the frame closes. A refused close must
// leave no trace: no closing mark, and the units not closed. The handler reads mayEnd by
// reference, so changing the variable is enough to lift the veto.
TEST_F(MainFrame, TheInstrumentSystemCanVetoTheCloseAndTheSessionEnd)
{
    MakeFrame();
    bool mayEnd = false;
    GetInstrumentManager(1)->SetEndVeto([&] { return mayEnd; });
    EXPECT_FALSE(plat::Application::Instance()->QuerySessionEnd());
    EXPECT_FALSE(frame->OnClose());
    EXPECT_FALSE(frame->IsClosing());
    EXPECT_EQ(CloseUnitsCount(), 0);
    mayEnd = true;
    EXPECT_TRUE(plat::Application::Instance()->QuerySessionEnd());
}

// Of the eight messages sent, 1024, 1524, 1543 and 0x7FFF must not become events. The values next
// to them, 1025 and 1544, mark where the gaps end. The subscription with 0 receives the different
// ids, and they are expected in the order sent.
TEST_F(MainFrame, WindowMessagesBecomeEventsExceptTheLinkCompletions)
{
    MakeFrame();
    std::vector<uint32_t> seen;
    static char owner;
    frame->Subscribe(EventWindowMessage, &owner, [&](zEvent* e) { seen.push_back(e->id); return 0; }, 0);
    for (unsigned msg : {1024u, 1025u, 1524u, 1543u, 1544u, 0x7FFFu, 0xC001u, 0xFFFEu})
        frame->Send(msg, 3, 0);
    EXPECT_EQ(seen, (std::vector<uint32_t>{1025, 1544, 0xC001, 0xFFFE}));
}

// --- the tools menu ---------------------------------------------------------------

struct ToolsMenu : MainFrame {
    // BuildMenus reads this file, so a test must write it before that call.
    void Write(const std::string& text) { tmp.Write("menu.txt", text); }
    // Reads the last menu of the bar as pairs of number and text. A separator is -1 and a submenu
    // -2, which can't be mistaken for a command; other items give their command id.
    std::vector<std::pair<int, std::u16string>> Help() const
    {
        std::vector<std::pair<int, std::u16string>> out;
        plat::MenuRef bar = frame->MenuBar();
        plat::MenuRef help = bar.SubMenu(bar.ItemCount() - 1);
        for (int i = 0; i < help.ItemCount(); ++i)
            out.emplace_back(help.IsSeparator(i) ? -1 : help.SubMenu(i).IsValid() ? -2 : help.ItemId(i),
                             help.ItemText(i));
        return out;
    }
};

TEST_F(ToolsMenu, EntriesHeadingsAndMissingTargets)
{
    tmp.Write("calc.exe", "x");
    tmp.Write("notes.txt", "x");
    std::filesystem::create_directories(tmp.Path("docs"));
    tmp.Write("docs/guide.pdf", "x");
    // A line with a comma is a tool, its name before the comma and its file after it, with spaces
    // around both dropped. A line without one is a heading that opens a submenu for the tools
    // after it. Lines with # and blank ones add nothing, and neither does a tool whose file is
    // missing.
    Write("Calc, calc.exe\n"
          "# a comment\n"
          "Notes, notes.txt\n"
          "Notes again ,  notes.txt  \n"
          "Gone, missing.exe\n"
          "Manuals\n"
          "Guide, docs\\guide.pdf\n"
          "Empty\n"
          "\n");
    MakeFrame();
    frame->BuildMenus();
    // Calc, Notes, Notes again and Guide. The missing file takes no place, so the command ids run
    // on from 1400 to 1403 without a gap.
    ASSERT_EQ(frame->Tools().size(), 4u);
    EXPECT_EQ(frame->Tools()[3].GetFullPath(), CStr::FromUtf8(tmp.Path("docs/guide.pdf")));
    auto help = Help();
    // The resource's items, then: separator, Calc 1400, Notes 1401, Notes
    // again 1402, "Manuals" (with Guide 1403), "Empty", separator, About.
    const size_t base = help.size() - 8;
    // Counted from the end of the menu, so the test doesn't depend on how many items the resource
    // puts before the tools.
    EXPECT_EQ(help[base + 0].first, -1);
    EXPECT_EQ(help[base + 1], (std::pair<int, std::u16string>{1400, u"Calc"}));
    EXPECT_EQ(help[base + 2], (std::pair<int, std::u16string>{1401, u"Notes"}));
    EXPECT_EQ(help[base + 3], (std::pair<int, std::u16string>{1402, u"Notes again"}));
    EXPECT_EQ(help[base + 4], (std::pair<int, std::u16string>{-2, u"Manuals"}));
    EXPECT_EQ(help[base + 5], (std::pair<int, std::u16string>{-2, u"Empty"}));
    EXPECT_EQ(help[base + 6].first, -1);
    EXPECT_EQ(help[base + 7].first, CMainFrameBase::CmdAbout);
    plat::MenuRef bar = frame->MenuBar();
    plat::MenuRef helpMenu = bar.SubMenu(bar.ItemCount() - 1);
    // Tools under a heading go on with the same count of ids as those above it, and a heading
    // without tools still gets its empty submenu.
    EXPECT_EQ(helpMenu.SubMenu(int(base + 4)).ItemId(0), 1403);
    EXPECT_EQ(helpMenu.SubMenu(int(base + 5)).ItemCount(), 0);

    // Restricted users see every tool grayed.
    frame->SetRestrictedCommands({1033, 1185});
    CFileSubsystem files(CStr(u"7310Chemi"));
    files.SetRestrictedUser(true);
    CFileSubsystem::Set(&files);
    frame->UpdateRestrictedItems();
    // The four tools and the two commands named in SetRestrictedCommands are grayed, and so are
    // 1100, 1017 and 1101, which the test never named to the frame.
    for (int id : {1400, 1401, 1402, 1403, 1100, 1033, 1185, 1017, 1101})
        EXPECT_FALSE(frame->IsMenuItemEnabled(id)) << id;
    files.SetRestrictedUser(false);
    frame->UpdateRestrictedItems();
    EXPECT_TRUE(frame->IsMenuItemEnabled(1400));
    EXPECT_FALSE(frame->IsMenuItemEnabled(1101)); // no shell libraries here
    // The object lives on this test's stack, so the global pointer to it has to be cleared before
    // the test returns.
    CFileSubsystem::Set(nullptr);
}

// Three items are added: a separator, the submenu Group and another separator. The line "#Calc,
// calc.exe" has the form of a tool, but the # at its start wins.
TEST_F(ToolsMenu, OnlyCommentsAndHeadingsGiveSeparatorsAndSubmenus)
{
    Write("# tools\n#Calc, calc.exe\nGroup\n");
    MakeFrame();
    const size_t before = Help().size();
    frame->BuildMenus();
    auto help = Help();
    ASSERT_EQ(help.size(), before + 3);
    EXPECT_TRUE(frame->Tools().empty());
}

// Without a file not even the separators are added. Numbers and texts are both compared, so a
// changed item would show up as well as an added one.
TEST_F(ToolsMenu, NoFileLeavesTheMenuAsItWas)
{
    MakeFrame();
    const auto before = Help();
    frame->BuildMenus();
    EXPECT_EQ(Help(), before);
}

TEST_F(ToolsMenu, ChosenToolOpensAndAFailureIsReported)
{
    tmp.Write("calc.exe", "x");
    Write("Calc, calc.exe\n");
    const std::string opener =
        tmp.Write("opener.sh", "#!/bin/sh\necho \"$1\" > " + tmp.Path("opened") + "\nexit 0\n");
    // The file has to be made executable before it can be run as the opener.
    chmod(opener.c_str(), 0755);
    plat::SetShellOpenerForTesting(opener);
    MakeFrame();
    frame->BuildMenus();
    frame->OnCommand(1400, 0, nullptr);
    // Read straight after the command, so the test relies on the opener having finished when
    // OnCommand returns.
    EXPECT_EQ(tmp.Read("opened"), tmp.Path("calc.exe") + "\n");
    // An index past the tools does nothing; a tool that went away is reported.
    EXPECT_EQ(frame->RunTool(1401), 1);
    // The menu was built while the file was there, so its item remains and the missing file is
    // noticed only when the tool is chosen.
    std::filesystem::remove(tmp.Path("calc.exe"));
    CLogger::Get().Open();
    frame->OnCommand(1400, 0, nullptr);
    plat::SetShellOpenerForTesting("");
    EXPECT_TRUE(SawBox(u"" + CStr::FromUtf8(tmp.Path("calc.exe")).Text() + u" could not be opened (error 2)."));
}

// No program opens the page (no browser installed): the message says so and
// names the file, instead of an error number.
TEST_F(ToolsMenu, APageNoProgramOpensIsNamedWithoutAnErrorNumber)
{
    const std::string page = tmp.Write("palisor.htm", "<html></html>");
    // xdg-open's answer when it finds no program for the file.
    const std::string opener = tmp.Write("opener.sh", "#!/bin/sh\nexit 3\n");
    chmod(opener.c_str(), 0755);
    plat::SetShellOpenerForTesting(opener);
    MakeFrame();
    CLogger::Get().Open();
    // The page is passed in directly and needs no entry in the tools list, which is why this test
    // writes no menu file.
    frame->OpenLink(CStr::FromUtf8(page), 1402);
    plat::SetShellOpenerForTesting("");
    EXPECT_TRUE(SawBox(u"No program on this computer opens " + CStr::FromUtf8(page).Text() +
                       u": no web browser or other program is set up to open it."))
        << [&] {
               // Runs only when the expectation fails, and then lists the boxes that did open.
               std::string all;
               for (const auto& b : boxes)
                   all += CStr(b).ToUtf8() + "\n";
               return all;
           }();
    for (const std::u16string& box : boxes)
        EXPECT_EQ(box.find(u"error 31"), std::u16string::npos);
}

} // namespace


namespace {

// A document window over a plain subset of a given type.
struct FakeSubset : CCoordSubset {
    // The cast gives the null pointer a type, so that the constructor taking a Hub pointer is
    // chosen. The id is kept in a field that can be written, which lets a test turn an open
    // document into another type.
    explicit FakeSubset(uint16_t id) : CCoordSubset(static_cast<Hub*>(nullptr)), id(id) {}
    uint16_t GetSubsetId() const override { return id; }
    void SetDefaults() override {}
    uint32_t GetStreamSize() const override { return 1; }
    bool ReadBody(std::istream&) override { return true; }
    bool WriteBody(std::ostream&) const override { return true; }
    uint16_t id;
};

// Stands for an open document and records what the frame asks of it: the flag of each Save and the
// number of Close calls. With mayClose false it refuses to close. It doesn't own the child window
// it points to.
struct FakeContainer : CContainer {
    FakeContainer(plat::MdiChild* child, uint16_t type) : child(child), subset(type) {}
    bool Close() override { ++closes; return mayClose; }
    int Save(int flag) override { saves.push_back(flag); return 1; }
    CCoordSubset* GetSubset() override { return &subset; }
    uint16_t GetSubsetType() override { return subset.id; }
    plat::MdiChild* GetChildFrame() override { return child; }
    plat::MdiChild* child;
    FakeSubset subset;
    bool mayClose = true;
    int closes = 0;
    std::vector<int> saves;
};

// Follows one document window through three states: none open, open without accounts, and open
// while an analyst is logged on. The items are read after each UpdateDocumentItems, since changing
// the state alone isn't expected to move them.
TEST_F(MainFrame, DocumentItemsFollowTheActiveWindowAndTheUsersRights)
{
    MakeFrame();
    frame->BuildMenus();
    frame->RegisterFileType(501, 501, CStr(u"*.SMP"), true, true);
    frame->RegisterFileType(501, 300, CStr(u"*.SMP"), true, true);
    frame->UpdateDocumentItems(false);
    for (int id : {1000, 1001, 1002, 1003, 1004})
        EXPECT_FALSE(frame->IsMenuItemEnabled(id)) << id;

    plat::MdiChild* a = OpenChild(u"A");
    FakeContainer sample(a, 501);
    frame->AddDocumentWindow(&sample);
    frame->AddDocumentWindow(&sample); // listed once
    EXPECT_EQ(frame->DocumentWindows().size(), 1u);
    frame->UpdateDocumentItems(false);
    for (int id : {1000, 1001, 1002, 1003, 1004})
        EXPECT_TRUE(frame->IsMenuItemEnabled(id)) << id;

    // Accounts in force, an analyst: no Save As; Save only for type 300.
    struct Analyst : CAccountBackend {
        // This user is a member of the analysts' group alone: a question about any other group,
        // the developers' included, gets an empty list.
        CStr LoggedInUser() override { return CStr(u"ann"); }
        CStr LoggedInDomain() override { return CStr(u"pc"); }
        std::vector<CStr> GroupMembers(const CStr& g) override
        {
            return g == CStr(u"analysts") ? std::vector<CStr>{CStr(u"ann")} : std::vector<CStr>{};
        }
        bool AccountFileExists() override { return true; }
        bool ReadAccountFile(SAccountFileValues* v) override
        {
            v->developerGroup = CStr(u"devs");
            v->analystGroup = CStr(u"analysts");
            return true;
        }
        bool WriteAccountFile(const SAccountFileValues&) override { return false; }
        std::optional<int64_t> PasswordExpiresIn(const CStr&, const CStr&) override { return std::nullopt; }
        bool ChangePassword(const CStr&, const CStr&, const CStr&, const CStr&) override { return false; }
    };
    // The backend has to be in place before Logon, which takes the user from it. Only then is the
    // option set that puts the accounts in force for the menu items.
    CAccountInfo::Get().SetBackend(std::make_unique<Analyst>());
    ASSERT_TRUE(CAccountInfo::Get().Logon());
    COptionKeyNotify::SetOption(COptionKeyNotify::SwitchUserAccounts);
    frame->UpdateDocumentItems(false);
    EXPECT_FALSE(frame->IsMenuItemEnabled(1000));
    EXPECT_FALSE(frame->IsMenuItemEnabled(1002));
    // The same window now counts as type 300, without being registered anew. Save comes back while
    // Save As stays gray, so the right to save hangs on the type.
    sample.subset.id = 300;
    frame->UpdateDocumentItems(false);
    EXPECT_FALSE(frame->IsMenuItemEnabled(1000));
    EXPECT_TRUE(frame->IsMenuItemEnabled(1002));
    // The analyst is taken away again before the commands below, so they run without the limits on
    // that user.
    CAccountInfo::Get().ResetForTesting();

    // Save, Save all, Close and Close all reach the document windows.
    frame->OnCommand(1002, 0, nullptr);
    frame->OnCommand(1001, 0, nullptr);
    // Save passes flag 1 to the active document and Save all passes 0 to it, so the order of the
    // two values also tells which command came first.
    EXPECT_EQ(sample.saves, (std::vector<int>{1, 0}));
    sample.mayClose = false;
    EXPECT_FALSE(frame->CloseAllWindows(0));
    // The search asks each document for its type at that moment: the sample is found as 300 and no
    // longer as 501, the type it was listed with.
    EXPECT_EQ(frame->FindContainerForType(300), &sample);
    EXPECT_EQ(frame->FindContainerForType(501), nullptr);
    EXPECT_EQ(frame->GetActiveContainer(300, true), &sample);
    EXPECT_EQ(frame->GetActiveContainer(501, true), nullptr);
    // A refusing document keeps the program running.
    EXPECT_FALSE(frame->OnClose());
    EXPECT_FALSE(frame->IsClosing());
    // The sample is a local of this test while the frame lives on until TearDown, so it must be
    // taken off the list before it goes out of scope.
    frame->RemoveDocumentWindow(&sample);
}

// The same command switches service mode on and off. Going on asks for a password, and a cancelled
// question changes nothing. Option 6 follows the mode: 1 while it is on and 0 when it is off
// again.
TEST_F(MainFrame, ServiceModeCommandAndItsTimer)
{
    CDefaults::Create(CFileSpec(CStr::FromUtf8(ProgramFile())));
    MakeFrame();
    RegisterServicesImplementations();
    // Takes references to the defaults and to the menu, so both must exist before it and outlive
    // it.
    auto commands = std::make_unique<CDefaultsCommands>(*CDefaults::Get(), *menu);
    // An empty answer stands for a cancelled password dialog, which keeps the test from waiting
    // for input.
    CTestPasswordDlg::SetAnswererForTesting([](int) { return std::optional<CStr>(); });
    frame->OnCommand(1097, 0, nullptr); // the password question is cancelled
    CTestPasswordDlg::SetAnswererForTesting(nullptr);
    EXPECT_EQ(CDefaults::Get()->IsServiceMode(), 0);
    COptionKeyNotify::SetOption(5);     // the password is not asked
    frame->OnCommand(1097, 0, nullptr);
    EXPECT_EQ(CDefaults::Get()->IsServiceMode(), 1);
    EXPECT_EQ(COptionKeyNotify::IsOptionSet(6), 1);
    frame->OnTimer(CDefaults::ServiceTimerId); // within 73 hours: stays
    EXPECT_EQ(CDefaults::Get()->IsServiceMode(), 1);
    frame->OnCommand(1097, 0, nullptr);
    EXPECT_EQ(CDefaults::Get()->IsServiceMode(), 0);
    EXPECT_EQ(COptionKeyNotify::IsOptionSet(6), 0);
    // Torn down by hand, users before what they use: the commands first, then the frame and its
    // menu, and the defaults last. TearDown finds empty pointers afterwards and does nothing with
    // them.
    commands.reset();
    frame.reset();
    menu.reset();
    CDefaults::Destroy();
}

} // namespace

namespace {

// Where two entries of one menu level share a mnemonic: "menu 1020: 'a' All
// readings / Sample analysis".
void CollectClashes(const std::string& where, const std::vector<plat::res::MenuItem>& items,
                    std::vector<std::string>& clashes)
{
    // Made anew for each menu level, so the same letter in a submenu and in the menu above it is
    // no clash.
    std::map<char, std::string> seen;
    for (const plat::res::MenuItem& item : items) {
        if (item.separator)
            continue;
        // Drops the shortcut shown after a tab. Without a tab, find gives npos and the whole text
        // is kept.
        const std::string text = item.text.substr(0, item.text.find('\t'));
        if (const char m = MnemonicOf(text)) {
            // emplace leaves an entry that is already there, so a second and a third clash are
            // both reported against the first item with that letter.
            auto [it, added] = seen.emplace(m, text);
            if (!added)
                clashes.push_back(where + ": '" + m + "' " + it->second + " / " + text);
        }
        if (!item.items.empty())
            CollectClashes(where + " > " + text, item.items, clashes);
    }
}

} // namespace

// Every menu of the program gives each of its mnemonics to one entry of a
// level: a letter typed in an open menu chooses that entry at once (the Unit
// menu's "a" once chose "All readings" where "Sample analysis" was meant).
TEST(Menus, EveryMenuLevelGivesEachMnemonicToOneEntry)
{
    std::vector<std::string> clashes;
    int menus = 0;
    for (const plat::res::EmbeddedFile& file : plat::res::EmbeddedFiles()) {
        const std::string_view name = file.name;
        if (!name.starts_with("palisor/") || !name.ends_with(".rc"))
            continue;
        const auto parsed = plat::res::ResourceParser::Parse(
            std::string_view(reinterpret_cast<const char*>(file.data), file.size), name);
        for (const auto& menu : parsed.menus) {
            ++menus;
            CollectClashes(std::string(name) + " menu " + std::to_string(menu.id), menu.value.items, clashes);
        }
    }
    // Keeps the test from passing on nothing, for instance when a changed path no longer matches
    // the filter above.
    EXPECT_GE(menus, 10);
    // The main menu bar with a unit's menu in it ("Unit &1").
    const plat::res::Menu* bar = plat::res::FindMenu(128);
    ASSERT_NE(bar, nullptr);
    std::vector<plat::res::MenuItem> top = bar->items;
    plat::res::MenuItem unit;
    // Builds the text a unit's menu has in the bar, from string 2016 with the unit's number put
    // in. The item gets no entries, because only its letter among the other names in the bar
    // matters here.
    unit.text = CStr(wformat(CStr(2016)) % 1).ToUtf8();
    unit.popup = true;
    top.insert(top.begin() + 1, unit);
    CollectClashes("menu bar", top, clashes);
    for (const std::string& clash : clashes)
        ADD_FAILURE() << clash;
    // The Unit menu's "a" is its sample analysis.
    const plat::res::Menu* unitMenu = plat::res::FindMenu(1020);
    ASSERT_NE(unitMenu, nullptr);
    ASSERT_FALSE(unitMenu->items.empty());
    // Stays 0 when no entry has the letter, which then fails the comparison below.
    int analysis = 0;
    for (const plat::res::MenuItem& item : unitMenu->items.front().items)
        if (MnemonicOf(item.text) == 'a')
            analysis = item.id;
    EXPECT_EQ(analysis, 4063);
}

// The menus of units 2 to 4 hold the entries of unit 1's menu, in its order
// and its submenus (its Calibration submenu too), each command at the unit's
// own command base (100 further on per unit).
TEST(Menus, EveryUnitsMenuHoldsTheFirstUnitsEntriesAtItsOwnCommands)
{
    // Each entry as its path of texts and its command less the unit's base.
    std::function<void(const std::vector<plat::res::MenuItem>&, const std::string&, int,
                       std::vector<std::pair<std::string, int>>&)>
        flatten = [&](const std::vector<plat::res::MenuItem>& items, const std::string& path, int base,
                      std::vector<std::pair<std::string, int>>& out) {
            // Compares by path and not by position alone, so an entry moved to another submenu
            // shows up. A submenu adds no line of its own, only those of its entries. Taking off
            // the base makes the units alike: 4063 in unit 1 and 4163 in unit 2 both become 63.
            for (const plat::res::MenuItem& item : items) {
                // Separators count too, with 0 in place of a command, so their places must agree
                // between the units.
                if (item.separator)
                    out.emplace_back(path + " > -", 0);
                else if (item.popup || !item.items.empty())
                    flatten(item.items, path + " > " + item.text, base, out);
                else
                    out.emplace_back(path + " > " + item.text, item.id - base);
            }
        };
    const plat::res::Menu* first = plat::res::FindMenu(1020);
    ASSERT_NE(first, nullptr);
    std::vector<std::pair<std::string, int>> expected;
    flatten(first->items, "", 4000, expected);
    // An empty list would let empty menus of the other units pass as equal.
    ASSERT_FALSE(expected.empty());
    for (int unit = 2; unit <= 4; ++unit) {
        // Units 2 to 4 have the menus 1021 to 1023, and the bases used below are 4100, 4200 and
        // 4300.
        const plat::res::Menu* menu = plat::res::FindMenu(1019 + unit);
        ASSERT_NE(menu, nullptr) << unit;
        std::vector<std::pair<std::string, int>> entries;
        flatten(menu->items, "", 4000 + 100 * (unit - 1), entries);
        EXPECT_EQ(entries, expected) << "unit " << unit;
    }
}

} // namespace main_frame_test
