#pragma once
// The base of every number formatter: the unit types of the quantity, its
// unit label in the current units, and a fixed-point format adjusted to the
// magnitude of the current unit (psia with two decimals becomes MPa with
// four, Pa with none). Beside it: applying a number format to a wide stream,
// and the typed-character filter of entry fields.

#include <cstdint>
#include <ostream>

#include "foundation/CStr.h"
#include "foundation/CUnitsType.h"

struct SNumberFormat {
    int32_t width = 0;       // minimum width, right-aligned; <= 0: none
    int32_t precision = 0;   // decimals (modes 0, 1, 3); significant digits (mode 2)
    int32_t mode = 0;        // 0 fixed, 1 scientific, 2 significant digits, 3 by magnitude
    double fixedUpper = 0;   // mode 3: fixedLower < |v| < fixedUpper is written fixed
    double fixedLower = 0;
    int32_t sciPrecision = 0; // mode 3: precision of the scientific form

    // A fixed-point format of the given width and decimals.
    static SNumberFormat Fixed(int32_t width, int32_t precision)
    {
        SNumberFormat f;
        f.width = width;
        f.precision = precision;
        return f;
    }
};

class CBaseFormatter {
public:
    explicit CBaseFormatter(const CUnitsList& units) : m_units(units) {}
    CBaseFormatter(const CBaseFormatter& other) = default;
    CBaseFormatter& operator=(const CBaseFormatter& other) = default;
    virtual ~CBaseFormatter() { m_units.Clear(); }

    virtual CStr GetUnitsLabel() const;
    SNumberFormat AdjustFormatToUnits(const SNumberFormat& format) const;
    const CUnitsList& GetUnits() const { return m_units; }

protected:
    CUnitsList m_units;
};

std::wostream& SetStreamNumberFormat(std::wostream& stream, const SNumberFormat& format);

// Input kinds of IsAllowedInputChar (the first bit set decides).
namespace NInputFlags {
constexpr uint32_t Text = 0x0001, SignedInt = 0x0002, UnsignedInt = 0x0004, Real = 0x0008,
                   Hex = 0x0010, Printable = 0x0020, MultiLine = 0x0040, RealExp = 0x0080, Path = 0x0100,
                   PathPattern = 0x0200, FileName = 0x0400;
} // namespace NInputFlags

bool IsAllowedInputChar(char16_t ch, uint32_t flags);
