// The editors and live views of the script reports and their items.

#include "servicetests/CScrReportOpt.h"
#include "servicetests/CScrRpt.h"
#include "servicetests/CScrRpt1DStat.h"
#include "servicetests/CScrRpt2DStat.h"

bool CScrRpt1DStat::Edit(plat::Window*, const CScrRecordingSet*) { return false; }
plat::Window* CScrRpt1DStat::CreateView(plat::Window*, plat::Window*, const plat::Rect&, const CScrRecordingSet*,
                                        CScrCollTableData*, std::shared_ptr<CSampleLog>)
{
    return nullptr;
}
bool CScrRpt2DStat::Edit(plat::Window*, const CScrRecordingSet*) { return false; }
plat::Window* CScrRpt2DStat::CreateView(plat::Window*, plat::Window*, const plat::Rect&, const CScrRecordingSet*,
                                        CScrCollTableData*, std::shared_ptr<CSampleLog>)
{
    return nullptr;
}
bool CScrRptData::Edit(plat::Window*, const CScrRecordingSets*) { return false; }
uint16_t CScrReportOpt::Edit(void*) { return 0; }
bool CScrReportOpt::SelectReports(plat::Window*) { return true; }
CSubEditor* CScrReportOpt::CreateNoviceSubEditor(CMMBaseView*) { return nullptr; }
