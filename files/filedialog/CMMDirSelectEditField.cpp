/*
 * Keeps three things in step for a folder field: the text in the edit, the bound folder and the
 * error state. Typed text and picked folders both end in AfterUpdate, which turns away a folder
 * that fails Validate, stores a good one through SetFolder and then fires the commit event. Where
 * the code itself writes to the edit, it does so with change notification off.
 */
#include "files/filedialog/CMMDirSelectEditField.h"

#include "forms/CEventServer.h"
#include "forms/CMMBaseView.h"
#include "foundation/FilePath.h"
#include "platform/editbrowse/EditBrowse.h"
#include "platform/os/Files.h"

namespace {
// One picker serves every field; while it is empty, Browse does nothing.
CMMDirSelectEditField::FolderPicker& DirFieldPicker()
{
    static CMMDirSelectEditField::FolderPicker picker;
    return picker;
}
} // namespace

CMMDirSelectEditField::CMMDirSelectEditField(uint32_t controlId, CStr* folder)
    : CMMTextEditField(controlId, folder, 260), m_folder(folder)
{
    // Any character is taken as typed; Validate decides.
    inputKind = 0;
}

bool CMMDirSelectEditField::Attach(CMMBaseView* view)
{
    const bool ok = CMMTextEditField::Attach(view);
    if (IsCreated())
        plat::SetBrowseButton(*this, [this] { Browse(); });
    return ok;
}

int CMMDirSelectEditField::Validate()
{
    int kind = 0;
    if (IsCreated() && plat::Window::IsEnabled()) {
        const CStr text(plat::Window::GetText());
        if (text.IsEmpty() || !plat::IsFolder(text.ToUtf8()))
            kind = FolderErrorKind;
    }
    // The error state is touched on a change only, so a field already marked is not marked again.
    if (kind == 0 && HasError())
        SetError(true, 0, false);
    else if (kind != 0 && !HasError())
        SetError(false, kind, false);
    if (IsCreated())
        Repaint();
    return kind;
}

void CMMDirSelectEditField::UpdateControl()
{
    if (IsCreated() && m_folder) {
        const bool notify = notifyOnChange;
        notifyOnChange = false;
        plat::Window::SetText(m_folder->Text());
        // The old value is put back instead of true, so a field that was already silenced stays
        // silenced.
        notifyOnChange = notify;
    }
    Validate();
}

void CMMDirSelectEditField::Enable(bool on)
{
    CMMTextEditField::Enable(on);
    if (IsCreated()) {
        SetModified(true);
        // Must follow the base call, since Validate looks at the window's enabled state: disabling
        // clears an error, enabling can bring it back.
        Validate();
    }
}

void CMMDirSelectEditField::SetFolder(const CStr& text)
{
    // Another spelling of the same folder leaves the bound text as it was.
    if (m_folder && !(CFileSpec(text).GetFolderPath() == CFileSpec(*m_folder).GetFolderPath()))
        *m_folder = text;
    if (IsCreated()) {
        const bool notify = notifyOnChange;
        notifyOnChange = false;
        plat::Window::SetText(text.Text());
        notifyOnChange = notify;
    }
    SetModified(true);
    Validate();
}

void CMMDirSelectEditField::AfterUpdate()
{
    if (Validate() != 0)
        return;
    SetFolder(CStr(plat::Window::GetText()));
    if (m_view && !HasError())
        FireEvent(this, EventCommit, m_controlId);
}

void CMMDirSelectEditField::SetFolderPicker(FolderPicker picker) { DirFieldPicker() = std::move(picker); }

void CMMDirSelectEditField::Browse()
{
    CStr chosen;
    if (!DirFieldPicker() || !DirFieldPicker()(m_folder ? *m_folder : CStr(), chosen))
        return;
    if (IsCreated()) {
        const bool notify = notifyOnChange;
        notifyOnChange = false;
        plat::Window::SetText(chosen.Text());
        notifyOnChange = notify;
    }
    // The text was set silently above, so the commit comes from this call.
    AfterUpdate();
}
