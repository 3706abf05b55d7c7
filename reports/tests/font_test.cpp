/*
 * Checks font records and the shared table of ten styles behind them: the bytes of a record, the
 * choice between own and shared values, the conversions, selection into a drawing context, and the
 * style file. The table is state of the whole process, so the fixture points it at a file in its
 * own temporary folder and resets it before and after each test. Converting a shared record is
 * enough to get the style file read, and a reset is needed before it is read again.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/draw/DC.h"
#include "platform/os/TestFolder.h"
#include "reports/CReportFont.h"
#include "reports/tests/ReportsFixture.h"

namespace font_test {

namespace {

struct FontFixture : ::testing::Test {
    OsTempFolder tmp;
    void SetUp() override
    {
        CReportFontTable::SetStyleFilePath(tmp.Path("font.dta"));
        CReportFontTable::ResetForTesting();
    }
    void TearDown() override
    {
        CReportFontTable::SetStyleFilePath("");
        CReportFontTable::ResetForTesting();
    }
    // A style file with the given header and ten copies of one block.
    std::string StyleFile(uint16_t tag, uint16_t entries, int32_t bytes, const SReportFontStyle& block)
    {
        // The header takes 16 bytes. Ten blocks of 48 bytes, 480 in all, follow whatever entries
        // and bytes claim, so a test can make the header disagree with the data.
        std::ostringstream out;
        NBinary::Put<uint16_t>(out, tag);
        NBinary::Put<uint16_t>(out, entries);
        NBinary::Put<int32_t>(out, bytes);
        out.write("\0\0\0\0\0\0\0\0", 8);
        for (int i = 0; i < 10; ++i)
            block.WriteBlock(out);
        return out.str();
    }
};

} // namespace

TEST_F(FontFixture, NewRecordIsSharedFontZeroWithAutomaticColour)
{
    CReportFont f;
    EXPECT_EQ(f.m_own.face.Text(), u"Microsoft Sans Serif");
    EXPECT_EQ(f.m_own.size, 13);
    EXPECT_EQ(f.m_own.style, 0x20);
    EXPECT_EQ(f.m_shared, 1);
    EXPECT_EQ(f.m_index, 0);
    EXPECT_EQ(CReportFontTable::Get(5).size, 16);
    EXPECT_EQ(CReportFontTable::Get(5).style, 0x21);
    // Nothing has been converted yet, and this face is still empty.
    // StyleFileWithAWrongHeaderIsIgnored finds a face in entry 1 after a conversion.
    EXPECT_TRUE(CReportFontTable::Get(0).face.IsEmpty());
}

TEST_F(FontFixture, RecordBytesAndColourRoundTrip)
{
    CReportFont f;
    f.SetOwn();
    f.m_own.face = CStr(u"Verdana");
    f.m_own.size = 16;
    f.m_own.width = 3;
    f.m_own.escapement = 900;
    f.m_own.red = 51;
    f.m_own.green = 102;
    f.m_own.blue = 153;
    f.m_own.style = CReportFont::Bold | CReportFont::Underline;
    f.m_index = 7;
    std::ostringstream out;
    f.WriteFont(out);
    std::string b = out.str();
    // The face takes 32 bytes, then come three 4 byte numbers, three colour bytes, style, shared
    // flag and a 2 byte index: 32 + 12 + 3 + 1 + 1 + 2 = 51. There is no padding, so the index
    // begins at the odd offset 49.
    ASSERT_EQ(b.size(), 51u);
    EXPECT_EQ(b.substr(0, 8), std::string("Verdana\0", 8));
    EXPECT_EQ(b[31], '\0');
    EXPECT_EQ(U32At(b, 32), 16u);
    EXPECT_EQ(U32At(b, 36), 3u);
    EXPECT_EQ(U32At(b, 40), 900u);
    EXPECT_EQ(uint8_t(b[44]), 51);
    EXPECT_EQ(uint8_t(b[45]), 102);
    EXPECT_EQ(uint8_t(b[46]), 153);
    EXPECT_EQ(uint8_t(b[47]), 0x05);
    EXPECT_EQ(uint8_t(b[48]), 0);
    EXPECT_EQ(U16At(b, 49), 7);

    CReportFont back;
    std::istringstream in(b);
    back.ReadFont(in);
    EXPECT_EQ(back.m_own.face.Text(), u"Verdana");
    EXPECT_EQ(back.GetColor(), 51u | (102u << 8) | (153u << 16));
    EXPECT_EQ(back.m_own.style, 0x05);
    EXPECT_EQ(back.m_shared, 0);
    EXPECT_EQ(back.m_index, 7);
}

TEST_F(FontFixture, LongFacesKeepThirtyOneCharacters)
{
    CReportFont f;
    f.m_own.face = CStr(u"An Exceedingly Long Font Face Name Indeed");
    std::ostringstream out;
    f.WriteFont(out);
    CReportFont back;
    std::istringstream in(out.str());
    back.ReadFont(in);
    // The face field holds 32 bytes with its closing zero, which leaves 31 characters.
    EXPECT_EQ(back.m_own.face.GetLength(), 31);
}

TEST_F(FontFixture, SharedRecordTakesTheTableEntry)
{
    CReportFontTable::GetForEdit(5).red = 10;
    CReportFontTable::GetForEdit(5).blue = 200;
    CReportFont f;
    f.m_own.red = 99;
    f.SetShared(5);
    // While the record is shared its own red 99 is hidden but kept, and SetOwn brings it back.
    EXPECT_EQ(f.GetColor(), 10u | (200u << 16));
    f.SetOwn();
    EXPECT_EQ(f.GetColor(), 99u);
    // An index beyond the table uses the record's own values.
    f.SetShared(12);
    EXPECT_EQ(f.GetColor(), 99u);
}

TEST_F(FontFixture, CopyFontAndSetFace)
{
    CReportFont a, b;
    a.m_own.face = CStr(u"X");
    a.m_own.style = 0x3F;
    a.m_shared = 0;
    b.m_own.style = 0xC0;
    b.CopyFont(a);
    EXPECT_EQ(b.m_own.face.Text(), u"X");
    EXPECT_EQ(b.m_own.style, 0xFF); // bits 6 and 7 stay
    EXPECT_EQ(b.m_shared, 1);       // owners copy shared and index themselves
    a.m_own.style = 0;
    a.SetFace(CStr(u"Y"), 20, 4);
    EXPECT_EQ(a.m_own.size, 20);
    EXPECT_EQ(a.m_own.width, 4);
    EXPECT_EQ(a.m_own.style, CReportFont::AutoColor);
}

TEST_F(FontFixture, LogicalFontAndCharacterFormat)
{
    CReportFont f;
    f.SetShared(2); // 13, bold
    plat::LogFont lf = f.ToLogFont(96);
    // 96 * 13 / 100 = 12.48 gives 12, and 600 * 13 / 100 gives 78, so the size counts hundredths
    // of an inch. The minus sign marks a character height in a logical font.
    EXPECT_EQ(lf.height, -12);
    EXPECT_EQ(lf.weight, 700);
    EXPECT_EQ(lf.face, u"Microsoft Sans Serif");
    EXPECT_EQ(f.ToLogFont(600).height, -78);

    f.SetOwn();
    f.m_own.size = 13;
    f.m_own.style = CReportFont::Italic | CReportFont::Protected;
    f.m_own.red = 1;
    f.m_own.escapement = 450;
    lf = f.ToLogFont(96);
    EXPECT_EQ(lf.weight, 0);
    EXPECT_EQ(lf.italic, 1);
    EXPECT_EQ(lf.escapement, 450);
    plat::CharFormat cf = f.ToCharFormat();
    EXPECT_EQ(cf.size, 92u);
    // 13 hundredths of an inch at 1440 twips per inch are 187.2, cut to 187.
    EXPECT_EQ(cf.heightTwips, 187);
    EXPECT_TRUE(cf.mask & plat::CharFormat::MaskColor);
    EXPECT_EQ(cf.effects, plat::CharFormat::EffectItalic | plat::CharFormat::EffectProtected);
    EXPECT_EQ(cf.color, 1u);
    // Automatic colour takes the colour out of the mask and sets an effect bit instead.
    f.m_own.style |= CReportFont::AutoColor;
    cf = f.ToCharFormat();
    EXPECT_FALSE(cf.mask & plat::CharFormat::MaskColor);
    EXPECT_TRUE(cf.effects & plat::CharFormat::EffectAutoColor);
}

TEST_F(FontFixture, SelectIntoAndRestoreFrom)
{
    plat::Image image(10, 10);
    plat::DC dc(image);
    plat::Font before(u"DejaVu Sans", 9.0);
    dc.SetFont(before);
    dc.SetTextColor(0x123456);
    CReportFont f;
    f.SetOwn();
    f.m_own.red = 200;
    f.m_own.style = CReportFont::Bold;
    f.SelectInto(dc);
    EXPECT_EQ(dc.GetTextColor(), 200u);
    EXPECT_TRUE(dc.GetFont().m_bold);
    EXPECT_EQ(dc.GetFont().m_pixelHeight, dc.GetDpiY() * 13 / 100);
    // The context's earlier font and colour are kept between the two calls, so RestoreFrom must
    // follow SelectInto.
    f.RestoreFrom(dc);
    EXPECT_EQ(dc.GetTextColor(), 0x123456u);
    EXPECT_EQ(dc.GetFont(), before);
}

TEST_F(FontFixture, StyleFileWithAWrongHeaderIsIgnored)
{
    SReportFontStyle block{CStr(u"Courier New"), 20, 0, 0, 1, 2, 3, 0x01};
    tmp.Write("font.dta", StyleFile(0x3627, 9, 480, block));
    CReportFont f;
    f.SetShared(1);
    // Had the file been taken, its size 20 would give -19; -12 comes from the built-in 13.
    EXPECT_EQ(f.ToLogFont(96).height, -12);
    EXPECT_EQ(CReportFontTable::Get(1).face.Text(), u"Microsoft Sans Serif");

    // Each case spoils one field and leaves the other right. Without the reset the file would not
    // be looked at again, and the case would pass without testing anything.
    for (auto [tag, bytes] : {std::pair<uint16_t, int32_t>{0x3628, 480}, {0x3627, 479}}) {
        CReportFontTable::ResetForTesting();
        tmp.Write("font.dta", StyleFile(tag, 10, bytes, block));
        f.ToCharFormat();
        EXPECT_EQ(CReportFontTable::Get(1).size, 13);
    }
    // Short of the ten blocks: ignored as well.
    CReportFontTable::ResetForTesting();
    std::string whole = StyleFile(0x3627, 10, 480, block);
    tmp.Write("font.dta", whole.substr(0, whole.size() - 1));
    f.ToCharFormat();
    EXPECT_EQ(CReportFontTable::Get(9).size, 13);
}

TEST_F(FontFixture, StyleFileLoadsOnceAndSavesTheTable)
{
    SReportFontStyle block{CStr(u"Courier New"), 20, 1, 2, 1, 2, 3, 0x01};
    tmp.Write("font.dta", StyleFile(0x3627, 10, 480, block));
    CReportFont f;
    f.SetShared(1);
    EXPECT_EQ(f.ToLogFont(96).height, -19);
    EXPECT_EQ(CReportFontTable::Get(0).face.Text(), u"Courier New");
    EXPECT_EQ(f.GetColor(), 1u | (2u << 8) | (3u << 16));
    // Read once per process: a changed file is not read again.
    tmp.Write("font.dta", StyleFile(0x3627, 10, 480, SReportFontStyle{CStr(u"Z"), 30}));
    EXPECT_EQ(f.ToLogFont(96).height, -19);

    CReportFontTable::GetForEdit(3).size = 17;
    ASSERT_TRUE(CReportFontTable::SaveStyleFile());
    std::string saved = tmp.Read("font.dta");
    ASSERT_EQ(saved.size(), 16u + 480u);
    EXPECT_EQ(U16At(saved, 0), 0x3627);
    EXPECT_EQ(U16At(saved, 2), 10);
    EXPECT_EQ(U32At(saved, 4), 480u);
    EXPECT_EQ(saved.substr(8, 8), std::string(8, '\0'));
    // Entry 3 starts at 16 + 3 * 48 = 160, and its size follows the 32 byte face, at 192.
    EXPECT_EQ(U32At(saved, 16 + 3 * 48 + 32), 17u);
    // The reset drops the edited table, so the 17 found afterwards comes from the saved file.
    CReportFontTable::ResetForTesting();
    CReportFontTable::LoadStyleFile();
    EXPECT_EQ(CReportFontTable::Get(3).size, 17);
}

TEST_F(FontFixture, SavingIntoAMissingFolderAnswersFalse)
{
    // Saving does not create the missing folder but reports the failure.
    CReportFontTable::SetStyleFilePath(tmp.Path("missing/font.dta"));
    EXPECT_FALSE(CReportFontTable::SaveStyleFile());
}

} // namespace font_test
