/*
 * Reads, writes, edits and reports the heating steps of a degas programme. A table record nests
 * one record per step in use, and reading brings the older layouts into the current members, so
 * the code that follows deals with a single form. Steps sit packed at the front of a fixed array,
 * and the count marks where the valid ones end. Each step carries three ramp rates side by side;
 * the table's degas type picks the one that the report prints.
 */
#include "gasads/conditions/CDegasTable.h"

#include <algorithm>
#include <cmath>

#include "foundation/BinaryIO.h"
#include "foundation/CBaseUnits.h"
#include "foundation/Format.h"
#include "foundation/GlobalFormatters.h"
#include "foundation/NMeta.h"
#include "gasads/conditions/CondMeta.h"
#include "reports/CReportColumnTable.h"

namespace {
// The text of the id is a format string that receives the temperature label of the base units, so
// the heading follows the unit setting. The ramp rate column is headed this way too.
CStr DegasTableTemperatureHeading(int textId)
{
    return CStr(wformat(CStr(textId)) % GetBaseUnits().GetUnitsLabel(CUnitsList(AbsTempInternalC_T::Instance()), true));
}

// A soak temperature whose shown value lies outside the shown limits takes
// the nearer limit.
DSoakTemp ClampedSoakTemp(double value)
{
    const TFormatter<double>& f = GetSoakTempFormatter();
    // A fixed format rounds in order, so a value within the limits shows
    // within the shown limits: kept without formatting it.
    if (f.GetMinValue() <= value && value <= f.GetMaxValue())
        return DSoakTemp(value);
    // Beyond the limits the rounded display values decide, so a value that still shows as the
    // limit keeps its stored digits. With an upper limit of 350 shown in whole degrees, 350.3
    // stays as it is, while 351 becomes the limit.
    const double shown = f.ToDisplayRounded(value);
    if (shown < f.ToDisplayRounded(f.GetMinValue()))
        return DSoakTemp(f.GetMinValue());
    if (shown > f.ToDisplayRounded(f.GetMaxValue()))
        return DSoakTemp(f.GetMaxValue());
    return DSoakTemp(value);
}
} // namespace

CStr DegasTypeText(long long type)
{
    switch (type) {
    case 0:
        return CStr(8702);
    case 1:
        return CStr(8703);
    case 2:
        return CStr(8704);
    case 3:
        return CStr(3533);
    default:
        return CStr(3433);
    }
}

// ---- one step -----------------------------------------------------------------------------

void CDegasTableEntry::SetDefaults()
{
    m_soakTemp = DSoakTemp();
    m_spRampRate = DSPRampRate();
    m_svRampRate = DQDRampRate();
    m_mantleRampRate = DHeatingMantleRampRate();
    m_soakTime = UISoakTime();
}

// The stored version selects the layout. Version 1 leaves the second and third ramp rates
// untouched and version 2 the second, so the table sets an entry's defaults before reading it.
bool CDegasTableEntry::ReadBody(std::istream& in)
{
    const uint8_t version = GetStoredVersion();
    if (version == 1) {
        m_soakTemp = DSoakTemp(double(NBinary::Get<uint16_t>(in)));
        m_spRampRate = DSPRampRate(double(NBinary::Get<uint16_t>(in)));
        // The signed 16-bit value is reinterpreted as unsigned: -1 would become 65535.
        m_soakTime = UISoakTime(uint16_t(NBinary::Get<int16_t>(in)));
        return bool(in);
    }
    const double soak = NBinary::GetDouble(in);
    if (version == 2) {
        // A whole-number ramp rate of the older unit, as it showed.
        const unsigned short old = NBinary::Get<uint16_t>(in);
        // Truncation drops the fraction after the unit conversion, so 9.8 is kept as 9.
        m_spRampRate = DSPRampRate(std::trunc(GetUIRampRateFormatter().FromInternal(old)));
        // Versions 2 and 3 hold no mantle rate, so it takes over the number of the first rate.
        m_mantleRampRate.SetValue(m_spRampRate.GetValue());
    } else {
        m_spRampRate = DSPRampRate(NBinary::GetDouble(in));
        m_svRampRate = DQDRampRate(NBinary::GetDouble(in));
        if (version == 3)
            m_mantleRampRate.SetValue(m_spRampRate.GetValue());
        else
            m_mantleRampRate = DHeatingMantleRampRate(NBinary::GetDouble(in));
    }
    m_soakTime = UISoakTime(NBinary::Get<uint16_t>(in));
    m_soakTemp = ClampedSoakTemp(soak);
    return bool(in);
}

bool CDegasTableEntry::WriteBody(std::ostream& out) const
{
    // The order must match the version 4 branch of ReadBody. Four doubles and the u16 make 34
    // bytes, and the version byte brings the record to RecordSize; a new field needs a new version
    // and a new size.
    NBinary::PutDouble(out, m_soakTemp.GetValue());
    NBinary::PutDouble(out, m_spRampRate.GetValue());
    NBinary::PutDouble(out, m_svRampRate.GetValue());
    NBinary::PutDouble(out, m_mantleRampRate.GetValue());
    NBinary::Put<uint16_t>(out, m_soakTime.GetValue());
    return bool(out);
}

// ---- the table ----------------------------------------------------------------------------

void CDegasTable::SetDefaults()
{
    // The count is cleared first because InsertEntry refuses a full table. The degas type is left
    // as it is.
    m_count = 0;
    InsertEntry(CDegasTableEntry(), 0);
}

// Version byte and count take 3 bytes and the degas type 2, so a table of two steps needs 3 + 70 +
// 2 = 75 bytes.
uint32_t CDegasTable::GetStreamSize() const { return 3 + uint32_t(m_count) * CDegasTableEntry::RecordSize + 2; }

bool CDegasTable::ReadBody(std::istream& in)
{
    const uint16_t count = NBinary::Get<uint16_t>(in);
    // A count above the array's five slots is refused before any member changes. After a later
    // failure the table may hold partly read steps.
    if (!in || count > MaxEntries)
        return false;
    m_count = count;
    bool entriesRead = true;
    for (uint16_t i = 0; i < count && entriesRead; ++i) {
        // Older entry records don't fill every member, so values of an earlier content would
        // otherwise survive in this slot.
        m_entries[i].SetDefaults();
        entriesRead = m_entries[i].Read(in);
    }
    if (!in)
        return false;
    // A version 1 table ends after its entries; the degas type set before the read then stays in
    // force.
    if (GetStoredVersion() >= 2 && entriesRead)
        m_degasType = NBinary::Get<int16_t>(in);
    return bool(in);
}

bool CDegasTable::WriteBody(std::ostream& out) const
{
    NBinary::Put<uint16_t>(out, m_count);
    for (uint16_t i = 0; i < m_count; ++i)
        m_entries[i].Write(out);
    NBinary::Put<int16_t>(out, m_degasType);
    return bool(out);
}

void CDegasTable::InsertEntry(const CDegasTableEntry& entry, uint16_t index)
{
    // An index equal to the count is valid and appends.
    if (m_count >= MaxEntries || index > m_count)
        return;
    // Runs from the top down so that no step is overwritten before it has moved. With three steps
    // and index 1, slot 2 goes to 3, slot 1 to 2, and slot 1 is then free.
    for (uint16_t i = m_count; i > index; --i)
        m_entries[i] = m_entries[i - 1];
    m_entries[index] = entry;
    ++m_count;
}

void CDegasTable::RemoveEntry(uint16_t index)
{
    if (index >= m_count)
        return;
    // Closes the gap from the front: with four steps and index 1, slot 2 goes to 1 and slot 3 to
    // 2. The old last slot keeps its content, but lies past the new count.
    for (uint16_t i = index; i + 1 < m_count; ++i)
        m_entries[i] = m_entries[i + 1];
    --m_count;
}

void CDegasTable::CopyFrom(const CDegasTable& other)
{
    m_count = other.m_count;
    m_entries = other.m_entries;
    m_degasType = other.m_degasType;
}

CReportDataItemBase* CDegasTable::AddReportTable(CReportDataItemBase* previous, CReportModel& model,
                                                 CReportTypeData* report, const CStr& title) const
{
    CReportColumnTable table;
    table.CreateTitled(!title.IsEmpty(), report, previous, title, 4, 75, 775, model);
    table.SetHeading(0, CStr(8325));
    table.SetHeading(1, DegasTableTemperatureHeading(8326));
    table.SetHeading(2, DegasTableTemperatureHeading(8327));
    table.SetHeading(3, CStr(8328));
    for (uint16_t i = 0; i < m_count; ++i) {
        const CDegasTableEntry& e = m_entries[i];
        table.AddText(0, CStr(wformat(u"%d") % (i + 1)));
        table.AddText(1, e.m_soakTemp.GetValueText());
        CStr rate;
        // Types 1 and 2 share a rate; an unknown type leaves the cell empty, while the rest of the
        // row is still filled.
        switch (m_degasType) {
        case 0: rate = e.m_spRampRate.GetValueText(); break;
        case 1:
        case 2: rate = e.m_svRampRate.GetValueText(); break;
        case 3: rate = e.m_mantleRampRate.GetValueText(); break;
        default: break;
        }
        table.AddText(2, rate);
        table.AddText(3, e.m_soakTime.GetValueText());
    }
    CReportDataItemBase* made = previous;
    table.Release();
    return made;
}

void CDegasTable::RegisterMeta()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    using namespace NMeta;
    auto id = [](int t) { return LabelFunctionFromTextId(t); };
    using E = CDegasTableEntry;
    auto number = FormattedVisit<double>();
    auto plain = [](long long v) { return CStr(std::to_string(v)); };
    RegisterMetaType<E>(LabelFunction(),
                        {MakeMemberEntry(number, id(8666), OffsetOf<E>(&E::m_soakTemp)),
                         MakeMemberEntry(number, id(8665), OffsetOf<E>(&E::m_spRampRate)),
                         MakeMemberEntry(number, id(8665), OffsetOf<E>(&E::m_svRampRate)),
                         MakeMemberEntry(number, id(8665), OffsetOf<E>(&E::m_mantleRampRate)),
                         MakeMemberEntry(FormattedVisit<unsigned short>(), id(8673), OffsetOf<E>(&E::m_soakTime))});
    using T = CDegasTable;
    // The array visitor is given all five slots, not just those in use; its labels start at 1,
    // like the step numbers in the report.
    RegisterMetaType<T>(
        id(8677),
        {MakeMemberEntry(IntegerVisit<uint16_t>(plain), id(3464), OffsetOf<T>(&T::m_count)),
         MakeMemberEntry(ArrayVisit(MaxEntries, sizeof(E), RecordElementVisit(NestedVisit<E>()),
                                    [](size_t i) { return CStr(std::to_string(i + 1)); }),
                         id(3466), OffsetOf<T>(&T::m_entries)),
         MakeMemberEntry(IntegerVisit<int16_t>(&DegasTypeText), id(3465), OffsetOf<T>(&T::m_degasType))});
}
