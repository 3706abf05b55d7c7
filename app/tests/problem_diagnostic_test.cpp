/*
 * Checks the diagnostic package of a unit by writing real zip archives into a temporary folder and
 * reading them back with libzip. The fixture prepares a hardware folder, a profile with secret
 * keys and contact fields with CR LF breaks; a test changes that package where it needs to, then
 * hands it to WritePackage. The archive is compared by entry order and bytes, the hardware folder
 * by what is left in it. The last test leaves archives aside and checks the stream form of the
 * contact details.
 */
#include "app/tests/ShellTestFixture.h"

#include <zip.h>

#include <fstream>
#include <sstream>

#include "instrument/CProblemDiagnosticData.h"

namespace problem_diagnostic_test {

namespace {

// Returns name and content in index order, which lets the tests address entries by position. An
// archive that can't be opened gives an empty list, so a caller asserts on the size or compares
// the names before indexing.
std::vector<std::pair<std::string, std::string>> ArchiveEntries(const std::string& path)
{
    std::vector<std::pair<std::string, std::string>> entries;
    int error = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (!z)
        return entries;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(z, zip_uint64_t(i), 0, &st);
        // The size in the zip status is the uncompressed one, and zip_fread delivers uncompressed
        // bytes, so this buffer takes the whole entry.
        std::string bytes(size_t(st.size), '\0');
        zip_file_t* f = zip_fopen_index(z, zip_uint64_t(i), 0);
        zip_fread(f, bytes.data(), st.size);
        zip_fclose(f);
        // The name belongs to the open archive; it is copied into a string here, before zip_close
        // ends its life.
        entries.push_back({st.name, bytes});
    }
    zip_close(z);
    return entries;
}

// Gives the bytes of a text as UTF-16 LE without a mark, low byte first: u"\r" becomes 0D 00. This
// allows a plain byte search in the packed user information.
std::string Utf16(const std::u16string& text)
{
    std::string out;
    for (char16_t c : text) {
        out.push_back(char(c & 0xFF));
        out.push_back(char(c >> 8));
    }
    return out;
}

struct ProblemDiagnostic : ShellTestFixture {
    // Filled anew by SetUp for each test, so a test may change it freely before WritePackage.
    SProblemPackage package;
    void SetUp() override
    {
        ShellTestFixture::SetUp();
        CLogger::Get().Open();
        std::filesystem::create_directories(tmp.Path("unit"));
        package.hardwareFolder = CFileSpec(CStr::FromUtf8(tmp.Path("unit/")));
        package.profile = CFileSpec(CStr::FromUtf8(tmp.Write(
            "palisor.INI", "[private]\nGridMode=3\nOptionPresentationPassword=$argon2id$v=19$x\n[Unit 1]\nXAPIToken=abc123\n"
                           "Serial=1234\nCipherKey=0011\n")));
        package.informationFile = CFileSpec(CStr::FromUtf8(tmp.Write("unit/info1234.dat", "info")));
        package.instrumentLog = CFileSpec(CStr::FromUtf8(tmp.Write("unit/1234.LOG", "log")));
        package.calibrationFile = CFileSpec(CStr::FromUtf8(tmp.Write("unit/cal1234.dat", "calibration")));
        package.fields = {CStr(u"Ann"), CStr(u"Street 1\r\nTown"), CStr(u"555"), CStr(u"ann@lab"), CStr(u"7310")};
        package.description = CStr(u"Leaks\r\nat port 2");
    }
    std::vector<std::string> Names(const std::string& zip)
    {
        std::vector<std::string> names;
        for (const auto& e : ArchiveEntries(zip))
            names.push_back(e.first);
        return names;
    }
};

TEST_F(ProblemDiagnostic, WithoutChosenFilesTheArchiveHoldsTheFiveFilesInOrder)
{
    const std::string zip = tmp.Path("pack.zip");
    ASSERT_TRUE(NProblemDiagnostic::WritePackage(CStr::FromUtf8(zip), package));
    EXPECT_EQ(Names(zip), (std::vector<std::string>{"UserInformation.TXT", "palisor.INI", "info1234.dat", "1234.LOG",
                                                    "cal1234.dat"}));
    const auto entries = ArchiveEntries(zip);
    // The user information: UTF-16 LE with its mark, CR LF made LF.
    const std::string& info = entries[0].second;
    ASSERT_GE(info.size(), 2u);
    EXPECT_EQ(info.substr(0, 2), std::string("\xFF\xFE", 2));
    EXPECT_EQ(info.find(Utf16(u"\r")), std::string::npos);
    EXPECT_NE(info.find(Utf16(u"Address: Street 1\nTown\n")), std::string::npos);
    EXPECT_NE(info.find(Utf16(u"Problem: Leaks\nat port 2\n")), std::string::npos);
    // The packed profile holds no secret key; the rest is kept.
    const std::string& profile = entries[1].second;
    EXPECT_EQ(profile.find("XAPIToken"), std::string::npos);
    EXPECT_EQ(profile.find("argon2"), std::string::npos);
    EXPECT_EQ(profile.find("CipherKey"), std::string::npos);
    EXPECT_NE(profile.find("GridMode=3"), std::string::npos);
    // Serial stands between XAPIToken and CipherKey in the same section, so finding it shows that
    // single lines are dropped, not the section.
    EXPECT_NE(profile.find("Serial=1234"), std::string::npos);
    EXPECT_EQ(entries[4].second, "calibration");
    // Neither the user information nor the copy of the calibration stays.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.Path("unit")),
                            std::filesystem::directory_iterator()), 3);
}

TEST_F(ProblemDiagnostic, FilesAddedAtLineZeroStandBeforeItReversed)
{
    std::vector<CFileSpec> list = {CFileSpec(CStr(u"/d/old.SMP"))};
    // The result is as if each file went in at index 0 in turn: a, then b a, then c b a, with
    // old.SMP pushed to the end.
    NProblemDiagnostic::InsertChosenFiles(list, 0,
                                          {CFileSpec(CStr(u"/d/a.SMP")), CFileSpec(CStr(u"/d/b.SMP")),
                                           CFileSpec(CStr(u"/d/c.SMP"))});
    std::vector<std::string> names;
    for (const auto& f : list)
        names.push_back(f.GetFileName().ToUtf8());
    EXPECT_EQ(names, (std::vector<std::string>{"c.SMP", "b.SMP", "a.SMP", "old.SMP"}));
    // Index -1 means no line is chosen: the file goes to the end, after old.SMP.
    NProblemDiagnostic::InsertChosenFiles(list, -1, {CFileSpec(CStr(u"/d/z.SMP"))});
    EXPECT_EQ(list.back().GetFileName(), CStr(u"z.SMP"));

    package.chosenFiles = {CFileSpec(CStr::FromUtf8(tmp.Write("s1.SMP", "1"))),
                           CFileSpec(CStr::FromUtf8(tmp.Path("gone.SMP")))};
    const std::string zip = tmp.Path("pack.zip");
    ASSERT_TRUE(NProblemDiagnostic::WritePackage(CStr::FromUtf8(zip), package));
    const auto got = Names(zip);
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got[1], "s1.SMP"); // a missing file is left out
    // The five fixed files plus s1.SMP. The chosen files follow the user information at index 0
    // and precede the profile.
    EXPECT_EQ(got.size(), 6u);
}

TEST_F(ProblemDiagnostic, KeepingAnExistingUserInformationFileWritesNothing)
{
    tmp.Write("unit/UserInformation.TXT", "earlier");
    // Must be set before WritePackage, which asks about the file already in the hardware folder;
    // No makes it return false.
    plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return plat::MsgAnswer::No; });
    EXPECT_FALSE(NProblemDiagnostic::WritePackage(CStr::FromUtf8(tmp.Path("pack.zip")), package));
    EXPECT_FALSE(std::filesystem::exists(tmp.Path("pack.zip")));
    EXPECT_EQ(tmp.Read("unit/UserInformation.TXT"), "earlier");
}

TEST_F(ProblemDiagnostic, TheContactDetailsAreFiveStringsAfterTheVersion)
{
    CProblemDiagnosticData data(nullptr);
    // Empty strings stand between filled ones, so a field that was skipped in the stream would
    // shift the later ones and fail the comparison.
    data.m_fields = {CStr(u"a"), CStr(), CStr(u"ccc"), CStr(), CStr(u"e")};
    std::ostringstream out;
    ASSERT_TRUE(data.Write(out));
    EXPECT_EQ(out.str().size(), data.GetStreamSize());
    EXPECT_EQ(out.str()[0], 1); // version
    CProblemDiagnosticData back(nullptr);
    std::istringstream in(out.str());
    ASSERT_TRUE(back.Read(in));
    EXPECT_EQ(back.m_fields, data.m_fields);
    // Month and day carry no leading zero: 3 and 5 give 2024-3-5.
    EXPECT_EQ(NProblemDiagnostic::ProposedArchiveName(CStr(u"1234"), 2024, 3, 5), CStr(u"Diagnostics 1234 2024-3-5"));
}

} // namespace

} // namespace problem_diagnostic_test
