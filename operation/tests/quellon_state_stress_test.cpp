// The degas accessory's part of the unit's state file under a long seeded
// run of changes: port references put, dropped, emptied and replaced, end
// flags set, sample files deleted and made again, the state written, the
// program restarted (with and without the accessory answering), each time
// compared with a plain model of what each port should hold.

#include "operation/tests/QuellonTestSupport.h"

#include <array>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>

#include "foundation/BinaryIO.h"

namespace quellon_state_stress_test {

using namespace quelltest;

// What one port holds: a reference (its start time and the path of its
// file, empty for a reference without a file) and the end flag.
struct PortModel {
    bool present = false;
    std::string path;
    uint32_t start = 0;
    uint16_t flag = 0;
    bool operator==(const PortModel&) const = default;
};
using StateModel = std::array<PortModel, 2>;

std::string Describe(const PortModel& p)
{
    return p.present ? "[" + p.path + " @" + std::to_string(p.start) + " flag " + std::to_string(p.flag) + "]"
                     : "[none flag " + std::to_string(p.flag) + "]";
}

struct QuellonStateStress : QuellonFixture {
    std::vector<std::string> pool; // names of the sample files the ports take
    std::mt19937 random{20261215};

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    std::string PathOf(const std::string& name) const { return FileAt(name).GetFullPath().ToUtf8(); }
    bool Exists(const std::string& path) const { return std::filesystem::exists(path); }

    // A reference as the state file holds it: read from its stream, which
    // reopens the file as held.
    CQuellonSample* Reference(const std::string& path, uint32_t start)
    {
        std::ostringstream stored;
        NBinary::Put<uint8_t>(stored, 1);
        NBinary::Put<uint32_t>(stored, start);
        CFileSpec(CStr::FromUtf8(path)).Write(stored);
        CQuellonSample* sample = system->NewSample();
        std::istringstream in(stored.str());
        EXPECT_TRUE(sample->Read(in));
        return sample;
    }
    // What the system holds now.
    StateModel Held()
    {
        StateModel held;
        for (int port = 1; port <= 2; ++port) {
            PortModel& p = held[size_t(port - 1)];
            p.flag = system->GetSamples().GetEndFlag(port);
            if (CQuellonSample* s = system->GetSamples().Get(port)) {
                p.present = true;
                p.path = s->GetFullPath().ToUtf8();
                p.start = s->GetStartTime();
            }
        }
        return held;
    }
    void Compare(const StateModel& expected, int step, const char* when)
    {
        const StateModel held = Held();
        for (size_t i = 0; i < 2; ++i)
            ASSERT_EQ(Describe(held[i]), Describe(expected[i])) << when << ", port " << i + 1 << ", step " << step;
        // The stream is as long as the array says.
        std::ostringstream out;
        ASSERT_TRUE(system->GetSamples().Write(out));
        ASSERT_EQ(out.str().size(), system->GetSamples().GetStreamSize()) << when << ", step " << step;
    }
};

TEST_F(QuellonStateStress, TheStoredPortsFollowAModelThroughRestarts)
{
    for (int i = 0; i < 6; ++i) {
        pool.push_back("p" + std::to_string(i) + ".SMP");
        SampleFile(pool.back(), CQuellonSample::StatusNoData);
    }
    Make();
    StateModel current, stored;
    int restarts = 0, answered = 0, reads = 0;
    const int steps = 20000;
    for (int step = 0; step < steps; ++step) {
        const int port = 1 + Pick(2);
        PortModel& p = current[size_t(port - 1)];
        const int r = Pick(100);
        if (r < 6) {
            // A reference on a file no port holds (an open sample is held
            // by one reference only); the file is made again when it was
            // deleted.
            std::string path;
            do
                path = PathOf(pool[size_t(Pick(int(pool.size())))]);
            while ((current[0].present && path == current[0].path) || (current[1].present && path == current[1].path));
            if (!Exists(path))
                SampleFile(std::filesystem::path(path).filename().string(), CQuellonSample::StatusNoData);
            const uint32_t start = uint32_t(random());
            system->GetSamples().Put(port, Reference(path, start));
            p = PortModel{true, path, start, 0};
        } else if (r < 10) {
            system->GetSamples().Drop(port);
            p = PortModel{};
        } else if (r < 30) {
            const uint16_t flag = Pick(3) == 0 ? uint16_t(random()) : uint16_t(Pick(2));
            system->GetSamples().SetEndFlag(port, flag);
            p.flag = flag;
        } else if (r < 35) {
            // A port that does not exist takes nothing and changes nothing.
            const int bad[] = {0, 3, -1, 99};
            system->GetSamples().Put(bad[Pick(4)], system->NewSample());
            system->GetSamples().SetEndFlag(bad[Pick(4)], 7);
        } else if (r < 40) {
            // The same reference again: kept, its end flag cleared.
            system->GetSamples().Put(port, system->GetSamples().Get(port));
            p.flag = 0;
        } else if (r < 43) {
            // A reference whose sample is let go keeps its start time only.
            if (CQuellonSample* s = system->GetSamples().Get(port)) {
                s->Release();
                p.path.clear();
            }
        } else if (r < 45) {
            // A sample file deleted behind the program's back.
            std::filesystem::remove(PathOf(pool[size_t(Pick(int(pool.size())))]));
        } else if (r < 70) {
            ASSERT_TRUE(static_cast<CCoordSubset&>(*system).WriteTo(CFileSpec())) << "step " << step;
            stored = current;
        } else if (r < 72) {
            // The program restarts: what was written comes back; a file
            // gone leaves its reference without a sample.
            system.reset();
            config->SetAccessoryBusy(false);
            accessory.got.clear();
            ++restarts;
            const bool answers = Pick(3) == 0;
            int8_t states[2] = {0, 0};
            for (int8_t& s : states)
                s = Pick(2) == 0 ? 0 : 12;
            SetPort(1, states[0]);
            SetPort(2, states[1]);
            Make();
            ++reads;
            current = stored;
            for (PortModel& m : current)
                if (m.present && !m.path.empty() && !Exists(m.path))
                    m.path.clear();
            // The system writes what it read as it starts.
            stored = current;
            ASSERT_NO_FATAL_FAILURE(Compare(current, step, "read back"));
            if (answers) {
                // The accessory answers: a reference without a sample goes,
                // one whose port is idle is closed, the state written.
                ++answered;
                Answer();
                for (size_t i = 0; i < 2; ++i) {
                    PortModel& m = current[i];
                    if (m.present && (m.path.empty() || states[i] == 0))
                        m = PortModel{};
                }
                stored = current;
                ASSERT_NO_FATAL_FAILURE(Compare(current, step, "after the accessory answered"));
            }
            accessory.got.clear();
            CLogger::Get().Reset();
        } else {
            // The array's stream taken apart by its layout: version 2,
            // then per port a present flag, the reference (version 1, start
            // time, file) and the end flag.
            std::ostringstream out;
            ASSERT_TRUE(system->GetSamples().Write(out));
            std::istringstream in(out.str());
            ASSERT_EQ(NBinary::Get<uint8_t>(in), 2) << "step " << step;
            for (const PortModel& m : current) {
                ASSERT_EQ(NBinary::Get<uint16_t>(in), m.present ? 1 : 0) << "step " << step;
                if (m.present) {
                    ASSERT_EQ(NBinary::Get<uint8_t>(in), 1) << "step " << step;
                    ASSERT_EQ(NBinary::Get<uint32_t>(in), m.start) << "step " << step;
                    CFileSpec file;
                    ASSERT_TRUE(file.Read(in)) << "step " << step;
                    ASSERT_EQ(file.GetFullPath().ToUtf8(), m.path) << "step " << step;
                }
                ASSERT_EQ(NBinary::Get<uint16_t>(in), m.flag) << "step " << step;
            }
            ASSERT_TRUE(bool(in)) << "step " << step;
            ASSERT_EQ(in.peek(), std::char_traits<char>::eof()) << "step " << step;
            ++reads;
        }
        ASSERT_NO_FATAL_FAILURE(Compare(current, step, "after a change"));
    }
    EXPECT_GT(restarts, 100);
    EXPECT_GT(answered, 20);
    EXPECT_GT(reads, 1000);
}

} // namespace quellon_state_stress_test
