#pragma once
// What data reduction asks of an adsorptive gas: compressibility, saturation
// pressure and temperature, liquid molar volume and a few constants.
// Pressures in mmHg, temperatures in K.

class CGasCompressibilityBase {
public:
    virtual ~CGasCompressibilityBase() = default;
    // Z at (P, T); 1.0 without a table, -1.0 where the table has no gas value.
    virtual double GetCompressibility(double pressure, double temperature) = 0;
    virtual bool GetSaturationPressure(double* pressure, double temperature, bool sublimation) const = 0;
    virtual bool GetSaturationTemperature(double* temperature, double pressure, bool sublimation) const = 0;
    // cm3/mol, 0 when there is no value.
    virtual double GetLiquidMolarVolume(double temperature) const = 0;
    virtual int GetNumberOfAtoms() const = 0;
    virtual double GetMolecularWeight() const = 0;
    virtual double GetCriticalTemperature() const = 0;
    virtual double GetCriticalPressure() const = 0;
    virtual double GetTriplePointTemperature() const = 0;

    // Z with a saturation fallback: where the table has no gas value, Z at
    // the saturation temperature of P when that lies within 5 K of T.
    // temperatureUsed (may be null) gets the temperature that was used.
    double GetCompressibilityNearSaturation(double pressure, double temperature, double* temperatureUsed = nullptr);
};
