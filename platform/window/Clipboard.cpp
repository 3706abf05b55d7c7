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

void SetClipboardText(const std::u16string& text)
{
    if (QClipboard* c = QGuiApplication::clipboard())
        c->setText(detail::Q(text));
}

} // namespace plat
