// Round axis ranges and tick steps.
#include <cmath>

#include "calculator/plots/Graphics.h"

namespace praxol::Graphics {

namespace {

double Int(double v) { return std::floor(v); }

// Leading digit of a range -> step factor.
double StepFactor(double n)
{
    if (n == 0)
        return 0.2;
    if (n == 1)
        return 0.25;
    if (n == 2)
        return 0.5;
    if (n >= 3 && n <= 5)
        return 1;
    if (n >= 6 && n <= 8)
        return 2;
    return 3;
}

// Whole mantissa of a step -> minor step factor (times 10^e), or the minor
// step itself (unscaled) for any other mantissa.
double MinorFactor(double g, double decade)
{
    if (g == 1)
        return 0.2 * decade;
    if (g == 2)
        return 0.5 * decade;
    if (g == 3 || g == 4 || g == 5 || g == 7 || g == 9)
        return decade;
    if (g == 6 || g == 8 || g == 10)
        return 2 * decade;
    return 1;
}

} // namespace

void NiceAxisStep(double min, double max, double& step)
{
    const double e = max - min > 0 ? Int(Log10(max - min)) : 0;
    if (step != 0) {
        const double m = step / std::pow(10.0, Int(Log10(step)));
        if (m == 1 || m == 2 || m == 2.5 || m == 5)
            return;
    }
    const double n = Int((max - min) / std::pow(10.0, e));
    step = std::pow(10.0, e) * StepFactor(n);
}

void NiceAxisRange(double& min, double& max, double& step, int16_t logAxis)
{
    if (min > max)
        std::swap(min, max);
    if (logAxis == 0) {
        NiceAxisStep(min, max, step);
        if (!(step != 0) || !std::isfinite(step))
            return;
        min = Int(min / step + 0.01) * step;
        if (std::abs(max / step) < 1e9)
            max = std::nearbyint(max / step + 0.51) * step;
        return;
    }
    double e = 0;
    if (min > 0)
        e = Int(Log10(min));
    min = std::pow(10.0, e);
    if (max > 0)
        e = Int(Log10(max));
    max = std::pow(10.0, e + 1);
    step = 1;
}

double MinorTickStep(double step)
{
    const double e = Int(Log10(step));
    const double decade = std::pow(10.0, e);
    const double g = Int(step / decade + 1e-10);
    const double c = step / decade;
    if (std::abs(step - decade * g) < 1e-10)
        return MinorFactor(g, decade);
    if (c == 2.5)
        return 0.5 * decade;
    return step / 5;
}

} // namespace praxol::Graphics
