/*
 * Drops the content of old records, refuses to start on an empty sample list, and leaves the
 * sub-report to the sample itself, passing the previous item through when there is no sample.
 */
#include "chemisorption/reports/CChemStatOptionsReport.h"

#include "chemisorption/reports/CAD.h"
#include "chemisorption/documents/CChemStatSample.h"
#include "foundation/BinaryIO.h"
#include "numeric/StreamRoom.h"

CChemStatOptionsReport::CChemStatOptionsReport(CCoordSubset* parent) : CChemStatReportType(parent)
{
    if (parent)
        AttachAndRead();
}

CChemStatOptionsReport::CChemStatOptionsReport(Hub* hub, const CFileSpec& file, int mode)
    : CChemStatReportType(hub, file, SubsetId, ProgramSwitch, mode)
{
    AttachAndRead();
}

bool CChemStatOptionsReport::ReadBody(std::istream& in)
{
    const uint8_t version = GetStoredVersion();
    // The order matters: a version 1 record passes both branches, plot record first, then the
    // counted block; version 2 takes only this one.
    if (version <= 2)
        SkipLegacyPlotRecord(in);
    if (version <= 1) {
        // The trailing block of the oldest records: its length is checked
        // against what the record still holds before it is skipped.
        const uint16_t n = NBinary::Get<uint16_t>(in);
        if (!in || !NStreamRoom::HasRoomFor(in, n, 1))
            return false;
        in.ignore(n);
        // Running into the end of the stream makes ignore set only eofbit, which bool(in) does not
        // see, so a short skip must set failbit itself.
        if (in.gcount() != n)
            in.setstate(std::ios::failbit);
    }
    return bool(in);
}

bool CChemStatOptionsReport::InitReport(const CADList& list)
{
    // Cleared first, so a repeated run does not keep the previous run's errors.
    ClearErrors();
    if (list.GetCount() > 0)
        return true;
    AddErrorNoData();
    return false;
}

CReportDataItemBase* CChemStatOptionsReport::GenerateSubReport(int, CChemStatSample* sample, CReportTypeData& report,
                                                               const CADList&, CReportModel& model,
                                                               CReportDataItemBase* previous)
{
    return sample ? sample->AddOptionsLog(&report, model, previous) : previous;
}
