#pragma once
// The saturation-pressure readings of a gas-adsorption sample (PoPoint, in a
// PoTable) and the quasi-equilibrium free-space points (CQuasiBrevikPoint,
// in a CQuasiBrevikTable), with their report tables, the look-up of a
// free-space point by elapsed minutes, and the three free-space formulas.
//
// Records (little-endian):
//   PoPoint            saturationPressure (double), elapsedTime (u16): 10 bytes
//   CQuasiBrevikPoint  doseAmount, pressure (doubles), elapsedTime (u16): 18 bytes
//   either table       version byte 1, u16 count, u16 0, the default point,
//                      the points
// A table's stored count is checked against the bytes that are left before
// the table is sized, and reading stops at the first point that fails.

#include <cstdint>
#include <istream>
#include <ostream>

#include "foundation/CDataContainer.h"
#include "foundation/MetaMarkers.h"
#include "foundation/TDynamicTable.h"

class CReportDataItemBase;
class CReportModel;
class CReportTypeData;

class PoPoint : public CBaseDataContainer, public NMeta::IsDataContainer {
public:
    static constexpr uint32_t StreamSize = 10;

    PoPoint() = default;
    PoPoint(double po, uint16_t minutes) : saturationPressure(po), elapsedTime(minutes) {}

    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return StreamSize; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    double saturationPressure = 0; // mmHg, shown through DPoPress
    uint16_t elapsedTime = 0;      // whole minutes since the start of the analysis
};

class PoTable : public TDynamicTableDC<PoPoint, 0, 1> {
public:
    // Removes every point (the default point stays).
    void SetDefaults() override { Clear(); }
    bool ReadBody(std::istream& in) override;

    // Stores a point, growing the table to index + 1 first; false for the
    // one index a 16-bit count cannot reach (65535).
    bool SetAt(uint16_t index, double saturationPressure, uint16_t elapsedTime);

    // The readings table (title 6370; row number, minutes, Po), chained
    // after previous; answers the new table item.
    CReportDataItemBase* AddReportTable(CReportTypeData* report, CReportModel& model, CReportDataItemBase* previous,
                                        uint8_t showTitle) const;
};

class CQuasiBrevikPoint : public CBaseDataContainer, public NMeta::IsDataContainer {
public:
    static constexpr uint32_t StreamSize = 18;
    static constexpr double DefaultPressure = 760.0;

    CQuasiBrevikPoint() = default;
    CQuasiBrevikPoint(double dose, double p, uint16_t minutes) : doseAmount(dose), pressure(p), elapsedTime(minutes) {}

    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return StreamSize; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    double doseAmount = 0;               // shown through DDoseAmount
    double pressure = DefaultPressure;   // mmHg, shown through DPressureAbs
    uint16_t elapsedTime = 0;            // whole minutes; the look-up key
};

class CQuasiBrevikTable : public TDynamicTableDC<CQuasiBrevikPoint, 0, 1> {
public:
    // Every point back to (0, 760, 0); the count stays.
    void SetDefaults() override;
    bool ReadBody(std::istream& in) override;

    // The point of the first time not below the key (the last point when all
    // are below it); 0 for an empty table. No interpolation.
    double PressureAtTime(uint16_t minutes) const;
    double DoseAmountAtTime(uint16_t minutes) const;

    // The free-space points table (title 7129; index, minutes, pressure,
    // amount); previous unchanged when the table is empty.
    CReportDataItemBase* AddReportTable(CReportTypeData* report, CReportModel& model, CReportDataItemBase* previous,
                                        uint8_t showTitle) const;

private:
    const CQuasiBrevikPoint* PointAtTime(uint16_t minutes) const;
};

// The free-space formulas: ambient and analysis free space from the warm-
// and cold-zone volumes at the analysis temperature T (K). A zero T writes
// nothing.
void FreeSpaceFromZoneVolumes(double& ambient, double& analysis, double warmVolume, double coldVolume, double T);
void FreeSpaceFromTubeVolumes(double& ambient, double& analysis, double warmVolume, double coldVolume,
                              double sampleVolume, double T);
// The analysis free space less the sample's own volume (none when the density
// or T is zero); the ambient free space becomes 0.
void FreeSpaceLessSample(double& ambient, double& analysis, double sampleMass, double sampleDensity, double T,
                         double freeSpace);

// The description of PoPoint.
void RegisterPoPointMetaType();
