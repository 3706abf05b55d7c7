// The report file ("*.REP"): outside bytes are read as a report file. A file
// that reads as whole is written again and must read again as whole, to the
// same bytes; its reports are put to use as the report window uses them
// (XML, workbook).

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "platform/sheet/Workbook.h"
#include "reports/CReportModel.h"
#include "reports/CReportTypeData.h"
#include "reports/CSheetBuilder.h"
#include "tools/fuzz/FuzzSupport.h"

#include <pugixml.hpp>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::StartApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size), std::ios::binary);
    CReportModel model;
    const bool whole = model.ReadReportFile(in);
    for (int r = 0; r < model.GetReportCount(); ++r) {
        pugi::xml_document doc;
        pugi::xml_node root = doc.append_child("r");
        model.GetReport(r)->WriteXml(root);
        CSheetBuilder sheet(CStr(u"unused.xls"), std::make_unique<plat::MemoryWorkbook>());
        uint64_t rows = 0, columns = 0;
        model.GetReport(r)->ExportToSheet(sheet, rows, columns);
    }
    if (!whole)
        return 0;
    std::ostringstream first(std::ios::binary);
    model.WriteReportFile(first);
    CReportModel again;
    std::istringstream back(first.str(), std::ios::binary);
    if (!again.ReadReportFile(back))
        std::abort();
    std::ostringstream second(std::ios::binary);
    again.WriteReportFile(second);
    if (second.str() != first.str())
        std::abort();
    return 0;
}
