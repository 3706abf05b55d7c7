/*
 * Scales a byte count down by thousands until its rounded value fits the unit.
 */
#include "platform/os/SizeText.h"

#include <charconv>
#include <cmath>
#include <iterator>

namespace plat {

std::string SizeText(uint64_t bytes)
{
    if (bytes == 1)
        return "1 byte";
    if (bytes < 1000)
        return std::to_string(bytes) + " bytes";
    static const char* const units[] = {"kB", "MB", "GB", "TB", "PB", "EB"};
    double value = static_cast<double>(bytes) / 1000.0;
    size_t unit = 0;
    // 999 940 bytes give 9999 here and stay "999.9 kB"; EB is never left.
    while (unit + 1 < std::size(units) && std::round(value * 10) >= 10000) {
        value /= 1000.0;
        ++unit;
    }
    char text[32];
    // to_chars writes no terminating null, so end bounds the text.
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 1).ptr;
    return std::string(text, end) + " " + units[unit];
}

} // namespace plat
