#pragma once
// Test helper for pictures of windows: how much text or line a part of the
// picture shows.

#include <algorithm>

#include "platform/draw/DC.h"

namespace testing_support {

// Pixels of the rectangle much darker than the background: text and lines.
inline int DarkPixels(const plat::Image& image, const plat::Rect& r)
{
    int dark = 0;
    for (int y = std::max(0, r.top); y < std::min(image.Height(), r.bottom); ++y)
        for (int x = std::max(0, r.left); x < std::min(image.Width(), r.right); ++x) {
            const plat::Color c = image.Pixel(x, y);
            const int luminance = (int(c & 0xFF) * 3 + int((c >> 8) & 0xFF) * 6 + int((c >> 16) & 0xFF)) / 10;
            dark += luminance < 90 ? 1 : 0;
        }
    return dark;
}

} // namespace testing_support
