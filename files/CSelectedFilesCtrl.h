#pragma once
// The list of picked files of the file list selector: one row per path of
// the caller's list, in order; the arrow keys move the selected row up or
// down (keeping it in view), other keys are not handled.

#include <vector>

#include "forms/CMMFancyListCtrl.h"

class CSelectedFilesCtrl : public CMMFancyListCtrl {
public:
    CSelectedFilesCtrl(CMMBaseView* view, uint32_t controlId, std::vector<CStr>* pickedFiles);

    // Refills the rows from the picked files.
    void Refill();
    // Up or Down on row `row`: 1 for those keys (whether or not a row
    // moved), 0 for any other key.
    int OnKey(int virtualKey, int row);
    // Swaps two rows and selects the target, keeping it in view.
    void MoveItem(int from, int to);
    void OnMoveEntry(int key, int caretIndex) override { OnKey(key, caretIndex); }
    // The selected rows, in order.
    std::vector<int> SelectedRows() const;
    void SelectRows(const std::vector<int>& rows);
    // How many rows the list shows at once (at least 1).
    int VisibleRows() const;

private:
    std::vector<CStr>* m_picked;
    CMMBaseView* m_owner;
};
