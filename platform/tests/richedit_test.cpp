/*
 * Exercises the RTF reader and writer, the rich edit and tab controls, the popup menu and the
 * colour chooser through their public calls. The RTF tests turn a RichText into a string and back,
 * normalizing both sides first, because the split into runs may differ while the content is equal.
 * The control tests create a top-level host window first and make the control under test its
 * child. Menu and colour tests put a handler in the user's place and clear it at the end, so that
 * it does not stay set for later tests.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/menu/PopupMenu.h"
#include "platform/richedit/RichEdit.h"
#include "platform/tabs/TabControl.h"

#include "platform/choosers/ColorChooser.h"

namespace richedit_test {

using namespace plat;

namespace {

// Puts the hard cases in one text: braces and a backslash that RTF must escape, a tab, characters
// beyond ASCII, and a paragraph without runs between two filled ones.
RichText Sample()
{
    RichText t;
    RichParagraph p1;
    p1.align = ParaAlign::Center;
    RichRun a;
    a.text = u"Bold {braces} \\ back";
    a.face = u"Arial";
    a.heightTwips = 240;
    a.bold = true;
    RichRun b;
    b.text = u" \u00e9t\u00e9 \u03a9\u4e2d\u6587";
    b.face = u"Times New Roman";
    b.heightTwips = 300;
    b.italic = true;
    b.underline = true;
    b.autoColor = false;
    b.color = Rgb(200, 10, 30);
    p1.runs = {a, b};
    RichParagraph p2;
    p2.align = ParaAlign::Right;
    RichRun c;
    c.text = u"struck\tout";
    c.strikeOut = true;
    c.heightTwips = 200;
    p2.runs = {c};
    RichParagraph empty;
    t.paragraphs = {p1, empty, p2};
    return t;
}

} // namespace

TEST(RtfSubset, WriteThenReadGivesTheSameText)
{
    RichText t = Sample();
    std::string rtf = WriteRtf(t);
    // Read as unsigned char, since a byte such as 0xE9 could be negative as plain char and would
    // then pass the comparison.
    for (unsigned char ch : rtf)
        EXPECT_LT(ch, 0x80u);
    RichText back;
    EXPECT_TRUE(ReadRtf(rtf, back));
    t.Normalize();
    back.Normalize();
    EXPECT_EQ(back, t);
}

TEST(RtfSubset, ReadsForeignControlsAndSkipsTheUnknown)
{
    const std::string rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1 Courier New;}}"
        "{\\colortbl ;\\red255\\green0\\blue0;}{\\*\\generator Foo 1.0;}{\\info{\\title Secret}}"
        "\\viewkind4\\uc1\\pard\\qc\\f0\\fs20 Caf\\'e9 \\b bold\\b0  \\cf1 red\\cf0\\par"
        "\\pard\\f1\\fs28\\unknownword42 \\u8364? and \\u-4064? \\{x\\}}";
    RichText t;
    ASSERT_TRUE(ReadRtf(rtf, t));
    t.Normalize();
    ASSERT_EQ(t.paragraphs.size(), 2u);
    EXPECT_EQ(t.paragraphs[0].align, ParaAlign::Center);
    EXPECT_EQ(t.PlainText(), u"Caf\u00e9 bold red\n\u20ac and \uf020 {x}");
    const RichParagraph& p0 = t.paragraphs[0];
    ASSERT_GE(p0.runs.size(), 3u);
    EXPECT_EQ(p0.runs[0].face, u"Arial");
    EXPECT_EQ(p0.runs[0].heightTwips, 200);
    EXPECT_TRUE(p0.runs[1].bold);
    EXPECT_FALSE(p0.runs.back().autoColor);
    EXPECT_EQ(p0.runs.back().color, Rgb(255, 0, 0));
    EXPECT_EQ(t.paragraphs[1].runs[0].face, u"Courier New");
    EXPECT_EQ(t.paragraphs[1].runs[0].heightTwips, 280);
    // The second \pard must drop the centring set in the first paragraph.
    EXPECT_EQ(t.paragraphs[1].align, ParaAlign::Left);
}

TEST(RtfSubset, MalformedInputNeverFails)
{
    // 100000 groups are opened and none is closed. The result of ReadRtf is ignored, since only
    // getting through and keeping the text count here.
    std::string deep = "{\\rtf1 ";
    for (int i = 0; i < 100000; ++i)
        deep += "{\\b ";
    deep += "deep";
    RichText t;
    ReadRtf(deep, t);
    EXPECT_EQ(t.PlainText(), u"deep");

    // Covers empty and unmarked input, surplus closing braces, escapes cut off at each stage,
    // numbers too large for an int, a colour part above 255 and negative table indexes. Even then
    // at least one paragraph must come out.
    const char* cases[] = {"", "plain", "}}}}{", "{\\rtf1 \\", "{\\rtf1 \\'", "{\\rtf1 \\'4", "{\\rtf1 \\u",
                           "{\\rtf1 \\u99999999999999999999 x}", "{\\rtf1 \\fs-99999999999 y}",
                           "{\\rtf1 {\\colortbl \\red999;}\\cf1 z}", "{\\rtf1 \\cf-5 w}",
                           "{\\rtf1{\\fonttbl{\\f-3 A;}}\\f-3 q}"};
    for (const char* c : cases) {
        RichText r;
        ReadRtf(c, r);
        EXPECT_GE(r.paragraphs.size(), 1u);
    }
}

TEST(RtfSubset, SeededRandomTextsSurviveTheRoundTrip)
{
    // The fixed seed makes a failure repeatable. Texts and damage draw from the same generator, so
    // one more or one fewer draw changes everything after it.
    std::mt19937 rng(20261214);
    const std::u16string alphabet = u"abc XYZ{}\\;\t\u00e9\u00fc\u20ac\u4e2d\u03a9'?*";
    const std::u16string faces[] = {u"", u"Arial", u"Verdana", u"Times New Roman", u"Sym\u00e9"};
    for (int round = 0; round < 600; ++round) {
        RichText t;
        int paras = 1 + int(rng() % 4);
        for (int p = 0; p < paras; ++p) {
            RichParagraph para;
            para.align = ParaAlign(1 + rng() % 4);
            // Zero runs are allowed, which gives empty paragraphs.
            int runs = int(rng() % 5);
            for (int r = 0; r < runs; ++r) {
                RichRun run;
                int len = 1 + int(rng() % 8);
                for (int i = 0; i < len; ++i)
                    run.text.push_back(alphabet[rng() % alphabet.size()]);
                run.face = faces[rng() % 5];
                // Yields 0 to 180 or 200 to 380 in steps of 60. All are multiples of 10 twips, so
                // half-points hold them exactly.
                run.heightTwips = int(rng() % 4) * 60 + (rng() % 2 ? 0 : 200);
                run.bold = rng() % 2;
                run.italic = rng() % 2;
                run.underline = rng() % 2;
                run.strikeOut = rng() % 2;
                run.autoColor = rng() % 2;
                // An automatic colour keeps the value 0, so both sides agree on a field that has
                // no meaning there. Other colours are cut to 24 bits.
                run.color = run.autoColor ? 0 : Color(rng() & 0xFFFFFF);
                para.runs.push_back(run);
            }
            t.paragraphs.push_back(para);
        }
        std::string rtf = WriteRtf(t);
        RichText back;
        ASSERT_TRUE(ReadRtf(rtf, back));
        t.Normalize();
        back.Normalize();
        // Compares the written forms, so a difference counts only if it shows in the RTF; the
        // first RTF is printed on failure.
        ASSERT_EQ(WriteRtf(back), WriteRtf(t)) << rtf;
        // Random damage to the stored form never fails.
        for (int k = 0; k < 20; ++k) {
            std::string bad = rtf;
            // Keeps the position inside the string, so erase and insert stay valid. Position 0
            // with the default case leaves an empty string, which must also be accepted.
            size_t at = rng() % bad.size();
            switch (rng() % 3) {
            case 0: bad.erase(at, 1 + rng() % 6); break;
            case 1: bad.insert(at, 1, "{}\\'0123456789u-"[rng() % 16]); break;
            default: bad.resize(at); break;
            }
            RichText r;
            ReadRtf(bad, r);
            ASSERT_GE(r.paragraphs.size(), 1u);
        }
    }
}

TEST(RichEditControl, RtfOutAndInKeepsTheContent)
{
    // Declared before the controls, so it is destroyed after them.
    Window host;
    ASSERT_TRUE(host.CreateTopLevel(u"host", {0, 0, 400, 300}));
    RichEdit a, b;
    ASSERT_TRUE(a.CreateRichEdit(&host, 10, {0, 0, 300, 100}));
    ASSERT_TRUE(b.CreateRichEdit(&host, 11, {0, 100, 300, 200}));
    RichText t = Sample();
    a.SetRichText(t);
    std::string rtf = a.StreamOutRtf();
    ASSERT_TRUE(b.StreamInRtf(rtf));
    // Compares the two controls with each other; the checks below then tie the shown content to
    // Sample().
    EXPECT_EQ(b.GetRichText(), a.GetRichText());
    RichText shown = a.GetRichText();
    ASSERT_EQ(shown.paragraphs.size(), 3u);
    EXPECT_EQ(shown.paragraphs[0].align, ParaAlign::Center);
    EXPECT_EQ(shown.paragraphs[0].runs[1].color, Rgb(200, 10, 30));
    EXPECT_EQ(shown.paragraphs[0].runs[1].face, u"Times New Roman");
    EXPECT_EQ(shown.paragraphs[0].runs[1].heightTwips, 300);
    EXPECT_EQ(b.GetParagraphText(0), u"Bold {braces} \\ back \u00e9t\u00e9 \u03a9\u4e2d\u6587");
    // An empty text leaves the content as it was.
    EXPECT_FALSE(b.StreamInRtf(""));
    EXPECT_EQ(b.GetParagraphCount(), 3);
}

// In the returned format, a mask bit says that the whole selection agrees on an attribute, and the
// effects bit gives its value.
TEST(RichEditControl, SelectionFormatsHoldOnlyWhatIsCommon)
{
    Window host;
    ASSERT_TRUE(host.CreateTopLevel(u"host", {0, 0, 400, 300}));
    RichEdit e;
    ASSERT_TRUE(e.CreateRichEdit(&host, 10, {0, 0, 300, 100}));
    e.SetPlainText(u"one two");
    e.SetSel(0, 3);
    CharFormat bold;
    bold.mask = CharFormat::MaskBold;
    bold.effects = CharFormat::EffectBold;
    e.SetSelCharFormat(bold);
    e.SetSel(0, 3);
    CharFormat f = e.GetSelCharFormat();
    EXPECT_TRUE(f.mask & CharFormat::MaskBold);
    EXPECT_TRUE(f.effects & CharFormat::EffectBold);
    // An end of -1 selects to the end of the text, read back below as 0 to 7. Only "one" is bold,
    // so the bold mask bit must be clear, while italic is uniformly off and keeps its bit.
    e.SetSel(0, -1);
    f = e.GetSelCharFormat();
    EXPECT_FALSE(f.mask & CharFormat::MaskBold);
    EXPECT_TRUE(f.mask & CharFormat::MaskItalic);
    e.SetParaAlignment(ParaAlign::Right);
    EXPECT_EQ(e.GetParaAlignment(), ParaAlign::Right);
    int s, en;
    e.GetSel(s, en);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(en, 7);
}

TEST(TabControlTest, TabsCarryDataAndReportSelection)
{
    // Counts the notifications, to show that selecting from code raises none.
    struct Tabs : TabControl {
        int changes = 0;
        void OnSelChange() override { ++changes; }
    };
    Window host;
    ASSERT_TRUE(host.CreateTopLevel(u"host", {0, 0, 400, 300}));
    Tabs t;
    ASSERT_TRUE(t.CreateTabs(&host, 5, {0, 0, 300, 30}));
    EXPECT_EQ(t.InsertItem(0, u"A", 11), 0);
    // An index past the end appends, so C lands at 1; inserting B at 1 then moves it to 2.
    EXPECT_EQ(t.InsertItem(99, u"C", 33), 1);
    EXPECT_EQ(t.InsertItem(1, u"B", 22), 1);
    EXPECT_EQ(t.GetItemData(1), 22);
    EXPECT_EQ(t.GetItemText(2), u"C");
    // Returns the previous selection, which is 0 although nothing was selected explicitly. Index 3
    // below is out of range for three tabs and gives -1.
    EXPECT_EQ(t.SetCurSel(2), 0);
    EXPECT_EQ(t.GetCurSel(), 2);
    EXPECT_EQ(t.changes, 0);
    EXPECT_EQ(t.SetCurSel(3), -1);
    EXPECT_FALSE(t.GetItemRect(0).IsEmpty());
}

TEST(PopupMenuTest, LoadsSubMenusAndTracksThroughTheHandler)
{
    PopupMenu m;
    EXPECT_FALSE(m.Load(999999));
    // Menu 201 must have a first submenu with more than six entries, of which the one at index 6
    // opens a submenu itself.
    ASSERT_TRUE(m.Load(201));
    MenuHandle sub = m.SubMenu(0);
    ASSERT_TRUE(sub.IsValid());
    EXPECT_GT(sub.ItemCount(), 6);
    MenuHandle cols = sub.SubMenu(6);
    ASSERT_TRUE(cols.IsValid());
    ASSERT_TRUE(cols.InsertItem(-1, 1244, u"Pressure", true));
    EXPECT_TRUE(cols.IsChecked(cols.FindItem(1244)));
    struct Owner : Window {
        int got = 0;
        bool OnCommand(int id, int, Window*) override { got = id; return true; }
    } owner;
    // Stands in for the user and picks the last entry of the inner submenu. That is 1244 because
    // inserting at -1 appended it. Track must both return the id and pass it to the owner's
    // OnCommand.
    PopupMenu::SetTrackHandler([](MenuHandle h) { return h.SubMenu(6).ItemId(h.SubMenu(6).ItemCount() - 1); });
    EXPECT_EQ(PopupMenu::Track(sub, &owner, {0, 0}), 1244);
    EXPECT_EQ(owner.got, 1244);
    PopupMenu::SetTrackHandler(nullptr);
}


TEST(ColorChooserTest, KeepsTheColourOnCancelAndTakesASolidOneOnOk)
{
    Color c = Rgb(1, 2, 3);
    SetColorChooserHandler([](Color& x) {
        EXPECT_EQ(x, Rgb(1, 2, 3));
        return false;
    });
    EXPECT_FALSE(ChooseColor(nullptr, c));
    EXPECT_EQ(c, Rgb(1, 2, 3));
    SetColorChooserHandler([](Color& x) {
        // The top byte is set on purpose: after OK the caller must get 0x102030, with that byte
        // removed.
        x = 0x7F102030;
        return true;
    });
    EXPECT_TRUE(ChooseColor(nullptr, c));
    EXPECT_EQ(c, 0x102030u);
    SetColorChooserHandler(nullptr);
}

} // namespace richedit_test
