#pragma once
// The gas property record of an adsorptive: constants, per-temperature
// saturation data and a table of Z over pressure and temperature. Stored as
// "FPIv" text (version 7 written) and as a binary record (version 7).

#include <cstdint>
#include <istream>
#include <ostream>

#include "foundation/CStr.h"
#include "numeric/CGasCompressibilityBase.h"
#include "numeric/DoubleMatrix.h"
#include "numeric/TNumArray.h"

class CGasCompressibilityTable : public CGasCompressibilityBase {
public:
    // Results of a text read or write.
    enum Status {
        Ok = 0,
        ShortOrLongRow = 1,
        OlderVersion = 2,
        BadKeyOrLine = 3,
        TemperaturesNotIncreasing = 4,
        PressuresNotIncreasing = 5,
        StreamFailed = 6,
        WriteFailed = 7,
        CannotOpen = 8,
        CannotCreate = 9,
        TooManyValues = 10,
    };
    static constexpr uint8_t Version = 7;

    CGasCompressibilityTable();
    CGasCompressibilityTable(const CGasCompressibilityTable& other) = default;
    CGasCompressibilityTable& operator=(const CGasCompressibilityTable& other);

    double GetCompressibility(double pressure, double temperature) override;
    bool GetSaturationPressure(double* pressure, double temperature, bool sublimation) const override;
    bool GetSaturationTemperature(double* temperature, double pressure, bool sublimation) const override;
    double GetLiquidMolarVolume(double temperature) const override;
    int GetNumberOfAtoms() const override { return numberOfAtoms; }
    double GetMolecularWeight() const override { return molecularWeight; }
    double GetCriticalTemperature() const override { return criticalTemperature; }
    double GetCriticalPressure() const override { return criticalPressure; }
    double GetTriplePointTemperature() const override { return triplePointTemperature; }

    bool IsTableMissing() const { return pressures.IsEmpty() || temperatures.IsEmpty(); }

    int LoadFromFile(const CStr& path);
    int SaveToFile(const CStr& path);
    void ReadText(std::istream& in);
    void WriteText(std::ostream& out);

    bool Read(std::istream& in);
    bool Write(std::ostream& out) const;
    int GetStreamSize() const;

    // The scalar defaults; the per-temperature arrays zeros of the
    // temperature count. Axes and table stay.
    void ResetProperties();
    // Everything as a new table holds it.
    void Reset();
    // Whether it holds what a new table holds (every number to the bit).
    bool IsNew() const;

    int32_t status = 0;
    int32_t numberOfAtoms = 1;
    double molecularWeight = 0;
    double factor = 1.0;
    int32_t kalrez = 0;
    double hardSphereDiameter = 0;
    double thermalConductivity = 0;
    double specificHeatCapacity = 1.0;
    double criticalTemperature = 0;
    double criticalPressure = 0;
    double triplePointTemperature = 0;
    double triplePointPressure = 0;
    DoubleArray pressures;
    DoubleArray temperatures;
    DoubleArray psat;
    DoubleArray psub;
    DoubleArray gamma;
    DoubleArray vliquid;
    DoubleMatrix compressibility;
    uint32_t pressureHint = 0;
    uint32_t temperatureHint = 0;
    CStr fileName;

    // Limits of the text form.
    static constexpr int MaxTextTemperatures = 16000;
    static constexpr int MaxTextLines = 16001;
    static constexpr int MaxTextCells = 144000;
    static constexpr uint32_t MaxArrayCount = 10'000'000;

private:
    void ResetScalars();
    void ResizePerTemperature(uint32_t count);
    double Cell(uint32_t row, uint32_t column) const;
};

// The interval of a sorted axis that holds x, searched from hint: 0 .. n - 2
// (0 when n < 2); values outside use the end intervals.
uint32_t FindInterval(double x, const DoubleArray& axis, uint32_t hint);
// ln y = A + B / x through points i and i + 1; false when they cannot define it.
bool FitSaturationSegment(uint32_t i, const DoubleArray& y, const DoubleArray& x, double& a, double& b);
