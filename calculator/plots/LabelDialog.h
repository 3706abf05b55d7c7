#pragma once
// The Plot Label dialog: a new text label for the current plot, or the
// label LabelBeingEdited edited, deleted, or every label deleted. Loaded on
// first use, then hidden and shown again, so its choices carry over.

#include <string>

#include "platform/window/Dialog.h"

namespace praxol {

namespace LabelDialogIds {
enum : int {
    Dialog = 2950, TextBox = 2951, LabelFont = 2952, LabelSize = 2953, SizeUp = 2954, SizeDown = 2955,
    LabelColor = 2956, Bold = 2957, Italic = 2958, Underline = 2959, Opaque = 2960, ApplyToAll = 2961,
    DeleteLabelButton = 2962, DeleteAllButton = 2963,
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
