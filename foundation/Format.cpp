#include "foundation/Format.h"
#include "foundation/CStr.h"
#include "foundation/ShownNumber.h"
#include "platform/os/Text.h"

#include <cstdio>

wformat::wformat(const char16_t* format) : m_format(format ? format : u"") {}
wformat::wformat(std::u16string format) : m_format(std::move(format)) {}
wformat::wformat(const CStr& format) : m_format(format.Text()) {}

wformat& wformat::operator%(const CStr& value) { m_args.emplace_back(value.Text()); return *this; }
wformat& wformat::operator%(const char16_t* value) { m_args.emplace_back(std::u16string(value ? value : u"")); return *this; }
wformat& wformat::operator%(const std::u16string& value) { m_args.emplace_back(value); return *this; }
wformat& wformat::operator%(std::u16string_view value) { m_args.emplace_back(std::u16string(value)); return *this; }
wformat& wformat::operator%(const char* utf8) { m_args.emplace_back(plat::Utf8ToUtf16(utf8 ? utf8 : "")); return *this; }
wformat& wformat::operator%(const std::string& utf8) { m_args.emplace_back(plat::Utf8ToUtf16(utf8)); return *this; }
wformat& wformat::operator%(char16_t ch) { m_args.emplace_back(std::u16string(1, ch)); return *this; }
wformat& wformat::operator%(double value) { m_args.emplace_back(value); return *this; }

namespace {

struct Conversion {
    std::string flags;
    int width = -1;
    int precision = -1;
    char conv = 's';
};

std::string Printf(const std::string& fmt, auto value)
{
    char buf[512];
    int n = std::snprintf(buf, sizeof buf, fmt.c_str(), value);
    if (n < 0)
        return {};
    if (size_t(n) < sizeof buf)
        return std::string(buf, size_t(n));
    std::string big(size_t(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), fmt.c_str(), value);
    big.resize(size_t(n));
    return big;
}

std::u16string Pad(std::u16string s, const Conversion& fmt)
{
    if (fmt.precision >= 0 && s.size() > size_t(fmt.precision))
        s.resize(size_t(fmt.precision));
    if (fmt.width > 0 && s.size() < size_t(fmt.width)) {
        std::u16string pad(size_t(fmt.width) - s.size(), u' ');
        s = fmt.flags.find('-') != std::string::npos ? s + pad : pad + s;
    }
    return s;
}

std::string NumberSpec(const Conversion& fmt, const char* length, char conv)
{
    std::string f = "%" + fmt.flags;
    if (fmt.width >= 0) f += std::to_string(fmt.width);
    if (fmt.precision >= 0) f += "." + std::to_string(fmt.precision);
    return f + length + conv;
}

template <class Arg>
std::u16string FormatArg(const Arg& arg, const Conversion& fmt)
{
    const char c = fmt.conv;
    const bool integer = c == 'd' || c == 'i' || c == 'u' || c == 'x' || c == 'X' || c == 'o';
    const bool floating = c == 'f' || c == 'F' || c == 'e' || c == 'E' || c == 'g' || c == 'G';
    if (auto s = std::get_if<std::u16string>(&arg))
        return Pad(*s, fmt);
    if (auto d = std::get_if<double>(&arg)) {
        if (floating)
            return ShownPrintf(NumberSpec(fmt, "", c), *d);
        if (integer) {
            Conversion g = fmt;
            g.precision = -1;
            return ShownPrintf(NumberSpec(g, "", 'g'), *d);
        }
        Conversion g = fmt;
        return ShownPrintf(NumberSpec(g, "", 'g'), *d);
    }
    long long sv = 0;
    unsigned long long uv = 0;
    bool isSigned = false;
    if (auto i = std::get_if<long long>(&arg)) { sv = *i; uv = static_cast<unsigned long long>(*i); isSigned = true; }
    else uv = std::get<unsigned long long>(arg);
    if (c == 'c')
        return Pad(std::u16string(1, char16_t(uv)), Conversion{fmt.flags, fmt.width, -1, 's'});
    if (floating)
        return ShownPrintf(NumberSpec(fmt, "", c), isSigned ? double(sv) : double(uv));
    if (c == 'x' || c == 'X' || c == 'o' || c == 'u')
        return plat::Utf8ToUtf16(Printf(NumberSpec(fmt, "ll", c), uv));
    Conversion d = fmt;
    if (c == 's' || c == 'S')
        d.precision = -1;
    return isSigned ? plat::Utf8ToUtf16(Printf(NumberSpec(d, "ll", 'd'), sv))
                    : plat::Utf8ToUtf16(Printf(NumberSpec(d, "ll", 'u'), uv));
}

} // namespace

std::u16string wformat::str() const
{
    std::u16string out;
    size_t next = 0;
    const std::u16string& f = m_format;
    for (size_t i = 0; i < f.size(); ++i) {
        if (f[i] != u'%') {
            out += f[i];
            continue;
        }
        if (i + 1 < f.size() && f[i + 1] == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        // Positional %N%.
        size_t j = i + 1;
        while (j < f.size() && f[j] >= u'0' && f[j] <= u'9') ++j;
        if (j > i + 1 && j < f.size() && f[j] == u'%') {
            size_t n = std::stoul(plat::Utf16ToUtf8(f.substr(i + 1, j - i - 1)));
            if (n >= 1 && n <= m_args.size())
                out += FormatArg(m_args[n - 1], Conversion{});
            i = j;
            continue;
        }
        Conversion fmt;
        j = i + 1;
        while (j < f.size() && (f[j] == u'-' || f[j] == u'+' || f[j] == u' ' || f[j] == u'#' || f[j] == u'0'))
            fmt.flags += char(f[j++]);
        if (j < f.size() && f[j] >= u'0' && f[j] <= u'9') {
            fmt.width = 0;
            while (j < f.size() && f[j] >= u'0' && f[j] <= u'9') fmt.width = fmt.width * 10 + (f[j++] - u'0');
        }
        if (j < f.size() && f[j] == u'.') {
            ++j;
            fmt.precision = 0;
            while (j < f.size() && f[j] >= u'0' && f[j] <= u'9') fmt.precision = fmt.precision * 10 + (f[j++] - u'0');
        }
        while (j < f.size() && (f[j] == u'l' || f[j] == u'h' || f[j] == u'L' || f[j] == u'z' || f[j] == u'I'
                                || f[j] == u'w'))
            ++j;
        if (j >= f.size()) {
            out += f.substr(i);
            break;
        }
        char16_t conv = f[j];
        const std::u16string_view known = u"sSdiuxXocfFeEgG";
        if (known.find(conv) == std::u16string_view::npos) {
            out += f.substr(i, j - i + 1);
            i = j;
            continue;
        }
        fmt.conv = char(conv);
        if (next < m_args.size())
            out += FormatArg(m_args[next], fmt);
        ++next;
        i = j;
    }
    return out;
}
