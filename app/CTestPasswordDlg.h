#pragma once
// The service-mode password question. The password is checked against a
// salted hash kept in the service settings file beside the program
// ("service.ini", section "Service", key "PasswordHash"); each wrong try
// makes the next one wait longer.

#include <functional>
#include <optional>

#include "forms/CMMFormDialog.h"

class CMMTextEditField;

class CTestPasswordDlg : public CMessageFormDlg {
public:
    static constexpr int TemplateId = 1104;
    static constexpr int PasswordControl = 1014;
    static constexpr int MaxLength = 32;

    CTestPasswordDlg(plat::Window* owner, const CStr& caption);
    bool OnInitDialog() override;
    bool CanClose() override;
    intptr_t OnMessage(unsigned msg, uintptr_t w, intptr_t l) override;

    // The stored hash of the service password: from the service settings
    // file beside the program, else the one the program ships with.
    static std::string ServicePasswordHash();
    static CStr ServiceSettingsPath();

    // The wait after the given number of wrong tries in a row (seconds).
    static int64_t WaitAfterFailures(int failures);
    // Seconds since 1970; tests give their own clock.
    static void SetClockForTesting(std::function<int64_t()> clock);
    // Forgets the wrong tries (tests).
    static void ResetThrottleForTesting();
    // Tests answer the question: called once the dialog runs and after each
    // refused try with the number of tries so far; the text is typed and OK
    // pressed, no text presses Cancel.
    using Answerer = std::function<std::optional<CStr>(int tries)>;
    static void SetAnswererForTesting(Answerer answerer);

private:
    CStr m_password;
    CMMTextEditField* m_field;
    int m_tries = 0;
};

// True when service mode may be turned on: program switch 4 or 5 is set, or
// the user typed the service password.
bool AskServicePassword(plat::Window* owner, const CStr& caption);
