/*
 * Builds a small dialog from a template made in memory, runs it modally and hands back the edited
 * text. The starting text goes in through the constructor and reaches the edit field in
 * OnInitDialog; OnOK copies the field into result, which InputBox reads only after DoModal has
 * answered IDOK.
 */
#include "platform/window/InputBox.h"

#include <QString>

#include "platform/res/Resources.h"
#include "platform/window/Dialog.h"

namespace plat {

namespace {

std::string Utf8(const std::u16string& s) { return QString::fromStdU16String(s).toStdString(); }

res::ControlTemplate Item(const char* kind, int id, const std::string& text, int x, int y, int cx, int cy,
                          std::vector<std::string> flags)
{
    res::ControlTemplate c;
    c.kind = kind;
    c.id = id;
    c.text = text;
    c.x = x;
    c.y = y;
    c.cx = cx;
    c.cy = cy;
    c.flags = std::move(flags);
    return c;
}

class InputBoxDialog : public Dialog {
public:
    InputBoxDialog(const std::u16string& prompt, const std::u16string& title, const std::u16string& text)
        : Dialog(InputBoxIds::Dialog), m_text(text)
    {
        auto t = std::make_shared<res::DialogTemplate>();
        t->id = InputBoxIds::Dialog;
        t->caption = Utf8(title);
        t->fontFace = "DejaVu Sans";
        t->fontPoints = 8;
        t->cx = 262;
        t->cy = 84;
        t->flags = {"popup", "caption", "sysmenu", "modalframe"};
        // The right edges line up: 205 + 50 for the buttons and 7 + 248 for the edit field both
        // give 255, which leaves a margin of 7 in the width of 262, as on the left.
        t->controls = {
            Item("static", InputBoxIds::Prompt, Utf8(prompt), 7, 7, 190, 44, {}),
            Item("button", IDOK, "OK", 205, 7, 50, 14, {"default", "tabstop"}),
            Item("button", IDCANCEL, "Cancel", 205, 25, 50, 14, {"tabstop"}),
            Item("edit", InputBoxIds::Text, "", 7, 62, 248, 13, {"tabstop"}),
        };
        SetOwnTemplate(t);
    }
    std::u16string result;

    bool OnInitDialog() override
    {
        Dialog::OnInitDialog();
        if (auto* edit = GetDlgItemAs<Edit>(InputBoxIds::Text)) {
            edit->SetText(m_text);
            edit->SetSel(0, -1);
            edit->SetFocus();
        }
        return false;
    }
    void OnOK() override
    {
        // The text is fetched before EndDialog, while the dialog still runs. Without an edit
        // field, result stays empty and OK still counts as OK.
        if (Window* edit = GetDlgItem(InputBoxIds::Text))
            result = edit->GetText();
        EndDialog(IDOK);
    }

private:
    std::u16string m_text;
};

} // namespace

bool InputBox(Window* parent, const std::u16string& prompt, const std::u16string& title, std::u16string& text)
{
    InputBoxDialog box(prompt, title, text);
    if (box.DoModal(parent) != IDOK)
        return false;
    text = box.result;
    return true;
}

} // namespace plat
