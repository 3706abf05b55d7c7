#pragma once
// A tab strip whose tabs carry a text and a 32-bit datum. The selected tab
// holds the focus mark. A change of the selection by the user or by code
// reaches OnSelChange.

#include <cstdint>
#include <string>

#include "platform/window/Window.h"

namespace plat {

class TabControl : public Window {
public:
    bool CreateTabs(Window* parent, int id, const Rect& rect);
    int GetItemCount() const;
    // Inserts before index (clamped to the count); answers the new index or -1.
    int InsertItem(int index, const std::u16string& text, int32_t data);
    bool DeleteItem(int index);
    std::u16string GetItemText(int index) const;
    int32_t GetItemData(int index) const;    // 0 for a bad index
    int GetCurSel() const;                   // -1 when none
    // Selects the tab (an index outside the tabs selects nothing and
    // answers -1); the previous selection, or -1.
    int SetCurSel(int index);
    int GetCurFocus() const { return GetCurSel(); }
    Rect GetItemRect(int index) const;
    virtual void OnSelChange() {}
private:
    bool m_inCode = false;
};

} // namespace plat
