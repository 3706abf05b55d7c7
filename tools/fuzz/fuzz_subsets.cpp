// Sample-file subsets through the subset factory: outside bytes become the
// subsets of a container ({u16 id, u16 length, bytes} records; the first
// record's id is made the main subset of a script sample of either
// family), the factory opens the document that the file holds and the
// document reads every subset of its own. A document that opens is saved
// into its file and must open again from what it wrote; every subset must
// read after the reopen and hold what the save wrote.

#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "files/CFileManager.h"
#include "files/CFileSubsystem.h"
#include "files/CSubsetFile.h"
#include "files/CCoordSubset.h"
#include "scripts/CScrFamily.h"
#include "scripts/CScrSample.h"
#include "tools/fuzz/FuzzSupport.h"

namespace {

class RawSubset : public CFileMMI {
public:
    RawSubset(Hub* hub, uint16_t id, std::string body) : CFileMMI(hub), m_id(id), m_body(std::move(body)) {}
    uint16_t GetSubsetId() const override { return m_id; }
    void SetDefaults() override {}
    uint32_t GetStreamSize() const override { return uint32_t(m_body.size()); }
    bool ReadBody(std::istream&) override { return true; }
    bool WriteBody(std::ostream&) const override { return true; }
    // The record as it stands, version byte included.
    bool Write(std::ostream& out) const override
    {
        out.write(m_body.data(), std::streamsize(m_body.size()));
        return bool(out);
    }

private:
    uint16_t m_id;
    std::string m_body;
};

// Takes a subset's record as it stands in the file.
class RawReader : public CFileMMI {
public:
    RawReader(Hub* hub, uint16_t id) : CFileMMI(hub), m_id(id) {}
    uint16_t GetSubsetId() const override { return m_id; }
    void SetDefaults() override {}
    uint32_t GetStreamSize() const override { return uint32_t(m_body.size()); }
    bool ReadBody(std::istream&) override { return true; }
    bool WriteBody(std::ostream&) const override { return true; }
    bool Read(std::istream& in) override
    {
        m_body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return true;
    }
    std::string m_body;

private:
    uint16_t m_id;
};

CFileSubsystem* g_files = nullptr;

// Every subset of the file but the directory, the attributes (times of the
// save) and the segments of sequential data (read through their owner), by
// id.
std::map<uint16_t, std::string> Subsets(CFileManager& manager, const CFileSpec& fspec)
{
    std::map<uint16_t, std::string> subsets;
    CSubsetFile file(&manager, fspec, HubKey(0, fspec.GetFullPath()), 1);
    for (uint16_t id : file.GetSubsetIds()) {
        if (id == NContainer::kDirectoryId || id == NContainer::kAttributeId || id >= NContainer::kFirstSegmentId)
            continue;
        RawReader r(&manager, id);
        if (!file.ReadSubset(&r, false))
            __builtin_trap();
        subsets[id] = r.m_body;
    }
    return subsets;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::StartApplication();
    g_files = new CFileSubsystem(CStr(u"7310Chemi"));
    CFileSubsystem::Set(g_files);
    CFileManager::SetApp(&g_files->GetFileManager());
    RegisterScriptSampleKinds(0);
    RegisterScriptSampleKinds(1);
    Register7310Family();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::Folder() + "fuzz.svt";
    std::remove(path.c_str());
    CFileManager& manager = g_files->GetFileManager();
    const CFileSpec fspec(CStr::FromUtf8(path));
    {
        CSubsetFile file(&manager, fspec, HubKey(0, fspec.GetFullPath()), 2);
        size_t at = 0;
        for (int n = 0; at + 4 <= size && n < 64; ++n) {
            uint16_t id = uint16_t(data[at] | data[at + 1] << 8);
            size_t length = std::min<size_t>(size_t(data[at + 2] | data[at + 3] << 8), size - at - 4);
            if (n == 0)
                id = (id & 1) ? 1620 : 1050;
            if (id != NContainer::kDirectoryId && length > 0) {
                RawSubset s(&manager, id, std::string(reinterpret_cast<const char*>(data + at + 4), length));
                file.WriteSubset(&s);
            }
            at += 4 + length;
        }
        if (!file.IsOnDisk())
            return 0;
    }
    std::unique_ptr<CCoordSubset> document(OpenMainSubset(fspec, 4, false));
    if (!document || !document->IsOpen())
        return 0;
    if (!document->WriteTo(CFileSpec()))
        return 0;
    document.reset();
    const std::map<uint16_t, std::string> written = Subsets(manager, fspec);
    std::unique_ptr<CCoordSubset> again(OpenMainSubset(fspec, 3, false));
    if (!again || !again->IsOpen())
        __builtin_trap();
    again.reset();
    if (Subsets(manager, fspec) != written)
        __builtin_trap();
    return 0;
}
