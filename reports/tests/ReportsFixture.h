#pragma once
// Helpers of the report tests: a view that records its hints, byte access
// to stored records, and a model filled with one item of every kind.

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "reports/CLinkBase.h"
#include "reports/CReportDataItemBase.h"
#include "reports/CReportGraphData.h"
#include "reports/CReportHeaderData.h"
#include "reports/CReportModel.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTextData.h"
#include "reports/CReportTypeData.h"

template <class T>
struct RecordingView : CLinkView<T> {
    std::vector<unsigned long> hints;
    void OnLinkNotify(unsigned long hint) override { hints.push_back(hint); }
};

inline std::string Bytes(const std::ostringstream& out) { return out.str(); }

inline uint32_t U32At(const std::string& b, size_t at)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | uint8_t(b.at(at + size_t(i)));
    return v;
}

inline uint16_t U16At(const std::string& b, size_t at) { return uint16_t(uint8_t(b.at(at)) | (uint8_t(b.at(at + 1)) << 8)); }

// A report with a header, a text, a table over two model columns and a graph.
inline CReportTypeData* FillSampleReport(CReportModel& model, const CStr& title)
{
    CReportTypeData* report = model.AddReport(title);
    report->SetReportName(CStr(u"sample"));
    report->AddHeaderItem()->SetRect(0, 0, 799, 99, false);
    CReportTextData* text = report->AddTextItem();
    text->SetText(CStr(u"Remarks: none"));
    text->SetRect(75, 110, 775, 135, false);
    CDataSetColumn* labels = model.NewColumn();
    labels->SetName(CStr(u"labels"));
    labels->AddText(CStr(u"Mass:"));
    labels->AddText(CStr(u"Gas:"));
    CDataSetColumn* values = model.NewColumn();
    values->SetName(CStr(u"values"));
    const double v[] = {0.1234, 2.5};
    values->AddNumbers(v, 2);
    CReportTableData* table = report->AddTableItem();
    table->SetTitle(CStr(u"Conditions"));
    table->AddColumn(labels->GetId(), CStr(u"Label"), labels);
    STableColumnInfo* info = table->AddColumn(values->GetId(), CStr(u"Value"), values);
    info->SetRangeFormat(3, 1000, 0.001, 2);
    table->SetRect(75, 150, 775, 200, false);
    table->LinkTo(text, 12);
    report->AddGraphItem()->SetRect(75, 210, 775, 600, false);
    return report;
}
