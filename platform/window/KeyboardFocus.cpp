#include "platform/detail/KeyboardFocus.h"

#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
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
    using GetInputFocus = Cookie (*)(void*);
    using GetInputFocusReply = FocusReply* (*)(void*, Cookie, void**);
    using SendEvent = Cookie (*)(void*, uint8_t, uint32_t, uint32_t, const char*);
    using Flush = int (*)(void*);
    GetInputFocus getFocus = nullptr;
    GetInputFocusReply getFocusReply = nullptr;
    SendEvent sendEvent = nullptr;
    Flush flush = nullptr;

    static const XcbFocusCalls* Get()
    {
        static const XcbFocusCalls calls = [] {
            XcbFocusCalls c;
            if (void* xcb = dlopen("libxcb.so.1", RTLD_NOW | RTLD_NOLOAD)) {
                c.getFocus = reinterpret_cast<GetInputFocus>(dlsym(xcb, "xcb_get_input_focus"));
                c.getFocusReply = reinterpret_cast<GetInputFocusReply>(dlsym(xcb, "xcb_get_input_focus_reply"));
                c.sendEvent = reinterpret_cast<SendEvent>(dlsym(xcb, "xcb_send_event"));
                c.flush = reinterpret_cast<Flush>(dlsym(xcb, "xcb_flush"));
            }
            return c;
        }();
        return calls.getFocus && calls.getFocusReply && calls.sendEvent && calls.flush ? &calls : nullptr;
    }
};

void CatchUpKeyboardFocus()
{
    const QWindow* focus = QGuiApplication::focusWindow();
    if (focus && focus->isVisible())
        return;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    const XcbFocusCalls* xcb = XcbFocusCalls::Get();
    void* connection = x11 ? x11->connection() : nullptr;
    if (!connection || !xcb)
        return;
    XcbFocusCalls::FocusReply* reply = xcb->getFocusReply(connection, xcb->getFocus(connection), nullptr);
    if (!reply)
        return;
    const uint32_t xFocus = reply->focus;
    std::free(reply);
    for (QWindow* w : QGuiApplication::topLevelWindows()) {
        if (!w->isVisible() || !w->handle() || static_cast<uint32_t>(w->winId()) != xFocus)
            continue;
        // The X server gave this window the keyboard while the toolkit held
        // it back (a modal window was up then): its focus-in is told again.
        constexpr uint8_t kFocusIn = 9, kDetailNonlinear = 3, kModeNormal = 0;
        constexpr uint32_t kFocusChangeMask = 1u << 21;
        char event[32] = {};
        event[0] = static_cast<char>(kFocusIn);
        event[1] = static_cast<char>(kDetailNonlinear);
        std::memcpy(event + 4, &xFocus, sizeof xFocus);
        event[8] = static_cast<char>(kModeNormal);
        xcb->sendEvent(connection, 0, xFocus, kFocusChangeMask, event);
        xcb->flush(connection);
        return;
    }
}

} // namespace

void CatchUpKeyboardFocusSoon()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    // (the window manager's answers to the window that went come first)
    for (int ms : {150, 600})
        QTimer::singleShot(ms, qGuiApp, [] { CatchUpKeyboardFocus(); });
}

} // namespace plat::detail
