/*
 * Extends the base pressure table with temperatures per point and a correction record, and brings
 * older records to the present layout. The temperatures live in one block that is absent while
 * they are all 0; reads, writes and copies go through that rule, so a missing block behaves like
 * one full of zeros. Row values 3 and 4 serve as the x and y of the isotherm when it is smoothed.
 * The record on disk has a fixed extra size, whether or not the block exists.
 */
#include "chemisorption/conditions/CChemStatPressureTable.h"

#include <algorithm>

#include "files/CFileSubsystem.h"
#include "foundation/BinaryIO.h"
#include "numeric/CIsothermSmooth.h"

namespace {
// The value 3 of the one row of a target table nobody has filled in.
constexpr double kUnsetTarget = 0.05;
// Older versions stored 500 temperatures per array.
constexpr int kOldPointCount = 500;
} // namespace

const CReportListBase* ChemisorptionReportList()
{
    CFileSubsystem* files = CFileSubsystem::Get();
    return files ? files->GetReportList(501) : nullptr;
}

CChemStatPressureTable::CChemStatPressureTable(const CReportListBase* reportList) : CPressureTableBase(reportList)
{
    SetDefaults();
}

CChemStatPressureTable::CChemStatPressureTable(const CChemStatPressureTable& other)
    : CPressureTableBase(other),
      m_temperatures(other.m_temperatures ? std::make_unique<Temperatures>(*other.m_temperatures) : nullptr),
      m_correction(other.m_correction)
{
}

CChemStatPressureTable& CChemStatPressureTable::operator=(const CChemStatPressureTable& other)
{
    // Assignment runs through the virtual method, so a derived table that overrides it also takes
    // part in a plain assignment.
    AssignFromChemStat(other);
    return *this;
}

void CChemStatPressureTable::AssignFromChemStat(const CChemStatPressureTable& other)
{
    if (this == &other)
        return;
    AssignFrom(other);
    // The block is duplicated, not shared: a later SetFirstTemperature on one table must not show
    // up in the other.
    m_temperatures = other.m_temperatures ? std::make_unique<Temperatures>(*other.m_temperatures) : nullptr;
    m_correction = other.m_correction;
}

void CChemStatPressureTable::SetDefaults()
{
    // The number of rows stays as it is; the existing rows are reset and each gets the unset
    // target.
    for (CPressureData& row : m_rows) {
        row.SetDefaults();
        row.m_values[3] = kUnsetTarget;
    }
    m_absolute = 1;
    m_secondScale = 0;
    m_temperatures.reset();
    m_correction = SCorrection();
}

void CChemStatPressureTable::FixOldReportIds()
{
    if (GetStoredVersion() > 2)
        return;
    for (CPressureData& row : m_rows)
        row.ShiftReportIds(880);
}

bool CChemStatPressureTable::IsUnsetTable() const
{
    // The exact comparison of doubles works because SetDefaults stores this very constant, and a
    // double keeps its bits through a write and a read.
    return m_rows.size() == 1 && m_rows[0].m_values[3] == kUnsetTarget;
}

double CChemStatPressureTable::Temperature(int array, int index) const
{
    if (!m_temperatures || index < 0 || index >= PointCount)
        return 0.0;
    // The second array follows the first, so its index 3 is element 2003. Only the index is
    // checked; the callers here pass array 0 or 1.
    return (*m_temperatures)[size_t(array * PointCount + index)];
}

void CChemStatPressureTable::SetTemperature(int array, int index, double value)
{
    if (index < 0 || index >= PointCount)
        return;
    if (!m_temperatures) {
        // A 0 (but not a -0) is what an array not made yet reads.
        if (NBinary::SameBits(value, 0.0))
            return;
        m_temperatures = std::make_unique<Temperatures>();
    }
    (*m_temperatures)[size_t(array * PointCount + index)] = value;
}

void CChemStatPressureTable::SetFirstTemperature(int index, double value) { SetTemperature(0, index, value); }
double CChemStatPressureTable::GetFirstTemperature(int index) const { return Temperature(0, index); }
void CChemStatPressureTable::SetSecondTemperature(int index, double value) { SetTemperature(1, index, value); }
double CChemStatPressureTable::GetSecondTemperature(int index) const { return Temperature(1, index); }

bool CChemStatPressureTable::ReadBody(std::istream& in)
{
    const uint8_t version = GetStoredVersion();
    // The base's answer is not used: the record goes on and its state at
    // the end is the answer.
    if (version == 2) {
        CPressureTableBase::ReadOldBody(in);
        FixOldReportIds();
        // The masks are rebuilt after the shift, so that they are made from the new report ids and
        // not the old ones.
        RebuildMasks();
    } else {
        CPressureTableBase::ReadBody(in);
    }
    if (version >= 3) {
        // Versions 3 to 6 give 500 values per array, read as 2 pieces of 250; later ones give
        // 2000, read as 8 pieces.
        const int stored = version >= 7 ? PointCount : kOldPointCount;
        // Read in pieces: the arrays are made only for a temperature other
        // than 0 (past a short read the rest reads 0).
        m_temperatures.reset();
        constexpr int kPiece = 250;
        double piece[kPiece];
        for (int array = 0; array < 2; ++array)
            for (int first = 0; first < stored; first += kPiece) {
                const int n = std::min(kPiece, stored - first);
                NBinary::GetDoubles(in, piece, size_t(n));
                const auto zero = [](double v) { return NBinary::SameBits(v, 0.0); };
                if (!m_temperatures && std::all_of(piece, piece + n, zero))
                    continue;
                if (!m_temperatures)
                    m_temperatures = std::make_unique<Temperatures>();
                // The target position uses PointCount, not the stored count. In a version-5 record
                // the second piece of the second array lands at 2250 to 2499, and points from 500
                // on stay 0 in both arrays.
                std::copy(piece, piece + n, m_temperatures->begin() + (array * PointCount + first));
            }
    }
    if (version >= 4) {
        m_correction.base = NBinary::GetDouble(in);
        const double amount = NBinary::GetDouble(in);
        m_correction.limit = NBinary::GetDouble(in);
        // Version 4 stores the amount as a fraction of the limit, which comes after it in the
        // stream, so the product has to wait for both. A stored 0.018 with limit 21.3 gives
        // 0.3834.
        m_correction.amount = version == 4 ? amount * m_correction.limit : amount;
        if (version == 6 || version == 7) {
            // Versions 6 and 7 end with 21 more bytes (1 + 8 + 8 + 2 + 2) that this table does not
            // keep. They are read so that the next record starts at the right place.
            NBinary::Get<uint8_t>(in);
            NBinary::GetDouble(in);
            NBinary::GetDouble(in);
            NBinary::Get<uint16_t>(in);
            NBinary::Get<uint16_t>(in);
        }
    } else {
        m_correction.base = 15.021;
        m_correction.amount = 0.3834;
        m_correction.limit = 21.3;
    }
    return bool(in);
}

bool CChemStatPressureTable::WriteBody(std::ostream& out) const
{
    CPressureTableBase::WriteBody(out);
    // All 4000 values are written even when the block is absent. With the three doubles after them
    // they make up the 32024 bytes that GetStreamSize adds to the base size.
    for (int array = 0; array < 2; ++array)
        for (int i = 0; i < PointCount; ++i)
            NBinary::PutDouble(out, Temperature(array, i));
    NBinary::PutDouble(out, m_correction.base);
    NBinary::PutDouble(out, m_correction.amount);
    NBinary::PutDouble(out, m_correction.limit);
    return bool(out);
}

int CChemStatPressureTable::SmoothPoints()
{
    uint16_t start = 0;
    // Only leading rows with quantity 0 are skipped; a zero after the first measured row is still
    // part of the curve.
    while (start < GetCount() && m_rows[start].m_values[4] == 0)
        ++start;
    // A table without a measured quantity (no repeat isotherm) has
    // nothing to smooth.
    if (start == GetCount())
        return 0;
    PointTable points;
    for (uint16_t i = start; i < GetCount(); ++i)
        points.Append(CMMPoint(m_rows[i].m_values[3], m_rows[i].m_values[4]));
    CChemStatSmooth smooth;
    const int code = smooth.SmoothPoints(points);
    if (code == 0)
        for (uint16_t i = start; i < GetCount(); ++i) {
            // Points are counted from the first measured row: with start 2, row 5 takes point 3.
            // This relies on the smoothing keeping the number and order of the points.
            m_rows[i].m_values[3] = points[uint16_t(i - start)].x;
            m_rows[i].m_values[4] = points[uint16_t(i - start)].y;
        }
    return code;
}
