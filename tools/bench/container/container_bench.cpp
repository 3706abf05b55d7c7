// The container beside a plain file doing the same work: N subsets of 10 KB
// appended one by one to a new file, then the file opened again and every
// subset read back by id. The plain file appends the same bodies and reads
// each back from its offset. At the end the run prints, for every N, how
// many times longer the container took than the plain file.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "files/CFileManager.h"
#include "files/CSubsetFile.h"
#include "platform/os/Files.h"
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
        // The rest of the body, in pieces.
        m_body.clear();
        char piece[4096];
        while (std::streamsize n = in.rdbuf()->sgetn(piece, sizeof piece))
            m_body.append(piece, size_t(n));
        return true;
    }
    bool WriteBody(std::ostream& out) const override { return bool(out.write(m_body.data(), std::streamsize(m_body.size()))); }
    uint16_t m_id;
    std::string m_body;
};

constexpr size_t kBody = 10 * 1024;

std::string BodyOf(int i) { return std::string(kBody - 1, char('a' + i % 26)); }

void Container(benchmark::State& state)
{
    const int subsets = int(state.range(0));
    OsTempFolder folder;
    CFileManager manager(CStr(u"7310Chemi"), 1);
    std::vector<std::unique_ptr<Blob>> blobs;
    for (int i = 0; i < subsets; ++i)
        blobs.push_back(std::make_unique<Blob>(&manager, uint16_t(200 + i), BodyOf(i)));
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
        for (int i = 0; i < subsets; ++i) {
            Blob back(&manager, uint16_t(200 + i), {});
            if (!file.ReadSubset(&back, false) || back.m_body.size() != kBody - 1)
                state.SkipWithError("read failed");
        }
        state.PauseTiming();
        std::filesystem::remove(fileSpec.GetNativePath());
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * subsets * int64_t(kBody) * 2);
}

void PlainFile(benchmark::State& state)
{
    const int subsets = int(state.range(0));
    OsTempFolder folder;
    std::vector<std::string> bodies;
    for (int i = 0; i < subsets; ++i)
        bodies.push_back(char(1) + BodyOf(i));
    int round = 0;
    for (auto _ : state) {
        std::string path = folder.Path("plain" + std::to_string(round++) + ".bin");
        std::vector<std::streamoff> offsets;
        {
            std::fstream out(path, std::ios::out | std::ios::trunc | std::ios::binary);
            std::streamoff at = 0;
            for (const auto& b : bodies) {
                offsets.push_back(at);
                if (!out.write(b.data(), std::streamsize(b.size())))
                    state.SkipWithError("write failed");
                at += std::streamoff(b.size());
            }
        }
        std::ifstream in(path, std::ios::binary);
        for (int i = 0; i < subsets; ++i) {
            std::string back(kBody, '\0');
            in.seekg(offsets[size_t(i)]);
            if (!in.read(back.data(), std::streamsize(back.size())) || back != bodies[size_t(i)])
                state.SkipWithError("read failed");
        }
        state.PauseTiming();
        in.close();
        std::filesystem::remove(path);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * subsets * int64_t(kBody) * 2);
}

// A write layer that lets every write through and puts nothing on disk when
// the container syncs: the same saves without their syncs.
class NoSyncs : public CContainerWriteLayer {
public:
    size_t Allow(uint64_t, size_t count) override { return count; }
    bool Sync() override { return true; }
};

// One save of a sample: one subset of 10 KB rewritten in a container that
// holds 50 of them. Every save puts its blocks on disk before the header
// switch and the switch before any block it let go is reused (two syncs);
// with the argument 0 the syncs are left out (what a save cost before them).
void ContainerSave(benchmark::State& state)
{
    NoSyncs noSyncs;
    const bool syncs = state.range(0) != 0;
    if (!syncs)
        CSubsetFile::SetWriteLayer(&noSyncs);
    OsTempFolder folder;
    CFileManager manager(CStr(u"7310Chemi"), 1);
    CFileSpec fileSpec(CStr(folder.Path("save.smp")));
    CSubsetFile file(&manager, fileSpec, HubKey(), 2);
    for (int i = 0; i < 50; ++i) {
        Blob b(&manager, uint16_t(200 + i), BodyOf(i));
        if (!file.WriteSubset(&b))
            state.SkipWithError("write failed");
    }
    int round = 0;
    for (auto _ : state) {
        Blob b(&manager, uint16_t(200 + round % 50), BodyOf(round));
        ++round;
        if (!file.WriteSubset(&b))
            state.SkipWithError("write failed");
    }
    CSubsetFile::SetWriteLayer(nullptr);
}

// The same save of a plain file of the same 50 bodies, replaced safely as
// the program replaces its other files (written beside, synced, renamed,
// the folder synced).
void PlainFileSave(benchmark::State& state)
{
    OsTempFolder folder;
    std::string bytes;
    for (int i = 0; i < 50; ++i)
        bytes += char(1) + BodyOf(i);
    const std::string path = folder.Path("save.bin");
    int round = 0;
    for (auto _ : state) {
        bytes[size_t(round % 50) * kBody + 1] = char('a' + round % 26);
        ++round;
        if (!plat::WriteFileReplacing(path, bytes))
            state.SkipWithError("write failed");
    }
}

BENCHMARK(ContainerSave)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(PlainFileSave)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// 100 subsets, 1000, and a directory that is nearly full.
// Each measured five times over, the container and the plain file of one
// size one after the other; the ratios use the medians, which a busy
// machine disturbs least.
#define SIDE_BY_SIDE(n)                                                                                       \
    BENCHMARK(Container)->Arg(n)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true); \
    BENCHMARK(PlainFile)->Arg(n)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)
SIDE_BY_SIDE(100);
SIDE_BY_SIDE(1000);
SIDE_BY_SIDE(1400);

// The console report, followed by the ratio of each container run to the
// plain-file run of the same size, in elapsed and in processor time.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs)
            if (!run.error_occurred && run.iterations > 0
                && (run.run_type == Run::RT_Iteration || run.aggregate_name == "median"))
                m_times[run.run_name.function_name + "/" + run.run_name.args] = {run.GetAdjustedRealTime(),
                                                                                   run.GetAdjustedCPUTime()};
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        auto c = m_times.find("ContainerSave/1");
        auto n = m_times.find("ContainerSave/0");
        auto p = m_times.find("PlainFileSave/");
        if (c != m_times.end() && p != m_times.end() && p->second.real > 0)
            std::printf("one save: container %.3f ms, plain file replaced %.3f ms, ratio %.2f\n", c->second.real,
                        p->second.real, c->second.real / p->second.real);
        if (c != m_times.end() && n != m_times.end() && n->second.real > 0)
            std::printf("one save: container without its syncs %.3f ms, with them %.3f ms (the syncs %.3f ms)\n",
                        n->second.real, c->second.real, c->second.real - n->second.real);
        for (const char* n : {"100", "1000", "1400"}) {
            auto c = m_times.find(std::string("Container/") + n);
            auto p = m_times.find(std::string("PlainFile/") + n);
            if (c != m_times.end() && p != m_times.end() && p->second.real > 0 && p->second.cpu > 0)
                std::printf("%5s subsets: container %.2f ms (cpu %.2f), plain file %.2f ms (cpu %.2f), "
                            "ratio %.2f (cpu %.2f)\n",
                            n, c->second.real, c->second.cpu, p->second.real, p->second.cpu,
                            c->second.real / p->second.real, c->second.cpu / p->second.cpu);
        }
    }

private:
    struct Times {
        double real = 0;  // milliseconds
        double cpu = 0;
    };
    std::map<std::string, Times> m_times;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
