#pragma once
// The report options that a gas-adsorption sample or method holds: the
// report-options subset with the description the sample log names (text
// 3437). The editors come with the sample's editor frame.

#include "gasads/CReportOptionsSubset.h"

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

    static void RegisterMeta();
};

// The subset factory's creator of id 304: report options of an "*.RPO"
// file on the file subsystem's hub.
CCoordSubset* CreateGasAdsReportOptions(const CFileSpec& file, int mode);
