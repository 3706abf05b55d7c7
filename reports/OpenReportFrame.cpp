#include "reports/OpenReportFrame.h"

#include "foundation/CFileSpec.h"
#include "reports/CReportModel.h"

OpenReportFrameObserver& GetOpenReportFrameObserver()
{
    static OpenReportFrameObserver observer;
    return observer;
}

// The report frame and view are not part of this build yet: the model is
// handed to the observer and released.
void OpenReportFrame(plat::Window* /*mainWindow*/, std::shared_ptr<CReportModel> model, const CReportDest* destination,
                     const CFileSpec& sampleSpec)
{
    if (!model)
        return;
    if (GetOpenReportFrameObserver())
        GetOpenReportFrameObserver()(model, destination, sampleSpec);
}
