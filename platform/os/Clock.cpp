#include "platform/os/Clock.h"
#include "platform/os/Text.h"

#include <clocale>
#include <langinfo.h>
#include <locale.h>
#include <time.h>

namespace plat {

namespace {
std::function<uint64_t()>& TickSource()
{
    static std::function<uint64_t()> source;
    return source;
}

// The program's times are local times without a zone (some locales put
// the zone's name into their time format, as "%Z %I:%M:%S %p"): the zone
// is left out, with the blank beside it.
std::string WithoutZone(const std::string& fmt)
{
    std::string out;
    for (size_t i = 0; i < fmt.size(); ++i) {
        if (fmt[i] == '%' && i + 1 < fmt.size() && (fmt[i + 1] == 'Z' || fmt[i + 1] == 'z')) {
            ++i;
            if (i + 1 < fmt.size() && fmt[i + 1] == ' ')
                ++i;
            else if (!out.empty() && out.back() == ' ')
                out.pop_back();
            continue;
        }
        out += fmt[i];
        if (fmt[i] == '%' && i + 1 < fmt.size())
            out += fmt[++i];
    }
    return out;
}

std::u16string FormatWith(const std::tm& t, nl_item item, const char* fallback)
{
    locale_t loc = ::newlocale(LC_ALL_MASK, "", static_cast<locale_t>(0));
    if (!loc)
        loc = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    std::string fmt = loc ? ::nl_langinfo_l(item, loc) : fallback;
    fmt = WithoutZone(fmt);
    if (fmt.empty())
        fmt = fallback;
    char buf[256];
    size_t n = loc ? ::strftime_l(buf, sizeof buf, fmt.c_str(), &t, loc)
                   : ::strftime(buf, sizeof buf, fmt.c_str(), &t);
    if (loc)
        ::freelocale(loc);
    return Utf8ToUtf16(std::string(buf, n));
}
} // namespace

uint64_t TickCount64()
{
    if (TickSource())
        return TickSource()();
    timespec ts;
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
}

uint32_t TickCount() { return static_cast<uint32_t>(TickCount64()); }

void SetTickSourceForTesting(std::function<uint64_t()> source) { TickSource() = std::move(source); }

std::u16string FormatLocaleShortDate(const std::tm& t) { return FormatWith(t, D_FMT, "%m/%d/%y"); }
std::u16string FormatLocaleTime(const std::tm& t) { return FormatWith(t, T_FMT, "%H:%M:%S"); }

} // namespace plat
