// Container files (sample files): open an outside file, read its summary,
// every subset it lists, its attribute subset and its segments; then write
// into it: what was written reads back, and a failed write leaves the file
// as it was. A damaged file gives an error code, never a crash or an
// unbounded allocation, and a write into it fails without changing it.

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "files/CFAttrSubset.h"
#include "files/CFileManager.h"
#include "files/CSubsetFile.h"
#include "foundation/Hub.h"
#include "tools/fuzz/FuzzSupport.h"

namespace {

class RawSubset : public CFileMMI {
public:
    RawSubset(Hub* hub, uint16_t id, std::string body = {}) : CFileMMI(hub), m_id(id), m_body(std::move(body)) {}
    uint16_t GetSubsetId() const override { return m_id; }
    void SetDefaults() override { m_body.clear(); }
    uint32_t GetStreamSize() const override { return uint32_t(1 + m_body.size()); }
    bool ReadBody(std::istream& in) override
    {
        m_body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return true;
    }
    bool WriteBody(std::ostream& out) const override
    {
        out.write(m_body.data(), std::streamsize(m_body.size()));
        return bool(out);
    }
    uint16_t m_id;
    std::string m_body;
};

std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::StartApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::WriteFile("fuzz.smp", data, size);
    CFileManager manager(CStr(u"7310Chemi"), 1);
    // A damaged file does not open; a write into it fails and changes nothing.
    {
        CFileSpec fspec(CStr::FromUtf8(path));
        CSubsetFile f(&manager, fspec, HubKey(0, fspec.GetFullPath()), 2);
        if (!f.IsOpen()) {
            RawSubset a(&manager, 777, "x");
            const std::string before = Contents(path);
            if (f.WriteSubset(&a) != 0 || Contents(path) != before)
                __builtin_trap();
            return 0;
        }
    }
    CBaseMMI holder(&manager);
    {
        std::ifstream in(path, std::ios::binary);
        SFileSummary summary;
        ReadFileSummary(in, summary);
    }
    CFileSpec fileSpec(CStr::FromUtf8(path));
    const HubKey key(0, fileSpec.GetFullPath());
    for (int mode : {1, 2}) {
        CSubsetFile f(&manager, fileSpec, key, mode);
        if (!f.IsOpen())
            return 0;
        int n = 0;
        for (uint16_t id : f.GetSubsetIds()) {
            if (++n > 64)
                break;
            if (id >= 2000) {
                manager.Register(&holder, 0, fileSpec.GetFullPath(), 4);
                auto r = f.OpenReadSegment(&holder, id, true);
                char buffer[256];
                uint32_t got = 0;
                for (int k = 0; k < 4096 && r && r->Read(buffer, sizeof buffer, &got).IsGood(); ++k) {
                }
                r.reset();
                manager.UnregisterAll(&holder);
            } else if (id == 100) {
                CFAttrSubset attributes(&manager);
                f.ReadSubset(&attributes, false);
            } else {
                RawSubset s(&manager, id);
                f.ReadSubset(&s, false);
            }
        }
        if (mode == 2) {
            // Writing into what opened: a new subset and a rewrite of another
            // length, then one of the same length. A write that succeeds
            // reads back, from this container and from the file on disk; one
            // that fails leaves the file as it was.
            RawSubset a(&manager, 777, std::string(size % 300, 'w'));
            for (char fill : {'w', 'v', 'u'}) {
                if (fill == 'v')
                    a.m_body.assign(size % 97, fill);
                else
                    a.m_body.assign(a.m_body.size(), fill);
                const std::string before = Contents(path);
                if (f.WriteSubset(&a) == 1) {
                    RawSubset back(&manager, 777);
                    if (f.ReadSubset(&back, false) != 1 || back.m_body != a.m_body)
                        __builtin_trap();
                    CSubsetFile again(&manager, fileSpec, key, 1);
                    RawSubset onDisk(&manager, 777);
                    if (!again.IsOpen() || again.ReadSubset(&onDisk, false) != 1 || onDisk.m_body != a.m_body)
                        __builtin_trap();
                } else if (Contents(path) != before)
                    __builtin_trap();
            }
        }
    }
    return 0;
}
