/*
 * Keeps the collected pressure points with the split between adsorption and desorption rows, and
 * converts report assignments held on the rows into pressure ranges held by the report types.
 * Reading and writing wrap the inner table's record and append the branch count and entered type.
 * The copy methods transfer points and assignments separately, so one can be refreshed without the
 * other. Range conversion relies on both: the branch count decides which rows a report may use,
 * and the row bits say which were picked.
 */
#include "gasads/documents/CGasCollPressTable.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "foundation/BinaryIO.h"
#include "foundation/NMeta.h"
#include "reportdescriptions/CReportType.h"
#include "reports/CReportTypeBase.h"
#include "samples/CReportListBase.h"

namespace {
constexpr int kPtTypeText = 8695;
constexpr int kPtAdsorptionPointsText = 3524;
constexpr int kPtAdsorptionPointsSecondText = 8765;
constexpr int kPtEnteredTypeText = 3465;
constexpr int kPtEntered0Text = 3543;
constexpr int kPtEntered1Text = 3544;
constexpr uint16_t kPtReportPoints = 100;
constexpr uint16_t kPtReportFullRange = 102;
// The upper bound of an absolute report range (the report pressure-range
// formatter runs from 0 to 1000).
constexpr double kPtAbsoluteRangeTop = 1000.0;
} // namespace

// ReadBody accepts any stored number, so a value outside the enum, such as 2, must still yield a
// text here.
CStr NGasCollPressTable::EnteredTypeText(long long value)
{
    switch (value) {
    case Entered0:
        return CStr(kPtEntered0Text);
    case Entered1:
        return CStr(kPtEntered1Text);
    default:
        return NMeta::GetUnknownValueText();
    }
}

CGasCollPressTable::CGasCollPressTable(const CReportListBase* reportList) : m_table(reportList)
{
    m_bDeriveRanges = 1;
    SetDefaults();
}

CGasCollPressTable::CGasCollPressTable(const CGasCollPressTable& other)
    : CDataContainer(other), m_table(other.m_table), m_nAdsorptionPoints(other.m_nAdsorptionPoints),
      m_bLastPointIncluded(other.m_bLastPointIncluded), m_nEnteredType(other.m_nEnteredType),
      m_bDeriveRanges(other.m_bDeriveRanges)
{
}

CGasCollPressTable& CGasCollPressTable::operator=(const CGasCollPressTable& other)
{
    if (this != &other) {
        CDataContainer::operator=(other);
        m_table.CopyAll(other.m_table);
        m_nAdsorptionPoints = other.m_nAdsorptionPoints;
        m_bLastPointIncluded = other.m_bLastPointIncluded;
        m_nEnteredType = other.m_nEnteredType;
        m_bDeriveRanges = other.m_bDeriveRanges;
    }
    return *this;
}

// Leaves m_bLastPointIncluded and m_bDeriveRanges as they are; a caller that reuses the object
// keeps both settings.
void CGasCollPressTable::SetDefaults()
{
    // Counting down keeps the remaining indices valid while rows are removed.
    for (int i = int(m_table.GetCount()) - 1; i >= 0; --i)
        m_table.RemoveAt(uint16_t(i));
    m_table.SetDefaults();
    m_nAdsorptionPoints = 0;
    m_nEnteredType = 0;
}

bool CGasCollPressTable::ReadBody(std::istream& in)
{
    const uint8_t version = GetStoredVersion();
    // A table record that fails is a failure even where its reader left the
    // stream good.
    const bool table = m_table.Read(in);
    if (table && in) {
        m_nAdsorptionPoints = NBinary::Get<uint16_t>(in);
        m_nEnteredType = NBinary::Get<uint16_t>(in);
        // For version 3 nothing is read and the member keeps its current value.
        if (version == 1 || version == 2)
            m_bDeriveRanges = NBinary::Get<uint16_t>(in);
    }
    return table && bool(in);
}

bool CGasCollPressTable::WriteBody(std::ostream& out) const
{
    if (m_table.Write(out) && out) {
        // These two values account for four of the five bytes that GetStreamSize adds to the
        // table's size, so a new field here needs a change there as well. Their order must match
        // ReadBody.
        NBinary::Put<uint16_t>(out, m_nAdsorptionPoints);
        NBinary::Put<uint16_t>(out, m_nEnteredType);
    }
    return bool(out);
}

CReportDataItemBase* CGasCollPressTable::AddToReport(CReportTypeData* report, CReportModel& model,
                                                     CReportDataItemBase* previous, bool titled) const
{
    return m_table.AddPointTableToReport(report, model, previous, titled, true, true);
}

// With 10 adsorption points the result is 9, or 10 when the last point is included.
// SetReportRanges starts the desorption rows at this index, so with 9 the turning row belongs to
// both branches.
uint16_t CGasCollPressTable::GetLastAdsorptionIndex() const
{
    if (m_nAdsorptionPoints == 0)
        return 0;
    return m_bLastPointIncluded ? m_nAdsorptionPoints : uint16_t(m_nAdsorptionPoints - 1);
}

void CGasCollPressTable::ResetToSingleRow()
{
    SetDefaults();
    // Clears whatever rows the table's own defaults may hold, so the appended row is the only one.
    m_table.RemoveAll();
    m_table.Append(CPressureData());
    m_nAdsorptionPoints = 1;
}

int CGasCollPressTable::CopyPointsFrom(const CGasCollPressTable& other)
{
    // Both branch settings are taken before the row counts are compared, so they change even when
    // the result is 0.
    m_nAdsorptionPoints = other.m_nAdsorptionPoints;
    m_bLastPointIncluded = other.m_bLastPointIncluded;
    const uint16_t before = m_table.GetCount();
    if (before > other.m_table.GetCount())
        return 0;
    // With 5 rows here and 8 there, rows 5 to 7 are appended whole, report bits included, while
    // rows 0 to 4 are updated below. A failed append shows up as a count mismatch afterwards.
    for (uint16_t i = before; i < other.m_table.GetCount(); ++i)
        if (!m_table.Append(other.m_table.GetAt(i)))
            break;
    if (m_table.GetCount() != other.m_table.GetCount())
        return 0;
    // Rows that already existed keep their value 1 and their report bits; CopyAssignmentsFrom
    // transfers the bits.
    for (uint16_t i = 0; i < before; ++i) {
        CPressureData* row = m_table.RowAt(i);
        const CPressureData& from = other.m_table.GetAt(i);
        row->m_values[0] = from.m_values[0];
        row->m_values[3] = from.m_values[3];
        row->m_values[2] = from.m_values[2];
        row->m_kind = from.m_kind;
    }
    return 1;
}

void CGasCollPressTable::CopyAssignmentsFrom(const CGasCollPressTable& other)
{
    for (uint16_t i = 0; i < other.m_table.GetCount(); ++i) {
        CPressureData* row = m_table.RowAt(i);
        // Stops at the end of this table when the other one is longer; if it is shorter, the extra
        // rows here keep their bits.
        if (!row)
            break;
        const CPressureData& from = other.m_table.GetAt(i);
        for (int j = 0; j < 30; ++j)
            row->SetReport(j, from.HasReport(j));
    }
}

// Two lists are involved: a report's position in the table's own list is its bit number in the
// rows, and its id finds the type in optionsList that receives the range. The bits are read as
// picks and then rewritten, so a second forced run starts from different input.
bool CGasCollPressTable::SetReportRanges(const CReportListBase& optionsList, bool force)
{
    if (!force && GetStoredVersion() >= 2)
        return false;
    const uint16_t n = m_table.GetCount();
    std::vector<uint16_t> marks(n, 0);
    const CReportListBase* tableList = m_table.GetReportList();
    const int entries = tableList ? std::min<int>(tableList->GetCount(), CPressureData::MaxReportIds) : 0;
    for (int b = 0; b < entries; ++b) {
        // Marks are collected apart from the rows because the old bits are still being read.
        // Reports skipped below keep their bits unchanged.
        std::fill(marks.begin(), marks.end(), 0);
        const CReportTypeBase* entry = tableList->GetAt(uint16_t(b));
        if (!entry)
            continue;
        const uint16_t id = entry->GetReportId();
        const uint16_t e = GetLastAdsorptionIndex();
        const bool desorption = id == DesorptionReportA || id == DesorptionReportB;
        // The half-open window w0 to w1 holds the branch's rows. With 15 rows, 10 adsorption
        // points and the last point not included, adsorption uses rows 0 to 9 and desorption rows
        // 9 to 14.
        const int w0 = desorption ? e : 0;
        const int w1 = desorption ? int(n) : std::min<int>(m_nAdsorptionPoints, n);
        CReportType* type = dynamic_cast<CReportType*>(optionsList.FindById(id));
        if (!type)
            continue;
        CPressureRange& range = type->pressureRange;
        if (!m_bDeriveRanges) {
            // Without derivation the range stays untouched and each row's point flag becomes its
            // bit.
            for (uint16_t i = 0; i < n; ++i)
                marks[i] = m_table.GetAt(i).m_pointFlag;
        } else {
            const int16_t kind = range.GetKind();
            // A nonzero range kind compares value 1 with a top of 1.0; kind 0 compares value 0
            // with the absolute top.
            auto v = [&](int i) { return m_table.GetAt(uint16_t(i)).m_values[kind != 0 ? 1 : 0]; };
            const double d = kind != 0 ? 1.0 : kPtAbsoluteRangeTop;
            if (id == kPtReportPoints) {
                // The last picked row on each side of e wins, and -1 remains where a side has
                // none. No marks are set, so this report's bits are cleared.
                double adsorption = -1.0, desorptionValue = -1.0;
                for (uint16_t i = 0; i < n; ++i) {
                    const CPressureData& row = m_table.GetAt(i);
                    if (!row.HasReport(b))
                        continue;
                    (i < e ? adsorption : desorptionValue) = row.m_values[1];
                }
                type->reportValues[0] = adsorption;
                type->reportValues[1] = desorptionValue;
                range.Set(0, 1.0, kind);
            } else if (id == kPtReportFullRange) {
                range.Set(0, 1.0, kind);
            } else {
                int first = -1, last = -1;
                for (int i = w0; i < w1; ++i)
                    if (m_table.GetAt(uint16_t(i)).HasReport(b)) {
                        if (first < 0)
                            first = i;
                        last = i;
                    }
                const bool found = first >= 0;
                // A bound lies halfway between the outermost picked row and its unpicked
                // neighbour. For adsorption values 0.05, 0.10, 0.20, 0.30 with the middle two
                // picked, the range is 0.075 to 0.25. A pick at the window's edge has no neighbour
                // in its branch, so the scale's limit is used instead.
                const double lower = (found && first != 0 && first != w0) ? (v(first - 1) + v(first)) / 2
                                                                          : (desorption ? d : 0.0);
                const double upper = (w1 > w0 && found && last != w1 - 1) ? (v(last) + v(last + 1)) / 2
                                                                          : (desorption ? 0.0 : d);
                // Desorption pressures fall from row to row, so the bounds can arrive reversed:
                // 0.9, 0.7, 0.5 with 0.7 picked gives 0.8 and 0.6, stored as 0.6 to 0.8.
                double to = std::max(lower, upper);
                double from = std::max(std::min(lower, upper), 0.0);
                // With no picked row the range collapses to the top value, and the strict
                // comparison below then marks nothing.
                if (!found || from == std::numeric_limits<double>::max() || to < 0)
                    from = to = d;
                range.Set(from, to, kind);
                // Rows inside the range that were not picked join it; the
                // picked rows themselves lose the bit.
                for (int i = w0; i < w1; ++i) {
                    const double x = v(i);
                    if (x > from && x < to && !m_table.GetAt(uint16_t(i)).HasReport(b))
                        marks[i] = 1;
                }
            }
        }
        for (uint16_t i = 0; i < n; ++i)
            m_table.RowAt(i)->SetReport(b, marks[i] != 0);
    }
    return true;
}

void CGasCollPressTable::RegisterMeta()
{
    static bool done = false;
    if (done)
        return;
    // Set before the work starts, so a repeated call returns at once.
    done = true;
    CPressureTable::RegisterMeta();
    using namespace NMeta;
    auto id = [](int t) { return LabelFunctionFromTextId(t); };
    RegisterMetaType<CGasCollPressTable>(
        id(kPtTypeText),
        {MakeMemberEntry(NestedVisit<CPressureTable>(), LabelFunction(),
                         OffsetOf<CGasCollPressTable, CPressureTable>(&CGasCollPressTable::m_table)),
         MakeMemberEntry(IntegerVisit<uint16_t>([](long long v) { return CStr(std::to_string(v)); }),
                         MakeLabelPair(id(kPtAdsorptionPointsText), id(kPtAdsorptionPointsSecondText)),
                         OffsetOf<CGasCollPressTable, uint16_t>(&CGasCollPressTable::m_nAdsorptionPoints)),
         MakeMemberEntry(IntegerVisit<uint16_t>(&NGasCollPressTable::EnteredTypeText), id(kPtEnteredTypeText),
                         OffsetOf<CGasCollPressTable, uint16_t>(&CGasCollPressTable::m_nEnteredType))});
}

namespace {
// The comma expression gives the constant a value, which lets its initialisation hand RegisterMeta
// over for deferred registration.
const bool gasCollPressTableMetaRegistered =
    (NMeta::DeferMetaTypeRegistration(&CGasCollPressTable::RegisterMeta), true);
} // namespace
