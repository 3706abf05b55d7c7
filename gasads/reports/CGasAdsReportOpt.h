#pragma once
// The report options that a gas-adsorption sample or method holds: the
// report-options subset with the description the sample log names (text
// 3437). The editors come with the sample's editor frame.

#include "gasads/reports/CReportOptionsSubset.h"

class CGasAdsReportOpt : public CReportOptionsSubset {
public:
    explicit CGasAdsReportOpt(const CReportListBase* reports = nullptr, CCoordSubset* parent = nullptr)
        : CReportOptionsSubset(reports, parent)
    {
    }
    CGasAdsReportOpt(Hub* hub, const CFileSpec& file, int mode, const CReportListBase* reports = nullptr)
        : CReportOptionsSubset(hub, file, mode, reports)
    {
    }
    ~CGasAdsReportOpt() override;

    // Opens the options page (template 5110) when the template exists.
    uint16_t Edit(void* container) override;
    // With instrument option 7183: the thermal transpiration switch and,
    // when it is on, the inside diameter of the tube.
    void AddOptionRows(CReportParamTable& table) override;
    int16_t& ThermTransCorrection() { return useThermTransCorrection; }
    double& InsideDiameter() { return insideDiameterOfTube; }

    static void RegisterMeta();
};

// The subset factory's creator of id 304: report options of an "*.RPO"
// file on the file subsystem's hub.
CCoordSubset* CreateGasAdsReportOptions(const CFileSpec& file, int mode);
