#include "platform/window/ColourListBox.h"

#include <QListWidget>
#include <QPalette>

#include "platform/detail/QtConv.h"

namespace plat {

using namespace detail;

void ColourListBox::UseSelectionColours()
{
    if (QListWidget* l = qobject_cast<QListWidget*>(Widget())) {
        QPalette p = l->palette();
        p.setColor(QPalette::HighlightedText, Qt::white);
        p.setColor(QPalette::Highlight, QC(GetSysColor(SysColor::Highlight)));
        l->setPalette(p);
    }
}

bool ColourListBox::SetItemColour(int index, Color colour)
{
    QListWidget* l = qobject_cast<QListWidget*>(Widget());
    if (!l || index < 0 || index >= l->count())
        return false;
    l->item(index)->setForeground(QC(colour));
    return true;
}

Color ColourListBox::GetItemColour(int index) const
{
    QListWidget* l = qobject_cast<QListWidget*>(Widget());
    if (!l || index < 0 || index >= l->count())
        return Rgb(0, 0, 0);
    const QBrush b = l->item(index)->foreground();
    return b.style() == Qt::NoBrush ? Rgb(0, 0, 0) : FromQC(b.color());
}

} // namespace plat
