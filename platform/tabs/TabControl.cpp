#include "platform/tabs/TabControl.h"

#include <algorithm>

#include <QTabBar>

#include "platform/detail/QtConv.h"
#include "platform/window/Hook.h"

namespace plat {

using namespace detail;

namespace {
QTabBar* Bar(const Window* w) { return qobject_cast<QTabBar*>(w->Widget()); }
}

bool TabControl::CreateTabs(Window* parent, int id, const Rect& rect)
{
    if (IsCreated())
        return false;
    auto* bar = new QTabBar(parent ? parent->Widget() : nullptr);
    bar->setExpanding(false);
    bar->setDrawBase(true);
    SetWidgetId(bar, id);
    bar->setGeometry(QR(rect));
    QObject::connect(bar, &QTabBar::currentChanged, bar, [this](int) {
        if (!m_inCode)
            OnSelChange();
    });
    Bind(bar, true);
    bar->show();
    return true;
}

int TabControl::GetItemCount() const
{
    QTabBar* b = Bar(this);
    return b ? b->count() : 0;
}

int TabControl::InsertItem(int index, const std::u16string& text, int32_t data)
{
    QTabBar* b = Bar(this);
    if (!b)
        return -1;
    m_inCode = true;
    int at = b->insertTab(std::clamp(index, 0, b->count()), Q(text));
    b->setTabData(at, QVariant(data));
    m_inCode = false;
    return at;
}

bool TabControl::DeleteItem(int index)
{
    QTabBar* b = Bar(this);
    if (!b || index < 0 || index >= b->count())
        return false;
    m_inCode = true;
    b->removeTab(index);
    m_inCode = false;
    return true;
}

std::u16string TabControl::GetItemText(int index) const
{
    QTabBar* b = Bar(this);
    return b && index >= 0 && index < b->count() ? U(b->tabText(index)) : std::u16string();
}

int32_t TabControl::GetItemData(int index) const
{
    QTabBar* b = Bar(this);
    return b && index >= 0 && index < b->count() ? b->tabData(index).toInt() : 0;
}

int TabControl::GetCurSel() const
{
    QTabBar* b = Bar(this);
    return b ? b->currentIndex() : -1;
}

int TabControl::SetCurSel(int index)
{
    QTabBar* b = Bar(this);
    if (!b || index < 0 || index >= b->count())
        return -1;
    int prev = b->currentIndex();
    m_inCode = true;
    b->setCurrentIndex(index);
    m_inCode = false;
    return prev;
}

Rect TabControl::GetItemRect(int index) const
{
    QTabBar* b = Bar(this);
    if (!b || index < 0 || index >= b->count())
        return {};
    QRect r = b->tabRect(index);
    return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

} // namespace plat
