#pragma once
// The preparation of a gas-adsorption sample on the analysis port before
// the isotherm starts: evacuation (rate-limited or not, vacuum, time), a
// timed step, a backfill with the preparation's gas, a heating with its own
// step table, and the operation of the elevator. A part of the analysis
// conditions, stored inside their stream.
//
// Record, version 6 (89 bytes with the version byte, plus the table):
// unrestrictedEvacuation u16, evacRate, evacPressure, evacTime (f64),
// timedStepOn, timedStepDuration, auxFlag (u16), vacSet, vacuumLevel,
// evacRatePerMinute (f64), backfillOn, heatingOn (u16), svTempTarget,
// mantleRampRate, svHoldPress (f64), heatingTable (record),
// elevatorOperation i32. Versions 1 to 5 hold fewer fields.

#include <cstdint>

#include "adsorptives/CLinkSubsetOptions.h"
#include "adsorptives/ChemiQuantities.h"
#include "foundation/CDataContainer.h"
#include "gasads/conditions/CDegasTable.h"
#include "gasads/conditions/GasAdsCondQuantities.h"

class CPrepBackfillAdsorptiveData;
class CReportDataItemBase;
class CReportModel;
class CReportTypeData;

class CGasAdsAnalysisPrep : public CDataContainer, public CLinkSubsetOptions {
public:
    enum EElevatorOperation : int32_t { ElevatorFirst = 0, ElevatorSecond = 1, ElevatorThird = 2 };

    static constexpr uint8_t CurrentVersion = 6;
    static constexpr uint32_t FixedSize = 89;
    static constexpr int16_t HeatingTableKind = 3;

    CGasAdsAnalysisPrep(CCoordSubset* owner = nullptr, CPrepBackfillAdsorptiveData* backfillGas = nullptr);

    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return FixedSize + heatingTable.GetStreamSize(); }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return CurrentVersion; }

    // The preparation's tables of the options report, chained after the
    // previous item; answers the last one.
    CReportDataItemBase* AddReportRows(CReportTypeData* report, CReportModel& model, CReportDataItemBase* previous,
                                       bool titleShown) const;

    CPrepBackfillAdsorptiveData* GetBackfillGas() const { return m_backfillGas; }
    void SetBackfillGas(CPrepBackfillAdsorptiveData* gas) { m_backfillGas = gas; }

    static CStr ElevatorOperationText(long long value);
    static void RegisterMeta();

    uint16_t unrestrictedEvacuation = 0;
    double evacRate = 5.0;
    double evacPressure = 5.0;
    double evacTime = 0.1;
    uint16_t timedStepOn = 0;
    uint16_t timedStepDuration = 120;
    uint16_t auxFlag = 0;
    DVacSet vacSet;
    DVacuumLevel vacuumLevel;
    double evacRatePerMinute = 300.0;
    uint16_t backfillOn = 1;
    uint16_t heatingOn = 0;
    DSVTempTarget svTempTarget;
    DHeatingMantleRampRate mantleRampRate;
    DSVHoldPress svHoldPress;
    CDegasTable heatingTable{HeatingTableKind};
    int32_t elevatorOperation = ElevatorFirst;

private:
    CPrepBackfillAdsorptiveData* m_backfillGas = nullptr;
};
