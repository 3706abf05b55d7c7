/*
 * Turns channel values and statistics into report text and judges them against limits. Channel
 * names, formats and unit choices come from the script family's tables, and CScrShownUnit adds the
 * display unit set in the base units, doing all its lookups in the constructor so that later calls
 * only calculate and print. The limit functions compare and describe numbers already scaled by the
 * caller and get their texts through a format callback. The read and write functions at the end
 * share a fixed field order, which both sides have to keep.
 */
#include "scripts/ScrStatCommon.h"

#include <cmath>
#include <string>
#include <vector>

#include "foundation/BinaryIO.h"
#include "foundation/CBaseFormatter.h"
#include "foundation/CBaseUnits.h"
#include "foundation/Format.h"
#include "foundation/ShownNumber.h"
#include "reports/CReportParamTable.h"
#include "scripts/CScrFamily.h"

namespace {

// Null means that the family has no such channel; the functions below test for it and fall back to
// an empty text, id 0, factor 1 or count 1.
const CScrChannelDesc* Channel(uint16_t channel, uint32_t family)
{
    return GetScriptFamily(family).GetChannel(channel);
}

} // namespace

// Writes decimals only on success, so a caller's preset survives a rejected text. "+2" gives 2;
// "-", " 2" and "2x" give false.
bool ParseDecimalsText(const CStr& text, int& decimals)
{
    const std::u16string& s = text.Text();
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
        negative = s[i] == u'-';
        ++i;
    }
    if (i >= s.size())
        return false;
    long long value = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < u'0' || s[i] > u'9')
            return false;
        value = value * 10 + (s[i] - u'0');
        // Leaving the loop here keeps a long run of digits from overflowing value. 2147483648
        // itself passes, because with a minus sign it is the smallest int; without one the range
        // test after the loop rejects it.
        if (value > 2147483648LL)
            return false;
    }
    if (negative)
        value = -value;
    if (value > 2147483647LL || value < -2147483648LL)
        return false;
    decimals = int(value);
    return true;
}

CStr FormatWithDecimals(const CStr& decimalsText, double value, const std::function<CStr()>& fallback)
{
    int decimals = 0;
    // A text can parse and still use the fallback: "10" and "-1" are valid numbers but lie outside
    // 0 to 9.
    if (ParseDecimalsText(decimalsText, decimals) && decimals >= 0 && decimals <= 9)
        return ShownNumber(value, 'f', decimals);
    return fallback();
}

// Id 0 stands for no text and gives an empty string instead of being looked up.
CStr TextOfId(uint16_t id) { return id ? CStr(int(id)) : CStr(); }

CStr ChannelNameText(uint16_t channel, uint32_t family)
{
    const CScrChannelDesc* desc = Channel(channel, family);
    return desc ? TextOfId(desc->nameId) : CStr();
}

uint16_t ChannelUnitTextId(uint16_t channel, uint32_t family, uint16_t unitChoice)
{
    const CScrChannelDesc* desc = Channel(channel, family);
    if (!desc)
        return 0;
    const SScrUnitChoice* units = GetScriptFamily(family).GetUnitChoice(channel);
    // The ids are tested apart from the factors, since a table may hold one without the other. A
    // choice at or beyond count takes the channel's own unit here and factor 1 in
    // ChannelUnitFactor, so label and scale still agree.
    if (units && units->unitIds && unitChoice < units->count)
        return units->unitIds[unitChoice];
    return desc->unitId;
}

double ChannelUnitFactor(uint16_t channel, uint32_t family, uint16_t unitChoice)
{
    if (!Channel(channel, family))
        return 1;
    const SScrUnitChoice* units = GetScriptFamily(family).GetUnitChoice(channel);
    if (units && units->factors && unitChoice < units->count)
        return units->factors[unitChoice];
    return 1;
}

namespace {

// The quantity whose internal unit a channel unit text names.
const CUnitsType* QuantityOfUnitText(uint16_t unitTextId)
{
    // Other ids give null, which makes CScrShownUnit show the value in the unit of the choice
    // without a further conversion.
    switch (unitTextId) {
    case 1140: return &GasPressure_T::Instance();      // mmHg
    case 1189: return &GasVacLevel_T::Instance();      // µmHg
    case 1126: return &AbsTempInternalC_T::Instance(); // °C
    default: return nullptr;
    }
}

} // namespace

// Conversion has two stages: the choice's factor, then the factor and offset of the display unit.
// With a choice factor of 1, a row factor of 1.8 and an offset of 32, Level(100) gives 212 but
// Span(100) gives 180.
CScrShownUnit::CScrShownUnit(uint16_t channel, uint32_t family, uint16_t unitChoice)
{
    const CScrChannelDesc* desc = Channel(channel, family);
    if (!desc)
        return;
    // Set before the early returns below, so a channel whose unit has no quantity still formats
    // its values; only an unknown channel makes Format return an empty text.
    m_known = true;
    m_form = desc->exponent ? 'e' : 'f';
    m_width = desc->width;
    m_decimals = desc->decimals;
    m_choiceFactor = ChannelUnitFactor(channel, family, unitChoice);
    const uint16_t unitText = ChannelUnitTextId(channel, family, unitChoice);
    m_label = TextOfId(unitText);
    const CUnitsType* quantity = QuantityOfUnitText(unitText);
    if (!quantity)
        return;
    const CUnitsList units(*quantity);
    const SUnitRow* row = quantity->FindRow(int16_t(GetBaseUnits().GetCurrentUnit(*quantity)));
    // Without a row the factor stays 1, the offset 0 and the label that of the choice, so number
    // and label still belong together.
    if (!row)
        return;
    m_factor = row->factor;
    m_offset = row->offset;
    m_label = GetBaseUnits().GetUnitsLabel(units, true);
    // Fixed notation needs other decimals when the unit changes the magnitude of the number.
    // Exponent notation keeps its significant digits at any magnitude, so it stays with the
    // channel's own width and decimals.
    if (!desc->exponent) {
        const SNumberFormat shown =
            CBaseFormatter(units).AdjustFormatToUnits(SNumberFormat::Fixed(desc->width, desc->decimals));
        m_width = shown.width;
        m_decimals = shown.precision;
    }
}

CStr CScrShownUnit::Format(double shown) const
{
    return m_known ? ShownNumber(shown, m_form, m_decimals, m_width) : CStr();
}

uint16_t ChannelUnitCount(uint16_t channel, uint32_t family)
{
    if (!Channel(channel, family))
        return 1;
    const SScrUnitChoice* units = GetScriptFamily(family).GetUnitChoice(channel);
    return units && units->count > 0 ? uint16_t(units->count) : 1;
}

// v is used only for comparing, valueText only for showing. Without limits, first holds the value
// and second the unit; with limits, first stays empty and second holds the whole message. With
// failHigh 10 and warnHigh 8 on, 10.5 gives status 1, while 10 is not above 10 and gives status 2.
SScrLimitResult EvaluateLimits(const SScrStatLimits& l, double v, const CStr& valueText, const CStr& unit,
                               const std::function<CStr(double)>& format)
{
    SScrLimitResult result;
    const bool noValue = !std::isfinite(v);
    if (!l.AnyOn()) {
        result.first = noValue ? CStr(NScrText::NoValue) : valueText;
        result.second = unit;
        result.status = 3;
        return result;
    }
    CStr statusText;
    int status = 0;
    auto failure = [&](const CStr& message) {
        statusText = message.IsEmpty() ? CStr(NScrText::FailedDefault) : message;
        status = 1;
    };
    auto warning = [&](const CStr& message) {
        statusText = message.IsEmpty() ? CStr(NScrText::WarnedDefault) : message;
        status = 2;
    };
    // Must come before the comparisons: each of them is false for NaN, which would otherwise end
    // up as passed. The statistic's own failure messages are not used in this case.
    if (noValue) {
        statusText = CStr(NScrText::FailedDefault);
        status = 4;
    } else if (l.failHighOn && v > l.failHigh)
        failure(l.failHighMessage);
    else if (l.failLowOn && v < l.failLow)
        failure(l.failLowMessage);
    else if (l.warnHighOn && v > l.warnHigh)
        warning(l.warnHighMessage);
    else if (l.warnLowOn && v < l.warnLow)
        warning(l.warnLowMessage);
    else
        statusText = CStr(NScrText::Passed);

    CStr message(wformat(CStr(NScrText::StatusMessage)) % statusText % (noValue ? CStr(NScrText::NoValue) : valueText) %
                 unit);
    // The limits that are on are added whatever the outcome, so a passed value also shows what it
    // was tested against. The case with both on comes first, as a single-limit branch would drop
    // the other one.
    if (l.failLowOn && l.failHighOn)
        message.Append(CStr(wformat(CStr(NScrText::FailureBoth)) % format(l.failLow) % format(l.failHigh) % unit));
    else if (l.failHighOn)
        message.Append(CStr(wformat(CStr(NScrText::FailureHigh)) % format(l.failHigh) % unit));
    else if (l.failLowOn)
        message.Append(CStr(wformat(CStr(NScrText::FailureLow)) % format(l.failLow) % unit));
    if (l.warnLowOn && l.warnHighOn)
        message.Append(CStr(wformat(CStr(NScrText::WarningBoth)) % format(l.warnLow) % format(l.warnHigh) % unit));
    else if (l.warnHighOn)
        message.Append(CStr(wformat(CStr(NScrText::WarningHigh)) % format(l.warnHigh) % unit));
    else if (l.warnLowOn)
        message.Append(CStr(wformat(CStr(NScrText::WarningLow)) % format(l.warnLow) % unit));
    result.second = message;
    result.status = status;
    return result;
}

CStr DescribeLimitPair(uint16_t lowOn, uint16_t highOn, double low, double high, const CStr& unit,
                       const std::function<CStr(double)>& format)
{
    if (lowOn && highOn)
        return CStr(wformat(CStr(NScrText::LimitsBoth)) % format(low) % format(high) % unit);
    if (lowOn)
        return CStr(wformat(CStr(NScrText::LimitsLow)) % format(low) % unit);
    if (highOn)
        return CStr(wformat(CStr(NScrText::LimitsHigh)) % format(high) % unit);
    // AddStatSettingsRows recognizes this placeholder by its length of 1; a longer one would
    // appear there as a limits row.
    return CStr(u" ");
}

// The row says yes without any test, so the caller decides whether the statistic is on.
void AddStatSettingsRows(CReportParamTable& table, const CStr& label, const CStr& decimals, const CStr& customLabel,
                         const SScrStatLimits& l, const CStr& unit, const std::function<CStr(double)>& format)
{
    CStr value(NScrText::Yes);
    if (!decimals.IsEmpty()) {
        value.Append(CStr(NScrText::DecimalsNote));
        value.Append(decimals);
    }
    if (!customLabel.IsEmpty()) {
        value.Append(CStr(NScrText::LabelNote));
        value.Append(customLabel);
    }
    // Has to precede the limit rows, which carry an empty label and read as a continuation of this
    // one.
    table.AddRow(label, value);
    const CStr failure = DescribeLimitPair(l.failLowOn, l.failHighOn, l.failLow, l.failHigh, unit, format);
    const CStr warning = DescribeLimitPair(l.warnLowOn, l.warnHighOn, l.warnLow, l.warnHigh, unit, format);
    if (failure.GetLength() > 1)
        table.AddRow(CStr(), CStr(wformat(CStr(NScrText::FailureLimitsRow)) % failure));
    if (warning.GetLength() > 1)
        table.AddRow(CStr(), CStr(wformat(CStr(NScrText::WarningLimitsRow)) % warning));
}

// One pass per field, because the stream holds whole arrays. For n = 2 the order is low-on 0,
// low-on 1, high-on 0, high-on 1, then the low and the high values likewise. Messages are stored
// separately, and the stream state is left for the caller to test.
void ReadLimitFlags(std::istream& in, SScrStatLimits* l, int n, bool warning)
{
    for (int i = 0; i < n; ++i)
        (warning ? l[i].warnLowOn : l[i].failLowOn) = NBinary::Get<uint16_t>(in);
    for (int i = 0; i < n; ++i)
        (warning ? l[i].warnHighOn : l[i].failHighOn) = NBinary::Get<uint16_t>(in);
    for (int i = 0; i < n; ++i)
        (warning ? l[i].warnLow : l[i].failLow) = NBinary::GetDouble(in);
    for (int i = 0; i < n; ++i)
        (warning ? l[i].warnHigh : l[i].failHigh) = NBinary::GetDouble(in);
}

// The four passes mirror ReadLimitFlags; merging them into one loop would change the stored order
// for n above 1.
void WriteLimitFlags(std::ostream& out, const SScrStatLimits* l, int n, bool warning)
{
    for (int i = 0; i < n; ++i)
        NBinary::Put<uint16_t>(out, warning ? l[i].warnLowOn : l[i].failLowOn);
    for (int i = 0; i < n; ++i)
        NBinary::Put<uint16_t>(out, warning ? l[i].warnHighOn : l[i].failHighOn);
    for (int i = 0; i < n; ++i)
        NBinary::PutDouble(out, warning ? l[i].warnLow : l[i].failLow);
    for (int i = 0; i < n; ++i)
        NBinary::PutDouble(out, warning ? l[i].warnHigh : l[i].failHigh);
}

void ReadStatTexts(std::istream& in, CStr* decimals, CStr* labels, int n, bool wide)
{
    if (wide) {
        // Stops once the stream fails, leaving the remaining entries as they were.
        for (int i = 0; i < n && in; ++i) {
            decimals[i].Read(in);
            labels[i].Read(in);
        }
        return;
    }
    // The narrow form is grouped, not paired: with n = 3, three 2-byte decimals fields come before
    // three 16-byte label fields.
    for (int i = 0; i < n; ++i)
        decimals[i] = ReadNarrowField(in, 2);
    for (int i = 0; i < n; ++i)
        labels[i] = ReadNarrowField(in, 16);
}

// Writes the wide form only, so it has to be read back with wide set to true.
void WriteStatTexts(std::ostream& out, const CStr* decimals, const CStr* labels, int n)
{
    for (int i = 0; i < n; ++i) {
        decimals[i].Write(out);
        labels[i].Write(out);
    }
}

namespace {
// This order is the stored order. Changing it would keep reading and writing consistent with each
// other but misread data already stored.
CStr SScrStatLimits::* const kLimitMessages[] = {&SScrStatLimits::failLowMessage, &SScrStatLimits::failHighMessage,
                                                 &SScrStatLimits::warnLowMessage, &SScrStatLimits::warnHighMessage};
}

void ReadLimitMessages(std::istream& in, SScrStatLimits* limits, int n)
{
    for (CStr SScrStatLimits::*message : kLimitMessages)
        for (int i = 0; i < n && in; ++i)
            (limits[i].*message).Read(in);
}

void WriteLimitMessages(std::ostream& out, const SScrStatLimits* limits, int n)
{
    for (CStr SScrStatLimits::*message : kLimitMessages)
        for (int i = 0; i < n; ++i)
            (limits[i].*message).Write(out);
}

CStr ReadNarrowField(std::istream& in, int bytes)
{
    CStr text;
    text.ReadNarrow(in, bytes);
    return text;
}

// Writes exactly the given number of bytes. The zero-filled buffer supplies the padding, and the
// last byte stays zero as terminator, so a 16-byte field holds at most 15 characters and longer
// text is cut. A null narrow text gives a field of zeros.
void WriteNarrowField(std::ostream& out, const CStr& text, int bytes)
{
    std::vector<char> field(size_t(bytes), 0);
    const char* narrow = text.GetNarrow();
    for (int i = 0; narrow && narrow[i] && i < bytes - 1; ++i)
        field[size_t(i)] = narrow[i];
    out.write(field.data(), bytes);
}
