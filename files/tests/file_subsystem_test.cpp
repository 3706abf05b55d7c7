/*
 * Checks the lookup tables for file types, selector settings and status values, then starts the
 * file subsystem on a temporary program folder and follows its options and folder records from the
 * profile and back. A test writes the profile through Start, which then creates the defaults, the
 * subsystem and its folders in that order. Option commands write their value at once, whereas
 * folder records are read back after the subsystem object has been destroyed. Message boxes,
 * password answers and the password clock are replaced by hooks that refer to the fixture and are
 * removed in TearDown.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "services/CDefaults.h"
#include "services/COptionKeyNotify.h"
#include "files/COptionsPassword.h"
#include "files/CFileSelector.h"
#include "files/CFileSubsystem.h"
#include "files/CFileTypeData.h"
#include "foundation/CIniFile.h"
#include "foundation/CLogger.h"
#include "platform/os/Process.h"
#include "platform/os/TestFolder.h"
#include "platform/password/PasswordHash.h"
#include "platform/window/MessageBox.h"

namespace file_subsystem_test {

namespace {

TEST(FileTypes, LookupsTakeTheFirstMatchAndFallBackToTheNoTypeEntry)
{
    struct ByCode {
        int32_t code;
        int index;
    };
    // The index is not the code: code 5 sits at index 4 and code 41 at index 9. Codes without an
    // entry of their own, here 19 and 99, give index 0, the same as code 0.
    for (const ByCode& c : {ByCode{19, 0}, ByCode{99, 0}, ByCode{0, 0}, ByCode{1, 1}, ByCode{5, 4}, ByCode{41, 9},
                            ByCode{58, 57}}) {
        const SFileTypeEntry& e = CFileTypeData::FindByCode(c.code);
        EXPECT_EQ(CFileTypeData::IndexOf(e), c.index) << c.code;
    }
    const SFileTypeEntry& none = CFileTypeData::FindByCode(19);
    EXPECT_EQ(none.mask, CStr());
    EXPECT_EQ(none.nameTextId, -1);
    EXPECT_EQ(none.docKind, 9);

    // Masks match whatever the case, and d.svt-093 shows an extension with a hyphen. In
    // /dir.v2/noext the dot belongs to the folder, so the file counts as having no extension.
    const std::pair<const char16_t*, int32_t> files[] = {
        {u"/data/Run 1.smp", 1}, {u"/data/a.SMP", 1}, {u"b.xls", 27}, {u"c.txt", 25},  {u"/x/any.lst", 14},
        {u"report.REP", 26},     {u"d.svt-093", 20},  {u"noext", 0},  {u"/dir.v2/noext", 0}};
    for (const auto& [path, code] : files)
        EXPECT_EQ(CFileTypeData::FindByFile(CStr(path)).code, code) << CStr(path).ToUtf8();
    EXPECT_EQ(CFileTypeData::IndexOf(CFileTypeData::FindByFile(CStr(u"noext"))), 0);

    // Kind 9 leads to code 0 because the no-type entry itself carries docKind 9. Kind 0 is a real
    // kind and leads to code 5, the entry at index 4.
    const std::pair<int32_t, int32_t> kinds[] = {{5, 1}, {3, 2}, {0, 5}, {8, 7}, {9, 0}};
    for (const auto& [kind, code] : kinds)
        EXPECT_EQ(CFileTypeData::FindByDocKind(kind).code, code) << kind;
    EXPECT_EQ(CFileTypeData::IndexOf(CFileTypeData::FindByDocKind(0)), 4);
}

TEST(SelectorSettings, KindsGiveTheirFirstRowOrRowOne)
{
    const FileSelectorSettings seven = GetFileSelectorSettings(7);
    EXPECT_EQ(seven.kind, 7);
    EXPECT_EQ(seven.formTemplateId, 1076); // row 7, never row 11
    EXPECT_EQ(seven.showDestinationDialog, 1);
    // Kinds without a row get the whole of row 1, its kind included, so the caller sees 1 and not
    // the number it asked for.
    for (int kind : {14, 20, 0}) {
        const FileSelectorSettings s = GetFileSelectorSettings(kind);
        EXPECT_EQ(s.kind, 1) << kind;
        EXPECT_EQ(s.multiSelect, 1) << kind;
    }
    const FileSelectorSettings folder = GetFileSelectorSettings(13);
    EXPECT_EQ(folder.fileMask, CStr(u"*.*"));
    EXPECT_EQ(folder.destinationPath, CStr(u"*.RPT"));
    const FileSelectorSettings save = GetFileSelectorSettings(16);
    EXPECT_EQ(save.allowOverwrite, 1);
    EXPECT_EQ(save.fileMask, CStr(u"*.STB"));
    EXPECT_EQ(save.acceptAnyType, 0);
}

TEST(SelectorSettings, StatusValuesAndTheStatusList)
{
    // 256 and 512 are translated to 16 and 32; the other values pass through unchanged.
    const std::pair<int32_t, int32_t> mapped[] = {{256, 16}, {512, 32}, {300, 300}, {200, 200}, {16, 16}};
    for (const auto& [in, out] : mapped)
        EXPECT_EQ(MapStatusValue(in), out) << in;
    // The entry with -1 ends the table and is not stored, which leaves two filters.
    const SStatusFilterEntry table[] = {{1506, 1}, {1509, 8}, {0, -1}};
    ReplaceStatusList(table);
    ASSERT_EQ(GetStatusFilters().size(), 2u);
    EXPECT_EQ(GetStatusText(8), CStr(1509));
    // A status without an entry in the list gives an empty text.
    EXPECT_TRUE(GetStatusText(16).IsEmpty());
    EXPECT_EQ(LoadStatusList(), 2u); // not empty: kept
}

// A program folder with its profile and the defaults of the run.
struct FileSubsystemTest : ::testing::Test {
    OsTempFolder tmp;
    std::vector<std::u16string> boxes;
    // Held by pointer so that a test can destroy the subsystem midway and look at what it wrote on
    // the way out.
    std::unique_ptr<CFileSubsystem> files;
    int64_t now = 1'000'000; // the options password's clock

    std::string ProgramFile() const { return tmp.Path("palisor"); }
    std::string ProfileFile() const { return tmp.Path("palisor.INI"); }
    void SetUp() override
    {
        COptionsPassword::SetClockForTesting([this] { return now; });
        // The wait after a wrong password is shared by the whole process; left alone, a wrong try
        // in one test could hold up the next.
        COptionsPassword::ResetThrottleForTesting();
        COptionKeyNotify::ResetAllForTesting();
        plat::SetMessageBoxHook([this](const plat::MessageBoxRequest& r) {
            boxes.push_back(r.text);
            return plat::MsgAnswer::Ok;
        });
        // Reports made while no log was open wait for the next open: those
        // an earlier test left are not this run's.
        CLogger::Get().Reset();
        CLogger::Get().Open();
    }
    void TearDown() override
    {
        // The subsystem was created after the defaults and goes before them. Its destruction still
        // writes the profile, so the temporary folder must exist too.
        files.reset();
        COptionsPassword::SetAnswererForTesting(nullptr);
        COptionsPassword::SetClockForTesting(nullptr);
        COptionsPassword::ResetThrottleForTesting();
        CDefaults::Destroy();
        plat::SetMessageBoxHook(nullptr);
        CLogger::Get().Reset();
        COptionKeyNotify::ResetAllForTesting();
    }
    // privateLines continue the open [private] section, so moreSections must bring their own
    // headers, and privateLines must end with a line break when sections follow. The old profile
    // is overwritten.
    void Start(const std::string& privateLines, const std::string& moreSections = "")
    {
        // A whole profile of a program without units, as a fresh start
        // writes it, then the test's own lines.
        std::ofstream(ProfileFile(), std::ios::trunc) << "[private]\nUnits=0\n" << privateLines << moreSections;
        CDefaults::Create(CFileSpec(CStr::FromUtf8(ProgramFile())));
        files = std::make_unique<CFileSubsystem>(CStr(u"7310Chemi"));
        // Static calls such as ReportDest and GetDirectoryInfo take no object, so the instance has
        // to be registered before tests use them.
        CFileSubsystem::Set(files.get());
        // Missing folders are reported during this call, so their messages are already in boxes
        // when Start returns.
        files->InitDirectories();
    }
    // Reads through a CIniFile of its own and not through the subsystem, so it shows what was
    // written. The default "(none)" tells a missing key from an empty value.
    std::string Value(const char* section, const char* key)
    {
        CStr v;
        CIniFile(CFileSpec(CStr::FromUtf8(ProfileFile())))
            .GetString(CStr::FromUtf8(section), CStr::FromUtf8(key), v, 600, CStr(u"(none)"));
        return v.ToUtf8();
    }
};

TEST_F(FileSubsystemTest, AnEmptyProfileGivesTheDefaultOptions)
{
    // The number of queues is compared with a count taken beforehand, because other code in the
    // process may hold some too. The subsystem adds 3 and must give them back when destroyed.
    const size_t queuesBefore = IdleQueueCount();
    Start("");
    EXPECT_EQ(IdleQueueCount(), queuesBefore + 3);
    EXPECT_EQ(files->IsValid(), 1);
    EXPECT_EQ(files->GetUserType(), 0);
    EXPECT_FALSE(files->IsRestrictedUser());
    EXPECT_EQ(files->GetShowDegasConditions(), 1);
    EXPECT_EQ(files->GetWarnIfNoShield(), 1);
    EXPECT_EQ(files->GetAlwaysOpenEditView(), 0);
    EXPECT_EQ(CFileSubsystem::ReportDest(), 0);
    EXPECT_EQ(CFileSubsystem::ListDest(), 0);
    EXPECT_EQ(CFileSubsystem::PrintDest(), 0);
    // Of the four destinations this one does not default to 0.
    EXPECT_EQ(CFileSubsystem::ExportDest(), 2);
    EXPECT_FALSE(files->IsSplashEnabled());
    EXPECT_EQ(files->GetDefaultDocument(0), nullptr);
    files.reset();
    EXPECT_EQ(IdleQueueCount(), queuesBefore);
}

TEST_F(FileSubsystemTest, OutOfRangeOptionsReadAsZero)
{
    // ExportDest=7 reads as 0 and not as its default 2, so a value out of range is not treated
    // like a missing key. RestrictUser=5 is not reset to 0: it counts as restricted.
    Start("UserType=2\nExportDest=7\nReportDest=1\nRestrictUser=5\n");
    EXPECT_EQ(files->GetUserType(), 0);
    EXPECT_EQ(CFileSubsystem::ExportDest(), 0);
    EXPECT_EQ(CFileSubsystem::ReportDest(), 1);
    EXPECT_TRUE(files->IsRestrictedUser());
}

TEST_F(FileSubsystemTest, CodesAndDocumentKindsLeadToTheirRecords)
{
    Start("");
    EXPECT_EQ(files->GetDirectoryInfoForCode(26).name, CStr(u"StartDirectoryInfo"));
    EXPECT_EQ(files->GetDirectoryInfoForCode(1).name, CStr(u"SampleDirectoryInfo"));
    // Code 3 has no record and leads to the shared fallback, compared by address below. Document
    // kind 3 is a different number space and does lead to the method record.
    const CFileSelectorInfo& fallback = files->GetDirectoryInfoForCode(3);
    EXPECT_TRUE(fallback.name.IsEmpty());
    EXPECT_EQ(fallback.missingFolderTextId, 1944);
    EXPECT_EQ(&fallback, &FallbackSelectorInfo());
    EXPECT_EQ(files->GetDirectoryInfoForDocKind(5).name, CStr(u"SampleDirectoryInfo"));
    EXPECT_EQ(files->GetDirectoryInfoForDocKind(3).name, CStr(u"MethodDirectoryInfo"));
    // The program's data folders are made at start and are the browse
    // folders.
    EXPECT_EQ(files->GetDirectoryForDocKind(5), CStr::FromUtf8(tmp.Path("data/")));
    EXPECT_EQ(files->GetDirectoryForDocKind(3), CStr::FromUtf8(tmp.Path("param/")));
    EXPECT_TRUE(std::filesystem::is_directory(tmp.Path("service/userdiag")));
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? std::string() : CStr(boxes[0]).ToUtf8());
    // A record number outside the table gives the fallback's text as well, not a failure.
    EXPECT_EQ(CFileSubsystem::GetDirectoryInfo(99).missingFolderTextId, 1944);
}

TEST_F(FileSubsystemTest, FolderRecordsLoadTheirSettingsAndAreWrittenAtExit)
{
    // This folder is made before Start, while gone/ never is: the start checks whether the folders
    // in the profile exist.
    std::filesystem::create_directories(tmp.Path("mine"));
    Start("", "[SampleDirectoryInfo]\nStatus=16\nSortColumn=2\nSortAscending=1\nDirectory=" + tmp.Path("mine/") +
                  "\n[MethodDirectoryInfo]\nDirectory=" + tmp.Path("gone/") + "\n");
    const CFileSelectorInfo& samples = CFileSubsystem::GetDirectoryInfo(1);
    EXPECT_EQ(samples.status, 16);
    EXPECT_EQ(samples.sortColumn, 2);
    EXPECT_EQ(samples.sortAscending, 1);
    EXPECT_EQ(samples.GetBrowseFolder(), CStr::FromUtf8(tmp.Path("mine/")));
    // The profile gives a bare folder; the record adds its own mask as the file name.
    EXPECT_EQ(samples.folder.GetFileName(), CStr(u"*.SMP"));
    // A folder that is gone is reported with the record's text and replaced.
    bool reported = false;
    // The path is looked for inside the message, since the text around it comes from the record.
    for (const auto& b : boxes)
        reported = reported || CStr(b).ToUtf8().find(tmp.Path("gone/")) != std::string::npos;
    EXPECT_TRUE(reported);
    EXPECT_EQ(CFileSubsystem::GetDirectoryInfo(2).GetBrowseFolder(), CStr::FromUtf8(tmp.Path("param/")));
    // The fallback record never changes.
    CFileSelectorInfo copy = FallbackSelectorInfo();
    // The copy refuses the new folder too, so the protection goes along with a copied record.
    copy.SetFolderUnlessLibrary(CStr(u"/elsewhere/"));
    EXPECT_EQ(copy.folder.GetFullPath(), FallbackSelectorInfo().folder.GetFullPath());
    // Destroying the subsystem writes the records and the options.
    files.reset();
    EXPECT_EQ(Value("SampleDirectoryInfo", "Status"), "16");
    EXPECT_EQ(Value("SampleDirectoryInfo", "Directory"), "mine/");
    // The profile had no ExportDest line, so defaults are written out as well.
    EXPECT_EQ(Value("private", "ExportDest"), "2");
    EXPECT_EQ(Value("private", "UserType"), "0");
}

// Folders under the program folder are stored relative to it and so follow
// the program folder when it moves; a folder elsewhere is stored in full.
TEST_F(FileSubsystemTest, FoldersUnderTheProgramFolderMoveWithIt)
{
    // Not under the program folder, so a path to it cannot be stored relative to that.
    OsTempFolder outside;
    std::filesystem::create_directories(tmp.Path("mine/deeper"));
    // Three cases: a folder two levels below the program folder, one outside it, and the program
    // folder itself, which is stored as "./".
    Start("", "[SampleDirectoryInfo]\nDirectory=" + tmp.Path("mine/deeper/") + "\n[MethodDirectoryInfo]\nDirectory=" +
                  outside.Folder() + "\n[ZTableDirectoryInfo]\nDirectory=" + tmp.Folder() + "\n");
    files.reset();
    CDefaults::Destroy();
    EXPECT_EQ(Value("SampleDirectoryInfo", "Directory"), "mine/deeper/");
    EXPECT_EQ(Value("MethodDirectoryInfo", "Directory"), outside.Folder());
    EXPECT_EQ(Value("ZTableDirectoryInfo", "Directory"), "./");
    // This record had no section in the profile; its default folder is stored relative as well.
    EXPECT_EQ(Value("ParamDirectoryInfo", "Directory"), "param/");

    // The program folder moves: its profile finds the moved folders.
    OsTempFolder moved;
    // A copy and not a move, so the old folders still exist. A path that kept pointing at them
    // would raise no message, which is why the exact paths are compared below.
    std::filesystem::copy(tmp.Folder(), moved.Folder(), std::filesystem::copy_options::recursive);
    CDefaults::Create(CFileSpec(CStr::FromUtf8(moved.Path("palisor"))));
    // Repeats the steps of Start by hand, because Start would overwrite the copied profile.
    files = std::make_unique<CFileSubsystem>(CStr(u"7310Chemi"));
    CFileSubsystem::Set(files.get());
    boxes.clear();
    files->InitDirectories();
    EXPECT_EQ(CFileSubsystem::GetDirectoryInfo(1).GetBrowseFolder(), CStr::FromUtf8(moved.Path("mine/deeper/")));
    EXPECT_EQ(CFileSubsystem::GetDirectoryInfo(2).GetBrowseFolder(), CStr::FromUtf8(outside.Folder()));
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? std::string() : CStr(boxes[0]).ToUtf8());
}

TEST_F(FileSubsystemTest, UserTypeCommandsAskOnlyWhereTheyMust)
{
    Start("OptionPresentationPassword=" + plat::HashPassword("Lab") + "\n");
    int asked = 0;
    std::vector<std::optional<CStr>> answers;
    // Counts the questions and hands out the prepared answers in order; once they run out it
    // returns no value, which stands for a cancelled question.
    COptionsPassword::SetAnswererForTesting([&](int) -> std::optional<CStr> {
        ++asked;
        if (answers.empty())
            return std::nullopt;
        auto a = answers.front();
        answers.erase(answers.begin());
        return a;
    });
    files->OnOptionCommand(1092); // not restricted: no question
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(files->GetUserType(), 1);
    EXPECT_EQ(Value("private", "UserType"), "1");
    answers = {CStr(u"Lab")};
    // Accepting this command also sets the user type from 1 back to 0, the value the refused
    // command further down must leave alone.
    files->OnOptionCommand(1093); // set mode: asked, accepted
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(files->IsRestrictedUser());
    EXPECT_EQ(Value("private", "RestrictUser"), "1");
    files->OnOptionCommand(1093); // restricted already: no question
    EXPECT_EQ(asked, 1);
    // A refused password changes nothing, in the options or the profile.
    answers = {CStr(u"lab"), std::nullopt};
    files->OnOptionCommand(1095);
    EXPECT_EQ(asked, 3);
    EXPECT_TRUE(files->IsRestrictedUser());
    EXPECT_EQ(files->GetUserType(), 0);
    EXPECT_EQ(Value("private", "UserType"), "0");
    EXPECT_EQ(Value("private", "RestrictUser"), "1");
    now += 60; // past the wait after the wrong try
    answers = {CStr(u"Lab")};
    // Once accepted, this command lifts the restriction and sets the user type to 1 together.
    files->OnOptionCommand(1095);
    EXPECT_FALSE(files->IsRestrictedUser());
    EXPECT_EQ(files->GetUserType(), 1);
}

TEST_F(FileSubsystemTest, SplashCommandWritesOneForAnythingButOne)
{
    // The command compares with 1 and does not test for zero: 5 becomes 1 at the first call, and 1
    // becomes 0 at the second.
    Start("ShowSplash=5\n");
    files->OnOptionCommand(1096);
    EXPECT_EQ(Value("private", "ShowSplash"), "1");
    EXPECT_TRUE(files->IsSplashEnabled());
    files->OnOptionCommand(1096);
    EXPECT_EQ(Value("private", "ShowSplash"), "0");
}

} // namespace

} // namespace file_subsystem_test
