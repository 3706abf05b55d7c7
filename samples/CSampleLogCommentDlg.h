#pragma once
// The comment dialog of the sample log (template 1109): one text field,
// control 1017, without a length limit.

#include <functional>

#include "forms/CMMFormDialog.h"

class CSampleLogCommentDlg : public CMMFormDialog {
public:
    static constexpr int TemplateId = 1109;
    static constexpr uint32_t CommentControl = 1017;

    CSampleLogCommentDlg(plat::Window* parent, CStr* comment);
    bool OnInitDialog() override;
    // Takes the typed text, wherever the focus is.
    bool CanClose() override;
    intptr_t OnMessage(unsigned msg, uintptr_t w, intptr_t l) override;

    // Tests: called once the dialog runs (to type and press).
    static std::function<void(CSampleLogCommentDlg&)>& ShownHook();
};
