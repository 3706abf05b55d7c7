#pragma once
// The posted modeless message window: a form dialog (template 1071 for style
// 1, 1072 for style 0) with the text in static 1007 and the application's
// name as caption. It is listed with the log window service while it is
// open, so that the same note is not posted twice.

#include "forms/CMMFormDialog.h"

class CLogUI;

class CMessagePost : public CMMFormDialog {
public:
    CMessagePost(const CStr& text, CLogUI& service, int style);
    ~CMessagePost() override;

    // Builds one under the main window and shows it modeless; it deletes
    // itself when closed.
    static CMessagePost* Post(const CStr& text, CLogUI& service, int style);
    // Makes the log window service open its posted messages through Post.
    static void Install();

    const CStr& GetText() const { return m_text; }
    // Changes the shown text (and the listed one).
    void ChangeText(const CStr& text);

private:
    CStr m_text;
    CLogUI* m_service;
};
