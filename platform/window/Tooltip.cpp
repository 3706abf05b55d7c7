/*
 * Stores tooltips HTML-escaped, so that text resembling markup shows literally, and undoes the
 * escaping on reading.
 */
#include "platform/window/Tooltip.h"

#include <QWidget>

#include "platform/detail/QtConv.h"

namespace plat {

void AddToolTip(Window* tool, const std::u16string& text)
{
    if (QWidget* w = tool ? tool->Widget() : nullptr)
        w->setToolTip(text.empty() ? QString() : detail::Q(text).toHtmlEscaped());
}

std::u16string GetToolTip(const Window* tool)
{
    QWidget* w = tool ? tool->Widget() : nullptr;
    if (!w)
        return {};
    QString t = w->toolTip();
    // The ampersand must come last: a typed "&lt;" is stored as "&amp;lt;" and would otherwise
    // come back as "<".
    t.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return detail::U(t);
}

} // namespace plat
