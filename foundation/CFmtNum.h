#pragma once
// The number-format expansion interface: what a number format expands to
// (a value's text, its units, its label). The converters the formatters use
// derive from CExpandType; the base answers an empty text where a converter
// has nothing of its own to add, and leaves the conversions themselves to
// the converter.

#include "foundation/CStr.h"

namespace CFmtNum {

// The text one expansion gives; empty when there is nothing to show.
struct SExpansion {
    CStr text;
    bool IsEmpty() const { return text.IsEmpty(); }
};

class CExpandType {
public:
    virtual ~CExpandType() = default;

    // The expansion of a format text for the converter's value.
    virtual SExpansion Expand(const CStr& /*format*/) const { return SExpansion{}; }
    // The units the value is shown in.
    virtual CStr GetUnitsText() const { return CStr(); }
    // The value in the units shown.
    virtual double GetDisplayValue() const = 0;
    // The label of the quantity.
    virtual CStr GetLabelText() const { return CStr(); }

    // What every converter supplies.
    virtual double ToDisplay(double internalValue) const = 0;
    virtual double ToInternal(double displayValue) const = 0;
    virtual CStr FormatValue(double internalValue) const = 0;
    virtual bool ParseValue(const CStr& text, double& internalValue) const = 0;
};

} // namespace CFmtNum
