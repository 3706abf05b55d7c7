#pragma once
// Number formatters and formatted numbers.
//
// TFormatter<T> (T = double, short int, unsigned short int) knows the unit
// types of its quantity, the range and default in internal units, and two
// number formats: A for value texts (labels, tables, reports) and B for
// field texts (entry fields). Texts are written in the formatter type's
// locale (the user's, digit grouping included) and read back in it: grouping
// only between groups of integer digits (NumberReading.h), the decimal sign
// read whatever the C runtime's locale is.
//
// TFormattedNumeric<T> pairs a value in internal units with its formatter.

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <locale>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>

#include "foundation/CBaseFormatter.h"
#include "foundation/CBaseUnits.h"
#include "platform/os/Text.h"

namespace NFormatterDetail {
// The locale of each formatter type: the user's default locale, built on
// first use (the classic locale when the user's cannot be made).
std::locale& LocaleSlot(int typeIndex);
template <class T>
constexpr int TypeIndex()
{
    if constexpr (std::is_same_v<T, double>)
        return 0;
    else if constexpr (std::is_same_v<T, short>)
        return 1;
    else
        return 2;
}
// A typed number made ready for the C runtime's reading: blanks before and
// after it dropped, its grouping taken out (NumberReading.h) and its decimal
// sign made a full stop. Nothing when it holds anything but a sign, digits,
// one decimal sign and an exponent, or a misplaced grouping character.
std::optional<std::wstring> NumberText(const std::wstring& text, const std::locale& loc);
// The text with the locale's decimal separator made a full stop.
std::wstring PointDecimal(std::wstring text, const std::locale& loc);
// wcstod with the full stop as the decimal point, whatever the C runtime's
// locale.
double WcstodPoint(const wchar_t* text, wchar_t** end);
} // namespace NFormatterDetail

template <class T>
const std::locale& GetFormatterLocale()
{
    return NFormatterDetail::LocaleSlot(NFormatterDetail::TypeIndex<T>());
}
// Replaces a formatter type's locale (the start-up, and tests that pin one).
template <class T>
void SetFormatterLocale(const std::locale& loc)
{
    NFormatterDetail::LocaleSlot(NFormatterDetail::TypeIndex<T>()) = loc;
}
void SetAllFormatterLocales(const std::locale& loc);

SNumberFormat ResolveFormatForValue(const SNumberFormat& f, double value);

template <class T>
class TFormatter : public CBaseFormatter {
public:
    TFormatter(T minValue, T maxValue, T defaultValue, const SNumberFormat& formatA, const SNumberFormat& formatB,
               const CUnitsList& units = CUnitsList())
        : CBaseFormatter(units), m_min(minValue), m_max(maxValue), m_default(defaultValue), m_formatA(formatA),
          m_formatB(formatB)
    {
    }
    TFormatter(const TFormatter& other) = default;
    TFormatter& operator=(const TFormatter& other) = default;
    ~TFormatter() override = default;

    virtual SNumberFormat ResolveFormatA(double value) const { return ResolveFormatForValue(GetFormatA(), value); }
    virtual SNumberFormat GetFormatA() const { return AdjustFormatToUnits(m_formatA); }
    virtual CStr FormatA(T value) const
    {
        if constexpr (std::is_same_v<T, double>) {
            double d = FromInternal(value);
            SNumberFormat f = m_formatA.mode == 3 ? ResolveFormatA(d) : GetFormatA();
            if (value < 0)
                f.width += 1;
            return Write(f, d);
        } else {
            T n = DisplayInteger(value);
            SNumberFormat f = m_formatA.mode == 3 ? ResolveFormatA(double(n)) : GetFormatA();
            if (std::is_signed_v<T> && value < 0)
                f.width += 1;
            return Write(f, n);
        }
    }
    virtual SNumberFormat GetRawFormatA() const { return m_formatA; }
    virtual CStr FormatB(T value) const
    {
        if constexpr (std::is_same_v<T, double>) {
            double d = FromInternal(value);
            return Write(ResolveFormatB(d), d);
        } else {
            T n = DisplayInteger(value);
            return Write(ResolveFormatB(double(n)), n);
        }
    }
    virtual SNumberFormat ResolveFormatB(double value) const { return ResolveFormatForValue(GetFormatB(), value); }
    virtual SNumberFormat GetFormatB() const { return AdjustFormatToUnits(m_formatB); }
    virtual SNumberFormat GetRawFormatB() const { return m_formatB; }
    virtual double FromInternal(T value) const { return GetBaseUnits().FromInternal(double(value), m_units); }
    virtual double ToInternal(T value) const { return GetBaseUnits().ToInternal(double(value), m_units); }
    // Reads a text in the current units; false (out untouched) unless the
    // whole text is one number (of the type's range for the 16-bit types).
    virtual bool Parse(const CStr& text, T& out) const
    {
        const std::optional<std::wstring> number =
            NFormatterDetail::NumberText(plat::Utf16ToWide(text.Text()), GetFormatterLocale<T>());
        if (!number)
            return false;
        const std::wstring& w = *number;
        const wchar_t* begin = w.c_str();
        wchar_t* end = nullptr;
        if constexpr (std::is_same_v<T, double>) {
            double v = NFormatterDetail::WcstodPoint(begin, &end);
            // A number beyond the type's range ("1e309") is no infinity.
            if (end != begin + w.size() || !std::isfinite(v))
                return false;
            out = ToInternal(v);
        } else if constexpr (std::is_signed_v<T>) {
            errno = 0;
            long v = std::wcstol(begin, &end, 10);
            if (end != begin + w.size() || errno == ERANGE || v < SHRT_MIN || v > SHRT_MAX)
                return false;
            out = T(std::trunc(GetBaseUnits().ToInternal(double(v), m_units)));
        } else {
            errno = 0;
            unsigned long v = std::wcstoul(begin, &end, 10);
            if (end != begin + w.size() || errno == ERANGE || v > 65535ul)
                return false;
            out = T(std::trunc(GetBaseUnits().ToInternal(double(v), m_units)));
        }
        return true;
    }
    virtual double ToDisplayRounded(T value) const
    {
        double d = FromInternal(RoundAsShown(value));
        if constexpr (std::is_same_v<T, double>)
            return d;
        else
            return double(T(std::trunc(d)));
    }
    virtual T RoundAsShown(T value) const
    {
        T parsed{};
        return Parse(FormatA(value), parsed) ? parsed : value;
    }

    T GetMinValue() const { return m_min; }
    T GetMaxValue() const { return m_max; }
    T GetDefaultValue() const { return m_default; }

private:
    // The shown integer: the converted value truncated toward zero to 32
    // bits, of which the low 16 are kept.
    T DisplayInteger(T value) const
    {
        double d = std::trunc(FromInternal(value));
        int32_t n = (d >= 2147483647.0 || d <= -2147483648.0 || std::isnan(d)) ? 0 : int32_t(d);
        return T(uint16_t(uint32_t(n) & 0xFFFF));
    }
    template <class V>
    static CStr Write(const SNumberFormat& f, V v)
    {
        std::wostringstream out;
        out.imbue(GetFormatterLocale<T>());
        SetStreamNumberFormat(out, f);
        if constexpr (std::is_same_v<V, double>)
            out << v;
        else
            out << static_cast<long>(v);
        return CStr(plat::WideToUtf16(out.str()));
    }

    T m_min;
    T m_max;
    T m_default;
    SNumberFormat m_formatA;
    SNumberFormat m_formatB;
};

template <class T>
class TFormattedNumeric {
public:
    explicit TFormattedNumeric(const TFormatter<T>* formatter)
        : m_formatter(formatter), m_value(formatter->GetDefaultValue())
    {
    }
    TFormattedNumeric(const TFormatter<T>* formatter, T value) : m_formatter(formatter), m_value(value) {}
    TFormattedNumeric(const TFormattedNumeric& other) = default;
    TFormattedNumeric& operator=(const TFormattedNumeric& other) = default;
    virtual ~TFormattedNumeric() = default;

    virtual CStr GetValueText() const { return m_formatter->FormatA(m_value); }
    virtual CStr GetFieldText() const { return m_formatter->FormatB(m_value); }
    virtual CStr GetUnitsText() const { return m_formatter->GetUnitsLabel(); }
    virtual T ParseAndSet(const CStr& text)
    {
        T v{};
        if (ParseText(text, v))
            SetValue(v);
        return m_value;
    }
    virtual bool ParseText(const CStr& text, T& out) const { return m_formatter->Parse(text, out); }

    T GetValue() const { return m_value; }
    operator T() const { return m_value; }
    // Whether x shows differently from this value (format B, current unit).
    bool DiffersAsShown(T x) const { return m_formatter->FormatB(m_value).Text() != m_formatter->FormatB(x).Text(); }
    const TFormatter<T>* GetFormatter() const { return m_formatter; }

    // Stores x; a value that shows within the limits is clamped to them, one
    // that shows outside them is kept as it is (the caller reports it).
    T SetValue(T x)
    {
        m_value = x;
        // Within the limits the value is kept either way: no need to format
        // it to find out how it shows.
        if (m_formatter->GetMinValue() <= x && x <= m_formatter->GetMaxValue())
            return m_value;
        double r = m_formatter->ToDisplayRounded(x);
        if (m_formatter->ToDisplayRounded(m_formatter->GetMinValue()) <= r &&
            r <= m_formatter->ToDisplayRounded(m_formatter->GetMaxValue()))
            m_value = std::max(m_formatter->GetMinValue(), std::min(x, m_formatter->GetMaxValue()));
        return m_value;
    }
    T SetValueClamped(T x) { return SetValue(x); }
    // A number typed in the current units.
    T SetDisplayValue(double x)
    {
        if constexpr (std::is_same_v<T, double>)
            return SetValue(m_formatter->ToInternal(x));
        else
            return SetValue(T(std::trunc(GetBaseUnits().ToInternal(x, m_formatter->GetUnits()))));
    }

private:
    const TFormatter<T>* m_formatter;
    T m_value;
};

// The field text, one blank, then the text of textId (when not 0) or the
// number's unit text.
template <class T>
CStr FormatValueAndUnit(const TFormattedNumeric<T>& number, int textId = 0)
{
    CStr text = number.GetFieldText();
    text.AppendChar(u' ');
    text.Append(textId != 0 ? LoadUnitsText(textId) : number.GetUnitsText());
    return text;
}
