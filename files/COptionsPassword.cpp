/*
 * Runs the dialog that either sets a new options password or checks the typed one against the
 * profile. CanClose() takes the text from the field into m_typed, then either calls Verify() or
 * stores a new hash, and m_result tells the caller how it ended. The throttle and the answerer are
 * shared by all dialogs of the process, so wrong tries still count when the dialog is opened
 * again. An answerer, when set, drives the same path through a posted message.
 */
#include "files/COptionsPassword.h"

#include "services/CDefaults.h"
#include "forms/CMMEditField.h"
#include "foundation/CIniFile.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "forms/CPasswordThrottle.h"
#include "platform/password/PasswordHash.h"
#include "platform/window/Controls.h"

namespace {
constexpr int kTextOptionsPasswordWrong = 1980;
constexpr int kTextOptionsPasswordWait = 1981;
constexpr int kTextOptionsPasswordNotStored = 1982;
constexpr unsigned kOptionsAnswerMessage = 0x8102;
const CStr kOptionsSection(u"private");
const CStr kOptionsKey(u"OptionPresentationPassword");

COptionsPassword::Answerer& OptionsAnswerer()
{
    static COptionsPassword::Answerer answerer;
    return answerer;
}

// Wrong tries in a row, over all the dialogs of a run.
CPasswordThrottle& OptionsThrottle()
{
    static CPasswordThrottle throttle;
    return throttle;
}

// Null while there is no CDefaults object or it has no profile, so callers must test it.
CIniFile* PasswordProfile()
{
    CDefaults* defaults = CDefaults::Get();
    return defaults ? defaults->GetProfile() : nullptr;
}
} // namespace

// Set mode uses template 1146, verify mode 1147.
COptionsPassword::COptionsPassword(plat::Window* owner, int32_t mode)
    : CMessageFormDlg(owner, SetTemplate + (mode ? 1 : 0)), m_mode(mode)
{
    m_field = new CMMTextEditField(TextControl, &m_typed, MaxLength);
    AddField(m_field);
}

bool COptionsPassword::OnInitDialog()
{
    const bool answer = CMessageFormDlg::OnInitDialog();
    if (m_field->IsCreated()) {
        m_field->SetPasswordChar(true);
        m_field->SetLimitText(MaxLength);
    }
    if (OptionsAnswerer())
        Post(kOptionsAnswerMessage);
    return answer;
}

intptr_t COptionsPassword::OnMessage(unsigned msg, uintptr_t w, intptr_t l)
{
    if (msg != kOptionsAnswerMessage || !OptionsAnswerer())
        return CMessageFormDlg::OnMessage(msg, w, l);
    const std::optional<CStr> typed = OptionsAnswerer()(m_tries);
    if (!typed) {
        OnCancel();
        return 0;
    }
    m_field->SetText(typed->Text());
    OnOK();
    // If the dialog is still there and not accepted after OnOK(), the message is posted again, and
    // the answerer is then asked with the raised m_tries.
    if (IsCreated() && IsCancelled())
        Post(kOptionsAnswerMessage);
    return 0;
}

bool COptionsPassword::CanClose()
{
    // Without a control, m_typed keeps what was put there through TypedText().
    if (m_field->IsCreated())
        m_typed = CStr(m_field->GetText());
    ++m_tries;
    if (m_mode == VerifyMode) {
        m_result = Verify() ? 1 : 0;
        return m_result == 1;
    }
    CDefaults* defaults = CDefaults::Get();
    if (defaults && defaults->GetProfile()) {
        // A hash that could not be made (or a profile that could not be
        // written) leaves the old password in force and says so.
        const std::string hash = plat::HashPassword(m_typed.ToUtf8());
        // The order of the tests matters: an empty hash stops here, before WriteString() could
        // replace the stored value with an empty one, which IsSet() takes as no password.
        if (hash.empty()
            || !defaults->GetProfile()->WriteString(kOptionsSection, kOptionsKey, CStr::FromUtf8(hash))) {
            CUserMessage().ErrorById(kTextOptionsPasswordNotStored, this);
            m_result = 0;
            return false;
        }
    }
    m_result = 1;
    return true;
}

bool COptionsPassword::CanCancel()
{
    m_result = 0;
    return true;
}

std::string COptionsPassword::Stored()
{
    CStr stored;
    if (CIniFile* profile = PasswordProfile())
        profile->GetString(kOptionsSection, kOptionsKey, stored, 200, CStr());
    return stored.ToUtf8();
}

bool COptionsPassword::IsSet() { return !Stored().empty(); }

bool COptionsPassword::Clear()
{
    CIniFile* profile = PasswordProfile();
    // Writes an empty value instead of removing the key; IsSet() counts that as none.
    return profile && profile->WriteString(kOptionsSection, kOptionsKey, CStr());
}

bool COptionsPassword::Verify()
{
    // Returns before Refused(), so a try made too early is not counted as another wrong one; even
    // the right password has to wait.
    if (const int64_t wait = OptionsThrottle().SecondsToWait()) {
        // Too early after a wrong try: not even checked.
        CUserMessage().Error(CStr(wformat(CStr(kTextOptionsPasswordWait)) % int(wait)), this);
        return false;
    }
    CIniFile* profile = PasswordProfile();
    const std::string storedText = Stored();
    const std::string typed = m_typed.ToUtf8();
    bool equal = false;
    if (plat::IsPasswordHash(storedText)) {
        equal = plat::VerifyPassword(storedText, typed);
    } else {
        // No password ever set (empty), or one kept in clear by an older
        // version: compared as it is, and on success kept as a hash from now.
        equal = storedText == typed;
        // With nothing stored, an empty text passes but nothing is written, so IsSet() stays
        // false.
        if (equal && profile && !storedText.empty())
            profile->WriteString(kOptionsSection, kOptionsKey, CStr::FromUtf8(plat::HashPassword(typed)));
    }
    if (!equal) {
        OptionsThrottle().Refused();
        CUserMessage().ErrorById(kTextOptionsPasswordWrong, this);
    } else {
        OptionsThrottle().Accepted();
    }
    return equal;
}

// An empty answerer turns the automatic answers off again, since OnInitDialog() then posts no
// message.
void COptionsPassword::SetAnswererForTesting(Answerer answerer) { OptionsAnswerer() = std::move(answerer); }

void COptionsPassword::SetClockForTesting(std::function<int64_t()> clock) { OptionsThrottle().SetClock(std::move(clock)); }

void COptionsPassword::ResetThrottleForTesting() { OptionsThrottle().Reset(); }
