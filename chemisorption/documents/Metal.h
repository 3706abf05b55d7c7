#pragma once
// The active metals of a chemisorption sample: one record per metal
// (atomic weight, cross-sectional area, density, share of the sample,
// share reduced, atoms of its oxide, stoichiometry per gas), the table of
// them a sample information holds, the averages the reports take over the
// active metals for one gas, and the report tables of the metals.
//
// Metal record, version 5: name (string record; 16 narrow bytes before
// version 3), atomic weight, area, percent of sample (f64), percent
// reduced f64, metal atoms i16, oxygen atoms i16, density f64 (these four
// from version 4; versions 2 and 3 keep the density after the percent of
// sample), stoichiometry record, default factor f64 (from version 5).
// Table record, version 1: u16 count, u16 0, template row, rows.

#include <functional>
#include <vector>

#include "adsorptives/ChemiQuantities.h"
#include "chemisorption/documents/StoParameters.h"
#include "foundation/TDynamicTable.h"

class CReportColumnTable;
class CReportModel;
class CReportTypeData;
class CReportDataItemBase;

class Metal : public CDataContainer {
public:
    static constexpr uint8_t Version = 5;
    // Atomic weight of oxygen in the oxide formula weight.
    static constexpr double OxygenWeight = 15.9994;

    Metal() { SetScalarDefaults(); }
    explicit Metal(const CStr& name);
    Metal(const Metal& other) = default;
    Metal& operator=(const Metal& other) = default;

    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return Version; }

    const CStr& GetName() const { return m_name; }
    void SetName(const CStr& name) { m_name = name; }
    DAtomicWeight GetAtomicWeight() const { return DAtomicWeight(m_atomicWeight); }
    void SetAtomicWeight(double v) { m_atomicWeight = v; }
    DMetalCrossSectArea GetCrossSectionalArea() const { return DMetalCrossSectArea(m_area); }
    void SetCrossSectionalArea(double v) { m_area = v; }
    DPercentOfSample GetPercentOfSample() const { return DPercentOfSample(m_percentOfSample); }
    void SetPercentOfSample(double v) { m_percentOfSample = v; }
    DPercentReduced GetPercentReduced() const { return DPercentReduced(m_percentReduced); }
    void SetPercentReduced(double v) { m_percentReduced = v; }
    IMetalAtoms GetMetalAtoms() const { return IMetalAtoms(m_metalAtoms); }
    void SetMetalAtoms(int16_t n) { m_metalAtoms = n; }
    IOxygenAtoms GetOxygenAtoms() const { return IOxygenAtoms(m_oxygenAtoms); }
    void SetOxygenAtoms(int16_t n) { m_oxygenAtoms = n; }
    DMetalDensity GetDensity() const { return DMetalDensity(m_density); }
    void SetDensity(double v) { m_density = v; }
    double GetDefaultFactor() const { return m_defaultFactor; }
    void SetDefaultFactor(double v) { m_defaultFactor = v; }
    StoParameters& Stoichiometry() { return m_stoichiometry; }
    const StoParameters& Stoichiometry() const { return m_stoichiometry; }
    // Metal atoms × atomic weight + oxygen atoms × 15.9994.
    DAtomicWeight GetFormulaWeight() const;
    bool IsActive() const { return m_percentOfSample > 0; }
    // The factor for an analysis gas by both its names, its description and
    // its short name (StoParameters::FindAnalysisGas); false when the
    // stoichiometry has no entry for it (the default factor is then given).
    bool GetStoichiometryFactor(const CStr& description, const CStr& shortName, double& factor) const;

    // The density of a metal of the library by name (0 when it has none);
    // consulted by records of version 1, which kept no density.
    static std::function<double(const CStr&)> s_libraryDensity;

private:
    // Every field but the stoichiometry.
    void SetScalarDefaults();

    CStr m_name;
    double m_atomicWeight = 1.0;
    double m_area = 1.0;
    double m_percentOfSample = 0;
    double m_percentReduced = 100;
    int16_t m_metalAtoms = 1;
    int16_t m_oxygenAtoms = 0;
    double m_density = 1.0;
    StoParameters m_stoichiometry;
    double m_defaultFactor = 1.0;
};

class MetalTable : public TDynamicTableDC<Metal, 0, 1> {
public:
    static constexpr uint16_t NotFound = 1020;

    MetalTable();
    // The built-in metals, none of them active.
    void SetDefaults() override;
    bool ReadBody(std::istream& in) override;

    uint16_t FindMetalByName(const CStr& name) const;
    const Metal& GetRow(uint16_t index) const { return ItemAt(index); }
    Metal& GetRow(uint16_t index) { return ItemAt(index); }
    // The whole table and its template row.
    void AssignAll(const MetalTable& other);
};

struct CMetalAverages {
    double metalMoles = 0;
    double reducedMassFraction = 0;
    double crossSectionalArea = 0;
    double stoichiometryFactor = 0;
    double density = 0;
    bool densitiesKnown = true;
    int32_t contributing = 0;
    std::vector<CStr> withoutStoichiometry;
};

// The averages for an analysis gas by its description and its short name.
CMetalAverages ComputeMetalAverages(const MetalTable& table, const CStr& gasDescription, const CStr& gasShortName);

// The table of all metals with their stoichiometry (title 3188, eight
// columns); answers the table item.
CReportDataItemBase* AddMetalTableReport(const MetalTable& table, CReportTypeData* report, CReportModel& model,
                                         CReportDataItemBase* previous);
// Nine columns over an initialised column table: one row per active metal,
// its factor for an analysis gas by its description and its short name.
void AddGasMetalTable(const MetalTable& table, CReportColumnTable& builder, const CStr& gasDescription,
                      const CStr& gasShortName);
