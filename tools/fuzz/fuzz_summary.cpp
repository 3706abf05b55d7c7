// The record of a summary report (its variables and sub-reports): outside
// bytes are read as the record; a record that reads is written, must be as
// long as its size says and read again to the same bytes. Its settings are
// made into a report, which evaluates every sub-report's formula.

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "reports/CReportModel.h"
#include "scripts/CScrFamily.h"
#include "servicetests/CScrRptSummary.h"
#include "tools/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::StartApplication();
    Register7310Family();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size), std::ios::binary);
    CScrRptSummary summary(0);
    if (!summary.Read(in))
        return 0;
    std::ostringstream first(std::ios::binary);
    if (!summary.Write(first) || first.str().size() != summary.GetStreamSize())
        std::abort();
    CScrRptSummary again(0);
    std::istringstream back(first.str(), std::ios::binary);
    if (!again.Read(back))
        std::abort();
    std::ostringstream second(std::ios::binary);
    again.Write(second);
    if (second.str() != first.str())
        std::abort();
    CReportModel model;
    summary.AddSettingsToReport(model.AddReport(CStr(u"settings")), model, nullptr);
    return 0;
}
