// The live views of the statistics items.

#include "servicetests/CScrRpt1DStat.h"
#include "servicetests/CScrRpt2DStat.h"

plat::Window* CScrRpt1DStat::CreateView(plat::Window*, plat::Window*, const plat::Rect&, const CScrRecordingSet*,
                                        CScrCollTableData*, std::shared_ptr<CSampleLog>)
{
    return nullptr;
}

plat::Window* CScrRpt2DStat::CreateView(plat::Window*, plat::Window*, const plat::Rect&, const CScrRecordingSet*,
                                        CScrCollTableData*, std::shared_ptr<CSampleLog>)
{
    return nullptr;
}
