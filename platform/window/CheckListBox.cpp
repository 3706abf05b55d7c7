#include "platform/window/CheckListBox.h"

#include <QListWidget>
#include <QSignalBlocker>

#include "platform/window/Hook.h"

namespace plat {

namespace {
QListWidget* AsCheckList(QWidget* w) { return qobject_cast<QListWidget*>(w); }

// The mark last told, so that other item changes (texts, data) stay quiet.
const int KnownCheckRole = Qt::UserRole + 9;

void Remember(QListWidgetItem* item) { item->setData(KnownCheckRole, int(item->checkState())); }

void MakeCheckable(QListWidgetItem* item)
{
    if (!(item->flags() & Qt::ItemIsUserCheckable)) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    Remember(item);
}
} // namespace

void CheckListBox::EnableCheckMarks()
{
    QListWidget* l = AsCheckList(Widget());
    if (!l)
        return;
    {
        QSignalBlocker block(l);
        for (int i = 0; i < l->count(); ++i)
            MakeCheckable(l->item(i));
    }
    if (l->property("platCheckMarks").toBool())
        return;
    l->setProperty("platCheckMarks", true);
    QObject::connect(l, &QListWidget::itemChanged, l, [l](QListWidgetItem* item) {
        if (item->data(KnownCheckRole).toInt() == int(item->checkState()))
            return;
        {
            QSignalBlocker block(l);
            Remember(item);
        }
        l->setCurrentItem(item, QItemSelectionModel::NoUpdate);
        SendNotify(l, NotifyCheckChange);
    });
}

int CheckListBox::AddString(const std::u16string& text)
{
    const int i = ListBox::AddString(text);
    if (QListWidget* l = AsCheckList(Widget()); l && i >= 0 && l->property("platCheckMarks").toBool()) {
        QSignalBlocker block(l);
        MakeCheckable(l->item(i));
    }
    return i;
}

int CheckListBox::InsertString(int index, const std::u16string& text)
{
    const int i = ListBox::InsertString(index, text);
    if (QListWidget* l = AsCheckList(Widget()); l && i >= 0 && l->property("platCheckMarks").toBool()) {
        QSignalBlocker block(l);
        MakeCheckable(l->item(i));
    }
    return i;
}

int CheckListBox::GetCheck(int index) const
{
    QListWidget* l = AsCheckList(Widget());
    if (!l || index < 0 || index >= l->count())
        return -1;
    switch (l->item(index)->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

bool CheckListBox::SetCheck(int index, int state)
{
    QListWidget* l = AsCheckList(Widget());
    if (!l || index < 0 || index >= l->count())
        return false;
    QSignalBlocker block(l);
    MakeCheckable(l->item(index));
    l->item(index)->setCheckState(state == 1 ? Qt::Checked : state == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    Remember(l->item(index));
    return true;
}

bool CheckListBox::ToggleCheck(int index)
{
    QListWidget* l = AsCheckList(Widget());
    if (!l || index < 0 || index >= l->count())
        return false;
    QListWidgetItem* item = l->item(index);
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    return true;
}

int CheckListBox::GetCaretIndex() const
{
    QListWidget* l = AsCheckList(Widget());
    return l ? l->currentRow() : -1;
}

} // namespace plat
