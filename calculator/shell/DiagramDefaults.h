#pragma once
// The isoline-family defaults of the diagram dialog (DiagramRanges of the
// state module): family kind by name, and the From, To and Step fields.

namespace praxol::DiagramFamilies {

enum Kind { Temperature = 1, Pressure, Density, Enthalpy, Entropy, Quality };
enum Field { From = 0, To = 1, Step = 2 };
// A default that is still 0 after the defaults were computed.
inline constexpr double kUnsetDefault = 11;

} // namespace praxol::DiagramFamilies
