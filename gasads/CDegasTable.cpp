/*
 * Keeps the steps of a degas table, each with a soak temperature, three ramp rates and a soak
 * time, and one degas type for them all. Reading goes from the table's body to each entry's and
 * accepts older layouts, while writing produces a single layout. The degas type decides which of
 * the three rates the report shows. RegisterMeta describes the same members to the generic
 * visitors by offset and label.
 */
#include "gasads/CDegasTable.h"

#include <algorithm>

#include "foundation/BinaryIO.h"
#include "foundation/CBaseUnits.h"
#include "foundation/Format.h"
#include "foundation/GlobalFormatters.h"
#include "foundation/NMeta.h"
#include "gasads/CondMeta.h"
#include "reports/CReportColumnTable.h"

namespace {
// These two limits serve both the report's format and the clamping in ReadBody, so a change here
// also alters the values taken from stored records.
constexpr double kDegasTableLowestSoakTemp = 20.0;
constexpr double kDegasTableHighestSoakTemp = 450.0;

// The step values as the report shows them.
const TFormatter<double>& DegasTableSoakTempFormat()
{
    // Built on the first call and kept from then on; TFormattedNumeric is given its address, so it
    // has to outlive the values formatted with it.
    static TFormatter<double> f(kDegasTableLowestSoakTemp, kDegasTableHighestSoakTemp, 30.0, SNumberFormat::Fixed(3, 0),
                                SNumberFormat::Fixed(3, 0), CUnitsList(AbsTempInternalC_T::Instance()));
    return f;
}
const TFormatter<double>& DegasTableRampRateFormat()
{
    static TFormatter<double> f(0.1, 20.0, 10.0, SNumberFormat::Fixed(4, 1), SNumberFormat::Fixed(0, 1),
                                CUnitsList(AbsTempRate_T::Instance()));
    return f;
}
const TFormatter<double>& DegasTableSoakTimeFormat()
{
    static TFormatter<double> f(0, 10000, 10, SNumberFormat::Fixed(5, 0), SNumberFormat::Fixed(5, 0),
                                CUnitsList(Time_Minutes_T::Instance()));
    return f;
}

CStr DegasTableTemperatureHeading(int textId)
{
    return CStr(wformat(CStr(textId)) % GetBaseUnits().GetUnitsLabel(CUnitsList(AbsTempInternalC_T::Instance()), true));
}
} // namespace

// ---- one step -----------------------------------------------------------------------------

void CDegasTableEntry::SetDefaults()
{
    soakTemp = 30.0;
    spRampRate = 10.0;
    svRampRate = 10.0;
    mantleRampRate = 10.0;
    soakTime = 10;
}

bool CDegasTableEntry::ReadBody(std::istream& in)
{
    const uint8_t version = GetStoredVersion();
    // Version 1 stores whole numbers and a single ramp rate. The other two rates keep what the
    // entry held, which is the defaults when the table does the reading.
    if (version == 1) {
        soakTemp = double(NBinary::Get<uint16_t>(in));
        spRampRate = double(NBinary::Get<uint16_t>(in));
        soakTime = uint16_t(NBinary::Get<int16_t>(in));
        return bool(in);
    }
    soakTemp = NBinary::GetDouble(in);
    // Version 2 has one whole-number rate, used for the mantle as well. Version 3 has two rates
    // and the mantle takes the first; from version 4 all three are stored.
    if (version == 2) {
        spRampRate = double(NBinary::Get<uint16_t>(in));
        mantleRampRate = spRampRate;
    } else {
        spRampRate = NBinary::GetDouble(in);
        svRampRate = NBinary::GetDouble(in);
        mantleRampRate = version == 3 ? spRampRate : NBinary::GetDouble(in);
    }
    soakTime = NBinary::Get<uint16_t>(in);
    // Written as a negated comparison so that a NaN, which fails every comparison, also becomes
    // the lowest value. 5 becomes 20 and 500 becomes 450.
    if (!(soakTemp >= kDegasTableLowestSoakTemp))
        soakTemp = kDegasTableLowestSoakTemp;
    else if (soakTemp > kDegasTableHighestSoakTemp)
        soakTemp = kDegasTableHighestSoakTemp;
    return bool(in);
}

bool CDegasTableEntry::WriteBody(std::ostream& out) const
{
    // The order must stay that of ReadBody's newest layout. GetStreamSize counts RecordSize bytes
    // for each entry, so another field here changes that constant too.
    NBinary::PutDouble(out, soakTemp);
    NBinary::PutDouble(out, spRampRate);
    NBinary::PutDouble(out, svRampRate);
    NBinary::PutDouble(out, mantleRampRate);
    NBinary::Put<uint16_t>(out, soakTime);
    return bool(out);
}

// ---- the table ----------------------------------------------------------------------------

void CDegasTable::SetDefaults()
{
    // The count is cleared first so that the insertion at index 0 finds an empty table and leaves
    // exactly one step.
    m_count = 0;
    InsertEntry(CDegasTableEntry(), 0);
}

// Three bytes for the version and the count, then the entries, then two for the degas type.
uint32_t CDegasTable::GetStreamSize() const { return 3 + uint32_t(m_count) * CDegasTableEntry::RecordSize + 2; }

bool CDegasTable::ReadBody(std::istream& in)
{
    const uint16_t count = NBinary::Get<uint16_t>(in);
    // Checked before anything is stored: a count that is unreadable or too large leaves the
    // present table as it was.
    if (!in || count > MaxEntries)
        return false;
    m_count = count;
    bool entriesRead = true;
    for (uint16_t i = 0; i < count && entriesRead; ++i) {
        // Older entry layouts do not fill every rate, so each row starts from the defaults and not
        // from the step it held before.
        m_entries[i].SetDefaults();
        entriesRead = m_entries[i].Read(in);
    }
    if (!in)
        return false;
    // The type follows the entries from version 2 on. After a refused entry the stream is not at
    // that field, so the type keeps its value.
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
    // An index equal to the count appends. A full table, or an index that would leave a gap,
    // changes nothing.
    if (m_count >= MaxEntries || index > m_count)
        return;
    // Runs from the end so that no step is overwritten before it has been copied. With 3 steps and
    // index 1, step 2 goes to 3, step 1 to 2, and the new one into 1.
    for (uint16_t i = m_count; i > index; --i)
        m_entries[i] = m_entries[i - 1];
    m_entries[index] = entry;
    ++m_count;
}

void CDegasTable::RemoveEntry(uint16_t index)
{
    if (index >= m_count)
        return;
    // Removing index 0 of 3 copies 1 to 0 and 2 to 1. The old last step stays in the array, out of
    // reach once the count drops to 2.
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
        table.AddText(1, TFormattedNumeric<double>(&DegasTableSoakTempFormat(), e.soakTemp).GetValueText());
        double rate = 0;
        bool known = true;
        // Types 1 and 2 share a rate. A type outside 0 to 3 can come from a stored record, and
        // then the cell stays empty while the rest of the row is still shown.
        switch (m_degasType) {
        case 0: rate = e.spRampRate; break;
        case 1:
        case 2: rate = e.svRampRate; break;
        case 3: rate = e.mantleRampRate; break;
        default: known = false; break;
        }
        table.AddText(2, known ? TFormattedNumeric<double>(&DegasTableRampRateFormat(), rate).GetValueText() : CStr());
        table.AddText(3, TFormattedNumeric<double>(&DegasTableSoakTimeFormat(), e.soakTime).GetValueText());
    }
    CReportDataItemBase* made = previous;
    table.Release();
    return made;
}

void CDegasTable::RegisterMeta()
{
    // Registration happens once however often this is called.
    static bool done = false;
    if (done)
        return;
    done = true;
    using namespace NMeta;
    auto id = [](int t) { return LabelFunctionFromTextId(t); };
    using E = CDegasTableEntry;
    auto number = NumberVisit<double>(6);
    auto plain = [](long long v) { return CStr(std::to_string(v)); };
    RegisterMetaType<E>(LabelFunction(), {MakeMemberEntry(number, id(8666), OffsetOf<E>(&E::soakTemp)),
                                          MakeMemberEntry(number, id(8665), OffsetOf<E>(&E::spRampRate)),
                                          MakeMemberEntry(number, id(8665), OffsetOf<E>(&E::svRampRate)),
                                          MakeMemberEntry(number, id(8665), OffsetOf<E>(&E::mantleRampRate)),
                                          MakeMemberEntry(IntegerVisit<uint16_t>(plain), id(8673), OffsetOf<E>(&E::soakTime))});
    using T = CDegasTable;
    // The array visit is given MaxEntries, not the current count, and labels elements from 1 as
    // the report numbers its steps.
    RegisterMetaType<T>(
        id(8677),
        {MakeMemberEntry(IntegerVisit<uint16_t>(plain), id(3464), OffsetOf<T>(&T::m_count)),
         MakeMemberEntry(ArrayVisit(MaxEntries, sizeof(E), RecordElementVisit(NestedVisit<E>()),
                                    [](size_t i) { return CStr(std::to_string(i + 1)); }),
                         id(3466), OffsetOf<T>(&T::m_entries)),
         MakeMemberEntry(IntegerVisit<int16_t>(plain), id(3465), OffsetOf<T>(&T::m_degasType))});
}
