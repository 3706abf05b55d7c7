#include "calculator/shell/SmallDialogs.h"

#include <cstdlib>

#include "calculator/shell/CalcFile.h"
#include "calculator/shell/State.h"
#include "platform/os/Text.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"

namespace praxol {

namespace {

using namespace SmallDialogIds;

constexpr int kOk = 1, kCancel = 2;
// A title or notes are kept whole in a session: no longer than its texts may be.
constexpr int kTextChars = static_cast<int>(CalcFileWriter::kMaxTextChars);

int16_t ErrorNumberMagnitude() { return static_cast<int16_t>(std::abs(LibErrorNumber) & 0x7FFF); }

class ErrorMsgDialog : public plat::Dialog {
public:
    ErrorMsgDialog(bool notice, std::string caption, std::string text)
        : plat::Dialog(SmallDialogIds::ErrorWindow), m_notice(notice), m_caption(std::move(caption)), m_text(std::move(text))
    {
    }
    bool ticked = false;

    bool OnInitDialog() override
    {
        plat::Dialog::OnInitDialog();
        SetText(plat::Utf8ToUtf16(m_caption));
        auto show = [this](int id, bool visible) {
            if (plat::Window* w = GetDlgItem(id))
                w->Show(visible);
        };
        show(ShowMessage, m_notice);
        show(YesToAllButton, !m_notice);
        show(kCancel, !m_notice);
        if (auto* check = GetDlgItemAs<plat::Button>(ShowMessage))
            check->SetCheck(0);
        if (plat::Window* ok = GetDlgItem(kOk))
            ok->SetText(m_notice ? u"&OK" : u"&Yes");
        if (plat::Window* label = GetDlgItem(ErrorLabel))
            label->SetText(plat::Utf8ToUtf16(m_notice ? m_text : ErrorQuestionText(m_text)));
        return true;
    }
    void OnOK() override
    {
        ErrorAnswer = ErrorNumberMagnitude();
        if (auto* check = GetDlgItemAs<plat::Button>(ShowMessage))
            ticked = m_notice && check->GetCheck() != 0;
        EndDialog(kOk);
    }
    void OnCancel() override
    {
        if (m_notice) {  // the notice's only button answers Escape too
            OnOK();
            return;
        }
        StoppedAtError = 1;
        CancelRequested = 1;
        ErrorAnswer = 0;
        EndDialog(kCancel);
    }
    bool OnCommand(int id, int code, plat::Window* ctrl) override
    {
        if (id == YesToAllButton && !m_notice) {
            ErrorAnswer = static_cast<int16_t>(-ErrorNumberMagnitude());
            EndDialog(kOk);
            return true;
        }
        return plat::Dialog::OnCommand(id, code, ctrl);
    }

private:
    bool m_notice;
    std::string m_caption, m_text;
};

class RetitleDialog : public plat::Dialog {
public:
    RetitleDialog(std::string current, std::string title)
        : plat::Dialog(Retitle), m_current(std::move(current)), m_title(std::move(title))
    {
    }
    std::string result;
    bool OnInitDialog() override
    {
        plat::Dialog::OnInitDialog();
        if (plat::Window* w = GetDlgItem(CurrentTitle))
            w->SetText(plat::Utf8ToUtf16(m_current));
        if (auto* w = GetDlgItemAs<plat::Edit>(NewTitle)) {
            w->SetLimitText(kTextChars);
            w->SetText(plat::Utf8ToUtf16(m_title));
            w->SetFocus();
        }
        return false;
    }
    void OnOK() override
    {
        if (plat::Window* w = GetDlgItem(NewTitle))
            result = plat::Utf16ToUtf8(w->GetText());
        EndDialog(kOk);
    }
    void OnCancel() override
    {
        DialogCancelled = -1;
        EndDialog(kCancel);
    }

private:
    std::string m_current, m_title;
};

class NotesDialog : public plat::Dialog {
public:
    NotesDialog() : plat::Dialog(Notes) {}
    bool OnInitDialog() override
    {
        plat::Dialog::OnInitDialog();
        if (auto* w = GetDlgItemAs<plat::Edit>(NotesBox)) {
            w->SetLimitText(kTextChars);
            w->SetText(plat::Utf8ToUtf16(NotesText));
            w->SetFocus();
        }
        return false;
    }
    // Enter goes into the text; Escape keeps the edits as OK does.
    void OnOK() override {}
    void OnCancel() override { Keep(); }
    bool OnCommand(int id, int code, plat::Window* ctrl) override
    {
        if (id == NotesOk) {
            Keep();
            return true;
        }
        if (id == NotesCancel) {
            EndDialog(kCancel);
            return true;
        }
        return plat::Dialog::OnCommand(id, code, ctrl);
    }

private:
    void Keep()
    {
        if (plat::Window* w = GetDlgItem(NotesBox))
            NotesText = plat::Utf16ToUtf8(w->GetText());
        EndDialog(kOk);
    }
};

} // namespace

std::string ErrorQuestionText(const std::string& errorText)
{
    std::u16string t = plat::Utf8ToUtf16(errorText);
    if (!t.empty())
        t[0] = plat::FoldUpper(t[0]);
    while (!t.empty() && t.back() == u' ')
        t.pop_back();
    return plat::Utf16ToUtf8(t) + "\r\n\r\nDo you wish to continue calculations?";
}

void ShowErrorWindow(const std::string& errorText)
{
    ErrorMsgDialog window(false, "Error Status", errorText);
    window.DoModal(nullptr);
}

bool ShowNoticeWindow(const std::string& caption, const std::string& text)
{
    ErrorMsgDialog window(true, caption, text);
    window.DoModal(nullptr);
    return window.ticked;
}

bool ShowRetitle(const std::string& current, std::string& title)
{
    DialogCancelled = 0;
    RetitleDialog dialog(current, title);
    dialog.DoModal(nullptr);
    if (DialogCancelled != 0)
        return false;
    title = dialog.result;
    return true;
}

void ShowNotesEditor()
{
    NotesDialog dialog;
    dialog.DoModal(nullptr);
}

} // namespace praxol
