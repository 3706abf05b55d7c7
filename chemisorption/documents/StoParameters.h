#pragma once
// The stoichiometry of an active metal: for each analysis gas the factor
// that turns the gas taken up into surface metal atoms. Twelve fixed
// entries; an entry whose gas has an empty description is free.
//
// Record: version 2, then 12 entries (version 1: 8), each the gas record
// and the factor (f64).

#include <array>
#include <cstdint>
#include <memory>

#include "foundation/CDataContainer.h"
#include "adsorptives/GasDescription.h"

class CReportColumnTable;

class StoichiometryItem : public CBaseDataContainer {
public:
    StoichiometryItem() = default;
    StoichiometryItem(const GasDescription& gas, double factor);
    StoichiometryItem(const StoichiometryItem& other);
    StoichiometryItem& operator=(const StoichiometryItem& other);

    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return Gas().GetStreamSize() + 8; }
    bool Read(std::istream& in) override { return ReadBody(in); }
    bool Write(std::ostream& out) const override { return WriteBody(out); }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    // The entry's gas (made its own when it has none).
    GasDescription& Gas();
    const GasDescription& Gas() const { return m_gas ? *m_gas : EmptyGas(); }
    double GetFactor() const { return m_factor; }
    void SetFactor(double factor) { m_factor = factor; }
    bool IsFree() const { return Gas().GetDescription().IsEmpty(); }

private:
    // None while the entry holds the empty gas of a free entry, as most
    // entries of a metal do (a gas record is about 400 bytes).
    std::unique_ptr<GasDescription> m_gas;
    double m_factor = 1.0;

    // A gas with no names.
    static const GasDescription& EmptyGas();
    // Its stored bytes (empty when they would not read back as it).
    static const std::string& EmptyGasBytes();
};

class StoParameters : public CDataContainer {
public:
    static constexpr int EntryCount = 12;
    static constexpr int OldEntryCount = 8;
    static constexpr int NotFound = 9999;

    StoParameters();

    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return 2; }

    // Index 0 to 11; any other the shared stand-in entry, which no metal holds.
    StoichiometryItem& GetItem(int index);
    const StoichiometryItem& GetItem(int index) const;
    // The entry of the gas name, or NotFound.
    int FindGas(const CStr& name) const;
    // The entry of an analysis gas known by its description ("Carbon
    // Monoxide") and its short name ("CO"), or NotFound. Names are compared
    // like with like first (description with description, short name with
    // short name), then crosswise, so that an entry stored under the other
    // name (as the built-in entries of older libraries are, under the short
    // name as their description) is found too. Empty names match nothing.
    int FindAnalysisGas(const CStr& description, const CStr& shortName) const;
    // Stores the entry's gas and factor in the entry of that gas, else in
    // the first free entry, else in the stand-in; answers the entry written.
    StoichiometryItem& SetGasFactor(const StoichiometryItem& entry);
    void CopyFrom(const StoParameters& other);
    // The stoichiometry block of a metal in the metal table report (columns
    // 0, 1 and 2 of a table of `columns` columns).
    void AddToReport(CReportColumnTable& table, int columns) const;

    static StoichiometryItem& SharedDummy();

private:
    std::array<StoichiometryItem, EntryCount> m_items;
};
