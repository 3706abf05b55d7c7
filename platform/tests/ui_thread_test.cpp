/*
 * Exercises work handed between a worker thread and the user-interface thread: posts to a window,
 * calls that wait for their answer, and local loops that another thread ends. The test body itself
 * is the user-interface thread, so posted work arrives while it runs a loop or processes pending
 * events. A worker that waits for an answer can therefore be joined only after the loop has run.
 * The last two tests use that thread alone, for application-modal windows and for the grid.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "platform/app/Application.h"
#include "platform/grid/Grid.h"
#include "platform/thread/UiThread.h"
#include "platform/window/Window.h"

namespace ui_thread_test {

using namespace plat;

// A window that keeps the messages it is sent, with the thread they came on.
struct Receiver : Window {
    std::vector<std::pair<unsigned, uintptr_t>> got;
    bool onUiThread = true;
    intptr_t OnMessage(unsigned msg, uintptr_t w, intptr_t) override
    {
        // Once false it stays false, so a single message on the wrong thread is enough to fail the
        // test.
        onUiThread = onUiThread && IsUiThread();
        got.emplace_back(msg, w);
        return 0;
    }
};

TEST(UiThread, PostsFromAnotherThreadArriveInOrderOnTheUserInterfaceThread)
{
    EXPECT_TRUE(IsUiThread());
    Receiver r;
    ASSERT_TRUE(r.CreateTopLevel(u"receiver", Rect::FromSize(0, 0, 50, 50)));
    const WindowPost post(&r);
    LocalLoop loop;
    bool workerSeesUi = true;
    std::thread worker([&] {
        workerSeesUi = IsUiThread();
        for (uintptr_t k = 0; k < 500; ++k)
            post.Post(1500, k);
        // Posted after the 500 messages on the same thread, so when it stops the loop all of them
        // have been delivered.
        post.Post([&loop] { loop.Quit(); });
    });
    loop.Run();
    worker.join();
    EXPECT_FALSE(workerSeesUi);
    ASSERT_EQ(r.got.size(), 500u);
    for (uintptr_t k = 0; k < 500; ++k)
        EXPECT_EQ(r.got[k], std::make_pair(1500u, k)) << k;
    EXPECT_TRUE(r.onUiThread);
}

TEST(UiThread, PostsToAWindowThatHasGoneAreDropped)
{
    auto r = std::make_unique<Receiver>();
    ASSERT_TRUE(r->CreateTopLevel(u"receiver", Rect::FromSize(0, 0, 50, 50)));
    const WindowPost post(r.get());
    EXPECT_TRUE(post.IsAlive());
    std::atomic<int> ran{0};
    std::thread worker([&] {
        post.Post(1501, 1);
        post.Post([&ran] { ++ran; });
    });
    // Joined before the window goes, so both posts are made while it is alive and are still
    // waiting when it is destroyed.
    worker.join();
    r.reset();  // the window goes before the loop delivers
    EXPECT_FALSE(post.IsAlive());
    Application::ProcessPending();
    EXPECT_EQ(ran.load(), 0);
    // A default-made WindowPost names no window, so the post is refused.
    EXPECT_FALSE(WindowPost().Post(1502));
}

TEST(UiThread, CallOnUiThreadRunsThereAndWaitsForTheAnswer)
{
    LocalLoop loop;
    int answer = 0;
    bool ranOnUi = false;
    std::vector<int> order;
    std::thread worker([&] {
        for (int k = 1; k <= 3; ++k) {
            CallOnUiThread([&, k] {
                ranOnUi = IsUiThread();
                answer = k * 10;
            });
            // Written by the worker only and read after the join, so it needs no lock.
            order.push_back(answer);  // the answer is there when the call returns
        }
        loop.Quit();
    });
    // Run before the join: the worker blocks in CallOnUiThread until this thread serves it, so
    // joining first would leave both waiting.
    loop.Run();
    worker.join();
    EXPECT_TRUE(ranOnUi);
    EXPECT_EQ(order, (std::vector<int>{10, 20, 30}));
    // On the user-interface thread the request runs at once.
    int direct = 0;
    EXPECT_TRUE(CallOnUiThread([&] { direct = 1; }));
    EXPECT_EQ(direct, 1);
}

TEST(UiThread, ALoopQuitBeforeItRunsReturnsAtOnce)
{
    LocalLoop loop;
    // The join makes sure that Quit comes before Run, so the loop has to remember it.
    std::thread worker([&] { loop.Quit(); });
    worker.join();
    loop.Run();  // does not hang
    SUCCEED();
}

// A limited wait, with or without the user's input, answers whether Quit
// ended it or the time ran out.
TEST(UiThread, ALimitedLoopEndsOnQuitOrWhenItsTimeIsUp)
{
    // Lambdas give both kinds of wait one signature, so the same checks run on each.
    struct Kind {
        const char* name;
        bool (*run)(LocalLoop&, int);
    };
    const Kind kinds[] = {{"with input", [](LocalLoop& l, int ms) { return l.Run(ms); }},
                          {"without input", [](LocalLoop& l, int ms) { return l.RunWithoutUserInput(ms); }}};
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        LocalLoop idle;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(kind.run(idle, 50));
        // 45 rather than 50 ms leaves room for a timer that fires slightly early.
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(45));

        LocalLoop quit;
        std::thread worker([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            quit.Quit();
        });
        // The limit of 60 s is far above the 20 ms of the worker, and the 30 s bound below shows
        // that Quit, not the limit, ended the wait.
        EXPECT_TRUE(kind.run(quit, 60000));
        worker.join();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    }
}

TEST(UiThread, AnApplicationModalWindowIsShownWithoutWaiting)
{
    Window top;
    ASSERT_TRUE(top.CreateTopLevel(u"modal", Rect::FromSize(0, 0, 80, 40)));
    ShowApplicationModal(&top, true);
    EXPECT_TRUE(top.IsVisible());
    EXPECT_TRUE(IsShownModal(&top));
    ShowApplicationModal(&top, false);
    EXPECT_FALSE(top.IsVisible());
    EXPECT_FALSE(IsShownModal(&top));
}

// The grid's italic cells, twips, selection corners and top row.
TEST(GridAdditions, ItalicCellsTwipsSelectionAndTopRow)
{
    Window top;
    Grid grid;
    ASSERT_TRUE(top.CreateTopLevel(u"grid", Rect::FromSize(0, 0, 300, 200)));
    ASSERT_TRUE(grid.Create(&top, 100, Rect::FromSize(0, 0, 300, 200)));
    top.Show();
    grid.SetColumnCount(4);
    grid.SetRowCount(40);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);

    EXPECT_FALSE(grid.GetItemItalic(2, 1));
    EXPECT_TRUE(grid.SetItemItalic(2, 1, true));
    EXPECT_TRUE(grid.GetItemItalic(2, 1));
    EXPECT_FALSE(grid.GetItemItalic(2, 2));
    EXPECT_FALSE(grid.SetItemItalic(99, 1, true));

    // 900 twips are 60 pixels, so a pixel is 15 twips here; 765 twips below are 51 pixels, a whole
    // number that comes back unrounded.
    EXPECT_TRUE(grid.SetColumnWidthTwips(1, 900));
    EXPECT_EQ(grid.GetColumnWidth(1), 60);
    EXPECT_EQ(grid.GetColumnWidthTwips(1), 900);
    EXPECT_TRUE(grid.SetRowHeightTwips(0, 3 * 255));
    EXPECT_EQ(grid.GetRowHeightTwips(0), 765);
    // A heading of several lines is as wide as its longest line.
    EXPECT_EQ(grid.TextWidthTwips(u"ab\r\nabcdef\r\nabc"), grid.TextWidthTwips(u"abcdef"));
    EXPECT_GT(grid.TextWidthTwips(u"abcdef"), grid.TextWidthTwips(u"abc"));

    grid.SetFocusCell(3, 2);
    int r1, c1, r2, c2;
    grid.GetSelectedRange(r1, c1, r2, c2);
    EXPECT_EQ(r1, r2);
    EXPECT_EQ(c1, c2);
    // The corners are given bottom right first; they are read back as top left (2, 1) and bottom
    // right (5, 3).
    grid.SetSelectedRange(5, 3, 2, 1);
    grid.GetSelectedRange(r1, c1, r2, c2);
    EXPECT_EQ((std::vector<int>{r1, c1, r2, c2}), (std::vector<int>{2, 1, 5, 3}));

    for (int r = 0; r < 40; ++r)
        grid.SetRowHeight(r, 20);
    // Row 0 is fixed, so the first row that can scroll is 1.
    EXPECT_EQ(grid.GetTopRow(), 1);
    grid.SetTopRow(12);
    EXPECT_EQ(grid.GetTopRow(), 12);
    grid.SetTopRow(0);  // a header row is no top row
    EXPECT_EQ(grid.GetTopRow(), 12);
    // A row just added can be made the top row at once.
    grid.SetRowCount(41);
    for (int r = 0; r < 41; ++r)
        grid.SetRowHeight(r, 20);
    grid.SetTopRow(40);
    EXPECT_TRUE(grid.IsCellVisible(40, 1));
    // Row 40 is the last, so it need not reach the very top: 200 pixels hold ten rows of 20,
    // header included, which leaves rows 32 to 40 in view.
    EXPECT_GT(grid.GetTopRow(), 30);
}

} // namespace ui_thread_test
