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
}

void CNumNNLS::Finish()
{
    m_z.resize(0);
    m_zero.clear();
    m_free.clear();
    m_refused.clear();
    m_sub.resize(0, 0);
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

int CNumNNLS::SelectColumn()
{
    const Eigen::Index columns = m_a.cols();
    Eigen::VectorXd x(columns);
    for (Eigen::Index j = 0; j < columns; ++j)
        x(j) = m_zero[j] ? 0.0 : m_x[j];
    const Eigen::VectorXd r = m_b - m_a * x;
    const double bNorm = m_b.norm();
    int chosen = -1;
    double wmax = 0;
    for (Eigen::Index i = 0; i < columns; ++i) {
        if (!m_zero[i] || m_refused[i])
            continue;
        const double dot = m_a.col(i).dot(r);
        // The gradient counts against the threshold relative to the sizes of
        // the column and of b: the answer does not depend on the units.
        if (!(dot > gradientThreshold * m_columnNorms(i) * bNorm))
            continue;
        double w;
        if (selectionRule == 1) {
            const double norm2 = m_a.col(i).squaredNorm();
            const double scale = columnScales && i < Eigen::Index(columnScales->GetCount()) ? (*columnScales)[i] : 1.0;
            w = norm2 != 0 ? dot * scale / norm2 : 0;
        } else if (selectionRule == 2) {
            const double norm2 = m_a.col(i).squaredNorm();
            w = norm2 != 0 ? dot * dot / norm2 : 0;
        } else {
            w = dot;
        }
        if (w > 0 && (chosen < 0 || w > wmax)) {
            chosen = static_cast<int>(i);
            wmax = w;
        }
    }
    Log(2, Format("jmax = %d wmax = %e / %e\n", chosen, wmax, gradientThreshold));
    return chosen;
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
        // A column whose own trial value would not be positive cannot
        // lower the residual with the free ones: it is passed over in this
        // iteration (else it would be dropped and chosen again for ever).
        std::fill(m_refused.begin(), m_refused.end(), uint8_t(0));
        int j = -1;
        for (;;) {
            j = SelectColumn();
            if (j < 0)
                break;
            MakeFree(j);
            SolveFree();
            if (m_z(j) > 0)
                break;
            MakeZero(j);
            m_refused[j] = 1;
        }
        if (j < 0) {
            m_phase = 3;
            break;
        }
        if (++m_iterations > maxIterations) {
            MakeZero(j);
            m_phase = 3;
            break;
        }
        Log(0, Format(iterationText.c_str(), m_iterations));
        Log(1, Format("add %d", j));
        for (bool solved = true;; solved = false) {
            if (!solved)
                SolveFree();
            for (Eigen::Index i = 0; i < columns; ++i) {
                if (m_zero[i])
                    m_z(i) = 0;
                else
                    Log(1, Format("%d:\t%f\n", int(i), m_z(i)));
            }
            // Free values must stay positive; a value that is positive but
            // small beside the others is a true part of the optimum.
            bool allPositive = true;
            double alpha = 0;
            bool haveAlpha = false;
            Eigen::Index blocking = -1;
            for (Eigen::Index i = 0; i < columns; ++i) {
                if (!m_free[i] || m_z(i) > 0)
                    continue;
                allPositive = false;
                const double denominator = m_x[i] - m_z(i);
                if (denominator != 0) {
                    const double a = m_x[i] / denominator;
                    if (!haveAlpha || a < alpha) {
                        alpha = a;
                        haveAlpha = true;
                        blocking = i;
                    }
                }
            }
            if (allPositive) {
                for (Eigen::Index i = 0; i < columns; ++i)
                    m_x[i] = m_z(i);
                break;
            }
            for (Eigen::Index i = 0; i < columns; ++i)
                m_x[i] += alpha * (m_z(i) - m_x[i]);
            // The column that set the step lands on 0; rounding must not keep
            // it free, or the loop would not shrink the free set.
            if (blocking >= 0)
                m_x[blocking] = 0;
            for (Eigen::Index i = 0; i < columns; ++i)
                if (m_free[i] && m_x[i] <= 0) {
                    m_x[i] = 0;
                    MakeZero(i);
                    Log(1, Format("remove %d  ", int(i)));
                }
        }
        break;
    }
    default:
        break;
    }
    return m_phase != 3;
}
