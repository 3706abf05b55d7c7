/*
 * Checks bin densities, cumulative curves and smoothed densities of a pore distribution against
 * small cases worked out by hand, then the stream records of imported sets and of lists of them. A
 * distribution has n values between n + 1 edges, running from wide to narrow in most cases, plus
 * amounts outside the edges at either end. The record tests assemble bytes by hand, so that old
 * versions, refused versions and oversized counts can be fed to the readers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>

#include "foundation/BinaryIO.h"
#include "numeric/CImportedPoreDataSet.h"

namespace pore_distribution_test {

namespace {

// Nothing is checked here, so the tests can also build shapes whose counts do not fit together.
CImportedPoreDistribution Make(DoubleArray edges, DoubleArray values, double leading = 0, double trailing = 0)
{
    CImportedPoreDistribution d;
    d.BinEdges = edges;
    d.BinValues = values;
    d.LeadingAmount = leading;
    d.TrailingAmount = trailing;
    return d;
}

std::vector<double> V(const DoubleArray& a) { return a.Items(); }

// Writes the version byte, the name, the edges and the values. From version 2 on the two outside
// amounts follow, fixed at 0.5 leading and 0.25 trailing, which the reading test expects back.
std::string SetRecord(uint8_t version, const DoubleArray& edges, const DoubleArray& values, const char16_t* name)
{
    std::ostringstream out(std::ios::binary);
    out.put(char(version));
    CStr(name).Write(out);
    edges.Write(out);
    values.Write(out);
    if (version >= 2) {
        NBinary::PutDouble(out, 0.5);
        NBinary::PutDouble(out, 0.25);
    }
    return out.str();
}

// The count is written as given, so a list longer than the reader accepts can be made. Set i holds
// the single value i, which shows whether the sets arrive in order.
std::string ListRecord(uint32_t count)
{
    std::ostringstream out(std::ios::binary);
    out.put(1);
    NBinary::Put<uint32_t>(out, count);
    for (uint32_t i = 0; i < count; ++i)
        out << SetRecord(2, {10, 1}, {double(i)}, u"set");
    return out.str();
}

} // namespace

TEST(PoreDistribution, BinDensitiesAndCumulative)
{
    const CImportedPoreDistribution d = Make({100, 10, 1}, {5, 5});
    DoubleArray out;
    // Each bin spans exactly one decade, so the amount per decade equals the amount, 5. Per unit
    // of width the same bins give 5 / (100 - 10) and 5 / (10 - 1).
    ASSERT_TRUE(d.GetLogDifferential(out, false));
    EXPECT_EQ(V(out), (std::vector<double>{5, 5}));
    ASSERT_TRUE(d.GetDifferential(out, false));
    EXPECT_DOUBLE_EQ(out[0], 5.0 / 90);
    EXPECT_DOUBLE_EQ(out[1], 5.0 / 9);
    // The expected numbers are running sums over {0, 5, 5}, the leading amount followed by the
    // bins: 0, 5, 10 from the front and 10, 10, 5 from the back.
    d.GetCumulative(out, true);
    EXPECT_EQ(V(out), (std::vector<double>{0, 5, 10}));
    d.GetCumulative(out, false);
    EXPECT_EQ(V(out), (std::vector<double>{10, 10, 5}));
    DoubleArray x, y;
    ASSERT_TRUE(d.GetCumulativeCurve(x, y, true));
    EXPECT_EQ(V(x), (std::vector<double>{100, 10, 1}));
    EXPECT_EQ(V(y), (std::vector<double>{0, 5, 10}));
    // Midpoints are arithmetic: (100 + 10) / 2 = 55, not the geometric mean of about 31.6.
    d.BinMidpoints(out);
    EXPECT_EQ(V(out), (std::vector<double>{55, 5.5}));
}

TEST(PoreDistribution, OutsideAmountsAndBrokenShapes)
{
    DoubleArray out;
    // One edge, no values.
    const CImportedPoreDistribution single = Make({10}, {}, 2.0);
    // A single edge bounds no bin. That is a valid shape with an empty result, and its cumulative
    // is just the leading amount.
    ASSERT_TRUE(single.BinDensity(out, true));
    EXPECT_TRUE(out.IsEmpty());
    single.GetCumulative(out, true);
    EXPECT_EQ(V(out), (std::vector<double>{2.0}));

    // Equal counts: everything fails.
    const CImportedPoreDistribution equal = Make({10, 1}, {1, 2});
    // Starts with an entry so that the check proves a failing call empties the output and does not
    // leave the old contents.
    out = DoubleArray{9};
    equal.GetCumulative(out, true);
    EXPECT_TRUE(out.IsEmpty());
    DoubleArray x, y;
    EXPECT_FALSE(equal.GetCumulativeCurve(x, y, true));
    EXPECT_FALSE(equal.GetDifferential(out, false));
    EXPECT_FALSE(equal.GetLogDifferential(out, true));

    // Trailing amount appended only when the leading one is not positive.
    Make({100, 10, 1}, {1, 1}, -1, 3).GetCumulative(out, true);
    // Running sums over {1, 1, 3}: the negative leading amount is left out and the trailing one
    // added. In the next case they run over {2, 1, 1}, and the trailing 3 does not appear.
    EXPECT_EQ(V(out), (std::vector<double>{1, 2, 5}));
    Make({100, 10, 1}, {1, 1}, 2, 3).GetCumulative(out, true);
    EXPECT_EQ(V(out), (std::vector<double>{2, 3, 4}));

    // A zero edge: a ratio of 0 gives the per-decade width 1e-9; below a
    // positive edge the ratio is infinite and so is the width.
    ASSERT_TRUE(Make({0, 10}, {1}).BinDensity(out, true));
    EXPECT_DOUBLE_EQ(out[0], 1e9);
    ASSERT_TRUE(Make({10, 0}, {1}).BinDensity(out, true));
    EXPECT_EQ(out[0], 0.0);

    std::vector<double> empty;
    EXPECT_FALSE(AccumulateInPlace(empty, true));
}

TEST(PoreDistribution, SmoothedDensityOfALogLinearCumulative)
{
    // Cumulative (forward, from wide to narrow) = s x (3 - log10 w) over
    // edges from 1000 down to 1: every smoothed per-decade density is s.
    const double s = 2.5;
    DoubleArray edges, values;
    // Twelve bins over three decades make each a quarter of a decade wide, so each value is 2.5 x
    // 0.25 = 0.625.
    const int n = 12;
    for (int i = 0; i <= n; ++i)
        edges.Append(std::pow(10.0, 3.0 - 3.0 * i / n));
    for (int i = 0; i < n; ++i)
        values.Append(s * (std::log10(edges[i]) - std::log10(edges[i + 1])));
    const CImportedPoreDistribution d = Make(edges, values);
    DoubleArray mid, out;
    ASSERT_TRUE(d.SmoothedDensity(mid, out, true));
    ASSERT_EQ(out.GetCount(), uint32_t(n));
    ASSERT_EQ(mid.GetCount(), uint32_t(n));
    for (uint32_t k = 0; k < out.GetCount(); ++k)
        EXPECT_NEAR(out[k], s, 1e-9) << k;
    // Per unit of width: s / (w ln 10) at each midpoint, up to the
    // interpolation between the grid points.
    ASSERT_TRUE(d.GetDifferential(out, true));
    for (uint32_t k = 0; k < out.GetCount(); ++k)
        EXPECT_NEAR(out[k], s / (mid[k] * std::log(10.0)), 1e-5 * s / mid[k]) << k;
}

TEST(PoreDistribution, SmoothedDensityOfRandomBinsOfOneDensity)
{
    // Bins of random widths holding the same amount per decade, with a
    // leading amount: the smoothed densities are that amount, one per bin.
    std::mt19937 random(31);
    std::uniform_real_distribution<double> ratio(1.2, 4.0), density(0.1, 5.0);
    for (int round = 0; round < 50; ++round) {
        const double s = density(random);
        // Each new edge is the last one divided by 1.2 to 4, so the edges fall strictly and no bin
        // has zero width.
        DoubleArray edges{500}, values;
        for (int i = 0; i < 8; ++i) {
            edges.Append(edges[edges.GetCount() - 1] / ratio(random));
            values.Append(s * std::log10(edges[uint32_t(i)] / edges[uint32_t(i) + 1]));
        }
        // A leading amount lifts the whole cumulative curve by a constant. Its slope, and with it
        // the density, must not change.
        const CImportedPoreDistribution d = Make(edges, values, density(random));
        DoubleArray out;
        ASSERT_TRUE(d.GetLogDifferential(out, true));
        ASSERT_EQ(out.GetCount(), values.GetCount());
        for (double v : out)
            EXPECT_NEAR(v, s, 1e-9 * s);
    }
}

TEST(ImportedPoreDataSet, Version1Shapes)
{
    CImportedPoreDataSet set;
    // Version 1 may hold as many values as edges. The first value, 2, then becomes the leading
    // amount and the other three fill the bins; the record has no trailing amount, so that is 0.
    std::istringstream in(SetRecord(1, {100, 10, 5, 1}, {2, 1, 1, 1}, u"old"), std::ios::binary);
    ASSERT_TRUE(set.Read(in));
    EXPECT_EQ(set.Name.ToUtf8(), "old");
    EXPECT_EQ(set.LeadingAmount, 2.0);
    EXPECT_EQ(V(set.BinValues), (std::vector<double>{1, 1, 1}));
    EXPECT_EQ(set.TrailingAmount, 0.0);

    // Two values for four edges fit neither shape. Read still succeeds, but edges and values come
    // back empty.
    std::istringstream in2(SetRecord(1, {100, 10, 5, 1}, {2, 1}, u"odd"), std::ios::binary);
    ASSERT_TRUE(set.Read(in2));
    EXPECT_TRUE(set.BinEdges.IsEmpty());
    EXPECT_TRUE(set.BinValues.IsEmpty());

    std::istringstream in3(SetRecord(2, {10, 1}, {4}, u"new"), std::ios::binary);
    ASSERT_TRUE(set.Read(in3));
    EXPECT_EQ(set.LeadingAmount, 0.5);
    EXPECT_EQ(set.TrailingAmount, 0.25);

    // The defaults clear the name but leave the edges as they were read.
    set.SetDefaults();
    EXPECT_TRUE(set.Name.IsEmpty());
    EXPECT_EQ(V(set.BinEdges), (std::vector<double>{10, 1}));
}

TEST(ImportedPoreDataSet, ListLimitsAndRoundTrip)
{
    CImportedPoreDataSetList list;
    {
        std::istringstream in(ListRecord(25), std::ios::binary);
        ASSERT_TRUE(list.Read(in));
        EXPECT_EQ(list.size(), 25u);
        EXPECT_EQ(list[24].BinValues[0], 24.0);
    }
    {
        // One set above the limit is refused as a whole. The 25 sets from the read before must be
        // gone as well.
        std::istringstream in(ListRecord(26), std::ios::binary);
        EXPECT_FALSE(list.Read(in));
        EXPECT_EQ(list.size(), 0u);
    }
    // An empty list is its version byte plus the 32-bit count.
    EXPECT_EQ(list.GetStreamSize(), 5u);

    CImportedPoreDataSet a, b;
    a.Name = CStr(u"first");
    a.BinEdges = {100, 10, 1};
    a.BinValues = {1, 2};
    a.LeadingAmount = 0.5;
    b.Name = CStr(u"second");
    b.BinEdges = {5};
    b.TrailingAmount = 7;
    list.Append(a);
    list.Append(b);
    std::ostringstream out(std::ios::binary);
    ASSERT_TRUE(list.Write(out));
    EXPECT_EQ(out.str().size(), list.GetStreamSize());
    // Besides the name there are five doubles, three edges and two values. The 25 bytes are the
    // version byte, the two outside amounts with 16, and 8 for the two arrays apart from their
    // elements.
    EXPECT_EQ(a.GetStreamSize(), uint32_t(CStr(u"first").GetStreamSize()) + 8 * 5 + 25);

    CImportedPoreDataSetList back = list;
    back.SetDefaults();
    std::istringstream in(out.str(), std::ios::binary);
    ASSERT_TRUE(back.Read(in));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].Name.ToUtf8(), "first");
    EXPECT_EQ(V(back[0].BinValues), (std::vector<double>{1, 2}));
    EXPECT_EQ(back[0].LeadingAmount, 0.5);
    EXPECT_EQ(back[1].Name.ToUtf8(), "second");
    EXPECT_EQ(back[1].TrailingAmount, 7.0);

    // A set of a refused version is reset and the next one still read.
    std::ostringstream mixed(std::ios::binary);
    mixed.put(1);
    NBinary::Put<uint32_t>(mixed, 2);
    // The refused record is a version byte with no body. The next set follows at once, so the
    // reader must consume exactly this one byte to find it.
    mixed.put(3);
    mixed << SetRecord(2, {10, 1}, {4}, u"after");
    std::istringstream in4(mixed.str(), std::ios::binary);
    list.Read(in4);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list[0].Name.IsEmpty());
    EXPECT_EQ(list[1].Name.ToUtf8(), "after");
}

} // namespace pore_distribution_test
