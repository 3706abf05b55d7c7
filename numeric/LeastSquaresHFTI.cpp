/*
 * Copies the program's matrix and vector into Eigen objects, solves them by a complete orthogonal
 * decomposition and copies the solution back.
 */
#include "numeric/LeastSquaresHFTI.h"

namespace NLeastSquares {

int SolvePseudoRank(const Eigen::MatrixXd& a, const Eigen::VectorXd& b, double tolerance, double minPivot,
                    Eigen::VectorXd& x)
{
    x = Eigen::VectorXd::Zero(a.cols());
    if (a.rows() == 0 || a.cols() == 0 || b.size() != a.rows())
        return 0;
    // With column interchanges the first pivot is the largest column norm.
    double firstPivot = a.colwise().norm().maxCoeff();
    // Written as a negated comparison so that a NaN pivot fails as well; the test for 0 matters
    // when minPivot is 0 or less.
    if (!(firstPivot >= minPivot) || firstPivot == 0)
        return 0;
    Eigen::CompleteOrthogonalDecomposition<Eigen::MatrixXd> cod;
    // The threshold has to be set before compute, which already uses the rank to build the
    // decomposition.
    cod.setThreshold(tolerance);
    cod.compute(a);
    int rank = static_cast<int>(cod.rank());
    if (rank == 0)
        return 0;
    x = cod.solve(b);
    return rank;
}

} // namespace NLeastSquares

int SolveLeastSquaresHFTI(const DoubleMatrix& a, const DoubleArray& b, DoubleArray& x)
{
    const uint32_t rows = a.GetRows(), columns = a.GetColumns();
    // Cleared first so that the early returns leave zeros; x must therefore not be the same object
    // as b.
    x.Resize(columns);
    x.Fill(0);
    if (rows == 0 || columns == 0 || b.GetCount() < rows)
        return 0;
    Eigen::MatrixXd m(rows, columns);
    Eigen::VectorXd rhs(rows);
    for (uint32_t r = 0; r < rows; ++r) {
        for (uint32_t c = 0; c < columns; ++c)
            m(r, c) = a.At(r, c);
        rhs(r) = b[r];
    }
    Eigen::VectorXd solution;
    int rank = NLeastSquares::SolvePseudoRank(m, rhs, 1e-20, 1e-20, solution);
    if (rank == 0)
        return 0;
    for (uint32_t c = 0; c < columns; ++c)
        x[c] = solution(c);
    return rank;
}
