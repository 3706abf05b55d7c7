#pragma once
// The options password: leaving the restricted option level asks for it
// (verify mode), entering it sets it (set mode). The profile keeps only a
// salted hash under "OptionPresentationPassword" in section "private"; a
// password still kept there in clear is accepted once and replaced by its
// hash.

#include <functional>
#include <optional>
#include <string>

#include "forms/CMMFormDialog.h"

class CMMTextEditField;

class COptionsPassword : public CMessageFormDlg {
public:
    enum Mode : int32_t { SetMode = 0, VerifyMode = 1 };
    static constexpr int SetTemplate = 1146;
    static constexpr int TextControl = 1021;
    static constexpr int MaxLength = 32;

    COptionsPassword(plat::Window* owner, int32_t mode);
    bool OnInitDialog() override;
    bool CanClose() override;
    bool CanCancel() override;
    intptr_t OnMessage(unsigned msg, uintptr_t w, intptr_t l) override;

    // Checks the typed text against the stored password; shows text 1980
    // when it differs. Each wrong try in a row makes the next one wait
    // longer, as for the service password; a try made too early is refused
    // unchecked (text 1981).
    bool Verify();
    // Whether a password is kept (an empty one is none).
    static bool IsSet();
    // Forgets the kept password; false when the profile was not written.
    static bool Clear();
    uint8_t GetResult() const { return m_result; }
    CStr& TypedText() { return m_typed; }

    // Tests answer the dialog as for the service password.
    using Answerer = std::function<std::optional<CStr>(int tries)>;
    static void SetAnswererForTesting(Answerer answerer);
    // Seconds since 1970 for the wait after wrong tries; forgets them.
    static void SetClockForTesting(std::function<int64_t()> clock);
    static void ResetThrottleForTesting();

private:
    static std::string Stored();
    int32_t m_mode;
    uint8_t m_result = 0;
    CStr m_typed;
    CMMTextEditField* m_field;
    int m_tries = 0;
};
