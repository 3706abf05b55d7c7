#pragma once
// A list box whose items carry check marks. A user's toggle of a mark is
// told to the control (OnReflect) and its parent with NotifyCheckChange.

#include "platform/window/Controls.h"

namespace plat {

class CheckListBox : public ListBox {
public:
    static constexpr int NotifyCheckChange = 0x500;

    // Makes every item (and every item added later) carry a check mark.
    void EnableCheckMarks();
    int AddString(const std::u16string& text);
    int InsertString(int index, const std::u16string& text);
    // 0 unchecked, 1 checked, 2 indeterminate; -1 for a bad index.
    int GetCheck(int index) const;
    bool SetCheck(int index, int state); // no notification
    // Toggles the mark as a user's click would (with the notification).
    bool ToggleCheck(int index);
    // The item with the focus rectangle (the last one clicked or toggled).
    int GetCaretIndex() const;
};

} // namespace plat
