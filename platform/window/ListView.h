#pragma once
// The list view: a report-style list of rows with columns, per-row item
// data, single or multiple row selection, a sort indicator in the header
// and sorting by a compare function of the owner.
//
// Notifications arrive at the virtual operations below (and are not sent
// to the parent).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/window/Window.h"

namespace plat {

class ListView : public Window {
public:
    // Compares the item data of two rows for a sort code (column + 1 for
    // ascending, -(column + 1) for descending); negative, 0 or positive.
    using CompareFunc = std::function<int(intptr_t data1, intptr_t data2, int sortCode)>;

    ListView();
    ~ListView() override;

    bool Create(Window* parent, int id, const Rect& rect, bool visible = true);
    // Takes over a placeholder "listview" control of a dialog template.
    bool AttachTo(Window* parent, int controlId);

    // --- columns --------------------------------------------------------
    int InsertColumn(int index, const std::u16string& title, int widthPixels);
    int GetColumnCount() const;
    int GetColumnWidth(int column) const;
    // The header's sort arrow: none, or up (ascending) / down.
    void SetSortIndicator(int column, bool ascending);
    void ClearSortIndicator();
    int GetSortIndicatorColumn() const;  // -1 when none
    bool IsSortIndicatorAscending() const;
    void SetSelectedColumn(int column);
    int GetSelectedColumn() const;
    // The display order of the columns: order[i] is the column shown at
    // place i. False (nothing changed) unless it names every column once.
    bool SetColumnOrder(const std::vector<int>& order);
    std::vector<int> GetColumnOrder() const;
    bool SetColumnWidth(int column, int widthPixels);

    // --- rows -----------------------------------------------------------
    int InsertItem(int index, const std::u16string& text); // -1 or past the end: appends
    bool SetItemText(int item, int column, const std::u16string& text);
    std::u16string GetItemText(int item, int column) const;
    bool SetItemData(int item, intptr_t data);
    intptr_t GetItemData(int item) const;
    int GetItemCount() const;
    bool DeleteItem(int item);
    void DeleteAllItems();
    bool SortItems(const CompareFunc& compare, int sortCode);

    // --- selection ------------------------------------------------------
    void SetMultiSelect(bool multi);
    bool IsMultiSelect() const;
    bool SetItemSelected(int item, bool selected); // no notification
    bool IsItemSelected(int item) const;
    int GetSelectedCount() const;
    int GetNextSelected(int after = -1) const;  // -1 when none

    Size GetTextExtent(const std::u16string& text) const;

    // --- notifications (override) ----------------------------------------
    // A click on a row (button 1 left, 2 right), or a double click.
    virtual void OnItemClick(int item, int button, bool doubleClick);
    // A user's selection change of a row.
    virtual void OnItemStateChanged(int item, bool selected);
    virtual void OnColumnClick(int column);

    // As a user's click on a column header would.
    void ClickColumnHeader(int column);

    struct Impl;

private:
    Impl* m_impl;
};

} // namespace plat
