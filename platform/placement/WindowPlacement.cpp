#include "platform/placement/WindowPlacement.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <memory>

#include "platform/window/Screen.h"
#include "platform/window/Window.h"

namespace plat {

namespace {
// The normal rectangle of a top-level window (its frame-less geometry while
// it is maximised or minimised).
Rect NormalRectOf(const QWidget* widget)
{
    const QRect r = (widget->isMaximized() || widget->isMinimized()) && widget->normalGeometry().isValid()
        ? widget->normalGeometry()
        : widget->geometry();
    return Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}
} // namespace

bool GetWindowPlacement(const Window& window, WindowPlacementRecord& record)
{
    const QWidget* widget = window.IsCreated() ? window.Widget() : nullptr;
    if (!widget)
        return false;
    record.length = WindowPlacementRecord::RecordLength;
    record.flags = 0;
    if (!widget->isVisible())
        record.showCmd = ShowCmd::Hide;
    else if (widget->isMinimized())
        record.showCmd = ShowCmd::Minimized;
    else if (widget->isMaximized())
        record.showCmd = ShowCmd::Maximized;
    else
        record.showCmd = ShowCmd::Normal;
    // The system chooses where minimised and maximised windows go.
    record.minX = record.minY = -1;
    record.maxX = record.maxY = -1;
    record.normal = NormalRectOf(widget);
    return true;
}

bool SetWindowPlacement(Window& window, const WindowPlacementRecord& record)
{
    QWidget* widget = window.IsCreated() ? window.Widget() : nullptr;
    if (!widget)
        return false;
    const Rect& n = record.normal;
    if (n.right > n.left && n.bottom > n.top) {
        if (widget->isMaximized() || widget->isMinimized())
            widget->showNormal();
        const Rect p = widget->isWindow() ? PlaceOnScreen(n) : n;
        widget->setGeometry(QRect(p.left, p.top, p.Width(), p.Height()));
    }
    ShowWindowWith(window, record.showCmd);
    return true;
}

Rect PrimaryScreenArea() { return ScreenWorkArea(); }

// A rectangle saved on a screen that is no longer there (or that lies
// outside every screen) is moved onto the primary screen: the window must
// be reachable. One that shows at least a corner of its title bar on some
// screen stays where it is. Either way it is no larger than its screen.
Rect PlaceOnScreen(const Rect& r)
{
    // The numbers as read, kept within a range where no sum overflows.
    const auto bounded = [](int v) { return std::clamp(v, -(1 << 24), 1 << 24); };
    const int left = bounded(r.left), top = bounded(r.top);
    const int width = std::max(1, bounded(r.right) - left), height = std::max(1, bounded(r.bottom) - top);
    const QRect title(left, top, width, 24);
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        const QRect seen = area.intersected(title);
        if (seen.width() >= 48 && seen.height() >= 8)
            return Rect::FromSize(left, top, std::min(width, area.width()), std::min(height, area.height()));
    }
    const Rect area = PrimaryScreenArea();
    if (area.IsEmpty())
        return Rect::FromSize(left, top, width, height);
    const int w = std::min(width, area.Width()), h = std::min(height, area.Height());
    return Rect::FromSize(area.left + (area.Width() - w) / 2, area.top + (area.Height() - h) / 2, w, h);
}

Rect FitFrame(const Rect& client, const FrameMargins& m, const Rect& area, FrameFit fit)
{
    if (area.IsEmpty())
        return client;
    const int frameWidth = client.Width() + m.left + m.right, frameHeight = client.Height() + m.top + m.bottom;
    int left = client.left - m.left, top = client.top - m.top; // the frame's corner
    if (fit == FrameFit::Whole) {
        const int w = std::min(frameWidth, area.Width()), h = std::min(frameHeight, area.Height());
        left = std::clamp(left, area.left, area.right - w);
        top = std::clamp(top, area.top, area.bottom - h);
        return Rect::FromSize(left + m.left, top + m.top, std::max(1, w - m.left - m.right),
                              std::max(1, h - m.top - m.bottom));
    }
    // The title bar: the frame's top edge down to the client area (a frame
    // the system has not reported yet counts as a bar of 24 pixels).
    constexpr int kSeenAcross = 48;
    const int bar = std::max(m.top, 24);
    top = std::clamp(top, area.top, std::max(area.top, area.bottom - bar));
    const int seen = std::min(kSeenAcross, frameWidth);
    left = std::clamp(left, area.left + seen - frameWidth, std::max(area.left, area.right - seen));
    return Rect::FromSize(left + m.left, top + m.top, client.Width(), client.Height());
}

namespace {
FrameMargins MarginsOf(const QWidget* widget)
{
    const QWindow* handle = widget && widget->isWindow() ? widget->windowHandle() : nullptr;
    if (!handle)
        return {};
    const QMargins m = handle->frameMargins();
    return {m.left(), m.top(), m.right(), m.bottom()};
}
} // namespace

FrameMargins GetFrameMargins(const Window& window) { return MarginsOf(window.IsCreated() ? window.Widget() : nullptr); }

Rect GetFrameRect(const Window& window)
{
    const QWidget* widget = window.IsCreated() ? window.Widget() : nullptr;
    if (!widget)
        return {};
    const QRect client = widget->geometry();
    const FrameMargins m = GetFrameMargins(window);
    return Rect{client.left() - m.left, client.top() - m.top, client.left() + client.width() + m.right,
                client.top() + client.height() + m.bottom};
}

namespace {
// Fits a shown, normal top-level window's frame into its screen's available
// area; answers whether it fits (now, or after the move asked for).
bool FitShownFrame(QWidget* widget, FrameFit fit, const FrameMargins& margins)
{
    if (!widget->isVisible() || widget->isMaximized() || widget->isMinimized() || widget->isFullScreen())
        return true;
    const QScreen* screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return true;
    const QRect g = widget->geometry();
    const Rect client = Rect::FromSize(g.left(), g.top(), g.width(), g.height());
    const QRect a = screen->availableGeometry();
    const Rect fitted = FitFrame(client, margins, Rect::FromSize(a.left(), a.top(), a.width(), a.height()), fit);
    if (fitted == client)
        return true;
    widget->setGeometry(QRect(fitted.left, fitted.top, fitted.Width(), fitted.Height()));
    return false;
}
} // namespace

void KeepFrameOnScreen(Window& window, FrameFit fit)
{
    QWidget* widget = window.IsCreated() ? window.Widget() : nullptr;
    if (!widget || !widget->isWindow())
        return;
    FitShownFrame(widget, fit, MarginsOf(widget));
    // Platforms without a window system (offscreen, minimal) frame nothing.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return;
    // The window system frames the window after it shows and tells the
    // frame's margins then: the window is fitted again with them. Watching
    // ends when it fits with the margins told (twice in a row: the move asked
    // for has been made), when it is moved or sized by others once framed
    // (the program or the user placed it), or when the time is up (no frame
    // comes: no window manager, or none that tells).
    struct Watch {
        QElapsedTimer started;
        FrameMargins margins;
        QRect geometry;
        int settled = 0;
    };
    constexpr int kWatchMilliseconds = 5000;
    auto watch = std::make_shared<Watch>();
    watch->started.start();
    watch->margins = MarginsOf(widget);
    watch->geometry = widget->geometry();
    auto* timer = new QTimer(widget);
    timer->setInterval(40);
    QObject::connect(timer, &QTimer::timeout, widget, [w = QPointer<QWidget>(widget), timer, watch, fit] {
        if (!w)
            return;
        const FrameMargins margins = MarginsOf(w);
        const bool framed = !(margins == FrameMargins{});
        bool done = watch->started.elapsed() > kWatchMilliseconds;
        if (framed && margins == watch->margins && w->geometry() != watch->geometry) {
            done = true; // placed by others
        } else {
            const bool fits = FitShownFrame(w, fit, margins);
            watch->settled = framed && fits ? watch->settled + 1 : 0;
            done = done || watch->settled >= 2;
        }
        watch->margins = margins;
        watch->geometry = w->geometry();
        if (done) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

void ShowWindowWith(Window& window, int32_t showCmd)
{
    QWidget* widget = window.IsCreated() ? window.Widget() : nullptr;
    if (!widget)
        return;
    switch (showCmd) {
    case ShowCmd::Hide: widget->hide(); break;
    case ShowCmd::Minimized: widget->showMinimized(); break;
    case ShowCmd::Maximized: widget->showMaximized(); break;
    default: widget->showNormal(); break;
    }
}

} // namespace plat
