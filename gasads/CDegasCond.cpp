/*
 * Holds a degas record as raw bytes and interprets no more than the version byte in front and, for
 * the name, the description behind it. Read and Write handle the whole record, ReadBody and
 * WriteBody the part after the version byte. As a root object it also labels its file with
 * attributes taken from the record.
 */
#include "gasads/CDegasCond.h"

#include <iterator>
#include <sstream>

#include "files/CFileManager.h"
#include "files/CSubsetFile.h"

namespace degas_cond_cpp {
// The record's bodies are bounded by their block; a stream handed over by
// another holder is no larger. Anything beyond this is not a degas record.
constexpr size_t kLargestRecord = 1u << 20;
} // namespace degas_cond_cpp
using namespace degas_cond_cpp;

CDegasCond::CDegasCond(CCoordSubset* parent, uint16_t subsetId) : CCoordSubset(parent), m_subsetId(subsetId)
{
    // Set before reading, so the object already holds a valid record if nothing is taken from the
    // file.
    SetDefaults();
    AttachAndRead();
}

CDegasCond::CDegasCond(Hub* hub, const CFileSpec& file, int mode, uint16_t subsetId)
    : CCoordSubset(hub, file, mode, 0), m_subsetId(subsetId)
{
    SetDefaults();
    AttachAndRead();
}

void CDegasCond::SetDefaults()
{
    m_record.assign(1, char(1));
    m_version = 1;
}

bool CDegasCond::Read(std::istream& in)
{
    std::string bytes;
    char buffer[4096];
    // Stops at the end of the stream or within one buffer of passing the limit, so an oversized
    // stream is not read to its end.
    while (in && bytes.size() <= kLargestRecord) {
        in.read(buffer, sizeof buffer);
        bytes.append(buffer, size_t(in.gcount()));
    }
    const uint8_t version = bytes.empty() ? 0 : uint8_t(bytes[0]);
    if (bytes.size() > kLargestRecord || version == 0 || version > NewestVersion) {
        SetDefaults();
        return false;
    }
    // Reading to the end sets the end and fail bits, which are no error here; a bad bit stays for
    // the caller.
    in.clear(in.rdstate() & ~(std::ios::failbit | std::ios::eofbit));
    m_record = std::move(bytes);
    m_version = version;
    return true;
}

bool CDegasCond::Write(std::ostream& out) const
{
    out.write(m_record.data(), std::streamsize(m_record.size()));
    return bool(out);
}

bool CDegasCond::ReadBody(std::istream& in)
{
    // The body alone (after a version byte read by the caller).
    std::string body{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The version byte is rebuilt from the last known version, with 0 taken as 1.
    m_record.assign(1, char(m_version ? m_version : 1));
    m_record += body;
    return true;
}

bool CDegasCond::WriteBody(std::ostream& out) const
{
    if (m_record.size() > 1)
        out.write(m_record.data() + 1, std::streamsize(m_record.size() - 1));
    return bool(out);
}

CStr CDegasCond::GetName() const
{
    const uint8_t version = m_record.empty() ? 0 : uint8_t(m_record[0]);
    if (version < 2)
        return CStr();
    std::istringstream in(m_record.substr(1), std::ios::binary);
    CStr description;
    // Versions 2 to 4 store the description as a narrow field read with length 51, later ones in
    // CStr's own form. A record too short for it gives an empty name.
    if (version <= 4)
        description.ReadNarrow(in, 51);
    else
        description.Read(in);
    return in ? description : CStr();
}

int CDegasCond::WriteToFile(CSubsetFile* file)
{
    int written = CCoordSubset::WriteToFile(file);
    // Only a root that was written has attributes to set; a child lies in its parent's file.
    if (!GetParent() && file && written) {
        CFileManager* manager = CFileManager::GetApp();
        file->SetAttributeText(0, manager ? manager->GetTypeName(SubsetId) : CStr());
        file->SetAttributeText(1, CStr(u"V01.00"));
        file->SetAttributeText(2, CStr(u"DgCond"));
        file->SetAttributeText(4, GetName());
        file->CommitAttributes();
    }
    return written ? 1 : 0;
}

CCoordSubset* CreateDegasCond(Hub* hub, const CFileSpec& file, int mode)
{
    return new CDegasCond(hub, file, mode);
}
