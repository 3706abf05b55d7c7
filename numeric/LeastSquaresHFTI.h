#pragma once
// Least squares by Householder triangularisation with column interchanges
// and a pseudo-rank: pivots at or below tolerance x the first pivot count as
// zero, and a rank-deficient problem gets its minimal-length solution.

#include <Eigen/Dense>

#include "numeric/DoubleMatrix.h"
#include "numeric/TNumArray.h"

namespace NLeastSquares {

// Solves min |A x - b| with the given relative rank tolerance; answers the
// pseudo-rank, 0 (and x all zero) when A is empty or its first pivot is below
// minPivot.
int SolvePseudoRank(const Eigen::MatrixXd& a, const Eigen::VectorXd& b, double tolerance, double minPivot,
                    Eigen::VectorXd& x);

} // namespace NLeastSquares

// The vapour-pressure fit's solver: rank tolerance 1e-20, failing when the
// first pivot is below 1e-20. x gets the column count of values (zeros on
// failure). Answers the pseudo-rank, 0 on failure.
int SolveLeastSquaresHFTI(const DoubleMatrix& a, const DoubleArray& b, DoubleArray& x);
