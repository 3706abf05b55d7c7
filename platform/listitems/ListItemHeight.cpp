#include "platform/listitems/ListItemHeight.h"

#include <QFontMetrics>
#include <QListWidget>
#include <QString>

#include "platform/window/Controls.h"

namespace plat {

namespace {
QListWidget* ListWidgetOf(const ListBox& list) { return qobject_cast<QListWidget*>(list.Widget()); }
} // namespace

int MeasureListItemText(const ListBox& list, const std::u16string& text)
{
    QListWidget* l = ListWidgetOf(list);
    const QFontMetrics metrics = l ? l->fontMetrics() : QFontMetrics(QFont());
    const QString q = QString::fromStdU16String(text.empty() ? std::u16string(u" ") : text);
    return metrics.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), Qt::AlignLeft | Qt::AlignTop, q).height();
}

bool SetListItemHeight(ListBox& list, int index, int height)
{
    QListWidget* l = ListWidgetOf(list);
    if (!l || index < 0 || index >= l->count() || height <= 0)
        return false;
    QListWidgetItem* item = l->item(index);
    const int width = l->fontMetrics().horizontalAdvance(item->text()) + l->iconSize().width() + 8;
    item->setSizeHint(QSize(width, height));
    return true;
}

int GetListItemHeight(const ListBox& list, int index)
{
    QListWidget* l = ListWidgetOf(list);
    if (!l || index < 0 || index >= l->count())
        return -1;
    const QSize hint = l->item(index)->sizeHint();
    return hint.isValid() ? hint.height() : l->visualItemRect(l->item(index)).height();
}

} // namespace plat
