// Seeded random runs against simple models: the point table's editing, and
// the stream forms under round trips, truncation and damaged counts.

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <utility>
#include <vector>

#include "numeric/CGasCompressibilityTable.h"
#include "numeric/CPsatVsT.h"

namespace stress_test {

// Drives the code with seeded random input and checks each step against something simple enough to
// trust by reading. The table test applies the same edit to a ten-row table and to a vector, then
// compares the count and one random row after every operation. The record tests write a random
// record, perhaps damage the bytes, and read it back. Fixed seeds make a failure repeatable, and
// the printed op tells which step it was.
TEST(Stress, PointTableEditingMatchesAVector)
{
    std::mt19937 rng(2026);
    CPsatVsT table;
    std::vector<std::pair<double, double>> model;
    // Draws from -1 to n + 1, so that indexes just outside either end turn up as well. With n = 3
    // the draw is -1 to 4, of which 0 to 2 name rows and 3 is a valid place to insert.
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(-1, n + 1)(rng); };
    for (int op = 0; op < 40000; ++op) {
        // Whole numbers, so the comparisons below can be exact.
        const double p = rng() % 1000, t = rng() % 300;
        const int n = int(model.size());
        switch (rng() % 6) {
        case 0:
            table.AddPoint(p, t);
            // The table holds ten points and ignores an eleventh, so the model must do the same.
            if (n < 10)
                model.emplace_back(p, t);
            break;
        case 1: {
            const int i = pick(n);
            table.InsertAt(i, p, t);
            // Index n is allowed here and appends; a full table ignores the insertion even at a
            // valid index.
            if (n < 10 && i >= 0 && i <= n)
                model.insert(model.begin() + i, {p, t});
            break;
        }
        case 2: {
            const int i = pick(n);
            table.RemoveAt(i);
            // Unlike insertion, removal needs an existing row, so index n does nothing.
            if (i >= 0 && i < n)
                model.erase(model.begin() + i);
            break;
        }
        case 3: {
            const int i = pick(n);
            table.SetPressure(i, p);
            if (i >= 0 && i < n)
                model[i].first = p;
            break;
        }
        case 4: {
            const int i = pick(n);
            table.SetTemperature(i, t);
            if (i >= 0 && i < n)
                model[i].second = t;
            break;
        }
        default:
            // Clearing is rare, about one operation in 120, which leaves the table time to fill up
            // to its limit between clears.
            if (rng() % 20 == 0) {
                table.Clear();
                model.clear();
            }
        }
        ASSERT_EQ(table.GetCount(), int(model.size())) << op;
        // Drawn from the size after the edit, since the operation may have changed it.
        const int i = pick(int(model.size()));
        const bool inside = i >= 0 && i < int(model.size());
        // Reading outside the table gives 0 instead of failing.
        ASSERT_EQ(table.GetPressure(i), inside ? model[i].first : 0) << op;
        ASSERT_EQ(table.GetTemperature(i), inside ? model[i].second : 0) << op;
        ASSERT_EQ(table.GetLastPressure(), model.empty() ? 0 : model.back().first);
    }
}

namespace {

// Builds a record whose parts fit together: one entry in each temperature array per temperature,
// and a matrix of pressures by temperatures. Either count may be 0, which covers empty arrays and
// matrices.
CGasCompressibilityTable RandomRecord(std::mt19937& rng)
{
    std::uniform_real_distribution<double> u(0.1, 2);
    CGasCompressibilityTable r;
    r.numberOfAtoms = int(rng() % 4);
    r.molecularWeight = u(rng) * 20;
    r.specificHeatCapacity = u(rng);
    const uint32_t nt = rng() % 5, np = rng() % 5;
    double t = 50, p = 0;
    for (uint32_t j = 0; j < nt; ++j) {
        // Each step is at least 0.1 x 10 = 1, so the temperatures rise strictly, starting above
        // 50.
        r.temperatures.Append(t += u(rng) * 10);
        r.psat.Append(u(rng) * 700);
        r.psub.Append(0);
        r.gamma.Append(u(rng));
        r.vliquid.Append(u(rng) * 30);
    }
    for (uint32_t i = 0; i < np; ++i) {
        // Appended before the step is added, so the first pressure is 0.
        r.pressures.Append(p);
        p += u(rng) * 100;
    }
    r.compressibility.Resize(np, nt);
    for (uint32_t i = 0; i < np; ++i)
        for (uint32_t j = 0; j < nt; ++j)
            r.compressibility.At(i, j) = rng() % 5 == 0 ? -1 : u(rng);
    return r;
}

// Compares exactly, without a tolerance. The matrix sizes are compared before the rows, so the row
// loop cannot index past the end of b.
bool SameRecord(const CGasCompressibilityTable& a, const CGasCompressibilityTable& b)
{
    if (a.numberOfAtoms != b.numberOfAtoms || a.molecularWeight != b.molecularWeight ||
        a.specificHeatCapacity != b.specificHeatCapacity || !(a.pressures == b.pressures) ||
        !(a.temperatures == b.temperatures) || !(a.psat == b.psat) || !(a.gamma == b.gamma) ||
        !(a.vliquid == b.vliquid) || a.compressibility.GetRows() != b.compressibility.GetRows() ||
        a.compressibility.GetColumns() != b.compressibility.GetColumns())
        return false;
    for (uint32_t i = 0; i < a.compressibility.GetRows(); ++i)
        if (!(a.compressibility[i] == b.compressibility[i]))
            return false;
    return true;
}

} // namespace

TEST(Stress, BinaryRecordsRoundTripOrFailCleanly)
{
    std::mt19937 rng(77);
    int intact = 0, damaged = 0;
    for (int op = 0; op < 20000; ++op) {
        const CGasCompressibilityTable original = RandomRecord(rng);
        std::ostringstream out(std::ios::binary);
        ASSERT_TRUE(original.Write(out));
        std::string bytes = out.str();
        // The size a record reports must match what it writes, byte for byte.
        ASSERT_EQ(int(bytes.size()), original.GetStreamSize());
        // 0 leaves the bytes intact, 1 cuts the end off and 2 overwrites one byte.
        const int mode = int(rng() % 3);
        if (mode == 1) {
            // The remainder is below the size, so at least one byte is lost, and sometimes all of
            // them.
            bytes.resize(rng() % bytes.size());
        } else if (mode == 2 && bytes.size() > 1) {
            // Index 0 is left out of the draw, so the first byte stays as written.
            bytes[1 + rng() % (bytes.size() - 1)] = char(rng());   // any byte, counts included
        }
        std::istringstream in(bytes);
        // The target starts out holding another random record, so a failed read that leaves
        // partial data behind shows up against the copy.
        CGasCompressibilityTable back = RandomRecord(rng);
        const CGasCompressibilityTable before = back;
        const bool ok = back.Read(in);
        if (mode == 0) {
            ASSERT_TRUE(ok) << op;
            ASSERT_TRUE(SameRecord(back, original)) << op;
            ++intact;
        } else if (mode == 1) {
            ASSERT_FALSE(ok) << op;
            ASSERT_TRUE(SameRecord(back, before)) << op;   // a failed read changes nothing
            ++damaged;
        } else if (!ok) {
            ASSERT_TRUE(SameRecord(back, before)) << op;
        } else {
            // A damaged value byte still reads; the lookups must stay in bounds.
            back.GetCompressibility(100, 80);
            double v = 0;
            back.GetSaturationPressure(&v, 80, false);
            back.GetLiquidMolarVolume(80);
        }
    }
    // About a third of the 20000 runs fall in each mode. These limits catch a change that would
    // stop the intact or truncated case from being exercised.
    EXPECT_GT(intact, 1000);
    EXPECT_GT(damaged, 1000);
}

TEST(Stress, TextRecordsRoundTrip)
{
    std::mt19937 rng(5);
    for (int op = 0; op < 2000; ++op) {
        CGasCompressibilityTable original = RandomRecord(rng);
        // With 0 to 4 rows and columns, 9 records in 25 are empty one way or the other and are
        // skipped.
        if (original.temperatures.IsEmpty() || original.pressures.IsEmpty())
            continue;
        original.pressures[0] = 0;
        // RandomRecord would leave random values or -1 in the zero-pressure row; the text test
        // uses 1.0 throughout it.
        original.compressibility[0].Fill(1.0);
        std::ostringstream out(std::ios::binary);
        original.WriteText(out);
        std::istringstream in(out.str());
        CGasCompressibilityTable back;
        back.ReadText(in);
        ASSERT_EQ(back.status, 0) << op;
        // Checked before the loops, which index the matrix that was read by the original's rows.
        ASSERT_EQ(back.pressures.GetCount(), original.pressures.GetCount());
        for (uint32_t i = 0; i < original.pressures.GetCount(); ++i)
            for (uint32_t j = 0; j < original.temperatures.GetCount(); ++j)
                ASSERT_NEAR(back.compressibility.At(i, j), original.compressibility.At(i, j),
                            1e-14 * std::fabs(original.compressibility.At(i, j)));
    }
}

} // namespace stress_test
