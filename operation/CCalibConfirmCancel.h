#pragma once
// The confirmation a running unit calibration asks before it stops: the
// first press of the wizard's cancel button only shows a modeless question;
// once the operator confirms, the wizard's cancel handler is called again,
// now goes ahead, and the wizard's cancel text is logged.

#include <cstdint>
#include <memory>

#include "forms/CMMFormDialog.h"
#include "foundation/CStr.h"

class CInstLog;
class CWizzardHandler;

class CCalibConfirmCancel {
public:
    static constexpr int TemplateId = 1145;
    static constexpr int TextDefaultCaption = 2283;

    // An empty caption takes text 2283; an empty message keeps the
    // template's text.
    CCalibConfirmCancel(CWizzardHandler* owner, std::shared_ptr<CInstLog> instLog, plat::Window* parent,
                        CStr logText, CStr messageText, CStr caption);
    virtual ~CCalibConfirmCancel();
    CCalibConfirmCancel(const CCalibConfirmCancel&) = delete;
    CCalibConfirmCancel& operator=(const CCalibConfirmCancel&) = delete;

    // True once the operator confirmed (the cancel text is logged then);
    // otherwise the question is shown (once) and the answer is false.
    bool ConfirmCancel();
    bool IsConfirmed() const { return m_confirmed != 0; }
    // The question on screen, if any.
    CMMFormDialog* GetDialog() const { return m_owner ? m_owner->GetDialog() : nullptr; }

private:
    friend class CCalibConfirmCancelDlg;
    plat::Window* m_parent;
    CWizzardHandler* m_wizard;
    uint8_t m_confirmed = 0;
    std::shared_ptr<CInstLog> m_instLog;
    CStr m_logText;
    CStr m_messageText;
    CStr m_caption;
    std::unique_ptr<CModelessOwner> m_owner;
};

class CCalibConfirmCancelDlg : public CMMFormDialog {
public:
    CCalibConfirmCancelDlg(plat::Window* parent, CCalibConfirmCancel* prompt, CWizzardHandler* wizard,
                           uint8_t* confirmed, const CStr& caption, const CStr& messageText);
    void OnOK() override;

private:
    CCalibConfirmCancel* m_prompt;
    CWizzardHandler* m_wizard;
    uint8_t* m_confirmed;
};
