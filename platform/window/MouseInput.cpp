/*
 * Passes mouse details between windows and Qt: the last Shift and Ctrl state, cursor shapes or
 * resource bitmaps, and simulated mouse events. The key state sits in one process-wide slot that
 * NoteMouseKeys overwrites and LastMouseKeys copies out. A resource cursor leaves its id as a
 * property on the widget, where GetWindowCursorId finds it again.
 */
#include <QCursor>
#include <QPixmap>
#include <QVariant>

#include "platform/res/Resources.h"
#include "platform/window/MouseInput.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QVariant>
#include <QWidget>

namespace plat {

namespace {
MouseKeys& MouseKeysSlot()
{
    static MouseKeys keys;
    return keys;
}
} // namespace

namespace detail {
void NoteMouseKeys(bool shift, bool control) { MouseKeysSlot() = MouseKeys{shift, control}; }
} // namespace detail

MouseKeys LastMouseKeys() { return MouseKeysSlot(); }

void SetWindowCursor(Window* window, CursorShape shape)
{
    if (!window || !window->Widget())
        return;
    switch (shape) {
    case CursorShape::SizeWE: window->Widget()->setCursor(Qt::SizeHorCursor); break;
    case CursorShape::Cross: window->Widget()->setCursor(Qt::CrossCursor); break;
    case CursorShape::SizeNS: window->Widget()->setCursor(Qt::SizeVerCursor); break;
    case CursorShape::Wait: window->Widget()->setCursor(Qt::WaitCursor); break;
    default: window->Widget()->setCursor(Qt::ArrowCursor); break;
    }
}

bool SetWindowCursorById(Window* window, int cursorId)
{
    if (!window || !window->Widget())
        return false;
    const std::vector<unsigned char>* bytes = res::Cursor(cursorId);
    if (!bytes)
        return false;
    QPixmap pixmap;
    // Decoding comes before the widget is touched, so a failure leaves the old pointer and id in
    // place.
    if (!pixmap.loadFromData(bytes->data(), static_cast<uint>(bytes->size())))
        return false;
    window->Widget()->setCursor(QCursor(pixmap));
    window->Widget()->setProperty("platCursorId", cursorId);
    return true;
}

void SetMouseTracking(Window* window, bool on)
{
    if (window && window->Widget())
        window->Widget()->setMouseTracking(on);
}

int GetWindowCursorId(const Window* window)
{
    if (!window || !window->Widget())
        return 0;
    // The id property outlives a later SetWindowCursor, so it counts only while the widget's
    // cursor is still a bitmap.
    if (window->Widget()->cursor().shape() != Qt::BitmapCursor)
        return 0;
    return window->Widget()->property("platCursorId").toInt();
}

CursorShape GetWindowCursor(const Window* window)
{
    if (!window || !window->Widget())
        return CursorShape::Arrow;
    switch (window->Widget()->cursor().shape()) {
    case Qt::SizeHorCursor: return CursorShape::SizeWE;
    case Qt::CrossCursor: return CursorShape::Cross;
    case Qt::SizeVerCursor: return CursorShape::SizeNS;
    case Qt::WaitCursor: return CursorShape::Wait;
    // Other Qt shapes, a bitmap cursor included, read as Arrow.
    default: return CursorShape::Arrow;
    }
}

void SendMouse(Window* target, MouseAction action, Point p, int button, MouseKeys keys)
{
    if (!target || !target->Widget())
        return;
    QWidget* w = target->Widget();
    const Qt::MouseButton b = button == 2 ? Qt::RightButton : Qt::LeftButton;
    Qt::KeyboardModifiers mods;
    if (keys.shift)
        mods |= Qt::ShiftModifier;
    if (keys.control)
        mods |= Qt::ControlModifier;
    // A window with a painted margin has its client area inside it.
    const QPoint origin = w->property("platClientOrigin").toPoint();
    // With a client origin of (4, 20), client point (10, 5) becomes widget point (14, 25); without
    // the property the origin is (0, 0).
    const QPointF local(p.x + origin.x(), p.y + origin.y());
    const QPointF global = w->mapToGlobal(local);
    QEvent::Type type = QEvent::MouseMove;
    Qt::MouseButton changed = Qt::NoButton;
    // A move reports its button as held but not as changed, so it acts as a drag; a release
    // reports it as changed and no longer held.
    Qt::MouseButtons held = b;
    if (action == MouseAction::Press) {
        type = QEvent::MouseButtonPress;
        changed = b;
    } else if (action == MouseAction::DoubleClick) {
        type = QEvent::MouseButtonDblClick;
        changed = b;
    } else if (action == MouseAction::Release) {
        type = QEvent::MouseButtonRelease;
        changed = b;
        held = Qt::NoButton;
    }
    QMouseEvent ev(type, local, global, changed, held, mods);
    // Delivered synchronously, so the handlers have run by the time this returns and the event can
    // live on the stack.
    QApplication::sendEvent(w, &ev);
}

} // namespace plat
