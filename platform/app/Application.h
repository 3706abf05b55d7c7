#pragma once
// The application object: owns the toolkit, runs the message loop with idle
// processing and a last-resort catch, and drives the one 100 ms tick.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace plat {

class Application {
public:
    // argc/argv must outlive the application object.
    Application(int& argc, char** argv);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* Instance();

    // Waits until the fonts read on their own thread at start are read.
    // That thread reads the environment (fontconfig's settings): code that
    // changes the environment (setenv is not safe beside a thread that
    // reads it) waits for it first.
    static void FinishReadingFonts();

    // Whether the window system the program would use is there: false, with
    // a line for the user on how to run the program, when neither a display
    // nor the offscreen platform is available (Qt would abort otherwise).
    static bool CheckDisplay(const std::string& program, std::string& message);

    // Runs the message loop until Quit; answers the exit code. An exception
    // that reaches the loop goes to the last-resort handler; when that
    // handler answers true the loop goes on, otherwise Run answers 1.
    int Run();
    void Quit(int code = 0);
    bool IsQuitting() const;

    // Serves pending messages and timers once without blocking.
    static void ProcessPending();

    // Idle processing: when the message queue runs empty the handler is
    // called with a count that starts at 0 after every message; answer true
    // ("more") to be called again with the next count, false to wait for the
    // next message. Only the outermost loop runs it (not modal loops).
    using IdleHandler = std::function<bool(long count)>;
    void SetIdleHandler(IdleHandler handler);

    // Last resort for exceptions that reach the loop: gets the exception's
    // text ("" when unknown) and answers whether to keep running.
    using LastResortHandler = std::function<bool(const std::string& what)>;
    void SetLastResortHandler(LastResortHandler handler);

    // The end of the desktop session (log-off, shut-down): the handler
    // answers whether the program may end; false vetoes the session's end.
    // QuerySessionEnd is what the session manager's request runs (true
    // without a handler).
    using SessionEndHandler = std::function<bool()>;
    void SetSessionEndHandler(SessionEndHandler handler);
    bool QuerySessionEnd();

    // A request to end from outside (SIGTERM: a log-out, a shut-down, a
    // kill; SIGINT: Ctrl+C in the terminal; SIGHUP: the terminal closed):
    // the handler runs in the user-interface thread and closes the program
    // in order; without one the loop simply quits. A request that comes
    // while a modal run (a message box) is open ends every modal run with
    // its give-up answer, and the handler runs only once the code that
    // showed them has returned to the outermost loop: what that code does
    // after its box still finds what the handler releases. A request that comes
    // before Run (while the program starts) is not handed to the handler:
    // it ends every modal run of the start and is kept (EndRequested), so
    // that the start can end in order; one that no start looked at reaches
    // the handler as soon as Run's loop runs. Once a request has come, no
    // modal run waits for an answer any more. Setting a handler takes the
    // signals (TakeTerminationSignals).
    using TerminationHandler = std::function<void()>;
    void SetTerminationHandler(TerminationHandler handler);
    // Takes SIGTERM, SIGINT and SIGHUP as requests to end, SIGTERM from the
    // crash handler for good. A program takes them before anything of its
    // start can wait for the user. SIGINT and SIGHUP that the program was
    // started with ignored stay ignored: a shell runs a background job of a
    // script with SIGINT ignored, so that Ctrl+C meant for the job in front
    // does not end it, and nohup ignores SIGHUP so that a closed terminal
    // does not; SIGTERM still ends such a program in order.
    void TakeTerminationSignals();
    // Takes the same signals before the application object is made (the
    // first thing a program does): one that comes while the toolkit is
    // made is kept, and is a request to end from the moment the
    // application object is made (EndRequested). Until then nothing ends
    // the program by the signal's default action.
    static void CatchTerminationSignals();
    // Whether a request to end from outside has come (it stays so).
    bool EndRequested() const;

    // The single 100 ms tick of the user-interface thread. It starts when the
    // handler is first set and is never stopped.
    using TickHandler = std::function<void()>;
    void SetTickHandler(TickHandler handler);
    static constexpr int TickIntervalMs = 100;

    // The wait cursor, counted: shown while at least one is begun.
    static void BeginWaitCursor();
    static void EndWaitCursor();
    // How many are begun; whether the wait cursor is shown.
    static int WaitCursorCount();
    static bool IsWaitCursorShown();

    // The program's command line, without the program name.
    const std::vector<std::string>& Arguments() const;
    // The value after an option ("--screenshot x.png" answers "x.png"), or "".
    std::string OptionValue(const std::string& option) const;
    // Whether nobody is there to answer the program: a run with
    // "--screenshot <file>" ends by itself, so what would wait for a button
    // goes to standard error instead.
    bool IsUnattended() const;

    const std::string& Name() const;
    void SetName(const std::string& name);

    struct Impl;
private:
    Impl* m_impl;
};

// RAII wait cursor.
class WaitCursor {
public:
    WaitCursor() { Application::BeginWaitCursor(); }
    ~WaitCursor() { Application::EndWaitCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace plat
