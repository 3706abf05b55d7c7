// The report list of a service-test sample's report options: outside bytes
// are read as the stored list (reports of every kind with their items). A
// list that reads is written and must read again to the same bytes.

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "scripts/CScrFamily.h"
#include "scripts/CScrReportOpt.h"
#include "servicetests/ServiceTestReports.h"
#include "tools/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::StartApplication();
    Register7310Family();
    InstallServiceTestReports();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size), std::ios::binary);
    CScrRptList list(0);
    if (!list.Read(in))
        return 0;
    std::ostringstream first(std::ios::binary);
    if (!list.Write(first))
        std::abort();
    if (first.str().size() != list.GetStreamSize())
        std::abort();
    CScrRptList again(0);
    std::istringstream back(first.str(), std::ios::binary);
    if (!again.Read(back))
        std::abort();
    std::ostringstream second(std::ios::binary);
    again.Write(second);
    if (second.str() != first.str())
        std::abort();
    return 0;
}
