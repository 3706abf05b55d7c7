/*
 * Gives a QProgressBar a fractional range by keeping maximum and value as doubles in widget
 * properties and showing their ratio in fixed integer steps. Both setters store clamped figures,
 * then call RefreshProgress. ProgressFraction reads the bar itself, so it answers the rounded
 * position.
 */
#include "platform/window/ProgressBar.h"

#include <algorithm>

#include <QProgressBar>
#include <QVariant>

namespace plat {

namespace {
// The bar counts in these steps over the whole range.
constexpr int kProgressSteps = 10000;

QProgressBar* ProgressWidgetOf(const Window* w) { return w ? qobject_cast<QProgressBar*>(w->Widget()) : nullptr; }

void RefreshProgress(QProgressBar* b)
{
    const double max = b->property("platMaximum").toDouble();
    const double value = b->property("platValue").toDouble();
    b->setRange(0, kProgressSteps);
    // Value 1 of maximum 3 gives 3333.33 + 0.5, cut to 3333; a maximum of 0 shows an empty bar
    // instead of dividing by it.
    b->setValue(max > 0 ? static_cast<int>(std::clamp(value / max, 0.0, 1.0) * kProgressSteps + 0.5) : 0);
}
} // namespace

bool SetProgressMaximum(Window* bar, double maximum)
{
    QProgressBar* b = ProgressWidgetOf(bar);
    if (!b)
        return false;
    b->setProperty("platMaximum", std::max(0.0, maximum));
    // A lower maximum pulls the stored value down: 80 becomes 50 under a maximum of 50.
    b->setProperty("platValue", std::clamp(b->property("platValue").toDouble(), 0.0, std::max(0.0, maximum)));
    RefreshProgress(b);
    return true;
}

bool SetProgressValue(Window* bar, double value)
{
    QProgressBar* b = ProgressWidgetOf(bar);
    if (!b)
        return false;
    const double max = b->property("platMaximum").toDouble();
    // An unset maximum reads as 0 and clamps the value to 0, so the maximum must be set first.
    b->setProperty("platValue", std::clamp(value, 0.0, std::max(0.0, max)));
    RefreshProgress(b);
    return true;
}

double ProgressMaximum(const Window* bar)
{
    QProgressBar* b = ProgressWidgetOf(bar);
    return b ? b->property("platMaximum").toDouble() : 0;
}

double ProgressValue(const Window* bar)
{
    QProgressBar* b = ProgressWidgetOf(bar);
    return b ? b->property("platValue").toDouble() : 0;
}

double ProgressFraction(const Window* bar)
{
    QProgressBar* b = ProgressWidgetOf(bar);
    return b && b->maximum() > 0 ? static_cast<double>(b->value()) / b->maximum() : 0;
}

} // namespace plat
