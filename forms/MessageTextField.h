#pragma once
// A read-only text field on a static control: it shows a text (set before or
// after the control exists) and nothing more. The message dialogs use it.

#include "forms/CMMField.h"
#include "platform/window/Controls.h"

class CMessageTextField : public plat::Static, public CMMField {
public:
    explicit CMessageTextField(uint32_t controlId) : CMMField(controlId) {}
    MMFIELD_WINDOW_OPERATIONS
    bool Attach(CMMBaseView* view) override { return AttachDialogItem(view, *this); }
    plat::Window* GetWnd() override { return IsCreated() ? this : nullptr; }
    plat::Window* GetWindowObject() override { return this; }
    bool IsUsable() override { return false; }
    int GetSizeExtraWidth() const override { return 2; }
};
