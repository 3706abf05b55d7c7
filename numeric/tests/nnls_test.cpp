// Non-negative least squares.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <Eigen/Dense>

#include "numeric/CNumNNLS.h"
#include "numeric/LeastSquaresHFTI.h"

namespace nnls_test {

namespace {

// The first row sets the column count, so the list needs at least one row and each row must have
// that same length.
DoubleMatrix Matrix(std::initializer_list<std::initializer_list<double>> rows)
{
    DoubleMatrix m(uint32_t(rows.size()), uint32_t(rows.begin()->size()));
    uint32_t r = 0;
    for (auto row : rows) {
        uint32_t c = 0;
        for (double v : row)
            m.At(r, c++) = v;
        ++r;
    }
    return m;
}

// A state other than 2 is recorded as a failure, but the solution is still returned and compared:
// EXPECT is used because the fatal ASSERT macros cannot stand in a function that returns a value.
DoubleArray Solve(const DoubleMatrix& a, const DoubleArray& b)
{
    CNumNNLS nnls(a, b);
    nnls.Run();
    EXPECT_EQ(nnls.GetState(), 2);
    return nnls.GetSolution();
}

// The optimum by enumeration: the feasible least-squares solution on some
// column subset with the smallest residual.
Eigen::VectorXd BruteForce(const Eigen::MatrixXd& a, const Eigen::VectorXd& b)
{
    // Each of the 2^n - 1 non-empty column subsets costs one QR solve, so this suits only a
    // handful of columns. With 5 columns that is 31 solves.
    const int n = int(a.cols());
    Eigen::VectorXd best = Eigen::VectorXd::Zero(n);
    // The start stands for the empty subset: x = 0 leaves the residual |b|^2. That is why the
    // masks begin at 1, and why zero is returned when no subset does better.
    double bestResidual = b.squaredNorm();
    for (int mask = 1; mask < (1 << n); ++mask) {
        std::vector<int> cols;
        for (int j = 0; j < n; ++j)
            if (mask & (1 << j))
                cols.push_back(j);
        Eigen::MatrixXd sub(a.rows(), cols.size());
        for (size_t k = 0; k < cols.size(); ++k)
            sub.col(k) = a.col(cols[k]);
        Eigen::VectorXd xs = sub.colPivHouseholderQr().solve(b);
        // A subset whose free solution has a negative entry can be dropped without losing the
        // optimum. The columns that are positive at the optimum form a subset of their own, and
        // its free solution is already non-negative.
        if ((xs.array() < 0).any())
            continue;
        Eigen::VectorXd x = Eigen::VectorXd::Zero(n);
        for (size_t k = 0; k < cols.size(); ++k)
            x(cols[k]) = xs(k);
        const double residual = (a * x - b).squaredNorm();
        // The comparison is strict, so of two subsets with equal residuals the one with the lower
        // mask stays.
        if (residual < bestResidual) {
            bestResidual = residual;
            best = x;
        }
    }
    return best;
}

// An independent solution: accelerated projected gradient (FISTA) with the
// step 1 / |A|^2, run long enough for the objective to settle.
Eigen::VectorXd ProjectedGradient(const Eigen::MatrixXd& a, const Eigen::VectorXd& b, int iterations)
{
    // The largest singular value squared bounds how fast the gradient A^T (A y - b) can change,
    // which makes 1 / lipschitz a step that does not overshoot. For diag(1, 2) it is 4, a step of
    // 1/4. The matrix must not be all zero, or the step divides by zero.
    const double lipschitz = std::pow(Eigen::JacobiSVD<Eigen::MatrixXd>(a).singularValues()(0), 2);
    Eigen::VectorXd x = Eigen::VectorXd::Zero(a.cols()), y = x;
    double t = 1;
    for (int k = 0; k < iterations; ++k) {
        // A gradient step is taken from the extrapolated point y, not from x, and clipping at 0
        // then projects it back. Each iterate is therefore feasible, however early the loop ends.
        const Eigen::VectorXd next = (y - a.transpose() * (a * y - b) / lipschitz).cwiseMax(0.0);
        // The momentum weight grows from pass to pass: t goes 1, 1.618, 2.194. The first pass has
        // t - 1 = 0 and so no extrapolation, the second uses 0.618 / 2.194 = 0.28.
        const double tNext = (1 + std::sqrt(1 + 4 * t * t)) / 2;
        // This needs the previous x and the previous t, so both are overwritten only afterwards.
        y = next + ((t - 1) / tNext) * (next - x);
        x = next;
        t = tNext;
    }
    return x;
}

// One problem held twice with equal numbers: a and b in the solver's own types, ea and eb for the
// checks made with Eigen.
struct Problem {
    DoubleMatrix a;
    DoubleArray b;
    Eigen::MatrixXd ea;
    Eigen::VectorXd eb;
};

Problem MakeProblem(Eigen::MatrixXd ea, Eigen::VectorXd eb)
{
    Problem p{DoubleMatrix(uint32_t(ea.rows()), uint32_t(ea.cols())), DoubleArray(uint32_t(ea.rows())), ea, eb};
    for (Eigen::Index r = 0; r < ea.rows(); ++r) {
        for (Eigen::Index c = 0; c < ea.cols(); ++c)
            p.a.At(uint32_t(r), uint32_t(c)) = ea(r, c);
        p.b[uint32_t(r)] = eb(r);
    }
    return p;
}

// The optimality conditions, with a tolerance relative to the sizes of the
// columns and of b: x >= 0, no column can lower the residual, and the free
// columns have no gradient.
void ExpectOptimal(const Eigen::MatrixXd& a, const Eigen::VectorXd& b, const Eigen::VectorXd& x,
                   const std::string& what)
{
    // This is the gradient of half the squared residual. A negative g(i) means that raising x(i)
    // would lower the residual, which is allowed at any x(i); a positive one matters only where
    // x(i) can still go down.
    const Eigen::VectorXd g = a.transpose() * (a * x - b);
    for (Eigen::Index i = 0; i < x.size(); ++i) {
        // Scaling A and b by s multiplies both g(i) and this product by s^2, so the same 1e-6
        // serves in all units. A column of zeros gives 0 on both sides and passes.
        const double scale = a.col(i).norm() * b.norm();
        // A failing ASSERT leaves only this helper. The test is marked as failed, but its caller
        // goes on with the next statement.
        ASSERT_GE(x(i), 0) << what << " column " << i;
        ASSERT_GE(g(i), -1e-6 * scale) << what << " column " << i;
        if (x(i) > 0) {
            ASSERT_LE(std::abs(g(i)), 1e-6 * scale) << what << " column " << i;
        }
    }
}

Eigen::VectorXd ToEigen(const DoubleArray& x)
{
    Eigen::VectorXd v(x.GetCount());
    for (uint32_t i = 0; i < x.GetCount(); ++i)
        v(i) = x[i];
    return v;
}

} // namespace

TEST(CNumNNLS, IdentityClipsTheNegativeComponent)
{
    // With the identity the free solution is b itself, (1, -1), and the columns do not influence
    // each other. The constraint just replaces -1 by 0, so the result can be compared exactly.
    const DoubleMatrix a = Matrix({{1, 0}, {0, 1}});
    const DoubleArray b{1, -1};
    EXPECT_EQ(Solve(a, b), (DoubleArray{1, 0}));
}

TEST(CNumNNLS, ThreeByTwoByHand)
{
    // Column 1 has the larger gradient (a1 . b = 1 against 0); alone its best
    // value is (a1 . b) / |a1|^2 = 1 / 2, and there the gradient of column 2,
    // a2 . (b - a1 / 2) = 0.5 - 1 - 1, is negative: (0.5, 0) is optimal.
    const DoubleMatrix a = Matrix({{1, 1}, {0, 1}, {1, 2}});
    const DoubleArray b{1, -1, 0};
    const DoubleArray x = Solve(a, b);
    EXPECT_NEAR(x[0], 0.5, 1e-15);
    EXPECT_EQ(x[1], 0);
}

TEST(CNumNNLS, ReproducesANonNegativeCombination)
{
    const DoubleMatrix a = Matrix({{1, 0, 2}, {0, 1, 1}, {1, 1, 0}, {2, 0, 1}});
    // All three weights are positive and the columns are independent, so the constraint is not
    // active: the residual can reach 0 and these weights are the one optimum. The first entry of b
    // is 0.5 + 2 x 1.25 = 3.
    const double truth[3] = {0.5, 2, 1.25};
    DoubleArray b(4);
    for (uint32_t r = 0; r < 4; ++r)
        b[r] = a.At(r, 0) * truth[0] + a.At(r, 1) * truth[1] + a.At(r, 2) * truth[2];
    const DoubleArray x = Solve(a, b);
    for (int j = 0; j < 3; ++j)
        EXPECT_NEAR(x[j], truth[j], 1e-12);
}

TEST(CNumNNLS, ZeroRightHandSide)
{
    const DoubleMatrix a = Matrix({{1, 2}, {3, 4}, {5, 6}});
    // With b = 0 the gradient at x = 0 is zero for each column. No column is worth adding, which
    // is why the iteration count stays at 0.
    const DoubleArray b{0, 0, 0};
    CNumNNLS nnls(a, b);
    nnls.Run();
    EXPECT_EQ(nnls.GetSolution(), (DoubleArray{0, 0}));
    EXPECT_EQ(nnls.GetIterations(), 0);
}

TEST(CNumNNLS, IterationLimitKeepsTheCurrentSolution)
{
    const DoubleMatrix a = Matrix({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    // At x = 0 the gradient along each column equals b, so column 0 with 3 goes in first. The
    // limit of one pass then ends the run before the 2 and the 1 are taken up, and the partial
    // result is kept.
    const DoubleArray b{3, 2, 1};
    CNumNNLS nnls(a, b);
    nnls.maxIterations = 1;
    nnls.Run();
    EXPECT_EQ(nnls.GetSolution(), (DoubleArray{3, 0, 0}));
}

TEST(CNumNNLS, UnconstrainedStartAndCycleMemoryAgree)
{
    // The free solution of this system is (2, -1): A^T A = {{2, 3}, {3, 6}} and A^T b = (1, 0). A
    // run that starts from it has to drop column 1 and solve again for column 0 alone to arrive at
    // (0.5, 0).
    const DoubleMatrix a = Matrix({{1, 1}, {0, 1}, {1, 2}});
    const DoubleArray b{1, -1, 0};
    CNumNNLS start(a, b);
    start.unconstrainedStart = 1;
    start.cycleMemoryLength = 4;
    start.Run();
    EXPECT_NEAR(start.GetSolution()[0], 0.5, 1e-15);
    EXPECT_EQ(start.GetSolution()[1], 0);
}

TEST(CNumNNLS, MatchesEnumerationOnRandomProblems)
{
    std::mt19937 rng(11);
    std::normal_distribution<double> g(0, 1);
    for (int trial = 0; trial < 300; ++trial) {
        // The periods 4 and 5 share no factor, so 20 shapes come up, 15 times each. Trial 7, for
        // example, has 5 columns and 5 + 1 + 2 = 8 rows.
        const int cols = 2 + trial % 4, rows = cols + 1 + trial % 5;   // a unique optimum
        DoubleMatrix a(rows, cols);
        Eigen::MatrixXd ea(rows, cols);
        DoubleArray b(rows);
        Eigen::VectorXd eb(rows);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c)
                ea(r, c) = a.At(r, c) = g(rng);
            eb(r) = b[r] = g(rng);
        }
        const DoubleArray x = Solve(a, b);
        const Eigen::VectorXd expected = BruteForce(ea, eb);
        for (int c = 0; c < cols; ++c)
            ASSERT_NEAR(x[c], expected(c), 1e-8) << "trial " << trial << " column " << c;
    }
}

// Random problems of many sizes (up to 200 x 100) and units, well and badly
// conditioned: the answer meets the optimality conditions, its residual is
// no larger than an independent solver's, it is the same answer in other
// units, and the main loop needs only a few passes per column.
TEST(CNumNNLS, ReachesTheOptimumOnRandomProblemsOfEveryScale)
{
    std::mt19937 rng(125);
    std::normal_distribution<double> g(0, 1);
    std::uniform_real_distribution<double> u(0, 1);
    struct Shape {
        int rows, cols;
    };
    // The last shape has more columns than rows. Its optimum need not be unique, so below it is
    // judged by the optimality conditions and the residual, and its x is not compared with the
    // independent solver's.
    const Shape shapes[] = {{6, 3}, {20, 8}, {60, 30}, {120, 60}, {200, 100}, {40, 60}};
    const double scales[] = {1e-9, 1e-4, 1, 1e5};
    int problems = 0;
    for (const Shape& shape : shapes)
        for (int kind = 0; kind < 3; ++kind) {
            Eigen::MatrixXd a(shape.rows, shape.cols);
            Eigen::VectorXd b(shape.rows);
            if (kind == 0) {
                // Gaussian: well conditioned, a unique optimum when tall.
                for (int r = 0; r < shape.rows; ++r) {
                    for (int c = 0; c < shape.cols; ++c)
                        a(r, c) = g(rng);
                    b(r) = g(rng);
                }
            } else {
                // Smooth decay kernels (spectra, isotherm kernels): badly
                // conditioned; b a non-negative mixture plus noise.
                Eigen::VectorXd truth = Eigen::VectorXd::Zero(shape.cols);
                // About 70 % of the weights stay exactly 0, which puts many columns on the bound.
                // The second draw happens only for a chosen column.
                for (int c = 0; c < shape.cols; ++c)
                    if (u(rng) < 0.3)
                        truth(c) = u(rng);
                for (int r = 0; r < shape.rows; ++r)
                    for (int c = 0; c < shape.cols; ++c) {
                        // t runs from 0 to just under 5 down the rows, and s from 0.01 to just
                        // under 100 across the columns. With 30 columns, column 15 has s = 10^0 =
                        // 1.
                        const double t = 5.0 * r / shape.rows, s = std::pow(10.0, -2 + 4.0 * c / shape.cols);
                        // Kind 1 gives exponential decays at rate s. Kind 2 ignores s and gives
                        // peaks centred at t = 0.05 c, so neighbouring columns are nearly equal.
                        a(r, c) = kind == 1 ? std::exp(-t * s) : 1.0 / (1.0 + std::pow(t - 0.05 * c, 2));
                    }
                b = a * truth;
                for (int r = 0; r < shape.rows; ++r)
                    b(r) += 1e-3 * g(rng);
            }
            // Stays empty until the first scale has been solved and then holds that x. The matrix
            // and b were drawn before the scale loop, so the four scales pose the same problem.
            Eigen::VectorXd reference;
            for (double scale : scales) {
                const Problem p = MakeProblem(a * scale, b * scale);
                CNumNNLS nnls(p.a, p.b);
                nnls.Run();
                const Eigen::VectorXd x = ToEigen(nnls.GetSolution());
                const std::string what = std::to_string(shape.rows) + "x" + std::to_string(shape.cols) + " kind " +
                                         std::to_string(kind) + " scale " + std::to_string(scale);
                ASSERT_EQ(x.size(), shape.cols) << what;
                ExpectOptimal(p.ea, p.eb, x, what);
                EXPECT_LE(nnls.GetIterations(), 3 * shape.cols) << what;
                const double residual = (p.ea * x - p.eb).norm();
                // The Gaussian problems get more iterations because x itself is compared there.
                // For the others an unfinished run is enough: it is feasible with a somewhat
                // larger residual, and the check below is one-sided.
                const Eigen::VectorXd independent = ProjectedGradient(p.ea, p.eb, kind == 0 ? 3000 : 600);
                const double independentResidual = (p.ea * independent - p.eb).norm();
                // The relative slack covers rounding in the two residuals. The share of |b| keeps
                // the limit meaningful when the residual itself is close to 0.
                EXPECT_LE(residual, independentResidual * (1 + 1e-9) + 1e-12 * p.eb.norm()) << what;
                if (kind == 0 && shape.rows >= shape.cols) {
                    for (Eigen::Index c = 0; c < x.size(); ++c)
                        ASSERT_NEAR(x(c), independent(c), 1e-7 * (1 + independent.cwiseAbs().maxCoeff())) << what;
                }
                // Units do not change the answer (x is free of the common scale).
                if (reference.size() == 0)
                    reference = x;
                else if (kind == 0) {
                    // Left out for the decay kernels, where nearly equal columns can trade weight
                    // at almost no cost in the residual, so rounding at another scale may move x
                    // visibly.
                    EXPECT_LE((x - reference).norm(), 1e-8 * (1 + reference.norm())) << what;
                }
                ++problems;
            }
        }
    // 6 shapes x 3 kinds x 4 scales = 72; a fatal failure that leaves the test early does not get
    // this far.
    EXPECT_EQ(problems, 72);
}

// The problems of tools/nnls_reference.py, rebuilt bit for bit: an integer
// generator and nothing but +, -, * and / in the script's order.
struct ReferenceGenerator {
    uint64_t state;
    double Uniform()
    {
        // The recurrence relies on unsigned arithmetic wrapping modulo 2^64. Dropping 11 bits
        // leaves 53, which a double holds exactly, and the factor is 2^-53, so the result is exact
        // and lies in [0, 1).
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return double(state >> 11) * (1.0 / 9007199254740992.0);
    }
    double Gauss()
    {
        // Separate declarators are evaluated from left to right. Calls inside one sum have no
        // fixed order, and another order of the terms could round differently. The result lies in
        // [-2, 2) with mean 0 and variance 4 / 12.
        const double u1 = Uniform(), u2 = Uniform(), u3 = Uniform(), u4 = Uniform();
        return u1 + u2 + u3 + u4 - 2.0;
    }
};

void BuildReferenceProblem(const std::string& kind, int rows, int cols, uint64_t seed, Eigen::MatrixXd& a,
                           Eigen::VectorXd& b)
{
    // Column c is multiplied by scales[c % 7], so columns 0 and 6 differ by a factor of a million
    // in size and column 7 starts again at 1e-3.
    static const double scales[7] = {1e-3, 1e-2, 1e-1, 1.0, 1e1, 1e2, 1e3};
    ReferenceGenerator gen{seed};
    a.resize(rows, cols);
    b.resize(rows);
    if (kind == "gauss" || kind == "scaled") {
        // The draws go row by row, the matrix before b. Swapping the loops would give each entry
        // another number from the same seed.
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                a(r, c) = kind == "gauss" ? gen.Gauss() : gen.Gauss() * scales[c % 7];
        for (int r = 0; r < rows; ++r)
            b(r) = gen.Gauss();
        return;
    }
    if (kind == "lorentz") {
        for (int r = 0; r < rows; ++r) {
            const double t = 5.0 * r / rows;
            for (int c = 0; c < cols; ++c) {
                // A peak of height 1 centred at 5 c / cols; at a distance of 0.3 from the centre d
                // is 1 and the entry 0.5.
                const double d = (t - 5.0 * c / cols) / 0.3;
                a(r, c) = 1.0 / (1.0 + d * d);
            }
        }
    } else {
        // Any other kind ends up here, with entries k p / (1 + k p) that rise from 0 towards 1.
        // The first has k p = 1e8 x 1e-6 = 100 and is 100 / 101. The powers are built by repeated
        // multiplication because pow may round differently from one maths library to another.
        double p = 1e-6;
        for (int r = 0; r < rows; ++r) {
            double k = 1e8;
            for (int c = 0; c < cols; ++c) {
                a(r, c) = k * p / (1.0 + k * p);
                k = k * 0.85;
            }
            p = p * 1.08;
        }
    }
    std::vector<double> truth(cols, 0.0);
    // The number of draws depends on the values drawn: a column that is not chosen uses one, a
    // chosen column two. The noise added below starts from wherever that leaves the generator.
    for (int c = 0; c < cols; ++c)
        if (gen.Uniform() < 0.3)
            truth[c] = gen.Uniform();
    for (int r = 0; r < rows; ++r) {
        // A plain loop fixes the order of the additions. A matrix product from Eigen may group the
        // terms differently and change the last bits.
        double s = 0.0;
        for (int c = 0; c < cols; ++c)
            s = s + a(r, c) * truth[c];
        b(r) = s + 1e-3 * gen.Gauss();
    }
}

// Eigen's own sum() may add in another order, and the result is compared for exact equality. A
// vector can be passed too; it converts to a matrix of one column.
double SumInOrder(const Eigen::MatrixXd& a)
{
    double s = 0.0;
    for (Eigen::Index r = 0; r < a.rows(); ++r)
        for (Eigen::Index c = 0; c < a.cols(); ++c)
            s = s + a(r, c);
    return s;
}

// scipy.optimize.nnls's answers on random and ill-conditioned problems up to
// 200 x 100: the same x to 1e-9 relative where the free columns fix it to that
// (well posed), the same residual to 1e-9 relative everywhere, and the
// optimality conditions. The old stopping test (gradient below 1e-6 x |a_i| x
// |b|) left columns out of the 200 x 100 problems.
TEST(CNumNNLS, EqualsTheReferenceAnswers)
{
    std::ifstream in(TEST_DATA_DIR "/nnls_reference.txt");
    ASSERT_TRUE(in.good());
    std::string line;
    int cases = 0, wellPosed = 0;
    while (std::getline(in, line)) {
        // A record is a line starting with "case " and, directly after it, a line starting with "x
        // ". Lines outside such a pair are skipped.
        if (line.rfind("case ", 0) != 0)
            continue;
        std::istringstream head(line.substr(5));
        std::string kind;
        int rows = 0, cols = 0, well = 0;
        uint64_t seed = 0;
        double residual = 0, sumA = 0, sumB = 0, condition = 0;
        // A failed extraction makes the later ones fail as well, so the single check below covers
        // all nine fields.
        head >> kind >> rows >> cols >> seed >> well >> residual >> sumA >> sumB >> condition;
        ASSERT_FALSE(head.fail()) << line;
        std::string xs;
        ASSERT_TRUE(std::getline(in, xs));
        ASSERT_EQ(xs.rfind("x ", 0), 0u);
        std::istringstream xin(xs.substr(2));
        Eigen::VectorXd expected(cols);
        for (int c = 0; c < cols; ++c)
            xin >> expected(c);
        ASSERT_FALSE(xin.fail()) << line;

        Eigen::MatrixXd ea;
        Eigen::VectorXd eb;
        BuildReferenceProblem(kind, rows, cols, seed, ea, eb);
        const std::string what = kind + " " + std::to_string(rows) + "x" + std::to_string(cols);
        // Exact equality is intended. If the rebuilt problem differed even in rounding, a later
        // mismatch would say nothing about the solver.
        ASSERT_EQ(SumInOrder(ea), sumA) << what << ": not the script's matrix";
        ASSERT_EQ(SumInOrder(eb), sumB) << what << ": not the script's right-hand side";
        const Problem p = MakeProblem(ea, eb);
        CNumNNLS nnls(p.a, p.b);
        nnls.Run();
        const Eigen::VectorXd x = ToEigen(nnls.GetSolution());
        ExpectOptimal(ea, eb, x, what);
        EXPECT_NEAR((ea * x - eb).norm(), residual, 1e-9 * residual) << what;
        if (well) {
            EXPECT_LE((x - expected).norm(), 1e-9 * expected.norm()) << what << " condition " << condition;
            // Beyond the closeness of x, the same columns must be at exactly 0. A tiny positive
            // value in place of a zero would pass the norm check but fail here.
            for (int c = 0; c < cols; ++c)
                EXPECT_EQ(x(c) > 0, expected(c) > 0) << what << " column " << c;
            ++wellPosed;
        }
        ++cases;
    }
    // Without a count, a data file with no matching lines would let the test pass with nothing
    // compared.
    EXPECT_EQ(cases, 16);
    EXPECT_GE(wellPosed, 12);
}

// The gradient threshold is the stopping test: a loose one ends before the
// optimum (fewer columns, a larger residual), the default one at it.
TEST(CNumNNLS, GradientThresholdDecidesWhereTheMainLoopEnds)
{
    Eigen::MatrixXd ea;
    Eigen::VectorXd eb;
    BuildReferenceProblem("gauss", 200, 100, 6, ea, eb);
    const Problem p = MakeProblem(ea, eb);
    CNumNNLS tight(p.a, p.b), loose(p.a, p.b);
    loose.gradientThreshold = 0.05;
    tight.Run();
    loose.Run();
    const Eigen::VectorXd xt = ToEigen(tight.GetSolution()), xl = ToEigen(loose.GetSolution());
    EXPECT_LT(loose.GetIterations(), tight.GetIterations());
    EXPECT_GT((ea * xl - eb).norm(), (ea * xt - eb).norm() * (1 + 1e-6));
    ExpectOptimal(ea, eb, xt, "default threshold");
    // KKT at rounding level: no column at zero could lower the residual.
    const Eigen::VectorXd g = ea.transpose() * (eb - ea * xt);
    // The sign is opposite to the one in ExpectOptimal: here a positive g(i) means that raising
    // x(i) would lower the residual. Columns with x(i) > 0 are left out because ExpectOptimal has
    // covered them.
    for (Eigen::Index i = 0; i < xt.size(); ++i) {
        if (xt(i) == 0) {
            EXPECT_LE(g(i), 1e-12 * ea.col(i).norm() * eb.norm()) << "column " << i;
        }
    }
}

TEST(CNumNNLS, ProgressTexts)
{
    // Keeps each text with its channel at the same index, so the two vectors stay the same length.
    struct Sink : CNumLogSink {
        std::vector<std::string> texts;
        std::vector<int16_t> channels;
        void Log(const std::string& text, int16_t channel) override
        {
            texts.push_back(text);
            channels.push_back(channel);
        }
    } sink;
    const DoubleMatrix a = Matrix({{1, 0}, {0, 1}});
    const DoubleArray b{1, -1};
    CNumNNLS nnls(a, b);
    nnls.logSink = &sink;
    nnls.logChannel = 7;
    nnls.verbosity = 3;
    nnls.Run();
    ASSERT_FALSE(sink.texts.empty());
    EXPECT_EQ(sink.channels[0], 7);
    // Matches whole texts including tabs and line ends, so any change of wording or number format
    // in the solver fails here.
    auto has = [&](const std::string& t) { return std::find(sink.texts.begin(), sink.texts.end(), t) != sink.texts.end(); };
    EXPECT_TRUE(has("1. Iteration for non-negative constraint"));
    EXPECT_TRUE(has("add 0"));
    EXPECT_TRUE(has("hfti: rank = 1\n"));
    EXPECT_TRUE(has("0:\t1.000000\n"));

    // The sink is attached but verbosity is left alone: at its default the solver must send
    // nothing.
    Sink quiet;
    CNumNNLS silent(a, b);
    silent.logSink = &quiet;
    silent.Run();
    EXPECT_TRUE(quiet.texts.empty());
}

TEST(PseudoRank, RelativeToleranceDecidesTheRank)
{
    // Two columns that differ by 1e-9 relative: one column for the solver's
    // 1e-6 tolerance (the minimal-length split), two for 1e-20.
    Eigen::MatrixXd a(3, 2);
    // Values are filled in row by row, so the columns are (1, 2, 3) and (1 + 1e-9, 2, 3). As b is
    // twice the first column, any weights adding up to 2 fit almost exactly, and the shortest such
    // pair is (1, 1).
    a << 1, 1 + 1e-9, 2, 2, 3, 3;
    Eigen::VectorXd b(3);
    b << 2, 4, 6;
    Eigen::VectorXd x;
    EXPECT_EQ(NLeastSquares::SolvePseudoRank(a, b, 1e-6, 0.0, x), 1);
    EXPECT_NEAR(x(0), 1, 1e-6);
    EXPECT_NEAR(x(1), 1, 1e-6);
    EXPECT_EQ(NLeastSquares::SolvePseudoRank(a, b, 1e-20, 1e-20, x), 2);
    // For a zero matrix the rank is 0 and x must still be filled in with one zero per column,
    // whatever the earlier calls left in it.
    EXPECT_EQ(NLeastSquares::SolvePseudoRank(Eigen::MatrixXd::Zero(3, 2), b, 1e-6, 0.0, x), 0);
    EXPECT_EQ(x, Eigen::VectorXd::Zero(2));
}

} // namespace nnls_test
