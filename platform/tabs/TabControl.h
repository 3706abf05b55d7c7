#pragma once
// A tab strip whose tabs carry a text and a 32-bit datum. The selected tab
// holds the focus mark. A change of the selection by the user or by code
// reaches OnSelChange.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/draw/DC.h"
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
    // Whether the tab is wide enough for its whole text (not cut short).
    bool ShowsWholeText(int index) const;
    virtual void OnSelChange() {}

    // --- per-tab images, display area and equal widths ---
    // The image list: encoded pictures (PNG ...) by index.
    void SetImageList(const std::vector<std::vector<unsigned char>>& images);
    // Shows image `image` of the list on the tab (-1: none); false for a bad index.
    bool SetItemImage(int index, int image);
    int GetItemImage(int index) const;       // -1 for none or a bad index
    // The display area for a window rectangle (larger false), or the window
    // rectangle for a display area (larger true).
    Rect AdjustRect(bool larger, const Rect& rect) const;
    // Tabs that do not all fit share the strip's width, their texts cut
    // short with an ellipsis, rather than some of them scrolling out of
    // sight.
    void SetShortenTexts(bool on);
    // Every tab gets this width (0: each tab its own width).
    void SetFixedItemWidth(int width);
    int GetFixedItemWidth() const { return m_fixedWidth; }

    // --- owner-drawn tabs ---
    // With owner drawing on, OnDrawItem draws every tab (background and
    // caption) and every tab takes the item size set (when set).
    void SetOwnerDraw(bool on);
    bool IsOwnerDraw() const { return m_ownerDraw; }
    void SetItemSize(int width, int height);
    Size GetItemSize() const { return m_itemSize; }
    // The height of a tab as the control makes it before any item size.
    int GetNaturalItemHeight() const;
    void SetItemText(int index, const std::u16string& text);
    bool SetItemData(int index, int32_t data);
    virtual void OnDrawItem(DC& dc, int index, const Rect& rect, bool selected);

private:
    bool m_inCode = false;
    std::vector<std::vector<unsigned char>> m_imageList;
    std::vector<int> m_itemImages;
    int m_fixedWidth = 0;
    bool m_ownerDraw = false;
    Size m_itemSize{0, 0};
};

} // namespace plat
