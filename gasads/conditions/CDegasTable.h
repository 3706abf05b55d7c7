#pragma once
// The table of heating steps of a degas programme: up to five steps, each a
// soak temperature reached at a ramp rate and held for a soak time. The
// preparation of the gas-adsorption analysis conditions owns one and sets
// its kind; the degas conditions own another.
//
// Table record, version 2: count u16, the entries in use (each its own
// record), degas type i16 (version 1 has none). Entry record, version 4
// (35 bytes): soak temperature, the three ramp rates (f64), soak time u16;
// versions 1 to 3 are read.

#include <array>
#include <cstdint>

#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"
#include "foundation/MetaMarkers.h"
#include "gasads/conditions/GasAdsCondQuantities.h"
#include "gasads/conditions/GasAdsQuantities.h"

class CReportDataItemBase;
class CReportModel;
class CReportTypeData;

// The display text of a degas type (0 to 3; text 3433 for another value).
CStr DegasTypeText(long long type);

// One heating step: its soak temperature, the ramp rate of each kind of
// degas programme (the table's type chooses one) and the soak time.
class CDegasTableEntry : public CDataContainer {
public:
    static constexpr uint8_t CurrentVersion = 4;
    static constexpr uint32_t RecordSize = 35;

    CDegasTableEntry() { SetDefaults(); }
    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return RecordSize; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return CurrentVersion; }

    DSoakTemp GetSoakTemp() const { return m_soakTemp; }
    DSPRampRate GetSPRampRate() const { return m_spRampRate; }
    DQDRampRate GetSVRampRate() const { return m_svRampRate; }
    DHeatingMantleRampRate GetMantleRampRate() const { return m_mantleRampRate; }
    UISoakTime GetSoakTime() const { return m_soakTime; }

    DSoakTemp m_soakTemp;
    DSPRampRate m_spRampRate;
    DQDRampRate m_svRampRate;
    DHeatingMantleRampRate m_mantleRampRate;
    UISoakTime m_soakTime;
};

class CDegasTable : public CDataContainer {
public:
    static constexpr uint8_t CurrentVersion = 2;
    static constexpr uint16_t MaxEntries = 5;

    explicit CDegasTable(int16_t degasType = 0) : m_degasType(degasType) {}

    // One default step.
    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return CurrentVersion; }

    uint16_t GetCount() const { return m_count; }
    CDegasTableEntry& GetEntry(uint16_t index) { return m_entries[index]; }
    const CDegasTableEntry& GetEntry(uint16_t index) const { return m_entries[index]; }
    // Inserting beyond five steps or past the count does nothing.
    void InsertEntry(const CDegasTableEntry& entry, uint16_t index);
    void RemoveEntry(uint16_t index);
    void Clear() { m_count = 0; }
    int16_t GetDegasType() const { return m_degasType; }
    void SetDegasType(int16_t type) { m_degasType = type; }
    void CopyFrom(const CDegasTable& other);

    // The step table (four columns, 75 to 775) chained after the previous
    // item; answers it.
    CReportDataItemBase* AddReportTable(CReportDataItemBase* previous, CReportModel& model, CReportTypeData* report,
                                        const CStr& title) const;

    static void RegisterMeta();

private:
    uint16_t m_count = 0;
    std::array<CDegasTableEntry, MaxEntries> m_entries;
    int16_t m_degasType;
};
