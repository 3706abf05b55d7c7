/*
 * Changes tab order, focus and activation on the Qt widget behind a window, and reads its font,
 * resolution and kind. The helpers share no state, and without a widget they do nothing or answer
 * an empty value. PostMnemonic alone leaves its work to the event loop.
 */
#include "platform/window/Navigation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "platform/detail/QtConv.h"

namespace plat {

using namespace detail;

void PlaceInTabOrder(Window* window, bool first)
{
    QWidget* w = window ? window->Widget() : nullptr;
    QWidget* parent = w ? w->parentWidget() : nullptr;
    if (!parent)
        return;
    // The tab stops inside the parent, in focus-chain order.
    QList<QWidget*> stops;
    QWidget* start = parent;
    for (QWidget* c = start->nextInFocusChain(); c && c != start; c = c->nextInFocusChain()) {
        if (c != w && parent->isAncestorOf(c) && (c->focusPolicy() & Qt::TabFocus))
            stops.push_back(c);
        // A limit on the stops gathered, in case the chain does not come back to the parent.
        if (stops.size() > 10000)
            break;
    }
    if (first)
        stops.push_front(w);
    else
        stops.push_back(w);
    // setTabOrder puts the second widget right after the first, so linking neighbours from front
    // to back fixes the whole order: stops A and B with w first give w, A, B.
    for (int i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
}

void MakeTabStop(Window* window)
{
    if (QWidget* w = window ? window->Widget() : nullptr)
        w->setFocusPolicy(Qt::StrongFocus);
}

void PostMnemonic(Window* control)
{
    QWidget* w = control ? control->Widget() : nullptr;
    if (!w)
        return;
    // The control can be destroyed before the queued call runs; the guarded pointer then reads
    // null.
    QPointer<QWidget> target(w);
    QTimer::singleShot(0, w, [target] {
        if (!target || !target->isEnabled())
            return;
        if (auto* label = qobject_cast<QLabel*>(target.data())) {
            if (QWidget* buddy = label->buddy())
                buddy->setFocus(Qt::ShortcutFocusReason);
            return;
        }
        // Focus moves before the click, so the button's handler can move it elsewhere and have the
        // last word.
        target->setFocus(Qt::ShortcutFocusReason);
        if (auto* b = qobject_cast<QAbstractButton*>(target.data()))
            b->click();
    });
}

void ActivateTopLevel(Window* window)
{
    QWidget* w = window ? window->Widget() : nullptr;
    if (!w)
        return;
    QWidget* top = w->window();
    top->raise();
    top->activateWindow();
    QApplication::setActiveWindow(top);
}

Size MeasureText(const Window& window, const std::u16string& text)
{
    QWidget* w = window.Widget();
    if (!w)
        return {};
    QFontMetrics fm(w->font());
    // The height is one line of the font, whatever the text holds.
    return {fm.horizontalAdvance(Q(text)), fm.height()};
}

int ScreenDpiOf(const Window& window)
{
    QWidget* w = window.Widget();
    return w ? w->logicalDpiY() : 0;
}

std::string WindowClassName(const Window& window)
{
    QWidget* w = window.Widget();
    if (!w)
        return {};
    if (qobject_cast<QAbstractButton*>(w))
        return "Button";
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w))
        return "Edit";
    if (qobject_cast<QLabel*>(w))
        return "Static";
    if (qobject_cast<QListWidget*>(w))
        return "ListBox";
    if (qobject_cast<QComboBox*>(w))
        return "ComboBox";
    return {};
}

} // namespace plat
