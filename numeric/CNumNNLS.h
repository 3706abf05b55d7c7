#pragma once
// Non-negative least squares, min |A x - b| with x >= 0, by the active-set
// method: columns move between the zero set and the free set. The main loop
// keeps an orthogonal triangularisation of the free columns that grows by one
// Householder reflection when a column is freed and is mended by plane
// rotations when one returns to zero, so each step costs a pass over A, not a
// new factorisation. It ends at the optimality conditions: no column at zero
// has a positive gradient a_i . r beyond a rounding-level tolerance.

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
    // their sum go to zero; a column is freed only while its part outside
    // the free columns' span exceeds the smaller of it and a few rounding
    // units of its length (else it counts as dependent).
    double tolerance = 1e-6;
    int32_t maxIterations = 500;
    int32_t unconstrainedStart = 0;
    // The main loop ends at the optimality conditions: no column at zero
    // has a gradient a_i . r above t x |a_i| x |b| (so that the answer does
    // not depend on the units of A and b), t = gradientThreshold when it is
    // above 0, else a tenth of a rounding unit: every column that can still
    // lower the residual is tried (one that is dependent on the free columns
    // to rounding, or whose value would not be positive, is passed over).
    // A larger threshold stops sooner, short of the optimum.
    double gradientThreshold = 0;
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
    double KktTolerance() const;
    // The triangularised main loop.
    void StartTriangle();
    bool TryAddColumn(Eigen::Index j);
    void RemoveFreeAt(Eigen::Index position);
    void SolveTriangle();
    void ReduceToFeasible();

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
    // Q^T A and Q^T b of the main loop; m_order holds the free columns in
    // the order of their pivot rows.
    Eigen::MatrixXd m_qa;
    Eigen::VectorXd m_qb;
    std::vector<Eigen::Index> m_order;
    Eigen::VectorXd m_reflector;
    Eigen::RowVectorXd m_projection;
    bool m_triangleReady = false;
    // Free-column work of the unconstrained start, kept from one solve to the next.
    std::vector<Eigen::Index> m_map;
    Eigen::MatrixXd m_sub;
    Eigen::VectorXd m_subSolution;
};
