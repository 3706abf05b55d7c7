/*
 * Shows either one text line or a row of part labels inside a sunken frame, all of them child
 * labels found again by object name at each use, so no label pointers are kept. SetParts makes the
 * number of labels match the list of edges, and Relayout then places them and shows the set that
 * the current mode calls for. Create must come first for texts and parts to be taken; the simple
 * flag alone is remembered without a bar.
 */
#include "platform/window/StatusBar.h"

#include <QFrame>
#include <QLabel>

#include "platform/detail/QtConv.h"
#include "platform/window/Hook.h"

namespace plat {

using namespace detail;

namespace {
const char* const SimpleLabel = "platStatusSimple";
const char* const PartLabel = "platStatusPart";

QLabel* SimpleOf(QWidget* bar) { return bar ? bar->findChild<QLabel*>(QLatin1String(SimpleLabel)) : nullptr; }
QList<QLabel*> PartsOf(QWidget* bar)
{
    return bar ? bar->findChildren<QLabel*>(QLatin1String(PartLabel)) : QList<QLabel*>();
}
} // namespace

bool StatusBar::Create(Window* parent, const Rect& rect, int id, bool visible)
{
    if (IsCreated() || !parent || !parent->Widget())
        return false;
    auto* bar = new QFrame(parent->Widget());
    bar->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    SetWidgetId(bar, id);
    bar->setGeometry(QR(rect));
    auto* simple = new QLabel(bar);
    simple->setObjectName(QLatin1String(SimpleLabel));
    simple->setGeometry(2, 0, std::max(0, rect.Width() - 4), rect.Height());
    simple->setVisible(false);
    Bind(bar, true);
    bar->setVisible(visible);
    return true;
}

void StatusBar::SetSimple(bool simple)
{
    m_simple = simple;
    Relayout();
}

void StatusBar::SetSimpleText(const std::u16string& text)
{
    if (QLabel* l = SimpleOf(Widget()))
        l->setText(Q(text));
}

std::u16string StatusBar::GetSimpleText() const
{
    QLabel* l = SimpleOf(Widget());
    return l ? U(l->text()) : std::u16string();
}

// Existing labels keep their text when the number of parts changes: surplus ones go from the end
// and new ones start empty. Without a bar the old edges stay, so GetPartCount does not change.
void StatusBar::SetParts(const std::vector<int>& rightEdges)
{
    QWidget* bar = Widget();
    if (!bar)
        return;
    m_parts = rightEdges;
    QList<QLabel*> labels = PartsOf(bar);
    while (labels.size() > static_cast<int>(m_parts.size())) {
        delete labels.back();
        labels.pop_back();
    }
    while (labels.size() < static_cast<int>(m_parts.size())) {
        auto* l = new QLabel(bar);
        l->setObjectName(QLatin1String(PartLabel));
        labels.push_back(l);
    }
    Relayout();
}

void StatusBar::SetPartText(int part, const std::u16string& text)
{
    QList<QLabel*> labels = PartsOf(Widget());
    if (part >= 0 && part < labels.size())
        labels[part]->setText(Q(text));
}

std::u16string StatusBar::GetPartText(int part) const
{
    QList<QLabel*> labels = PartsOf(Widget());
    return part >= 0 && part < labels.size() ? U(labels[part]->text()) : std::u16string();
}

// Relies on one entry of m_parts for each part label, which SetParts ensures before it calls here.
// Labels made after the bar was shown would stay hidden without the setVisible calls.
void StatusBar::Relayout()
{
    QWidget* bar = Widget();
    if (!bar)
        return;
    const int h = bar->height();
    if (QLabel* s = SimpleOf(bar)) {
        s->setGeometry(2, 0, std::max(0, bar->width() - 4), h);
        s->setVisible(m_simple);
    }
    QList<QLabel*> labels = PartsOf(bar);
    int left = 0;
    for (int i = 0; i < labels.size(); ++i) {
        // Edges 100, 250 and -1 on a bar 400 wide give labels at x 2, 102 and 252 with widths 96,
        // 146 and 146.
        int right = m_parts[i] < 0 ? bar->width() : m_parts[i];
        labels[i]->setGeometry(left + 2, 0, std::max(0, right - left - 4), h);
        labels[i]->setVisible(!m_simple);
        left = right;
    }
}

} // namespace plat
