#pragma once
// The dosing options of a gas-adsorption analysis collected by dosing: up to
// ten dose entries, each starting at a pressure and sizing its doses by a
// fixed increment or by a dose parameter, and the low-pressure dosing with
// its dose and limits. A part of the analysis conditions, stored inside
// their stream. The six classic-layout settings live only in memory.
//
// Record, version 2 (29 + 27 per entry bytes): entryCount u16, the entries
// (each: version byte, startPressure f64, doseType i16, doseIncrement f64,
// doseParameter f64), lowPressureDosing i16, lowPressureDose,
// lowPressureRangeMin, lowPressureRangeMax (f64). Version 1 ends after the
// entries.

#include <cstdint>

#include "adsorptives/CLinkSubsetOptions.h"
#include "adsorptives/ChemiQuantities.h"
#include "foundation/CDataContainer.h"
#include "samples/DPressureRel.h"
#include "gasads/conditions/GasAdsCondQuantities.h"

class CReportDataItemBase;
class CReportModel;
class CReportTypeData;

class CGasAdsDoseOptEntry : public CDataContainer {
public:
    enum EnumDoseType : uint16_t { ByIncrement = 0, ByParameter = 1 };
    static constexpr uint8_t CurrentVersion = 2;
    static constexpr uint32_t RecordSize = 27;

    CGasAdsDoseOptEntry() { SetDefaults(); }
    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return RecordSize; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return CurrentVersion; }

    DPressureRel GetStartPressure() const { return startPressure; }
    DDoseIncrement GetDoseIncrement() const { return doseIncrement; }

    static void RegisterMeta();

    DPressureRel startPressure{0.1};
    DDoseIncrement doseIncrement;
    double doseParameter = 10.0;
    uint16_t doseType = ByIncrement;
};

// The text of a dose type: 8707, 8749, else 3433.
CStr DoseTypeText(long long value);

class CGasAdsDoseOpt : public CDataContainer, public CLinkSubsetOptions {
public:
    static constexpr uint8_t CurrentVersion = 2;
    static constexpr uint16_t MaxEntries = 10;

    explicit CGasAdsDoseOpt(CCoordSubset* owner = nullptr);
    ~CGasAdsDoseOpt() override;
    CGasAdsDoseOpt(const CGasAdsDoseOpt&) = delete;
    CGasAdsDoseOpt& operator=(const CGasAdsDoseOpt&) = delete;

    // No entries; the low-pressure members and the classic-layout settings
    // at their defaults.
    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return 29 + CGasAdsDoseOptEntry::RecordSize * entryCount; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return CurrentVersion; }

    uint16_t GetEntryCount() const { return entryCount; }
    CGasAdsDoseOptEntry* GetEntry(uint16_t index) const { return index < entryCount ? entries[index] : nullptr; }
    void ClearEntries();
    // Takes the entry; the caller keeps the count below ten and the index
    // at most the count (anything else deletes the entry and does nothing).
    void InsertEntryAt(CGasAdsDoseOptEntry* entry, uint16_t index);
    void RemoveEntryAt(uint16_t index);
    // The length of the leading run of start pressures that never fall.
    uint16_t AscendingPrefixLength() const;

    // The dosing table and, with option 1034, the low-pressure block;
    // answers the last item added.
    CReportDataItemBase* AddToReport(CReportTypeData* report, CReportModel& model, CReportDataItemBase* previous) const;

    static void RegisterMeta();

    uint16_t entryCount = 0;
    CGasAdsDoseOptEntry* entries[MaxEntries] = {};
    int16_t lowPressureDosing = 0;
    double lowPressureDose = 0.01;
    double lowPressureRangeMin = 0.0;
    double lowPressureRangeMax = 999.0;
    // The classic layout's settings (not stored).
    int16_t fixedAmountOn = 0;
    int16_t amountLimitOn = 0;
    double fixedAmount = 0.01;
    double amountLimit = 25.0;
    double pressureSetting = 5.0;
    double percentSetting = 5.0;
};
