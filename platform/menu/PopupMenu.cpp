#include "platform/menu/PopupMenu.h"

#include <QAction>
#include <QMenu>

#include "platform/detail/QtConv.h"
#include "platform/res/Resources.h"

namespace plat {

using namespace detail;

namespace {
const char* const kIdProperty = "platCommandId";

PopupMenu::TrackHandler& TrackHandlerSlot()
{
    static PopupMenu::TrackHandler handler;
    return handler;
}

int IdOf(const QAction* a)
{
    QVariant v = a->property(kIdProperty);
    return v.isValid() ? v.toInt() : 0;
}

QAction* At(QMenu* m, int pos)
{
    if (!m)
        return nullptr;
    auto acts = m->actions();
    return pos >= 0 && pos < acts.size() ? acts[pos] : nullptr;
}

void Fill(QMenu* menu, const std::vector<res::MenuItem>& items)
{
    for (const res::MenuItem& item : items) {
        if (item.separator)
            menu->addSeparator();
        else if (item.popup || !item.items.empty()) {
            QMenu* sub = menu->addMenu(QString::fromUtf8(item.text.c_str()));
            Fill(sub, item.items);
        } else {
            QAction* a = menu->addAction(QString::fromUtf8(item.text.c_str()));
            a->setProperty(kIdProperty, item.id);
            a->setEnabled(!item.grayed);
            if (item.checked) {
                a->setCheckable(true);
                a->setChecked(true);
            }
        }
    }
}
} // namespace

int MenuHandle::ItemCount() const { return m_menu ? int(m_menu->actions().size()) : 0; }
int MenuHandle::ItemId(int pos) const
{
    QAction* a = At(m_menu, pos);
    return a ? IdOf(a) : 0;
}
std::u16string MenuHandle::ItemText(int pos) const
{
    QAction* a = At(m_menu, pos);
    return a ? U(a->text()) : std::u16string();
}
bool MenuHandle::IsEnabled(int pos) const
{
    QAction* a = At(m_menu, pos);
    return a && a->isEnabled();
}
bool MenuHandle::IsChecked(int pos) const
{
    QAction* a = At(m_menu, pos);
    return a && a->isChecked();
}
void MenuHandle::Enable(int pos, bool enable)
{
    if (QAction* a = At(m_menu, pos))
        a->setEnabled(enable);
}
void MenuHandle::Check(int pos, bool check)
{
    if (QAction* a = At(m_menu, pos)) {
        a->setCheckable(true);
        a->setChecked(check);
    }
}
int MenuHandle::FindItem(int id) const
{
    for (int i = 0; i < ItemCount(); ++i)
        if (ItemId(i) == id)
            return i;
    return -1;
}
MenuHandle MenuHandle::SubMenu(int pos) const
{
    QAction* a = At(m_menu, pos);
    return MenuHandle(a ? a->menu() : nullptr);
}
bool MenuHandle::InsertItem(int pos, int id, const std::u16string& text, bool checked)
{
    if (!m_menu)
        return false;
    QAction* before = pos < 0 ? nullptr : At(m_menu, pos);
    if (pos >= 0 && !before && pos != ItemCount())
        return false;
    auto* a = new QAction(Q(text), m_menu);
    a->setProperty(kIdProperty, id);
    if (checked) {
        a->setCheckable(true);
        a->setChecked(true);
    }
    m_menu->insertAction(before, a);
    return true;
}
bool MenuHandle::AppendSeparator()
{
    if (!m_menu)
        return false;
    m_menu->addSeparator();
    return true;
}

bool MenuHandle::InsertSeparator(int pos)
{
    if (!m_menu)
        return false;
    QAction* before = pos < 0 ? nullptr : At(m_menu, pos);
    if (pos >= 0 && !before && pos != ItemCount())
        return false;
    m_menu->insertSeparator(before);
    return true;
}

bool MenuHandle::DeleteItem(int pos)
{
    QAction* a = At(m_menu, pos);
    if (!a)
        return false;
    m_menu->removeAction(a);
    if (QMenu* sub = a->menu())
        sub->deleteLater();
    else if (a->parent() == m_menu)
        delete a;
    return true;
}

PopupMenu::PopupMenu() = default;
PopupMenu::~PopupMenu() = default;

bool PopupMenu::Load(int menuId)
{
    const res::Menu* m = res::FindMenu(menuId);
    if (!m)
        return false;
    m_root = std::make_unique<QMenu>();
    Fill(m_root.get(), m->items);
    return true;
}

bool PopupMenu::IsLoaded() const { return m_root != nullptr; }
MenuHandle PopupMenu::Root() const { return MenuHandle(m_root.get()); }

void PopupMenu::SetTrackHandler(TrackHandler handler) { TrackHandlerSlot() = std::move(handler); }

int PopupMenu::Track(MenuHandle menu, Window* owner, Point screen)
{
    if (!menu.IsValid())
        return 0;
    int id = 0;
    if (TrackHandlerSlot())
        id = TrackHandlerSlot()(menu);
    else if (QAction* a = menu.Native()->exec(QPoint(screen.x, screen.y)))
        id = IdOf(a);
    if (id != 0 && owner)
        owner->OnCommand(id, Notify::Clicked, nullptr);
    return id;
}

} // namespace plat
