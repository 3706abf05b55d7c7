#pragma once
// Non-negative least squares, min |A x - b| with x >= 0, by the active-set
// method: columns move between the zero set and the free set, and each inner
// step solves the least-squares problem on the free columns by Householder
// triangularisation with column interchanges and a pseudo-rank.

#include <cstdint>
#include <string>
#include <vector>

#include <Eigen/Dense>

#include "numeric/CNumLongFunction.h"
#include "numeric/DoubleMatrix.h"
#include "numeric/TNumArray.h"

// Where the solver's progress texts go.
class CNumLogSink {
public:
    virtual ~CNumLogSink() = default;
    virtual void Log(const std::string& text, int16_t channel) = 0;
};

class CNumNNLS : public CNumLongFunction {
public:
    // The problem belongs to the caller and must outlive the run.
    CNumNNLS(const DoubleMatrix& a, const DoubleArray& b);
    CNumNNLS(DoubleMatrix&&, const DoubleArray&) = delete;
    CNumNNLS(const DoubleMatrix&, DoubleArray&&) = delete;
    CNumNNLS(DoubleMatrix&&, DoubleArray&&) = delete;
    ~CNumNNLS() override = default;

    void Init() override;
    void Finish() override;
    bool Step() override;

    const DoubleArray& GetSolution() const { return m_x; }
    int32_t GetIterations() const { return m_iterations; }
    int32_t GetPhase() const { return m_phase; }

    // Settings (defaults as constructed).
    CNumLogSink* logSink = nullptr;
    int16_t logChannel = 0;
    int32_t verbosity = 0;
    std::string unconstrainedText = "Solving without constraint.";
    std::string iterationText = "%d. Iteration for non-negative constraint";
    // Relative: components of the unconstrained start below tolerance x
    // their sum go to zero; the free-column solve's pseudo-rank uses the
    // smaller of it and a few rounding units.
    double tolerance = 1e-6;
    int32_t maxIterations = 500;
    int32_t unconstrainedStart = 0;
    // The main loop ends when no column at zero has a gradient a_i . r above
    // gradientThreshold x |a_i| x |b| (so that the answer does not depend on
    // the units of A and b).
    double gradientThreshold = 1e-6;
    int32_t selectionRule = 0;
    const DoubleArray* columnScales = nullptr;
    // Set before Run; 0 turns cycle detection off.
    uint16_t cycleMemoryLength = 0;

private:
    void Log(int level, const std::string& text);
    void SolveFree();
    int SelectColumn();
    void MakeZero(Eigen::Index j);
    void MakeFree(Eigen::Index j);

    int32_t m_phase = 0;
    const DoubleMatrix& m_problem;
    const DoubleArray& m_rhs;
    Eigen::MatrixXd m_a;
    Eigen::VectorXd m_b;
    DoubleArray m_x;
    Eigen::VectorXd m_z;
    std::vector<uint8_t> m_zero;
    std::vector<uint8_t> m_free;
    std::vector<uint8_t> m_refused;  // passed over in this main iteration
    Eigen::VectorXd m_columnNorms;
    int32_t m_iterations = 0;
    std::vector<std::vector<uint8_t>> m_cycleMemory;
    // Free-column work, kept from one solve to the next.
    std::vector<Eigen::Index> m_map;
    Eigen::MatrixXd m_sub;
    Eigen::VectorXd m_subSolution;
};
