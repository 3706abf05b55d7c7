// The file manager: one shared container per file with a use count, the
// vote of the other holders, read-only files, default files, type names.

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>

#include "files/NamedFlagSet.h"
#include "files/tests/ContainerFixture.h"
#include "platform/testing/ChildChecks.h"

namespace filemanager_test {

namespace {

// The calling thread gives up, for good, the capabilities with which root
// reads, writes and searches whatever the permissions say; it keeps its
// identity and its other capabilities.
bool DropFilePermissionOverrides()
{
    // Pid 0 stands for the calling thread. Version 3 describes 64 capability bits, so the kernel
    // fills two data elements; with room for one it would write past the end.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    // The present sets are read first because capset replaces them whole: started from the zeroed
    // array, it would take away every capability and not just these three.
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    // cap / 32 picks the element and cap % 32 the bit in it: CAP_DAC_READ_SEARCH is 2, which gives
    // 1u << 2 in data[0].
    for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
        const uint32_t bit = 1u << (cap % 32);
        data[cap / 32].effective &= ~bit;
        // This is what makes the loss last: a bit cleared in the effective set alone could be
        // raised again from the permitted one.
        data[cap / 32].permitted &= ~bit;
        data[cap / 32].inheritable &= ~bit;
    }
    return ::syscall(SYS_capset, &header, data) == 0;
}

// Each test runs on a new fixture object, so a, b and c start out holding nothing. Made without an
// answer of their own, they agree when asked about another holder's open.
class FileManager : public ::testing::Test, public ContainerTest {
protected:
    CFileSpec FileAt(const std::string& name) const { return CFileSpec(PathOf(name)); }
    Voter a{&manager}, b{&manager}, c{&manager};
};

TEST_F(FileManager, TwoHoldersShareOneContainer)
{
    // Nothing has made s.smp yet: mode 2 opens a name that is not there, where mode 1 fails with
    // error 2.
    CSubsetFile* fa = manager.OpenFile(&a, FileAt("s.smp"), 4, 0, 2);
    ASSERT_NE(nullptr, fa);
    CSubsetFile* fb = manager.OpenFile(&b, FileAt("s.smp"), 5, 0, 2);
    EXPECT_EQ(fa, fb);
    EXPECT_EQ(2, fa->GetShareCount());
    EXPECT_EQ(fa, manager.OpenFile(&b, FileAt("s.smp"), 5, 0, 2));  // same holder again
    EXPECT_EQ(2, fa->GetShareCount());
    manager.ReleaseFile(&a, fa);
    EXPECT_EQ(1u, manager.OpenFiles().Size());
    EXPECT_EQ(1, fa->GetShareCount());
    // b opened the file twice, yet one release is enough, as the count is of holders and not of
    // opens: 2 with both, 1 after a, 0 after b. The container then leaves the open files, so
    // neither pointer may be used from here on.
    manager.ReleaseFile(&b, fb);
    EXPECT_EQ(0u, manager.OpenFiles().Size());
}

// A name in another letter case finds an existing file to read (and shares
// its open container), but a save under it writes a file of that exact name
// and never into the other one.
TEST_F(FileManager, LetterCaseFindsAFileToReadButNeverOneToWrite)
{
    {
        // The writing container lives only inside this block, so it is gone before the file's
        // bytes are taken as the state to compare with at the end.
        CSubsetFile f(&manager, FileAt("Sample.SMP"), HubKey(), 2);
        RawSubset s(&manager, 300, Body(50, 'x'));
        ASSERT_EQ(1, f.WriteSubset(&s));
    }
    const std::string before = Bytes("Sample.SMP");
    CSubsetFile* reader = manager.OpenFile(&a, FileAt("sample.smp"), 3, 0, 1);
    ASSERT_NE(nullptr, reader);
    RawSubset got(&manager, 300);
    EXPECT_EQ(1, reader->ReadSubset(&got, false));
    EXPECT_EQ(Body(50, 'x'), got.m_body);
    // A third spelling leads to the container that is already open instead of opening the same
    // file twice, hence the count of 2.
    EXPECT_EQ(reader, manager.OpenFile(&b, FileAt("SAMPLE.smp"), 3, 0, 1));
    EXPECT_EQ(2, reader->GetShareCount());
    EXPECT_TRUE(manager.IsFileOpen(FileAt("sample.SMP")));

    CSubsetFile* writer = manager.OpenFile(&c, FileAt("sample.smp"), 4, 0, 2);
    ASSERT_NE(nullptr, writer);
    // A different container is not enough: the keys must differ too, or a vote or registration for
    // one file would reach the holders of the other.
    EXPECT_NE(reader, writer);
    EXPECT_NE(reader->GetFileKey(), writer->GetFileKey());
    RawSubset s(&manager, 300, Body(60, 'y'));
    EXPECT_EQ(1, writer->WriteSubset(&s));
    // Writing the exact name again shares the writer's container.
    EXPECT_EQ(writer, manager.OpenFile(&a, FileAt("sample.smp"), 4, 0, 2));
    // By now a holds both containers, the reader's and the writer's. ReleaseHolder gives back
    // everything a holder has, so one call covers the two.
    manager.ReleaseHolder(&a);
    manager.ReleaseHolder(&b);
    manager.ReleaseHolder(&c);
    EXPECT_EQ(0u, manager.OpenFiles().Size());
    EXPECT_EQ(before, Bytes("Sample.SMP"));
    ASSERT_TRUE(std::filesystem::exists(folder.Path("sample.smp")));
    // With all containers released, this one has to take the subset from the disk, which shows
    // that the 60 bytes went into the file with exactly this name.
    CSubsetFile back(&manager, FileAt("sample.smp"), HubKey(), 1);
    RawSubset again(&manager, 300);
    EXPECT_EQ(1, back.ReadSubset(&again, false));
    EXPECT_EQ(Body(60, 'y'), again.m_body);
}

TEST_F(FileManager, RefusedVoteGives1000)
{
    // The second argument is the voter's answer, 0 for no; asked counts how often it was
    // consulted.
    Voter refuser(&manager, 0);
    // The refuser gets in because nobody holds the file yet and so there is nobody to ask. From
    // here on its own answer decides about the others.
    ASSERT_NE(nullptr, manager.OpenFile(&refuser, FileAt("s.smp"), 4, 0, 2));
    EXPECT_EQ(nullptr, manager.OpenFile(&a, FileAt("s.smp"), 4, 0, 2));
    EXPECT_EQ(1000, manager.GetLastError());
    EXPECT_EQ(1, refuser.asked);
    EXPECT_EQ(nullptr, manager.OpenFile(&a, FileAt("s.smp"), 0, 0, 2));  // mode 0
    // The code reads 1000 here as well, so by itself it does not tell a refused vote from an open
    // with mode 0.
    EXPECT_EQ(1000, manager.GetLastError());
    manager.ReleaseHolder(&refuser);
}

TEST_F(FileManager, VoteStopsAtTheFirstRefusal)
{
    Voter v1(&manager, 1), v0(&manager, 0), v1b(&manager, 1);
    CFileSpec fileSpec = FileAt("s.smp");
    // The voters join without asking one another (mode 2 is never asked).
    for (Voter* v : {&v1, &v0, &v1b})
        manager.Register(v, 0, fileSpec.GetFullPath(), 1);
    // The counters start again at 0, so that what is checked below comes from the one Vote call
    // and not from the registrations.
    v1.asked = v0.asked = v1b.asked = 0;
    CBaseRequest request(0, 4, 0);
    // The holders are asked in the order in which they registered: v1 agrees, v0 refuses and ends
    // the vote with 0, and v1b is not reached. The asker a is not registered itself.
    EXPECT_EQ(0, manager.Vote(&a, HubKey(0, fileSpec.GetFullPath()), &request));
    EXPECT_EQ(1, v1.asked);
    EXPECT_EQ(1, v0.asked);
    EXPECT_EQ(0, v1b.asked);
}

// A file the user may only read opens for reading (read-only) and never
// for writing: mode 1 and 2 fail with the access error, mode 3 shares one
// read-only container, a writer after it is refused. Root ignores file
// permissions: run as root, the checks are made in a process of their own
// that has given up the capabilities that let it pass over them. It stays
// the owner of the folders, so the temporary folder is reached whatever its
// mode (a private 0700 one as well).
TEST_F(FileManager, ReadOnlyFiles)
{
    {
        CSubsetFile f(&manager, FileAt("ro.smp"), HubKey(), 2);
        RawSubset s(&manager, 300, "x");
        f.WriteSubset(&s);
    }
    // The given permissions replace the old ones, leaving read for the owner and nothing else.
    // This has to come after the write above, which needs the file writable.
    std::filesystem::permissions(folder.Path("ro.smp"), std::filesystem::perms::owner_read);
    // The checks take the way of reporting as a parameter, since they run in two places: in this
    // process a failure goes to gtest, in the child it has to end up in the exit code.
    const auto checks = [&](auto check) {
        check(manager.OpenFile(&a, FileAt("ro.smp"), 4, 0, 1) == nullptr, "mode 1 opened a read-only file");
        check(manager.GetLastError() == 13, "mode 1: no access error");
        check(manager.OpenFile(&a, FileAt("ro.smp"), 4, 0, 2) == nullptr, "mode 2 opened a read-only file");
        // Mode 3 settles for reading where writing is not possible. The mode is the same for all
        // three holders below; it is the third argument that differs, 3 and 9 for the readers and
        // 1 for the writer that is refused.
        CSubsetFile* f = manager.OpenFile(&a, FileAt("ro.smp"), 3, 0, 3);
        check(f != nullptr, "mode 3 did not open a read-only file");
        // The checks that follow use f, so without a container they cannot go on.
        if (!f)
            return;
        check(f->IsReadOnly(), "mode 3: the file is not read-only");
        // The failed opens above left 13 behind. Clearing it makes sure that the 13 checked
        // further down was set by the refused writer.
        manager.SetLastError(0);
        check(manager.OpenFile(&b, FileAt("ro.smp"), 9, 0, 3) == f, "a second reader got another container");
        check(manager.OpenFile(&c, FileAt("ro.smp"), 1, 0, 3) == nullptr, "a writer after the readers was let in");
        check(manager.GetLastError() == 13, "the writer: no access error");
        check(!manager.IsRegistered(&c, f->GetFileKey()), "the refused writer is registered");
        manager.ReleaseHolder(&a);
        manager.ReleaseHolder(&b);
    };
    if (::geteuid() != 0) {
        checks([](bool ok, const char* what) { EXPECT_TRUE(ok) << what; });
        return;
    }
    // In this style the child starts the test program anew and runs this test from its beginning,
    // so it makes its own ro.smp before it gives anything up.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Capabilities given up cannot be taken back, so this happens in a child and the tests that
    // follow keep theirs. The parent learns the result from the exit code.
    EXPECT_EXIT(
        {
            testing_support::ChildChecks check;
            check(DropFilePermissionOverrides(), "the capabilities that pass over file permissions not given up");
            check(!FileAt("ro.smp").IsWritable(false), "the file is writable");
            checks([&](bool ok, const char* what) { check(ok, what); });
            check.End();
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(FileManager, MissingFileAndMissingFolder)
{
    EXPECT_EQ(nullptr, manager.OpenFile(&a, FileAt("missing.smp"), 4, 0, 1));
    EXPECT_EQ(2, manager.GetLastError());
    // A failed open leaves no registration behind, so the holder will not be asked in later votes
    // about this file.
    EXPECT_FALSE(manager.IsRegistered(&a, HubKey(0, PathOf("missing.smp"))));
    // Mode 2 makes a missing file but not the folders that lead to it.
    EXPECT_EQ(nullptr, manager.OpenFile(&a, FileAt("no/such/folder.smp"), 4, 0, 2));
    folder.Write("junk.smp", "not a container at all, just text");
    EXPECT_EQ(nullptr, manager.OpenFile(&a, FileAt("junk.smp"), 4, 0, 2));
    EXPECT_EQ(1005, manager.GetLastError());
}

// A cache stand-in: valid or not as told.
class FakeCache : public CFolderAttrCacheBase {
public:
    FakeCache(const CStr& f, bool ok) : folder(f), valid(ok) {}
    const CStr& GetFolder() const override { return folder; }
    bool IsValid() const override { return valid; }
    int ListFiles(std::vector<FileListRow>& rows, const std::vector<FileAttrValue>&,
                  const std::vector<FileAttrValue>&) override
    {
        // The row's folder is left unset on purpose: the folder that CacheRequirement finds in the
        // listed row must then have been filled in by the manager.
        FileListRow row;
        row.fileName = CStr(u"a.smp");
        row.description = CStr(u"A");
        rows.push_back(row);
        return 0;
    }
    void GetFileAttributes(const CFileSpec&, std::vector<FileAttrValue>& v) override { v.push_back({4, CStr(u"A"), 0}); }
    CStr GetFileAttribute(const CFileSpec&, uint16_t) override { return folder; }
    int64_t GetCachedFileTime(const CFileSpec&) override { return 0; }
    bool SetFileAttribute(const CFileSpec&, const FileAttrValue&) override { return true; }
    CStr folder;
    // Copied when the cache is made. Changing the test's flag of the same name therefore reaches
    // only caches that the factory makes afterwards.
    bool valid;
};

TEST_F(FileManager, CacheRequirement)
{
    {
        CSubsetFile f(&manager, FileAt("s.smp"), HubKey(), 2);
        RawSubset s(&manager, 300, "x");
        f.WriteSubset(&s);
    }
    CFileManager strict(CStr(u"7310Chemi"), 0);
    Voter h(&strict);
    bool valid = false;
    strict.SetAttributeCacheFactory([&](const CStr& f, const std::vector<FileAttrValue>&) {
        return std::make_unique<FakeCache>(f, valid);
    });
    // 77 is a marker: finding it again after the refused open shows that a missing valid cache is
    // not reported through the last error.
    strict.SetLastError(77);
    EXPECT_EQ(nullptr, strict.OpenFile(&h, FileAt("s.smp"), 1, 1, 2));
    EXPECT_EQ(77, strict.GetLastError());
    EXPECT_FALSE(strict.IsRegistered(&h, HubKey(0, PathOf("s.smp"))));
    // The cache is still invalid here. With 512 as the third argument the open does without it,
    // while the same call with 1 was refused.
    CSubsetFile* f = strict.OpenFile(&h, FileAt("s.smp"), 512, 1, 2);
    ASSERT_NE(nullptr, f);
    strict.ReleaseFile(&h, f);
    std::vector<FileListRow> none;
    EXPECT_EQ(1, strict.ListFileAttributes(CFileSpec(CStr(folder.Folder())), none, {}, {}));
    EXPECT_TRUE(none.empty());
    // The listing below succeeds only if the manager did not keep the invalid cache but asked the
    // factory for another one.
    valid = true;
    std::vector<FileListRow> rows;
    EXPECT_EQ(0, strict.ListFileAttributes(CFileSpec(CStr(folder.Folder())), rows, {}, {}));
    ASSERT_EQ(1u, rows.size());
    EXPECT_TRUE(rows[0].folder.Equals(CFileSpec(CStr(folder.Folder())).GetFolderPath()));
    EXPECT_TRUE(strict.SetFileAttribute(FileAt("s.smp"), 4, CStr(u"x")));
    // s.smp is on disk with a time of its own, so the 0 shows that the time was taken from the
    // cache.
    EXPECT_EQ(0u, strict.GetFileTime(FileAt("s.smp"))[0]);
}

TEST_F(FileManager, DefaultFileFillsFailedReads)
{
    {
        CSubsetFile f(&manager, FileAt("default.mth"), HubKey(), 2);
        RawSubset s(&manager, 300, "from the default");
        f.WriteSubset(&s);
        RawSubset d(&manager, 102, "document");
        f.WriteSubset(&d);
    }
    manager.SetDefaultFile(FileAt("default.mth"), 300);
    ASSERT_NE(nullptr, manager.GetCurrentDefaultFile());
    EXPECT_TRUE(manager.IsOpenDefaultFile(FileAt("DEFAULT.MTH")));
    // new.smp holds no subsets, so each read below misses in the file itself and whatever is found
    // comes from the default file.
    CSubsetFile* f = manager.OpenFile(&a, FileAt("new.smp"), 4, 0, 2);
    ASSERT_NE(nullptr, f);
    RawSubset s(&manager, 300);
    EXPECT_EQ(1, f->ReadSubset(&s, true));
    EXPECT_EQ("from the default", s.m_body);
    // The default file has no subset 301 either, so the read stays a failure with the default file
    // in place.
    RawSubset other(&manager, 301);
    EXPECT_EQ(0, f->ReadSubset(&other, true));
    RawSubset document(&manager, 102);  // never taken from the default file
    EXPECT_EQ(0, f->ReadSubset(&document, true));
    EXPECT_EQ(0, manager.ReadSubsetFromDefaultFile(&other, 301));
    manager.ReleaseHolder(&a);
}

TEST_F(FileManager, TypeNames)
{
    EXPECT_EQ(CStr(u"7310Chemi").Text(), manager.GetTypeName(0).Text());
    // 555 gives the same name as 0: an id the manager has no other name for does not fail.
    EXPECT_EQ(CStr(u"7310Chemi").Text(), manager.GetTypeName(555).Text());
    EXPECT_TRUE(manager.IsAcceptedTypeName(CStr(u"7310Chemi")));
    EXPECT_FALSE(manager.IsAcceptedTypeName(CStr(u"7180Chemi")));
    EXPECT_FALSE(manager.IsCompanionProgramType(0));
    // Made with 1 as its second argument, this manager accepts a type name it was never given,
    // where the fixture's manager turns one down.
    CFileManager companion(CStr(u"Veritane Vuziv"), 1);
    EXPECT_TRUE(companion.IsCompanionProgramType(3));
    EXPECT_TRUE(companion.IsAcceptedTypeName(CStr(u"anything")));
}

TEST_F(FileManager, VoteHandsAnotherHoldersCopy)
{
    // A holder that answers the data request with its own copy.
    class Supplier : public CFileMMI {
    public:
        using CFileMMI::CFileMMI;
        uint16_t GetSubsetId() const override { return 300; }
        void SetDefaults() override {}
        uint32_t GetStreamSize() const override { return 4; }
        bool ReadBody(std::istream&) override { return true; }
        bool WriteBody(std::ostream& out) const override { return bool(out.write("new", 3)); }
        // Answers 1 once its copy is in the request's stream and 2 in all other cases. 0 is kept
        // out of it because that would be a refusal, and the supplier would block the open for b
        // below.
        int OnRequest(const HubKey&, CBaseRequest* request) override
        {
            auto* data = dynamic_cast<CDataRequest*>(request);
            return data && Write(data->GetStream()) ? 1 : 2;
        }
    };
    CSubsetFile* f = manager.OpenFile(&a, FileAt("s.smp"), 4, 0, 2);
    {
        RawSubset old(&manager, 300, "old");
        f->WriteSubset(&old);
    }
    Supplier supplier(&manager);
    // The supplier is registered for subset 300 but has not opened the container, so it does not
    // count as a second holder and the first read below goes past it.
    supplier.Register(300, FileAt("s.smp").GetFullPath(), 1);
    RawSubset reader(&manager, 300);
    EXPECT_EQ(1, f->ReadSubset(&reader, true));  // one holder only: no vote
    EXPECT_EQ("old", reader.m_body);
    // The second holder is what changes the outcome: the same read now asks around first and gets
    // the supplier's "new" in place of the stored text.
    manager.OpenFile(&b, FileAt("s.smp"), 4, 0, 2);
    EXPECT_EQ(1, f->ReadSubset(&reader, true));
    EXPECT_EQ("new", reader.m_body);
    // With false nobody is asked. The file still says "old", so the copy handed over in the vote
    // went to the reader and was not stored.
    EXPECT_EQ(1, f->ReadSubset(&reader, false));
    EXPECT_EQ("old", reader.m_body);
    manager.ReleaseHolder(&a);
    manager.ReleaseHolder(&b);
}

TEST(NamedFlags, Predicates)
{
    NamedFlagSetList onlyFlag0(CStr(u"list"));
    onlyFlag0.Add(NamedFlagSet(CStr(u"a"), 1, 0, 0, 0));
    onlyFlag0.Add(NamedFlagSet(CStr(u"b"), 1, 0, 0, 0));
    // The first number after the name is flag 0. NoneHasFlag123 passes over it while AnyHasAnyFlag
    // counts it, so both hold for this list.
    EXPECT_TRUE(onlyFlag0.NoneHasFlag123());
    EXPECT_TRUE(onlyFlag0.AnyHasAnyFlag());
    NamedFlagSetList none(CStr(u"none"));
    none.Add(NamedFlagSet(CStr(u"c"), 0, 0, 0, 0));
    EXPECT_TRUE(none.NoneHasFlag123());
    EXPECT_FALSE(none.AnyHasAnyFlag());
    // Only the last flag of the second entry is set; one such entry is enough to turn the answer
    // for the whole list.
    none.Add(NamedFlagSet(CStr(u"d"), 0, 0, 0, 1));
    EXPECT_FALSE(none.NoneHasFlag123());
    // An empty list has no entry with a flag, so the "none" question is true and the "any"
    // question false.
    EXPECT_TRUE(NamedFlagSetList(CStr()).NoneHasFlag123());
    EXPECT_FALSE(NamedFlagSetList(CStr()).AnyHasAnyFlag());
}

} // namespace

} // namespace filemanager_test
