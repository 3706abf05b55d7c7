// The records of the chemisorption and degas documents read from sample
// files: the first byte chooses the task list (0), the pressure table (1),
// the mass-spectrometer list (2), the experiment log (3), the leak-test
// results (4), the collected free space with one or two values (5, 6), the
// degas table (7) and one of its entries (8), the options of the analysis
// (dosing 9, equilibration 10, evacuation 11, preparation 12, temperature
// 13, termination 14, free space 15); the rest is the record.
// What reads is written, as long as its stream size says; what is written
// reads back, and written again gives the same bytes.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "chemisorption/documents/CChemStatCollFreespace.h"
#include "chemisorption/conditions/CChemStatPressureTable.h"
#include "chemisorption/conditions/CDosingOptions.h"
#include "chemisorption/conditions/CEquilibrationOptions.h"
#include "chemisorption/conditions/CEvacuationOptions.h"
#include "chemisorption/documents/CExperimentLog.h"
#include "chemisorption/conditions/CFreeSpaceOptions.h"
#include "adsorptives/MsPatternList.h"
#include "chemisorption/conditions/CPreparationOptions.h"
#include "chemisorption/conditions/CTaskBase.h"
#include "chemisorption/conditions/CTemperatureOptions.h"
#include "chemisorption/conditions/CTerminationOptions.h"
#include "files/CCoordSubset.h"
#include "gasads/conditions/CDegasTable.h"
#include "reports/CReportTypeBase.h"
#include "samples/CReportListBase.h"
#include "tools/fuzz/RecordRoundTrip.h"

using fuzz::RoundTrip;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    static const CReportListBase reports;
    static fuzz::RecordOwner owner;
    switch (data[0] % 16) {
    case 0:
        RoundTrip(bytes, [] { return std::make_unique<CTaskList>(true, nullptr, &owner); });
        break;
    case 1:
        RoundTrip(bytes, [] { return std::make_unique<CChemStatPressureTable>(&reports); });
        break;
    case 2:
        RoundTrip(bytes, [] { return std::make_unique<CMassSpecList>(); });
        break;
    case 3:
        RoundTrip(bytes, [] { return std::make_unique<CExperimentLog>(); });
        break;
    case 4:
        RoundTrip(bytes, [] { return std::make_unique<CLeakTestResults>(); });
        break;
    case 5:
        RoundTrip(bytes, [] { return std::make_unique<CChemStatCollFreespace>(false); });
        break;
    case 6:
        RoundTrip(bytes, [] { return std::make_unique<CChemStatCollFreespace>(true); });
        break;
    case 7:
        RoundTrip(bytes, [] { return std::make_unique<CDegasTable>(); });
        break;
    case 8:
        RoundTrip(bytes, [] { return std::make_unique<CDegasTableEntry>(); });
        break;
    case 9:
        RoundTrip(bytes, [] { return std::make_unique<CDosingOptions>(&owner); });
        break;
    case 10:
        RoundTrip(bytes, [] { return std::make_unique<CEquilibrationOptions>(&owner); });
        break;
    case 11:
        RoundTrip(bytes, [] { return std::make_unique<CEvacuationOptions>(&owner, int16_t(0)); });
        break;
    case 12:
        RoundTrip(bytes, [] { return std::make_unique<CPreparationOptions>(&owner); });
        break;
    case 13:
        RoundTrip(bytes, [] { return std::make_unique<CTemperatureOptions>(&owner); });
        break;
    case 14:
        RoundTrip(bytes, [] { return std::make_unique<CTerminationOptions>(&owner); });
        break;
    default:
        RoundTrip(bytes, [] { return std::make_unique<CFreeSpaceOptions>(&owner); });
        break;
    }
    return 0;
}
