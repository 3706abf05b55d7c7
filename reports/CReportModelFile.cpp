// The report file of a report model ("*.REP").

#include <sstream>

#include "foundation/BinaryIO.h"
#include "reports/CReportModel.h"
#include "reports/ReportStream.h"

namespace {
// The header takes 2 + 2 + 4 + 8 = 16 bytes: mark, kind, body length and a zero field.
// ReadReportFile takes the same four fields in the same order, so a change here must be made there
// too.
void WriteChunk(std::ostream& out, uint16_t kind, const std::string& body)
{
    NBinary::Put<uint16_t>(out, CReportModel::ChunkMark);
    NBinary::Put<uint16_t>(out, kind);
    // The length counts the body alone, not the header. The reader uses it to step over kinds it
    // does not know and to check that a body was read to its end.
    NBinary::Put<uint32_t>(out, uint32_t(body.size()));
    NBinary::Put<uint64_t>(out, 0);
    out.write(body.data(), std::streamsize(body.size()));
}
} // namespace

void CReportModel::WriteColumnChunk(std::ostream& out, const CDataSetColumn& column) const
{
    // The body is built in memory first, because the header in front of it must state its length.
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

// The order matters to the reader. Columns come before reports, since ReadReportFile binds a
// report to the columns read so far, and the title comes last as the sign that nothing was cut
// off.
void CReportModel::WriteReportFile(std::ostream& out) const
{
    NBinary::Put<int32_t>(out, ReportFileMagic);
    for (const auto& c : m_columns)
        WriteColumnChunk(out, *c);
    for (const auto& r : m_reports)
        WriteReportChunk(out, *r);
    WriteTitleChunk(out);
}

// The id is known only once the body has been read, so it is read into a new column first. If a
// column with that id is already there, the new one is deleted and the body is read again into the
// old one, which keeps its address.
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

// A wrong magic returns false with the model unchanged. After that the old reports and columns are
// gone, and a later false leaves in the model whatever was read up to the bad chunk.
bool CReportModel::ReadReportFile(std::istream& in)
{
    int32_t magic = NBinary::Get<int32_t>(in);
    if (!in || magic != ReportFileMagic)
        return false;
    // Reports go before columns, because their tables hold bare pointers to the columns.
    m_reports.clear();
    m_columns.clear();

    std::istream::pos_type here = in.tellg();
    in.seekg(0, std::ios::end);
    std::istream::pos_type endPos = in.tellg();
    in.seekg(here);
    if (here == std::istream::pos_type(-1) || endPos == std::istream::pos_type(-1) || !in)
        return false;
    const int64_t end = int64_t(endPos);

    // The file is whole when every chunk's body is there to its stated
    // length, is read to exactly that length, and the title chunk, which
    // is written last, ends the file.
    bool whole = true;
    bool titleLast = false;
    for (;;) {
        std::istream::pos_type at = in.tellg();
        if (!in || at == std::istream::pos_type(-1)) {
            whole = false;
            break;
        }
        if (int64_t(at) == end)
            break;
        if (int64_t(at) >= end - ChunkHeaderBytes) {
            whole = false; // a cut chunk header
            break;
        }
        uint16_t mark = NBinary::Get<uint16_t>(in);
        uint16_t kind = NBinary::Get<uint16_t>(in);
        uint32_t length = NBinary::Get<uint32_t>(in);
        NBinary::Get<uint64_t>(in);
        if (!in || mark != ChunkMark) {
            whole = false;
            break;
        }
        const int64_t bodyStart = int64_t(at) + ChunkHeaderBytes;
        // Checked before anything is read. With the body starting at byte 76 of a 100-byte file,
        // 24 bytes are left, so a stated length of 30 is refused.
        if (int64_t(length) > end - bodyStart) {
            whole = false; // a body cut short: it is not read
            break;
        }
        // Cleared for each chunk, so a chunk that follows the title makes the result false again.
        titleLast = false;
        if (kind == ChunkColumn) {
            ReadColumnChunk(in);
        } else if (kind == ChunkReport) {
            auto report = std::make_unique<CReportTypeData>();
            report->Read(in);
            if (!in) {
                // A report cut short is not shown as if it were whole.
                whole = false;
                break;
            }
            report->BindColumns(m_columns);
            AddReport(std::move(report));
        } else if (kind == ChunkTitle) {
            // Read into a local, so a failed read leaves the model's old title in place.
            CStr title;
            title.Read(in);
            if (in)
                m_title = title;
            titleLast = true;
        } else {
            // A chunk of a kind this reader does not know: skip its body.
            in.seekg(std::streamoff(length), std::ios::cur);
        }
        const std::istream::pos_type after = in.tellg();
        if (!in || after == std::istream::pos_type(-1) || int64_t(after) != bodyStart + int64_t(length)) {
            whole = false;
            break;
        }
    }
    return whole && titleLast;
}
