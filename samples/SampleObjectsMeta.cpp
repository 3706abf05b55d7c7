/*
 * Calls RegisterMeta of five classes in turn; it has no guard of its own, so a second call runs
 * them all again.
 */
#include "samples/SampleObjectsMeta.h"

#include "foundation/CMMPoint.h"
#include "samples/CPressureRange.h"
#include "samples/CReportListBase.h"
#include "samples/CReportOptionsBase.h"
#include "samples/CUserParameter.h"

void RegisterSampleObjectMetaTypes()
{
    CReportListBase::RegisterMeta();
    CReportOptionsBase::RegisterMeta();
    CPressureRange::RegisterMeta();
    CUserParameter::RegisterMeta();
    CMMPoint::RegisterMeta();
}
