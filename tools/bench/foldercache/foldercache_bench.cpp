// Listing a folder of 1000 sample containers through its attribute cache:
// first with every file read again (a new cache database each round), then
// with nothing changed since the last listing.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/CFAttrCache.h"
#include "files/CFileManager.h"
#include "files/CSubsetFile.h"
#include "platform/os/TestFolder.h"

namespace {

// Measures folder listing at its two extremes, over one folder that BenchFolder fills on first use
// and keeps until the process ends. The cold benchmark deletes the cache database outside the
// timed part of each round and builds a new manager; the warm one keeps a single manager and lists
// once before its loop. Both install a re-read question that answers true at once, so neither
// waits for a reply. The row count goes out as a counter, so a listing that loses files shows in
// the results.
constexpr int kFiles = 1000;

const std::vector<FileAttrValue> kFamilies = {{0, CStr(u"7310Chemi"), 1}};

// A folder of containers, made once for all rounds.
const OsTempFolder& BenchFolder()
{
    static OsTempFolder folder;
    static bool made = false;
    // The flag is set after the last file is written, so a call that fails halfway leaves it false
    // and the next call writes the files again.
    if (!made) {
        Hub quiet;
        for (int i = 0; i < kFiles; ++i) {
            CSubsetFile f(&quiet, CFileSpec(CStr::FromUtf8(folder.Path("Sample " + std::to_string(i) + ".SMP"))),
                          HubKey(), 2);
            f.SetAttributeText(0, CStr(u"7310Chemi"));
            f.SetAttributeText(3, CStr(u"16"));
            f.SetAttributeText(4, CStr::FromUtf8("Sample number " + std::to_string(i)));
            f.WriteSubset(f.GetAttributes());
        }
        made = true;
    }
    return folder;
}

CFileSpec BenchFolderSpec() { return CFileSpec(CStr::FromUtf8(BenchFolder().Folder())); }

void ListEveryFileReRead(benchmark::State& state)
{
    CFAttrCache::SetReReadQuestionForTesting([] { return true; });
    const CFileSpec folder = BenchFolderSpec();
    size_t listed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string database = CFAttrCache::DatabasePathOf(folder.GetFolderPath());
        std::filesystem::remove(database);
        // The journal goes with the database, so that the new database does not meet leftovers of
        // the old one.
        std::filesystem::remove(database + "-journal");
        state.ResumeTiming();
        // Construction is timed here, unlike in ListNothingChanged. The manager dies at the end of
        // the round, before the next round deletes the database.
        CFileManager manager(CStr(u"7310Chemi"), 0);
        manager.SetFamilyList(kFamilies);
        std::vector<FileListRow> rows;
        manager.ListFileAttributes(folder, rows, {}, {});
        listed = rows.size();
    }
    state.counters["files"] = double(listed);
}

void ListNothingChanged(benchmark::State& state)
{
    CFAttrCache::SetReReadQuestionForTesting([] { return true; });
    const CFileSpec folder = BenchFolderSpec();
    CFileManager manager(CStr(u"7310Chemi"), 0);
    manager.SetFamilyList(kFamilies);
    std::vector<FileListRow> rows;
    // This also makes the benchmark independent of ListEveryFileReRead, which a filter on the
    // command line may leave out.
    manager.ListFileAttributes(folder, rows, {}, {}); // fills the cache
    for (auto _ : state) {
        manager.ListFileAttributes(folder, rows, {}, {});
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["files"] = double(rows.size());
}

} // namespace

BENCHMARK(ListEveryFileReRead)->Unit(benchmark::kMillisecond);
BENCHMARK(ListNothingChanged)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
