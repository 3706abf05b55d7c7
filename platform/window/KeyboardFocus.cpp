#include "platform/detail/KeyboardFocus.h"

#include <dlfcn.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace plat::detail {

namespace {

// The few X protocol calls needed, from the X C binding the toolkit's X
// platform has loaded already (nothing is loaded when it has not).
struct XcbFocusCalls {
    struct Cookie {
        unsigned int sequence;
    };
    struct FocusReply {
        uint8_t responseType, revertTo;
        uint16_t sequence;
        uint32_t length, focus;
    };
    struct AtomReply {
        uint8_t responseType, pad;
        uint16_t sequence;
        uint32_t length, atom;
    };
    struct ScreenIterator {
        const uint32_t* screen;  // the screen's first field is its root window
        int rem, index;
    };
    using GetInputFocus = Cookie (*)(void*);
    using GetInputFocusReply = FocusReply* (*)(void*, Cookie, void**);
    using SendEvent = Cookie (*)(void*, uint8_t, uint32_t, uint32_t, const char*);
    using Flush = int (*)(void*);
    using InternAtom = Cookie (*)(void*, uint8_t, uint16_t, const char*);
    using InternAtomReply = AtomReply* (*)(void*, Cookie, void**);
    using GetSetup = const void* (*)(void*);
    using RootsIterator = ScreenIterator (*)(const void*);
    GetInputFocus getFocus = nullptr;
    GetInputFocusReply getFocusReply = nullptr;
    SendEvent sendEvent = nullptr;
    Flush flush = nullptr;
    InternAtom internAtom = nullptr;
    InternAtomReply internAtomReply = nullptr;
    GetSetup getSetup = nullptr;
    RootsIterator roots = nullptr;

    static const XcbFocusCalls* Get()
    {
        static const XcbFocusCalls calls = [] {
            XcbFocusCalls c;
            if (void* xcb = dlopen("libxcb.so.1", RTLD_NOW | RTLD_NOLOAD)) {
                c.getFocus = reinterpret_cast<GetInputFocus>(dlsym(xcb, "xcb_get_input_focus"));
                c.getFocusReply = reinterpret_cast<GetInputFocusReply>(dlsym(xcb, "xcb_get_input_focus_reply"));
                c.sendEvent = reinterpret_cast<SendEvent>(dlsym(xcb, "xcb_send_event"));
                c.flush = reinterpret_cast<Flush>(dlsym(xcb, "xcb_flush"));
                c.internAtom = reinterpret_cast<InternAtom>(dlsym(xcb, "xcb_intern_atom"));
                c.internAtomReply = reinterpret_cast<InternAtomReply>(dlsym(xcb, "xcb_intern_atom_reply"));
                c.getSetup = reinterpret_cast<GetSetup>(dlsym(xcb, "xcb_get_setup"));
                c.roots = reinterpret_cast<RootsIterator>(dlsym(xcb, "xcb_setup_roots_iterator"));
            }
            return c;
        }();
        return calls.getFocus && calls.getFocusReply && calls.sendEvent && calls.flush && calls.internAtom &&
                       calls.internAtomReply && calls.getSetup && calls.roots
                   ? &calls
                   : nullptr;
    }
};

void* XConnection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The window the X server gives the keyboard to; 0 when unknown.
uint32_t XInputFocus(void* connection, const XcbFocusCalls& xcb)
{
    XcbFocusCalls::FocusReply* reply = xcb.getFocusReply(connection, xcb.getFocus(connection), nullptr);
    if (!reply)
        return 0;
    const uint32_t focus = reply->focus;
    std::free(reply);
    return focus;
}

// The X server gave `window` the keyboard while the toolkit held it back (a
// modal window was up then): its focus-in is told again.
void RepeatFocusIn(void* connection, const XcbFocusCalls& xcb, uint32_t window)
{
    constexpr uint8_t kFocusIn = 9, kDetailNonlinear = 3, kModeNormal = 0;
    constexpr uint32_t kFocusChangeMask = 1u << 21;
    char event[32] = {};
    event[0] = static_cast<char>(kFocusIn);
    event[1] = static_cast<char>(kDetailNonlinear);
    std::memcpy(event + 4, &window, sizeof window);
    event[8] = static_cast<char>(kModeNormal);
    xcb.sendEvent(connection, 0, window, kFocusChangeMask, event);
    xcb.flush(connection);
}

// Asks the window manager to make `window` the active window, as a request
// the user made (the keyboard was there before the modal window came), at
// the server's present time.
void AskWindowManagerToActivate(void* connection, const XcbFocusCalls& xcb, uint32_t window)
{
    static const char kName[] = "_NET_ACTIVE_WINDOW";
    XcbFocusCalls::AtomReply* atom = xcb.internAtomReply(
        connection, xcb.internAtom(connection, 0, static_cast<uint16_t>(sizeof kName - 1), kName), nullptr);
    if (!atom)
        return;
    const uint32_t type = atom->atom;
    std::free(atom);
    const XcbFocusCalls::ScreenIterator screens = xcb.roots(xcb.getSetup(connection));
    if (!screens.screen || type == 0)
        return;
    const uint32_t root = screens.screen[0];
    constexpr uint8_t kClientMessage = 33, kFormat32 = 32;
    constexpr uint32_t kSourceUser = 2, kCurrentTime = 0;
    constexpr uint32_t kSubstructureNotify = 1u << 19, kSubstructureRedirect = 1u << 20;
    char event[32] = {};
    event[0] = static_cast<char>(kClientMessage);
    event[1] = static_cast<char>(kFormat32);
    std::memcpy(event + 4, &window, sizeof window);
    std::memcpy(event + 8, &type, sizeof type);
    std::memcpy(event + 12, &kSourceUser, sizeof kSourceUser);
    std::memcpy(event + 16, &kCurrentTime, sizeof kCurrentTime);
    xcb.sendEvent(connection, 0, root, kSubstructureNotify | kSubstructureRedirect, event);
    xcb.flush(connection);
}

// The window that had the keyboard before the modal windows now up (or last
// up) came.
QPointer<QWidget>& Keeper()
{
    static QPointer<QWidget> keeper;
    return keeper;
}

bool TakesKeyboardBack(const QWidget* w)
{
    return w && w->isWindow() && w->isVisible() && !w->isMinimized() && w->windowModality() == Qt::NonModal &&
           w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip;
}

// The window that should have the keyboard now: the modal window up, else
// the one noted.
QWidget* KeyboardTarget()
{
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible())
        return modal;
    QWidget* keeper = Keeper().data();
    return keeper && keeper->isVisible() && !keeper->isMinimized() ? keeper : nullptr;
}

// One look: `asked` is how many times the keyboard was asked back already
// after this modal window went.
void GiveKeyboardBack(int& asked)
{
    if (QApplication::activePopupWidget())
        return;  // a menu is open: the user is at work
    QWidget* target = KeyboardTarget();
    if (!target || !target->windowHandle() || !target->windowHandle()->handle())
        return;
    void* connection = XConnection();
    const XcbFocusCalls* xcb = XcbFocusCalls::Get();
    if (!connection || !xcb)
        return;
    const uint32_t xFocus = XInputFocus(connection, *xcb);
    const uint32_t targetId = static_cast<uint32_t>(target->windowHandle()->winId());
    const QWindow* focus = QGuiApplication::focusWindow();
    const bool modal = target == QApplication::activeModalWidget();
    // Where the X server gives the keyboard to one of the program's shown
    // windows, that window keeps it (but for a window below the modal one
    // up, whose keys the toolkit holds back); the toolkit is told if it
    // missed it.
    for (QWindow* w : QGuiApplication::topLevelWindows()) {
        if (!w->isVisible() || !w->handle() || static_cast<uint32_t>(w->winId()) != xFocus)
            continue;
        if (modal && xFocus != targetId)
            break;
        if (focus != w)
            RepeatFocusIn(connection, *xcb, xFocus);
        return;
    }
    // Elsewhere (the window manager's own window, a window gone, none):
    // the window that should have it asks for it, first as the toolkit
    // asks, then as the user's request at the server's present time.
    if (asked++ == 0)
        target->activateWindow();
    else
        AskWindowManagerToActivate(connection, *xcb, targetId);
}

} // namespace

void ModalWindowComing(const QWidget* coming)
{
    QWidget* active = QApplication::activeWindow();
    if (active != coming && TakesKeyboardBack(active)) {
        Keeper() = active;
        return;
    }
    // The keyboard is between windows, or with a modal window: the window
    // noted before keeps its place; with none, the owner of the one coming.
    if (TakesKeyboardBack(Keeper().data()))
        return;
    QWidget* owner = coming && coming->parentWidget() ? coming->parentWidget()->window() : nullptr;
    if (TakesKeyboardBack(owner))
        Keeper() = owner;
}

QWidget* KeyboardKeeper()
{
    QWidget* keeper = Keeper().data();
    return TakesKeyboardBack(keeper) ? keeper : nullptr;
}

void ModalWindowGone()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    // (the window manager's answers to the window that went come first; the
    // later looks catch a window manager that moved the keyboard after them)
    auto asked = std::make_shared<int>(0);
    for (int ms : {50, 200, 500, 1000, 2000})
        QTimer::singleShot(ms, qGuiApp, [asked] { GiveKeyboardBack(*asked); });
}

// Holds the keys from its making until the window coming has the keyboard,
// then gives them to that window in order. Keys may wait in two places: the
// toolkit's own queue (read from the X server already, as the keys typed
// with the command that opens the window are): those are taken as they are
// delivered before the window is shown, which blocks their window, and
// given to it first; and the X server's events not read yet: those are held
// as they are read, then sent to the window through the X server, keys that
// arrive before the last sent one has come back after them, so that none
// overtakes another.
class KeysForComingWindow::Holder : public QAbstractNativeEventFilter {
public:
    explicit Holder(QWidget* coming)
        : m_coming(coming), m_connection(XConnection()), m_xcb(XcbFocusCalls::Get()), m_catcher(*this)
    {
        if (!coming || !m_connection || !m_xcb || QGuiApplication::platformName() != QLatin1String("xcb")) {
            m_stage = Stage::Done;
            return;
        }
        QCoreApplication::instance()->installNativeEventFilter(this);
        m_focusChange = QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, qGuiApp, [this](QWindow* w) {
            if (m_coming && w && w == m_coming->window()->windowHandle())
                GiveHeld();
        });
        // The keys the toolkit has read already reach their windows now,
        // while nothing blocks them, and are taken on the way.
        QCoreApplication::instance()->installEventFilter(&m_catcher);
        QCoreApplication::processEvents();
    }
    ~Holder() override
    {
        QObject::disconnect(m_focusChange);
        if (QCoreApplication* app = QCoreApplication::instance()) {
            app->removeEventFilter(&m_catcher);
            app->removeNativeEventFilter(this);
        }
    }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (m_stage == Stage::Done || !message || type != "xcb_generic_event_t")
            return false;
        const auto* bytes = static_cast<const uint8_t*>(message);
        constexpr uint8_t kKeyPress = 2, kKeyRelease = 3, kSent = 0x80;
        const uint8_t kind = bytes[0] & uint8_t(~kSent);
        if (kind != kKeyPress && kind != kKeyRelease)
            return false;
        uint32_t window = 0;
        std::memcpy(&window, bytes + kEventWindow, sizeof window);
        if (m_stage == Stage::Giving && (bytes[0] & kSent) && window == m_target) {
            // One of those sent coming back: the toolkit takes it.
            if (--m_inFlight == 0)
                m_stage = Stage::Done;
            return false;
        }
        Key key;
        std::memcpy(key.data(), bytes, key.size());
        if (m_stage == Stage::Holding)
            m_held.push_back(key);
        else
            Send(key);
        return true;
    }

private:
    using Key = std::array<char, 32>;
    static constexpr size_t kEventWindow = 12, kChildWindow = 16;
    enum class Stage { Holding, Giving, Done };

    // Takes the keys the toolkit delivers while holding (a shortcut's
    // check included: the key is no shortcut of the window below).
    class Catcher : public QObject {
    public:
        explicit Catcher(Holder& holder) : m_holder(holder) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (m_holder.m_stage != Stage::Holding)
                return false;
            switch (e->type()) {
            case QEvent::ShortcutOverride:
                e->accept();
                return true;
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
                m_holder.m_early.emplace_back(static_cast<QKeyEvent*>(e)->clone());
                return true;
            default:
                return false;
            }
        }

    private:
        Holder& m_holder;
    };

    void GiveHeld()
    {
        if (m_stage != Stage::Holding)
            return;
        QWindow* window = m_coming->window()->windowHandle();
        m_target = static_cast<uint32_t>(window->winId());
        m_stage = m_held.empty() ? Stage::Done : Stage::Giving;
        QCoreApplication::instance()->removeEventFilter(&m_catcher);
        // The keys read before, as the window's own (to its list of
        // completions where that is open, as typed keys go), then those
        // held at the X server's side.
        for (const std::unique_ptr<QKeyEvent>& key : m_early)
            QCoreApplication::sendEvent(window, key.get());
        m_early.clear();
        for (Key& key : m_held)
            Send(key);
        m_held.clear();
    }
    void Send(Key key)
    {
        key[0] = static_cast<char>(key[0] & 0x7F);
        std::memcpy(key.data() + kEventWindow, &m_target, sizeof m_target);
        std::memset(key.data() + kChildWindow, 0, 4);
        // (no event mask: the event goes to the window's own client)
        m_xcb->sendEvent(m_connection, 0, m_target, 0, key.data());
        m_xcb->flush(m_connection);
        ++m_inFlight;
    }

    QPointer<QWidget> m_coming;
    void* m_connection;
    const XcbFocusCalls* m_xcb;
    QMetaObject::Connection m_focusChange;
    Catcher m_catcher;
    Stage m_stage = Stage::Holding;
    std::vector<std::unique_ptr<QKeyEvent>> m_early;
    std::vector<Key> m_held;
    uint32_t m_target = 0;
    int m_inFlight = 0;
};

KeysForComingWindow::KeysForComingWindow(QWidget* coming) : m_holder(std::make_unique<Holder>(coming)) {}

KeysForComingWindow::~KeysForComingWindow() = default;

} // namespace plat::detail

