#pragma once
// The BET surface area of a sample from its isotherm: the BET transform of the
// points in the BET range fitted against relative pressure, the monolayer
// capacity, the constant C, the area with its standard error and the model
// isotherm; also the BET and Rouquerol transforms for the report.

#include <cstdint>

#include "numeric/TNumArray.h"

class CBETCalculation {
public:
    // Point flag bits.
    static constexpr int16_t Used = 2;
    static constexpr int16_t InBetRange = 4;
    // Status codes.
    static constexpr int32_t StatusOk = 4;
    static constexpr int32_t StatusTooFewPoints = 1;
    static constexpr int32_t StatusZeroIntercept = 17;
    static constexpr int32_t StatusPressureAtOrAboveOne = 35;

    static constexpr double Avogadro = 6.02214129e23;

    CBETCalculation(const DoubleArray& relativePressures, const DoubleArray& quantities, const ShortArray& flags,
                    double crossSectionalArea);

    double crossSectionalArea = 0;
    DoubleArray relativePressures;
    DoubleArray quantities;
    ShortArray flags;
    double surfaceArea = 0;        // m2/g
    double surfaceAreaError = 0;
    double slope = 0, slopeError = 0;
    double intercept = 0, interceptError = 0;
    double c = 0;
    double monolayerCapacity = 0;  // cm3 STP/g
    double correlation = 0;
    int32_t status = StatusOk;
    DoubleArray rangeQuantities, rangePressures;
    DoubleArray otherQuantities, otherPressures;
    DoubleArray modelQuantities;
    DoubleArray betRange, betOther;
    DoubleArray rouquerolRange, rouquerolOther;
};

// out_i = x_i / ((1 - x_i) Q_i), a denominator below 1e-30 in magnitude
// replaced by 1e-30.
void ComputeBETTransform(const DoubleArray& relativePressures, const DoubleArray& quantities, DoubleArray& out);
// out_i = (1 - x_i) Q_i.
void ComputeRouquerolTransform(const DoubleArray& relativePressures, const DoubleArray& quantities, DoubleArray& out);
