#pragma once
// The sample's mass and density: how the mass was entered (directly, or as
// the vessel with the sample minus the empty vessel), the three masses and
// the density, each a formatted quantity in internal units.
// Stored record (37 bytes): version byte 1, i32 mass type, then the mass,
// tare, total and density as doubles.

#include <cstdint>

#include "foundation/CDataContainer.h"
#include "foundation/TFormatter.h"

class CReportParamTable;

TFormatter<double>& GetSampleMassFormatter();
TFormatter<double>& GetSampleDensityFormatter();

class DSampleMass : public TFormattedNumeric<double> {
public:
    DSampleMass() : TFormattedNumeric<double>(&GetSampleMassFormatter()) {}
    explicit DSampleMass(double value) : TFormattedNumeric<double>(&GetSampleMassFormatter(), value) {}
};

class DSampleDensity : public TFormattedNumeric<double> {
public:
    DSampleDensity() : TFormattedNumeric<double>(&GetSampleDensityFormatter()) {}
    explicit DSampleDensity(double value) : TFormattedNumeric<double>(&GetSampleDensityFormatter(), value) {}
};

class CSampleMass : public CDataContainer {
public:
    enum EMassType : int32_t { MassDirect = 0, MassByDifference = 1 };
    static constexpr uint32_t RecordBytes = 37;

    CSampleMass();
    CSampleMass(int32_t type, double mass, double tare, double density);

    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return RecordBytes; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return 1; }
    bool IsEditable() const override { return true; }

    // The mass rows of the sample information's report table.
    void AddReportRows(CReportParamTable& table) const;

    int32_t massType = MassDirect;
    DSampleMass mass;
    DSampleMass tare;
    DSampleMass total;
    DSampleDensity density;
};

// Registers the meta descriptions of the sample mass.
void RegisterSampleMassMeta();
