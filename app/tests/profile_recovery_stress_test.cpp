// The profile's recovery at the start, against a simple model: random
// profiles of the program's shape, each start meeting its profile whole or
// damaged at random (cut inside a line, cut at a line end before its last
// unit, emptied, a wrong byte, bytes appended), with and without the copy
// of the last good start.

#include "app/tests/ShellTestFixture.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "foundation/FilePath.h"
#include "platform/os/Profile.h"
#include "services/CDefaults.h"
#include "services/ShippedProfile.h"

namespace profile_recovery_stress_test {
namespace {

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

void Write(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A whole profile of the program's shape: [public], [private] that begins
// with the number of units, a section for each unit with its serial number, then
// sections the program adds later; comments and blank lines here and there,
// and the end mark last.
std::string RandomProfile(std::mt19937& random, int* unitsOut)
{
    auto word = [&random](size_t n) {
        std::string w;
        for (size_t i = 0, len = 1 + random() % n; i < len; ++i)
            w += char('a' + random() % 26);
        return w;
    };
    auto extras = [&](std::string& out) {
        for (unsigned k = random() % 4; k > 0; --k) {
            switch (random() % 5) {
            case 0: out += "; " + word(20) + "\n"; break;
            case 1: out += "\n"; break;
            default: out += word(10) + "=" + word(30) + "\n"; break;
            }
        }
    };
    const int units = int(random() % 4);
    std::string p = "[public]\n";
    extras(p);
    p += "[private]\n";
    p += "Units=" + std::to_string(units) + "\n";
    extras(p);
    for (int u = 1; u <= units; ++u) {
        p += "[Unit " + std::to_string(u) + "]\n";
        extras(p);
        p += "Serial=DEM" + std::to_string(7000 + random() % 999) + "\n";
        extras(p);
    }
    for (unsigned k = random() % 3; k > 0; --k) {
        p += "[" + word(8) + "]\n";
        extras(p);
    }
    *unitsOut = units;
    return plat::WithEndMark(p);
}

std::vector<std::string> Lines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace

struct ProfileRecovery : ShellTestFixture {
    // What the starts told the user (before the program's windows, the
    // messages wait in the log's queue).
    std::vector<std::string> told;
    // The start's profile step: the program's settings made from its
    // profile, as a start makes them.
    void Start()
    {
        told.clear();
        const size_t before = CLogger::Get().GetQueue().size();
        {
            CDefaults defaults{CFileSpec(CStr::FromUtf8(ProgramFile()))};
        }
        const auto& queue = CLogger::Get().GetQueue();
        for (size_t i = before; i < queue.size(); ++i)
            told.push_back(queue[i].text.ToUtf8());
        if (queue.size() > 1000)
            CLogger::Get().Reset();
    }
    // The kept damaged profiles by name.
    std::map<std::string, std::string> Kept() const
    {
        std::map<std::string, std::string> kept;
        const std::string prefix = name + ".INI.damaged";
        for (const auto& entry : std::filesystem::directory_iterator(tmp.Path("")))
            if (entry.path().filename().string().rfind(prefix, 0) == 0)
                kept[entry.path().filename().string()] = Read(entry.path().string());
        return kept;
    }
};

// Whatever a start meets, it leaves a profile that reads whole and is never
// empty: a whole profile as it is (and copied as the last good one); a
// damaged one replaced by the copy of the last good start when there is
// one, else by lines of its own and of the installation's profile; each damaged file kept under a new name,
// and no kept file ever written over.
TEST_F(ProfileRecovery, RandomProfilesAndDamagesAgainstAModel)
{
    std::mt19937 random(1470);
    const std::string profile = ProfileFile(), copy = ProfileFile() + ".last-good";
    std::map<std::string, std::string> kept; // the model of the kept files
    int starts = 0, damaged = 0, restored = 0, salvaged = 0;
    std::string current;
    int units = 0;
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        if (round % 5 == 0)
            current = RandomProfile(random, &units);
        if (random() % 8 == 0)
            std::filesystem::remove(copy);
        // The kept files are looked at, then cleared now and then, as a
        // user would: a name freed is used again.
        if (round % 60 == 59) {
            for (const auto& [file, bytes] : kept)
                std::filesystem::remove(tmp.Path(file));
            kept.clear();
        }
        std::string written = current;
        bool whole = false;
        switch (random() % 7) {
        case 0:
        case 1:
            whole = true;
            break;
        case 2: { // cut inside a line
            size_t at = 1 + random() % (written.size() - 1);
            while (at > 0 && written[at - 1] == '\n')
                --at;
            written.resize(at);
            break;
        }
        case 3: { // cut at a line end before the last unit's serial number
            const size_t serial = written.rfind("Serial=");
            if (units == 0 || serial == std::string::npos) {
                written.clear();
                break;
            }
            std::vector<size_t> ends{0};
            for (size_t e = written.find('\n'); e < serial; e = written.find('\n', e + 1))
                ends.push_back(e + 1);
            written.resize(ends[random() % ends.size()]);
            break;
        }
        case 4:
            written.clear();
            break;
        case 5: { // one wrong byte
            size_t at = random() % written.size();
            while (written[at] == '\n')
                at = (at + 1) % written.size();
            written[at] = char(1 + random() % 8);
            break;
        }
        default: // bytes after its end
            for (unsigned k = 1 + random() % 40; k > 0; --k)
                written += char(random() % 256);
            written += '\0';
            break;
        }
        Write(profile, written);
        const bool hadCopy = std::filesystem::exists(copy);
        const std::string copyBefore = hadCopy ? Read(copy) : std::string();
        Start();
        ++starts;
        const std::string after = Read(profile);
        ASSERT_FALSE(after.empty());
        ASSERT_EQ(plat::CheckProfile(profile), plat::ProfileState::Usable) << after;
        if (whole) {
            ASSERT_EQ(after, written);
            ASSERT_TRUE(told.empty()) << told.front();
            ASSERT_EQ(Read(copy), written);
        } else {
            ++damaged;
            ASSERT_EQ(told.size(), 1u);
            // The damaged file under a name of its own.
            const std::map<std::string, std::string> now = Kept();
            ASSERT_EQ(now.size(), kept.size() + 1);
            for (const auto& [file, bytes] : kept)
                ASSERT_EQ(now.at(file), bytes) << file << " was written over";
            for (const auto& [file, bytes] : now)
                if (!kept.count(file)) {
                    ASSERT_EQ(bytes, written) << file;
                    kept[file] = bytes;
                }
            if (hadCopy) {
                ++restored;
                ASSERT_EQ(after, copyBefore);
            } else {
                ++salvaged;
                // Only lines of its own and of the installation's profile
                // (the units it lost, or all of it where nothing read
                // whole), and the unit count set to the units still whole.
                const std::vector<std::string> own = Lines(written);
                const std::vector<std::string> installed = Lines(std::string(ShippedProfile()));
                std::set<std::string> ownSet(own.begin(), own.end());
                ownSet.insert(installed.begin(), installed.end());
                for (const std::string& line : Lines(after))
                    ASSERT_TRUE(ownSet.count(line) || line.empty() || line.rfind("Units=", 0) == 0 || line == "[private]" ||
                                line == plat::kProfileEndMark)
                        << line;
                // The next start takes it as it is.
                Start();
                ++starts;
                ASSERT_TRUE(told.empty()) << told.front();
                ASSERT_EQ(Read(profile), after);
            }
            current = after;
            units = plat::GetPrivateProfileInt(u"private", u"Units", 0, profile);
        }
    }
    EXPECT_GT(damaged, 150);
    EXPECT_GT(restored, 80);
    EXPECT_GT(salvaged, 10);
    EXPECT_GT(starts, 300);
}

} // namespace profile_recovery_stress_test
