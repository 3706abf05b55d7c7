// Writes 1000 subsets of 10 KB into one container and reads them back.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <iterator>
#include <memory>
#include <vector>

#include "files/CFileManager.h"
#include "files/CSubsetFile.h"
#include "platform/os/TestFolder.h"

namespace {

class Blob : public CFileMMI {
public:
    Blob(Hub* hub, uint16_t id, std::string body) : CFileMMI(hub), m_id(id), m_body(std::move(body)) {}
    uint16_t GetSubsetId() const override { return m_id; }
    void SetDefaults() override { m_body.clear(); }
    uint32_t GetStreamSize() const override { return uint32_t(1 + m_body.size()); }
    bool ReadBody(std::istream& in) override
    {
        m_body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return true;
    }
    bool WriteBody(std::ostream& out) const override { return bool(out.write(m_body.data(), std::streamsize(m_body.size()))); }
    uint16_t m_id;
    std::string m_body;
};

constexpr int kSubsets = 1000;
constexpr size_t kBody = 10 * 1024;

void WriteAndReadBack(benchmark::State& state)
{
    OsTempFolder folder;
    CFileManager manager(CStr(u"7310Chemi"), 1);
    std::vector<std::unique_ptr<Blob>> blobs;
    for (int i = 0; i < kSubsets; ++i)
        blobs.push_back(std::make_unique<Blob>(&manager, uint16_t(200 + i), std::string(kBody - 1, char('a' + i % 26))));
    int round = 0;
    for (auto _ : state) {
        CFileSpec fileSpec(CStr(folder.Path("bench" + std::to_string(round++) + ".smp")));
        {
            CSubsetFile file(&manager, fileSpec, HubKey(), 2);
            for (auto& b : blobs)
                if (!file.WriteSubset(b.get()))
                    state.SkipWithError("write failed");
        }
        CSubsetFile file(&manager, fileSpec, HubKey(), 1);
        for (int i = 0; i < kSubsets; ++i) {
            Blob back(&manager, uint16_t(200 + i), {});
            if (!file.ReadSubset(&back, false) || back.m_body.size() != kBody - 1)
                state.SkipWithError("read failed");
        }
        std::filesystem::remove(fileSpec.GetNativePath());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kSubsets * int64_t(kBody) * 2);
}
BENCHMARK(WriteAndReadBack)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
