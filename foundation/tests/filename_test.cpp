/*
 * Checks how a file path is split into drive, folder, name and extension, put together again,
 * stored, copied and matched, and how it answers for real files. Many tests run tables of texts
 * with their expected parts; others draw random texts and compare a path with the one made afresh
 * from its full path. That second path is the yardstick for copies, whatever changes the original
 * went through. The file system test works in a temporary folder and depends on the order of its
 * steps.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>
#include <sys/stat.h>
#include <utime.h>

#include "foundation/FilePath.h"
#include "platform/os/TestFolder.h"

namespace filename_test {

namespace {
std::string Bytes(std::initializer_list<int> b)
{
    std::string s;
    for (int x : b) s += char(x);
    return s;
}

// A random text of fewer than `below` of the letters given.
CStr RandomText(std::mt19937& rng, std::u16string_view letters, size_t below)
{
    // below is a divisor and must not be 0; with 24 the text has 0 to 23 letters.
    std::u16string text;
    for (size_t n = rng() % below; n > 0; --n)
        text += letters[rng() % letters.size()];
    return CStr(text);
}

// The ways a file path changes after it was made: one part, or the whole,
// set from a text.
using PathChange = std::function<void(CFileSpec&, const CStr&)>;
std::vector<PathChange> PathChanges()
{
    // The tests pick from this list by a random index, so adding or moving an entry changes the
    // run that a fixed seed gives. For MakeAbsolute the text serves as the base, not as the path.
    return {
        [](CFileSpec& f, const CStr& t) { f.SetName(t); },
        [](CFileSpec& f, const CStr& t) { f.SetExtension(t); },
        [](CFileSpec& f, const CStr& t) { f.SetFolder(t); },
        [](CFileSpec& f, const CStr& t) { f.SetFileName(t); },
        [](CFileSpec& f, const CStr& t) { f.SetNameFromPath(t); },
        [](CFileSpec& f, const CStr& t) { f.SetFileNameFromPath(t); },
        [](CFileSpec& f, const CStr& t) { f.MakeAbsolute(CFileSpec(t)); },
        [](CFileSpec& f, const CStr& t) { f.SetPath(t); },
        [](CFileSpec& f, const CStr&) { f.Clear(); },
        [](CFileSpec& f, const CStr& t) { f = CFileSpec(t); },
    };
}
} // namespace

TEST(FileSpec, ParsesPathsIntoParts)
{
    struct Case { const char16_t* in; const char16_t *drive, *folder, *name, *ext, *full, *folderPath; int network; };
    // Backslashes become slashes, doubled slashes inside a path become one, and spaces around the
    // text go. The last dot starts the extension, so archive.tar.gz splits into archive.tar and
    // .gz. A leading pair of slashes makes the server the drive and the path a network path.
    const Case cases[] = {
        {u"/data//x\\run.smp", u"", u"/data/x/", u"run", u".smp", u"/data/x/run.smp", u"/data/x/", 0},
        {u"\\\\server\\share\\f.dat", u"//server", u"/share/", u"f", u".dat", u"//server/share/f.dat", u"//server/share/", 1},
        {u"run.smp", u"", u"", u"run", u".smp", u"run.smp", u"", 0},
        {u"/a/", u"", u"/a/", u"", u"", u"/a/", u"/a/", 0},
        {u"  /a/b/archive.tar.gz ", u"", u"/a/b/", u"archive.tar", u".gz", u"/a/b/archive.tar.gz", u"/a/b/", 0},
        {u"../run.smp", u"", u"../", u"run", u".smp", u"../run.smp", u"../", 0},
        {u"/a/noext", u"", u"/a/", u"noext", u"", u"/a/noext", u"/a/", 0},
        {u"/a/*.SMP", u"", u"/a/", u"*", u".SMP", u"/a/*.SMP", u"/a/", 0},
    };
    for (const auto& c : cases) {
        CFileSpec f(c.in);
        EXPECT_EQ(f.GetDrive().Text(), c.drive) << CStr(c.in).ToUtf8();
        EXPECT_EQ(f.GetFolder().Text(), c.folder) << CStr(c.in).ToUtf8();
        EXPECT_EQ(f.GetName().Text(), c.name) << CStr(c.in).ToUtf8();
        EXPECT_EQ(f.GetExtension().Text(), c.ext) << CStr(c.in).ToUtf8();
        EXPECT_EQ(f.GetFullPath().Text(), c.full) << CStr(c.in).ToUtf8();
        EXPECT_EQ(f.GetFolderPath().Text(), c.folderPath) << CStr(c.in).ToUtf8();
        EXPECT_EQ(f.IsNetworkPath(), c.network != 0);
    }
}

TEST(FileSpec, MakeAbsoluteAgainstABase)
{
    // The closing slash matters: without it b would be read as a file name and the base folder
    // would be /a/.
    const CFileSpec base(u"/a/b/");
    struct Case { const char16_t* in; const char16_t* out; };
    // Each .. takes one folder off the base, so two of them lead from /a/b/ to the root. An
    // absolute path stays as it is, and an empty one becomes the base folder.
    const Case cases[] = {
        {u"run.smp", u"/a/b/run.smp"}, {u"../run.smp", u"/a/run.smp"}, {u"./x/run.smp", u"/a/b/x/run.smp"},
        {u"sub/run.smp", u"/a/b/sub/run.smp"}, {u"/abs/run.smp", u"/abs/run.smp"}, {u"", u"/a/b/"},
        {u"../../run.smp", u"/run.smp"},
    };
    for (const auto& c : cases) {
        CFileSpec f(c.in);
        f.MakeAbsolute(base);
        EXPECT_EQ(f.GetFullPath().Text(), c.out) << CStr(c.in).ToUtf8();
    }
}

TEST(FileSpec, ChangingParts)
{
    CFileSpec f(u"/a/run.smp");
    // The dot in front of the extension is optional, while a dot alone, as below, clears it.
    for (const char16_t* e : {u"txt", u".txt"}) {
        f.SetExtension(CStr(e));
        EXPECT_EQ(f.GetFullPath().Text(), u"/a/run.txt");
    }
    f.SetExtension(CStr(u"."));
    EXPECT_EQ(f.GetExtension().Text(), u"");
    f.SetFileName(CStr(u"new.rep"));
    EXPECT_EQ(f.GetFullPath().Text(), u"/a/new.rep");
    // Takes the last part of the given path and drops its folders; the path keeps its own folder
    // /a/.
    EXPECT_EQ(f.SetFileNameFromPath(CStr(u"c\\d\\x.log")).Text(), u"x.log");
    f.SetFolder(CStr(u"/tmp/q"));
    EXPECT_EQ(f.GetFullPath().Text(), u"/tmp/q/x.log");
    // Here the last part becomes the name as a whole, dot included, and the old extension stays
    // behind it: whole.name and .log make whole.name.log.
    EXPECT_EQ(f.SetNameFromPath(CStr(u"/z/whole.name")).Text(), u"whole.name");
    EXPECT_EQ(f.GetFullPath().Text(), u"/tmp/q/whole.name.log");
    EXPECT_EQ(f.GetExtensionNoDot().Text(), u"log");
    EXPECT_TRUE(CFileSpec(u"/A/X.SMP").IsSamePath(CFileSpec(u"/a/x.smp")));
    EXPECT_TRUE(CFileSpec(u"/A/X.SMP").HasExtensionOf(CStr(u"y.smp")));
    EXPECT_TRUE(CFileSpec().IsEmpty());
}

TEST(FileSpec, RecordsByteForByte)
{
    std::ostringstream out;
    CFileSpec().Write(out);
    // The bytes are written out because stored records must stay readable: a change to the format
    // has to fail here, even if Write and Read still agree with each other.
    EXPECT_EQ(out.str(), Bytes({0xE0, 1, 0, 0xE0, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(CFileSpec().GetStreamSize(), 10u);

    CFileSpec f(u"/x/r.smp");
    std::ostringstream out2;
    f.Write(out2);
    EXPECT_EQ(out2.str().size(), f.GetStreamSize());
    CFileSpec back;
    std::istringstream in2(out2.str());
    EXPECT_TRUE(back.Read(in2));
    EXPECT_EQ(back.GetFullPath().Text(), u"/x/r.smp");

    // Read also takes a record of another form: the path as plain text, filled up with zeros to 80
    // bytes. The 80 bytes are consumed in full, though the path has just 8 letters, so that
    // whatever follows is read from its right place.
    std::string old = "C:\\x.smp";
    old.resize(80, '\0');
    std::istringstream in(old + "tail");
    CFileSpec o;
    EXPECT_TRUE(o.Read(in));
    EXPECT_EQ(o.GetFileName().Text(), u"x.smp");
    EXPECT_EQ(in.tellg(), 80);

    // A record that breaks off leaves the path empty; the old path is not kept.
    std::istringstream shortIn(std::string("abc"));
    CFileSpec s(u"/keep/me.txt");
    EXPECT_FALSE(s.Read(shortIn));
    EXPECT_TRUE(s.IsEmpty());
}

// A stored path reads back as itself: the path made from any text is made
// again, unchanged, from its own text and from its record.
TEST(FileSpec, APathMadeFromItsOwnTextStaysTheSame)
{
    struct Case { const char16_t* in; const char16_t* full; };
    // Dots and spaces at the end of a file name go, since a path that lost them only on the second
    // reading would not be stable. A final .. is kept, while three dots are dropped.
    const Case cases[] = {
        {u"/a/x.", u"/a/x"}, {u"/a/x..", u"/a/x"}, {u"/a/x...", u"/a/x"}, {u"/a/x. .", u"/a/x"},
        {u"/a/...", u"/a/"}, {u"/a/..", u"/a/.."}, {u"\\\\srv\\d\\r.smp.", u"//srv/d/r.smp"},
        {u"/a\\b/c.d.", u"/a/b/c.d"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CFileSpec(c.in).GetFullPath().Text(), c.full) << CStr(c.in).ToUtf8();

    // The fixed seed makes each run try the same texts, so a failure can be repeated.
    std::mt19937 rng(87);
    // The dot stands twice in the alphabet and so is drawn twice as often as any other letter;
    // dots decide where the extension starts and what is trimmed.
    const char16_t alphabet[] = u"ab./\\. *:x";
    for (int i = 0; i < 20000; ++i) {
        std::u16string text;
        // The - 1 in the index below keeps the array's closing zero from being drawn.
        for (size_t n = rng() % 24; n > 0; --n)
            text += alphabet[rng() % (sizeof alphabet / sizeof alphabet[0] - 1)];
        // The braces are needed: with round ones this line would declare a function named first.
        const CFileSpec first{CStr(text)};
        const CFileSpec again{first.GetFullPath()};
        ASSERT_EQ(again.GetFullPath().Text(), first.GetFullPath().Text()) << CStr(text).ToUtf8();
        std::ostringstream out;
        first.Write(out);
        CFileSpec read;
        std::istringstream in(out.str());
        ASSERT_TRUE(read.Read(in));
        std::ostringstream outAgain;
        read.Write(outAgain);
        ASSERT_EQ(outAgain.str(), out.str()) << CStr(text).ToUtf8();
    }
}

namespace {
// Every part a file path shows.
std::vector<std::u16string> Parts(const CFileSpec& path)
{
    // The network flag is given as a word so that it fits among the texts, and a mismatch prints
    // in readable form. A part left out here would go unchecked in the copy tests.
    return {path.GetFullPath().Text(), path.GetDrive().Text(),      path.GetFolder().Text(),
            path.GetName().Text(),     path.GetExtension().Text(),  path.GetFolderPath().Text(),
            path.GetFileName().Text(), path.IsNetworkPath() ? u"network" : u"local"};
}
} // namespace

// A copy (made or assigned) is the file path that its original's full path
// makes, in every part: for file paths made from any text, and for ones whose parts were
// changed one by one afterwards (which may leave parts that their full path
// would not make).
TEST(FileSpec, ACopyIsTheSpecItsFullPathMakes)
{
    std::mt19937 rng(85);
    auto randomText = [&] { return RandomText(rng, u"ab./\\. *:x", 24); };
    std::vector<PathChange> changes = PathChanges();
    // A change that does nothing, so that some paths are copied just as they were made.
    changes.push_back([](CFileSpec&, const CStr&) {});
    for (int i = 0; i < 20000; ++i) {
        CFileSpec path{randomText()};
        // Counts down to 0 inclusive, which gives one to three changes.
        for (int step = int(rng() % 3); step >= 0; --step)
            changes[rng() % std::size(changes)](path, randomText());
        // Parts and full path can disagree: a name whole.name without an extension gives a full
        // path that is split into whole and .name. A copy is expected to have the split parts.
        const CFileSpec fromPath{path.GetFullPath()};
        const CFileSpec made(path);
        // Starts out as some other path, so a part that assignment fails to replace shows up.
        CFileSpec assigned{randomText()};
        assigned = path;
        ASSERT_EQ(Parts(made), Parts(fromPath)) << path.GetFullPath().ToUtf8();
        ASSERT_EQ(Parts(assigned), Parts(fromPath)) << path.GetFullPath().ToUtf8();
        // ... and a copy of a copy, once more from its parts.
        const CFileSpec again(made);
        ASSERT_EQ(Parts(again), Parts(fromPath)) << path.GetFullPath().ToUtf8();
        // Assigning a path to itself must not lose it, as would happen if the target were emptied
        // before the source is read.
        CFileSpec self(path);
        self = self;
        ASSERT_EQ(Parts(self), Parts(fromPath));
    }
}

// A file path copied once and changed afterwards is copied as what its new
// full path makes: a copy that found the parts as its full path makes them
// does not hold for the later changes. One path goes through a long run of
// changes, and is copied after each.
TEST(FileSpec, ACopyFollowsLaterChangesOfItsOriginal)
{
    std::mt19937 rng(211);
    auto randomText = [&] { return RandomText(rng, u"ab./\\. *x", 16); };
    const std::vector<PathChange> changes = PathChanges();
    // Made once, outside the loop, so that whatever an earlier copy left behind in it is still
    // there when the next change comes.
    CFileSpec path{CStr(u"/data/a.smp")};
    for (int i = 0; i < 20000; ++i) {
        changes[rng() % std::size(changes)](path, randomText());
        const CFileSpec fromPath{path.GetFullPath()};
        // One to three copies without a change in between, so a copy made right after another is
        // checked as well.
        for (int copies = int(rng() % 3); copies >= 0; --copies) {
            const CFileSpec copy(path);
            ASSERT_EQ(Parts(copy), Parts(fromPath)) << i << " " << path.GetFullPath().ToUtf8();
        }
    }
}

TEST(FileSpec, WildcardMatch)
{
    struct Case { const char16_t* text; const char16_t* pattern; bool match; };
    // Letter case does not count, and what follows a star is not compared: rep*x matches REPORT. A
    // text that ends before the star matches too, as AB does with ABC*. An empty pattern matches,
    // and a question mark is an ordinary letter.
    const Case cases[] = {
        {u"REPORT", u"rep*x", true}, {u"REPORT", u"*", true}, {u"AB", u"ABC*", true},
        {u"ABD", u"ABC*", false}, {u"a", u"", true}, {u"abc", u"ABC", true}, {u"abc", u"ab?", false},
        {u"x", u"a**", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WildcardMatch(CStr(c.text), CStr(c.pattern)), c.match) << CStr(c.text).ToUtf8() << " " << CStr(c.pattern).ToUtf8();
    EXPECT_TRUE(CFileSpec(u"/a/run.smp").MatchesPattern(CFileSpec(u"*.SMP")));
    EXPECT_FALSE(CFileSpec(u"/a/run.rep").MatchesPattern(CFileSpec(u"*.SMP")));
}

TEST(FileSpec, FileSystemTests)
{
    OsTempFolder tmp;
    std::string file = tmp.Write("run.smp", "x");
    // This file is really there, so the false answer of FileExists below comes from the missing
    // extension.
    tmp.Write("noext", "x");
    CFileSpec f(CStr::FromUtf8(file));
    EXPECT_TRUE(f.FileExists());
    EXPECT_TRUE(f.FolderExists());
    EXPECT_TRUE(f.DriveExists());
    EXPECT_TRUE(f.IsCompleteAbsolute());
    EXPECT_FALSE(CFileSpec(CStr::FromUtf8(tmp.Path("noext"))).FileExists());   // no extension
    EXPECT_FALSE(CFileSpec(u"run.smp").FolderExists());                          // relative
    EXPECT_TRUE(f.IsWritable(true));
    // A file that does not exist yet counts as writable when its folder exists, as the next line
    // shows by contrast.
    EXPECT_TRUE(CFileSpec(CStr::FromUtf8(tmp.Path("new.smp"))).IsWritable(true));
    EXPECT_FALSE(CFileSpec(CStr::FromUtf8(tmp.Path("none/new.smp"))).IsWritable(false));
    chmod(file.c_str(), 0444);
    EXPECT_FALSE(f.IsWritable(false));
    chmod(file.c_str(), 0644);

    // The first number is the access time, the second the modification time; they differ so that a
    // mix-up would be noticed.
    utimbuf t1{100, 1000000000};
    utime(file.c_str(), &t1);
    EXPECT_EQ(f.GetLastWriteTime(), 1000000000);
    std::string other = tmp.Write("b.dat", "y");
    utimbuf t2{100, 1100000000};
    utime(other.c_str(), &t2);
    // The file noext was written just now and is newer than both dated files, yet it must be
    // passed over. The folder text has to end in a slash, or its last part would be taken for a
    // file name.
    CFileSpec folderOnly(CStr::FromUtf8(tmp.Folder()));
    EXPECT_EQ(folderOnly.GetLastWriteTime(), 1100000000);   // newest entry with name and extension
    EXPECT_NE(folderOnly.GetFolderTime(), 0);

    CFileSpec sub(CStr::FromUtf8(tmp.Folder() + "sub/x.txt"));
    EXPECT_FALSE(sub.FolderExists());
    // Creates the folder sub that the path names, not the file x.txt.
    EXPECT_TRUE(sub.CreateFolder());
    EXPECT_TRUE(sub.FolderExists());
    EXPECT_TRUE(f.DeleteFile());
    EXPECT_FALSE(f.FileExists());
    EXPECT_FALSE(f.DeleteFile());

    CFileSpec temp;
    // The file is created at once, as FileExists shows, so the test has to delete it itself.
    ASSERT_TRUE(temp.MakeTempFile(CStr(), CStr()));
    EXPECT_EQ(temp.GetName().Left(3).Text(), u"zel");
    EXPECT_TRUE(temp.FileExists());
    temp.DeleteFile();
    CFileSpec unchanged(u"/keep.txt");
    EXPECT_FALSE(unchanged.MakeTempFile(CStr::FromUtf8(tmp.Path("missing")), CStr(u"p")));
    EXPECT_EQ(unchanged.GetFullPath().Text(), u"/keep.txt");
}

TEST(FileSpec, CompactPathKeepsTheFileName)
{
    CFileSpec f(u"/home/user/data/samples/2014/run-0001.smp");
    EXPECT_EQ(f.GetCompactPath(100).Text(), f.GetFullPath().Text());
    // The result has 27 letters. Bringing back /samples would add 8 and make 35, more than the 30
    // allowed.
    CStr c = f.GetCompactPath(30);
    EXPECT_LE(c.GetLength(), 30);
    // The ellipsis takes the place of the middle folders: the first stays.
    EXPECT_EQ(c.Text(), u"/home/.../2014/run-0001.smp");
    // 12 is the length of run-0001.smp alone, which leaves no room for a folder.
    EXPECT_LE(f.GetCompactPath(12).GetLength(), 12);
    // A file deep in folders with long names still says where it lies.
    CFileSpec deep(u"/tmp/data/Measurements of campaign 1 for the alumina series/"
                   u"Measurements of campaign 2 for the alumina series/ALUMINA-3.SMP");
    // The result has 27 letters; one more of the long folders, 49 letters and a slash, would make
    // 77.
    EXPECT_EQ(deep.GetCompactPath(54).Text(), u"/tmp/data/.../ALUMINA-3.SMP");
    CFileSpec long_(u"/Measurements of campaign 1 for the alumina series/"
                    u"Measurements of campaign 2 for the alumina series/ALUMINA-3.SMP");
    // The first folder is itself too long here, so it is cut to fill the limit exactly: 1 + 22 + 3
    // + 1 + 13 = 40.
    const CStr shown = long_.GetCompactPath(40);
    EXPECT_EQ(shown.Text(), u"/Measurements of campai.../ALUMINA-3.SMP");
    EXPECT_EQ(shown.GetLength(), 40);
    // The full path has 123 letters, so the limits run from less than the file name to more than
    // the whole path.
    for (int n = 1; n < 130; ++n)
        EXPECT_LE(deep.GetCompactPath(n).GetLength(), n) << n;
}

} // namespace filename_test
