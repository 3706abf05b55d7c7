#include "chemisorption/CChemiPlaceholderReports.h"

#include "numeric/StreamRoom.h"

namespace {
// A record longer than this is not one of these types' records.
constexpr uint64_t kMaxKeptBody = 1u << 20;
} // namespace

void CChemiKeptRecordReportType::SetDefaults()
{
    m_keptVersion = FreshVersion;
    m_body.clear();
    GetPressureWindow().SetDefaults();
    GetFitRange().SetDefaults();
}

bool CChemiKeptRecordReportType::ReadBody(std::istream& in)
{
    const std::optional<uint64_t> left = NStreamRoom::BytesLeft(in);
    if (!left || *left > kMaxKeptBody)
        return false;
    std::string body(size_t(*left), '\0');
    in.read(body.data(), std::streamsize(body.size()));
    if (uint64_t(in.gcount()) != *left)
        return false;
    m_keptVersion = GetStoredVersion();
    m_body = std::move(body);
    return true;
}

bool CChemiKeptRecordReportType::WriteBody(std::ostream& out) const
{
    out.write(m_body.data(), std::streamsize(m_body.size()));
    return bool(out);
}

#define CHEMI_KEPT_RECORD_CONSTRUCTORS(Class)                                                                          \
    Class::Class(CCoordSubset* parent) : CChemiKeptRecordReportType(parent)                                            \
    {                                                                                                                  \
        if (parent)                                                                                                    \
            AttachAndRead();                                                                                           \
    }                                                                                                                  \
    Class::Class(Hub* hub, const CFileSpec& file, int mode)                                                            \
        : CChemiKeptRecordReportType(hub, file, SubsetId, ProgramSwitch, mode)                                         \
    {                                                                                                                  \
        AttachAndRead();                                                                                               \
    }

namespace NStaticChemi {
CHEMI_KEPT_RECORD_CONSTRUCTORS(CUDRType)
}
