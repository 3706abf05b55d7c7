// The records of the gas-adsorption analysis conditions read from sample
// files: the first byte chooses a target-pressure row (0), a target-pressure
// table (1), the Po and temperature options (2), the preparation (3), the
// equilibration (4), the backfill at the end (5), the pressure options (6),
// the dosing options (7), the free-space options (8), the whole
// conditions with their parts (9), the sample tube's data (10), the
// collected free space (11), the collected Po and temperature (12) or the
// report options (13); the rest is the record.
// A record that reads is written, must be as long as its stream size says,
// must read again, and its written form must settle.

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "gasads/conditions/CGasAdsAnalysisCond.h"
#include "gasads/documents/CGasCollFreespace.h"
#include "gasads/documents/CGasCollPoAndT.h"
#include "gasads/reports/CReportOptionsSubset.h"
#include "gasads/documents/CSampleTube.h"
#include "adsorptives/CPressureData.h"
#include "gasads/conditions/CPressureTable.h"
#include "gasads/conditions/PoAndTDC.h"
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
    switch (data[0] % 14) {
    case 0:
        RoundTrip(bytes, [] { return std::make_unique<CPressureData>(); });
        break;
    case 1:
        RoundTrip(bytes, [] { return std::make_unique<CPressureTable>(&reports); });
        break;
    case 2:
        RoundTrip(bytes, [] { return std::make_unique<PoAndTDC>(); });
        break;
    case 3:
        RoundTrip(bytes, [] { return std::make_unique<CGasAdsAnalysisPrep>(); });
        break;
    case 4:
        RoundTrip(bytes, [] { return std::make_unique<CGasAdsAnalysisEquil>(); });
        break;
    case 5:
        RoundTrip(bytes, [] { return std::make_unique<CGasAdsAnalysisBackf>(); });
        break;
    case 6:
        RoundTrip(bytes, [] { return std::make_unique<CGasAdsPressureOpt>(); });
        break;
    case 7:
        RoundTrip(bytes, [] { return std::make_unique<CGasAdsDoseOpt>(); });
        break;
    case 8:
        RoundTrip(bytes, [] { return std::make_unique<CGasAdsFreespace>(); });
        break;
    case 9:
        RoundTrip(bytes, [] { return std::make_unique<CGasAdsAnalysisCond>(&owner); });
        break;
    case 10:
        RoundTrip(bytes, [] { return std::make_unique<CSampleTubeData>(&owner); });
        break;
    case 11:
        RoundTrip(bytes, [] { return std::make_unique<CGasCollFreespace>(&owner); });
        break;
    case 12:
        RoundTrip(bytes, [] { return std::make_unique<CGasCollPoAndT>(&owner); });
        break;
    default:
        RoundTrip(bytes, [] { return std::make_unique<CReportOptionsSubset>(&reports, &owner); });
        break;
    }
    return 0;
}
