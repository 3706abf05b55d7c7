/*
 * Edits one comment through a single text field bound to the caller's string, which CanClose fills
 * by committing the field. With a hook set, OnInitDialog posts a message and OnMessage calls the
 * hook when it arrives, so the hook runs from message handling and not inside the initialisation.
 */
#include "samples/CSampleLogCommentDlg.h"

#include "forms/CMMEditField.h"

namespace {
// Posted to itself once shown, when a test hook waits for the dialog.
constexpr unsigned kCommentDialogShownMessage = 0x8122;
} // namespace

CSampleLogCommentDlg::CSampleLogCommentDlg(plat::Window* parent, CStr* comment) : CMMFormDialog(parent, TemplateId)
{
    AddField(new CMMTextEditField(CommentControl, comment, 0));
}

bool CSampleLogCommentDlg::OnInitDialog()
{
    const bool answer = CMMFormDialog::OnInitDialog();
    if (ShownHook())
        Post(kCommentDialogShownMessage);
    return answer;
}

bool CSampleLogCommentDlg::CanClose()
{
    if (CMMField* field = FindField(CommentControl))
        field->CommitChange();
    return true;
}

intptr_t CSampleLogCommentDlg::OnMessage(unsigned msg, uintptr_t w, intptr_t l)
{
    if (msg == kCommentDialogShownMessage) {
        // Tested again because the hook may have been cleared between the post and the arrival.
        if (ShownHook())
            ShownHook()(*this);
        return 0;
    }
    return CMMFormDialog::OnMessage(msg, w, l);
}

std::function<void(CSampleLogCommentDlg&)>& CSampleLogCommentDlg::ShownHook()
{
    static std::function<void(CSampleLogCommentDlg&)> hook;
    return hook;
}
