#include "numeric/CNumNNLS.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "numeric/LeastSquaresHFTI.h"

namespace {

std::string Format(const char* format, auto... args)
{
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

} // namespace

CNumNNLS::CNumNNLS(const DoubleMatrix& a, const DoubleArray& b) : m_problem(a), m_rhs(b)
{
    Reset();
}

void CNumNNLS::Log(int level, const std::string& text)
{
    if (logSink && verbosity > level)
        logSink->Log(text, logChannel);
}

void CNumNNLS::Init()
{
    const Eigen::Index rows = m_problem.GetRows(), columns = m_problem.GetColumns();
    m_a.resize(rows, columns);
    for (Eigen::Index r = 0; r < rows; ++r)
        for (Eigen::Index c = 0; c < columns; ++c)
            m_a(r, c) = m_problem.At(r, c);
    m_b = Eigen::VectorXd::Zero(rows);
    for (Eigen::Index r = 0; r < rows && r < Eigen::Index(m_rhs.GetCount()); ++r)
        m_b(r) = m_rhs[r];
    m_x.Resize(columns);
    m_x.Fill(0);
    m_z = Eigen::VectorXd::Zero(columns);
    m_zero.assign(columns, 1);
    m_free.assign(columns, 0);
    m_refused.assign(columns, 0);
    m_columnNorms = m_a.colwise().norm().transpose();
    m_iterations = 0;
    m_phase = 0;
    m_cycleMemory.assign(cycleMemoryLength, {});
    m_order.clear();
    m_triangleReady = false;
}

void CNumNNLS::Finish()
{
    m_z.resize(0);
    m_zero.clear();
    m_free.clear();
    m_refused.clear();
    m_sub.resize(0, 0);
    m_qa.resize(0, 0);
    m_qb.resize(0);
    m_order.clear();
}

void CNumNNLS::MakeZero(Eigen::Index j)
{
    m_zero[j] = 1;
    m_free[j] = 0;
}

void CNumNNLS::MakeFree(Eigen::Index j)
{
    m_zero[j] = 0;
    m_free[j] = 1;
}

void CNumNNLS::SolveFree()
{
    const Eigen::Index columns = m_a.cols();
    m_map.clear();
    for (Eigen::Index j = 0; j < columns; ++j)
        if (m_free[j])
            m_map.push_back(j);
    const Eigen::Index k = static_cast<Eigen::Index>(m_map.size());
    m_z.setZero();
    // Each free column is taken at unit length, so that columns of very
    // different sizes do not pass for a rank loss; the pseudo-rank drops
    // only what is dependent to rounding, so that the free columns get
    // their true least-squares values also on ill-conditioned kernels.
    m_sub.resize(m_a.rows(), k);
    for (Eigen::Index c = 0; c < k; ++c) {
        const double norm = m_columnNorms(m_map[c]);
        m_sub.col(c) = norm > 0 ? Eigen::VectorXd(m_a.col(m_map[c]) / norm) : Eigen::VectorXd(m_a.col(m_map[c]));
    }
    const double rankTolerance = std::min(tolerance, 64 * std::numeric_limits<double>::epsilon());
    // A free-column solve without a usable first pivot leaves the trial values 0.
    const int rank = NLeastSquares::SolvePseudoRank(m_sub, m_b, rankTolerance, 0.0, m_subSolution);
    Log(2, Format("hfti: rank = %d\n", rank));
    if (rank > 0)
        for (Eigen::Index c = 0; c < k; ++c) {
            const double norm = m_columnNorms(m_map[c]);
            m_z(m_map[c]) = norm > 0 ? m_subSolution(c) / norm : m_subSolution(c);
        }
}

double CNumNNLS::KktTolerance() const
{
    return gradientThreshold > 0 ? gradientThreshold : 0.1 * std::numeric_limits<double>::epsilon();
}

// The main loop's start: Q = I, and every column already free (after the
// unconstrained start) enters the triangle in turn; one that is dependent or
// whose value would not be positive returns to zero.
void CNumNNLS::StartTriangle()
{
    m_qa = m_a;
    m_qb = m_b;
    m_order.clear();
    const Eigen::Index columns = m_a.cols();
    std::vector<Eigen::Index> wanted;
    for (Eigen::Index j = 0; j < columns; ++j)
        if (m_free[j]) {
            wanted.push_back(j);
            MakeZero(j);
        }
    for (Eigen::Index j : wanted)
        if (!TryAddColumn(j))
            m_x[j] = 0;
    m_triangleReady = true;
}

// Frees column j when it is independent of the free columns and its trial
// value (the last unknown of the grown triangle) is positive; else leaves
// everything as it was and answers false.
bool CNumNNLS::TryAddColumn(Eigen::Index j)
{
    const Eigen::Index rows = m_qa.rows(), p = Eigen::Index(m_order.size());
    if (p >= rows)
        return false;
    const Eigen::Index tail = rows - p;
    auto column = m_qa.col(j).segment(p, tail);
    const double norm = column.norm();
    const double rankTolerance = std::min(tolerance, 64 * std::numeric_limits<double>::epsilon());
    if (!(norm > rankTolerance * m_columnNorms(j)))
        return false;
    // Householder reflection H = I - 2 u u^T / u^T u taking the column's
    // tail to (alpha, 0, ..., 0).
    const double alpha = column(0) > 0 ? -norm : norm;
    m_reflector = column;
    m_reflector(0) -= alpha;
    const double uu = m_reflector.squaredNorm();
    auto rhs = m_qb.segment(p, tail);
    const double trial = (rhs(0) - m_reflector(0) * (2 * m_reflector.dot(rhs) / uu)) / alpha;
    if (!(trial > 0))
        return false;
    MakeFree(j);
    rhs -= m_reflector * (2 * m_reflector.dot(rhs) / uu);
    // Free columns are zero below their pivot rows, so the reflection need
    // only touch the others; applying it to all is one rank-one update.
    auto block = m_qa.bottomRows(tail);
    m_projection.noalias() = m_reflector.transpose() * block;
    block.noalias() -= m_reflector * ((2 / uu) * m_projection);
    m_qa.col(j).segment(p, tail).setZero();
    m_qa(p, j) = alpha;
    m_order.push_back(j);
    return true;
}

// Takes the free column at pivot position `position` out of the triangle:
// the columns after it move up one place, and plane rotations of neighbouring
// rows clear the sub-diagonal this leaves.
void CNumNNLS::RemoveFreeAt(Eigen::Index position)
{
    const Eigen::Index j = m_order[position];
    m_order.erase(m_order.begin() + position);
    MakeZero(j);
    for (Eigen::Index i = position; i < Eigen::Index(m_order.size()); ++i) {
        const Eigen::Index c = m_order[i];
        Eigen::JacobiRotation<double> rotation;
        rotation.makeGivens(m_qa(i, c), m_qa(i + 1, c));
        m_qa.applyOnTheLeft(i, i + 1, rotation.adjoint());
        m_qb.applyOnTheLeft(i, i + 1, rotation.adjoint());
        m_qa(i + 1, c) = 0;
    }
}

// z on the free columns by back-substitution in the triangle; 0 elsewhere.
void CNumNNLS::SolveTriangle()
{
    m_z.setZero();
    const Eigen::Index p = Eigen::Index(m_order.size());
    Log(2, Format("hfti: rank = %d\n", int(p)));
    for (Eigen::Index i = p - 1; i >= 0; --i) {
        double s = m_qb(i);
        for (Eigen::Index l = i + 1; l < p; ++l)
            s -= m_qa(i, m_order[l]) * m_z(m_order[l]);
        m_z(m_order[i]) = s / m_qa(i, m_order[i]);
    }
}

int CNumNNLS::SelectColumn()
{
    const Eigen::Index columns = m_a.cols();
    const Eigen::Index p = Eigen::Index(m_order.size()), tail = m_a.rows() - p;
    // With x the least-squares solution on the free columns, the residual
    // in the rotated frame is Q^T b below the triangle: a_i . r is the dot
    // product of the tails.
    const auto residual = m_qb.tail(tail);
    const double bNorm = m_b.norm();
    const double threshold = KktTolerance();
    int chosen = -1;
    double wmax = 0;
    for (Eigen::Index i = 0; i < columns; ++i) {
        if (!m_zero[i] || m_refused[i])
            continue;
        const double dot = m_qa.col(i).tail(tail).dot(residual);
        // The optimality test counts the gradient relative to the sizes of
        // the column and of b: the answer does not depend on the units.
        if (!(dot > threshold * m_columnNorms(i) * bNorm))
            continue;
        double w;
        if (selectionRule == 1) {
            const double norm2 = m_columnNorms(i) * m_columnNorms(i);
            const double scale = columnScales && i < Eigen::Index(columnScales->GetCount()) ? (*columnScales)[i] : 1.0;
            w = norm2 != 0 ? dot * scale / norm2 : 0;
        } else if (selectionRule == 2) {
            const double norm2 = m_columnNorms(i) * m_columnNorms(i);
            w = norm2 != 0 ? dot * dot / norm2 : 0;
        } else {
            w = dot;
        }
        if (w > 0 && (chosen < 0 || w > wmax)) {
            chosen = static_cast<int>(i);
            wmax = w;
        }
    }
    Log(2, Format("jmax = %d wmax = %e / %e\n", chosen, wmax, threshold));
    return chosen;
}

// The inner loop: z = the least-squares values of the free columns; while
// one is not positive, x moves towards z until the first free value reaches
// 0, and the columns at 0 return to the zero set. Ends with x = z > 0.
void CNumNNLS::ReduceToFeasible()
{
    const Eigen::Index columns = m_a.cols();
    for (;;) {
        SolveTriangle();
        for (Eigen::Index i : m_order)
            Log(1, Format("%d:\t%f\n", int(i), m_z(i)));
        // Free values must stay positive; a value that is positive but
        // small beside the others is a true part of the optimum.
        double alpha = 0;
        Eigen::Index blocking = -1;
        for (Eigen::Index i : m_order) {
            if (m_z(i) > 0)
                continue;
            const double denominator = m_x[i] - m_z(i);
            const double a = denominator > 0 ? m_x[i] / denominator : 0.0;
            if (blocking < 0 || a < alpha) {
                alpha = a;
                blocking = i;
            }
        }
        if (blocking < 0) {
            for (Eigen::Index i = 0; i < columns; ++i)
                m_x[i] = m_free[i] ? m_z(i) : 0.0;
            break;
        }
        for (Eigen::Index i : m_order)
            m_x[i] += alpha * (m_z(i) - m_x[i]);
        // The column that set the step lands on 0; rounding must not keep
        // it free, or the loop would not shrink the free set.
        m_x[blocking] = 0;
        for (Eigen::Index position = Eigen::Index(m_order.size()) - 1; position >= 0; --position) {
            const Eigen::Index i = m_order[position];
            if (m_x[i] <= 0) {
                m_x[i] = 0;
                RemoveFreeAt(position);
                Log(1, Format("remove %d  ", int(i)));
            }
        }
    }
}

bool CNumNNLS::Step()
{
    const Eigen::Index columns = m_a.cols();
    switch (m_phase) {
    case 0:
        if (unconstrainedStart == 1) {
            Log(0, unconstrainedText);
            for (Eigen::Index j = 0; j < columns; ++j)
                MakeFree(j);
            m_phase = 1;
        } else {
            for (Eigen::Index j = 0; j < columns; ++j)
                MakeZero(j);
            m_x.Fill(0);
            m_phase = 2;
        }
        break;
    case 1: {
        SolveFree();
        double s = 0;
        for (Eigen::Index j = 0; j < columns; ++j)
            if (m_free[j])
                s += m_z(j);
        bool moved = false;
        for (Eigen::Index j = 0; j < columns; ++j)
            if (m_free[j] && m_z(j) < tolerance * s) {
                MakeZero(j);
                m_z(j) = 0;
                moved = true;
            }
        if (!moved) {
            // The main loop starts from a point with no negative value.
            for (Eigen::Index j = 0; j < columns; ++j) {
                m_x[j] = m_free[j] && m_z(j) > 0 ? m_z(j) : 0.0;
                if (m_free[j] && !(m_z(j) > 0))
                    MakeZero(j);
            }
            m_phase = 2;
        }
        break;
    }
    case 2: {
        if (!m_triangleReady) {
            // The free columns of the unconstrained start get their exact
            // least-squares values in the triangle (their x stays the
            // feasible start of the inner loop below).
            StartTriangle();
            if (!m_order.empty())
                ReduceToFeasible();
        }
        const uint16_t memory = static_cast<uint16_t>(m_cycleMemory.size());
        if (memory > 0) {
            bool repeated = columns == 0;
            for (const auto& stored : m_cycleMemory)
                if (!stored.empty() && stored == m_zero)
                    repeated = true;
            if (repeated)
                m_phase = 3;
            m_cycleMemory[m_iterations % memory] = m_zero;
        }
        // A column that is dependent on the free ones, or whose own trial
        // value would not be positive, cannot lower the residual with them:
        // it is passed over in this iteration (else it would be dropped and
        // chosen again for ever).
        std::fill(m_refused.begin(), m_refused.end(), uint8_t(0));
        int j = -1;
        for (;;) {
            j = SelectColumn();
            if (j < 0 || TryAddColumn(j))
                break;
            m_refused[j] = 1;
        }
        if (j < 0) {
            m_phase = 3;
            break;
        }
        if (++m_iterations > maxIterations) {
            RemoveFreeAt(Eigen::Index(m_order.size()) - 1);
            m_phase = 3;
            break;
        }
        Log(0, Format(iterationText.c_str(), m_iterations));
        Log(1, Format("add %d", j));
        ReduceToFeasible();
        break;
    }
    default:
        break;
    }
    return m_phase != 3;
}
