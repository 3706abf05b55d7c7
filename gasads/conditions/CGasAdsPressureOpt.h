#pragma once
// The pressure options of the gas-adsorption analysis conditions: the
// low-pressure dose and the alternative dose mode with its limits and
// decants, the largest volume increment, the tolerance with which a target
// counts as reached, and the equilibration delay at high pressure.
//
// Record, version 5 (79 bytes with the version byte): useAltDose i16,
// altDose, altRangeLow, altRangeHigh (f64), useLowPressDose i16,
// lowPressDose f64, useMaxVolumeInc i16, maxVolumeInc, absPressTolerance,
// relPressTolerance, maxDecants, highPressEquilDelay (f64). Versions 1 to
// 4 hold the leading fields of it.

#include <cstdint>

#include "adsorptives/CLinkSubsetOptions.h"
#include "foundation/CDataContainer.h"
#include "gasads/conditions/GasAdsCondQuantities.h"

class CReportDataItemBase;
class CReportModel;
class CReportTypeData;

class CGasAdsPressureOpt : public CDataContainer, public CLinkSubsetOptions {
public:
    static constexpr uint8_t CurrentVersion = 5;
    static constexpr uint32_t RecordSize = 79;
    // Subset options asked through the owner.
    static constexpr int32_t OptionAltDose = 1034;
    static constexpr int32_t OptionHighPressure = 1047;

    explicit CGasAdsPressureOpt(CCoordSubset* owner = nullptr);

    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return RecordSize; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return CurrentVersion; }

    // The pressure-options table chained after the previous item; answers
    // the new table.
    CReportDataItemBase* AddReportTable(CReportTypeData* report, CReportModel& model, CReportDataItemBase* previous,
                                        bool hideHighPressure, bool showTitle) const;

    static void RegisterMeta();

    int16_t useLowPressDose = 0;
    double lowPressDose = 0.01;
    int16_t useMaxVolumeInc = 0;
    double maxVolumeInc = 25.0;
    double absPressTolerance = 5.0;
    double relPressTolerance = 5.0;
    int16_t useAltDose = 0;
    double altDose = 0.01;
    double altRangeLow = 0.0;
    double altRangeHigh = 999.0;
    DMaxDecants maxDecants;
    DHighPressureEquilDelay highPressEquilDelay;
};
