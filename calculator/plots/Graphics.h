#pragma once
// Unit texts: the calculator keeps unit names in a plain ASCII form ("m^3",
// "uPa-s", "C", "kPa") and shows them in a display form (superscripts, the
// micro and degree signs, the gauge name of a pressure unit when gauge
// pressures are chosen). Texts are UTF-8.

#include <string>
#include <string_view>

namespace praxol::Graphics {

inline constexpr std::string_view kDegreeSign = "\u00B0";
inline constexpr std::string_view kSuperscriptTwo = "\u00B2";
inline constexpr std::string_view kSuperscriptThree = "\u00B3";
inline constexpr std::string_view kMicroSign = "\u00B5";

// The display form; reads UseGaugePressure and NoSpecialSymbols.
std::string DisplayUnitText(std::string_view unit);
// The plain form: the special characters taken out (the gauge name stays).
std::string PlainUnitText(std::string_view unit);

} // namespace praxol::Graphics
