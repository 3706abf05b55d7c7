/*
 * Orders sibling windows and moves several at once, working on the Qt widgets beneath the Window
 * objects. Stacking is read from the parent's child list, where raise() puts a widget last, on
 * top.
 */
#include "platform/winstack/WindowStack.h"

#include <QWidget>

#include <set>

namespace plat {

void RaiseAmongSiblings(Window* window)
{
    if (window && window->Widget())
        window->Widget()->raise();
}

bool IsAbove(const Window* a, const Window* b)
{
    if (!a || !b || !a->Widget() || !b->Widget() || a->Widget()->parentWidget() != b->Widget()->parentWidget() ||
        !a->Widget()->parentWidget())
        return false;
    // With children (x, b, a) the indexes are 2 for a and 1 for b, so a is above b.
    const QObjectList& order = a->Widget()->parentWidget()->children(); // bottom to top
    return order.indexOf(a->Widget()) > order.indexOf(b->Widget());
}

void MoveWindowsTogether(const std::vector<std::pair<Window*, Rect>>& moves)
{
    // A set, so a parent shared by several moved windows is switched off and on once. A window
    // without a parent is still moved, but no painting is held back for it.
    std::set<QWidget*> parents;
    for (const auto& m : moves)
        if (m.first && m.first->Widget() && m.first->Widget()->parentWidget())
            parents.insert(m.first->Widget()->parentWidget());
    for (QWidget* p : parents)
        p->setUpdatesEnabled(false);
    for (const auto& m : moves)
        if (m.first && m.first->Widget())
            m.first->Widget()->setGeometry(m.second.left, m.second.top, m.second.Width(), m.second.Height());
    for (QWidget* p : parents)
        p->setUpdatesEnabled(true);
}

} // namespace plat
