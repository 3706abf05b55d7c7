#pragma once
// Text conversions between the encodings the program meets: UTF-16 (the
// program's own text), UTF-8 (file system, toolkit, profile files) and the
// Windows-1252 code page of narrow text in old records and old logs.

#include <string>
#include <string_view>

namespace plat {

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);
// Text for a person: a name that holds bytes that are not UTF-8 (kept by
// Utf8ToUtf16 as lone surrogates, so that the name still reaches its file)
// shown as the file dialog and the desktop show it, U+FFFD for each such
// byte; the result is valid UTF-16. Other text comes back unchanged.
std::u16string ShownText(std::u16string_view text);
// The C library's wide text (UTF-32 on this system) for its locale-aware
// number and collation functions; surrogate pairs join and split.
std::wstring Utf16ToWide(std::u16string_view utf16);
std::u16string WideToUtf16(std::wstring_view wide);

// Windows-1252: bytes 0x80-0x9F map to their code page characters (the five
// undefined bytes keep their own code), every other byte to the same code.
std::u16string Cp1252ToUtf16(std::string_view narrow);
// Characters without a Windows-1252 byte become '?'.
std::string Utf16ToCp1252(std::u16string_view text);

// Simple case folding of one UTF-16 unit, the same under every locale (no
// Turkish i; beyond ASCII the C library's Unicode mapping, never into ASCII).
char16_t FoldLower(char16_t c);
char16_t FoldUpper(char16_t c);
std::u16string ToLower(std::u16string_view text);
bool EqualsNoCase(std::u16string_view a, std::u16string_view b);
bool EqualsNoCase(std::string_view utf8a, std::string_view utf8b);

} // namespace plat
