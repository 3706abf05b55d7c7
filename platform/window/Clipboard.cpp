#include "platform/window/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "platform/detail/QtConv.h"

namespace plat {

std::u16string GetClipboardText()
{
    QClipboard* c = QGuiApplication::clipboard();
    return c ? detail::U(c->text()) : std::u16string();
}

std::u16string WithCrLf(const std::u16string& text)
{
    std::u16string out;
    out.reserve(text.size() + text.size() / 8);
    for (size_t k = 0; k < text.size(); ++k) {
        if (text[k] == u'\n' && (k == 0 || text[k - 1] != u'\r'))
            out += u'\r';
        out += text[k];
    }
    return out;
}

std::u16string GetClipboardTextCrLf() { return WithCrLf(GetClipboardText()); }

void SetClipboardText(const std::u16string& text)
{
    if (QClipboard* c = QGuiApplication::clipboard())
        c->setText(detail::Q(text));
}

} // namespace plat
