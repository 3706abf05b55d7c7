// Simulated user input (platform/window/Input.h) through the toolkit's test
// events. It lives with the test support, not in the platform library, so
// the programs do not load the toolkit's test library.

#include "platform/window/Input.h"

#include <dlfcn.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include <QAbstractItemView>
#include <QApplication>
#include <QGuiApplication>
#include <qguiapplication_platform.h>
#include <QComboBox>
#include <QMenu>
#include <QWindow>
#include <QTest>

#include "platform/detail/QtConv.h"

namespace plat {

namespace {
Qt::Key QtKeyOf(int vk)
{
    if (vk >= 'A' && vk <= 'Z')
        return static_cast<Qt::Key>(Qt::Key_A + (vk - 'A'));
    if (vk >= '0' && vk <= '9')
        return static_cast<Qt::Key>(Qt::Key_0 + (vk - '0'));
    if (vk >= Key::F1 && vk < Key::F1 + 24)
        return static_cast<Qt::Key>(Qt::Key_F1 + (vk - Key::F1));
    switch (vk) {
    case Key::Back: return Qt::Key_Backspace;
    case Key::Tab: return Qt::Key_Tab;
    case Key::Return: return Qt::Key_Return;
    case Key::Escape: return Qt::Key_Escape;
    case Key::Space: return Qt::Key_Space;
    case Key::PageUp: return Qt::Key_PageUp;
    case Key::PageDown: return Qt::Key_PageDown;
    case Key::End: return Qt::Key_End;
    case Key::Home: return Qt::Key_Home;
    case Key::Left: return Qt::Key_Left;
    case Key::Up: return Qt::Key_Up;
    case Key::Right: return Qt::Key_Right;
    case Key::Down: return Qt::Key_Down;
    case Key::Insert: return Qt::Key_Insert;
    case Key::Delete: return Qt::Key_Delete;
    case Key::Add: return Qt::Key_Plus;
    case Key::Subtract: return Qt::Key_Minus;
    case Key::Decimal: return Qt::Key_Period;
    default: return Qt::Key_unknown;
    }
}

Qt::KeyboardModifiers Mods(bool shift, bool control, bool alt)
{
    Qt::KeyboardModifiers m;
    if (shift)
        m |= Qt::ShiftModifier;
    if (control)
        m |= Qt::ControlModifier;
    if (alt)
        m |= Qt::AltModifier;
    return m;
}
} // namespace

void SendKey(Window* target, int vk, bool shift, bool control, bool alt)
{
    if (!target || !target->Widget())
        return;
    QWidget* w = target->Widget();
    Qt::Key key = QtKeyOf(vk);
    if (key == Qt::Key_Tab && shift)
        key = Qt::Key_Backtab;
    Qt::KeyboardModifiers mods = Mods(shift, control, alt);
    if (vk == Key::Add || vk == Key::Subtract || vk == Key::Decimal)
        mods |= Qt::KeypadModifier;
    QTest::keyClick(w, key, mods);
}

void TypeText(Window* target, const std::u16string& text)
{
    if (!target || !target->Widget())
        return;
    QTest::keyClicks(target->Widget(), detail::Q(text));
}

void ClickAt(Window* target, Point p, int button, bool doubleClick)
{
    if (!target || !target->Widget())
        return;
    Qt::MouseButton b = button == 2 ? Qt::RightButton : button == 3 ? Qt::MiddleButton : Qt::LeftButton;
    if (doubleClick)
        QTest::mouseDClick(target->Widget(), b, {}, QPoint(p.x, p.y));
    else
        QTest::mouseClick(target->Widget(), b, {}, QPoint(p.x, p.y));
}

bool ChooseComboItem(Window* combo, int index)
{
    auto* box = combo ? qobject_cast<QComboBox*>(combo->Widget()) : nullptr;
    if (!box || index < 0 || index >= box->count())
        return false;
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    QAbstractItemView* list = box->view();
    if (!list || !list->isVisible())
        return false;
    list->setCurrentIndex(box->model()->index(index, box->modelColumn(), box->rootModelIndex()));
    QTest::keyClick(list, Qt::Key_Return);
    return !list->isVisible();
}

bool SendKeyToActiveModal(int vk)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return false;
    QWidget* focus = modal->focusWidget() ? modal->focusWidget() : modal;
    QTest::keyClick(focus, QtKeyOf(vk));
    return true;
}

bool SaveActiveModalScreenshot(const std::string& pngPath)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return false;
    const QPixmap picture = modal->grab();
    return !picture.isNull() && picture.save(detail::QUtf8(pngPath), "PNG");
}

namespace {
// The X library and its test extension, loaded when first used (the
// programs and the offscreen tests never need them).
struct XTestCalls {
    using OpenDisplay = void* (*)(const char*);
    using CloseDisplay = int (*)(void*);
    using KeysymToKeycode = unsigned char (*)(void*, unsigned long);
    using Sync = int (*)(void*, int);
    using FakeKeyEvent = int (*)(void*, unsigned int, int, unsigned long);
    using GetInputFocus = int (*)(void*, unsigned long*, int*);
    using SetInputFocus = int (*)(void*, unsigned long, int, unsigned long);
    using InternAtom = unsigned long (*)(void*, const char*, int);
    using DefaultRoot = unsigned long (*)(void*);
    using GetWindowProperty = int (*)(void*, unsigned long, unsigned long, long, long, int, unsigned long,
                                      unsigned long*, int*, unsigned long*, unsigned long*, unsigned char**);
    using Free = int (*)(void*);
    GetInputFocus getFocus = nullptr;
    SetInputFocus setFocus = nullptr;
    InternAtom internAtom = nullptr;
    DefaultRoot defaultRoot = nullptr;
    GetWindowProperty getProperty = nullptr;
    Free free = nullptr;
    OpenDisplay open = nullptr;
    CloseDisplay close = nullptr;
    KeysymToKeycode keycode = nullptr;
    Sync sync = nullptr;
    FakeKeyEvent fakeKey = nullptr;
    void* display = nullptr;

    static XTestCalls& Get()
    {
        static XTestCalls calls;
        return calls;
    }
    bool Ready()
    {
        if (display)
            return true;
        void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
        void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
        if (!x11 || !xtst)
            return false;
        open = reinterpret_cast<OpenDisplay>(dlsym(x11, "XOpenDisplay"));
        close = reinterpret_cast<CloseDisplay>(dlsym(x11, "XCloseDisplay"));
        keycode = reinterpret_cast<KeysymToKeycode>(dlsym(x11, "XKeysymToKeycode"));
        sync = reinterpret_cast<Sync>(dlsym(x11, "XSync"));
        fakeKey = reinterpret_cast<FakeKeyEvent>(dlsym(xtst, "XTestFakeKeyEvent"));
        getFocus = reinterpret_cast<GetInputFocus>(dlsym(x11, "XGetInputFocus"));
        setFocus = reinterpret_cast<SetInputFocus>(dlsym(x11, "XSetInputFocus"));
        internAtom = reinterpret_cast<InternAtom>(dlsym(x11, "XInternAtom"));
        defaultRoot = reinterpret_cast<DefaultRoot>(dlsym(x11, "XDefaultRootWindow"));
        getProperty = reinterpret_cast<GetWindowProperty>(dlsym(x11, "XGetWindowProperty"));
        free = reinterpret_cast<Free>(dlsym(x11, "XFree"));
        if (!open || !close || !keycode || !sync || !fakeKey || !getFocus || !setFocus || !internAtom ||
            !defaultRoot || !getProperty || !free)
            return false;
        display = open(nullptr);
        return display != nullptr;
    }
};

unsigned long KeysymOf(int vk)
{
    if (vk >= 'A' && vk <= 'Z')
        return static_cast<unsigned long>('a' + (vk - 'A'));
    if (vk >= '0' && vk <= '9')
        return static_cast<unsigned long>(vk);
    if (vk >= Key::F1 && vk < Key::F1 + 24)
        return 0xFFBEUL + static_cast<unsigned long>(vk - Key::F1);
    switch (vk) {
    case Key::Back: return 0xFF08;
    case Key::Tab: return 0xFF09;
    case Key::Return: return 0xFF0D;
    case Key::Escape: return 0xFF1B;
    case Key::Space: return 0x20;
    case Key::PageUp: return 0xFF55;
    case Key::PageDown: return 0xFF56;
    case Key::End: return 0xFF57;
    case Key::Home: return 0xFF50;
    case Key::Left: return 0xFF51;
    case Key::Up: return 0xFF52;
    case Key::Right: return 0xFF53;
    case Key::Down: return 0xFF54;
    case Key::Insert: return 0xFF63;
    case Key::Delete: return 0xFFFF;
    default: return 0;
    }
}
} // namespace

bool SendWindowSystemKey(int vk, bool shift, bool control, bool alt)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    XTestCalls& x = XTestCalls::Get();
    const unsigned long sym = KeysymOf(vk);
    if (!sym || !x.Ready())
        return false;
    std::vector<unsigned int> held;
    if (shift)
        held.push_back(x.keycode(x.display, 0xFFE1));  // Shift_L
    if (control)
        held.push_back(x.keycode(x.display, 0xFFE3));  // Control_L
    if (alt)
        held.push_back(x.keycode(x.display, 0xFFE9));  // Alt_L
    const unsigned int code = x.keycode(x.display, sym);
    if (code == 0)
        return false;
    for (unsigned int h : held)
        x.fakeKey(x.display, h, 1, 0);
    x.fakeKey(x.display, code, 1, 0);
    x.fakeKey(x.display, code, 0, 0);
    for (auto h = held.rbegin(); h != held.rend(); ++h)
        x.fakeKey(x.display, *h, 0, 0);
    x.sync(x.display, 0);
    return true;
}

bool SendWindowSystemText(const std::u16string& text)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    XTestCalls& x = XTestCalls::Get();
    if (!x.Ready())
        return false;
    const unsigned int shiftCode = x.keycode(x.display, 0xFFE1);  // Shift_L
    for (char16_t c : text) {
        // Printable ASCII: the keysym is the character's own code; capitals
        // are their small letters' keys with Shift.
        if (c < 0x20 || c > 0x7E)
            return false;
        const bool capital = c >= u'A' && c <= u'Z';
        const unsigned long sym = capital ? static_cast<unsigned long>(c - u'A' + u'a') : static_cast<unsigned long>(c);
        const unsigned int code = x.keycode(x.display, sym);
        if (code == 0)
            return false;
        if (capital)
            x.fakeKey(x.display, shiftCode, 1, 0);
        x.fakeKey(x.display, code, 1, 0);
        x.fakeKey(x.display, code, 0, 0);
        if (capital)
            x.fakeKey(x.display, shiftCode, 0, 0);
    }
    x.sync(x.display, 0);
    return true;
}

namespace {
bool KeyboardIsWithTop(QWidget* top)
{
    if (!top || !top->isVisible() || !top->windowHandle() || QGuiApplication::platformName() != QLatin1String("xcb") ||
        !XTestCalls::Get().Ready())
        return false;
    if (QApplication::activeWindow() != top || QGuiApplication::focusWindow() != top->windowHandle())
        return false;
    unsigned long xFocus = 0;
    int revert = 0;
    XTestCalls::Get().getFocus(XTestCalls::Get().display, &xFocus, &revert);
    return xFocus == static_cast<unsigned long>(top->windowHandle()->winId());
}
} // namespace

bool WindowSystemKeyboardIsWith(const Window& window)
{
    return window.Widget() && KeyboardIsWithTop(window.Widget()->window());
}

bool WindowSystemKeyboardIsWithModal() { return KeyboardIsWithTop(QApplication::activeModalWidget()); }

bool GiveKeyboardToWindowManager()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    XTestCalls& x = XTestCalls::Get();
    if (!x.Ready())
        return false;
    // The window manager names its own window on the root window.
    const unsigned long check = x.internAtom(x.display, "_NET_SUPPORTING_WM_CHECK", 1);
    if (check == 0)
        return false;
    unsigned long type = 0, items = 0, after = 0;
    int format = 0;
    unsigned char* data = nullptr;
    constexpr unsigned long kWindowType = 33;  // XA_WINDOW
    if (x.getProperty(x.display, x.defaultRoot(x.display), check, 0, 1, 0, kWindowType, &type, &format, &items,
                      &after, &data) != 0 ||
        !data)
        return false;
    const unsigned long own = items == 1 && format == 32 ? *reinterpret_cast<unsigned long*>(data) : 0;
    x.free(data);
    if (own == 0)
        return false;
    constexpr int kRevertToPointerRoot = 1;
    x.setFocus(x.display, own, kRevertToPointerRoot, 0);
    x.sync(x.display, 0);
    return true;
}

namespace {
// The X protocol library, loaded when first used, with a connection of its
// own for the round trips to the window manager (the toolkit's connection
// is read by the toolkit, the test extension's is shared with the keys).
struct XcbCalls {
    using Connect = xcb_connection_t* (*)(const char*, int*);
    using ConnectionHasError = int (*)(xcb_connection_t*);
    using GetSetup = const xcb_setup_t* (*)(xcb_connection_t*);
    using RootsIterator = xcb_screen_iterator_t (*)(const xcb_setup_t*);
    using GenerateId = uint32_t (*)(xcb_connection_t*);
    using CreateWindow = xcb_void_cookie_t (*)(xcb_connection_t*, uint8_t, xcb_window_t, xcb_window_t, int16_t, int16_t,
                                               uint16_t, uint16_t, uint16_t, uint16_t, xcb_visualid_t, uint32_t,
                                               const void*);
    using InternAtom = xcb_intern_atom_cookie_t (*)(xcb_connection_t*, uint8_t, uint16_t, const char*);
    using InternAtomReply = xcb_intern_atom_reply_t* (*)(xcb_connection_t*, xcb_intern_atom_cookie_t,
                                                         xcb_generic_error_t**);
    using SendEvent = xcb_void_cookie_t (*)(xcb_connection_t*, uint8_t, xcb_window_t, uint32_t, const char*);
    using GetInputFocus = xcb_get_input_focus_cookie_t (*)(xcb_connection_t*);
    using GetInputFocusReply = xcb_get_input_focus_reply_t* (*)(xcb_connection_t*, xcb_get_input_focus_cookie_t,
                                                                xcb_generic_error_t**);
    using Flush = int (*)(xcb_connection_t*);
    using PollForEvent = xcb_generic_event_t* (*)(xcb_connection_t*);
    Connect connect = nullptr;
    ConnectionHasError hasError = nullptr;
    GetSetup setup = nullptr;
    RootsIterator roots = nullptr;
    GenerateId generateId = nullptr;
    CreateWindow createWindow = nullptr;
    InternAtom internAtom = nullptr;
    InternAtomReply internAtomReply = nullptr;
    SendEvent sendEvent = nullptr;
    GetInputFocus getInputFocus = nullptr;
    GetInputFocusReply getInputFocusReply = nullptr;
    Flush flush = nullptr;
    PollForEvent pollForEvent = nullptr;
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0, probe = 0;
    xcb_atom_t request = 0, extents = 0;

    static XcbCalls& Get()
    {
        static XcbCalls calls;
        return calls;
    }
    template <class F> bool Take(void* library, F& call, const char* name)
    {
        call = reinterpret_cast<F>(dlsym(library, name));
        return call != nullptr;
    }
    xcb_atom_t Atom(const char* name)
    {
        xcb_intern_atom_reply_t* reply =
            internAtomReply(connection, internAtom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : 0;
        std::free(reply);
        return atom;
    }
    bool Ready()
    {
        if (connection)
            return true;
        void* xcb = dlopen("libxcb.so.1", RTLD_NOW);
        if (!xcb || !Take(xcb, connect, "xcb_connect") || !Take(xcb, hasError, "xcb_connection_has_error") ||
            !Take(xcb, setup, "xcb_get_setup") || !Take(xcb, roots, "xcb_setup_roots_iterator") ||
            !Take(xcb, generateId, "xcb_generate_id") || !Take(xcb, createWindow, "xcb_create_window") ||
            !Take(xcb, internAtom, "xcb_intern_atom") || !Take(xcb, internAtomReply, "xcb_intern_atom_reply") ||
            !Take(xcb, sendEvent, "xcb_send_event") || !Take(xcb, getInputFocus, "xcb_get_input_focus") ||
            !Take(xcb, getInputFocusReply, "xcb_get_input_focus_reply") || !Take(xcb, flush, "xcb_flush") ||
            !Take(xcb, pollForEvent, "xcb_poll_for_event"))
            return false;
        int screen = 0;
        xcb_connection_t* c = connect(nullptr, &screen);
        if (!c || hasError(c))
            return false;
        xcb_screen_iterator_t it = roots(setup(c));
        for (; screen > 0 && it.rem > 1; --screen)
            ++it.data, --it.rem;
        if (!it.rem)
            return false;
        connection = c;
        root = it.data->root;
        // A window of our own, never shown, whose property the window
        // manager writes in answer.
        probe = generateId(c);
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        createWindow(c, XCB_COPY_FROM_PARENT, probe, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                     XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        request = Atom("_NET_REQUEST_FRAME_EXTENTS");
        extents = Atom("_NET_FRAME_EXTENTS");
        return request != 0 && extents != 0;
    }
};
} // namespace

bool AwaitWindowManager(int limitMs)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    auto* native = qApp->nativeInterface<QNativeInterface::QX11Application>();
    XcbCalls& x = XcbCalls::Get();
    if (!native || !native->connection() || !x.Ready())
        return false;
    // What the toolkit asked (a window mapped or withdrawn) has reached the
    // X server, and so the window manager, before the request below.
    std::free(x.getInputFocusReply(native->connection(), x.getInputFocus(native->connection()), nullptr));
    // The window manager answers a request for a window's frame extents by
    // writing them on it, once it has handled the events before it.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = x.probe;
    message.type = x.request;
    x.sendEvent(x.connection, 0, x.root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                reinterpret_cast<const char*>(&message));
    x.flush(x.connection);
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (std::chrono::steady_clock::now() < until) {
        while (xcb_generic_event_t* event = x.pollForEvent(x.connection)) {
            const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            const bool answer = (event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY && change->window == x.probe &&
                                change->atom == x.extents;
            std::free(event);
            // (and the focus it moved on the way is on its way to the
            // toolkit: events come before the answer to a later request)
            if (answer) {
                std::free(x.getInputFocusReply(native->connection(), x.getInputFocus(native->connection()), nullptr));
                return true;
            }
        }
        if (x.hasError(x.connection))
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

std::u16string OpenMenuTitle()
{
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu || !menu->isVisible())
        return {};
    return detail::U(menu->title().remove(QLatin1Char('&')));
}

uint64_t ModalWindowShowing(std::u16string* title)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return 0;
    if (title)
        *title = detail::U(modal->windowTitle());
    // (numbered when first seen: a window may take a gone one's address)
    static uint64_t seen = 0;
    if (!modal->property("platModalSeen").isValid())
        modal->setProperty("platModalSeen", QVariant::fromValue<qulonglong>(++seen));
    return modal->property("platModalSeen").toULongLong();
}

std::string KeyboardStateText()
{
    auto name = [](const QObject* o) -> std::string {
        if (!o)
            return "none";
        std::string text = o->metaObject()->className();
        if (auto* w = qobject_cast<const QWidget*>(o))
            text += " \"" + w->window()->windowTitle().toStdString() + "\"" + (w->isVisible() ? "" : " (hidden)");
        if (auto* w = qobject_cast<const QWindow*>(o))
            text += " \"" + w->title().toStdString() + "\"" + (w->isVisible() ? "" : " (hidden)");
        return text;
    };
    std::string text = "active window " + name(QApplication::activeWindow()) + ", focus window " +
                       name(QGuiApplication::focusWindow()) + ", focus widget " + name(QApplication::focusWidget()) +
                       ", modal " + name(QApplication::activeModalWidget()) + ", popup " +
                       name(QApplication::activePopupWidget());
    unsigned long xFocus = 0;
    if (QGuiApplication::platformName() == QLatin1String("xcb") && XTestCalls::Get().Ready()) {
        int revert = 0;
        XTestCalls::Get().getFocus(XTestCalls::Get().display, &xFocus, &revert);
        text += ", X focus " + std::to_string(xFocus);
        // (the window the window manager names active on the root window)
        XTestCalls& x = XTestCalls::Get();
        unsigned long type = 0, items = 0, after = 0;
        int format = 0;
        unsigned char* data = nullptr;
        constexpr unsigned long kWindowType = 33;  // XA_WINDOW
        const unsigned long active = x.internAtom(x.display, "_NET_ACTIVE_WINDOW", 1);
        if (active != 0 &&
            x.getProperty(x.display, x.defaultRoot(x.display), active, 0, 1, 0, kWindowType, &type, &format, &items,
                          &after, &data) == 0 &&
            data) {
            if (items == 1 && format == 32)
                text += ", _NET_ACTIVE_WINDOW " + std::to_string(*reinterpret_cast<unsigned long*>(data));
            x.free(data);
        }
    }
    for (QWindow* w : QGuiApplication::topLevelWindows())
        if (w->isVisible() || w->winId() == xFocus)
            text += "; " + name(w) + " " + std::to_string(w->winId()) + (w->isActive() ? " active" : "") +
                    (w->modality() != Qt::NonModal ? " modal" : "");
    return text;
}

} // namespace plat
