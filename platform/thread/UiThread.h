#pragma once
// Work that another thread hands to the user-interface thread: posts to a
// window that are delivered in order and dropped when the window has gone,
// a call that runs on the user-interface thread and waits for it, and a
// nested loop of the user-interface thread that another thread may end.

#include <cstdint>
#include <functional>
#include <memory>

namespace plat {

class Window;

// True on the thread that runs the application's event loop (and before
// an application exists, on the thread that first asked).
bool IsUiThread();

// A handle on a window that any thread may post to. Made on the
// user-interface thread; copies may travel to other threads.
class WindowPost {
public:
    WindowPost() = default;
    explicit WindowPost(Window* window);
    // Queues the numbered message for the window's OnMessage. Messages and
    // requests from one thread arrive in the order they were posted; those
    // that arrive after the window has gone are dropped. False when there
    // is no window or no application.
    bool Post(unsigned msg, uintptr_t wParam = 0, intptr_t lParam = 0) const;
    // Queues a request that runs on the user-interface thread while the
    // window is still there.
    bool Post(std::function<void()> request) const;
    // Whether the window is still there (user-interface thread only).
    bool IsAlive() const;

    struct Target;

private:
    std::shared_ptr<Target> m_target;
};

// Runs the request on the user-interface thread and waits until it has
// run; on that thread it runs at once. The user-interface thread must not
// be waiting for the caller meanwhile. False when there is no application.
bool CallOnUiThread(const std::function<void()>& request);

// A nested event loop of the user-interface thread. Quit may come from any
// thread, before or while Run runs; Run then returns (at once when Quit came
// first).
class LocalLoop {
public:
    LocalLoop();
    ~LocalLoop();
    LocalLoop(const LocalLoop&) = delete;
    LocalLoop& operator=(const LocalLoop&) = delete;
    void Run();
    // The same for at most limitMs milliseconds: answers whether Quit ended
    // it (false when the time ran out first).
    bool Run(int limitMs);
    // The same, delivering no user input (keys, mouse) meanwhile: sockets,
    // timers and posted work go on.
    void RunWithoutUserInput();
    // The same for at most limitMs milliseconds: answers whether Quit ended
    // it (false when the time ran out first).
    bool RunWithoutUserInput(int limitMs);
    void Quit();

    struct State;

private:
    std::shared_ptr<State> m_state;
};

// Shows a top-level window so that it alone takes the application's input
// until it is hidden, without waiting for it (the caller's loop goes on);
// modal false hides it and gives the input back.
void ShowApplicationModal(Window* window, bool modal);
// Whether the window is shown so (it is up and takes the input).
bool IsShownModal(const Window* window);
// Shows a top-level window in front without giving it the keyboard: the
// window that has the keyboard keeps it (a window that tells of work going
// on while keys typed meanwhile wait for the window they were typed into).
// Hidden as any window is; shown modal later, it takes the keyboard again.
void ShowWithoutKeyboard(Window* window);

} // namespace plat
