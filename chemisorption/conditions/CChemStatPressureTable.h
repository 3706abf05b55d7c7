#pragma once
// The chemisorption pressure table: targets of an analysis, measured points
// of a run, or the isotherms of a report; always on the absolute scale. It
// keeps two temperatures per point (2000 entries each) and the free-space
// correction record (amount, pressure limit, base value).
//
// Record, version 8: the base body, 2000 + 2000 doubles, base value,
// amount, limit. Versions 1 to 7 are read.

#include <array>
#include <memory>

#include "adsorptives/CPressureTableBase.h"

// The report list of the chemisorption sample type, which target tables of
// chemisorption conditions take (none before the file subsystem is up).
const CReportListBase* ChemisorptionReportList();

class CChemStatPressureTable : public CPressureTableBase {
public:
    static constexpr uint8_t Version = 8;
    static constexpr int PointCount = 2000;

    struct SCorrection {
        double amount = 0;
        double limit = 0;
        double base = 0;
    };

    explicit CChemStatPressureTable(const CReportListBase* reportList);
    CChemStatPressureTable(const CChemStatPressureTable& other);
    CChemStatPressureTable& operator=(const CChemStatPressureTable& other);

    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return CPressureTableBase::GetStreamSize() + 32024; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return Version; }

    int16_t SetAbsoluteModeIfEmpty(int16_t) override { return 1; }
    int16_t GetAbsoluteMode() const override { return 1; }
    bool IsRelativeMode() const override { return false; }
    bool AbsoluteAvailable() const override { return true; }
    bool RelativeAvailable() const override { return false; }
    // Tables of versions 2 and below numbered the report kinds 880 lower.
    void FixOldReportIds() override;
    virtual void AssignFromChemStat(const CChemStatPressureTable& other);

    // Smooths the isotherm from the first row with a nonzero quantity on
    // and writes the smoothed points back: 0 (also when no such row is
    // left), or the smoothing's code with the rows left as they were.
    int SmoothPoints();

    // A target table still holding its one default row.
    bool IsUnsetTable() const;
    // Index 0 to 1999; other indexes read 0 and store nothing.
    void SetFirstTemperature(int index, double value);
    double GetFirstTemperature(int index) const;
    void SetSecondTemperature(int index, double value);
    double GetSecondTemperature(int index) const;
    const SCorrection& GetCorrection() const { return m_correction; }
    void SetCorrectionBase(double value) { m_correction.base = value; }
    void SetCorrectionAmountAndLimit(double amount, double limit)
    {
        m_correction.amount = amount;
        m_correction.limit = limit;
    }

private:
    // The first and the second temperatures, one after the other. Most
    // tables hold none: the 32 KB are made when a temperature other than
    // 0 is first stored, and until then every temperature reads 0.
    using Temperatures = std::array<double, 2 * PointCount>;
    double Temperature(int array, int index) const;
    void SetTemperature(int array, int index, double value);

    std::unique_ptr<Temperatures> m_temperatures;
    SCorrection m_correction;
};
