// The report file of a report model ("*.REP").

#include <sstream>

#include "foundation/BinaryIO.h"
#include "reports/CReportModel.h"
#include "reports/ReportStream.h"

namespace {
void WriteChunk(std::ostream& out, uint16_t kind, const std::string& body)
{
    NBinary::Put<uint16_t>(out, CReportModel::ChunkMark);
    NBinary::Put<uint16_t>(out, kind);
    NBinary::Put<uint32_t>(out, uint32_t(body.size()));
    NBinary::Put<uint64_t>(out, 0);
    out.write(body.data(), std::streamsize(body.size()));
}
} // namespace

void CReportModel::WriteColumnChunk(std::ostream& out, const CDataSetColumn& column) const
{
    std::ostringstream body(std::ios::binary);
    column.Write(body);
    WriteChunk(out, ChunkColumn, body.str());
}

void CReportModel::WriteReportChunk(std::ostream& out, const CReportTypeData& report) const
{
    std::ostringstream body(std::ios::binary);
    report.Write(body);
    WriteChunk(out, ChunkReport, body.str());
}

void CReportModel::WriteTitleChunk(std::ostream& out) const
{
    std::ostringstream body(std::ios::binary);
    m_title.Write(body);
    WriteChunk(out, ChunkTitle, body.str());
}

void CReportModel::WriteReportFile(std::ostream& out) const
{
    NBinary::Put<int32_t>(out, ReportFileMagic);
    for (const auto& c : m_columns)
        WriteColumnChunk(out, *c);
    for (const auto& r : m_reports)
        WriteReportChunk(out, *r);
    WriteTitleChunk(out);
}

void CReportModel::ReadColumnChunk(std::istream& in)
{
    std::istream::pos_type start = in.tellg();
    CDataSetColumn* fresh = NewColumn();
    fresh->Read(in);
    int32_t id = fresh->GetId();
    CDataSetColumn* existing = nullptr;
    for (const auto& c : m_columns)
        if (c.get() != fresh && c->GetId() == id)
            existing = c.get();
    if (!existing)
        return;
    DeleteColumn(fresh);
    if (!in)
        return;
    in.seekg(start);
    existing->Read(in);
}

void CReportModel::ReadReportFile(std::istream& in)
{
    int32_t magic = NBinary::Get<int32_t>(in);
    if (!in || magic != ReportFileMagic)
        return;
    m_reports.clear();
    m_columns.clear();

    std::istream::pos_type here = in.tellg();
    in.seekg(0, std::ios::end);
    std::istream::pos_type endPos = in.tellg();
    in.seekg(here);
    if (here == std::istream::pos_type(-1) || endPos == std::istream::pos_type(-1) || !in)
        return;
    const int64_t end = int64_t(endPos);

    for (;;) {
        std::istream::pos_type at = in.tellg();
        if (!in || at == std::istream::pos_type(-1) || int64_t(at) >= end - ChunkHeaderBytes)
            break;
        uint16_t mark = NBinary::Get<uint16_t>(in);
        uint16_t kind = NBinary::Get<uint16_t>(in);
        uint32_t length = NBinary::Get<uint32_t>(in);
        NBinary::Get<uint64_t>(in);
        if (!in || mark != ChunkMark)
            break;
        if (kind == ChunkColumn) {
            ReadColumnChunk(in);
        } else if (kind == ChunkReport) {
            auto report = std::make_unique<CReportTypeData>();
            report->Read(in);
            report->BindColumns(m_columns);
            AddReport(std::move(report));
        } else if (kind == ChunkTitle) {
            CStr title;
            title.Read(in);
            m_title = title;
        } else {
            // A chunk of a kind this reader does not know: skip its body.
            if (int64_t(length) > end - int64_t(in.tellg()))
                break;
            in.seekg(std::streamoff(length), std::ios::cur);
        }
    }
}
