/*
 * Runs a window's action when its key combination is pressed while focus is anywhere inside that
 * window. AddWindowKey makes a filter object that installs itself on the application, so it sees
 * key events before the focused control does. A press can come as two events: a ShortcutOverride,
 * which the filter claims, and then the KeyPress, which runs the action. The filter is a child of
 * the window's widget, so Qt deletes it with the widget and filtering ends there.
 */
#include "platform/window/WindowKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/window/Hook.h"

namespace plat {

namespace {
// Watches the application's key presses for one window; a child of the
// window's widget, so it goes with the window.
class WindowKeyFilter : public QObject {
public:
    WindowKeyFilter(QWidget* owner, int key, bool control, bool shift, std::function<void()> action)
        : QObject(owner), m_owner(owner), m_key(key), m_control(control), m_shift(shift),
          m_action(std::move(action))
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        // isAncestorOf stops at window boundaries, so keys pressed in a separate dialog owned by
        // this window do not match.
        if (!widget || (widget != m_owner && !m_owner->isAncestorOf(widget)))
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        const bool control = mods & Qt::ControlModifier, shift = mods & Qt::ShiftModifier;
        // Modifiers must match exactly: a binding for Ctrl+PageDown ignores Ctrl+Shift+PageDown,
        // and Alt or Meta held down rules out every match.
        if (VirtualKeyOf(key->key()) != m_key || control != m_control || shift != m_shift ||
            (mods & (Qt::AltModifier | Qt::MetaModifier)))
            return false;
        if (type == QEvent::ShortcutOverride) {
            // Claim the key so that no control or shortcut takes it first.
            event->accept();
            return true;
        }
        if (m_action)
            m_action();
        // Even an empty action consumes the key.
        return true;
    }

private:
    QWidget* m_owner;
    int m_key;
    bool m_control;
    bool m_shift;
    std::function<void()> m_action;
};
} // namespace

bool AddWindowKey(Window& window, int virtualKey, bool control, bool shift, std::function<void()> action)
{
    QWidget* widget = window.Widget();
    if (!widget)
        return false;
    new WindowKeyFilter(widget, virtualKey, control, shift, std::move(action));
    return true;
}

} // namespace plat
