/*
 * Asks for the service password in a modal dialog and lets OK close it only when the typed text
 * verifies against the stored hash. AskServicePassword is the way in; a try runs through CanClose,
 * which asks the throttle first and reads the hash second. The throttle is one object for the
 * whole process, so wrong tries count on when the dialog is closed and opened again. A set
 * answerer drives the same path through a posted message.
 */
#include "app/CTestPasswordDlg.h"

#include "services/CDefaults.h"
#include "services/COptionKeyNotify.h"
#include "forms/CMMEditField.h"
#include "forms/CPasswordThrottle.h"
#include "foundation/CIniFile.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "platform/password/PasswordHash.h"
#include "platform/window/Controls.h"

namespace {
constexpr int kTextWrongPassword = 1980;
constexpr int kTextWaitBeforeTry = 1981;
constexpr unsigned kAnswerMessage = 0x8101;

// The hash of the service password that the program ships with (the same
// value as in the shipped service settings file).
const char* const kShippedServiceHash =
    "$argon2id$v=19$m=65536,t=2,p=1$fWNorDnc15DqTwJXWrPvAQ$MtfgCErQDONaYJZuBzmw+68SfAnE2sMXZSqQUgQ7e8c";

struct ServicePasswordThrottle {
    CPasswordThrottle tries;
    CTestPasswordDlg::Answerer answerer;
};

// Built at the first call and kept until the program ends, so its state is shared by dialogs that
// follow one another.
ServicePasswordThrottle& Throttle()
{
    static ServicePasswordThrottle throttle;
    return throttle;
}
} // namespace

CTestPasswordDlg::CTestPasswordDlg(plat::Window* owner, const CStr& caption)
    : CMessageFormDlg(owner, TemplateId, false, caption)
{
    m_field = new CMMTextEditField(PasswordControl, &m_password, MaxLength);
    AddField(m_field);
}

bool CTestPasswordDlg::OnInitDialog()
{
    const bool answer = CMessageFormDlg::OnInitDialog();
    if (m_field->IsCreated()) {
        m_field->SetPasswordChar(true);
        m_field->SetLimitText(MaxLength);
    }
    // Posted and not called here, so that the answer is given after the initialisation has
    // returned.
    if (Throttle().answerer)
        Post(kAnswerMessage);
    return answer;
}

intptr_t CTestPasswordDlg::OnMessage(unsigned msg, uintptr_t w, intptr_t l)
{
    if (msg != kAnswerMessage || !Throttle().answerer)
        return CMessageFormDlg::OnMessage(msg, w, l);
    const std::optional<CStr> typed = Throttle().answerer(m_tries);
    if (!typed) {
        OnCancel();
        return 0;
    }
    m_field->SetText(typed->Text());
    OnOK();
    if (IsCreated() && IsCancelled()) // refused: still open
        Post(kAnswerMessage);
    return 0;
}

bool CTestPasswordDlg::CanClose()
{
    ServicePasswordThrottle& throttle = Throttle();
    m_password = CStr(m_field->GetText());
    // Counts tries made too early as well; the answerer sees 0 before the first try and 1 after
    // it.
    ++m_tries;
    bool accepted = false;
    // A try inside the wait reaches neither Accepted nor Refused, so it leaves the throttle's
    // record as it was.
    if (const int64_t wait = throttle.tries.SecondsToWait()) {
        // Too early after a wrong try: not even checked.
        CUserMessage().Error(CStr(wformat(CStr(kTextWaitBeforeTry)) % int(wait)), this);
    } else if (plat::VerifyPassword(ServicePasswordHash(), m_password.ToUtf8())) {
        accepted = true;
        throttle.tries.Accepted();
    } else {
        throttle.tries.Refused();
        CUserMessage().ErrorById(kTextWrongPassword, this);
    }
    if (accepted)
        return true;
    // A refused text is wiped from both the member and the box before the next try.
    m_password = CStr();
    m_field->SetText(u"");
    m_field->SetFocus();
    return false;
}

int64_t CTestPasswordDlg::WaitAfterFailures(int failures) { return CPasswordThrottle::WaitAfterFailures(failures); }

CStr CTestPasswordDlg::ServiceSettingsPath()
{
    CStr folder = CDefaults::Get() ? CDefaults::Get()->GetProgramFolder() : CStr();
    return CStr(folder, CStr(u"service.ini"));
}

std::string CTestPasswordDlg::ServicePasswordHash()
{
    // Read anew at each check, so a changed settings file counts from the next try on.
    CIniFile settings{CFileSpec(ServiceSettingsPath())};
    CStr hash;
    settings.GetString(CStr(u"Service"), CStr(u"PasswordHash"), hash, 512, CStr::FromUtf8(kShippedServiceHash));
    const std::string text = hash.ToUtf8();
    // Anything but a hash (a clear password put there by hand) is ignored.
    return plat::IsPasswordHash(text) ? text : std::string(kShippedServiceHash);
}

void CTestPasswordDlg::SetClockForTesting(std::function<int64_t()> clock) { Throttle().tries.SetClock(std::move(clock)); }

void CTestPasswordDlg::ResetThrottleForTesting() { Throttle().tries.Reset(); }

void CTestPasswordDlg::SetAnswererForTesting(Answerer answerer) { Throttle().answerer = std::move(answerer); }

bool AskServicePassword(plat::Window* owner, const CStr& caption)
{
    // Either switch answers the question without a dialog, and so without touching the throttle.
    if (COptionKeyNotify::IsOptionSet(5) || COptionKeyNotify::IsOptionSet(4))
        return true;
    CTestPasswordDlg dlg(owner, caption);
    return dlg.RunModal();
}
