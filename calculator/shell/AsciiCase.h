#pragma once
// Case of names, keys, unit texts and file names, letter by letter in ASCII
// whatever the user's locale: a locale's own case mapping (the Turkish
// dotted capital I of "i", the dotless small i of "I") must not change which
// unit, fluid or file a name means.

#include <string>
#include <string_view>

namespace praxol::Ascii {

constexpr char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

inline std::string Upper(std::string s)
{
    for (char& c : s)
        c = Upper(c);
    return s;
}

inline std::string Lower(std::string s)
{
    for (char& c : s)
        c = Lower(c);
    return s;
}

inline bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t k = 0; k < a.size(); ++k)
        if (Upper(a[k]) != Upper(b[k]))
            return false;
    return true;
}

} // namespace praxol::Ascii
