#pragma once
// The Plot Label dialog: a new text label for the current plot, or the
// label LabelBeingEdited edited, deleted, or every label deleted. Loaded on
// first use, then hidden and shown again, so its choices carry over.

#include <string>

#include "platform/window/Dialog.h"

namespace praxol {

namespace LabelDialogIds {
enum : int {
    Dialog = 2700, TextBox = 2701, LabelFont = 2702, LabelSize = 2703, SizeUp = 2704, SizeDown = 2705,
    LabelColor = 2706, Bold = 2707, Italic = 2708, Underline = 2709, Opaque = 2710, ApplyToAll = 2711,
    DeleteLabelButton = 2712, DeleteAllButton = 2713,
};
}

class LabelDialog : public plat::Dialog {
public:
    LabelDialog();
    bool OnInitDialog() override;
    void OnActivated() override;
    void OnOK() override;
    bool OnCommand(int id, int code, plat::Window* ctrl) override;
    // The size scroll bar: 1 (top, 60 points) .. 60 (bottom, 1 point).
    int sizeScroll = 1;
    void SetSizeScroll(int value);
    void DeleteLabel();
    // Asks first; false (the dialog left open, the labels kept) on No.
    bool DeleteAll();
    std::string Text(int id) const;
    void SetText(int id, const std::string& text);

private:
    bool m_built = false;
};

LabelDialog& LabelForm();
void ResetLabelForm();

} // namespace praxol
