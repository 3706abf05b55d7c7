/*
 * Checks the parts behind the file dialogs without running one: a selector's type list, the
 * wording for unreadable files, the filter that decides what is shown, and the picking of several
 * files. The filter combines the selector's masks and type names with a status and type that come
 * from the manager's folder cache, so it is tried first with given values and then over files
 * written to disk. The picking tests record message boxes through a hook and read their results
 * from the vector handed to the selector.
 */
#include <gtest/gtest.h>

#include "files/CFileListSelector.h"
#include "files/CFileSelector.h"
#include "files/filedialog/CDialogEventHandler.h"
#include "files/filedialog/CMMFileFilter.h"
#include "files/tests/ContainerFixture.h"
#include "foundation/CLogger.h"
#include "platform/window/MessageBox.h"
#include "platform/os/TestFolder.h"
#include "platform/window/Window.h"

namespace file_dialog_test {

namespace {

TEST(FileSelectorTypes, TheFirstAddedTypeReplacesTheListOfTheConstruction)
{
    CFileSelector selector(GetFileSelectorSettings(5)); // "*.SMP"
    ASSERT_EQ(selector.GetTypeList().Count(), 1u);
    EXPECT_EQ(selector.GetTypeList().At(0).mask, CStr(u"*.SMP"));
    // The first added type drops the mask taken from the settings; later ones are appended, so
    // *.SMP has to be added again below.
    selector.AddFileType(2);
    ASSERT_EQ(selector.GetTypeList().Count(), 1u);
    EXPECT_EQ(selector.GetTypeList().At(0).mask, CStr(u"*.MTH"));
    selector.AddCombinedType(CStr(u"Both")); // a single type: nothing
    EXPECT_EQ(selector.GetTypeList().Count(), 1u);
    selector.AddFileType(1);
    selector.AddFileType(1); // listed already
    selector.AddFileType(58); // outside 1..57
    ASSERT_EQ(selector.GetTypeList().Count(), 2u);
    // With two types listed, the combined one goes in front and joins their masks in list order,
    // which takes the count from 2 to 3.
    selector.AddCombinedType(CStr(u"Both"));
    ASSERT_EQ(selector.GetTypeList().Count(), 3u);
    EXPECT_EQ(selector.GetTypeList().At(0).mask, CStr(u"*.MTH; *.SMP"));
    // The combined entry at index 0 matches x.smp as well, yet the name comes from the single
    // type. Case is ignored in the match.
    EXPECT_EQ(selector.GetTypeList().TypeNameFor(CStr(u"/d/x.smp")), CStr(1331));
    EXPECT_TRUE(selector.GetTypeList().MatchesAnyType(CStr(u"a.mth")));
    EXPECT_FALSE(selector.GetTypeList().MatchesAnyType(CStr(u"a.txt")));
}

TEST(FileSelectorTypes, ANameWithoutExtensionGetsTheCurrentTypes)
{
    CFileSelector selector(GetFileSelectorSettings(5));
    EXPECT_EQ(selector.CompleteExtension(CStr(u"/d/data")), CStr(u"/d/data.SMP"));
    // An extension that matches in another case is kept as typed, neither doubled nor rewritten.
    EXPECT_EQ(selector.CompleteExtension(CStr(u"/d/data.smp")), CStr(u"/d/data.smp"));
    CFileSelector any(GetFileSelectorSettings(13)); // "*.*"
    // The mask *.* names no extension that could be added, so the path comes back unchanged.
    EXPECT_EQ(any.CompleteExtension(CStr(u"/d/data")), CStr(u"/d/data"));
}

// A file the listing cannot read as a sample is named by what it is where
// the program itself writes such files: its reports, workbooks and PDF files
// are no damaged samples.
TEST(FileDialogTypes, TheProgramsOwnOutputsAreNamedByTheirKind)
{
    OsTempFolder folder;
    const struct {
        const char* name;
        // A plain C string, so the content of a case ends at its first zero byte.
        const char* bytes;
        const char* shown;
        // Cases that leave this out use ErrHeader.
        int error = CSubsetFile::ErrHeader;
    } cases[] = {
        {"REPORT.REP", "\x01\x02report", "Report file (REP), not a sample file"},
        {"results.xls", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", "Excel workbook (XLS), not a sample file"},
        {"Report.PDF", "%PDF-1.4\n", "PDF document, not a sample file"},
        {"notes.SMP", "Run notes, typed in an editor\n", "Text file, not a sample file"},
        {"bad.SMP", "\x01\x02\x03\x04", "Damaged or not a sample file", CSubsetFile::ErrBlockHeader},
    };
    // notes.SMP and bad.SMP share an extension but not a text, so the extension alone does not
    // decide the wording.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CFileSpec fspec{CStr::FromUtf8(folder.Write(c.name, c.bytes))};
        EXPECT_EQ(CDialogEventHandler::UnreadableFileType(fspec, c.error).ToUtf8(), c.shown);
    }
}

TEST(FileFilter, StatusMasksAndTypeNames)
{
    CFileManager manager(CStr(u"7310Chemi"), 1);
    manager.SetFamilyList({{0, CStr(u"7180Chemi"), 1}});
    CFileSelector selector(GetFileSelectorSettings(5));
    selector.AddAcceptedTypeName(CStr(u"Imported"));
    // Written in another case than the type in the rows below, which must be excluded all the
    // same.
    selector.ExcludeTypeName(CStr(u"7180CHEMI"));
    struct Case {
        uint32_t mask;
        int32_t status;
        const char16_t* type;
        bool shown;
    };
    // The rows with a nonzero mask fit a bit test on the status both as stored and as mapped. Mask
    // 16 takes 256 because 256 maps to 16, and mask 256 takes it as stored, but mask 256 refuses
    // 16, since the mapping runs one way. Mask 1 takes 255 because they share bit 1.
    const Case cases[] = {
        {0, 255, u"", false},         // no status: hidden without a mask
        {1, 255, u"", true},
        {0, 16, u"", true},
        {0, 128, u"", false},
        {16, 256, u"", true},         // 256 is the older code of 16
        {256, 256, u"", true},
        {256, 16, u"", false},
        {8, 16, u"", false},
        {0, 1, u"7310Chemi", true},   // the program's own type
        {0, 1, u"7180Chemi", false},  // excluded, whatever its family
        {0, 1, u"imported", true},    // accepted (case ignored)
        {0, 1, u"Other", false},
    };
    for (const Case& c : cases) {
        // The mask is fixed at construction, so each case needs its own filter.
        CMMFileFilter filter(&selector, c.mask, &manager);
        EXPECT_EQ(filter.IncludeByAttributes(c.status, CStr(c.type)), c.shown)
            << c.mask << " " << c.status << " " << CStr(c.type).ToUtf8();
    }
    CMMFileFilter filter(&selector, 0, &manager);
    EXPECT_TRUE(filter.IncludeItem(CStr(u"/d/folder.txt"), true)); // folders always
    // A link passes although its extension is not in the type list, unlike notes.txt below.
    EXPECT_TRUE(filter.IncludeItem(CStr(u"/d/link.lnk"), false));
    EXPECT_FALSE(filter.IncludeItem(CStr(u"/d/notes.txt"), false)); // not a listed type
}

TEST(FileFilter, StatusAndTypeComeFromTheFolderCache)
{
    ContainerTest t;
    t.manager.SetFamilyList({{0, CStr(u"7310Chemi"), 1}});
    // The two files differ in name and status only, so the status must be what hides the second.
    for (const auto& [name, status] : {std::pair<const char*, const char16_t*>{"ok.SMP", u"16"}, {"hidden.SMP", u"128"}}) {
        Hub quiet;
        CSubsetFile f(&quiet, CFileSpec(t.PathOf(name)), HubKey(), 2);
        f.SetAttributeText(0, CStr(u"7310Chemi"));
        f.SetAttributeText(3, CStr(status));
        ASSERT_EQ(1, f.WriteSubset(f.GetAttributes()));
    }
    std::vector<FileListRow> rows;
    // The files have to be written before this listing, which brings their attributes into the
    // folder cache; the rows returned are not used further.
    ASSERT_EQ(0, t.manager.ListFileAttributes(CFileSpec(t.PathOf("")), rows, {}, {}));
    CFileSelector selector(GetFileSelectorSettings(5));
    CMMFileFilter filter(&selector, 0, &t.manager);
    EXPECT_TRUE(filter.IncludeItem(t.PathOf("ok.SMP"), false));
    EXPECT_FALSE(filter.IncludeItem(t.PathOf("hidden.SMP"), false));
    EXPECT_FALSE(filter.IncludeItem(t.PathOf("uncached.SMP"), false)); // no status: 255
}

struct FileListPicking : ::testing::Test {
    std::vector<std::u16string> boxes;
    void SetUp() override
    {
        // Answers at once and keeps the text, so that no box waits for a user.
        plat::SetMessageBoxHook([this](const plat::MessageBoxRequest& r) {
            boxes.push_back(r.text);
            return plat::MsgAnswer::Ok;
        });
        CLogger::Get().Reset(); // nothing left over from earlier tests
        CLogger::Get().Open();
        // The hook is in place before the log opens, so a box from the opening would be recorded
        // too; the tests compare the list exactly and must start with it empty.
        boxes.clear();
    }
    void TearDown() override
    {
        plat::SetMessageBoxHook(nullptr);
        CLogger::Get().Reset();
    }
    // Makes count paths numbered from the given start: Files(100, 3) gives f100, f101 and f102.
    // The tests do not create these files.
    static std::vector<CStr> Files(int from, int count)
    {
        std::vector<CStr> files;
        for (int i = from; i < from + count; ++i)
            files.push_back(CStr::FromUtf8("/d/f" + std::to_string(i) + ".SMP"));
        return files;
    }
};

TEST_F(FileListPicking, AtMost25ShowsTheLimitOnceAndStopsAdding)
{
    // 24 of 25 leaves room for one: of the three files offered below f100 goes in, and the two
    // refused ones share a single message.
    std::vector<CStr> picked = Files(0, 24);
    CFileListSelector selector(GetFileSelectorSettings(12), picked, 0, CFileSpec(), nullptr, 25);
    selector.UpdateButtons();
    EXPECT_TRUE(selector.IsAddEnabled());
    EXPECT_EQ(selector.AddPicked(Files(100, 3)), 1);
    ASSERT_EQ(picked.size(), 25u);
    EXPECT_EQ(picked.front(), CStr(u"/d/f100.SMP")); // nothing selected: at the front
    EXPECT_EQ(boxes, (std::vector<std::u16string>{u"At most 25 files can be chosen."}));
    EXPECT_FALSE(selector.IsAddEnabled());
    // Picked files are compared without regard to case.
    EXPECT_TRUE(selector.IsPicked(CStr(u"/D/F100.smp")));
    // Removing makes room again; a file removed is no longer picked.
    EXPECT_EQ(selector.RemovePicked({0}), 1);
    EXPECT_FALSE(selector.IsPicked(CStr(u"/d/f100.SMP")));
    EXPECT_TRUE(selector.IsAddEnabled());
    EXPECT_EQ(selector.RemovePicked({}), 0);
    boxes.clear();
    // The list goes from 24 back to exactly 25, which reaches the limit without exceeding it, so
    // no message appears.
    EXPECT_EQ(selector.AddPicked(Files(200, 1), 3), 1); // before the selected row 3
    EXPECT_EQ(picked[3], CStr(u"/d/f200.SMP"));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(selector.AddPicked({}), 0);
}

TEST_F(FileListPicking, ArrowKeysMoveARowWithinTheList)
{
    std::vector<CStr> picked = Files(0, 3);
    CFileListSelector selector(GetFileSelectorSettings(12), picked, 0, CFileSpec(), nullptr, -1);
    // Up on the first row and Down on the last return 1, so the key counts as handled although the
    // list stays as it is. Down on row 0 moves f0 to row 1, and Home returns 0 as a key not
    // handled here.
    EXPECT_EQ(selector.OnKey(plat::Key::Up, 0), 1);
    EXPECT_EQ(picked, Files(0, 3));
    EXPECT_EQ(selector.OnKey(plat::Key::Down, 2), 1);
    EXPECT_EQ(picked, Files(0, 3));
    EXPECT_EQ(selector.OnKey(plat::Key::Down, 0), 1);
    EXPECT_EQ(picked[1], CStr(u"/d/f0.SMP"));
    EXPECT_EQ(selector.OnKey(plat::Key::Home, 1), 0);
}

} // namespace

} // namespace file_dialog_test
