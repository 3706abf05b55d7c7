#pragma once
// Shared helpers of the container tests: a subset with a raw body, byte
// readers over a file image and a temporary folder with a file manager.

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "files/CFileManager.h"
#include "files/CSubsetFile.h"
#include "foundation/Hub.h"
#include "platform/os/TestFolder.h"

// A subset whose body is raw bytes after the version byte. `lieBy` makes
// its announced size differ from what it writes; `failWrite` makes its
// write fail.
class RawSubset : public CFileMMI {
public:
    RawSubset(Hub* hub, uint16_t id, std::string body = {}) : CFileMMI(hub), m_id(id), m_body(std::move(body)) {}
    uint16_t GetSubsetId() const override { return m_id; }
    void SetDefaults() override { m_body.clear(); }
    uint32_t GetStreamSize() const override { return uint32_t(1 + m_body.size() + lieBy); }
    bool ReadBody(std::istream& in) override
    {
        // The rest of the body, in pieces.
        m_body.clear();
        char piece[4096];
        while (std::streamsize n = in.rdbuf()->sgetn(piece, sizeof piece))
            m_body.append(piece, size_t(n));
        return true;
    }
    bool WriteBody(std::ostream& out) const override
    {
        out.write(m_body.data(), std::streamsize(m_body.size()));
        return !failWrite && bool(out);
    }

    uint16_t m_id;
    std::string m_body;
    int lieBy = 0;
    bool failWrite = false;
};

// A body of n bytes in all (version byte included).
inline std::string Body(size_t n, char fill = 'a') { return std::string(n - 1, fill); }

inline uint32_t U32(const std::string& s, size_t at)
{
    return uint32_t(uint8_t(s[at])) | uint32_t(uint8_t(s[at + 1])) << 8 | uint32_t(uint8_t(s[at + 2])) << 16
        | uint32_t(uint8_t(s[at + 3])) << 24;
}
inline uint16_t U16(const std::string& s, size_t at) { return uint16_t(uint8_t(s[at]) | uint8_t(s[at + 1]) << 8); }
inline int16_t I16(const std::string& s, size_t at) { return int16_t(U16(s, at)); }

// A failing write layer: lets `budget` bytes reach container files, cuts
// the write that runs past it and fails every later one. It records every
// write (position and length) it is asked for. Installed for its lifetime.
class WriteBudget : public CContainerWriteLayer {
public:
    explicit WriteBudget(uint64_t budget = ~uint64_t(0)) : left(budget) { CSubsetFile::SetWriteLayer(this); }
    ~WriteBudget() override { CSubsetFile::SetWriteLayer(nullptr); }
    WriteBudget(const WriteBudget&) = delete;
    WriteBudget& operator=(const WriteBudget&) = delete;
    size_t Allow(uint64_t position, size_t count) override
    {
        calls.push_back({position, count});
        size_t k = size_t(std::min<uint64_t>(count, left));
        left -= k;
        used += k;
        cut = cut || k < count;
        return k;
    }
    uint64_t left;
    uint64_t used = 0;
    bool cut = false;
    std::vector<std::pair<uint64_t, size_t>> calls;
};

// A participant that answers requests with a fixed answer and counts them.
class Voter : public CBaseMMI {
public:
    Voter(Hub* hub, int answer = 2) : CBaseMMI(hub), m_answer(answer) {}
    int OnRequest(const HubKey&, CBaseRequest* request) override
    {
        ++asked;
        lastCode = request ? request->m_code : -1;
        return m_answer;
    }
    void OnNotify(const HubKey&, intptr_t argument) override
    {
        ++notified;
        lastArgument = argument;
    }
    int m_answer;
    int asked = 0;
    int notified = 0;
    int lastCode = -1;
    intptr_t lastArgument = 0;
};

struct ContainerTest {
    OsTempFolder folder;
    // The program's own configuration: opens that require the folder cache
    // get it.
    CFileManager manager{CStr(u"7310Chemi"), 0};
    CStr PathOf(const std::string& name) const { return CStr(folder.Path(name)); }
    std::string Bytes(const std::string& name) const { return folder.Read(name); }
};
