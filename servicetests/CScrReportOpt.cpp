/*
 * Stores the script reports of a sample as a 16-bit count followed by each report's name and
 * selection flag. GetStreamSize has to agree byte for byte with what WriteBody and CScrRpt::Write
 * put out.
 */
#include "servicetests/CScrReportOpt.h"

#include "foundation/BinaryIO.h"

bool CScrRpt::Read(std::istream& in)
{
    m_name.Read(in);
    // Any non-zero byte reads as selected; Write puts it back as 1.
    m_selected = NBinary::Get<uint8_t>(in) != 0;
    return bool(in);
}

bool CScrRpt::Write(std::ostream& out) const
{
    m_name.Write(out);
    NBinary::Put<uint8_t>(out, m_selected ? 1 : 0);
    return bool(out);
}

CScrReportOpt::CScrReportOpt(uint32_t family, CCoordSubset* parent) : CCoordSubset(parent), m_family(family)
{
    // Runs in the constructor body, when the members are initialised and virtual calls reach this
    // class's own overrides; m_family must be set by then, as GetSubsetId answers from it.
    AttachAndRead();
}

CScrReportOpt::~CScrReportOpt() = default;

uint32_t CScrReportOpt::GetStreamSize() const
{
    uint32_t size = 3;  // version, count
    for (const auto& report : m_reports)
        size += report->GetStreamSize();
    return size;
}

bool CScrReportOpt::ReadBody(std::istream& in)
{
    m_reports.clear();
    const uint16_t count = NBinary::Get<uint16_t>(in);
    // Each report takes at least its name's length and its flag: the list
    // grows as reports are read, never ahead of the bytes.
    for (uint16_t i = 0; in && i < count; ++i) {
        auto report = std::make_unique<CScrRpt>();
        // A failed report is dropped, while those read before it stay in the list.
        if (!report->Read(in))
            return false;
        m_reports.push_back(std::move(report));
    }
    return bool(in);
}

bool CScrReportOpt::WriteBody(std::ostream& out) const
{
    NBinary::Put<uint16_t>(out, uint16_t(m_reports.size()));
    for (const auto& report : m_reports)
        if (!report->Write(out))
            return false;
    return bool(out);
}

int CScrReportOpt::ReleaseSegment(CSubsetFile*)
{
    return 1;
}

bool CScrReportOpt::SelectReports(void*)
{
    return true;
}

int CScrReportOpt::CountSelected() const
{
    int n = 0;
    for (const auto& report : m_reports)
        n += report->IsSelected() ? 1 : 0;
    return n;
}
