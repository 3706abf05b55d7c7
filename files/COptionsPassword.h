#pragma once
// The options password: leaving the restricted option level asks for it
// (verify mode), entering it sets it (set mode). The profile keeps only a
// salted hash under "OptionPresentationPassword" in section "private"; a
// password still kept there in clear is accepted once and replaced by its
// hash.

#include <functional>
#include <optional>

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
    // when it differs.
    bool Verify();
    uint8_t GetResult() const { return m_result; }
    CStr& TypedText() { return m_typed; }

    // Tests answer the dialog as for the service password.
    using Answerer = std::function<std::optional<CStr>(int tries)>;
    static void SetAnswererForTesting(Answerer answerer);

private:
    int32_t m_mode;
    uint8_t m_result = 0;
    CStr m_typed;
    CMMTextEditField* m_field;
    int m_tries = 0;
};
