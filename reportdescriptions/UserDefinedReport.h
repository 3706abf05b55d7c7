#pragma once
// The gas-adsorption script-defined report: its configuration record, its
// run state and its report type. Nothing makes one yet.

#include <memory>

#include "foundation/CDataContainer.h"
#include "reportdescriptions/CReportType.h"
#include "samples/CPressureRange.h"
#include "userreports/SUDRState.h"

// {1480} for a non-zero value, {1481} for zero.
CStr LongFlagLabel(const long& value);

namespace NGasAds {

struct SUDRConfig : SUDRConfigBase, CDataContainer {
    void SetDefaults() override {}
    uint32_t GetStreamSize() const override { return 0; }
    bool ReadBody(std::istream&) override { return true; }
    bool WriteBody(std::ostream&) const override { return true; }

    CPressureRange range;
};

class CUDRType : public CReportType {};

} // namespace NGasAds

struct SUDRGasAdsState : SUDRState {
    void Reset() override {}
    std::shared_ptr<CDataContainer> extra[5];
};

void RegisterSUDRConfigMetaType();
void RegisterSUDRGasAdsStateMetaType();
void RegisterUDRTypeMetaType();
