#pragma once
// The saturation pressure (Po) and saturation temperature quantities with
// their program-wide formatters, and the value cell of the log views.

#include "foundation/GlobalFormatters.h"

TFormatter<double>& GetPoPressFormatter();
TFormatter<double>& GetPsatTemperatureFormatter();

PALISOR_QUANTITY_CLASS(DPoPress, double, GetPoPressFormatter)
PALISOR_QUANTITY_CLASS(DPsatTemperature, double, GetPsatTemperatureFormatter)

// A log view cell: a number or a text.
class CLogValueCell {
public:
    CLogValueCell() = default;
    explicit CLogValueCell(double number) : m_isNumber(true), m_number(number) {}
    explicit CLogValueCell(const CStr& text) : m_text(text) {}

    bool IsNumber() const { return m_isNumber; }
    double GetNumber() const { return m_isNumber ? m_number : 0.0; }
    const CStr& GetText() const;

private:
    bool m_isNumber = false;
    double m_number = 0;
    CStr m_text;
};
