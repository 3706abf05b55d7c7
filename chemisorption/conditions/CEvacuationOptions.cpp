/*
 * Stores, converts, prints and edits the settings of one evacuation. The vacuum is held in two
 * forms, level and set point, and each setter derives the other; the record carries only the
 * level. The time is a bare number whose meaning depends on the unit selector, so the two must be
 * changed together or through SetTimeUnit. The sub-editor binds its fields directly to the
 * options' members, and ApplyRules decides from the option set and the flag which of them are
 * shown or enabled.
 */
#include "chemisorption/conditions/CEvacuationOptions.h"

#include <cmath>

#include "chemisorption/editors/ChemiFields.h"
#include "chemisorption/ChemiOptionSets.h"
#include "forms/CMMButtonField.h"
#include "foundation/BinaryIO.h"
#include "foundation/Format.h"
#include "reports/CReportParamTable.h"

namespace {
constexpr int kTextTime = 13166;
constexpr int kTextVacuum = 13167;
constexpr int kTextRate = 13164;
constexpr int kTextFlag = 13175;
constexpr int kTextPressure = 13165;
} // namespace

CEvacuationOptions::CEvacuationOptions(CCoordSubset* owner, int16_t timeUnit)
    : CLinkSubsetOptions(owner), m_timeUnit(timeUnit)
{
    // The unit must already be set, because SetDefaults picks the default time by it and leaves
    // the unit itself alone.
    SetDefaults();
}

CEvacuationOptions::CEvacuationOptions(const CEvacuationOptions& source, CCoordSubset* owner)
    : CDataContainer(source), CLinkSubsetOptions(owner), m_rate(source.m_rate), m_pressure(source.m_pressure),
      m_vacuumLevel(source.m_vacuumLevel), m_time(source.m_time), m_timeUnit(source.m_timeUnit),
      m_optionFlag(source.m_optionFlag)
{
    // The set point is not copied from the source but derived again from the level.
    SetVacuumLevel(m_vacuumLevel.GetValue());
}

CEvacuationOptions::CEvacuationOptions(const CEvacuationOptions& source, const TFormattedNumeric<double>& time,
                                       CCoordSubset* owner)
    : CEvacuationOptions(source, owner)
{
    // The number is taken over unconverted; the unit test only chooses the selector stored with
    // it.
    m_time = time.GetValue();
    m_timeUnit = time.GetFormatter()->GetUnits().IsOnly(Time_Hours_T::Instance()) ? Hours : Minutes;
}

CEvacuationOptions::CEvacuationOptions(double rate, double pressure, double vacuumLevel, double time,
                                       int16_t timeUnit, int16_t optionFlag, CCoordSubset* owner)
    : CLinkSubsetOptions(owner), m_rate(rate), m_pressure(pressure), m_time(time), m_timeUnit(timeUnit),
      m_optionFlag(optionFlag)
{
    SetVacuumLevel(vacuumLevel);
}

// Copies both vacuum forms as they stand and leaves the CLinkSubsetOptions base alone, so the
// target keeps its own link.
CEvacuationOptions& CEvacuationOptions::operator=(const CEvacuationOptions& other)
{
    if (this == &other)
        return *this;
    CDataContainer::operator=(other);
    m_rate = other.m_rate;
    m_pressure = other.m_pressure;
    m_vacuumLevel = other.m_vacuumLevel;
    m_setPoint = other.m_setPoint;
    m_time = other.m_time;
    m_timeUnit = other.m_timeUnit;
    m_optionFlag = other.m_optionFlag;
    return *this;
}

void CEvacuationOptions::SetDefaults()
{
    m_rate = DEvacRate();
    m_pressure = DEvacPress();
    m_vacuumLevel = DVacuumLevel();
    m_setPoint = DVacSet();
    m_time = m_timeUnit == Hours ? GetDEvacuationTimeFormatter().GetDefaultValue()
                                 : double(GetUEvacuationTimeFormatter().GetDefaultValue());
    m_optionFlag = 0;
}

// Level 0.05 gives set point 50; SetSetPoint goes the other way, 50 back to 0.05.
void CEvacuationOptions::SetVacuumLevel(double level)
{
    m_vacuumLevel = DVacuumLevel(level);
    m_setPoint = DVacSet(level * 1000.0);
}

void CEvacuationOptions::SetSetPoint(double setPoint)
{
    m_setPoint = DVacSet(setPoint);
    m_vacuumLevel = DVacuumLevel(setPoint * 0.001);
}

bool CEvacuationOptions::ReadBody(std::istream& in)
{
    const uint8_t version = GetStoredVersion();
    m_rate = DEvacRate(NBinary::GetDouble(in));
    m_pressure = DEvacPress(NBinary::GetDouble(in));
    // The third number changed meaning: a level from version 4 on, a set point before. Each goes
    // through its own setter so that both forms are filled.
    const double third = NBinary::GetDouble(in);
    if (version >= 4) {
        SetVacuumLevel(third);
        m_time = NBinary::GetDouble(in);
        m_timeUnit = NBinary::Get<int16_t>(in);
    } else {
        SetSetPoint(third);
        // Version 3 holds the time as a double in hours, versions 1 and 2 as whole minutes in 16
        // bits. Neither stores a unit, so it is set here.
        if (version == 3) {
            m_time = NBinary::GetDouble(in);
            m_timeUnit = Hours;
        } else {
            m_time = double(NBinary::Get<uint16_t>(in));
            m_timeUnit = Minutes;
        }
    }
    // Version 1 has no flag, so the member keeps the value it had before the read.
    if (version >= 2)
        m_optionFlag = NBinary::Get<int16_t>(in);
    return bool(in);
}

bool CEvacuationOptions::WriteBody(std::ostream& out) const
{
    NBinary::PutDouble(out, m_rate.GetValue());
    NBinary::PutDouble(out, m_pressure.GetValue());
    NBinary::PutDouble(out, m_vacuumLevel.GetValue());
    NBinary::PutDouble(out, m_time);
    NBinary::Put<int16_t>(out, m_timeUnit);
    NBinary::Put<int16_t>(out, m_optionFlag);
    return bool(out);
}

// 1.5 hours gives 5,400,000. An unknown unit, a negative time or NaN gives 0, and anything from
// about 1193 hours up is held at the 32-bit maximum, since converting a larger double would be
// undefined.
uint32_t CEvacuationOptions::GetTimeMilliseconds() const
{
    double ms = 0;
    if (m_timeUnit == Minutes)
        ms = m_time * 60000.0;
    else if (m_timeUnit == Hours)
        ms = m_time * 3600000.0;
    else
        return 0;
    if (!(ms > 0))
        return 0;
    return ms >= 4294967295.0 ? 0xFFFFFFFFu : uint32_t(ms);
}

// Keeps the duration and rewrites the number: 90 minutes become 1.5 hours. With any other pair of
// units the number stays as it is.
void CEvacuationOptions::SetTimeUnit(int16_t unit)
{
    if (unit == Hours && m_timeUnit == Minutes)
        m_time /= 60.0;
    else if (unit == Minutes && m_timeUnit == Hours)
        m_time *= 60.0;
    m_timeUnit = unit;
}

CStr CEvacuationOptions::GetTimeText() const
{
    if (m_timeUnit == Minutes) {
        UEvacuationTime minutes;
        // Whole minutes only, so 59.9 shows as 59. The clamp comes before the cast because a
        // double outside 0 to 65535 cannot be converted to uint16_t.
        const double whole = std::trunc(m_time);
        minutes = UEvacuationTime(uint16_t(whole < 0 ? 0 : whole > 65535 ? 65535 : whole));
        return FormatValueAndUnit(minutes);
    }
    return FormatValueAndUnit(DEvacuationTime(m_time));
}

CStr CEvacuationOptions::GetVacuumText() const
{
    // The same option selects the form that the sub-editor offers for editing.
    return IsOptionSet(NChemiOption::VacuumSetPoint) ? FormatValueAndUnit(m_setPoint) : FormatValueAndUnit(m_vacuumLevel);
}

void CEvacuationOptions::AddReportLines(CReportParamTable& table) const
{
    table.AddRow(CStr(wformat(CStr(kTextTime)) % GetTimeText()), CStr(wformat(CStr(kTextVacuum)) % GetVacuumText()));
    const bool rateInUse = IsOptionSet(NChemiOption::EvacuationRate);
    if (rateInUse)
        table.AddValueWithUnitsRow(CStr(kTextRate), m_rate);
    else
        table.AddYesNoRow(kTextFlag, m_optionFlag != 0);
    // The pressure is left out in one case only: the rate option is off and the flag is set. This
    // matches ApplyRules, which disables the pressure field then.
    if (rateInUse || m_optionFlag == 0)
        table.AddValueWithUnitsRow(CStr(kTextPressure), m_pressure);
}

// The sub-editor keeps a reference to this object, which must therefore outlive it.
CEvacuationSubEditor* CEvacuationOptions::CreateSubEditor(CMMBaseView* view, uint16_t lockMask)
{
    return new CEvacuationSubEditor(view, *this, lockMask);
}

// --- CEvacuationSubEditor ---------------------------------------------------------------

CEvacuationSubEditor::CEvacuationSubEditor(CMMBaseView* view, CEvacuationOptions& options, uint16_t lockMask)
    : CSubEditor(view), m_options(options)
{
    auto addLockable = [&](CMMField* field) {
        AddField(field);
        if (m_view)
            m_view->AddLockableField(field, lockMask);
    };
    // 1. The time, in the unit the options keep it in.
    if (options.GetTimeUnit() == CEvacuationOptions::Hours) {
        m_timeField = new CMMNumericEditField<double>(TimeId, &options.Time(), 0, 2, 616, 617,
                                                      CUnitsList(Time_Hours_T::Instance()));
        m_timeField->SetRange(0, 999.99);
    } else if (options.GetTimeUnit() == CEvacuationOptions::Minutes) {
        m_timeField = new CMMNumericEditField<double>(TimeId, &options.Time(), 0, 0, 616, 617,
                                                      CUnitsList(Time_Minutes_T::Instance()));
        m_timeField->SetRange(5, 1440);
    } else {
        m_timeField = new CMMNumericEditField<double>(TimeId, &options.Time(), 0, 2, 616, 617);
        m_timeField->SetRange(0, 1);
    }
    addLockable(m_timeField);
    // 2. The vacuum: the set point with option 1050, else the level.
    if (options.IsOptionSet(NChemiOption::VacuumSetPoint)) {
        auto* field = new CChemiCommitField(VacuumId, &options.SetPoint(), 619, 120);
        // The field writes only the set point. Without this step the level would keep its old
        // value, and as WriteBody stores the level, the edit would be lost on saving.
        field->SetOnCommit([this] { m_options.SetSetPoint(m_options.GetSetPoint().GetValue()); });
        m_vacuumField = field;
    } else {
        m_vacuumField = new CMMNumericEditField<double>(VacuumId, &options.VacuumLevel(), 619, 120);
    }
    addLockable(m_vacuumField);
    // 3. to 5.
    m_rateField = new CMMNumericEditField<double>(RateId, &options.Rate(), 122, 123);
    addLockable(m_rateField);
    m_flagField = new CMMCheckField(FlagId, &options.OptionFlag());
    addLockable(m_flagField);
    m_pressureField = new CMMNumericEditField<double>(PressureId, &options.Pressure(), 113, 614);
    addLockable(m_pressureField);
    m_flagField->SubscribeClick(this, &CEvacuationSubEditor::OnFlagClicked, FlagId);
    // Must come last, since it uses the rate, flag and pressure fields.
    ApplyRules();
}

CEvacuationSubEditor::~CEvacuationSubEditor() = default;

void CEvacuationSubEditor::ApplyRules()
{
    // With the rate option the pressure field is left as it is, the flag having no say.
    if (m_options.IsOptionSet(NChemiOption::EvacuationRate)) {
        m_flagField->Hide();
        m_rateField->Show(true);
    } else {
        m_rateField->Hide();
        m_flagField->Show(true);
        if (m_options.GetOptionFlag() != 0)
            m_pressureField->Disable();
        else if (m_flagField->IsEnabled())
            m_pressureField->Enable(true);
    }
}

void CEvacuationSubEditor::Update() { ApplyRules(); }

int CEvacuationSubEditor::OnFlagClicked(zEvent*)
{
    ApplyRules();
    return 1;
}

