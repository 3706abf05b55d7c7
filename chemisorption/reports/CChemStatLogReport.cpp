/*
 * Both the stored record and the report are thin here: old record content is read past without
 * being kept, and the table is built by the sample's own log.
 */
#include "chemisorption/reports/CChemStatLogReport.h"

#include "services/COptionKeyNotify.h"
#include "chemisorption/documents/CChemStatSample.h"
#include "samples/CSampleLog.h"

CChemStatLogReport::CChemStatLogReport(CCoordSubset* parent) : CChemStatReportType(parent)
{
    if (parent)
        AttachAndRead();
}

CChemStatLogReport::CChemStatLogReport(Hub* hub, const CFileSpec& file, int mode)
    : CChemStatReportType(hub, file, SubsetId, ProgramSwitch, mode)
{
    AttachAndRead();
}

bool CChemStatLogReport::ReadBody(std::istream& in)
{
    // Relies on the stored version being known before the body is read; a stored 2 consumes
    // nothing, so the result is simply the stream's state.
    if (GetStoredVersion() < 2)
        SkipLegacyPlotRecord(in);
    return bool(in);
}

CStr CChemStatLogReport::GetErrorTitle() const
{
    return CStr(COptionKeyNotify::IsOptionSet(COptionKeyNotify::SwitchUserAccounts) ? 3711 : 3313);
}

CReportDataItemBase* CChemStatLogReport::GenerateSubReport(int, CChemStatSample* sample, CReportTypeData& report,
                                                           const CADList&, CReportModel& model,
                                                           CReportDataItemBase* previous)
{
    if (!sample)
        return previous;
    // The local shared pointer keeps the log alive until BuildReport has returned.
    const std::shared_ptr<CSampleLog> log = sample->GetSampleLog();
    return log ? log->BuildReport(&report, model, previous) : previous;
}
