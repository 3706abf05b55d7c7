/*
 * Moves the keyboard focus around a circular list whose links are never null. Walk looks for the
 * next member that can take the focus and hands it over through TakeFocus.
 */
#include "reports/CFocusItem.h"

void CFocusItem::TakeFocus()
{
    if (!CanTakeFocus())
        return;
    for (CFocusItem* it = m_next; it != this; it = it->m_next)
        if (it->m_hasFocus)
            it->LoseFocus();
    m_hasFocus = 1;
}

void CFocusItem::JoinRing(CFocusItem* other)
{
    if (!other || other == this)
        return;
    // Already in that ring: nothing to splice.
    for (CFocusItem* it = m_next; it != this; it = it->m_next)
        if (it == other)
            return;
    // Both old neighbours are saved before links change. Joining ring A, B to X in ring X, Y gives
    // X, A, B, Y.
    CFocusItem* myLast = m_prev;
    CFocusItem* after = other->m_next;
    other->m_next = this;
    m_prev = other;
    myLast->m_next = after;
    after->m_prev = myLast;
}

void CFocusItem::Unlink()
{
    m_prev->m_next = m_next;
    m_next->m_prev = m_prev;
    // As a ring of one again, the item can be unlinked twice without effect.
    m_prev = m_next = this;
}

void CFocusItem::Walk(bool forward)
{
    for (CFocusItem* it = forward ? m_next : m_prev; it != this; it = forward ? it->m_next : it->m_prev)
        if (it->CanTakeFocus()) {
            it->TakeFocus();
            return;
        }
    if (CanTakeFocus()) {
        if (!m_hasFocus)
            TakeFocus();
    } else
        LoseFocus();
}
