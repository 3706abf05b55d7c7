#pragma once
// wformat: the program's format object for UTF-16 texts, used like a wide
// boost::format: wformat(u"%s of %d") % name % count, then str(). It accepts
// printf-style conversions (%s %d %i %u %x %X %o %c %f %e %g with flags,
// width and precision), positional %N% and %%. A missing argument formats as
// the empty text and surplus arguments are ignored; nothing is thrown.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

class CStr;

class wformat {
public:
    explicit wformat(const char16_t* format);
    explicit wformat(std::u16string format);
    explicit wformat(const CStr& format);

    wformat& operator%(const CStr& value);
    wformat& operator%(const char16_t* value);
    wformat& operator%(const std::u16string& value);
    wformat& operator%(std::u16string_view value);
    wformat& operator%(const char* utf8);
    wformat& operator%(const std::string& utf8);
    wformat& operator%(char16_t ch);
    wformat& operator%(double value);
    wformat& operator%(float value) { return *this % static_cast<double>(value); }
    wformat& operator%(bool value) { return *this % static_cast<long long>(value); }
    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char16_t>)
    wformat& operator%(T value)
    {
        if constexpr (std::is_signed_v<T>)
            m_args.emplace_back(static_cast<long long>(value));
        else
            m_args.emplace_back(static_cast<unsigned long long>(value));
        return *this;
    }

    std::u16string str() const;

private:
    using Arg = std::variant<std::u16string, long long, unsigned long long, double>;
    std::u16string m_format;
    std::vector<Arg> m_args;
};
