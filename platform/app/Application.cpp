#include "platform/app/Application.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QFont>
#include <QFontDatabase>
#include <QCursor>
#include <QEvent>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <exception>
#include <iterator>

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <unistd.h>

#include "platform/crash/CrashHandler.h"
#include "platform/detail/ModalRun.h"
#include "platform/detail/QtConv.h"
#include "platform/draw/FontFaces.h"

namespace plat {

namespace {
Application* g_instance = nullptr;

// SIGTERM, SIGINT and SIGHUP reach the loop through a pipe: the handler
// only writes a byte.
int g_terminationPipe[2] = {-1, -1};
constexpr int kTerminationSignals[] = {SIGTERM, SIGINT, SIGHUP};

void OnTerminationSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    if (g_terminationPipe[1] >= 0)
        (void)!write(g_terminationPipe[1], &byte, 1);
    errno = saved;
}

// Whether the handler above is installed, and the dispositions the signals
// had before.
bool g_signalsCaught = false;
struct sigaction g_signalsBefore[std::size(kTerminationSignals)] {};

// Installs the handler that writes into the pipe (made here): from then on
// a termination signal is a request, whatever else the program has made.
bool CatchSignals()
{
    if (g_signalsCaught)
        return true;
    if (g_terminationPipe[0] < 0 && ::pipe2(g_terminationPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    crash::LeaveTerminationToProgram();
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < std::size(kTerminationSignals); ++i) {
        const int signal = kTerminationSignals[i];
        sigaction(signal, nullptr, &g_signalsBefore[i]);
        // An interrupt or a hang-up the program was started with ignored
        // stays ignored (see the header).
        if (signal != SIGTERM && g_signalsBefore[i].sa_handler == SIG_IGN && !(g_signalsBefore[i].sa_flags & SA_SIGINFO))
            continue;
        sigaction(signal, &action, nullptr);
    }
    g_signalsCaught = true;
    return true;
}

// Whether a signal has come since the pipe was last read; empties the pipe.
bool TakeSignalBytes()
{
    bool any = false;
    char buffer[16];
    ssize_t n = 0;
    while ((n = ::read(g_terminationPipe[0], buffer, sizeof buffer)) > 0)
        any = true;
    return any;
}
const QEvent::Type IdleEventType = static_cast<QEvent::Type>(QEvent::User + 1);

// The toolkit reads the installed fonts (fontconfig's configuration and
// cache, then its own list of the families) at the first text it measures:
// the largest single part of a start before the first window. A thread of
// its own reads them while the program sets itself up. The toolkit's font
// database holds its lock while it reads, so a text measured meanwhile waits
// for it.
class FontReader;
std::atomic<FontReader*> g_fontReader {nullptr};

class FontReader {
public:
    // The thread goes to another processor than the caller's: placed beside
    // a busy caller it would wait for the scheduler's next balancing (up to
    // a tick) before it runs. With one processor the fonts are read at first
    // use, as without the thread.
    void Start()
    {
        cpu_set_t allowed;
        const int current = sched_getcpu();
        if (sched_getaffinity(0, sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) < 2)
            return;
        // A program that ends (exit) while the fonts are read waits for
        // them before the toolkit's objects go: the font database's lock
        // and state are made here, before the handler that waits is
        // registered, so they are destroyed after it has run.
        QFontDatabase::applicationFontFamilies(-1);
        static const bool waitsAtExit = std::atexit(FinishAtExit) == 0;
        if (!waitsAtExit)
            return;
        pthread_attr_t attr;
        if (pthread_attr_init(&attr) != 0)
            return;
        if (current >= 0 && current < CPU_SETSIZE && CPU_ISSET(current, &allowed)) {
            CPU_CLR(current, &allowed);
            pthread_attr_setaffinity_np(&attr, sizeof allowed, &allowed);
        }
        m_started = pthread_create(&m_thread, &attr, Read, nullptr) == 0;
        pthread_attr_destroy(&attr);
        if (m_started)
            g_fontReader = this;
    }

    void Finish()
    {
        FontReader* self = this;
        g_fontReader.compare_exchange_strong(self, nullptr);
        if (m_started)
            pthread_join(m_thread, nullptr);
        m_started = false;
    }

private:
    static void* Read(void*)
    {
        QFontDatabase::families();
        return nullptr;
    }

    static void FinishAtExit()
    {
        if (FontReader* reader = g_fontReader.exchange(nullptr))
            reader->Finish();
    }

    pthread_t m_thread {};
    bool m_started = false;
};

// QApplication whose notify catches what handlers throw, so that one failing
// handler does not take the program down (the last-resort catch of the loop).
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    std::function<bool(const std::string&)> lastResort;
    int failedExit = 0;

    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            Report(e.what());
        } catch (...) {
            Report("");
        }
        return false;
    }

    void Report(const std::string& what)
    {
        bool goOn = lastResort ? lastResort(what) : false;
        if (!goOn) {
            failedExit = 1;
            exit(1);
        }
    }
};

// Watches the event dispatcher: runs the idle handler when the queue is empty.
class IdlePump : public QObject {
public:
    Application::IdleHandler handler;
    long count = 0;
    bool sawMessage = true;
    bool more = true;
    bool pending = false;

    bool eventFilter(QObject* obj, QEvent* ev) override
    {
        if (!(obj == this && ev->type() == IdleEventType))
            sawMessage = true;
        return false;
    }

    void AboutToBlock()
    {
        if (!handler || pending)
            return;
        if (QThread::currentThread()->loopLevel() > 1)
            return; // modal loops do not run the program's idle work
        if (sawMessage) {
            count = 0;
            more = true;
            sawMessage = false;
        }
        if (!more)
            return;
        pending = true;
        QCoreApplication::postEvent(this, new QEvent(IdleEventType), Qt::LowEventPriority);
    }

    bool event(QEvent* ev) override
    {
        if (ev->type() != IdleEventType)
            return QObject::event(ev);
        pending = false;
        more = handler ? handler(count++) : false;
        return true;
    }
};
} // namespace

struct Application::Impl {
    GuardedApplication* app = nullptr;
    IdlePump* idle = nullptr;
    QTimer* tick = nullptr;
    Application::TickHandler tickHandler;
    Application::SessionEndHandler sessionEnd;
    Application::TerminationHandler termination;
    QSocketNotifier* terminationNotifier = nullptr;
    bool endRequested = false;
    // A request that came while the loop ran, to be handed to the handler
    // when the outermost loop is next about to wait: there no code of the
    // program is under way (a modal box's caller included), so the handler
    // releases nothing that code still uses.
    bool endDeferred = false;
    // A request that came while no Run loop ran and is still to be handed
    // to the loop's handler.
    bool endPending = false;
    bool running = false;
    int waitCursors = 0;
    bool quitting = false;
    std::string name = "palisor";
    std::vector<std::string> args;
    FontReader fonts;
};

Application::Application(int& argc, char** argv) : m_impl(new Impl)
{
    m_impl->app = new GuardedApplication(argc, argv);
    // The toolkit has set the C library's locale from the environment. Its
    // numeric category goes back to "C": the files, the fluid data and every
    // text the programs exchange hold numbers with a full stop, whatever the
    // user's locale; what is shown to the user takes the user's number
    // format from the toolkit's locale instead (UserNumberFormat).
    std::setlocale(LC_NUMERIC, "C");
    // The dialog fonts are DejaVu Sans everywhere, so that layouts measured
    // in dialog units come out the same on every machine.
    for (const char* face : {"MS Shell Dlg", "MS Shell Dlg 2", "Sans Serif"})
        QFont::insertSubstitution(QString::fromLatin1(face), QStringLiteral("DejaVu Sans"));
    // The application's font (menus, status bar, windows without a font of
    // their own) keeps the platform's size and names the family that the
    // platform's face draws with here (FamilyForFace): the generic name
    // reaches that same font only through fontconfig fallback queries, two
    // of them at the first text.
    QFont font = QApplication::font();
    font.setFamily(detail::Q(FamilyForFace(detail::U(font.family()))));
    QApplication::setFont(font);
    m_impl->fonts.Start();
    for (int i = 1; i < argc; ++i)
        m_impl->args.emplace_back(argv[i]);
    m_impl->idle = new IdlePump;
    m_impl->app->installEventFilter(m_impl->idle);
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     m_impl->idle, [idle = m_impl->idle] { idle->AboutToBlock(); });
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, m_impl->idle,
                     [this] {
                         if (!m_impl->endDeferred || !m_impl->running || QThread::currentThread()->loopLevel() > 1)
                             return;
                         m_impl->endDeferred = false;
                         if (m_impl->termination)
                             m_impl->termination();
                         else
                             Quit(0);
                     });
    QObject::connect(m_impl->app, &QGuiApplication::commitDataRequest, m_impl->app, [this](QSessionManager& manager) {
        if (!QuerySessionEnd())
            manager.cancel();
    });
    g_instance = this;
    // Signals taken before the toolkit was made (CatchTerminationSignals)
    // reach the loop from here on; one that came meanwhile is a request the
    // start sees at once.
    if (g_signalsCaught) {
        TakeTerminationSignals();
        if (TakeSignalBytes()) {
            m_impl->endRequested = true;
            m_impl->endPending = true;
        }
    }
}

void Application::CatchTerminationSignals() { CatchSignals(); }

void Application::SetSessionEndHandler(SessionEndHandler handler) { m_impl->sessionEnd = std::move(handler); }

bool Application::QuerySessionEnd() { return m_impl->sessionEnd ? m_impl->sessionEnd() : true; }

void Application::SetTerminationHandler(TerminationHandler handler)
{
    m_impl->termination = std::move(handler);
    TakeTerminationSignals();
}

bool Application::EndRequested() const { return m_impl->endRequested; }

void Application::TakeTerminationSignals()
{
    if (m_impl->terminationNotifier || !CatchSignals())
        return;
    m_impl->terminationNotifier = new QSocketNotifier(g_terminationPipe[0], QSocketNotifier::Read);
    QObject::connect(m_impl->terminationNotifier, &QSocketNotifier::activated, m_impl->app, [this] {
        TakeSignalBytes();
        m_impl->endRequested = true;
        if (!m_impl->running) {
            // The program is starting (or no longer runs its loop): every
            // modal run of the start ends, and the start, which asks
            // EndRequested, ends in order; Run hands the request to the
            // handler should the start go on all the same.
            m_impl->endPending = true;
            Quit(0);
            return;
        }
        // The boxes shown now give up; the handler runs once the code that
        // showed them has returned to the loop (endDeferred).
        detail::GiveUpModalRuns();
        m_impl->endDeferred = true;
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
            dispatcher->wakeUp();
    });
}

Application::~Application()
{
    if (g_signalsCaught) {
        // Without the loop the signals do again what they did before the
        // program took them (SIGTERM ends the process as it normally would:
        // the crash handler has left it).
        g_signalsCaught = false;
        for (size_t i = 0; i < std::size(kTerminationSignals); ++i) {
            struct sigaction standard = g_signalsBefore[i];
            if (kTerminationSignals[i] == SIGTERM) {
                standard = {};
                standard.sa_handler = SIG_DFL;
                sigemptyset(&standard.sa_mask);
            }
            sigaction(kTerminationSignals[i], &standard, nullptr);
        }
    }
    delete m_impl->terminationNotifier;
    if (m_impl->tick)
        m_impl->tick->stop();
    delete m_impl->tick;
    m_impl->app->removeEventFilter(m_impl->idle);
    delete m_impl->idle;
    m_impl->fonts.Finish();
    delete m_impl->app;
    delete m_impl;
    g_instance = nullptr;
}

Application* Application::Instance() { return g_instance; }

void Application::FinishReadingFonts()
{
    if (FontReader* reader = g_fontReader.exchange(nullptr))
        reader->Finish();
}

bool Application::CheckDisplay(const std::string& program, std::string& message)
{
    auto env = [](const char* name) {
        const char* v = std::getenv(name);
        return std::string(v ? v : "");
    };
    const std::string platform = env("QT_QPA_PLATFORM");
    const bool x11 = !env("DISPLAY").empty(), wayland = !env("WAYLAND_DISPLAY").empty();
    bool ok;
    if (platform.empty())
        ok = x11 || wayland;
    else if (platform.rfind("xcb", 0) == 0)
        ok = x11;
    else if (platform.rfind("wayland", 0) == 0)
        ok = wayland;
    else
        ok = true; // offscreen, minimal, vnc and the like need no display
    if (ok)
        return true;
    const auto slash = program.rfind('/');
    const std::string name = slash == std::string::npos ? program : program.substr(slash + 1);
    message = name + ": no display to show the windows on (DISPLAY is not set). Start it on a desktop, under "
                     "Xvfb (xvfb-run " + program + "), or without a screen with QT_QPA_PLATFORM=offscreen.\n";
    return false;
}

int Application::Run()
{
    m_impl->app->failedExit = 0;
    m_impl->quitting = false;
    m_impl->running = true;
    if (m_impl->endPending) {
        // A request to end came while the program started and the start
        // went on: the loop hands it on as soon as it runs.
        m_impl->endPending = false;
        QTimer::singleShot(0, m_impl->app, [this] {
            if (m_impl->termination)
                m_impl->termination();
            else
                Quit(0);
        });
    }
    int rc = m_impl->app->exec();
    m_impl->running = false;
    return m_impl->app->failedExit ? 1 : rc;
}

void Application::Quit(int code)
{
    m_impl->quitting = true;
    m_impl->app->exit(code);
}

bool Application::IsQuitting() const { return m_impl->quitting; }

void Application::ProcessPending()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Outside a running loop deferred deletions wait for one; serve them too.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Application::SetIdleHandler(IdleHandler handler)
{
    m_impl->idle->handler = std::move(handler);
    m_impl->idle->sawMessage = true;
}

void Application::SetLastResortHandler(LastResortHandler handler)
{
    m_impl->app->lastResort = std::move(handler);
}

void Application::SetTickHandler(TickHandler handler)
{
    m_impl->tickHandler = std::move(handler);
    if (!m_impl->tick) {
        m_impl->tick = new QTimer;
        m_impl->tick->setTimerType(Qt::CoarseTimer);
        QObject::connect(m_impl->tick, &QTimer::timeout, [impl = m_impl] {
            if (impl->tickHandler)
                impl->tickHandler();
        });
        m_impl->tick->start(TickIntervalMs);
    }
}

void Application::BeginWaitCursor()
{
    if (!g_instance)
        return;
    if (g_instance->m_impl->waitCursors++ == 0)
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void Application::EndWaitCursor()
{
    if (!g_instance || g_instance->m_impl->waitCursors == 0)
        return;
    if (--g_instance->m_impl->waitCursors == 0)
        QApplication::restoreOverrideCursor();
}

int Application::WaitCursorCount() { return g_instance ? g_instance->m_impl->waitCursors : 0; }

bool Application::IsWaitCursorShown()
{
    const QCursor* c = QApplication::overrideCursor();
    return c && c->shape() == Qt::WaitCursor;
}

const std::vector<std::string>& Application::Arguments() const { return m_impl->args; }

bool Application::IsUnattended() const { return !OptionValue("--screenshot").empty(); }

std::string Application::OptionValue(const std::string& option) const
{
    const auto& a = m_impl->args;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] == option && i + 1 < a.size())
            return a[i + 1];
        if (a[i].rfind(option + "=", 0) == 0)
            return a[i].substr(option.size() + 1);
    }
    return {};
}

const std::string& Application::Name() const { return m_impl->name; }
void Application::SetName(const std::string& name) { m_impl->name = name; }

} // namespace plat
