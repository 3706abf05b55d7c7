// The instrument log file of one unit with 100 000 records (a fifth of
// them older than their retention): the daily purge, and a newest-first
// iterator with the view's limit of 1000 and without a limit.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "services/CInstLog.h"
#include "instrument/CInstLogFile.h"
#include "services/CProgramSettings.h"
#include "instrument/CInstConfig7310.h"
#include "platform/os/TestFolder.h"

namespace {

// Times purging and reading on one log that both benchmarks share. The fixture writes the records
// once to a file kept aside, and Restore copies it into place, because a purge takes away the very
// records the next round needs. The clock is fixed at kBenchNow, so the records' ages, and with
// them the work, are the same on whatever day the benchmark runs. A reading benchmark must call
// Restore too, as an earlier purge leaves its shortened log behind.
constexpr int64_t kBenchNow = 1780000000;
constexpr int kBenchRecords = 100000;

// The folder is declared first and so destroyed last, after the objects whose files lie in it.
struct LogFixture {
    OsTempFolder folder;
    std::shared_ptr<CInstConfig7310> unit;
    std::shared_ptr<CInstLogConfig> config;
    std::shared_ptr<CInstLogFile> file;
    std::string path, original;

    LogFixture()
    {
        folder.Write("palisor.INI", "[private]\nUnits=1\n[Unit 1]\nSerial=1234\nModel=7310\n");
        std::filesystem::create_directories(folder.Path("Hardware"));
        CProgramSettings::Get().SetProgramFile(CFileSpec(folder.Path("palisor").c_str()));
        unit = std::make_shared<CInstConfig7310>(1, 1);
        config = std::make_shared<CInstLogConfig>(unit);
        file = std::make_shared<CInstLogFile>(config);
        config->SetLogData(file);
        path = file->GetLogFile().GetNativePath();
        original = path + ".orig";
        std::ofstream out(original, std::ios::binary);
        for (int i = 0; i < kBenchRecords; ++i) {
            // 100 days of records, oldest first, every category 0 to 5 and a few messages.
            const int64_t t = kBenchNow - int64_t(100) * 86400 + int64_t(i) * 86;
            CTimeStamp stamp;
            // Record 0 is exactly 100 days old. The last one, 99999 * 86 = 8599914 seconds later,
            // is still about 11 hours before kBenchNow, so no record lies in the future.
            stamp.SetFromTime64(t);
            // Every seventh record gets 12, a value not listed in the filter of BM_NewestFirst;
            // the others cycle through 0 to 5. Thus i = 6 gives 12 and i = 7 gives 1.
            const uint16_t category = uint16_t(i % 7 == 6 ? 12 : i % 6);
            CInstLogFile::WriteRecord(out, CStr(std::string("Event number ") + std::to_string(i)), category, stamp);
        }
        CInstLogFile::SetClockForTesting([] { return kBenchNow; });
    }
    void Restore()
    {
        std::filesystem::copy_file(original, path, std::filesystem::copy_options::overwrite_existing);
        // This value is kept outside the log file, so the copy alone would carry it from one round
        // into the next.
        unit->WriteUnitString(CStr(u"LogFileUpdate"), CStr());
    }
};

LogFixture& Fixture()
{
    static LogFixture fixture;
    return fixture;
}

void BM_Purge(benchmark::State& state)
{
    LogFixture& f = Fixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.Restore();
        state.ResumeTiming();
        benchmark::DoNotOptimize(f.file->Purge());
    }
    state.counters["records"] = kBenchRecords;
}
BENCHMARK(BM_Purge)->Unit(benchmark::kMillisecond);

void BM_NewestFirst(benchmark::State& state)
{
    LogFixture& f = Fixture();
    f.Restore();
    NInstLog::SEventFilter filter;
    filter.categories = {0, 1, 2, 3, 4, 5, 7};
    filter.newestFirst = true;
    // Adds up over all rounds, so it is no count per round; it only keeps the loop from being
    // dropped.
    size_t seen = 0;
    for (auto _ : state) {
        // An iterator is used up once it reaches the end, so each round creates one, and its
        // creation is timed.
        auto it = f.file->CreateIterator(size_t(state.range(0)), filter);
        for (; !it->AtEnd(); it->Advance())
            ++seen;
    }
    benchmark::DoNotOptimize(seen);
}
BENCHMARK(BM_NewestFirst)->Arg(1000)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
