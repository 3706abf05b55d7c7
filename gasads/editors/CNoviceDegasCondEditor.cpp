/*
 * Puts a picker of degas files, with a label if one is wanted, on a host view and loads the chosen
 * file into the bound conditions. The constructor adds and attaches the fields before it
 * subscribes the handler. The handler works on the same CDegasCond whose description the picker is
 * bound to, and holds a snapshot of it during the read so that a failure can be undone.
 */
#include "gasads/editors/CNoviceDegasCondEditor.h"

#include <cerrno>

#include "files/CFileSelectorInfo.h"
#include "files/CFileSubsystem.h"
#include "files/CComboAddBrowseCtrl.h"
#include "forms/CMMStaticField.h"
#include "foundation/CUserMessage.h"
#include "gasads/conditions/CDegasCond.h"

namespace novice_degas_cpp {
constexpr int32_t kDegasDocKind = 2;
} // namespace novice_degas_cpp

CNoviceDegasCondEditor::CNoviceDegasCondEditor(CDegasCond* cond, CMMBaseView* view, uint32_t comboId,
                                               uint32_t staticId)
    : CSubEditor(view), m_pCond(cond), m_pView(view)
{
    // With either pointer null no field is created and m_pFileCombo stays null, which the handler
    // checks for.
    if (!view || !cond)
        return;
    CFileSubsystem* files = CFileSubsystem::Get();
    const SDirectoryInfo folder =
        files ? SDirectoryInfo(files->GetDirectoryInfoForDocKind(novice_degas_cpp::kDegasDocKind))
              : SDirectoryInfo(FallbackSelectorInfo());
    m_pFileCombo = new CFileSelectComboField(comboId, &folder, &cond->m_description, CStr(u"*.DEG"), true,
                                             cond->GetFileLabel());
    AddField(m_pFileCombo);
    view->AddLockableField(m_pFileCombo, ComboLockMask);
    // A staticId of 0 stands for a form without a label.
    if (staticId != 0) {
        auto* label = new CMMStaticField(staticId);
        AddField(label);
        view->AddLockableField(label, LabelLockMask);
    }
    view->AttachFields();
    m_pFileCombo->SubscribeSelChange(this, &CNoviceDegasCondEditor::OnNoviceDegasFileSelected, comboId);
    m_pFileCombo->Refresh();
}

int CNoviceDegasCondEditor::OnNoviceDegasFileSelected(zEvent*)
{
    const CStr before = m_pCond->m_description;
    CFileSpec chosen;
    if (!m_pFileCombo || !m_pFileCombo->GetFile(chosen) || chosen.IsEmpty()) {
        m_pCond->m_description = before;
        return 0;
    }
    // A file that cannot be read would leave the conditions at their
    // defaults: they are put back as they were.
    m_pCond->PushSnapshot();
    if (m_pCond->ReadFrom(chosen, 3)) {
        m_pCond->DropSnapshot();
        if (m_pView) {
            m_pView->UpdateAllFields();
            m_pView->SetModified(true);
        }
    } else {
        // The code is fetched before the restore, so it is the one the failed read left.
        const int code = m_pCond->GetFileError();
        m_pCond->RestoreSnapshot();
        m_pCond->DropSnapshot();
        m_pCond->m_description = before;
        if (m_pView)
            m_pView->UpdateAllFields();
        // A failure without a code becomes EIO when the file exists, otherwise ENOENT.
        CUserMessage().FileErrorForSpec(code ? code : (chosen.FileExists() ? EIO : ENOENT), chosen);
    }
    return 1;
}

CNoviceDegasCondEditor* CreateNoviceDegasCondEditor(CDegasCond* cond, CMMBaseView* view, uint32_t comboId,
                                                    uint32_t staticId)
{
    return new CNoviceDegasCondEditor(cond, view, comboId, staticId);
}
