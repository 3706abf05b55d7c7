#include "platform/placement/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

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
// A top-level rectangle saved on a screen that is no longer there (or that
// lies outside every screen) is moved onto the primary screen, within its
// size: the window must be reachable. One that shows at least a corner of
// its title bar on some screen stays where it is.
QRect OnAScreen(QRect r)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (const QScreen* screen : screens) {
        const QRect title(r.left(), r.top(), r.width(), 24);
        const QRect seen = screen->availableGeometry().intersected(title);
        if (seen.width() >= 48 && seen.height() >= 8)
            return r;
    }
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return r;
    const QRect area = primary->availableGeometry();
    r.setSize(r.size().boundedTo(area.size()));
    r.moveTopLeft(area.topLeft() + QPoint((area.width() - r.width()) / 2, (area.height() - r.height()) / 2));
    return r;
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
        QRect r(n.left, n.top, n.right - n.left, n.bottom - n.top);
        if (widget->isWindow())
            r = OnAScreen(r);
        widget->setGeometry(r);
    }
    ShowWindowWith(window, record.showCmd);
    return true;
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
