#pragma once
// Saturation pressure (Po) sources of a reduction and the temperatures that go
// with them: entered, measured over elapsed time, measured and shifted through
// an entered value, computed from a Psat tube of another gas, or computed from
// an entered temperature. Times are u32 milliseconds since the start of the
// analysis; temperatures in K.

#include <cstdint>
#include <vector>

#include "numeric/TNumArray.h"

class CGasCompressibilityBase;
class CPsatVsT;

class CTemperatureInfo {
public:
    virtual ~CTemperatureInfo() = default;
    virtual double GetAmbientTemperature() const = 0;
    virtual double GetAnalysisTemperature() const = 0;
};

class CPoInfo {
public:
    virtual double GetPoAt(const uint32_t& elapsedMs) const = 0;
    virtual double GetMeanPo() const = 0;
    virtual ~CPoInfo() = default;
};

class CPoAndT : public CPoInfo, public CTemperatureInfo {
};

class CEnteredPo : public CPoAndT {
public:
    CEnteredPo(double po, double analysisTemperature, double ambient);
    // The analysis temperature is the saturation temperature of Po (0 when
    // the record has none).
    CEnteredPo(double po, const CGasCompressibilityBase& record, double ambient);
    CEnteredPo(double po, const CPsatVsT& table, double ambient);

    double GetPoAt(const uint32_t&) const override { return m_po; }
    double GetMeanPo() const override { return m_po; }
    double GetAmbientTemperature() const override { return m_ambient; }
    double GetAnalysisTemperature() const override { return m_analysis; }

private:
    double m_po = 0;
    double m_ambient = 0;
    double m_analysis = 0;
};

class CPoFromT : public CPoAndT {
public:
    // Po = the saturation pressure at the temperature, else the sublimation
    // pressure, else 0.
    CPoFromT(double temperature, const CGasCompressibilityBase& record, double ambient);
    CPoFromT(double temperature, const CPsatVsT& table, double ambient);

    double GetPoAt(const uint32_t&) const override { return m_po; }
    double GetMeanPo() const override { return m_po; }
    double GetAmbientTemperature() const override { return m_ambient; }
    double GetAnalysisTemperature() const override { return m_analysis; }

private:
    double m_po = 0;
    double m_ambient = 0;
    double m_analysis = 0;
};

class CMeasuredPo : public CPoAndT {
public:
    using Times = std::vector<uint32_t>;

    CMeasuredPo(const DoubleArray& readings, const Times& times, double analysisTemperature, double ambient);
    CMeasuredPo(const DoubleArray& readings, const Times& times, const CGasCompressibilityBase& record, double ambient);
    CMeasuredPo(const DoubleArray& readings, const Times& times, const CPsatVsT& table, double ambient);

    // The reading interpolated at t by whole minutes.
    double GetPoAt(const uint32_t& elapsedMs) const override;
    // The mean reading; 0 without readings.
    double GetMeanPo() const override;
    double GetAmbientTemperature() const override { return m_ambient; }
    double GetAnalysisTemperature() const override { return m_analysis; }

    const DoubleArray& GetReadings() const { return m_readings; }

protected:
    CMeasuredPo(const DoubleArray& readings, const Times& times, double ambient);
    double ReadingAt(uint32_t elapsedMs) const;
    double MeanReading() const;

    DoubleArray m_readings;
    Times m_times;
    double m_ambient = 0;
    double m_analysis = 0;
};

class CAdjustedPo : public CMeasuredPo {
public:
    // Every reading is moved by the same amount so that the curve passes
    // through adjustedPo at adjustmentMs.
    CAdjustedPo(const DoubleArray& readings, const Times& times, double adjustedPo, uint32_t adjustmentMs,
                double analysisTemperature, double ambient);
    CAdjustedPo(const DoubleArray& readings, const Times& times, double adjustedPo, uint32_t adjustmentMs,
                const CGasCompressibilityBase& record, double ambient);
    CAdjustedPo(const DoubleArray& readings, const Times& times, double adjustedPo, uint32_t adjustmentMs,
                const CPsatVsT& table, double ambient);

private:
    void Shift(double adjustedPo, uint32_t adjustmentMs);
};

class CPoFromPsat : public CMeasuredPo {
public:
    // The bath temperature derived from the mean Psat reading.
    CPoFromPsat(const DoubleArray& psatReadings, const Times& times, const CGasCompressibilityBase* psatGas,
                const CGasCompressibilityBase* adsorptive, double ambient);
    CPoFromPsat(const DoubleArray& psatReadings, const Times& times, const CPsatVsT* psatGas,
                const CPsatVsT* adsorptive, double ambient);
    // The bath temperature given (stored only as the analysis temperature).
    CPoFromPsat(const DoubleArray& psatReadings, const Times& times, double bathTemperature,
                const CGasCompressibilityBase* psatGas, const CGasCompressibilityBase* adsorptive, double ambient);
    CPoFromPsat(const DoubleArray& psatReadings, const Times& times, double bathTemperature, const CPsatVsT* psatGas,
                const CPsatVsT* adsorptive, double ambient);

    double GetPoAt(const uint32_t& elapsedMs) const override;
    double GetMeanPo() const override;

private:
    double BathTemperature(double psat) const;
    double PoAtTemperature(double temperature) const;

    const CPsatVsT* m_psatTable = nullptr;
    const CPsatVsT* m_adsorptiveTable = nullptr;
    const CGasCompressibilityBase* m_psatRecord = nullptr;
    const CGasCompressibilityBase* m_adsorptiveRecord = nullptr;
};

class CChemiTemperatureInfo : public CTemperatureInfo {
public:
    CChemiTemperatureInfo(double analysis, double ambient) : m_analysis(analysis), m_ambient(ambient) {}
    double GetAmbientTemperature() const override { return m_ambient; }
    double GetAnalysisTemperature() const override { return m_analysis; }

private:
    double m_analysis = 0;
    double m_ambient = 0;
};

// out[i] = pressures[i] / Po at the time of point i; stops at the first Po
// that is not positive (that entry and later ones unwritten) and answers false.
bool ComputeRelativePressures(DoubleArray& out, const DoubleArray& pressures, const std::vector<uint32_t>& times,
                              const CPoInfo& source);
