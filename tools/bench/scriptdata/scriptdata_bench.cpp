// Recording into a script sample on disk: 500 000 rows of 20 values into
// one recording set (about 750 data blocks of 670 rows), fed as the unit
// delivers them (replies of 100 rows, each completing its block number),
// with the sample held by its editor (open mode 4), so that every block
// change writes the document. Reports rows per second.

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "files/CFileManager.h"
#include "files/CSubsetFile.h"
#include "platform/os/TestFolder.h"
#include "samples/CSampleBase.h"
#include "samples/CSampleInformationBase.h"
#include "scripts/CScrCollectedData.h"

namespace {

// BenchReply packs raw reply bytes and BM_RecordRows feeds them to the sample's collected data
// through AddDataRecord, then saves once more. BenchScriptSample is a small sample that owns its
// information and data parts: it attaches and reads both, then opens the document. The file
// manager is set as the application's before the sample exists and cleared only after the sample
// is gone.
class BenchInfo : public CSampleInformationBase {
public:
    using CSampleInformationBase::CSampleInformationBase;
    uint16_t GetSubsetId() const override { return 1051; }
};

class BenchScriptSample : public CSampleBase {
public:
    BenchScriptSample(Hub* hub, const CFileSpec& fspec, int mode) : CSampleBase(hub, fspec, mode)
    {
        // GetRootFile can give null, so the threshold is set only when there is a file, and before
        // either part is read.
        if (CSubsetFile* file = GetRootFile())
            file->SetSegmentThreshold(3100);
        m_info = std::make_unique<BenchInfo>(this);
        m_info->AttachAndRead();
        m_data = std::make_unique<CScrCollectedData>(this);
        m_data->AttachAndRead();
        OpenDocument();
    }
    uint16_t GetSubsetId() const override { return 1050; }
    int WriteToFile(CSubsetFile* file) override
    {
        m_info->WriteToFile(file);
        m_data->WriteToFile(file);
        return CSampleBase::WriteToFile(file);
    }
    // Writes the data part alone; WriteToFile also writes the information and the base's own
    // content.
    int WriteCollectedData(CSubsetFile* file) override { return m_data->WriteToFile(file); }
    CSampleInformationBase* GetSampleInformation() override { return m_info.get(); }
    const CSampleInformationBase* GetSampleInformation() const override { return m_info.get(); }
    CollectedDataBase* GetCollectedData() override { return m_data.get(); }
    const CollectedDataBase* GetCollectedData() const override { return m_data.get(); }
    void BuildScriptDictionary(void*) override {}
    std::unique_ptr<NewSampleIDControl> MakeNewSampleIdTemplate(CFileSpec&, const CFileSpec&) override
    {
        return nullptr;
    }
    CScrCollectedData& Data() { return *m_data; }

private:
    std::unique_ptr<BenchInfo> m_info;
    std::unique_ptr<CScrCollectedData> m_data;
};

// Layout: a 12-byte header of six 16-bit words, low byte first, then 84 bytes a row: a 4-byte time
// and 20 floats. 100 rows make 12 + 8400 = 8412 bytes.
std::vector<uint8_t> BenchReply(uint16_t block, uint16_t rows, uint32_t firstTime)
{
    std::vector<uint8_t> r(12 + size_t(rows) * 84);
    const uint16_t header[6] = {0, 20, 1, block, rows, 0};
    for (int i = 0; i < 6; ++i) {
        r[size_t(2 * i)] = uint8_t(header[i]);
        r[size_t(2 * i + 1)] = uint8_t(header[i] >> 8);
    }
    for (uint32_t i = 0; i < rows; ++i) {
        const uint32_t time = firstTime + i;
        std::memcpy(&r[12 + size_t(i) * 84], &time, 4);
        for (int c = 0; c < 20; ++c) {
            // Channel c holds time + c, so row 250 stores 250 to 269; whole numbers this small are
            // exact in a float.
            const float v = float(time) + float(c);
            std::memcpy(&r[12 + size_t(i) * 84 + 4 + size_t(c) * 4], &v, 4);
        }
    }
    return r;
}

void BM_RecordRows(benchmark::State& state)
{
    const uint32_t totalRows = uint32_t(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        // Declared before the manager and the sample, so the folder is destroyed last, after both
        // users of its path.
        OsTempFolder folder;
        CFileManager manager(CStr(u"7310Chemi"), 1);
        CFileManager::SetApp(&manager);
        {
            BenchScriptSample sample(&manager, CFileSpec(CStr::FromUtf8(folder.Path("bench.smp"))), 4);
            // The first save happens while the clock is stopped; only recording and the closing
            // save are timed.
            sample.WriteTo(CFileSpec());
            state.ResumeTiming();
            uint16_t block = 0;
            // Each reply carries 100 rows, so the total should be a multiple of 100: 500000 rows
            // give blocks 0 to 4999, within 16 bits.
            for (uint32_t row = 0; row < totalRows; row += 100, ++block) {
                const auto reply = BenchReply(block, 100, row);
                sample.Data().AddDataRecord(reply.data(), reply.size());
            }
            sample.WriteTo(CFileSpec());
            // Stopped before the sample's scope ends, which keeps its destruction out of the
            // figure.
            state.PauseTiming();
            state.counters["blocks"] = double(sample.Data().GetTable(0).GetBlocks().size());
        }
        CFileManager::SetApp(nullptr);
        state.ResumeTiming();
    }
    // The rate divides by processor time, since UseRealTime is not requested; time spent blocked
    // on the disk does not lower it.
    state.counters["rows/s"] = benchmark::Counter(double(totalRows) * double(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_RecordRows)->Arg(500000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
