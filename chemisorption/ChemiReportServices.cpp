/*
 * Builds the prototypes of the chemisorption reports from a table of rows, where a row pairs a
 * factory with the text id used if the factory fails. The two-argument build hands the static
 * table to the three-argument one, which first offers an empty list to the file subsystem and then
 * fills it through a pointer that stays good whoever owns the list. The first row that fails stops
 * the filling.
 */
#include "chemisorption/ChemiReportServices.h"

#include <memory>

#include "services/CDefaults.h"
#include "services/COptionKeyNotify.h"
#include "chemisorption/reports/CChemStatAnalysisReport.h"
#include "chemisorption/reports/CChemStatLogReport.h"
#include "chemisorption/reports/CChemStatOptionsReport.h"
#include "chemisorption/documents/CChemStatSample.h"
#include "chemisorption/reports/CChemiFreundlichReport.h"
#include "chemisorption/reports/CChemiIsothermReport.h"
#include "chemisorption/reports/CChemiLangmuirReport.h"
#include "chemisorption/reports/CChemiTemkinReport.h"
#include "chemisorption/reports/CChemiManuIsothermReport.h"
#include "files/CFileSubsystem.h"
#include "foundation/FilePath.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "forms/CEventServer.h"
#include "samples/CReportListBase.h"
#include "chemisorption/reports/CUDRType.h"

namespace {

constexpr int kTextCannotMakeReportType = 1560;

template <class Type>
SChemiReportRow Row(int failureNameId)
{
    // Binds the report class at compile time, so a row needs only its failure text id. The object
    // made here belongs to the caller.
    return {[](Hub* hub, const CFileSpec& file, int mode) -> CReportTypeBase* { return new Type(hub, file, mode); },
            [failureNameId] { return failureNameId; }};
}

} // namespace

const std::vector<SChemiReportRow>& ChemiReportRows()
{
    static const std::vector<SChemiReportRow> rows = {
        Row<CChemiIsothermReport>(5488),
        Row<CChemStatDifferenceReportType>(13232),
        Row<CChemStatSinfeltReportType>(13344),
        Row<CChemiLangmuirReportType>(5131),
        Row<CChemiFreundlichReportType>(7211),
        Row<CChemiTemkinReportType>(7241),
        Row<NStaticChemi::CUDRType>(13452),
        Row<CChemStatOptionsReport>(6202),
        {[](Hub* hub, const CFileSpec& file, int mode) -> CReportTypeBase* {
             // The failure text is picked when it is asked for, not when the table is made: 3711
             // if the user-account switch is set at that moment, 3313 otherwise. This is why the
             // row holds a function and not a number.
             return new CChemStatLogReport(hub, file, mode);
         },
         [] { return COptionKeyNotify::IsOptionSet(COptionKeyNotify::SwitchUserAccounts) ? 3711 : 3313; }},
        Row<CChemiManuIsothermReport>(6481),
    };
    return rows;
}

bool BuildChemiReportList(CFileSubsystem& subsystem, const CFileSpec* file)
{
    return BuildChemiReportList(subsystem, file, ChemiReportRows());
}

bool BuildChemiReportList(CFileSubsystem& subsystem, const CFileSpec* file, const std::vector<SChemiReportRow>& rows)
{
    // A list registered before stays; the new one is then built and dropped.
    auto fresh = std::make_unique<CReportListBase>();
    CReportListBase* list = fresh.get();
    // Once the list is accepted the subsystem owns it and the unique_ptr must let go, or the list
    // would be deleted on return. If it is refused, the unique_ptr deletes it at the end, and the
    // rows are still made and checked.
    if (subsystem.AddReportList(CChemStatSample::SampleId, list))
        fresh.release();
    // The caller's file wins over the defaults' sample file. With neither, the factories get an
    // empty file spec.
    CFileSpec prototypeFile;
    if (file)
        prototypeFile = *file;
    else if (const CDefaults* defaults = CDefaults::Get())
        prototypeFile = defaults->GetDefaultSamplePath();
    list->SetOwnsItems(1);
    list->RemoveAll();
    Hub* hub = &subsystem.GetFileManager();
    for (const SChemiReportRow& row : rows) {
        // A row without a factory takes the same error path as one whose prototype does not open.
        // The unique_ptr deletes a prototype that failed; a good one passes to the list.
        std::unique_ptr<CReportTypeBase> type(row.make ? row.make(hub, prototypeFile, 3) : nullptr);
        if (!type || !type->IsOpen()) {
            const int nameId = row.failureNameId ? row.failureNameId() : 0;
            CUserMessage().Error(CStr(wformat(CStr(kTextCannotMakeReportType)) % CStr(nameId)));
            return false;
        }
        list->Add(type.release());
    }
    return true;
}
