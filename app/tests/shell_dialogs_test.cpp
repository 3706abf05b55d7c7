/*
 * Drives the main frame and its dialogs through their own command handlers and checks the texts,
 * controls and files that result. The fixture builds the program defaults, then the frame, then
 * its menu, and takes them down in an order that keeps borrowed pointers valid. Links go to a
 * shell script put in place of the desktop's opener, and message boxes are looked up through
 * SawBox. Dialogs run modeless, so a test can act on them; their deletion is deferred and takes
 * place in ProcessPending.
 */
#include "app/tests/ShellTestFixture.h"

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "services/CDefaults.h"
#include "app/CMainFrameBase.h"
#include "app/CNewSampleTypeChoice.h"
#include "app/CWindowMenuDlg.h"
#include "app/CreateDirectoryDlg.h"
#include "forms/CEventServer.h"
#include "platform/app/Application.h"
#include "platform/os/Shell.h"
#include "platform/window/Controls.h"

#include "app/CAboutDlg.h"
#include "platform/app/VersionInfo.h"

namespace shell_dialogs_test {

namespace {

// The children of this process that ended and were never reaped.
int ZombieChildren()
{
    int zombies = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        // Entries of /proc that are no process, and processes that ended since the listing, give
        // no line here and are skipped.
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line))
            continue;
        // pid (name) state ppid ...
        const size_t close = line.rfind(')');
        if (close == std::string::npos)
            continue;
        // The name may itself hold blanks and parentheses, hence the split at the last ')': from
        // "42 (a) b) Z 7" the rest is " Z 7", so the state is Z and the parent 7.
        std::istringstream rest(line.substr(close + 1));
        char state = 0;
        long parent = 0;
        rest >> state >> parent;
        zombies += state == 'Z' && parent == long(getpid()) ? 1 : 0;
    }
    return zombies;
}

struct ShellCommands : ShellTestFixture {
    std::unique_ptr<CMainFrameBase> frame;
    std::unique_ptr<zMenu> menu;
    // ASSERT_TRUE needs a void function, and a failure there returns from this method alone. The
    // defaults must exist before the frame is built.
    void MakeFrame()
    {
        CDefaults::Create(CFileSpec(CStr::FromUtf8(ProgramFile())));
        frame = std::make_unique<CMainFrameBase>(201, nullptr);
        ASSERT_TRUE(frame->LoadFrame(128, u"Palisor"));
        menu = std::make_unique<zMenu>(frame->MenuBar());
        frame->SetMenu(menu.get());
        frame->BuildMenus();
        frame->Show();
        CLogger::Get().Open();
    }
    // The script appends its first argument to "opened", one line per call, so the file shows the
    // targets in order. A second call in a test changes the exit code but keeps the lines gathered
    // so far.
    std::string UseOpener(int exitCode)
    {
        const std::string opener = tmp.Write("opener.sh", "#!/bin/sh\necho \"$1\" >> " + tmp.Path("opened") +
                                                              "\nexit " + std::to_string(exitCode) + "\n");
        // The script is started as a program of its own, which needs the execute bit.
        chmod(opener.c_str(), 0755);
        plat::SetShellOpenerForTesting(opener);
        return opener;
    }
    void TearDown() override
    {
        plat::SetShellOpenerForTesting("");
        // The frame was given the menu as a raw pointer, so it goes first. Left to the destructor,
        // the members would go in reverse order, menu before frame.
        frame.reset();
        menu.reset();
        CDefaults::Destroy();
        ShellTestFixture::TearDown();
    }
};

TEST_F(ShellCommands, LinksOpenTheirTargetsAndReportFailures)
{
    std::filesystem::create_directories(tmp.Path("manual"));
    tmp.Write("manual/index.htm", "<html></html>");
    UseOpener(0);
    MakeFrame();
    frame->OnCommand(1303, 0, nullptr);          // Manual
    frame->OnKeyDown(plat::Key::F1, false, false, false);
    frame->OnCommand(1301, 0, nullptr);          // the maker's web site
    frame->SetProductPage(CStr());
    frame->OnCommand(1298, 0, nullptr);          // no page: nothing
    // The lines follow the order of the calls: the manual by command, the manual again by F1, then
    // the web site.
    EXPECT_EQ(tmp.Read("opened"), tmp.Path("manual/index.htm") + "\n" + tmp.Path("manual/index.htm") + "\n" +
                                      std::string("https://www.torvane.example/\n"));
    EXPECT_TRUE(boxes.empty());
    // Videos are missing from this folder: text 1402 with the target and the result.
    frame->OnCommand(1304, 0, nullptr);
    // The opener still exits with 0 at this point, so the failure is found from the missing file
    // and not from an exit code.
    EXPECT_TRUE(SawBox(CStr::FromUtf8(tmp.Path("video/videos.html") + " could not be opened (error 2).").Text()));
    // A web page no program opens (no browser): text 2724, naming it.
    UseOpener(3);
    frame->OnCommand(1301, 0, nullptr);
    // No events are processed in between: an opener that fails at once is reported before
    // OnCommand returns.
    EXPECT_TRUE(SawBox(u"No program on this computer opens https://www.torvane.example/: no web browser or other "
                       u"program is set up to open it."));
}

// Without a browser the desktop's opener looks for one for a while, says
// so on its standard error and gives up: the user is told which file could
// not be shown, the complaint stays out of the program's output and the
// opener is reaped.
TEST_F(ShellCommands, AManualThatNoBrowserShowsIsReportedLate)
{
    std::filesystem::create_directories(tmp.Path("manual"));
    tmp.Write("manual/index.htm", "<html></html>");
    // The division drops the fraction and the added second makes up for it, so the script outlasts
    // the wait: 1500 ms would give a sleep of 2, 2000 ms one of 3.
    const std::string opener = tmp.Write(
        "slow-opener.sh", "#!/bin/sh\nsleep " + std::to_string(plat::ShellOpenWaitMs / 1000 + 1) +
                              "\necho \"no method available for opening '$1'\" >&2\nexit 3\n");
    chmod(opener.c_str(), 0755);
    plat::SetShellOpenerForTesting(opener);
    MakeFrame();
    ::testing::internal::CaptureStderr();
    // The capture redirects the descriptor itself, so a child that inherited the program's
    // standard error would be caught too. It therefore has to begin before the opener starts.
    frame->OnCommand(1303, 0, nullptr); // Help > Manual
    const std::u16string expected = CStr::FromUtf8("No program on this computer opens " + tmp.Path("manual/index.htm") +
                                                   ": no web browser or other program is set up to open it.")
                                        .Text();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The late report arrives through event processing, so the loop has to pump. It ends with the
    // box; the ten seconds only bound a failing run.
    while (!SawBox(expected) && std::chrono::steady_clock::now() < until)
        plat::Application::ProcessPending();
    // Taken after the wait, when the script has had time to write its complaint.
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(SawBox(expected));
    EXPECT_EQ(printed.find("no method available"), std::string::npos) << printed;
    // The opener must be gone from the running count and also waited for; an ended child that
    // nobody waited for would show up as a zombie.
    EXPECT_EQ(plat::ShellOpensRunning(), 0);
    EXPECT_EQ(ZombieChildren(), 0);
}

TEST_F(ShellCommands, FileTypeChoiceByExtension)
{
    MakeFrame();
    frame->RegisterFileType(501, 501, CStr(u"*.SMP"), true, true);
    frame->RegisterFileType(501, 341, CStr(u"*.MTH"), false, true);
    struct Case { const char16_t* pattern; uint16_t type; bool accepted; };
    // The pattern itself, a lower-case extension in a full path, and an unregistered extension,
    // which gives type 0.
    for (const Case& c : {Case{u"*.SMP", 501, true}, Case{u"/data/x.mth", 341, true}, Case{u"/data/x.doc", 0, false}}) {
        // Starts as the opposite of what is expected, so a call that leaves the flag untouched
        // fails.
        bool accepted = !c.accepted;
        EXPECT_EQ(frame->ChooseFileType(CFileSpec(CStr(c.pattern)), 0, &accepted), c.type);
        EXPECT_EQ(accepted, c.accepted);
    }
    // Groups 1050 and 1620 are kept out of the choice.
    frame->RegisterFileType(1050, 900, CStr(u"*.MTP"), false, false);
    // Three registrations leave one group: the two under 501 share an entry and 1050 adds none.
    EXPECT_EQ(frame->GroupPatterns().size(), 1u);
}

TEST_F(ShellCommands, NewSampleTypeChoiceGrowsForFiveCandidates)
{
    MakeFrame();
    // Remembers the choice when the dialog, ended by the click, is gone.
    struct Probe : CNewSampleTypeChoice {
        using CNewSampleTypeChoice::CNewSampleTypeChoice;
        uint16_t* out = nullptr;
        // Runs before the base destructor, while the choice can still be read. The pointer is used
        // without a check, so it must be set before the dialog can go.
        ~Probe() override { *out = GetChosenType(); }
    };
    // 1 is not among the candidates, so a choice that was not delivered shows.
    uint16_t chosen = 1;
    auto* dlg = new Probe(0, {300, 501, 625, 901, 777});
    dlg->out = &chosen;
    ASSERT_TRUE(dlg->CreateModeless(frame.get()));
    // The candidates take the buttons from 100 up in list order.
    for (int id = 100; id <= 104; ++id) {
        plat::Window* b = dlg->GetDlgItem(id);
        ASSERT_NE(b, nullptr) << id;
        EXPECT_TRUE(b->IsShownFlag()) << id;
    }
    EXPECT_EQ(dlg->GetDlgItem(100)->GetText(), u"Gas-adsorption sample");
    EXPECT_EQ(dlg->GetDlgItem(104)->GetText(), u""); // no caption for type 777
    EXPECT_EQ(CNewSampleTypeChoice::PictureFor(501), 202);
    EXPECT_EQ(CNewSampleTypeChoice::PictureFor(777), 0);
    const plat::Rect client = dlg->GetClientRect();
    EXPECT_GT(client.Height(), 0);
    dlg->OnCommand(102, plat::Notify::Clicked, nullptr); // ends the dialog
    // The dialog is deleted here, which fills in the chosen type; dlg must not be used afterwards.
    plat::Application::ProcessPending();
    // Button 102 stands for index 102 - 100 = 2 of the list, type 625.
    EXPECT_EQ(chosen, 625);

    auto* two = new CNewSampleTypeChoice(1, {300, 501});
    ASSERT_TRUE(two->CreateModeless(frame.get()));
    EXPECT_TRUE(two->GetDlgItem(101)->IsShownFlag());
    // The unused buttons still exist as controls and are merely hidden.
    EXPECT_FALSE(two->GetDlgItem(102)->IsShownFlag());
    EXPECT_FALSE(two->GetDlgItem(103)->IsShownFlag());
    EXPECT_EQ(two->GetText(), u"Open which kind of file?");
    // Nobody clicks in this dialog, so the test has to ask for its end while the frame, its
    // parent, is still there.
    two->DestroyLater();
    plat::Application::ProcessPending();
}

TEST_F(ShellCommands, CreateFolderMakesTheFolderAndSaysSo)
{
    MakeFrame();
    auto* dlg = new CreateDirectoryDlg(frame.get());
    EXPECT_EQ(dlg->ParentFolder(), CStr::FromUtf8(tmp.Folder()));
    ASSERT_TRUE(dlg->CreateModeless(frame.get()));
    dlg->Name() = CStr(u"Samples 2026");
    // CanClose does the work of OK: it creates the folder and shows the message. The dialog itself
    // remains until DestroyLater.
    EXPECT_TRUE(dlg->CanClose());
    EXPECT_TRUE(std::filesystem::is_directory(tmp.Path("Samples 2026")));
    EXPECT_TRUE(SawBox(CStr::FromUtf8("The folder " + tmp.Path("Samples 2026") + "/ exists.").Text()));
    // The name field takes at most 20 characters.
    auto* edit = dlg->GetDlgItemAs<plat::Edit>(10017);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetLimitText(), CreateDirectoryDlg::MaxNameLength);
    dlg->DestroyLater();
    plat::Application::ProcessPending();
}

TEST_F(ShellCommands, MoreWindowsListsEveryChildWithoutHelp)
{
    MakeFrame();
    std::vector<std::unique_ptr<plat::MdiChild>> children;
    for (int i = 0; i < 3; ++i) {
        children.push_back(std::make_unique<plat::MdiChild>());
        ASSERT_TRUE(children.back()->Create(frame.get(), u"C" + CStr(std::to_string(i)).Text(), {100, 50}));
        children.back()->Show();
    }
    CWindowMenuDlg dlg(frame.get());
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.Count(), 3);
    EXPECT_FALSE(dlg.IsControlShown(plat::WindowListDialog::IdHelp));
    // The test owns the children. They go before the frame they were created in, and the pending
    // events are handled while that frame still exists.
    children.clear();
    plat::Application::ProcessPending();
}

} // namespace


namespace {
TEST_F(ShellCommands, AboutBoxShowsTheVersionBlock)
{
    MakeFrame();
    auto* about = new CAboutDlg(frame.get());
    ASSERT_TRUE(about->CreateModeless(frame.get()));
    EXPECT_EQ(about->GetText(), u"About Palisor");
    EXPECT_EQ(about->GetDlgItem(102)->GetText(), u"Palisor");
    // The number is taken from the build, so a new version does not break the test; the part in
    // brackets is literal and has to match the dialog.
    EXPECT_EQ(about->GetDlgItem(103)->GetText(),
              CStr::FromUtf8(plat::BuildVersionText() + "  (d0ba13d)").Text());
    auto* icon = about->GetDlgItemAs<plat::Static>(106);
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->HasImage());
    about->DestroyLater();
    plat::Application::ProcessPending();
}
} // namespace

} // namespace shell_dialogs_test
