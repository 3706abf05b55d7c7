#pragma once
// A member of a focus ring: a circular, doubly linked list of items among
// which the keyboard focus moves (Tab forward, Shift+Tab backward). An item
// always belongs to exactly one ring, its own when alone.

#include <cstdint>

class CFocusItem {
public:
    CFocusItem() : m_prev(this), m_next(this) {}
    CFocusItem(const CFocusItem&) = delete;
    CFocusItem& operator=(const CFocusItem&) = delete;
    virtual ~CFocusItem() { Unlink(); }

    virtual bool CanTakeFocus() const { return false; }
    // Every other member that has the focus loses it; this one gets it.
    virtual void TakeFocus();
    virtual void LoseFocus() { m_hasFocus = 0; }

    // Splices this item's ring into the other item's ring right after it.
    void JoinRing(CFocusItem* other);
    void Unlink();
    void FocusNext() { Walk(true); }
    void FocusPrevious() { Walk(false); }

    bool HasFocusFlag() const { return m_hasFocus != 0; }
    CFocusItem* Next() const { return m_next; }
    CFocusItem* Previous() const { return m_prev; }

private:
    void Walk(bool forward);

    CFocusItem* m_prev;
    CFocusItem* m_next;
    uint8_t m_hasFocus = 0;
};
