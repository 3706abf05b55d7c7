/*
 * Reads, writes and reports two kinds of timed points, looks points up by time, and computes
 * free-space volumes. Both tables load through the ReadPoints template, and both time look-ups go
 * through FirstNotBefore. Each report table is built in the same order: create, headings, rows,
 * then fetch the item, release the helper and return the item for chaining. The free-space
 * functions stand apart from the tables and answer through their reference parameters.
 */
#include "reportdescriptions/PoTable.h"

#include "adsorptives/ChemiQuantities.h"
#include "foundation/BinaryIO.h"
#include "foundation/Format.h"
#include "foundation/NMeta.h"
#include "numeric/DPoPress.h"
#include "numeric/StreamRoom.h"
#include "reports/CReportColumnTable.h"
#include "reports/CReportTableData.h"

// --- PoPoint ------------------------------------------------------------------------

void PoPoint::SetDefaults()
{
    saturationPressure = 0;
    elapsedTime = 0;
}

bool PoPoint::ReadBody(std::istream& in)
{
    // The order and widths must mirror WriteBody and add up to StreamSize, 8 + 2 = 10, because
    // ReadPoints uses that size for its room check.
    saturationPressure = NBinary::GetDouble(in);
    elapsedTime = NBinary::Get<uint16_t>(in);
    return bool(in);
}

bool PoPoint::WriteBody(std::ostream& out) const
{
    NBinary::PutDouble(out, saturationPressure);
    NBinary::Put<uint16_t>(out, elapsedTime);
    return bool(out);
}

// --- the two tables -----------------------------------------------------------------

namespace po_table_detail {

// The table form: u16 count, u16 0, the default point, the points. The count
// must fit in the bytes that are left before the table is sized; reading
// stops at the first point that fails.
template <class Table, class Point>
bool ReadPoints(Table& table, std::istream& in)
{
    const uint16_t count = NBinary::Get<uint16_t>(in);
    // Consumed only to reach the default point; its value is not checked.
    NBinary::Get<uint16_t>(in);
    if (!in)
        return false;
    // The default point is taken off the stream before the room check, so the check concerns only
    // the points themselves: a count of 3 PoPoints needs 30 more bytes.
    Point def;
    def.Read(in);
    table.SetDefaultItem(def);
    if (!NStreamRoom::HasRoomFor(in, count, Point::StreamSize))
        return false;
    if (count != table.GetCount())
        table.SetSize(count);
    // A failure here leaves the table at its new size with the earlier points already replaced, so
    // after false the contents are only partly read.
    for (uint16_t i = 0; i < count; ++i)
        if (!table.ItemAt(i).Read(in))
            return false;
    return bool(in);
}

// Right-aligned: alignment bits (flags AND 6) 4.
void AlignRight(CReportColumnTable& table, int column)
{
    // A column without info is left alone. Otherwise the right bit is set and the centred bit
    // cleared, and the remaining flags stay.
    if (STableColumnInfo* info = table.GetColumnInfo(column))
        info->flags = uint8_t((info->flags | STableColumnInfo::AlignRight) & ~STableColumnInfo::AlignCentered);
}

const CQuasiBrevikPoint* FirstNotBefore(const CQuasiBrevikTable& table, uint16_t minutes)
{
    const uint16_t count = table.GetCount();
    if (count == 0)
        return nullptr;
    // The bound i + 1 < count stops at the last point, which is the fallback when all times are
    // too early. With times 0, 10 and 30, minute 12 steps past 0 and 10 to index 2, and minute 45
    // ends there too. The scan takes the first hit in table order, so the answer is the next
    // reading in time only if the times ascend.
    uint16_t i = 0;
    while (i + 1 < count && table[i].elapsedTime < minutes)
        ++i;
    return &table[i];
}

} // namespace po_table_detail

bool PoTable::ReadBody(std::istream& in) { return po_table_detail::ReadPoints<PoTable, PoPoint>(*this, in); }

bool PoTable::SetAt(uint16_t index, double saturationPressure, uint16_t elapsedTime)
{
    // For 65535, index + 1 would wrap to 0 in 16 bits and SetSize would be asked for an empty
    // table.
    if (index == 0xFFFF)
        return false;
    // Growing can open a gap: index 5 in a table of 2 makes 6 points, and this call fills only the
    // last.
    if (index >= GetCount())
        SetSize(uint16_t(index + 1));
    PoPoint& point = m_items[index];
    point.saturationPressure = saturationPressure;
    point.elapsedTime = elapsedTime;
    return true;
}

CReportDataItemBase* PoTable::AddReportTable(CReportTypeData* report, CReportModel& model,
                                             CReportDataItemBase* previous, uint8_t showTitle) const
{
    CReportColumnTable table;
    CReportDataItemBase* last = previous;
    table.CreateTitled(showTitle != 0, report, last, CStr(6370), 3, 75, 775, model);
    table.SetHeading(0, CStr());
    table.SetHeading(1, CStr(6371));
    table.SetHeading(2, CStr(wformat(CStr(6372)) % DPoPress().GetUnitsText()));
    for (int column = 0; column < 3; ++column)
        po_table_detail::AlignRight(table, column);
    // An empty table still gives a title and headings, unlike CQuasiBrevikTable::AddReportTable,
    // which then adds nothing.
    for (uint16_t i = 0; i < GetCount(); ++i) {
        const PoPoint& point = m_items[i];
        table.AddText(0, CStr(wformat(u"%d") % (int(i) + 1)));
        table.AddText(1, CStr(wformat(u"%lu") % static_cast<unsigned long>(point.elapsedTime)));
        table.AddText(2, DPoPress(point.saturationPressure).GetFieldText());
    }
    CReportDataItemBase* item = table.GetTable();
    table.Release();
    return item;
}

// --- CQuasiBrevikPoint --------------------------------------------------------------

void CQuasiBrevikPoint::SetDefaults()
{
    doseAmount = 0;
    // Matches the member's initial value, so a reset point equals a newly constructed one.
    pressure = DefaultPressure;
    elapsedTime = 0;
}

bool CQuasiBrevikPoint::ReadBody(std::istream& in)
{
    // The three fields add up to StreamSize, 8 + 8 + 2 = 18, and must stay in the order of
    // WriteBody.
    doseAmount = NBinary::GetDouble(in);
    pressure = NBinary::GetDouble(in);
    elapsedTime = NBinary::Get<uint16_t>(in);
    return bool(in);
}

bool CQuasiBrevikPoint::WriteBody(std::ostream& out) const
{
    NBinary::PutDouble(out, doseAmount);
    NBinary::PutDouble(out, pressure);
    NBinary::Put<uint16_t>(out, elapsedTime);
    return bool(out);
}

// --- CQuasiBrevikTable --------------------------------------------------------------

void CQuasiBrevikTable::SetDefaults()
{
    for (CQuasiBrevikPoint& point : m_items)
        point.SetDefaults();
}

bool CQuasiBrevikTable::ReadBody(std::istream& in)
{
    return po_table_detail::ReadPoints<CQuasiBrevikTable, CQuasiBrevikPoint>(*this, in);
}

const CQuasiBrevikPoint* CQuasiBrevikTable::PointAtTime(uint16_t minutes) const
{
    return po_table_detail::FirstNotBefore(*this, minutes);
}

double CQuasiBrevikTable::PressureAtTime(uint16_t minutes) const
{
    const CQuasiBrevikPoint* point = PointAtTime(minutes);
    // A result of 0 can mean an empty table or a stored pressure of 0; the caller cannot tell them
    // apart.
    return point ? point->pressure : 0.0;
}

double CQuasiBrevikTable::DoseAmountAtTime(uint16_t minutes) const
{
    const CQuasiBrevikPoint* point = PointAtTime(minutes);
    return point ? point->doseAmount : 0.0;
}

CReportDataItemBase* CQuasiBrevikTable::AddReportTable(CReportTypeData* report, CReportModel& model,
                                                       CReportDataItemBase* previous, uint8_t showTitle) const
{
    if (GetCount() == 0)
        return previous;
    CReportColumnTable table;
    CReportDataItemBase* last = previous;
    table.CreateTitled(showTitle != 0, report, last, CStr(7129), 4, 75, 775, model);
    table.SetHeading(0, CStr());
    table.SetHeading(1, CStr(7130));
    table.SetHeading(2, CStr(wformat(CStr(7131)) % DPressureAbs().GetUnitsText()));
    table.SetHeading(3, CStr(7132));
    for (uint16_t i = 0; i < GetCount(); ++i) {
        const CQuasiBrevikPoint& point = m_items[i];
        // Rows count from 0 here, while the PoTable report counts from 1.
        table.AddNumber(0, double(i));
        table.AddNumber(1, double(point.elapsedTime));
        table.AddText(2, DPressureAbs(point.pressure).GetValueText());
        table.AddText(3, DDoseAmount(point.doseAmount).GetValueText());
    }
    CReportDataItemBase* item = table.GetTable();
    table.Release();
    return item;
}

// --- free space ---------------------------------------------------------------------

namespace {
// 273.15 K as single precision, used in double arithmetic.
constexpr double FreeSpaceT0 = double(273.15f);
constexpr double FreeSpaceAmbient = 298.0;
} // namespace

void FreeSpaceFromZoneVolumes(double& ambient, double& analysis, double warmVolume, double coldVolume, double T)
{
    // Avoids the division by zero below. Both outputs keep their old values, so the caller must
    // have set them beforehand.
    if (T == 0)
        return;
    // Each volume is scaled by FreeSpaceT0 over its own temperature. For cold 10, warm 20 and T
    // 77, x is about 35.47 and y about 18.33, so analysis is about 53.81. For ambient, x * T /
    // FreeSpaceAmbient cancels T and puts the cold zone at ambient temperature too: 9.17 + 18.33 =
    // 27.50.
    const double x = coldVolume * FreeSpaceT0 / T;
    const double y = warmVolume * FreeSpaceT0 / FreeSpaceAmbient;
    ambient = x * T / FreeSpaceAmbient + y;
    analysis = x + y;
}

void FreeSpaceFromTubeVolumes(double& ambient, double& analysis, double warmVolume, double coldVolume,
                              double sampleVolume, double T)
{
    if (T == 0)
        return;
    // Here x is not yet divided by a temperature; the two results below each divide by their own.
    // With a sampleVolume of 0 the formulas equal those of FreeSpaceFromZoneVolumes.
    const double x = (coldVolume - sampleVolume) * FreeSpaceT0;
    const double y = warmVolume * FreeSpaceT0 / FreeSpaceAmbient;
    ambient = x / FreeSpaceAmbient + y;
    analysis = x / T + y;
}

void FreeSpaceLessSample(double& ambient, double& analysis, double sampleMass, double sampleDensity, double T,
                         double freeSpace)
{
    // Mass over density is the sample's volume, scaled by FreeSpaceT0 / T: mass 1, density 2 and T
    // 77 give about 1.77, so a freeSpace of 50 becomes 48.23. Unlike the two functions above, this
    // one writes both outputs even when T is zero.
    const double e = (sampleDensity != 0 && T != 0) ? (sampleMass / sampleDensity) * (FreeSpaceT0 / T) : 0.0;
    ambient = 0;
    analysis = freeSpace - e;
}

// --- description --------------------------------------------------------------------

void RegisterPoPointMetaType()
{
    using namespace NMeta;
    RegisterMetaType<PoPoint>(EmptyLabel(),
                              {
                                  MakeDoubleMember(&PoPoint::saturationPressure, LabelFunctionFromTextId(3514)),
                                  MakeIntegerMember<uint16_t>(&PoPoint::elapsedTime, LabelFunctionFromTextId(3537)),
                              });
}
