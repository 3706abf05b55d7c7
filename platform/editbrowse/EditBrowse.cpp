/*
 * Keeps its button inside the widget itself: a trailing action of the QLineEdit, found again by
 * its object name, so no table of edits is needed.
 */
#include "platform/editbrowse/EditBrowse.h"

#include <QAction>
#include <QLineEdit>
#include <QStyle>

#include "platform/window/Controls.h"

namespace plat {

namespace edit_browse_detail {
constexpr char kActionName[] = "plat_browse_button";

QAction* BrowseActionOf(const Edit& edit)
{
    auto* line = qobject_cast<QLineEdit*>(edit.Widget());
    return line ? line->findChild<QAction*>(QString::fromLatin1(kActionName)) : nullptr;
}
} // namespace edit_browse_detail

bool SetBrowseButton(Edit& edit, std::function<void()> onClick)
{
    auto* line = qobject_cast<QLineEdit*>(edit.Widget());
    if (!line)
        return false;
    QAction* action = edit_browse_detail::BrowseActionOf(edit);
    if (!action) {
        action = line->addAction(line->style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
        action->setObjectName(QString::fromLatin1(edit_browse_detail::kActionName));
        action->setToolTip(QStringLiteral("..."));
    }
    // Every former connection of the signal is cut first; otherwise a second call would leave two
    // handlers and one click would run both.
    QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
    // The line edit is the context object, so the connection ends with it, and the handler is held
    // as a copy in the lambda.
    QObject::connect(action, &QAction::triggered, line, [onClick] {
        if (onClick)
            onClick();
    });
    return true;
}

bool HasBrowseButton(const Edit& edit) { return edit_browse_detail::BrowseActionOf(edit) != nullptr; }

void ClickBrowseButton(Edit& edit)
{
    if (QAction* action = edit_browse_detail::BrowseActionOf(edit))
        action->trigger();
}

} // namespace plat
