#pragma once
// How long a gas-adsorption analysis waits for equilibrium at each point:
// up to ten intervals, each valid up to a pressure (relative, or absolute
// divided by 1000 while the conditions' high-pressure flag is set), a delay
// for high pressures, and an analysis method with a value of its own. A
// part of the analysis conditions, stored inside their stream.
//
// Record, version 3 (109 bytes with the version byte): intervalCount u16,
// ten rows {interval u16, pressure f64}, highPressureDelay u16,
// analysisMethod u16, methodValue u16. Versions 1 and 2 hold one interval.

#include <array>
#include <cstdint>

#include "adsorptives/CLinkSubsetOptions.h"
#include "foundation/CDataContainer.h"

class CReportDataItemBase;
class CReportModel;
class CReportTypeData;

namespace NGasAdsAnalysisEquil {
struct SEquil {
    uint16_t interval = 0;
    double pressure = 0.0;
};
} // namespace NGasAdsAnalysisEquil

class CGasAdsAnalysisEquil : public CDataContainer, public CLinkSubsetOptions {
public:
    using SEquil = NGasAdsAnalysisEquil::SEquil;
    enum EnumAnalysisMethod : uint16_t { MethodInterval = 0, MethodValue = 1 };

    static constexpr uint8_t CurrentVersion = 3;
    static constexpr uint16_t MaxIntervals = 10;
    static constexpr uint32_t RecordSize = 109;

    explicit CGasAdsAnalysisEquil(CCoordSubset* owner = nullptr);

    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return RecordSize; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return CurrentVersion; }

    void SetSingleInterval(uint16_t interval);
    void SetHighPressureDelay(uint16_t value) { highPressureDelay = value; }

    CReportDataItemBase* AddReportRows(CReportTypeData* report, CReportModel& model, CReportDataItemBase* previous,
                                       bool highPressure, bool titleShown) const;

    static CStr AnalysisMethodText(long long value);
    static void RegisterMeta();

    uint16_t intervalCount = 1;
    std::array<SEquil, MaxIntervals> intervals{};
    uint16_t highPressureDelay = 600;
    uint16_t analysisMethod = MethodInterval;
    uint16_t methodValue = 10;
};
