/*
 * Turns the first and repeat isotherms into working tables, point pairs and a difference table,
 * and serves points from them to the reports. SetEnvironment takes the scalar values, while Load
 * runs the table steps in a fixed order: copy, drop duplicates, compute quantities, pair,
 * subtract, copy the exclusion bits and, if the options ask for it, smooth. The pairs point into
 * the rows of the first and repeat tables, so they must be rebuilt whenever rows are added or
 * removed. Bits set by SetPointMask go to the working tables first and from there to the sample's
 * collected data.
 */
#include "chemisorption/reports/CAD.h"

#include <cfloat>

#include "chemisorption/conditions/CAnalysisConditions.h"
#include "chemisorption/reports/CChemStatReportOptions.h"
#include "chemisorption/reports/CChemStatReportType.h"
#include "chemisorption/documents/CChemStatSample.h"
#include "chemisorption/documents/CChemStatSampleInfo.h"
#include "chemisorption/ChemiOptionSets.h"
#include "chemisorption/documents/CollectedData.h"
#include "foundation/CSubsetOptions.h"
#include "foundation/Format.h"
#include "numeric/CIsothermSmooth.h"
#include "numeric/CNumInterpolator.h"
#include "adsorptives/CAdsorptiveDataSubset.h"
#include "samples/CPressureRange.h"

namespace cad_cpp {
// The float is widened to double, which gives about 273.149994, the same value as the member's
// initialiser. It is not equal to the 273.15 that SetEnvironment adds.
constexpr double kDefaultTemperature = double(273.15f);
constexpr int kTitleText = 5059;
constexpr int kPressure = 3;
constexpr int kQuantity = 4;

double Pressure(const CPressureData& row) { return row.m_values[kPressure]; }
double Quantity(const CPressureData& row) { return row.m_values[kQuantity]; }

// Blank rows are included, so that position i in the column is also row i of the table;
// FindPartnerRow relies on this.
DoubleArray Column(const CChemStatPressureTable& table, int value)
{
    DoubleArray out;
    for (uint16_t i = 0; i < table.GetCount(); ++i)
        out.Append(table.GetAt(i).m_values[value]);
    return out;
}

// The report options of the sample a CAD belongs to, or of the collected
// data's own document.
const CChemStatReportOptions* ReportOptionsOf(const CChemStatSample* sample, const CollectedData& data)
{
    if (sample)
        return sample->GetReportOptions();
    if (CCoordSubset* parent = data.GetParent())
        return dynamic_cast<const CChemStatReportOptions*>(parent->FindChild(CChemStatReportOptions::SubsetId));
    return nullptr;
}
} // namespace cad_cpp
using namespace cad_cpp;

void CAD::PointPair::SetReport(int bit, bool on)
{
    if (first)
        first->SetReport(bit, on);
    if (repeat)
        repeat->SetReport(bit, on);
}

// All three tables are built on the same report list, so a report bit means the same report type
// in each of them.
CAD::CAD(CChemStatSample* sample)
    : m_sample(sample), m_first(ChemisorptionReportList()), m_repeat(ChemisorptionReportList()),
      m_difference(ChemisorptionReportList())
{
    m_first.RemoveAll();
    m_repeat.RemoveAll();
    m_difference.RemoveAll();
    // The metal table is borrowed from the sample's info and must outlive this object. It stays
    // null without a sample or info, and Clear leaves it as it is.
    if (sample && sample->GetInfo())
        m_metals = &sample->GetInfo()->GetMetalTable();
}

void CAD::RestoreDefaults()
{
    m_temperatureK = kDefaultTemperature;
    m_hasSecondFreeSpace = false;
    m_firstFreeSpaceState = true;
    m_secondFreeSpaceState = true;
    m_firstFreeSpace = 0;
    m_secondFreeSpace = 0;
    m_adsorptiveSubsetName = CStr();
    m_adsorptiveName = CStr();
    m_molecularArea = 0;
    m_valueAtTemperature = 0;
    m_hardSphereDiameter = 0;
    m_recordValue = 0;
}

void CAD::Clear()
{
    m_file.Clear();
    m_first.RemoveAll();
    m_repeat.RemoveAll();
    m_difference.RemoveAll();
    // The pairs hold pointers into the rows just removed, so they must go together with the
    // tables.
    m_pairs.clear();
    RestoreDefaults();
}

// ---- filling -----------------------------------------------------------------------

void CAD::SetEnvironment(const CAdsorptiveDataSubset* adsorptive, const CollectedData& data)
{
    const CChemStatCollFreespace& freeSpace = data.GetCollectedFreeSpace();
    const bool state = freeSpace.IsFirstMeasured();
    m_firstFreeSpace = freeSpace.GetFirstValue().GetValue();
    m_firstFreeSpaceState = state;
    // The second value is taken only when the option is set. Nothing here switches
    // m_hasSecondFreeSpace off again; that is left to Clear.
    if (data.GetSubsetOptions().GetOption(NChemiOption::SecondFreeSpace)) {
        m_hasSecondFreeSpace = true;
        m_secondFreeSpace = freeSpace.GetSecondValue().GetValue();
        m_secondFreeSpaceState = state;
    }
    // Converts Celsius to kelvin. This has to come before the adsorptive block, which passes
    // m_temperatureK to the conversion factor.
    m_temperatureK = data.GetAnalysisTemperature() + 273.15;
    if (adsorptive) {
        m_adsorptiveSubsetName = adsorptive->GetName();
        m_adsorptiveName = adsorptive->GetAdsorptiveName();
        m_molecularArea = adsorptive->GetCrossSectionalArea();
        m_valueAtTemperature = adsorptive->GetDensityConversionFactor(
            m_temperatureK, const_cast<CollectedData&>(data).GetCompressibilityTable());
        m_hardSphereDiameter = adsorptive->GetHardSphereDiameter();
        m_recordValue = adsorptive->GetNonIdealityFactor();
    }
}

int CAD::Load(const CChemStatPressureTable& first, const CChemStatPressureTable& repeat, CollectedData& data)
{
    // Old pairs and differences go first, so a return with an error code below leaves both empty
    // rather than tied to the previous rows.
    m_pairs.clear();
    m_difference.RemoveAll();
    m_first.AssignFromChemStat(first);
    m_repeat.AssignFromChemStat(repeat);
    RemoveDuplicateRows(m_first);
    RemoveDuplicateRows(m_repeat);
    const CChemStatReportOptions* options = ReportOptionsOf(m_sample, data);
    const bool thermal = options && options->UsesFillerRod();
    const double diameter = options ? options->GetFillerRodDiameter().GetValue() : 0;
    // Duplicates are already gone at this point, so quantities are computed only for the rows that
    // remain. Any nonzero code is passed to the caller unchanged.
    if (const int code = data.ComputeQuantities(m_first, m_repeat, thermal, diameter))
        return code;
    PairPoints();
    ComputeDifference();
    // Must follow ComputeDifference, since it compares the row count of the difference table with
    // that of the first table.
    SyncPointMasks();
    if (options && options->IsReductionFlagSet() && SmoothIsotherms() != 0)
        return SmoothingFailed;
    return Ok;
}

void CAD::RemoveDuplicateRows(CChemStatPressureTable& table)
{
    // Walking backwards means a removal shifts only rows already visited. Of three equal rows 0, 1
    // and 2, row 2 goes and then row 1, leaving row 0. The signed counter makes an empty table
    // start at -1 and skip the loop.
    for (int n = int(table.GetCount()) - 1; n >= 1; --n) {
        const CPressureData& row = table.GetAt(uint16_t(n));
        const CPressureData& before = table.GetAt(uint16_t(n - 1));
        // Only neighbouring rows are compared, and rows whose value 0 is zero are kept even when
        // they are alike.
        if (row.m_values[0] != 0 && row.m_values[0] == before.m_values[0] && row.m_values[4] == before.m_values[4] &&
            row.m_values[2] == before.m_values[2] && row.m_kind == before.m_kind)
            table.RemoveAt(uint16_t(n));
    }
}

// ---- pairing and difference --------------------------------------------------------

bool CAD::HasRepeat() const
{
    // Rows alone do not make a repeat isotherm: at least one must have a nonzero quantity, so the
    // answer is meaningful only once quantities are computed.
    for (uint16_t i = 0; i < m_repeat.GetCount(); ++i)
        if (Quantity(m_repeat.GetAt(i)) != 0)
            return true;
    return false;
}

bool CAD::HasFirstPoints() const
{
    for (uint16_t i = 0; i < m_first.GetCount(); ++i)
        if (!m_first.GetAt(i).IsBlank())
            return true;
    return false;
}

const CChemStatPressureTable& CAD::GetTable(int kind) const
{
    return kind == RepeatTable ? m_repeat : kind == DifferenceTable ? m_difference : m_first;
}

CChemStatPressureTable& CAD::GetTable(int kind)
{
    return kind == RepeatTable ? m_repeat : kind == DifferenceTable ? m_difference : m_first;
}

int CAD::FindPartnerRow(uint16_t firstRow) const
{
    if (firstRow >= m_first.GetCount() || m_first.GetAt(firstRow).IsBlank())
        return -1;
    // The result is used as a row number of m_repeat, with a negative value meaning no partner.
    return FindMutualNearest(Column(m_first, kPressure), Column(m_repeat, kPressure), firstRow);
}

// Merges both tables in row order, with b as the last repeat row used up. Take first pressures 10
// and 30, repeat pressures 10, 20 and 31, and partner rows 0 and 2. Row 10 pairs at once and b
// becomes 0. For row 30, the repeat row 20 is lower and is added alone, b becomes 1, and then 30
// pairs with 31. Blank rows of either table never enter a pair.
void CAD::PairPoints()
{
    m_pairs.clear();
    const bool repeat = HasRepeat();
    const int repeatCount = m_repeat.GetCount();
    int b = -1;
    for (uint16_t i = 0; i < m_first.GetCount(); ++i) {
        CPressureData* row = m_first.RowAt(i);
        if (row->IsBlank())
            continue;
        const int v = FindPartnerRow(i);
        // Without a repeat isotherm each nonblank first row stands alone, whatever partner was
        // found.
        if (!repeat) {
            m_pairs.push_back({row, nullptr});
            continue;
        }
        for (int step = 0; step < MaxPairSteps; ++step) {
            // Tested before the pressure comparison, because a partner may lie slightly lower: for
            // a first point at 30 with its partner at 29, the test below would otherwise add 29 as
            // a point of its own.
            if (v == b + 1) {
                m_pairs.push_back({row, m_repeat.RowAt(uint16_t(v))});
                b = v;
                break;
            }
            if (b + 1 < repeatCount && Pressure(m_repeat.GetAt(uint16_t(b + 1))) < Pressure(*row)) {
                // b advances over a blank row too, or the loop would meet the same row again at
                // each step.
                ++b;
                CPressureData* lower = m_repeat.RowAt(uint16_t(b));
                if (!lower->IsBlank())
                    m_pairs.push_back({nullptr, lower});
                continue;
            }
            if (v < 0)
                m_pairs.push_back({row, nullptr});
            break;
        }
    }
    // A repeat table without quantities is no repeat isotherm: its rows
    // pair with nothing.
    for (int j = b + 1; repeat && j < repeatCount; ++j) {
        CPressureData* row = m_repeat.RowAt(uint16_t(j));
        if (!row->IsBlank())
            m_pairs.push_back({nullptr, row});
    }
}

void CAD::ComputeDifference()
{
    // Without a repeat the difference table is left untouched; Load has already emptied it by
    // then.
    if (!HasRepeat())
        return;
    DoubleArray differences;
    DoubleArray pressures;
    ComputeDifferenceIsotherm(differences, pressures, Column(m_first, kQuantity), Column(m_first, kPressure),
                              Column(m_repeat, kQuantity), Column(m_repeat, kPressure));
    m_difference.RemoveAll();
    for (uint32_t i = 0; i < pressures.GetCount(); ++i) {
        CPressureData row;
        row.m_values[kPressure] = pressures[i];
        row.m_values[kQuantity] = differences[i];
        m_difference.Append(row);
    }
}

void CAD::SyncPointMasks()
{
    // Row i of the difference is taken to belong to row i of the first table, so bits are copied
    // only when the counts agree. Without a repeat there is nothing to copy to.
    if (!HasRepeat() || m_difference.GetCount() != m_first.GetCount())
        return;
    for (uint16_t i = 0; i < m_difference.GetCount(); ++i)
        m_difference.RowAt(i)->CopyReportMask(m_first.GetAt(i));
    // Excluding a first point thus excludes its paired repeat point as well; repeat points without
    // a partner keep their own bits.
    for (const PointPair& pair : m_pairs)
        if (pair.first && pair.repeat && !pair.first->IsBlank() && !pair.repeat->IsBlank())
            pair.repeat->CopyReportMask(*pair.first);
}

int CAD::SmoothIsotherms()
{
    if (m_first.GetCount() == 0)
        return CChemStatSmooth::TooFewPoints;
    // The repeat table is smoothed only if the first succeeded, and the difference is formed again
    // in either case. Load reports any nonzero code from here as SmoothingFailed.
    int code = m_first.SmoothPoints();
    if (code == 0)
        code = m_repeat.SmoothPoints();
    ComputeDifference();
    return code;
}

// ---- points of a report type -------------------------------------------------------

int CAD::GetReportBit(uint16_t kindCode) const
{
    // The first table's list answers for all three tables, as they share the same one.
    const CReportListBase* list = m_first.GetReportList();
    return list ? list->FindIndex(kindCode) : -1;
}

namespace cad_cpp {
// Whether a row is taken by a selection (see CollectPoints).
bool Selected(const CPressureData& row, int bit, const CPressureRange& rangeA, const CPressureRange& rangeB,
              int selection)
{
    // A selection outside 0 to 2 takes the row before the exclusion bit or the ranges are looked
    // at. Otherwise, with range A 0 to 100 and range B 20 to 50, a row at 30 that is not excluded
    // is taken by 0 and 1, and a row at 70 by 0 and 2.
    if (selection < 0 || selection > 2)
        return true;
    const double p = Pressure(row);
    if (row.HasReport(bit) || !rangeA.Contains(p))
        return false;
    if (selection == 1 && !rangeB.Contains(p))
        return false;
    if (selection == 2 && rangeB.Contains(p))
        return false;
    return true;
}
} // namespace cad_cpp

// Appends to the three vectors without clearing them, so the caller passes empty ones or gathers
// several tables in a row. The vectors stay parallel: entry i of each comes from the same row, and
// value carries the row's kind.
void CAD::CollectPoints(std::vector<double>& x, std::vector<double>& y, std::vector<double>& value,
                        uint16_t kindCode, int tableKind, const CPressureRange& rangeA, const CPressureRange& rangeB,
                        int selection) const
{
    const int bit = GetReportBit(kindCode);
    const CChemStatPressureTable& table = GetTable(tableKind);
    for (uint16_t i = 0; i < table.GetCount(); ++i) {
        const CPressureData& row = table.GetAt(i);
        if (!Selected(row, bit, rangeA, rangeB, selection))
            continue;
        // A difference row (0, 0) stands where no difference was formed:
        // it is no point of the difference isotherm.
        if (tableKind == DifferenceTable && selection >= 0 && selection <= 2 && Pressure(row) == 0 &&
            Quantity(row) == 0)
            continue;
        x.push_back(Pressure(row));
        y.push_back(Quantity(row));
        value.push_back(double(row.m_kind));
    }
}

void CAD::GetIsothermColumns(std::vector<double>& pressures, std::vector<double>& quantities,
                             std::vector<double>& temperatures, uint16_t kindCode, int branch,
                             const CPressureRange& rangeA, const CPressureRange& rangeB, int mode) const
{
    pressures.clear();
    quantities.clear();
    temperatures.clear();
    const int bit = GetReportBit(kindCode);
    const CChemStatPressureTable& table = GetTable(branch);
    for (uint16_t i = 0; i < table.GetCount(); ++i) {
        const CPressureData& row = table.GetAt(i);
        if (!Selected(row, bit, rangeA, rangeB, mode))
            continue;
        pressures.push_back(Pressure(row));
        quantities.push_back(Quantity(row));
        temperatures.push_back(table.GetFirstTemperature(i));
    }
}

void CAD::BuildPointTable(TDynamicTableBase<CMMPoint, 0>& points, uint16_t kindCode, int tableKind,
                          const CPressureRange& rangeA, const CPressureRange& rangeB, int selection) const
{
    points.Clear();
    std::vector<double> x, y, value;
    CollectPoints(x, y, value, kindCode, tableKind, rangeA, rangeB, selection);
    // When nothing is selected, the table stays empty, having been cleared above.
    if (x.empty() || x.size() != y.size())
        return;
    for (size_t i = 0; i < x.size(); ++i)
        points.Append(CMMPoint(x[i], y[i]));
}

void CAD::BuildPointTableFor(TDynamicTableBase<CMMPoint, 0>& points, uint16_t kindCode, int tableKind,
                             int selection) const
{
    // Stays null without a sample or options, and also when the report found is not a
    // CChemStatReportType; the whole pressure range is then used.
    const CChemStatReportType* type = nullptr;
    if (m_sample && m_sample->GetReportOptions())
        type = dynamic_cast<const CChemStatReportType*>(
            m_sample->GetReportOptions()->GetReportList().FindById(kindCode));
    if (type) {
        BuildPointTable(points, kindCode, tableKind, type->GetFirstRange(), type->GetSecondRange(), selection);
        return;
    }
    // The same range serves as A and B, so selection 1 gives the same points as selection 0, and
    // selection 2 gives none, since no pressure can be inside A and outside B.
    const CChemStatPressureRange whole(0, DPressureAbs().GetFormatter()->GetMaxValue());
    BuildPointTable(points, kindCode, tableKind, whole, whole, selection);
}

// ---- point selection ---------------------------------------------------------------

void CAD::GetPointMask(uint16_t kindCode, std::vector<int16_t>& mask, int tableKind) const
{
    const int bit = GetReportBit(kindCode);
    mask.clear();
    const CChemStatPressureTable& table = GetTable(tableKind);
    for (uint16_t i = 0; i < table.GetCount(); ++i) {
        const CPressureData& row = table.GetAt(i);
        // Skipped rows make mask positions differ from row numbers: repeat pressures 0, 5 and 9
        // give two entries, the first for row 1. Only a mask of the first table fits SetPointMask,
        // which counts by row.
        if (tableKind != FirstTable && Pressure(row) == 0)
            continue;
        mask.push_back(row.HasReport(bit) ? 1 : 0);
    }
}

void CAD::SetPointMask(uint16_t kindCode, const std::vector<int16_t>& mask)
{
    const int bit = GetReportBit(kindCode);
    // A mask shorter than the table leaves the remaining rows as they were, and surplus entries
    // are ignored.
    for (size_t i = 0; i < mask.size() && i < m_first.GetCount(); ++i)
        m_first.RowAt(uint16_t(i))->SetReport(bit, mask[i] != 0);
    // The bits must reach the paired repeat rows before WritePointMask copies both tables to the
    // sample.
    SyncPointMasks();
    WritePointMask(kindCode);
}

void CAD::WritePointMask(uint16_t kindCode)
{
    CollectedData* data = m_sample ? m_sample->GetData() : nullptr;
    const int bit = GetReportBit(kindCode);
    // Without collected data, or for a kind that has no bit, the sample is left unchanged.
    if (!data || bit < 0)
        return;
    auto write = [bit](const CChemStatPressureTable& from, CChemStatPressureTable& to) {
        // Only this kind's bit is copied, so the exclusions of other report types in the collected
        // data are kept.
        for (uint16_t i = 0; i < from.GetCount(); ++i)
            if (CPressureData* row = to.RowAt(i))
                row->SetReport(bit, from.GetAt(i).HasReport(bit));
        to.SyncReportIds();
    };
    write(m_first, data->GetFirstIsotherm());
    if (HasRepeat())
        write(m_repeat, data->GetRepeatIsotherm());
}

// ---- descriptions ------------------------------------------------------------------

CStr CAD::GetTitle() const
{
    // The description stays empty without a sample or info, and the title is still formed with the
    // file name.
    CStr description;
    if (m_sample && m_sample->GetInfo())
        description = m_sample->GetInfo()->GetDescriptionAt(1);
    return CStr(wformat(CStr(kTitleText)) % m_file.GetName() % description);
}

bool CAD::HasFreeSpaceState() const
{
    // The second state counts only when there is a second value, because it is true by default.
    // With the first state false and no second value the result is false, although
    // m_secondFreeSpaceState is still true.
    return m_firstFreeSpaceState || (m_hasSecondFreeSpace && m_secondFreeSpaceState);
}
