// Plot symbols and the plot palette.
#include <array>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "calculator/plots/Graphics.h"
#include "calculator/shell/State.h"
#include "platform/draw/Surface.h"

namespace praxol::Graphics {

namespace {

// The primitives of each symbol, separated by ";": L a chain of lines
// through the points, B a box outline and F a white filled box between two
// corners, C the circle of radius a, S the five-pointed star. A point is
// written as two factors (k, m) of the half-sizes: (x + k a, y + m b).
constexpr std::array<std::string_view, 97> kSymbols = {
    /*  1 */ "L -1 0 1 0;L 0 -1 0 1",
    /*  2 */ "L -1 -1 1 1;L 1 -1 -1 1",
    /*  3 */ "B -1 -1 1 1",
    /*  4 */ "C",
    /*  5 */ "L -1 1 1 1 0 -1 -1 1",
    /*  6 */ "L -1 -1 0 1 1 -1 -1 -1",
    /*  7 */ "L -1 0 1 0;L -0.866 1 0.866 -1;L 0.866 1 -0.866 -1",
    /*  8 */ "L -1 0 0 1 1 0 0 -1 -1 0",
    /*  9 */ "L -1 -1 1 1 -1 1 1 -1 -1 -1",
    /* 10 */ "L -1 -1 -1 1 1 -1 1 1 -1 -1",
    /* 11 */ "L -1 1 0 0;L 1 1 0 0;L 0 -1 0 0",
    /* 12 */ "L -1 1 1 1 1 -1 -1 1",
    /* 13 */ "L -1 -1 -1 1 1 -1 -1 -1",
    /* 14 */ "L -1 0 1 1 1 -1 -1 0",
    /* 15 */ "L -1 1 -1 -1 1 0 -1 1",
    /* 16 */ "L -1 -1 1 1 1 -1 -1 -1",
    /* 17 */ "L -1 -1 1 1 -1 1 -1 -1",
    /* 18 */ "L 0 0 -1 -1;L 0 0 1 -1;L 0 0 0 1",
    /* 19 */ "L 0 0 -1 -1;L 0 0 -1 1;L 0 0 1 0",
    /* 20 */ "L 0 0 1 1;L 0 0 1 -1;L 0 0 -1 0",
    /* 21 */ "L -1 0 0 1 1 0 -1 0;L 0 1 0 -1",
    /* 22 */ "L -1 0 0 -1 1 0 -1 0;L 0 1 0 -1",
    /* 23 */ "L 0 -1 -1 0 0 1 0 -1;L -1 0 1 0",
    /* 24 */ "L 0 -1 1 0 0 1 0 -1;L -1 0 1 0",
    /* 25 */ "L -1 -1 1 1 0 1 1 0 1 1",
    /* 26 */ "L 1 1 -1 -1 0 -1 -1 0 -1 -1",
    /* 27 */ "L 1 -1 -1 1 0 1 -1 0 -1 1",
    /* 28 */ "L -1 1 1 -1 0 -1 1 0 1 -1",
    /* 29 */ "L -1 1 1 1;L 0 1 0 -1",
    /* 30 */ "L -1 -1 1 -1;L 0 1 0 -1",
    /* 31 */ "L -1 0 1 0;L -1 1 -1 -1",
    /* 32 */ "L -1 0 1 0;L 1 1 1 -1",
    /* 33 */ "B -1 -1 1 1;L 0 1 0 0",
    /* 34 */ "B -1 -1 1 1;L 0 -1 0 0",
    /* 35 */ "B -1 -1 1 1;L -1 0 0 0",
    /* 36 */ "B -1 -1 1 1;L 1 0 0 0",
    /* 37 */ "C;L 0 1 0 0",
    /* 38 */ "C;L 0 -1 0 0",
    /* 39 */ "C;L -1 0 0 0",
    /* 40 */ "C;L 1 0 0 0",
    /* 41 */ "L 0 1.5 1.2 0 0 -1.5 -1.2 0 0 1.5 0 0",
    /* 42 */ "L 0 1.5 1.2 0 0 -1.5 -1.2 0 0 1.5;L 0 -1.5 0 0",
    /* 43 */ "L 0 1.5 1.2 0 0 -1.5 -1.2 0 0 1.5;L -1.2 0 0 0",
    /* 44 */ "L 0 1.5 1.2 0 0 -1.5 -1.2 0 0 1.5;L 1.2 0 0 0",
    /* 45 */ "L 0 1 1 -1 -1 -1 0 1;L 0 1 0 -1",
    /* 46 */ "L -1 1 1 1 0 -1 -1 1;L 0 1 0 -1",
    /* 47 */ "L 1 1 1 -1 -1 0 1 1;L 1 0 -1 0",
    /* 48 */ "L -1 1 -1 -1 1 0 -1 1;L 1 0 -1 0",
    /* 49 */ "L 1 1 1 -1 -1 -1 -1 1",
    /* 50 */ "L 1 -1 -1 -1 -1 1 1 1",
    /* 51 */ "L -1 -1 1 -1 1 1 -1 1",
    /* 52 */ "L -1 -1 -1 1 1 1 1 -1",
    /* 53 */ "L -1 1 0 -1 1 1",
    /* 54 */ "L -1 -1 0 1 1 -1",
    /* 55 */ "L -1 1 1 0 -1 -1",
    /* 56 */ "L 1 1 -1 0 1 -1",
    /* 57 */ "L -1 -1 -1 1 1 -1 1 1",
    /* 58 */ "L -1 1 -1 -1 1 1 1 -1",
    /* 59 */ "L -1 1 1 1 -1 -1 1 -1",
    /* 60 */ "L 1 1 -1 1 1 -1 -1 -1",
    /* 61 */ "L -1 1 1 -1 -1 -1 1 1",
    /* 62 */ "L -1 -1 1 1 -1 1 1 -1",
    /* 63 */ "L -1 1 1 -1 1 1 -1 -1",
    /* 64 */ "L 1 1 -1 -1 -1 1 1 -1",
    /* 65 */ "B -1 -1 1 1;L -1 -1 1 1",
    /* 66 */ "B -1 -1 1 1;L -1 1 1 -1",
    /* 67 */ "B -1 -1 1 1;L -1 1 1 -1;L 1 1 -1 -1",
    /* 68 */ "C;L -0.707 0.707 0.707 -0.707;L 0.707 0.707 -0.707 -0.707",
    /* 69 */ "C;L 0.707 0.707 -0.707 -0.707",
    /* 70 */ "C;L -0.707 0.707 0.707 -0.707",
    /* 71 */ "S",
    /* 72 */ "L -1 0.5 -1 -0.5 -0.5 -0.5 -0.5 -1 0.5 -1 0.5 -0.5 1 -0.5 1 0.5 0.5 0.5 0.5 1 -0.5 1 -0.5 0.5 -1 0.5",
    /* 73 */ "L -1 0 1 0;L -1 1 -1 -1;L 1 1 1 -1",
    /* 74 */ "L -1 1 1 1;L 0 1 0 -1;L -1 -1 1 -1",
    /* 75 */ "L -1 0 -1 1 1 1 1 -1 -1 -1 -1 0 1 0",
    /* 76 */ "L -1 -1 -1 1 1 1 1 -1 -1 -1 0 -1 0 1",
    /* 77 */ "C;L 1 0 -1 0",
    /* 78 */ "C;L 0 1 0 -1",
    /* 79 */ "L 0 1.5 1.2 0 0 -1.5 -1.2 0 0 1.5;L 1.1 0 -1.1 0",
    /* 80 */ "L 0 1.5 1.2 0 0 -1.5 -1.2 0 0 1.5;L 0 1.4 0 -1.4",
    /* 81 */ "L 1 -1 -1 -1 -1 1",
    /* 82 */ "L -1 1 1 1 1 -1",
    /* 83 */ "L -1 -1 1 -1 1 1",
    /* 84 */ "L -1 -1 -1 1 1 1",
    /* 85 */ "L -1 1 -1 -1;L -1 0 1 1;L -1 0 1 -1",
    /* 86 */ "L 1 1 1 -1;L 1 0 -1 1;L 1 0 -1 -1",
    /* 87 */ "L -1 -1 1 -1;L 0 -1 1 1;L 0 -1 -1 1",
    /* 88 */ "L 1 1 -1 1;L 0 1 -1 -1;L 0 1 1 -1",
    /* 89 */ "L 0 1 1 -1 -1 -1 0 1;L 0 1 0 -0.5",
    /* 90 */ "L -1 1 1 1 0 -1 -1 1;L 0 0.5 0 -1",
    /* 91 */ "L 1 1 1 -1 -1 0 1 1;L 0.5 0 -1 0",
    /* 92 */ "L -1 1 -1 -1 1 0 -1 1;L 1 0 -0.5 0",
    /* 93 */ "L 1 1 -1 1 -1 -1 1 -1;L 1 0 -1 0",
    /* 94 */ "L -1 1 1 1 1 -1 -1 -1;L 1 0 -1 0",
    /* 95 */ "L 1 1 1 -1 -1 -1 -1 1;L 0 1 0 -1",
    /* 96 */ "L 1 -1 1 1 -1 1 -1 -1;L 0 1 0 -1",
    /* 97 */ "F -1 -1 1 1",
};

constexpr std::array<plat::Color, 16> kPalette = {
    plat::Rgb(0, 0, 0),       plat::Rgb(255, 255, 0), plat::Rgb(255, 0, 255), plat::Rgb(255, 0, 0),
    plat::Rgb(0, 255, 255),   plat::Rgb(0, 255, 0),   plat::Rgb(0, 0, 255),   plat::Rgb(128, 128, 128),
    plat::Rgb(192, 192, 192), plat::Rgb(128, 128, 0), plat::Rgb(128, 0, 128), plat::Rgb(128, 0, 0),
    plat::Rgb(0, 128, 128),   plat::Rgb(0, 128, 0),   plat::Rgb(0, 0, 128),   plat::Rgb(255, 255, 255),
};

// The star's points: angles in radians of P1..P4.
constexpr double kStarAngles[4] = {5.3397, 4.0833, 0.3141, 2.8269};

void DrawPrimitive(std::string_view text, double x, double y, double a, double b, plat::Color colour,
                   plat::Surface& s)
{
    if (text.empty())
        return;
    const char kind = text[0];
    if (kind == 'C') {
        s.Circle(x, y, a, colour);
        return;
    }
    if (kind == 'S') {
        auto p = [&](int k) { return std::array<double, 2>{x + a * std::cos(kStarAngles[k]), y + b * std::sin(kStarAngles[k])}; };
        const std::array<std::array<double, 2>, 6> chain = {p(0), std::array<double, 2>{x, y + b}, p(1), p(2), p(3), p(0)};
        s.Line(chain[0][0], chain[0][1], chain[1][0], chain[1][1], colour);
        for (size_t k = 2; k < chain.size(); ++k)
            s.LineTo(chain[k][0], chain[k][1], colour);
        return;
    }
    double v[32];
    int n = 0;
    const char* c = text.data() + 1;
    const char* end = text.data() + text.size();
    while (c < end && n < 32) {
        char* next = nullptr;
        const double f = std::strtod(c, &next);
        if (next == c)
            break;
        v[n++] = f;
        c = next;
    }
    if (n < 4)
        return;
    auto px = [&](int k) { return x + v[2 * k] * a; };
    auto py = [&](int k) { return y + v[2 * k + 1] * b; };
    if (kind == 'B') {
        s.Box(px(0), py(0), px(1), py(1), colour);
    } else if (kind == 'F') {
        s.FilledBox(px(0), py(0), px(1), py(1), ColorFromIndex(15));
    } else {
        s.Line(px(0), py(0), px(1), py(1), colour);
        for (int k = 2; k < n / 2; ++k)
            s.LineTo(px(k), py(k), colour);
    }
}

} // namespace

plat::Color ColorFromIndex(int16_t colorIndex)
{
    if (colorIndex < 0 || colorIndex > 15)
        throw std::invalid_argument("colour index outside 0..15");
    return kPalette[static_cast<size_t>(colorIndex)];
}

void DrawSymbol(int16_t code, double x, double y, int16_t colorIndex, plat::Surface& target)
{
    const int shape = std::abs(static_cast<int>(code));
    const plat::Color colour = ColorFromIndex(colorIndex);
    double a = std::abs(SymbolUnitX), b = SymbolUnitY;
    const double factor = PrintingPlot != 0 ? 0.7 : code > 0 ? 0.5 : 1;
    a *= factor;
    b *= factor;
    if (shape < 1 || shape > 97)
        return;
    std::string_view rest = kSymbols[static_cast<size_t>(shape - 1)];
    while (!rest.empty()) {
        const size_t semicolon = rest.find(';');
        DrawPrimitive(rest.substr(0, semicolon), x, y, a, b, colour, target);
        rest = semicolon == std::string_view::npos ? std::string_view() : rest.substr(semicolon + 1);
    }
}

} // namespace praxol::Graphics
