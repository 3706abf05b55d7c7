#pragma once
// Case changes of single bytes by ASCII alone, whatever the locale: for
// names, keys, file names and markers (a Turkish locale's case mapping
// would turn i into a dotted capital).

namespace plat {

constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c; }
constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? char(c - ('a' - 'A')) : c; }

} // namespace plat
