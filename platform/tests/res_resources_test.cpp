/*
 * Loads small resource texts written in this dialect (strings, menus, dialogs, pictures) and
 * checks what the look-ups answer and how bad input is reported, then puts the texts embedded in
 * the programs through the same calls. Three ways in are exercised: LoadText, which refuses a text
 * whole on an error; LoadFiles, which keeps what it can and lists the problems; and
 * ResourceParser::Parse, whose returned value is checked directly. LoadText and LoadFiles fill one
 * store shared by the tests of the process, so ids and loaded texts outlast the test that made
 * them. The last test therefore does its look-ups in a process of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "platform/res/ResourceIndex.h"
#include "platform/res/ResourceParser.h"
#include "platform/res/Resources.h"

// The ids below 900000 belong to the programs' real resources; every test
// here uses ids of its own above that, since the store lives for the whole
// test program.

namespace res_resources_test {

namespace res = plat::res;

namespace {

const char* const kSample = R"(# A representative resource text.
string 900001 "The program is already running."
string 900002 "Temperature %s °C, pore size %s µm"
string 900003 "Say \"yes\"\tor\\no\nnext line • ✓ 𝜃"
string 900004 ""   # an empty text is a text

menu 900010
  popup "&File"
    item 57600 "&New\tCtrl+N"
    popup "&Recent"
      item 57616 "first.smp" flags checked
      item 57617 "second.smp" flags grayed checked
    end
    separator
    item 57665 "E&xit"
  end
  popup "&Help" flags grayed
  end
end

dialog 900020 "Sample \"A\"" font "DejaVu Sans" 9 size 200 100 flags popup sysmenu
  control static -1 "&Name:" 7 7 40 8
  control edit 1003 "" 50 7 100 12 flags tabstop group
  control check 1004 "Keep °C" 7 24 80 10 flags tabstop style 0x50010003
  control combo 1005 "" 50 40 100 60 style 0x00210003 flags tabstop
  control grid 1006 "" 7 56 186 20 class "ResultGrid"
  control button 1 "OK" 90 80 50 14 flags default tabstop
end

dialog 900021 "Form" size 300 150 flags child
end

image 900030 "images/res_test.png"
icon 900031 "images/res_test.png"
)";

// Shares the one loaded sample among the tests of this suite. They read it or add ids of their
// own; none of them can take a resource out again.
class Resources : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. Loading per test would fail from the second
    // test on, since LoadText refuses ids that are already defined.
    static void SetUpTestSuite()
    {
        // Goes before the text, because an image statement that names an unknown file is refused.
        // The sample says "images/res_test.png" and is loaded as "restest/sample.rc", so the
        // picture is looked for in the text's own folder, as "restest/images/res_test.png".
        res::AddFile("restest/images/res_test.png", {0x89, 'P', 'N', 'G', 0, 1, 2});
        std::string error;
        ASSERT_TRUE(res::LoadText(kSample, &error, "restest/sample.rc")) << error;
    }
};

TEST_F(Resources, StringsKeepEscapesAndUnicode)
{
    // String answers a pointer, null for an unknown id. These lines dereference it unchecked and
    // rely on the set-up having loaded the sample.
    EXPECT_EQ(*res::String(900001), "The program is already running.");
    EXPECT_EQ(*res::String(900002), "Temperature %s \u00B0C, pore size %s \u00B5m");
    EXPECT_EQ(*res::String(900003), "Say \"yes\"\tor\\no\nnext line \u2022 \u2713 \U0001D703");
    EXPECT_EQ(*res::String(900004), "");

    // Starts as false so that the call itself has to set it; the test of missing ids starts from
    // true for the same reason.
    bool found = false;
    EXPECT_EQ(res::String16(900002, &found), u"Temperature %s \u00B0C, pore size %s \u00B5m");
    EXPECT_TRUE(found);
    // The last character, U+1D703, does not fit one UTF-16 unit: it must come out as the pair D835
    // DF03, which is what the u"" literal holds. A conversion that cut it to 16 bits would fail
    // here only, as the other characters need one unit each.
    EXPECT_EQ(res::String16(900003), u"Say \"yes\"\tor\\no\nnext line \u2022 \u2713 \U0001D703");
    // An empty text and a missing id both answer an empty string; only the flag tells them apart.
    EXPECT_EQ(res::String16(900004, &found), u"");
    EXPECT_TRUE(found);
}

TEST_F(Resources, MenuHoldsNestedPopupsSeparatorsAndFlags)
{
    const res::Menu* m = res::FindMenu(900010);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->items.size(), 2u);
    const res::MenuItem& file = m->items[0];
    EXPECT_TRUE(file.popup);
    EXPECT_EQ(file.text, "&File");
    // A separator takes a place in the list like an item: New, the Recent popup, the separator and
    // Exit make four, so Exit is at index 3.
    ASSERT_EQ(file.items.size(), 4u);
    EXPECT_EQ(file.items[0].id, 57600);
    EXPECT_EQ(file.items[0].text, "&New\tCtrl+N");
    const res::MenuItem& recent = file.items[1];
    EXPECT_TRUE(recent.popup);
    ASSERT_EQ(recent.items.size(), 2u);
    // The two entries cover one flag alone and both flags after a single "flags" word, so that a
    // flag which overwrote the one before it would show.
    EXPECT_TRUE(recent.items[0].checked);
    EXPECT_FALSE(recent.items[0].grayed);
    EXPECT_TRUE(recent.items[1].checked);
    EXPECT_TRUE(recent.items[1].grayed);
    EXPECT_TRUE(file.items[2].separator);
    EXPECT_EQ(file.items[3].id, 57665);
    EXPECT_FALSE(file.items[3].grayed);

    const res::MenuItem& help = m->items[1];
    EXPECT_TRUE(help.popup);
    EXPECT_TRUE(help.grayed);
    // A popup closed at once by its "end" is valid and simply holds no items.
    EXPECT_TRUE(help.items.empty());
}

TEST_F(Resources, DialogHoldsControlsWithFlagsAndStyles)
{
    const res::DialogTemplate* d = res::Dialog(900020);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->id, 900020);
    EXPECT_EQ(d->caption, "Sample \"A\"");
    EXPECT_EQ(d->fontFace, "DejaVu Sans");
    EXPECT_EQ(d->fontPoints, 9);
    EXPECT_EQ(d->cx, 200);
    EXPECT_EQ(d->cy, 100);
    EXPECT_TRUE(d->Has("popup"));
    EXPECT_TRUE(d->Has("sysmenu"));
    EXPECT_FALSE(d->Has("child"));
    // Asserted before the indexing below. A control list of another length would otherwise be read
    // past its end.
    ASSERT_EQ(d->controls.size(), 6u);

    const res::ControlTemplate& label = d->controls[0];
    EXPECT_EQ(label.kind, "static");
    // A control may have the id -1, while a string id below zero is refused as out of range (see
    // the malformed texts below).
    EXPECT_EQ(label.id, -1);
    EXPECT_EQ(label.text, "&Name:");
    // The four numbers after the text are left, top, width and height, in that order. Comparing
    // them as vectors prints the whole rectangle when one differs.
    EXPECT_EQ((std::vector<int>{label.x, label.y, label.cx, label.cy}), (std::vector<int>{7, 7, 40, 8}));

    const res::ControlTemplate* edit = d->Control(1003);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->kind, "edit");
    // Flags are kept as words in the order written, and the comparison is sensitive to that order.
    EXPECT_EQ(edit->flags, (std::vector<std::string>{"tabstop", "group"}));

    const res::ControlTemplate* check = d->Control(1004);
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->text, "Keep \u00B0C");
    EXPECT_EQ(check->style, 0x50010003u);
    EXPECT_TRUE(check->Has("tabstop"));

    // Clauses come in any order.
    EXPECT_EQ(d->Control(1005)->style, 0x00210003u);
    EXPECT_TRUE(d->Control(1005)->Has("tabstop"));

    EXPECT_EQ(d->Control(1006)->className, "ResultGrid");
    // Without a style clause the style is 0, not a default chosen by the kind of control.
    EXPECT_EQ(d->Control(1006)->style, 0u);

    const res::ControlTemplate* ok = d->Control(1);
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->Has("default"));
    // An id that the dialog does not hold gives null, so a caller has to check before using the
    // result.
    EXPECT_EQ(d->Control(4242), nullptr);

    const res::DialogTemplate* form = res::Dialog(900021);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->Has("child"));
    // The form has no font clause, which leaves the face and size at these defaults.
    EXPECT_EQ(form->fontFace, "Sans Serif");
    EXPECT_EQ(form->fontPoints, 8);
    EXPECT_TRUE(form->controls.empty());
}

TEST_F(Resources, PicturesAnswerTheBytesOfTheirFile)
{
    // Has a zero in the middle on purpose: the contents go by their length, and treating them as a
    // C string would cut them to four bytes.
    const std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', 0, 1, 2};
    ASSERT_NE(res::Image(900030), nullptr);
    EXPECT_EQ(*res::Image(900030), png);
    ASSERT_NE(res::Icon(900031), nullptr);
    EXPECT_EQ(*res::Icon(900031), png);
    // These lines compare pointers, not contents: both look-ups must lead to the same stored
    // bytes. The kinds are not symmetrical, since Image finds an icon but Icon does not find an
    // image.
    EXPECT_EQ(res::Image(900031), res::Icon(900031)); // an icon is a picture too
    EXPECT_EQ(res::Icon(900030), nullptr);            // but an image is no icon
    EXPECT_EQ(res::Image(900030), res::Image(900030)); // the same bytes each time
}

TEST_F(Resources, MissingIdsAnswerNothing)
{
    EXPECT_EQ(res::String(999999), nullptr);
    // Starts as true, so a look-up that left the flag alone would be noticed.
    bool found = true;
    EXPECT_EQ(res::String16(999999, &found), u"");
    EXPECT_FALSE(found);
    EXPECT_EQ(res::FindMenu(999999), nullptr);
    EXPECT_EQ(res::Dialog(999999), nullptr);
    EXPECT_EQ(res::Image(999999), nullptr);
    EXPECT_EQ(res::Icon(999999), nullptr);
    // Ids are kept per kind: a string id is no menu id (900002 is a string
    // only; another test makes 900001 a menu too).
    EXPECT_EQ(res::FindMenu(900002), nullptr);
}

TEST_F(Resources, DuplicateIdsAreRefusedAndTheFirstIsKept)
{
    std::string error;
    EXPECT_FALSE(res::LoadText("string 910001 \"fresh\"\n\nstring 900001 \"again\"\n", &error, "restest/dup.rc"));
    EXPECT_NE(error.find("restest/dup.rc:3:"), std::string::npos) << error;
    EXPECT_NE(error.find("restest/sample.rc:2"), std::string::npos) << error;
    EXPECT_EQ(*res::String(900001), "The program is already running.");
    // The refusal takes the whole text with it: 910001 was fine by itself and still must not be in
    // the store.
    EXPECT_EQ(res::String(910001), nullptr);

    // Within one text too, per kind.
    EXPECT_FALSE(res::LoadText("menu 910002\nend\nmenu 910002\nend\n", &error));
    // A text loaded without a name is called "text" in messages. Although the message speaks of
    // the first definition, neither menu is added, because the text is refused as a whole.
    EXPECT_NE(error.find("text:3: menu 910002 is defined twice; the first, at text:1"), std::string::npos) << error;
    EXPECT_EQ(res::FindMenu(910002), nullptr);

    // The same id in another kind is no duplicate.
    EXPECT_TRUE(res::LoadText("menu 900001\nend\ndialog 900001 \"\" size 1 1\nend\n", &error)) << error;
}

// A resource keeps where it was written after the name its text was loaded
// under is gone.
TEST_F(Resources, TheFirstDefinitionIsNamedAfterItsNameIsGone)
{
    std::string error;
    {
        // Long enough to lie outside the string object's own short buffer, so its memory is
        // released at the end of this block. A store that kept only a view of the name would be
        // left pointing at it.
        std::string name = "restest/a-name-longer-than-a-short-string.rc";
        ASSERT_TRUE(res::LoadText("\nstring 915001 \"first\"\n", &error, name)) << error;
        // Overwrites the characters in place, as the length stays the same. A kept view would then
        // show question marks in the message below even if the released memory were not reused.
        name.assign(name.size(), '?');
    }
    EXPECT_FALSE(res::LoadText("string 915001 \"second\"\n", &error, "restest/b.rc"));
    EXPECT_NE(error.find("restest/b.rc:1: string 915001 is defined twice; the first, at "
                         "restest/a-name-longer-than-a-short-string.rc:2, is kept"),
              std::string::npos)
        << error;
}

// A malformed text is refused with its line, and nothing of it is added.
TEST_F(Resources, MalformedTextsAreRefusedWithTheirLine)
{
    struct Case {
        const char* body;     // placed after a valid first line
        int line;
        const char* reason;
    };
    const Case cases[] = {
        {"string 920002 \"no end", 2, "closing quote"},
        {"string 920002 \"bad \\q escape\"", 2, "unknown escape \\q"},
        {"string 920002 \"a\" extra", 2, "unexpected word \"extra\""},
        {"string x \"a\"", 2, "string id must be a number"},
        {"string -5 \"a\"", 2, "out of range"},
        {"string 920002 \"\xC3\x28\"", 2, "not valid UTF-8"},
        {"strng 920002 \"a\"", 2, "unknown statement \"strng\""},
        {"end", 2, "\"end\" without an open"},
        {"item 5 \"a\"", 2, "\"item\" outside a menu"},
        {"menu 920002\n  item 5 \"a\" flags bold\nend", 3, "unknown menu flag \"bold\""},
        {"menu 920002\n  item 5 \"a\" flags grayed flags checked\nend", 3, "\"flags\" given twice"},
        {"menu 920002\n  popup \"a\"\n    control static -1 \"\" 0 0 1 1\n  end\nend", 4, "unexpected \"control\" in a menu"},
        {"menu 920002\n  popup \"a\"\n  end", 2, "menu 920002 has no \"end\""},
        {"dialog 920002 \"a\" font \"f\" 8", 2, "needs \"size"},
        {"dialog 920002 \"a\" size 10 10 size 10 10\nend", 2, "\"size\" given twice"},
        {"dialog 920002 \"a\" size 10 10 flags\nend", 2, "\"flags\" without any flag"},
        {"dialog 920002 \"a\" size 10 10\n  control knob 5 \"\" 0 0 1 1\nend", 3, "unknown control kind \"knob\""},
        {"dialog 920002 \"a\" size 10 10\n  control edit 5 \"\" 0 0 1\nend", 3, "missing height"},
        {"dialog 920002 \"a\" size 10 10\n  control edit 5 \"\" 0 0 1 1 style 0x1FFFFFFFF\nend", 3, "style out of range"},
        {"dialog 920002 \"a\" size 10 10\n  control edit 5 \"\" 0 0 1 1 flags Tab\nend", 3, "bad flag name \"Tab\""},
        {"dialog 920002 \"a\" size 10 10\n  control edit 5 \"\" 0 0 1 1\n  control edit 5 \"\" 0 0 1 1\nend", 4, "control id 5 used twice"},
        {"dialog 920002 \"a\" size 10 10\n  control edit 5 \"\" 0 0 1 1\n", 2, "dialog 920002 has no \"end\""},
        {"image 920002 \"images/none.png\"", 2, "no embedded file \"images/none.png\""},
        {"image 920002 \"../../x.png\"", 2, "no embedded file"},
    };
    // The cases share the ids 920001 and 920002, which works only because a refused text leaves
    // nothing behind. Something kept from one case would show up in its own look-ups and in those
    // of the cases after it.
    for (const auto& c : cases) {
        const std::string text = std::string("string 920001 \"first\"\n") + c.body + "\n";
        std::string error;
        EXPECT_FALSE(res::LoadText(text, &error)) << c.body;
        const std::string where = "text:" + std::to_string(c.line) + ": ";
        EXPECT_NE(error.find(where), std::string::npos) << c.body << "\n  error: " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.body << "\n  error: " << error;
        // The first line was valid in each case, so finding its string would mean that the text
        // had been added in part.
        EXPECT_EQ(res::String(920001), nullptr) << c.body;
        EXPECT_EQ(res::Dialog(920002), nullptr) << c.body;
        EXPECT_EQ(res::FindMenu(920002), nullptr) << c.body;
        EXPECT_EQ(res::Image(920002), nullptr) << c.body;
    }
}

TEST_F(Resources, TextFormalitiesAreAccepted)
{
    // A byte-order mark, CRLF line ends, comments everywhere and free
    // indentation; ids in hexadecimal.
    std::string error;
    // The first three bytes are the UTF-8 byte-order mark. The carriage returns must count as line
    // ends and not stick to the word or text before them, and the # inside the quotes must stay
    // text while the one after them starts a comment.
    ASSERT_TRUE(res::LoadText("\xEF\xBB\xBF# head\r\n\r\n   string 0xE0F01 \"# not a comment\" # a comment\r\n"
                              "menu 930002 # the bar\r\nitem 1 \"x\"\r\nend\r\n",
                              &error))
        << error;
    // 0xE0F01 is 921345, so the id stays in the range above 900000 that these tests use.
    EXPECT_EQ(*res::String(0xE0F01), "# not a comment");
    ASSERT_NE(res::FindMenu(930002), nullptr);
    EXPECT_EQ(res::FindMenu(930002)->items.at(0).text, "x");
}

// The embedded files are read with the same parser, but a problem only
// leaves out what it touches: the rest of the file still loads.
TEST(ResourceParser, RecoversAfterAnErrorAndGoesOn)
{
    const auto r = res::ResourceParser::Parse(R"(string 1 "one"
string 2 "two" oops
menu 3
  popup "a"
    item 31 "x" flags bold
    popup "b"
      item 32 "y"
    end
  end
end
dialog 4 "broken" size 10
  control edit 41 "" 0 0 1 1
end
dialog 5 "missing end" size 10 10
  control edit 51 "" 0 0 1 1
string 6 "six"
menu 7
  popup "ok"
    item 71 "z"
  end
end
)",
                                             "palisor/x.rc");
    ASSERT_EQ(r.strings.size(), 2u);
    EXPECT_EQ(r.strings[0].id, 1);
    EXPECT_EQ(r.strings[1].id, 6);
    EXPECT_EQ(r.strings[1].where.line, 16);
    ASSERT_EQ(r.menus.size(), 1u);
    EXPECT_EQ(r.menus[0].id, 7);
    EXPECT_EQ(r.menus[0].value.items.at(0).items.at(0).id, 71);
    EXPECT_TRUE(r.dialogs.empty());
    const std::vector<std::string> expected = {
        "palisor/x.rc:2: unexpected word \"oops\"",
        "palisor/x.rc:5: unknown menu flag \"bold\" (grayed, checked)",
        "palisor/x.rc:3: menu 3 left out because of the error at line 5",
        "palisor/x.rc:11: missing dialog height",
        "palisor/x.rc:14: dialog 5 has no \"end\"; it is left out",
    };
    EXPECT_EQ(r.errors, expected);
}

// Texts with escapes and lines of many tokens: each text keeps its own
// value however many of them a line holds, and a long line reads as a short one.
TEST(ResourceParser, ManyTokensAndEscapedTextsOnOneLine)
{
    const auto r = res::ResourceParser::Parse(
        "dialog 5 \"Cap \\\"A\\\"\" font \"Face\\tX\" 9 size 10 10 flags popup\n"
        "  control check 7 \"x\\\\y\" 1 2 3 4 flags a b c d e f g h i j k a style 0x10 class \"K\\nL\"\n"
        "  control edit 8 \"\" 1 2 3 4 flags a b c d e f g h i j k l m n o p q style bad\n"
        "end\n",
        "palisor/long.rc");
    const std::vector<std::string> errors = {
        "palisor/long.rc:3: style must be a number, found bad",
        "palisor/long.rc:1: dialog 5 left out because of the error at line 3",
    };
    EXPECT_EQ(r.errors, errors);

    // The same dialog without the faulty control, so that the values of the long line can be
    // checked.
    const auto ok = res::ResourceParser::Parse(
        "dialog 5 \"Cap \\\"A\\\"\" font \"Face\\tX\" 9 size 10 10 flags popup\n"
        "  control check 7 \"x\\\\y\" 1 2 3 4 flags a b c d e f g h i j k a style 0x10 class \"K\\nL\"\n"
        "end\n",
        "palisor/long.rc");
    // The message calls front() on a list that is empty on success; it is evaluated only when the
    // assertion fails.
    ASSERT_TRUE(ok.errors.empty()) << ok.errors.front();
    ASSERT_EQ(ok.dialogs.size(), 1u);
    const auto& d = ok.dialogs[0].value;
    EXPECT_EQ(d.caption, "Cap \"A\"");
    EXPECT_EQ(d.fontFace, "Face\tX");
    ASSERT_EQ(d.controls.size(), 1u);
    const auto& c = d.controls[0];
    EXPECT_EQ(c.text, "x\\y");
    // Twelve flags are written and eleven kept: the second "a" is dropped and the order of first
    // appearance stays. The word "style" ends the list instead of becoming a flag.
    EXPECT_EQ(c.flags, (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"}));
    EXPECT_EQ(c.style, 0x10u);
    EXPECT_EQ(c.className, "K\nL");
}

// Resource files are loaded forgivingly: a problem is reported with its file
// and line and leaves out only what it touches; of two definitions of an id
// the one in the file first by name is kept.
TEST(ResourceFiles, ReportProblemsAndLoadTheRest)
{
    // Static, because the store goes on using these bytes by address: the last line of the test
    // checks that FindFile answers the very pointer given here.
    static const char a[] = "string 940001 \"from a\"\n"
                            "dialog 940002 \"A\" size 10 10\nend\n"
                            "image 940003 \"images/p.png\"\n";
    static const char b[] = "string 940001 \"from b\"\n"
                            "string 940004 \"b four\"\n"
                            "control edit 1 \"\" 0 0 1 1\n"
                            "image 940005 \"images/missing.png\"\n"
                            "string 940006 \"b six\"\n";
    // Four bytes with a given size of 3: embedded data ends with a zero byte that its size does
    // not count.
    static const unsigned char png[] = {1, 2, 3, 0};
    const auto bytes = [](const char* s) { return reinterpret_cast<const unsigned char*>(s); };
    // b.rc is listed first on purpose. The string defined in both must still come from a.rc, which
    // shows that the name decides and not the position in the list. The "- 1" leaves the literal's
    // closing zero out of the size.
    const res::EmbeddedFile files[] = {
        {"filetest/b.rc", bytes(b), sizeof b - 1},
        {"filetest/a.rc", bytes(a), sizeof a - 1},
        {"filetest/images/p.png", png, 3},
    };
    const std::vector<std::string> expected = {
        "filetest/b.rc:3: \"control\" outside a dialog",
        "filetest/b.rc:1: string 940001 is defined twice; the first, at filetest/a.rc:1, is kept",
        "filetest/b.rc:4: image 940005: no embedded file \"filetest/images/missing.png\"",
    };
    // The same problems are returned here and added to LoadErrors. That list can also hold entries
    // from elsewhere, so it is searched for each problem and not compared as a whole.
    EXPECT_EQ(res::LoadFiles(files), expected);
    for (const auto& e : expected)
        EXPECT_NE(std::find(res::LoadErrors().begin(), res::LoadErrors().end(), e), res::LoadErrors().end()) << e;

    EXPECT_EQ(*res::String(940001), "from a");
    EXPECT_EQ(*res::String(940004), "b four");
    EXPECT_EQ(*res::String(940006), "b six");
    EXPECT_NE(res::Dialog(940002), nullptr);
    ASSERT_NE(res::Image(940003), nullptr);
    // The closing zero is not part of the picture.
    EXPECT_EQ(*res::Image(940003), (std::vector<unsigned char>{1, 2, 3}));
    EXPECT_EQ(res::Image(940005), nullptr);
    EXPECT_EQ(res::FindFile("filetest/images/p.png")->data, png);
}

// The program's own resource library: every file is found by its path, and
// whatever it holds loads without a problem (an empty set too).
TEST(EmbeddedResources, AreFoundAndLoadCleanly)
{
    for (const auto& f : res::EmbeddedFiles()) {
        ASSERT_NE(f.name, nullptr);
        const res::EmbeddedFile* found = res::FindFile(f.name);
        ASSERT_NE(found, nullptr) << f.name;
        // Compares addresses: the look-up by name must lead to the entry's own data, not to an
        // equal copy.
        EXPECT_EQ(found->data, f.data);
        EXPECT_EQ(found->size, f.size);
        // Reads the byte just after the counted ones, which the embedding has to provide for each
        // file.
        EXPECT_EQ(f.data[f.size], 0) << "embedded files end with a zero byte";
    }
    const auto files = res::EmbeddedFiles();
    EXPECT_TRUE(std::any_of(files.begin(), files.end(), [](const res::EmbeddedFile& f) {
        const std::string name = f.name;
        return name.starts_with("palisor/") && name.ends_with(".rc");
    })) << "palisor's resource files are embedded";
    EXPECT_EQ(res::FindFile("palisor/no-such-file.rc"), nullptr);
    // Other tests of this process leave problems of their own in the list, such as those under
    // "filetest/", so only the programs' folders are looked at.
    for (const auto& e : res::LoadErrors())
        EXPECT_FALSE(e.starts_with("palisor/") || e.starts_with("praxol/")) << e;
}

// The index the build makes of the embedded texts is the one a scan of the
// texts as embedded finds: the same texts in name order, every statement at
// its place, and each id with the first statement defining it, which parses
// to that resource.
TEST(EmbeddedResources, TheBuildsIndexIsTheScanOfTheEmbeddedTexts)
{
    std::vector<const res::EmbeddedFile*> texts;
    for (const auto& f : res::EmbeddedFiles())
        if (std::string_view(f.name).ends_with(".rc"))
            texts.push_back(&f);
    // Name order matters twice: the index numbers its texts by it, and it settles which of two
    // definitions of an id counts as the first.
    std::sort(texts.begin(), texts.end(), [](auto* a, auto* b) { return std::string_view(a->name) < b->name; });
    std::vector<res::TextPiece> pieces;
    std::vector<res::PieceKey> keys;
    const res::TextIndex built = res::EmbeddedTextIndex();
    ASSERT_EQ(built.texts.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(std::string_view(built.texts[i].name), texts[i]->name);
        // Checked before this text is scanned: the pieces gathered so far belong to the texts
        // before it, so their count is the index of this text's first piece.
        EXPECT_EQ(built.texts[i].firstPiece, pieces.size()) << texts[i]->name;
        // Appends to both lists. The number i goes into the pieces and is what leads from a piece
        // back to its text further down.
        res::ScanPieces(std::string_view(reinterpret_cast<const char*>(texts[i]->data), texts[i]->size),
                        static_cast<uint32_t>(i), pieces, keys);
    }
    // Sorted only after the last text, since the built index holds the keys of all texts in one
    // sorted list.
    res::SortKeys(keys);
    ASSERT_EQ(built.pieces.size(), pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const auto &b = built.pieces[i], &p = pieces[i];
        ASSERT_TRUE(b.text == p.text && b.offset == p.offset && b.size == p.size && b.firstLine == p.firstLine)
            << "piece " << i << " of " << texts[p.text]->name << " at line " << p.firstLine;
    }
    ASSERT_EQ(built.keys.size(), keys.size());
    std::size_t strings = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        ASSERT_TRUE(built.keys[i].key == keys[i].key && built.keys[i].piece == keys[i].piece) << "key " << i;
        // A key holds the kind in its upper 32 bits and the id in its lower 32. For string 900001
        // the lower half is 0xDBBA1, and the shift leaves the kind alone.
        if (keys[i].key >> 32 != uint64_t(res::ResourceKind::String))
            continue;
        // A string's statement, parsed alone, defines that string as the whole text does.
        const res::TextPiece& piece = built.pieces[keys[i].piece];
        const auto* f = texts[piece.text];
        const auto alone = res::ResourceParser::Parse(
            std::string_view(reinterpret_cast<const char*>(f->data) + piece.offset, piece.size), f->name, piece.firstLine);
        ASSERT_EQ(alone.strings.size(), 1u) << f->name << ":" << piece.firstLine;
        EXPECT_EQ(uint32_t(alone.strings[0].id), uint32_t(keys[i].key)) << f->name << ":" << piece.firstLine;
        EXPECT_EQ(alone.strings[0].where.line, piece.firstLine);
        ++strings;
    }
    // Keeps the loop from passing with little or nothing compared, for instance if no key were
    // taken for a string.
    EXPECT_GT(strings, 1000u);
}

// Every shipped dialog shows its OK and Cancel buttons: they lie inside the
// dialog (a button moved below the bottom edge cannot be pressed).
TEST(EmbeddedResources, OkAndCancelLieInsideTheirDialog)
{
    int checked = 0;
    for (const auto& f : res::EmbeddedFiles()) {
        const std::string name = f.name;
        if (!name.ends_with(".rc"))
            continue;
        // Parses the file directly instead of asking the store, so a dialog is checked even where
        // the store would answer another definition of its id.
        const auto parsed = res::ResourceParser::Parse(
            std::string_view(reinterpret_cast<const char*>(f.data), f.size), name);
        for (const auto& dialog : parsed.dialogs) {
            for (const auto& control : dialog.value.controls) {
                // The buttons are recognised by kind and id, not by their text, so the check does
                // not depend on the wording.
                if (control.kind != "button" || (control.id != 1 && control.id != 2))
                    continue;
                ++checked;
                // Position plus size may reach the edge but not pass it. In the sample at the top,
                // OK ends at 80 + 14 = 94 of 100 down and 90 + 50 = 140 of 200 across.
                EXPECT_LE(control.y + control.cy, dialog.value.cy) << name << ": dialog " << dialog.id;
                EXPECT_LE(control.x + control.cx, dialog.value.cx) << name << ": dialog " << dialog.id;
            }
        }
    }
    EXPECT_GT(checked, 100);
}

namespace {

// What the laziness check found wrong; empty when all is well.
std::string CheckTextsParsedOnFirstLookUp()
{
    std::vector<const res::EmbeddedFile*> texts;
    for (const auto& f : res::EmbeddedFiles())
        if (std::string_view(f.name).ends_with(".rc"))
            texts.push_back(&f);
    std::sort(texts.begin(), texts.end(), [](auto* a, auto* b) { return std::string_view(a->name) < b->name; });
    // Parses apart from the store, to learn what a text should define. This must not count as a
    // look-up, or the check for exactly one parsed statement below would fail.
    auto parse = [](const res::EmbeddedFile* f) {
        return res::ResourceParser::Parse(std::string_view(reinterpret_cast<const char*>(f->data), f->size), f->name);
    };
    std::vector<const res::EmbeddedFile*> unparsed;
    for (auto* f : texts)
        if (res::ParsedStatements(f->name).parsed == 0)
            unparsed.push_back(f);
    // Two are needed: one text to look a string up in, and at least one more that must stay
    // untouched by it.
    if (unparsed.size() < 2)
        return "fewer than two embedded texts were left to parse";
    // One string of the last text not parsed yet: that statement alone is parsed.
    const auto* last = unparsed.back();
    const auto lastParsed = parse(last);
    if (lastParsed.strings.empty())
        return std::string(last->name) + " holds no string";
    const auto& first = lastParsed.strings.front();
    // This look-up is what sets off the parsing. Nothing may ask for another id of this text
    // before the count is taken below.
    const std::string* text = res::String(first.id);
    if (!text || *text != first.value)
        return "string " + std::to_string(first.id) + " of " + last->name + " is not answered";
    const res::TextParsing lastParsing = res::ParsedStatements(last->name);
    if (lastParsing.parsed != 1)
        return std::string(last->name) + ": " + std::to_string(lastParsing.parsed)
               + " statements parsed for one string";
    // Only a lower bound: pictures are statements too but are not in this sum, and a statement
    // left out because of an error would be missing from it.
    if (lastParsing.statements < lastParsed.strings.size() + lastParsed.dialogs.size() + lastParsed.menus.size())
        return std::string(last->name) + " counts fewer statements than it defines resources";
    for (auto* f : unparsed)
        if (f != last && res::ParsedStatements(f->name).parsed != 0)
            return std::string(f->name) + " was parsed for a string of " + last->name;
    // Every id of every text answers what its text defines (the first of an
    // id defined twice).
    for (auto* f : texts) {
        const auto parsed = parse(f);
        // Holds the ids met in this text for one kind, and is cleared between kinds because a
        // string and a dialog may share a number.
        std::set<int> seen;
        for (const auto& s : parsed.strings) {
            const std::string* found = res::String(s.id);
            // The insertion stands first so that the id is recorded whatever the comparison gives.
            // A later definition of the same id in this text is then passed over, as the store
            // keeps the first.
            if (seen.insert(s.id).second && (!found || *found != s.value))
                return std::string(f->name) + ": string " + std::to_string(s.id) + " answers \""
                       + (found ? *found : std::string("(none)")) + "\", not \"" + s.value + "\"";
        }
        seen.clear();
        for (const auto& d : parsed.dialogs) {
            const res::DialogTemplate* found = res::Dialog(d.id);
            if (seen.insert(d.id).second
                && (!found || found->caption != d.value.caption || found->controls.size() != d.value.controls.size()))
                return std::string(f->name) + ": dialog " + std::to_string(d.id);
        }
        seen.clear();
        for (const auto& m : parsed.menus) {
            const res::Menu* found = res::FindMenu(m.id);
            if (seen.insert(m.id).second && (!found || found->items.size() != m.value.items.size()))
                return std::string(f->name) + ": menu " + std::to_string(m.id);
        }
        for (const auto& p : parsed.pictures) {
            // Each picture is asked for by its own kind, the cursor flag being tested first.
            // Asking Image for an icon would succeed too and so would not test the icon look-up.
            const auto* bytes = p.value.cursor ? res::Cursor(p.id) : p.value.icon ? res::Icon(p.id) : res::Image(p.id);
            if (!bytes || bytes->empty())
                return std::string(f->name) + ": picture " + std::to_string(p.id);
        }
    }
    // Asking for the load errors has to come before the last loop, which expects that each
    // statement has been parsed by then, including those that no look-up above reached.
    for (const auto& e : res::LoadErrors())
        if (e.starts_with("palisor/"))
            return e;
    for (auto* f : texts) {
        const res::TextParsing parsing = res::ParsedStatements(f->name);
        if (parsing.statements == 0 || parsing.parsed != parsing.statements)
            return std::string(f->name) + " is not parsed whole after its load errors were asked";
    }
    return {};
}

} // namespace

// The embedded texts are parsed statement by statement, each when its id is
// first looked up, not all of them at the first look-up (showing a program's
// first window needs a few of its texts' statements), and every id then
// answers what its text defines. In a process of its own, where nothing was looked up before.
TEST(EmbeddedResources, AStatementIsParsedWhenItsIdIsFirstLookedUp)
{
    // In this style the child process runs the test program afresh up to this test. A plain fork
    // would inherit the parent's store, where earlier tests may already have looked up embedded
    // ids.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child reports through its exit code and its error output, and both must match. A
    // failure's description is printed there, so it appears in the parent's message.
    EXPECT_EXIT(
        {
            const std::string problem = CheckTextsParsedOnFirstLookUp();
            std::fprintf(stderr, "%s\n", problem.empty() ? "lazy texts: ok" : problem.c_str());
            std::exit(problem.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "lazy texts: ok");
}

} // namespace

} // namespace res_resources_test
