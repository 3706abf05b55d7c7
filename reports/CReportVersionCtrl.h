#pragma once
// The class tag and version at the head of every stored report object, and
// the plain named-object base of reports and items.

#include <cstdint>
#include <istream>
#include <ostream>

#include "foundation/BinaryIO.h"
#include "foundation/CStr.h"

class CReportVersionCtrl {
public:
    CReportVersionCtrl(uint16_t classTag, uint16_t version) : m_classTag(classTag), m_version(version) {}

    uint16_t GetClassTag() const { return m_classTag; }
    uint16_t GetCurrentVersion() const { return m_version; }
    uint16_t GetVersionRead() const { return m_versionRead; }

    // Writes the class tag and the current version.
    void WriteVersion(std::ostream& out) const
    {
        NBinary::Put<uint16_t>(out, m_classTag);
        NBinary::Put<uint16_t>(out, m_version);
    }
    // Skips the class tag and keeps the stored version.
    void ReadVersion(std::istream& in)
    {
        NBinary::Get<uint16_t>(in);
        uint16_t v = NBinary::Get<uint16_t>(in);
        if (in)
            m_versionRead = v;
    }

protected:
    uint16_t m_classTag;
    uint16_t m_version;
    uint16_t m_versionRead = 0;
};

// Class tags and current versions of the stored report objects.
namespace NReportTag {
constexpr uint16_t ReportType = 0x1D00, Text = 0x1D03, Table = 0x1D04, Image = 0x1D05, Graph = 0x1D06,
                   DataSetColumn = 0x1D07, Header = 0x1D0B;
constexpr uint16_t ReportTypeVersion = 16, TextVersion = 16, TableVersion = 18, ImageVersion = 18,
                   GraphVersion = 17, DataSetColumnVersion = 16, HeaderVersion = 19;
} // namespace NReportTag

class CNamedObject {
public:
    CNamedObject() = default;
    explicit CNamedObject(const CStr& name) : m_name(name) {}
    const CStr& GetName() const { return m_name; }
    void SetName(const CStr& name) { m_name = name; }

protected:
    CStr m_name;
};
