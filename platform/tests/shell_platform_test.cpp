#include <gtest/gtest.h>

#include <pwd.h>
#include <grp.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>
#include <fstream>
#include <functional>
#include <sys/stat.h>

#include <QMetaObject>
#include <QObject>

#include "platform/res/Resources.h"

#include "platform/app/Application.h"
#include "platform/draw/DC.h"
#include "platform/os/Accounts.h"
#include "platform/os/Autostart.h"
#include "platform/os/Process.h"
#include "platform/os/Shell.h"
#include "platform/os/TestFolder.h"
#include "platform/window/Controls.h"
#include "platform/window/Frame.h"
#include "platform/window/WindowList.h"

#include <QBuffer>
#include <QFont>
#include <QFontInfo>
#include <QImage>
#include <QPainter>

namespace shell_platform_test {

using namespace plat;

namespace {

bool PumpUntil(const std::function<bool()>& done, int ms = 3000)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        Application::ProcessPending();
    }
    return true;
}

std::vector<unsigned char> PngBytes(int w, int h, Color fill, const OsTempFolder& tmp, const std::string& name)
{
    Image img(w, h, fill);
    img.SavePng(tmp.Path(name));
    std::string b = tmp.Read(name);
    return {b.begin(), b.end()};
}

// Shell open --------------------------------------------------------------

struct ShellOpenTest : ::testing::Test {
    OsTempFolder tmp;
    std::string opener;
    void UseOpener(int exitCode)
    {
        opener = tmp.Write("opener.sh", "#!/bin/sh\necho \"$1\" >> " + tmp.Path("opened.txt") + "\nexit " +
                                                std::to_string(exitCode) + "\n");
        chmod(opener.c_str(), 0755);
        SetShellOpenerForTesting(opener);
    }
    void TearDown() override { SetShellOpenerForTesting(""); }
};

TEST_F(ShellOpenTest, ResultsAboveThirtyTwoOnlyWhenStarted)
{
    const std::string doc = tmp.Write("index.htm", "<html></html>");
    struct Case { int exitCode; std::string target; bool started; int result; };
    const Case cases[] = {
        {0, doc, true, ShellStarted},
        {0, "https://example.invalid/page", true, ShellStarted},
        {2, doc, false, ShellFileNotFound},          // the opener says the file is gone
        {3, doc, false, ShellNoAssociation},         // no application for it
        {0, tmp.Path("missing.htm"), false, ShellFileNotFound}, // never handed to the opener
    };
    for (const Case& c : cases) {
        UseOpener(c.exitCode);
        int r = ShellOpen(c.target);
        EXPECT_EQ(r > 32, c.started) << c.target << " exit " << c.exitCode;
        EXPECT_EQ(r, c.result) << c.target;
    }
    std::string opened = tmp.Read("opened.txt");
    EXPECT_EQ(opened.find("missing.htm"), std::string::npos);
    EXPECT_NE(opened.find("https://example.invalid/page"), std::string::npos);
}

TEST_F(ShellOpenTest, MissingOpenerIsNoAssociation)
{
    SetShellOpenerForTesting(tmp.Path("no-such-opener"));
    const std::string doc = tmp.Write("a.txt", "x");
    EXPECT_LE(ShellOpen(doc), 32);
}

// Accounts ------------------------------------------------------------------

TEST(AccountsTest, OwnerAndGroupsComeFromTheSystem)
{
    passwd* pw = getpwuid(geteuid());
    ASSERT_NE(pw, nullptr);
    // The environment does not change who runs the program.
    std::string old;
    bool had = GetEnv("USER", &old);
    SetEnv("USER", "someone-else");
    EXPECT_EQ(ProcessOwnerName(), pw->pw_name);
    if (had)
        SetEnv("USER", old);
    else
        UnsetEnv("USER");
    // The owner is a member of its primary group, compared exactly.
    group* gr = getgrgid(pw->pw_gid);
    ASSERT_NE(gr, nullptr);
    auto members = GroupMembers(gr->gr_name);
    EXPECT_NE(std::find(members.begin(), members.end(), std::string(pw->pw_name)), members.end());
    EXPECT_TRUE(GroupMembers("no-such-group-xyz").empty());
    EXPECT_FALSE(HostName().empty());
}

// Autostart -----------------------------------------------------------------

TEST(AutostartTest, EntryInTheConfigFolderWrittenReadAndRemoved)
{
    OsTempFolder tmp;
    std::string old;
    bool had = GetEnv("XDG_CONFIG_HOME", &old);
    SetEnv("XDG_CONFIG_HOME", tmp.Path("config"));
    EXPECT_EQ(AutostartFolder(), tmp.Path("config") + "/autostart");
    EXPECT_FALSE(HasAutostartEntry("palisor"));
    const std::string program = "/opt/my progs/pal\"isor";
    ASSERT_TRUE(WriteAutostartEntry("palisor", program));
    EXPECT_TRUE(HasAutostartEntry("palisor"));
    EXPECT_EQ(AutostartEntryProgram("palisor"), program);
    std::ifstream in(AutostartEntryPath("palisor"));
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, "[Desktop Entry]");
    EXPECT_TRUE(RemoveAutostartEntry("palisor"));
    EXPECT_FALSE(HasAutostartEntry("palisor"));
    EXPECT_FALSE(RemoveAutostartEntry("palisor"));
    // A name cannot leave the folder.
    EXPECT_EQ(AutostartEntryPath("../x").find(".."), std::string::npos);
    if (had)
        SetEnv("XDG_CONFIG_HOME", old);
    else
        UnsetEnv("XDG_CONFIG_HOME");
}

// Main frame: background, menu hooks, window list, session end -------------

struct HookFrame : MainFrame {
    std::vector<std::string> calls;
    void OnInitMenu(MenuRef) override { calls.push_back("menu"); }
    void OnInitMenuPopup(MenuRef) override { calls.push_back("popup"); }
};

struct FocusEdit : Edit {
    std::vector<std::string>* calls = nullptr;
    void OnKillFocus(Window* next) override
    {
        if (calls)
            calls->push_back("killfocus");
        Edit::OnKillFocus(next);
    }
};

TEST(MainFrameShellTest, BackgroundStretchedAndCentrePictureBlended)
{
    OsTempFolder tmp;
    MainFrame frame;
    ASSERT_TRUE(frame.Create(u"bg", 0, {0, 0, 600, 400}));
    frame.Show();
    auto red = PngBytes(8, 8, Rgb(255, 0, 0), tmp, "bg.png");
    auto blue = PngBytes(40, 30, Rgb(0, 0, 255), tmp, "c.png");
    EXPECT_EQ(frame.SetClientBackground(red, blue), 3);
    Application::ProcessPending();
    ASSERT_TRUE(SaveScreenshot(frame, tmp.Path("shot.png")));
    Image shot;
    ASSERT_TRUE(shot.LoadFromFile(tmp.Path("shot.png")));
    Rect client = frame.MdiClientRect();
    ASSERT_FALSE(client.IsEmpty());
    const int cx = client.left + client.Width() / 2, cy = client.top + client.Height() / 2;
    // Corner: the stretched background; middle: blue at 37/255 over red.
    EXPECT_EQ(shot.Pixel(client.left + 2, client.top + 2), Rgb(255, 0, 0));
    Color mid = shot.Pixel(cx, cy);
    int r = int(mid & 0xFF), b = int((mid >> 16) & 0xFF);
    // Color is 0x00BBGGRR.
    EXPECT_NEAR(b, 37, 2);
    EXPECT_NEAR(r, 255 - 37, 2);
    // Just outside the centre picture: background again.
    EXPECT_EQ(shot.Pixel(cx - 20 - 3, cy), Rgb(255, 0, 0));

    // Missing pictures: the dark-shadow fill, no centre.
    EXPECT_EQ(frame.SetClientBackground({}, {1, 2, 3}), 0);
    Application::ProcessPending();
    ASSERT_TRUE(SaveScreenshot(frame, tmp.Path("shot2.png")));
    ASSERT_TRUE(shot.LoadFromFile(tmp.Path("shot2.png")));
    EXPECT_EQ(shot.Pixel(cx, cy), shot.Pixel(client.left + 2, client.top + 2));
    EXPECT_EQ(shot.Pixel(cx, cy), GetSysColor(SysColor::ThreeDDarkShadow));
}

// A background picture with transparent parts shows the shadow colour (the
// colour of a client area without a picture) beneath them.
TEST(MainFrameShellTest, ATransparentBackgroundShowsTheShadowColourBeneath)
{
    OsTempFolder tmp;
    MainFrame frame;
    ASSERT_TRUE(frame.Create(u"bg", 0, {0, 0, 600, 400}));
    frame.Show();
    // A 2 x 2 picture whose pixels are all fully transparent.
    const std::vector<unsigned char> clear = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
        0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d, 0x24, 0x00,
        0x00, 0x00, 0x0b, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x60, 0x40, 0x07, 0x00, 0x00, 0x12, 0x00,
        0x01, 0x77, 0xf1, 0xfa, 0x00, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    EXPECT_EQ(frame.SetClientBackground(clear, {}), 1);
    Application::ProcessPending();
    ASSERT_TRUE(SaveScreenshot(frame, tmp.Path("clear.png")));
    Image shot;
    ASSERT_TRUE(shot.LoadFromFile(tmp.Path("clear.png")));
    const Rect client = frame.MdiClientRect();
    ASSERT_FALSE(client.IsEmpty());
    for (const auto& [x, y] : {std::pair{client.left + 2, client.top + 2},
                               std::pair{client.left + client.Width() / 2, client.top + client.Height() / 2},
                               std::pair{client.right - 3, client.bottom - 3}})
        EXPECT_EQ(shot.Pixel(x, y), GetSysColor(SysColor::ThreeDDarkShadow)) << x << "," << y;
}

// An opaque background is painted from its rows stretched once; every pixel
// of the client area is the one the toolkit's own stretch of the picture
// gives (as the window paints it, at the client area's place in the window).
// The threads the toolkit keeps for large drawings ("Thread (pooled)"), each
// with the number of times it has run so far.
std::map<std::string, long long> PooledThreadRuns()
{
    std::map<std::string, long long> runs;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name.find("pooled") == std::string::npos)
            continue;
        std::ifstream sched(task.path() / "schedstat");
        long long ranNs = 0, waitedNs = 0, slices = 0;
        sched >> ranNs >> waitedNs >> slices;
        runs[task.path().filename().string()] = slices;
    }
    return runs;
}

// A start-up paints its background without the toolkit's pool of drawing
// threads: none is started, none that a drawing before started is run. The
// paint runs in a process of its own: a pool thread an earlier test started
// wakes by itself when it has idled long enough, which is not a run.
int PaintStretchedBackgroundCountingPoolRuns()
{
    OsTempFolder tmp;
    if (!res::FindMenu(778) &&
        !res::LoadText("menu 778\n  popup \"&File\"\n    item 10 \"&One\"\n  end\nend\n"))
        return 2;
    MainFrame frame;
    if (!frame.Create(u"threads", 778, {0, 0, 1024, 700}))
        return 3;
    const auto bytes = PngBytes(64, 64, Rgb(20, 60, 120), tmp, "bg.png");
    const auto before = PooledThreadRuns();
    frame.Show();
    if (frame.SetClientBackground(bytes, {}) != 1)
        return 4;
    if (!PumpUntil([&] { return IsShownOnScreen(frame); }))
        return 5;
    Application::ProcessPending();
    return PooledThreadRuns() == before ? 0 : 1;
}

TEST(MainFrameShellTest, PaintingAStretchedBackgroundRunsNoDrawingThreads)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(PaintStretchedBackgroundCountingPoolRuns()), ::testing::ExitedWithCode(0), "");
}

TEST(MainFrameShellTest, AnOpaqueBackgroundShowsExactlyTheToolkitsStretch)
{
    OsTempFolder tmp;
    // A menu bar, so that the client area does not start at the window's top.
    if (!res::FindMenu(778)) {
        ASSERT_TRUE(res::LoadText("menu 778\n  popup \"&File\"\n    item 10 \"&One\"\n  end\nend\n"));
    }
    const auto picture = [](int w, int h, QImage::Format format) {
        QImage img(w, h, format);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                img.setPixel(x, y, qRgb(x * 255 / w, y * 255 / h, (x * 7 + y * 13) & 0xff));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        img.save(&buffer, "PNG");
        return std::vector<unsigned char>(png.begin(), png.end());
    };
    struct Case {
        int frameWidth, frameHeight, pictureWidth, pictureHeight;
        QImage::Format format;
    };
    for (const Case& c : {Case{600, 400, 13, 9, QImage::Format_ARGB32}, Case{1024, 700, 64, 64, QImage::Format_ARGB32},
                          Case{777, 555, 64, 64, QImage::Format_RGB888}, Case{301, 999, 5, 17, QImage::Format_ARGB32},
                          Case{500, 300, 40, 900, QImage::Format_ARGB32}}) {
        SCOPED_TRACE(std::to_string(c.frameWidth) + "x" + std::to_string(c.frameHeight) + " picture "
                     + std::to_string(c.pictureWidth) + "x" + std::to_string(c.pictureHeight));
        MainFrame frame;
        ASSERT_TRUE(frame.Create(u"bg", 778, {0, 0, c.frameWidth, c.frameHeight}));
        frame.Show();
        const auto bytes = picture(c.pictureWidth, c.pictureHeight, c.format);
        ASSERT_EQ(frame.SetClientBackground(bytes, {}), 1);
        Application::ProcessPending();
        ASSERT_TRUE(SaveScreenshot(frame, tmp.Path("shot.bmp")));
        QImage shot(QString::fromStdString(tmp.Path("shot.bmp")));
        ASSERT_FALSE(shot.isNull());
        const Rect client = frame.MdiClientRect();
        ASSERT_FALSE(client.IsEmpty());
        ASSERT_GT(client.top, 0);
        QImage expected(shot.size(), QImage::Format_RGB32);
        {
            QPainter p(&expected);
            p.translate(client.left, client.top);
            p.drawImage(QRect(0, 0, client.Width(), client.Height()),
                        QImage::fromData(bytes.data(), static_cast<int>(bytes.size())));
        }
        int wrong = 0;
        for (int y = client.top; y < client.bottom; ++y)
            for (int x = client.left; x < client.right; ++x)
                if ((shot.pixel(x, y) & 0xffffff) != (expected.pixel(x, y) & 0xffffff) && wrong++ < 3) {
                    ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << shot.pixel(x, y) << " instead of "
                                  << expected.pixel(x, y);
                }
        EXPECT_EQ(wrong, 0);
    }
}

// The picture of a shown frame taken from what the screen shows is the one
// its full rendering gives, pixel for pixel, and it holds updates asked for
// after the last paint; a frame the screen does not show is still saved.
TEST(MainFrameShellTest, ShownScreenshotIsTheRenderedPictureWithPendingUpdates)
{
    OsTempFolder tmp;
    if (!res::FindMenu(779)) {
        ASSERT_TRUE(res::LoadText("menu 779\n  popup \"&File\"\n    item 10 \"&One\"\n  end\n"
                                  "  popup \"&Help\"\n    item 11 \"&About\"\n  end\nend\n"));
    }
    MainFrame frame;
    ASSERT_TRUE(frame.Create(u"shown", 779, {0, 0, 640, 480}));
    frame.SetStatusText(u"Ready");
    const auto load = [](const std::string& path) { return QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32); };

    // Not shown yet: rendered as SaveScreenshot renders it.
    ASSERT_FALSE(IsShownOnScreen(frame));
    ASSERT_TRUE(SaveShownScreenshot(frame, tmp.Path("hidden.bmp")));
    ASSERT_TRUE(SaveScreenshot(frame, tmp.Path("hidden-rendered.bmp")));
    EXPECT_EQ(load(tmp.Path("hidden.bmp")), load(tmp.Path("hidden-rendered.bmp")));

    frame.Show();
    ASSERT_EQ(frame.SetClientBackground(PngBytes(16, 16, Rgb(0, 128, 0), tmp, "green.png"),
                                        PngBytes(40, 30, Rgb(0, 0, 255), tmp, "blue.png")),
              3);
    ASSERT_TRUE(PumpUntil([&] { return IsShownOnScreen(frame); }));
    Application::ProcessPending();
    ASSERT_TRUE(SaveShownScreenshot(frame, tmp.Path("shown.bmp")));
    ASSERT_TRUE(SaveScreenshot(frame, tmp.Path("rendered.bmp")));
    const QImage shown = load(tmp.Path("shown.bmp"));
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown, load(tmp.Path("rendered.bmp")));

    // A new background asked for but not painted yet is in the picture.
    const Rect client = frame.MdiClientRect();
    ASSERT_EQ(shown.pixel(client.left + 2, client.top + 2), qRgb(0, 128, 0));
    ASSERT_EQ(frame.SetClientBackground(PngBytes(16, 16, Rgb(255, 0, 0), tmp, "red.png"), {}), 1);
    ASSERT_TRUE(SaveShownScreenshot(frame, tmp.Path("updated.bmp")));
    EXPECT_EQ(load(tmp.Path("updated.bmp")).pixel(client.left + 2, client.top + 2), qRgb(255, 0, 0));
}

TEST(MainFrameShellTest, PopupHooksThenKillFocusOfTheFocusedField)
{
    HookFrame frame;
    if (!res::FindMenu(777)) {
        ASSERT_TRUE(res::LoadText("menu 777\n  popup \"&File\"\n    item 10 \"&One\"\n    popup \"&Sub\"\n      item 11 \"x\"\n    end\n  end\nend\n"));
    }
    ASSERT_TRUE(frame.Create(u"hooks", 777));
    frame.Show();
    MdiChild child;
    ASSERT_TRUE(child.Create(&frame, u"c", {200, 100}));
    child.Show();
    child.Activate();
    FocusEdit edit;
    edit.calls = &frame.calls;
    ASSERT_TRUE(edit.Create(child.Client(), ControlKind::Edit, 5, u"", {5, 5, 100, 25}));
    edit.SetFocus();
    Application::ProcessPending();
    frame.calls.clear();
    auto* popup = static_cast<QObject*>(frame.MenuBar().SubMenu(0).Native());
    QMetaObject::invokeMethod(popup, "aboutToShow");
    EXPECT_EQ(frame.calls, (std::vector<std::string>{"menu", "popup"})); // kill-focus is posted
    ASSERT_TRUE(PumpUntil([&] { return frame.calls.size() == 3; }));
    EXPECT_EQ(frame.calls[2], "killfocus");
    // A nested popup is no bar popup: no menu initialisation.
    frame.calls.clear();
    QMetaObject::invokeMethod(static_cast<QObject*>(frame.MenuBar().SubMenu(0).SubMenu(1).Native()), "aboutToShow");
    EXPECT_EQ(frame.calls.at(0), "popup");
}

TEST(MainFrameShellTest, WindowListActivatesAndRestoresTheChosenChild)
{
    MainFrame frame;
    ASSERT_TRUE(frame.Create(u"list", 0));
    frame.Show();
    MdiChild a, b, c;
    for (auto [child, name] : {std::pair{&a, u"A"}, {&b, u"B"}, {&c, u"C"}}) {
        ASSERT_TRUE(child->Create(&frame, name, {100, 60}));
        child->Show();
        child->Activate();
    }
    a.ShowMinimized();
    c.Activate();
    Application::ProcessPending();
    struct Dlg : WindowListDialog {
        using WindowListDialog::WindowListDialog;
        void OnInitDialog() override { HideControl(IdHelp); }
    } dlg(&frame);
    ASSERT_TRUE(dlg.Create());
    EXPECT_FALSE(dlg.IsControlShown(WindowListDialog::IdHelp));
    EXPECT_TRUE(dlg.IsControlShown(WindowListDialog::IdActivate));
    ASSERT_EQ(dlg.Count(), 3);
    int rowA = -1;
    for (int i = 0; i < dlg.Count(); ++i)
        if (dlg.ItemText(i) == u"A")
            rowA = i;
    ASSERT_GE(rowA, 0);
    dlg.Select(rowA);
    EXPECT_TRUE(dlg.ActivateSelected());
    Application::ProcessPending();
    EXPECT_TRUE(a.IsActive());
    EXPECT_FALSE(a.IsMinimized());
}

// A child closed while active hands the activation to the child that was
// active before it (a second report window), not to the first child made
// (the unit's window).
TEST(MainFrameShellTest, ClosingTheActiveChildActivatesTheOneActiveBeforeIt)
{
    MainFrame frame;
    ASSERT_TRUE(frame.Create(u"close", 0));
    frame.Show();
    auto first = std::make_unique<MdiChild>();
    auto second = std::make_unique<MdiChild>();
    auto third = std::make_unique<MdiChild>();
    auto fourth = std::make_unique<MdiChild>();
    int n = 0;
    for (MdiChild* child : {first.get(), second.get(), third.get(), fourth.get()}) {
        ASSERT_TRUE(child->Create(&frame, std::u16string(1, char16_t(u'A' + n++)), {100, 60}));
        child->Show();
        child->Activate();
    }
    // The unit's window first, then two report windows; the last one made
    // is looked at, then the third, then the fourth again.
    third->Activate();
    fourth->Activate();
    Application::ProcessPending();
    ASSERT_TRUE(fourth->IsActive());
    fourth->Close();
    Application::ProcessPending();
    EXPECT_TRUE(third->IsActive());
    EXPECT_FALSE(first->IsActive());
    third->Close();
    Application::ProcessPending();
    EXPECT_TRUE(second->IsActive());
}

// Children destroyed one after the other while active, as a frame that
// closes its document's windows destroys them: the workspace activates the
// next one while the last is still being destroyed, and the order of
// activation goes on from the children that are left.
TEST(MainFrameShellTest, ChildrenDestroyedWhileActiveLeaveTheOrderOfActivationToTheOthers)
{
    MainFrame frame;
    ASSERT_TRUE(frame.Create(u"destroy", 0));
    frame.Show();
    std::vector<std::unique_ptr<MdiChild>> children;
    for (int n = 0; n < 5; ++n) {
        children.push_back(std::make_unique<MdiChild>());
        ASSERT_TRUE(children.back()->Create(&frame, std::u16string(1, char16_t(u'A' + n)), {100, 60}));
        children.back()->Show();
        children.back()->Activate();
    }
    children[1]->Activate();
    children[4]->Activate();
    children[3]->Activate();
    Application::ProcessPending();
    // Destroyed while active, twice: the one active before each takes over.
    children[3].reset();
    Application::ProcessPending();
    ASSERT_TRUE(children[4]->IsActive());
    children[4].reset();
    Application::ProcessPending();
    ASSERT_TRUE(children[1]->IsActive());
    // A close after them still hands back to the one active before.
    children[2]->Activate();
    Application::ProcessPending();
    children[2]->Close();
    Application::ProcessPending();
    EXPECT_TRUE(children[1]->IsActive());
}

TEST(ApplicationShellTest, SessionEndIsVetoedWhenTheProgramMayNotEnd)
{
    Application* app = Application::Instance();
    ASSERT_NE(app, nullptr);
    EXPECT_TRUE(app->QuerySessionEnd());
    bool mayEnd = false;
    int asked = 0;
    app->SetSessionEndHandler([&] { ++asked; return mayEnd; });
    EXPECT_FALSE(app->QuerySessionEnd());
    mayEnd = true;
    EXPECT_TRUE(app->QuerySessionEnd());
    EXPECT_EQ(asked, 2);
    app->SetSessionEndHandler(nullptr);
}

} // namespace


namespace {
TEST(ApplicationShellTest, DialogFontsAreDejaVuSans)
{
    for (const char* face : {"MS Shell Dlg 2", "MS Shell Dlg", "Sans Serif"}) {
        QFont f(QString::fromLatin1(face), 8);
        EXPECT_EQ(QFontInfo(f).family().toStdString(), "DejaVu Sans") << face;
    }
}
} // namespace

} // namespace shell_platform_test
