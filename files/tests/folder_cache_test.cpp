/*
 * Checks the attribute cache of a folder against real containers in temporary folders: what a
 * listing returns, what it stores in the folder's SQLite database and when it reads a file again.
 * MakeFile writes samples through a hub of its own, so a listing has to find each change by
 * itself, and SetTime fixes the file's time where the outcome depends on it. Listings mostly go
 * through a CFileManager; a second manager on the same database plays a program started again.
 * QueryRows looks at the database over its own connection and so shows what was stored, not what a
 * cache remembers. Two long random runs compare the cache with plain maps.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <utime.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>

#include "files/CFAttrCache.h"
#include "files/tests/ContainerFixture.h"
#include "foundation/CLogger.h"
#include "platform/os/Files.h"
#include "platform/os/Process.h"
#include "platform/testing/FileSizeLimit.h"
#include "platform/window/MessageBox.h"

namespace folder_cache_test {

namespace {

// Rows of one SQL query as "a|b|c" texts.
std::vector<std::string> QueryRows(const std::string& database, const std::string& sql)
{
    // A database that does not open and a statement that does not compile both give an empty list,
    // the same as a query that finds nothing.
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open(database.c_str(), &db) != SQLITE_OK) {
        // SQLite hands out a handle even when opening fails, and it has to be closed all the same.
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* s = nullptr;
    // A statement without results runs here too: an INSERT is carried out by the first step, which
    // returns no row. Attribute5IsNeverLoaded relies on this to plant a row.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK)
        while (sqlite3_step(s) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(s); ++c) {
                const auto* t = sqlite3_column_text(s, c);
                // The bar goes before each column but the first, and NULL becomes an empty text:
                // the values a, NULL, 3 give "a||3".
                row += (c ? "|" : "") + std::string(t ? reinterpret_cast<const char*>(t) : "");
            }
            rows.push_back(row);
        }
    // The statement goes first, as sqlite3_close refuses a connection that still has one. After a
    // failed prepare the pointer is null, which finalize accepts.
    sqlite3_finalize(s);
    sqlite3_close(db);
    return rows;
}

// The fixture adds helpers for making samples, dating them and listing their folder. The helpers
// with assertions return void, and a failed ASSERT in them leaves the helper, not the test that
// called it.
class FolderCache : public ::testing::Test, public ContainerTest {
protected:
    // A listing takes only files whose type is in this list, so it must be set before the first
    // one. Managers that a test makes itself need it as well.
    void SetUp() override { manager.SetFamilyList({{0, CStr(u"7310Chemi"), 1}, {0, CStr(u"7180Chemi"), 1}}); }
    // The question is static and would outlive the test, along with a lambda that refers to the
    // test's local variables.
    void TearDown() override { CFAttrCache::SetReReadQuestionForTesting(nullptr); }

    // A container with its attributes, written without telling any cache.
    void MakeFile(const std::string& name, const char16_t* type = u"7310Chemi", const char16_t* status = u"16",
                  const char16_t* description = u"")
    {
        // Used on a name that exists, this rewrites that file's attributes in place rather than
        // making a new file.
        Hub quiet;
        CSubsetFile f(&quiet, CFileSpec(PathOf(name)), HubKey(), 2);
        ASSERT_TRUE(f.IsOpen());
        // Attribute 0 is the type by which the families choose files, 3 the status and 4 the
        // description. They stay in memory until WriteSubset.
        f.SetAttributeText(0, CStr(type));
        f.SetAttributeText(3, CStr(status));
        f.SetAttributeText(4, CStr(description));
        ASSERT_EQ(1, f.WriteSubset(f.GetAttributes()));
    }
    void SetTime(const std::string& name, time_t when)
    {
        // Sets the access and the modification time, in whole seconds. Two writes given the same
        // value cannot be told apart by their modification time.
        struct utimbuf times{when, when};
        ASSERT_EQ(0, utime(folder.Path(name).c_str(), &times));
    }
    CFileSpec Folder() const { return CFileSpec(PathOf("")); }
    std::vector<FileListRow> List(CFileManager& m)
    {
        std::vector<FileListRow> rows;
        // A failed listing is reported here and the rows come back all the same, so a test sees
        // the failure next to its own.
        EXPECT_EQ(0, m.ListFileAttributes(Folder(), rows, {}, {}));
        return rows;
    }
    std::vector<std::string> Names(const std::vector<FileListRow>& rows)
    {
        std::vector<std::string> names;
        for (const FileListRow& r : rows)
            names.push_back(r.fileName.ToUtf8());
        return names;
    }
    std::string Database() const { return CFAttrCache::DatabasePathOf(Folder().GetFolderPath()); }
    // a.SMP, b.SMP and c.SMP with one old time, listed once: the folder's cache.
    CFAttrCache* ListThreeOldFiles()
    {
        for (const char* name : {"a.SMP", "b.SMP", "c.SMP"}) {
            MakeFile(name);
            SetTime(name, 1'600'000'000);
        }
        List(manager);
        // This is the cache that later List(manager) calls go through, so its counters can be
        // watched from outside. It is null when the folder has no cache of this kind, which the
        // callers check.
        return dynamic_cast<CFAttrCache*>(manager.GetAttributeCache(Folder()));
    }
};

TEST_F(FolderCache, ANewFolderGetsTheDatabaseWithBothTablesAndListsItsFiles)
{
    MakeFile("b.SMP", u"7310Chemi", u"16", u"Alumina");
    MakeFile("a.SMP", u"7180Chemi", u"x");
    // A sound container, but its type belongs to no family; notes.txt below is no container at
    // all. Neither may show up in the listing.
    MakeFile("other.SMP", u"9999Other");
    folder.Write("notes.txt", "no container");
    const auto rows = List(manager);
    ASSERT_TRUE(std::filesystem::exists(Database()));
    EXPECT_EQ(QueryRows(Database(), "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"),
              (std::vector<std::string>{"Attributes", "FileStamps", "LastModified"}));
    // Only the families' files, in name order; the folder is the manager's.
    ASSERT_EQ(Names(rows), (std::vector<std::string>{"a.SMP", "b.SMP"}));
    EXPECT_EQ(rows[1].description, CStr(u"Alumina"));
    EXPECT_EQ(rows[1].typeName, CStr(u"7310Chemi"));
    EXPECT_EQ(rows[1].status, 16);
    EXPECT_EQ(rows[0].status, 0); // not a number
    EXPECT_EQ(rows[1].folder, Folder().GetFolderPath());
    EXPECT_EQ(rows[1].lastWriteTime, CFileSpec(PathOf("b.SMP")).GetLastWriteTime());

    // A database of an older version, without the stamps, gets their table
    // at its next use and keeps its rows.
    sqlite3* db = nullptr;
    // The table is dropped over a separate connection, behind the cache's back, which leaves the
    // database as a version without stamps would have made it.
    ASSERT_EQ(sqlite3_open(Database().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "DROP TABLE FileStamps", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    // A new manager is needed because the first one already has its cache in memory. This one has
    // to start from the stored rows.
    CFileManager again(CStr(u"7310Chemi"), 0);
    again.SetFamilyList(manager.GetFamilyList());
    const auto listedAgain = List(again);
    ASSERT_EQ(Names(listedAgain), (std::vector<std::string>{"a.SMP", "b.SMP"}));
    EXPECT_EQ(listedAgain[1].description, CStr(u"Alumina"));
    EXPECT_EQ(QueryRows(Database(), "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"),
              (std::vector<std::string>{"Attributes", "FileStamps", "LastModified"}));
}

// The cache of a folder lives in the user's cache folder, one database per
// folder: listing writes nothing into the listed folder, also when the
// folder cannot be written.
TEST_F(FolderCache, ListingWritesNothingIntoTheFolderAndKeepsOneDatabasePerFolderInTheUsersCache)
{
    MakeFile("a.SMP");
    // A second folder, to see that two folders listed by the same manager do not share a database.
    OsTempFolder other;
    {
        Hub quiet;
        CSubsetFile f(&quiet, CFileSpec(CStr(other.Path("b.SMP"))), HubKey(), 2);
        ASSERT_TRUE(f.IsOpen());
        f.SetAttributeText(0, CStr(u"7310Chemi"));
        ASSERT_EQ(1, f.WriteSubset(f.GetAttributes()));
    }
    // Only the owner's write permission goes; reading and entering the folders still work. Root
    // writes regardless, and then the ListFolder checks below are what shows that nothing was
    // added.
    std::filesystem::permissions(folder.Folder(), std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
    std::filesystem::permissions(other.Folder(), std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
    EXPECT_EQ(Names(List(manager)), std::vector<std::string>{"a.SMP"});
    std::vector<FileListRow> rows;
    EXPECT_EQ(0, manager.ListFileAttributes(CFileSpec(CStr(other.Folder())), rows, {}, {}));
    EXPECT_EQ(Names(rows), std::vector<std::string>{"b.SMP"});
    // Writing is allowed again before anything can end the test, since the temporary folders
    // cannot be emptied without it.
    std::filesystem::permissions(folder.Folder(), std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    std::filesystem::permissions(other.Folder(), std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    EXPECT_EQ(plat::ListFolder(folder.Folder()), std::vector<std::string>{"a.SMP"});
    EXPECT_EQ(plat::ListFolder(other.Folder()), std::vector<std::string>{"b.SMP"});
    // Under $XDG_CACHE_HOME, each folder's own.
    std::string cache;
    ASSERT_TRUE(plat::GetEnv("XDG_CACHE_HOME", &cache));
    const std::string mine = Database();
    const std::string theirs = CFAttrCache::DatabasePathOf(CStr(other.Folder()));
    // rfind with start 0 can only match at the beginning, so this asks whether the path starts
    // with the cache folder.
    EXPECT_EQ(mine.rfind(cache + "/palisor/folders/", 0), 0u) << mine;
    EXPECT_NE(mine, theirs);
    EXPECT_EQ(QueryRows(mine, "SELECT DISTINCT FileName FROM Attributes"), std::vector<std::string>{"a.SMP"});
    EXPECT_EQ(QueryRows(theirs, "SELECT DISTINCT FileName FROM Attributes"), std::vector<std::string>{"b.SMP"});
    // The database lies outside the temporary folder it belongs to, so removing that folder would
    // leave it behind.
    std::filesystem::remove(theirs);
}

// Descriptors of this process open on the file.
int OpenDescriptorsOn(const std::string& path)
{
    int count = 0;
    std::error_code ec;
    // The links under /proc name the file with symbolic links resolved, so the path has to be
    // resolved the same way before comparing.
    const auto target = std::filesystem::canonical(path, ec);
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        // Each entry has its own error code: a descriptor may be closed between being listed and
        // being read, and such an entry is simply not counted.
        std::error_code linkError;
        const auto link = std::filesystem::read_symlink(entry.path(), linkError);
        if (!linkError && link == target)
            ++count;
    }
    return count;
}

TEST_F(FolderCache, LoadingStoredRowsLeavesTheDatabaseClosed)
{
    MakeFile("a.SMP");
    MakeFile("b.SMP");
    ASSERT_EQ(List(manager).size(), 2u); // the rows are stored now
    // Made three times over, so that a connection left open by each load would add up. The
    // manager's own cache is still alive as well, and the 0 below holds for it too.
    for (int i = 0; i < 3; ++i) {
        CFAttrCache cache(manager, Folder(), {{0, CStr(u"7310Chemi"), 1}});
        EXPECT_EQ(cache.GetAttributeText(CFileSpec(PathOf("a.SMP")), 0), CStr(u"7310Chemi"));
    }
    // Each load read the stored rows and closed its connection.
    EXPECT_EQ(OpenDescriptorsOn(Database()), 0);
}

TEST_F(FolderCache, ApostrophesAreStoredAsAsterisksAndNamesWithAsterisksAreLeftOut)
{
    MakeFile("Run'1.SMP");
    // A stored asterisk is read back as an apostrophe, so Run*2.SMP would return as Run'2.SMP, a
    // file that does not exist. That is why the name is left out altogether.
    MakeFile("Run*2.SMP");
    EXPECT_EQ(Names(List(manager)), (std::vector<std::string>{"Run'1.SMP"}));
    EXPECT_EQ(QueryRows(Database(), "SELECT DISTINCT FileName FROM Attributes"),
              (std::vector<std::string>{"Run*1.SMP"}));
    EXPECT_EQ(QueryRows(Database(), "SELECT FileName FROM LastModified"), (std::vector<std::string>{"Run*1.SMP"}));
    // A fresh cache reads it back under its own name.
    CFileManager again(CStr(u"7310Chemi"), 0);
    again.SetFamilyList(manager.GetFamilyList());
    EXPECT_EQ(again.GetFileAttribute(CFileSpec(PathOf("Run'1.SMP")), 0), CStr(u"7310Chemi"));
}

TEST_F(FolderCache, Attribute5IsNeverLoadedAndGoneFilesLoseTheirAttributeRows)
{
    MakeFile("a.SMP");
    MakeFile("b.SMP");
    List(manager);
    // Puts a row for attribute 5 straight into the table, so that its absence later is the work of
    // the loading and not of the storing.
    QueryRows(Database(), "INSERT INTO Attributes VALUES ('a.SMP', 5, 'secret')");
    std::filesystem::remove(folder.Path("b.SMP"));
    CFileManager fresh(CStr(u"7310Chemi"), 0);
    fresh.SetFamilyList(manager.GetFamilyList());
    std::vector<FileAttrValue> values;
    fresh.GetFileAttributes(CFileSpec(PathOf("a.SMP")), values);
    // Without this the loop below would pass on an empty list and show nothing.
    ASSERT_FALSE(values.empty());
    for (const FileAttrValue& v : values)
        EXPECT_NE(v.id, 5);
    EXPECT_TRUE(QueryRows(Database(), "SELECT * FROM Attributes WHERE FileName='b.SMP'").empty());
    // Only the attribute rows go; the deleted file's row in LastModified stays.
    EXPECT_EQ(QueryRows(Database(), "SELECT FileName FROM LastModified WHERE FileName='b.SMP'").size(), 1u);
}

TEST_F(FolderCache, NamesDifferingOnlyInCaseAreListedOnceAndTheCacheFilesNever)
{
    MakeFile("Same.SMP");
    MakeFile("same.SMP");
    // This is a real container of a listed type, so only its name can keep it out of the listing.
    MakeFile("CACHE.ZEL");
    EXPECT_EQ(Names(List(manager)), (std::vector<std::string>{"Same.SMP"}));
}

TEST_F(FolderCache, OnlyChangedFilesAreReadAgain)
{
    CFAttrCache* cache = ListThreeOldFiles();
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->LastReReadCount(), 3);
    List(manager);
    EXPECT_EQ(cache->LastReReadCount(), 0);
    MakeFile("b.SMP", u"7310Chemi", u"32");
    // The new time lies 100 seconds after the stored one, so the change shows in the time alone.
    // The untouched a.SMP and c.SMP are not read, which makes the count 1.
    SetTime("b.SMP", 1'600'000'100);
    const auto rows = List(manager);
    EXPECT_EQ(cache->LastReReadCount(), 1);
    EXPECT_EQ(rows[1].status, 32);
}

// Listing a folder whose files are as stored answers from memory; what
// changes on disk behind the cache's back is still seen at the next listing.
TEST_F(FolderCache, AnUnchangedFolderIsListedWithoutOpeningItsDatabase)
{
    CFAttrCache* cache = ListThreeOldFiles();
    ASSERT_NE(cache, nullptr);
    // A cache made on the stored rows opens its database once.
    CFAttrCache fresh(manager, Folder(), manager.GetFamilyList());
    EXPECT_EQ(fresh.DatabaseOpens(), 1);
    std::vector<FileListRow> rows;
    for (int i = 0; i < 5; ++i) {
        // The same rows go in each time without being cleared, and there are still three names:
        // ListFiles replaces what is in the list instead of adding to it.
        ASSERT_EQ(0, fresh.ListFiles(rows, {}, {}));
        EXPECT_EQ(Names(rows), (std::vector<std::string>{"a.SMP", "b.SMP", "c.SMP"}));
    }
    EXPECT_EQ(fresh.DatabaseOpens(), 1);
    // How often the first listing opened the database is left open here; what counts is that five
    // more listings do not add to it.
    const int opens = cache->DatabaseOpens();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(List(manager).size(), 3u);
    EXPECT_EQ(cache->DatabaseOpens(), opens);
    // Rewritten in place, made, deleted: each seen and stored.
    MakeFile("b.SMP", u"7310Chemi", u"32");
    SetTime("b.SMP", 1'600'000'100);
    MakeFile("d.SMP");
    std::filesystem::remove(folder.Path("a.SMP"));
    ASSERT_EQ(0, fresh.ListFiles(rows, {}, {}));
    ASSERT_EQ(Names(rows), (std::vector<std::string>{"b.SMP", "c.SMP", "d.SMP"}));
    EXPECT_EQ(rows[0].status, 32);
    // Two reads, for the rewritten b.SMP and the new d.SMP. The deletion of a.SMP costs none,
    // though its rows are gone from the table as well.
    EXPECT_EQ(fresh.LastReReadCount(), 2);
    EXPECT_EQ(QueryRows(Database(), "SELECT Value FROM Attributes WHERE FileName='b.SMP' AND AttributeID=3"),
              (std::vector<std::string>{"32"}));
    EXPECT_TRUE(QueryRows(Database(), "SELECT * FROM Attributes WHERE FileName='a.SMP'").empty());
    EXPECT_EQ(OpenDescriptorsOn(Database()), 0);
    // The manager's cache did not see the changes when fresh stored them, and still comes to the
    // same list from its own older state.
    const auto listed = Names(List(manager));
    EXPECT_EQ(listed, (std::vector<std::string>{"b.SMP", "c.SMP", "d.SMP"}));
    // Another change after listings that opened nothing.
    const int before = fresh.DatabaseOpens();
    MakeFile("c.SMP", u"7310Chemi", u"48");
    SetTime("c.SMP", 1'600'000'200);
    ASSERT_EQ(0, fresh.ListFiles(rows, {}, {}));
    EXPECT_EQ(rows[1].status, 48);
    // A change has to be stored, so the database is opened again even after listings that were
    // answered from memory.
    EXPECT_GT(fresh.DatabaseOpens(), before);
}

TEST_F(FolderCache, The101stReReadAsksAndNoKeepsWhatWasRead)
{
    // Three files more than the 100 that are read without asking, so that a "no" leaves a visible
    // rest. Numbers from 1000 keep all names equally long.
    for (int i = 0; i < 103; ++i)
        MakeFile("f" + std::to_string(1000 + i) + ".SMP");
    int asked = 0;
    CFAttrCache::SetReReadQuestionForTesting([&] {
        ++asked;
        return false;
    });
    const auto rows = List(manager);
    // The "no" ends the reading at once: one question, and the 100 files read until then are kept
    // and listed.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(rows.size(), 100u);
    // The next listing goes on from there.
    CFAttrCache::SetReReadQuestionForTesting([&] { return true; });
    // The 100 files stored before are not read again, so three reads complete the list.
    EXPECT_EQ(List(manager).size(), 103u);
}

TEST_F(FolderCache, TheQuestionAfter100ReReadsIsAskedAsText1395)
{
    // 101 is the smallest number of files that brings up the question.
    for (int i = 0; i < 101; ++i)
        MakeFile("g" + std::to_string(1000 + i) + ".SMP");
    std::vector<std::u16string> asked;
    // No question for testing is set here, so the cache asks with its real message box, and the
    // hook answers in the user's place.
    plat::SetMessageBoxHook([&](const plat::MessageBoxRequest& r) {
        asked.push_back(r.text);
        return plat::MsgAnswer::No;
    });
    CLogger::Get().Reset();
    CLogger::Get().Open();
    const size_t listed = List(manager).size();
    // The hook refers to the local list of texts, so it is taken away before an ASSERT can leave
    // the test.
    plat::SetMessageBoxHook(nullptr);
    CLogger::Get().Reset();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(CStr(asked[0]), CStr(1395));
    EXPECT_EQ(listed, 100u);
}

// A damaged container and a text file named as a sample: no message at any
// listing; the listing keeps why it could not read them (for their rows) and
// reads them again only once they change.
TEST_F(FolderCache, FilesThatCannotBeReadAreNamedByTheirErrorOnceWithoutAMessage)
{
    MakeFile("a.SMP");
    MakeFile("bad.SMP");
    std::string image = folder.Read("bad.SMP");
    // Writes the number with its lowest byte first, as F0 FF FF 7F at offsets 28 to 31. The start
    // of the file stays intact, so reading gets past it and fails at the directory, with another
    // error than the text file gives.
    for (int i = 0; i < 4; ++i)
        image[28 + i] = char((0x7FFFFFF0u >> (8 * i)) & 0xFF); // the directory's length beyond the file
    folder.Write("bad.SMP", image);
    folder.Write("notes.SMP", "Run notes, typed in an editor\n");
    std::vector<std::u16string> boxes;
    plat::SetMessageBoxHook([&](const plat::MessageBoxRequest& r) {
        boxes.push_back(r.text);
        return plat::MsgAnswer::Ok;
    });
    CLogger::Get().Reset();
    CLogger::Get().Open();
    for (int listing = 0; listing < 3; ++listing)
        EXPECT_EQ(Names(List(manager)), std::vector<std::string>{"a.SMP"});
    auto* cache = dynamic_cast<CFAttrCache*>(manager.GetAttributeCache(Folder()));
    ASSERT_NE(cache, nullptr);
    // The third listing read nothing, so the cache remembers files it failed to read just as it
    // remembers good ones, and does not try them at each listing.
    EXPECT_EQ(cache->LastReReadCount(), 0);
    plat::SetMessageBoxHook(nullptr);
    CLogger::Get().Reset();
    EXPECT_TRUE(boxes.empty()) << CStr(boxes.empty() ? u"" : boxes[0]).ToUtf8();
    // The two errors differ: the damaged container fails at a block header, the text file already
    // at the file's own header.
    EXPECT_EQ(manager.GetListingError(CFileSpec(PathOf("bad.SMP"))), int(CSubsetFile::ErrBlockHeader));
    EXPECT_EQ(manager.GetListingError(CFileSpec(PathOf("notes.SMP"))), int(CSubsetFile::ErrHeader));
    EXPECT_TRUE(IsTextFile(CFileSpec(PathOf("notes.SMP"))));
    EXPECT_FALSE(IsTextFile(CFileSpec(PathOf("bad.SMP"))));
    EXPECT_EQ(manager.GetListingError(CFileSpec(PathOf("a.SMP"))), 0);
    // Mended: read and listed again, its error gone.
    std::filesystem::remove(folder.Path("bad.SMP"));
    MakeFile("bad.SMP");
    // The later time sets the mended file apart from the damaged one whose error is remembered.
    SetTime("bad.SMP", 1'700'000'000);
    EXPECT_EQ(Names(List(manager)), (std::vector<std::string>{"a.SMP", "bad.SMP"}));
    EXPECT_EQ(manager.GetListingError(CFileSpec(PathOf("bad.SMP"))), 0);
}

TEST_F(FolderCache, ADamagedDatabaseFailsTheOpenWithoutCodeAndIsReplaced)
{
    MakeFile("a.SMP");
    // No listing has run yet, so the folder for the database may not exist, and the stream below
    // does not make it.
    std::filesystem::create_directories(std::filesystem::path(Database()).parent_path());
    std::ofstream(Database(), std::ios::binary | std::ios::trunc) << std::string(4096, 'x');
    Voter holder(&manager);
    // A marker again: the open that fails for want of a cache must leave the last error as it was.
    manager.SetLastError(77);
    EXPECT_EQ(nullptr, manager.OpenFile(&holder, CFileSpec(PathOf("a.SMP")), 1, 1, 1));
    EXPECT_EQ(77, manager.GetLastError());
    EXPECT_FALSE(std::filesystem::exists(Database())); // deleted: made anew next time
    // The same call now succeeds: the damaged file was deleted by the first attempt, and the cache
    // starts with a new database.
    CSubsetFile* f = manager.OpenFile(&holder, CFileSpec(PathOf("a.SMP")), 1, 1, 1);
    ASSERT_NE(nullptr, f);
    manager.ReleaseFile(&holder, f);
    // A missing folder gives no cache either.
    EXPECT_EQ(nullptr, manager.OpenFile(&holder, CFileSpec(PathOf("none/a.SMP")), 1, 1, 1));
    std::vector<FileListRow> rows;
    EXPECT_EQ(1, manager.ListFileAttributes(CFileSpec(PathOf("none/")), rows, {}, {}));
}

TEST_F(FolderCache, CommittedAttributesReachTheCacheAtOnce)
{
    MakeFile("a.SMP", u"7310Chemi", u"16", u"before");
    List(manager);
    Voter holder(&manager);
    CSubsetFile* f = manager.OpenFileForUpdate(&holder, CFileSpec(PathOf("a.SMP")), 4, 1);
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(manager.GetFileAttribute(CFileSpec(PathOf("a.SMP")), 4), CStr(u"before"));
    f->SetAttributeText(4, CStr(u"after"));
    f->CommitAttributes();
    // No listing happens between the commit and this query, so the commit itself must have passed
    // the new text to the cache, and on to the database.
    EXPECT_EQ(manager.GetFileAttribute(CFileSpec(PathOf("a.SMP")), 4), CStr(u"after"));
    EXPECT_EQ(QueryRows(Database(), "SELECT Value FROM Attributes WHERE FileName='a.SMP' AND AttributeID=4"),
              (std::vector<std::string>{"after"}));
    manager.ReleaseFile(&holder, f);
}

TEST_F(FolderCache, AFailedAttributeCommitLeavesTheCache)
{
    MakeFile("a.SMP", u"7310Chemi", u"16", u"before");
    List(manager);
    Voter holder(&manager);
    CSubsetFile* f = manager.OpenFileForUpdate(&holder, CFileSpec(PathOf("a.SMP")), 4, 1);
    ASSERT_NE(nullptr, f);
    // The bytes before the commit, to show that a commit that fails leaves the file exactly as it
    // was and not half written.
    const std::string bytes = Bytes("a.SMP");
    // Far too long to be rewritten in place, and the disk is full.
    f->SetAttributeText(4, CStr(std::u16string(20000, u'x')));
    {
        // No file may grow beyond the sample's present size while the limit exists. It ends with
        // the block, before the database is used again.
        testing_support::FileSizeLimit limit(bytes.size());
        ASSERT_TRUE(limit.IsSet());
        f->CommitAttributes();
    }
    EXPECT_EQ(bytes, Bytes("a.SMP"));
    EXPECT_EQ(manager.GetFileAttribute(CFileSpec(PathOf("a.SMP")), 4), CStr(u"before"));
    EXPECT_EQ(QueryRows(Database(), "SELECT Value FROM Attributes WHERE FileName='a.SMP' AND AttributeID=4"),
              (std::vector<std::string>{"before"}));
    manager.ReleaseFile(&holder, f);
}

TEST_F(FolderCache, FilesMadeOrDeletedWithinTheSameSecondAreSeen)
{
    // No times are set here: all steps normally fall within one second, so files that come and go
    // must be noticed by name.
    MakeFile("a.SMP");
    MakeFile("b.SMP");
    EXPECT_EQ(Names(List(manager)), (std::vector<std::string>{"a.SMP", "b.SMP"}));
    std::filesystem::remove(folder.Path("b.SMP"));
    EXPECT_EQ(Names(List(manager)), (std::vector<std::string>{"a.SMP"}));
    EXPECT_TRUE(manager.GetFileAttribute(CFileSpec(PathOf("b.SMP")), 0).IsEmpty());
    MakeFile("c.SMP");
    EXPECT_EQ(Names(List(manager)), (std::vector<std::string>{"a.SMP", "c.SMP"}));
}

// A listed file changed within the same second (its time as it was to the
// second): written in place, replaced by another sample renamed over it, or
// by a file that is no sample (a PDF): the next listing shows what it holds
// now.
TEST_F(FolderCache, AFileChangedWithinTheSameSecondIsListedAsItIsNow)
{
    enum class Change { InPlace, Replaced, ReplacedByAPdf };
    MakeFile("a.SMP");
    // Each round takes a new name, b0.SMP to b5.SMP, so rows and errors stored in earlier rounds
    // have no part in it.
    int n = 0;
    for (const bool restarted : {false, true})
    for (const Change change : {Change::InPlace, Change::Replaced, Change::ReplacedByAPdf}) {
        SCOPED_TRACE(std::to_string(int(change)) + (restarted ? ", listed by a program started after the change" : ""));
        // (a program started again: a file manager with no cache in memory)
        std::optional<CFileManager> again;
        // Both sides of the choice are existing objects, so lister refers to the manager itself
        // and is no copy. For a restart it is one that knows nothing but the database.
        CFileManager& lister = restarted ? again.emplace(CStr(u"7310Chemi"), 0) : manager;
        if (restarted)
            lister.SetFamilyList(manager.GetFamilyList());
        const std::string name = "b" + std::to_string(n++) + ".SMP";
        MakeFile(name, u"7310Chemi", u"4");
        SetTime(name, 1'600'000'000);
        // The first listing is the fixture manager's in every round. It stores status 4, the
        // outdated answer a restarted program would give if it trusted the rows blindly.
        auto rows = List(manager);
        ASSERT_EQ(rows.size(), 2u);
        ASSERT_EQ(rows[1].status, 4);
        switch (change) {
        case Change::InPlace:
            MakeFile(name, u"7310Chemi", u"16", u"written again");
            break;
        case Change::Replaced:
            MakeFile("new.tmp", u"7310Chemi", u"16");
            // The name now belongs to a different file, while for InPlace the same file got new
            // contents. The cache has to notice both.
            std::filesystem::rename(folder.Path("new.tmp"), folder.Path(name));
            break;
        case Change::ReplacedByAPdf:
            folder.Write("new.tmp", std::string("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n") + std::string(200, '\0'));
            std::filesystem::rename(folder.Path("new.tmp"), folder.Path(name));
            break;
        }
        // Puts back the very second that was stored, so the modification time in seconds no longer
        // gives the change away.
        SetTime(name, 1'600'000'000);
        rows = List(lister);
        if (change == Change::ReplacedByAPdf) {
            EXPECT_EQ(Names(rows), std::vector<std::string>{"a.SMP"});
            EXPECT_NE(lister.GetListingError(CFileSpec(PathOf(name))), 0);
        } else {
            ASSERT_EQ(rows.size(), 2u);
            EXPECT_EQ(rows[1].status, 16);
            // (listed once more, nothing is read again)
            List(lister);
            // The file is read once for the change and then counts as known again; otherwise an
            // unchanged time would mean reading it at each listing.
            EXPECT_EQ(dynamic_cast<CFAttrCache*>(lister.GetAttributeCache(Folder()))->LastReReadCount(), 0);
        }
        std::filesystem::remove(folder.Path(name));
    }
}

// Files made, deleted and committed (some commits cut short by a full
// disk) against a model of what the folder holds.
TEST_F(FolderCache, RandomFilesFailedCommitsAndRestartsMatchAModel)
{
    // The seed is fixed, so a failure comes back at the same op, the number that the assertions
    // print.
    std::mt19937 random(4242);
    std::map<std::string, std::string> model; // name -> description
    const char* names[] = {"a.SMP", "b.SMP", "c.SMP", "d.SMP", "e.SMP"};
    for (int op = 0; op < 20000; ++op) {
        const std::string name = names[random() % std::size(names)];
        const std::string text = "d" + std::to_string(op);
        switch (random() % 4) {
        case 0:
            MakeFile(name, u"7310Chemi", u"16", CStr::FromUtf8(text).Text().c_str());
            // Cached files are told apart by their time in whole seconds.
            SetTime(name, 1'600'000'000 + op);
            model[name] = text;
            break;
        case 1:
            // Removing a file that does not exist is no error, and erasing a missing name from the
            // model does nothing either, so the two stay in step.
            std::filesystem::remove(folder.Path(name));
            model.erase(name);
            break;
        case 2: {
            if (!model.count(name))
                break;
            Voter holder(&manager);
            CSubsetFile* f = manager.OpenFileForUpdate(&holder, CFileSpec(PathOf(name)), 4, 1);
            ASSERT_NE(nullptr, f) << op;
            const bool full = random() % 2;
            // 20000 characters do not fit without the file growing, and the limit below is its
            // present size, so this commit must fail. The short text is committed without a limit.
            const std::string value = full ? std::string(20000, 'f') : text;
            f->SetAttributeText(4, CStr::FromUtf8(value));
            {
                std::optional<testing_support::FileSizeLimit> limit;
                if (full)
                    limit.emplace(std::filesystem::file_size(folder.Path(name)));
                f->CommitAttributes();
            }
            // A failed commit must change nothing, so the model keeps the old description and the
            // next listing is held to it.
            if (!full)
                model[name] = value;
            manager.ReleaseFile(&holder, f);
            break;
        }
        default: {
            // The map goes through its names in order, the order in which a listing returns its
            // rows, so the two lists can be compared directly.
            std::vector<std::string> want;
            for (const auto& [n, d] : model)
                want.push_back(n);
            // (now and then listed by a program started again, from the
            // rows and stamps its database keeps)
            std::optional<CFileManager> again;
            if (random() % 8 == 0) {
                again.emplace(CStr(u"7310Chemi"), 0);
                again->SetFamilyList(manager.GetFamilyList());
            }
            const auto rows = List(again ? *again : manager);
            ASSERT_EQ(Names(rows), want) << op;
            // The names were found equal just above, so looking up the model here cannot add an
            // entry to it.
            for (const FileListRow& r : rows)
                ASSERT_EQ(r.description.ToUtf8(), model[r.fileName.ToUtf8()]) << op;
        }
        }
    }
}

TEST_F(FolderCache, RandomAttributeChangesMatchAModelAcrossReloads)
{
    std::mt19937 random(1704);
    const int fileCount = 12;
    std::vector<std::string> names;
    for (int i = 0; i < fileCount; ++i) {
        // Two of three names get an apostrophe: s0.SMP, s1'x.SMP, s2'x.SMP, s3.SMP and so on. They
        // go through the exchange with asterisks at each store and load.
        names.push_back("s" + std::to_string(i) + (i % 3 ? "'x" : "") + ".SMP");
        // The files need not be containers, as attributes are set in the cache directly. They must
        // exist, though, because rows of files that are gone are removed on loading.
        folder.Write(names.back(), "placeholder");
    }
    std::map<std::string, std::map<int, std::string>> model;
    auto cache = std::make_unique<CFAttrCache>(manager, Folder(), manager.GetFamilyList());
    ASSERT_TRUE(cache->IsValid());
    for (int op = 0; op < 20000; ++op) {
        const std::string& name = names[random() % fileCount];
        const CFileSpec fspec(PathOf(name));
        // The first part gives 0 to 5 and the second adds 6 half of the time, so the ids run from
        // 0 to 11.
        const int id = int(random() % 6) + (random() % 2 ? 0 : 6); // 5 is kept in memory, never loaded
        switch (random() % 8) {
        case 0: {
            // About one value in four contains an apostrophe, which must survive being written in
            // SQL and, unlike in a name, come back unchanged.
            const std::string text = "v" + std::to_string(random() % 1000) + (random() % 4 ? "" : "'q");
            cache->SetAttribute(fspec, {uint16_t(id), CStr::FromUtf8(text), 0});
            model[name][id] = text;
            break;
        }
        case 1:
            // The new cache is built before the assignment destroys the old one, so it finds only
            // what SetAttribute has already stored; nothing may wait for the old cache to end.
            if (op % 50 == 1) {
                // A reload from the database keeps all but attribute 5.
                cache = std::make_unique<CFAttrCache>(manager, Folder(), manager.GetFamilyList());
                for (auto& [n, attrs] : model)
                    attrs.erase(5);
            }
            break;
        default: {
            auto file = model.find(name);
            // An attribute that was never set, or a 5 lost in a reload, is expected to read as an
            // empty text.
            const std::string expected =
                file != model.end() && file->second.count(id) ? file->second.at(id) : std::string();
            ASSERT_EQ(cache->GetAttributeText(fspec, uint16_t(id)).ToUtf8(), expected) << op << " " << name;
        }
        }
    }
}

} // namespace

} // namespace folder_cache_test
