#include "calculator/substance/CalcRun.h"

#include <atomic>
#include <chrono>
#include <exception>
#include <thread>
#include <vector>

#include "calculator/shell/Banner.h"
#include "calculator/shell/State.h"
#include "platform/thread/UiThread.h"
#include "platform/window/Window.h"

namespace praxol::CalcRun {

namespace {

std::atomic<bool> g_active{false};
std::atomic<std::thread::id> g_calcThread{};
std::vector<std::function<void()>> g_after;
// Requests of the calculation thread not yet run (that thread only).
std::vector<std::function<void()>> g_posted;

// The posted requests, in their order (on the user-interface thread).
void RunPosted(std::vector<std::function<void()>>& posted)
{
    for (auto& request : posted)
        request();
    posted.clear();
}

} // namespace

bool Active() { return g_active.load(); }

bool OnCalcThread() { return g_active.load() && g_calcThread.load() == std::this_thread::get_id(); }

void OnUiThread(const std::function<void()>& request)
{
    if (!OnCalcThread()) {
        request();
        return;
    }
    if (g_posted.empty()) {
        plat::CallOnUiThread(request);
        return;
    }
    // One trip for the posted requests and this one.
    std::vector<std::function<void()>> posted;
    posted.swap(g_posted);
    plat::CallOnUiThread([&] {
        RunPosted(posted);
        request();
    });
}

void PostToUiThread(std::function<void()> request)
{
    if (OnCalcThread())
        g_posted.push_back(std::move(request));
    else
        request();
}

void AfterRun(std::function<void()> request)
{
    if (Active())
        g_after.push_back(std::move(request));
    else
        request();
}

namespace {

// How the user-interface thread serves the windows until the run has ended.
using Serve = std::function<void(plat::LocalLoop&)>;

bool Run(const std::function<void()>& loop, const Serve& serve)
{
    if (g_active.exchange(true))
        return false;
    // The rows keep what the tables now open and the selection in force show.
    RowValues.Refresh();
    plat::LocalLoop wait;
    std::exception_ptr failure;
    std::thread worker([&] {
        g_calcThread.store(std::this_thread::get_id());
        try {
            loop();
        } catch (...) {
            failure = std::current_exception();
        }
        wait.Quit();
    });
    serve(wait);
    worker.join();
    RunPosted(g_posted);
    g_calcThread.store(std::thread::id{});
    g_active.store(false);
    // A run that ended without closing its progress window leaves no modal window behind.
    if (plat::Window* progress = ProgressWindow(); progress && progress->IsVisible())
        EndProgressWindow();
    std::vector<std::function<void()>> after;
    after.swap(g_after);
    for (auto& request : after)
        request();
    // The rows are in their tables now: a large buffer they were calculated in goes back to the system.
    EndRowBufferRun();
    if (failure)
        std::rethrow_exception(failure);
    return true;
}

} // namespace

bool Execute(const std::function<void()>& loop)
{
    return Run(loop, [](plat::LocalLoop& wait) { wait.Run(); });
}

bool ExecuteHoldingInput(const std::function<void()>& loop, int busyAfterMs, const std::function<void()>& busy)
{
    return Run(loop, [busyAfterMs, &busy](plat::LocalLoop& wait) {
        // (looked at every slice: the progress window may come and go)
        constexpr int kSliceMs = 20;
        const auto busyAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(busyAfterMs);
        bool told = false;
        for (;;) {
            if (ProgressWindowTakesInput() ? wait.Run(kSliceMs) : wait.RunWithoutUserInput(kSliceMs))
                return;
            if (!told && std::chrono::steady_clock::now() >= busyAt) {
                told = true;
                if (busy)
                    busy();
            }
        }
    });
}

} // namespace praxol::CalcRun
