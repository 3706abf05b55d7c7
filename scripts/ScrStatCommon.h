#pragma once
// What the statistics items share: number texts in the classic locale, the
// decimals text of a statistic, the channel formats and units of a script
// family, and the failure and warning limits of one statistic with their
// evaluation and descriptions.

#include <cstdint>
#include <functional>
#include <istream>
#include <ostream>

#include "foundation/CStr.h"

class CReportParamTable;

namespace NScrText {
enum : int {
    Minutes = 1452,
    Yes = 1480,
    No = 1481,
    DecimalsNote = 1483,
    LabelNote = 1484,
    FailureLimitsRow = 1485,
    WarningLimitsRow = 1486,
    FailedDefault = 1487,
    Passed = 1488,
    FailureBoth = 1489,
    FailureHigh = 1490,
    FailureLow = 1491,
    WarningBoth = 1492,
    WarningLow = 1493,
    WarningHigh = 1494,
    StatusMessage = 1495,
    LimitsBoth = 1540,
    LimitsLow = 1541,
    LimitsHigh = 1542,
    WarnedDefault = 2673,
    ReportName = 2096,
    RecordingName = 2097,
    Selected = 2098,
    NotRecorded = 2211,
    NoValue = 2685,
};
}

// The number of decimals a decimals text gives: decimal digits with an
// optional sign; false for anything else, an overflow or an empty text.
bool ParseDecimalsText(const CStr& text, int& decimals);
// The value with the decimals text when that gives 0 to 9 (the shown
// decimal sign, as every number of the reports); else fallback().
CStr FormatWithDecimals(const CStr& decimals, double value, const std::function<CStr()>& fallback);

// The text of the channel's name; empty for a channel outside the table.
CStr ChannelNameText(uint16_t channel, uint32_t family);
// The unit text id of a channel for a unit choice: the unit table's id when
// the family has unit ids for the channel, else the channel's own unit id
// (0 outside the table).
uint16_t ChannelUnitTextId(uint16_t channel, uint32_t family, uint16_t unitChoice);
// The factor of a unit choice when the family has factors for the channel;
// else 1.
double ChannelUnitFactor(uint16_t channel, uint32_t family, uint16_t unitChoice);
// The number of unit choices of a channel (1 when it has no unit table).
uint16_t ChannelUnitCount(uint16_t channel, uint32_t family);
CStr TextOfId(uint16_t id);

// How a channel's values are shown: scaled to the unit of the item's unit
// choice (where limits are entered and compared), then converted into the
// unit Options > Units chooses for that unit's quantity (mmHg: the gas
// pressure, µmHg: the vacuum level, °C: the temperature). A unit of no such
// quantity, or one the quantity's chosen unit has no row for, is shown as
// it is. A level (a value, a mean, a minimum) takes the unit's offset; a
// span (a deviation, a range) only its factor.
class CScrShownUnit {
public:
    CScrShownUnit(uint16_t channel, uint32_t family, uint16_t unitChoice);
    double Level(double recorded) const { return LevelFromChoice(recorded * m_choiceFactor); }
    double Span(double recorded) const { return SpanFromChoice(recorded * m_choiceFactor); }
    double LevelFromChoice(double value) const { return value * m_factor + m_offset; }
    double SpanFromChoice(double value) const { return value * m_factor; }
    // The shown unit per unit of the choice.
    double Factor() const { return m_factor; }
    const CStr& Label() const { return m_label; }
    // A shown value in the channel's display format, its decimals adjusted
    // to the magnitude of the shown unit; empty outside the family's table.
    CStr Format(double shown) const;

private:
    bool m_known = false;
    double m_choiceFactor = 1;
    double m_factor = 1;
    double m_offset = 0;
    CStr m_label;
    char m_form = 'f';
    int m_width = 0;
    int m_decimals = 0;
};

// The failure and warning limits of one statistic.
struct SScrStatLimits {
    uint16_t failLowOn = 0, failHighOn = 0;
    double failLow = 0, failHigh = 0;
    CStr failLowMessage, failHighMessage;
    uint16_t warnLowOn = 0, warnHighOn = 0;
    double warnLow = 0, warnHigh = 0;
    CStr warnLowMessage, warnHighMessage;

    bool AnyOn() const { return failLowOn || failHighOn || warnLowOn || warnHighOn; }
};

// status 0 within, 1 failure, 2 warning, 3 no limits set, 4 no value (a
// value that is not finite: it passes no limit).
struct SScrLimitResult {
    CStr first;
    CStr second;
    int status = 3;
};

// The limit evaluation of a (scaled) value; limits are compared strictly,
// failure before warning, high before low. A value that is not finite shows
// as no value and, with limits, fails them with status 4.
SScrLimitResult EvaluateLimits(const SScrStatLimits& limits, double value, const CStr& valueText,
                               const CStr& unit, const std::function<CStr(double)>& format);
// The description of a limit pair for the settings report (" " when
// neither limit is on).
CStr DescribeLimitPair(uint16_t lowOn, uint16_t highOn, double low, double high, const CStr& unit,
                       const std::function<CStr(double)>& format);
// The enabled-statistic rows of the settings report: yes with decimals and
// label notes, then the failure and warning descriptions.
void AddStatSettingsRows(CReportParamTable& table, const CStr& label, const CStr& decimals, const CStr& customLabel,
                         const SScrStatLimits& limits, const CStr& unit, const std::function<CStr(double)>& format);

// Stored limits of n statistics (field by field: failure low-on, high-on,
// low, high; or the warning ones).
void ReadLimitFlags(std::istream& in, SScrStatLimits* limits, int n, bool warning);
void WriteLimitFlags(std::ostream& out, const SScrStatLimits* limits, int n, bool warning);
// Decimals and labels of n statistics: pairwise as wide texts, or (older
// records) the narrow decimals, then the narrow labels.
void ReadStatTexts(std::istream& in, CStr* decimals, CStr* labels, int n, bool wide);
void WriteStatTexts(std::ostream& out, const CStr* decimals, const CStr* labels, int n);
// The four limit messages of n statistics, one array after the other.
void ReadLimitMessages(std::istream& in, SScrStatLimits* limits, int n);
void WriteLimitMessages(std::ostream& out, const SScrStatLimits* limits, int n);
// Narrow text fields of older records.
CStr ReadNarrowField(std::istream& in, int bytes);
void WriteNarrowField(std::ostream& out, const CStr& text, int bytes);
