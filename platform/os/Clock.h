#pragma once
// The monotonic millisecond tick count and the user's locale date and time.

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

namespace plat {

// Milliseconds since an arbitrary start, monotonic. The 32-bit count wraps
// about every 49.7 days: compare ticks by their signed 32-bit difference.
uint64_t TickCount64();
uint32_t TickCount();
// Tests: a tick source in place of the clock (nullptr restores it).
void SetTickSourceForTesting(std::function<uint64_t()> source);

// The short date and the time of the user's locale (LC_TIME of the
// environment) for a broken-down local time; UTF-16.
std::u16string FormatLocaleShortDate(const std::tm& t);
std::u16string FormatLocaleTime(const std::tm& t);

} // namespace plat
