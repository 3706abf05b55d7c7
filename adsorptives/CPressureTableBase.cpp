/*
 * Keeps the pressure rows of a table, streams them in two layouts, expands target rows into flat
 * lists of pressures and prints rows as report tables. A row's report assignment exists twice, as
 * stored ids and as a working bit mask, and m_reportList translates between them: ReadBody builds
 * the masks from the ids, while sizing and writing rebuild the ids from the masks. The expansion
 * and the target table work on relative pressures and take the absolute one as 1000 times the
 * relative.
 */
#include "adsorptives/CPressureTableBase.h"

#include <algorithm>
#include <cmath>

#include "foundation/BinaryIO.h"
#include "foundation/Format.h"
#include "reports/CReportColumnTable.h"
#include "reports/CReportTableData.h"
#include "numeric/StreamRoom.h"
#include "reports/CReportTypeBase.h"
#include "samples/CReportListBase.h"

namespace {
// A shallow copy of a list keeping only the report types points can be
// assigned to.
std::unique_ptr<CReportListBase> AssignableTypes(const CReportListBase* source)
{
    std::unique_ptr<CReportListBase> list(source ? source->CloneShallow() : new CReportListBase());
    // Runs from the end because RemoveAt closes the gap: with types 0 to 3, dropping 2 moves only
    // 3, which has already been visited.
    for (int i = int(list->GetCount()) - 1; i >= 0; --i) {
        const CReportTypeBase* type = list->GetAt(uint16_t(i));
        if (!type || !type->IsPointAssignable())
            list->RemoveAt(uint16_t(i));
    }
    return list;
}
} // namespace

CPressureTableBase::CPressureTableBase(const CReportListBase* reportList) : m_reportList(AssignableTypes(reportList))
{
}

CPressureTableBase::CPressureTableBase(const CPressureTableBase& other)
    : CDataContainer(other), AssignmentTable(other), m_reportList(std::make_unique<CReportListBase>())
{
    // Replaces the placeholder list made above. Within a constructor the virtual call runs this
    // class's AssignFrom, so a derived class has to copy its own members itself.
    AssignFrom(other);
}

CPressureTableBase& CPressureTableBase::operator=(const CPressureTableBase& other)
{
    // The call is virtual, so assigning through a base reference also runs a derived class's
    // override.
    AssignFrom(other);
    return *this;
}

CPressureTableBase::~CPressureTableBase() = default;

void CPressureTableBase::AssignFrom(const CPressureTableBase& other)
{
    if (this == &other)
        return;
    CDataContainer::operator=(other);
    m_rows = other.m_rows;
    m_defaultRow = other.m_defaultRow;
    m_assignmentIndex = other.m_assignmentIndex;
    m_assignmentMark = other.m_assignmentMark;
    m_absolute = other.m_absolute;
    m_secondScale = other.m_secondScale;
    // Cloned so that each table owns its list. The source's list has to be non-null here, which
    // the constructors provide for.
    m_reportList.reset(other.m_reportList->CloneShallow());
    m_massSpec = other.m_massSpec;
}

// Resets the rows in place: their number stays, and the default row and the report list are not
// touched.
void CPressureTableBase::SetDefaults()
{
    m_absolute = 1;
    m_secondScale = 0;
    for (CPressureData& row : m_rows)
        row.SetDefaults();
}

// Ignores the flag once rows exist and returns the mode in force, so a caller compares the result
// with its flag to learn whether it was taken.
int16_t CPressureTableBase::SetAbsoluteModeIfEmpty(int16_t flag)
{
    if (m_rows.empty())
        m_absolute = flag;
    return m_absolute;
}

// The returned reference points into m_rows and holds only until rows are added or removed.
const CPressureData& CPressureTableBase::GetAt(uint16_t index) const
{
    return index < m_rows.size() ? m_rows[index] : m_defaultRow;
}

// Reaches only the rows present now; a row appended later keeps the index it came with. Rows hold
// 8 bits where the table holds 16, so index 258 becomes 2 in the rows.
void CPressureTableBase::SetAssignmentIndex(uint16_t index)
{
    m_assignmentIndex = index;
    for (CPressureData& row : m_rows)
        row.m_reportIndex = uint8_t(index & 0xFF);
}

void CPressureTableBase::SetAssignmentMark(uint8_t mark)
{
    m_assignmentMark = mark;
    for (CPressureData& row : m_rows)
        row.m_assignmentMark = mark;
}

bool CPressureTableBase::Append(const CPressureData& row)
{
    // GetCount narrows the size to 16 bits, so a 65536th row would make the count read 0.
    if (m_rows.size() >= 0xFFFF)
        return false;
    m_rows.push_back(row);
    return true;
}

int CPressureTableBase::InsertAt(const CPressureData& row, uint16_t index)
{
    // With 3 rows, index 3 appends and index 4 is refused; a full table refuses every index.
    if (index > m_rows.size() || m_rows.size() >= 0xFFFF)
        return 0;
    m_rows.insert(m_rows.begin() + index, row);
    return 1;
}

bool CPressureTableBase::RemoveAt(uint16_t index)
{
    if (index >= m_rows.size())
        return false;
    m_rows.erase(m_rows.begin() + index);
    return true;
}

// Overwrites the ids, so after ids are edited directly RebuildMasks has to run before the table is
// sized or written, or the edit is lost. The default row is included because it is written too.
void CPressureTableBase::SyncReportIds()
{
    for (CPressureData& row : m_rows)
        row.RebuildReportIds(m_reportList.get());
    m_defaultRow.RebuildReportIds(m_reportList.get());
}

// Covers the table's rows only; the default row's mask is left as it is.
void CPressureTableBase::RebuildMasks()
{
    for (CPressureData& row : m_rows)
        row.RebuildReportMask(m_reportList.get());
}

uint32_t CPressureTableBase::GetStreamSize() const
{
    // A row's size depends on its number of ids, so these are brought up to date first. Two rows
    // with 3 ids each and a default row with none give 1 + 2 + 2 + 66 + 2 + 2 * 72 = 217 bytes.
    const_cast<CPressureTableBase*>(this)->SyncReportIds();
    uint32_t size = 1 + 2 + 2 + m_defaultRow.GetStreamSize() + 2;
    for (const CPressureData& row : m_rows)
        size += row.GetStreamSize();
    return size;
}

bool CPressureTableBase::WriteBody(std::ostream& out) const
{
    // The second-scale flag, the assignment index and mark, and m_massSpec are not written;
    // ReadBody clears the first and leaves the others as they were.
    const_cast<CPressureTableBase*>(this)->SyncReportIds();
    NBinary::Put<uint16_t>(out, GetCount());
    NBinary::Put<uint16_t>(out, 0);
    m_defaultRow.Write(out);
    for (const CPressureData& row : m_rows)
        row.Write(out);
    NBinary::Put<int16_t>(out, m_absolute);
    return bool(out);
}

bool CPressureTableBase::ReadBody(std::istream& in)
{
    // The room check below counts the default row too: 10 rows need 11 * 28 = 308 bytes. It runs
    // before the clear, so a refused count leaves the old rows standing, whereas a later failure
    // leaves the rows read so far.
    const uint16_t count = NBinary::Get<uint16_t>(in);
    NBinary::Get<uint16_t>(in);
    // A count the record cannot hold marks it damaged: no row is made.
    if (!in || !NStreamRoom::HasRoomFor(in, uint64_t(count) + 1, MinRowBytes))
        return false;
    m_rows.clear();
    if (!m_defaultRow.Read(in))
        return false;
    for (uint16_t i = 0; i < count; ++i) {
        CPressureData row;
        if (!row.Read(in))
            return false;
        m_rows.push_back(row);
    }
    m_absolute = NBinary::Get<int16_t>(in);
    // Has to precede the mask building below, because the masks are computed from the ids that an
    // override may change.
    FixOldReportIds();
    if (in) {
        for (size_t i = 0; i < m_rows.size(); ++i) {
            // A start pressure of 0 counts as not given and continues from the previous row's
            // target: with targets 0.1 and 0.3, the second row starts at 0.1. The first row keeps
            // its 0.
            if (i > 0 && m_rows[i].m_startPressure == 0)
                m_rows[i].m_startPressure = m_rows[i - 1].m_values[1];
            m_rows[i].RebuildReportMask(m_reportList.get());
        }
    }
    m_secondScale = 0;
    return bool(in);
}

bool CPressureTableBase::ReadOldBody(std::istream& in)
{
    const uint16_t count = NBinary::Get<uint16_t>(in);
    NBinary::Get<uint16_t>(in);
    if (!in || !NStreamRoom::HasRoomFor(in, uint64_t(count) + 1, MinRowBytes))
        return false;
    m_rows.clear();
    if (!m_defaultRow.Read(in))
        return false;
    // In this layout one byte follows the default row and is skipped, and one follows each row and
    // replaces the marker that the row's own read left. Masks are not built here; RebuildMasks
    // derives them.
    NBinary::Get<uint8_t>(in);
    for (uint16_t i = 0; i < count; ++i) {
        CPressureData row;
        if (!row.Read(in))
            return false;
        row.m_pointFlag = NBinary::Get<uint8_t>(in);
        if (!in)
            return false;
        m_rows.push_back(row);
    }
    m_absolute = NBinary::Get<int16_t>(in);
    return bool(in);
}

void CPressureTableBase::AssignAllReports(bool on)
{
    // Changes the masks alone; the ids follow at the next SyncReportIds.
    for (CPressureData& row : m_rows)
        row.SetAllReports(on);
}

void CPressureTableBase::DeriveRelativeFromAbsolute()
{
    for (CPressureData& row : m_rows)
        row.m_values[1] = row.m_values[0] / 1000.0;
}

void CPressureTableBase::FillPoints(TDynamicTableBase<CMMPoint, 0>& points, int valueIndex) const
{
    points.Clear();
    // The second coordinate is value 4 whatever the index; an index outside 0 to 9 gives the row's
    // spare value as the first.
    for (const CPressureData& row : m_rows)
        points.Append(CMMPoint(row.GetPointValue(valueIndex), row.m_values[4]));
}

bool CPressureTableBase::ExpandPressureTable(std::vector<DPressureAbs>& absolute, std::vector<DPressureRel>& relative,
                                             std::vector<DVolumeAds>& dose,
                                             std::vector<DEquilibrationInterval>& equilibration,
                                             int& ascendingCount) const
{
    absolute.clear();
    relative.clear();
    dose.clear();
    equilibration.clear();
    ascendingCount = 0;
    if (m_rows.empty())
        return true;
    bool complete = true;
    auto emit = [&](double x, const CPressureData& row) {
        // Bounds the memory and time a tiny increment can take: 0 to 1 in steps of 1e-9 would mean
        // about a billion entries.
        if (absolute.size() >= MaxExpandedPressures) {
            complete = false;
            return false;
        }
        absolute.emplace_back(x * 1000.0);
        relative.emplace_back(x);
        dose.emplace_back(row.m_doseIncrement.GetValue());
        equilibration.emplace_back(double(row.m_interval.GetValue()));
        return true;
    };
    double p = m_rows[0].m_startPressure;
    if (p > 1e-9) {
        emit(p, m_rows[0]);
        ++ascendingCount;
    }
    const int decimals = GetPressureRelFormatter().GetFormatA().precision;
    // Half a unit of the last displayed decimal, so 0.00005 at 4 decimals. Repeated addition
    // drifts, and without this margin a sum just short of the target would be emitted as well as
    // the target.
    const double tolerance = 0.5 * std::pow(10.0, -decimals);
    bool descendingSeen = false;
    for (const CPressureData& row : m_rows) {
        const double target = row.m_values[1];
        const double step = row.m_pressureIncrement.GetValue();
        // Only a positive, finite increment steps; any other reads as none.
        const bool steps = step > 0 && std::isfinite(step);
        if (target > p) {
            if (!descendingSeen)
                ++ascendingCount;
            if (steps)
                for (double q = p + step; q < target - tolerance; q += step) {
                    if (!descendingSeen)
                        ++ascendingCount;
                    if (!emit(q, row))
                        return false;
                }
        } else {
            // A target equal to p also lands here and ends the ascending count, so later rising
            // targets are emitted but not counted.
            descendingSeen = true;
            if (steps)
                for (double q = p - step; q > target + tolerance; q -= step)
                    if (!emit(q, row))
                        return false;
        }
        if (!emit(target, row))
            return false;
        p = target;
    }
    return complete;
}

void CPressureTableBase::SyncMassSpecChannels(const CMassSpecList& mixture)
{
    m_massSpec.SyncWithMixture(mixture, GetMassSpecTable().GetList());
}

bool CPressureTableBase::ExpandTargetPressures(std::vector<DPressureAbs>& absolute) const
{
    std::vector<DPressureRel> relative;
    std::vector<DVolumeAds> dose;
    std::vector<DEquilibrationInterval> equilibration;
    int ascending = 0;
    return ExpandPressureTable(absolute, relative, dose, equilibration, ascending);
}

namespace {
// Headings: flag value 4 set, value 2 cleared.
void SetHeadings(CReportColumnTable& table, const std::vector<CStr>& headings)
{
    for (size_t i = 0; i < headings.size(); ++i) {
        table.SetHeading(int(i), headings[i]);
        // Other flag bits survive: 3 becomes 7 and then 5.
        if (STableColumnInfo* info = table.GetColumnInfo(int(i)))
            info->flags = uint8_t((info->flags | 4) & ~2);
    }
}
} // namespace

CReportDataItemBase* CPressureTableBase::AddTargetTableToReport(CReportTypeData* report, CReportModel& model,
                                                                CReportDataItemBase* previous, bool absolute,
                                                                bool withDose) const
{
    if (!report)
        return previous;
    CReportColumnTable table;
    CReportDataItemBase* last = previous;
    table.CreateTitled(true, report, last, CStr(6293), uint16_t(withDose ? 5 : 3), 75, 775, model);
    const CStr units = absolute ? DPressureAbs().GetUnitsText() : RelativePressureSymbol();
    // The headings have to follow the order in which the row loop adds its cells, and their number
    // has to match the 3 or 5 columns created above.
    std::vector<CStr> headings = {CStr(wformat(CStr(8627)) % units), CStr(wformat(CStr(8629)) % units)};
    if (withDose) {
        headings.emplace_back(wformat(CStr(6311)) % DVolumeAds().GetUnitsText());
        headings.emplace_back(6312);
    }
    headings.emplace_back(wformat(CStr(8628)) % units);
    SetHeadings(table, headings);
    auto pressureText = [absolute](double relative) {
        return absolute ? DPressureAbs(relative * 1000.0).GetValueText() : DPressureRel(relative).GetValueText();
    };
    for (const CPressureData& row : m_rows) {
        int column = 0;
        table.AddText(column++, pressureText(row.m_startPressure));
        const double step = row.m_pressureIncrement.GetValue();
        // An increment that is not positive leaves an empty cell, but the column still advances so
        // that later values stay under their headings. In absolute mode 0.05 is shown from 50.
        table.AddText(column++, step > 0 ? (absolute ? DPressureAbs(step * 1000.0).GetValueText()
                                                     : row.m_pressureIncrement.GetValueText())
                                         : CStr());
        if (withDose) {
            table.AddText(column++, row.m_doseIncrement.GetValue() > 0 ? row.m_doseIncrement.GetValueText() : CStr(u" "));
            const unsigned short interval = row.m_interval.GetValue();
            table.AddText(column++, interval != 0 ? CStr(wformat(u"%d") % interval) : CStr());
        }
        table.AddText(column, pressureText(row.m_values[1]));
    }
    CReportDataItemBase* item = table.GetTable();
    table.Release();
    return item;
}

CReportDataItemBase* CPressureTableBase::AddPointTableToReport(CReportTypeData* report, CReportModel& model,
                                                               CReportDataItemBase* previous, bool titled,
                                                               bool groupA, bool groupB) const
{
    const bool relativeScale = RelativeAvailable();
    // Group A alone gives 3 columns. Group B alone gives 2, its pressure column being the relative
    // or the absolute one. Both groups give 5, or 4 without the relative scale, since they then
    // share the absolute column.
    const bool columns[5] = {groupA || (groupB && !relativeScale), groupB && relativeScale, groupA, groupB, groupA};
    const int count = int(std::count(std::begin(columns), std::end(columns), true));
    if (!report || count == 0)
        return previous;
    CReportColumnTable table;
    CReportDataItemBase* last = previous;
    table.CreateTitled(true, report, last, CStr(titled ? 6297 : 6296), uint16_t(count), 75, 775, model);
    const CStr headings[5] = {CStr(wformat(CStr(6300)) % DPressureAbs().GetUnitsText()),
                              CStr(wformat(CStr(6295)) % RelativePressureSymbol()),
                              CStr(wformat(CStr(6309)) % DQuantityDosed().GetUnitsText()),
                              CStr(wformat(CStr(6301)) % DVolumeAds().GetUnitsText()),
                              CStr(wformat(u"%s (%s)") % CStr(6294) % CStr(1452))};
    std::vector<CStr> shown;
    for (int i = 0; i < 5; ++i)
        if (columns[i])
            shown.push_back(headings[i]);
    SetHeadings(table, shown);
    for (const CPressureData& row : m_rows) {
        // Has to keep the order of headings and columns, as one mask filters both the headings and
        // the cells.
        const double values[5] = {row.m_values[3], row.m_values[1], row.m_values[2], row.m_values[4], double(row.m_kind)};
        int column = 0;
        for (int i = 0; i < 5; ++i)
            if (columns[i])
                table.AddNumber(column++, values[i]);
    }
    CReportDataItemBase* item = table.GetTable();
    table.Release();
    return item;
}
