#pragma once
// Smoothing of the low-pressure part of an isotherm: pressure as an Akima
// function of quantity adsorbed, resampled at equal quantity steps, the
// lowest part optionally replaced by a fitted power law, an 11-point weighted
// moving average, then read back at the measured quantities. Coordinate 0 of
// a point is the pressure, coordinate 1 the quantity; quantities never change.

#include "numeric/CAkima.h"

class CIsothermSmooth : public CAkima {
public:
    static constexpr int WorkLimit = 1000;
    static constexpr double Weights[11] = {2.9918e-3, 2.0005e-2, 6.1858e-2, 1.2503e-1, 1.8509e-1, 2.1005e-1,
                                           1.8509e-1, 1.2503e-1, 6.1858e-2, 2.0005e-2, 2.9918e-3};

    CIsothermSmooth() { m_lastX = 0; }
    virtual ~CIsothermSmooth() = default;

    // 1 when the table was smoothed (pressures changed in place), 0 when it
    // was left exactly as it was.
    int Smooth(double referencePressure, PointTable& points);
    // The moving average of coordinate 0 over at least 6 points.
    void SmoothIsotherm(PointTable& points, bool keepFirstFive);
    // Replaces the low points by the best power law; false leaves them.
    bool FitLowPressure(PointTable& points, double lowestPressure);

    // The size of the last work table (for inspection).
    int GetWorkCount() const { return m_workCount; }

private:
    int m_workCount = 0;
};

// The smoothing of a whole chemisorption isotherm: every point's pressure
// is read back from a smoothed Akima curve of pressure over quantity.
class CChemStatSmooth : public CIsothermSmooth {
public:
    static constexpr int TooFewPoints = 1931;
    static constexpr int BadQuantity = 1930;
    // 0 when smoothed (pressures changed in place); 1931 with fewer than
    // 11 points, 1930 when a quantity is not above 0 (nothing changed).
    int SmoothPoints(PointTable& points);
};
