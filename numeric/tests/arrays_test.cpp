// Counted arrays, matrices, polynomials, curves, regression sums and fits.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>

#include "AllocationProbe.h"
#include "foundation/BinaryIO.h"
#include "numeric/CLinRegSums.h"
#include "numeric/CLinearFit.h"
#include "numeric/CPolyCurve.h"
#include "numeric/DoubleMatrix.h"
#include "numeric/TNumArray.h"

namespace arrays_test {

namespace {

// The writer's own result is dropped, so a failed write shows only as missing or wrong bytes.
std::string Bytes(auto&& writer)
{
    std::ostringstream out(std::ios::binary);
    writer(out);
    return out.str();
}

// A count with no elements behind it, so that a test can pair it with a payload of another length.
std::string CountHeader(uint32_t count)
{
    return Bytes([&](std::ostream& o) { NBinary::Put<uint32_t>(o, count); });
}

} // namespace

TEST(DoubleArray, StreamFormIsCountThenLittleEndianElements)
{
    DoubleArray a{1.0, -2.5};
    std::string bytes = Bytes([&](std::ostream& o) { a.Write(o); });
    ASSERT_EQ(bytes.size(), 4u + 16u);
    EXPECT_EQ(a.GetStreamSize(), 20u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x02\0\0\0", 4));
    EXPECT_EQ(bytes.substr(4, 8), std::string("\0\0\0\0\0\0\xF0\x3F", 8));   // 1.0

    ShortArray s{-1, 2};
    std::string sb = Bytes([&](std::ostream& o) { s.Write(o); });
    EXPECT_EQ(sb, std::string("\x02\0\0\0\xFF\xFF\x02\0", 8));

    std::istringstream in(bytes);
    DoubleArray b;
    ASSERT_TRUE(b.Read(in));
    EXPECT_EQ(b, a);
    EXPECT_EQ(b.GetCapacity(), 2u);   // exactly the count
}

TEST(DoubleArray, ReadBoundStaysAtTenMillion)
{
    // The full payload is present both times: only the count decides.
    std::string payload(size_t(10'000'001) * 8, '\0');
    {
        // One below ReadLimit, so the count passes; the payload is one element longer than needed
        // and its last 8 bytes stay unread.
        std::istringstream in(CountHeader(10'000'000) + payload);
        DoubleArray a;
        EXPECT_TRUE(a.Read(in));
        EXPECT_EQ(a.GetCount(), 10'000'000u);
    }
    {
        std::istringstream in(CountHeader(10'000'001) + payload);
        // The array starts with a value because a refused read must return before it touches the
        // items; an empty array could not show that.
        DoubleArray a{7.0};
        EXPECT_FALSE(a.Read(in));
        EXPECT_TRUE(in.fail());
        EXPECT_EQ(a, (DoubleArray{7.0}));
    }
}

// The 16 bytes after the header hold two doubles, so 3 is the smallest count that must fail (3 >
// 16 / 8). 9'999'999 is still below ReadLimit, which leaves the room check as the only ground for
// refusing it; allocating first would ask for about 80 MB.
TEST(DoubleArray, CountBeyondTheBytesLeftFailsWithoutAllocating)
{
    for (uint32_t count : {3u, 1000u, 9'999'999u}) {
        std::istringstream in(CountHeader(count) + std::string(16, '\x01'));
        DoubleArray a{1.0, 2.0, 3.0, 4.0};
        size_t largest;
        bool ok;
        {
            // Only the read runs while the probe is alive, since the strings and arrays the test
            // itself makes would be recorded too.
            AllocationProbe probe;
            ok = a.Read(in);
            largest = probe.Largest();
        }
        EXPECT_FALSE(ok) << count;
        EXPECT_EQ(a, (DoubleArray{1.0, 2.0, 3.0, 4.0})) << count;
        EXPECT_LT(largest, 1024u) << count;
    }
}

TEST(DoubleArray, UnseekableStreamReadsInBoundedSteps)
{
    // A stream that cannot tell its length still refuses a short payload.
    class OneWay : public std::streambuf {
    public:
        // The seek functions inherited from std::streambuf fail, so tellg gives -1 and BytesLeft
        // answers none. The get area spans the whole string, so in_avail still reports the bytes
        // not yet read.
        explicit OneWay(std::string s) : m_data(std::move(s)) { setg(m_data.data(), m_data.data(), m_data.data() + m_data.size()); }

    private:
        std::string m_data;
    };
    // 24 bytes are three doubles. The buffer cannot cover 9'000'000 elements and the length is
    // unknown, so HasRoomFor lets the count pass and Read collects values one by one in a separate
    // vector. The fourth value fails, the swap is never reached and the array keeps its 5.0.
    OneWay shortBuf(CountHeader(9'000'000) + std::string(24, '\0'));
    std::istream shortIn(&shortBuf);
    DoubleArray a{5.0};
    size_t largest;
    {
        AllocationProbe probe;
        EXPECT_FALSE(a.Read(shortIn));
        largest = probe.Largest();
    }
    EXPECT_EQ(a, DoubleArray{5.0});
    EXPECT_LT(largest, 4096u);

    // Here the buffer holds all 16 bytes that two doubles need (2 <= 16 / 8), so Read fills the
    // array directly and never asks the stream for its length.
    OneWay fullBuf(CountHeader(2) + Bytes([](std::ostream& o) { NBinary::PutDouble(o, 1.5); NBinary::PutDouble(o, 2.5); }));
    std::istream fullIn(&fullBuf);
    ASSERT_TRUE(a.Read(fullIn));
    EXPECT_EQ(a, (DoubleArray{1.5, 2.5}));
}

TEST(DoubleArray, CopyAndResize)
{
    DoubleArray a{1, 2, 3};
    a.Resize(1);
    EXPECT_EQ(a.GetCount(), 1u);
    EXPECT_GE(a.GetCapacity(), 3u);   // shrinking keeps the buffer
    a.Resize(3);
    EXPECT_EQ(a[0], 1);
    DoubleArray b(a);
    EXPECT_EQ(b.GetCapacity(), 3u);
    // Free swaps with a new empty vector, so the capacity drops to 0 as well; Resize(0) would keep
    // the buffer.
    a.Free();
    EXPECT_EQ(a.GetCount(), 0u);
    EXPECT_EQ(a.GetCapacity(), 0u);
}

TEST(DoubleMatrix, StreamRoundTripAndLimits)
{
    // Each cell gets ten times its row plus its column, so a value read back tells its place:
    // At(1, 2) is 12.
    DoubleMatrix m(2, 3);
    for (uint32_t r = 0; r < 2; ++r)
        for (uint32_t c = 0; c < 3; ++c)
            m.At(r, c) = r * 10 + c;
    std::string bytes = Bytes([&](std::ostream& o) { m.Write(o); });
    // Two 4-byte counts, rows before columns, then six doubles.
    ASSERT_EQ(bytes.size(), 8u + 48u);
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x02\0\0\0\x03\0\0\0", 8));
    std::istringstream in(bytes);
    DoubleMatrix back;
    ASSERT_TRUE(back.Read(in));
    EXPECT_EQ(back.GetRows(), 2u);
    EXPECT_EQ(back.At(1, 2), 12);

    // One double follows each header. 536'870'912 doubles take 2^32 bytes, a size that wraps to 0
    // in 32-bit arithmetic, and 1000 x 1000 needs 8'000'000 bytes. 100'000'000 x 0 has no elements
    // at all, so comparing the payload with the bytes left cannot refuse it; the row count itself
    // has to.
    struct Case {
        uint32_t rows, columns;
    } bad[] = {{357'913'942, 1}, {1, 536'870'912}, {1000, 1000}, {100'000'000, 0}};
    for (const Case& c : bad) {
        std::istringstream bin(Bytes([&](std::ostream& o) {
            NBinary::Put<uint32_t>(o, c.rows);
            NBinary::Put<uint32_t>(o, c.columns);
            NBinary::PutDouble(o, 1);
        }));
        // A copy of the good matrix, so that its size and the 11 at (1, 1) show that a refused
        // read changed nothing.
        DoubleMatrix keep(m);
        size_t largest;
        {
            AllocationProbe probe;
            EXPECT_FALSE(keep.Read(bin)) << c.rows << " x " << c.columns;
            largest = probe.Largest();
        }
        EXPECT_EQ(keep.GetRows(), 2u);
        EXPECT_EQ(keep.At(1, 1), 11);
        EXPECT_LT(largest, 1024u);
    }
}

TEST(CPolynomial, EvaluatesTermsInAnyOrder)
{
    // AddTerm takes the power first and the coefficient second. The sum is 1 - x + 2x^3 + x^3,
    // which at 2 gives 24 + 1 - 2 = 23, with the derivative 9 * 4 - 1 = 35.
    CPolynomial p;
    p.AddTerm(3, 2);
    p.AddTerm(0, 1);
    p.AddTerm(1, -1);
    p.AddTerm(3, 1);   // repeated power adds
    EXPECT_DOUBLE_EQ(p.Evaluate(2), 3 * 8 + 1 - 2);
    EXPECT_DOUBLE_EQ(p.EvaluateDerivative(2), 3 * 3 * 4 - 1);
    EXPECT_EQ(p.GetDegree(), 3);
    EXPECT_EQ(p.GetCoefficient(3), 2);   // the first term of that power
    // A power without a term has the coefficient 0, and a polynomial without terms has the degree
    // 0, so neither needs a check by the caller.
    EXPECT_EQ(p.GetCoefficient(7), 0);
    EXPECT_EQ(CPolynomial().GetDegree(), 0);
}

TEST(CPolyCurve, EndExtensions)
{
    CPolynomial p;
    p.AddTerm(0, 1);
    p.AddTerm(2, 1);   // 1 + x^2
    CPolyCurve low(p);
    // Low mode 2 continues the curve below x = 1 along its tangent there: the value is 2 and the
    // slope 2x is 2. At x = 2 the polynomial itself applies and gives 5, where the tangent would
    // give 4.
    low.SetLowEnd(2, 1);
    for (double x : {-3.0, 0.0, 1.0})
        EXPECT_DOUBLE_EQ(low.Evaluate(x), 2 + 2 * (x - 1)) << x;
    EXPECT_DOUBLE_EQ(low.Evaluate(2), 5);

    CPolyCurve high(p);
    // High mode 1 holds the value reached at x = 3, which is 1 + 9 = 10, for everything beyond it.
    high.SetHighEnd(1, 3);
    for (double x : {3.0, 4.0, 100.0})
        EXPECT_DOUBLE_EQ(high.Evaluate(x), 10) << x;
    EXPECT_DOUBLE_EQ(high.Evaluate(2), 5);
}

TEST(CPolyCurve, StreamFormsAndOlderRecord)
{
    CPolynomial p;
    p.AddTerm(0, 1);
    p.AddTerm(2, 1);
    CPolyCurve c(p);
    c.SetLowEnd(2, 1);
    c.SetHighEnd(1, 3);
    std::string bytes = Bytes([&](std::ostream& o) { c.Write(o); });
    // 2, then 1 + powers (4 + 2 x 2) + coefficients (4 + 2 x 8), then 2 + 8 + 2 + 8.
    ASSERT_EQ(bytes.size(), 1u + 1 + 8 + 20 + 20);
    EXPECT_EQ(bytes.size(), c.GetStreamSize());
    // The first byte is the version of the curve record, the second that of the polynomial's
    // block.
    EXPECT_EQ(bytes[0], 2);
    EXPECT_EQ(bytes[1], 1);
    std::istringstream in(bytes);
    CPolyCurve back;
    ASSERT_TRUE(back.Read(in));
    // The polynomial alone would give 1 at 0; the tangent gives 2 + 2 * (0 - 1) = 0. Likewise 5
    // gives the held 10 below and not 26, so both ends survived the stream.
    EXPECT_DOUBLE_EQ(back.Evaluate(0), 0);   // the derived low line was rebuilt
    EXPECT_DOUBLE_EQ(back.Evaluate(5), 10);

    // A version 1 record is its version byte and the two arrays, with no end extensions. Both
    // modes must then read as 0, which leaves the polynomial in force at every x.
    std::string old = std::string(1, '\x01') + Bytes([&](std::ostream& o) { p.WriteArrays(o); });
    std::istringstream oin(old);
    CPolyCurve v1;
    ASSERT_TRUE(v1.Read(oin));
    EXPECT_EQ(v1.GetLowMode(), 0);
    EXPECT_EQ(v1.GetHighMode(), 0);
    for (double x : {-5.0, 0.0, 7.0})
        EXPECT_DOUBLE_EQ(v1.Evaluate(x), 1 + x * x);

    // A version above 2 is refused.
    std::istringstream bad(std::string("\x03", 1));
    EXPECT_FALSE(CPolyCurve().Read(bad));
}

TEST(CLinRegSums, ExactLine)
{
    double x[] = {1, 2, 3}, y[] = {2, 4, 6};
    // The last argument is the mode: 0 fits slope and intercept, 1 forces the line through the
    // origin.
    CLinRegSums s(3, x, y, 0);
    EXPECT_DOUBLE_EQ(s.Slope(), 2);
    EXPECT_NEAR(s.Intercept(), 0, 1e-12);
    EXPECT_DOUBLE_EQ(s.Correlation(), 1);
    // The tolerance is wider than the intercept's because of the square root: a rounding residue
    // of 1e-14 in the mean square already becomes 1e-7.
    EXPECT_NEAR(s.ResidualRms(), 0, 1e-7);
    s.NormaliseByResidualVariance();   // residual 0: the sums stay, the errors are 0
    EXPECT_EQ(s.GetWeight(), 3);
    EXPECT_DOUBLE_EQ(s.Slope(), 2);
    EXPECT_EQ(s.SlopeVarianceFactor(), 0);
    EXPECT_EQ(s.InterceptVarianceFactor(), 0);
}

// Points on a line (also of the sizes of a BET transform, where the sums
// round) have standard errors that vanish beside slope and intercept.
TEST(CLinRegSums, AnExactFitHasNoStandardErrors)
{
    struct Case {
        double slope, intercept, x0, dx;
    };
    const Case cases[] = {{2, 1, 1, 1}, {0.02131, 0.000107, 0.05, 0.05}, {-3.5, 1e4, 10, 7.5}};
    for (const Case& c : cases) {
        double x[6], y[6];
        for (int i = 0; i < 6; ++i) {
            x[i] = c.x0 + i * c.dx;
            y[i] = c.slope * x[i] + c.intercept;
        }
        CLinRegSums s(6, x, y, 0);
        s.NormaliseByResidualVariance();
        EXPECT_NEAR(s.Slope(), c.slope, 1e-9 * std::abs(c.slope));
        // The factors are variances, so their roots are compared. The bound is relative because
        // the slopes differ widely in size: for 0.02131 it is about 2e-7.
        EXPECT_LE(std::sqrt(s.SlopeVarianceFactor()), 1e-5 * std::abs(c.slope)) << c.slope;
        EXPECT_LE(std::sqrt(s.InterceptVarianceFactor()), 1e-5 * std::abs(c.intercept)) << c.slope;
    }
}

// A line through two points leaves no residual and no degree of freedom (n - 2 = 0), so the
// factors must be 0 and not the result of a division by zero. The line itself is still exact:
// slope 4 / 2 = 2, intercept 1 - 2 = -1.
TEST(CLinRegSums, TwoPointsHaveNoVarianceFactors)
{
    double x[] = {1, 3}, y[] = {1, 5};
    CLinRegSums s(2, x, y, 0);
    EXPECT_EQ(s.SlopeVarianceFactor(), 0);
    EXPECT_EQ(s.InterceptVarianceFactor(), 0);
    EXPECT_DOUBLE_EQ(s.Slope(), 2);
    EXPECT_DOUBLE_EQ(s.Intercept(), -1);
}

TEST(CLinRegSums, NormalisedFactorsAreTheStandardErrors)
{
    // Against the textbook formulas computed independently.
    std::mt19937 rng(7);
    // The standard fixes the generator's sequence but not how normal_distribution uses it, so the
    // points may differ between libraries. The expected values are computed from the same points
    // and hold either way.
    std::normal_distribution<double> noise(0, 0.3);
    const int n = 12;
    double x[n], y[n];
    for (int i = 0; i < n; ++i) {
        x[i] = 0.5 * i + 1;
        y[i] = 3 - 1.5 * x[i] + noise(rng);
    }
    double mx = 0, my = 0;
    for (int i = 0; i < n; ++i) {
        mx += x[i] / n;
        my += y[i] / n;
    }
    double sxx = 0, sxy = 0, syy = 0;
    for (int i = 0; i < n; ++i) {
        sxx += (x[i] - mx) * (x[i] - mx);
        sxy += (x[i] - mx) * (y[i] - my);
        syy += (y[i] - my) * (y[i] - my);
    }
    const double b = sxy / sxx, a = my - b * mx;
    double sse = 0;
    for (int i = 0; i < n; ++i)
        sse += std::pow(y[i] - a - b * x[i], 2);
    // Two fitted parameters cost two degrees of freedom, so the variance divides by 10 here, while
    // ResidualRms below divides by all 12 points.
    const double s2 = sse / (n - 2);
    const double seSlope = std::sqrt(s2 / sxx);
    const double seIntercept = std::sqrt(s2 * (1.0 / n + mx * mx / sxx));

    CLinRegSums s(n, x, y, 0);
    EXPECT_NEAR(s.ResidualRms(), std::sqrt(sse / n), 1e-9);
    EXPECT_NEAR(s.Correlation(), sxy / std::sqrt(sxx * syy), 1e-9);
    // The variance factors equal the squared standard errors only after this call; slope and
    // intercept must come through it unchanged.
    s.NormaliseByResidualVariance();
    EXPECT_NEAR(s.Slope(), b, 1e-9 * std::fabs(b));
    EXPECT_NEAR(s.Intercept(), a, 1e-9 * std::fabs(a));
    EXPECT_NEAR(std::sqrt(s.SlopeVarianceFactor()), seSlope, 1e-9 * seSlope);
    EXPECT_NEAR(std::sqrt(s.InterceptVarianceFactor()), seIntercept, 1e-9 * seIntercept);
    // This belongs to the regression of x on y, with slope sxy / syy, and not to the fitted line
    // solved for x.
    EXPECT_NEAR(s.XOnYIntercept(), mx - (sxy / syy) * my, 1e-9);
}

TEST(CLinRegSums, ThroughTheOrigin)
{
    double x[] = {1, 2, 4}, y[] = {2.1, 3.9, 8.2};
    CLinRegSums s(3, x, y, 1);
    // Without an intercept the slope is the sum of xy over the sum of x^2: 42.7 / 21, about 2.033.
    const double slope = (1 * 2.1 + 2 * 3.9 + 4 * 8.2) / (1 + 4 + 16);
    EXPECT_NEAR(s.Slope(), slope, 1e-12);
    EXPECT_EQ(s.Intercept(), 0);
    EXPECT_EQ(s.InterceptVarianceFactor(), 0);
    // The sums are not normalised here, so the factor is the bare 1 / 21 without the residual
    // variance.
    EXPECT_NEAR(s.SlopeVarianceFactor(), 1.0 / 21, 1e-15);
    EXPECT_EQ(CLinRegSums(5).GetMode(), 0);   // unknown modes become 0
}

TEST(CLinearFit, Cases)
{
    CLinearFit fit;
    // Equal x values have no spread to divide by, so no slope exists and the fit reports failure.
    // The same object is used again below, so a later success has to set valid anew.
    CMMPoint same[] = {{2, 1}, {2, 3}, {2, 5}};
    EXPECT_FALSE(fit.Fit(same, 3));
    EXPECT_FALSE(fit.valid);

    CMMPoint two[] = {{1, 1}, {3, 5}};
    EXPECT_TRUE(fit.Fit(two, 2));
    EXPECT_DOUBLE_EQ(fit.slope, 2);
    EXPECT_DOUBLE_EQ(fit.intercept, -1);
    EXPECT_EQ(fit.slopeError, 0);
    EXPECT_EQ(fit.interceptError, 0);

    // The mean of x is 0, so the slope is the sum of xy over the sum of x^2, (1 + 3 + 0) / 2 = 2
    // with the signs of the points taken into account as (-1 + 3) / 2 = 1, and the intercept is
    // the mean of y.
    CMMPoint symmetric[] = {{-1, 1}, {1, 3}, {0, 2.5}};
    EXPECT_TRUE(fit.Fit(symmetric, 3));
    EXPECT_DOUBLE_EQ(fit.slope, 1);
    EXPECT_DOUBLE_EQ(fit.intercept, 6.5 / 3);
    EXPECT_GT(fit.slopeError, 0);

    EXPECT_FALSE(fit.Fit(nullptr, 0));
}

TEST(CLinearFit, WeightedFit)
{
    TDynamicTableBase<CMMPoint, 0> table;
    table.Append({0, 0});
    table.Append({1, 1});
    table.Append({2, 4});
    CLinearFit fit;
    // Weights that ignore the last point give the line through the first two.
    EXPECT_TRUE(fit.FitWeighted(table, DoubleArray{1, 1, 0}));
    EXPECT_NEAR(fit.slope, 1, 1e-12);
    EXPECT_NEAR(fit.intercept, 0, 1e-12);
    // The unweighted line through the three points has slope 4 / 2 = 2, clearly apart from the
    // weighted slope 1, so the checks below can tell which fit answered.
    CLinearFit plain;
    plain.FitPoints(table);
    EXPECT_EQ(fit.correlation, plain.correlation);   // from the unweighted fit
    // A count mismatch answers the unweighted fit.
    EXPECT_TRUE(fit.FitWeighted(table, DoubleArray{1}));
    EXPECT_DOUBLE_EQ(fit.slope, plain.slope);
    // Zero weights fail but leave the unweighted result valid.
    EXPECT_FALSE(fit.FitWeighted(table, DoubleArray{0, 0, 0}));
    EXPECT_TRUE(fit.valid);
    EXPECT_FALSE(CLinearFit().FitPoints(TDynamicTableBase<CMMPoint, 0>()));
}

} // namespace arrays_test
