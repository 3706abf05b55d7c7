/*
 * Lets any data object be filled from a numbered subset of an open file, by wrapping it for the
 * one ReadSubset call in a proxy that carries the id and passes the reading on to the object.
 */
#include "files/CFileLegacySubsets.h"

#include "files/CSubsetFile.h"

namespace {
// A subset of the file read into a data object of any kind.
struct LegacySubsetProxy : CFileMMI {
    LegacySubsetProxy(uint16_t id, CDataContainer& target) : CFileMMI(nullptr), id(id), target(target) {}
    uint16_t GetSubsetId() const override { return id; }
    void SetDefaults() override {}
    bool Read(std::istream& in) override { return target.Read(in); }
    uint32_t GetStreamSize() const override { return target.GetStreamSize(); }
    bool ReadBody(std::istream& in) override { return target.ReadBody(in); }
    bool WriteBody(std::ostream& out) const override { return target.WriteBody(out); }
    void OnNotify(const HubKey&, intptr_t) override {}
    uint16_t id;
    CDataContainer& target;
};
} // namespace

bool CFileLegacySubsets::HasSubset(uint16_t id) const { return m_file && m_file->GetSubsetIds().count(id) != 0; }

bool CFileLegacySubsets::ReadSubset(uint16_t id, CDataContainer& object)
{
    // Tested first, so that a null file or an absent id answers false before m_file is used.
    if (!HasSubset(id))
        return false;
    LegacySubsetProxy proxy(id, object);
    return m_file->ReadSubset(&proxy, false) != 0;
}
