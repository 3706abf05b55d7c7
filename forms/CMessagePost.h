#pragma once
// The posted modeless message window: a form dialog (template 1071 for style
// 1, 1072 for style 0) with the text in static 1007 and the application's
// name as caption. It is listed with the log window service while it is
// open, so that the same note is not posted twice and its text can be
// changed through the service.

#include "foundation/CLogUI.h"
#include "forms/CMMFormDialog.h"

class CMessagePost : public CMMFormDialog, public CLogUI::PostedWindow {
public:
    static constexpr uint32_t TextId = 1007;

    CMessagePost(const CStr& text, CLogUI& service, int style);
    ~CMessagePost() override;

    // Builds one under the main window and shows it modeless; it deletes
    // itself when closed. Null when the window cannot be made.
    static CMessagePost* Post(const CStr& text, CLogUI& service, int style);
    // Makes Post the program's posted message window (the start-up calls it).
    static void Install();

    const CStr& GetText() const { return m_text; }
    // Shows another text from now on.
    void ChangeText(const CStr& text);

    // The service's view of the window.
    CStr GetShownText() const override { return m_text; }
    void ShowText(const CStr& text) override { ChangeText(text); }
    void CloseForService() override;

private:
    CStr m_text;
    CLogUI* m_service;
};
