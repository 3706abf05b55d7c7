// Numbers in the data files (fluid files, the mixing file, the AGA8 data) are
// written with a point, and are read so whatever locale the program that loads
// the library has set: the C library's number reading follows that locale, so
// none of it is used here.
#pragma once

#include <charconv>
#include <locale>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

namespace praxol {

// The whole of text as one number ("1.5", "-2e-3", "+4"); false when it is not one.
inline bool parseNumber(std::string_view text, double& out) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  out = v;
  return true;
}

// A stream over text that reads numbers the same in every locale.
class TextStream : public std::istringstream {
 public:
  explicit TextStream(const std::string& text) : std::istringstream(text) { imbue(std::locale::classic()); }
};

}  // namespace praxol
