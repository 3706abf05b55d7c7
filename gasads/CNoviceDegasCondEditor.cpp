/*
 * Connects a degas-file picker on a form to one sample's degas conditions. The constructor builds
 * the picker, and a label when an id is given, attaches them to the view and subscribes
 * OnFileChosen. That handler reads the chosen file into the conditions, then refreshes the form
 * and marks it modified.
 */
#include "gasads/CNoviceDegasCondEditor.h"

#include <cerrno>

#include "files/CFileSelectorInfo.h"
#include "files/CFileSubsystem.h"
#include "forms/CComboAddBrowseCtrl.h"
#include "forms/CMMStaticField.h"
#include "foundation/CCoordSubset.h"
#include "foundation/CUserMessage.h"

namespace novice_degas_cpp {
constexpr int32_t kDegasDocKind = 2;
} // namespace novice_degas_cpp

CNoviceDegasCondEditor::CNoviceDegasCondEditor(CMMBaseView* view, CCoordSubset* degas, uint32_t pickerId,
                                               uint32_t labelId)
    : CSubEditor(view), m_degas(degas)
{
    // Without a view or conditions no picker is created; m_picker stays null and OnFileChosen
    // returns at once.
    if (!view || !degas)
        return;
    m_name = degas->GetName();
    CFileSubsystem* files = CFileSubsystem::Get();
    const SDirectoryInfo folder =
        files ? SDirectoryInfo(files->GetDirectoryInfoForDocKind(novice_degas_cpp::kDegasDocKind))
              : SDirectoryInfo(FallbackSelectorInfo());
    m_picker = new CFileSelectComboField(pickerId, &folder, &m_name, CStr(u"*.DEG"), true, degas->GetFileLabel());
    AddField(m_picker);
    view->AddLockableField(m_picker, LockMask);
    if (labelId != 0) {
        auto* label = new CMMStaticField(labelId);
        AddField(label);
        view->AddLockableField(label, LockMask);
    }
    view->AttachFields();
    m_picker->SubscribeSelChange(this, &CNoviceDegasCondEditor::OnFileChosen, pickerId);
}

int CNoviceDegasCondEditor::OnFileChosen(zEvent*)
{
    CFileSpec chosen;
    if (!m_picker || !m_picker->GetFile(chosen) || chosen.IsEmpty())
        return 0;
    if (m_degas->ReadFrom(chosen, 3)) {
        // The picker was given the address of m_name, so the new name must be in place before the
        // fields are updated.
        m_name = m_degas->GetName();
        if (m_view) {
            m_view->UpdateAllFields();
            m_view->SetModified(true);
        }
    } else {
        const int code = m_degas->GetFileError();
        // A code of 0 leaves the cause open, so one is chosen: EIO when the file exists, ENOENT
        // when it does not.
        CUserMessage().FileErrorForSpec(code ? code : (chosen.FileExists() ? EIO : ENOENT), chosen);
    }
    return 0;
}
