#pragma once
// Runs the current test again in a process of its own on a virtual X server
// (Xvfb) with the openbox window manager, on the toolkit's X platform: for
// what the offscreen platform cannot show, such as the frames a window
// manager draws around top-level windows. Xvfb and openbox come from Debian's
// packages (tools/install-deps.sh).

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <thread>
#include <vector>

#include "platform/app/Application.h"
#include "platform/window/Input.h"
#include "platform/window/Window.h"

extern char** environ;

namespace testing_support {

inline std::string FindTool(const std::string& name)
{
    for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"})
        if (std::filesystem::exists(std::string(dir) + "/" + name))
            return std::string(dir) + "/" + name;
    return {};
}

// Starts a program with the environment of this one and the entries given
// ("NAME=value", replacing those of the same name); -1 when it cannot start.
inline pid_t SpawnWith(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv)
{
    std::vector<std::string> env = extraEnv;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        const std::string key = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const std::string& x : extraEnv)
            replaced = replaced || x.compare(0, key.size() + 1, key + "=") == 0;
        if (!replaced)
            env.push_back(entry);
    }
    std::vector<char*> argv, envp;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = 0;
    return posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) == 0 ? pid : -1;
}

inline void StopProcess(pid_t pid)
{
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
}

// The text of a file ("" when there is none).
inline std::string ReadWhole(const std::string& path)
{
    std::string text;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            text.append(buffer, n);
        std::fclose(file);
    }
    return text;
}

// The reason a test skipped, from the XML report of the run that skipped it:
// the text given to GTEST_SKIP (its <skipped> element's message without the
// place of the skip), with the report's character entities put back; ""
// when the test did not skip.
inline std::string SkipReasonInReport(const std::string& report)
{
    if (report.find("result=\"skipped\"") == std::string::npos)
        return {};
    std::string reason = "skipped";
    const size_t element = report.find("<skipped message=\"");
    if (element != std::string::npos) {
        const size_t from = element + std::strlen("<skipped message=\"");
        const size_t to = report.find('"', from);
        reason = report.substr(from, to == std::string::npos ? std::string::npos : to - from);
    }
    const std::pair<const char*, const char*> entities[] = {
        {"&#x0A;", "\n"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}};
    for (const auto& [entity, text] : entities)
        for (size_t at = reason.find(entity); at != std::string::npos; at = reason.find(entity, at + 1))
            reason.replace(at, std::strlen(entity), text);
    // (the message begins with the place of the skip, "file:line", on a
    // line of its own)
    const size_t lineEnd = reason.find('\n');
    if (lineEnd != std::string::npos && reason.find(':') < lineEnd)
        reason.erase(0, lineEnd + 1);
    return reason;
}

// In the test's own run: runs the test again under the window manager,
// checks that it passed there (a skip there is this test's skip, with its
// reason), and answers true (the test returns). In that second run (marked
// in its environment): answers false, and the test does its work.
inline bool RanUnderWindowManager()
{
    constexpr const char* kChildMark = "PALISOR_TEST_UNDER_WINDOW_MANAGER";
    if (std::getenv(kChildMark))
        return false;
    const std::string xvfb = FindTool("Xvfb"), openbox = FindTool("openbox"), touch = FindTool("touch");
    EXPECT_FALSE(xvfb.empty()) << "Xvfb is needed (tools/install-deps.sh installs it)";
    EXPECT_FALSE(openbox.empty()) << "openbox is needed (tools/install-deps.sh installs it)";
    EXPECT_FALSE(touch.empty()) << "touch is needed";
    if (xvfb.empty() || openbox.empty() || touch.empty())
        return true;
    // A folder of this run's own: the window manager's mark that it is
    // ready, and the second run's report.
    std::string folderName = (std::filesystem::temp_directory_path() / "wmrunXXXXXX").string();
    if (!::mkdtemp(folderName.data())) {
        ADD_FAILURE() << "no temporary folder";
        return true;
    }
    const std::filesystem::path folder(folderName);
    struct Removal {
        std::filesystem::path path;
        ~Removal()
        {
            std::error_code none;
            std::filesystem::remove_all(path, none);
        }
    } removal{folder};
    // Xvfb names the display it found free on a pipe.
    int fds[2];
    if (::pipe(fds) != 0) {
        ADD_FAILURE() << "no pipe";
        return true;
    }
    const pid_t server = SpawnWith(
        {xvfb, "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {});
    ::close(fds[1]);
    std::string number;
    char c = 0;
    while (server > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    ::close(fds[0]);
    if (number.empty()) {
        ADD_FAILURE() << "Xvfb did not start";
        StopProcess(server);
        return true;
    }
    const std::string display = "DISPLAY=:" + number;
    // openbox runs its start-up command once it manages the screen: the
    // mark it leaves is the sign that windows made from now on get frames.
    const std::string ready = (folder / "ready").string();
    const pid_t manager = SpawnWith({openbox, "--sm-disable", "--startup", touch + " " + ready}, {display});
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int managerStatus = 0;
    bool managerEnded = false;
    while (manager > 0 && !std::filesystem::exists(ready) && std::chrono::steady_clock::now() < until) {
        if (::waitpid(manager, &managerStatus, WNOHANG) == manager) {
            managerEnded = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!std::filesystem::exists(ready)) {
        ADD_FAILURE() << (managerEnded ? "openbox ended before it managed the screen"
                                       : "openbox did not manage the screen within 60 s");
        if (!managerEnded)
            StopProcess(manager);
        StopProcess(server);
        return true;
    }
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string report = (folder / "report.xml").string();
    const pid_t child = SpawnWith({self, std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name(),
                                   "--gtest_also_run_disabled_tests", "--gtest_output=xml:" + report},
                                  {display, "QT_QPA_PLATFORM=xcb", std::string(kChildMark) + "=1",
                                   // (the one test, whatever shard this run is)
                                   "GTEST_TOTAL_SHARDS=1", "GTEST_SHARD_INDEX=0"});
    int status = -1;
    if (child > 0)
        ::waitpid(child, &status, 0);
    StopProcess(manager);
    StopProcess(server);
    EXPECT_GT(child, 0);
    const bool passed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    EXPECT_TRUE(passed) << "the test under the window manager failed ("
                        << (WIFSIGNALED(status) ? "ended by signal " + std::to_string(WTERMSIG(status))
                                                : "exit status " + std::to_string(WEXITSTATUS(status)))
                        << ")";
    const std::string written = ReadWhole(report);
    EXPECT_NE(written.find("<testcase name=\"" + std::string(info->name()) + "\""), std::string::npos)
        << "the run under the window manager did not run the test";
    if (passed) {
        const std::string reason = SkipReasonInReport(written);
        if (!reason.empty())
            [&] { GTEST_SKIP() << "under the window manager: " << reason; }();
    }
    return true;
}

// Lets the window manager and the toolkit work until the condition holds or
// the time is up; answers the condition.
template <class Condition> bool SettleUntil(Condition condition, int milliseconds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < until) {
        plat::Application::ProcessPending();
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    plat::Application::ProcessPending();
    return condition();
}

// The longest a test under the window manager waits for one event (a
// window in front, a menu open, a table made): a sanitizer build on a
// loaded machine keeps it.
constexpr int kEventLimitMs = 180000;

// Serves the windows until the event has come (`came` holds); when it does
// not come within the limit, a failure that names the event and where the
// keys go. Answers whether it came.
template <class Condition> bool AwaitEvent(const std::string& event, Condition came, int limitMs = kEventLimitMs)
{
    if (SettleUntil(came, limitMs))
        return true;
    ADD_FAILURE() << event << " did not come within " << limitMs / 1000 << " s; " << plat::KeyboardStateText();
    return false;
}

// One key typed through the window system once its event has come: `came`
// is asked on the windows' thread (also inside the modal windows' own
// loops); none, and the key follows the one before at once. `text`, when
// not empty, is typed instead of the key. `paceMs` is a pause before the
// key that is part of what is tested (a quick or a slow hand), never the
// wait for a window.
struct KeyOnEvent {
    KeyOnEvent(int k, bool a = false, std::string e = {}, std::function<bool()> c = {}, int pace = 0)
        : key(k), alt(a), event(std::move(e)), came(std::move(c)), paceMs(pace)
    {
    }
    static KeyOnEvent Text(std::u16string t, int pace)
    {
        KeyOnEvent k(0, false, {}, {}, pace);
        k.text = std::move(t);
        return k;
    }
    int key;
    bool alt;
    std::string event;
    std::function<bool()> came;
    int paceMs;
    std::u16string text;
};

// Types keys from a thread of its own while the caller serves the windows
// (the dialogs' own loops run inside it), each once its event has come.
// The events are asked on the windows' thread every 20 ms; an event that
// does not come within the limit ends the typing, and Failure() names it.
class KeysOnEvents {
public:
    explicit KeysOnEvents(std::vector<KeyOnEvent> keys, int limitMs = kEventLimitMs)
        : m_keys(std::move(keys)), m_watch(std::make_unique<Watch>(*this))
    {
        m_thread = std::thread([this, limitMs] {
            for (size_t i = 0; i < m_keys.size(); ++i) {
                const KeyOnEvent& k = m_keys[i];
                if (k.paceMs > 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(k.paceMs));
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
                while (!m_came.load()) {
                    if (std::chrono::steady_clock::now() > deadline) {
                        const std::lock_guard<std::mutex> hold(m_lock);
                        m_failure = "key " + std::to_string(i + 1) + " of " + std::to_string(m_keys.size()) + ": " +
                                    k.event + " did not come within " + std::to_string(limitMs / 1000) + " s (" +
                                    m_state + ")";
                        m_next = m_keys.size();
                        return;
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
                if (!k.text.empty())
                    plat::SendWindowSystemText(k.text);
                else
                    plat::SendWindowSystemKey(k.key, false, false, k.alt);
                const std::lock_guard<std::mutex> hold(m_lock);
                m_came = false;
                m_next = i + 1;
            }
        });
    }
    KeysOnEvents(const KeysOnEvents&) = delete;
    KeysOnEvents& operator=(const KeysOnEvents&) = delete;
    ~KeysOnEvents() { join(); }
    void join()
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    // Whether every key has been typed.
    bool Done()
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        return m_next >= m_keys.size();
    }
    // Which event did not come ("" when every key was typed).
    std::string Failure()
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        return m_failure;
    }

private:
    // On the windows' thread: asks the next key's event.
    struct Watch : plat::Window {
        KeysOnEvents& run;
        explicit Watch(KeysOnEvents& r) : run(r)
        {
            CreateTopLevel(u"keys", {0, 0, 10, 10});
            SetTimer(1, 20);
            OnTimer(1);
        }
        ~Watch() override { KillTimer(1); }
        void OnTimer(int) override
        {
            const std::lock_guard<std::mutex> hold(run.m_lock);
            if (run.m_next >= run.m_keys.size() || run.m_came.load())
                return;
            const KeyOnEvent& k = run.m_keys[run.m_next];
            if (!k.came || k.came())
                run.m_came = true;
            else
                run.m_state = plat::KeyboardStateText();
        }
    };
    std::vector<KeyOnEvent> m_keys;
    std::mutex m_lock;
    size_t m_next = 0;          // the key whose event is awaited
    std::atomic<bool> m_came{false};  // its event has come
    std::string m_state;        // where the keys went as last seen waiting
    std::string m_failure;
    std::unique_ptr<Watch> m_watch;
    std::thread m_thread;
};

// Events that keys wait for, asked on the windows' thread.
// The menu of that title is open.
inline std::function<bool()> MenuOpen(std::u16string title)
{
    return [title = std::move(title)] { return plat::OpenMenuTitle() == title; };
}
// The window holding `window` has the keyboard, with no menu and no modal
// window on the way.
inline std::function<bool()> KeyboardWith(const plat::Window& window)
{
    return [&window] {
        return plat::OpenMenuTitle().empty() && plat::ModalWindowShowing() == 0 &&
               plat::WindowSystemKeyboardIsWith(window);
    };
}
// A modal window of the toolkit (a message box, the file dialog) is up and
// has the keyboard, with the title given when one is.
inline std::function<bool()> ModalInFront(std::u16string title = {})
{
    return [title = std::move(title)] {
        std::u16string shown;
        return plat::ModalWindowShowing(&shown) != 0 && plat::WindowSystemKeyboardIsWithModal() &&
               (title.empty() || shown == title);
    };
}

// The active window as KeyboardStateText names it (its class and title in
// quotes), "" when there is none.
inline std::string ActiveWindowName()
{
    const std::string state = plat::KeyboardStateText();
    const std::string from = "active window ";
    const size_t at = state.find(from), to = state.find(", focus window ");
    return at == std::string::npos || to == std::string::npos ? std::string()
                                                              : state.substr(at + from.size(), to - at - from.size());
}

// One of the program's dialogs (whose own loop runs it, modal to the toolkit
// or not) is the active window, with no menu open; with a title given, one
// of that title. `*seen`, when given, is set to the one in front; with
// `another`, it must be another one than `*seen` named before: the dialog
// that follows the one the key before went to.
inline std::function<bool()> DialogInFront(std::shared_ptr<std::string> seen = nullptr, bool another = false,
                                           std::string title = {})
{
    return [seen, another, title = std::move(title)] {
        const std::string active = ActiveWindowName();
        if (active.rfind("QDialog", 0) != 0 || !plat::OpenMenuTitle().empty() ||
            (!title.empty() && active.find("\"" + title + "\"") == std::string::npos))
            return false;
        if (another && seen && active == *seen)
            return false;
        if (seen)
            *seen = active;
        return true;
    };
}

// Types through the window system's keys, from a thread of its own while
// the caller serves the windows: Alt+menu letter, the item's letter once
// the menu is open, then the text and Enter, each key `paceMs` after the
// one before (typed as a quick hand does, whether or not the window the
// item opens has come yet).
inline std::unique_ptr<KeysOnEvents> TypeAfterMenuCommand(char menu, char item, std::string text, int paceMs)
{
    std::vector<KeyOnEvent> keys;
    keys.emplace_back(menu, true);
    keys.emplace_back(item, false, "an open menu", [] { return !plat::OpenMenuTitle().empty(); });
    for (const char c : text)
        keys.push_back(KeyOnEvent::Text(std::u16string(1, static_cast<char16_t>(c)), paceMs));
    keys.emplace_back(plat::Key::Return, false, "", nullptr, paceMs);
    return std::make_unique<KeysOnEvents>(std::move(keys));
}

} // namespace testing_support
