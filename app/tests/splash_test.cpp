#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/CPictureExDlg.h"
#include "platform/app/Application.h"
#include "platform/os/TestFolder.h"

namespace splash_test {

namespace {

// A GIF89a of w x h with a global colour table of two colours (white,
// red) and one frame per delay (-1: no graphic control extension); each
// frame a 1 x 1 image at its own column, colour index 1.
std::vector<uint8_t> MakeGif(int w, int h, const std::vector<int>& delays, int disposal = 0, bool globalTable = true)
{
    std::vector<uint8_t> g = {'G', 'I', 'F', '8', '9', 'a', uint8_t(w), 0, uint8_t(h), 0,
                              uint8_t(globalTable ? 0x80 : 0x00), 0, 0};
    if (globalTable)
        g.insert(g.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00});
    int x = 0;
    for (int delay : delays) {
        if (delay >= 0)
            g.insert(g.end(), {0x21, 0xF9, 0x04, uint8_t(disposal << 2), uint8_t(delay & 0xFF), uint8_t(delay >> 8),
                               0x00, 0x00});
        // Descriptor at (x, 0), 1 x 1, no local table; LZW: code size 2, one pixel of index 1.
        g.insert(g.end(), {0x2C, uint8_t(x), 0, 0, 0, 1, 0, 1, 0, 0x00});
        if (!globalTable) {
            g.back() = 0x80; // a local table then
            g.insert(g.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00});
        }
        g.insert(g.end(), {0x02, 0x02, 0x4C, 0x01, 0x00});
        x = (x + 1) % std::max(1, w);
    }
    g.push_back(0x3B);
    return g;
}

struct Done : CPictureEx::CNotify {
    std::atomic<int> calls{0};
    void OnPictureDone() override { ++calls; }
};

TEST(Splash, FrameWaits)
{
    struct Case {
        int delay, ms;
    };
    for (const Case& c : {Case{0, 100}, Case{4, 100}, Case{5, 50}, Case{10, 100}, Case{150, 1500}, Case{-1, -1}})
        EXPECT_EQ(CPictureEx::FrameWaitMs(c.delay), c.ms) << c.delay;
}

TEST(Splash, AnimatedGifFramesWithTheirDelaysAndDisposal)
{
    CPictureEx picture("/nowhere");
    ASSERT_TRUE(picture.LoadFromMemory(MakeGif(3, 2, {0, 7, -1}, 2)));
    EXPECT_TRUE(picture.IsGif());
    EXPECT_EQ(picture.GetWidth(), 3);
    EXPECT_EQ(picture.GetHeight(), 2);
    ASSERT_EQ(picture.GetFrames().size(), 3u);
    EXPECT_EQ(picture.GetFrames()[0].delay, 0);
    EXPECT_EQ(picture.GetFrames()[1].delay, 7);
    EXPECT_EQ(picture.GetFrames()[2].delay, -1);
    EXPECT_EQ(picture.GetFrames()[1].left, 1);
    EXPECT_EQ(picture.GetFrames()[0].disposal, 2);
    // The background is the button face whatever the GIF says.
    EXPECT_EQ(picture.GetBackground(), plat::GetSysColor(plat::SysColor::ButtonFace));

    // A GIF without a global colour table: the same.
    ASSERT_TRUE(picture.LoadFromMemory(MakeGif(2, 1, {3, 3}, 0, false)));
    EXPECT_EQ(picture.GetFrames().size(), 2u);
    EXPECT_EQ(picture.GetBackground(), plat::GetSysColor(plat::SysColor::ButtonFace));
}

TEST(Splash, DamagedAndOtherPictures)
{
    CPictureEx picture("/nowhere");
    // No graphic block at all.
    std::vector<uint8_t> empty = MakeGif(2, 2, {});
    EXPECT_FALSE(picture.LoadFromMemory(empty));
    // A sub-block length past the end stops the walk: no frame.
    std::vector<uint8_t> cut = MakeGif(2, 2, {5, 5});
    cut.resize(cut.size() - 9);
    cut[cut.size() - 1] = 0x7F;
    EXPECT_FALSE(picture.LoadFromMemory(cut) && picture.GetFrames().size() > 1);
    // A short header is no GIF and no picture.
    EXPECT_FALSE(picture.LoadFromMemory({'G', 'I', 'F', '8', '9', 'a'}));
    // A single frame is one picture, drawn at once.
    ASSERT_TRUE(picture.LoadFromMemory(MakeGif(2, 2, {10})));
    EXPECT_TRUE(picture.GetFrames().empty());
    EXPECT_TRUE(picture.Draw());
    EXPECT_GT(picture.Snapshot().CountPixelsNot(picture.GetBackground()), 0);
}

TEST(Splash, AnAnimationRunsOnceAndTellsItsListeners)
{
    CPictureEx picture("/nowhere");
    ASSERT_TRUE(picture.LoadFromMemory(MakeGif(3, 1, {0, 0, 0}, 1)));
    Done done;
    picture.AddListener(&done);
    EXPECT_FALSE(picture.Draw()); // started on its thread
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (done.calls == 0 && std::chrono::steady_clock::now() < deadline) {
        plat::Application::ProcessPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(done.calls, 1);
    // Every frame was drawn and left in place (disposal 1).
    picture.Stop();
    const plat::Image shot = picture.Snapshot();
    for (int x = 0; x < 3; ++x)
        EXPECT_NE(shot.Pixel(x, 0), picture.GetBackground()) << x;

    // A frame without a delay stays until stopped; stopping ends the thread.
    ASSERT_TRUE(picture.LoadFromMemory(MakeGif(2, 1, {-1, 0})));
    Done never;
    picture.AddListener(&never);
    picture.Draw();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    picture.Stop();
    EXPECT_EQ(never.calls, 0);
    EXPECT_FALSE(picture.IsPlaying());
}

struct SplashDialog : ::testing::Test {
    OsTempFolder folder;
};

TEST_F(SplashDialog, AMissingSoundClosesTheSplashAtOnce)
{
    const std::vector<uint8_t> gif = MakeGif(4, 4, {10, 10});
    folder.Write("splash.gif", std::string(gif.begin(), gif.end()));
    CPictureExDlg::ResetRunCount();
    CPictureExDlg dlg(CStr::FromUtf8(folder.Folder()));
    dlg.RunModal(); // returns: nothing keeps it open
    EXPECT_TRUE(dlg.ClosedAtOnce());
    EXPECT_EQ(CPictureExDlg::RunCount(), 1);
    EXPECT_FALSE(dlg.Picture().IsReady());
}

TEST_F(SplashDialog, AnAnimatedSplashEndsByItself)
{
    const std::vector<uint8_t> gif = MakeGif(4, 4, {0, 0});
    folder.Write("splash.gif", std::string(gif.begin(), gif.end()));
    folder.Write("splash.wav", "RIFF");
    CPictureExDlg dlg(CStr::FromUtf8(folder.Folder()));
    dlg.RunModal(); // ends when the animation has run once
    EXPECT_FALSE(dlg.ClosedAtOnce());
    EXPECT_TRUE(dlg.Picture().IsReady());
    EXPECT_EQ(dlg.Picture().GetFrames().size(), 2u);
}

TEST_F(SplashDialog, AStillSplashWaitsForAClick)
{
    const std::vector<uint8_t> gif = MakeGif(4, 4, {10});
    folder.Write("splash.gif", std::string(gif.begin(), gif.end()));
    folder.Write("splash.wav", "RIFF");
    auto* dlg = new CPictureExDlg(CStr::FromUtf8(folder.Folder()));
    ASSERT_TRUE(dlg->CreateModeless(nullptr));
    plat::Application::ProcessPending();
    EXPECT_TRUE(dlg->IsCreated());
    EXPECT_FALSE(dlg->Picture().IsPlaying());
    EXPECT_EQ(dlg->Picture().GetWidth(), 4);
    dlg->Picture().OnMouseDown({1, 1}, 1, false);
    plat::Application::ProcessPending();
    plat::Application::ProcessPending();
}

} // namespace

} // namespace splash_test
