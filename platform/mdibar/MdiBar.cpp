#include "platform/mdibar/MdiBar.h"
#include "platform/window/Hook.h"

#include <QAction>
#include <QIcon>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QStatusBar>

#include "platform/detail/QtConv.h"
#include "platform/res/Resources.h"

namespace plat::mdibar {

using namespace plat::detail;

namespace {

int g_menuBarRedraws = 0;

// The bar's own position of a position as the program counts it.
int BarIndex(const MainFrame& frame, int position)
{
    return position - (IsActiveChildMaximized(frame) ? 1 : 0);
}

std::u16string ResourceMenuText(const std::string& utf8) { return U(QString::fromUtf8(utf8.c_str())); }

void FillUnitPopup(MenuRef menu, const std::vector<res::MenuItem>& items)
{
    for (const res::MenuItem& item : items) {
        if (item.separator) {
            menu.InsertSeparator(-1);
        } else if (item.popup || !item.items.empty()) {
            FillUnitPopup(menu.InsertPopup(-1, ResourceMenuText(item.text)), item.items);
        } else if (menu.InsertItem(-1, item.id, ResourceMenuText(item.text))) {
            auto* qmenu = static_cast<QMenu*>(menu.Native());
            QAction* a = qmenu->actions().last();
            a->setEnabled(!item.grayed);
            if (item.checked) {
                a->setCheckable(true);
                a->setChecked(true);
            }
        }
    }
}

QMainWindow* MainWindowOf(const MainFrame& frame) { return qobject_cast<QMainWindow*>(frame.Widget()); }

} // namespace

bool IsActiveChildMaximized(const MainFrame& frame)
{
    MdiChild* child = frame.ActiveChild();
    return child && child->IsMaximized();
}

MenuRef InsertResourcePopup(MainFrame& frame, int position, int menuId, const std::u16string& caption)
{
    const res::Menu* menu = res::FindMenu(menuId);
    MenuRef bar = frame.MenuBar();
    if (!menu || !bar.IsValid())
        return {};
    const int index = BarIndex(frame, position);
    if (index < 0 || index > bar.ItemCount())
        return {};
    const std::vector<res::MenuItem>* items = &menu->items;
    for (const res::MenuItem& item : menu->items)
        if (item.popup || !item.items.empty()) {
            items = &item.items;
            break;
        }
    MenuRef popup = bar.InsertPopup(index, caption);
    if (popup.IsValid())
        FillUnitPopup(popup, *items);
    return popup;
}

bool RemoveBarItem(MainFrame& frame, int position)
{
    MenuRef bar = frame.MenuBar();
    return bar.IsValid() && bar.DeleteItem(BarIndex(frame, position));
}

std::u16string BarItemText(const MainFrame& frame, int position)
{
    return frame.MenuBar().ItemText(BarIndex(frame, position));
}

int BarItemCount(const MainFrame& frame)
{
    return frame.MenuBar().ItemCount() + (IsActiveChildMaximized(frame) ? 1 : 0);
}

void RedrawMenuBar(MainFrame& frame)
{
    ++g_menuBarRedraws;
    if (QMainWindow* w = MainWindowOf(frame))
        if (QMenuBar* bar = w->menuBar()) {
            bar->adjustSize();
            bar->update();
        }
}

int MenuBarRedrawCount() { return g_menuBarRedraws; }

int MenuItemState(const MainFrame& frame, int commandId)
{
    QMainWindow* w = MainWindowOf(frame);
    if (!w || !w->menuBar())
        return -1;
    for (QAction* a : w->menuBar()->findChildren<QAction*>()) {
        QVariant v = a->property("platCommandId");
        if (v.isValid() && v.toInt() == commandId)
            return a->isEnabled() ? 1 : 0;
    }
    return -1;
}

void PlaceChild(MdiChild& child, Point topLeft, Size clientSize)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(child.Widget());
    if (!sub)
        return;
    if (sub->isMinimized() || sub->isMaximized())
        sub->showNormal();
    child.SetClientSize(clientSize);
    sub->move(topLeft.x, topLeft.y);
    // A place of a cascade that would put the child's foot (its buttons)
    // below the workspace moves it up, as far as needed.
    KeepInsideMdiArea(sub);
}

Point ChildPosition(const MdiChild& child)
{
    QWidget* w = child.Widget();
    return w ? Point{w->x(), w->y()} : Point{};
}

Size ChildClientSize(MdiChild& child)
{
    Window* client = child.Client();
    if (!client || !client->IsCreated())
        return {};
    const Rect r = client->GetClientRect();
    return {r.Width(), r.Height()};
}

bool SetChildIcon(MdiChild& child, int iconId)
{
    const std::vector<unsigned char>* bytes = res::Icon(iconId);
    if (!bytes || !child.Widget())
        return false;
    QPixmap pm;
    if (!pm.loadFromData(bytes->data(), static_cast<uint>(bytes->size())))
        return false;
    child.Widget()->setWindowIcon(QIcon(pm));
    child.Widget()->setProperty("platChildIconId", iconId);
    return true;
}

int ChildIconId(const MdiChild& child)
{
    if (!child.Widget())
        return 0;
    QVariant v = child.Widget()->property("platChildIconId");
    return v.isValid() ? v.toInt() : 0;
}

int StatusBarHeight(const MainFrame& frame)
{
    QMainWindow* w = MainWindowOf(frame);
    if (!w)
        return 0;
    QStatusBar* bar = w->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
    if (!bar)
        return 0;
    const int h = bar->isVisible() ? bar->height() : bar->sizeHint().height();
    return h > 0 ? h : bar->sizeHint().height();
}

} // namespace plat::mdibar
