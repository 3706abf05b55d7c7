// The mass-spectrometer patterns: entries, lists, their record, the
// definitions file and the process-wide table.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "adsorptives/MsPatternList.h"
#include "chemisorption/tests/ChemiTestSupport.h"
#include "files/CFileManager.h"
#include "platform/os/TestFolder.h"

namespace ms_pattern_list_test {

using chemitest::Bytes;
using chemitest::ReadBytes;
using chemitest::Record;

namespace {

using Entry = SMassSpecTableEntry;

// Fills the slots from the front in the order given, without the sorting that loaded definitions
// get, so a test can build a pattern the loader would not produce. The caller must pass no more
// pairs than an entry has slots.
Entry Pattern(const char16_t* name, std::initializer_list<std::pair<double, double>> massAndIntensity)
{
    Entry e;
    e.name = CStr(name);
    size_t i = 0;
    for (const auto& [mass, intensity] : massAndIntensity) {
        e.masses[i] = mass;
        e.intensities[i] = intensity;
        ++i;
    }
    return e;
}

CMassSpecList Load(const std::string& text)
{
    std::istringstream in(text);
    CMassSpecList list;
    CMassSpecTable::LoadDefinitions(in, list);
    return list;
}

// One definition takes two lines: the name, a tab and the masses, then the intensities alone. The
// caller supplies both number lists already separated by tabs.
std::string Definition(const char* name, const char* masses, const char* intensities)
{
    return std::string(name) + "\t" + masses + "\n" + intensities + "\n";
}

} // namespace

TEST(MassSpec, DefinitionsAreSortedByIntensityAndGiveFractions)
{
    const CMassSpecList list =
        Load(Definition("N2", "20\t40\t36\t0\t0\t0\t0\t0\t0\t0", "10\t100\t1\t0\t0\t0\t0\t0\t0\t0"));
    ASSERT_EQ(list.GetCount(), 1);
    // The strongest peak stands second in the text (mass 40, intensity 100), so sorting has to
    // move each mass along with its intensity: 20, 40, 36 becomes 40, 20, 36.
    const Entry& n2 = list.GetAt(0);
    EXPECT_EQ(std::vector<double>(n2.intensities.begin(), n2.intensities.begin() + 3), (std::vector<double>{100, 10, 1}));
    EXPECT_EQ(std::vector<double>(n2.masses.begin(), n2.masses.begin() + 3), (std::vector<double>{40, 20, 36}));
    // A fraction is the intensity over the sum of the pattern's intensities, here 100 / (100 + 10
    // + 1); a mass the pattern lacks gives 0.
    EXPECT_DOUBLE_EQ(n2.GetFraction(40), 100.0 / 111.0);
    EXPECT_DOUBLE_EQ(n2.GetFraction(41), 0.0);
    // With an intensity of 0 in the first slot the answer is 0 even for mass 12, which has an
    // intensity of 5.
    Entry silent = Pattern(u"X", {{10, 0}, {12, 5}});
    EXPECT_DOUBLE_EQ(silent.GetFraction(12), 0.0);
    // Lookups outside the list answer the empty entry.
    EXPECT_EQ(&list.GetAt(1), &GetEmptyMassSpecEntry());
    // Comparing addresses shows that a miss returns the one shared empty entry, not a copy of it.
    EXPECT_EQ(&list.FindByName(CStr(u"O2")), &GetEmptyMassSpecEntry());
}

TEST(MassSpec, TheLoaderStopsAtTheFirstBadDefinition)
{
    const std::string ten = "1\t2\t3\t4\t5\t6\t7\t8\t9\t10";
    const std::string nine = "1\t2\t3\t4\t5\t6\t7\t8\t9";
    // A comment, then a good definition, then one of nine masses, then a good one.
    const CMassSpecList list = Load("#\tcomment\n" + Definition("A", ten.c_str(), ten.c_str()) +
                                    Definition("B", nine.c_str(), ten.c_str()) + Definition("C", ten.c_str(), ten.c_str()));
    // B fails for its ninth and last mass, and C, though well formed, is no longer reached.
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetAt(0).name.ToUtf8(), "A");
    // The same name twice in a row keeps the second; apart, both stay.
    const std::string first = "1\t0\t0\t0\t0\t0\t0\t0\t0\t0", second = "2\t0\t0\t0\t0\t0\t0\t0\t0\t0";
    // The two intensity lines differ only in their leading 1 and 2, so the first intensity tells
    // which definition survived.
    const CMassSpecList twice = Load(Definition("A", ten.c_str(), first.c_str()) + Definition("A", ten.c_str(), second.c_str()));
    ASSERT_EQ(twice.GetCount(), 1);
    EXPECT_DOUBLE_EQ(twice.GetAt(0).intensities[0], 2.0);
    const CMassSpecList apart = Load(Definition("A", ten.c_str(), first.c_str()) + Definition("B", ten.c_str(), first.c_str()) +
                                     Definition("A", ten.c_str(), second.c_str()));
    ASSERT_EQ(apart.GetCount(), 3);
    EXPECT_EQ(apart.GetAt(0).name.ToUtf8(), "A");
    EXPECT_EQ(apart.GetAt(2).name.ToUtf8(), "A");
    // A line of more than 255 characters ends the loading.
    EXPECT_EQ(Load(std::string(300, '#') + "\n" + Definition("A", ten.c_str(), ten.c_str())).GetCount(), 0);
}

TEST(MassSpec, ListsRefuseInvalidEntriesAndRoundTrip)
{
    CMassSpecList list;
    EXPECT_FALSE(list.Append(Pattern(u"Z", {{0, 5}})));
    EXPECT_FALSE(list.Append(Pattern(u"", {{4, 100}})));
    EXPECT_TRUE(list.Append(Pattern(u"He", {{4, 100}})));
    EXPECT_TRUE(list.Append(Pattern(u"CO", {{28, 100}, {12, 4.7}})));
    const std::string bytes = Bytes(list);
    EXPECT_EQ(bytes.size(), list.GetStreamSize());
    CMassSpecList read;
    ASSERT_TRUE(ReadBytes(read, bytes));
    EXPECT_TRUE(read == list);
    // Every proper prefix of the record, the empty one included, has to be refused.
    for (size_t n = 0; n < bytes.size(); ++n)
        EXPECT_FALSE(ReadBytes(read, bytes.substr(0, n))) << n;
    ASSERT_TRUE(ReadBytes(read, Record().U8(1).U16(0).bytes));
    EXPECT_EQ(read.GetCount(), 0);
    // An array count beyond the bytes left fails the read.
    EXPECT_FALSE(ReadBytes(read, Record().U8(1).U16(1).Raw(Bytes(CMassSpecList()).substr(0, 0)).bytes));
    // The name is whole, so the read gets as far as the array count: 0x20000000 doubles of 8 bytes
    // come to 2^32 bytes, while only one double follows.
    std::ostringstream name(std::ios::binary);
    CStr(u"He").Write(name);
    EXPECT_FALSE(ReadBytes(read, Record().U8(1).U16(1).Raw(name.str()).U32(0x20000000).F64(1).bytes));
    // One snapshot, not a stack.
    list.PushSnapshot();
    list.Clear();
    list.PushSnapshot();
    list.Append(Pattern(u"Ar", {{40, 100}}));
    // The second push, taken of the cleared list, replaced the first, so restoring gives neither
    // the two old entries nor Ar.
    list.RestoreSnapshot();
    EXPECT_EQ(list.GetCount(), 0);
    // Keeping in step with a mixture.
    CMassSpecList table = Load(Definition("H2", "2\t1\t0\t0\t0\t0\t0\t0\t0\t0", "100\t2\t0\t0\t0\t0\t0\t0\t0\t0") +
                               Definition("Ar", "40\t20\t0\t0\t0\t0\t0\t0\t0\t0", "100\t14\t0\t0\t0\t0\t0\t0\t0\t0"));
    CMassSpecList own;
    own.Append(Pattern(u"He", {{4, 100}}));
    CMassSpecList mixture;
    mixture.Add(CStr(u"Ar"), 0.5);
    mixture.Add(CStr(u"Kr"), 0.5);
    // He goes because the mixture lacks it, Ar is taken from the table, and Kr gets no entry
    // because the table has no pattern for it.
    own.SyncWithMixture(mixture, table);
    ASSERT_EQ(own.GetCount(), 1);
    EXPECT_EQ(own.GetAt(0).name.ToUtf8(), "Ar");
}

TEST(MassSpec, TheProcessTableIsBuiltFromTheDefinitionsAndWrittenBeside)
{
    OsTempFolder folder;
    CFileManager manager{CStr(u"7310Chemi"), 1};
    CFileManager::SetApp(&manager);
    plat::SetProgramPathForTesting(folder.Path("palisor"));
    std::ifstream shipped(std::string(PROGRAM_DIR) + "/MS-GAS.DEF", std::ios::binary);
    ASSERT_TRUE(shipped.is_open());
    // The temporary stream closes at the end of this statement, so the copy is complete on disk
    // before the table is built from it.
    std::ofstream(folder.Path("MS-GAS.DEF"), std::ios::binary) << shipped.rdbuf();
    // Drops the table held for the process, so that the next GetMassSpecTable call builds it from
    // the folder set above.
    ResetMassSpecTableForTesting();
    const CMassSpecTable& table = GetMassSpecTable();
    EXPECT_EQ(table.GetCount(), 10);
    EXPECT_DOUBLE_EQ(table.FindByName(CStr(u"N2")).masses[0], 28.0);
    EXPECT_TRUE(std::filesystem::exists(folder.Path("MS-GAS.DAT")));
    // Made again from "MS-GAS.DAT" alone.
    std::filesystem::remove(folder.Path("MS-GAS.DEF"));
    ResetMassSpecTableForTesting();
    EXPECT_EQ(GetMassSpecTable().GetCount(), 10);
    // The table, the program path and the manager pointer outlive this test unless reset; the
    // pointer must be cleared before the local manager is destroyed.
    ResetMassSpecTableForTesting();
    plat::SetProgramPathForTesting("");
    CFileManager::SetApp(nullptr);
}

} // namespace ms_pattern_list_test
