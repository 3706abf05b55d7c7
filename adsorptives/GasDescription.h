#pragma once
// The self-contained record of a gas that a chemisorption document keeps
// wherever it names a gas: names, gas constant, hard-sphere diameter,
// largest manifold pressure, Kalrez flag, premix concentration and files,
// and a copy of the compressibility data.
//   E0, version 6, description, mnemonic (string records), gas constant,
//   hard-sphere diameter, manifold pressure (f64), Kalrez flag u16,
//   concentration f64, compressibility record, active-gas file,
//   balance-gas file (string records). Version k holds the fields up to
//   its own; the oldest form (no E0) is 41 + 4 narrow bytes.

#include <cstdint>
#include <memory>

#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"
#include "foundation/GlobalFormatters.h"
#include "foundation/MetaMarkers.h"
#include "numeric/CCompressibilityDataContainer.h"
#include "adsorptives/AdsorptiveQuantities.h"

class CAdsorptiveDataSubset;

class GasDescription : public CBaseDataContainer, public NMeta::IsDataContainer {
public:
    static constexpr uint8_t Marker = 0xE0;
    static constexpr uint8_t CurrentVersion = 6;

    GasDescription();
    GasDescription(const GasDescription& other);
    GasDescription(const CStr& description, const CStr& mnemonic, double gasConstant, double manifoldPressure,
                   int16_t kalrez);
    explicit GasDescription(const CAdsorptiveDataSubset& adsorptive);
    GasDescription& operator=(const GasDescription& other) { return Assign(other); }
    ~GasDescription() override;

    GasDescription& Assign(const GasDescription& other);

    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    virtual DActiveGasPctConc GetActiveGasConcentration() const { return m_concentration; }

    const CStr& GetDescription() const { return m_description; }
    void SetDescription(const CStr& text) { m_description = text; }
    const CStr& GetMnemonic() const { return m_mnemonic; }
    void SetMnemonic(const CStr& text) { m_mnemonic = text; }
    const CStr& GetActiveGasFile() const { return m_activeGasFile; }
    const CStr& GetBalanceGasFile() const { return m_balanceGasFile; }
    double GetGasConstant() const { return m_gasConstant.GetValue(); }
    double GetHardSphereDiameter() const { return m_hardSphereDiameter.GetValue(); }
    double GetManifoldPressure() const { return m_manifoldPressure.GetValue(); }
    int16_t GetKalrezFlag() const { return m_kalrez; }
    const CCompressibilityDataContainer& GetCompressibilityData() const;
    // Every field the same (numbers to the bit); a gas with compressibility
    // data is taken as different from every other.
    bool IsSameAs(const GasDescription& other) const;

private:
    CStr m_description;
    CStr m_mnemonic;
    DMFCGasConstant m_gasConstant;
    DHardSphereDiameter m_hardSphereDiameter;
    DManifoldPress m_manifoldPressure;
    int16_t m_kalrez = 0;
    DActiveGasPctConc m_concentration;
    // Made when a gas is given compressibility data (read or copied from an
    // adsorptive); without it the gas has the empty data. Most gases a
    // document keeps (the stoichiometry entries of every metal) have none.
    std::unique_ptr<CCompressibilityDataContainer> m_compressibility;
    CStr m_activeGasFile;
    CStr m_balanceGasFile;
};

// The "none" gas of the pickers (text 3358, no mnemonic, manifold pressure 0).
const GasDescription& GetNoneGasDescription();
