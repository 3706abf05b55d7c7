/*
 * Guards a cancel press with one flag that two objects share: the dialog gets a pointer to
 * m_confirmed and sets it, and ConfirmCancel reads it on the next call. The first call opens the
 * dialog and answers false. OnOK then sets the flag and calls the wizard's button handler, so that
 * the repeated request finds the flag set.
 */
#include "operation/CCalibConfirmCancel.h"

#include "services/CInstLog.h"
#include "forms/CMMStaticField.h"
#include "instrument/wizard/CWizzardState.h"

CCalibConfirmCancel::CCalibConfirmCancel(CWizzardHandler* owner, std::shared_ptr<CInstLog> instLog,
                                         plat::Window* parent, CStr logText, CStr messageText, CStr caption)
    : m_parent(parent), m_wizard(owner), m_instLog(std::move(instLog)), m_logText(std::move(logText)),
      m_messageText(std::move(messageText)), m_caption(caption.IsEmpty() ? CStr(TextDefaultCaption) : caption)
{
}

// The dialog holds raw pointers to this object and to m_confirmed, so its owner is let go first,
// while both still exist.
CCalibConfirmCancel::~CCalibConfirmCancel() { m_owner.reset(); }

bool CCalibConfirmCancel::ConfirmCancel()
{
    if (m_confirmed) {
        if (m_instLog && !m_logText.IsEmpty())
            m_instLog->LogCalibration(CTimeStamp(), m_logText, 1);
        return true;
    }
    // An owner whose dialog is gone does not count as an open question, so a press after a
    // dismissed one opens a new dialog.
    if (m_owner && m_owner->GetDialog())
        return false; // the question is on screen
    auto* dialog = new CCalibConfirmCancelDlg(m_parent, this, m_wizard, &m_confirmed, m_caption, m_messageText);
    m_owner = CModelessOwner::Create(dialog, m_parent);
    return false;
}

CCalibConfirmCancelDlg::CCalibConfirmCancelDlg(plat::Window* parent, CCalibConfirmCancel* prompt,
                                               CWizzardHandler* wizard, uint8_t* confirmed, const CStr& caption,
                                               const CStr& messageText)
    : CMMFormDialog(parent, CCalibConfirmCancel::TemplateId, caption), m_prompt(prompt), m_wizard(wizard),
      m_confirmed(confirmed)
{
    auto* message = new CMMStaticField(100);
    AddField(message);
    if (!messageText.IsEmpty())
        message->SetText(messageText);
}

void CCalibConfirmCancelDlg::OnOK()
{
    // Set before the wizard is called; otherwise a ConfirmCancel reached from there would still
    // read 0 and answer false.
    if (m_confirmed)
        *m_confirmed = 1;
    // Taken into a local so that no member of this dialog is read after the base OnOK has run.
    CWizzardHandler* wizard = m_wizard;
    CMMFormDialog::OnOK();
    if (wizard)
        wizard->OnButton3();
}
