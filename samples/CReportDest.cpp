#include "samples/CReportDest.h"

#include "foundation/BinaryIO.h"

CReportDest::CReportDest() { SetDefaults(); }

CReportDest::CReportDest(uint16_t kind, const CFileSpec& file, uint16_t outputFlag, uint16_t copies,
                         uint16_t fileType, uint16_t exportFlag)
    : m_outputFlag(outputFlag), m_exportFlag(exportFlag), m_kind(kind), m_file(file), m_copies(copies),
      m_fileType(fileType)
{
    if (m_file.GetFileName().IsEmpty())
        m_file.SetFileName(CStr(u"*.rep"));
}

CReportDest::CReportDest(const CReportDest& other) : CDataContainer(other) { Assign(other); }

CReportDest::~CReportDest() = default;

CReportDest& CReportDest::Assign(const CReportDest& other)
{
    if (this == &other)
        return *this;
    m_outputFlag = other.m_outputFlag;
    m_exportFlag = other.m_exportFlag;
    m_kind = other.m_kind;
    m_file = other.m_file;
    m_copies = other.m_copies;
    m_fileType = other.m_fileType;
    m_exportChoice = other.m_exportChoice;
    return *this;
}

bool CReportDest::operator==(const CReportDest& other) const
{
    return m_outputFlag == other.m_outputFlag && m_exportFlag == other.m_exportFlag && m_kind == other.m_kind &&
           m_file.IsSamePath(other.m_file) && m_copies == other.m_copies && m_fileType == other.m_fileType &&
           m_exportChoice == other.m_exportChoice;
}

void CReportDest::SetDefaults()
{
    m_outputFlag = 0;
    m_exportFlag = 0;
    m_kind = 0;
    m_file.Clear();
    m_file.SetFileName(CStr(u"*.RPT"));
    m_copies = 1;
    m_fileType = 0;
    m_exportChoice = 0;
}

uint32_t CReportDest::GetStreamSize() const { return m_file.GetStreamSize() + 13; }

bool CReportDest::ReadBody(std::istream& in)
{
    const uint8_t version = GetStoredVersion();
    if (version == 1) {
        NBinary::Get<uint8_t>(in);
        m_outputFlag = 0;
        m_copies = 1;
    } else {
        m_outputFlag = NBinary::Get<uint16_t>(in);
    }
    m_kind = NBinary::Get<uint16_t>(in);
    if (version >= 2)
        m_copies = NBinary::Get<uint16_t>(in);
    if (!m_file.ReadBody(in))
        return false;
    if (version == 3) {
        CStr dropped;
        dropped.Read(in);
    }
    if (version >= 5) {
        m_exportFlag = NBinary::Get<uint16_t>(in);
        m_fileType = NBinary::Get<uint16_t>(in);
    }
    if (version >= 6)
        m_exportChoice = NBinary::Get<int16_t>(in);
    return bool(in);
}

bool CReportDest::WriteBody(std::ostream& out) const
{
    NBinary::Put<uint16_t>(out, m_outputFlag);
    NBinary::Put<uint16_t>(out, m_kind);
    NBinary::Put<uint16_t>(out, m_copies);
    m_file.WriteBody(out);
    NBinary::Put<uint16_t>(out, m_exportFlag);
    NBinary::Put<uint16_t>(out, m_fileType);
    NBinary::Put<int16_t>(out, m_exportChoice);
    return bool(out);
}
