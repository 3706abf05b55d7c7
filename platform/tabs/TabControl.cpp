#include "platform/tabs/TabControl.h"

#include <algorithm>

#include <QIcon>
#include <QPixmap>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTab>
#include <QTabBar>

#include "platform/detail/QtConv.h"
#include "platform/window/Hook.h"

namespace plat {

using namespace detail;

namespace {
QTabBar* Bar(const Window* w) { return qobject_cast<QTabBar*>(w->Widget()); }

// The strip's bar: tabs of the owner's item size, drawn by the owner while
// owner drawing is on.
class OwnerDrawTabBar : public QTabBar {
public:
    OwnerDrawTabBar(TabControl* owner, QWidget* parent) : QTabBar(parent), m_owner(owner) {}
    void Forget() { m_owner = nullptr; }

protected:
    QSize tabSizeHint(int index) const override
    {
        if (m_owner && m_owner->IsOwnerDraw()) {
            const Size s = m_owner->GetItemSize();
            if (s.cx > 0 && s.cy > 0)
                return QSize(s.cx, s.cy);
        }
        return QTabBar::tabSizeHint(index);
    }
    void paintEvent(QPaintEvent* ev) override
    {
        if (!m_owner || !m_owner->IsOwnerDraw()) {
            QTabBar::paintEvent(ev);
            return;
        }
        QPainter painter(this);
        // The strip draws each tab's frame, so that the tabs look like tabs
        // whatever their owner paints; the owner draws inside the frame.
        for (int i = 0; i < count(); ++i) {
            QStyleOptionTab option;
            initStyleOption(&option, i);
            option.text.clear();
            option.icon = QIcon();
            style()->drawControl(QStyle::CE_TabBarTabShape, &option, &painter, this);
        }
        DC dc(&painter);
        for (int i = 0; i < count(); ++i) {
            const QRect r = tabRect(i).adjusted(kFrame, kFrame, -kFrame, i == currentIndex() ? 0 : -1);
            m_owner->OnDrawItem(dc, i, {r.left(), r.top(), r.right() + 1, r.bottom() + 1}, i == currentIndex());
        }
    }

private:
    static constexpr int kFrame = 2; // the width of a tab's frame
    TabControl* m_owner;
};
}

void TabControl::SetOwnerDraw(bool on)
{
    m_ownerDraw = on;
    if (QTabBar* b = Bar(this)) {
        b->setUsesScrollButtons(!on);
        b->update();
    }
}

void TabControl::SetShortenTexts(bool on)
{
    if (QTabBar* b = Bar(this))
        b->setElideMode(on ? Qt::ElideRight : Qt::ElideNone);
}

void TabControl::SetItemSize(int width, int height)
{
    m_itemSize = {std::max(0, width), std::max(0, height)};
    if (QTabBar* b = Bar(this)) {
        // The bar measures its tabs again when a tab changes.
        b->setIconSize(b->iconSize());
        const bool was = b->blockSignals(true);
        for (int i = 0; i < b->count(); ++i)
            b->setTabText(i, b->tabText(i));
        b->blockSignals(was);
        b->updateGeometry();
        b->update();
    }
}

int TabControl::GetNaturalItemHeight() const
{
    QTabBar* b = Bar(this);
    if (!b)
        return 0;
    QTabBar probe;
    probe.setFont(b->font());
    probe.addTab(QStringLiteral("X"));
    return probe.sizeHint().height();
}

void TabControl::SetItemText(int index, const std::u16string& text)
{
    if (QTabBar* b = Bar(this))
        if (index >= 0 && index < b->count())
            b->setTabText(index, Q(text));
}

bool TabControl::SetItemData(int index, int32_t data)
{
    QTabBar* b = Bar(this);
    if (!b || index < 0 || index >= b->count())
        return false;
    b->setTabData(index, QVariant(data));
    return true;
}

void TabControl::OnDrawItem(DC& dc, int, const Rect& rect, bool selected)
{
    dc.FillRect(rect, GetSysColor(selected ? SysColor::ThreeDShadow : SysColor::ButtonFace));
}

bool TabControl::CreateTabs(Window* parent, int id, const Rect& rect)
{
    if (IsCreated())
        return false;
    auto* bar = new OwnerDrawTabBar(this, parent ? parent->Widget() : nullptr);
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
    m_itemImages.insert(m_itemImages.begin() + std::clamp(at, 0, static_cast<int>(m_itemImages.size())), -1);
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
    if (index < static_cast<int>(m_itemImages.size()))
        m_itemImages.erase(m_itemImages.begin() + index);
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

bool TabControl::ShowsWholeText(int index) const
{
    QTabBar* b = Bar(this);
    if (!b || index < 0 || index >= b->count())
        return false;
    const int text = b->fontMetrics().horizontalAdvance(b->tabText(index));
    const int frame = b->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, b);
    return b->tabRect(index).width() >= text + frame;
}

void TabControl::SetImageList(const std::vector<std::vector<unsigned char>>& images)
{
    m_imageList = images;
    for (int i = 0; i < static_cast<int>(m_itemImages.size()); ++i)
        SetItemImage(i, m_itemImages[i]);
}

bool TabControl::SetItemImage(int index, int image)
{
    QTabBar* b = Bar(this);
    if (!b || index < 0 || index >= b->count())
        return false;
    if (static_cast<int>(m_itemImages.size()) < b->count())
        m_itemImages.resize(b->count(), -1);
    m_itemImages[index] = image;
    QPixmap pm;
    if (image >= 0 && image < static_cast<int>(m_imageList.size()) && !m_imageList[image].empty())
        pm.loadFromData(m_imageList[image].data(), static_cast<uint>(m_imageList[image].size()));
    b->setTabIcon(index, pm.isNull() ? QIcon() : QIcon(pm));
    return true;
}

int TabControl::GetItemImage(int index) const
{
    return index >= 0 && index < static_cast<int>(m_itemImages.size()) ? m_itemImages[index] : -1;
}

Rect TabControl::AdjustRect(bool larger, const Rect& rect) const
{
    // The strip's frame: 2 pixels at the sides and the bottom, 2 above.
    constexpr int frame = 2;
    return larger ? Rect{rect.left - frame, rect.top - frame, rect.right + frame, rect.bottom + frame}
                  : Rect{rect.left + frame, rect.top + frame, rect.right - frame, rect.bottom - frame};
}

void TabControl::SetFixedItemWidth(int width)
{
    QTabBar* b = Bar(this);
    m_fixedWidth = std::max(0, width);
    if (!b)
        return;
    b->setStyleSheet(m_fixedWidth > 0 ? QString("QTabBar::tab { width: %1px; }").arg(m_fixedWidth) : QString());
}

} // namespace plat
