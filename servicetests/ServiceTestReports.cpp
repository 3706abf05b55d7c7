#include "servicetests/ServiceTestReports.h"

#include "scripts/CScrRptItem.h"
#include "servicetests/CScrRpt1DStat.h"
#include "servicetests/CScrRpt2DStat.h"

void InstallServiceTestReports()
{
    SetScriptReportItemMaker(CScrRptItem::Stat1D, [](uint32_t family) -> std::unique_ptr<CScrRptItem> {
        return std::make_unique<CScrRpt1DStat>(family);
    });
    SetScriptReportItemMaker(CScrRptItem::Stat2D, [](uint32_t family) -> std::unique_ptr<CScrRptItem> {
        return std::make_unique<CScrRpt2DStat>(family);
    });
}

void RemoveServiceTestReports()
{
    SetScriptReportItemMaker(CScrRptItem::Stat1D, nullptr);
    SetScriptReportItemMaker(CScrRptItem::Stat2D, nullptr);
}

bool ServiceTestReportsInstalled()
{
    return HasScriptReportItemMaker(CScrRptItem::Stat1D) && HasScriptReportItemMaker(CScrRptItem::Stat2D);
}
