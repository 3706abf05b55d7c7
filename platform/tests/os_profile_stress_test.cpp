// A profile's reading and what of a damaged one is kept, against a simple
// model: random profiles line by line (sections, keys, comments, blank
// lines), whole or with one damage (a wrong byte in a line, a cut inside a
// line, bytes after the end).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/os/Profile.h"
#include "platform/os/TestFolder.h"

namespace os_profile_stress_test {
namespace {

enum class Kind { Section, Key, Comment, Blank };
struct Line {
    Kind kind;
    std::string text;
    bool damaged = false;
};

std::string Word(std::mt19937& random, size_t most)
{
    std::string w;
    for (size_t i = 0, n = 1 + random() % most; i < n; ++i)
        w += char('a' + random() % 26);
    return w;
}

std::vector<Line> RandomProfile(std::mt19937& random)
{
    std::vector<Line> lines{{Kind::Section, "[" + Word(random, 8) + "]"}};
    for (unsigned n = random() % 30; n > 0; --n) {
        switch (random() % 8) {
        case 0: lines.push_back({Kind::Section, "[Unit " + std::to_string(1 + random() % 9) + "]"}); break;
        case 1: lines.push_back({Kind::Comment, (random() % 2 ? "; " : "# ") + Word(random, 20)}); break;
        case 2: lines.push_back({Kind::Blank, ""}); break;
        default: lines.push_back({Kind::Key, Word(random, 10) + "=" + Word(random, 30)}); break;
        }
    }
    return lines;
}

std::string Join(const std::vector<Line>& lines)
{
    std::string bytes;
    for (const Line& line : lines)
        bytes += line.text + "\n";
    return bytes;
}

// What a salvage keeps of the lines (the model): every undamaged line that
// is blank, a comment or a section, and a key once a kept section came
// before it; the numbers (from 1) of the others.
std::vector<Line> Kept(const std::vector<Line>& lines, std::vector<size_t>* dropped)
{
    std::vector<Line> kept;
    bool inSection = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        bool keep = !line.damaged;
        if (keep && line.kind == Kind::Section)
            inSection = true;
        if (keep && line.kind == Kind::Key)
            keep = inSection;
        if (keep)
            kept.push_back(line);
        else
            dropped->push_back(i + 1);
    }
    return kept;
}

// The bytes in a new file of their own (a file written over in place is
// put on disk at once by some file systems, which would make the test slow).
std::string Fresh(const OsTempFolder& tmp, const std::string& name, int round, const std::string& bytes)
{
    std::filesystem::remove(tmp.Path(name + std::to_string(round - 1) + ".INI"));
    return tmp.Write(name + std::to_string(round) + ".INI", bytes);
}

} // namespace

// A whole profile reads whole and a salvage keeps it byte for byte; a
// damaged one is refused, and its salvage keeps exactly the lines that read
// whole (never the damaged one or one cut short) and names the others; what
// it keeps reads whole.
TEST(OsProfileStress, RandomProfilesAndDamagesAgainstAModel)
{
    OsTempFolder tmp;
    std::mt19937 random(1475);
    int wholes = 0, damages = 0;
    for (int round = 0; round < 20000; ++round) {
        SCOPED_TRACE(round);
        std::vector<Line> lines = RandomProfile(random);
        std::string bytes;
        switch (random() % 4) {
        case 0:
            bytes = Join(lines);
            ++wholes;
            ASSERT_EQ(plat::CheckProfile(Fresh(tmp, "palisor", round, bytes)), plat::ProfileState::Usable) << bytes;
            {
                const plat::SalvagedProfile salvaged = plat::SalvageProfile(bytes);
                ASSERT_EQ(salvaged.bytes, bytes);
                ASSERT_TRUE(salvaged.dropped.empty());
            }
            continue;
        case 1: { // a wrong byte in a line
            Line& line = lines[random() % lines.size()];
            line.text.insert(random() % (line.text.size() + 1), 1, char(1 + random() % 8));
            line.damaged = true;
            bytes = Join(lines);
            break;
        }
        case 2: { // cut inside a line: it and all after it are gone but its start
            const size_t at = random() % lines.size();
            lines.resize(at + 1);
            Line& line = lines.back();
            if (line.text.size() < 2)
                line.text += "zz";
            line.text.resize(1 + random() % (line.text.size() - 1));
            line.damaged = true;
            bytes = Join(lines);
            bytes.pop_back(); // (not ended)
            break;
        }
        default: { // bytes after its end, on a line of their own
            std::string garbage;
            for (unsigned k = 1 + random() % 30; k > 0; --k) {
                const char c = char(random() % 256);
                garbage += c == '\n' || c == '\r' ? '\x02' : c;
            }
            garbage += '\0';
            bytes = Join(lines) + garbage;
            lines.push_back({Kind::Key, garbage, true});
            break;
        }
        }
        ++damages;
        ASSERT_EQ(plat::CheckProfile(Fresh(tmp, "palisor", round, bytes)), plat::ProfileState::Damaged);
        std::vector<size_t> dropped;
        const std::vector<Line> kept = Kept(lines, &dropped);
        const plat::SalvagedProfile salvaged = plat::SalvageProfile(bytes);
        ASSERT_EQ(salvaged.dropped, dropped);
        ASSERT_EQ(salvaged.bytes, Join(kept));
        // What is kept reads whole (the start puts the default settings in
        // place of what holds no section).
        if (!plat::ProfileSections(salvaged.bytes).empty()) {
            ASSERT_EQ(plat::CheckProfile(Fresh(tmp, "salvaged", round, salvaged.bytes)), plat::ProfileState::Usable)
                << salvaged.bytes;
        }
    }
    EXPECT_GT(wholes, 4000);
    EXPECT_GT(damages, 12000);
}

} // namespace os_profile_stress_test
